// The Favourites page under Xvfb: the file filters, the five histories, the stored groups over a
// file store in a temporary folder, the list and its sorting, the remove question and dropped files.
#include "desktop/home/organizer.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textfile.h>

#include <unistd.h>

#include <memory>
#include <vector>

namespace
{
// Every test gets its own page in its own frame, so no history or sorting carries over from one
// test to the next. The helpers below act on the page through its controls and events, as a user
// would, and read back what the list and the histories hold.
class OrganizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("organizer"), wxDefaultPosition, wxSize(500, 400));
        m_organizer = new qmDocumentOrganizer(m_frame);
        m_frame->Show();
    }
    // Destroy rather than delete: wx puts off the deletion of a top-level window until its pending
    // events are dealt with. The page is a child of the frame and goes with it, so nothing here
    // deletes m_organizer.
    void TearDown() override { m_frame->Destroy(); }

    // The list's rows as "name|modified|folder", top to bottom.
    std::vector<wxString> Rows() const
    {
        // Columns 0, 1 and 2 are name, date and folder. A file without a date gives two bars side
        // by side, as in "Root.qmj||/".
        std::vector<wxString> rows;
        wxListCtrl* list = m_organizer->GetListCtrl();
        for (long item = 0; item < list->GetItemCount(); ++item)
            rows.push_back(list->GetItemText(item, 0) + wxT("|") + list->GetItemText(item, 1) + wxT("|") +
                           list->GetItemText(item, 2));
        return rows;
    }
    // Copies one history in its own order, the most recent file first, so that a whole history can
    // be compared at once. The argument is the category from 0 to 4 (scrapbooks, stories,
    // notebooks, journals, pinboards) and not the entry of the choice control.
    std::vector<wxString> History(int category)
    {
        std::vector<wxString> files;
        const wxFileHistory& history = m_organizer->GetFileHistory(category);
        for (size_t i = 0; i < history.GetCount(); ++i)
            files.push_back(history.GetHistoryFile(i));
        return files;
    }
    // The selected bit is both the new state and the mask, so the row's other state bits stay as
    // they are. The item is a row number in the present sort order and the row must exist.
    void Select(long item)
    {
        m_organizer->GetListCtrl()->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // The entry is one more than the category, because entry 0 stands for all of them: entry 4
    // shows category 3, the journals.
    void ChooseCategory(int entry)
    {
        wxComboBox* choice = m_organizer->GetCategoryChoice();
        choice->SetSelection(entry);
        // SetSelection changes the control without sending an event, so the page would not notice
        // the choice unless the event is built and sent by hand.
        wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // ProcessEvent runs the handler before it returns, including any modal question the handler
    // asks, so a test can check the outcome on the very next line. Answers must therefore be
    // queued before this is called.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_organizer->GetEventHandler()->ProcessEvent(event);
    }

    qmTempDir m_dir;
    wxFrame* m_frame = nullptr;
    qmDocumentOrganizer* m_organizer = nullptr;
};
} // namespace

// Index 0 to 4 is a category and 5 the combined filter. A wildcard is a chain of label and pattern
// pairs split by "|", so the combined one is one pair with all six extensions, then the five
// single filters unchanged, then all files. The texts are compared letter by letter, spacing
// included.
TEST(OrganizerFiltersTest, EachCategoryAloneAndTheCombinedWildcard)
{
    const struct
    {
        int index;
        const char* filter;
    } cases[] = {
        {0, "Scrapbooks (*.qms)|*.qms"},
        {1, "Stories (*.pvk;*.fdx)|*.pvk;*.fdx"},
        {2, "Notebooks (*.qmn)|*.qmn"},
        {3, "Journals (*.qmj)|*.qmj"},
        {4, "Pinboards(*.qmp)|*.qmp"},
        {5, "All Quillmere Files (*.pvk;*.fdx;*.qms;*.qmn;*.qmj;*.qmp)|*.pvk;*.fdx;*.qms;*.qmn;*.qmj;*.qmp"
            "|Scrapbooks (*.qms)|*.qms|Stories (*.pvk;*.fdx)|*.pvk;*.fdx|Notebooks (*.qmn)|*.qmn"
            "|Journals (*.qmj)|*.qmj|Pinboards(*.qmp)|*.qmp|All Files (*.*)|*.*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxString(c.filter), qmDocumentOrganizer::GetFileFilter(c.index)) << c.index;
}

// Each case adds its paths in order and compares the whole history of one category. In the first,
// ten journals are added to a history of nine, so 10 down to 2 remain and 1 has dropped off the
// end. In the last, "b.FDX" counts as a story although its extension is in capitals, and so does
// "c.xml", which the story filter does not list.
TEST_F(OrganizerTest, HistoriesKeepNineFilesMostRecentFirstAndPathsCompareExactly)
{
    const struct
    {
        const char* name;
        std::vector<const char*> adds;
        int category;
        std::vector<const char*> expected;
    } cases[] = {
        {"a tenth file pushes out the oldest",
         {"/w/1.qmj", "/w/2.qmj", "/w/3.qmj", "/w/4.qmj", "/w/5.qmj", "/w/6.qmj", "/w/7.qmj", "/w/8.qmj", "/w/9.qmj",
          "/w/10.qmj"},
         3,
         {"/w/10.qmj", "/w/9.qmj", "/w/8.qmj", "/w/7.qmj", "/w/6.qmj", "/w/5.qmj", "/w/4.qmj", "/w/3.qmj", "/w/2.qmj"}},
        {"a second add moves to the top", {"/w/a.qms", "/w/b.qms", "/w/a.qms"}, 0, {"/w/a.qms", "/w/b.qms"}},
        {"another letter case is another file", {"/w/Notes.qmn", "/w/notes.qmn"}, 2, {"/w/notes.qmn", "/w/Notes.qmn"}},
        {"outline projects by any of their extensions", {"/w/a.pvk", "/w/b.FDX", "/w/c.xml"}, 1,
         {"/w/c.xml", "/w/b.FDX", "/w/a.pvk"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases use the same page, so without this the files of the case before would still be
        // in the histories and break the check that the others are empty.
        m_organizer->ClearFavourites();
        for (const char* path : c.adds)
            m_organizer->AddFavourite(path, false);
        std::vector<wxString> expected(c.expected.begin(), c.expected.end());
        EXPECT_EQ(expected, History(c.category));
        // A file belongs to one category only: whatever the case added must not turn up in another
        // history as well.
        for (int other = 0; other < qmDocumentOrganizer::CATEGORY_COUNT; ++other)
        {
            if (other != c.category)
                EXPECT_TRUE(History(other).empty()) << other;
        }
    }

    // Forgetting takes the exact path only.
    m_organizer->ClearFavourites();
    m_organizer->AddFavourite(wxT("/w/Notes.qmn"), true);
    // The history holds "Notes.qmn" and is asked to forget "notes.qmn", so its one entry has to
    // stay.
    m_organizer->ForgetRecentFile(wxT("/w/notes.qmn"));
    EXPECT_EQ(1u, History(2).size());
    m_organizer->RemoveFavourite(wxT("/w/Notes.qmn"));
    EXPECT_TRUE(History(2).empty());
    // The add with true had put a row in the list. No refresh is called in between, so the removal
    // itself has to take the row away.
    EXPECT_EQ(0, m_organizer->GetListCtrl()->GetItemCount());
}

TEST_F(OrganizerTest, AFileOfNoCategoryIsRefusedWithItsPath)
{
    qmDialogAnswerer answers;
    // The message is modal, so its answer is queued before the add that brings it up.
    answers.Answer(wxID_OK);
    m_organizer->AddFavourite(wxT("/w/notes.txt"), true);
    // An ASSERT and not an EXPECT, because the next lines index the first shown dialog, which must
    // exist. The same holds for the other size checks that come before an index.
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("Sorry, this is not a Quillmere file.\n/w/notes.txt"), answers.GetShown()[0].message);
    EXPECT_EQ(wxT("Quillmere"), answers.GetShown()[0].title);
    for (int category = 0; category < qmDocumentOrganizer::CATEGORY_COUNT; ++category)
        EXPECT_TRUE(History(category).empty());
    // Removing such a path asks nothing and changes nothing.
    m_organizer->RemoveFavourite(wxT("/w/notes.txt"));
    // The count is still the 1 from the refused add, so the removal showed no dialog of its own.
    EXPECT_EQ(1u, answers.GetShownCount());
}

TEST_F(OrganizerTest, AFavouriteWhoseFileHasGoneIsRemovedWithoutAQuestion)
{
    // A project kept under a bare name was recognised by its content when it was added; once the
    // file has gone neither its name nor its content tells its kind, and it must still go.
    const wxString gone = m_dir.Path() + wxT("/The Salt Ledger");
    // Written straight into the history, past AddFavourite, which would have to find a category
    // for a path that has neither an extension nor a file behind it.
    m_organizer->GetFileHistory(1).AddFileToHistory(gone);
    // The new choice also fills the list again, which the direct write to the history had not
    // touched. Entry 2 is category 1, where the path was put.
    ChooseCategory(2); // "Plotweave Projects"
    ASSERT_EQ(1, m_organizer->GetListCtrl()->GetItemCount());
    Select(0);
    qmDialogAnswerer answers;
    // An answer is queued although no question is expected. Should one come up, it is answered and
    // counted, and the test fails at the count below.
    answers.Answer(wxID_YES);
    Command(qmDocumentOrganizer::ID_ORGANIZER_REMOVE);
    EXPECT_EQ(0u, answers.GetShownCount());
    EXPECT_TRUE(History(1).empty());
    EXPECT_EQ(0, m_organizer->GetListCtrl()->GetItemCount());
}

TEST_F(OrganizerTest, AddFileBrowsesWithTheShownCategorysFilterAndAddsTheChosenFile)
{
    const wxString journal = m_dir.Write(wxT("Diary.qmj"), "x");
    const wxString text = m_dir.Write(wxT("Notes.txt"), "x");
    ChooseCategory(4); // "Journals"
    // Holds what the chooser displayed, since the dialog no longer exists once the click has been
    // handled. It is declared before the answerer, whose queued handlers refer to it.
    struct Seen
    {
        wxString title, wildcard;
    } seen;
    // Makes the answer for one file chooser. The path is captured by value because the handler
    // runs later, when the argument of this call is gone.
    const auto choose = [&seen](const wxString& path) {
        return [&seen, path](wxDialog* dialog) {
            auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
            // Some other dialog is cancelled and leaves the record untouched, so the checks on
            // title and wildcard cannot pass by mistake.
            if (!chooser)
                return int(wxID_CANCEL);
            // For a wxFileDialog the message is the caption given by the caller, here "Add File".
            seen.title = chooser->GetMessage();
            seen.wildcard = chooser->GetWildcard();
            qmSetChooserPath(chooser, path);
            return int(wxID_OK);
        };
    };
    qmDialogAnswerer answers;
    const auto clickAdd = [this] {
        wxCommandEvent click(wxEVT_BUTTON, qmDocumentOrganizer::ID_ORGANIZER_ADD);
        m_organizer->GetEventHandler()->ProcessEvent(click);
    };

    answers.Answer(wxID_CANCEL);
    // A cancelled chooser must leave the history empty; the journal is only added by the next
    // click.
    clickAdd();
    EXPECT_TRUE(History(3).empty());

    answers.Answer(choose(journal));
    clickAdd();
    EXPECT_EQ(wxT("Add File"), seen.title);
    EXPECT_EQ(wxT("Journals (*.qmj)|*.qmj"), seen.wildcard);
    EXPECT_EQ(std::vector<wxString>{journal}, History(3));
    EXPECT_EQ(1, m_organizer->GetListCtrl()->GetItemCount());

    // A file of no category gets the message and changes nothing.
    answers.Answer(choose(text)).Answer(wxID_OK);
    // This one click uses both queued answers: the first picks the text file in the chooser, the
    // second closes the message that refuses it.
    clickAdd();
    // Four dialogs so far: the cancelled chooser, the one that took the journal, the one that took
    // the text file, and the refusal. The refusal is therefore at index 3.
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_EQ(wxT("Sorry, this is not a Quillmere file.\n") + text, answers.GetShown()[3].message);
    EXPECT_EQ(std::vector<wxString>{journal}, History(3));
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    // The other name of the same operation tells whether the file was taken.
    EXPECT_TRUE(m_organizer->AddFile(m_dir.Write(wxT("Board.qmp"), "x"), true));
    // AddFile with a refused path shows the same message, so it needs an answer here; the pinboard
    // before it was taken without any dialog.
    answers.Answer(wxID_OK);
    EXPECT_FALSE(m_organizer->AddFile(text, true));
}

// One page saves its favourites, the file is then checked as text and as keys, and a second page
// loads it. The histories of the second page must match the first, apart from the file that does
// not exist and the queued files that join.
TEST_F(OrganizerTest, TheStoredGroupsReadBackTheSameAndPendingFilesJoinAtTheNextLoad)
{
    const wxString story = m_dir.Write(wxT("Story.pvk"), "x");
    const wxString scraps = m_dir.Write(wxT("Scraps.qms"), "x");
    const wxString older = m_dir.Write(wxT("Old.qms"), "x");
    const wxString journal = m_dir.Write(wxT("Diary.qmj"), "x");
    // File only puts the path together, while Write also creates the file. This path is therefore
    // a favourite with nothing on disk.
    const wxString gone = m_dir.File(wxT("Gone.qmn"));
    // Old.qms goes in before Scraps.qms, so the newer one, Scraps.qms, must be stored as file1 and
    // Old.qms as file2.
    m_organizer->AddFavourite(older, false);
    m_organizer->AddFavourite(scraps, false);
    m_organizer->AddFavourite(story, false);
    m_organizer->AddFavourite(gone, true);
    const wxString storePath = m_dir.File(wxT("settings.cnf"));
    {
        wxFileConfig store(wxEmptyString, wxEmptyString, storePath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // The store is left in another group on purpose. Saving has to go to the root by itself,
        // or the groups would end up below Elsewhere.
        store.SetPath(wxT("/Elsewhere"));
        ASSERT_TRUE(m_organizer->SaveFavourites(store));
        EXPECT_EQ(wxT(""), store.GetPath()); // the root
        ASSERT_TRUE(store.Flush());
    }

    // The groups in their order, each with nine keys.
    wxTextFile text(storePath);
    ASSERT_TRUE(text.Open());
    std::vector<wxString> groups;
    // Group headings are gathered in file order, so the comparison checks the order of writing and
    // also that no other group was written.
    for (wxString line = text.GetFirstLine(); !text.Eof(); line = text.GetNextLine())
        if (line.StartsWith(wxT("[")))
            groups.push_back(line);
    // This is not the order of the category numbers: stories (1) come first, then scrapbooks (0),
    // journals (3), notebooks (2) and pinboards (4).
    const std::vector<wxString> expectedGroups = {wxT("[OrganizerStoryFiles]"), wxT("[OrganizerScrapbook]"),
                                                  wxT("[OrganizerJournal]"), wxT("[OrganizerNotebook]"),
                                                  wxT("[OrganizerPinboard]")};
    EXPECT_EQ(expectedGroups, groups);
    {
        // A new store object is opened on the file, so the values come from what was flushed and
        // not from the memory of the one that saved.
        wxFileConfig store(wxEmptyString, wxEmptyString, storePath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_EQ(scraps, store.Read(wxT("OrganizerScrapbook/file1"), wxT("?")));
        EXPECT_EQ(older, store.Read(wxT("OrganizerScrapbook/file2"), wxT("?")));
        EXPECT_TRUE(store.HasEntry(wxT("OrganizerScrapbook/file9")));
        // The default "?" tells an empty key from an absent one. Two scrapbooks are stored, so
        // file3 exists and reads as empty; had unused places been left out, it would read "?".
        EXPECT_EQ(wxT(""), store.Read(wxT("OrganizerScrapbook/file3"), wxT("?")));
        EXPECT_FALSE(store.HasEntry(wxT("OrganizerScrapbook/file10")));
        // Saving does not look at the disk: the path of the absent file is stored all the same,
        // and only loading drops it.
        EXPECT_EQ(gone, store.Read(wxT("OrganizerNotebook/file1"), wxT("?")));
        EXPECT_EQ(wxT(""), store.Read(wxT("OrganizerPinboard/file1"), wxT("?")));
    }

    // A second page reads them back, the gone file dropped, and takes the queued files once.
    qmDocumentOrganizer::AddPendingFile(journal);
    qmDocumentOrganizer::AddPendingFile(journal);
    qmDocumentOrganizer::AddPendingFile(m_dir.File(wxT("readme.txt")));
    auto* second = new qmDocumentOrganizer(m_frame);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        wxFileConfig store(wxEmptyString, wxEmptyString, storePath, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        ASSERT_TRUE(second->LoadFavourites(store));
        EXPECT_EQ(wxT(""), store.GetPath()); // the root
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_TRUE(answers.GetShown()[0].message.EndsWith(wxT("readme.txt")));
    }
    // The refused file leaves the queue too, so a later load does not bring its message up again.
    EXPECT_TRUE(qmDocumentOrganizer::GetPendingFiles().empty());
    ASSERT_EQ(2u, second->GetFileHistory(0).GetCount());
    // A file added to a wxFileHistory goes to the top, so loading has to allow for that or the two
    // scrapbooks would come back in reverse.
    EXPECT_EQ(scraps, second->GetFileHistory(0).GetHistoryFile(0));
    EXPECT_EQ(older, second->GetFileHistory(0).GetHistoryFile(1));
    ASSERT_EQ(1u, second->GetFileHistory(1).GetCount());
    EXPECT_EQ(story, second->GetFileHistory(1).GetHistoryFile(0));
    EXPECT_EQ(0u, second->GetFileHistory(2).GetCount());
    ASSERT_EQ(1u, second->GetFileHistory(3).GetCount());
    EXPECT_EQ(journal, second->GetFileHistory(3).GetHistoryFile(0));
    // Two scrapbooks, the story and the queued journal; the absent notebook has no row.
    EXPECT_EQ(4, second->GetListCtrl()->GetItemCount());
    second->Destroy();
}

TEST_F(OrganizerTest, TheListShowsNameDateAndFolderSortedWithoutRegardToCase)
{
    // Two names that differ only in case, in different folders, so that both the sorting and the
    // folder column have something to tell apart.
    const wxString notes = m_dir.Write(wxT("b/Notes.qms"), "x");
    const wxString lower = m_dir.Write(wxT("a/notes.qms"), "x");
    const wxString board = m_dir.Write(wxT("Zebra.qmp"), "x");
    const wxString gone = m_dir.File(wxT("Apple.qmn"));
    // The second argument of SetTimes is the modification time, which is what the list shows; null
    // leaves the access and creation times alone.
    wxFileName(notes).SetTimes(nullptr, new wxDateTime(5, wxDateTime::Mar, 2024, 12), nullptr);
    wxFileName(lower).SetTimes(nullptr, new wxDateTime(7, wxDateTime::Jan, 2023, 12), nullptr);
    wxFileName(board).SetTimes(nullptr, new wxDateTime(1, wxDateTime::Dec, 2025, 12), nullptr);
    // With false the list is left for the caller to bring up to date, hence the single RefreshList
    // after the loop. Other tests pass true and read the rows at once.
    for (const wxString& path : {notes, lower, board, gone})
        m_organizer->AddFavourite(path, false);
    m_organizer->RefreshList();

    // By "File": names compare without regard to case (Notes and notes in either order).
    std::vector<wxString> rows = Rows();
    ASSERT_EQ(4u, rows.size());
    // The file does not exist, so its date column is empty, yet it is listed and sorted by name
    // like the others.
    EXPECT_EQ(wxT("Apple.qmn||") + m_dir.Path(), rows[0]);
    EXPECT_TRUE(rows[1].StartsWith(wxT("Notes.qms|")) || rows[1].StartsWith(wxT("notes.qms|")));
    EXPECT_TRUE(rows[2].StartsWith(wxT("Notes.qms|")) || rows[2].StartsWith(wxT("notes.qms|")));
    EXPECT_EQ(wxT("Zebra.qmp|2025-12-01|") + m_dir.Path(), rows[3]);

    // By "Modified" as the header click sorts: the empty date first, and each refresh keeps the column.
    wxListEvent click(wxEVT_LIST_COL_CLICK, qmDocumentOrganizer::ID_ORGANIZER_LIST);
    // The header click is an event built by hand, so the clicked column has to be filled in; 1 is
    // the date.
    click.m_col = 1;
    m_organizer->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(1, m_organizer->GetSortColumn());
    m_organizer->RefreshList();
    // Here the two notes files have a fixed order, 2023 before 2024, which sorting by name leaves
    // open.
    const std::vector<wxString> byDate = {wxT("Apple.qmn||") + m_dir.Path(),
                                          wxT("notes.qms|2023-01-07|") + m_dir.Path() + wxT("/a"),
                                          wxT("Notes.qms|2024-03-05|") + m_dir.Path() + wxT("/b"),
                                          wxT("Zebra.qmp|2025-12-01|") + m_dir.Path()};
    EXPECT_EQ(byDate, Rows());

    // The category choice shows one kind; its first entry all of them again.
    ChooseCategory(1);
    // Entry 1 is category 0, and both notes files are scrapbooks, which makes the two rows.
    EXPECT_EQ(0, m_organizer->GetCategory());
    EXPECT_EQ(2, m_organizer->GetListCtrl()->GetItemCount());
    EXPECT_EQ(wxString("Scrapbooks (*.qms)|*.qms"), m_organizer->GetCurrentFileFilter());
    ChooseCategory(5);
    EXPECT_EQ(4, m_organizer->GetCategory());
    ASSERT_EQ(1, m_organizer->GetListCtrl()->GetItemCount());
    ChooseCategory(0);
    EXPECT_EQ(qmDocumentOrganizer::CATEGORY_ALL, m_organizer->GetCategory());
    EXPECT_EQ(4, m_organizer->GetListCtrl()->GetItemCount());

    // The selected row's path is put together again from its columns.
    EXPECT_EQ(wxT(""), m_organizer->GetSelectedFile());
    EXPECT_EQ(-1, m_organizer->GetSelectionIndex());
    // The date order is still in force and Zebra.qmp has the latest date, so it is row 3 of 0 to
    // 3.
    Select(3);
    EXPECT_EQ(3, m_organizer->GetSelectionIndex());
    EXPECT_EQ(board, m_organizer->GetSelectedFile());
}

// The folder column must hold "/" and not be empty, and joining it with the name must not double
// the slash, or the path read back from the row would differ from the one added.
TEST_F(OrganizerTest, AFavouriteInTheRootShowsTheRootAsItsFolder)
{
    m_organizer->AddFavourite(wxT("/Root.qmj"), true);
    ASSERT_EQ(1u, Rows().size());
    EXPECT_EQ(wxT("Root.qmj||/"), Rows()[0]);
    Select(0);
    EXPECT_EQ(wxT("/Root.qmj"), m_organizer->GetSelectedFile());
}

// Yes removes the file and the favourite, No removes only the favourite, and Cancel changes
// nothing.
TEST_F(OrganizerTest, TheRemoveQuestionDeletesKeepsOrCancels)
{
    const struct
    {
        int answer;
        bool fileKept;
        bool favouriteKept;
    } cases[] = {{wxID_YES, false, false}, {wxID_NO, true, false}, {wxID_CANCEL, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Written anew in each round, because Yes deletes it from disk. An existing file is also
        // what makes the question appear; a favourite whose file has gone is removed without one.
        const wxString path = m_dir.Write(wxT("Doomed.qmn"), "x");
        m_organizer->ClearFavourites();
        m_organizer->AddFavourite(path, true);
        Select(0);
        // Made inside the loop so that its count starts from zero for each answer.
        qmDialogAnswerer answers;
        answers.Answer(c.answer);
        Command(qmDocumentOrganizer::ID_ORGANIZER_REMOVE);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(wxT("Delete Doomed.qmn from disk as well as from Favourites?"), answers.GetShown()[0].message);
        EXPECT_EQ(wxT("Delete File"), answers.GetShown()[0].title);
        EXPECT_EQ(c.fileKept, wxFileExists(path));
        EXPECT_EQ(c.favouriteKept ? 1u : 0u, m_organizer->GetFileHistory(2).GetCount());
        EXPECT_EQ(c.favouriteKept ? 1 : 0, m_organizer->GetListCtrl()->GetItemCount());
    }
    // Without a selection nothing is asked.
    qmDialogAnswerer answers;
    // The last round was Cancel, which leaves a favourite. Only the control's rows are emptied
    // here, so the command finds no selection while the history still has an entry.
    m_organizer->GetListCtrl()->DeleteAllItems();
    Command(qmDocumentOrganizer::ID_ORGANIZER_REMOVE);
    EXPECT_EQ(0u, answers.GetShownCount());
}

TEST_F(OrganizerTest, ADropAddsTheFirstFileWithShortcutsResolved)
{
    const wxString journal = m_dir.Write(wxT("Diary.qmj"), "x");
    const wxString board = m_dir.Write(wxT("Board.qmp"), "x");
    // The link's name has no extension, so it can only be taken as a journal by way of the file it
    // points to.
    const wxString link = m_dir.File(wxT("Diary link"));
    ASSERT_EQ(0, symlink(journal.fn_str(), link.fn_str()));
    const wxString desktopLink =
        m_dir.Write(wxT("Board.desktop"), "[Desktop Entry]\nType=Link\nName=Board\nURL=file://" +
                                              std::string(board.utf8_str()) + "\n");
    const wxString broken = m_dir.Write(wxT("Broken.desktop"), "not a link file");

    qmOrganizerDropTarget target(m_organizer);
    qmDialogAnswerer answers;
    // A drop of no files is accepted and must not fail for want of a first element; nothing is
    // shown or added.
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString()));
    wxArrayString three;
    three.Add(link);
    three.Add(board);
    three.Add(m_dir.Write(wxT("Other.qms"), "x"));
    // Of the three files only the link at the front counts. The board and the scrapbook behind it
    // are valid documents, yet their histories stay empty.
    EXPECT_TRUE(target.OnDropFiles(0, 0, three));
    // The history holds the journal's own path and not that of the link.
    EXPECT_EQ(std::vector<wxString>{journal}, History(3));
    EXPECT_TRUE(History(4).empty());
    EXPECT_TRUE(History(0).empty());

    // The desktop entry is resolved through its file URL to the board, so the board's path is
    // stored.
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString(1, &desktopLink)));
    EXPECT_EQ(std::vector<wxString>{board}, History(4));
    EXPECT_EQ(2, m_organizer->GetListCtrl()->GetItemCount());

    // A link that names nothing is offered as itself, which is no document of ours.
    answers.Answer(wxID_OK);
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString(1, &broken)));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("Sorry, this is not a Quillmere file.\n") + broken, answers.GetShown()[0].message);
}

TEST_F(OrganizerTest, TheMenuCommandsNeedASelection)
{
    m_organizer->AddFavourite(wxT("/w/a.qms"), true);
    for (int id : {qmDocumentOrganizer::ID_ORGANIZER_OPEN, qmDocumentOrganizer::ID_ORGANIZER_MORE,
                   qmDocumentOrganizer::ID_ORGANIZER_REMOVE, qmDocumentOrganizer::ID_ORGANIZER_DESKTOP_SHORTCUT})
    {
        // An update event asks the page whether the command is available now; the handler's answer
        // is read back from the same event object.
        wxUpdateUIEvent none(id);
        m_organizer->GetEventHandler()->ProcessEvent(none);
        EXPECT_FALSE(none.GetEnabled()) << id;
        Select(0);
        wxUpdateUIEvent some(id);
        m_organizer->GetEventHandler()->ProcessEvent(some);
        EXPECT_TRUE(some.GetEnabled()) << id;
        // State 0 under the selected mask clears the selection, so the next command in the loop
        // starts without one again.
        m_organizer->GetListCtrl()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    }
    EXPECT_EQ(m_organizer, qmDocumentOrganizer::GetCurrentOrganizer());
    EXPECT_EQ(nullptr, qmFindHomeOrganizer(m_organizer)) << "a page outside a home window";
}
