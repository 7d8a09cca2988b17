// Printing, preview and page setup of project documents: the manager writes the document (with its
// subtree) as one temporary HTML page and hands it to the HTML printer.
#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "projects/document.h"
#include "projects/frameworkutils.h"
#include "projects/htmlprinting.h"
#include "projects/projectmanager.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/dc.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmprint.h>
#include <wx/html/winpars.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Underlined text on a printed or previewed page. The toolkit draws a font's own underline on a scaled
// device context (as the HTML printer's pages are) as a thick black bar under the words; printing
// therefore draws underlines itself, as thin lines, from a mark placed after each underlined word.
class PrintingUnderlineMark : public wxHtmlCell
{
public:
    PrintingUnderlineMark(wxHtmlCell* word, wxHtmlCell* nextWord, const wxColour& colour)
        : m_word(word), m_nextWord(nextWord), m_colour(colour)
    {
        m_Width = m_Height = m_Descent = 0;
    }

    void Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) override
    {
        // The mark and its word share a container, so the word's place is relative to the same origin.
        const int height = m_word->GetHeight();
        const int baseline = y + m_word->GetPosY() + height - m_word->GetDescent();
        const int left = x + m_word->GetPosX();
        // Across the space to the next underlined word when it stands on the same line.
        int right = left + m_word->GetWidth();
        if (m_nextWord && m_nextWord->GetPosY() == m_word->GetPosY() && m_nextWord->GetPosX() > m_word->GetPosX())
            right = x + m_nextWord->GetPosX();
        const int thickness = std::max(1, height / 16);
        const int lineY = baseline + std::max(thickness, m_word->GetDescent() / 3);
        wxDCPenChanger pen(dc, wxPen(m_colour.IsOk() ? m_colour : *wxBLACK, thickness));
        dc.DrawLine(left, lineY, right, lineY);
    }

private:
    wxHtmlCell* m_word;
    wxHtmlCell* m_nextWord;
    wxColour m_colour;
};

// Parses the tag's inner part and puts a mark after each word it made, which draws that word's line.
void PrintingParseUnderlined(wxHtmlWinParser& parser, const wxHtmlTag& tag,
                             const std::function<void(const wxHtmlTag&)>& parseInner)
{
    wxHtmlContainerCell* container = parser.GetContainer();
    wxHtmlCell* before = container ? container->GetLastChild() : nullptr;
    const wxColour colour = parser.GetActualColor();
    parseInner(tag);
    if (!container)
        return;
    std::vector<wxHtmlCell*> words;
    for (wxHtmlCell* cell = before ? before->GetNext() : container->GetFirstChild(); cell; cell = cell->GetNext())
        if (qmDynamicCast<wxHtmlWordCell>(cell))
            words.push_back(cell);
    for (size_t i = 0; i < words.size(); ++i)
    {
        auto* mark = new PrintingUnderlineMark(words[i], i + 1 < words.size() ? words[i + 1] : nullptr, colour);
        // Right after its word, so that it lies on the word's line.
        if (words[i] == container->GetLastChild())
            container->InsertCell(mark);
        else
        {
            mark->SetParent(container);
            mark->SetNext(words[i]->GetNext());
            words[i]->SetNext(mark);
        }
    }
}

// <U> for the printing parser: the words keep a plain font and each gets a mark that draws its line.
class PrintingUnderlineHandler : public wxHtmlWinTagHandler
{
public:
    wxString GetSupportedTags() override { return wxT("U"); }

    bool HandleTag(const wxHtmlTag& tag) override
    {
        PrintingParseUnderlined(*m_WParser, tag, [this](const wxHtmlTag& inner) { ParseInner(inner); });
        return true;
    }
};

// A link (a web address, a shortcut's path) for the printing parser: the toolkit underlines its words with
// the font's own underline too. Printed, it keeps the link colour and gets the drawn lines of <U>; a
// printed page has nothing to click, so the link itself is not kept. An anchor without an address is
// left to the parser as it stands.
class PrintingLinkHandler : public wxHtmlWinTagHandler
{
public:
    wxString GetSupportedTags() override { return wxT("A"); }

    bool HandleTag(const wxHtmlTag& tag) override
    {
        if (!tag.HasParam(wxT("HREF")))
            return false;
        wxHtmlContainerCell* container = m_WParser->GetContainer();
        const wxColour before = m_WParser->GetActualColor();
        const wxColour link = m_WParser->GetLinkColor();
        m_WParser->SetActualColor(link);
        if (container)
            container->InsertCell(new wxHtmlColourCell(link));
        PrintingParseUnderlined(*m_WParser, tag, [this](const wxHtmlTag& inner) { ParseInner(inner); });
        m_WParser->SetActualColor(before);
        if (wxHtmlContainerCell* after = m_WParser->GetContainer())
            after->InsertCell(new wxHtmlColourCell(before));
        return true;
    }
};

class PrintingUnderlineModule : public wxHtmlTagsModule
{
public:
    void FillHandlersTable(wxHtmlWinParser* parser) override
    {
        parser->AddTagHandler(new PrintingUnderlineHandler);
        parser->AddTagHandler(new PrintingLinkHandler);
    }
};

// The printer's parsers are made while it takes the page: the printing underline serves them alone.
class PrintingUnderlineScope
{
public:
    PrintingUnderlineScope() { wxHtmlWinParser::AddModule(&Module()); }
    ~PrintingUnderlineScope() { wxHtmlWinParser::RemoveModule(&Module()); }
    PrintingUnderlineScope(const PrintingUnderlineScope&) = delete;
    PrintingUnderlineScope& operator=(const PrintingUnderlineScope&) = delete;

private:
    static PrintingUnderlineModule& Module()
    {
        static PrintingUnderlineModule module;
        return module;
    }
};

wxString PrintingProjectTitle(pmDocument* document)
{
    pmProjectServices* services = pmGetProjectServices();
    if (services && document->GetProject())
        return services->GetTitle(document->GetProject());
    return wxString();
}

void PrintingWritePageHead(wxTextOutputStream& stream, const wxString& title)
{
    stream << "<HTML><HEAD>\n";
    stream << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" << "utf-8" << "\">\n";
    stream << "<TITLE>" << pmTextAsHtml(title) << "</TITLE></HEAD>\n";
    stream << "<BODY>\n";
    stream << "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n";
}

// A new, exclusively created file in the temporary folder whose name starts with the application's name
// (reduced to a plain file name, so a name with separators cannot move it elsewhere).
wxString PrintingMakeTempFile(const wxString& appName)
{
    wxString prefix = wxFileName(appName).GetFullName();
    if (prefix.empty())
        prefix = wxT("print");
    return wxMakeTempFileName(wxFileName(wxFileName::GetTempDir(), prefix).GetFullPath());
}

bool PrintingIdSelected(pmDocument* document, const wxArrayLong* filter)
{
    return !filter || filter->Index(document->GetFileId()) != wxNOT_FOUND;
}

// Clears the manager's printing flag when the job ends, however it ends.
struct PrintingFlagReset
{
    explicit PrintingFlagReset(pmProjectManager* manager) : m_manager(manager) {}
    ~PrintingFlagReset() { m_manager->SetHtmlRenderingFlags(0); }
    pmProjectManager* m_manager;
};
} // namespace

bool pmProjectManager::CanPrintDocument()
{
    pmDocument* selection = GetSelectedDocument();
    if (!selection)
        return false;
    if (selection->IsProjectRootNode())
        return !selection->GetChildren().IsEmpty();
    return !selection->IsRootDocument();
}

bool pmProjectManager::PrintDocument()
{
    wxBusyCursor busy;
    if (!CanPrintDocument())
        return false;
    return PrintOrPreview(GetSelectedDocument(), true, true, 1, nullptr);
}

bool pmProjectManager::PreviewDocument()
{
    DeleteTempPrintFiles();
    wxBusyCursor busy;
    if (!CanPrintDocument())
        return false;
    return PrintOrPreview(GetSelectedDocument(), false, true, 1, nullptr);
}

bool pmProjectManager::PageSetup()
{
    if (!m_printer)
    {
        MessageBox(_("No print controller found, unable to continue."), _("Page Setup"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    m_printer->PageSetup();
    return true;
}

pmPrintOutcome pmProjectManager::SendHtmlFileToPrinter(const wxString& path, bool print)
{
    if (!m_printer)
    {
        wxLogError(wxT("No HTML printer is set; %s was not handed on."), path);
        return pmPrintOutcome::Failed;
    }
    return pmSendHtmlFile(*m_printer, path, print);
}

bool pmProjectManager::PrintOrPreview(pmDocument* document, bool print, bool wholePage, int printingFlag,
                                      const wxArrayLong* filter)
{
    if (!document)
        return false;
    const wxString path = PrintingMakeTempFile(GetAppName());
    if (path.empty())
        return false;
    wxFFile file(path, wxT("w+b"));
    if (!file.IsOpened())
    {
        wxRemoveFile(path);
        return false;
    }
    SetHtmlRenderingFlags(printingFlag);
    PrintingFlagReset resetFlag(this);
    AddTemporaryFile(path);

    const wxString projectTitle = PrintingProjectTitle(document);
    bool written = true;
    {
        wxFFileOutputStream output(file);
        wxTextOutputStream text(output, wxEOL_NATIVE, wxConvUTF8);
        if (wholePage)
            PrintingWritePageHead(text, projectTitle);
        else
            written = document->WriteHtmlHeader(text);
        if (pmProjectServices* services = pmGetProjectServices())
            if (document->GetProject())
                services->SetHtmlOutputPath(document->GetProject(), path);
        written = written && WriteDocumentHtmlForPrinting(document, text, wholePage, filter);
        written = written && document->WriteHtmlFooter(text);
        text.Flush();
        written = written && output.IsOk();
    }
    written = file.Close() && written;
    if (!written)
    {
        MessageBox(_("Sorry, could not print or preview this document."), _("Printing Problem"),
                   wxOK | wxICON_EXCLAMATION);
        return false;
    }

    if (m_printer)
        m_printer->SetHeader(pmTextAsHtml(projectTitle) + wxT(" (@PAGENUM@/@PAGESCNT@)<hr>"));
    pmPrintOutcome outcome = pmPrintOutcome::Failed;
    {
        PrintingUnderlineScope underlines;
        outcome = SendHtmlFileToPrinter(path, print);
    }
    if (outcome == pmPrintOutcome::Failed)
        MessageBox(pmPrintFailureText(print), pmPrintProblemCaption(), wxOK | wxICON_EXCLAMATION);
    return outcome == pmPrintOutcome::Done;
}

bool pmProjectManager::WriteDocumentHtmlForPrinting(pmDocument* document, wxTextOutputStream& stream, bool recurse,
                                                    const wxArrayLong* filter)
{
    if (!document->IsProjectRootNode() && PrintingIdSelected(document, filter))
    {
        if (!document->WriteHtmlBody(stream, 0))
            return false;
        stream << "<P>";
    }
    if (recurse)
        for (pmDocument* child : document->GetChildren())
            if (!WriteDocumentHtmlForPrinting(child, stream, true, filter))
                return false;
    return true;
}
