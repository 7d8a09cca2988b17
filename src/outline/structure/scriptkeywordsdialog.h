// The "Keywords Editor": adds, renames and deletes the script keywords of the four categories
// (transitions in, transitions out, locations, times) that the card content editor offers.
//
// The dialog edits a working copy of the keyword lists. Switching categories keeps the edits; OK copies
// the lists back, sorts and saves them ("Keywords.txt") and tells the installed keywords-changed handler
// so that open card editors refill their location and time choices; Cancel, Escape and the close box
// hand nothing back. Keyword names are unique within a category, ignoring case.
#pragma once

#include "dialogs/scrollingdialog.h"
#include "outline/structure/keywords.h"

class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;

// Told after the keyword lists were changed and saved; the card editors install one.
using qmScriptKeywordsChangedHandler = void (*)(const qmPlotweaveKeywords& keywords);
// Installs the handler (null removes it) and returns the previous one.
qmScriptKeywordsChangedHandler qmSetScriptKeywordsChangedHandler(qmScriptKeywordsChangedHandler handler);

// Shows the editor modally on the application's lists and destroys it; the shape of the card editor's
// runner for "Edit Keywords...".
void qmRunScriptKeywordsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                               long style);

#define qmSCRIPT_KEYWORDS_DIALOG_STYLE (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)

class qmScriptKeywordsDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_SCRIPT_KEYWORDS_DIALOG = 20200,
        ID_KEYWORD_LIST = 20201,
        ID_ADD_KEYWORD = 20202,
        ID_EDIT_KEYWORD = 20203,
        ID_DELETE_KEYWORD = 20204,
        ID_CATEGORY = 20209,
        HELP_TOPIC = 1042
    };

    qmScriptKeywordsDialog();
    // Edits the application's keyword lists.
    qmScriptKeywordsDialog(wxWindow* parent, wxWindowID id = ID_SCRIPT_KEYWORDS_DIALOG,
                           const wxString& caption = _("Keywords Editor"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300), long style = qmSCRIPT_KEYWORDS_DIALOG_STYLE);
    // Edits the given lists (not owned), which must outlive the dialog.
    qmScriptKeywordsDialog(qmPlotweaveKeywords* keywords, wxWindow* parent, wxWindowID id = ID_SCRIPT_KEYWORDS_DIALOG,
                           const wxString& caption = _("Keywords Editor"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300), long style = qmSCRIPT_KEYWORDS_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_SCRIPT_KEYWORDS_DIALOG,
                const wxString& caption = _("Keywords Editor"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = qmSCRIPT_KEYWORDS_DIALOG_STYLE);
    void CreateControls();

    static bool ShowToolTips();

    // The list box's entries into the working list of the current category.
    void StoreList();
    // The working list of the current category into the list box.
    void FillList();
    // Copies the working lists back, sorts and saves them and tells the keywords-changed handler.
    bool ApplyChanges();

    const qmPlotweaveKeywords& GetWorkingCopy() const { return m_workingCopy; }
    int GetCurrentCategory() const { return m_currentCategory; }
    wxListBox* GetKeywordList() const { return m_keywordList; }
    wxComboBox* GetCategoryBox() const { return m_categoryBox; }

    void OnCategorySelected(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // The text the user typed in a keyword prompt; false when the prompt gave nothing to use or the
    // keyword exists already (the user is told).
    bool AskKeyword(const wxString& caption, const wxString& current, wxString& keyword);

    qmPlotweaveKeywords* m_keywords = nullptr;
    qmPlotweaveKeywords m_workingCopy;
    int m_currentCategory = 0;
    wxComboBox* m_categoryBox = nullptr;
    wxListBox* m_keywordList = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmScriptKeywordsDialog);
    wxDECLARE_EVENT_TABLE();
};
