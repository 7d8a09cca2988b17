/*
 * Keeps a hash index over one style sheet so that a style is found by name without walking the
 * sheet, and passes additions and removals on to that sheet. Keys are a kind prefix plus the name,
 * and the map holds borrowed pointers. Lookups by name consult only the index, so changes made
 * directly to the sheet stay unseen until Refresh or SetStyleSheet rebuilds it. The free functions
 * and the cursor at the end work on a plain sheet instead.
 */
#include "richtext/faststylesheet.h"

#include <wx/arrstr.h>
#include <wx/richtext/richtextstyles.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextFastStyleSheet, wxObject);

namespace {

const wxString kFastSheetParagraphKey = wxS("Paragraph:");
const wxString kFastSheetCharacterKey = wxS("Character:");
const wxString kFastSheetListKey = wxS("List:");

// The key prefix of a definition's kind; a list definition is also a paragraph definition, so it goes first.
const wxString& FastSheetPrefixOf(const wxRichTextStyleDefinition* def)
{
    if (dynamic_cast<const wxRichTextListStyleDefinition*>(def))
        return kFastSheetListKey;
    if (dynamic_cast<const wxRichTextCharacterStyleDefinition*>(def))
        return kFastSheetCharacterKey;
    return kFastSheetParagraphKey;
}

} // namespace

wxRichTextFastStyleSheet::wxRichTextFastStyleSheet(wxRichTextStyleSheet* sheet)
    : m_map(new wxRichTextStyleDefinitionMap(100)), m_sheet(sheet)
{
    if (m_sheet)
        BuildIndex();
}

wxRichTextFastStyleSheet::~wxRichTextFastStyleSheet()
{
    delete m_map;
}

// Needs a non-null m_sheet, which its callers check first. Of two same-named styles of one kind
// the later visited wins here, whereas IndexIfFree keeps the earlier.
void wxRichTextFastStyleSheet::BuildIndex()
{
    const struct
    {
        int kind;
        const wxString& prefix;
    } kinds[] = {{wxRICHTEXT_STYLE_KIND_PARAGRAPH, kFastSheetParagraphKey},
                 {wxRICHTEXT_STYLE_KIND_CHARACTER, kFastSheetCharacterKey},
                 {wxRICHTEXT_STYLE_KIND_LIST, kFastSheetListKey}};
    for (const auto& k : kinds)
        wxForEachStyleDefinition<wxRichTextStyleDefinition>(m_sheet, k.kind, [&](wxRichTextStyleDefinition* def) {
            (*m_map)[k.prefix + def->GetName()] = def;
            return true;
        });
}

wxRichTextStyleDefinition* wxRichTextFastStyleSheet::Lookup(const wxString& key) const
{
    // Uses find because operator[] would insert a null entry for a missing key, and IndexIfFree
    // would then treat that name as taken.
    wxRichTextStyleDefinitionMap::const_iterator it = m_map->find(key);
    return it == m_map->end() ? nullptr : it->second;
}

void wxRichTextFastStyleSheet::IndexIfFree(const wxString& key, wxRichTextStyleDefinition* def)
{
    if (m_map->find(key) == m_map->end())
        (*m_map)[key] = def;
}

// The unnamed flag has no effect in these finders. A missing key gives null, which dynamic_cast
// passes through.
wxRichTextParagraphStyleDefinition* wxRichTextFastStyleSheet::FindParagraphStyle(const wxString& name,
                                                                                 bool) const
{
    return dynamic_cast<wxRichTextParagraphStyleDefinition*>(Lookup(kFastSheetParagraphKey + name));
}

wxRichTextCharacterStyleDefinition* wxRichTextFastStyleSheet::FindCharacterStyle(const wxString& name,
                                                                                 bool) const
{
    return dynamic_cast<wxRichTextCharacterStyleDefinition*>(Lookup(kFastSheetCharacterKey + name));
}

wxRichTextListStyleDefinition* wxRichTextFastStyleSheet::FindListStyle(const wxString& name, bool) const
{
    return dynamic_cast<wxRichTextListStyleDefinition*>(Lookup(kFastSheetListKey + name));
}

// When several kinds share a name, the paragraph style wins, then the character style, then the
// list style.
wxRichTextStyleDefinition* wxRichTextFastStyleSheet::FindStyle(const wxString& name, bool) const
{
    for (const wxString* prefix : {&kFastSheetParagraphKey, &kFastSheetCharacterKey, &kFastSheetListKey})
        if (wxRichTextStyleDefinition* def = Lookup(*prefix + name))
            return def;
    return nullptr;
}

// Index and sheet are tested separately: an existing index entry is kept, and the sheet receives
// the definition only if no sheet in its chain has a paragraph style of that name. The answer is
// true in each case.
bool wxRichTextFastStyleSheet::AddParagraphStyle(wxRichTextParagraphStyleDefinition* def)
{
    IndexIfFree(kFastSheetParagraphKey + def->GetName(), def);
    if (m_sheet && !FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, def->GetName()))
        m_sheet->AddParagraphStyle(def);
    return true;
}

bool wxRichTextFastStyleSheet::AddCharacterStyle(wxRichTextCharacterStyleDefinition* def)
{
    IndexIfFree(kFastSheetCharacterKey + def->GetName(), def);
    if (m_sheet && !FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, def->GetName()))
        m_sheet->AddCharacterStyle(def);
    return true;
}

bool wxRichTextFastStyleSheet::AddListStyle(wxRichTextListStyleDefinition* def)
{
    IndexIfFree(kFastSheetListKey + def->GetName(), def);
    if (m_sheet && !FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_LIST, def->GetName()))
        m_sheet->AddListStyle(def);
    return true;
}

// Unlike the additions by kind, this does not search the chain first, and it returns the sheet's
// own answer, or false without a sheet.
bool wxRichTextFastStyleSheet::AddStyle(wxRichTextStyleDefinition* def)
{
    IndexIfFree(FastSheetPrefixOf(def) + def->GetName(), def);
    return m_sheet && m_sheet->AddStyle(def);
}

void wxRichTextFastStyleSheet::RenameParagraphStyle(wxRichTextStyleDefinition* def, const wxString& oldName,
                                                    const wxString& newName)
{
    // Erasing first keeps the entry when both names are equal. An entry already under the new name
    // is replaced, and neither the definition's own name nor the sheet changes here.
    m_map->erase(kFastSheetParagraphKey + oldName);
    (*m_map)[kFastSheetParagraphKey + newName] = def;
}

void wxRichTextFastStyleSheet::RenameCharacterStyle(wxRichTextStyleDefinition* def, const wxString& oldName,
                                                    const wxString& newName)
{
    m_map->erase(kFastSheetCharacterKey + oldName);
    (*m_map)[kFastSheetCharacterKey + newName] = def;
}

bool wxRichTextFastStyleSheet::RemoveParagraphStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    // The entry goes first because its key is read from the definition, which the sheet may free
    // when deleteStyle is true.
    m_map->erase(kFastSheetParagraphKey + def->GetName());
    return m_sheet && m_sheet->RemoveParagraphStyle(def, deleteStyle);
}

bool wxRichTextFastStyleSheet::RemoveCharacterStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    m_map->erase(kFastSheetCharacterKey + def->GetName());
    return m_sheet && m_sheet->RemoveCharacterStyle(def, deleteStyle);
}

bool wxRichTextFastStyleSheet::RemoveListStyle(wxRichTextStyleDefinition* def, bool deleteStyle)
{
    m_map->erase(kFastSheetListKey + def->GetName());
    return m_sheet && m_sheet->RemoveListStyle(def, deleteStyle);
}

bool wxRichTextFastStyleSheet::RemoveStyle(wxRichTextStyleDefinition* def)
{
    // Lists are tested before paragraphs because a list definition passes both casts and must be
    // erased under its own prefix. Passing false asks the sheet not to delete the object.
    if (dynamic_cast<wxRichTextListStyleDefinition*>(def))
        return RemoveListStyle(def, false);
    if (dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
        return RemoveParagraphStyle(def, false);
    if (dynamic_cast<wxRichTextCharacterStyleDefinition*>(def))
        return RemoveCharacterStyle(def, false);
    return false;
}

void wxRichTextFastStyleSheet::Clear()
{
    m_map->clear();
    m_sheet = nullptr;
}

void wxRichTextFastStyleSheet::Refresh()
{
    // Returns before clearing, so definitions indexed while there is no sheet are not lost.
    if (!m_sheet)
        return;
    m_map->clear();
    BuildIndex();
}

void wxRichTextFastStyleSheet::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    m_map->clear();
    m_sheet = sheet;
    if (m_sheet)
        BuildIndex();
}

// Follows base names through the index, then lays the styles over each other from the root down.
// With C based on B and B on A, the chain grows from {C} to {B, C} to {A, B, C}; if A sets size 10
// and C sets 12, the result has 12.
wxRichTextAttr wxRichTextFastStyleSheet::GetStyleMergedWithBase(wxRichTextStyleDefinition* def) const
{
    if (!def)
        return wxRichTextAttr();
    if (def->GetBaseStyle().empty())
        return def->GetStyle();
    auto findBase = [this, def](const wxString& name) -> wxRichTextStyleDefinition* {
        if (dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
            return FindParagraphStyle(name);
        if (dynamic_cast<wxRichTextCharacterStyleDefinition*>(def))
            return FindCharacterStyle(name);
        return FindStyle(name);
    };
    std::vector<wxRichTextStyleDefinition*> chain{def};
    wxArrayString seen;
    // Starting with the definition's own name ends the walk at once for a style based on itself; a
    // longer loop stops at the first repeated name.
    seen.Add(def->GetName());
    wxString baseName = def->GetBaseStyle();
    while (!baseName.empty() && seen.Index(baseName) == wxNOT_FOUND)
    {
        wxRichTextStyleDefinition* base = findBase(baseName);
        if (!base)
            break;
        // Goes in front because Apply lets a later style overwrite the attributes it sets, so the
        // most basic style must come first.
        chain.insert(chain.begin(), base);
        seen.Add(baseName);
        baseName = base->GetBaseStyle();
    }
    wxRichTextAttr merged;
    for (wxRichTextStyleDefinition* d : chain)
        merged.Apply(d->GetStyle(), nullptr);
    return merged;
}

size_t wxRichTextFastStyleSheet::GetCharacterStyleCount() const
{
    return m_sheet ? m_sheet->GetCharacterStyleCount() : 0;
}

size_t wxRichTextFastStyleSheet::GetParagraphStyleCount() const
{
    return m_sheet ? m_sheet->GetParagraphStyleCount() : 0;
}

size_t wxRichTextFastStyleSheet::GetListStyleCount() const
{
    return m_sheet ? m_sheet->GetListStyleCount() : 0;
}

// The three getters by index use m_sheet directly, so a sheet must be set; a loop bounded by the
// counts meets this, as they answer 0 without one.
wxRichTextCharacterStyleDefinition* wxRichTextFastStyleSheet::GetCharacterStyle(size_t n) const
{
    return m_sheet->GetCharacterStyle(n);
}

wxRichTextParagraphStyleDefinition* wxRichTextFastStyleSheet::GetParagraphStyle(size_t n) const
{
    return m_sheet->GetParagraphStyle(n);
}

wxRichTextListStyleDefinition* wxRichTextFastStyleSheet::GetListStyle(size_t n) const
{
    return m_sheet->GetListStyle(n);
}

wxRichTextStyleDefinition* FindStyleOfKindInChain(const wxRichTextStyleSheet* sheet, int kind, const wxString& name)
{
    std::vector<const wxRichTextStyleSheet*> visited;
    for (const wxRichTextStyleSheet* s = sheet; s; s = s->GetNextSheet())
    {
        // A chain that loops back ends the search.
        for (const wxRichTextStyleSheet* seen : visited)
            if (seen == s)
                return nullptr;
        visited.push_back(s);
        wxRichTextStyleDefinition* def = nullptr;
        switch (kind)
        {
        // The false keeps each search within one sheet, leaving the walk along the chain, and its
        // loop check, to this function.
        case wxRICHTEXT_STYLE_KIND_PARAGRAPH: def = s->FindParagraphStyle(name, false); break;
        case wxRICHTEXT_STYLE_KIND_CHARACTER: def = s->FindCharacterStyle(name, false); break;
        case wxRICHTEXT_STYLE_KIND_LIST: def = s->FindListStyle(name, false); break;
        default: return nullptr;
        }
        if (def)
            return def;
    }
    return nullptr;
}

size_t GetStyleCountByKind(const wxRichTextStyleSheet* sheet, int kind)
{
    if (!sheet)
        return 0;
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH: return sheet->GetParagraphStyleCount();
    case wxRICHTEXT_STYLE_KIND_CHARACTER: return sheet->GetCharacterStyleCount();
    case wxRICHTEXT_STYLE_KIND_LIST: return sheet->GetListStyleCount();
    default: return 0;
    }
}

wxRichTextStyleDefinition* GetStyleByKind(const wxRichTextStyleSheet* sheet, int kind, size_t index)
{
    // The count is 0 for a null sheet or an unknown kind, so this test covers both, and default
    // below can only mean a list style.
    if (index >= GetStyleCountByKind(sheet, kind))
        return nullptr;
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH: return sheet->GetParagraphStyle(index);
    case wxRICHTEXT_STYLE_KIND_CHARACTER: return sheet->GetCharacterStyle(index);
    default: return sheet->GetListStyle(index);
    }
}

bool wxRichTextStyleCursor::Reset(int options)
{
    if (!m_sheet)
        return false;
    m_kind = 0;
    m_position = 0;
    m_options = options;
    m_fresh = true;
    return true;
}

// Resumes at the stored kind and position. With two styles of kind 0, two calls return positions 0
// and 1; the third finds nothing at 2 and goes on to kind 1, position 0. This relies on the list
// kind having the highest value; once past it, further calls give null.
wxRichTextStyleDefinition* wxRichTextStyleCursor::Next()
{
    m_fresh = false;
    while (m_sheet && m_kind <= wxRICHTEXT_STYLE_KIND_LIST)
    {
        if (wxRichTextStyleDefinition* def = GetStyleByKind(m_sheet, m_kind, m_position))
        {
            ++m_position;
            return def;
        }
        ++m_kind;
        m_position = 0;
    }
    return nullptr;
}
