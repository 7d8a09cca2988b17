/*
 * Checks how a structure definition, an ordered list of level definitions, is written to and read
 * from a stream, and how its levels turn into label texts. The stream half writes real bytes and
 * then cuts them or puts a new header in front, so that reading can be tried on short, damaged and
 * sparse input. The label half sets a number format and a set of flags on one level and compares
 * the text built for columns and for cards. Missing records, levels or styles are expected to
 * yield defaults.
 */
#include "outline/model/structuredefinition.h"
#include "outline/model/outlinemodel.h"
#include "values/typedstream.h"
#include "foundation/text/textescapes.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

namespace
{
// Returns the written form as a plain string, so the tests can cut it and splice it at chosen
// bytes.
std::string StructureBytes(const qmStructureDefinition& definition)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    definition.Write(out, data);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// A stream whose device is full: every write fails.
class StructureFullStream : public wxOutputStream
{
protected:
    // Reports the failure in both ways a wx stream offers: nothing written, and an error state
    // that the caller can query afterwards.
    size_t OnSysWrite(const void*, size_t) override
    {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
};

// The memory stream reads straight from the string's buffer without copying it, so the bytes must
// stay alive until the read is over; a temporary argument lasts long enough.
bool StructureRead(const std::string& bytes, qmStructureDefinition& definition)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return definition.Read(in, data);
}
} // namespace

TEST(StructureDefinition, RecordsRoundTripAndShortStreamsKeepDefaults)
{
    qmStructureDefinition definition("Chapter/Scene", "two levels");
    // This level gets a format and start number unlike the other levels', so values mixed up
    // between levels would show in the comparison.
    qmLevelDefinition* chapter = new qmLevelDefinition(0, "Chapter", 0x468);
    chapter->SetStartNumber(10);
    definition.InsertLevel(chapter);
    definition.InsertLevel(new qmLevelDefinition(1, "Scene", 0x101));
    // The second argument names the level to insert in front of: Beat lands at index 1 and pushes
    // Scene to 2.
    definition.InsertLevel(new qmLevelDefinition(2, "Beat", 0x4), definition.GetLevel(1));
    ASSERT_EQ("Beat", definition.GetLevel(1)->GetSectionName());

    qmStructureDefinition read("old name");
    EXPECT_TRUE(StructureRead(StructureBytes(definition), read));
    EXPECT_TRUE(read.IsEqual(definition));

    // A header that names 4 levels over 3 groups reads 4 levels, the last with defaults, and reports
    // the break.
    std::string bytes = StructureBytes(definition);
    wxMemoryOutputStream header;
    wxDataOutputStream data(header);
    WriteVariantRecord(4L, "structure-def-levels", header, data);
    WriteVariantEndRecord(header, data);
    std::string headerBytes(header.GetLength(), '\0');
    header.CopyTo(&headerBytes[0], headerBytes.size());
    // A record starts 12 bytes before its name, so the cut begins at the first level's first
    // record. The original name and count records are left out and the new header claiming 4 takes
    // their place.
    qmStructureDefinition levelsOnly;
    EXPECT_FALSE(StructureRead(headerBytes + bytes.substr(bytes.find("level-def-number") - 12), levelsOnly));
    ASSERT_EQ(4, levelsOnly.GetLevelCount());
    EXPECT_EQ(0x101, levelsOnly.GetLevel(3)->GetNumberingFormat());
    EXPECT_EQ(": ", levelsOnly.GetLevel(3)->GetSeparator());
    EXPECT_EQ("PW Section Heading", levelsOnly.GetLevel(3)->GetSectionStyle());

    // Reading without a name record keeps the old name but drops the old levels; a count with no bytes
    // behind it makes no levels.
    qmStructureDefinition named("Kept");
    // This level is there to be thrown away: it shows that reading clears old levels even when the
    // stream delivers none.
    named.InsertLevel(new qmLevelDefinition);
    EXPECT_FALSE(StructureRead(headerBytes, named));
    EXPECT_EQ("Kept", named.GetName());
    EXPECT_EQ(0, named.GetLevelCount());
}

TEST(StructureDefinition, DamagedStreamsNeverLoopOrOverAllocate)
{
    qmStructureDefinition definition("Part/Chapter", "");
    definition.InsertLevel(new qmLevelDefinition(0, "Part", 0x8));
    definition.InsertLevel(new qmLevelDefinition(1, "Chapter", 0x1));
    // The intact bytes serve both parts below: cut short at each length, and later as level
    // records behind a forged count.
    const std::string bytes = StructureBytes(definition);

    // Every shorter prefix reports damage and never holds more levels than were written.
    for (size_t length = 0; length < bytes.size(); length++)
    {
        qmStructureDefinition read;
        EXPECT_FALSE(StructureRead(bytes.substr(0, length), read)) << length;
        EXPECT_LE(read.GetLevelCount(), 2) << length;
    }

    // Huge and negative stored counts.
    for (long count : {2147483647L, -5L, 100000L})
    {
        // Only the count is forged; the level records behind it are intact. Reading must therefore
        // stop when the bytes run out and must not reserve room for the claimed number, and a
        // negative count has to be reported as damage too.
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        WriteVariantRecord(count, "structure-def-levels", out, data);
        WriteVariantEndRecord(out, data);
        std::string header(out.GetLength(), '\0');
        out.CopyTo(&header[0], header.size());
        const std::string levels = bytes.substr(bytes.find("level-def-number") - 12);
        qmStructureDefinition read;
        EXPECT_FALSE(StructureRead(header + levels, read)) << count;
        // No more levels than the bytes could hold, each at least an end record.
        EXPECT_LE(read.GetLevelCount(), static_cast<int>(levels.size() / 20)) << count;
    }

    // The stored count is the only thing that says how many levels follow; an intact file with fewer
    // records per group still reads whole.
    qmStructureDefinition sparse;
    // The group holds a section name, a record with an unknown name and an end record. The unknown
    // one is skipped without making the read fail, and the label flags, which were not stored,
    // keep their default 0x37.
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    WriteVariantRecord(1L, "structure-def-levels", out, data);
    WriteVariantEndRecord(out, data);
    WriteVariantRecord("Act", "level-def-section-name", out, data);
    WriteVariantRecord("ignored", "level-def-unknown", out, data);
    WriteVariantEndRecord(out, data);
    std::string sparseBytes(out.GetLength(), '\0');
    out.CopyTo(&sparseBytes[0], sparseBytes.size());
    EXPECT_TRUE(StructureRead(sparseBytes, sparse));
    ASSERT_EQ(1, sparse.GetLevelCount());
    EXPECT_EQ("Act", sparse.GetLevel(0)->GetSectionName());
    EXPECT_EQ(0x37, sparse.GetLevel(0)->GetLabelFlags());
}

TEST(StructureDefinition, WriteReportsAFailingStream)
{
    qmStructureDefinition definition("Scene", "");
    definition.InsertLevel(new qmLevelDefinition(0, "Scene", 0x1));
    // No exception is raised by such a stream, so the return value is the one sign a caller gets
    // that saving did not work.
    StructureFullStream full;
    wxDataOutputStream data(full);
    EXPECT_FALSE(definition.Write(full, data));
}

TEST(StructureDefinition, Labels)
{
    qmLevelDefinition chapter(0, "Chapter", 0x101);
    qmPlotweaveColumn storm;
    storm.SetLabel("The Storm");
    struct Case
    {
        int format, flags;
        const char* title;
        const char* column;
        const char* card;
    };
    // In the column label 0x1 brings the number, 0x2 the title and 0x4 the level name: 0x03 gives
    // "3: The Storm" and 0x05 "Chapter C". The 0x30 in 0x37 brings number and title into the card
    // label, which is empty in the cases without it. The separator appears only when a title
    // follows, so an empty title leaves "Chapter 3".
    const Case cases[] = {
        {0x101, 0x37, "The Storm", "Chapter 3: The Storm", "3: The Storm"},
        {0x468, 0x37, "The Storm", "Chapter (III).: The Storm", "(III).: The Storm"},
        {0x101, 0x37, "", "Chapter 3", "3"},
        {0x101, 0x03, "The Storm", "3: The Storm", ""},
        {0x101, 0x06, "The Storm", "Chapter: The Storm", ""},
        {0x101, 0x00, "The Storm", "", ""},
        {0x102, 0x05, "", "Chapter C", ""},
        {0x110, 0x05, "", "Chapter iii", ""},
    };
    for (const Case& c : cases)
    {
        chapter.SetNumberingFormat(c.format);
        chapter.SetLabelFlags(c.flags);
        EXPECT_EQ(c.column, qmStructureDefinition::FormatLabelWithTitle(&chapter, 3, c.title, false));
        EXPECT_EQ(c.card, qmStructureDefinition::FormatLabelWithTitle(&chapter, 3, c.title, true));
    }
    // Number texts by style: letters only for 1 to 26, Roman numerals "0" below 1.
    struct NumberCase
    {
        int format, number;
        const char* text;
    };
    // Numbers that a style cannot express fall back: 27 in letters becomes digits, and 0 or -1 in
    // Roman becomes "0". Roman has no upper limit here, as 4000 gives "MMMM", and plain digits
    // keep a minus sign.
    const NumberCase numbers[] = {
        {0x2, 1, "A"},      {0x2, 26, "Z"},  {0x2, 27, "27"},         {0x2, 0, "0"},    {0x4, 0, "0"},
        {0x4, 27, "27"},    {0x4, 2, "b"},   {0x8, 4, "IV"},          {0x8, 1994, "MCMXCIV"},
        {0x8, 4000, "MMMM"}, {0x8, 0, "0"},  {0x8, -1, "0"},          {0x10, 9, "ix"},  {0x10, -1, "0"},
        {0x1, -2, "-2"},
    };
    // With the number as the sole part switched on, the whole label equals the number text; the
    // null column supplies no title.
    chapter.SetLabelFlags(0x01);
    for (const NumberCase& c : numbers)
    {
        chapter.SetNumberingFormat(c.format);
        EXPECT_EQ(c.text, qmStructureDefinition::FormatLabel(&chapter, c.number, nullptr, false)) << c.number;
    }
    // The numeral tables still work after a label asked for a number below 1.
    EXPECT_EQ("XII", NumberToRoman(12));
    // An empty separator is used as it stands, not replaced by the default, so number and title
    // run together.
    chapter.SetSeparator("");
    chapter.SetNumberingFormat(0x101);
    chapter.SetLabelFlags(0x07);
    EXPECT_EQ("Chapter 3The Storm", qmStructureDefinition::FormatLabel(&chapter, 3, &storm, false));

    // A level index past the end is formatted with a built-in "Scene" level. That covers a
    // definition without levels as well as index 1 of one that has a single level.
    qmStructureDefinition empty;
    EXPECT_EQ("Scene 4: The Storm", empty.GetLevelLabel(0, 4, &storm, false));
    qmStructureDefinition oneLevel;
    oneLevel.InsertLevel(new qmLevelDefinition(0, "Chapter", 0x101));
    EXPECT_EQ("Chapter 3: The Storm", oneLevel.GetLevelLabel(0, 3, &storm, false));
    EXPECT_EQ("3: The Storm", oneLevel.GetCardLabel(0, 3, &storm));
    EXPECT_EQ("Scene 3: The Storm", oneLevel.GetLevelLabel(1, 3, &storm, false));
    // An emptied style and a missing level both lead to the same default style name, so callers
    // get a usable name either way.
    oneLevel.GetLevel(0)->SetSectionStyle("");
    EXPECT_EQ("PW Section Heading", oneLevel.GetSectionStyle(0));
    EXPECT_EQ("PW Section Heading", empty.GetSectionStyle(2));
}
