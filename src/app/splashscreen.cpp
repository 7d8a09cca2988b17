#include "app/splashscreen.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"

wxBEGIN_EVENT_TABLE(qmSplashScreen, wxSplashScreen)
    EVT_CLOSE(qmSplashScreen::OnCloseWindow)
wxEND_EVENT_TABLE()

qmSplashScreen::qmSplashScreen(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent,
                               wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxSplashScreen(bitmap, splashStyle, milliseconds, parent, id, pos, size, style | wxSTAY_ON_TOP)
{
}

qmSplashScreen::~qmSplashScreen()
{
    // Destroyed without a close (the toolkit's clean-up at exit): the pointer goes all the same.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ForgetSplashScreen(this);
}

void qmSplashScreen::OnCloseWindow(wxCloseEvent& event)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ForgetSplashScreen(this);
    // The toolkit's own handling destroys the window.
    event.Skip();
}
