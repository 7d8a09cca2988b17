/*
 * Keeps an owned list of tag types and moves it to and from a stream. Write puts out a count block
 * followed by one block per tag type, each closed by an end record. Read takes the count first and
 * then asks for that many blocks, using the end records to tell a complete block from one that
 * broke off. GetTagColours turns tag names into the colour list that a tag strip takes.
 */
#include "controls/tagtypes.h"

#include "values/typedstream.h"

#include <wx/arrimpl.cpp>
#include <wx/datstrm.h>
#include <wx/stream.h>

#include <algorithm>

// Needs wx/arrimpl.cpp included above, which supplies the bodies of the array class.
WX_DEFINE_OBJARRAY(wxTagColourArray);

wxIMPLEMENT_CLASS(wxTagType, wxObject);
wxIMPLEMENT_CLASS(wxTagManager, wxEvtHandler);

namespace {

// Memory and file streams only know their end once a read has hit it, so look one byte ahead.
bool TagManagerAtEnd(wxInputStream& stream)
{
    if (stream.Eof())
        return true;
    // Peek leaves the byte in place for the next read; at the end of the data it sets the error
    // tested below.
    stream.Peek();
    return stream.GetLastError() != wxSTREAM_NO_ERROR;
}

// Reads one block into the tag type; false when the block broke off before its end record.
bool TagManagerReadTypeBlock(wxNamedVariantStream& records, wxTagType& tagType)
{
    wxVariant record;
    while (records.Read(record))
    {
        // Records of another type or with an unknown name are passed over, so extra fields do not
        // fail the block.
        if (record.GetType() != wxS("string"))
            continue;
        const wxString& name = record.GetName();
        if (name == wxS("tag-type-name"))
            tagType.SetName(record.GetString());
        else if (name == wxS("tag-type-description"))
            tagType.SetDescription(record.GetString());
        else if (name == wxS("tag-type-colour"))
        {
            // An empty or unreadable text leaves the colour unset, as a tag type without colour writes it.
            wxColour colour;
            if (!record.GetString().empty() && colour.Set(record.GetString()))
                tagType.SetColour(colour);
            else
                tagType.SetColour(wxColour());
        }
    }
    // The loop stops both at the end record and at a failed read; this tells the two apart.
    return records.ReachedEnd();
}

} // namespace

wxTagManager::~wxTagManager()
{
    Clear();
}

void wxTagManager::AddTagType(const wxTagType& tagType)
{
    // The list owns this copy until RemoveTagType or Clear deletes it.
    m_tagTypes.push_back(new wxTagType(tagType));
}

int wxTagManager::FindTagType(const wxString& name) const
{
    for (size_t i = 0; i < m_tagTypes.size(); ++i)
    {
        if (m_tagTypes[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void wxTagManager::RemoveTagType(const wxString& name)
{
    // Only the first match goes; a second tag type of the same name stays. Pointers obtained
    // earlier for the removed one become invalid.
    const int index = FindTagType(name);
    if (index < 0)
        return;
    delete m_tagTypes[index];
    m_tagTypes.erase(m_tagTypes.begin() + index);
}

void wxTagManager::Clear()
{
    for (wxTagType* tagType : m_tagTypes)
        delete tagType;
    m_tagTypes.clear();
}

void wxTagManager::Copy(const wxTagManager& other)
{
    // Copying from itself would empty the source before it is read.
    if (&other == this)
        return;
    Clear();
    for (const wxTagType* tagType : other.m_tagTypes)
        AddTagType(*tagType);
}

// Reorders the pointers only: those obtained from GetTagType stay valid, but indices change.
void wxTagManager::SortByName()
{
    // Stable, so names equal but for case keep their order.
    std::stable_sort(m_tagTypes.begin(), m_tagTypes.end(), [](const wxTagType* a, const wxTagType* b) {
        return a->GetName().CmpNoCase(b->GetName()) < 0;
    });
}

void wxTagManager::GetTagColours(const wxArrayString& names, wxTagColourArray& colours) const
{
    // Exactly one colour is added per name, so both arrays can be read with the same index.
    colours.Clear();
    for (const wxString& name : names)
    {
        const int index = FindTagType(name);
        if (index >= 0 && m_tagTypes[index]->GetColour().IsOk())
            colours.Add(m_tagTypes[index]->GetColour());
        else
            colours.Add(*wxWHITE);
    }
}

bool wxTagManager::Write(wxOutputStream& stream) const
{
    wxDataOutputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    bool ok = records.WriteLong(static_cast<long>(m_tagTypes.size()), wxS("tag-types-count"));
    // The write stands before "&& ok", so the end record is still attempted after an earlier
    // failure.
    ok = records.WriteEnd() && ok;
    for (const wxTagType* tagType : m_tagTypes)
    {
        const wxColour& colour = tagType->GetColour();
        ok = records.WriteString(tagType->GetName(), wxS("tag-type-name")) && ok;
        ok = records.WriteString(tagType->GetDescription(), wxS("tag-type-description")) && ok;
        // Written as "#RRGGBB", or as an empty text for no colour, which reading turns back into
        // an unset colour.
        ok = records.WriteString(colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString(),
                                 wxS("tag-type-colour")) &&
             ok;
        ok = records.WriteEnd() && ok;
    }
    return ok && stream.IsOk();
}

bool wxTagManager::Read(wxInputStream& stream)
{
    // Cleared before anything is tested, so an empty stream succeeds and gives an empty list.
    Clear();
    if (TagManagerAtEnd(stream))
        return true;
    wxDataInputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    long count = 0;
    wxVariant record;
    while (records.Read(record))
    {
        long value = 0;
        // Other records in this block are ignored, and without a count the list stays empty.
        if (record.GetName() == wxS("tag-types-count") && record.Convert(&value))
            count = value;
    }
    // An oversized count is refused before a single block is read.
    if (!records.ReachedEnd() || count > wxTAG_TYPES_MAX_COUNT)
        return false;
    for (long i = 0; i < count; ++i)
    {
        // Fewer blocks than the count promised: the stream broke off.
        if (TagManagerAtEnd(stream))
            return false;
        wxTagType tagType;
        if (!TagManagerReadTypeBlock(records, tagType))
            return false;
        AddTagType(tagType);
    }
    return true;
}
