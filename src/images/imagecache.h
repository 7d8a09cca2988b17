// Thumbnails of picture folders kept on disk between runs: one cache file per picture folder and an
// index that maps each folder to its cache file, both in the user's private cache folder.
#pragma once

#include "images/imageblock.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_CORE wxImage;

// One thumbnail: a JPEG block made for a thumbnail box, the picture's file name (without folder) and
// when it was made.
class wxImageCacheItem : public wxObject
{
public:
    wxImageCacheItem();
    wxImageCacheItem(const wxImageCacheItem& item);
    ~wxImageCacheItem() override;
    wxImageCacheItem& operator=(const wxImageCacheItem& item)
    {
        Copy(item);
        return *this;
    }

    void Copy(const wxImageCacheItem& item);

    // Makes the thumbnail (JPEG, quality 80) and stamps it with the current time to the second. False
    // when the image could not be encoded.
    bool SetImage(const wxImage& image, const wxString& filename, const wxSize& size);

    wxImageBlock& GetImageBlock() { return m_block; }
    const wxImageBlock& GetImageBlock() const { return m_block; }
    const wxString& GetImageName() const { return m_imageName; }
    void SetImageName(const wxString& name) { m_imageName = name; }
    const wxDateTime& GetTime() const { return m_time; }
    void SetTime(const wxDateTime& time) { m_time = time; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    wxSize GetSize() const { return wxSize(m_width, m_height); }
    void SetSize(const wxSize& size)
    {
        m_width = size.x;
        m_height = size.y;
    }

    wxImageBlock m_block;
    wxString m_imageName;
    wxDateTime m_time;
    int m_width;
    int m_height;
};

class wxImageCache : public wxObject
{
    wxDECLARE_CLASS(wxImageCache);

public:
    wxImageCache();
    ~wxImageCache() override; // nothing is saved: owners call Flush
    wxImageCache(const wxImageCache&) = delete;
    wxImageCache& operator=(const wxImageCache&) = delete;

    void Init();

    // Points the cache at the user's private cache folder (XDG cache folder and the program's name,
    // mode 0700). The name is kept for its meaning: a disposable cache.
    void SetCacheFolderToTemporary();
    static wxString GetDefaultCacheFolder();
    void SetCacheFolder(const wxString& folder) { m_cacheFolder = folder; }
    const wxString& GetCacheFolder() const { return m_cacheFolder; }
    void SetIndexFileName(const wxString& name) { m_indexFileName = name; }
    const wxString& GetIndexFileName() const { return m_indexFileName; }
    const wxString& GetCurrentFolder() const { return m_imageFolder; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsIndexModified() const { return m_indexModified; }
    void SetIndexModified(bool modified = true) { m_indexModified = modified; }
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enable = true) { m_enabled = enable; }

    // Index. LoadIndex reads what it can of a damaged index and returns false for it; a missing index
    // is an empty one.
    bool LoadIndex();
    // Reads an index from a stream (what LoadIndex reads from the index file); false when it is damaged,
    // with the entries before the damage kept.
    bool ReadIndex(wxInputStream& stream);
    bool WriteIndex(wxOutputStream& stream);
    bool SaveIndex();
    void ClearIndex();
    const wxArrayString& GetIndexFolders() const { return m_indexFolders; }
    const wxArrayString& GetIndexFiles() const { return m_indexFiles; }

    // Writes pending changes, makes the folder current and reads its thumbnails.
    bool SetFolder(const wxString& folder);
    // Older callers pass a second argument, which never had an effect.
    bool SetFolder(const wxString& folder, bool WXUNUSED(unused)) { return SetFolder(folder); }
    void SetCurrentFolder(const wxString& folder);
    bool CloseFolder();
    void RegisterFolder(const wxString& folder);
    // A cache file name no other folder has: neither in this index nor on disk. The name is claimed by
    // creating its file empty, so another cache sharing the folder cannot be given it too.
    wxString MakeCacheFileName(const wxString& folder);
    wxString GetCurrentCacheFilePath() const;
    wxString GetPathInCurrentFolder(const wxString& name) const;
    // Empty for a name that is not a cache file name ("images-*.cache" without separators).
    wxString GetPathInCacheFolder(const wxString& name) const;
    wxString GetIndexFilePath() const;
    static bool IsCacheFileName(const wxString& name);

    // Cache file streams. Reading replaces the items; a damaged stream leaves none and returns false.
    bool ReadCacheFile(wxInputStream& stream);
    bool WriteCacheFile(wxOutputStream& stream);
    bool SaveCurrentFolder();
    bool Flush();

    bool AddImage(const wxImage& image, const wxString& filename, const wxSize& size);
    bool AddItem(wxImageCacheItem* item);
    void RemoveItem(wxImageCacheItem* item);
    // The first item of that file name (compared exactly: file names differing in case are different files).
    wxImageCacheItem* FindItem(const wxString& filename) const;
    const std::list<wxImageCacheItem*>& GetItems() const { return m_cacheItems; }
    size_t GetCount() const { return m_cacheItems.size(); }

    void ClearItems();
    void Clear();
    bool ClearAll();
    bool Prune(const wxSize& size);
    void Copy(const wxImageCache& cache);

private:
    void IndexItem(wxImageCacheItem* item);
    void UnindexItem(wxImageCacheItem* item);
    bool SaveBytes(const wxString& path, const void* data, size_t size);

    wxString m_cacheFolder;
    wxString m_imageFolder;
    std::list<wxImageCacheItem*> m_cacheItems;
    // Items by name, in list order, so that looking up every file of a folder stays linear.
    std::unordered_map<wxString, std::vector<wxImageCacheItem*>, wxStringHash, wxStringEqual> m_itemsByName;
    wxArrayString m_indexFolders;
    wxArrayString m_indexFiles;
    bool m_modified;
    bool m_indexModified;
    bool m_enabled;
    wxString m_indexFileName;
};

// The file's last modification time; invalid when it cannot be read.
wxDateTime wxGetFileModificationTime(const wxString& path);
// True when the file was modified after the time.
bool wxIsFileNewerThan(const wxDateTime& time, const wxString& path);
