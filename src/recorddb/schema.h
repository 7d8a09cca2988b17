// Schemas: the description of a table of records as a named list of typed column definitions plus
// free-form named values (facets), with the stream form in which project files store them.
//
// Lists own their elements: clearing, replacing or destroying a list deletes them. Names are compared
// exactly, case included; lookups of absent names give null, an empty text or a null value.
//
// Readers treat their input as untrusted: every count is checked against the bytes that remain and a cap,
// the object is read aside and replaces the target only when the whole record was read, and damage gives
// false (with the data stream marked damaged, see foundation/files/datastreams.h).
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class wbRecord;

// Column type codes. 5 means the same as 4.
enum
{
    wbCOLUMN_TYPE_NONE = 0,
    wbCOLUMN_TYPE_TEXT = 1,
    wbCOLUMN_TYPE_LONG = 4,
    wbCOLUMN_TYPE_LONG_ALIKE = 5,
    wbCOLUMN_TYPE_DOUBLE = 6,
    wbCOLUMN_TYPE_BOOL = 7,
    wbCOLUMN_TYPE_MEDIASET = 10,
    wbCOLUMN_TYPE_OBJECTSET = 11,
    wbCOLUMN_TYPE_IMAGE = 13,
    wbCOLUMN_TYPE_DATETIME = 14
};

// Column constraint codes.
enum
{
    wbCONSTRAINT_NONE = 0,
    wbCONSTRAINT_CHOICE = 1,
    wbCONSTRAINT_EDITABLE_CHOICE = 2,
    wbCONSTRAINT_MULTILINE = 3,
    wbCONSTRAINT_INTEGER_RANGE = 4,
    wbCONSTRAINT_DOUBLE_RANGE = 5,
    wbCONSTRAINT_DATE_RANGE = 6
};

// Caps on the counts a stored schema may declare; larger counts are damage, not allocation requests.
constexpr unsigned wbSCHEMA_MAX_FACETS = 10000;
constexpr unsigned wbSCHEMA_MAX_CHOICES = 100000;
constexpr unsigned wbSCHEMA_MAX_COLUMNS = 10000;
constexpr unsigned wbSCHEMA_MAX_SCHEMAS = 10000;

// An ordered bag of named values; each value's own name is the facet name. AddFacet allows a name twice
// (lookups find the first); SetFacet keeps names unique.
class wbFacets : public wxObject
{
public:
    wbFacets() = default;
    wbFacets(const wbFacets& other) : wxObject() { Copy(other); }
    wbFacets& operator=(const wbFacets& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbFacets() override = default;

    // The stored value (owned by the bag), or null.
    wxVariant* FindFacet(const wxString& name) const;
    wxVariant GetFacet(const wxString& name) const;
    wxString GetFacetString(const wxString& name) const;
    bool HasFacet(const wxString& name) const { return FindFacet(name) != nullptr; }

    void AddFacet(const wxVariant& value);
    // Replaces the first facet of the value's name in its place, else appends a copy.
    void SetFacet(const wxVariant& value);
    void SetFacet(const wxString& name, const wxString& text);
    void RemoveFacet(const wxString& name);

    size_t GetCount() const { return m_facets.size(); }
    wxVariant* GetFacetAt(size_t index) const { return index < m_facets.size() ? m_facets[index].get() : nullptr; }

    void Clear() { m_facets.clear(); }
    void Copy(const wbFacets& other);
    // The same number of values, pairwise equal in order; the names are not compared.
    bool IsEqual(const wbFacets& other) const;

    // uint32 count, then each value as a typed named-value record. False when a value has no writer.
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Appends the values read; on damage nothing is appended and the result is false.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

private:
    std::vector<std::unique_ptr<wxVariant>> m_facets;

    wxDECLARE_DYNAMIC_CLASS(wbFacets);
};

// One column of a schema.
class wbColumnDefinition : public wxObject
{
public:
    wbColumnDefinition() { Init(); }
    wbColumnDefinition(const wxString& name, const wxString& displayName, const wxVariant& defaultValue, int type,
                       int constraint);
    // A text column.
    wbColumnDefinition(const wxString& name, const wxString& displayName, const wxString& defaultText,
                       int constraint);
    // A text column offering choices.
    wbColumnDefinition(const wxString& name, const wxString& displayName, const wxString& defaultText,
                       const wxArrayString& choices, int constraint);
    // An integer column with a range constraint.
    wbColumnDefinition(const wxString& name, const wxString& displayName, long defaultValue, int minimum,
                       int maximum);
    // A real column with a range constraint.
    wbColumnDefinition(const wxString& name, const wxString& displayName, double defaultValue, double minimum,
                       double maximum);
    wbColumnDefinition(const wbColumnDefinition& other) : wxObject() { Copy(other); }
    wbColumnDefinition& operator=(const wbColumnDefinition& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbColumnDefinition() override = default;

    void Init();
    void Copy(const wbColumnDefinition& other);
    bool IsEqual(const wbColumnDefinition& other) const;

    // The stored default when it is not null, else an empty value of the column's type (a null value for
    // types without one).
    wxVariant GetDefaultValue() const;

    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Reads one column record over this column (facets and choices appended, a date text that does not
    // parse leaving the date as it was); on damage the column is unchanged and the result is false.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const wxString& name) { m_displayName = name; }
    const wxString& GetHelp() const { return m_help; }
    void SetHelp(const wxString& help) { m_help = help; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const wxVariant& GetStoredDefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const wxVariant& value);
    int GetConstraint() const { return m_constraint; }
    void SetConstraint(int constraint) { m_constraint = constraint; }
    wbFacets& GetFacets() { return m_facets; }
    const wbFacets& GetFacets() const { return m_facets; }
    const wxDateTime& GetDateRangeMin() const { return m_dateMin; }
    void SetDateRangeMin(const wxDateTime& date) { m_dateMin = date; }
    const wxDateTime& GetDateRangeMax() const { return m_dateMax; }
    void SetDateRangeMax(const wxDateTime& date) { m_dateMax = date; }
    int GetIntegerRangeMin() const { return m_intMin; }
    void SetIntegerRangeMin(int value) { m_intMin = value; }
    int GetIntegerRangeMax() const { return m_intMax; }
    void SetIntegerRangeMax(int value) { m_intMax = value; }
    double GetDoubleRangeMin() const { return m_doubleMin; }
    void SetDoubleRangeMin(double value) { m_doubleMin = value; }
    double GetDoubleRangeMax() const { return m_doubleMax; }
    void SetDoubleRangeMax(double value) { m_doubleMax = value; }
    wxArrayString& GetChoices() { return m_choices; }
    const wxArrayString& GetChoices() const { return m_choices; }
    void SetChoices(const wxArrayString& choices) { m_choices = choices; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsProtected() const { return m_protected; }
    void SetProtected(bool isProtected) { m_protected = isProtected; }
    int GetControlWidth() const { return m_controlWidth; }
    void SetControlWidth(int width) { m_controlWidth = width; }
    int GetControlHeight() const { return m_controlHeight; }
    void SetControlHeight(int height) { m_controlHeight = height; }

private:
    wxString m_name;
    wxString m_displayName;
    wxString m_help;
    int m_type = 0;
    wxVariant m_defaultValue;
    int m_constraint = 0;
    wbFacets m_facets;
    wxDateTime m_dateMin;
    wxDateTime m_dateMax;
    int m_intMin = 0;
    int m_intMax = 0;
    double m_doubleMin = 0.0;
    double m_doubleMax = 0.0;
    wxArrayString m_choices;
    bool m_visible = true;
    bool m_protected = false;
    int m_controlWidth = -1;
    int m_controlHeight = -1;

    wxDECLARE_DYNAMIC_CLASS(wbColumnDefinition);
};

// The value type name of an empty default of a column type ("string", "long", "bool", "objectset"), or an
// empty text for types without an empty default.
wxString wbGetColumnValueTypeName(int columnType);

// Column date bounds in their stored text form: ISO 8601 in UTC ("2026-12-14T06:02:52Z"), empty when unset.
wxString wbFormatColumnDate(const wxDateTime& date);
// Reads the stored form and the platform's "%c" form and free-form date-and-time texts; false (date
// untouched) for an empty text or one that does not parse.
bool wbParseColumnDate(const wxString& text, wxDateTime& date);

// An ordered, owning list of columns.
class wbColumnDefinitions : public wxObject
{
public:
    wbColumnDefinitions() = default;
    wbColumnDefinitions(const wbColumnDefinitions& other) : wxObject() { Copy(other); }
    wbColumnDefinitions& operator=(const wbColumnDefinitions& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbColumnDefinitions() override = default;

    // Appends and takes ownership.
    void AddColumn(wbColumnDefinition* column);
    wbColumnDefinition* AddColumn(const wxString& name, const wxString& displayName, const wxVariant& defaultValue,
                                  int type, int constraint);
    wbColumnDefinition* AddStringColumn(const wxString& name, const wxString& displayName,
                                        const wxString& defaultText = wxEmptyString,
                                        int constraint = wbCONSTRAINT_NONE);
    wbColumnDefinition* AddChoiceColumn(const wxString& name, const wxString& displayName,
                                        const wxString& defaultText, const wxArrayString& choices,
                                        int constraint = wbCONSTRAINT_CHOICE);
    wbColumnDefinition* AddIntegerRangeColumn(const wxString& name, const wxString& displayName, long defaultValue,
                                              int minimum, int maximum);
    wbColumnDefinition* AddDoubleRangeColumn(const wxString& name, const wxString& displayName,
                                             double defaultValue, double minimum, double maximum);

    wbColumnDefinition* FindColumn(const wxString& name) const;
    int FindColumnIndex(const wxString& name) const;
    // Unlinks without deleting: the caller owns the column afterwards. False when it is not in the list.
    bool RemoveColumn(wbColumnDefinition* column);
    // Places an owned column at another position (clamped to the list).
    bool MoveColumn(wbColumnDefinition* column, size_t newIndex);

    size_t GetCount() const { return m_columns.size(); }
    // Expects a valid index.
    wbColumnDefinition* GetColumn(size_t index) const { return m_columns[index].get(); }
    wbColumnDefinition* Item(size_t index) const { return GetColumn(index); }

    void Clear() { m_columns.clear(); }
    void Copy(const wbColumnDefinitions& other);
    // Appends copies of the other's columns whose names are absent here; present ones stay as they are.
    void MergeColumns(const wbColumnDefinitions& other);

    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Replaces the list with the columns read; on damage the list is unchanged and the result is false.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

private:
    std::vector<std::unique_ptr<wbColumnDefinition>> m_columns;

    wxDECLARE_DYNAMIC_CLASS(wbColumnDefinitions);
};

// The description of one table. The locked flag is stored but neither copied nor compared.
class wbSchema : public wxObject
{
public:
    wbSchema() { Init(); }
    wbSchema(const wxString& name, const wxString& keyColumn) : m_name(name), m_keyColumn(keyColumn) { Init(); }
    // A copy is never locked.
    wbSchema(const wbSchema& other) : wxObject() { Init(); Copy(other); }
    wbSchema& operator=(const wbSchema& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbSchema() override = default;

    void Init() { m_locked = false; }
    void Copy(const wbSchema& other);
    bool IsEqual(const wbSchema& other) const;

    // The column's display name when it has one, otherwise the given name.
    wxString GetColumnDisplayName(const wxString& columnName) const;
    // Clears the record, then puts in a copy of the stored default of each column (all, or those named in
    // the list), named after the column.
    void InitRecord(wbRecord& record, const wxArrayString* names = nullptr) const;
    void InitRecord(wbRecord* record, const wxArrayString* names = nullptr) const
    {
        if (record)
            InitRecord(*record, names);
    }

    wbColumnDefinition* AddStringColumn(const wxString& name, const wxString& displayName,
                                        const wxString& defaultText = wxEmptyString,
                                        int constraint = wbCONSTRAINT_NONE)
    {
        return m_columns.AddStringColumn(name, displayName, defaultText, constraint);
    }
    wbColumnDefinition* AddChoiceColumn(const wxString& name, const wxString& displayName,
                                        const wxString& defaultText, const wxArrayString& choices,
                                        int constraint = wbCONSTRAINT_CHOICE)
    {
        return m_columns.AddChoiceColumn(name, displayName, defaultText, choices, constraint);
    }

    virtual bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Reads one schema record over this schema (facets appended, columns replaced); on damage the schema is
    // unchanged and the result is false. Callers read into a fresh schema.
    virtual bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetKeyColumn() const { return m_keyColumn; }
    void SetKeyColumn(const wxString& keyColumn) { m_keyColumn = keyColumn; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    wbColumnDefinitions& GetColumns() { return m_columns; }
    const wbColumnDefinitions& GetColumns() const { return m_columns; }
    wbFacets& GetFacets() { return m_facets; }
    const wbFacets& GetFacets() const { return m_facets; }

private:
    wbColumnDefinitions m_columns;
    wxString m_name;
    wxString m_description;
    wxString m_keyColumn;
    bool m_locked = false;
    wbFacets m_facets;

    wxDECLARE_DYNAMIC_CLASS(wbSchema);
};

// An ordered, owning list of schemas.
class wbSchemas : public wxObject
{
public:
    wbSchemas() = default;
    wbSchemas(const wbSchemas& other) : wxObject() { Copy(other); }
    wbSchemas& operator=(const wbSchemas& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbSchemas() override = default;

    // Appends and takes ownership.
    void AddSchema(wbSchema* schema);
    // Expects a valid index.
    wbSchema* GetSchema(size_t index) const { return m_schemas[index].get(); }
    wbSchema* FindSchema(const wxString& name) const;
    // Appends every name; true when there is at least one.
    bool GetSchemaNames(wxArrayString& names) const;
    size_t GetCount() const { return m_schemas.size(); }

    // Unlinks without deleting (the caller owns it afterwards); false when absent.
    bool RemoveSchema(wbSchema* schema);
    // Unlinks and deletes; false when absent.
    bool DeleteSchema(wbSchema* schema);

    void Clear() { m_schemas.clear(); }
    void Copy(const wbSchemas& other);

    virtual bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Replaces the list with the schemas read; on damage the list is unchanged and the result is false.
    virtual bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

private:
    std::vector<std::unique_ptr<wbSchema>> m_schemas;

    wxDECLARE_DYNAMIC_CLASS(wbSchemas);
};

// What the schemas editor changed, as six lists of names in this order: changed, deleted and added
// schemas, a fourth list the editor leaves empty, deleted and added tables.
class wbSchemaEdits : public wxObject
{
public:
    wbSchemaEdits() = default;
    wbSchemaEdits(const wbSchemaEdits& other) : wxObject() { Copy(other); }
    wbSchemaEdits& operator=(const wbSchemaEdits& other)
    {
        Copy(other);
        return *this;
    }

    void Clear();
    void Copy(const wbSchemaEdits& other);
    bool IsEqual(const wbSchemaEdits& other) const;

    // For every changed name present in both lists, the target's schema takes the edited schema's name,
    // description, key column, columns and facets.
    void ApplyChangedSchemas(wbSchemas& targetSchemas, const wbSchemas& editedSchemas) const;

    wxArrayString& GetChangedSchemas() { return m_changedSchemas; }
    const wxArrayString& GetChangedSchemas() const { return m_changedSchemas; }
    wxArrayString& GetDeletedSchemas() { return m_deletedSchemas; }
    const wxArrayString& GetDeletedSchemas() const { return m_deletedSchemas; }
    wxArrayString& GetAddedSchemas() { return m_addedSchemas; }
    const wxArrayString& GetAddedSchemas() const { return m_addedSchemas; }
    wxArrayString& GetReservedList() { return m_reserved; }
    const wxArrayString& GetReservedList() const { return m_reserved; }
    wxArrayString& GetDeletedTables() { return m_deletedTables; }
    const wxArrayString& GetDeletedTables() const { return m_deletedTables; }
    wxArrayString& GetAddedTables() { return m_addedTables; }
    const wxArrayString& GetAddedTables() const { return m_addedTables; }

    wxArrayString m_changedSchemas;
    wxArrayString m_deletedSchemas;
    wxArrayString m_addedSchemas;
    wxArrayString m_reserved;
    wxArrayString m_deletedTables;
    wxArrayString m_addedTables;

private:
    wxDECLARE_DYNAMIC_CLASS(wbSchemaEdits);
};
