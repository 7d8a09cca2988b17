#include "foundation/files/helpcompiler.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/archivefs.h"

#include "foundation/encodings/accents.h"
#include "foundation/encodings/charsets.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/files/streamcopy.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/htmlcheck.h"
#include "foundation/ui/writermessage.h"

#include <wx/busyinfo.h>
#include <wx/filefn.h>
#include <wx/filesys.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/stream.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// What the compiler said of its failure: its error lines, else the last lines it wrote.
wxString HelpCompilerComplaint(const wxArrayString& output, const wxArrayString& errors)
{
    wxArrayString lines;
    for (const wxArrayString* stream : {&output, &errors})
        for (const wxString& line : *stream)
        {
            const wxString trimmed = wxString(line).Trim(true).Trim(false);
            if (!trimmed.empty())
                lines.Add(trimmed);
        }
    wxArrayString complaint;
    for (const wxString& line : lines)
        if (line.Contains(wxS("Error")) || line.Contains(wxS("error")) || line.StartsWith(wxS("Warning")))
            complaint.Add(line);
    if (complaint.empty())
        for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); i++)
            complaint.Add(lines[i]);
    const size_t kMostLines = 6;
    if (complaint.size() > kMostLines)
        complaint.RemoveAt(kMostLines, complaint.size() - kMostLines);
    return wxJoin(complaint, '\n', '\0');
}

void HelpCompilerReadLines(wxInputStream* stream, wxArrayString& lines)
{
    if (!stream)
        return;
    // What the compiler wrote up to a failed read or the cap is still worth showing.
    const size_t kMostBytes = 4 * 1024 * 1024;
    std::string bytes;
    wxReadStreamToEnd(*stream, kMostBytes, bytes);
    // The compiler echoes names in whatever bytes it was given: text that is not UTF-8 is shown as Latin-1.
    const wxString text = wxStringFromUTF8Checked(bytes.data(), bytes.size());
    lines = wxSplit(text, '\n', '\0');
}
} // namespace

bool qmRunHelpCompiler(const wxString& compilerDir, const wxString& workFolder, const wxString& projectFile,
                       wxString* problem)
{
    const wxString program = wxJoinPath(compilerDir, wxS("chmcmd"));
    const wxScopedCharBuffer programBytes = program.utf8_str();
    const wxScopedCharBuffer argumentBytes = projectFile.utf8_str();
    const char* argv[] = {programBytes.data(), argumentBytes.data(), nullptr};
    wxExecuteEnv env;
    env.cwd = workFolder;
    wxGetEnvMap(&env.env);
    // Without events: nothing of the window may run (and reach the report) while the compiler works. Its
    // output is kept for the message of a failure.
    wxProcess process;
    process.Redirect();
    long status = wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS, &process, &env);
    if (status == 0)
        return true;
    // The toolkit hands an exit status above 127 back as a negative byte; -1 alone means not started.
    if (status < -1)
        status &= 0xFF;
    wxArrayString output, errors;
    HelpCompilerReadLines(process.GetInputStream(), output);
    HelpCompilerReadLines(process.GetErrorStream(), errors);
    wxLogError(wxS("The help compiler %s ended with status %ld."), program, status);
    for (const wxString& line : errors)
        if (!line.empty())
            wxLogError(wxS("chmcmd: %s"), line);
    if (problem)
    {
        *problem = status == -1 ? wxString::Format(_("The help compiler %s could not be started."), program)
                                : wxString::Format(_("The help compiler chmcmd stopped with status %ld."), status);
        const wxString complaint = HelpCompilerComplaint(output, errors);
        if (!complaint.empty())
            *problem += wxS("\n") + complaint;
    }
    return false;
}

wxString qmHelpWorkName(const wxString& name)
{
    return wxMakeSafeFileName(name);
}

wxString qmHelpContentsHead(bool compiled, const wxString& htmlEncoding, long contentsCharset,
                            const wxString& generator)
{
    wxString head = wxS("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n");
    if (compiled)
        head += wxS("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                EscapedXmlText(htmlEncoding) + wxS("\">\n");
    head += wxS("<meta name=\"GENERATOR\" content=\"") + EscapedXmlText(generator) +
            wxS("\">\n<!-- Sitemap 1.0 -->\n</HEAD><BODY>\n<OBJECT type=\"text/site properties\">\n");
    if (compiled)
        head += wxString::Format(wxS("<param name=\"Font\" value=\"MS Sans Serif,8,%ld\">\n"), contentsCharset);
    head += wxS("</OBJECT>\n<UL>\n");
    return head;
}

namespace
{
wxString HelpCompilerAttributeText(const wxString& text)
{
    wxString escaped = EscapedXmlText(text);
    escaped.Replace(wxS("\""), wxS("&quot;"));
    return escaped;
}
} // namespace

wxString qmHelpContentsObject(const wxString& head, const wxString& page, const wxString& title)
{
    return head + wxS("<OBJECT type=\"text/sitemap\">\n") + wxS("<param name=\"Local\" value=\"") +
           HelpCompilerAttributeText(page) + wxS("\">\n") + wxS("<param name=\"Name\" value=\"") +
           HelpCompilerAttributeText(title) + wxS("\">\n") + wxS("</OBJECT>\n");
}

wxString qmHelpContentsTail()
{
    return wxS("</UL>\n</BODY></HTML>");
}

wxString qmHelpPageName(const wxString& name, int number)
{
    return wxString::Format(wxS("%s%d.htm"), name, number);
}

wxString qmHelpProjectText(const wxString& name, const wxString& title, const wxString& folder, int pageCount,
                           bool compiled, long language, long contentsCharset, const wxString& htmlEncoding,
                           int firstPage, const wxString& defaultTopic)
{
    // One line each: a line break in the title would start another entry.
    wxString oneLineTitle = title;
    oneLineTitle.Replace(wxS("\r"), wxS(" "));
    oneLineTitle.Replace(wxS("\n"), wxS(" "));
    const wxChar quote = wxS('"');
    wxString text;
    text << wxS("[OPTIONS]\n") << wxS("Compatibility=1.1\n") << wxS("Full-text search=Yes\n");
    text << wxS("Contents file=") << name << wxS(".hhc\n");
    text << wxS("Compiled file=") << name << wxS(".chm\n");
    text << wxS("Default Window=") << name << wxS("Help\n");
    text << wxS("Default topic=") << (defaultTopic.empty() ? name + wxS(".htm") : defaultTopic) << wxS("\n");
    if (compiled)
    {
        text << wxString::Format(wxS("Language=0x%lx "), language)
             << GetLanguageDisplayName(GetLanguageIndexFromLCID(static_cast<int>(language))) << wxS("\n");
        text << wxString::Format(wxS("Default Font=MS Sans Serif,8,%ld\n"), contentsCharset);
    }
    else
        text << wxS("Charset=") << htmlEncoding << wxS("\n");
    text << wxS("Title=") << oneLineTitle << wxS("\n\n");
    text << wxS("[WINDOWS]\n");
    text << name << wxS("Help=,") << quote << name << wxS(".hhc") << quote << wxS(",,") << quote << name
         << wxS(".htm") << quote << wxS(",,,,,,0x2420,,0x380e,,,,,0,,,\n\n");
    text << wxS("[FILES]\n");
    text << name << wxS(".htm\n");
    for (int page = firstPage; page < firstPage + pageCount; page++)
        if (wxFileExists(wxJoinPath(folder, qmHelpPageName(name, page))))
            text << qmHelpPageName(name, page) << wxS("\n");
    return text;
}

bool qmSaveHelpProject(const wxString& path, const wxString& text, wxWindow* parent, bool compiled,
                       const wxString& htmlEncoding)
{
    wxString encoding = htmlEncoding;
    if (compiled)
    {
        encoding = wxS("ISO-8859-1");
        wxCSConv latin1(wxFONTENCODING_ISO8859_1);
        if (!text.mb_str(latin1).data() || text.mb_str(latin1).length() == 0)
        {
            qmTellWriterNote(_("Sorry, could not convert text in the HHP file to ISO-8859-1. Writing in UTF-8 instead."));
            encoding = wxS("utf-8");
        }
    }
    if (!wxSaveWorkFileWithRetry(path, text, parent, encoding, 0, false))
    {
        wxMessageBox(wxString::Format(_("Sorry, could not open %s"), path), _("File Export Problem"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

bool qmAddHelpBook(wxHtmlHelpController& controller, const wxFileName& book, bool showWaitMessage,
                   wxString* problem)
{
    // A book in an archive is read whole within the limits of every archive from outside before the help
    // data sees it: the help data reads what an entry's header promises, and would take a damaged book
    // in part (contents without an index) without a word.
    const wxString extension = book.GetExt().Lower();
    wxString refusal;
    if ((extension == wxS("htb") || extension == wxS("zip")) && !qmCheckZipArchiveWhole(book.GetFullPath(), &refusal))
    {
        wxLogWarning(wxS("The help book %s was not added: %s."), book.GetFullPath(), refusal);
        if (problem)
            *problem = refusal;
        return false;
    }
    wxHtmlHelpData* data = controller.GetHelpData();
    const size_t before = data->GetContentsArray().size();
    const size_t booksBefore = data->GetBookRecArray().size();
    // The book is read into the help data here, not through the controller, which would show its lists
    // in the help window before they are checked.
    bool added = false;
    {
        wxBusyCursor busy;
        std::unique_ptr<wxBusyInfo> wait;
        if (showWaitMessage)
            wait.reset(new wxBusyInfo(wxString::Format(_("Adding book %s"), book.GetFullPath())));
        added = data->AddBook(wxFilenameToFileURL(book.GetFullPath()));
    }
    if (!added && problem)
        *problem = _("it holds no help book project that could be read");
    // The toolkit escapes the title of the book's project file ("&" as "&amp;") as though a page showed it,
    // but the contents tree and the lists of books show it as plain text: the record and the book's entry
    // at the top of its contents get the title as the book gives it.
    const wxHtmlBookRecArray& books = data->GetBookRecArray();
    for (size_t index = booksBefore; index < books.size(); ++index)
    {
        wxHtmlBookRecord& record = const_cast<wxHtmlBookRecord&>(books[index]);
        const wxString shown = record.GetTitle();
        wxString given;
        if (!UnescapeXmlText(shown, given))
            continue;
        record.SetTitle(given);
        for (size_t item = before; item < data->GetContentsArray().size(); ++item)
        {
            wxHtmlHelpDataItem& entry = const_cast<wxHtmlHelpDataItem&>(data->GetContentsArray()[item]);
            if (entry.level == 0 && entry.book == &books[index] && entry.name == shown)
                entry.name = given;
        }
    }
    // The book's own entries are appended after those of the books before it, its title at level 0. Each
    // entry goes one level below the nearest entry before it that stood higher in the file, so pages
    // that stood side by side stay side by side.
    const wxHtmlHelpDataItems& items = data->GetContentsArray();
    std::vector<std::pair<int, int>> above; // (level in the file, level shown) of the entries above
    for (size_t index = before; index < items.size(); ++index)
    {
        wxHtmlHelpDataItem& item = const_cast<wxHtmlHelpDataItem&>(items[index]);
        while (!above.empty() && above.back().first >= item.level)
            above.pop_back();
        const int shown = above.empty() ? item.level : above.back().second + 1;
        above.emplace_back(item.level, shown);
        item.level = shown;
    }
    // The contents and index names come out of the book's own HTML with their character references read:
    // one naming no Unicode character had the help window assert as it listed the name. They pass the check
    // the help window's pages pass; the index of every book is sorted together, so it is checked whole.
    const auto check = [](const wxHtmlHelpDataItems& list, size_t from) {
        for (size_t index = from; index < list.size(); ++index)
        {
            wxHtmlHelpDataItem& item = const_cast<wxHtmlHelpDataItem&>(list[index]);
            item.name = qmCheckedHtmlText(item.name);
            item.page = qmCheckedHtmlText(item.page);
        }
    };
    check(items, before);
    check(data->GetIndexArray(), 0);
    if (controller.GetHelpWindow())
        controller.GetHelpWindow()->RefreshLists();
    return added;
}
