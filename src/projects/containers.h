// The windows that host document views in a project frame's client area.
//
// pmMultiDocumentContainerWindow fills the client area and works in one of two modes: single mode, where
// one shared pmContainerWindow shows one document at a time, and tabbed mode, where every opened
// document has a pmContainerWindow of its own and a navigation bar with one tab per document lies below.
// Each view creates a pmViewContainerWindow panel that stacks its tool bar, the document header
// (pmHeaderWindow, projects/headerwindow.h) and its main window. The project manager decides which
// container receives a document and binds views to containers; these classes are the windows only.
#pragma once
#include <wx/panel.h>
#include <wx/window.h>

#include "projects/document.h"
#include "projects/documentdrag.h"
#include "projects/tabctrl.h"

class wxMenu;
class pmHeaderWindow;
class pmDocumentNavigationBar;

// Window and command ids of the containers.
enum
{
    pmID_DOCUMENT_HEADER = 605,
    pmID_TITLE_EDITOR = 608,
    pmID_DOCUMENT_TABS = 675,
    pmID_CLOSE_DOCUMENT = 753
};

// Hosts the views shown in it; its client area is the current view's panel. It deletes, when it goes,
// the hosted views the manager does not hold in its own list.
class pmContainerWindow : public wxWindow
{
public:
    pmContainerWindow() = default;
    pmContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxCLIP_CHILDREN);
    ~pmContainerWindow() override;

    // A hosted view of the same class as view when there is one (the caller then deletes view and
    // reuses the answer); else view, now hosted.
    pmView* AddView(pmView* view);
    pmView* GetCurrentView() const { return m_currentView; }
    void SetCurrentView(pmView* view) { m_currentView = view; }
    const pmViewList& GetViews() const { return m_views; }

private:
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}

    pmView* m_currentView = nullptr;
    pmViewList m_views;

    wxDECLARE_DYNAMIC_CLASS(pmContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// A view's panel: tool bar, header, main window from the top. Never takes the focus itself.
class pmViewContainerWindow : public wxPanel
{
public:
    pmViewContainerWindow() = default;
    pmViewContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Makes the header on first use (id 605), shows it and sets its title.
    void SetHeaderText(const wxString& title);
    void HideHeader();
    pmHeaderWindow* GetHeader() const { return m_header; }
    wxWindow* GetMainWindow() const { return m_mainWindow; }
    void SetMainWindow(wxWindow* window) { m_mainWindow = window; }
    pmView* GetView() const { return m_view; }
    void SetView(pmView* view) { m_view = view; }
    bool AcceptsFocus() const override { return false; }
    // Places tool bar, header and main window; runs on every size event.
    void LayoutPanel();
    // The header's height when laid out: twice its title's height in the default interface font; 0
    // when the header is hidden or missing.
    int GetHeaderLayoutHeight() const;

private:
    void OnSize(wxSizeEvent& event);

    pmHeaderWindow* m_header = nullptr;
    wxWindow* m_mainWindow = nullptr;
    pmView* m_view = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmViewContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// The navigation bar's tab control: a tab strip along the bottom with a "&Close Document" menu.
class pmDocumentTabCtrl : public pmTabCtrl
{
public:
    pmDocumentTabCtrl() = default;
    pmDocumentTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "tabCtrl")
        : pmTabCtrl(parent, id, pos, size, style, name)
    {
    }
    ~pmDocumentTabCtrl() override;

    wxMenu* GetContextMenu() const { return m_contextMenu; }

private:
    void OnRightDown(wxMouseEvent& event);

    wxMenu* m_contextMenu = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmDocumentTabCtrl);
    wxDECLARE_EVENT_TABLE();
};

class pmMultiDocumentContainerWindow : public wxPanel
{
public:
    pmMultiDocumentContainerWindow() = default;
    pmMultiDocumentContainerWindow(bool tabbed, wxWindow* parent, wxWindowID id,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxTAB_TRAVERSAL);

    // The client area, less the navigation bar below it in tabbed mode.
    wxRect GetContentRect() const;
    void LayoutContents();
    int IndexOf(pmContainerWindow* window) const;
    bool ShowContainer(pmContainerWindow* window, bool selectTab, bool force = false);
    pmContainerWindow* GetContainerForNewDocument(bool tabbed);
    // Answers the window current afterwards (the first remaining one when the removed one was current).
    pmContainerWindow* RemoveContainer(pmContainerWindow* window);
    void SetTabbed(bool tabbed);
    bool IsTabbed() const { return m_tabbed; }
    bool AcceptsFocus() const override { return false; }

    pmContainerWindow* GetCurrentContainer() const { return m_currentContainer; }
    pmContainerWindow* GetSingleContainer() const { return m_singleContainer; }
    pmDocumentNavigationBar* GetNavigationBar() const { return m_navigationBar; }
    size_t GetContainerCount() const { return m_containers.size(); }
    pmContainerWindow* GetContainer(size_t index) const { return m_containers[index]; }

private:
    void OnSize(wxSizeEvent& event);
    void UpdateFrameTitleFor(pmContainerWindow* window);

    std::vector<pmContainerWindow*> m_containers;
    pmContainerWindow* m_currentContainer = nullptr;
    pmContainerWindow* m_singleContainer = nullptr;
    pmDocumentNavigationBar* m_navigationBar = nullptr;
    bool m_tabbed = false;

    wxDECLARE_DYNAMIC_CLASS(pmMultiDocumentContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// The strip below the documents in tabbed mode: one tab per per-document container window.
class pmDocumentNavigationBar : public wxWindow
{
public:
    pmDocumentNavigationBar() = default;
    pmDocumentNavigationBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(100, 30), long style = wxBORDER_NONE);

    virtual void DeleteTab(int index);
    virtual void InsertTab(int index);
    virtual void SetTabTitle(int index);
    virtual void SelectTab(int index);

    pmDocumentTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    const pmDocumentDrag& GetDrag() const { return m_drag; }

private:
    pmMultiDocumentContainerWindow* GetMultiContainer() const;
    pmView* GetCurrentView() const;
    wxString TitleAt(int index) const;
    void OnSize(wxSizeEvent& event);
    void OnTabChanged(pmTabCtrlEvent& event);
    // The document of the tab in front and selected in the project tree.
    void ShowTabDocument(int index);
    // The document drag that starts on the bar: the header's gesture, always allowed.
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // The same gesture started on the tab control, which covers the bar.
    void OnTabsMouse(wxMouseEvent& event);

    pmDocumentTabCtrl* m_tabCtrl = nullptr;
    pmDocumentDrag m_drag;
    bool m_selecting = false;

    wxDECLARE_DYNAMIC_CLASS(pmDocumentNavigationBar);
};
