/*
 * Drives the picture browser frame through a subclass that supplies the file list and records each
 * load. StartBrowsing fetches the list and shows its first picture; commands then move the current
 * index, and idle handling fills the cache slots beside it. Tests compare the load record with the
 * cache entries to see what was reused and what was decoded again. Pictures are scaled to the
 * picture window, so the fixture lets the frame reach its final size before browsing starts.
 * ShowModal blocks, so what has to happen inside its loop is queued with CallAfter beforehand.
 */
#include "dialogs/picturebrowser.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Writes a picture of one colour. The tests tell pictures apart by size, so the content does not
// matter. Gives false if the file cannot be saved.
bool WriteBrowserPicture(const wxString& path, int width, int height, wxBitmapType type = wxBITMAP_TYPE_PNG)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 90, 200);
    return image.SaveFile(path, type);
}

// The list comes from the test; every load is counted.
class TestPictureBrowser : public wxPictureBrowser
{
public:
    // Options of 0 give the plain browser, without a caption window.
    explicit TestPictureBrowser(int options = 0)
        : wxPictureBrowser(nullptr, wxID_ANY, "Pictures", wxDefaultPosition, wxSize(400, 300),
                           wxDEFAULT_FRAME_STYLE, options)
    {
    }

    // Reports success even for an empty list, which leaves it to StartBrowsing to refuse to browse
    // nothing.
    bool FindPictures(wxArrayString& files) override
    {
        files = pictures;
        return true;
    }
    bool LoadPicture(int index, wxPictureBrowserEntry& entry) override
    {
        // Recorded before the base class tries to load, so failed attempts count too. That is what
        // lets a test see that a failure is not repeated.
        loads.push_back(index);
        return wxPictureBrowser::LoadPicture(index, entry);
    }
    // Keeps the rectangle in memory and does not call the base class, so a test can count the
    // saves and compare the value.
    void SaveGeometry(const wxRect& rect) override { savedGeometry.push_back(rect); }

    // Runs the idle handler at once, so a test decides when neighbours are prepared instead of
    // waiting for the event loop.
    void Idle()
    {
        wxIdleEvent idle;
        OnIdle(idle);
    }
    // Sends the command straight to the handlers and returns when they are done. The enabled state
    // is not asked, so a command can be run whose button is disabled.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
    }
    // Asks the update handlers as the toolkit would. A fresh event counts as disabled, so true
    // means that a handler enabled the command.
    bool IsCommandEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // The size as displayed, after any scaling to the window, which can be smaller than the size
    // in the file.
    wxSize ShownSize() const { return GetPictureWindow()->GetPicture().GetSize(); }

    wxArrayString pictures;
    std::vector<int> loads;
    std::vector<wxRect> savedGeometry;
};

// Ends the frame with Destroy instead of delete, as wxWidgets expects for top-level windows:
// deletion waits until pending events are handled.
struct PictureBrowserDestroyer
{
    void operator()(wxPictureBrowser* browser) const { browser->Destroy(); }
};
using PictureBrowserPtr = std::unique_ptr<TestPictureBrowser, PictureBrowserDestroyer>;

// Five pictures of different sizes in a temporary folder, and a browser whose picture window is
// laid out at a known size.
struct PictureBrowserFixture
{
    explicit PictureBrowserFixture(int options = 0) : browser(new TestPictureBrowser(options))
    {
        // Each size is different and small enough to be shown unscaled, so ShownSize tells which
        // picture is on display: picture 3 is 60 x 50.
        const wxSize sizes[] = {{30, 20}, {40, 30}, {50, 40}, {60, 50}, {70, 60}};
        for (int i = 0; i < 5; ++i)
        {
            const wxString path = folder.File(wxString::Format("p%d.png", i));
            EXPECT_TRUE(WriteBrowserPicture(path, sizes[i].x, sizes[i].y));
            browser->pictures.push_back(path);
        }
        browser->SetClientSize(400, 300);
        browser->Show();
        // The frame's final size arrives from the display after it is shown.
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
    }

    // Declared before the browser, so it is built first and torn down last: the browser is told to
    // go before the folder with its pictures is.
    qmTempDir folder;
    PictureBrowserPtr browser;
};

} // namespace

TEST(PictureBrowser, BuildsButtonsMenusAndBlackWindows)
{
    TestPictureBrowser plain;
    EXPECT_EQ(plain.GetName(), "frame");
    EXPECT_EQ(plain.GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(plain.GetCaptionWindow(), nullptr);
    ASSERT_NE(plain.GetPictureWindow(), nullptr);
    EXPECT_EQ(plain.GetPictureWindow()->GetId(), 4007);
    EXPECT_EQ(plain.GetPictureWindow()->GetName(), "panel");
    EXPECT_EQ(plain.GetPictureWindow()->GetBackgroundColour(), *wxBLACK);

    struct ButtonRow
    {
        int id;
        const char* label;
        const char* tip;
    };
    // Ids are written as numbers, so renumbering a command fails here even if its constant keeps
    // its name.
    const ButtonRow buttons[] = {
        {4008, "More...", "Shows a menu of further commands."},
        {4001, "<<", "Shows the previous image."},
        {4002, ">>", "Shows the next image."},
        {5101, "Close", "Closes the picture browser."},
        {5009, "Help", "Shows the online help for this dialog."},
    };
    for (const ButtonRow& row : buttons)
    {
        auto* button = wxDynamicCast(plain.FindWindow(row.id), wxButton);
        ASSERT_NE(button, nullptr) << row.id;
        EXPECT_EQ(button->GetLabel(), row.label);
        EXPECT_EQ(button->GetToolTipText(), row.tip);
    }

    // Gives the item ids in menu order with 0 for a separator, so the grouping is compared along
    // with the commands.
    const auto itemIds = [](wxMenu* menu) {
        std::vector<int> ids;
        for (wxMenuItem* item : menu->GetMenuItems())
            ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        return ids;
    };
    EXPECT_EQ(itemIds(plain.GetMoreMenu()), (std::vector<int>{4009, 4010, 0, 4040}));
    // Full screen hides the buttons, so this menu repeats their commands under the same ids: 4001,
    // 4002, 5101 and 5009. In place of 4040, which enters full screen, it has 4014.
    EXPECT_EQ(itemIds(plain.GetFullScreenMenu()), (std::vector<int>{4001, 4002, 4009, 4010, 0, 4014, 5101, 0, 5009}));
    EXPECT_EQ(plain.GetMoreMenu()->GetLabel(4040), "Show F&ull Screen");

    // With the three options set, both menus gain 4005 in a group of its own at the top and 4015
    // after 4010.
    TestPictureBrowser full(wxPictureBrowser::wxPICTURE_BROWSER_CAPTION | wxPictureBrowser::wxPICTURE_BROWSER_BROWSE_FOLDER |
                            wxPictureBrowser::wxPICTURE_BROWSER_GO_TO_FILE);
    ASSERT_NE(full.GetCaptionWindow(), nullptr);
    EXPECT_EQ(full.GetCaptionWindow()->GetId(), 4006);
    EXPECT_EQ(full.GetCaptionWindow()->GetName(), "htmlWindow");
    EXPECT_EQ(itemIds(full.GetMoreMenu()), (std::vector<int>{4005, 0, 4009, 4010, 4015, 0, 4040}));
    EXPECT_EQ(itemIds(full.GetFullScreenMenu()),
              (std::vector<int>{4005, 0, 4001, 4002, 4009, 4010, 4015, 0, 4014, 5101, 0, 5009}));
    // The caption page: white background, text in the frame's colour.
    const wxString* page = full.GetCaptionWindow()->GetParser()->GetSource();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(*page, "<HTML><BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">\n</BODY></HTML>");
}

TEST(PictureBrowser, CacheShiftsByOneStepAndIdlePreparesTheNeighbours)
{
    PictureBrowserFixture fixture;
    TestPictureBrowser* browser = fixture.browser.get();
    ASSERT_TRUE(browser->StartBrowsing());
    // Starting loads the current picture alone; the neighbour waits for idle time.
    EXPECT_EQ(browser->loads, (std::vector<int>{0}));
    EXPECT_EQ(browser->ShownSize(), wxSize(30, 20));

    // Idle: the current picture is there, there is no previous, the next is loaded.
    browser->Idle();
    EXPECT_EQ(browser->loads, (std::vector<int>{0, 1}));
    // The argument is an offset from the current picture, not an index into the list, so -1 is the
    // one before it.
    EXPECT_EQ(browser->GetCacheEntry(-1), nullptr);
    // These pointers are kept to check identity below: a step has to move the same entries to
    // other slots, not build equal ones.
    wxPictureBrowserEntry* current = browser->GetCacheEntry(0);
    wxPictureBrowserEntry* next = browser->GetCacheEntry(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_name, "p1");
    EXPECT_EQ(next->m_path, browser->pictures[1]);

    // One step forward reuses both: nothing is loaded.
    browser->Command(4002);
    EXPECT_EQ(browser->GetCurrentIndex(), 1);
    EXPECT_EQ(browser->GetCacheEntry(-1), current);
    EXPECT_EQ(browser->GetCacheEntry(0), next);
    // Moving forward leaves the next slot empty until idle time fills it with picture 2.
    EXPECT_EQ(browser->GetCacheEntry(1), nullptr);
    EXPECT_EQ(browser->loads.size(), 2u);
    EXPECT_EQ(browser->ShownSize(), wxSize(40, 30));
    browser->Idle();
    EXPECT_EQ(browser->loads, (std::vector<int>{0, 1, 2}));

    // One step back: the next slot takes the old current.
    wxPictureBrowserEntry* atOne = browser->GetCacheEntry(0);
    browser->Command(4001);
    // The cache held 0, 1 and 2. Stepping back makes 0 current and 1 the next, so nothing is
    // loaded and the count stays at 3.
    EXPECT_EQ(browser->GetCacheEntry(1), atOne);
    EXPECT_EQ(browser->GetCacheEntry(-1), nullptr);
    EXPECT_EQ(browser->loads.size(), 3u);

    // Any other jump empties the cache.
    browser->Command(4010);
    EXPECT_EQ(browser->GetCurrentIndex(), 4);
    // From picture 0 to 4 there is no entry to reuse, so the target is loaded during the command
    // itself.
    EXPECT_EQ(browser->loads.back(), 4);
    EXPECT_EQ(browser->GetCacheEntry(-1), nullptr);
    EXPECT_EQ(browser->GetCacheEntry(1), nullptr);
    EXPECT_EQ(browser->GetCurrentFile(), browser->pictures[4]);
    browser->Idle();
    EXPECT_EQ(browser->loads.back(), 3);
    EXPECT_EQ(browser->GetCacheEntry(1), nullptr); // the last picture has no next
}

TEST(PictureBrowser, AFailedPictureIsMarkedKeptOffScreenAndNotRetried)
{
    PictureBrowserFixture fixture;
    TestPictureBrowser* browser = fixture.browser.get();
    // The list is changed before StartBrowsing, which takes its copy through FindPictures. The
    // three entries fail in different ways: unreadable content, an absent file and a file that is
    // no picture.
    browser->pictures[1] = fixture.folder.Write("broken.png", "not a picture");
    browser->pictures[2] = fixture.folder.File("missing.png");
    browser->pictures[3] = fixture.folder.Write("notes.txt", "text");
    ASSERT_TRUE(browser->StartBrowsing());
    browser->Idle();
    ASSERT_NE(browser->GetCacheEntry(1), nullptr);
    // The failed entry stays in its slot with a mark. Idle handling finds the slot taken, which is
    // why the second pass adds no load.
    EXPECT_TRUE(browser->GetCacheEntry(1)->m_loadFailed);
    const size_t loads = browser->loads.size();
    browser->Idle();
    EXPECT_EQ(browser->loads.size(), loads);

    for (int index : {1, 2, 3})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(browser->ShowPicture(index, 0));
        // The browser does move on to the failed picture, as slot 0 shows; only the display stays
        // behind.
        EXPECT_TRUE(browser->GetCacheEntry(0)->m_loadFailed);
        // The window keeps the first picture.
        EXPECT_EQ(browser->ShownSize(), wxSize(30, 20));
    }
}

TEST(PictureBrowser, ScalesLargePicturesDownOnceAndReloadsAfterAResize)
{
    PictureBrowserFixture fixture;
    TestPictureBrowser* browser = fixture.browser.get();
    const wxString big = fixture.folder.File("big.png");
    ASSERT_TRUE(WriteBrowserPicture(big, 1000, 200));
    const wxString bigJpeg = fixture.folder.File("big.jpg");
    ASSERT_TRUE(WriteBrowserPicture(bigJpeg, 3000, 1000, wxBITMAP_TYPE_JPEG));
    browser->pictures.clear();
    browser->pictures.push_back(big);
    browser->pictures.push_back(bigJpeg);
    ASSERT_TRUE(browser->StartBrowsing());

    const wxSize window = browser->GetPictureWindow()->GetClientSize();
    // Guards the arithmetic below against a window that has not been laid out yet.
    ASSERT_GT(window.x, 0);
    // The window's width limits a 5:1 picture; the other side is truncated.
    ASSERT_LT(window.x * 200, window.y * 1000);
    // Both sides shrink by the same factor and the fraction is cut off: a window 403 wide shows
    // the 1000 x 200 picture at 403 x 80, although 403 / 5 is 80.6.
    EXPECT_EQ(browser->ShownSize(), wxSize(window.x, window.x / 5));
    // A picture that already fits keeps its size and is not enlarged.
    EXPECT_EQ(browser->GetFittedSize(wxSize(20, 10)), wxSize(20, 10));
    // Here the height is the limit: four times too tall, so both sides are divided by 4 and half
    // the window's width becomes an eighth.
    EXPECT_EQ(browser->GetFittedSize(wxSize(window.x / 2, window.y * 4)), wxSize(window.x / 8, window.y));

    // A large JPEG is decoded at reduced scale but shown at the size a full decode would give.
    browser->Command(4002);
    // A full decode scaled by the browser itself serves as the measure for the size on display.
    wxImage full;
    ASSERT_TRUE(full.LoadFile(bigJpeg, wxBITMAP_TYPE_JPEG));
    browser->ScaleToFit(full);
    EXPECT_EQ(browser->ShownSize(), full.GetSize());

    // A resize empties the cache but not the display; idle time loads again at the new size.
    browser->SetClientSize(300, 200);
    // The layout comes before the event, so that the picture window already has its new size when
    // the frame's handler runs.
    browser->Layout();
    wxSizeEvent resized(browser->GetSize(), browser->GetId());
    browser->GetEventHandler()->ProcessEvent(resized);
    EXPECT_EQ(browser->GetCacheEntry(0), nullptr);
    EXPECT_TRUE(browser->GetPictureWindow()->GetPicture().IsOk());
    browser->Idle();
    const wxSize smaller = browser->GetPictureWindow()->GetClientSize();
    // The current picture is still the 3000 x 1000 JPEG, hence a third of the width. Idle time has
    // loaded it again and replaced the display.
    EXPECT_EQ(browser->ShownSize(), wxSize(smaller.x, smaller.x / 3));
}

TEST(PictureBrowser, CommandsWrapAndTheButtonsFollowTheEnds)
{
    PictureBrowserFixture fixture;
    TestPictureBrowser* browser = fixture.browser.get();
    ASSERT_TRUE(browser->StartBrowsing());
    EXPECT_FALSE(browser->IsCommandEnabled(4001));
    EXPECT_TRUE(browser->IsCommandEnabled(4002));
    // The command wraps from the first picture to the last although its button is disabled there;
    // the disabled state only marks the ends of the list.
    browser->Command(4001);
    EXPECT_EQ(browser->GetCurrentIndex(), 4);
    EXPECT_TRUE(browser->IsCommandEnabled(4001));
    EXPECT_FALSE(browser->IsCommandEnabled(4002));
    browser->Command(4002);
    EXPECT_EQ(browser->GetCurrentIndex(), 0);
    // Already at the first picture, so going to the first changes nothing.
    browser->Command(4009);
    EXPECT_EQ(browser->GetCurrentIndex(), 0);

    // The go-to-file items have ids of their own; 4040 stays "Show Full Screen".
    wxMenu* menu = browser->RebuildGoToFileMenu();
    ASSERT_NE(menu, nullptr);
    // One item for each picture, in list order, labelled with the file's name without folder or
    // extension.
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    EXPECT_EQ(menu->FindItemByPosition(3)->GetItemLabelText(), "p3");
    // The id is read from the menu rather than assumed, then sent as a command. Item 3 has to lead
    // to picture 3.
    const int goTo = menu->FindItemByPosition(3)->GetId();
    EXPECT_NE(goTo, 4040);
    browser->Command(goTo);
    EXPECT_EQ(browser->GetCurrentIndex(), 3);
    EXPECT_EQ(browser->ShownSize(), wxSize(60, 50));
    EXPECT_FALSE(browser->IsFullScreen());

    // One picture: both buttons disabled, stepping stays put.
    browser->pictures.resize(1);
    ASSERT_TRUE(browser->StartBrowsing());
    EXPECT_FALSE(browser->IsCommandEnabled(4001));
    EXPECT_FALSE(browser->IsCommandEnabled(4002));
    browser->Command(4002);
    browser->Command(4001);
    EXPECT_EQ(browser->GetCurrentIndex(), 0);
    EXPECT_EQ(browser->ShownSize(), wxSize(30, 20));

    // No pictures: nothing shown, nothing loaded in idle time.
    browser->pictures.clear();
    // An empty list makes the start fail and also clears the picture left from the round before.
    EXPECT_FALSE(browser->StartBrowsing());
    EXPECT_FALSE(browser->GetPictureWindow()->GetPicture().IsOk());
    EXPECT_EQ(browser->RebuildGoToFileMenu(), nullptr);
    const size_t loads = browser->loads.size();
    browser->Idle();
    EXPECT_EQ(browser->loads.size(), loads);
    EXPECT_EQ(browser->GetCurrentFile(), "");
}

TEST(PictureBrowser, ScanFolderKeepsTheFirstFileOfEachName)
{
    qmTempDir folder;
    // The files hold no image data, since a scan goes by name alone. "a.png" and "A.png" are two
    // files here, so the folder must be on a file system that tells case apart.
    for (const char* name : {"a.png", "a.jpg", "b.gif", "IMG_0001.JPG", "c.bmp", "c.jpeg", "notes.txt", "A.png"})
        folder.Write(name, "x");
    // A folder whose name fits a pattern must not end up among the pictures.
    ASSERT_TRUE(wxMkdir(folder.File("sub.jpg")));

    TestPictureBrowser browser;
    wxArrayString patterns;
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"})
        patterns.push_back(pattern);
    ASSERT_TRUE(browser.ScanFolder(folder.Path(), patterns));
    std::vector<wxString> files(browser.GetFiles().begin(), browser.GetFiles().end());
    std::vector<wxString> expected;
    // Earlier patterns win: a.jpg drops a.png, and c.jpeg drops c.bmp. Names are compared with
    // case, so A.png stays beside a.jpg, while the extension is matched without case, so
    // IMG_0001.JPG fits "*.jpg".
    for (const char* name : {"a.jpg", "IMG_0001.JPG", "c.jpeg", "A.png", "b.gif"})
        expected.push_back(folder.Path() + "/" + name);
    // Within one pattern the folder's own order holds; compare as sets, then check the pattern order.
    std::vector<wxString> sortedFiles = files, sortedExpected = expected;
    std::sort(sortedFiles.begin(), sortedFiles.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedFiles, sortedExpected);
    ASSERT_EQ(files.size(), 5u);
    // Two files fit the first pattern and may come in either order; the only one fitting the last
    // pattern must stand at the end.
    EXPECT_TRUE(files[0].EndsWith("a.jpg") || files[0].EndsWith("IMG_0001.JPG"));
    EXPECT_TRUE(files[4].EndsWith("b.gif"));
    EXPECT_EQ(browser.GetFolder(), folder.Path());

    // A failed scan leaves the list of the last good one untouched.
    EXPECT_FALSE(browser.ScanFolder(folder.File("absent"), patterns));
    EXPECT_EQ(browser.GetFiles().size(), 5u);

    // No patterns take every file.
    ASSERT_TRUE(browser.ScanFolder(folder.Path(), wxArrayString()));
    EXPECT_EQ(browser.GetFiles().size(), 6u); // a, b, IMG_0001, c, notes, A
}

TEST(PictureBrowser, ModalLoopEndsByEndBrowsingCloseAndEscape)
{
    PictureBrowserFixture fixture;
    TestPictureBrowser* browser = fixture.browser.get();
    ASSERT_TRUE(browser->StartBrowsing());
    // A second top-level window shows that the modal loop disables the others while it runs and
    // enables them again afterwards.
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    other->Show();

    int nested = -1;
    bool otherEnabled = true;
    // Queued now, run once the loop of the ShowModal below handles events. The captured locals
    // outlive it, since that call returns only after EndBrowsing.
    browser->CallAfter([&] {
        nested = browser->ShowModal();
        otherEnabled = other->IsEnabled();
        wxPictureBrowser::EndBrowsing(42);
    });
    EXPECT_EQ(browser->ShowModal(), 42);
    // A ShowModal inside a running loop is refused with 0 and leaves the outer loop going.
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(other->IsEnabled());
    EXPECT_FALSE(browser->IsShown());
    // Geometry is saved once for the whole session; the refused nested call must not add another.
    ASSERT_EQ(browser->savedGeometry.size(), 1u);
    EXPECT_EQ(browser->savedGeometry[0], browser->GetRect());

    // Closing the frame ends browsing without destroying it.
    browser->CallAfter([&] { browser->Close(); });
    // Closing the window gives the same result as the Close command, 5101. The frame is hidden
    // rather than destroyed, which is why the rounds below can show it again.
    EXPECT_EQ(browser->ShowModal(), 5101);
    EXPECT_FALSE(browser->IsBeingDeleted());

    browser->CallAfter([&] { browser->Command(5101); });
    EXPECT_EQ(browser->ShowModal(), 5101);

    // Escape leaves full screen first, then ends browsing.
    browser->CallAfter([&] {
        browser->Command(4040);
        EXPECT_TRUE(browser->IsFullScreen());
        // The same command does one thing at a time: the first leaves full screen with the loop
        // still running, the second ends the loop.
        browser->Command(4014);
        EXPECT_FALSE(browser->IsFullScreen());
        EXPECT_TRUE(wxPictureBrowser::IsBrowsing());
        browser->Command(4014);
    });
    EXPECT_EQ(browser->ShowModal(), 5101);
    // No smart pointer owns this frame, so it has to be ended here.
    other->Destroy();
}

TEST(PictureBrowser, FullScreenHidesTheButtonsAndCaption)
{
    TestPictureBrowser browser(wxPictureBrowser::wxPICTURE_BROWSER_CAPTION);
    browser.Show();
    wxWindow* close = browser.FindWindow(5101);
    ASSERT_NE(close, nullptr);
    // The result tells whether the state changed, so asking for full screen a second time gives
    // false.
    EXPECT_TRUE(browser.SetFullScreen(true));
    EXPECT_TRUE(browser.IsFullScreen());
    EXPECT_FALSE(close->IsShown());
    EXPECT_FALSE(browser.GetCaptionWindow()->IsShown());
    EXPECT_FALSE(browser.SetFullScreen(true));

    // The loop's end leaves full screen with the buttons as they are.
    browser.CallAfter([] { wxPictureBrowser::EndBrowsing(1); });
    // The loop starts while the frame is still in full screen and has to leave it on its way out.
    EXPECT_EQ(browser.ShowModal(), 1);
    EXPECT_FALSE(browser.IsFullScreen());

    // Entering again and leaving by hand, outside a modal loop, is what brings the hidden buttons
    // and caption back.
    browser.SetFullScreen(true);
    EXPECT_TRUE(browser.SetFullScreen(false));
    EXPECT_TRUE(close->IsShown());
    EXPECT_TRUE(browser.GetCaptionWindow()->IsShown());
}
