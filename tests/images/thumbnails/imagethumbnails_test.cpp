// Picture items and the cached thumbnail control: fitting pictures into the image area, the cache, Exif
// thumbnail and file roads, and the timed loading driven by calling the timer handler.
#include "images/thumbnails/imagethumbnails.h"

#include "images/imagecache.h"
#include "images/jpegtestutil.h"
#include "picturefiles.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <set>

namespace {

class ImageThumbnailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("cached"));
        m_frame->SetClientSize(400, 300);
        m_cache.SetCacheFolder(m_cacheDir.Path());
        m_cache.SetIndexFileName(wxT("index.idx"));
    }
    void TearDown() override { delete m_frame; }

    wxCachedThumbnailCtrl* MakeCtrl(wxImageCache* cache)
    {
        auto* ctrl = new wxCachedThumbnailCtrl(cache, m_frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                               wxTHUMB_TEXT_LABEL | wxTHUMB_MULTIPLE_SELECT);
        m_frame->Show();
        return ctrl;
    }
    // Calls the timer handler until the loading ends; the count of ticks it took.
    int RunTimer(wxCachedThumbnailCtrl* ctrl)
    {
        int ticks = 0;
        while (ctrl->IsLoading() && ticks < 10000)
        {
            wxTimerEvent tick(ctrl->GetLoadTimer());
            ctrl->OnTimer(tick);
            ticks++;
        }
        return ticks;
    }
    std::set<wxString> ItemNames(wxThumbnailCtrl* ctrl)
    {
        std::set<wxString> names;
        for (int i = 0; i < ctrl->GetCount(); i++)
            names.insert(wxFileName(ctrl->GetItem(i)->GetFilename()).GetFullName());
        return names;
    }
    wxImageThumbnailItem* ImageItem(wxThumbnailCtrl* ctrl, int index)
    {
        return wxDynamicCast(ctrl->GetItem(index), wxImageThumbnailItem);
    }

    qmTempDir m_pictures;
    qmTempDir m_cacheDir;
    wxImageCache m_cache;
    wxFrame* m_frame = nullptr;
};

TEST_F(ImageThumbnailsTest, PicturesShrinkToTheImageAreaButAreNotEnlarged)
{
    wxThumbnailCtrl* ctrl = new wxThumbnailCtrl(m_frame);
    struct Case
    {
        const char* name;
        int w, h;
        wxSize expected;
    } cases[] = {
        {"a.png", 800, 600, {80, 60}}, {"b.png", 1024, 768, {80, 60}}, {"c.png", 100, 10, {80, 8}},
        {"d.png", 60, 40, {60, 40}},   {"e.jpg", 800, 600, {80, 60}},  {"f.JPG", 1600, 1200, {80, 60}},
        {"g.bmp", 300, 600, {40, 80}},
    };
    for (const Case& c : cases)
    {
        const wxString path = m_pictures.File(c.name);
        ASSERT_TRUE(qmWritePicture(path, c.w, c.h, *wxGREEN));
        wxImageThumbnailItem item(path);
        ASSERT_TRUE(item.Load(ctrl, false)) << c.name;
        ASSERT_TRUE(item.GetBitmap().IsOk()) << c.name;
        EXPECT_EQ(item.GetBitmap().GetSize(), c.expected) << c.name;
        EXPECT_TRUE(qmNearColour(qmCentreColour(item.GetBitmap()), *wxGREEN)) << c.name;
    }
}

TEST_F(ImageThumbnailsTest, LoadingKeepsTheBitmapUnlessForcedAndFailsQuietly)
{
    wxThumbnailCtrl* ctrl = new wxThumbnailCtrl(m_frame);
    const wxString path = m_pictures.File(wxT("p.png"));
    ASSERT_TRUE(qmWritePicture(path, 200, 100, *wxBLUE));
    wxImageThumbnailItem item(path);
    ASSERT_TRUE(item.Load(ctrl, false));
    const wxSize loaded = item.GetBitmap().GetSize();

    // The file no longer decodes: a load without forcing does not read it, a forced one fails and keeps
    // the bitmap it had.
    ASSERT_TRUE(qmWriteFileBytes(path, "not a picture"));
    qmLogCapture log;
    EXPECT_TRUE(item.Load(ctrl, false));
    EXPECT_FALSE(item.Load(ctrl, true));
    EXPECT_EQ(item.GetBitmap().GetSize(), loaded);

    wxImageThumbnailItem missing(m_pictures.File(wxT("gone.png")));
    EXPECT_FALSE(missing.Load(ctrl, false));
    wxImageThumbnailItem folder(m_pictures.Path());
    EXPECT_FALSE(folder.Load(ctrl, false));
    wxImageThumbnailItem broken(path);
    EXPECT_FALSE(broken.Load(ctrl, false));
    EXPECT_FALSE(broken.GetBitmap().IsOk());
    EXPECT_TRUE(log.GetEntries().empty()) << log.All();
}

TEST_F(ImageThumbnailsTest, DrawingCentresTheBitmap)
{
    wxThumbnailCtrl* ctrl = new wxThumbnailCtrl(m_frame);
    wxImageThumbnailItem item(wxT("x.png"));
    wxImage red(20, 10);
    red.SetRGB(wxRect(0, 0, 20, 10), 255, 0, 0);
    item.SetBitmap(wxBitmap(red));
    wxBitmap canvas(80, 80);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        EXPECT_TRUE(item.Draw(dc, ctrl, wxRect(0, 0, 80, 80), 0));
    }
    const wxImage out = canvas.ConvertToImage();
    EXPECT_EQ(out.GetRed(30, 35), 255);
    EXPECT_EQ(out.GetGreen(30, 35), 0);
    EXPECT_EQ(out.GetGreen(29, 35), 255); // white left of the bitmap
    EXPECT_EQ(out.GetGreen(30, 45), 255); // and under it
}

TEST_F(ImageThumbnailsTest, ShowFolderListsPictureFilesOnceAndLoadsThemOnTimerTicks)
{
    for (const char* name : {"a.jpg", "d.png", "E.JPG", "f.gif"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 120, 90));
    ASSERT_TRUE(qmWritePicture(m_pictures.File("b.ico"), 32, 32));
    m_pictures.Write("c.txt", "text");
    m_pictures.Write("noext", "text");
    m_pictures.Write(".hidden.png", "x");
    wxFileName::Mkdir(m_pictures.File("sub.png"));

    wxCachedThumbnailCtrl* ctrl = MakeCtrl(&m_cache);
    ctrl->ShowFolder(m_pictures.Path());
    EXPECT_EQ(ItemNames(ctrl), (std::set<wxString>{"a.jpg", "d.png", "E.JPG", "f.gif"}));
    EXPECT_TRUE(ctrl->IsLoading());
    EXPECT_EQ(ctrl->GetLoadIndex(), 0);
    for (int i = 0; i < ctrl->GetCount(); i++)
        EXPECT_FALSE(ImageItem(ctrl, i)->GetBitmap().IsOk());

    // One item per tick, then one more tick finds the end.
    EXPECT_EQ(RunTimer(ctrl), 5);
    EXPECT_FALSE(ctrl->IsLoading());
    EXPECT_EQ(ctrl->GetLoadIndex(), -1);
    EXPECT_TRUE(ctrl->GetPendingFiles().empty());
    for (int i = 0; i < ctrl->GetCount(); i++)
        EXPECT_TRUE(ImageItem(ctrl, i)->GetBitmap().IsOk()) << i;
    // Every thumbnail made went into the cache under its file name.
    for (const char* name : {"a.jpg", "d.png", "E.JPG", "f.gif"})
        EXPECT_NE(m_cache.FindItem(name), nullptr) << name;
    EXPECT_EQ(m_cache.FindItem("e.jpg"), nullptr);

    // The same folder again is not listed again.
    ASSERT_TRUE(qmWritePicture(m_pictures.File("z.png"), 20, 20));
    ctrl->ShowFolder(m_pictures.Path());
    EXPECT_EQ(ctrl->GetCount(), 4);
    EXPECT_FALSE(ctrl->IsLoading());
}

TEST_F(ImageThumbnailsTest, AFolderWithoutPicturesLeavesTheControlEmptyAndIdle)
{
    m_pictures.Write("c.txt", "text");
    wxCachedThumbnailCtrl* ctrl = MakeCtrl(&m_cache);
    ctrl->ShowFolder(m_pictures.Path());
    EXPECT_EQ(ctrl->GetCount(), 0);
    EXPECT_FALSE(ctrl->IsLoading());
    ctrl->ShowFolder(m_pictures.File("missing"));
    EXPECT_EQ(ctrl->GetCount(), 0);
    EXPECT_FALSE(ctrl->IsLoading());
}

TEST_F(ImageThumbnailsTest, ASecondShowingTakesThumbnailsFromTheCacheWithoutReadingFiles)
{
    for (const char* name : {"one.png", "two.jpg", "three.bmp"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 300, 200, *wxBLUE));
    {
        wxCachedThumbnailCtrl* ctrl = MakeCtrl(&m_cache);
        ctrl->ShowFolder(m_pictures.Path());
        RunTimer(ctrl);
        ctrl->Destroy();
        ASSERT_TRUE(m_cache.Flush());
    }
    // Spoil the files but keep their times: only the cache can give pictures now.
    for (const char* name : {"one.png", "two.jpg", "three.bmp"})
    {
        ASSERT_TRUE(qmWriteFileBytes(m_pictures.File(name), "garbage"));
        ASSERT_TRUE(qmAgeFile(m_pictures.File(name)));
    }
    wxImageCache reopened;
    reopened.SetCacheFolder(m_cacheDir.Path());
    reopened.SetIndexFileName(wxT("index.idx"));
    ASSERT_TRUE(reopened.LoadIndex());
    wxCachedThumbnailCtrl* ctrl = MakeCtrl(&reopened);
    ctrl->ShowFolder(m_pictures.Path());
    RunTimer(ctrl);
    ASSERT_EQ(ctrl->GetCount(), 3);
    for (int i = 0; i < 3; i++)
    {
        const wxBitmap& bitmap = ImageItem(ctrl, i)->GetBitmap();
        ASSERT_TRUE(bitmap.IsOk()) << i;
        EXPECT_EQ(bitmap.GetSize(), wxSize(80, 53)) << i;
        EXPECT_TRUE(qmNearColour(qmCentreColour(bitmap), *wxBLUE)) << i;
    }
}

TEST_F(ImageThumbnailsTest, JpegFilesUseTheirExifThumbnail)
{
    // The picture is red, its embedded thumbnail blue: a blue cell proves the thumbnail was used.
    const std::string jpeg = qmMakeSolidJpeg(800, 600, {255, 0, 0});
    const std::string thumbnail = qmMakeSolidJpeg(160, 120, {0, 0, 255});
    const std::string withExif = qmInsertSegment(jpeg, 0xE1, qmMakeExifPayload(true, {{274, 3, 1, 1}}, thumbnail));
    const wxString path = m_pictures.Write("camera.jpg", withExif);
    ASSERT_TRUE(qmAgeFile(path));

    wxCachedThumbnailCtrl* ctrl = MakeCtrl(nullptr);
    ctrl->ShowFolder(m_pictures.Path());
    RunTimer(ctrl);
    ASSERT_EQ(ctrl->GetCount(), 1);
    const wxBitmap& bitmap = ImageItem(ctrl, 0)->GetBitmap();
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(80, 60));
    EXPECT_TRUE(qmNearColour(qmCentreColour(bitmap), *wxBLUE));
}

TEST_F(ImageThumbnailsTest, AddCachedFilesStopsAtTheFirstNameWithoutAnEntry)
{
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 100, 100));
    ASSERT_TRUE(m_cache.SetFolder(m_pictures.Path()));
    wxImage small(80, 80);
    small.SetRGB(wxRect(0, 0, 80, 80), 0, 255, 0);
    ASSERT_TRUE(m_cache.AddImage(small, wxT("x.jpg"), wxSize(80, 80)));
    ASSERT_TRUE(m_cache.AddImage(small, wxT("z.jpg"), wxSize(80, 80)));

    wxCachedThumbnailCtrl* ctrl = MakeCtrl(&m_cache);
    wxArrayString names;
    names.Add("x.jpg");
    names.Add("y.jpg");
    names.Add("z.jpg");
    ctrl->AddCachedFiles(names);
    ASSERT_EQ(ctrl->GetCount(), 1);
    EXPECT_TRUE(ImageItem(ctrl, 0)->GetBitmap().IsOk());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "y.jpg");
    EXPECT_EQ(names[1], "z.jpg");
}

TEST_F(ImageThumbnailsTest, ClickHandlerLoadsAtOnceAndAltTogglesTheTag)
{
    ASSERT_TRUE(qmWritePicture(m_pictures.File("a.png"), 50, 50));
    wxCachedThumbnailCtrl* ctrl = MakeCtrl(nullptr);
    ctrl->ShowFolder(m_pictures.Path());
    ctrl->StopLoading();
    ASSERT_FALSE(ImageItem(ctrl, 0)->GetBitmap().IsOk());

    wxThumbnailEvent click(wxEVT_THUMBNAIL_LEFT_CLICK, ctrl->GetId());
    click.SetIndex(0);
    click.SetFlags(wxTHUMB_ALT_DOWN);
    ctrl->OnThumbnailLeftClick(click);
    EXPECT_TRUE(ImageItem(ctrl, 0)->GetBitmap().IsOk());
    EXPECT_TRUE(ctrl->IsTagged(0));
    ctrl->OnThumbnailLeftClick(click);
    EXPECT_FALSE(ctrl->IsTagged(0));

    ctrl->SelectFile(m_pictures.File("a.png"));
    EXPECT_EQ(ctrl->GetSelectedFilename(), m_pictures.File("a.png"));
}

// The cached control loads through the same loader as the picture chooser: a large picture of a format
// without reduced decoding goes to the worker, from the timer as from a click, and the selected picture
// loads ahead of the walk.
TEST_F(ImageThumbnailsTest, LargePicturesGoToTheWorkerAndTheSelectedOneLoadsFirst)
{
    // Noise does not compress, so the file is well over the size that goes to the worker.
    wxImage noise(1000, 800);
    unsigned char* data = noise.GetData();
    unsigned state = 777;
    for (int i = 0; i < 1000 * 800 * 3; i++)
    {
        state = state * 1103515245u + 12345u;
        data[i] = (unsigned char)(state >> 16);
    }
    for (const char* name : {"a-big.png", "c-big.png"})
    {
        ASSERT_TRUE(noise.SaveFile(m_pictures.File(name), wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(qmAgeFile(m_pictures.File(name)));
    }
    ASSERT_TRUE(qmWritePicture(m_pictures.File("b-small.png"), 40, 30));

    wxCachedThumbnailCtrl* ctrl = MakeCtrl(&m_cache);
    ctrl->ShowFolder(m_pictures.Path());
    ASSERT_EQ(ctrl->GetCount(), 3);
    int big = -1, small = -1, other = -1;
    for (int i = 0; i < 3; i++)
    {
        const wxString name = wxFileName(ctrl->GetItem(i)->GetFilename()).GetFullName();
        (name == "a-big.png" ? big : name == "b-small.png" ? small : other) = i;
    }
    // The selected picture first, whatever its place in the folder's order.
    ctrl->Select(small, true);
    wxTimerEvent tick(ctrl->GetLoadTimer());
    ctrl->OnTimer(tick);
    EXPECT_TRUE(ImageItem(ctrl, small)->GetBitmap().IsOk());
    EXPECT_FALSE(ctrl->IsDecodingInBackground());

    // A click on a large picture starts its decode and returns at once; the timer takes the result.
    wxThumbnailEvent click(wxEVT_THUMBNAIL_LEFT_CLICK, ctrl->GetId());
    click.SetIndex(big);
    ctrl->OnThumbnailLeftClick(click);
    EXPECT_TRUE(ctrl->IsDecodingInBackground());
    EXPECT_FALSE(ImageItem(ctrl, big)->GetBitmap().IsOk());
    ctrl->WaitForBackgroundDecode();
    ctrl->OnTimer(tick);
    EXPECT_FALSE(ctrl->IsDecodingInBackground());
    ASSERT_TRUE(ImageItem(ctrl, big)->GetBitmap().IsOk());
    EXPECT_EQ(ImageItem(ctrl, big)->GetBitmap().GetSize(), wxSize(80, 64));
    EXPECT_NE(m_cache.FindItem("a-big.png"), nullptr);

    // The other large one goes to the worker from the timer too; leaving the folder drops it.
    ctrl->OnTimer(tick);
    EXPECT_TRUE(ctrl->IsDecodingInBackground());
    qmTempDir empty;
    ctrl->ShowFolder(empty.Path());
    EXPECT_FALSE(ctrl->IsDecodingInBackground());
    EXPECT_EQ(ctrl->GetCount(), 0);
}

} // namespace
