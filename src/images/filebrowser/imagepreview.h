// Picture previews in the file browser: the image plug-in, which decodes, scales and frames a picture, and
// the preview cache, which keeps the scaled pictures of recently shown files.
#pragma once

#include "images/filebrowser/filebrowser.h"

#include <wx/image.h>
#include <wx/list.h>

class WXDLLIMPEXP_FWD_CORE wxPalette;

// The bitmap type of a picture file by its extension in any case; -1 when it is not a picture.
int wxFileBrowserGetBitmapType(const wxString& filename);

// A preview cache entry: the file and its modification time when the entry was made.
class wxFileBrowserCacheItem : public wxObject
{
    wxDECLARE_CLASS(wxFileBrowserCacheItem);

public:
    wxFileBrowserCacheItem(const wxString& filename = wxEmptyString) : m_filename(filename), m_modificationTime(0) {}

    // True when no time was recorded or the file's time is the recorded one.
    virtual bool IsUpToDate();
    virtual void UpdateTime();

    wxString GetFilename() const { return m_filename; }
    void SetFilename(const wxString& filename) { m_filename = filename; }
    wxLongLong_t GetModificationTime() const { return m_modificationTime; }

protected:
    wxString m_filename;
    wxLongLong_t m_modificationTime;
};

class wxFileBrowserCacheItemImage : public wxFileBrowserCacheItem
{
    wxDECLARE_CLASS(wxFileBrowserCacheItemImage);

public:
    wxFileBrowserCacheItemImage(const wxString& filename = wxEmptyString) : wxFileBrowserCacheItem(filename) {}

    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image) { m_image = image; }
    const wxSize& GetUnscaledSize() const { return m_unscaledSize; }
    void SetUnscaledSize(const wxSize& size) { m_unscaledSize = size; }

protected:
    wxImage m_image;
    wxSize m_unscaledSize;
};

class wxFileBrowserCacheBase : public wxObject
{
    wxDECLARE_ABSTRACT_CLASS(wxFileBrowserCacheBase);

public:
    wxFileBrowserCacheBase() : m_maxCount(50), m_count(0) {}

    virtual void Clear() = 0;
    virtual wxFileBrowserCacheItem* Find(const wxString& path) = 0;
    virtual bool Add(wxFileBrowserCacheItem* item) = 0;
    virtual bool Remove(wxFileBrowserCacheItem* item) = 0;

    int GetMaxCount() const { return m_maxCount; }
    void SetMaxCount(int count) { m_maxCount = count; }
    int GetCount() const { return m_count; }

protected:
    int m_maxCount;
    int m_count;
};

// Entries in the order they were added; the oldest goes when the cache is full. Keyed by the file's path
// exactly: two files whose names differ only in case are two files here.
class wxFileBrowserCache : public wxFileBrowserCacheBase
{
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserCache);

public:
    wxFileBrowserCache() : m_items(wxKEY_STRING) {}
    ~wxFileBrowserCache() override { Clear(); }
    wxFileBrowserCache(const wxFileBrowserCache&) = delete;
    wxFileBrowserCache& operator=(const wxFileBrowserCache&) = delete;

    void Clear() override;
    wxFileBrowserCacheItem* Find(const wxString& path) override;
    bool Add(wxFileBrowserCacheItem* item) override;
    bool Remove(wxFileBrowserCacheItem* item) override;
    size_t GetEntryCount() const { return m_items.GetCount(); }

protected:
    wxList m_items;
};

class wxFileBrowserPluginImage : public wxFileBrowserPlugin
{
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPluginImage);

public:
    wxFileBrowserPluginImage() : m_palette(nullptr) {}
    ~wxFileBrowserPluginImage() override;

    bool CanPreview(wxFileBrowserWindow* window, const wxString& filename) override;
    bool DrawPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& rect,
                     wxFileBrowserCacheItem** cacheItem) override;
    bool OnLeftDClick(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt) override;
    bool OnActivate(wxFileBrowserWindow* window, const wxString& path) override;

    virtual bool DrawImage(wxFileBrowserWindow* window, const wxString& keyPath, const wxString& imagePath, wxDC& dc,
                           const wxRect& rect, wxFileBrowserCacheItem** cacheItem);

    // The picture shown for a file that does not decode.
    static wxImage GetPlaceholderImage();

protected:
    wxPalette* m_palette;
};
