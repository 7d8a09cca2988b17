// The in-memory copy of the suite's preferences. The application owns one: constructed with the
// built-in defaults, given the machine's defaults by Init, loaded from the settings store at start-up
// and saved to it at exit. Every tool reads its preferences here. The preferences dialog edits this very
// object and assigns its copy back on Cancel; the titles, the last file, the frame status, the previous language and the
// window-size table are not part of a copy.
//
// The object holds no windows: fonts, colours and the bitmap are the toolkit's shared values. What the
// load and save need of the application (external drive, languages, toolbars, printing) comes through
// the settings host (app/settingshost.h).
#pragma once

#include "toolhost/advancedsettingsdoc.h"
#include "toolhost/windowsettings.h"
#include "toolhost/plotweavevisualproperties.h"
#include "toolhost/paragraphstyle.h"
#include "toolhost/pinboardvisualproperties.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/list.h>
#include <wx/object.h>

#include <vector>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxConfigBase;
class WXDLLIMPEXP_FWD_CORE wxWindow;

class qmSettings : public wxObject
{
public:
    qmSettings();
    qmSettings(const qmSettings& other);
    qmSettings& operator=(const qmSettings& other);
    ~qmSettings() override;

    // Every member but the kept ones (see above); paragraph styles are deep-copied.
    void Copy(const qmSettings& other);

    // The defaults that depend on the machine and the user; once, before Load. Always true.
    bool Init();
    // Writes the defaults of the tools' own keys, reads every setting, raises the abnormal-exit notice
    // when the last run did not reach its save, and marks this run as running. Always true.
    bool Load(wxConfigBase& config);
    // Writes every setting and marks the run as ended; does not flush. Always true.
    bool Save(wxConfigBase& config);

    // Folders of the user data folder.
    wxString GetDictionariesDir() const;
    wxString GetTemplatesDir() const;
    wxString GetDefaultReportTemplateDir() const { return GetTemplatesDir(); }
    wxString GetBackgroundsDir() const;
    // The editor windows' background picture of a first start and of "Restore Original Settings": a
    // picture the program ships into the Backgrounds folder.
    wxString GetDefaultEditorBackgroundFile() const;
    wxString GetSamplesDir() const;
    wxString GetIconsDir() const;
    // The program's own dictionaries.
    wxString GetAppDictionariesDir() const;
    // The program's dictionaries, ";", then the extra dictionary folder.
    wxString GetDictionarySearchPath() const;
    // The custom report template folder, else the Templates folder.
    wxString GetReportTemplateDir() const;
    wxString GetProjectTemplateDir() const { return GetTemplatesDir(); }
    wxString GetCustomIconFolder() const { return GetIconsDir(); }
    wxString GetDefaultDictionaryDir() const { return GetDictionariesDir(); }
    wxString GetProgramDictionariesDir() const { return GetAppDictionariesDir(); }

    // The folder of the help compiler (chmcmd): the stored folder when it holds one, else the folder
    // of the one found on PATH (which then becomes the stored folder), else empty.
    wxString FindHtmlHelpWorkshopDir();

    // The advanced colour settings: "#" + text, or an invalid colour when the text is empty.
    wxColour GetOutlineBackgroundColour() const;
    wxColour GetOutlineTextColour() const;
    wxColour GetCardLabelTextColour() const;

    // The first style of exactly that name, or null.
    qmParagraphStyle* FindParagraphStyle(const wxString& name) const;
    // "(" + translated name + ") " + translated description when the name translates differently.
    static wxString GetDescriptionWithTranslatedName(const wxString& name, const wxString& description);

    // A missing setting reads false, 0 or empty; the setters create a missing setting.
    bool GetAdvancedBool(const wxString& name) const;
    long GetAdvancedLong(const wxString& name) const;
    wxString GetAdvancedString(const wxString& name) const;
    long GetAdvancedSettingInt(const wxString& name) const { return GetAdvancedLong(name); }
    void SetAdvancedBool(const wxString& name, bool value);
    void SetAdvancedLong(const wxString& name, long value);
    void SetAdvancedString(const wxString& name, const wxString& value);
    // Declare a setting with its help text in the current property category.
    void AddAdvancedStringSetting(const wxString& name, const wxString& value, const wxString& category,
                                  const wxString& description);
    void AddAdvancedLongSetting(const wxString& name, long value, const wxString& category,
                                const wxString& description);
    void AddAdvancedBoolSetting(const wxString& name, bool value, const wxString& category,
                                const wxString& description);

    // A setting as the tools above the application ask for it: by its store key ("Misc/ShowMasterTrack"),
    // else by the name of an advanced setting ("Card update interval"). False, value untouched, when the
    // key is neither or holds another kind of value; the caller then asks the settings store.
    bool ReadKeyedBool(const wxString& key, bool& value) const;
    bool ReadKeyedLong(const wxString& key, long& value) const;
    bool ReadKeyedString(const wxString& key, wxString& value) const;
    // Sets the setting of the store key from its text form ("1"/"0" for a flag, digits for a number), so
    // that the next read and the save see it; false, nothing changed, for a key outside the table or a
    // text that is no value of its kind.
    bool WriteKeyedString(const wxString& key, const wxString& text);

    // A path in the documents folder for a new project of that title, not yet taken ("Title.pvk",
    // "Title1.pvk" ...); also becomes the last file.
    wxString MakeNewProjectFilename(const wxString& title);
    wxString MakeNewProjectFilePath(const wxString& title) { return MakeNewProjectFilename(title); }

    // The appearance page's defaults.
    void ResetAppearanceDefaults();
    void RestoreDefaultWindowAppearance() { ResetAppearanceDefaults(); }

    // The preferences dialog opened at the page and sub-page, through the installed runner; nothing while
    // none is installed (the main window greys its Preferences commands then).
    void ShowPreferencesDialog(const wxString& pageName, const wxString& subPageName, wxObject* context,
                               wxWindow* parent);

    wxString GetAppTitle() const { return m_appTitle; }
    wxString GetMessageTitle() const { return m_messageTitle; }
    // Nothing is noted yet.
    bool NoteAction(const wxString& text, bool flag) { return false; }

    qmPlotweaveVisualProperties& GetPlotweaveVisualProperties() { return m_visualProperties; }
    wxPinboardVisualProperties& GetPinboardVisualProperties() { return m_pinboardVisualProperties; }
    qmWindowSettings& GetWindowSettings() { return m_windowSettings; }
    qmAdvancedSettingsDocument& GetAdvancedSettings() { return m_advancedSettings; }
    wxList& GetParagraphStyles() { return m_paragraphStyles; }

    // The members, each at its key's default; plain data, as the preferences pages edit them.
    wxString m_filesDocumentDir;           // "Files/DocumentDir"
    wxString m_documentDir;                // "Misc/DocumentDir"
    wxString m_lastDocument;               // "Misc/LastDocument"
    wxString m_lastIconImportFolder;       // "Files/LastIconImportFolder"
    wxString m_imageBrowserPath;           // "Files/ImageBrowserPath"
    bool m_showLabelWindow = true;
    bool m_showEditWindow = true;
    bool m_showEditWindowOnly = false;
    bool m_showRozudividWindow = true;
    bool m_showReportWindow = true;
    bool m_smallToolbar = true;
    int m_projectPropertiesX = -1;
    int m_projectPropertiesY = -1;
    int m_projectPropertiesWidth = -1;
    int m_projectPropertiesHeight = -1;
    qmPlotweaveVisualProperties m_visualProperties;
    wxPinboardVisualProperties m_pinboardVisualProperties;
    qmWindowSettings m_windowSettings;
    wxString m_messageTitle;
    wxString m_appTitle;
    bool m_showSplashScreen = true;
    wxString m_projectUserName;
    wxString m_lastFile;                   // "Files/LastFile"
    bool m_loadLastDocument = true;
    bool m_loadLastScrapbook = true;
    bool m_loadLastJournal = true;
    bool m_loadLastNotebook = true;
    bool m_loadLastPinboard = true;
    // After an abnormal end, the load-last flags (outline project, scrapbook, journal, notebook,
    // pinboard) as the start found them; empty after a normal end.
    // Puts back the running marker this start found, for a start that ends before the program ran (the
    // writer cancelled it): such an end is not an abnormal one, and an earlier one is still reported.
    void RestoreRunningMarker(wxConfigBase& config) const;
    const std::vector<bool>& GetLoadLastChoices() const { return m_loadLastChoices; }
    // After an abnormal end this start opens none of the last documents. The five flags themselves stay
    // the writer's choices: the preferences show them, and they are saved as the writer leaves them.
    bool IsLoadLastSuspended() const { return !m_loadLastChoices.empty(); }
    bool m_showToolTips = true;
    bool m_editInPlace = false;
    int m_browserFilterIndex = 0;
    int m_exportFilterIndex = 0;
    int m_frameStatus = 1;
    wxString m_exportDir;
    bool m_showMasterTrack = false;
    bool m_showOutlineView = true;
    bool m_showOrganizer = true;
    int m_organizerWidth = 230;
    int m_helpWindowWidth = 500;
    bool m_clearProjectsBeforeLoadingWorkspace = false;
    wxString m_imageTypePreference = wxT("PNG");
    bool m_useExternalDriveForData = false;
    wxString m_lastExternalDrive;
    bool m_showWelcomeDialog = true;
    bool m_showNewProjectWizard = true;
    bool m_showExportWizard = true;
    bool m_showCardTypeSelector = true;
    bool m_showScreenplayControls = false;
    bool m_useMultipleWindows = false;
    bool m_useToolTabs = false;
    int m_trackLabelSashSize = 110;
    int m_mainSashSize = 200;
    int m_topSashSize = 300;
    int m_bottomSashSize = 400;
    bool m_autoGenerateReport = true;
    bool m_reportPlainText = false;
    bool m_reportInvokeApp = false;
    bool m_reportApplyHighlighting = false;
    wxFont m_reportFont;
    wxString m_reportStyle = wxT("Default");
    wxString m_customReportTemplateDir;
    int m_reportScope = 0;
    int m_reportSize = 2;
    int m_exportedReportSize = 2;
    bool m_matchCase = false;
    bool m_matchWholeWord = false;
    wxList m_paragraphStyles;              // of qmParagraphStyle, owned
    bool m_useHighlighting = false;
    wxString m_htmlHelpAppDir;
    int m_focusDisplayMethod = 0;
    bool m_autoSave = true;
    int m_autoSaveDuration = 5;
    bool m_pinboardAutoSave = true;
    int m_pinboardAutoSaveDuration = 5;
    bool m_useTemplate = false;
    wxString m_templateFilename;
    wxString m_customTemplateFolder;
    bool m_templateUseStoryInfo = false;
    bool m_templateUsePlotweave = false;
    bool m_templateUseCards = false;
    wxString m_dictionarySearchPath;
    bool m_checkDescription = true;
    bool m_checkContent = true;
    bool m_checkAnnotation = false;
    wxString m_htmlEncoding = wxT("utf-8");
    wxString m_textEncoding = wxT("utf-8");
    wxString m_openOfficeEncoding = wxT("utf-8");
    bool m_textEncodingUseBOM = true;
    int m_chmContentsEncoding = 0;
    int m_chmContentsLanguage = 2057;
    int m_previousLanguage = -1;
    bool m_useRichText = true;
    wxString m_perspective;
    wxString m_projectAreaTabs;
    wxString m_editorsAreaTabs;
    wxString m_plotweaveAreaTabs;
    bool m_restrictEditorWidth = true;
    int m_maxEditorWidth = 500;
    bool m_restrictReportWidth = true;
    int m_maxReportWidth = 500;
    wxBitmap m_editorBackgroundBitmap;
    wxColour m_editorBackgroundColour = wxColour(90, 144, 218);
    wxString m_editorBackgroundStyle = wxT("Bitmap");
    wxString m_editorBackgroundBitmapFile;
    bool m_showTabIcons = false;
    bool m_outlineFlattenScenes = true;
    bool m_deleteEmptyColumnsOnCardDrag = false;
    bool m_saveFileHistories = true;
    int m_printSize = 12;
    int m_minDesktopWidth = 600;
    // Whether the desktop carries its clock: a desktop without one gets it back at each start only while
    // this is on, so a clock the writer switched off in the preferences stays off.
    bool m_showDesktopClock = true;
    int m_minDesktopHeight = 280;
    bool m_useCustomEditorForegroundColour = false;
    bool m_useCustomEditorBackgroundColour = false;
    wxColour m_customEditorForegroundColour = *wxBLACK;
    wxColour m_customEditorBackgroundColour = *wxWHITE;
    int m_editorMargin = 4;
    bool m_editorCentreCaret = false;
    bool m_usePanelColour = false;
    wxColour m_panelColour = wxColour(236, 239, 250);
    qmAdvancedSettingsDocument m_advancedSettings;

private:
    void AddDefaultParagraphStyles();
    void DeclareAdvancedSettings();
    void DeleteParagraphStyles();
    void WriteToolDefaults(wxConfigBase& config) const;
    // The picture of the editor background file, or none when the file gives none: a picture that is gone
    // never stays on screen in place of the one named.
    void LoadEditorBackgroundBitmap();
    void LoadPrinting(wxConfigBase& config);
    void SavePrinting(wxConfigBase& config) const;
    void LoadParagraphStyles(wxConfigBase& config);
    void SaveParagraphStyles(wxConfigBase& config) const;
    void CheckRunningMarker(wxConfigBase& config);
    wxString UserDataSubFolder(const wxString& name) const;

    // The load-last flags found at an abnormal end's start; empty otherwise.
    std::vector<bool> m_loadLastChoices;
    // The running marker as this start found it; -1 until the start has set it.
    long m_runningMarkerFound = -1;

    wxDECLARE_DYNAMIC_CLASS(qmSettings);
};

// The default that the settings load writes for one of the tools' own keys ("Import/ImportFromPVK"), so a
// tool that reads the key before the load, or without a store, agrees with it; the fallback for other keys.
long qmSettingsToolDefault(const wxString& key, long fallback);

// The process-wide type in which pictures without a format of their own (pasted ones) are stored, from
// a format name taken as a file extension ("PNG", "JPG", "TIF", "GIF", "BMP"; any case).
void qmSetPreferredImageType(const wxString& format);

// Settings kept by libraries above the application's (the card icons) are written with the rest:
// Save calls every writer added, in the order added, after its own keys. Adding a writer twice
// adds it once.
using qmSettingsWriter = void (*)(wxConfigBase& config);

// The preferences dialog comes with a library above this one, which installs its runner at start-up
// (null uninstalls it). Returns the runner installed before.
using qmPreferencesDialogRunner = void (*)(qmSettings& settings, const wxString& pageName,
                                           const wxString& subPageName, wxObject* context, wxWindow* parent);
qmPreferencesDialogRunner qmSetPreferencesDialogRunner(qmPreferencesDialogRunner runner);
// Whether a preferences dialog is installed.
bool qmHasPreferencesDialog();
void qmAddSettingsWriter(qmSettingsWriter writer);
void qmRemoveSettingsWriter(qmSettingsWriter writer);
