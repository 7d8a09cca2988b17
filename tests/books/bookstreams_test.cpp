// The header and entry streams: golden bytes both ways, the legacy Latin-1 files, and damaged input.
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "richtext/stylerecords.h"
#include "bookbytes.h"

#include <gtest/gtest.h>

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <functional>

using namespace bookbytes;

namespace
{
// Sizes the string from the stream before copying, so zero bytes inside the output survive;
// building it from a C string would stop at the first of them.
std::string BookStreamsCollect(wxMemoryOutputStream& out)
{
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The document gets both the raw stream and a data writer on top of it, so what goes through
// either ends up in the one buffer. EXPECT is used because the fatal ASSERT macros can't stand in
// a function that returns a value.
std::string WriteHeaderBytes(qmBookDocument& document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(document.WriteHeader(out, data));
    return BookStreamsCollect(out);
}

// Hands the reader's verdict back instead of asserting it, so the damaged-input test can use the
// same path and expect false. The stream reads the string's memory in place, so the string has to
// live until ReadHeader returns.
bool ReadHeaderBytes(qmBookDocument& document, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return document.ReadHeader(in, data);
}

// Entry counterpart of WriteHeaderBytes. WritePages failing is reported here, yet the bytes
// gathered so far are still returned and compared by the caller.
std::string WriteEntryBytes(qmBookEntry& entry)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(entry.WritePages(out, data));
    return BookStreamsCollect(out);
}

// A failing ReadPages is an ordinary result here; the entry passed in may already hold pages,
// which the damaged-input test relies on.
bool ReadEntryBytes(qmBookEntry& entry, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return entry.ReadPages(in, data);
}

// Spells out the header records in the order the writer must produce them. It stops at
// property-count: callers add the optional style sheet, the End marker and then the properties
// themselves, which come after that marker.
std::string HeaderFields(const std::string& name, const std::string& colour, bool highlight, uint32_t properties)
{
    std::string bytes = Text("name", name) + Text("description", "Ideas") + Text("copyright", "(c) Me") +
                        Text("author", "Ann") + Text("address", "Here") + Text("background-style", "tiled");
    // An empty colour stands for a book without one, and then the record is left out altogether.
    // The background filename behaves differently: its record is written even when the value is
    // empty.
    if (!colour.empty())
        bytes += Text("background-colour", colour);
    return bytes + Text("background-filename", "") + Text("text", "free") + Bool("use-highlighting", highlight) +
           Long("property-count", properties);
}

// Sets the same values that HeaderFields has as literals, so a change to one needs the same change
// in the other. Colour, highlighting and properties keep their defaults unless a case sets them.
void FillBookFields(qmBookDocument& document, const wxString& name)
{
    document.SetBookName(name);
    document.SetDescription("Ideas");
    document.SetCopyright("(c) Me");
    document.SetAuthor("Ann");
    document.SetAddress("Here");
    document.SetBackgroundStyle("tiled");
    document.SetText("free");
}

// The expected sheet bytes come from WriteStyleSheet itself. The golden test therefore pins where
// the sheet stands in the header, not how its records look inside.
std::string StyleSheetRecords(wxRichTextStyleSheet* sheet)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(WriteStyleSheet(sheet, out, data));
    return BookStreamsCollect(out);
}

// One golden case: fill sets up a document, and bytes builds the stream it must turn into. Both
// are functions so that each case's objects are made inside the loop, under that case's trace.
struct BookHeaderCase
{
    const char* what;
    std::function<void(qmBookDocument&)> fill;
    std::function<std::string()> bytes;
};
} // namespace

TEST(BookStreams, HeaderGoldenBytesBothWays)
{
    const std::vector<BookHeaderCase> cases = {
        {"plain, no colour, no sheet", [](qmBookDocument& d) { FillBookFields(d, "Journal"); },
         [] { return Str("qmjournal-utf8") + Version() + HeaderFields("Journal", "", false, 0) + End(); }},
        {"colour, highlighting and properties in their order",
         [](qmBookDocument& d) {
             FillBookFields(d, wxString::FromUTF8("Caf\xc3\xa9"));
             // Each channel becomes two upper-case hex digits, red first, so 0xAB, 0x0C, 0xEF
             // gives "AB0CEF"; the zero in 0C must not be dropped.
             d.SetBackgroundColour(wxColour(0xAB, 0x0C, 0xEF));
             d.SetUseHighlighting(true);
             d.GetProperties().SetPropertyString("last-page", "042");
             // A property with an empty value still counts: the expected header says 2 and both
             // property records follow.
             d.GetProperties().SetPropertyString("zoom", "");
         },
         [] {
             return Str("qmjournal-utf8") + Version() + HeaderFields("Caf\xc3\xa9", "AB0CEF", true, 2) + End() +
                    Property("last-page", "042") + Property("zoom", "");
         }},
        {"style sheet after its marker",
         [](qmBookDocument& d) {
             FillBookFields(d, "Notes");
             auto* sheet = new wxRichTextStyleSheet;
             sheet->SetName("Book sheet");
             // The sheet takes over the definition and deletes it with itself, so no separate
             // delete is needed.
             sheet->AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
             d.SetStyleSheet(sheet);
         },
         [] {
             // A second sheet with the same name and style is built for the expected bytes, so the
             // expectation doesn't touch the document under test.
             wxRichTextStyleSheet sheet;
             sheet.SetName("Book sheet");
             sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
             // An empty "style-sheet" text record announces the sheet; its records follow at once
             // and the header's End marker comes after them.
             return Str("qmjournal-utf8") + Version() + HeaderFields("Notes", "", false, 0) + Text("style-sheet", "") +
                    StyleSheetRecords(&sheet) + End();
         }},
    };
    // Each case goes full circle: fill and write, compare with the golden bytes, read those bytes
    // into a fresh document, then write that one again.
    for (const BookHeaderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmBookDocument written;
        c.fill(written);
        const std::string expected = c.bytes();
        EXPECT_EQ(WriteHeaderBytes(written), expected);

        qmBookDocument read;
        // Fatal, because comparing fields of a document that failed to load would only add
        // misleading failures.
        ASSERT_TRUE(ReadHeaderBytes(read, expected));
        EXPECT_FALSE(read.IsHeaderDamaged());
        EXPECT_EQ(read.GetBookName(), written.GetBookName());
        EXPECT_EQ(read.GetBackgroundColour().IsOk(), written.GetBackgroundColour().IsOk());
        EXPECT_EQ(read.GetStyleSheet() != nullptr, written.GetStyleSheet() != nullptr);
        // Writing the read document again catches losses in fields that aren't compared one by one
        // above, such as the address or the highlighting flag.
        EXPECT_EQ(WriteHeaderBytes(read), expected);
    }
}

// The property count stands first and an unknown record sits in the middle, so the reader can
// depend on neither position nor a full set of names. Both counted properties are read, but the
// second "p" doesn't replace the first.
TEST(BookStreams, HeaderRecordsInAnyOrderFirstPropertyWins)
{
    const std::string bytes = Str("qmjournal-utf8") + Version() + Long("property-count", 2) + Text("unknown", "x") +
                              Text("author", "Bo") + Text("name", "N") + End() + Property("p", "first") +
                              Property("p", "second");
    qmBookDocument document;
    ASSERT_TRUE(ReadHeaderBytes(document, bytes));
    EXPECT_EQ(document.GetAuthor(), "Bo");
    EXPECT_EQ(document.GetBookName(), "N");
    ASSERT_EQ(document.GetProperties().GetCount(), 1u);
    EXPECT_EQ(document.GetProperties().GetPropertyString("p"), "first");
    // Without a colour record the colour stays invalid rather than turning into black.
    EXPECT_FALSE(document.GetBackgroundColour().IsOk());
}

// An entry is a page count and an End marker, then for each page a property count, another End
// marker and that many properties. The second page has none and still takes up its count and
// marker.
TEST(BookStreams, EntryGoldenBytesBothWays)
{
    const std::string expected = Str("qmjournalday-utf8") + Version() + Long("page-count", 2) + End() +
                                 Long("page-property-count", 3) + End() + Property("page-name", "journal-entry") +
                                 Property("page-value", "Dear diary \xe2\x80\x94 rain") + Property("page-exists", "yes") +
                                 Long("page-property-count", 0) + End();
    qmBookEntry entry("2009-03-14");
    auto* first = new qmBookPage;
    first->GetProperties().SetPropertyString("page-name", "journal-entry");
    first->GetProperties().SetPropertyString("page-value", wxString::FromUTF8("Dear diary \xe2\x80\x94 rain"));
    first->GetProperties().SetPropertyString("page-exists", "yes");
    entry.GetPages().Append(first);
    entry.GetPages().Append(new qmBookPage);
    EXPECT_EQ(WriteEntryBytes(entry), expected);

    qmBookEntry read("2009-03-14");
    ASSERT_TRUE(ReadEntryBytes(read, expected));
    ASSERT_EQ(read.GetPages().GetCount(), 2u);
    EXPECT_EQ(read.GetPages().GetPage(0)->GetName(), "journal-entry");
    EXPECT_EQ(read.FindProperty("page-value")->GetValueString(), wxString::FromUTF8("Dear diary \xe2\x80\x94 rain"));
    // Two pages have the indexes 0 and 1, so index 2 is the first one past the end and gives null.
    EXPECT_EQ(read.GetPages().GetPage(2), nullptr);
    EXPECT_EQ(WriteEntryBytes(read), expected);
}

// Entries settle duplicates the other way round from the book header: the last value stays. A
// reader shared by both streams would have to keep that difference.
TEST(BookStreams, EntryLaterPropertyWinsAndMissingCountsMeanNone)
{
    qmBookEntry entry;
    ASSERT_TRUE(ReadEntryBytes(entry, Str("qmjournalday-utf8") + Version() + Long("page-count", 1) + End() +
                                          Long("page-property-count", 2) + End() + Property("page-value", "old") +
                                          Property("page-value", "new")));
    EXPECT_EQ(entry.FindProperty("page-value")->GetValueString(), "new");

    // The same entry object is read again on purpose: it held one page, and a successful read
    // without a page count leaves it with none.
    ASSERT_TRUE(ReadEntryBytes(entry, Str("qmjournalday-utf8") + Version() + End()));
    EXPECT_EQ(entry.GetPages().GetCount(), 0u);
    // The first End closes the entry's own records and the second closes the page's, which hold no
    // property count; the page exists but is empty.
    ASSERT_TRUE(ReadEntryBytes(entry, Str("qmjournalday-utf8") + Version() + Long("page-count", 1) + End() + End()));
    ASSERT_EQ(entry.GetPages().GetCount(), 1u);
    EXPECT_EQ(entry.GetPages().GetPage(0)->GetProperties().GetCount(), 0u);
}

// The leading marker without "-utf8" selects Latin-1, where one byte is one character: 0xE9
// becomes the two UTF-8 bytes C3 A9. Property names are converted as well as values. When editing
// these literals, note that a hex escape also swallows a following letter from a to f.
TEST(BookStreams, LegacyLatin1FilesReadAndWriteAsUtf8)
{
    qmBookDocument document;
    ASSERT_TRUE(ReadHeaderBytes(document, Str("qmjournal") + Version() + Text("name", "Caf\xe9") + Long("property-count", 1) +
                                              End() + Property("m\xfc", "\xe0 bient\xf4t")));
    EXPECT_EQ(document.GetBookName(), wxString::FromUTF8("Caf\xc3\xa9"));
    EXPECT_EQ(document.GetProperties().GetPropertyString(wxString::FromUTF8("m\xc3\xbc")), wxString::FromUTF8("\xc3\xa0 bient\xc3\xb4t"));
    const std::string rewritten = WriteHeaderBytes(document);
    // The marker is 14 characters after a four-byte length, hence 18 bytes; the entry's marker
    // below has 17 characters and so takes 21.
    EXPECT_EQ(rewritten.substr(0, 18), Str("qmjournal-utf8"));
    EXPECT_NE(rewritten.find(Text("name", "Caf\xc3\xa9")), std::string::npos);

    qmBookEntry entry;
    ASSERT_TRUE(ReadEntryBytes(entry, Str("qmjournalday") + Version() + Long("page-count", 1) + End() +
                                          Long("page-property-count", 1) + End() + Property("page-value", "na\xefve")));
    EXPECT_EQ(entry.FindProperty("page-value")->GetValueString(), wxString::FromUTF8("na\xc3\xafve"));
    EXPECT_EQ(WriteEntryBytes(entry).substr(0, 21), Str("qmjournalday-utf8"));
}

// Cuts valid streams at each possible length, then tries hand-made damage. The full length is left
// out of the loops because that one is the valid stream.
TEST(BookStreams, DamagedInputIsReportedNeverLoadedAsWhole)
{
    qmBookDocument full;
    FillBookFields(full, "Small");
    // With one property present the cuts also fall behind the header's End marker, where a missing
    // property must be noticed from the count alone.
    full.GetProperties().SetPropertyString("last-page", "007");
    const std::string header = WriteHeaderBytes(full);
    for (size_t length = 0; length < header.size(); ++length)
    {
        // A fresh document for each length, so the damaged flag can only come from this read.
        qmBookDocument document;
        EXPECT_FALSE(ReadHeaderBytes(document, header.substr(0, length))) << "header prefix " << length;
        EXPECT_TRUE(document.IsHeaderDamaged());
    }

    qmBookEntry small("001");
    small.AddDefaultPage();
    const std::string entryBytes = WriteEntryBytes(small);
    for (size_t length = 0; length < entryBytes.size(); ++length)
    {
        qmBookEntry entry;
        // The page added first gives the failed read something to lose: a cleared list would count
        // 0 and an appended page would make it 2.
        entry.AddDefaultPage();
        EXPECT_FALSE(ReadEntryBytes(entry, entryBytes.substr(0, length))) << "entry prefix " << length;
        EXPECT_EQ(entry.GetPages().GetCount(), 1u) << "a failed read keeps the pages it had";
    }

    // Each row damages both streams in a like manner. As a signed 32-bit number 2^31 turns
    // negative, while 2^31 - 1 stays positive, so a sign check alone can't refuse it. The last row
    // announces 0x7FFFFFF0 bytes, about two billion, with nothing behind the length.
    const struct
    {
        const char* what;
        std::string header;
        std::string entry;
    } garbage[] = {
        {"bad type code", Str("qmjournal-utf8") + Version() + Str("name") + U32(9) + Str("x") + End(),
         Str("qmjournalday-utf8") + Version() + Str("page-count") + U32(7) + U32(1) + End()},
        {"count of 2^31", Str("qmjournal-utf8") + Version() + Long("property-count", 0x80000000u) + End(),
         Str("qmjournalday-utf8") + Version() + Long("page-count", 0x80000000u) + End()},
        {"count of 2^31 - 1", Str("qmjournal-utf8") + Version() + Long("property-count", 0x7FFFFFFFu) + End(),
         Str("qmjournalday-utf8") + Version() + Long("page-count", 1) + End() +
             Long("page-property-count", 0x7FFFFFFFu) + End()},
        {"string longer than the input", Str("qmjournal-utf8") + Version() + Str("name") + U32(3) + U32(0x7FFFFFF0u),
         Str("qmjournalday-utf8") + Version() + U32(0xFFFFFFF0u)},
    };
    for (const auto& g : garbage)
    {
        qmBookDocument document;
        EXPECT_FALSE(ReadHeaderBytes(document, g.header)) << g.what;
        qmBookEntry entry;
        EXPECT_FALSE(ReadEntryBytes(entry, g.entry)) << g.what;
    }
}

// Names made of digits compare by value, so "999" comes before "1000" although '9' is greater than
// '1' as text. "10a" isn't a number and sorts before "9a" as text. A number also comes before a
// date name, as "999" against "2009-03-14" shows.
TEST(BookStreams, NumberNamesSortAsNumbersOthersAsText)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"999", "1000", -1}, {"007", "042", -1}, {"1234", "123", 1}, {"2009-03-14", "2009-03-15", -1},
        {"2009-12-01", "2010-01-01", -1}, {"abc", "abd", -1}, {"10a", "9a", -1}, {"042", "042", 0}, {"999", "2009-03-14", -1}, {"2009", "2009-03-14", -1},
    };
    for (const auto& c : cases)
    {
        const int result = qmCompareBookEntryNames(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since a comparison is free to answer with any
        // magnitude: 5 counts as 1 and -3 as -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the names must flip the sign; a comparison that broke this would leave the
        // order of a sorted list undefined.
        const int back = qmCompareBookEntryNames(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(BookStreams, EntryListStaysSortedAndFindsExactNames)
{
    qmBookDocument document;
    for (const char* name : {"1000", "999", "042", "1001"})
        document.AddEntry(new qmBookEntry(name));
    std::vector<wxString> names;
    for (const qmBookEntry* entry : document.GetEntries())
        names.push_back(entry->GetName());
    // Plain text order would have given 042, 1000, 1001, 999, so this tells the two orders apart.
    EXPECT_EQ(names, (std::vector<wxString>{"042", "999", "1000", "1001"}));
    ASSERT_NE(document.FindEntry("999"), nullptr);
    EXPECT_EQ(document.FindEntry("999")->GetName(), "999");
    // "99" is only the start of a name, and "42" has the same value as "042" but other characters;
    // neither may match.
    EXPECT_EQ(document.FindEntry("99"), nullptr);
    EXPECT_EQ(document.FindEntry("42"), nullptr);
}

TEST(BookStreams, DefaultPageAndFileNames)
{
    qmBookEntry entry("2009-03-14");
    // Set beforehand so that the next lines show AddDefaultPage taking the loaded mark away again.
    entry.SetLoaded(true);
    entry.AddDefaultPage();
    EXPECT_FALSE(entry.IsLoaded());
    ASSERT_EQ(entry.GetPages().GetCount(), 1u);
    EXPECT_EQ(entry.GetPages().GetPage(0)->GetName(), "journal-entry");
    EXPECT_EQ(entry.FindProperty("page-value")->GetValueString(), "");
    // A second call must not pile up pages.
    entry.AddDefaultPage();
    EXPECT_EQ(entry.GetPages().GetCount(), 1u);
    EXPECT_EQ(entry.GetFileName("/b/Ideas.dat"), "/b/Ideas.dat/page-2009-03-14.qmd");

    EXPECT_EQ(qmBookDataFolderFor("/b/Ideas.qmn"), "/b/Ideas.dat");
    // The autosave suffix is dropped along with the extension, so a book and its autosaved copy
    // lead to the same page folder.
    EXPECT_EQ(qmBookDataFolderFor("/b/Ideas-autosave.qmj"), "/b/Ideas.dat");
    EXPECT_EQ(qmBookDataFolderFor("C:\\Books\\Ideas.qmn"), "C:/Books/Ideas.dat");

    qmBookEntry copy(entry);
    EXPECT_EQ(copy.GetName(), entry.GetName());
    // The copy has page objects of its own; sharing them would let an edit in one entry show up in
    // the other.
    EXPECT_NE(copy.GetPages().GetPage(0), entry.GetPages().GetPage(0));
    EXPECT_EQ(copy.GetPages().FindPage("journal-entry"), copy.GetPages().GetPage(0));
}
