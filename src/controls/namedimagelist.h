// Image lists whose pictures are found by name, so a control asks for "checked" instead of
// remembering which index it gave that picture.
//
// wxNamedImageList wraps one wxImageList of a single pixel size. Names are added once and never
// removed singly: RemoveAll, Clear and SetImageList forget every name together.
// wxImageListManager keeps named lists of several widths (matched by width alone) and makes a
// missing size by rescaling the same-named picture of the widest list that holds it.
// wxMultiSizeBitmapList is a list of wxMultiSizeBitmap sets found by name, able to fill a
// named list of whatever size a window needs.
#pragma once

#include "foundation/ui/multisizebitmap.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxImageList;
class wxWindow;

WX_DECLARE_STRING_HASH_MAP(int, wxNamedImageIndexMap);

// The bitmap rescaled with high quality to exactly the size, its mask turned into an alpha
// channel first; the bitmap itself when it is invalid, already that size, or the size is empty.
wxBitmap wxRescaleBitmapTo(const wxBitmap& bitmap, const wxSize& size);

class wxNamedImageList
{
public:
    wxNamedImageList() { Init(); }
    // Adopts the list; with owns set, this object deletes it when replaced or destroyed.
    wxNamedImageList(const wxSize& size, wxImageList* imageList, bool owns);
    virtual ~wxNamedImageList();

    wxNamedImageList(const wxNamedImageList&) = delete;
    wxNamedImageList& operator=(const wxNamedImageList&) = delete;

    // Forgets the image list without deleting it; names already indexed stay but cannot be
    // looked up until a list is attached again.
    void Init();
    // Makes and owns a new image list of the size (with masks). Only for a list without one:
    // an old list is not deleted and the names are not cleared.
    bool Create(const wxSize& size);
    // Deletes the current list if owned, forgets every name, adopts the new list (null allowed).
    void SetImageList(wxImageList* imageList, bool owns);
    // Deletes the list if owned and forgets it and every name.
    void Clear();
    // Removes every picture but keeps the list.
    void RemoveAll();

    wxImageList* GetImageList() const { return m_imageList; }
    const wxSize& GetImageSize() const { return m_imageSize; }
    bool GetOwnsImageList() const { return m_ownsImageList; }
    int GetImageCount() const;

    // False (and nothing added) without an image list or when the name is already present.
    bool AddBitmap(const wxString& name, const wxBitmap& bitmap);
    bool AddIcon(const wxString& name, const wxIcon& icon);
    bool AddImage(const wxString& name, const wxIcon& icon) { return AddIcon(name, icon); }

    // -1, a null bitmap or a null icon without an image list or for an unknown name.
    int GetImageIndex(const wxString& name) const;
    wxBitmap GetBitmap(const wxString& name) const;
    wxIcon GetIcon(const wxString& name) const;

private:
    bool RecordName(const wxString& name, int index);

    wxImageList* m_imageList;
    wxSize m_imageSize = wxDefaultSize;
    bool m_ownsImageList;
    wxNamedImageIndexMap m_nameIndex;
};

class wxImageListManager
{
public:
    wxImageListManager() = default;
    virtual ~wxImageListManager() { Clear(); }

    wxImageListManager(const wxImageListManager&) = delete;
    wxImageListManager& operator=(const wxImageListManager&) = delete;

    // The first list of the size's width (any list for width -1); null when none.
    wxNamedImageList* FindImageList(const wxSize& size) const;
    wxImageList* GetImageList(const wxSize& size) const;
    // The list of that width, made (and owned by the manager) when missing.
    wxNamedImageList* FindOrCreateImageList(const wxSize& size);
    wxNamedImageList* AddImageList(const wxSize& size) { return FindOrCreateImageList(size); }
    wxImageList* GetOrCreateImageList(const wxSize& size);

    // Files the picture under its own size, making the list when needed; false for a duplicate.
    bool AddBitmap(const wxString& name, const wxBitmap& bitmap);
    bool AddIcon(const wxString& name, const wxIcon& icon);

    // Exact look-ups in the list of that size.
    int GetImageIndex(const wxString& name, const wxSize& size) const;
    wxBitmap GetBitmap(const wxString& name, const wxSize& size) const;
    wxIcon GetIcon(const wxString& name, const wxSize& size) const;

    // The widest list holding the name (the earlier of equal widths) and the name's index in it;
    // -1 and null when no list holds it.
    int FindImage(const wxString& name, wxNamedImageList** list) const;

    // The exact look-ups, making the picture from another size first when the list lacks it.
    wxBitmap ProvideBitmap(const wxString& name, const wxSize& size);
    wxIcon ProvideIcon(const wxString& name, const wxSize& size);
    int ProvideImageIndex(const wxString& name, const wxSize& size);
    // Rescales the widest picture of the name to the requested width (height in proportion)
    // and files it; false when no list holds a valid picture of that name.
    bool MakeImageFromOtherSize(const wxString& name, const wxSize& size);

    // Among lists holding pictures: the widest at or below the width and the narrowest at or
    // above it, with their distances in percent of the width. True when either exists.
    bool FindNearestImageLists(int width, wxNamedImageList** smaller, int* smallerDistance,
                               wxNamedImageList** larger, int* largerDistance) const;
    // The size of list to use for a design size on the window's display: the scaled size when
    // the requested width has a filled list (or no list has pictures), else the nearer filled
    // list's size, the larger one on a tie.
    wxSize GetBestImageSize(const wxSize& size, const wxWindow* window = nullptr) const;

    size_t GetCount() const { return m_lists.size(); }
    wxNamedImageList* GetList(size_t index) const { return m_lists[index].get(); }
    void Clear() { m_lists.clear(); }

private:
    std::vector<std::unique_ptr<wxNamedImageList>> m_lists;
};

class wxMultiSizeBitmapList
{
public:
    // Appends a copy; its name is indexed unless empty or already known (the first set wins).
    void Add(const wxMultiSizeBitmap& bitmap);
    // Appends a set holding just this bitmap under the name.
    bool AddBitmap(const wxString& name, const wxBitmap& bitmap);

    int GetIndex(const wxString& name) const;
    wxMultiSizeBitmap* Find(const wxString& name);
    wxBitmap GetBitmap(const wxString& name, const wxSize& size);
    wxIcon GetIcon(const wxString& name, const wxSize& size);

    // Copies every set of the other list; of two sets with one name the later is indexed.
    void Assign(const wxMultiSizeBitmapList& other);
    void RebuildIndex();
    void Clear();

    // The entry size of the first set that best matches the size scaled for the window.
    wxSize GetImageListSize(const wxSize& size, const wxWindow* window = nullptr) const;
    // Gives the named list an image list when it has none and adds every named set's picture
    // not yet there. With a window the size is first chosen by GetImageListSize.
    bool FillImageList(wxNamedImageList& list, const wxSize& size, const wxWindow* window = nullptr);

    size_t GetCount() const { return m_entries.size(); }
    wxMultiSizeBitmap& Item(size_t index) { return m_entries[index]; }

private:
    std::vector<wxMultiSizeBitmap> m_entries;
    wxNamedImageIndexMap m_nameIndex;
};
