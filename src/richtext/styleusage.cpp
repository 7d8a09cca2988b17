/*
 * Walks rich text to find which named styles it refers to, then prunes style sheets or rewrites
 * the references accordingly. Three recursive walks (count, collect, rename) share one shape: the
 * paragraph's names, each child's character style, then the text of a footnote the child carries,
 * one depth level further down. Each takes a struct of references to the caller's arrays. Removal
 * compares a sheet's definitions with names gathered beforehand, so gathering must finish before
 * anything is deleted. Imports run the other way: the sheet changes first and yields the tables
 * that the rename walk applies.
 */
#include "richtext/styleusage.h"

#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/specialobject.h"
#include "richtext/sheetlists.h"
#include "richtext/stylemerging.h"

#include <wx/list.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// Paragraph and character names need both the attribute flag and a non-empty text; a name left
// behind without its flag does not count as a reference.
bool StyleUsageNamePresent(bool flagSet, const wxString& name)
{
    return flagSet && !name.empty();
}

// Looser than the test above: for list names either the flag or a non-empty text is enough.
bool StyleUsageListNamePresent(const wxRichTextAttr& attr)
{
    return attr.HasListStyleName() || !attr.GetListStyleName().empty();
}

// Reads the footnote an object carries; false for anything else.
bool StyleUsageReadFootnote(wxRichTextObject* obj, wxRichTextSpecialObject& description, wxRichTextFootnote& note)
{
    // The checks run in this order because the type can be asked only after the description has
    // been filled from the object. On false, note is untouched, though description may already
    // have been written to.
    if (!IsSpecialObjectOfType(obj) || !description.ReadFromObject(obj) || description.GetType() != wxS("footnote"))
        return false;
    // The note is the caller's own object, so edits to its content reach the document only when
    // they are written back, as StyleUsageRenameIn does.
    note.ReadFromSpecialObject(description);
    return true;
}

// Linear search per call; the array keeps the order in which names were first met.
void StyleUsageAddOnce(wxArrayString& names, const wxString& name)
{
    if (names.Index(name) == wxNOT_FOUND)
        names.Add(name);
}

// Counts the name and every base after it; a name met twice ends the chain.
void StyleUsageCountChain(const wxString& first, bool paragraph, wxRichTextFastStyleSheet& lookup,
                          wxArrayString& names, wxArrayInt& counts)
{
    // Holds the names of this one chain only, whereas names and counts go on growing over the
    // whole walk. With A based on B and B based on A, a use of A adds one to each and stops when A
    // comes up again.
    wxArrayString seen;
    for (wxString name = first; !name.empty() && seen.Index(name) == wxNOT_FOUND;)
    {
        int index = names.Index(name);
        if (index == wxNOT_FOUND)
        {
            // Both arrays grow together, so that one index serves the two; callers must hand them
            // in with equal lengths.
            names.Add(name);
            counts.Add(0);
            index = static_cast<int>(names.size()) - 1;
        }
        // With Quote based on Body, two uses of Quote give Quote 2 and Body 2; one direct use of
        // Body then makes Body 3.
        ++counts[index];
        seen.Add(name);
        wxRichTextStyleDefinition* def = paragraph ? static_cast<wxRichTextStyleDefinition*>(lookup.FindParagraphStyle(name))
                                                   : lookup.FindCharacterStyle(name);
        // A name without a definition has been counted by now, but its chain ends here because no
        // base can be looked up.
        name = def ? def->GetBaseStyle() : wxString();
    }
}

// What a counting walk carries down its recursion. The members are references filled by position
// in CountStyleUsage, and the name arrays share a type, so a changed member order would swap
// results without a compile error.
struct StyleUsageCounts
{
    wxRichTextFastStyleSheet& lookup;
    wxArrayString& paragraphNames;
    wxArrayInt& paragraphCounts;
    wxArrayString& characterNames;
    wxArrayInt& characterCounts;
};

// The depth is 0 for the outer container and 1 for the text of a note directly in it. Paragraph
// names are counted per paragraph and character names per child, so a paragraph with three runs of
// one style adds three to it.
void StyleUsageCountIn(wxRichTextObject* container, StyleUsageCounts& into, int depth)
{
    wxRichTextObjectIterator paragraphs(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        wxRichTextParagraph* para = paragraphs.GetParagraph();
        const wxRichTextAttr& attr = para->GetAttributes();
        if (StyleUsageNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()))
            StyleUsageCountChain(attr.GetParagraphStyleName(), true, into.lookup, into.paragraphNames,
                                 into.paragraphCounts);
        for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            const wxRichTextAttr& run = node->GetData()->GetAttributes();
            if (StyleUsageNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()))
                StyleUsageCountChain(run.GetCharacterStyleName(), false, into.lookup, into.characterNames,
                                     into.characterCounts);
            wxRichTextSpecialObject description;
            wxRichTextFootnote note;
            // The depth test comes first, so at the limit a note is not even read. Notes without
            // any content are not descended into.
            if (depth < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH &&
                StyleUsageReadFootnote(node->GetData(), description, note) && note.GetContent().GetChildCount() > 0)
                StyleUsageCountIn(&note.GetContent(), into, depth + 1);
        }
    }
}

// Whether a name passes the filter of CollectUsedStyleNames.
bool StyleUsagePasses(const wxString& name, int which)
{
    // A value of which outside 0 to 2 lets no name through.
    return which == 0 || (which == 1 && !IsAutomaticStyleName(name)) || (which == 2 && IsAutomaticStyleName(name));
}

// The collecting walk's targets and its filter; which stays the same at every depth.
struct StyleUsageNames
{
    wxArrayString& paragraphNames;
    wxArrayString& characterNames;
    wxArrayString& listNames;
    int which;
};

// Gathers only the names the text itself carries. Base styles are not followed here, which is why
// no lookup is needed, unlike in StyleUsageCountIn.
void StyleUsageCollectIn(wxRichTextObject* container, StyleUsageNames& into, int depth)
{
    wxRichTextObjectIterator paragraphs(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        wxRichTextParagraph* para = paragraphs.GetParagraph();
        const wxRichTextAttr& attr = para->GetAttributes();
        if (StyleUsageNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()) &&
            StyleUsagePasses(attr.GetParagraphStyleName(), into.which))
            StyleUsageAddOnce(into.paragraphNames, attr.GetParagraphStyleName());
        // List names come from paragraph attributes alone; the children are asked only for
        // character styles.
        if (StyleUsageListNamePresent(attr) && StyleUsagePasses(attr.GetListStyleName(), into.which))
            StyleUsageAddOnce(into.listNames, attr.GetListStyleName());
        for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            const wxRichTextAttr& run = node->GetData()->GetAttributes();
            if (StyleUsageNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()) &&
                StyleUsagePasses(run.GetCharacterStyleName(), into.which))
                StyleUsageAddOnce(into.characterNames, run.GetCharacterStyleName());
            wxRichTextSpecialObject description;
            wxRichTextFootnote note;
            // The note is a temporary that is only read, so nothing has to be written back.
            if (depth < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH && StyleUsageReadFootnote(node->GetData(), description, note))
                StyleUsageCollectIn(&note.GetContent(), into, depth + 1);
        }
    }
}

// Three pairs of tables in step, borrowed from the caller for the length of the walk. All six
// members have the same type, so the initialiser in RenameStylesInBuffer has to keep this order.
struct StyleUsageRenames
{
    const wxArrayString& oldParagraphNames;
    const wxArrayString& newParagraphNames;
    const wxArrayString& oldCharacterNames;
    const wxArrayString& newCharacterNames;
    const wxArrayString& oldListNames;
    const wxArrayString& newListNames;
};

// The new name of a renamed one; empty when it is not in the table.
wxString StyleUsageNewName(const wxString& name, const wxArrayString& oldNames, const wxArrayString& newNames)
{
    // The first match wins if an old name is listed twice. An old name with no partner in a
    // shorter new array counts as not renamed, and so does one whose new name is empty.
    const int index = oldNames.Index(name);
    return index != wxNOT_FOUND && static_cast<size_t>(index) < newNames.size() ? newNames[index] : wxString();
}

// Changes the attributes in place. Each reference is looked up once against its old name, so
// renames do not cascade: with old names A, B and new names B, A the two are swapped.
void StyleUsageRenameIn(wxRichTextObject* container, const StyleUsageRenames& table, int depth)
{
    wxRichTextObjectIterator paragraphs(container, wxRICHTEXT_ITERATOR_REMOVAL_SAFE);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        wxRichTextParagraph* para = paragraphs.GetParagraph();
        wxRichTextAttr& attr = para->GetAttributes();
        wxString renamed;
        // The assignment inside the condition keeps the looked-up name for the setter below; an
        // empty result leaves the reference alone.
        if (StyleUsageNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()) &&
            !(renamed = StyleUsageNewName(attr.GetParagraphStyleName(), table.oldParagraphNames,
                                          table.newParagraphNames)).empty())
            attr.SetParagraphStyleName(renamed);
        if (StyleUsageListNamePresent(attr) &&
            !(renamed = StyleUsageNewName(attr.GetListStyleName(), table.oldListNames, table.newListNames)).empty())
            attr.SetListStyleName(renamed);
        for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            wxRichTextObject* child = node->GetData();
            wxRichTextAttr& run = child->GetAttributes();
            if (StyleUsageNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()) &&
                !(renamed = StyleUsageNewName(run.GetCharacterStyleName(), table.oldCharacterNames,
                                              table.newCharacterNames)).empty())
                run.SetCharacterStyleName(renamed);
            wxRichTextSpecialObject description;
            wxRichTextFootnote note;
            // Here the carrier must also be a wxRichTextImage, a test the counting and collecting
            // walks do not make.
            if (depth < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH && dynamic_cast<wxRichTextImage*>(child) &&
                StyleUsageReadFootnote(child, description, note))
            {
                // The order matters: nested notes are renamed and stored in this note's content
                // first, then the note goes into the description, and the description into the
                // object. Without the last two steps the changes would be lost with the local
                // note.
                StyleUsageRenameIn(&note.GetContent(), table, depth + 1);
                note.WriteToSpecialObject(description);
                description.WriteToObject(child);
            }
        }
    }
}

// Removes and deletes the definition from whichever sheet of the chain holds it.
void StyleUsageRemoveFromChain(wxRichTextStyleSheet* sheet, wxRichTextStyleDefinition* def, bool paragraph)
{
    // A chain that loops back is not walked round for ever.
    for (int hops = 0; sheet && hops < 100; sheet = sheet->GetNextSheet(), ++hops)
        if (paragraph ? sheet->RemoveParagraphStyle(def, true) : sheet->RemoveCharacterStyle(def, true))
            return;
}

bool StyleUsageSortedNamesOfKind(wxRichTextStyleSheet* sheet, int kind, wxArrayString& names)
{
    // Names already in the array stay and are sorted along with the new ones, so the result can be
    // true even if the sheet adds nothing.
    wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, kind, [&](wxRichTextStyleDefinition* def) {
        names.Add(def->GetName());
        return true;
    });
    names.Sort();
    return !names.empty();
}

// Removes the kind's styles that go; the second sheet loses its styles of the same names.
int StyleUsageRemoveOfKind(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet, int kind,
                           const wxArrayString& used, bool automaticOnly)
{
    // Names are gathered first and deleted in a second pass, so the sheet's list does not change
    // while it is being iterated. Take a sheet with Body, Note and an automatic style T, and only
    // Body used: Note and T go, or T alone when automaticOnly is set.
    wxArrayString going;
    wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, kind, [&](wxRichTextStyleDefinition* def) {
        if (used.Index(def->GetName()) == wxNOT_FOUND && (!automaticOnly || IsAutomaticStyleName(def->GetName())))
            going.Add(def->GetName());
        return true;
    });
    const bool paragraph = kind == wxRICHTEXT_STYLE_KIND_PARAGRAPH;
    // Finds and removals go through this one lookup, so it takes part in each deletion.
    wxRichTextFastStyleSheet lookup(sheet);
    int count = 0;
    for (const wxString& name : going)
    {
        wxRichTextStyleDefinition* def = paragraph ? static_cast<wxRichTextStyleDefinition*>(lookup.FindParagraphStyle(name))
                                                   : lookup.FindCharacterStyle(name);
        // A name that no longer resolves is skipped and not counted.
        if (!def)
            continue;
        // Passing true deletes the definition, so def must not be touched after this. The name
        // stays valid because it is a copy held in going.
        if (paragraph)
            lookup.RemoveParagraphStyle(def, true);
        else
            lookup.RemoveCharacterStyle(def, true);
        ++count;
        // The second sheet is searched along its chain, only for names just removed from the
        // first, and its removals do not enter the count.
        if (wxRichTextStyleDefinition* second = secondSheet ? FindStyleOfKindInChain(secondSheet, kind, name) : nullptr)
            StyleUsageRemoveFromChain(secondSheet, second, paragraph);
    }
    return count;
}

} // namespace

// The index stays valid until Clear, as names are only ever appended by these methods.
int wxAutomaticStyleNames::AddParagraphStyleName(const wxString& name)
{
    StyleUsageAddOnce(m_paragraphStyleNames, name);
    return m_paragraphStyleNames.Index(name);
}

int wxAutomaticStyleNames::AddCharacterStyleName(const wxString& name)
{
    StyleUsageAddOnce(m_characterStyleNames, name);
    return m_characterStyleNames.Index(name);
}

void wxAutomaticStyleNames::Clear()
{
    m_paragraphStyleNames.clear();
    m_characterStyleNames.clear();
}

// Adds to what is already recorded, so several containers can be gathered one after another; call
// Clear first for a fresh record.
void wxAutomaticStyleNames::Collect(wxRichTextObject* container)
{
    wxForEachChildParagraph(container, [this](wxRichTextParagraph* para) {
        // A paragraph without children contributes nothing, not even its own paragraph style name.
        if (para->GetChildCount() == 0)
            return;
        const wxRichTextAttr& attr = para->GetAttributes();
        if (StyleUsageNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()) &&
            IsAutomaticStyleName(attr.GetParagraphStyleName()))
            AddParagraphStyleName(attr.GetParagraphStyleName());
        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            const wxRichTextAttr& run = child->GetData()->GetAttributes();
            if (StyleUsageNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()) &&
                IsAutomaticStyleName(run.GetCharacterStyleName()))
                AddCharacterStyleName(run.GetCharacterStyleName());
        }
    });
}

// Starts afresh, unlike Collect; a null control leaves the record empty.
void wxAutomaticStyleNames::CollectFromControl(wxRichTextCtrl* ctrl)
{
    Clear();
    if (ctrl)
        Collect(&ctrl->GetBuffer());
}

// Merging B, C into A, B gives A, B, C.
void wxAutomaticStyleNames::Merge(const wxAutomaticStyleNames& other)
{
    for (const wxString& name : other.m_paragraphStyleNames)
        StyleUsageAddOnce(m_paragraphStyleNames, name);
    for (const wxString& name : other.m_characterStyleNames)
        StyleUsageAddOnce(m_characterStyleNames, name);
}

// Existing entries are kept and raised, so calls for several buffers with the same arrays add up
// to one total.
void CountStyleUsage(wxRichTextObject* container, wxRichTextFastStyleSheet& lookup, wxArrayString& paragraphNames,
                     wxArrayInt& paragraphCounts, wxArrayString& characterNames, wxArrayInt& characterCounts)
{
    StyleUsageCounts into{lookup, paragraphNames, paragraphCounts, characterNames, characterCounts};
    StyleUsageCountIn(container, into, 0);
}

// A style is kept if at least one buffer uses it. With no buffers in the list nothing counts as
// used, so all the sheet's own paragraph and character styles become candidates for removal.
bool RemoveStylesUnusedInBuffers(wxList& buffers, wxRichTextStyleSheet* sheet)
{
    if (!sheet)
        return true;
    // Serves the counting only; StyleUsageRemoveOfKind builds its own lookup for the deletions.
    wxRichTextFastStyleSheet lookup(sheet);
    wxArrayString paragraphNames, characterNames;
    wxArrayInt paragraphCounts, characterCounts;
    // All buffers are counted before the first removal, since a style unused in one may be used in
    // the next.
    for (wxList::compatibility_iterator node = buffers.GetFirst(); node; node = node->GetNext())
        if (auto* buffer = dynamic_cast<wxRichTextBuffer*>(node->GetData()))
            CountStyleUsage(buffer, lookup, paragraphNames, paragraphCounts, characterNames, characterCounts);
    // Only the names matter here, not the counts. As the chain walk also records base styles, a
    // base of a used style is found among them and survives.
    StyleUsageRemoveOfKind(sheet, nullptr, wxRICHTEXT_STYLE_KIND_PARAGRAPH, paragraphNames, false);
    StyleUsageRemoveOfKind(sheet, nullptr, wxRICHTEXT_STYLE_KIND_CHARACTER, characterNames, false);
    return true;
}

bool RemoveStylesUnusedInBuffer(wxRichTextBuffer* buffer, wxRichTextStyleSheet* sheet)
{
    wxList buffers;
    // The list does not own its entries, so its end leaves the buffer alone. A null buffer gives
    // an empty list, which means that nothing is in use.
    if (buffer)
        buffers.Append(buffer);
    return RemoveStylesUnusedInBuffers(buffers, sheet);
}

bool GetParagraphStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names)
{
    return StyleUsageSortedNamesOfKind(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, names);
}

bool GetCharacterStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names)
{
    return StyleUsageSortedNamesOfKind(sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, names);
}

bool GetListStyleNames(wxRichTextStyleSheet* sheet, wxArrayString& names)
{
    return StyleUsageSortedNamesOfKind(sheet, wxRICHTEXT_STYLE_KIND_LIST, names);
}

// Appends behind what the list already holds. The pointers dangle once the sheet deletes a style,
// so do not keep them across a removal.
void GetAllStyleDefinitions(wxRichTextStyleSheet* sheet, wxList& definitions)
{
    for (int kind : {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_LIST, wxRICHTEXT_STYLE_KIND_CHARACTER})
        wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, kind, [&](wxRichTextStyleDefinition* def) {
            definitions.Append(def);
            return true;
        });
}

// Only the base links of other definitions change; a definition that is itself called oldName
// keeps its name.
int RenameBaseStyleReferences(wxRichTextStyleSheet* sheet, int kind, const wxString& oldName,
                              const wxString& newName)
{
    // The public kind numbers count from 1; the sheet's lists from 0.
    if (kind < 1 || kind > 3)
        return 0;
    const int listKind = kind == 1 ? wxRICHTEXT_STYLE_KIND_PARAGRAPH
                         : kind == 2 ? wxRICHTEXT_STYLE_KIND_CHARACTER
                                     : wxRICHTEXT_STYLE_KIND_LIST;
    int count = 0;
    wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, listKind, [&](wxRichTextStyleDefinition* def) {
        // Definitions without a base have an empty one, so an empty oldName matches them all. An
        // empty newName detaches the matching styles from their base.
        if (def->GetBaseStyle() == oldName)
        {
            def->SetBaseStyle(newName);
            ++count;
        }
        return true;
    });
    return count;
}

// The unnamed array is left untouched; the other three are added to, not cleared.
void CollectUsedStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames, wxArrayString& characterNames,
                           wxArrayString&, wxArrayString& listNames, int which)
{
    StyleUsageNames into{paragraphNames, characterNames, listNames, which};
    StyleUsageCollectIn(container, into, 0);
}

void CollectUsedAutomaticStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames,
                                    wxArrayString& characterNames, wxArrayString& unused)
{
    // Needed only to satisfy the call; the list names found are dropped.
    wxArrayString listNames;
    CollectUsedStyleNames(container, paragraphNames, characterNames, unused, listNames, 2);
}

void CollectAutomaticStyleNames(wxRichTextObject* container, wxArrayString& paragraphNames,
                                wxArrayString& characterNames, wxArrayString& unused)
{
    CollectUsedAutomaticStyleNames(container, paragraphNames, characterNames, unused);
    // Sorts the whole arrays, including names the caller had put in before.
    paragraphNames.Sort();
    characterNames.Sort();
}

// Names are compared within their kind: a used character style called X does not keep a paragraph
// style called X. The two removals do not depend on each other, so their order of evaluation does
// not matter.
int RemoveStylesNotIn(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet,
                      const wxArrayString& usedParagraphNames, const wxArrayString& usedCharacterNames,
                      const wxArrayString&, bool automaticOnly)
{
    if (!sheet)
        return 0;
    return StyleUsageRemoveOfKind(sheet, secondSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, usedParagraphNames,
                                  automaticOnly) +
           StyleUsageRemoveOfKind(sheet, secondSheet, wxRICHTEXT_STYLE_KIND_CHARACTER, usedCharacterNames,
                                  automaticOnly);
}

int RemoveUnusedAutomaticStylesNotIn(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet,
                                     const wxArrayString& usedParagraphNames,
                                     const wxArrayString& usedCharacterNames, const wxArrayString& unused)
{
    return RemoveStylesNotIn(sheet, secondSheet, usedParagraphNames, usedCharacterNames, unused, true);
}

int RemoveUnusedStyles(wxRichTextStyleSheet* sheet, wxRichTextStyleSheet* secondSheet, wxRichTextObject* container,
                       bool automaticOnly)
{
    wxArrayString paragraphNames, characterNames, unused, listNames;
    // With automaticOnly the filter 2 is enough, because other styles are never candidates for
    // removal and their use need not be known.
    CollectUsedStyleNames(container, paragraphNames, characterNames, unused, listNames, automaticOnly ? 2 : 0);
    return RemoveStylesNotIn(sheet, secondSheet, paragraphNames, characterNames, unused, automaticOnly);
}

bool RenameStylesInBuffer(wxRichTextObject* container, const wxArrayString& oldParagraphNames,
                          const wxArrayString& newParagraphNames, const wxArrayString& oldCharacterNames,
                          const wxArrayString& newCharacterNames, const wxArrayString&, const wxArrayString&,
                          const wxArrayString& oldListNames, const wxArrayString& newListNames)
{
    // Skips the walk, and with it the rewriting of every footnote it would reach. The two unnamed
    // arrays play no part in this test.
    if (oldParagraphNames.empty() && oldCharacterNames.empty() && oldListNames.empty())
        return true;
    const StyleUsageRenames table{oldParagraphNames, newParagraphNames, oldCharacterNames,
                                  newCharacterNames, oldListNames,      newListNames};
    StyleUsageRenameIn(container, table, 0);
    return true;
}

// With a null container the list stays empty, but the styles are still imported into the target.
bool ImportStylesIntoBuffer(wxRichTextObject* container, wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                            bool automaticOnly, bool reuseNumbered)
{
    wxList containers;
    if (container)
        containers.Append(container);
    return ImportStylesIntoBuffers(containers, target, source, automaticOnly, reuseNumbered);
}

bool ImportStylesIntoBuffers(wxList& containers, wxRichTextStyleSheet* target, wxRichTextStyleSheet* source,
                             bool automaticOnly, bool reuseNumbered)
{
    wxArrayString oldPara, newPara, oldChar, newChar, oldOther, newOther, oldList, newList;
    // Has to run before the loop, because it fills the tables that say which names were changed on
    // import.
    ImportStylesWithRenaming(target, source, oldPara, newPara, oldChar, newChar, oldOther, newOther, oldList, newList,
                             automaticOnly, reuseNumbered);
    // Every container gets the same tables, so equal old names end up equal in all of them.
    // Entries that are not rich text objects are passed over.
    for (wxList::compatibility_iterator node = containers.GetFirst(); node; node = node->GetNext())
        if (auto* container = dynamic_cast<wxRichTextObject*>(node->GetData()))
            RenameStylesInBuffer(container, oldPara, newPara, oldChar, newChar, oldOther, newOther, oldList, newList);
    return true;
}
