// The test main of the whole program: a private home (HOME, every XDG folder and the program folder
// in a temporary folder), the program's parts installed as the program installs them, and the
// program's application object started through its own start-up. The tests then run against the main
// window it made; at the end the main window is closed, as the writer closes it, and the program ends.
#include "support/endwatch.h"
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/booktoolwindows.h"
#include "desktop/desktopctrl.h"
#include "desktop/home/homewindow.h"
#include "desktop/desktopinstall.h"
#include "desktop/toolsdb.h"
#include "dialogs/editorcommandmanager.h"
#include "foundation/files/fileops.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/importdialog.h"
#include "outline/model/document.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "platform/tooltipswitch.h"
#include "preferences/preferencesdialog.h"
#include "program/programparts.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "outline/structure/outlinespelling.h"
#include "spelling/spellingengine.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingsstore.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/time.h>
#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(qmQuillmereApp);

namespace
{
qmTempDir* g_programTestHome = nullptr;

// The home is made before the toolkit starts: the start-up reads these variables.
void ProgramTestPrepareHome(const qmTempDir& home)
{
    const wxString program = home.File("program");
    wxFileName::Mkdir(program + "/en_GB", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The staged language folder as the build leaves it: the resource archive, the tip books and the Web
    // tool's home page.
    for (const char* staged : {"quillmere.bin", "cookies.htb", "WritingRecipes.htb", "TechTips.htb", "quillhome.htm"})
        wxCopyFile(wxString(QM_STAGE_DIR) + "/en_GB/" + staged, program + "/en_GB/" + staged);
    // The card icons staged beside the program, which the start copies into the user's icon folder.
    wxCopyFolderFiles(wxString(QM_STAGE_DIR) + "/Icons", program + "/Icons", false);
    // The default background pictures staged beside the program, which the start copies into the user's
    // Backgrounds folder.
    wxCopyFolderFiles(wxString(QM_STAGE_DIR) + "/Backgrounds", program + "/Backgrounds", false);
    // The sample project staged beside the program, which the first start puts among the favourites.
    wxCopyFolderFiles(wxString(QM_STAGE_DIR) + "/Samples", program + "/Samples", false);
    wxSetEnv("QUILLMEREDIR", program);
    wxSetEnv("HOME", home.Path());
    wxSetEnv("XDG_CONFIG_HOME", home.File("config"));
    wxSetEnv("XDG_STATE_HOME", home.File("state"));
    wxSetEnv("XDG_CACHE_HOME", home.File("cache"));
    wxSetEnv("XDG_DATA_HOME", home.File("data"));
    wxSetEnv("XDG_RUNTIME_DIR", home.Path());
    // The tools show as tabs, each with its page (the quotations and the name generator among them); the
    // tips at start-up are off, so the start asks nothing. A new project asks its sheet's properties, which
    // the scenarios' helpers answer: the New Project wizard, on in a writer's first start, has a scenario of
    // its own that turns it on in the preferences as a writer does.
    home.Write("config/quillmere/settings.cnf",
               "[Misc]\nUseToolTabs=1\nShowNewProjectWizard=0\n[General]\nShowTipOnStartUp=0\n");
    // A first start would wait for the writer in the setup wizard.
    wxSetEnv("QUILLMERE_SKIP_SETUP_WIZARD", "1");
    wxUnsetEnv("QUILLMERE_QUIT_WHEN_READY");
    // The file chooser keeps its own settings; without a session bus they stay in memory.
    wxSetEnv("GSETTINGS_BACKEND", "memory");
}

// A scenario that kills the program (a toolkit abort, a crash) ends the run with its output still in
// the buffer of a pipe, so nothing would tell which scenario it was: the name of the scenario running
// is kept where a signal handler can write it, to a copy of stderr made at the start (a scenario may
// catch stderr for a while).
char g_programTestRunning[512] = "the start, before any scenario";
int g_programTestStderr = -1;

void ProgramTestWriteOnDeath(const char* text)
{
    if (g_programTestStderr >= 0 && write(g_programTestStderr, text, std::strlen(text)) < 0)
        return;
}

extern "C" void ProgramTestOnDeath(int signal)
{
    ProgramTestWriteOnDeath("\nThe program died of signal ");
    char number[8];
    int length = 0;
    for (int rest = signal; length < 3 && (rest > 0 || length == 0); rest /= 10)
        number[length++] = char('0' + rest % 10);
    for (int i = 0; i < length / 2; ++i)
        std::swap(number[i], number[length - 1 - i]);
    number[length] = '\0';
    ProgramTestWriteOnDeath(number);
    ProgramTestWriteOnDeath(" in ");
    ProgramTestWriteOnDeath(g_programTestRunning);
    ProgramTestWriteOnDeath("\n");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class ProgramTestDeathNamer : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::snprintf(g_programTestRunning, sizeof g_programTestRunning, "%s.%s", test.test_suite_name(),
                      test.name());
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        std::snprintf(g_programTestRunning, sizeof g_programTestRunning, "the time after %s.%s",
                      test.test_suite_name(), test.name());
    }
};

void ProgramTestNameTheDeadScenario()
{
    g_programTestStderr = dup(STDERR_FILENO);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP})
        std::signal(signal, &ProgramTestOnDeath);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramTestDeathNamer);
}

// A failed toolkit assertion is a failed test, never a box waiting for a person.
void ProgramTestAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg)
{
    ADD_FAILURE() << "wx assertion: " << cond << " " << msg << " at " << file << ":" << line << " in " << func;
}
} // namespace

qmQuillmereApp& qmProgramApp()
{
    return wxGetApp();
}

qmMainFrame& qmProgramMainFrame()
{
    return *wxDynamicCast(wxGetApp().GetMainWindow(), qmMainFrame);
}

qmMainFrame* qmProgramFurtherFrame()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
    {
        auto* frame = static_cast<qmMainFrame*>(object);
        if (!frame->IsPrimary() && !frame->IsBeingDeleted())
            return frame;
    }
    return nullptr;
}

const qmTempDir& qmProgramHomeDir()
{
    return *g_programTestHome;
}

qmPlotweaveDocument* qmProgramOutline()
{
    return qmProgramMainFrame().GetPlotweaveDocument();
}

qmPinboardWindow* qmProgramPinboardWindow()
{
    return wxDynamicCast(qmProgramMainFrame().GetPinboardWindow(), qmPinboardWindow);
}

qmPinboardDocument* qmProgramNewPinboard(qmPinboardWindow* window, const wxString& path)
{
    if (!window || !qmProgramCommand(3510))
        return nullptr;
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    if (!window->CloseCurrentDocument())
        return nullptr;
    return window->OpenPinboardFile(path, true);
}

void qmProgramExpectPinboardRefusedAsDamaged(qmPinboardWindow* window, const wxString& path,
                                             const std::string& stored, const std::string& damaged)
{
    std::string bytes = qmReadFileBytes(path);
    const size_t storedAt = bytes.find(stored);
    ASSERT_NE(storedAt, std::string::npos);
    bytes.replace(storedAt, stored.size(), damaged);
    ASSERT_TRUE(qmWriteFileBytes(path, bytes));

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    EXPECT_FALSE(window->OpenPinboardFile(path, false));
    ASSERT_GE(answers.GetShownCount(), 1u);
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxT("Sorry, this pinboard file is damaged")))
        << answers.GetShown()[0].message;
    EXPECT_EQ(qmReadFileBytes(path), bytes) << "the refused file is left as it was";
}

pmProject* qmProgramNewScrapbook(const wxString& name)
{
    qmModule* module = qmModule::Get();
    if (!module || !qmProgramCommand(3502))
        return nullptr;
    qmSettleWindows();
    pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(name), wxEmptyString, wxEmptyString);
    if (!project || !project->Save())
        return nullptr;
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    return project;
}

void qmProgramSaveAndCloseAll()
{
    pmProjectManager::GetProjectManager()->SaveAllProjects(true);
    pmProjectManager::GetProjectManager()->CloseAllProjects();
    qmProgramCommand(3501);
}

namespace
{
// The store holds what its file holds, and nothing else: its groups and entries emptied, then filled
// from the file as a start reads it.
void ProgramTestReadStoreFromFile(qmSettingsStore& store)
{
    wxFileInputStream in(store.GetFilePath());
    ASSERT_TRUE(in.IsOk()) << store.GetFilePath();
    wxFileConfig file(in);
    store.SetPath(wxT("/"));
    wxString name;
    long cookie = 0;
    std::vector<wxString> names;
    for (bool more = store.GetFirstGroup(name, cookie); more; more = store.GetNextGroup(name, cookie))
        names.push_back(name);
    for (const wxString& group : names)
        store.DeleteGroup(group);
    names.clear();
    for (bool more = store.GetFirstEntry(name, cookie); more; more = store.GetNextEntry(name, cookie))
        names.push_back(name);
    for (const wxString& entry : names)
        store.DeleteEntry(entry, false);
    std::function<void(const wxString&)> copyGroup = [&](const wxString& path) {
        file.SetPath(path);
        std::vector<wxString> entries, groups;
        for (bool more = file.GetFirstEntry(name, cookie); more; more = file.GetNextEntry(name, cookie))
            entries.push_back(name);
        for (bool more = file.GetFirstGroup(name, cookie); more; more = file.GetNextGroup(name, cookie))
            groups.push_back(name);
        for (const wxString& entry : entries)
            store.Write(path + wxT("/") + entry, file.Read(entry, wxString()));
        for (const wxString& group : groups)
            copyGroup(path == wxT("/") ? wxT("/") + group : path + wxT("/") + group);
        file.SetPath(path);
    };
    copyGroup(wxT("/"));
    store.SetPath(wxT("/"));
}

// The start as far as the preferences go: the settings store, the live settings, the desktop and the
// helper commands read again from their files alone.
void ProgramTestStartPreferences(qmSettingsStore& store, qmToolsDB& desktop)
{
    qmQuillmereApp& app = qmProgramApp();
    ProgramTestReadStoreFromFile(store);
    qmSettings loaded;
    loaded.Init();
    loaded.Load(store);
    *app.GetSettings() = loaded;
    // The table of window places is not copied with the settings; the start has it from the file alone.
    app.GetSettings()->GetWindowSettings() = loaded.GetWindowSettings();
    app.LoadSettings();
    // A new process shows every tip until its start switches them by the setting read.
    qmShowToolTips(true);
    app.ApplyToolTipSetting();
    if (wxEditorCommandManager* commands = app.GetEditorCommandManager())
    {
        commands->Clear();
        app.LoadEditorCommands();
    }
    // The dictionaries listed again, the language the settings name chosen, as the start chooses it.
    app.LoadDictionaryList();
    // The pinboard tool made anew reads the word lists it offers from their file alone.
    if (qmPinboardWindow* pinboard = qmProgramPinboardWindow())
    {
        pinboard->GetWordListNames().Clear();
        pinboard->LoadWordListFileNames();
    }
    desktop.Load();
    // The tools come back with new command ids, which the Tools menu made at the start lists.
    desktop.RebuildToolsMenu();
    // The desktop on screen takes the board read, as when the start makes it: its start button and
    // the arrangement along its edges anew.
    if (qmDesktopCtrl* board = qmGetDesktopCtrl())
    {
        board->CreateStartButton();
        board->SetVirtualSizeFromSettings();
        board->UpdateShapesLayout();
        board->LayoutAlignedShapes();
        board->Refresh();
    }
    qmSettleWindows();
}

// The exit as far as the preferences go (the settings, the helper commands, the desktop and the settings
// file written), unless the run was killed, then the start.
void ProgramTestRestartPreferences(bool exitFirst)
{
    qmQuillmereApp& app = qmProgramApp();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(manager);
    auto* store = dynamic_cast<qmSettingsStore*>(manager->GetConfig());
    ASSERT_TRUE(store);
    qmToolsDB* desktop = qmDesktopToolsDB();
    ASSERT_TRUE(desktop);
    if (exitFirst)
    {
        ASSERT_TRUE(app.SaveSettings());
        ASSERT_TRUE(app.SaveEditorCommands());
        ASSERT_TRUE(desktop->SaveIfModified());
        ASSERT_TRUE(store->Flush());
    }
    ProgramTestStartPreferences(*store, *desktop);
}
} // namespace

void qmProgramRestartPreferences()
{
    ProgramTestRestartPreferences(true);
}

void qmProgramRestartPreferencesAfterKill()
{
    // No exit: the settings file holds what the killed run's start left in it, its running mark among it.
    ProgramTestRestartPreferences(false);
}

void qmProgramBringToFront(wxWindow* window)
{
    for (wxWindow* child = window; child && child->GetParent() && !child->IsTopLevel(); child = child->GetParent())
    {
        wxWindow* parent = child->GetParent();
        if (auto* aui = wxDynamicCast(parent, wxAuiNotebook))
        {
            const int page = aui->GetPageIndex(child);
            if (page != wxNOT_FOUND && aui->GetSelection() != page)
                aui->SetSelection(size_t(page));
        }
        else if (auto* book = wxDynamicCast(parent, wxBookCtrlBase))
        {
            const int page = book->FindPage(child);
            if (page != wxNOT_FOUND && book->GetSelection() != page)
                book->SetSelection(size_t(page));
        }
    }
    qmSettleWindows();
}

bool qmProgramCommand(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&qmProgramMainFrame());
    return qmProgramMainFrame().ProcessWindowEvent(command);
}

void qmProgramUpdateWindowUI(wxWindow* window)
{
    if (!window || (window->GetParent() && !window->IsTopLevel() && !window->GetParent()->IsShownOnScreen()))
        return;
    window->UpdateWindowUI(wxUPDATE_UI_NONE);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            qmProgramUpdateWindowUI(child);
}

bool qmProgramUseEnglishDictionary()
{
    const wxString names = qmProgramApp().GetAppDir() + wxT("/Dictionaries");
    wxFileName::Mkdir(names, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxCopyFile(wxString(QM_STAGE_DIR) + wxT("/Dictionaries/dictionaries.txt"), names + wxT("/dictionaries.txt")))
        return false;
    qmProgramApp().ReleaseSpellChecker();
    qmProgramApp().CreateSpellChecker();
    qmMySpellInterface* engine = qmGetApplicationSpellingEngine();
    return engine && engine->IsInitialized();
}

bool qmProgramSettleUntil(const std::function<bool()>& condition, int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        if (condition())
            return true;
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
    return condition();
}

bool qmProgramWaitUntil(const std::function<bool()>& condition, int milliseconds)
{
    const wxLongLong deadline = wxGetLocalTimeMillis() + milliseconds;
    while (!condition())
    {
        if (wxGetLocalTimeMillis() > deadline)
            return condition();
        // Wakes the blocking iteration below should no event of the program's come meanwhile; a wake
        // that was not needed fires later and does nothing.
        g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
        g_main_context_iteration(nullptr, TRUE);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

void qmProgramScenario::SetUp()
{
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    for (int i = 0; i < 3 && qmProgramOutline(); ++i)
        qmProgramCommand(wxID_CLOSE);
    ASSERT_EQ(nullptr, qmProgramOutline()) << "the project of an earlier scenario did not close";
    // Nor a journal or notebook: scenarios run in any order, and one that asks whether a book is open
    // must not find another scenario's.
    qmMainFrame& frame = qmProgramMainFrame();
    for (wxWindow* container : {frame.GetJournalContainer(), frame.GetNotebookContainer()})
        if (auto* book = container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow)
                                   : nullptr)
            if (book->GetView())
                ASSERT_TRUE(book->CloseBook(true)) << "the book of an earlier scenario did not close";
    // The outliner's page, as Alt+2 brings it forward.
    qmProgramCommand(3501);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ProgramTestNameTheDeadScenario();
    std::unique_ptr<qmTempDir> home(new qmTempDir);
    g_programTestHome = home.get();
    ProgramTestPrepareHome(*home);
    wxSetAssertHandler(&ProgramTestAssertHandler);
    qmInstallProgramParts(true);

    // The program sees only its own name: the test's switches are not its command line.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(programArgc, programArgv))
    {
        fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    int rc = 2;
    {
        // A fresh home asks nothing at the start; anything asked is answered and reported.
        qmDialogAnswerer startAnswers;
        const bool started = wxTheApp->CallOnInit();
        if (startAnswers.GetShownCount() > 0)
            fprintf(stderr, "The start asked %zu question(s), the first \"%s\"\n", startAnswers.GetShownCount(),
                    static_cast<const char*>(startAnswers.GetShown()[0].title.utf8_str()));
        if (!started || !wxDynamicCast(wxGetApp().GetMainWindow(), qmMainFrame))
            fprintf(stderr, "The program did not start or made no main window\n");
        else if (startAnswers.GetShownCount() == 0)
            rc = 0;
    }
    if (rc == 0)
    {
        qmProgramSettleUntil([] { return false; }, 20);
        rc = RUN_ALL_TESTS();
        qmLimitTheEnd(120, "the program to close and end after its tests (something a test started still runs)");
        // The writer closes the main window; whatever it still asks is answered "No".
        qmDialogAnswerer closeAnswers;
        closeAnswers.SetFallback(wxID_NO);
        if (wxWindow* main = wxGetApp().GetMainWindow())
            main->Close(false);
        qmProgramSettleUntil([] { return wxTopLevelWindows.empty(); });
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    qmInstallProgramParts(false);
    g_programTestHome = nullptr;
    return rc;
}

void qmProgramChooseFile(qmDialogAnswerer& answers, const wxString& path, const wxString& filterExtension)
{
    qmAnswerWithRealEvents(answers, [path, filterExtension](wxDialog& dialog) {
        GtkWidget* chooser = dialog.GetHandle();
        ASSERT_TRUE(chooser && GTK_IS_FILE_CHOOSER(chooser));
        const wxFileName file(path);
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), file.GetPath().utf8_str());
        if (dialog.HasFlag(wxFD_SAVE))
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), file.GetFullName().utf8_str());
        else
            gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), path.utf8_str());
        // The filter that shows the file's kind, as the writer would have it.
        GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(chooser));
        GtkFileFilter* chosen = filters ? GTK_FILE_FILTER(filters->data) : nullptr;
        const wxString shownExtension = filterExtension.empty() ? file.GetExt() : filterExtension;
        for (GSList* f = filters; f; f = f->next)
        {
            const wxString name = wxString::FromUTF8(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
            if (name.Lower().Contains("*." + shownExtension.Lower()))
            {
                chosen = GTK_FILE_FILTER(f->data);
                break;
            }
        }
        g_slist_free(filters);
        if (chosen)
            gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), chosen);
        qmSettleWindows();
        // The chooser reads the folder in the background and a new filter may drop the selection, so on a
        // busy machine the file is not yet chosen here: choose it again until the chooser holds it. The
        // wait is on the clock: a count of rounds ran out on a loaded machine before the folder was read.
        const wxLongLong deadline = wxGetLocalTimeMillis() + 15000;
        while (!dialog.HasFlag(wxFD_SAVE) && wxGetLocalTimeMillis() < deadline)
        {
            gchar* current = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
            const bool chosenNow = current && wxString::FromUTF8(current) == path;
            g_free(current);
            if (chosenNow)
                break;
            gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(chooser), path.utf8_str());
            qmSettleWindows(1);
            g_usleep(2000);
        }
        // The accept button, so that the chooser checks the choice as it does for the writer's click.
        GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        ASSERT_TRUE(accept);
        gtk_button_clicked(GTK_BUTTON(accept));
        // The chooser checks a name to save under in the background before it answers.
        const wxLongLong answered = wxGetLocalTimeMillis() + 15000;
        while (dialog.IsModal() && wxGetLocalTimeMillis() < answered)
        {
            qmSettleWindows(1);
            g_usleep(2000);
        }
    });
}

qmHomeWindow* qmProgramShowHomePage(int page)
{
    if (!qmProgramCommand(3500))
        return nullptr;
    auto* home = wxDynamicCast(qmProgramMainFrame().m_homeWindow, qmHomeWindow);
    if (!home)
        return nullptr;
    if (!home->IsOrganizerShown())
        home->ToggleOrganizer();
    home->GetNotebook()->SetSelection(page);
    return home;
}

void qmProgramChooseImportPreset(qmDialogAnswerer& answers, const wxString& preset)
{
    answers.Answer([preset](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmPlotweaveImportDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        auto* list = wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_PRESETS), wxListBox);
        const int row = list ? list->FindString(preset, true) : wxNOT_FOUND;
        EXPECT_NE(wxNOT_FOUND, row) << "no preset " << preset;
        if (row == wxNOT_FOUND)
            return int(wxID_CANCEL);
        list->SetSelection(row);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(row);
        list->GetEventHandler()->ProcessEvent(chosen);
        qmClickButton(dialog, wxID_OK);
        return dialog->GetReturnCode();
    });
}

qmProgramEscapeSeen qmProgramEscapeInDialogFromPreferences(const wxString& page, int buttonId)
{
    const int kPreferences = 4602;
    qmProgramEscapeSeen seen;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& preferences) {
        if (auto* dialog = wxDynamicCast(&preferences, qmSettingsDialog))
            dialog->SelectPage(page);
        qmSettleWindows();
        wxWindow* button = preferences.FindWindow(buttonId);
        seen.buttonFound = button && button->IsShownOnScreen() && button->IsEnabled();
        if (seen.buttonFound)
        {
            qmAnswerWithRealEvents(answers, [&](wxDialog& opened) {
                seen.opened = true;
                qmPressKey(WXK_ESCAPE);
                qmSettleWindows();
                seen.closed = !opened.IsModal();
            });
            qmClickWindow(button);
            qmSettleWindows();
        }
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
    });
    qmProgramCommand(kPreferences);
    qmSettleWindows();
    return seen;
}
