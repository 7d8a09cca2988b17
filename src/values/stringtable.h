// String tables (named lists of name/value texts looked up by name) and keyword entries.
#pragma once

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/scrolwin.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

class wxStringTable : public wxObject
{
public:
    explicit wxStringTable(const wxString& tableName = wxEmptyString) : m_tableName(tableName) {}
    wxStringTable(const wxStringTable& table) : wxObject() { Copy(table); }
    wxStringTable& operator=(const wxStringTable& table)
    {
        Copy(table);
        return *this;
    }
    void Copy(const wxStringTable& table);

    size_t GetCount() const { return m_names.size(); }
    wxString GetName(size_t index) const { return m_names[index]; }
    wxString GetValue(size_t index) const { return m_values[index]; }
    // The value, or the name when the value is empty and useNameWhenEmpty is set.
    wxString GetValue(size_t index, bool useNameWhenEmpty) const;
    // The stored value itself, for controls that edit it in place.
    wxString* GetValuePtr(size_t index) { return &m_values[index]; }
    const wxArrayString& GetNames() const { return m_names; }
    const wxArrayString& GetValues() const { return m_values; }

    int Find(const wxString& name) const;
    void SetValue(const wxString& name, const wxString& value);
    void SetNameAt(size_t index, const wxString& name);
    void SetValueAt(size_t index, const wxString& value);
    void Remove(const wxString& name);
    void RemoveAt(size_t index);
    void ClearValues();
    void Clear();

    // The value; the name itself when absent; for an empty value, the name when useNameWhenEmpty, else "".
    wxString Lookup(const wxString& name, bool useNameWhenEmpty = true) const;
    wxString GetTranslation(const wxString& name, bool useNameWhenEmpty = true) const
    {
        return Lookup(name, useNameWhenEmpty);
    }

    void Merge(const wxStringTable& table, bool overwrite);
    // Ascending code order, case-sensitive; values move with their names.
    void Sort();
    bool Equals(const wxStringTable& table) const;

    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    bool IsSortable() const { return m_sortable; }
    void SetSortable(bool sortable) { m_sortable = sortable; }

    // "Table/TableName" and the group "Strings" with "String%d_Name" and "String%d_Value".
    bool LoadFromIniFile(const wxString& filename);
    bool SaveToIniFile(const wxString& filename) const;
    // One line per entry: name, separator, value. An empty character set means UTF-8.
    bool ExportText(const wxString& filename, const wxString& separator, const wxString& charset) const;
    // Lines split at the first separator; a separator of one line feed pairs lines as name and value.
    bool ImportText(const wxString& filename, const wxString& separator, const wxString& charset);

private:
    void Reindex() const;

    wxArrayString m_names;
    wxArrayString m_values;
    wxString m_tableName;
    bool m_sortable = true;
    // Name to position, rebuilt after changes that move entries.
    mutable std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> m_index;
    mutable bool m_indexValid = true;
};

class wxStringTables : public wxObject
{
public:
    wxStringTables() = default;
    wxStringTables(const wxStringTables& tables) : wxObject() { Assign(tables); }
    wxStringTables& operator=(const wxStringTables& tables)
    {
        Assign(tables);
        return *this;
    }
    ~wxStringTables() override { Clear(); }

    size_t GetCount() const { return m_tables.size(); }
    wxStringTable* GetTable(size_t index) const { return index < m_tables.size() ? m_tables[index] : nullptr; }
    // Adds a copy and returns it.
    wxStringTable* Add(const wxStringTable& table);
    bool RemoveAt(size_t index);
    void Clear();
    wxStringTable* FindTable(const wxString& name) const;
    int FindTableIndex(const wxString& name) const;
    wxArrayString GetTableNames() const;
    bool Equals(const wxStringTables& tables) const;
    void Assign(const wxStringTables& tables);

    // uint32 table count, then per table a block of typed records: "_name", "_sortable", one string record
    // per entry, the end record.
    bool Write(wxOutputStream& stream);
    // False when the input is damaged or ends early; the tables read up to there are kept.
    bool Read(wxInputStream& stream);
    bool WriteFile(const wxString& filename);
    bool ReadFile(const wxString& filename);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

private:
    std::vector<wxStringTable*> m_tables;
    bool m_modified = false;

    wxDECLARE_CLASS(wxStringTables);
};

// A scrolling panel with one text box per entry of a table, editing the table in place.
class wxStringTablePanel : public wxScrolledWindow
{
public:
    wxStringTablePanel() = default;
    wxStringTablePanel(wxStringTable* table, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxHSCROLL | wxVSCROLL)
    {
        Create(table, parent, id, pos, size, style);
    }
    bool Create(wxStringTable* table, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxHSCROLL | wxVSCROLL);

    void SetTable(wxStringTable* table) { m_table = table; }
    wxStringTable* GetTable() const { return m_table; }
    void Rebuild();

private:
    void CreateControls();

    wxStringTable* m_table = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxStringTablePanel);
};

// A keyword and the text it stands for (not owned).
class wxKeywordEntry : public wxObject
{
public:
    wxKeywordEntry(const wxString& keyword = wxEmptyString, const wxString* text = nullptr)
        : m_keyword(keyword), m_text(text) {}

    const wxString& GetKeyword() const { return m_keyword; }
    const wxString* GetText() const { return m_text; }
    void SetKeyword(const wxString& keyword) { m_keyword = keyword; }
    void SetText(const wxString* text) { m_text = text; }

private:
    wxString m_keyword;
    const wxString* m_text;
};

// Keyword entries in order.
class wxKeywordTable : public wxObject
{
public:
    // Keeps a copy of the entry.
    void Add(const wxKeywordEntry& entry) { m_entries.push_back(entry); }
    void Add(const wxString& keyword, const wxString* text) { m_entries.emplace_back(keyword, text); }
    // The list-style names of the same.
    void Append(const wxKeywordEntry& entry) { Add(entry); }
    void Append(const wxString& keyword, const wxString* text) { Add(keyword, text); }
    size_t GetCount() const { return m_entries.size(); }
    const wxKeywordEntry& GetEntry(size_t index) const { return m_entries[index]; }
    void Clear() { m_entries.clear(); }

    // A copy of the first matching entry's text, or "".
    wxString Lookup(const wxString& keyword) const;
    // Replaces every occurrence of each keyword in turn by its text; always true.
    bool ReplaceKeywords(wxString& text) const;
    // Every entry's keyword, duplicates kept, in ascending code order.
    wxArrayString GetSortedKeywords() const;

private:
    std::vector<wxKeywordEntry> m_entries;
};
