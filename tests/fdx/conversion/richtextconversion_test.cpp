/*
 * Checks the conversion between FDX screenplay data and wxWidgets rich text in both directions.
 * Element settings first become a style sheet, paragraphs are then converted against it, and the
 * way back compares each paragraph with its style to decide which attributes are its own. Script
 * notes travel as pictures whose URL leads to an entry in a separate note list, numbered by a
 * counter shared between calls. Lengths change from inches to whole tenths of a millimetre, so
 * several expected values show rounding. Both directions need the same page margins, because
 * indents are measured from them.
 */
#include "fdx/conversion/richtextconversion.h"
#include "fdx/fdxtestsupport.h"
#include "outline/model/notes.h"
#include "richtext/xmltext.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <string>
#include <vector>

namespace
{
// With these default margins the text starts 1.5 inches from the left edge of the page, so a
// LeftIndent of 1.5 becomes 0 in rich text.
const FDXPageMargins kConversionTestMargins;

// Builds a spec without tab stops. Indents are in inches from the left edge of the page, except
// first, which is relative to left and negative for a hanging indent.
FDXParagraphStyle ConversionTestSpec(const char* alignment, double first, double left, double right, int before,
                                     double spacing)
{
    FDXParagraphStyle spec;
    spec.Alignment = alignment;
    spec.FirstIndent = first;
    spec.LeftIndent = left;
    spec.RightIndent = right;
    spec.SpaceBefore = before;
    spec.Spacing = spacing;
    return spec;
}

TEST(FDXConversion, TypesAndStyleNamesMapBothWays)
{
    // The names do not all match word for word: "Character" is "PW Cue" and "Transition" is "PW
    // Transition In". The others only gain the prefix, apart from "General", which is "PW Normal".
    const struct
    {
        const char* type;
        const char* style;
        const char* typeBack;
    } cases[] = {
        {"General", "PW Normal", "General"},
        {"Scene Heading", "PW Scene Heading", "Scene Heading"},
        {"Action", "PW Action", "Action"},
        {"Character", "PW Cue", "Character"},
        {"Dialogue", "PW Dialogue", "Dialogue"},
        {"Parenthetical", "PW Parenthetical", "Parenthetical"},
        {"Transition", "PW Transition In", "Transition"},
        {"Shot", "PW Shot", "Shot"},
        {"Transition Out", "PW Transition Out", "Transition Out"},
        {"Heading 1", "PW Heading 1", "Heading 1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FDXStyleNameFromType(c.type), c.style);
        EXPECT_EQ(FDXTypeFromStyleName(c.style), c.typeBack);
    }
    // A name without the exact prefix passes through unchanged, and the prefix is case-sensitive,
    // so "pw cue" is not taken for a cue.
    EXPECT_EQ(FDXTypeFromStyleName("Heading 1"), "Heading 1");
    EXPECT_EQ(FDXTypeFromStyleName("pw cue"), "pw cue");
    EXPECT_EQ(FDXTypeFromStyleName(""), "");
}

// Paragraph spec -> rich-text attributes -> paragraph spec, with the lengths in tenths of a millimetre.
TEST(FDXConversion, ParagraphSpecsConvertAndComeBack)
{
    // An inch is 254 units. The parenthetical starts at 3.0 - 0.1 - 1.5 = 1.4 inches, which is
    // 355.6 and rounds to 356, with a sub-indent of 25 for its later lines. A right indent is
    // turned round to count from the other side: 5.5 inches are 1397, and 2100 - 1397 = 703.
    const struct
    {
        const char* what;
        FDXParagraphStyle spec;
        // The attribute's own units: line spacing counts tenths of a line, so 10 is single and 15
        // one and a half.
        int left, sub, right, before, lineSpacing;
        // Expected values after the return trip, as formatted text, so that tiny differences in
        // the doubles do not matter. A right indent of 7.25 is stored as 258 and read back as 1842
        // / 254 = 7.252, which comes out as 7.30. Space before moves in steps of 11, so 22
        // survives and 5 is lost.
        const char* firstBack;
        const char* leftBack;
        const char* rightBack;
        int beforeBack;
        const char* spacingBack;
    } cases[] = {
        {"General default", ConversionTestSpec("Left", 0, 1.5, 7.5, 0, 1), 0, 0, 195, 0, 10, "0.00", "1.50", "7.50", 0, "1"},
        {"Parenthetical default", ConversionTestSpec("Left", -0.1, 3.0, 5.5, 0, 1), 356, 25, 703, 0, 10, "-0.10", "3.00",
         "5.50", 0, "1"},
        {"right indent 7.25", ConversionTestSpec("Left", 0, 3.5, 7.25, 11, 1), 508, 0, 258, 10, 10, "0.00", "3.50", "7.30",
         11, "1"},
        {"space before 22", ConversionTestSpec("Left", 0, 1.5, 7.5, 22, 1), 0, 0, 195, 20, 10, "0.00", "1.50", "7.50", 22, "1"},
        {"space before 5", ConversionTestSpec("Left", 0, 1.5, 7.5, 5, 1), 0, 0, 195, 0, 10, "0.00", "1.50", "7.50", 0, "1"},
        {"one and a half lines", ConversionTestSpec("Left", 0, 1.5, 7.5, 0, 1.5), 0, 0, 195, 0, 15, "0.00", "1.50", "7.50", 0,
         "1.5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRichTextAttr attr;
        EXPECT_TRUE(FDXParagraphSpecToAttr(c.spec, attr, kConversionTestMargins));
        EXPECT_EQ(attr.GetLeftIndent(), c.left);
        EXPECT_EQ(attr.GetLeftSubIndent(), c.sub);
        EXPECT_EQ(attr.GetRightIndent(), c.right);
        EXPECT_EQ(attr.GetParagraphSpacingBefore(), c.before);
        EXPECT_EQ(attr.GetLineSpacing(), c.lineSpacing);
        EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_LEFT);
        EXPECT_FALSE(attr.HasTabs());

        FDXParagraphStyle back;
        // A wrong value is planted first, so the check below proves that the alignment is
        // overwritten and not merely left at its default.
        back.Alignment = "Center";
        EXPECT_TRUE(FDXParagraphSpecFromAttr(attr, back, kConversionTestMargins));
        EXPECT_EQ(back.Alignment, "Left");
        EXPECT_EQ(FDXFormatInches(back.FirstIndent), c.firstBack);
        EXPECT_EQ(FDXFormatInches(back.LeftIndent), c.leftBack);
        EXPECT_EQ(FDXFormatInches(back.RightIndent), c.rightBack);
        EXPECT_EQ(back.SpaceBefore, c.beforeBack);
        EXPECT_EQ(FDXFormatShortReal(back.Spacing), c.spacingBack);
    }
}

TEST(FDXConversion, TabStopsAndAlignments)
{
    // "Full" is the FDX word for justified text.
    FDXParagraphStyle spec = ConversionTestSpec("Full", 0, 1.5, 7.5, 0, 0);
    spec.AddTabStop(FDXTabStop(6.5, "Left"));
    spec.AddTabStop(FDXTabStop(6.0, "Right"));
    wxRichTextAttr attr;
    FDXParagraphSpecToAttr(spec, attr, kConversionTestMargins);
    ASSERT_EQ(attr.GetTabs().size(), 2u);
    // Tab positions lose the left margin as indents do: (6.5 - 1.5) * 254 = 1270. The stops keep
    // the order in which they were added.
    EXPECT_EQ(attr.GetTabs()[0], 1270);
    EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_JUSTIFIED);
    // Spacing 0 leaves the line spacing unspecified.
    EXPECT_FALSE(attr.HasLineSpacing());
    FDXParagraphStyle back;
    FDXParagraphSpecFromAttr(attr, back, kConversionTestMargins);
    ASSERT_EQ(back.TabStops.GetCount(), 2u);
    // Rich text stores only tab positions, so the types are assigned afresh on the way back. Here
    // 6.5 went in as "Left" and returns as "Right", and 6.0 the other way round.
    EXPECT_EQ(back.TabStops.Item(0), FDXTabStop(static_cast<float>(6.5), "Right"));
    EXPECT_EQ(FDXFormatInches(back.TabStops.Item(1).Position), "6.00");
    EXPECT_EQ(back.TabStops.Item(1).Type, "Left");
    EXPECT_EQ(back.Alignment, "Full");

    wxRichTextAttr odd;
    // An alignment word that FDX does not use leaves the attribute unset instead of falling back
    // to left.
    FDXParagraphSpecToAttr(ConversionTestSpec("Justified", 0, 1.5, 7.5, 0, 1), odd, kConversionTestMargins);
    EXPECT_FALSE(odd.HasAlignment());
}

TEST(FDXConversion, FontSpecsConvertAndComeBack)
{
    // Font is left at its default, which has to become "Courier New" in rich text and "Courier
    // Final Draft" again on return.
    FDXTextStyle spec;
    spec.Style = "Bold+Italic+Underline+AllCaps+Strikeout";
    spec.Color = "#CCCC7F7F3232";
    spec.Size = 11;
    wxRichTextAttr attr;
    FDXFontSpecToAttr(spec, attr);
    EXPECT_EQ(attr.GetFontFaceName(), "Courier New");
    EXPECT_EQ(attr.GetFontSize(), 11);
    EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(attr.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(attr.GetFontUnderlined());
    // FDX writes 16 bits for each colour channel and wxColour holds 8. CCCC is cut to CC, and
    // doubling the byte restores it on the way back.
    EXPECT_EQ(attr.GetTextColour(), wxColour(0xCC, 0x7F, 0x32));
    FDXTextStyle back;
    FDXFontSpecFromAttr(attr, back);
    EXPECT_EQ(back.Font, "Courier Final Draft");
    // The tokens come back in the writer's fixed order, with Italic first, so style strings can
    // differ in order and still mean the same.
    EXPECT_EQ(back.Style, "Italic+Bold+Underline+AllCaps+Strikeout");
    EXPECT_EQ(back.Color, "#CCCC7F7F3232");
    EXPECT_EQ(back.Background, "#FFFFFFFFFFFF");
    EXPECT_EQ(back.Size, 11);

    // Explicitly off: no tokens but the upright style.
    wxRichTextAttr plain;
    plain.SetFontStyle(wxFONTSTYLE_NORMAL);
    plain.SetFontUnderlined(false);
    // The flags say which effects are specified and the effects say which of them are on. With
    // both flags set and effects 0, capitals and strikethrough are explicitly off.
    plain.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    plain.SetTextEffects(0);
    plain.SetFontFaceName("Verdana");
    FDXTextStyle regular;
    FDXFontSpecFromAttr(plain, regular);
    EXPECT_EQ(regular.Style, "Regular");
    EXPECT_EQ(regular.Font, "Verdana");
}

TEST(FDXConversion, DefaultElementSettingsReplaceTheFirstOfEachType)
{
    // Two entries of the same type and one type unknown to the defaults show what is replaced,
    // what is kept and what is added.
    FDXElementSettingsList settings;
    FDXElementSettings mine("Action");
    mine.Shortcut = "mine";
    settings.Add(mine);
    settings.Add(mine);
    settings.Add(FDXElementSettings("Montage"));
    FDXCreateDefaultElementSettings(settings);
    // Of the eight default types only Action finds an entry to replace, so seven are appended to
    // the three already there. The second Action and Montage stay as they were.
    ASSERT_EQ(settings.GetCount(), 3u + 7u);
    EXPECT_EQ(settings.Item(0).Shortcut, "2");
    EXPECT_EQ(settings.Item(0).ParagraphSpec.SpaceBefore, 11);
    EXPECT_EQ(settings.Item(1).Shortcut, "mine");
    // Looking up by type avoids relying on the order in which the defaults are appended.
    const FDXElementSettings* parenthetical = settings.FindByType("Parenthetical");
    ASSERT_TRUE(parenthetical);
    EXPECT_DOUBLE_EQ(parenthetical->ParagraphSpec.FirstIndent, -0.1);
    EXPECT_EQ(parenthetical->ReturnKey, "Dialogue");
    const FDXElementSettings* shot = settings.FindByType("Shot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->FontSpec.Style, "AllCaps");
    EXPECT_EQ(shot->ParagraphSpec.Alignment, "Right");
    EXPECT_EQ(shot->PaginateAs, "Scene Heading");
    EXPECT_EQ(settings.FindByType("Transition")->ParagraphSpec.RightIndent, 7.1);
}

TEST(FDXConversion, StyleSheetAndElementSettingsFollowEachOther)
{
    FDXElementSettingsList defaults;
    FDXCreateDefaultElementSettings(defaults);
    wxRichTextStyleSheet sheet;
    // A style of that name exists before the settings are applied. The sheet owns the definition
    // once it is added, so the raw pointer stays usable as long as the sheet lives.
    auto* cue = new wxRichTextParagraphStyleDefinition("PW Cue");
    wxRichTextAttr old;
    old.SetFontUnderlined(true);
    cue->SetStyle(old);
    sheet.AddParagraphStyle(cue);
    // An existing definition is updated in place, which keeps pointers to it valid and the count
    // at eight. Its old attributes are replaced, not merged, so the underline disappears.
    FDXStyleSheetFromElementSettings(defaults, &sheet, kConversionTestMargins);
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 8u);
    EXPECT_EQ(sheet.FindParagraphStyle("PW Cue"), cue);
    EXPECT_FALSE(cue->GetStyle().HasFontUnderlined());
    EXPECT_EQ(cue->GetStyle().GetParagraphStyleName(), "PW Cue");
    // The element's ReturnKey becomes the next style, translated from type to style name:
    // "Dialogue" gives "PW Dialogue".
    EXPECT_EQ(cue->GetNextStyle(), "PW Dialogue");
    EXPECT_EQ(cue->GetStyle().GetLeftIndent(), 508);
    ASSERT_TRUE(sheet.FindParagraphStyle("PW Transition In"));
    EXPECT_EQ(sheet.FindParagraphStyle("PW Transition In")->GetNextStyle(), "PW Scene Heading");

    // A style sheet has no place for PaginateAs and Shortcut, so they are taken from the earlier
    // settings of the same type. ReturnKey does come from the sheet, which is why "Ignored" must
    // not reappear.
    FDXElementSettingsList earlier;
    FDXElementSettings heading("Scene Heading");
    heading.PaginateAs = "Paged";
    heading.Shortcut = "S";
    heading.ReturnKey = "Ignored";
    earlier.Add(heading);
    FDXElementSettingsList back;
    FDXElementSettingsFromStyleSheet(&sheet, back, earlier, kConversionTestMargins);
    ASSERT_EQ(back.GetCount(), 8u);
    const FDXElementSettings* character = back.FindByType("Character");
    ASSERT_TRUE(character);
    EXPECT_EQ(character->ReturnKey, "Dialogue");
    EXPECT_EQ(character->FontSpec.Style, "AllCaps");
    EXPECT_EQ(FDXFormatInches(character->ParagraphSpec.LeftIndent), "3.50");
    EXPECT_EQ(FDXFormatInches(character->ParagraphSpec.RightIndent), "7.30");
    const FDXElementSettings* sceneHeading = back.FindByType("Scene Heading");
    EXPECT_EQ(sceneHeading->PaginateAs, "Paged");
    EXPECT_EQ(sceneHeading->Shortcut, "S");
    EXPECT_EQ(sceneHeading->ReturnKey, "Action");
}

// Imports the content of a loaded document through a style sheet made from its settings.
struct ConversionTestImport
{
    // Each import has its own buffer, sheet and note list. The sheet is handed to the conversion
    // directly and is not attached to the buffer.
    wxRichTextBuffer buffer;
    wxRichTextStyleSheet sheet;
    FDXScriptNoteList notes;
    // Number for the next note. It is passed by address to every conversion, so numbering
    // continues across paragraphs.
    int counter = 1;

    // The sheet must be filled before the first paragraph is converted, because the paragraphs
    // take their styles from it.
    explicit ConversionTestImport(const FDXDocument& document)
    {
        FDXStyleSheetFromElementSettings(document.ElementSettings, &sheet, document.PageMargins);
        // Starting without any paragraph keeps child i of the buffer in step with item i of the
        // content, which Paragraph() relies on.
        buffer.Clear();
        for (size_t i = 0; i < document.Content.GetCount(); ++i)
        {
            // The buffer becomes the owner when the paragraph is appended.
            auto* paragraph = new wxRichTextParagraph(&buffer);
            FDXToRichText(document.Content.Item(i), *paragraph, document.PageMargins, &sheet, &notes, &counter);
            buffer.AppendChild(paragraph);
        }
        // Appending children directly does not compute their text ranges, so this is done once at
        // the end.
        buffer.UpdateRanges();
    }
    // The index is that of the content item and has to be below its count; nothing checks it here.
    wxRichTextParagraph& Paragraph(size_t index)
    {
        return *wxDynamicCast(buffer.GetChildren().Item(index)->GetData(), wxRichTextParagraph);
    }
};

FDXDocument ConversionTestLoad(const char* name)
{
    FDXDocument document;
    // The memory stream reads straight from this string without copying it, so the string has to
    // outlive the stream.
    const std::string bytes = qmReadFileBytes(qmTestDataDir() + "/fdx/" + name);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // ASSERT_TRUE would not compile in a function that returns a value, so a failed load is
    // reported and the test carries on with what was read.
    EXPECT_TRUE(document.Load(in));
    return document;
}

TEST(FDXConversion, ForeignScriptBecomesCardTextWithNotes)
{
    const FDXDocument document = ConversionTestLoad("foreign.fdx");
    ConversionTestImport import(document);
    wxRichTextParagraph& action = import.Paragraph(1);
    // Only text objects count towards the card text; the picture that stands for the note is
    // passed over.
    wxString cardText;
    for (wxRichTextObjectList::compatibility_iterator node = action.GetChildren().GetFirst(); node; node = node->GetNext())
        if (wxRichTextPlainText* text = wxDynamicCast(node->GetData(), wxRichTextPlainText))
            cardText += text->GetText();
    EXPECT_EQ(cardText, "JOHN runs");
    EXPECT_EQ(action.GetAttributes().GetParagraphStyleName(), "PW Action");
    // The run's own formatting travels; element settings are the style's business.
    wxRichTextPlainText* john = wxDynamicCast(action.GetChildren().GetFirst()->GetData(), wxRichTextPlainText);
    ASSERT_TRUE(john);
    EXPECT_EQ(john->GetAttributes().GetFontWeight(), wxFONTWEIGHT_BOLD);

    // The note's ID is also the URL of the picture at the end of the paragraph. That pair of equal
    // strings is the only link between card text and note.
    ASSERT_EQ(import.notes.GetCount(), 1u);
    EXPECT_EQ(import.notes.Item(0).ID, "#note1");
    EXPECT_EQ(import.notes.Item(0).Content.Item(0).GetPlainText(), "Check the tide tables.");
    wxRichTextImage* picture = wxDynamicCast(action.GetChildren().GetLast()->GetData(), wxRichTextImage);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetAttributes().GetURL(), "#note1");
    EXPECT_EQ(picture->GetImageBlock().GetImageType(), wxBITMAP_TYPE_PNG);
    // One note was numbered, so the counter now points at the next free number.
    EXPECT_EQ(import.counter, 2);

    // The untyped holder of the dual dialogue takes its own layout; an element without a style keeps the
    // defaults of the layout but its type, so that it is written back as the element it was.
    EXPECT_EQ(import.Paragraph(6).GetAttributes().GetLeftIndent(), 0);
    EXPECT_FALSE(import.Paragraph(6).GetAttributes().HasParagraphStyleName());
    EXPECT_EQ(import.Paragraph(0).GetAttributes().GetParagraphStyleName(), "PW Scene Heading");
    EXPECT_FALSE(import.Paragraph(0).GetAttributes().HasLeftIndent());
    // Paragraph 0 has no layout of its own to go by, so its type has to be recovered from the
    // style name alone.
    FDXParagraph back;
    FDXFromRichText(import.Paragraph(0), back, document.PageMargins);
    EXPECT_EQ(back.Type, "Scene Heading");
}

// A run in the format's default black on white carries no colour into the card, so that its paragraph
// style (and the writer's element colours laid over it in the editor) decide; a run of its own colour keeps
// it; both come back as they were.
TEST(FDXConversion, RunsOfTheDefaultColoursLeaveTheColourToTheirStyle)
{
    FDXParagraph paragraph;
    paragraph.Type = "Character";
    paragraph.AddText("MARA", "Courier Final Draft", "", 12);
    paragraph.AddText(" (V.O.)", "Courier Final Draft", "", 12);
    // Only the second run gets colours of its own. Black as background is not a default, although
    // it is the default for text, so it has to be kept.
    paragraph.Texts.Item(1).TextStyle.Color = "#CCCC7F7F3232";
    paragraph.Texts.Item(1).TextStyle.Background = "#000000000000";

    wxRichTextBuffer buffer;
    wxRichTextParagraph converted(&buffer);
    // Without a style sheet the colours cannot come from a style, so what is tested is the run's
    // own attributes.
    FDXToRichText(paragraph, converted, kConversionTestMargins, nullptr);
    ASSERT_EQ(converted.GetChildCount(), 2u);
    const wxRichTextAttr plain = converted.GetChildren().GetFirst()->GetData()->GetAttributes();
    // The attribute must be absent, not set to black: a set colour would override the one from the
    // paragraph style.
    EXPECT_FALSE(plain.HasTextColour());
    EXPECT_FALSE(plain.HasBackgroundColour());
    EXPECT_EQ(plain.GetFontFaceName(), "Courier New");
    const wxRichTextAttr own = converted.GetChildren().GetLast()->GetData()->GetAttributes();
    EXPECT_EQ(own.GetTextColour(), wxColour(0xCC, 0x7F, 0x32));
    EXPECT_EQ(own.GetBackgroundColour(), *wxBLACK);

    FDXParagraph back;
    FDXFromRichText(converted, back, kConversionTestMargins);
    ASSERT_EQ(back.Texts.GetCount(), 2u);
    // The first run checks that a missing colour is written as the default again, the second that
    // an explicit one survives.
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(back.Texts.Item(i).TextStyle.Color, paragraph.Texts.Item(i).TextStyle.Color) << i;
        EXPECT_EQ(back.Texts.Item(i).TextStyle.Background, paragraph.Texts.Item(i).TextStyle.Background) << i;
    }
}

TEST(FDXConversion, NotesAreNumberedAcrossParagraphs)
{
    // A script note has content made of paragraphs, just like a document.
    FDXContent noteContent;
    FDXParagraph line;
    line.AddText("a note", "Courier Final Draft", "", 12);
    noteContent.AddParagraph(line);
    FDXParagraph paragraph;
    FDXText note;
    note.Kind = FDX_TEXT_SCRIPT_NOTE;
    note.Text = "x";
    note.NoteContent = std::make_unique<FDXContent>(noteContent);
    // The second argument is a repeat count: two copies of the note are added, each of which gets
    // its own number.
    paragraph.Texts.Add(note, 2);
    // This note has no content, so it yields neither a list entry nor a picture.
    FDXText bare;
    bare.Kind = FDX_TEXT_SCRIPT_NOTE;
    paragraph.Texts.Add(bare);
    paragraph.AddDynamicLabel("Page #");

    FDXScriptNoteList notes;
    int counter = 1;
    wxRichTextBuffer buffer;
    // The first two paragraphs share the list and the counter; the third is converted without
    // either.
    wxRichTextParagraph first(&buffer), second(&buffer), without(&buffer);
    FDXToRichText(paragraph, first, kConversionTestMargins, nullptr, &notes, &counter);
    FDXParagraph one;
    one.Texts.Add(note);
    FDXToRichText(one, second, kConversionTestMargins, nullptr, &notes, &counter);
    // Two notes from the first paragraph and one from the second. Restarting the count in each
    // paragraph would produce "#note1" twice and make the links ambiguous.
    ASSERT_EQ(notes.GetCount(), 3u);
    EXPECT_EQ(notes.Item(2).ID, "#note3");
    // Just the two note pictures: the bare note and the dynamic label add no objects.
    EXPECT_EQ(first.GetChildCount(), 2u);
    // Without a list, notes and labels are dropped; the paragraph still holds a text object.
    FDXToRichText(paragraph, without, kConversionTestMargins, nullptr);
    ASSERT_EQ(without.GetChildCount(), 1u);
    EXPECT_TRUE(wxDynamicCast(without.GetChildren().GetFirst()->GetData(), wxRichTextPlainText));
}

TEST(FDXConversion, CardParagraphsExportWithTheirNotes)
{
    // A card note keeps its text as rich-text XML, so a buffer is built and saved to a string to
    // get realistic content.
    wxRichTextBuffer noteText;
    noteText.AddParagraph("Remember the boat.");
    noteText.AddParagraph("Second line.");
    wxString noteXml;
    ASSERT_TRUE(SaveBufferToXMLString(noteText, noteXml));
    qmNotes cardNotes;
    qmNote* annotation = new qmNote("Annotation #4", noteXml);
    // The id is what a picture's URL refers to: "#note4" finds this note.
    annotation->SetId(4);
    cardNotes.AddNote(annotation);

    wxRichTextBuffer buffer;
    wxRichTextParagraph paragraph(&buffer);
    wxRichTextAttr style;
    style.SetParagraphStyleName("PW Cue");
    style.SetLeftIndent(508, 0);
    paragraph.SetAttributes(style);
    // XML 1.0 does not allow control characters such as 0x01 and 0x1F, but it does allow the tab.
    // The text is therefore exported as "JOHN" followed by the tab.
    paragraph.AppendChild(new wxRichTextPlainText(wxString("JO\x01HN\t") + wxUniChar(0x1F), &paragraph));
    // Nothing is left of this run after the control characters are removed, so no empty text may
    // be written for it.
    paragraph.AppendChild(new wxRichTextPlainText(wxString("\x02\x03"), &paragraph));
    wxRichTextAttr link;
    link.SetURL("#note4");
    paragraph.AppendChild(new wxRichTextImage(FDXMakeNotePicture(), &paragraph, &link));
    // There is no note with id 9, so this picture has to vanish from the export without leaving an
    // empty note.
    link.SetURL("#note9");
    paragraph.AppendChild(new wxRichTextImage(FDXMakeNotePicture(), &paragraph, &link));

    FDXParagraph exported;
    // Rich text has no room for the paragraph number, so the conversion must leave a number that
    // is already set alone.
    exported.Number = 7;
    FDXFromRichText(paragraph, exported, kConversionTestMargins, &cardNotes);
    EXPECT_EQ(exported.Type, "Character");
    EXPECT_EQ(exported.Number, 7);
    // Four objects went in and two come out: the cleaned text and the note that was found.
    ASSERT_EQ(exported.Texts.GetCount(), 2u);
    EXPECT_EQ(exported.Texts.Item(0).Text, "JOHN\t");
    const FDXText& note = exported.Texts.Item(1);
    EXPECT_EQ(note.Kind, FDX_TEXT_SCRIPT_NOTE);
    // The exported note carries 1, not the card's id 4.
    EXPECT_EQ(note.Text, "1");
    ASSERT_TRUE(note.NoteContent);
    // Each paragraph of the note's buffer becomes a paragraph of the note content.
    ASSERT_EQ(note.NoteContent->GetCount(), 2u);
    EXPECT_EQ(note.NoteContent->Item(1).GetPlainText(), "Second line.");

    // Without card notes, note pictures are left out.
    FDXParagraph plain;
    FDXFromRichText(paragraph, plain, kConversionTestMargins);
    EXPECT_EQ(plain.Texts.GetCount(), 1u);
}

// A scene heading that starts a new page and a centred action line keep their look through an import and
// an export, while paragraphs that only follow their element stay bare.
TEST(FDXConversion, SampleKeepsTypedParagraphOverridesThroughRichText)
{
    const FDXDocument document = ConversionTestLoad("scripttool-sample-06.fdx");
    ConversionTestImport import(document);
    // The indexes belong to this sample. Paragraph 14 is the counterpart without a page break,
    // showing that the break does not spread to its neighbours.
    EXPECT_TRUE(import.Paragraph(15).GetAttributes().HasPageBreak());
    EXPECT_EQ(import.Paragraph(21).GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_FALSE(import.Paragraph(14).GetAttributes().HasPageBreak());

    FDXDocument exported;
    // The exported document gets its settings from the sheet, completed by those of the sample,
    // and needs them to tell overrides from element values when it is saved.
    FDXElementSettingsFromStyleSheet(&import.sheet, exported.ElementSettings, document.ElementSettings, exported.PageMargins);
    for (size_t i = 0; i < document.Content.GetCount(); ++i)
    {
        FDXParagraph paragraph;
        FDXFromRichText(import.Paragraph(i), paragraph, exported.PageMargins);
        exported.Content.AddParagraph(paragraph);
    }
    wxMemoryOutputStream out;
    ASSERT_TRUE(exported.Save(out));
    std::string saved(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&saved[0], saved.size());
    // The search text includes the closing ">", so one extra attribute on the paragraph would make
    // it fail. This is how the test shows that nothing else was written.
    EXPECT_NE(saved.find("<Paragraph Type=\"Scene Heading\" StartsNewPage=\"Yes\">"), std::string::npos);
    EXPECT_NE(saved.find("<Paragraph Type=\"Action\" Alignment=\"Center\">"), std::string::npos);
    EXPECT_NE(saved.find("<Paragraph Type=\"Character\">\n   <Text>AUTHOR</Text>"), std::string::npos) << saved;
}
} // namespace

namespace
{
// The third-party sample as CI keeps it, beside the source tree; empty when it is not there.
std::string ConversionTestSharedSample()
{
    const wxString path = qmTestDataDir() + "/../../../shared/fdx-samples/scripttool-sample-06.fdx";
    return wxFileExists(path) ? qmReadFileBytes(path) : std::string();
}

// Imports the content of a document into card text and exports it again against the document's own element
// settings, keeping each paragraph's number and scene properties, as the outline export does.
std::string ConversionTestThroughCardText(const std::string& fdx)
{
    // Import and export share the document's own margins, so a difference in the result cannot
    // come from measuring against another page.
    FDXDocument document;
    wxMemoryInputStream in(fdx.data(), fdx.size());
    EXPECT_TRUE(document.Load(in));
    ConversionTestImport import(document);
    // Copying the whole document keeps the settings and everything outside the content as loaded;
    // only the paragraphs are rebuilt.
    FDXDocument exported(document);
    exported.Content.Clear();
    for (size_t i = 0; i < document.Content.GetCount(); ++i)
    {
        FDXParagraph paragraph;
        // Card text cannot hold the number and the scene properties, so they are copied over
        // before the conversion, which fills in the rest of the paragraph.
        paragraph.Number = document.Content.Item(i).Number;
        paragraph.SceneProperties = document.Content.Item(i).SceneProperties;
        FDXFromRichText(import.Paragraph(i), paragraph, document.PageMargins);
        exported.Content.AddParagraph(paragraph);
    }
    wxMemoryOutputStream out;
    EXPECT_TRUE(exported.Save(out));
    std::string saved(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&saved[0], saved.size());
    return saved;
}

// The opening tags of the paragraphs of the Content element, in order, each as "<Paragraph ...>".
std::vector<std::string> ConversionTestContentTags(const std::string& fdx)
{
    std::vector<std::string> tags;
    // Without a Content element the start is npos, the first search finds nothing, and the result
    // is an empty list.
    const size_t start = fdx.find("<Content>");
    const size_t end = fdx.find("</Content>");
    for (size_t at = fdx.find("<Paragraph", start); at != std::string::npos && at < end;
         at = fdx.find("<Paragraph", at + 1))
    {
        // An empty paragraph closes itself: only its attributes matter here.
        std::string tag = fdx.substr(at, fdx.find('>', at) - at);
        // With the slash removed, an empty paragraph and one with text compare equal if their
        // attributes do.
        if (!tag.empty() && tag.back() == '/')
            tag.pop_back();
        tags.push_back(tag + ">");
    }
    return tags;
}
} // namespace

// Through card text and back, a paragraph is written with the attributes its own file gave it and no
// more: the values its style lent it are not overrides, even where the rounding of card lengths makes them
// differ from the element settings. A second generation equals the first.
TEST(FDXConversion, SampleRoundTripsThroughCardTextWithoutNewOverrides)
{
    const std::string sample = ConversionTestSharedSample();
    if (sample.empty())
        GTEST_SKIP() << "the third-party sample ../shared/fdx-samples/scripttool-sample-06.fdx is not beside the source tree";

    // The expected tags come from loading and saving without card text, so both sides were written
    // by the same code and the layout of the original file plays no part.
    FDXDocument direct;
    wxMemoryInputStream in(sample.data(), sample.size());
    ASSERT_TRUE(direct.Load(in));
    wxMemoryOutputStream out;
    ASSERT_TRUE(direct.Save(out));
    std::string plain(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&plain[0], plain.size());

    const std::string first = ConversionTestThroughCardText(sample);
    const std::vector<std::string> expected = ConversionTestContentTags(plain);
    // A fixed count keeps the comparison from passing on two empty lists.
    ASSERT_EQ(expected.size(), 23u);
    EXPECT_EQ(expected, ConversionTestContentTags(first));
    // The complete output is compared here, not just the tags: rounding may happen in the first
    // pass but must not add up in later ones.
    EXPECT_EQ(first, ConversionTestThroughCardText(first));
}

// A paragraph that sets only one of FirstIndent and LeftIndent keeps its element's value of the other,
// so a parenthetical moved to the right keeps its hanging "(" through card text.
TEST(FDXConversion, FirstAndLeftIndentGoTogether)
{
    FDXElementSettingsList settings;
    FDXCreateDefaultElementSettings(settings);
    wxRichTextStyleSheet sheet;
    FDXStyleSheetFromElementSettings(settings, &sheet, kConversionTestMargins);
    // The element's own sub-indent is read from the sheet, so the first case follows the default
    // settings instead of repeating a number.
    const wxRichTextAttr style = sheet.FindParagraphStyle("PW Parenthetical")->GetStyle();

    const struct
    {
        // Bits for the attributes the paragraph sets itself. An indent whose bit is missing is
        // ignored, so the 0.0 in such a row is only a filler.
        int own;
        double first, left;
        // For a first indent of -0.2 inches this is 50.8, rounded to 51.
        long subIndent;      // rich text, tenths of a millimetre (the type the attribute keeps)
        double firstBack, leftBack;
    } cases[] = {
        {FDX_SPEC_LEFT_INDENT, 0.0, 3.5, style.GetLeftSubIndent(), -0.1, 3.5},
        {FDX_SPEC_FIRST_INDENT, -0.2, 0.0, 51, -0.2, 3.0},
        {FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT, 0.0, 3.5, 0, 0.0, 3.5},
    };
    for (const auto& c : cases)
    {
        FDXParagraph parenthetical;
        parenthetical.Type = "Parenthetical";
        parenthetical.SpecAttributes = c.own;
        parenthetical.ParagraphSpec.FirstIndent = c.first;
        parenthetical.ParagraphSpec.LeftIndent = c.left;
        parenthetical.AddText("(quietly)", "Courier Final Draft", "", 12);
        wxRichTextBuffer buffer;
        wxRichTextParagraph paragraph(&buffer);
        // Rich text measures the first line from the margin, so one FDX value affects both
        // numbers. With only FirstIndent -0.2 the left indent is (3.0 - 0.2 - 1.5) * 254, about
        // 330, with 51 as sub-indent; together they are 381, or 1.5 inches, which leads back to
        // the element's 3.0.
        FDXToRichText(parenthetical, paragraph, kConversionTestMargins, &sheet);
        EXPECT_EQ(c.subIndent, paragraph.GetAttributes().GetLeftSubIndent()) << c.own;

        FDXParagraph back;
        FDXFromRichText(paragraph, back, kConversionTestMargins);
        // Exactly the same bits must return. An extra one would write the element's value into the
        // paragraph as an override.
        EXPECT_EQ(c.own, back.SpecAttributes) << c.own;
        EXPECT_EQ(FDXFormatInches(c.firstBack), FDXFormatInches(back.ParagraphSpec.FirstIndent)) << c.own;
        EXPECT_EQ(FDXFormatInches(c.leftBack), FDXFormatInches(back.ParagraphSpec.LeftIndent)) << c.own;
    }

    // The same indents as the element's are no override at all.
    FDXParagraph same;
    // Both attributes are marked as set but hold the element's values. Since the export compares
    // values, the marks do not survive the trip.
    same.Type = "Parenthetical";
    same.SpecAttributes = FDX_SPEC_LEFT_INDENT | FDX_SPEC_SPACE_BEFORE;
    same.ParagraphSpec.LeftIndent = 3.0;
    same.ParagraphSpec.SpaceBefore = 0;
    wxRichTextBuffer buffer;
    wxRichTextParagraph paragraph(&buffer);
    FDXToRichText(same, paragraph, kConversionTestMargins, &sheet);
    FDXParagraph back;
    FDXFromRichText(paragraph, back, kConversionTestMargins);
    EXPECT_EQ(0, back.SpecAttributes);
}

// Paragraphs styled in a card (a cue made with Tab, dialogue, a parenthetical) carry the narrower indents the
// card editor lays them out with; they are written with their element alone, so a screenplay program puts
// them where the element settings say.
TEST(FDXConversion, ParagraphsStyledInACardAreWrittenWithTheirElementAlone)
{
    FDXElementSettingsList settings;
    FDXCreateDefaultElementSettings(settings);
    wxRichTextStyleSheet sheet;
    FDXStyleSheetFromElementSettings(settings, &sheet, kConversionTestMargins);
    wxRichTextBuffer buffer;
    // These paragraphs are not made by FDXToRichText, so the export can reach the sheet only
    // through their buffer.
    buffer.SetStyleSheet(&sheet);
    // Indents in tenths of a millimetre: the cue sits 25 mm in, where its element settings would
    // give 50.8 mm.
    const struct
    {
        const char* style;
        const char* type;
        int left, sub;
    } cases[] = {{"PW Cue", "Character", 250, 0}, {"PW Dialogue", "Dialogue", 120, 0}, {"PW Parenthetical", "Parenthetical", 180, 25}};
    for (const auto& c : cases)
    {
        wxRichTextParagraph paragraph(&buffer);
        wxRichTextAttr attr;
        attr.SetParagraphStyleName(c.style);
        attr.SetLeftIndent(c.left, c.sub);
        // The alignment differs from the element's as well, so the indents are not the only values
        // that must not be taken for overrides.
        attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        paragraph.SetAttributes(attr);
        paragraph.AppendChild(new wxRichTextPlainText("LINE", &paragraph));
        FDXParagraph exported;
        FDXFromRichText(paragraph, exported, kConversionTestMargins);
        EXPECT_EQ(c.type, exported.Type) << c.style;
        // Zero means that no attribute is written on the paragraph, although its indent and
        // alignment both differ from the style.
        EXPECT_EQ(0, exported.SpecAttributes) << c.style << ": the card's layout was written as the paragraph's own";
    }
    // The buffer only points to the sheet and does not own it, so the pointer is dropped before
    // the local objects go away.
    buffer.SetStyleSheet(nullptr);
}
