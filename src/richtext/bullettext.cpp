/*
 * Turns bullet attributes into text, names attribute flags, and looks up the style or background
 * colour that applies at a place. BulletTextCore decides between no text, a number and a glyph;
 * GetBulletText and GetOutlineNumberLabel each pass it a function that spells the number and then
 * add their own punctuation. FormatBulletNumber goes through GetBulletText with an attribute made
 * up on the spot, so both spell numbers alike.
 */
#include "richtext/bullettext.h"

#include "foundation/text/stringlists.h"
#include "foundation/text/textescapes.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

namespace {

struct BulletTextFlagName
{
    long flag;
    const char* name;
};

// The order here is the order of the names in the output, and a bit without an entry is left out
// silently. For flags 0x5 the list is "wxTEXT_ATTR_TEXT_COLOUR", "wxTEXT_ATTR_FONT_FACE".
const BulletTextFlagName kBulletTextFlagNames[] = {
    {0x1, "wxTEXT_ATTR_TEXT_COLOUR"},
    {0x2, "wxTEXT_ATTR_BACKGROUND_COLOUR"},
    {0x4, "wxTEXT_ATTR_FONT_FACE"},
    {0x8, "wxTEXT_ATTR_FONT_SIZE"},
    {0x10, "wxTEXT_ATTR_FONT_WEIGHT"},
    {0x20, "wxTEXT_ATTR_FONT_ITALIC"},
    {0x40, "wxTEXT_ATTR_FONT_UNDERLINE"},
    {0x80, "wxTEXT_ATTR_ALIGNMENT"},
    {0x100, "wxTEXT_ATTR_LEFT_INDENT"},
    {0x200, "wxTEXT_ATTR_RIGHT_INDENT"},
    {0x400, "wxTEXT_ATTR_TABS"},
    {0x800, "wxTEXT_ATTR_PARA_SPACING_AFTER"},
    {0x1000, "wxTEXT_ATTR_PARA_SPACING_BEFORE"},
    {0x2000, "wxTEXT_ATTR_LINE_SPACING"},
    {0x4000, "wxTEXT_ATTR_CHARACTER_STYLE_NAME"},
    {0x8000, "wxTEXT_ATTR_PARAGRAPH_STYLE_NAME"},
    {0x10000, "wxTEXT_ATTR_LIST_STYLE_NAME"},
    {0x20000, "wxTEXT_ATTR_BULLET_STYLE"},
    {0x40000, "wxTEXT_ATTR_BULLET_NUMBER"},
    {0x80000, "wxTEXT_ATTR_BULLET_TEXT"},
    {0x100000, "wxTEXT_ATTR_BULLET_NAME"},
    {0x200000, "wxTEXT_ATTR_URL"},
    {0x400000, "wxTEXT_ATTR_PAGE_BREAK"},
    {0x800000, "wxTEXT_ATTR_EFFECTS"},
    {0x1000000, "wxTEXT_ATTR_OUTLINE_LEVEL"},
};

wxArrayString BulletTextFlagNameList(long flags, long neverNamed)
{
    wxArrayString names;
    for (const BulletTextFlagName& entry : kBulletTextFlagNames)
        if ((flags & entry.flag) && !(neverNamed & entry.flag))
            names.Add(entry.name);
    return names;
}

// Any of these bits makes the bullet a glyph, even when the attribute also holds a number.
constexpr int kBulletGlyphStyles =
    wxTEXT_ATTR_BULLET_STYLE_SYMBOL | wxTEXT_ATTR_BULLET_STYLE_BITMAP | wxTEXT_ATTR_BULLET_STYLE_STANDARD;

bool BulletTextIsContinuation(const wxRichTextAttr& attr)
{
    return attr.HasBulletStyle() && (attr.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_CONTINUATION);
}

// The first steps shared by bullet texts and outline labels: the number in the first matching numbering style,
// or the glyph text for symbol, bitmap and standard bullets.
template <typename NumberText>
wxString BulletTextCore(const wxRichTextAttr& attr, const wxString& glyph, NumberText numberText)
{
    if (BulletTextIsContinuation(attr))
        return wxString();
    const int style = attr.GetBulletStyle();
    if (attr.HasBulletNumber() && !(style & kBulletGlyphStyles))
    {
        const int number = attr.GetBulletNumber();
        // Zero and negative numbers are written as digits whatever the numbering style, so
        // numberText gets positive ones.
        if (number <= 0)
            return wxString::Format(wxS("%d"), number);
        return numberText(style, number);
    }
    if (attr.HasBulletStyle() && (style & kBulletGlyphStyles))
        return glyph;
    return wxString();
}

} // namespace

bool GetStyleAtPosition(wxRichTextParagraphLayoutBox* box, long position, wxRichTextAttr& attr, bool combine)
{
    if (!box)
        return false;
    // attr is input as well as output: its flags on entry choose between paragraph and character
    // style, and a single paragraph flag is enough for the former. It is then overwritten whole,
    // or left alone when the answer is false.
    if (attr.GetFlags() & wxRICHTEXT_PARAGRAPH_ATTR_MASK)
    {
        wxRichTextParagraph* para = box->GetParagraphAtPosition(position, false);
        if (!para)
            return false;
        if (combine)
        {
            wxRichTextAttr combined(box->GetAttributes());
            // The paragraph is applied over the box, so its own settings win.
            combined.Apply(para->GetAttributes());
            attr = combined;
        }
        else
            attr = para->GetAttributes();
        return true;
    }
    wxRichTextObject* leaf = box->GetLeafObjectAtPosition(position);
    if (!leaf)
        return false;
    // A leaf whose parent is no paragraph gives its own attributes even with combine.
    auto* para = combine ? dynamic_cast<wxRichTextParagraph*>(leaf->GetParent()) : nullptr;
    attr = para ? para->GetCombinedAttributes(leaf->GetAttributes()) : leaf->GetAttributes();
    return true;
}

bool GetStyleAtPositionOfControl(wxRichTextCtrl* ctrl, long position, wxRichTextAttr& attr, bool combine)
{
    return ctrl && GetStyleAtPosition(&ctrl->GetBuffer(), position, attr, combine);
}

wxString GetBulletText(const wxRichTextAttr& attr)
{
    // The style bits are tested in this order and the first one set decides.
    wxString text = BulletTextCore(attr, wxS("*"), [](int style, int number) {
        if (style & wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER)
            return wxNumberToLetter(number).Upper();
        if (style & wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER)
            return wxNumberToLetter(number);
        if (style & wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER)
            return wxNumberToRomanNumerals(number);
        if (style & wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER)
            return wxNumberToRomanNumerals(number).Lower();
        if (style & wxTEXT_ATTR_BULLET_STYLE_ARABIC)
            return wxString::Format(wxS("%d"), number);
        return wxString();
    });
    if (attr.HasBulletStyle())
    {
        const int style = attr.GetBulletStyle();
        // The two parenthesis styles exclude each other, but a period can follow either: 4 in
        // lower Roman with a right parenthesis and a period gives "iv).".
        if (style & wxTEXT_ATTR_BULLET_STYLE_PARENTHESES)
            text = wxS("(") + text + wxS(")");
        else if (style & wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS)
            text += wxS(")");
        if (style & wxTEXT_ATTR_BULLET_STYLE_PERIOD)
            text += wxS(".");
    }
    return text;
}

wxString FormatBulletNumber(int number, int bulletStyle)
{
    wxRichTextAttr attr;
    attr.SetFlags(wxTEXT_ATTR_BULLET_STYLE | wxTEXT_ATTR_BULLET_NUMBER);
    attr.SetBulletStyle(bulletStyle);
    attr.SetBulletNumber(number);
    return GetBulletText(attr);
}

wxString GetOutlineNumberLabel(const wxRichTextAttr& attr, const wxString& prefix, const wxString& symbol)
{
    // Letter case and Roman numerals are dropped here. Number 2 in a Roman style with the prefix
    // "1" becomes "2", then "1 2", and finally "1 2. ".
    wxString label = BulletTextCore(attr, symbol, [](int style, int number) {
        if (style & (wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER | wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER))
            return wxNumberToLetter(number).Upper();
        if (style & (wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER |
                     wxTEXT_ATTR_BULLET_STYLE_ARABIC))
            return wxString::Format(wxS("%d"), number);
        return wxString();
    });
    // BulletTextCore returns the text without saying which kind it is, so its number test is
    // repeated here; both have to stay in step, or a glyph could get the prefix.
    const bool isNumber = attr.HasBulletNumber() && !(attr.GetBulletStyle() & kBulletGlyphStyles) &&
                          !BulletTextIsContinuation(attr);
    if (isNumber && !prefix.empty())
        label = prefix + wxS(" ") + label;
    if (!label.empty())
        label += wxS(". ");
    return label;
}

wxString GetAttributeFlagNames(long flags)
{
    return wxJoinStrings(BulletTextFlagNameList(flags, 0), wxS(", "));
}

wxString GetAttributeFlagExpression(long flags)
{
    // Font size and font italic are masked out: 0x2C holds 0x4, 0x8 and 0x20 and yields
    // "wxTEXT_ATTR_FONT_FACE" alone.
    return wxJoinStrings(BulletTextFlagNameList(flags, 0x8 | 0x20), wxS("|"));
}

wxColour GetEffectiveBackgroundColour(wxRichTextObject* obj)
{
    // The walk starts at the parent, so the object's own background is not considered. A null
    // object, or no valid colour before the first ancestor that is not a composite, gives white.
    for (wxRichTextObject* o = obj ? obj->GetParent() : nullptr; o && dynamic_cast<wxRichTextCompositeObject*>(o);
         o = o->GetParent())
    {
        const wxRichTextAttr& attr = o->GetAttributes();
        if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
            return attr.GetBackgroundColour();
    }
    return *wxWHITE;
}
