// The appearance of one named paragraph style of screenplay-like card text (scene headings, cues,
// dialogue ...): the settings keep one per script element, by element name, and lay them over the
// "PW " styles of the rich-text sheets. Report templates of early versions stored their paragraph
// styles in this form too.
//
// Stream form: binary named-value records ("paragraph-style-name" ... "paragraph-style-heading-level"),
// closed by the binary end record. Read sets the field of each known record and skips other names.
#pragma once

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;

class qmParagraphStyle : public wxObject
{
public:
    qmParagraphStyle();
    qmParagraphStyle(const qmParagraphStyle& other) : wxObject() { Copy(other); }
    qmParagraphStyle& operator=(const qmParagraphStyle& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Every field.
    void Copy(const qmParagraphStyle& other);

    // False when a record could not be written.
    bool Write(wxDataOutputStream& stream) const;
    // Reads records up to the end record; utf8 clear decodes strings in the legacy 8-bit encoding. False
    // when the input broke off first, or when a font size (beyond 0 to wxMAX_FONT_POINT_SIZE) or an indent
    // (beyond a metre either way) is out of range, which is left unread: the fields read so far keep their
    // new values, the others their old.
    bool Read(wxDataInputStream& stream, bool utf8 = true);

    // The rich-text attributes of the record: indents (millimetres to tenths), alignment, capitals,
    // italic, bold, underline, face, colour and size; with charactersOnly no indents or alignment.
    void ToAttributes(wxRichTextAttr& attr, bool charactersOnly = false) const;
    // A new definition (the caller owns it) of the record's name, description and next style, no base
    // style, and the record's attributes.
    wxRichTextParagraphStyleDefinition* ToStyleDefinition() const;

    wxString m_name;
    wxString m_description;
    wxString m_nextStyle;
    // "Centred", "Left justified", "Right justified" or "Both sides justified".
    wxString m_alignment;
    bool m_caps;
    bool m_italic;
    bool m_bold;
    bool m_underline;
    wxString m_fontFace;
    int m_fontSize;      // points
    wxColour m_textColour;
    int m_leftIndent;    // millimetres
    int m_rightIndent;   // millimetres
    int m_headingLevel;
    bool m_asian;

private:
    wxDECLARE_DYNAMIC_CLASS(qmParagraphStyle);
};
