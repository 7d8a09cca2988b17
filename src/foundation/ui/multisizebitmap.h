#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class wxWindow;

// Where the picture of one size entry comes from.
enum wxMultiSizeBitmapSource
{
    wxMSB_SOURCE_BITMAP = 1,   // given directly; nothing to load
    wxMSB_SOURCE_ART = 2,      // the wxWidgets art providers, the entry's name as art id
    wxMSB_SOURCE_RESOURCE = 3, // the named picture of the resource archive (see RealiseEntry)
    wxMSB_SOURCE_PNG_DATA = 5  // PNG bytes held in memory by the caller
};

// One pixel size of a multi-size picture. Its width is the key by which entries are compared.
class wxMultiSizeBitmapEntry
{
public:
    wxMultiSizeBitmapEntry(const wxString& name, int identifier, const wxSize& size);
    // An entry holding the bitmap at the bitmap's own size (wxDefaultSize for an invalid one).
    explicit wxMultiSizeBitmapEntry(const wxBitmap& bitmap);

    wxSize m_size;
    wxString m_name;
    wxBitmap m_bitmap;
    // For PNG data held in memory: the bytes (owned by the caller, alive as long as the entry)
    // and their length.
    const void* m_data = nullptr;
    size_t m_dataLength = 0;
    int m_identifier; // the source kind

    void SetData(const void* data, size_t length)
    {
        m_data = data;
        m_dataLength = length;
    }
};

// The entries of a set, each owned as a heap copy; copying the list copies every entry.
class wxMultiSizeBitmapEntryArray
{
public:
    wxMultiSizeBitmapEntryArray() = default;
    wxMultiSizeBitmapEntryArray(const wxMultiSizeBitmapEntryArray& other) { *this = other; }
    wxMultiSizeBitmapEntryArray& operator=(const wxMultiSizeBitmapEntryArray& other);

    void Add(const wxMultiSizeBitmapEntry& entry);
    void Insert(const wxMultiSizeBitmapEntry& entry, size_t index);
    void RemoveAt(size_t index);
    void Clear() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    wxMultiSizeBitmapEntry& Item(size_t index) const { return *m_items[index]; }
    wxMultiSizeBitmapEntry& operator[](size_t index) const { return *m_items[index]; }
    wxMultiSizeBitmapEntry& Last() const { return *m_items.back(); }
    void Sort(int (*compare)(const wxMultiSizeBitmapEntry* a, const wxMultiSizeBitmapEntry* b));

private:
    std::vector<std::unique_ptr<wxMultiSizeBitmapEntry>> m_items;
};

// One piece of artwork in several pixel sizes, each loaded the first time it is asked for.
// Asked for a size, the set gives the entry of that width, else the one the size-selection
// rule chooses, else it rescales its widest picture to the size and keeps the result.
class wxMultiSizeBitmap
{
public:
    wxMultiSizeBitmap() = default;
    explicit wxMultiSizeBitmap(const wxBitmap& bitmap);
    // Entries for each width above 0, named after the set.
    wxMultiSizeBitmap(const wxString& name, int kind = wxMSB_SOURCE_RESOURCE, int width1 = 0, int width2 = 0,
                      int width3 = 0, int width4 = 0, int width5 = 0, int width6 = 0);
    wxMultiSizeBitmap(const wxString& name, const wxString& entryName, int kind, int width1 = 0, int width2 = 0,
                      int width3 = 0, int width4 = 0, int width5 = 0, int width6 = 0);
    // Entries for each size that is not wxDefaultSize.
    wxMultiSizeBitmap(const wxString& name, int kind, const wxSize& size1, const wxSize& size2 = wxDefaultSize,
                      const wxSize& size3 = wxDefaultSize, const wxSize& size4 = wxDefaultSize,
                      const wxSize& size5 = wxDefaultSize, const wxSize& size6 = wxDefaultSize);
    wxMultiSizeBitmap(const wxString& name, const wxString& entryName, int kind, const wxSize& size1,
                      const wxSize& size2 = wxDefaultSize, const wxSize& size3 = wxDefaultSize,
                      const wxSize& size4 = wxDefaultSize, const wxSize& size5 = wxDefaultSize,
                      const wxSize& size6 = wxDefaultSize);
    wxMultiSizeBitmap(const wxMultiSizeBitmap& other) { Copy(other); }
    wxMultiSizeBitmap& operator=(const wxMultiSizeBitmap& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wxMultiSizeBitmap() { Destroy(); }

    // Empties the set and fills it as the wxSize constructors do.
    void InitFromSizes(const wxString& name, int kind, const wxSize& size1, const wxSize& size2 = wxDefaultSize,
                       const wxSize& size3 = wxDefaultSize, const wxSize& size4 = wxDefaultSize,
                       const wxSize& size5 = wxDefaultSize, const wxSize& size6 = wxDefaultSize);
    void InitFromSizes(const wxString& name, const wxSize& size1, const wxSize& size2 = wxDefaultSize,
                       const wxSize& size3 = wxDefaultSize, const wxSize& size4 = wxDefaultSize,
                       const wxSize& size5 = wxDefaultSize, const wxSize& size6 = wxDefaultSize)
    {
        InitFromSizes(name, wxMSB_SOURCE_RESOURCE, size1, size2, size3, size4, size5, size6);
    }

    // Sets the name and appends an entry (with no picture yet) for each width above 0.
    void AddSizes(const wxString& name, const wxString& entryName, int kind, int width1, int width2 = 0,
                  int width3 = 0, int width4 = 0, int width5 = 0, int width6 = 0);
    void AddSizes(const wxString& name, int kind, int width1, int width2 = 0, int width3 = 0, int width4 = 0,
                  int width5 = 0, int width6 = 0)
    {
        AddSizes(name, name, kind, width1, width2, width3, width4, width5, width6);
    }
    // The same for each size that is not wxDefaultSize, kept as it is.
    void AddSizes(const wxString& name, const wxString& entryName, int kind, const wxSize& size1,
                  const wxSize& size2 = wxDefaultSize, const wxSize& size3 = wxDefaultSize,
                  const wxSize& size4 = wxDefaultSize, const wxSize& size5 = wxDefaultSize,
                  const wxSize& size6 = wxDefaultSize);
    void AddSizes(const wxString& name, int kind, const wxSize& size1, const wxSize& size2 = wxDefaultSize,
                  const wxSize& size3 = wxDefaultSize, const wxSize& size4 = wxDefaultSize,
                  const wxSize& size5 = wxDefaultSize, const wxSize& size6 = wxDefaultSize)
    {
        AddSizes(name, name, kind, size1, size2, size3, size4, size5, size6);
    }
    // Appends the bitmap as an entry of its own size.
    void AddBitmap(const wxBitmap& bitmap);
    // Replaces this set's entries and name by copies of the other's.
    void Copy(const wxMultiSizeBitmap& other);
    // Deletes every entry.
    void Destroy() { m_entries.Clear(); }
    void SortBySize();

    // The index of the entry to use for the size, made by rescaling when needed; -1 when the
    // set is empty, the width is not positive or no picture can be loaded to scale from.
    int FindOrCreateSize(const wxSize& size);
    // A copy of the bitmap for the size (null for -1; invalid when its picture did not load).
    wxBitmap GetBitmap(const wxSize& size);
    // GetBitmap of the design size scaled for the display.
    wxBitmap GetBitmapForWindow(const wxSize& size, const wxWindow* window = nullptr);
    wxIcon GetIconForWindow(const wxSize& size, const wxWindow* window = nullptr);
    wxIcon GetIcon(const wxSize& size);
    // The entry's own bitmap, loaded first; the index must be below the entry count.
    wxBitmap& GetBitmapAt(size_t index);
    // The first entry's own bitmap, loaded first; null when the set is empty.
    wxBitmap* GetDefaultBitmap();

    // Loads the entry's picture unless it holds one; true when it holds a valid one afterwards.
    bool RealiseEntry(size_t index);

    // The size-selection rule over the entries' widths (see wxChooseBestSize).
    bool FindNearestEntries(int target, int* belowIndex, int* belowPercent, int* aboveIndex,
                            int* abovePercent) const;
    int ChooseBestEntry(const wxSize& requested) const;
    int FindBestSizeIndex(const wxSize& requested) const { return ChooseBestEntry(requested); }
    int FindWidestEntry() const;
    int FindEntryByWidth(const wxSize& size) const;
    static int CompareEntries(const wxMultiSizeBitmapEntry* a, const wxMultiSizeBitmapEntry* b);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    size_t GetCount() const { return m_entries.GetCount(); }
    bool IsEmpty() const { return m_entries.IsEmpty(); }
    wxMultiSizeBitmapEntryArray& GetEntries() { return m_entries; }
    const wxMultiSizeBitmapEntryArray& GetEntries() const { return m_entries; }

private:
    wxArrayInt EntryWidths() const;

    wxMultiSizeBitmapEntryArray m_entries;
    wxString m_name;
};
