// The modeless search window over a search manager: the writer types a text, ticks the areas to search in a
// tree of categories and subcategories, sets match case and whole word, runs the search and steps through
// the numbered results, each shown in its tool by the handler that found it. Closing hides the window; its
// owner destroys it.
//
// Contract:
// - The dialog owns its manager (made by CreateManager on first use) and, through it, the handlers added.
// - The options reach the manager through TransferDataFromWindow, which every search calls; they reach the
//   configuration store only through SaveOptionsIfChanged (the owner calls it when it closes the dialog).
// - The remembered geometry is updated at creation and whenever the writer hides the window.
#pragma once

#include "controls/namedimagelist.h"

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckTreeCtrl;
class wxCheckTreeEvent;
class wxConfigBase;
class wxGlobalSearchHandler;
class wxGlobalSearchItem;
class wxGlobalSearchManager;
class wxListCtrl;
class wxListEvent;
class wxSearchCtrl;
class wxStaticText;
class wxTextCtrl;

class wxGlobalSearchDialog : public wxDialog
{
public:
    enum
    {
        ID_RESULTS = 30001,
        ID_AREAS = 30002,
        ID_MATCH_CASE = 30003,
        ID_WHOLE_WORD = 30004,
        ID_SEARCH_TEXT = 30005,
        ID_SEARCH = 30006,
        ID_FIRST = 30007,
        ID_PREVIOUS = 30008,
        ID_NEXT = 30009,
        ID_LAST = 30010,
        ID_GO = 30011,
        ID_TAGS = 30012,
        ID_TAGS_TEXT = 30013,
        ID_CLEAR_TAGS = 840,
        ID_REQUIRE_ALL_TAGS = 841,
        ID_FIRST_TAG = 842,
        ID_LAST_TAG = 899
    };

    wxGlobalSearchDialog();
    wxGlobalSearchDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style);
    ~wxGlobalSearchDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    void AddHandler(wxGlobalSearchHandler* handler);
    void SetConfig(wxConfigBase* config);
    void SetSearchText(const wxString& text);
    // Rebuilds the areas tree from the handlers (saving changed options first).
    void SetupCategories();
    // Searches for the field's text; false with an empty text, without a manager or while a search runs.
    bool DoSearch();
    void FocusSearchText();
    wxGlobalSearchManager* GetManager();
    void LoadOptions();
    void SaveOptionsIfChanged();
    wxArrayString GetTags() const;
    void SetTags(const wxArrayString& tags);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The position and size last remembered (0 until known).
    wxRect GetRememberedRect() const { return wxRect(m_rememberedX, m_rememberedY, m_rememberedWidth, m_rememberedHeight); }
    // Remembers the current position and size.
    void RememberGeometry();
    bool GetOptionsChanged() const { return m_optionsChanged; }
    void SetOptionsChanged(bool changed) { m_optionsChanged = changed; }
    int GetSortColumn() const { return m_sortColumn; }

protected:
    virtual wxGlobalSearchManager* CreateManager();

private:
    void Init();
    void CreateControls();
    void CreateResultsImages();
    void FillResults();
    // Sorts the rows by the sort column and stores each row's index in its item.
    void SortResults();
    // The result picture's index for the item (0 when its handler has none).
    int GetResultImage(const wxGlobalSearchItem& item);
    int GetFirstSelectedRow() const;
    // Selects that one row and shows its result.
    void SelectAndShowRow(int row);
    void ShowSelectedResult();
    // Shows the tags field when it holds tags, hides it when empty.
    void UpdateTagsFieldShown();
    void HideByUser();

    void OnCloseWindow(wxCloseEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnResultActivated(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnOptionBox(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnUpdateSearch(wxUpdateUIEvent& event);
    void OnTagsButton(wxCommandEvent& event);
    void OnUpdateTagsButton(wxUpdateUIEvent& event);
    void OnFirst(wxCommandEvent& event);
    void OnUpdateHasRows(wxUpdateUIEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnGo(wxCommandEvent& event);
    void OnUpdateGo(wxUpdateUIEvent& event);
    void OnAreaChecked(wxCheckTreeEvent& event);
    void OnClearTags(wxCommandEvent& event);
    void OnRequireAllTags(wxCommandEvent& event);
    void OnToggleTag(wxCommandEvent& event);

    wxStaticText* m_statusText;
    wxListCtrl* m_resultsList;
    wxCheckTreeCtrl* m_areasTree;
    wxCheckBox* m_matchCaseBox;
    wxCheckBox* m_wholeWordBox;
    wxBoxSizer* m_searchRow;
    wxSearchCtrl* m_searchField;
    wxTextCtrl* m_tagsField;
    wxButton* m_searchButton;
    wxButton* m_tagsButton;
    bool m_matchCase;
    bool m_wholeWord;
    bool m_requireAllTags;
    wxGlobalSearchManager* m_manager;
    int m_sortColumn;
    wxNamedImageList m_images;
    int m_rememberedX;
    int m_rememberedY;
    int m_rememberedWidth;
    int m_rememberedHeight;
    bool m_optionsChanged;
    wxString m_initialSearchText;
    // A search is running: a second Enter must not start one inside it.
    bool m_searching;

    wxDECLARE_DYNAMIC_CLASS(wxGlobalSearchDialog);
    wxDECLARE_EVENT_TABLE();
};

// The program's search window: the dialog with its help topic.
class qmGlobalSearchDialog : public wxGlobalSearchDialog
{
public:
    qmGlobalSearchDialog() = default;

private:
    void OnHelpButton(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(qmGlobalSearchDialog);
    wxDECLARE_EVENT_TABLE();
};
