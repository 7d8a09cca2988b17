/*
 * Compares, sorts, stores and loads the table of contents. Write and Read mirror each other: a
 * header block states the number of entries, then each entry fills a block of its own, so both
 * sides must keep to the same record names and the same text converter. Read passes the record
 * values through small converters that put a plain default in place of an unusable value, and it
 * accepts a block only once its end record was reached. The stated count is checked against the
 * input before the first entry is made.
 */
#include "ebook/model/navmap.h"

#include "ebook/model/streamlimits.h"
#include "foundation/encodings/accents.h"
#include "foundation/text/textclean.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

#include <climits>
#include <unordered_map>

wxIMPLEMENT_DYNAMIC_CLASS(ebNavMapItem, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ebNavMap, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ebPageMap, wxObject);

void ebNavMapItem::Init()
{
    m_level = 0;
    m_showInContents = true;
    m_showInNavMap = true;
}

bool ebNavMapItem::operator==(const ebNavMapItem& other) const
{
    return m_title == other.m_title && m_id == other.m_id && m_source == other.m_source &&
           m_level == other.m_level && m_showInContents == other.m_showInContents &&
           m_showInNavMap == other.m_showInNavMap;
}

bool ebNavMap::operator==(const ebNavMap& other) const
{
    // The order of the entries counts: the same entries arranged differently make two maps
    // unequal.
    return m_id == other.m_id && m_type == other.m_type && m_title == other.m_title &&
           m_items.ElementsEqual(other.m_items);
}

// Only the title decides. An entry's level travels with it without affecting the order, and
// entries whose keys are equal may end up either way round.
void ebNavMap::SortByTitle()
{
    // The keys are made once per entry rather than once per comparison.
    std::unordered_map<const ebNavMapItem*, wxString> keys;
    keys.reserve(m_items.GetCount());
    for (size_t i = 0; i < m_items.GetCount(); ++i)
    {
        const ebNavMapItem& item = m_items[i];
        // The address can serve as the key because sorting moves the owning pointers while the
        // entries themselves stay in place.
        keys[&item] = wxStripPunctuation(wxStripAccents(item.GetTitle()));
    }
    m_items.Sort([&keys](const ebNavMapItem& a, const ebNavMapItem& b) {
        return keys[&a].CmpNoCase(keys[&b]) < 0;
    });
}

bool ebNavMap::Write(wxOutputStream& stream) const
{
    wxDataOutputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    bool ok = records.WriteLong(static_cast<long>(m_items.GetCount()), wxS("navmap-item-count"));
    // Each call stands before "&& ok", so it runs even after an earlier failure, and one failure
    // is enough to make the final answer false.
    ok = records.WriteStringIfNotEmpty(m_id, wxS("navmap-id")) && ok;
    ok = records.WriteStringIfNotEmpty(m_type, wxS("navmap-type")) && ok;
    ok = records.WriteStringIfNotEmpty(m_title, wxS("navmap-title")) && ok;
    // Read's header loop runs up to this record, so it is needed even when all three optional
    // texts were left out.
    ok = records.WriteEnd() && ok;
    for (size_t i = 0; i < m_items.GetCount(); ++i)
    {
        const ebNavMapItem& item = m_items[i];
        ok = records.WriteString(item.GetTitle(), wxS("navmap-item-title")) && ok;
        ok = records.WriteString(item.GetId(), wxS("navmap-item-id")) && ok;
        ok = records.WriteString(item.GetSource(), wxS("navmap-item-source")) && ok;
        ok = records.WriteLong(item.GetLevel(), wxS("navmap-item-level")) && ok;
        ok = records.WriteBool(item.GetShowInContents(), wxS("navmap-item-show-in-toc")) && ok;
        ok = records.WriteBool(item.GetShowInNavMap(), wxS("navmap-item-show-in-navmap")) && ok;
        ok = records.WriteEnd() && ok;
    }
    return ok && stream.IsOk();
}

namespace
{
// Where long is wider than a 32-bit int, a stored level of 3000000000 becomes 2147483647 instead
// of wrapping to some other number.
int NavMapClampedInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// A value that does not convert reads as false. A damaged flag record therefore switches the flag
// off, while an absent one leaves the entry's default of true.
bool NavMapFlag(const wxVariant& value)
{
    bool flag = false;
    return value.Convert(&flag) && flag;
}

long NavMapNumber(const wxVariant& value)
{
    long number = 0;
    return value.Convert(&number) ? number : 0;
}

wxString NavMapText(const wxVariant& value)
{
    return value.IsNull() ? wxString() : value.MakeString();
}

// Reads one entry block up to its end record; false when it broke off or held garbage.
bool NavMapReadItem(wxNamedVariantStream& records, ebNavMapItem& item)
{
    wxVariant record;
    // Records may come in any order, a repeated one overrides the earlier, and unknown names are
    // passed over.
    while (records.Read(record))
    {
        const wxString& name = record.GetName();
        if (name == wxS("navmap-item-title"))
            item.SetTitle(NavMapText(record));
        else if (name == wxS("navmap-item-id"))
            item.SetId(NavMapText(record));
        else if (name == wxS("navmap-item-source"))
            item.SetSource(NavMapText(record));
        else if (name == wxS("navmap-item-level"))
            item.SetLevel(NavMapClampedInt(NavMapNumber(record)));
        else if (name == wxS("navmap-item-show-in-toc"))
            item.SetShowInContents(NavMapFlag(record));
        else if (name == wxS("navmap-item-show-in-navmap"))
            item.SetShowInNavMap(NavMapFlag(record));
    }
    // The loop above stops at the end record as well as on broken input; only this call tells the
    // two apart.
    return records.ReachedEnd();
}
} // namespace

bool ebNavMap::Read(wxInputStream& stream)
{
    // Clearing first means that even a failed read leaves none of the previous entries behind.
    m_items.Clear();
    wxDataInputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);

    // Stays 0 when the header states no count, and then no entry is read.
    long count = 0;
    wxVariant record;
    while (records.Read(record))
    {
        const wxString& name = record.GetName();
        if (name == wxS("navmap-item-count"))
            count = NavMapNumber(record);
        else if (name == wxS("navmap-id"))
            m_id = NavMapText(record);
        else if (name == wxS("navmap-type"))
            m_type = NavMapText(record);
        else if (name == wxS("navmap-title"))
            m_title = NavMapText(record);
    }
    if (!records.ReachedEnd())
        return false;
    // A count that the rest of the input cannot hold is damage, whatever follows: nothing is made for it.
    if (!ebStreamCountFits(&stream, count, ebStreamSmallestBlock(), ebNAVMAP_MAX_ITEMS))
        return false;

    for (long i = 0; i < count; ++i)
    {
        // A fresh entry for each block, so that a record absent from it yields the default and not
        // the previous entry's value.
        ebNavMapItem item;
        if (!NavMapReadItem(records, item))
            return false;
        m_items.Add(item);
    }
    return true;
}
