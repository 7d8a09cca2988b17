/*
 * Checks how book metadata becomes the Dublin Core lines of a package document, and how manifest
 * ids and media types are derived from paths. PackageMetadataSection runs the three steps in their
 * required order: compute defaults, prepare a copy of the metadata, format it. The table of cases
 * compares whole sections, so element order, indentation and escaping all count. The remaining
 * tests call the formatting, identifier and manifest functions directly.
 */
#include "ebook/model/epuboptions.h"
#include "ebook/model/metadata.h"
#include "ebook/writer/packagedocument.h"
#include "ebook/writer/packagemetadata.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The Dublin Core section of a book prepared as the package writer prepares it.
wxString PackageMetadataSection(const ebBasicInfo& book, const ebEpubOptions& options)
{
    // Preparation changes the metadata, so it works on a copy and the caller's book stays as it
    // was.
    ebBasicInfo info(book);
    // Taken before preparation, from the metadata as the user left it, and then handed to both
    // later steps. The fixed time supplies the date of a book that has none: 2024-03-05.
    const ebMetadataDefaults defaults =
        ebComputeMetadataDefaults(info, wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9));
    ebPrepareMetadataForPackage(info, options, defaults);
    return ebFormatDublinCoreSection(info, options, defaults);
}

ebEpubOptions PackageMetadataOptions(const char* version, bool mobi = false)
{
    ebEpubOptions options;
    options.SetEpubVersionText(version);
    options.SetGenerateMobipocket(mobi);
    return options;
}

TEST(PackageMetadataTest, Cases)
{
    struct Case
    {
        const char* what;
        // Applied to a new ebBasicInfo for each case, so a case states only what differs from an
        // empty book.
        std::function<void(ebBasicInfo&)> fill;
        ebEpubOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {"EPUB 2 single creator",
         [](ebBasicInfo& info) {
             // No role, sort name or date is given here. The single creator gets the role "aut"
             // and the sort form "Doe, Jane", and the date comes from the fixed time with the
             // event "publication".
             info.SetTitle(wxS("Tom & Jerry"));
             info.SetAuthor(wxS("Jane Doe"));
             info.SetIdentifier(wxS("abc"));
             info.SetLanguage(wxS("en-GB"));
         },
         PackageMetadataOptions("2"),
         "        <dc:title>Tom &amp; Jerry</dc:title>\n"
         "        <dc:creator opf:role=\"aut\" opf:file-as=\"Doe, Jane\">Jane Doe</dc:creator>\n"
         "        <dc:language>en-GB</dc:language>\n"
         "        <dc:identifier id=\"BookId\">abc</dc:identifier>\n"
         "        <dc:date opf:event=\"publication\">2024-03-05</dc:date>\n"},
        {"EPUB 3 single creator and ISBN",
         [](ebBasicInfo& info) {
             // In EPUB 3 the role and sort name are no longer attributes. They become metas that
             // refine the element through its id, which is why the elements are numbered. The ISBN
             // scheme turns into a "urn:isbn:" prefix and an identifier-type meta, and the missing
             // language becomes "en".
             info.SetTitle(wxS("T"));
             info.SetAuthor(wxS("Jane Doe"));
             info.SetIdentifier(wxS("9780000000002"));
             info.m_identifier.GetInstance(0).SetProperty(wxS("opf:scheme"), wxS("ISBN"));
             info.SetDate(wxS("2020"));
             // Has no trace in the expected text: the event attribute is not written for EPUB 3.
             info.m_date.GetInstance(0).SetProperty(wxS("opf:event"), wxS("creation"));
         },
         PackageMetadataOptions("3"),
         "        <dc:title id=\"title1\">T</dc:title>\n"
         "        <dc:creator id=\"creator1\">Jane Doe</dc:creator>\n"
         "        <meta refines=\"#creator1\" property=\"role\">aut</meta>\n"
         "        <meta refines=\"#creator1\" property=\"file-as\">Doe, Jane</meta>\n"
         "        <dc:language id=\"language1\">en</dc:language>\n"
         "        <dc:identifier id=\"BookId\">urn:isbn:9780000000002</dc:identifier>\n"
         "        <meta refines=\"#BookId\" property=\"identifier-type\" scheme=\"onix:codelist5\">15</meta>\n"
         "        <dc:date id=\"date1\">2020</dc:date>\n"},
        {"EPUB 3 identifier already a URN, two creators, no file-as",
         [](ebBasicInfo& info) {
             info.SetTitle(wxS("T"));
             info.SetAuthor(wxS("Jane Doe"));
             // With a second creator neither one gets a derived sort name. The role is still
             // filled in for both, although none was set.
             EpProperties second;
             second.SetProperty(wxS("Value"), wxS("John Roe"));
             info.m_author.AddInstance(second);
             // The text already is a URN, so no second prefix is added. The lower-case scheme on
             // the next line still selects the ISBN type.
             info.SetIdentifier(wxS("urn:isbn:1"));
             info.m_identifier.GetInstance(0).SetProperty(wxS("opf:scheme"), wxS("isbn"));
             info.SetDate(wxS("2020"));
         },
         PackageMetadataOptions("3"),
         "        <dc:title id=\"title1\">T</dc:title>\n"
         "        <dc:creator id=\"creator1\">Jane Doe</dc:creator>\n"
         "        <meta refines=\"#creator1\" property=\"role\">aut</meta>\n"
         "        <dc:creator id=\"creator2\">John Roe</dc:creator>\n"
         "        <meta refines=\"#creator2\" property=\"role\">aut</meta>\n"
         "        <dc:language id=\"language1\">en</dc:language>\n"
         "        <dc:identifier id=\"BookId\">urn:isbn:1</dc:identifier>\n"
         "        <meta refines=\"#BookId\" property=\"identifier-type\" scheme=\"onix:codelist5\">15</meta>\n"
         "        <dc:date id=\"date1\">2020</dc:date>\n"},
        {"empty title instance takes the joined titles; no identifier text takes the title",
         [](ebBasicInfo& info) {
             info.SetTitle(wxS("A"));
             // An instance without a value takes the non-empty titles joined by " or ", here "A or
             // B". The identifier, which is missing too, falls back to the same joined text.
             info.m_title.AddInstance(EpProperties());
             EpProperties third;
             third.SetProperty(wxS("Value"), wxS("B"));
             info.m_title.AddInstance(third);
             // Without instances there is no creator line at all, not an empty one.
             info.m_author.ClearInstances();
             info.SetDate(wxS("2020"));
         },
         PackageMetadataOptions("2"),
         "        <dc:title>A</dc:title>\n"
         "        <dc:title>A or B</dc:title>\n"
         "        <dc:title>B</dc:title>\n"
         "        <dc:language>en</dc:language>\n"
         "        <dc:identifier id=\"BookId\">A or B</dc:identifier>\n"
         "        <dc:date opf:event=\"publication\">2020</dc:date>\n"},
        {"Mobi keeps one title; publisher composes the identifier; title-type dropped",
         [](ebBasicInfo& info) {
             info.SetTitle(wxS("One"));
             info.m_title.GetInstance(0).SetProperty(wxS("title-type"), wxS("main"));
             // Mobipocket output keeps only the first title, yet the composed identifier still
             // names all three: the publisher, a blank, then "One or Two or Three". The title-type
             // set on the first title is not written.
             for (const char* title : {"Two", "Three"})
             {
                 EpProperties more;
                 more.SetProperty(wxS("Value"), title);
                 info.m_title.AddInstance(more);
             }
             info.m_author.ClearInstances();
             info.SetPublisher(wxS("P & Q"));
             info.SetDate(wxS("2020"));
         },
         PackageMetadataOptions("2", true),
         "        <dc:title>One</dc:title>\n"
         "        <dc:language>en</dc:language>\n"
         "        <dc:identifier id=\"BookId\">P &amp; Q One or Two or Three</dc:identifier>\n"
         "        <dc:publisher>P &amp; Q</dc:publisher>\n"
         "        <dc:date opf:event=\"publication\">2020</dc:date>\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ebBasicInfo info;
        c.fill(info);
        EXPECT_EQ(wxString::FromUTF8(c.expected), PackageMetadataSection(info, c.options));
    }
}

// Covers the talking-book spelling of the section and single elements formatted on their own.
TEST(PackageMetadataTest, TalkingBookAndCustomElements)
{
    ebBasicInfo info;
    info.SetTitle(wxS("Heard"));
    info.SetAuthor(wxS("Jane Doe"));
    info.SetDate(wxS("2020"));
    ebEpubOptions options;
    options.SetTalkingBookVersionText(wxS("3"));
    // Element names are capitalised, a Format line comes first, and the creator and date lose the
    // attributes EPUB 2 would give them. With no identifier or publisher, the title serves as the
    // identifier.
    EXPECT_EQ(wxS("        <dc:Format>ANSI/NISO Z39.86-2005</dc:Format>\n"
                  "        <dc:Title>Heard</dc:Title>\n"
                  "        <dc:Creator>Jane Doe</dc:Creator>\n"
                  "        <dc:Language>en</dc:Language>\n"
                  "        <dc:Identifier id=\"BookId\">Heard</dc:Identifier>\n"
                  "        <dc:Date>2020</dc:Date>\n"),
              PackageMetadataSection(info, options));

    // Attributes are written in the order they were set. Without a value the element is still
    // closed by a separate end tag.
    ebMetadataElement meta(wxS("meta"));
    meta.SetAttribute(wxS("name"), wxS("calibre:rating"));
    meta.SetAttribute(wxS("content"), wxS("4"));
    EXPECT_EQ(wxS("  <meta name=\"calibre:rating\" content=\"4\"></meta>\n"),
              ebFormatMetadataElement(meta, wxS("  "), wxEmptyString, nullptr, nullptr));
    // An element without a name gives no text, even when "x" is passed in.
    EXPECT_TRUE(ebFormatMetadataElement(ebMetadataElement(), wxS("  "), wxS("x"), nullptr, nullptr).empty());
}

TEST(PackageMetadataTest, IdentifierConversion)
{
    ebMetadataElement identifier(wxS("dc:identifier"));
    // The blanks are deliberate: conversion trims the text before it adds the prefix, giving
    // "urn:ean:123".
    identifier.SetValue(wxS(" 123 "));
    identifier.SetAttribute(wxS("opf:scheme"), wxS("EAN"));
    // The first pair spells out its type so that the compiler can deduce the type of the whole
    // list.
    for (const auto& [scheme, text] : {std::pair<const char*, const char*>{"UUID", "abc"}, {"DOI", "10.1/x"}})
    {
        EpProperties more;
        more.SetProperty(wxS("Value"), text);
        more.SetProperty(wxS("opf:scheme"), scheme);
        identifier.AddInstance(more);
    }
    ebConvertIdentifiersForEpub3(identifier);
    const ebMetadataElement once = identifier;
    // A second run must change nothing. A text that already has its prefix must not become
    // "urn:ean:urn:ean:123".
    ebConvertIdentifiersForEpub3(identifier);
    EXPECT_EQ(once, identifier);
    EXPECT_EQ(wxS("urn:ean:123"), identifier.GetInstance(0).GetValueText());
    // Value and scheme share one string, separated by a bar. EAN uses the same code 15 as ISBN.
    EXPECT_EQ(wxS("15|onix:codelist5"), identifier.GetInstance(0).GetValueString(wxS("identifier-type")));
    EXPECT_EQ(wxS("urn:uuid:abc"), identifier.GetInstance(1).GetValueText());
    EXPECT_EQ(wxS("uuid|xsd:string"), identifier.GetInstance(1).GetValueString(wxS("identifier-type")));
    // A DOI gets neither prefix nor type, but its opf:scheme is removed all the same.
    EXPECT_EQ(wxS("10.1/x"), identifier.GetInstance(2).GetValueText());
    EXPECT_EQ(nullptr, identifier.GetInstance(2).FindProperty(wxS("identifier-type")));
    EXPECT_EQ(nullptr, identifier.GetInstance(2).FindProperty(wxS("opf:scheme")));
}

TEST(PackageMetadataTest, ManifestIds)
{
    struct Case
    {
        const char* path;
        const char* type;
        const char* id;
    };
    // The folder is cut off at either kind of slash, dots become underscores, and blanks,
    // brackets, "&" and non-ASCII letters are dropped. An id that would not start with a letter
    // gets "id_" in front: "1.jpg" gives "id_1_jpg". A semantic type replaces the file name
    // altogether, so "other.back-cover" gives "backcover". The literal for "Kapitelüber" is split
    // because a hex escape would otherwise swallow the "b" and "e" that follow.
    const Case cases[] = {
        {"toc.ncx", "", "toc_ncx"},
        {"Text/Chapter 1.xhtml", "", "Chapter1_xhtml"},
        {"1.jpg", "", "id_1_jpg"},
        {"+1.txt.xhtml", "", "id__1_txt_xhtml"},
        {"anything.xhtml", "toc", "toc"},
        {"back.xhtml", "other.back-cover", "backcover"},
        {"a&b [1] (x).css", "", "ab1x_css"},
        {"Kapitel \xC3\xBC" "ber.xhtml", "", "Kapitelber_xhtml"},
        {"noext", "", "noext"},
        {"Text\\win.xhtml", "", "win_xhtml"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxString(c.id), ebMakeManifestId(wxString::FromUTF8(c.path), c.type)) << c.path;
    // Nothing left: the code-unit sum of the whole path.
    long sum = 0;
    // The characters add up to 40 + 41 + 46 + 99 + 115 + 115 = 456, so the expected id is
    // "id_456_css". The extension and its dot are part of the sum.
    for (const char ch : std::string("().css"))
        sum += ch;
    EXPECT_EQ(wxString::Format(wxS("id_%ld_css"), sum), ebMakeManifestId(wxS("().css"), wxEmptyString));

    // Extensions are matched without regard to case. An .xml file counts as XHTML unless it lies
    // in META-INF, and an unknown extension gives empty text.
    EXPECT_EQ(wxS("image/jpeg"), ebGetManifestMediaType(wxS("a/b.JPG")));
    EXPECT_EQ(wxS("image/tiff"), ebGetManifestMediaType(wxS("b.tif")));
    EXPECT_EQ(wxS("application/xhtml+xml"), ebGetManifestMediaType(wxS("x.xml")));
    EXPECT_EQ(wxS(""), ebGetManifestMediaType(wxS("META-INF/encryption.xml")));
    EXPECT_EQ(wxS("application/vnd.ms-opentype"), ebGetManifestMediaType(wxS("f.ttf")));
    EXPECT_EQ(wxS(""), ebGetManifestMediaType(wxS("readme.doc")));
}
} // namespace
