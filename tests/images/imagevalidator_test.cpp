// The picture validator: what the control shows, and what a click with the file dialog does to the block.
#include "images/imageblock.h"
#include "images/imagevalidator.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>

namespace {

// Encodes a solid picture in memory, so a test can write the bytes to a file and compare the
// block's data with them later. Needs a PNG handler registered with wxImage.
std::string PngBytes(int w, int h, unsigned char red)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), red, 10, 10);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

struct ValidatorFixture
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "validator");
    wxStaticBitmap* control = new wxStaticBitmap(frame, wxID_ANY, wxBitmap(4, 4));
    wxImageBlock block;
    ~ValidatorFixture() { frame->Destroy(); }

    // SetValidator keeps a clone, so passing a temporary is enough; the clone still works on this
    // fixture's block.
    void Attach() { control->SetValidator(wxImageValidator(&block)); }
    wxImage Shown() const { return control->GetBitmap().ConvertToImage(); }
    void Click()
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        // wxWindow offers an event to its validator only when the event object is the window
        // itself, so without this line the click would not reach the validator.
        event.SetEventObject(control);
        event.SetId(control->GetId());
        control->GetEventHandler()->ProcessEvent(event);
    }
};

} // namespace

TEST(ImageValidator, ShowsTheBlockAtSixteenPixelsOrAPlaceholder)
{
    ValidatorFixture f;
    f.Attach();
    ASSERT_TRUE(f.control->GetValidator()->TransferToWindow());
    wxImage shown = f.Shown();
    ASSERT_EQ(wxSize(16, 16), shown.GetSize());
    EXPECT_EQ(0, shown.GetRed(0, 0)); // black border
    EXPECT_EQ(255, shown.GetRed(5, 5)); // white inside

    wxImage red(200, 150);
    red.SetRGB(wxRect(0, 0, 200, 150), 180, 10, 10);
    ASSERT_TRUE(f.block.MakeImageBlock(red, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(f.control->GetValidator()->TransferToWindow());
    shown = f.Shown();
    ASSERT_EQ(wxSize(16, 16), shown.GetSize());
    EXPECT_NEAR(180, shown.GetRed(8, 8), 2);

    // Other controls are left alone.
    wxButton* button = new wxButton(f.frame, wxID_ANY, "x");
    button->SetValidator(wxImageValidator(&f.block));
    // True from all three calls means that a validator on the wrong kind of control does not hold
    // up a dialog.
    EXPECT_TRUE(button->GetValidator()->TransferToWindow());
    EXPECT_TRUE(button->GetValidator()->TransferFromWindow());
    EXPECT_TRUE(button->GetValidator()->Validate(f.frame));
}

TEST(ImageValidator, ClickChoosesAFileIntoTheBlock)
{
    ValidatorFixture f;
    f.Attach();
    qmTempDir dir;
    const std::string png = PngBytes(20, 10, 40);
    const wxString pngPath = dir.Write("pick.png", png);
    // Valid PNG bytes under another extension: only the name can make the validator refuse this
    // file.
    const wxString odd = dir.Write("pick.webp", png);
    auto choose = [](const wxString& path) {
        // The path is captured by value because the answer runs later, during a click, after
        // choose has returned.
        return [path](wxDialog* dialog) {
            wxFileDialog* files = wxDynamicCast(dialog, wxFileDialog);
            if (!files)
                return int(wxID_CANCEL);
            qmSetChooserPath(files, path);
            return int(wxID_OK);
        };
    };

    qmDialogAnswerer answers;
    // Answers are queued before the clicks, since a click returns only after its dialog has been
    // answered; they are used in this order, one per click.
    answers.Answer(wxID_CANCEL).Answer(choose(odd)).Answer(choose(pngPath));
    f.Click(); // cancelled
    EXPECT_FALSE(f.block.GetData());
    f.Click(); // an extension that names no supported type
    EXPECT_FALSE(f.block.GetData());
    f.Click();
    // Three clicks, three dialogs: refusing the second file brings up no message of its own.
    ASSERT_EQ(3u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ("wxFileDialog", answers.GetShown()[0].className);

    ASSERT_TRUE(f.block.GetData());
    EXPECT_EQ(15, f.block.GetImageType());
    // The block holds the file's bytes unchanged, not a re-encoded picture.
    EXPECT_EQ(png, std::string(reinterpret_cast<const char*>(f.block.GetData()), f.block.GetDataSize()));
    const wxImage shown = f.Shown();
    ASSERT_EQ(wxSize(16, 16), shown.GetSize());
    EXPECT_NEAR(40, shown.GetRed(8, 8), 2);
}
