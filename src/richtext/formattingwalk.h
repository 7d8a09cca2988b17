// The paragraph walk shared by range formatting and the list operations: every paragraph of a container
// that meets a range is handed over for changing. With an undo action the paragraph is not changed in
// place: a copy becomes the action's new paragraph (the one to change) and another copy its old one, and
// nothing in the buffer changes until the action is submitted, so undo restores every paragraph touched.
#pragma once

#include <wx/richtext/richtextbuffer.h>

#include <functional>

class wxAutomaticStylesHelper;

// Attribute groups as literal bits: wxWidgets' own group masks include further bits (strikethrough, font
// family, encoding, pixel size, page-break avoidance) that formatting leaves alone.
constexpr long wxRICHTEXT_FORMATTING_CHARACTER_MASK = 0xA0407F;
constexpr long wxRICHTEXT_FORMATTING_PARAGRAPH_MASK = 0x15FBF80;
constexpr long wxRICHTEXT_FORMATTING_LIST_MASK = 0x11F0000;

class wxRichTextParagraphEditWalk
{
public:
    // Records an action (named by the already translated text) only with a control on the buffer and the
    // undo flag; the range is in the buffer's form.
    wxRichTextParagraphEditWalk(wxRichTextParagraphLayoutBox* buffer, wxRichTextObject* container,
                                const wxRichTextRange& range, const wxString& actionName, int flags);
    ~wxRichTextParagraphEditWalk();

    // Children that are not paragraphs, or have no children, are passed over; the walk stops at the first
    // paragraph that starts after the range.
    void ForEachParagraph(const std::function<void(wxRichTextParagraph* para)>& change);
    // Submits the action, or, without one, marks the changed range for layout.
    void Finish();

private:
    wxRichTextParagraphLayoutBox* m_buffer;
    wxRichTextCompositeObject* m_container;
    wxRichTextRange m_range;
    wxRichTextAction* m_action = nullptr;
};

// The list style's combined attributes for a level; nothing for a negative level. A stored level above 9
// reads level 9, so no level can reach outside the list's ten.
wxRichTextAttr wxListLevelStyle(wxRichTextListStyleDefinition* listStyle, int level, wxRichTextStyleSheet* sheet);
// A level as an index into ten numbers: 0 to 9, a negative level counting as 0.
int wxClampListLevel(int level);
