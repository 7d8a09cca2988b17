/*
 * Keeps pictures under names on top of wxImageList, which knows them by index only. Each named
 * list pairs an image list with a map from name to index, and the two must change together or a
 * name would lead to the wrong picture. The manager picks a list by width and, through its Provide
 * methods, fills gaps by rescaling a picture from another list and filing the result. The
 * multi-size list holds sets in a vector with a similar name map, and FillImageList carries their
 * pictures over into a named list.
 */
#include "controls/namedimagelist.h"

#include "foundation/ui/displayscale.h"

#include <wx/image.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The distance of a list width from the wanted width, in percent of the wanted width, rounded.
int NamedImageListSizeDistance(int wanted, int width)
{
    // A wanted width of zero or less cannot be divided by, so the plain difference is scaled
    // instead. Otherwise wanted 20 and width 16 give 4 * 100 / 20 = 20.
    if (wanted <= 0)
        return std::abs(wanted - width) * 100;
    return int(std::lround(std::abs(wanted - width) * 100.0 / wanted));
}

} // namespace

wxBitmap wxRescaleBitmapTo(const wxBitmap& bitmap, const wxSize& size)
{
    if (!bitmap.IsOk() || size.x <= 0 || size.y <= 0 || bitmap.GetSize() == size)
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    // A mask marks one exact colour as transparent. Smooth scaling blends neighbouring pixels,
    // which would then no longer match that colour, while alpha values can be blended.
    if (image.HasMask())
        image.InitAlpha();
    image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

// ---- wxNamedImageList ----

wxNamedImageList::wxNamedImageList(const wxSize& size, wxImageList* imageList, bool owns)
{
    Init();
    m_imageSize = size;
    m_imageList = imageList;
    m_ownsImageList = owns;
}

wxNamedImageList::~wxNamedImageList()
{
    // A list that is not owned stays alive, and its owner has to delete it.
    if (m_ownsImageList)
        delete m_imageList;
}

void wxNamedImageList::Init()
{
    m_imageList = nullptr;
    m_ownsImageList = false;
}

bool wxNamedImageList::Create(const wxSize& size)
{
    m_imageSize = size;
    m_imageList = new wxImageList(size.x, size.y, true, 1);
    m_ownsImageList = true;
    return true;
}

void wxNamedImageList::SetImageList(wxImageList* imageList, bool owns)
{
    if (m_ownsImageList)
        delete m_imageList;
    // The old indices mean nothing in the new list. The stored image size is not touched here, so
    // GetImageSize goes on answering the earlier one.
    m_nameIndex.clear();
    m_imageList = imageList;
    m_ownsImageList = owns;
}

void wxNamedImageList::Clear()
{
    SetImageList(nullptr, false);
}

void wxNamedImageList::RemoveAll()
{
    if (m_imageList)
        m_imageList->RemoveAll();
    // Without this, names would keep pointing at removed pictures and could not be added again.
    m_nameIndex.clear();
}

int wxNamedImageList::GetImageCount() const
{
    return m_imageList ? m_imageList->GetImageCount() : 0;
}

bool wxNamedImageList::RecordName(const wxString& name, int index)
{
    // A negative index means the image list refused the picture. The name stays unrecorded, so
    // adding it can be tried again.
    if (index < 0)
        return false;
    m_nameIndex[name] = index;
    return true;
}

bool wxNamedImageList::AddBitmap(const wxString& name, const wxBitmap& bitmap)
{
    // The name is checked before the picture is added, so a duplicate leaves no nameless picture
    // behind in the image list.
    if (!m_imageList || m_nameIndex.count(name))
        return false;
    return RecordName(name, m_imageList->Add(bitmap));
}

bool wxNamedImageList::AddIcon(const wxString& name, const wxIcon& icon)
{
    if (!m_imageList || m_nameIndex.count(name))
        return false;
    return RecordName(name, m_imageList->Add(icon));
}

int wxNamedImageList::GetImageIndex(const wxString& name) const
{
    // Names can outlive the image list after Init, so the list is checked first. An index other
    // than -1 therefore also tells GetBitmap and GetIcon that the list pointer is not null.
    if (!m_imageList)
        return -1;
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? -1 : found->second;
}

wxBitmap wxNamedImageList::GetBitmap(const wxString& name) const
{
    const int index = GetImageIndex(name);
    return index == -1 ? wxNullBitmap : m_imageList->GetBitmap(index);
}

wxIcon wxNamedImageList::GetIcon(const wxString& name) const
{
    const int index = GetImageIndex(name);
    return index == -1 ? wxNullIcon : m_imageList->GetIcon(index);
}

// ---- wxImageListManager ----

wxNamedImageList* wxImageListManager::FindImageList(const wxSize& size) const
{
    for (const auto& list : m_lists)
        if (size.x == -1 || list->GetImageSize().x == size.x)
            return list.get();
    return nullptr;
}

wxImageList* wxImageListManager::GetImageList(const wxSize& size) const
{
    wxNamedImageList* list = FindImageList(size);
    return list ? list->GetImageList() : nullptr;
}

wxNamedImageList* wxImageListManager::FindOrCreateImageList(const wxSize& size)
{
    // The height counts only when a list is made: a request for 16 by 12 is answered with an
    // existing 16 by 16 list.
    if (wxNamedImageList* list = FindImageList(size))
        return list;
    m_lists.push_back(
        std::make_unique<wxNamedImageList>(size, new wxImageList(size.x, size.y, true, 1), true));
    // The vector holds pointers, so a list's address stays valid when more lists are added, until
    // Clear destroys them.
    return m_lists.back().get();
}

wxImageList* wxImageListManager::GetOrCreateImageList(const wxSize& size)
{
    return FindOrCreateImageList(size)->GetImageList();
}

bool wxImageListManager::AddBitmap(const wxString& name, const wxBitmap& bitmap)
{
    wxNamedImageList* list = FindOrCreateImageList(bitmap.GetSize());
    return list && list->AddBitmap(name, bitmap);
}

bool wxImageListManager::AddIcon(const wxString& name, const wxIcon& icon)
{
    wxNamedImageList* list = FindOrCreateImageList(icon.GetSize());
    return list && list->AddIcon(name, icon);
}

int wxImageListManager::GetImageIndex(const wxString& name, const wxSize& size) const
{
    wxNamedImageList* list = FindImageList(size);
    return list ? list->GetImageIndex(name) : -1;
}

wxBitmap wxImageListManager::GetBitmap(const wxString& name, const wxSize& size) const
{
    wxNamedImageList* list = FindImageList(size);
    return list ? list->GetBitmap(name) : wxNullBitmap;
}

wxIcon wxImageListManager::GetIcon(const wxString& name, const wxSize& size) const
{
    wxNamedImageList* list = FindImageList(size);
    return list ? list->GetIcon(name) : wxNullIcon;
}

int wxImageListManager::FindImage(const wxString& name, wxNamedImageList** list) const
{
    wxNamedImageList* best = nullptr;
    int bestIndex = -1;
    for (const auto& candidate : m_lists)
    {
        const int index = candidate->GetImageIndex(name);
        if (index == -1)
            continue;
        // The strict comparison keeps the earlier of two equally wide lists. Starting from the
        // widest picture gives a rescale the most detail to work from.
        if (!best || candidate->GetImageSize().x > best->GetImageSize().x)
        {
            best = candidate.get();
            bestIndex = index;
        }
    }
    if (list)
        *list = best;
    return bestIndex;
}

wxBitmap wxImageListManager::ProvideBitmap(const wxString& name, const wxSize& size)
{
    // A picture made here is filed in its list, so the next request finds it directly. For width
    // -1 only the first list is searched and nothing is made, as MakeImageFromOtherSize refuses
    // widths of zero or less.
    if (GetImageIndex(name, size) == -1 && !MakeImageFromOtherSize(name, size))
        return wxNullBitmap;
    return GetBitmap(name, size);
}

wxIcon wxImageListManager::ProvideIcon(const wxString& name, const wxSize& size)
{
    if (GetImageIndex(name, size) == -1 && !MakeImageFromOtherSize(name, size))
        return wxNullIcon;
    return GetIcon(name, size);
}

int wxImageListManager::ProvideImageIndex(const wxString& name, const wxSize& size)
{
    if (GetImageIndex(name, size) == -1 && !MakeImageFromOtherSize(name, size))
        return -1;
    return GetImageIndex(name, size);
}

bool wxImageListManager::MakeImageFromOtherSize(const wxString& name, const wxSize& size)
{
    if (size.x <= 0)
        return false;
    // Making the list first fixes its height to the requested one; otherwise AddBitmap would
    // create it with the height of the rescaled picture. The list remains, empty, when no source
    // is found, and the searches for a best size pass over such lists.
    FindOrCreateImageList(size);
    wxNamedImageList* source = nullptr;
    if (FindImage(name, &source) == -1)
        return false;
    const wxBitmap picture = source->GetBitmap(name);
    if (!picture.IsOk() || picture.GetWidth() <= 0)
        return false;
    // A picture of 64 by 48 asked for at width 20 gets the height 48 * 20 / 64 = 15. The least
    // height is 1, because wxRescaleBitmapTo returns the bitmap unscaled for a height of 0.
    const int height = std::max(1, int(std::lround(double(picture.GetHeight()) * size.x / picture.GetWidth())));
    // Filed by its own width, which lands it in the list made above.
    return AddBitmap(name, wxRescaleBitmapTo(picture, wxSize(size.x, height)));
}

bool wxImageListManager::FindNearestImageLists(int width, wxNamedImageList** smaller, int* smallerDistance,
                                               wxNamedImageList** larger, int* largerDistance) const
{
    wxNamedImageList* below = nullptr;
    wxNamedImageList* above = nullptr;
    for (const auto& list : m_lists)
    {
        if (list->GetImageCount() == 0)
            continue;
        const int listWidth = list->GetImageSize().x;
        // Both tests include equality, so a list of exactly this width is found on both sides with
        // distance 0. For width 32 among lists of 16, 24 and 48, the results are 24 at 25 percent
        // and 48 at 50 percent.
        if (listWidth <= width && (!below || listWidth > below->GetImageSize().x))
            below = list.get();
        if (listWidth >= width && (!above || listWidth < above->GetImageSize().x))
            above = list.get();
    }
    if (smaller)
        *smaller = below;
    if (larger)
        *larger = above;
    if (smallerDistance)
        *smallerDistance = below ? NamedImageListSizeDistance(width, below->GetImageSize().x) : -1;
    if (largerDistance)
        *largerDistance = above ? NamedImageListSizeDistance(width, above->GetImageSize().x) : -1;
    return below || above;
}

wxSize wxImageListManager::GetBestImageSize(const wxSize& size, const wxWindow* window) const
{
    const wxSize scaled = wxScaleSizeForDPI(size, window);
    // The unscaled width is compared here, but the scaled size is returned: if 16 scales to 32, a
    // filled list of width 16 gives 32 even when no list has that width yet.
    for (const auto& list : m_lists)
        if (list->GetImageSize().x == size.x && list->GetImageCount() > 0)
            return scaled;

    wxNamedImageList* smaller = nullptr;
    wxNamedImageList* larger = nullptr;
    int smallerDistance = -1, largerDistance = -1;
    if (!FindNearestImageLists(scaled.x, &smaller, &smallerDistance, &larger, &largerDistance))
        return scaled;
    if (!larger)
        return smaller->GetImageSize();
    if (!smaller)
        return larger->GetImageSize();
    // Both lists exist at this point, so neither distance is the -1 that stands for a missing one.
    // For a scaled width of 32, lists of 24 and 40 are both 25 percent away, and 40 is chosen.
    return smallerDistance < largerDistance ? smaller->GetImageSize() : larger->GetImageSize();
}

// ---- wxMultiSizeBitmapList ----

void wxMultiSizeBitmapList::Add(const wxMultiSizeBitmap& bitmap)
{
    m_entries.push_back(bitmap);
    const wxString& name = bitmap.GetName();
    // A set without a name, or with a known one, still takes a place in the vector and can be
    // reached through Item.
    if (!name.empty() && !m_nameIndex.count(name))
        m_nameIndex[name] = int(m_entries.size()) - 1;
}

bool wxMultiSizeBitmapList::AddBitmap(const wxString& name, const wxBitmap& bitmap)
{
    wxMultiSizeBitmap set(bitmap);
    set.SetName(name);
    Add(set);
    return true;
}

int wxMultiSizeBitmapList::GetIndex(const wxString& name) const
{
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? -1 : found->second;
}

wxMultiSizeBitmap* wxMultiSizeBitmapList::Find(const wxString& name)
{
    const int index = GetIndex(name);
    // The pointer leads into the vector, so it must not be kept across a call that adds, assigns
    // or clears entries.
    return index == -1 ? nullptr : &m_entries[index];
}

wxBitmap wxMultiSizeBitmapList::GetBitmap(const wxString& name, const wxSize& size)
{
    wxMultiSizeBitmap* set = Find(name);
    return set ? set->GetBitmap(size) : wxNullBitmap;
}

wxIcon wxMultiSizeBitmapList::GetIcon(const wxString& name, const wxSize& size)
{
    wxMultiSizeBitmap* set = Find(name);
    return set ? set->GetIcon(size) : wxNullIcon;
}

void wxMultiSizeBitmapList::Assign(const wxMultiSizeBitmapList& other)
{
    if (this == &other)
        return;
    m_entries = other.m_entries;
    RebuildIndex();
}

void wxMultiSizeBitmapList::RebuildIndex()
{
    m_nameIndex.clear();
    // Later entries overwrite earlier ones: for sets named a, b, a this stores 2 for a, whereas
    // adding them one by one stores 0.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].GetName().empty())
            m_nameIndex[m_entries[i].GetName()] = int(i);
}

void wxMultiSizeBitmapList::Clear()
{
    m_entries.clear();
    m_nameIndex.clear();
}

wxSize wxMultiSizeBitmapList::GetImageListSize(const wxSize& size, const wxWindow* window) const
{
    const wxSize scaled = wxScaleSizeForDPI(size, window);
    if (m_entries.empty())
        return scaled;
    const wxMultiSizeBitmap& first = m_entries.front();
    // The first set speaks for the whole list. The scaled size is the answer when there is no set
    // or the first one has no match.
    const int index = first.FindBestSizeIndex(scaled);
    return index == -1 ? scaled : first.GetEntries()[index].m_size;
}

bool wxMultiSizeBitmapList::FillImageList(wxNamedImageList& list, const wxSize& size, const wxWindow* window)
{
    // Without a window the size is taken as it is, with no scaling for the display.
    const wxSize listSize = window ? GetImageListSize(size, window) : size;
    // A list that already has its image list keeps its size, and the pictures are rescaled to that
    // size below.
    if (!list.GetImageList())
        list.Create(listSize);
    for (wxMultiSizeBitmap& set : m_entries)
    {
        // A set without a name could not be looked up later. Skipping names already present lets
        // the method run again on the same list and add only what is new.
        if (set.GetName().empty() || list.GetImageIndex(set.GetName()) != -1)
            continue;
        const wxBitmap bitmap = set.GetBitmap(listSize);
        if (bitmap.IsOk())
            // An image list needs every picture at its own size; a set may answer a neighbouring one.
            list.AddBitmap(set.GetName(), wxRescaleBitmapTo(bitmap, list.GetImageSize()));
    }
    // The result is true even when nothing was added; sets that give no valid bitmap are passed
    // over.
    return true;
}
