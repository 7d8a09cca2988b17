/*
 * Checks the default values of a new paragraph style, then gives its fields new values and checks
 * that a copy carries them over.
 */
#include "outline/reports/paragraphstyle.h"

#include <gtest/gtest.h>

TEST(ParagraphStyleTest, NewStyleDefaultsAndCopyTakesEveryField)
{
    qmParagraphStyle style;
    EXPECT_TRUE(style.m_name.empty());
    EXPECT_EQ(style.m_nextStyle, wxT("PW Normal"));
    EXPECT_EQ(style.m_alignment, wxT("Left justified"));
    EXPECT_EQ(style.m_fontFace, wxT("Courier New"));
    EXPECT_EQ(style.m_fontSize, 12);
    EXPECT_EQ(style.m_textColour, wxColour(0, 0, 0));
    // One combined check: it fails if at least one flag is set, without telling which.
    EXPECT_FALSE(style.m_caps || style.m_italic || style.m_bold || style.m_underline || style.m_asian);

    // The fields whose defaults were checked above get values that differ from them, so a copy
    // that left one of these at its default would fail below. A field added to the style needs a
    // line here and one after the copy.
    style.m_name = wxT("Cue");
    style.m_description = wxT("d");
    style.m_nextStyle = wxT("Dialogue");
    style.m_alignment = wxT("Centred");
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
