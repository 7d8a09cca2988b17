/*
 * Builds a modal-style dialog in which the user picks a report template and the parts of a project
 * to print or preview, then lets the caller read both choices back. Create stores the mode and
 * document, and CreateControls builds the widgets, fills the template list and loads the selection
 * panel. Choosing or editing a template afterwards rebuilds the panel's tree from the stored
 * document. The template list and the combo box share one index, which the handlers rely on to
 * find the report.
 */
#include "outline/importexport/printselectionsdialog.h"

#include "foundation/files/appfunctions.h"
#include "outline/importexport/componentselectionpanel.h"
#include "outline/importexport/exportwizard.h"
#include "outline/reports/report.h"
#include "outline/reports/templateeditor.h"
#include "projects/configvalidator.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "foundation/ui/writermessage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Creating the class by name goes through a default constructor, which is why setup is split into
// Init and Create.
wxIMPLEMENT_DYNAMIC_CLASS(qmPrintSelectionsDialog, wxScrollingDialog);

// Command events from the child controls travel up to the dialog, so its own table catches them.
// OK and Cancel have no entry here and fall to the base dialog's handling.
wxBEGIN_EVENT_TABLE(qmPrintSelectionsDialog, wxScrollingDialog)
    EVT_COMBOBOX(qmPrintSelectionsDialog::ID_TEMPLATE, qmPrintSelectionsDialog::OnTemplateSelected)
    EVT_BUTTON(qmPrintSelectionsDialog::ID_EDIT_TEMPLATE, qmPrintSelectionsDialog::OnEditTemplate)
    EVT_UPDATE_UI(qmPrintSelectionsDialog::ID_EDIT_TEMPLATE, qmPrintSelectionsDialog::OnEditTemplateUpdate)
    EVT_BUTTON(wxID_HELP, qmPrintSelectionsDialog::OnHelp)
wxEND_EVENT_TABLE()

qmPrintSelectionsDialog::qmPrintSelectionsDialog(bool preview, qmPlotweaveDocument* document,
                                                 const qmPlotweaveComponentSelection& selection, wxWindow* parent,
                                                 wxWindowID id, const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    Init();
    Create(preview, document, selection, parent, id, caption, pos, size, style);
}

// Puts the pointers into a known null state before Create runs. GetTemplateName tests for a null
// combo box, but GetSelection, SetSelection and BuildTree use the panel directly and so need a
// successful Create first.
void qmPrintSelectionsDialog::Init()
{
    wxScrollingDialog::Init();
    m_titleText = nullptr;
    m_descriptionText = nullptr;
    m_templateCombo = nullptr;
    m_selectionPanel = nullptr;
    m_document = nullptr;
    m_preview = false;
}

bool qmPrintSelectionsDialog::Create(bool preview, qmPlotweaveDocument* document,
                                     const qmPlotweaveComponentSelection& selection, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Both members must be set before CreateControls, which reads the document to build the tree
    // and the preview flag to choose the wording.
    m_preview = preview;
    m_document = document;
    // Set before the window is created, because the context help style has to be in place by then.
    // Recursive validation lets validators on nested children take part, and blocking events keeps
    // the dialog's command events from reaching its parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    SetName(wxS("dialog"));
    CreateControls(selection);
    if (GetSizer())
    {
        // Fitting comes after CreateControls because it measures the finished contents, including
        // the final label text. The size hints then stop the user from shrinking the dialog below
        // that, and centring follows once the size is settled.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

void qmPrintSelectionsDialog::CreateControls(const qmPlotweaveComponentSelection& selection)
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    m_titleText = qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Print Project"));
    m_descriptionText =
        new wxStaticText(this, wxID_STATIC, _("Choose a template and the parts of the project you wish to print."));
    sizer->Add(m_descriptionText, 0, wxALIGN_LEFT | wxALL, 5);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Some selections may be overridden by the template.")), 0,
               wxALIGN_LEFT | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 0);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("&Report template:")), 0, wxALIGN_LEFT | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 0);
    // Read-only and unsorted, so the user can't type a name and entries keep the order in which
    // they are appended.
    m_templateCombo = new wxComboBox(this, ID_TEMPLATE, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                     wxCB_READONLY);
    qmPlotweaveExportWizard::SetControlHelp(m_templateCombo, _("The template to use for printing."));
    row->Add(m_templateCombo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* edit = new wxButton(this, ID_EDIT_TEMPLATE, _("&Edit..."));
    qmPlotweaveExportWizard::SetControlHelp(edit, _("Click to edit this template."));
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 0);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("&Selections:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_selectionPanel = new qmExportComponentSelectionPanel(this, ID_SELECTIONS, wxDefaultPosition, wxSize(350, 260),
                                                           wxNO_BORDER | wxTAB_TRAVERSAL);
    // The only row with a proportion of 1, so it takes the extra height when the dialog grows.
    sizer->Add(m_selectionPanel, 1, wxEXPAND | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 0);
    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(checkRow, 0, wxEXPAND | wxALL, 0);
    auto* showNextTime = new wxCheckBox(this, ID_SHOW_NEXT_TIME, _("Show &next time"));
    qmPlotweaveExportWizard::SetControlHelp(showNextTime, _("Clear to avoid showing this dialog in future."));
    // The validator ties the check box to a yes/no entry in the configuration. SetValidator keeps
    // its own clone, so passing a temporary is fine. Without a project manager or a configuration,
    // the box is shown with no stored setting behind it.
    if (pmProjectManager* projects = pmProjectManager::GetProjectManager())
        if (projects->GetConfig())
            showNextTime->SetValidator(wxConfigValidator(wxS("General/ShowPrintSelectionsDialog"),
                                                         wxCONFIG_VALIDATOR_YES_NO, projects->GetConfig()));
    checkRow->Add(showNextTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    qmPlotweaveExportWizard::SetControlHelp(ok, _("Confirms your selections."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmPlotweaveExportWizard::SetControlHelp(cancel, _("Cancels this operation."));
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmPlotweaveExportWizard::SetControlHelp(help, _("Shows further help."));
    buttons->AddButton(help);
    // Realize arranges the buttons in the platform's usual order, so it has to follow the last
    // AddButton.
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    ok->SetDefault();

    m_templateCombo->Clear();
    int chosen = wxNOT_FOUND;
    // Appends one entry per template, in index order, so combo position and template index stay
    // equal. The match uses the untranslated name, as the shown text varies with the language. The
    // first match wins: if the names at 2 and 4 both equal m_templateName, chosen becomes 2 and
    // stays there.
    for (size_t i = 0; i < qmPlotweaveReport::GetTemplateCount(); i++)
    {
        const wxString name = qmPlotweaveReport::GetTemplateName(static_cast<int>(i));
        m_templateCombo->Append(wxGetTranslation(name));
        if (chosen == wxNOT_FOUND && name == m_templateName)
        {
            chosen = static_cast<int>(i);
            m_selectionPanel->SetTemplate(qmPlotweaveReport::GetTemplate(chosen));
        }
    }
    // With no templates, index 0 would be out of range, so nothing is selected. Otherwise an
    // unmatched name falls back to the first entry.
    if (m_templateCombo->GetCount() > 0)
        m_templateCombo->SetSelection(chosen == wxNOT_FOUND ? 0 : chosen);
    // Makes the panel's present size its minimum, so the later Fit in Create can't squeeze it
    // smaller.
    m_selectionPanel->SetMinSize(m_selectionPanel->GetSize());
    m_selectionPanel->SetSelection(selection);
    // Built last, once the panel has been given any matching template and the caller's selection.
    m_selectionPanel->BuildTree(m_document);
    // Replaces the wording given when the labels were created. It happens before Create fits the
    // window, so the longer text is measured.
    if (m_preview)
    {
        m_titleText->SetLabel(_("Preview Project"));
        m_descriptionText->SetLabel(_("Choose a report template and the parts of the project you wish to preview."));
    }
    else
    {
        m_titleText->SetLabel(_("Print Project"));
        m_descriptionText->SetLabel(_("Choose a report template and the parts of the project you wish to print."));
    }
}

// Hands on the panel's reference, not a copy, so changes made through it reach the object the
// panel gave out. Copy the value if it must outlive the dialog.
qmPlotweaveComponentSelection& qmPrintSelectionsDialog::GetSelection()
{
    return m_selectionPanel->GetSelection();
}

// Passes the selection on without rebuilding the tree; CreateControls follows the same call with
// BuildTree.
void qmPrintSelectionsDialog::SetSelection(const qmPlotweaveComponentSelection& selection)
{
    m_selectionPanel->SetSelection(selection);
}

// Builds from the document passed in but leaves m_document alone, so a later template change or
// edit builds from the one given to Create.
bool qmPrintSelectionsDialog::BuildTree(qmPlotweaveDocument* document)
{
    return m_selectionPanel->BuildTree(document);
}

// Looks the name up by index instead of reading the combo text, so the result is the untranslated
// name, the form CreateControls compares with m_templateName. Gives an empty string when nothing
// is selected or the combo box doesn't exist yet.
wxString qmPrintSelectionsDialog::GetTemplateName() const
{
    const int selection = m_templateCombo ? m_templateCombo->GetSelection() : wxNOT_FOUND;
    return selection == wxNOT_FOUND ? wxString() : qmPlotweaveReport::GetTemplateName(selection);
}

void qmPrintSelectionsDialog::OnTemplateSelected(wxCommandEvent& WXUNUSED(event))
{
    // Mended: the combo box shows translated names, so the template is the one at the chosen index, as
    // Edit takes it; a lookup by the shown text found nothing under a translation.
    qmPlotweaveReport* report = qmPlotweaveReport::GetTemplate(m_templateCombo->GetSelection());
    // Without a report at this index, the panel keeps its current template and tree.
    if (!report)
        return;
    m_selectionPanel->SetTemplate(report);
    m_selectionPanel->BuildTree(m_document);
}

// Runs repeatedly as wxWidgets refreshes the interface, so the Edit button follows the combo box
// without the other handlers having to enable or disable it.
void qmPrintSelectionsDialog::OnEditTemplateUpdate(wxUpdateUIEvent& event)
{
    event.Enable(qmPlotweaveReport::GetTemplate(m_templateCombo->GetSelection()) != nullptr);
}

void qmPrintSelectionsDialog::OnEditTemplate(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveReport* report = qmPlotweaveReport::GetTemplate(m_templateCombo->GetSelection());
    if (!report)
        return;
    // The editor is given the report itself and lives on the stack, so it is gone when this
    // handler returns. The document goes along with it.
    qmPlotweaveReportTemplateEditorDialog editor(report, m_document, GetTopLevelParentWindow(this), wxID_ANY,
                                                 _("Edit Report Template"), wxDefaultPosition, wxSize(400, 300),
                                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Anything but OK skips both the save and the rebuild.
    if (editor.ShowModal() != wxID_OK)
        return;
    // A failed save only warns; the tree is rebuilt in either case.
    if (!report->SaveTemplate())
        qmTellWriterWarning(
            wxString::Format(_("Sorry, could not save the report template %s."), report->GetName()));
    m_selectionPanel->BuildTree(m_document);
}

void qmPrintSelectionsDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // Does nothing when the application services can't be found.
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(1103, this);
}

bool qmPrintSelectionsDialog::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}
