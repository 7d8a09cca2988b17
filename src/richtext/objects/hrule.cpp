/*
 * Keeps the properties of a horizontal rule and turns them into HTML or into a picture for
 * OpenDocument. wxRichTextHRuleInfo is the typed form of the string properties in a
 * wxRichTextSpecialObject: editing, inserting and HTML output go through it, while the picture
 * code reads the properties directly. The template registers the "hrule" kind with its defaults,
 * and InsertRule finds it again by that name. Custom CSS is stored as hexadecimal digits and
 * decoded on reading; when present, it takes the place of the style built from the other fields.
 */
#include "richtext/objects/hrule.h"
#include "foundation/kindcast.h"

#include "foundation/text/textescapes.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/hruledialog.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/objects/specialobject.h"

#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

wxIMPLEMENT_CLASS(wxRichTextHRuleInfo, wxObject);
wxIMPLEMENT_CLASS(wxRichTextHRuleObjectTemplate, wxRichTextSpecialObjectTemplate);

namespace {

// A text from the document inside a double-quoted HTML attribute.
wxString HRuleAttributeText(const wxString& text)
{
    // Quotes are replaced after the general escaping; the other way round, the ampersand of the
    // new entity would be escaped a second time.
    wxString escaped = EscapedXmlText(text);
    escaped.Replace(wxS("\""), wxS("&quot;"));
    return escaped;
}

// "FF0000" becomes "#FF0000" and "#FF0000" stays. An empty text stays empty, so callers can still
// test for "no colour".
wxString HRuleColourText(const wxString& colour)
{
    return colour.empty() || colour.StartsWith(wxS("#")) ? colour : wxS("#") + colour;
}

// The border style word of a style number; empty for the default style and unknown numbers.
wxString HRuleBorderStyleWord(int style)
{
    // The index is the style number, so the empty entries at 2 (default) and 3 (no border) must
    // stay to keep the later words in place.
    static const wchar_t* const words[] = {L"solid", L"shaded", L"",     L"",      L"dotted", L"dashed",
                                           L"double", L"groove", L"ridge", L"inset", L"outset"};
    return style >= 0 && style < static_cast<int>(WXSIZEOF(words)) ? wxString(words[style]) : wxString();
}

// The CSS declarations built from the rule's fields (the custom CSS replaces them all).
wxString HRuleBuiltStyle(const wxRichTextHRuleInfo& info)
{
    // Each declaration starts with a space and ends with a semicolon, so they can be joined in any
    // combination; the caller trims the outer blanks.
    wxString style;
    if (info.m_alignment == 1)
    {
        // A percentage width is centred by half of the remaining space: "60%" gives a left margin
        // of 20%, and "75%" gives 12% because the division drops the fraction. Other widths cannot
        // be subtracted from 100 and use text-align instead.
        if (info.m_width.Contains(wxS("%")))
            style << wxString::Format(wxS(" margin-left:%d%%;"),
                                      static_cast<int>((100 - wxRichTextLeadingInteger(info.m_width)) / 2));
        else
            style << wxS(" text-align:center;");
    }
    else if (info.m_alignment == 2)
        style << wxS(" text-align:right;margin-right:0;");
    else
        style << wxS(" text-align:left;margin-left:0;");
    if (!info.m_width.empty())
        style << wxS(" width:") << info.m_width << wxS(";");
    if (!info.m_boxHeight.empty())
        style << wxS(" height:") << info.m_boxHeight << wxS(";");
    if (!info.m_colour.empty())
        style << wxS(" border-color:") << HRuleColourText(info.m_colour) << wxS(";");
    if (!info.m_backgroundColour.empty())
        style << wxS(" background-color:") << HRuleColourText(info.m_backgroundColour) << wxS(";");
    // Leaves before thickness and border word are added, since either would bring a border back.
    // Width, height and colours are already in the text.
    if (info.m_style == 3)
        return style << wxS(" border-width:0;");
    // Without a box height only the top border is drawn, so thickness "2px" gives "2px 0 0 0" and
    // a single line. With a box height the thickness applies to all four sides of the box.
    if (!info.m_height.empty())
        style << wxS(" border-width:") << info.m_height << (info.m_boxHeight.empty() ? wxS(" 0 0 0;") : wxS(";"));
    const wxString word = HRuleBorderStyleWord(info.m_style);
    if (!word.empty())
        style << wxS(" border-style:") << word << wxS(";");
    return style;
}

// A size text in pixels for the rule picture: the leading number scaled by the first unit found, or the
// fallback; kept between 1 and the cap so a document cannot ask for a huge bitmap.
int HRulePictureSide(const wxString& text, bool allowPercent, int fallback, int cap)
{
    // For a width, "10cm" gives 500 pixels, "100mm" the same 500, and "50%" gives 300, a full line
    // counting as 600. A height does not accept percentages and takes the fallback for them.
    const long number = wxRichTextLeadingInteger(text);
    long pixels = fallback;
    if (text.Contains(wxS("px")))
        pixels = number;
    else if (text.Contains(wxS("cm")))
        pixels = number * 50;
    else if (text.Contains(wxS("mm")))
        pixels = number * 5;
    else if (allowPercent && text.Contains(wxS("%")))
        pixels = number * 6;
    // The lower limit matters too: "0px" becomes 1, because a bitmap needs a positive size.
    return static_cast<int>(wxMax(1L, wxMin(static_cast<long>(cap), pixels)));
}

// Objects that are not plain text, such as images, give false and therefore count as content.
bool HRuleIsEmptyRun(wxRichTextObject* obj)
{
    auto* run = qmDynamicCast<wxRichTextPlainText>(obj);
    return run && run->GetText().empty();
}

} // namespace

// Plain characters turn into their two-digit code, "a" into "61". The result is pure ASCII,
// whatever the CSS contains.
wxString wxRichTextEncodeCustomCSS(const wxString& css)
{
    wxString hex;
    hex.reserve(css.length() * 2);
    wxChar digits[2];
    for (wxUniChar c : css)
    {
        const wxUint32 code = c.GetValue();
        // Two digits cannot hold such a character, so its CSS escape is encoded in its place. The
        // escape is ASCII, so the recursion goes one level deep. U+2014 becomes "\2014 " and then
        // "5C3230313420"; the closing space keeps a following hexadecimal digit from being read as
        // part of the escape. Decoding returns the escape, not the original character.
        if (code > 0xFF)
        {
            hex << wxRichTextEncodeCustomCSS(wxString::Format(wxS("\\%X "), code));
            continue;
        }
        // The digit pair has no terminating zero, so the two characters are appended one by one.
        ByteToHexDigits(static_cast<int>(code), digits);
        hex << digits[0] << digits[1];
    }
    return hex;
}

wxString wxRichTextDecodeCustomCSS(const wxString& encoded)
{
    // One foreign character rejects the whole text instead of producing half-decoded CSS. The
    // range test comes first, so that wxIsxdigit is asked about ASCII characters only.
    for (wxUniChar c : encoded)
        if (c.GetValue() >= 128 || !wxIsxdigit(c))
            return wxString();
    const wxChar* digits = encoded.wc_str();
    wxString css;
    // The bound keeps both digits of a pair inside the text; an empty text gives an empty result.
    for (size_t i = 0; i + 2 <= encoded.length(); i += 2)
        css += static_cast<wxChar>(HexDigitsToByte(digits + i));
    return css;
}

// Init is not called here, so a missing "Width" leaves the width empty rather than "100%". If
// "CustomCSS" does not decode, the field is empty and HTML output falls back to the built style.
wxRichTextHRuleInfo::wxRichTextHRuleInfo(const wxRichTextSpecialObject& obj)
{
    m_width = obj.GetPropertyString(wxS("Width"));
    m_height = obj.GetPropertyString(wxS("Height"));
    m_boxHeight = obj.GetPropertyString(wxS("BoxHeight"));
    m_colour = obj.GetPropertyString(wxS("Colour"));
    m_backgroundColour = obj.GetPropertyString(wxS("BackgroundColour"));
    m_alignment = static_cast<int>(obj.GetPropertyLong(wxS("Alignment")));
    m_style = static_cast<int>(obj.GetPropertyLong(wxS("Style")));
    m_customCSS = wxRichTextDecodeCustomCSS(obj.GetPropertyString(wxS("CustomCSS")));
    m_class = obj.GetPropertyString(wxS("Class"));
}

// These values match the default properties registered by the template; change both together, or a
// fresh record and a fresh object will describe different rules.
void wxRichTextHRuleInfo::Init()
{
    m_width = wxS("100%");
    m_height.clear();
    m_boxHeight.clear();
    m_colour.clear();
    m_backgroundColour.clear();
    m_alignment = 0;
    m_style = 2;
    m_customCSS.clear();
}

// Serves the copy constructor and the assignment. A new field has to be added here, in IsSameAs,
// in the reading constructor and in WriteToSpecialObject, or it gets lost on one of these ways.
void wxRichTextHRuleInfo::Copy(const wxRichTextHRuleInfo& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_boxHeight = other.m_boxHeight;
    m_colour = other.m_colour;
    m_backgroundColour = other.m_backgroundColour;
    m_alignment = other.m_alignment;
    m_style = other.m_style;
    m_customCSS = other.m_customCSS;
    m_class = other.m_class;
}

// Compares the raw texts, so colours "FF0000" and "#FF0000" count as different although they
// produce the same CSS.
bool wxRichTextHRuleInfo::IsSameAs(const wxRichTextHRuleInfo& other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_boxHeight == other.m_boxHeight &&
           m_colour == other.m_colour && m_backgroundColour == other.m_backgroundColour &&
           m_alignment == other.m_alignment && m_style == other.m_style && m_customCSS == other.m_customCSS &&
           m_class == other.m_class;
}

// Empty fields are written as well, which clears values an earlier version of the object had.
// Properties outside this record, such as the "URL" that carries the bookmark, are not touched.
void wxRichTextHRuleInfo::WriteToSpecialObject(wxRichTextSpecialObject& obj) const
{
    obj.SetPropertyString(wxS("Width"), m_width);
    obj.SetPropertyString(wxS("Height"), m_height);
    obj.SetPropertyString(wxS("BoxHeight"), m_boxHeight);
    obj.SetPropertyLong(wxS("Alignment"), m_alignment);
    obj.SetPropertyLong(wxS("Style"), m_style);
    obj.SetPropertyString(wxS("Colour"), m_colour);
    obj.SetPropertyString(wxS("BackgroundColour"), m_backgroundColour);
    obj.SetPropertyString(wxS("CustomCSS"), wxRichTextEncodeCustomCSS(m_customCSS));
    obj.SetPropertyString(wxS("Class"), m_class);
}

void wxRichTextHRuleObjectTemplate::Init()
{
    wxRichTextSpecialObjectTemplate::Init();
    // InsertRule looks the kind up under this name, so the two must stay equal.
    SetName(wxS("hrule"));
    SetCaption(wxS("Horizontal rule"));
    SetDescription(_("A horizontal rule."));
    SetIcon(MakeIcon());
    // Defaults are given as text, numbers included; the record reads "Alignment" and "Style" back
    // as numbers.
    AddDefaultProperty(wxS("Width"), wxS("100%"), _("The rule width in percentage, cm, in or px."));
    AddDefaultProperty(wxS("Height"), wxString(), _("The rule thickness in cm, in or px."));
    AddDefaultProperty(wxS("Alignment"), wxS("0"), _("The alignment - Left, Centre or Right."));
    AddDefaultProperty(wxS("Style"), wxS("2"), _("The rule style."));
    AddDefaultProperty(wxS("BoxHeight"), wxString(), _("The rule box height in cm, in or px."));
    AddDefaultProperty(wxS("Colour"), wxString(), _("The rule border colour."));
    AddDefaultProperty(wxS("BackgroundColour"), wxString(), _("The rule background colour."));
    AddDefaultProperty(wxS("CustomCSS"), wxString(), _("Custom CSS."));
}

wxBitmap wxRichTextHRuleObjectTemplate::MakeIcon()
{
    wxImage image(400, 16);
    image.InitAlpha();
    // The whole image starts out transparent, so only pixels set through paint below will show.
    memset(image.GetAlpha(), 0, 400 * 16);
    const auto paint = [&image](int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        image.SetRGB(x, y, r, g, b);
        image.SetAlpha(x, y, 255);
    };
    // The line fills the two middle rows, 7 and 8 of 0 to 15. The tag is painted afterwards and
    // covers it in columns 2 to 13.
    for (int x = 0; x < 400; ++x)
        for (int y = 7; y <= 8; ++y)
            paint(x, y, 0x00, 0x00, 0x63);
    // The tag: a small box with its corners cut, outlined dark blue and filled light violet.
    for (int x = 2; x <= 13; ++x)
        for (int y = 3; y <= 12; ++y)
        {
            const bool corner = (x == 2 || x == 13) && (y == 3 || y == 12);
            // Skipped corner pixels remain transparent, which makes the box look rounded.
            if (corner)
                continue;
            const bool edge = x == 2 || x == 13 || y == 3 || y == 12;
            if (edge)
                paint(x, y, 0x00, 0x00, 0x63);
            else
                paint(x, y, 0xBD, 0xBD, 0xFF);
        }
    return wxBitmap(image);
}

bool wxRichTextHRuleObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                         const wxRichTextRange& range, wxRichTextObject* object)
{
    if (!obj.IsValid())
        return false;
    wxRichTextHRuleDialog dialog(ctrl ? wxGetTopLevelParent(ctrl) : nullptr, 10000, _("Horizontal Rule Properties"),
                                 wxDefaultPosition, wxSize(267, 185),
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.SetRule(wxRichTextHRuleInfo(obj));
    // Editability is checked after the dialog closes: a read-only control still shows the
    // properties, but OK changes nothing.
    if (dialog.ShowModal() != wxID_OK || (ctrl && !ctrl->IsEditable()))
        return false;
    // The edit is made on a copy, which keeps properties the record does not know and leaves the
    // passed object as it was.
    wxRichTextSpecialObject changed(obj);
    dialog.GetRule().WriteToSpecialObject(changed);
    return ApplyEditedObject(ctrl, range, changed);
}

// A rule ending its paragraph gives 25 + 128 = 153 for CSS output; one followed by content gives 9
// + 512 = 521 when neither format bit is set. A null object cannot be shown to be last and takes
// the 512 branch.
int wxRichTextHRuleObjectTemplate::GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format)
{
    int flags = (format & (wxRICHTEXT_OBJECT_OUTPUT_CSS | wxRICHTEXT_OBJECT_OUTPUT_ODT)) ? 25 : 9;
    return flags + (object && !GetNextContentSibling(object) ? 128 : 512);
}

wxString wxRichTextHRuleObjectTemplate::GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object,
                                                     int flags, wxRichTextParagraphLayoutBox* box,
                                                     wxRichTextODTHandler* writer)
{
    const wxRichTextHRuleInfo info(obj);
    wxString html = wxS("<hr");
    if (flags & wxRICHTEXT_OBJECT_OUTPUT_CSS)
    {
        // The bookmark becomes the element's id, so that links can jump to the rule; OpenDocument
        // output leaves it out.
        const wxString url = obj.GetPropertyString(wxS("URL"));
        if (!url.empty() && !(flags & wxRICHTEXT_OBJECT_OUTPUT_ODT))
        {
            const wxRichTextLinkInfo link(url);
            if (!link.GetBookmark().empty())
                html << wxS(" id=\"") << HRuleAttributeText(link.GetBookmark()) << wxS("\"");
        }
        // Custom CSS replaces the built declarations completely: width, colours and alignment from
        // the other fields then have no effect.
        wxString style = info.m_customCSS.empty() ? HRuleBuiltStyle(info) : info.m_customCSS;
        style.Trim(true).Trim(false);
        if (!info.m_class.empty())
            html << wxS(" class=\"") << HRuleAttributeText(info.m_class) << wxS("\"");
        html << wxS(" style=\"") << HRuleAttributeText(style) << wxS("\"/>\n");
        return html;
    }
    // Older attribute form without a style: alignment 1, style 2 and width "50%" give
    // align=center, noshade and width=50%. Colours and thickness are not expressed here.
    html << (info.m_alignment == 1 ? wxS(" align=center") : info.m_alignment == 2 ? wxS(" align=right")
                                                                                  : wxS(" align=left"));
    // Shaded (1) is the browser's own look and style 3 has no border, so neither asks for a flat
    // line.
    if (info.m_style != 3 && info.m_style != 1)
        html << wxS(" noshade=\"noshade\"");
    if (info.m_width.Contains(wxS("%")))
        html << wxS(" width=") << HRuleAttributeText(info.m_width);
    return html << wxS(">\n");
}

// Reports the same bookmark that the CSS form writes as id. True means that one was added to the
// array.
bool wxRichTextHRuleObjectTemplate::GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks)
{
    const wxRichTextLinkInfo link(obj.GetPropertyString(wxS("URL")));
    if (link.GetBookmark().empty())
        return false;
    bookmarks.Add(link.GetBookmark());
    return true;
}

// True says that the OpenDocument case was handled, not that a picture went in: without a parent
// paragraph nothing is inserted. Each successful call inserts another picture, so one call per
// rule is enough.
bool wxRichTextHRuleObjectTemplate::MakeRulePicture(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags)
{
    if (!(flags & wxRICHTEXT_OBJECT_OUTPUT_ODT))
        return false;
    // The default width "100%" gives 600 pixels; with no usable unit the picture is 400 wide and 2
    // high.
    const int width = HRulePictureSide(obj.GetPropertyString(wxS("Width")), true, 400, 4000);
    const int height = HRulePictureSide(obj.GetPropertyString(wxS("Height")), false, 2, 400);
    const wxString colourText = HRuleColourText(obj.GetPropertyString(wxS("Colour")));
    // An empty or unreadable colour fills black.
    const wxColour colour = colourText.empty() ? *wxBLACK : wxColour(colourText);

    wxBitmap bitmap(width, height);
    {
        // The inner block ends the device context before the bitmap is used again; wxWidgets
        // requires a bitmap to be released from its wxMemoryDC first.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colour.IsOk() ? colour : *wxBLACK));
        dc.Clear();
    }
    auto* para = object ? qmDynamicCast<wxRichTextParagraph>(object->GetParent()) : nullptr;
    if (!para)
        return true;
    bool otherContent = false;
    // Looks at the whole paragraph, in front of the rule and behind it. Inserting waits until the
    // loop is over, so the child list does not change while it is walked.
    for (wxRichTextObject* child : para->GetChildren())
        otherContent = otherContent || (child != object && !HRuleIsEmptyRun(child));
    // Character 29 is the line break of wxRichText. Both insertions go directly in front of the
    // rule object, so the order becomes break, picture, rule.
    if (otherContent)
        para->InsertChild(new wxRichTextPlainText(wxString(wxChar(29)), para), object);
    para->InsertChild(new wxRichTextImage(bitmap.ConvertToImage(), para), object);
    return true;
}

// False when there is no registry, when the kind is not registered in it, or when the new object
// is not valid; the control is not touched in these cases.
bool wxRichTextHRuleObjectTemplate::InsertRule(wxRichTextSpecialObjectTemplates* templates, wxRichTextCtrl* ctrl,
                                               const wxRichTextHRuleInfo& info)
{
    wxRichTextSpecialObjectTemplate* kind = templates ? templates->FindTemplate(wxS("hrule")) : nullptr;
    if (!kind)
        return false;
    wxRichTextSpecialObject obj(kind);
    if (!obj.IsValid())
        return false;
    // The rule's values are written before Prepare, so that it sees the finished properties and
    // not the defaults.
    info.WriteToSpecialObject(obj);
    kind->Prepare(obj);
    return kind->InsertObjectAtCaret(ctrl, obj, wxRichTextAttr());
}
