/*
 * Checks how script text is split into typed elements and how those elements are turned into
 * styles. A qmDialogue is built from a string or from an editor control, and its elements then go
 * either into a rich text buffer as styled paragraphs or back onto the editor as colours. Both
 * output paths accept an earlier dialogue to compare with, so that just what changed is handled.
 * The editor tests depend on order: the modified flag and undo history are cleared before an
 * action whose effect on them is checked.
 */
#include "outline/reports/dialogue.h"
#include "outline/reports/scriptstyles.h"
#include "richtext/editor/richtextctrlex.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
// Flattens a dialogue to kind:text pairs joined by bars, so one string comparison covers the
// number, order, kind and text of the elements. JOHN: followed by Hello. gives 7:JOHN|1:Hello. and
// a dialogue without elements gives an empty string.
wxString DescribeElements(const qmDialogue& dialogue)
{
    wxString out;
    for (size_t i = 0; i < dialogue.GetCount(); ++i)
    {
        const qmDialogueElement* element = dialogue.GetElement(static_cast<int>(i));
        if (!out.empty())
            out += wxS("|");
        out += wxString::Format(wxS("%d:%s"), element->m_kind, element->m_text);
    }
    return out;
}

// A multi-line text control holding the text, in a frame of its own.
class EditorFixture
{
public:
    explicit EditorFixture(const wxString& text) : m_frame(new wxFrame(nullptr, wxID_ANY, wxS("script")))
    {
        m_text = new wxTextCtrl(m_frame, wxID_ANY, text, wxDefaultPosition, wxSize(600, 400), wxTE_MULTILINE);
    }
    // Destroying the frame also destroys the text control inside it, so m_text needs no deletion
    // of its own and must not be used after the fixture is gone.
    ~EditorFixture() { m_frame->Destroy(); }
    wxTextCtrl* Editor() const { return m_text; }

private:
    wxFrame* m_frame;
    wxTextCtrl* m_text;
};
} // namespace

TEST(DialogueTest, ScriptNotationInBothForms)
{
    // Each text is parsed twice, and the two results differ in two rows. After a blank line the
    // string form loses the indent of [FADE OUT] and yields kind 3, where the editor form yields
    // 4. A line break inside braces becomes a space in the string form and stays a break in the
    // editor form. A line ending in a colon is a cue, unless a marked line follows: CUT TO: before
    // a scene heading stays kind 1 and keeps its colon.
    const struct
    {
        const wxChar* text;
        const wxChar* fromText;
        const wxChar* fromEditor;
    } cases[] = {
        { wxS("JOHN:\nHello."), wxS("7:JOHN|1:Hello."), wxS("7:JOHN|1:Hello.") },
        { wxS("CUT TO:\n*INT. HOUSE - DAY"), wxS("1:CUT TO:|5:INT. HOUSE - DAY\n"), wxS("1:CUT TO:|5:INT. HOUSE - DAY\n") },
        { wxS("Go.\nTHE END:"), wxS("1:Go.|7:THE END"), wxS("1:Go.|7:THE END") },
        { wxS("[FADE IN]"), wxS("3:FADE IN"), wxS("3:FADE IN") },
        { wxS("   [FADE OUT]"), wxS("4:FADE OUT"), wxS("4:FADE OUT") },
        { wxS("Hi.\n   \n   [FADE OUT]"), wxS("1:Hi.|3:FADE OUT"), wxS("1:Hi.|4:FADE OUT") },
        { wxS("{note}"), wxS("8:note"), wxS("8:note") },
        { wxS("{note\nmore}"), wxS("8:note more"), wxS("8:note\nmore") },
        { wxS("*INT. HOUSE\nHe enters."), wxS("5:INT. HOUSE\n|2:He enters."), wxS("5:INT. HOUSE\n|2:He enters.") },
        { wxS("(beat)"), wxS("6:(beat)"), wxS("6:(beat)") },
        { wxS("(beat"), wxS("1:(beat"), wxS("1:(beat") },
        { wxS(">Smoke rises.\nSlowly."), wxS("2:Smoke rises.\nSlowly."), wxS("2:Smoke rises.\nSlowly.") },
        { wxS("MARY:\nYes.\nANNA:\n(quietly)\nNo."), wxS("7:MARY|1:Yes.|7:ANNA|6:(quietly)|1:No."),
          wxS("7:MARY|1:Yes.|7:ANNA|6:(quietly)|1:No.") },
        { wxS(""), wxS(""), wxS("") },
        { wxS("  \n \t "), wxS(""), wxS("") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        qmDialogue fromText(c.text);
        EXPECT_EQ(DescribeElements(fromText), c.fromText);
        // A new control for each row, so no text or state carries over from the row before.
        EditorFixture fixture(c.text);
        qmDialogue fromEditor(fixture.Editor());
        EXPECT_EQ(DescribeElements(fromEditor), c.fromEditor);
    }
}

TEST(DialogueTest, EditorPositionsAndMarkers)
{
    EditorFixture fixture(wxS("JOHN:\nHello there.\n(beat)\n{aside}"));
    qmDialogue dialogue(fixture.Editor());
    ASSERT_EQ(dialogue.GetCount(), 4u);
    // Start and end of each element, with the end one past its last character. JOHN: covers 0 to
    // 5, the line break sits at 5, and Hello there. runs from 6 to 18. The colon and the braces
    // count in the range although the element text leaves them out.
    const int expected[4][2] = { { 0, 5 }, { 6, 18 }, { 19, 25 }, { 26, 33 } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(dialogue.GetElement(i)->m_start, expected[i][0]) << i;
        EXPECT_EQ(dialogue.GetElement(i)->m_end, expected[i][1]) << i;
    }
    // An index outside the list, on either side, gives null and not a failure.
    EXPECT_EQ(dialogue.GetElement(4), nullptr);
    EXPECT_EQ(dialogue.GetElement(-1), nullptr);

    // Spaces, tabs and line breaks before the marker are skipped. A blank text has no marker, and
    // any other character in front of it makes the answer false.
    EXPECT_TRUE(qmDialogue::StartsWithMarker(wxS(" \r\n\t*INT"), wxS("*")));
    EXPECT_FALSE(qmDialogue::StartsWithMarker(wxS("  "), wxS("*")));
    EXPECT_FALSE(qmDialogue::StartsWithMarker(wxS("x*"), wxS("*")));

    qmDialogue copy;
    copy.Copy(dialogue);
    EXPECT_EQ(DescribeElements(copy), DescribeElements(dialogue));
    EXPECT_TRUE(copy.GetElement(2)->IsSameAs(*dialogue.GetElement(2)));
}

TEST(DialogueTest, ElementsBecomeStyledParagraphs)
{
    qmDialogue dialogue(wxS("*INT. ROOM\nJOHN:\nHello.\nHow are you?"));
    wxRichTextBuffer buffer;
    // Starts from a buffer without paragraphs, so the child count below is exactly what the
    // dialogue appended.
    buffer.Clear();
    dialogue.AppendToRichText(nullptr, buffer);
    // One style for each line of text: the speech spans two lines and becomes two paragraphs, both
    // in PW Dialogue.
    const wxString styles[] = { wxS("PW Scene Heading"), wxS("PW Cue"), wxS("PW Dialogue"), wxS("PW Dialogue") };
    ASSERT_EQ(buffer.GetChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        auto* paragraph = wxDynamicCast(buffer.GetChild(i), wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->GetAttributes().GetParagraphStyleName(), styles[i]) << i;
    }
    EXPECT_EQ(buffer.GetText(), wxS("INT. ROOM\nJOHN\nHello.\nHow are you?"));

    // With itself as the previous dialogue nothing is new.
    wxRichTextBuffer again;
    again.Clear();
    dialogue.AppendToRichText(&dialogue, again);
    EXPECT_EQ(again.GetChildCount(), 0u);
}

TEST(DialogueTest, EditorStylesFromTheFirstChangedElementOn)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("styles"), wxDefaultPosition, wxSize(700, 500));
    auto* editor = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(680, 480));
    frame->Show();
    editor->SetValue(wxS("JOHN:\nHello.\n[FADE OUT]"));
    editor->LayoutContent();
    // Clears the modified flag set up to here, so the check after styling speaks for the styling
    // alone.
    editor->DiscardEdits();
    ASSERT_EQ(editor->GetNumberOfLines(), 3);

    qmDialogue first(editor);
    ASSERT_EQ(DescribeElements(first), wxS("7:JOHN|1:Hello.|3:FADE OUT"));
    first.ApplyEditorStyles(nullptr);
    // Reads the colour in effect at a character position. In this text 1 lies in the cue, 7 in the
    // speech and 14 just behind the opening bracket of the transition.
    const auto colourAt = [editor](long position) {
        wxRichTextAttr attr;
        EXPECT_TRUE(editor->GetStyle(position, attr));
        return attr.GetTextColour();
    };
    EXPECT_EQ(colourAt(1), GetScriptElementDefaultColour(qmSCRIPT_CUE));
    EXPECT_EQ(colourAt(14), GetScriptElementDefaultColour(qmSCRIPT_TRANSITION_IN));
    // Restyling is not an edit by the user: it must neither mark the text as changed nor leave a
    // step to undo.
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->CanUndo());

    // Only the changed dialogue is styled again: a colour given to both paragraphs meanwhile stays on the
    // unchanged cue.
    wxRichTextAttr blue;
    blue.SetTextColour(*wxBLUE);
    // A rich text range includes its end, so 0 to 11 reaches the last character of Hello. and
    // touches the first two paragraphs.
    editor->SetStyleEx(wxRichTextRange(0, 11), blue, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    ASSERT_EQ(colourAt(7), *wxBLUE);
    editor->DiscardEdits();
    // Empties the undo history, so that the single command counted at the end can only come from
    // the text written next.
    editor->GetCommandProcessor()->ClearCommands();
    editor->SetSelection(6, 12);
    editor->WriteText(wxS("Goodbye."));
    editor->LayoutContent();
    EXPECT_TRUE(editor->IsModified());
    qmDialogue second(editor);
    // With the first dialogue as the previous one, styling starts at the first element that
    // differs, here the second.
    second.ApplyEditorStyles(&first);
    EXPECT_EQ(colourAt(1), *wxBLUE);
    EXPECT_EQ(colourAt(7), GetScriptElementDefaultColour(qmSCRIPT_DIALOGUE));
    // The user's own edit has to survive the restyling: still marked as modified, and still one
    // command in the history.
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->GetCommandProcessor()->GetCommands().GetCount(), 1u);
    frame->Destroy();
}

TEST(ScriptStylesTest, AppearanceOverTheSheetAndElementStyleNames)
{
    wxRichTextStyleSheet sheet;
    auto* cue = new wxRichTextParagraphStyleDefinition(wxS("PW Cue"));
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    cue->SetStyle(bold);
    // The sheet takes ownership of the definition; cue stays usable because the sheet lives to the
    // end of the test.
    sheet.AddParagraphStyle(cue);
    EXPECT_TRUE(ApplyScriptAppearanceToStyleSheet(&sheet));
    // The script colour is laid over the style without replacing it, so the bold set before has to
    // remain.
    EXPECT_EQ(cue->GetStyle().GetTextColour(), wxColour(128, 0, 0));
    EXPECT_EQ(cue->GetStyle().GetFontWeight(), wxFONTWEIGHT_BOLD);

    EXPECT_EQ(GetScriptElementStyleName(qmSCRIPT_TRANSITION_OUT), wxS("PW Transition Out"));
    // A number that is no known kind falls back to the normal style.
    EXPECT_EQ(GetScriptElementStyleName(42), wxS("PW Normal"));
    EXPECT_EQ(GetScriptElementName(qmSCRIPT_SCENE_HEADING), wxS("Scene Heading"));
    EXPECT_EQ(GetElementHeadingStyle(nullptr), wxS("PW Heading 2"));
    EXPECT_EQ(GetElementSubheadingStyle(nullptr), wxS("PW Heading 4"));
    EXPECT_EQ(GetElementBodyStyle(nullptr), wxS("PW Normal"));

    wxFont font;
    wxColour colour = *wxGREEN;
    // The colour is passed in and out: green goes in and comes back untouched, while the empty
    // font receives the base font.
    GetScriptElementFont(*wxNORMAL_FONT, wxS("Cue"), font, colour);
    EXPECT_EQ(font, *wxNORMAL_FONT);
    EXPECT_EQ(colour, *wxGREEN);
}

namespace
{
// Notes, for every restyled range, whether the editor was told to ignore the change.
class DialogueRecordingEditor : public wxRichTextCtrlEx
{
public:
    using wxRichTextCtrlEx::wxRichTextCtrlEx;
    bool SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& style, int flags) override
    {
        // Notes the flag before forwarding the call, because its value at this moment is what
        // matters; by the end of the restyling it is back to false.
        m_seen.push_back(m_programmaticUpdate);
        return wxRichTextCtrlEx::SetStyleEx(range, style, flags);
    }
    std::vector<bool> m_seen;
};
} // namespace

TEST(DialogueTest, RestylingTellsTheEnhancedEditorToIgnoreItsOwnChanges)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("ignore"), wxDefaultPosition, wxSize(700, 500));
    auto* editor = new DialogueRecordingEditor(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(680, 480));
    frame->Show();
    editor->SetValue(wxS("JOHN:\nHello."));
    editor->LayoutContent();
    qmDialogue dialogue(editor);
    dialogue.ApplyEditorStyles(nullptr);
    // One call for the cue and one for the speech. The size must be right before the entries are
    // read by index.
    ASSERT_EQ(editor->m_seen.size(), 2u);
    EXPECT_TRUE(editor->m_seen[0]);
    EXPECT_TRUE(editor->m_seen[1]);
    EXPECT_FALSE(editor->m_programmaticUpdate);
    frame->Destroy();
}
