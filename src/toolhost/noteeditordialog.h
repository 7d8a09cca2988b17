// The small modal dialog that edits one piece of formatted text with an optional title (the outline's
// "Edit Note"): a title box, a rich-text pane with its control, and OK and Cancel.
//
// Contract: create (style bit qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE shows the title row), fill it with
// SetContent and the title member's value (SetTitleValue), ShowModal, and on wxID_OK read GetTitle and the
// control's buffer. Ctrl+Return answers OK as the OK button does, validators included. The dialog owns the
// style sheet of its control's buffer; the sheet given to SetContent or ApplyStyleSheet stays the caller's.
#pragma once

#include <wx/dialog.h>

#include <memory>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class qmRichTextEditorContainerWindow;
class wxBoxSizer;
class wxRichTextCtrlEx;
class wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxMenuBar;
class WXDLLIMPEXP_FWD_BASE wxArrayString;

enum
{
    // Shows the title row. (The toolkit also reads this bit as wxDIALOG_NO_PARENT.)
    qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE = 0x20,
    ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE = 24401,
    ID_QM_RICHTEXT_EDITOR_DIALOG_PANE = 24402
};

class qmRichTextEditorDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmRichTextEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    qmRichTextEditorDialog();
    qmRichTextEditorDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Edit Note"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~qmRichTextEditorDialog() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Edit Note"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // Loads the buffer (the caret goes to the end) and applies the sheet's definitions.
    void SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet);
    // Copies the sheet's definitions into the dialog's own sheet; false without sheet, control or buffer sheet.
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet);

    // The title member (the window caption stays reachable as wxTopLevelWindow::GetTitle).
    wxString GetTitle() const override { return m_title; }
    // The title the title box starts with (set before ShowModal).
    void SetTitleValue(const wxString& title) { m_title = title; }

    // The shortcuts of the named menus of the bar work in the dialog too (a caller's Edit and Format keys):
    // the control with the keys, or the pane around it, does what the menu item does. Ctrl+Return still
    // answers OK, whatever the menus bind to it.
    void AddShortcutsOfMenus(wxMenuBar* menuBar, const wxArrayString& titles);

    qmRichTextEditorContainerWindow* GetEditorPane() const { return m_pane; }
    wxRichTextCtrlEx* GetRichTextCtrl() const;

protected:
    void OnAcceleratorOK(wxCommandEvent& event);
    void OnMenuShortcut(wxCommandEvent& event);

    wxBoxSizer* m_mainBox = nullptr;
    wxBoxSizer* m_titleRow = nullptr;
    wxTextCtrl* m_titleCtrl = nullptr;
    qmRichTextEditorContainerWindow* m_pane = nullptr;
    wxString m_title;
    std::unique_ptr<wxRichTextStyleSheet> m_styleSheet;
    // Set while a shortcut's command goes to the control with the keys, which passes it back up here.
    bool m_passingShortcut = false;
};
