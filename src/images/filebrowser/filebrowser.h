// A pane for walking the computer's folders with a preview of the selected file: a folder-and-file tree
// beside a preview window, previews drawn by plug-ins chosen per file, and an event for every change of
// the tree selection.
#pragma once

#include <wx/defs.h>
#include <wx/dirctrl.h>
#include <wx/event.h>
#include <wx/list.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/variant.h>

#include <vector>

// Pointers are enough for the declarations below. Code that deletes a cache or a cache item needs
// the full class.
class wxFileBrowserWindow;
class wxFileBrowserCacheBase;

// The filter with every "*.*" pattern made "*", which is every file on this system (a name needs no dot);
// descriptions saying "(*.*)" say "(*)". The file browser applies it to the filters it is given.
wxString wxFileBrowserNormaliseFilter(const wxString& filter);
class wxFileBrowserCacheItem;
class wxFileBrowserPlugin;

// Browser styles (distinct from the splitter's window style).
#define wxFILEBROWSER_SHOW_FILES 0x0100
// Not part of the default style, as 0x0F00 does not contain 0x4000; it has to be added to get the
// filter choice.
#define wxFILEBROWSER_SHOW_FILTERS 0x4000
#define wxFILEBROWSER_DEFAULT_STYLE 0x0F00

// The window and preview values are the defaults of the constructors, and the default factory
// gives the tree its own. Two browsers under one parent need different window ids if their events
// are to be told apart.
enum
{
    wxID_FILEBROWSER_WINDOW = 6000,
    wxID_FILEBROWSER_PREVIEW = 6001,
    wxID_FILEBROWSER_DIRCTRL = 6002,
    wxID_FILEBROWSER_DIALOG = 6003
};

// Named values kept for the window's owner; keys compare exactly. (wxList carries no class information
// here, so the table is a plain object holding its values.)
class wxBrowserPropertyTable : public wxObject
{
    wxDECLARE_CLASS(wxBrowserPropertyTable);

public:
    wxBrowserPropertyTable() {}
    ~wxBrowserPropertyTable() override { Clear(); }
    // The table owns its values through plain pointers, so a copy would delete them a second time.
    wxBrowserPropertyTable(const wxBrowserPropertyTable&) = delete;
    wxBrowserPropertyTable& operator=(const wxBrowserPropertyTable&) = delete;

    // The variant still belongs to the table and may be changed through the pointer, which holds
    // until Clear or the table's end. Adding other names does not move it. Null for an unknown
    // name.
    wxVariant* Find(const wxString& name) const;
    wxVariant GetValue(const wxString& name) const;
    void SetValue(const wxString& name, const wxVariant& value);
    // Also true for a name added without a value.
    bool HasValue(const wxString& name) const { return Find(name) != nullptr; }
    void AddName(const wxString& name);
    void Clear();
    size_t GetValueCount() const { return m_values.size(); }

private:
    // Owned, in the order of adding. SetValue and AddName search for the name first, so neither
    // adds it twice.
    std::vector<wxVariant*> m_values;
};

// Sent after each handled change of the tree selection, with the path as its string. As a
// wxNotifyEvent it travels up to parent windows, so a surrounding dialog can handle it in its own
// table.
class wxFileBrowserEvent : public wxNotifyEvent
{
public:
    wxFileBrowserEvent(wxEventType type = wxEVT_NULL, int id = 0, bool isFolder = false,
                       wxFileBrowserCacheItem* cacheItem = nullptr)
        : wxNotifyEvent(type, id), m_isFolder(isFolder), m_cacheItem(cacheItem)
    {
    }
    wxFileBrowserEvent(const wxFileBrowserEvent& event)
        : wxNotifyEvent(event), m_isFolder(event.m_isFolder), m_cacheItem(event.m_cacheItem)
    {
    }
    // wx clones an event to queue it. The clone holds the same cache item pointer, not a copy of
    // the item.
    wxEvent* Clone() const override { return new wxFileBrowserEvent(*this); }

    bool IsFolder() const { return m_isFolder; }
    void SetIsFolder(bool isFolder) { m_isFolder = isFolder; }
    wxFileBrowserCacheItem* GetCacheItem() const { return m_cacheItem; }
    void SetCacheItem(wxFileBrowserCacheItem* item) { m_cacheItem = item; }

private:
    // False for a file, and also for an item without folder data, whose string is empty.
    bool m_isFolder;
    // Borrowed, not owned; null for folders and when no entry is at hand.
    wxFileBrowserCacheItem* m_cacheItem;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxFileBrowserEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, wxFileBrowserEvent);
typedef void (wxEvtHandler::*wxFileBrowserEventFunction)(wxFileBrowserEvent&);
#define wxFileBrowserEventHandler(func) wxEVENT_HANDLER_CAST(wxFileBrowserEventFunction, func)
// The id is that of the browser window, which sends the event under its own id, not the tree's.
#define EVT_FILEBROWSER_SEL_CHANGED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, id, wxFileBrowserEventHandler(fn))

// The tree the default factory makes.
class wxFileBrowserDirCtrl : public wxGenericDirCtrl
{
    wxDECLARE_CLASS(wxFileBrowserDirCtrl);

public:
    wxFileBrowserDirCtrl() {}
    wxFileBrowserDirCtrl(wxWindow* parent, wxWindowID id, const wxString& dir, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& filter, int defaultFilter, const wxString& name)
        : wxGenericDirCtrl(parent, id, dir, pos, size, style, filter, defaultFilter, name)
    {
    }
};

// Makes the tree, the preview window and an optional container around the preview.
class wxFileBrowserWindowFactory : public wxObject
{
    // The window creates this default factory when none is passed. To change a pane, override its
    // method in a derived class and pass an object made with new, which the window then deletes.
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserWindowFactory);

public:
    wxFileBrowserWindowFactory() {}
    // Must return a child of the window, because the splitter takes the tree as one of its panes.
    virtual wxGenericDirCtrl* CreateDirCtrl(wxFileBrowserWindow* window, long browserStyle, const wxString& filter,
                                            int filterIndex);
    // The parent is the container if there is one, otherwise the splitter. Previews are drawn only
    // into a wxFileBrowserPreviewWindow or a class derived from it.
    virtual wxWindow* CreatePreviewWindow(wxWindow* parent, long browserStyle);
    // Null puts the preview straight into the splitter. A container becomes the pane itself and
    // has to lay out the preview inside it, as the browser does not.
    virtual wxWindow* CreatePreviewContainer(wxFileBrowserWindow* window, long browserStyle) { return nullptr; }
};

// The right-hand pane: the preview picture, drawn once per selection by a plug-in into a bitmap, and the
// file's name under it.
class wxFileBrowserPreviewWindow : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPreviewWindow);

public:
    // Makes no window yet; Create has to follow.
    wxFileBrowserPreviewWindow() {}
    wxFileBrowserPreviewWindow(wxWindow* parent, wxWindowID id = wxID_FILEBROWSER_PREVIEW,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxNO_BORDER, const wxString& name = wxT("fileBrowserPreviewWindow"))
    {
        Create(parent, id, pos, size, style, name);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_FILEBROWSER_PREVIEW, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER,
                const wxString& name = wxT("fileBrowserPreviewWindow"));

    // The cache item goes in and out: the plug-in sees the known entry and may put another in its
    // place. True when the plug-in drew the picture.
    bool RenderPreview(const wxString& path, wxFileBrowserPlugin* plugin, wxFileBrowserCacheItem** cacheItem);
    bool ClearPreview();
    bool GetLayoutRects(wxRect& pictureRect, wxRect& labelRect, wxRect& virtualRect);
    // Does not repaint; the new name shows after the next refresh.
    void SetFilename(const wxString& filename) { m_filename = filename; }
    const wxString& GetFilename() const { return m_filename; }
    const wxBitmap& GetPreviewBitmap() const { return m_previewBitmap; }
    void DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect);
    // The nearest file browser window among the ancestors.
    wxFileBrowserWindow* GetBrowserWindow() const;
    // The body of the paint handler, for any DC.
    void PaintPreview(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    // Left empty on purpose, without Skip, because PaintPreview clears the whole area itself.
    void OnEraseBackground(wxEraseEvent& event) {}
    // Skipped so that the scrolled window still gets the event and adjusts its scrollbars.
    void OnSize(wxSizeEvent& event) { event.Skip(); }
    void OnMouseEvent(wxMouseEvent& event);

protected:
    void EnsureBitmap();

    // Kept between paints and replaced only when the preview size changes.
    wxBitmap m_previewBitmap;
    wxString m_filename;

    wxDECLARE_EVENT_TABLE();
};

// Says which files it previews, draws their preview and hears about selection, clicks and activation.
class wxFileBrowserPlugin : public wxObject
{
    wxDECLARE_ABSTRACT_CLASS(wxFileBrowserPlugin);

public:
    wxFileBrowserPlugin() {}
    // Asked with the full path on selection and clicks, and with the bare, possibly empty file
    // name when the label is painted.
    virtual bool CanPreview(wxFileBrowserWindow* window, const wxString& filename) = 0;
    // Draws into a bitmap already cleared to white; rect covers all of it. An entry put into
    // cacheItem must come from new, as the browser takes it over. False makes the browser delete
    // such an entry and show an empty preview.
    virtual bool DrawPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& rect,
                             wxFileBrowserCacheItem** cacheItem) = 0;
    // Draws the label centred in the rectangle.
    virtual bool DrawLabel(wxFileBrowserWindow* window, const wxString& label, wxDC& dc, const wxRect& rect);
    // On a change of file OnDeselect goes to the plug-in of the old file first, then OnSelect to
    // that of the new one, before DrawPreview. The browser ignores what these two and the click
    // methods return.
    virtual bool OnSelect(wxFileBrowserWindow* window, const wxString& path) { return false; }
    virtual bool OnDeselect(wxFileBrowserWindow* window, const wxString& path) { return false; }
    virtual bool OnLeftDown(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt) { return false; }
    virtual bool OnLeftDClick(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt) { return false; }
    virtual bool OnRightDown(wxFileBrowserWindow* window, const wxString& path, const wxPoint& pt) { return false; }
    virtual bool OnActivate(wxFileBrowserWindow* window, const wxString& path) { return false; }
};

// Accepts every file and draws a plain panel crossed corner to corner.
class wxFileBrowserPluginDefault : public wxFileBrowserPlugin
{
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserPluginDefault);

public:
    bool CanPreview(wxFileBrowserWindow* window, const wxString& filename) override { return true; }
    bool DrawPreview(wxFileBrowserWindow* window, const wxString& path, wxDC& dc, const wxRect& rect,
                     wxFileBrowserCacheItem** cacheItem) override;
};

// Ties tree, preview, plug-ins and cache together; the preview window asks it for the preview size
// and for the plug-in of a file.
class wxFileBrowserWindow : public wxSplitterWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxFileBrowserWindow);

public:
    // For creation in two steps: plug-ins can be added before Create is called.
    wxFileBrowserWindow() { Init(); }
    wxFileBrowserWindow(wxWindow* parent, wxWindowID id = wxID_FILEBROWSER_WINDOW,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxSP_3D | wxCLIP_CHILDREN, long browserStyle = wxFILEBROWSER_DEFAULT_STYLE,
                        const wxString& filter = wxT("*"), int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                        wxFileBrowserWindowFactory* factory = nullptr, const wxString& name = wxT("fileBrowserWindow"))
    {
        Init();
        Create(parent, id, pos, size, style, browserStyle, filter, filterIndex, cache, factory, name);
    }
    ~wxFileBrowserWindow() override;

    // Takes over the factory, even when it returns false, but not the cache, which has to stay
    // alive as long as the window uses it. Without a cache the window makes its own.
    bool Create(wxWindow* parent, wxWindowID id = wxID_FILEBROWSER_WINDOW, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_3D | wxCLIP_CHILDREN,
                long browserStyle = wxFILEBROWSER_DEFAULT_STYLE, const wxString& filter = wxT("*"),
                int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                wxFileBrowserWindowFactory* factory = nullptr, const wxString& name = wxT("fileBrowserWindow"));
    void Init();

    // The window deletes the plug-in later, so it must come from new and be added once. It takes
    // precedence over those added before.
    void AddPlugin(wxFileBrowserPlugin* plugin) { m_plugins.push_back(plugin); }
    wxFileBrowserPlugin* FindPlugin(const wxString& filename);
    const std::vector<wxFileBrowserPlugin*>& GetPlugins() const { return m_plugins; }

    // Empty while a folder is selected, whereas GetPath gives the folder's path too.
    wxString GetFilePath() const;
    wxString GetPath() const;
    void SetPath(const wxString& path);
    void SetFilter(const wxString& filter);
    void SetFilterIndex(int filterIndex);

    // Null when the factory's preview is of another class; GetPreviewPane still gives the window
    // in the splitter.
    wxFileBrowserPreviewWindow* GetPreviewWindow() const { return m_previewWindow; }
    wxWindow* GetPreviewPane() const { return m_previewPane; }
    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxFileBrowserCacheBase* GetCache() const { return m_cache; }
    const wxSize& GetPreviewSize() const { return m_previewSize; }
    long GetBrowserStyle() const { return m_browserStyle; }
    const wxString& GetSelectedFile() const { return m_selectedFile; }
    const wxString& GetFilter() const { return m_filter; }

    // Gives a copy, while FindProperty gives the stored variant itself for changes in place.
    wxVariant GetProperty(const wxString& name) const { return m_properties.GetValue(name); }
    void SetProperty(const wxString& name, const wxVariant& value) { m_properties.SetValue(name, value); }
    bool HasProperty(const wxString& name) const { return m_properties.HasValue(name); }
    void AddProperty(const wxString& name) { m_properties.AddName(name); }
    wxVariant* FindProperty(const wxString& name) const { return m_properties.Find(name); }
    void ClearProperties() { m_properties.Clear(); }

    void OnSelectionChanged(wxTreeEvent& event);
    // Sizes the preview window's scrolling area to its layout.
    void UpdatePreviewScrolling();

protected:
    long m_browserStyle;
    std::vector<wxFileBrowserPlugin*> m_plugins;
    wxGenericDirCtrl* m_dirCtrl;
    wxFileBrowserPreviewWindow* m_previewWindow;
    wxFileBrowserCacheBase* m_cache;
    wxFileBrowserWindowFactory* m_factory;
    wxWindow* m_previewPane;
    // Tells the destructor whether m_cache is its own to delete.
    bool m_ownsCache;
    // Already scaled for the display; it sets both the size of the bitmap plug-ins draw into and
    // the layout around it.
    wxSize m_previewSize;
    wxString m_selectedFile;
    wxString m_filter;
    int m_filterIndex;
    wxBrowserPropertyTable m_properties;

    wxDECLARE_EVENT_TABLE();
};
