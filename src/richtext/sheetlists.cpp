/*
 * Gives access by kind number to a style sheet's definitions, and clones, adds or assigns them by
 * their real class. Callers hold plain base pointers, so dynamic_cast finds the class before a
 * constructor, an add method or a Copy is chosen. The lists are returned by reference and stay the
 * sheet's own.
 */
#include "richtext/sheetlists.h"

namespace {

// Reaches the sheet's protected lists through pointers to members, which a derived class may form.
struct StyleSheetListAccess : wxRichTextStyleSheet
{
    // A member pointer named through the derived class still has the base class type, so it
    // applies to a plain sheet without a downcast. For the three known kinds the sheet must not be
    // null, as it is dereferenced here.
    static const wxList& List(const wxRichTextStyleSheet* sheet, int kind)
    {
        // Static, so the returned reference stays valid after the call.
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

wxRichTextStyleDefinition* wxCloneStyleDefinition(const wxRichTextStyleDefinition* def)
{
    // List styles derive from paragraph styles, so they are tested first.
    if (auto* list = dynamic_cast<const wxRichTextListStyleDefinition*>(def))
        return new wxRichTextListStyleDefinition(*list);
    if (auto* para = dynamic_cast<const wxRichTextParagraphStyleDefinition*>(def))
        return new wxRichTextParagraphStyleDefinition(*para);
    if (auto* chr = dynamic_cast<const wxRichTextCharacterStyleDefinition*>(def))
        return new wxRichTextCharacterStyleDefinition(*chr);
    // Reached for null, since dynamic_cast of null gives null, and for a definition of some other
    // class.
    return nullptr;
}

bool wxAddStyleDefinitionOfKind(wxRichTextStyleSheet* sheet, int kind, wxRichTextStyleDefinition* def)
{
    if (!sheet || !def)
        return false;
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH:
        // The cast guards against a kind number that does not fit the object. A list style passes
        // it as well, being a paragraph style by inheritance, so kind 0 accepts one.
        if (auto* para = dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
            return sheet->AddParagraphStyle(para);
        return false;
    case wxRICHTEXT_STYLE_KIND_CHARACTER:
        if (auto* chr = dynamic_cast<wxRichTextCharacterStyleDefinition*>(def))
            return sheet->AddCharacterStyle(chr);
        return false;
    case wxRICHTEXT_STYLE_KIND_LIST:
        if (auto* list = dynamic_cast<wxRichTextListStyleDefinition*>(def))
            return sheet->AddListStyle(list);
        return false;
    default: return false;
    }
}

void wxAssignStyleDefinition(wxRichTextStyleDefinition* target, const wxRichTextStyleDefinition* source)
{
    if (!target || !source)
        return;
    auto* targetList = dynamic_cast<wxRichTextListStyleDefinition*>(target);
    auto* sourceList = dynamic_cast<const wxRichTextListStyleDefinition*>(source);
    // Both sides must be list styles for the levels to be copied. A list target with a plain
    // paragraph source falls to the paragraph copy below, which leaves the target's levels as they
    // are.
    if (targetList && sourceList)
    {
        targetList->Copy(*sourceList);
        return;
    }
    auto* targetPara = dynamic_cast<wxRichTextParagraphStyleDefinition*>(target);
    auto* sourcePara = dynamic_cast<const wxRichTextParagraphStyleDefinition*>(source);
    if (targetPara && sourcePara)
        targetPara->Copy(*sourcePara);
    else
        target->Copy(*source);
}
