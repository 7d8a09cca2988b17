/*
 * Gives a paragraph style its starting look and copies one style to another field by field.
 */
#include "outline/reports/paragraphstyle.h"

wxIMPLEMENT_DYNAMIC_CLASS(qmParagraphStyle, wxObject);

qmParagraphStyle::qmParagraphStyle()
    : m_nextStyle(wxT("PW Normal")), m_alignment(wxT("Left justified")), m_caps(false), m_italic(false),
      m_bold(false), m_underline(false), m_fontFace(wxT("Courier New")), m_fontSize(12), m_textColour(0, 0, 0),
      m_leftIndent(0), m_rightIndent(0), m_headingLevel(0), m_asian(false)
{
}

// Both the copy constructor and the assignment operator rely on this list of fields, so a field
// added to the class must be added here as well, or copies will not carry it.
void qmParagraphStyle::Copy(const qmParagraphStyle& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_nextStyle = other.m_nextStyle;
    m_alignment = other.m_alignment;
    m_caps = other.m_caps;
    m_italic = other.m_italic;
    m_bold = other.m_bold;
    m_underline = other.m_underline;
    m_fontFace = other.m_fontFace;
    m_fontSize = other.m_fontSize;
    m_textColour = other.m_textColour;
    m_leftIndent = other.m_leftIndent;
    m_rightIndent = other.m_rightIndent;
    m_headingLevel = other.m_headingLevel;
    m_asian = other.m_asian;
}
