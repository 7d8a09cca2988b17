/*
 * Builds the scrapbook preferences page, whose values come from two places. The file name and
 * author belong to the current project and are copied by hand in the two transfer methods; the
 * other settings live in the configuration and are moved by validators that CreateControls
 * attaches from a table. The current project is looked up afresh at each use and may be absent, in
 * which case its controls are disabled and the rest of the page still works. Cleaning acts at
 * once, outside the transfers.
 */
#include "preferences/scrapbookpage.h"
#include "foundation/kindcast.h"

#include "preferences/preferencespage.h"
#include "projects/configvalidator.h"
#include "projects/project.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Gives null both when there is no project manager and when no project is current, so callers need
// a single check. The result is not kept, because the current project can change while the page
// exists.
pmProject* ScrapbookPageCurrentProject()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetCurrentProject() : nullptr;
}
}

wxIMPLEMENT_DYNAMIC_CLASS(qmScrapbookSettingsPage, wxScrolledWindow);

// The file name, the author and the Clean button share one update handler, as all three make sense
// only with a project.
wxBEGIN_EVENT_TABLE(qmScrapbookSettingsPage, wxScrolledWindow)
    EVT_BUTTON(ID_CLEAN, qmScrapbookSettingsPage::OnClean)
    EVT_UPDATE_UI(ID_FILENAME, qmScrapbookSettingsPage::OnUpdateProjectControls)
    EVT_UPDATE_UI(ID_AUTHOR, qmScrapbookSettingsPage::OnUpdateProjectControls)
    EVT_UPDATE_UI(ID_CLEAN, qmScrapbookSettingsPage::OnUpdateProjectControls)
wxEND_EVENT_TABLE()

qmScrapbookSettingsPage::qmScrapbookSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool qmScrapbookSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    // Follows the creation of the window, as the controls are its children.
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

bool qmScrapbookSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

// Makes the controls first and ties them to the configuration in one pass at the end. The file
// name and author are left out of that pass, because they belong to a project.
void qmScrapbookSettingsPage::CreateControls()
{
    const int border = qmPREFERENCES_BORDER;
    wxSizer* sections = qmPreferencesBeginPage(this);

    qmPreferencesAddHeading(this, sections, _("Current Project"));
    auto* project = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(project, 1, wxEXPAND);
    project->Add(new wxStaticText(this, wxID_STATIC, _("Scrapbook &filename:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    auto* fileName = new wxTextCtrl(this, ID_FILENAME, wxEmptyString, wxDefaultPosition, wxSize(250, -1), wxTE_READONLY);
    qmPreferencesSetHelp(fileName, _("Displays the current filename, if a scrapbook is loaded."));
    project->Add(fileName, 0, wxEXPAND | wxALL, border);
    project->Add(new wxStaticText(this, wxID_STATIC, _("Scrapbook &author:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    auto* author = new wxTextCtrl(this, ID_AUTHOR, wxEmptyString);
    qmPreferencesSetHelp(author, _("You can enter the author name for the current scrapbook here."));
    project->Add(author, 0, wxEXPAND | wxALL, border);
    auto* cleanRow = new wxBoxSizer(wxHORIZONTAL);
    project->Add(cleanRow, 0, wxEXPAND);
    cleanRow->Add(new wxStaticText(this, wxID_STATIC,
                                   _("Click 'Clean' to remove redundant files\nin the scrapbook folder.")),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    cleanRow->AddStretchSpacer();
    auto* clean = new wxButton(this, ID_CLEAN, _("&Clean"));
    qmPreferencesSetHelp(clean, _("Click to delete orphan files in the scrapbook folder"));
    cleanRow->Add(clean, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Settings"));
    auto* settings = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(settings, 1, wxEXPAND);
    // No variable is passed for this box or the other boxes of this section: their values are kept
    // in the configuration, and the validators attached further down take care of them.
    settings->Add(qmPreferencesMakeCheckBox(this, ID_VIEW_MULTIPLE, _("&View multiple scrapbooks"),
                                            _("Check to view several scrapbooks at the same time."), nullptr),
                  0, wxALL, border);
    settings->Add(qmPreferencesMakeCheckBox(this, ID_MULTIPLE_DOCUMENTS, _("Show &multiple documents on tabs"),
                                            _("Check to show a tabbed view of currently open documents."), nullptr),
                  0, wxALL, border);
    settings->Add(qmPreferencesMakeCheckBox(this, ID_PROMPT_FOR_TITLE, _("&Prompt for scrap titles"),
                                            _("Check to prompt for titles on creation."), nullptr),
                  0, wxALL, border);
    auto* autoSaveRow = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(autoSaveRow, 0, wxEXPAND);
    autoSaveRow->Add(qmPreferencesMakeCheckBox(this, ID_AUTO_SAVE, _("Auto-&save every"),
                                               _("Check to auto-save scrapbooks at regular intervals."), nullptr),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The spin control limits the interval to 0 to 100 minutes.
    wxSpinCtrl* autoSaveInterval = qmPreferencesMakeSpin(this, ID_AUTO_SAVE_INTERVAL, 0, 100, qmPREFERENCES_SPIN_WIDTH);
    qmPreferencesSetHelp(autoSaveInterval, _("The auto-save interval."));
    autoSaveRow->Add(autoSaveInterval, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    autoSaveRow->Add(new wxStaticText(this, wxID_STATIC, _("minutes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    settings->Add(qmPreferencesMakeCheckBox(this, ID_AUTO_PASTE, _("&Use auto-paste (copy twice in any application)"),
                                            _("Check to allow auto-pasting into scraps by copying twice in quick "
                                              "succession."),
                                            nullptr),
                  0, wxALL, border);
    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(intervalRow, 0, wxEXPAND);
    // A fixed spacer 20 wide indents the row, showing that the interval belongs to the auto-paste
    // box above it. The grouping row below does the same.
    intervalRow->Add(20, 5);
    intervalRow->Add(new wxStaticText(this, ID_AUTO_PASTE_LABEL, _("&Auto-paste interval in milliseconds:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    // In milliseconds, so the upper limit of 10000 is ten seconds.
    wxSpinCtrl* pasteInterval = qmPreferencesMakeSpin(this, ID_AUTO_PASTE_INTERVAL, 0, 10000, qmPREFERENCES_SPIN_WIDTH);
    qmPreferencesSetHelp(pasteInterval, _("The time within which two copy operations trigger an auto-paste."));
    intervalRow->Add(pasteInterval, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* groupRow = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(groupRow, 0, wxEXPAND);
    groupRow->Add(20, 5);
    groupRow->Add(qmPreferencesMakeCheckBox(this, ID_GROUP_AUTO_PASTE, _("&Group auto-pasted scraps by date"),
                                            _("Check to group auto-pasted scraps automatically."), nullptr),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    wxConfigBase* config = qmPreferencesConfig();
    // Without a configuration the controls remain but get no validators, so nothing they show is
    // loaded or stored.
    if (!config)
        return;
    // Pairs each control with its configuration key and the way the value is stored: yes or no for
    // the check boxes, a whole number for the two spin controls. A new setting on this page needs
    // its control above and a row here.
    const struct
    {
        int id;
        const char* key;
        int kind;
    } bindings[] = {
        {ID_VIEW_MULTIPLE, "General/ViewMultipleProjects", wxCONFIG_VALIDATOR_YES_NO},
        {ID_PROMPT_FOR_TITLE, "General/PromptForTitle", wxCONFIG_VALIDATOR_YES_NO},
        {ID_AUTO_PASTE_INTERVAL, "General/DoubleCopyInterval", wxCONFIG_VALIDATOR_INTEGER},
        {ID_AUTO_PASTE, "General/UseAutoPaste", wxCONFIG_VALIDATOR_YES_NO},
        {ID_GROUP_AUTO_PASTE, "General/GroupAutoPaste", wxCONFIG_VALIDATOR_YES_NO},
        {ID_AUTO_SAVE_INTERVAL, "General/AutoSaveInterval", wxCONFIG_VALIDATOR_INTEGER},
        {ID_AUTO_SAVE, "General/AutoSave", wxCONFIG_VALIDATOR_YES_NO},
        {ID_MULTIPLE_DOCUMENTS, "View/MultiDocumentMode", wxCONFIG_VALIDATOR_YES_NO},
    };
    // A control that is not found is skipped. SetValidator keeps a clone, so passing a temporary
    // is fine.
    for (const auto& b : bindings)
        if (wxWindow* control = FindWindow(b.id))
            control->SetValidator(wxConfigValidator(wxString::FromUTF8(b.key), b.kind, config));
}

// The base class call loads the settings through the validators; the project's fields follow by
// hand. With no current project they are left as they are.
bool qmScrapbookSettingsPage::TransferDataToWindow()
{
    wxScrolledWindow::TransferDataToWindow();
    // Neither field is kept in a member, so both are found by id. The cast gives null if the
    // control is missing or of another kind, which the check below covers.
    auto* fileName = qmDynamicCast<wxTextCtrl>(FindWindow(ID_FILENAME));
    auto* author = qmDynamicCast<wxTextCtrl>(FindWindow(ID_AUTHOR));
    pmProject* project = ScrapbookPageCurrentProject();
    if (project && fileName && author)
    {
        fileName->SetValue(project->GetFilename());
        author->SetValue(project->GetAuthor());
    }
    return true;
}

bool qmScrapbookSettingsPage::TransferDataFromWindow()
{
    // Has to run first: it lets the validators write the configuration, from which the document
    // mode is read again further down.
    wxScrolledWindow::TransferDataFromWindow();
    auto* author = qmDynamicCast<wxTextCtrl>(FindWindow(ID_AUTHOR));
    pmProject* project = ScrapbookPageCurrentProject();
    // The author is written only if it differs. Otherwise pressing OK with nothing edited would
    // mark the project as modified.
    if (project && author && author->GetValue() != project->GetAuthor())
    {
        project->SetAuthor(author->GetValue());
        project->SetModified(true);
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* config = qmPreferencesConfig();
    // Applies the new tab mode to the running manager, with or without a current project. Read
    // before the transfer, the key would still give the old choice; if it is absent, the mode is
    // off.
    if (manager && config)
        manager->SetMultiDocumentMode(config->ReadBool(wxT("View/MultiDocumentMode"), false));
    return true;
}

void qmScrapbookSettingsPage::OnClean(wxCommandEvent& /*event*/)
{
    // The project is checked here too, because the button is greyed by update events, which
    // wxWidgets sends in idle time, and so its state can lag behind.
    if (pmProject* project = ScrapbookPageCurrentProject())
        project->CleanUpOrphanFiles(this);
}

void qmScrapbookSettingsPage::OnUpdateProjectControls(wxUpdateUIEvent& event)
{
    // Runs again with each update event, so the controls follow a project being opened or closed
    // while the page is shown.
    event.Enable(ScrapbookPageCurrentProject() != nullptr);
}

// Returns the page as a plain wxWindow, owned by its parent as wxWidgets child windows are.
wxWindow* qmMakeScrapbookSettingsPage(wxWindow* parent, wxWindowID id)
{
    return new qmScrapbookSettingsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}
