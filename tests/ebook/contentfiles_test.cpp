/*
 * These tests build small objects of the content file, location, option and generated page classes
 * and compare what their getters return with fixed expectations. Paths run through two objects: a
 * file holds its stored name, while the locations hold the project folder against which that name
 * becomes absolute or relative. The options add the extension for pages that are made from other
 * kinds of files. Most cases sit in tables, and the failing row is named by the text streamed
 * after each check.
 */
#include "ebook/model/epuboptions.h"
#include "ebook/model/filelocations.h"
#include "ebook/model/htmlfile.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace
{
// A new file starts at level 1, linear, shown in both the contents page and the navigation, and
// not a resource. The table then checks that the kind follows from the extension of the name
// together with the resource flag.
TEST(HtmlFileTest, FreshFileAndKinds)
{
    const ebHtmlFile fresh;
    EXPECT_EQ(wxS("(none)"), fresh.GetGuideType());
    EXPECT_EQ(1, fresh.GetLevel());
    EXPECT_TRUE(fresh.GetShowInContentsPage());
    EXPECT_TRUE(fresh.GetShowInNavigation());
    EXPECT_TRUE(fresh.GetLinear());
    EXPECT_FALSE(fresh.GetResource());

    struct Case
    {
        const char* name;
        bool resource;
        bool html;
        bool text;
        bool image;
    };
    // The extension is compared without regard to case, so "Chapter1.HTM" is HTML and "Pic.TIFF"
    // an image. The resource flag wins over the extension: "notes.txt" is text without it and none
    // of the three kinds with it. In "folder.html\page" the dot belongs to the folder, because a
    // backslash also separates folders, so the name has no extension.
    const Case cases[] = {
        {"Chapter1.HTM", false, true, false, false},
        {"a/b.xhtml", false, true, false, false},
        {"data.xml", false, true, false, false},
        {"notes.txt", false, false, true, false},
        {"cover.jpg", false, false, false, true},
        {"Pic.TIFF", false, false, false, true},
        {"Chapter1.htm", true, false, false, false},
        {"notes.txt", true, false, false, false},
        {"style.css", false, false, false, false},
        {"folder.html\\page", false, false, false, false},
        {"noextension", false, false, false, false},
    };
    for (const Case& c : cases)
    {
        ebHtmlFile file(c.name);
        file.SetResource(c.resource);
        EXPECT_EQ(c.html, file.IsHtml()) << c.name;
        EXPECT_EQ(c.text, file.IsText()) << c.name;
        EXPECT_EQ(c.image, file.IsImage()) << c.name;
    }
}

// Each inequality must come from one changed field, so the copy is made equal to the source again
// between the changes. The durations 12.5 and 12.25 are exact in binary, which keeps rounding out
// of the comparison.
TEST(HtmlFileTest, CopyAndEqualityCoverEveryField)
{
    ebHtmlFile file(wxS("ch1.xhtml"));
    file.SetDuration(12.5);
    file.SetObfuscation(true);
    file.SetSpareText(wxS("spare"));
    ebHtmlFile copy(file);
    EXPECT_EQ(file, copy);
    copy.SetDuration(12.25);
    EXPECT_NE(file, copy);
    copy = file;
    copy.SetLevel(2);
    EXPECT_NE(file, copy);
    // Copy brings the level back from 2 to the source's value, so the next inequality can come
    // from the spare text alone.
    copy.Copy(file);
    copy.SetSpareText(wxString());
    EXPECT_NE(file, copy);
}

// The project folder, a file in it and a file outside it come from a temporary folder, so that the
// paths are real POSIX paths; the stored Windows path stands for a name from another system.
TEST(HtmlFileTest, OutputPathsAndNames)
{
    qmTempDir temp;
    const wxString book = temp.File(wxS("Book"));
    const wxString other = temp.File(wxS("Other"));
    ebFileLocations locations;
    locations.SetProjectFolder(book);

    struct Case
    {
        wxString name;
        const char* extensionOption;
        wxString outputPath;
        wxString outputName;
    };
    // The path is absolute with forward slashes, and the name is relative to the project folder if
    // the file lies inside it, otherwise the bare file name. Pages that are already HTML keep
    // their extension: "ch3.htm" stays .htm although the option says xhtml. Other files take the
    // option's extension in lower case, and html replaces an empty one, so "notes.txt" with ""
    // gives "notes.html".
    const Case cases[] = {
        {wxS("notes.txt"), "", book + wxS("/notes.html"), wxS("notes.html")},
        {wxS("notes.txt"), "XHTML", book + wxS("/notes.xhtml"), wxS("notes.xhtml")},
        // A page must not overwrite its text source.
        {wxS("notes.txt"), "txt", book + wxS("/notes.html"), wxS("notes.html")},
        {wxS("Text/ch1.xhtml"), "xhtml", book + wxS("/Text/ch1.xhtml"), wxS("Text/ch1.xhtml")},
        {wxS("Text\\ch1.xhtml"), "xhtml", book + wxS("/Text/ch1.xhtml"), wxS("Text/ch1.xhtml")},
        {book + wxS("/Text/ch1.xhtml"), "xhtml", book + wxS("/Text/ch1.xhtml"), wxS("Text/ch1.xhtml")},
        {other + wxS("/ch2.xhtml"), "xhtml", other + wxS("/ch2.xhtml"), wxS("ch2.xhtml")},
        // A folder whose name only begins like the project folder is outside it.
        {book + wxS("2/ch3.htm"), "xhtml", book + wxS("2/ch3.htm"), wxS("ch3.htm")},
        {wxS("D:\\Other\\ch2.xhtml"), "xhtml", wxS("D:/Other/ch2.xhtml"), wxS("ch2.xhtml")},
        {book + wxS("/Pics/cover.jpg"), "xhtml", book + wxS("/Pics/cover.xhtml"), wxS("Pics/cover.xhtml")},
        {wxS("README"), "html", book + wxS("/README.html"), wxS("README.html")},
    };
    for (const Case& c : cases)
    {
        // Fresh options for each row keep the extension of one row from reaching the next.
        ebEpubOptions options;
        options.SetHtmlFileExtension(c.extensionOption);
        const ebHtmlFile file(c.name);
        EXPECT_EQ(c.outputPath, file.GetOutputPath(locations, options)) << c.name;
        EXPECT_EQ(c.outputName, file.GetOutputName(locations, options)) << c.name;
    }

    // As a resource the file no longer counts as HTML, and the name expected under default options
    // ends in their extension, lower-case xhtml.
    ebHtmlFile resource(wxS("page.XHTML"));
    resource.SetResource(true);
    EXPECT_EQ(wxS("page.xhtml"), resource.GetOutputName(locations, ebEpubOptions()));
    EXPECT_EQ(book + wxS("/Pics/a.png"), ebHtmlFile(wxS("Pics/a.png")).GetFullPath(locations));
    EXPECT_EQ(wxS("/abs/a.png"), ebHtmlFile(wxS("/abs/a.png")).GetFullPath(locations));

    // An empty name stays empty instead of turning into the project folder, so a setting that was
    // not filled in remains recognisable.
    EXPECT_EQ(wxString(), locations.MakeAbsolute(wxString()));
    EXPECT_EQ(book + wxS("/cover.jpg"), locations.MakeAbsolute(wxS("cover.jpg")));
    EXPECT_EQ(other + wxS("/cover.jpg"), locations.MakeAbsolute(other + wxS("/cover.jpg")));
    // A path with a drive letter counts as absolute even on a POSIX system: the project folder is
    // not put in front, and only the separators change.
    EXPECT_EQ(wxS("C:/Book/cover.jpg"), locations.MakeAbsolute(wxS("C:\\Book\\cover.jpg")));
    // A project folder stored with a trailing slash must give the same results: no doubled slash
    // when a path is joined, and no leading slash or lost folder when a name is made relative.
    locations.SetProjectFolder(book + wxS("/"));
    EXPECT_EQ(book + wxS("/cover.jpg"), locations.MakeAbsolute(wxS("cover.jpg")));
    EXPECT_EQ(wxS("Text/ch1.xhtml"),
              ebHtmlFile(book + wxS("/Text/ch1.xhtml")).GetOutputName(locations, ebEpubOptions()));
}

TEST(FileLocationsTest, DefaultsCopiesAndEquality)
{
    ebFileLocations locations;
    EXPECT_EQ(wxS("OPS"), locations.GetContentFolder());
    EXPECT_EQ(wxS("content.opf"), locations.GetPackageFile());
    locations.SetProjectFolder(wxS("/home/writer/book"));
    locations.SetCoverImage(wxS("cover.jpg"));
    locations.GetFiles().Add(ebHtmlFile(wxS("ch1.xhtml")));
    locations.GetFiles().Add(ebHtmlFile(wxS("ch2.xhtml")));

    // Copying takes the file list by value. Renaming the second file of the copy makes the two
    // objects unequal and leaves the original's title empty.
    ebFileLocations copy(locations);
    EXPECT_EQ(locations, copy);
    copy.GetFiles()[1].SetTitle(wxS("Two"));
    EXPECT_NE(locations, copy);
    EXPECT_TRUE(locations.GetFiles()[1].GetTitle().empty());

    ebFileLocations target;
    // With true as its second argument CopyFrom takes the folder and cover but leaves the target's
    // own list, here the one file "kept.xhtml". Without it the list is replaced too, and the two
    // objects compare equal.
    target.GetFiles().Add(ebHtmlFile(wxS("kept.xhtml")));
    target.CopyFrom(locations, true);
    EXPECT_EQ(wxS("/home/writer/book"), target.GetProjectFolder());
    EXPECT_EQ(wxS("cover.jpg"), target.GetCoverImage());
    // This check must stop the test on failure, because the next line indexes the first entry.
    ASSERT_EQ(1u, target.GetFiles().GetCount());
    EXPECT_EQ(wxS("kept.xhtml"), target.GetFiles()[0].GetFileName());
    target.CopyFrom(locations);
    EXPECT_EQ(locations, target);
    target.SetPackageFile(wxS("book.opf"));
    EXPECT_NE(locations, target);
}

TEST(GeneratedContentInfoTest, NamesFollowThePageExtension)
{
    struct Case
    {
        const char* option;
        const char* extension;
    };
    // The option text is lower-cased, and an empty one falls back to html, so "XHTML" gives
    // "TableOfContents.xhtml" and "" gives "TableOfContents.html".
    const Case cases[] = {{"XHTML", "xhtml"}, {"", "html"}, {"htm", "htm"}};
    for (const Case& c : cases)
    {
        ebEpubOptions options;
        options.SetHtmlFileExtension(c.option);
        const ebGeneratedContentInfo info(options);
        EXPECT_EQ(wxString("TableOfContents.") + c.extension, info.GetContentsPageFileName()) << c.option;
        EXPECT_EQ(wxString("CoverPage.") + c.extension, info.GetCoverPageFileName()) << c.option;
        EXPECT_EQ(wxString("TitlePage.") + c.extension, info.GetTitlePageFileName()) << c.option;
    }
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    const ebGeneratedContentInfo info{ebEpubOptions()};
    EXPECT_EQ(wxS("Table of Contents"), info.GetContentsPageTitle());
    EXPECT_EQ(wxS("Cover Page"), info.GetCoverPageTitle());
    EXPECT_TRUE(info.GetTitlePageTitle().empty());
    EXPECT_EQ(wxS("pageMap.xml"), info.GetPageMapFileName());
}
} // namespace
