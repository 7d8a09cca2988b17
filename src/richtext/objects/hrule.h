// Horizontal rules: "hrule" embedded objects, a line across the page written to HTML as an <hr> element
// and to OpenDocument as a picture. wxRichTextHRuleInfo is the rule's record (also held by the notes
// options for the line above notes); wxRichTextHRuleObjectTemplate is the kind.
#pragma once

#include "richtext/objects/objecttemplates.h"

#include <wx/object.h>
#include <wx/string.h>

class wxRichTextSpecialObject;

class wxRichTextHRuleInfo : public wxObject
{
public:
    wxRichTextHRuleInfo() { Init(); }
    // Absent "Alignment" and "Style" read as 0 (left, solid).
    explicit wxRichTextHRuleInfo(const wxRichTextSpecialObject& obj);
    wxRichTextHRuleInfo(const wxRichTextHRuleInfo& other) : wxObject() { Copy(other); }
    wxRichTextHRuleInfo& operator=(const wxRichTextHRuleInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Width "100%", style 2, the rest empty or 0; the class is left as it is.
    void Init();
    void Copy(const wxRichTextHRuleInfo& other);
    bool IsSameAs(const wxRichTextHRuleInfo& other) const;

    // "Width", "Height", "BoxHeight", "Alignment", "Style", "Colour", "BackgroundColour", "CustomCSS" (two
    // hexadecimal digits a character), "Class".
    void WriteToSpecialObject(wxRichTextSpecialObject& obj) const;

    wxString m_width;
    wxString m_height;
    wxString m_boxHeight;
    wxString m_colour;
    wxString m_backgroundColour;
    // 0 left, 1 centre, 2 right.
    int m_alignment = 0;
    // 0 solid, 1 shaded, 2 default, 3 no border, 4 dotted, 5 dashed, 6 double, 7 groove, 8 ridge, 9 inset,
    // 10 outset.
    int m_style = 2;
    wxString m_customCSS;
    wxString m_class;

private:
    wxDECLARE_CLASS(wxRichTextHRuleInfo);
};

// The "CustomCSS" form: two upper-case hexadecimal digits per character. Characters above U+00FF are first
// written as CSS escapes ("\2014 "), which keep their meaning in CSS and fit the two-digit form. Decoding
// gives an empty text for anything but pairs of hexadecimal digits.
wxString wxRichTextEncodeCustomCSS(const wxString& css);
wxString wxRichTextDecodeCustomCSS(const wxString& encoded);

// Output format bits the kinds are asked about.
enum
{
    wxRICHTEXT_OBJECT_OUTPUT_CSS = 1,
    wxRICHTEXT_OBJECT_OUTPUT_ODT = 4
};

class wxRichTextHRuleObjectTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    wxRichTextHRuleObjectTemplate() { Init(); }
    wxRichTextHRuleObjectTemplate(const wxRichTextHRuleObjectTemplate& other) : wxRichTextSpecialObjectTemplate(other) {}

    // Name "hrule", caption, description, icon and the eight default properties.
    void Init();

    wxRichTextSpecialObjectTemplate* Clone() const override { return new wxRichTextHRuleObjectTemplate(*this); }
    // Shows the rule dialog; on OK writes the new properties over the range (one undoable step), or applies
    // a new rule. False for an invalid description, a cancelled dialog or a read-only control.
    bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override;
    // 9, or 25 for HTML or OpenDocument, plus 128 when nothing but empty runs and bookmarks follow the object
    // in its paragraph, else 512.
    int GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format) override;
    // The <hr> element in its CSS form (flag 1) or attribute form. Texts from the document are escaped.
    wxString GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                          wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override;
    // Adds the bookmark of the "URL" property's link target.
    bool GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks) override;

    // For OpenDocument (flag 4): puts a picture of the rule's size and colour before the rule object, after a
    // line break when the paragraph holds other content. Sides are capped at 4000 x 400 pixels.
    bool MakeRulePicture(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags);
    // Inserts a rule of the registry's "hrule" kind at the caret.
    static bool InsertRule(wxRichTextSpecialObjectTemplates* templates, wxRichTextCtrl* ctrl,
                           const wxRichTextHRuleInfo& info);

    // The icon: a dark-blue line with a small violet tag, 400 x 16.
    static wxBitmap MakeIcon();

private:
    wxDECLARE_CLASS(wxRichTextHRuleObjectTemplate);
};
