// The screenplay elements of card content: scene headings, action, cues, parentheticals, dialogue,
// transitions and comments, found either in a plain text written in a small line notation or in the lines
// of the card content editor.
//
// Text notation, one element per line (leading blanks ignored): "NAME:" a cue (unless the next line starts
// with "*" or ">"), "[...]" a transition (in at the margin, out when indented), ">text" action, "{...}" a
// comment (may run over lines), "(...)" a parenthetical, "*text" a scene heading (the plain lines after it
// are action); other lines are dialogue or continue the element before them.
//
// Element kinds: 1 Dialogue, 2 Action, 3 Transition In, 4 Transition Out, 5 Scene Heading, 6 Parenthetical,
// 7 Cue, 8 Comment. Editor positions are those of the editor's XYToPosition; elements from plain text have
// positions 0.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxTextAreaBase;
class WXDLLIMPEXP_FWD_CORE wxColour;
class WXDLLIMPEXP_FWD_CORE wxFont;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;

enum qmScriptElementKind
{
    qmSCRIPT_DIALOGUE = 1,
    qmSCRIPT_ACTION = 2,
    qmSCRIPT_TRANSITION_IN = 3,
    qmSCRIPT_TRANSITION_OUT = 4,
    qmSCRIPT_SCENE_HEADING = 5,
    qmSCRIPT_PARENTHETICAL = 6,
    qmSCRIPT_CUE = 7,
    qmSCRIPT_COMMENT = 8
};

class qmDialogueElement : public wxObject
{
public:
    explicit qmDialogueElement(const wxString& text = wxEmptyString) : m_text(text) {}
    qmDialogueElement(const qmDialogueElement& other) = default;
    qmDialogueElement& operator=(const qmDialogueElement& other) = default;

    // Same kind, positions and text.
    bool IsSameAs(const qmDialogueElement& other) const
    {
        return m_kind == other.m_kind && m_start == other.m_start && m_end == other.m_end && m_text == other.m_text;
    }

    wxString m_text;
    int m_kind = qmSCRIPT_DIALOGUE;
    int m_start = 0;
    int m_end = 0;

private:
    wxDECLARE_CLASS(qmDialogueElement);
};

class qmDialogue : public wxObject
{
public:
    qmDialogue() = default;
    // Analyses the text in the line notation.
    explicit qmDialogue(const wxString& text);
    // Analyses the editor's lines (the editor is not owned and must outlive the dialogue's use of it).
    explicit qmDialogue(wxTextAreaBase* editor);
    ~qmDialogue() override;
    qmDialogue(const qmDialogue&) = delete;
    qmDialogue& operator=(const qmDialogue&) = delete;

    void Clear();
    size_t GetCount() const { return m_elements.size(); }
    // Null out of range.
    qmDialogueElement* GetElement(int index) const;
    // This dialogue's elements become copies of the other's; the source text is copied too.
    void Copy(const qmDialogue& other);

    bool AnalyseText();
    bool AnalyseEditorLines();
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetText() const { return m_text; }
    wxTextAreaBase* GetEditor() const { return m_editor; }

    // Skips leading blanks, tabs and line ends; true when what is left starts with the marker.
    static bool StartsWithMarker(const wxString& text, const wxString& marker);

    // Styles the editor's element ranges with the script fonts and colours, from the first element that
    // differs from previous (null: all) on. Undo recording is suspended, the modified state kept and the
    // rich-text editor's ignore-updates flag set meanwhile.
    void ApplyEditorStyles(const qmDialogue* previous);
    // Applies attributes to the paragraphs of a range of a rich-text control; nothing for other controls.
    static void StyleRange(wxTextAreaBase* editor, int start, int end, const wxRichTextAttr& attr);
    // Appends the elements from the first that differs from previous (null: all) on to the buffer, one
    // paragraph per line of each element, in the element kind's "PW ..." paragraph style.
    void AppendToRichText(const qmDialogue* previous, wxRichTextBuffer& buffer) const;
    void ToRichText(wxRichTextBuffer& buffer) const { AppendToRichText(nullptr, buffer); }

private:
    // The index of the first element that is not the same as previous's element at that index.
    size_t FirstChangedElement(const qmDialogue* previous) const;

    std::vector<qmDialogueElement*> m_elements;
    wxString m_text;
    wxTextAreaBase* m_editor = nullptr;

    wxDECLARE_CLASS(qmDialogue);
};
