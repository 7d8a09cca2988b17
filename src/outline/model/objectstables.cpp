/*
 * Implements owning lists of records, tables and card types, plus a word count over a document's
 * cards. Records keep their values in a property set, tables hold records and the manager holds
 * tables, so a copy at one level clones what lies below it. The lists store bare pointers, so the
 * code here deletes the objects itself before dropping the nodes. The statistics walk sheets,
 * levels, tracks and cards, reusing the content counts cached on each card.
 */
#include "outline/model/objectstables.h"

#include "outline/model/document.h"

#include <wx/arrstr.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmObjectWithProperties, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmObjectsTable, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmObjectsTableManager, wxObject);
// Unlike the three classes above, the card type classes get run-time type information but cannot
// be created by class name.
wxIMPLEMENT_CLASS(qmCardType, wxObject);
wxIMPLEMENT_CLASS(qmCardTypes, wxObject);

namespace
{
const char* const ObjectsTablesCardTypeColourKey = "card-type-background-colour";
}

// ---------------------------------------------------------------------------------------------------
// Records

wxVariant qmObjectWithProperties::GetProperty(const wxString& name) const
{
    // The result is a string whatever type was stored, and an absent property looks the same as
    // one with empty text.
    return wxVariant(m_properties.GetPropertyString(name), name);
}

void qmObjectWithProperties::SetProperty(const wxString& name, const wxVariant& value)
{
    if (value.GetName() == name)
    {
        m_properties.SetVariant(value);
        return;
    }
    // SetVariant files a value under the value's own name, so a copy is renamed and the caller's
    // value keeps its name.
    wxVariant renamed(value);
    renamed.SetName(name);
    m_properties.SetVariant(renamed);
}

// ---------------------------------------------------------------------------------------------------
// Tables

void qmObjectsTable::Copy(const qmObjectsTable& table)
{
    // Clearing comes first, so the source must be a different table; operator= checks that before
    // calling. Pointers to the old records are invalid afterwards.
    Clear();
    m_name = table.m_name;
    m_schemaName = table.m_schemaName;
    // Clone is virtual, so a record class that overrides it keeps its own type in the copy.
    for (wxList::compatibility_iterator node = table.m_records.GetFirst(); node; node = node->GetNext())
        m_records.Append(static_cast<qmObjectWithProperties*>(node->GetData())->Clone());
}

qmObjectWithProperties* qmObjectsTable::GetRecord(size_t index) const
{
    // Item walks the linked list to the index, so a loop over many records is cheaper through
    // GetRecords.
    return static_cast<qmObjectWithProperties*>(m_records.Item(index)->GetData());
}

qmObjectWithProperties* qmObjectsTable::GetFirstRecord() const
{
    wxList::compatibility_iterator node = m_records.GetFirst();
    return node ? static_cast<qmObjectWithProperties*>(node->GetData()) : nullptr;
}

qmObjectWithProperties* qmObjectsTable::FindRecordByProperty(const wxString& name, const wxString& text) const
{
    for (wxList::compatibility_iterator node = m_records.GetFirst(); node; node = node->GetNext())
    {
        qmObjectWithProperties* record = static_cast<qmObjectWithProperties*>(node->GetData());
        // A record lacking the property is passed over, even when the text sought is empty.
        // Comparing text lets a value that is not a string match by its text form.
        const pvProperty* property = record->GetProperties().FindProperty(name);
        if (property && property->GetValueString() == text)
            return record;
    }
    return nullptr;
}

size_t qmObjectsTable::InsertRecord(size_t index, qmObjectWithProperties* record)
{
    // With three records, index 7 appends and answers 3, while index 1 pushes the old second and
    // third records back by one.
    if (index >= m_records.GetCount())
    {
        m_records.Append(record);
        return m_records.GetCount() - 1;
    }
    m_records.Insert(index, record);
    return index;
}

size_t qmObjectsTable::DeleteRecords(size_t first, size_t count)
{
    if (first >= m_records.GetCount())
        return 0;
    wxList::compatibility_iterator node = m_records.Item(first);
    size_t deleted = 0;
    while (node && deleted < count)
    {
        // The next node is fetched before Erase frees the current one. With five records, first 3
        // and count 10, the walk deletes two and ends at the null node.
        wxList::compatibility_iterator next = node->GetNext();
        delete static_cast<qmObjectWithProperties*>(node->GetData());
        m_records.Erase(node);
        node = next;
        deleted++;
    }
    return deleted;
}

void qmObjectsTable::Clear()
{
    // The list does not own its contents, so the records are deleted before their nodes go.
    // RemoveRecord relies on the same setting to hand back a live record.
    for (wxList::compatibility_iterator node = m_records.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmObjectWithProperties*>(node->GetData());
    m_records.Clear();
}

// ---------------------------------------------------------------------------------------------------
// The table manager

qmObjectsTable* qmObjectsTableManager::GetTable(size_t index) const
{
    return static_cast<qmObjectsTable*>(m_tables.Item(index)->GetData());
}

qmObjectsTable* qmObjectsTableManager::FindTable(const wxString& name) const
{
    // AddTable does not check names, so among tables of the same name the earliest added is found.
    for (wxList::compatibility_iterator node = m_tables.GetFirst(); node; node = node->GetNext())
    {
        qmObjectsTable* table = static_cast<qmObjectsTable*>(node->GetData());
        if (table->GetName() == name)
            return table;
    }
    return nullptr;
}

void qmObjectsTableManager::GetTableNames(wxArrayString& names, const wxString& schemaName) const
{
    for (wxList::compatibility_iterator node = m_tables.GetFirst(); node; node = node->GetNext())
    {
        const qmObjectsTable* table = static_cast<qmObjectsTable*>(node->GetData());
        if (schemaName.empty() || table->GetSchemaName() == schemaName)
            names.Add(table->GetName());
    }
}

void qmObjectsTableManager::Copy(const qmObjectsTableManager& manager)
{
    // As with a table's Copy, the source must be another manager. The table copy constructor
    // clones the records too, so the managers share none.
    Clear();
    for (wxList::compatibility_iterator node = manager.m_tables.GetFirst(); node; node = node->GetNext())
        m_tables.Append(new qmObjectsTable(*static_cast<qmObjectsTable*>(node->GetData())));
}

void qmObjectsTableManager::Clear()
{
    for (wxList::compatibility_iterator node = m_tables.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmObjectsTable*>(node->GetData());
    m_tables.Clear();
}

// ---------------------------------------------------------------------------------------------------
// Card types

void qmCardType::Assign(const qmCardType& type)
{
    m_name = type.m_name;
    m_properties.Assign(type.m_properties);
}

void qmCardType::SetDefaultProperties()
{
    pvProperty* property = new pvProperty(ObjectsTablesCardTypeColourKey, "default");
    // AddProperty answers false when the name is already taken; the existing colour then stays and
    // the new property is still ours to delete.
    if (!m_properties.AddProperty(property))
        delete property;
}

wxString qmCardType::GetBackgroundColourText()
{
    // Reading adds the default property when it is missing, which is why this method is not const.
    return m_properties.GetOrAddProperty(ObjectsTablesCardTypeColourKey, "default")->GetValueString();
}

void qmCardType::SetBackgroundColourText(const wxString& text)
{
    m_properties.GetOrAddProperty(ObjectsTablesCardTypeColourKey, "default")->SetValueString(text);
}

qmCardType* qmCardTypes::FindCardType(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_types.GetFirst(); node; node = node->GetNext())
    {
        qmCardType* type = static_cast<qmCardType*>(node->GetData());
        if (type->GetName() == name)
            return type;
    }
    return nullptr;
}

void qmCardTypes::AppendCopies(const qmCardTypes& types)
{
    // Names are not checked, so an appended type sharing a name with an earlier one is hidden from
    // FindCardType. The source must be another list, or the walk would keep reaching the copies it
    // appends.
    for (wxList::compatibility_iterator node = types.m_types.GetFirst(); node; node = node->GetNext())
        m_types.Append(new qmCardType(*static_cast<qmCardType*>(node->GetData())));
}

bool qmCardTypes::IsEqual(const qmCardTypes& types) const
{
    // The walk covers only this list, so the count check is what notices extra types in the other.
    // Order does not matter.
    if (GetCount() != types.GetCount())
        return false;
    for (wxList::compatibility_iterator node = m_types.GetFirst(); node; node = node->GetNext())
    {
        const qmCardType* type = static_cast<qmCardType*>(node->GetData());
        const qmCardType* other = types.FindCardType(type->GetName());
        if (!other || !type->GetProperties().IsEqual(other->GetProperties()))
            return false;
    }
    return true;
}

void qmCardTypes::Clear()
{
    for (wxList::compatibility_iterator node = m_types.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmCardType*>(node->GetData());
    m_types.Clear();
}

// ---------------------------------------------------------------------------------------------------
// Word statistics

namespace
{
bool ObjectsTablesIsWordSeparator(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    switch (code)
    {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case '-':
    case '.':
    case ';':
    case ':':
    case ',':
    case '!':
    case '?':
    case 0xFF1A:
    case 0x3002:
        return true;
    default:
        // This range holds typographic spaces, dashes and curly quotes. The plain apostrophe is in
        // neither list, so "don't" is one word, while "well-known" is two.
        return code >= 0x2000 && code <= 0x206F;
    }
}

bool ObjectsTablesIsIdeograph(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x25A0 && code <= 0x25FF);
}
} // namespace

// Both counters are added to, not reset, so callers start them at zero or keep a running sum.
// "Hello, world" adds 2 words and 12 characters, since separators count towards the length.
void CountWords(const wxString& text, int& wordCount, int* characterCount)
{
    wxString::const_iterator it = text.begin();
    const wxString::const_iterator end = text.end();
    while (it != end)
    {
        if (ObjectsTablesIsWordSeparator(*it))
        {
            ++it;
            continue;
        }
        wordCount++;
        if (ObjectsTablesIsIdeograph(*it))
        {
            ++it;
            continue;
        }
        // A word runs to a separator or an ideograph; an ideograph that ends it belongs to it.
        while (it != end && !ObjectsTablesIsWordSeparator(*it) && !ObjectsTablesIsIdeograph(*it))
            ++it;
        // For example, "ab" followed by two ideographs gives 2 words: "ab" with the first
        // ideograph, then the second alone. An ideograph followed by "ab" also gives 2.
        if (it != end && ObjectsTablesIsIdeograph(*it))
            ++it;
    }
    if (characterCount)
        *characterCount += static_cast<int>(text.length());
}

void qmCountCardContent(qmPlotweaveCard& card, int& words, int& characters)
{
    // The two counts are cached together, so testing one covers both. Until the word count is set
    // back to -1 the content is not read again, so code that changes the content must reset it.
    if (card.GetCachedWordCount() == -1)
    {
        int cardWords = 0;
        int cardCharacters = 0;
        CountWords(card.GetPlainContent(), cardWords, &cardCharacters);
        card.SetCachedWordCount(cardWords);
        card.SetCachedCharacterCount(cardCharacters);
    }
    words += card.GetCachedWordCount();
    characters += card.GetCachedCharacterCount();
}

void qmPlotweaveStatistics::Compute(qmPlotweaveDocument* document)
{
    // Resetting first keeps repeated calls from adding up, and leaves zeros for a null document.
    m_summaryWords = m_contentWords = m_contentCharacters = m_totalWords = 0;
    if (!document)
        return;
    const qmPlotweaveSheetList& sheets = document->GetSheets().GetSheets();
    for (qmPlotweaveSheetList::compatibility_iterator s = sheets.GetFirst(); s; s = s->GetNext())
        for (qmPlotweaveLevelList::compatibility_iterator l = s->GetData()->GetLevels().GetFirst(); l; l = l->GetNext())
            for (qmPlotweaveTrackList::compatibility_iterator t = l->GetData()->GetTracks().GetFirst(); t;
                 t = t->GetNext())
                for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                     c = c->GetNext())
                {
                    // Summaries are counted afresh on each call, and their characters are left
                    // out, so the character figure covers contents only.
                    CountWords(c->GetData()->GetSummary(), m_summaryWords, nullptr);
                    qmCountCardContent(*c->GetData(), m_contentWords, m_contentCharacters);
                }
    m_totalWords = m_summaryWords + m_contentWords;
}
