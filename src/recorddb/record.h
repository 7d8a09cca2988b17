// Records and queries: a record is one row's values detached from any table, each value named after its
// column (at most one value per name); a query names the records a record set walks or a Find looks for.
#pragma once

#include "recorddb/schema.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/variant.h>

#include <memory>
#include <vector>

class wbRecord : public wxObject
{
public:
    wbRecord() { Init(); }
    wbRecord(const wbRecord& other) : wxObject() { Copy(other); }
    wbRecord& operator=(const wbRecord& other)
    {
        Copy(other);
        return *this;
    }
    ~wbRecord() override = default;

    // A hook for subclasses; does nothing here.
    virtual void Init() {}

    // Deletes every value and facet and empties the changed list.
    void Clear();

    // Replaces the value of the same name in its place, else appends a copy.
    void SetValue(const wxVariant& value);
    void SetValue(const wxString& name, const wxString& text) { SetValue(wxVariant(text, name)); }
    void SetValue(const wxString& name, const char* text) { SetValue(wxVariant(wxString(text), name)); }
    void SetValue(const wxString& name, const wchar_t* text) { SetValue(wxVariant(wxString(text), name)); }
    void SetValue(const wxString& name, long value) { SetValue(wxVariant(value, name)); }
    void SetValue(const wxString& name, int value) { SetValue(wxVariant(static_cast<long>(value), name)); }
    void SetValue(const wxString& name, double value) { SetValue(wxVariant(value, name)); }
    void SetValue(const wxString& name, const wxDateTime& value) { SetValue(wxVariant(value, name)); }
    void SetValue(const wxString& name, bool value) { SetValue(wxVariant(value, name)); }
    // A text value named after the column.
    void SetStringValue(const wxString& columnName, const wxString& text) { SetValue(columnName, text); }

    // A copy, or a null value.
    wxVariant GetValue(const wxString& name) const;
    int FindValueIndex(const wxString& name) const;
    // The stored value (owned by the record), or null.
    wxVariant* FindValue(const wxString& name) const;
    bool HasValue(const wxString& name) const { return FindValueIndex(name) >= 0; }
    // False when absent.
    bool RemoveValue(const wxString& name);
    size_t GetCount() const { return m_values.size(); }
    // Null outside the record.
    wxVariant* GetValueAt(size_t index) const { return index < m_values.size() ? m_values[index].get() : nullptr; }

    // Adds the name to the changed list (once) or removes it.
    void SetChanged(const wxString& name, bool changed = true);
    void MarkChanged(const wxString& name, bool changed = true) { SetChanged(name, changed); }
    bool IsChanged(const wxString& name) const;
    const wxArrayString& GetChangedColumns() const { return m_changed; }
    void ClearChanged() { m_changed.clear(); }

    // Facets and values become copies of the other's; the changed list is left as it is.
    void Copy(const wbRecord& other);

    wbFacets& GetFacets() { return m_facets; }
    const wbFacets& GetFacets() const { return m_facets; }

private:
    wbFacets m_facets;
    std::vector<std::unique_ptr<wxVariant>> m_values;
    wxArrayString m_changed;

    wxDECLARE_DYNAMIC_CLASS(wbRecord);
};

// Query types.
enum
{
    wbQUERY_TYPE_NONE = 0,
    wbQUERY_TYPE_TABLE = 1,
    wbQUERY_TYPE_BY_COL = 2,
    wbQUERY_TYPE_ALL_IN_TABLE = 3
};

class wbQuery
{
public:
    wbQuery() = default;
    // Records whose column equals the value.
    wbQuery(const wxString& tableName, const wxString& columnName, const wxVariant& value)
        : m_tableName(tableName), m_columnName(columnName), m_value(value), m_type(wbQUERY_TYPE_BY_COL)
    {
    }
    // A table only: type 1, which no back end accepts.
    explicit wbQuery(const wxString& tableName) : m_tableName(tableName), m_type(wbQUERY_TYPE_TABLE) {}
    wbQuery(const wxString& tableName, int type) : m_tableName(tableName), m_type(type) {}
    wbQuery(const wbQuery& other) { Copy(other); }
    wbQuery& operator=(const wbQuery& other)
    {
        Copy(other);
        return *this;
    }
    virtual ~wbQuery() = default;

    virtual void Copy(const wbQuery& other);
    void Clear();

    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    const wxArrayString& GetColumns() const { return m_columns; }
    void SetColumns(const wxArrayString& columns) { m_columns = columns; }
    const wxString& GetColumnName() const { return m_columnName; }
    void SetColumnName(const wxString& name) { m_columnName = name; }
    const wxVariant& GetValue() const { return m_value; }
    void SetValue(const wxVariant& value) { m_value = value; }
    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

private:
    wxString m_tableName;
    wxArrayString m_columns;
    wxString m_columnName;
    wxVariant m_value;
    wxString m_text;
    int m_type = wbQUERY_TYPE_NONE;
};
