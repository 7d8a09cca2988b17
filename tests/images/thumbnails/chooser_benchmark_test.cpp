// A measurement, not a test: how long the picture chooser takes to show a folder of 2,000 generated
// pictures the first time (thumbnails made from the files) and the second (thumbnails from the cache).
// Also how long a user who pressed End waits for the rows in view. Run by hand:
//   xvfb-run -a build/tests/images/qm_images_tests --gtest_also_run_disabled_tests --gtest_filter='*ChooserBenchmark*'
// The timer's handler is called directly, so the figures are the work done, without the 10 ms pauses
// between ticks that the real timer adds (2,000 ticks: about 20 s of waiting on top).
#include "images/imagecache.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "picturefiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/stopwatch.h>

#include <cstdio>

namespace {

struct Timing
{
    long listMs;
    long fillMs;
    int loaded;
};

Timing OpenFolder(wxImageCache& cache, const wxString& folder)
{
    Timing timing{};
    wxStopWatch watch;
    wxCachedImageBrowserDialog dialog;
    dialog.SelectFile(folder);
    dialog.Create(&cache, nullptr);
    dialog.Show();
    dialog.Update();
    timing.listMs = watch.Time();
    watch.Start();
    while (dialog.IsLoading())
    {
        wxTimerEvent tick(dialog.GetLoadTimer());
        dialog.OnTimer(tick);
        dialog.WaitForBackgroundDecode();
    }
    timing.fillMs = watch.Time();
    for (int i = 0; i < dialog.GetThumbnailCtrl()->GetCount(); i++)
    {
        auto* item = wxDynamicCast(dialog.GetThumbnailCtrl()->GetItem(i), wxImageThumbnailItem);
        if (item && item->GetBitmap().IsOk())
            timing.loaded++;
    }
    return timing;
}

// Camera-sized JPEG files with some detail, and one in ten a PNG, which has no reduced decoding.
bool MakeBenchmarkPictures(qmTempDir& pictures, int count)
{
    wxImage jpeg(1024, 768);
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++)
            jpeg.SetRGB(x, y, x & 255, y & 255, (x * y) & 255);
    wxImage png = jpeg.Scale(640, 480);
    wxStopWatch making;
    for (int i = 0; i < count; i++)
    {
        const bool isPng = i % 10 == 9;
        const wxString path = pictures.File(wxString::Format(wxT("picture%04d.%s"), i, isPng ? "png" : "jpg"));
        if (!(isPng ? png : jpeg).SaveFile(path, isPng ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG) || !qmAgeFile(path))
            return false;
    }
    printf("made %d pictures in %ld ms\n", count, making.Time());
    return true;
}

bool RowsLoaded(wxThumbnailCtrl* ctrl, int first, int last)
{
    for (int i = first; i <= last; i++)
    {
        auto* item = wxDynamicCast(ctrl->GetItem(i), wxImageThumbnailItem);
        if (!item || !item->GetBitmap().IsOk())
            return false;
    }
    return true;
}

struct BottomRowsTiming
{
    int ticks = 0;
    long workMs = 0;
};

// Ticks and work until the rows at the bottom of the folder are filled. With scrollFirst the user has
// pressed End before the loading starts; without it the view stays at the top, and the loading reaches the
// bottom rows only by walking the items from the first, which is what the chooser did for every view
// before the rows in view went first.
BottomRowsTiming FillBottomRows(const wxString& folder, bool scrollFirst)
{
    BottomRowsTiming timing;
    wxCachedImageBrowserDialog dialog;
    dialog.SelectFile(folder);
    dialog.Create(nullptr, nullptr);
    dialog.Show();
    dialog.Update();
    wxThumbnailCtrl* ctrl = dialog.GetThumbnailCtrl();
    const int count = ctrl->GetCount();
    // The rows that End shows.
    ctrl->EnsureVisible(count - 1);
    int first = 0, last = -1;
    ctrl->GetVisibleRange(first, last);
    if (scrollFirst)
        ctrl->Select(count - 1, true);
    else
        ctrl->EnsureVisible(0);
    wxStopWatch watch;
    while (dialog.IsLoading() && !RowsLoaded(ctrl, first, count - 1))
    {
        wxTimerEvent tick(dialog.GetLoadTimer());
        dialog.OnTimer(tick);
        dialog.WaitForBackgroundDecode();
        timing.ticks++;
    }
    timing.workMs = watch.Time();
    printf("%s: rows %d-%d of %d filled after %d ticks, %ld ms of work, about %.1f s with the 10 ms timer\n",
           scrollFirst ? "scrolled to the end first (rows in view first)" : "walk from the first item",
           first, count - 1, count, timing.ticks, timing.workMs, (timing.workMs + timing.ticks * 10) / 1000.0);
    return timing;
}

// The figure: how long a user who pressed End in a 2,000-picture folder waits for the rows in view.
TEST(ChooserBenchmark, DISABLED_TwoThousandPicturesRowsInViewAtTheBottom)
{
    qmTempDir pictures;
    const int count = 2000;
    ASSERT_TRUE(MakeBenchmarkPictures(pictures, count));
    const BottomRowsTiming walk = FillBottomRows(pictures.Path(), false);
    const BottomRowsTiming inView = FillBottomRows(pictures.Path(), true);
    EXPECT_LT(inView.ticks, walk.ticks);
}

TEST(ChooserBenchmark, DISABLED_TwoThousandPicturesFirstAndSecondOpening)
{
    qmTempDir pictures;
    qmTempDir cacheDir;
    const int count = 2000;
    ASSERT_TRUE(MakeBenchmarkPictures(pictures, count));

    wxImageCache cache;
    cache.SetCacheFolder(cacheDir.Path());
    cache.SetIndexFileName(wxT("index.idx"));
    const Timing first = OpenFolder(cache, pictures.Path());
    EXPECT_EQ(first.loaded, count);

    wxImageCache reopened;
    reopened.SetCacheFolder(cacheDir.Path());
    reopened.SetIndexFileName(wxT("index.idx"));
    ASSERT_TRUE(reopened.LoadIndex());
    const Timing second = OpenFolder(reopened, pictures.Path());
    EXPECT_EQ(second.loaded, count);

    printf("first opening:  folder shown in %ld ms, all thumbnails made in %ld ms (%.2f ms each)\n", first.listMs,
           first.fillMs, double(first.fillMs) / count);
    printf("second opening: folder shown in %ld ms, all thumbnails from the cache in %ld ms (%.2f ms each)\n",
           second.listMs, second.fillMs, double(second.fillMs) / count);
}

} // namespace
