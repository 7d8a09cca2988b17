/*
 * Tests for the style list panel and its list box, driven by hand-made events sent straight to the
 * controls rather than by real input. Two fixtures build a live frame: one puts the whole panel
 * above a text control on a shared style sheet, the other holds a bare list box for comparing
 * generated HTML. Tests then change the sheet, refresh the list and check item order, selection,
 * search results, applied styles and description text. The sheet belongs to the fixture and the
 * windows to wxWidgets, so the windows must let go of the sheet before the fixture ends.
 */
#include "foundation/ui/displayscale.h"
#include "platform/launcher.h"
#include "richtext/editor/styledescriptionwindow.h"
#include "richtext/editor/stylelistbox.h"
#include "richtext/editor/stylelistctrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include <functional>
#include <memory>

namespace
{
// The sheet takes ownership of the definition, so the returned pointer is for further set-up and
// must not be deleted.
wxRichTextParagraphStyleDefinition* AddParagraphStyle(wxRichTextStyleSheet& sheet, const wxString& name, int size = 0)
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    // A size of 0 leaves the font size attribute unset, which is not the same as setting a size:
    // tests use such styles to check the fall-back to the base size or to a base style.
    if (size)
        def->GetStyle().SetFontPointSize(size);
    sheet.AddParagraphStyle(def);
    return def;
}

wxRichTextCharacterStyleDefinition* AddCharacterStyle(wxRichTextStyleSheet& sheet, const wxString& name)
{
    auto* def = new wxRichTextCharacterStyleDefinition(name);
    def->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    sheet.AddCharacterStyle(def);
    return def;
}

// A frame with the style panel above a rich-text control that shares the panel's sheet.
class StyleListTest : public ::testing::Test
{
protected:
    // Builds six styles, which in sorted order are Body, Heading 1, Heading 2, Normal, Strong,
    // Subheading mark. Many tests rely on these positions 0 to 5 and on the counts of four
    // paragraph and two character styles, so adding a style here shifts their expected numbers.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("style list test"), wxDefaultPosition, wxSize(400, 700));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        panel = new wxRichTextStyleListCtrlEnh(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 400));
        text = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200));
        sizer->Add(panel, 1, wxEXPAND);
        sizer->Add(text, 0, wxEXPAND);
        frame->SetSizer(sizer);

        AddParagraphStyle(sheet, wxS("Normal"), 12);
        AddParagraphStyle(sheet, wxS("Heading 1"), 18)->SetNextStyle(wxS("Normal"));
        AddParagraphStyle(sheet, wxS("Heading 2"), 14);
        AddParagraphStyle(sheet, wxS("Body"));
        AddCharacterStyle(sheet, wxS("Strong"));
        AddCharacterStyle(sheet, wxS("Subheading mark"));
        text->SetStyleSheet(&sheet);
        panel->SetStyleSheet(&sheet);
        panel->SetRichTextCtrl(text);
        // A new panel lists paragraph styles, so the kind is switched here for both paragraph and
        // character styles to appear.
        panel->SetStyleType(wxRICHTEXT_STYLE_LIST_ALL);
        frame->Show();
        frame->Layout();
    }
    void TearDown() override
    {
        // The frame outlives this fixture until the next idle time, and a paint in between must not reach
        // the fixture's sheet after it has gone.
        text->SetStyleSheet(nullptr);
        panel->SetStyleSheet(nullptr);
        // Clearing the sheet pointer is followed by a rebuild of the items, so that the list is
        // not left with entries made from the sheet that is about to go.
        panel->GetStyleListBox()->UpdateStyles();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    wxRichTextStyleListBoxEnh* List() const { return panel->GetStyleListBox(); }
    wxString SelectedName() const
    {
        // With no selection, -1 becomes a huge size_t. GetStyle returns null for an index past the
        // end, and that gives "(none)" here.
        wxRichTextStyleDefinition* def = List()->GetStyle(size_t(List()->GetSelection()));
        return def ? def->GetName() : wxString(wxS("(none)"));
    }
    // SetValue sends a text event, as ChangeValue would not, and that event starts the search just
    // as typing does.
    void TypeInSearch(const wxString& value) { panel->GetSearchCtrl()->SetValue(value); }
    void PressEnterInSearch()
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_RICHTEXTSTYLELIST_SEARCH);
        enter.SetEventObject(panel->GetSearchCtrl());
        panel->GetSearchCtrl()->GetEventHandler()->ProcessEvent(enter);
    }
    // Sends the click directly to the button's handler, from where a command event travels up to
    // the panel. This works even when the button would be disabled, which the search test uses to
    // click Next on the last match.
    void ClickButton(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(panel->FindWindow(id));
        panel->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }
    // Asks the panel's update handler for its verdict and reads it from the event, so the answer
    // does not depend on idle processing having refreshed the real button.
    bool IsButtonEnabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(panel->FindWindow(id));
        panel->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    // Key events do not propagate to parent windows, so this one has to start at the search
    // field's own handler to be seen there.
    void PressKeyInSearch(int key, bool shift = false)
    {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        down.m_shiftDown = shift;
        down.SetEventObject(panel->GetSearchCtrl());
        panel->GetSearchCtrl()->GetEventHandler()->ProcessEvent(down);
    }

    // Definitions added to this sheet live as long as the fixture object, so pointers returned by
    // the Add helpers stay valid through a test body.
    wxRichTextStyleSheet sheet;
    wxFrame* frame = nullptr;
    wxRichTextStyleListCtrlEnh* panel = nullptr;
    wxRichTextCtrl* text = nullptr;
};

// The list box on its own, for the item pages.
class StyleListItemHtml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("item html"), wxDefaultPosition, wxSize(300, 300));
        list = new wxRichTextStyleListBoxEnh(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
        AddParagraphStyle(sheet, wxS("Normal"), 12);
        list->SetStyleSheet(&sheet);
        list->UpdateStyles();
        frame->Show();
    }
    void TearDown() override
    {
        list->SetStyleSheet(nullptr);
        list->UpdateStyles();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // Builds the expected page around the markup for a name. The comparison is exact, so spacing
    // and attribute order matter. A centred style changes two places, the wrapper round the table
    // and the alignment of the name cell, while the optional extra cell goes before the name,
    // where an indent is drawn.
    wxString Page(const wxString& inner, bool centred = false, const wxString& cell = wxString())
    {
        return wxS("<html><head></head><body>") + wxString(centred ? wxS("<center>") : wxS("")) +
               wxS("<table><tr>") + cell + (centred ? wxS("<td nowrap align=\"center\">") : wxS("<td nowrap>")) +
               inner + wxS("</td></tr></table>") + (centred ? wxS("</center>") : wxS("")) + wxS("</body></html>");
    }

    wxRichTextStyleSheet sheet;
    wxFrame* frame = nullptr;
    wxRichTextStyleListBoxEnh* list = nullptr;
};
} // namespace

TEST_F(StyleListItemHtml, ItemPagesFollowTheStyle)
{
    if (wxIsDarkColourScheme())
        GTEST_SKIP() << "the golden pages are those of a light colour scheme";
    // One row per styling rule: set fills a fresh definition, name is its style name, and inner is
    // the font markup expected inside the page. The base size is 12 from the fixture's Normal
    // style, so 12 gives HTML size 2, 9 gives 1 and 20 gives 3.
    struct Case
    {
        const char* label;
        std::function<void(wxRichTextAttr&)> set;
        wxString name;
        wxString inner;
        bool centred;
    };
    const Case cases[] = {
        {"plain at the base size", [](wxRichTextAttr& a) { a.SetFontPointSize(12); }, wxS("Plain"),
         wxS("<font size=2>Plain</font>"), false},
        {"no size reads as the base size", [](wxRichTextAttr&) {}, wxS("Body"), wxS("<font size=2>Body</font>"),
         false},
        {"smaller and larger",
         [](wxRichTextAttr& a) { a.SetFontPointSize(9); }, wxS("Small"), wxS("<font size=1>Small</font>"), false},
        {"larger", [](wxRichTextAttr& a) { a.SetFontPointSize(20); }, wxS("Big"), wxS("<font size=3>Big</font>"),
         false},
        {"bold italic underlined",
         [](wxRichTextAttr& a) {
             a.SetFontWeight(wxFONTWEIGHT_BOLD);
             a.SetFontStyle(wxFONTSTYLE_ITALIC);
             a.SetFontUnderlined(true);
         },
         wxS("Loud"), wxS("<font size=2><b><i><u>Loud</u></i></b></font>"), false},
        {"centred", [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }, wxS("Title"),
         wxS("<font size=2>Title</font>"), true},
        {"capitals change only the shown name",
         [](wxRichTextAttr& a) {
             // Both calls are needed: the first gives the effect bits their values, the second
             // says which bits count as specified.
             a.SetTextEffects(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SMALL_CAPITALS);
         },
         wxS("Caps"), wxS("<font size=2>CAPS</font>"), false},
        {"face and colour",
         [](wxRichTextAttr& a) {
             a.SetFontFaceName(wxS("Serif \"X\""));
             a.SetTextColour(wxColour(0x12, 0xAB, 0xEF));
         },
         wxS("Coloured"), wxS("<font size=2 face=\"Serif &quot;X&quot;\" color=\"#12ABEF\">Coloured</font>"), false},
        {"white text without a background is left black", [](wxRichTextAttr& a) { a.SetTextColour(*wxWHITE); },
         wxS("Pale"), wxS("<font size=2>Pale</font>"), false},
        {"names are escaped", [](wxRichTextAttr&) {}, wxS("A<b>&"), wxS("<font size=2>A&lt;b&gt;&amp;</font>"),
         false},
    };
    for (const Case& c : cases)
    {
        // The definition is never added to a sheet, so the unique_ptr is its sole owner and
        // MakeItemHtml has to work from the pointer alone.
        auto def = std::make_unique<wxRichTextParagraphStyleDefinition>(c.name);
        c.set(def->GetStyle());
        EXPECT_EQ(list->MakeItemHtml(def.get()), Page(c.inner, c.centred)) << c.label;
    }
}

TEST_F(StyleListItemHtml, BackgroundColourAndIndentCell)
{
    if (wxIsDarkColourScheme())
        GTEST_SKIP() << "the golden pages are those of a light colour scheme";
    wxRichTextParagraphStyleDefinition shaded(wxS("Shaded"));
    shaded.GetStyle().SetBackgroundColour(wxColour(255, 255, 0));
    // White text is kept here because there is a background to see it against. Without one, as in
    // the "Pale" case above, the colour is left out.
    shaded.GetStyle().SetTextColour(*wxWHITE);
    EXPECT_EQ(list->MakeItemHtml(&shaded),
              wxS("<html><head></head><body bgcolor=\"#FFFF00\"><table bgcolor=\"#FFFF00\"><tr><td nowrap>"
                  "<font size=2 color=\"#FFFFFF\" bgcolor=\"#FFFF00\">Shaded</font></td></tr></table></body></html>"));

    wxRichTextParagraphStyleDefinition indented(wxS("Indented"));
    indented.GetStyle().SetLeftIndent(100);
    wxClientDC dc(list);
    // Indents are in tenths of a millimetre. At 96 pixels per inch, 100 gives 96 * 100 / 254.1 =
    // 37.8, cut to 37, and half of that is 18 in whole numbers. Other densities give other widths,
    // so the fixed 18 is checked at 96 alone while the page is compared with the computed value.
    const int width = wxMin(wxRichTextStyleListBoxEnh::ConvertTenthsMMToPixels(dc, 100) / 2, 50);
    if (dc.GetPPI().x == 96)
    {
        EXPECT_EQ(width, 18);
    }
    EXPECT_EQ(list->MakeItemHtml(&indented),
              Page(wxS("<font size=2>Indented</font>"), false, wxString::Format(wxS("<td width=%d></td>"), width)));
    // A wide indent stops at 50 pixels.
    indented.GetStyle().SetLeftIndent(2000);
    EXPECT_NE(list->MakeItemHtml(&indented).Find(wxS("<td width=50></td>")), wxNOT_FOUND);
}

// In a dark scheme the style's own red and blue must both vanish from the page: the text takes the
// system's window text colour and no background attribute is written. The colour is read from the
// system because it differs between themes.
TEST_F(StyleListItemHtml, DarkSchemeWritesTheWindowTextColour)
{
    if (!wxIsDarkColourScheme())
        GTEST_SKIP() << "needs a dark colour scheme";
    wxRichTextParagraphStyleDefinition red(wxS("Red"));
    red.GetStyle().SetTextColour(*wxRED);
    red.GetStyle().SetBackgroundColour(*wxBLUE);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    EXPECT_EQ(list->MakeItemHtml(&red),
              Page(wxString::Format(wxS("<font size=2 color=\"#%02X%02X%02X\">Red</font>"), text.Red(), text.Green(),
                                    text.Blue())));
}

// Uses a memory DC so that no window is needed. The expected value is worked out from that DC's
// own density and truncated, not rounded.
TEST(StyleListConversions, TenthsOfMillimetresAtTheDevicePixelDensity)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    const int ppi = dc.GetPPI().x;
    EXPECT_EQ(wxRichTextStyleListBoxEnh::ConvertTenthsMMToPixels(dc, 100), int(ppi * 100 / 254.1));
    EXPECT_EQ(wxRichTextStyleListBoxEnh::ConvertTenthsMMToPixels(dc, 0), 0);
}

TEST_F(StyleListItemHtml, BaseSizeComesFromTheNormalStyleElseTheCommonestSize)
{
    EXPECT_EQ(list->GetBaseFontSize(), 12);

    wxRichTextStyleSheet other;
    // The sizes 10 and 11 occur twice each and 40 once, and no name here marks a default style, so
    // the size has to come from counting.
    AddParagraphStyle(other, wxS("A"), 10);
    AddParagraphStyle(other, wxS("B"), 10);
    AddParagraphStyle(other, wxS("C"), 11);
    AddParagraphStyle(other, wxS("D"), 11);
    AddParagraphStyle(other, wxS("Huge"), 40);
    list->SetStyleSheet(&other);
    list->UpdateStyles();
    EXPECT_EQ(list->GetBaseFontSize(), 10) << "a tie goes to the smaller size; sizes above 20 do not count";

    auto* base = AddParagraphStyle(other, wxS("Base"), 16);
    (void)base;
    // This style sets no size of its own. Base adds a single 16 to the counts, where 10 and 11
    // still lead with two each, so a result of 16 can come only through the default style and its
    // base.
    auto* normal = AddParagraphStyle(other, wxS("My Default"));
    normal->SetBaseStyle(wxS("Base"));
    list->UpdateStyles();
    EXPECT_EQ(list->GetBaseFontSize(), 16) << "the default style's size merged from its base";
    // The list must stop using the local sheet before that sheet is destroyed at the end of the
    // test.
    list->SetStyleSheet(&sheet);
    list->UpdateStyles();
}

TEST_F(StyleListTest, ItemsAreSortedWithKindLettersAndSelectionKeptByIndex)
{
    // The same name as a paragraph and as a character style makes two items, bringing the six of
    // the fixture to eight. Their order and lookup then depend on the kind letter.
    AddParagraphStyle(sheet, wxS("Emphasis"));
    AddCharacterStyle(sheet, wxS("Emphasis"));
    panel->UpdateStyles();
    const wxArrayString& items = List()->GetItemTexts();
    ASSERT_EQ(items.GetCount(), 8u);
    // An item's text is the style name, character 8 and a kind letter, so entries with equal names
    // still differ and sort by letter, C before P. Code that needs the name alone has to cut at
    // this separator.
    const wxString sep(wxChar(8));
    EXPECT_EQ(items[0], wxS("Body") + sep + wxS("P"));
    EXPECT_EQ(items[1], wxS("Emphasis") + sep + wxS("C"));
    EXPECT_EQ(items[2], wxS("Emphasis") + sep + wxS("P"));
    EXPECT_TRUE(wxDynamicCast(List()->GetStyle(1), wxRichTextCharacterStyleDefinition));
    EXPECT_EQ(List()->GetIndexForStyle(wxS("Emphasis")), 2) << "all kinds: the paragraph key is tried first";
    EXPECT_EQ(List()->GetStyle(99), nullptr);

    // Strong is at 6 because the two Emphasis items come before it. The sheet does not change
    // between this call and the refresh, so the same index still means the same style.
    EXPECT_EQ(List()->SetStyleSelection(wxS("Strong")), 6);
    panel->UpdateStyles();
    EXPECT_EQ(List()->GetSelection(), 6) << "kept by index";

    // Three character styles remain, Emphasis, Strong and Subheading mark, so index 6 no longer
    // exists and the selection falls back to the first item. The choice control is moved along
    // with the type set from code.
    panel->SetStyleType(wxRICHTEXT_STYLE_LIST_CHARACTER);
    EXPECT_EQ(List()->GetItemCount(), 3u);
    EXPECT_EQ(List()->GetSelection(), 0) << "the old index is out of range";
    EXPECT_EQ(List()->GetIndexForStyle(wxS("Normal")), wxNOT_FOUND);
    EXPECT_EQ(panel->GetStyleChoice()->GetSelection(), 2);
}

TEST_F(StyleListTest, DecoratedNamesOnlyWhenAllKindsAreShown)
{
    // The suffix follows the kind of the definition passed in, not a lookup by name, which is why
    // the list style below works without being in the sheet. The item page check shows that the
    // list box takes its shown name from the panel.
    wxRichTextStyleDefinition* strong = sheet.FindCharacterStyle(wxS("Strong"));
    wxRichTextStyleDefinition* normal = sheet.FindParagraphStyle(wxS("Normal"));
    wxRichTextListStyleDefinition list(wxS("Bullets"));
    EXPECT_EQ(panel->DecorateItemName(wxS("Strong"), strong), wxS("Strong [C]"));
    EXPECT_EQ(panel->DecorateItemName(wxS("Normal"), normal), wxS("Normal [P]"));
    EXPECT_EQ(panel->DecorateItemName(wxS("Bullets"), &list), wxS("Bullets [L]"));
    EXPECT_NE(List()->MakeItemHtml(strong).Find(wxS("<b>Strong [C]</b>")), wxNOT_FOUND);
    panel->SetStyleType(wxRICHTEXT_STYLE_LIST_PARAGRAPH);
    EXPECT_EQ(panel->DecorateItemName(wxS("Normal"), normal), wxS("Normal"));
}

TEST_F(StyleListTest, TypeChoiceMapsItsFifthEntryToAllStyles)
{
    struct Case
    {
        int index;
        int type;
        size_t items;
    };
    // Each row gives the chosen entry, the resulting type and the item count. Entries 1 to 3 equal
    // their type values, while both 4 and 0 lead to type 0, which lists the four paragraph and two
    // character styles together.
    for (const Case& c : {Case{1, 1, 4u}, Case{2, 2, 2u}, Case{3, 3, 0u}, Case{4, 0, 6u}, Case{0, 0, 6u}})
    {
        wxCommandEvent choose(wxEVT_CHOICE, panel->GetStyleChoice()->GetId());
        choose.SetEventObject(panel->GetStyleChoice());
        // The handler gets the chosen index from the event, since the control's own selection is
        // not changed here.
        choose.SetInt(c.index);
        panel->GetStyleChoice()->GetEventHandler()->ProcessEvent(choose);
        EXPECT_EQ(panel->GetStyleType(), c.type) << c.index;
        EXPECT_EQ(List()->GetItemCount(), c.items) << c.index;
    }
    // Values outside the known range map to 0 in both directions instead of failing.
    EXPECT_EQ(wxRichTextStyleListCtrlEnh::StyleTypeToIndex(7), 0);
    EXPECT_EQ(wxRichTextStyleListCtrlEnh::IndexToStyleType(-1), 0);
}

TEST_F(StyleListTest, SearchStepsThroughMatchesAndWraps)
{
    // Items: Body, Heading 1, Heading 2, Normal, Strong, Subheading mark.
    TypeInSearch(wxS("head"));
    EXPECT_EQ(panel->GetSearchResults().GetMatchCount(), 3);
    EXPECT_EQ(SelectedName(), wxS("Heading 1"));
    EXPECT_FALSE(IsButtonEnabled(ID_RICHTEXTSTYLELIST_PREVIOUS));
    EXPECT_TRUE(IsButtonEnabled(ID_RICHTEXTSTYLELIST_NEXT));

    ClickButton(ID_RICHTEXTSTYLELIST_NEXT);
    EXPECT_EQ(SelectedName(), wxS("Heading 2"));
    ClickButton(ID_RICHTEXTSTYLELIST_NEXT);
    EXPECT_EQ(SelectedName(), wxS("Subheading mark"));
    EXPECT_FALSE(IsButtonEnabled(ID_RICHTEXTSTYLELIST_NEXT)) << "disabled on the last match";
    // The click is delivered although the button is disabled, so the handler itself must refuse to
    // go past the last match. Enter differs from the button in this and goes round to the first.
    ClickButton(ID_RICHTEXTSTYLELIST_NEXT);
    EXPECT_EQ(SelectedName(), wxS("Subheading mark"));

    PressEnterInSearch();
    EXPECT_EQ(SelectedName(), wxS("Heading 1")) << "Enter wraps from the last match";
    PressEnterInSearch();
    EXPECT_EQ(SelectedName(), wxS("Heading 2"));
    ClickButton(ID_RICHTEXTSTYLELIST_PREVIOUS);
    EXPECT_EQ(SelectedName(), wxS("Heading 1"));

    TypeInSearch(wxS("zzz"));
    EXPECT_EQ(panel->GetSearchResults().GetMatchCount(), 0);
    // An empty search text matches all six items, unlike a text that is found nowhere, which gives
    // none.
    EXPECT_EQ(panel->FindMatches(wxString()).GetCount(), 6u);
}

TEST_F(StyleListTest, EnterWithOneMatchAppliesTheStyle)
{
    text->SetValue(wxS("Some text"));
    text->SetInsertionPoint(2);
    // The capitals check that case is ignored, and the digit narrows the result to one item. With
    // a single match Enter applies the style, whereas with several, as in the test above, it steps
    // to the next one.
    TypeInSearch(wxS("HEADING 2"));
    ASSERT_EQ(panel->GetSearchResults().GetMatchCount(), 1);
    PressEnterInSearch();
    wxRichTextAttr attr;
    ASSERT_TRUE(text->GetStyle(2, attr));
    EXPECT_EQ(attr.GetParagraphStyleName(), wxS("Heading 2"));
}

TEST_F(StyleListTest, ArrowKeysInTheSearchFieldMoveThroughTheList)
{
    List()->SetSelection(wxNOT_FOUND);
    // Down moves to the selected index plus one, so -1 leads to the first item. The new item's
    // name is also copied into the search field.
    PressKeyInSearch(WXK_DOWN);
    EXPECT_EQ(List()->GetSelection(), 0) << "no selection counts as -1";
    EXPECT_EQ(panel->GetSearchCtrl()->GetValue(), wxS("Body"));

    PressKeyInSearch(WXK_UP);
    EXPECT_EQ(List()->GetSelection(), 0) << "Up on the first item does nothing";

    List()->SetSelection(5);
    PressKeyInSearch(WXK_DOWN);
    EXPECT_EQ(List()->GetSelection(), 5) << "Down on the last item does nothing";

    // Moves from 5 to 4, which is Strong. The result list is then replaced by this one item, and
    // its entry is the item index kept as a string, hence "4" below.
    PressKeyInSearch(WXK_UP);
    EXPECT_EQ(SelectedName(), wxS("Strong"));
    EXPECT_EQ(panel->GetSearchCtrl()->GetValue(), wxS("Strong"));
    EXPECT_EQ(panel->GetSearchResults().GetMatchCount(), 1) << "Up makes the item the only result";
    EXPECT_EQ(panel->GetSearchResults().GetMatches()[0], wxS("4"));

    text->SetValue(wxS("word"));
    // Strong is a character style, so a selected range is given for it to be applied to.
    text->SetSelection(0, 4);
    PressKeyInSearch(WXK_RETURN, true);
    wxRichTextAttr attr;
    ASSERT_TRUE(text->GetStyle(1, attr));
    EXPECT_EQ(attr.GetCharacterStyleName(), wxS("Strong")) << "Shift+Return applies";
}

TEST_F(StyleListTest, TypingInTheListMovesToTheSearchField)
{
    wxKeyEvent typed(wxEVT_CHAR);
    // The key code and the Unicode character are both filled in, as a real typed character would
    // have them. The keystroke must end up in the search field and not be lost in the list.
    typed.m_keyCode = 'n';
    typed.m_uniChar = 'n';
    typed.SetEventObject(List());
    List()->GetEventHandler()->ProcessEvent(typed);
    EXPECT_EQ(panel->GetSearchCtrl()->GetValue(), wxS("n"));
    EXPECT_EQ(SelectedName(), wxS("Heading 1")) << "the letter started a search (first name containing n)";
}

TEST_F(StyleListTest, ApplyingMapsIntoTheControlsOwnSheet)
{
    wxRichTextStyleSheet controlSheet;
    AddParagraphStyle(controlSheet, wxS("Normal"), 10);
    // From here the panel lists one sheet and the text uses another. Normal is in both, as two
    // separate objects with different sizes, while Body is in the panel's sheet alone, which
    // covers a found and a missing counterpart.
    text->SetStyleSheet(&controlSheet);
    wxRichTextStyleDefinition* panelNormal = sheet.FindParagraphStyle(wxS("Normal"));
    EXPECT_EQ(List()->FindInControlSheet(panelNormal), controlSheet.FindParagraphStyle(wxS("Normal")));
    EXPECT_EQ(List()->FindInControlSheet(sheet.FindParagraphStyle(wxS("Body"))), nullptr);

    text->SetValue(wxS("abc"));
    // The index refers to the panel's list, so the style is known there and is refused only when
    // looked up in the control's sheet.
    List()->ApplyStyle(List()->GetIndexForStyle(wxS("Body")));
    wxRichTextAttr attr;
    ASSERT_TRUE(text->GetStyle(1, attr));
    EXPECT_NE(attr.GetParagraphStyleName(), wxS("Body")) << "absent from the control's sheet: nothing happens";
    // The text must return to the fixture's sheet before the local one is destroyed at the end of
    // the scope.
    text->SetStyleSheet(&sheet);
}

TEST_F(StyleListTest, StyleNameAtCaretFollowsTheType)
{
    // The text is twelve characters long, "plain " at 0 to 5 and "strong" at 6 to 11. Caret
    // position 8 is therefore inside the character style and position 1 is outside it, though both
    // are in the same paragraph.
    text->SetValue(wxS("plain "));
    text->SetInsertionPointEnd();
    text->BeginCharacterStyle(wxS("Strong"));
    text->WriteText(wxS("strong"));
    text->EndCharacterStyle();
    text->SetStyleEx(wxRichTextRange(0, 12), sheet.FindParagraphStyle(wxS("Normal"))->GetStyleMergedWithBase(&sheet),
                     wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    wxRichTextAttr named;
    // Sets the paragraph style name by itself, since the queries below return names held in the
    // text's attributes.
    named.SetParagraphStyleName(wxS("Normal"));
    text->SetStyleEx(wxRichTextRange(0, 12), named, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);

    text->SetCaretPosition(8);
    // For type 0 the character style name wins over the paragraph name when both are present. A
    // kind that is absent at the caret, or a null control, gives an empty string.
    EXPECT_EQ(wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(text, 0), wxS("Strong"));
    EXPECT_EQ(wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(text, 1), wxS("Normal"));
    EXPECT_EQ(wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(text, 3), wxString());
    text->SetCaretPosition(1);
    EXPECT_EQ(wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(text, 2), wxString());
    EXPECT_EQ(wxRichTextStyleListBoxEnh::GetStyleNameAtCaret(nullptr, 0), wxString());
}

TEST_F(StyleListTest, SelectionFollowsTheCaretWhileTheFocusIsInTheText)
{
    text->SetValue(wxS("plain "));
    text->SetInsertionPointEnd();
    text->BeginCharacterStyle(wxS("Strong"));
    text->WriteText(wxS("strong"));
    text->EndCharacterStyle();
    text->SetFocus();
    // Lets the pending focus change be handled before it is tested.
    wxYield();
    if (wxWindow::FindFocus() != text)
        GTEST_SKIP() << "no keyboard focus without a window manager";
    text->SetCaretPosition(8);
    panel->UpdateFromCaret();
    EXPECT_EQ(SelectedName(), wxS("Strong"));
    // At position 1 the text has no named style, so the earlier selection must be cleared and not
    // left on Strong.
    text->SetCaretPosition(1);
    panel->UpdateFromCaret();
    EXPECT_EQ(List()->GetSelection(), wxNOT_FOUND);
}

TEST_F(StyleListTest, DescriptionOfStyles)
{
    auto* quote = AddParagraphStyle(sheet, wxS("Quote"));
    // The part before the bar is the description and the part after it is CSS. The angle brackets
    // and the ampersand are there to check that the text is escaped before it goes into the HTML.
    quote->SetDescription(wxS("Block <quotes> & more|margin: 2em"));
    quote->SetBaseStyle(wxS("Normal"));
    const wxString grey = wxIsDarkColourScheme() ? wxS("#A0A0A0") : wxS("#606060");
    EXPECT_EQ(panel->DescribeParagraphStyle(quote, wxS("Quote"), nullptr),
              wxS("<b>Quote</b> (paragraph style)<font color=\"") + grey +
                  wxS("\"><br>Block &lt;quotes&gt; &amp; more<br>Custom CSS:<br>margin: 2em</font>"
                      "<br>Based on Normal. "));

    auto* heading = sheet.FindParagraphStyle(wxS("Heading 2"));
    heading->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    heading->GetStyle().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(panel->DescribeParagraphStyle(heading, wxS("Heading 2"), nullptr),
              wxS("<b>Heading 2</b> (paragraph style)<br>Centred, 14pt, Bold"));
    // A null definition stands for a name used in the text but absent from the sheet. The name is
    // still shown, escaped, and marked as missing.
    EXPECT_EQ(panel->DescribeParagraphStyle(nullptr, wxS("Gone<"), nullptr),
              wxS("<b>Gone&lt;</b> (missing paragraph style)"));
    EXPECT_EQ(panel->DescribeCharacterStyle(sheet.FindCharacterStyle(wxS("Strong")), wxS("Strong"), nullptr),
              wxS("<b>Strong</b> (character style)<br>Bold"));
    EXPECT_EQ(panel->DescribeCharacterStyle(nullptr, wxS("X"), nullptr), wxS("<b>X</b> (missing character style)"));

    wxRichTextListStyleDefinition list(wxS("Numbers"));
    // Ten levels are filled so that a tenth one exists to be left out. With fewer, the last check
    // below would pass without testing the limit.
    for (int level = 0; level < 10; ++level)
        list.SetAttributes(level, 60 * level, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    const wxString listText = panel->DescribeListStyle(&list, wxS("Numbers"), nullptr);
    EXPECT_TRUE(listText.StartsWith(wxS("<b>Numbers</b> (list style)<br>")));
    EXPECT_NE(listText.Find(wxS("Level 9: ")), wxNOT_FOUND);
    EXPECT_EQ(listText.Find(wxS("Level 10:")), wxNOT_FOUND) << "nine levels at most";
}

TEST_F(StyleListTest, CaretDescriptionJoinsTheStylesInForce)
{
    text->SetValue(wxS("abc"));
    wxRichTextAttr named;
    // This name is not in the sheet, so the paragraph block reports it as missing. Adding the
    // character style later must append a second block after the first, each closed by a paragraph
    // mark and a line break.
    named.SetParagraphStyleName(wxS("Vanished"));
    text->SetStyleEx(wxRichTextRange(0, 3), named, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    text->SetCaretPosition(1);
    EXPECT_EQ(panel->MakeDescriptionBody(nullptr), wxS("<b>Vanished</b> (missing paragraph style)<p>\n"));
    EXPECT_TRUE(panel->MakeDescriptionPage(nullptr).StartsWith(wxS("<html><body bgcolor=")));

    wxRichTextAttr strong;
    strong.SetCharacterStyleName(wxS("Strong"));
    text->SetStyleEx(wxRichTextRange(0, 3), strong, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    EXPECT_EQ(panel->MakeDescriptionBody(nullptr),
              wxS("<b>Vanished</b> (missing paragraph style)<p>\n<b>Strong</b> (character style)<br>Bold<p>\n"));
}

TEST_F(StyleListTest, DescriptionHeightIsContentPlusFourWithinLimits)
{
    panel->ShowDescription(true);
    ASSERT_TRUE(panel->IsDescriptionShown());
    wxRichTextStyleDescriptionWindow* window = panel->GetDescriptionWindow();

    auto* shortStyle = sheet.FindCharacterStyle(wxS("Strong"));
    panel->ShowDescriptionFor(shortStyle);
    const int shortContent = window->GetInternalRepresentation()->GetHeight();
    // The height is the laid-out content plus 4, but at least 50. A short text that fits needs no
    // scroll bar, and the flag check is waived when the minimum decided the height.
    EXPECT_EQ(window->GetSize().y, wxMax(shortContent + 4, 50));
    EXPECT_TRUE(window->HasFlag(wxHW_SCROLLBAR_NEVER) || shortContent + 4 < 50);

    auto* longStyle = AddParagraphStyle(sheet, wxS("Long"));
    wxString description;
    for (int i = 0; i < 60; ++i)
        description += wxS("A long description line that wraps in the small window. ");
    longStyle->SetDescription(description);
    panel->ShowDescriptionFor(longStyle);
    // Sixty sentences exceed the upper limit, which is half the panel's height, so a panel 400
    // high would give 200. The rest is reached by scrolling, so the scroll bar flag must have been
    // switched back from never to automatic.
    EXPECT_EQ(window->GetSize().y, wxMax(panel->GetSize().y / 2, 50));
    EXPECT_TRUE(window->HasFlag(wxHW_SCROLLBAR_AUTO));
    EXPECT_FALSE(window->HasFlag(wxHW_SCROLLBAR_NEVER));
}

TEST_F(StyleListTest, DescriptionRefitsWhenThePanelShrinksOnly)
{
    panel->ShowDescription(true);
    auto* longStyle = AddParagraphStyle(sheet, wxS("Long"));
    wxString description;
    for (int i = 0; i < 60; ++i)
        description += wxS("A long description line that wraps. ");
    longStyle->SetDescription(description);
    // The list has to be rebuilt before the new style can be selected by name.
    panel->UpdateStyles();
    List()->SetStyleSelection(wxS("Long"));
    List()->SetFocus();
    wxYield();
    if (wxWindow::FindFocus() != List())
        GTEST_SKIP() << "no keyboard focus without a window manager";
    panel->UpdateDescription(true);
    wxRichTextStyleDescriptionWindow* window = panel->GetDescriptionWindow();
    const int before = window->GetSize().y;

    panel->SetSize(panel->GetSize().x, panel->GetSize().y + 200);
    // The fitted height is stored as the window's minimum size, which is why that is compared here
    // and not the current size. After the shrink to 200 the limit is half of it, 100, still above
    // the minimum of 50.
    EXPECT_EQ(window->GetMinSize().y, before) << "growing does not refit";
    panel->SetSize(panel->GetSize().x, 200);
    EXPECT_EQ(window->GetMinSize().y, 100) << "shrinking refits at once";
}

TEST_F(StyleListTest, DescriptionWebLinksKeepPortAndPathAndMayBeSecure)
{
    // The recorder is never handed to the window, so constructing it must be enough for launches
    // to reach it. It therefore has to exist before the first click and stay alive until its
    // requests are read.
    qmRecordingDesktopLauncher launcher;
    wxRichTextStyleDescriptionWindow* window = panel->GetDescriptionWindow();
    window->OnLinkClicked(wxHtmlLinkInfo(wxS("externalhttp://host:8080/page")));
    window->OnLinkClicked(wxHtmlLinkInfo(wxS("http://example.org/a")));
    window->OnLinkClicked(wxHtmlLinkInfo(wxS("https://example.org/secure?q=1")));
    // An empty link starts nothing, so four clicks leave three requests. The first link also loses
    // its leading "external" while port 8080 and the path are kept.
    window->OnLinkClicked(wxHtmlLinkInfo(wxString()));
    ASSERT_EQ(launcher.GetRequests().size(), 3u);
    EXPECT_EQ(launcher.GetRequests()[0].args[0], wxS("http://host:8080/page"));
    EXPECT_EQ(launcher.GetRequests()[1].args[0], wxS("http://example.org/a"));
    EXPECT_EQ(launcher.GetRequests()[2].args[0], wxS("https://example.org/secure?q=1"));
}

TEST_F(StyleListTest, RightClicksAskThePanelAndOnlyTheDescriptionConsumesThem)
{
    wxContextMenuEvent inDescription(wxEVT_CONTEXT_MENU, panel->GetDescriptionWindow()->GetId());
    inDescription.SetEventObject(panel->GetDescriptionWindow());
    // A true result means that the event was consumed at the description window, even though no
    // menu appears.
    EXPECT_TRUE(panel->GetDescriptionWindow()->GetEventHandler()->ProcessEvent(inDescription));

    bool reachedFrame = false;
    // Context menu events travel up to parent windows, so a handler on the frame shows whether the
    // panel let the event pass.
    frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { reachedFrame = true; });
    wxContextMenuEvent onPanel(wxEVT_CONTEXT_MENU, panel->GetId());
    onPanel.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(onPanel);
    EXPECT_TRUE(reachedFrame) << "no menu is shown, so the event goes on";
    // These are the panel's default answers: no tool tips, and a double click reported as not
    // handled.
    EXPECT_FALSE(panel->ShowToolTips());
    EXPECT_FALSE(panel->HandleItemDoubleClick());
}

TEST(StyleListDescriptionSplit, TextAndCustomCss)
{
    wxString textPart;
    wxString cssPart;
    // An empty description returns false, so callers can skip it entirely. Otherwise the split is
    // at the first bar, and later bars stay in the CSS part, as "a|b: c|d" shows.
    EXPECT_FALSE(wxSplitStyleDescription(wxString(), textPart, cssPart));
    EXPECT_TRUE(wxSplitStyleDescription(wxS("plain"), textPart, cssPart));
    EXPECT_EQ(textPart, wxS("plain"));
    EXPECT_EQ(cssPart, wxString());
    EXPECT_TRUE(wxSplitStyleDescription(wxS("a|b: c|d"), textPart, cssPart));
    EXPECT_EQ(textPart, wxS("a"));
    EXPECT_EQ(cssPart, wxS("b: c|d"));
}

TEST(StyleListPanelStyles, HiddenSelectorsAndMoreButton)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bits"));
    // With the selectors hidden, the kind choice and the search field are not created at all, so
    // their getters return null and code using them has to check. No sheet has been set either.
    auto* bare = new wxRichTextStyleListCtrlEnh(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxRICHTEXTSTYLELIST_HIDE_SELECTORS);
    EXPECT_EQ(bare->GetStyleChoice(), nullptr);
    EXPECT_EQ(bare->GetSearchCtrl(), nullptr);
    EXPECT_TRUE(bare->GetStyleListBox()->HasFlag(wxBORDER_NONE));
    EXPECT_EQ(bare->GetStyleSheet(), nullptr);

    auto* full = new wxRichTextStyleListCtrlEnh(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxRICHTEXTSTYLELIST_MORE_BUTTON);
    EXPECT_NE(full->FindWindow(ID_RICHTEXTSTYLELIST_SEARCH), nullptr);
    EXPECT_EQ(full->FindWindow(ID_RICHTEXTSTYLELIST_SEARCH)->GetName(), wxS("searchCtrl"));
    bool foundMore = false;
    // The button is looked for by its label among the panel's direct children, and the loop
    // gathers any hit into one flag.
    for (wxWindow* child : full->GetChildren())
        foundMore |= child->GetLabel() == wxS("More");
    EXPECT_TRUE(foundMore);
    EXPECT_EQ(full->GetStyleChoice()->GetCount(), 5u);
    EXPECT_EQ(full->GetStyleChoice()->GetSelection(), 1) << "the list starts with paragraph styles";
    // There is no fixture here, so the test destroys its own frame, and both panels go with it as
    // child windows.
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
