/*
 * Asks which scraps or entries go into a print or preview and hands the answer back to the
 * scrapbook and book tools. The install function at the end gives the tools two functions; each
 * builds the dialog on the stack, runs it modally and copies the selection out only after OK. The
 * dialog makes both a scrap panel and a book panel, hides the one its kind does not need and fills
 * the other from the current project or the main window's book. Its transfer overrides pick the
 * panel by the same kind, after the base class has run the validator behind the check box.
 */
#include "filesets/projectprintselections.h"

#include "books/bookdocument.h"
#include "books/bookselectionpanel.h"
#include "books/bookview.h"
#include "books/bookwindow.h"
#include "foundation/kindcast.h"
#include "projects/configvalidator.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapselectionpanel.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/windowhelpers.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/cshelp.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// KIND_JOURNAL picks the journal window and every other value the notebook window. A null result
// means no main frame, no window of that sort or no document in it, so callers must expect null.
qmBookDocument* qmGetMainFrameBookOfKind(int kind)
{
    qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame());
    if (!frame)
        return nullptr;
    auto* window = qmDynamicCast<qmBookWindow>(kind == qmPrintProjectSelectionsDialog::KIND_JOURNAL ? frame->GetJournalWindow()
                                                                                      : frame->GetNotebookWindow());
    return window ? window->GetBookDocument() : nullptr;
}

wxIMPLEMENT_DYNAMIC_CLASS(qmPrintProjectSelectionsDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(qmPrintProjectSelectionsDialog, wxScrollingDialog)
    EVT_BUTTON(wxID_HELP, qmPrintProjectSelectionsDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
const wxChar* const PrintSelectionsKey = wxT("General/ShowBookAndScrapbookPrintSelectionsDialog");

// Prefers the project manager's configuration and falls back on the global one. Get(false) does
// not create a configuration on demand, so the result can be null and has to be checked.
wxConfigBase* PrintSelectionsConfig()
{
    if (pmProjectManager* projects = pmProjectManager::GetProjectManager())
        if (projects->GetConfig())
            return projects->GetConfig();
    return wxConfigBase::Get(false);
}

} // namespace

qmPrintProjectSelectionsDialog::qmPrintProjectSelectionsDialog(bool preview, int kind, wxWindow* parent,
                                                               wxWindowID id, const wxString& title,
                                                               const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to come first: it resets the kind, the preview flag and the panel pointers that
    // Create then sets.
    Init();
    Create(preview, kind, parent, id, title, pos, size, style);
}

void qmPrintProjectSelectionsDialog::Init()
{
    wxScrollingDialog::Init();
    m_innerSizer = nullptr;
    m_heading = nullptr;
    m_instruction = nullptr;
    m_bookPanel = nullptr;
    m_scrapPanel = nullptr;
    m_kind = 0;
    m_preview = false;
}

bool qmPrintProjectSelectionsDialog::Create(bool preview, int kind, wxWindow* parent, wxWindowID id,
                                            const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    // Both are stored before CreateControls runs, because it reads them to word the labels and to
    // choose the panel.
    m_kind = kind;
    m_preview = preview;
    // Set before the window is created, when the context-help style still takes effect. The
    // recursive flag extends validation and data transfer to nested windows; the blocking flag
    // keeps command events from travelling on to the parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, title, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
    {
        // CreateControls has already hidden the unused panel, so the sizer measures room for one
        // panel only. The fitted size replaces the one passed in and becomes the smallest the
        // dialog can be resized to.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

// Makes both panels whatever the kind and hides one at the end, so both panel getters return a
// window after a successful Create.
void qmPrintProjectSelectionsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_innerSizer = new wxBoxSizer(wxVERTICAL);
    top->Add(m_innerSizer, 1, wxEXPAND | wxALL, 5);

    // Made with its final text: the bold face is measured once, before the dialog first shows.
    m_heading = new wxStaticText(this, wxID_STATIC, m_preview ? _("Preview Project") : _("Print Project"));
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(m_heading, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    m_innerSizer->Add(m_heading, 0, wxALIGN_LEFT | wxALL, 5);
    m_instruction = new wxStaticText(this, wxID_STATIC, _("Choose the parts of the project you wish to print."));
    m_innerSizer->Add(m_instruction, 0, wxALIGN_LEFT | wxALL, 5);
    m_innerSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Selections:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_bookPanel = new qmBookSelectionPanel(this, ID_PRINT_BOOK_PANEL, wxDefaultPosition, wxSize(350, 260),
                                           wxNO_BORDER | wxTAB_TRAVERSAL);
    m_innerSizer->Add(m_bookPanel, 1, wxEXPAND | wxALL, 5);
    m_scrapPanel = new qmScrapSelectionPanel(this, ID_PRINT_SCRAP_PANEL, wxDefaultPosition, wxSize(350, 300),
                                             wxNO_BORDER | wxTAB_TRAVERSAL);
    m_innerSizer->Add(m_scrapPanel, 1, wxEXPAND | wxALL, 5);
    m_innerSizer->Add(5, 5, 0, wxALL, 0);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_innerSizer->Add(row, 0, wxEXPAND | wxALL, 0);
    auto* showNextTime = new wxCheckBox(this, ID_PRINT_SHOW_NEXT_TIME, _("Show &next time"));
    qmSetControlHelp(showNextTime, _("Clear to avoid showing this dialog in future."));
    // The validator loads the box from the key and writes it back in the data transfers, so Cancel
    // leaves the key alone. SetValidator keeps its own clone, which is why a temporary will do.
    // Without a configuration the box still shows, but its state is not stored.
    if (wxConfigBase* config = PrintSelectionsConfig())
        showNextTime->SetValidator(wxConfigValidator(PrintSelectionsKey, wxCONFIG_VALIDATOR_YES_NO, config));
    row->Add(showNextTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    qmSetControlHelp(ok, _("Confirms your selections."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmSetControlHelp(cancel, _("Cancels this operation."));
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmSetControlHelp(help, _("Shows further help."));
    buttons->AddButton(help);
    // Realize puts the buttons in the platform's order, so it must follow the last AddButton.
    buttons->Realize();
    row->Add(buttons, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ok->SetDefault();

    if (m_kind == KIND_SCRAPBOOK)
    {
        m_innerSizer->Hide(m_bookPanel);
        pmProjectManager* projects = pmProjectManager::GetProjectManager();
        // The project has to be set before LoadScraps, which fills the panel. Without a project
        // manager the panel gets a null project.
        m_scrapPanel->SetProject(projects ? projects->GetCurrentProject() : nullptr);
        m_scrapPanel->LoadScraps();
    }
    else
    {
        m_innerSizer->Hide(m_scrapPanel);
        // The document and the journal flag are set before LoadEntries, so that the entries are
        // loaded for the right book. The document is null when the main window has no such book.
        m_bookPanel->m_document = qmGetMainFrameBookOfKind(m_kind);
        m_bookPanel->m_isJournal = m_kind == KIND_JOURNAL;
        m_bookPanel->LoadEntries();
    }
    m_instruction->SetLabel(m_preview ? _("Choose the parts of the project you wish to preview.")
                                      : _("Choose the parts of the project you wish to print."));
}

bool qmPrintProjectSelectionsDialog::TransferDataToWindow()
{
    // Called by wxWidgets when the dialog is initialised for showing. The base class serves the
    // check box's validator, then the visible panel is filled explicitly. The result is true
    // whatever either call reports.
    wxScrollingDialog::TransferDataToWindow();
    if (m_kind == KIND_SCRAPBOOK)
        m_scrapPanel->TransferDataToWindow();
    else
        m_bookPanel->TransferDataToWindow();
    return true;
}

bool qmPrintProjectSelectionsDialog::TransferDataFromWindow()
{
    // Runs when OK is pressed, before ShowModal returns, so the panel's selection is up to date by
    // the time the asking functions below read it.
    wxScrollingDialog::TransferDataFromWindow();
    if (m_kind == KIND_SCRAPBOOK)
        m_scrapPanel->TransferDataFromWindow();
    else
        m_bookPanel->TransferDataFromWindow();
    return true;
}

void qmPrintProjectSelectionsDialog::OnHelp(wxCommandEvent& /*event*/)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(1125, this);
}

bool qmPrintProjectSelectionsDialog::ShowToolTips()
{
    return GetToolTipsSetting();
}

// ---- Installed into the tools ----

namespace
{
bool PrintSelectionsAskScraps(pmProject* /*project*/, bool print, const wxString& title, wxArrayInt& selection)
{
    // The tool passes "print" while the dialog takes "preview", hence the negation. The project
    // argument is not used: the panel lists the project manager's current project.
    qmPrintProjectSelectionsDialog dialog(!print, qmPrintProjectSelectionsDialog::KIND_SCRAPBOOK,
                                          qmMainFrameWindow(GetMainFrame()), wxID_ANY, title);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied out here because the panel is destroyed with the dialog on return. After a cancel the
    // caller's array stays untouched.
    selection = dialog.GetScrapPanel()->GetSelection();
    return true;
}

bool PrintSelectionsAskEntries(qmBookView& view, bool preview, const wxString& title, wxArrayString& names,
                               wxArrayInt& flags)
{
    // The kind comes from the view's tool name: "Journal" gives KIND_JOURNAL, any other name
    // KIND_NOTEBOOK.
    const int kind = view.GetToolName() == wxT("Journal") ? qmPrintProjectSelectionsDialog::KIND_JOURNAL
                                                          : qmPrintProjectSelectionsDialog::KIND_NOTEBOOK;
    qmPrintProjectSelectionsDialog dialog(preview, kind, qmMainFrameWindow(GetMainFrame()), wxID_ANY, title);
    // The book of the view that prints, also where the main window shows another (or none).
    qmBookSelectionPanel* panel = dialog.GetBookPanel();
    if (panel->m_document != view.GetBookDocument())
    {
        // CreateControls loaded the main window's book, so a different document needs a second
        // LoadEntries. This must happen before ShowModal, which transfers the data to the window.
        panel->m_document = view.GetBookDocument();
        panel->LoadEntries();
    }
    if (dialog.ShowModal() != wxID_OK)
        return false;
    names = panel->m_entryNames;
    flags = panel->m_checkedFlags;
    return true;
}
} // namespace

void qmInstallProjectPrintSelections(bool install)
{
    qmSetScrapPrintSelectionsAsker(install ? PrintSelectionsAskScraps : nullptr);
    qmSetBookPrintSelectionsAsker(install ? PrintSelectionsAskEntries : nullptr);
}
