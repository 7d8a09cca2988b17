/*
 * Lists a folder's pictures as thumbnails at once and fills them in afterwards, a loader step per
 * timer tick. ShowFolder empties the control, appends items that have no picture yet and starts a
 * one-shot timer; OnTimer runs the loader's Step and rearms the timer until Step returns false. A
 * cached item hands itself to the control's loader, while a plain item decodes its file on the
 * spot. The folder must be stored before items are added, because their paths are built from it.
 * The free functions hold the path joining, listing, shrinking and selecting that the picture
 * choosers share.
 */
#include "images/thumbnails/imagethumbnails.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"

#include "images/imageblock.h"
#include "images/imagecache.h"
#include "images/jpegexif.h"

#include <wx/dc.h>
#include <wx/dir.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(wxImageThumbnailItem, wxThumbnailItem);
wxIMPLEMENT_CLASS(wxCachedImageThumbnailItem, wxImageThumbnailItem);
wxIMPLEMENT_CLASS(wxCachedThumbnailCtrl, wxThumbnailCtrl);

// The timer's identifier is drawn from NewControlId at run time, so the table cannot name it and
// takes timer events under wxID_ANY.
wxBEGIN_EVENT_TABLE(wxCachedThumbnailCtrl, wxThumbnailCtrl)
    EVT_TIMER(wxID_ANY, wxCachedThumbnailCtrl::OnTimer)
wxEND_EVENT_TABLE()

namespace {
// Milliseconds between the end of one loading step and the start of the next.
const int kLoadInterval = 10;
} // namespace

// Either kind of slash at the end of the folder counts as the separator. An empty folder gives the
// bare name, not a path from the root.
wxString wxThumbnailPathInFolder(const wxString& folder, const wxString& name)
{
    if (folder.empty() || folder.EndsWith(wxT("/")) || folder.EndsWith(wxT("\\")))
        return folder + name;
    return folder + wxT("/") + name;
}

// Names are appended to what the array already holds; it is not cleared first.
bool wxListFolderFiles(const wxString& folder, wxArrayString& names)
{
    wxLogNull noLog;
    wxDir dir;
    if (folder.empty() || !wxDir::Exists(folder) || !dir.Open(folder))
        return false;
    // "*" rather than "*.*": on this system a name needs no dot to be a file.
    wxString name;
    for (bool more = dir.GetFirst(&name, wxT("*"), wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    return true;
}

// The smaller of the two ratios wins, so both sides fit: a 320 x 160 image in an 80 x 80 box has
// ratios 0.25 and 0.5 and becomes 80 x 40. An image that already fits is left as it is.
void wxFitImageToThumbnail(wxImage& image, const wxSize& box)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return;
    const double sx = double(box.x) / image.GetWidth();
    const double sy = double(box.y) / image.GetHeight();
    if (sx < 1.0 || sy < 1.0)
    {
        const double scale = std::min(sx, sy);
        // A very thin image would round down to nothing: 1000 x 2 in an 80 x 80 box gives a height
        // of 0.16, cut to 0. Rescale needs at least one pixel each way.
        const int w = std::max(1, int(image.GetWidth() * scale));
        const int h = std::max(1, int(image.GetHeight() * scale));
        image.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
    }
}

// ---------------------------------------------------------------------------------------------------
// wxImageThumbnailItem

bool wxImageThumbnailItem::Draw(wxDC& dc, wxThumbnailCtrl* WXUNUSED(ctrl), const wxRect& imageRect, int WXUNUSED(flags))
{
    if (m_bitmap.IsOk())
    {
        // A bitmap larger than the rectangle gives a negative offset and overhangs evenly on both
        // sides.
        const int x = imageRect.x + (imageRect.width - m_bitmap.GetWidth()) / 2;
        const int y = imageRect.y + (imageRect.height - m_bitmap.GetHeight()) / 2;
        dc.DrawBitmap(m_bitmap, x, y, false);
    }
    return true;
}

// The member bitmap is replaced only once a new one is complete, so a failed forced reload keeps
// the picture shown before.
bool wxImageThumbnailItem::Load(wxThumbnailCtrl* ctrl, bool forceLoad)
{
    if (!ctrl)
        return false;
    if (m_bitmap.IsOk() && !forceLoad)
        return true;
    if (!wxFileName::FileExists(m_filename))
        return false;
    wxLogNull noLog;
    const wxSize target = ctrl->GetThumbnailImageSize();

    // A JPEG file is decoded by the library at a fraction of its size, so a large photograph costs a
    // small part of a full decode; the full decoder remains for files it cannot read.
    if (wxImageBlock::DetermineImageType(m_filename) == wxBITMAP_TYPE_JPEG)
    {
        wxBitmap bitmap;
        if (LoadJpegAsBitmap(m_filename, target, bitmap) && bitmap.IsOk())
        {
            m_bitmap = bitmap;
            return true;
        }
    }

    wxImage image;
    if (!wxLoadImageFileChecked(m_filename, image))
        return false;
    wxFitImageToThumbnail(image, target);
    wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return false;
    m_bitmap = bitmap;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// wxCachedImageThumbnailItem

bool wxCachedImageThumbnailItem::Load(wxThumbnailCtrl* ctrl, bool forceLoad)
{
    // In any other kind of control there is no loader to ask, so the item decodes its own file
    // like its base class.
    wxCachedThumbnailCtrl* cachedCtrl = qmDynamicCast<wxCachedThumbnailCtrl>(ctrl);
    if (!cachedCtrl)
        return wxImageThumbnailItem::Load(ctrl, forceLoad);
    // The cache and the Exif thumbnail are tried at every call, whatever forceLoad says; the result is
    // true also when no picture could be made.
    cachedCtrl->GetThumbnailLoader().LoadItem(this);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// wxCachedThumbnailCtrl

wxCachedThumbnailCtrl::wxCachedThumbnailCtrl() : m_loadTimer(this, wxWindow::NewControlId())
{
    Init();
}

wxCachedThumbnailCtrl::wxCachedThumbnailCtrl(wxImageCache* cache, wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style)
    : m_loadTimer(this, wxWindow::NewControlId())
{
    Init();
    Create(cache, parent, id, pos, size, style);
}

wxCachedThumbnailCtrl::~wxCachedThumbnailCtrl()
{
    m_loadTimer.Stop();
}

void wxCachedThumbnailCtrl::Init()
{
    m_imageCache = nullptr;
    m_loading = false;
    m_pendingFiles.Clear();
    m_folder.clear();
    wxThumbnailLoadRules& rules = m_loader.Rules();
    rules.skipIcons = true;
    rules.sortNames = false;
    rules.useExifThumbnails = true;
    rules.reportFailures = false;
}

// The loader gets the control and the cache before the window itself is created.
bool wxCachedThumbnailCtrl::Create(wxImageCache* cache, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    m_imageCache = cache;
    m_loader.Attach(this, cache);
    return wxThumbnailCtrl::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
}

// Asking for the folder already shown does nothing, so files added to it since are not picked up
// this way.
void wxCachedThumbnailCtrl::ShowFolder(const wxString& folder)
{
    if (folder == m_folder)
        return;
    wxBusyCursor busy;
    m_loader.OpenCacheFolder(folder);
    Clear();
    // A decode still running for the previous folder's items is waited for and dropped.
    m_loader.Restart();
    m_pendingFiles.Clear();
    m_folder = folder;

    m_loader.ListPictures(folder, m_pendingFiles);
    if (m_pendingFiles.empty())
        return;

    // Append lays the control out after each item; while frozen that is put off, and the whole
    // folder costs a single layout at Thaw.
    Freeze();
    for (const wxString& name : m_pendingFiles)
        AddThumbnail(name, false);
    // The walk is restarted once the items exist. After that they carry the names, so the pending
    // list can be emptied.
    m_loader.Restart();
    m_pendingFiles.Clear();
    Thaw();
    if (m_loader.GetWalkIndex() != -1)
        StartLoading();
}

// The control owns the item from Append on; the returned pointer is good until Clear or Delete.
// The cache is asked by bare name, not by path.
wxCachedImageThumbnailItem* wxCachedThumbnailCtrl::AddThumbnail(const wxString& name, bool loadWhenCached)
{
    wxCachedImageThumbnailItem* item = new wxCachedImageThumbnailItem(wxThumbnailPathInFolder(m_folder, name));
    if (loadWhenCached && m_imageCache && m_imageCache->IsEnabled() && m_imageCache->FindItem(name))
        item->Load(this, false);
    Append(item, false);
    return item;
}

// Takes only the unbroken run of cached names at the front. With a and b cached, c not and d
// cached, a and b are moved into the control and names keeps c and d.
void wxCachedThumbnailCtrl::AddCachedFiles(wxArrayString& names)
{
    size_t cachedCount = 0;
    while (m_imageCache && cachedCount < names.size() && m_imageCache->FindItem(names[cachedCount]))
        cachedCount++;
    if (cachedCount == 0)
        return;
    wxArrayString collected;
    for (size_t i = 0; i < cachedCount; i++)
        collected.Add(names[i]);
    names.RemoveAt(0, cachedCount);

    Freeze();
    for (const wxString& name : collected)
    {
        wxCachedImageThumbnailItem* item = new wxCachedImageThumbnailItem(wxThumbnailPathInFolder(m_folder, name));
        // The entry is looked up again here; when it is gone or its data does not load, the item
        // is appended without a bitmap and its own Load takes over.
        if (wxImageCacheItem* entry = m_imageCache->FindItem(name))
        {
            wxLogNull noLog;
            wxImage image;
            if (entry->GetImageBlock().Load(image) && image.IsOk())
                item->SetBitmap(wxBitmap(image));
        }
        Append(item, true);
    }
    Thaw();
}

// The index serves only to find the cell to repaint; the picture goes to the item passed in.
void wxCachedThumbnailCtrl::LoadThumbnail(int index, wxImageThumbnailItem* item, bool refresh)
{
    if (!item)
        return;
    item->Load(this, false);
    if (refresh && item->GetBitmap().IsOk() && !IsFrozen())
    {
        wxRect rect;
        if (GetItemRect(index, rect, true))
        {
            RefreshRect(rect, true);
            // Paints at once instead of waiting for the next paint event, so the picture shows
            // before more loading begins.
            Update();
        }
    }
}

void wxCachedThumbnailCtrl::StartLoading()
{
    m_loading = true;
    // One shot, rearmed by OnTimer after its step, so ticks cannot pile up when a step takes
    // longer than the interval.
    m_loadTimer.Start(kLoadInterval, wxTIMER_ONE_SHOT);
}

void wxCachedThumbnailCtrl::StopLoading()
{
    m_loader.Stop();
    m_pendingFiles.Clear();
    m_loading = false;
    m_loadTimer.Stop();
}

void wxCachedThumbnailCtrl::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (!m_loader.Step())
    {
        StopLoading();
        return;
    }
    m_loadTimer.Start(kLoadInterval, wxTIMER_ONE_SHOT);
}

// Select adds to the present selection; items selected before stay selected.
void wxCachedThumbnailCtrl::SelectFile(const wxString& path)
{
    const int index = FindItemForFilename(path);
    if (index != -1)
    {
        Select(index, true);
        EnsureVisible(index);
    }
}

wxString wxCachedThumbnailCtrl::GetSelectedFilename() const
{
    wxThumbnailItem* item = GetItem(GetSelection());
    return item ? item->GetFilename() : wxString();
}

void wxCachedThumbnailCtrl::OnThumbnailLeftClick(wxThumbnailEvent& event)
{
    const int index = event.GetIndex();
    // A large picture goes to the worker; the timer takes its result.
    if (m_loader.LoadNow(index) && !m_loading)
        StartLoading();
    // Skipping lets the click travel on to other handlers, such as those of the parent window.
    event.Skip();
    if (event.GetFlags() & wxTHUMB_ALT_DOWN)
        Tag(index, !IsTagged(index));
}

int wxSelectThumbnailPath(wxGenericDirCtrl* dirCtrl, wxThumbnailCtrl* thumbnails, int& selectionDepth,
                          const wxString& path)
{
    selectionDepth = 0;
    if (wxDirExists(path))
    {
        dirCtrl->SetPath(path);
        return -1;
    }
    // The folder is changed before the search, which sees only the thumbnails present by then.
    dirCtrl->SetPath(wxPathOnly(path));
    selectionDepth = -1;
    const int index = thumbnails->FindItemForFilename(path);
    if (index != -1)
    {
        thumbnails->Select(index, true);
        thumbnails->EnsureVisible(index);
    }
    return index;
}

wxString wxSelectedThumbnailFilename(const wxThumbnailCtrl* thumbnails)
{
    if (!thumbnails)
        return wxString();
    wxThumbnailItem* item = thumbnails->GetItem(thumbnails->GetSelection());
    return item ? item->GetFilename() : wxString();
}

wxArrayString wxSelectedThumbnailFilenames(const wxThumbnailCtrl* thumbnails)
{
    wxArrayString names;
    if (!thumbnails)
        return names;
    // Names come in the order the items were selected, not in display order. An index without an
    // item is passed over.
    for (int index : thumbnails->GetSelections())
        if (wxThumbnailItem* item = thumbnails->GetItem(index))
            names.Add(item->GetFilename());
    return names;
}
