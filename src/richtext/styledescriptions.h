// Short readable lines saying what a style does, one per attribute the set specifies, for the style
// lists and formatting dialogs ("Font: Liberation Serif", "12pt", "Bold", "Line spacing: 120%").
//
// Contract: the lines are appended to the caller's array in a fixed order; attributes whose flag is not
// set give no line. The name lines are put in front of all others when asked for: a list style line
// before a paragraph style line, and a character style line before the character lines.
#pragma once

#include <wx/arrstr.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;

void DescribeCharacterAttributes(const wxRichTextAttr& attr, wxArrayString& lines, bool includeStyleName);
void DescribeParagraphAttributes(const wxRichTextAttr& attr, wxArrayString& lines, bool includeStyleName,
                                 bool includeListStyleName);

inline void wxDescribeCharacterAttributes(const wxRichTextAttr& attr, wxArrayString& lines,
                                          bool includeStyleName)
{
    DescribeCharacterAttributes(attr, lines, includeStyleName);
}
inline void wxDescribeParagraphAttributes(const wxRichTextAttr& attr, wxArrayString& lines,
                                          bool includeStyleName, bool includeListStyleName)
{
    DescribeParagraphAttributes(attr, lines, includeStyleName, includeListStyleName);
}
