/*
 * Runs the package-document step of the EPUB writer on small books in a temporary folder and
 * checks the text it leaves on disk. A test sets options, metadata and content files on a
 * PackageBook, then calls Write, which prepares the folders, lists the archive entries and
 * produces the document from them. Setup therefore has to be complete before Write. The returned
 * text is checked in up to three ways: byte for byte through ExpectGolden, parsed through
 * PackageElements, and by plain searches where the exact spelling matters.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace
{
// A book in a fresh project folder; the files the later steps would write or copy are listed for the
// archive by hand, as those steps list them.
struct PackageBook
{
    // Declared before the writer, so it is destroyed after it: the folder object outlives the
    // writer that holds paths below it.
    qmTempDir dir;
    ebEpubWriter writer;

    PackageBook()
    {
        ebBuildSemanticTypeTables();
        writer.GetFileLocations().SetProjectFolder(dir.File(wxS("project")));
        writer.GetFileLocations().SetWorkingFolder(wxS("work"));
        writer.GetFileLocations().SetOutputFile(wxS("book.epub"));
        // Pins the clock to 14:07:09 UTC on 5 March 2024. Dates derived from the current time
        // would otherwise differ on each run and break the comparison with the stored files.
        // Giving the zone keeps the instant the same on machines in other time zones.
        writer.SetFixedTime(wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9).FromTimezone(wxDateTime::UTC));
    }
    // Writes the file below the project folder and registers it under the same relative name. The
    // result refers to the entry held in the writer's list, so setters chained onto the call
    // change what the writer will see. The tests finish with one reference before they add the
    // next file; keep to that, since adding may move the stored entries.
    ebHtmlFile& AddFile(const wxString& name, const char* content = "x")
    {
        dir.Write(wxS("project/") + name, content);
        writer.GetFileLocations().GetFiles().Add(ebHtmlFile(name));
        return writer.GetFileLocations().GetFiles().Last();
    }
    // Pairs each archive name with a path of the same shape in the working folder, so
    // "OPS/toc.ncx" gets the source "<working folder>/OPS/toc.ncx". Nothing is created on disk
    // here.
    void List(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            writer.AddArchiveEntry(name, writer.GetFileLocations().GetWorkingFolder() + wxS("/") + name);
    }
    // Prepares the folders, writes the fixed files and the package document; its text.
    std::string Write(std::initializer_list<const char*> names)
    {
        // EXPECT is used throughout because the ASSERT macros return without a value and do not
        // compile in a function that returns a string. After a failed step the later ones still
        // run, and the writer's log is printed with the failure.
        EXPECT_TRUE(writer.PrepareFolders()) << writer.GetLog();
        EXPECT_TRUE(writer.WriteMimetype());
        EXPECT_TRUE(writer.WriteContainer());
        // Has to come before the package document is written: the manifest is drawn from the
        // archive entries, in the order they were listed.
        List(names);
        EXPECT_TRUE(writer.WritePackageDocument()) << writer.GetLog();
        // The document enters the archive after its own manifest was made, so it is the last name
        // and does not list itself.
        EXPECT_EQ(wxS("OPS/content.opf"), writer.GetArchiveNames().Last());
        return qmReadFileBytes(dir.File(wxS("project/work/OPS/content.opf")));
    }
};

// Compares with the checked-in file; QM_WRITE_GOLDEN=1 rewrites it instead.
void ExpectGolden(const char* name, const std::string& text)
{
    const wxString path = qmTestDataDir() + wxS("/ebook/") + name;
    // Only the exact value "1" rewrites. The comparison below still runs afterwards and reads the
    // new file back. If writing fails, ASSERT_TRUE leaves this helper but not the calling test.
    if (const char* write = std::getenv("QM_WRITE_GOLDEN"); write && std::string(write) == "1")
        ASSERT_TRUE(qmWriteFileBytes(path, text));
    EXPECT_EQ(qmReadFileBytes(path), text) << name;
}

// The document parsed back; the attributes of every element with the tag, in document order.
std::vector<std::map<wxString, wxString>> PackageElements(const std::string& text, const wxString& tag,
                                                          wxString* rootNamespace = nullptr)
{
    // The text is decoded strictly as UTF-8. Invalid bytes give an empty string, which then fails
    // to load as XML.
    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument document;
    EXPECT_TRUE(document.Load(in)) << text;
    std::vector<std::map<wxString, wxString>> found;
    // A failed load has no root to walk. The empty result lets the caller fail on its own counts.
    if (!document.IsOk())
        return found;
    // wxXml does not resolve namespaces, so the default namespace is read like an ordinary
    // attribute. For the same reason callers search for prefixed tags by their literal spelling,
    // such as "dc:title".
    if (rootNamespace)
        *rootNamespace = document.GetRoot()->GetAttribute(wxS("xmlns"));
    // Held in a std::function because the lambda has to call itself. Siblings are handled by the
    // loop and children by recursion, so the depth of the calls follows the nesting of the
    // document, not its length.
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (; node; node = node->GetNext())
        {
            if (node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (node->GetName() == tag)
            {
                std::map<wxString, wxString> attributes;
                for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
                    attributes[a->GetName()] = a->GetValue();
                // Stored for each match, even when the element has no text, so callers may use
                // at("#text") without checking. The key cannot clash with an attribute, as "#" is
                // not allowed in XML names.
                attributes[wxS("#text")] = node->GetNodeContent();
                found.push_back(attributes);
            }
            // Descending after the element itself is recorded puts a parent before its children,
            // which gives document order.
            walk(node->GetChildren());
        }
    };
    walk(document.GetRoot());
    return found;
}

// Follows a plain EPUB 2 book from file names to manifest ids, spine order and guide references,
// with the generated contents page and NCX present.
TEST(PackageDocumentTest, Epub2WithDefaultOptions)
{
    PackageBook book;
    book.writer.GetBasicInfo().SetTitle(wxS("Tom & Jerry"));
    book.writer.GetBasicInfo().SetAuthor(wxS("Jane Doe"));
    book.AddFile(wxS("chapter 1.xhtml")).SetTitle(wxS("One & only"));
    // This page and the next share a base name in different folders, which forces a clash of
    // manifest ids.
    book.AddFile(wxS("Text/ch1.xhtml")).SetGuideType(wxS("text"));
    book.AddFile(wxS("Notes/ch1.xhtml"));
    const std::string text = book.Write({"OPS/toc.ncx", "OPS/TableOfContents.xhtml", "OPS/chapter 1.xhtml",
                                         "OPS/Text/ch1.xhtml", "OPS/Notes/ch1.xhtml", "OPS/style.css"});
    ExpectGolden("epub2-default.opf", text);

    wxString root;
    const auto items = PackageElements(text, wxS("item"), &root);
    EXPECT_EQ(wxS("http://www.idpf.org/2007/opf"), root);
    std::vector<wxString> ids;
    for (const auto& item : items)
        ids.push_back(item.at(wxS("id")));
    // The NCX and the contents page get the short ids "ncx" and "toc". The others are built from
    // the base name without its folder: the blank in "chapter 1.xhtml" is dropped and the dot
    // becomes an underscore. Both ch1.xhtml files would be "ch1_xhtml", so the later one gets
    // "_2". The order is that of the names passed to Write.
    EXPECT_EQ((std::vector<wxString>{wxS("ncx"), wxS("toc"), wxS("chapter1_xhtml"), wxS("ch1_xhtml"),
                                     wxS("ch1_xhtml_2"), wxS("style_css")}),
              ids);
    const auto spine = PackageElements(text, wxS("spine"));
    ASSERT_EQ(1u, spine.size());
    EXPECT_EQ(wxS("ncx"), spine[0].at(wxS("toc")));
    std::vector<wxString> order;
    for (const auto& itemref : PackageElements(text, wxS("itemref")))
        order.push_back(itemref.at(wxS("idref")));
    // Of the six manifest items only the pages are in the reading order. The NCX is named by the
    // spine's toc attribute instead, and the stylesheet is left out.
    EXPECT_EQ((std::vector<wxString>{wxS("toc"), wxS("chapter1_xhtml"), wxS("ch1_xhtml"), wxS("ch1_xhtml_2")}), order);
    const auto references = PackageElements(text, wxS("reference"));
    // One reference is for the contents page and one for the page with a guide type. A title
    // alone, as on "chapter 1.xhtml", earns none.
    ASSERT_EQ(2u, references.size());
    EXPECT_EQ(wxS("TableOfContents.xhtml#tableofcontents"), references[0].at(wxS("href")));
    EXPECT_EQ(wxS("Text/ch1.xhtml"), references[1].at(wxS("href")));
    EXPECT_EQ(0u, PackageElements(text, wxS("meta")).size()) << "no cover meta without a cover item";
    // Escaped once: the parsed title is the plain text again.
    EXPECT_EQ(wxS("Tom & Jerry"), PackageElements(text, wxS("dc:title"))[0].at(wxS("#text")));
}

// Turns on most of the EPUB 3 features together: fixed layout, cover image, media overlay, iBooks
// settings, extra metadata and page properties. The stored file covers the whole; the checks after
// it pin the links between items.
TEST(PackageDocumentTest, Epub3FixedLayoutWithCoverOverlayAndRendition)
{
    PackageBook book;
    ebEpubWriter& writer = book.writer;
    ebEpubOptions& options = writer.GetOptions();
    options.SetEpubVersionText(wxS("3"));
    options.SetFixedLayout(true);
    options.SetOrientationLock(wxS("Landscape"));
    options.SetPagesPerSpread(wxS("two"));
    options.SetSynthesizeSpreads(wxS("default"));
    options.SetFixedWidth(wxS("1024"));
    options.SetFixedHeight(wxS("768"));
    options.SetCoverSize(wxSize(2048, 768));
    options.SetNarrationHighlightingClass(wxS("-epub-media-overlay-active"));
    options.SetIBooks(true);
    options.SetShowBinding(false);
    options.SetExtraMetadata(wxS("<meta property=\"a\">1</meta>\n<meta property=\"b\">2</meta>"));
    options.SetGenerateToc(false);
    options.SetPackagePrefix(wxS("ibooks: http://vocabulary.itunes.apple.com/rdf/ibooks/vocabulary-extensions-1.0/"));
    ebBasicInfo& info = writer.GetBasicInfo();
    info.SetTitle(wxS("Pictures"));
    info.SetAuthor(wxS("Jane Doe"));
    info.SetIdentifier(wxS("0-00-000000-2"));
    // Set after SetIdentifier, on the first identifier instance, because the scheme belongs to
    // that instance and not to the book.
    info.m_identifier.GetInstance(0).SetProperty(wxS("opf:scheme"), wxS("ISBN"));
    info.SetDate(wxS("2024-01-01"));
    info.SetSeries(wxS("Saga <1>"));
    info.SetSeriesIndex(wxS("2"));

    book.dir.Write(wxS("project/images/cover.jpg"), "jpeg");
    writer.GetFileLocations().SetCoverImage(wxS("images/cover.jpg"));
    // The overlay is named by file, before that file is registered. The manifest has to turn the
    // name into an id, which is checked below.
    book.AddFile(wxS("page1.xhtml")).SetMediaOverlay(wxS("page1.smil"));
    ebHtmlFile& page2 = book.AddFile(wxS("page2.xhtml"));
    page2.SetScripted(true);
    page2.SetManifestProperties(wxS("scripted svg"));
    page2.SetSpineProperties(wxS("page-spread-left"));
    book.AddFile(wxS("page1.smil")).SetDuration(12.5);
    const std::string text = book.Write({"OPS/toc.ncx", "OPS/navtoc.xhtml", "OPS/CoverPage.xhtml", "OPS/images/cover.jpg",
                                         "OPS/page1.xhtml", "OPS/page2.xhtml", "OPS/page1.smil"});
    ExpectGolden("epub3-fixed.opf", text);

    // Indexed by href, which is relative to the folder of the package document:
    // "OPS/images/cover.jpg" is found as "images/cover.jpg".
    std::map<wxString, std::map<wxString, wxString>> items;
    for (const auto& item : PackageElements(text, wxS("item")))
        items[item.at(wxS("href"))] = item;
    EXPECT_EQ(wxS("cover"), items[wxS("images/cover.jpg")][wxS("id")]);
    EXPECT_EQ(wxS("cover-image"), items[wxS("images/cover.jpg")][wxS("properties")]);
    EXPECT_EQ(wxS("nav"), items[wxS("navtoc.xhtml")][wxS("properties")]);
    EXPECT_EQ(wxS("scripted svg"), items[wxS("page2.xhtml")][wxS("properties")]);
    // The page has to point to the id of its overlay item, not to the file name it was given.
    EXPECT_EQ(items[wxS("page1.smil")][wxS("id")], items[wxS("page1.xhtml")][wxS("media-overlay")]);
    const auto itemrefs = PackageElements(text, wxS("itemref"));
    // Seven files are archived but three join the spine. The cover page leads, marked as centred
    // and outside the linear reading order.
    ASSERT_EQ(3u, itemrefs.size());
    EXPECT_EQ(wxS("CoverPage_xhtml"), itemrefs[0].at(wxS("idref")));
    EXPECT_EQ(wxS("rendition:page-spread-center"), itemrefs[0].at(wxS("properties")));
    EXPECT_EQ(wxS("no"), itemrefs[0].at(wxS("linear")));
}

// Runs each combination twice, as a wholly fixed book and as a mixed one, because the spread
// setting moves from a book-level meta to the properties of the page. It also checks that the
// prefixes used by meta properties are declared or reserved.
TEST(PackageDocumentTest, FixedLayoutMetadataHasValuesAndDeclaredPrefixes)
{
    const wxString ibooks = wxS("ibooks: http://vocabulary.itunes.apple.com/rdf/ibooks/vocabulary-extensions-1.0/");
    struct Case
    {
        const char* spread;
        bool iBooks, showBinding;
        const char* hostPrefix;
        const char* expectedSpread; // the rendition:spread meta, "" for none
        const char* expectedItemref; // properties of a fixed page in a mixed book
        bool binding;               // the ibooks:binding meta is written
        wxString expectedPrefix;
    };
    // Spread texts are normalised: "Landscape" becomes "landscape", "Default" becomes "auto", and
    // the unknown "sideways" writes nothing. A page in a mixed book carries the spread only for
    // landscape, both and none, not for auto. The binding meta appears when iBooks is on and
    // showBinding is off, and it alone brings in the ibooks prefix. That prefix is appended to the
    // host's text after a blank, as in the "foo" row, unless the host already declares ibooks, as
    // in the last row, where the host's own declaration stays unchanged.
    const Case cases[] = {
        {"", true, false, "", "", "rendition:layout-pre-paginated", true, ibooks},
        {"Landscape", false, false, "", "landscape", "rendition:layout-pre-paginated rendition:spread-landscape", false,
         wxString()},
        {"Default", true, true, "", "auto", "rendition:layout-pre-paginated", false, wxString()},
        {"sideways", false, true, "", "", "rendition:layout-pre-paginated", false, wxString()},
        {"both", true, false, "foo: http://example.org/foo/", "both",
         "rendition:layout-pre-paginated rendition:spread-both", true, wxS("foo: http://example.org/foo/ ") + ibooks},
        {"none", true, false, "ibooks: http://example.org/own/", "none",
         "rendition:layout-pre-paginated rendition:spread-none", true, wxS("ibooks: http://example.org/own/")},
    };
    // Prefixes accepted without a declaration, as EPUB 3 reserves them. Anything else with a colon
    // has to be found in the prefix attribute.
    static const char* const reserved[] = {"dcterms", "media", "rendition", "a11y", "marc",
                                           "onix",    "schema", "xsd",      "msv",  "prism"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.spread) + " " + c.hostPrefix);
        for (const bool mixed : {false, true})
        {
            // A new book for each pass, so no option or file carries over from the previous
            // combination.
            PackageBook book;
            ebEpubOptions& options = book.writer.GetOptions();
            options.SetEpubVersionText(wxS("3"));
            options.SetFixedLayout(true);
            options.SetFixedAndReflowableLayout(mixed);
            options.SetSynthesizeSpreads(c.spread);
            options.SetIBooks(c.iBooks);
            options.SetShowBinding(c.showBinding);
            options.SetPackagePrefix(c.hostPrefix);
            book.AddFile(wxS("page.xhtml")).SetFixedLayoutPage(true);
            const std::string text = book.Write({"OPS/page.xhtml"});

            const auto packages = PackageElements(text, wxS("package"));
            ASSERT_EQ(1u, packages.size());
            // The attribute may be missing altogether, which counts as an empty declaration; at()
            // would throw here.
            const auto prefix = packages[0].find(wxS("prefix"));
            const wxString declared = prefix == packages[0].end() ? wxString() : prefix->second;
            std::map<wxString, wxString> metas;
            // Metas in the older name/content form have no property attribute and are passed over.
            for (const auto& meta : PackageElements(text, wxS("meta")))
                if (meta.count(wxS("property")))
                {
                    const wxString& property = meta.at(wxS("property"));
                    metas[property] = meta.at(wxS("#text"));
                    EXPECT_FALSE(meta.at(wxS("#text")).empty()) << property;
                    // BeforeFirst gives the whole text when there is no colon. "ibooks:binding"
                    // yields "ibooks", which then needs "ibooks: " in the declaration, while
                    // "rendition:spread" passes as reserved.
                    const wxString name = property.BeforeFirst(':');
                    const bool isReserved =
                        std::find(std::begin(reserved), std::end(reserved), name) != std::end(reserved);
                    EXPECT_TRUE(!property.Contains(wxS(":")) || isReserved || declared.Contains(name + wxS(": ")))
                        << property << " in " << text;
                }
            if (mixed)
            {
                EXPECT_EQ(0u, metas.count(wxS("rendition:spread")));
                // A marker that matches no expected value. It keeps a missing page apart from a
                // page without properties, which reads as empty text.
                wxString properties = wxS("(no page itemref)");
                for (const auto& itemref : PackageElements(text, wxS("itemref")))
                    if (itemref.at(wxS("idref")) == wxS("page_xhtml"))
                        properties = itemref.count(wxS("properties")) ? itemref.at(wxS("properties")) : wxString();
                EXPECT_EQ(wxString(c.expectedItemref), properties) << text;
                // The checks below concern book-level metadata and apply to the wholly fixed book
                // only.
                continue;
            }
            EXPECT_EQ(c.expectedPrefix, declared);
            if (*c.expectedSpread)
                EXPECT_EQ(wxString(c.expectedSpread), metas[wxS("rendition:spread")]);
            else
                EXPECT_EQ(0u, metas.count(wxS("rendition:spread"))) << text;
            // The map holds a property once at most, so this tests presence, not how often the
            // meta was written.
            EXPECT_EQ(c.binding ? 1u : 0u, metas.count(wxS("ibooks:binding")));
        }
    }
}

// A talking book uses the OEB 1.2 doctype and namespace instead of those of EPUB, and follows
// other spine rules.
TEST(PackageDocumentTest, TalkingBook)
{
    PackageBook book;
    ebEpubWriter& writer = book.writer;
    writer.GetOptions().SetTalkingBookVersionText(wxS("3"));
    writer.GetOptions().SetGenerateToc(false);
    writer.GetOptions().SetGenerateCoverPage(false);
    writer.GetBasicInfo().SetTitle(wxS("Heard"));
    writer.GetBasicInfo().SetAuthor(wxS("Jane Doe"));
    writer.GetBasicInfo().SetDate(wxS("2020"));
    // Has its own media type and still joins the spine, unlike the page with its own type in the
    // EPUB 2 test below.
    book.AddFile(wxS("book.xml")).SetMediaType(wxS("application/x-dtbook+xml"));
    book.AddFile(wxS("part1.smil"));
    // In this format a non-linear page is left out of the spine instead of being marked
    // linear="no", so the checks expect neither its id nor that attribute.
    book.AddFile(wxS("skipped.xhtml")).SetLinear(false);
    const std::string text = book.Write({"OPS/toc.ncx", "OPS/book.xml", "OPS/part1.smil", "OPS/skipped.xhtml",
                                         "OPS/audio.mp3"});
    ExpectGolden("talking-book.opf", text);
    EXPECT_NE(std::string::npos, text.find("<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.2 Package//EN\" "
                                           "\"http://openebook.org/dtds/oeb-1.2/oebpkg12.dtd\">"));
    wxString root;
    const auto items = PackageElements(text, wxS("item"), &root);
    EXPECT_EQ(wxS("http://openebook.org/namespaces/oeb-package/1.0/"), root);
    std::vector<wxString> order;
    for (const auto& itemref : PackageElements(text, wxS("itemref")))
    {
        order.push_back(itemref.at(wxS("idref")));
        EXPECT_EQ(0u, itemref.count(wxS("linear")));
    }
    EXPECT_EQ((std::vector<wxString>{wxS("book_xml"), wxS("part1_smil")}), order);
}

// Checks what is left out: an empty guide, files that belong to the container and not to the
// publication, and a namespace the host has already declared.
TEST(PackageDocumentTest, GuideOnlyWithReferencesAndOwnMetadataDeclarations)
{
    PackageBook book;
    ebEpubOptions& options = book.writer.GetOptions();
    options.SetGenerateToc(false);
    options.SetGenerateCoverPage(false);
    options.SetMetadataAttributes(wxS("xmlns:dc=\"http://purl.org/dc/elements/1.1/\""));
    book.writer.GetBasicInfo().SetTitle(wxS("T"));
    ebHtmlFile& own = book.AddFile(wxS("own.xhtml"));
    // This is the usual type for an .xhtml file. Having one set explicitly is what keeps the page
    // off the spine, not the value.
    own.SetMediaType(wxS("application/xhtml+xml"));
    book.AddFile(wxS("a.xhtml"));
    const std::string text = book.Write({"OPS/a.xhtml", "OPS/own.xhtml", "META-INF/encryption.xml"});
    // With no contents page, cover page or typed page there is nothing to refer to, so the guide
    // element is dropped, not written empty.
    EXPECT_EQ(std::string::npos, text.find("<guide>"));
    EXPECT_EQ(std::string::npos, text.find("encryption.xml"));
    EXPECT_EQ(std::string::npos, text.find("container.xml"));
    EXPECT_EQ(std::string::npos, text.find("mimetype"));
    // The host's declaration stands once; the other prefixes are declared for it.
    EXPECT_NE(std::string::npos, text.find("    <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                           "xmlns:opf=\"http://www.idpf.org/2007/opf\" "
                                           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
                                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"));
    // A page with its own media type is listed but does not join the spine.
    const auto itemrefs = PackageElements(text, wxS("itemref"));
    ASSERT_EQ(1u, itemrefs.size());
    EXPECT_EQ(wxS("a_xhtml"), itemrefs[0].at(wxS("idref")));
    // Both pages stay in the manifest, including the one missing from the spine. The META-INF
    // entry was archived but is not counted.
    EXPECT_EQ(2u, PackageElements(text, wxS("item")).size());
}
} // namespace
