/*
 * Fills a two-page dialog with text drawn from a document. Construction has a fixed order: the
 * document pointer is stored, the window is created, CreateControls builds the pages and ends by
 * calling WriteDebugInfo, and then the HTML page is set. The two Format functions are static and
 * take what they report on as an argument, so their text can be had without a dialog. A null
 * document is accepted: the summary keeps its labels with blank values, and the debug page stays
 * empty.
 */
#include "outline/editor/projectsummarydialog.h"

#include "controls/bookpagesize.h"
#include "controls/pvhtmlwindow.h"
#include "foundation/text/htmlbuilder.h"
#include "outline/model/document.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(qmPlotweaveProjectSummaryDialog, pvDocumentPropertiesDialog);

qmPlotweaveProjectSummaryDialog::qmPlotweaveProjectSummaryDialog(qmPlotweaveDocument* document, wxWindow* parent,
                                                                 wxWindowID id, const wxString& title,
                                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_document(document)
{
    // The window must exist before CreateControls can give it children. The resize border is added
    // whatever style the caller passes.
    wxDialog::Create(parent, id, title, pos, size, style | wxRESIZE_BORDER, wxT("dialog"));
    CreateControls();
    if (m_htmlWindow)
        m_htmlWindow->SetPage(FormatSummaryPage(m_document));
}

void qmPlotweaveProjectSummaryDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(550, 350), 0, wxT("notebook"));
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    // With the id wxID_CANCEL, Escape works like the button, and no handler is needed here.
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 10);
    close->SetDefault();
    close->SetFocus();

    notebook->AddPage(CreateHtmlWindow(notebook, wxBORDER_NONE), _("Summary"), true);
    // Read-only stops typing by the user, but AppendText from WriteDebugInfo still works.
    m_debugText = new qmMultiLineTextCtrl(notebook, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxBORDER_NONE | wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, wxT("text"));
    notebook->AddPage(m_debugText, _("Debug"), false);
    // The summary page asks for more height than the notebook's initial size leaves it.
    qmFitBookToPages(notebook);

    // The pages are children of the notebook, not of the dialog, so validation has to be told to
    // descend.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    SetSizer(sizer);
    Layout();
    // The fitted size replaces the one given to the constructor. SetSizeHints then makes it the
    // minimum, so the user can enlarge the dialog but not shrink it below its contents.
    sizer->Fit(this);
    sizer->SetSizeHints(this);
    WriteDebugInfo();
}

wxString qmPlotweaveProjectSummaryDialog::FormatSummaryPage(qmPlotweaveDocument* document)
{
    wxString name, fileName, length, cards, description, copyright;
    if (document)
    {
        qmPlotweaveStatistics statistics;
        statistics.Compute(document);
        int cardCount = 0;
        // The total runs over all sheets, not just the current one: sheets with 3, 0 and 5 cards
        // give 8.
        for (int i = 0; i < document->GetSheets().GetCount(); i++)
            cardCount += document->GetSheets().GetSheet(i)->CountCards();
        name = document->GetProjectName();
        fileName = document->GetFilename();
        length = wxString::Format(_("%d words and %d characters"), statistics.GetContentWords(),
                                  statistics.GetContentCharacters());
        cards = wxString::Format(wxT("%d"), cardCount);
        description = document->GetProjectDescription();
        copyright = document->GetProjectCopyright();
    }
    // Each row is a label and its value, and row order is page order. A further property needs
    // only a row here and a value above.
    const wxString entries[][2] = {{_("Name:"), name},
                                   {_("File name:"), fileName},
                                   {_("Content length:"), length},
                                   {_("Total number of cards:"), cards},
                                   {_("Description:"), description},
                                   {_("Copyright:"), copyright}};

    qmHtmlBuilder page;
    page.BeginHtml().BeginBody(wxEmptyString);
    page.BeginHeading(3).AppendEscaped(_("Plotweave Project Properties")).EndHeading(3).AddRule();
    // Values are the user's own text: unescaped, a project name such as "A <b> C" would be read as
    // markup.
    for (const auto& entry : entries)
        page.BeginBold().AppendEscaped(entry[0]).EndBold().AddLineBreak().AppendEscaped(entry[1]).AddParagraph();
    page.EndBody().EndHtml();
    return page.GetText();
}

wxString qmPlotweaveProjectSummaryDialog::FormatDebugInfo(const qmPlotweaveSheet* sheet)
{
    if (!sheet)
        return wxString();
    wxString text = wxString::Format(wxT("Debug Info for Sheet %s\n\n"), sheet->GetName());
    for (int index = 0; index < sheet->GetLevelCount(); index++)
    {
        const qmPlotweaveLevel* level = sheet->GetLevel(index);
        // A missing level is reported under its index and the loop goes on, so the later levels
        // keep their true numbers.
        if (!level)
        {
            text += wxString::Format(wxT("*** No level %d"), index) + wxT("\n");
            continue;
        }
        text += wxString::Format(wxT("Level %d"), index) + wxT("\n\n");
        const qmPlotweaveColumns& columns = level->GetColumns();
        for (int column = 0; column < columns.GetCount(); column++)
        {
            const qmColumnRange range = columns.GetColumnRange(column);
            // A column 0 with low 0 and high 2 gives "Col 0: (0, 2)" followed by a blank line.
            text += wxString::Format(wxT("Col %i: (%d, %d)\n"), column, range.GetLow(), range.GetHigh()) + wxT("\n");
        }
    }
    text += wxT("\n");
    wxString messages;
    // The messages are used only on failure. A report without the "***" integrity line therefore
    // means that the check passed.
    if (!sheet->CheckIntegrity(messages))
        text += wxT("*** Integrity check failed\n\n") + messages;
    return text;
}

void qmPlotweaveProjectSummaryDialog::WriteDebugInfo()
{
    qmPlotweaveViewLink* view = m_document ? m_document->GetViewLink() : nullptr;
    qmPlotweaveSheet* sheet = view ? view->GetCurrentSheet() : nullptr;
    if (!m_debugText || !sheet)
        return;
    // The text is added after what the control already holds, so a second call would put another
    // report below the first.
    m_debugText->AppendText(FormatDebugInfo(sheet));
}
