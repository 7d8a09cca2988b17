/*
 * Builds the report preferences page and moves its values between the controls and the shared
 * settings. Most controls carry validators that write straight into the settings object; the
 * template choice and folder go through page members, and the two rows of size buttons are read
 * and set by hand around the base class transfer. The position of an entry in the template choice
 * equals the template's index in qmPlotweaveReport, so each reload or edit of the templates is
 * followed by a refill and a selection by name. Handlers that change the templates refresh the
 * report windows themselves, without waiting for the transfer.
 */
#include "preferences/reportpage.h"

#include "foundation/files/paths.h"
#include "preferences/encodingsdialog.h"
#include "preferences/preferencesdialog.h"
#include "preferences/preferencespage.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/appfunctions.h"
#include "outline/reports/report.h"
#include "outline/reports/templatemanager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// Indexed by the stored size number, so the order must stay as it is. wxTRANSLATE only marks the
// text for the catalogue; the lookup happens when the buttons are made, once a language can be in
// force.
const char* const ReportPageSizeNames[qmPlotweaveReportSettingsPage::SizeCount] = {
    wxTRANSLATE("Tiny"), wxTRANSLATE("Small"), wxTRANSLATE("Normal"), wxTRANSLATE("Large"), wxTRANSLATE("Huge")};

// A row of the five size buttons, "Normal" checked, the first starting its group.
void ReportPageAddSizeRow(wxWindow* parent, wxSizer* sizer, wxWindowID firstId, wxRadioButton** buttons)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxLEFT, qmPREFERENCES_BORDER);
    for (int size = 0; size < qmPlotweaveReportSettingsPage::SizeCount; ++size)
    {
        // Ids run on from firstId: the displayed row takes 2116 to 2120 and the exported row 2121
        // to 2125, just below ID_EDIT_ENCODINGS at 2126. Another size would need the ids moved.
        // wxRB_GROUP on the first button separates the two rows, so that a click in one does not
        // clear the other.
        buttons[size] = new wxRadioButton(parent, firstId + size, wxGetTranslation(ReportPageSizeNames[size]),
                                          wxDefaultPosition, wxDefaultSize, size == 0 ? wxRB_GROUP : 0);
        row->Add(buttons[size], 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    }
    // Index 2 is "Normal". It stays checked if no settings object exists or the stored size is out
    // of range.
    buttons[2]->SetValue(true);
}

// The size a row shows; a value outside the sizes leaves the row as it is.
void ReportPageShowSize(wxRadioButton** buttons, int size)
{
    // The check also guards the array: a stored 5 would index past the last button, which is 4.
    if (size >= 0 && size < qmPlotweaveReportSettingsPage::SizeCount)
        buttons[size]->SetValue(true);
}

// The first checked size of a row, or -1.
int ReportPageCheckedSize(wxRadioButton** buttons)
{
    for (int size = 0; size < qmPlotweaveReportSettingsPage::SizeCount; ++size)
        if (buttons[size]->GetValue())
            return size;
    // TransferDataFromWindow takes -1 to mean that the stored size is to be kept.
    return -1;
}

// Makes a button with its help text in one step. The parent owns it; the caller still has to add
// it to a sizer.
wxButton* ReportPageButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                           long style = 0)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, style);
    qmPreferencesSetHelp(button, help);
    return button;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveReportSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmPlotweaveReportSettingsPage, wxScrolledWindow)
    EVT_BUTTON(qmPlotweaveReportSettingsPage::ID_BROWSE_AND_EDIT, qmPlotweaveReportSettingsPage::OnBrowseAndEditTemplates)
    EVT_BUTTON(qmPlotweaveReportSettingsPage::ID_BROWSE_FOLDER, qmPlotweaveReportSettingsPage::OnBrowseTemplateFolder)
    EVT_BUTTON(qmPlotweaveReportSettingsPage::ID_RESET_FOLDER, qmPlotweaveReportSettingsPage::OnResetTemplateFolder)
    EVT_BUTTON(qmPlotweaveReportSettingsPage::ID_EDIT_ENCODINGS, qmPlotweaveReportSettingsPage::OnEditEncodings)
    EVT_BUTTON(qmPlotweaveReportSettingsPage::ID_BROWSE_HELP_WORKSHOP, qmPlotweaveReportSettingsPage::OnBrowseHelpWorkshop)
wxEND_EVENT_TABLE()

qmPlotweaveReportSettingsPage::qmPlotweaveReportSettingsPage()
{
    Init();
}

qmPlotweaveReportSettingsPage::qmPlotweaveReportSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                             const wxSize& size, long style)
{
    // Must come before Create, which fills the control pointers that Init sets to null.
    Init();
    Create(parent, id, pos, size, style);
}

void qmPlotweaveReportSettingsPage::Init()
{
    m_templateChoice = nullptr;
    m_folderCtrl = nullptr;
    for (int size = 0; size < SizeCount; ++size)
    {
        m_displayedSize[size] = nullptr;
        m_exportedSize[size] = nullptr;
    }
    m_helpWorkshopCtrl = nullptr;
    m_templatesEdited = false;
    // No entry selected, in the numbering wxChoice uses.
    m_templateIndex = -1;
}

bool qmPlotweaveReportSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    // Lets validation and the data transfers descend into nested windows, not just the direct
    // children of the page.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Lays out three headed sections. Without a settings object every control is still made, but those
// that would be tied to a settings field get no variable to write to.
void qmPlotweaveReportSettingsPage::CreateControls()
{
    qmSettings* settings = qmPreferencesSettings();
    wxSizer* sections = qmPreferencesBeginPage(this);
    const int border = qmPREFERENCES_BORDER;

    qmPreferencesAddHeading(this, sections, _("Report template"));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Columns count from 0, so the second one, with the controls, takes the extra width and the
    // labels keep theirs.
    grid->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(grid, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Template:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* templateRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(templateRow, 0, wxEXPAND);
    m_templateChoice = new wxChoice(this, ID_TEMPLATE);
    qmPreferencesSetHelp(m_templateChoice, _("The current report template."));
    // For a choice, the generic validator copies the selected position to and from an int.
    // TransferDataFromWindow later turns that position into a template name.
    m_templateChoice->SetValidator(wxGenericValidator(&m_templateIndex));
    templateRow->Add(m_templateChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    templateRow->Add(ReportPageButton(this, ID_BROWSE_AND_EDIT, _("&Browse and Edit..."),
                                      _("Click to browse and edit report templates.")),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(folderRow, 0, wxEXPAND);
    m_folderCtrl = new wxTextCtrl(this, ID_FOLDER, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    qmPreferencesSetHelp(m_folderCtrl, _("The folder containing report templates."));
    // Tied to a page member rather than a setting: the folder in the settings is written by
    // SetTemplateFolder alone.
    m_folderCtrl->SetValidator(wxGenericValidator(&m_templateFolder));
    folderRow->Add(m_folderCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    folderRow->Add(ReportPageButton(this, ID_BROWSE_FOLDER, wxT("..."), _("Browse for a report template folder."),
                                    wxBU_EXACTFIT),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    folderRow->Add(ReportPageButton(this, ID_RESET_FOLDER, _("&Reset"), _("Reset to the default report template folder."),
                                    wxBU_EXACTFIT),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Report options"));
    auto* options = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(options, 1, wxEXPAND);
    options->Add(new wxStaticText(this, wxID_STATIC, _("In the report window, show a report for:")), 0, wxALL, border);
    // The validator below stores the position in this list as m_reportScope: 0 for the project, 1
    // for the sheet, 2 for the level. Reordering the entries would change the meaning of scopes
    // already stored.
    wxArrayString scopes;
    scopes.Add(_("The whole project"));
    scopes.Add(_("The current sheet"));
    scopes.Add(_("The current level"));
    auto* scope = new wxChoice(this, ID_SCOPE, wxDefaultPosition, wxDefaultSize, scopes);
    scope->SetSelection(0);
    qmPreferencesSetHelp(scope, _("What parts of the project to show in the report window."));
    if (settings)
        scope->SetValidator(wxGenericValidator(&settings->m_reportScope));
    options->Add(scope, 0, wxALL, border);
    options->Add(qmPreferencesMakeCheckBox(this, ID_AUTO_REGENERATE, _("&Automatically regenerate report"),
                                           _("If checked, the report will be automatically regenerated whenever you "
                                             "edit a project."),
                                           settings ? &settings->m_autoGenerateReport : nullptr),
                 0, wxALL, border);
    options->Add(qmPreferencesMakeCheckBox(this, ID_PLAIN_TEXT, _("Show report as &plain text"),
                                           _("If checked, the report will be shown as plain text instead of HTML."),
                                           settings ? &settings->m_reportPlainText : nullptr),
                 0, wxALL, border);
    options->Add(qmPreferencesMakeCheckBox(this, ID_INVOKE_APPLICATION, _("&Invoke application after exporting"),
                                           _("If checked, the application associated with the chosen report extension "
                                             "will be invoked after export."),
                                           settings ? &settings->m_reportInvokeApp : nullptr),
                 0, wxALL, border);
    options->Add(new wxStaticText(this, wxID_STATIC, _("&Text size for HTML report displayed in Plotweave:")), 0,
                 wxALL, border);
    ReportPageAddSizeRow(this, options, ID_DISPLAYED_SIZE_FIRST, m_displayedSize);
    options->Add(new wxStaticText(this, wxID_STATIC, _("Text size for HTML report &exported by Plotweave:")), 0,
                 wxALL, border);
    ReportPageAddSizeRow(this, options, ID_EXPORTED_SIZE_FIRST, m_exportedSize);
    options->Add(ReportPageButton(this, ID_EDIT_ENCODINGS, _("Edit E&ncodings..."),
                                  _("Click to choose character encodings for your reports.")),
                 0, wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Application locations"));
    auto* locations = qmPreferencesIndentedRow(sections);
    locations->Add(new wxStaticText(this, wxID_STATIC, _("HTML Help &Workshop:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   border);
    m_helpWorkshopCtrl = new wxTextCtrl(this, ID_HELP_WORKSHOP, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    qmPreferencesSetHelp(m_helpWorkshopCtrl, _("Shows the directory of the MS HTML Help compiler."));
    if (settings)
        m_helpWorkshopCtrl->SetValidator(wxGenericValidator(&settings->m_htmlHelpAppDir));
    locations->Add(m_helpWorkshopCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    locations->Add(ReportPageButton(this, ID_BROWSE_HELP_WORKSHOP, _("Br&owse..."),
                                    _("Click to choose the directory of the MS HTML Help compiler.")),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    // Needs m_templateChoice to exist. The first entry it selects is provisional until
    // TransferDataToWindow puts in the stored template.
    FillTemplateChoice();
}

// The members are loaded before the base class call, since that call is what pushes them into the
// controls through the validators. The size buttons have no validators and are set afterwards.
bool qmPlotweaveReportSettingsPage::TransferDataToWindow()
{
    if (qmSettings* settings = qmPreferencesSettings())
    {
        m_templateFolder = settings->GetReportTemplateDir();
        // The settings keep the template's name, which is turned here into the position the choice
        // needs.
        m_templateIndex = qmPlotweaveReport::FindTemplateIndex(settings->m_reportStyle);
    }
    wxScrolledWindow::TransferDataToWindow();
    if (qmSettings* settings = qmPreferencesSettings())
    {
        ReportPageShowSize(m_displayedSize, settings->m_reportSize);
        ReportPageShowSize(m_exportedSize, settings->m_exportedReportSize);
    }
    return true;
}

// Writes the page into the settings and refreshes the report windows if a setting compared below
// has changed.
bool qmPlotweaveReportSettingsPage::TransferDataFromWindow()
{
    qmSettings* live = qmPreferencesSettings();
    if (!live)
    {
        // With no settings object the validators still bring the page's own members up to date.
        wxScrolledWindow::TransferDataFromWindow();
        return true;
    }
    // The validators write straight into the live settings, so the old values must be copied
    // before the transfer; taken later, the comparison below would find no difference in scope,
    // plain text or application start.
    const qmSettings before(*live);
    wxScrolledWindow::TransferDataFromWindow();
    // Stored by name, not by position, so the setting still finds its template after the list is
    // reloaded in another order.
    live->m_reportStyle = qmPlotweaveReport::GetTemplateName(m_templateIndex);
    const int displayed = ReportPageCheckedSize(m_displayedSize);
    if (displayed >= 0)
        live->m_reportSize = displayed;
    const int exported = ReportPageCheckedSize(m_exportedSize);
    if (exported >= 0)
        live->m_exportedReportSize = exported;

    // Moving the displayed size from "Normal" to "Large" gives 3 against 2, so sizeChanged is true
    // and is passed on to the hook. The exported size is not compared, so changing it alone causes
    // no refresh.
    const bool sizeChanged = live->m_reportSize != before.m_reportSize;
    if (sizeChanged || live->m_reportPlainText != before.m_reportPlainText ||
        live->m_reportStyle != before.m_reportStyle || live->m_reportInvokeApp != before.m_reportInvokeApp ||
        live->m_reportScope != before.m_reportScope)
        qmGetToolWindowHooks().RefreshReportWindows(sizeChanged, true);
    return true;
}

void qmPlotweaveReportSettingsPage::FillTemplateChoice()
{
    m_templateChoice->Clear();
    const int count = static_cast<int>(qmPlotweaveReport::GetTemplateCount());
    // Entries are appended in index order, which keeps position and template index equal. A sorted
    // choice would break this. The text shown is translated, so lookups go through the
    // untranslated name and not the label.
    for (int index = 0; index < count; ++index)
        m_templateChoice->Append(wxGetTranslation(qmPlotweaveReport::GetTemplateName(index)));
    if (count > 0)
        m_templateChoice->SetSelection(0);
}

bool qmPlotweaveReportSettingsPage::SelectTemplateByName(const wxString& name)
{
    const int index = qmPlotweaveReport::FindTemplateIndex(name);
    // The upper bound covers a choice that holds fewer entries than the template list, as it may
    // before a refill.
    if (index < 0 || index >= static_cast<int>(m_templateChoice->GetCount()))
        return false;
    m_templateChoice->SetSelection(index);
    return true;
}

void qmPlotweaveReportSettingsPage::ReselectTemplate(const wxString& name)
{
    // The second lookup runs only if the first fails, so a template that is still listed keeps its
    // selection.
    if (SelectTemplateByName(name) || SelectTemplateByName(wxT("Default")))
        return;
    // With an empty choice there is nothing to select and it is left as it is.
    if (!m_templateChoice->IsEmpty())
        m_templateChoice->SetSelection(0);
}

void qmPlotweaveReportSettingsPage::SetTemplateFolder(const wxString& folder)
{
    qmSettings* settings = qmPreferencesSettings();
    // Choosing the folder already in use ends here, which spares a reload and a refresh.
    if (!settings || folder == settings->GetReportTemplateDir())
        return;
    // The setting comes first because LoadTemplates is given no folder. The steps after it depend
    // on each other too: the reload can shift the indexes, the refill matches the choice to them,
    // and only then can a template be selected by name.
    settings->m_customReportTemplateDir = folder == settings->GetDefaultReportTemplateDir() ? wxString() : folder;
    qmPlotweaveReport::LoadTemplates();
    FillTemplateChoice();
    ReselectTemplate(settings->m_reportStyle);
    qmGetToolWindowHooks().RefreshReportWindows(false, false);
}

void qmPlotweaveReportSettingsPage::OnBrowseAndEditTemplates(wxCommandEvent&)
{
    // Taken before the dialog opens, because positions may mean other templates once the manager
    // has changed the list.
    wxString remembered = qmPlotweaveReport::GetTemplateName(m_templateChoice->GetSelection());
    if (remembered.empty())
        remembered = wxT("Default");
    qmPlotweaveReportDialog dialog(qmSettingsDialog::GetOutlineDocument(), this, remembered, _("Report Templates"));
    const bool accepted = dialog.ShowModal() == wxID_OK;
    // Done after Cancel as well, since the manager's changes to the templates stand either way.
    FillTemplateChoice();
    // Refilling shows the first template; the writer's choice stays unless the manager chose another or
    // deleted it, so OK never swaps in the first template silently.
    if (!(accepted && SelectTemplateByName(dialog.GetChosenName())))
        ReselectTemplate(remembered);
    // Set however the dialog ended, and read through WereTemplatesEdited.
    m_templatesEdited = true;
    // What the manager did is done whatever becomes of these preferences: a template added, edited or
    // deleted (and with it perhaps the current one) is already in the list and its folder, so the report
    // panes follow now, not only when the preferences end with OK.
    qmGetToolWindowHooks().RefreshReportWindows(false, true);
}

void qmPlotweaveReportSettingsPage::OnBrowseTemplateFolder(wxCommandEvent&)
{
    wxDirDialog dialog(GetTopLevelParentWindow(this), _("Template Path"),
                       qmChooserStartFolder(m_folderCtrl->GetValue()),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("wxDirCtrl"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString folder = dialog.GetPath();
    // The field and the member are set together so that they agree. SetTemplateFolder does not
    // touch either, but compares the folder with the settings and does the reload.
    m_folderCtrl->SetValue(folder);
    m_templateFolder = folder;
    SetTemplateFolder(folder);
}

// Takes the default folder through the same path as a chosen one. If it is already in use,
// SetTemplateFolder returns without reloading.
void qmPlotweaveReportSettingsPage::OnResetTemplateFolder(wxCommandEvent&)
{
    qmSettings* settings = qmPreferencesSettings();
    if (!settings)
        return;
    const wxString folder = settings->GetDefaultReportTemplateDir();
    m_folderCtrl->SetValue(folder);
    m_templateFolder = folder;
    SetTemplateFolder(folder);
}

void qmPlotweaveReportSettingsPage::OnEditEncodings(wxCommandEvent&)
{
    // Uses the window two levels up as the dialog's parent, so that it belongs to what holds the
    // pages. If the page has no parent or no grandparent, the page itself serves.
    wxWindow* parent = GetParent() && GetParent()->GetParent() ? GetParent()->GetParent() : this;
    qmEncodingsDialog dialog(parent, ID_ENCODINGS_DIALOG, _("File Encodings"), wxDefaultPosition, wxSize(400, 300),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The result is not needed, as no control on this page shows the encodings.
    dialog.ShowModal();
}

// Changes only the text field. The validator carries the path into the settings at the next
// transfer from the window, unlike the template folder, which takes effect at once.
void qmPlotweaveReportSettingsPage::OnBrowseHelpWorkshop(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Choose the location of the MS HTML Help Workshop"),
                       qmChooserStartFolder(m_helpWorkshopCtrl->GetValue()),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize,
                       wxT("wxDirCtrl"));
    if (dialog.ShowModal() == wxID_OK)
        m_helpWorkshopCtrl->SetValue(dialog.GetPath());
}

bool qmPlotweaveReportSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
