/*
 * Checks how the preview window fits a picture: first the scale and origin as plain calculations
 * on sizes, then the bitmap a real window builds from an image block. SetImageBlock chooses the
 * picture and UpdateBitmap renders it.
 */
#include "outline/structure/imagewindow.h"

#include "images/imageblock.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

TEST(ImagePreviewWindow, PicturesAreOnlyEverScaledDown)
{
    // The usable side is 250 - 4 = 246. For 1000x500 the factors are 0.246 and 0.492, and the
    // smaller one is taken.
    const struct
    {
        wxSize client, picture;
        double scale;
    } cases[] = {
        {{250, 250}, {100, 50}, 1.0},
        {{250, 250}, {504, 100}, 246.0 / 504},
        {{250, 250}, {100, 1000}, 246.0 / 1000},
        // Both sides larger: the smaller factor, so the whole picture fits.
        {{250, 250}, {1000, 500}, 246.0 / 1000},
        // A side that fits does not count, even when it is within 4 pixels of the window.
        {{250, 250}, {248, 1000}, 246.0 / 1000},
        {{250, 250}, {248, 100}, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picture.x * 10000 + c.picture.y);
        EXPECT_DOUBLE_EQ(qmPlotweaveImageWindow::ComputeScale(c.client, c.picture), c.scale);
    }
    EXPECT_EQ(qmPlotweaveImageWindow::ComputeOrigin(wxSize(250, 250), wxSize(100, 50)), wxPoint(75, 100));
    // A picture wider than the window starts at 0, not at (250 - 300) / 2 = -25.
    EXPECT_EQ(qmPlotweaveImageWindow::ComputeOrigin(wxSize(250, 250), wxSize(300, 50)), wxPoint(0, 100));
}

TEST(ImagePreviewWindow, APictureThatDoesNotDecodeKeepsTheBitmapShown)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "preview");
    auto* window = new qmPlotweaveImageWindow(frame, 12001, wxDefaultPosition, wxSize(250, 250));
    window->SetClientSize(250, 250);
    EXPECT_EQ(window->GetName(), "panel");

    wxImage wide(1000, 100);
    wxImageBlock picture;
    ASSERT_TRUE(picture.MakeImageBlock(wide, wxBITMAP_TYPE_PNG));
    window->SetImageBlock(&picture);
    window->UpdateBitmap();
    ASSERT_TRUE(window->GetBitmap().IsOk());
    // The scale is 0.246, so the height 24.6 is cut to 24.
    EXPECT_EQ(window->GetBitmap().GetSize(), wxSize(246, 24));

    wxImageBlock broken;
    unsigned char* bytes = new unsigned char[4]{1, 2, 3, 4};
    broken.SetData(bytes, 4);
    broken.SetImageType(wxBITMAP_TYPE_PNG);
    window->SetImageBlock(&broken);
    window->UpdateBitmap();
    // The earlier bitmap's size shows that the failed decoding replaced nothing.
    EXPECT_EQ(window->GetBitmap().GetSize(), wxSize(246, 24));
    frame->Destroy();
}
