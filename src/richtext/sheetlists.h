// Walking a style sheet's definition lists in linear time. wxRichTextStyleSheet::GetParagraphStyle(n) and
// its kin step through a linked list to the n-th entry, so a loop over them is quadratic in the number of
// styles; documents with many automatic styles need the lists themselves.
#pragma once

#include <wx/list.h>
#include <wx/richtext/richtextstyles.h>

// The kinds of the by-kind access: 0 paragraph, 1 character, 2 list.
enum
{
    wxRICHTEXT_STYLE_KIND_PARAGRAPH = 0,
    wxRICHTEXT_STYLE_KIND_CHARACTER = 1,
    wxRICHTEXT_STYLE_KIND_LIST = 2
};

// The sheet's own list of definitions of a kind; an empty list for other kinds.
const wxList& wxGetStyleSheetList(const wxRichTextStyleSheet* sheet, int kind);

// Calls visit(definition) for each definition of the kind in list order, as the definition class of the kind;
// stops early when visit answers false. Answers whether the walk went to the end.
template <typename Definition, typename Visit>
bool wxForEachStyleDefinition(const wxRichTextStyleSheet* sheet, int kind, Visit visit)
{
    if (!sheet)
        return true;
    for (wxList::compatibility_iterator node = wxGetStyleSheetList(sheet, kind).GetFirst(); node; node = node->GetNext())
        if (!visit(static_cast<Definition*>(node->GetData())))
            return false;
    return true;
}

// A new copy of the definition of its own class (list, paragraph or character style): name, base, next
// style, description, attributes and list levels. Null for null. The caller owns the copy.
wxRichTextStyleDefinition* wxCloneStyleDefinition(const wxRichTextStyleDefinition* def);
// Hands the definition to the sheet's list of the kind; the sheet owns it afterwards. False, leaving the
// definition the caller's, for a null sheet or another kind number.
bool wxAddStyleDefinitionOfKind(wxRichTextStyleSheet* sheet, int kind, wxRichTextStyleDefinition* def);
// Copies the source definition's fields onto the target of the same kind (the target keeps its sheet).
void wxAssignStyleDefinition(wxRichTextStyleDefinition* target, const wxRichTextStyleDefinition* source);
