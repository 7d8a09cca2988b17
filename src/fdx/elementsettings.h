// The look of screenplay elements in a Final Draft XML file: font specs, paragraph specs with their tab
// stops, one "ElementSettings" entry per element type, the "PageLayout" element and the page margins.
//
// Fields are public and named after the attributes that store them. Reading an element sets only the
// fields whose attributes or children are present; everything else keeps its value. Writers add their
// attributes and children in the format's order.
#pragma once

#include "fdx/values.h"

class wxXmlNode;

// A font spec: on every run, in "FontSpec" children and in the element settings.
class FDXTextStyle : public wxObject
{
public:
    FDXTextStyle() { Reset(); }
    ~FDXTextStyle() override = default;
    FDXTextStyle(const FDXTextStyle&) = default;
    FDXTextStyle& operator=(const FDXTextStyle&) = default;

    void Reset();
    // True for the defaults with an empty Font: such a spec writes nothing. A newly made spec is not
    // default in this sense, since its Font is "Courier Final Draft".
    bool IsDefault() const;
    // Reads the seven attributes, each when present. The style words are read from "Style" or, when the
    // element has no "Style", from the first attribute of that name in another letter case ("style"),
    // which other screenwriting programs write.
    void ReadAttributes(const wxXmlNode* element);
    // Nothing for an IsDefault spec; otherwise AdornmentStyle, Background, Color, Font, Size and Style in
    // that order, each only when there is no base or it differs from the base's, and Style only when not
    // empty. RevisionID is never written.
    void WriteAttributes(wxXmlNode* element, const FDXTextStyle* base = nullptr) const;

    bool operator==(const FDXTextStyle& other) const;
    bool operator!=(const FDXTextStyle& other) const { return !(*this == other); }

    int AdornmentStyle;
    wxString Background;
    wxString Color;
    wxString Font;
    int RevisionID;
    int Size;
    wxString Style;
};

class FDXTabStop : public wxObject
{
public:
    FDXTabStop(double position = 0.0, const wxString& type = "Left") : Position(position), Type(type) {}
    ~FDXTabStop() override = default;
    FDXTabStop(const FDXTabStop&) = default;
    FDXTabStop& operator=(const FDXTabStop&) = default;

    // "Position" and "Type" of a "Tabstop" element, each when present.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;

    bool operator==(const FDXTabStop& other) const { return Position == other.Position && Type == other.Type; }

    double Position; // inches from the left edge of the page
    wxString Type;
};

// A paragraph spec: on every "Paragraph" and in the element settings.
class FDXParagraphStyle : public wxObject
{
public:
    FDXParagraphStyle();
    ~FDXParagraphStyle() override = default;
    FDXParagraphStyle(const FDXParagraphStyle&) = default;
    FDXParagraphStyle& operator=(const FDXParagraphStyle&) = default;

    void Reset();
    // The eight attributes Alignment, FirstIndent, Leading, LeftIndent, RightIndent, SpaceBefore, Spacing
    // and StartsNewPage, each when present; tab stops are neither read nor written here.
    void ReadAttributes(const wxXmlNode* element);
    // The same eight attributes, always, in that order.
    void WriteAttributes(wxXmlNode* element) const;
    // Appends a copy of the tab stop.
    void AddTabStop(const FDXTabStop& tabStop) { TabStops.Add(tabStop); }

    bool operator==(const FDXParagraphStyle& other) const;
    bool operator!=(const FDXParagraphStyle& other) const { return !(*this == other); }
    // Equal but for the tab stops.
    bool HasSameAttributes(const FDXParagraphStyle& other) const;

    wxString Alignment;  // "Left", "Right", "Center", "Full" or any text a file gives
    double FirstIndent;  // inches, relative to LeftIndent
    double LeftIndent;   // inches from the left edge of the page
    double RightIndent;  // inches
    int SpaceBefore;
    wxString Leading;
    double Spacing;      // lines
    bool StartsNewPage;
    FDXObjectArray<FDXTabStop> TabStops;
};

// The look and behaviour of one element type.
class FDXElementSettings : public wxObject
{
public:
    explicit FDXElementSettings(const wxString& type = wxEmptyString) : Type(type) {}
    ~FDXElementSettings() override = default;
    FDXElementSettings(const FDXElementSettings&) = default;
    FDXElementSettings& operator=(const FDXElementSettings&) = default;

    // "Type" when present, then the first "FontSpec", "ParagraphSpec" and "Behavior" children. Behaviour
    // attributes placed on the "ElementSettings" element itself are not read.
    void Read(const wxXmlNode* element);
    // "Type", then "FontSpec" (without a base), "ParagraphSpec" (all eight attributes) and "Behavior" with
    // PaginateAs, ReturnKey and Shortcut, empty ones included. Tab stops are not stored.
    void Write(wxXmlNode* element) const;

    bool operator==(const FDXElementSettings& other) const;
    bool operator!=(const FDXElementSettings& other) const { return !(*this == other); }

    wxString Type;
    FDXTextStyle FontSpec;
    FDXParagraphStyle ParagraphSpec;
    wxString PaginateAs;
    wxString ReturnKey;
    wxString Shortcut;
};

// The element settings of a document, in file order; several entries may share a type.
class FDXElementSettingsList : public FDXObjectArray<FDXElementSettings>
{
public:
    // The first entry whose Type equals the text exactly; null when none does.
    FDXElementSettings* FindByType(const wxString& type) const;
    // Replaces the entries with deep copies of the other list's.
    void Assign(const FDXElementSettingsList& other) { FDXObjectArray<FDXElementSettings>::operator=(other); }
};

class FDXPageLayout : public wxObject
{
public:
    FDXPageLayout() { Reset(); }
    ~FDXPageLayout() override = default;
    FDXPageLayout(const FDXPageLayout&) = default;
    FDXPageLayout& operator=(const FDXPageLayout&) = default;

    void Reset();
    // The ten attributes, then the first "AutoCastList" child, each value when present.
    void Read(const wxXmlNode* element);
    // The ten attributes in alphabetical order; an "AutoCastList" child only when CastListElement is not
    // empty.
    void Write(wxXmlNode* element) const;

    bool operator==(const FDXPageLayout& other) const;
    bool operator!=(const FDXPageLayout& other) const { return !(*this == other); }

    wxString BackgroundColor;
    wxString ForegroundColor;
    wxString InvisiblesColor;
    int TopMargin;
    int BottomMargin;
    int HeaderMargin;
    int FooterMargin;
    bool UsesSmartQuotes;
    bool BreakDialogueAndActionAtSentences;
    wxString DocumentLeading;
    bool AddParentheses;
    bool AutomaticallyGenerate;
    wxString CastListElement;
};

// The page margins of a document in tenths of a millimetre; not stored in the file. The conversions to
// rich text measure from the left one.
class FDXPageMargins : public wxObject
{
public:
    FDXPageMargins() = default;
    ~FDXPageMargins() override = default;
    FDXPageMargins(const FDXPageMargins&) = default;
    FDXPageMargins& operator=(const FDXPageMargins&) = default;

    int Left = 381;  // 1.5 inches
    int Right = 127; // 0.5 inch
};
