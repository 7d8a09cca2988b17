/*
 * Builds the tabbed Plotweave preferences page and its General tab, and pushes changed General
 * settings out to the running program. Creating the page makes a notebook and its four tabs, and
 * each window is created before its controls because they need it as parent. The General controls
 * are tied either to fields of the shared settings object or to configuration keys, so a transfer
 * writes straight into those stores with no working copy between. For that reason the General tab
 * copies the settings before a transfer and compares afterwards to decide which windows to
 * refresh.
 */
#include "preferences/plotweavepage.h"

#include "preferences/formattingpage.h"
#include "preferences/plotweaveappearancepage.h"
#include "preferences/preferencespage.h"
#include "preferences/reportpage.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "toolhost/windowhelpers.h"
#include "outline/model/services.h"
#include "projects/configvalidator.h"

#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// A check box with its help, bound to a yes/no configuration key.
wxCheckBox* PlotweaveGeneralKeyBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                                   const wxString& key)
{
    // Null is passed for the settings field because the value of this box lives in the
    // configuration; the validator set below is its only link to the key.
    wxCheckBox* box = qmPreferencesMakeCheckBox(parent, id, label, help, nullptr);
    // Without a configuration the box is still made, so the layout stays the same, but it is tied
    // to no key.
    if (wxConfigBase* config = qmPreferencesConfig())
        box->SetValidator(wxConfigValidator(key, wxCONFIG_VALIDATOR_YES_NO, config));
    return box;
}

// A check box for a yes/no field of the settings object. The pointer to member lets one helper
// serve every such field: passing &qmSettings::m_autoSave yields the address of that field in the
// shared object. That address is handed on, so the settings object has to outlive the box. With no
// settings object the address is null.
wxCheckBox* PlotweaveGeneralSettingBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                                       bool qmSettings::*field)
{
    qmSettings* settings = qmPreferencesSettings();
    return qmPreferencesMakeCheckBox(parent, id, label, help, settings ? &(settings->*field) : nullptr);
}

// A spin control with its range, width and help but no stored value behind it. The caller attaches
// the validator, since some numbers live in the settings and others in the configuration.
wxSpinCtrl* PlotweaveGeneralSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum, int width,
                                 const wxString& help)
{
    wxSpinCtrl* spin = qmPreferencesMakeSpin(parent, id, minimum, maximum, width);
    qmPreferencesSetHelp(spin, help);
    return spin;
}

// The outline view the frame's outliner window shows, as the model sees views; null without one.
qmPlotweaveViewLink* PlotweaveGeneralViewOf(qmMainFrame* frame)
{
    // Each step passes a null on to the next, and a dynamic_cast of null is null again, so callers
    // test only the final result. The cast also gives null for a view that does not implement the
    // link interface.
    qmMainFrameInterface* access = qmMainFrameAccess(frame);
    wxWindow* window = access ? access->GetPlotweaveWindow() : nullptr;
    wxView* view = window ? qmGetToolWindowHooks().GetOutlineView(window) : nullptr;
    return dynamic_cast<qmPlotweaveViewLink*>(view);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The page that holds the tabs

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveSettingsPage, wxScrolledWindow);

// Leaves the object without a window, as two-step creation in wxWidgets expects; Create has to
// follow before the page is used. The pointers stay null until CreateControls fills them.
qmPlotweaveSettingsPage::qmPlotweaveSettingsPage()
    : m_notebook(nullptr), m_appearancePage(nullptr), m_reportPage(nullptr), m_formattingPage(nullptr)
{
}

qmPlotweaveSettingsPage::qmPlotweaveSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : qmPlotweaveSettingsPage()
{
    // The delegated constructor has already nulled the pointers, so Create may fill them here
    // without their being reset afterwards.
    Create(parent, id, pos, size, style);
}

bool qmPlotweaveSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    // Asks wxWidgets to carry validation and data transfer below the direct children. The controls
    // are further down, inside the tabs of the notebook.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // Has to come after CreateControls, which installs the sizer; Fit then sizes the page to what
    // its contents need.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// The notebook is the parent of each tab, as AddPage requires, and wxWidgets destroys the tabs
// along with it. Nothing here needs deleting by hand.
void qmPlotweaveSettingsPage::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);

    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0, wxT("notebook"));
    const long tabStyle = wxNO_BORDER | wxTAB_TRAVERSAL;

    auto* general = new qmPlotweaveGeneralSettingsPage(m_notebook, ID_GENERAL_TAB, wxDefaultPosition,
                                                       wxDefaultSize, tabStyle);
    // The flag is added to the extra style already present, so anything the tab set for itself
    // during its own creation is kept.
    general->SetExtraStyle(general->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_appearancePage = new qmPlotweaveAppearanceSettingsPage(m_notebook, ID_APPEARANCE_TAB, wxDefaultPosition,
                                                             wxDefaultSize, tabStyle);
    m_appearancePage->SetExtraStyle(m_appearancePage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_reportPage = new qmPlotweaveReportSettingsPage(m_notebook, ID_REPORT_TAB, wxDefaultPosition, wxDefaultSize,
                                                     tabStyle);
    m_reportPage->SetExtraStyle(m_reportPage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_formattingPage = new qmFormattingSettingsPage(m_notebook, ID_FORMATTING_TAB, wxDefaultPosition, wxDefaultSize,
                                                    tabStyle);

    // The order of these calls is the order of the tabs on screen.
    m_notebook->AddPage(general, _("General"), false);
    m_notebook->AddPage(m_appearancePage, _("Appearance"), false);
    m_notebook->AddPage(m_reportPage, _("Report"), false);
    m_notebook->AddPage(m_formattingPage, _("Formatting"), false);
    inner->Add(m_notebook, 1, wxEXPAND);
}

bool qmPlotweaveSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

// Lets a caller create the page knowing only wxWindow. The parent window owns the result, so the
// caller must not delete it.
wxWindow* qmMakePlotweaveSettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmPlotweaveSettingsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}

// ---------------------------------------------------------------------------------------------------
// The General tab

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveGeneralSettingsPage, wxScrolledWindow);

qmPlotweaveGeneralSettingsPage::qmPlotweaveGeneralSettingsPage() {}

qmPlotweaveGeneralSettingsPage::qmPlotweaveGeneralSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                               const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// Follows the same order as the enclosing page: window first, then controls, then the fit to the
// sizer they were placed in.
bool qmPlotweaveGeneralSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                            long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Lays out the sections from top to bottom, each a heading followed by an indented row holding its
// controls. Either store may be null, in which case the controls that depend on it are still
// created but get no binding to it.
void qmPlotweaveGeneralSettingsPage::CreateControls()
{
    qmSettings* settings = qmPreferencesSettings();
    wxConfigBase* config = qmPreferencesConfig();
    wxSizer* sections = qmPreferencesBeginPage(this);
    const int border = qmPREFERENCES_BORDER;
    const wxSizerFlags cell = wxSizerFlags().Border(wxALL, border).Left();

    qmPreferencesAddHeading(this, sections, _("Project"));
    auto* project = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(project, 1, wxEXPAND);
    project->Add(PlotweaveGeneralSettingBox(this, ID_MULTIPLE_WINDOWS, _("Show Plotweave p&rojects in separate windows"),
                                            _("Check to open or create documents in separate windows."),
                                            &qmSettings::m_useMultipleWindows),
                 cell);
    // One horizontal row, so that the check box, the number and the word after it read as a single
    // sentence.
    auto* autoSave = new wxBoxSizer(wxHORIZONTAL);
    project->Add(autoSave, 0);
    autoSave->Add(PlotweaveGeneralSettingBox(this, ID_AUTO_SAVE, _("&Auto-save project every"),
                                             _("If checked (recommended), your project will be regularly saved to a "
                                               "backup file."),
                                             &qmSettings::m_autoSave),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxSpinCtrl* minutes = PlotweaveGeneralSpin(this, ID_AUTO_SAVE_MINUTES, 0, 1000, 50,
                                               _("Choose the frequency of auto-save operations."));
    // The validator keeps the address of the field, so a transfer from the window changes the
    // shared settings at once.
    if (settings)
        minutes->SetValidator(wxGenericValidator(&settings->m_autoSaveDuration));
    autoSave->Add(minutes, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    autoSave->Add(new wxStaticText(this, wxID_STATIC, _("minutes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Printing"));
    auto* printing = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(printing, 1, wxEXPAND);
    // This choice is held in the configuration, so the comparison of settings after a transfer
    // does not see it.
    printing->Add(PlotweaveGeneralKeyBox(this, ID_PRINT_SELECTIONS, _("Choose parts to &print"),
                                         _("Check to choose which parts to print before the print dialog is shown."),
                                         wxT("General/ShowPrintSelectionsDialog")),
                  cell);
    auto* printSize = new wxBoxSizer(wxHORIZONTAL);
    printing->Add(printSize, 0);
    printSize->Add(new wxStaticText(this, wxID_STATIC, _("Standard te&xt size:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxSpinCtrl* points = PlotweaveGeneralSpin(this, ID_PRINT_SIZE, 1, 30, 70, _("The size of normal text when printed."));
    // Shown when there are no settings to read. Otherwise the validator replaces it with the
    // stored size when data is transferred to the window.
    points->SetValue(12);
    if (settings)
        points->SetValidator(wxGenericValidator(&settings->m_printSize));
    printSize->Add(points, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    printSize->Add(new wxStaticText(this, wxID_STATIC, _("pt. The default size is 12.")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Customisation"));
    // One column with no gaps: each added box starts a new row, and the spacing comes from the
    // border in the shared cell flags.
    auto* custom = new wxFlexGridSizer(1, 0, 0);
    qmPreferencesIndentedRow(sections)->Add(custom, 1, wxEXPAND);
    custom->Add(PlotweaveGeneralSettingBox(this, ID_SHOW_WELCOME, _("Show &Welcome dialog"),
                                           _("If checked, the Welcome dialog will be shown on startup."),
                                           &qmSettings::m_showWelcomeDialog),
                cell);
    custom->Add(PlotweaveGeneralSettingBox(this, ID_SHOW_NEW_PROJECT_WIZARD, _("Show New &Project wizard"),
                                           _("If checked, the New Project Wizard will be shown when creating a "
                                             "project."),
                                           &qmSettings::m_showNewProjectWizard),
                cell);
    custom->Add(PlotweaveGeneralSettingBox(this, ID_SHOW_EXPORT_WIZARD, _("Show &Export wizard"),
                                           _("If checked, the Export Wizard will be shown when exporting a report."),
                                           &qmSettings::m_showExportWizard),
                cell);
    // A change to this box or the next one makes TransferDataFromWindow update the card editors.
    custom->Add(PlotweaveGeneralSettingBox(this, ID_SHOW_TRACK_SELECTOR, _("Show rozudivid and ta&g selector above summary"),
                                           _("If checked, the current rozudivid and a list of user-defined tags "
                                             "will be shown on the card editor."),
                                           &qmSettings::m_showCardTypeSelector),
                cell);
    custom->Add(PlotweaveGeneralSettingBox(this, ID_SHOW_SCREENPLAY_CONTROLS, _("Show screenplay con&trols above summary"),
                                           _("If checked, shows location, day/night and other screenplay controls "
                                             "above the summary."),
                                           &qmSettings::m_showScreenplayControls),
                cell);
    // A change here makes TransferDataFromWindow rebuild the outline tree in each main window that
    // has an outline view.
    custom->Add(PlotweaveGeneralSettingBox(this, ID_FLATTEN_SCENES, _("&Combine scene and card items in the outline"),
                                           _("Removes unnecessary hierarchy at the expense of scene/card clarity."),
                                           &qmSettings::m_outlineFlattenScenes),
                cell);
    custom->Add(PlotweaveGeneralSettingBox(this, ID_MOVE_WHOLE_COLUMN,
                                           _("&Move the whole column when dragging the only card in a column "
                                             "(outline only)"),
                                           _("If checked, card dragging moves the whole column if the column would "
                                             "become empty."),
                                           &qmSettings::m_deleteEmptyColumnsOnCardDrag),
                cell);
    custom->Add(PlotweaveGeneralKeyBox(this, ID_SCENE_TIMING_PRECISION, _("&Scene timing uses 10th of a second precision"),
                                       _("If checked, scenes will be timed with greater precision."),
                                       wxT("General/ExtraSceneTimingPrecision")),
                cell);

    qmPreferencesAddHeading(this, sections, _("Statistics"));
    auto* statistics = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(statistics, 1, wxEXPAND);
    auto* words = new wxBoxSizer(wxHORIZONTAL);
    statistics->Add(words, 0);
    words->Add(new wxStaticText(this, wxID_STATIC, _("Estimated &words per page:")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxSpinCtrl* wordsPerPage = PlotweaveGeneralSpin(this, ID_WORDS_PER_PAGE, 0, 100000, 60,
                                                    _("Estimated words per page, used in Statistics panel."));
    // The word count is a configuration value, so it is bound by key and does not depend on the
    // settings object.
    if (config)
        wordsPerPage->SetValidator(wxConfigValidator(wxT("General/WordsPerPage"), wxCONFIG_VALIDATOR_INTEGER, config));
    words->Add(wordsPerPage, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    statistics->Add(PlotweaveGeneralKeyBox(this, ID_INCLUDE_HIDDEN_TRACKS, _("Include &hidden rozudivids in statistics"),
                                           _("Check to include hidden rozudivids in the statistics."),
                                           wxT("General/IncludeHiddenPlotweaveInStatistics")),
                    cell);

}

// The validators do the filling in the base call. Its result is not passed on; the tab reports
// success in every case.
bool qmPlotweaveGeneralSettingsPage::TransferDataToWindow()
{
    wxScrolledWindow::TransferDataToWindow();
    return true;
}

// Stores the controls, then refreshes only what depends on a changed value. A new setting needs a
// comparison here only if something already on screen or held elsewhere must follow it; the others
// are simply stored by their validators.
bool qmPlotweaveGeneralSettingsPage::TransferDataFromWindow()
{
    // The comparison depends on this being the same object whose fields were bound in
    // CreateControls.
    qmSettings* live = qmPreferencesSettings();
    if (!live)
    {
        // With no settings there is nothing to compare, but controls bound to configuration keys
        // still have to be stored.
        wxScrolledWindow::TransferDataFromWindow();
        return true;
    }
    // A full copy, not a reference, and taken before the transfer: the validators overwrite the
    // live fields, so afterwards the old values exist only here.
    const qmSettings before(*live);
    wxScrolledWindow::TransferDataFromWindow();

    const bool screenplayChanged = live->m_showScreenplayControls != before.m_showScreenplayControls;
    const bool selectorChanged = live->m_showCardTypeSelector != before.m_showCardTypeSelector;
    const bool flattenChanged = live->m_outlineFlattenScenes != before.m_outlineFlattenScenes;
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    for (qmMainFrame* frame : qmGetMainFrames())
    {
        // One call covers both changes, with a flag for each. If only the tag selector was
        // switched, the hook receives false for the screenplay controls and true for the selector.
        if (screenplayChanged || selectorChanged)
            hooks.ApplyCardEditorSettings(frame, screenplayChanged, selectorChanged);
        // Main windows without an outline view are skipped.
        if (flattenChanged)
            if (qmPlotweaveViewLink* view = PlotweaveGeneralViewOf(frame))
                view->RebuildOutlineTree();
    }
    // The host is told only of a real change: going from 12 to 14 passes 14, while confirming 12
    // again makes no call.
    if (live->m_printSize != before.m_printSize)
        qmGetPreferencesHost().SetPrintFontSize(live->m_printSize);
    // Set on every transfer, changed or not. Separate windows allow up to 10000 outline documents;
    // without them the limit is 1.
    qmGetPreferencesHost().SetOutlineDocumentLimit(live->m_useMultipleWindows ? 10000 : 1);
    return true;
}

bool qmPlotweaveGeneralSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
