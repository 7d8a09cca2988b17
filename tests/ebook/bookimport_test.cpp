// Reading e-books back: page titles, NCX and navigation documents, package documents, and the imports of
// EPUB, comic and TextPack archives, also hostile ones.
#include "../foundation/files/rawarchives.h"
#include "ebook/reader/fontencryption.h"
#include "ebook/reader/navreaders.h"
#include "ebook/reader/packagereader.h"
#include "ebook/writer/packagemetadata.h"
#include "ebook/writer/sha1.h"
#include "ebook/writer/texthelpers.h"
#include "ebooktestbook.h"
#include "foundation/text/textclean.h"
#include "images/imageblock.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Flattens a navigation map into one line per item, "level title > source", in stored order, so
// one string comparison covers a whole tree. Nesting shows through the level number alone, and an
// item without a link ends after "> ".
std::string ImportTestItems(const ebNavMap& map)
{
    std::string text;
    for (size_t i = 0; i < map.GetItems().GetCount(); ++i)
    {
        const ebNavMapItem& item = map.GetItems()[i];
        text += std::to_string(item.GetLevel()) + " " + item.GetTitle().utf8_string() + " > " +
                item.GetSource().utf8_string() + "\n";
    }
    return text;
}

// The OPF around the metadata, manifest, spine and guide texts.
std::string ImportTestOpf(const std::string& metadata, const std::string& manifest, const std::string& spine = "",
                          const std::string& guide = "", const std::string& version = " version=\"3.0\"")
{
    // The version argument is a complete attribute with its leading blank, so an empty string
    // yields a package element without a version. The texts go in unescaped: callers write XML
    // themselves, as in "two%20&amp;.xhtml". The guide element appears just when there is guide
    // text, while metadata, manifest and spine are written even when empty.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\"" + version +
           " unique-identifier=\"BookId\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:opf=\"http://www.idpf.org/2007/opf\">" +
           metadata + "</metadata>\n<manifest>" + manifest + "</manifest>\n<spine>" + spine + "</spine>\n" +
           (guide.empty() ? "" : "<guide>" + guide + "</guide>\n") + "</package>\n";
}

// Feeds a package document from memory to the reader, without an archive or a file on disk. The
// results arrive in the writer and the two strings; the return value is the reader's own verdict
// on the XML.
bool ImportTestRead(const std::string& opf, ebEpubWriter& writer, wxString& cover, wxString& guideCover)
{
    // wxStringInputStream serves the UTF-8 form of its string, which agrees with the encoding the
    // OPF header declares. Bytes that are not valid UTF-8 would turn into an empty string here, so
    // the test texts have to be valid.
    wxStringInputStream in(wxString::FromUTF8(opf.c_str()));
    return ebReadPackageDocument(in, writer, cover, guideCover);
}

// Writes the file list as "name=title", then " linear" and the guide type where they apply, each
// file closed by a semicolon. A chapter that the guide names as the cover reads
// "Text/ch1.xhtml=Front linear cover;". The stored type "(none)" counts as no type, so it doesn't
// show up in the expected strings.
std::string ImportTestFiles(const ebEpubWriter& writer)
{
    std::string text;
    const ebHtmlFileArray& files = writer.GetFileLocations().GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
        text += files[i].GetFileName().utf8_string() + "=" + files[i].GetTitle().utf8_string() +
                (files[i].GetLinear() ? " linear" : "") +
                (files[i].GetGuideType().empty() || files[i].GetGuideType() == wxS("(none)") ? "" : " " + files[i].GetGuideType().utf8_string()) + ";";
    return text;
}

// Every file below the folder, relative, sorted.
std::vector<std::string> ImportTestTree(const wxString& folder)
{
    // wxDIR_DIRS makes the walk descend into subfolders and wxDIR_HIDDEN includes dot files, so
    // stray output is found at any depth. The result holds files alone: an empty folder left
    // behind would not show up in it.
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<std::string> names;
    // The extra 1 drops the separator after the folder, so the folder has to be passed without a
    // trailing one; otherwise the first letter of each name would be lost.
    for (const wxString& file : files)
        names.push_back(file.Mid(folder.length() + 1).utf8_string());
    // The order of a directory walk depends on the file system, so the names are sorted before
    // they are compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Checks which text becomes a page's title. The title element wins over headings unless
// headingsFirst is set, a literal "$title" placeholder counts as no title and lets the h2 through,
// and a page with neither gives an empty string. Tag names match in either case, entities are
// decoded, and line breaks and runs of blanks shrink to one blank.
TEST(BookImportTest, PageTitlesAndElementText)
{
    qmTempDir dir;
    const struct
    {
        const char* page;
        bool headingsFirst;
        const char* title;
    } cases[] = {
        {"<html><head><title>$title</title></head><body><h2>Chapter Two</h2></body></html>", false, "Chapter Two"},
        {"<html><head><title>A&#160;long\n   title &amp; more</title></head></html>", false, "A long title & more"},
        {"<html><head><TITLE lang=\"en\">Shouted</TITLE></head><body><h1>Head</h1></body></html>", false, "Shouted"},
        {"<html><head><TITLE lang=\"en\">Shouted</TITLE></head><body><h1>Head <b>one</b></h1></body></html>", true,
         "Head one"},
        {"<html><head><title>Caf\xC3\xA9 &lt;3</title></head></html>", false, "Caf\xC3\xA9 <3"},
        {"<html><body><p>no title</p></body></html>", false, ""},
    };
    for (const auto& c : cases)
    {
        // The same file name is written anew for each case, so a result remembered by path from
        // the case before would make the comparison fail.
        const wxString path = dir.Write(wxS("page.xhtml"), c.page);
        EXPECT_EQ(wxString::FromUTF8(c.title), ebGetHtmlTitle(path, c.headingsFirst)) << c.page;
    }
    // A file that can't be read gives an empty title, the same answer as a page without one, so
    // callers can't tell the two apart by the result.
    EXPECT_EQ(wxS(""), ebGetHtmlTitle(dir.File(wxS("missing.xhtml")), false));

    int found = 0;
    const wxString html = wxS("<head>\n<TITLE lang=\"en\">\n Tom <i>&amp;</i> Jerry \n</TITLE></head>");
    // The plain text is escaped as the tag stripper escapes it.
    EXPECT_EQ(wxS("Tom &amp;amp; Jerry"), ebGetElementPlainText(html, wxS("title"), &found));
    // The reported position is that of the opening tag, not of the text inside: "<head>" takes 6
    // characters and the line feed 1, so "<TITLE" starts at index 7.
    EXPECT_EQ(7, found);
    // The markup inside the element is kept here and just the blanks and line ends around it are
    // trimmed, whereas the plain text form above also drops the i tags.
    EXPECT_EQ(wxS("Tom <i>&amp;</i> Jerry"), ebGetElementText(html, wxS("title")));
    // The variable still holds 7 from the earlier look-up, so the -1 expected next proves that a
    // failed search writes its result rather than leaving the old one.
    EXPECT_EQ(wxS(""), ebGetElementText(html, wxS("body"), &found));
    EXPECT_EQ(-1, found);
}

// Loads both kinds of contents, first an NCX and then a navigation document, tries very deep
// nesting, and finally uses the loaded maps to label files. The map of the navigation document is
// used again at the end, so the steps between must leave it intact.
TEST(BookImportTest, NcxAndNavigationDocuments)
{
    qmTempDir dir;
    // The package lies in OEBPS and the NCX one folder deeper in OEBPS/toc. That difference makes
    // the conversion of links visible: they are written relative to the NCX but have to come back
    // relative to the package's folder.
    const wxString package = dir.Write(wxS("OEBPS/content.opf"), "<package/>");
    const wxString ncx = dir.Write(
        wxS("OEBPS/toc/toc.ncx"),
        "<ncx><navMap>"
        "<navPoint><navLabel><text>One</text></navLabel><content src=\"../Text/ch1.xhtml#s2\"/>"
        "<navPoint><navLabel><text>Two\n  lines</text></navLabel><content src=\"../Text/ch2.xhtml\"/>"
        "<navPoint><navLabel><text>Three</text></navLabel><content src=\"../Text/ch3.xhtml\"/></navPoint>"
        "</navPoint></navPoint>"
        "<navPoint><navLabel><text>No content</text></navLabel>"
        "<navPoint><navLabel><text>Child</text></navLabel><content src=\"../Text/ch4.xhtml\"/></navPoint></navPoint>"
        "<navPoint><navLabel><text>Home</text></navLabel><content src=\"$HOME/~/x.xhtml\"/></navPoint>"
        "</navMap></ncx>");
    ebNavMap map;
    EXPECT_TRUE(ebLoadNcxNavMap(ncx, package, map));
    // "../Text/ch1.xhtml#s2" seen from OEBPS/toc becomes "Text/ch1.xhtml#s2", with its fragment
    // kept. The line feed in "Two" turns into a blank while the two blanks after it stay, hence
    // three. The point without content gives no item, yet its child keeps level 2. "$HOME" and "~"
    // are plain folder names and must not be expanded.
    EXPECT_EQ("1 One > Text/ch1.xhtml#s2\n"
              "2 Two   lines > Text/ch2.xhtml\n"
              "3 Three > Text/ch3.xhtml\n"
              "2 Child > Text/ch4.xhtml\n"
              "1 Home > toc/$HOME/~/x.xhtml\n",
              ImportTestItems(map));

    // The document has two outer nav elements, and a third one nested in the first. It also has a
    // span without a link, a label with blanks around it and an address outside the book, so the
    // expected maps show how each of these is treated.
    const wxString nav = dir.Write(
        wxS("OEBPS/nav.xhtml"),
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><body>"
        "<nav epub:type=\"toc\" id=\"toc\"><h3>Contents</h3><ol>"
        "<li><a href=\"Text/ch1.xhtml\">One</a></li>"
        "<li><span>Part</span><ol><li><a href=\"Text/ch2.xhtml#a\"> Two </a></li></ol></li>"
        "<li><a href=\"https://example.org/x\">Web</a></li></ol>"
        "<nav epub:type=\"inner\"><ol><li><a href=\"x.xhtml\">Inner</a></li></ol></nav></nav>"
        "<nav epub:type=\"page-list\"><ol><li><a href=\"Text/ch1.xhtml#p7\">7</a></li></ol></nav>"
        "</body></html>");
    ebNavMapArray maps;
    EXPECT_TRUE(ebLoadNavDocument(nav, package, maps));
    // The nested nav doesn't get a map of its own: its entry joins the contents map at level 1.
    // That leaves two maps, one for "toc" and one for "page-list". The count is asserted because
    // the lines below index into the array.
    ASSERT_EQ(2u, maps.GetCount());
    EXPECT_EQ(wxS("toc"), maps[0].GetType());
    EXPECT_EQ(wxS("toc"), maps[0].GetId());
    EXPECT_EQ(wxS("Contents"), maps[0].GetTitle());
    // "Part" has no link but is kept with an empty source, since its child at level 2 needs a
    // parent. The web address passes through unchanged instead of being made relative to the
    // package.
    EXPECT_EQ("1 One > Text/ch1.xhtml\n1 Part > \n2 Two > Text/ch2.xhtml#a\n1 Web > https://example.org/x\n"
              "1 Inner > x.xhtml\n",
              ImportTestItems(maps[0]));
    // The page list has no heading of its own, so its title stays empty and isn't borrowed from
    // the navigation element before it.
    EXPECT_EQ(wxS(""), maps[1].GetTitle());
    // A failed load reports false and leaves the array as it was: maps[0] is still read further
    // down, after this failure and the one on the deep file.
    EXPECT_FALSE(ebLoadNavDocument(dir.File(wxS("missing.xhtml")), package, maps));

    // Nesting deep enough to exhaust the stack is refused; moderate nesting is read to a bounded depth.
    std::string deep = "<ncx><navMap>";
    // The elements are also left unclosed, so the text is both 20000 levels deep and not
    // well-formed.
    for (int i = 0; i < 20000; ++i)
        deep += "<navPoint><content src=\"a.xhtml\"/>";
    ebNavMap deepMap;
    // The two loaders answer differently to the same text: the NCX loader returns true with an
    // empty map, the navigation loader returns false. Callers of the NCX loader therefore have to
    // look at the number of items, not just at the result.
    EXPECT_TRUE(ebLoadNcxNavMap(dir.Write(wxS("deep.ncx"), deep), package, deepMap));
    EXPECT_EQ(0u, deepMap.GetItems().GetCount());
    EXPECT_FALSE(ebLoadNavDocument(dir.File(wxS("deep.ncx")), package, maps));
    std::string moderate = "<ncx><navMap>";
    // This text closes its 200 levels, so it is well-formed and the depth alone is on trial. Each
    // level holds one link, so the number of items equals the number of levels read: more than 10
    // but fewer than 200 shows a limit without fixing its value.
    for (int i = 0; i < 200; ++i)
        moderate += "<navPoint><content src=\"a.xhtml\"/>";
    for (int i = 0; i < 200; ++i)
        moderate += "</navPoint>";
    moderate += "</navMap></ncx>";
    ebNavMap moderateMap;
    EXPECT_TRUE(ebLoadNcxNavMap(dir.Write(wxS("moderate.ncx"), moderate), package, moderateMap));
    EXPECT_GT(moderateMap.GetItems().GetCount(), 10u);
    EXPECT_LT(moderateMap.GetItems().GetCount(), 200u);

    // Labels: the table of contents first, then the page list and the cover.
    ebFileLocations locations;
    // The four files stand for the four outcomes: ch1 is in the table of contents, ch5 in the page
    // list, the picture in neither but marked as the cover, and ch9 nowhere, so its title has to
    // stay empty.
    for (const char* name : {"Text/ch1.xhtml", "Text/ch5.xhtml", "cover.jpg", "Text/ch9.xhtml"})
        locations.GetFiles().Add(ebHtmlFile(name));
    // The property value is a list separated by blanks, so "cover-image" has to be found as one
    // word among several; comparing the whole value would miss it.
    locations.GetFiles()[2].SetManifestProperties(wxS("svg cover-image"));
    ebNavMap pages;
    // The page entry points at "#p7" inside ch5 while the file is listed without a fragment, so
    // the match has to ignore the fragment. The entry's text "7" then becomes the title "Page 7".
    pages.GetItems().Add(ebNavMapItem(1, wxS("7"), wxS("Text/ch5.xhtml#p7")));
    EXPECT_TRUE(ebApplyNavigationLabels(locations, maps[0], &pages));
    EXPECT_EQ(wxS("One"), locations.GetFiles()[0].GetTitle());
    EXPECT_EQ(wxS("Page 7"), locations.GetFiles()[1].GetTitle());
    EXPECT_EQ(wxS("Cover"), locations.GetFiles()[2].GetTitle());
    EXPECT_EQ(wxS(""), locations.GetFiles()[3].GetTitle());
    // The items are One at 0, Part at 1 and Two at 2, and Two links to "Text/ch2.xhtml#a". The
    // look-up without the fragment finds index 2, and the subtraction gives the expected 1.
    EXPECT_EQ(1, ebFindNavItemByHref(maps[0], wxS("Text/ch2.xhtml")) - 1);
}

// Runs the package reader over one small OPF per rule, each with its own check, then over XML that
// breaks off, and last tests the look-up of metadata instances by attribute.
TEST(BookImportTest, PackageDocuments)
{
    // The id looks like a file name but differs from the href, so a reader that confused the two
    // would fail the spine case, where itemrefs name the id.
    const std::string chapter = "<item id=\"chapter1.xhtml\" href=\"Text/ch1.xhtml\" media-type=\"application/xhtml+xml\"/>";
    const struct
    {
        const char* what;
        std::string opf;
        // Each check receives the writer after reading, then the cover from the metadata or
        // manifest, then the cover named by the guide. An ASSERT inside a check leaves just that
        // function, and the loop goes on with the next case.
        std::function<void(ebEpubWriter&, const wxString&, const wxString&)> check;
    } cases[] = {
        {"no version, older form", ImportTestOpf("<dc-metadata><dc:title>Old</dc:title></dc-metadata>"
                                                 "<x-metadata><meta name=\"fixed-layout\" content=\"true\"/></x-metadata>",
                                                 chapter, "", "", ""),
         [](ebEpubWriter& w, const wxString&, const wxString&) {
             // Metadata wrapped in dc-metadata and x-metadata isn't picked up: the title gets no
             // instance and the fixed-layout flag stays off. The missing version is kept as an
             // empty text instead of being replaced by a default.
             EXPECT_EQ(wxS(""), w.GetOptions().GetEpubVersionText());
             EXPECT_EQ(0u, w.GetBasicInfo().m_title.GetInstanceCount());
             EXPECT_FALSE(w.GetOptions().GetFixedLayout());
         }},
        {"rendition and device metas",
         ImportTestOpf("<meta property=\"rendition:layout\">pre-paginated</meta>"
                       "<meta property=\"rendition:orientation\">landscape</meta>"
                       "<meta property=\"rendition:spread\">auto</meta>"
                       "<meta property=\"ibooks:binding\">true</meta><meta name=\"book-type\" content=\"comic\"/>"
                       "<meta name=\"original-resolution\" content=\" 600 x 800 \"/>",
                       chapter),
         [](ebEpubWriter& w, const wxString&, const wxString&) {
             // The values are translated into the writer's own words: "landscape" becomes
             // "Landscape" and the spread "auto" becomes "Default". The resolution " 600 x 800 "
             // is split at the x and trimmed into width and height.
             const ebEpubOptions& o = w.GetOptions();
             EXPECT_TRUE(o.GetFixedLayout());
             EXPECT_EQ(wxS("Landscape"), o.GetOrientationLock());
             EXPECT_EQ(wxS("Default"), o.GetSynthesizeSpreads());
             EXPECT_TRUE(o.GetShowBinding());
             EXPECT_EQ(wxS("comic"), o.GetBookType());
             EXPECT_EQ(wxS("600"), o.GetFixedWidth());
             EXPECT_EQ(wxS("800"), o.GetFixedHeight());
             EXPECT_EQ(wxS("3.0"), o.GetEpubVersionText());
         }},
        {"reflowable and device lock", ImportTestOpf("<meta property=\"rendition:layout\">reflowable</meta>"
                                                      "<meta name=\"orientation-lock\" content=\"none\"/>"
                                                      "<meta name=\"original-resolution\" content=\"1024x768\"/>",
                                                      chapter),
         [](ebEpubWriter& w, const wxString&, const wxString&) {
             // The orientation "none" is stored as "(none)". The size 1024x768 is taken over even
             // though the layout is reflowable, so width and height don't depend on the fixed
             // layout flag.
             EXPECT_FALSE(w.GetOptions().GetFixedLayout());
             EXPECT_EQ(wxS("(none)"), w.GetOptions().GetOrientationLock());
             EXPECT_EQ(wxS("1024"), w.GetOptions().GetFixedWidth());
             EXPECT_EQ(wxS("768"), w.GetOptions().GetFixedHeight());
         }},
        {"refinement", ImportTestOpf("<dc:creator id=\"creator01\">Ann</dc:creator><dc:creator>Bo</dc:creator>"
                                     "<meta refines=\"#creator01\" property=\"role\">ill</meta>"
                                     "<meta refines=\"#nobody\" property=\"role\">aut</meta>",
                                     chapter),
         [](ebEpubWriter& w, const wxString&, const wxString&) {
             // The refinement is tied to its creator by id: "#creator01" reaches Ann alone, Bo
             // gets no role, and the one aimed at "#nobody" is dropped without failing the read.
             // The count is asserted first because the instances are then fetched by index.
             const ebMetadataElement& author = w.GetBasicInfo().m_author;
             ASSERT_EQ(2u, author.GetInstanceCount());
             EXPECT_EQ(wxS("ill"), author.GetInstance(0).GetValueString(wxS("role")));
             EXPECT_EQ(wxS("Ann"), author.GetInstance(0).GetValueText());
             EXPECT_FALSE(author.GetInstance(1).FindProperty(wxS("role")));
         }},
        {"cover meta after others", ImportTestOpf("<meta name=\"calibre:series\" content=\"S\"/>"
                                                  "<meta name=\"cover\" content=\"pic\"/>",
                                                  chapter + "<item id=\"pic\" href=\"images/front.jpg\"/>"),
         [](ebEpubWriter& w, const wxString& cover, const wxString&) {
             // The meta holds a manifest id, not a path, and the manifest comes after the
             // metadata. "pic" can therefore be resolved to images/front.jpg just once the
             // manifest is known, and the meta before it must not end the search.
             EXPECT_EQ(wxS("images/front.jpg"), cover);
             EXPECT_TRUE(w.GetOptions().GetGenerateCoverPage());
         }},
        {"cover id unmatched, cover-image wins",
         ImportTestOpf("<meta name=\"cover\" content=\"none\"/>",
                       chapter + "<item id=\"c\" href=\"cover.jpg\"/><item id=\"i\" href=\"art.png\" "
                                 "properties=\"cover-image\"/>"),
         [](ebEpubWriter&, const wxString& cover, const wxString&) { EXPECT_EQ(wxS("art.png"), cover); }},
        {"spine order, duplicates, orphans and guide",
         ImportTestOpf("", chapter + "<item id=\"two\" href=\"Text/two%20&amp;.xhtml\"/><item id=\"css\" href=\"s.css\"/>"
                                     "<item href=\"nohref-id.xhtml\"/>",
                       "<itemref idref=\"two\"/><itemref idref=\"chapter1.xhtml\"/><itemref idref=\"two\"/>"
                       "<itemref idref=\"gone\"/>",
                       "<reference type=\"cover\" title=\"Front\" href=\"Text/ch1.xhtml#top\"/>"),
         [](ebEpubWriter& w, const wxString&, const wxString& guideCover) {
             // The spine sets the order: "two" comes first and its repetition is ignored, as is
             // the unknown "gone". The style sheet follows without the linear mark, and the item
             // without an id is left out. The path is decoded twice, "&amp;" by XML and "%20" as a
             // blank. Titles start as the manifest id until the guide replaces one with "Front".
             EXPECT_EQ("Text/two &.xhtml=two linear;Text/ch1.xhtml=Front linear cover;s.css=css;",
                       ImportTestFiles(w));
             // The guide wrote "Text/ch1.xhtml#top"; the fragment is cut so that the cover can be
             // compared with file names.
             EXPECT_EQ(wxS("Text/ch1.xhtml"), guideCover);
             EXPECT_TRUE(w.GetFileLocations().GetFiles()[1].GetShowInContentsPage());
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ebEpubWriter writer;
        // A file left from an earlier book. The spine case compares the complete list, so it also
        // proves that reading replaces the files instead of adding to them.
        writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("old.xhtml")));
        wxString cover, guideCover;
        ASSERT_TRUE(ImportTestRead(c.opf, writer, cover, guideCover));
        c.check(writer, cover, guideCover);
    }
    ebEpubWriter writer;
    wxString cover, guideCover;
    // The elements are never closed, so the XML can't be parsed and the reader has to report
    // false.
    EXPECT_FALSE(ImportTestRead("<package><metadata>", writer, cover, guideCover));

    // The instance look-up walks elements, then instances; the first property of the name decides.
    ebMetadataElementArray elements;
    // Builds two elements with two instances each. The ids "dc:title-1" and "dc:creator-1" are
    // unique, while "shared" occurs in both elements, so the look-up has to show which of them it
    // meets first.
    for (const char* tag : {"dc:title", "dc:creator"})
    {
        ebMetadataElement element(tag);
        // Emptied first so that the two instances added below sit at indexes 0 and 1, which the
        // comparisons rely on.
        element.ClearInstances();
        EpProperties one, two;
        one.SetProperty(wxS("id"), wxString(tag) + wxS("-1"));
        two.SetProperty(wxS("id"), wxS("shared"));
        element.AddInstance(one);
        element.AddInstance(two);
        elements.Add(element);
    }
    wxString tag;
    // Addresses are compared, not contents: the look-up has to return the instance inside the
    // array, so that a caller's change reaches the stored metadata. The array must stay unchanged
    // while such a pointer is in use.
    EXPECT_EQ(&elements[1].GetInstance(0),
              ebFindElementInstanceByAttribute(elements, wxS("id"), wxS("dc:creator-1"), tag));
    EXPECT_EQ(wxS("dc:creator"), tag);
    // Both elements have an instance with this id; the answer is the one in dc:title, the earlier
    // element, at index 1.
    EXPECT_EQ(&elements[0].GetInstance(1), ebFindElementInstanceByAttribute(elements, wxS("id"), wxS("shared"), tag));
    EXPECT_EQ(nullptr, ebFindElementInstanceByAttribute(elements, wxS("id"), wxS("none"), tag));
}

// Reads single parts of a generated EPUB straight from the archive: an entry extracted to a file,
// the package with its contents, and the cover as a picture. Nothing is imported into a project
// here.
TEST(BookImportTest, ArchiveReaders)
{
    EbookTestBook book("2");
    ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
    wxString output, found;
    // With the last argument true the extension decides and its case doesn't matter, so "x.OPF"
    // finds OPS/content.opf. The entry's real name comes back in found, and the path of the
    // extracted file in output, which was empty before the call.
    ASSERT_TRUE(ebExtractArchiveEntry(book.Output(), wxS("x.OPF"), output, found, true));
    EXPECT_EQ(wxS("OPS/content.opf"), found);
    EXPECT_TRUE(wxFileExists(output));
    // The extracted file stays on disk after the call, so removing it is up to the caller.
    wxRemoveFile(output);

    ebEpubWriter reader;
    wxString packageEntry, cover, guideCover;
    ASSERT_TRUE(ebReadArchivePackageAndNcx(book.Output(), reader, packageEntry, cover, guideCover));
    EXPECT_EQ(wxS("OPS/content.opf"), packageEntry);
    EXPECT_EQ(wxS("Storms & Mornings"), reader.GetBasicInfo().GetTitle());
    wxString coverEntry;
    ASSERT_TRUE(ebReadArchivePackage(book.Output(), reader, coverEntry));
    // The cover comes back as a full archive name with the OPS folder in front, not as the href in
    // the package. That is why it can go straight into the image loader below.
    EXPECT_EQ(wxS("OPS/cover.png"), coverEntry);
    wxImageBlock block;
    wxImage image;
    EXPECT_TRUE(ebLoadArchiveImage(book.Output(), coverEntry, block, image));
    EXPECT_EQ(60, image.GetWidth());
    EXPECT_FALSE(ebReadArchivePackage(book.dir.File(wxS("none.epub")), reader, coverEntry));
    // A file is placed at the output path beforehand. Without it, the check after the failed
    // extraction would pass even if nothing had been removed.
    wxString missing = book.dir.Write(wxS("stale.opf"), "x");
    EXPECT_FALSE(ebExtractArchiveEntry(book.Output(), wxS("nothing.xyz"), missing, found, false));
    EXPECT_FALSE(wxFileExists(missing)) << "a failed extraction removes the file at the output path";
}

// Generates a book, imports the result into an empty project and compares it with what went in,
// for both EPUB versions. This ties writer and reader together: a change to one that the other
// doesn't follow shows up here.
TEST(BookImportTest, GeneratedBooksComeBack)
{
    for (const char* version : {"2", "3"})
    {
        SCOPED_TRACE(version);
        EbookTestBook book(version);
        ASSERT_TRUE(book.Generate()) << book.writer.GetLog();
        // This setting is global and affects sorting elsewhere, so its value is noted here and
        // compared after the import, which has to leave it as found.
        const bool sortWas = wxGetSortNamesArePaths();

        qmTempDir project;
        ebEpubWriter imported;
        imported.GetFileLocations().SetProjectFolder(project.Path());
        wxArrayString messages;
        ASSERT_TRUE(imported.ImportBook(book.Output(), wxEmptyString, messages)) << wxJoin(messages, '\n');
        EXPECT_TRUE(messages.IsEmpty()) << wxJoin(messages, '\n');
        EXPECT_EQ(sortWas, wxGetSortNamesArePaths());

        // The chapters in their order with their titles and levels, the metadata and the contents.
        std::vector<std::string> chapters;
        // The reference is taken after the import and points into the writer's own list, so it is
        // good as long as the writer lives. The font check below indexes the same list.
        const ebHtmlFileArray& files = imported.GetFileLocations().GetFiles();
        // The book also lists its style sheet, cover and font, so the names are filtered; what
        // remains has to be the two chapters in reading order.
        for (size_t i = 0; i < files.GetCount(); ++i)
            if (files[i].GetFileName().StartsWith(wxS("chapter")))
                chapters.push_back(files[i].GetFileName().utf8_string() + " " + files[i].GetTitle().utf8_string() +
                                   " " + std::to_string(files[i].GetLevel()));
        // The outer parentheses keep the preprocessor from splitting the braced list at its comma
        // into separate macro arguments.
        EXPECT_EQ((std::vector<std::string>{"chapter1.xhtml Chapter One 1", "chapter2.xhtml Chapter Two 1"}), chapters);
        const ebBasicInfo& info = imported.GetBasicInfo();
        EXPECT_EQ(wxS("Storms & Mornings"), info.GetTitle());
        EXPECT_EQ(wxS("Ann Writer"), info.GetAuthor());
        EXPECT_EQ(wxS("en"), info.GetLanguage());
        EXPECT_EQ(wxS("urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427"), info.GetIdentifier());
        EXPECT_EQ(wxS("style.css"), imported.GetFileLocations().GetStyleSheet());
        EXPECT_EQ(wxS("cover.png"), imported.GetFileLocations().GetCoverImage());
        const std::string items = ImportTestItems(imported.GetTableOfContents());
        EXPECT_NE(std::string::npos, items.find("1 Chapter One > chapter1.xhtml")) << items;
        EXPECT_NE(std::string::npos, items.find("1 Chapter Two > chapter2.xhtml")) << items;
        // The chapter has to come back byte for byte, compared with the copy in the working folder
        // the book was made from. The OPS folder of the archive is gone in the project, since
        // paths there are relative to the package.
        EXPECT_EQ(qmReadFileBytes(book.dir.File(wxS("project/work/OPS/chapter2.xhtml"))),
                  qmReadFileBytes(project.File(wxS("chapter2.xhtml"))));
        // The font the book stores obfuscated is the real font again, still to be obfuscated.
        EXPECT_TRUE(qmReadFileBytes(kEbookTestFont) == qmReadFileBytes(project.File(wxS("fonts/DejaVuSans.ttf"))));
        const int font = imported.GetFileLocations().FindFileByHref(wxS("fonts/DejaVuSans.ttf"));
        // A missing font gives -1, which would become a huge index in the cast below, so the test
        // has to stop here in that case.
        ASSERT_NE(-1, font);
        EXPECT_TRUE(files[static_cast<size_t>(font)].GetObfuscation());
        EXPECT_TRUE(imported.IsFontObfuscationOn());
        // Nothing of the unpacking is left in the project.
        EXPECT_FALSE(wxDirExists(project.File(wxS("tempoeb"))));
    }
}

// Imports books whose manifest or entries point outside, then a TextPack and a comic whose names
// clash with files on disk. All share one project folder, so each part builds on the files the
// earlier ones left there.
TEST(BookImportTest, HostileArchivesStayInTheirFolder)
{
    qmTempDir dir;
    // The project is a subfolder of the temporary folder. A path that climbs out of it therefore
    // lands in a place this test owns and can inspect.
    const wxString project = dir.File(wxS("project"));
    ASSERT_TRUE(wxMkdir(project));
    dir.Write(wxS("outside.txt"), "secret");
    // The hrefs cover climbing up, an absolute path, a file URL and two detours through a
    // subfolder. "Text/../ok.xhtml" goes one down and one up and stays inside, so it has to be
    // accepted. "Text/../../../escape.xhtml" goes one down and three up and ends two folders above
    // the package.
    const std::string opf = ImportTestOpf(
        "<dc:title>Bad</dc:title>",
        "<item id=\"a\" href=\"../../outside.txt\"/><item id=\"b\" href=\"/etc/hostname\"/>"
        "<item id=\"c\" href=\"file:///etc/hostname\"/><item id=\"d\" href=\"Text/../ok.xhtml\"/>"
        "<item id=\"e\" href=\"Text/../../../escape.xhtml\"/>",
        "<itemref idref=\"d\"/>");
    const std::string book = qmBuildZip({{"mimetype", "application/epub+zip"},
                                         {"OEBPS/content.opf", opf},
                                         {"OEBPS/ok.xhtml", "<html><head><title>Fine</title></head></html>"}});
    const wxString epub = dir.Write(wxS("bad.epub"), book);
    ebEpubWriter writer;
    writer.GetFileLocations().SetProjectFolder(project);
    wxArrayString messages;
    ASSERT_TRUE(writer.ImportBook(epub, wxEmptyString, messages));
    EXPECT_EQ("ok.xhtml=Fine linear;", ImportTestFiles(writer));
    // One message for each of the items a, b, c and e. The import as a whole still succeeds, and
    // the one good page takes its title from the page itself.
    ASSERT_EQ(4u, messages.GetCount()) << wxJoin(messages, '\n');
    EXPECT_EQ(wxS("The file ../../outside.txt lies outside the book and was left out."), messages[0]);
    EXPECT_EQ((std::vector<std::string>{"ok.xhtml"}), ImportTestTree(project));
    // The neighbouring file must be neither changed nor moved by the item that names it.
    EXPECT_EQ("secret", qmReadFileBytes(dir.File(wxS("outside.txt"))));

    // An archive entry that climbs out is refused by the unpacking: nothing is written anywhere.
    const wxString climbing =
        dir.Write(wxS("climbing.epub"), qmBuildZip({{"../../escaped.opf", opf}, {"OEBPS/content.opf", opf}}));
    // The messages are emptied before each import that counts or inspects them, so texts from the
    // book before can't be mistaken for new ones.
    messages.Clear();
    // The second entry is a proper package, yet the whole book is refused: one bad entry name is
    // enough to fail the import.
    EXPECT_FALSE(writer.ImportBook(climbing, wxEmptyString, messages));
    EXPECT_EQ(wxS("Sorry, there was a problem unarchiving the epub file."), messages.Last());
    // Two steps up from a folder directly below the project is the temporary folder itself, so
    // that is where the entry would have landed.
    EXPECT_FALSE(wxFileExists(dir.File(wxS("escaped.opf"))));

    // A TextPack never writes over the writer's files; a comic keeps pages of one name apart.
    dir.Write(wxS("project/notes.txt"), "mine");
    // notes.txt already exists in the project and text/new.txt doesn't, so one pack shows both
    // outcomes: the first keeps the writer's text and gives the single message, the second is
    // written.
    const wxString pack =
        dir.Write(wxS("Book.TextPack"), qmBuildZip({{"notes.txt", "theirs"}, {"text/new.txt", "new"}}));
    messages.Clear();
    ebEpubWriter packWriter;
    packWriter.GetFileLocations().SetProjectFolder(project);
    ASSERT_TRUE(packWriter.ImportBook(pack, wxEmptyString, messages));
    EXPECT_EQ("mine", qmReadFileBytes(dir.File(wxS("project/notes.txt"))));
    EXPECT_EQ("new", qmReadFileBytes(dir.File(wxS("project/text/new.txt"))));
    ASSERT_EQ(1u, messages.GetCount());
    const std::string listed = ImportTestFiles(packWriter);
    // The file that wasn't overwritten is still listed as part of the book, so the book then uses
    // the writer's own version. Titles are the file names without folder and extension.
    EXPECT_NE(std::string::npos, listed.find("notes.txt=notes linear;"));
    EXPECT_NE(std::string::npos, listed.find("text/new.txt=new linear;"));

    // The subfolders are dropped, so three entries compete for 01.jpg and end as 01.jpg, 01-2.jpg
    // and 01-3.jpg. The bytes aren't real pictures, which shows that the import copies pages
    // without having to decode them.
    const wxString comic = dir.Write(
        wxS("Book.CBZ"), qmBuildZip({{"b/01.jpg", "one-b"}, {"02.jpg", "two"}, {"a/01.jpg", "one-a"}, {"01.jpg", "x"}}));
    ebEpubWriter comicWriter;
    comicWriter.GetFileLocations().SetProjectFolder(project);
    // Has to be in place before the import: it takes the name 02.jpg, so the comic's page moves on
    // to 02-2.jpg and this text survives.
    dir.Write(wxS("project/02.jpg"), "already there");
    messages.Clear();
    ASSERT_TRUE(comicWriter.ImportBook(comic, wxEmptyString, messages));
    EXPECT_TRUE(comicWriter.GetOptions().GetFixedLayout());
    // Four entries give four pages. The files already in the project from the earlier imports are
    // not swept into the comic's list.
    EXPECT_EQ(4u, comicWriter.GetFileLocations().GetFiles().GetCount());
    EXPECT_EQ("already there", qmReadFileBytes(dir.File(wxS("project/02.jpg"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxS("project/02-2.jpg"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxS("project/01-2.jpg"))));
    EXPECT_TRUE(wxFileExists(dir.File(wxS("project/01-3.jpg"))));
}

// Goes through the ways an import can fail, in the order in which the import meets them, and
// compares the exact wording shown to the user. One writer serves all the attempts, and the
// messages gather until they are cleared.
TEST(BookImportTest, FailureMessages)
{
    qmTempDir dir;
    ebEpubWriter writer;
    writer.GetFileLocations().SetProjectFolder(dir.Path());
    wxArrayString messages;
    const wxString missing = dir.File(wxS("gone.cbz"));
    EXPECT_FALSE(writer.ImportBook(missing, wxEmptyString, messages));
    EXPECT_EQ(wxS("Sorry, ") + missing + wxS("\ncould not be found."), messages.Last());

    const wxString mobi = dir.Write(wxS("novel.mobi"), "MOBI");
    // The second argument is the folder with the conversion tool. A MOBI file needs it, while the
    // EPUB, comic and TextPack imports in these tests pass an empty string. A folder that doesn't
    // exist is reported differently from one without the tool, which the next attempt shows.
    EXPECT_FALSE(writer.ImportBook(mobi, dir.File(wxS("nowhere")), messages));
    EXPECT_EQ(wxS("Sorry, the utility directory ") + dir.File(wxS("nowhere")) + wxS("\ncould not be found."),
              messages.Last());
    ASSERT_TRUE(wxMkdir(dir.File(wxS("tools"))));
    EXPECT_FALSE(writer.ImportBook(mobi, dir.File(wxS("tools")), messages));
    EXPECT_EQ(wxS("Sorry, Calibre could not be found."), messages.Last());

    // A converter that talks and writes nothing.
    const wxString converter =
        dir.Write(wxS("tools/ebook-convert"), "#!/bin/sh\necho 'Converting...'\necho 'warning: x' >&2\n");
    // The script is written as a plain file and can't be started until it has the execute
    // permission; without this call a different failure would be tested.
    ASSERT_EQ(0, chmod(converter.fn_str(), 0755));
    messages.Clear();
    EXPECT_FALSE(writer.ImportBook(mobi, dir.File(wxS("tools")), messages));
    // The error output comes first and the normal output after it, although the script prints in
    // the other order. Its last echo succeeds, so the exit status is 0 and the failure is noticed
    // by the missing novel_temp.epub alone.
    ASSERT_EQ(3u, messages.GetCount());
    EXPECT_EQ(wxS("warning: x"), messages[0]);
    EXPECT_EQ(wxS("Converting..."), messages[1]);
    EXPECT_EQ(wxS("Sorry, ") + dir.File(wxS("novel_temp.epub")) + wxS(" was not generated."), messages[2]);

    // The text starts with the two letters of a ZIP signature but isn't an archive, so the failure
    // has to come from unpacking. The comic below fails the same way with a slightly different
    // message.
    const wxString broken = dir.Write(wxS("broken.epub"), "PK not really");
    EXPECT_FALSE(writer.ImportBook(broken, wxEmptyString, messages));
    EXPECT_EQ(wxS("Sorry, there was a problem unarchiving the epub file."), messages.Last());
    const wxString brokenComic = dir.Write(wxS("broken.cbz"), "PK not really");
    EXPECT_FALSE(writer.ImportBook(brokenComic, wxEmptyString, messages));
    EXPECT_EQ(wxS("Sorry, there was a problem unarchiving the file."), messages.Last());

    // An EPUB without a package document changes nothing.
    const wxString empty = dir.Write(wxS("empty.epub"), qmBuildZip({{"mimetype", "application/epub+zip"}}));
    writer.GetFileLocations().GetFiles().Add(ebHtmlFile(wxS("kept.xhtml")));
    messages.Clear();
    // Success with no message, although nothing was imported: callers can't take true as a sign
    // that the book has content. The file added just before is still there, so the list was
    // neither cleared nor extended.
    EXPECT_TRUE(writer.ImportBook(empty, wxEmptyString, messages));
    EXPECT_EQ(1u, writer.GetFileLocations().GetFiles().GetCount());
    EXPECT_TRUE(messages.IsEmpty());
}

namespace
{
// An EPUB made by hand as other programs make them: two chapters of non-ASCII text, the first showing a
// picture the spine does not list, the style sheet in a subfolder, the NCX and, in EPUB 3, a navigation
// document that the spine lists as a page.
std::string ImportTestHandMadeEpub(bool epub3)
{
    // The picture is drawn and encoded in memory, so the test needs no image file. Encoding relies
    // on the PNG handler having been registered with wxWidgets; the result is checked because an
    // empty picture would spoil the later comparison.
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 30, 90, 160);
    wxMemoryOutputStream png;
    EXPECT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));
    // PNG data contains zero bytes, so the string gets its size first and is filled by copying;
    // built from a character pointer, it would end at the first zero.
    std::string pictureBytes(png.GetSize(), '\0');
    png.CopyTo(&pictureBytes[0], pictureBytes.size());

    const std::string doctype = epub3 ? "<!DOCTYPE html>\n"
                                      : "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
    // Puts a body into a complete XHTML page. The link to styles/stylesheet1.css is relative, so
    // these pages have to lie directly beside the styles folder, as the entries below place them.
    auto page = [&](const std::string& title, const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + doctype +
               "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" + title +
               "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"styles/stylesheet1.css\"/></head>\n<body>" +
               body + "</body></html>\n";
    };
    // The picture is declared here but appears in no itemref; chapter 1 refers to it in an img
    // element. An importer that went by the spine alone would lose it.
    std::string manifest =
        "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>"
        "<item id=\"css\" href=\"styles/stylesheet1.css\" media-type=\"text/css\"/>"
        "<item id=\"fig\" href=\"images/figure.png\" media-type=\"image/png\"/>"
        "<item id=\"c1\" href=\"chapter1.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"c2\" href=\"chapter2.xhtml\" media-type=\"application/xhtml+xml\"/>";
    std::string spine = "<itemref idref=\"c1\"/><itemref idref=\"c2\"/>";
    if (epub3)
    {
        manifest += "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>";
        // The navigation page goes in front of the chapters and is marked as not linear, so it
        // would come first in the file list if the import treated it as an ordinary page.
        spine = "<itemref idref=\"nav\" linear=\"no\"/>" + spine;
    }
    // EPUB 3 requires the modification date, written as a meta with a property; EPUB 2 doesn't
    // know this form, so it is left out there.
    const std::string metadata =
        std::string("<dc:title>Brücken über der Seine</dc:title><dc:language>fr</dc:language>"
                    "<dc:identifier id=\"BookId\">urn:uuid:6c1f2b8e-3f4a-4d2b-9a57-0d5e7c2b9f10</dc:identifier>") +
        (epub3 ? "<meta property=\"dcterms:modified\">2024-03-05T14:07:09Z</meta>" : "");
    const std::string opf =
        ImportTestOpf(metadata, manifest, spine, "", epub3 ? " version=\"3.0\"" : " version=\"2.0\"");
    const std::string ncx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
        "version=\"2005-1\"><head><meta name=\"dtb:uid\" content=\"urn:uuid:6c1f2b8e-3f4a-4d2b-9a57-0d5e7c2b9f10\"/>"
        "</head><docTitle><text>Brücken</text></docTitle><navMap>"
        "<navPoint id=\"p1\" playOrder=\"1\"><navLabel><text>Ça commence</text></navLabel>"
        "<content src=\"chapter1.xhtml\"/></navPoint>"
        "<navPoint id=\"p2\" playOrder=\"2\"><navLabel><text>Über die Brücke</text></navLabel>"
        "<content src=\"chapter2.xhtml\"/></navPoint></navMap></ncx>\n";
    // The container format wants the mimetype entry first, so it heads the list. The package lies
    // in OEBPS while the writer uses OPS, so making the book again also shows that the old folder
    // name is not carried over.
    std::vector<qmRawEntry> entries = {
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
         "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
         "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n"},
        {"OEBPS/content.opf", opf},
        {"OEBPS/toc.ncx", ncx},
        {"OEBPS/styles/stylesheet1.css", "body { margin: 1em; }\np { text-indent: 1.5em; }\n"},
        {"OEBPS/images/figure.png", pictureBytes},
        {"OEBPS/chapter1.xhtml",
         page("Ça commence", "<h1>Ça commence</h1><p>Élise traversa le pont à l’aube.</p>"
                             "<p><img src=\"images/figure.png\" alt=\"Le pont\"/></p>")},
        {"OEBPS/chapter2.xhtml", page("Über die Brücke", "<h1>Über die Brücke</h1><p>Straße, Größe, Ökonomie.</p>")},
    };
    if (epub3)
        entries.push_back(
            {"OEBPS/nav.xhtml",
             page("Inhalt", "<nav epub:type=\"toc\" xmlns:epub=\"http://www.idpf.org/2007/ops\"><ol>"
                            "<li><a href=\"chapter1.xhtml\">Ça commence</a></li>"
                            "<li><a href=\"chapter2.xhtml\">Über die Brücke</a></li></ol></nav>")});
    return qmBuildZip(entries);
}

// Every entry of the archive by name, with its bytes.
std::map<std::string, std::string> ImportTestZipEntries(const wxString& archive)
{
    // Bytes are gathered under the entry's name, so a name that occurs twice would end as one
    // joined text rather than two entries.
    std::map<std::string, std::string> entries;
    wxFFileInputStream in(archive);
    wxZipInputStream zip(in);
    // GetNextEntry hands over ownership, and the unique_ptr frees each entry at the end of its
    // pass. The null pointer after the last entry is false and ends the loop.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        std::string& bytes = entries[entry->GetName(wxPATH_UNIX).utf8_string()];
        char buffer[4096];
        // One Read returns at most 4096 bytes, so it is repeated until it delivers nothing.
        // LastRead gives the number of valid bytes, and just these are appended: for 5000 bytes,
        // 4096 and then 904.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
    }
    return entries;
}
} // namespace

TEST(BookImportTest, AnImportedBookGeneratesAgainWithItsPictureAndOneNavigationDocument)
{
    // Both versions run through the same steps. EPUB 3 adds the trouble with navigation: the
    // source brings its own page and the writer makes one too, and the new book may contain just
    // one.
    for (const bool epub3 : {false, true})
    {
        SCOPED_TRACE(epub3 ? "EPUB 3" : "EPUB 2");
        qmTempDir dir;
        const wxString epub = dir.Write(wxS("hand.epub"), ImportTestHandMadeEpub(epub3));
        ASSERT_TRUE(wxMkdir(dir.File(wxS("project"))));
        ASSERT_TRUE(wxMkdir(dir.File(wxS("out"))));
        ebEpubWriter writer;
        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(dir.File(wxS("project")));
        wxArrayString messages;
        ASSERT_TRUE(writer.ImportBook(epub, wxEmptyString, messages)) << wxJoin(messages, '\n');
        EXPECT_TRUE(messages.IsEmpty()) << wxJoin(messages, '\n');

        // The picture outside the spine stays among the book's files; the navigation page does not.
        const std::string files = ImportTestFiles(writer);
        EXPECT_NE(std::string::npos, files.find("images/figure.png=")) << files;
        EXPECT_EQ(std::string::npos, files.find("nav.xhtml")) << files;
        EXPECT_EQ(wxS("styles/stylesheet1.css"), locations.GetStyleSheet());

        locations.SetWorkingFolder(wxS("work"));
        locations.SetOutputFile(dir.File(wxS("out/again.epub")));
        writer.GetOptions().SetGenerateEpub(true);
        // The title and contents pages are made by the writer, not taken from the source. With the
        // two chapters they give the four pages that the count at the end expects to link the
        // style sheet.
        writer.GetOptions().SetGenerateTitlePage(true);
        writer.GetOptions().SetGenerateToc(true);
        // A fixed time of 5 March 2024, 14:07:09 keeps the generated dates independent of the
        // clock, so repeated runs make the same book.
        writer.SetFixedTime(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9));
        ASSERT_TRUE(writer.Generate()) << writer.GetLog();
        const wxString again = dir.File(wxS("out/again.epub"));

        const std::map<std::string, std::string> entries = ImportTestZipEntries(again);
        // Asserted before the entry is fetched, because at throws an exception for a missing name
        // and would hide the real cause.
        ASSERT_TRUE(entries.count("OPS/content.opf"));
        const std::string& opf = entries.at("OPS/content.opf");
        EXPECT_EQ(1u, entries.count("OPS/images/figure.png"));
        EXPECT_NE(std::string::npos, opf.find("href=\"images/figure.png\"")) << opf;
        size_t navigationDocuments = 0;
        // Counts the attribute by searching on from one character after the last hit; without that
        // step the same place would be found again without end. EPUB 3 has to reach exactly 1 and
        // EPUB 2 must stay at 0.
        for (size_t at = opf.find("properties=\"nav\""); at != std::string::npos;
             at = opf.find("properties=\"nav\"", at + 1))
            ++navigationDocuments;
        EXPECT_EQ(epub3 ? 1u : 0u, navigationDocuments) << opf;
        // Every page beside the chapters links the sheet where it lies in the book.
        size_t linking = 0;
        // The prefix "OPS/" takes four characters, so a slash found from index 4 on means a
        // subfolder. That limits the loop to files directly in OPS, whose correct link to the
        // sheet is the same for all.
        for (const auto& entry : entries)
            if (entry.first.rfind("OPS/", 0) == 0 && entry.first.find('/', 4) == std::string::npos &&
                entry.second.find("stylesheet1.css") != std::string::npos)
            {
                ++linking;
                EXPECT_NE(std::string::npos, entry.second.find("href=\"styles/stylesheet1.css\"")) << entry.first;
                // The bare name would point at a sheet beside the page, where none exists: it lies
                // in the styles subfolder, and the reader would show the page unstyled.
                EXPECT_EQ(std::string::npos, entry.second.find("href=\"stylesheet1.css\"")) << entry.first;
            }
        EXPECT_GE(linking, 4u) << "the chapters and the generated title and contents pages";
        ASSERT_TRUE(entries.count("OPS/chapter1.xhtml"));
        EXPECT_NE(std::string::npos, entries.at("OPS/chapter1.xhtml").find("Élise"));

        wxArrayString report;
        const long status = EbookTestEpubCheck(again, report);
        // The value -1 is kept apart from the checker's own status and stops the test here, so a
        // missing epubcheck counts as a failure and isn't passed over in silence.
        ASSERT_NE(-1, status) << "epubcheck is installed by ./test through scripts/install-deps";
        EXPECT_EQ(0, status) << wxJoin(report, '\n');
        // The lines are examined even when the status is 0, so an error that the checker merely
        // prints still fails the test.
        for (const wxString& line : report)
            EXPECT_FALSE(line.StartsWith(wxS("ERROR")) || line.StartsWith(wxS("FATAL"))) << line;
    }
}

namespace
{
// The font with its first bytes combined with the key the algorithm derives, made here by the published
// rules themselves: IDPF the SHA-1 of the identifier over 1040 bytes, Adobe the UUID's 16 bytes over 1024.
std::string ImportTestObfuscated(const std::string& font, const std::string& algorithm, const std::string& identifier)
{
    std::string key;
    size_t covered = 1040;
    if (algorithm == ebIdpfFontObfuscation)
    {
        unsigned char digest[21];
        ebSha1Digest(digest, reinterpret_cast<const unsigned char*>(identifier.data()), identifier.size());
        // A SHA-1 digest has 20 bytes and exactly these become the key, whatever the size of the
        // buffer. The identifier is hashed as given, so the caller has to strip its blanks and
        // line ends beforehand.
        key.assign(reinterpret_cast<const char*>(digest), 20);
    }
    else
    {
        covered = 1024;
        std::string hex;
        // Takes the text after the last colon; without a colon rfind returns npos, and adding 1
        // wraps to 0, so the whole text is used. "urn:uuid:1b4e28ba-..." loses its hyphens and
        // gives 32 digits.
        for (const char c : identifier.substr(identifier.rfind(':') + 1))
            if (c != '-')
                hex += c;
        // Two hex digits make one byte, so "1b" becomes 0x1B and a UUID gives 16 bytes. Text that
        // isn't hexadecimal would make stoi throw, so this branch is for UUID identifiers; the
        // ISBN used in one case goes with the other algorithm.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            key += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    std::string bytes = font;
    // XOR with a repeating key: with 20 key bytes, font byte 20 meets key byte 0 again. Applying
    // it twice gives the original back, so the same function also restores a font further down. A
    // font shorter than the covered range is changed to its end, and the key must not be empty.
    for (size_t i = 0; i < covered && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

// A small EPUB whose font is stored as the given bytes, declared with the algorithm.
std::string ImportTestFontEpub(const std::string& folder, const std::string& identifierText, const std::string& fontBytes,
                               const std::string& algorithm)
{
    // With an empty folder the package lies at the root of the container, and a lone slash in
    // front of the names has to be avoided.
    const std::string inside = folder.empty() ? "" : folder + "/";
    // The package names BookId as its unique identifier. The second one is there for books whose
    // font was keyed with another of their identifiers, which an importer finds just by trying
    // them all.
    const std::string metadata = "<dc:title>Fonts</dc:title><dc:language>en</dc:language>"
                                 "<dc:identifier id=\"BookId\">" + identifierText + "</dc:identifier>"
                                 "<dc:identifier id=\"other\">isbn-0-00-000000-2</dc:identifier>";
    const std::string manifest =
        "<item id=\"c1\" href=\"chapter1.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"f\" href=\"fonts/Face.ttf\" media-type=\"application/vnd.ms-opentype\"/>";
    // The address in the encryption file counts from the root of the container, so it includes the
    // package's folder, while the manifest above names the same font relative to the package.
    const std::string encryption =
        "<?xml version=\"1.0\"?>\n<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
        "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData><enc:EncryptionMethod Algorithm=\"" +
        algorithm + "\"/><enc:CipherData><enc:CipherReference URI=\"" + inside +
        "fonts/Face.ttf\"/></enc:CipherData></enc:EncryptedData></encryption>\n";
    return qmBuildZip({
        {"mimetype", "application/epub+zip"},
        {"META-INF/container.xml",
         "<?xml version=\"1.0\"?>\n<container version=\"1.0\" "
         "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile full-path=\"" + inside +
             "content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>\n"},
        {"META-INF/encryption.xml", encryption},
        {inside + "content.opf", ImportTestOpf(metadata, manifest, "<itemref idref=\"c1\"/>", "", " version=\"2.0\"")},
        {inside + "chapter1.xhtml",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
         "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
         "<title>One</title></head><body><h1>One</h1><p>Text.</p></body></html>\n"},
        {inside + "fonts/Face.ttf", fontBytes},
    });
}
} // namespace

TEST(BookImportTest, ObfuscatedFontsComeInReadableAndGoOutObfuscatedAgain)
{
    // A real font's first bytes are enough: the obfuscation covers at most 1040 of them.
    const std::string font = qmReadFileBytes(kEbookTestFont).substr(0, 3000);
    ASSERT_EQ(3000u, font.size());
    const std::string uuid = "urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427";
    struct Case
    {
        const char* name;
        std::string folder;       // the package's folder in the container
        std::string identifierText; // as the package document writes it
        std::string algorithm;
        std::string stored;       // the font's bytes in the book
        bool restored;            // the project gets the real font, flagged for obfuscation
        bool message;             // the import says it could not read the font
    };
    // Four of the cases share folder, identifier and the IDPF declaration and differ in the stored
    // bytes alone, yet expect different outcomes. The importer therefore can't trust the
    // declaration and has to judge by the bytes whether a key gives a font.
    const Case cases[] = {
        {"IDPF", "OEBPS", uuid, ebIdpfFontObfuscation, ImportTestObfuscated(font, ebIdpfFontObfuscation, uuid), true,
         false},
        // The key leaves out blanks and line ends of the identifier.
        {"IDPF, identifier written over lines", "", "\n  " + uuid + "\n", ebIdpfFontObfuscation,
         ImportTestObfuscated(font, ebIdpfFontObfuscation, uuid), true, false},
        {"Adobe", "OEBPS", uuid, ebAdobeFontObfuscation, ImportTestObfuscated(font, ebAdobeFontObfuscation, uuid), true,
         false},
        {"IDPF keyed with the book's other identifier", "OEBPS", uuid, ebIdpfFontObfuscation,
         ImportTestObfuscated(font, ebIdpfFontObfuscation, "isbn-0-00-000000-2"), true, false},
        // No identifier of the book gives a font: kept as stored and said, never passed off as restored.
        {"no key fits", "OEBPS", uuid, ebIdpfFontObfuscation,
         ImportTestObfuscated(font, ebIdpfFontObfuscation, "urn:uuid:00000000-0000-0000-0000-000000000000"), false,
         true},
        // Declared yet stored plain: taken as it is, never scrambled by a second pass.
        {"declared, not obfuscated", "OEBPS", uuid, ebIdpfFontObfuscation, font, false, false},
        {"real encryption", "OEBPS", uuid, "http://www.w3.org/2001/04/xmlenc#aes128-cbc", "encrypted", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qmTempDir dir;
        const wxString epub = dir.Write(wxS("fonts.epub"), ImportTestFontEpub(c.folder, c.identifierText, c.stored, c.algorithm));
        ASSERT_TRUE(wxMkdir(dir.File(wxS("project"))));
        ebEpubWriter writer;
        ebFileLocations& locations = writer.GetFileLocations();
        locations.SetProjectFolder(dir.File(wxS("project")));
        wxArrayString messages;
        ASSERT_TRUE(writer.ImportBook(epub, wxEmptyString, messages));
        EXPECT_EQ(c.message, !messages.IsEmpty()) << wxJoin(messages, '\n');
        const std::string inProject = qmReadFileBytes(dir.File(wxS("project/fonts/Face.ttf")));
        // The project has the real font if it was restored, or if it was stored plain and no
        // message came; otherwise it has the stored bytes unchanged. Comparing inside EXPECT_TRUE
        // keeps a failure from printing kilobytes of binary data.
        EXPECT_TRUE((c.restored || !c.message ? font : c.stored) == inProject);
        const int index = locations.FindFileByHref(wxS("fonts/Face.ttf"));
        ASSERT_NE(-1, index);
        EXPECT_EQ(c.restored, locations.GetFiles()[static_cast<size_t>(index)].GetObfuscation());
        EXPECT_EQ(c.restored, writer.IsFontObfuscationOn());
        if (!c.restored)
            continue;

        // Made again, the book stores the font obfuscated with its own identifier and declares it; read
        // back once more, the project has the real font.
        ASSERT_TRUE(wxMkdir(dir.File(wxS("out"))));
        locations.SetWorkingFolder(wxS("work"));
        locations.SetOutputFile(dir.File(wxS("out/again.epub")));
        writer.GetOptions().SetGenerateEpub(true);
        // The time is one of the arguments of the identifier look-up below, so it is fixed: the
        // identifier asked for after generating has to be the one the book was made with.
        writer.SetFixedTime(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9));
        ASSERT_TRUE(writer.Generate()) << writer.GetLog();
        const std::map<std::string, std::string> entries = ImportTestZipEntries(dir.File(wxS("out/again.epub")));
        ASSERT_EQ(1u, entries.count("META-INF/encryption.xml"));
        EXPECT_NE(std::string::npos, entries.at("META-INF/encryption.xml").find("URI=\"OPS/fonts/Face.ttf\""));
        ASSERT_EQ(1u, entries.count("OPS/fonts/Face.ttf"));
        const std::string again = entries.at("OPS/fonts/Face.ttf");
        // Guards the comparison after it: a book that stored the plain font has to fail here
        // already.
        EXPECT_FALSE(font == again);
        const wxString identifier = ebRemoveWhitespace(ebGetPackageUniqueIdentifier(
            writer.GetBasicInfo(), writer.GetOptions(), writer.GetCurrentTime()));
        EXPECT_TRUE(font == ImportTestObfuscated(again, ebIdpfFontObfuscation, identifier.utf8_string()));

        // A fresh project and a fresh writer, so that a font left from the first import can't pass
        // for the result of reading the new book.
        qmTempDir second;
        ebEpubWriter reread;
        reread.GetFileLocations().SetProjectFolder(second.Path());
        messages.Clear();
        ASSERT_TRUE(reread.ImportBook(dir.File(wxS("out/again.epub")), wxEmptyString, messages));
        EXPECT_TRUE(messages.IsEmpty()) << wxJoin(messages, '\n');
        EXPECT_TRUE(font == qmReadFileBytes(second.File(wxS("fonts/Face.ttf"))));
    }
}
