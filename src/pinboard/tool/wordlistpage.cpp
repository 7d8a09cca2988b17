/*
 * Shows the pinboard window's word lists in one list box and the words of the loaded list in
 * another, and edits both. The row number is the link throughout: a row of the file box indexes
 * the window's name array, and a row of the word box indexes the document's entries, so box and
 * array have to change together. At most one document is held, and LoadWordList is where it is
 * replaced, writing out pending edits first. Changes to the words stay in the document until it is
 * saved, while changes to the set of names go straight to the window. Buttons are enabled by
 * update handlers that look at the current selection and document, so no action has to switch them
 * itself.
 */
#include "pinboard/tool/wordlistpage.h"

#include "pinboard/tool/pinboardpreferences.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordlist.h"
#include "preferences/preferencespage.h"
#include "foundation/files/paths.h"
#include "images/chosenpathfiledialog.h"
#include "toolhost/userfolders.h"
#include "foundation/ui/documentsaveas.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

namespace
{
// This is the same folder that ResolveWordListPath puts relative names in, so the chooser starts
// where those lists are kept.
wxString WordListPageFolder()
{
    return AppendPathComponent(GetUserDataDir(), wxT("WordLists"));
}

wxButton* WordListPageButton(wxWindow* parent, wxSizer* column, wxWindowID id, const wxString& label,
                             const wxString& help)
{
    auto* button = new wxButton(parent, id, label);
    qmPreferencesSetHelp(button, help);
    // Proportion 0 with wxEXPAND in a vertical sizer keeps each button's height but stretches them
    // all to the width of the widest.
    column->Add(button, 0, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    return button;
}

// A labelled list with its column of buttons to the right; returns the column.
wxSizer* WordListPageRow(wxWindow* parent, wxSizer* page, const wxString& label, wxListBox* list)
{
    page->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, qmPREFERENCES_BORDER);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->Add(row, 0, wxEXPAND);
    // The list has proportion 1 and the button column 0, so extra page width goes to the list
    // alone.
    row->Add(list, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_TOP);
    return column;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wtWordListSettingsDialog, wxScrolledWindow);

// The words box shares the update handler of Save As and Delete, so it is greyed as a whole while
// no list is selected and loaded. Open and New share another handler, as both depend on the
// pinboard window alone.
wxBEGIN_EVENT_TABLE(wtWordListSettingsDialog, wxScrolledWindow)
    EVT_LISTBOX(wtWordListSettingsDialog::ID_WORD_LIST_FILES, wtWordListSettingsDialog::OnSelectWordList)
    EVT_BUTTON(wtWordListSettingsDialog::ID_OPEN, wtWordListSettingsDialog::OnOpenWordList)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_OPEN, wtWordListSettingsDialog::OnUpdateOpenNew)
    EVT_BUTTON(wtWordListSettingsDialog::ID_NEW, wtWordListSettingsDialog::OnNewWordList)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_NEW, wtWordListSettingsDialog::OnUpdateOpenNew)
    EVT_BUTTON(wtWordListSettingsDialog::ID_SAVE_AS, wtWordListSettingsDialog::OnSaveWordListAs)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_SAVE_AS, wtWordListSettingsDialog::OnUpdateListButtons)
    EVT_BUTTON(wtWordListSettingsDialog::ID_DELETE_LIST, wtWordListSettingsDialog::OnDeleteWordList)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_DELETE_LIST, wtWordListSettingsDialog::OnUpdateListButtons)
    EVT_LISTBOX(wtWordListSettingsDialog::ID_WORDS, wtWordListSettingsDialog::OnWordSelected)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_WORDS, wtWordListSettingsDialog::OnUpdateListButtons)
    EVT_BUTTON(wtWordListSettingsDialog::ID_ADD_WORD, wtWordListSettingsDialog::OnAddWord)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_ADD_WORD, wtWordListSettingsDialog::OnUpdateAddWord)
    EVT_BUTTON(wtWordListSettingsDialog::ID_EDIT_WORD, wtWordListSettingsDialog::OnEditWord)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_EDIT_WORD, wtWordListSettingsDialog::OnUpdateWordButtons)
    EVT_BUTTON(wtWordListSettingsDialog::ID_DELETE_WORD, wtWordListSettingsDialog::OnDeleteWord)
    EVT_UPDATE_UI(wtWordListSettingsDialog::ID_DELETE_WORD, wtWordListSettingsDialog::OnUpdateWordButtons)
wxEND_EVENT_TABLE()

wtWordListSettingsDialog::wtWordListSettingsDialog() = default;

wtWordListSettingsDialog::wtWordListSettingsDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

wtWordListSettingsDialog::~wtWordListSettingsDialog() = default;

bool wtWordListSettingsDialog::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                      long style)
{
    // Validation and data transfer descend into nested child windows, and command events from the
    // controls stop at this page instead of travelling on to the dialog around it.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

bool wtWordListSettingsDialog::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

// Builds the two rows from top to bottom and then fills the file box. Both list boxes have to
// exist before any list is loaded, because LoadWordList ends in ShowWords, which clears the word
// box without testing the pointer.
void wtWordListSettingsDialog::CreateControls()
{
    wxSizer* page = qmPreferencesBeginPage(this);

    m_files = new wxListBox(this, ID_WORD_LIST_FILES, wxDefaultPosition, wxSize(180, 110), 0, nullptr, wxLB_SINGLE);
    qmPreferencesSetHelp(m_files, _("Shows your current word lists."));
    wxSizer* fileButtons = WordListPageRow(this, page, _("&Word list files:"), m_files);
    WordListPageButton(this, fileButtons, ID_OPEN, _("&Open"), _("Click to open an existing word list."));
    WordListPageButton(this, fileButtons, ID_NEW, _("&New"), _("Click to create a new word list."));
    WordListPageButton(this, fileButtons, ID_SAVE_AS, _("Save &As"),
                       _("Click to save the selected word list with a different name."));
    WordListPageButton(this, fileButtons, ID_DELETE_LIST, _("Dele&te"), _("Click to delete the selected word list."));

    m_words = new wxListBox(this, ID_WORDS, wxDefaultPosition, wxSize(180, 100), 0, nullptr, wxLB_SINGLE);
    qmPreferencesSetHelp(m_words, _("The words in the currently selected word list."));
    wxSizer* wordButtons = WordListPageRow(this, page, _("Wo&rds:"), m_words);
    WordListPageButton(this, wordButtons, ID_ADD_WORD, _("A&dd"), _("Click to add a new word."));
    WordListPageButton(this, wordButtons, ID_EDIT_WORD, _("&Edit"), _("Click to edit the selected word."));
    WordListPageButton(this, wordButtons, ID_DELETE_WORD, _("De&lete"), _("Click to delete the selected word."));

    // A horizontal rate of 0 turns off sideways scrolling; vertically the page moves in steps of
    // 10 pixels.
    SetScrollRate(0, 10);
    ShowWordListFiles();
}

// The extension and its dot are cut first, then the folder if the path is absolute.
// "animals/birds.txt" shows as "animals/birds", keeping its subfolder, while
// "/home/lists/birds.txt" shows as "birds".
wxString wtWordListSettingsDialog::GetDisplayName(const wxString& path)
{
    wxString name = path;
    wxString extension;
    wxFileName::SplitPath(path, nullptr, nullptr, &extension, wxPATH_UNIX);
    if (!extension.empty())
        name = path.Left(path.length() - extension.length() - 1);
    // GetFullName is needed although the extension is already gone: "/lists/v1.2.txt" has become
    // "/lists/v1.2", and GetName would take ".2" for another extension and leave "v1".
    if (wxFileName(name, wxPATH_UNIX).IsAbsolute(wxPATH_UNIX))
        name = wxFileName(name, wxPATH_UNIX).GetFullName();
    return name;
}

// Rows are added in the order of the window's names and the box is not sorted, so row 2 is
// names[2]. The handlers rely on this when they use a selection as an index; sorting the box or
// skipping a name here would make them open or drop the wrong list.
void wtWordListSettingsDialog::ShowWordListFiles()
{
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    if (!window)
        return;
    m_files->Clear();
    for (const wxString& path : window->GetWordListNames())
        m_files->Append(GetDisplayName(path));
}

// Replaces the loaded document in a fixed order: write pending edits, release the old document,
// read the new file. Writing comes before reading so that choosing the same list again brings back
// the words just edited and not the older file contents.
bool wtWordListSettingsDialog::LoadWordList(const wxString& path)
{
    if (m_wordList)
    {
        // Only a list the writer changed is written: an unchanged one keeps its file as it is.
        if (m_wordList->IsModified())
            m_wordList->Save(m_wordList->GetFilePath());
        m_wordList.reset();
    }
    // The new document is read into a local pointer and taken over only on success. After a
    // failure m_wordList stays null, which the update handlers use to grey the word controls, and
    // ShowWords then leaves the box empty.
    auto list = std::make_unique<qmWordListDocument>();
    const bool loaded = list->Load(path);
    if (loaded)
        m_wordList = std::move(list);
    ShowWords();
    return loaded;
}

// Refills the box from the document, one row per entry in the same order, empty entries included.
// OnEditWord depends on this when it passes a row number to SetWord. Without a document the box is
// just emptied.
void wtWordListSettingsDialog::ShowWords()
{
    m_words->Clear();
    if (m_wordList)
        for (const wxString& word : m_wordList->GetWords())
            m_words->Append(word);
}

void wtWordListSettingsDialog::OnSelectWordList(wxCommandEvent&)
{
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    const int selection = m_files->GetSelection();
    // The upper bound is checked against the window's own array, since the rows were copied from
    // it earlier and its length belongs to the window.
    if (window && selection != wxNOT_FOUND && selection < static_cast<int>(window->GetWordListNames().GetCount()))
        LoadWordList(window->GetWordListNames()[static_cast<size_t>(selection)]);
}

// Returns an empty string when the chooser is cancelled, which callers take as the sign to stop.
// The wxFD_SAVE bit in the style decides whether the chosen path is completed as a new file's name
// or returned as it was picked.
wxString wtWordListSettingsDialog::ChooseWordListFile(const wxString& message, long style)
{
    // The lists' own folder is where the chooser starts, so it is made on first use.
    const wxString folder = WordListPageFolder();
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxChosenPathFileDialog dialog(parent, message, qmChooserStartFolder(folder), wxEmptyString, wxT("*.txt"), style,
                                  wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // A new list's bare name is given the lists' extension, as every list in the folder has.
    return (style & wxFD_SAVE) ? qmSaveChooserPath(dialog, dialog.GetChosenPath()) : dialog.GetChosenPath();
}

// Loading comes first, so a file that cannot be read never enters the window's set. Loading also
// writes out the edits of the list that was open before.
void wtWordListSettingsDialog::AddLoadedWordList(const wxString& path)
{
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    if (!window || !LoadWordList(path))
        return;
    window->GetWordListNames().Add(path);
    // The set changes for the rest of the run at once (Add Word Tiles offers the list), so it is kept at
    // once too: Cancel takes none of it back, and the next start must not lose what this one showed.
    window->SaveWordListFileNames();
    // The row goes to the end of the box just as the path went to the end of the names, which
    // keeps row and index equal. With three lists present, the new one is row 3 and names[3].
    m_files->Append(GetDisplayName(path));
    // Selecting a row from code sends no wxEVT_LISTBOX, so OnSelectWordList does not run and the
    // file is not read a second time; LoadWordList above has already shown the words.
    m_files->SetSelection(static_cast<int>(m_files->GetCount()) - 1);
}

void wtWordListSettingsDialog::OnOpenWordList(wxCommandEvent&)
{
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    if (!window)
        return;
    const wxString path = ChooseWordListFile(_("Open an existing word list"), wxFD_OPEN);
    if (path.empty())
        return;
    // A list the window already knows is turned away here, because AddLoadedWordList appends
    // without looking for duplicates.
    if (window->FindWordListFile(path) != wxNOT_FOUND)
    {
        wxMessageBox(_("This file is already loaded."), _("Open word list"), wxOK | wxICON_INFORMATION);
        return;
    }
    AddLoadedWordList(path);
}

void wtWordListSettingsDialog::OnNewWordList(wxCommandEvent&)
{
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    if (!window)
        return;
    const wxString path = ChooseWordListFile(_("Select a filename for the new word list"),
                                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    if (window->FindWordListFile(path) != wxNOT_FOUND)
    {
        wxMessageBox(_("This file is already loaded. Please choose another filename."), _("New word list"),
                     wxOK | wxICON_INFORMATION);
        return;
    }
    // An empty document is written first because AddLoadedWordList reads the path back and adds
    // only what it could load. The check above has to come before this write, or a list already in
    // the set could be emptied.
    qmWordListDocument empty;
    empty.Save(path);
    AddLoadedWordList(path);
}

void wtWordListSettingsDialog::OnSaveWordListAs(wxCommandEvent&)
{
    const wxString path = ChooseWordListFile(_("Save the word list"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty() && m_wordList)
        m_wordList->Save(path);
}

// Takes the selected list out of the box, the page and the window's set, then moves on to the
// first remaining one.
void wtWordListSettingsDialog::OnDeleteWordList(wxCommandEvent&)
{
    const int selection = m_files->GetSelection();
    if (selection == wxNOT_FOUND || !m_wordList)
        return;
    m_files->Delete(static_cast<unsigned int>(selection));
    // The document is released before another list is loaded. If it were still held, LoadWordList
    // further down would write its pending edits to the file of the list just dropped.
    m_wordList.reset();
    ShowWords();
    qmPinboardWindow* window = qmFindPinboardPreferencesWindow();
    if (!window)
        return;
    // This is a reference to the window's own array, so RemoveAt changes the window's set
    // directly. The row removed from the box above and the entry removed here share one index:
    // dropping row 1 of three leaves old row 2 as row 1 in both.
    wxArrayString& names = window->GetWordListNames();
    if (selection < static_cast<int>(names.GetCount()))
        names.RemoveAt(static_cast<size_t>(selection));
    // Dropped from the set for the rest of the run, and so for the next start (as Open and New keep theirs).
    window->SaveWordListFileNames();
    if (!names.IsEmpty())
    {
        // The load has to be called explicitly, as setting the selection from code raises no
        // event. If no list is left, this block is skipped and the word box stays empty.
        m_files->SetSelection(0);
        LoadWordList(names[0]);
    }
}

void wtWordListSettingsDialog::OnWordSelected(wxCommandEvent& event)
{
    // Nothing has to be done for a new selection, since OnUpdateWordButtons reads it afresh each
    // time; the event is passed on for other handlers.
    event.Skip();
}

void wtWordListSettingsDialog::OnAddWord(wxCommandEvent&)
{
    if (!m_wordList)
        return;
    // wxGetTextFromUser returns an empty string both for Cancel and for an empty answer, so the
    // test below covers the two cases and no empty word is added from here.
    const wxString word = wxGetTextFromUser(_("New word:"), _("Enter a new word"), wxEmptyString, nullptr);
    if (word.empty())
        return;
    // Box and document both append at the end, so the new row's number is also the new entry's
    // index.
    m_words->Append(word);
    m_wordList->AddWord(word);
}

void wtWordListSettingsDialog::OnEditWord(wxCommandEvent&)
{
    const int selection = m_words->GetSelection();
    if (!m_wordList || selection == wxNOT_FOUND)
        return;
    const wxString word = wxGetTextFromUser(_("Word:"), _("Edit word"), wxEmptyString, nullptr);
    // An empty or unchanged answer ends here, so neither the row nor the modified flag is touched.
    if (word.empty() || word == m_words->GetString(static_cast<unsigned int>(selection)))
        return;
    m_words->SetString(static_cast<unsigned int>(selection), word);
    // The entry is replaced by position, not by text, so when the same word occurs twice it is the
    // selected one that changes.
    m_wordList->SetWord(static_cast<size_t>(selection), word);
}

void wtWordListSettingsDialog::OnDeleteWord(wxCommandEvent&)
{
    const int selection = m_words->GetSelection();
    if (!m_wordList || selection == wxNOT_FOUND)
        return;
    const wxString word = m_words->GetString(static_cast<unsigned int>(selection));
    m_words->Delete(static_cast<unsigned int>(selection));
    m_wordList->RemoveWord(word);
}

bool wtWordListSettingsDialog::TransferDataFromWindow()
{
    wxScrolledWindow::TransferDataFromWindow();
    // Without the modified test, confirming the preferences after merely looking at a list would
    // rewrite its file: Load strips line endings and Save puts CR LF everywhere, so a file with
    // plain LF endings would change.
    if (m_wordList && m_wordList->IsModified())
        m_wordList->Save(m_wordList->GetFilePath());
    if (qmPinboardWindow* window = qmFindPinboardPreferencesWindow())
        window->SaveWordListFileNames();
    return true;
}

void wtWordListSettingsDialog::OnUpdateOpenNew(wxUpdateUIEvent& event)
{
    event.Enable(qmFindPinboardPreferencesWindow() != nullptr);
}

void wtWordListSettingsDialog::OnUpdateListButtons(wxUpdateUIEvent& event)
{
    // Both conditions are needed: a row can be selected while its file could not be read, and then
    // there is no document to save or drop.
    event.Enable(m_files->GetSelection() != wxNOT_FOUND && m_wordList);
}

void wtWordListSettingsDialog::OnUpdateAddWord(wxUpdateUIEvent& event)
{
    // Adding needs a document but no selected word, so a new, still empty list can get its first
    // entry.
    event.Enable(m_wordList != nullptr);
}

void wtWordListSettingsDialog::OnUpdateWordButtons(wxUpdateUIEvent& event)
{
    // ShowWords clears the box and with it the selection, so Edit and Delete are greyed after a
    // list is loaded until a word is chosen.
    event.Enable(m_words->GetSelection() != wxNOT_FOUND && m_wordList);
}
