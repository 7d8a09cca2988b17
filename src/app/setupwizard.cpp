/*
 * Builds and runs a two-page wizard whose controls are tied by validators to the application's
 * settings and configuration store. Constructing the wizard with a parent creates both pages and
 * chains them. Leaving the settings page stores its values; entering the closing page reads the
 * language name again and compares it with the one recorded when the wizard was made. The closing
 * page reaches the wizard through a file-level pointer, which the wizard sets and clears itself.
 */
#include "app/setupwizard.h"

#include "foundation/files/paths.h"
#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "foundation/kindcast.h"
#include "toolhost/windowhelpers.h"
#include "projects/configvalidator.h"
#include "projects/projectmanager.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmSetupWizard, wxScrollingWizard);
wxIMPLEMENT_DYNAMIC_CLASS(qmSetupWizardLocationPage, wxWizardPageSimple);
wxIMPLEMENT_DYNAMIC_CLASS(qmSetupWizardFinishPage, wxWizardPageSimple);

// The entry matches the wizard's default id, so a wizard created with another id would not get its
// Help button handled here.
wxBEGIN_EVENT_TABLE(qmSetupWizard, wxScrollingWizard)
    EVT_WIZARD_HELP(qmSetupWizard::ID_SETUP_WIZARD, qmSetupWizard::OnHelp)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmSetupWizardLocationPage, wxWizardPageSimple)
    EVT_BUTTON(qmSetupWizard::ID_BROWSE_BUTTON, qmSetupWizardLocationPage::OnBrowse)
wxEND_EVENT_TABLE()

namespace
{
// Does not own the wizard. Init sets it, so the wizard initialised last is the one found.
qmSetupWizard* g_setupWizard = nullptr;

// The bold heading of a page.
wxStaticText* SetupWizardHeading(wxWindow* page, const wxString& text)
{
    auto* heading = new wxStaticText(page, wxID_STATIC, text);
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    return heading;
}

// Context help always; the same text as tool tip only while tool tips are on.
void SetupWizardHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    if (qmSetupWizard::ShowToolTips())
        control->SetToolTip(help);
}

// A check box beside its explanation, 180 pixels wide.
wxBoxSizer* SetupWizardChoiceRow(wxWindow* page, wxCheckBox* box, const wxString& explanation)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(box, 0, wxALL, 5);
    // This spacer takes the row's spare width and pushes the explanation to the right edge.
    // Because each explanation is 180 wide, the texts of the rows line up whatever the length of
    // the check box labels.
    row->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* text = new wxStaticText(page, wxID_STATIC, explanation, wxDefaultPosition, wxSize(180, -1), 0);
    text->Wrap(180);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

// A page of the wizard: created in the wizard, validated with all its controls, its controls built by
// the given step and the page fitted to them.
template <typename Page>
bool SetupWizardCreatePage(Page* page, wxWizard* wizard)
{
    page->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    // The base class is named because Page declares its own Create, which hides this one and
    // itself calls this function. The neighbours stay null here; the wizard links the pages once
    // both exist.
    page->wxWizardPageSimple::Create(wizard, nullptr, nullptr, wxNullBitmap);
    page->CreateControls();
    if (page->GetSizer())
        page->GetSizer()->Fit(page);
    return true;
}

// The page's sizer with one item column inside, which is returned.
wxBoxSizer* SetupWizardItemColumn(wxWindow* page)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* items = new wxBoxSizer(wxVERTICAL);
    outer->Add(items, 1, wxEXPAND | wxALL, 5);
    return items;
}

// Null when there is no application object; the validators are then given a null store.
wxConfigBase* SetupWizardStore()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetConfig() : nullptr;
}
}

qmSetupWizard* qmGetSetupWizard()
{
    return g_setupWizard;
}

// Init must come first: it resets m_firstPage, which Create fills in, and records the language
// before a page can change it.
qmSetupWizard::qmSetupWizard(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    Init();
    Create(parent, id, pos);
}

qmSetupWizard::~qmSetupWizard()
{
    // A later wizard may have taken over the pointer, and destroying an older one must not clear
    // it.
    if (g_setupWizard == this)
        g_setupWizard = nullptr;
}

void qmSetupWizard::Init()
{
    g_setupWizard = this;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Without a project manager the name is empty. The closing page falls back in the same way, so
    // the two compare equal and no restart note appears.
    m_languageNameAtStart = manager ? manager->GetStringSetting(wxT("Misc/LanguageName"), wxEmptyString) : wxString();
    SetBitmapBackgroundColour(wxColour(90, 148, 222));
    // Along the bottom edge, centred horizontally.
    SetBitmapPlacement(wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE);
    m_firstPage = nullptr;
}

bool qmSetupWizard::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos)
{
    // The Help button style has to be set before Create, which is where the wizard makes its
    // buttons. Blocking events keeps the command events of the controls from travelling on to the
    // parent window.
    SetExtraStyle(wxWIZARD_EX_HELPBUTTON | wxWS_EX_BLOCK_EVENTS);
    wxScrollingWizard::Create(parent, id, _("Quillmere Setup"), GetBitmapResource(wxT("wizard.png")), pos,
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    CreateControls();
    return true;
}

// The page constructors build their own controls, so both pages are complete when they return. The
// settings page must be made first, because Run starts from the first page among the children.
// Adding the pages to the page area sizer lets their sizes count towards the size of the wizard.
void qmSetupWizard::CreateControls()
{
    auto* settings = new qmSetupWizardLocationPage(this);
    auto* finish = new qmSetupWizardFinishPage(this);
    m_firstPage = settings;
    GetPageAreaSizer()->Add(settings);
    GetPageAreaSizer()->Add(finish);
    // Sets the link in both directions, which serves Next as well as Back.
    wxWizardPageSimple::Chain(settings, finish);
}

bool qmSetupWizard::Run()
{
    // The children also include the wizard's buttons and picture, so the cast picks out the pages.
    // A wizard that was default-constructed and never created has no page, and the answer is
    // false.
    for (wxWindow* child : GetChildren())
        if (auto* page = qmDynamicCast<wxWizardPage>(child))
            return RunWizard(page);
    return false;
}

bool qmSetupWizard::ShowToolTips()
{
    return GetToolTipsSetting();
}

// Knows the single name "wizard.png", which is loaded from a resource with a different file name.
// Another name, or an application object of another type, gives an invalid bitmap.
wxBitmap qmSetupWizard::GetBitmapResource(const wxString& name)
{
    wxBitmap bitmap;
    auto* app = dynamic_cast<VeltraneApp*>(wxApp::GetInstance());
    if (name == wxT("wizard.png") && app)
        app->LoadResourceBitmap(bitmap, wxT("Resources/setupwizard.png"), wxBITMAP_TYPE_PNG, false);
    return bitmap;
}

wxIcon qmSetupWizard::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void qmSetupWizard::OnHelp(wxWizardEvent&)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpTopic(1127, this);
}

qmSetupWizardLocationPage::qmSetupWizardLocationPage(wxWizard* wizard)
{
    Create(wizard);
}

bool qmSetupWizardLocationPage::Create(wxWizard* wizard)
{
    return SetupWizardCreatePage(this, wizard);
}

// Lays out the controls first and attaches the validators at the end. The controls show no stored
// values until the validators transfer them to the window.
void qmSetupWizardLocationPage::CreateControls()
{
    wxBoxSizer* items = SetupWizardItemColumn(this);

    items->Add(SetupWizardHeading(this, _("Settings")), 0, wxALL, 5);
    items->Add(new wxStaticText(this, wxID_STATIC, _("Please adjust these settings if required.")), 0, wxALL, 5);
    items->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    items->Add(new wxStaticText(this, wxID_STATIC, _("Default &project location:")), 0,
               wxLEFT | wxRIGHT | wxTOP, 5);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    items->Add(folderRow, 0, wxEXPAND, 5);
    m_folderText = new wxTextCtrl(this, qmSetupWizard::ID_FOLDER_TEXT);
    SetupWizardHelp(m_folderText, _("The default folder for storing your documents."));
    folderRow->Add(m_folderText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    folderRow->Add(new wxButton(this, qmSetupWizard::ID_BROWSE_BUTTON, _("&Browse"), wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT),
                   0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    items->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    items->Add(new wxStaticText(this, wxID_STATIC, _("&Language (application restart needed if changed):")), 0,
               wxLEFT | wxRIGHT | wxTOP, 5);
    // Without an application the list stays empty, and as the combo box is read-only, nothing
    // could then be chosen.
    wxArrayString languages;
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        languages = app->GetLanguages();
    languages.Sort();
    m_languageCombo = new wxComboBox(this, qmSetupWizard::ID_LANGUAGE_COMBO, wxEmptyString, wxDefaultPosition,
                                     wxSize(200, -1), languages, wxCB_READONLY);
    if (ShowToolTips())
        m_languageCombo->SetToolTip(_("The language in which this application is presented."));
    items->Add(m_languageCombo, 0, wxALL, 5);
    items->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* tips = new wxCheckBox(this, qmSetupWizard::ID_TIPS_CHECKBOX, _("Show &tips at start"));
    // Only a starting state; the validator attached below brings in the stored value.
    tips->SetValue(false);
    SetupWizardHelp(tips, _("Check to show a tip on startup."));
    items->Add(SetupWizardChoiceRow(this, tips, _("Quotations, app usage, writing tips")), 0, wxEXPAND, 5);
    auto* browser = new wxCheckBox(this, qmSetupWizard::ID_BROWSER_CHECKBOX, _("Use &internal browser"));
    browser->SetValue(false);
    SetupWizardHelp(browser, _("Check to use an embedded browser."));
    items->Add(SetupWizardChoiceRow(this, browser, _("Use the embedded browser in the Web tab and for web scraps")), 0,
               wxEXPAND, 5);

    qmQuillmereApp* app = qmFindQuillmereApp();
    if (qmSettings* settings = app ? app->GetSettings() : nullptr)
        m_folderText->SetValidator(wxGenericValidator(&settings->m_documentDir));
    wxConfigBase* store = SetupWizardStore();
    // Init and the closing page read this same key through the project manager; changing it here
    // alone would break the restart note.
    m_languageCombo->SetValidator(wxConfigValidator(wxT("Misc/LanguageName"), wxCONFIG_VALIDATOR_TEXT, store));
    tips->SetValidator(wxConfigValidator(wxT("General/ShowTipOnStartup"), wxCONFIG_VALIDATOR_YES_NO, store));
    browser->SetValidator(wxConfigValidator(wxT("Browser/UseInternalBrowser"), wxCONFIG_VALIDATOR_YES_NO, store));
}

bool qmSetupWizardLocationPage::TransferDataFromWindow()
{
    // Runs the validators, so the folder name is in the settings before the folder is made on
    // disk.
    wxWizardPageSimple::TransferDataFromWindow();
    const wxString folder = m_folderText->GetValue();
    // An empty field creates nothing. With only /home/docs present, entering /home/docs/books/new
    // makes books and then new.
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return true;
}

void qmSetupWizardLocationPage::OnBrowse(wxCommandEvent&)
{
    wxDirDialog dialog(GetDialogParent(this), _("Choose a default folder for documents."),
                       qmChooserStartFolder(m_folderText->GetValue()),
                       wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize,
                       wxT("wxDirCtrl"));
    // Only the text field changes here; the setting follows when the page is left. Cancelling the
    // dialog keeps the old text.
    if (dialog.ShowModal() == wxID_OK)
        m_folderText->SetValue(dialog.GetPath());
}

qmSetupWizardFinishPage::qmSetupWizardFinishPage(wxWizard* wizard)
{
    Create(wizard);
}

bool qmSetupWizardFinishPage::Create(wxWizard* wizard)
{
    return SetupWizardCreatePage(this, wizard);
}

void qmSetupWizardFinishPage::CreateControls()
{
    wxBoxSizer* items = SetupWizardItemColumn(this);
    items->Add(SetupWizardHeading(this, _("Finished!")), 0, wxALL, 5);
    auto* advice = new wxStaticText(
        this, wxID_STATIC,
        _("Thank you - you can run this wizard again from the View menu.\n\nPress Finish to start working with "
          "Quillmere.\n\nThe first window you'll see is the Home window, with tools available from the Desktop. "
          "Double-click on these tools, or use the Start menu.\n\nYou may want to print a copy of the Getting "
          "Started guide, a PDF document available from the Desktop.\n\nHave fun!"));
    advice->Wrap(360);
    items->Add(advice, 0, wxALL, 5);
    // Created empty because the language choice is not yet known when the pages are built;
    // TransferDataToWindow supplies the text.
    m_languageNote = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    m_languageNote->Wrap(320);
    items->Add(m_languageNote, 0, wxALL, 5);
}

// Runs as the page is about to be shown, after the settings page has stored its values. Starting
// with "English" and choosing "French" makes the names differ, so the note is filled in.
bool qmSetupWizardFinishPage::TransferDataToWindow()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString language = manager ? manager->GetStringSetting(wxT("Misc/LanguageName"), wxEmptyString) : wxString();
    qmSetupWizard* wizard = qmGetSetupWizard();
    if (wizard && language != wizard->GetLanguageNameAtStart())
    {
        m_languageNote->SetLabel(_("(Don't forget to restart the application since you changed the language.)"));
        // Wrap breaks the label's current text into lines, so it has to be repeated after
        // SetLabel; the earlier call worked on an empty label.
        m_languageNote->Wrap(320);
    }
    return wxWizardPageSimple::TransferDataToWindow();
}
