// The writer's favourites on the Home page: a journal saved while every saved file is wanted among the
// favourites shows in the Favourites list, and the list is there again after the program's settings
// were written at closing and read back as the next start reads them; the page's Open button opens it.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "foundation/text/dateformat.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settingsstore.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolhost.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
// The Favourites list's rows as "name|folder".
std::vector<wxString> FavouritesScenarioRows(qmDocumentOrganizer* organizer)
{
    std::vector<wxString> rows;
    wxListCtrl* list = organizer->GetListCtrl();
    for (long item = 0; item < list->GetItemCount(); ++item)
        rows.push_back(list->GetItemText(item, 0) + wxT("|") + list->GetItemText(item, 2));
    return rows;
}
} // namespace

TEST_F(WriterFirstHour, ASavedJournalIsAFavouriteThatOutlivesTheSettingsBeingReadAgain)
{
    wxWindow* home = qmProgramMainFrame().m_homeWindow;
    ASSERT_NE(nullptr, home);
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(home);
    ASSERT_NE(nullptr, organizer) << "the Home page holds the Favourites page";
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    auto* store = dynamic_cast<qmSettingsStore*>(manager->GetConfig());
    ASSERT_NE(nullptr, store);
    const bool wanted = manager->GetBoolSetting(wxT("General/AlwaysAddFileToFavourites"), false);
    // Offered while the writer does not want every file: not added.
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), false);
    const wxString offered = qmProgramHomeDir().Write(wxT("Offered.qmp"), "x");
    EXPECT_TRUE(qmProgramMainFrame().AddToFavourites(offered));
    EXPECT_EQ(-1, organizer->GetListCtrl()->FindItem(-1, wxT("Offered.qmp")));
    // The page's Add button takes the file the writer chooses, whatever that setting says.
    {
        qmDialogAnswerer answers;
        answers.Answer(qmAnswerFileChooser(offered));
        wxCommandEvent add(wxEVT_BUTTON, qmDocumentOrganizer::ID_ORGANIZER_ADD);
        organizer->GetEventHandler()->ProcessEvent(add);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_NE(-1, organizer->GetListCtrl()->FindItem(-1, wxT("Offered.qmp")));
        organizer->RemoveFavourite(offered);
    }
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), true);

    qmMainFrame& frame = qmProgramMainFrame();
    auto* journal = wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow);
    ASSERT_NE(nullptr, journal);
    const wxString path = qmProgramHomeDir().File(wxT("Favourite diary.qmj"));
    ASSERT_TRUE(journal->OpenBook(path, true));
    journal->GetRichTextEditor()->SetInsertionPointEnd();
    journal->GetRichTextEditor()->WriteText(wxT("A day worth keeping."));
    ASSERT_TRUE(journal->GetView()->GetDocument()->Save());

    const wxString row = wxT("Favourite diary.qmj|") + qmProgramHomeDir().Path();
    std::vector<wxString> rows = FavouritesScenarioRows(organizer);
    ASSERT_NE(rows.end(), std::find(rows.begin(), rows.end(), row)) << "the saved journal is listed";
    const long item = organizer->GetListCtrl()->FindItem(-1, wxT("Favourite diary.qmj"));
    ASSERT_NE(-1, item);
    EXPECT_EQ(FormatDateAsYMD(wxDateTime::Now()), organizer->GetListCtrl()->GetItemText(item, 1));

    // Closing writes the favourites into the settings file; the next start reads that file.
    qmGetToolWindowHooks().SaveHomeState(home, *store);
    ASSERT_TRUE(store->Flush());
    {
        wxFileConfig reread(wxEmptyString, wxEmptyString, store->GetFilePath(), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        // An empty page as at a start (emptying it is kept in the file, which was read already).
        organizer->ClearFavourites();
        EXPECT_EQ(0, organizer->GetListCtrl()->GetItemCount());
        EXPECT_EQ(path, reread.Read(wxT("OrganizerJournal/file1"), wxEmptyString));
        qmProgramApp().GetToolHost().LoadHomeLists(reread);
    }
    rows = FavouritesScenarioRows(organizer);
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), row)) << "listed again after the settings were read";

    // The page's Open button opens the chosen favourite in its tool again.
    ASSERT_TRUE(journal->CloseBook(false));
    EXPECT_FALSE(journal->GetView());
    const long again = organizer->GetListCtrl()->FindItem(-1, wxT("Favourite diary.qmj"));
    ASSERT_NE(-1, again);
    organizer->GetListCtrl()->SetItemState(again, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent open(wxEVT_BUTTON, qmDocumentOrganizer::ID_ORGANIZER_OPEN);
    organizer->GetEventHandler()->ProcessEvent(open);
    ASSERT_TRUE(journal->GetView());
    EXPECT_EQ(path, journal->GetView()->GetDocument()->GetFilename());

    EXPECT_TRUE(journal->CloseBook(false));
    organizer->RemoveFavourite(path);
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), wanted);
}

// The program ends abnormally now and then; a favourite the writer added must be in the settings file
// before any closing writes it, as the next start reads only that file.
TEST_F(WriterFirstHour, AFavouriteAddedOnTheHomePageIsInTheSettingsFileWithoutAClosing)
{
    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES);
    ASSERT_NE(nullptr, home) << "View > Home";
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(home);
    ASSERT_NE(nullptr, organizer);
    auto* store = dynamic_cast<qmSettingsStore*>(pmProjectManager::GetProjectManager()->GetConfig());
    ASSERT_NE(nullptr, store);
    qmSettleWindows();

    const wxString board = qmProgramHomeDir().Write(wxT("Kept board.qmp"), "x");
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, board);
        qmClickWindow(organizer->FindWindow(qmDocumentOrganizer::ID_ORGANIZER_ADD));
        // Earlier scenarios may have left other boards among the favourites.
        wxFileHistory& boards = organizer->GetFileHistory(4);
        ASSERT_TRUE(qmProgramWaitUntil([&] { return boards.GetCount() > 0 && boards.GetHistoryFile(0) == board; }));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    const auto storedFirstBoard = [&] {
        wxFileConfig reread(wxEmptyString, wxEmptyString, store->GetFilePath(), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        return reread.Read(wxT("OrganizerPinboard/file1"), wxEmptyString);
    };
    EXPECT_EQ(board, storedFirstBoard()) << "written when added, not only at a normal end";

    // Removing it is written at once too, or the next start would bring it back.
    organizer->RemoveFavourite(board);
    EXPECT_NE(board, storedFirstBoard());
}

TEST_F(WriterFirstHour, ASavedProjectIsAFavouriteWhileTheWriterWantsFilesAdded)
{
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(qmProgramMainFrame().m_homeWindow);
    ASSERT_NE(nullptr, organizer);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const bool wanted = manager->GetBoolSetting(wxT("General/AlwaysAddFileToFavourites"), false);
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), true);

    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString path = qmProgramHomeDir().File(wxT("Harbour Lights.pvk"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    const long item = organizer->GetListCtrl()->FindItem(-1, wxT("Harbour Lights.pvk"));
    EXPECT_NE(-1, item) << "the saved project is listed among the favourites";

    organizer->RemoveFavourite(path);
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), wanted);
}

// A text file the outliner imported (handed over by a second start, or File > Open) reaches the same road
// as a saved project; no kind of the Home page holds it, so it is left out without a word: the writer did
// not ask for it, and the import had just succeeded.
TEST_F(WriterFirstHour, AnImportedTextFileIsLeftOutOfTheFavouritesWithoutAWord)
{
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(qmProgramMainFrame().m_homeWindow);
    ASSERT_NE(nullptr, organizer);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const bool wanted = manager->GetBoolSetting(wxT("General/AlwaysAddFileToFavourites"), false);
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), true);
    const wxString text = qmProgramHomeDir().File(wxT("Harbour notes.txt"));
    ASSERT_TRUE(qmWriteFileBytes(text, "The gulls came in at dusk.\n"));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        qmProgramMainFrame().AddToFavourites(text);
        EXPECT_EQ(0u, answers.GetShownCount()) << "asked: " << answers.GetShown()[0].message;
    }
    EXPECT_EQ(-1, organizer->GetListCtrl()->FindItem(-1, wxT("Harbour notes.txt")));
    manager->WriteBool(wxT("General/AlwaysAddFileToFavourites"), wanted);
}

// A favourite whose file was deleted since, opened from the Favourites page with a click on its row and
// on Open: one box says the file is gone, the row leaves the list, and the settings file forgets it, as
// every tool's recent list does. A file in the list that is there still opens as before.
TEST_F(WriterFirstHour, AFavouriteDeletedSinceSaysSoAndLeavesTheList)
{
    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES);
    ASSERT_NE(nullptr, home) << "View > Home";
    qmDocumentOrganizer* organizer = qmFindHomeOrganizer(home);
    ASSERT_NE(nullptr, organizer);
    auto* store = dynamic_cast<qmSettingsStore*>(pmProjectManager::GetProjectManager()->GetConfig());
    ASSERT_NE(nullptr, store);
    qmSettleWindows();

    const wxString board = qmProgramHomeDir().Write(wxT("Gone board.qmp"), "x");
    organizer->AddFavourite(board, true);
    ASSERT_TRUE(wxRemoveFile(board));
    wxListCtrl* list = organizer->GetListCtrl();
    const long item = list->FindItem(-1, wxT("Gone board.qmp"));
    ASSERT_NE(-1, item);
    const int rowsBefore = list->GetItemCount();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(item, row));
    qmClickWindow(list, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return organizer->GetSelectedFile() == board; }));

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    qmClickWindow(organizer->FindWindow(qmDocumentOrganizer::ID_ORGANIZER_OPEN));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return answers.GetShownCount() > 0; }));
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("The file '") + board + wxT("' doesn't exist and couldn't be opened.\nIt has been removed from ")
                  wxT("your Favourites."),
              answers.GetShown()[0].message);
    EXPECT_EQ(-1, list->FindItem(-1, wxT("Gone board.qmp")));
    EXPECT_EQ(rowsBefore - 1, list->GetItemCount());
    wxFileConfig reread(wxEmptyString, wxEmptyString, store->GetFilePath(), wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    for (int number = 1; number <= 9; ++number)
        EXPECT_NE(board, reread.Read(wxString::Format(wxT("OrganizerPinboard/file%d"), number), wxEmptyString));
}
