// Thumbnail items that show picture files, and a thumbnail control that lists a folder's pictures at once
// and fills in their thumbnails one per timer tick from the image cache, the Exif thumbnail or the file.
#pragma once

#include "images/thumbnails/thumbnailctrl.h"
#include "images/thumbnails/thumbnailloader.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/timer.h>

class wxImageCache;
class WXDLLIMPEXP_FWD_CORE wxGenericDirCtrl;
class WXDLLIMPEXP_FWD_CORE wxImage;

// One picture file. Loading decodes it (JPEG files at a reduced scale) and shrinks it to fit the
// control's image area; drawing centres the bitmap there.
class wxImageThumbnailItem : public wxThumbnailItem
{
    wxDECLARE_CLASS(wxImageThumbnailItem);

public:
    explicit wxImageThumbnailItem(const wxString& filename = wxEmptyString) : wxThumbnailItem(filename) {}

    bool Draw(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& imageRect, int flags) override;
    bool Load(wxThumbnailCtrl* ctrl, bool forceLoad) override;

    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }

protected:
    wxBitmap m_bitmap;
};

// Takes its thumbnail from the image cache of a wxCachedThumbnailCtrl when it can, and stores the
// thumbnails it makes there: the control's loader runs the whole chain.
class wxCachedImageThumbnailItem : public wxImageThumbnailItem
{
    wxDECLARE_CLASS(wxCachedImageThumbnailItem);

public:
    explicit wxCachedImageThumbnailItem(const wxString& filename = wxEmptyString) : wxImageThumbnailItem(filename) {}

    bool Load(wxThumbnailCtrl* ctrl, bool forceLoad) override;
};

class wxCachedThumbnailCtrl : public wxThumbnailCtrl
{
    wxDECLARE_CLASS(wxCachedThumbnailCtrl);

public:
    wxCachedThumbnailCtrl();
    wxCachedThumbnailCtrl(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTHUMB_TEXT_LABEL);
    ~wxCachedThumbnailCtrl() override;

    bool Create(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTHUMB_TEXT_LABEL);
    void Init();

    wxImageCache* GetImageCache() const { return m_imageCache; }
    const wxString& GetFolder() const { return m_folder; }
    bool IsLoading() const { return m_loading; }
    // The position of the walk through the items that follows the selected item and the rows in view.
    int GetLoadIndex() const { return m_loader.GetWalkIndex(); }
    wxTimer& GetLoadTimer() { return m_loadTimer; }
    const wxArrayString& GetPendingFiles() const { return m_pendingFiles; }

    void ShowFolder(const wxString& folder);
    wxCachedImageThumbnailItem* AddThumbnail(const wxString& name, bool loadWhenCached);
    void AddCachedFiles(wxArrayString& names);
    void LoadThumbnail(int index, wxImageThumbnailItem* item, bool refresh);
    void StartLoading();
    void StopLoading();
    void SelectFile(const wxString& path);
    wxString GetSelectedFilename() const;

    void OnTimer(wxTimerEvent& event);
    void OnThumbnailLeftClick(wxThumbnailEvent& event);

    // The loading shared with the picture chooser. This control lists no icon files, keeps the folder's
    // order and reports nothing.
    wxThumbnailLoader& GetThumbnailLoader() { return m_loader; }
    bool IsDecodingInBackground() const { return m_loader.IsDecodingInBackground(); }
    void WaitForBackgroundDecode() { m_loader.WaitForBackgroundDecode(); }

protected:
    wxImageCache* m_imageCache;
    bool m_loading;
    wxTimer m_loadTimer;
    wxArrayString m_pendingFiles;
    wxString m_folder;
    wxThumbnailLoader m_loader;

    wxDECLARE_EVENT_TABLE();
};

// Shared by the picture choosers.

// The path of a name in a folder, with one separator between them.
wxString wxThumbnailPathInFolder(const wxString& folder, const wxString& name);
// The plain files of a folder (no folders, no hidden files), in listing order; false when the folder
// cannot be opened. Nothing is logged.
bool wxListFolderFiles(const wxString& folder, wxArrayString& names);
// Fits an image into the box without enlarging it, keeping its proportions (high quality).
void wxFitImageToThumbnail(wxImage& image, const wxSize& box);
// Shows path in a chooser's folder tree and, when it is a file, selects and reveals its thumbnail.
// selectionDepth is the chooser's guard against re-entrant folder changes; it is left at -1 after a file
// so the tree event the folder change raises is not taken as the user's. Returns the thumbnail's index,
// or -1 when path is a folder or its file is not listed.
int wxSelectThumbnailPath(wxGenericDirCtrl* dirCtrl, wxThumbnailCtrl* thumbnails, int& selectionDepth,
                          const wxString& path);
// The file of the current thumbnail, or of every selected thumbnail; empty without a control.
wxString wxSelectedThumbnailFilename(const wxThumbnailCtrl* thumbnails);
wxArrayString wxSelectedThumbnailFilenames(const wxThumbnailCtrl* thumbnails);
