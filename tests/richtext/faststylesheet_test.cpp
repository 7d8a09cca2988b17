/*
 * Checks a name index laid over a wxRichTextStyleSheet. Definitions go into a sheet, an index is
 * attached to it, and lookups are compared with the pointers that went in. Styles added or removed
 * through the index normally change the sheet too, while a rename moves only the index key. Later
 * tests cover attributes merged along base styles and access by kind or cursor. Definitions held
 * by a sheet belong to it, so the raw pointers used here depend on it.
 */
#include "richtext/faststylesheet.h"

#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The base is stored as a name and not resolved here, so it may name a style that is added later.
wxRichTextParagraphStyleDefinition* AddParagraph(wxRichTextStyleSheet& sheet, const wxString& name,
                                                 const wxString& base = wxEmptyString)
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->SetBaseStyle(base);
    sheet.AddParagraphStyle(def);
    return def;
}

wxRichTextCharacterStyleDefinition* AddCharacter(wxRichTextStyleSheet& sheet, const wxString& name,
                                                 const wxString& base = wxEmptyString)
{
    auto* def = new wxRichTextCharacterStyleDefinition(name);
    def->SetBaseStyle(base);
    sheet.AddCharacterStyle(def);
    return def;
}

TEST(FastStyleSheet, LookupsByKindAndName)
{
    wxRichTextStyleSheet sheet;
    wxRichTextParagraphStyleDefinition* para = AddParagraph(sheet, "Shared");
    wxRichTextCharacterStyleDefinition* character = AddCharacter(sheet, "Shared");
    auto* list = new wxRichTextListStyleDefinition("Bullets");
    sheet.AddListStyle(list);
    AddParagraph(sheet, "Twice");
    wxRichTextParagraphStyleDefinition* later = AddParagraph(sheet, "Twice");

    wxRichTextFastStyleSheet fast(&sheet);
    // A lookup without a kind answers with the paragraph style when a character style has the same
    // name.
    EXPECT_EQ(fast.FindStyle("Shared"), para);
    EXPECT_EQ(fast.FindCharacterStyle("Shared"), character);
    EXPECT_EQ(fast.FindParagraphStyle("Twice"), later);
    EXPECT_EQ(fast.FindListStyle("Bullets"), list);
    // A list definition derives from the paragraph definition in wxWidgets, yet a paragraph lookup
    // must not return it.
    EXPECT_EQ(fast.FindParagraphStyle("Bullets"), nullptr);
    EXPECT_EQ(fast.FindStyle("Bullets"), list);
    EXPECT_EQ(fast.FindParagraphStyle("shared"), nullptr);

    // Only the indexed sheet is searched, but adding respects what chained sheets resolve.
    wxRichTextStyleSheet behind;
    wxRichTextParagraphStyleDefinition* chained = AddParagraph(behind, "Chained");
    behind.AppendSheet(&sheet);
    ASSERT_EQ(sheet.GetNextSheet(), &behind);
    EXPECT_EQ(fast.FindParagraphStyle("Chained"), nullptr);
    // The chain already resolves "Chained", so the sheet does not take this definition and its
    // count stays at 3: one "Shared" and two "Twice". Ownership therefore remains with the
    // unique_ptr.
    std::unique_ptr<wxRichTextParagraphStyleDefinition> mine(new wxRichTextParagraphStyleDefinition("Chained"));
    EXPECT_TRUE(fast.AddParagraphStyle(mine.get()));
    EXPECT_EQ(fast.FindParagraphStyle("Chained"), mine.get());
    EXPECT_EQ(sheet.GetParagraphStyleCount(), 3u);
    EXPECT_EQ(FindStyleOfKindInChain(&sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, "Chained"), chained);
    behind.Unlink();
    fast.RenameParagraphStyle(chained, "Chained", "Gone");

    // A definition of the wrong kind under a kind's key is not answered.
    auto* odd = new wxRichTextCharacterStyleDefinition("Odd");
    fast.RenameParagraphStyle(odd, "", "Odd");
    EXPECT_EQ(fast.FindParagraphStyle("Odd"), nullptr);
    // Frees the "Odd" key, so the index no longer refers to the definition when it is deleted.
    fast.RenameParagraphStyle(later, "Odd", "Renamed");
    delete odd;

    // Only the index key changes. The definition keeps its own name, so a refresh, which reads the
    // names again, brings "Shared" back.
    fast.RenameParagraphStyle(para, "Shared", "Fresh");
    EXPECT_EQ(fast.FindParagraphStyle("Fresh"), para);
    EXPECT_EQ(fast.FindParagraphStyle("Shared"), nullptr);
    EXPECT_EQ(para->GetName(), "Shared");
    fast.Refresh();
    EXPECT_EQ(fast.FindParagraphStyle("Shared"), para);
    EXPECT_EQ(fast.FindParagraphStyle("Fresh"), nullptr);
}

TEST(FastStyleSheet, AddingAndRemoving)
{
    wxRichTextStyleSheet sheet;
    wxRichTextFastStyleSheet fast(&sheet);
    auto* para = new wxRichTextParagraphStyleDefinition("P");
    EXPECT_TRUE(fast.AddParagraphStyle(para));
    EXPECT_EQ(sheet.FindParagraphStyle("P"), para);
    EXPECT_EQ(para->GetStyle().GetParagraphStyleName(), "P");
    auto* list = new wxRichTextListStyleDefinition("L");
    // AddStyle has to work out the kind itself, and a list definition is also a paragraph
    // definition by inheritance.
    EXPECT_TRUE(fast.AddStyle(list));
    EXPECT_EQ(fast.FindListStyle("L"), list);
    auto* character = new wxRichTextCharacterStyleDefinition("C");
    EXPECT_TRUE(fast.AddCharacterStyle(character));

    // Without the delete argument the definition is handed back to the caller, which must delete
    // it.
    EXPECT_TRUE(fast.RemoveStyle(list));
    EXPECT_EQ(fast.FindListStyle("L"), nullptr);
    delete list;
    EXPECT_TRUE(fast.RemoveCharacterStyle(character, true));
    EXPECT_EQ(sheet.GetCharacterStyleCount(), 0u);
    EXPECT_FALSE(fast.RemoveParagraphStyle(character));
    EXPECT_EQ(fast.GetParagraphStyleCount(), 1u);
    EXPECT_EQ(fast.GetParagraphStyle(0), para);

    // Clear detaches the index but leaves the styles in the sheet, so attaching the sheet again
    // finds "P" without a separate refresh.
    fast.Clear();
    EXPECT_EQ(fast.GetStyleSheet(), nullptr);
    fast.Refresh();
    EXPECT_EQ(fast.FindParagraphStyle("P"), nullptr);
    fast.SetStyleSheet(&sheet);
    EXPECT_EQ(fast.FindParagraphStyle("P"), para);

    wxObject* byName = wxCreateDynamicObject("wxRichTextFastStyleSheet");
    ASSERT_TRUE(byName);
    EXPECT_EQ(static_cast<wxRichTextFastStyleSheet*>(byName)->GetStyleSheet(), nullptr);
    delete byName;
}

TEST(FastStyleSheet, MergingWithBaseChains)
{
    wxRichTextStyleSheet sheet;
    // A and B name each other as base, so the merge must stop when it comes round. B supplies size
    // 20 and spacing 5, then A's own size 10 replaces the 20, which leaves 10 and 5.
    wxRichTextParagraphStyleDefinition* a = AddParagraph(sheet, "A", "B");
    wxRichTextParagraphStyleDefinition* b = AddParagraph(sheet, "B", "A");
    wxRichTextAttr aAttr;
    aAttr.SetFontPointSize(10);
    aAttr.SetLineSpacing(10);
    a->SetStyle(aAttr);
    wxRichTextAttr bAttr;
    bAttr.SetFontPointSize(20);
    bAttr.SetParagraphSpacingAfter(5);
    b->SetStyle(bAttr);
    wxRichTextParagraphStyleDefinition* alone = AddParagraph(sheet, "Alone");
    alone->SetStyle(aAttr);
    // "B" is both a paragraph and a character style. The base must come from the character styles:
    // italic arrives, the paragraph spacing of 5 does not.
    wxRichTextCharacterStyleDefinition* character = AddCharacter(sheet, "Char", "B");
    wxRichTextCharacterStyleDefinition* charBase = AddCharacter(sheet, "B");
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    charBase->SetStyle(italic);

    wxRichTextFastStyleSheet fast(&sheet);
    const wxRichTextAttr merged = fast.GetStyleMergedWithBase(a);
    EXPECT_EQ(merged.GetFontSize(), 10);
    EXPECT_EQ(merged.GetParagraphSpacingAfter(), 5);
    EXPECT_TRUE(fast.GetStyleMergedWithBase(alone) == alone->GetStyle());
    const wxRichTextAttr charMerged = fast.GetStyleMergedWithBase(character);
    EXPECT_EQ(charMerged.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_FALSE(charMerged.HasParagraphSpacingAfter());
}

TEST(FastStyleSheet, AccessByKindAndCursor)
{
    wxRichTextStyleSheet sheet;
    AddParagraph(sheet, "P1");
    AddParagraph(sheet, "P2");
    AddCharacter(sheet, "C1");
    sheet.AddListStyle(new wxRichTextListStyleDefinition("L1"));
    struct KindCase
    {
        int kind;
        size_t count;
        const char* first;
    };
    for (const KindCase& c : {KindCase{0, 2, "P1"}, KindCase{1, 1, "C1"}, KindCase{2, 1, "L1"}, KindCase{3, 0, ""}})
    {
        EXPECT_EQ(GetStyleCountByKind(&sheet, c.kind), c.count);
        wxRichTextStyleDefinition* def = GetStyleByKind(&sheet, c.kind, 0);
        // A null definition becomes an empty name, so the kind without styles fits the same
        // comparison.
        EXPECT_EQ(def ? def->GetName() : wxString(), c.first);
    }
    EXPECT_EQ(GetStyleByKind(&sheet, 0, 2), nullptr);

    wxRichTextStyleCursor none;
    EXPECT_FALSE(none.Reset(1));
    wxRichTextStyleCursor cursor(&sheet, 5);
    EXPECT_TRUE(cursor.IsFreshStart());
    wxArrayString names;
    while (wxRichTextStyleDefinition* def = cursor.Next())
        names.Add(def->GetName());
    EXPECT_EQ(wxJoin(names, ' '), "P1 P2 C1 L1");
    // Reset also works on a cursor that has run to its end, and starts again at the first style.
    EXPECT_TRUE(cursor.Reset(2));
    EXPECT_EQ(cursor.GetOptions(), 2);
    EXPECT_EQ(cursor.Next()->GetName(), "P1");
}

} // namespace
