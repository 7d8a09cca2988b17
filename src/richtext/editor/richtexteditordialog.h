// A modal dialog that edits one piece of rich text: a label, an editor pane with its rich-text control, and
// OK, Cancel and Help buttons.
//
// Contract: construct (setting the label text, a source container or an editor factory before Create), fill
// the control (SetContent, or the control's SetXmlOrPlainValue), ShowModal, and read the control back
// (GetContent) only when the answer is wxID_OK; any other answer means the edit was abandoned. OK closes the
// dialog without validating anything. The editor pane comes from the factory when one is set, else from the
// source container's CreateDialogContainer, else (also when the source container offers none) the dialog
// makes its own pane with an empty style sheet, which it owns.
#pragma once

#include <wx/dialog.h>

#include <memory>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class wxBoxSizer;
class wxRichTextCtrlEx;
class wxRichTextEditorContainerWindow;
class wxRichTextEditorDialog;
class wxRichTextObjectDialogHelp;
class wxStaticText;
class wxStdDialogButtonSizer;

// Makes the editor pane and control of a rich-text editor dialog in place of the dialog's own.
class wxRichTextEditorDialogFactory
{
public:
    virtual ~wxRichTextEditorDialogFactory() = default;
    virtual wxRichTextEditorContainerWindow* CreateEditorWindow(wxRichTextEditorDialog* dialog, wxWindow* parent) = 0;
    virtual wxRichTextCtrlEx* CreateEditorCtrl(wxRichTextEditorDialog* dialog,
                                               wxRichTextEditorContainerWindow* container) = 0;
};

class wxRichTextEditorDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextEditorDialog() { Init(); }
    wxRichTextEditorDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxString& caption = wxGetTranslation("Edit Text"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }
    ~wxRichTextEditorDialog() override;

    void Init();
    // With the default size the remembered size is used; the first dialog remembers 600 by 500 pixels scaled
    // for the display.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxGetTranslation("Edit Text"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    virtual void CreateControls();
    virtual wxRichTextEditorContainerWindow* CreateEditorWindow(wxWindow* parent);
    wxRichTextCtrlEx* CreateEditorCtrl(wxRichTextEditorContainerWindow* container);

    // Replace the control's content with the buffer's and apply the sheet / copy the control's content out.
    bool SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet);
    bool GetContent(wxRichTextBuffer& buffer);

    void SetLabelText(const wxString& text) { m_labelText = text; }
    const wxString& GetLabelText() const { return m_labelText; }
    // Not owned; set before Create.
    void SetSourceContainer(wxRichTextEditorContainerWindow* container) { m_sourceContainer = container; }
    wxRichTextEditorContainerWindow* GetSourceContainer() const { return m_sourceContainer; }
    // Takes ownership; the previous factory is deleted.
    void SetEditorFactory(wxRichTextEditorDialogFactory* factory);
    wxRichTextEditorDialogFactory* GetEditorFactory() const { return m_editorFactory; }

    wxRichTextEditorContainerWindow* GetContainerWindow() const { return m_containerWindow; }
    wxRichTextCtrlEx* GetRichTextCtrl() const;
    wxStaticText* GetLabelCtrl() const { return m_label; }

    static void SetRememberedRect(const wxPoint& pos, const wxSize& size) { sm_rememberedRect = wxRect(pos, size); }
    static const wxRect& GetRememberedRect() { return sm_rememberedRect; }
    static void SetHelpId(int id) { sm_helpId = id; }
    static int GetHelpId() { return sm_helpId; }
    // Not owned; none is installed in this program.
    static void SetHelpInfo(wxRichTextObjectDialogHelp* help) { sm_helpInfo = help; }
    static wxRichTextObjectDialogHelp* GetHelpInfo() { return sm_helpInfo; }
    // True without a help object, else its answer.
    static bool ShouldShowToolTips();

protected:
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);

    // The pane the dialog makes itself: full width, no separator line, "Normal" as default paragraph style and
    // an empty sheet of the dialog's own.
    wxRichTextEditorContainerWindow* CreateOwnEditorWindow(wxWindow* parent);
    wxButton* AddDialogButton(wxStdDialogButtonSizer* sizer, wxWindowID id, const wxString& label,
                              const wxString& help);

    wxStaticText* m_label = nullptr;
    wxRichTextEditorContainerWindow* m_containerWindow = nullptr;
    wxString m_labelText;
    wxRichTextEditorContainerWindow* m_sourceContainer = nullptr;
    wxRichTextEditorDialogFactory* m_editorFactory = nullptr;
    wxBoxSizer* m_labelSizer = nullptr;
    wxBoxSizer* m_editorSizer = nullptr;
    wxBoxSizer* m_buttonRowSizer = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    // The empty sheet of the dialog's own pane.
    std::unique_ptr<wxRichTextStyleSheet> m_ownStyleSheet;

    static wxRect sm_rememberedRect;
    static int sm_helpId;
    static wxRichTextObjectDialogHelp* sm_helpInfo;
};
