// Printing, preview and page setup of project documents: the manager writes the document (with its
// subtree) as one temporary HTML page and hands it to the HTML printer.
#include "foundation/files/safesave.h"
#include "projects/document.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace
{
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

bool pmProjectManager::SendHtmlFileToPrinter(const wxString& path, bool print)
{
    if (!m_printer)
    {
        wxLogError(wxT("No HTML printer is set; %s was not handed on."), path);
        return false;
    }
    return print ? m_printer->PrintFile(path) : m_printer->PreviewFile(path);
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
    if (SendHtmlFileToPrinter(path, print))
        return true;
    MessageBox(print ? _("Sorry, printing failed.") : _("Sorry, preview failed."), _("Printing Problem"),
               wxOK | wxICON_EXCLAMATION);
    return false;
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
