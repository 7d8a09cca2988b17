/*
 * Stores one paragraph style as plain fields and converts it to and from a binary record stream,
 * and onward to rich-text attributes or a style definition. Write and Read are tied together by
 * the record names, not by their order, so a name changed in one must change in the other.
 * ToStyleDefinition builds on ToAttributes, which sets only what the style specifies.
 */
#include "toolhost/paragraphstyle.h"

#include "foundation/text/fontcolour.h"
#include "values/recordvalues.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/variant.h>

#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(qmParagraphStyle, wxObject);

// These values also stand in for records that a stream lacks, because Read changes only the fields
// whose records it meets. Reading into a used object therefore keeps its old values for absent
// records.
qmParagraphStyle::qmParagraphStyle()
    : m_nextStyle(wxT("PW Normal")), m_alignment(wxT("Left justified")), m_caps(false), m_italic(false),
      m_bold(false), m_underline(false), m_fontFace(wxT("Courier New")), m_fontSize(12), m_textColour(0, 0, 0),
      m_leftIndent(0), m_rightIndent(0), m_headingLevel(0), m_asian(false)
{
}

// The copy constructor and assignment both go through here, so a field added to the class must be
// added to this list as well.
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

bool qmParagraphStyle::Write(wxDataOutputStream& stream) const
{
    // Each write stands to the left of "&& ok", so it runs even after an earlier one failed. The
    // other way round, short-circuiting would skip all the remaining records after the first
    // failure.
    bool ok = wxWriteStringBinary(m_name, wxS("paragraph-style-name"), stream);
    ok = wxWriteStringBinary(m_description, wxS("paragraph-style-description"), stream) && ok;
    ok = wxWriteStringBinary(m_nextStyle, wxS("paragraph-style-next-style"), stream) && ok;
    ok = wxWriteStringBinary(m_alignment, wxS("paragraph-style-alignment"), stream) && ok;
    ok = wxWriteBoolBinary(m_caps, wxS("paragraph-style-caps"), stream) && ok;
    ok = wxWriteBoolBinary(m_asian, wxS("paragraph-style-asian"), stream) && ok;
    ok = wxWriteBoolBinary(m_italic, wxS("paragraph-style-italic"), stream) && ok;
    ok = wxWriteBoolBinary(m_bold, wxS("paragraph-style-bold"), stream) && ok;
    ok = wxWriteBoolBinary(m_underline, wxS("paragraph-style-underline"), stream) && ok;
    ok = wxWriteStringBinary(m_fontFace, wxS("paragraph-style-font-face"), stream) && ok;
    // The colour travels as a hex string, which Read turns back with wxHexStringToColour.
    ok = wxWriteStringBinary(wxColourToHexString(m_textColour), wxS("paragraph-style-text-colour"), stream) && ok;
    ok = wxWriteLongBinary(m_fontSize, wxS("paragraph-style-font-size"), stream) && ok;
    ok = wxWriteLongBinary(m_leftIndent, wxS("paragraph-style-left-indent"), stream) && ok;
    ok = wxWriteLongBinary(m_rightIndent, wxS("paragraph-style-right-indent"), stream) && ok;
    ok = wxWriteLongBinary(m_headingLevel, wxS("paragraph-style-heading-level"), stream) && ok;
    // Read reports success only if it reaches this end record, so it is written even when a field
    // record failed.
    return wxWriteVariantBinaryEnd(stream) && ok;
}

namespace
{
// Indents are millimetres and become tenths of a millimetre in rich text; no page comes near a metre.
constexpr long kParagraphStyleMaxIndent = 1000;

// A stored number read into an int field when it lies within [lowest, highest]; false (field unchanged)
// otherwise, so that a damaged template is reported instead of overflowing later.
bool ParagraphStyleReadBounded(const wxVariant& record, long lowest, long highest, int& field)
{
    // The range is tested on the long, before narrowing to int could change the value. Both limits
    // are allowed: an indent of -1000 or 1000 is stored, while 1500 returns false and leaves the
    // field alone.
    const long value = qmRecordAsLong(record);
    if (value < lowest || value > highest)
        return false;
    field = static_cast<int>(value);
    return true;
}
} // namespace

bool qmParagraphStyle::Read(wxDataInputStream& stream, bool utf8)
{
    wxVariant record;
    // The loop stops both at the end record and when the input breaks off; this status is what
    // tells the two apart afterwards.
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    // Once false it stays false. The bounded reads stand to the left of "&& inRange", so later
    // numbers are still read after a bad one.
    bool inRange = true;
    while (wxReadVariantBinary(record, stream, utf8, &status))
    {
        const wxString& name = record.GetName();
        // A name that matches no branch falls through, and the loop goes on to the next record.
        // The heading level is limited only by what an int can hold.
        if (name == wxS("paragraph-style-name"))
            m_name = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-description"))
            m_description = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-next-style"))
            m_nextStyle = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-alignment"))
            m_alignment = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-caps"))
            m_caps = qmRecordAsBool(record);
        else if (name == wxS("paragraph-style-asian"))
            m_asian = qmRecordAsBool(record);
        else if (name == wxS("paragraph-style-italic"))
            m_italic = qmRecordAsBool(record);
        else if (name == wxS("paragraph-style-bold"))
            m_bold = qmRecordAsBool(record);
        else if (name == wxS("paragraph-style-underline"))
            m_underline = qmRecordAsBool(record);
        else if (name == wxS("paragraph-style-font-face"))
            m_fontFace = qmRecordAsString(record);
        else if (name == wxS("paragraph-style-text-colour"))
            m_textColour = wxHexStringToColour(qmRecordAsString(record));
        else if (name == wxS("paragraph-style-font-size"))
            inRange = ParagraphStyleReadBounded(record, 0, wxMAX_FONT_POINT_SIZE, m_fontSize) && inRange;
        else if (name == wxS("paragraph-style-left-indent"))
            inRange = ParagraphStyleReadBounded(record, -kParagraphStyleMaxIndent, kParagraphStyleMaxIndent,
                                                m_leftIndent) && inRange;
        else if (name == wxS("paragraph-style-right-indent"))
            inRange = ParagraphStyleReadBounded(record, -kParagraphStyleMaxIndent, kParagraphStyleMaxIndent,
                                                m_rightIndent) && inRange;
        else if (name == wxS("paragraph-style-heading-level"))
            inRange = ParagraphStyleReadBounded(record, INT_MIN, INT_MAX, m_headingLevel) && inRange;
    }
    // A right indent of 1500 in an otherwise complete stream gives false here, though all the
    // other fields have been taken over.
    return status == wxNAMEDVALUE_END && inRange;
}

void qmParagraphStyle::ToAttributes(wxRichTextAttr& attr, bool charactersOnly) const
{
    // Whatever the caller had in attr is discarded. From here on only wanted properties are set: a
    // style that is not bold leaves the weight unspecified rather than normal, so laid over
    // another style it does not remove that style's bold. The heading level and the Asian flag
    // have no part in the result.
    attr = wxRichTextAttr();
    if (!charactersOnly)
    {
        // Tenths of a millimetre: 25 becomes 250. The second argument, 0, gives the lines after
        // the first no extra indent.
        attr.SetLeftIndent(m_leftIndent * 10, 0);
        attr.SetRightIndent(m_rightIndent * 10);
        // The names must match exactly; any other text leaves the alignment unspecified.
        if (m_alignment == wxS("Right justified"))
            attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
        else if (m_alignment == wxS("Both sides justified"))
            attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
        else if (m_alignment == wxS("Centred"))
            attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        else if (m_alignment == wxS("Left justified"))
            attr.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    }
    if (m_caps)
    {
        // The effects hold the value and the flags say which effects are specified, so capitals
        // need the bit in both.
        attr.SetTextEffects(attr.GetTextEffects() | wxTEXT_ATTR_EFFECT_CAPITALS);
        attr.SetTextEffectFlags(attr.GetTextEffectFlags() | wxTEXT_ATTR_EFFECT_CAPITALS);
    }
    if (m_italic)
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (m_bold)
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (m_underline)
        attr.SetFontUnderlined(true);
    // An empty face, an invalid colour or a size of 0, which Read accepts, leaves that property
    // unspecified.
    if (!m_fontFace.empty())
        attr.SetFontFaceName(m_fontFace);
    if (m_textColour.IsOk())
        attr.SetTextColour(m_textColour);
    if (m_fontSize > 0)
        attr.SetFontPointSize(m_fontSize);
}

wxRichTextParagraphStyleDefinition* qmParagraphStyle::ToStyleDefinition() const
{
    auto* def = new wxRichTextParagraphStyleDefinition(m_name);
    def->SetDescription(m_description);
    def->SetNextStyle(m_nextStyle);
    wxRichTextAttr attr;
    // Uses the default of charactersOnly, so indents and alignment are included in the definition.
    ToAttributes(attr);
    def->SetStyle(attr);
    return def;
}
