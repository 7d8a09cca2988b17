/*
 * Carries the look of text runs, paragraphs, screenplay elements and pages between XML attributes
 * and members, in both directions. An element's settings pass their child elements on to the text
 * and paragraph styles, which read and write their own attributes. Reading starts from whatever
 * the members already hold and resets nothing, so a caller who wants a clean result calls Reset
 * first where there is one. Writing adds to an element the caller has already made. The
 * comparisons are exact, letter case of strings included.
 */
#include "fdx/elementsettings.h"

#include "foundation/text/xmlhelpers.h"

#include <wx/xml/xml.h>

// ---- FDXTextStyle

void FDXTextStyle::Reset()
{
    // These values are repeated as literals in IsDefault, except for the font, which that test
    // wants empty. A change to one of the others belongs in both places.
    AdornmentStyle = 0;
    Background = "#FFFFFFFFFFFF";
    Color = "#000000000000";
    Font = "Courier Final Draft";
    RevisionID = 0;
    Size = 12;
    Style.clear();
}

// A style that names a font is not default, even with all else at its usual value. Right after
// Reset the result is therefore false, because Font is then "Courier Final Draft". Colours are
// compared as text, so "#ffffffffffff" does not count as the default background.
bool FDXTextStyle::IsDefault() const
{
    return AdornmentStyle == 0 && Background == "#FFFFFFFFFFFF" && Color == "#000000000000" && Font.empty() &&
           RevisionID == 0 && Size == 12 && Style.empty();
}

void FDXTextStyle::ReadAttributes(const wxXmlNode* element)
{
    FDXReadIntAttribute(element, wxS("AdornmentStyle"), AdornmentStyle);
    FDXReadStringAttribute(element, wxS("Background"), Background);
    FDXReadStringAttribute(element, wxS("Color"), Color);
    FDXReadStringAttribute(element, wxS("Font"), Font);
    FDXReadIntAttribute(element, wxS("RevisionID"), RevisionID);
    FDXReadIntAttribute(element, wxS("Size"), Size);
    // The exact spelling takes precedence; the search below runs only when that read returns
    // false. The null test guards the search, which dereferences the element.
    if (FDXReadStringAttribute(element, wxS("Style"), Style) || !element)
        return;
    // Other screenwriting programs spell the name in other letter cases.
    for (const wxXmlAttribute* attribute = element->GetAttributes(); attribute; attribute = attribute->GetNext())
    {
        // The comparison ignores case, so "style" and "STYLE" both match. The first match in
        // attribute order wins and ends the search.
        if (attribute->GetName().IsSameAs(wxS("Style"), false))
        {
            Style = attribute->GetValue();
            return;
        }
    }
}

// Without a base, the style's values are written in full; with one, only those that differ from
// it. For example, a run that shares its base's font, size and colours but has the Style "Bold"
// against an empty one gets the single attribute Style.
void FDXTextStyle::WriteAttributes(wxXmlNode* element, const FDXTextStyle* base) const
{
    // This test comes before any look at the base, so a default style adds no attributes whatever
    // the base holds.
    if (IsDefault())
        return;
    if (!base || AdornmentStyle != base->AdornmentStyle)
        FDXAddIntAttribute(element, "AdornmentStyle", AdornmentStyle);
    if (!base || Background != base->Background)
        FDXAddStringAttribute(element, "Background", Background);
    if (!base || Color != base->Color)
        FDXAddStringAttribute(element, "Color", Color);
    if (!base || Font != base->Font)
        FDXAddStringAttribute(element, "Font", Font);
    if (!base || Size != base->Size)
        FDXAddIntAttribute(element, "Size", Size);
    // An empty Style adds no attribute, with or without a base.
    if (!Style.empty() && (!base || Style != base->Style))
        FDXAddStringAttribute(element, "Style", Style);
}

bool FDXTextStyle::operator==(const FDXTextStyle& other) const
{
    return AdornmentStyle == other.AdornmentStyle && Background == other.Background && Color == other.Color &&
           Font == other.Font && RevisionID == other.RevisionID && Size == other.Size && Style == other.Style;
}

// ---- FDXTabStop

void FDXTabStop::Read(const wxXmlNode* element)
{
    FDXReadRealAttribute(element, "Position", Position);
    FDXReadStringAttribute(element, "Type", Type);
}

void FDXTabStop::Write(wxXmlNode* element) const
{
    FDXAddRealAttribute(element, "Position", Position);
    FDXAddStringAttribute(element, "Type", Type);
}

// ---- FDXParagraphStyle

FDXParagraphStyle::FDXParagraphStyle()
{
    // Going through Reset keeps a new style and a reset one identical, with the starting values
    // kept in one place.
    Reset();
}

void FDXParagraphStyle::Reset()
{
    Alignment = "Left";
    FirstIndent = 0.0;
    LeftIndent = 1.5;
    RightIndent = 7.5;
    SpaceBefore = 0;
    Leading = "Regular";
    Spacing = 1.0;
    StartsNewPage = false;
    TabStops.Clear();
}

// Covers the eight layout attributes only; TabStops stays as it was.
void FDXParagraphStyle::ReadAttributes(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, wxS("Alignment"), Alignment);
    FDXReadRealAttribute(element, wxS("FirstIndent"), FirstIndent);
    FDXReadStringAttribute(element, wxS("Leading"), Leading);
    FDXReadRealAttribute(element, wxS("LeftIndent"), LeftIndent);
    FDXReadRealAttribute(element, wxS("RightIndent"), RightIndent);
    FDXReadIntAttribute(element, wxS("SpaceBefore"), SpaceBefore);
    FDXReadRealAttribute(element, wxS("Spacing"), Spacing);
    FDXReadBoolAttribute(element, wxS("StartsNewPage"), StartsNewPage);
}

// FDXParagraphSpecWriteAttributes promises the same attribute order as this method, so a
// reordering here has to be repeated there.
void FDXParagraphStyle::WriteAttributes(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "Alignment", Alignment);
    FDXAddRealAttribute(element, "FirstIndent", FirstIndent);
    FDXAddStringAttribute(element, "Leading", Leading);
    FDXAddRealAttribute(element, "LeftIndent", LeftIndent);
    FDXAddRealAttribute(element, "RightIndent", RightIndent);
    FDXAddIntAttribute(element, "SpaceBefore", SpaceBefore);
    FDXAddShortRealAttribute(element, "Spacing", Spacing);
    FDXAddBoolAttribute(element, "StartsNewPage", StartsNewPage);
}

// Compares just the eight values that ReadAttributes and WriteAttributes handle, leaving tab stops
// to operator==. Two styles that differ only in their tab stops are the same here but unequal
// there. The indents and spacing are compared as exact numbers, with no tolerance.
bool FDXParagraphStyle::HasSameAttributes(const FDXParagraphStyle& other) const
{
    return Alignment == other.Alignment && FirstIndent == other.FirstIndent && LeftIndent == other.LeftIndent &&
           RightIndent == other.RightIndent && SpaceBefore == other.SpaceBefore && Leading == other.Leading &&
           Spacing == other.Spacing && StartsNewPage == other.StartsNewPage;
}

bool FDXParagraphStyle::operator==(const FDXParagraphStyle& other) const
{
    return HasSameAttributes(other) && TabStops == other.TabStops;
}

// ---- FDXElementSettings

void FDXElementSettings::Read(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, "Type", Type);
    // Each of the three children is optional. When one is missing, the members it would fill keep
    // their earlier values.
    if (const wxXmlNode* font = wxFindXmlChildElement(element, "FontSpec"))
        FontSpec.ReadAttributes(font);
    if (const wxXmlNode* paragraph = wxFindXmlChildElement(element, "ParagraphSpec"))
        ParagraphSpec.ReadAttributes(paragraph);
    if (const wxXmlNode* behaviour = wxFindXmlChildElement(element, "Behavior"))
    {
        FDXReadStringAttribute(behaviour, "PaginateAs", PaginateAs);
        FDXReadStringAttribute(behaviour, "ReturnKey", ReturnKey);
        FDXReadStringAttribute(behaviour, "Shortcut", Shortcut);
    }
}

void FDXElementSettings::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "Type", Type);
    // The child is made before the style decides what to write, so a default font style still
    // leaves a FontSpec element, without attributes.
    FontSpec.WriteAttributes(FDXAddChildElement(element, wxXML_ELEMENT_NODE, "FontSpec"));
    ParagraphSpec.WriteAttributes(FDXAddChildElement(element, wxXML_ELEMENT_NODE, "ParagraphSpec"));
    wxXmlNode* behaviour = FDXAddChildElement(element, wxXML_ELEMENT_NODE, "Behavior");
    FDXAddStringAttribute(behaviour, "PaginateAs", PaginateAs);
    FDXAddStringAttribute(behaviour, "ReturnKey", ReturnKey);
    FDXAddStringAttribute(behaviour, "Shortcut", Shortcut);
}

bool FDXElementSettings::operator==(const FDXElementSettings& other) const
{
    return Type == other.Type && FontSpec == other.FontSpec && ParagraphSpec == other.ParagraphSpec &&
           PaginateAs == other.PaginateAs && ReturnKey == other.ReturnKey && Shortcut == other.Shortcut;
}

// Searches from the front for an exact, case-sensitive match, so with duplicate types the first
// entry wins. The pointer leads to the list's own item, even though the method is const: changes
// made through it alter the list, and it must not be deleted or used after that item is removed.
// The result is null when no entry matches, or the list is empty.
FDXElementSettings* FDXElementSettingsList::FindByType(const wxString& type) const
{
    for (size_t i = 0; i < GetCount(); ++i)
        if (Item(i).Type == type)
            return &Item(i);
    return nullptr;
}

// ---- FDXPageLayout

void FDXPageLayout::Reset()
{
    BackgroundColor = "#FFFFFFFFFFFF";
    ForegroundColor = "#000000000000";
    InvisiblesColor = "#808080808080";
    TopMargin = 72;
    BottomMargin = 72;
    HeaderMargin = 36;
    FooterMargin = 36;
    UsesSmartQuotes = true;
    BreakDialogueAndActionAtSentences = true;
    DocumentLeading = "Normal";
    AddParentheses = true;
    AutomaticallyGenerate = false;
    CastListElement = "Cast List";
}

// Without an AutoCastList child the three cast list members keep their values. After a Reset,
// CastListElement is then still "Cast List", and Write will add the child.
void FDXPageLayout::Read(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, "BackgroundColor", BackgroundColor);
    FDXReadIntAttribute(element, "BottomMargin", BottomMargin);
    FDXReadBoolAttribute(element, "BreakDialogueAndActionAtSentences", BreakDialogueAndActionAtSentences);
    FDXReadStringAttribute(element, "DocumentLeading", DocumentLeading);
    FDXReadIntAttribute(element, "FooterMargin", FooterMargin);
    FDXReadStringAttribute(element, "ForegroundColor", ForegroundColor);
    FDXReadIntAttribute(element, "HeaderMargin", HeaderMargin);
    FDXReadStringAttribute(element, "InvisiblesColor", InvisiblesColor);
    FDXReadIntAttribute(element, "TopMargin", TopMargin);
    FDXReadBoolAttribute(element, "UsesSmartQuotes", UsesSmartQuotes);
    if (const wxXmlNode* cast = wxFindXmlChildElement(element, "AutoCastList"))
    {
        FDXReadBoolAttribute(cast, "AddParentheses", AddParentheses);
        FDXReadBoolAttribute(cast, "AutomaticallyGenerate", AutomaticallyGenerate);
        FDXReadStringAttribute(cast, "CastListElement", CastListElement);
    }
}

void FDXPageLayout::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "BackgroundColor", BackgroundColor);
    FDXAddIntAttribute(element, "BottomMargin", BottomMargin);
    FDXAddBoolAttribute(element, "BreakDialogueAndActionAtSentences", BreakDialogueAndActionAtSentences);
    FDXAddStringAttribute(element, "DocumentLeading", DocumentLeading);
    FDXAddIntAttribute(element, "FooterMargin", FooterMargin);
    FDXAddStringAttribute(element, "ForegroundColor", ForegroundColor);
    FDXAddIntAttribute(element, "HeaderMargin", HeaderMargin);
    FDXAddStringAttribute(element, "InvisiblesColor", InvisiblesColor);
    FDXAddIntAttribute(element, "TopMargin", TopMargin);
    FDXAddBoolAttribute(element, "UsesSmartQuotes", UsesSmartQuotes);
    // An empty CastListElement means no AutoCastList child at all, so the two cast list flags are
    // not written either.
    if (CastListElement.empty())
        return;
    wxXmlNode* cast = FDXAddChildElement(element, wxXML_ELEMENT_NODE, "AutoCastList");
    FDXAddBoolAttribute(cast, "AddParentheses", AddParentheses);
    FDXAddBoolAttribute(cast, "AutomaticallyGenerate", AutomaticallyGenerate);
    FDXAddStringAttribute(cast, "CastListElement", CastListElement);
}

// All thirteen members count, including the two cast list flags when CastListElement is empty. Two
// such layouts can differ here and still write the same XML. A new member needs a place here as
// well as in Reset, Read and Write.
bool FDXPageLayout::operator==(const FDXPageLayout& other) const
{
    return BackgroundColor == other.BackgroundColor && ForegroundColor == other.ForegroundColor &&
           InvisiblesColor == other.InvisiblesColor && TopMargin == other.TopMargin &&
           BottomMargin == other.BottomMargin && HeaderMargin == other.HeaderMargin &&
           FooterMargin == other.FooterMargin && UsesSmartQuotes == other.UsesSmartQuotes &&
           BreakDialogueAndActionAtSentences == other.BreakDialogueAndActionAtSentences &&
           DocumentLeading == other.DocumentLeading && AddParentheses == other.AddParentheses &&
           AutomaticallyGenerate == other.AutomaticallyGenerate && CastListElement == other.CastListElement;
}
