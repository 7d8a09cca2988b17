#include "richtext/fonttable.h"

wxTextAttrEx wxRichTextAttrToTextAttrEx(const wxRichTextAttr& attr, wxRichTextFontTable& fontTable)
{
    // Every field the display attributes hold is copied (colours, alignment, tabs, indents, spacing, bullets,
    // style names, effects, outline level, URL and the rest), so nothing the source specifies is lost.
    wxTextAttrEx result(static_cast<const wxTextAttr&>(attr));
    const long fontFlags = attr.GetFlags() & (wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_WEIGHT |
                                              wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_UNDERLINE);
    if (fontFlags)
    {
        const wxFont font = fontTable.FindFont(attr);
        if (font.IsOk())
            result.SetFont(font, static_cast<int>(fontFlags & ~wxTEXT_ATTR_FONT_SIZE));
        // The font holds what the platform made of the request (a face it lacks, a size it rounds); the
        // stored set keeps what was asked for.
        result.SetFontFaceName(attr.GetFontFaceName());
    }
    result.SetFlags(attr.GetFlags());
    return result;
}
