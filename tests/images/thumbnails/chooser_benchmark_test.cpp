// A measurement, not a test: how long the picture chooser takes to show a folder of 2,000 generated
// pictures the first time (thumbnails made from the files) and the second (thumbnails from the cache).
// Run by hand:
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

TEST(ChooserBenchmark, DISABLED_TwoThousandPicturesFirstAndSecondOpening)
{
    qmTempDir pictures;
    qmTempDir cacheDir;
    const int count = 2000;
    // Camera-sized JPEG files with some detail, and one in ten a PNG, which has no reduced decoding.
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
        ASSERT_TRUE((isPng ? png : jpeg).SaveFile(path, isPng ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_JPEG));
        ASSERT_TRUE(qmAgeFile(path));
    }
    printf("made %d pictures in %ld ms\n", count, making.Time());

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
