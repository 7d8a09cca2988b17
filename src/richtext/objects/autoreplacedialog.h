// Edits the auto-replace rules and the quote settings of a database in place: list, field and quote
// changes reach the database at once, the three check boxes only when the dialog closes with Close
// (wxID_OK); the title bar's close box and Escape end it with wxID_CANCEL and leave the check boxes'
// settings as they were. The caller saves the database to its file afterwards, however the dialog was closed.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxCheckListBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxRichTextAutoReplaceDatabase;
class wxRichTextObjectDialogHelp;

class wxRichTextAutoReplaceEditorDialog : public wxDialog
{
public:
    enum
    {
        ID_ITEM_LIST = 10001,
        ID_ENABLE = 10002,
        ID_ADD = 10003,
        ID_DELETE = 10004,
        ID_NOTEBOOK = 10005,
        ID_REPLACE_PAGE = 10006,
        ID_REPLACE = 10007,
        ID_WITH = 10008,
        ID_SINGLE_START = 10009,
        ID_QUOTES_PAGE = 10010,
        ID_SINGLE_END = 10011,
        ID_SINGLE_RESET = 10012,
        ID_SINGLE_ENABLE = 10013,
        ID_DOUBLE_ENABLE = 10014,
        ID_DOUBLE_START = 10015,
        ID_DOUBLE_END = 10016,
        ID_DOUBLE_RESET = 10017,
        ID_SYMBOL = 10018
    };

    wxRichTextAutoReplaceEditorDialog() = default;
    wxRichTextAutoReplaceEditorDialog(wxRichTextAutoReplaceDatabase* database, wxWindow* parent,
                                      wxWindowID id = 10000, const wxString& caption = _("Auto-Replace Preferences"),
                                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                                   wxTAB_TRAVERSAL)
    {
        Create(database, parent, id, caption, pos, size, style);
    }

    bool Create(wxRichTextAutoReplaceDatabase* database, wxWindow* parent, wxWindowID id = 10000,
                const wxString& caption = _("Auto-Replace Preferences"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(267, 185),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    static void SetHelpTopic(int topic) { sm_helpTopic = topic; }
    static int GetHelpTopic() { return sm_helpTopic; }
    static void SetHelpInfo(wxRichTextObjectDialogHelp* help) { sm_helpInfo = help; }
    static wxRichTextObjectDialogHelp* GetHelpInfo() { return sm_helpInfo; }
    static bool ShowToolTips();

private:
    void CreateControls();
    wxWindow* CreateReplacePage(wxWindow* parent);
    wxWindow* CreateQuotesPage(wxWindow* parent);
    void SetAutoReplaceDialogHelp(wxWindow* window, const wxString& help);
    void FillList();
    void ShowItem(int index);
    int GetSelectedRow() const;
    // Opens the symbol picker on the initial symbol; the chosen symbol, or empty when none was chosen.
    wxString PickSymbol(const wxString& initial);
    void PickQuote(wxButton* button, void (*store)(wxRichTextAutoReplaceDatabase&, const wxString&));
    void ResetQuotes(wxButton* start, wxButton* end, bool single);

    void OnSelectItem(wxCommandEvent& event);
    void OnToggleItem(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnReplaceText(wxCommandEvent& event);
    void OnWithText(wxCommandEvent& event);
    void OnInsertSymbol(wxCommandEvent& event);
    void OnSingleStart(wxCommandEvent& event);
    void OnSingleEnd(wxCommandEvent& event);
    void OnSingleReset(wxCommandEvent& event);
    void OnDoubleStart(wxCommandEvent& event);
    void OnDoubleEnd(wxCommandEvent& event);
    void OnDoubleReset(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxCheckBox* m_enableCheck = nullptr;
    wxCheckListBox* m_itemList = nullptr;
    wxTextCtrl* m_replaceField = nullptr;
    wxTextCtrl* m_withField = nullptr;
    wxButton* m_singleStartButton = nullptr;
    wxButton* m_singleEndButton = nullptr;
    wxButton* m_doubleStartButton = nullptr;
    wxButton* m_doubleEndButton = nullptr;
    wxRichTextAutoReplaceDatabase* m_database = nullptr;
    bool m_updating = false;

    static int sm_helpTopic;
    static wxRichTextObjectDialogHelp* sm_helpInfo;

    wxDECLARE_DYNAMIC_CLASS(wxRichTextAutoReplaceEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
