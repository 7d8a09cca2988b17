// The descriptive metadata of one e-book: eighteen fixed elements after the Dublin Core element set, any
// number of custom elements, and an optional table of placeholder values. Every element holds instances,
// one per occurrence in the package document; within an instance the property "Value" is the element's
// text and every other property an attribute under its qualified name ("opf:role"). Values are texts.
#pragma once

#include "ebook/model/owningarray.h"
#include "ebook/model/properties.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class wxNamedVariantStream;
class wxStringTable;

// More custom elements, instances or attributes than this in one stored block are taken as damage.
constexpr long ebMETADATA_MAX_COUNT = 100000;

class ebMetadataElement
{
public:
    // One instance with an empty "Value", enabled, then the tag.
    explicit ebMetadataElement(const wxString& tag = wxEmptyString);

    // Tag, display name, enabled flag and the instances pairwise by property-list equality.
    bool operator==(const ebMetadataElement& other) const;
    bool operator!=(const ebMetadataElement& other) const { return !(*this == other); }
    void Copy(const ebMetadataElement& other) { *this = other; }

    // Appends one instance holding only an empty "Value" and enables the element.
    void Init();
    // Appends such an instance when there is none.
    void EnsureInstance();

    // The first instance's "Value"; empty without instances.
    wxString GetValue() const;
    // The non-empty "Value" texts in instance order.
    wxArrayString GetValues() const;
    // The non-empty values, each but the last followed by the separator and, unless the separator is a
    // line break, one blank: " or" gives "A or B", "," gives "A, B".
    wxString GetJoinedValues(const wxString& separator) const;
    // Sets "Value" of the first instance only (its choices stay).
    void SetValue(const wxString& text);
    // The first instance's "Value", added when absent.
    wxVariant& GetValueRef();

    // The first non-empty text of the attribute, searching the instances in order.
    wxString GetAttributeValue(const wxString& name) const;
    // Sets the attribute on the first instance.
    void SetAttribute(const wxString& name, const wxString& value);
    // Gives the attribute, without choices, to every instance that lacks it; existing values stay.
    void SetDefaultAttribute(const wxString& name, const wxString& value);
    // The first instance whose attribute has exactly that text; none when no instance has it.
    EpProperties* FindInstance(const wxString& name, const wxString& value) const;
    // In every instance: the attribute takes the new name, keeping its value and position.
    void RenameAttribute(const wxString& oldName, const wxString& newName);
    void RemoveAttribute(const wxString& name);

    // The instance list: adding or inserting stores a copy, removing deletes.
    EpPropertiesArray& GetInstances() { return m_instances; }
    const EpPropertiesArray& GetInstances() const { return m_instances; }
    size_t GetInstanceCount() const { return m_instances.GetCount(); }
    EpProperties& GetInstance(size_t index) { return m_instances[index]; }
    const EpProperties& GetInstance(size_t index) const { return m_instances[index]; }
    void AddInstance(const EpProperties& instance) { m_instances.Add(instance); }
    void InsertInstance(const EpProperties& instance, size_t index) { m_instances.Insert(instance, index); }
    void RemoveInstance(size_t index) { m_instances.RemoveAt(index); }
    void ClearInstances() { m_instances.Clear(); }

    // The qualified element name ("dc:creator"); empty for the URL element.
    const wxString& GetTag() const { return m_tag; }
    void SetTag(const wxString& tag) { m_tag = tag; }
    // Shown untranslated here; whoever shows it translates it.
    const wxString& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const wxString& name) { m_displayName = name; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    EpPropertiesArray m_instances;
    wxString m_tag;
    wxString m_displayName;
    bool m_enabled = true;
};

// The custom elements of a book, owned, in order.
class ebMetadataElementArray : public ebOwningArray<ebMetadataElement>
{
};

// Role set-up: without refreshOnly the element's instances are replaced by its default instances; with it,
// only the choice lists are attached to the matching attributes of every instance.
void ebSetUpCreatorElement(ebMetadataElement& element, bool refreshOnly = false);
void ebSetUpContributorElement(ebMetadataElement& element, bool refreshOnly = false);
void ebSetUpIdentifierElement(ebMetadataElement& element, bool refreshOnly = false);
void ebSetUpDateElement(ebMetadataElement& element, bool refreshOnly = false);
void ebSetUpLanguageElement(ebMetadataElement& element, bool refreshOnly = false);
// The language codes of the platform's language table ("en-GB"), first occurrence kept.
const wxArrayString& ebGetLanguageCodes();

class ebBasicInfo : public wxObject
{
public:
    ebBasicInfo();
    ebBasicInfo(const ebBasicInfo& other);
    ebBasicInfo& operator=(const ebBasicInfo& other);
    ~ebBasicInfo() override = default;
    // Every element, the custom elements deeply, and the placeholder table reference.
    void Copy(const ebBasicInfo& other);

    // The eighteen elements and the custom elements pairwise; the placeholder table does not count.
    bool operator==(const ebBasicInfo& other) const;
    bool operator!=(const ebBasicInfo& other) const { return !(*this == other); }

    // Writes the block of the standard elements, then one block per custom element. False when the
    // stream failed.
    virtual bool Write(wxOutputStream& stream);
    // Reads what Write wrote, and the plain form of earlier versions (a record per element holding its
    // text). Elements absent from the stream keep their contents. False when the input ends early, holds
    // garbage or states counts it cannot hold; what was read until then stays set, and nothing is made
    // for records that are not there.
    virtual bool Read(wxInputStream& stream);

    // Each Get folds the element's instances as its kind asks and replaces the placeholders.
    wxString GetTitle() const;
    void SetTitle(const wxString& value) { m_title.SetValue(value); }
    wxString GetIdentifier() const;
    void SetIdentifier(const wxString& value) { m_identifier.SetValue(value); }
    wxString GetLanguage() const;
    void SetLanguage(const wxString& value) { m_language.SetValue(value); }
    wxString GetAuthor() const;
    void SetAuthor(const wxString& value) { m_author.SetValue(value); }
    wxString GetContributors() const;
    void SetContributors(const wxString& value) { m_contributors.SetValue(value); }
    wxString GetPublisher() const;
    void SetPublisher(const wxString& value) { m_publisher.SetValue(value); }
    wxString GetUrl() const;
    void SetUrl(const wxString& value) { m_url.SetValue(value); }
    wxString GetSubject() const;
    void SetSubject(const wxString& value) { m_subject.SetValue(value); }
    wxString GetDescription() const;
    void SetDescription(const wxString& value) { m_description.SetValue(value); }
    wxString GetDate() const;
    void SetDate(const wxString& value) { m_date.SetValue(value); }
    wxString GetRights() const;
    void SetRights(const wxString& value) { m_rights.SetValue(value); }
    wxString GetCoverage() const;
    void SetCoverage(const wxString& value) { m_coverage.SetValue(value); }
    wxString GetType() const;
    void SetType(const wxString& value) { m_type.SetValue(value); }
    wxString GetFormat() const;
    void SetFormat(const wxString& value) { m_format.SetValue(value); }
    wxString GetSource() const;
    void SetSource(const wxString& value) { m_source.SetValue(value); }
    wxString GetRelation() const;
    void SetRelation(const wxString& value) { m_relation.SetValue(value); }
    wxString GetSeries() const;
    void SetSeries(const wxString& value) { m_series.SetValue(value); }
    wxString GetSeriesIndex() const;
    void SetSeriesIndex(const wxString& value) { m_seriesIndex.SetValue(value); }

    // 18 plus the custom elements; indexes 0 to 17 are the standard elements in their order, then the
    // custom elements. The caller keeps the index below the count.
    size_t GetElementCount() const { return ebSTANDARD_ELEMENT_COUNT + m_customElements.GetCount(); }
    ebMetadataElement& GetElement(size_t index);
    const ebMetadataElement& GetElement(size_t index) const;
    ebMetadataElementArray& GetCustomElements() { return m_customElements; }
    const ebMetadataElementArray& GetCustomElements() const { return m_customElements; }

    // Every "%name%" of the table's entries, in table order, replaced by the entry's value; the text as
    // it stands without a table.
    wxString ReplacePlaceholders(const wxString& text) const;
    // Not owned; the owner keeps the table alive while it is attached.
    void SetPlaceholderTable(const wxStringTable* table) { m_placeholders = table; }
    const wxStringTable* GetPlaceholderTable() const { return m_placeholders; }

    static constexpr size_t ebSTANDARD_ELEMENT_COUNT = 18;

    // The standard elements, reachable by their role.
    ebMetadataElement m_title;
    ebMetadataElement m_identifier;
    ebMetadataElement m_language;
    ebMetadataElement m_author;
    ebMetadataElement m_contributors;
    ebMetadataElement m_publisher;
    ebMetadataElement m_url;
    ebMetadataElement m_subject;
    ebMetadataElement m_description;
    ebMetadataElement m_date;
    ebMetadataElement m_rights;
    ebMetadataElement m_coverage;
    ebMetadataElement m_type;
    ebMetadataElement m_format;
    ebMetadataElement m_source;
    ebMetadataElement m_relation;
    ebMetadataElement m_series;
    ebMetadataElement m_seriesIndex;

protected:
    // The parts of Write and Read; they work on the records of the stream being written or read.
    bool WriteNamedElement(const wxString& key, const ebMetadataElement& element);
    bool WriteElement(const ebMetadataElement& element);
    bool ReadElement(ebMetadataElement& element, const wxString& key, const wxVariant& record);
    bool ReadElementBody(ebMetadataElement& element);

private:
    ebMetadataElementArray m_customElements;
    const wxStringTable* m_placeholders = nullptr;
    // Set only while Write or Read runs.
    wxNamedVariantStream* m_records = nullptr;
    wxInputStream* m_input = nullptr;
};
