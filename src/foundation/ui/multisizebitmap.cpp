/*
 * Keeps one piece of artwork as a list of entries, one per pixel width, and fills in their
 * pictures on demand. The constructors and AddSizes only record names, sizes and source kinds;
 * RealiseEntry later turns a record into a bitmap and stores it in the entry. A request runs from
 * GetBitmap through FindOrCreateSize, which picks or makes an entry, to RealiseEntry. Lookups
 * therefore change the set: they load pictures and may append a rescaled entry. Entries are
 * identified by index, and an index holds only until the list is sorted, emptied or has an entry
 * inserted or removed before it.
 */
#include "foundation/ui/multisizebitmap.h"
#include "foundation/ui/displayscale.h"
#include "foundation/text/appresources.h"

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>

namespace {
// The picture of a named resource at one size. The archive may hold the size drawn by hand
// ("Resources/<name>_<width>.png") or one picture to scale ("Resources/<name>.png"); a name
// that is already an entry path (holding "/" or ".") is taken as it stands. A name the archive
// lacks may still be a stock picture of the art providers.
wxBitmap LoadResourcePicture(const wxString& name, const wxSize& size)
{
    if (name.empty())
        return wxBitmap();
    // A candidate that is absent is an ordinary case here, so loading messages stay off for the
    // whole search.
    wxLogNull quiet;
    if (wxAppResources* resources = wxAppResources::Get())
    {
        wxArrayString candidates;
        if (name.Contains("/") || name.Contains("."))
            candidates.Add(name);
        else
        {
            // Only the width goes into the file name: "save" at 24x24 tries Resources/save_24.png,
            // then Resources/save.png. Without a positive width only the second is tried.
            if (size.x > 0)
                candidates.Add(wxString::Format("Resources/%s_%d.png", name, size.x));
            candidates.Add("Resources/" + name + ".png");
        }
        for (const wxString& entry : candidates)
        {
            // A candidate that fails to load or decode just gives way to the next one.
            wxImage image;
            if (!resources->LoadImage(image, entry, wxBITMAP_TYPE_ANY) || !image.IsOk())
                continue;
            // Both dimensions are forced, so proportions are not kept: a 48x48 picture asked for
            // at 24x16 is flattened. A size with a dimension of 0 or less leaves the picture as
            // stored.
            if (size.x > 0 && size.y > 0 && (image.GetWidth() != size.x || image.GetHeight() != size.y))
            {
                // High-quality scaling blends neighbouring pixels, which would smear the mask
                // colour into the edges; as alpha the transparency scales smoothly. InitAlpha may
                // not be called on an image that already has alpha.
                if (image.HasMask() && !image.HasAlpha())
                    image.InitAlpha();
                image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
            }
            return wxBitmap(image);
        }
    }
    // Reached when there is no archive or no candidate loaded; the name then serves as an art id.
    return wxArtProvider::GetBitmap(name, wxART_OTHER, size);
}
} // namespace

wxMultiSizeBitmapEntry::wxMultiSizeBitmapEntry(const wxString& name, int identifier, const wxSize& size)
    : m_size(size), m_name(name), m_identifier(identifier)
{
}

// An invalid bitmap gets width -1, which no lookup for a positive width can match.
wxMultiSizeBitmapEntry::wxMultiSizeBitmapEntry(const wxBitmap& bitmap)
    : m_size(bitmap.IsOk() ? bitmap.GetSize() : wxDefaultSize), m_bitmap(bitmap), m_identifier(wxMSB_SOURCE_BITMAP)
{
}

wxMultiSizeBitmapEntryArray& wxMultiSizeBitmapEntryArray::operator=(const wxMultiSizeBitmapEntryArray& other)
{
    if (this == &other)
        return *this;
    // The copies are completed before the swap, so an exception on the way leaves this list as it
    // was. PNG bytes are not duplicated: an entry and its copy point to the same caller-owned
    // memory.
    std::vector<std::unique_ptr<wxMultiSizeBitmapEntry>> copies;
    copies.reserve(other.m_items.size());
    for (const auto& item : other.m_items)
        copies.push_back(std::make_unique<wxMultiSizeBitmapEntry>(*item));
    m_items.swap(copies);
    return *this;
}

void wxMultiSizeBitmapEntryArray::Add(const wxMultiSizeBitmapEntry& entry)
{
    // Entries live on the heap, so references to them and their bitmaps survive growth of the
    // vector.
    m_items.push_back(std::make_unique<wxMultiSizeBitmapEntry>(entry));
}

void wxMultiSizeBitmapEntryArray::Insert(const wxMultiSizeBitmapEntry& entry, size_t index)
{
    // An index past the end appends: with 3 entries, index 9 becomes 3.
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + index, std::make_unique<wxMultiSizeBitmapEntry>(entry));
}

void wxMultiSizeBitmapEntryArray::RemoveAt(size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + index);
}

void wxMultiSizeBitmapEntryArray::Sort(int (*compare)(const wxMultiSizeBitmapEntry*, const wxMultiSizeBitmapEntry*))
{
    // Only the pointers move, so references to entries stay valid while their indexes change.
    // Entries that compare equal keep their order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [compare](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
}

wxMultiSizeBitmap::wxMultiSizeBitmap(const wxBitmap& bitmap)
{
    AddBitmap(bitmap);
}

wxMultiSizeBitmap::wxMultiSizeBitmap(const wxString& name, int kind, int width1, int width2, int width3, int width4,
                                     int width5, int width6)
{
    AddSizes(name, name, kind, width1, width2, width3, width4, width5, width6);
}

wxMultiSizeBitmap::wxMultiSizeBitmap(const wxString& name, const wxString& entryName, int kind, int width1,
                                     int width2, int width3, int width4, int width5, int width6)
{
    AddSizes(name, entryName, kind, width1, width2, width3, width4, width5, width6);
}

wxMultiSizeBitmap::wxMultiSizeBitmap(const wxString& name, int kind, const wxSize& size1, const wxSize& size2,
                                     const wxSize& size3, const wxSize& size4, const wxSize& size5,
                                     const wxSize& size6)
{
    AddSizes(name, name, kind, size1, size2, size3, size4, size5, size6);
}

wxMultiSizeBitmap::wxMultiSizeBitmap(const wxString& name, const wxString& entryName, int kind, const wxSize& size1,
                                     const wxSize& size2, const wxSize& size3, const wxSize& size4,
                                     const wxSize& size5, const wxSize& size6)
{
    AddSizes(name, entryName, kind, size1, size2, size3, size4, size5, size6);
}

void wxMultiSizeBitmap::InitFromSizes(const wxString& name, int kind, const wxSize& size1, const wxSize& size2,
                                      const wxSize& size3, const wxSize& size4, const wxSize& size5,
                                      const wxSize& size6)
{
    // AddSizes appends, so the old entries must go first.
    Destroy();
    AddSizes(name, name, kind, size1, size2, size3, size4, size5, size6);
}

void wxMultiSizeBitmap::AddSizes(const wxString& name, const wxString& entryName, int kind, int width1, int width2,
                                 int width3, int width4, int width5, int width6)
{
    m_name = name;
    // Widths 16, 32, 0 give two square entries, 16x16 and 32x32. Widths already in the set are not
    // looked for, so repeated calls can add duplicates.
    for (int width : {width1, width2, width3, width4, width5, width6})
        if (width > 0)
            m_entries.Add(wxMultiSizeBitmapEntry(entryName, kind, wxSize(width, width)));
}

void wxMultiSizeBitmap::AddSizes(const wxString& name, const wxString& entryName, int kind, const wxSize& size1,
                                 const wxSize& size2, const wxSize& size3, const wxSize& size4,
                                 const wxSize& size5, const wxSize& size6)
{
    m_name = name;
    for (const wxSize* size : {&size1, &size2, &size3, &size4, &size5, &size6})
        if (*size != wxDefaultSize)
            m_entries.Add(wxMultiSizeBitmapEntry(entryName, kind, *size));
}

void wxMultiSizeBitmap::AddBitmap(const wxBitmap& bitmap)
{
    m_entries.Add(wxMultiSizeBitmapEntry(bitmap));
}

void wxMultiSizeBitmap::Copy(const wxMultiSizeBitmap& other)
{
    // Pictures already loaded come along, so the copy need not load them again.
    m_entries = other.m_entries;
    m_name = other.m_name;
}

void wxMultiSizeBitmap::SortBySize()
{
    m_entries.Sort(&wxMultiSizeBitmap::CompareEntries);
}

bool wxMultiSizeBitmap::RealiseEntry(size_t index)
{
    if (index >= m_entries.GetCount())
        return false;
    wxMultiSizeBitmapEntry& entry = m_entries[index];
    if (entry.m_bitmap.IsOk())
        return true;
    // Only a success is remembered: after a failure the bitmap stays invalid and the next call
    // tries again.
    switch (entry.m_identifier)
    {
    case wxMSB_SOURCE_ART:
        entry.m_bitmap = wxArtProvider::GetBitmap(entry.m_name, wxART_OTHER, entry.m_size);
        if (!entry.m_bitmap.IsOk())
            return false;
        // The provider may answer with another size; recording the real one keeps later width
        // lookups true to the picture.
        entry.m_size = entry.m_bitmap.GetSize();
        return true;
    case wxMSB_SOURCE_RESOURCE:
        entry.m_bitmap = LoadResourcePicture(entry.m_name, entry.m_size);
        return entry.m_bitmap.IsOk();
    case wxMSB_SOURCE_PNG_DATA:
        if (entry.m_data && entry.m_dataLength > 0)
        {
            wxLogNull quiet;
            wxMemoryInputStream in(entry.m_data, entry.m_dataLength);
            // Decoding needs wxWidgets' PNG handler to be registered.
            wxImage image(in, wxBITMAP_TYPE_PNG);
            if (image.IsOk())
                entry.m_bitmap = wxBitmap(image);
        }
        return entry.m_bitmap.IsOk();
    // A directly given bitmap gets here only when it is invalid, and there is nothing to load it
    // from.
    default:
        return false;
    }
}

wxArrayInt wxMultiSizeBitmap::EntryWidths() const
{
    // The widths stand in entry order, so an index found in this array is also an entry index.
    wxArrayInt widths;
    widths.reserve(m_entries.GetCount());
    for (size_t i = 0; i < m_entries.GetCount(); ++i)
        widths.Add(m_entries[i].m_size.x);
    return widths;
}

bool wxMultiSizeBitmap::FindNearestEntries(int target, int* belowIndex, int* belowPercent, int* aboveIndex,
                                           int* abovePercent) const
{
    return wxFindNearestWidthIndices(EntryWidths(), target, belowIndex, belowPercent, aboveIndex, abovePercent);
}

int wxMultiSizeBitmap::ChooseBestEntry(const wxSize& requested) const
{
    return wxChooseBestWidthIndex(EntryWidths(), requested.x);
}

int wxMultiSizeBitmap::FindWidestEntry() const
{
    // The first entry wins a tie: widths 16, 48, 48 give index 1. An empty set gives -1.
    int widest = -1;
    for (size_t i = 0; i < m_entries.GetCount(); ++i)
        if (widest == -1 || m_entries[i].m_size.x > m_entries[widest].m_size.x)
            widest = int(i);
    return widest;
}

int wxMultiSizeBitmap::FindEntryByWidth(const wxSize& size) const
{
    // Height is ignored, so a request for 32x16 finds a 32x32 entry.
    for (size_t i = 0; i < m_entries.GetCount(); ++i)
        if (m_entries[i].m_size.x == size.x)
            return int(i);
    return -1;
}

int wxMultiSizeBitmap::CompareEntries(const wxMultiSizeBitmapEntry* a, const wxMultiSizeBitmapEntry* b)
{
    if (a->m_size.x < b->m_size.x)
        return -1;
    return a->m_size.x > b->m_size.x ? 1 : 0;
}

int wxMultiSizeBitmap::FindOrCreateSize(const wxSize& size)
{
    if (m_entries.IsEmpty() || size.x <= 0)
        return -1;
    int index = FindEntryByWidth(size);
    if (index != -1)
    {
        // The result is not checked: the index is returned even when the picture fails to load.
        RealiseEntry(index);
        return index;
    }
    // The chosen entry is used at its own width, not rescaled, and is not loaded yet; callers must
    // realise it.
    index = ChooseBestEntry(size);
    if (index != -1)
        return index;

    // No entry suits the size, so a new one is scaled from the widest, which has the most pixels
    // to draw on.
    const int widest = FindWidestEntry();
    if (widest == -1 || !RealiseEntry(widest))
        return -1;
    const wxBitmap& source = m_entries[widest].m_bitmap;
    if (source.GetWidth() <= 0)
        return -1;
    wxImage image = source.ConvertToImage();
    if (image.HasMask())
        image.InitAlpha();
    // The height follows the source's proportions, not the request: 64x50 at width 20 gives
    // 15.625, rounded to 16. A very flat source, such as 100x1, would round to 0 and is held at 1.
    const double height = double(image.GetHeight()) * size.x / source.GetWidth();
    const int newHeight = std::max(1, static_cast<int>(std::floor(height + 0.5)));
    image.Rescale(size.x, newHeight, wxIMAGE_QUALITY_HIGH);
    // Appending leaves existing indexes valid, and the next request for this width finds the entry
    // by its width.
    m_entries.Add(wxMultiSizeBitmapEntry(wxBitmap(image)));
    return int(m_entries.GetCount()) - 1;
}

wxBitmap wxMultiSizeBitmap::GetBitmap(const wxSize& size)
{
    const int index = FindOrCreateSize(size);
    if (index == -1)
        return wxNullBitmap;
    // Needed for an entry picked by the selection rule; for one already loaded it returns at once.
    RealiseEntry(index);
    return m_entries[index].m_bitmap;
}

wxBitmap wxMultiSizeBitmap::GetBitmapForWindow(const wxSize& size, const wxWindow* window)
{
    return GetBitmap(wxScaleSizeForDPI(size, window));
}

wxIcon wxMultiSizeBitmap::GetIconForWindow(const wxSize& size, const wxWindow* window)
{
    const wxBitmap bitmap = GetBitmapForWindow(size, window);
    wxIcon icon;
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxIcon wxMultiSizeBitmap::GetIcon(const wxSize& size)
{
    const wxBitmap bitmap = GetBitmap(size);
    wxIcon icon;
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxBitmap& wxMultiSizeBitmap::GetBitmapAt(size_t index)
{
    // The reference is to the set's own bitmap, so changes through it alter the set, and it dies
    // with the entry.
    RealiseEntry(index);
    return m_entries[index].m_bitmap;
}

wxBitmap* wxMultiSizeBitmap::GetDefaultBitmap()
{
    if (m_entries.IsEmpty())
        return nullptr;
    // First means list order: after SortBySize this is the narrowest entry.
    RealiseEntry(0);
    return &m_entries[0].m_bitmap;
}
