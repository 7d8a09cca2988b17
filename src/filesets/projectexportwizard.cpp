/*
 * Leads the user through exporting a scrapbook, a journal or a notebook to a file: pick a format,
 * check the scraps or entries, name the file, and then view the result. The pages hold little of
 * their own and reach the running wizard through one static pointer, which carries the kind of
 * export, the file name and the book view. Scrapbooks go through pages 1, 2, 4 and 5, books
 * through 1, 3, 4 and 5, as each page's GetNext and GetPrev decide. The file is written while
 * leaving page 4, so the last page appears only after the export succeeded. The wizard must know
 * its kind before its pages are made, because their controls depend on it.
 */
#include "filesets/projectexportwizard.h"
#include "dialogs/contexthelpmode.h"

#include "books/bookdocument.h"
#include "books/bookselectionpanel.h"
#include "books/bookview.h"
#include "books/bookwindow.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "filesets/projectprintselections.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/documentsaveas.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapbookwindow.h"
#include "scrapbook/scrapselectionpanel.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/fileopening.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/windowhelpers.h"
#include "foundation/ui/labelfont.h"
#include "platform/multilinetext.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <sys/stat.h>

// Set by Create and cleared by the destructor. The pages are given a plain wxWizard as parent, so
// this is how they reach the kind, the file name and the other pages.
qmProjectExportWizard* qmProjectExportWizard::sm_currentWizard = nullptr;

namespace
{
// Null before a wizard's Create and after its end. Each caller tests for that, since a page can
// also be made by its dynamic class without a wizard.
qmProjectExportWizard* ProjectExportWizard()
{
    return qmProjectExportWizard::GetCurrentWizard();
}

// The recursive style lets validation and data transfer reach controls nested in a panel on the
// page, not just the page's direct children. The null bitmap makes the page show the wizard's own
// picture.
void ProjectExportCreatePage(wxWizardPage* page, wxWizard* parent, bool validateRecursively)
{
    if (validateRecursively)
        page->SetExtraStyle(page->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    page->Create(parent, wxNullBitmap);
}

// In device-independent pixels. FromDIP converts it for the screen before the instruction is
// wrapped.
const int kProjectExportInstructionWidth = 380;

// The page's column with its bold heading and instruction; the spacer below them on pages 2 to 5.
wxBoxSizer* ProjectExportPageColumn(wxWizardPage* page, const wxString& heading, const wxString& instruction,
                                    bool spacer)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // From here the page owns the sizer, so callers may go on adding to the returned column but
    // must not delete it.
    page->SetSizer(column);
    auto* title = new wxStaticText(page, wxID_STATIC, heading);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(title, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    column->Add(title, 0, wxALIGN_LEFT | wxALL, 5);
    // Wrapped to the width of the pages' controls: on one line the longest instruction alone made the
    // wizard twice as wide as anything it shows.
    auto* instructionText = new wxStaticText(page, wxID_STATIC, instruction);
    instructionText->Wrap(page->FromDIP(kProjectExportInstructionWidth));
    // Never stretched: a stretching instruction above a list took half of the page's height from the list.
    column->Add(instructionText, 0, wxALIGN_LEFT | wxALL, 5);
    // The spacer has proportion 0, so it keeps its height and leaves the spare room to whatever
    // the page adds with a proportion of 1, such as the selection panels.
    if (spacer)
        column->Add(5, 5, 0, wxALL, 5);
    return column;
}

void ProjectExportFitPage(wxWizardPage* page)
{
    if (page->GetSizer())
        page->GetSizer()->Fit(page);
}

// Whether both paths name one existing file (links and other spellings of a path included).
bool ProjectExportSameFile(const wxString& first, const wxString& second)
{
    // Inode numbers are unique only within one device, so both are compared. A path that is empty
    // or that stat can't find gives false, which means a new export name never counts as the
    // source. stat follows symbolic links, so a link to the source does count.
    struct stat a, b;
    return !first.empty() && !second.empty() && stat(first.fn_str(), &a) == 0 && stat(second.fn_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file being exported: the scrapbook project's or the book's.
wxString ProjectExportSourcePath(qmProjectExportWizard& wizard)
{
    // With no current project, view or book the path comes out empty. ProjectExportSameFile then
    // answers false and Export refuses no name on this ground.
    if (wizard.GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
        return project ? project->GetFilename() : wxString();
    }
    qmBookView* view = wizard.GetBookView();
    qmBookDocument* book = view ? view->GetBookDocument() : nullptr;
    return book ? book->GetFilename() : wxString();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The wizard

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportWizard, wxScrollingWizard);

wxBEGIN_EVENT_TABLE(qmProjectExportWizard, wxScrollingWizard)
    EVT_BUTTON(wxID_HELP, qmProjectExportWizard::OnHelp)
wxEND_EVENT_TABLE()

qmProjectExportWizard::~qmProjectExportWizard()
{
    // Compared first, so that a wizard going away doesn't clear the pointer of another one created
    // after it.
    if (sm_currentWizard == this)
        sm_currentWizard = nullptr;
}

void qmProjectExportWizard::Init()
{
    // SetBookView tests m_rangePage, so the page pointers must be null until CreatePages fills
    // them.
    m_startPage = nullptr;
    m_scrapSelectionsPage = nullptr;
    m_rangePage = nullptr;
    m_filenamePage = nullptr;
    m_finishPage = nullptr;
    m_filename.clear();
    m_kind = 0;
    m_bookView = nullptr;
}

bool qmProjectExportWizard::Create(int kind, wxWindow* parent, const wxString& title, wxWindowID id,
                                   const wxPoint& pos)
{
    // Both must be set before CreatePages. The start page asks the current wizard for its kind to
    // decide on the two help formats, and the file page ties its text field to the current
    // wizard's file name; without the pointer neither would happen.
    m_kind = kind;
    sm_currentWizard = this;
    wxBitmap picture;
    if (wxAppResources* resources = wxAppResources::Get())
        resources->LoadBitmap(picture, wxString(wxT("Resources")) + wxT("/") + wxT("newprojwizard.png"),
                              wxBITMAP_TYPE_PNG);
    // The picture stands centred at the bottom of its strip, and this colour fills the strip above
    // it when the pages are taller than the picture.
    SetBitmapBackgroundColour(wxColour(90, 148, 222));
    SetBitmapPlacement(wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE);
    // Set ahead of the base Create, which reads the help button style while it builds the row of
    // buttons.
    SetExtraStyle(GetExtraStyle() | wxWIZARD_EX_HELPBUTTON | wxWS_EX_CONTEXTHELP);
    if (!wxScrollingWizard::Create(parent, id, title, picture, pos,
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    // The title-bar help button is a Windows facility; Shift+F1 offers the same help texts here.
    wxAcceleratorEntry contextHelp(wxACCEL_SHIFT, WXK_F1, wxID_CONTEXT_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &contextHelp));
    // An accelerator arrives as a menu event, hence wxEVT_MENU although the wizard has no menu.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { qmBeginContextHelp(this); }, wxID_CONTEXT_HELP);
    CreatePages();

    if (m_kind == KIND_SCRAPBOOK)
    {
        // The panel needs its project before the user leaves page 1, because the start page's
        // OnPageChanging calls LoadScraps at that moment.
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        m_scrapSelectionsPage->GetPanel()->SetProject(manager ? manager->GetCurrentProject() : nullptr);
    }
    else if (m_kind == KIND_JOURNAL || m_kind == KIND_NOTEBOOK)
    {
        // Like the project above, these must be in place before LoadEntries runs. The main
        // window's book is only the first choice: RunForBook replaces it through SetBookView
        // straight after Create.
        qmBookSelectionPanel* panel = m_rangePage->GetPanel();
        panel->m_isJournal = m_kind == KIND_JOURNAL;
        panel->m_document = qmGetMainFrameBookOfKind(m_kind);
    }
    return true;
}

void qmProjectExportWizard::CreatePages()
{
    // All five pages are made whatever the kind is, and GetNext and GetPrev pass over the one that
    // doesn't apply. The start page must stay first, because RunFromFirstPage runs the first
    // wizard page among the children.
    m_startPage = new qmProjectExportWizardStartPage(this);
    m_scrapSelectionsPage = new qmProjectExportWizardScrapSelections(this);
    m_rangePage = new qmProjectExportWizardRange(this);
    m_filenamePage = new qmProjectExportWizardFilename(this);
    m_finishPage = new qmProjectExportFinishPage(this);
    // Pages in this sizer count towards the wizard's size, so it is large enough for the biggest
    // of them from the start.
    GetPageAreaSizer()->Add(m_startPage);
    GetPageAreaSizer()->Add(m_scrapSelectionsPage);
    GetPageAreaSizer()->Add(m_rangePage);
    GetPageAreaSizer()->Add(m_filenamePage);
    GetPageAreaSizer()->Add(m_finishPage);
}

bool qmProjectExportWizard::RunFromFirstPage()
{
    // Children are kept in order of creation, and those that aren't pages, such as the buttons,
    // are passed over. If Create failed before making the pages there is none to run, and the
    // result is false.
    for (wxWindow* child : GetChildren())
        if (auto* page = qmDynamicCast<wxWizardPage>(child))
            return RunWizard(page);
    return false;
}

void qmProjectExportWizard::SetBookView(qmBookView* view)
{
    m_bookView = view;
    // Works on the range page only once Create has made it. A null view drops the preferred view,
    // so GetBookView goes back to the main window's book, but the panel keeps the document it had.
    if (view && m_rangePage)
        m_rangePage->GetPanel()->m_document = view->GetBookDocument();
}

qmBookView* qmProjectExportWizard::GetBookView() const
{
    // A view given through SetBookView wins over the main window's. Otherwise the book's first
    // view is cast to the type that fits the kind, and a view of another type comes back as null,
    // which Export treats as a failure.
    if (m_bookView)
        return m_bookView;
    qmBookDocument* book = qmGetMainFrameBookOfKind(m_kind);
    if (!book)
        return nullptr;
    wxView* view = book->GetFirstView();
    if (m_kind == KIND_JOURNAL)
        return qmDynamicCast<qmJournalView>(view);
    return qmDynamicCast<qmNotebookView>(view);
}

// The topic follows the page being shown: 1120 to 1124 for pages 1 to 5 in order, and 1119 for the
// wizard as a whole when no page is current.
int qmProjectExportWizard::GetHelpTopic() const
{
    const wxWizardPage* page = GetCurrentPage();
    if (!page)
        return 1119;
    if (page == m_startPage)
        return 1120;
    if (page == m_scrapSelectionsPage)
        return 1121;
    if (page == m_rangePage)
        return 1122;
    if (page == m_filenamePage)
        return 1123;
    if (page == m_finishPage)
        return 1124;
    return 1119;
}

void qmProjectExportWizard::OnHelp(wxCommandEvent& /*event*/)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(GetHelpTopic(), this);
}

bool qmProjectExportWizard::ShowToolTips()
{
    // Shares the answer of the print selections dialog, so tool tips are on or off in both alike.
    return qmPrintProjectSelectionsDialog::ShowToolTips();
}

void qmProjectExportWizard::RunForScrapbook(wxWindow* parent, const wxString& projectPath, const wxString& title)
{
    // The wizard lives on the stack for the length of the run, and its destructor clears the
    // current wizard on return. The project's path is the starting file name; the start page later
    // swaps its ending for that of the chosen format.
    qmProjectExportWizard wizard;
    wizard.SetFilename(projectPath);
    wizard.Create(KIND_SCRAPBOOK, parent, title, ID_PROJECT_EXPORT_WIZARD);
    wizard.RunFromFirstPage();
}

void qmProjectExportWizard::RunForBook(qmBookView& view, wxWindow* parent, const wxString& bookPath,
                                       const wxString& title)
{
    qmProjectExportWizard wizard;
    wizard.SetFilename(bookPath);
    // A view that isn't a journal view is taken for a notebook's.
    const int kind = qmDynamicCast<qmJournalView>(&view) ? KIND_JOURNAL : KIND_NOTEBOOK;
    wizard.Create(kind, parent, title, ID_PROJECT_EXPORT_WIZARD);
    // The view whose command ran, also where the main window shows another book.
    wizard.SetBookView(&view);
    wizard.RunFromFirstPage();
}

// ---------------------------------------------------------------------------------------------------
// Page 1: the format

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportWizardStartPage, wxWizardPage);

wxBEGIN_EVENT_TABLE(qmProjectExportWizardStartPage, wxWizardPage)
    EVT_RADIOBUTTON(qmProjectExportWizard::ID_EXPORT_HTML, qmProjectExportWizardStartPage::OnFormatSelected)
    EVT_RADIOBUTTON(qmProjectExportWizard::ID_EXPORT_TEXT, qmProjectExportWizardStartPage::OnFormatSelected)
    EVT_RADIOBUTTON(qmProjectExportWizard::ID_EXPORT_ODT, qmProjectExportWizardStartPage::OnFormatSelected)
    EVT_RADIOBUTTON(qmProjectExportWizard::ID_EXPORT_HELP_BOOK, qmProjectExportWizardStartPage::OnFormatSelected)
    EVT_RADIOBUTTON(qmProjectExportWizard::ID_EXPORT_COMPILED_HELP, qmProjectExportWizardStartPage::OnFormatSelected)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmProjectExportWizardStartPage::OnPageChanging)
wxEND_EVENT_TABLE()

qmProjectExportWizardStartPage::qmProjectExportWizardStartPage(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmProjectExportWizardStartPage::Init()
{
    m_htmlCtrl = nullptr;
    m_textCtrl = nullptr;
    m_odtCtrl = nullptr;
    m_helpBookCtrl = nullptr;
    m_compiledHelpCtrl = nullptr;
    m_descriptionCtrl = nullptr;
    // One flag is true at a time, and it has to agree with the button switched on in
    // CreateControls. UpdateDescription and GetExtension read these flags, not the buttons.
    m_html = true;
    m_odt = false;
    m_text = false;
    m_helpBook = false;
    m_compiledHelp = false;
}

bool qmProjectExportWizardStartPage::Create(wxWizard* parent)
{
    ProjectExportCreatePage(this, parent, true);
    CreateControls();
    ProjectExportFitPage(this);
    return true;
}

void qmProjectExportWizardStartPage::CreateControls()
{
    wxBoxSizer* column = ProjectExportPageColumn(
        this, _("Select Format"),
        _("You can export your project in a number of file formats, for importing into other applications or for "
          "sending to other people."),
        false);
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("&File format:")), wxVERTICAL);
    column->Add(box, 0, wxEXPAND | wxALL, 5);
    // wxRB_GROUP opens the group and the buttons after it join because they lack the style, so
    // choosing one switches off the rest, the help formats included. A new format button must come
    // after this one and before any other group.
    m_htmlCtrl = new wxRadioButton(this, qmProjectExportWizard::ID_EXPORT_HTML, _("&HTML"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    m_htmlCtrl->SetValue(true);
    qmSetControlHelp(m_htmlCtrl, _("A single page of HTML."));
    box->Add(m_htmlCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    m_textCtrl = new wxRadioButton(this, qmProjectExportWizard::ID_EXPORT_TEXT, _("&Plain text"));
    m_textCtrl->SetValue(false);
    qmSetControlHelp(m_textCtrl, _("A single page of plain text."));
    box->Add(m_textCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    m_odtCtrl = new wxRadioButton(this, qmProjectExportWizard::ID_EXPORT_ODT, _("&OpenDocument"));
    m_odtCtrl->SetValue(false);
    qmSetControlHelp(m_odtCtrl, _("An OpenDocument file for import into OpenOffice."));
    box->Add(m_odtCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    // The scraps' pages with their contents tree: only a scrapbook has the help export.
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (wizard && wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
    {
        // For journals and notebooks both pointers stay null and both flags stay false, so the
        // book half of Export has to deal with only three formats.
        m_helpBookCtrl = new wxRadioButton(this, qmProjectExportWizard::ID_EXPORT_HELP_BOOK, _("Help boo&k"));
        m_helpBookCtrl->SetValue(false);
        qmSetControlHelp(m_helpBookCtrl, _("A help book for the Quillmere help viewer."));
        box->Add(m_helpBookCtrl, 0, wxALIGN_LEFT | wxALL, 5);
        m_compiledHelpCtrl =
            new wxRadioButton(this, qmProjectExportWizard::ID_EXPORT_COMPILED_HELP, _("Co&mpiled help"));
        m_compiledHelpCtrl->SetValue(false);
        qmSetControlHelp(m_compiledHelpCtrl, _("A compiled HTML Help file."));
        box->Add(m_compiledHelpCtrl, 0, wxALIGN_LEFT | wxALL, 5);
    }
    m_descriptionCtrl = new qmMultiLineTextCtrl(this, qmProjectExportWizard::ID_EXPORT_DESCRIPTION, wxEmptyString,
                                       wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    qmSetControlHelp(m_descriptionCtrl, _("Describes the chosen format."));
    column->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);

    // Each validator keeps a pointer to the page's flag, not its value. Showing the page copies
    // the flags to the buttons, and a transfer from the window copies them back.
    m_htmlCtrl->SetValidator(wxGenericValidator(&m_html));
    m_textCtrl->SetValidator(wxGenericValidator(&m_text));
    m_odtCtrl->SetValidator(wxGenericValidator(&m_odt));
    // One test serves for both buttons, since they are created together or not at all.
    if (m_helpBookCtrl)
    {
        m_helpBookCtrl->SetValidator(wxGenericValidator(&m_helpBook));
        m_compiledHelpCtrl->SetValidator(wxGenericValidator(&m_compiledHelp));
    }
    UpdateDescription();
}

wxWizardPage* qmProjectExportWizardStartPage::GetPrev() const
{
    // No page before this one, so the wizard disables its Back button.
    return nullptr;
}

wxWizardPage* qmProjectExportWizardStartPage::GetNext() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard)
        return nullptr;
    // The path forks here: scraps for a scrapbook, entries for a book. Both branches meet again on
    // the file page, whose GetPrev must make the same choice in reverse.
    if (wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
        return wizard->GetScrapSelectionsPage();
    return wizard->GetRangePage();
}

// Returned with its dot, which OnPageChanging appends as it is and Export cuts off with Mid(1).
// OpenDocument is what remains when no other flag is set, the same fallback as in Export, so a new
// format needs a case in both places.
wxString qmProjectExportWizardStartPage::GetExtension() const
{
    if (m_html)
        return wxT(".html");
    if (m_text)
        return wxT(".txt");
    if (m_helpBook)
        return wxT(".htb");
    if (m_compiledHelp)
        return wxT(".chm");
    return wxT(".odt");
}

void qmProjectExportWizardStartPage::UpdateDescription()
{
    wxString description;
    if (m_html)
        description = _("Exports a single page of HTML.");
    else if (m_text)
        description =
            _("Exports a single page of plain text. This can be imported into most word processors, but loses any "
              "formatting.");
    else if (m_odt)
        description =
            _("Exports an OpenDocument file. This can be imported into the free OpenOffice.org Writer application and "
              "exported to most other word processing formats.\n\nYou can download OpenOffice.org from "
              "https://www.openoffice.org/download/.");
    else if (m_helpBook)
        description = _("Exports a help book: one page per scrap, with a contents tree that nests as the scrapbook "
                        "does, and the scraps' pictures. Quillmere's help viewer opens it, and you can add it to the "
                        "bookshelf.");
    else if (m_compiledHelp)
        description = _("Exports a compiled HTML Help file: one page per scrap, with a contents tree that nests as "
                        "the scrapbook does, and the scraps' pictures.\n\nThis needs the help compiler chmcmd, "
                        "from the package fp-utils.");
    if (m_descriptionCtrl)
        m_descriptionCtrl->SetValue(description);
}

void qmProjectExportWizardStartPage::OnFormatSelected(wxCommandEvent& /*event*/)
{
    // Runs the validators of all the buttons at once, so the flag of the button just left turns
    // false together with the new one turning true. The description must come after it, as it is
    // chosen by the flags.
    TransferDataFromWindow();
    UpdateDescription();
}

void qmProjectExportWizardStartPage::OnPageChanging(wxWizardEvent& event)
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    // The direction is true when moving forward. The wizard sends this event after it has taken
    // the page's data, so the flags are up to date, and before it fills the next page, so the
    // lists loaded below are there to be shown.
    if (!event.GetDirection() || !wizard)
        return;
    // Only an ending that names a kind of file goes: "Harbour.v1" and "Harbour.v2" export to names of their own.
    wizard->SetFilename(qmDocumentStem(wizard->GetFilename()) + GetExtension());
    // Both lists start with everything checked again.
    if (wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
        wizard->GetScrapSelectionsPage()->GetPanel()->LoadScraps();
    else
        wizard->GetRangePage()->GetPanel()->LoadEntries();
}

// ---------------------------------------------------------------------------------------------------
// Page 2: the scraps

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportWizardScrapSelections, wxWizardPage);

qmProjectExportWizardScrapSelections::qmProjectExportWizardScrapSelections(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmProjectExportWizardScrapSelections::Init()
{
    m_innerSizer = nullptr;
    m_panel = nullptr;
}

bool qmProjectExportWizardScrapSelections::Create(wxWizard* parent)
{
    ProjectExportCreatePage(this, parent, true);
    CreateControls();
    ProjectExportFitPage(this);
    return true;
}

void qmProjectExportWizardScrapSelections::CreateControls()
{
    m_innerSizer = ProjectExportPageColumn(this, _("Select Scraps to Export"),
                                           _("Only the checked scraps will be exported."), true);
    m_innerSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Scraps:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_panel = new qmScrapSelectionPanel(this, qmProjectExportWizard::ID_EXPORT_SCRAP_PANEL, wxDefaultPosition,
                                        wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    m_innerSizer->Add(m_panel, 1, wxEXPAND | wxALL, 5);
}

bool qmProjectExportWizardScrapSelections::TransferDataToWindow()
{
    // For a book this page has nothing to do: its panel was given no project. It answers true
    // because false would mean that the transfer failed.
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard || wizard->GetKind() != qmProjectExportWizard::KIND_SCRAPBOOK)
        return true;
    return wxWizardPage::TransferDataToWindow() && m_panel->TransferDataToWindow();
}

bool qmProjectExportWizardScrapSelections::TransferDataFromWindow()
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard || wizard->GetKind() != qmProjectExportWizard::KIND_SCRAPBOOK)
        return true;
    // The panel's selection is settled here, when the user leaves the page. Export reads it later
    // through GetSelection.
    return wxWizardPage::TransferDataFromWindow() && m_panel->TransferDataFromWindow();
}

wxWizardPage* qmProjectExportWizardScrapSelections::GetPrev() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    return wizard ? wizard->GetStartPage() : nullptr;
}

wxWizardPage* qmProjectExportWizardScrapSelections::GetNext() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    // Skips the range page, which belongs to books.
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Page 3: the entries

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportWizardRange, wxWizardPage);

qmProjectExportWizardRange::qmProjectExportWizardRange(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmProjectExportWizardRange::Init()
{
    m_panel = nullptr;
}

bool qmProjectExportWizardRange::Create(wxWizard* parent)
{
    ProjectExportCreatePage(this, parent, true);
    CreateControls();
    ProjectExportFitPage(this);
    return true;
}

void qmProjectExportWizardRange::CreateControls()
{
    wxBoxSizer* column = ProjectExportPageColumn(this, _("Select Entries to Export"),
                                                 _("Choose a range of entries to export."), true);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Entries:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_panel = new qmBookSelectionPanel(this, qmProjectExportWizard::ID_EXPORT_RANGE_PANEL, wxDefaultPosition,
                                       wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
    column->Add(m_panel, 1, wxEXPAND | wxALL, 5);
}

bool qmProjectExportWizardRange::TransferDataToWindow()
{
    // The mirror image of the scraps page: here a scrapbook is the kind with nothing to transfer,
    // and true again stands for no failure.
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard || wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
        return true;
    return wxWizardPage::TransferDataToWindow() && m_panel->TransferDataToWindow();
}

bool qmProjectExportWizardRange::TransferDataFromWindow()
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard || wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
        return true;
    // Brings the panel's entry names and check marks up to date before Export passes them to the
    // view.
    return wxWizardPage::TransferDataFromWindow() && m_panel->TransferDataFromWindow();
}

wxWizardPage* qmProjectExportWizardRange::GetPrev() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    return wizard ? wizard->GetStartPage() : nullptr;
}

wxWizardPage* qmProjectExportWizardRange::GetNext() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Page 4: the file

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportWizardFilename, wxWizardPage);

wxBEGIN_EVENT_TABLE(qmProjectExportWizardFilename, wxWizardPage)
    EVT_BUTTON(qmProjectExportWizard::ID_EXPORT_BROWSE, qmProjectExportWizardFilename::OnBrowse)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, qmProjectExportWizardFilename::OnPageChanging)
wxEND_EVENT_TABLE()

qmProjectExportWizardFilename::qmProjectExportWizardFilename(wxWizard* parent)
{
    Init();
    Create(parent);
}

void qmProjectExportWizardFilename::Init()
{
    m_filenameCtrl = nullptr;
}

bool qmProjectExportWizardFilename::Create(wxWizard* parent)
{
    ProjectExportCreatePage(this, parent, true);
    CreateControls();
    ProjectExportFitPage(this);
    return true;
}

void qmProjectExportWizardFilename::CreateControls()
{
    wxBoxSizer* column =
        ProjectExportPageColumn(this, _("Select Report Location"), _("Choose a location for your report."), true);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&File:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_filenameCtrl = new wxTextCtrl(this, qmProjectExportWizard::ID_EXPORT_FILENAME, wxEmptyString);
    // Tied to the wizard's own string, so the typed name lands there when the page is left. That
    // is why Export reads the name from the wizard and not from this field.
    if (qmProjectExportWizard* wizard = ProjectExportWizard())
        m_filenameCtrl->SetValidator(wxGenericValidator(&wizard->GetFilename()));
    qmSetControlHelp(m_filenameCtrl, _("The location of the report."));
    column->Add(m_filenameCtrl, 0, wxEXPAND | wxALL, 5);
    auto* browse = new wxButton(this, qmProjectExportWizard::ID_EXPORT_BROWSE, _("&Browse..."));
    qmSetControlHelp(browse, _("Click to browse for a report location."));
    column->Add(browse, 0, wxALIGN_RIGHT | wxALL, 5);
    // Takes up the spare height, which pushes the closing hint to the bottom of the page.
    column->Add(5, 5, 1, wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Now click on 'Next' to generate the report.")), 0,
                wxALIGN_LEFT | wxALL, 5);
}

wxWizardPage* qmProjectExportWizardFilename::GetPrev() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard)
        return nullptr;
    // Must match the fork in the start page's GetNext, or Back would lead to a page that the user
    // never saw.
    if (wizard->GetKind() == qmProjectExportWizard::KIND_JOURNAL ||
        wizard->GetKind() == qmProjectExportWizard::KIND_NOTEBOOK)
        return wizard->GetRangePage();
    return wizard->GetScrapSelectionsPage();
}

wxWizardPage* qmProjectExportWizardFilename::GetNext() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    return wizard ? wizard->GetFinishPage() : nullptr;
}

void qmProjectExportWizardFilename::OnBrowse(wxCommandEvent& /*event*/)
{
    // Read from the field, because text typed since the page appeared hasn't reached the wizard
    // yet.
    const wxFileName current(m_filenameCtrl->GetValue());
    // Asks for no overwrite prompt of its own: Export puts that question, and does so for typed
    // names as well as chosen ones.
    wxFileDialog dialog(wxGetTopLevelParent(this), _("Choose an export filename"),
                        qmChooserStartFolder(current.GetPath()),
                        current.GetFullName(), wxT("All files (*.*)|*.*"), wxFD_SAVE);
    if (dialog.ShowModal() == wxID_OK)
        m_filenameCtrl->SetValue(dialog.GetPath());
}

// Checks the name, then writes the file in the format and with the selection of the earlier pages.
// Any false result keeps the user on this page, because OnPageChanging vetoes the move. The checks
// run in a fixed order: source file, extension, source file again, absolute path, overwriting.
bool qmProjectExportWizardFilename::Export()
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    if (!wizard)
        return false;
    // Mended: the typed name could be the source itself (or an earlier export the writer wants kept);
    // the export would write over it unasked.
    const wxString source = ProjectExportSourcePath(*wizard);
    // Tells the user and returns true when the name leads to the source, so that callers can stop
    // at once.
    auto refuseSource = [this, &source](const wxString& name) {
        if (!ProjectExportSameFile(name, source))
            return false;
        wxMessageBox(wxString::Format(_("Sorry, %s is the file being exported. Please choose another file name."),
                                      name),
                     _("Export"), wxOK | wxICON_EXCLAMATION, this);
        return true;
    };
    const wxString typed = wizard->GetFilename();
    if (refuseSource(typed))
        return false;
    // The export is written in the chosen format whatever the name says: a bare name gets the format's
    // extension, and a name ending in another kind ("notes.txt" for OpenDocument) gets it in its place.
    const wxString path = qmWithKindExtension(typed, wizard->GetStartPage()->GetExtension().Mid(1));
    // The wizard and the field are changed together, so that the finish page opens the file really
    // written and the user sees its name if a later check stops the export.
    wizard->SetFilename(path);
    m_filenameCtrl->ChangeValue(path);
    // Speaks up only when a known ending was replaced. With OpenDocument chosen, "notes.txt" turns
    // into "notes.odt" and the user is told, while a bare "notes" gets ".odt" without a message.
    if (path != typed && qmIsKnownFileKind(wxGetFileExtension(typed)))
        wxMessageBox(wxString::Format(_("The name %s ends in the extension of another kind of file, so the "
                                        "export will be saved as %s."),
                                      typed, path),
                     _("Export"), wxOK | wxICON_INFORMATION, this);
    // Asked again because the new ending makes it another name, which may itself lead to the
    // source, through a link for instance.
    if (refuseSource(path))
        return false;
    // A relative name ("Silk/Road notes") would be written wherever the program happens to run: it is
    // refused here. A folder that is missing is told by the export itself, in its own words.
    if (!path.StartsWith(wxT("/")))
    {
        // Only a leading "/" counts as absolute, so "~/notes.html" is turned down here too.
        wxMessageBox(_("Please enter an absolute filename."), _("Export"), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    // A name not yet in use skips the question. Any answer but Yes leaves the existing file alone
    // and the user on this page.
    if (wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("Overwrite existing %s?"), path), _("Export"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return false;

    const qmProjectExportWizardStartPage& format = *wizard->GetStartPage();
    // Lasts until the function returns. It is created after the last question, so the messages
    // above appear with the normal pointer.
    wxBusyCursor busy;
    if (wizard->GetKind() == qmProjectExportWizard::KIND_SCRAPBOOK)
    {
        auto* module = qmDynamicCast<qmModule>(pmModule::FindModule(CLASSINFO(qmModule)));
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
        if (!module || !project)
            return false;
        // Settled when page 2 was left. Going forward from page 1 again reloads the list with
        // everything checked, so this is the choice made after the latest format change.
        const wxArrayInt& scraps = wizard->GetScrapSelectionsPage()->GetPanel()->GetSelection();
        if (format.m_html)
            return module->ExportScrapsToHtml(project, path, scraps);
        if (format.m_text)
            return module->ExportScrapsToText(project, path, scraps);
        // Both help formats share one call, and the last argument tells them apart: 1 for compiled
        // help, 0 for a help book.
        if (format.m_helpBook || format.m_compiledHelp)
            return module->ExportScrapsToHelp(project, path, scraps, format.m_compiledHelp ? 1 : 0);
        return module->ExportScrapsToOpenDocument(project, path, scraps);
    }
    qmBookView* view = wizard->GetBookView();
    if (!view || !view->GetBookDocument())
        return false;
    // Names and check flags go to the view together, unfiltered; the flags tell it which entries
    // were chosen.
    const qmBookSelectionPanel& panel = *wizard->GetRangePage()->GetPanel();
    if (format.m_html)
        return view->ExportHtml(path, qmBOOK_HTML_EMBED_PICTURES, panel.m_entryNames, panel.m_checkedFlags);
    if (format.m_text)
        return view->ExportText(path, panel.m_entryNames, panel.m_checkedFlags);
    return view->ExportOdt(path, 0, panel.m_entryNames, panel.m_checkedFlags);
}

// Going back exports nothing, since the direction is tested first. Returning from the finish page
// and pressing Next exports again, and Export then asks about overwriting the file it has just
// written.
void qmProjectExportWizardFilename::OnPageChanging(wxWizardEvent& event)
{
    // Not skipped: the wizard honours a veto only from a handler that took the event.
    if (event.GetDirection() && !Export())
        event.Veto();
}

// ---------------------------------------------------------------------------------------------------
// Page 5: done

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectExportFinishPage, wxWizardPage);

wxBEGIN_EVENT_TABLE(qmProjectExportFinishPage, wxWizardPage)
    EVT_BUTTON(qmProjectExportWizard::ID_EXPORT_VIEW_FILE, qmProjectExportFinishPage::OnViewFile)
    EVT_BUTTON(qmProjectExportWizard::ID_EXPORT_EXPLORE_FOLDER, qmProjectExportFinishPage::OnExploreFolder)
wxEND_EVENT_TABLE()

qmProjectExportFinishPage::qmProjectExportFinishPage(wxWizard* parent)
{
    Create(parent);
}

bool qmProjectExportFinishPage::Create(wxWizard* parent)
{
    // No recursive validation here, as the page has only two buttons and no data to transfer.
    ProjectExportCreatePage(this, parent, false);
    CreateControls();
    ProjectExportFitPage(this);
    return true;
}

void qmProjectExportFinishPage::CreateControls()
{
    wxBoxSizer* column = ProjectExportPageColumn(this, _("Report Exported"),
                                                 _("You have successfully exported your report."), true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* view = new wxButton(this, qmProjectExportWizard::ID_EXPORT_VIEW_FILE, _("&View File"));
    qmSetControlHelp(view, _("Click to view the file in the default application."));
    row->Add(view, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* explore = new wxButton(this, qmProjectExportWizard::ID_EXPORT_EXPLORE_FOLDER, _("Explore &Folder"));
    qmSetControlHelp(explore, _("Click to show the folder containing the report."));
    row->Add(explore, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

wxWizardPage* qmProjectExportFinishPage::GetPrev() const
{
    qmProjectExportWizard* wizard = ProjectExportWizard();
    // Back stays available after an export, so the same selection can be saved again under another
    // name.
    return wizard ? wizard->GetFilenamePage() : nullptr;
}

wxWizardPage* qmProjectExportFinishPage::GetNext() const
{
    // With no next page the wizard turns its Next button into Finish.
    return nullptr;
}

void qmProjectExportFinishPage::OnViewFile(wxCommandEvent& /*event*/)
{
    if (qmProjectExportWizard* wizard = ProjectExportWizard())
        LaunchFile(wizard->GetFilename(), this);
}

void qmProjectExportFinishPage::OnExploreFolder(wxCommandEvent& /*event*/)
{
    if (qmProjectExportWizard* wizard = ProjectExportWizard())
        OpenFolderInExplorer(wxFileName(wizard->GetFilename()).GetPath());
}

// ---------------------------------------------------------------------------------------------------

void qmInstallProjectExportWizard(bool install)
{
    // The commands reach the wizard through these two function pointers. Installing sets both, and
    // passing false sets both back to null.
    qmSetScrapbookExportRunner(install ? &qmProjectExportWizard::RunForScrapbook : nullptr);
    qmSetBookExportRunner(install ? &qmProjectExportWizard::RunForBook : nullptr);
}
