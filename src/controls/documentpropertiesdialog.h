// A resizable dialog showing a ready-made HTML page about a document (its name, file, counts) with
// a single Close button. The scrapbook, journal, notebook and pinboard use it as it is; the
// outline's project summary builds its own layout around CreateHtmlWindow.
#pragma once

#include <wx/dialog.h>

class pvHtmlWindow;

// Owners build the page text and put it into GetHtmlWindow(). The dialog always has a resize
// border, whatever the style says. Close (and Escape) end a modal run with wxID_CANCEL.
class pvDocumentPropertiesDialog : public wxDialog
{
    wxDECLARE_CLASS(pvDocumentPropertiesDialog);

public:
    // For derived dialogs, which call Create and lay out their own controls.
    pvDocumentPropertiesDialog() { Init(); }
    pvDocumentPropertiesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxDEFAULT_DIALOG_STYLE);

    void Init() { m_htmlWindow = nullptr; }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The HTML window over the Close button.
    void CreateControls();

    // A pvHtmlWindow on the parent, 500 x 380 scaled, with the style (the themed border when the
    // style is 0) and page borders of 10; it becomes the dialog's HTML window.
    pvHtmlWindow* CreateHtmlWindow(wxWindow* parent, long style);
    pvHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

protected:
    // A child window: the window tree deletes it, not the dialog.
    pvHtmlWindow* m_htmlWindow;
};
