// Display attributes from style attributes for whole-document passes. wxWidgets' own wxRichTextFontTable is
// the cache: it creates one font per distinct (size, style, weight, underline, face) and its copies share one
// cache, so a pass over thousands of paragraphs creates each font once. Build one table per pass and drop it
// afterwards; the fonts handed out stay valid.
#pragma once

#include <wx/richtext/richtextbuffer.h>

// The attribute set with its font taken from the table (only when the source names a font attribute); the
// result's flags are exactly the source's.
wxTextAttrEx wxRichTextAttrToTextAttrEx(const wxRichTextAttr& attr, wxRichTextFontTable& fontTable);
