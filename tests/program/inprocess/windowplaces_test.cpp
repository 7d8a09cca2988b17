// Windows that remember where the writer left them, moved, closed and opened again: the picture chooser,
// the slide show and the global search come back at the place and size they were left at, on a screen,
// and no opening makes the toolkit complain. Under a window manager the picture chooser came back centred
// over the main window (the place it is made at never reached the toolkit), the slide show in the screen's
// corner, and the global search forgot its place when the program closed.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "dialogs/picturebrowser.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/weakref.h>

#include <functional>

namespace
{
const int kPlacesSlideshow = 1530;
const int kPlacesGlobalSearch = 4832;

// The first top-level window of the kind that is shown, or null.
template <class Window> Window* PlacesShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<Window*>(window))
            if (found->IsShown() && !found->IsBeingDeleted())
                return found;
    return nullptr;
}

bool PlacesOnScreen(wxWindow* window)
{
    return wxDisplay::GetFromWindow(window) != wxNOT_FOUND;
}

// Pinboard > New Picture Note with the chooser on screen: visit sees it in its modal loop, then it is
// cancelled.
void PlacesBrowsePictures(const std::function<void(wxCachedImageBrowserDialog&)>& visit)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&visit](wxDialog& dialog) {
        auto* browser = wxDynamicCast(&dialog, wxCachedImageBrowserDialog);
        ASSERT_TRUE(browser) << "the picture chooser did not open";
        qmProgramSettleUntil([browser] { return browser->IsShownOnScreen(); });
        visit(*browser);
        browser->EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(qmProgramCommand(qmID_PINBOARD_NEW_PICTURE_NOTE));
    EXPECT_EQ(0u, answers.GetPendingCount()) << "the picture chooser did not open";
}

// The slide show with its window on screen: visit sees it inside its own loop, then its title bar's
// close button ends it.
void PlacesRunSlideshow(const std::function<void(wxPictureBrowser&)>& visit)
{
    bool visited = false;
    wxTheApp->CallAfter([&visit, &visited] {
        wxPictureBrowser* show = nullptr;
        qmProgramSettleUntil([&show] { return (show = PlacesShown<wxPictureBrowser>()) != nullptr; });
        ASSERT_TRUE(show) << "the slide show did not open";
        qmSettleWindows();
        visit(*show);
        visited = true;
        gtk_window_close(GTK_WINDOW(show->GetHandle()));
    });
    qmProgramCommand(kPlacesSlideshow);
    qmSettleWindows();
    EXPECT_TRUE(visited) << "the slide show did not open";
    EXPECT_FALSE(PlacesShown<wxPictureBrowser>()) << "the slide show did not close";
}

wxGlobalSearchDialog* PlacesOpenSearch()
{
    qmProgramCommand(kPlacesGlobalSearch);
    wxGlobalSearchDialog* search = nullptr;
    qmProgramSettleUntil([&search] { return (search = PlacesShown<wxGlobalSearchDialog>()) != nullptr; });
    qmSettleWindows();
    return search;
}
// Opens the window through open, drags it to the middle of the screen, and opens it twice more: each
// time it is where it was left, at its size; left off every screen, it opens on one. No opening makes
// the toolkit complain.
template <class Window>
void PlacesCheckReopening(const std::function<void(const std::function<void(Window&)>&)>& open)
{
    qmToolkitComplaints complaints;
    const wxPoint left(430, 310);
    wxSize size;
    open([&](Window& window) {
        qmDragTopLevel(&window, left);
        EXPECT_EQ(left, window.GetPosition());
        // Read once the window manager has framed it: its size counts the frame from then on.
        size = window.GetSize();
    });
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        open([&](Window& window) {
            EXPECT_EQ(left, window.GetPosition());
            EXPECT_EQ(size, window.GetSize());
        });
    }
    // Left off every screen (a screen since unplugged): it opens on one.
    open([](Window& window) { qmDragTopLevel(&window, wxPoint(6000, 5000)); });
    open([](Window& window) {
        EXPECT_TRUE(PlacesOnScreen(&window))
            << "opened off screen at " << window.GetPosition().x << "," << window.GetPosition().y;
    });
    EXPECT_EQ(0, complaints.GetCount()) << complaints.GetCount() << " complaints, the first: " << complaints.GetFirst();
}
} // namespace

TEST_F(WriterFirstHour, ThePictureChooserReopensWhereTheWriterLeftItAndNoOpeningMakesTheToolkitComplain)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Places.qmp"))));
    PlacesCheckReopening<wxCachedImageBrowserDialog>(PlacesBrowsePictures);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

TEST_F(WriterFirstHour, TheSlideShowReopensWhereTheWriterLeftItAndNoOpeningMakesTheToolkitComplain)
{
    PlacesCheckReopening<wxPictureBrowser>(PlacesRunSlideshow);
}

TEST_F(WriterFirstHour, TheGlobalSearchReopensWhereTheWriterLeftItAfterTheProgramClosedIt)
{
    qmToolkitComplaints complaints;
    wxGlobalSearchDialog* search = PlacesOpenSearch();
    ASSERT_TRUE(search);
    const wxPoint left(410, 290);
    const wxSize size = search->GetSize() + wxSize(60, 40);
    search->SetSize(size);
    qmDragTopLevel(search, left);
    ASSERT_EQ(left, search->GetPosition());

    // Closed by its button and opened again: the same window, where it was.
    search->Close();
    qmProgramSettleUntil([search] { return !search->IsShown(); });
    search = PlacesOpenSearch();
    ASSERT_TRUE(search);
    EXPECT_EQ(left, search->GetPosition());

    // Closed as the program closes it (when its main window goes) and made anew, as at the next start.
    wxWeakRef<wxWindow> gone(search);
    search->Close();
    qmProgramSettleUntil([search] { return !search->IsShown(); });
    ASSERT_TRUE(qmProgramMainFrame().CloseGlobalSearch());
    qmProgramSettleUntil([&gone] { return !gone; });
    search = PlacesOpenSearch();
    ASSERT_TRUE(search);
    EXPECT_EQ(left, search->GetPosition());
    EXPECT_EQ(size, search->GetSize());
    search->Close();
    qmProgramSettleUntil([search] { return !search->IsShown(); });
    EXPECT_EQ(0, complaints.GetCount()) << complaints.GetCount() << " complaints, the first: " << complaints.GetFirst();
}
