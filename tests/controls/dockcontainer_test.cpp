/*
 * Checks a container window that can hand its tool window to a separate frame and take it back.
 * Undocking moves the same tool window into a new frame, ordinary or full screen, and leaves the
 * container as a placeholder with a notice. Docking, whether by call, by closing the frame, by
 * clicking the placeholder or by toggling full screen, returns the tool and schedules the frame
 * for deletion. The notice's position is found by drawing it into a bitmap and looking for its
 * first pixel.
 */
#include "controls/dockcontainer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/panel.h>

namespace {

// Paints the notice into a bitmap, so its position can be read back.
class DockTestContainer : public wxDockContainerWindow
{
public:
    using wxDockContainerWindow::wxDockContainerWindow;
    // The leftmost column holding a drawn pixel, -1 when nothing was drawn.
    int NoticeLeft()
    {
        const wxSize client = GetClientSize();
        wxBitmap canvas(client.x, client.y, 24);
        {
            wxMemoryDC dc(canvas);
            // Everything starts out white, so a pixel of another colour belongs to the notice. The
            // DC's block ends before the bitmap is converted, since the bitmap must be released
            // first.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            DrawUndockedNotice(dc);
        }
        const wxImage image = canvas.ConvertToImage();
        // Goes column by column from the left, so the first coloured pixel found already gives the
        // leftmost column.
        for (int x = 0; x < image.GetWidth(); ++x)
            for (int y = 0; y < image.GetHeight(); ++y)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255)
                    return x;
        return -1;
    }
};

class DockContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 400));
        wxTheApp->SetTopWindow(main);
        // The main frame needs an icon of its own, or the check that the undocked frame has one
        // could not succeed by taking it over.
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(wxImage(16, 16)));
        main->SetIcon(icon);
        container = new DockTestContainer(main, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
        tool = new wxPanel(container);
        container->SetToolWindow(tool);
        main->Show();
        // A frame stretches a single child over its whole client area, so the container's size is
        // set again once the frame is shown.
        container->SetSize(0, 0, 300, 200);
    }
    void TearDown() override
    {
        main->Destroy();
        // The application must not keep pointing to the frame that has just been given up.
        wxTheApp->SetTopWindow(nullptr);
    }
    wxFrame* main = nullptr;
    DockTestContainer* container = nullptr;
    wxPanel* tool = nullptr;
};

} // namespace

TEST_F(DockContainerTest, UndockAndDockMoveTheToolBetweenPlaceholderAndFrame)
{
    EXPECT_EQ(container->GetName(), "panel");
    EXPECT_TRUE(container->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    EXPECT_TRUE(container->IsDocked());
    EXPECT_FALSE(container->Dock());

    // An assertion that ends the test, because the lines below use the frame that undocking
    // creates.
    ASSERT_TRUE(container->Undock());
    EXPECT_FALSE(container->IsDocked());
    EXPECT_FALSE(container->IsFullScreen());
    wxDockContainerFrame* frame = container->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(tool->GetParent(), frame);
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetTitle(), wxTheApp->GetAppName() + " Tool");
    EXPECT_EQ(frame->GetSize(), wxSize(500, 400));
    EXPECT_EQ(frame->GetParent(), main);
    EXPECT_FALSE(frame->GetIcons().IsEmpty()) << "the main frame's icon";
    EXPECT_EQ(frame->GetContainer(), container);
    // A second undock is refused and leaves the existing frame in place, so the tool cannot end up
    // with two frames.
    EXPECT_FALSE(container->Undock());
    EXPECT_EQ(container->GetFrame(), frame);

    // Closing the frame docks the tool back, sized to the container.
    frame->Close();
    EXPECT_TRUE(container->IsDocked());
    EXPECT_EQ(tool->GetParent(), container);
    EXPECT_EQ(tool->GetSize(), container->GetClientSize());
    EXPECT_EQ(container->GetFrame(), nullptr);
    // Top-level windows are deleted later, in idle time. Until then the old frame sits in the
    // pending list, although the container has already forgotten it.
    EXPECT_TRUE(wxPendingDelete.Member(frame)) << "the frame is destroyed";

    // A click on the placeholder docks too.
    ASSERT_TRUE(container->Undock());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(container);
    container->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(container->IsDocked());
    EXPECT_EQ(tool->GetParent(), container);
}

TEST_F(DockContainerTest, FullScreenTransitions)
{
    EXPECT_TRUE(container->ToggleFullScreen());
    EXPECT_TRUE(container->IsFullScreen());
    EXPECT_FALSE(container->IsDocked());
    wxDockContainerFrame* frame = container->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(tool->GetParent(), frame);
    EXPECT_FALSE(container->ShowFullScreen()) << "already full screen";

    // Toggling out of full screen docks the tool straight away; it does not stop at an ordinary
    // undocked frame.
    EXPECT_TRUE(container->ToggleFullScreen());
    EXPECT_TRUE(container->IsDocked());
    EXPECT_FALSE(container->IsFullScreen());
    EXPECT_EQ(container->GetFrame(), nullptr);
    EXPECT_TRUE(wxPendingDelete.Member(frame));

    // From an ordinary undocked frame to full screen in the same frame.
    ASSERT_TRUE(container->Undock(false));
    // Kept to show that going full screen reuses the frame already there and does not create
    // another one.
    frame = container->GetFrame();
    EXPECT_TRUE(container->ShowFullScreen());
    EXPECT_TRUE(container->IsFullScreen());
    EXPECT_EQ(container->GetFrame(), frame);
    EXPECT_TRUE(container->Dock());
    EXPECT_FALSE(container->IsFullScreen());

    ASSERT_TRUE(container->Undock(true));
    EXPECT_TRUE(container->IsFullScreen());
    container->Dock();
}

TEST_F(DockContainerTest, NoticeIsCentredButStartsAtFiveAtLeast)
{
    container->Undock();
    wxClientDC measure(container);
    // The text is measured in the default GUI font so that the width matches the notice as drawn;
    // with another font the expected positions would be off.
    measure.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int textWidth = measure.GetTextExtent("This tool is currently undocked. Click to dock the window.").x;
    // With 200 pixels to spare, the centred text starts at 200 / 2 = 100. The tolerance allows for
    // the small gap before the first letter's ink.
    container->SetSize(0, 0, textWidth + 200, 200);
    EXPECT_NEAR(container->NoticeLeft(), 100, 2) << "centred";
    // At half the text's width, centring would put the start at a negative x, a quarter of the
    // text's width left of the edge, so the minimum of 5 applies.
    container->SetSize(0, 0, textWidth / 2, 200);
    EXPECT_NEAR(container->NoticeLeft(), 5, 1) << "never left of x 5";
    container->Dock();
}

TEST_F(DockContainerTest, DestructorDocksFirst)
{
    container->Undock();
    wxDockContainerFrame* frame = container->GetFrame();
    // A child window is deleted at once, so its destructor has run when the next line looks for
    // the frame. The container pointer is invalid from here on, and the check uses the saved frame
    // pointer.
    container->Destroy();
    EXPECT_TRUE(wxPendingDelete.Member(frame));
}
