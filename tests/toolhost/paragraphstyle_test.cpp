/*
 * Checks the paragraph style record: its defaults, its copy, its binary stream form and its
 * conversion to rich text attributes. Streams are written to memory and read back whole, cut short
 * or with a single chosen record. Damage makes Read return false, yet the object must remain
 * usable: what was read before the damage stays, other fields keep their values, and ToAttributes
 * still gives bounded numbers.
 */
#include "toolhost/paragraphstyle.h"

#include "foundation/text/fontcolour.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <cstdlib>
#include <string>

TEST(ParagraphStyleTest, NewStyleDefaultsAndCopyTakesEveryField)
{
    qmParagraphStyle style;
    EXPECT_TRUE(style.m_name.empty());
    EXPECT_EQ(style.m_nextStyle, wxT("PW Normal"));
    EXPECT_EQ(style.m_alignment, wxT("Left justified"));
    EXPECT_EQ(style.m_fontFace, wxT("Courier New"));
    EXPECT_EQ(style.m_fontSize, 12);
    EXPECT_EQ(style.m_textColour, wxColour(0, 0, 0));
    EXPECT_FALSE(style.m_caps || style.m_italic || style.m_bold || style.m_underline || style.m_asian);

    style.m_name = wxT("Cue");
    style.m_description = wxT("d");
    style.m_nextStyle = wxT("Dialogue");
    style.m_alignment = wxT("Centred");
    // All five flags are raised from their false defaults, so a flag missed by the copy would
    // show.
    style.m_caps = style.m_italic = style.m_bold = style.m_underline = style.m_asian = true;
    style.m_fontFace = wxT("Serif");
    style.m_fontSize = 9;
    style.m_textColour = wxColour(128, 0, 0);
    style.m_leftIndent = 80;
    style.m_rightIndent = 5;
    style.m_headingLevel = 4;
    qmParagraphStyle copy(style);
    EXPECT_EQ(copy.m_name, wxT("Cue"));
    EXPECT_EQ(copy.m_description, wxT("d"));
    EXPECT_EQ(copy.m_nextStyle, wxT("Dialogue"));
    EXPECT_EQ(copy.m_alignment, wxT("Centred"));
    EXPECT_TRUE(copy.m_caps && copy.m_italic && copy.m_bold && copy.m_underline && copy.m_asian);
    EXPECT_EQ(copy.m_fontFace, wxT("Serif"));
    EXPECT_EQ(copy.m_fontSize, 9);
    EXPECT_EQ(copy.m_textColour, wxColour(128, 0, 0));
    EXPECT_EQ(copy.m_leftIndent, 80);
    EXPECT_EQ(copy.m_rightIndent, 5);
    EXPECT_EQ(copy.m_headingLevel, 4);
}

TEST(ParagraphStyleTest, StreamFormRoundTripsAndStopsAtDamage)
{
    qmParagraphStyle style;
    style.m_name = wxS("Cue");
    style.m_description = wxS("Character names");
    style.m_nextStyle = wxS("Dialogue");
    style.m_alignment = wxS("Centred");
    // Three flags are set and two left clear, so that flags exchanged between writing and reading
    // would show. The three colour channels differ for the same reason.
    style.m_caps = style.m_bold = style.m_asian = true;
    style.m_fontFace = wxS("Serif");
    style.m_fontSize = 14;
    style.m_textColour = wxColour(0x80, 0x10, 0x0A);
    style.m_leftIndent = 25;
    style.m_rightIndent = 3;
    style.m_headingLevel = 2;
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    ASSERT_TRUE(style.Write(data));
    const size_t size = static_cast<size_t>(out.GetSize());
    // Kept as plain bytes so they can be read twice, once whole and once cut. The memory input
    // stream reads from this buffer without copying it, so the buffer must outlive the stream.
    std::string bytes(size, '\0');
    out.CopyTo(&bytes[0], size);

    qmParagraphStyle read;
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxDataInputStream dataIn(in, wxConvUTF8);
        ASSERT_TRUE(read.Read(dataIn));
    }
    EXPECT_EQ(read.m_name, wxS("Cue"));
    EXPECT_EQ(read.m_description, wxS("Character names"));
    EXPECT_EQ(read.m_nextStyle, wxS("Dialogue"));
    EXPECT_EQ(read.m_alignment, wxS("Centred"));
    EXPECT_TRUE(read.m_caps && read.m_bold && read.m_asian);
    EXPECT_FALSE(read.m_italic || read.m_underline);
    EXPECT_EQ(read.m_fontFace, wxS("Serif"));
    EXPECT_EQ(read.m_fontSize, 14);
    EXPECT_EQ(read.m_textColour, wxColour(0x80, 0x10, 0x0A));
    EXPECT_EQ(read.m_leftIndent, 25);
    EXPECT_EQ(read.m_rightIndent, 3);
    EXPECT_EQ(read.m_headingLevel, 2);

    // Cut inside the fourth record: the first three are read, the rest keep their old values.
    qmParagraphStyle partial;
    // Neither the default nor the stored Centred, so finding it unchanged after the read proves
    // that the fourth record was not applied.
    partial.m_alignment = wxS("Right justified");
    wxMemoryInputStream in(bytes.data(), 140);
    wxDataInputStream dataIn(in, wxConvUTF8);
    EXPECT_FALSE(partial.Read(dataIn));
    EXPECT_EQ(partial.m_name, wxS("Cue"));
    EXPECT_EQ(partial.m_nextStyle, wxS("Dialogue"));
    EXPECT_EQ(partial.m_alignment, wxS("Right justified"));
    // The stream holds 14 further on; 12 is the default, so nothing after the cut was applied.
    EXPECT_EQ(partial.m_fontSize, 12);
}

// Indents become tenths of a millimetre (an int) and sizes reach the toolkit's font code: a template
// whose numbers lie beyond any page or font is damaged, not read into an overflow.
TEST(ParagraphStyleTest, OutOfRangeSizesAndIndentsAreDamage)
{
    // The limits are inclusive: an indent of 1000 is read and 1001 refused. An indent of 214748365
    // times ten is 2147483650, just past the largest 32-bit int, 2147483647. Small negative
    // indents such as -40 are valid, negative font sizes are not.
    const struct
    {
        const char* name;
        long value;
        bool read;
    } cases[] = {
        {"paragraph-style-left-indent", 214748365L, false},
        {"paragraph-style-left-indent", -214748365L, false},
        {"paragraph-style-right-indent", 1001L, false},
        {"paragraph-style-right-indent", 1000L, true},
        {"paragraph-style-left-indent", -40L, true},
        {"paragraph-style-font-size", 2097152L, false},
        {"paragraph-style-font-size", -5L, false},
        {"paragraph-style-font-size", 400L, true},
    };
    for (const auto& c : cases)
    {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        // The stream holds this one named record and the end mark; records may be missing, and the
        // accepted cases still read as true.
        ASSERT_TRUE(wxWriteLongBinary(c.value, c.name, data));
        ASSERT_TRUE(wxWriteVariantBinaryEnd(data));
        std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
        out.CopyTo(&bytes[0], bytes.size());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxDataInputStream dataIn(in, wxConvUTF8);
        qmParagraphStyle style;
        EXPECT_EQ(c.read, style.Read(dataIn)) << c.name << " " << c.value;
        wxRichTextAttr attr;
        style.ToAttributes(attr);
        // Checked after refused reads too, as a bad value must not stay in the style. The largest
        // accepted indent, 1000, becomes exactly 10000.
        EXPECT_LE(std::abs(attr.GetLeftIndent()), 10000) << c.name << " " << c.value;
        EXPECT_LE(attr.GetFontSize(), wxMAX_FONT_POINT_SIZE) << c.name << " " << c.value;
    }
}

TEST(ParagraphStyleTest, AttributesOfARecord)
{
    const struct
    {
        const wxChar* alignment;
        bool hasAlignment;
        wxTextAttrAlignment expected;
    } alignments[] = {
        { wxS("Centred"), true, wxTEXT_ALIGNMENT_CENTRE },
        { wxS("Right justified"), true, wxTEXT_ALIGNMENT_RIGHT },
        { wxS("Both sides justified"), true, wxTEXT_ALIGNMENT_JUSTIFIED },
        { wxS("Left justified"), true, wxTEXT_ALIGNMENT_LEFT },
        { wxS("Justified"), false, wxTEXT_ALIGNMENT_DEFAULT },
    };
    for (const auto& c : alignments)
    {
        qmParagraphStyle style;
        style.m_alignment = c.alignment;
        wxRichTextAttr attr;
        style.ToAttributes(attr);
        EXPECT_EQ(attr.HasAlignment(), c.hasAlignment) << c.alignment;
        // Justified is not one of the known names, so no alignment is set at all and there is no
        // value to compare.
        if (c.hasAlignment)
        {
            EXPECT_EQ(attr.GetAlignment(), c.expected) << c.alignment;
        }
    }

    qmParagraphStyle style;
    style.m_leftIndent = 30;
    style.m_rightIndent = 4;
    style.m_caps = style.m_italic = style.m_underline = true;
    // A size of 0 means that no font size is set, so the attributes leave the size open instead of
    // asking for a font of 0 points.
    style.m_fontSize = 0;
    style.m_textColour = wxColour(1, 2, 3);
    wxRichTextAttr attr;
    style.ToAttributes(attr);
    // Millimetres become tenths: 30 gives 300 and the right indent of 4 gives 40.
    EXPECT_EQ(attr.GetLeftIndent(), 300);
    EXPECT_EQ(attr.GetLeftSubIndent(), 0);
    EXPECT_EQ(attr.GetRightIndent(), 40);
    EXPECT_TRUE(attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS);
    EXPECT_EQ(attr.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(attr.GetFontUnderlined());
    // A style that isn't bold leaves the weight unset instead of forcing a normal one.
    EXPECT_FALSE(attr.HasFontWeight());
    EXPECT_FALSE(attr.HasFontSize());
    EXPECT_EQ(attr.GetFontFaceName(), wxS("Courier New"));
    EXPECT_EQ(attr.GetTextColour(), wxColour(1, 2, 3));

    wxRichTextAttr characters;
    // With true, character formatting alone is converted: indents and alignment are left out while
    // italics remain.
    style.ToAttributes(characters, true);
    EXPECT_FALSE(characters.HasLeftIndent() || characters.HasRightIndent() || characters.HasAlignment());
    EXPECT_TRUE(characters.HasFontItalic());
}
