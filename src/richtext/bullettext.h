// Helpers on rich-text attribute records: the attributes at a position, the text of a list bullet or note
// number, the names of attribute flags, and the background colour behind an object.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;

// The paragraph attributes: alignment, indents, tabs, spacings, line spacing, paragraph and list style
// names, the bullet fields, page break and outline level. (wxWidgets 3.2's own group constants also hold
// the avoid-page-break bits.)
constexpr long wxRICHTEXT_PARAGRAPH_ATTR_MASK = 0x15FBF80;

// On entry the attributes' flags say what is wanted: any paragraph attribute asks for the paragraph at the
// position (with combine, laid over the box's own attributes), else the leaf object there (with combine,
// the leaf's attributes laid over its paragraph's). False when there is nothing at the position.
bool GetStyleAtPosition(wxRichTextParagraphLayoutBox* box, long position, wxRichTextAttr& attr, bool combine);
bool GetStyleAtPositionOfControl(wxRichTextCtrl* ctrl, long position, wxRichTextAttr& attr, bool combine);
inline bool wxGetRichTextStyleAt(wxRichTextCtrl* ctrl, long position, wxRichTextAttr& attr, bool combine)
{
    return GetStyleAtPositionOfControl(ctrl, position, attr, combine);
}

// The text of a bullet: the number in the attributes' style, "*" for symbol and standard bullets, with
// parentheses and period; empty for a continuation paragraph (before the period is added). Letters exist for
// 1 to 26 only.
wxString GetBulletText(const wxRichTextAttr& attr);
wxString FormatBulletNumber(int number, int bulletStyle);
inline wxString wxGetNumberAsBulletText(int number, int bulletStyle)
{
    return FormatBulletNumber(number, bulletStyle);
}
// The label of an outline number: the prefix and a space before a number, letters in upper case, roman
// numbers as decimal, the symbol text for symbol bullets, and ". " after a non-empty label.
wxString GetOutlineNumberLabel(const wxRichTextAttr& attr, const wxString& prefix, const wxString& symbol);

// The names of the set flags ("wxTEXT_ATTR_TEXT_COLOUR" ...) joined with ", ".
wxString GetAttributeFlagNames(long flags);
// The same joined with "|", never naming 0x8 or 0x20.
wxString GetAttributeFlagExpression(long flags);

// The first valid background colour of a composite ancestor; white when there is none.
wxColour GetEffectiveBackgroundColour(wxRichTextObject* obj);
inline wxColour wxGetParentBackgroundColour(wxRichTextObject* obj) { return GetEffectiveBackgroundColour(obj); }
