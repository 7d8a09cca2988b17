/*
 * Keeps the application's preferences in one object and moves them to and from a wxConfig store. A
 * table of rows ties each key to a member and a kind, and the load, the save and the keyed access
 * work from it; what does not fit a row (printing, paragraph styles, advanced settings) has its
 * own steps. Init supplies the defaults, then Load overwrites what the store holds, and Save
 * writes it back. Load also sets a running marker that Save clears, by which the next load notices
 * a run that did not save.
 */
#include "toolhost/settings.h"

#include "foundation/files/streamcopy.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/encodings/charsets.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/text/fontcolour.h"
#include "images/imageblock.h"
#include "images/styledpicture.h"
#include "projects/frameworkutils.h"
#include "richtext/editor/richtextctrlex.h"

#include <climits>

#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

// Lets the toolkit create a qmSettings by class name, which needs the constructor without
// arguments to stay.
wxIMPLEMENT_DYNAMIC_CLASS(qmSettings, wxObject);

namespace
{
// Says what type stands behind the untyped member pointer of a row. The read and write functions
// cast by this kind without a check, so a row whose kind does not match its member, say
// SettingsInt for a bool, would overwrite the memory beside it.
enum SettingsKeyKind
{
    SettingsBool,
    SettingsInt,
    SettingsString,
    SettingsPath, // a string kept relative to the external drive in the store
    SettingsColour,
    SettingsFont,
    SettingsNames // the outline's matching names, given as the visual properties
};

// Splits the table into passes, because the load runs follow-up steps between them, such as the
// fallback for the editor background after the style keys. The section is a field of the row and
// is not derived from the key: General/ShowDesktopClock and the Theme keys both belong to
// SettingsSectionGeneral.
enum SettingsKeySection
{
    SettingsSectionGeneral, // Files, Search, Misc, Spelling, Windows, Theme
    SettingsSectionStyle,
    SettingsSectionPinboard
};

// One stored setting. A new setting needs a row to be loaded and saved, and separately a line in
// qmSettings::Copy to travel with a copy.
struct SettingsKeyRow
{
    // The full path in the store, group and name. ReadKeyedLong and its siblings look settings up
    // by the same text.
    const char* key;
    SettingsKeyKind kind;
    SettingsKeySection section;
    bool loadOnly; // read by the load, never written
    void* (*member)(qmSettings&);
};

// A lambda without captures turns into a plain function pointer, so the table is tied to no
// object. It yields the address of the member in whichever qmSettings it is given; expr may reach
// into a nested member, as in m_pinboardVisualProperties.m_shapeSize.x.
#define QM_SETTINGS_MEMBER(expr) [](qmSettings& s) -> void* { return &(s.expr); }

// The settings keys in the load's order; the save writes them in the same order.
const SettingsKeyRow SettingsKeyTable[] = {
    {"Files/LastFile", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_lastFile)},
    {"Files/DocumentDir", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_filesDocumentDir)},
    {"Files/ExportDir", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_exportDir)},
    {"Files/HtmlHelpAppDir", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_htmlHelpAppDir)},
    {"Files/TemplateFilename", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_templateFilename)},
    {"Files/CustomTemplateFolder", SettingsPath, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_customTemplateFolder)},
    {"Files/LastIconImportFolder", SettingsPath, SettingsSectionGeneral, true,
     QM_SETTINGS_MEMBER(m_lastIconImportFolder)},
    {"Files/ImageBrowserPath", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_imageBrowserPath)},
    {"Search/MatchCase", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_matchCase)},
    {"Search/MatchWholeWord", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_matchWholeWord)},
    {"Misc/PreviousLanguage", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_previousLanguage)},
    {"Misc/HtmlEncoding", SettingsString, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_htmlEncoding)},
    {"Misc/TextEncoding", SettingsString, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_textEncoding)},
    {"Misc/TextEncodingUseBOM", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_textEncodingUseBOM)},
    {"Misc/OpenOfficeEncoding", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_openOfficeEncoding)},
    {"Misc/ChmContentsEncoding", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_chmContentsEncoding)},
    {"Misc/ChmContentsLanguage", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_chmContentsLanguage)},
    {"Misc/FrameStatus", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_frameStatus)},
    {"Misc/BrowserFilterIndex", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_browserFilterIndex)},
    {"Misc/ExportFilterIndex", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_exportFilterIndex)},
    {"Misc/ShowToolTips", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showToolTips)},
    {"Misc/LastDocument", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_lastDocument)},
    {"Misc/DocumentDir", SettingsPath, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_documentDir)},
    {"Misc/LoadLastDocument", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_loadLastDocument)},
    {"Misc/LoadLastScrapbook", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_loadLastScrapbook)},
    {"Misc/LoadLastJournal", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_loadLastJournal)},
    {"Misc/LoadLastNotebook", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_loadLastNotebook)},
    {"Misc/LoadLastPinboard", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_loadLastPinboard)},
    {"Misc/AutoGenerateReport", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_autoGenerateReport)},
    {"Misc/AutoSave", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_autoSave)},
    {"Misc/AutoSaveDuration", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_autoSaveDuration)},
    {"Misc/EditInPlace", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_editInPlace)},
    {"Misc/ShowMasterTrack", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showMasterTrack)},
    {"Misc/ReportStyle", SettingsString, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_reportStyle)},
    {"Misc/CustomReportTemplateDir", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_customReportTemplateDir)},
    {"Misc/ReportScope", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_reportScope)},
    {"Misc/ReportSize", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_reportSize)},
    {"Misc/PrintSize", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_printSize)},
    {"Misc/ExportedReportSize", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_exportedReportSize)},
    {"Misc/ReportPlainText", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_reportPlainText)},
    {"Misc/ReportApplyHighlighting", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_reportApplyHighlighting)},
    {"Misc/ReportInvokeApp", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_reportInvokeApp)},
    {"Misc/ShowWelcomeDialog", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showWelcomeDialog)},
    {"Misc/ShowNewProjectWizard", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showNewProjectWizard)},
    {"Misc/ShowExportWizard", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showExportWizard)},
    {"Misc/UseHighlighting", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_useHighlighting)},
    {"Misc/FocusDisplayMethod", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_focusDisplayMethod)},
    {"Misc/UseTemplate", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_useTemplate)},
    {"Misc/TemplateUseStoryInfo", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_templateUseStoryInfo)},
    {"Misc/TemplateUsePlotweave", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_templateUsePlotweave)},
    {"Misc/TemplateUseCards", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_templateUseCards)},
    {"Misc/UseMultipleWindows", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_useMultipleWindows)},
    {"Misc/UseToolTabs", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_useToolTabs)},
    {"Misc/ImageTypePreference", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_imageTypePreference)},
    {"Misc/ClearProjectsBeforeLoadingWorkspace", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_clearProjectsBeforeLoadingWorkspace)},
    {"Misc/UseRichText", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_useRichText)},
    {"Misc/OutlineFlattenScenes", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_outlineFlattenScenes)},
    {"Misc/DeleteEmptyColumnsOnCardDrag", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_deleteEmptyColumnsOnCardDrag)},
    {"Misc/SaveFileHistories", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_saveFileHistories)},
    {"Misc/ProjectUserName", SettingsString, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_projectUserName)},
    {"Spelling/DictionarySearchPath", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_dictionarySearchPath)},
    {"Spelling/CheckDescription", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_checkDescription)},
    {"Spelling/CheckContent", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_checkContent)},
    {"Spelling/CheckAnnotation", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_checkAnnotation)},
    {"Windows/Perspective", SettingsString, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_perspective)},
    {"Windows/ProjectAreaTabs", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_projectAreaTabs)},
    {"Windows/EditorsAreaTabs", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_editorsAreaTabs)},
    {"Windows/PlotweaveAreaTabs", SettingsString, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_plotweaveAreaTabs)},
    {"Windows/ShowEditWindow", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showEditWindow)},
    {"Windows/ShowEditWindowOnly", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showEditWindowOnly)},
    {"Windows/ShowRozudividWindow", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showRozudividWindow)},
    {"Windows/ShowLabelWindow", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showLabelWindow)},
    {"Windows/ShowReportWindow", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showReportWindow)},
    {"Windows/ShowOutlineView", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showOutlineView)},
    {"Windows/ShowCardTypeSelector", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showCardTypeSelector)},
    {"Windows/ShowScreenplayControls", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showScreenplayControls)},
    {"Windows/ShowOrganizer", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showOrganizer)},
    {"Windows/OrganizerWidth", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_organizerWidth)},
    {"Windows/HelpWindowWidth", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_helpWindowWidth)},
    {"Windows/RestrictEditorWidth", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_restrictEditorWidth)},
    {"Windows/MaxEditorWidth", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_maxEditorWidth)},
    {"Windows/RestrictReportWidth", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_restrictReportWidth)},
    {"Windows/MaxReportWidth", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_maxReportWidth)},
    {"Windows/MinDesktopWidth", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_minDesktopWidth)},
    {"Windows/MinDesktopHeight", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_minDesktopHeight)},
    {"General/ShowDesktopClock", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showDesktopClock)},
    {"Windows/ShowTabIcons", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_showTabIcons)},
    {"Windows/ShowSplashScreen", SettingsBool, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_showSplashScreen)},
    {"Windows/SmallToolbar", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_smallToolbar)},
    {"Windows/TrackLabelSashSize", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_trackLabelSashSize)},
    {"Windows/MainSashSize", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_mainSashSize)},
    {"Windows/TopSashSize", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_topSashSize)},
    {"Windows/BottomSashSize", SettingsInt, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_bottomSashSize)},
    {"Windows/ProjectPropertiesWindowX", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_projectPropertiesX)},
    {"Windows/ProjectPropertiesWindowY", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_projectPropertiesY)},
    {"Windows/ProjectPropertiesWindowWidth", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_projectPropertiesWidth)},
    {"Windows/ProjectPropertiesWindowHeight", SettingsInt, SettingsSectionGeneral, false,
     QM_SETTINGS_MEMBER(m_projectPropertiesHeight)},
    {"Theme/PanelColour", SettingsColour, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_panelColour)},
    {"Theme/UsePanelColour", SettingsBool, SettingsSectionGeneral, false, QM_SETTINGS_MEMBER(m_usePanelColour)},

    {"Style/CardWidth", SettingsInt, SettingsSectionStyle, false, QM_SETTINGS_MEMBER(m_visualProperties.m_cardWidth)},
    {"Style/CardHeight", SettingsInt, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardHeight)},
    {"Style/BackgroundStyle", SettingsString, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_backgroundStyle)},
    {"Style/BackgroundBitmap", SettingsPath, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_backgroundFilename)},
    {"Style/CardBackgroundStyle", SettingsString, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardBackgroundStyle)},
    {"Style/CardBackgroundBitmap", SettingsPath, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardBackgroundFilename)},
    {"Style/BackgroundColour", SettingsColour, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_backgroundColour)},
    {"Style/CardBackgroundColour", SettingsColour, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardBackgroundColour)},
    {"Style/CardDisplayPolicy", SettingsInt, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardDisplayPolicy)},
    {"Style/CardDisplayMatchNames", SettingsBool, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_matchNames)},
    {"Style/CardDisplayMatchingNames", SettingsNames, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties)},
    {"Style/CardOrderPolicy", SettingsInt, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardOrderPolicy)},
    {"Style/EditorBackgroundStyle", SettingsString, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_editorBackgroundStyle)},
    {"Style/EditorBackgroundBitmap", SettingsPath, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_editorBackgroundBitmapFile)},
    {"Style/EditorBackgroundColour", SettingsColour, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_editorBackgroundColour)},
    {"Style/CardLabelFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_cardLabelFont)},
    {"Style/ColumnLabelFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_columnLabelFont)},
    {"Style/TrackLabelFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_trackLabelFont)},
    {"Style/ReportFont", SettingsFont, SettingsSectionStyle, false, QM_SETTINGS_MEMBER(m_reportFont)},
    // The older name of the summary font; the newer key, read next, wins.
    {"Style/EditWindowFont", SettingsFont, SettingsSectionStyle, true,
     QM_SETTINGS_MEMBER(m_visualProperties.m_summaryWindowFont)},
    {"Style/SummaryWindowFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_summaryWindowFont)},
    {"Style/ContentWindowFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_contentWindowFont)},
    {"Style/AnnotationWindowFont", SettingsFont, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_visualProperties.m_annotationWindowFont)},
    {"Style/UseCustomEditorForegroundColour", SettingsBool, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_useCustomEditorForegroundColour)},
    {"Style/UseCustomEditorBackgroundColour", SettingsBool, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_useCustomEditorBackgroundColour)},
    {"Style/CustomEditorForegroundColour", SettingsColour, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_customEditorForegroundColour)},
    {"Style/CustomEditorBackgroundColour", SettingsColour, SettingsSectionStyle, false,
     QM_SETTINGS_MEMBER(m_customEditorBackgroundColour)},
    {"Style/EditorMargin", SettingsInt, SettingsSectionStyle, false, QM_SETTINGS_MEMBER(m_editorMargin)},
    {"Style/EditorCentreCaret", SettingsBool, SettingsSectionStyle, false, QM_SETTINGS_MEMBER(m_editorCentreCaret)},

    {"Pinboard/ShapeWidth", SettingsInt, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeSize.x)},
    {"Pinboard/ShapeHeight", SettingsInt, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeSize.y)},
    {"Pinboard/BackgroundStyle", SettingsString, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_backgroundStyle)},
    {"Pinboard/BackgroundBitmap", SettingsPath, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_backgroundFilename)},
    {"Pinboard/ShapeBackgroundStyle", SettingsString, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeBackgroundStyle)},
    {"Pinboard/ShapeBackgroundBitmap", SettingsPath, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeBackgroundFilename)},
    {"Pinboard/BackgroundColour", SettingsColour, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_backgroundColour)},
    {"Pinboard/ShapeBackgroundColour", SettingsColour, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeBackgroundColour)},
    {"Pinboard/ShapeFont", SettingsFont, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_shapeFont)},
    {"Pinboard/CaptionFont", SettingsFont, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardVisualProperties.m_captionFont)},
    {"Pinboard/AutoSave", SettingsBool, SettingsSectionPinboard, false, QM_SETTINGS_MEMBER(m_pinboardAutoSave)},
    {"Pinboard/AutoSaveDuration", SettingsInt, SettingsSectionPinboard, false,
     QM_SETTINGS_MEMBER(m_pinboardAutoSaveDuration)},
};

#undef QM_SETTINGS_MEMBER

// Where paths on the external drive are re-rooted.
struct SettingsDrives
{
    // The drive the host reports now, while last is the one Save noted in Misc/LastExternalDrive.
    // Both are handed to MakePathAbsoluteFromDrive for each path key.
    wxString current;
    wxString last;
};

// False when the key is absent, and text then keeps its former content; a stored empty string
// counts as found.
bool SettingsReadText(wxConfigBase& config, const wxString& key, wxString& text)
{
    return config.Read(key, &text);
}

// Brings one key into its member. An absent key leaves the member as it was, which is how values
// set by the constructor and by Init survive for settings not yet stored.
void SettingsReadRow(wxConfigBase& config, const SettingsKeyRow& row, qmSettings& settings,
                     const SettingsDrives& drives)
{
    const wxString key = row.key;
    void* member = row.member(settings);
    wxString text;
    long number = 0;
    switch (row.kind)
    {
    case SettingsBool:
        // Read as a number, matching what SettingsWriteRow stores: 0 gives false, while 1 or for
        // instance 2 gives true.
        if (config.Read(key, &number))
            *static_cast<bool*>(member) = number != 0;
        break;
    case SettingsInt:
        if (config.Read(key, &number))
            *static_cast<int*>(member) = static_cast<int>(number);
        break;
    case SettingsString:
        if (SettingsReadText(config, key, text))
            *static_cast<wxString*>(member) = text;
        break;
    case SettingsPath:
        // The reverse of the conversion in SettingsWriteRow; the member is assigned once the path
        // has been re-rooted for the current drive.
        if (SettingsReadText(config, key, text))
        {
            MakePathAbsoluteFromDrive(text, drives.current, drives.last);
            *static_cast<wxString*>(member) = text;
        }
        break;
    case SettingsColour:
        if (SettingsReadText(config, key, text))
            *static_cast<wxColour*>(member) = wxHexStringToColour(text);
        break;
    case SettingsFont:
        // An empty font text is skipped, so the member keeps the font it had instead of one made
        // from nothing.
        if (SettingsReadText(config, key, text) && !text.empty())
            *static_cast<wxFont*>(member) = wxStringToFont(text);
        break;
    case SettingsNames:
        // The member pointer of this kind is the whole visual properties object, which takes the
        // text apart itself.
        if (SettingsReadText(config, key, text))
            static_cast<qmPlotweaveVisualProperties*>(member)->SetMatchingNamesText(text);
        break;
    }
}

// The counterpart of SettingsReadRow: each kind has to be written in the form the read expects.
// The settings are passed non-const because the row's accessor takes a plain reference; no member
// is assigned here.
void SettingsWriteRow(wxConfigBase& config, const SettingsKeyRow& row, qmSettings& settings,
                      const wxString& drive)
{
    // A retired key such as Style/EditWindowFont shares its member with Style/SummaryWindowFont;
    // writing both would keep the old name alive in the store.
    if (row.loadOnly)
        return;
    const wxString key = row.key;
    void* member = row.member(settings);
    switch (row.kind)
    {
    case SettingsBool:
        // Written as a long, since the read asks for a long.
        config.Write(key, static_cast<long>(*static_cast<bool*>(member) ? 1 : 0));
        break;
    case SettingsInt:
        config.Write(key, static_cast<long>(*static_cast<int*>(member)));
        break;
    case SettingsString:
        config.Write(key, *static_cast<wxString*>(member));
        break;
    case SettingsPath:
        // Stored relative to the drive, so that the path can be re-rooted when the drive turns up
        // in another place.
        config.Write(key, MakePathRelativeToDrive(*static_cast<wxString*>(member), drive));
        break;
    case SettingsColour:
        config.Write(key, wxColourToHexString(*static_cast<wxColour*>(member)));
        break;
    case SettingsFont:
        config.Write(key, wxFontToString(*static_cast<wxFont*>(member)));
        break;
    case SettingsNames:
        config.Write(key, static_cast<qmPlotweaveVisualProperties*>(member)->GetMatchingNamesText());
        break;
    }
}

// Scans the whole table and picks the rows of one section in table order, so two rows that share a
// member must not change places.
void SettingsReadSection(wxConfigBase& config, SettingsKeySection section, qmSettings& settings,
                         const SettingsDrives& drives)
{
    for (const SettingsKeyRow& row : SettingsKeyTable)
        if (row.section == section)
            SettingsReadRow(config, row, settings, drives);
}

// Load-only rows pass through here too and are dropped by SettingsWriteRow.
void SettingsWriteSection(wxConfigBase& config, SettingsKeySection section, qmSettings& settings,
                          const wxString& drive)
{
    for (const SettingsKeyRow& row : SettingsKeyTable)
        if (row.section == section)
            SettingsWriteRow(config, row, settings, drive);
}

// The face name is left empty, so the platform picks its own sans-serif face. Init and
// WriteToolDefaults both ask for 10 points, which keeps the editors' and the tools' default text
// fonts alike.
wxFont SettingsSwissFont(int pointSize)
{
    return wxFont(pointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
}

// A default for a key that has no row in the key table and so no member in qmSettings. The rows
// serve two ends: WriteToolDefaults puts them into the store, and qmSettingsToolDefault looks them
// up.
struct SettingsDefaultRow
{
    const char* key;
    long value;
};

// The tools' own keys whose defaults the load writes, in its order, after the three journal,
// notebook and scrapbook fonts and before the string and later keys.
const SettingsDefaultRow SettingsGeneralDefaults[] = {
    {"General/UseToolTips", 1},
    {"General/ShowDesktopTooltips", 1},
    {"General/ShowDesktopCloseButton", 1},
    {"General/ViewMultipleProjects", 0},
    {"General/ExtraButtonSpace", 0},
    {"General/PromptForTitle", 0},
    {"General/GroupAutoPaste", 0},
    {"General/UseAutoPaste", 0},
    {"General/ShowArchiveCautionMessage", 1},
    {"General/ShowDefaultFileSetMessage", 1},
    {"General/UseImagePreviews", 1},
    {"General/PlotweaveOnly", 0},
    {"General/SavePinboardOnExit", 1},
    {"General/AlwaysAddFileToFavourites", 1},
    {"General/IncludeHiddenPlotweaveInStatistics", 1},
    {"Import/ImportFromPVK", 1},
    {"Import/ImportToExistingProject", 1},
    {"General/WordsPerPage", 600},
    {"Pinboard/ScalePictureMode", 0},
    {"Pinboard/ScalePictureMax", 600},
};

// Written after the user names key and before the spelling strings.
const SettingsDefaultRow SettingsTipDefaults[] = {
    {"General/ShowTipOnStartUp", 1},
    {"General/ShowCookieOnStartUp", 1},
    {"General/ShowTechTipOnStartUp", 1},
    {"General/ShowWritingTipOnStartUp", 1},
    {"General/ExtraSceneTimingPrecision", 0},
    {"General/SetupWizardRunLastVersion", 0},
    {"Search/SearchUnderSelection", 0},
    {"Search/SearchIgnoreCase", 1},
    {"Search/SearchTitlesOnly", 0},
};

// Written as the final group, after Spelling/Language. Flags, intervals, positions and sizes all
// go in as plain longs, so a row says nothing about its unit.
const SettingsDefaultRow SettingsWindowDefaults[] = {
    {"General/ShowTaskBarIcon", 1},
    {"General/DoubleCopyInterval", 300},
    {"General/AutoSave", 1},
    {"General/AutoSaveInterval", 5},
    {"General/ShowStatusBar", 1},
    {"General/TimerMinutes", 15},
    {"General/ShowPrintSelectionsDialog", 1},
    {"General/ShowBookAndScrapbookPrintSelectionsDialog", 1},
    {"Windows/SlideshowX", 10},
    {"Windows/SlideshowY", 10},
    {"Windows/SlideshowWidth", 500},
    {"Windows/SlideshowHeight", 400},
    {"Windows/ImageBrowserX", -1},
    {"Windows/ImageBrowserY", -1},
    {"Windows/ImageBrowserWidth", 500},
    {"Windows/ImageBrowserHeight", 400},
    {"Windows/ImageBrowserSashSize", 180},
    {"Windows/HelpDialogWidth", 700},
    {"Windows/HelpDialogHeight", 440},
    {"Windows/HelpDialogX", -1},
    {"Windows/HelpDialogY", -1},
    {"ProjectFileHistory/noProjects", 1},
    {"Browser/UseInternalBrowser", 1},
    {"URLDocument/ShowPagesImmediately", 1},
};

// rows has to point at no fewer than count entries; the overload below takes the count from the
// array, so callers need not state it.
void SettingsWriteDefaults(wxConfigBase& config, const SettingsDefaultRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pmWriteDefaultLong(&config, rows[i].key, rows[i].value);
}

// N is deduced from the array itself, so a table can grow without a count to update;
// SettingsTipDefaults with its 9 rows gives N = 9.
template <size_t N> void SettingsWriteDefaults(wxConfigBase& config, const SettingsDefaultRow (&rows)[N])
{
    SettingsWriteDefaults(config, rows, N);
}

// Compares exactly, including case, and returns the row rather than its value, so that a default
// of 0 can be told from a missing key.
template <size_t N> const SettingsDefaultRow* SettingsFindDefaultRow(const SettingsDefaultRow (&rows)[N], const wxString& key)
{
    for (const SettingsDefaultRow& row : rows)
        if (key == row.key)
            return &row;
    return nullptr;
}

// Tries the three tables in turn and the first match wins; a key listed in two tables would take
// its value from the earlier one.
const SettingsDefaultRow* SettingsFindToolDefault(const wxString& key)
{
    if (const SettingsDefaultRow* row = SettingsFindDefaultRow(SettingsGeneralDefaults, key))
        return row;
    if (const SettingsDefaultRow* row = SettingsFindDefaultRow(SettingsTipDefaults, key))
        return row;
    return SettingsFindDefaultRow(SettingsWindowDefaults, key);
}

// The 30 characters a new project's title loses on its way into a file name.
const wxString SettingsRemovedTitleCharacters = wxT("\"!$%^&*()_+={}[]:;@'~#<,>.?/|\\");
} // namespace

// The fallback counts just for keys unknown to the tables: General/WordsPerPage gives 600 whatever
// the fallback, and General/PromptForTitle gives 0 even with a fallback of 1.
long qmSettingsToolDefault(const wxString& key, long fallback)
{
    const SettingsDefaultRow* row = SettingsFindToolDefault(key);
    return row ? row->value : fallback;
}

// ---- Construction and copying ----

qmSettings::qmSettings() : m_messageTitle(_("Quillmere")), m_appTitle(wxT("Quillmere"))
{
    // A first value for the report font; Style/ReportFont replaces it when the store has that key.
    m_reportFont = wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxT("Arial"));
    // Makes the list own its styles: clearing it deletes them, so what is appended has to come
    // from new and must not be deleted elsewhere.
    m_paragraphStyles.DeleteContents(true);
}

// Starts from the same titles as a new object and lets Copy take over the rest. Since Copy keeps
// the target's last file, frame status, previous language and window settings, the new object has
// its own initial values there, not the source's.
qmSettings::qmSettings(const qmSettings& other) : wxObject(), m_messageTitle(_("Quillmere")), m_appTitle(wxT("Quillmere"))
{
    // Set before Copy appends the cloned styles, so that they are owned from the start.
    m_paragraphStyles.DeleteContents(true);
    // A fresh copy holds the kept members empty or zero.
    m_frameStatus = 0;
    m_previousLanguage = 0;
    Copy(other);
}

// Assigns through Copy, so the members that Copy keeps survive on the left side of an assignment
// as well.
qmSettings& qmSettings::operator=(const qmSettings& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

qmSettings::~qmSettings()
{
    DeleteParagraphStyles();
}

// Clear also deletes the style objects, because the constructors switched on DeleteContents.
// Pointers got from FindParagraphStyle are dead afterwards.
void qmSettings::DeleteParagraphStyles()
{
    m_paragraphStyles.Clear();
}

// Takes over the preferences of another object while the target keeps its titles, last file, frame
// status, previous language and window settings. The running marker's state is not copied either.
// Members are assigned one by one, so a new preference is missing from copies until it gets a line
// here.
void qmSettings::Copy(const qmSettings& other)
{
    // Copying onto itself would delete the styles before they could be cloned from the same list.
    if (&other == this)
        return;
    // The members a preferences copy must leave alone.
    const wxString messageTitle = m_messageTitle;
    const wxString appTitle = m_appTitle;
    const wxString lastFile = m_lastFile;
    const int frameStatus = m_frameStatus;
    const int previousLanguage = m_previousLanguage;
    qmWindowSettings windowSettings = m_windowSettings;

    m_filesDocumentDir = other.m_filesDocumentDir;
    m_documentDir = other.m_documentDir;
    m_lastDocument = other.m_lastDocument;
    m_lastIconImportFolder = other.m_lastIconImportFolder;
    m_imageBrowserPath = other.m_imageBrowserPath;
    m_showLabelWindow = other.m_showLabelWindow;
    m_showEditWindow = other.m_showEditWindow;
    m_showEditWindowOnly = other.m_showEditWindowOnly;
    m_showRozudividWindow = other.m_showRozudividWindow;
    m_showReportWindow = other.m_showReportWindow;
    m_smallToolbar = other.m_smallToolbar;
    m_projectPropertiesX = other.m_projectPropertiesX;
    m_projectPropertiesY = other.m_projectPropertiesY;
    m_projectPropertiesWidth = other.m_projectPropertiesWidth;
    m_projectPropertiesHeight = other.m_projectPropertiesHeight;
    m_visualProperties.Copy(other.m_visualProperties);
    m_pinboardVisualProperties.Copy(other.m_pinboardVisualProperties);
    m_showSplashScreen = other.m_showSplashScreen;
    m_projectUserName = other.m_projectUserName;
    m_loadLastDocument = other.m_loadLastDocument;
    m_loadLastScrapbook = other.m_loadLastScrapbook;
    m_loadLastJournal = other.m_loadLastJournal;
    m_loadLastNotebook = other.m_loadLastNotebook;
    m_loadLastPinboard = other.m_loadLastPinboard;
    m_showToolTips = other.m_showToolTips;
    m_editInPlace = other.m_editInPlace;
    m_browserFilterIndex = other.m_browserFilterIndex;
    m_exportFilterIndex = other.m_exportFilterIndex;
    m_exportDir = other.m_exportDir;
    m_showMasterTrack = other.m_showMasterTrack;
    m_showOutlineView = other.m_showOutlineView;
    m_showOrganizer = other.m_showOrganizer;
    m_organizerWidth = other.m_organizerWidth;
    m_helpWindowWidth = other.m_helpWindowWidth;
    m_clearProjectsBeforeLoadingWorkspace = other.m_clearProjectsBeforeLoadingWorkspace;
    m_imageTypePreference = other.m_imageTypePreference;
    m_useExternalDriveForData = other.m_useExternalDriveForData;
    m_lastExternalDrive = other.m_lastExternalDrive;
    m_showWelcomeDialog = other.m_showWelcomeDialog;
    m_showNewProjectWizard = other.m_showNewProjectWizard;
    m_showExportWizard = other.m_showExportWizard;
    m_showCardTypeSelector = other.m_showCardTypeSelector;
    m_showScreenplayControls = other.m_showScreenplayControls;
    m_useMultipleWindows = other.m_useMultipleWindows;
    m_useToolTabs = other.m_useToolTabs;
    m_trackLabelSashSize = other.m_trackLabelSashSize;
    m_mainSashSize = other.m_mainSashSize;
    m_topSashSize = other.m_topSashSize;
    m_bottomSashSize = other.m_bottomSashSize;
    m_autoGenerateReport = other.m_autoGenerateReport;
    m_reportPlainText = other.m_reportPlainText;
    m_reportInvokeApp = other.m_reportInvokeApp;
    m_reportApplyHighlighting = other.m_reportApplyHighlighting;
    m_reportFont = other.m_reportFont;
    m_reportStyle = other.m_reportStyle;
    m_customReportTemplateDir = other.m_customReportTemplateDir;
    m_reportScope = other.m_reportScope;
    m_reportSize = other.m_reportSize;
    m_exportedReportSize = other.m_exportedReportSize;
    m_matchCase = other.m_matchCase;
    m_matchWholeWord = other.m_matchWholeWord;
    // The old styles go first, then the loop clones each style of the source. Copying the pointers
    // instead would leave two owning lists deleting the same objects.
    DeleteParagraphStyles();
    for (wxList::compatibility_iterator node = other.m_paragraphStyles.GetFirst(); node; node = node->GetNext())
        m_paragraphStyles.Append(new qmParagraphStyle(*static_cast<qmParagraphStyle*>(node->GetData())));
    m_useHighlighting = other.m_useHighlighting;
    m_htmlHelpAppDir = other.m_htmlHelpAppDir;
    m_focusDisplayMethod = other.m_focusDisplayMethod;
    m_autoSave = other.m_autoSave;
    m_autoSaveDuration = other.m_autoSaveDuration;
    m_pinboardAutoSave = other.m_pinboardAutoSave;
    m_pinboardAutoSaveDuration = other.m_pinboardAutoSaveDuration;
    m_useTemplate = other.m_useTemplate;
    m_templateFilename = other.m_templateFilename;
    m_customTemplateFolder = other.m_customTemplateFolder;
    m_templateUseStoryInfo = other.m_templateUseStoryInfo;
    m_templateUsePlotweave = other.m_templateUsePlotweave;
    m_templateUseCards = other.m_templateUseCards;
    m_dictionarySearchPath = other.m_dictionarySearchPath;
    m_checkDescription = other.m_checkDescription;
    m_checkContent = other.m_checkContent;
    m_checkAnnotation = other.m_checkAnnotation;
    m_htmlEncoding = other.m_htmlEncoding;
    m_textEncoding = other.m_textEncoding;
    m_openOfficeEncoding = other.m_openOfficeEncoding;
    m_textEncodingUseBOM = other.m_textEncodingUseBOM;
    m_chmContentsEncoding = other.m_chmContentsEncoding;
    m_chmContentsLanguage = other.m_chmContentsLanguage;
    m_useRichText = other.m_useRichText;
    m_perspective = other.m_perspective;
    m_projectAreaTabs = other.m_projectAreaTabs;
    m_editorsAreaTabs = other.m_editorsAreaTabs;
    m_plotweaveAreaTabs = other.m_plotweaveAreaTabs;
    m_restrictEditorWidth = other.m_restrictEditorWidth;
    m_maxEditorWidth = other.m_maxEditorWidth;
    m_restrictReportWidth = other.m_restrictReportWidth;
    m_maxReportWidth = other.m_maxReportWidth;
    // wxBitmap shares its data by reference count, so the pixels are not duplicated and the
    // picture file need not be read again for the copy.
    m_editorBackgroundBitmap = other.m_editorBackgroundBitmap;
    m_editorBackgroundColour = other.m_editorBackgroundColour;
    m_editorBackgroundStyle = other.m_editorBackgroundStyle;
    m_editorBackgroundBitmapFile = other.m_editorBackgroundBitmapFile;
    m_showTabIcons = other.m_showTabIcons;
    m_outlineFlattenScenes = other.m_outlineFlattenScenes;
    m_deleteEmptyColumnsOnCardDrag = other.m_deleteEmptyColumnsOnCardDrag;
    m_saveFileHistories = other.m_saveFileHistories;
    m_printSize = other.m_printSize;
    m_minDesktopWidth = other.m_minDesktopWidth;
    m_minDesktopHeight = other.m_minDesktopHeight;
    m_showDesktopClock = other.m_showDesktopClock;
    m_useCustomEditorForegroundColour = other.m_useCustomEditorForegroundColour;
    m_useCustomEditorBackgroundColour = other.m_useCustomEditorBackgroundColour;
    m_customEditorForegroundColour = other.m_customEditorForegroundColour;
    m_customEditorBackgroundColour = other.m_customEditorBackgroundColour;
    m_editorMargin = other.m_editorMargin;
    m_editorCentreCaret = other.m_editorCentreCaret;
    m_usePanelColour = other.m_usePanelColour;
    m_panelColour = other.m_panelColour;
    m_advancedSettings = other.m_advancedSettings;

    // Puts the saved members back, whatever the assignments above did to them. Keep this block in
    // step with the one at the top.
    m_messageTitle = messageTitle;
    m_appTitle = appTitle;
    m_lastFile = lastFile;
    m_frameStatus = frameStatus;
    m_previousLanguage = previousLanguage;
    m_windowSettings = windowSettings;
}

// ---- Start-up and persistence ----

wxString qmSettings::UserDataSubFolder(const wxString& name) const
{
    // The per-user folder methods further down build on this, so they move together when the user
    // data folder changes; GetAppDictionariesDir asks the host instead.
    return AppendPathComponent(GetUserDataDir(), name);
}

// Sets the defaults that depend on folders, the user's name or the host, ahead of Load. User name,
// last file, document folder and image browser path are filled just when empty, so values set
// earlier stay; fonts, encodings and the pinboard picture are set regardless. Run it once per
// object, as each call appends the nine default paragraph styles again.
bool qmSettings::Init()
{
    const wxFont textFont = SettingsSwissFont(10);
    m_visualProperties.m_summaryWindowFont = textFont;
    m_visualProperties.m_contentWindowFont = textFont;
    m_visualProperties.m_annotationWindowFont = textFont;
    m_pinboardVisualProperties.m_backgroundFilename = AppendPathComponent(GetBackgroundsDir(), wxT("blue_paint.jpg"));
    m_filesDocumentDir.clear();
    if (m_projectUserName.empty())
        m_projectUserName = wxGetUserName();
    if (m_lastFile.empty())
        m_lastFile = UserDataSubFolder(wxT("Samples/Vidoruda.pvk"));
    // Has to precede the image browser path, which falls back to this folder.
    if (m_documentDir.empty())
        m_documentDir = AppendPathComponent(GetDefaultImageFolder(), wxT("Quillmere Documents"));
    if (m_imageBrowserPath.empty())
        m_imageBrowserPath = m_documentDir;
    // Has to come before Load, which reads attributes for the styles already in the list and
    // creates none itself.
    AddDefaultParagraphStyles();
    m_windowSettings.AddDefaultEntries();
    m_htmlEncoding = m_textEncoding = m_openOfficeEncoding = wxT("utf-8");
    m_textEncodingUseBOM = true;
    m_chmContentsEncoding = GetDefaultChmEncoding();
    m_chmContentsLanguage = GetDefaultChmLanguage();
    // Puts the advanced settings in place with their initial values, before Load goes on to read
    // stored ones.
    DeclareAdvancedSettings();
    m_dictionarySearchPath = GetDictionariesDir();
    return true;
}

// Puts the tools' own defaults into the store. No member of this object plays a part, so the
// result is the same for whichever settings object it is called on.
void qmSettings::WriteToolDefaults(wxConfigBase& config) const
{
    // One text serves the three font keys, so journal, notebook and scrapbook get the same default
    // font.
    const wxString textFont = wxFontToString(SettingsSwissFont(10));
    pmWriteDefaultString(&config, wxT("Aesthetics/JournalFont"), textFont);
    pmWriteDefaultString(&config, wxT("Aesthetics/NotebookFont"), textFont);
    pmWriteDefaultString(&config, wxT("Aesthetics/ScrapsFont"), textFont);
    SettingsWriteDefaults(config, SettingsGeneralDefaults);
    pmWriteDefaultString(&config, wxT("Names/UserNames"), wxEmptyString);
    SettingsWriteDefaults(config, SettingsTipDefaults);
    pmWriteDefaultString(&config, wxT("Spelling/DictionarySearchPath"), wxEmptyString);
    // Load reads this key right afterwards to give the host a dictionary language.
    pmWriteDefaultString(&config, wxT("Spelling/Language"), wxT("English (United Kingdom)"));
    SettingsWriteDefaults(config, SettingsWindowDefaults);
}

// Reads the store in an order that later steps rely on: tool defaults, the external drive, then
// the general, style and pinboard keys, each followed by the steps that need them, and last the
// parts with a format of their own. Init should have run before, since missing keys keep the
// present values. Beyond reading, it writes defaults and the running marker into the store and may
// create the document folder. The result is true in every case.
bool qmSettings::Load(wxConfigBase& config)
{
    qmSettingsHost& host = qmGetSettingsHost();
    WriteToolDefaults(config);

    wxString text;
    // The first of two sources: Spelling/DictionaryLanguage is applied after the general section
    // and so takes precedence when present. Save writes that later key, not this one.
    if (config.Read(wxT("Spelling/Language"), &text))
        host.SetDictionaryLanguage(text);
    long number = 0;
    if (config.Read(wxT("Misc/UseExternalDriveForData"), &number))
        m_useExternalDriveForData = number != 0;
    // Needed before the first path key is read, since the paths are re-rooted with it; an absent
    // key leaves the member as it was.
    config.Read(wxT("Misc/LastExternalDrive"), &m_lastExternalDrive);
    const SettingsDrives drives{host.GetExternalDrive(), m_lastExternalDrive};

    SettingsReadSection(config, SettingsSectionGeneral, *this, drives);
    // Passes on the image type that the general section has just read, so it must not move above
    // that line.
    qmSetPreferredImageType(m_imageTypePreference);
    if (config.Read(wxT("Spelling/DictionaryLanguage"), &text))
        host.SetDictionaryLanguage(text);
    // A stored empty text replaces the folder that Init set, so the fallback is needed again here.
    if (m_dictionarySearchPath.empty())
        m_dictionarySearchPath = GetDictionariesDir();

    SettingsReadSection(config, SettingsSectionStyle, *this, drives);
    // Values above 1 fall back to 0: a stored 2 becomes 0, while 0 and 1 stay.
    if (m_visualProperties.m_cardDisplayPolicy > 1)
        m_visualProperties.m_cardDisplayPolicy = 0;
    // Settings written before the default picture shipped name one that never existed: they take the
    // default a first start takes.
    const wxString neverShipped = AppendPathComponent(GetBackgroundsDir(), wxT("DefaultDesktop.jpg"));
    // The missing file is checked as well as the name, so a user who does have a picture of that
    // name keeps it. The choice has to be made before the bitmap is loaded, which goes by this
    // file name.
    if (m_editorBackgroundBitmapFile.empty() ||
        (m_editorBackgroundBitmapFile == neverShipped && !wxFileExists(neverShipped)))
        m_editorBackgroundBitmapFile = GetDefaultEditorBackgroundFile();
    LoadEditorBackgroundBitmap();

    SettingsReadSection(config, SettingsSectionPinboard, *this, drives);
    wxPinboardVisualProperties& board = m_pinboardVisualProperties;
    // A load is tried when the style is not the plain colour and the file is there; otherwise the
    // board's bitmap stays as it was.
    if (board.m_backgroundStyle != wxPICTURE_STYLE_COLOUR && !board.m_backgroundFilename.empty() &&
        wxFileExists(board.m_backgroundFilename))
        board.LoadBackgroundBitmap(true);

    LoadParagraphStyles(config);
    m_windowSettings.Load(config);
    // The host may have no toolbar manager; the toolbar keys are then left unread, and Save skips
    // them likewise.
    if (wxToolBarCustomisationManager* toolbars = host.GetToolBarCustomisationManager())
        toolbars->LoadSettings(wxT("Toolbars"), config);
    m_advancedSettings.Load(config, wxT("AdvancedSettings"));
    LoadPrinting(config);
    // Runs after the general section, because it looks at the load-last choices read there.
    CheckRunningMarker(config);

    // Creates the document folder when it is missing; an empty setting creates nothing, and the
    // outcome does not change the result of Load.
    if (!m_documentDir.empty() && !wxDirExists(m_documentDir))
        CreateFolderPath(m_documentDir);
    return true;
}

// Brings the bitmap in line with the editor background style and file name, so set both members
// before calling it.
void qmSettings::LoadEditorBackgroundBitmap()
{
    // With a plain colour no picture is needed; a bitmap loaded earlier is left in place.
    if (m_editorBackgroundStyle == wxPICTURE_STYLE_COLOUR)
        return;
    wxBitmap picture;
    // Each test guards the next: an empty name or a missing file ends the chain before a load is
    // tried. Whichever part fails, the picture becomes the null bitmap, so an earlier one does not
    // linger under a new file name.
    if (m_editorBackgroundBitmapFile.empty() || !wxFileExists(m_editorBackgroundBitmapFile) ||
        !qmLoadBitmapFileChecked(m_editorBackgroundBitmapFile, picture,
                                 static_cast<wxBitmapType>(GetImageTypeFromFilename(m_editorBackgroundBitmapFile))))
        picture = wxNullBitmap;
    m_editorBackgroundBitmap = picture;
}

// Finds out whether the last run ended without saving. Load leaves 1 in Misc/RunningProgram and
// Save puts 0 there, so a number other than 0 means that no save followed. It matters just when
// something was to be reopened: with 1 found and the scrapbook choice alone switched on, the host
// is told of an abnormal exit and m_loadLastChoices becomes false, true, false, false, false; with
// all five choices off, neither happens.
void qmSettings::CheckRunningMarker(wxConfigBase& config)
{
    // An absent key reads as 0, so a first start counts as following a normal exit.
    const long running = config.Read(wxT("Misc/RunningProgram"), 0L);
    // The order document, scrapbook, journal, notebook, pinboard is also the order of
    // m_loadLastChoices, whose entries carry no names; keep it when changing either.
    const bool loadLast[] = {m_loadLastDocument, m_loadLastScrapbook, m_loadLastJournal, m_loadLastNotebook,
                             m_loadLastPinboard};
    // Emptied first, so after a load an empty list means a normal last exit or no choice switched
    // on, not a leftover of an earlier load.
    m_loadLastChoices.clear();
    if (running != 0 && std::find(std::begin(loadLast), std::end(loadLast), true) != std::end(loadLast))
    {
        qmGetSettingsHost().SetAbnormalLastExit(true);
        m_loadLastChoices.assign(std::begin(loadLast), std::end(loadLast));
    }
    // Kept so that RestoreRunningMarker can put the store back as it was found.
    m_runningMarkerFound = running;
    config.Write(wxT("Misc/RunningProgram"), 1L);
    // Written out at once; a marker held just in memory would be lost in the very crash it is
    // there to record.
    config.Flush();
}

// Puts back the value that CheckRunningMarker found. A 1 left by an earlier run thus stays 1 and
// is still noticed by the next load, where Save would have written 0.
void qmSettings::RestoreRunningMarker(wxConfigBase& config) const
{
    // A value below zero stands for nothing to put back, and the store is left untouched.
    if (m_runningMarkerFound < 0)
        return;
    config.Write(wxT("Misc/RunningProgram"), m_runningMarkerFound);
    config.Flush();
}

// Brings paper and margins into the host's HTML printing objects; without such an object nothing
// is read. Sizes and margins count just as pairs: the && stops at the first missing key, so a
// stored height without a width is ignored and the present values stay.
void qmSettings::LoadPrinting(wxConfigBase& config)
{
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    if (!printing)
        return;
    wxPrintData* printData = printing->GetPrintData();
    wxPageSetupDialogData* pageSetup = printing->GetPageSetupData();
    long paperId = 0;
    if (config.Read(wxT("Printing/PaperId"), &paperId))
        printData->SetPaperId(static_cast<wxPaperSize>(paperId));
    long first = 0, second = 0;
    if (config.Read(wxT("Printing/PaperWidth"), &first) && config.Read(wxT("Printing/PaperHeight"), &second))
    {
        // The size goes into both objects, since the page setup and the print data each hold a
        // paper size of their own.
        pageSetup->SetPaperSize(wxSize(first, second));
        printData->SetPaperSize(wxSize(first, second));
    }
    // The keys are read top first and left second, but a wxPoint takes x before y: top 20 and left
    // 15 become wxPoint(15, 20).
    if (config.Read(wxT("Printing/MarginTop"), &first) && config.Read(wxT("Printing/MarginLeft"), &second))
        pageSetup->SetMarginTopLeft(wxPoint(second, first));
    // The same swap: bottom was read into first and goes to y, right into second and goes to x.
    if (config.Read(wxT("Printing/MarginBottom"), &first) && config.Read(wxT("Printing/MarginRight"), &second))
        pageSetup->SetMarginBottomRight(wxPoint(second, first));
}

// Writes the keys that LoadPrinting reads. Both halves of each pair are written, as a single one
// would be ignored on loading. With no printing object the stored values stay untouched.
void qmSettings::SavePrinting(wxConfigBase& config) const
{
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    if (!printing)
        return;
    const wxPageSetupDialogData* pageSetup = printing->GetPageSetupData();
    // The paper id is an enum value, stored as its number and cast back on loading.
    config.Write(wxT("Printing/PaperId"), static_cast<long>(printing->GetPrintData()->GetPaperId()));
    config.Write(wxT("Printing/PaperWidth"), static_cast<long>(pageSetup->GetPaperSize().x));
    config.Write(wxT("Printing/PaperHeight"), static_cast<long>(pageSetup->GetPaperSize().y));
    // The top margin is the y of the top-left point and the left margin its x, the reverse of the
    // swap made on loading.
    config.Write(wxT("Printing/MarginTop"), static_cast<long>(pageSetup->GetMarginTopLeft().y));
    config.Write(wxT("Printing/MarginLeft"), static_cast<long>(pageSetup->GetMarginTopLeft().x));
    config.Write(wxT("Printing/MarginBottom"), static_cast<long>(pageSetup->GetMarginBottomRight().y));
    config.Write(wxT("Printing/MarginRight"), static_cast<long>(pageSetup->GetMarginBottomRight().x));
}

// Reads font and colour attributes for the styles already in the list, each under a group of its
// own, as in Highlighting/Cue/Bold. Absent keys leave the style's present values. Caps, indent,
// heading level, alignment and next style are not read from the store; the built-in styles get
// them from AddDefaultParagraphStyles.
void qmSettings::LoadParagraphStyles(wxConfigBase& config)
{
    for (wxList::compatibility_iterator node = m_paragraphStyles.GetFirst(); node; node = node->GetNext())
    {
        qmParagraphStyle* style = static_cast<qmParagraphStyle*>(node->GetData());
        // Uses the style's untranslated name, so the stored keys stay the same when the interface
        // language changes.
        const wxString group = wxT("Highlighting/") + style->m_name + wxT("/");
        config.Read(group + wxT("Facename"), &style->m_fontFace);
        config.Read(group + wxT("Bold"), &style->m_bold);
        config.Read(group + wxT("Italics"), &style->m_italic);
        config.Read(group + wxT("Underline"), &style->m_underline);
        config.Read(group + wxT("Size"), &style->m_fontSize);
        // Colours are stored as hexadecimal text, so this goes through a string and is converted
        // when the key was there. Declared inside the loop, it cannot carry one style's colour
        // over to the next.
        wxString colour;
        if (config.Read(group + wxT("TextColour"), &colour))
            style->m_textColour = wxHexStringToColour(colour);
    }
}

// Writes the same six attributes that LoadParagraphStyles reads, under the same group names; an
// attribute added to one has to be added to the other.
void qmSettings::SaveParagraphStyles(wxConfigBase& config) const
{
    for (wxList::compatibility_iterator node = m_paragraphStyles.GetFirst(); node; node = node->GetNext())
    {
        const qmParagraphStyle* style = static_cast<const qmParagraphStyle*>(node->GetData());
        const wxString group = wxT("Highlighting/") + style->m_name + wxT("/");
        config.Write(group + wxT("Facename"), style->m_fontFace);
        config.Write(group + wxT("Bold"), style->m_bold);
        config.Write(group + wxT("Italics"), style->m_italic);
        config.Write(group + wxT("Underline"), style->m_underline);
        config.Write(group + wxT("Size"), static_cast<long>(style->m_fontSize));
        config.Write(group + wxT("TextColour"), wxColourToHexString(style->m_textColour));
    }
}

namespace
{
// Shared by adding, removing and Save. As a local static it is built on first use, so a writer can
// be registered while the statics of another source file are being set up.
std::vector<qmSettingsWriter>& SettingsWriters()
{
    static std::vector<qmSettingsWriter> writers;
    return writers;
}
} // namespace

// Registers a function that Save calls with the config. A null writer and a repeated one are
// ignored, so no writer runs twice in one save; they run in the order added.
void qmAddSettingsWriter(qmSettingsWriter writer)
{
    std::vector<qmSettingsWriter>& writers = SettingsWriters();
    if (writer && std::find(writers.begin(), writers.end(), writer) == writers.end())
        writers.push_back(writer);
}

// remove shifts the remaining writers forward and erase cuts off the tail, so their order is kept;
// a writer that was not registered changes nothing.
void qmRemoveSettingsWriter(qmSettingsWriter writer)
{
    std::vector<qmSettingsWriter>& writers = SettingsWriters();
    writers.erase(std::remove(writers.begin(), writers.end(), writer), writers.end());
}

// Hands the settings to the config, for the most part through the table, and lets other parts join
// in through the registered writers. As it sets the running marker to 0, the next load takes this
// run as ended normally. The result is true in every case.
bool qmSettings::Save(wxConfigBase& config)
{
    qmSettingsHost& host = qmGetSettingsHost();
    const wxString drive = host.GetExternalDrive();
    // The language comes from the host, not from a member of this object.
    config.Write(wxT("Misc/Language"), static_cast<long>(host.GetLanguageId()));
    config.Write(wxT("Misc/UseExternalDriveForData"), m_useExternalDriveForData);
    // Notes the present drive, which the next load takes as the last one when it re-roots the
    // paths written below.
    config.Write(wxT("Misc/LastExternalDrive"), drive);
    SettingsWriteSection(config, SettingsSectionGeneral, *this, drive);
    config.Write(wxT("Spelling/DictionaryLanguage"), host.GetDictionaryLanguage());
    m_advancedSettings.Save(config, wxT("AdvancedSettings"));
    SettingsWriteSection(config, SettingsSectionStyle, *this, drive);
    SettingsWriteSection(config, SettingsSectionPinboard, *this, drive);
    SavePrinting(config);
    SaveParagraphStyles(config);
    m_windowSettings.Save(config);
    if (wxToolBarCustomisationManager* toolbars = host.GetToolBarCustomisationManager())
        toolbars->SaveSettings(wxT("Toolbars"), config);
    // The loop runs over the registered list itself, so a writer must not add or remove writers
    // while it is being called.
    for (qmSettingsWriter writer : SettingsWriters())
        writer(config);
    // Comes after the other writes; a run that breaks off before this point leaves the 1 in place,
    // and the next load notices it.
    config.Write(wxT("Misc/RunningProgram"), 0L);
    return true;
}

// ---- Folders ----

wxString qmSettings::GetDictionariesDir() const
{
    return UserDataSubFolder(wxT("Dictionaries"));
}

wxString qmSettings::GetTemplatesDir() const
{
    return UserDataSubFolder(wxT("Templates"));
}

// Init takes the pinboard's default picture from this folder, and GetDefaultEditorBackgroundFile
// the editor's.
wxString qmSettings::GetBackgroundsDir() const
{
    return UserDataSubFolder(wxT("Backgrounds"));
}

// Used on loading when no usable file name is stored, and by ResetAppearanceDefaults. The name is
// returned whether or not the file exists; LoadEditorBackgroundBitmap does the checking.
wxString qmSettings::GetDefaultEditorBackgroundFile() const
{
    return AppendPathComponent(GetBackgroundsDir(), wxT("DefaultPlotweave.jpg"));
}

wxString qmSettings::GetSamplesDir() const
{
    return UserDataSubFolder(wxT("Samples"));
}

wxString qmSettings::GetIconsDir() const
{
    return UserDataSubFolder(wxT("Icons"));
}

// Resolved by the host against the application's folder, as opposed to the user's own dictionaries
// in GetDictionariesDir.
wxString qmSettings::GetAppDictionariesDir() const
{
    return qmGetSettingsHost().MakeAbsoluteAppPath(wxT("Dictionaries"));
}

// Joins both places with a semicolon, the application's folder first, for example
// /app/Dictionaries;/user/Dictionaries.
wxString qmSettings::GetDictionarySearchPath() const
{
    return GetAppDictionariesDir() + wxT(";") + m_dictionarySearchPath;
}

// A custom folder replaces the user's Templates folder entirely; the two are not searched in turn.
wxString qmSettings::GetReportTemplateDir() const
{
    return m_customReportTemplateDir.empty() ? GetTemplatesDir() : m_customReportTemplateDir;
}

// Finds the folder that holds the help compiler: the remembered one if it still has the program,
// else the first folder on PATH that does. A hit on PATH is kept in m_htmlHelpAppDir, so later
// calls end at the first test and Save stores it. When nothing is found the result is empty and
// the member stays as it was.
wxString qmSettings::FindHtmlHelpWorkshopDir()
{
    const wxString compiler = wxT("chmcmd");
    // The program file is checked as well as the folder, so an outdated setting falls through to
    // the PATH search.
    if (!m_htmlHelpAppDir.empty() && wxDirExists(m_htmlHelpAppDir) &&
        wxFileExists(AppendPathComponent(m_htmlHelpAppDir, compiler)))
        return m_htmlHelpAppDir;
    wxString path;
    if (!wxGetEnv(wxT("PATH"), &path))
        return wxEmptyString;
    // The null character as escape switches off wxSplit's escaping, so a backslash in a folder
    // name is kept as it is.
    for (const wxString& folder : wxSplit(path, wxT(':'), wxT('\0')))
    {
        // Entries have to be absolute, since the meaning of a relative one would change with the
        // working directory.
        if (!folder.empty() && folder.StartsWith(wxT("/")) && wxFileExists(AppendPathComponent(folder, compiler)))
        {
            m_htmlHelpAppDir = folder;
            return folder;
        }
    }
    return wxEmptyString;
}

// ---- Advanced settings ----

namespace
{
// The settings hold the digits without a hash, so FF8000 is passed on as #FF8000. An empty text
// gives an invalid wxColour, by which a caller can tell that its default applies.
wxColour SettingsAdvancedColour(const wxString& text)
{
    return text.empty() ? wxColour() : wxColour(wxT("#") + text);
}
} // namespace

// The colour is invalid while the setting is empty; test it with IsOk before use. The two getters
// below work alike.
wxColour qmSettings::GetOutlineBackgroundColour() const
{
    return SettingsAdvancedColour(GetAdvancedString(wxT("Project outline background colour")));
}

wxColour qmSettings::GetOutlineTextColour() const
{
    return SettingsAdvancedColour(GetAdvancedString(wxT("Project outline text colour")));
}

wxColour qmSettings::GetCardLabelTextColour() const
{
    return SettingsAdvancedColour(GetAdvancedString(wxT("Card label text colour")));
}

namespace
{
// The outline tools read settings by key while they draw and hit-test cards: one lookup, not a walk of the
// whole table each time.
const SettingsKeyRow* SettingsFindKeyRow(const wxString& key)
{
    // Filled once, on the first call. The stored pointers stay good because the table is a
    // constant that lives as long as the program. If a key stood in the table twice, emplace would
    // keep the first row.
    static const std::unordered_map<wxString, const SettingsKeyRow*> rows = [] {
        std::unordered_map<wxString, const SettingsKeyRow*> byKey;
        for (const SettingsKeyRow& row : SettingsKeyTable)
            byKey.emplace(wxString::FromUTF8(row.key), &row);
        return byKey;
    }();
    // Keys match exactly, including case. A null sends a read on to the advanced settings and
    // makes a write fail.
    const auto found = rows.find(key);
    return found == rows.end() ? nullptr : found->second;
}

// The member behind a key row as a value of the kind asked for; false when the row holds another kind.
bool SettingsRowValue(const SettingsKeyRow& row, qmSettings& settings, bool& value)
{
    // Numbers are accepted as flags, so a duration of 5 reads as true and 0 as false; the
    // remaining kinds fail and leave value untouched.
    if (row.kind == SettingsBool)
        value = *static_cast<bool*>(row.member(settings));
    else if (row.kind == SettingsInt)
        value = *static_cast<int*>(row.member(settings)) != 0;
    else
        return false;
    return true;
}

// The same exchange the other way round: a flag reads as 1 or 0.
bool SettingsRowValue(const SettingsKeyRow& row, qmSettings& settings, long& value)
{
    if (row.kind == SettingsInt)
        value = *static_cast<int*>(row.member(settings));
    else if (row.kind == SettingsBool)
        value = *static_cast<bool*>(row.member(settings)) ? 1 : 0;
    else
        return false;
    return true;
}

// Strings and paths are both held in a wxString, so one cast serves them; numbers, colours and
// fonts are not turned into text here.
bool SettingsRowValue(const SettingsKeyRow& row, qmSettings& settings, wxString& value)
{
    if (row.kind != SettingsString && row.kind != SettingsPath)
        return false;
    value = *static_cast<wxString*>(row.member(settings));
    return true;
}

// A key of the table, else the advanced setting of that name read by the getter.
template <typename T, typename Getter>
bool SettingsReadKeyed(const qmSettings& settings, const wbProperties& advanced, const wxString& key, T& value,
                       Getter getAdvanced)
{
    // The table has the first say: a row of an unsuitable kind ends the read with false, and no
    // advanced setting of that name is tried. The const_cast is needed because the row's accessor
    // takes a non-const reference; the member is merely read.
    if (const SettingsKeyRow* row = SettingsFindKeyRow(key))
        return SettingsRowValue(*row, const_cast<qmSettings&>(settings), value);
    // Asks whether the setting exists, since the getter's result alone could not tell a missing
    // one from a 0 or an empty text.
    if (!advanced.FindProperty(key))
        return false;
    value = getAdvanced(key);
    return true;
}
} // namespace

// On false, value stays as the caller set it, so it can be filled with a default beforehand.
bool qmSettings::ReadKeyedBool(const wxString& key, bool& value) const
{
    return SettingsReadKeyed(*this, m_advancedSettings.GetSettings(), key, value,
                             [this](const wxString& name) { return GetAdvancedBool(name); });
}

// Misc/AutoSave is a flag in the table and gives 1 or 0; Card update interval is not in the table
// and comes from the advanced settings, where it is declared with 100.
bool qmSettings::ReadKeyedLong(const wxString& key, long& value) const
{
    return SettingsReadKeyed(*this, m_advancedSettings.GetSettings(), key, value,
                             [this](const wxString& name) { return GetAdvancedLong(name); });
}

// Table keys that are not text fail here: Misc/AutoSaveDuration gives false, though ReadKeyedLong
// can read it.
bool qmSettings::ReadKeyedString(const wxString& key, wxString& value) const
{
    return SettingsReadKeyed(*this, m_advancedSettings.GetSettings(), key, value,
                             [this](const wxString& name) { return GetAdvancedString(name); });
}

// Sets a table member from text, checked by its kind; on false the member is unchanged. Advanced
// settings are not reached this way. The change is made in this object and gets into the store
// with Save, except for a load-only key, which can be set here but is not written.
bool qmSettings::WriteKeyedString(const wxString& key, const wxString& text)
{
    const SettingsKeyRow* row = SettingsFindKeyRow(key);
    if (!row)
        return false;
    long number = 0;
    switch (row->kind)
    {
    // The text is taken as it stands; a path is not converted for the external drive here, unlike
    // on loading.
    case SettingsString:
    case SettingsPath:
        *static_cast<wxString*>(row->member(*this)) = text;
        return true;
    case SettingsInt:
        // ToLong succeeds when the whole text is a number, so 12 passes and 12px fails. The range
        // test matters where long is wider than int: 3000000000 would otherwise be narrowed to
        // another number.
        if (!text.ToLong(&number) || number < INT_MIN || number > INT_MAX)
            return false;
        *static_cast<int*>(row->member(*this)) = static_cast<int>(number);
        return true;
    // Takes 1, 0, true and false, the words in upper or lower case; another text, yes for example,
    // is refused rather than read as false.
    case SettingsBool:
        if (text == wxS("1") || text.CmpNoCase(wxS("true")) == 0)
            *static_cast<bool*>(row->member(*this)) = true;
        else if (text == wxS("0") || text.CmpNoCase(wxS("false")) == 0)
            *static_cast<bool*>(row->member(*this)) = false;
        else
            return false;
        return true;
    // Colours, fonts and the matching names cannot be set through this method.
    default:
        return false;
    }
}

// The name is the one given at the declaration in DeclareAdvancedSettings, not the description.
bool qmSettings::GetAdvancedBool(const wxString& name) const
{
    return m_advancedSettings.GetSettings().GetPropertyBool(name);
}

long qmSettings::GetAdvancedLong(const wxString& name) const
{
    return m_advancedSettings.GetSettings().GetPropertyLong(name);
}

// Also behind the outline and card label colours, where an empty text stands for the default
// colour.
wxString qmSettings::GetAdvancedString(const wxString& name) const
{
    return m_advancedSettings.GetSettings().GetPropertyString(name);
}

// Changes the value in memory; it goes to the store with the next Save, under AdvancedSettings.
void qmSettings::SetAdvancedBool(const wxString& name, bool value)
{
    m_advancedSettings.GetSettings().SetPropertyBool(name, value);
}

void qmSettings::SetAdvancedLong(const wxString& name, long value)
{
    m_advancedSettings.GetSettings().SetPropertyLong(name, value);
}

// ResetAppearanceDefaults clears the three colour settings through this method.
void qmSettings::SetAdvancedString(const wxString& name, const wxString& value)
{
    m_advancedSettings.GetSettings().SetPropertyString(name, value);
}

// Declares one advanced setting with its initial value. The argument's type decides what the
// wxVariant holds, text in this case; the variant carries the name by which the setting is looked
// up, while the description goes to the property itself.
void qmSettings::AddAdvancedStringSetting(const wxString& name, const wxString& value, const wxString& category,
                                          const wxString& description)
{
    // Has to be a named object: an unnamed temporary would be gone before the next line creates
    // the property, and the category is passed on nowhere else.
    wbPropertyCategoryScope scope(category);
    m_advancedSettings.GetSettings().AddProperty(new wbProperty(description, wxVariant(value, name)));
}

// Takes a long so that the variant holds a number; a text argument would select the variant's
// string type. The category works as in the text version.
void qmSettings::AddAdvancedLongSetting(const wxString& name, long value, const wxString& category,
                                        const wxString& description)
{
    wbPropertyCategoryScope scope(category);
    m_advancedSettings.GetSettings().AddProperty(new wbProperty(description, wxVariant(value, name)));
}

// The bool argument makes the variant hold a flag instead of a number.
void qmSettings::AddAdvancedBoolSetting(const wxString& name, bool value, const wxString& category,
                                        const wxString& description)
{
    wbPropertyCategoryScope scope(category);
    m_advancedSettings.GetSettings().AddProperty(new wbProperty(description, wxVariant(value, name)));
}

// Declares the settings that have no row in the key table. Their names are lookup keys and have to
// match the texts in the colour getters, in ResetAppearanceDefaults and in the loop below letter
// for letter; that is why the names are not translated, while the descriptions are.
void qmSettings::DeclareAdvancedSettings()
{
    const wxString colours = wxT("Colours");
    // Shared by the three colour descriptions, so the hint about the format and the restart has to
    // be translated just once.
    const wxString colourHelpEnd = _("Enter a 6-digit hexadecimal colour value; clear the value to use the default "
                                     "colour. Restart the application to apply a change to this setting.");
    AddAdvancedStringSetting(wxT("Project outline background colour"), wxEmptyString, colours,
                             _("The background colour for the project outline.") + wxT(" ") + colourHelpEnd);
    AddAdvancedStringSetting(wxT("Project outline text colour"), wxEmptyString, colours,
                             _("The text colour for the project outline.") + wxT(" ") + colourHelpEnd);
    AddAdvancedStringSetting(wxT("Card label text colour"), wxEmptyString, colours,
                             _("The colour for card label text.") + wxT(" ") + colourHelpEnd);
    // The properties exist by now, so their editor kind can be set. A name that FindProperty does
    // not know is passed over.
    wbProperties& declared = m_advancedSettings.GetSettings();
    for (const char* name :
         {"Project outline background colour", "Project outline text colour", "Card label text colour"})
        if (wbProperty* setting = declared.FindProperty(name))
            setting->SetEditorKind(wxT("colour"));
    AddAdvancedLongSetting(wxT("Pixels per scroll increment"), 1, wxT("Scrolling"),
                           _("The number of pixels per scroll increment in the rozudivid window. The higher the "
                             "number, the faster scroll gestures will work, at the expense of some scrolling "
                             "smoothness. You will need to restart the application for changes to take effect."));
    // The default of 100 milliseconds allows about ten updates a second while text is being
    // edited.
    AddAdvancedLongSetting(wxT("Card update interval"), 100, wxT("Options"),
                           _("Determines the interval in milliseconds between updates after summary or content "
                             "text has been edited. Specify a lower value to update the display more "
                             "frequently."));
}

// ---- Paragraph styles ----

wxString qmSettings::GetDescriptionWithTranslatedName(const wxString& name, const wxString& description)
{
    // wxGetTranslation returns a text without a translation unchanged, and the bracketed prefix is
    // then left out. With Cue translated as Replik the result is (Replik) followed by the
    // translated description; untranslated, it is the description alone.
    const wxString translatedName = wxGetTranslation(name);
    const wxString translatedDescription = wxGetTranslation(description);
    if (translatedName != name)
        return wxT("(") + translatedName + wxT(") ") + translatedDescription;
    return translatedDescription;
}

// Fills the list with the built-in styles. It appends without looking for names already there, so
// it belongs on an empty list.
void qmSettings::AddDefaultParagraphStyles()
{
    struct DefaultStyle
    {
        const char* name;
        // The name of the following style, kept as text and not as a pointer, so the order of the
        // rows does not matter; it is empty for the annotation link.
        const char* next;
        const char* description;
        bool caps, italic, bold, underline;
        int leftIndent, headingLevel;
        // Null leaves the alignment that a new qmParagraphStyle has; Transition Out is the one row
        // that sets it.
        const char* alignment;
        unsigned char red, green, blue;
    };
    // The names stay in English, since they are the keys for the store and for FindParagraphStyle.
    // wxTRANSLATE merely marks the descriptions for the message catalogue; the translation itself
    // takes place in the loop below.
    static const DefaultStyle defaults[] = {
        {"Scene Heading", "PW Normal", wxTRANSLATE("Style for scene headings."), false, false, true, false, 0, 4,
         nullptr, 0, 0, 0},
        {"Cue", "Dialogue", wxTRANSLATE("Style for cues."), true, false, false, false, 80, 0, nullptr, 128, 0, 0},
        {"Dialogue", "Dialogue", wxTRANSLATE("Style for dialogue text."), false, false, false, false, 40, 0, nullptr,
         0, 0, 0},
        {"Action", "Action", wxTRANSLATE("Style for action text."), false, false, false, false, 0, 0, nullptr, 0, 0,
         128},
        {"Parenthetical", "Dialogue", wxTRANSLATE("Style for parenthetical text."), false, false, false, false, 60,
         0, nullptr, 128, 128, 128},
        {"Transition In", "Cue", wxTRANSLATE("Style for transitions in."), true, false, false, false, 0, 0, nullptr,
         128, 128, 128},
        {"Transition Out", "Cue", wxTRANSLATE("Style for transitions out."), true, false, false, false, 0, 0,
         "Right justified", 128, 128, 128},
        {"Comment", "Action", wxTRANSLATE("Style for comments, within curly braces."), false, true, false, false, 0,
         0, nullptr, 255, 0, 0},
        {"Annotation link", "", wxTRANSLATE("Style for annotation links."), false, false, false, true, 0, 0,
         nullptr, 0, 0, 255},
    };
    for (const DefaultStyle& row : defaults)
    {
        qmParagraphStyle* style = new qmParagraphStyle;
        style->m_name = row.name;
        style->m_nextStyle = row.next;
        style->m_description = GetDescriptionWithTranslatedName(row.name, row.description);
        style->m_caps = row.caps;
        style->m_italic = row.italic;
        style->m_bold = row.bold;
        style->m_underline = row.underline;
        style->m_leftIndent = row.leftIndent;
        style->m_headingLevel = row.headingLevel;
        if (row.alignment)
            style->m_alignment = row.alignment;
        style->m_textColour = wxColour(row.red, row.green, row.blue);
        // The list owns the style from here on and deletes it when cleared.
        m_paragraphStyles.Append(style);
    }
}

// Searches by the exact, untranslated name; the first match wins and null means there is none. The
// style still belongs to the list, so the pointer must not be deleted, nor kept past a Copy into
// this object, which replaces the styles.
qmParagraphStyle* qmSettings::FindParagraphStyle(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_paragraphStyles.GetFirst(); node; node = node->GetNext())
    {
        qmParagraphStyle* style = static_cast<qmParagraphStyle*>(node->GetData());
        if (style->m_name == name)
            return style;
    }
    return nullptr;
}

// ---- Derived values and actions ----

wxString qmSettings::MakeNewProjectFilename(const wxString& title)
{
    // The application's own folder stands in when no document folder is set.
    const wxString folder = m_documentDir.empty() ? qmGetSettingsHost().GetAppDir() : m_documentDir;
    // Removed characters vanish without a replacement, while spaces, hyphens and digits stay: the
    // title Act 1: Fog becomes Act 1 Fog.
    wxString cleaned;
    for (wxUniChar c : title)
        if (SettingsRemovedTitleCharacters.Find(c) == wxNOT_FOUND)
            cleaned += c;
    // A title of removed characters only would name a hidden file without a name.
    if (cleaned.empty())
        cleaned = wxT("Untitled");
    // Tried first without a number, then with 1, 2 and so on until the name is free: with Act 1
    // Fog.pvk and Act 1 Fog1.pvk present, the result is Act 1 Fog2.pvk. No file is created here,
    // so a second call before saving gives the same name again.
    wxString candidate = AppendPathComponent(folder, cleaned + wxT(".pvk"));
    for (int n = 1; wxFileExists(candidate); ++n)
        candidate = AppendPathComponent(folder, cleaned + wxString::Format(wxT("%d.pvk"), n));
    // The name becomes the last file although no file has been made yet, and Save would store it
    // under Files/LastFile.
    m_lastFile = candidate;
    return candidate;
}

// Turns a format name into an image type and gives it to both places that deal with pasted
// pictures, the host and the rich-text editors. Load calls it with the stored preference.
void qmSetPreferredImageType(const wxString& format)
{
    // DetermineImageType is given a file name, so a made-up one carries the format as its
    // extension: PNG becomes picture.png.
    const int type = wxImageBlock::DetermineImageType(wxT("picture.") + format.Lower());
    // The host receives the type as found, -1 included, while the editors below are given
    // wxBITMAP_TYPE_ANY in that case.
    qmGetSettingsHost().SetPastedPictureType(type);
    // The rich-text editors store pasted pictures in this type; they fall back to PNG for none.
    wxRichTextCtrlEx::SetPastedPictureType(type == -1 ? int(wxBITMAP_TYPE_ANY) : type);
}

// Sets the editor and report widths, the editor background and the three advanced colours back to
// fixed values, in memory until the next Save. The custom editor colours, the margin and the panel
// colour are not touched.
void qmSettings::ResetAppearanceDefaults()
{
    m_maxEditorWidth = 500;
    m_maxReportWidth = 500;
    m_restrictEditorWidth = true;
    m_restrictReportWidth = true;
    m_editorBackgroundColour = wxColour(90, 144, 218);
    // Style and file name have to be in place before the bitmap is loaded, because
    // LoadEditorBackgroundBitmap reads both and returns at once for a plain colour.
    m_editorBackgroundStyle = wxPICTURE_STYLE_BITMAP;
    m_editorBackgroundBitmapFile = GetDefaultEditorBackgroundFile();
    LoadEditorBackgroundBitmap();
    // Clearing the text is enough, as SettingsAdvancedColour turns it into an invalid colour.
    SetAdvancedString(wxT("Project outline background colour"), wxEmptyString);
    SetAdvancedString(wxT("Project outline text colour"), wxEmptyString);
    SetAdvancedString(wxT("Card label text colour"), wxEmptyString);
}

namespace
{
// The settings reach the preferences dialog through this pointer alone, so they need no knowledge
// of its class; it is null until a runner is installed.
qmPreferencesDialogRunner g_settingsPreferencesRunner = nullptr;
}

// Returns the previous runner so that a caller can put it back later; passing null switches the
// dialog off.
qmPreferencesDialogRunner qmSetPreferencesDialogRunner(qmPreferencesDialogRunner runner)
{
    const qmPreferencesDialogRunner previous = g_settingsPreferencesRunner;
    g_settingsPreferencesRunner = runner;
    return previous;
}

// Lets a caller test beforehand, since ShowPreferencesDialog does nothing without a runner.
bool qmHasPreferencesDialog()
{
    return g_settingsPreferencesRunner != nullptr;
}

// Hands this very object to the runner, not a copy, so what the runner changes in it applies to
// the live settings. Page names, context and parent are passed on without being looked at.
void qmSettings::ShowPreferencesDialog(const wxString& pageName, const wxString& subPageName, wxObject* context,
                                       wxWindow* parent)
{
    if (g_settingsPreferencesRunner)
        g_settingsPreferencesRunner(*this, pageName, subPageName, context, parent);
}
