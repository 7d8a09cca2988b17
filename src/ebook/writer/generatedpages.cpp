/*
 * Makes the parts of a book that come from its options and metadata: the cover, title and contents
 * pages and the style sheet. Each step returns true without writing when its option or source is
 * not set; otherwise it builds its text in memory, saves it under the working folder and lists the
 * entry once. The pages and WriteStyleSheet both take the sheet's place from GetStyleSheetEntry,
 * which keeps the links and the file in agreement. The steps expect the locations as
 * PrepareFolders leaves them.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"
#include "ebook/writer/xhtmlpages.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "values/stringtable.h"

#include <wx/colour.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <string>

namespace
{
// A page written into a string; the generator saves it in one piece.
class GeneratedPageText
{
public:
    // Both layers use UTF-8, so the string stream decodes just what the text stream encoded. The
    // Unix mode keeps a line end a single line feed on every platform.
    GeneratedPageText() : m_out(&m_text, wxConvUTF8), m_stream(m_out, wxEOL_UNIX, wxConvUTF8) {}
    wxTextOutputStream& Stream() { return m_stream; }
    const wxString& Text()
    {
        // Flushed from the outer layer inwards, so that nothing written is still on its way when
        // the text is read. The reference is good for as long as this object lives.
        m_stream.Flush();
        m_out.Sync();
        return m_text;
    }

private:
    // The order of these three members matters: each stream is constructed on the member before it
    // and destroyed ahead of it.
    wxString m_text;
    wxStringOutputStream m_out;
    wxTextOutputStream m_stream;
};

// Reads the digits at the front of a size text: "768px" gives 768, while an empty text or one that
// starts with another character gives 0.
long GeneratedLeadingInteger(const wxString& text)
{
    long value = 0;
    size_t i = 0;
    while (i < text.length() && text[i] >= '0' && text[i] <= '9')
    {
        value = value * 10 + (text[i] - '0');
        // Stops before a long row of digits can overflow. The value was at most 1000000 before
        // this digit, so the result stays below 10000010 and also fits the int it is cast to
        // later.
        if (value > 1000000)
            break;
        ++i;
    }
    return value;
}
} // namespace

wxString ebEpubWriter::GetGeneratedEntry(const wxString& name) const
{
    const wxString& sub = GetFileLocations().GetContentFolder();
    return (sub.empty() ? wxString() : sub + wxS("/")) + name;
}

wxString ebEpubWriter::GetStyleSheetEntry() const
{
    const ebFileLocations& locations = GetFileLocations();
    if (locations.GetStyleSheet().empty())
        return wxString();
    // A sheet in a subfolder of the project (as an imported book's usually is) keeps that subfolder in
    // the book.
    const wxString source = locations.MakeAbsolute(locations.GetStyleSheet());
    // With the project "/books/a", the sheet "/books/a/css/main.css" and the subfolder "OEBPS",
    // the entry is "OEBPS/css/main.css".
    return GetGeneratedEntry(ebMakeRelativePath(source, locations.GetProjectFolder()));
}

wxString ebEpubWriter::GetStyleSheetReference(const wxString& pageEntry) const
{
    const ebFileLocations& locations = GetFileLocations();
    if (locations.GetStyleSheet().empty())
        return wxString();
    const wxString sheetEntry = GetStyleSheetEntry();
    const wxString& working = locations.GetWorkingFolder();
    // Both entries are joined to the working folder so that they share one root. For the page
    // "OEBPS/cover.xhtml" and the sheet "OEBPS/css/main.css" the link is "css/main.css".
    return wxMakeRelativePath(JoinPath(working, sheetEntry), wxPathOnly(JoinPath(working, pageEntry)));
}

void ebEpubWriter::AddArchiveEntryOnce(const wxString& name, const wxString& path)
{
    // The first path listed for a name stays; a later one for the same name is dropped.
    if (!HasArchiveEntry(name))
        AddArchiveEntry(name, path);
}

// Copies the cover image into the package first and then writes the page that shows it. The page
// is either the author's own HTML, a fixed-layout page with boxes measured in pixels, or a
// reflowable page that scales the image to the screen.
bool ebEpubWriter::WriteCoverPage()
{
    if (!HasCoverImage())
        return true;
    const ebFileLocations& locations = GetFileLocations();
    const ebEpubOptions& options = GetOptions();
    const ebGeneratedContentInfo generated(options);

    // Every listed file is counted, and one without the fixed-layout mark counts as reflowable.
    // The counts settle the kind of cover in a book that mixes both.
    int fixedCount = 0, reflowableCount = 0;
    for (size_t i = 0; i < locations.GetFiles().GetCount(); ++i)
        ++(locations.GetFiles()[i].GetFixedLayoutPage() ? fixedCount : reflowableCount);

    // Relative to the project folder, so an image in a subfolder keeps it. The same text makes the
    // archive entry and the image link in the page.
    const wxString image = ebMakeRelativePath(locations.GetCoverImage(), locations.GetProjectFolder());
    const wxString imageEntry = GetGeneratedEntry(image);
    const wxString imagePath = JoinPath(locations.GetWorkingFolder(), imageEntry);
    const wxString imageSource = locations.MakeAbsolute(locations.GetCoverImage());
    if (!ebCopyFileIfDifferent(imageSource, imagePath))
    {
        Log(wxString::Format(_("Could not copy cover image file %s to %s."), imageSource, imagePath), 0);
        return false;
    }
    const wxString pageEntry = GetGeneratedEntry(generated.GetCoverPageFileName());
    const wxString pagePath = JoinPath(locations.GetWorkingFolder(), pageEntry);

    GeneratedPageText page;
    // The author's cover HTML is taken as the complete page: no head, style or body is put around
    // it. The image has still been copied and is listed below.
    if (!options.GetCoverHtml().empty())
        page.Stream() << options.GetCoverHtml();
    else
    {
        const int flags = options.GetRtl() ? ebPAGE_RTL : 0;
        wxString style = wxS("@page { margin: 0; padding: 0; }\n");
        // The epub:type attribute belongs to EPUB 3. An empty version text counts as not being
        // EPUB 3, whatever the numeric version says.
        const bool epub3 = !options.GetEpubVersionText().empty() && options.GetEpubVersion() > 2;
        const wxString bodyAttribute = epub3 ? wxS(" epub:type=\"cover\"") : wxS("");
        wxString background;
        if (!options.GetCoverBackgroundColour().empty())
        {
            wxString colourText = options.GetCoverBackgroundColour();
            // Six hex digits may come without the sign: "336699" becomes "#336699". Texts of
            // another length go to wxColour as they are.
            if (colourText.length() == 6)
                colourText = wxS("#") + colourText;
            wxColour colour;
            {
                wxLogNull quiet;
                colour.Set(colourText);
            }
            // A colour that wxColour cannot read leaves the background empty, and the body rule
            // then simply has no colour.
            if (colour.IsOk())
                background = wxString::Format(wxS(" background-color: rgb(%d,%d,%d);"), colour.Red(), colour.Green(),
                                              colour.Blue());
        }
        // In a mixed book the cover is fixed only when fixed pages are in the majority; three of
        // each give a reflowable cover.
        const bool fixed = options.GetFixedLayout() &&
                           (!options.GetFixedAndReflowableLayout() || fixedCount > reflowableCount);
        wxString body;
        wxString viewport;
        const wxString escapedImage = ebEscapedXml(image);
        if (fixed)
        {
            long width = GeneratedLeadingInteger(options.GetFixedWidth());
            long height = GeneratedLeadingInteger(options.GetFixedHeight());
            // When both cover measures are -1 the cover has no size of its own: the page keeps the
            // width and height of the fixed layout, and the head writer gets no viewport from
            // here.
            if (options.GetCoverWidth() != -1 || options.GetCoverHeight() != -1)
            {
                width = options.GetCoverWidth();
                height = options.GetCoverHeight();
                viewport = wxString::Format(wxS("width=%d,height=%d"), static_cast<int>(width), static_cast<int>(height));
            }
            const wxString widthText = wxString::Format(wxS("%dpx"), static_cast<int>(width));
            const wxString heightText = wxString::Format(wxS("%dpx"), static_cast<int>(height));
            body << wxS("<body") << bodyAttribute << wxS(">\n");
            style << wxS("body { margin: 0; padding: 0; width: ") << width << wxS("px; height: ") << height
                  << wxS("px; oeb-column-number: 1;") << background << wxS(" }\n");
            style << wxString::Format(wxS("div.PageBox { position: relative; width: %s; height: %s; margin: 0; "
                                          "padding: 0; }\n"),
                                      widthText, heightText);
            body << wxS("<div class=\"PageBox\">\n<!-- Background image -->\n");
            style << wxS("div.PageBackground { position: absolute; width: 100%; height: 100%; margin: 0; padding: 0; }\n");
            body << wxS("<div id=\"pagebackground\" class=\"PageBackground\">\n");
            wxString imageStyle;
            // The image is shown either as the background of an empty box or as an img element of
            // the page's size.
            if (options.GetWriteImageAsBackground())
            {
                // The per cent sign is doubled because this text passes through Format. The rules
                // that are streamed directly, as a few lines above, have a single one.
                imageStyle = wxString::Format(wxS("background-image: url('%s'); background-repeat: no-repeat; "
                                                  "background-size: 100%% auto; width: %dpx; height: %dpx; top: 0px; "
                                                  "left: 0px; z-index: -1; margin: 0; padding: 0;"),
                                              image, static_cast<int>(width), static_cast<int>(height));
                body << wxS("    <div id=\"") << escapedImage
                     << wxS("\" class=\"BackgroundImage\">\n    </div>\n");
            }
            else
            {
                imageStyle = wxString::Format(wxS("width: %s; height: %s; margin: 0; padding: 0;"), widthText, heightText);
                body << wxS("    <img src=\"") << escapedImage << wxS("\" alt=\"\" class=\"BackgroundImage\"/>");
            }
            style << wxS("div.BackgroundImage { ") << imageStyle << wxS(" }\n");
            body << wxS("\n</div>\n</div>\n");
        }
        else
        {
            body << wxS("<body") << bodyAttribute << wxS(">\n");
            style << wxS("body { margin: 0; padding: 0; oeb-column-number: 1;") << background << wxS(" }\n");
            // The author's pieces before and after the image are markup and go in unescaped,
            // inside the body but outside the image container.
            if (!options.GetCoverHtmlBeforeImage().empty())
                body << options.GetCoverHtmlBeforeImage() << wxS("\n");
            body << wxS("<div class=\"ImageContainer\">\n<img id=\"CoverImage\" src=\"") << escapedImage << wxS("\"");
            style << wxS("div.ImageContainer { width: 100%; height: 100%; margin: 0; padding: 0; text-align: center; }\n");
            // A style given by the author replaces the default as a whole, so the expand option
            // counts only without one. The expanding default adds "height: 100%", which also
            // enlarges a small image; the other default can only shrink a large one.
            wxString imageStyle = options.GetCoverImageStyle();
            if (imageStyle.empty())
                imageStyle = options.GetExpandCoverImage()
                                 ? wxS("height: 100%; max-width: 100%; max-height: 100%; padding: 0; margin: 0;")
                                 : wxS("max-width: 100%; max-height: 100%; padding: 0; margin: 0;");
            style << wxS("img.CoverImage { ") << imageStyle << wxS(" }\n");
            body << wxS(" class=\"CoverImage\"") << wxS(" alt=\"Cover\" />\n</div>\n");
            if (!options.GetCoverHtmlAfterImage().empty())
                body << options.GetCoverHtmlAfterImage() << wxS("\n");
        }
        body << wxS("</body>\n");
        // The head goes out after the body has been put together, because the style rules and the
        // viewport it carries are complete only now. That is why the body is collected in a string
        // of its own.
        ebWriteXhtmlHead(page.Stream(), ebEscapedXml(Translate(generated.GetCoverPageTitle())),
                         GetStyleSheetReference(pageEntry), flags, &options, &style, viewport.empty() ? nullptr : &viewport);
        page.Stream() << body << wxS("</html>\n");
    }
    // A failed write is logged by WritePackageFile but does not change the result of the step;
    // only the image copy above can do that.
    WritePackageFile(pagePath, page.Text());
    AddArchiveEntryOnce(imageEntry, imagePath);
    AddArchiveEntryOnce(pageEntry, pagePath);
    return true;
}

bool ebEpubWriter::WriteTitlePage()
{
    const ebEpubOptions& options = GetOptions();
    if (!options.GetGenerateTitlePage())
        return true;
    const ebBasicInfo& info = GetBasicInfo();
    const ebGeneratedContentInfo generated(options);
    // Escaped once here, for the head and for the visible heading alike.
    const wxString title = ebEscapedXml(info.GetTitle());
    const wxString centre = wxS("style=\"text-align: center; text-indent: 0em;\"");

    GeneratedPageText page;
    wxTextOutputStream& stream = page.Stream();
    const wxString entry = GetGeneratedEntry(generated.GetTitlePageFileName());
    ebWriteXhtmlHead(stream, title, GetStyleSheetReference(entry), options.GetRtl() ? ebPAGE_RTL : 0, &options);
    stream << wxS("<body>\n");
    // The strict XHTML of EPUB 2 allows no inline element directly under the body, so the anchor
    // sits inside the heading. For Mobipocket output it goes in front of the heading instead.
    if (options.GetGenerateMobipocket())
        stream << wxS("<a id=\"titlepage\"/>") << wxS("<h1 ") << centre << wxS(">");
    else
        stream << wxS("<h1 ") << centre << wxS(">") << wxS("<a id=\"titlepage\"/>");
    stream << title << wxS("</h1>\n\n");
    const wxString author = info.GetAuthor();
    // This line and those for contributors, publisher and date are left out when their value is
    // empty, so that the page has no bare label or empty heading.
    if (!author.empty())
        stream << wxS("<h2 ") << centre << wxS(">") << ebEscapedXml(author) << wxS("</h2>\n\n");
    const wxString contributors = info.GetContributors();
    if (!contributors.empty())
        stream << wxS("<h3 ") << centre << wxS(">") << ebEscapedXml(Translate(wxS("Contributions by"))) << wxS(" ")
               << ebEscapedXml(contributors) << wxS("</h3>\n\n");
    const wxString publisher = info.GetPublisher();
    if (!publisher.empty())
        stream << wxS("<h3 ") << centre << wxS(">") << ebEscapedXml(Translate(wxS("Published by"))) << wxS(" ")
               << ebEscapedXml(publisher) << wxS("</h3>\n\n");
    const wxString date = info.GetDate();
    if (!date.empty())
        stream << wxS("<h3 ") << centre << wxS(">") << ebEscapedXml(date) << wxS("</h3>\n\n");
    stream << wxS("</body>\n</html>\n");

    const wxString path = JoinPath(GetFileLocations().GetWorkingFolder(), entry);
    WritePackageFile(path, page.Text());
    AddArchiveEntryOnce(entry, path);
    return true;
}

bool ebEpubWriter::WriteContentsPage()
{
    const ebEpubOptions& options = GetOptions();
    if (!options.GetGenerateToc())
        return true;
    const ebFileLocations& locations = GetFileLocations();
    const ebGeneratedContentInfo generated(options);
    const wxString title = ebEscapedXml(Translate(generated.GetContentsPageTitle()));
    // The fallback class names "toc_heading" and "p_toc" are among those ebGenerateStyleSheetText
    // defines; renaming one here without the other would leave the page unstyled.
    const wxString headingClass = options.GetTocHeadingClass().empty() ? wxS("toc_heading") : options.GetTocHeadingClass();
    const wxString entryClass = options.GetTocEntryClass().empty() ? wxS("p_toc") : options.GetTocEntryClass();
    const bool epub3 = !options.GetEpubVersionText().empty() && options.GetEpubVersion() > 2;

    GeneratedPageText page;
    wxTextOutputStream& stream = page.Stream();
    const wxString entry = GetGeneratedEntry(generated.GetContentsPageFileName());
    ebWriteXhtmlHead(stream, title, GetStyleSheetReference(entry), options.GetRtl() ? ebPAGE_RTL : 0, &options);
    stream << wxS("<body") << (epub3 ? wxS(" epub:type=\"toc\"") : wxS("")) << wxS(">\n");
    const wxString anchor = wxS("<a id=\"tableofcontents\"/>");
    if (options.GetGenerateMobipocket())
        stream << anchor << wxS("<h3 class=\"") << ebEscapedXml(headingClass) << wxS("\">");
    else
        stream << wxS("<h3 class=\"") << ebEscapedXml(headingClass) << wxS("\">") << anchor;
    stream << title << wxS("</h3>\n\n");

    const ebHtmlFileArray& files = locations.GetFiles();
    // Gives each file the page its contents line leads to. A file without a source path has no
    // page of its own and borrows that of the next file that has one, which a single walk from the
    // back can fill in. A part heading without a source, followed by chapters 1 and 2, gives
    // chapter 1, chapter 1, chapter 2.
    std::vector<wxString> targets(files.GetCount());
    wxString next;
    for (size_t i = files.GetCount(); i-- > 0;)
    {
        if (!files[i].GetFileName().empty())
            next = files[i].GetOutputName(locations, options);
        targets[i] = next;
    }
    const wxString start = options.GetUseDiv() ? wxS("<div") : wxS("<p");
    const wxString end = options.GetUseDiv() ? wxS("</div>") : wxS("</p>");
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile& file = files[i];
        const bool sourceless = file.GetFileName().empty();
        // Left out are entries without a target (sourceless ones at the end of the list), files
        // that are neither page nor text, files hidden from the contents, and a contents page
        // itself, known by its guide type "toc".
        if (targets[i].empty() || !(file.IsHtml() || file.IsText() || sourceless) || !file.GetShowInContentsPage() ||
            file.GetGuideType() == wxS("toc"))
            continue;
        stream << start << wxS(" class=\"") << ebEscapedXml(entryClass) << wxS("\"");
        if (options.GetRtl())
            stream << wxS(" dir=\"rtl\"");
        stream << wxS("><a href=\"") << ebEscapedXml(wxNormalisePath(targets[i])) << wxS("\">")
               << ebEscapedXml(file.GetTitle()) << wxS("</a>") << end << wxS("\n");
    }
    stream << wxS("</body>\n</html>\n");

    const wxString path = JoinPath(locations.GetWorkingFolder(), entry);
    WritePackageFile(path, page.Text());
    AddArchiveEntryOnce(entry, path);
    return true;
}

// Returns the generated rules as text and writes nothing itself. Only the rules whose names start
// with "p_" depend on the options; the others are the same for every book.
wxString ebGenerateStyleSheetText(const ebEpubOptions& options)
{
    const wxString rtl = options.GetRtl() ? wxS("direction:RTL; ") : wxS("");
    const int indent = options.GetFirstLineIndent();
    // The spacing is shared between the margins above and below a paragraph: 10 gives 5pt each. It
    // is a whole-number division, so 7 gives 3pt each.
    const int spacing = options.GetParagraphSpacing() / 2;
    wxString text;
    text << wxS(".center { text-align: center;  text-indent: 0em; }\n");
    text << wxS(".right { text-align: right; }\n");
    text << wxS(".caption { font-weight: bold; }\n");
    text << wxS(".noindent { text-indent: 0em; }\n");
    text << wxS(".smallcaps { font-variant: small-caps; }\n");
    text << wxS(".small { font-size: small; }\n");
    text << wxS(".large { font-size: large; }\n");
    text << wxS(".note { font-size: small; text-indent: 0em; }\n");
    text << wxS(".chapter_heading { text-align: center; text-indent: 0em; margin-top: 20pt; margin-bottom: 20pt; }\n");
    text << wxS(".toc_heading { text-align: center; margin-top: 20pt; margin-bottom: 20pt; }\n");
    text << wxS(".p_normal { ") << rtl << wxS("text-indent: ") << indent << wxS("mm; margin-top: ") << spacing
         << wxS("pt; margin-bottom: ") << spacing << wxS("pt;}\n");
    // The same spacing as p_normal but no indent, whatever the first-line option says.
    text << wxS(".p_first { ") << rtl << wxS("text-indent: 0mm; margin-top: ") << spacing << wxS("pt; margin-bottom: ")
         << spacing << wxS("pt;}\n");
    text << wxS(".p_toc { ") << rtl << wxS("text-indent: 10mm; margin-top: 10pt; margin-bottom: 10pt;}\n");
    return text;
}

namespace
{
// The generated rules stand between these two lines in the book's copy of the sheet, so that a copy
// that is also the author's file (a working folder that is the project folder) gets them replaced, not
// added again, on the next run.
const char kGeneratedRulesStart[] = "/* Rules made from the book's paragraph options, written anew by every run. */";
// Both texts are searched for in sheets that earlier runs wrote. With a changed wording the old
// block would no longer be found, and a second one would be added after it.
const char kGeneratedRulesEnd[] = "/* End of the rules made from the book's paragraph options. */";

// The sheet's bytes without the generated rules an earlier run put into it.
std::string StyleSheetWithoutGeneratedRules(std::string sheet)
{
    const size_t start = sheet.find(kGeneratedRulesStart);
    if (start == std::string::npos)
        return sheet;
    // Searched from the start line onwards. Without an end line the sheet is returned whole, since
    // nothing shows where the author's rules would begin again.
    const size_t end = sheet.find(kGeneratedRulesEnd, start);
    if (end == std::string::npos)
        return sheet;
    // The size of the array counts its closing zero byte, hence the minus one.
    size_t after = end + sizeof kGeneratedRulesEnd - 1;
    // The line end after the block goes with it, in either form; otherwise each run would leave
    // one more blank line in the sheet. The position is at most the sheet's length, which compare
    // accepts.
    if (sheet.compare(after, 2, "\r\n") == 0)
        after += 2;
    else if (after < sheet.size() && sheet[after] == '\n')
        ++after;
    sheet.erase(start, after - start);
    return sheet;
}
} // namespace

// Puts the book's sheet at the place the page links point to. With the CSS option it is the
// author's bytes followed by a marked block of generated rules; without it, a plain copy.
bool ebEpubWriter::WriteStyleSheet()
{
    const ebFileLocations& locations = GetFileLocations();
    if (locations.GetStyleSheet().empty())
        return true;
    const wxString source = locations.MakeAbsolute(locations.GetStyleSheet());
    const wxString entry = GetStyleSheetEntry();
    const wxString destination = JoinPath(locations.GetWorkingFolder(), entry);
    if (GetOptions().GetGenerateCss())
    {
        // The author's sheet is never written over: the book's copy holds its rules as they are (its
        // @charset and @import stay first) and the generated ones after them.
        std::string sheet;
        // A sheet that does not exist is no failure here: the text starts empty and the book's
        // sheet holds the generated rules alone. One that exists but cannot be read ends the step.
        if (wxFileExists(source) && !qmReadWholeFile(source, sheet))
        {
            Log(wxString::Format(_("Could not copy CSS file %s to %s."), source, destination), 0);
            return false;
        }
        sheet = StyleSheetWithoutGeneratedRules(sheet);
        // The start line must not run on from an author's last line that has no line feed.
        if (!sheet.empty() && sheet.back() != '\n')
            sheet += '\n';
        sheet += kGeneratedRulesStart;
        sheet += '\n';
        sheet += ebGenerateStyleSheetText(GetOptions()).utf8_string();
        sheet += kGeneratedRulesEnd;
        sheet += '\n';
        bool written;
        {
            wxLogNull quiet;
            // The entry keeps the sheet's subfolder, for example "css", which may not exist yet in
            // the working folder.
            wxFileName::Mkdir(wxPathOnly(destination), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            // Opened only after the source has been read whole: when the working folder is the
            // project folder both can be the same file, and this mode empties it. Binary mode also
            // keeps the author's line ends as they were.
            wxFFile out(destination, wxS("wb"));
            // A short write or a failed close counts as a failure too, so a sheet cut off by a
            // full disk is not listed.
            written = out.IsOpened() && out.Write(sheet.data(), sheet.size()) == sheet.size() && out.Close();
        }
        if (!written)
        {
            Log(wxString::Format(_("Could not copy CSS file %s to %s."), source, destination), 0);
            return false;
        }
    }
    else if (wxFileExists(source) && !ebCopyFileIfDifferent(source, destination))
    {
        Log(wxString::Format(_("Could not copy CSS file %s to %s."), source, destination), 0);
        return false;
    }
    AddArchiveEntryOnce(entry, destination);
    return true;
}
