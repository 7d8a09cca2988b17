/*
 * Compares text attribute sets by their flag bits and values, and builds on that to find runs of
 * equal formatting and to strip redundant flags. AttributesMatch first demands equal flag sets,
 * then hands that one mask to three helpers for character, paragraph, and name and URL attributes.
 * AttributesMatchStyle and the position test mask the flags down to the style's before they call
 * it, and the range search repeats the position test outwards from a starting point. No state is
 * kept between calls.
 */
#include "richtext/attributematching.h"

#include <wx/richtext/richtextctrl.h>

namespace {

// Order matters: stops 100, 200 differ from 200, 100. Two empty lists are equal.
bool SameTabStops(const wxArrayInt& a, const wxArrayInt& b)
{
    // Must come first, since the loop indexes b by a's count.
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A value is compared when its bit is in flags, so differences in unspecified attributes are
// ignored. The caller has already checked that both sides carry the same flags.
bool MatchingCharacterAttributes(const wxTextAttr& attr, const wxRichTextAttr& style, long flags)
{
    if ((flags & wxTEXT_ATTR_TEXT_COLOUR) && attr.GetTextColour() != style.GetTextColour())
        return false;
    if ((flags & wxTEXT_ATTR_BACKGROUND_COLOUR) && attr.GetBackgroundColour() != style.GetBackgroundColour())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_SIZE) && attr.GetFontSize() != style.GetFontSize())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_ITALIC) && attr.GetFontStyle() != style.GetFontStyle())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_WEIGHT) && attr.GetFontWeight() != style.GetFontWeight())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_FACE) && attr.GetFontFaceName() != style.GetFontFaceName())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_UNDERLINE) && attr.GetFontUnderlined() != style.GetFontUnderlined())
        return false;
    // One flag covers two values, the effects and the bits saying which effects are meant, so both
    // must agree.
    if ((flags & wxTEXT_ATTR_EFFECTS) && (attr.GetTextEffects() != style.GetTextEffects() ||
                                          attr.GetTextEffectFlags() != style.GetTextEffectFlags()))
        return false;
    return true;
}

bool MatchingParagraphAttributes(const wxTextAttr& attr, const wxRichTextAttr& style, long flags)
{
    if ((flags & wxTEXT_ATTR_ALIGNMENT) && attr.GetAlignment() != style.GetAlignment())
        return false;
    // The left indent flag also covers the sub-indent: 100 with sub-indent 0 does not match 100
    // with sub-indent 50.
    if ((flags & wxTEXT_ATTR_LEFT_INDENT) && (attr.GetLeftIndent() != style.GetLeftIndent() ||
                                              attr.GetLeftSubIndent() != style.GetLeftSubIndent()))
        return false;
    if ((flags & wxTEXT_ATTR_RIGHT_INDENT) && attr.GetRightIndent() != style.GetRightIndent())
        return false;
    if ((flags & wxTEXT_ATTR_TABS) && !SameTabStops(attr.GetTabs(), style.GetTabs()))
        return false;
    if ((flags & wxTEXT_ATTR_LINE_SPACING) && attr.GetLineSpacing() != style.GetLineSpacing())
        return false;
    if ((flags & wxTEXT_ATTR_PARA_SPACING_AFTER) &&
        attr.GetParagraphSpacingAfter() != style.GetParagraphSpacingAfter())
        return false;
    if ((flags & wxTEXT_ATTR_PARA_SPACING_BEFORE) &&
        attr.GetParagraphSpacingBefore() != style.GetParagraphSpacingBefore())
        return false;
    // A bullet font has no test of its own here, so it is compared under the bullet style flag.
    if ((flags & wxTEXT_ATTR_BULLET_STYLE) &&
        (attr.GetBulletStyle() != style.GetBulletStyle() || attr.GetBulletFont() != style.GetBulletFont()))
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_NUMBER) && attr.GetBulletNumber() != style.GetBulletNumber())
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_TEXT) && attr.GetBulletText() != style.GetBulletText())
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_NAME) && attr.GetBulletName() != style.GetBulletName())
        return false;
    if ((flags & wxTEXT_ATTR_OUTLINE_LEVEL) && attr.GetOutlineLevel() != style.GetOutlineLevel())
        return false;
    return true;
}

bool MatchingNamesAndURL(const wxTextAttr& attr, const wxRichTextAttr& style, long flags)
{
    if ((flags & wxTEXT_ATTR_CHARACTER_STYLE_NAME) && attr.GetCharacterStyleName() != style.GetCharacterStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && attr.GetParagraphStyleName() != style.GetParagraphStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_LIST_STYLE_NAME) && attr.GetListStyleName() != style.GetListStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_URL) && attr.GetURL() != style.GetURL())
        return false;
    return true;
}

// The attributes at one position, limited to the style's flags, compared with the style.
bool PositionMatchesStyle(wxRichTextCtrl* ctrl, long pos, const wxRichTextAttr& style)
{
    wxRichTextAttr attr;
    attr.SetFlags(style.GetFlags());
    if (!ctrl->GetStyle(pos, attr))
        return false;
    // GetStyle may report more than the style specifies; an extra flag left in would fail the
    // equal-flags test in AttributesMatch.
    attr.SetFlags(attr.GetFlags() & style.GetFlags());
    return AttributesMatch(attr, style);
}

// An invalid colour equals nothing, not even another invalid one, so
// RemoveEqualCharacterAttributes keeps the flag in that case.
bool SameValidColours(const wxColour& a, const wxColour& b)
{
    return a.IsOk() && b.IsOk() && a == b;
}

} // namespace

bool AttributesMatch(const wxTextAttrEx& attr, const wxRichTextAttr& style)
{
    const long flags = attr.GetFlags();
    // After this test one mask describes both sets, so the helpers need not check the style's
    // flags again.
    if (flags != style.GetFlags())
        return false;
    return MatchingCharacterAttributes(attr, style, flags) && MatchingParagraphAttributes(attr, style, flags) &&
           MatchingNamesAndURL(attr, style, flags);
}

bool AttributesMatchStyle(const wxRichTextAttr& attr, const wxRichTextAttr& style)
{
    // Masking works on a copy, leaving the caller's set alone. With colour, weight and size
    // against a style of colour and weight, size is dropped and the other two are compared. A
    // style without flags matches any set.
    wxTextAttrEx limited(attr);
    limited.SetFlags(attr.GetFlags() & style.GetFlags());
    return AttributesMatch(limited, style);
}

// The starting position is taken as part of the run without being tested. Both ends are inclusive:
// if 3 to 7 match and pos is 5, the result is (3, 7). A null control, or no matching neighbour,
// gives (pos, pos).
wxRichTextRange GetRangeWithSameStyle(wxRichTextCtrl* ctrl, long pos, const wxRichTextAttr& style)
{
    long first = pos;
    long last = pos;
    if (!ctrl)
        return wxRichTextRange(first, last);
    // Looks at the neighbour before moving, so first stops on the last position that matched; a
    // failed style read ends the walk too.
    while (first > 0 && PositionMatchesStyle(ctrl, first - 1, style))
        --first;
    const long lastPosition = ctrl->GetLastPosition();
    while (last < lastPosition && PositionMatchesStyle(ctrl, last + 1, style))
        ++last;
    return wxRichTextRange(first, last);
}

bool RemoveEqualCharacterAttributes(wxRichTextAttr& attr, const wxRichTextAttr& otherAttr)
{
    // Kept to tell at the end whether any flag was cleared.
    const long before = attr.GetFlags();
    // Guards each comparison, because a value means nothing unless its flag is set on both sides.
    auto both = [&](long flag) { return (attr.GetFlags() & flag) && (otherAttr.GetFlags() & flag); };

    // Clearing the flag is what makes the attribute unspecified. For example, bold at size 12
    // against bold at size 10 loses the weight flag, keeps the size flag, and the result is true.
    if (both(wxTEXT_ATTR_TEXT_COLOUR) && SameValidColours(attr.GetTextColour(), otherAttr.GetTextColour()))
        attr.RemoveFlag(wxTEXT_ATTR_TEXT_COLOUR);
    if (both(wxTEXT_ATTR_BACKGROUND_COLOUR) &&
        SameValidColours(attr.GetBackgroundColour(), otherAttr.GetBackgroundColour()))
        attr.RemoveFlag(wxTEXT_ATTR_BACKGROUND_COLOUR);
    if (both(wxTEXT_ATTR_FONT_FACE) && attr.GetFontFaceName() == otherAttr.GetFontFaceName())
        attr.RemoveFlag(wxTEXT_ATTR_FONT_FACE);
    if (both(wxTEXT_ATTR_FONT_ITALIC) && attr.GetFontStyle() == otherAttr.GetFontStyle())
        attr.RemoveFlag(wxTEXT_ATTR_FONT_ITALIC);
    if (both(wxTEXT_ATTR_FONT_WEIGHT) && attr.GetFontWeight() == otherAttr.GetFontWeight())
        attr.RemoveFlag(wxTEXT_ATTR_FONT_WEIGHT);
    if (both(wxTEXT_ATTR_FONT_UNDERLINE) && attr.GetFontUnderlined() == otherAttr.GetFontUnderlined())
        attr.RemoveFlag(wxTEXT_ATTR_FONT_UNDERLINE);
    if (both(wxTEXT_ATTR_FONT_SIZE) && attr.GetFontSize() == otherAttr.GetFontSize())
        attr.RemoveFlag(wxTEXT_ATTR_FONT_SIZE);
    return attr.GetFlags() != before;
}
