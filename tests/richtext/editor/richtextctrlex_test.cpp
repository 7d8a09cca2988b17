/*
 * Drives the rich text editor control inside real windows and checks its typing style, loading,
 * auto-replace, formatting, context menu, clipboard and drops. The fixture opens a frame with two
 * panes, so that a test can copy in one and paste in the other. Input arrives as events sent
 * straight to the control's handler or as direct calls, and results are read back from its buffer.
 * Two tests of font size shifting need no window. The clipboard, the typed-character processor and
 * the auto-replace database are shared by the whole process, so tests that use them set up or
 * restore their state.
 */
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/autoreplace.h"
#include "richtext/richtextclipboard.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>
#include <wx/sstream.h>

#include <memory>

namespace
{
// Reaches the menu the control built last.
class RichTextCtrlExUnderTest : public wxRichTextCtrlEx
{
public:
    using wxRichTextCtrlEx::wxRichTextCtrlEx;
    // The control keeps the menu; callers only borrow it and fetch it again after
    // CreateContextMenu, because the pointer may then be a different menu.
    wxMenu* BuiltMenu() const { return m_contextMenu; }
};

// A frame holding one container with its control; destroyed with the fixture.
struct EditorTestPane
{
    explicit EditorTestPane(wxFrame* frame)
    {
        // The container comes first because it is the control's parent window; only then can it be
        // told which control it holds.
        container = new wxRichTextEditorContainerWindow(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        ctrl = new RichTextCtrlExUnderTest(container, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        container->SetRichTextCtrl(ctrl);
    }
    // Plain pointers, because wxWidgets parents delete their child windows: the container goes
    // with the frame and the control with the container. Deleting them here would free them twice.
    wxRichTextEditorContainerWindow* container = nullptr;
    RichTextCtrlExUnderTest* ctrl = nullptr;
};

class RichTextCtrlExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Handlers sit in a static list of wxRichTextBuffer that outlives the fixture. Without
        // this check each test would add another XML handler.
        if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
            wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("editor test"), wxDefaultPosition, wxSize(500, 800));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(sizer);
        first = std::make_unique<EditorTestPane>(frame);
        second = std::make_unique<EditorTestPane>(frame);
        sizer->Add(first->container, 1, wxEXPAND);
        sizer->Add(second->container, 1, wxEXPAND);
        // Showing and laying out gives the panes real sizes, which the picture scaling and
        // painting tests read through GetClientSize.
        frame->Show();
        frame->Layout();
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. Processing pending events
        // carries it out, so that no frame lingers into the next test.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // A sheet with "Normal" (size 12) and "Heading" paragraph styles, and optionally a "Strong" character style.
    static wxRichTextStyleSheet* MakeSheet(bool withCharacterStyles)
    {
        // Styles are added out of alphabetical order on purpose, "Normal" before "Heading" and
        // "Strong" before "Emphasis", so the menu test can tell sorting from insertion order.
        auto* sheet = new wxRichTextStyleSheet;
        auto* normal = new wxRichTextParagraphStyleDefinition(wxS("Normal"));
        normal->GetStyle().SetFontPointSize(12);
        sheet->AddParagraphStyle(normal);
        auto* heading = new wxRichTextParagraphStyleDefinition(wxS("Heading"));
        heading->GetStyle().SetFontPointSize(18);
        heading->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
        sheet->AddParagraphStyle(heading);
        // The lower-case name sorts last by character code but would come first if case were
        // ignored.
        auto* lower = new wxRichTextParagraphStyleDefinition(wxS("aside"));
        sheet->AddParagraphStyle(lower);
        if (withCharacterStyles)
        {
            auto* strong = new wxRichTextCharacterStyleDefinition(wxS("Strong"));
            strong->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
            sheet->AddCharacterStyle(strong);
            auto* emphasis = new wxRichTextCharacterStyleDefinition(wxS("Emphasis"));
            emphasis->GetStyle().SetFontStyle(wxFONTSTYLE_ITALIC);
            sheet->AddCharacterStyle(emphasis);
        }
        return sheet;
    }

    // Delivers the command at once, as though the item had been picked, without opening a menu
    // that would wait for the user.
    void SendMenu(wxRichTextCtrlEx* ctrl, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<EditorTestPane> first;
    std::unique_ptr<EditorTestPane> second;
};

// Returns the size at a character position, or -1 where the style carries no size, so a missing
// size cannot pass for a real one.
int RunFontSize(wxRichTextCtrlEx* ctrl, long position)
{
    wxRichTextAttr attr;
    ctrl->GetStyle(position, attr);
    return attr.HasFontSize() ? attr.GetFontSize() : -1;
}
} // namespace

TEST(RichTextFontSizeOffset, AdjustBufferShiftsParagraphsAndTheirRunsOnly)
{
    wxRichTextBuffer buffer;
    wxRichTextAttr sized;
    sized.SetFontPointSize(16);
    buffer.AddParagraph(wxS("one"), &sized);
    buffer.AddParagraph(wxS("two"));
    wxRichTextParagraph* firstParagraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChildren().GetFirst()->GetData());
    ASSERT_NE(nullptr, firstParagraph);
    // Paragraph and run get different sizes so that each shift can be checked by itself: 14 - 4 =
    // 10 for the paragraph and 16 - 4 = 12 for the run.
    firstParagraph->GetAttributes().SetFontPointSize(14);
    wxRichTextObject* run = firstParagraph->GetChildren().GetFirst()->GetData();
    run->GetAttributes().SetFontPointSize(16);
    wxRichTextParagraph* secondParagraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChildren().GetLast()->GetData());
    // Gives the run an attribute other than size, so it has a style of its own and still nothing
    // to shift.
    secondParagraph->GetChildren().GetFirst()->GetData()->GetAttributes().SetTextColour(*wxRED);

    AdjustBufferFontSizes(buffer, -4);
    EXPECT_EQ(10, firstParagraph->GetAttributes().GetFontSize());
    EXPECT_EQ(12, run->GetAttributes().GetFontSize());
    // A run without a size stays without one.
    EXPECT_FALSE(secondParagraph->GetChildren().GetFirst()->GetData()->GetAttributes().HasFontSize());
}

TEST(RichTextFontSizeOffset, ScaleStyleSheetShiftsSizesAndTruncatesIndents)
{
    wxRichTextStyleSheet sheet;
    auto* body = new wxRichTextParagraphStyleDefinition(wxS("Body"));
    body->GetStyle().SetFontPointSize(12);
    // Odd indents make truncation visible when halved: 101 gives 50, 51 gives 25 and 33 gives 16,
    // where rounding up would give 51, 26 and 17.
    body->GetStyle().SetLeftIndent(101, 51);
    body->GetStyle().SetRightIndent(33);
    sheet.AddParagraphStyle(body);
    auto* strong = new wxRichTextCharacterStyleDefinition(wxS("Strong"));
    strong->GetStyle().SetFontPointSize(10);
    sheet.AddCharacterStyle(strong);
    auto* plain = new wxRichTextCharacterStyleDefinition(wxS("Plain"));
    sheet.AddCharacterStyle(plain);
    auto* list = new wxRichTextListStyleDefinition(wxS("List"));
    // Fills the ten levels a list style has. Left indents run from 11 at level 0 to 101 at level
    // 9, again odd so that halving has to drop a fraction.
    for (int level = 0; level < 10; ++level)
    {
        list->GetLevelAttributes(level)->SetLeftIndent(10 * (level + 1) + 1, 5);
        list->GetLevelAttributes(level)->SetFontPointSize(20);
    }
    sheet.AddListStyle(list);

    ScaleStyleSheet(&sheet, 1.0, 0); // a no-op
    EXPECT_EQ(12, body->GetStyle().GetFontSize());
    EXPECT_EQ(101, body->GetStyle().GetLeftIndent());

    // The factor applies to indents and the offset to font sizes: 12 becomes 12 + 3 = 15 and is
    // not halved.
    ScaleStyleSheet(&sheet, 0.5, 3);
    EXPECT_EQ(15, body->GetStyle().GetFontSize());
    EXPECT_EQ(50, body->GetStyle().GetLeftIndent());
    EXPECT_EQ(25, body->GetStyle().GetLeftSubIndent());
    EXPECT_EQ(16, body->GetStyle().GetRightIndent());
    EXPECT_EQ(13, strong->GetStyle().GetFontSize());
    EXPECT_FALSE(plain->GetStyle().HasFontSize());
    for (int level = 0; level < 10; ++level)
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(23, list->GetLevelAttributes(level)->GetFontSize());
        // Integer division drops the half just as the scaling does: 11 / 2 = 5 at level 0 and 101
        // / 2 = 50 at level 9.
        EXPECT_EQ((10 * (level + 1) + 1) / 2, list->GetLevelAttributes(level)->GetLeftIndent());
        EXPECT_EQ(2, list->GetLevelAttributes(level)->GetLeftSubIndent());
    }
}

TEST_F(RichTextCtrlExTest, ContainerAndAcceleratorSetUp)
{
    EXPECT_EQ(first->container, first->ctrl->GetContainerWindow());
    // A control placed directly in a frame has no container to report. It lives on the stack, so
    // it is destroyed and leaves the frame's children before TearDown destroys the frame.
    wxRichTextCtrlEx loose(frame, wxID_ANY);
    EXPECT_EQ(nullptr, loose.GetContainerWindow());
    // In wxRichTextCtrl this is the text length beyond which layout is put off while resizing; the
    // value lies far above the length of the texts used here.
    EXPECT_EQ(9999999, first->ctrl->GetDelayedLayoutThreshold());
}

TEST_F(RichTextCtrlExTest, TypingStyleDropsOnlySpecialObjectLinks)
{
    // The "object:" link is dropped from the typing style while the colour set with it stays, so
    // only the link part is filtered.
    wxRichTextAttr footnote;
    footnote.SetURL(wxS("object:type=footnote;number=1"));
    footnote.SetTextColour(*wxBLUE);
    first->ctrl->SetDefaultStyle(footnote);
    EXPECT_FALSE(first->ctrl->GetDefaultStyleEx().HasURL());
    EXPECT_TRUE(first->ctrl->GetDefaultStyleEx().GetURL().empty());
    EXPECT_TRUE(first->ctrl->GetDefaultStyleEx().HasTextColour());

    // An ordinary web address must pass through unchanged, which shows that the filter looks at
    // the kind of link and not just at its presence.
    wxRichTextAttr web;
    web.SetURL(wxS("https://example.invalid/"));
    first->ctrl->SetDefaultStyle(web);
    EXPECT_EQ(wxS("https://example.invalid/"), first->ctrl->GetDefaultStyleEx().GetURL());
}

// The caret takes the style of the character beside it: beside a link, only a caret with the link on
// both sides may type into the link; elsewhere typing is in the surrounding text's style, neither linked
// nor blue and underlined.
TEST_F(RichTextCtrlExTest, TypingBesideALinkIsPlainTextInsideItExtendsIt)
{
    wxRichTextCtrlEx* ctrl = first->ctrl;
    wxRichTextAttr link;
    link.SetTextColour(*wxBLUE);
    link.SetFontUnderlined(true);
    // Writes one link with its blue, underlined look. Begin and End calls work on a stack of
    // styles, so the URL opened last is closed first; otherwise the look or the link would run on
    // into the next text.
    auto writeLink = [ctrl, &link](const wxString& url, const wxString& text) {
        ctrl->BeginStyle(link);
        ctrl->BeginURL(url);
        ctrl->WriteText(text);
        ctrl->EndURL();
        ctrl->EndStyle();
    };
    // "Before link" / "lead rest" / "mid stop then": links at a paragraph's end, at its start and between
    // plain words.
    ctrl->WriteText(wxS("Before "));
    writeLink(wxS("#note1"), wxS("link"));
    ctrl->Newline();
    writeLink(wxS("https://example.invalid/lead"), wxS("lead"));
    ctrl->WriteText(wxS(" rest"));
    ctrl->Newline();
    ctrl->WriteText(wxS("mid "));
    writeLink(wxS("#note2"), wxS("stop"));
    ctrl->WriteText(wxS(" then"));
    // Positions used below: "Before " takes 0 to 6, "link" 7 to 10 and the line end 11; "lead"
    // takes 12 to 15; "mid " starts at 22, "stop" takes 26 to 29 and " then" starts at 30.
    // Insertion point 28 therefore has link characters on both sides, whereas 30 has one only on
    // its left.
    const wxString text = ctrl->GetValue();
    ASSERT_EQ(wxS("Before link\nlead rest\nmid stop then"), text);

    const struct
    {
        const char* where;
        long position;
        const char* url; // the link typing extends, or none
    } cases[] = {
        {"after a link ending the paragraph", 11, ""},
        {"inside that link", 9, "#note1"},
        {"at the start of a paragraph beginning with a link", 12, ""},
        {"inside a link beginning the paragraph", 14, "https://example.invalid/lead"},
        {"after a link followed by plain words", 30, ""},
        {"inside a link between plain words", 28, "#note2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        // Moving the insertion point makes the control work out the typing style afresh, so the
        // style has to be read after this call.
        ctrl->SetInsertionPoint(c.position);
        const wxRichTextAttr& typing = ctrl->GetDefaultStyleEx();
        EXPECT_EQ(wxString(c.url), typing.HasURL() ? typing.GetURL() : wxString());
        // Address, colour and underline must agree: a case without an address also expects neither
        // the blue nor the underline.
        const bool linked = *c.url != 0;
        EXPECT_EQ(linked, typing.HasTextColour() && typing.GetTextColour() == *wxBLUE);
        EXPECT_EQ(linked, typing.HasFontUnderlined() && typing.GetFontUnderlined());
    }

    // A request made beside the link keeps what it adds to the link's look (bold), not the look itself.
    ctrl->SetInsertionPoint(11);
    // Copies the link's look and adds bold, so the request differs from the text beside the caret
    // in the weight alone.
    wxRichTextAttr boldLink(link);
    boldLink.SetURL(wxS("#note1"));
    boldLink.SetFontWeight(wxFONTWEIGHT_BOLD);
    ctrl->SetDefaultStyle(boldLink);
    const wxRichTextAttr& typing = ctrl->GetDefaultStyleEx();
    EXPECT_FALSE(typing.HasURL() && !typing.GetURL().empty());
    EXPECT_FALSE(typing.HasTextColour() && typing.GetTextColour() == *wxBLUE);
    EXPECT_TRUE(typing.HasFontWeight() && typing.GetFontWeight() == wxFONTWEIGHT_BOLD);
}

TEST_F(RichTextCtrlExTest, DefaultParagraphStyleSurvivesClearing)
{
    wxRichTextCtrlEx* ctrl = first->ctrl;
    ctrl->SetStyleSheet(MakeSheet(false));
    // The name is set after the sheet that defines it. Clearing empties the text, and the typing
    // style must still name "Normal" afterwards, or new text would start without a paragraph
    // style.
    ctrl->SetDefaultParagraphStyleName(wxS("Normal"));
    ctrl->WriteText(wxS("text"));
    ctrl->Clear();
    EXPECT_EQ(wxS("Normal"), ctrl->GetDefaultStyleEx().GetParagraphStyleName());
}

TEST_F(RichTextCtrlExTest, RichAndPlainValues)
{
    wxRichTextCtrlEx* ctrl = first->ctrl;
    ctrl->WriteText(wxS("rich text"));
    // Bold on the first word gives the XML some formatting to carry; the comparison below looks at
    // the text alone.
    ctrl->SetSelection(0, 4);
    ctrl->ApplyBoldToSelection();
    wxString xml;
    {
        wxRichTextXMLHandler handler;
        wxStringOutputStream out(&xml);
        ASSERT_TRUE(handler.SaveFile(&ctrl->GetBuffer(), out));
    }
    second->ctrl->SetXmlOrPlainValue(xml);
    EXPECT_EQ(wxS("rich text"), second->ctrl->GetValue());
    // The flag has to be down again after a load. Left up, it would keep later typing from
    // reaching auto-replace.
    EXPECT_FALSE(second->ctrl->m_programmaticUpdate);

    // The XML marker is matched with its case, so "<?XML" counts as plain text and appears as
    // written.
    second->ctrl->SetRichValue(wxS("<?XML not taken as xml"));
    EXPECT_EQ(wxS("<?XML not taken as xml"), second->ctrl->GetValue());
    // Broken XML shows as its raw text rather than as an empty control.
    second->ctrl->SetRichValue(wxS("<?xml broken"));
    EXPECT_EQ(wxS("<?xml broken"), second->ctrl->GetValue());
    // A sound document loads after a broken one, so the earlier failure leaves nothing behind that
    // blocks the control.
    EXPECT_TRUE(second->ctrl->SetRichValue(xml));
    EXPECT_EQ(wxS("rich text"), second->ctrl->GetValue());
}

TEST_F(RichTextCtrlExTest, AutoReplaceSeesTypedCharactersButNotLoads)
{
    // Static variables let the lambda below stay free of captures while it still records its
    // calls. They are reset by hand because statics keep their values if the test runs repeatedly
    // in one process.
    static int typedCount;
    static wxChar lastTyped;
    typedCount = 0;
    wxRichTextCtrlEx::SetTypedCharacterProcessor([](wxRichTextCtrl*, long, wxChar character) {
        ++typedCount;
        lastTyped = character;
    });
    wxRichTextCtrlEx* ctrl = first->ctrl;
    wxRichTextEvent typed(wxEVT_RICHTEXT_CHARACTER, ctrl->GetId());
    typed.SetEventObject(ctrl);
    typed.SetCharacter(wxS('a'));
    ctrl->GetEventHandler()->ProcessEvent(typed);
    // The Return key arrives as a separate event that has no character set here; the processor
    // receives it as character 10, a line feed.
    wxRichTextEvent newLine(wxEVT_RICHTEXT_RETURN, ctrl->GetId());
    newLine.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(newLine);
    EXPECT_EQ(2, typedCount);
    EXPECT_EQ(wxChar(10), lastTyped);

    // While the flag is up, the same event must not reach the processor, so the count stays at 2.
    ctrl->m_programmaticUpdate = true;
    ctrl->GetEventHandler()->ProcessEvent(typed);
    ctrl->m_programmaticUpdate = false;
    EXPECT_EQ(2, typedCount);
    // The processor is shared by the controls of the process. Left in place, it would hide the
    // auto-replace database from the next test, which expects none to be installed.
    wxRichTextCtrlEx::SetTypedCharacterProcessor(nullptr);
}

// Without a handler of its own, typing reaches the program's auto-replace database: a rule target
// ended by a space is replaced as the writer types.
TEST_F(RichTextCtrlExTest, TypingGoesToTheProgramsAutoReplaceDatabase)
{
    // The test relies on starting with no database and no processor, since either would change
    // where typing goes.
    ASSERT_EQ(nullptr, wxRichTextAutoReplaceDatabase::GetGlobalDatabase());
    EXPECT_EQ(nullptr, wxRichTextCtrlEx::FindTypedCharacterProcessor());
    // Constructing a database makes it the global one, and destroying it withdraws it again, as
    // the checks at the end confirm.
    auto database = std::make_unique<wxRichTextAutoReplaceDatabase>();
    ASSERT_EQ(database.get(), wxRichTextAutoReplaceDatabase::GetGlobalDatabase());
    database->AddItem(wxRichTextAutoReplaceItem(wxS("teh"), wxS("the")));

    wxRichTextCtrlEx* ctrl = first->ctrl;
    ctrl->Clear();
    ctrl->WriteText(wxS("teh"));
    // Taken before the space is written, so it is 3, the position of the space itself. The event
    // reports that position, and the word to replace ends just before it.
    const long position = ctrl->GetInsertionPoint();
    ctrl->WriteText(wxS(" "));
    wxRichTextEvent typed(wxEVT_RICHTEXT_CHARACTER, ctrl->GetId());
    typed.SetEventObject(ctrl);
    typed.SetPosition(position);
    typed.SetCharacter(wxS(' '));
    // WriteText does not announce typed characters, so the event is sent by hand once the space is
    // in the buffer.
    ctrl->GetEventHandler()->ProcessEvent(typed);
    EXPECT_EQ(wxS("the "), ctrl->GetValue());

    database.reset();
    EXPECT_EQ(nullptr, wxRichTextCtrlEx::FindTypedCharacterProcessor());
}

TEST_F(RichTextCtrlExTest, ClearFormattingCases)
{
    wxRichTextCtrlEx* ctrl = first->ctrl;
    ctrl->SetStyleSheet(MakeSheet(true));
    // As in the editors, paragraphs start as "Normal", so automatic paragraph styles have a base to fall back to.
    ctrl->SetDefaultParagraphStyleName(wxS("Normal"));

    struct Case
    {
        const char* name;
        long caret;
        long selectionStart, selectionEnd; // -1: no selection
        bool charactersOnly;
        bool firstWordBold;      // expected bold of "Bold" afterwards
        bool secondParagraphLeft; // expected left alignment of the second paragraph afterwards
    };
    // The text is "Bold plain" at 0 to 9, a line end at 10 and "second line" from 11 on, so 2
    // falls in the styled word and 16 in the unstyled second paragraph. The second case resets the
    // paragraph although only characters are asked for, because its caret stands in text without a
    // character style.
    const Case cases[] = {
        {"caret in a character-styled word resets that run", 2, -1, -1, true, false, false},
        {"caret in plain text resets the paragraph's formatting", 16, -1, -1, true, true, true},
        {"selection over two paragraphs, characters only", 0, 0, 20, true, false, false},
        {"selection over two paragraphs, paragraphs too", 0, 0, 20, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds its text and formatting anew, since ClearFormatting has altered what
        // the previous case left.
        ctrl->Clear();
        ctrl->WriteText(wxS("Bold plain"));
        ctrl->Newline();
        ctrl->WriteText(wxS("second line"));
        wxRichTextAttr strong;
        strong.SetCharacterStyleName(wxS("Strong"));
        strong.SetFontWeight(wxFONTWEIGHT_BOLD);
        // Names the base class to bypass any override in the extended control. The range's end is
        // exclusive, so 0 to 4 covers the four letters of "Bold".
        ctrl->wxRichTextCtrl::SetStyleEx(wxRichTextRange(0, 4), strong, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        wxRichTextAttr centred;
        centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        ctrl->SetStyleEx(wxRichTextRange(11, 22), centred, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);

        // The selection is dropped before the caret is placed, and a new one is made only for
        // cases that ask for it. A leftover selection would turn a caret case into a selection
        // case.
        ctrl->SelectNone();
        ctrl->SetCaretPosition(c.caret);
        if (c.selectionStart >= 0)
            ctrl->SetSelection(c.selectionStart, c.selectionEnd);
        ctrl->ClearFormatting(c.charactersOnly);

        wxRichTextAttr word;
        // Position 1 lies inside "Bold", and 14 below lies inside the second paragraph.
        ctrl->GetStyle(1, word);
        EXPECT_EQ(c.firstWordBold, word.HasFontWeight() && word.GetFontWeight() == wxFONTWEIGHT_BOLD);
        wxRichTextAttr paragraph = ctrl->GetBuffer().GetParagraphAtPosition(14)->GetAttributes();
        // A missing alignment counts as not centred, so a paragraph whose alignment was removed
        // passes as left-aligned.
        const bool centredStill = paragraph.HasAlignment() && paragraph.GetAlignment() == wxTEXT_ALIGNMENT_CENTRE;
        EXPECT_EQ(c.secondParagraphLeft, !centredStill);
    }
}

TEST_F(RichTextCtrlExTest, ContextMenuListsSortedStylesAndAppliesThem)
{
    RichTextCtrlExUnderTest* ctrl = first->ctrl;
    ctrl->CreateContextMenu();
    wxMenu* menu = ctrl->BuiltMenu();
    ASSERT_NE(nullptr, menu);
    // Looking up a label gives an id or wxNOT_FOUND, while looking up an id gives a pointer or
    // null, which is why the two checks compare with different values. Without a style sheet there
    // is no styles entry.
    EXPECT_EQ(wxNOT_FOUND, menu->FindItem(_("&Styles")));
    EXPECT_NE(nullptr, menu->FindItem(wxID_RICHTEXT_INSERT_URL));
    EXPECT_EQ(_("Inserts a web location"), menu->GetHelpString(wxID_RICHTEXT_INSERT_URL));

    ctrl->SetStyleSheet(MakeSheet(false));
    ctrl->CreateContextMenu();
    menu = ctrl->BuiltMenu();
    // Plain character-code order puts the capitals first.
    EXPECT_EQ(wxS("Heading"), menu->GetLabelText(wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST));
    EXPECT_EQ(wxS("Normal"), menu->GetLabelText(wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST + 1));
    EXPECT_EQ(wxS("aside"), menu->GetLabelText(wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST + 2));
    // A sheet without character styles leaves the first id of that range unused.
    EXPECT_EQ(nullptr, menu->FindItem(wxID_RICHTEXT_CHARACTER_STYLE_FIRST));

    ctrl->SetStyleSheet(MakeSheet(true));
    ctrl->CreateContextMenu();
    menu = ctrl->BuiltMenu();
    EXPECT_EQ(wxS("Emphasis"), menu->GetLabelText(wxID_RICHTEXT_CHARACTER_STYLE_FIRST));
    EXPECT_EQ(wxS("Strong"), menu->GetLabelText(wxID_RICHTEXT_CHARACTER_STYLE_FIRST + 1));
    EXPECT_TRUE(menu->IsEnabled(wxID_RICHTEXT_CHARACTER_STYLE_FIRST));

    ctrl->WriteText(wxS("plain words"));
    ctrl->SetSelection(0, 5);
    // Ids follow the sorted order, so first + 1 is "Strong" and not "Emphasis". Its bold must then
    // show up in the selected text.
    SendMenu(ctrl, wxID_RICHTEXT_CHARACTER_STYLE_FIRST + 1);
    wxRichTextAttr run;
    ctrl->GetStyle(1, run);
    EXPECT_EQ(wxFONTWEIGHT_BOLD, run.GetFontWeight());

    // With nothing selected, the paragraph style goes to the paragraph that holds the caret.
    ctrl->SelectNone();
    ctrl->SetCaretPosition(3);
    SendMenu(ctrl, wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST);
    EXPECT_TRUE(ctrl->GetBuffer().GetParagraphAtPosition(3)->GetAttributes().GetParagraphStyleName().StartsWith(
        wxS("Heading")));

    // The enabled state is read from a menu built after the change, because the earlier one was
    // made while the control could be edited.
    ctrl->SetEditable(false);
    ctrl->CreateContextMenu();
    EXPECT_FALSE(ctrl->BuiltMenu()->IsEnabled(wxID_RICHTEXT_PARAGRAPH_STYLE_FIRST));
}

TEST_F(RichTextCtrlExTest, ContextMenuCapsLongStyleLists)
{
    RichTextCtrlExUnderTest* ctrl = first->ctrl;
    auto* sheet = new wxRichTextStyleSheet;
    // Three-digit names make character-code order the same as numeric order, so an item's name
    // tells its place in the list.
    for (int i = 0; i < 120; ++i)
    {
        sheet->AddParagraphStyle(new wxRichTextParagraphStyleDefinition(wxString::Format(wxS("P%03d"), i)));
        sheet->AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxString::Format(wxS("C%03d"), i)));
    }
    ctrl->SetStyleSheet(sheet);
    ctrl->CreateContextMenu();
    wxMenu* menu = ctrl->BuiltMenu();
    // The paragraph range has room for 101 entries, P000 to P100, and the character range for 100,
    // C000 to C099. A list of 120 that ran past its end would take ids that belong to something
    // else.
    EXPECT_EQ(wxS("P100"), menu->GetLabelText(wxID_RICHTEXT_PARAGRAPH_STYLE_LAST));
    // The character list keeps its own range: its first item is a character style.
    EXPECT_EQ(wxS("C000"), menu->GetLabelText(wxID_RICHTEXT_CHARACTER_STYLE_FIRST));
    EXPECT_EQ(wxS("C099"), menu->GetLabelText(wxID_RICHTEXT_CHARACTER_STYLE_LAST));
    EXPECT_EQ(nullptr, menu->FindItem(wxID_RICHTEXT_CHARACTER_STYLE_LAST + 1));
}

TEST_F(RichTextCtrlExTest, ZoomedCopyPastesStoredSizes)
{
    // With an offset of 4, text shown at 16 has a stored size of 12. Copying takes the offset off,
    // and the second pane has none set, so the pasted run must measure 16 - 4 = 12.
    first->container->SetFontSizeOffset(4);
    wxRichTextCtrlEx* source = first->ctrl;
    wxRichTextAttr zoomed;
    zoomed.SetFontPointSize(16);
    source->SetDefaultStyle(zoomed);
    source->WriteText(wxS("zoomed words"));
    source->SetSelection(0, 6);
    ASSERT_TRUE(source->CopyToClipboard());

    wxRichTextCtrlEx* target = second->ctrl;
    ASSERT_TRUE(target->CanPaste());
    target->Paste();
    EXPECT_EQ(wxS("zoomed"), target->GetValue());
    EXPECT_EQ(12, RunFontSize(target, 1));

    // Plain text with Windows line ends pastes without carriage returns.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so the test must not delete it.
    wxTheClipboard->SetData(new wxTextDataObject(wxS("a\r\nb")));
    wxTheClipboard->Close();
    target->Clear();
    target->Paste();
    EXPECT_EQ(wxString::npos, target->GetValue().find(wxS('\r')));
    EXPECT_EQ(wxS("a\nb"), target->GetValue());
}

TEST_F(RichTextCtrlExTest, BinaryRichTextIsPreferredAndPicturesPasteScaled)
{
    auto* binaryBuffer = new wxRichTextBuffer;
    binaryBuffer->AddParagraph(wxS("from binary"));
    auto* xmlBuffer = new wxRichTextBuffer;
    xmlBuffer->AddParagraph(wxS("from xml"));
    ASSERT_TRUE(wxTheClipboard->Open());
    auto* both = new wxDataObjectComposite;
    // The XML form is added first and marked as preferred, yet the paste must choose the binary
    // one. The control's own ranking decides, not the order on offer.
    both->Add(new wxRichTextBufferDataObject(xmlBuffer), true);
    both->Add(new wxRichTextBufferBinaryDataObject(binaryBuffer));
    wxTheClipboard->SetData(both);
    wxTheClipboard->Close();
    wxRichTextCtrlEx* target = second->ctrl;
    // The clipboard has to be closed by now, because Paste opens it itself.
    target->Paste();
    EXPECT_TRUE(target->GetValue().StartsWith(wxS("from binary")));
    EXPECT_EQ(wxNOT_FOUND, target->GetValue().Find(wxS("xml")));

    // A bitmap wider than the pane comes in at the pane's client width, keeping its proportions.
    wxImage wide(1000, 100);
    wide.SetRGB(wxRect(0, 0, 1000, 100), 10, 200, 30);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(wide)));
    wxTheClipboard->Close();
    target->Clear();
    target->Paste();
    wxRichTextImage* picture = dynamic_cast<wxRichTextImage*>(target->GetBuffer().GetLeafObjectAtPosition(0));
    ASSERT_NE(nullptr, picture);
    wxImage stored;
    ASSERT_TRUE(picture->GetImageBlock().Load(stored));
    // Read from the window instead of assumed, because borders and scrollbars can make the client
    // area narrower than the width requested.
    const int clientWidth = second->container->GetClientSize().x;
    EXPECT_EQ(clientWidth, stored.GetWidth());
    // The height is cut to a whole number, not rounded: a client width of 395 would give 39.5 and
    // therefore 39.
    EXPECT_EQ(int(100 * (double(clientWidth) / 1000.0)), stored.GetHeight());
    EXPECT_EQ(wxBITMAP_TYPE_PNG, picture->GetImageBlock().GetImageType());
}

// Rich forms another program offers damaged give way to the next form on offer: the words come in as text
// instead of nothing coming in at all.
TEST_F(RichTextCtrlExTest, ADamagedRichFormGivesWayToTheTextOnOffer)
{
    // Valid as neither rich form, so both readers have to reject it after the clipboard has
    // announced the format.
    const std::string damaged = "{\\rtf1 this is not our stream}";
    const struct
    {
        const char* what;
        wxDataFormat format;
    } cases[] = {{"binary", wxDataFormat(wxRichTextBufferBinaryDataObject::GetRichTextBufferFormatId())},
                 {"xml", wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId())}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Labels the damaged bytes with a genuine rich text format id, so the control sees that
        // form on offer and finds out only on reading that it is unusable.
        auto* rich = new wxCustomDataObject(c.format);
        rich->SetData(damaged.size(), damaged.data());
        auto* both = new wxDataObjectComposite;
        // The damaged form goes in first and as the preferred one, with the plain text behind it
        // as the form to fall back on.
        both->Add(rich, true);
        both->Add(new wxTextDataObject(wxS("the words still come")));
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(both);
        wxTheClipboard->Close();
        wxRichTextCtrlEx* target = second->ctrl;
        // Emptied for each round, so the words found afterwards come from this paste and not from
        // the previous one.
        target->Clear();
        target->Paste();
        EXPECT_EQ(wxS("the words still come"), target->GetValue());
    }
    wxTheClipboard->Clear();
}

TEST_F(RichTextCtrlExTest, CopiedPictureGoesOutOverWhite)
{
    wxImage transparent(20, 10);
    // Black beneath full transparency: if the alpha were simply dropped, the copy would come out
    // black, with 0 where 255 is expected.
    transparent.SetRGB(wxRect(0, 0, 20, 10), 0, 0, 0);
    transparent.InitAlpha();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            transparent.SetAlpha(x, y, 0);
    wxRichTextImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(transparent, wxBITMAP_TYPE_PNG));
    wxRichTextCtrlEx* source = first->ctrl;
    // Letters on both sides make the selection more than just the picture; a bitmap must be on
    // offer all the same.
    source->WriteText(wxS("a"));
    source->WriteImage(block);
    source->WriteText(wxS("b"));
    source->SelectAll();
    ASSERT_TRUE(source->CopyToClipboard());

    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)));
    wxBitmapDataObject bitmapData;
    ASSERT_TRUE(wxTheClipboard->GetData(bitmapData));
    wxTheClipboard->Close();
    const wxImage pasted = bitmapData.GetBitmap().ConvertToImage();
    ASSERT_TRUE(pasted.IsOk());
    // White in red and blue at an inner pixel shows that the transparent picture was laid over
    // white before it was copied.
    EXPECT_EQ(255, pasted.GetRed(5, 5));
    EXPECT_EQ(255, pasted.GetBlue(5, 5));
}

TEST_F(RichTextCtrlExTest, DropsInsertPictureFilesOnly)
{
    qmTempDir folder;
    const wxString picturePath = folder.File(wxS("dropped.png"));
    const wxString textPath = folder.Write(wxS("notes.txt"), "text");
    wxImage small(8, 6);
    ASSERT_TRUE(small.SaveFile(picturePath, wxBITMAP_TYPE_PNG));

    // wxRichTextCtrl's own target (dragged text only) gives way to the pane's, which takes files as well.
    first->container->SetupDropTarget();
    EXPECT_NE(nullptr, dynamic_cast<wxRichTextFileDropTarget*>(first->ctrl->GetDropTarget()));
    // A second target that the test owns, pointed at the same container, so its methods can be
    // called directly without touching the one the control holds.
    auto dropTarget = std::make_unique<wxRichTextFileDropTarget>(first->container);
    wxRichTextFileDropTarget* target = dropTarget.get();
    // An empty list of files is refused.
    EXPECT_FALSE(target->OnDropFiles(0, 0, wxArrayString()));
    wxArrayString files;
    // The text file comes first, so the loop has to pass over it and still reach the picture. One
    // usable file is enough for the drop to count as accepted.
    files.Add(textPath);
    files.Add(picturePath);
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    // A picture takes up a single character position, so a last position of 1 means that the text
    // file added nothing.
    EXPECT_EQ(1, int(first->ctrl->GetLastPosition()));
    EXPECT_NE(nullptr, dynamic_cast<wxRichTextImage*>(first->ctrl->GetBuffer().GetLeafObjectAtPosition(0)));
}

// Paints the background of a 10,000-paragraph text scrolled to its end, with a page break every 100
// paragraphs, and reports the time; the page-break walk starts at the first visible paragraph.
TEST_F(RichTextCtrlExTest, PageBreakPaintBenchmark)
{
    wxRichTextCtrlEx* ctrl = first->ctrl;
    // Holds back repainting while the buffer is filled. Paragraphs go straight into the buffer,
    // which leaves the layout to the single LayoutContent call below.
    ctrl->Freeze();
    for (int i = 0; i < 10000; ++i)
        ctrl->GetBuffer().AddParagraph(wxString::Format(wxS("Paragraph %d"), i));
    for (int i = 100; i < 10000; i += 100)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(ctrl->GetBuffer().GetChildAtPosition(i));
        if (paragraph)
            paragraph->GetAttributes().SetPageBreak(true);
    }
    ctrl->Thaw();
    ctrl->LayoutContent();
    // Scrolling to the end needs the line positions, so it has to follow the layout.
    ctrl->ShowPosition(ctrl->GetLastPosition());

    wxBitmap canvas(ctrl->GetClientSize().x, ctrl->GetClientSize().y);
    // Paints into a bitmap in memory, so the measured time covers the painting code and not the
    // screen.
    wxMemoryDC dc(canvas);
    wxStopWatch watch;
    for (int i = 0; i < 20; ++i)
        ctrl->PaintBackground(dc);
    // The watch reports microseconds for 20 paints; dividing by 20 x 1000 gives milliseconds per
    // paint. The time is only printed, since a limit would depend on the machine.
    std::printf("page-break background paint, 10,000 paragraphs, scrolled to the end: %.3f ms per paint\n",
                watch.TimeInMicro().ToDouble() / 20000.0);
}

TEST_F(RichTextCtrlExTest, PasteUpdatesFollowCopies)
{
    first->ctrl->WriteText(wxS("words"));
    first->ctrl->SelectAll();
    ASSERT_TRUE(first->ctrl->CopyToClipboard());
    // The ids are cast to int because a braced list needs one common type for the loop to deduce.
    for (int id : {int(wxID_PASTE), int(wxID_RICHTEXT_PASTE_UNFORMATTED)})
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(second->ctrl);
        second->ctrl->GetEventHandler()->ProcessEvent(update);
        EXPECT_TRUE(update.GetEnabled()) << id;
    }
    // The clipboard still holds the copied words, so the paste command can be disabled only
    // because the control is read-only.
    second->ctrl->SetEditable(false);
    wxUpdateUIEvent readOnly(wxID_PASTE);
    second->ctrl->GetEventHandler()->ProcessEvent(readOnly);
    EXPECT_FALSE(readOnly.GetEnabled());
}
