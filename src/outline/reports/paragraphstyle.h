// The appearance of one named paragraph style of screenplay-like card text (scene headings, cues,
// dialogue ...): the settings keep one per script element, by element name, and lay them over the
// "PW " styles of the rich-text sheets.
#pragma once

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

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
