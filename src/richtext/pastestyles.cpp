/*
 * Carries styles between style sheets for pasted rich text, in two ways.
 * CreateStyleSheetFromContent fills a sheet from the attributes found in the content, first for
 * its paragraphs and then for its objects. ImportContentStyles starts from a source sheet instead:
 * CopyUsedStyles brings the styles the content names into the document and automatic sheets and
 * notes renamed ones in parallel lists, and ApplyStyleRenames then rewrites the references. That
 * order matters, because an automatic style can get another name in the receiving sheet, and the
 * content would otherwise go on naming the old one.
 */
#include "richtext/pastestyles.h"

#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/objectiterator.h"
#include "richtext/sheetlists.h"

#include <wx/richtext/richtextstyles.h>

namespace {

// Face and size given to pasted paragraphs whose formatting names neither.
const int kPasteStylesDefaultSize = 12;
const wxChar* const kPasteStylesDefaultFace = wxS("Times New Roman");

bool PasteStylesNameUsed(bool flagSet, const wxString& name)
{
    return flagSet && !name.empty();
}

// Adds a copy of the definition to the sheet; the copy is dropped when the sheet cannot take it.
void PasteStylesAddCopy(wxRichTextStyleSheet* sheet, int kind, const wxRichTextStyleDefinition* def)
{
    // The sheet owns the copy once it accepts it; until then it belongs to this function. The
    // source definition is left untouched, so both sheets can be given copies of the same one.
    wxRichTextStyleDefinition* copy = wxCloneStyleDefinition(def);
    if (!wxAddStyleDefinitionOfKind(sheet, kind, copy))
        delete copy;
}

// The receiving sheets and rename lists of one style kind (paragraph or character).
struct PasteStylesTarget
{
    wxRichTextStyleSheet* source;
    wxRichTextStyleSheet* documentSheet;
    wxRichTextStyleSheet* automaticSheet;
    int kind;
    // Parallel lists: the new name of oldNames[i] is newNames[i]. They are references to the
    // caller's arrays, so a target must not outlive them.
    wxArrayString& oldNames;
    wxArrayString& newNames;
    // Automatic names already brought in: a second paragraph of the same name would find everything in place.
    wxArrayString done;
};

// Copies the bases of an automatic style that the automatic-style sheet lacks, following the chain until a
// name repeats, is empty or is defined nowhere. Answers the number of bases copied.
int PasteStylesCopyBaseChain(PasteStylesTarget& target, const wxString& firstBase)
{
    // Counts bases, not copies: a base added to both the document sheet and the automatic sheet
    // counts once.
    int count = 0;
    wxArrayString seen;
    // The list of seen names ends the walk when styles are based on each other in a circle. With A
    // based on B and B based on A, the walk handles A and B and stops when A comes up again.
    for (wxString name = firstBase; !name.empty() && seen.Index(name) == wxNOT_FOUND;)
    {
        seen.Add(name);
        // A base the automatic sheet already has is not copied, but the walk goes on from that
        // sheet's definition, because a style further up the chain may still be lacking.
        wxRichTextStyleDefinition* def = FindStyleOfKindInChain(target.automaticSheet, target.kind, name);
        if (!def)
        {
            def = FindStyleOfKindInChain(target.source, target.kind, name);
            if (!def)
                break;
            // A style of this name in the document sheet is kept as it is, so pasting does not
            // change how existing text looks.
            if (!FindStyleOfKindInChain(target.documentSheet, target.kind, name))
                PasteStylesAddCopy(target.documentSheet, target.kind, def);
            PasteStylesAddCopy(target.automaticSheet, target.kind, def);
            ++count;
        }
        name = def->GetBaseStyle();
    }
    return count;
}

// Looks up the automatic style in the source and asks the helper for a style with the same
// attributes and base in the automatic sheet. The answer may bear another name, which is then
// noted for ApplyStyleRenames. Returns the number of bases copied, plus one if the helper made a
// new style.
int PasteStylesImportAutomatic(PasteStylesTarget& target, wxAutomaticStylesHelper& helper, const wxString& name)
{
    if (target.done.Index(name) != wxNOT_FOUND)
        return 0;
    // Marked before the lookup, so that a name the source does not define is also searched for
    // just once.
    target.done.Add(name);
    const wxRichTextStyleDefinition* def = FindStyleOfKindInChain(target.source, target.kind, name);
    if (!def)
        return 0;
    const wxRichTextAttr attr = def->GetStyle();
    const wxString base = def->GetBaseStyle();
    // The bases go in first, so that the automatic sheet can already resolve the base name when
    // the helper is asked for a style built on it.
    int count = PasteStylesCopyBaseChain(target, base);
    bool created = false;
    wxRichTextStyleDefinition* found =
        target.kind == wxRICHTEXT_STYLE_KIND_PARAGRAPH
            ? static_cast<wxRichTextStyleDefinition*>(
                  helper.FindOrAddAutomaticParagraphStyle(target.automaticSheet, attr, base, created, wxEmptyString,
                                                          false, 0))
            : helper.FindOrAddAutomaticCharacterStyle(target.automaticSheet, attr, base, created);
    // A name is listed once, since the lookup in PasteStylesRenamed takes the first match and
    // would ignore a second entry.
    if (found && found->GetName() != name && target.oldNames.Index(name) == wxNOT_FOUND)
    {
        target.oldNames.Add(name);
        target.newNames.Add(found->GetName());
    }
    return created ? count + 1 : count;
}

// Copies a named style under its own name. When the document already has that name, its definition
// wins and the pasted text takes on the document's look, so no rename is needed.
int PasteStylesImportNamed(PasteStylesTarget& target, const wxString& name)
{
    if (FindStyleOfKindInChain(target.documentSheet, target.kind, name))
        return 0;
    const wxRichTextStyleDefinition* def = FindStyleOfKindInChain(target.source, target.kind, name);
    if (!def)
        return 0;
    PasteStylesAddCopy(target.documentSheet, target.kind, def);
    return 1;
}

int PasteStylesImportName(PasteStylesTarget& target, wxAutomaticStylesHelper& helper, const wxString& name)
{
    return IsAutomaticStyleName(name) ? PasteStylesImportAutomatic(target, helper, name)
                                      : PasteStylesImportNamed(target, name);
}

// List styles go to the document sheet alone and keep their names. Automatic names are skipped, as
// there is no rename list for this kind.
int PasteStylesImportListStyle(wxRichTextStyleSheet* source, wxRichTextStyleSheet* documentSheet,
                               const wxString& name)
{
    if (name.empty() || IsAutomaticStyleName(name) ||
        FindStyleOfKindInChain(documentSheet, wxRICHTEXT_STYLE_KIND_LIST, name))
        return 0;
    const wxRichTextStyleDefinition* def = FindStyleOfKindInChain(source, wxRICHTEXT_STYLE_KIND_LIST, name);
    if (!def)
        return 0;
    PasteStylesAddCopy(documentSheet, wxRICHTEXT_STYLE_KIND_LIST, def);
    return 1;
}

// The new name at the old name's position, or empty when the name was not renamed.
wxString PasteStylesRenamed(const wxString& name, const wxArrayString& oldNames, const wxArrayString& newNames)
{
    const int index = oldNames.Index(name);
    // The size check covers a list of new names shorter than the old one; such a name counts as
    // not renamed.
    return index != wxNOT_FOUND && static_cast<size_t>(index) < newNames.GetCount() ? newNames[index] : wxString();
}

// Renames an automatic paragraph (or character) style reference found in the old names; true when it did.
bool PasteStylesRenameReference(wxRichTextAttr& attr, bool paragraph, const wxArrayString& oldNames,
                                const wxArrayString& newNames)
{
    const wxString name = paragraph ? attr.GetParagraphStyleName() : attr.GetCharacterStyleName();
    const bool flagSet = paragraph ? attr.HasParagraphStyleName() : attr.HasCharacterStyleName();
    // A name whose flag is not set is not in effect and stays as it is.
    if (!PasteStylesNameUsed(flagSet, name) || !IsAutomaticStyleName(name))
        return false;
    const wxString renamed = PasteStylesRenamed(name, oldNames, newNames);
    if (renamed.empty())
        return false;
    if (paragraph)
        attr.SetParagraphStyleName(renamed);
    else
        attr.SetCharacterStyleName(renamed);
    return true;
}

// Gives one pasted paragraph its style in the new sheet (while a sheet is built for pasted text). The
// normal style may be null.
void PasteStylesGiveParagraphStyle(wxRichTextParagraph* para, wxRichTextStyleSheet* newSheet,
                                   const wxRichTextParagraphStyleDefinition* normal, const wxRichTextAttr& normalAttr,
                                   const wxRichTextAttr& basicStyle, wxAutomaticStylesHelper& helper)
{
    const wxRichTextAttr& own = para->GetAttributes();
    const wxString name = own.GetParagraphStyleName();
    // The new sheet already defines this name, either from an earlier paragraph or because it is
    // the normal style, so the paragraph can keep its reference and attributes.
    if (!name.empty() && FindStyleOfKindInChain(newSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name))
        return;
    wxRichTextAttr attr;
    if (name.empty() && normal)
    {
        // Apply with a second argument leaves out what equals it, so attr holds just the
        // differences from the normal style. If that style is 11 point and the paragraph is 11
        // point bold, only bold remains. The default size of 12 is set only when neither of them
        // names a size, and the face follows the same rule.
        attr.Apply(own, &normalAttr);
        if (!attr.HasFontSize() && !normalAttr.HasFontSize())
            attr.SetFontSize(kPasteStylesDefaultSize);
        if (!attr.HasFontFaceName() && !normalAttr.HasFontFaceName())
            attr.SetFontFaceName(kPasteStylesDefaultFace);
    }
    else
    {
        // Here no normal style stands behind the paragraph to supply a face and size, so the
        // attributes must carry both themselves.
        attr.Apply(own, &basicStyle);
        if (!attr.HasFontSize())
            attr.SetFontSize(kPasteStylesDefaultSize);
        if (!attr.HasFontFaceName())
            attr.SetFontFaceName(kPasteStylesDefaultFace);
    }
    // A style name or a bullet number does not by itself call for an automatic style. Without this
    // mask, list items differing only in their number would each ask for one.
    const long extra = attr.GetFlags() & ~(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_BULLET_NUMBER);
    if (name.empty() && extra)
    {
        bool created = false;
        const wxRichTextParagraphStyleDefinition* def = helper.FindOrAddAutomaticParagraphStyle(
            newSheet, attr, normal ? normal->GetName() : wxString(), created, wxEmptyString, false, 0);
        if (!def)
            return;
        // The paragraph takes the definition's attributes in place of its own, plus the reference
        // to it. If the helper gave no style, the paragraph was left unchanged above.
        attr = def->GetStyle();
        attr.SetParagraphStyleName(def->GetName());
        para->SetAttributes(attr);
    }
    else if (name.empty())
    {
        // A paragraph that adds nothing to the normal style takes that style; a style without a name would
        // be one nobody can pick or name again. (Without a normal style every paragraph adds face and size.)
        if (!normal)
            return;
        attr = normalAttr;
        attr.SetParagraphStyleName(normal->GetName());
        para->SetAttributes(attr);
    }
    else
    {
        // The name is not in the new sheet, so this paragraph's attributes become its definition.
        // The first paragraph using a name thus decides its look; later ones find it at the top of
        // the function and return.
        auto* def = new wxRichTextParagraphStyleDefinition(name);
        attr.SetParagraphStyleName(name);
        def->SetStyle(attr);
        para->SetAttributes(attr);
        newSheet->AddParagraphStyle(def);
    }
}

// Gives an object's formatting a character style. A named style missing from the new sheet is made
// from the object's attributes, and an unnamed one gets an automatic style. Objects without
// attributes, or with a name whose flag is not set, are passed over.
void PasteStylesGiveCharacterStyle(wxRichTextObject* obj, wxRichTextStyleSheet* newSheet,
                                   wxAutomaticStylesHelper& helper)
{
    wxRichTextAttr& own = obj->GetAttributes();
    const wxString name = own.GetCharacterStyleName();
    if (own.GetFlags() == 0 || (!name.empty() && !own.HasCharacterStyleName()) ||
        (!name.empty() && FindStyleOfKindInChain(newSheet, wxRICHTEXT_STYLE_KIND_CHARACTER, name)))
        return;
    // Works on a copy, so that the link target stays on the object but does not become part of a
    // style that other text may share.
    wxRichTextAttr attr(own);
    attr.SetURL(wxEmptyString);
    attr.RemoveFlag(wxTEXT_ATTR_URL);
    if (!name.empty())
    {
        auto* def = new wxRichTextCharacterStyleDefinition(name);
        def->SetStyle(attr);
        newSheet->AddCharacterStyle(def);
        return;
    }
    bool created = false;
    const wxRichTextCharacterStyleDefinition* def =
        helper.FindOrAddAutomaticCharacterStyle(newSheet, attr, wxEmptyString, created);
    // Unlike a paragraph, the object keeps its direct attributes and just gains the style name.
    if (def)
        own.SetCharacterStyleName(def->GetName());
}

} // namespace

// Fills newSheet and gives the content references to it; documentSheet is only read, to find the
// normal style. Returns true even when an argument is null and nothing was done.
bool CreateStyleSheetFromContent(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* newSheet,
                                 wxRichTextStyleSheet* documentSheet)
{
    if (!content || !newSheet || !documentSheet)
        return true;
    const wxRichTextAttr basicStyle(content->GetBasicStyle());
    auto* normal = static_cast<wxRichTextParagraphStyleDefinition*>(
        FindStyleOfKindInChain(documentSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxS("Normal")));
    if (!normal)
        normal = static_cast<wxRichTextParagraphStyleDefinition*>(
            FindStyleOfKindInChain(documentSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxS("Default")));
    wxRichTextAttr normalAttr;
    if (normal)
    {
        // Merged with its bases, so that paragraphs are compared with the full look of the normal
        // style, including what it inherits.
        normalAttr = normal->GetStyleMergedWithBase(documentSheet);
        // Added before the paragraphs are visited, so that automatic styles based on it find their
        // base in the new sheet.
        if (!FindStyleOfKindInChain(newSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, normal->GetName()))
            PasteStylesAddCopy(newSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, normal);
    }
    wxAutomaticStylesHelper helper(content);
    wxRichTextObjectIterator paragraphs(content);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
        PasteStylesGiveParagraphStyle(paragraphs.GetParagraph(), newSheet, normal, normalAttr, basicStyle, helper);
    wxRichTextObjectIterator objects(content);
    for (objects.First(); objects.IsCurrentObjectIncluded(); objects.Next())
        PasteStylesGiveCharacterStyle(objects.GetObject(), newSheet, helper);
    return true;
}

// True when at least one style was added or one reference renamed. If the styles were already in
// place but two paragraphs had to be renamed, the result is 0 + 2, hence true. Null content
// changes nothing and gives false.
bool ImportContentStyles(wxRichTextStyleSheet* sourceSheet, wxRichTextParagraphLayoutBox* content,
                         wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* automaticSheet)
{
    if (!sourceSheet)
        return false;
    wxArrayString oldParagraphNames, newParagraphNames, oldCharacterNames, newCharacterNames;
    const int added = CopyUsedStyles(sourceSheet, content, documentSheet, automaticSheet, oldParagraphNames,
                                     newParagraphNames, oldCharacterNames, newCharacterNames);
    const int renamed =
        ApplyStyleRenames(content, oldParagraphNames, newParagraphNames, oldCharacterNames, newCharacterNames);
    return added + renamed > 0;
}

// Reads the content without changing it and returns the number of styles added. The name lists are
// appended to, not emptied, so pass empty ones unless earlier renames should stay in force.
int CopyUsedStyles(wxRichTextStyleSheet* sourceSheet, wxRichTextParagraphLayoutBox* content,
                   wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* automaticSheet,
                   wxArrayString& oldParagraphNames, wxArrayString& newParagraphNames,
                   wxArrayString& oldCharacterNames, wxArrayString& newCharacterNames)
{
    if (!sourceSheet || !content)
        return 0;
    PasteStylesTarget paragraphTarget{sourceSheet, documentSheet, automaticSheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH,
                                      oldParagraphNames, newParagraphNames, {}};
    PasteStylesTarget characterTarget{sourceSheet, documentSheet, automaticSheet, wxRICHTEXT_STYLE_KIND_CHARACTER,
                                      oldCharacterNames, newCharacterNames, {}};
    wxAutomaticStylesHelper helper(content);
    int count = 0;
    wxRichTextObjectIterator paragraphs(content);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
    {
        const wxRichTextAttr& attr = paragraphs.GetParagraph()->GetAttributes();
        if (PasteStylesNameUsed(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()))
            count += PasteStylesImportName(paragraphTarget, helper, attr.GetParagraphStyleName());
        // Unlike a paragraph style name, a list style name counts even without its flag. The
        // reverse case, a flag with an empty name, is turned away by PasteStylesImportListStyle.
        if (attr.HasListStyleName() || !attr.GetListStyleName().empty())
            count += PasteStylesImportListStyle(sourceSheet, documentSheet, attr.GetListStyleName());
    }
    wxRichTextObjectIterator objects(content);
    for (objects.First(); objects.IsCurrentObjectIncluded(); objects.Next())
    {
        const wxRichTextAttr& attr = objects.GetObject()->GetAttributes();
        if (PasteStylesNameUsed(attr.HasCharacterStyleName(), attr.GetCharacterStyleName()))
            count += PasteStylesImportName(characterTarget, helper, attr.GetCharacterStyleName());
    }
    return count;
}

// Returns the number of references changed, not of names: three paragraphs sharing one renamed
// style count as 3. A reference is looked up once per visit, so with A renamed to B and B to C, a
// paragraph naming A ends at B. Paragraph and character names use separate lists, because the same
// name may exist in both kinds.
int ApplyStyleRenames(wxRichTextParagraphLayoutBox* content, const wxArrayString& oldParagraphNames,
                      const wxArrayString& newParagraphNames, const wxArrayString& oldCharacterNames,
                      const wxArrayString& newCharacterNames)
{
    if (!content)
        return 0;
    int count = 0;
    wxRichTextObjectIterator paragraphs(content);
    for (paragraphs.FirstParagraph(); paragraphs.IsParagraph(); paragraphs.NextParagraph())
        if (PasteStylesRenameReference(paragraphs.GetParagraph()->GetAttributes(), true, oldParagraphNames,
                                       newParagraphNames))
            ++count;
    wxRichTextObjectIterator objects(content);
    for (objects.First(); objects.IsCurrentObjectIncluded(); objects.Next())
        if (PasteStylesRenameReference(objects.GetObject()->GetAttributes(), false, oldCharacterNames,
                                       newCharacterNames))
            ++count;
    return count;
}
