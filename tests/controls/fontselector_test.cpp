/*
 * Tests the font selector control and its validator inside a shown dialog. The drawing test paints
 * the sample into a bitmap and measures the dark pixels, and the click test answers the font
 * chooser from a callback that plays the user. The validator tests move values between local
 * variables and the control's font data in both directions, so the variables have to outlive the
 * validator that points to them. They also cover missing pointers, invalid fonts and colours, a
 * disabled control and a spin control in place of the selector.
 */
#include "controls/fontselector.h"

#include "controls/uitheme.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include <memory>

namespace {

// Inherits the constructors and makes PaintSample callable from the tests, which draw into a
// bitmap instead of the window.
class FontSelectorUnderTest : public wxFontSelectorCtrl
{
public:
    using wxFontSelectorCtrl::wxFontSelectorCtrl;
    using wxFontSelectorCtrl::PaintSample;
};

// Lets a unique_ptr hold the frame: top-level windows are closed down with Destroy, not with
// delete, because events for them may still be pending.
struct FontSelectorFrameCloser
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

class FontSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "fonts", wxDefaultPosition, wxSize(400, 300)));
        // Choosers are parented only on windows that are shown.
        frame->Show();
        // The selector sits in a panel inside this dialog, which belongs to the frame. Three
        // candidates thus exist as the chooser's parent, and the click test can tell which one was
        // taken.
        dialog = new wxDialog(frame.get(), wxID_ANY, "font dialog");
        dialog->Show();
        auto* panel = new wxPanel(dialog);
        selector = new FontSelectorUnderTest(panel, 555, wxDefaultPosition, wxSize(200, 40));
        selector->Bind(wxEVT_FONT_SELECTOR_CLICKED, [this](wxFontSelectorCtrlEvent& event) {
            EXPECT_EQ(555, event.GetId());
            ++clicks;
        });
    }
    // The dialog goes first; the frame follows when the fixture object and its unique_ptr are
    // destroyed after this call.
    void TearDown() override { dialog->Destroy(); }

    // Whether processing the event was taken as handled (not passed on).
    bool Mouse(wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(selector);
        return selector->GetEventHandler()->ProcessEvent(event);
    }

    // The columns and rows of the sample's ink when drawn in an area of the size.
    wxRect InkOf(const wxSize& area)
    {
        wxBitmap canvas(area, 24);
        {
            // The inner block ends the DC's life, which releases the bitmap before it is converted
            // to an image.
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            selector->PaintSample(dc, area);
        }
        const wxImage image = canvas.ConvertToImage();
        wxRect ink;
        // A red value below 128 counts as ink, so the text colour must be dark and pale edge
        // pixels are left out. The first such pixel replaces the empty rectangle and later ones
        // widen it; with no ink at all the result stays empty.
        for (int y = 0; y < area.y; ++y)
            for (int x = 0; x < area.x; ++x)
                if (image.GetRed(x, y) < 128)
                    ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        return ink;
    }

    std::unique_ptr<wxFrame, FontSelectorFrameCloser> frame;
    wxDialog* dialog = nullptr;
    FontSelectorUnderTest* selector = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(FontSelectorTest, StartsFromTheControlsFontAndDrawsTheSampleInside)
{
    EXPECT_EQ("control", selector->GetName());
    EXPECT_EQ(wxGetDefaultThemedBorder(), selector->GetBorder());
    EXPECT_EQ("abcdeABCDE", selector->GetSampleText());
    EXPECT_EQ(selector->GetFont(), selector->GetFontData().GetChosenFont());
    EXPECT_EQ(selector->GetFont(), selector->GetFontData().GetInitialFont());
    EXPECT_EQ(selector->GetForegroundColour(), selector->GetFontData().GetColour());
    // The size given in SetUp has become the best size, so sizers will not shrink the control
    // below it.
    EXPECT_EQ(selector->GetSize(), selector->GetBestSize());

    // The theme's text colour could be light, and then no pixel would count as ink.
    selector->GetFontData().SetColour(*wxBLACK);
    const wxRect wide = InkOf(wxSize(300, 60));
    ASSERT_FALSE(wide.IsEmpty());
    // Centred: the margins left and right of the ink differ by little more than the glyphs' bearings.
    EXPECT_NEAR(wide.GetLeft(), 300 - 1 - wide.GetRight(), 6);
    EXPECT_NEAR(wide.GetTop(), 60 - 1 - wide.GetBottom(), 8);

    // Too narrow: the sample starts 2 pixels in and is cut off on the right.
    const wxRect narrow = InkOf(wxSize(12, 60));
    ASSERT_FALSE(narrow.IsEmpty());
    // The text starts at column 2, but the first glyph may leave a column or two blank before its
    // ink begins.
    EXPECT_GE(narrow.GetLeft(), 2);
    EXPECT_LE(narrow.GetLeft(), 4);
    // An area 12 wide has the columns 0 to 11, so ink in column 11 shows that the text runs up to
    // the edge.
    EXPECT_EQ(11, narrow.GetRight());
    // The same rule for the height: in an area of 6 rows the sample starts no higher than row 2
    // instead of being centred above the top.
    const wxRect low = InkOf(wxSize(300, 6));
    ASSERT_FALSE(low.IsEmpty());
    EXPECT_GE(low.GetTop(), 2);
}

TEST_F(FontSelectorTest, ClickOpensTheChooserOnTheDialogAndAlwaysSendsTheEvent)
{
    // Needed again in the second part, which offers this font in the chooser and then cancels.
    const wxFont before = selector->GetFontData().GetChosenFont();
    {
        qmDialogAnswerer answerer;
        wxWindow* parent = nullptr;
        // Runs while the chooser is open. It picks a font the way a user would, by changing the
        // dialog's own data, and its return value closes the dialog; a dialog of another kind is
        // cancelled, and parent then stays null.
        answerer.Answer([&](wxDialog* shown) {
            auto* chooser = dynamic_cast<wxFontDialog*>(shown);
            if (!chooser)
                return wxID_CANCEL;
            parent = shown->GetParent();
            wxFont bigger(chooser->GetFontData().GetInitialFont());
            bigger.SetPointSize(21);
            chooser->GetFontData().SetChosenFont(bigger);
            return wxID_OK;
        });
        // The checks below rely on the chooser having been shown and answered by the time this
        // returns.
        Mouse(wxEVT_LEFT_DOWN);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Please choose a font", answerer.GetShown()[0].title);
        EXPECT_EQ(dialog, parent);
        EXPECT_EQ(1, clicks);
        EXPECT_EQ(21, selector->GetFontData().GetChosenFont().GetPointSize());
        // Accepting a font makes it the initial one as well, so the next chooser opens with size
        // 21.
        EXPECT_EQ(21, selector->GetFontData().GetInitialFont().GetPointSize());
    }
    {
        qmDialogAnswerer answerer;
        // The chooser's data is changed here too, but the answer is Cancel, so the control must
        // keep size 21 and ignore the old font set in the dialog.
        answerer.Answer([&](wxDialog* shown) {
            if (auto* chooser = dynamic_cast<wxFontDialog*>(shown))
                chooser->GetFontData().SetChosenFont(before);
            return wxID_CANCEL;
        });
        Mouse(wxEVT_LEFT_DOWN);
        // The event is sent after a cancelled chooser as well, so a listener cannot conclude from
        // it that the font has changed.
        EXPECT_EQ(2, clicks);
        EXPECT_EQ(21, selector->GetFontData().GetChosenFont().GetPointSize());

        // Every other mouse event is consumed without effect.
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_MOUSEWHEEL, wxEVT_MOTION, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN})
            EXPECT_TRUE(Mouse(type));
        // This answerer has seen just the one chooser from the click above; none of the five other
        // events opened another.
        EXPECT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(2, clicks);
    }
}

TEST_F(FontSelectorTest, ValidatorBuildsTheFontFromAttributes)
{
    int pointSize = 17;
    wxString face = "DejaVu Serif";
    // A null pointer leaves that attribute out, and the font gets the normal value for it. The
    // control stores a clone of the validator, so the temporary may go, but the clone still points
    // to these local variables.
    selector->SetValidator(wxFontSelectorValidator(&pointSize, nullptr, nullptr, nullptr, nullptr, &face));
    ASSERT_TRUE(selector->GetValidator()->TransferToWindow());
    const wxFont built = selector->GetFontData().GetChosenFont();
    EXPECT_EQ(17, built.GetPointSize());
    EXPECT_EQ("DejaVu Serif", built.GetFaceName());
    EXPECT_EQ(wxFONTSTYLE_NORMAL, built.GetStyle());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, built.GetWeight());
    EXPECT_FALSE(built.GetUnderlined());
    EXPECT_EQ(built, selector->GetFontData().GetInitialFont());

    // The stored numbers come back from the chosen font: 92 bold, 93 italic.
    int family = 0, weight = 0, style = 0;
    bool underlined = false;
    // With six pointers given, the same validator class writes each attribute back into its
    // variable.
    selector->SetValidator(wxFontSelectorValidator(&pointSize, &family, &weight, &style, &underlined, &face));
    wxFont chosen(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "DejaVu Sans");
    // Set directly in the control's data, as a finished chooser would do, so that the transfer
    // below has something new to read.
    selector->GetFontData().SetChosenFont(chosen);
    ASSERT_TRUE(selector->GetValidator()->TransferFromWindow());
    EXPECT_EQ(11, pointSize);
    EXPECT_EQ(92, weight);
    EXPECT_EQ(93, style);
    EXPECT_TRUE(underlined);
    EXPECT_EQ("DejaVu Sans", face);
    // The family is held to a range and not to one value, unlike the other attributes.
    EXPECT_GE(family, 70);
    EXPECT_LE(family, 76);

    // And go back as the same font.
    weight = 91;
    style = 90;
    // Reads the changed numbers again: 91 becomes the light weight and 90 the normal style, next
    // to the 92 and 93 seen above.
    ASSERT_TRUE(selector->GetValidator()->TransferToWindow());
    EXPECT_EQ(wxFONTWEIGHT_LIGHT, selector->GetFontData().GetChosenFont().GetWeight());
    EXPECT_EQ(wxFONTSTYLE_NORMAL, selector->GetFontData().GetChosenFont().GetStyle());
}

TEST_F(FontSelectorTest, ValidatorPreconditionsAndChecks)
{
    // Attributes without a point size, font data or font: every operation refuses and nothing moves.
    wxString face = "untouched";
    int weight = 92;
    // The weight and the face are given, but without a point size no font can be built, so the
    // whole set is refused.
    selector->SetValidator(wxFontSelectorValidator(nullptr, nullptr, &weight, nullptr, nullptr, &face));
    const wxFont before = selector->GetFontData().GetChosenFont();
    EXPECT_FALSE(selector->GetValidator()->Validate(dialog));
    EXPECT_FALSE(selector->GetValidator()->TransferToWindow());
    EXPECT_FALSE(selector->GetValidator()->TransferFromWindow());
    EXPECT_EQ("untouched", face);
    EXPECT_EQ(before, selector->GetFontData().GetChosenFont());

    // A default-constructed font is not valid. The colour beside it is, so the message below can
    // come from the font alone.
    wxFont invalidFont;
    wxColour colour(1, 2, 3);
    selector->SetValidator(wxFontSelectorValidator(&invalidFont, &colour));
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(selector->GetValidator()->Validate(dialog));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("The font is invalid.", answerer.GetShown()[0].message);
        EXPECT_EQ("Validation conflict", answerer.GetShown()[0].title);
    }
    selector->Disable();
    {
        qmDialogAnswerer answerer;
        // The font is still invalid; validation passes because the control is disabled, and no
        // message is shown.
        EXPECT_TRUE(selector->GetValidator()->Validate(dialog));
        EXPECT_EQ(0u, answerer.GetShownCount());
    }
    // Has to come before the next checks, as a disabled control would pass those too.
    selector->Enable();

    wxFont font(14, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    wxColour invalidColour;
    // The reverse case: a valid font lets the check get as far as the colour.
    selector->SetValidator(wxFontSelectorValidator(&font, &invalidColour));
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(selector->GetValidator()->Validate(dialog));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("The colour is invalid.", answerer.GetShown()[0].message);
    }

    selector->SetValidator(wxFontSelectorValidator(&font, &colour));
    EXPECT_TRUE(selector->GetValidator()->Validate(dialog));
    ASSERT_TRUE(selector->GetValidator()->TransferToWindow());
    EXPECT_EQ(14, selector->GetFontData().GetChosenFont().GetPointSize());
    EXPECT_EQ(colour, selector->GetFontData().GetColour());
    // Changed on the control's side after the transfer, so that the way back has a difference to
    // carry into the variable.
    selector->GetFontData().SetColour(*wxBLUE);
    ASSERT_TRUE(selector->GetValidator()->TransferFromWindow());
    EXPECT_EQ(*wxBLUE, colour);

    wxFontData data;
    data.SetChosenFont(wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    data.SetColour(*wxGREEN);
    // In this form a single wxFontData supplies both the font and the colour.
    selector->SetValidator(wxFontSelectorValidator(&data));
    ASSERT_TRUE(selector->GetValidator()->TransferToWindow());
    EXPECT_EQ(9, selector->GetFontData().GetChosenFont().GetPointSize());
    EXPECT_EQ(*wxGREEN, selector->GetFontData().GetColour());
}

TEST_F(FontSelectorTest, ValidatorMovesThePointSizeOfASpinControl)
{
    // The range from 1 to 100 holds both 16 and 30, so neither value is clipped; the start value 5
    // differs from both.
    auto* spin = new wxSpinCtrl(dialog, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 5);
    wxFont font(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    wxColour invalidColour;
    spin->SetValidator(wxFontSelectorValidator(&font, &invalidColour));
    // A spin control is not checked.
    EXPECT_TRUE(spin->GetValidator()->Validate(dialog));
    ASSERT_TRUE(spin->GetValidator()->TransferToWindow());
    EXPECT_EQ(16, spin->GetValue());
    spin->SetValue(30);
    ASSERT_TRUE(spin->GetValidator()->TransferFromWindow());
    // Reading back changes the point size inside the existing font object.
    EXPECT_EQ(30, font.GetPointSize());

    // A plain panel is neither a font selector nor a spin control, so the validator has nowhere to
    // put the font.
    auto* panel = new wxPanel(dialog);
    panel->SetValidator(wxFontSelectorValidator(&font, &invalidColour));
    EXPECT_FALSE(panel->GetValidator()->TransferToWindow());
}
