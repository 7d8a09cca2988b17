// How a pane of picture thumbnails fills in, written once for the picture chooser and the cached thumbnail
// control: the folder's picture files are listed, and each thumbnail comes from the image cache, else from
// a JPEG file's Exif thumbnail, else from decoding the file, and a newly made one is stored in the cache.
//
// The owner keeps its timer and calls Step at each tick; Step loads what the user looks at first (the
// selected picture, then the rows in view, then the rest in order) and hands large pictures of formats
// without reduced decoding to a worker thread, so that none of them holds up the interface. An owner that
// loads one picture at once (a click) calls LoadNow, which uses the worker in the same way.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <future>
#include <unordered_set>

class wxImageCache;
class wxImageThumbnailItem;
class wxThumbnailCtrl;
class wxThumbnailItem;

// What differs between the owners; everything else is shared.
struct wxThumbnailLoadRules
{
    // The listing leaves out icon files.
    bool skipIcons = false;
    // The listing is sorted by character codes; else it keeps the folder's order.
    bool sortNames = false;
    // JPEG files are first tried through their embedded Exif thumbnail.
    bool useExifThumbnails = true;
    // A picture of another format than JPEG that does not decode is reported in the error log.
    bool reportFailures = false;
};

class wxThumbnailLoader
{
public:
    // Files at least this large, not JPEG and not cached, are decoded on the worker thread.
    static constexpr long long sm_backgroundDecodeBytes = 1024 * 1024;

    explicit wxThumbnailLoader(const wxThumbnailLoadRules& rules = wxThumbnailLoadRules()) : m_rules(rules) {}
    ~wxThumbnailLoader() { Stop(); }
    wxThumbnailLoader(const wxThumbnailLoader&) = delete;
    wxThumbnailLoader& operator=(const wxThumbnailLoader&) = delete;

    // The pane the items belong to and the cache (may be null); neither is owned.
    void Attach(wxThumbnailCtrl* ctrl, wxImageCache* cache)
    {
        m_ctrl = ctrl;
        m_cache = cache;
    }
    void SetCache(wxImageCache* cache) { m_cache = cache; }
    wxThumbnailLoadRules& Rules() { return m_rules; }
    const wxThumbnailLoadRules& Rules() const { return m_rules; }

    // The names of the folder's picture files by the rules; nothing when it cannot be opened.
    void ListPictures(const wxString& folder, wxArrayString& names) const;
    // Makes the folder the cache's current one and drops entries of another size or of changed files.
    void OpenCacheFolder(const wxString& folder);
    bool IsCacheUsable() const;

    // The whole chain for one item, at once, on this thread: cache, Exif, decode, store.
    void LoadItem(wxImageThumbnailItem* item);

    // A new list of items: nothing tried yet, the walk at the first item.
    void Restart();
    // One step of the timed loading: takes a finished worker result, or loads the next item. False when
    // every item has been tried and no decode is running.
    bool Step();
    // Loads the item at once, or starts its decode on the worker when it is a large picture. True when it
    // went to the worker (the owner's timer must run to take the result).
    bool LoadNow(int index);
    // Waits for a running decode and drops its result; the walk ends.
    void Stop();
    bool IsDecodingInBackground() const { return m_backgroundIndex != -1; }
    void WaitForBackgroundDecode();
    // The walk's position (-1 when stopped), for owners that show it.
    int GetWalkIndex() const { return m_walkIndex; }
    // The item that the next step would load, or -1.
    int NextToLoad();

private:
    bool NeedsLoading(int index) const;
    bool WantsBackgroundDecode(const wxString& path) const;
    bool StartBackgroundDecode(int index, wxImageThumbnailItem* item);
    void FinishBackgroundDecode();
    void StoreInCache(const wxImage& image, const wxString& path);
    // A picture the chooser shows blank is named to the writer as a passing note: a box over the chooser for
    // each damaged file of a folder would stop the browsing at every one.
    void ReportFailure(const wxString& path);
    void RefreshItem(int index);

    wxThumbnailLoadRules m_rules;
    wxThumbnailCtrl* m_ctrl = nullptr;
    wxImageCache* m_cache = nullptr;
    int m_walkIndex = -1;
    // Items already tried, loaded or not, so that a picture that does not decode is not tried at every
    // tick.
    std::unordered_set<const wxThumbnailItem*> m_tried;
    std::future<wxImage> m_backgroundDecode;
    int m_backgroundIndex = -1;
};
