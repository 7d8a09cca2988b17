// The program's one application object: it owns the program-wide services and runs the start.
//
// The start (OnInit) runs its steps in a binding order, one function per group of steps: later
// steps read what earlier ones set (the program folder before "startup.cnf", the store before the
// language, the language before the resource archive, the settings before the main window). Every
// early end marks the start abandoned, so that nothing is saved afterwards. Steps whose subsystems
// have not been built yet are not in the sequence; each subsystem adds its step at its place.
#pragma once

#include "app/addressbook.h"
#include "toolhost/settings.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settingshost.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/workspacefiles.h"
#include "app/veltraneapp.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/text/appresources.h"
#include "controls/uitheme.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/imaglist.h>
#include <wx/intl.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class qmArtworkList;
class qmMySpellInterface;
class pvDictionaryManager;
class qmClipboardViewer;
class qmEditorCommandManager;
class qmLog;
class qmToolHost;
class qmPlotweaveDocManager;
class qmServer;
class pmProjectManager;
class wxCountdownEvent;
class wxIdleEvent;
class qmPlotweaveKeywords;
class qmStructureTemplates;
class qmPlotweaveReportExport;
class qmProjectManager;
class qmSplashScreen;
class qmTaskBarIcon;
class wxConfigBase;
class wxCountdownTimer;
class wxDC;
class wxDocTemplate;
class wxEditorContainerWindow;
class wxFrame;
class wxHtmlEasyPrinting;
class wxHtmlHelpController;
class wxHtmlLinkEvent;
class wxImageCache;
class wxSingleInstanceChecker;
class wxRichTextAutoReplaceDatabase;
struct qmStoreLocation;

class qmQuillmereApp : public VeltraneApp, public qmSettingsHost, public qmApplicationServices, public qmPreferencesHost
{
public:
    qmQuillmereApp();
    ~qmQuillmereApp() override;

    bool OnInit() override;
    // The end of a run, also after a start that ended early (then nothing is written): timers and
    // caches released, settings, editor commands and the address book saved, temporary files removed,
    // the projects closed and the store flushed, the owned objects deleted, the log file let go.
    // Runs once; always 0.
    int OnExit() override;
    // A crash: the report is packed into the state folder and offered at the next start.
    void OnFatalException() override;
    // A failed toolkit assertion in a release build goes to the program's log, never to a box in front of
    // the writer; a build for developers keeps the toolkit's box.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    // The line a failed assertion leaves in the log.
    static wxString AssertionLogLine(const wxString& file, int line, const wxString& func, const wxString& cond,
                                     const wxString& msg);
    void GenerateDebugReport();

    // ---- VeltraneApp slots ----
    wxString GetResourceArchivePath() const override;
    bool UseToolTips() const override;
    bool LoadSettings() override;
    bool SaveSettings() override;
    wxString GetSupportFilePath(const wxString& folder, const wxString& name) const override;

    // ---- What the settings and the user folders ask of the application ----
    bool IsRunningFromExternalDrive() const override { return m_runningFromExternalDrive; }
    wxString GetExternalDrive() const override { return m_externalDrive; }
    wxString GetSettingsFilePath() const override { return m_settingsFilePath; }
    wxString GetAppDir() const override { return VeltraneApp::GetAppDir(); }
    wxString MakeAbsoluteAppPath(const wxString& name) const override { return MakeAbsolutePath(name); }
    int GetLanguageId() const override { return m_languageId; }
    bool HasAbnormalLastExit() const override { return m_abnormalLastExit; }
    void SetAbnormalLastExit(bool abnormal) override { m_abnormalLastExit = abnormal; }
    wxToolBarCustomisationManager* GetToolBarCustomisationManager() override { return &m_toolBarCustomisationManager; }
    wxHtmlEasyPrinting* GetHtmlPrinting() override { return m_htmlPrinting; }
    // The user's preferences; none before the start has loaded them.
    qmSettings* GetSettings() const override { return m_settings.get(); }

    // ---- Services every tool reaches through the application ----
    // The project manager's configuration store; null before start-up made it.
    wxConfigBase* GetConfig() const;
    wxString GetProductName() const override;
    // The sorted names of the installed language folders, with "English (U.K.)".
    wxArrayString GetDisplayLanguages() const override { return m_languages; }
    // "Misc/DocumentDir"; empty when unset.
    wxString GetDocumentDir() const;
    // The margin kept on each side of an editor area.
    int GetEditorMargin() const { return 4; }
    // "Windows/MaxEditorWidth" (500 without settings) by 10000.
    wxSize GetMaxEditorSize() const override;
    // Tiles the bitmap over the rectangle.
    bool TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap);
    wxEditorCommandManager* GetEditorCommandManager() override;
    void HideSplashScreen() override { ShowSplashScreen(false); }

    // ---- Language, user folders and editor commands ----
    // "en_GB" unless a locale was set up at start-up; then its canonical name, "de" given as "de_DE".
    wxString GetLanguageCode() const;
    // A file the program keeps in its per-user cache folder: the plain name, then below the language
    // code, then below "en_GB"; see qmFindLocalisedFile.
    bool FindFileInTempFolder(const wxString& name, wxString& path, bool localisedOnly);
    // Fills the user data folder from the program folder. Always true.
    bool SetUpUserFolders();
    // "commands.dat" of the user data folder and the missing default file types.
    void LoadEditorCommands();
    // The spelling engine with the personal dictionary of the user data folder and the dictionary chosen in
    // the settings, from the program's, the user's and the system's dictionary folders.
    void CreateSpellChecker();
    // The list of installed dictionaries read again from the settings' search path, the program's and the
    // system's folders, and the language the settings name loaded into the engine, as the start does it.
    void LoadDictionaryList();
    // Null before the start has made it and after exit.
    qmMySpellInterface* GetSpellChecker() const { return m_spellChecker; }
    pvDictionaryManager* GetDictionaryManager() const override { return m_dictionaryManager; }
    wxSpellCheckEngineInterface* GetSpellCheckEngine() const override;
    void ReleaseSpellChecker();
    // Writes the editor commands to "commands.dat" of the user data folder.
    bool SaveEditorCommands();

    // ---- Documents in their tools ----
    // False for an empty name; true without opening anything for a file no tool opens; otherwise
    // the tool's opening, then its page brought forward.
    bool OpenDocumentInTool(const wxString& path);
    // The same, but false for a file no tool opens, so that the caller can hand it to the desktop.
    bool OpenOwnDocument(const wxString& path) override;
    bool OpenFileOfNoTool(const wxString& path) override;
    // Each opens a file in its tool and, with show, brings the tool forward. False when the tool is
    // absent or the opening failed (the tools report their own failures).
    bool OpenJournal(const wxString& path, bool show);
    bool OpenNotebook(const wxString& path, bool show);
    bool OpenPinboard(const wxString& path, bool show);
    // An already open scrapbook (same path) is only shown; otherwise the open one is replaced.
    bool OpenScrapbook(const wxString& path, bool show);
    // False for a missing file or when no document results; the document counts as saved before.
    bool OpenPlotweaveProject(const wxString& path, bool show);
    // Brings the tool page with the (translated) caption forward, in the tool book or on the home
    // window's desktop. False without a main window, in outliner-only mode or when no page has it.
    bool ShowTool(const wxString& name) override;
    bool ShowToolWindow(wxWindow* window) override;
    // The main window's tools; the built-in host (nothing present) until the main window installs
    // one. Not owned; null puts the built-in host back.
    void SetToolHost(qmToolHost* host) { m_toolHost = host; }
    qmToolHost& GetToolHost();

    // ---- Opening documents, workspaces and file lists ----
    // Tries the journal, notebook, pinboard, outline project and scrapbook kinds in that order and
    // opens the file in the first that matches, showing the tool; whether a kind matched.
    bool OpenFileInTool(const wxString& path);
    // Opens a workspace's files (each missing one logged), optionally closing what is open first.
    // Always true.
    bool OpenWorkspace(const qmWorkspaceFiles& workspace) override;
    // Opens the auto-saved copy as the document of path: never saved, modified, named path.
    bool RecoverPlotweaveDocument(const wxString& copy, const wxString& path);
    // Asks about one copy and opens it on Yes; recorded: the copy is the one the kind's record names, and
    // the record follows the answer; waiting: the copy is one that could not be opened at an earlier offer.
    // A copy that does not open waits (foundation/files/autosave.h).
    bool OfferAutoSaveCopy(const wxString& copy, const wxString& path, const wxString& kind, bool recorded,
                           bool waiting = false);
    bool RecoverPinboardDocument(const wxString& copy, const wxString& path);
    // "Files/AutoSaveFile" + kind and "Files/AutoSaveFor" + kind: the copy and its document, or both
    // written empty when clearing.
    void SetAutoSaveRecord(bool clear, const wxString& copy, const wxString& path, const wxString& kind) override;
    void KeepOpenDocuments(const wxString& kind, const wxArrayString& paths) override;
    // Named lists of recent files ("Files/<list>/FileCount", "Files/<list>/<i>"). Reading appends the
    // list's existing files (re-rooted from the last external drive onto the current one when missing);
    // writing and adding change the store only with "Misc/SaveFileHistories" on.
    void ReadFileList(const wxString& list, wxArrayString& files) override;
    void WriteFileList(const wxString& list, const wxArrayString& files) override;
    void AddToFileList(const wxString& list, const wxString& path) override;

    // ---- Default documents and auto-save recovery ----
    bool OpenLastPlotweaveProject();
    // The tool's last document, or its default file in the documents folder: created (the scrapbook)
    // or designated (the others) once, never again after the writer deleted it.
    bool OpenDefaultScrapbook();
    bool OpenDefaultJournal();
    bool OpenDefaultNotebook();
    bool OpenDefaultPinboard();
    // Offers the kind's auto-saved copy once; true when the writer chose to open it.
    bool RecoverAutoSavedFiles(const wxString& kind);
    // The tool keeps one record, so with projects in windows of their own only the last copy made is
    // named there. The copies of the other projects open at the abnormal end are offered the same way;
    // the number the writer chose to open.
    int RecoverUnrecordedOutlineCopies();
    wxString GetSampleProjectPath() const;
    // Once per user: the sample outline project goes into the home window's favourites at its next
    // load, and "General/AddedSampleFile" keeps it from coming back after the writer removed it. A
    // start that finds no sample adds nothing and leaves the setting off. Whether it was queued.
    bool QueueSampleProjectForFavourites();
    // Mode 0 the program folder's copy; 1 the documents folder's, else the user data folder's; other
    // modes the first existing of the three.
    wxString GetSampleScrapbookPath(int mode) const;

    // ---- Events, tool navigation and appearance ----
    void OnCountdownTimerFinished(wxCountdownEvent& event);
    void OnCountdownFinished(wxCountdownEvent& event) { OnCountdownTimerFinished(event); }
    void OnIdle(wxIdleEvent& event);
    void OnEditorCommand(wxCommandEvent& event);
    void OnIgnoredCommand(wxCommandEvent& event);
    // 0 stops the main window's wake-up timer, 1 runs it every 2000 ms, 2 every 100 ms; other modes
    // are only stored.
    void SetWakeUpMode(int mode);
    void SetIdleWakeUpMode(int mode) { SetWakeUpMode(mode); }
    int GetWakeUpMode() const { return m_wakeUpMode; }
    // The next idle time raises the main window once.
    void RaiseMainWindowAtIdle() { m_raiseMainWindowAtIdle = true; }
    // Runs the setup wizard; completing it, or declining it on a first run, records this version so it
    // does not run again. Always true.
    bool RunSetupWizard(wxWindow* parent);
    // The setup wizard: answers whether the writer completed it. None installed: nothing runs.
    void SetSetupWizardRunner(std::function<bool(wxWindow*)> runner) { m_setupWizardRunner = std::move(runner); }
    void ApplyToolTipSetting() override;
    bool ApplyVisualProperties();
    void RefreshToolAppearance();
    void ApplyJournalFonts();
    void ApplyNotebookFonts();
    void ClearAllFileHistories();
    // Every recent-files list, the home window's remembered folders included.
    void ClearFileHistories() override
    {
        ClearAllFileHistories();
        ClearHomeRecentFiles();
    }
    void ClearHomeRecentFiles();
    void ClearFavourites() override;
    void ClearImageCache() override;
    bool IsModalDialogShown() const;

    // ---- Tool commands, links and help ----
    // A text command of the guide, the tip books, the home launcher or the task-bar menu: 1 not
    // handled or failed, 2 handled inside the program, 3 handed to an outside program.
    int RunToolCommand(const wxString& command) override;
    // For every road that runs a command (a menu item, a link in a page, a desktop tool): a command that
    // failed is said on screen, naming the shipped file that is missing.
    int RunToolCommandAndReport(const wxString& command, wxWindow* parent = nullptr) override;
    // An HTML link click that reached the application: "launch://" + path opens the file (PDF and HTML
    // in their viewers, anything else with its associated program, never run); web addresses open in
    // the browser; any other address loads in the HTML window it came from.
    void HandleHelpLink(wxHtmlLinkEvent& event);
    // Looks for a support file: the name made absolute, the user data folder, its localised folders,
    // then the program folder's (see qmFindLocalisedFile); with localised-only, the language folders
    // alone. On a hit path is set.
    bool FindResourceFile(const wxString& name, wxString& path, bool localisedOnly);
    bool FindHelpBook(const wxString& name, wxString& path, bool localisedOnly)
    {
        return FindResourceFile(name, path, localisedOnly);
    }
    bool FindDataFile(const wxString& name, wxString& path, bool localisedOnly) override
    {
        return FindResourceFile(name, path, localisedOnly);
    }
    // folder/<language code>/name, else folder/name, else folder/en_GB/name (even when missing).
    wxString GetLocalisedFilePath(const wxString& folder, const wxString& name) const;
    // Records the tip books that exist; a missing book is left out.
    void LoadBookResources();
    const std::vector<qmTipBookRecord>& GetTipBooks() const override { return m_tipBooks; }
    // The program's auto-replace rules: "autoreplace.db" of the user data folder,
    // made from the built-in rules the first time; what typing in the editors uses. Null before.
    wxRichTextAutoReplaceDatabase* GetAutoReplaceDatabase() const { return m_autoReplace.get(); }

    // Help asked from a dialog opens a modal help viewer over the dialog's top-level window; from
    // anywhere else (or without a window) the guide shows in the main window's bookshelf.
    virtual void ShowHelpTopic(int topicId, wxWindow* window);
    // The named section, or the contents for an empty name.
    virtual void ShowHelpSection(const wxString& section, wxWindow* window);
    // The title of the tool that holds the window; empty for a null window or without a main window.
    virtual wxString GetHelpContextTitle(wxWindow* window);
    // In the bookshelf pane, shown first; nothing without a main window or its bookshelf.
    virtual void ShowBookshelfTopic(int topicId, bool hideNavigation);
    virtual void ShowBookshelfSection(const wxString& section, bool hideNavigation);
    // A modal help viewer (the style plus dialog and modal) over the parent for the book, showing the
    // section or the contents; returns when the writer has closed it.
    void ShowDialogHelpSection(wxWindow* parent, const wxString& bookFile, const wxString& section, int style);
    // The viewer for a help book the program has just written: replaces the previous one; the caller
    // adds the book and displays it. Owned by the application.
    wxHtmlHelpController* CreateHelpBookController();
    wxHtmlHelpController* CreateHelpController() { return CreateHelpBookController(); }
    // The bookshelf pane's help controller; null without a main window or a bookshelf.
    wxHtmlHelpController* GetBookshelfHelpController() override;

    // ---- Toolbar artwork and customisable toolbars ----
    qmArtworkList& GetArtworkList() { return *m_artworkList; }
    // Registers every customisable toolbar, in order, with the default items its tool supplies
    // (toolbardefaults.h). Once, at start-up.
    void ApplyToolBarCustomisations();

    // ---- Task-bar icon ----
    // On: one icon in the notification area (a second call does nothing; none where the desktop has no
    // notification area). Off: the icon removed and deleted (nothing when there is none).
    void ShowTaskBarIcon(bool show);
    qmTaskBarIcon* GetTaskBarIcon() const { return m_taskBarIcon.get(); }

    // Shows the splash picture ("Resources/splash.png") or closes it.
    void ShowSplashScreen(bool show);
    qmSplashScreen* GetSplashScreen() const { return m_splash; }
    // The splash screen is closing: the application stops pointing at it.
    void ForgetSplashScreen(qmSplashScreen* splash)
    {
        if (m_splash == splash)
            m_splash = nullptr;
    }
    // During the start the path is only remembered; afterwards it opens in its tool. Whether a kind
    // matched.
    bool OpenDocumentFile(const wxString& path);

    // Editor background settings and their appliers. The limit flag narrows the editor to width
    // pixels with borders of 5 (answering 5); otherwise no limit and no borders (answering 0).
    int ApplyEditorWindowSettings(wxEditorContainerWindow* window, bool limit, int width);
    bool GetEditorLook(qmEditorLook& look) const override;
    void ApplyEditorBackgroundColour(wxWindow* window) override;
    // A PNG of the resource archive.
    bool LoadToolBitmap(wxBitmap& bitmap, const wxString& name) override
    {
        return LoadResourceBitmap(bitmap, name, wxBITMAP_TYPE_PNG);
    }
    void SetEditorWindowBackground(wxWindow* window) { ApplyEditorBackgroundColour(window); }
    const wxBitmap& GetEditorBackgroundBitmap() const { return m_editorBackgroundBitmap; }
    const wxColour& GetEditorBackgroundColour() const { return m_editorBackgroundColour; }
    const wxString& GetEditorBackgroundStyle() const { return m_editorBackgroundStyle; }
    void SetEditorBackground(const wxString& style, const wxBitmap& bitmap, const wxColour& colour);

    // Configures the program-wide project manager: resources, names, icons.
    void SetUpProjectManager();

    bool IsAbandonedStart() const { return m_abandonedStart; }
    qmAddressBook& GetAddressBook() { return m_addressBook; }
    // An installer downloaded during the run, handed to the update launcher at the end.
    const wxString& GetDownloadedInstallerPath() const { return m_downloadedInstallerPath; }
    void SetDownloadedInstallerPath(const wxString& path) { m_downloadedInstallerPath = path; }
    // The drive holding the writer's data, as the Mobile Preferences set it (saved at exit).
    void SetExternalDrive(const wxString& drive) { m_externalDrive = drive; }
    const wxString& GetUpgradeFile() const { return GetDownloadedInstallerPath(); }
    void SetUpgradeFile(const wxString& path) { SetDownloadedInstallerPath(path); }
    bool IsInitialising() const { return m_initialising; }
    bool UseLocalSettings() const { return m_useLocalSettings; }
    const wxArrayString& GetLanguages() const { return m_languages; }
    wxAppResources& GetResources() { return m_resources; }
    wxImageList& GetSmallImages() { return m_smallImages; }
    wxUITheme& GetTheme() { return m_theme; }
    // The thumbnail cache of the image browsers and picture insertion.
    wxImageCache* GetImageCache() const override { return m_imageCache.get(); }
    qmPlotweaveDocManager* GetDocManager() const { return m_docManager; }
    wxDocManager* GetPlotweaveDocManager() const override;
    wxCountdownTimer* GetCountdownTimer() const { return m_countdownTimer; }
    qmPlotweaveReportExport* GetReportExport() const { return m_reportExport; }
    wxFrame* GetMainWindow() const { return m_mainWindow; }
    const wxString& GetPendingFile() const { return m_pendingFile; }
    qmStructureTemplates& GetStructureTemplates() { return *m_structureTemplates; }
    qmPlotweaveKeywords& GetKeywords() { return *m_keywords; }

    // The exit status for a start that ended before the event loop: 0 after the usage text or the
    // version banner, 1 after a command-line error, else what the toolkit returned.
    static int GetProcessExitStatus(int toolkitStatus);

    // The message shown at the start for an outline project named on the command line that is missing.
    static wxString MissingProjectMessage(const wxString& path);
    // The message shown at the start when the journal's, notebook's or pinboard's last file is gone (it
    // is not made again, and the tool starts without a document).
    static wxString MissingToolDocumentMessage(int kind, const wxString& path);
    // The notice shown when the previous run ended abnormally, listing the documents that this start did
    // not open (a line each, naming the document and where to find it).
    static wxString AbnormalExitMessage(const wxArrayString& notLoaded);

private:
    // Start-up, in order.
    void StartLogging();
    void SetToolkitOptions();
    bool HandleCommandLine(wxString& inputFile);
    bool HandOverOrServe(const wxString& inputFile);
    bool TakeOverLockOfEndedInstance();
    void RegisterHandlers();
    bool ChooseSettingsStore();
    void ChooseLanguage();
    void OpenResourceArchive();
    void ConfigureProjectManager();
    void LoadUserSettings();
    void ApplyThemeSettings();
    bool SettleExternalDataDrive();
    void LoadToolSupport();
    void InstallOutlineServices(bool install);
    void CreateMainWindow();
    void OpenStartDocuments(const wxString& inputFile);
    void OpenStartOutline(const wxString& inputFile, bool openLast);
    void OpenStartTools(const wxString& inputFile, bool openLast, bool scrapbookRecovered = false);
    bool FinishStart();
    // After an abnormal end: the documents that a normal start would have opened and this one did not,
    // as lines for the notice; empty when every one of them is open.
    wxArrayString DocumentsNotLoadedAtStart(const wxString& inputFile);
    // The tool page of the project that the start opened or recovered comes to the front, so that the
    // window shows, and its title names, what the writer works on.
    void ShowStartDocument();
    // Makes the tool of the kind the one the start shows when it is over.
    void ShowAtStartEnd(int kind);
    // The program-wide project manager (the one this application made, or a test's).
    pmProjectManager* Manager() const;
    // A default document of the journal, notebook or pinboard (see OpenDefaultJournal).
    bool OpenDefaultToolDocument(int kind, bool loadLast, const wxString& group, const wxString& defaultName);
    // Takes a project that could not be opened at the start out of the recent projects it was first in.
    void ForgetProjectThatDidNotOpen(const wxString& path);
    // Whether this start opens the last document of the tool whose load-last choice is given.
    bool LoadsLastAtStart(bool qmSettings::*choice) const;
    // A journal or notebook page without its book takes neither typing nor clicks (after an abnormal end
    // the start opens none): every road that brings the page forward opens the book the start would have
    // opened, and where there is none tells the writer how to open one.
    void OpenBookForItsPage(int kind);
    // The untranslated caption of the tool page that shows documents of the kind; empty for other kinds.
    static const char* ToolPageOfKind(int kind);
    // Whether the open outline project of that file name was read only in part (its file is damaged).
    bool IsOutlineReadInPart(const wxString& path) const;
    // Opens the file in the main window's journal, notebook or pinboard.
    bool OpenInHostedTool(int kind, const wxString& path, bool show);
    // Every early end: marks the start abandoned and gives the log back.
    bool AbandonStart(int exitStatus);
    void RestoreLogTarget();
    // Exit steps that write: the settings, the editor commands, the address book and the histories.
    void SaveAtExit();
    // The settings store stops being the toolkit's global store (set at the start).
    void ForgetGlobalStore();
    // The exit's release of what the application owns, in the design's order.
    void ReleaseAtExit();
    void ShowNotice(const wxString& notice);
    // The help providers and the toolbar artwork, and their removal.
    void InstallHelpAndArtwork();
    void RemoveHelpAndArtwork();
    // The clipboard viewer and the task-bar icon, and their removal at the end.
    void AttachDesktopPresence();
    void ReleaseDesktopPresence();
    // Help from a dialog: a modal viewer of the program's guide over the dialog's top-level window.
    void ShowDialogHelp(wxWindow* window, int topicId, const wxString& section);
    // The file the command names, found as a resource or in the per-user cache folder.
    bool FindToolCommandFile(const wxString& name, wxString& path);

    // 10.108 members, in their order (those of subsystems not built yet come with them).
    int m_wakeUpMode = 0;
    wxCountdownTimer* m_countdownTimer = nullptr;
    qmPlotweaveDocManager* m_docManager = nullptr;
    wxDocTemplate* m_outlineTemplate = nullptr;
    wxImageList m_smallImages;
    wxHtmlEasyPrinting* m_htmlPrinting = nullptr;
    std::unique_ptr<qmSettings> m_settings;
    wxToolBarCustomisationManager m_toolBarCustomisationManager;
    qmPlotweaveReportExport* m_reportExport = nullptr;
    bool m_abandonedStart = false;
    wxSingleInstanceChecker* m_checker = nullptr;
    // The checker's name and folder, to make it again over a lock whose holder has ended.
    wxString m_checkerName;
    wxString m_checkerFolder;
    qmServer* m_server = nullptr;
    qmAddressBook m_addressBook;
    bool m_exitHandled = false;
    std::function<bool(wxWindow*)> m_setupWizardRunner;
    qmSplashScreen* m_splash = nullptr;
    std::unique_ptr<wxLocale> m_locale;
    int m_languageId;
    wxArrayString m_languages;
    std::unique_ptr<wxImageCache> m_imageCache;
    // Owned; made at the start, deleted at exit (ReleaseSpellChecker).
    qmMySpellInterface* m_spellChecker = nullptr;
    pvDictionaryManager* m_dictionaryManager = nullptr;
    bool m_openingFromCommandLine = false;
    wxAppResources m_resources;
    std::unique_ptr<qmStructureTemplates> m_structureTemplates;
    std::unique_ptr<qmEditorCommandManager> m_editorCommands;
    std::unique_ptr<wxRichTextAutoReplaceDatabase> m_autoReplace;
    qmToolHost* m_toolHost = nullptr;
    std::unique_ptr<qmPlotweaveKeywords> m_keywords;
    wxString m_settingsFilePath;
    wxString m_externalDrive;
    wxString m_downloadedInstallerPath;
    wxString m_pendingFile;
    wxUITheme m_theme;
    bool m_themeApplied = false;
    bool m_autoSave = true;
    int m_autoSaveInterval = 5;
    wxDateTime m_lastAutoSaveTime;
    bool m_raiseMainWindowAtIdle = false;
    bool m_runningFromExternalDrive = false;
    bool m_useLocalSettings = false;
    bool m_abnormalLastExit = false;
    // The documents this start recovered from their autosave copies (their own paths), and the tool page
    // that shows the file the start was given, else the first recovered document or the last project the
    // start reopened; empty when none.
    wxArrayString m_startRecoveredFiles;
    wxString m_startToolToShow;
    // The outline projects the record named open when the last run ended (read before this start opens
    // any), and whether there was such a record.
    wxArrayString m_outlinesOpenAtLastEnd;
    bool m_hasOutlinesOpenRecord = false;
    bool m_initialising = false;

    std::unique_ptr<qmArtworkList> m_artworkList;
    std::unique_ptr<wxHtmlHelpController> m_helpController;
    std::vector<qmTipBookRecord> m_tipBooks;
    std::unique_ptr<qmTaskBarIcon> m_taskBarIcon;
    std::unique_ptr<qmClipboardViewer> m_clipboardViewer;

    // Editor background settings until the settings object holds them.
    wxString m_editorBackgroundStyle = wxT("Colour");
    wxBitmap m_editorBackgroundBitmap;
    wxColour m_editorBackgroundColour = *wxWHITE;

    // Start-up state.
    qmProjectManager* m_projectManager = nullptr;
    FILE* m_logFile = nullptr;
    // Where this start's own lines begin in the log file (earlier runs' lines stand before).
    long m_logOwnStart = 0;
    wxLog* m_logFileTarget = nullptr;
    qmLog* m_startLog = nullptr;
    wxLog* m_previousLog = nullptr;
    wxString m_archivePath;
    bool m_outlinerOnly = false;
    wxFrame* m_mainWindow = nullptr;

    friend class qmQuillmereAppTestAccess;
    wxDECLARE_NO_COPY_CLASS(qmQuillmereApp);
    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(qmQuillmereApp);

// The auto-replace rules of the file when it exists; otherwise the built-in rules, written to the file.
// A file that cannot be read leaves the built-in rules in place (and is not written over). False when
// the file could not be read or written.
bool qmLoadAutoReplaceDatabase(wxRichTextAutoReplaceDatabase& database, const wxString& path);

// The running application object, or null when the running application is another (a test
// program). Library code that may run under such a program calls this rather than wxGetApp().
qmQuillmereApp* qmFindQuillmereApp();
