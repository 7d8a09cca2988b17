// Hand-run figures, not timed tests:
//   qm_dialogs_tests --gtest_also_run_disabled_tests --gtest_filter='*PictureBrowserBenchmark*'
#include "dialogs/picturebrowser.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <chrono>
#include <cstdio>

namespace {

// Returns the time passed as fractional milliseconds. The steady clock never runs backwards, so a
// change of the system time cannot spoil a figure.
double PictureBenchmarkMilliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

class BenchmarkPictureBrowser : public wxPictureBrowser
{
public:
    BenchmarkPictureBrowser()
        : wxPictureBrowser(nullptr, wxID_ANY, "Benchmark", wxDefaultPosition, wxSize(1100, 850))
    {
    }
    // Supplies the prepared list, so no folder scan enters the figures.
    bool FindPictures(wxArrayString& files) override
    {
        files = pictures;
        return true;
    }
    void Step()
    {
        // ProcessEvent runs the handler before it returns, so the whole step falls between the two
        // clock readings.
        wxCommandEvent next(wxEVT_MENU, ID_PICTURE_BROWSER_NEXT);
        GetEventHandler()->ProcessEvent(next);
    }
    void Idle()
    {
        // Calls the idle handler directly, so the preparation happens inside the measured span and
        // not whenever the event loop falls idle.
        wxIdleEvent idle;
        OnIdle(idle);
    }
    wxArrayString pictures;
};

} // namespace

TEST(PictureBrowserBenchmark, DISABLED_StepThroughTwentyLargePhotos)
{
    qmTempDir folder;
    // One 6000 x 4000 photo-like picture (gradients and texture, so the JPEG is not trivially small),
    // copied twenty times.
    wxImage photo(6000, 4000);
    unsigned char* rgb = photo.GetData();
    for (int y = 0; y < 4000; ++y)
        for (int x = 0; x < 6000; ++x, rgb += 3)
        {
            // Red rises from left to right, 127 at x = 3000, and green from top to bottom. Blue
            // moves by 7 per column and 13 per row and wraps at 256, which gives the texture.
            rgb[0] = static_cast<unsigned char>(x * 255 / 6000);
            rgb[1] = static_cast<unsigned char>(y * 255 / 4000);
            rgb[2] = static_cast<unsigned char>((x * 7 + y * 13) % 256);
        }
    photo.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    const wxString first = folder.File("photo00.jpg");
    ASSERT_TRUE(photo.SaveFile(first, wxBITMAP_TYPE_JPEG));
    // Releases the 72,000,000 bytes of pixels (6000 x 4000 x 3) before anything is timed.
    photo.Destroy();

    BenchmarkPictureBrowser* browser = new BenchmarkPictureBrowser;
    browser->pictures.push_back(first);
    for (int i = 1; i < 20; ++i)
    {
        const wxString path = folder.File(wxString::Format("photo%02d.jpg", i));
        ASSERT_TRUE(wxCopyFile(first, path));
        browser->pictures.push_back(path);
    }
    browser->Show();
    // Lets pending size events arrive, since pictures are scaled to the window's size.
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    const wxSize window = browser->GetPictureWindow()->GetClientSize();

    auto start = std::chrono::steady_clock::now();
    wxImage full;
    ASSERT_TRUE(full.LoadFile(first, wxBITMAP_TYPE_JPEG));
    browser->ScaleToFit(full);
    const double fullDecode = PictureBenchmarkMilliseconds(start);

    ASSERT_TRUE(browser->StartBrowsing());
    // Cold: the cache is emptied before each step, so the step decodes its picture.
    double cold = 0;
    // These eight steps go from picture 0 to 8 and the next eight to 16, so with twenty pictures
    // no step wraps round.
    for (int i = 0; i < 8; ++i)
    {
        browser->ClearCache(false);
        start = std::chrono::steady_clock::now();
        browser->Step();
        cold += PictureBenchmarkMilliseconds(start);
    }
    // Prepared: idle time decodes the neighbours first, the step only shows.
    double idle = 0, prepared = 0;
    for (int i = 0; i < 8; ++i)
    {
        // Idle time is summed apart from the step, so the cost moved out of the step stays
        // visible.
        start = std::chrono::steady_clock::now();
        browser->Idle();
        idle += PictureBenchmarkMilliseconds(start);
        start = std::chrono::steady_clock::now();
        browser->Step();
        prepared += PictureBenchmarkMilliseconds(start);
    }
    printf("picture window %d x %d; full decode and scale of one photo %.1f ms\n", window.x, window.y, fullDecode);
    printf("step, cold %.1f ms; idle preparation %.1f ms; step with the neighbour prepared %.1f ms\n", cold / 8,
           idle / 8, prepared / 8);
    // The picture on display must match the size of the fully decoded and scaled one, or the
    // figures would compare different work.
    EXPECT_EQ(browser->GetPictureWindow()->GetPicture().GetSize(), full.GetSize());
    // A top-level window is ended with Destroy, which lets pending events finish before the frame
    // is deleted.
    browser->Destroy();
}
