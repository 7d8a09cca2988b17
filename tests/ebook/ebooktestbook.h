// A small book the e-book tests generate and import again: a text chapter, an XHTML chapter, a cover
// picture, a style sheet and a font flagged for obfuscation, in a fresh project folder.
#pragma once

#include "ebook/writer/epubwriter.h"
#include "ebook/writer/xhtmlpages.h"
#include "foundation/files/shell.h"
#include "foundation/ui/metafile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <string>

inline const char* const kEbookTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A book in a fresh project folder: a text chapter, an XHTML chapter, a cover picture, a style sheet and
// a font flagged for obfuscation.
struct EbookTestBook
{
    qmTempDir dir;
    ebEpubWriter writer;

    explicit EbookTestBook(const char* version)
    {
        const bool epub3 = std::string(version) == "3";
        dir.Write(wxS("project/chapter1.txt"), "Chapter One\n\nIt was a dark & stormy night.\nThe end.\n");
        const std::string head = epub3 ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
                                         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                                       : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                         "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
                                         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
        dir.Write(wxS("project/chapter2.xhtml"),
                  head + "<head><title>Two</title><link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>"
                         "</head>\n<body><p>Morning came.</p></body>\n</html>\n");
        dir.Write(wxS("project/style.css"),
                  "@font-face { font-family: \"Book\"; src: url(\"fonts/DejaVuSans.ttf\"); }\n"
                  "body { font-family: \"Book\"; }\n");
        wxImage picture(60, 80);
        picture.SetRGB(wxRect(0, 0, 60, 80), 200, 40, 40);
        EXPECT_TRUE(picture.SaveFile(dir.File(wxS("project/cover.png")), wxBITMAP_TYPE_PNG));
        EXPECT_TRUE(wxMkdir(dir.File(wxS("project/fonts"))));
        EXPECT_TRUE(wxCopyFile(kEbookTestFont, dir.File(wxS("project/fonts/DejaVuSans.ttf"))));

        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(dir.File(wxS("project")));
        locations.SetWorkingFolder(wxS("work"));
        locations.SetOutputFile(dir.File(wxS("out/book.epub")));
        locations.SetStyleSheet(wxS("style.css"));
        locations.SetCoverImage(wxS("cover.png"));
        EXPECT_TRUE(wxMkdir(dir.File(wxS("out"))));
        ebHtmlFile one(wxS("chapter1.txt"));
        one.SetTitle(wxS("Chapter One"));
        locations.GetFiles().Add(one);
        ebHtmlFile two(wxS("chapter2.xhtml"));
        two.SetTitle(wxS("Chapter Two"));
        locations.GetFiles().Add(two);
        ebHtmlFile font(wxS("fonts/DejaVuSans.ttf"));
        font.SetObfuscation(true);
        locations.GetFiles().Add(font);

        ebEpubOptions& options = writer.GetOptions();
        options.SetEpubVersionText(version);
        options.SetGenerateEpub(true);
        options.SetGenerateCoverPage(true);
        options.SetFontObfuscation(wxS("IDPF"));
        ebBasicInfo& info = writer.GetBasicInfo();
        info.SetTitle(wxS("Storms & Mornings"));
        info.SetAuthor(wxS("Ann Writer"));
        info.SetIdentifier(wxS("urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
        info.SetLanguage(wxS("en"));
        writer.SetFixedTime(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9));
    }
    wxString Output() const { return dir.File(wxS("out/book.epub")); }
    bool Generate()
    {
        writer.GetFileLocations().SetProjectFolder(dir.File(wxS("project")));
        if (!writer.ConvertTextFiles(ebPAGE_DROP_REPEATED_TITLE, wxS("UTF-8")))
            return false;
        return writer.Generate();
    }
};


// Runs epubcheck on the book as an argument list; its exit status, and the lines of its report.
inline long EbookTestEpubCheck(const wxString& book, wxArrayString& lines)
{
    wxArrayString arguments, errors;
    const wxString program = wxFindFileInPath(wxS("epubcheck"));
    // Debian's epubcheck is a jar that the kernel runs through binfmt_misc; where that is not set up (a
    // container) Java runs it directly.
    if (!program.empty() && qmReadFileBytes(program).compare(0, 2, "PK") == 0)
    {
        arguments.Add(wxS("java"));
        arguments.Add(wxS("-jar"));
    }
    arguments.Add(program.empty() ? wxString(wxS("epubcheck")) : program);
    arguments.Add(book);
    long status = -1;
    if (!RunCommandCapturingLines(arguments, lines, errors, &status))
        return -1;
    WX_APPEND_ARRAY(lines, errors);
    return status;
}
