#include "outline/model/structuredefinition.h"
#include "outline/model/outlinemodel.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

namespace
{
std::string StructureBytes(const qmStructureDefinition& definition)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    definition.Write(out, data);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

void StructureRead(const std::string& bytes, qmStructureDefinition& definition)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    EXPECT_TRUE(definition.Read(in, data));
}
} // namespace

TEST(StructureDefinition, RecordsRoundTripAndShortStreamsKeepDefaults)
{
    qmStructureDefinition definition("Chapter/Scene", "two levels");
    qmLevelDefinition* chapter = new qmLevelDefinition(0, "Chapter", 0x468);
    chapter->SetStartNumber(10);
    definition.InsertLevel(chapter);
    definition.InsertLevel(new qmLevelDefinition(1, "Scene", 0x101));
    definition.InsertLevel(new qmLevelDefinition(2, "Beat", 0x4), definition.GetLevel(1));
    ASSERT_EQ("Beat", definition.GetLevel(1)->GetSectionName());

    qmStructureDefinition read("old name");
    StructureRead(StructureBytes(definition), read);
    EXPECT_TRUE(read.IsEqual(definition));

    // A header that names 4 levels over 3 groups reads 4 levels, the last with defaults.
    std::string bytes = StructureBytes(definition);
    wxMemoryOutputStream header;
    wxDataOutputStream data(header);
    WriteVariantRecord(4L, "structure-def-levels", header, data);
    WriteVariantEndRecord(header, data);
    std::string headerBytes(header.GetLength(), '\0');
    header.CopyTo(&headerBytes[0], headerBytes.size());
    qmStructureDefinition levelsOnly;
    StructureRead(headerBytes + bytes.substr(bytes.find("level-def-number") - 12), levelsOnly);
    ASSERT_EQ(4, levelsOnly.GetLevelCount());
    EXPECT_EQ(0x101, levelsOnly.GetLevel(3)->GetNumberingFormat());
    EXPECT_EQ(": ", levelsOnly.GetLevel(3)->GetSeparator());
    EXPECT_EQ("PW Section Heading", levelsOnly.GetLevel(3)->GetSectionStyle());

    // Reading without a name record keeps the old name but drops the old levels.
    qmStructureDefinition named("Kept");
    named.InsertLevel(new qmLevelDefinition);
    StructureRead(headerBytes, named);
    EXPECT_EQ("Kept", named.GetName());
    EXPECT_EQ(4, named.GetLevelCount());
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
    chapter.SetNumberingFormat(0x102);
    chapter.SetLabelFlags(0x01);
    EXPECT_EQ("27", qmStructureDefinition::FormatLabel(&chapter, 27, nullptr, false));
    chapter.SetSeparator("");
    chapter.SetNumberingFormat(0x101);
    chapter.SetLabelFlags(0x07);
    EXPECT_EQ("Chapter 3The Storm", qmStructureDefinition::FormatLabel(&chapter, 3, &storm, false));

    qmStructureDefinition empty;
    EXPECT_EQ("Scene 4: The Storm", empty.GetLevelLabel(0, 4, &storm, false));
    EXPECT_EQ("PW Section Heading", empty.GetSectionStyle(2));
}
