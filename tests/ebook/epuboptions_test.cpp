/*
 * The tests check how the e-book options are written to and read from a stream of named, typed
 * records closed by an end record. One table lists key, type and default in stored order; streams
 * built from it are compared byte for byte with what the options write, and are also fed back to
 * the reader. Reading changes only the options whose records are present, so the tests also look
 * at what an object keeps. The last test covers values derived from the stored texts, copying and
 * equality.
 */
#include "ebook/model/epuboptions.h"
#include "ebookstreams.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace
{
// The variant gives both the default and the record type, so its C++ type matters as much as its
// value.
struct OptionRow
{
    const char* key;
    wxVariant value;
};

// The stored options as the design lists them: key, record type and default, in stored order.
const std::vector<OptionRow>& DesignedOptions()
{
    // Keys, types and order are all part of the stored format, including the change of prefix from
    // "epub-option-" to "epub-options-" partway down. The L suffix makes a number a long record. A
    // new option needs a row at the position where it is written, and the counts checked below
    // change with it.
    static const std::vector<OptionRow> rows = {
        {"epub-option-generate-title-page", wxVariant(false)},
        {"epub-option-generate-guide", wxVariant(true)},
        {"epub-option-generate-toc", wxVariant(true)},
        {"epub-option-generate-ncx", wxVariant(true)},
        {"epub-option-generate-cover-page", wxVariant(true)},
        {"epub-option-generate-css", wxVariant(false)},
        {"epub-option-expand-cover-image", wxVariant(true)},
        {"epub-option-cover-background-colour", wxVariant(wxString(""))},
        {"epub-option-allow-html-in-text", wxVariant(false)},
        {"epub-option-take-title-from-first-line", wxVariant(true)},
        {"epub-option-import-encoding", wxVariant(wxString("UTF-8"))},
        {"epub-option-generate-epub", wxVariant(true)},
        {"epub-option-generate-mobipocket", wxVariant(false)},
        {"epub-option-generate-epub-for-mobipocket", wxVariant(false)},
        {"epub-option-use-calibre-convert", wxVariant(false)},
        {"epub-option-first-line-indent", wxVariant(10L)},
        {"epub-option-paragraph-spacing", wxVariant(10L)},
        {"epub-option-rtl", wxVariant(false)},
        {"epub-option-rtl-page-progression", wxVariant(false)},
        {"epub-option-use-div", wxVariant(false)},
        {"epub-option-xml-language", wxVariant(wxString(""))},
        {"epub-option-show-cover-in-navmap", wxVariant(false)},
        {"epub-option-exclude-cover-from-reading-order", wxVariant(true)},
        {"epub-option-normal-para-class", wxVariant(wxString("p_normal"))},
        {"epub-option-first-para-class", wxVariant(wxString("p_first"))},
        {"epub-option-section-title-class", wxVariant(wxString("chapter_heading"))},
        {"epub-option-toc-heading-class", wxVariant(wxString(""))},
        {"epub-option-toc-entry-class", wxVariant(wxString(""))},
        {"epub-option-classes-preceding-first-para", wxVariant(wxString("chapter_heading,toc_heading,center,right,caption"))},
        {"epub-options-use-relative-dimensions", wxVariant(true)},
        {"epub-options-em-mm-scale-factor", wxVariant(0.2)},
        {"epub-options-em-point-scale-factor", wxVariant(12.0)},
        {"epub-options-custom-ppi", wxVariant(96L)},
        {"epub-options-use-custom-ppi", wxVariant(false)},
        {"epub-options-viewport-content", wxVariant(wxString(""))},
        {"epub-options-ibooks", wxVariant(false)},
        {"epub-options-generate-display-options", wxVariant(false)},
        {"epub-options-ibooks-specified-fonts", wxVariant(false)},
        {"epub-options-fixed-layout", wxVariant(false)},
        {"epub-options-fixed-and-reflowable-layout", wxVariant(false)},
        {"epub-options-epub-version", wxVariant(wxString("2"))},
        {"epub-options-html-version", wxVariant(-1L)},
        {"epub-options-namespace", wxVariant(wxString("xmlns=\"http://www.w3.org/1999/xhtml\""))},
        {"epub-options-orientation-lock", wxVariant(wxString(""))},
        {"epub-options-extra-metadata", wxVariant(wxString(""))},
        {"epub-options-html-file-extension", wxVariant(wxString("xhtml"))},
        {"epub-options-fixed-width", wxVariant(wxString(""))},
        {"epub-options-fixed-height", wxVariant(wxString(""))},
        {"epub-options-cover-width", wxVariant(-1L)},
        {"epub-options-cover-height", wxVariant(-1L)},
        {"epub-options-book-type", wxVariant(wxString(""))},
        {"epub-options-region-magnification", wxVariant(false)},
        {"epub-options-synthesize-spreads", wxVariant(wxString(""))},
        {"epub-options-pages-per-spread", wxVariant(wxString(""))},
        {"epub-options-open-to-spread", wxVariant(false)},
        {"epub-options-show-binding", wxVariant(true)},
        {"epub-options-write-image-as-background", wxVariant(false)},
        {"epub-options-cover-html", wxVariant(wxString(""))},
        {"epub-options-cover-image-style", wxVariant(wxString(""))},
        {"epub-options-narration-highlighting-class", wxVariant(wxString(""))},
        {"epub-options-generate-adobe-page-map", wxVariant(false)},
        {"epub-options-generate-page-list", wxVariant(false)},
        {"epub-options-kindlegen-locale", wxVariant(wxString(""))},
        {"epub-options-font-obfuscation", wxVariant(wxString(""))},
        {"epub-options-navmap-top-bookmark", wxVariant(wxString(""))},
    };
    return rows;
}

// The one row whose default is not written, so the stream builder has to be able to leave it out.
const char* const FontObfuscationKey = "epub-options-font-obfuscation";

// Each value moved away from its default: flags flipped, numbers and texts changed.
wxVariant ChangedOptionValue(const wxVariant& value)
{
    // The type is kept while the value changes: -1 becomes 6, 0.2 becomes 1.7, and the text "2"
    // becomes "2-é". No result equals its default, so an option that was not read back shows.
    if (value.GetType() == wxS("bool"))
        return wxVariant(!value.GetBool());
    if (value.GetType() == wxS("long"))
        return wxVariant(value.GetLong() + 7);
    if (value.GetType() == wxS("double"))
        return wxVariant(value.GetDouble() + 1.5);
    // The accented letter makes each text non-ASCII, so its encoding is tested in both directions.
    return wxVariant(value.GetString() + wxString::FromUTF8("-\xC3\xA9"));
}

// A block of the rows in order, the font obfuscation left out unless asked for, then the end record.
std::string OptionsStream(const std::vector<OptionRow>& rows, bool withObfuscation)
{
    // The callback runs before ebTestRecords returns, so capturing the arguments by reference is
    // fine.
    return ebTestRecords([&](wxNamedVariantStream& records) {
        for (const OptionRow& row : rows)
        {
            if (!withObfuscation && std::string(row.key) == FontObfuscationKey)
                continue;
            // The table's variants have no names. The key is set on a copy because the rows are
            // shared and constant.
            wxVariant record = row.value;
            record.SetName(row.key);
            EXPECT_TRUE(records.Write(record)) << row.key;
        }
        records.WriteEnd();
    });
}

std::string WrittenOptions(const ebEpubOptions& options)
{
    return ebTestWritten(options);
}

// Every record of a stream, in order.
std::vector<wxVariant> StreamRecords(const std::string& bytes)
{
    // The memory stream reads straight from the string, which must stay alive until the records
    // have been read.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvAuto());
    std::vector<wxVariant> records;
    // This result means that reading got as far as the end record and did not stop at damaged or
    // missing data.
    EXPECT_EQ(wxNAMEDVALUE_END, wxReadTypedVariantBlock(in, data, records));
    return records;
}

std::string SingleRecordStream(const wxVariant& record)
{
    // The end record is needed even after a single value, as a stream without it counts as cut
    // short.
    return ebTestRecords([&record](wxNamedVariantStream& records) {
        records.Write(record);
        records.WriteEnd();
    });
}

TEST(EpubOptionsTest, TableMatchesTheDesignRowForRow)
{
    const auto& rows = DesignedOptions();
    // The count and the two end rows guard the table itself, so that a row lost from it is not
    // mistaken for a fault in the options.
    ASSERT_EQ(65u, rows.size());
    EXPECT_STREQ("epub-option-generate-title-page", rows.front().key);
    EXPECT_STREQ("epub-options-navmap-top-bookmark", rows.back().key);

    // A fresh object writes the defaults byte for byte as the design's table gives them.
    const std::string written = WrittenOptions(ebEpubOptions());
    // Comparing the bytes checks key, type, order and default of every record at once.
    EXPECT_EQ(OptionsStream(rows, false), written);
    const std::vector<wxVariant> records = StreamRecords(written);
    ASSERT_EQ(64u, records.size());
    EXPECT_EQ(wxS("epub-option-generate-title-page"), records.front().GetName());
    EXPECT_EQ(wxS("epub-options-navmap-top-bookmark"), records.back().GetName());
}

// Reads a stream in which every option differs from its default, then writes it again. An option
// that is skipped, or stored in the field of another, would change the bytes.
TEST(EpubOptionsTest, EveryStoredOptionRoundTrips)
{
    std::vector<OptionRow> changed = DesignedOptions();
    for (OptionRow& row : changed)
        row.value = ChangedOptionValue(row.value);
    const std::string stream = OptionsStream(changed, true);

    ebEpubOptions options;
    ASSERT_TRUE(ebTestRead(options, stream));
    // Each option landed in its own field: writing gives the changed table back in order.
    EXPECT_EQ(stream, WrittenOptions(options));
    EXPECT_NE(ebEpubOptions(), options);
    // Width and height both default to -1, and the change adds 7 to each.
    EXPECT_EQ(wxSize(6, 6), options.GetCoverSize());
    EXPECT_DOUBLE_EQ(1.7, options.GetEmMmScaleFactor());
    EXPECT_EQ(wxString::FromUTF8("2-\xC3\xA9"), options.GetEpubVersionText());

    ebEpubOptions again;
    ASSERT_TRUE(ebTestRead(again, WrittenOptions(options)));
    EXPECT_EQ(options, again);

    ebEpubOptions fresh;
    ASSERT_TRUE(ebTestRead(fresh, WrittenOptions(ebEpubOptions())));
    EXPECT_EQ(ebEpubOptions(), fresh);
}

TEST(EpubOptionsTest, FontObfuscationNoneIsNotWritten)
{
    ebEpubOptions options;
    options.SetFontObfuscation(wxS("(none)"));
    // "(none)" is treated like the empty default: no record is written, and the streams are
    // identical.
    EXPECT_EQ(WrittenOptions(ebEpubOptions()), WrittenOptions(options));

    ebEpubOptions reader;
    reader.SetFontObfuscation(wxS("adobe"));
    reader.SetCompressionLevel(9);
    // Because the record is missing, the reader's earlier "adobe" stays. Reading into an object
    // that is already in use therefore does not reset it.
    ASSERT_TRUE(ebTestRead(reader, WrittenOptions(options)));
    EXPECT_EQ(wxS("adobe"), reader.GetFontObfuscation());
    // Fields that are not stored keep the reader's values.
    EXPECT_EQ(9, reader.GetCompressionLevel());

    // A real value is written, and it replaces the one the reader had.
    options.SetFontObfuscation(wxS("idpf"));
    ASSERT_TRUE(ebTestRead(reader, WrittenOptions(options)));
    EXPECT_EQ(wxS("idpf"), reader.GetFontObfuscation());
}

TEST(EpubOptionsTest, SingleRecordsAndOlderKeys)
{
    ebEpubOptions options;
    ASSERT_TRUE(ebTestRead(options, SingleRecordStream(wxVariant(wxString("3"), "epub-options-epub-version"))));
    // Comparing whole objects shows that the single record changed the version and nothing else.
    ebEpubOptions expected;
    expected.SetEpubVersionText(wxS("3"));
    EXPECT_EQ(expected, options);
    EXPECT_EQ(3, options.GetEpubVersion());

    ebEpubOptions colour;
    // The colour is accepted under both prefixes, although the table writes it with
    // "epub-option-". The second read uses another colour to show that this key works as well. The
    // viewport is the reverse case, written with "epub-options-" and also read with the shorter
    // prefix.
    ASSERT_TRUE(ebTestRead(colour, SingleRecordStream(wxVariant(wxString("FF0000"), "epub-options-cover-background-colour"))));
    EXPECT_EQ(wxS("FF0000"), colour.GetCoverBackgroundColour());
    ASSERT_TRUE(ebTestRead(colour, SingleRecordStream(wxVariant(wxString("00FF00"), "epub-option-cover-background-colour"))));
    EXPECT_EQ(wxS("00FF00"), colour.GetCoverBackgroundColour());
    ebEpubOptions viewport;
    ASSERT_TRUE(ebTestRead(viewport, SingleRecordStream(wxVariant(wxString("width=600"), "epub-option-viewport-content"))));
    EXPECT_EQ(wxS("width=600"), viewport.GetViewportContent());

    // Unknown names are skipped; a value of another type converts as the variant converts.
    ebEpubOptions converted;
    ASSERT_TRUE(ebTestRead(converted, SingleRecordStream(wxVariant(wxString("wide"), "epub-options-cover-width"))));
    // An unknown key does not make the read fail, so a stream holding options that this class does
    // not have can still be loaded.
    ASSERT_TRUE(ebTestRead(converted, SingleRecordStream(wxVariant(5L, "no-such-option"))));
    ASSERT_TRUE(ebTestRead(converted, SingleRecordStream(wxVariant(wxString("1"), "epub-option-generate-css"))));
    // The text "wide" is no number and converts to 0. As the default is -1, the 0 also proves that
    // the record reached the option.
    EXPECT_EQ(0, converted.GetCoverWidth());
    EXPECT_TRUE(converted.GetGenerateCss());
}

// A cut stream makes Read return false, but the options read before the break stay in the object,
// so a caller cannot take false to mean unchanged.
TEST(EpubOptionsTest, DamagedStreamsReportFalseAndKeepWhatWasRead)
{
    const std::string whole = WrittenOptions(ebEpubOptions());
    std::vector<OptionRow> changed = DesignedOptions();
    // The first option is moved away from its default of false, so that it can be told whether its
    // record was read.
    changed[0].value = wxVariant(true);
    const std::string changedStream = OptionsStream(changed, false);

    // The four lengths are an empty stream, a cut inside the first record, a cut in the middle and
    // one with only the last byte missing.
    for (size_t length : {size_t(0), size_t(3), changedStream.size() / 2, changedStream.size() - 1})
    {
        ebEpubOptions options;
        EXPECT_FALSE(ebTestRead(options, changedStream.substr(0, length))) << length;
        // Lengths 0 and 3 are too short to hold the first record; the two longer ones contain it
        // whole.
        if (length > 100)
        {
            EXPECT_TRUE(options.GetGenerateTitlePage()) << "the first record was read";
        }
    }

    // Garbage: a record of an unknown type.
    std::string garbage = whole;
    // Four characters replace four, so the length stays the same and the failure comes from the
    // content, not from a cut.
    garbage.replace(4, 4, "zzzz");
    ebEpubOptions options;
    EXPECT_FALSE(ebTestRead(options, garbage));
}

TEST(EpubOptionsTest, VersionsSizesAndEquality)
{
    struct Case
    {
        const char* text;
        int epub;
        int talkingBook;
    };
    // The number at the start of the text counts, so "3.0" gives 3, and texts such as "abc", "0"
    // and "1" give 2. The two versions differ only for empty text, where the EPUB version is 2 and
    // the talking book version is 3.
    const Case cases[] = {{"", 2, 3}, {"1", 2, 2}, {"abc", 2, 2}, {"2", 2, 2}, {"3", 3, 3}, {"0", 2, 2}, {"3.0", 3, 3}};
    for (const Case& c : cases)
    {
        ebEpubOptions options;
        options.SetEpubVersionText(c.text);
        options.SetTalkingBookVersionText(c.text);
        EXPECT_EQ(c.epub, options.GetEpubVersion()) << c.text;
        EXPECT_EQ(c.talkingBook, options.GetTalkingBookVersion()) << c.text;
        // The expected flag is simply whether the text is non-empty, so even "abc" counts as a
        // version that was given.
        EXPECT_EQ(*c.text != 0, options.HasTalkingBookVersion()) << c.text;
    }

    ebEpubOptions options;
    EXPECT_EQ(wxSize(-1, -1), options.GetCoverSize());
    EXPECT_EQ(-1, options.GetCoverHeight());
    EXPECT_TRUE(options.GetXmlDeclaration());
    EXPECT_EQ(-1, options.GetCompressionLevel());
    EXPECT_EQ(wxS("xmlns=\"http://www.w3.org/1999/xhtml\""), options.GetNamespace());

    ebEpubOptions other(options);
    EXPECT_EQ(options, other);
    other.SetCoverHeight(800);
    EXPECT_NE(options, other);
    // Assignment undoes the changed height, so the next inequality is due to the cover text alone.
    other = options;
    other.SetCoverHtmlAfterImage(wxS("</div>"));
    EXPECT_NE(options, other);
    ebEpubOptions copied;
    // Copy is checked separately from the copy constructor and the assignment, since callers may
    // use any of the three.
    copied.Copy(other);
    EXPECT_EQ(wxS("</div>"), copied.GetCoverHtmlAfterImage());
}
} // namespace
