/*
 * Checks the text the writer generates: XHTML made from text files, the style sheet, the cover,
 * title and contents pages, and replaced placeholders. Conversion is mostly called directly with
 * paths and flags. The page tests fill a PagesBook, call PrepareFolders, run one or two write
 * steps and read the result back from project/work/OPS. Pages are compared with expected fragments
 * and mostly also parsed as XML, so a missed escape shows up even where no fragment looks for it.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/placeholders.h"
#include "ebook/writer/texthelpers.h"
#include "ebook/writer/xhtmlpages.h"

#include "support/tempdir.h"
#include "values/stringtable.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <functional>
#include <vector>

namespace
{
// Starts without content files and without a project folder on disk. PrepareFolders refuses both,
// so a test has to call AddFile with a name before it.
struct PagesBook
{
    qmTempDir dir;
    ebEpubWriter writer;

    PagesBook()
    {
        writer.GetFileLocations().SetProjectFolder(dir.File(wxS("project")));
        writer.GetFileLocations().SetWorkingFolder(wxS("work"));
        // The ampersand makes a page that shows the title unescaped fail to parse as XML.
        writer.GetBasicInfo().SetTitle(wxS("Tom & Jerry"));
    }
    // Registers a file and returns the element stored in the list, so a caller can go on to set
    // its title or guide type there. Callers use the reference at once, before the next file is
    // added.
    ebHtmlFile& AddFile(const wxString& name, const char* content = "x")
    {
        // An empty name makes an entry without a file, such as a part heading, so nothing is
        // written for it.
        if (!name.empty())
            dir.Write(wxS("project/") + name, content);
        writer.GetFileLocations().GetFiles().Add(ebHtmlFile(name));
        return writer.GetFileLocations().GetFiles().Last();
    }
    // Fits books that keep the default OPS content folder; a test that changes the folder has to
    // read by full path.
    std::string Read(const wxString& name) const { return qmReadFileBytes(dir.File(wxS("project/work/OPS/") + name)); }
};

// Tells whether the text parses as XML. Bytes that are not valid UTF-8 become an empty string,
// which has no root element and so fails as well.
bool PagesWellFormed(const std::string& text)
{
    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument document;
    // Silences wxWidgets logging until the function returns, so a parse error is reported through
    // the result alone.
    wxLogNull quiet;
    return document.Load(in);
}

// The paragraph lines of a converted page.
std::string PagesBody(const std::string& page)
{
    const size_t start = page.find("</h3>\n\n");
    const size_t end = page.find("</body>");
    // The marker has 7 characters, 5 for the closing tag and 2 newlines, so the body starts at
    // start + 7. If either marker is missing the whole page is returned, and the failed comparison
    // then shows it.
    return start == std::string::npos || end == std::string::npos ? page : page.substr(start + 7, end - start - 7);
}

TEST(GeneratedPagesTest, TextFilesToParagraphClasses)
{
    struct Case
    {
        const char* what;
        const char* text;
        // The cases set at most one bit each: 1 goes with taking the title from the first line, 2
        // with dropping a repeated title, 4 with passing the text's own paragraph tags through,
        // and 8 with right-to-left text.
        int flags;
        // Goes in through the title argument, which the conversion also writes to: " Chapter One"
        // comes back trimmed, and an empty one is filled from the first line or the file name.
        const char* title;
        const char* titleOut;
        const char* body;
    };
    // Blank lines make no paragraph and both kinds of line ending are accepted. The first
    // paragraph gets p_first and later ones p_normal; a centred paragraph of the text's own starts
    // the count again, so "after" is p_first and "more" is p_normal.
    const Case cases[] = {
        {"one two three", "one\ntwo\nthree\n", 0, "Chapter", "Chapter",
         "<p class=\"p_first\">one</p>\n<p class=\"p_normal\">two</p>\n<p class=\"p_normal\">three</p>\n"},
        {"title from the first line after a BOM", "\xEF\xBB\xBFMy Title\r\n\r\nfirst\r\nsecond", 1, "", "My Title",
         "<p class=\"p_first\">first</p>\n<p class=\"p_normal\">second</p>\n"},
        {"repeated title dropped", "\n  Chapter One \nbody", 2, " Chapter One", "Chapter One",
         "<p class=\"p_first\">body</p>\n"},
        {"own center paragraph makes the next one first", "<p class=\"center\">* * *</p>\nafter\nmore", 4, "T", "T",
         "<p class=\"center\">* * *</p>\n<p class=\"p_first\">after</p>\n<p class=\"p_normal\">more</p>\n"},
        {"escaped once", "Tom & Jerry <3", 0, "A & B", "A & B", "<p class=\"p_first\">Tom &amp; Jerry &lt;3</p>\n"},
        {"empty file takes the file name", "\n\n", 0, "", "notes", ""},
        {"right to left", "x", 8, "T", "T", "<p class=\"p_first\" dir=\"rtl\">x</p>\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a notes.xhtml left by an earlier case cannot be mistaken
        // for this one's result.
        qmTempDir dir;
        const wxString source = dir.Write(wxS("notes.txt"), c.text);
        wxString title = wxString::FromUTF8(c.title);
        ebEpubOptions options;
        ASSERT_TRUE(ebConvertTextToXhtml(source, dir.File(wxS("notes.xhtml")), title, wxEmptyString, options, c.flags,
                                         wxS("UTF-8")));
        EXPECT_EQ(wxString::FromUTF8(c.titleOut), title);
        const std::string page = qmReadFileBytes(dir.File(wxS("notes.xhtml")));
        EXPECT_EQ(c.body, PagesBody(page));
        EXPECT_TRUE(PagesWellFormed(page)) << page;
        // The title argument stays plain text while the page holds the escaped form. Escaping
        // twice would give "&amp;amp;", which still parses, so the exact text is checked.
        if (std::string(c.what) == "escaped once")
            EXPECT_NE(std::string::npos, page.find("<title>A &amp; B</title>"));
    }
    wxString title;
    // A source that cannot be opened makes the conversion return false.
    EXPECT_FALSE(ebConvertTextToXhtml(wxS("/no/such.txt"), wxS("/tmp/never.xhtml"), title, wxEmptyString,
                                      ebEpubOptions(), 0, wxS("UTF-8")));
}

TEST(GeneratedPagesTest, TextLinesAndTheTitleFromTheFirstLine)
{
    qmTempDir dir;
    // Three lines: a byte order mark with a padded title, an empty line, and the body at index 2.
    const wxString path = dir.Write(wxS("a.txt"), "\xEF\xBB\xBF  Title \n\nbody\n");
    wxTextFile file;
    ASSERT_TRUE(file.Open(path, wxConvUTF8));
    // The line comes back without the byte order mark and the blanks around it.
    EXPECT_EQ(wxS("Title"), ebGetTextLine(file, 0));
    EXPECT_EQ(wxS("body"), ebGetTextLine(file, 2));
    // An index past the last line gives an empty string, so callers need no range check of their
    // own.
    EXPECT_EQ(wxS(""), ebGetTextLine(file, 9));
    wxString title;
    EXPECT_TRUE(ebGetTitleFromFirstLine(path, title, wxS("UTF-8")));
    EXPECT_EQ(wxS("Title"), title);
    // A single line is no title, and neither is a missing file.
    EXPECT_FALSE(ebGetTitleFromFirstLine(dir.Write(wxS("b.txt"), "\n  only\n"), title, wxS("UTF-8")));
    EXPECT_FALSE(ebGetTitleFromFirstLine(dir.File(wxS("none.txt")), title, wxS("UTF-8")));
}

// One unreadable file makes the whole call return false, yet the page for the good file is still
// written.
TEST(GeneratedPagesTest, ConvertTextFilesReportsAndGoesOn)
{
    PagesBook book;
    book.AddFile(wxS("a.txt"), "hello").SetTitle(wxS("Tom & Jerry"));
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue one, so the text cannot be
    // decoded.
    book.AddFile(wxS("b.txt"), "\xC3\x28 broken");
    // Already XHTML, so it is not converted and must not turn up in the log.
    book.AddFile(wxS("c.xhtml"), "<html/>");
    EXPECT_FALSE(book.writer.ConvertTextFiles(0, wxS("UTF-8")));
    EXPECT_EQ(wxS("Could not convert ") + book.dir.File(wxS("project/b.txt")) +
                  wxS(" to HTML. This is probably an encoding problem.\n"),
              book.writer.GetLog());
    // PrepareFolders was not called; the converted page lands beside its source in the project
    // folder.
    const std::string page = qmReadFileBytes(book.dir.File(wxS("project/a.xhtml")));
    EXPECT_NE(std::string::npos, page.find("<title>Tom &amp; Jerry</title>")) << page;
}

TEST(GeneratedPagesTest, StyleSheetRules)
{
    ebEpubOptions options;
    const wxString text = ebGenerateStyleSheetText(options);
    EXPECT_TRUE(text.StartsWith(wxS(".center { text-align: center;  text-indent: 0em; }\n")));
    EXPECT_TRUE(text.Contains(wxS(".p_normal { text-indent: 10mm; margin-top: 5pt; margin-bottom: 5pt;}\n")));
    // The spacing is split between the top and bottom margins in whole points: 7 gives 3 and 3,
    // with the odd point lost.
    options.SetParagraphSpacing(7);
    options.SetRtl(true);
    EXPECT_TRUE(ebGenerateStyleSheetText(options).Contains(
        wxS(".p_first { direction:RTL; text-indent: 0mm; margin-top: 3pt; margin-bottom: 3pt;}\n")));
    // Splitting at newlines skips empty lines, so this counts the filled lines of the default
    // sheet and changes when a rule gets its own line or loses it.
    EXPECT_EQ(13u, wxStringTokenize(text, wxS("\n")).GetCount());

    PagesBook book;
    book.AddFile(wxS("c.xhtml"));
    book.writer.GetFileLocations().SetStyleSheet(wxS("css/book.css"));
    book.writer.GetOptions().SetGenerateCss(true);
    ASSERT_TRUE(book.writer.PrepareFolders());
    ASSERT_TRUE(book.writer.WriteStyleSheet());
    // The text was made with default options, and the book differs from those only in its CSS
    // switch, so the rules must match exactly.
    EXPECT_NE(std::string::npos, book.Read(wxS("css/book.css")).find(text.utf8_string()));
    EXPECT_EQ(wxS("OPS/css/book.css"), book.writer.GetArchiveNames().Last());
    EXPECT_FALSE(wxFileExists(book.dir.File(wxS("project/css/book.css")))) << "nothing is written among the author's files";
}

TEST(GeneratedPagesTest, GeneratedRulesComeAfterTheAuthorsOwnRules)
{
    const std::string generated = ebGenerateStyleSheetText(ebEpubOptions()).utf8_string();
    // A @charset rule works only at the very start of a sheet, so nothing may be put before the
    // author's text.
    const std::string own = "@charset \"utf-8\";\n@font-face { font-family: \"Book\"; src: url(\"fonts/b.ttf\"); }\n"
                            "body { font-family: \"Book\"; }";
    struct Case
    {
        const char* name;
        bool withOwnSheet;
        bool generate;
        bool workingIsProject; // the book assembled in the project folder itself: its copy is the author's file
    };
    for (const Case& c : {Case{"own sheet, rules generated", true, true, false},
                          Case{"own sheet, nothing generated", true, false, false},
                          Case{"no own sheet", false, true, false},
                          Case{"assembled in the project folder", true, true, true}})
    {
        SCOPED_TRACE(c.name);
        PagesBook book;
        book.AddFile(wxS("c.xhtml"));
        ebFileLocations& locations = book.writer.GetFileLocations();
        locations.SetStyleSheet(wxS("css/book.css"));
        if (c.withOwnSheet)
            book.dir.Write(wxS("project/css/book.css"), own);
        // With the project as working folder and no content folder, source and copy are the same
        // css/book.css. A second run then reads a sheet that already holds the generated rules.
        if (c.workingIsProject)
        {
            locations.SetWorkingFolder(book.dir.File(wxS("project")));
            locations.SetContentFolder(wxEmptyString);
        }
        book.writer.GetOptions().SetGenerateCss(c.generate);
        ASSERT_TRUE(book.writer.PrepareFolders());
        // Twice: a second run replaces its rules and adds nothing.
        for (int run = 0; run < 2; ++run)
        {
            // Empties the log and the archive lists as a new run would, but leaves the sheet from
            // the first run on disk.
            book.writer.ClearOutput();
            ASSERT_TRUE(book.writer.WriteStyleSheet()) << book.writer.GetLog();
        }
        const wxString copyPath = c.workingIsProject ? book.dir.File(wxS("project/css/book.css"))
                                                     : book.dir.File(wxS("project/work/OPS/css/book.css"));
        const std::string copy = qmReadFileBytes(copyPath);
        if (c.withOwnSheet)
            EXPECT_EQ(0u, copy.find(own)) << "the author's rules first, as written:\n" << copy;
        const size_t rules = copy.find(generated);
        if (!c.generate)
        {
            // With nothing generated the copy must equal the author's sheet to the last byte, and
            // the checks on generated rules do not apply.
            EXPECT_EQ(own, copy);
            continue;
        }
        ASSERT_NE(std::string::npos, rules) << copy;
        // Searching again from one character past the first match finds a second copy of the rules
        // if the second run added one.
        EXPECT_EQ(std::string::npos, copy.find(generated, rules + 1)) << "generated once:\n" << copy;
        if (!c.workingIsProject)
        {
            // The author's file is left as it was, or not made at all.
            EXPECT_EQ(c.withOwnSheet, wxFileExists(book.dir.File(wxS("project/css/book.css"))));
            if (c.withOwnSheet)
                EXPECT_EQ(own, qmReadFileBytes(book.dir.File(wxS("project/css/book.css"))));
        }
    }
}

TEST(GeneratedPagesTest, CoverPages)
{
    struct Case
    {
        const char* what;
        // Changes the options and files for one case. It runs after the five files are added,
        // since some cases set flags on them by index.
        std::function<void(ebEpubOptions&, ebHtmlFileArray&)> set;
        std::vector<const char*> contains;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"fixed 600 x 800",
         [](ebEpubOptions& o, ebHtmlFileArray&) {
             o.SetFixedLayout(true);
             o.SetFixedWidth(wxS("600"));
             // Both "600" and "800px" must come out with a single px, so a unit already given is
             // not added again.
             o.SetFixedHeight(wxS("800px"));
         },
         {"body { margin: 0; padding: 0; width: 600px; height: 800px; oeb-column-number: 1; }",
          "div.PageBox { position: relative; width: 600px; height: 800px; margin: 0; padding: 0; }",
          "<img src=\"images/cover.jpg\" alt=\"\" class=\"BackgroundImage\"/>"},
         {"name=\"viewport\""}},
        {"cover size",
         [](ebEpubOptions& o, ebHtmlFileArray&) {
             o.SetFixedLayout(true);
             o.SetFixedWidth(wxS("600"));
             o.SetFixedHeight(wxS("800"));
             // The cover size wins over the 600 by 800 page size. It also brings the viewport
             // line, which the case above expects to be absent.
             o.SetCoverSize(wxSize(1200, 1600));
         },
         {"<meta name=\"viewport\" content=\"width=1200,height=1600\" />", "width: 1200px; height: 1600px;"},
         {}},
        {"three of five fixed",
         [](ebEpubOptions& o, ebHtmlFileArray& files) {
             o.SetFixedLayout(true);
             o.SetFixedAndReflowableLayout(true);
             // In a book of mixed layout the share of fixed pages decides: 3 of 5 is more than
             // half, so the cover uses the fixed page box.
             for (size_t i = 0; i < 3; ++i)
                 files[i].SetFixedLayoutPage(true);
         },
         {"div.PageBox"},
         {"ImageContainer"}},
        {"two of five fixed",
         [](ebEpubOptions& o, ebHtmlFileArray& files) {
             o.SetFixedLayout(true);
             o.SetFixedAndReflowableLayout(true);
             // 2 of 5 is less than half, so the cover falls back to the reflowable image container
             // although fixed layout is on.
             for (size_t i = 0; i < 2; ++i)
                 files[i].SetFixedLayoutPage(true);
         },
         {"<div class=\"ImageContainer\">\n<img id=\"CoverImage\" src=\"images/cover.jpg\" class=\"CoverImage\" alt=\"Cover\" />"},
         {"PageBox"}},
        {"colour ff0000",
         [](ebEpubOptions& o, ebHtmlFileArray&) { o.SetCoverBackgroundColour(wxS("ff0000")); },
         {"body { margin: 0; padding: 0; oeb-column-number: 1; background-color: rgb(255,0,0); }"},
         {}},
        {"unknown colour name",
         [](ebEpubOptions& o, ebHtmlFileArray&) { o.SetCoverBackgroundColour(wxS("notacolour")); },
         {"body { margin: 0; padding: 0; oeb-column-number: 1; }"},
         {"background-color"}},
        {"EPUB 3", [](ebEpubOptions& o, ebHtmlFileArray&) { o.SetEpubVersionText(wxS("3")); },
         {"<body epub:type=\"cover\">"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PagesBook book;
        for (int i = 0; i < 5; ++i)
            book.AddFile(wxString::Format(wxS("c%d.xhtml"), i));
        book.dir.Write(wxS("project/images/cover.jpg"), "jpeg");
        book.writer.GetFileLocations().SetCoverImage(wxS("images/cover.jpg"));
        c.set(book.writer.GetOptions(), book.writer.GetFileLocations().GetFiles());
        ASSERT_TRUE(book.writer.PrepareFolders());
        ASSERT_TRUE(book.writer.WriteCoverPage()) << book.writer.GetLog();
        const std::string page = book.Read(wxS("CoverPage.xhtml"));
        for (const char* text : c.contains)
            EXPECT_NE(std::string::npos, page.find(text)) << text << "\n" << page;
        for (const char* text : c.absent)
            EXPECT_EQ(std::string::npos, page.find(text)) << text << "\n" << page;
        // The page must also be valid as a whole, which the fragments cannot show.
        EXPECT_TRUE(PagesWellFormed(page)) << page;
        // The picture is copied under its own relative path, so the link in the page works from
        // the content folder.
        EXPECT_EQ("jpeg", book.Read(wxS("images/cover.jpg")));
        EXPECT_EQ(wxS("OPS/CoverPage.xhtml"), book.writer.GetArchiveNames().Last());
    }
}

TEST(GeneratedPagesTest, TitleAndContentsPages)
{
    PagesBook book;
    ebEpubWriter& writer = book.writer;
    writer.GetOptions().SetGenerateTitlePage(true);
    writer.GetOptions().SetEpubVersionText(wxS("3"));
    writer.GetBasicInfo().SetAuthor(wxS("Jane <Doe>"));
    writer.GetBasicInfo().SetPublisher(wxS("P & Q"));
    book.AddFile(wxS("c1.xhtml")).SetTitle(wxS("One & Two"));
    // A heading without a file has nothing to link to, so the contents page points it at the next
    // entry that has one, c2.xhtml.
    book.AddFile(wxEmptyString).SetTitle(wxS("Part Two"));
    // Listed as c2.xhtml, the name of its converted page, and not under its text file name.
    book.AddFile(wxS("c2.txt")).SetTitle(wxS("Three"));
    // This file is itself a table of contents, so it is left out of the generated list.
    book.AddFile(wxS("own-toc.xhtml")).SetGuideType(wxS("toc"));
    ASSERT_TRUE(writer.PrepareFolders());
    ASSERT_TRUE(writer.WriteTitlePage());
    ASSERT_TRUE(writer.WriteContentsPage());
    const std::string title = book.Read(wxS("TitlePage.xhtml"));
    EXPECT_NE(std::string::npos,
              title.find("<h1 style=\"text-align: center; text-indent: 0em;\"><a id=\"titlepage\"/>Tom &amp; Jerry</h1>"));
    EXPECT_NE(std::string::npos, title.find(">Jane &lt;Doe&gt;</h2>"));
    EXPECT_NE(std::string::npos, title.find(">Published by P &amp; Q</h3>"));
    EXPECT_TRUE(PagesWellFormed(title)) << title;
    const std::string contents = book.Read(wxS("TableOfContents.xhtml"));
    // The fragment runs from the body tag to its end, so it also proves that own-toc.xhtml is
    // missing and that no other line slipped in.
    EXPECT_NE(std::string::npos, contents.find("<body epub:type=\"toc\">\n"
                                               "<h3 class=\"toc_heading\"><a id=\"tableofcontents\"/>Table of Contents</h3>\n\n"
                                               "<p class=\"p_toc\"><a href=\"c1.xhtml\">One &amp; Two</a></p>\n"
                                               "<p class=\"p_toc\"><a href=\"c2.xhtml\">Part Two</a></p>\n"
                                               "<p class=\"p_toc\"><a href=\"c2.xhtml\">Three</a></p>\n"
                                               "</body>"))
        << contents;
    EXPECT_TRUE(PagesWellFormed(contents)) << contents;
}

TEST(GeneratedPagesTest, Placeholders)
{
    ebBasicInfo info;
    info.SetTitle(wxS("Book"));
    info.SetAuthor(wxS("Jane"));
    wxStringTable custom;
    custom.SetValue(wxS("Edition"), wxS("Second"));
    // Both arguments are passed by address, so they are declared first and outlive the resolver.
    ebPlaceholderResolver resolver(&info, &custom);
    wxArrayString names;
    resolver.GetPlaceholderNames(names);
    // 16 built-in names at indexes 0 to 15, then the custom entry at 16, wrapped in percent signs
    // like the rest.
    ASSERT_EQ(17u, names.GetCount());
    EXPECT_EQ(wxS("%TITLE%"), names[0]);
    EXPECT_EQ(wxS("%RELATION%"), names[15]);
    EXPECT_EQ(wxS("%Edition%"), names[16]);
    wxString text = wxS("%TITLE% by %AUTHOR%, %Edition% edition%UNKNOWN%");
    // Known names are replaced in place, custom ones included. %UNKNOWN% keeps its percent signs,
    // and the call still returns true.
    EXPECT_TRUE(resolver.ReplacePlaceholders(text));
    EXPECT_EQ(wxS("Book by Jane, Second edition%UNKNOWN%"), text);
    // Without book information or a table, a known name gives an empty value.
    EXPECT_EQ(wxS(""), ebPlaceholderResolver().GetPlaceholderValue(wxS("%TITLE%")));
}
} // namespace
