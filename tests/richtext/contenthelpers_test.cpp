/*
 * Checks the helpers that read text out of paragraphs, look for runs and pictures, and build or
 * change content. Most tests describe a paragraph as a list of strings, which AddPatternParagraph
 * turns into runs and pictures, so the child indexes in the checks follow the list. Where text
 * positions matter, the tests call UpdateRanges after building the tree.
 */
#include "treehelpers.h"

#include "richtext/contenthelpers.h"
#include "richtext/defaultstylesheet.h"

#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

namespace {

// One character with code 1 stands for a picture, so that the picture takes up one position in the
// text.
const wxString kPlaceholder(wxUniChar(1));

wxRichTextImage* AddImage(wxRichTextParagraph* para)
{
    auto* image = new wxRichTextImage(para);
    // The paragraph owns the picture from here on and deletes it with its other children.
    para->AppendChild(image);
    return image;
}

// Builds a paragraph from a pattern: letters are runs (a "_" run is empty), "#" a picture.
wxRichTextParagraph* AddPatternParagraph(wxRichTextBuffer& buffer, const std::vector<wxString>& parts)
{
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    for (const wxString& part : parts)
    {
        if (part == "#")
            AddImage(para);
        else
            qmAddRun(para, part == "_" ? wxString() : part);
    }
    return para;
}

TEST(ContentHelpers, PlaceholderTexts)
{
    struct PlaceholderCase
    {
        std::vector<wxString> parts;
        wxString expected;
    };
    const PlaceholderCase cases[] = {
        {{"ab", "#", "c"}, "ab" + kPlaceholder + "c"},
        {{"#", "#"}, kPlaceholder + kPlaceholder},
        {{"_", "x", "_"}, "x"},
        {{}, ""},
    };
    for (const PlaceholderCase& c : cases)
    {
        wxRichTextBuffer buffer;
        buffer.Clear();
        wxRichTextParagraph* para = AddPatternParagraph(buffer, c.parts);
        buffer.UpdateRanges();
        EXPECT_EQ(GetParagraphTextWithPlaceholders(para), c.expected);
        wxString starred(c.expected);
        starred.Replace(kPlaceholder, "*");
        EXPECT_EQ(wxRichTextGetParagraphText(para, '*'), starred);
    }
    wxRichTextBuffer buffer;
    buffer.Clear();
    AddPatternParagraph(buffer, {"ab", "#", "c"});
    AddPatternParagraph(buffer, {"ab", "#", "c"});
    buffer.UpdateRanges();
    // Both paragraphs end in a newline, the last one too.
    const wxString line = "ab" + kPlaceholder + "c\n";
    EXPECT_EQ(GetContainerTextWithPlaceholders(&buffer), line + line);
    EXPECT_EQ(GetObjectTextInRange(qmChild(buffer.GetChild(0), 0)), "ab");
}

TEST(ContentHelpers, RunTexts)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* para = AddPatternParagraph(buffer, {"one", "#", "two", "three"});
    wxRichTextObject* first = para->GetChild(0);
    wxRichTextObject* picture = para->GetChild(1);
    wxRichTextObject* third = para->GetChild(2);
    EXPECT_EQ(GetRunText(para), "onetwothree");
    EXPECT_EQ(GetTextOfRun(picture), "");
    // The flag says whether the given run is included. For "two", the text before it with the flag
    // is "onetwo", and the text from it without the flag is "three"; the picture adds nothing.
    EXPECT_EQ(GetRunTextBefore(para, first, false), "");
    EXPECT_EQ(GetRunTextBefore(para, first, true), "one");
    EXPECT_EQ(GetRunTextBefore(para, third, true), "onetwo");
    EXPECT_EQ(GetRunTextFrom(para, third, false), "three");
    EXPECT_EQ(GetRunTextFrom(para, third, true), "twothree");
    // This run lives on the stack and must not be appended to a paragraph, which would delete it a
    // second time.
    wxRichTextPlainText stranger("x");
    EXPECT_EQ(GetRunTextFrom(para, &stranger, true), "");

    wxRichTextParagraph* next = AddPatternParagraph(buffer, {"four", "#", "five"});
    // The text of both ends is left out: after "one" come "two", "three" and, in the next
    // paragraph, "four". An end in another buffer is never met, so the walk runs to the end of the
    // first buffer; an end without a parent gives an empty string.
    EXPECT_EQ(GetRunTextBetween(first, next->GetChild(1)), "twothreefour");
    EXPECT_EQ(GetRunTextBetween(picture, third), "");
    EXPECT_EQ(GetRunTextBetween(third, &stranger), "");
    wxRichTextBuffer elsewhere;
    elsewhere.Clear();
    wxRichTextParagraph* other = AddPatternParagraph(elsewhere, {"far"});
    EXPECT_EQ(GetRunTextBetween(third, other->GetChild(0)), "threefourfive");
}

TEST(ContentHelpers, BlankTestsAndFinders)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* spaces = AddPatternParagraph(buffer, {"  ", " \t"});
    wxRichTextParagraph* withPicture = AddPatternParagraph(buffer, {"_", "#", "_"});
    wxRichTextParagraph* tabbed = AddPatternParagraph(buffer, {"_", "\tx", "y"});
    EXPECT_TRUE(IsParagraphBlank(spaces));
    EXPECT_FALSE(IsParagraphBlank(withPicture));
    // IsBlankExcept is stricter than IsParagraphBlank: runs of spaces and tabs count as content,
    // empty runs pass, and a picture passes if it is the exception named.
    EXPECT_FALSE(IsBlankExcept(spaces));
    EXPECT_TRUE(IsBlankExcept(withPicture, withPicture->GetChild(1)));
    EXPECT_FALSE(IsBlankExcept(withPicture));
    EXPECT_FALSE(AllParagraphsBlank(&buffer));
    EXPECT_TRUE(HasOnlyTextRuns(spaces));
    EXPECT_FALSE(HasOnlyTextRuns(withPicture));
    EXPECT_TRUE(HasNonEmptyTextRun(spaces));
    EXPECT_FALSE(HasNonEmptyTextRun(withPicture));
    // The empty first run is skipped, so the tab in the second run decides.
    EXPECT_TRUE(StartsWithTab(tabbed));
    EXPECT_FALSE(StartsWithTab(spaces));
    EXPECT_EQ(GetFirstTextRun(tabbed, true), tabbed->GetChild(1));
    EXPECT_EQ(GetFirstTextRun(tabbed), tabbed->GetChild(0));
    EXPECT_EQ(GetLastTextRun(withPicture), withPicture->GetChild(2));
    EXPECT_EQ(GetSoleImage(withPicture), withPicture->GetChild(1));
    EXPECT_EQ(GetSelectedOrSoleImage(withPicture), withPicture->GetChild(1));
    EXPECT_EQ(CountPictureObjects(withPicture), 1);
    EXPECT_EQ(FindChildOfClass(withPicture, wxCLASSINFO(wxRichTextImage)), withPicture->GetChild(1));
    // The search climbs from the picture to its paragraph, which is child 1 of the buffer.
    EXPECT_EQ(GetChildIndexContaining(&buffer, withPicture->GetChild(1)), 1);
    EXPECT_EQ(GetChildIndexContaining(withPicture, spaces->GetChild(0)), -1);

    wxRichTextParagraph* two = AddPatternParagraph(buffer, {"#", "#"});
    // Empty runs beside a picture do not matter, but a second picture, or the text in textAfter
    // below, means there is no sole image.
    EXPECT_EQ(GetSoleImage(two), nullptr);
    EXPECT_EQ(GetSelectedOrSoleImage(two), nullptr);
    wxRichTextAttr media;
    media.SetURL("object:type='media-object'");
    two->GetChild(1)->SetAttributes(media);
    wxRichTextAttr bookmark;
    bookmark.SetURL("object:type='bookmark'");
    two->GetChild(0)->SetAttributes(bookmark);
    // Only the media object counts; the URL marks the other image as a bookmark.
    EXPECT_EQ(CountPictureObjects(two), 1);
    wxRichTextParagraph* textAfter = AddPatternParagraph(buffer, {"#", "x"});
    EXPECT_EQ(GetSelectedOrSoleImage(textAfter), nullptr);
    EXPECT_EQ(GetSoleImage(textAfter), nullptr);

    wxRichTextObjectList list;
    AppendChildrenToList(list, withPicture);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(GetIndexOfSelfOrAncestor(list, withPicture->GetChild(2)), 2);
    wxRichTextObjectList paragraphs;
    AppendChildrenToList(paragraphs, &buffer);
    EXPECT_EQ(GetIndexOfSelfOrAncestor(paragraphs, tabbed->GetChild(1)), 2);
    EXPECT_EQ(GetIndexOfSelfOrAncestor(list, spaces), -1);

    wxRichTextObjectIntMap map;
    map[withPicture] = 7;
    EXPECT_EQ(FindMappedValueOfAncestor(&map, withPicture->GetChild(0)), 7);
    // There are two answers for nothing found: -1 if neither the object nor an ancestor is in the
    // map, 0 if there is no map at all.
    EXPECT_EQ(FindMappedValueOfAncestor(&map, spaces), -1);
    EXPECT_EQ(FindMappedValueOfAncestor(nullptr, spaces), 0);
}

TEST(ContentHelpers, SettingCharactersAndTabs)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    AddPatternParagraph(buffer, {"zero"});
    wxRichTextParagraph* para = AddPatternParagraph(buffer, {"ab", "#", "c\td"});
    buffer.UpdateRanges();
    // Positions count from the start of the paragraph, not of the buffer; the "zero" paragraph
    // before it makes the two differ. The picture takes position 2, so 3 is the c, while 2 itself
    // and 40 hold no letter to replace.
    EXPECT_TRUE(SetCharacterAt(para, 3, 'X'));
    EXPECT_EQ(qmRunText(para->GetChild(2)), "X\td");
    EXPECT_EQ(qmRunText(para->GetChild(0)), "ab");
    EXPECT_TRUE(wxRichTextSetParagraphCharacter(para, 0, 'Y'));
    EXPECT_EQ(qmRunText(para->GetChild(0)), "Yb");
    EXPECT_FALSE(SetCharacterAt(para, 2, 'Z'));
    EXPECT_FALSE(SetCharacterAt(para, 40, 'Z'));
    EXPECT_EQ(GetRunText(para), "YbX\td");
    EXPECT_TRUE(RemoveTabs(para));
    EXPECT_EQ(GetRunText(para), "YbXd");
    EXPECT_FALSE(RemoveTabs(para));
}

TEST(ContentHelpers, BuildingParagraphs)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    EXPECT_TRUE(AppendLinesAsParagraphs(&buffer, "first\r\n   \r\n  second  \n", "Quote"));
    // Lines are trimmed and blank ones dropped, so three lines give two paragraphs.
    ASSERT_EQ(buffer.GetChildCount(), 2u);
    EXPECT_EQ(qmRunText(qmChild(buffer.GetChild(1), 0)), "second");
    EXPECT_EQ(buffer.GetChild(0)->GetAttributes().GetParagraphStyleName(), "Quote");
    EXPECT_EQ(buffer.GetChild(0)->GetAttributes().GetFlags(), wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);

    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    buffer.SetStyleSheet(&sheet);
    wxRichTextParagraph* title = AppendParagraphWithStyle(&buffer, "T", "Title");
    EXPECT_EQ(title->GetAttributes().GetFontSize(), 16);
    EXPECT_EQ(title->GetAttributes().GetParagraphSpacingAfter(), 40);
    // The two functions treat an unknown style differently: this one falls back to Normal with
    // size 12, while AppendStyledParagraph keeps the name Missing.
    wxRichTextParagraph* fallback = AppendParagraphWithStyle(&buffer, "N", "Missing");
    EXPECT_EQ(fallback->GetAttributes().GetParagraphStyleName(), "Normal");
    EXPECT_EQ(fallback->GetAttributes().GetFontSize(), 12);
    EXPECT_TRUE(AppendStyledParagraph("link", "Missing", "http://example.invalid", &buffer));
    wxRichTextObject* last = buffer.GetChild(buffer.GetChildCount() - 1);
    EXPECT_EQ(last->GetAttributes().GetParagraphStyleName(), "Missing");
    EXPECT_EQ(qmChild(last, 0)->GetAttributes().GetURL(), "http://example.invalid");
    // The sheet was declared after the buffer and is destroyed first, so the buffer has to let go
    // of it.
    buffer.SetStyleSheet(nullptr);

    wxRichTextParagraph* target = qmAddParagraph(buffer);
    EXPECT_TRUE(PrependText(target, "b"));
    EXPECT_TRUE(PrependText(target, "a"));
    EXPECT_EQ(GetRunText(target), "ab");
    wxRichTextParagraph* copy = qmAddParagraph(buffer);
    EXPECT_TRUE(AppendClonesOfChildren(target, copy));
    // Clones of a and b go in before the copy's own b, which gives a, a, b, b. This relies on
    // PrependText having made a separate run for each call.
    EXPECT_TRUE(InsertClonesOfChildren(target, copy, copy->GetChild(1)));
    EXPECT_EQ(GetRunText(copy), "aabb");
    EXPECT_TRUE(ObjectTreesEqual(target, target->Clone()));
    EXPECT_FALSE(ObjectTreesEqual(target, copy));
    wxRichTextAttr pictureAttr;
    pictureAttr.SetTextColour(*wxRED);
    wxRichTextImage* image = AddImage(copy);
    SetImageAttributes(image, pictureAttr);
    SetImageAttributes(copy->GetChild(0), pictureAttr);
    EXPECT_TRUE(GetImageAttributes(image) == pictureAttr);
    EXPECT_EQ(GetImageAttributes(copy->GetChild(0)).GetFlags(), 0);
}

TEST(ContentHelpers, CopyContentBetweenMarkers)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextParagraph* source = AddPatternParagraph(buffer, {"skip[after", "#", "plain", "before]rest"});
    wxRichTextParagraph* target = qmAddParagraph(buffer);
    // Copying starts at the given child and goes on across its siblings: the first is cut to what
    // follows "[", the last to what precedes "]", and those between are copied whole. Four
    // children result, without the markers.
    EXPECT_TRUE(CopyContentBetweenMarkers(target, source->GetChildren().GetFirst(), "[", "]"));
    ASSERT_EQ(target->GetChildCount(), 4u);
    EXPECT_EQ(qmRunText(target->GetChild(0)), "after");
    EXPECT_TRUE(dynamic_cast<wxRichTextImage*>(target->GetChild(1)));
    EXPECT_EQ(qmRunText(target->GetChild(2)), "plain");
    EXPECT_EQ(qmRunText(target->GetChild(3)), "before");

    wxRichTextParagraph* both = AddPatternParagraph(buffer, {"x<<in>>y", "later"});
    wxRichTextParagraph* into = qmAddParagraph(buffer);
    // Both markers lie in one run here, and the copy stops there without reaching "later".
    EXPECT_TRUE(CopyContentBetweenMarkers(into, both->GetChildren().GetFirst(), "<<", ">>"));
    EXPECT_EQ(GetRunText(into), "in");
    EXPECT_EQ(into->GetChildCount(), 1u);
}

} // namespace
