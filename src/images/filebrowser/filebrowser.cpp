/*
 * Runs a splitter with a file tree on one side and a picture of the selected file on the other.
 * Create asks a factory for the panes; a tree selection then picks a plug-in, lets it draw into
 * the preview window's bitmap, files a new cache entry if there is one and sends the browser's own
 * event. Painting copies that bitmap and adds the file name, so a repaint does not ask for the
 * picture again. Plug-ins, cache and preview size belong to the splitter, and the preview window
 * reaches them by walking up its parents.
 */
#include "images/filebrowser/filebrowser.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "images/filebrowser/imagepreview.h"

#include <wx/cshelp.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(wxBrowserPropertyTable, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserEvent, wxNotifyEvent);
wxIMPLEMENT_CLASS(wxFileBrowserDirCtrl, wxGenericDirCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserWindowFactory, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPreviewWindow, wxScrolledWindow);
wxIMPLEMENT_ABSTRACT_CLASS(wxFileBrowserPlugin, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserPluginDefault, wxFileBrowserPlugin);
wxIMPLEMENT_DYNAMIC_CLASS(wxFileBrowserWindow, wxSplitterWindow);

wxDEFINE_EVENT(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, wxFileBrowserEvent);

// Both tables chain to their wx base class, so sash dragging and scrolling go on working beside
// the handlers named here.
wxBEGIN_EVENT_TABLE(wxFileBrowserWindow, wxSplitterWindow)
    EVT_TREE_SEL_CHANGED(wxID_ANY, wxFileBrowserWindow::OnSelectionChanged)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxFileBrowserPreviewWindow, wxScrolledWindow)
    EVT_PAINT(wxFileBrowserPreviewWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxFileBrowserPreviewWindow::OnEraseBackground)
    EVT_SIZE(wxFileBrowserPreviewWindow::OnSize)
    EVT_MOUSE_EVENTS(wxFileBrowserPreviewWindow::OnMouseEvent)
wxEND_EVENT_TABLE()

// ---------------------------------------------------------------------------------------------------
// Filters

wxString wxFileBrowserNormaliseFilter(const wxString& filter)
{
    // "*.*" matches only names with a dot here; every file is "*".
    wxArrayString parts = wxSplit(filter, wxT('|'), 0);
    // Once there is a bar, descriptions and pattern lists alternate and the even indexes are
    // descriptions. A filter without a bar is a bare pattern list, so index 0 must then be handled
    // as patterns. "Pictures|*.png;*.*" becomes "Pictures|*.png;*".
    const bool described = parts.size() > 1;
    for (size_t i = 0; i < parts.size(); i++)
    {
        if (described && i % 2 == 0)
        {
            parts[i].Replace(wxT("(*.*)"), wxT("(*)"));
            continue;
        }
        // The zero escape character switches off the backslash handling of wxSplit and wxJoin, so
        // a backslash in a filter comes through unchanged.
        wxArrayString patterns = wxSplit(parts[i], wxT(';'), 0);
        for (wxString& pattern : patterns)
            if (pattern.Strip(wxString::both) == wxT("*.*"))
                pattern = wxT("*");
        parts[i] = wxJoin(patterns, wxT(';'), 0);
    }
    return wxJoin(parts, wxT('|'), 0);
}

// ---------------------------------------------------------------------------------------------------
// wxBrowserPropertyTable

wxVariant* wxBrowserPropertyTable::Find(const wxString& name) const
{
    for (wxVariant* value : m_values)
        if (value->GetName() == name)
            return value;
    return nullptr;
}

// An unknown name and a name added without a value both give a null variant; HasValue tells them
// apart. The result is a copy, so assigning to it leaves the table's entry as it was.
wxVariant wxBrowserPropertyTable::GetValue(const wxString& name) const
{
    wxVariant* value = Find(name);
    return value ? *value : wxVariant();
}

// An existing entry is overwritten in place, so a pointer got from Find earlier stays valid and
// shows the new value.
void wxBrowserPropertyTable::SetValue(const wxString& name, const wxVariant& value)
{
    if (wxVariant* existing = Find(name))
    {
        *existing = value;
        // Assigning a variant copies its name too, which would lose the key; the key is therefore
        // set again. The copy made below needs the same.
        existing->SetName(name);
        return;
    }
    wxVariant* copy = new wxVariant(value);
    copy->SetName(name);
    m_values.push_back(copy);
}

// Reserves a name with a null value. A name already in the table keeps its value.
void wxBrowserPropertyTable::AddName(const wxString& name)
{
    if (Find(name))
        return;
    wxVariant* value = new wxVariant();
    value->SetName(name);
    m_values.push_back(value);
}

// Pointers handed out by Find are dangling after this.
void wxBrowserPropertyTable::Clear()
{
    for (wxVariant* value : m_values)
        delete value;
    m_values.clear();
}

// ---------------------------------------------------------------------------------------------------
// Factory

wxGenericDirCtrl* wxFileBrowserWindowFactory::CreateDirCtrl(wxFileBrowserWindow* window, long browserStyle,
                                                            const wxString& filter, int filterIndex)
{
    // Folders only is the tree's mode unless SHOW_FILES is given, and the filter choice appears
    // only with SHOW_FILTERS. The default style 0x0F00 contains 0x0100 but not 0x4000, so it shows
    // files and no filter choice.
    long style = wxNO_BORDER | wxDIRCTRL_3D_INTERNAL | wxDIRCTRL_SELECT_FIRST;
    if (browserStyle & wxFILEBROWSER_SHOW_FILTERS)
        style |= wxDIRCTRL_SHOW_FILTERS;
    if (!(browserStyle & wxFILEBROWSER_SHOW_FILES))
        style |= wxDIRCTRL_DIR_ONLY;
    wxFileBrowserDirCtrl* dirCtrl = new wxFileBrowserDirCtrl(window, wxID_FILEBROWSER_DIRCTRL, wxEmptyString,
                                                             wxDefaultPosition, wxDefaultSize, style, filter,
                                                             filterIndex, wxT("treeCtrl"));
    dirCtrl->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    return dirCtrl;
}

wxWindow* wxFileBrowserWindowFactory::CreatePreviewWindow(wxWindow* parent, long WXUNUSED(browserStyle))
{
    return new wxFileBrowserPreviewWindow(parent, wxID_FILEBROWSER_PREVIEW, wxDefaultPosition, wxDefaultSize,
                                          wxNO_BORDER, wxT("fileBrowserPreviewWindow"));
}

// ---------------------------------------------------------------------------------------------------
// Plug-ins

bool wxFileBrowserPlugin::DrawLabel(wxFileBrowserWindow* WXUNUSED(window), const wxString& label, wxDC& dc,
                                    const wxRect& rect)
{
    // True means the label is dealt with, and an empty one needs no drawing.
    if (label.empty())
        return true;
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(label, &w, &h);
    // A label larger than the rectangle starts at its left or top edge instead of at a negative
    // offset, and the clipping below cuts off the rest. In a rectangle at x 5 and 290 wide, a text
    // 100 wide starts at 5 + 95 = 100.
    const int x = rect.x + std::max(0, (rect.width - w) / 2);
    const int y = rect.y + std::max(0, (rect.height - h) / 2);
    dc.SetClippingRegion(rect);
    dc.DrawText(label, x, y);
    dc.DestroyClippingRegion();
    return true;
}

// Leaves the cache item as it got it, so a preview drawn here adds no entry to the cache.
bool wxFileBrowserPluginDefault::DrawPreview(wxFileBrowserWindow* WXUNUSED(window), const wxString& WXUNUSED(path),
                                             wxDC& dc, const wxRect& rect, wxFileBrowserCacheItem** WXUNUSED(cacheItem))
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetLogicalFunction(wxCOPY);
    dc.SetPen(wxPen(face, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(face, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect.x, rect.y, rect.width + 1, rect.height + 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1);
    dc.DrawLine(rect.x, rect.y + rect.height - 1, rect.x + rect.width - 1, rect.y);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// wxFileBrowserPreviewWindow

bool wxFileBrowserPreviewWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style, const wxString& name)
{
    // The picture is centred by the client size, so a resize moves it and the whole window has to
    // be repainted, not just the uncovered strip.
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name))
        return false;
    // Tells wx that the paint handler covers the whole area, so no separate erase comes first and
    // the window does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}

// Walks the whole chain because a factory may put a container between the splitter and this
// window. Null when there is no browser above, and the callers must cope with that.
wxFileBrowserWindow* wxFileBrowserPreviewWindow::GetBrowserWindow() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (wxFileBrowserWindow* browser = qmDynamicCast<wxFileBrowserWindow>(window))
            return browser;
    return nullptr;
}

// Keeps the bitmap while its size fits. A new one has undefined contents, so RenderPreview and
// ClearPreview both clear it before anything else is drawn.
void wxFileBrowserPreviewWindow::EnsureBitmap()
{
    wxFileBrowserWindow* browser = GetBrowserWindow();
    const wxSize size = browser ? browser->GetPreviewSize() : wxScaleSizeForDPI(wxSize(200, 200), this);
    if (!m_previewBitmap.IsOk() || m_previewBitmap.GetSize() != size)
        m_previewBitmap = wxBitmap(size.x, size.y);
}

// False without a plug-in or when the plug-in reports failure; the bitmap is then white or partly
// drawn, and the selection handler calls ClearPreview. The window is not refreshed here, which is
// left to the caller.
bool wxFileBrowserPreviewWindow::RenderPreview(const wxString& path, wxFileBrowserPlugin* plugin,
                                               wxFileBrowserCacheItem** cacheItem)
{
    wxBusyCursor busy;
    m_filename = wxFileNameFromPath(path);
    EnsureBitmap();
    bool ok = false;
    {
        wxMemoryDC dc(m_previewBitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (plugin)
            ok = plugin->DrawPreview(GetBrowserWindow(), path, dc,
                                     wxRect(0, 0, m_previewBitmap.GetWidth(), m_previewBitmap.GetHeight()), cacheItem);
        // The bitmap has to be released from the memory DC before PaintPreview can draw it
        // elsewhere.
        dc.SelectObject(wxNullBitmap);
    }
    return ok;
}

// Empties the file name along with the picture, so no label is left under a blank panel. The
// caller has to refresh the window.
bool wxFileBrowserPreviewWindow::ClearPreview()
{
    m_filename.clear();
    EnsureBitmap();
    wxMemoryDC dc(m_previewBitmap);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return true;
}

// Picture and label are centred as one block, but never placed at a negative position. With a 200
// x 200 preview at scale 1 in a 300 x 400 client area, the picture is at (50, 82), the label at
// (5, 287) with size 290 x 30, and the virtual area is 210 x 245.
bool wxFileBrowserPreviewWindow::GetLayoutRects(wxRect& pictureRect, wxRect& labelRect, wxRect& virtualRect)
{
    const wxSize client = GetClientSize();
    wxFileBrowserWindow* browser = GetBrowserWindow();
    const wxSize preview = browser ? browser->GetPreviewSize() : wxScaleSizeForDPI(wxSize(200, 200), this);
    const int t = wxScaleForDPI(30, this);
    const int m = wxScaleForDPI(5, this);
    pictureRect = wxRect(std::max(0, (client.x - preview.x) / 2), std::max(0, (client.y - (preview.y + m + t)) / 2),
                         preview.x, preview.y);
    labelRect = wxRect(m, pictureRect.y + preview.y + m, client.x - 2 * m, t);
    virtualRect = wxRect(0, 0, preview.x + 2 * m, preview.y + t + 3 * m);
    return true;
}

void wxFileBrowserPreviewWindow::DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect)
{
    wxFileBrowserWindow* browser = GetBrowserWindow();
    if (browser)
    {
        // The lookup uses the label, which is the bare file name and may be empty, not the full
        // path as in the selection handler. A plug-in's CanPreview has to give a sensible answer
        // for both forms.
        wxFileBrowserPlugin* plugin = browser->FindPlugin(label);
        if (plugin && plugin->DrawLabel(browser, label, dc, rect))
            return;
    }
    if (label.empty())
        return;
    // The plug-in base is abstract, so an object of the default class is made just to reach the
    // base drawing of the label.
    wxFileBrowserPluginDefault fallback;
    fallback.wxFileBrowserPlugin::DrawLabel(browser, label, dc, rect);
}

void wxFileBrowserPreviewWindow::PaintPreview(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // Until the first selection is handled there is no bitmap, and the cleared background is all
    // there is to show.
    if (!m_previewBitmap.IsOk())
        return;
    wxRect picture, label, area;
    GetLayoutRects(picture, label, area);
    const int x = picture.x + std::max(0, (picture.width - m_previewBitmap.GetWidth()) / 2);
    const int y = picture.y + std::max(0, (picture.height - m_previewBitmap.GetHeight()) / 2);
    dc.DrawBitmap(m_previewBitmap, x, y, false);
    DrawLabel(dc, m_filename, label);
}

void wxFileBrowserPreviewWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    // Moves the DC's origin by the scroll position, so PaintPreview can use the layout rectangles
    // as they are.
    PrepareDC(dc);
    PaintPreview(dc);
}

// Passes three kinds of click to the plug-in of the selected file. Other mouse events, such as
// movement, end at the type check before a path or plug-in is looked up.
void wxFileBrowserPreviewWindow::OnMouseEvent(wxMouseEvent& event)
{
    wxFileBrowserWindow* browser = GetBrowserWindow();
    if (!browser)
        return;
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK && type != wxEVT_RIGHT_DOWN)
        return;
    // GetFilePath is empty while a folder is selected, so clicks then reach no plug-in.
    const wxString path = browser->GetFilePath();
    if (path.empty())
        return;
    wxFileBrowserPlugin* plugin = browser->FindPlugin(path);
    if (!plugin)
        return;
    if (type == wxEVT_LEFT_DOWN)
        plugin->OnLeftDown(browser, path, event.GetPosition());
    else if (type == wxEVT_LEFT_DCLICK)
        plugin->OnLeftDClick(browser, path, event.GetPosition());
    else
        plugin->OnRightDown(browser, path, event.GetPosition());
}

// ---------------------------------------------------------------------------------------------------
// wxFileBrowserWindow

void wxFileBrowserWindow::Init()
{
    // Both constructors run this once. A second call would put another default plug-in at the end
    // of the list, where it would win over those added before it.
    m_browserStyle = wxFILEBROWSER_DEFAULT_STYLE;
    m_dirCtrl = nullptr;
    m_previewWindow = nullptr;
    m_previewPane = nullptr;
    m_cache = nullptr;
    m_factory = nullptr;
    m_ownsCache = false;
    // Init runs before the window is created, so the size is scaled without a window to go by.
    m_previewSize = wxScaleSizeForDPI(wxSize(200, 200));
    m_filter.clear();
    m_filterIndex = 0;
    // The default plug-in accepts every file and goes in first; FindPlugin searches from the end,
    // so it serves only files that no later plug-in takes.
    m_plugins.push_back(new wxFileBrowserPluginDefault);
}

// Deletes the plug-ins and the factory, so both must come from new and belong to one browser
// alone. A cache passed to Create is left to its owner.
wxFileBrowserWindow::~wxFileBrowserWindow()
{
    for (wxFileBrowserPlugin* plugin : m_plugins)
        delete plugin;
    m_plugins.clear();
    if (m_ownsCache)
        delete m_cache;
    m_cache = nullptr;
    delete m_factory;
    m_factory = nullptr;
    m_properties.Clear();
}

bool wxFileBrowserWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 long browserStyle, const wxString& filter, int filterIndex,
                                 wxFileBrowserCacheBase* cache, wxFileBrowserWindowFactory* factory,
                                 const wxString& name)
{
    if (!wxSplitterWindow::Create(parent, id, pos, size, style, name))
    {
        // The factory is taken over even when creation fails, so the caller must not delete it in
        // either case. A cache passed in is not touched.
        delete factory;
        return false;
    }
    m_cache = nullptr;
    m_filter = wxFileBrowserNormaliseFilter(filter);
    m_filterIndex = filterIndex;
    m_factory = factory ? factory : new wxFileBrowserWindowFactory;
    m_browserStyle = browserStyle;

    // The tree may report selections while it is being built. m_dirCtrl is still null then, and
    // OnSelectionChanged drops them.
    m_dirCtrl = m_factory->CreateDirCtrl(this, browserStyle, m_filter, filterIndex);
    wxWindow* container = m_factory->CreatePreviewContainer(this, browserStyle);
    wxWindow* preview = m_factory->CreatePreviewWindow(container ? container : (wxWindow*)this, browserStyle);
    // A factory may return a window of another class. It is then shown in the pane but gets no
    // previews, because m_previewWindow stays null and the code using it checks for that.
    m_previewWindow = qmDynamicCast<wxFileBrowserPreviewWindow>(preview);
    m_previewPane = container ? container : preview;

    if (m_dirCtrl)
        m_dirCtrl->SetHelpText(_("Shows files and folders."));
    if (preview)
        preview->SetHelpText(_("Shows a preview of the selected file."));
    // The splitter needs two panes. If the factory leaves one out, the window stays unsplit.
    if (m_dirCtrl && m_previewPane)
        SplitVertically(m_dirCtrl, m_previewPane, wxScaleForDPI(200, this));

    if (cache)
        m_cache = cache;
    else
    {
        // Only a cache made here is marked as owned and deleted with the window.
        m_cache = new wxFileBrowserCache;
        m_ownsCache = true;
    }
    return true;
}

// Searched backwards, so the plug-in added last wins when several accept the same file.
wxFileBrowserPlugin* wxFileBrowserWindow::FindPlugin(const wxString& filename)
{
    for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it)
        if ((*it)->CanPreview(this, filename))
            return *it;
    return nullptr;
}

wxString wxFileBrowserWindow::GetFilePath() const
{
    return m_dirCtrl ? m_dirCtrl->GetFilePath() : wxString();
}

wxString wxFileBrowserWindow::GetPath() const
{
    return m_dirCtrl ? m_dirCtrl->GetPath() : wxString();
}

void wxFileBrowserWindow::SetPath(const wxString& path)
{
    if (m_dirCtrl)
        m_dirCtrl->SetPath(path);
}

void wxFileBrowserWindow::SetFilter(const wxString& filter)
{
    // The normalised form is stored, so GetFilter may return a text other than the one passed in.
    m_filter = wxFileBrowserNormaliseFilter(filter);
    if (m_dirCtrl)
        m_dirCtrl->SetFilter(m_filter);
}

void wxFileBrowserWindow::SetFilterIndex(int filterIndex)
{
    m_filterIndex = filterIndex;
    if (m_dirCtrl)
        m_dirCtrl->SetFilterIndex(filterIndex);
}

void wxFileBrowserWindow::UpdatePreviewScrolling()
{
    if (!m_previewWindow)
        return;
    wxRect picture, label, area;
    m_previewWindow->GetLayoutRects(picture, label, area);
    // SetScrollbars counts in steps of 10 pixels and the division drops the remainder: an area of
    // 210 x 245 gives 21 x 24 steps. The zeros put the view back to the top left corner.
    m_previewWindow->SetScrollbars(10, 10, area.width / 10, area.height / 10, 0, 0);
}

// A file goes through deselecting the old one, selecting, drawing, caching and then the event, in
// that order, so handlers of the event see the finished preview. A folder or an item without
// folder data clears the preview and sends the event without a cache item.
void wxFileBrowserWindow::OnSelectionChanged(wxTreeEvent& event)
{
    if (!m_dirCtrl || !m_dirCtrl->GetTreeCtrl() || !event.GetItem().IsOk())
        return;
    // Null when the item carries no data of this type; it is then handled below the file branch.
    wxDirItemData* data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));

    if (!m_selectedFile.empty())
        if (wxFileBrowserPlugin* previous = FindPlugin(m_selectedFile))
            previous->OnDeselect(this, m_selectedFile);

    if (data && !data->m_isDir)
    {
        const wxString path = data->m_path;
        m_selectedFile = path;
        wxFileBrowserPlugin* plugin = FindPlugin(path);
        wxFileBrowserCacheItem* working = nullptr;
        if (plugin)
        {
            plugin->OnSelect(this, path);
            // The cached entry, if there is one, is offered to the plug-in, which may keep it,
            // replace the pointer or set it to null. It must not delete the entry, since old is
            // still used afterwards.
            wxFileBrowserCacheItem* old = m_cache ? m_cache->Find(path) : nullptr;
            working = old;
            if (m_previewWindow && m_previewWindow->RenderPreview(path, plugin, &working))
            {
                // Only a new entry is stored. When the plug-in gives back the same pointer, the
                // cache already holds it and adding it again would enter it twice.
                if (m_cache && working && working != old)
                {
                    if (old)
                        m_cache->Remove(old);
                    m_cache->Add(working);
                }
                else if (!m_cache && working != old)
                {
                    // Nowhere to keep a new entry: it would otherwise be lost.
                    delete working;
                    working = nullptr;
                }
            }
            else if (m_previewWindow)
            {
                // After a failed drawing an entry made by the plug-in is in no cache, so it is
                // deleted here; the earlier one stays cached and goes out with the event.
                if (working != old)
                {
                    delete working;
                    working = old;
                }
                m_previewWindow->ClearPreview();
            }
        }
        else if (m_previewWindow)
        {
            m_previewWindow->SetFilename(wxEmptyString);
            m_previewWindow->ClearPreview();
        }
        UpdatePreviewScrolling();
        if (m_previewWindow)
            m_previewWindow->Refresh(true);
        // The event is handled before ProcessEvent returns, and it carries the cache item without
        // owning it.
        wxFileBrowserEvent changed(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, GetId(), false, working);
        changed.SetString(path);
        GetEventHandler()->ProcessEvent(changed);
        return;
    }

    if (m_previewWindow)
    {
        m_previewWindow->ClearPreview();
        m_previewWindow->SetFilename(wxEmptyString);
    }
    UpdatePreviewScrolling();
    if (m_previewWindow)
        m_previewWindow->Refresh(true);
    // A folder is reported with true and its path, an item without data with false and an empty
    // string.
    wxFileBrowserEvent changed(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, GetId(), data && data->m_isDir, nullptr);
    changed.SetString(data ? data->m_path : wxString());
    GetEventHandler()->ProcessEvent(changed);
}
