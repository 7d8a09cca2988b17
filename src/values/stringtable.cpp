/*
 * Keeps name and value texts in two parallel arrays, finds them through a lazily rebuilt hash
 * index, and moves them to and from INI, delimited text and binary record files. Changes that move
 * or rename entries mark the index invalid, and the next Find() rebuilds it. A collection owns
 * heap copies of such tables and writes each as a block of typed records, which reading turns back
 * into tables one by one. The scrolling panel binds its text boxes directly to a table's stored
 * values, so that table must outlive the panel's controls. Keyword entries are separate: they
 * point at texts owned elsewhere and substitute them in order.
 */
#include "values/stringtable.h"

#include "values/typedstream.h"
#include "foundation/files/configfile.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/safesave.h"
#include "images/imageblock.h"

#include <wx/datstrm.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/valgen.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>
#include <numeric>

wxIMPLEMENT_CLASS(wxStringTables, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxStringTablePanel, wxScrolledWindow);

// ---------------------------------------------------------------------------------------------------
// wxStringTable

void wxStringTable::Copy(const wxStringTable& table)
{
    // Copying onto itself would change nothing, so the index is spared a rebuild.
    if (&table == this)
        return;
    m_tableName = table.m_tableName;
    m_sortable = table.m_sortable;
    m_names = table.m_names;
    m_values = table.m_values;
    // The index is not copied; the first Find() on the copy builds its own.
    m_indexValid = false;
}

wxString wxStringTable::GetValue(size_t index, bool useNameWhenEmpty) const
{
    const wxString& value = m_values[index];
    return value.empty() && useNameWhenEmpty ? m_names[index] : value;
}

void wxStringTable::Reindex() const
{
    // emplace() keeps the position already stored, so of several entries with the same name the
    // first one is found.
    m_index.clear();
    for (size_t i = 0; i < m_names.size(); ++i)
        m_index.emplace(m_names[i], i);
    m_indexValid = true;
}

int wxStringTable::Find(const wxString& name) const
{
    // The size comparison backs up the flag: an index with a different number of names than the
    // list is rebuilt before use.
    if (!m_indexValid || m_index.size() != m_names.size())
        Reindex();
    const auto it = m_index.find(name);
    return it == m_index.end() ? -1 : static_cast<int>(it->second);
}

void wxStringTable::SetValue(const wxString& name, const wxString& value)
{
    // Find() also brings the index up to date, which is why a new entry below needs just one
    // emplace() for its position and no rebuild.
    const int index = Find(name);
    if (index >= 0)
    {
        m_values[index] = value;
        return;
    }
    m_names.push_back(name);
    m_values.push_back(value);
    m_index.emplace(name, m_names.size() - 1);
}

void wxStringTable::SetNameAt(size_t index, const wxString& name)
{
    if (index < m_names.size())
    {
        m_names[index] = name;
        // A rename leaves the number of entries unchanged, so the size check in Find() could miss
        // it; the flag is what forces the rebuild.
        m_indexValid = false;
    }
}

void wxStringTable::SetValueAt(size_t index, const wxString& value)
{
    if (index < m_values.size())
        m_values[index] = value;
}

void wxStringTable::Remove(const wxString& name)
{
    const int index = Find(name);
    if (index >= 0)
        RemoveAt(static_cast<size_t>(index));
}

void wxStringTable::RemoveAt(size_t index)
{
    if (index >= m_names.size())
        return;
    // Both arrays lose the same position to keep names and values paired. Later entries move down
    // by one, so their indexed positions are stale.
    m_names.RemoveAt(index);
    m_values.RemoveAt(index);
    m_indexValid = false;
}

void wxStringTable::ClearValues()
{
    // The names keep their positions, so the index stays valid. The loaders rely on this: an entry
    // that the file does not mention remains, with an empty value.
    for (wxString& value : m_values)
        value.clear();
}

void wxStringTable::Clear()
{
    m_names.clear();
    m_values.clear();
    m_index.clear();
    // An empty index matches the empty arrays. The table's name and its sortable flag are kept.
    m_indexValid = true;
}

wxString wxStringTable::Lookup(const wxString& name, bool useNameWhenEmpty) const
{
    if (name.empty())
        return wxString();
    // With the default flag, a name "Open" gives "Open" both when it is absent and when its value
    // is empty; clearing the flag changes the second case alone.
    const int index = Find(name);
    if (index < 0)
        return name;
    const wxString& value = m_values[index];
    if (!value.empty())
        return value;
    return useNameWhenEmpty ? name : wxString();
}

void wxStringTable::Merge(const wxStringTable& table, bool overwrite)
{
    // New names are appended in the other table's order. Existing entries keep their place, and
    // without overwrite also their value, even an empty one.
    for (size_t i = 0; i < table.GetCount(); ++i)
    {
        const int index = Find(table.m_names[i]);
        if (index < 0)
            SetValue(table.m_names[i], table.m_values[i]);
        else if (overwrite)
            m_values[index] = table.m_values[i];
    }
}

void wxStringTable::Sort()
{
    // Positions are sorted instead of the texts, so one order can be applied to both arrays: names
    // "b", "a", "c" give the order 1, 0, 2. The stable sort keeps equal names in their old
    // sequence, so Find() still meets the same one first.
    std::vector<size_t> order(m_names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_names[a].Cmp(m_names[b]) < 0; });
    wxArrayString names, values;
    for (size_t i : order)
    {
        names.push_back(m_names[i]);
        values.push_back(m_values[i]);
    }
    m_names = names;
    m_values = values;
    m_indexValid = false;
}

bool wxStringTable::Equals(const wxStringTable& table) const
{
    // Order counts: the same pairs in another sequence are unequal. The table name and the
    // sortable flag are not compared.
    return m_names == table.m_names && m_values == table.m_values;
}

bool wxStringTable::LoadFromIniFile(const wxString& filename)
{
    // The file may have been edited by hand: a damaged one is refused whole, leaving the table as it was.
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(filename);
    if (!config)
        return false;
    ClearValues();
    // Read before SetPath(), because the key is relative to the current group. If the key is
    // missing, the table keeps its present name.
    config->Read(wxS("Table/TableName"), &m_tableName);
    config->SetPath(wxS("/Strings"));
    // The first missing number ends the list: with String0, String1 and String3 in the file,
    // String3 is not read. An entry without a value key gets an empty value.
    for (int n = 0;; ++n)
    {
        wxString name, value;
        if (!config->Read(wxString::Format(wxS("String%d_Name"), n), &name))
            break;
        config->Read(wxString::Format(wxS("String%d_Value"), n), &value);
        SetValue(name, value);
    }
    return true;
}

bool wxStringTable::SaveToIniFile(const wxString& filename) const
{
    // Composed in memory and saved through a temporary file, so the old file stays whole until the new
    // one is complete.
    wxMemoryInputStream nothing("", 0);
    // Built from an empty stream, so the configuration starts with no entries and holds just what
    // is written below.
    wxFileConfig config(nothing, wxConvUTF8);
    config.Write(wxS("Table/TableName"), m_tableName);
    config.SetPath(wxS("/Strings"));
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        config.Write(wxString::Format(wxS("String%d_Name"), static_cast<int>(i)), m_names[i]);
        config.Write(wxString::Format(wxS("String%d_Value"), static_cast<int>(i)), m_values[i]);
    }
    wxMemoryOutputStream out;
    if (!config.Save(out, wxConvUTF8))
        return false;
    // The saver takes text, so the UTF-8 bytes are copied out of the stream and decoded again. The
    // empty check avoids copying into a buffer of no length.
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return wxSaveTextFileSafely(filename, wxString::FromUTF8(bytes.data(), bytes.size()));
}

bool wxStringTable::ExportText(const wxString& filename, const wxString& separator, const wxString& charset) const
{
    wxString text;
    for (size_t i = 0; i < m_names.size(); ++i)
        text << m_names[i] << separator << m_values[i] << wxS("\n");
    // Line-end mode 2: LF, the platform's own.
    return wxSaveTextFileSafely(filename, text, charset, 2);
}

bool wxStringTable::ImportText(const wxString& filename, const wxString& separator, const wxString& charset)
{
    std::unique_ptr<wxMBConv> conv;
    if (charset.empty() || charset == wxS("<System>"))
        conv.reset(new wxMBConvUTF8);
    else
    {
        // A character set that the converter does not know falls back to UTF-8 instead of failing
        // the import.
        wxCSConv* named = new wxCSConv(charset);
        if (named->IsOk())
            conv.reset(named);
        else
        {
            delete named;
            conv.reset(new wxMBConvUTF8);
        }
    }
    wxTextFile file;
    {
        // Log messages are silenced for the opening alone; the block ends their suppression. A
        // failure returns before ClearValues(), so the table is untouched.
        wxLogNull quiet;
        if (!wxFileExists(filename) || !file.Open(filename, *conv))
            return false;
    }
    ClearValues();
    const size_t count = file.GetLineCount();
    if (separator == wxS("\n"))
    {
        for (size_t i = 0; i + 1 < count; i += 2)
            SetValue(file[i].Strip(wxString::both), file[i + 1].Strip(wxString::both));
        return true;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const wxString& line = file[i];
        // With "=" as separator, "a = b=c" is split at position 2 into "a" and "b=c", both
        // trimmed. Lines without the separator are skipped, and a name that occurs again replaces
        // the earlier value.
        const int at = separator.empty() ? wxNOT_FOUND : line.Find(separator);
        if (at == wxNOT_FOUND)
            continue;
        SetValue(line.Left(at).Strip(wxString::both), line.Mid(at + separator.length()).Strip(wxString::both));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// wxStringTables

wxStringTable* wxStringTables::Add(const wxStringTable& table)
{
    // The collection owns the copy; the returned pointer stays good until that table is removed or
    // the collection is cleared or reassigned.
    wxStringTable* copy = new wxStringTable(table);
    m_tables.push_back(copy);
    return copy;
}

bool wxStringTables::RemoveAt(size_t index)
{
    if (index < m_tables.size())
    {
        // Pointers to this table obtained earlier from GetTable() or FindTable() end here, and the
        // tables after it move down by one.
        delete m_tables[index];
        m_tables.erase(m_tables.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

void wxStringTables::Clear()
{
    for (wxStringTable* table : m_tables)
        delete table;
    m_tables.clear();
}

wxStringTable* wxStringTables::FindTable(const wxString& name) const
{
    const int index = FindTableIndex(name);
    return index < 0 ? nullptr : m_tables[index];
}

int wxStringTables::FindTableIndex(const wxString& name) const
{
    // Where several tables share a name, the first is found.
    for (size_t i = 0; i < m_tables.size(); ++i)
        if (m_tables[i]->GetTableName() == name)
            return static_cast<int>(i);
    return -1;
}

wxArrayString wxStringTables::GetTableNames() const
{
    wxArrayString names;
    for (const wxStringTable* table : m_tables)
        names.push_back(table->GetTableName());
    return names;
}

bool wxStringTables::Equals(const wxStringTables& tables) const
{
    if (m_tables.size() != tables.m_tables.size())
        return false;
    // Tables are compared by position and by their entries; their names play no part.
    for (size_t i = 0; i < m_tables.size(); ++i)
        if (!m_tables[i]->Equals(*tables.m_tables[i]))
            return false;
    return true;
}

void wxStringTables::Assign(const wxStringTables& tables)
{
    // Without this check, Clear() would delete the very tables that are about to be copied.
    if (&tables == this)
        return;
    Clear();
    for (const wxStringTable* table : tables.m_tables)
        Add(*table);
    m_modified = tables.m_modified;
}

namespace
{
// An entry whose name and value are both "*END*" would be written exactly as the end record, and every
// entry after it would be lost on reading. It is stored as a string array holding the one text instead:
// that is no end record, and its text form, which readers take as an entry's value, is the same text.
bool WriteTableEntry(const wxString& name, const wxString& value, wxOutputStream& stream,
                     wxDataOutputStream& data)
{
    static const wxString kEnd(wxS("*END*"));
    if (name == kEnd && value == kEnd)
    {
        wxArrayString texts;
        texts.push_back(value);
        return wxWriteTypedVariant(wxVariant(texts, name), stream, data);
    }
    return wxWriteStringVariant(value, name, stream, data);
}
}

bool wxStringTables::Write(wxOutputStream& stream)
{
    m_modified = false;
    wxDataOutputStream data(stream, wxConvAuto());
    data.Write32(static_cast<wxUint32>(m_tables.size()));
    // Each write stands to the left of "&& ok", so it runs even after an earlier one failed; the
    // other way round, the remaining records would be left out.
    bool ok = true;
    for (const wxStringTable* table : m_tables)
    {
        ok = wxWriteStringVariant(table->GetTableName(), wxS("_name"), stream, data) && ok;
        ok = wxWriteBoolVariant(table->IsSortable(), wxS("_sortable"), stream, data) && ok;
        for (size_t i = 0; i < table->GetCount(); ++i)
            ok = WriteTableEntry(table->GetName(i), table->GetValue(i), stream, data) && ok;
        ok = wxWriteVariantEnd(stream, data) && ok;
    }
    return ok && stream.IsOk();
}

bool wxStringTables::Read(wxInputStream& stream)
{
    // The old tables go before any input is read, so a failed read does not bring them back.
    Clear();
    m_modified = false;
    wxDataInputStream data(stream, wxConvAuto());
    wxUint64 count = 0;
    if (!wxReadDataStreamUInt(data, 4, count))
        return false;
    // Each table takes at least its end record, so the loop ends with the input even for a wild count.
    for (wxUint64 t = 0; t < count; ++t)
    {
        wxStringTable table;
        // Preset to damaged, so that nothing but an end record reported by the reader can let the
        // table through.
        wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
        wxVariant record;
        for (;;)
        {
            record.MakeNull();
            // False both at the end record and on bad input; the status, checked after the loop,
            // tells them apart.
            if (!wxReadVariantCheckEnd(record, stream, data, &status))
                break;
            if (record.GetName() == wxS("_name"))
                table.SetTableName(record.MakeString());
            else if (record.GetName() == wxS("_sortable"))
                table.SetSortable(record.GetType() == wxS("bool") ? record.GetBool()
                                                                   : record.MakeString() == wxS("1"));
            else
                table.SetValue(record.GetName(), record.MakeString());
        }
        // A table without its end record is dropped whole; those added before it stay.
        if (status != wxNAMEDVALUE_END)
            return false;
        // Sorted once, after the last entry, because the flag's record may come anywhere in the
        // block.
        if (table.IsSortable())
            table.Sort();
        Add(table);
    }
    return true;
}

bool wxStringTables::WriteFile(const wxString& filename)
{
    // The whole block is composed in memory first, so a failure in Write() leaves the file on disk
    // untouched.
    wxMemoryOutputStream out;
    if (!Write(out))
        return false;
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return wxWriteBufferToFileWithRetry(filename, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size());
}

bool wxStringTables::ReadFile(const wxString& filename)
{
    wxLogNull quiet;
    wxFileInputStream stream(filename);
    // A file that cannot be opened stops the expression before Read(), so the present tables are
    // kept in that case.
    return stream.IsOk() && Read(stream);
}

// ---------------------------------------------------------------------------------------------------
// wxStringTablePanel

bool wxStringTablePanel::Create(wxStringTable* table, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Set before the controls are made, since CreateControls() reads it. A null table gives an
    // empty panel.
    m_table = table;
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    Layout();
    SetScrollRate(10, 10);
    return true;
}

void wxStringTablePanel::CreateControls()
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_table)
    {
        for (size_t i = 0; i < m_table->GetCount(); ++i)
        {
            sizer->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(m_table->GetName(i))), 0,
                       wxLEFT | wxRIGHT | wxTOP, 5);
            // The validator holds the address of the stored value. Adding or removing entries can
            // move the values, so the panel must be rebuilt after that and before any further
            // transfer. Typed text reaches the table when the window's data is transferred back.
            wxTextCtrl* text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                              wxGenericValidator(m_table->GetValuePtr(i)), wxS("text"));
            sizer->Add(text, 0, wxALL | wxEXPAND, 5);
        }
    }
    SetSizer(sizer);
    FitInside();
    // Fills the boxes through their validators; they were created empty.
    TransferDataToWindow();
}

void wxStringTablePanel::Rebuild()
{
    // The old boxes go first, as their validators point at values of the table they were made for.
    // SetTable() only stores the pointer, so this call is needed to show another table.
    DestroyChildren();
    CreateControls();
    Layout();
    SetScrollRate(10, 10);
}

// ---------------------------------------------------------------------------------------------------
// wxKeywordTable

wxString wxKeywordTable::Lookup(const wxString& keyword) const
{
    // The first entry with the keyword decides: if its text pointer is null, the result is empty
    // even when a later duplicate has a text.
    for (const wxKeywordEntry& entry : m_entries)
        if (entry.GetKeyword() == keyword)
            return entry.GetText() ? *entry.GetText() : wxString();
    return wxString();
}

bool wxKeywordTable::ReplaceKeywords(wxString& text) const
{
    // Each replacement works on the result of the ones before, so the order of entries matters:
    // with "A" to "B" and then "B" to "C", the text "A" ends as "C". Empty keywords are skipped
    // because wxString::Replace() does not accept them; a keyword with a null text stays in place.
    for (const wxKeywordEntry& entry : m_entries)
        if (!entry.GetKeyword().empty() && entry.GetText())
            text.Replace(entry.GetKeyword(), *entry.GetText());
    return true;
}

wxArrayString wxKeywordTable::GetSortedKeywords() const
{
    wxArrayString keywords;
    for (const wxKeywordEntry& entry : m_entries)
        keywords.push_back(entry.GetKeyword());
    // Cmp() is case-sensitive, so "Z" sorts before "a".
    std::sort(keywords.begin(), keywords.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return keywords;
}
