#include "richtext/sheetlists.h"

namespace {

// Reaches the sheet's protected lists through pointers to members, which a derived class may form.
struct StyleSheetListAccess : wxRichTextStyleSheet
{
    static const wxList& List(const wxRichTextStyleSheet* sheet, int kind)
    {
        static const wxList empty;
        switch (kind)
        {
        case wxRICHTEXT_STYLE_KIND_PARAGRAPH: return sheet->*(&StyleSheetListAccess::m_paragraphStyleDefinitions);
        case wxRICHTEXT_STYLE_KIND_CHARACTER: return sheet->*(&StyleSheetListAccess::m_characterStyleDefinitions);
        case wxRICHTEXT_STYLE_KIND_LIST: return sheet->*(&StyleSheetListAccess::m_listStyleDefinitions);
        default: return empty;
        }
    }
};

} // namespace

const wxList& wxGetStyleSheetList(const wxRichTextStyleSheet* sheet, int kind)
{
    return StyleSheetListAccess::List(sheet, kind);
}
