// The first question of an import into an open outline: from another outline project file or from a
// formatted text file. The answer becomes the next default ("Import/ImportFromPVK") when the writer
// confirms it; the dialog imports nothing.
//
// Contract: create it (two steps or the constructor with arguments), run it modally, and after wxID_OK
// read GetFromOutlineFile(): true leads to the outline-file import, false to the text import dialog.
#pragma once

#include <wx/dialog.h>

class qmPlotweaveImportChoiceDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveImportChoiceDialog);

public:
    enum
    {
        ID_DIALOG = 24200,
        ID_FROM_OUTLINE_FILE = 24201,
        ID_FROM_TEXT_FILE = 24202
    };

    qmPlotweaveImportChoiceDialog() { Init(); }
    qmPlotweaveImportChoiceDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                                  const wxString& caption = _("Plotweave Import"),
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                  long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = _("Plotweave Import"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void CreateControls();

    // Stores the outline-file answer as the next default; always true.
    bool TransferDataFromWindow() override;

    bool GetFromOutlineFile() const { return m_fromOutlineFile; }
    bool GetFromTextFile() const { return m_fromTextFile; }

private:
    bool m_fromOutlineFile;
    bool m_fromTextFile;
};
