// Range formatting: SetStyle and the typing style, expressed as named and automatic styles.
#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/formattinglinks.h"
#include "richtext/formattingwalk.h"
#include "richtext/styledefinitions.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

constexpr long kFormattingCharMask = wxRICHTEXT_FORMATTING_CHARACTER_MASK;
constexpr long kFormattingParaMask = wxRICHTEXT_FORMATTING_PARAGRAPH_MASK;
constexpr long kFormattingListMask = wxRICHTEXT_FORMATTING_LIST_MASK;
constexpr int kFormattingContinuation = wxTEXT_ATTR_BULLET_STYLE_CONTINUATION;

// Needs both the flag and a non-empty name, because an attribute set can carry the flag with an
// empty name; such a paragraph counts as unstyled.
bool NamesParagraphStyle(const wxRichTextAttr& attr)
{
    return (attr.GetFlags() & wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && !attr.GetParagraphStyleName().empty();
}

bool NamesCharacterStyle(const wxRichTextAttr& attr)
{
    return (attr.GetFlags() & wxTEXT_ATTR_CHARACTER_STYLE_NAME) && !attr.GetCharacterStyleName().empty();
}

// Looser than the two tests above: the flag or a leftover name is enough. Code that takes a list
// off must therefore empty the name as well as drop the flag.
bool NamesListStyle(const wxRichTextAttr& attr)
{
    return (attr.GetFlags() & wxTEXT_ATTR_LIST_STYLE_NAME) || !attr.GetListStyleName().empty();
}

// Clears presence bits and leaves the stored values in place; an attribute without its bit counts
// as not set.
void DropFlags(wxRichTextAttr& attr, long flags)
{
    attr.SetFlags(attr.GetFlags() & ~flags);
}

// Empties the URL first and drops the flag second, since SetURL turns the flag on.
void ClearRunLink(wxRichTextAttr& attr)
{
    attr.SetURL(wxEmptyString);
    DropFlags(attr, wxTEXT_ATTR_URL);
}

// Puts a list paragraph's list attributes back over its new formatting: the list's name, the level, the
// indent (the given style indent plus the level's) and the bullet number it had.
struct ListPlacement
{
    // Null when the paragraph names no list or the sheets do not define it; the list is then not
    // put back after a change of automatic or direct formatting.
    wxRichTextListStyleDefinition* def = nullptr;
    wxString name;
    int level = -1;
    bool hadNumber = false;
    int number = 0;

    // Passes the sub-indent already in attr along with the new indent, because SetLeftIndent would
    // otherwise reset it to 0. The number is written only if the paragraph had one, so that an
    // unnumbered paragraph does not gain a 0.
    void Restore(wxRichTextAttr& attr, long indent) const
    {
        attr.SetListStyleName(name);
        attr.SetLeftIndent(indent, attr.GetLeftSubIndent());
        attr.SetOutlineLevel(level);
        if (hadNumber)
            attr.SetBulletNumber(number);
    }
};

// One SetStyle call: the preparation's results and the paragraph and run parts.
class RangeFormatting
{
public:
    RangeFormatting(wxAutomaticStylesHelper& helper, wxRichTextStyleSheet* sheet, const wxRichTextRange& range,
                    const wxRichTextAttr& attr, int flags);

    void FormatParagraph(wxRichTextParagraph* para);
    bool CreatedStyles() const { return m_created; }

private:
    wxRichTextParagraphStyleDefinition* ParagraphStyle(const wxString& name) const;
    wxRichTextCharacterStyleDefinition* CharacterStyle(const wxString& name) const;
    wxRichTextListStyleDefinition* ListStyle(const wxString& name) const;
    wxRichTextAttr Merged(const wxRichTextStyleDefinition* def) const;

    void ClearParagraph(wxRichTextParagraph* para);
    void ChangeParagraph(wxRichTextParagraph* para);
    void ApplyNamedParagraphStyle(wxRichTextAttr& paraAttr, bool inList, const ListPlacement& list);
    void ChangeAutomaticParagraph(wxRichTextAttr& paraAttr, wxRichTextParagraphStyleDefinition* current,
                                  const wxRichTextAttr& requested, const ListPlacement& list);
    void ChangeOtherParagraph(wxRichTextAttr& paraAttr, wxRichTextParagraphStyleDefinition* current,
                              const wxString& currentName, const wxRichTextAttr& requested,
                              const ListPlacement& list);

    void FormatRuns(wxRichTextParagraph* para);
    void FormatRun(wxRichTextObject* run, const wxRichTextAttr& paraAttr);
    void ChangeRun(wxRichTextAttr& runAttr, const wxRichTextAttr& requested, const wxRichTextAttr& paraAttr,
                   bool automaticRun);
    void ChangeAutomaticRun(wxRichTextAttr& runAttr, wxRichTextCharacterStyleDefinition* current,
                            const wxRichTextAttr& requested, const wxRichTextAttr& paraAttr);
    void ChangeOtherRun(wxRichTextAttr& runAttr, wxRichTextCharacterStyleDefinition* current,
                        const wxRichTextAttr& requested, const wxRichTextAttr& paraAttr);

    wxAutomaticStylesHelper& m_helper;
    wxRichTextStyleSheet* m_sheet;
    // The request exactly as passed in. It is kept beside the expanded copies because removal,
    // link handling and the coverage test for runs depend on what was asked for, not on what a
    // named style added.
    wxRichTextAttr m_given;
    // The request with its named paragraph style, merged with that style's bases, applied on top;
    // where both set an attribute, the style's value wins.
    wxRichTextAttr m_whole;
    // The character attributes of m_whole without the URL, plus the named character style if there
    // is one. Runs are formatted from this.
    wxRichTextAttr m_charAttrs;
    // The container's basic style without alignment and line spacing: what plain text shows.
    wxRichTextAttr m_baseStyle;
    wxRichTextRange m_range;
    int m_flags;
    bool m_removing;
    bool m_reset;
    bool m_charactersOnly;
    bool m_paragraphsOnly;
    bool m_characterPart;
    bool m_paragraphPart;
    // Gathers the created results of the style searches over the whole walk, so that SetStyle can
    // announce the sheet change once at the end.
    bool m_created = false;
};

RangeFormatting::RangeFormatting(wxAutomaticStylesHelper& helper, wxRichTextStyleSheet* sheet,
                                 const wxRichTextRange& range, const wxRichTextAttr& attr, int flags)
    : m_helper(helper), m_sheet(sheet), m_given(attr), m_range(range), m_flags(flags)
{
    // Naming a character style implies a reset. The bit goes into m_flags before anything is
    // derived from it, because the paragraph and run methods later test m_flags themselves.
    if (NamesCharacterStyle(attr))
        m_flags |= wxRICHTEXT_SETSTYLE_RESET;
    m_removing = (m_flags & wxRICHTEXT_SETSTYLE_REMOVE) != 0;
    m_charactersOnly = (m_flags & wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY) != 0;
    m_paragraphsOnly = (m_flags & wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY) != 0;
    m_characterPart = (attr.GetFlags() & kFormattingCharMask) != 0;
    m_paragraphPart = (attr.GetFlags() & kFormattingParaMask) != 0;
    // The two "only" limits together cancel out. Left on, each would switch off the other's part
    // and nothing would be formatted. An empty request without limits also counts for both parts,
    // so that a plain reset reaches paragraphs and runs.
    if (m_charactersOnly && m_paragraphsOnly)
    {
        m_characterPart = m_paragraphPart = true;
        m_charactersOnly = m_paragraphsOnly = false;
    }
    else if (attr.GetFlags() == 0 && !m_charactersOnly && !m_paragraphsOnly)
        m_characterPart = m_paragraphPart = true;
    m_reset = (m_flags & wxRICHTEXT_SETSTYLE_RESET) || NamesParagraphStyle(attr) || NamesCharacterStyle(attr) ||
              NamesListStyle(attr);

    m_whole = attr;
    // Not done for a removal, where the request lists what to take away and must not grow by the
    // style's attributes.
    if (!m_removing && NamesParagraphStyle(attr))
        if (auto* def = ParagraphStyle(attr.GetParagraphStyleName()))
            m_whole.Apply(Merged(def));

    m_charAttrs = m_whole;
    // Narrows by presence flags alone. The URL is left out because FormatRun moves links
    // separately, and a link must not end up in a character style.
    m_charAttrs.SetFlags(m_whole.GetFlags() & kFormattingCharMask & ~wxTEXT_ATTR_URL);
    if (!m_removing && NamesCharacterStyle(m_charAttrs))
        if (auto* def = CharacterStyle(m_charAttrs.GetCharacterStyleName()))
        {
            m_charAttrs.Apply(Merged(def));
            ClearRunLink(m_charAttrs);
        }

    if (auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(helper.GetContainer()))
        m_baseStyle = box->GetBasicStyle();
    else if (helper.GetBuffer())
        m_baseStyle = helper.GetBuffer()->GetBasicStyle();
    // The setters turn their flags on, so the flags are dropped last. Without them, a requested
    // alignment or line spacing is compared with the styles and the text's own formatting, not
    // with the container's default.
    m_baseStyle.SetAlignment(wxTEXT_ALIGNMENT_DEFAULT);
    m_baseStyle.SetLineSpacing(0);
    DropFlags(m_baseStyle, wxTEXT_ATTR_ALIGNMENT | wxTEXT_ATTR_LINE_SPACING);
}

// The cast gives null both for a missing definition and for one of another class, so callers have
// a single case to test. The same holds for the two lookups below.
wxRichTextParagraphStyleDefinition* RangeFormatting::ParagraphStyle(const wxString& name) const
{
    return dynamic_cast<wxRichTextParagraphStyleDefinition*>(
        FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name));
}

wxRichTextCharacterStyleDefinition* RangeFormatting::CharacterStyle(const wxString& name) const
{
    return dynamic_cast<wxRichTextCharacterStyleDefinition*>(
        FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_CHARACTER, name));
}

wxRichTextListStyleDefinition* RangeFormatting::ListStyle(const wxString& name) const
{
    return dynamic_cast<wxRichTextListStyleDefinition*>(FindStyleOfKindInChain(m_sheet, wxRICHTEXT_STYLE_KIND_LIST, name));
}

// A null definition gives empty attributes, and applying those changes nothing, so callers can
// merge without testing first.
wxRichTextAttr RangeFormatting::Merged(const wxRichTextStyleDefinition* def) const
{
    return def ? def->GetStyleMergedWithBase(m_sheet) : wxRichTextAttr();
}

void RangeFormatting::FormatParagraph(wxRichTextParagraph* para)
{
    const wxRichTextAttr& before = para->GetAttributes();
    // Read before the paragraph changes, because the steps below may replace its attributes as a
    // whole and lose the continuation bit.
    const bool continuation = before.HasBulletStyle() && (before.GetBulletStyle() & kFormattingContinuation);

    if (!m_charactersOnly && m_reset && m_given.GetFlags() == 0)
        ClearParagraph(para);
    else if ((m_paragraphPart || m_paragraphsOnly) && !m_charactersOnly)
        ChangeParagraph(para);

    // Adds the bit back to whatever bullet style the paragraph has now, starting from 0 if the
    // change left it without one.
    if (continuation)
    {
        wxRichTextAttr& after = para->GetAttributes();
        after.SetBulletStyle((after.HasBulletStyle() ? after.GetBulletStyle() : 0) | kFormattingContinuation);
    }
    // Runs come after the paragraph, since FormatRuns compares run formatting with the paragraph's
    // new attributes.
    FormatRuns(para);
}

// Reset with nothing to apply: an automatic paragraph style gives way to its base.
void RangeFormatting::ClearParagraph(wxRichTextParagraph* para)
{
    wxRichTextAttr& paraAttr = para->GetAttributes();
    // A paragraph without an automatic style is left alone, as is one whose definition or base
    // cannot be found, because there is then nothing to go back to.
    if (!NamesParagraphStyle(paraAttr) || !wxAutomaticStylesHelper::IsAutomaticStyleName(paraAttr.GetParagraphStyleName()))
        return;
    wxRichTextParagraphStyleDefinition* current = ParagraphStyle(paraAttr.GetParagraphStyleName());
    if (!current || current->GetBaseStyle().empty())
        return;
    wxRichTextParagraphStyleDefinition* base = ParagraphStyle(current->GetBaseStyle());
    if (!base)
        return;
    // For example, a paragraph in "Normal + Bold" with base "Normal" takes the merged attributes
    // of "Normal". The name is set after the assignment, which replaces the whole attribute set.
    paraAttr = Merged(base);
    paraAttr.SetParagraphStyleName(current->GetBaseStyle());
}

// Works out the request, notes the list placement, then picks one of three routes: a named style,
// a change to an automatic style that is defined, or formatting over other styles and direct
// attributes.
void RangeFormatting::ChangeParagraph(wxRichTextParagraph* para)
{
    wxRichTextAttr& paraAttr = para->GetAttributes();
    wxRichTextAttr requested = m_given;
    wxString currentName = NamesParagraphStyle(paraAttr) ? paraAttr.GetParagraphStyleName() : wxString();
    const bool automatic = wxAutomaticStylesHelper::IsAutomaticStyleName(currentName);
    if ((m_flags & wxRICHTEXT_SETSTYLE_AUTOMATIC_ONLY) && !automatic)
        return;
    wxRichTextParagraphStyleDefinition* current = currentName.empty() ? nullptr : ParagraphStyle(currentName);

    // A removal is turned into the formatting that should remain: the style's own attributes, or
    // the paragraph's if it has no defined style, less the given ones. Dropping the name flag
    // keeps a removal off the named-style route below.
    if (m_removing)
    {
        requested = current ? current->GetStyle() : paraAttr;
        wxAutomaticStylesHelper::RemoveAttributes(requested, m_given);
        DropFlags(requested, wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    }

    // Taken before a route is chosen, because each route can overwrite paraAttr and the placement
    // could no longer be read from it.
    ListPlacement list;
    list.name = paraAttr.GetListStyleName();
    if (NamesListStyle(paraAttr) && !list.name.empty())
        list.def = ListStyle(list.name);
    list.level = paraAttr.GetOutlineLevel();
    const bool inList = paraAttr.HasBulletStyle() && !list.name.empty();
    list.hadNumber = paraAttr.HasBulletNumber();
    list.number = paraAttr.GetBulletNumber();
    // A list paragraph without an outline level gets its level from its left indent, as the list
    // definition maps indents to levels.
    if (inList && list.def && !paraAttr.HasOutlineLevel())
        list.level = list.def->FindLevelForIndent(paraAttr.GetLeftIndent());

    if (NamesParagraphStyle(requested))
    {
        ApplyNamedParagraphStyle(paraAttr, inList, list);
        return;
    }
    if (automatic && current)
    {
        ChangeAutomaticParagraph(paraAttr, current, requested, list);
        return;
    }
    if (automatic)
    {
        // The automatic style is missing from the sheet: fall back to the style it was made from.
        wxString baseName = currentName.BeforeFirst(wxS('+'));
        // "Normal + Bold" is cut at the plus sign to "Normal " and trimmed to "Normal". If the
        // sheets lack that style too, the name is cleared and the paragraph is treated as
        // unstyled.
        baseName.Trim();
        if (!ParagraphStyle(baseName))
            baseName.clear();
        currentName = baseName;
        // Setting even an empty name turns the flag on, hence the explicit drop when no base was
        // found.
        paraAttr.SetParagraphStyleName(baseName);
        if (baseName.empty())
            DropFlags(paraAttr, wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
        current = currentName.empty() ? nullptr : ParagraphStyle(currentName);
    }
    ChangeOtherParagraph(paraAttr, current, currentName, requested, list);
}

// Outside a list the paragraph's attributes are replaced outright, so earlier direct formatting
// goes. In a list, the list style and then its level are laid over the new style, and the
// placement is restored last.
void RangeFormatting::ApplyNamedParagraphStyle(wxRichTextAttr& paraAttr, bool inList, const ListPlacement& list)
{
    if (!inList)
    {
        paraAttr = m_whole;
        return;
    }
    wxRichTextAttr attr = m_whole;
    long indent = m_whole.GetLeftIndent();
    if (list.def)
    {
        attr.Apply(Merged(list.def));
        if (list.level >= 0)
        {
            attr.Apply(wxListLevelStyle(list.def, list.level, m_sheet));
            // Adds the level's indent to the style's own: with a style indent of 100 and a level
            // that sets 60, the paragraph ends at 160.
            indent += attr.GetLeftIndent();
        }
    }
    list.Restore(attr, indent);
    paraAttr = attr;
}

// Puts the list back over a paragraph whose own formatting has just changed; indent is the formatting's.
void RestoreListOverParagraph(wxRichTextAttr& paraAttr, const ListPlacement& list, const wxRichTextAttr& listMerged,
                              const wxRichTextAttr& levelStyle)
{
    paraAttr.Apply(listMerged);
    // Read before the level is applied. With a paragraph at 100, a list style that sets no indent
    // and a level at 60, the result is 160; read afterwards, the level would count twice and give
    // 120.
    const long indent = paraAttr.GetLeftIndent();
    paraAttr.Apply(levelStyle);
    list.Restore(paraAttr, indent + levelStyle.GetLeftIndent());
}

// Takes the list attributes out of formatting that is to become a paragraph style, and with a level style
// the level's indent too.
void RemoveListFromFormatting(wxRichTextAttr& attr, const wxRichTextAttr* levelStyle)
{
    // Undoes the addition made when a list is restored: 160 with a level indent of 60 goes back to
    // 100. A smaller indent than the level's is kept, so the result cannot turn negative.
    if (levelStyle && attr.HasLeftIndent() && attr.GetLeftIndent() >= levelStyle->GetLeftIndent())
        attr.SetLeftIndent(attr.GetLeftIndent() - levelStyle->GetLeftIndent(), 0);
    // The name is emptied as well as the flags dropped, because NamesListStyle also counts a name
    // that has lost its flag.
    attr.SetListStyleName(wxEmptyString);
    DropFlags(attr, kFormattingListMask);
}

// Edits the automatic style's own formatting, not the merged result, then either returns to the
// base style or takes an automatic style for the new mix. The old definition stays as it is, since
// other paragraphs may use it.
void RangeFormatting::ChangeAutomaticParagraph(wxRichTextAttr& paraAttr, wxRichTextParagraphStyleDefinition* current,
                                               const wxRichTextAttr& requested, const ListPlacement& list)
{
    const wxString baseName = current->GetBaseStyle();
    wxRichTextParagraphStyleDefinition* baseDef = baseName.empty() ? nullptr : ParagraphStyle(baseName);
    wxRichTextAttr next = (m_flags & wxRICHTEXT_SETSTYLE_RESET) ? wxRichTextAttr() : current->GetStyle();
    // What the paragraph would show without its automatic style: the container's basic style with
    // the merged base style over it.
    wxRichTextAttr base = m_baseStyle;
    if (baseDef)
        base.Apply(Merged(baseDef));
    // The wanted formatting is what the style already holds, so the paragraph is left untouched
    // and its list needs no restoring.
    if (next == requested)
        return;
    if (m_removing)
        wxAutomaticStylesHelper::RemoveAttributes(next, m_given);
    else
        next.Apply(requested);

    const wxRichTextAttr levelStyle = wxListLevelStyle(list.def, list.level, m_sheet);
    // List attributes stay out of the automatic style, so that paragraphs at different list levels
    // can share it; they go back on the paragraph at the end.
    if (list.def)
        RemoveListFromFormatting(next, NamesListStyle(next) ? &levelStyle : nullptr);

    const long ownFlags = next.GetFlags() & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME;
    // Taking bold from "Normal + Bold" leaves no flags of its own, so the paragraph returns to
    // "Normal" instead of getting an automatic style that adds nothing. The same happens when the
    // base already shows every remaining value.
    if (ownFlags == 0 || wxAutomaticStylesHelper::AttributesCoveredBy(base, next, ownFlags))
    {
        if (baseName.empty())
            paraAttr = wxRichTextAttr();
        else
        {
            // If the base is named but not defined, the paragraph keeps its present attributes and
            // only its style name changes.
            if (baseDef)
                paraAttr = Merged(baseDef);
            paraAttr.SetParagraphStyleName(baseName);
        }
    }
    else
    {
        bool created = false;
        wxRichTextParagraphStyleDefinition* def = m_helper.FindOrAddAutomaticParagraphStyle(next, baseName, created);
        m_created |= created;
        if (def)
            paraAttr = Merged(def);
    }

    // Needed because the branches above may have replaced the list attributes. When no level is
    // known, the merged list style stands in for the level style.
    if (list.def)
        RestoreListOverParagraph(paraAttr, list, Merged(list.def),
                                 list.level >= 0 ? levelStyle : Merged(list.def));
}

// Handles paragraphs with a named style, a missing automatic style or direct formatting. The
// current style stays as it is and becomes the base of an automatic style that holds the requested
// differences.
void RangeFormatting::ChangeOtherParagraph(wxRichTextAttr& paraAttr, wxRichTextParagraphStyleDefinition* current,
                                           const wxString& currentName, const wxRichTextAttr& requested,
                                           const ListPlacement& list)
{
    wxRichTextAttr base = m_baseStyle;
    base.Apply(current ? Merged(current) : paraAttr);

    wxRichTextAttr next = requested;
    const bool hadListName = NamesListStyle(next);
    const wxRichTextAttr levelStyle = wxListLevelStyle(list.def, list.level, m_sheet);
    RemoveListFromFormatting(next, list.def && hadListName ? &levelStyle : nullptr);
    // The paragraph already shows what is asked for. The style name is left out of the comparison
    // because it is not formatting.
    if (wxAutomaticStylesHelper::AttributesCoveredBy(base, next, next.GetFlags() & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME))
        return;

    wxRichTextAttr difference;
    // Given a base to compare with, Apply copies only values that differ from it. Bold at 12
    // points over a base that is 12 points and not bold leaves just the bold in the new style.
    difference.Apply(next, &base);
    if (difference.GetFlags() == 0)
        return;
    bool created = false;
    wxRichTextParagraphStyleDefinition* def = m_helper.FindOrAddAutomaticParagraphStyle(difference, currentName, created);
    m_created |= created;
    // Without a definition the paragraph keeps its formatting; paraAttr is not written before this
    // test.
    if (!def)
        return;
    paraAttr = Merged(def);
    if (list.def)
        RestoreListOverParagraph(paraAttr, list, Merged(list.def), levelStyle);
}

// Clips the range to the paragraph, splits runs at both edges so that whole objects can be
// formatted, then walks from the first to the last of them.
void RangeFormatting::FormatRuns(wxRichTextParagraph* para)
{
    if (m_paragraphsOnly || (!m_characterPart && !m_charactersOnly))
        return;
    const wxRichTextRange paraRange = para->GetRange();
    // The last position of a paragraph is its end mark, so a range that starts there holds none of
    // its runs.
    if (m_range.GetStart() == paraRange.GetEnd())
        return;
    const long start = std::max(m_range.GetStart(), paraRange.GetStart());
    const long end = std::min(m_range.GetEnd(), paraRange.GetEnd());

    // The start is split before the end, because a split leaves the front part in the existing
    // object; a last run picked earlier would be cut short by a split at the start. For positions
    // 3 to 6, the splits fall at 3 and 7.
    wxRichTextObject* first = start == paraRange.GetStart() ? para->GetChildren().GetFirst()->GetData()
                                                             : para->SplitAt(start);
    wxRichTextObject* last = nullptr;
    // The last run ends one position before the end mark, so a range that reaches either position
    // takes the last child without a split.
    if (end == paraRange.GetEnd() || end == paraRange.GetEnd() - 1)
        last = para->GetChildren().GetLast()->GetData();
    else
        para->SplitAt(end + 1, &last);
    if (!first || !last)
        return;

    // A copy taken after the paragraph change, used as the backdrop for each run in the loop.
    const wxRichTextAttr paraAttr = para->GetAttributes();
    wxRichTextObjectList::compatibility_iterator node = para->GetChildren().Find(first);
    for (; node; node = node->GetNext())
    {
        wxRichTextObject* run = node->GetData();
        FormatRun(run, paraAttr);
        if (run == last)
            break;
    }
}

// Takes the link off, formats the bare run, and puts the link back at the end, so that links
// neither disturb the comparisons nor get into styles.
void RangeFormatting::FormatRun(wxRichTextObject* run, const wxRichTextAttr& paraAttr)
{
    wxRichTextAttr& runAttr = run->GetAttributes();
    const bool automaticRun =
        NamesCharacterStyle(runAttr) && wxAutomaticStylesHelper::IsAutomaticStyleName(runAttr.GetCharacterStyleName());
    if ((m_flags & wxRICHTEXT_SETSTYLE_AUTOMATIC_ONLY) && !automaticRun)
        return;

    // Must be read before the link is cleared below. The new link starts as the old one and
    // changes only if the request itself carries a URL: to that URL, or to none for a removal.
    const wxString oldLink = (runAttr.GetFlags() & wxTEXT_ATTR_URL) ? runAttr.GetURL() : wxString();
    wxString newLink = oldLink;
    if (m_given.GetFlags() & wxTEXT_ATTR_URL)
        newLink = m_removing ? wxString() : m_given.GetURL();
    ClearRunLink(runAttr);

    wxRichTextAttr requested = m_charAttrs;
    if (m_removing)
    {
        // As with paragraphs, a removal becomes the formatting that should remain on the run.
        requested = runAttr;
        wxAutomaticStylesHelper::RemoveAttributes(requested, m_charAttrs);
    }
    else if ((m_flags & wxRICHTEXT_SETSTYLE_RESET) && !newLink.empty() && !wxLinkCharStyle(newLink).empty())
        newLink = wxLinkWithCharStyle(newLink, wxEmptyString);

    if (NamesCharacterStyle(m_charAttrs))
    {
        const wxString name = m_charAttrs.GetCharacterStyleName();
        // An unknown style name leaves the run's formatting as it is; its link is still put back
        // below.
        if (wxRichTextCharacterStyleDefinition* def = CharacterStyle(name))
        {
            runAttr = Merged(def);
            runAttr.SetCharacterStyleName(name);
            // The style may bring a URL of its own, which must not replace the link kept aside. A
            // link also records a character style, which follows the new name unless that is an
            // automatic one.
            ClearRunLink(runAttr);
            if (!newLink.empty() && !wxAutomaticStylesHelper::IsAutomaticStyleName(name))
                newLink = wxLinkWithCharStyle(newLink, name);
        }
    }
    else
        ChangeRun(runAttr, requested, paraAttr, automaticRun);
    // Reached on every route past the automatic-only test, including the early returns in
    // ChangeRun, because the link has already been taken off.
    wxRestoreFormattedRunLink(runAttr, oldLink, newLink, m_given, m_flags);
}

void RangeFormatting::ChangeRun(wxRichTextAttr& runAttr, const wxRichTextAttr& requested,
                                const wxRichTextAttr& paraAttr, bool automaticRun)
{
    if (requested == runAttr)
        return;
    // Nothing but perhaps a style name is left to apply. For a removal or reset the run becomes
    // plain, for instance when bold is taken from a run that had only bold; otherwise it stays as
    // it is.
    if ((requested.GetFlags() & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME) == 0)
    {
        if (m_removing || (m_flags & wxRICHTEXT_SETSTYLE_RESET))
            runAttr = wxRichTextAttr();
        return;
    }
    const wxString runName = NamesCharacterStyle(runAttr) ? runAttr.GetCharacterStyleName() : wxString();
    wxRichTextCharacterStyleDefinition* current = runName.empty() ? nullptr : CharacterStyle(runName);
    if (automaticRun && current)
        ChangeAutomaticRun(runAttr, current, requested, paraAttr);
    else
        ChangeOtherRun(runAttr, current, requested, paraAttr);
}

// The run counterpart of ChangeAutomaticParagraph, with one more layer beneath: the container,
// then the paragraph, then the base character style.
void RangeFormatting::ChangeAutomaticRun(wxRichTextAttr& runAttr, wxRichTextCharacterStyleDefinition* current,
                                         const wxRichTextAttr& requested, const wxRichTextAttr& paraAttr)
{
    const wxString baseName = current->GetBaseStyle();
    wxRichTextCharacterStyleDefinition* baseDef = baseName.empty() ? nullptr : CharacterStyle(baseName);
    // A removal starts from the merged formatting, because the request it is compared with was
    // made from everything the run shows. Other changes start from the style's own part, and a
    // reset from nothing.
    wxRichTextAttr next = m_removing ? Merged(current)
                          : (m_flags & wxRICHTEXT_SETSTYLE_RESET) ? wxRichTextAttr()
                                                                   : current->GetStyle();
    wxRichTextAttr base = m_baseStyle;
    base.Apply(paraAttr);
    if (m_removing)
        base.Apply(next);
    else if (baseDef)
        base.Apply(Merged(baseDef));
    if (next == requested)
        return;

    if (m_removing)
        next = requested;
    else
    {
        next.Apply(requested);
        const long mask = next.GetFlags() & kFormattingCharMask & ~wxTEXT_ATTR_CHARACTER_STYLE_NAME;
        // If container, paragraph and base style already show every value, the automatic style is
        // not needed and the run returns to its base, or to no style when there is none.
        if (wxAutomaticStylesHelper::AttributesCoveredBy(base, next, mask))
        {
            if (baseName.empty())
                runAttr = wxRichTextAttr();
            else
            {
                if (baseDef)
                    runAttr = Merged(baseDef);
                runAttr.SetCharacterStyleName(baseName);
                ClearRunLink(runAttr);
            }
            return;
        }
    }
    bool created = false;
    // After a removal, next already contains the values inherited from the base, so it is stored
    // without one; with a base, a removed attribute could come back through it.
    wxRichTextCharacterStyleDefinition* def =
        m_helper.FindOrAddAutomaticCharacterStyle(next, m_removing ? wxString() : baseName, created);
    m_created |= created;
    if (def)
    {
        runAttr = Merged(def);
        ClearRunLink(runAttr);
    }
}

void RangeFormatting::ChangeOtherRun(wxRichTextAttr& runAttr, wxRichTextCharacterStyleDefinition* current,
                                     const wxRichTextAttr& requested, const wxRichTextAttr& paraAttr)
{
    wxString runName = NamesCharacterStyle(runAttr) ? runAttr.GetCharacterStyleName() : wxString();
    // A style name without a definition cannot serve as a base, so it is taken off and the run is
    // treated as direct formatting.
    if (!current)
    {
        runAttr.SetCharacterStyleName(wxEmptyString);
        DropFlags(runAttr, wxTEXT_ATTR_CHARACTER_STYLE_NAME);
        runName.clear();
    }
    const bool resetting = (m_flags & wxRICHTEXT_SETSTYLE_RESET) != 0;
    // Later layers win: container, then paragraph, then the run's style or its direct attributes.
    wxRichTextAttr base = m_baseStyle;
    base.Apply(paraAttr);
    base.Apply(current ? Merged(current) : runAttr);
    // Built from the original request, so attributes that came in through a named paragraph style
    // are not compared here.
    const long givenMask = m_given.GetFlags() & kFormattingCharMask & ~(wxTEXT_ATTR_CHARACTER_STYLE_NAME | wxTEXT_ATTR_URL);
    // A reset or removal goes on even when the values match, since the run's other attributes
    // still have to go.
    if (!resetting && !m_removing && wxAutomaticStylesHelper::AttributesCoveredBy(base, requested, givenMask))
        return;

    // For a reset or removal the request is already the complete result. Otherwise the run's
    // direct attributes are kept beneath it: bold over an italic run gives italic and bold.
    wxRichTextAttr full = requested;
    if (!resetting && !m_removing)
    {
        full = runAttr;
        full.Apply(requested);
    }
    bool created = false;
    // A run with a defined character style keeps it as base and the automatic style holds just the
    // request. In the other cases the full formatting is stored without a base.
    wxRichTextCharacterStyleDefinition* def =
        (!runName.empty() && !resetting && !m_removing)
            ? m_helper.FindOrAddAutomaticCharacterStyle(requested, runName, created)
            : m_helper.FindOrAddAutomaticCharacterStyle(full, wxEmptyString, created);
    m_created |= created;
    if (def)
    {
        runAttr = Merged(def);
        ClearRunLink(runAttr);
    }
}

} // namespace

// Drops attributes by presence, whatever their values. Text effects share one flag and are removed
// bit by bit: an effect mask of 5 less 1 leaves 4, and the attribute stays.
void wxAutomaticStylesHelper::RemoveAttributes(wxRichTextAttr& target, const wxRichTextAttr& attr)
{
    long remove = attr.GetFlags();
    if ((remove & wxTEXT_ATTR_EFFECTS) && attr.GetTextEffectFlags() != 0)
    {
        const int effects = attr.GetTextEffectFlags();
        target.SetTextEffects(target.GetTextEffects() & ~effects);
        target.SetTextEffectFlags(target.GetTextEffectFlags() & ~effects);
        remove &= ~wxTEXT_ATTR_EFFECTS;
        // The effect setter turns the attribute on even if the target had no effects, so an empty
        // mask must take the flag off again.
        if (target.GetTextEffectFlags() == 0)
            remove |= wxTEXT_ATTR_EFFECTS;
    }
    target.SetFlags(target.GetFlags() & ~remove);
}

// True when base already shows the value of every attribute selected by mask. Callers then skip
// creating a style that would change nothing.
bool wxAutomaticStylesHelper::AttributesCoveredBy(const wxRichTextAttr& base, const wxRichTextAttr& attr, long mask)
{
    // Works on a copy whose flags are replaced by the mask, so attributes outside the mask do not
    // count and the caller's set is unchanged.
    wxRichTextAttr masked(attr);
    masked.SetFlags(mask);
    // The partial comparison does not ask whether the base has a right indent at all; a base without one
    // does not cover a requested right indent.
    if ((mask & wxTEXT_ATTR_RIGHT_INDENT) && !(base.GetFlags() & wxTEXT_ATTR_RIGHT_INDENT))
        return false;
    return AttributesEqualPartial(base, masked, false);
}

bool wxAutomaticStylesHelper::SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attr, int flags)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    // The caller's range ends one past the last position, while the paragraph and run code counts
    // the end as included: 0 to 5 becomes 0 to 4.
    const wxRichTextRange bufferRange(range.GetStart(), range.GetEnd() - 1);
    // Built once for the call, so named styles in the request are resolved a single time and not
    // for each paragraph.
    RangeFormatting formatting(*this, sheet, bufferRange, attr, flags);
    wxRichTextParagraphEditWalk walk(m_buffer, GetContainer(), bufferRange, _("Change Style"), flags);
    walk.ForEachParagraph([&](wxRichTextParagraph* para) { formatting.FormatParagraph(para); });
    walk.Finish();
    // Sent after the walk has finished, and once however many styles were added. The answer is
    // true even if no paragraph needed a change.
    if (formatting.CreatedStyles())
        NotifyStyleSheetChanged(sheet);
    return true;
}

bool wxAutomaticStylesHelper::SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& attr, int flags)
{
    return SetStyle(range, attr, flags);
}
