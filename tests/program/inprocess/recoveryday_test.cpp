// What protects the writer's work against an abnormal end, in the running program: the desktop writes a
// note in edit to its file at the auto-save interval, a pinboard nobody touched is never kept for
// recovery, the Pinboard menu still adds notes when no board is loaded, a crash report handed to the mail
// program stays on disk, the Web page leaves the main tool bar's tools alone, and the start logs no
// error about the help books.
#include "inprocess/programsession.h"

#include "app/appmanagers.h"
#include "app/apptestaccess.h"
#include "app/crashreport.h"
#include "app/quillmereapp.h"
#include "foundation/files/autosave.h"
#include "desktop/desktopctrl.h"
#include "desktop/desktopinstall.h"
#include "desktop/desktopshapes.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/webbrowser.h"
#include "desktop/toolsdb.h"
#include "controls/customisabletoolbar.h"
#include "foundation/files/archives.h"
#include "foundation/files/paths.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "pinboard/richtextshape.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "platform/launcher.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "smallproject.h"
#include "toolhost/toolhooks.h"
#include "toolhost/settings.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settingshost.h"
#include "updates/debugreportdialogs.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/html/helpctrl.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace
{
bool RecoveryDayBookshelfShown()
{
    wxAuiPaneInfo& pane = qmProgramMainFrame().GetAuiManager().GetPane(wxT("Bookshelf"));
    return pane.IsOk() && pane.IsShown();
}

// A long time from now: every auto-save interval has passed.
long RecoveryDayLater()
{
    return wxGetLocalTime() + 24 * 3600;
}

wxString RecoveryDaySetting(const wxString& key)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetStringSetting(key, wxEmptyString) : wxString();
}

qmPinboardWindow* RecoveryDayPinboard()
{
    return wxDynamicCast(qmProgramMainFrame().GetPinboardWindow(), qmPinboardWindow);
}

// The pinboard page in front with no board open (one that was open closed without saving).
bool RecoveryDayNoBoard(qmPinboardWindow* window)
{
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    return window && qmProgramCommand(3510) && window->CloseCurrentDocument() && !window->GetDocument();
}

// The plain text of every rich-text note of the desktop as "Desktop.db" holds it now.
wxString RecoveryDayDesktopNotesOnDisk(const wxString& file)
{
    qmToolsDB saved;
    if (!saved.LoadFile(file))
        return wxT("(unreadable)");
    wxString text;
    for (wxPinboardShape* shape : saved.GetBoard().GetShapes())
        if (auto* note = wxDynamicCast(shape, wxRichTextPinboardShape))
            text << note->GetPlainText() << wxT("\n");
    return text;
}
} // namespace

namespace
{
// What a run killed with a project open leaves in Documents: the project of that name saved with one card,
// its newer auto-saved copy with three, and the record naming both, with auto-save on (as before again when
// the scope ends).
class RecoveryDayKilledRun
{
public:
    explicit RecoveryDayKilledRun(const wxString& name)
        : path(qmProgramHomeDir().File(wxT("Documents/") + name + wxT(".pvk"))),
          copy(qmProgramHomeDir().File(wxT("Documents/") + name + wxT("-autosave.pvk")))
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (!manager || !wxFileName::Mkdir(wxPathOnly(path), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
            !qmWriteSmallProject(path, {wxT("Scene 1")}) ||
            !qmWriteSmallProject(copy, {wxT("Scene 1"), wxT("Scene 2"), wxT("Scene 3")}))
            return;
        m_autoSave = manager->GetBoolSetting(wxT("Misc/AutoSave"), false);
        manager->WriteBool(wxT("Misc/AutoSave"), true);
        qmProgramApp().SetAutoSaveRecord(false, copy, path, wxT("Plotweave"));
        // A run notes each copy it writes as its own, the one the record names or not.
        NoteAutosaveCopyMade(manager->GetConfig(), copy);
        m_ready = true;
    }
    ~RecoveryDayKilledRun()
    {
        if (m_ready)
            pmProjectManager::GetProjectManager()->WriteBool(wxT("Misc/AutoSave"), m_autoSave);
    }
    bool IsReady() const { return m_ready; }

    const wxString path;
    const wxString copy;

private:
    bool m_autoSave = false;
    bool m_ready = false;
};
} // namespace

// A start after a kill: the question about the copy and the notice of the documents left closed are
// answered with Return, and then the writer's keys are the recovered outline's: the arrows go from card
// to card on its canvas and a menu shortcut adds a card (both went nowhere once the questions had gone).
TEST_F(WriterFirstHour, AfterTheStartsRecoveryQuestionsTheKeysReachTheRecoveredOutline)
{
    const RecoveryDayKilledRun killed(wxT("Keys after recovery"));
    ASSERT_TRUE(killed.IsReady());
    const wxString& path = killed.path;
    qmQuillmereApp& app = qmProgramApp();
    app.SetAbnormalLastExit(true);
    // The start shows its first page before it asks.
    qmProgramCommand(3500);
    qmSettleWindows();

    {
        qmDialogAnswerer answers;
        for (int question = 0; question < 2; ++question)
            qmAnswerWithRealEvents(answers, [](wxDialog&) { qmPressKey(WXK_RETURN); });
        qmQuillmereAppTestAccess::OpenStartDocuments(app, wxEmptyString);
        EXPECT_GE(answers.GetShownCount(), 1u);
    }
    app.SetAbnormalLastExit(false);
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_NE(nullptr, document);
    ASSERT_EQ(path, document->GetFilename());
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_NE(nullptr, view);
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(canvas && canvas->IsShownOnScreen());
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_EQ(3u, qmProgramLevelCards(level).size());
    qmSettleWindows();
    EXPECT_EQ(static_cast<wxWindow*>(canvas), wxWindow::FindFocus()) << "the start left the keys elsewhere";

    const std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    qmPlotweaveCard* before = level->GetFocusCard();
    qmPressKey(WXK_RIGHT);
    qmSettleWindows();
    EXPECT_NE(before, level->GetFocusCard()) << "the arrow key did not reach the canvas";
    qmPressKey('C', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(qmProgramSettleUntil([level] { return qmProgramLevelCards(level).size() == 4u; }))
        << "the menu shortcut did not reach the outliner";

    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// With projects in windows of their own the tool's one record names only the copy made last. The copy of
// the other project open at the kill is offered as well, and both projects come back, each in its window.
TEST_F(WriterFirstHour, TheStartOffersTheCopyOfEveryProjectOpenAtTheKill)
{
    const RecoveryDayKilledRun first(wxT("Harbour draft"));
    const RecoveryDayKilledRun second(wxT("Quay draft"));
    ASSERT_TRUE(first.IsReady() && second.IsReady());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_EQ(second.copy, manager->GetStringSetting(wxT("Files/AutoSaveFilePlotweave"), wxEmptyString));
    wxArrayString open;
    open.Add(first.path);
    open.Add(second.path);
    qmWriteOpenDocumentsRecord(*manager->GetConfig(), wxT("Plotweave"), open);
    qmGetSettingsHost().GetSettings()->m_useMultipleWindows = true;
    qmGetPreferencesHost().SetOutlineDocumentLimit(10000);

    qmQuillmereApp& app = qmProgramApp();
    app.SetAbnormalLastExit(true);
    std::vector<wxString> offered;
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_YES);
        qmQuillmereAppTestAccess::OpenStartDocuments(app, wxEmptyString);
        for (const auto& shown : answers.GetShown())
        {
            if (shown.title == wxT("Quillmere File Recovery"))
                offered.push_back(shown.message);
        }
    }
    app.SetAbnormalLastExit(false);
    qmSettleWindows();
    ASSERT_EQ(2u, offered.size());
    EXPECT_NE(wxNOT_FOUND, offered[0].Find(second.copy)) << offered[0];
    EXPECT_NE(wxNOT_FOUND, offered[1].Find(first.copy)) << offered[1];
    EXPECT_EQ(wxString(), manager->GetStringSetting(wxT("Files/AutoSaveFilePlotweave"), wxEmptyString));

    std::vector<wxString> shownProjects;
    std::vector<int> shownCards;
    for (qmMainFrame* frame : { &qmProgramMainFrame(), qmProgramFurtherFrame() })
    {
        ASSERT_TRUE(frame && frame->GetPlotweaveDocument());
        qmPlotweaveDocument* document = frame->GetPlotweaveDocument();
        shownProjects.push_back(document->GetFilename());
        shownCards.push_back(static_cast<int>(qmProgramLevelCards(document->GetCurrentLevel()).size()));
    }
    std::sort(shownProjects.begin(), shownProjects.end());
    EXPECT_EQ((std::vector<wxString>{ first.path, second.path }), shownProjects);
    EXPECT_EQ((std::vector<int>{ 3, 3 }), shownCards) << "a project came back without its copy's cards";

    {
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        if (qmMainFrame* further = qmProgramFurtherFrame())
        {
            further->Close(true);
            qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
        }
        qmProgramCommand(wxID_CLOSE);
    }
    qmGetSettingsHost().GetSettings()->m_useMultipleWindows = false;
    qmGetPreferencesHost().SetOutlineDocumentLimit(1);
}

// The start offers the autosave copy left by a crash; Yes: the project shown is the writer's own file,
// the recent files name it, and Save (which asks where, proposing that file) writes it and removes the copy.
TEST_F(WriterFirstHour, SavingARecoveredProjectWritesTheWritersFileAndRemovesTheCopy)
{
    const RecoveryDayKilledRun killed(wxString::FromUTF8("Zo\xC3\xAB story"));
    ASSERT_TRUE(killed.IsReady());
    const wxString& path = killed.path;
    const wxString& copy = killed.copy;
    qmQuillmereApp& app = qmProgramApp();

    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        ASSERT_TRUE(app.RecoverAutoSavedFiles(wxT("Plotweave")));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(path, document->GetFilename());
    EXPECT_TRUE(document->IsModified());
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
    {
        ASSERT_GT(history->GetCount(), 0u);
        EXPECT_EQ(path, history->GetHistoryFile(0));
        for (size_t i = 0; i < history->GetCount(); ++i)
            EXPECT_NE(copy, history->GetHistoryFile(i));
    }

    // Save asks where, proposing the writer's file (answered here as the chooser's accept would).
    wxString proposed;
    {
        qmDialogAnswerer answers;
        answers.Answer([&proposed](wxDialog* dialog) {
            if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog))
                proposed = chooser->GetFilename();
            return int(wxID_CANCEL);
        });
        qmProgramCommand(wxID_SAVE);
        EXPECT_TRUE(document->IsModified());
    }
    ASSERT_TRUE(document->OnSaveDocument(proposed.empty() ? wxString() : wxPathOnly(path) + wxT("/") + proposed));
    EXPECT_EQ(wxFileName(path).GetFullName(), proposed);
    EXPECT_EQ(3, qmSmallProjectCards(path));
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(wxT(""), RecoveryDaySetting(wxT("Files/AutoSaveFilePlotweave")));
}

TEST_F(WriterFirstHour, ADesktopNoteInEditReachesItsFileAtTheAutoSaveInterval)
{
    ASSERT_TRUE(qmProgramCommand(3500));
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    ASSERT_NE(nullptr, home);
    qmDesktopCtrl* desktop = home->GetDesktopCtrl();
    ASSERT_NE(nullptr, desktop);
    qmToolsDB* db = desktop->GetToolsDB();
    ASSERT_NE(nullptr, db);
    const wxString file = db->GetFilename();
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    hooks.SaveDesktopIfDue(wxGetLocalTime());

    // Right-click > New Text Note, and a line typed into it; the note stays in edit.
    wxCommandEvent newNote(wxEVT_MENU, qmID_DESKTOP_NEW_NOTE);
    newNote.SetEventObject(desktop);
    desktop->GetEventHandler()->ProcessEvent(newNote);
    ASSERT_TRUE(desktop->IsEditingNote());
    auto* editor = wxDynamicCast(desktop->GetTextEditor(), wxRichTextEditorContainerWindow);
    ASSERT_NE(nullptr, editor);
    wxRichTextCtrl* text = editor->GetRichTextCtrl();
    ASSERT_NE(nullptr, text);
    text->WriteText(wxT("The lighthouse keeper lies."));
    ASSERT_TRUE(text->IsModified());
    EXPECT_EQ(wxNOT_FOUND, RecoveryDayDesktopNotesOnDisk(file).Find(wxT("lighthouse")));

    // Within the interval nothing is written; once it has passed the file has the line, the note is
    // still in edit, and what is typed next goes in at the next interval.
    hooks.SaveDesktopIfDue(wxGetLocalTime());
    EXPECT_EQ(wxNOT_FOUND, RecoveryDayDesktopNotesOnDisk(file).Find(wxT("lighthouse")));
    hooks.SaveDesktopIfDue(RecoveryDayLater());
    EXPECT_NE(wxNOT_FOUND, RecoveryDayDesktopNotesOnDisk(file).Find(wxT("The lighthouse keeper lies.")))
        << RecoveryDayDesktopNotesOnDisk(file);
    EXPECT_TRUE(desktop->IsEditingNote());
    text->WriteText(wxT(" Twice."));
    hooks.SaveDesktopIfDue(RecoveryDayLater() + 24 * 3600);
    EXPECT_NE(wxNOT_FOUND, RecoveryDayDesktopNotesOnDisk(file).Find(wxT("lies. Twice.")));

    // The edit ends as usual; the note is then deleted again, as the writer deletes it.
    desktop->EndEdits();
    wxPinboardShape* note = nullptr;
    for (wxPinboardShape* shape : db->GetBoard().GetShapes())
        if (auto* rich = wxDynamicCast(shape, wxRichTextPinboardShape))
            if (rich->GetPlainText().Contains(wxT("lighthouse")))
                note = shape;
    ASSERT_NE(nullptr, note);
    EXPECT_EQ(wxT("The lighthouse keeper lies. Twice."), static_cast<wxRichTextPinboardShape*>(note)->GetPlainText());
    desktop->DeselectAll();
    note->SetSelected(true);
    desktop->DeleteSelectedObjects();
    EXPECT_TRUE(db->SaveIfModified());
    EXPECT_EQ(wxNOT_FOUND, RecoveryDayDesktopNotesOnDisk(file).Find(wxT("lighthouse")));
}

TEST_F(WriterFirstHour, AnUntouchedPinboardIsNeverKeptForRecovery)
{
    qmPinboardWindow* window = RecoveryDayPinboard();
    ASSERT_TRUE(RecoveryDayNoBoard(window));
    const wxString path = qmProgramHomeDir().File(wxT("Untouched.qmp"));
    qmPinboardDocument* document = window->OpenPinboardFile(path, true);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(document->IsUntouched());

    // However long it stays open, nothing is recorded to be offered after a crash.
    EXPECT_FALSE(window->AutoSaveIfDue(RecoveryDayLater()));
    EXPECT_EQ(wxT(""), RecoveryDaySetting(wxT("Files/AutoSaveFilePinboard")));

    // A note on it is work: that is kept and recorded, with what is typed into the note still in edit.
    ASSERT_TRUE(qmProgramCommand(qmID_PINBOARD_NEW_NOTE));
    ASSERT_FALSE(document->IsUntouched());
    qmPinboardCtrl* ctrl = window->GetPinboardCtrl();
    ASSERT_NE(nullptr, ctrl);
    if (!ctrl->IsEditingNote())
        ASSERT_TRUE(ctrl->ActivateShape(document->GetBoard().GetShapes().Item(0)));
    auto* editor = wxDynamicCast(ctrl->GetTextEditor(), wxRichTextEditorContainerWindow);
    ASSERT_TRUE(editor && editor->GetRichTextCtrl());
    editor->GetRichTextCtrl()->WriteText(wxT("Harbour at night"));
    EXPECT_TRUE(window->AutoSaveIfDue(RecoveryDayLater()));
    EXPECT_EQ(document->GetAutoSavePath(), RecoveryDaySetting(wxT("Files/AutoSaveFilePinboard")));
    EXPECT_NE(std::string::npos, qmReadFileBytes(document->GetAutoSavePath()).find("Harbour at night"));
    EXPECT_TRUE(ctrl->IsEditingNote());
    ctrl->EndEdits();
    ASSERT_TRUE(RecoveryDayNoBoard(window));
    EXPECT_EQ(wxT(""), RecoveryDaySetting(wxT("Files/AutoSaveFilePinboard")));
}

TEST_F(WriterFirstHour, WithNoBoardLoadedThePinboardMenuStillAddsNotes)
{
    qmPinboardWindow* window = RecoveryDayPinboard();
    ASSERT_TRUE(RecoveryDayNoBoard(window));
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    wxMenu* pinboard = menus->GetMenu(menus->FindMenu(_("&Pinboard")));
    ASSERT_NE(nullptr, pinboard);
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    for (int id : {qmID_PINBOARD_NEW_NOTE, qmID_PINBOARD_NEW_SLIDESHOW_NOTE, qmID_PINBOARD_WORD_TILES})
    {
        SCOPED_TRACE(id);
        ASSERT_NE(nullptr, pinboard->FindItem(id));
        EXPECT_TRUE(pinboard->FindItem(id)->IsEnabled());
    }

    // New Note makes a board and puts the note on it, asking nothing.
    qmDialogAnswerer answers;
    ASSERT_TRUE(qmProgramCommand(qmID_PINBOARD_NEW_NOTE));
    qmPinboardDocument* document = window->GetDocument();
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(1u, document->GetBoard().GetShapes().GetCount());
    EXPECT_FALSE(document->IsUntouched());
    EXPECT_EQ(0u, answers.GetShownCount());
    ASSERT_TRUE(RecoveryDayNoBoard(window));
}

TEST_F(WriterFirstHour, ACrashReportStaysOnDiskUntilTheMailProgramHasTakenIt)
{
    // A mail program on the path; the launcher stands in for it and reports how it ended.
    const wxString bin = qmProgramHomeDir().Write(wxT("bin/xdg-email"), "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(wxFileName(bin).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
    wxString path;
    wxGetEnv(wxT("PATH"), &path);
    wxSetEnv(wxT("PATH"), wxPathOnly(bin) + wxT(":") + path);

    const wxString folder = wxGetUserStateFolder();
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString report = folder + wxT("/crash-report.zip");
    const wxString handed = qmHandedOverCrashReportPath(folder);
    const struct
    {
        int endStatus;
        bool told;
    } cases[] = {{0, false}, {3, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.endStatus);
        qmTempDir source;
        wxArrayString files, entries;
        files.Add(source.Write(wxT("context.xml"), "<report/>"));
        entries.Add(wxT("context.xml"));
        ASSERT_TRUE(wxCreateZipArchive(report, files, entries));

        qmRecordingDesktopLauncher launcher;
        launcher.SetEndStatus(c.endStatus);
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            if (!dynamic_cast<VeltraneDebugReportDialog*>(dialog))
                return static_cast<int>(wxID_CANCEL);
            qmClickButton(dialog, wxID_OK);
            return static_cast<int>(wxID_OK);
        });
        answers.SetFallback(wxID_OK);
        qmOfferSavedCrashReport(folder, &qmProgramMainFrame());

        // Handed over from where it stays, and not offered again.
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_NE(wxNOT_FOUND, launcher.GetRequests()[0].args.Index(handed));
        EXPECT_TRUE(wxFileExists(handed));
        EXPECT_EQ(wxT(""), qmFindSavedCrashReport(folder));
        // A mail program that did not take it: the writer learns where it lies.
        ASSERT_EQ(c.told ? 2u : 1u, answers.GetShownCount());
        if (c.told)
        {
            EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(handed)) << answers.GetShown()[1].message;
        }
    }
    wxSetEnv(wxT("PATH"), path);
}

TEST_F(WriterFirstHour, FromTheWebPageTheMainToolBarsBookshelfOpensTheBookshelf)
{
    auto* web = wxDynamicCast(wxWindow::FindWindowById(qmID_WEB_BROWSER_WINDOW, &qmProgramMainFrame()),
                              qmWebBrowserWindow);
    if (!qmWebEngineAvailable() || !web)
        GTEST_SKIP() << "no web engine in this session: the Web page stays absent";
    qmMainFrame& frame = qmProgramMainFrame();
    ASSERT_TRUE(qmProgramCommand(3507));
    wxToolBar* bar = frame.m_mainToolBar;
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->FindById(1536));

    // The pointer over the Bookshelf button: the main tool bar's own tool, which the Web page's bar lacks
    // (a failed toolkit assertion fails this test).
    wxCommandEvent enter(wxEVT_TOOL_ENTER, bar->GetId());
    enter.SetEventObject(bar);
    enter.SetInt(1536);
    bar->GetEventHandler()->ProcessEvent(enter);

    const bool shownBefore = RecoveryDayBookshelfShown();
    ASSERT_TRUE(qmProgramCommand(1536));
    EXPECT_NE(shownBefore, RecoveryDayBookshelfShown());
    // And the pointer leaving the bar.
    wxCommandEvent leave(wxEVT_TOOL_ENTER, bar->GetId());
    leave.SetEventObject(bar);
    leave.SetInt(-1);
    bar->GetEventHandler()->ProcessEvent(leave);
    qmProgramCommand(1536);
    EXPECT_EQ(shownBefore, RecoveryDayBookshelfShown());
}

TEST_F(WriterFirstHour, TheStartLogsNoErrorAboutTheHelpBooks)
{
    wxLog::FlushActive();
    const std::string log = qmReadFileBytes(qmProgramHomeDir().File("state/quillmere/quillmere.log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(std::string::npos, log.find("Cannot open contents file")) << log;
    // The tip books are on the bookshelf, each with its contents.
    wxHtmlHelpController* bookshelf = qmProgramMainFrame().GetHelpController();
    ASSERT_NE(nullptr, bookshelf);
    const wxHtmlBookRecArray& books = bookshelf->GetHelpData()->GetBookRecArray();
    size_t tipBooks = 0;
    for (size_t i = 0; i < books.size(); ++i)
        if (books[i].GetTitle().StartsWith(wxT("Quillmere ")))
            ++tipBooks;
    EXPECT_GE(tipBooks, 3u);
    EXPECT_FALSE(bookshelf->GetHelpData()->GetContentsArray().empty());
}

#ifdef NDEBUG
// In a release build a failed toolkit assertion is a line in the program's log, never a box.
TEST_F(WriterFirstHour, AToolkitAssertionGoesToTheLogNotToTheWriter)
{
    qmDialogAnswerer answers;
    qmProgramApp().OnAssertFailure(wxT("./src/common/tbarbase.cpp"), 664, wxT("GetToolLongHelp"), wxT("tool"),
                                   wxT("no such tool"));
    EXPECT_EQ(0u, answers.GetShownCount());
    const std::string log = qmReadFileBytes(qmProgramHomeDir().File("state/quillmere/quillmere.log"));
    EXPECT_NE(std::string::npos,
              log.find("Toolkit assertion \"tool\" failed in GetToolLongHelp() at ./src/common/tbarbase.cpp:664: "
                       "no such tool"))
        << log;
}
#endif
