/*
 * Saves the same paragraphs twice, once straight from a list of style and text pairs and once
 * through a wxRichTextBuffer, and requires both XML strings to be equal character by character.
 * One loop fills both forms, so they cannot drift apart.
 */
#include "outline/importexport/richtextparagraphs.h"

#include "richtext/xmltext.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

TEST(StyledParagraphsXml, BatchedSaveEqualsOneSaveOfAllParagraphs)
{
    for (size_t count : {0u, 1u, 128u, 129u, 300u})
    {
        qmStyledParagraphs paragraphs;
        wxRichTextBuffer whole;
        for (size_t i = 0; i < count; i++)
        {
            const wxString style = i % 2 ? "PW Action" : "PW Cue";
            // Texts the XML must escape or quote, and one that looks like the layout's end tag.
            const wxString text = i % 3 == 0   ? wxString::Format("  line %zu & <b> ", i)
                                  : i % 3 == 1 ? wxString("</paragraphlayout>")
                                               : wxString::FromUTF8("caf\xc3\xa9 \"quoted\"");
            paragraphs.emplace_back(style, text);
            wxRichTextAttr attr;
            attr.SetParagraphStyleName(style);
            whole.AppendChild(new wxRichTextParagraph(text, &whole, &attr));
        }
        // Appending children leaves their ranges unset, so they are computed once after the last
        // one.
        whole.UpdateRanges();
        wxString expected;
        if (count > 0)
        {
            ASSERT_TRUE(SaveBufferToXMLString(whole, expected));
        }

        // A non-empty start proves that the save replaces the string; for a count of 0 it must
        // come back empty.
        wxString xml = "left over";
        ASSERT_TRUE(qmSaveStyledParagraphsAsXml(paragraphs, xml));
        EXPECT_EQ(xml, expected) << count;
    }
}
