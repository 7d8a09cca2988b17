// The base of every rich-text pane of the tools (card notes, scrapbook text, journal and notebook pages,
// pinboard and desktop notes): the text-size menu, the window appearance menu, file opening, the image
// browser's remembered state and toolbar descriptions through the application's services, and picture drops.
// Also the standard list of formatting tools and the user's editor colours for a rich-text control.
//
// Contract: the owner creates the control as a child of the pane, hands it over with SetRichTextCtrl and then
// calls SetUpDropTarget. A pane's toolbar description is looked up by its settings name in the application's
// toolbar customisation manager on every request, so a customisation saved meanwhile takes effect; a name
// without a description leaves the toolbar as it is.
#pragma once

#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class qmSettings;
class wxMenu;
class wxToolBarCustomisationInfo;

class qmRichTextEditorContainerWindow : public wxRichTextEditorContainerWindow
{
    wxDECLARE_CLASS(qmRichTextEditorContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    qmRichTextEditorContainerWindow();
    qmRichTextEditorContainerWindow(const wxString& settingsName, wxImageCache* imageCache, wxWindow* parent,
                                    wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                                    int containerFlags = 0);
    qmRichTextEditorContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                                    int containerFlags = 0);
    ~qmRichTextEditorContainerWindow() override;

    // Adds container flag 4 (the line between the toolbars and the editor).
    bool Create(const wxString& settingsName, wxImageCache* imageCache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    void CreateMenus();

    // Overrides, in the base's order.
    // Empty here; the tool panes override it (+1 larger, -1 smaller, 0 "More...").
    void ChangeTextSize(int step) override;
    // Through the application's file opening (viewer commands, else the desktop).
    bool LaunchFile(const wxString& path) override;
    // Web addresses go to the application's HTML viewing.
    bool OpenURL(const wxString& address) override;
    void UpdateToolBarShown() override;
    void ApplyToolBarCustomisation(long style) override;
    void SetImageBrowserFolder(const wxString& folder) override;
    wxString GetImageBrowserFolder() override;
    void SetImageBrowserGeometry(const wxRect& rect) override;
    wxRect GetImageBrowserGeometry() override;
    void SetImageBrowserSashSize(int sash) override;
    int GetImageBrowserSashSize() override;
    // Installs one qmRichTextDropTarget on the control, unless there is no control or it has a target other
    // than the toolkit's built-in one for dragged text (which ours takes over).
    void SetupDropTarget() override;

    // The same operations under the names the application's panes use.
    bool LaunchFile(const wxString& fileName, wxWindow* parent);
    bool ViewHtmlFile(const wxString& fileName, wxWindow* parent);
    // The pane's description (shown or hidden as it says), or null when the settings name has none.
    wxToolBarCustomisationInfo* UpdateToolBarVisibility();
    void SaveImageBrowserGeometry(const wxRect& rect) { SetImageBrowserGeometry(rect); }
    wxRect LoadImageBrowserGeometry() { return GetImageBrowserGeometry(); }
    void SaveImageBrowserSashSize(int size) { SetImageBrowserSashSize(size); }
    int LoadImageBrowserSashSize() { return GetImageBrowserSashSize(); }
    void SetUpDropTarget() { SetupDropTarget(); }
    void InstallFileDropTarget() { SetupDropTarget(); }

    // The description of the settings name in the application's toolbar customisation manager, or null.
    wxToolBarCustomisationInfo* FindToolBarInfo() const;

    const wxString& GetSettingsName() const { return m_settingsName; }
    void SetSettingsName(const wxString& name) { m_settingsName = name; }
    wxMenu* GetTextSizeMenu() const { return m_textSizeMenu; }
    wxMenu* GetAppearanceMenu() const { return m_appearanceMenu; }

protected:
    void OnTextSizeTool(wxCommandEvent& event);
    void OnTextSizeLarger(wxCommandEvent& event);
    void OnTextSizeSmaller(wxCommandEvent& event);
    void OnTextSizeMore(wxCommandEvent& event);
    void OnUpdateTextSize(wxUpdateUIEvent& event);
    void OnPaneContextMenu(wxContextMenuEvent& event);
    void OnWindowAppearance(wxCommandEvent& event);

    wxString m_settingsName;
    wxMenu* m_textSizeMenu = nullptr;
    wxMenu* m_appearanceMenu = nullptr;
};

// Picture files dropped on a rich-text pane: each image file (by its extension), in the order dropped, is
// inserted at the caret; other files are skipped. An empty drop is refused. Rich text dragged within the
// control moves as with the pane's own target, which this one extends.
class qmRichTextDropTarget : public wxRichTextFileDropTarget
{
public:
    explicit qmRichTextDropTarget(wxRichTextEditorContainerWindow* container)
        : wxRichTextFileDropTarget(container), m_container(container)
    {
    }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames);

private:
    wxRichTextEditorContainerWindow* m_container;
};

// The application's artwork list answers here once it exists; until one is installed every id gives a null
// bitmap. Returns the previous finder.
using qmArtworkBitmapFinder = wxBitmap (*)(const wxString& artworkId);
qmArtworkBitmapFinder qmSetArtworkBitmapFinder(qmArtworkBitmapFinder finder);
wxBitmap qmFindArtworkBitmap(const wxString& artworkId);

// Appends the standard formatting tools of a rich-text pane's customisable toolbar. Always true.
bool AppendRichTextFormattingTools(wxToolBarCustomisationInfo& info);
// The user's editor text and background colours, margin and caret centring; a null control is ignored.
void ApplyRichTextEditorSettings(wxRichTextCtrl* ctrl);
void ApplyRichTextEditorSettings(wxRichTextCtrl* ctrl, const qmSettings& settings);
// The one way a margin reaches an editor: set on its buffer and, when it changed, laid out and shown at
// once. A null control is ignored.
void qmSetRichTextEditorMargin(wxRichTextCtrl* ctrl, int margin);
