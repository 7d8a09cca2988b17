/*
 * Builds the modal preferences window and handles its opening, page selection, help and
 * cancelling. qmInstallPreferences registers qmRunPreferencesDialog and several page makers, and
 * CreatePages later looks makers up by untranslated title. Create copies the live settings before
 * it builds the pages that edit them, so OnCancel can assign the copy back.
 * g_currentPreferencesDialog links the open dialog to the static accessors and to
 * qmPreferencesChangeForGood, which alters both the live object and the copy. The page table plays
 * no part in building pages and serves to turn window ids into help topics.
 */
#include "preferences/preferencesdialog.h"
#include "dialogs/contexthelpmode.h"
#include "preferences/formattingpage.h"

#include "preferences/appearancepage.h"
#include "preferences/browserpage.h"
#include "preferences/editorsizedialog.h"
#include "preferences/generalpage.h"
#include "preferences/helperspage.h"
#include "preferences/plotweavepage.h"
#include "preferences/preferencespage.h"
#include "preferences/privacypage.h"
#include "preferences/scrapbookpage.h"
#include "preferences/spellingpage.h"
#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"
#include "dialogs/advancedsettingspanel.h"
#include "foundation/kindcast.h"
#include "foundation/ui/windowlookup.h"
#include "outline/model/document.h"
#include "outline/reports/report.h"

#include <wx/accel.h>
#include <wx/bookctrl.h>
#include <wx/cshelp.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treebook.h>

namespace
{
// The page table: tree order, untranslated title, window id, help topic, and for the pages with a
// notebook of tabs the topic of the first tab and the number of tabs that have topics of their own.
struct PreferencesPageRecord
{
    const char* title;
    int id;
    int topic;
    // The topics of a page's tabs are consecutive, so the first one is enough: with 1045 and 3
    // tabs, the Pinboards tabs use 1045, 1046 and 1047.
    int firstTabTopic;
    int tabTopics;
};

// The row order does not set the order of the tree, which follows the calls in CreatePages. A new
// page needs a row with the id its window gets, or Help finds no topic for it.
const PreferencesPageRecord PreferencesPageTable[] = {
    {"General", qmSettingsDialog::ID_GENERAL_PAGE, 1033, 0, 0},
    {"Appearance", qmSettingsDialog::ID_APPEARANCE_PAGE, 1034, 0, 0},
    {"Desktop", qmSettingsDialog::ID_DESKTOP_PAGE, 1035, 0, 0},
    {"Plotweave", qmSettingsDialog::ID_PLOTWEAVE_PAGE, 1036, 1037, 4},
    {"Scrapbooks", qmSettingsDialog::ID_SCRAPBOOKS_PAGE, 1043, 0, 0},
    {"Pinboards", qmSettingsDialog::ID_PINBOARDS_PAGE, 1044, 1045, 3},
    {"Books", qmSettingsDialog::ID_BOOKS_PAGE, 1048, 0, 0},
    {"Spelling", qmSettingsDialog::ID_SPELLING_PAGE, 1049, 0, 0},
    {"Browser", qmSettingsDialog::ID_BROWSER_PAGE, 1052, 0, 0},
    {"Privacy", qmSettingsDialog::ID_PRIVACY_PAGE, 1053, 0, 0},
    {"Helpers", qmSettingsDialog::ID_HELPERS_PAGE, 1054, 0, 0},
    {"Advanced", qmSettingsDialog::ID_ADVANCED_PAGE, 0, 0, 0},
};

// An accelerator reports its command as a menu event, so this id joins the Shift+F1 entry made in
// Create to the EVT_MENU line of the event table.
const int PreferencesContextHelpId = wxID_CONTEXT_HELP;

qmSettingsDialog* g_currentPreferencesDialog = nullptr;

const PreferencesPageRecord* FindPreferencesPageRecord(int id)
{
    for (const PreferencesPageRecord& record : PreferencesPageTable)
        if (record.id == id)
            return &record;
    return nullptr;
}

// The notebook of tabs inside a page (the first book control below it), or null.
wxBookCtrlBase* FindPreferencesPageNotebook(wxWindow* page)
{
    if (!page)
        return nullptr;
    // The search goes depth first: everything inside one child is examined before the next
    // sibling, so a book nested in an early panel wins over one placed directly in the page after
    // it.
    for (wxWindow* child : page->GetChildren())
    {
        if (auto* book = qmDynamicCast<wxBookCtrlBase>(child))
            return book;
        if (wxBookCtrlBase* inner = FindPreferencesPageNotebook(child))
            return inner;
    }
    return nullptr;
}

// The page of a tool that has not registered its own: the title and a word on why it is empty.
wxWindow* MakePreferencesPlaceholderPage(wxWindow* parent, wxWindowID id, const wxString& title)
{
    auto* page = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL,
                             wxT("panel"));
    wxSizer* sections = qmPreferencesBeginPage(page);
    qmPreferencesAddHeading(page, sections, title);
    sections->Add(new wxStaticText(page, wxID_STATIC, _("These preferences are not available in this version.")),
                  0, wxALL, qmPREFERENCES_BORDER);
    return page;
}

qmPinboardDocument* FindPreferencesPinboardDocument()
{
    qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame());
    wxWindow* pinboardWindow = frame ? frame->GetPinboardWindow() : nullptr;
    return pinboardWindow ? qmGetToolWindowHooks().GetPinboardDocument(pinboardWindow) : nullptr;
}

void RunPreferencesEditorSizeDialog(bool editorPanes, wxWindow* parent)
{
    qmEditorSizePropertiesDialog dialog(editorPanes, parent, wxID_ANY, _("Window Appearance Properties"),
                                        wxDefaultPosition, wxSize(400, 300),
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.ShowModal();
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmSettingsDialog, wxScrollingPropertySheetDialog);

wxBEGIN_EVENT_TABLE(qmSettingsDialog, wxScrollingPropertySheetDialog)
    EVT_BUTTON(wxID_CANCEL, qmSettingsDialog::OnCancel)
    EVT_BUTTON(wxID_HELP, qmSettingsDialog::OnHelp)
    EVT_MENU(PreferencesContextHelpId, qmSettingsDialog::OnContextHelp)
wxEND_EVENT_TABLE()

qmSettingsDialog::qmSettingsDialog()
{
    Init();
}

qmSettingsDialog::qmSettingsDialog(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(document, parent, id, title, pos, size, style);
}

qmSettingsDialog::~qmSettingsDialog()
{
    delete m_backupSettings;
    // Destroy can delay this destructor until after another dialog has registered itself, so a
    // dialog clears the pointer only while it still names that dialog.
    if (g_currentPreferencesDialog == this)
        g_currentPreferencesDialog = nullptr;
}

// Both constructors run this first, so the destructor and the null tests in the handlers work even
// when Create was not called or returned false.
void qmSettingsDialog::Init()
{
    m_generalPage = nullptr;
    m_appearancePage = nullptr;
    m_desktopPage = nullptr;
    m_plotweavePage = nullptr;
    m_scrapbookPage = nullptr;
    m_pinboardPage = nullptr;
    m_booksPage = nullptr;
    m_spellingPage = nullptr;
    m_browserPage = nullptr;
    m_privacyPage = nullptr;
    m_helpersPage = nullptr;
    m_advancedPage = nullptr;
    m_advancedSettingsPanel = nullptr;
    m_outlineDocument = nullptr;
    m_pinboardDocument = nullptr;
    m_backupSettings = nullptr;
}

bool qmSettingsDialog::Create(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                              const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    qmSettings* live = qmPreferencesSettings();
    if (!live)
        return false;
    m_outlineDocument = document;
    m_pinboardDocument = FindPreferencesPinboardDocument();
    // Registered before CreatePages, so the static accessors already answer while the page
    // constructors run.
    g_currentPreferencesDialog = this;
    // Taken before any page exists, so what a page changes in the live object does not reach the
    // copy, except through qmPreferencesChangeForGood.
    m_backupSettings = new qmSettings(*live);

    // The title-bar help button is a Windows facility; Shift+F1 offers the same help texts here.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    // The sheet style decides which book control the base Create builds, so it has to be set
    // before that call.
    SetSheetStyle(wxPROPSHEET_TREEBOOK);
    wxPropertySheetDialog::Create(parent, id, title.empty() ? _("Quillmere Preferences") : title, pos, size, style,
                                  wxT("dialog"));
    GetBookCtrl()->SetSize(wxSize(400, 300));
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    CreatePages();
    LayoutDialog();

    wxAcceleratorEntry contextHelp(wxACCEL_SHIFT, WXK_F1, PreferencesContextHelpId);
    SetAcceleratorTable(wxAcceleratorTable(1, &contextHelp));
    return true;
}

// The untranslated title is the key of the maker and its translation the caption in the tree, so
// registration does not depend on the language. A missing maker and a maker that returns null both
// lead to the placeholder, which keeps the page's id so that Help still finds the topic.
wxWindow* qmSettingsDialog::CreateToolPage(const wxString& title, wxWindowID id)
{
    wxBookCtrlBase* book = GetBookCtrl();
    qmPreferencesPageMaker maker = qmFindPreferencesPageMaker(title);
    wxWindow* page = maker ? maker(book, id) : nullptr;
    if (!page)
        page = MakePreferencesPlaceholderPage(book, id, wxGetTranslation(title));
    book->AddPage(page, wxGetTranslation(title), false);
    return page;
}

void qmSettingsDialog::CreatePages()
{
    wxBookCtrlBase* book = GetBookCtrl();
    const long pageStyle = wxNO_BORDER | wxTAB_TRAVERSAL;

    m_generalPage = new qmGeneralSettingsPage(book, ID_GENERAL_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle);
    book->AddPage(m_generalPage, _("General"), false);
    m_appearancePage =
        new qmGlobalAppearanceSettingsPage(book, ID_APPEARANCE_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle);
    book->AddPage(m_appearancePage, _("Appearance"), false);
    m_desktopPage = CreateToolPage(wxT("Desktop"), ID_DESKTOP_PAGE);
    m_plotweavePage = CreateToolPage(wxT("Plotweave"), ID_PLOTWEAVE_PAGE);
    // The page's controls sit inside the tabs of a notebook, not directly below the page; with
    // this style validation and transfer descend to them.
    m_plotweavePage->SetExtraStyle(m_plotweavePage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_scrapbookPage = CreateToolPage(wxT("Scrapbooks"), ID_SCRAPBOOKS_PAGE);
    m_pinboardPage = CreateToolPage(wxT("Pinboards"), ID_PINBOARDS_PAGE);
    m_booksPage = CreateToolPage(wxT("Books"), ID_BOOKS_PAGE);
    m_spellingPage = new qmSpellingSettingsPage(book, ID_SPELLING_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle);
    book->AddPage(m_spellingPage, _("Spelling"), false);
    m_spellingPage->SetExtraStyle(m_spellingPage->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_browserPage = CreateToolPage(wxT("Browser"), ID_BROWSER_PAGE);
    m_privacyPage = CreateToolPage(wxT("Privacy"), ID_PRIVACY_PAGE);
    m_helpersPage = CreateToolPage(wxT("Helpers"), ID_HELPERS_PAGE);
    CreateAdvancedPage();
}

void qmSettingsDialog::CreateAdvancedPage()
{
    wxBookCtrlBase* book = GetBookCtrl();
    auto* page = new wxPanel(book, ID_ADVANCED_PAGE, wxDefaultPosition, wxSize(200, 100),
                             wxNO_BORDER | wxTAB_TRAVERSAL);
    m_advancedPage = page;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    qmPreferencesAddHeading(page, inner, _("Advanced preferences"));
    m_advancedSettingsPanel =
        new wxAdvancedSettingsPanel(page, ID_ADVANCED_SETTINGS_PANEL, wxDefaultPosition, wxSize(200, 100));
    inner->Add(m_advancedSettingsPanel, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    // The panel receives a pointer into the live settings, so that object has to outlive the
    // binding; OnCancel detaches the panel before it overwrites the settings.
    if (qmSettings* live = qmPreferencesSettings())
        m_advancedSettingsPanel->SetDocument(&live->GetAdvancedSettings());
    book->AddPage(page, _("Advanced"), false);
}

bool qmSettingsDialog::SelectPage(const wxString& title)
{
    const int index = wxFindBookPageByText(GetBookCtrl(), title);
    if (index == wxNOT_FOUND)
        return false;
    GetBookCtrl()->SetSelection(index);
    return true;
}

bool qmSettingsDialog::SelectSubPage(const wxString& title)
{
    // The tabs are found through the window tree, since this class knows the page only as a
    // wxWindow. A placeholder has no notebook, so any sub-page title fails there.
    wxBookCtrlBase* notebook = FindPreferencesPageNotebook(m_plotweavePage);
    const int index = notebook ? wxFindBookPageByText(notebook, title) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return false;
    notebook->SetSelection(index);
    return true;
}

int qmSettingsDialog::GetSelectedHelpTopic() const
{
    wxWindow* page = GetBookCtrl() ? GetBookCtrl()->GetCurrentPage() : nullptr;
    const PreferencesPageRecord* record = page ? FindPreferencesPageRecord(page->GetId()) : nullptr;
    if (!record)
        return 0;
    if (record->tabTopics > 0)
    {
        wxBookCtrlBase* notebook = FindPreferencesPageNotebook(page);
        const int tab = notebook ? notebook->GetSelection() : wxNOT_FOUND;
        // For the Plotweave page with its third tab selected, index 2, the result is 1037 + 2 =
        // 1039. An index of -1, when no tab is selected, or a tab past the counted ones falls
        // through to the page's own topic.
        if (tab >= 0 && tab < record->tabTopics)
            return record->firstTabTopic + tab;
    }
    return record->topic;
}

// The function may run twice, once on each object, so it should set values outright; one that
// carries state from call to call could leave the two different. Without the second run Cancel
// would assign the old value over the change.
void qmPreferencesChangeForGood(const std::function<void(qmSettings&)>& change)
{
    if (qmSettings* live = qmPreferencesSettings())
        change(*live);
    if (g_currentPreferencesDialog && g_currentPreferencesDialog->m_backupSettings)
        change(*g_currentPreferencesDialog->m_backupSettings);
}

void qmSettingsDialog::OnCancel(wxCommandEvent&)
{
    // The comparison below needs both states, so it has to come before the assignment; afterwards
    // the live settings and the copy hold the same styles.
    qmSettings* live = qmPreferencesSettings();
    // An element switch on the Formatting page may already have shown the edited element styles.
    const bool restyle = live && m_backupSettings && qmScriptHighlightingDiffers(*live, *m_backupSettings);
    // Assigning into the existing object, instead of replacing it, keeps valid the field addresses
    // that page validators hold.
    if (live && m_backupSettings)
    {
        // The grid shows the live advanced settings, which the assignment replaces.
        if (m_advancedSettingsPanel)
            m_advancedSettingsPanel->SetDocument(nullptr);
        // The picture chooser remembers the folder the writer last looked in, as it remembers its place and
        // size: that is no preference for Cancel to take back.
        const wxString pictureFolder = live->m_imageBrowserPath;
        *live = *m_backupSettings;
        live->m_imageBrowserPath = pictureFolder;
        // A template deleted in the report template manager is gone whatever these preferences end with;
        // the current template it was falls back to the first one, as the manager made it.
        if (!qmPlotweaveReport::FindTemplate(live->m_reportStyle) && qmPlotweaveReport::GetTemplateCount() > 0)
            live->m_reportStyle = qmPlotweaveReport::GetTemplateName(0);
    }
    // Runs after the restore so that the outlines take on the styles put back, and is skipped when
    // the highlighting did not differ.
    if (restyle)
        qmApplyScriptHighlightingToOutlines();
    // Ending the modal loop returns control to the caller of ShowModal, which destroys the dialog.
    // A modeless dialog is only hidden, so it stays registered and keeps its copy until it is
    // destroyed.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
    {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

void qmSettingsDialog::OnHelp(wxCommandEvent&)
{
    if (const int topic = GetSelectedHelpTopic())
        qmGetPreferencesHost().ShowHelpTopic(topic, this);
}

void qmSettingsDialog::OnContextHelp(wxCommandEvent&)
{
    qmBeginContextHelp(this);
}

bool qmSettingsDialog::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}

const qmSettings* qmSettingsDialog::GetSettingsWhenShown()
{
    // The pointer belongs to the dialog and is good only until that is destroyed. Changes made
    // through qmPreferencesChangeForGood show up in it, so it can differ from the state at
    // opening.
    return g_currentPreferencesDialog ? g_currentPreferencesDialog->m_backupSettings : nullptr;
}

qmPlotweaveDocument* qmSettingsDialog::GetOutlineDocument()
{
    return g_currentPreferencesDialog ? g_currentPreferencesDialog->m_outlineDocument : nullptr;
}

qmPinboardDocument* qmSettingsDialog::GetPinboardDocument()
{
    return g_currentPreferencesDialog ? g_currentPreferencesDialog->m_pinboardDocument : nullptr;
}

void qmRunPreferencesDialog(qmSettings& settings, const wxString& pageName, const wxString& subPageName,
                            wxObject* document, wxWindow* parent)
{
    // The pages bind to the application's live object whatever is passed in, so for another object
    // nothing is shown. Passing this test also means that live settings exist, which matters
    // because the constructor drops the result of Create.
    if (qmPreferencesSettings() != &settings)
        return;
    auto* dialog = new qmSettingsDialog(dynamic_cast<qmPlotweaveDocument*>(document), parent,
                                        qmSettingsDialog::ID_PREFERENCES_DIALOG, _("Quillmere Preferences"),
                                        wxDefaultPosition, wxSize(400, 300),
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (!pageName.empty())
        dialog->SelectPage(pageName);
    // The tab is chosen independently of the page: a sub-page title alone sets the Plotweave tab
    // but leaves the tree selection where it was.
    if (!subPageName.empty())
        dialog->SelectSubPage(subPageName);
    dialog->ShowModal();
    // Destroy leaves the deletion to the event loop, after pending events, so the static accessors
    // can go on answering for a moment after this call.
    dialog->Destroy();
}

// Passing null withdraws an entry, so installing and removing share one list. The titles must be
// spelled exactly as in CreatePages, or the lookup misses and the page becomes a placeholder.
void qmInstallPreferences(bool install)
{
    qmSetPreferencesDialogRunner(install ? &qmRunPreferencesDialog : nullptr);
    qmRegisterPreferencesPage(wxT("Plotweave"), install ? &qmMakePlotweaveSettingsPage : nullptr);
    qmRegisterPreferencesPage(wxT("Scrapbooks"), install ? &qmMakeScrapbookSettingsPage : nullptr);
    qmRegisterPreferencesPage(wxT("Browser"), install ? &qmMakeBrowserSettingsPage : nullptr);
    qmRegisterPreferencesPage(wxT("Privacy"), install ? &qmMakePrivacySettingsPage : nullptr);
    qmRegisterPreferencesPage(wxT("Helpers"), install ? &qmMakeHelperCommandsPage : nullptr);
    qmSetWindowAppearanceDialogRunner(install ? &RunPreferencesEditorSizeDialog : nullptr);
}
