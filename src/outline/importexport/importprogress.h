// Progress of the imports into an outline. The imports that read from a stream show nothing: they call
// a progress function with the number of cards made so far, every 100 cards, and stop as soon as it
// answers false. Their file forms show the count in a progress dialog with a Cancel button, which
// appears only once an import has gone past a few hundred cards, so small files never flash a window.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

class WXDLLIMPEXP_FWD_CORE wxProgressDialog;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// Called with the number of cards made so far; false stops the import.
using qmImportProgress = std::function<bool(int cards)>;

// How often an import reports, in cards.
constexpr int qmIMPORT_PROGRESS_STEP = 100;

class qmImportProgressDialog
{
public:
    qmImportProgressDialog(wxWindow* parent, const wxString& caption);
    ~qmImportProgressDialog();
    qmImportProgressDialog(const qmImportProgressDialog&) = delete;
    qmImportProgressDialog& operator=(const qmImportProgressDialog&) = delete;

    // The function to hand to an import; it shows the dialog from the threshold on.
    qmImportProgress GetCallback();
    bool WasCancelled() const { return m_cancelled; }
    // The card count from which the dialog shows.
    static int GetThreshold() { return 300; }

private:
    bool Update(int cards);

    wxWindow* m_parent;
    wxString m_caption;
    std::unique_ptr<wxProgressDialog> m_dialog;
    bool m_cancelled = false;
};
