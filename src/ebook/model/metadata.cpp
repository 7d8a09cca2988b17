/*
 * Keeps a book's metadata as elements made of instances, where an instance is a property list
 * holding the text under "Value" beside its attributes, and saves and loads them as named records.
 * MetadataElementRows ties each standard element to its index, tag, stream key and separator;
 * construction, copying, comparison, the getters and the stream code work from it. Write puts out
 * marked blocks for the standard elements, an end record, then the custom elements without
 * markers, and Read expects that same order. Lists of choices are not stored, so Read attaches
 * them again through the set-up functions. The stream helpers work through m_records and m_input,
 * which are set just while Write or Read runs.
 */
#include "ebook/model/metadata.h"

#include "ebook/model/streamlimits.h"

#include "values/stringtable.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/intl.h>
#include <wx/stream.h>

#include <unordered_set>

namespace
{
const wchar_t* const MetadataValueName = L"Value";

// The text property exists from the start, though empty, so it counts as one of the instance's
// properties when the element is stored.
EpProperties MetadataEmptyInstance()
{
    EpProperties instance;
    instance.SetProperty(MetadataValueName, wxString());
    return instance;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// ebMetadataElement

ebMetadataElement::ebMetadataElement(const wxString& tag)
{
    Init();
    m_tag = tag;
}

bool ebMetadataElement::operator==(const ebMetadataElement& other) const
{
    return m_tag == other.m_tag && m_displayName == other.m_displayName && m_enabled == other.m_enabled &&
           m_instances.ElementsEqual(other.m_instances);
}

// Appends without clearing, so a call on an element that already has instances gives it one more.
void ebMetadataElement::Init()
{
    m_instances.Add(MetadataEmptyInstance());
    m_enabled = true;
}

// Needed before instance 0 is touched, because an element can be left with no instances by
// ClearInstances or by a stored instance count of 0.
void ebMetadataElement::EnsureInstance()
{
    if (m_instances.IsEmpty())
        m_instances.Add(MetadataEmptyInstance());
}

// Looks at the first instance alone; text in later instances is reached through GetValues.
wxString ebMetadataElement::GetValue() const
{
    return m_instances.IsEmpty() ? wxString() : m_instances[0].GetValueString(MetadataValueName);
}

wxArrayString ebMetadataElement::GetValues() const
{
    wxArrayString values;
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
    {
        const wxString value = m_instances[i].GetValueString(MetadataValueName);
        // Empty texts are left out, so positions in the result need not match instance numbers.
        if (!value.empty())
            values.push_back(value);
    }
    return values;
}

wxString ebMetadataElement::GetJoinedValues(const wxString& separator) const
{
    const wxArrayString values = GetValues();
    // A space follows the separator except after a line break, where it would indent the next
    // line. With "," the values "Ann", "" and "Bo" give "Ann, Bo"; with " or" two titles give "A
    // or B".
    const wxString between = separator == wxS("\n") ? separator : separator + wxS(" ");
    wxString joined;
    for (size_t i = 0; i < values.size(); ++i)
    {
        if (i > 0)
            joined += between;
        joined += values[i];
    }
    return joined;
}

void ebMetadataElement::SetValue(const wxString& text)
{
    EnsureInstance();
    m_instances[0].SetProperty(MetadataValueName, text);
}

// The reference points into the first instance, so it must not be kept once the instances are
// cleared or read anew.
wxVariant& ebMetadataElement::GetValueRef()
{
    EnsureInstance();
    return m_instances[0].FindOrAddValue(MetadataValueName);
}

// An attribute that is present but empty counts as absent and the search moves on to the next
// instance. For an element with the roles "aut" and "ill" in that order the answer is "aut".
wxString ebMetadataElement::GetAttributeValue(const wxString& name) const
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
    {
        const wxString value = m_instances[i].GetValueString(name);
        if (!value.empty())
            return value;
    }
    return wxString();
}

// Changes the first instance only; to give a value to the others as well, use SetDefaultAttribute.
void ebMetadataElement::SetAttribute(const wxString& name, const wxString& value)
{
    EnsureInstance();
    m_instances[0].SetProperty(name, value);
}

void ebMetadataElement::SetDefaultAttribute(const wxString& name, const wxString& value)
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
        if (!m_instances[i].FindProperty(name))
            m_instances[i].SetProperty(name, value);
}

// Returns the first instance whose property has exactly this text, or null. The pointer leads into
// this element, so the caller can change the instance through it even though the method is const.
EpProperties* ebMetadataElement::FindInstance(const wxString& name, const wxString& value) const
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
    {
        const EpProperty* property = m_instances[i].FindProperty(name);
        // A null value matches nothing, not even a search for empty text.
        if (property && !property->GetValue().IsNull() && property->GetValue().MakeString() == value)
            return const_cast<EpProperties*>(&m_instances[i]);
    }
    return nullptr;
}

void ebMetadataElement::RenameAttribute(const wxString& oldName, const wxString& newName)
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
        if (EpProperty* property = m_instances[i].FindProperty(oldName))
            property->SetName(newName);
}

void ebMetadataElement::RemoveAttribute(const wxString& name)
{
    for (size_t i = 0; i < m_instances.GetCount(); ++i)
        m_instances[i].RemoveProperty(name);
}

// ---------------------------------------------------------------------------------------------------
// Role set-up

namespace
{
wxArrayString MetadataChoices(std::initializer_list<const char*> texts)
{
    wxArrayString choices;
    for (const char* text : texts)
        choices.push_back(text);
    return choices;
}

// One default instance: "Value" empty (with choices when given), then the attributes in order, the
// first of them with the role's choices.
EpProperties MetadataDefaultInstance(const wxArrayString& valueChoices,
                                     std::initializer_list<std::pair<const char*, const char*>> attributes,
                                     const wxArrayString& choices)
{
    EpProperties instance;
    instance.SetProperty(MetadataValueName, wxString(), valueChoices);
    bool first = true;
    for (const auto& [name, value] : attributes)
    {
        // The choices belong to the leading attribute, such as "opf:role"; those after it, such as
        // "opf:file-as", are free text and get an empty list.
        instance.SetProperty(name, value, first ? choices : wxArrayString());
        first = false;
    }
    return instance;
}

// Attaches the choices to the named property of every instance that has it.
void MetadataAttachChoices(ebMetadataElement& element, const wxString& name, const wxArrayString& choices)
{
    for (size_t i = 0; i < element.GetInstanceCount(); ++i)
        if (EpProperty* property = element.GetInstance(i).FindProperty(name))
            property->SetChoices(choices);
}
} // namespace

// With refreshOnly the instances and their texts stay and the role choices are attached again,
// which is what a freshly read element needs. Without it everything in the element is replaced by
// two defaults. The "aut" instance comes first because GetValue and SetValue work on instance 0,
// so plain text set on the element goes to the author.
void ebSetUpCreatorElement(ebMetadataElement& element, bool refreshOnly)
{
    const wxArrayString roles = MetadataChoices({"aut", "ill"});
    if (refreshOnly)
        return MetadataAttachChoices(element, wxS("opf:role"), roles);
    element.ClearInstances();
    element.AddInstance(MetadataDefaultInstance(wxArrayString(), {{"opf:role", "aut"}, {"opf:file-as", ""}}, roles));
    element.AddInstance(MetadataDefaultInstance(wxArrayString(), {{"opf:role", "ill"}, {"opf:file-as", ""}}, roles));
}

// Offers four roles but creates a single instance, preset to "edt".
void ebSetUpContributorElement(ebMetadataElement& element, bool refreshOnly)
{
    const wxArrayString roles = MetadataChoices({"edt", "mdc", "trc", "bkp"});
    if (refreshOnly)
        return MetadataAttachChoices(element, wxS("opf:role"), roles);
    element.ClearInstances();
    element.AddInstance(MetadataDefaultInstance(wxArrayString(), {{"opf:role", "edt"}, {"opf:file-as", ""}}, roles));
}

void ebSetUpIdentifierElement(ebMetadataElement& element, bool refreshOnly)
{
    const wxArrayString schemes = MetadataChoices({"ISBN", "URN", "URI"});
    if (refreshOnly)
        return MetadataAttachChoices(element, wxS("opf:scheme"), schemes);
    element.ClearInstances();
    // Clearing also removed the "id" that the ebBasicInfo constructor sets, so "BookId" is put
    // back here. The scheme has to stay first in the list, as the first attribute receives the
    // choices.
    element.AddInstance(MetadataDefaultInstance(wxArrayString(), {{"opf:scheme", "URI"}, {"id", "BookId"}}, schemes));
}

void ebSetUpDateElement(ebMetadataElement& element, bool refreshOnly)
{
    const wxArrayString types = MetadataChoices({"dcterms:W3CDTF"});
    if (refreshOnly)
        return MetadataAttachChoices(element, wxS("xsi:type"), types);
    element.ClearInstances();
    element.AddInstance(MetadataDefaultInstance(wxArrayString(), {{"xsi:type", "dcterms:W3CDTF"}}, types));
}

// The one set-up with two lists of choices: the language codes for the text itself and the types
// for "xsi:type". A refresh has to attach both.
void ebSetUpLanguageElement(ebMetadataElement& element, bool refreshOnly)
{
    const wxArrayString types = MetadataChoices({"dcterms:RFC3066"});
    const wxArrayString& codes = ebGetLanguageCodes();
    if (refreshOnly)
    {
        MetadataAttachChoices(element, MetadataValueName, codes);
        MetadataAttachChoices(element, wxS("xsi:type"), types);
        return;
    }
    element.ClearInstances();
    element.AddInstance(MetadataDefaultInstance(codes, {{"xsi:type", "dcterms:RFC3066"}}, types));
}

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid while the program runs.
const wxArrayString& ebGetLanguageCodes()
{
    // The table is the toolkit's own and does not change while the program runs, so it is walked once.
    static const wxArrayString codes = [] {
        wxArrayString list;
        std::unordered_set<wxString, wxStringHash, wxStringEqual> seen;
        // Both ends are left out: the unknown language at the start, and the user-defined
        // languages from wxLANGUAGE_USER_DEFINED on.
        for (int language = wxLANGUAGE_UNKNOWN + 1; language < wxLANGUAGE_USER_DEFINED; ++language)
        {
            const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
            // Not every number in the range has to have an entry or a canonical name.
            if (!info || info->CanonicalName.empty())
                continue;
            wxString code = info->CanonicalName;
            // The toolkit writes "en_GB" where the metadata uses "en-GB".
            code.Replace(wxS("_"), wxS("-"));
            // Several language numbers can share a canonical name. The set keeps the first of
            // them, while the list preserves the order of the table.
            if (seen.insert(code).second)
                list.push_back(code);
        }
        return list;
    }();
    return codes;
}

// ---------------------------------------------------------------------------------------------------
// ebBasicInfo

namespace
{
// The standard elements in index order with their display names, tags and stream keys, and how Get
// folds their instances: an empty separator takes the first value.
struct MetadataElementRow
{
    // A pointer to member, so one constant table serves every ebBasicInfo object; it is applied
    // with this->*.
    ebMetadataElement ebBasicInfo::*element;
    const wchar_t* displayName;
    const wchar_t* tag;
    const wchar_t* key;
    const wchar_t* separator;
};

// The order is part of the contract: GetElement indexes this table and the getters name their row
// by number. The keys identify elements in stored streams, so after renaming one, a block saved
// under the old key is read as unknown and dropped.
const MetadataElementRow MetadataElementRows[] = {
    {&ebBasicInfo::m_title, L"Title", L"dc:title", L"book-title", L" or"},
    {&ebBasicInfo::m_identifier, L"Identifier", L"dc:identifier", L"book-id", L""},
    {&ebBasicInfo::m_language, L"Language", L"dc:language", L"book-language", L""},
    {&ebBasicInfo::m_author, L"Author", L"dc:creator", L"book-author", L""},
    {&ebBasicInfo::m_contributors, L"Contributors", L"dc:contributor", L"book-contributors", L","},
    {&ebBasicInfo::m_publisher, L"Publisher", L"dc:publisher", L"book-publisher", L","},
    {&ebBasicInfo::m_url, L"URL", L"", L"book-url", L""},
    {&ebBasicInfo::m_subject, L"Subject", L"dc:subject", L"book-subject", L","},
    {&ebBasicInfo::m_description, L"Description", L"dc:description", L"book-description", L"\n"},
    {&ebBasicInfo::m_date, L"Date", L"dc:date", L"book-date", L""},
    {&ebBasicInfo::m_rights, L"Rights", L"dc:rights", L"book-rights", L","},
    {&ebBasicInfo::m_coverage, L"Coverage", L"dc:coverage", L"book-coverage", L","},
    {&ebBasicInfo::m_type, L"Type", L"dc:type", L"book-type", L""},
    {&ebBasicInfo::m_format, L"Format", L"dc:format", L"book-format", L""},
    {&ebBasicInfo::m_source, L"Source", L"dc:source", L"book-source", L","},
    {&ebBasicInfo::m_relation, L"Relation", L"dc:relation", L"book-relation", L","},
    {&ebBasicInfo::m_series, L"Series", L"dc:series", L"book-series", L","},
    {&ebBasicInfo::m_seriesIndex, L"Series Index", L"dc:series-index", L"book-series-index", L","},
};
// Catches a missing or surplus row, but not rows in the wrong order.
static_assert(sizeof(MetadataElementRows) / sizeof(MetadataElementRows[0]) == ebBasicInfo::ebSTANDARD_ELEMENT_COUNT,
              "one row per standard element");

// The order in which Write stores the elements that are always written (series and series index follow
// when they hold a value).
const wchar_t* const MetadataWrittenKeys[] = {
    L"book-title",  L"book-id",        L"book-language", L"book-author", L"book-contributors", L"book-publisher",
    L"book-subject", L"book-description", L"book-date",  L"book-rights", L"book-coverage",     L"book-type",
    L"book-format", L"book-source",    L"book-relation", L"book-url",
};

// Tells the two stored forms apart: "book-title-element" announces a block of records, while a
// bare "book-title" carries the text itself.
const wchar_t* const MetadataMarkerSuffix = L"-element";

// Null for an unknown key. Write uses the result without a test, so each entry of
// MetadataWrittenKeys must have a row in the table.
const MetadataElementRow* MetadataRowByKey(const wxString& key)
{
    for (const MetadataElementRow& row : MetadataElementRows)
        if (key == row.key)
            return &row;
    return nullptr;
}

wxString MetadataRecordText(const wxVariant& record)
{
    return record.IsNull() ? wxString() : record.MakeString();
}

// A record that does not convert counts as 0, so an unreadable count means that no items are
// expected.
long MetadataRecordNumber(const wxVariant& record)
{
    long number = 0;
    return record.Convert(&number) ? number : 0;
}

// The role set-up of the elements that have one, by stream key.
using MetadataSetUp = void (*)(ebMetadataElement&, bool);
MetadataSetUp MetadataSetUpForKey(const wxString& key)
{
    if (key == wxS("book-id"))
        return ebSetUpIdentifierElement;
    if (key == wxS("book-language"))
        return ebSetUpLanguageElement;
    if (key == wxS("book-author"))
        return ebSetUpCreatorElement;
    if (key == wxS("book-contributors"))
        return ebSetUpContributorElement;
    if (key == wxS("book-date"))
        return ebSetUpDateElement;
    return nullptr;
}

} // namespace

ebBasicInfo::ebBasicInfo()
{
    for (const MetadataElementRow& row : MetadataElementRows)
    {
        ebMetadataElement& element = this->*row.element;
        element.SetTag(row.tag);
        element.SetDisplayName(row.displayName);
    }
    // GetInstance(0) below needs an instance to exist.
    m_identifier.EnsureInstance();
    m_identifier.GetInstance(0).SetProperty(wxS("id"), wxS("BookId"));
    // Fills in the role where an author instance has none; it does not add an instance.
    m_author.SetDefaultAttribute(wxS("opf:role"), wxS("aut"));
}

ebBasicInfo::ebBasicInfo(const ebBasicInfo& other) : wxObject()
{
    Copy(other);
}

ebBasicInfo& ebBasicInfo::operator=(const ebBasicInfo& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// m_records and m_input are left out because they belong to a running Write or Read of the other
// object. The placeholder list is not duplicated: both objects refer to the same one afterwards.
void ebBasicInfo::Copy(const ebBasicInfo& other)
{
    if (this == &other)
        return;
    for (const MetadataElementRow& row : MetadataElementRows)
        this->*row.element = other.*row.element;
    m_customElements = other.m_customElements;
    m_placeholders = other.m_placeholders;
}

bool ebBasicInfo::operator==(const ebBasicInfo& other) const
{
    for (const MetadataElementRow& row : MetadataElementRows)
        if (this->*row.element != other.*row.element)
            return false;
    // Placeholders are not compared, so two equal objects can still return different texts from
    // their getters.
    return m_customElements.ElementsEqual(other.m_customElements);
}

// Standard elements come first, then the custom ones: with 18 standard elements, index 20 is
// custom element 2. The index must be below the total of both.
ebMetadataElement& ebBasicInfo::GetElement(size_t index)
{
    if (index < ebSTANDARD_ELEMENT_COUNT)
        return this->*MetadataElementRows[index].element;
    return m_customElements[index - ebSTANDARD_ELEMENT_COUNT];
}

const ebMetadataElement& ebBasicInfo::GetElement(size_t index) const
{
    // Reuses the lookup above, which changes nothing itself; the result is const again for the
    // caller.
    return const_cast<ebBasicInfo*>(this)->GetElement(index);
}

wxString ebBasicInfo::ReplacePlaceholders(const wxString& text) const
{
    if (!m_placeholders)
        return text;
    wxString result = text;
    // Replacements run in list order, each on the result of the one before. With "Author" set to
    // "Ann", "by %Author%" becomes "by Ann"; a value that itself contains a name from later in the
    // list is expanded as well.
    for (size_t i = 0; i < m_placeholders->GetCount(); ++i)
        result.Replace(wxS("%") + m_placeholders->GetName(i) + wxS("%"), m_placeholders->GetValue(i));
    return result;
}

namespace
{
// The index must be the element's own row, since the separator is taken from there.
wxString MetadataFolded(const ebMetadataElement& element, size_t index)
{
    const wxString separator = MetadataElementRows[index].separator;
    return separator.empty() ? element.GetValue() : element.GetJoinedValues(separator);
}
} // namespace

// The number in each of these getters is the element's row in MetadataElementRows and has to
// follow any reordering. They return text with placeholders replaced; the elements themselves keep
// it as entered.
wxString ebBasicInfo::GetTitle() const { return ReplacePlaceholders(MetadataFolded(m_title, 0)); }
wxString ebBasicInfo::GetIdentifier() const { return ReplacePlaceholders(MetadataFolded(m_identifier, 1)); }
wxString ebBasicInfo::GetLanguage() const { return ReplacePlaceholders(MetadataFolded(m_language, 2)); }
wxString ebBasicInfo::GetAuthor() const { return ReplacePlaceholders(MetadataFolded(m_author, 3)); }
wxString ebBasicInfo::GetContributors() const { return ReplacePlaceholders(MetadataFolded(m_contributors, 4)); }
wxString ebBasicInfo::GetPublisher() const { return ReplacePlaceholders(MetadataFolded(m_publisher, 5)); }
wxString ebBasicInfo::GetUrl() const { return ReplacePlaceholders(MetadataFolded(m_url, 6)); }
wxString ebBasicInfo::GetSubject() const { return ReplacePlaceholders(MetadataFolded(m_subject, 7)); }
wxString ebBasicInfo::GetDescription() const { return ReplacePlaceholders(MetadataFolded(m_description, 8)); }
wxString ebBasicInfo::GetDate() const { return ReplacePlaceholders(MetadataFolded(m_date, 9)); }
wxString ebBasicInfo::GetRights() const { return ReplacePlaceholders(MetadataFolded(m_rights, 10)); }
wxString ebBasicInfo::GetCoverage() const { return ReplacePlaceholders(MetadataFolded(m_coverage, 11)); }
wxString ebBasicInfo::GetType() const { return ReplacePlaceholders(MetadataFolded(m_type, 12)); }
wxString ebBasicInfo::GetFormat() const { return ReplacePlaceholders(MetadataFolded(m_format, 13)); }
wxString ebBasicInfo::GetSource() const { return ReplacePlaceholders(MetadataFolded(m_source, 14)); }
wxString ebBasicInfo::GetRelation() const { return ReplacePlaceholders(MetadataFolded(m_relation, 15)); }
wxString ebBasicInfo::GetSeries() const { return ReplacePlaceholders(MetadataFolded(m_series, 16)); }
wxString ebBasicInfo::GetSeriesIndex() const { return ReplacePlaceholders(MetadataFolded(m_seriesIndex, 17)); }

// ---------------------------------------------------------------------------------------------------
// Stream form

bool ebBasicInfo::Write(wxOutputStream& stream)
{
    // Read uses the same text conversion, so a change here has to be made there too.
    wxDataOutputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    // Lends the local record stream to the helpers; it is reset before returning because the
    // object ends with this call.
    m_records = &records;

    // The count goes ahead of the standard elements although the custom blocks come last, so that
    // Read knows it by the time it gets to them.
    bool ok = records.WriteLong(static_cast<long>(m_customElements.GetCount()), wxS("custom-meta-data-count"));
    for (const wchar_t* key : MetadataWrittenKeys)
        ok = WriteNamedElement(key, this->*MetadataRowByKey(key)->element) && ok;
    if (!GetSeries().empty())
        ok = WriteNamedElement(wxS("book-series"), m_series) && ok;
    if (!GetSeriesIndex().empty())
        ok = WriteNamedElement(wxS("book-series-index"), m_seriesIndex) && ok;
    // Ends the run of marked elements. The custom blocks after it have no markers and are found by
    // the count alone.
    ok = records.WriteEnd() && ok;
    for (size_t i = 0; i < m_customElements.GetCount(); ++i)
        ok = WriteElement(m_customElements[i]) && ok;

    m_records = nullptr;
    return ok && stream.IsOk();
}

// The marker's own text is empty; its name, such as "book-title-element", says which element the
// following block belongs to.
bool ebBasicInfo::WriteNamedElement(const wxString& key, const ebMetadataElement& element)
{
    const bool ok = m_records->WriteString(wxString(), key + MetadataMarkerSuffix);
    return WriteElement(element) && ok;
}

// Writes the element's own records and an end record, then for each instance a count, an end
// record and the properties. No end record follows the properties, so the count must be exact: an
// instance with "Value", "opf:role" and "opf:file-as" gives the count 3, an end and three records.
bool ebBasicInfo::WriteElement(const ebMetadataElement& element)
{
    bool ok = m_records->WriteString(element.GetTag(), wxS("element-name"));
    ok = m_records->WriteString(element.GetDisplayName(), wxS("element-display-name")) && ok;
    ok = m_records->WriteLong(static_cast<long>(element.GetInstanceCount()), wxS("element-instance-count")) && ok;
    ok = m_records->WriteBool(element.IsEnabled(), wxS("element-enabled")) && ok;
    ok = m_records->WriteEnd() && ok;
    for (size_t i = 0; i < element.GetInstanceCount(); ++i)
    {
        const EpProperties& instance = element.GetInstance(i);
        ok = m_records->WriteLong(static_cast<long>(instance.GetCount()), wxS("instance-attribute-count")) && ok;
        ok = m_records->WriteEnd() && ok;
        for (size_t p = 0; p < instance.GetCount(); ++p)
        {
            const EpProperty& property = *instance.GetNthProperty(p);
            // A null value has no record type; it is stored as the empty text it reads as, so that the
            // stated number of records is what follows.
            wxVariant record = property.GetValue().IsNull() ? wxVariant(wxString()) : property.GetValue();
            // ReadElementBody takes the property's name from the record, so the copy has to carry
            // it.
            record.SetName(property.GetName());
            ok = m_records->Write(record) && ok;
        }
    }
    return ok;
}

// Gives up with false at the first block that does not fit. Elements read up to that point keep
// their new contents, so after a failure the object is no longer what it was before the call.
bool ebBasicInfo::Read(wxInputStream& stream)
{
    wxDataInputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    m_records = &records;
    m_input = &stream;
    // Each return below goes through this, since m_records points to a local object and must not
    // outlive the call.
    const auto done = [this](bool result) {
        m_records = nullptr;
        m_input = nullptr;
        return result;
    };

    // Stays 0 when the stream has no count record, and then no custom elements are read.
    long customCount = 0;
    wxVariant record;
    while (records.Read(record))
    {
        const wxString name = record.GetName();
        if (name == wxS("custom-meta-data-count"))
        {
            customCount = MetadataRecordNumber(record);
            continue;
        }
        // "book-title-element" yields the key "book-title"; a name without the suffix is the key
        // already.
        const wxString key =
            name.EndsWith(MetadataMarkerSuffix) ? name.Left(name.length() - wxStrlen(MetadataMarkerSuffix)) : name;
        const MetadataElementRow* row = MetadataRowByKey(key);
        bool read = true;
        if (row)
            read = ReadElement(this->*row->element, key, record);
        else
        {
            // An unknown marker still owns the block after it: read into a scrap element and drop it.
            ebMetadataElement scrap;
            read = ReadElement(scrap, key, record);
        }
        if (!read)
            return done(false);
    }
    // The loop stops at the end record and also when reading fails; this tells the two apart.
    if (!records.ReachedEnd())
        return done(false);
    // The count comes from the stream and is checked before it drives a loop. The present custom
    // elements are cleared only after it has passed.
    if (!ebStreamCountFits(&stream, customCount, ebStreamSmallestBlock(), ebMETADATA_MAX_COUNT))
        return done(false);

    m_customElements.Clear();
    for (long i = 0; i < customCount; ++i)
    {
        ebMetadataElement element;
        // Custom elements have no marker and no role set-up, so the body is read directly.
        if (!ReadElementBody(element))
            return done(false);
        m_customElements.Add(element);
    }
    return done(true);
}

bool ebBasicInfo::ReadElement(ebMetadataElement& element, const wxString& key, const wxVariant& record)
{
    element.EnsureInstance();
    const MetadataSetUp setUp = MetadataSetUpForKey(key);
    if (!record.GetName().Contains(MetadataMarkerSuffix))
    {
        // The plain form of earlier versions: the record is the element's text.
        if (setUp)
            setUp(element, false);
        element.SetValue(MetadataRecordText(record));
        return true;
    }
    if (!ReadElementBody(element))
        return false;
    // Runs after the body, whose instances arrive without choices. It must be a refresh, as the
    // full set-up would throw away what was just read.
    if (setUp)
        setUp(element, true);
    return true;
}

// The counterpart of WriteElement, starting after the marker; a change to the record layout has to
// be made in both.
bool ebBasicInfo::ReadElementBody(ebMetadataElement& element)
{
    // Drops the default instances, which would otherwise stay in front of the loaded ones.
    element.ClearInstances();
    long instanceCount = 0;
    wxVariant record;
    // The records may come in any order up to the end record, and those with unknown names are
    // passed over.
    while (m_records->Read(record))
    {
        const wxString& name = record.GetName();
        if (name == wxS("element-name"))
            element.SetTag(MetadataRecordText(record));
        else if (name == wxS("element-display-name"))
            element.SetDisplayName(MetadataRecordText(record));
        else if (name == wxS("element-instance-count"))
            instanceCount = MetadataRecordNumber(record);
        else if (name == wxS("element-enabled"))
        {
            bool enabled = false;
            // A value that does not convert turns the element off; with no such record the flag
            // stays as it was.
            element.SetEnabled(record.Convert(&enabled) && enabled);
        }
    }
    if (!m_records->ReachedEnd() ||
        !ebStreamCountFits(m_input, instanceCount, ebStreamSmallestBlock(), ebMETADATA_MAX_COUNT))
        return false;

    for (long i = 0; i < instanceCount; ++i)
    {
        long attributeCount = 0;
        // Each instance has its own short run with its property count, closed by an end record.
        while (m_records->Read(record))
            if (record.GetName() == wxS("instance-attribute-count"))
                attributeCount = MetadataRecordNumber(record);
        if (!m_records->ReachedEnd() ||
            !ebStreamCountFits(m_input, attributeCount, ebSTREAM_SMALLEST_RECORD, ebMETADATA_MAX_COUNT))
            return false;
        EpProperties instance;
        for (long a = 0; a < attributeCount; ++a)
        {
            // An end record here, or a record that cannot be read, means the block does not hold what it
            // stated: the instance is not kept.
            if (!m_records->Read(record))
                return false;
            // Values come back as text whatever type they were written with: a number 3 is kept as
            // "3".
            instance.SetProperty(record.GetName(), MetadataRecordText(record));
        }
        element.AddInstance(instance);
    }
    // An instance count of 0 is accepted and leaves the element without instances; GetValue then
    // returns empty text.
    return true;
}
