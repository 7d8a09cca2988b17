/*
 * Checks how styles made in a zoomed editing pane are merged into the document's own style sheet.
 * Both sheets are built by hand and passed with a zoom of 4 points; the return value tells whether
 * the document sheet changed. Of the names used here, the two with a plus sign are taken over and
 * "Emphasis" is left behind.
 */
#include "outline/editor/richtextcontainer.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// The definition is allocated here and owned by the style sheet it is added to, which deletes it.
wxRichTextCharacterStyleDefinition* RichTextContainerCharacterStyle(const wxString& name, int pointSize)
{
    auto* style = new wxRichTextCharacterStyleDefinition(name);
    wxRichTextAttr attr;
    attr.SetFontSize(pointSize);
    style->SetStyle(attr);
    return style;
}
} // namespace

TEST(RichTextContainerStyles, AutomaticStylesReachTheDocumentUnzoomedAndOverwriteTheirNamesakes)
{
    wxRichTextStyleSheet pane;
    pane.AddCharacterStyle(RichTextContainerCharacterStyle("Normal+Bold", 14));
    pane.AddCharacterStyle(RichTextContainerCharacterStyle("Emphasis", 14));
    auto* paragraph = new wxRichTextParagraphStyleDefinition("Normal+Centred");
    wxRichTextAttr centred;
    centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    paragraph->SetStyle(centred);
    pane.AddParagraphStyle(paragraph);

    wxRichTextStyleSheet document;
    document.AddCharacterStyle(RichTextContainerCharacterStyle("Normal+Bold", 9));

    // The pane shows text 4 points larger than stored.
    EXPECT_TRUE(pwRichTextEditorContainerWindow::MergeAutomaticStyleSheet(pane, document, 4));
    ASSERT_EQ(document.GetCharacterStyleCount(), 1u);
    // 14 points in the pane less the zoom of 4 gives 10, which replaces the document's 9.
    EXPECT_EQ(document.FindCharacterStyle("Normal+Bold")->GetStyle().GetFontSize(), 10);
    EXPECT_EQ(document.FindCharacterStyle("Emphasis"), nullptr);
    ASSERT_NE(document.FindParagraphStyle("Normal+Centred"), nullptr);
    EXPECT_EQ(document.FindParagraphStyle("Normal+Centred")->GetStyle().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    // The pane's own sheet keeps its zoom.
    EXPECT_EQ(pane.FindCharacterStyle("Normal+Bold")->GetStyle().GetFontSize(), 14);

    // A second merge of the same styles changes nothing.
    EXPECT_FALSE(pwRichTextEditorContainerWindow::MergeAutomaticStyleSheet(pane, document, 4));
    EXPECT_EQ(document.GetCharacterStyleCount(), 1u);
    EXPECT_EQ(document.GetParagraphStyleCount(), 1u);
}
