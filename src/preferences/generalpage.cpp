/*
 * Builds the start-up, customisation, format, folder and language controls and moves their values
 * to and from two stores: the fields of the live settings object and the keys of the
 * configuration. Each constructor runs Init, and the full one goes on to Create, which makes the
 * window and then its controls. Validators do the loading and storing, so the transfer functions
 * hold little code of their own. TransferDataFromWindow notes a few old values, lets the
 * validators write, then compares and passes the changes on to the host and the main window. A
 * missing settings object or configuration is tolerated: the controls that depend on it are still
 * shown, but stay unbound.
 */
#include "preferences/generalpage.h"

#include "foundation/files/paths.h"
#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/windowhelpers.h"
#include "projects/configvalidator.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// Gives the same empty text for a missing configuration and for a key that was never written, so a
// comparison of two reads sees no change between those states.
wxString GeneralPageReadText(const wxString& key)
{
    wxConfigBase* config = qmPreferencesConfig();
    return config ? config->Read(key, wxString()) : wxString();
}

// A key that was never written reads as false. Leaving such a box unticked therefore does not
// count as a change, even if the transfer then writes the key for the first time.
bool GeneralPageReadBool(const wxString& key)
{
    wxConfigBase* config = qmPreferencesConfig();
    return config ? config->ReadBool(key, false) : false;
}

// A check box with its help, bound to a configuration key.
wxCheckBox* GeneralPageKeyBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                              const wxString& key)
{
    auto* box = new wxCheckBox(parent, id, label);
    // This value is what the user sees when there is no configuration, as no validator is attached
    // then to replace it.
    box->SetValue(false);
    qmPreferencesSetHelp(box, help);
    // SetValidator keeps a clone, so passing a temporary is fine. The clone goes on using the
    // configuration object, which has to outlive the box.
    if (wxConfigBase* config = qmPreferencesConfig())
        box->SetValidator(wxConfigValidator(key, wxCONFIG_VALIDATOR_YES_NO, config));
    return box;
}

} // namespace

// Lets wxWidgets make the page by class name. That route uses the default constructor, so Create
// has to be called afterwards.
wxIMPLEMENT_DYNAMIC_CLASS(qmGeneralSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmGeneralSettingsPage, wxScrolledWindow)
    EVT_BUTTON(qmGeneralSettingsPage::ID_CUSTOMISE_TOOLBARS, qmGeneralSettingsPage::OnCustomiseToolbars)
    EVT_BUTTON(qmGeneralSettingsPage::ID_BROWSE_DOCUMENT_DIR, qmGeneralSettingsPage::OnBrowseDocuments)
    EVT_UPDATE_UI(qmGeneralSettingsPage::ID_CUSTOMISE_TOOLBARS, qmGeneralSettingsPage::OnUpdateCustomiseToolbars)
wxEND_EVENT_TABLE()

qmGeneralSettingsPage::qmGeneralSettingsPage()
{
    // First half of a two-step creation: both control pointers stay null until Create has run.
    Init();
}

qmGeneralSettingsPage::qmGeneralSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    // Init has to come before Create, because CreateControls fills the pointers that Init sets to
    // null.
    Init();
    Create(parent, id, pos, size, style);
}

// Called from the constructors only. Calling it on a page that is already built would lose the
// pointer OnBrowseDocuments works with.
void qmGeneralSettingsPage::Init()
{
    m_documentDirCtrl = nullptr;
    m_languageChoice = nullptr;
}

bool qmGeneralSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // The window must exist before CreateControls makes children with it as their parent.
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // Fit measures the finished contents, so it comes after the controls have been added.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmGeneralSettingsPage::CreateControls()
{
    // May be null. The check boxes below then get a null target, and the picture format and the
    // documents folder get no validator, so nothing on the page refers to a missing object.
    qmSettings* settings = qmPreferencesSettings();
    wxSizer* sections = qmPreferencesBeginPage(this);
    const int border = qmPREFERENCES_BORDER;

    qmPreferencesAddHeading(this, sections, _("When Quillmere starts up"));
    auto* startupColumn = new wxBoxSizer(wxVERTICAL);
    qmPreferencesIndentedRow(sections)->Add(startupColumn, 1, wxEXPAND);
    // Two columns filled row by row, so the order of the Add calls is the layout: splash screen
    // and Plotweave in the first row, Scrapbook and Notebook in the second, Journal and Pinboard
    // in the third.
    auto* startup = new wxFlexGridSizer(2, 0, 0);
    startupColumn->Add(startup, 0, wxEXPAND);
    const wxSizerFlags cell = wxSizerFlags().Border(wxALL, border).Left();
    startup->Add(qmPreferencesMakeCheckBox(this, ID_SHOW_SPLASH_SCREEN, _("Show a s&plash screen"),
                                       _("Check to show the splash screen on startup."),
                                       settings ? &settings->m_showSplashScreen : nullptr), cell);
    startup->Add(qmPreferencesMakeCheckBox(this, ID_LOAD_LAST_PLOTWEAVE, _("Open the last &Plotweave project"),
                                       _("If checked, opens the last Plotweave project on startup."),
                                       settings ? &settings->m_loadLastDocument : nullptr), cell);
    startup->Add(qmPreferencesMakeCheckBox(this, ID_LOAD_LAST_SCRAPBOOK, _("Open the last S&crapbook project"),
                                       _("If checked, opens the last Scrapbook project on startup."),
                                       settings ? &settings->m_loadLastScrapbook : nullptr), cell);
    startup->Add(qmPreferencesMakeCheckBox(this, ID_LOAD_LAST_NOTEBOOK, _("Open the last &Notebook"),
                                       _("If checked, opens the last Notebook on startup."),
                                       settings ? &settings->m_loadLastNotebook : nullptr), cell);
    startup->Add(qmPreferencesMakeCheckBox(this, ID_LOAD_LAST_JOURNAL, _("Open the last &Journal"),
                                       _("If checked, opens the last Journal on startup."),
                                       settings ? &settings->m_loadLastJournal : nullptr), cell);
    startup->Add(qmPreferencesMakeCheckBox(this, ID_LOAD_LAST_PINBOARD, _("Open the last &Pinboard"),
                                       _("If checked, opens the last Pinboard on startup."),
                                       settings ? &settings->m_loadLastPinboard : nullptr), cell);
    // The tip kinds stay enabled whatever "Show a tip:" says: each is its own start-up choice.
    auto* tips = new wxBoxSizer(wxHORIZONTAL);
    startupColumn->Add(tips, 0, wxEXPAND);
    // The tip boxes keep their state in configuration keys, unlike the boxes above, which are
    // given fields of the settings object.
    tips->Add(GeneralPageKeyBox(this, ID_SHOW_TIP, _("Show a &tip:"), _("Check to show a tip on startup."),
                                wxT("General/ShowTipOnStartup")), cell);
    tips->Add(GeneralPageKeyBox(this, ID_SHOW_COOKIE, _("&Cookie"), _("Check to show a cookie on startup."),
                                wxT("General/ShowCookieOnStartup")), cell);
    tips->Add(GeneralPageKeyBox(this, ID_SHOW_TECH_TIP, _("&Tech Tip"),
                                _("Check to show a tip to help you use the application on startup."),
                                wxT("General/ShowTechTipOnStartup")), cell);
    tips->Add(GeneralPageKeyBox(this, ID_SHOW_WRITING_TIP, _("&Writing Recipe"),
                                _("Check to show a Writing Recipe on startup."),
                                wxT("General/ShowWritingTipOnStartup")), cell);

    qmPreferencesAddHeading(this, sections, _("Customisation"));
    auto* custom = new wxFlexGridSizer(2, 0, 0);
    // Both columns share any extra width, so the second column moves right as the page grows. The
    // start-up grid has no growable column and keeps its natural widths.
    custom->AddGrowableCol(0);
    custom->AddGrowableCol(1);
    qmPreferencesIndentedRow(sections)->Add(custom, 1, wxEXPAND);
    custom->Add(qmPreferencesMakeCheckBox(this, ID_SHOW_TOOL_TIPS, _("Show &tooltips"),
                                      _("If checked, shows short help messages when you hover over a control."),
                                      settings ? &settings->m_showToolTips : nullptr), cell);
    // TransferDataFromWindow reads this key by the same spelling before and after the store. If
    // the two spellings differed, the change would go unnoticed and the icon would not follow the
    // box.
    custom->Add(GeneralPageKeyBox(this, ID_SHOW_TASKBAR_ICON, _("Show an &icon in the taskbar"),
                                  _("If checked, shows an icon in the taskbar."), wxT("General/ShowTaskBarIcon")),
                cell);
    // This key, too, is read again by name in TransferDataFromWindow, to decide whether the
    // restart message is due.
    custom->Add(GeneralPageKeyBox(this, ID_PLOTWEAVE_ONLY, _("Show Plotweave &window only"),
                                  _("Check to show only the Plotweave tool when Quillmere next starts up."),
                                  wxT("General/PlotweaveOnly")), cell);
    custom->Add(GeneralPageKeyBox(this, ID_ADD_TO_FAVOURITES, _("Auto-add fi&les to favourites"),
                                  _("Check to always add opened files to favourites"),
                                  wxT("General/AlwaysAddFileToFavourites")), cell);
    custom->Add(qmPreferencesMakeCheckBox(this, ID_USE_TOOL_TABS, _("Show t&ool tabs"),
                                      _("Check to show tabs to switch between tools."),
                                      settings ? &settings->m_useToolTabs : nullptr), cell);
    // An empty cell. Five boxes come before it, so it takes the sixth place, at the end of the
    // third row, and the toolbar button starts the fourth row in the first column.
    custom->Add(border, border);
    auto* customise = new wxButton(this, ID_CUSTOMISE_TOOLBARS, _("Customise Toolbars..."));
    qmPreferencesSetHelp(customise, _("Click to change the appearance of toolbars."));
    custom->Add(customise, cell);

    qmPreferencesAddHeading(this, sections, _("Formats"));
    wxSizer* formats = qmPreferencesIndentedRow(sections);
    formats->Add(new wxStaticText(this, wxID_STATIC, _("Preferred &image format:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
    wxArrayString formatNames;
    // The format names are plain text and not translated, so the entry selected below by its name
    // is found in every display language.
    for (const wxChar* name : {wxT("PNG"), wxT("JPG"), wxT("TIF"), wxT("GIF"), wxT("BMP")})
        formatNames.Add(name);
    auto* format = new wxChoice(this, ID_IMAGE_FORMAT, wxDefaultPosition, wxDefaultSize, formatNames);
    // A preset for the time before the first transfer. Without settings it remains, as no
    // validator replaces it.
    format->SetStringSelection(wxT("PNG"));
    qmPreferencesSetHelp(format, _("Choose the image format for saving images."));
    if (settings)
        format->SetValidator(wxGenericValidator(&settings->m_imageTypePreference));
    formats->Add(format, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Folders"));
    wxSizer* folders = qmPreferencesIndentedRow(sections);
    folders->Add(new wxStaticText(this, wxID_STATIC, _("&Documents:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Kept as a member because OnBrowseDocuments reads the start folder from this control and puts
    // the chosen one back into it.
    m_documentDirCtrl = new wxTextCtrl(this, ID_DOCUMENT_DIR, wxEmptyString);
    qmPreferencesSetHelp(m_documentDirCtrl, _("The default folder for storing your documents."));
    if (settings)
        m_documentDirCtrl->SetValidator(wxGenericValidator(&settings->m_documentDir));
    folders->Add(m_documentDirCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* browse = new wxButton(this, ID_BROWSE_DOCUMENT_DIR, _("&Browse..."));
    qmPreferencesSetHelp(browse, _("Click to browse for a default document folder."));
    folders->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Language"));
    wxSizer* language = qmPreferencesIndentedRow(sections);
    language->Add(new wxStaticText(this, wxID_STATIC, _("Display la&nguage:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The list of languages comes from the host, so the page itself knows none of them by name.
    m_languageChoice =
        new wxChoice(this, ID_LANGUAGE, wxDefaultPosition, wxDefaultSize, qmGetPreferencesHost().GetDisplayLanguages());
    qmPreferencesSetHelp(m_languageChoice, _("Select the language and restart program."));
    // The same key is read as text in TransferDataFromWindow before and after the store, to find
    // out whether the language changed.
    if (wxConfigBase* config = qmPreferencesConfig())
        m_languageChoice->SetValidator(wxConfigValidator(wxT("Misc/LanguageName"), wxCONFIG_VALIDATOR_TEXT, config));
    language->Add(m_languageChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
}

bool qmGeneralSettingsPage::TransferDataToWindow()
{
    // The result of the base call is dropped, so a validator that fails to load its control does
    // not turn into a failure of the page.
    wxScrolledWindow::TransferDataToWindow();
    return true;
}

bool qmGeneralSettingsPage::TransferDataFromWindow()
{
    // The old values must be read before the base transfer, because the validators write straight
    // into the configuration and the settings and the previous state is gone afterwards. For
    // example, a taskbar key that was false and whose box is now ticked gives false here and true
    // below, so the icon is switched on; a second OK reads true both times and does nothing.
    const wxString oldLanguage = GeneralPageReadText(wxT("Misc/LanguageName"));
    const bool oldPlotweaveOnly = GeneralPageReadBool(wxT("General/PlotweaveOnly"));
    qmSettings* settings = qmPreferencesSettings();
    // The false is only a filler for missing settings; the comparison that uses this value runs
    // only when settings exist.
    const bool oldToolTabs = settings ? settings->m_useToolTabs : false;
    const bool oldTaskBarIcon = GeneralPageReadBool(wxT("General/ShowTaskBarIcon"));

    // This call does the storing. Everything above it sees the old values, everything below it the
    // new ones.
    wxScrolledWindow::TransferDataFromWindow();

    qmPreferencesHost& host = qmGetPreferencesHost();
    if (GeneralPageReadText(wxT("Misc/LanguageName")) != oldLanguage)
        qmMessageBox(_("The application will need to be restarted to reflect the new language choice."),
                     host.GetProductName(), wxOK | wxICON_INFORMATION, wxGetTopLevelParent(this));
    if (settings)
    {
        // Applied on every OK without a comparison, unlike the tool tabs below.
        host.ApplyToolTipSetting();
        // The limit follows a setting that has no control on this page: 10000 documents when
        // several windows are allowed, otherwise 1.
        host.SetOutlineDocumentLimit(settings->m_useMultipleWindows ? 10000 : 1);
        // The main window is asked only after a real change, and when there is none the new value
        // simply stays in the settings.
        if (settings->m_useToolTabs != oldToolTabs)
            if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
                frame->ShowToolTabs(settings->m_useToolTabs);
    }
    // The icon comes and goes with the setting, not at the next start.
    const bool taskBarIcon = GeneralPageReadBool(wxT("General/ShowTaskBarIcon"));
    // Stands outside the settings block because the value lives in the configuration and has to
    // work without a settings object.
    if (taskBarIcon != oldTaskBarIcon)
        if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
            frame->ShowTaskBarIcon(taskBarIcon);
    // Only a message is shown here; the windows already open are not touched.
    if (GeneralPageReadBool(wxT("General/PlotweaveOnly")) != oldPlotweaveOnly)
        qmMessageBox(_("The application will need to be restarted to reflect the new Plotweave-only choice."),
                     host.GetProductName(), wxOK | wxICON_INFORMATION, this);
    // Handed on at every OK, changed or not, so the preferred type matches the settings after each
    // store.
    if (settings)
        qmSetPreferredImageType(settings->m_imageTypePreference);
    return true;
}

void qmGeneralSettingsPage::OnCustomiseToolbars(wxCommandEvent&)
{
    // Checks for the main window itself and does not rely on the button having been disabled in
    // time.
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        frame->CustomiseToolBars(wxEmptyString, wxGetTopLevelParent(this));
}

// wxWidgets asks for this state repeatedly while the dialog is open, so the button follows a main
// window that appears or goes away.
void qmGeneralSettingsPage::OnUpdateCustomiseToolbars(wxUpdateUIEvent& event)
{
    // The toolbars belong to the main window; without one there is nothing to customise.
    event.Enable(qmMainFrameAccess(GetMainFrame()) != nullptr);
}

void qmGeneralSettingsPage::OnBrowseDocuments(wxCommandEvent&)
{
    // The dialog opens at a folder worked out from the text now in the control, which may have
    // been typed and not yet stored.
    wxDirDialog dialog(wxGetTopLevelParent(this), _("Choose a default folder for documents."),
                       qmChooserStartFolder(m_documentDirCtrl->GetValue()), wxDD_DEFAULT_STYLE, wxDefaultPosition,
                       wxDefaultSize,
                       wxT("wxDirCtrl"));
    // Only the control changes here. The path reaches the settings with the transfer on OK, and
    // cancelling the folder dialog keeps the old text.
    if (dialog.ShowModal() == wxID_OK)
        m_documentDirCtrl->SetValue(dialog.GetPath());
}

bool qmGeneralSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
