// Picture properties that only exports use (paddings, alternative text, title, float mode, sizes, link,
// name, identifier, CSS class, an SVG alternative, keeping the original format). They travel as the
// picture's URL attribute: an "object:" URL of type "image-properties", e.g.
//     object:LeftPadding='';...;Alt='A harbour at dawn';...;type='image-properties'
// wxRichTextImageInfo is the short-lived record read from and written to such a description; outputs turn
// its size texts into numbers with wxParseImageDimension.
#pragma once

#include "richtext/objects/objecttemplates.h"

#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class wxRichTextSpecialObject;

class wxRichTextImageInfo : public wxObject
{
public:
    // Empty texts, float mode "none", not preserving the format.
    wxRichTextImageInfo() { Init(); }
    // Only what the description holds: an absent "Alignment" leaves the float mode empty.
    explicit wxRichTextImageInfo(const wxRichTextSpecialObject& obj);
    // Read from the object's "object:" URL (with the current registry's kind when there is one); empty fields
    // for an object without one.
    explicit wxRichTextImageInfo(wxRichTextObject* obj);
    wxRichTextImageInfo(const wxRichTextImageInfo& other) : wxObject() { Copy(other); }
    wxRichTextImageInfo& operator=(const wxRichTextImageInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    bool operator==(const wxRichTextImageInfo& other) const;
    bool operator!=(const wxRichTextImageInfo& other) const { return !(*this == other); }

    void Init();
    void Copy(const wxRichTextImageInfo& other);

    // Absent properties read as empty texts; the flag is true only for exactly "true".
    void ReadFromSpecialObject(const wxRichTextSpecialObject& obj);
    // Every field as a text property; existing properties keep their place, missing ones are appended.
    void WriteToSpecialObject(wxRichTextSpecialObject& obj) const;
    // Writes the record into the object's URL (of type "image-properties", keeping other properties of an
    // "object:" URL it already has); no undo.
    void WriteToObject(wxRichTextObject* obj) const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

    wxString m_leftPadding;
    wxString m_rightPadding;
    wxString m_topPadding;
    wxString m_bottomPadding;
    wxString m_alt;
    wxString m_title;
    wxString m_url;
    wxString m_floatMode;
    wxString m_width;
    wxString m_height;
    wxString m_maxWidth;
    wxString m_maxHeight;
    wxString m_name;
    wxString m_cssClass;
    wxString m_svg;
    wxString m_id;
    bool m_preserveOriginalFormat = false;

private:
    wxDECLARE_CLASS(wxRichTextImageInfo);
};

// Unit codes of wxParseImageDimension.
enum
{
    wxRICHTEXT_IMAGE_DIMENSION_NONE = 0,
    wxRICHTEXT_IMAGE_DIMENSION_TENTHS_MM = 1,
    wxRICHTEXT_IMAGE_DIMENSION_PERCENT = 2,
    wxRICHTEXT_IMAGE_DIMENSION_PIXELS = 3
};

// "2.5cm", "10mm", "1in" give tenths of a millimetre (1), "90%" a percentage (2), anything else pixels (3);
// an empty text gives 0 and leaves value alone. The number is read as single precision ("2.3cm" is 229)
// and kept within the int range.
int wxParseImageDimension(const wxString& text, int& value);

// The picture-properties kind.
class wxRichTextImageObjectTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    wxRichTextImageObjectTemplate() { Init(); }
    wxRichTextImageObjectTemplate(const wxRichTextImageObjectTemplate& other) : wxRichTextSpecialObjectTemplate(other) {}

    // Name "image-properties", caption, description and the sixteen default properties.
    void Init();

    wxRichTextSpecialObjectTemplate* Clone() const override { return new wxRichTextImageObjectTemplate(*this); }
    // The picture properties dialog for a picture object; on OK (with the control absent or editable) the
    // new properties become the picture's URL over the range, as one undoable step. False for anything but
    // a picture, on Cancel, for a read-only control or an empty URL.
    bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override;

private:
    wxDECLARE_CLASS(wxRichTextImageObjectTemplate);
};
