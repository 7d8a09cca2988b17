/*
 * Keeps bullet symbols in two parallel arrays, a name and its value at the same index, and saves
 * and reloads them as named records. Add and Clear change both arrays together, which GetSymbol
 * relies on when it uses the index from one to read the other. Write and Read must agree on the
 * record names, the order of the groups and their closing end record.
 */
#include "richtext/bulletinfo.h"

#include "richtext/recordio.h"

#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxBulletInfo, wxObject);

// A second call would give ten entries, yet lookups stay the same, since GetSymbol takes the first
// match. A new value for a standard name therefore needs Clear first.
void wxBulletInfo::InitStandardSymbols()
{
    Add(wxS("standard/circle"), wxString(wxUniChar(0x2022)));
    Add(wxS("standard/circle-outline"), wxString(wxUniChar(0x2218)));
    Add(wxS("standard/square"), wxString(wxUniChar(0x25AA)));
    Add(wxS("standard/diamond"), wxString(wxUniChar(0xE001)));
    Add(wxS("standard/triangle"), wxString(wxUniChar(0xE00E)));
    m_bulletFont = wxS("Times New Roman");
}

void wxBulletInfo::Add(const wxString& name, const wxString& value)
{
    m_symbolNames.Add(name);
    m_symbolValues.Add(value);
}

void wxBulletInfo::Clear()
{
    m_symbolNames.Clear();
    m_symbolValues.Clear();
}

void wxBulletInfo::Copy(const wxBulletInfo& other)
{
    if (this == &other)
        return;
    m_bulletFont = other.m_bulletFont;
    m_symbolNames = other.m_symbolNames;
    m_symbolValues = other.m_symbolValues;
}

wxString wxBulletInfo::GetSymbol(const wxString& name) const
{
    const int index = m_symbolNames.Index(name, true);
    return index == wxNOT_FOUND ? wxString() : m_symbolValues[index];
}

bool wxBulletInfo::operator==(const wxBulletInfo& other) const
{
    // Names are not compared, so equal values under different names make equal tables.
    return m_bulletFont == other.m_bulletFont && m_symbolValues == other.m_symbolValues;
}

bool wxBulletInfo::Write(wxOutputStream& stream) const
{
    wxDataOutputStream dataStream(stream);
    wxNamedVariantStream records(&stream, &dataStream);
    bool ok = records.WriteLong(static_cast<long>(m_symbolNames.size()), wxS("symbol-count")) &&
              records.WriteString(m_bulletFont, wxS("bullet-font")) && records.WriteEnd();
    for (size_t i = 0; i < m_symbolNames.size() && ok; ++i)
        ok = records.WriteString(m_symbolNames[i], wxS("symbol-name")) &&
             records.WriteString(m_symbolValues[i], wxS("symbol-value")) && records.WriteEnd();
    return ok && stream.IsOk();
}

bool wxBulletInfo::Read(wxInputStream& stream)
{
    // Drops the standard symbols the constructor put in, so the stored table replaces them.
    Clear();
    wxDataInputStream dataStream(stream);
    wxNamedVariantStream records(&stream, &dataStream);
    long count = 0;
    wxVariant record;
    while (records.Read(record))
    {
        if (record.GetName() == wxS("symbol-count"))
            count = wxRichTextRecordLong(record);
        else if (record.GetName() == wxS("bullet-font"))
            m_bulletFont = wxRichTextRecordString(record);
    }
    // The loop above ends both at the end record and on a broken stream; ReachedEnd tells them
    // apart.
    if (!records.ReachedEnd())
        return false;
    // Every symbol group holds at least its terminator, so a count beyond the bytes left is damage.
    if (!wxRichTextCountIsPlausible(count, wxBULLETINFO_MAX_SYMBOLS, 8, stream))
        return false;
    for (long i = 0; i < count; ++i)
    {
        // Fresh strings for each group, so a missing record gives an empty text and not the
        // previous symbol's.
        wxString name, value;
        while (records.Read(record))
        {
            if (record.GetName() == wxS("symbol-name"))
                name = wxRichTextRecordString(record);
            else if (record.GetName() == wxS("symbol-value"))
                value = wxRichTextRecordString(record);
        }
        if (!records.ReachedEnd())
            return false;
        Add(name, value);
    }
    return true;
}
