#include "fdx/conversion/richtextconversion.h"

#include "outline/model/notes.h"
#include "richtext/xmltext.h"

#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cmath>

namespace
{
// Tenths of a millimetre per inch, and the width of the page the right indent is measured from.
constexpr double kFDXTenthsPerInch = 254.0;
constexpr int kFDXPageWidthTenths = 2100;

// trunc(x) for lengths: toward zero, kept inside a range no real page comes near, so that hostile values
// from a file cannot overflow an int.
int FDXConversionTrunc(double x)
{
    if (!(x > -1e8))
        return -100000000;
    if (x > 1e8)
        return 100000000;
    return static_cast<int>(x);
}

// r(x): x to one decimal, as floor(10x + 0.5) / 10 in single precision (x rounded to single precision
// first, and the result too), so that converted values come back as the numbers users typed.
double FDXConversionRound(double x)
{
    const float single = static_cast<float>(x);
    const float rounded = std::floor(10.0f * single + 0.5f) / 10.0f;
    return static_cast<double>(rounded);
}

int FDXConversionInchesToTenths(double inches)
{
    return FDXConversionTrunc(kFDXTenthsPerInch * inches + 0.5);
}

struct FDXDefaultElement
{
    const char* type;
    const char* style;
    const char* alignment;
    double firstIndent, leftIndent, rightIndent;
    int spaceBefore;
    const char* paginateAs;
    const char* returnKey;
    const char* shortcut;
};

const FDXDefaultElement kFDXDefaultElements[] = {
    {"General", "", "Left", 0, 1.5, 7.5, 0, "General", "General", "0"},
    {"Scene Heading", "AllCaps", "Left", 0, 1.5, 7.5, 22, "Scene Heading", "Action", "1"},
    {"Action", "", "Left", 0, 1.5, 7.5, 11, "Action", "Action", "2"},
    {"Character", "AllCaps", "Left", 0, 3.5, 7.25, 11, "Character", "Dialogue", "3"},
    {"Parenthetical", "", "Left", -0.1, 3.0, 5.5, 0, "Parenthetical", "Dialogue", "4"},
    {"Dialogue", "", "Left", 0, 2.5, 6.0, 0, "Dialogue", "Character", "5"},
    {"Transition", "AllCaps", "Right", 0, 5.5, 7.1, 11, "Transition", "Scene Heading", "6"},
    {"Shot", "AllCaps", "Right", 0, 1.5, 7.5, 22, "Scene Heading", "Action", "7"},
};

FDXElementSettings FDXConversionDefaultEntry(const FDXDefaultElement& d)
{
    FDXElementSettings entry(d.type);
    entry.FontSpec.Style = d.style;
    entry.ParagraphSpec.Alignment = d.alignment;
    entry.ParagraphSpec.FirstIndent = d.firstIndent;
    entry.ParagraphSpec.LeftIndent = d.leftIndent;
    entry.ParagraphSpec.RightIndent = d.rightIndent;
    entry.ParagraphSpec.SpaceBefore = d.spaceBefore;
    entry.PaginateAs = d.paginateAs;
    entry.ReturnKey = d.returnKey;
    entry.Shortcut = d.shortcut;
    return entry;
}

// The layout attributes a rich-text attribute set carries, as FDX_SPEC_... bits. Leading has no
// counterpart in rich text.
int FDXConversionSpecifiedSpecAttributes(const wxRichTextAttr& attr)
{
    int which = 0;
    if (attr.HasAlignment() && attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT)
        which |= FDX_SPEC_ALIGNMENT;
    if (attr.HasLeftIndent())
        which |= FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT;
    if (attr.HasRightIndent())
        which |= FDX_SPEC_RIGHT_INDENT;
    if (attr.HasParagraphSpacingBefore())
        which |= FDX_SPEC_SPACE_BEFORE;
    if (attr.HasLineSpacing())
        which |= FDX_SPEC_SPACING;
    if (attr.HasPageBreak())
        which |= FDX_SPEC_STARTS_NEW_PAGE;
    return which;
}

// The property of a typed rich-text paragraph that names, as FDX_SPEC_... bits, the layout attributes its
// FDX paragraph set itself and that change its look: its other attributes are its style's, and reading
// them back as its own would turn every value its style gave it into an override of its element.
const char* const kFDXOwnLayoutProperty = "fdx-own-layout";

// Two decimals, the precision of lengths in files.
double FDXConversionRoundInches(double inches)
{
    return std::round(inches * 100.0) / 100.0;
}

// The layout attributes on which two attribute sets differ, as FDX_SPEC_... bits (compared in rich-text
// units, so values that convert to the same lengths count as equal). Leading has no counterpart.
int FDXConversionDifferingLayout(const wxRichTextAttr& a, const wxRichTextAttr& b)
{
    int differing = 0;
    const auto alignment = [](const wxRichTextAttr& attr) {
        return attr.HasAlignment() ? attr.GetAlignment() : wxTEXT_ALIGNMENT_DEFAULT;
    };
    if (alignment(a) != alignment(b))
        differing |= FDX_SPEC_ALIGNMENT;
    if (a.HasLeftIndent() != b.HasLeftIndent() ||
        (a.HasLeftIndent() && (a.GetLeftIndent() != b.GetLeftIndent() || a.GetLeftSubIndent() != b.GetLeftSubIndent())))
        differing |= FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT;
    if (a.HasRightIndent() != b.HasRightIndent() || (a.HasRightIndent() && a.GetRightIndent() != b.GetRightIndent()))
        differing |= FDX_SPEC_RIGHT_INDENT;
    if (a.HasParagraphSpacingBefore() != b.HasParagraphSpacingBefore() ||
        (a.HasParagraphSpacingBefore() && a.GetParagraphSpacingBefore() != b.GetParagraphSpacingBefore()))
        differing |= FDX_SPEC_SPACE_BEFORE;
    if (a.HasLineSpacing() != b.HasLineSpacing() || (a.HasLineSpacing() && a.GetLineSpacing() != b.GetLineSpacing()))
        differing |= FDX_SPEC_SPACING;
    if (a.HasPageBreak() != b.HasPageBreak())
        differing |= FDX_SPEC_STARTS_NEW_PAGE;
    return differing;
}

// Puts the layout attributes a typed paragraph sets itself over its style's attributes and answers those
// that changed the look. FirstIndent and LeftIndent make the two rich-text indents together: when the
// paragraph sets only one of them, the other is its style's (a parenthetical that moves its left indent
// keeps its element's hanging first line).
int FDXConversionApplyOwnSpec(const FDXParagraph& fdxParagraph, wxRichTextAttr& attr, const FDXPageMargins& margins)
{
    const int own = fdxParagraph.SpecAttributes;
    if (!own)
        return 0;
    const wxRichTextAttr before = attr;
    FDXParagraphStyle ownSpec = fdxParagraph.ParagraphSpec;
    const int indents = own & (FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT);
    if (indents && indents != (FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT) && before.HasLeftIndent())
    {
        // The style's indents back in inches: a tenth of a millimetre is finer than the two decimals of a
        // file, so rounding to two decimals gives the element's own numbers.
        const double styleFirst = FDXConversionRoundInches(-before.GetLeftSubIndent() / kFDXTenthsPerInch);
        const double styleLeft =
            FDXConversionRoundInches((before.GetLeftIndent() + margins.Left) / kFDXTenthsPerInch) - styleFirst;
        if (indents == FDX_SPEC_LEFT_INDENT)
            ownSpec.FirstIndent = styleFirst;
        else
            ownSpec.LeftIndent = styleLeft;
    }
    wxRichTextAttr spec;
    FDXParagraphSpecToAttr(ownSpec, spec, margins);
    if ((own & FDX_SPEC_ALIGNMENT) && spec.HasAlignment())
        attr.SetAlignment(spec.GetAlignment());
    if (indents)
        attr.SetLeftIndent(spec.GetLeftIndent(), spec.GetLeftSubIndent());
    if (own & FDX_SPEC_RIGHT_INDENT)
        attr.SetRightIndent(spec.GetRightIndent());
    if (own & FDX_SPEC_SPACE_BEFORE)
        attr.SetParagraphSpacingBefore(spec.GetParagraphSpacingBefore());
    if ((own & FDX_SPEC_SPACING) && spec.HasLineSpacing())
        attr.SetLineSpacing(spec.GetLineSpacing());
    if (own & FDX_SPEC_STARTS_NEW_PAGE)
        attr.SetPageBreak(fdxParagraph.ParagraphSpec.StartsNewPage);
    return own & FDXConversionDifferingLayout(attr, before);
}

// Which layout attributes of a typed rich-text paragraph are its own rather than its element's: only those its
// FDX paragraph set itself, as recorded on import, and only while they still differ from its style where the
// buffer's sheet has it. A paragraph styled in the card takes its whole look from its element: the card
// editor lays screenplay paragraphs out narrower than the page, and those indents are no choice of the
// writer's (a cue typed in a card once came out at 2.5" where its element says 3.5").
int FDXConversionOwnLayout(wxRichTextParagraph& paragraph, const wxRichTextAttr& attr)
{
    if (!paragraph.GetProperties().HasProperty(kFDXOwnLayoutProperty))
        return 0;
    int own = FDXConversionSpecifiedSpecAttributes(attr) &
              static_cast<int>(paragraph.GetProperties().GetPropertyLong(kFDXOwnLayoutProperty));
    wxRichTextBuffer* buffer = paragraph.GetBuffer();
    wxRichTextStyleSheet* sheet = buffer ? buffer->GetStyleSheet() : nullptr;
    if (const wxRichTextParagraphStyleDefinition* style =
            sheet ? sheet->FindParagraphStyle(attr.GetParagraphStyleName()) : nullptr)
        own &= FDXConversionDifferingLayout(attr, style->GetStyleMergedWithBase(sheet));
    return own;
}

// A typed paragraph keeps the eight layout values of its attributes, its own ones marked as such, and its
// tab stops as they were: the element settings carry the rest.
void FDXConversionReadOwnSpec(wxRichTextParagraph& paragraph, const wxRichTextAttr& attr, FDXParagraph& fdxParagraph,
                              const FDXPageMargins& margins)
{
    FDXParagraphStyle own;
    FDXParagraphSpecFromAttr(attr, own, margins);
    own.StartsNewPage = attr.HasPageBreak();
    own.TabStops = fdxParagraph.ParagraphSpec.TabStops;
    fdxParagraph.ParagraphSpec = own;
    fdxParagraph.SpecAttributes = FDXConversionOwnLayout(paragraph, attr);
}

wxString FDXConversionWithoutControlCharacters(const wxString& text)
{
    wxString kept;
    kept.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUniChar::value_type v = c.GetValue();
        if (v < 32 && v != '\t' && v != '\n' && v != '\r')
            continue;
        kept += c;
    }
    return kept;
}

void FDXConversionAppendNotePicture(wxRichTextParagraph& paragraph, const wxString& url)
{
    // Encoded once: an import may hold many notes.
    static const wxRichTextImageBlock block = [] {
        wxRichTextImageBlock made;
        wxImage picture = FDXMakeNotePicture();
        made.MakeImageBlock(picture, wxBITMAP_TYPE_PNG);
        return made;
    }();
    wxRichTextAttr attr;
    attr.SetURL(url);
    paragraph.AppendChild(new wxRichTextImage(block, &paragraph, &attr));
}

// A script note from the card annotation that a note picture names; false when there is none.
bool FDXConversionNoteFromAnnotation(const wxString& url, qmNotes& cardNotes, const FDXPageMargins& margins,
                                     FDXText& note)
{
    wxString number = url;
    number.Replace("#note", wxEmptyString);
    const int index = cardNotes.FindNoteIndexById(FDXParseInt(number));
    if (index < 0)
        return false;
    note.Kind = FDX_TEXT_SCRIPT_NOTE;
    note.Text = "1";
    note.NoteContent = std::make_unique<FDXContent>();
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, cardNotes.GetNoteText(index)))
        return true;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node; node = node->GetNext())
    {
        auto* notePara = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!notePara)
            continue;
        FDXParagraph converted;
        FDXFromRichText(*notePara, converted, margins, nullptr);
        note.NoteContent->AddParagraph(converted);
    }
    return true;
}
} // namespace

wxString FDXStyleNameFromType(const wxString& type)
{
    if (type == "General")
        return "PW Normal";
    if (type == "Character")
        return "PW Cue";
    if (type == "Transition")
        return "PW Transition In";
    return "PW " + type;
}

wxString FDXTypeFromStyleName(const wxString& styleName)
{
    if (styleName == "PW Normal")
        return "General";
    if (styleName == "PW Cue")
        return "Character";
    if (styleName == "PW Transition In")
        return "Transition";
    if (styleName.StartsWith("PW "))
        return styleName.Mid(3);
    return styleName;
}

bool FDXParagraphSpecToAttr(const FDXParagraphStyle& spec, wxRichTextAttr& attr, const FDXPageMargins& margins)
{
    if (spec.Alignment == "Left")
        attr.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    else if (spec.Alignment == "Right")
        attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    else if (spec.Alignment == "Center")
        attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    else if (spec.Alignment == "Full")
        attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);

    const int margin = margins.Left;
    attr.SetLeftIndent(FDXConversionInchesToTenths(spec.FirstIndent + spec.LeftIndent) - margin,
                       FDXConversionTrunc(0.5 - kFDXTenthsPerInch * spec.FirstIndent));
    if (spec.RightIndent > 0)
        attr.SetRightIndent(kFDXPageWidthTenths - FDXConversionInchesToTenths(spec.RightIndent));
    else
        attr.SetRightIndent(-FDXConversionInchesToTenths(spec.RightIndent));
    attr.SetParagraphSpacingBefore((spec.SpaceBefore / 11) * 10);
    if (spec.Spacing > 0)
        attr.SetLineSpacing(FDXConversionTrunc(10.0 * spec.Spacing));

    if (spec.TabStops.IsEmpty())
        return true;
    wxArrayInt tabs;
    for (size_t i = 0; i < spec.TabStops.GetCount(); ++i)
        tabs.Add(FDXConversionInchesToTenths(spec.TabStops.Item(i).Position) - margin);
    attr.SetTabs(tabs);
    return true;
}

bool FDXParagraphSpecFromAttr(const wxRichTextAttr& attr, FDXParagraphStyle& spec, const FDXPageMargins& margins)
{
    if (attr.HasAlignment())
    {
        switch (attr.GetAlignment())
        {
        case wxTEXT_ALIGNMENT_LEFT:
            spec.Alignment = "Left";
            break;
        case wxTEXT_ALIGNMENT_RIGHT:
            spec.Alignment = "Right";
            break;
        case wxTEXT_ALIGNMENT_CENTRE:
            spec.Alignment = "Center";
            break;
        case wxTEXT_ALIGNMENT_JUSTIFIED:
            spec.Alignment = "Full";
            break;
        default:
            break;
        }
    }
    const double margin = margins.Left / kFDXTenthsPerInch;
    if (attr.HasLeftIndent())
    {
        spec.FirstIndent = FDXConversionRound(-attr.GetLeftSubIndent() / kFDXTenthsPerInch);
        spec.LeftIndent = margin + FDXConversionRound(attr.GetLeftIndent() / kFDXTenthsPerInch) - spec.FirstIndent;
    }
    if (attr.HasRightIndent())
        spec.RightIndent = FDXConversionRound((kFDXPageWidthTenths - attr.GetRightIndent()) / kFDXTenthsPerInch);
    // Line spacing is in tenths of a line: 15 is one and a half lines.
    if (attr.HasLineSpacing())
        spec.Spacing = attr.GetLineSpacing() / 10.0;
    if (attr.HasParagraphSpacingBefore())
        spec.SpaceBefore = (attr.GetParagraphSpacingBefore() / 10) * 11;
    if (attr.HasTabs())
    {
        for (int tab : attr.GetTabs())
        {
            const double position = FDXConversionRound((tab + margins.Left) / kFDXTenthsPerInch);
            spec.AddTabStop(FDXTabStop(position, position > 6.0 ? "Right" : "Left"));
        }
    }
    return true;
}

bool FDXFontSpecToAttr(const FDXTextStyle& spec, wxRichTextAttr& attr)
{
    if (!spec.Background.empty())
        attr.SetBackgroundColour(FDXColourFromString(spec.Background));
    if (!spec.Color.empty())
        attr.SetTextColour(FDXColourFromString(spec.Color));
    if (!spec.Font.empty())
        attr.SetFontFaceName(spec.Font == "Courier Final Draft" ? wxString("Courier New") : spec.Font);
    if (spec.Size > 0)
        attr.SetFontPointSize(spec.Size);
    if (spec.Style.Contains("Italic"))
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (spec.Style.Contains("Bold"))
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (spec.Style.Contains("Underline"))
        attr.SetFontUnderlined(true);
    int effects = 0;
    if (spec.Style.Contains("AllCaps"))
        effects |= wxTEXT_ATTR_EFFECT_CAPITALS;
    if (spec.Style.Contains("Strikeout"))
        effects |= wxTEXT_ATTR_EFFECT_STRIKETHROUGH;
    if (effects)
    {
        attr.SetTextEffects(effects);
        attr.SetTextEffectFlags(effects);
    }
    return true;
}

bool FDXFontSpecFromAttr(const wxRichTextAttr& attr, FDXTextStyle& spec)
{
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        spec.Background = FDXColourToString(attr.GetBackgroundColour());
    if (attr.HasTextColour() && attr.GetTextColour().IsOk())
        spec.Color = FDXColourToString(attr.GetTextColour());
    if (attr.HasFontFaceName())
        spec.Font = attr.GetFontFaceName() == "Courier New" ? wxString("Courier Final Draft") : attr.GetFontFaceName();
    if (attr.HasFontPointSize())
        spec.Size = attr.GetFontSize();

    wxArrayString tokens;
    if (attr.HasFontItalic())
    {
        if (attr.GetFontStyle() == wxFONTSTYLE_ITALIC)
            tokens.Add("Italic");
        else if (attr.GetFontStyle() == wxFONTSTYLE_NORMAL)
            tokens.Add("Regular");
    }
    if (attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD)
        tokens.Add("Bold");
    if (attr.HasFontUnderlined() && attr.GetFontUnderlined())
        tokens.Add("Underline");
    const auto effectOn = [&attr](int effect) {
        return attr.HasTextEffects() && (attr.GetTextEffectFlags() & effect) && (attr.GetTextEffects() & effect);
    };
    if (effectOn(wxTEXT_ATTR_EFFECT_CAPITALS))
        tokens.Add("AllCaps");
    if (effectOn(wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
        tokens.Add("Strikeout");
    for (const wxString& token : tokens)
    {
        if (!spec.Style.empty())
            spec.Style += "+";
        spec.Style += token;
    }
    return true;
}

bool FDXToRichText(const FDXParagraph& fdxParagraph, wxRichTextParagraph& paragraph, const FDXPageMargins& margins,
                   wxRichTextStyleSheet* styleSheet, FDXScriptNoteList* scriptNotes, int* noteCounter)
{
    wxRichTextAttr attr;
    if (!fdxParagraph.Type.empty())
    {
        const wxString name = FDXStyleNameFromType(fdxParagraph.Type);
        if (const wxRichTextParagraphStyleDefinition* style = styleSheet ? styleSheet->FindParagraphStyle(name) : nullptr)
            attr = style->GetStyle();
        // The type stays with the paragraph even where the sheet has no style for it, so that it is
        // written back as the element it was.
        if (!attr.HasParagraphStyleName() || attr.GetParagraphStyleName().empty())
            attr.SetParagraphStyleName(name);
        const int own = FDXConversionApplyOwnSpec(fdxParagraph, attr, margins);
        paragraph.GetProperties().SetProperty(kFDXOwnLayoutProperty, static_cast<long>(own));
    }
    else
        FDXParagraphSpecToAttr(fdxParagraph.ParagraphSpec, attr, margins);
    paragraph.SetAttributes(attr);

    for (size_t i = 0; i < fdxParagraph.Texts.GetCount(); ++i)
    {
        const FDXText& text = fdxParagraph.Texts.Item(i);
        if (text.Kind == FDX_TEXT_PLAIN)
        {
            wxRichTextAttr runAttr;
            FDXFontSpecToAttr(text.TextStyle, runAttr);
            // Black on white is what every run of the format says when it names no colour: kept on the run, it
            // would hide the colour its paragraph style gives it. Writing the run back restores the same
            // values, as they are the format's defaults.
            const FDXTextStyle plain;
            if (text.TextStyle.Color == plain.Color)
                runAttr.RemoveFlag(wxTEXT_ATTR_TEXT_COLOUR);
            if (text.TextStyle.Background == plain.Background)
                runAttr.RemoveFlag(wxTEXT_ATTR_BACKGROUND_COLOUR);
            paragraph.AppendChild(new wxRichTextPlainText(text.Text, &paragraph, &runAttr));
        }
        else if (text.Kind == FDX_TEXT_SCRIPT_NOTE && scriptNotes && noteCounter && text.NoteContent)
        {
            FDXScriptNote note;
            note.ID = wxString::Format("#note%d", *noteCounter);
            note.Content = *text.NoteContent;
            scriptNotes->Add(note);
            ++*noteCounter;
            FDXConversionAppendNotePicture(paragraph, note.ID);
        }
    }
    // A rich-text paragraph always holds at least one text object.
    if (paragraph.GetChildCount() == 0)
        paragraph.AppendChild(new wxRichTextPlainText(wxEmptyString, &paragraph));
    return true;
}

bool FDXFromRichText(wxRichTextParagraph& paragraph, FDXParagraph& fdxParagraph, const FDXPageMargins& margins,
                     qmNotes* cardNotes)
{
    const wxRichTextAttr& attr = paragraph.GetAttributes();
    if (attr.HasParagraphStyleName() && !attr.GetParagraphStyleName().empty())
    {
        fdxParagraph.Type = FDXTypeFromStyleName(attr.GetParagraphStyleName());
        FDXConversionReadOwnSpec(paragraph, attr, fdxParagraph, margins);
    }
    else
        FDXParagraphSpecFromAttr(attr, fdxParagraph.ParagraphSpec, margins);

    for (wxRichTextObjectList::compatibility_iterator node = paragraph.GetChildren().GetFirst(); node; node = node->GetNext())
    {
        // dynamic_cast rather than wxDynamicCast, whose static downcast of a picture to text is undefined.
        wxRichTextObject* child = node->GetData();
        if (auto* plain = dynamic_cast<wxRichTextPlainText*>(child))
        {
            const wxString text = FDXConversionWithoutControlCharacters(plain->GetText());
            if (text.empty())
                continue;
            FDXText run;
            FDXFontSpecFromAttr(plain->GetAttributes(), run.TextStyle);
            run.Text = text;
            fdxParagraph.Texts.Add(run);
        }
        else if (dynamic_cast<wxRichTextImage*>(child) && cardNotes)
        {
            const wxRichTextAttr& imageAttr = child->GetAttributes();
            FDXText note;
            if (imageAttr.HasURL() && imageAttr.GetURL().Contains("#note") &&
                FDXConversionNoteFromAnnotation(imageAttr.GetURL(), *cardNotes, margins, note))
                fdxParagraph.Texts.Add(note);
        }
    }
    return true;
}

void FDXCreateDefaultElementSettings(FDXElementSettingsList& settings)
{
    for (const FDXDefaultElement& d : kFDXDefaultElements)
    {
        const FDXElementSettings entry = FDXConversionDefaultEntry(d);
        if (FDXElementSettings* existing = settings.FindByType(entry.Type))
            *existing = entry;
        else
            settings.Add(entry);
    }
}

bool FDXStyleSheetFromElementSettings(const FDXElementSettingsList& settings, wxRichTextStyleSheet* styleSheet,
                                      const FDXPageMargins& margins)
{
    if (!styleSheet)
        return true;
    for (size_t i = 0; i < settings.GetCount(); ++i)
    {
        const FDXElementSettings& entry = settings.Item(i);
        wxRichTextAttr attr;
        FDXParagraphSpecToAttr(entry.ParagraphSpec, attr, margins);
        FDXFontSpecToAttr(entry.FontSpec, attr);
        const wxString name = FDXStyleNameFromType(entry.Type);
        wxRichTextParagraphStyleDefinition* style = styleSheet->FindParagraphStyle(name, false);
        if (!style)
        {
            style = new wxRichTextParagraphStyleDefinition(name);
            styleSheet->AddParagraphStyle(style);
        }
        attr.SetParagraphStyleName(name);
        style->SetName(name);
        style->SetStyle(attr);
        if (!entry.ReturnKey.empty())
            style->SetNextStyle(FDXStyleNameFromType(entry.ReturnKey));
    }
    return true;
}

bool FDXElementSettingsFromStyleSheet(wxRichTextStyleSheet* styleSheet, FDXElementSettingsList& settings,
                                      const FDXElementSettingsList& earlierSettings, const FDXPageMargins& margins)
{
    if (!styleSheet)
        return true;
    for (size_t i = 0; i < styleSheet->GetParagraphStyleCount(); ++i)
    {
        const wxRichTextParagraphStyleDefinition* style = styleSheet->GetParagraphStyle(i);
        const wxRichTextAttr attr = style->GetStyleMergedWithBase(styleSheet);
        FDXElementSettings entry;
        entry.Type = FDXTypeFromStyleName(style->GetName());
        FDXParagraphSpecFromAttr(attr, entry.ParagraphSpec, margins);
        FDXFontSpecFromAttr(attr, entry.FontSpec);
        entry.ReturnKey = FDXTypeFromStyleName(style->GetNextStyle());
        if (const FDXElementSettings* earlier = earlierSettings.FindByType(entry.Type))
        {
            entry.PaginateAs = earlier->PaginateAs;
            entry.Shortcut = earlier->Shortcut;
            if (entry.ReturnKey.empty())
                entry.ReturnKey = earlier->ReturnKey;
        }
        settings.Add(entry);
    }
    return true;
}

wxImage FDXMakeNotePicture()
{
    // A light blue-grey page with a dark outline, a folded corner and three lines of "writing", on white.
    const unsigned char white[3] = {255, 255, 255};
    const unsigned char page[3] = {214, 222, 234};
    const unsigned char outline[3] = {52, 62, 84};
    const unsigned char writing[3] = {120, 132, 156};
    wxImage image(FDX_NOTE_PICTURE_WIDTH, FDX_NOTE_PICTURE_HEIGHT);
    const int left = 4, right = 17, top = 1, bottom = 14, fold = 4;
    for (int y = 0; y < FDX_NOTE_PICTURE_HEIGHT; ++y)
    {
        for (int x = 0; x < FDX_NOTE_PICTURE_WIDTH; ++x)
        {
            const unsigned char* colour = white;
            const bool inside = x >= left && x <= right && y >= top && y <= bottom && x - left + (top + fold - y) <= right - left;
            if (inside)
            {
                const bool edge = x == left || x == right || y == top || y == bottom || x - left + (top + fold - y) == right - left;
                const bool line = (y == 5 || y == 8 || y == 11) && x > left + 1 && x < right - 1;
                colour = edge ? outline : (line ? writing : page);
            }
            image.SetRGB(x, y, colour[0], colour[1], colour[2]);
        }
    }
    return image;
}
