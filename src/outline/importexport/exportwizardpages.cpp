// The export pages of the wizard: format, template, selections, file name, missing program and finish, and
// the mail start page.
#include "outline/importexport/exportwizard.h"
#include "toolhost/documentkinds.h"
#include "foundation/files/helpcompiler.h"

#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/documentsaveas.h"
#include "outline/cards/reportpane.h"
#include "outline/importexport/componentselectionpanel.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/reportwindow.h"
#include "outline/reports/templateeditor.h"
#include "toolhost/fileopening.h"
#include "foundation/ui/writermessage.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <memory>

namespace
{
// Looked up afresh at each call instead of being kept in the page. It can be null, and the callers
// that build pages or answer GetPrev and GetNext allow for that. The mail start and file name
// pages bind their controls to the wizard's fields while they are being created, so the current
// wizard must be set before its pages are made; otherwise those controls get no validator and
// their input never reaches the wizard.
qmPlotweaveExportWizard* ExportPagesWizard()
{
    return qmPlotweaveExportWizard::GetCurrentWizard();
}

// The wrap width is in pixels. Without one the text keeps just the line breaks it contains, which
// suits short labels and texts that bring their own breaks.
void ExportPagesText(wxWindow* page, wxBoxSizer* sizer, const wxString& text, int wrap = -1)
{
    auto* label = new wxStaticText(page, wxID_STATIC, text);
    if (wrap > 0)
        label->Wrap(wrap);
    sizer->Add(label, 0, wxALIGN_LEFT | wxALL, 5);
}

// Second step of the two-step creation that the default constructors leave open. With recursive
// set, the page's data transfer also goes down into the children of its child windows. The flag is
// added to the extra style already there, so nothing set before is lost. The null bitmap means the
// page brings no picture of its own and the wizard's is used.
void ExportPagesCreate(wxWizardPage* page, wxWizard* parent, bool recursive)
{
    if (recursive)
        page->SetExtraStyle(page->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    page->Create(parent, wxNullBitmap);
}

// Shrinks or grows the page to what its sizer needs, so it has to come after CreateControls; run
// earlier it would find no sizer and do nothing.
void ExportPagesFit(wxWizardPage* page)
{
    if (page->GetSizer())
        page->GetSizer()->Fit(page);
}

// The page of the current kind's missing outside program, or null when it is there.
bool ExportPagesProgramMissing()
{
    // Answers true when the program is missing. The kind is read from the stored setting, not from
    // a control, so the answer follows the format page's choice from the moment that page has
    // stored it.
    return !qmPlotweaveExportWizard::IsOutsideProgramFound(qmPlotweaveExportWizard::GetCurrentKindId());
}

// A fresh selection of every part of the document for the panel, built with the panel's template.
void ExportPagesRebuildPanel(qmPlotweaveExportWizard* wizard)
{
    // Whatever was ticked before is replaced by the full selection. The selection goes in before
    // BuildTree, and a caller that changes the panel's template has to do so before calling this,
    // because the tree is built from both.
    qmExportComponentSelectionPanel* panel = wizard->GetSelectionsPage()->GetSelectionPanel();
    qmPlotweaveComponentSelection all;
    all.AddAllComponents(wizard->GetDocument());
    panel->SetSelection(all);
    panel->BuildTree(wizard->GetDocument());
}

// Mended: the default name could be an existing file (after a text import the project's own source);
// nothing is exported over a file unasked.
bool ExportPagesMayWrite(const wxString& path, wxWindow* parent)
{
    // A path that does not exist yet needs no question. Any answer other than Yes counts as a
    // refusal. Going back from the finish page and on again with the same name asks too, because
    // the first export has put the file there.
    if (!wxFileExists(path))
        return true;
    return wxMessageBox(wxString::Format(_("Overwrite existing %s?"), path), qmGetPlotweaveServices().GetMessageTitle(),
                        wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// Runs the export with a busy cursor; a failure vetoes the move. The export has already told the writer
// what went wrong (or the writer cancelled or declined to retry), so nothing more is said here: a second
// box for the same failure only hides the first one's reason.
void ExportPagesExport(wxWizardEvent& event, wxWindow* page, bool raiseFrame)
{
    // Shared by the file name page and the missing-program page. It works on the file name held by
    // the wizard, so the caller must have brought that name into its final form first.
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    // The question comes before the busy cursor is shown, so the writer answers it with a normal
    // pointer. A No is handled like a failed export: the move is vetoed and the name can be
    // changed.
    if (!ExportPagesMayWrite(wizard->GetExportFileName(), page))
    {
        event.Veto();
        return;
    }
    bool exported = false;
    {
        // The inner block limits the life of the busy cursor to the export itself; it is gone
        // again before the windows are raised or the veto returns to the wizard.
        wxBusyCursor busy;
        exported = wizard->DoExport();
    }
    if (!exported)
    {
        event.Veto();
        return;
    }
    // Reached after a successful export alone, so a failed one leaves the order of the windows as
    // it was.
    if (raiseFrame && wizard->GetDocument())
        if (wxWindow* frame = wizard->GetDocument()->GetFrame())
        {
            frame->Raise();
            // The wizard stays above it: where no window manager keeps a dialog over its parent, the
            // raised frame would hide the finish page.
            wizard->Raise();
        }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Mail start

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailStartPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardEmailStartPage, wxWizardPage)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardEmailStartPage::qmPlotweaveExportWizardEmailStartPage(wxWizard* parent)
{
    // Init has to run before Create: Create fills the control pointers through CreateControls, and
    // resetting them afterwards would lose them. The other pages' constructors keep the same
    // order.
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardEmailStartPage::Init()
{
    m_kindOfFile = nullptr;
}

// The steps depend on each other: the window must exist before controls can be its children, and
// the fit measures the sizer that CreateControls has filled. The other pages are created in the
// same way.
bool qmPlotweaveExportWizardEmailStartPage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// Builds the page and ties the radio box to the wizard's own choice field, so the page holds no
// copy of the answer.
void qmPlotweaveExportWizardEmailStartPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Mail Project"));
    ExportPagesText(this, sizer,
                    _("This wizard helps you mail a Plotweave document to a friend or colleague.\n\nFirst, choose "
                      "whether you wish to send the native Plotweave file, for which the recipient will need "
                      "Plotweave to view it, or an exported file."),
                    340);
    sizer->Add(5, 5, 0, wxALL, 5);
    const wxString choices[] = { _("&Send the current Plotweave file"), _("Send an &exported Plotweave file") };
    // One column, so the two choices stand below each other. Their order matters: the position is
    // the stored value, 0 for the project file and 1 for an export, and GetNext tests for 1.
    m_kindOfFile = new wxRadioBox(this, ID_KIND_OF_FILE, _("The kind of file to send:"), wxDefaultPosition,
                                  wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS);
    m_kindOfFile->SetSelection(0);
    qmPlotweaveExportWizard::SetControlHelp(m_kindOfFile, _("Choose Plotweave native or exported file."));
    // The validator keeps a pointer to the wizard's field, not a value, so that field has to live
    // as long as the page. When the page is shown, the field's value replaces the selection set
    // above.
    if (qmPlotweaveExportWizard* wizard = ExportPagesWizard())
        m_kindOfFile->SetValidator(wxGenericValidator(&wizard->GetSendExportedChoice()));
    sizer->Add(m_kindOfFile, 0, wxEXPAND | wxALL, 5);
}

// With no page before it, the wizard disables its Back button here.
wxWizardPage* qmPlotweaveExportWizardEmailStartPage::GetPrev() const
{
    return nullptr;
}

// wxWizard moves the page's data into its variables before it asks for the next page, so the
// choice seen here is the one just made. It also asks when the page is shown, to label the Next
// button, so the answer must not change anything.
wxWizardPage* qmPlotweaveExportWizardEmailStartPage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return nullptr;
    if (wizard->GetSendExportedChoice() == 1)
        return wizard->GetFormatPage();
    return wizard->GetEmailDetailsPage();
}

// The pages have no tool tip setting of their own; all of them pass the question on to the wizard.
bool qmPlotweaveExportWizardEmailStartPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Format

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardStartPage, wxWizardPage);
// The page-changing event carries the wizard's id and not the page's, hence wxID_ANY. It is sent
// first to the page being left.
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardStartPage, wxWizardPage)
    EVT_RADIOBOX(qmPlotweaveExportWizardStartPage::ID_FORMAT, qmPlotweaveExportWizardStartPage::OnFormatSelected)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardStartPage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardStartPage::qmPlotweaveExportWizardStartPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

// The index is a position in the list of kinds and starts at the first; TransferDataToWindow
// replaces it with the stored one.
void qmPlotweaveExportWizardStartPage::Init()
{
    m_format = nullptr;
    m_description = nullptr;
    m_formatIndex = 0;
}

bool qmPlotweaveExportWizardStartPage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The radio box is filled from the application's list of kinds in list order, so a button's
// position is the kind's index. That index is a different number from the kind's id, which the
// page order is decided by.
void qmPlotweaveExportWizardStartPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Select Format"));
    ExportPagesText(this, sizer,
                    _("You can export your project in a number of file formats, for\nimporting into other "
                      "applications or for sending to other people."));
    sizer->Add(5, 5, 0, wxALL, 5);
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    wxArrayString names;
    for (int i = 0; i < kinds.GetKindCount(); i++)
        names.Add(kinds.GetKindName(i));
    m_format = new wxRadioBox(this, ID_FORMAT, _("&File format:"), wxDefaultPosition, wxDefaultSize, names, 1,
                              wxRA_SPECIFY_COLS);
    m_format->SetSelection(0);
    // Bound to the page's own member and not to the setting: TransferDataToWindow loads the
    // setting into the member, and TransferDataFromWindow stores it back.
    m_format->SetValidator(wxGenericValidator(&m_formatIndex));
    qmPlotweaveExportWizard::SetControlHelp(m_format, _("Select the report format you want."));
    sizer->Add(m_format, 0, wxEXPAND | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);
    m_description = new qmMultiLineTextCtrl(this, ID_FORMAT_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    qmPlotweaveExportWizard::SetControlHelp(m_description, _("Shows a description of the selected format."));
    sizer->Add(m_description, 1, wxEXPAND | wxALL, 5);
    // Called last because it writes into the description field made just above.
    ShowFormatDescription(qmPlotweaveExportWizard::GetCurrentKindIndex());
}

// Loads the stored index before the base class lets the validator select the button. An index
// outside the list falls back to the first kind; a stored 9 in a list of six, for example, shows
// button 0.
bool qmPlotweaveExportWizardStartPage::TransferDataToWindow()
{
    m_formatIndex = qmPlotweaveExportWizard::GetCurrentKindIndex();
    if (m_formatIndex < 0 || m_formatIndex >= static_cast<int>(m_format->GetCount()))
        m_formatIndex = 0;
    const bool transferred = wxWizardPage::TransferDataToWindow();
    // Selecting a radio button from code sends no event, so OnFormatSelected does not run and the
    // description has to be brought into step here.
    ShowFormatDescription(m_formatIndex);
    return transferred;
}

// The base class must go first, since it copies the radio box into m_formatIndex. The setting
// written here is what GetNext, the file extension and the check for the outside program read
// afterwards, so a format just picked takes effect from this point.
bool qmPlotweaveExportWizardStartPage::TransferDataFromWindow()
{
    if (!wxWizardPage::TransferDataFromWindow())
        return false;
    qmPlotweaveExportWizard::WriteSetting(wxS("Misc/ExportFilterIndex"), wxString::Format(wxS("%d"), m_formatIndex));
    return true;
}

// In export mode this is the first page, so there is nothing to go back to.
wxWizardPage* qmPlotweaveExportWizardStartPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard && wizard->IsMailMode() ? wizard->GetEmailStartPage() : nullptr;
}

// Kind 7 leaves out the template page. The selections page's GetPrev makes the same test, and the
// two must agree, or going back would lead to a page the writer never came through.
wxWizardPage* qmPlotweaveExportWizardStartPage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return nullptr;
    if (qmPlotweaveExportWizard::GetCurrentKindId() == 7)
        return wizard->GetSelectionsPage();
    return wizard->GetTemplatePage();
}

// The null test allows for a page whose controls have not been created yet.
void qmPlotweaveExportWizardStartPage::ShowFormatDescription(int index)
{
    if (m_description)
        m_description->SetValue(qmPlotweaveExportWizard::GetReportExport().GetKindDescription(index));
}

// Changes the description alone. The stored format stays as it was until the page is left, so
// looking through the formats and then cancelling has no lasting effect.
void qmPlotweaveExportWizardStartPage::OnFormatSelected(wxCommandEvent& event)
{
    ShowFormatDescription(event.GetInt());
}

// Picks the folder in three steps. For a project "/novels/Harbour.v1.pvk" and an existing export
// folder "/reports" the result starts with "/reports/Harbour.v1"; when that folder is unset or
// gone it starts with "/novels/Harbour.v1", beside the project. A project without a name goes to
// the export folder or, failing that, to the user's documents folder. A null document is treated
// like one never saved. The current kind's extension is added last.
wxString qmPlotweaveExportWizardStartPage::MakeDefaultExportFileName(const qmPlotweaveDocument* document)
{
    const wxString documentPath = document ? document->GetFilename() : wxString();
    // From the whole name: "Harbour.v1" and "Harbour.v2" must not both propose "Harbour.htm".
    // A script opened from Final Draft loses its ".fdx" as a project its ".pvk" ("Scene.fdx.fdx" once).
    const wxString documentStem = documentPath.empty() ? wxString() : qmPlotweaveFileStem(documentPath);
    const wxString stemName = wxFileNameFromPath(documentStem);
    // Mended: a project never saved has no name; "." + extension would be a hidden file in whatever
    // folder is current.
    const wxString name = stemName.empty() ? wxString(_("Untitled")) : stemName;
    const wxString exportDir = qmPlotweaveExportWizard::ReadSettingString(wxS("Files/ExportDir"), wxEmptyString);
    wxString path;
    if (!exportDir.empty() && wxDirExists(exportDir))
        path = exportDir + wxS("/") + name;
    else if (!stemName.empty())
        path = documentStem;
    else
        path = wxGetDocumentsFolderFromProfile() + wxS("/") + name;
    const int index = qmPlotweaveExportWizard::GetCurrentKindIndex();
    // The extension comes without its dot. An index below zero is taken as the first kind, so the
    // name still gets an extension.
    return path + wxS(".") + qmPlotweaveExportWizard::GetReportExport().GetKindExtension(index < 0 ? 0 : index);
}

// Runs in both directions, and after the new format has been stored, so the proposed name carries
// the right extension. Passing this page again therefore replaces a name typed on the file name
// page.
void qmPlotweaveExportWizardStartPage::OnPageChanging(wxWizardEvent& event)
{
    // Skipping is fine here because this handler never vetoes the move.
    event.Skip();
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return;
    wizard->GetExportFileName() = MakeDefaultExportFileName(wizard->GetDocument());
    // This kind goes straight to the selections page. For the other kinds the template page's
    // handler builds the tree, but here that page is left out, so the tree has to be built now or
    // the selections page would show an old one.
    if (qmPlotweaveExportWizard::GetCurrentKindId() == 7)
        ExportPagesRebuildPanel(wizard);
}

bool qmPlotweaveExportWizardStartPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Template

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardTemplatePage, wxWizardPage);
// The update handler keeps the Edit button in step with the choice, so no other code has to enable
// or disable it.
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardTemplatePage, wxWizardPage)
    EVT_CHOICE(qmPlotweaveExportWizardTemplatePage::ID_TEMPLATE, qmPlotweaveExportWizardTemplatePage::OnTemplateSelected)
    EVT_BUTTON(qmPlotweaveExportWizardTemplatePage::ID_EDIT_TEMPLATE, qmPlotweaveExportWizardTemplatePage::OnEditTemplate)
    EVT_UPDATE_UI(qmPlotweaveExportWizardTemplatePage::ID_EDIT_TEMPLATE,
                  qmPlotweaveExportWizardTemplatePage::OnEditTemplateUpdate)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardTemplatePage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardTemplatePage::qmPlotweaveExportWizardTemplatePage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardTemplatePage::Init()
{
    m_templateChoice = nullptr;
    m_description = nullptr;
    m_templateIndex = 0;
}

bool qmPlotweaveExportWizardTemplatePage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The choice box is tied to m_templateIndex. The box and the description field must both exist
// before FillTemplateChoice runs, which is why that call stands at the end.
void qmPlotweaveExportWizardTemplatePage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Select Report Template"));
    ExportPagesText(this, sizer,
                    _("The current report template is used for all export formats. You can change it here, and "
                      "also in the Report Preferences dialog."),
                    340);
    sizer->Add(5, 5, 0, wxALL, 5);
    ExportPagesText(this, sizer, _("&Template:"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 0);
    m_templateChoice = new wxChoice(this, ID_TEMPLATE);
    m_templateChoice->SetValidator(wxGenericValidator(&m_templateIndex));
    qmPlotweaveExportWizard::SetControlHelp(m_templateChoice, _("Choose a report template."));
    row->Add(m_templateChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* edit = new wxButton(this, ID_EDIT_TEMPLATE, _("&Edit..."));
    qmPlotweaveExportWizard::SetControlHelp(edit, _("Click to edit this template."));
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);
    ExportPagesText(this, sizer, _("&Description:"));
    m_description = new qmMultiLineTextCtrl(this, ID_TEMPLATE_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    qmPlotweaveExportWizard::SetControlHelp(m_description, _("The template description."));
    sizer->Add(m_description, 1, wxEXPAND | wxALL, 5);
    FillTemplateChoice();
}

// Names are added in the order of the template list, because every later lookup uses the position
// in the box as the template's index. They are translated for display; the untranslated name is
// the one stored as the current template, so sorting or filtering this box would pick wrong
// templates.
void qmPlotweaveExportWizardTemplatePage::FillTemplateChoice()
{
    m_templateChoice->Clear();
    for (size_t i = 0; i < qmPlotweaveReport::GetTemplateCount(); i++)
        m_templateChoice->Append(wxGetTranslation(qmPlotweaveReport::GetTemplateName(static_cast<int>(i))));
    // A starting selection until TransferDataToWindow sets the current template's position. An
    // empty list gets none.
    if (m_templateChoice->GetCount() > 0)
        m_templateChoice->SetSelection(0);
    wxString description;
    // Describes the current template and not the first entry, so the text already fits the
    // selection the page will show. If the current name matches no template, the description stays
    // empty.
    if (qmPlotweaveReport* current = qmPlotweaveReport::FindTemplate(qmGetReportServices().GetCurrentReportTemplateName()))
        description = wxGetTranslation(current->GetDescription());
    m_description->SetValue(description);
}

// The index is looked up by name each time the page is shown, so a current template changed
// elsewhere in the meantime is picked up. The base class's result is not passed on.
bool qmPlotweaveExportWizardTemplatePage::TransferDataToWindow()
{
    m_templateIndex = qmPlotweaveReport::FindTemplateIndex(qmGetReportServices().GetCurrentReportTemplateName());
    wxWizardPage::TransferDataToWindow();
    return true;
}

// The choice is stored for the whole program and not just for this export. The previous name has
// to be read before the new one is set, or the comparison below would never find a difference.
bool qmPlotweaveExportWizardTemplatePage::TransferDataFromWindow()
{
    wxWizardPage::TransferDataFromWindow();
    const wxString previous = qmGetReportServices().GetCurrentReportTemplateName();
    const wxString chosen = qmPlotweaveReport::GetTemplateName(m_templateIndex);
    qmGetReportServices().SetCurrentReportTemplateName(chosen);
    // Open report windows are updated for a real change alone; passing through the page with the
    // same template leaves them untouched.
    if (chosen != previous)
        UpdateAllReportWindows(false, true);
    return true;
}

wxWizardPage* qmPlotweaveExportWizardTemplatePage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetFormatPage() : nullptr;
}

wxWizardPage* qmPlotweaveExportWizardTemplatePage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetSelectionsPage() : nullptr;
}

// Shows the picked template's description, or nothing for an index without a template. The current
// template itself changes when the page is left.
void qmPlotweaveExportWizardTemplatePage::OnTemplateSelected(wxCommandEvent& event)
{
    qmPlotweaveReport* report = qmPlotweaveReport::GetTemplate(event.GetSelection());
    m_description->SetValue(report ? report->GetDescription() : wxString());
}

void qmPlotweaveExportWizardTemplatePage::OnEditTemplateUpdate(wxUpdateUIEvent& event)
{
    // With no template chosen the editor would have nothing to edit.
    event.Enable(qmPlotweaveReport::GetTemplate(m_templateChoice->GetSelection()) != nullptr);
}

// Edits the template selected in the box, which need not be the current one yet. The dialog works
// on the template object itself, and the file is written after OK; a failed write is reported, and
// the wizard goes on.
void qmPlotweaveExportWizardTemplatePage::OnEditTemplate(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveReport* report = qmPlotweaveReport::GetTemplate(m_templateChoice->GetSelection());
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!report || !wizard)
        return;
    qmPlotweaveReportTemplateEditorDialog editor(report, wizard->GetDocument(), GetTopLevelParentWindow(this),
                                                 wxID_ANY, _("Edit Report Template"), wxDefaultPosition,
                                                 wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER |
                                                                       wxTAB_TRAVERSAL);
    if (editor.ShowModal() == wxID_OK && !report->SaveTemplate())
        qmTellWriterWarning(
            wxString::Format(_("Sorry, could not save the report template %s."), report->GetName()));
}

// Does its work when moving forwards. Going back to the format page and on again passes through
// here once more, so the tree always matches the template chosen last.
void qmPlotweaveExportWizardTemplatePage::OnPageChanging(wxWizardEvent& event)
{
    event.Skip();
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!event.GetDirection() || !wizard)
        return;
    // The template has to be set before the rebuild, which builds the tree with it. Because the
    // rebuild selects everything, ticks removed on the selections page are lost when the writer
    // goes back to this page and forwards again; going back from the file name page to the
    // selections keeps them.
    wizard->GetSelectionsPage()->GetSelectionPanel()->SetTemplate(
        qmPlotweaveReport::GetTemplate(m_templateChoice->GetSelection()));
    ExportPagesRebuildPanel(wizard);
}

bool qmPlotweaveExportWizardTemplatePage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Selections

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardSelectionsPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardSelectionsPage, wxWizardPage)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardSelectionsPage::qmPlotweaveExportWizardSelectionsPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardSelectionsPage::Init()
{
    m_selectionPanel = nullptr;
}

bool qmPlotweaveExportWizardSelectionsPage::Create(wxWizard* parent)
{
    // Not recursive: the panel keeps the tree last built for it when the page is shown.
    ExportPagesCreate(this, parent, false);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The panel starts without a tree here; the format or template page builds it on the way to this
// page.
void qmPlotweaveExportWizardSelectionsPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Select Project Components"));
    ExportPagesText(this, sizer,
                    _("Choose the parts of the project you wish to export. The current report template may "
                      "override some of your selections."),
                    340);
    sizer->Add(5, 5, 0, wxALL, 5);
    ExportPagesText(this, sizer, _("&Selections:"));
    m_selectionPanel = new qmExportComponentSelectionPanel(this, ID_SELECTIONS, wxDefaultPosition, wxSize(300, 250),
                                                           wxNO_BORDER | wxTAB_TRAVERSAL);
    sizer->Add(m_selectionPanel, 1, wxEXPAND | wxALL, 5);
}

// The page was created without recursive transfer, so the panel must be asked explicitly; without
// this call the ticks in the tree would not reach the selection the export uses. After that the
// page's own validator decides if there is one, otherwise the base class does.
bool qmPlotweaveExportWizardSelectionsPage::TransferDataFromWindow()
{
    m_selectionPanel->TransferDataFromWindow();
    if (wxValidator* validator = GetValidator())
        return validator->TransferFromWindow();
    return wxWizardPage::TransferDataFromWindow();
}

wxWizardPage* qmPlotweaveExportWizardSelectionsPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return nullptr;
    // Counterpart of the test in the format page's GetNext.
    if (qmPlotweaveExportWizard::GetCurrentKindId() == 7)
        return wizard->GetFormatPage();
    return wizard->GetTemplatePage();
}

wxWizardPage* qmPlotweaveExportWizardSelectionsPage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

// A reference to the panel's own selection and not a copy, so it holds the state last transferred
// and is valid as long as the panel is.
qmPlotweaveComponentSelection& qmPlotweaveExportWizardSelectionsPage::GetSelection()
{
    return m_selectionPanel->GetSelection();
}

bool qmPlotweaveExportWizardSelectionsPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// File name

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardFilenamePage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardFilenamePage, wxWizardPage)
    EVT_BUTTON(qmPlotweaveExportWizardFilenamePage::ID_BROWSE, qmPlotweaveExportWizardFilenamePage::OnBrowse)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardFilenamePage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardFilenamePage::qmPlotweaveExportWizardFilenamePage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardFilenamePage::Init()
{
    m_fileText = nullptr;
}

bool qmPlotweaveExportWizardFilenamePage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The text field is bound to the wizard's export file name, which the format page fills with a
// proposal before this page is shown.
void qmPlotweaveExportWizardFilenamePage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Select Report Location"));
    ExportPagesText(this, sizer, _("Choose a location for your report."));
    sizer->Add(5, 5, 0, wxALL, 5);
    ExportPagesText(this, sizer, _("&File:"));
    m_fileText = new wxTextCtrl(this, ID_FILE_NAME, wxEmptyString);
    // Typed text arrives in the wizard's name when the page is left, before OnPageChanging runs;
    // that handler relies on this and reads the name from the wizard.
    if (qmPlotweaveExportWizard* wizard = ExportPagesWizard())
        m_fileText->SetValidator(wxGenericValidator(&wizard->GetExportFileName()));
    qmPlotweaveExportWizard::SetControlHelp(m_fileText, _("The location of the report."));
    sizer->Add(m_fileText, 0, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALIGN_RIGHT | wxALL, 0);
    auto* browse = new wxButton(this, ID_BROWSE, _("&Browse..."));
    qmPlotweaveExportWizard::SetControlHelp(browse, _("Click to browse for a report file name."));
    row->Add(browse, 0, wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);
    ExportPagesText(this, sizer, _("Now click on 'Next' to generate the report."));
}

wxWizardPage* qmPlotweaveExportWizardFilenamePage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetSelectionsPage() : nullptr;
}

// Looks for the outside program at each call, so one installed while the wizard is open counts.
// OnPageChanging makes the same test, and the two have to agree: the page chosen here decides
// which of the two pages does the export.
wxWizardPage* qmPlotweaveExportWizardFilenamePage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return nullptr;
    if (ExportPagesProgramMissing())
    {
        // The text is filled in here because the kind can have changed since the page was built.
        // The wizard may ask for the next page more than once, which does no harm, as the same
        // text is simply set again.
        wizard->GetFormatNotFoundPage()->ShowMissingProgramInfo();
        return wizard->GetFormatNotFoundPage();
    }
    if (wizard->IsMailMode())
        return wizard->GetEmailDetailsPage();
    return wizard->GetFinishPage();
}

// True for the compiled help kind alone: with another kind selected the answer is false even if
// the compiler is installed.
bool qmPlotweaveExportWizardFilenamePage::IsHtmlHelpWorkshopFound()
{
    return qmPlotweaveExportWizard::GetCurrentKindId() == 5 && qmPlotweaveExportWizard::IsOutsideProgramFound(5);
}

// Starts from what is in the field now, typed but not yet transferred. The result goes back into
// the field, and from there to the wizard when the page is left.
void qmPlotweaveExportWizardFilenamePage::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    const wxString current = m_fileText->GetValue();
    const int index = qmPlotweaveExportWizard::GetCurrentKindIndex();
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    const wxFileName file(current);
    // Mended: the chooser asks before a file is replaced.
    wxFileDialog dialog(ExportPagesWizard(), _("Choose a report export filename"),
                        qmChooserStartFolder(file.GetPath()), file.GetFullName(),
                        kinds.GetKindWildcard(index), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
                        wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    // The extension is put right after the chooser has closed, so the final path can differ from
    // the one the chooser asked about. The question before the export covers that name.
    kinds.SetKindExtension(path, index);
    m_fileText->SetValue(path);
}

// The order is fixed: the name gets its extension, then it must prove absolute, and then it is
// exported. Moving back skips all of it, so a half-typed name does not hold the writer on the
// page.
void qmPlotweaveExportWizardFilenamePage::OnPageChanging(wxWizardEvent& event)
{
    // Not skipped: the wizard honours a veto only from a handler that took the event.
    if (!event.GetDirection())
        return;
    // The report is written in the chosen format whatever the name says, so the name gets the format's
    // extension as the chooser gives it: a bare "Chapter notes" would be a file that nothing opens as the
    // report it holds, and "notes.htm" an OpenDocument package that a browser shows as garbage.
    if (qmPlotweaveExportWizard* wizard = ExportPagesWizard())
    {
        // A reference, so the corrected name is the one the export, the finish page and the mail
        // pages see. The typed name is copied first because the message below quotes both.
        wxString& name = wizard->GetExportFileName();
        const wxString typed = name;
        name = qmWithKindExtension(name, qmPlotweaveExportWizard::GetReportExport().GetKindExtension(
                                             qmPlotweaveExportWizard::GetCurrentKindIndex()));
        // Shows the corrected name in case the wizard stays here. If the field kept the old text,
        // the next transfer would put it back into the wizard. Unlike SetValue, ChangeValue sends
        // no text event.
        m_fileText->ChangeValue(name);
        // The box is for a name whose typed ending stood for another kind of file. Any other
        // correction just shows in the field.
        if (name != typed && qmIsKnownFileKind(wxGetFileExtension(typed)))
            wxMessageBox(wxString::Format(_("The name %s ends in the extension of another kind of file, so the "
                                            "report will be saved as %s."),
                                          typed, name),
                         _("Report Export Wizard"), wxOK | wxICON_INFORMATION, this);
        // A relative name ("Silk/Road notes") would be written wherever the program happens to run: it is
        // refused here. A folder that is missing is told by the write itself, which offers to try again.
        if (!name.StartsWith(wxS("/")))
        {
            wxMessageBox(_("Please enter an absolute filename."), _("Report Export Wizard"), wxOK | wxICON_INFORMATION,
                         this);
            event.Veto();
            return;
        }
    }
    // Nothing is written yet in this case: GetNext has already chosen the missing-program page,
    // and that page exports when it is left. By then the name has passed the checks above.
    if (ExportPagesProgramMissing())
        return;
    ExportPagesExport(event, this, true);
}

bool qmPlotweaveExportWizardFilenamePage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Missing program

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardFormatNotFoundPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardFormatNotFoundPage, wxWizardPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmPlotweaveExportWizardFormatNotFoundPage::OnPageChanging)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardFormatNotFoundPage::qmPlotweaveExportWizardFormatNotFoundPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardFormatNotFoundPage::Init()
{
    m_messageWindow = nullptr;
}

bool qmPlotweaveExportWizardFormatNotFoundPage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The window stays empty here, because its text depends on a kind that may still change;
// ShowMissingProgramInfo fills it on the way to the page.
void qmPlotweaveExportWizardFormatNotFoundPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    m_messageWindow = new qmPlotweaveReportWindow(this, ID_MISSING_PROGRAM, wxDefaultPosition, wxSize(200, 150),
                                                  wxHW_SCROLLBAR_AUTO);
    qmPlotweaveExportWizard::SetControlHelp(m_messageWindow, _("Tells you how you can obtain extra software."));
    sizer->Add(m_messageWindow, 1, wxEXPAND | wxALL, 5);
}

wxWizardPage* qmPlotweaveExportWizardFormatNotFoundPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

// The cast gives both branches a common type, since the two page classes are related through
// wxWizardPage alone.
wxWizardPage* qmPlotweaveExportWizardFormatNotFoundPage::GetNext() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return nullptr;
    return wizard->IsMailMode() ? static_cast<wxWizardPage*>(wizard->GetEmailDetailsPage()) : wizard->GetFinishPage();
}

// Builds the page from three parts that depend on the kind and a fixed frame. The message goes in
// as HTML without escaping, because its paragraph marks are part of the translatable text; a
// translation has to keep them valid.
wxString qmPlotweaveExportWizardFormatNotFoundPage::MakeMissingProgramHtml(int kindId)
{
    wxString message;
    wxString label;
    wxString target;
    switch (kindId)
    {
    case 5:
        // On this system the compiled help comes from chmcmd, found on the PATH or in the folder the
        // report settings name.
        message = _("You have chosen to export a Microsoft HTML Help file, but Plotweave cannot find the help "
                    "compiler chmcmd, which comes with the package fp-utils and is needed to create it.<P>\n"
                    "Please install that package with your system's package manager, or click on the "
                    "'Download Application' link and follow the instructions. <P>Then click on 'Next' to try "
                    "exporting again.");
        label = _("Download the Free Pascal utilities (chmcmd)");
        target = wxS("externalhttps://www.freepascal.org/download.html");
        break;
    // This program is needed for viewing and not for writing, so the text promises that Next
    // exports in any case, and OnPageChanging lets the writer go on without it.
    case 3:
        message = _("You have chosen to export an OpenDocument file, but Plotweave cannot find a program that "
                    "opens OpenDocument text files (.odt), such as LibreOffice Writer, to view it.<P>\n"
                    "Plotweave can write the file without it. To view it, install such a program with your "
                    "system's package manager, or click on the 'Download Application' link and follow the "
                    "instructions. <P>Then click on 'Next' to export.");
        label = _("Download LibreOffice");
        target = wxS("externalhttps://www.libreoffice.org/download/");
        break;
    default:
        break;
    }
    wxString html = wxS("<HTML><BODY BGCOLOR=\"$BACKGROUND-COLOUR$\" TEXT=\"$TEXT-COLOUR$\"><BR><FONT SIZE=-1>");
    html += message;
    html += wxS("<BR><P><CENTER><A HREF=\"") + target + wxS("\">") + label + wxS("</A></CENTER>");
    html += wxS("</FONT></BODY></HTML>");
    // The colours are put in last, over the finished text, so both placeholders of the body tag
    // are replaced each time the page is made.
    return qmPlotweaveExportWizard::ColourHtml(html);
}

void qmPlotweaveExportWizardFormatNotFoundPage::ShowMissingProgramInfo()
{
    m_messageWindow->SetPage(MakeMissingProgramHtml(qmPlotweaveExportWizard::GetCurrentKindId()));
}

// Tests again for the program, so one installed while this page was open is found. What follows
// depends on the kind: without the help compiler there can be no file, so the move is vetoed,
// while a missing viewer is just a question. Going back is free of both.
void qmPlotweaveExportWizardFormatNotFoundPage::OnPageChanging(wxWizardEvent& event)
{
    if (!event.GetDirection())
        return;
    const int kindId = qmPlotweaveExportWizard::GetCurrentKindId();
    if (kindId == 5 && !qmPlotweaveExportWizard::IsOutsideProgramFound(5))
    {
        wxMessageBox(_("Sorry, Plotweave still can't find the help compiler chmcmd, which comes with the package "
                       "fp-utils.\n\nYou could also try setting the location in the Report Settings dialog."),
                     _("Export Report"), wxOK | wxICON_INFORMATION, this);
        event.Veto();
        return;
    }
    if (kindId == 3 && !qmPlotweaveExportWizard::IsOutsideProgramFound(kindId))
    {
        const wxString question = _("Sorry, Plotweave still can't find a program for viewing .odt files.\n\n"
                                    "Continue anyway?");
        // Yes falls through to the export below; any other answer keeps the page, so the writer
        // can install a program and try again.
        if (wxMessageBox(question, _("Export Report"), wxYES_NO | wxICON_QUESTION) != wxYES)
        {
            event.Veto();
            return;
        }
    }
    // The outline's frame comes to the front as after the file name page's export.
    ExportPagesExport(event, this, true);
}

bool qmPlotweaveExportWizardFormatNotFoundPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}

// ---------------------------------------------------------------------------------------------------
// Finish

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveExportWizardFinishPage, wxWizardPage);
wxBEGIN_EVENT_TABLE(qmPlotweaveExportWizardFinishPage, wxWizardPage)
    EVT_BUTTON(qmPlotweaveExportWizardFinishPage::ID_VIEW_FILE, qmPlotweaveExportWizardFinishPage::OnViewFile)
    EVT_BUTTON(qmPlotweaveExportWizardFinishPage::ID_EXPLORE_FOLDER, qmPlotweaveExportWizardFinishPage::OnExploreFolder)
wxEND_EVENT_TABLE()

qmPlotweaveExportWizardFinishPage::qmPlotweaveExportWizardFinishPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmPlotweaveExportWizardFinishPage::Init()
{
    m_buttonRow = nullptr;
    m_exploreFolderButton = nullptr;
}

bool qmPlotweaveExportWizardFinishPage::Create(wxWizard* parent)
{
    ExportPagesCreate(this, parent, true);
    CreateControls();
    ExportPagesFit(this);
    return true;
}

// The page is reached after the export has succeeded, so its text can speak of success without a
// check, and both buttons work on a file already written.
void qmPlotweaveExportWizardFinishPage::CreateControls()
{
    wxBoxSizer* sizer = qmPlotweaveExportWizard::MakePageSizer(this);
    qmPlotweaveExportWizard::AddPageTitle(this, sizer, _("Report Exported"));
    ExportPagesText(this, sizer, _("You have successfully exported your report."));
    sizer->Add(5, 5, 0, wxALL, 5);
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* view = new wxButton(this, ID_VIEW_FILE, _("&View File"));
    qmPlotweaveExportWizard::SetControlHelp(view, _("Click to view the report."));
    m_buttonRow->Add(view, 0, wxALL, 5);
    m_exploreFolderButton = new wxButton(this, ID_EXPLORE_FOLDER, _("Explore &Folder"));
    qmPlotweaveExportWizard::SetControlHelp(m_exploreFolderButton, _("Click to show the folder containing the report."));
    m_buttonRow->Add(m_exploreFolderButton, 0, wxALL, 5);
}

// Leads to the file name page even if the writer came through the missing-program page, so a
// second export passes the name checks again. Going back does not remove the file already written.
wxWizardPage* qmPlotweaveExportWizardFinishPage::GetPrev() const
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

// No next page: the wizard shows Finish in place of Next.
wxWizardPage* qmPlotweaveExportWizardFinishPage::GetNext() const
{
    return nullptr;
}

// Opens the name as the file name page left it, with its extension corrected, which is the file
// the export wrote. An empty name is ignored.
void qmPlotweaveExportWizardFinishPage::OnViewFile(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (wizard && !wizard->GetExportFileName().empty())
        LaunchFile(wizard->GetExportFileName(), this);
}

// Takes the folder from the exported file's name: "/reports/notes.odt" gives "/reports". A name
// without a folder part opens nothing.
void qmPlotweaveExportWizardFinishPage::OnExploreFolder(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveExportWizard* wizard = ExportPagesWizard();
    if (!wizard)
        return;
    const wxString folder = wxFileName(wizard->GetExportFileName()).GetPath();
    if (!folder.empty())
        wxShowFolderInExplorer(folder);
}

bool qmPlotweaveExportWizardFinishPage::ShowToolTips()
{
    return qmPlotweaveExportWizard::ShowToolTips();
}
