#include "images/thumbnails/thumbnailloader.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"
#include "foundation/ui/writermessage.h"

#include "images/imageblock.h"
#include "images/imagecache.h"
#include "images/jpegexif.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailctrl.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <chrono>

void wxThumbnailLoader::ListPictures(const wxString& folder, wxArrayString& names) const
{
    wxArrayString files;
    wxListFolderFiles(folder, files);
    wxLogNull noLog;
    for (const wxString& name : files)
    {
        const wxString path = wxThumbnailPathInFolder(folder, name);
        const int type = wxImageBlock::DetermineImageType(path);
        if (type == wxIMAGEBLOCK_TYPE_NONE || (m_rules.skipIcons && type == wxBITMAP_TYPE_ICO))
            continue;
        if (wxFileName::FileExists(path))
            names.Add(name);
    }
    if (m_rules.sortNames)
        names.Sort();
}

bool wxThumbnailLoader::IsCacheUsable() const
{
    return m_cache && m_cache->IsEnabled();
}

void wxThumbnailLoader::OpenCacheFolder(const wxString& folder)
{
    if (!IsCacheUsable() || !m_ctrl)
        return;
    m_cache->SetFolder(folder);
    m_cache->Prune(m_ctrl->GetThumbnailImageSize());
}

void wxThumbnailLoader::ReportFailure(const wxString& path)
{
    qmTellWriterNote(wxString::Format(_("%s failed to load; it may be corrupt."), path));
}

void wxThumbnailLoader::StoreInCache(const wxImage& image, const wxString& path)
{
    // The key is the name without its folder: the cache itself is switched to the folder.
    if (image.IsOk() && IsCacheUsable() && m_ctrl)
        m_cache->AddImage(image, wxFileNameFromPath(path), m_ctrl->GetThumbnailImageSize());
}

void wxThumbnailLoader::LoadItem(wxImageThumbnailItem* item)
{
    if (!item || !m_ctrl)
        return;
    const wxString path = item->GetFilename();
    const wxSize size = m_ctrl->GetThumbnailImageSize();

    // A cache entry is the whole answer, also when it does not decode: nothing else is tried.
    if (IsCacheUsable())
    {
        if (wxImageCacheItem* entry = m_cache->FindItem(wxFileNameFromPath(path)))
        {
            wxLogNull noLog;
            wxImage cached;
            if (entry->GetImageBlock().Load(cached) && cached.IsOk())
                item->SetBitmap(wxBitmap(cached));
            return;
        }
    }

    wxImage image;
    const bool jpeg = wxImageBlock::DetermineImageType(path) == wxBITMAP_TYPE_JPEG;
    if (jpeg && m_rules.useExifThumbnails)
    {
        wxLogNull noLog;
        if (LoadExifThumbnail(path, size, image) && image.IsOk())
            item->SetBitmap(wxBitmap(image));
        else
            image = wxImage();
    }
    if (!image.IsOk())
    {
        bool decoded;
        {
            wxLogNull noLog;
            // The plain item's decode, also for items whose own Load runs this chain.
            decoded = item->wxImageThumbnailItem::Load(m_ctrl, false);
        }
        // A JPEG file that fails here has already had two tries; other formats are reported.
        if (!decoded && !jpeg && m_rules.reportFailures)
            ReportFailure(path);
    }
    if (item->GetBitmap().IsOk() && !image.IsOk())
        image = item->GetBitmap().ConvertToImage();
    StoreInCache(image, path);
}

void wxThumbnailLoader::Restart()
{
    Stop();
    m_tried.clear();
    m_walkIndex = 0;
    // The walk starts at the first item that needs loading, so the owner can show where it stands.
    const int count = m_ctrl ? m_ctrl->GetCount() : 0;
    while (m_walkIndex < count && !NeedsLoading(m_walkIndex))
        m_walkIndex++;
    if (m_walkIndex >= count)
        m_walkIndex = -1;
}

bool wxThumbnailLoader::NeedsLoading(int index) const
{
    auto* item = m_ctrl ? qmDynamicCast<wxImageThumbnailItem>(m_ctrl->GetItem(index)) : nullptr;
    return item && !item->GetBitmap().IsOk() && m_tried.count(item) == 0;
}

int wxThumbnailLoader::NextToLoad()
{
    if (!m_ctrl)
        return -1;
    const int selected = m_ctrl->GetSelection();
    if (selected != -1 && NeedsLoading(selected))
        return selected;
    int first = 0, last = -1;
    if (m_ctrl->GetVisibleRange(first, last))
        for (int i = first; i <= last; i++)
            if (NeedsLoading(i))
                return i;
    // Everything before the walk's position has been tried, so the whole walk stays linear.
    const int count = m_ctrl->GetCount();
    while (m_walkIndex >= 0 && m_walkIndex < count && !NeedsLoading(m_walkIndex))
        m_walkIndex++;
    return m_walkIndex >= 0 && m_walkIndex < count ? m_walkIndex : -1;
}

bool wxThumbnailLoader::Step()
{
    if (m_backgroundIndex != -1)
    {
        if (m_backgroundDecode.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            FinishBackgroundDecode();
        return true;
    }
    const int index = NextToLoad();
    if (index == -1)
    {
        m_walkIndex = -1;
        return false;
    }
    LoadNow(index);
    return true;
}

bool wxThumbnailLoader::LoadNow(int index)
{
    auto* item = m_ctrl ? qmDynamicCast<wxImageThumbnailItem>(m_ctrl->GetItem(index)) : nullptr;
    if (!item || !NeedsLoading(index))
        return false;
    // One decode runs on the worker at a time; another large picture waits for it (a later step takes
    // it, first when it is selected), a small one loads now.
    const bool large = WantsBackgroundDecode(item->GetFilename());
    if (large && m_backgroundIndex != -1)
        return false;
    m_tried.insert(item);
    if (large && StartBackgroundDecode(index, item))
        return true;
    LoadItem(item);
    RefreshItem(index);
    return false;
}

bool wxThumbnailLoader::WantsBackgroundDecode(const wxString& path) const
{
    if (wxImageBlock::DetermineImageType(path) == wxBITMAP_TYPE_JPEG)
        return false;
    if (IsCacheUsable() && m_cache->FindItem(wxFileNameFromPath(path)))
        return false;
    const wxULongLong size = wxFileName::GetSize(path);
    return size != wxInvalidSize && size.GetValue() >= (wxULongLong_t)sm_backgroundDecodeBytes;
}

bool wxThumbnailLoader::StartBackgroundDecode(int index, wxImageThumbnailItem* item)
{
    const wxSize box = m_ctrl->GetThumbnailImageSize();
    // The worker touches only its own copies: an image is not a window-system object.
    const wxString threadPath(item->GetFilename().wc_str());
    m_backgroundDecode = std::async(std::launch::async, [threadPath, box]() {
        wxLogNull noLog;
        wxImage image;
        if (!wxLoadImageFileChecked(threadPath, image))
            return wxImage();
        wxFitImageToThumbnail(image, box);
        return image;
    });
    m_backgroundIndex = index;
    return true;
}

void wxThumbnailLoader::WaitForBackgroundDecode()
{
    if (m_backgroundIndex != -1 && m_backgroundDecode.valid())
        m_backgroundDecode.wait();
}

void wxThumbnailLoader::FinishBackgroundDecode()
{
    const int index = m_backgroundIndex;
    m_backgroundIndex = -1;
    wxImage image = m_backgroundDecode.valid() ? m_backgroundDecode.get() : wxImage();
    auto* item = qmDynamicCast<wxImageThumbnailItem>(m_ctrl->GetItem(index));
    if (!item || item->GetBitmap().IsOk())
        return;
    if (!image.IsOk())
    {
        if (m_rules.reportFailures)
            ReportFailure(item->GetFilename());
        return;
    }
    item->SetBitmap(wxBitmap(image));
    StoreInCache(image, item->GetFilename());
    RefreshItem(index);
}

void wxThumbnailLoader::Stop()
{
    if (m_backgroundIndex != -1)
    {
        // The result is of no use any more, but the worker must not outlive what it was started for.
        if (m_backgroundDecode.valid())
            m_backgroundDecode.wait();
        m_backgroundDecode = std::future<wxImage>();
        // Dropped, not tried: it loads when the user comes back to it.
        if (m_ctrl)
            m_tried.erase(m_ctrl->GetItem(m_backgroundIndex));
        m_backgroundIndex = -1;
    }
    m_walkIndex = -1;
}

void wxThumbnailLoader::RefreshItem(int index)
{
    auto* item = qmDynamicCast<wxImageThumbnailItem>(m_ctrl->GetItem(index));
    if (!item || !item->GetBitmap().IsOk() || m_ctrl->IsFrozen())
        return;
    wxRect rect;
    if (m_ctrl->GetItemRect(index, rect, true))
    {
        m_ctrl->RefreshRect(rect, true);
        m_ctrl->Update();
    }
}
