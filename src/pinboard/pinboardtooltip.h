// A note's tool tip: a small popup with an HTML page beside the note, hidden again after a while; and
// the drop target that hands dropped files to the board control.
#pragma once

#include <wx/dnd.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

class WXDLLIMPEXP_FWD_HTML wxHtmlWindow;
class wxPinboardCtrl;

class wxPinboardToolTip : public wxPopupWindow
{
public:
    wxPinboardToolTip(wxPinboardCtrl* ctrl, wxWindow* parent);
    ~wxPinboardToolTip() override;

    // Lays the page out at most maxWidth wide and sizes the tip to it.
    void SetHtml(const wxString& html);
    // Beside the note (screen rectangle), right of it unless that passes the control's right edge, and
    // kept inside the control.
    void Position(const wxRect& noteRect);
    void StartHideTimer() { m_timer.StartOnce(m_displayTime); }
    wxTimer& GetTimer() { return m_timer; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxPinboardCtrl* m_ctrl;
    wxHtmlWindow* m_htmlWindow;
    int m_maxWidth = 150;
    int m_gap = 10;
    int m_displayTime = 5000;
    wxTimer m_timer;
};

class wxPinboardFileDropTarget : public wxFileDropTarget
{
public:
    explicit wxPinboardFileDropTarget(wxPinboardCtrl* ctrl) : m_ctrl(ctrl) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

private:
    wxPinboardCtrl* m_ctrl;
};
