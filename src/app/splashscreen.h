// The picture shown while the program starts. It always stays on top of the other windows. It goes
// when its time runs out, when it is clicked or when the application closes it; closing it clears the
// application's pointer to it, so the application never holds a dead window.
#pragma once

#include <wx/splash.h>

class qmSplashScreen : public wxSplashScreen
{
public:
    qmSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent, wxWindowID id,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR);
    ~qmSplashScreen() override;

private:
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
