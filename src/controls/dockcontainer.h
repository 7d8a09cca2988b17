// A placeholder in a window's layout that holds one tool window, which the user can undock into
// a frame of its own (optionally full screen) and dock back.
//
// The owner creates the tool window as a child of the container and hands it over with
// SetToolWindow. While the tool is away the placeholder shows a notice and docks the tool back
// when clicked; closing the frame docks it back too. Derived containers may extend Dock and
// Undock, calling the base first. Operations that do not apply in the current state answer
// false and change nothing.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

class wxDC;
class wxDockContainerFrame;

class wxDockContainerWindow : public wxWindow
{
public:
    wxDockContainerWindow() { Init(); }
    wxDockContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    // Docks the tool first, so it never stays in a frame whose placeholder is gone.
    ~wxDockContainerWindow() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // "<application name> Tool".
    virtual wxString GetFrameTitle();
    // A 500 x 400 frame with the main frame's icon.
    virtual wxDockContainerFrame* CreateFrame(wxWindow* parent);
    // Leaves full screen by docking, else shows the tool full screen. Always true.
    virtual bool ToggleFullScreen();
    // Undocks into full screen, or puts an undocked frame into full screen.
    virtual bool ShowFullScreen();
    virtual bool Dock();
    virtual bool Undock(bool fullScreen = false);

    void SetToolWindow(wxWindow* window) { m_toolWindow = window; }
    wxWindow* GetToolWindow() const { return m_toolWindow; }
    bool IsDocked() const { return m_docked; }
    bool IsFullScreen() const { return m_fullScreen; }
    wxDockContainerFrame* GetFrame() const { return m_frame; }

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);

protected:
    // The notice shown while the tool is away, centred, starting at x 5 at least.
    void DrawUndockedNotice(wxDC& dc);

private:
    void Init();

    wxWindow* m_toolWindow;
    bool m_docked;
    bool m_fullScreen;
    wxDockContainerFrame* m_frame;

    wxDECLARE_CLASS(wxDockContainerWindow);
    wxDECLARE_NO_COPY_CLASS(wxDockContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// The frame that holds an undocked tool; closing it docks the tool back.
class wxDockContainerFrame : public wxFrame
{
public:
    wxDockContainerFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE)
    {
        Init();
        Create(parent, id, title, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);

    // Null once the container has taken the tool back, so closing does not dock twice.
    void SetContainer(wxDockContainerWindow* container) { m_container = container; }
    wxDockContainerWindow* GetContainer() const { return m_container; }
    void SetToolWindow(wxWindow* window) { m_toolWindow = window; }
    wxWindow* GetToolWindow() const { return m_toolWindow; }

    void OnCloseWindow(wxCloseEvent& event);

private:
    void Init()
    {
        m_container = nullptr;
        m_toolWindow = nullptr;
    }

    wxDockContainerWindow* m_container;
    wxWindow* m_toolWindow;

    wxDECLARE_CLASS(wxDockContainerFrame);
    wxDECLARE_NO_COPY_CLASS(wxDockContainerFrame);
    wxDECLARE_EVENT_TABLE();
};
