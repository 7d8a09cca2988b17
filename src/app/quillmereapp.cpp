#include "app/quillmereapp.h"
#include "foundation/files/archivefs.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"
#include "foundation/ui/dialogenter.h"
#include "foundation/ui/htmlcheck.h"
#include "foundation/ui/writermessage.h"
#include "richtext/xmltext.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolbardefaults.h"

#include "app/mainwindowmaker.h"

#include "app/addresses.h"

#include "toolhost/settingsstore.h"
#include "app/setupwizard.h"

#include "app/appeditorcommands.h"
#include "app/artwork.h"
#include "app/autopaste.h"
#include "app/crashreport.h"
#include "toolhost/documentkinds.h"
#include "toolhost/fileopening.h"
#include "toolhost/toolhost.h"
#include "app/handover.h"
#include "toolhost/windowhelpers.h"
#include "app/appmanagers.h"
#include "app/reportsetup.h"
#include "app/splashscreen.h"
#include "app/startup.h"
#include "app/testdriver.h"
#include "app/startuplog.h"
#include "app/taskbaricon.h"
#include "toolhost/userfolders.h"
#include "controls/countdowntimer.h"
#include "controls/editorcontainer.h"
#include "foundation/files/configfile.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/files/workfolder.h"
#include "foundation/text/fontcolour.h"
#include "images/imagecache.h"
#include "outline/structure/dbinterface.h"
#include "outline/structure/integrityproblemdialog.h"
#include "outline/structure/keywords.h"
#include "outline/structure/structurehelp.h"
#include "outline/structure/structuretemplates.h"
#include "platform/instancesocket.h"
#include "platform/launcher.h"
#include "platform/modalguard.h"
#include "platform/toplevelshow.h"
#include "projects/htmlprinting.h"
#include "recorddb/art.h"
#include "richtext/objects/autoreplace.h"

#include <wx/artprov.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/fs_mem.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/snglinst.h>
#include <wx/sysopt.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifndef QM_INSTALLED_DATA_FOLDER
#define QM_INSTALLED_DATA_FOLDER "/usr/share/quillmere"
#endif

namespace
{
// The outline's structure dialogs (levels, sheets, pockets, notes, keywords) ask for their help topics
// through this; without it their Help buttons would do nothing.
class QuillmereStructureHelp : public qmStructureHelpHandler
{
public:
    void ShowHelpTopic(int topic, wxWindow* window) override
    {
        if (auto* app = dynamic_cast<qmQuillmereApp*>(wxTheApp))
            app->ShowHelpTopic(topic, window);
    }
};
QuillmereStructureHelp g_quillmereStructureHelp;

// The writer's documents folder for the file and folder choosers' start.
wxString QuillmereChooserDocumentsFolder()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_documentDir : wxString();
}

// Set when the start ends before the event loop on purpose; -1 otherwise.
int g_quillmereStartExitStatus = -1;

// Every box and dialog that the start shows once the main window is up, whoever shows it (a document that
// could not be found, the documents not opened after a crash, a recovery question), is centred on the main
// window: the first one waits until the window manager has put the window in place. Shown at once, it
// would be centred on the place the window had before, the screen's corner over the menus.
class QuillmereStartDialogPlacer : public wxModalDialogHook
{
public:
    QuillmereStartDialogPlacer(wxTopLevelWindow* mainWindow, bool maximised)
        : m_mainWindow(mainWindow), m_maximised(maximised)
    {
        Register();
    }
    ~QuillmereStartDialogPlacer() override { Unregister(); }

protected:
    int Enter(wxDialog*) override
    {
        if (!m_placed && m_mainWindow)
            qmWaitUntilInPlace(m_mainWindow, m_maximised, 3000);
        m_placed = true;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxWeakRef<wxTopLevelWindow> m_mainWindow;
    bool m_maximised;
    bool m_placed = false;
};

std::unique_ptr<QuillmereStartDialogPlacer> g_quillmereStartDialogPlacer;

// Lets a smoke test or a timing run end the program as soon as its window is up.
const wxChar* const kQuillmereQuitWhenReadyVariable = wxT("QUILLMERE_QUIT_WHEN_READY");
const wxChar* const kQuillmereSkipSetupWizardVariable = wxT("QUILLMERE_SKIP_SETUP_WIZARD");

// The program's setup wizard, run modally over the parent.
bool QuillmereRunSetupWizardDialog(wxWindow* parent)
{
    qmSetupWizard wizard(parent, qmSetupWizard::ID_SETUP_WIZARD, wxDefaultPosition);
    return wizard.Run();
}

// The drive that holds the user's data, chosen from the mounted volumes: the built-in answer when no
// other chooser was installed.
qmDriveChoice QuillmereListDrives(bool allowNotRequired, wxString& drive)
{
    wxArrayString paths, names;
    wxGetDrives(paths, names, false);
    wxArrayString choices = paths;
    if (allowNotRequired)
        choices.Add(_("Not Required"));
    wxSingleChoiceDialog dialog(nullptr, _("Please choose the drive that holds your data."), _("Drive Selection"),
                                choices);
    dialog.SetSize(wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return qmDriveChoice::Cancel;
    const int index = dialog.GetSelection();
    if (index < 0 || index >= static_cast<int>(paths.size()))
        return qmDriveChoice::NotRequired;
    drive = paths[static_cast<size_t>(index)];
    return qmDriveChoice::Chosen;
}

qmDriveChoice QuillmereChooseDrive(bool allowNotRequired, wxString& drive)
{
    const qmDriveChooser& installed = qmGetDriveChooser();
    return installed ? installed(allowNotRequired, drive) : QuillmereListDrives(allowNotRequired, drive);
}

void QuillmereCloseSplashBeforeMessage()
{
    if (qmQuillmereApp* app = dynamic_cast<qmQuillmereApp*>(wxTheApp))
        app->ShowSplashScreen(false);
}

// A damaged settings file is put aside rather than overwritten, and the start goes on with an empty
// store.
void QuillmereSetAsideDamagedSettings(const wxString& path)
{
    if (!wxFileExists(path))
        return;
    wxString message;
    if (qmReadConfigFile(path, &message))
        return;
    const wxString aside = path + wxT(".damaged");
    wxRenameFile(path, aside, true);
    const wxString notice = wxString::Format(
        _("%s\nThe damaged settings were kept as %s; the program starts with default settings."), message, aside);
    // The writer, whose preferences are all back to their defaults, is told.
    qmTellWriterWarning(notice);
}

// What the libraries tell the writer: a box in front of whatever window is active (the splash screen
// closed first), or a passing note in the main window's status bar. A note with no status bar to show
// it stays in the log, where it was written already.
void QuillmereShowWriterMessage(qmWriterMessageKind kind, const wxString& message)
{
    if (kind == qmWriterMessageKind::Note)
    {
        wxFrame* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
        if (frame && frame->IsShown() && frame->GetStatusBar())
            frame->SetStatusText(message);
        return;
    }
    QuillmereCloseSplashBeforeMessage();
    wxMessageBox(message, _("Quillmere"), wxOK | (kind == qmWriterMessageKind::Error ? wxICON_ERROR : wxICON_WARNING));
}
}

qmQuillmereApp::qmQuillmereApp()
    : m_smallImages(16, 16, true, 1),
      m_languageId(wxLANGUAGE_ENGLISH_UK),
      m_imageCache(new wxImageCache),
      m_structureTemplates(new qmStructureTemplates),
      m_editorCommands(new qmEditorCommandManager),
      m_keywords(new qmPlotweaveKeywords),
      m_lastAutoSaveTime(wxDateTime::Now()),
      m_artworkList(new qmArtworkList)
{
    m_setupWizardRunner = &QuillmereRunSetupWizardDialog;
    m_imageCache->SetIndexFileName(wxT("quillmere-image-cache-index.idx"));
    wxAppResources::Set(&m_resources);
    qmSetSettingsHost(this);
    qmSetPreferencesHost(this);
    qmSetChooserDocumentsFolderSource(&QuillmereChooserDocumentsFolder);
}

qmQuillmereApp::~qmQuillmereApp()
{
    qmSetBeforeMessageBoxHook(nullptr);
    qmSetWriterMessageShower(nullptr);
    qmSetDesktopOpenFailureReporter({});
    qmSetStructureHelpHandler(nullptr);
    qmSetChooserDocumentsFolderSource(nullptr);
    if (&qmGetSettingsHost() == this)
        qmSetSettingsHost(nullptr);
    if (&qmGetPreferencesHost() == this)
        qmSetPreferencesHost(nullptr);
    ForgetGlobalStore();
    delete m_docManager;
    delete m_htmlPrinting;
    delete m_countdownTimer;
    delete m_checker;
    delete m_server;
    // The project manager owns the store, which writes what changed as it goes.
    delete m_projectManager;
    if (wxAppResources::Get() == &m_resources)
        wxAppResources::Set(nullptr);
    // The toolkit deletes the active log target when it cleans up; only a target still active here
    // is ours to delete.
    if (m_logFileTarget && wxLog::GetActiveTarget() == m_logFileTarget)
        delete wxLog::SetActiveTarget(nullptr);
    if (m_logFile)
        fclose(m_logFile);
}

int qmQuillmereApp::GetProcessExitStatus(int toolkitStatus)
{
    return g_quillmereStartExitStatus >= 0 ? g_quillmereStartExitStatus : toolkitStatus;
}

wxString qmQuillmereApp::MissingProjectMessage(const wxString& path)
{
    return wxString(_("Sorry, cannot open this Plotweave file.")) + wxT("\n") + path;
}

wxString qmQuillmereApp::MissingToolDocumentMessage(int kind, const wxString& path)
{
    wxString first;
    switch (kind)
    {
    case qmDOCUMENT_KIND_JOURNAL:
        first = _("Sorry, cannot find the journal last open, so the Journal starts without one:");
        break;
    case qmDOCUMENT_KIND_NOTEBOOK:
        first = _("Sorry, cannot find the notebook last open, so the Notebook starts without one:");
        break;
    default:
        first = _("Sorry, cannot find the pinboard last open, so the Pinboard starts without one:");
        break;
    }
    return first + wxT("\n") + path;
}

wxString qmQuillmereApp::AbnormalExitMessage(const wxArrayString& notLoaded)
{
    wxString list;
    for (const wxString& line : notLoaded)
        list << wxT("    ") << line << wxT("\n");
    return wxString::Format(_("Because the program terminated abnormally last time,\nthese documents were not "
                              "opened automatically this time:\n\n%s\nThey will be loaded again as usual at the "
                              "next start. To open one now, choose it from the File menu's list named beside it."),
                            list);
}

wxString qmQuillmereApp::AssertionLogLine(const wxString& file, int line, const wxString& func, const wxString& cond,
                                          const wxString& msg)
{
    wxString text = wxString::Format(wxT("Toolkit assertion \"%s\" failed in %s() at %s:%d"), cond, func, file, line);
    if (!msg.empty())
        text << wxT(": ") << msg;
    return text;
}

void qmQuillmereApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                                     const wxChar* msg)
{
#ifdef NDEBUG
    // Straight into the log file: a log target that shows windows would turn it into a box again, and an
    // assertion may fail on any thread.
    const wxString text = AssertionLogLine(file ? file : wxT(""), line, func ? func : wxT(""), cond ? cond : wxT(""),
                                           msg ? msg : wxT(""));
    FILE* out = m_logFile ? m_logFile : stderr;
    fprintf(out, "%s\n", static_cast<const char*>(text.utf8_str()));
    fflush(out);
#else
    VeltraneApp::OnAssertFailure(file, line, func, cond, msg);
#endif
}

// ---- The start ----

bool qmQuillmereApp::OnInit()
{
    qmInstallTestAnswers();
    StartLogging();
    SetToolkitOptions();
    wxString inputFile;
    if (!HandleCommandLine(inputFile))
        return false;
    if (!HandOverOrServe(inputFile))
        return AbandonStart(0);
    RegisterHandlers();
    if (!ChooseSettingsStore())
        return AbandonStart(-1);
    ChooseLanguage();
    ApplyToolBarCustomisations();
    OpenResourceArchive();
    ConfigureProjectManager();
    LoadUserSettings();
    ApplyThemeSettings();
    if (!SettleExternalDataDrive())
        return AbandonStart(-1);
    LoadToolSupport();
    CreateMainWindow();
    OpenStartDocuments(inputFile);
    return FinishStart();
}

void qmQuillmereApp::StartLogging()
{
    m_initialising = true;
    wxSystemOptions::SetOption(wxT("filesys.no-mimetypesmanager"), 1);
    // Per-user folders are named after the application name. The display name captions the toolkit's own
    // questions (the save question of a changed outline among them), so it is the name every other caption
    // shows, without the version.
    SetAppName(wxT("quillmere"));
    SetAppDisplayName(qmAPP_TITLE);

    m_logFile = qmOpenLogFile(wxGetUserStateFolder(), &m_logOwnStart);
    if (m_logFile)
    {
        m_logFileTarget = new wxLogStderr(m_logFile);
        delete wxLog::SetActiveTarget(m_logFileTarget);
        wxLog::SetVerbose(true);
    }
    wxHandleFatalExceptions(true);

    m_projectManager = new qmProjectManager;
    qmSetBeforeMessageBoxHook(&QuillmereCloseSplashBeforeMessage);
    qmSetWriterMessageShower(&QuillmereShowWriterMessage);
    qmSetStructureHelpHandler(&g_quillmereStructureHelp);
    // A document, folder or address that the desktop had no program for is said on screen, as the
    // desktop's own shell would have said it.
    qmSetDesktopOpenFailureReporter([](const wxString& message) {
        qmMessageBox(message, _("Open"), wxOK | wxICON_EXCLAMATION, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    });
    // A failed outline integrity check shows the full report dialog, not the model's plain question.
    qmInstallIntegrityProblemDialog();

    m_previousLog = wxLog::GetActiveTarget();
    m_startLog = new qmLog(m_previousLog, [this] { ShowSplashScreen(false); });
    wxLog::SetActiveTarget(m_startLog);
}

void qmQuillmereApp::SetToolkitOptions()
{
    m_countdownTimer = new wxCountdownTimer;
    m_countdownTimer->AddListener(this);
    qmInstallLayoutBeforeShow(true);
    qmInstallModalGuard(true);
    qmInstallEnterPressesDefault(true);
    // The "msw." options of the design mean nothing to GTK.
    wxSystemOptions::SetOption(wxT("desktop.desktopmargin.x"), 0);
    wxSystemOptions::SetOption(wxT("desktop.desktopmargin.y"), 80);
    wxUpdateUIEvent::SetUpdateInterval(20);

    wxString lockFolder;
    if (!qmGetEnvPath(wxT("XDG_RUNTIME_DIR"), &lockFolder) || !wxDirExists(lockFolder))
        lockFolder = wxGetUserStateFolder();
    wxLogNull quiet;
    m_checkerName = wxString(qmAPP_TITLE_WITH_VERSION) + wxT("-") + wxGetUserId();
    m_checkerFolder = lockFolder;
    m_checker = new wxSingleInstanceChecker;
    m_checker->Create(m_checkerName, m_checkerFolder);
}

bool qmQuillmereApp::TakeOverLockOfEndedInstance()
{
    // The lock names the process that holds it, and the checker takes any process of that id for a running
    // instance. One killed a moment ago may still be in the process table (its parent has not collected
    // it); one killed long ago has left its id to whatever process got it since, another program that will
    // never answer. Either way the lock is ours to take: only a running instance of this program that did
    // not answer (busy in a dialog) keeps it.
    const wxString lock = wxFileName(m_checkerFolder, m_checkerName).GetFullPath();
    // The lock holds a process id and a line end; anything much longer is no lock of ours.
    std::string bytes;
    if (!qmReadWholeFile(lock, bytes, 64))
        return false;
    wxString text = wxString::FromAscii(bytes.data(), bytes.size());
    long pid = 0;
    text.Trim(true).Trim(false);
    if (!text.ToLong(&pid) || qmProcessRunsThisProgram(pid))
        return false;
    wxLogNull quiet;
    wxDELETE(m_checker);
    wxRemoveFile(lock);
    m_checker = new wxSingleInstanceChecker;
    return m_checker->Create(m_checkerName, m_checkerFolder) && !m_checker->IsAnotherRunning();
}

bool qmQuillmereApp::HandleCommandLine(wxString& inputFile)
{
    const wxArrayString arguments = argv.GetArguments();
    const qmCommandLine commandLine = qmParseCommandLine(static_cast<int>(arguments.size()), &arguments[0]);
    switch (commandLine.action)
    {
    case qmCommandLineAction::ShowUsage:
        fputs(commandLine.usage.utf8_str(), stdout);
        fflush(stdout);
        return AbandonStart(0);
    case qmCommandLineAction::UsageAfterError:
        fputs(commandLine.error.utf8_str(), stderr);
        fputs(commandLine.usage.utf8_str(), stderr);
        fflush(stderr);
        return AbandonStart(1);
    case qmCommandLineAction::ShowVersion:
    {
        // The banner is logged as the design asks, and printed, because nobody reads the log for it.
        const wxString banner = qmVersionBanner();
        wxLogInfo(wxT("%s"), banner);
        fputs((banner + wxT("\n")).utf8_str(), stdout);
        fflush(stdout);
        return AbandonStart(0);
    }
    case qmCommandLineAction::Run:
        break;
    }
    inputFile = commandLine.inputFile;
    m_useLocalSettings = commandLine.localSettings;
    return true;
}

bool qmQuillmereApp::HandOverOrServe(const wxString& inputFile)
{
    const wxString socket = qmInstanceSocketPath(qmHAND_OVER_SERVICE, wxGetUserCacheFolder());
    if (m_checker && m_checker->IsAnotherRunning())
    {
        // The running instance has another working folder: it gets the file's full path.
        wxString path = inputFile;
        if (!path.empty())
            path = wxFileName(path).GetAbsolutePath();
        if (qmHandOverToRunningInstance(socket, path))
            return false;
        if (!TakeOverLockOfEndedInstance())
        {
            qmMessageBox(qmHandOverBusyMessage(), GetProductName(), wxOK | wxICON_INFORMATION, nullptr);
            return false;
        }
    }
    // This start is the instance that runs: the log of an earlier run, which has ended, gives way to its own.
    qmDropEarlierLogLines(m_logFile, m_logOwnStart);
    // A socket left by a crashed instance is replaced: no instance holds the checker.
    m_server = new qmServer;
    wxLogNull quiet;
    if (socket.empty() || !m_server->Create(socket))
    {
        delete m_server;
        m_server = nullptr;
    }
    return true;
}

void qmQuillmereApp::RegisterHandlers()
{
    srand(static_cast<unsigned int>(time(nullptr)));
    static bool s_memoryHandlerAdded = false;
    if (!s_memoryHandlerAdded)
    {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        s_memoryHandlerAdded = true;
    }
    // Every archive entry, whoever reads it through the file system, is read within the archive limits.
    qmProgramArchiveHandler();
    // Every picture, whoever loads it, is decoded only after the checks of the checked loader.
    qmRegisterProgramImageHandlers();
    // Every page of HTML, whoever shows or prints it, passes the check for characters the toolkit cannot take.
    qmInstallHtmlChecks();
    qmInstallRichTextFileHandlers();
    InstallHelpAndArtwork();
    m_imageCache->SetCacheFolderToTemporary();
    m_imageCache->LoadIndex();
}

bool qmQuillmereApp::ChooseSettingsStore()
{
    qmStoreLocation location;
    location.programFolder = qmFindProgramFolder(argv.GetArguments()[0], wxGetCwd(), wxT(QM_INSTALLED_DATA_FOLDER));
    SetAppDir(location.programFolder);
    if (m_useLocalSettings)
        qmApplyLocalSettingsSwitch(location);
    if (!qmApplyStartupFile(location, &QuillmereChooseDrive))
        return false;
    SetAppDir(location.programFolder);
    m_useLocalSettings = location.useLocalSettings;
    m_settingsFilePath = location.settingsFilePath;
    m_runningFromExternalDrive = location.runningFromExternalDrive;
    m_externalDrive = location.externalDrive;
    if (!location.notice.empty())
        ShowNotice(location.notice);

    const wxString storePath =
        m_useLocalSettings ? m_settingsFilePath : wxJoinPath(wxGetUserConfigFolder(), qmSETTINGS_FILE_NAME);
    QuillmereSetAsideDamagedSettings(storePath);
    m_projectManager->SetConfig(new qmSettingsStore(storePath), true);
    // Code that reaches the settings through the toolkit's global store (the outline document's
    // services, which write the autosave record, and the spelling engine) must find this store, not make
    // a second one of its own that the next start never reads.
    wxConfigBase::Set(m_projectManager->GetConfig());
    return true;
}

void qmQuillmereApp::ChooseLanguage()
{
    const wxString programFolder = GetAppDir();
    m_languages = qmFindLanguages(programFolder);
    wxString name = m_projectManager->GetStringSetting(wxT("Misc/LanguageName"), wxEmptyString);
    if (name.empty())
    {
        name = qmDEFAULT_LANGUAGE_NAME;
        m_projectManager->WriteString(wxT("Misc/LanguageName"), name);
    }
    int language = qmChooseLanguage(name, m_languages);
    const auto canonical = [](int id) {
        const wxString text = wxLocale::GetLanguageCanonicalName(id);
        return text.empty() ? wxString(wxT("<unknown>")) : text;
    };

    wxLocale::AddCatalogLookupPathPrefix(programFolder);
    m_locale.reset(new wxLocale);
    if (m_locale->Init(language, wxLOCALE_LOAD_DEFAULT))
        m_locale->AddCatalog(wxT("quillmere"));
    else
    {
        const wxString first = wxString::Format(
            wxT("Could not initialise locale for language %d (%s). Trying system locale.\n"), language,
            canonical(language));
        wxLogVerbose(wxT("%s"), first);
        fputs(first.utf8_str(), stdout);
        wxLocale::AddCatalogLookupPathPrefix(programFolder + wxT("/") + qmFALLBACK_LANGUAGE_FOLDER);
        language = wxLocale::GetSystemLanguage();
        m_locale.reset(new wxLocale);
        if (language == wxLANGUAGE_UNKNOWN || !m_locale->Init(language, wxLOCALE_LOAD_DEFAULT))
        {
            const wxString second =
                wxString::Format(wxT("Could not initialise locale for %d (%s) either.\n"), language, canonical(language));
            wxLogVerbose(wxT("%s"), second);
            fputs(second.utf8_str(), stdout);
            m_locale.reset();
        }
    }
    fflush(stdout);
    m_languageId = language;
}

void qmQuillmereApp::OpenResourceArchive()
{
    const wxString languageFolder = m_locale ? m_locale->GetCanonicalName() : wxString();
    const wxString archive = qmChooseResourceArchive(GetAppDir(), languageFolder);
    m_resources.Init(GetAppDir(), archive);
    m_archivePath = m_resources.GetArchivePath();
}

void qmQuillmereApp::ConfigureProjectManager()
{
    m_projectManager->Initialise(GetAppDir());
    m_projectManager->SetHeaderColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_projectManager->SetMultiDocumentMode(false);
    m_projectManager->SetPerProjectDataFolder(true);
    m_projectManager->SetNewProjectFileKind(2);
    m_projectManager->SetHeaderStyle(20);
    m_projectManager->SetHeaderDragUndocks(false);
    m_projectManager->SetUpdateFrameTitles(false);
    m_projectManager->LoadSettings(m_projectManager->GetConfig());
    SetUpUserFolders();
}

void qmQuillmereApp::LoadUserSettings()
{
    m_settings.reset(new qmSettings);
    m_settings->Init();
    m_htmlPrinting = new pmHtmlEasyPrinting(m_settings->GetMessageTitle(), nullptr);
    LoadSettings();
}

void qmQuillmereApp::ApplyThemeSettings()
{
    // The design's test of the operating system's version and visual styles is Windows-only: on GTK
    // the theme takes a colour only when the user asks for the panel colour.
    if (m_settings->m_usePanelColour)
    {
        const wxColour colour = m_settings->m_panelColour;
        m_theme.SetColour(wxSYS_COLOUR_BTNFACE, colour);
        m_theme.SetColour(wxUI_THEME_COLOUR_AUI_BASE, colour);
        m_theme.SetEnabled(true);
        m_themeApplied = true;
        m_projectManager->SetTheme(&m_theme);
    }
    m_projectManager->ApplyTheme();
}

bool qmQuillmereApp::SettleExternalDataDrive()
{
    if (m_settings->m_useExternalDriveForData && m_externalDrive.empty())
    {
        wxString drive;
        switch (QuillmereChooseDrive(true, drive))
        {
        case qmDriveChoice::Cancel: return false;
        case qmDriveChoice::NotRequired:
            m_settings->m_useExternalDriveForData = false;
            m_projectManager->WriteBool(wxT("Misc/UseExternalDriveForData"), false);
            break;
        case qmDriveChoice::Chosen: m_externalDrive = drive; break;
        }
    }
    m_outlinerOnly = m_projectManager->GetBoolSetting(wxT("General/PlotweaveOnly"), false);
    return true;
}

void qmQuillmereApp::LoadToolSupport()
{
    // The setup wizard on a first run. Runs of the program that must not wait for a person
    // (smoke tests, timing) skip it.
    if (m_projectManager->GetLongSetting(wxT("General/SetupWizardRunLastVersion"), 0) == 0 &&
        !wxGetEnv(kQuillmereSkipSetupWizardVariable, nullptr))
        RunSetupWizard(nullptr);
    if (m_settings->m_showSplashScreen && !m_startLog->HasLogged())
        ShowSplashScreen(true);
    // The writer's own lists found damaged (addresses, templates, rules, words) are named in one box.
    qmWriterMessageBatch damagedLists;
    ApplyToolTipSetting();
    m_keywords->Load();
    QueueSampleProjectForFavourites();
    LoadEditorCommands();
    CreateSpellChecker();
    m_addressBook.Load();
    m_structureTemplates->LoadAtStartUp();
    qmStartReports(*m_settings, m_reportExport);
    InstallOutlineServices(true);
    wxToolTip::SetDelay(4000);

    m_docManager = new qmPlotweaveDocManager;
    // Open starts where the writer last opened or saved a project; a last file that is gone (or the
    // sample named before any was opened, when no samples are installed) leaves an empty folder, so the
    // writer's documents folder serves instead.
    const wxString lastFile = m_settings->m_lastFile.empty() ? wxString() : wxNormalisePath(m_settings->m_lastFile);
    m_docManager->SetLastDirectory(qmChooserStartFolder(wxFileExists(lastFile) ? wxPathOnly(lastFile) : wxString()));
    ApplyVisualProperties();
    SetUpProjectManager();
    InitRecordDatabaseLook();

    static const wxArtID kQuillmereSmallIcons[] = {
        wxART_NORMAL_FILE, wxART_FOLDER, wxART_FOLDER_OPEN, wxART_FIND, wxART_INFORMATION,
        wxART_WARNING,     wxART_HELP,   wxART_REPORT_VIEW, wxART_LIST_VIEW,
    };
    for (const wxArtID& id : kQuillmereSmallIcons)
        m_smallImages.Add(wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(16, 16)));
    LoadBookResources();
    m_autoReplace.reset(new wxRichTextAutoReplaceDatabase);
    wxRichTextAutoReplaceDatabase::SetGlobalDatabase(m_autoReplace.get());
    qmLoadAutoReplaceDatabase(*m_autoReplace, GetUserDataDir() + wxT("/autoreplace.db"));
}

bool qmLoadAutoReplaceDatabase(wxRichTextAutoReplaceDatabase& database, const wxString& path)
{
    if (wxFileExists(path))
    {
        const bool loaded = database.LoadFile(path);
        if (database.GetCount() == 0 && !loaded)
            database.CreateDefaults();
        return loaded;
    }
    database.CreateDefaults();
    return database.SaveFile(path);
}

void qmQuillmereApp::SetUpProjectManager()
{
    m_projectManager->SetResourcePrefix(m_resources.GetArchiveURL() + wxT("#zip:"));
    m_projectManager->SetAppName(_("Quillmere"));
    m_projectManager->SetProjectExtension(wxT("qms"));
    m_projectManager->SetWebAddress(qmPROJECT_FILE_NAMESPACE);
    wxIcon projectIcon;
    projectIcon.CopyFromBitmap(wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_OTHER, wxSize(16, 16)));
    m_projectManager->SetAppIcon(projectIcon);

    static const struct
    {
        const wxChar* nodeType;
        const char* art;
    } kQuillmereTreeIcons[] = {
        { wxT("project"), wxART_HARDDISK },       { wxT("projecttab"), wxART_HARDDISK },
        { wxT("folder"), wxART_FOLDER },          { wxT("toplevel"), wxART_FOLDER },
        { wxT("searchtab"), wxART_FIND },         { wxT("dialogsfolder"), wxART_FOLDER_OPEN },
        { wxT("bitmapsfolder"), wxART_FOLDER_OPEN }, { wxT("image"), wxART_MISSING_IMAGE },
        { wxT("url"), wxART_GO_HOME },            { wxT("text"), wxART_NORMAL_FILE },
        { wxT("shortcut"), wxART_GO_FORWARD },    { wxT("collage"), wxART_REPORT_VIEW },
    };
    for (const auto& icon : kQuillmereTreeIcons)
        m_projectManager->AddImage(icon.nodeType, wxArtProvider::GetBitmap(icon.art, wxART_OTHER, wxSize(16, 16)));
}

void qmQuillmereApp::CreateMainWindow()
{
    const wxRect rect = m_projectManager->GetMainWindowRect();
    // Without the main-window library (the application's own tests) a plain frame stands in.
    if (qmMainWindowMaker maker = qmGetMainWindowMaker())
        m_mainWindow = maker(true, m_outlinerOnly, m_docManager, nullptr, qmMAIN_WINDOW_ID, m_settings->GetAppTitle(),
                             rect.GetPosition(), rect.GetSize(), wxDEFAULT_FRAME_STYLE);
    else
        m_mainWindow = new wxFrame(nullptr, qmMAIN_WINDOW_ID, _("Quillmere"), rect.GetPosition(), rect.GetSize(),
                                   wxDEFAULT_FRAME_STYLE);
    m_projectManager->SetFrame(m_mainWindow);
    const int frameStatus = m_settings->m_frameStatus;
    if (frameStatus == 2)
        m_mainWindow->Iconize(true);
    else if (frameStatus == 3)
    {
        m_mainWindow->Show();
        m_mainWindow->Maximize(true);
    }

    m_htmlPrinting->SetStandardFonts(m_settings->m_printSize);
    m_htmlPrinting->SetParentWindow(m_mainWindow);
    m_projectManager->SetPrinter(m_htmlPrinting);

    if (wxConfigBase* store = m_projectManager->GetConfig())
    {
        store->SetPath(wxT("/ScrapbookFileHistory"));
        m_projectManager->GetFileHistory().Load(*store);
        store->SetPath(wxT("/"));
        m_projectManager->SetKeptFileHistoryGroup(wxT("/ScrapbookFileHistory"));
        GetToolHost().LoadHomeLists(*store);
    }
    if (!m_outlinerOnly)
        m_projectManager->RebuildTree();
    AttachDesktopPresence();

    // Where the writer left it, handed to the toolkit before the first show (a maximised window is shown
    // already, an iconised one keeps the window manager's place).
    if (frameStatus != 2)
        qmPlaceBeforeFirstShow(m_mainWindow, rect);
    m_mainWindow->Show();
    m_mainWindow->Update();
    SetTopWindow(m_mainWindow);
    g_quillmereStartDialogPlacer.reset(new QuillmereStartDialogPlacer(m_mainWindow, frameStatus == 3));
    wxLogVerbose(wxT("Main window %d shown %ld ms after the process started."), m_mainWindow->GetId(),
                 qmMillisecondsSinceProcessStart());
}

void qmQuillmereApp::OpenStartDocuments(const wxString& inputFile)
{
    // Work folders that a killed or crashed run left in the temporary folder go now; those of other
    // running instances stay.
    qmRemoveLeftWorkFolders(wxGetTemporaryFolder());
    // The record speaks of the last run; this run starts with nothing open and keeps its own.
    if (wxConfigBase* store = m_projectManager ? m_projectManager->GetConfig() : nullptr)
    {
        m_hasOutlinesOpenRecord = qmReadOpenDocumentsRecord(*store, wxT("Plotweave"), m_outlinesOpenAtLastEnd);
        qmWriteOpenDocumentsRecord(*store, wxT("Plotweave"), wxArrayString());
    }
    int restored = 0;
    for (const wxChar* kind : { wxT("Plotweave"), wxT("Pinboard") })
    {
        if (RecoverAutoSavedFiles(kind))
            ++restored;
    }
    restored += RecoverUnrecordedOutlineCopies();
    // With nothing restored, the default workspace (when the file sets keep one) takes the place of
    // the last documents; the command line's documents open either way.
    bool openLast = restored == 0;
    if (openLast)
        if (qmStartupWorkspaceOpener opener = qmGetStartupWorkspaceOpener())
            openLast = !opener();
    if (restored == 0)
        OpenStartOutline(inputFile, openLast);
    // After the outline and before any scrapbook opens: a recovered scrapbook replaces the command
    // line's and the last exit's scrapbooks.
    const bool scrapbookRecovered = !GetToolHost().IsOutlinerOnly() && GetToolHost().RecoverScrapbookAutoSave();
    if (!GetToolHost().IsOutlinerOnly())
        OpenStartTools(inputFile, openLast, scrapbookRecovered);
    ShowSplashScreen(false);
    // What the start opened is in front before any notice or tip comes up over it.
    GetToolHost().ShowStartPage();
    ShowStartDocument();
    if (m_abnormalLastExit)
    {
        const wxArrayString notLoaded = DocumentsNotLoadedAtStart(inputFile);
        if (!notLoaded.empty())
            m_projectManager->MessageBox(AbnormalExitMessage(notLoaded), _("Quillmere"), wxOK | wxICON_INFORMATION,
                                         m_mainWindow);
    }
    qmOfferSavedCrashReport(wxGetUserStateFolder(), m_mainWindow);
    // A run that ends by itself once it is ready waits for nobody.
    wxString quitWhenReady;
    if (!wxGetEnv(kQuillmereQuitWhenReadyVariable, &quitWhenReady) || quitWhenReady.empty())
        GetToolHost().ShowStartupTips(true);
    // The questions and notices above took the keys with them when they closed.
    GetToolHost().FocusToolInFront();
}

void qmQuillmereApp::ShowStartDocument()
{
    if (!m_startToolToShow.empty())
        ShowTool(wxGetTranslation(m_startToolToShow));
}

namespace
{
bool AppNoticeHistoryHolds(const wxFileHistory& history, const wxString& path)
{
    for (size_t i = 0; i < history.GetCount(); ++i)
        if (history.GetHistoryFile(i) == path)
            return true;
    return false;
}
} // namespace

wxArrayString qmQuillmereApp::DocumentsNotLoadedAtStart(const wxString& inputFile)
{
    wxArrayString lines;
    const std::vector<bool>& choices = m_settings ? m_settings->GetLoadLastChoices() : std::vector<bool>();
    const auto wanted = [&choices](size_t tool) { return tool < choices.size() && choices[tool]; };
    const auto open = [this, &inputFile](const wxString& path) {
        if (path == inputFile || m_startRecoveredFiles.Index(path) != wxNOT_FOUND)
            return true;
        if (m_docManager)
            for (wxDocument* document : m_docManager->GetDocumentsVector())
                if (document->GetFilename() == path)
                    return true;
        return false;
    };
    wxArrayString listed;
    const auto note = [&lines, &listed, &open](const wxString& path, const char* list) {
        if (path.empty() || !wxFileExists(path) || open(path) || listed.Index(path) != wxNOT_FOUND)
            return;
        listed.Add(path);
        lines.Add(wxString::Format(_("%s (File > %s)"), wxFileName(path).GetFullName(), wxGetTranslation(list)));
    };
    // In the order of the load-last choices: outline project, scrapbook, journal, notebook, pinboard.
    wxConfigBase* store = m_projectManager ? m_projectManager->GetConfig() : nullptr;
    if (wanted(0) && m_hasOutlinesOpenRecord)
    {
        // The projects open when the program ended, which need not be the last one opened (a project
        // opened in a window of its own and closed again).
        for (const wxString& path : m_outlinesOpenAtLastEnd)
            note(path, wxTRANSLATE("Recent Plotweave"));
    }
    else if (wanted(0) && store)
    {
        wxFileHistory history(9, 5051);
        store->SetPath(wxT("/FileHistory"));
        LoadFileHistory(history, *store);
        store->SetPath(wxT("/"));
        if (history.GetCount() > 0)
            note(history.GetHistoryFile(0), wxTRANSLATE("Recent Plotweave"));
    }
    if (GetToolHost().IsOutlinerOnly())
        return lines;
    if (wanted(1) && m_projectManager)
    {
        // Those open at the last normal end, and the one the history (kept on disk as it changes) has last:
        // a scrapbook opened since that end was open when the program ended.
        wxArrayString scrapbooks = m_projectManager->GetRememberedProjects();
        if (m_projectManager->GetFileHistory().GetCount() > 0)
            scrapbooks.Add(m_projectManager->GetFileHistory().GetHistoryFile(0));
        wxFileHistory& history = m_projectManager->GetFileHistory();
        for (const wxString& path : scrapbooks)
        {
            if (m_projectManager->IsProjectOpen(path))
                continue;
            const size_t before = lines.size();
            note(path, wxTRANSLATE("Recent Scrapbooks"));
            // The notice sends the writer to the recent scrapbooks: the scrapbook is to be found there.
            if (lines.size() > before && !AppNoticeHistoryHolds(history, path))
                m_projectManager->AddToFileHistory(path);
        }
    }
    const struct
    {
        size_t choice;
        const wxChar* group;
        const char* list;
    } kTools[] = {{2, wxT("Journal"), wxTRANSLATE("Recent Journals")},
                  {3, wxT("Notebook"), wxTRANSLATE("Recent Notebooks")},
                  {4, wxT("Pinboard"), wxTRANSLATE("Recent Pinboards")}};
    for (const auto& tool : kTools)
        if (wanted(tool.choice) && m_projectManager)
            note(m_projectManager->GetStringSetting(wxString(tool.group) + wxT("/LastFile"), wxEmptyString), tool.list);
    return lines;
}

void qmQuillmereApp::OpenStartOutline(const wxString& inputFile, bool openLast)
{
    if (!qmIsPlotweaveFile(inputFile))
    {
        if (openLast)
            OpenLastPlotweaveProject();
        return;
    }
    if (!wxFileExists(inputFile))
    {
        qmMessageBox(MissingProjectMessage(inputFile), GetProductName(), wxOK | wxICON_WARNING, m_mainWindow);
        return;
    }
    m_openingFromCommandLine = true;
    if (OpenPlotweaveProject(inputFile, false))
        ShowAtStartEnd(qmDOCUMENT_KIND_OUTLINE);
    m_openingFromCommandLine = false;
}

void qmQuillmereApp::ShowAtStartEnd(int kind)
{
    // The file the start was given is the one the writer asked for (a double click in the file manager):
    // its tool is in front once the start is over, whatever the tools opened after it, or a recovered
    // document, would otherwise bring forward.
    m_startToolToShow = ToolPageOfKind(kind);
}

void qmQuillmereApp::OpenStartTools(const wxString& inputFile, bool openLast, bool scrapbookRecovered)
{
    qmToolHost& tools = GetToolHost();
    if (tools.HasTool(qmDOCUMENT_KIND_SCRAPBOOK) && !scrapbookRecovered)
    {
        if (IsScrapbookFileName(inputFile))
        {
            if (OpenScrapbook(inputFile, false))
                ShowAtStartEnd(qmDOCUMENT_KIND_SCRAPBOOK);
        }
        else if (openLast)
            OpenDefaultScrapbook();
    }
    const struct
    {
        int kind;
        bool (qmQuillmereApp::*open)(const wxString&, bool);
        bool (qmQuillmereApp::*openDefault)();
    } kStartTools[] = {
        { qmDOCUMENT_KIND_JOURNAL, &qmQuillmereApp::OpenJournal, &qmQuillmereApp::OpenDefaultJournal },
        { qmDOCUMENT_KIND_NOTEBOOK, &qmQuillmereApp::OpenNotebook, &qmQuillmereApp::OpenDefaultNotebook },
        { qmDOCUMENT_KIND_PINBOARD, &qmQuillmereApp::OpenPinboard, &qmQuillmereApp::OpenDefaultPinboard },
    };
    // The kind may be read from the file's content: read it once.
    const int inputKind = inputFile.empty() ? qmDOCUMENT_KIND_NONE : qmDocumentKindOfFile(inputFile);
    for (const auto& tool : kStartTools)
    {
        if (inputKind == tool.kind && tools.HasTool(tool.kind))
        {
            if ((this->*tool.open)(inputFile, false))
                ShowAtStartEnd(tool.kind);
        }
        else if (openLast)
            (this->*tool.openDefault)();
    }
}

bool qmQuillmereApp::FinishStart()
{
    // The settings object holds the key and writes it at exit: it must hold this start's language, or its
    // save puts the old one back and every start takes the language for changed.
    if (m_settings)
        m_settings->m_previousLanguage = m_languageId;
    m_projectManager->WriteInt(wxT("Misc/PreviousLanguage"), m_languageId);
    m_initialising = false;
    g_quillmereStartDialogPlacer.reset();
    RestoreLogTarget();
    wxString quit;
    if (wxGetEnv(kQuillmereQuitWhenReadyVariable, &quit) && !quit.empty())
        CallAfter([this] {
            // The start's measurement reads this line as the moment the window stood ready.
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            m_mainWindow->Close(true);
        });
    qmRunTestCommands(m_mainWindow);
    return true;
}

bool qmQuillmereApp::AbandonStart(int exitStatus)
{
    m_abandonedStart = true;
    m_initialising = false;
    g_quillmereStartDialogPlacer.reset();
    // The settings marked the program as running when they were read: a start that stops here never
    // ran, and the next start must not take it for a crash.
    if (m_settings && GetConfig())
        m_settings->RestoreRunningMarker(*GetConfig());
    if (exitStatus >= 0)
        g_quillmereStartExitStatus = exitStatus;
    RestoreLogTarget();
    // The toolkit runs no exit handler after a start that failed; this one frees and writes nothing.
    OnExit();
    return false;
}

void qmQuillmereApp::RestoreLogTarget()
{
    if (m_startLog && wxLog::GetActiveTarget() == m_startLog)
    {
        wxLog::SetActiveTarget(m_previousLog);
        delete m_startLog;
    }
    m_startLog = nullptr;
}

void qmQuillmereApp::ShowNotice(const wxString& notice)
{
    ShowSplashScreen(false);
    wxMessageBox(notice, _("Quillmere"), wxOK | wxICON_INFORMATION);
}

// ---- Services ----

wxString qmQuillmereApp::GetResourceArchivePath() const
{
    return m_archivePath;
}

bool qmQuillmereApp::UseToolTips() const
{
    return m_settings ? m_settings->m_showToolTips : true;
}

bool qmQuillmereApp::LoadSettings()
{
    wxConfigBase* store = m_projectManager ? m_projectManager->GetConfig() : nullptr;
    if (!store || !m_settings)
        return false;
    m_settings->Load(*store);
    SetEditorBackground(m_settings->m_editorBackgroundStyle, m_settings->m_editorBackgroundBitmap,
                        m_settings->m_editorBackgroundColour);
    return true;
}

bool qmQuillmereApp::SaveSettings()
{
    wxConfigBase* store = m_projectManager ? m_projectManager->GetConfig() : nullptr;
    if (!store || !m_settings)
        return false;
    m_settings->Save(*store);
    return m_projectManager->SaveSettings();
}

// The outline model reaches these application objects through hooks; they are removed before the
// objects go, so nothing can reach a destroyed list.
void qmQuillmereApp::InstallOutlineServices(bool install)
{
    static std::unique_ptr<qmAddressBookToolAccess> addressBookAccess;
    if (install && !addressBookAccess)
        addressBookAccess = std::make_unique<qmAddressBookToolAccess>(m_addressBook);
    qmSetAddressBookAccess(install ? addressBookAccess.get() : nullptr);
    qmSetPlotweaveKeywordLists(install ? m_keywords.get() : nullptr);
    qmSetStandardStructureTemplates(install ? m_structureTemplates.get() : nullptr);
    if (install)
        qmInstallPlotweaveDBInterface();
}

int qmQuillmereApp::OnExit()
{
    if (m_exitHandled)
        return 0;
    m_exitHandled = true;
    if (m_countdownTimer)
    {
        if (m_countdownTimer->IsRunning())
            m_countdownTimer->Stop();
        m_countdownTimer->RemoveListener(this);
        wxDELETE(m_countdownTimer);
    }
    if (m_imageCache)
    {
        m_imageCache->Flush();
        m_imageCache.reset();
    }
    if (m_abandonedStart)
    {
        // Whatever the start put into the store stays in memory: an early end writes nothing.
        if (qmSettingsStore* store = dynamic_cast<qmSettingsStore*>(GetConfig()))
            store->KeepFileUnchanged();
    }
    else
        SaveAtExit();
    ForgetGlobalStore();
    ReleaseAtExit();
    ReleaseSpellChecker();
    qmRemoveTestAnswers();
    qmInstallLayoutBeforeShow(false);
    qmInstallModalGuard(false);
    qmInstallEnterPressesDefault(false);
    return VeltraneApp::OnExit();
}

void qmQuillmereApp::ForgetGlobalStore()
{
    // The toolkit deletes its global store when it exits; this one belongs to the project manager.
    if (m_projectManager && m_projectManager->GetConfig() && wxConfigBase::Get(false) == m_projectManager->GetConfig())
        wxConfigBase::Set(nullptr);
}

void qmQuillmereApp::SaveAtExit()
{
    SaveSettings();
    SaveEditorCommands();
    if (m_addressBook.IsModified())
        m_addressBook.Save();
}

void qmQuillmereApp::ReleaseAtExit()
{
    if (m_projectManager)
    {
        m_projectManager->DeleteTemporaryFiles();
        wxConfigBase* store = m_projectManager->GetConfig();
        if (store && m_settings && m_settings->m_saveFileHistories)
        {
            m_projectManager->SaveSettings(store);
            store->SetPath(wxT("/ScrapbookFileHistory"));
            m_projectManager->GetFileHistory().Save(*store);
            store->SetPath(wxT("/"));
        }
        m_projectManager->ShutDown();
    }
    wxDELETE(m_docManager);
    RemoveHelpAndArtwork();
    ReleaseDesktopPresence();
    if (m_projectManager)
        m_projectManager->SetPrinter(nullptr);
    wxDELETE(m_htmlPrinting);
    qmStopReports(m_reportExport);
    InstallOutlineServices(false);
    wxDELETE(m_checker);
    wxDELETE(m_server);
    // Later messages go to the standard error stream, not through the file target.
    if (m_logFileTarget && wxLog::GetActiveTarget() == m_logFileTarget)
    {
        wxLog::SetActiveTarget(new wxLogStderr);
        wxDELETE(m_logFileTarget);
    }
}

void qmQuillmereApp::OnFatalException()
{
    GenerateDebugReport();
}

void qmQuillmereApp::GenerateDebugReport()
{
    if (m_logFile)
        fflush(m_logFile);
    const wxString folder = wxGetUserStateFolder();
    qmSaveCrashReport(folder, folder + wxT("/") + qmLOG_FILE_NAME);
}

wxString qmQuillmereApp::GetSupportFilePath(const wxString&, const wxString&) const
{
    return wxEmptyString;
}

void qmQuillmereApp::ShowSplashScreen(bool show)
{
    if (!show)
    {
        if (m_splash)
        {
            qmSplashScreen* splash = m_splash;
            m_splash = nullptr;
            splash->Hide();
            splash->Destroy();
        }
        return;
    }
    if (m_splash)
        return;
    wxBitmap bitmap;
    if (!LoadResourceBitmap(bitmap, wxT("Resources/splash.png"), wxBITMAP_TYPE_PNG) || !bitmap.IsOk())
        return;
    m_splash = new qmSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 4000, nullptr, wxID_ANY,
                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR);
    m_splash->Update();
    Yield(true);
}

bool qmQuillmereApp::OpenDocumentFile(const wxString& path)
{
    if (m_initialising)
    {
        m_pendingFile = path;
        return true;
    }
    // The tools' openers come with the tools.
    return false;
}

void qmQuillmereApp::SetEditorBackground(const wxString& style, const wxBitmap& bitmap, const wxColour& colour)
{
    m_editorBackgroundStyle = style;
    m_editorBackgroundBitmap = bitmap;
    m_editorBackgroundColour = colour;
}

int qmQuillmereApp::ApplyEditorWindowSettings(wxEditorContainerWindow* window, bool limit, int width)
{
    if (!window)
        return 0;
    window->SetSurroundColour(m_editorBackgroundColour);
    const bool useBitmap = m_editorBackgroundStyle != wxT("Colour") && m_editorBackgroundBitmap.IsOk();
    window->SetBackgroundBitmap(useBitmap ? m_editorBackgroundBitmap : wxNullBitmap);
    window->SetUseBackgroundColour(!useBitmap);
    const int border = limit ? 5 : 0;
    window->SetMaxPageWidth(limit ? width : 10000);
    window->SetNeverCentre(!limit);
    window->SetPageGaps(border, border);
    // The page margin belongs to the editor look as much as the width does: every rich-text pane comes
    // here when the look changes, so an open one takes a new margin now, not only when it is next made.
    if (auto* editor = qmDynamicCast<wxRichTextCtrl>(window->GetEditorWindow()))
        if (m_settings)
            qmSetRichTextEditorMargin(editor, m_settings->m_editorMargin);
    // The container only places its page when laid out: an open editor takes its new width now, not at
    // the next page shown.
    window->LayoutWindows();
    window->Refresh();
    return border;
}

void qmQuillmereApp::ApplyEditorBackgroundColour(wxWindow* window)
{
    if (!window)
        return;
    const bool useBitmap = m_editorBackgroundStyle != wxT("Colour") && m_editorBackgroundBitmap.IsOk();
    window->SetBackgroundColour(useBitmap ? wxColour(192, 192, 192) : m_editorBackgroundColour);
}

qmQuillmereApp* qmFindQuillmereApp()
{
    return dynamic_cast<qmQuillmereApp*>(wxApp::GetInstance());
}

void qmQuillmereApp::ApplyToolBarCustomisations()
{
    for (const wxChar* name : qmCustomisableToolBarNames)
    {
        auto* info = new wxToolBarCustomisationInfo(name);
        if (qmToolBarDefaultItems filler = qmGetToolBarDefaultItems(name))
            filler(*info);
        m_toolBarCustomisationManager.AddInfo(info);
    }
}

wxDocManager* qmQuillmereApp::GetPlotweaveDocManager() const
{
    return m_docManager;
}
