/*
 * Builds the five pages of the project wizard and turns the answers into document content.
 * Creating the wizard records it as the current one, then makes and chains the pages. Validators
 * carry control values into page members, and the page-changing handlers, GetNext and GetPrev read
 * those members to allow a move or pick its target. ImportsSheets on the template page steers both
 * the page route and what ApplyChoices writes, so a change to it affects both. After the wizard
 * finishes, project names come first, then the template import or screenplay setting, structure
 * and tracks, the optional properties dialog, and last the sync and recalculation.
 */
#include "outline/structure/newprojectwizard.h"
#include "foundation/kindcast.h"

#include "foundation/text/appresources.h"
#include "foundation/ui/displayscale.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/structurehelp.h"
#include "outline/structure/structuretemplates.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <set>
#include <tuple>

namespace
{
// Null until a chooser is installed; OnChooseTemplate returns at once while it is null. It is
// shared by all wizards, not held per wizard.
qmPlotweaveTemplateChooser NewProjectWizardTemplateChooser = nullptr;

// Bottom 4 + horizontal centre 16.
const int kNewProjectWizardPicturePlacement = 20;
const long kNewProjectWizardStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

// The page's column: a bold heading and the explanation wrapped at 300 pixels.
wxBoxSizer* NewProjectWizardStartPage(wxWizardPageSimple* page, const wxString& heading, const wxString& text)
{
    // The sizer belongs to the page once it is set, so callers only add their own controls to the
    // returned column and must not delete it.
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    qmAddStructureHeading(page, column, heading, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxStaticText* explanation = new wxStaticText(page, wxID_STATIC, text);
    // The wrap width is in DIPs and is converted for the page's display, so the text keeps its
    // proportions on high-resolution screens.
    explanation->Wrap(page->FromDIP(300));
    column->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);
    return column;
}

// Shared first step of every page's Create. The neighbours are passed as null because the wizard
// links the pages with Chain once all of them exist, and the null bitmap leaves the wizard's own
// picture in use.
bool NewProjectWizardCreatePage(wxWizardPageSimple* page, wxWizard* parent)
{
    // Asks for validation and data transfer to reach windows nested below the page's direct
    // children.
    page->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    return page->wxWizardPageSimple::Create(parent, nullptr, nullptr, wxNullBitmap);
}

// Refuses the forward move with the wizard's message; the field given gets the focus.
void NewProjectWizardRefuse(wxWizardEvent& event, wxWindow* page, const wxString& message, int focusId)
{
    // Modal, so the writer has dismissed the message before the focus moves to the field at fault.
    // Passing wxID_ANY as the focus id leaves the focus where it is.
    qmGetPlotweaveServices().ShowMessageBox(message, _("New Project Wizard"), wxOK | wxICON_EXCLAMATION, page);
    if (focusId != wxID_ANY)
        if (wxWindow* field = page->FindWindow(focusId))
            field->SetFocus();
    // The veto is what keeps the wizard on the page; without it the message would appear and the
    // page would still change.
    event.Veto();
}

// True for Next and Finish, false for Back. Page checks ask this first so that a writer can go
// back from a page that is still incomplete.
bool NewProjectWizardIsForward(const wxWizardEvent& event)
{
    return event.GetDirection();
}

using NewProjectWizardRgb = std::tuple<int, int, int>;
} // namespace

// Hands back the chooser that was installed before, so a caller can put it back later. Null is
// accepted and switches the template button's action off.
qmPlotweaveTemplateChooser qmSetPlotweaveTemplateChooser(qmPlotweaveTemplateChooser chooser)
{
    qmPlotweaveTemplateChooser previous = NewProjectWizardTemplateChooser;
    NewProjectWizardTemplateChooser = chooser;
    return previous;
}

// ---- The wizard ----

qmNewPlotweaveProjectWizard* qmNewPlotweaveProjectWizard::sm_currentWizard = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizard, wxScrollingWizard);

// The entry is bound to the default window id, so a wizard created under another id does not get
// its help events here.
wxBEGIN_EVENT_TABLE(qmNewPlotweaveProjectWizard, wxScrollingWizard)
    EVT_WIZARD_HELP(ID_NEW_PROJECT_WIZARD, qmNewPlotweaveProjectWizard::OnWizardHelp)
wxEND_EVENT_TABLE()

qmNewPlotweaveProjectWizard::qmNewPlotweaveProjectWizard() = default;

qmNewPlotweaveProjectWizard::qmNewPlotweaveProjectWizard(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    Create(parent, id, pos);
}

// Clears the shared pointer only if it still refers to this wizard, so destroying an older one
// cannot wipe out the record of a newer one.
qmNewPlotweaveProjectWizard::~qmNewPlotweaveProjectWizard()
{
    if (sm_currentWizard == this)
        sm_currentWizard = nullptr;
}

// The order matters: picture settings, the current-wizard pointer and the extra styles are all in
// place before the base class builds the window, and the pages are made only once that window
// exists.
bool qmNewPlotweaveProjectWizard::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    SetBitmapBackgroundColour(wxColour(90, 148, 222));
    SetBitmapPlacement(kNewProjectWizardPicturePlacement);
    sm_currentWizard = this;
    // The help button is requested before creation because the base class builds its button row
    // then. SetExtraStyle replaces the earlier flags, so wxWS_EX_BLOCK_EVENTS is named too; it
    // stops command events from travelling on to the parent window.
    SetExtraStyle(wxWIZARD_EX_HELPBUTTON | wxWS_EX_BLOCK_EVENTS);
    const wxBitmap picture = GetBitmapResource(wxT("wizard.png"));
    if (!wxScrollingWizard::Create(parent, id, _("New Plotweave Project Wizard"), picture, pos,
                                   kNewProjectWizardStyle))
        return false;
    CreateControls();
    return true;
}

// Makes the pages as children of the wizard, which destroys them with itself. Creation order
// counts: RunAndApply starts from the first wizard page it finds among the children, which has to
// be the name page.
void qmNewPlotweaveProjectWizard::CreateControls()
{
    m_namePage = new qmNewPlotweaveProjectWizardNamePage(this);
    m_templatePage = new qmNewPlotweaveProjectWizardTemplatePage(this);
    m_structurePage = new qmNewPlotweaveProjectWizardStructurePage(this);
    m_plotweavePage = new qmNewPlotweaveProjectWizardPlotweavePage(this);
    m_finalPage = new qmNewPlotweaveProjectWizardFinalPage(this);
    // The default route in order. GetNext and GetPrev of some pages leave it when a template makes
    // pages unnecessary.
    wxWizardPageSimple* pages[] = {m_namePage, m_templatePage, m_structurePage, m_plotweavePage, m_finalPage};
    // Every page goes into the page area's sizer so that the wizard is sized to fit the largest of
    // them, including pages a given route skips.
    for (wxWizardPageSimple* page : pages)
        GetPageAreaSizer()->Add(page);
    // Links each neighbouring pair in both directions. With five pages i runs from 0 to 3, giving
    // four links, and the last page keeps a null next page, which makes its button Finish.
    for (size_t i = 0; i + 1 < sizeof(pages) / sizeof(pages[0]); ++i)
        wxWizardPageSimple::Chain(pages[i], pages[i + 1]);
}

wxBitmap qmNewPlotweaveProjectWizard::GetBitmapResource(const wxString& name)
{
    wxBitmap bitmap;
    if (name != wxT("wizard.png"))
        return bitmap;
    // Without application resources the bitmap stays null, and the wizard is created without a
    // picture.
    if (wxAppResources* resources = wxAppResources::Get())
        resources->LoadBitmap(bitmap, wxT("Resources/newprojwizard.png"), wxBITMAP_TYPE_PNG);
    return bitmap;
}

int qmNewPlotweaveProjectWizard::GetHelpTopicForPage(const wxWizardPage* page) const
{
    // This test has to come first: before the pages are created their members are null too, so a
    // null page would match m_namePage and be given its topic.
    if (!page)
        return 0;
    if (page == m_namePage)
        return 1083;
    if (page == m_templatePage)
        return 1084;
    if (page == m_structurePage)
        return 1085;
    if (page == m_plotweavePage)
        return 1086;
    if (page == m_finalPage)
        return 1087;
    return 0;
}

void qmNewPlotweaveProjectWizard::OnWizardHelp(wxWizardEvent& event)
{
    // Uses the page carried by the event, so the help matches what the writer is looking at. Topic
    // 0 shows nothing.
    const int topic = GetHelpTopicForPage(event.GetPage());
    if (topic != 0)
        qmShowStructureHelpTopic(topic, this);
}

bool qmNewPlotweaveProjectWizard::RunAndApply(qmPlotweaveDocument* document)
{
    // Each child is tried in turn, and a failed cast sets first back to null, so it ends as either
    // the first wizard page or null, never as some other child window.
    wxWizardPage* first = nullptr;
    for (wxWindow* child : GetChildren())
        if ((first = qmDynamicCast<wxWizardPage>(child)) != nullptr)
            break;
    // Cancel leaves here before the document has been touched; only a finished run goes on to
    // write anything.
    if (!RunWizard(first))
        return false;
    return ApplyChoices(document);
}

// Reads the page members as the validators left them, so it relies on the wizard having been
// finished. A false result after the null check can come from cancelling the properties dialog,
// when the document has already been partly written.
bool qmNewPlotweaveProjectWizard::ApplyChoices(qmPlotweaveDocument* document)
{
    if (!document)
        return false;
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    document->SetProjectName(m_namePage->m_projectName);
    document->SetProjectAuthor(m_namePage->m_authorName);

    // The file is looked for again because it may have been moved or deleted since it was chosen.
    // If it is gone, the project is treated as a blank one from here on, although m_useTemplate is
    // still true.
    const bool useTemplate = m_templatePage->m_useTemplate && !m_templatePage->m_templatePath.empty() &&
                             wxFileExists(m_templatePage->m_templatePath);
    // The screenplay setting is written only when no template is imported, which matches its check
    // box being disabled while a template is selected.
    if (useTemplate)
        document->ImportCardsFromFile(m_templatePage->m_templatePath, m_templatePage->m_selection, true);
    else
        document->SetAutoFormatScript(m_templatePage->m_screenplay);

    // A template that was to fill the first sheet but is gone gives the blank project's structure and tracks.
    sheet = document->GetSheets().GetSheet(0);
    // Runs for a blank project, for a template that brings no sheets, and for a template whose
    // file has vanished. In the last case the writer may have gone straight from the template page
    // to the final one, so the structure is then whatever the panel was first filled with and the
    // name list may be empty. The sheet pointer used here was fetched after the import, since a
    // template can take the first sheet's place.
    if ((!m_templatePage->ImportsSheets() || !useTemplate) && sheet)
    {
        sheet->GetStructureDefinition().Copy(m_structurePage->GetStructurePanel()->GetDefinition());
        AddTracksFromNames(m_plotweavePage->GetTrackNames(), sheet->GetLevel(0));
    }

    // Comes after the structure and tracks are written so that the dialog opens on them.
    // Cancelling it returns before the sync and the recalculation.
    if (m_finalPage->m_editFurtherDetails && sheet)
    {
        if (!qmGetPlotweaveDocumentServices().ShowSheetPropertiesDialog(document, sheet, wxTheApp->GetTopWindow(),
                                                                        _("New Sheet Properties")))
            return false;
    }
    // A sheet the template filled stays as the template had it: the sync only adds levels its definition
    // names and the sheet lacks, and it gets no empty first card the writer did not ask for.
    const bool templateFilledSheet = useTemplate && m_templatePage->ImportsSheets();
    document->SyncFirstSheet(!templateFilledSheet);
    document->RecalcAllLevels();
    return true;
}

// Works on any level, with or without tracks, and a null level is accepted as nothing to do. Every
// path returns true, so the result does not tell whether tracks were added.
bool qmNewPlotweaveProjectWizard::AddTracksFromNames(const wxArrayString& names, qmPlotweaveLevel* level)
{
    if (!level)
        return true;
    std::set<NewProjectWizardRgb> used;
    // Colours already on the level are collected as plain red, green and blue, so two colours that
    // differ only in transparency count as the same.
    for (int i = 0; i < level->GetTrackCount(); ++i)
        if (const qmPlotweaveTrack* track = level->GetTrack(i))
        {
            const wxColour& colour = track->GetColour();
            used.insert(NewProjectWizardRgb(colour.Red(), colour.Green(), colour.Blue()));
        }
    const int paletteSize = GetTrackColourCount();
    // Kept across names, so each search goes on from the last colour taken. It is advanced before
    // use, so the first entry tried is 1 and entry 0 comes last in a turn.
    int position = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i].empty())
            continue;
        qmPlotweaveTrack* track = new qmPlotweaveTrack;
        track->AssignNewId();
        track->SetName(names[i]);
        // The row follows the index in the array, and skipped names leave a gap: "A", "", "C"
        // gives rows 0 and 2. Tracks already on the level are not counted.
        track->SetRow(static_cast<int>(i));
        // One full turn of the palette finds a colour not yet on the level if there is one; after that a
        // used one is taken again rather than searching for ever.
        NewProjectWizardRgb chosen(0, 0, 0);
        bool found = false;
        // The first pass accepts unused colours only, the second any colour but black and white. A
        // failed first pass makes one whole turn and ends where it began: with four entries and
        // position 2 it tries 3, 0, 1, 2, and the second pass then starts again at 3. Reused
        // colours therefore also follow palette order.
        for (int pass = 0; pass < 2 && !found; ++pass)
            for (int tried = 0; tried < paletteSize && !found; ++tried)
            {
                // Wraps to 0 after the last entry. With an empty palette the inner loop never
                // runs, so there is no division by zero.
                position = (position + 1) % paletteSize;
                const wxStandardColourEntry* entry = wxGetStandardColourEntry(position);
                const NewProjectWizardRgb rgb(entry->red, entry->green, entry->blue);
                const bool blackOrWhite =
                    rgb == NewProjectWizardRgb(0, 0, 0) || rgb == NewProjectWizardRgb(255, 255, 255);
                if (!blackOrWhite && (pass == 1 || used.count(rgb) == 0))
                {
                    chosen = rgb;
                    found = true;
                }
            }
        track->SetColour(wxColour(std::get<0>(chosen), std::get<1>(chosen), std::get<2>(chosen), 255));
        // Recorded at once so that the next name in the same call gets a different colour while
        // unused ones remain.
        used.insert(chosen);
        level->AddTrack(track);
    }
    return true;
}

// ---- Name page ----

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardNamePage, wxWizardPageSimple);

// The event carries the wizard's id, not the page's, so wxID_ANY accepts it whatever id the wizard
// was created with.
wxBEGIN_EVENT_TABLE(qmNewPlotweaveProjectWizardNamePage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmNewPlotweaveProjectWizardNamePage::OnPageChanging)
wxEND_EVENT_TABLE()

bool qmNewPlotweaveProjectWizardNamePage::Create(wxWizard* parent)
{
    if (!NewProjectWizardCreatePage(this, parent))
        return false;
    CreateControls();
    return true;
}

void qmNewPlotweaveProjectWizardNamePage::CreateControls()
{
    wxBoxSizer* column = NewProjectWizardStartPage(
        this, _("Create a new Plotweave project"),
        _("This wizard takes you through the steps required to create a new Plotweave project.\n\nYou'll enter "
          "minimal information for your project, which you can change and add to later as you work with your "
          "project.\n\nTo begin, please enter the name of your project, and optionally, your name."));
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Project name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                5);
    // The validator keeps a pointer to the page's member, which lives as long as the control does.
    // It fills the control when the page is shown and stores the text back when the page is left
    // forwards.
    column->Add(new wxTextCtrl(this, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, 0, wxGenericValidator(&m_projectName)),
                0, wxGROW | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Author name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                5);
    column->Add(new wxTextCtrl(this, qmNewPlotweaveProjectWizard::ID_AUTHOR_NAME, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, 0, wxGenericValidator(&m_authorName)),
                0, wxGROW | wxALL, 5);
}

// The wizard transfers the controls into the members before it sends this event for a forward
// move, so m_projectName holds what is in the field now. The author name is optional and is not
// checked.
void qmNewPlotweaveProjectWizardNamePage::OnPageChanging(wxWizardEvent& event)
{
    if (NewProjectWizardIsForward(event) && m_projectName.empty())
        NewProjectWizardRefuse(event, this, _("Please enter a project name."),
                               qmNewPlotweaveProjectWizard::ID_PROJECT_NAME);
}

// ---- Template page ----

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardTemplatePage, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(qmNewPlotweaveProjectWizardTemplatePage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmNewPlotweaveProjectWizardTemplatePage::OnPageChanging)
    EVT_BUTTON(qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE, qmNewPlotweaveProjectWizardTemplatePage::OnChooseTemplate)
    EVT_UPDATE_UI(qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE,
                  qmNewPlotweaveProjectWizardTemplatePage::OnUpdateTemplateControls)
    EVT_UPDATE_UI(qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH,
                  qmNewPlotweaveProjectWizardTemplatePage::OnUpdateTemplateControls)
    EVT_UPDATE_UI(qmNewPlotweaveProjectWizard::ID_SCREENPLAY, qmNewPlotweaveProjectWizardTemplatePage::OnUpdateScreenplay)
wxEND_EVENT_TABLE()

bool qmNewPlotweaveProjectWizardTemplatePage::Create(wxWizard* parent)
{
    if (!NewProjectWizardCreatePage(this, parent))
        return false;
    CreateControls();
    return true;
}

void qmNewPlotweaveProjectWizardTemplatePage::CreateControls()
{
    wxBoxSizer* column = NewProjectWizardStartPage(
        this, _("Project template"), _("You can use an existing template, or create a project with default settings."));
    wxBoxSizer* templateRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(templateRow, 0, wxGROW | wxALL, 0);
    // wxRB_GROUP starts the group and the blank-project button below joins it. Only this button
    // has a validator: the two exclude each other, so m_useTemplate being false means a blank
    // project.
    templateRow->Add(new wxRadioButton(this, qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE, _("Use a &template"),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP, wxGenericValidator(&m_useTemplate)),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    qmAddStructureButtons(this, templateRow,
                          {{qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE, _("Ch&oose a Template..."),
                            _("Click to choose a template.")}},
                          wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only, so the path changes only through the chooser and stays paired with the component
    // selection that came with it.
    column->Add(new wxTextCtrl(this, qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH, wxEmptyString, wxDefaultPosition,
                               wxDefaultSize, wxTE_READONLY, wxGenericValidator(&m_templatePath)),
                0, wxGROW | wxALL, 5);
    wxRadioButton* blank =
        new wxRadioButton(this, qmNewPlotweaveProjectWizard::ID_BLANK_PROJECT, _("Create a &blank project"));
    // Matches the false default of m_useTemplate; otherwise the first button of the group could
    // start out selected.
    blank->SetValue(true);
    column->Add(blank, 0, wxALIGN_LEFT | wxALL, 5);
    wxStaticText* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("If you are writing a screenplay, Plotweave can automatically apply styles as you type in the Content "
          "field. You can change this later from Formatting settings."));
    explanation->Wrap(FromDIP(300));
    column->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);
    wxCheckBox* screenplay = new wxCheckBox(this, qmNewPlotweaveProjectWizard::ID_SCREENPLAY, _("Project is a &screenplay"),
                                            wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_screenplay));
    qmSetStructureControlHelp(screenplay, _("Check to have Plotweave format your story as you type."));
    column->Add(screenplay, 0, wxALIGN_LEFT | wxALL, 5);
}

// All three conditions are needed. A template taken whole but containing no sheets has a count of
// 0 and gives false, so the project still gets its structure and tracks from the wizard. The path
// is not looked at here.
bool qmNewPlotweaveProjectWizardTemplatePage::ImportsSheets() const
{
    return m_useTemplate && (m_selection.GetAllSelected() || m_selection.IsSheetsSelected()) &&
           m_selection.CountSheetComponents() > 0;
}

// Three routes: a blank project follows the chain to the structure page, a template with sheets
// goes straight to the final page, and a template without sheets goes to the tracks page. The
// members are current because the wizard transfers the page's data before asking for the next
// page.
wxWizardPage* qmNewPlotweaveProjectWizardTemplatePage::GetNext() const
{
    qmNewPlotweaveProjectWizard* wizard = qmNewPlotweaveProjectWizard::GetCurrentWizard();
    if (!wizard || !m_useTemplate)
        return wxWizardPageSimple::GetNext();
    if (ImportsSheets())
        return wizard->GetFinalPage();
    return wizard->GetPlotweavePage();
}

void qmNewPlotweaveProjectWizardTemplatePage::OnPageChanging(wxWizardEvent& event)
{
    if (NewProjectWizardIsForward(event) && m_useTemplate && m_templatePath.empty())
        NewProjectWizardRefuse(event, this, _("Please choose a template."), wxID_ANY);
}

// The chooser works on local copies, so cancelling it leaves both the earlier path and the earlier
// selection as they were.
void qmNewPlotweaveProjectWizardTemplatePage::OnChooseTemplate(wxCommandEvent& WXUNUSED(event))
{
    if (!NewProjectWizardTemplateChooser)
        return;
    wxTextCtrl* pathField = qmDynamicCast<wxTextCtrl>(FindWindow(qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH));
    // Starts from the field's text because m_templatePath is refreshed only when the page's data
    // is transferred.
    wxString path = pathField ? pathField->GetValue() : m_templatePath;
    qmPlotweaveComponentSelection selection;
    if (!NewProjectWizardTemplateChooser(this, path, selection))
        return;
    // The selection is stored directly because no control shows it. The path goes into the field
    // instead, and its validator copies it to m_templatePath on the next forward move.
    m_selection.Copy(selection);
    if (pathField)
        pathField->SetValue(path);
}

// Reads the radio button itself, since m_useTemplate lags behind a click until the page's data is
// transferred.
void qmNewPlotweaveProjectWizardTemplatePage::OnUpdateTemplateControls(wxUpdateUIEvent& event)
{
    wxRadioButton* useTemplate =
        qmDynamicCast<wxRadioButton>(FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE));
    event.Enable(useTemplate && useTemplate->GetValue());
}

// The reverse of OnUpdateTemplateControls. If the radio button cannot be found both handlers act
// as for a blank project: template controls off, screenplay box on.
void qmNewPlotweaveProjectWizardTemplatePage::OnUpdateScreenplay(wxUpdateUIEvent& event)
{
    wxRadioButton* useTemplate =
        qmDynamicCast<wxRadioButton>(FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE));
    event.Enable(!useTemplate || !useTemplate->GetValue());
}

// ---- Structure page ----

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardStructurePage, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(qmNewPlotweaveProjectWizardStructurePage, wxWizardPageSimple)
    EVT_COMBOBOX(qmNewPlotweaveProjectWizard::ID_STRUCTURE_CHOICE, qmNewPlotweaveProjectWizardStructurePage::OnStructureSelected)
wxEND_EVENT_TABLE()

bool qmNewPlotweaveProjectWizardStructurePage::Create(wxWizard* parent)
{
    if (!NewProjectWizardCreatePage(this, parent))
        return false;
    CreateControls();
    return true;
}

void qmNewPlotweaveProjectWizardStructurePage::CreateControls()
{
    wxBoxSizer* column = NewProjectWizardStartPage(
        this, _("Project structure"),
        _("You can structure your project as a hierarchy (for example, Part/Chapter/Scene) or just create cards on "
          "one level (for example, Scene). Choose your structure here.\n\nIf you're not sure, just press Next. You "
          "can change the structure later if you need to."));
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Structure template:")), 0,
                wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    const qmStructureTemplates& templates = qmGetStandardStructureTemplates();
    wxArrayString names;
    templates.GetNames(names);
    // The validator is bound to an int, so it exchanges the index of the chosen entry, not its
    // text. That index is also used to fetch the definition, so the names and the definitions must
    // stay in the same order.
    m_structureChoice = new wxComboBox(this, qmNewPlotweaveProjectWizard::ID_STRUCTURE_CHOICE, wxEmptyString,
                                       wxDefaultPosition, wxDefaultSize, names, wxCB_READONLY,
                                       wxGenericValidator(&m_selection));
    qmSetStructureControlHelp(m_structureChoice, _("Choose from a list of known structure definitions."));
    column->Add(m_structureChoice, 0, wxGROW | wxALL, 5);
    m_structurePanel = new qmLevelStructurePanel(0, this, qmNewPlotweaveProjectWizard::ID_STRUCTURE_PANEL);
    column->Add(m_structurePanel, 1, wxGROW | wxALL, 5);
    // The panel is filled by hand with definition 0 because the validator's setting of the initial
    // entry sends no combo box event, so OnStructureSelected would not run.
    if (const qmStructureDefinition* first = templates.GetDefinition(0))
        m_structurePanel->SetDefinition(*first, true);
}

// Loads the chosen definition into the panel. ApplyChoices copies the panel's definition and never
// reads the index, so the choice takes effect only through this handler.
void qmNewPlotweaveProjectWizardStructurePage::OnStructureSelected(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (index == wxNOT_FOUND)
        return;
    if (const qmStructureDefinition* definition = qmGetStandardStructureTemplates().GetDefinition(index))
        m_structurePanel->SetDefinition(*definition, true);
}

// ---- Tracks page ----

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardPlotweavePage, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(qmNewPlotweaveProjectWizardPlotweavePage, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmNewPlotweaveProjectWizardPlotweavePage::OnPageChanging)
wxEND_EVENT_TABLE()

bool qmNewPlotweaveProjectWizardPlotweavePage::Create(wxWizard* parent)
{
    if (!NewProjectWizardCreatePage(this, parent))
        return false;
    CreateControls();
    return true;
}

void qmNewPlotweaveProjectWizardPlotweavePage::CreateControls()
{
    wxBoxSizer* column = NewProjectWizardStartPage(
        this, _("Your initial plotweave"),
        _("A story may only have one 'plotweave', or it may have several plotweave that run in parallel as subplots "
          "or narrative threads.\n\nPlease type in the name of at least one plotweave here. You can choose more, or "
          "delete the ones you have chosen, later.\n\nClick on Help to find out more about plotweave."));
    wxFlexGridSizer* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxGROW | wxALL, 5);
    // Each row ties a control id and label to the member its text field edits, so a further track
    // field needs a row here, a member, an id and an entry in GetTrackNames.
    const struct
    {
        int id;
        wxString label;
        wxString* value;
    } fields[] = {{qmNewPlotweaveProjectWizard::ID_FIRST_TRACK, _("&1st plotweave:"), &m_firstTrack},
                  {qmNewPlotweaveProjectWizard::ID_SECOND_TRACK, _("&2nd plotweave:"), &m_secondTrack},
                  {qmNewPlotweaveProjectWizard::ID_THIRD_TRACK, _("&3rd plotweave:"), &m_thirdTrack}};
    // Label and field are added in turn to fill the two-column grid, one row per track; the
    // growable second column gives the fields the spare width.
    for (const auto& field : fields)
    {
        grid->Add(new wxStaticText(this, wxID_STATIC, field.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxTextCtrl(this, field.id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 wxGenericValidator(field.value)),
                  1, wxGROW | wxALL, 5);
    }
}

// Blanks are dropped and the rest move up: with only the first and third fields filled the result
// has indexes 0 and 1, so AddTracksFromNames gives rows 0 and 1 without a gap. The list is empty
// if this page was skipped and never filled in.
wxArrayString qmNewPlotweaveProjectWizardPlotweavePage::GetTrackNames() const
{
    wxArrayString names;
    for (const wxString* name : {&m_firstTrack, &m_secondTrack, &m_thirdTrack})
        if (!name->empty())
            names.Add(*name);
    return names;
}

// Decided when Back is pressed, from the template page's present state. Without a current wizard
// the chained neighbour is used.
wxWizardPage* qmNewPlotweaveProjectWizardPlotweavePage::GetPrev() const
{
    qmNewPlotweaveProjectWizard* wizard = qmNewPlotweaveProjectWizard::GetCurrentWizard();
    if (wizard && wizard->GetTemplatePage()->ImportsSheets())
        return wizard->GetTemplatePage();
    return wizard ? wizard->GetStructurePage() : wxWizardPageSimple::GetPrev();
}

// Only the first name is required; the second and third may stay empty.
void qmNewPlotweaveProjectWizardPlotweavePage::OnPageChanging(wxWizardEvent& event)
{
    if (NewProjectWizardIsForward(event) && m_firstTrack.empty())
        NewProjectWizardRefuse(event, this, _("Please enter at least one plotweave name."),
                               qmNewPlotweaveProjectWizard::ID_FIRST_TRACK);
}

// ---- Final page ----

wxIMPLEMENT_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardFinalPage, wxWizardPageSimple);

bool qmNewPlotweaveProjectWizardFinalPage::Create(wxWizard* parent)
{
    if (!NewProjectWizardCreatePage(this, parent))
        return false;
    CreateControls();
    return true;
}

void qmNewPlotweaveProjectWizardFinalPage::CreateControls()
{
    wxBoxSizer* column = NewProjectWizardStartPage(
        this, _("Finished!"),
        _("Please click on 'Finish' to create the project.\n\nCheck 'Edit further details' to show the Sheet "
          "Properties dialog, to allow you to add more plotweave."));
    // Off by default. The value is transferred when Finish is pressed, before ApplyChoices reads
    // it to decide on the properties dialog.
    wxCheckBox* details = new wxCheckBox(this, qmNewPlotweaveProjectWizard::ID_EDIT_FURTHER_DETAILS,
                                         _("&Edit further details"), wxDefaultPosition, wxDefaultSize, 0,
                                         wxGenericValidator(&m_editFurtherDetails));
    qmSetStructureControlHelp(details, _("Check to edit further details for the main sheet."));
    column->Add(details, 0, wxALIGN_LEFT | wxALL, 5);
}

// Mirrors the template page's GetNext: a template that brings sheets skipped the structure and
// tracks pages, so Back has to skip them as well. The plain chain would lead to the tracks page.
wxWizardPage* qmNewPlotweaveProjectWizardFinalPage::GetPrev() const
{
    qmNewPlotweaveProjectWizard* wizard = qmNewPlotweaveProjectWizard::GetCurrentWizard();
    if (wizard && wizard->GetTemplatePage()->ImportsSheets())
        return wizard->GetTemplatePage();
    return wizard ? static_cast<wxWizardPage*>(wizard->GetPlotweavePage()) : wxWizardPageSimple::GetPrev();
}
