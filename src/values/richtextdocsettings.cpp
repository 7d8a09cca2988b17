/*
 * Holds the document-level settings of a rich text: page geometry, header and footer choices,
 * descriptive fields and line numbering. ReadCoreProperties turns XML child elements into named
 * fields, whose first entry takes the attributes and the text, and then copies selected fields
 * into plain members such as m_title. Fields own their entries and the collection owns its fields,
 * so copying is deep at both levels. Line numbering is streamed as named records, which means
 * Write and Read must agree on names and value types but not on order.
 */
#include "values/richtextdocsettings.h"

#include "foundation/text/stringlists.h"
#include "values/typedstream.h"

#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/xml/xml.h>

namespace
{
// Key of a field's text inside an entry; XML attributes are stored beside it under their own
// names.
const wxString kValue = wxS("Value");
// Without custom margins the exporters write 2 cm on every side.
constexpr float kExporterMarginCm = 2.0f;
} // namespace

// ---------------------------------------------------------------------------------------------------------

wxRichTextDocumentProperty::wxRichTextDocumentProperty(const wxString& name) : m_name(name)
{
    // A new field starts with one entry whose text is empty, so it has an entry to write to but
    // contributes nothing to GetValues.
    AddEmptyEntry();
}

wxRichTextDocumentProperty::wxRichTextDocumentProperty(const wxRichTextDocumentProperty& other)
    : m_name(other.m_name)
{
    // Entries are owned through raw pointers, so each is cloned; sharing them would make both
    // destructors delete the same object.
    for (const wbProperties* entry : other.m_entries)
        m_entries.push_back(new wbProperties(*entry));
}

wxRichTextDocumentProperty& wxRichTextDocumentProperty::operator=(const wxRichTextDocumentProperty& other)
{
    // Without this test a self-assignment would delete the entries in Clear before they could be
    // copied.
    if (this != &other)
    {
        Clear();
        m_name = other.m_name;
        for (const wbProperties* entry : other.m_entries)
            m_entries.push_back(new wbProperties(*entry));
    }
    return *this;
}

wxRichTextDocumentProperty::~wxRichTextDocumentProperty()
{
    Clear();
}

void wxRichTextDocumentProperty::Clear()
{
    for (wbProperties* entry : m_entries)
        delete entry;
    m_entries.clear();
}

void wxRichTextDocumentProperty::AddEmptyEntry()
{
    wbProperties* entry = new wbProperties;
    entry->SetPropertyString(kValue, wxString());
    m_entries.push_back(entry);
}

void wxRichTextDocumentProperty::EnsureEntry()
{
    if (m_entries.empty())
        AddEmptyEntry();
}

wxString wxRichTextDocumentProperty::GetValue() const
{
    // Looks at the first entry alone, even when its text is empty and a later entry has one;
    // GetFirstNonEmpty is the call that searches on.
    return m_entries.empty() ? wxString() : m_entries.front()->GetPropertyString(kValue);
}

wxArrayString wxRichTextDocumentProperty::GetValues() const
{
    wxArrayString values;
    for (const wbProperties* entry : m_entries)
    {
        const wxString value = entry->GetPropertyString(kValue);
        // Blank entries are dropped here, so JoinValues never puts a separator next to nothing.
        if (!value.empty())
            values.push_back(value);
    }
    return values;
}

wxString wxRichTextDocumentProperty::JoinValues(const wxString& separator, bool useAnd) const
{
    const wxArrayString values = GetValues();
    // A line feed stands alone, while other separators get a space after them: "," becomes ", ".
    const wxString between = separator == wxS("\n") ? separator : separator + wxS(" ");
    wxString result;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The last gap is the one before index size - 1. With "," and useAnd, the values A, B, C
        // give "A, B and C", two values give "A and B", and a single value comes out unchanged.
        if (i > 0)
            result += (useAnd && i + 1 == values.size()) ? wxString(wxS(" and ")) : between;
        result += values[i];
    }
    return result;
}

wxVariant& wxRichTextDocumentProperty::GetValueVariant()
{
    // front() needs at least one entry, and Clear leaves none. Callers should not hold the
    // returned reference across Clear or an assignment, which delete the entries.
    EnsureEntry();
    return m_entries.front()->FindOrAddValue(kValue);
}

void wxRichTextDocumentProperty::SetValue(const wxString& text)
{
    EnsureEntry();
    m_entries.front()->SetPropertyString(kValue, text);
}

void wxRichTextDocumentProperty::SetEntryProperty(const wxString& name, const wxString& text)
{
    EnsureEntry();
    m_entries.front()->SetPropertyString(name, text);
}

wxString wxRichTextDocumentProperty::GetFirstNonEmpty(const wxString& propertyName) const
{
    // Entries are searched in order: with the texts "", "x" and "y" the result is "x". An empty
    // result can mean a missing property as well as a blank one.
    for (const wbProperties* entry : m_entries)
    {
        const wxString value = entry->GetPropertyString(propertyName);
        if (!value.empty())
            return value;
    }
    return wxString();
}

// ---------------------------------------------------------------------------------------------------------

wxRichTextDocumentDetailedProperties::wxRichTextDocumentDetailedProperties(
    const wxRichTextDocumentDetailedProperties& other)
{
    // Assign clears first, which does nothing on this new object, and then clones the fields with
    // their index.
    Assign(other);
}

wxRichTextDocumentDetailedProperties& wxRichTextDocumentDetailedProperties::operator=(
    const wxRichTextDocumentDetailedProperties& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

wxRichTextDocumentDetailedProperties::~wxRichTextDocumentDetailedProperties()
{
    Clear();
}

wxRichTextDocumentProperty* wxRichTextDocumentDetailedProperties::FindField(const wxString& name) const
{
    // The index holds positions in m_fields, not pointers. They stay right because the code here
    // either appends fields or clears both containers together.
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : m_fields[it->second];
}

wxRichTextDocumentProperty* wxRichTextDocumentDetailedProperties::FindOrAddField(const wxString& name)
{
    if (wxRichTextDocumentProperty* field = FindField(name))
        return field;
    wxRichTextDocumentProperty* field = new wxRichTextDocumentProperty(name);
    // The size before the push is the position the new field will get, 0 for the first one, so
    // this line has to stay ahead of push_back.
    m_index[name] = m_fields.size();
    m_fields.push_back(field);
    return field;
}

void wxRichTextDocumentDetailedProperties::SetFieldProperty(const wxString& fieldName,
                                                            const wxString& propertyName, const wxString& text)
{
    wxRichTextDocumentProperty* field = FindOrAddField(fieldName);
    // GetEntry(0) below relies on this, since a field that was cleared has no entries.
    field->EnsureEntry();
    field->GetEntry(0)->SetPropertyStringAndChoices(propertyName, text, wxArrayString());
}

wxString wxRichTextDocumentDetailedProperties::GetFieldValue(const wxString& fieldName,
                                                             const wxString& propertyName) const
{
    const wxRichTextDocumentProperty* field = FindField(fieldName);
    // An unknown field and a field without that text both give an empty string, which
    // ReadCoreProperties uses to decide on its fallbacks.
    return field ? field->GetFirstNonEmpty(propertyName) : wxString();
}

void wxRichTextDocumentDetailedProperties::Clear()
{
    for (wxRichTextDocumentProperty* field : m_fields)
        delete field;
    m_fields.clear();
    m_index.clear();
}

void wxRichTextDocumentDetailedProperties::Assign(const wxRichTextDocumentDetailedProperties& other)
{
    // Clear would otherwise destroy the fields that are about to be copied.
    if (this == &other)
        return;
    Clear();
    for (const wxRichTextDocumentProperty* field : other.m_fields)
    {
        // Positions are recomputed while appending, so the new index refers to this object's own
        // vector.
        m_index[field->GetName()] = m_fields.size();
        m_fields.push_back(new wxRichTextDocumentProperty(*field));
    }
}

// ---------------------------------------------------------------------------------------------------------

wxRichTextDocumentSettings::wxRichTextDocumentSettings()
{
    Init();
}

void wxRichTextDocumentSettings::Init()
{
    m_customMargins = false;
    m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = 2;
    m_header = false;
    m_footer = false;
    m_language = wxS("en-GB");
    m_paper = wxPAPER_A4;
    // Zero means no explicit page size; GetPageSize then asks for the size of m_paper.
    m_pageWidth = 0;
    m_pageHeight = 0;
    m_mirroredPages = false;
}

void wxRichTextDocumentSettings::Assign(const wxRichTextDocumentSettings& other)
{
    if (this == &other)
        return;
    // Members are copied one by one, so a new setting has to be added to this list or copies will
    // lose it.
    m_customMargins = other.m_customMargins;
    m_leftMargin = other.m_leftMargin;
    m_rightMargin = other.m_rightMargin;
    m_topMargin = other.m_topMargin;
    m_bottomMargin = other.m_bottomMargin;
    m_header = other.m_header;
    m_footer = other.m_footer;
    m_headerText = other.m_headerText;
    m_footerText = other.m_footerText;
    m_headerStyle = other.m_headerStyle;
    m_footerStyle = other.m_footerStyle;
    m_defaultStyle = other.m_defaultStyle;
    m_generator = other.m_generator;
    m_language = other.m_language;
    m_author = other.m_author;
    m_title = other.m_title;
    m_subject = other.m_subject;
    m_description = other.m_description;
    m_keywords = other.m_keywords;
    m_paper = other.m_paper;
    m_pageWidth = other.m_pageWidth;
    m_pageHeight = other.m_pageHeight;
    m_mirroredPages = other.m_mirroredPages;
    m_detailedProperties.Assign(other.m_detailedProperties);
}

bool wxRichTextDocumentSettings::GetPageSize(float& width, float& height) const
{
    // A4 in centimetres is written first, so both outputs hold usable numbers even when the result
    // is false.
    width = 21.0f;
    height = 29.7f;
    // An explicit size wins over the paper, but only when both sides are positive. It is kept in
    // hundredths of a centimetre: 2100 by 2970 gives 21.0 by 29.7.
    if (m_pageWidth > 0 && m_pageHeight > 0)
    {
        width = m_pageWidth / 100.0f;
        height = m_pageHeight / 100.0f;
        return true;
    }
    if (m_paper != 0 && wxThePrintPaperDatabase)
    {
        // The paper database answers in tenths of a millimetre, the same scale as above, and gives
        // 0 by 0 for a paper it does not know, which leads to the fallback.
        const wxSize size = wxThePrintPaperDatabase->GetSize(static_cast<wxPaperSize>(m_paper));
        if (size.x != 0 || size.y != 0)
        {
            width = size.x / 100.0f;
            height = size.y / 100.0f;
            return true;
        }
    }
    return false;
}

bool wxRichTextDocumentSettings::GetPrintableSize(float& width, float& height) const
{
    // The result can be ignored because the sizes are filled in either way.
    GetPageSize(width, height);
    if (m_customMargins)
    {
        // Custom margins are in millimetres and the sizes in centimetres: margins of 25 and 15
        // take 4 cm off a width of 21, leaving 17.
        width -= (m_leftMargin + m_rightMargin) / 10.0f;
        height -= (m_topMargin + m_bottomMargin) / 10.0f;
    }
    else
    {
        // Both sides lose the fixed margin twice, so A4 shrinks from 21 by 29.7 to 17 by 25.7.
        width -= 2 * kExporterMarginCm;
        height -= 2 * kExporterMarginCm;
    }
    return true;
}

bool wxRichTextDocumentSettings::ReadCoreProperties(wxXmlNode* element)
{
    // Fields of an earlier read must not mix with the new ones. For a null element this is the
    // only effect, and the result is still true.
    m_detailedProperties.Clear();
    if (!element)
        return true;
    for (wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
    {
        // Skips comments and the white space between elements, which are nodes of their own.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // A repeated element name finds the same field again, so its attributes and text go to
        // that field's first entry as well.
        wxRichTextDocumentProperty* field = m_detailedProperties.FindOrAddField(child->GetName());
        field->EnsureEntry();
        for (wxXmlAttribute* attribute = child->GetAttributes(); attribute; attribute = attribute->GetNext())
            field->SetEntryProperty(attribute->GetName(), attribute->GetValue());
        wxString text;
        // A text can be split over several text and CDATA nodes, so the parts are joined: "A" and
        // "B" give "AB". Text inside nested elements is not collected.
        for (wxXmlNode* node = child->GetChildren(); node; node = node->GetNext())
            if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
                text += node->GetContent();
        // An empty element does not call SetValue, so whatever the entry holds under the key
        // stays.
        if (!text.empty())
            field->SetValue(text);
    }
    // Names are compared with their prefix as written in the XML, so the same element under
    // another prefix is not found. The creator takes precedence, and the last modifier is used
    // only when that text is empty.
    m_author = m_detailedProperties.GetFieldValue(wxS("dc:creator"), kValue);
    if (m_author.empty())
        m_author = m_detailedProperties.GetFieldValue(wxS("cp:lastModifiedBy"), kValue);
    m_title = m_detailedProperties.GetFieldValue(wxS("dc:title"), kValue);
    m_subject = m_detailedProperties.GetFieldValue(wxS("dc:subject"), kValue);
    // Packages keep their keywords in "cp:keywords"; "dc:keywords" is honoured first where it occurs.
    m_keywords = m_detailedProperties.GetFieldValue(wxS("dc:keywords"), kValue);
    if (m_keywords.empty())
        m_keywords = m_detailedProperties.GetFieldValue(wxS("cp:keywords"), kValue);
    m_description = m_detailedProperties.GetFieldValue(wxS("dc:description"), kValue);
    return true;
}

// ---------------------------------------------------------------------------------------------------------

void wxRichTextLineNumberingSettings::Init()
{
    m_enabled = false;
    m_characterStyle.clear();
    m_numberingStyle = 1;
    m_position = 0;
    m_spacing = wxS("0.5cm");
    m_interval = 5;
    m_separator.clear();
    m_separatorInterval = 3;
    m_countBlankLines = true;
    m_countLinesInTextFrames = false;
    m_includeHeaderAndFooter = false;
    m_restartEveryPage = false;
    m_stylesToExclude.clear();
    m_restartStyles.clear();
}

bool wxRichTextLineNumberingSettings::operator==(const wxRichTextLineNumberingSettings& other) const
{
    // Every setting that Init resets is compared; a new member needs a place here, in Init, and in
    // Write and Read.
    return m_enabled == other.m_enabled && m_characterStyle == other.m_characterStyle &&
           m_numberingStyle == other.m_numberingStyle && m_position == other.m_position &&
           m_spacing == other.m_spacing && m_interval == other.m_interval && m_separator == other.m_separator &&
           m_separatorInterval == other.m_separatorInterval && m_countBlankLines == other.m_countBlankLines &&
           m_countLinesInTextFrames == other.m_countLinesInTextFrames &&
           m_includeHeaderAndFooter == other.m_includeHeaderAndFooter &&
           m_restartEveryPage == other.m_restartEveryPage && m_stylesToExclude == other.m_stylesToExclude &&
           m_restartStyles == other.m_restartStyles;
}

bool wxRichTextLineNumberingSettings::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    wxNamedVariantStream out(&stream, &dataStream);
    // Each following step runs only while ok is true, so the first failure stops the output,
    // including the end record. The names are the stream format, and Read tests for exactly these
    // strings.
    bool ok = out.WriteBool(m_enabled, wxS("enabled"));
    ok = ok && out.WriteString(m_characterStyle, wxS("character-style"));
    ok = ok && out.WriteLong(m_numberingStyle, wxS("numbering-style"));
    ok = ok && out.WriteLong(m_position, wxS("position"));
    ok = ok && out.WriteString(m_spacing, wxS("spacing"));
    ok = ok && out.WriteLong(m_interval, wxS("interval"));
    ok = ok && out.WriteString(m_separator, wxS("separator"));
    ok = ok && out.WriteLong(m_separatorInterval, wxS("separator-interval"));
    ok = ok && out.WriteBool(m_countBlankLines, wxS("count-blank-lines"));
    ok = ok && out.WriteBool(m_countLinesInTextFrames, wxS("count-lines-in-text-frames"));
    ok = ok && out.WriteBool(m_includeHeaderAndFooter, wxS("include-header-and-footer"));
    ok = ok && out.WriteBool(m_restartEveryPage, wxS("restart-every-page"));
    ok = ok && out.WriteString(m_stylesToExclude, wxS("styles-to-exclude"));
    // A record of its own, so that the setting survives saving; older readers skip the unknown name.
    ok = ok && out.WriteString(m_restartStyles, wxS("restart-styles"));
    ok = ok && out.WriteEnd();
    return ok;
}

bool wxRichTextLineNumberingSettings::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wxNamedVariantStream in(&stream, &dataStream);
    wxVariant record;
    // Settings are assigned as their records arrive. One without a record keeps its present value,
    // so call Init first when defaults are wanted, and a damaged stream can leave the object
    // partly updated.
    while (in.Read(record))
    {
        const wxString name = record.GetName();
        auto asLong = [&record]() {
            long value = 0;
            // The result is ignored on purpose of the initial value: a record that does not
            // convert leaves 0, while a string record "5" gives 5.
            record.Convert(&value);
            return static_cast<int>(value);
        };
        auto asBool = [&record]() {
            bool value = false;
            record.Convert(&value);
            return value;
        };
        // A null record keeps the current setting, where the conversions would have replaced it
        // with 0, false or an empty text.
        if (record.IsNull())
            continue;
        // Records are matched by name, so their order does not matter, and a name without a branch
        // is passed over without an error.
        if (name == wxS("enabled"))
            m_enabled = asBool();
        else if (name == wxS("character-style"))
            m_characterStyle = record.MakeString();
        else if (name == wxS("numbering-style"))
            m_numberingStyle = asLong();
        else if (name == wxS("position"))
            m_position = asLong();
        else if (name == wxS("spacing"))
            m_spacing = record.MakeString();
        else if (name == wxS("interval"))
            m_interval = asLong();
        else if (name == wxS("separator"))
            m_separator = record.MakeString();
        else if (name == wxS("separator-interval"))
            m_separatorInterval = asLong();
        else if (name == wxS("count-blank-lines"))
            m_countBlankLines = asBool();
        else if (name == wxS("count-lines-in-text-frames"))
            m_countLinesInTextFrames = asBool();
        else if (name == wxS("include-header-and-footer"))
            m_includeHeaderAndFooter = asBool();
        else if (name == wxS("restart-every-page"))
            m_restartEveryPage = asBool();
        else if (name == wxS("styles-to-exclude"))
            m_stylesToExclude = record.MakeString();
        else if (name == wxS("restart-styles"))
            m_restartStyles = record.MakeString();
    }
    // The loop ends both at the end of the records and on a read failure; this tells the two
    // apart.
    return !in.IsDamaged();
}

bool wxRichTextLineNumberingSettings::ExcludesStyle(const wxString& styleName) const
{
    // With numbering off no style counts as excluded, whatever the list says.
    if (!m_enabled)
        return false;
    // The matcher is built from the list text on each call, so a change to m_stylesToExclude takes
    // effect at the next one.
    return wxStringMatch(m_stylesToExclude, wxS(",|"), true).Matches(styleName);
}

bool wxRichTextLineNumberingSettings::RestartsAtStyle(const wxString& styleName) const
{
    if (!m_enabled)
        return false;
    // Takes the same matcher arguments as ExcludesStyle, so both lists are written in the same
    // form.
    return wxStringMatch(m_restartStyles, wxS(",|"), true).Matches(styleName);
}
