// The "Word Lists" tab of the pinboard preferences: the word lists the pinboard window knows (its set of
// paths, kept in "wordlists.txt"), and the words of one of them at a time.
//
// Contract: opening, creating and dropping a list change the pinboard window's set at once (New writes
// the empty file at once too); Cancel undoes none of that. The words of the loaded list reach its file
// when another list is loaded, on Save As (to the new file, which the list then belongs to) and on OK,
// which also writes the set to "wordlists.txt". Dropping a list keeps its file on disk and discards its
// unsaved words. Without the pinboard window the page shows no lists and cannot open or create one.
#pragma once

#include <wx/scrolwin.h>

#include <memory>

class qmWordListDocument;
class wxListBox;
class wxUpdateUIEvent;

class wtWordListSettingsDialog : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(wtWordListSettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2179,
        ID_WORD_LIST_FILES = 10001,
        ID_OPEN = 10002,
        ID_NEW = 10003,
        ID_SAVE_AS = 10005,
        ID_DELETE_LIST = 10006,
        ID_WORDS = 10007,
        ID_ADD_WORD = 10008,
        ID_EDIT_WORD = 10009,
        ID_DELETE_WORD = 10010
    };

    wtWordListSettingsDialog();
    wtWordListSettingsDialog(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~wtWordListSettingsDialog() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The display names of the window's set; nothing selected, no list loaded.
    void ShowWordListFiles();
    // Saves the loaded list, then loads the path; false (no list loaded) when it cannot be read.
    bool LoadWordList(const wxString& path);
    void ShowWords();

    // Saves the loaded list and lets the pinboard window write its set.
    bool TransferDataFromWindow() override;

    void OnSelectWordList(wxCommandEvent& event);
    void OnOpenWordList(wxCommandEvent& event);
    void OnNewWordList(wxCommandEvent& event);
    void OnSaveWordListAs(wxCommandEvent& event);
    void OnDeleteWordList(wxCommandEvent& event);
    void OnWordSelected(wxCommandEvent& event);
    void OnAddWord(wxCommandEvent& event);
    void OnEditWord(wxCommandEvent& event);
    void OnDeleteWord(wxCommandEvent& event);
    void OnUpdateOpenNew(wxUpdateUIEvent& event);
    void OnUpdateListButtons(wxUpdateUIEvent& event);
    void OnUpdateAddWord(wxUpdateUIEvent& event);
    void OnUpdateWordButtons(wxUpdateUIEvent& event);

    static bool ShowToolTips();
    // The path without its extension, and only its file name when it is absolute.
    static wxString GetDisplayName(const wxString& path);

    qmWordListDocument* GetWordList() const { return m_wordList.get(); }
    wxListBox* GetFilesList() const { return m_files; }
    wxListBox* GetWordsList() const { return m_words; }

private:
    // The chosen path appended to the window's set and the file list, and selected; nothing when it does
    // not load.
    void AddLoadedWordList(const wxString& path);
    wxString ChooseWordListFile(const wxString& message, long style);

    std::unique_ptr<qmWordListDocument> m_wordList;
    wxListBox* m_files = nullptr;
    wxListBox* m_words = nullptr;
};
