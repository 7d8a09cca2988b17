/*
 * Splits screenplay text into typed elements and puts them, styled, into a rich-text editor or
 * buffer. Two parsers, one for a plain string and one for an editor's lines, share
 * DialogueClassifyLine for the rules and DialogueBuilder for building the list; the editor one
 * also records positions. An analysis rebuilds the list from nothing, and the dialogue owns its
 * elements as raw pointers, so a pointer from GetElement dies with the next analysis, Copy or
 * Clear. Analysis must come before ApplyEditorStyles, whose recorded positions hold only while the
 * editor's text stays as it was analysed.
 */
#include "outline/reports/dialogue.h"
#include "richtext/editor/richtextctrlex.h"

#include "foundation/files/appfunctions.h"
#include "outline/reports/scriptstyles.h"

#include <wx/font.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(qmDialogueElement, wxObject);
wxIMPLEMENT_CLASS(qmDialogue, wxObject);

namespace
{
const wxChar* const DialogueWhiteSpace = wxS(" \t\r\n");

wxString DialogueTrimLeft(const wxString& text)
{
    const size_t first = text.find_first_not_of(DialogueWhiteSpace);
    return first == wxString::npos ? wxString() : text.Mid(first);
}

wxString DialogueTrimRight(const wxString& text)
{
    const size_t last = text.find_last_not_of(DialogueWhiteSpace);
    return last == wxString::npos ? wxString() : text.Left(last + 1);
}

wxString DialogueTrim(const wxString& text)
{
    return DialogueTrimLeft(DialogueTrimRight(text));
}

// The rule a line (leading white space removed) matches; rest is the text after it, for the cue rule.
enum DialogueRule
{
    DialogueRuleCue,
    DialogueRuleTransition,
    DialogueRuleAction,
    DialogueRuleComment,
    DialogueRuleParenthetical,
    DialogueRuleSceneHeading,
    DialogueRulePlain
};

// The first match wins, so a line that fits two rules takes the earlier one: "*INT. HOUSE:" is a
// cue when the text after it starts with neither marker. If that text does start with "*" or ">",
// the line goes on through the other tests and may end up plain. Callers pass a line that is not
// empty and has no leading white space.
DialogueRule DialogueClassifyLine(const wxString& line, const wxString& rest)
{
    if (line.EndsWith(wxS(":")) && !qmDialogue::StartsWithMarker(rest, wxS("*")) &&
        !qmDialogue::StartsWithMarker(rest, wxS(">")))
        return DialogueRuleCue;
    // Both brackets must stand on the same line; "[CUT TO" without the closing one falls through
    // to plain text.
    if (line.length() >= 2 && line.StartsWith(wxS("[")) && line.EndsWith(wxS("]")))
        return DialogueRuleTransition;
    if (line.StartsWith(wxS(">")))
        return DialogueRuleAction;
    if (line.StartsWith(wxS("{")))
        return DialogueRuleComment;
    if (line.length() >= 2 && line.StartsWith(wxS("(")) && line.EndsWith(wxS(")")))
        return DialogueRuleParenthetical;
    if (line.StartsWith(wxS("*")))
        return DialogueRuleSceneHeading;
    return DialogueRulePlain;
}

// Builds the element list: the current element collects text until a rule closes it.
class DialogueBuilder
{
public:
    // Elements go straight into the caller's vector, which must outlive the builder.
    explicit DialogueBuilder(std::vector<qmDialogueElement*>& elements) : m_elements(elements) {}
    // The element still being collected is not in the list yet, so the builder owns it; whatever
    // the last Close left unappended is freed here.
    ~DialogueBuilder() { delete m_current; }

    qmDialogueElement& Current() { return *m_current; }
    // Appends the current element trimmed and starts a new one, unless it holds only white space (then it
    // goes on being used). True when it was appended.
    bool Close()
    {
        const wxString trimmed = DialogueTrim(m_current->m_text);
        if (trimmed.empty())
            return false;
        m_current->m_text = trimmed;
        AppendAsIs();
        return true;
    }
    // Appends the current element untrimmed and starts a new one.
    void AppendAsIs()
    {
        // The new element starts as dialogue at position 0, so plain lines after a cue or
        // parenthetical become dialogue with no further step. A reference taken from Current()
        // before this call now means the appended element, not the one being collected.
        m_elements.push_back(m_current);
        m_current = new qmDialogueElement;
    }

private:
    std::vector<qmDialogueElement*>& m_elements;
    qmDialogueElement* m_current = new qmDialogueElement;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------

qmDialogue::qmDialogue(const wxString& text) : m_text(text)
{
    AnalyseText();
}

// m_text stays empty on this path, since the lines are read straight from the editor.
qmDialogue::qmDialogue(wxTextAreaBase* editor) : m_editor(editor)
{
    AnalyseEditorLines();
}

qmDialogue::~qmDialogue()
{
    Clear();
}

void qmDialogue::Clear()
{
    for (qmDialogueElement* element : m_elements)
        delete element;
    m_elements.clear();
}

qmDialogueElement* qmDialogue::GetElement(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_elements.size())
        return nullptr;
    return m_elements[static_cast<size_t>(index)];
}

void qmDialogue::Copy(const qmDialogue& other)
{
    // Clear would free the very elements about to be copied if both were the same object. m_editor
    // is not taken over, although the copied positions refer to the other dialogue's editor.
    if (this == &other)
        return;
    Clear();
    m_text = other.m_text;
    for (const qmDialogueElement* element : other.m_elements)
        m_elements.push_back(new qmDialogueElement(*element));
}

bool qmDialogue::StartsWithMarker(const wxString& text, const wxString& marker)
{
    const wxString rest = DialogueTrimLeft(text);
    return !rest.empty() && rest.StartsWith(marker);
}

bool qmDialogue::AnalyseText()
{
    Clear();
    DialogueBuilder builder(m_elements);
    // Each pass takes at least one character off rest, either a line or a run of white space, so
    // the loop ends.
    wxString rest = m_text;
    while (!rest.empty())
    {
        const size_t lineFeed = rest.find('\n');
        const wxString rawLine = lineFeed == wxString::npos ? rest : rest.Left(lineFeed);
        const wxString line = DialogueTrimLeft(rawLine);
        // For "  [CUT TO:]" the lengths are 9 and 11, so the line is indented and becomes a
        // transition out.
        const bool indented = line.length() != rawLine.length();
        if (line.empty())
        {
            // A blank line ends at the next text, whose indentation goes with it.
            rest = DialogueTrimLeft(rest);
            // A run of blank lines adds a single line end, because the trim has already taken the
            // whole run.
            builder.Current().m_text += wxS("\n");
            continue;
        }
        rest = lineFeed == wxString::npos ? wxString() : rest.Mid(lineFeed + 1);
        // Line ends directly after the line are swallowed, so "A", an empty line and "B" are
        // collected as two adjacent lines. Blanks and tabs are left in place, because the next
        // pass needs the indentation to tell the two transitions apart.
        const size_t textStart = rest.find_first_not_of(wxS("\r\n"));
        rest = textStart == wxString::npos ? wxString() : rest.Mid(textStart);

        // Meant for the plain rule only: Close and AppendAsIs can put a new element in its place,
        // so the other rules call Current() again.
        qmDialogueElement& current = builder.Current();
        switch (DialogueClassifyLine(line, rest))
        {
        case DialogueRuleCue:
            builder.Close();
            builder.Current().m_kind = qmSCRIPT_CUE;
            // "ANNA:" is stored as "ANNA". Appending at once makes the lines that follow an
            // element of their own.
            builder.Current().m_text = line.Left(line.length() - 1);
            builder.AppendAsIs();
            break;
        case DialogueRuleTransition:
            builder.Close();
            builder.Current().m_kind = indented ? qmSCRIPT_TRANSITION_OUT : qmSCRIPT_TRANSITION_IN;
            builder.Current().m_text = line.Mid(1, line.length() - 2);
            builder.AppendAsIs();
            break;
        case DialogueRuleAction:
            builder.Close();
            builder.Current().m_kind = qmSCRIPT_ACTION;
            // The action stays open, so following plain lines join it until another rule closes
            // it. A second ">" line closes it first and starts a separate action.
            builder.Current().m_text += DialogueTrimLeft(line.Mid(1)) + wxS("\n");
            break;
        case DialogueRuleComment:
        {
            builder.Close();
            qmDialogueElement& comment = builder.Current();
            comment.m_kind = qmSCRIPT_COMMENT;
            const wxString part = line.Mid(1);
            const size_t closing = part.find('}');
            if (closing != wxString::npos)
                comment.m_text = part.Left(closing);
            else
            {
                // The comment runs on through the following text, line ends read as blanks.
                comment.m_text = part + wxS(" ");
                // With "{one" followed by "two} three", the text becomes "one two" and rest goes
                // on with " three", which the next pass reads as a line. Without a closing brace
                // the comment takes the remaining text and the analysis ends.
                const size_t end = rest.find('}');
                wxString inside = end == wxString::npos ? rest : rest.Left(end);
                inside.Replace(wxS("\r"), wxS(" "));
                inside.Replace(wxS("\n"), wxS(" "));
                comment.m_text += inside;
                rest = end == wxString::npos ? wxString() : rest.Mid(end + 1);
            }
            builder.AppendAsIs();
            break;
        }
        case DialogueRuleParenthetical:
            builder.Close();
            builder.Current().m_kind = qmSCRIPT_PARENTHETICAL;
            builder.Current().m_text = line;
            builder.AppendAsIs();
            break;
        case DialogueRuleSceneHeading:
            builder.Close();
            builder.Current().m_kind = qmSCRIPT_SCENE_HEADING;
            builder.Current().m_text = DialogueTrimLeft(line.Mid(1)) + wxS("\n");
            builder.AppendAsIs();
            // Plain lines after a scene heading describe the scene.
            builder.Current().m_kind = qmSCRIPT_ACTION;
            break;
        case DialogueRulePlain: current.m_text += line + wxS("\n"); break;
        }
    }
    // No rule follows the last element to close it. If it holds only white space it stays out of
    // the list.
    builder.Close();
    return true;
}

namespace
{
// Positions in an editor; a line past the last one stands for the end of the last.
class DialogueEditorLines
{
public:
    // The line count is read once, so the editor's text must not change while this object is in
    // use.
    explicit DialogueEditorLines(wxTextAreaBase* editor) : m_editor(editor), m_count(editor->GetNumberOfLines()) {}

    int GetCount() const { return m_count; }
    wxString GetLine(int line) const { return m_editor->GetLineText(line); }
    int StartOf(int line) const
    {
        // In an editor with no lines, StartOf(0) turns into EndOf(-1), which is 0.
        if (line >= m_count)
            return EndOf(m_count - 1);
        return static_cast<int>(m_editor->XYToPosition(0, line));
    }
    int EndOf(int line) const
    {
        if (line < 0)
            return 0;
        return static_cast<int>(m_editor->XYToPosition(m_editor->GetLineLength(line), line));
    }
    int At(int column, int line) const { return static_cast<int>(m_editor->XYToPosition(column, line)); }

private:
    wxTextAreaBase* m_editor;
    int m_count;
};
} // namespace

bool qmDialogue::AnalyseEditorLines()
{
    Clear();
    if (!m_editor)
        return true;
    const DialogueEditorLines lines(m_editor);
    DialogueBuilder builder(m_elements);
    builder.Current().m_start = lines.StartOf(0);
    // Closes the element before a rule's line, and the next element starts there.
    const auto closeBefore = [&](int line) {
        const int end = lines.EndOf(line - 1);
        qmDialogueElement& closing = builder.Current();
        // With nothing collected, the open element is reused for the rule and keeps its earlier
        // start, so its range takes in the blank lines above the rule's line.
        if (DialogueTrim(closing.m_text).empty())
            return;
        closing.m_end = end;
        builder.Close();
        builder.Current().m_start = lines.StartOf(line);
    };
    // Appends the rule's element, ending at end; the next element starts on the line after lastLine.
    const auto append = [&](int end, int lastLine) {
        // The end must be set before AppendAsIs, after which Current() is already the next
        // element.
        builder.Current().m_end = end;
        builder.AppendAsIs();
        builder.Current().m_start = lines.StartOf(lastLine + 1);
    };

    for (int index = 0; index < lines.GetCount(); ++index)
    {
        const wxString trailingTrimmed = DialogueTrimRight(lines.GetLine(index));
        const wxString line = DialogueTrimLeft(trailingTrimmed);
        // Unlike in AnalyseText, a blank line adds nothing to the text here; it still lies within
        // the range of the element around it.
        if (line.empty())
            continue;
        const bool indented = line.length() != trailingTrimmed.length();
        // The cue rule needs the start of the text that follows. Joining up to three lines lets it
        // see past two blank ones, since StartsWithMarker trims the joined text.
        wxString next;
        for (int ahead = index + 1; ahead <= index + 3 && ahead < lines.GetCount(); ++ahead)
            next += lines.GetLine(ahead);

        const DialogueRule rule = DialogueClassifyLine(line, next);
        if (rule == DialogueRulePlain)
        {
            builder.Current().m_text += line + wxS("\n");
            continue;
        }
        closeBefore(index);
        // Fetched only after closeBefore, which may have started a new element.
        qmDialogueElement& element = builder.Current();
        switch (rule)
        {
        case DialogueRuleCue:
            element.m_kind = qmSCRIPT_CUE;
            element.m_text = line.Left(line.length() - 1);
            append(lines.EndOf(index), index);
            break;
        case DialogueRuleTransition:
            element.m_kind = indented ? qmSCRIPT_TRANSITION_OUT : qmSCRIPT_TRANSITION_IN;
            element.m_text = line.Mid(1, line.length() - 2);
            append(lines.EndOf(index), index);
            break;
        case DialogueRuleAction:
            element.m_kind = qmSCRIPT_ACTION;
            element.m_text += line.Mid(1) + wxS("\n");
            break;
        case DialogueRuleParenthetical:
            element.m_kind = qmSCRIPT_PARENTHETICAL;
            element.m_text = line;
            append(lines.EndOf(index), index);
            break;
        case DialogueRuleSceneHeading:
            element.m_kind = qmSCRIPT_SCENE_HEADING;
            element.m_text = line.Mid(1) + wxS("\n");
            append(lines.EndOf(index), index);
            builder.Current().m_kind = qmSCRIPT_ACTION;
            break;
        case DialogueRuleComment:
        {
            element.m_kind = qmSCRIPT_COMMENT;
            const wxString part = line.Mid(1);
            const size_t closing = part.find('}');
            if (closing != wxString::npos)
            {
                element.m_text = part.Left(closing);
                // closing counts from after the opening brace. For "{note}" at the margin it is 4,
                // and column 6 is the place just past the closing brace.
                append(lines.At(static_cast<int>(closing) + 2, index), index);
                break;
            }
            element.m_text = part + wxS("\n");
            int last = lines.GetCount() - 1;
            int end = lines.StartOf(last);
            // Following lines are taken raw, not classified, so a "*" or ">" inside a comment
            // starts no element.
            for (int following = index + 1; following < lines.GetCount(); ++following)
            {
                const wxString text = lines.GetLine(following);
                const size_t brace = text.find('}');
                if (brace == wxString::npos)
                {
                    element.m_text += text + wxS("\n");
                    continue;
                }
                element.m_text += text.Left(brace);
                const size_t column = DialogueTrimLeft(text).find('}');
                last = following;
                end = lines.At(static_cast<int>(column) + 1, following);
                break;
            }
            append(end, last);
            // The lines taken into the comment must not be classified again. Without a closing
            // brace, last is the editor's last line and the outer loop ends.
            index = last;
            break;
        }
        case DialogueRulePlain: break;
        }
    }
    // The end has to be recorded before Close moves the element into the list.
    if (!DialogueTrim(builder.Current().m_text).empty())
        builder.Current().m_end = lines.EndOf(lines.GetCount() - 1);
    builder.Close();
    return true;
}

size_t qmDialogue::FirstChangedElement(const qmDialogue* previous) const
{
    // Elements are compared pairwise, positions included, so an edit that shifts later text makes
    // the later elements differ too. If the third of five elements is the first to differ, the
    // result is 2 and callers handle elements 2 to 4. It equals the list's size when nothing
    // differs, and their loops then do nothing.
    size_t index = 0;
    if (previous)
        while (index < m_elements.size() && index < previous->m_elements.size() &&
               m_elements[index]->IsSameAs(*previous->m_elements[index]))
            ++index;
    return index;
}

void qmDialogue::StyleRange(wxTextAreaBase* editor, int start, int end, const wxRichTextAttr& attr)
{
    auto* control = dynamic_cast<wxRichTextCtrl*>(editor);
    if (!control || end < start)
        return;
    control->SetStyleEx(wxRichTextRange(start, end), attr, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
}

void qmDialogue::ApplyEditorStyles(const qmDialogue* previous)
{
    if (!m_editor)
        return;
    auto* control = dynamic_cast<wxRichTextCtrl*>(m_editor);
    auto* window = dynamic_cast<wxWindow*>(m_editor);
    // The editor's own change handlers must not take this restyling for the user's typing.
    auto* enhanced = dynamic_cast<wxRichTextCtrlEx*>(m_editor);
    // The earlier value is put back at the end instead of false, so a caller that had already set
    // the flag keeps it. What is switched here is undone at the end of the method; an early return
    // in between would leave the editor frozen and its undo suppressed.
    const bool wasIgnoringUpdates = enhanced && enhanced->m_programmaticUpdate;
    if (enhanced)
        enhanced->m_programmaticUpdate = true;
    if (control)
        SuppressRichTextUndo(control, true);
    if (window)
        window->Freeze();
    // Read before styling, which may itself mark the editor as modified; DiscardEdits then runs
    // only if it was unmodified before.
    const bool wasModified = m_editor->IsModified();

    // Indexed directly by element kind, 1 to 8, with slot 0 unused. A new kind needs a larger
    // array as well as new bounds in the loops below.
    wxRichTextAttr kindAttributes[9];
    const wxFont baseFont = window ? window->GetFont() : *wxNORMAL_FONT;
    for (int kind = qmSCRIPT_DIALOGUE; kind <= qmSCRIPT_COMMENT; ++kind)
    {
        wxFont font;
        wxColour colour = GetScriptElementDefaultColour(kind);
        GetScriptElementFont(baseFont, GetScriptElementName(kind), font, colour);
        kindAttributes[kind].SetFont(font);
        kindAttributes[kind].SetTextColour(colour);
    }
    for (size_t i = FirstChangedElement(previous); i < m_elements.size(); ++i)
    {
        const qmDialogueElement* element = m_elements[i];
        // m_kind is a plain public int, so it is checked before it serves as an array index.
        if (element->m_kind >= qmSCRIPT_DIALOGUE && element->m_kind <= qmSCRIPT_COMMENT)
            StyleRange(m_editor, element->m_start, element->m_end, kindAttributes[element->m_kind]);
    }

    if (!wasModified)
        m_editor->DiscardEdits();
    if (enhanced)
        enhanced->m_programmaticUpdate = wasIgnoringUpdates;
    if (window)
        window->Thaw();
    if (control)
        SuppressRichTextUndo(control, false);
}

void qmDialogue::AppendToRichText(const qmDialogue* previous, wxRichTextBuffer& buffer) const
{
    for (size_t i = FirstChangedElement(previous); i < m_elements.size(); ++i)
    {
        const qmDialogueElement* element = m_elements[i];
        wxRichTextAttr attr;
        attr.SetParagraphStyleName(GetScriptElementStyleName(element->m_kind));
        wxString text = element->m_text;
        // Scene headings are stored with a line end; left in, it would give an extra empty piece
        // when the text is split.
        if (text.EndsWith(wxS("\n")))
            text.RemoveLast();
        if (element->m_text.empty())
            continue;
        // The '\0' turns off wxSplit's escape character, so a backslash in the script stays text
        // and cannot hide a line end.
        const wxArrayString pieces = wxSplit(text, '\n', '\0');
        for (const wxString& piece : pieces)
        {
            // The buffer takes ownership of each paragraph appended to it.
            auto* paragraph = new wxRichTextParagraph(piece, &buffer, &attr);
            buffer.AppendChild(paragraph);
        }
    }
    // Positions are recalculated once, after the last paragraph, and the whole buffer is then
    // marked for a new layout.
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
}
