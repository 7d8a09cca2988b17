/*
 * Keeps table definitions in memory and stores them in a binary stream: schemas hold columns and
 * facets, and columns hold a default value, limits, choices and facets of their own. The lists own
 * their elements, and copying clones them. Write and Read mirror each other field by field, each
 * level calling the next; the fields carry no tags, so a change of order on one side misreads all
 * that follows. Each Read collects into a temporary and takes it over only when complete, so
 * damaged data leaves the object as it was. A set of edits names the schemas whose definitions are
 * copied from an edited set into another.
 */
#include "recorddb/schema.h"

#include "recorddb/record.h"
#include "recorddb/storedcounts.h"
#include "foundation/files/datastreams.h"
#include "values/binarystream.h"
#include "values/objectset.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(wbFacets, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbColumnDefinition, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbColumnDefinitions, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbSchema, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbSchemas, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wbSchemaEdits, wxObject);

namespace
{
// The least a column record can take: version, three texts, type, a value record (two texts), facet
// count, constraint, two date texts, two integers, two reals, choice count, two flags, width and height.
constexpr size_t kSchemaColumnRecordMinBytes = 4 + 3 * 4 + 4 + 8 + 4 + 4 + 2 * 4 + 2 * 4 + 2 * 10 + 4 + 2 + 2 * 4;
// Version, three texts, locked flag, two counts.
constexpr size_t kSchemaRecordMinBytes = 4 + 3 * 4 + 1 + 4 + 4;

// The write calls of wxDataOutputStream return nothing, so a writer asks the stream itself once at
// its end. This works only when stream is the one the data stream writes to.
bool SchemaStreamWriteOk(wxOutputStream& stream)
{
    return stream.IsOk();
}

// The 32 bits are taken as signed again, so negative numbers survive: a control width of -1 is
// written as 0xFFFFFFFF and comes back as -1. On failure value keeps what it had.
bool SchemaStreamReadInt(wxDataInputStream& data, int& value)
{
    wxUint64 raw = 0;
    if (!wxReadDataStreamUInt(data, 4, raw))
        return false;
    value = static_cast<int>(static_cast<wxInt32>(static_cast<wxUint32>(raw)));
    return true;
}

bool SchemaStreamReadFlag(wxDataInputStream& data, bool& flag)
{
    wxUint64 raw = 0;
    if (!wxReadDataStreamUInt(data, 1, raw))
        return false;
    // The writers store 0 or 1, but a byte of any other value also reads as true.
    flag = raw != 0;
    return true;
}

bool SchemaStreamReadText(wxDataInputStream& data, wxString& text)
{
    return wxReadDataStreamStringChecked(data, true, text);
}

// A copy that shares no list or clonable data with the original.
wxVariant SchemaValueCopy(const wxVariant& value)
{
    return wxDeepCopyVariant(value);
}

// Civil date of a day count since 1970-01-01 and back (proleptic Gregorian), so the stored UTC form never
// passes through the local time zone.
long long SchemaDaysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives (-1 - 399) / 400 = -1, where plain
    // division would give 0 and leave yoe negative.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With months counted from March as 0, (153 * month + 2) / 5 is the number of days before the
    // month: 0 for March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the count reached on 1970-01-01, which
    // must give 0: y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080
    // is 719468.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Facets

wxVariant* wbFacets::FindFacet(const wxString& name) const
{
    // Gives the first match. AddFacet does not look for an existing name, so a later facet of the
    // same name stays hidden behind the first.
    for (const auto& facet : m_facets)
        if (facet->GetName() == name)
            return facet.get();
    return nullptr;
}

wxVariant wbFacets::GetFacet(const wxString& name) const
{
    const wxVariant* facet = FindFacet(name);
    return facet ? SchemaValueCopy(*facet) : wxVariant();
}

// An absent facet and a null one both give an empty text, so a caller such as wbGetRecordTerm
// needs one test for its fallback.
wxString wbFacets::GetFacetString(const wxString& name) const
{
    const wxVariant* facet = FindFacet(name);
    return facet && !facet->IsNull() ? facet->MakeString() : wxString();
}

void wbFacets::AddFacet(const wxVariant& value)
{
    m_facets.push_back(std::make_unique<wxVariant>(SchemaValueCopy(value)));
}

void wbFacets::SetFacet(const wxVariant& value)
{
    // Replaces the first facet of that name in its place, so the order, which IsEqual and Write
    // follow, does not change.
    if (wxVariant* facet = FindFacet(value.GetName()))
    {
        *facet = SchemaValueCopy(value);
        // The name is set explicitly because it is the key by which FindFacet finds the facet
        // again.
        facet->SetName(value.GetName());
    }
    else
        AddFacet(value);
}

void wbFacets::SetFacet(const wxString& name, const wxString& text)
{
    SetFacet(wxVariant(text, name));
}

void wbFacets::RemoveFacet(const wxString& name)
{
    // Removes the first match only; a second facet of the same name then becomes the one found.
    // The return must follow the erase at once, since the erase invalidates the iterator.
    for (auto it = m_facets.begin(); it != m_facets.end(); ++it)
        if ((*it)->GetName() == name)
        {
            m_facets.erase(it);
            return;
        }
}

void wbFacets::Copy(const wbFacets& other)
{
    // Without this test a self-copy would clear the list before copying from it.
    if (this == &other)
        return;
    m_facets.clear();
    for (const auto& facet : other.m_facets)
        AddFacet(*facet);
}

bool wbFacets::IsEqual(const wbFacets& other) const
{
    if (m_facets.size() != other.m_facets.size())
        return false;
    // Compares position by position, so the same facets added in another order do not count as
    // equal.
    for (size_t i = 0; i < m_facets.size(); ++i)
        if (!(*m_facets[i] == *other.m_facets[i]))
            return false;
    return true;
}

bool wbFacets::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    dataStream.Write32(static_cast<wxUint32>(m_facets.size()));
    for (const auto& facet : m_facets)
        if (!wxWriteVariant(*facet, stream, dataStream))
            return false;
    return SchemaStreamWriteOk(stream);
}

// Appends the facets read to those already held, unlike the Read of the column and schema lists,
// which replaces their contents. A caller that wants just the stored facets must start with an
// empty list.
bool wbFacets::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wxUint32 count = 0;
    if (!wbReadStoredCount(stream, dataStream, wbSCHEMA_MAX_FACETS, wbSTORED_VALUE_RECORD_MIN_BYTES, count))
        return false;
    std::vector<std::unique_ptr<wxVariant>> read;
    for (wxUint32 i = 0; i < count; ++i)
    {
        auto value = std::make_unique<wxVariant>();
        if (!wxReadVariant(*value, stream, dataStream) || wxIsDataStreamDamaged(dataStream))
            return false;
        read.push_back(std::move(value));
    }
    // Reached only when all facets were read, so a failure halfway adds none of them.
    for (auto& value : read)
        m_facets.push_back(std::move(value));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Column dates

wxString wbFormatColumnDate(const wxDateTime& date)
{
    if (!date.IsValid())
        return wxString();
    // Milliseconds are written only when there are some: "2024-03-05T10:20:30Z", but
    // "2024-03-05T10:20:30.250Z". SchemaParseIsoUtcDate accepts both. An unset date was already
    // turned into an empty text above.
    const long millis = date.GetMillisecond(wxDateTime::UTC);
    if (millis != 0)
        return date.Format(wxS("%Y-%m-%dT%H:%M:%S.%lZ"), wxDateTime::UTC);
    return date.Format(wxS("%Y-%m-%dT%H:%M:%SZ"), wxDateTime::UTC);
}

namespace
{
// "YYYY-MM-DDTHH:MM:SS[.mmm]Z", the form wbFormatColumnDate writes.
bool SchemaParseIsoUtcDate(const wxString& text, wxDateTime& date)
{
    const std::string utf8(text.utf8_str());
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0, consumed = 0;
    char zone = 0;
    // %n does not count in the result of sscanf, so 6 means that all six numbers were read, and
    // consumed is then the offset just behind the seconds.
    if (std::sscanf(utf8.c_str(), "%d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return false;
    const char* rest = utf8.c_str() + consumed;
    if (*rest == '.')
    {
        int digits = 0;
        // Takes at most three digits, so a longer fraction fails at the zone test: ".2501Z" leaves
        // "1Z".
        if (std::sscanf(rest, ".%3d%n", &millis, &digits) != 1)
            return false;
        rest += digits;
    }
    zone = *rest;
    if (zone != 'Z' || rest[1] != '\0')
        return false;
    // Month and day must be known to be positive before they are cast to unsigned below. Second 60
    // is let through for leap seconds and runs on into the next minute: 23:59:60 becomes the
    // following midnight.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
        minute < 0 || second < 0 || millis < 0)
        return false;
    const long long days = SchemaDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // For "1970-01-02T01:00:00.250Z" days is 1, so the sum is (25 * 60 + 0) * 60000 + 0 + 250 =
    // 90000250 milliseconds since the epoch, the unit and the zone that wxDateTime's wxLongLong
    // constructor expects.
    const long long ms = ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millis;
    date = wxDateTime(wxLongLong(ms));
    return true;
}

bool SchemaParseWholeDate(const wxString& text, const wxString& format, wxDateTime& date)
{
    wxDateTime parsed;
    wxString::const_iterator end;
    // ParseFormat can succeed on just the beginning of a text, so end must have reached the end as
    // well; otherwise trailing characters would be dropped unnoticed. The caller's date is written
    // only on success.
    if (!parsed.ParseFormat(text, format, &end) || end != text.end() || !parsed.IsValid())
        return false;
    date = parsed;
    return true;
}
} // namespace

bool wbParseColumnDate(const wxString& text, wxDateTime& date)
{
    // Works on a copy because Trim changes the string it is called on; the two calls cut the right
    // and the left side.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    // The stored UTC form is tried first, as it is exact and passes through no local time zone.
    // The locale's "%c" form and then wxWidgets' free parsing follow for other texts. When all
    // three fail, date is untouched.
    if (SchemaParseIsoUtcDate(trimmed, date) || SchemaParseWholeDate(trimmed, wxS("%c"), date))
        return true;
    wxDateTime parsed;
    wxString::const_iterator end;
    if (parsed.ParseDateTime(trimmed, &end) && end == trimmed.end() && parsed.IsValid())
    {
        date = parsed;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Columns

wxString wbGetColumnValueTypeName(int columnType)
{
    // Long and long-alike columns share one value type, as do media sets and object sets. For a
    // type without a case the name is empty, which GetDefaultValue answers with a null value.
    switch (columnType)
    {
    case wbCOLUMN_TYPE_TEXT:
        return wxS("string");
    case wbCOLUMN_TYPE_LONG:
    case wbCOLUMN_TYPE_LONG_ALIKE:
        return wxS("long");
    case wbCOLUMN_TYPE_BOOL:
        return wxS("bool");
    case wbCOLUMN_TYPE_MEDIASET:
    case wbCOLUMN_TYPE_OBJECTSET:
        return wxS("objectset");
    default:
        return wxString();
    }
}

wbColumnDefinition::wbColumnDefinition(const wxString& name, const wxString& displayName,
                                       const wxVariant& defaultValue, int type, int constraint)
{
    // Must come before the assignments: Init sets the type to 0 and clears the ranges, so a later
    // call would wipe them.
    Init();
    m_name = name;
    m_displayName = displayName;
    SetDefaultValue(defaultValue);
    m_type = type;
    m_constraint = constraint;
}

wbColumnDefinition::wbColumnDefinition(const wxString& name, const wxString& displayName,
                                       const wxString& defaultText, int constraint)
    : wbColumnDefinition(name, displayName, wxVariant(defaultText, name), wbCOLUMN_TYPE_TEXT, constraint)
{
}

wbColumnDefinition::wbColumnDefinition(const wxString& name, const wxString& displayName,
                                       const wxString& defaultText, const wxArrayString& choices, int constraint)
    : wbColumnDefinition(name, displayName, wxVariant(defaultText, name), wbCOLUMN_TYPE_TEXT, constraint)
{
    m_choices = choices;
}

wbColumnDefinition::wbColumnDefinition(const wxString& name, const wxString& displayName, long defaultValue,
                                       int minimum, int maximum)
    : wbColumnDefinition(name, displayName, wxVariant(defaultValue, name), wbCOLUMN_TYPE_LONG,
                         wbCONSTRAINT_INTEGER_RANGE)
{
    // The range is set here, after the delegated constructor has returned, because the Init it
    // runs zeroes both limits. The same goes for the range of reals below.
    m_intMin = minimum;
    m_intMax = maximum;
}

wbColumnDefinition::wbColumnDefinition(const wxString& name, const wxString& displayName, double defaultValue,
                                       double minimum, double maximum)
    : wbColumnDefinition(name, displayName, wxVariant(defaultValue, name), wbCOLUMN_TYPE_DOUBLE,
                         wbCONSTRAINT_DOUBLE_RANGE)
{
    m_doubleMin = minimum;
    m_doubleMax = maximum;
}

void wbColumnDefinition::Init()
{
    m_type = 0;
    m_intMin = m_intMax = 0;
    m_doubleMin = m_doubleMax = 0.0;
    m_visible = true;
    m_protected = false;
    m_controlWidth = m_controlHeight = -1;
}

void wbColumnDefinition::SetDefaultValue(const wxVariant& value)
{
    // The column keeps a deep copy, so a list value that the caller goes on editing does not
    // change the default.
    m_defaultValue = SchemaValueCopy(value);
    m_defaultValue.SetName(value.GetName());
}

// Copies member by member, so a new member has to be added here as well as in IsEqual, Write and
// Read, and in kSchemaColumnRecordMinBytes if it is stored.
void wbColumnDefinition::Copy(const wbColumnDefinition& other)
{
    if (this == &other)
        return;
    m_name = other.m_name;
    m_displayName = other.m_displayName;
    m_help = other.m_help;
    m_type = other.m_type;
    SetDefaultValue(other.m_defaultValue);
    m_constraint = other.m_constraint;
    m_facets.Copy(other.m_facets);
    m_dateMin = other.m_dateMin;
    m_dateMax = other.m_dateMax;
    m_intMin = other.m_intMin;
    m_intMax = other.m_intMax;
    m_doubleMin = other.m_doubleMin;
    m_doubleMax = other.m_doubleMax;
    m_choices = other.m_choices;
    m_visible = other.m_visible;
    m_protected = other.m_protected;
    m_controlWidth = other.m_controlWidth;
    m_controlHeight = other.m_controlHeight;
}

namespace
{
// Two dates are equal when both are unset or both name the same instant.
bool SchemaDatesEqual(const wxDateTime& a, const wxDateTime& b)
{
    // Settles the unset cases first, so that the == below is only reached with two valid dates.
    if (a.IsValid() != b.IsValid())
        return false;
    return !a.IsValid() || a == b;
}
} // namespace

bool wbColumnDefinition::IsEqual(const wbColumnDefinition& other) const
{
    return m_name == other.m_name && m_displayName == other.m_displayName && m_help == other.m_help &&
           m_type == other.m_type && m_defaultValue == other.m_defaultValue && m_constraint == other.m_constraint &&
           m_facets.IsEqual(other.m_facets) && SchemaDatesEqual(m_dateMin, other.m_dateMin) &&
           SchemaDatesEqual(m_dateMax, other.m_dateMax) && m_intMin == other.m_intMin &&
           m_intMax == other.m_intMax && m_doubleMin == other.m_doubleMin && m_doubleMax == other.m_doubleMax &&
           m_choices == other.m_choices && m_visible == other.m_visible && m_protected == other.m_protected &&
           m_controlWidth == other.m_controlWidth && m_controlHeight == other.m_controlHeight;
}

wxVariant wbColumnDefinition::GetDefaultValue() const
{
    // A default that is null falls back to a new value of the column's type, so a long column
    // gives a long variant. Types without a value type name still give null.
    if (!m_defaultValue.IsNull())
        return SchemaValueCopy(m_defaultValue);
    const wxString typeName = wbGetColumnValueTypeName(m_type);
    return typeName.empty() ? wxVariant() : wxCreateVariantOfType(typeName);
}

bool wbColumnDefinition::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    // A layout version leads the record. Read takes the number in without acting on it, so a new
    // layout needs a branch there as well as a new number here.
    dataStream.Write32(1);
    dataStream.WriteString(m_name);
    dataStream.WriteString(m_displayName);
    dataStream.WriteString(m_help);
    dataStream.Write32(static_cast<wxUint32>(m_type));
    if (!wxWriteVariant(m_defaultValue, stream, dataStream) || !m_facets.Write(stream, dataStream))
        return false;
    dataStream.Write32(static_cast<wxUint32>(m_constraint));
    dataStream.WriteString(wbFormatColumnDate(m_dateMin));
    dataStream.WriteString(wbFormatColumnDate(m_dateMax));
    dataStream.Write32(static_cast<wxUint32>(m_intMin));
    dataStream.Write32(static_cast<wxUint32>(m_intMax));
    wxWriteExtendedReal(dataStream, m_doubleMin);
    wxWriteExtendedReal(dataStream, m_doubleMax);
    dataStream.Write32(static_cast<wxUint32>(m_choices.size()));
    for (const wxString& choice : m_choices)
        dataStream.WriteString(choice);
    dataStream.Write8(m_visible ? 1 : 0);
    dataStream.Write8(m_protected ? 1 : 0);
    dataStream.Write32(static_cast<wxUint32>(m_controlWidth));
    dataStream.Write32(static_cast<wxUint32>(m_controlHeight));
    return SchemaStreamWriteOk(stream);
}

bool wbColumnDefinition::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    // Read over a copy, so that damage leaves this column as it was.
    wbColumnDefinition read(*this);
    int version = 0;
    wxString dateMin, dateMax;
    // The || operands run left to right in the order Write stored the fields and stop at the first
    // failure. Swapping two of them would misread the rest of the record.
    if (!SchemaStreamReadInt(dataStream, version) || !SchemaStreamReadText(dataStream, read.m_name) ||
        !SchemaStreamReadText(dataStream, read.m_displayName) || !SchemaStreamReadText(dataStream, read.m_help) ||
        !SchemaStreamReadInt(dataStream, read.m_type))
        return false;
    wxVariant defaultValue;
    if (!wxReadVariant(defaultValue, stream, dataStream) || wxIsDataStreamDamaged(dataStream))
        return false;
    read.m_defaultValue = defaultValue;
    if (!read.m_facets.Read(stream, dataStream) || !SchemaStreamReadInt(dataStream, read.m_constraint) ||
        !SchemaStreamReadText(dataStream, dateMin) || !SchemaStreamReadText(dataStream, dateMax) ||
        !SchemaStreamReadInt(dataStream, read.m_intMin) || !SchemaStreamReadInt(dataStream, read.m_intMax) ||
        !wxReadExtendedReal(dataStream, read.m_doubleMin) || !wxReadExtendedReal(dataStream, read.m_doubleMax))
        return false;
    wxUint32 choiceCount = 0;
    // 4 is the size of the least choice, the length field of an empty text.
    if (!wbReadStoredCount(stream, dataStream, wbSCHEMA_MAX_CHOICES, 4, choiceCount))
        return false;
    for (wxUint32 i = 0; i < choiceCount; ++i)
    {
        wxString choice;
        if (!SchemaStreamReadText(dataStream, choice))
            return false;
        read.m_choices.push_back(choice);
    }
    if (!SchemaStreamReadFlag(dataStream, read.m_visible) || !SchemaStreamReadFlag(dataStream, read.m_protected) ||
        !SchemaStreamReadInt(dataStream, read.m_controlWidth) ||
        !SchemaStreamReadInt(dataStream, read.m_controlHeight))
        return false;
    // The results are ignored on purpose of the format: an unset limit is stored as an empty text,
    // which does not parse and leaves the member alone. A date text that cannot be parsed
    // therefore does not fail the read either.
    wbParseColumnDate(dateMin, read.m_dateMin);
    wbParseColumnDate(dateMax, read.m_dateMax);
    *this = read;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Column lists

void wbColumnDefinitions::AddColumn(wbColumnDefinition* column)
{
    // The list takes ownership of the pointer, and null is ignored. The Add functions below return
    // the same pointer for further setup; it stays owned by the list and must not be deleted by
    // the caller. Names are not checked for duplicates, and FindColumn gives the first.
    if (column)
        m_columns.emplace_back(column);
}

wbColumnDefinition* wbColumnDefinitions::AddColumn(const wxString& name, const wxString& displayName,
                                                   const wxVariant& defaultValue, int type, int constraint)
{
    auto* column = new wbColumnDefinition(name, displayName, defaultValue, type, constraint);
    AddColumn(column);
    return column;
}

wbColumnDefinition* wbColumnDefinitions::AddStringColumn(const wxString& name, const wxString& displayName,
                                                         const wxString& defaultText, int constraint)
{
    auto* column = new wbColumnDefinition(name, displayName, defaultText, constraint);
    AddColumn(column);
    return column;
}

wbColumnDefinition* wbColumnDefinitions::AddChoiceColumn(const wxString& name, const wxString& displayName,
                                                         const wxString& defaultText, const wxArrayString& choices,
                                                         int constraint)
{
    auto* column = new wbColumnDefinition(name, displayName, defaultText, choices, constraint);
    AddColumn(column);
    return column;
}

wbColumnDefinition* wbColumnDefinitions::AddIntegerRangeColumn(const wxString& name, const wxString& displayName,
                                                               long defaultValue, int minimum, int maximum)
{
    auto* column = new wbColumnDefinition(name, displayName, defaultValue, minimum, maximum);
    AddColumn(column);
    return column;
}

wbColumnDefinition* wbColumnDefinitions::AddDoubleRangeColumn(const wxString& name, const wxString& displayName,
                                                              double defaultValue, double minimum, double maximum)
{
    auto* column = new wbColumnDefinition(name, displayName, defaultValue, minimum, maximum);
    AddColumn(column);
    return column;
}

wbColumnDefinition* wbColumnDefinitions::FindColumn(const wxString& name) const
{
    const int index = FindColumnIndex(name);
    return index < 0 ? nullptr : m_columns[static_cast<size_t>(index)].get();
}

int wbColumnDefinitions::FindColumnIndex(const wxString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

bool wbColumnDefinitions::RemoveColumn(wbColumnDefinition* column)
{
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it)
        if (it->get() == column)
        {
            // Releases before erasing, since erasing the owning pointer would delete the column.
            // From here on the caller owns it; MoveColumn relies on this to put the same object
            // back.
            it->release();
            m_columns.erase(it);
            return true;
        }
    return false;
}

bool wbColumnDefinitions::MoveColumn(wbColumnDefinition* column, size_t newIndex)
{
    if (!RemoveColumn(column))
        return false;
    // The index counts in the list without the column: moving A to 1 in A, B, C first leaves B, C
    // and then gives B, A, C. An index past the end appends.
    if (newIndex > m_columns.size())
        newIndex = m_columns.size();
    m_columns.emplace(m_columns.begin() + static_cast<std::ptrdiff_t>(newIndex), column);
    return true;
}

void wbColumnDefinitions::Copy(const wbColumnDefinitions& other)
{
    if (this == &other)
        return;
    // Deletes the old columns, so pointers obtained earlier from FindColumn or the Add functions
    // are no longer valid.
    m_columns.clear();
    for (const auto& column : other.m_columns)
        m_columns.push_back(std::make_unique<wbColumnDefinition>(*column));
}

void wbColumnDefinitions::MergeColumns(const wbColumnDefinitions& other)
{
    if (this == &other)
        return;
    // A column already present by name keeps its own definition: A, B merged with B, C gives A, B,
    // C with the B from here. As the search includes columns just added, a name repeated in other
    // is added once.
    for (const auto& column : other.m_columns)
        if (!FindColumn(column->GetName()))
            m_columns.push_back(std::make_unique<wbColumnDefinition>(*column));
}

bool wbColumnDefinitions::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    dataStream.Write32(static_cast<wxUint32>(m_columns.size()));
    for (const auto& column : m_columns)
        if (!column->Write(stream, dataStream))
            return false;
    return SchemaStreamWriteOk(stream);
}

bool wbColumnDefinitions::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wxUint32 count = 0;
    // The least size adds up to 86 bytes, a column with empty texts, a null default, no facets and
    // no choices. It must stay no larger than what Write produces for such a column.
    if (!wbReadStoredCount(stream, dataStream, wbSCHEMA_MAX_COLUMNS, kSchemaColumnRecordMinBytes, count))
        return false;
    std::vector<std::unique_ptr<wbColumnDefinition>> read;
    for (wxUint32 i = 0; i < count; ++i)
    {
        auto column = std::make_unique<wbColumnDefinition>();
        if (!column->Read(stream, dataStream))
            return false;
        read.push_back(std::move(column));
    }
    // After the swap the temporary holds the former columns and deletes them on return, so earlier
    // column pointers become invalid.
    m_columns.swap(read);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Schemas

void wbSchema::Copy(const wbSchema& other)
{
    if (this == &other)
        return;
    // The locked flag is not part of a copy, nor does IsEqual compare it; Read transfers it
    // separately.
    m_name = other.m_name;
    m_description = other.m_description;
    m_keyColumn = other.m_keyColumn;
    m_columns.Copy(other.m_columns);
    m_facets.Copy(other.m_facets);
}

bool wbSchema::IsEqual(const wbSchema& other) const
{
    // Comparing the counts here is what lets the loop below index both lists with the same i.
    // Columns in a different order make the schemas unequal.
    if (m_name != other.m_name || m_description != other.m_description || m_keyColumn != other.m_keyColumn ||
        m_columns.GetCount() != other.m_columns.GetCount() || !m_facets.IsEqual(other.m_facets))
        return false;
    for (size_t i = 0; i < m_columns.GetCount(); ++i)
        if (!m_columns.GetColumn(i)->IsEqual(*other.m_columns.GetColumn(i)))
            return false;
    return true;
}

wxString wbSchema::GetColumnDisplayName(const wxString& columnName) const
{
    // An unknown column and one without a display name both fall back to the name that was passed
    // in.
    const wbColumnDefinition* column = m_columns.FindColumn(columnName);
    if (column && !column->GetDisplayName().empty())
        return column->GetDisplayName();
    return columnName;
}

void wbSchema::InitRecord(wbRecord& record, const wxArrayString* names) const
{
    // Whatever the record held is dropped, including values for columns this schema does not have.
    record.Clear();
    for (size_t i = 0; i < m_columns.GetCount(); ++i)
    {
        const wbColumnDefinition* column = m_columns.GetColumn(i);
        // Null names means all columns. The comparison is case sensitive, and a listed name that
        // is no column is simply passed over.
        if (names && names->Index(column->GetName(), true, false) == wxNOT_FOUND)
            continue;
        // Uses the stored default and not GetDefaultValue, which would replace a null by an empty
        // value of the column's type.
        wxVariant value = SchemaValueCopy(column->GetStoredDefaultValue());
        // The record finds values by name, and the default may carry a different one, so it is
        // renamed after the column.
        value.SetName(column->GetName());
        record.SetValue(value);
    }
}

bool wbSchema::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    dataStream.Write32(1);
    dataStream.WriteString(m_name);
    dataStream.WriteString(m_description);
    dataStream.WriteString(m_keyColumn);
    dataStream.Write8(m_locked ? 1 : 0);
    // Facets go before columns, and && skips the columns once the facets have failed.
    return m_facets.Write(stream, dataStream) && m_columns.Write(stream, dataStream);
}

bool wbSchema::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wbSchema read(*this);
    int version = 0;
    if (!SchemaStreamReadInt(dataStream, version) || !SchemaStreamReadText(dataStream, read.m_name) ||
        !SchemaStreamReadText(dataStream, read.m_description) ||
        !SchemaStreamReadText(dataStream, read.m_keyColumn) || !SchemaStreamReadFlag(dataStream, read.m_locked) ||
        !read.m_facets.Read(stream, dataStream) || !read.m_columns.Read(stream, dataStream))
        return false;
    // Copy leaves the locked flag out, hence the separate assignment after it.
    Copy(read);
    m_locked = read.m_locked;
    return true;
}

void wbSchemas::AddSchema(wbSchema* schema)
{
    if (schema)
        m_schemas.emplace_back(schema);
}

wbSchema* wbSchemas::FindSchema(const wxString& name) const
{
    for (const auto& schema : m_schemas)
        if (schema->GetName() == name)
            return schema.get();
    return nullptr;
}

bool wbSchemas::GetSchemaNames(wxArrayString& names) const
{
    // Appends to names without clearing it first. The result tells whether there are schemas at
    // all, not whether names was empty.
    for (const auto& schema : m_schemas)
        names.push_back(schema->GetName());
    return !m_schemas.empty();
}

bool wbSchemas::RemoveSchema(wbSchema* schema)
{
    for (auto it = m_schemas.begin(); it != m_schemas.end(); ++it)
        if (it->get() == schema)
        {
            // As with columns, releasing first hands the schema to the caller instead of deleting
            // it.
            it->release();
            m_schemas.erase(it);
            return true;
        }
    return false;
}

bool wbSchemas::DeleteSchema(wbSchema* schema)
{
    // Deletes only a schema that was in this list; a foreign pointer gives false and is left
    // alone.
    if (!RemoveSchema(schema))
        return false;
    delete schema;
    return true;
}

void wbSchemas::Copy(const wbSchemas& other)
{
    if (this == &other)
        return;
    m_schemas.clear();
    for (const auto& schema : other.m_schemas)
        m_schemas.push_back(std::make_unique<wbSchema>(*schema));
}

bool wbSchemas::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    dataStream.Write32(static_cast<wxUint32>(m_schemas.size()));
    for (const auto& schema : m_schemas)
        if (!schema->Write(stream, dataStream))
            return false;
    return SchemaStreamWriteOk(stream);
}

bool wbSchemas::Read(wxInputStream& stream, wxDataInputStream& dataStream)
{
    wxUint32 count = 0;
    // The least schema record adds up to 25 bytes: empty texts, the flag and two zero counts.
    if (!wbReadStoredCount(stream, dataStream, wbSCHEMA_MAX_SCHEMAS, kSchemaRecordMinBytes, count))
        return false;
    std::vector<std::unique_ptr<wbSchema>> read;
    for (wxUint32 i = 0; i < count; ++i)
    {
        auto schema = std::make_unique<wbSchema>();
        if (!schema->Read(stream, dataStream))
            return false;
        read.push_back(std::move(schema));
    }
    m_schemas.swap(read);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Schema edits

void wbSchemaEdits::Clear()
{
    m_changedSchemas.clear();
    m_deletedSchemas.clear();
    m_addedSchemas.clear();
    m_reserved.clear();
    m_deletedTables.clear();
    m_addedTables.clear();
}

void wbSchemaEdits::Copy(const wbSchemaEdits& other)
{
    if (this == &other)
        return;
    m_changedSchemas = other.m_changedSchemas;
    m_deletedSchemas = other.m_deletedSchemas;
    m_addedSchemas = other.m_addedSchemas;
    m_reserved = other.m_reserved;
    m_deletedTables = other.m_deletedTables;
    m_addedTables = other.m_addedTables;
}

bool wbSchemaEdits::IsEqual(const wbSchemaEdits& other) const
{
    return m_changedSchemas == other.m_changedSchemas && m_deletedSchemas == other.m_deletedSchemas &&
           m_addedSchemas == other.m_addedSchemas && m_reserved == other.m_reserved &&
           m_deletedTables == other.m_deletedTables && m_addedTables == other.m_addedTables;
}

// Brings over only the schemas listed as changed; the added and deleted lists are not looked at
// here. A name missing from either set is skipped.
void wbSchemaEdits::ApplyChangedSchemas(wbSchemas& targetSchemas, const wbSchemas& editedSchemas) const
{
    for (const wxString& name : m_changedSchemas)
    {
        wbSchema* target = targetSchemas.FindSchema(name);
        const wbSchema* edited = editedSchemas.FindSchema(name);
        // Copies into the existing object, so pointers to the target schema stay valid while those
        // to its columns do not. The target keeps its own locked flag.
        if (target && edited && target != edited)
            target->Copy(*edited);
    }
}
