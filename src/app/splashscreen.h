// The picture shown while the program starts. It destroys itself when its time runs out or it is
// clicked; the owner's pointer to it is cleared then, so the owner never holds a dead window.
#pragma once

#include <wx/splash.h>

class qmSplashScreen : public wxSplashScreen
{
public:
    // owner, when given, is set to this window and cleared when the window goes.
    qmSplashScreen(const wxBitmap& bitmap, int milliseconds, qmSplashScreen** owner);
    ~qmSplashScreen() override;

private:
    qmSplashScreen** m_owner;
};
