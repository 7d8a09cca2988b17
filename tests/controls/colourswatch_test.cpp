/*
 * Exercises the colour swatch, its validators, its background menu and the search for a window to
 * parent a chooser on. Presses are mouse events sent straight to the swatch; the dialogs they open
 * are answered by a qmDialogAnswerer, and the background menu is replaced by an override that
 * picks an item by position. Results are read back through the getters, the click counter and
 * painted pixels. Pictures come from SwatchPngBytes, whose colours depend on the position, so that
 * tiles can be told apart.
 */
#include "controls/colourswatch.h"

#include "controls/chooserparent.h"
#include "controls/uitheme.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/popupwin.h>

#include <memory>

namespace {

// A small PNG file whose pixel at (x, y) is (x * 40, y * 40, 200).
std::string SwatchPngBytes(int width = 3, int height = 2)
{
    // Red tells the column and green the row: the default 3 by 2 picture has red 0, 40 and 80 and
    // green 0 and 40. A width or height above 7 would overflow the byte, as 7 * 40 is 280.
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 40), 200);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The using declarations make the listed members public, so the tests can call them without a
// press.
class SwatchUnderTest : public wxColourSwatch
{
public:
    using wxColourSwatch::wxColourSwatch;
    using wxColourSwatch::ListBackgroundPictures;
    using wxColourSwatch::MakeBackgroundMenu;
    using wxColourSwatch::PaintSwatch;

    // Stands in for the popup, which would wait for a person: chooses the item at the position, if any.
    void ShowBackgroundMenu() override
    {
        ++menusShown;
        wxMenu* menu = MakeBackgroundMenu();
        // A null menu, the default pick of -1 and a pick past the end all leave without choosing.
        if (!menu || pick < 0 || pick >= static_cast<int>(menu->GetMenuItemCount()))
            return;
        // The event carries the item's id and starts at the swatch; as a command event it climbs
        // to the parents if the swatch does not handle it.
        wxCommandEvent chosen(wxEVT_MENU, menu->FindItemByPosition(pick)->GetId());
        chosen.SetEventObject(this);
        ProcessWindowEvent(chosen);
    }
    int pick = -1;
    int menusShown = 0;
};

struct SwatchFrameCloser
{
    // Top-level windows are closed with Destroy rather than delete, and Destroy takes the child
    // windows along, which is why the raw pointers to them are not freed.
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

class ColourSwatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "swatch", wxDefaultPosition, wxSize(400, 300)));
        // Choosers are parented only on windows that are shown.
        frame->Show();
        panel = new wxPanel(frame.get());
    }
    SwatchUnderTest* Make(long style = 0)
    {
        auto* swatch = new SwatchUnderTest(panel, 777, wxDefaultPosition, wxSize(40, 20), style);
        swatch->Bind(wxEVT_COLOUR_SWATCH_CLICKED, [this](wxColourSwatchEvent& event) {
            EXPECT_EQ(777, event.GetId());
            ++clicks;
        });
        return swatch;
    }
    static void Press(wxWindow* window, wxEventType type = wxEVT_LEFT_DOWN)
    {
        wxMouseEvent press(type);
        press.SetEventObject(window);
        // ProcessEvent returns only after the handlers have run, so an answerer must be set up
        // before the press.
        window->GetEventHandler()->ProcessEvent(press);
    }

    std::unique_ptr<wxFrame, SwatchFrameCloser> frame;
    wxPanel* panel = nullptr;
    int clicks = 0;
};

} // namespace

TEST(ColourSwatchText, KindsAndHexDigits)
{
    // Only the exact text "Bitmap" gives 2; another case, a trailing space or an empty text falls
    // back to 1.
    const struct
    {
        const char* text;
        int kind;
    } kinds[] = {{"Bitmap", 2}, {"Colour", 1}, {"Color", 1}, {"bitmap", 1}, {"BITMAP", 1}, {"", 1}, {"Bitmap ", 1}};
    for (const auto& k : kinds)
        EXPECT_EQ(k.kind, wxColourSwatchTypeFromString(k.text)) << k.text;
    EXPECT_EQ("Bitmap", wxColourSwatchTypeToString(2));
    for (int kind : {0, 1, 3, -1})
        EXPECT_EQ("Colour", wxColourSwatchTypeToString(kind)) << kind;
}

TEST_F(ColourSwatchTest, CreationBorderAndHexColours)
{
    SwatchUnderTest* plain = Make();
    EXPECT_EQ("control", plain->GetName());
    EXPECT_EQ(wxCOLOUR_SWATCH_COLOUR, plain->GetKind());
    // No border style was asked for, so the themed default is filled in; the explicit
    // wxBORDER_SIMPLE below is kept.
    EXPECT_EQ(wxGetDefaultThemedBorder(), plain->GetBorder());
    EXPECT_EQ(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), plain->GetColour());
    EXPECT_EQ(plain->GetSize(), plain->GetBestSize());
    EXPECT_EQ(wxBORDER_SIMPLE, Make(wxBORDER_SIMPLE)->GetBorder());

    // Input digits may be of either case and output is upper case: a1b2c3 gives 161, 178, 195 and
    // comes back as A1B2C3.
    const struct
    {
        const char* in;
        const char* out;
        wxColour colour;
    } hex[] = {{"FF8000", "FF8000", wxColour(255, 128, 0)},
               {"a1b2c3", "A1B2C3", wxColour(0xA1, 0xB2, 0xC3)},
               {"000000", "000000", wxColour(0, 0, 0)}};
    for (const auto& h : hex)
    {
        plain->SetColourHex(h.in);
        EXPECT_EQ(h.colour, plain->GetColour()) << h.in;
        EXPECT_EQ(h.colour, plain->GetBackgroundColour()) << h.in;
        EXPECT_EQ(h.out, plain->GetColourHex()) << h.in;

        wxString variable = h.in;
        // A fresh swatch is used so that the colour can come only from the validator. SetValidator
        // stores a clone, so the transfers go through GetValidator; the clone still points at
        // variable.
        SwatchUnderTest* bound = Make();
        bound->SetValidator(wxColourSwatchValidator(&variable));
        ASSERT_TRUE(bound->GetValidator()->TransferToWindow());
        EXPECT_EQ(h.colour, bound->GetColour()) << h.in;
        variable.clear();
        ASSERT_TRUE(bound->GetValidator()->TransferFromWindow());
        EXPECT_EQ(h.out, variable);
    }
    plain->SetColourHex("not a colour");
    EXPECT_EQ("000000", plain->GetColourHex());
}

TEST_F(ColourSwatchTest, ColourClickSendsTheEventOnlyOnOk)
{
    SwatchUnderTest* swatch = Make();
    swatch->SetColour(wxColour(10, 20, 30));
    {
        // A GTK colour chooser answered without being shown gives back its preset colour.
        qmDialogAnswerer answerer;
        wxColourData seen;
        wxWindow* parent = nullptr;
        // The callback runs in place of the dialog's modal wait and its return value is the
        // dialog's answer. What it sees is copied out, as the dialog may be gone when the checks
        // run.
        answerer.Answer([&](wxDialog* dialog) {
            auto* chooser = dynamic_cast<wxColourDialog*>(dialog);
            if (!chooser)
                return wxID_CANCEL;
            seen = chooser->GetColourData();
            parent = dialog->GetParent();
            return wxID_OK;
        });
        Press(swatch);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Colour", answerer.GetShown()[0].title);
        EXPECT_TRUE(seen.GetChooseFull());
        EXPECT_EQ(wxColour(10, 20, 30), seen.GetColour());
        // The panel in between is passed over: the chooser hangs on the frame.
        EXPECT_EQ(frame.get(), parent);
        EXPECT_EQ(1, clicks);
        EXPECT_EQ(wxColour(10, 20, 30), swatch->GetColour());
        EXPECT_EQ(wxColour(10, 20, 30), swatch->GetBackgroundColour());
    }
    {
        qmDialogAnswerer answerer;
        // Cancel keeps the colour and sends no event, so clicks stays at 1.
        answerer.Answer(wxID_CANCEL);
        Press(swatch);
        EXPECT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(1, clicks);
        EXPECT_EQ(wxColour(10, 20, 30), swatch->GetColour());
        // Other mouse events open nothing.
        for (wxEventType type : {wxEVT_RIGHT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK})
            Press(swatch, type);
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
}

TEST_F(ColourSwatchTest, BitmapClickChoosesAFileAndAlwaysSendsTheEvent)
{
    qmTempDir folder;
    // The picture lies in a subfolder while the swatch is given the folder above, so the check
    // after the pick can tell that the background folder follows the chosen file.
    const wxString picture = folder.Write("pics/sky.png", SwatchPngBytes());
    SwatchUnderTest* swatch = Make(wxCOLOUR_SWATCH_KEEP_IMAGE_BLOCK);
    swatch->SetKind(wxCOLOUR_SWATCH_BITMAP);
    swatch->SetBackgroundFolder(folder.Path());
    {
        qmDialogAnswerer answerer;
        wxString message;
        answerer.Answer([&](wxDialog* dialog) {
            if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog))
                message = chooser->GetMessage();
            // Unlike the colour kind, the bitmap kind sends its event on Cancel too, with no
            // bitmap set.
            return wxID_CANCEL;
        });
        Press(swatch);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Please choose an image.", message);
        EXPECT_EQ(1, clicks);
        EXPECT_FALSE(swatch->GetBitmap().IsOk());
    }
    {
        qmDialogAnswerer answerer;
        wxString proposed;
        answerer.Answer([&](wxDialog* dialog) {
            auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
            if (!chooser)
                return wxID_CANCEL;
            // Read before SetPath, which moves the chooser to the picture's own folder.
            proposed = chooser->GetDirectory();
            chooser->SetPath(picture);
            return wxID_OK;
        });
        Press(swatch);
        EXPECT_EQ(folder.Path(), proposed);
        EXPECT_EQ(2, clicks);
        EXPECT_EQ(picture, swatch->GetBitmapName());
        ASSERT_TRUE(swatch->GetBitmap().IsOk());
        EXPECT_EQ(3, swatch->GetBitmap().GetWidth());
        EXPECT_EQ(folder.File("pics"), swatch->GetBackgroundFolder());
        const std::string bytes = SwatchPngBytes();
        // The sizes have to agree before memcmp reads that many bytes from both; the block holds
        // the file's bytes as they are, not a picture encoded anew.
        ASSERT_EQ(bytes.size(), swatch->GetImageBlock().GetDataSize());
        EXPECT_EQ(0, memcmp(bytes.data(), swatch->GetImageBlock().GetData(), bytes.size()));
    }

    // With the bitmap emptied, a width of 3 can come back only from the kept block.
    swatch->SetBitmap(wxString(), wxBitmap());
    EXPECT_TRUE(swatch->UpdateBitmapFromImageBlock());
    EXPECT_EQ(3, swatch->GetBitmap().GetWidth());
    // Without the style the block is neither filled nor used.
    SwatchUnderTest* noBlock = Make();
    EXPECT_TRUE(noBlock->LoadBackgroundImage(picture));
    EXPECT_FALSE(noBlock->GetImageBlock().Ok());
    noBlock->SetImageBlock(swatch->GetImageBlock());
    EXPECT_FALSE(noBlock->UpdateBitmapFromImageBlock());
}

TEST_F(ColourSwatchTest, PicturesThatCannotBeLoaded)
{
    qmTempDir folder;
    SwatchUnderTest* swatch = Make();
    // A named 2 by 2 bitmap to recognise: every failed load below has to leave it in place.
    swatch->SetBitmap("before.png", wxBitmap(2, 2));
    qmDialogAnswerer answerer;
    // Nothing to tell: no path, no file, no image type.
    EXPECT_FALSE(swatch->LoadBackgroundImage(wxString()));
    EXPECT_FALSE(swatch->LoadBackgroundImage(folder.File("missing.png")));
    // Neither notes.txt nor broken.png holds a picture; the extension decides that the first is
    // passed over silently and the second gets a message.
    EXPECT_FALSE(swatch->LoadBackgroundImage(folder.Write("notes.txt", "words")));
    EXPECT_EQ(0u, answerer.GetShownCount());

    const wxString broken = folder.Write("broken.png", "not a picture at all");
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(swatch->LoadBackgroundImage(broken));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Message", answerer.GetShown()[0].title);
    // The words of every chosen picture that cannot be read.
    EXPECT_EQ(wxString::Format("Sorry, %s is not a picture that can be read.", broken), answerer.GetShown()[0].message);
    EXPECT_EQ("before.png", swatch->GetBitmapName());
    EXPECT_EQ(2, swatch->GetBitmap().GetWidth());
}

TEST_F(ColourSwatchTest, BackgroundMenuListsPicturesAndLoadsEveryItem)
{
    qmTempDir folder;
    const std::string png = SwatchPngBytes();
    // Every file gets the same PNG bytes, so the listing can go by extension alone: .PNG and .Tiff
    // count whatever their case, c.txt and noext are left out.
    for (const char* name : {"b.PNG", "a.jpg", "c.txt", "d.gif", "e.Tiff", "noext"})
        folder.Write(name, png);
    SwatchUnderTest* swatch = Make(wxCOLOUR_SWATCH_BACKGROUND_MENU);
    swatch->SetKind(wxCOLOUR_SWATCH_BITMAP);

    // No folder yet: no menu, but the click still counts.
    Press(swatch);
    EXPECT_EQ(1, swatch->menusShown);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(nullptr, swatch->MakeBackgroundMenu());

    swatch->SetBackgroundFolder(folder.Path());
    const wxArrayString listed = swatch->ListBackgroundPictures();
    ASSERT_EQ(4u, listed.size());
    // Names come sorted and without their folder, though b.PNG was written before a.jpg.
    EXPECT_EQ("a.jpg", listed[0]);
    EXPECT_EQ("b.PNG", listed[1]);
    EXPECT_EQ("d.gif", listed[2]);
    EXPECT_EQ("e.Tiff", listed[3]);

    swatch->pick = 1;
    Press(swatch);
    EXPECT_EQ(2, clicks);
    EXPECT_EQ(folder.File("b.PNG"), swatch->GetBitmapName());
    EXPECT_TRUE(swatch->GetBitmap().IsOk());

    qmTempDir empty;
    empty.Write("readme.txt", "no pictures");
    // pick is still 1, but a folder without pictures gives nothing to choose; the click is sent
    // all the same.
    swatch->SetBackgroundFolder(empty.Path());
    Press(swatch);
    EXPECT_EQ(3, clicks);
}

TEST_F(ColourSwatchTest, LongBackgroundMenusUseIdsOfTheirOwn)
{
    qmTempDir folder;
    const std::string png = SwatchPngBytes(1, 1);
    // Zero padding makes name order equal number order, so position 250 is p250.png; unpadded, p10
    // would sort before p2.
    for (int i = 0; i < 260; ++i)
        folder.Write(wxString::Format("p%03d.png", i), png);
    SwatchUnderTest* swatch = Make(wxCOLOUR_SWATCH_BACKGROUND_MENU);
    swatch->SetKind(wxCOLOUR_SWATCH_BITMAP);
    swatch->SetBackgroundFolder(folder.Path());
    int stray = 0;
    // The frame is above the swatch, so a menu event the swatch did not take would arrive here.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++stray; });
    swatch->pick = 250;
    Press(swatch);
    EXPECT_EQ(folder.File("p250.png"), swatch->GetBitmapName());
    EXPECT_EQ(0, stray);

    wxMenu* menu = swatch->MakeBackgroundMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(260u, menu->GetMenuItemCount());
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
    {
        // 3000 to 3400, both ends included, is closed to the menu's ids.
        const int id = menu->FindItemByPosition(i)->GetId();
        EXPECT_FALSE(id >= 3000 && id <= 3400) << id;
    }
    EXPECT_EQ("p000.png", menu->FindItemByPosition(0)->GetItemLabelText());
}

TEST_F(ColourSwatchTest, BitmapsAreTiledFromTheTopLeftCorner)
{
    qmTempDir folder;
    SwatchUnderTest* swatch = Make();
    ASSERT_TRUE(swatch->LoadBackgroundImage(folder.Write("tile.png", SwatchPngBytes(3, 2))));
    swatch->SetColour(wxColour(9, 9, 9));
    const wxSize area(8, 5);
    const auto paint = [&]() {
        wxBitmap canvas(area, 24);
        {
            // The memory DC has to let go of the bitmap before it is converted, hence the inner
            // scope. The black ground makes untouched pixels read 0.
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            swatch->PaintSwatch(dc, area);
        }
        return canvas.ConvertToImage();
    };
    // At (4, 4) the picture would give red 40 and blue 200 and the colour 9 and 9, so zeros show
    // that neither was drawn.
    const wxImage colourKind = paint();
    EXPECT_EQ(0, colourKind.GetRed(4, 4)); // colour kind draws nothing itself
    EXPECT_EQ(0, colourKind.GetBlue(4, 4));

    swatch->SetKind(wxCOLOUR_SWATCH_BITMAP);
    const wxImage tiled = paint();
    for (int y = 0; y < area.y; ++y)
    {
        for (int x = 0; x < area.x; ++x)
        {
            // The area is no multiple of the 3 by 2 tile, so cut tiles at the right and bottom are
            // covered: (7, 4) is column 1, row 0 of its tile, which gives red 40 and green 0.
            EXPECT_EQ((x % 3) * 40, tiled.GetRed(x, y)) << x << "," << y;
            EXPECT_EQ((y % 2) * 40, tiled.GetGreen(x, y)) << x << "," << y;
            EXPECT_EQ(200, tiled.GetBlue(x, y)) << x << "," << y;
        }
    }
}

TEST_F(ColourSwatchTest, ValidatorMovesColourPictureAndName)
{
    qmTempDir folder;
    const wxString path = folder.Write("block.png", SwatchPngBytes(3, 2));
    SwatchUnderTest* swatch = Make();

    wxColour colour(50, 60, 70);
    wxBitmap bitmap(5, 4);
    wxString name = "chosen.png";
    swatch->SetValidator(wxColourSwatchValidator(&colour, &bitmap, &name));
    ASSERT_TRUE(swatch->GetValidator()->Validate(frame.get()));
    ASSERT_TRUE(swatch->GetValidator()->TransferToWindow());
    EXPECT_EQ(colour, swatch->GetColour());
    EXPECT_EQ(5, swatch->GetBitmap().GetWidth());
    EXPECT_EQ("chosen.png", swatch->GetBitmapName());
    swatch->SetColour(*wxRED);
    swatch->SetBitmap("other.png", wxBitmap(7, 7));
    ASSERT_TRUE(swatch->GetValidator()->TransferFromWindow());
    EXPECT_EQ(*wxRED, colour);
    EXPECT_EQ(7, bitmap.GetWidth());
    EXPECT_EQ("other.png", name);

    wxImageBlock block;
    wxImage unused;
    ASSERT_TRUE(block.MakeImageBlockFromFile(path, wxBITMAP_TYPE_PNG, unused));
    // This swatch lacks the style that keeps a block, yet a block moved by the validator is stored
    // and shown.
    SwatchUnderTest* fromBlock = Make();
    fromBlock->SetValidator(wxColourSwatchValidator(&colour, &block));
    ASSERT_TRUE(fromBlock->GetValidator()->TransferToWindow());
    EXPECT_EQ(3, fromBlock->GetBitmap().GetWidth());
    EXPECT_TRUE(fromBlock->GetImageBlock() == block);
    wxImageBlock back;
    fromBlock->SetValidator(wxColourSwatchValidator(&colour, &back));
    ASSERT_TRUE(fromBlock->GetValidator()->TransferFromWindow());
    EXPECT_TRUE(back == block);

    // Nothing bound, or not on a swatch: the validator refuses.
    swatch->SetValidator(wxColourSwatchValidator());
    EXPECT_FALSE(swatch->GetValidator()->Validate(frame.get()));
    wxPanel* other = new wxPanel(panel);
    other->SetValidator(wxColourSwatchValidator(&colour, &bitmap, &name));
    EXPECT_FALSE(other->GetValidator()->Validate(frame.get()));
}

TEST_F(ColourSwatchTest, TypeChoiceSwitchesTheKindAtOnce)
{
    auto* dialog = new wxDialog(frame.get(), wxID_ANY, "type");
    auto* swatch = new SwatchUnderTest(dialog, wxID_ANY, wxDefaultPosition, wxSize(30, 30));
    // Positions, not labels, carry the kinds: 0 is Colour and 1 is Bitmap, while 2 has no kind of
    // its own.
    wxArrayString labels;
    labels.Add("Plain colour");
    labels.Add("Picture");
    labels.Add("Gradient");
    auto* choice = new wxChoice(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, labels);
    wxString type = "Bitmap";
    choice->SetValidator(wxColourSwatchTypeValidator(&type, swatch));
    int dialogSaw = 0;
    // The validator also handles the choice's event; the count shows that it passes the event on
    // to the dialog.
    dialog->Bind(wxEVT_CHOICE, [&](wxCommandEvent&) { ++dialogSaw; });

    ASSERT_TRUE(choice->GetValidator()->Validate(dialog));
    ASSERT_TRUE(dialog->TransferDataToWindow());
    EXPECT_EQ(1, choice->GetSelection());
    EXPECT_EQ(wxCOLOUR_SWATCH_BITMAP, swatch->GetKind());

    const auto select = [&](int position) {
        // SetSelection sends no event, so one is made by hand.
        choice->SetSelection(position);
        wxCommandEvent selected(wxEVT_CHOICE, choice->GetId());
        selected.SetInt(position);
        selected.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(selected);
    };
    select(0);
    EXPECT_EQ(wxCOLOUR_SWATCH_COLOUR, swatch->GetKind()); // before any transfer from the window
    // The swatch follows at once, but the bound text waits for TransferDataFromWindow.
    EXPECT_EQ("Bitmap", type);
    EXPECT_EQ(1, dialogSaw);
    select(1);
    EXPECT_EQ(wxCOLOUR_SWATCH_BITMAP, swatch->GetKind());
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ("Bitmap", type);
    select(2);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ("Gradient", type); // past the value list: the entry's own text
    // Text other than "Bitmap" means the colour kind, so Gradient shows as a colour.
    EXPECT_EQ(wxCOLOUR_SWATCH_COLOUR, swatch->GetKind());

    type = "Gradient";
    // With no place in the value list, the text is looked up among the entries themselves.
    ASSERT_TRUE(dialog->TransferDataToWindow());
    EXPECT_EQ(2, choice->GetSelection());

    choice->SetValidator(wxColourSwatchTypeValidator());
    EXPECT_FALSE(choice->GetValidator()->Validate(dialog));
    dialog->Destroy();
}

TEST(ChooserParent, NearestDialogOrFrame)
{
    std::unique_ptr<wxFrame, SwatchFrameCloser> frame(new wxFrame(nullptr, wxID_ANY, "outer"));
    auto* dialog = new wxDialog(frame.get(), wxID_ANY, "inner");
    auto* panel = new wxPanel(dialog);
    auto* inner = new wxPanel(panel);
    // The walk goes up past the panels and stops at the dialog, the nearest fit.
    EXPECT_EQ(dialog, wxFindChooserParent(inner));
    EXPECT_EQ(frame.get(), wxFindChooserParent(new wxPanel(frame.get())));
    // The search starts above the given window, so a frame without a parent gives null.
    EXPECT_EQ(nullptr, wxFindChooserParent(frame.get()));
    EXPECT_EQ(nullptr, wxFindChooserParent(nullptr));
    auto* popup = new wxPopupWindow(frame.get());
    // A popup is neither dialog nor frame, so the walk goes on through it.
    EXPECT_EQ(frame.get(), wxFindChooserParent(new wxPanel(popup)));
    dialog->Destroy();
}
