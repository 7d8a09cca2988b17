/*
 * Converts plain-text files into XHTML pages. ebEpubWriter::ConvertTextFiles goes through the
 * book's text files, works out the source, target and style sheet reference of each, and hands
 * them to ebConvertTextToXhtml. That function reads and decodes the whole file, picks the title,
 * builds the page in memory and only then saves it, so a source that cannot be read leaves the
 * target untouched. Lines are stored raw and cleaned on access by ebGetTextLine; code that reads
 * them directly would meet the byte-order mark and outer white space.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"
#include "ebook/writer/xhtmlpages.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/strconv.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
// The file's lines in the encoding (UTF-8 for an empty name); false when it cannot be read or decoded.
bool TextPagesReadLines(const wxString& path, const wxString& encoding, wxArrayString& lines)
{
    lines.Clear();
    // Silences the library's own messages until the function returns; callers learn of a failure
    // from the result alone.
    wxLogNull quiet;
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    // A failed length query gives a negative number, which the cast below would turn into an
    // enormous size.
    if (length < 0)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    std::unique_ptr<wxMBConv> conv;
    if (encoding.empty() || encoding.Lower() == wxS("utf-8") || encoding.Lower() == wxS("utf8"))
        conv.reset(new wxMBConvUTF8());
    else
        conv.reset(new wxCSConv(encoding));
    const wxString text(bytes.data(), *conv, bytes.size());
    // wxString reports a failed conversion only by staying empty, so bytes without any text mean
    // that the encoding does not fit.
    if (!bytes.empty() && text.empty())
        return false;
    wxString normalised = text;
    // Pairs are replaced before single carriage returns; otherwise each Windows line end would
    // become two line feeds and add an empty line.
    normalised.Replace(wxS("\r\n"), wxS("\n"));
    normalised.Replace(wxS("\r"), wxS("\n"));
    // Empty lines are kept, so that an index here is the line's position in the file.
    wxStringTokenizer tokens(normalised, wxS("\n"), wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
        lines.Add(tokens.GetNextToken());
    // A final line feed ends the last line and does not begin another: "a\nb\n" gives two lines,
    // not three. Without this, a file holding just "Title\n" would seem to have a line after its
    // title.
    if (!lines.IsEmpty() && lines.Last().empty() && normalised.EndsWith(wxS("\n")))
        lines.RemoveAt(lines.GetCount() - 1);
    return true;
}
} // namespace

namespace
{
// Line 0 loses a byte-order mark; every line its white space at both ends.
wxString TextPagesCleanLine(wxString line, size_t index)
{
    // The mark goes before the trimming, since it is no white space and would shield blanks that
    // follow it.
    if (index == 0 && line.StartsWith(wxString(wxUniChar(0xFEFF))))
        line.Remove(0, 1);
    line.Trim(true).Trim(false);
    return line;
}
} // namespace

wxString ebGetTextLine(const wxArrayString& lines, size_t index)
{
    return index < lines.GetCount() ? TextPagesCleanLine(lines[index], index) : wxString();
}

wxString ebGetTextLine(const wxTextFile& file, size_t index)
{
    return index < file.GetLineCount() ? TextPagesCleanLine(file.GetLine(index), index) : wxString();
}

bool ebGetTitleFromFirstLine(const wxString& sourcePath, wxString& title, const wxString& encoding)
{
    wxArrayString lines;
    if (!TextPagesReadLines(sourcePath, encoding, lines))
        return false;
    for (size_t i = 0; i < lines.GetCount(); ++i)
    {
        const wxString line = ebGetTextLine(lines, i);
        if (line.empty())
            continue;
        // A lone line is taken for text and not for a title. The following line need only exist;
        // it may be blank. The title argument is untouched whenever the result is false.
        if (i + 1 >= lines.GetCount())
            return false;
        title = line;
        return true;
    }
    return false;
}

bool ebConvertTextToXhtml(const wxString& sourcePath, const wxString& targetPath, wxString& title,
                          const wxString& styleSheet, const ebEpubOptions& options, int flags, const wxString& encoding)
{
    if (!wxFileExists(sourcePath))
        return false;
    wxArrayString lines;
    if (!TextPagesReadLines(sourcePath, encoding, lines))
        return false;

    size_t first = 0;
    while (first < lines.GetCount() && ebGetTextLine(lines, first).empty())
        ++first;
    // The first line that goes into the body; it moves past the title line when that line is used
    // up or repeated below.
    size_t start = first;
    // Unlike ebGetTitleFromFirstLine, this asks for no second line: a file of one line gives a
    // page with a heading and no paragraphs.
    if ((flags & ebPAGE_TITLE_FROM_FIRST_LINE) && first < lines.GetCount())
    {
        title = ebGetTextLine(lines, first);
        start = first + 1;
    }
    else if (flags & ebPAGE_DROP_REPEATED_TITLE)
    {
        // Both sides are trimmed, then compared exactly, including case. A first line that differs
        // stays in the body as a paragraph.
        title.Trim(true).Trim(false);
        if (first < lines.GetCount() && ebGetTextLine(lines, first) == title)
            start = first + 1;
    }
    // Falls back to the file name without folder and extension: "notes/chapter1.txt" gives
    // "chapter1".
    if (title.empty())
        title = wxFileName(wxNormalisePath(sourcePath), wxPATH_UNIX).GetName();
    const bool html = (flags & ebPAGE_TEXT_HOLDS_HTML) != 0;
    // The escaped form is a separate copy, so the caller gets the plain title back. Text flagged
    // as HTML is written with its markup as it stands.
    const wxString writtenTitle = html ? title : ebEscapedXml(title);

    wxString page;
    {
        // The text stream encodes to UTF-8 and the string stream decodes again, so both need the
        // same conversion. The inner scope ends both before the page is used.
        wxStringOutputStream out(&page, wxConvUTF8);
        wxTextOutputStream stream(out, wxEOL_UNIX, wxConvUTF8);
        ebWriteXhtmlHead(stream, writtenTitle, styleSheet, flags, &options);
        stream << wxS("<body>\n");
        stream << wxS("<") << ebHeadingTag(3) << wxS(" class=\"") << ebEscapedXml(options.GetSectionTitleClass())
               << wxS("\">") << writtenTitle << wxS("</") << ebHeadingTag(3) << wxS(">\n\n");
        wxString previousClass;
        const wxString preceding = options.GetClassesPrecedingFirstPara();
        for (size_t i = start; i < lines.GetCount(); ++i)
        {
            wxString line = ebGetTextLine(lines, i);
            // A blank line leaves previousClass alone, so it does not make the next paragraph a
            // first one.
            if (line.empty())
                continue;
            if (!html)
                ebEscapeXml(line);
            const wxString lower = line.Lower();
            // Escaped text cannot contain these tags, so without the HTML flag every line gets
            // both its start and its end. The two spellings keep "<pre>" from passing as a
            // paragraph.
            const bool needsStart = !lower.Contains(wxS("<p>")) && !lower.Contains(wxS("<p "));
            const bool needsEnd = !lower.Contains(wxS("</p>"));
            wxString ownClass;
            const int at = lower.Find(wxS("<p class=\""));
            // 10 is the length of the text searched for, which puts the start just behind the
            // opening quote.
            if (!needsStart && at != wxNOT_FOUND)
                ownClass = lower.Mid(static_cast<size_t>(at) + 10).BeforeFirst('"');
            // The first paragraph, and one after a class named in the options, gets the
            // first-paragraph class. If that list does not hold the first-paragraph class itself,
            // three plain lines get first, normal, normal.
            const wxString paragraphClass = (previousClass.empty() || preceding.Contains(previousClass))
                                                ? options.GetFirstParaClass()
                                                : options.GetNormalParaClass();
            if (needsStart)
            {
                stream << wxS("<p class=\"") << ebEscapedXml(paragraphClass) << wxS("\"");
                if (flags & ebPAGE_RTL)
                    stream << wxS(" dir=\"rtl\"");
                stream << wxS(">");
            }
            stream << line;
            if (needsEnd)
                stream << wxS("</p>");
            stream << wxS("\n");
            // A class the line brought along counts before the computed one, so a heading marked
            // up in the source can make the next paragraph a first one.
            previousClass = ownClass.empty() ? paragraphClass : ownClass;
        }
        stream << wxS("</body>\n</html>\n");
        stream.Flush();
        out.Sync();
    }
    wxLogNull quiet;
    return wxSaveTextFileSafely(targetPath, page, wxS("UTF-8"), 0, false);
}

bool ebEpubWriter::ConvertTextFiles(int flags, const wxString& encoding)
{
    ebFileLocations& locations = GetFileLocations();
    const wxString styleSheet = locations.GetStyleSheet().empty() ? wxString()
                                                                   : locations.MakeAbsolute(locations.GetStyleSheet());
    // One failed file does not end the run: the others are still converted, and the result is
    // false at the end.
    bool result = true;
    const ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile file(files[i]);
        if (file.GetFileName().empty() || !file.IsText())
            continue;
        const wxString source = file.GetFullPath(locations);
        const wxString target = file.GetOutputPath(locations, GetOptions());
        // Links resolve from the page that holds them, so the reference is worked out anew for
        // each target's folder.
        const wxString reference = styleSheet.empty() ? wxString() : ebMakeRelativePath(styleSheet, wxPathOnly(target));
        if (ebProgressReporter* reporter = GetProgressReporter())
        {
            bool skip = false;
            // Either answer ends the whole conversion and not just this file; pages saved earlier
            // remain.
            if (!reporter->Update(m_stepCounter, _("Converting") + wxS(" ") + file.GetRelativePath(locations) + wxS("..."),
                                  &skip) ||
                skip)
                return false;
            ++m_stepCounter;
        }
        // The plain title: the page escapes it once where it writes it.
        wxString title = file.GetTitle();
        const int pageFlags = flags | (GetOptions().GetRtl() ? ebPAGE_RTL : 0);
        // The title may be changed by the call, but it is a local copy and is not stored back in
        // the book.
        if (!ebConvertTextToXhtml(source, target, title, reference, GetOptions(), pageFlags, encoding))
        {
            Log(wxString::Format(_("Could not convert %s to HTML. This is probably an encoding problem."), source), 0);
            result = false;
        }
    }
    return result;
}
