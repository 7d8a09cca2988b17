// Comparing attribute sets on the attributes they specify, and finding the run of text around a position
// that shares a formatting: the editors use the last to find the extent of a link or of a formatted run
// around the caret.
#pragma once

#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;

// True when both sets specify exactly the same attributes and agree on every one of them.
bool AttributesMatch(const wxTextAttrEx& attr, const wxRichTextAttr& style);
// The attributes, limited to what the style specifies, matched against the style: a set lacking one of the
// style's attributes does not match.
bool AttributesMatchStyle(const wxRichTextAttr& attr, const wxRichTextAttr& style);
// The positions (first, last) around the position whose characters match the style; never reads before
// position 0 or past the control's last position.
wxRichTextRange GetRangeWithSameStyle(wxRichTextCtrl* ctrl, long pos, const wxRichTextAttr& style);
// Clears from attr each character attribute (colours, face, style, weight, underline, size) that both
// sets specify with the same value. True when any flag was cleared.
bool RemoveEqualCharacterAttributes(wxRichTextAttr& attr, const wxRichTextAttr& otherAttr);
