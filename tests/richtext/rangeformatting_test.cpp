/*
 * Exercises wxAutomaticStylesHelper, which turns direct formatting of a range into styles named
 * after a base and a change, such as "Normal + Centre Alignment". Both fixtures fill a style sheet
 * and lay out paragraphs, one in a bare buffer and one in a control inside a frame, where caret,
 * selection and undo exist too. A test passes a range and attributes to the helper, then reads the
 * result from the paragraphs and runs and often counts the sheet's styles to see whether one was
 * created. Positions must be brought up to date with UpdateRanges after a buffer changes, because
 * the ranges for the next call are computed from them.
 */
#include "treehelpers.h"

#include "richtext/autostyles.h"

#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Carries the weight flag and nothing else, so the style made from it gains exactly one name part,
// as in "Current + Bold".
wxRichTextAttr FormattingBold()
{
    wxRichTextAttr attr;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    return attr;
}

// Alignment belongs to paragraphs, so formatting with this is expected to rename the paragraph's
// style and leave its runs without a character style.
wxRichTextAttr FormattingCentred()
{
    wxRichTextAttr attr;
    attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    return attr;
}

// A sheet with "Normal" (12pt, 50 after), "Quote" based on it, the character style "Emphasis" (italic) and
// a numbered list whose level i is indented 60 * (i + 1).
void FillFormattingSheet(wxRichTextStyleSheet& sheet)
{
    auto* normal = new wxRichTextParagraphStyleDefinition("Normal");
    wxRichTextAttr normalAttr;
    normalAttr.SetFontSize(12);
    normalAttr.SetParagraphSpacingAfter(50);
    normal->SetStyle(normalAttr);
    // The sheet takes ownership of each definition added to it, so none of the pointers made here
    // is deleted by the tests.
    sheet.AddParagraphStyle(normal);

    auto* quote = new wxRichTextParagraphStyleDefinition("Quote");
    wxRichTextAttr quoteAttr;
    // The list tests rely on this 200: a level's own indent is added on top, so a Quote paragraph
    // at level 0 ends at 200 + 60.
    quoteAttr.SetLeftIndent(200, 0);
    quote->SetStyle(quoteAttr);
    // The base is linked by name and resolved when the style is merged through the sheet; a merged
    // Quote therefore also has Normal's font size and the 50 after.
    quote->SetBaseStyle("Normal");
    sheet.AddParagraphStyle(quote);

    auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    emphasis->SetStyle(italic);
    sheet.AddCharacterStyle(emphasis);

    // The two lists have the same indents and differ in the outline bit alone. With that bit set,
    // numbering also writes a bullet text such as "1.2", which the numbering table checks.
    for (const char* name : {"Numbered", "Outline"})
    {
        auto* list = new wxRichTextListStyleDefinition(name);
        // A list style has ten levels, 0 to 9, so the indents run from 60 to 600. The promote and
        // demote cases test both ends of this span.
        for (int level = 0; level < 10; ++level)
        {
            const int outline = wxString(name) == "Outline" ? wxTEXT_ATTR_BULLET_STYLE_OUTLINE : 0;
            list->SetAttributes(level, 60 * (level + 1), 60,
                                wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD | outline);
        }
        sheet.AddListStyle(list);
    }
}

// Holds a sheet and a buffer with no control around it. As automatic styles go into this sheet,
// they pile up during a test but do not pass from one test to the next, since each test gets its
// own fixture object.
class RangeFormattingTest : public ::testing::Test
{
public:
    // The members are public because the table tests reach them from lambdas through a reference
    // to this class. Protected members could not be used that way from the derived class that
    // TEST_F creates.
    RangeFormattingTest()
    {
        FillFormattingSheet(sheet);
        buffer.SetStyleSheet(&sheet);
    }
    // The sheet is a member of the fixture and the buffer just points to it, so the link is cut
    // before either is destroyed.
    ~RangeFormattingTest() override { buffer.SetStyleSheet(nullptr); }

    // A paragraph of the named style (the style's merged attributes, naming it).
    wxRichTextParagraph* AddParagraph(const wxString& text, const wxString& style = "Normal")
    {
        wxRichTextParagraph* para = qmAddParagraph(buffer);
        // An empty style name gives a paragraph with no style attributes at all, the "plain"
        // paragraph of the list tests.
        if (!style.empty())
        {
            // The lookup result is used directly, so a non-empty name must be one that is already
            // in the sheet.
            wxRichTextAttr attr = sheet.FindParagraphStyle(style)->GetStyleMergedWithBase(&sheet);
            // The name is set after the merge because the merged attributes replace the whole of
            // attr. It is this name that derived styles such as "Quote + ..." start from.
            attr.SetParagraphStyleName(style);
            para->SetAttributes(attr);
        }
        qmAddRun(para, text);
        // Gives the new paragraph and run their positions; tests ask for GetRange right after
        // adding paragraphs.
        buffer.UpdateRanges();
        return para;
    }

    wxRichTextParagraph* Para(size_t index) { return dynamic_cast<wxRichTextParagraph*>(qmChild(&buffer, index)); }
    // Returns a reference, so tests can also plant attributes without going through the helper.
    // Fetch it anew after formatting, since a partial range splits a run and the index may then
    // mean other text.
    wxRichTextAttr& RunAttr(size_t para, size_t run) { return qmChild(Para(para), run)->GetAttributes(); }
    // The control form of a paragraph's whole range.
    wxRichTextRange WholeParagraph(size_t index)
    {
        // A stored range ends on its last position, which for a paragraph is the end mark after
        // its text, while the control form ends one past it. "Hello world" is stored as 0 to 11
        // and returned as (0, 12).
        const wxRichTextRange r = Para(index)->GetRange();
        return wxRichTextRange(r.GetStart(), r.GetEnd() + 1);
    }
    bool SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attr, int flags = 0)
    {
        // The buffer is handed over as a layout box, so these calls run without a control and thus
        // without its caret, selection or undo history.
        wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(&buffer));
        const bool ok = helper.SetStyle(range, attr, flags);
        // Formatting can split runs, so positions are recomputed before a test reads them or
        // builds another range.
        buffer.UpdateRanges();
        return ok;
    }

    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

TEST_F(RangeFormattingTest, RunsGetAutomaticCharacterStyles)
{
    AddParagraph("Hello world");
    AddParagraph("Second");
    // The end is exclusive: 0 to 5 covers the five letters of "Hello", and the single run is split
    // into "Hello" and " world".
    EXPECT_TRUE(SetStyle(wxRichTextRange(0, 5), FormattingBold()));
    ASSERT_EQ(qmChildCount(Para(0)), 2u);
    EXPECT_EQ(qmRunText(qmChild(Para(0), 0)), "Hello");
    EXPECT_EQ(RunAttr(0, 0).GetCharacterStyleName(), "Current + Bold");
    EXPECT_EQ(RunAttr(0, 0).GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(RunAttr(0, 1).HasCharacterStyleName());
    // Counted once "Current + Bold" exists, so the comparison below shows that two further bold
    // calls add no style.
    const size_t styles = sheet.GetCharacterStyleCount();
    auto* def = sheet.FindCharacterStyle("Current + Bold");
    ASSERT_NE(def, nullptr);
    // The run had no character style to build on, so the name begins with "Current" and the base
    // style is empty.
    EXPECT_EQ(def->GetBaseStyle(), "");

    // A second run reuses the style; applying it again changes nothing.
    SetStyle(WholeParagraph(1), FormattingBold());
    EXPECT_EQ(RunAttr(1, 0).GetCharacterStyleName(), "Current + Bold");
    SetStyle(wxRichTextRange(0, 5), FormattingBold());
    EXPECT_EQ(sheet.GetCharacterStyleCount(), styles);
    // The paragraphs keep their style.
    EXPECT_EQ(Para(0)->GetAttributes().GetParagraphStyleName(), "Normal");
}

TEST_F(RangeFormattingTest, FormattingTable)
{
    // One row of the table: arrange prepares the paragraph, act makes the call under test and
    // check reads the result. The three run in that order on the same fixture.
    struct Case
    {
        const char* what;
        std::function<void(RangeFormattingTest&)> arrange;
        std::function<void(RangeFormattingTest&)> act;
        std::function<void(RangeFormattingTest&)> check;
    };
    const Case cases[] = {
        {"a named character style refined",
         [](RangeFormattingTest& t) {
             // Gives the run the full attributes of "Emphasis" as well as its name, as if the
             // style had been applied, so bold has a named style to refine.
             wxRichTextAttr emphasis = t.sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&t.sheet);
             emphasis.SetCharacterStyleName("Emphasis");
             t.RunAttr(0, 0) = emphasis;
         },
         [](RangeFormattingTest& t) { t.SetStyle(t.WholeParagraph(0), FormattingBold()); },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.RunAttr(0, 0).GetCharacterStyleName(), "Emphasis + Bold");
             EXPECT_EQ(t.RunAttr(0, 0).GetFontStyle(), wxFONTSTYLE_ITALIC);
             // In a lambda, a failed ASSERT leaves that lambda and not the test. It keeps the next
             // line from using a null pointer, and the remaining cases still run.
             ASSERT_NE(t.sheet.FindCharacterStyle("Emphasis + Bold"), nullptr);
             EXPECT_EQ(t.sheet.FindCharacterStyle("Emphasis + Bold")->GetBaseStyle(), "Emphasis");
         }},
        {"centring a paragraph",
         [](RangeFormattingTest&) {},
         [](RangeFormattingTest& t) { t.SetStyle(t.WholeParagraph(0), FormattingCentred()); },
         [](RangeFormattingTest& t) {
             const wxRichTextAttr& attr = t.Para(0)->GetAttributes();
             EXPECT_EQ(attr.GetParagraphStyleName(), "Normal + Centre Alignment");
             EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
             // Spacing was not part of the request, so Normal's 50 has to come through the new
             // style from its base.
             EXPECT_EQ(attr.GetParagraphSpacingAfter(), 50);
             EXPECT_EQ(t.sheet.FindParagraphStyle("Normal + Centre Alignment")->GetBaseStyle(), "Normal");
             EXPECT_FALSE(t.RunAttr(0, 0).HasCharacterStyleName());
         }},
        {"the base's own value returns the paragraph to its base",
         [](RangeFormattingTest& t) {
             // Builds the automatic style that the act step should undo: 200 differs from Normal's
             // 50, so the paragraph becomes "Normal + Spacing After".
             wxRichTextAttr after;
             after.SetParagraphSpacingAfter(200);
             t.SetStyle(t.WholeParagraph(0), after);
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphStyleName(), "Normal + Spacing After");
         },
         [](RangeFormattingTest& t) {
             wxRichTextAttr after;
             // 50 is what Normal itself gives. With the override gone nothing differs from the
             // base, so the paragraph should go back to plain "Normal" instead of getting another
             // derived style.
             after.SetParagraphSpacingAfter(50);
             // Counted inside the act step because the arrange step, and earlier cases too, have
             // already added styles to the shared sheet.
             const size_t styles = t.sheet.GetParagraphStyleCount();
             t.SetStyle(t.WholeParagraph(0), after);
             EXPECT_EQ(t.sheet.GetParagraphStyleCount(), styles);
         },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphStyleName(), "Normal");
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphSpacingAfter(), 50);
         }},
        {"reset returns automatic paragraphs to their base and empties run formatting",
         [](RangeFormattingTest& t) {
             t.SetStyle(t.WholeParagraph(0), FormattingCentred());
             t.SetStyle(wxRichTextRange(0, 5), FormattingBold());
             // Set after the bold call, which split the text, so the URL sits on the "Hello" run
             // alone. The check expects reset to strip the weight and style name but keep the
             // link.
             t.RunAttr(0, 0).SetURL("http://example.org/");
         },
         [](RangeFormattingTest& t) { t.SetStyle(t.WholeParagraph(0), wxRichTextAttr(), wxRICHTEXT_SETSTYLE_RESET); },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphStyleName(), "Normal");
             EXPECT_FALSE(t.Para(0)->GetAttributes().HasAlignment());
             const wxRichTextAttr& run = t.RunAttr(0, 0);
             EXPECT_FALSE(run.HasFontWeight());
             EXPECT_FALSE(run.HasCharacterStyleName());
             EXPECT_EQ(run.GetURL(), "http://example.org/");
         }},
        {"removing from a named paragraph style changes nothing",
         [](RangeFormattingTest&) {},
         [](RangeFormattingTest& t) {
             wxRichTextAttr after;
             after.SetParagraphSpacingAfter(50);
             // Adds the style name flag, so the removal asks for the name as well as the spacing.
             // "Normal" is a named style with no automatic change on top, and both must survive.
             after.SetFlags(after.GetFlags() | wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
             t.SetStyle(t.WholeParagraph(0), after, wxRICHTEXT_SETSTYLE_REMOVE | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
         },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphStyleName(), "Normal");
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphSpacingAfter(), 50);
         }},
        {"removing from an automatic style takes the attribute out",
         [](RangeFormattingTest& t) {
             // Two changes go into one automatic style. Removing the alignment must then lead to
             // the style for the remaining change, "Normal + Spacing Before", and not straight
             // back to "Normal".
             wxRichTextAttr both = FormattingCentred();
             both.SetParagraphSpacingBefore(30);
             t.SetStyle(t.WholeParagraph(0), both);
         },
         [](RangeFormattingTest& t) {
             t.SetStyle(t.WholeParagraph(0), FormattingCentred(),
                        wxRICHTEXT_SETSTYLE_REMOVE | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
         },
         [](RangeFormattingTest& t) {
             const wxRichTextAttr& attr = t.Para(0)->GetAttributes();
             EXPECT_EQ(attr.GetParagraphStyleName(), "Normal + Spacing Before");
             EXPECT_FALSE(attr.HasAlignment());
             EXPECT_EQ(attr.GetParagraphSpacingBefore(), 30);
         }},
        {"a right indent alone is not taken as already there",
         [](RangeFormattingTest&) {},
         [](RangeFormattingTest& t) {
             // Normal sets no right indent, so this request is new. If the test for "already
             // there" overlooked this one flag, the call would do nothing and the name would stay
             // "Normal".
             wxRichTextAttr right;
             right.SetRightIndent(30);
             t.SetStyle(t.WholeParagraph(0), right);
         },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.Para(0)->GetAttributes().GetParagraphStyleName(), "Normal + Right Indent");
             EXPECT_EQ(t.Para(0)->GetAttributes().GetRightIndent(), 30);
         }},
        {"a range starting at a paragraph end",
         [](RangeFormattingTest& t) { t.AddParagraph("Second"); },
         [](RangeFormattingTest& t) {
             wxRichTextAttr attr;
             attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
             attr.SetTextColour(*wxRED);
             // The range begins on the first paragraph's end mark. "Hello world" ends at 11 and
             // "Second" at 18, giving (11, 19): the first paragraph is touched, but none of its
             // text is.
             t.SetStyle(wxRichTextRange(t.Para(0)->GetRange().GetEnd(), t.Para(1)->GetRange().GetEnd() + 1), attr);
         },
         [](RangeFormattingTest& t) {
             EXPECT_EQ(t.Para(0)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
             // The alignment reaches the first paragraph, yet its run must be neither split nor
             // coloured, as no character of it lies in the range.
             EXPECT_EQ(qmChildCount(t.Para(0)), 1u);
             EXPECT_TRUE(t.RunAttr(0, 0) == wxRichTextAttr());
             EXPECT_EQ(t.Para(1)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
         }},
        {"a special-object link keeps its object URL",
         [](RangeFormattingTest& t) { t.RunAttr(0, 0).SetURL("object:Citation='1';type='footnote'"); },
         [](RangeFormattingTest& t) {
             wxRichTextAttr link;
             link.SetURL("http://example.org/");
             t.SetStyle(t.WholeParagraph(0), link);
         },
         [](RangeFormattingTest& t) {
             const wxString url = t.RunAttr(0, 0).GetURL();
             // An "object:" URL is a list of key='value' entries. The new link is expected to be
             // added as a URL entry beside the type, not to replace the whole string.
             EXPECT_TRUE(url.StartsWith("object:")) << url;
             EXPECT_TRUE(url.Contains("type='footnote'")) << url;
             EXPECT_TRUE(url.Contains("URL='http://example.org/'")) << url;
         }},
        {"removing a link with keep-bookmark keeps the bookmark part",
         [](RangeFormattingTest& t) { t.RunAttr(0, 0).SetURL("http://example.org/;bookmark:scene4"); },
         [](RangeFormattingTest& t) {
             wxRichTextAttr link;
             // The value does not matter: having a URL set marks the link for removal, and the
             // run's link goes although it is not "x".
             link.SetURL("x");
             // The link is made of a target and a bookmark joined by a semicolon. With the keep
             // flag just the target goes, and "bookmark:scene4" stays without the separator.
             t.SetStyle(t.WholeParagraph(0), link, wxRICHTEXT_SETSTYLE_REMOVE | wxRICHTEXT_SETSTYLE_KEEP_BOOKMARK);
         },
         [](RangeFormattingTest& t) { EXPECT_EQ(t.RunAttr(0, 0).GetURL(), "bookmark:scene4"); }},
        {"removing a link without keep flags leaves none",
         [](RangeFormattingTest& t) { t.RunAttr(0, 0).SetURL("http://example.org/;bookmark:scene4"); },
         [](RangeFormattingTest& t) {
             wxRichTextAttr link;
             link.SetURL("x");
             t.SetStyle(t.WholeParagraph(0), link, wxRICHTEXT_SETSTYLE_REMOVE);
         },
         [](RangeFormattingTest& t) {
             // The flag itself must be gone; an empty URL with the flag still set would count as
             // having one.
             EXPECT_FALSE(t.RunAttr(0, 0).HasURL());
             EXPECT_EQ(t.RunAttr(0, 0).GetURL(), "");
         }},
        {"the remove-link flag drops a link",
         [](RangeFormattingTest& t) { t.RunAttr(0, 0).SetURL("http://example.org/"); },
         [](RangeFormattingTest& t) { t.SetStyle(t.WholeParagraph(0), FormattingBold(), wxRICHTEXT_SETSTYLE_REMOVE_LINK); },
         [](RangeFormattingTest& t) {
             // One call does both jobs: the flag drops the link while the bold attribute is
             // applied as usual.
             EXPECT_EQ(t.RunAttr(0, 0).GetURL(), "");
             EXPECT_EQ(t.RunAttr(0, 0).GetFontWeight(), wxFONTWEIGHT_BOLD);
         }},
        {"a named paragraph style in a list keeps the list",
         [](RangeFormattingTest& t) {
             wxAutomaticStylesHelper helper(static_cast<wxRichTextParagraphLayoutBox*>(&t.buffer));
             // Starts at 4, so the check can tell a number that was kept from one that was counted
             // afresh from 1. The last argument, -1, names no level, and the paragraph ends up at
             // level 0.
             helper.SetListStyle(t.WholeParagraph(0), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, 4, -1);
             t.buffer.UpdateRanges();
         },
         [](RangeFormattingTest& t) {
             wxRichTextAttr quote;
             quote.SetParagraphStyleName("Quote");
             t.SetStyle(t.WholeParagraph(0), quote);
         },
         [](RangeFormattingTest& t) {
             const wxRichTextAttr& attr = t.Para(0)->GetAttributes();
             EXPECT_EQ(attr.GetParagraphStyleName(), "Quote");
             EXPECT_EQ(attr.GetListStyleName(), "Numbered");
             EXPECT_EQ(attr.GetOutlineLevel(), 0);
             EXPECT_EQ(attr.GetBulletNumber(), 4);
             // Quote's own 200 plus the 60 of list level 0. The level's indent has to be added
             // again when the paragraph style below it changes.
             EXPECT_EQ(attr.GetLeftIndent(), 200 + 60);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The text starts afresh for each case but the sheet does not, so automatic styles from
        // earlier cases are still there. Cases should compare style counts taken within themselves
        // and not rely on a fixed number.
        buffer.DeleteChildren();
        AddParagraph("Hello world");
        c.arrange(*this);
        c.act(*this);
        c.check(*this);
    }
}

TEST_F(RangeFormattingTest, ChangeNoticeOnlyWhenAStyleWasCreated)
{
    AddParagraph("Hello world");
    int notices = 0;
    wxEvtHandler handler;
    // Counts the event sent when the sheet has gained a style. The first bold call creates
    // "Current + Bold" and gives one notice; the second finds it and must give none.
    handler.Bind(wxEVT_RICHTEXT_STYLESHEET_REPLACED, [&](wxRichTextEvent&) { ++notices; });
    buffer.AddEventHandler(&handler);
    SetStyle(WholeParagraph(0), FormattingBold());
    EXPECT_EQ(notices, 1);
    SetStyle(WholeParagraph(0), FormattingBold());
    EXPECT_EQ(notices, 1);
    // The handler is a local object, so it has to leave the buffer's list before it is destroyed.
    // The checks above are EXPECT and not ASSERT, so a failure still reaches this line.
    buffer.RemoveEventHandler(&handler);
}

TEST_F(RangeFormattingTest, NoSheetChangesNothing)
{
    AddParagraph("Hello");
    buffer.SetStyleSheet(nullptr);
    EXPECT_FALSE(SetStyle(WholeParagraph(0), FormattingBold()));
    EXPECT_FALSE(RunAttr(0, 0).HasFontWeight());
    // The cast picks the constructor that takes a layout box, which a bare nullptr would not
    // settle. A helper with nothing to work on must answer false from each call.
    wxAutomaticStylesHelper none(static_cast<wxRichTextParagraphLayoutBox*>(nullptr));
    EXPECT_FALSE(none.SetStyle(wxRichTextRange(0, 1), FormattingBold()));
    EXPECT_FALSE(none.ApplyStyle(FormattingBold()));
}

// Covers the two static functions that work on attributes alone and need no buffer or sheet.
TEST(AutomaticStylesAttributes, RemoveAndCover)
{
    wxRichTextAttr target = FormattingBold();
    target.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    // Text effects are held as two bit sets: the values, and a mask telling which of them are
    // specified. Both are filled here so that one effect can be removed and the other left.
    target.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    target.SetFlags(target.GetFlags() | wxTEXT_ATTR_EFFECTS);
    wxRichTextAttr capitals;
    capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    capitals.SetFlags(wxTEXT_ATTR_EFFECTS);
    wxAutomaticStylesHelper::RemoveAttributes(target, capitals);
    EXPECT_TRUE(target.HasTextEffects());
    // Taking capitals away clears one bit of the mask. Strikethrough is still specified, so the
    // attributes as a whole keep their effects flag.
    EXPECT_EQ(target.GetTextEffectFlags(), wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    EXPECT_TRUE(target.HasFontWeight());
    wxRichTextAttr strike;
    strike.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    // Gives a weight flag without a weight, and above it an effect mask without effect values:
    // removal goes by flags and mask, not by values. With the last mask bit gone the effects flag
    // must go too.
    strike.SetFlags(wxTEXT_ATTR_EFFECTS | wxTEXT_ATTR_FONT_WEIGHT);
    wxAutomaticStylesHelper::RemoveAttributes(target, strike);
    EXPECT_FALSE(target.HasTextEffects());
    EXPECT_FALSE(target.HasFontWeight());

    wxRichTextAttr base = FormattingBold();
    base.SetFontSize(12);
    wxRichTextAttr wanted = FormattingBold();
    wanted.SetTextColour(*wxRED);
    // Asked about all its flags, the red colour is missing from base, so the answer is false.
    // Limited to the weight, which both have as bold, it is true; the extra font size in base does
    // no harm.
    EXPECT_FALSE(wxAutomaticStylesHelper::AttributesCoveredBy(base, wanted, wanted.GetFlags()));
    EXPECT_TRUE(wxAutomaticStylesHelper::AttributesCoveredBy(base, wanted, wxTEXT_ATTR_FONT_WEIGHT));
}

// Puts three Normal paragraphs in a real control: "One two" from 0 with its end mark at 7, "Three"
// from 8 with its end mark at 13, and "Four" from 14. The tests below use these positions as plain
// numbers.
class FormattingControlTest : public ::testing::Test
{
protected:
    FormattingControlTest()
    {
        FillFormattingSheet(sheet);
        frame = new wxFrame(nullptr, wxID_ANY, "formatting");
        ctrl = new wxRichTextCtrl(frame, wxID_ANY);
        ctrl->SetStyleSheet(&sheet);
        wxRichTextAttr normal = sheet.FindParagraphStyle("Normal")->GetStyleMergedWithBase(&sheet);
        normal.SetParagraphStyleName("Normal");
        ctrl->SetDefaultStyle(normal);
        ctrl->WriteText("One two");
        ctrl->Newline();
        ctrl->WriteText("Three");
        ctrl->Newline();
        ctrl->WriteText("Four");
        // Clears the typing style, so that what the tests later find there comes from the helper
        // and not from this setup.
        ctrl->SetDefaultStyle(wxRichTextAttr());
        // Sets paragraphs and runs to exact attributes whatever the typing left on them: Normal on
        // the paragraph, nothing on the run. Names such as "Current + Bold" depend on runs
        // starting out empty.
        for (size_t i = 0; i < 3; ++i)
        {
            Para(i)->SetAttributes(normal);
            qmChild(Para(i), 0)->SetAttributes(wxRichTextAttr());
        }
    }
    ~FormattingControlTest() override
    {
        // Destroy may delete a frame later, once events are processed, while the sheet goes as
        // soon as this fixture does. The control must let go of the sheet first. The control is a
        // child of the frame and is deleted with it.
        ctrl->SetStyleSheet(nullptr);
        frame->Destroy();
    }
    wxRichTextParagraph* Para(size_t index) { return dynamic_cast<wxRichTextParagraph*>(qmChild(&ctrl->GetBuffer(), index)); }

    wxRichTextStyleSheet sheet;
    wxFrame* frame;
    wxRichTextCtrl* ctrl;
};

TEST_F(FormattingControlTest, UndoRestoresEveryParagraph)
{
    // Holds copies, since references to the paragraphs' attributes would show the change instead
    // of the state before it.
    std::vector<wxRichTextAttr> before;
    for (size_t i = 0; i < 3; ++i)
        before.push_back(Para(i)->GetAttributes());
    wxAutomaticStylesHelper helper(ctrl);
    wxRichTextAttr attr = FormattingCentred();
    attr.SetTextColour(*wxRED);
    // Starts inside the first paragraph and ends inside the last. Paragraph attributes still apply
    // to each paragraph as a whole, so all three are expected to get the new style name.
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(2, ctrl->GetLastPosition() - 2), attr, wxRICHTEXT_SETSTYLE_WITH_UNDO));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Para(i)->GetAttributes().GetParagraphStyleName(), "Normal + Red Text + Centre Alignment") << i;
    ASSERT_TRUE(ctrl->CanUndo());
    EXPECT_TRUE(ctrl->GetCommandProcessor()->GetUndoMenuLabel().Contains("Change Style"));
    ctrl->Undo();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Para(i)->GetAttributes() == before[i]) << i;
        // Undo must also bring back a single run per paragraph, including where the range began or
        // ended in the middle of the text.
        EXPECT_EQ(qmChildCount(Para(i)), 1u) << i;
    }
    ctrl->Redo();
    EXPECT_EQ(Para(1)->GetAttributes().GetParagraphStyleName(), "Normal + Red Text + Centre Alignment");
}

TEST_F(FormattingControlTest, ApplyStyleAndTypingStyle)
{
    wxAutomaticStylesHelper helper(ctrl);
    // Characters only without a selection: the typing style.
    ctrl->SetCaretPosition(1);
    // With no selection, a request for characters only changes what will be typed next. The text
    // already there stays as it is, which the check on the first run confirms.
    EXPECT_TRUE(helper.ApplyStyle(FormattingBold(), wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY | wxRICHTEXT_SETSTYLE_WITH_UNDO));
    // The typing style is the automatic style of everything in effect at the caret plus bold.
    const wxString typingStyle = ctrl->GetDefaultStyleEx().GetCharacterStyleName();
    EXPECT_TRUE(IsAutomaticStyleName(typingStyle)) << typingStyle;
    EXPECT_TRUE(typingStyle.Contains(" + Bold")) << typingStyle;
    EXPECT_EQ(ctrl->GetDefaultStyleEx().GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(qmChild(Para(0), 0)->GetAttributes().HasFontWeight());
    // Asking again for what the typing style gives changes nothing.
    const size_t styles = sheet.GetCharacterStyleCount();
    EXPECT_TRUE(helper.SetDefaultCharacterStyle(FormattingBold()));
    EXPECT_EQ(sheet.GetCharacterStyleCount(), styles);
    EXPECT_EQ(ctrl->GetDefaultStyleEx().GetCharacterStyleName(), typingStyle);

    // Without a selection, paragraph formatting goes to the caret's paragraph.
    ctrl->SetCaretPosition(8);
    // Position 8 is in "Three", whose letters take 8 to 12 and whose end mark is 13, so the
    // control form ends at 14.
    EXPECT_EQ(helper.GetSelectionOrParagraphRange(), wxRichTextRange(8, 14));
    EXPECT_TRUE(helper.ApplyStyle(FormattingCentred()));
    EXPECT_EQ(Para(1)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_NE(Para(0)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);

    ctrl->SetSelection(0, 3);
    // The typing style is not to be changed while text is selected, and the call says so by
    // returning false.
    EXPECT_FALSE(helper.SetDefaultCharacterStyle(FormattingBold()));
    EXPECT_EQ(helper.GetSelectionOrParagraphRange(), wxRichTextRange(0, 3));
    EXPECT_TRUE(helper.ApplyStyle(FormattingBold(), wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY));
    // With "One" selected, the same kind of request now goes to the text. The run had no
    // attributes, so the name is the short one, unlike the typing style that took in everything in
    // effect at the caret.
    EXPECT_EQ(qmChild(Para(0), 0)->GetAttributes().GetCharacterStyleName(), "Current + Bold");
}

// Bolding every paragraph of a 5,000-paragraph buffer twice: the second pass creates nothing.
TEST_F(RangeFormattingTest, BoldingALargeBufferTwice)
{
    for (int i = 0; i < 5000; ++i)
        AddParagraph(wxString::Format("Paragraph %d of the benchmark", i));
    const wxRichTextRange all(0, buffer.GetOwnRange().GetEnd() + 1);
    // Times one formatting call over the whole buffer, including the UpdateRanges that SetStyle
    // does at its end. The figures are printed and not checked, so a slow machine does not fail
    // the test.
    auto time = [&] {
        const auto start = std::chrono::steady_clock::now();
        SetStyle(all, FormattingBold());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const double first = time();
    // Taken between the two passes, so any style made by the second shows up as a difference.
    const size_t styles = sheet.GetCharacterStyleCount();
    const double second = time();
    EXPECT_EQ(sheet.GetCharacterStyleCount(), styles);
    EXPECT_EQ(RunAttr(4999, 0).GetCharacterStyleName(), "Current + Bold");
    std::printf("bolding 5,000 paragraphs: first pass %.0f ms, second pass %.0f ms\n", first, second);
}

} // namespace

namespace {

// Adds list helpers to the buffer fixture. It inherits the sheet with both lists, and its members
// are public for the table's lambdas as well.
class ListNumberingTest : public RangeFormattingTest
{
public:
    // Each call makes a new helper, so a test cannot depend on anything one helper remembers from
    // an earlier call.
    wxAutomaticStylesHelper Helper() { return wxAutomaticStylesHelper(static_cast<wxRichTextParagraphLayoutBox*>(&buffer)); }
    // The control form of paragraphs first to last.
    wxRichTextRange Paragraphs(size_t first, size_t last)
    {
        return wxRichTextRange(Para(first)->GetRange().GetStart(), Para(last)->GetRange().GetEnd() + 1);
    }
    // Same paragraphs as above, but ending on the last position itself, as GetListRange returns
    // it. For the one-letter paragraphs "a", "b" and "c" this is (0, 5), where Paragraphs gives
    // (0, 6). In the buffer tests NumberList and PromoteList take this form, SetListStyle and
    // ClearListStyle the other.
    wxRichTextRange BufferForm(size_t first, size_t last)
    {
        return wxRichTextRange(Para(first)->GetRange().GetStart(), Para(last)->GetRange().GetEnd());
    }
    // "number/level/bullet text" of each paragraph, joined with spaces.
    wxString Numbers()
    {
        wxString text;
        for (size_t i = 0; i < qmChildCount(&buffer); ++i)
        {
            const wxRichTextAttr& attr = Para(i)->GetAttributes();
            if (!text.empty())
                text << " ";
            text << attr.GetBulletNumber() << "/" << attr.GetOutlineLevel();
            // Bullet text is added just where it is set, so a "Numbered" item reads "2/0" and an
            // "Outline" item "2/1/1.2".
            if (attr.HasBulletText())
                text << "/" << attr.GetBulletText();
        }
        return text;
    }
    // Writes the level straight into the attributes without any limit, which lets a test store
    // levels such as -5 or 12.
    void SetLevel(size_t index, int level) { Para(index)->GetAttributes().SetOutlineLevel(level); }
};

TEST_F(ListNumberingTest, PuttingParagraphsIntoAList)
{
    for (const char* text : {"a", "b", "c"})
        AddParagraph(text);
    EXPECT_TRUE(Helper().SetListStyle(Paragraphs(0, 2), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1));
    EXPECT_EQ(Numbers(), "1/0 2/0 3/0");
    for (size_t i = 0; i < 3; ++i)
    {
        const wxRichTextAttr& attr = Para(i)->GetAttributes();
        EXPECT_EQ(attr.GetListStyleName(), "Numbered");
        EXPECT_EQ(attr.GetParagraphStyleName(), "Normal");
        EXPECT_EQ(attr.GetLeftIndent(), 60);
        EXPECT_TRUE(attr.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_ARABIC);
    }
    // An unknown list name is refused with false, even though the paragraphs are already in a
    // list.
    EXPECT_FALSE(Helper().SetListStyle(Paragraphs(0, 2), "No such list", 0, 1, -1));

    bool hasNumber = false;
    // Asked from the middle item, the search has to go both ways and return the whole list.
    EXPECT_EQ(Helper().GetListRange(Para(1)->GetRange().GetStart(), hasNumber), BufferForm(0, 2));
    EXPECT_TRUE(hasNumber);

    // A quoted paragraph keeps its style's indent under the level's.
    AddParagraph("d", "Quote");
    // The new paragraph follows the list but is not in it, and the answer for that is (-1, -1).
    EXPECT_EQ(Helper().GetListRange(Para(3)->GetRange().GetStart(), hasNumber), wxRichTextRange(-1, -1));
    Helper().SetListStyle(Paragraphs(3, 3), "Numbered", wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL, 1, 2);
    // Level 2 is indented 60 * 3 = 180, on top of Quote's 200. Clearing the list below takes off
    // the 180 and leaves 200.
    EXPECT_EQ(Para(3)->GetAttributes().GetLeftIndent(), 200 + 180);
    EXPECT_EQ(Para(3)->GetAttributes().GetOutlineLevel(), 2);

    // Taking a paragraph out of the list gives it its style back.
    EXPECT_TRUE(Helper().ClearListStyle(Paragraphs(3, 3)));
    EXPECT_EQ(Para(3)->GetAttributes().GetListStyleName(), "");
    EXPECT_EQ(Para(3)->GetAttributes().GetLeftIndent(), 200);
    EXPECT_EQ(Para(3)->GetAttributes().GetParagraphStyleName(), "Quote");
}

TEST_F(ListNumberingTest, AutomaticAndPlainParagraphsEnterAList)
{
    AddParagraph("automatic");
    AddParagraph("plain", "");
    SetStyle(Paragraphs(0, 0), FormattingCentred());
    ASSERT_EQ(Para(0)->GetAttributes().GetParagraphStyleName(), "Normal + Centre Alignment");
    // Taken after centring has made its style, so entering the list must add none.
    const size_t styles = sheet.GetParagraphStyleCount();
    Helper().SetListStyle(Paragraphs(0, 1), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
    // The automatic style is found again: no list attributes go into paragraph styles.
    EXPECT_EQ(sheet.GetParagraphStyleCount(), styles);
    const wxRichTextAttr& attr = Para(0)->GetAttributes();
    EXPECT_EQ(attr.GetParagraphStyleName(), "Normal + Centre Alignment");
    EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(attr.GetListStyleName(), "Numbered");
    EXPECT_EQ(attr.GetBulletNumber(), 1);

    // A paragraph without a style keeps nothing but an empty list style name when the list is cleared.
    Helper().ClearListStyle(Paragraphs(1, 1));
    // Compares the whole flag set, so an indent, bullet style or number left behind by the list
    // would fail here.
    EXPECT_EQ(Para(1)->GetAttributes().GetFlags(), wxTEXT_ATTR_LIST_STYLE_NAME);
}

TEST_F(ListNumberingTest, NumberingTable)
{
    struct Case
    {
        const char* what;
        const char* list;
        // One entry for each paragraph, stored by hand after the list style is applied. There must
        // be at least one, as the last index is computed as size() - 1.
        std::vector<int> levels;
        std::function<void(ListNumberingTest&)> act;
        const char* expected;
    };
    // A deeper item starts its own count and the outer one resumes after it: levels 0, 1, 1, 0
    // give 1, 1.1, 1.2, 2. The start number 5 has no effect without the renumber flag, so both
    // items keep 1. Promoting by 1 lowers the level and by -1 raises it, within 0 to 9. Stored
    // levels outside that span are left as they are: 12 gets a text of ten parts, as level 9
    // would, with 0 for each skipped level.
    const Case cases[] = {
        {"plain", "Numbered", {0, 0, 0},
         [](ListNumberingTest& t) { t.Helper().NumberList(t.BufferForm(0, 2), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, -1, -1); },
         "1/0 2/0 3/0"},
        {"a deeper second item", "Numbered", {0, 1, 0},
         [](ListNumberingTest& t) { t.Helper().NumberList(t.BufferForm(0, 2), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, -1, -1); },
         "1/0 1/1 2/0"},
        {"an outline list", "Outline", {0, 1, 1, 0},
         [](ListNumberingTest& t) { t.Helper().NumberList(t.BufferForm(0, 3), "", wxRICHTEXT_SETSTYLE_RENUMBER, -1, -1); },
         "1/0/1 1/1/1.1 2/1/1.2 2/0/2"},
        {"from a start number", "Numbered", {0, 0},
         [](ListNumberingTest& t) { t.Helper().NumberList(t.BufferForm(0, 1), "Numbered", 0, 5, -1); },
         "1/0 1/0"},
        {"promote at level 0 stays 0", "Numbered", {0},
         [](ListNumberingTest& t) { t.Helper().PromoteList(1, t.BufferForm(0, 0), "Numbered", 0, -1); },
         "1/0"},
        {"demote at level 9 stays 9", "Numbered", {9},
         [](ListNumberingTest& t) { t.Helper().PromoteList(-1, t.BufferForm(0, 0), "Numbered", 0, -1); },
         "1/9"},
        {"demote by one", "Numbered", {0, 0},
         [](ListNumberingTest& t) { t.Helper().PromoteList(-1, t.BufferForm(1, 1), "Numbered", 0, -1); },
         "1/0 1/1"},
        {"hostile stored levels", "Outline", {-5, 12, 3},
         [](ListNumberingTest& t) { t.Helper().NumberList(t.BufferForm(0, 2), "", wxRICHTEXT_SETSTYLE_RENUMBER, -1, -1); },
         "1/-5 1/12/1.0.0.0.0.0.0.0.0.1 1/3/1.0.0.1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        buffer.DeleteChildren();
        for (size_t i = 0; i < c.levels.size(); ++i)
            AddParagraph(wxString::Format("item %zu", i));
        Helper().SetListStyle(Paragraphs(0, c.levels.size() - 1), c.list, 0, 1, -1);
        for (size_t i = 0; i < c.levels.size(); ++i)
        {
            SetLevel(i, c.levels[i]);
            // Gives each item the same number beforehand, so a 2 in the expected text can come
            // from the act step alone, and an untouched item shows 1.
            Para(i)->GetAttributes().SetBulletNumber(1);
        }
        c.act(*this);
        EXPECT_EQ(Numbers().ToStdString(), c.expected);
    }
}

TEST_F(ListNumberingTest, ContinuationParagraphsDoNotAdvance)
{
    for (const char* text : {"a", "more of a", "b"})
        AddParagraph(text);
    Helper().SetListStyle(Paragraphs(0, 2), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
    wxRichTextAttr& middle = Para(1)->GetAttributes();
    // The bit is added after SetListStyle, which has set the bullet style from the list level. A
    // continuation paragraph repeats the number of the item it belongs to, so numbering gives 1,
    // 1, 2.
    middle.SetBulletStyle(middle.GetBulletStyle() | wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
    Helper().NumberList(BufferForm(0, 2), "Numbered", wxRICHTEXT_SETSTYLE_RENUMBER, -1, -1);
    EXPECT_EQ(Numbers(), "1/0 1/0 2/0");
    EXPECT_TRUE(Para(1)->GetAttributes().GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
    // Formatting a continuation paragraph keeps the bit.
    SetStyle(Paragraphs(1, 1), FormattingCentred());
    EXPECT_TRUE(Para(1)->GetAttributes().GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
    EXPECT_EQ(Para(1)->GetAttributes().GetListStyleName(), "Numbered");
    // Formatting rebuilds the paragraph's style, so the indent of level 0 has to be put back along
    // with the list name and the continuation bit.
    EXPECT_EQ(Para(1)->GetAttributes().GetLeftIndent(), 60);
}

TEST_F(FormattingControlTest, ListChangesAreUndoable)
{
    wxAutomaticStylesHelper helper(ctrl);
    ASSERT_TRUE(helper.SetListStyle(wxRichTextRange(0, ctrl->GetLastPosition()), "Numbered",
                                    wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1));
    EXPECT_EQ(Para(2)->GetAttributes().GetBulletNumber(), 3);
    EXPECT_TRUE(ctrl->GetCommandProcessor()->GetUndoMenuLabel().Contains("Change List Style"));
    ASSERT_TRUE(helper.NumberList(wxRichTextRange(0, ctrl->GetLastPosition()), "Numbered",
                                  wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 7, -1));
    // With the renumber flag the start number counts, so three items from 7 give 7, 8, 9.
    EXPECT_EQ(Para(2)->GetAttributes().GetBulletNumber(), 9);
    EXPECT_TRUE(ctrl->GetCommandProcessor()->GetUndoMenuLabel().Contains("Renumber List"));
    ctrl->Undo();
    // The two calls are separate undo steps: the first undo returns to the numbers 1 to 3, the
    // second takes the paragraphs out of the list.
    EXPECT_EQ(Para(2)->GetAttributes().GetBulletNumber(), 3);
    ctrl->Undo();
    EXPECT_EQ(Para(2)->GetAttributes().GetListStyleName(), "");
}

} // namespace
