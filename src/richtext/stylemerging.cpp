/*
 * Brings the definitions of one style sheet into another and keeps style names in content and in
 * base references matching. Plain merging copies or overwrites by name; importing gives clashing
 * styles a numbered name and records old and new names in parallel arrays, the form
 * wxRichTextStyleNameMap also uses to rename references. MergeUsedStyles starts from the names
 * that content uses and follows their bases. Merging and importing search the target through
 * wxRichTextFastStyleSheet, an index that must be refreshed when something else adds to the sheet,
 * as ConvertAutomaticParagraphStyle does after its helper calls.
 */
#include "richtext/stylemerging.h"

#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/formattingwalk.h"
#include "richtext/objectiterator.h"
#include "richtext/sheetlists.h"
#include "richtext/styledefinitions.h"

#include <wx/richtext/richtextstyles.h>
#include <wx/tokenzr.h>

#include <memory>
#include <vector>

namespace {

const int kMergingKinds[] = {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_LIST,
                             wxRICHTEXT_STYLE_KIND_CHARACTER};

// A definition of the kind in the lookup's sheet, then in the sheets chained behind it (which the lookup does
// not index).
wxRichTextStyleDefinition* MergingFind(wxRichTextFastStyleSheet& lookup, int kind, const wxString& name)
{
    wxRichTextStyleDefinition* def = nullptr;
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH: def = lookup.FindParagraphStyle(name); break;
    case wxRICHTEXT_STYLE_KIND_CHARACTER: def = lookup.FindCharacterStyle(name); break;
    case wxRICHTEXT_STYLE_KIND_LIST: def = lookup.FindListStyle(name); break;
    default: return nullptr;
    }
    wxRichTextStyleSheet* sheet = lookup.GetStyleSheet();
    // The chain is asked only after the lookup misses, so a definition in the target's own sheet
    // hides one of the same name behind it.
    if (!def && sheet && sheet->GetNextSheet())
        def = FindStyleOfKindInChain(sheet->GetNextSheet(), kind, name);
    return def;
}

// Adds a copy of the definition under the name through the lookup, which indexes it.
void MergingAddCopy(wxRichTextFastStyleSheet& lookup, int kind, const wxRichTextStyleDefinition* def,
                    const wxString& name)
{
    wxRichTextStyleDefinition* copy = wxCloneStyleDefinition(def);
    if (!copy)
        return;
    // The name is set before the definition is added, since the lookup indexes it by name. The add
    // hands the copy over, so it is not deleted here.
    copy->SetName(name);
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH:
        lookup.AddParagraphStyle(static_cast<wxRichTextParagraphStyleDefinition*>(copy));
        break;
    case wxRICHTEXT_STYLE_KIND_CHARACTER:
        lookup.AddCharacterStyle(static_cast<wxRichTextCharacterStyleDefinition*>(copy));
        break;
    default: lookup.AddListStyle(static_cast<wxRichTextListStyleDefinition*>(copy)); break;
    }
}

void MergingRemove(wxRichTextFastStyleSheet& lookup, int kind, wxRichTextStyleDefinition* def)
{
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH: lookup.RemoveParagraphStyle(def, true); break;
    case wxRICHTEXT_STYLE_KIND_CHARACTER: lookup.RemoveCharacterStyle(def, true); break;
    default: lookup.RemoveListStyle(def, true); break;
    }
}

template <typename Pick>
void MergingMergeKind(wxRichTextStyleSheet* source, wxRichTextFastStyleSheet& lookup, int kind, bool overwrite,
                      Pick pick)
{
    wxForEachStyleDefinition<wxRichTextStyleDefinition>(source, kind, [&](wxRichTextStyleDefinition* def) {
        if (!pick(def->GetName()))
            return true;
        // The search also covers sheets chained behind the target, so a name found there stops the
        // copy, and with overwrite that chained definition is the one rewritten. When existing and
        // def are the same object, the assignment is skipped.
        wxRichTextStyleDefinition* existing = MergingFind(lookup, kind, def->GetName());
        if (!existing)
            MergingAddCopy(lookup, kind, def, def->GetName());
        else if (overwrite && existing != def)
            wxAssignStyleDefinition(existing, def);
        return true;
    });
}

template <typename Pick>
bool MergingMerge(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, bool overwrite, bool emptyFirst,
                  Pick pick)
{
    if (!source || !target)
        return false;
    wxRichTextFastStyleSheet lookup(target);
    if (emptyFirst)
        for (int kind : {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_CHARACTER, wxRICHTEXT_STYLE_KIND_LIST})
        {
            // The definitions are collected first, because removing them during the walk would
            // change the list being walked. Removal goes through the lookup so that its index
            // stays in step with the sheet.
            std::vector<wxRichTextStyleDefinition*> all;
            wxForEachStyleDefinition<wxRichTextStyleDefinition>(target, kind, [&](wxRichTextStyleDefinition* def) {
                all.push_back(def);
                return true;
            });
            for (wxRichTextStyleDefinition* def : all)
                MergingRemove(lookup, kind, def);
        }
    for (int kind : kMergingKinds)
        MergingMergeKind(source, lookup, kind, overwrite, pick);
    return true;
}

long MergingNameFlag(int kind)
{
    switch (kind)
    {
    case wxRICHTEXT_STYLE_KIND_PARAGRAPH: return wxTEXT_ATTR_PARAGRAPH_STYLE_NAME;
    case wxRICHTEXT_STYLE_KIND_CHARACTER: return wxTEXT_ATTR_CHARACTER_STYLE_NAME;
    default: return wxTEXT_ATTR_LIST_STYLE_NAME;
    }
}

// A definition merged with its bases as the target resolves them, without the kind's own name.
wxRichTextAttr MergingComparable(const wxRichTextStyleDefinition* def, wxRichTextStyleSheet* target, int kind)
{
    // Both sides of a comparison are resolved against the target, so a source style is judged by
    // how it would look there, with the target's bases. The kind's own name is dropped because
    // "Quote" and "Quote_1" may be the same in everything else.
    wxRichTextAttr attr = def->GetStyleMergedWithBase(target);
    attr.RemoveFlag(MergingNameFlag(kind));
    return attr;
}

// a and b come by value because the face flag may be cleared in them. Without withFace, two
// paragraph styles that differ only in the face count as equal; for lists the levels must match as
// well.
bool MergingEqual(int kind, wxRichTextAttr a, wxRichTextAttr b, const wxRichTextStyleDefinition* s,
                  const wxRichTextStyleDefinition* t, bool withFace)
{
    if (!withFace && kind == wxRICHTEXT_STYLE_KIND_PARAGRAPH)
    {
        a.RemoveFlag(wxTEXT_ATTR_FONT_FACE);
        b.RemoveFlag(wxTEXT_ATTR_FONT_FACE);
    }
    if (!(a == b))
        return false;
    return kind != wxRICHTEXT_STYLE_KIND_LIST ||
           ListStyleLevelsEqual(static_cast<const wxRichTextListStyleDefinition*>(s),
                                static_cast<const wxRichTextListStyleDefinition*>(t));
}

// A numbered name's stem: the name without a trailing "_" and digits, unless that "_" is its first character
// ("Block_Quote" keeps its whole name, "Quote_3" gives "Quote", "_3" stays).
wxString MergingStemOf(const wxString& name)
{
    // Only one number is taken off: "Quote_2_3" gives "Quote_2". A name ending in "_" has nothing
    // after the bar and stays whole.
    const size_t bar = name.rfind(wxS('_'));
    if (bar == wxString::npos || bar == 0 || bar + 1 >= name.length() || !name.substr(bar + 1).IsNumber())
        return name;
    return name.Left(bar);
}

bool MergingIsNumberedFrom(const wxString& name, const wxString& stem)
{
    return name.length() > stem.length() + 1 && name.StartsWith(stem + wxS("_")) &&
           name.substr(stem.length() + 1).IsNumber();
}

// The members are references, so copies of this struct still write to the caller's arrays. The new
// name at an index belongs to the old name at that index, and the first record of an old name
// wins.
struct MergingRenames
{
    wxArrayString& oldNames;
    wxArrayString& newNames;

    void Record(const wxString& from, const wxString& to)
    {
        if (oldNames.Index(from) != wxNOT_FOUND)
            return;
        oldNames.Add(from);
        newNames.Add(to);
    }
};

// One style of the source into the target, by the loop of the import.
void MergingImportStyle(wxRichTextStyleDefinition* s, int kind, wxRichTextStyleSheet* target,
                        wxRichTextFastStyleSheet& lookup, MergingRenames& renames, bool automaticOnly,
                        bool reuseNumbered, wxArrayString& newToTarget)
{
    const wxString sourceName = s->GetName();
    const wxRichTextAttr a = MergingComparable(s, target, kind);
    // newToTarget gathers the names this import puts in the target; only those may have their base
    // renamed later, so definitions the target already had keep theirs.
    if (!MergingFind(lookup, kind, sourceName))
        newToTarget.Add(sourceName);
    wxString candidate = sourceName;
    for (int j = 1;;)
    {
        wxRichTextStyleDefinition* existing = MergingFind(lookup, kind, candidate);
        if (!existing)
        {
            MergingAddCopy(lookup, kind, s, candidate);
            if (candidate != sourceName)
            {
                renames.Record(sourceName, candidate);
                newToTarget.Add(candidate);
            }
            return;
        }
        // The target's definition is used as it is, even if a paragraph style's face differs,
        // because the face is left out of this comparison.
        if (MergingEqual(kind, a, MergingComparable(existing, target, kind), s, existing, false))
        {
            if (candidate != sourceName)
                renames.Record(sourceName, candidate);
            return;
        }
        const wxString stem = MergingStemOf(candidate);
        // Looks for an equal style under a numbered name before making another copy. Here the face
        // must match too, and the lambda returns false once it has a hit.
        if (!automaticOnly && reuseNumbered)
        {
            wxRichTextStyleDefinition* reused = nullptr;
            wxForEachStyleDefinition<wxRichTextStyleDefinition>(target, kind, [&](wxRichTextStyleDefinition* t) {
                if (MergingIsNumberedFrom(t->GetName(), stem) &&
                    MergingEqual(kind, a, MergingComparable(t, target, kind), s, t, true))
                    reused = t;
                return reused == nullptr;
            });
            if (reused)
            {
                renames.Record(sourceName, reused->GetName());
                return;
            }
        }
        // Ends on a free name, so the next pass adds the copy there. If the target has different
        // definitions "Quote" and "Quote_1", an incoming "Quote" tries "Quote_1", finds it taken,
        // settles on "Quote_2" and is recorded as "Quote" to "Quote_2".
        do
            candidate = wxString::Format(wxS("%s_%d"), stem, j++);
        while (MergingFind(lookup, kind, candidate));
    }
}

// Following one name chain of MergeUsedStyles.
struct MergingUsedChains
{
    wxRichTextStyleSheet* sheetA;
    wxRichTextStyleSheet* sheetB;
    bool bWins;
    int count = 0;
    // "kind:name" of definitions already made equal, and of names whose chains were followed.
    wxArrayString madeEqual;
    wxArrayString followed;

    void Follow(int kind, const wxString& first)
    {
        const wxString key = wxString::Format(wxS("%d:"), kind);
        if (followed.Index(key + first) != wxNOT_FOUND)
            return;
        followed.Add(key + first);
        wxArrayString seen;
        // seen covers this chain only and ends a loop of bases. followed covers the whole run but
        // holds only the names that chains began with, so two chains can meet on a shared base;
        // madeEqual then keeps that base from being written or counted twice.
        for (wxString name = first; !name.empty() && seen.Index(name) == wxNOT_FOUND;)
        {
            seen.Add(name);
            wxRichTextStyleDefinition* a = FindStyleOfKindInChain(sheetA, kind, name);
            if (!a)
                break;
            // Read before the assignment below, which can overwrite a and with it the base name.
            // Automatic styles are passed through without being copied or made equal, and the walk
            // goes on to their base.
            wxString next = a->GetBaseStyle();
            if (!IsAutomaticStyleName(name))
            {
                wxRichTextStyleDefinition* b = FindStyleOfKindInChain(sheetB, kind, name);
                if (!b)
                {
                    wxRichTextStyleDefinition* copy = wxCloneStyleDefinition(a);
                    // The sheet owns the copy once the add succeeds; after a failure it still
                    // belongs to this function, which deletes it.
                    if (wxAddStyleDefinitionOfKind(sheetB, kind, copy))
                        ++count;
                    else
                        delete copy;
                }
                else
                {
                    const bool first = madeEqual.Index(key + name) == wxNOT_FOUND;
                    if (first)
                    {
                        madeEqual.Add(key + name);
                        wxAssignStyleDefinition(bWins ? a : b, bWins ? b : a);
                        ++count;
                    }
                    if (bWins)
                        next = b->GetBaseStyle();
                }
            }
            name = next;
        }
    }
};

bool MergingRenameIn(wxRichTextObject* content, const wxArrayString& oldNames, const wxArrayString& newNames,
                     bool paragraphs)
{
    if (oldNames.empty())
        return false;
    wxRichTextObjectIterator it(content);
    for (paragraphs ? it.FirstParagraph() : it.First();
         paragraphs ? it.IsParagraph() : it.IsCurrentObjectIncluded(); paragraphs ? it.NextParagraph() : it.Next())
    {
        wxRichTextAttr& attr = it.GetObject()->GetAttributes();
        const bool flagSet = paragraphs ? attr.HasParagraphStyleName() : attr.HasCharacterStyleName();
        // Each visit makes one lookup, so renames do not run on: with A to B and B to C in the
        // arrays, an object with A ends as B. A name without its flag is left alone.
        const int index = oldNames.Index(paragraphs ? attr.GetParagraphStyleName() : attr.GetCharacterStyleName());
        if (!flagSet || index == wxNOT_FOUND)
            continue;
        if (paragraphs)
            attr.SetParagraphStyleName(newNames[index]);
        else
            attr.SetCharacterStyleName(newNames[index]);
    }
    return true;
}

bool MergingRenameBases(wxRichTextStyleSheet* sheet, int kind, const wxArrayString& oldNames,
                        const wxArrayString& newNames)
{
    if (oldNames.empty())
        return false;
    wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, kind, [&](wxRichTextStyleDefinition* def) {
        // Changes only the bases that definitions refer to; their own names stay. An empty base
        // means no base and is never looked up.
        const int index = def->GetBaseStyle().empty() ? wxNOT_FOUND : oldNames.Index(def->GetBaseStyle());
        if (index != wxNOT_FOUND)
            def->SetBaseStyle(newNames[index]);
        return true;
    });
    return true;
}

// The character attributes a paragraph style can carry, and those a child keeps as its own look.
constexpr long kMergingCharacterFlags = wxRICHTEXT_FORMATTING_CHARACTER_MASK;
constexpr long kMergingOwnLookFlags = wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_BACKGROUND_COLOUR | wxTEXT_ATTR_FONT_FACE |
                                      wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_FONT_ITALIC |
                                      wxTEXT_ATTR_FONT_UNDERLINE | wxTEXT_ATTR_EFFECTS;
// The style name is taken out so that a name alone does not make MergingGiveParagraphAttributes
// ask for an automatic style.
constexpr long kMergingParagraphFlags = wxRICHTEXT_FORMATTING_PARAGRAPH_MASK & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME;

wxRichTextAttr MergingOnly(const wxRichTextAttr& attr, long flags)
{
    wxRichTextAttr only(attr);
    only.SetFlags(attr.GetFlags() & flags);
    return only;
}

// Part of the conversion: the paragraph's own attributes without the style's character ones.
void MergingGiveParagraphAttributes(wxRichTextParagraph* para, const wxRichTextAttr& style, const wxString& base,
                                    wxRichTextFastStyleSheet& lookup, wxAutomaticStylesHelper& helper)
{
    wxRichTextAttr attr;
    // With paragraph attributes left over, say an indent, the paragraph needs an automatic style
    // on the same base that holds just these. With none, it goes straight to the base style.
    if (style.GetFlags() & kMergingParagraphFlags)
    {
        bool created = false;
        wxRichTextParagraphStyleDefinition* def =
            helper.FindOrAddAutomaticParagraphStyle(MergingOnly(style, kMergingParagraphFlags), base, created);
        // The helper adds to the sheet without going through the lookup, so the index is refreshed
        // before it resolves the new definition.
        if (created)
            lookup.Refresh();
        if (!def)
            return;
        attr = lookup.GetStyleMergedWithBase(def);
        attr.SetParagraphStyleName(def->GetName());
    }
    else
    {
        if (wxRichTextParagraphStyleDefinition* baseDef = lookup.FindParagraphStyle(base))
            attr = lookup.GetStyleMergedWithBase(baseDef);
        attr.SetParagraphStyleName(base);
    }
    para->SetAttributes(attr);
}

} // namespace

// Moves the character attributes of an automatic paragraph style down to the text. An automatic
// style on "Body" with bold and an indent gives way to one with the indent only, and bold is set
// on the paragraph's characters. Returns false, with nothing changed, unless the style is
// automatic, has a base that is not automatic, and holds character attributes. With a
// characterMask of -1, or one that shares a flag with the style, the children's own look is put
// back on top.
bool ConvertAutomaticParagraphStyle(wxRichTextParagraph* para, wxRichTextFastStyleSheet& lookup,
                                    wxRichTextParagraphLayoutBox* buffer, wxRichTextParagraphLayoutBox* rangeBuffer,
                                    long characterMask)
{
    if (!para || !buffer)
        return false;
    const wxRichTextAttr& own = para->GetAttributes();
    const wxString name = own.GetParagraphStyleName();
    if (!own.HasParagraphStyleName() || name.empty() || !IsAutomaticStyleName(name))
        return false;
    wxRichTextParagraphStyleDefinition* def = lookup.FindParagraphStyle(name);
    const wxString base = def ? def->GetBaseStyle() : wxString();
    if (base.empty() || IsAutomaticStyleName(base))
        return false;
    wxRichTextAttr style = def->GetStyle();
    style.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    const long characterFlags = style.GetFlags() & kMergingCharacterFlags;
    if (!characterFlags)
        return false;
    // Ranges first: the kept copy's children tell where each child's own look goes back.
    buffer->UpdateRanges();
    // The copy is made before the calls below change the paragraph. With a mask that shares no
    // flag with the style there is no copy, and the children's earlier look is not put back.
    std::unique_ptr<wxRichTextParagraph> kept;
    if (characterMask == -1 || (characterMask & characterFlags))
        kept.reset(new wxRichTextParagraph(*para));

    wxAutomaticStylesHelper helper(buffer);
    MergingGiveParagraphAttributes(para, style, base, lookup, helper);
    const wxRichTextRange range = para->GetRange();
    // The paragraph's end is passed as it is, but a child's end below gets 1 added: a child on
    // positions 5 to 8 is given as 5 and 9. Keep the two forms apart when changing the ranges.
    helper.SetStyle(wxRichTextRange(range.GetStart(), range.GetEnd()), MergingOnly(style, characterFlags),
                    wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    lookup.Refresh();
    if (!kept)
        return true;
    if (rangeBuffer)
        rangeBuffer->UpdateRanges();
    for (wxRichTextObjectList::compatibility_iterator node = kept->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        const wxRichTextAttr look = MergingOnly(child->GetAttributes(), kMergingOwnLookFlags);
        if (look.GetFlags() == 0)
            continue;
        const wxRichTextRange childRange = child->GetRange();
        helper.SetStyle(wxRichTextRange(childRange.GetStart(), childRange.GetEnd() + 1), look,
                        wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
        lookup.Refresh();
    }
    return true;
}

bool MergeStyleSheet(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, bool overwrite,
                     bool automaticOnly, bool emptyFirst)
{
    return MergingMerge(source, target, overwrite, emptyFirst,
                        [automaticOnly](const wxString& name) { return !automaticOnly || IsAutomaticStyleName(name); });
}

bool CopyStyleSheet(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target)
{
    // The target is emptied before the source is read, so the two must be different sheets.
    return MergeStyleSheet(source, target, true, false, true);
}

bool CopySelectedStyles(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, bool overwrite,
                        bool withAutomatic, bool withNamed)
{
    return MergingMerge(source, target, overwrite, false, [withAutomatic, withNamed](const wxString& name) {
        return IsAutomaticStyleName(name) ? withAutomatic : withNamed;
    });
}

// Makes the source's styles available in the target without changing the attributes of definitions
// already there, and reports renames in the arrays. One call handles either the automatic or the
// named styles, depending on automaticOnly, so both groups take two calls. A missing sheet counts
// as success with nothing done.
bool ImportStylesWithRenaming(wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                              wxArrayString& oldParagraphNames, wxArrayString& newParagraphNames,
                              wxArrayString& oldCharacterNames, wxArrayString& newCharacterNames, wxArrayString&,
                              wxArrayString&, wxArrayString& oldListNames, wxArrayString& newListNames,
                              bool automaticOnly, bool reuseNumbered)
{
    if (!target || !source)
        return true;
    wxRichTextFastStyleSheet lookup(target);
    const struct
    {
        int kind;
        MergingRenames renames;
    } kinds[] = {{wxRICHTEXT_STYLE_KIND_PARAGRAPH, {oldParagraphNames, newParagraphNames}},
                 {wxRICHTEXT_STYLE_KIND_CHARACTER, {oldCharacterNames, newCharacterNames}},
                 {wxRICHTEXT_STYLE_KIND_LIST, {oldListNames, newListNames}}};
    for (const auto& entry : kinds)
    {
        MergingRenames renames = entry.renames;
        wxArrayString newToTarget;
        std::vector<wxRichTextStyleDefinition*> styles;
        wxForEachStyleDefinition<wxRichTextStyleDefinition>(source, entry.kind, [&](wxRichTextStyleDefinition* s) {
            styles.push_back(s);
            return true;
        });
        for (wxRichTextStyleDefinition* s : styles)
        {
            // Names already in the old names array, whether from the caller or from an earlier
            // style, have their answer and are skipped.
            if (IsAutomaticStyleName(s->GetName()) != automaticOnly || renames.oldNames.Index(s->GetName()) != wxNOT_FOUND)
                continue;
            MergingImportStyle(s, entry.kind, target, lookup, renames, automaticOnly, reuseNumbered, newToTarget);
        }
        if (automaticOnly)
            continue;
        // Runs after the whole kind is imported, because a base may be renamed after its child was
        // copied: "Child" on "Quote" comes in first, "Quote" then becomes "Quote_2", and this loop
        // moves "Child" to "Quote_2".
        for (const wxString& name : newToTarget)
        {
            wxRichTextStyleDefinition* def = MergingFind(lookup, entry.kind, name);
            const int index = def ? renames.oldNames.Index(def->GetBaseStyle()) : wxNOT_FOUND;
            if (index != wxNOT_FOUND && !def->GetBaseStyle().empty())
                def->SetBaseStyle(renames.newNames[index]);
        }
    }
    return true;
}

int MergeUsedStyles(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* sheetA, wxRichTextStyleSheet* sheetB,
                    bool bWins)
{
    if (!content || !sheetA || !sheetB)
        return 0;
    // One record serves both walks below, so a name used by many objects is followed once per
    // kind.
    MergingUsedChains chains{sheetA, sheetB, bWins, 0, {}, {}};
    wxRichTextObjectIterator paragraphs(content);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        const wxRichTextAttr& attr = paragraphs.GetParagraph()->GetAttributes();
        if (attr.HasParagraphStyleName() && !attr.GetParagraphStyleName().empty())
            chains.Follow(wxRICHTEXT_STYLE_KIND_PARAGRAPH, attr.GetParagraphStyleName());
        if (attr.HasListStyleName() || !attr.GetListStyleName().empty())
            chains.Follow(wxRICHTEXT_STYLE_KIND_LIST, attr.GetListStyleName());
    }
    wxRichTextObjectIterator objects(content);
    for (objects.First(); objects.IsCurrentObjectIncluded(); objects.Next())
    {
        const wxRichTextAttr& attr = objects.GetObject()->GetAttributes();
        if (attr.HasCharacterStyleName() && !attr.GetCharacterStyleName().empty())
            chains.Follow(wxRICHTEXT_STYLE_KIND_CHARACTER, attr.GetCharacterStyleName());
    }
    return chains.count;
}

bool wxRichTextStyleNameMap::ParseRenames(const wxString& text)
{
    if (text.empty())
        return false;
    // Empty pieces are returned too and drop out below for lack of a colon. "A:B ; C | D : E:F"
    // gives A to B and D to "E:F", because the first colon divides and C has none. Pairs are added
    // to those already held, and a text without a usable pair still returns true.
    wxStringTokenizer pieces(text, wxS(";|"), wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens())
    {
        const wxString piece = pieces.GetNextToken();
        const int colon = piece.Find(wxS(':'));
        if (colon == wxNOT_FOUND)
            continue;
        wxString oldName = piece.Left(colon);
        wxString newName = piece.Mid(colon + 1);
        oldName.Trim(true).Trim(false);
        newName.Trim(true).Trim(false);
        if (oldName.empty() || newName.empty())
            continue;
        m_oldNames.Add(oldName);
        m_newNames.Add(newName);
    }
    return true;
}

// Paragraph and character renames use the same pairs, so the caller picks the kind by the method;
// a map without names gives false.
bool wxRichTextStyleNameMap::RenameBaseParagraphStyles(wxRichTextStyleSheet* sheet) const
{
    return MergingRenameBases(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, m_oldNames, m_newNames);
}

bool wxRichTextStyleNameMap::RenameBaseCharacterStyles(wxRichTextStyleSheet* sheet) const
{
    return MergingRenameBases(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, m_oldNames, m_newNames);
}

bool wxRichTextStyleNameMap::RenameParagraphStyleReferences(wxRichTextObject* content) const
{
    return MergingRenameIn(content, m_oldNames, m_newNames, true);
}

bool wxRichTextStyleNameMap::RenameCharacterStyleReferences(wxRichTextObject* content) const
{
    return MergingRenameIn(content, m_oldNames, m_newNames, false);
}
