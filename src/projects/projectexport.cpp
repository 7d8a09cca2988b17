// A project exported as a small web site: "index.htm" (a frameset), "toolbar.htm" (the tree of links),
// "front.htm" (the first page) and one page per document, written by the document itself.
//
// Every file is formed in memory in UTF-8 with CR LF line ends and then saved through a temporary file
// (asking "Try again?" when that fails), so an earlier export stays whole until a page is replaced and a
// failed page makes the export answer false.
#include "projects/project.h"

#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include <ctime>

namespace
{
// Collects one page's text in UTF-8 with CR LF line ends, the form every exported file has.
class ProjectExportPage
{
public:
    ProjectExportPage() : m_text(m_bytes, wxEOL_DOS, wxConvUTF8) {}
    wxTextOutputStream& Text() { return m_text; }
    // Saves the page; false when the writer gave up after a failure.
    bool SaveTo(const wxString& path)
    {
        m_text.Flush();
        const size_t size = m_bytes.GetSize();
        std::string bytes(size, '\0');
        if (size > 0)
            m_bytes.CopyTo(&bytes[0], size);
        return wxSaveTextFileWithRetry(path, wxString::FromUTF8(bytes.data(), bytes.size()), nullptr, wxEmptyString,
                                       0, false);
    }

private:
    wxMemoryOutputStream m_bytes;
    wxTextOutputStream m_text;
};

// Text for a double-quoted attribute value: escaped as page text, quotes included.
wxString ProjectExportAttribute(const wxString& text)
{
    wxString escaped = pmTextAsHtml(text);
    escaped.Replace("\"", "&quot;");
    return escaped;
}

wxString ProjectExportManagerName()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetAppName() : wxString();
}

// The first four lines of the fixed pages: the page head with the project's title.
void ProjectExportWriteHead(wxTextOutputStream& out, const wxString& title)
{
    out << "<HTML>" << endl;
    out << "<HEAD>" << endl;
    out << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" << "utf-8" << "\">" << endl;
    out << "<TITLE>" << pmTextAsHtml(title) << "</TITLE></HEAD>" << endl;
}

// The C library's 24-character date form, e.g. "Sat Dec 13 01:23:45 2025".
wxString ProjectExportDateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64] = {};
    std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &local);
    return wxString::FromAscii(buffer);
}
} // namespace

bool pmProject::ExportToHtml()
{
    ResetHtmlPageNumber();
    if (m_htmlPath.empty())
    {
        m_modified = true;
        m_htmlPath = GetDataFolder();
    }
    wxDirDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, _("Please choose an HTML output folder"),
                       qmChooserStartFolder(m_htmlPath), wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize,
                       "wxDirCtrl");
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return false;
    return ExportHtmlToFolder(dialog.GetPath());
}

bool pmProject::ExportHtmlToFolder(const wxString& folder)
{
    ResetHtmlPageNumber();
    if (folder != m_htmlPath)
    {
        m_modified = true;
        m_htmlPath = folder;
    }
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (manager)
            manager->MessageBox(_("Sorry, could not create this folder."), _("HTML Export Problem"),
                                wxOK | wxICON_EXCLAMATION);
        return false;
    }
    wxBusyCursor busy;
    SaveModifiedDocuments(false);
    if (!WriteHtmlIndexPage(wxFileName(folder, "index.htm").GetFullPath()) ||
        !WriteHtmlFrontPage(wxFileName(folder, "front.htm").GetFullPath()))
        return false;
    ProjectExportPage toolbar;
    bool written = WriteHtmlToolbarStart(toolbar.Text());
    written = written && WriteHtmlDocumentPages(m_rootNode, toolbar.Text(), folder);
    written = written && WriteHtmlToolbarEnd(toolbar.Text());
    // The index frame is complete on the disk before the browser is asked to show the site.
    if (!written || !toolbar.SaveTo(wxFileName(folder, "toolbar.htm").GetFullPath()))
        return false;
    pmShellOpen(wxFileName(folder, "index.htm").GetFullPath());
    return true;
}

bool pmProject::WriteHtmlIndexPage(const wxString& path)
{
    ProjectExportPage page;
    wxTextOutputStream& out = page.Text();
    ProjectExportWriteHead(out, GetDisplayTitle());
    out << "<FRAMESET COLS=\"300,*\">" << endl;
    out << "<FRAME SRC=\"toolbar.htm\" NAME=\"toolbar\">" << endl;
    out << "<FRAME SRC=\"front.htm\" NAME=\"mainwindow\">" << endl;
    out << "</FRAMESET>" << endl;
    out << "<NOFRAMES>" << endl;
    out << "<BODY>" << endl;
    out << "Sorry, you need a browser that supports frames.<P>" << endl;
    out << "Please click <a href=\"toolbar.htm\">here</a> to view the project index." << endl;
    out << "</BODY>" << endl;
    out << "</NOFRAMES>" << endl;
    out << "</HTML>" << endl;
    return page.SaveTo(path);
}

bool pmProject::WriteHtmlFrontPage(const wxString& path)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString address = manager ? manager->GetWebAddress() : wxString();
    ProjectExportPage page;
    wxTextOutputStream& out = page.Text();
    ProjectExportWriteHead(out, GetDisplayTitle());
    out << "<BODY>" << endl;
    out << "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">" << endl;
    out << "<IMG SRC=\"logo.jpg\" ALIGN=RIGHT>" << endl;
    out << "<H3>" << pmTextAsHtml(GetDisplayTitle()) << "</H3>" << endl;
    out << endl;
    out << _("Generated by ") << pmTextAsHtml(ProjectExportManagerName()) << ", " << ProjectExportDateText() << "<p>"
        << endl;
    out << "<a href=\"" << ProjectExportAttribute(address) << "\" target=_new>" << pmTextAsHtml(address) << "</a><P>" << endl;
    out << endl;
    out << "</FONT></BODY></HTML>" << endl;
    return page.SaveTo(path);
}

bool pmProject::WriteHtmlToolbarStart(wxTextOutputStream& out)
{
    ProjectExportWriteHead(out, GetDisplayTitle());
    out << "<BODY BACKGROUND=\"tbbkgrnd.gif\" LINK=\"#000000\" VLINK=\"#000000\" ALINK=\"#000000\">" << endl;
    out << "<TABLE>" << endl;
    out << "<FONT FACE=\"Arial, Lucida Sans, Helvetica\" SIZE=+1>" << endl;
    out << "<B><A HREF=\"front.htm\" TARGET=\"mainwindow\" STYLE=\"text-decoration:none;\">"
        << "<img src=\"project.gif\" border=0> " << pmTextAsHtml(GetDisplayTitle()) << "</A></B>" << endl;
    out << "<HR NOSHADE COLOR=\"#000000\">" << endl;
    out << "</FONT>" << endl;
    out << "<TR>" << endl;
    out << "<TD NOWRAP>" << endl;
    out << "<FONT FACE=\"Arial, Lucida Sans, Helvetica\" SIZE=-2>" << endl;
    return true;
}

bool pmProject::WriteHtmlToolbarEnd(wxTextOutputStream& out)
{
    out << "</FONT>" << endl;
    out << "</TD>" << endl;
    out << "</TR>" << endl;
    out << "</TABLE>" << endl;
    out << "</BODY>" << endl;
    out << "</HTML>" << endl;
    return true;
}

bool pmProject::WriteHtmlDocumentPages(pmDocument* document, wxTextOutputStream& index, const wxString& folder)
{
    if (!document)
        return true;
    if (!document->IsProjectRootNode())
    {
        const wxString pageName = MakeHtmlPageName("note", "htm");
        const wxString pagePath = wxFileName(folder, pageName).GetFullPath();
        m_lastHtmlPage = pagePath;
        ProjectExportPage page;
        document->WriteHtmlHeader(page.Text());
        document->WriteHtmlBody(page.Text(), 0);
        document->WriteHtmlFooter(page.Text());
        if (!page.SaveTo(pagePath))
            return false;
        index << "<a href=\"" << pageName << "\" target=\"mainwindow\" style=\"text-decoration:none;\" TITLE=\""
              << ProjectExportAttribute(document->GetTitle()) << "\"><img src=\""
              << ProjectExportAttribute(document->GetHtmlIconFileName()) << "\" border=0> "
              << pmTextAsHtml(document->GetTitle()) << "</a><BR>" << endl;
    }
    if (document->GetChildren().empty())
        return true;
    index << "<dl>" << endl;
    for (pmDocument* child : document->GetChildren())
        if (!WriteHtmlDocumentPages(child, index, folder))
            return false;
    index << "</dl>" << endl;
    return true;
}
