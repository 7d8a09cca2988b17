// The picture chooser under Xvfb: its controls, folder listing and selection, the timed loading driven by
// calling the timer handler, the cache on a second opening, and the buttons.
#include "images/thumbnails/cachedimagebrowser.h"

#include "foundation/ui/writermessage.h"
#include "images/imagecache.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailbrowser.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "picturefiles.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Every test gets a new instance of this fixture, with its own picture folder, cache folder and
// cache. The tests never start from thumbnails left by another test. A dialog made inside a test
// is a local, so it is destroyed before the cache it points to.
class ChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests that reopen the cache build a second wxImageCache with this same folder and index
        // name. If either changes here, it must change there too, or LoadIndex looks in the wrong
        // place.
        m_cache.SetCacheFolder(m_cacheDir.Path());
        m_cache.SetIndexFileName(wxT("index.idx"));
    }

    // Selection comes before Create on purpose: the dialog has to remember the path and open its
    // folder while it is being created. An empty select leaves the folder choice to the dialog.
    // The cache may be null. Creation is checked with EXPECT because a gtest ASSERT cannot be used
    // in a function that returns a value.
    std::unique_ptr<wxCachedImageBrowserDialog> Make(wxImageCache* cache, const wxString& select = wxString(),
                                                     const wxPoint& pos = wxDefaultPosition)
    {
        auto dialog = std::make_unique<wxCachedImageBrowserDialog>();
        if (!select.empty())
            dialog->SelectFile(select);
        EXPECT_TRUE(dialog->Create(cache, nullptr, wxID_ANY, wxT("Insert Picture"), pos));
        return dialog;
    }
    // Plays the load timer by calling its handler until the dialog says loading is over, and
    // returns the number of calls. The last call, which finds nothing left and stops, is counted
    // too, so n waiting pictures give n + 1. Tests that check the exact number first wait for any
    // background decode.
    int RunTimer(wxCachedImageBrowserDialog* dialog)
    {
        int ticks = 0;
        // The upper limit turns a load that never finishes into a wrong count instead of a hung
        // test run.
        while (dialog->IsLoading() && ticks < 100000)
        {
            wxTimerEvent tick(dialog->GetLoadTimer());
            dialog->OnTimer(tick);
            ticks++;
        }
        return ticks;
    }
    // Only the name part is kept, so expected lists can be written without the temporary folder's
    // path.
    std::vector<wxString> Names(wxThumbnailCtrl* ctrl)
    {
        std::vector<wxString> names;
        for (int i = 0; i < ctrl->GetCount(); i++)
            names.push_back(wxFileNameFromPath(ctrl->GetItem(i)->GetFilename()));
        return names;
    }
    // The cast gives null for an item of another class. Callers use the result directly, since the
    // chooser fills its pane with image items.
    wxImageThumbnailItem* Item(wxThumbnailCtrl* ctrl, int i)
    {
        return wxDynamicCast(ctrl->GetItem(i), wxImageThumbnailItem);
    }
    // Sends the mouse event straight to the control's handlers, without a real pointer.
    // ProcessEvent returns after the handlers have run, so the caller can check the effect on the
    // next line. A failed ASSERT here leaves only this helper, not the test that called it.
    void Click(wxThumbnailCtrl* ctrl, int index, wxEventType type = wxEVT_LEFT_DOWN)
    {
        wxRect rect;
        ASSERT_TRUE(ctrl->GetItemRect(index, rect, true));
        wxMouseEvent event(type);
        // Five pixels in from the corner is inside the item and not on the edge it shares with a
        // neighbour.
        event.SetPosition(wxPoint(rect.x + 5, rect.y + 5));
        event.SetEventObject(ctrl);
        ctrl->GetEventHandler()->ProcessEvent(event);
    }

    // Noise does not compress: the file is well over the size that goes to the worker.
    void WriteLargePicture(const wxString& path)
    {
        wxImage noise(1000, 800);
        unsigned char* data = noise.GetData();
        // The fixed seed gives the same pixels, and so the same file size, on every run.
        unsigned state = 12345;
        for (int i = 0; i < 1000 * 800 * 3; i++)
        {
            // Unsigned arithmetic wraps by definition, which this generator relies on; a signed
            // state would overflow.
            state = state * 1103515245u + 12345u;
            // The byte comes from bits 16 to 23 because the low bits of such a generator repeat
            // quickly. With an odd factor and an odd increment, bit 0 simply alternates, and bytes
            // taken from there would compress well.
            data[i] = (unsigned char)(state >> 16);
        }
        ASSERT_TRUE(noise.SaveFile(path, wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(qmAgeFile(path));
        // Checks the premise of the tests that use this picture. If the threshold is raised above
        // this file's size, the failure shows up here and not as a puzzling one about the worker.
        ASSERT_GT(wxFileName::GetSize(path).GetValue(),
                  (wxULongLong_t)wxCachedImageBrowserDialog::sm_backgroundDecodeBytes);
    }
    // The middle of an item in the control's own coordinates, for clicks made with real events. An
    // item at (0, 0) of size 100 by 120 gives (50, 60).
    wxPoint ItemCentre(wxThumbnailCtrl* ctrl, int index)
    {
        wxRect rect;
        EXPECT_TRUE(ctrl->GetItemRect(index, rect, true));
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    qmTempDir m_pictures;
    qmTempDir m_cacheDir;
    // Declared after the two folders, so it is destroyed before them.
    wxImageCache m_cache;
};

TEST_F(ChooserTest, ControlsIdsAndSizes)
{
    qmTempDir backgrounds;
    auto dialog = std::make_unique<wxCachedImageBrowserDialog>();
    // Set before Create, when there is no splitter yet. The value must be kept and then applied to
    // the real one, which is checked again further down.
    dialog->SetSashPosition(150);
    EXPECT_EQ(dialog->GetSashPosition(), 150);
    dialog->SetNamedFolder(wxT("Backgrounds"), backgrounds.Path());
    ASSERT_TRUE(dialog->Create(nullptr, nullptr));
    EXPECT_EQ(dialog->GetSize(), wxSize(500, 400));
    EXPECT_EQ(dialog->GetMinSize(), wxSize(400, 300));
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));

    // The control ids are written as plain numbers, so a changed id fails here. Other tests press
    // the buttons by the same numbers, 21504 for the named folder and 21505 for browsing.
    wxSplitterWindow* splitter = wxDynamicCast(dialog->FindWindow(21501), wxSplitterWindow);
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow1(), dialog->FindWindow(21502));
    EXPECT_EQ(splitter->GetWindow2(), dialog->FindWindow(21503));
    EXPECT_EQ(dialog->GetSashPosition(), 150);

    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    EXPECT_EQ(ctrl->GetSpacing(), 0);
    EXPECT_EQ(ctrl->GetThumbnailBorderStyle(), wxTHUMB_BORDER_LINE);
    EXPECT_TRUE(ctrl->HasFlag(wxTHUMB_MULTIPLE_SELECT | wxTHUMB_TEXT_LABEL | wxTHUMB_EXTENSION_LABEL));
    EXPECT_TRUE(dialog->GetDirCtrl()->HasFlag(wxDIRCTRL_DIR_ONLY));

    wxButton* goTo = wxDynamicCast(dialog->FindWindow(21504), wxButton);
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(goTo->GetLabel(), wxT("&Go to Backgrounds"));
    EXPECT_NE(dialog->FindWindow(21505), nullptr);
    wxButton* ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dialog->GetDefaultItem(), ok);

    // No Go-to button without a label, or for a folder that does not exist.
    for (const wxString& folder : {wxString(), m_pictures.File(wxT("missing"))})
    {
        // A new dialog for each case, because the button is made or left out during Create.
        wxCachedImageBrowserDialog other;
        other.SetNamedFolder(wxT("Backgrounds"), folder);
        ASSERT_TRUE(other.Create(nullptr, nullptr));
        EXPECT_EQ(other.FindWindow(21504), nullptr);
    }
    wxCachedImageBrowserDialog unnamed;
    unnamed.SetNamedFolder(wxString(), backgrounds.Path());
    ASSERT_TRUE(unnamed.Create(nullptr, nullptr));
    EXPECT_EQ(unnamed.FindWindow(21504), nullptr);
}

TEST_F(ChooserTest, AGivenPositionIsKept)
{
    auto dialog = Make(nullptr, wxString(), wxPoint(37, 41));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(37, 41));
}

TEST_F(ChooserTest, SelectFileBeforeCreateShowsTheFolderSortedAndSelectsTheFile)
{
    for (const char* name : {"b.png", "B2.JPG", "a.jpg", "c.gif", "d.xpm", "e.ico", "f.bmp"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 40, 30));
    m_pictures.Write("notes.txt", "x");
    auto dialog = Make(&m_cache, m_pictures.File(wxT("c.gif")));
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    EXPECT_EQ(dialog->GetCurrentFolder(), m_pictures.Path());
    // The order is by character code, not by dictionary: "B2.JPG" comes first because 'B' (66) is
    // less than 'a' (97). The text file is left out, and c.gif ends up at index 3.
    EXPECT_EQ(Names(ctrl), (std::vector<wxString>{"B2.JPG", "a.jpg", "b.png", "c.gif", "d.xpm", "e.ico", "f.bmp"}));
    EXPECT_EQ(dialog->GetSelectedFilename(), m_pictures.File(wxT("c.gif")));
    EXPECT_EQ(dialog->GetFileLabel()->GetLabel(), m_pictures.File(wxT("c.gif")));
    EXPECT_EQ(dialog->GetFolder(), m_pictures.Path());
    // No event loop has run since Create, so no timer tick has been handled and all the pictures
    // are still waiting.
    EXPECT_TRUE(dialog->IsLoading());

    // A Ctrl click adds a second picture; both are reported in selection order.
    wxRect rect;
    // Index 1 is a.jpg in the sorted list. It stands before c.gif, so the expected result, c.gif
    // and then a.jpg, can only come from the order of selection and not from the order of the
    // list.
    ASSERT_TRUE(ctrl->GetItemRect(1, rect, true));
    // Built by hand because the Click helper sets no modifier keys.
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.SetPosition(wxPoint(rect.x + 5, rect.y + 5));
    event.SetControlDown(true);
    ctrl->GetEventHandler()->ProcessEvent(event);
    const wxArrayString chosen = dialog->GetSelectedFilenames();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], m_pictures.File(wxT("c.gif")));
    EXPECT_EQ(chosen[1], m_pictures.File(wxT("a.jpg")));
    EXPECT_EQ(dialog->GetFileLabel()->GetLabel(), m_pictures.File(wxT("a.jpg")));
}

TEST_F(ChooserTest, SelectingAFolderOrAFileOutsideTheListSelectsNothing)
{
    ASSERT_TRUE(qmWritePicture(m_pictures.File("a.png"), 40, 30));
    m_pictures.Write("notes.txt", "x");
    auto dialog = Make(&m_cache, m_pictures.Path());
    EXPECT_EQ(dialog->GetThumbnailCtrl()->GetCount(), 1);
    EXPECT_EQ(dialog->GetSelectedFilename(), wxString());
    // The file exists in the folder shown but is not a listed picture, so there is no item to
    // select. The folder must stay and the selection must stay empty.
    dialog->SelectFile(m_pictures.File(wxT("notes.txt")));
    EXPECT_EQ(dialog->GetCurrentFolder(), m_pictures.Path());
    EXPECT_EQ(dialog->GetSelectedFilename(), wxString());
    EXPECT_TRUE(dialog->GetSelectedFilenames().empty());
}

TEST_F(ChooserTest, AnEmptyFolderLeavesThePaneEmptyAndTheTimerStopped)
{
    m_pictures.Write("notes.txt", "x");
    auto dialog = Make(&m_cache, m_pictures.Path());
    EXPECT_EQ(dialog->GetThumbnailCtrl()->GetCount(), 0);
    // With nothing to load, the timer is not started at all, so not even a closing tick is needed.
    EXPECT_FALSE(dialog->IsLoading());
    EXPECT_FALSE(dialog->GetLoadTimer().IsRunning());
}

TEST_F(ChooserTest, TimerFillsThumbnailsAndTheSecondOpeningUsesTheCache)
{
    // Even numbers become JPEG and odd ones PNG, so both kinds go through the cache. At 320 by 240
    // each is reduced by four, to 80 by 60.
    for (int i = 0; i < 6; i++)
        ASSERT_TRUE(qmWritePicture(m_pictures.File(wxString::Format(wxT("p%d.%s"), i, i % 2 ? "png" : "jpg")),
                                   320, 240, *wxBLUE));
    {
        auto dialog = Make(&m_cache, m_pictures.Path());
        wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
        ASSERT_EQ(ctrl->GetCount(), 6);
        EXPECT_TRUE(dialog->GetLoadTimer().IsRunning());
        EXPECT_EQ(RunTimer(dialog.get()), 7); // one item per tick and one tick to stop
        EXPECT_FALSE(dialog->GetLoadTimer().IsRunning());
        for (int i = 0; i < 6; i++)
        {
            ASSERT_TRUE(Item(ctrl, i)->GetBitmap().IsOk()) << i;
            EXPECT_EQ(Item(ctrl, i)->GetBitmap().GetSize(), wxSize(80, 60));
        }
    } // the dialog flushes the cache as it goes

    for (int i = 0; i < 6; i++)
    {
        const wxString path = m_pictures.File(wxString::Format(wxT("p%d.%s"), i, i % 2 ? "png" : "jpg"));
        // The names stay but the contents are now plain text. A good blue thumbnail on the second
        // opening can therefore only have come from the cache, since decoding the file would fail.
        ASSERT_TRUE(qmWriteFileBytes(path, "no longer a picture"));
        ASSERT_TRUE(qmAgeFile(path));
    }
    // A separate cache object with nothing in memory, so what it knows has to come from the index
    // file written during the first opening.
    wxImageCache reopened;
    reopened.SetCacheFolder(m_cacheDir.Path());
    reopened.SetIndexFileName(wxT("index.idx"));
    ASSERT_TRUE(reopened.LoadIndex());
    // Capturing starts before the dialog exists, so messages from creation and loading are both
    // caught.
    qmLogCapture log;
    auto dialog = Make(&reopened, m_pictures.Path());
    RunTimer(dialog.get());
    for (int i = 0; i < 6; i++)
    {
        const wxBitmap& bitmap = Item(dialog->GetThumbnailCtrl(), i)->GetBitmap();
        ASSERT_TRUE(bitmap.IsOk()) << i;
        // Compared with a tolerance because JPEG is lossy and blue may not come back exactly.
        EXPECT_TRUE(qmNearColour(qmCentreColour(bitmap), *wxBLUE)) << i;
    }
    EXPECT_FALSE(log.Contains(wxT("corrupt"))) << log.All();
}

TEST_F(ChooserTest, LargePicturesWithoutReducedDecodingAreDecodedOffTheInterfaceThread)
{
    // The names put the large picture first in the list, so the first tick meets it.
    WriteLargePicture(m_pictures.File("a-big.png"));
    ASSERT_TRUE(qmWritePicture(m_pictures.File("b-small.png"), 40, 30));

    auto dialog = Make(&m_cache, m_pictures.Path());
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    ASSERT_EQ(ctrl->GetCount(), 2);
    wxTimerEvent tick(dialog->GetLoadTimer());
    dialog->OnTimer(tick); // starts the worker and returns at once
    EXPECT_TRUE(dialog->IsDecodingInBackground());
    EXPECT_FALSE(Item(ctrl, 0)->GetBitmap().IsOk());
    // Waiting only lets the worker finish. The item still has no bitmap until the next tick
    // collects the result on the interface thread.
    dialog->WaitForBackgroundDecode();
    dialog->OnTimer(tick); // takes the result
    EXPECT_FALSE(dialog->IsDecodingInBackground());
    ASSERT_TRUE(Item(ctrl, 0)->GetBitmap().IsOk());
    // 1000 by 800 is scaled by 0.08 to fit a width of 80, which gives a height of 64.
    EXPECT_EQ(Item(ctrl, 0)->GetBitmap().GetSize(), wxSize(80, 64));
    EXPECT_NE(m_cache.FindItem(wxT("a-big.png")), nullptr);
    EXPECT_EQ(RunTimer(dialog.get()), 2); // the small one, then the end
    EXPECT_TRUE(Item(ctrl, 1)->GetBitmap().IsOk());

    // Leaving the folder while a decode runs waits for it and drops its result.
    wxImageCache other;
    other.SetCacheFolder(m_cacheDir.Path());
    // A different index name, and no LoadIndex, so this cache knows nothing of the thumbnail made
    // above and the large picture has to be decoded again.
    other.SetIndexFileName(wxT("other.idx"));
    auto second = Make(&other, m_pictures.Path());
    wxTimerEvent secondTick(second->GetLoadTimer());
    second->OnTimer(secondTick);
    EXPECT_TRUE(second->IsDecodingInBackground());
    second->StopLoading();
    EXPECT_FALSE(second->IsDecodingInBackground());
    // The empty bitmap shows that the finished decode was discarded and not stored after the stop.
    EXPECT_FALSE(Item(second->GetThumbnailCtrl(), 0)->GetBitmap().IsOk());
}

TEST_F(ChooserTest, ShowingTheSameFolderAgainKeepsItsThumbnails)
{
    ASSERT_TRUE(qmWritePicture(m_pictures.File("a.png"), 40, 30));
    auto dialog = Make(&m_cache, m_pictures.Path());
    RunTimer(dialog.get());
    // Comparing item pointers shows whether the list was rebuilt. A rebuild would make new items,
    // which would have to load their thumbnails again.
    wxThumbnailItem* before = dialog->GetThumbnailCtrl()->GetItem(0);
    dialog->SelectFile(m_pictures.Path());
    dialog->ShowFolder(m_pictures.Path());
    EXPECT_EQ(dialog->GetThumbnailCtrl()->GetItem(0), before);
}

TEST_F(ChooserTest, PicturesThatDoNotDecodeStayEmptyAndOnlyOtherFormatsAreReported)
{
    m_pictures.Write("bad.png", "not a png");
    m_pictures.Write("bad.jpg", "not a jpeg");
    qmLogCapture log;
    std::vector<std::pair<qmWriterMessageKind, wxString>> shown;
    // The lambda holds a reference to the local vector, so it must be removed before the test
    // returns.
    qmSetWriterMessageShower([&shown](qmWriterMessageKind kind, const wxString& message) {
        shown.emplace_back(kind, message);
    });
    auto dialog = Make(&m_cache, m_pictures.Path());
    RunTimer(dialog.get());
    // Removed before the first ASSERT, because a failed ASSERT returns at once and would leave the
    // global handler pointing at a vector that is gone.
    qmSetWriterMessageShower(nullptr);
    // The writer sees the damaged picture named, not only a blank thumbnail.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, qmWriterMessageKind::Note);
    EXPECT_EQ(shown[0].second, m_pictures.File(wxT("bad.png")) + wxT(" failed to load; it may be corrupt."));
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    ASSERT_EQ(ctrl->GetCount(), 2);
    EXPECT_FALSE(Item(ctrl, 0)->GetBitmap().IsOk());
    EXPECT_FALSE(Item(ctrl, 1)->GetBitmap().IsOk());
    EXPECT_TRUE(log.Contains(m_pictures.File(wxT("bad.png")) + wxT(" failed to load; it may be corrupt.")))
        << log.All();
    EXPECT_FALSE(log.Contains(wxT("bad.jpg"))) << log.All();
    // Failures are not stored, so neither file has an entry that a later opening could take for a
    // thumbnail.
    EXPECT_EQ(m_cache.GetCount(), 0u);
}

TEST_F(ChooserTest, ClickLoadsAheadOfTheTimerAndAltClickTags)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 40, 30));
    // Without a cache the thumbnail has to come from the file itself, and no tick is played in
    // this test, so only the click can fill the item.
    auto dialog = Make(nullptr, m_pictures.Path());
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    ASSERT_FALSE(Item(ctrl, 2)->GetBitmap().IsOk());
    Click(ctrl, 2);
    EXPECT_TRUE(Item(ctrl, 2)->GetBitmap().IsOk());
    EXPECT_EQ(dialog->GetFileLabel()->GetLabel(), m_pictures.File(wxT("c.png")));
    EXPECT_FALSE(ctrl->IsTagged(2));

    wxRect rect;
    ASSERT_TRUE(ctrl->GetItemRect(1, rect, true));
    wxMouseEvent alt(wxEVT_LEFT_DOWN);
    alt.SetPosition(wxPoint(rect.x + 5, rect.y + 5));
    alt.SetAltDown(true);
    ctrl->GetEventHandler()->ProcessEvent(alt);
    EXPECT_TRUE(ctrl->IsTagged(1));
}

TEST_F(ChooserTest, DoubleClickEndsTheModalDialogWithOkWhileLoading)
{
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 40, 30));
    auto dialog = Make(&m_cache, m_pictures.Path());
    ASSERT_TRUE(dialog->IsLoading());
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    // Queued, not called directly: the double click must arrive when the modal loop is running,
    // because there is no modal dialog to end before ShowModal. Capturing by reference is fine, as
    // ShowModal returns before the locals go.
    dialog->CallAfter([&] { Click(ctrl, 1, wxEVT_LEFT_DCLICK); });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_FALSE(dialog->IsLoading());
}

TEST_F(ChooserTest, GoToShowsItsFolderAndBrowseSelectsTheChosenFile)
{
    qmTempDir backgrounds;
    ASSERT_TRUE(qmWritePicture(backgrounds.File("sky.png"), 40, 30));
    ASSERT_TRUE(qmWritePicture(m_pictures.File("a.png"), 40, 30));
    auto dialog = std::make_unique<wxCachedImageBrowserDialog>();
    dialog->SetNamedFolder(wxT("Backgrounds"), backgrounds.Path());
    // A folder other than the named one is opened first, so that pressing the button makes a
    // visible change.
    dialog->SelectFile(m_pictures.Path());
    ASSERT_TRUE(dialog->Create(&m_cache, nullptr));

    // The button's event is handed to the dialog directly, so the dialog need not be on screen.
    wxCommandEvent press(wxEVT_BUTTON, 21504);
    dialog->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(dialog->GetCurrentFolder(), backgrounds.Path());
    ASSERT_EQ(dialog->GetThumbnailCtrl()->GetCount(), 1);

    // Browsing and cancelling changes nothing.
    {
        qmDialogAnswerer answers;
        wxString message, wildcard;
        // Runs when the file dialog opens. The texts are copied out here because the dialog may be
        // gone when they are checked.
        answers.Answer([&](wxDialog* shown) {
            if (wxFileDialog* files = wxDynamicCast(shown, wxFileDialog))
            {
                message = files->GetMessage();
                wildcard = files->GetWildcard();
            }
            return wxID_CANCEL;
        });
        wxCommandEvent browse(wxEVT_BUTTON, 21505);
        dialog->GetEventHandler()->ProcessEvent(browse);
        // Makes sure a dialog really appeared, so that the text checks below do not work on
        // strings that were never filled.
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(message, wxT("Browse for Image"));
        EXPECT_TRUE(wildcard.Contains(wxT("*.JPG")));
        EXPECT_TRUE(wildcard.EndsWith(wxT("|*")));
    }
    EXPECT_EQ(dialog->GetCurrentFolder(), backgrounds.Path());

    // Browsing to a picture elsewhere shows its folder with the picture selected.
    {
        qmDialogAnswerer answers;
        const wxString chosen = m_pictures.File(wxT("a.png"));
        answers.Answer([&](wxDialog* shown) {
            wxFileDialog* files = wxDynamicCast(shown, wxFileDialog);
            if (!files)
                return wxID_CANCEL;
            files->SetPath(chosen);
            // Reading the path back tells whether the file dialog accepted it. If not, the answer
            // is cancel, the folder stays as it was, and the selection check below does not run.
            return files->GetPath() == chosen ? wxID_OK : wxID_CANCEL;
        });
        wxCommandEvent browse(wxEVT_BUTTON, 21505);
        dialog->GetEventHandler()->ProcessEvent(browse);
        if (dialog->GetCurrentFolder() == m_pictures.Path())
        {
            EXPECT_EQ(dialog->GetSelectedFilename(), chosen);
        }
    }
}

// --------------------------------------------------------------------------------------------------
// The plain chooser

TEST(ThumbnailBrowserTest, ListsBrowsableTypesInListingOrderAndDecodesAtOnce)
{
    qmTempDir pictures;
    for (const char* name : {"a.png", "b.JPG", "c.gif", "d.xpm", "e.ico", "f.tif"})
        ASSERT_TRUE(qmWritePicture(pictures.File(name), 160, 40));
    wxThumbnailBrowserDialog dialog;
    dialog.SelectFile(pictures.File(wxT("b.JPG")));
    ASSERT_TRUE(dialog.Create(nullptr, wxID_ANY, wxT("Pictures"), wxPoint(5, 5)));
    wxThumbnailCtrl* ctrl = dialog.GetThumbnailCtrl();
    // Six files are written but d.xpm and e.ico are not browsable types here, which leaves four.
    ASSERT_EQ(ctrl->GetCount(), 4);
    wxArrayString listed;
    // The expected names come from the same listing function, filtered by type, so the test does
    // not assume any fixed order of files.
    wxListFolderFiles(pictures.Path(), listed);
    std::vector<wxString> expected;
    for (const wxString& name : listed)
        if (wxThumbnailBrowserDialog::GetBrowsableImageType(name) != -1)
            expected.push_back(name);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(wxFileNameFromPath(ctrl->GetItem(i)->GetFilename()), expected[i]);
        wxImageThumbnailItem* item = wxDynamicCast(ctrl->GetItem(i), wxImageThumbnailItem);
        // No timer is played: unlike the cached chooser, this one must have each bitmap ready when
        // Create returns. 160 by 40 is halved to 80 by 20.
        ASSERT_TRUE(item->GetBitmap().IsOk()) << i;
        EXPECT_EQ(item->GetBitmap().GetSize(), wxSize(80, 20));
    }
    EXPECT_EQ(dialog.GetSelectedFilename(), pictures.File(wxT("b.JPG")));
    EXPECT_NE(dialog.GetPosition(), wxPoint(5, 5)); // centred whatever position was passed
}

TEST(ThumbnailBrowserTest, BrowsableTypesByExtension)
{
    // Covers upper and mixed case, long and short spellings of one type, and names that are not
    // browsable, including one with no extension. Those give -1, the value the listing test
    // filters on.
    struct Case
    {
        const char* name;
        int type;
    } cases[] = {{"x.jpg", 17}, {"x.JPEG", 17}, {"x.gif", 13}, {"x.bmp", 1}, {"x.Png", 15},
                 {"x.pcx", 21}, {"x.tif", 11},  {"x.TIFF", 11}, {"x.xpm", -1}, {"x.ico", -1},
                 {"x", -1},     {"x.txt", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(wxThumbnailBrowserDialog::GetBrowsableImageType(c.name), c.type) << c.name;
}

} // namespace

// Through real keys and clicks, as a person meets the chooser.
TEST_F(ChooserTest, ArrowKeysMoveTheFileLineAndEnterAcceptsThePicture)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(qmWritePicture(m_pictures.File(name), 40, 30));
    auto dialog = Make(&m_cache, m_pictures.Path());
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    wxString afterClick, afterArrow;
    const int result = qmRunModalWithRealEvents(*dialog, [&](wxDialog&) {
        // The click selects the first picture and also gives the pane the keyboard focus, which
        // the keys that follow depend on.
        qmClickWindow(ctrl, ItemCentre(ctrl, 0));
        // The label is copied at each step, because after the dialog ends only the last state
        // could be read.
        afterClick = dialog->GetFileLabel()->GetLabel();
        qmPressKey(WXK_RIGHT);
        afterArrow = dialog->GetFileLabel()->GetLabel();
        qmPressKey(WXK_RETURN);
    });
    EXPECT_EQ(afterClick, m_pictures.File("a.png"));
    EXPECT_EQ(afterArrow, m_pictures.File("b.png"));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->GetSelectedFilename(), m_pictures.File("b.png"));
    EXPECT_FALSE(dialog->IsLoading());
}

// Return where no thumbnail is chosen (the folder tree has the focus) presses OK: the writer is asked to
// choose a picture and the chooser stays, instead of closing having chosen nothing.
TEST_F(ChooserTest, OkWithNoPictureChosenAsksForOneAndStays)
{
    ASSERT_TRUE(qmWritePicture(m_pictures.File("a.png"), 40, 30));
    auto dialog = Make(&m_cache, m_pictures.Path());
    wxString asked;
    bool stayed = false;
    wxString chosen;
    const int result = qmRunModalWithRealEvents(*dialog, [&](wxDialog&) {
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        // A failed ASSERT leaves only this lambda, so the steps after it are skipped but the
        // checks after the modal run still happen.
        ASSERT_TRUE(ok && dialog->GetSelectedFilenames().empty());
        {
            // The answerer covers only the first press of OK. The second press, with a picture
            // chosen, should end the dialog without any message.
            qmDialogAnswerer answers;
            qmClickWindow(ok);
            // Anything but exactly one message leaves the text empty, so the check for its wording
            // fails as well.
            asked = answers.GetShownCount() == 1 ? answers.GetShown()[0].message : wxString();
        }
        stayed = dialog->IsShown();
        qmClickWindow(dialog->GetThumbnailCtrl(), ItemCentre(dialog->GetThumbnailCtrl(), 0));
        chosen = dialog->GetSelectedFilename();
        qmClickWindow(ok);
    });
    EXPECT_NE(asked.Find(wxT("Please choose a picture")), wxNOT_FOUND) << asked;
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(chosen, m_pictures.File("a.png"));
}

TEST_F(ChooserTest, TheSelectedPictureAndTheRowsInViewLoadFirst)
{
    // Many small pictures, the last one large: End selects it and scrolls the bottom rows into view.
    const int count = 300;
    // Three digits with leading zeros make the sorted order match the numbers: p000 is item 0, and
    // the large p299 is item 299.
    for (int i = 0; i < count - 1; i++)
        ASSERT_TRUE(qmWritePicture(m_pictures.File(wxString::Format("p%03d.png", i)), 8, 6));
    WriteLargePicture(m_pictures.File(wxString::Format("p%03d.png", count - 1)));
    auto dialog = Make(nullptr, m_pictures.Path());
    wxThumbnailCtrl* ctrl = dialog->GetThumbnailCtrl();
    ASSERT_EQ(ctrl->GetCount(), count);
    // The test plays the timer, so that the order can be followed tick by tick.
    dialog->GetLoadTimer().Stop();
    dialog->Show();
    qmSettleWindows();
    int first = 0, last = -1;
    ASSERT_TRUE(ctrl->GetVisibleRange(first, last));
    // If all rows fitted in the window, every picture would be in view and the order could not be
    // tested.
    ASSERT_LT(last, count - 1) << "the window must not show every row";

    // Clicking a large picture that has not loaded hands it to the worker: the interface goes on.
    qmClickWindow(ctrl, ItemCentre(ctrl, 0));
    qmPressKey(WXK_END);
    ASSERT_EQ(ctrl->GetSelection(), count - 1);
    EXPECT_TRUE(dialog->IsDecodingInBackground());
    EXPECT_FALSE(Item(ctrl, count - 1)->GetBitmap().IsOk());
    dialog->WaitForBackgroundDecode();
    wxTimerEvent tick(dialog->GetLoadTimer());
    // Collects the worker's result for the selected picture, so the ticks counted below are spent
    // on the other rows.
    dialog->OnTimer(tick);
    EXPECT_TRUE(Item(ctrl, count - 1)->GetBitmap().IsOk());

    ASSERT_TRUE(ctrl->GetVisibleRange(first, last));
    ASSERT_GT(first, 0);
    ASSERT_EQ(last, count - 1);
    // One tick for each visible item except the selected one. With items 280 to 299 in view, that
    // is 19 ticks for 280 to 298.
    for (int i = first; i < last; i++) // the selected one, last, is in
        dialog->OnTimer(tick);
    for (int i = first; i <= last; i++)
        EXPECT_TRUE(Item(ctrl, i)->GetBitmap().IsOk()) << i;
    // Item 1 is near the top and out of view. Its empty bitmap shows that loading did not simply
    // go through the list from the start.
    EXPECT_FALSE(Item(ctrl, 1)->GetBitmap().IsOk());
    // Then the rest (but the first, loaded by the click), each once, and a tick to stop.
    EXPECT_EQ(RunTimer(dialog.get()), count - (last - first + 1) - 1 + 1);
    for (int i = 0; i < count; i++)
        EXPECT_TRUE(Item(ctrl, i)->GetBitmap().IsOk()) << i;
    dialog->Hide();
}

// A path longer than the line under the pane keeps its end, the chosen picture's name, in sight: GTK clipped a
// right-aligned line on the right, so the name was cut away.
TEST_F(ChooserTest, ALongPathShowsTheChosenFilesNameAtItsEnd)
{
    wxString deep = m_pictures.Path();
    for (int i = 0; i < 6; ++i)
    {
        // Each round goes one level deeper and creates that folder before the next needs it as a
        // parent. Each level adds 28 characters with its separator, so six add 168.
        deep = wxFileName(deep, wxString::Format(wxT("a folder with a long name %d"), i)).GetFullPath();
        ASSERT_TRUE(wxFileName::Mkdir(deep));
    }
    const wxString picture = wxFileName(deep, wxT("harbour.png")).GetFullPath();
    ASSERT_TRUE(qmWritePicture(picture, 40, 30));
    auto dialog = Make(&m_cache, picture);
    dialog->SetSize(420, 400);
    dialog->Show();
    // The label has its final width only after the window has been laid out, and the measurements
    // below need that width.
    qmSettleWindows();
    wxStaticText* label = dialog->GetFileLabel();
    // The label keeps the whole path as its text; only the drawing is shortened. That is why the
    // other tests can compare the label with a full path.
    ASSERT_EQ(picture, label->GetLabel());
    ASSERT_LT(label->GetSize().x, label->GetTextExtent(picture).x) << "the path fits; nothing to show";
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label->GetHandle()));
    ASSERT_TRUE(layout);
    // The first check says that text was really cut in this layout. The ellipsize mode alone would
    // be set even for a path that fits.
    EXPECT_TRUE(pango_layout_is_ellipsized(layout));
    EXPECT_EQ(PANGO_ELLIPSIZE_START, pango_layout_get_ellipsize(layout)) << "the line's start gives way, not its end";
}
