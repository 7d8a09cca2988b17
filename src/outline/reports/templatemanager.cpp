/*
 * Shows a modal dialog that lists the loaded report templates, previews the selected one, and lets
 * the writer add, edit or delete templates. Create builds the controls, fills the list and shows
 * the caller's current template; from then on the button and list handlers do the work. List rows
 * and template indices run in step, so a handler turns the selected row back into a template by
 * its number, and the list must be refilled whenever a template is added or removed. m_chosenName
 * carries the result to the caller, while UpdatePreview fills both the description and the preview
 * pane.
 */
#include "outline/reports/templatemanager.h"

#include "controls/uitheme.h"
#include "foundation/files/fileurl.h"
#include "foundation/text/textescapes.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/reports/newtemplatedialog.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/reportwindow.h"
#include "outline/reports/templateeditor.h"
#include "outline/structure/structurehelp.h"
#include "projects/configvalidator.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveReportDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmPlotweaveReportDialog, wxDialog)
    EVT_LISTBOX(ID_REPORT_TEMPLATE_LIST, qmPlotweaveReportDialog::OnTemplateSelected)
    EVT_CHECKBOX(ID_REPORT_USE_PROJECT, qmPlotweaveReportDialog::OnUseProjectClick)
    EVT_UPDATE_UI(ID_REPORT_USE_PROJECT, qmPlotweaveReportDialog::OnUpdateUseProject)
    EVT_BUTTON(ID_REPORT_ADD, qmPlotweaveReportDialog::OnAddClick)
    EVT_BUTTON(ID_REPORT_EDIT, qmPlotweaveReportDialog::OnEditClick)
    EVT_UPDATE_UI(ID_REPORT_EDIT, qmPlotweaveReportDialog::OnUpdateEdit)
    EVT_BUTTON(ID_REPORT_DELETE, qmPlotweaveReportDialog::OnDeleteClick)
    EVT_UPDATE_UI(ID_REPORT_DELETE, qmPlotweaveReportDialog::OnUpdateDelete)
    EVT_BUTTON(ID_REPORT_OK, qmPlotweaveReportDialog::OnOkClick)
    EVT_BUTTON(ID_REPORT_CANCEL, qmPlotweaveReportDialog::OnCancelClick)
    EVT_BUTTON(ID_REPORT_HELP, qmPlotweaveReportDialog::OnHelpClick)
wxEND_EVENT_TABLE()

namespace
{
// A template description as HTML: its text shown as text, one line per line.
wxString TemplateManagerDescriptionHtml(const wxString& description)
{
    // Escaping has to come before the line breaks are put in, because the other order would hand
    // the break tags to the escaper as well and they would show up as text.
    wxString text = description;
    EscapeXmlText(text);
    text.Replace(wxS("\n"), wxS("<br>"));
    return wxS("<html><body>") + text + wxS("</body></html>");
}

// Joins the folder and the name without checking either, so both users test IsPlainFileName before
// they touch the file.
wxString TemplateManagerFilePath(const wxString& fileName)
{
    return qmGetReportServices().GetReportTemplateDir() + wxS("/") + fileName;
}

// Removes a file of the templates folder when it exists; only plain names can stay inside that folder.
void TemplateManagerRemoveFile(const wxString& stem, const wxString& fileName)
{
    // The stem is the template's name, from which the caller builds the file names. A name that is
    // not plain removes nothing, and the deletion of the template itself still goes on.
    if (!qmPlotweaveReport::IsPlainFileName(stem))
        return;
    const wxString path = TemplateManagerFilePath(fileName);
    if (wxFileName::FileExists(path))
        wxRemoveFile(path);
}
} // namespace

// The dynamic class macro needs a default constructor. An object made this way has null control
// pointers until Create runs, and the handlers and preview methods use those pointers without
// testing them.
qmPlotweaveReportDialog::qmPlotweaveReportDialog() = default;

qmPlotweaveReportDialog::qmPlotweaveReportDialog(qmPlotweaveDocument* document, wxWindow* parent,
                                                 const wxString& currentName, const wxString& title)
{
    Create(document, parent, currentName, title);
}

// Can return null: Get(false) does not make a default configuration when none is set.
// CreateControls then leaves the check box without a validator, so its state is neither read nor
// stored.
wxConfigBase* qmPlotweaveReportDialog::GetConfig()
{
    if (pmProjectManager* projects = pmProjectManager::GetProjectManager())
        if (wxConfigBase* config = projects->GetConfig())
            return config;
    return wxConfigBase::Get(false);
}

wxString qmPlotweaveReportDialog::GetNoPreviewPage()
{
    return _("<HTML><HEAD></HEAD><BODY>Sorry, there is no preview for this style.</BODY></HTML>");
}

// Returns false when the window itself could not be made, before any control exists. The steps
// after that depend on their order: controls first, then the list, then the check box state, then
// the preview that reads it.
bool qmPlotweaveReportDialog::Create(qmPlotweaveDocument* document, wxWindow* parent, const wxString& currentName,
                                     const wxString& title)
{
    m_document = document;
    m_chosenName = currentName;
    // Set before the window is created, since the context help button has to be known by then.
    // Blocking events keeps this dialog's command events from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, ID_REPORT_DIALOG, title, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX, wxS("dialog")))
        return false;
    CreateControls();
    ClearPreview();
    FillTemplateList();
    // The dialog would load its validators by itself only when it is shown. Doing it here gives
    // the check box its stored value before UpdatePreview asks whether to use the project.
    if (wxValidator* validator = m_useProject->GetValidator())
        validator->TransferToWindow();
    if (m_templateList->GetCount() > 0)
    {
        // A name that is not among the templates leaves no row selected, and UpdatePreview then
        // finds no template and leaves both panes cleared. m_chosenName still holds the name the
        // caller passed in.
        const int row = qmPlotweaveReport::FindTemplateIndex(currentName);
        if (row >= 0 && row < static_cast<int>(m_templateList->GetCount()))
            m_templateList->SetSelection(row);
        UpdatePreview(currentName);
    }
    // Comes after the controls exist, so the window takes the size its layout needs, and the hints
    // then stop the user from making it smaller than that.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Builds the window in three bands: the prompt, a row with the list and description on the left
// and the preview on the right, and the bottom row of buttons. The sizers lay out the controls but
// the dialog is their parent, so wxWidgets destroys them with it and the member pointers own
// nothing.
void qmPlotweaveReportDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, 5105, _("Please choose a report template.")), 0, wxALIGN_LEFT | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxGROW, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxGROW, 0);
    left->Add(new wxStaticText(this, 5105, _("&Available templates:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_templateList = new wxListBox(this, ID_REPORT_TEMPLATE_LIST, wxDefaultPosition, wxSize(180, 120), 0, nullptr,
                                   wxLB_SINGLE);
    qmSetStructureControlHelp(m_templateList, _("Lists the available report templates."));
    left->Add(m_templateList, 1, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(buttons, 0, wxALIGN_LEFT, 0);
    // The Add button has context help but no tool tip.
    auto* add = new wxButton(this, ID_REPORT_ADD, _("&Add..."));
    add->SetHelpText(_("Click to add a new report style, based on an existing report template."));
    buttons->Add(add, 0, wxALL, 5);
    auto* edit = new wxButton(this, ID_REPORT_EDIT, _("&Edit..."));
    qmSetStructureControlHelp(edit, _("Click to edit the selected report template."));
    buttons->Add(edit, 0, wxALL, 5);
    auto* remove = new wxButton(this, ID_REPORT_DELETE, _("&Delete"));
    qmSetStructureControlHelp(remove, _("Click to delete the selected report template."));
    buttons->Add(remove, 0, wxALL, 5);

    left->Add(new wxStaticText(this, 5105, _("Description:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_descriptionWindow = new wxHtmlWindow(this, ID_REPORT_DESCRIPTION, wxDefaultPosition, wxSize(180, 80),
                                           wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle(), wxS("htmlWindow"));
    qmSetStructureControlHelp(m_descriptionWindow, _("Shows a short description of the selected report template."));
    left->Add(m_descriptionWindow, 1, wxGROW | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 1, wxGROW, 0);
    right->Add(new wxStaticText(this, 5105, _("Preview:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_previewWindow = new qmPlotweaveReportWindow(this, ID_REPORT_PREVIEW, wxDefaultPosition, wxSize(380, 260),
                                                  wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle());
    qmSetStructureControlHelp(m_previewWindow, _("Shows a preview for the selected report template."));
    right->Add(m_previewWindow, 1, wxGROW | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxGROW, 0);
    wxConfigBase* config = GetConfig();
    m_useProject = new wxCheckBox(this, ID_REPORT_USE_PROJECT, _("&Use project for preview"));
    // The validator ties the check box to the stored yes/no setting: Create loads it and OnOkClick
    // stores it.
    if (config)
        m_useProject->SetValidator(
            wxConfigValidator(wxS("General/UseProjectForPlotweavePreview"), wxCONFIG_VALIDATOR_YES_NO, config));
    qmSetStructureControlHelp(m_useProject, _("Click to use the current project for the preview."));
    bottom->Add(m_useProject, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->AddStretchSpacer();
    qmAddStructureButtons(this, bottom,
                          {{ID_REPORT_OK, _("OK"), _("Confirms the current report template selection.")},
                           {ID_REPORT_CANCEL, _("Cancel"), _("Cancels without setting the current report template.")},
                           {ID_REPORT_HELP, _("&Help"), _("Shows detailed help for this dialog.")}},
                          wxALL, 5);
    qmSetStructureDefaultButton(this, ID_REPORT_OK);
    if (wxWindow* ok = FindWindow(ID_REPORT_OK))
        ok->SetFocus();

    m_previewWindow->SetBaseFontSize(
        static_cast<int>(qmGetPlotweaveServices().ReadSettingLong(wxS("Misc/ReportSize"), 2)));
    // Added to the extra styles already set in Create rather than replacing them. It makes data
    // transfer reach validators of controls nested inside child windows too.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
}

void qmPlotweaveReportDialog::FillTemplateList()
{
    m_templateList->Clear();
    // Rows are appended in template order and the list box is not sorted, so row 2 is template 2.
    // The text shown is translated and may differ from the real name, which is why handlers look
    // names up by row and not by the row's text.
    for (size_t i = 0; i < qmPlotweaveReport::GetTemplateCount(); ++i)
        m_templateList->Append(wxGetTranslation(qmPlotweaveReport::GetTemplateName(static_cast<int>(i))));
}

// Shows the description and then one of three previews: a page generated from the open project,
// the template's stored HTML file, or the page saying there is none. An unknown name changes
// nothing, so callers that want empty panes call ClearPreview first.
void qmPlotweaveReportDialog::UpdatePreview(const wxString& name)
{
    qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(name);
    if (!report)
        return;
    m_descriptionWindow->SetPage(TemplateManagerDescriptionHtml(wxGetTranslation(report->GetDescription())));
    // The document is tested as well as the check box, because the stored setting can tick the box
    // even when no project is open and the box is disabled.
    if (m_useProject->GetValue() && m_document)
    {
        m_previewWindow->SetPage(qmPlotweaveReportTemplateEditorDialog::GeneratePreview(report, m_document));
        return;
    }
    const wxString path = TemplateManagerFilePath(report->GetHtmlFileName());
    // The name is tested first, so a template whose name is not plain gets the no-preview page
    // even if a file exists at that path.
    if (qmPlotweaveReport::IsPlainFileName(report->GetName()) && wxFileName::FileExists(path))
        // Through the program's own URL of the path: the toolkit's leaves a ":" of a folder name as it
        // stands, and the page's file system reads it as a protocol.
        m_previewWindow->LoadPage(wxFilenameToFileURL(path));
    else
        m_previewWindow->SetPage(GetNoPreviewPage());
}

void qmPlotweaveReportDialog::ClearPreview()
{
    m_descriptionWindow->SetPage(wxEmptyString);
    m_previewWindow->SetPage(wxEmptyString);
}

// Moves the selection in code. wxListBox sends no selection event for that, so the preview is
// updated here and m_chosenName is left to the caller.
void qmPlotweaveReportDialog::SelectTemplate(const wxString& name)
{
    const int row = qmPlotweaveReport::FindTemplateIndex(name);
    if (row >= 0 && row < static_cast<int>(m_templateList->GetCount()))
        m_templateList->SetSelection(row);
    UpdatePreview(name);
}

void qmPlotweaveReportDialog::OnTemplateSelected(wxCommandEvent& WXUNUSED(event))
{
    m_chosenName = qmPlotweaveReport::GetTemplateName(m_templateList->GetSelection());
    UpdatePreview(m_chosenName);
}

// Works from the selected row rather than m_chosenName, so with nothing selected the panes stay as
// they are until a template is picked.
void qmPlotweaveReportDialog::OnUseProjectClick(wxCommandEvent& WXUNUSED(event))
{
    const int row = m_templateList->GetSelection();
    if (row != wxNOT_FOUND)
        UpdatePreview(qmPlotweaveReport::GetTemplateName(row));
}

void qmPlotweaveReportDialog::OnUpdateUseProject(wxUpdateUIEvent& event)
{
    event.Enable(m_document != nullptr);
}

bool qmPlotweaveReportDialog::RunTemplateEditor(qmPlotweaveReport* report)
{
    qmPlotweaveReportTemplateEditorDialog editor(report, m_document, this, wxID_ANY, _("Edit Report Template"),
                                                 wxDefaultPosition, wxSize(400, 300));
    return editor.ShowModal() == wxID_OK;
}

// A failed save only brings up a warning; both callers carry on with the template in memory as it
// now stands.
void qmPlotweaveReportDialog::SaveOrReport(qmPlotweaveReport* report)
{
    if (!report->SaveTemplate())
        wxMessageBox(wxString::Format(_("Sorry, could not save the report template %s."), report->GetName()),
                     _("Report Templates"), wxOK | wxICON_WARNING, this);
}

// Asks for a name and a base, copies the base's styles into a new template, and opens the editor
// on it. Until the editor ends with OK nothing is listed or saved, so cancelling at either dialog
// leaves the templates as they were.
void qmPlotweaveReportDialog::OnAddClick(wxCommandEvent& WXUNUSED(event))
{
    // The inner block ends the name dialog's life before any message or the editor appears, so the
    // two answers are copied out first.
    wxString name, baseName;
    {
        qmNewReportStyleDialog ask(this, _("New Report Template"));
        if (ask.ShowModal() != wxID_OK)
            return;
        name = ask.GetTemplateName();
        baseName = ask.GetBaseTemplateName();
    }
    if (name.empty())
        return;
    // The name is the key by which templates are found, and the files removed on deletion are tied
    // to it, so two templates may not share one.
    if (qmPlotweaveReport::FindTemplate(name))
    {
        wxMessageBox(_("Sorry, a template of that name already exists."), wxS("Message"), wxOK);
        return;
    }
    std::unique_ptr<qmPlotweaveReport> dummy;
    qmPlotweaveReport* base = qmPlotweaveReport::FindTemplate(baseName);
    // Without a usable base the styles come from a temporary template filled with the default
    // paragraph and element styles. It is never added to the list.
    if (!base)
    {
        dummy = std::make_unique<qmPlotweaveReport>(wxS("Dummy"), wxEmptyString);
        dummy->CreateDefaultParagraphStyles();
        dummy->CreateDefaultElementStyles();
        base = dummy.get();
    }
    auto added = std::make_unique<qmPlotweaveReport>(name, wxEmptyString);
    added->CopyStyles(*base);
    // After this line base may point to a destroyed object, so it must not be used further down.
    dummy.reset();
    if (!RunTemplateEditor(added.get()))
        return;
    // From here the list of templates holds the object, so the smart pointer has to let go.
    // OnDeleteClick is where this dialog later deletes it.
    qmPlotweaveReport* report = added.release();
    // Listed even when the file could not be written: the writer keeps working with it and is told.
    qmPlotweaveReport::AddTemplate(report);
    SaveOrReport(report);
    ClearPreview();
    // Refilling drops the old selection, so the new template is selected again afterwards by its
    // name.
    FillTemplateList();
    m_chosenName = name;
    SelectTemplate(name);
}

// Edits the listed template in place, so no row changes and only the panes are refreshed. Both are
// skipped when nothing is selected or the editor was not ended with OK.
void qmPlotweaveReportDialog::OnEditClick(wxCommandEvent& WXUNUSED(event))
{
    const int row = m_templateList->GetSelection();
    qmPlotweaveReport* report = row == wxNOT_FOUND ? nullptr : qmPlotweaveReport::GetTemplate(row);
    if (!report || !RunTemplateEditor(report))
        return;
    SaveOrReport(report);
    UpdatePreview(report->GetName());
}

void qmPlotweaveReportDialog::OnUpdateEdit(wxUpdateUIEvent& event)
{
    event.Enable(m_templateList->GetSelection() != wxNOT_FOUND);
}

void qmPlotweaveReportDialog::OnDeleteClick(wxCommandEvent& WXUNUSED(event))
{
    if (wxMessageBox(_("Really delete this report template?"), _("Delete Report Template"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const int row = m_templateList->GetSelection();
    qmPlotweaveReport* report = row == wxNOT_FOUND ? nullptr : qmPlotweaveReport::GetTemplate(row);
    if (!report)
        return;
    // The name is copied and compared with the current template's name while the report still
    // exists, since both results are needed after it has left the list.
    const wxString name = report->GetName();
    const bool current = name == qmGetReportServices().GetCurrentReportTemplateName();
    // With no template left, reports could not be made at all.
    if (qmPlotweaveReport::GetTemplateCount() <= 1)
    {
        wxMessageBox(current ? _("Cannot delete the current report template.")
                             : _("Cannot delete the only report template."),
                     _("Delete Report Template"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Files go first, because the HTML file name is asked of the report itself. A template called
    // Draft loses Draft.pvt and its HTML preview, each only if present.
    TemplateManagerRemoveFile(name, name + wxS(".pvt"));
    TemplateManagerRemoveFile(name, report->GetHtmlFileName());
    qmPlotweaveReport::RemoveTemplate(report);
    FillTemplateList();
    ClearPreview();
    // Nothing is selected after a deletion, so pressing OK straight away gives the caller an empty
    // chosen name.
    m_chosenName.clear();
    // Index 0 is read after the removal. If the current template was first of three, the one that
    // was second becomes current.
    if (current && qmPlotweaveReport::GetTemplateCount() > 0)
        qmGetReportServices().SetCurrentReportTemplateName(qmPlotweaveReport::GetTemplateName(0));
    // Comes last, when neither the template list nor the dialog's rows refer to the object any
    // more.
    delete report;
}

// Tests the selection alone; the rule that one template must remain is enforced in OnDeleteClick,
// which can explain the refusal.
void qmPlotweaveReportDialog::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(m_templateList->GetSelection() != wxNOT_FOUND);
}

// The transfer is what makes the check box validator store its setting, so it has to run before
// the dialog ends. OnCancelClick leaves it out, and the stored setting stays as it was.
void qmPlotweaveReportDialog::OnOkClick(wxCommandEvent& WXUNUSED(event))
{
    TransferDataFromWindow();
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void qmPlotweaveReportDialog::OnCancelClick(wxCommandEvent& WXUNUSED(event))
{
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void qmPlotweaveReportDialog::OnHelpClick(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
