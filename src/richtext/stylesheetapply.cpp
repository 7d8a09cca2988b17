// The helper's operations that work content out again from a style sheet and keep automatic styles in order
// between content and sheets.
#include "richtext/autostyles.h"

#include "richtext/faststylesheet.h"
#include "richtext/fonttable.h"
#include "richtext/objectiterator.h"

#include <wx/richtext/richtextstyles.h>

namespace {

// A set flag with an empty name counts as no style. The lookups are then not asked for an empty
// name, and ConvertToAutomaticStyles still gives such content an automatic style.
bool SheetApplyNamePresent(bool flagSet, const wxString& name)
{
    return flagSet && !name.empty();
}

// What re-deriving a paragraph must put back: numbering and outline position belong to the paragraph, not to
// its styles.
struct SheetApplyKeptParagraph
{
    // Copies the values out of s, so it must be built before the derivation assigns over s; built
    // afterwards it would hold the style's values instead of the paragraph's.
    explicit SheetApplyKeptParagraph(const wxRichTextAttr& s)
        : paragraphStyleName(s.GetParagraphStyleName()),
          bulletStyle(s.GetBulletStyle()),
          hasBulletNumber(s.HasBulletNumber()),
          bulletNumber(s.GetBulletNumber()),
          bulletText(s.GetBulletText()),
          continuation(s.HasBulletStyle() && (s.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION)),
          hasOutlineLevel(s.HasOutlineLevel() && s.GetOutlineLevel() >= 0),
          outlineLevel(s.GetOutlineLevel())
    {
    }

    // Runs whether or not new attributes were derived. If none were, s still holds its old values
    // and the setters write the same ones back.
    void RestoreInto(wxRichTextAttr& s, bool listFound) const
    {
        // The bullet of a paragraph whose list is gone goes back before the continuation bit, which would
        // otherwise set the bullet style attribute and so hide that the bullet itself was lost.
        if (!listFound)
        {
            if (!s.HasBulletStyle() && bulletStyle != 0)
                s.SetBulletStyle(bulletStyle);
            if (!s.HasBulletText() && !bulletText.empty())
                s.SetBulletText(bulletText);
        }
        // The bit is OR-ed in, so the bullet style that the list level supplied survives and is
        // merely marked as a continuation.
        if (continuation)
            s.SetBulletStyle(s.GetBulletStyle() | wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
        // The number goes back with or without a list, since the derivation replaced the
        // attributes as a whole and the paragraph's place in the count would be lost.
        if (hasBulletNumber)
            s.SetBulletNumber(bulletNumber);
        // Without a list, the level returns when the paragraph had bullet text. A paragraph with
        // neither takes whatever outline level its paragraph style gives.
        if (hasOutlineLevel && (listFound || !bulletText.empty()))
            s.SetOutlineLevel(outlineLevel);
    }

    // Also serves as keptName in the derivation, where it survives a style that the sheet does not
    // define.
    wxString paragraphStyleName;
    int bulletStyle;
    bool hasBulletNumber;
    int bulletNumber;
    wxString bulletText;
    bool continuation;
    bool hasOutlineLevel;
    int outlineLevel;
};

// The attributes of a list level; list styles define levels 0 to 9, and deeper paragraphs use the last.
const wxRichTextAttr* SheetApplyLevelAttributes(const wxRichTextListStyleDefinition* list, int level)
{
    // Level 12 reads the attributes of level 9. Negative levels are not clamped here, so callers
    // test level >= 0 first; they also test the result for null.
    return list->GetLevelAttributes(level > 9 ? 9 : level);
}

// Part of the re-derivation: whether the paragraph got new attributes.
bool SheetApplyDeriveParagraph(wxRichTextAttr& s, wxRichTextParagraphStyleDefinition* para,
                               wxRichTextListStyleDefinition* list, int level, const wxString& keptName,
                               wxRichTextFastStyleSheet& lookup, wxRichTextFontTable& fontTable)
{
    // Three cases assign s: both styles, paragraph style alone, list style alone. A list with a
    // negative level, or no style at all, falls through to false and leaves s untouched.
    // Assignment drops direct formatting, which is why the caller saves numbering beforehand.
    if (para && list && level >= 0)
    {
        const wxRichTextAttr paraMerged = lookup.GetStyleMergedWithBase(para);
        const wxRichTextAttr* levelAttr = SheetApplyLevelAttributes(list, level);
        wxRichTextAttr a;
        // Later layers win: paragraph style first, then the list, then its level. Changing this
        // order changes which style decides an attribute that two of them set.
        a.Apply(paraMerged);
        a.Apply(lookup.GetStyleMergedWithBase(list));
        if (levelAttr)
        {
            a.Apply(*levelAttr);
            // Applying the level has overwritten the paragraph style's left indent, so the two are
            // added here. A level indent of 100 with sub-indent 60 under a paragraph style
            // indented by 50 gives 150 and 60.
            a.SetLeftIndent(levelAttr->GetLeftIndent() + paraMerged.GetLeftIndent(), levelAttr->GetLeftSubIndent());
        }
        s = wxRichTextAttrToTextAttrEx(a, fontTable);
        return true;
    }
    // A paragraph whose list name was not found in the sheet also lands here, because the caller
    // passes null for it.
    if (para && !list)
    {
        s = wxRichTextAttrToTextAttrEx(lookup.GetStyleMergedWithBase(para), fontTable);
        return true;
    }
    if (!para && list && level >= 0)
    {
        wxRichTextAttr a = lookup.GetStyleMergedWithBase(list);
        if (const wxRichTextAttr* levelAttr = SheetApplyLevelAttributes(list, level))
            a.Apply(*levelAttr);
        // Here the paragraph style is not in the sheet, yet its name stays on the paragraph, so a
        // sheet that does define it can still be applied later.
        if (!keptName.empty())
            a.SetParagraphStyleName(keptName);
        s = wxRichTextAttrToTextAttrEx(a, fontTable);
        return true;
    }
    return false;
}

// Works on the direct children that name a character style the sheet defines; other runs keep
// their attributes, direct formatting included.
void SheetApplyDeriveChildren(wxRichTextParagraph* para, wxRichTextFastStyleSheet& lookup,
                              wxRichTextFontTable& fontTable)
{
    for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextAttr& r = node->GetData()->GetAttributes();
        if (!SheetApplyNamePresent(r.HasCharacterStyleName(), r.GetCharacterStyleName()))
            continue;
        // The link belongs to the text and not to its style, so it is saved before the assignment
        // below replaces all attributes of the run.
        const wxString keptURL = r.HasURL() ? r.GetURL() : wxString();
        wxRichTextCharacterStyleDefinition* def = lookup.FindCharacterStyle(r.GetCharacterStyleName());
        if (!def)
            continue;
        r = wxRichTextAttrToTextAttrEx(lookup.GetStyleMergedWithBase(def), fontTable);
        if (!keptURL.empty())
            r.SetURL(keptURL);
    }
}

// " (n)" at the end of an automatic name is the numbering a clash added; anything else belongs to the name
// ("Normal (Web) + Bold" keeps its parentheses).
wxString SheetApplyStemOf(const wxString& name)
{
    wxString stem = name;
    if (stem.EndsWith(wxS(")")))
    {
        const size_t open = stem.rfind(wxS(" ("));
        // Demands at least one character between the parentheses: "Normal + Bold ()" stays whole.
        // For "Normal + Bold (12)", open is 13 and the length 18, so the two characters from
        // position 15, "12", are tested and the stem becomes "Normal + Bold".
        if (open != wxString::npos && open + 3 < stem.length())
        {
            const wxString digits = stem.substr(open + 2, stem.length() - open - 3);
            if (digits.IsNumber())
                stem.Truncate(open);
        }
    }
    return stem.Trim(true);
}

// One kind's side of copying automatic styles: paragraph or character definitions through the lookups.
struct SheetApplyAutomaticCopy
{
    // Selects the kind for the lookups and for the static casts below, so definitions of the other
    // kind must never be passed in.
    bool paragraph;
    // Parallel to newNames: entry i of one belongs to entry i of the other. Both are the caller's
    // arrays, so renames made for one paragraph hold for the following ones.
    wxArrayString& oldNames;
    wxArrayString& newNames;
    wxRichTextFastStyleSheet& source;
    wxRichTextFastStyleSheet& target;

    wxRichTextStyleDefinition* FindIn(wxRichTextFastStyleSheet& lookup, const wxString& name) const
    {
        return paragraph ? static_cast<wxRichTextStyleDefinition*>(lookup.FindParagraphStyle(name))
                         : lookup.FindCharacterStyle(name);
    }

    void Add(wxRichTextStyleDefinition* def) const
    {
        if (paragraph)
            target.AddParagraphStyle(static_cast<wxRichTextParagraphStyleDefinition*>(def));
        else
            target.AddCharacterStyle(static_cast<wxRichTextCharacterStyleDefinition*>(def));
    }

    // Tries the bare stem, then " (1)", " (2)" and so on. With "Normal + Bold" and "Normal + Bold
    // (1)" in the target, the answer is "Normal + Bold (2)".
    wxString FreeName(const wxString& stem) const
    {
        if (!FindIn(target, stem))
            return stem;
        for (int n = 1;; ++n)
        {
            const wxString name = wxString::Format(wxS("%s (%d)"), stem, n);
            if (!FindIn(target, name))
                return name;
        }
    }

    // The name the content must use instead of name, or empty when it keeps it.
    wxString Copy(const wxString& name) const
    {
        // Must come before the comparison. The old name still clashes with the target, so a second
        // paragraph using it would otherwise get yet another copy under a further number.
        const int renamed = oldNames.Index(name);
        if (renamed != wxNOT_FOUND)
            return newNames[renamed];
        wxRichTextStyleDefinition* t = FindIn(target, name);
        wxRichTextStyleDefinition* u = FindIn(source, name);
        // The name is free in the target, so the definition is copied under it and the content
        // needs no change. Nothing is recorded in the name arrays.
        if (u && !t)
        {
            Add(paragraph ? static_cast<wxRichTextStyleDefinition*>(new wxRichTextParagraphStyleDefinition(
                                *static_cast<wxRichTextParagraphStyleDefinition*>(u)))
                          : new wxRichTextCharacterStyleDefinition(*static_cast<wxRichTextCharacterStyleDefinition*>(u)));
            return wxString();
        }
        // Nothing to do when the source lacks the style or both sheets agree on base and
        // attributes. A differing definition under the same name goes on to be renamed, so the
        // target's own style is never overwritten.
        if (!u || !t || (t->GetBaseStyle() == u->GetBaseStyle() && t->GetStyle() == u->GetStyle()))
            return wxString();
        // Numbering starts again from the stem, so a clashing "Normal + Bold (1)" can become
        // "Normal + Bold (2)" and not "Normal + Bold (1) (1)".
        const wxString newName = FreeName(SheetApplyStemOf(u->GetName()));
        wxRichTextAttr attr = u->GetStyle();
        wxRichTextStyleDefinition* def;
        if (paragraph)
        {
            auto* para = new wxRichTextParagraphStyleDefinition(newName);
            para->SetNextStyle(static_cast<wxRichTextParagraphStyleDefinition*>(u)->GetNextStyle());
            // The attributes carry the style's name too. Left at the old one, they would lead
            // content formatted from this definition back to the target's different style.
            attr.SetParagraphStyleName(newName);
            def = para;
        }
        else
        {
            def = new wxRichTextCharacterStyleDefinition(newName);
            attr.SetCharacterStyleName(newName);
        }
        def->SetStyle(attr);
        // The base is carried over by name; its definition is not copied here.
        def->SetBaseStyle(u->GetBaseStyle());
        Add(def);
        oldNames.Add(u->GetName());
        newNames.Add(newName);
        return newName;
    }
};

} // namespace

bool wxAutomaticStylesHelper::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!m_buffer || !sheet)
        return false;
    wxRichTextFastStyleSheet lookup(sheet);
    wxRichTextFontTable fontTable;
    int count = 0;
    wxRichTextAttr basic(m_buffer->GetBasicStyle());
    if (SheetApplyNamePresent(basic.HasParagraphStyleName(), basic.GetParagraphStyleName()))
        if (wxRichTextParagraphStyleDefinition* def = lookup.FindParagraphStyle(basic.GetParagraphStyleName()))
        {
            // Unlike paragraphs, the basic style is overlaid and not replaced: attributes that the
            // definition leaves unset keep their values.
            basic.Apply(lookup.GetStyleMergedWithBase(def));
            m_buffer->SetBasicStyle(basic);
            ++count;
        }
    // Reads basic after the paragraph style was merged in, so a character style name which that
    // style brought along is followed as well.
    if (SheetApplyNamePresent(basic.HasCharacterStyleName(), basic.GetCharacterStyleName()))
        if (wxRichTextCharacterStyleDefinition* def = lookup.FindCharacterStyle(basic.GetCharacterStyleName()))
        {
            basic.Apply(lookup.GetStyleMergedWithBase(def));
            m_buffer->SetBasicStyle(basic);
            ++count;
        }
    ApplyStyleSheetToContent(sheet, m_buffer, lookup, fontTable, count);
    return count != 0;
}

// Adds to the caller's count and never resets it. The result is therefore true when the caller
// arrives with a count of 1, even if no paragraph here was derived.
bool wxAutomaticStylesHelper::ApplyStyleSheetToContent(wxRichTextStyleSheet* sheet, wxRichTextObject* container,
                                                       wxRichTextFastStyleSheet& lookup,
                                                       wxRichTextFontTable& fontTable, int& count)
{
    if (!m_buffer || !sheet)
        return false;
    wxForEachChildParagraph(container, [&](wxRichTextParagraph* para) {
        wxRichTextAttr& s = para->GetAttributes();
        // A list style name counts when its flag is set or it is not empty; only a non-empty one can be found.
        wxRichTextListStyleDefinition* list =
            !s.GetListStyleName().empty() ? lookup.FindListStyle(s.GetListStyleName()) : nullptr;
        wxRichTextParagraphStyleDefinition* paraDef =
            SheetApplyNamePresent(s.HasParagraphStyleName(), s.GetParagraphStyleName())
                ? lookup.FindParagraphStyle(s.GetParagraphStyleName())
                : nullptr;
        const SheetApplyKeptParagraph kept(s);
        // Must be worked out before the derivation, as it depends on the paragraph's own outline
        // level or, failing that, on its own left indent matched against the list's levels.
        int level = s.GetOutlineLevel();
        if (!s.HasOutlineLevel() && list)
            level = list->FindLevelForIndent(s.GetLeftIndent());
        if (SheetApplyDeriveParagraph(s, paraDef, list, level, kept.paragraphStyleName, lookup, fontTable))
            ++count;
        kept.RestoreInto(s, list != nullptr);
        SheetApplyDeriveChildren(para, lookup, fontTable);
    });
    return count != 0;
}

// New definitions go into the buffer's own sheet, while base styles are resolved against the sheet
// passed in. Both flags are raised but never cleared, so callers set them to false first. True
// means that the sheets were there, not that something changed.
bool wxAutomaticStylesHelper::ConvertToAutomaticStyles(wxRichTextStyleSheet* sheet, wxRichTextObject* container,
                                                       bool& changed, bool& stylesAdded)
{
    wxRichTextStyleSheet* own = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!own || !sheet)
        return false;
    wxForEachChildParagraph(container, [&](wxRichTextParagraph* para) {
        // Paragraphs without children are skipped and keep their direct formatting.
        if (para->GetChildCount() == 0)
            return;
        const wxRichTextAttr& attr = para->GetAttributes();
        bool created = false;
        if (attr.GetFlags() != 0 && !SheetApplyNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()))
            if (wxRichTextParagraphStyleDefinition* def = FindOrAddAutomaticParagraphStyle(
                    own, wxRichTextAttr(attr), wxEmptyString, created, wxEmptyString, false, 0))
            {
                para->SetAttributes(wxTextAttrEx(def->GetStyleMergedWithBase(sheet)));
                changed = true;
                stylesAdded = stylesAdded || created;
            }
        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            // A copy, so stripping the link below does not touch the content; if no style results,
            // the run keeps its attributes and its link.
            wxRichTextAttr run = child->GetData()->GetAttributes();
            // A run whose one attribute is a link counts as unformatted and gets no style.
            if (!(run.GetFlags() & ~wxTEXT_ATTR_URL) ||
                SheetApplyNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()))
                continue;
            const wxString keptURL = run.HasURL() ? run.GetURL() : wxString();
            run.SetURL(wxEmptyString);
            // SetURL itself sets the URL flag, so the flag has to be removed after it. With the
            // link gone, runs that differ just in their address can share one automatic style.
            run.RemoveFlag(wxTEXT_ATTR_URL);
            wxRichTextCharacterStyleDefinition* def =
                FindOrAddAutomaticCharacterStyle(own, run, wxEmptyString, created, wxEmptyString, false);
            if (!def)
                continue;
            wxRichTextAttr derived(wxTextAttrEx(def->GetStyleMergedWithBase(sheet)));
            if (!keptURL.empty())
                derived.SetURL(keptURL);
            child->GetData()->SetAttributes(derived);
            changed = true;
            stylesAdded = stylesAdded || created;
        }
    });
    return true;
}

bool wxAutomaticStylesHelper::ConvertContentToAutomaticStyles()
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    bool changed = false;
    bool added = false;
    ConvertToAutomaticStyles(sheet, m_buffer, changed, added);
    // Content that was matched to existing automatic styles changes without altering the sheet, so
    // the notice is sent just when a definition was added.
    if (changed && added)
        NotifyStyleSheetChanged(sheet);
    return true;
}

// Looks at two levels, the container's children and their children. A container that is not a
// composite object has nothing to copy and still gives true. Callers working through several
// containers can pass the same arrays to keep renames consistent.
bool wxAutomaticStylesHelper::CopyAutomaticStylesForContent(wxRichTextObject* container,
                                                            wxArrayString& oldParagraphNames,
                                                            wxArrayString& newParagraphNames,
                                                            wxArrayString& oldCharacterNames,
                                                            wxArrayString& newCharacterNames,
                                                            wxRichTextFastStyleSheet& source,
                                                            wxRichTextFastStyleSheet& target)
{
    const SheetApplyAutomaticCopy paragraphs{true, oldParagraphNames, newParagraphNames, source, target};
    // Each kind has its own pair of arrays, so renaming a paragraph style leaves a character style
    // of the same name alone.
    const SheetApplyAutomaticCopy characters{false, oldCharacterNames, newCharacterNames, source, target};
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(container);
    if (!composite)
        return true;
    for (wxRichTextObjectList::compatibility_iterator node = composite->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* para = dynamic_cast<wxRichTextCompositeObject*>(node->GetData());
        if (!para)
            continue;
        wxRichTextAttr& attr = para->GetAttributes();
        // Styles without an automatic name are passed over: they are neither copied nor compared,
        // and the content goes on naming them.
        if (SheetApplyNamePresent(attr.HasParagraphStyleName(), attr.GetParagraphStyleName()) &&
            IsAutomaticStyleName(attr.GetParagraphStyleName()))
        {
            const wxString renamed = paragraphs.Copy(attr.GetParagraphStyleName());
            if (!renamed.empty())
                attr.SetParagraphStyleName(renamed);
        }
        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            wxRichTextAttr& run = child->GetData()->GetAttributes();
            if (!SheetApplyNamePresent(run.HasCharacterStyleName(), run.GetCharacterStyleName()) ||
                !IsAutomaticStyleName(run.GetCharacterStyleName()))
                continue;
            const wxString renamed = characters.Copy(run.GetCharacterStyleName());
            if (!renamed.empty())
                run.SetCharacterStyleName(renamed);
        }
    }
    return true;
}

// Renames are written into the buffer's content, which afterwards names styles as the target
// defines them. The buffer's own sheet does not receive the renamed definitions.
bool wxAutomaticStylesHelper::CopyAutomaticStylesToSheet(wxRichTextStyleSheet* target)
{
    wxRichTextStyleSheet* own = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!own || !target)
        return false;
    wxRichTextFastStyleSheet source(own);
    wxRichTextFastStyleSheet targetLookup(target);
    wxArrayString oldParagraphNames, newParagraphNames, oldCharacterNames, newCharacterNames;
    return CopyAutomaticStylesForContent(m_buffer, oldParagraphNames, newParagraphNames, oldCharacterNames,
                                         newCharacterNames, source, targetLookup);
}
