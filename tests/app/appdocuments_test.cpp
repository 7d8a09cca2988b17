/*
 * Drives an application object through its document, workspace, recovery, wizard and timer work,
 * with its surroundings replaced by recorders. The fixture gives it a tool host and a document
 * manager that note each request, settings whose document folder is temporary, and a configuration
 * store in memory. A test usually prepares files or store keys, calls the application, then
 * compares the returned value, the recorders' lists and the keys left in the store. Since the
 * recorders and the store keep their content for the whole test, later checks build on earlier
 * calls unless a list is cleared. The shipped sample project is tested without the fixture,
 * straight through the outline document's loader.
 */
#include "toolhost/accessors.h"
#include <wx/filefn.h>
#include "app/appmanagers.h"
#include "toolhost/documentkinds.h"
#include "app/quillmereapp.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolhost.h"
#include "apptestaccess.h"
#include "foundation/files/autosave.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/projectfile.h"
#include "controls/countdowntimer.h"
#include "platform/launcher.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <memory>
#include <vector>

namespace
{
wxArrayString AppDocumentsStrings(std::initializer_list<wxString> items)
{
    wxArrayString strings;
    for (const wxString& item : items)
        strings.Add(item);
    return strings;
}

// The main window's tools, recording what the application asks of them.
class AppDocumentsTestTools : public qmToolHost
{
public:
    bool IsOutlinerOnly() const override { return m_outlinerOnly; }
    // The request is noted before the answer is worked out, so refused captions appear in the list
    // as well. A page exists only if the test put its caption into m_pages.
    bool SelectToolPage(const wxString& caption, bool focus) override
    {
        m_selected.Add(caption + (focus ? "+focus" : ""));
        return m_pages.Index(caption) != wxNOT_FOUND;
    }
    bool SelectDesktopPage(const wxString& caption) override
    {
        // The prefix keeps desktop requests apart from tool page requests in the one shared list,
        // which therefore also shows the order in which the two were tried.
        m_selected.Add("desktop:" + caption);
        return m_desktopPages.Index(caption) != wxNOT_FOUND;
    }
    bool HasTool(int) const override { return true; }
    // Reports success without looking at the disk, so tests can pass paths such as /w/x.qmj that
    // have no file behind them.
    bool OpenToolDocument(int kind, const wxString& path) override
    {
        m_opened.push_back({ kind, path });
        return true;
    }
    bool RecoverToolDocument(int kind, const wxString& copy, const wxString& path) override
    {
        // Copy and original are joined as "copy>path" so that one string compare checks both. A
        // recovery told to fail is recorded too and counts in the list.
        m_recovered.push_back({ kind, copy + ">" + path });
        return m_recoverySucceeds;
    }
    bool CreateScrapbookFile(const wxString& path) override
    {
        // Shares m_opened with the opened documents, so a created scrapbook takes a place in that
        // order. Unlike the other calls this one really makes a file, replacing one already there.
        m_opened.push_back({ qmDOCUMENT_KIND_SCRAPBOOK, path });
        wxFile file;
        return file.Create(path, true);
    }
    void SetWakeUpInterval(int milliseconds) override { m_intervals.push_back(milliseconds); }
    bool IsTimerDialogOpen() const override { return m_timerDialogOpen; }
    void ShowTimerFinished(wxWindow*) override { ++m_timerDialogsShown; }
    void CheckScrapbookAutoSave() override { ++m_autoSaveChecks; }
    void ClearToolHistories() override { ++m_historiesCleared; }

    bool m_timerDialogOpen = false;
    int m_timerDialogsShown = 0;
    int m_autoSaveChecks = 0;
    int m_historiesCleared = 0;

    bool m_outlinerOnly = false;
    bool m_recoverySucceeds = true;
    wxArrayString m_pages, m_desktopPages, m_selected;
    std::vector<std::pair<int, wxString>> m_opened, m_recovered;
    std::vector<int> m_intervals;
};

// An outline document manager that records what it is asked to open.
class AppDocumentsTestDocManager : public qmPlotweaveDocManager
{
public:
    wxDocument* CreateDocument(const wxString& path, long) override
    {
        // Only the path is kept; the null result means that no outline document comes into being.
        m_created.Add(path);
        return nullptr;
    }
    wxArrayString m_created;
};

// An application object made beside the test program's, with a store in memory, its settings, a
// registered main window and the recording tools.
class AppDocumentsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = qmQuillmereAppTestAccess::MakeBesideTestProgram();
        // The braces matter: with wxString() in their place the line would declare a function
        // instead of a stream.
        wxStringInputStream input(wxString{});
        m_manager.SetConfig(new wxFileConfig(input), true);
        m_settings = &qmQuillmereAppTestAccess::InstallSettings(*m_app);
        // Default documents and samples are looked for in this folder, which keeps the tests away
        // from the user's own files.
        m_settings->m_documentDir = m_documents.Path();
        // The application gets plain pointers to members of the fixture, so it must be gone before
        // they are.
        m_app->SetToolHost(&m_tools);
        qmQuillmereAppTestAccess::SetDocManager(*m_app, &m_docs);
        m_main = qmQuillmereAppTestAccess::RegisterMainWindow(m_manager, "main");
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the window and the
        // application are taken down while the manager, the tools and the document manager still
        // exist.
        qmQuillmereAppTestAccess::DestroyMainWindow(m_main);
        qmQuillmereAppTestAccess::DestroyBesideTestProgram(m_app);
    }
    wxConfigBase& Store() { return *m_manager.GetConfig(); }

    qmTempDir m_documents;
    pmProjectManager m_manager;
    AppDocumentsTestTools m_tools;
    AppDocumentsTestDocManager m_docs;
    std::unique_ptr<qmQuillmereApp> m_app;
    qmSettings* m_settings = nullptr;
    wxFrame* m_main = nullptr;
};
}

TEST_F(AppDocumentsFixture, FileListsKeepExistingFilesAndWriteOnlyWithHistoriesOn)
{
    const wxString a = m_documents.Write("a.qmj", "a"), b = m_documents.Write("b.qmj", "b");
    // Writing does not check that files exist: all three paths go into the store, the missing one
    // included, and it is reading that leaves "gone.qmj" out.
    m_app->WriteFileList("Journal", AppDocumentsStrings({ a, m_documents.File("gone.qmj"), b }));
    EXPECT_EQ(3, Store().ReadLong("Files/Journal/FileCount", 0));
    EXPECT_EQ(a, Store().Read("Files/Journal/0", ""));

    wxArrayString files;
    m_app->ReadFileList("Journal", files);
    EXPECT_EQ(AppDocumentsStrings({ a, b }), files);

    // Adding puts the path in front, a second copy included; the shorter list leaves old entries.
    m_app->AddToFileList("Journal", b);
    files.clear();
    m_app->ReadFileList("Journal", files);
    // The list read back was a, b; putting b in front without removing the later one gives b, a,
    // b.
    EXPECT_EQ(AppDocumentsStrings({ b, a, b }), files);

    // With histories off the add must leave the store alone: entry 0 stays b, where a would
    // otherwise have taken the front.
    m_settings->m_saveFileHistories = false;
    m_app->AddToFileList("Journal", a);
    EXPECT_EQ(3, Store().ReadLong("Files/Journal/FileCount", 0));
    EXPECT_EQ(b, Store().Read("Files/Journal/0", ""));
}

TEST_F(AppDocumentsFixture, MissingListEntriesMoveFromTheLastDriveOntoTheCurrentOne)
{
    // The stored path is /media/old/Books/a.qmn. Exchanging the old drive /media/old for the
    // folder "new" gives new/Books/a.qmn, which is the file written here.
    const wxString moved = m_documents.Write("new/Books/a.qmn", "a");
    m_settings->m_lastExternalDrive = "/media/old";
    Store().Write("Files/Notebook/FileCount", 2L);
    Store().Write("Files/Notebook/0", "/media/old/Books/a.qmn");
    Store().Write("Files/Notebook/1", "/media/old/Books/gone.qmn");

    wxArrayString files;
    m_app->ReadFileList("Notebook", files);
    // No current drive has been set yet, so neither missing entry can be moved and both are
    // dropped.
    EXPECT_TRUE(files.empty());
    qmQuillmereAppTestAccess::SetExternalDrive(*m_app, m_documents.File("new"), true);
    m_app->ReadFileList("Notebook", files);
    // The second entry is dropped still, because gone.qmn does not exist under the new drive
    // either.
    EXPECT_EQ(AppDocumentsStrings({ moved }), files);
}

TEST_F(AppDocumentsFixture, AutoSaveRecordsAreOfferedOnceAndClearedToEmptyKeys)
{
    m_app->SetAutoSaveRecord(false, "/tmp/copy.qmp", "/b/board.qmp", "Pinboard");
    EXPECT_EQ("/tmp/copy.qmp", Store().Read("Files/AutoSaveFilePinboard", ""));
    EXPECT_EQ("/b/board.qmp", Store().Read("Files/AutoSaveForPinboard", ""));
    // True as the first argument clears the record. The keys stay in the store with empty values,
    // which is why the reads below use "x" as default: it would show up if a key had been deleted.
    m_app->SetAutoSaveRecord(true, "", "", "Pinboard");
    EXPECT_TRUE(Store().HasEntry("Files/AutoSaveFilePinboard"));
    EXPECT_EQ("", Store().Read("Files/AutoSaveFilePinboard", "x"));
    EXPECT_EQ("", Store().Read("Files/AutoSaveForPinboard", "x"));

    qmDialogAnswerer answerer;
    // A copy that is gone is cleared without asking.
    m_app->SetAutoSaveRecord(false, m_documents.File("gone.qmp"), "/b/board.qmp", "Pinboard");
    EXPECT_FALSE(m_app->RecoverAutoSavedFiles("Pinboard"));
    EXPECT_EQ(0u, answerer.GetShownCount());
    EXPECT_EQ("", Store().Read("Files/AutoSaveFilePinboard", "x"));

    const wxString copy = m_documents.Write("copy.qmp", "board");
    m_app->SetAutoSaveRecord(false, copy, "/b/board.qmp", "Pinboard");
    // Answers are queued before the call that shows the dialog, and the shown count keeps adding
    // up over the whole test.
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(m_app->RecoverAutoSavedFiles("Pinboard"));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Quillmere File Recovery", answerer.GetShown()[0].title);
    // The record was emptied by the first call, so the second one has nothing to ask about and the
    // count stays at 1.
    EXPECT_FALSE(m_app->RecoverAutoSavedFiles("Pinboard"));
    EXPECT_EQ(1u, answerer.GetShownCount());
    // Declined, the copy goes with its record: nothing would offer it again.
    EXPECT_FALSE(wxFileExists(copy));

    // A copy whose recovery fails waits apart from the record (the writer is told so), offered at every
    // start until one succeeds; the record is free for this run's copies.
    ASSERT_EQ(copy, m_documents.Write("copy.qmp", "board"));
    m_app->SetAutoSaveRecord(false, copy, "/b/board.qmp", "Pinboard");
    m_tools.m_recoverySucceeds = false;
    // Two dialogs come from one call: Yes accepts the recovery, and OK closes the message that it
    // failed. The count therefore goes from 1 to 3.
    answerer.Answer(wxID_YES).Answer(wxID_OK);
    EXPECT_FALSE(m_app->RecoverAutoSavedFiles("Pinboard"));
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[2].message.Find("offer it again")) << answerer.GetShown()[2].message;
    // The record is empty although the copy still exists; from here on only the waiting list knows
    // about it.
    EXPECT_EQ("", Store().Read("Files/AutoSaveFilePinboard", "x"));
    EXPECT_TRUE(IsWaitingAutosaveCopy(&Store(), "Pinboard", copy));
    EXPECT_TRUE(wxFileExists(copy));

    m_tools.m_recoverySucceeds = true;
    answerer.Answer(wxID_YES);
    // No record was set again before this call, so the offer comes from the waiting copy.
    EXPECT_TRUE(m_app->RecoverAutoSavedFiles("Pinboard"));
    // The failed attempt is entry 0 and this one entry 1. The original path must have been kept
    // with the waiting copy for the pair to match.
    ASSERT_EQ(2u, m_tools.m_recovered.size());
    EXPECT_EQ(copy + ">/b/board.qmp", m_tools.m_recovered[1].second);
    EXPECT_EQ("", Store().Read("Files/AutoSaveFilePinboard", "x"));
    EXPECT_FALSE(IsWaitingAutosaveCopy(&Store(), "Pinboard", copy));
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(AppDocumentsFixture, DefaultDocumentsAreMadeOrDesignatedOnceOnly)
{
    // The order of these four calls fixes the indexes used below: scrapbook 0, journal 1, notebook
    // 2, pinboard 3.
    EXPECT_TRUE(m_app->OpenDefaultScrapbook());
    EXPECT_TRUE(wxFileExists(m_documents.File("Scraps.qms")));
    EXPECT_TRUE(m_app->OpenDefaultJournal());
    EXPECT_TRUE(m_app->OpenDefaultNotebook());
    EXPECT_TRUE(m_app->OpenDefaultPinboard());
    ASSERT_EQ(4u, m_tools.m_opened.size());
    EXPECT_EQ(m_documents.File("Journal.qmj"), m_tools.m_opened[1].second);
    EXPECT_EQ(qmDOCUMENT_KIND_PINBOARD, m_tools.m_opened[3].first);
    // These flags outlive the files: they say that a default was once made, not that it is still
    // there.
    for (const char* group : { "Scrapbook", "Journal", "Notebook", "Pinboard" })
        EXPECT_TRUE(Store().ReadBool(wxString(group) + "/CreatedDefaultFile", false)) << group;

    // A deleted default file is not made again; a journal with a last file opens that one.
    wxRemoveFile(m_documents.File("Scraps.qms"));
    m_tools.m_opened.clear();
    // The scrapbook's file is gone but its flag is on, so the tool gets no document instead of a
    // fresh empty one. The notebook is likewise not opened by default a second time.
    EXPECT_FALSE(m_app->OpenDefaultScrapbook());
    EXPECT_FALSE(m_app->OpenDefaultNotebook());
    EXPECT_TRUE(m_tools.m_opened.empty());
    const wxString diary = m_documents.Write("Diary.qmj", "j");
    // A recorded last file is used even though the journal's default has already been made.
    Store().Write("Journal/LastFile", diary);
    EXPECT_TRUE(m_app->OpenDefaultJournal());
    EXPECT_EQ(diary, m_tools.m_opened[0].second);

    // The last file removed: nothing is made in its place, the writer is told once, and the tool starts
    // without a document.
    wxRemoveFile(diary);
    {
        qmDialogAnswerer answerer;
        // Only one answer is queued, as the second call must stay silent about the same missing
        // file.
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(m_app->OpenDefaultJournal());
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_TRUE(answerer.GetShown()[0].message.Contains(diary)) << answerer.GetShown()[0].message;
        EXPECT_FALSE(m_app->OpenDefaultJournal());
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    EXPECT_FALSE(wxFileExists(diary));
    // The one entry is the diary opened before its removal; neither failed call reached the tools.
    EXPECT_EQ(1u, m_tools.m_opened.size());

    // With this setting off the recorded last file is passed over, and since the default pinboard
    // was made earlier nothing opens at all.
    m_settings->m_loadLastPinboard = false;
    Store().Write("Pinboard/LastFile", "/w/Board.qmp");
    EXPECT_FALSE(m_app->OpenDefaultPinboard());
    EXPECT_EQ(1u, m_tools.m_opened.size());
}

TEST_F(AppDocumentsFixture, WorkspacesOpenTheirFilesAndLogEachMissingOneOnce)
{
    const wxString journal = m_documents.Write("Diary.qmj", "j");
    const wxString story = m_documents.Write("Story.pvk", "s");
    // The fields go by position: the name first, then the outline project third, the journal
    // fourth and the notebook fifth. The two empty ones must be skipped without a message.
    qmWorkspaceFiles workspace{ "Novel", "", story, journal, m_documents.File("gone.qmn"), "" };
    {
        // The capture lives in its own block so that the outliner-only part below starts with an
        // empty log.
        qmLogCapture log;
        // A missing file does not make the call fail; the remaining files still open and the
        // result is true.
        EXPECT_TRUE(m_app->OpenWorkspace(workspace));
        ASSERT_EQ(1u, log.GetEntries().size());
        EXPECT_EQ(wxString("Could not find notebook ") + m_documents.File("gone.qmn") +
                      " in workspace Novel.\nPlease check your paths in File Manager/Workspaces.",
                  log.GetEntries()[0].text);
    }
    ASSERT_EQ(1u, m_tools.m_opened.size());
    EXPECT_EQ(journal, m_tools.m_opened[0].second);
    // Outline projects go to the document manager and not to the tool host, so the story is
    // missing from m_opened on purpose.
    EXPECT_EQ(AppDocumentsStrings({ story }), m_docs.m_created);

    // Outliner only: the outline project alone; a missing one is logged with its own text.
    m_tools.m_outlinerOnly = true;
    m_tools.m_opened.clear();
    workspace.outline = "Missing.pvk";
    qmLogCapture log;
    EXPECT_TRUE(m_app->OpenWorkspace(workspace));
    EXPECT_TRUE(m_tools.m_opened.empty());
    // The workspace still names the missing notebook, but in this mode it is not looked at, so the
    // outline's message is the only one.
    ASSERT_EQ(1u, log.GetEntries().size());
    EXPECT_TRUE(log.Contains("Could not find Plotweave file Missing.pvk in workspace Novel."));
}

TEST_F(AppDocumentsFixture, FilesOpenInTheToolOfTheirKind)
{
    m_tools.m_pages = AppDocumentsStrings({ "Journal" });
    EXPECT_TRUE(m_app->OpenFileInTool("/w/x.qmj"));
    // No tool takes the ending .txt, so nothing is recorded for it and the count below stays at 1.
    EXPECT_FALSE(m_app->OpenFileInTool("/w/x.txt"));
    ASSERT_EQ(1u, m_tools.m_opened.size());
    EXPECT_EQ(qmDOCUMENT_KIND_JOURNAL, m_tools.m_opened[0].first);
    EXPECT_EQ("Journal+focus", m_tools.m_selected.Last());

    // The three calls differ in what they accept: this one returns true for a .txt path that
    // OpenFileInTool and OpenOwnDocument both refuse, and only fails for an empty path.
    EXPECT_TRUE(m_app->OpenDocumentInTool("/w/x.txt"));
    EXPECT_FALSE(m_app->OpenDocumentInTool(""));
    EXPECT_FALSE(m_app->OpenOwnDocument("/w/x.txt"));
    // A missing outline project opens nothing.
    EXPECT_FALSE(m_app->OpenPlotweaveProject("/w/missing.pvk", true));
    // The existence check comes before the document manager is asked, so not even a request is
    // recorded.
    EXPECT_TRUE(m_docs.m_created.empty());
}

TEST_F(AppDocumentsFixture, ShowToolSelectsToolBookThenDesktopPages)
{
    m_tools.m_pages = AppDocumentsStrings({ "Home", "Journal" });
    m_tools.m_desktopPages = AppDocumentsStrings({ "Favourites" });
    EXPECT_TRUE(m_app->ShowTool("Journal"));
    EXPECT_TRUE(m_app->ShowTool("Favourites"));
    EXPECT_FALSE(m_app->ShowTool("Nowhere"));
    // "Journal" is found among the tool pages and stops there. "Favourites" fails there first and
    // is then found on the desktop, and "Nowhere" is tried in both places before ShowTool returns
    // false.
    EXPECT_EQ(AppDocumentsStrings({ "Journal+focus", "Favourites+focus", "desktop:Favourites", "Nowhere+focus",
                                    "desktop:Nowhere" }),
              m_tools.m_selected);

    // The web tool runs outside the program when the internal browser is off, even outliner-only.
    qmRecordingDesktopLauncher launcher;
    m_tools.m_outlinerOnly = true;
    // The setting has not been written yet, so the web tool counts as internal; outliner-only has
    // no page for it and nothing is launched.
    EXPECT_FALSE(m_app->ShowTool("Web"));
    EXPECT_TRUE(launcher.GetRequests().empty());
    Store().Write("Browser/UseInternalBrowser", false);
    // The result is false although the address was handed to the desktop, so a caller cannot take
    // false to mean that nothing happened. The launcher's list is what tells the two cases apart.
    EXPECT_FALSE(m_app->ShowTool("Web"));
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Url, launcher.GetRequests()[0].kind);

    m_tools.m_outlinerOnly = false;
    // The Journal page is still listed, so the false below comes from the missing main window
    // alone. The cast is needed because the fixture holds its window as a plain wxFrame.
    qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(m_main));
    EXPECT_FALSE(m_app->ShowTool("Journal"));
}

TEST_F(AppDocumentsFixture, WakeUpModesSetTheMainWindowsTimer)
{
    for (int mode : { 1, 2, 0, 3 })
        m_app->SetWakeUpMode(mode);
    // Four modes yield three intervals, so one of the changes leaves the timer alone. The mode is
    // kept in any case, as the last check shows for 3.
    EXPECT_EQ((std::vector<int>{ 2000, 100, 0 }), m_tools.m_intervals);
    EXPECT_EQ(3, m_app->GetWakeUpMode());
}

TEST_F(AppDocumentsFixture, TheSetupWizardIsRecordedWhenCompletedOrDeclinedForNextTime)
{
    bool completes = false;
    // The runner stands in for the wizard and captures the variable by reference, so setting it to
    // true further down changes the outcome of later runs.
    m_app->SetSetupWizardRunner([&](wxWindow*) { return completes; });
    qmDialogAnswerer answerer;
    // Yes asks for the wizard again next time, so nothing is recorded and the key still reads 0.
    // The call returns true even though the runner reported that it was not completed.
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(m_app->RunSetupWizard(nullptr));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Quillmere Setup Wizard", answerer.GetShown()[0].title);
    EXPECT_EQ(0, Store().ReadLong("General/SetupWizardRunLastVersion", 0));

    // No records the run as if it had been completed, which stops the question from coming back.
    answerer.Answer(wxID_NO);
    m_app->RunSetupWizard(nullptr);
    EXPECT_EQ(243, Store().ReadLong("General/SetupWizardRunLastVersion", 0));

    // Cancelled after an earlier run: nothing is asked.
    m_app->RunSetupWizard(nullptr);
    EXPECT_EQ(2u, answerer.GetShownCount());
    // The record is set back to 0 so that the 243 below can only come from the completed run,
    // which must record it without asking.
    Store().Write("General/SetupWizardRunLastVersion", 0L);
    completes = true;
    m_app->RunSetupWizard(nullptr);
    EXPECT_EQ(243, Store().ReadLong("General/SetupWizardRunLastVersion", 0));
    EXPECT_EQ(2u, answerer.GetShownCount());
}

TEST_F(AppDocumentsFixture, SamplesAreFoundInDocumentsUserDataAndProgramFolders)
{
    qmTempDir program;
    m_app->SetAppDir(program.Path());
    // Only the path is formed; no file is written there, so the program folder is the answer even
    // when the sample is absent.
    const wxString inProgram = program.File("Samples/Scraps.qms");
    EXPECT_EQ(inProgram, m_app->GetSampleScrapbookPath(0));
    EXPECT_EQ(inProgram, m_app->GetSampleScrapbookPath(2));
    EXPECT_EQ(program.File("Samples/Vidoruda.pvk"), m_app->GetSampleProjectPath());
    const wxString inDocuments = m_documents.Write("Samples/Scraps.qms", "s");
    EXPECT_EQ(inDocuments, m_app->GetSampleScrapbookPath(1));
    // Once the documents folder has the scrapbook, 1 and 7 both lead to it, while 0 stays with the
    // program folder. Before that, 2 fell back to the program folder as well.
    EXPECT_EQ(inDocuments, m_app->GetSampleScrapbookPath(7));
    EXPECT_EQ(inProgram, m_app->GetSampleScrapbookPath(0));
    const wxString project = m_documents.Write("Samples/Vidoruda.pvk", "p");
    EXPECT_EQ(project, m_app->GetSampleProjectPath());
}

namespace
{
// The home window's side of the favourites queue: the paths queued, in order.
class AppDocumentsFavouriteQueue : public qmToolWindowHooks
{
public:
    // Registers itself for as long as it lives. The destructor has to undo this, or the
    // application would call a queue that no longer exists.
    AppDocumentsFavouriteQueue() { qmAddToolWindowHooks(this); }
    ~AppDocumentsFavouriteQueue() override { qmRemoveToolWindowHooks(this); }
    void AddPendingFavourite(const wxString& path) override { m_queued.Add(path); }
    wxArrayString m_queued;
};
} // namespace

// The sample goes into the favourites queue once per user, and only when there is a sample to open: a
// setting already on (the writer may have removed it since) or a program folder without the sample
// queues nothing, and the latter leaves the setting off for a later start that finds one.
TEST_F(AppDocumentsFixture, TheSampleProjectIsQueuedForTheFavouritesOnce)
{
    qmTempDir program;
    m_app->SetAppDir(program.Path());
    const struct
    {
        const char* start;
        // The first two rows differ only in this value, so it alone decides whether an installed
        // sample is queued.
        bool settingBefore;
        bool sampleInstalled;
        bool queued;
        bool settingAfter;
    } rows[] = {
        {"a first start", false, true, true, true},
        {"a later start", true, true, false, true},
        {"a start without the sample", false, false, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.start);
        // A new queue for each row, so that paths from an earlier row cannot satisfy this one.
        AppDocumentsFavouriteQueue queue;
        // The rows share one store and one program folder, so the setting and the file are both
        // put into the wanted state each time and nothing carries over from the row before.
        Store().Write("General/AddedSampleFile", row.settingBefore);
        const wxString sample = program.File("Samples/Vidoruda.pvk");
        if (row.sampleInstalled)
            program.Write("Samples/Vidoruda.pvk", "sample");
        else
            wxRemoveFile(sample);
        EXPECT_EQ(row.queued, m_app->QueueSampleProjectForFavourites());
        EXPECT_EQ(row.queued ? AppDocumentsStrings({ sample }) : wxArrayString(), queue.m_queued);
        EXPECT_EQ(row.settingAfter, Store().ReadBool("General/AddedSampleFile", false));
    }
}

// The sample the program folder ships opens as a whole project: its header is ours, every record reads,
// and its two levels hold the cards of a small story.
TEST(AppShippedSample, TheSampleProjectBesideTheProgramOpensWhole)
{
    // The macro names the folder the program is staged in, so this test needs the samples to have
    // been put there before it runs.
    const std::string bytes = qmReadFileBytes(wxString(QM_STAGE_DIR) + "/Samples/Vidoruda.pvk");
    ASSERT_FALSE(bytes.empty()) << "no sample project in the program folder";
    // Filled in by the header reader and passed on to the load below, so the header has to be read
    // first.
    bool codePage = true;
    double version = 0;
    {
        // The header gets a stream of its own, so that the load starts again at the first byte.
        // Both streams read straight from the string, which must outlive them.
        wxMemoryInputStream header(bytes.data(), bytes.size());
        ASSERT_EQ(qmPROJECT_HEADER_OK, qmReadProjectFileHeader(header, codePage, version));
    }
    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // The data stream reads through the same memory stream, so the two share one position in the
    // file.
    wxDataInputStream data(in, wxConvUTF8);
    ASSERT_TRUE(document.LoadFromStream(in, data, codePage));
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    // Stops the test here, because the sheet is dereferenced from the next check on.
    ASSERT_NE(nullptr, sheet);
    wxString problems;
    EXPECT_TRUE(sheet->CheckIntegrity(problems)) << problems;
    ASSERT_EQ(2, sheet->GetLevelCount());
    for (int number = 0; number < sheet->GetLevelCount(); ++number)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(number);
        qmPlotweaveCardList cards;
        level->GetAllCards(cards);
        // Guards against an empty level, for which the loop below would pass without checking a
        // card.
        EXPECT_GE(cards.GetCount(), 2u) << "level " << number;
        for (qmPlotweaveCard* card : cards)
        {
            EXPECT_FALSE(card->GetSummary().empty()) << "level " << number;
            EXPECT_FALSE(card->GetContent().empty()) << card->GetSummary();
        }
    }
}

TEST_F(AppDocumentsFixture, OwnTimerEndsIdleTimeAndClearedHistories)
{
    wxCountdownEvent finished(0, wxEVT_COUNTDOWN_FINISHED, 0, 60, true);
    finished.m_listener = m_app.get();
    // The application is named as listener but has no countdown timer yet, so the event must be
    // ignored.
    m_app->OnCountdownTimerFinished(finished);
    EXPECT_EQ(0, m_tools.m_timerDialogsShown);
    qmQuillmereAppTestAccess::CreateCountdownTimer(*m_app);
    wxEvtHandler stranger;
    // With the timer in place the listener decides: an event meant for another handler shows no
    // dialog.
    finished.m_listener = &stranger;
    m_app->OnCountdownTimerFinished(finished);
    EXPECT_EQ(0, m_tools.m_timerDialogsShown);
    finished.m_listener = m_app.get();
    m_app->OnCountdownTimerFinished(finished);
    EXPECT_EQ(1, m_tools.m_timerDialogsShown);
    // While a timer dialog is open another finish must not add a second one, so the count stays at
    // 1.
    m_tools.m_timerDialogOpen = true;
    m_app->OnCountdownTimerFinished(finished);
    EXPECT_EQ(1, m_tools.m_timerDialogsShown);

    // Only leaves a request; the next idle event carries it out and drops it, so the window is not
    // raised again at every idle.
    m_app->RaiseMainWindowAtIdle();
    wxIdleEvent idle;
    m_app->OnIdle(idle);
    EXPECT_EQ(1, m_tools.m_autoSaveChecks);
    EXPECT_FALSE(qmQuillmereAppTestAccess::WillRaiseAtIdle(*m_app));
    // The event is skipped so that other handlers get their idle time too.
    EXPECT_TRUE(idle.GetSkipped());

    wxFileHistory outline(9);
    outline.AddFileToHistory("/w/a.pvk");
    // The list keeps a pointer to a local object, so it must be taken out again before the test
    // ends.
    qmMainWindowHistories::Add(&outline);
    m_manager.GetFileHistory().AddFileToHistory("/w/s.qms");
    m_tools.m_outlinerOnly = true;
    m_app->ClearAllFileHistories();
    EXPECT_EQ(0u, outline.GetCount());
    // In outliner-only mode the outline history is emptied and the tools are told to clear theirs,
    // but the project manager's own list keeps its entry.
    EXPECT_EQ(1u, m_manager.GetFileHistory().GetCount());
    EXPECT_EQ(1, m_tools.m_historiesCleared);
    m_tools.m_outlinerOnly = false;
    // With the mode off the project manager's list is emptied as well.
    m_app->ClearFileHistories();
    EXPECT_EQ(0u, m_manager.GetFileHistory().GetCount());
    qmMainWindowHistories::Remove(&outline);
}
