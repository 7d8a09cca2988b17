/*
 * Checks that a splash screen keeps itself above other windows and that the application drops its
 * pointer to it, whether the window is closed directly or by the application.
 */
#include "app/splashscreen.h"

#include "app/quillmereapp.h"
#include "apptestaccess.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

TEST(SplashScreen, AlwaysOnTopAndClosingClearsTheApplicationsPointer)
{
    std::unique_ptr<qmQuillmereApp> app = qmQuillmereAppTestAccess::MakeBesideTestProgram();
    wxAppConsole* running = wxApp::GetInstance();
    const wxBitmap picture(wxImage(40, 30));

    // The caller's style lacks it; the splash screen adds it.
    auto* splash = new qmSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, 321,
                                      wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    EXPECT_TRUE(splash->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(321, splash->GetId());
    qmQuillmereAppTestAccess::SetSplashScreen(*app, splash);

    // The application made above is the current instance just for the close; putting the running
    // one back makes wxTheApp below refer to the test program again.
    wxApp::SetInstance(app.get());
    EXPECT_EQ(splash, app->GetSplashScreen());
    EXPECT_TRUE(splash->Close(true));
    EXPECT_EQ(nullptr, app->GetSplashScreen());
    wxApp::SetInstance(running);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(splash)) << "the toolkit's own close handling still runs";
    // Closing merely schedules the window for deletion; idle processing is what deletes it.
    wxTheApp->ProcessIdle();

    // The application closing it itself forgets it first.
    auto* second = new qmSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr,
                                      wxID_ANY);
    qmQuillmereAppTestAccess::SetSplashScreen(*app, second);
    app->ShowSplashScreen(false);
    EXPECT_EQ(nullptr, app->GetSplashScreen());
    wxTheApp->ProcessIdle();
    qmQuillmereAppTestAccess::DestroyBesideTestProgram(app);
}
