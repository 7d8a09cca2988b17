/*
 * Drives the image properties dialog without a user: the tests open it on prepared data, change
 * its controls through small helpers, and read the outcome from the boxes, from the return code or
 * from GetData. InitDialog fills the controls, so it comes before any check. The tests share
 * wxImage's process-wide handler list, which decides the types the dialog offers, so a test that
 * changes that list has to restore it before it ends.
 */
#include "images/imageblock.h"
#include "outline/structure/imagepropertiesdialog.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/spinctrl.h>

#include <memory>

namespace
{
using ImageDialog = qmPlotweaveImagePropertiesDialog;

// Every image handler the dialog may offer, so the tests see all six names.
struct ImagePropertiesHandlers
{
    ImagePropertiesHandlers()
    {
        // The function-local static runs the registration once per process, however many tests
        // build one of these. A handler removed later is therefore not brought back by the next
        // test's instance.
        static const bool added = [] {
            wxInitAllImageHandlers();
            return true;
        }();
        (void)added;
    }
};

qmImagePropertiesData ImagePropertiesDataOf(int type, int width, int height, bool keep = true)
{
    qmImagePropertiesData data;
    data.SetImageType(type);
    data.SetWidth(width);
    data.SetHeight(height);
    data.SetKeepAspectRatio(keep);
    return data;
}

// The picture may be left out, and the tests that only look at type and size do so. InitDialog
// stands in for showing the dialog: it moves the data into the controls.
std::unique_ptr<ImageDialog> OpenImageProperties(const qmImagePropertiesData& data, wxImageBlock* picture = nullptr)
{
    std::unique_ptr<ImageDialog> dialog(new ImageDialog(picture, data, nullptr));
    dialog->InitDialog();
    return dialog;
}

// Gives null when the id is unknown or belongs to another kind of control.
wxSpinCtrl* ImageSpin(wxWindow* dialog, int id)
{
    return wxDynamicCast(FindStructureControl(dialog, id), wxSpinCtrl);
}

// Types a value into a spin box as the user would: the box changes and raises its change events.
void TypeImageSpin(wxWindow* dialog, int id, int value)
{
    wxSpinCtrl* spin = ImageSpin(dialog, id);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(nullptr, spin);
    spin->SetValue(value);
    // Setting the value from code is not relied on to raise the event, so one is built by hand.
    // The box is changed first, so a handler finds the new number in the box as well as in the
    // event. ProcessEvent runs the handlers before it returns, so the other box can be checked
    // straight away.
    wxSpinEvent event(wxEVT_SPINCTRL, id);
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
}

void SelectImageType(wxWindow* dialog, int index)
{
    auto* choice = wxDynamicCast(FindStructureControl(dialog, ImageDialog::ID_IMAGE_TYPE), wxChoice);
    ASSERT_NE(nullptr, choice);
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, ImageDialog::ID_IMAGE_TYPE);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(ImagePropertiesDialog, OffersTheTypesWithHandlersInOrder)
{
    ImagePropertiesHandlers handlers;
    std::unique_ptr<ImageDialog> dialog = OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, 40, 30));
    EXPECT_EQ(wxArrayString(6, std::vector<wxString>{"JPG", "PNG", "BMP", "TIFF", "GIF", "PCX"}.data()),
              dialog->GetTypeNames());
    EXPECT_EQ(wxBITMAP_TYPE_GIF, dialog->GetTypeForName("GIF"));
    // Names are matched with their case, and an unknown name gives -1. The other way round, a type
    // outside the six gives an empty name.
    EXPECT_EQ(-1, dialog->GetTypeForName("gif"));
    EXPECT_EQ("TIFF", dialog->GetTypeName(wxBITMAP_TYPE_TIFF));
    EXPECT_EQ("", dialog->GetTypeName(wxBITMAP_TYPE_ICO));
    auto* choice = wxDynamicCast(FindStructureControl(dialog.get(), ImageDialog::ID_IMAGE_TYPE), wxChoice);
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ("PNG", choice->GetStringSelection());
    EXPECT_EQ(40, ImageSpin(dialog.get(), ImageDialog::ID_IMAGE_WIDTH)->GetValue());
    EXPECT_EQ(30, ImageSpin(dialog.get(), ImageDialog::ID_IMAGE_HEIGHT)->GetValue());
    EXPECT_TRUE(StructureCheckValue(dialog.get(), ImageDialog::ID_PRESERVE_ASPECT));

    // A library without the PCX handler offers no "PCX"; the others keep their order.
    wxImageHandler* pcx = wxImage::FindHandler(wxBITMAP_TYPE_PCX);
    ASSERT_NE(nullptr, pcx);
    // RemoveHandler deletes the handler, so pcx must not be used after this line. The assertion
    // above stands before the removal, so its failure cannot leave the list changed for later
    // tests.
    wxImage::RemoveHandler(pcx->GetName());
    std::unique_ptr<ImageDialog> withoutPcx = OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PCX, 4, 3));
    EXPECT_EQ(wxArrayString(5, std::vector<wxString>{"JPG", "PNG", "BMP", "TIFF", "GIF"}.data()),
              withoutPcx->GetTypeNames());
    auto* noSelection = wxDynamicCast(FindStructureControl(withoutPcx.get(), ImageDialog::ID_IMAGE_TYPE), wxChoice);
    // The data still says PCX, but no entry stands for it, so the choice shows nothing rather than
    // falling back to another type.
    EXPECT_EQ(wxNOT_FOUND, noSelection->GetSelection());
    // The old handler is gone, so a new one is registered; wxImage takes ownership of it.
    wxImage::AddHandler(new wxPCXHandler);
}

TEST(ImagePropertiesDialog, SizesFollowTheOpeningRatio)
{
    ImagePropertiesHandlers handlers;
    struct Step
    {
        int spinId; // the box typed into
        int value;
        int width;  // both boxes afterwards
        int height;
    };
    // The steps of a case run on one dialog, so each starts from the sizes the step before left.
    // For 400x300, width 200 gives height 200 * 300 / 400 = 150, then height 100 gives width 100 *
    // 400 / 300 = 133.3, cut to 133. An opening size with a zero side has no usable ratio, and the
    // other box then takes the same number, as 70 gives 70.
    struct Case
    {
        int width, height;
        bool keep;
        std::vector<Step> steps;
    };
    const int W = ImageDialog::ID_IMAGE_WIDTH;
    const int H = ImageDialog::ID_IMAGE_HEIGHT;
    const Case cases[] = {
        {400, 300, true, {{W, 200, 200, 150}, {H, 100, 133, 100}}},
        {3, 1, true, {{W, 10, 10, 3}}},
        {0, 50, true, {{W, 70, 70, 70}}},
        {50, 0, true, {{H, 9, 9, 9}}},
        {400, 300, false, {{W, 200, 200, 300}, {H, 10, 200, 10}}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ImageDialog> dialog =
            OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, c.width, c.height, c.keep));
        for (const Step& step : c.steps)
        {
            TypeImageSpin(dialog.get(), step.spinId, step.value);
            EXPECT_EQ(step.width, ImageSpin(dialog.get(), W)->GetValue()) << c.width << "x" << c.height;
            EXPECT_EQ(step.height, ImageSpin(dialog.get(), H)->GetValue()) << c.width << "x" << c.height;
        }
    }

    // Ticking the box later changes nothing until the next change of a spin box.
    std::unique_ptr<ImageDialog> dialog = OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, 400, 300, false));
    // The ratio stays that of the opening size, not of the boxes when the tick is set. They hold
    // 100x300 by then, which would turn width 80 into height 240; the opening 400x300 gives 80 *
    // 300 / 400 = 60.
    TypeImageSpin(dialog.get(), W, 100);
    SetStructureCheck(dialog.get(), ImageDialog::ID_PRESERVE_ASPECT, true);
    EXPECT_EQ(300, ImageSpin(dialog.get(), H)->GetValue());
    TypeImageSpin(dialog.get(), W, 80);
    EXPECT_EQ(60, ImageSpin(dialog.get(), H)->GetValue());
}

TEST(ImagePropertiesDialog, OkHandsBackTheEditsAndRefusesWhatCannotBeConverted)
{
    ImagePropertiesHandlers handlers;
    RecordingStructureHelp help;
    const qmImagePropertiesData opened = ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, 400, 300);
    std::unique_ptr<ImageDialog> dialog = OpenImageProperties(opened);
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_HELP));
    EXPECT_EQ(std::vector<int>{1068}, help.m_topics);

    {
    // The inner scope ends the answerer before the dialog is run modally below. It holds one
    // answer for each of the two refusals.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK).Answer(wxID_OK);
    // A value OK never sets, so an unchanged code proves that the dialog did not close.
    dialog->SetReturnCode(-1);
    TypeImageSpin(dialog.get(), ImageDialog::ID_IMAGE_WIDTH, 0);
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));
    EXPECT_EQ(-1, dialog->GetReturnCode());
    // A refused OK leaves the dialog's data as it was opened, although the width box already shows
    // 0.
    EXPECT_TRUE(dialog->GetData() == opened);

    // A valid width again, so that the missing type is the one reason left for the second refusal.
    TypeImageSpin(dialog.get(), ImageDialog::ID_IMAGE_WIDTH, 40);
    auto* choice = wxDynamicCast(FindStructureControl(dialog.get(), ImageDialog::ID_IMAGE_TYPE), wxChoice);
    choice->SetSelection(wxNOT_FOUND);
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));
    EXPECT_EQ(-1, dialog->GetReturnCode());
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_TRUE(answerer.GetShown()[0].message.StartsWith("Sorry"));
    EXPECT_TRUE(answerer.GetShown()[1].message.StartsWith("Sorry"));

    }

    // Shown again, the dialog starts from its data; the edits made now are handed back.
    wxDialog* shown = dialog.get();
    // The fresh start brings back 400x300 with the ratio kept, so height 30 pulls the width to 30
    // * 400 / 300 = 40. Index 0 is JPG, which comes back as the JPEG type.
    EXPECT_EQ(wxID_OK, RunStructureDialogModal(shown, [shown] {
                  TypeImageSpin(shown, ImageDialog::ID_IMAGE_HEIGHT, 30);
                  SelectImageType(shown, 0);
                  qmClickButton(shown, wxID_OK);
              }));
    EXPECT_TRUE(dialog->GetData() == ImagePropertiesDataOf(wxBITMAP_TYPE_JPEG, 40, 30));
    EXPECT_TRUE(dialog->GetData() != opened);
}

TEST(ImagePropertiesDialog, PreviewShowsThePictureScaledDown)
{
    ImagePropertiesHandlers handlers;
    wxImage image(600, 300);
    image.SetRGB(wxRect(0, 0, 600, 300), 200, 10, 10);
    // Declared before the dialog, so it is destroyed after it and the pointer handed over stays
    // valid throughout.
    wxImageBlock picture;
    ASSERT_TRUE(picture.MakeImageBlock(image, wxBITMAP_TYPE_PNG));
    std::unique_ptr<ImageDialog> dialog = OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, 600, 300),
                                                              &picture);
    wxWindow* preview = dialog->FindWindow(ImageDialog::ID_IMAGE_PREVIEW);
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(wxSize(250, 250), preview->GetSize());
    // The preview has a fixed square size; the width in the data stays that of the full picture.
    EXPECT_EQ(600, dialog->GetData().GetWidth());
}

// At the 80 pixels asked for, a GTK spin box hid its plus button and half its minus button: the writer
// could not step the width or height with the mouse.
TEST(ImagePropertiesDialog, SizeBoxesShowBothArrowButtons)
{
    std::unique_ptr<ImageDialog> dialog = OpenImageProperties(ImagePropertiesDataOf(wxBITMAP_TYPE_PNG, 300, 200));
    // The width a spin box needs depends on the theme and font, so it is measured on a plain box
    // with the range 0 to 10000 instead of being written here as a number.
    auto* reference = new wxSpinCtrl(dialog.get(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 0, 10000, 0);
    const int needed = reference->GetBestSize().x;
    reference->Destroy();
    for (int id : {ImageDialog::ID_IMAGE_WIDTH, ImageDialog::ID_IMAGE_HEIGHT})
    {
        SCOPED_TRACE(id);
        wxSpinCtrl* spin = ImageSpin(dialog.get(), id);
        ASSERT_NE(nullptr, spin);
        EXPECT_GE(spin->GetSize().x, needed);
        EXPECT_GE(spin->GetSize().x, 80);
    }
}
