#include "app/splashscreen.h"

qmSplashScreen::qmSplashScreen(const wxBitmap& bitmap, int milliseconds, qmSplashScreen** owner)
    : wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, milliseconds, nullptr, wxID_ANY,
                     wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR),
      m_owner(owner)
{
    if (m_owner)
        *m_owner = this;
}

qmSplashScreen::~qmSplashScreen()
{
    if (m_owner && *m_owner == this)
        *m_owner = nullptr;
}
