/*
 * Draws picture previews and keeps the finished pictures for reuse. DrawPreview goes to DrawImage,
 * which takes the picture from the caller's cache entry while that is up to date and otherwise
 * decodes the file, then draws it framed and stores a fresh result in the entry. An entry goes
 * stale through the file's modification time, which UpdateTime records and IsUpToDate compares.
 * The cache owns the entries added to it. On an 8-bit display the plug-in also keeps the palette
 * of the last picture drawn, for OnActivate to select again.
 */
#include "images/filebrowser/imagepreview.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/palette.h>
#include <wx/quantize.h>
#include <wx/settings.h>
#include <wx/dcclient.h>

wxIMPLEMENT_CLASS(wxFileBrowserCacheItem, wxObject);
wxIMPLEMENT_CLASS(wxFileBrowserCacheItemImage, wxFileBrowserCacheItem);
wxIMPLEMENT_ABSTRACT_CLASS(wxFileBrowserCacheBase, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserCache, wxFileBrowserCacheBase);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPluginImage, wxFileBrowserPlugin);

namespace {

// A framed picture torn in two along a diagonal.
const char* const kPreviewPlaceholderXpm[] = {
    "32 32 5 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "g c #C0C0C0",
    "l c #E0E0E0",
    "                                ",
    " ..............                 ",
    " .wwwwwwwwwwwww.                ",
    " .wllllllllllllw.   ........... ",
    " .wlggggggggggglw. .wwwwwwwwww. ",
    " .wlggggggggggggl.  .lllllllllw.",
    " .wlgggggggggggg.  .lgggggggglw.",
    " .wlggggggggggg.  .lggggggggglw.",
    " .wlgggggggggg.  .lgggggggggglw.",
    " .wlggggggggg.  .lggggggggggglw.",
    " .wlgggggggg.  .lgggggggggggglw.",
    " .wlggggggg.  .lggggggggggggglw.",
    " .wlgggggg.  .lgggggggggggggglw.",
    " .wlggggg.  .lggggggggggggggglw.",
    " .wlgggg.  .lgggggggggggggggglw.",
    " .wlggg.  .lggggggggggggggggglw.",
    " .wlgg.  .lgggggggggggggggggglw.",
    " .wlg.  .lggggggggggggggggggglw.",
    " .wl.  .lgggggggggggggggggggglw.",
    " .w.  .lggggggggggggggggggggglw.",
    " ..  .lgggggggggggggggggggggglw.",
    " .  .lggggggggggggggggggggggglw.",
    "   .lgggggggggggggggggggggggglw.",
    "  .lggggggggggggggggggggggggglw.",
    "  .llllllllllllllllllllllllllw. ",
    "  .wwwwwwwwwwwwwwwwwwwwwwwwwww. ",
    "  ............................  ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// Decided on the first drawing and kept for the run.
int g_eightBitDisplay = -1;

// Gives -1 for a file that is missing or whose time cannot be read, which stays distinct from the
// 0 that marks an entry with no recorded time. Logging is silenced so that a vanished file does
// not raise a message.
wxLongLong_t FileTime(const wxString& path)
{
    wxLogNull noLog;
    if (!wxFileName::FileExists(path))
        return -1;
    const time_t t = wxFileModificationTime(path);
    return t == (time_t)-1 ? -1 : (wxLongLong_t)t;
}

// Dark lines at the top and left with light ones at the bottom and right make the inside look
// recessed.
void DrawSunkenEdge(wxDC& dc, const wxRect& rect)
{
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
    // The right and bottom edges are the last pixels inside the rectangle: x 10 with width 5 gives
    // r = 14.
    const int l = rect.x, t = rect.y, r = rect.x + rect.width - 1, b = rect.y + rect.height - 1;
    dc.SetPen(wxPen(shadow, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(l, t, r, t);
    dc.DrawLine(l, t, l, b);
    dc.SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
    // DrawLine leaves out its end point, hence the + 1 here and below. With l = 10 and r = 14 the
    // dark top line covers 10 to 13, and the light lines fill the corners it leaves.
    dc.DrawLine(r, t, r, b + 1);
    dc.DrawLine(l, b, r + 1, b);
}

} // namespace

// Goes by the last extension alone and never opens the file: "photo.JPG" gives JPEG, while
// "scan.png.bak" gives -1. A damaged picture therefore still counts as one, and its failure shows
// only when it is decoded.
int wxFileBrowserGetBitmapType(const wxString& filename)
{
    wxString ext;
    wxFileName::SplitPath(filename, nullptr, nullptr, &ext);
    ext.MakeLower();
    if (ext == wxT("jpg") || ext == wxT("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (ext == wxT("tif") || ext == wxT("tiff"))
        return wxBITMAP_TYPE_TIFF;
    if (ext == wxT("gif"))
        return wxBITMAP_TYPE_GIF;
    if (ext == wxT("bmp"))
        return wxBITMAP_TYPE_BMP;
    if (ext == wxT("png"))
        return wxBITMAP_TYPE_PNG;
    if (ext == wxT("pnm"))
        return wxBITMAP_TYPE_PNM;
    if (ext == wxT("pcx"))
        return wxBITMAP_TYPE_PCX;
    if (ext == wxT("xpm"))
        return wxBITMAP_TYPE_XPM;
    if (ext == wxT("ico"))
        return wxBITMAP_TYPE_ICO;
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Cache entries and the cache

bool wxFileBrowserCacheItem::IsUpToDate()
{
    const wxLongLong_t now = FileTime(m_filename);
    // A recorded time of 0 always passes, so an entry on which UpdateTime was never called does
    // not go stale. Any difference counts, so a file replaced by an older copy is stale too.
    return m_modificationTime == 0 || m_modificationTime == now;
}

void wxFileBrowserCacheItem::UpdateTime()
{
    m_modificationTime = FileTime(m_filename);
}

void wxFileBrowserCache::Clear()
{
    // The list holds plain pointers and does not free them, so the entries are deleted before the
    // nodes go.
    for (wxList::compatibility_iterator node = m_items.GetFirst(); node; node = node->GetNext())
        delete static_cast<wxFileBrowserCacheItem*>(node->GetData());
    m_items.Clear();
    m_count = 0;
}

wxFileBrowserCacheItem* wxFileBrowserCache::Find(const wxString& path)
{
    wxList::compatibility_iterator node = m_items.Find(path);
    return node ? static_cast<wxFileBrowserCacheItem*>(node->GetData()) : nullptr;
}

// Takes ownership of the entry. Adding may delete the oldest one, so a pointer obtained earlier
// from Find must not be kept across this call.
bool wxFileBrowserCache::Add(wxFileBrowserCacheItem* item)
{
    if (!item)
        return false;
    if ((int)m_items.GetCount() > m_maxCount)
    {
        wxList::compatibility_iterator oldest = m_items.GetFirst();
        delete static_cast<wxFileBrowserCacheItem*>(oldest->GetData());
        // One entry leaves and one arrives, so m_count changes only in the other branch.
        m_items.Erase(oldest);
    }
    else
        m_count++;
    // The key is the name the entry has at this moment; calling SetFilename later does not move it
    // in the list.
    m_items.Append(item->GetFilename(), item);
    return true;
}

// Finds the node by the entry's file name, which must be the one it was added under. On success
// the entry is deleted and the caller's pointer is dead; on false nothing is freed.
bool wxFileBrowserCache::Remove(wxFileBrowserCacheItem* item)
{
    if (!item)
        return false;
    wxList::compatibility_iterator node = m_items.Find(item->GetFilename());
    if (!node || !node->GetData())
        return false;
    m_items.Erase(node);
    delete item;
    m_count--;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// wxFileBrowserPluginImage

wxFileBrowserPluginImage::~wxFileBrowserPluginImage()
{
    delete m_palette;
}

wxImage wxFileBrowserPluginImage::GetPlaceholderImage()
{
    return wxImage(kPreviewPlaceholderXpm);
}

bool wxFileBrowserPluginImage::CanPreview(wxFileBrowserWindow* WXUNUSED(window), const wxString& filename)
{
    return wxFileBrowserGetBitmapType(filename) != -1;
}

bool wxFileBrowserPluginImage::DrawPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc,
                                           const wxRect& rect, wxFileBrowserCacheItem** cacheItem)
{
    // The same path serves as cache key and picture. A derived plug-in can call DrawImage with two
    // different paths to show one file's picture under another file's entry.
    return DrawImage(window, path, path, dc, rect, cacheItem);
}

// The key path names a new cache entry and so decides which file's time is watched; only the image
// path is decoded. Returns false, with nothing drawn, when the type is unknown or an icon fails to
// load.
bool wxFileBrowserPluginImage::DrawImage(wxFileBrowserWindow* WXUNUSED(window), const wxString& keyPath,
                                         const wxString& imagePath, wxDC& dc, const wxRect& rect,
                                         wxFileBrowserCacheItem** cacheItem)
{
    wxImage picture;
    bool fromCache = false;
    if (cacheItem && *cacheItem && (*cacheItem)->IsUpToDate())
    {
        if (wxFileBrowserCacheItemImage* entry = qmDynamicCast<wxFileBrowserCacheItemImage>(*cacheItem))
        {
            // A deep copy, so that scaling and quantising below cannot alter the cached picture.
            // An entry that holds no picture yet gives an invalid copy, and the file is then
            // decoded.
            picture = entry->GetImage().Copy();
            fromCache = picture.IsOk();
        }
    }
    if (!fromCache)
    {
        const int type = wxFileBrowserGetBitmapType(imagePath);
        if (type == -1)
            return false;
        wxLogNull noLog;
        if (!wxLoadImageFileChecked(imagePath, picture, static_cast<wxBitmapType>(type)))
        {
            if (type == wxBITMAP_TYPE_ICO)
                return false;
            // The placeholder goes through the same steps as a real picture and is cached like
            // one, so a broken file is not decoded again until its time changes.
            picture = GetPlaceholderImage();
        }
    }
    // The true size only after a fresh decode, since a cached picture has already been through the
    // scaling. That is why it is stored only when the cache was not used.
    const wxSize unscaled(picture.GetWidth(), picture.GetHeight());

    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetLogicalFunction(wxCOPY);
    wxPen pen(face, 1, wxPENSTYLE_SOLID);
    wxBrush brush(face, wxBRUSHSTYLE_SOLID);
    dc.SetBackground(brush);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    // Clears the whole device context to the button colour, not just the preview rectangle.
    dc.Clear();

    // Leaves two pixels on each side for the frame: a 200 by 150 rectangle at 0, 0 gives a 196 by
    // 146 area at 2, 2.
    const wxRect area(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4);
    if (picture.GetWidth() > area.width || picture.GetHeight() > area.height)
    {
        double factor;
        if (picture.GetWidth() > picture.GetHeight())
            factor = double(area.width) / picture.GetWidth();
        else
            factor = double(area.height) / picture.GetHeight();
        if (factor != 1.0)
        {
            // The lower bound of 1 keeps very thin pictures valid: 2000 by 1 in a 196 wide area
            // has factor 0.098, and the height would otherwise truncate to 0.
            const int w = std::max(1, int(picture.GetWidth() * factor));
            const int h = std::max(1, int(picture.GetHeight() * factor));
            picture.Rescale(w, h, wxIMAGE_QUALITY_NORMAL);
        }
    }

    if (g_eightBitDisplay == -1)
        g_eightBitDisplay = wxDisplayDepth() == 8 ? 1 : 0;
    wxBitmap bitmap;
    if (g_eightBitDisplay == 1)
    {
        // The old palette belongs to the previous picture. The pointer is cleared at once, so that
        // a failed quantisation leaves no dangling palette for OnActivate or the destructor.
        delete m_palette;
        m_palette = nullptr;
        wxImage quantised;
        wxPalette* palette = nullptr;
        if (wxQuantize::Quantize(picture, quantised, &palette, 236, nullptr,
                                 wxQUANTIZE_INCLUDE_WINDOWS_COLOURS | wxQUANTIZE_FILL_DESTINATION_IMAGE) &&
            palette)
        {
            // The reduced picture replaces the full-colour one, so it is also what the cache entry
            // receives.
            picture = quantised;
            m_palette = palette;
            bitmap = wxBitmap(picture);
            bitmap.SetPalette(*m_palette);
        }
        else
        {
            delete palette;
            bitmap = wxBitmap(picture);
        }
    }
    else
        bitmap = wxBitmap(picture);

    // Centres the picture: 100 by 100 in the 196 by 146 area at 2, 2 lands at 50, 25, and its
    // frame starts at 48, 23. The lower bound of 0 keeps the origin inside the area.
    const int x = area.x + std::max(0, (area.width - picture.GetWidth()) / 2);
    const int y = area.y + std::max(0, (area.height - picture.GetHeight()) / 2);
    if (bitmap.IsOk())
    {
        wxMemoryDC memory(bitmap);
        // The last argument applies the bitmap's mask, so masked parts show the cleared
        // background.
        dc.Blit(x, y, bitmap.GetWidth(), bitmap.GetHeight(), &memory, 0, 0, wxCOPY, true);
        memory.SelectObject(wxNullBitmap);
    }
    DrawSunkenEdge(dc, wxRect(x - 2, y - 2, picture.GetWidth() + 4, picture.GetHeight() + 4));

    if (cacheItem)
    {
        if (!*cacheItem)
        {
            // The caller receives the new entry through the pointer and must keep or free it; it
            // is not added to any cache here.
            wxFileBrowserCacheItemImage* entry = new wxFileBrowserCacheItemImage(keyPath);
            entry->UpdateTime();
            *cacheItem = entry;
        }
        if (!fromCache)
        {
            if (wxFileBrowserCacheItemImage* entry = qmDynamicCast<wxFileBrowserCacheItemImage>(*cacheItem))
            {
                entry->SetUnscaledSize(unscaled);
                entry->SetImage(picture);
            }
            (*cacheItem)->UpdateTime();
        }
    }
    return true;
}

// Ends the dialog directly, without passing through its OK handler. Only a modal dialog that is
// the browser's immediate parent is closed; elsewhere the double click has no effect, yet still
// returns true.
bool wxFileBrowserPluginImage::OnLeftDClick(wxFileBrowserWindow* window, const wxString& WXUNUSED(path),
                                            const wxPoint& WXUNUSED(pt))
{
    wxDialog* dialog = window ? qmDynamicCast<wxDialog>(window->GetParent()) : nullptr;
    if (dialog && dialog->IsModal())
        dialog->EndModal(wxID_OK);
    return true;
}

bool wxFileBrowserPluginImage::OnActivate(wxFileBrowserWindow* window, const wxString& WXUNUSED(path))
{
    // The palette exists only after a successful quantisation on an 8-bit display, so on other
    // displays this does nothing.
    if (m_palette && window && window->GetPreviewWindow())
    {
        wxClientDC dc(window->GetPreviewWindow());
        dc.SetPalette(*m_palette);
    }
    return true;
}
