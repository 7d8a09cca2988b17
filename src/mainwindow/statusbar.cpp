/*
 * Lays out the status bar's three fields and keeps the optional timer display over the last one.
 * The constructor creates the display and registers it with the application's countdown timer,
 * OnSize places it whenever the bar changes size, and the destructor takes it off the timer again.
 */
#include "mainwindow/statusbar.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "toolhost/windowhelpers.h"
#include "controls/countdowntimer.h"
#include "controls/lednumber.h"
#include "foundation/kindcast.h"
#include "mainwindow/mainframe.h"

wxBEGIN_EVENT_TABLE(cnStatusBar, wxStatusBar)
    EVT_SIZE(cnStatusBar::OnSize)
wxEND_EVENT_TABLE()

namespace
{
wxCountdownTimer* StatusBarCountdownTimer()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetCountdownTimer() : nullptr;
}
} // namespace

cnStatusBar::cnStatusBar(wxWindow* parent, bool withTimer)
    : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP, wxT("statusBar"))
{
    // The -1 field takes what the fixed ones leave: of a bar 1000 pixels wide, about 580.
    const int widths[] = {-1, 300, 120};
    SetFieldsCount(3, widths);
    if (withTimer)
    {
        m_timerDisplay = new wxTimerCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxLED_ALIGN_CENTER | wxBORDER_NONE);
        m_timerDisplay->SetTime(0, 3);
        m_timerDisplay->Bind(wxEVT_LEFT_DOWN, &cnStatusBar::OnTimerDisplayClick, this);
        if (wxCountdownTimer* timer = StatusBarCountdownTimer())
            timer->InsertListener(m_timerDisplay);
    }
    ApplyThemePanelColour(this);
}

// The display is a child window and still exists here, since the base class destroys the children
// later. It must leave the timer's listeners before that, or the timer would go on notifying a
// destroyed window.
cnStatusBar::~cnStatusBar()
{
    if (m_timerDisplay)
        if (wxCountdownTimer* timer = StatusBarCountdownTimer())
            timer->RemoveListener(m_timerDisplay);
}

void cnStatusBar::OnSize(wxSizeEvent& event)
{
    wxRect field;
    if (m_timerDisplay && GetFieldRect(2, field))
        m_timerDisplay->SetSize(field.x + 2, field.y + 2, field.width - 4, field.height - 4);
    // Passed on so that the status bar's own size handling still runs.
    event.Skip();
}

void cnStatusBar::OnTimerDisplayClick(wxMouseEvent& event)
{
    if (auto* frame = qmDynamicCast<qmMainFrame>(GetParent()))
        frame->ShowTimerDialog();
    else
        event.Skip();
}
