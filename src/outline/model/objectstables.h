// The small tables of records an outline keeps beside its cards (characters, locations, the story record
// and the user's own tables), the card types of older project files, and the outline's word statistics.
//
// A record is a set of uniquely named values (pvProperties). Tables and the table manager own what they
// hold: clearing, copying over or destroying them deletes their records and tables. Lookups by name are
// exact (case counts) and give null when nothing matches. Card types exist only while an older project
// file is read: the reader turns each into a card tag and deletes it.
#pragma once

#include "values/pvproperties.h"

#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

class WXDLLIMPEXP_FWD_BASE wxArrayString;
class qmPlotweaveDocument;
class qmPlotweaveCard;

// ---------------------------------------------------------------------------------------------------
// A record of an objects table.

class qmObjectWithProperties : public wxObject
{
public:
    qmObjectWithProperties() = default;
    qmObjectWithProperties(const qmObjectWithProperties& record) : wxObject() { m_properties.Copy(record.m_properties); }
    qmObjectWithProperties& operator=(const qmObjectWithProperties& record)
    {
        if (this != &record)
            m_properties.Assign(record.m_properties);
        return *this;
    }
    ~qmObjectWithProperties() override = default;

    // A new record holding copies of every property.
    virtual qmObjectWithProperties* Clone() const { return new qmObjectWithProperties(*this); }

    pvProperties& GetProperties() { return m_properties; }
    const pvProperties& GetProperties() const { return m_properties; }
    // A string value of that name holding the property's text (empty when absent).
    wxVariant GetProperty(const wxString& name) const;
    // Stores the value under the name (renamed when its own name differs).
    void SetProperty(const wxString& name, const wxVariant& value);
    // Stores the value under its own name.
    void SetPropertyValue(const wxVariant& value) { m_properties.SetVariant(value); }
    // Adds copies of the other record's properties whose names are absent here.
    void Copy(const qmObjectWithProperties& record) { m_properties.Copy(record.m_properties); }

private:
    pvProperties m_properties;

    wxDECLARE_DYNAMIC_CLASS(qmObjectWithProperties);
};

// ---------------------------------------------------------------------------------------------------
// A named table of records described by a schema of the record database.

class qmObjectsTable : public wxObject
{
public:
    qmObjectsTable() = default;
    qmObjectsTable(const qmObjectsTable& table) : wxObject() { Copy(table); }
    qmObjectsTable& operator=(const qmObjectsTable& table)
    {
        if (this != &table)
            Copy(table);
        return *this;
    }
    ~qmObjectsTable() override { Clear(); }

    // Deletes the records, then takes the other's name, schema name and clones of its records.
    void Copy(const qmObjectsTable& table);
    // Appends the record (ownership passes).
    void AddRecord(qmObjectWithProperties* record) { m_records.Append(record); }
    // The index must be valid.
    qmObjectWithProperties* GetRecord(size_t index) const;
    qmObjectWithProperties* GetFirstRecord() const;
    size_t GetRecordCount() const { return m_records.GetCount(); }
    // Takes the record out without deleting it; false when the table does not hold it.
    bool RemoveRecord(qmObjectWithProperties* record) { return m_records.DeleteObject(record); }
    // Inserts the record (ownership passes) before the record at the index, or appends it when the index
    // is at or past the end; answers the index it got.
    size_t InsertRecord(size_t index, qmObjectWithProperties* record);
    // Deletes up to count records from the index on, in one walk; answers how many went.
    size_t DeleteRecords(size_t first, size_t count);
    // The first record whose named property, as text, equals the text exactly; null when none.
    qmObjectWithProperties* FindRecordByProperty(const wxString& name, const wxString& text) const;
    const wxList& GetRecords() const { return m_records; }

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetSchemaName() const { return m_schemaName; }
    void SetSchemaName(const wxString& name) { m_schemaName = name; }

    // Deletes all records.
    void Clear();

private:
    wxList m_records;
    wxString m_name;
    wxString m_schemaName;

    wxDECLARE_DYNAMIC_CLASS(qmObjectsTable);
};

// ---------------------------------------------------------------------------------------------------
// The user's own tables of a document.

class qmObjectsTableManager : public wxObject
{
public:
    qmObjectsTableManager() = default;
    qmObjectsTableManager(const qmObjectsTableManager& manager) : wxObject() { Copy(manager); }
    qmObjectsTableManager& operator=(const qmObjectsTableManager& manager)
    {
        if (this != &manager)
            Copy(manager);
        return *this;
    }
    ~qmObjectsTableManager() override { Clear(); }

    void AddTable(qmObjectsTable* table) { m_tables.Append(table); }
    // The index must be valid.
    qmObjectsTable* GetTable(size_t index) const;
    size_t GetCount() const { return m_tables.GetCount(); }
    qmObjectsTable* FindTable(const wxString& name) const;
    // Takes the table out without deleting it; false when absent.
    bool RemoveTable(qmObjectsTable* table) { return m_tables.DeleteObject(table); }
    // Appends, in list order, the names of the tables of that schema (of every table for an empty name).
    void GetTableNames(wxArrayString& names, const wxString& schemaName) const;
    void Copy(const qmObjectsTableManager& manager);
    void Clear();
    const wxList& GetTables() const { return m_tables; }

private:
    wxList m_tables;

    wxDECLARE_DYNAMIC_CLASS(qmObjectsTableManager);
};

// ---------------------------------------------------------------------------------------------------
// Card types of older project files: a name and properties, of which "card-type-background-colour" (a
// colour text, "default" meaning none of its own) is the one known.

class qmCardType : public wxObject
{
public:
    explicit qmCardType(const wxString& name = wxEmptyString) : m_name(name) {}
    qmCardType(const qmCardType& type) : wxObject() { Assign(type); }
    qmCardType& operator=(const qmCardType& type)
    {
        if (this != &type)
            Assign(type);
        return *this;
    }

    // Takes the name and replaces the properties by copies of the other's.
    void Assign(const qmCardType& type);
    // Adds "card-type-background-colour" = "default" unless present.
    void SetDefaultProperties();
    void ClearProperties() { m_properties.Clear(); }
    wxString GetBackgroundColourText();
    void SetBackgroundColourText(const wxString& text);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    pvProperties& GetProperties() { return m_properties; }
    const pvProperties& GetProperties() const { return m_properties; }

private:
    wxString m_name;
    pvProperties m_properties;

    wxDECLARE_CLASS(qmCardType);
};

class qmCardTypes : public wxObject
{
public:
    qmCardTypes() = default;
    qmCardTypes(const qmCardTypes&) = delete;
    qmCardTypes& operator=(const qmCardTypes&) = delete;
    ~qmCardTypes() override { Clear(); }

    void AddCardType(qmCardType* type) { m_types.Append(type); }
    qmCardType* FindCardType(const wxString& name) const;
    // Appends a copy of each type of the other list, keeping its own.
    void AppendCopies(const qmCardTypes& types);
    // Same count, and each type has a type of the same name in the other with equal properties.
    bool IsEqual(const qmCardTypes& types) const;
    void Clear();
    size_t GetCount() const { return m_types.GetCount(); }
    const wxList& GetTypes() const { return m_types; }

private:
    wxList m_types;

    wxDECLARE_CLASS(qmCardTypes);
};

// ---------------------------------------------------------------------------------------------------
// Word statistics.

// Adds the text's words to wordCount and, when characterCount is given, its length to it. Blanks, line
// ends, tabs, "-.;:,!?", U+FF1A, U+2000..U+206F and U+3002 separate words; an ideograph (U+4E00..U+9FFF,
// U+25A0..U+25FF) is a word by itself. The third parameter has no default on purpose: the rich-text
// word count takes (text, characters), and two-argument calls must reach that one without ambiguity.
void CountWords(const wxString& text, int& wordCount, int* characterCount);

// Adds the card's content words and characters: its cached counts, counted from the content's plain
// text and cached first when the card has none (-1).
void qmCountCardContent(qmPlotweaveCard& card, int& words, int& characters);

class qmPlotweaveStatistics : public wxObject
{
public:
    qmPlotweaveStatistics() = default;

    // Counts the summaries and contents of every card of every sheet (pockets not counted), using and
    // filling the cards' cached content counts.
    void Compute(qmPlotweaveDocument* document);

    int GetSummaryWords() const { return m_summaryWords; }
    int GetContentWords() const { return m_contentWords; }
    int GetContentCharacters() const { return m_contentCharacters; }
    int GetTotalWords() const { return m_totalWords; }

private:
    int m_summaryWords = 0;
    int m_contentWords = 0;
    int m_contentCharacters = 0;
    int m_totalWords = 0;
};
