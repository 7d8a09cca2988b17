// The picture note: scaling to the note's width, shrinking on insert, the slideshow driven by idle calls
// with a clock the test sets, records round trips, notes from dropped files and the properties dialog.
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/imagepropertiesdialog.h"
#include "pinboard/imageshape.h"
#include "pinboard/pinboardctrl.h"
#include "projects/projectmanager.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// The time the slideshow sees. It moves only when a test assigns it, so due times can be checked
// exactly and without waiting.
long g_pictureNoteTestNow = 1000;
// The slideshow clock is set as a plain function, which cannot carry a value of its own, hence the
// global variable.
long PictureNoteTestClock()
{
    return g_pictureNoteTestNow;
}

// A picture of a single colour; the tests mostly recognise pictures by their size, so pictures
// used together are given different sizes where it matters.
wxImage PictureNoteImage(int width, int height, unsigned char red = 200)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 40);
    return image;
}

std::string PictureNoteBoardBytes(wxPinboardData& board)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(board.Write(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool PictureNoteReadBoard(wxPinboardData& board, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return board.Read(in, data);
}

// Gives each test its own folder, settings file and clock, so that no settings, pictures or times
// leak from one test into another.
class PictureNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxInitAllImageHandlers();
        wxSetPinboardSlideshowClock(PictureNoteTestClock);
        g_pictureNoteTestNow = 1000;
        // The settings live in a file inside the temporary folder, so the tests neither read nor
        // change the user's own.
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
    }
    // The clock is global to the program, so it must be taken out again or later tests would run
    // on a time that stands still.
    void TearDown() override { wxSetPinboardSlideshowClock(nullptr); }

    // Writes PNG data whatever the name says. The path is returned even when saving fails, in
    // which case the test is already marked as failed.
    wxString SavePicture(const wxString& name, int width, int height, unsigned char red = 200)
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(PictureNoteImage(width, height, red).SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    // The folder is declared before the manager, so it is destroyed after it and still exists
    // while the manager and its settings are taken down.
    qmTempDir dir;
    pmProjectManager manager;
};
} // namespace

TEST_F(PictureNoteTest, PictureFollowsTheNoteWidthAndNeverAssertsOnOddSizes)
{
    wxImagePinboardShape note;
    note.SetImage(PictureNoteImage(400, 300));
    // Two pixels of the width go to the frame: 202 leaves 200 for the picture, and 400 by 300
    // becomes 200 by 150. The height of 50 given here is replaced by 150 + 2 = 152.
    note.SetSize(wxSize(202, 50));
    ASSERT_TRUE(note.MakeBitmap(true));
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(200, 150));
    EXPECT_EQ(note.GetSize(), wxSize(202, 152));

    note.SetSize(wxSize(302, 100));
    // Resizing runs the same sum again: 302 - 2 = 300, which gives a height of 225 and a note of
    // 227. The maximum dimension follows the new width.
    note.OnSizeChanged(wxSize(302, 100), false);
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(300, 225));
    EXPECT_EQ(note.GetSize(), wxSize(302, 227));
    EXPECT_EQ(note.GetMaxDimension(), 302);

    // A caption shown: the note grows by the caption height, less one.
    note.SetCaptionHeight(16);
    note.SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP);
    note.FitToBitmap();
    EXPECT_EQ(note.GetSize(), wxSize(302, 227 + 16 - 1));

    // Notes 0 to 2 pixels wide (a file can hold them) and pictures without size make no zero-size scale.
    for (int width : {0, 1, 2})
    {
        SCOPED_TRACE(width);
        wxImagePinboardShape narrow;
        // Taking the two frame pixels off widths 0, 1 and 2 gives -2, -1 and 0, so the picture
        // size has to be held at 1 or more before scaling.
        narrow.SetImage(PictureNoteImage(40, 30));
        narrow.SetSize(wxSize(width, 10));
        EXPECT_TRUE(narrow.MakeBitmap(true));
        EXPECT_GE(narrow.GetBitmap().GetWidth(), 1);
        EXPECT_GE(narrow.GetBitmap().GetHeight(), 1);
    }
    // Bytes that are no picture: no bitmap, and the note still draws its frame.
    wxImagePinboardShape broken;
    const char garbage[] = "not a picture at all";
    wxImageBlock block;
    auto* bytes = new unsigned char[sizeof garbage];
    memcpy(bytes, garbage, sizeof garbage);
    block.SetData(bytes, sizeof garbage);
    // The type claims PNG, so the decoder is really asked and has to fail on the bytes.
    block.SetImageType(wxBITMAP_TYPE_PNG);
    broken.SetImageBlock(block);
    broken.SetSize(wxSize(50, 40));
    EXPECT_FALSE(broken.MakeBitmap(true));
    wxBitmap canvas(60, 50);
    wxMemoryDC dc(canvas);
    wxPinboardData board;
    // Drawing without a bitmap still succeeds and must not produce one on the way.
    EXPECT_TRUE(broken.Draw(dc, &board, 0));
    EXPECT_FALSE(broken.GetBitmap().IsOk());
}

TEST_F(PictureNoteTest, ShrinkingOnInsertFollowsTheSettings)
{
    struct Case
    {
        const char* label;
        // Mode 1 shrinks without asking and mode 2 asks first; 0 and unknown numbers leave the
        // picture alone.
        int mode, maximum;
        wxSize picture;
        // The button to press in the question. Zero means that no question may appear.
        int answer;
        bool shrunk;
        wxSize after;
    };
    // The longer side is brought down to the maximum and the other follows: 100 by 400 with a
    // maximum of 200 is halved to 50 by 200. A side equal to the maximum is small enough, so 200
    // by 100 stays as it is.
    const Case cases[] = {
        {"always, maximum below 10 counts as 10", 1, 5, {100, 50}, 0, true, {10, 5}},
        {"square by its height", 1, 200, {300, 300}, 0, true, {200, 200}},
        {"portrait by its height", 1, 200, {100, 400}, 0, true, {50, 200}},
        {"small enough", 1, 200, {200, 100}, 0, false, {200, 100}},
        {"asked, yes", 2, 200, {400, 100}, wxID_YES, true, {200, 50}},
        {"asked, no", 2, 200, {400, 100}, wxID_NO, false, {400, 100}},
        {"never", 0, 10, {400, 100}, 0, false, {400, 100}},
        {"unknown mode", 3, 10, {400, 100}, 0, false, {400, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The settings are written anew for each case, so the function has to read them at every
        // call.
        manager.WriteInt("Pinboard/ScalePictureMode", c.mode);
        manager.WriteInt("Pinboard/ScalePictureMax", c.maximum);
        wxImage image = PictureNoteImage(c.picture.x, c.picture.y);
        qmDialogAnswerer answerer;
        if (c.answer)
            answerer.Answer(c.answer);
        // The picture is changed in place, and the return value tells whether that happened.
        EXPECT_EQ(ShrinkPictureForInsert(image, nullptr), c.shrunk);
        EXPECT_EQ(image.GetSize(), c.after);
        EXPECT_EQ(answerer.GetShownCount(), c.answer ? 1u : 0u);
        if (c.answer)
        {
            EXPECT_EQ(answerer.GetShown()[0].title, "New Picture");
            EXPECT_EQ(answerer.GetShown()[0].message, "Shrink this picture for increased performance?");
        }
    }
}

TEST_F(PictureNoteTest, SlideshowAdvancesInIdleTimeWhenDue)
{
    // The names are chosen for the sort order, in which capitals come before small letters: C, a,
    // b. The sizes differ so that the bitmap shows which picture is on display.
    SavePicture("b.png", 30, 20, 10);
    SavePicture("a.png", 300, 100, 20);
    SavePicture("C.png", 20, 40, 30);
    dir.Write("notes.txt", "not a picture");
    wxImagePinboardShape note;
    note.SetFolder(dir.Path());
    note.SetMode(wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_ALPHABETICAL);
    note.SetInterval(10);
    note.SetMaxDimension(100);
    // Starting shows the first picture at once, without waiting for an interval to pass.
    note.StartSlideshow();
    EXPECT_TRUE(note.IsSlideshowRunning());
    EXPECT_TRUE(note.GetTimer().IsRunning());
    EXPECT_EQ(note.GetFileList(), wxArrayString(wxArrayString(3, std::vector<wxString>{"C.png", "a.png", "b.png"}.data())));
    // The index names the picture to show next, so it is already 1 while the first one is on
    // display.
    EXPECT_EQ(note.GetSlideIndex(), 1);
    // C.png is smaller than the maximum of 100 and is not enlarged.
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(20, 40));
    // The next change is due one interval after the present time: 1000 + 10.
    EXPECT_EQ(note.GetNextChangeTime(), 1010);

    // Not yet due: nothing changes; due: the next picture, shrunk to the maximum by its longer side.
    g_pictureNoteTestNow = 1009;
    note.OnIdle();
    EXPECT_EQ(note.GetSlideIndex(), 1);
    g_pictureNoteTestNow = 1010;
    note.OnIdle();
    EXPECT_EQ(note.GetSlideIndex(), 2);
    // 300 by 100 is brought down to a width of 100, and the height of 33.3 is cut to 33.
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(100, 33));
    EXPECT_EQ(note.GetNextChangeTime(), 1020);

    // A file that went away is skipped for its turn, the index and time still advance; then it wraps.
    ASSERT_TRUE(wxRemoveFile(dir.File("b.png")));
    g_pictureNoteTestNow = 1020;
    // The index was 2, so this turn belongs to the deleted b.png. The old bitmap stays, while the
    // index goes to 3 and the due time to 1030; otherwise the show would stick at the missing
    // file.
    note.OnIdle();
    EXPECT_EQ(note.GetSlideIndex(), 3);
    EXPECT_EQ(note.GetNextChangeTime(), 1030);
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(100, 33));
    g_pictureNoteTestNow = 1030;
    // Index 3 is past the end of the three names, so the list starts again at C.png and the index
    // becomes 1.
    note.OnIdle();
    EXPECT_EQ(note.GetSlideIndex(), 1);
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(20, 40));

    note.StopSlideshow();
    EXPECT_FALSE(note.IsSlideshowRunning());
    EXPECT_FALSE(note.GetTimer().IsRunning());

    // Interval 0 shows the first picture and never runs.
    note.SetInterval(0);
    note.StartSlideshow();
    EXPECT_FALSE(note.IsSlideshowRunning());
    EXPECT_FALSE(note.GetTimer().IsRunning());
    EXPECT_EQ(note.GetBitmap().GetSize(), wxSize(20, 40));

    // Shuffling: two names give either order, one name stays.
    wxArrayString one(1, std::vector<wxString>{"x"}.data());
    wxImagePinboardShape::ShuffleFileList(one);
    EXPECT_EQ(one.GetCount(), 1u);
    wxArrayString two(2, std::vector<wxString>{"x", "y"}.data());
    wxImagePinboardShape::ShuffleFileList(two);
    // Either order is a valid shuffle, so the names are sorted before the comparison, which then
    // shows that none was lost or doubled.
    two.Sort();
    EXPECT_EQ(two, wxArrayString(2, std::vector<wxString>{"x", "y"}.data()));

    // A folder that cannot be read: no list, no slideshow.
    note.SetFolder(dir.File("missing"));
    // The interval is set above zero again, so that the unreadable folder is the sole reason for
    // not starting.
    note.SetInterval(5);
    note.StartSlideshow();
    EXPECT_FALSE(note.IsSlideshowRunning());
    EXPECT_TRUE(note.GetFileList().IsEmpty());
}

TEST_F(PictureNoteTest, RecordsRoundTripAndARunningSlideshowRestartsWhenLaidOut)
{
    SavePicture("one.png", 50, 40);
    wxPinboardData board;
    auto* still = new wxImagePinboardShape;
    still->SetImage(PictureNoteImage(400, 300));
    // The height of 10 does not fit the picture on purpose: reading adjusts it, so bytes written
    // after the first read differ from these.
    still->SetSize(wxSize(202, 10));
    still->SetCaption("still");
    board.AddShape(still);
    auto* show = new wxImagePinboardShape;
    show->SetFolder(dir.Path());
    show->SetMode(wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_RANDOM);
    show->SetInterval(7);
    show->SetMaxDimension(150);
    // This sets the stored state without starting the show. Being on and having a running timer
    // are two separate things: the first is saved with the note, the second is not.
    show->SetSlideshowRunning(true);
    board.AddShape(show);

    const std::string bytes = PictureNoteBoardBytes(board);
    wxPinboardData reread;
    ASSERT_TRUE(PictureNoteReadBoard(reread, bytes));
    ASSERT_EQ(reread.GetShapes().GetCount(), 2u);
    auto* stillAgain = wxDynamicCast(reread.GetShapes().Item(0), wxImagePinboardShape);
    ASSERT_NE(stillAgain, nullptr);
    EXPECT_EQ(stillAgain->GetImageSize(), wxSize(400, 300));
    // The bitmap is made at once from the size read before the picture.
    EXPECT_EQ(stillAgain->GetBitmap().GetSize(), wxSize(200, 150));
    // The sizes must match before the memory is compared, or the comparison could run past the end
    // of the shorter block.
    ASSERT_EQ(stillAgain->GetImageBlock().GetDataSize(), still->GetImageBlock().GetDataSize());
    EXPECT_EQ(0, memcmp(stillAgain->GetImageBlock().GetData(), still->GetImageBlock().GetData(),
                        still->GetImageBlock().GetDataSize()));
    auto* showAgain = wxDynamicCast(reread.GetShapes().Item(1), wxImagePinboardShape);
    ASSERT_NE(showAgain, nullptr);
    EXPECT_EQ(showAgain->GetFolder(), dir.Path());
    // The slideshow flag and the random flag together make 3.
    EXPECT_EQ(showAgain->GetMode(), 3);
    EXPECT_EQ(showAgain->GetInterval(), 7);
    EXPECT_EQ(showAgain->GetMaxDimension(), 150);
    EXPECT_TRUE(showAgain->IsSlideshowRunning());
    EXPECT_FALSE(showAgain->GetTimer().IsRunning());
    // Read once, the note's height follows its picture; from then on the bytes stay the same.
    const std::string once = PictureNoteBoardBytes(reread);
    wxPinboardData twice;
    ASSERT_TRUE(PictureNoteReadBoard(twice, once));
    // The comparison is with the bytes written after the first read and not with the first ones,
    // because the still note's height changed in between.
    EXPECT_EQ(PictureNoteBoardBytes(twice), once);

    // Laid out for a control, the stored slideshow starts again; off the board its timer stops but it stays on.
    showAgain->UpdateLayout(nullptr);
    EXPECT_TRUE(showAgain->GetTimer().IsRunning());
    // The picture is within the maximum of 150, so it is shown at its own size.
    EXPECT_EQ(showAgain->GetBitmap().GetSize(), wxSize(50, 40));
    // The running state has to outlast the time off the board, as it tells SetOnBoard to start the
    // timer again when the note comes back.
    showAgain->SetOnBoard(false, nullptr);
    EXPECT_FALSE(showAgain->GetTimer().IsRunning());
    EXPECT_TRUE(showAgain->IsSlideshowRunning());
    showAgain->SetOnBoard(true, nullptr);
    EXPECT_TRUE(showAgain->GetTimer().IsRunning());

    // A copy shares the picture but not the timer.
    std::unique_ptr<wxPinboardShape> copy(showAgain->Clone());
    EXPECT_FALSE(static_cast<wxImagePinboardShape*>(copy.get())->GetTimer().IsRunning());
    // The copy remembers that the show is on, just as a note read from a stream does.
    EXPECT_TRUE(static_cast<wxImagePinboardShape*>(copy.get())->IsSlideshowRunning());
    showAgain->StopSlideshow();
}

TEST_F(PictureNoteTest, DroppedPicturesBecomeNotesThroughOneCommandEach)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "board");
    auto* ctrl = new wxPinboardCtrl(frame);
    frame->SetClientSize(200, 300);
    frame->Show();
    wxPinboardData board;
    board.SetCtrl(ctrl);
    ctrl->SetBoard(&board);
    // The width of 102 leaves 100 pixels inside the frame, exactly the width of first.png, so that
    // picture is shown unscaled.
    board.GetVisualProperties().m_shapeSize = wxSize(102, 80);
    qmSettleWindows();
    // The size is set again once the windows have settled, because showing the frame may have
    // resized the control.
    ctrl->SetClientSize(200, 300);

    wxArrayString files;
    files.Add(SavePicture("first.png", 100, 50));
    files.Add(dir.Write("words.txt", "no picture"));
    files.Add(SavePicture("second.png", 40, 40));
    files.Add(SavePicture("third.png", 40, 40));
    // The text file is passed over and leaves no gap: the three pictures land 50 pixels apart, at
    // 10, 60 and 110.
    EXPECT_TRUE(ctrl->OnDropFiles(10, 10, files));
    ASSERT_EQ(board.GetShapes().GetCount(), 3u);
    const std::vector<wxPoint> places = {{10, 10}, {60, 60}, {110, 110}};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(board.GetShapes().Item(i)->GetPosition(), places[i]);
    EXPECT_EQ(board.GetShapes().Item(0)->GetCaption(), "first");
    // One command for each picture means that a single undo takes back just the last note and
    // leaves the other two.
    EXPECT_EQ(board.GetCommandProcessor()->GetCommands().GetCount(), 3u);
    EXPECT_EQ(board.GetCommandProcessor()->GetCurrentCommand()->GetName(), "New Picture Note");
    EXPECT_EQ(board.GetCurrentShape(), board.GetShapes().Item(2));
    auto* first = static_cast<wxImagePinboardShape*>(board.GetShapes().Item(0));
    ASSERT_TRUE(first->MakeBitmap(true));
    EXPECT_EQ(first->GetBitmap().GetSize(), wxSize(100, 50));
    // Menu point cleared: the next new note cascades.
    EXPECT_EQ(ctrl->GetMenuPoint(), wxPoint(-1, -1));
    wxPinboardUndo(&board);
    EXPECT_EQ(board.GetShapes().GetCount(), 2u);

    // The slideshow switch targets the current picture note and is enabled only for slideshow notes.
    auto* current = static_cast<wxImagePinboardShape*>(board.GetShapes().Item(1));
    // After the undo two notes remain, so item 1 is the note for second.png. The menu state below
    // depends on which note is current.
    ctrl->SetCurrentShape(current);
    wxUpdateUIEvent update(wxID_PINBOARD_SLIDESHOW);
    ctrl->GetEventHandler()->ProcessEvent(update);
    EXPECT_FALSE(update.GetEnabled());
    current->SetMode(wxPINBOARD_IMAGE_SLIDESHOW);
    // A second event is used because the first one still carries its disabled state.
    wxUpdateUIEvent again(wxID_PINBOARD_SLIDESHOW);
    ctrl->GetEventHandler()->ProcessEvent(again);
    EXPECT_TRUE(again.GetEnabled());
    // The mode allows a slideshow, but none is running, so the entry is enabled and not ticked.
    EXPECT_FALSE(again.GetChecked());

    // The links are cleared first, since the frame is destroyed with a delay and the control must
    // not reach the board after that.
    board.SetCtrl(nullptr);
    ctrl->SetBoard(nullptr);
    frame->Destroy();
    qmSettleWindows();
}

// A new note takes the board's note width whatever the picture's own size; showing or hiding the caption
// before the first drawing must not size the note from the picture.
TEST_F(PictureNoteTest, ANewPictureNoteFillsTheDefaultNoteWidth)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "board");
    auto* ctrl = new wxPinboardCtrl(frame);
    frame->SetClientSize(600, 500);
    frame->Show();
    wxPinboardData board;
    board.SetCtrl(ctrl);
    ctrl->SetBoard(&board);
    board.GetVisualProperties().m_shapeSize = wxSize(200, 200);
    qmSettleWindows();

    wxArrayString files;
    files.Add(SavePicture("wide.png", 400, 300));
    EXPECT_TRUE(ctrl->OnDropFiles(10, 10, files));
    ASSERT_EQ(board.GetShapes().GetCount(), 1u);
    auto* note = static_cast<wxImagePinboardShape*>(board.GetShapes().Item(0));
    EXPECT_EQ(note->GetSize().x, 200);
    ASSERT_TRUE(note->MakeBitmap(true));
    // The inside width is 200 - 2 = 198, and 198 * 300 / 400 = 148.5 is cut to 148.
    EXPECT_EQ(note->GetBitmap().GetSize(), wxSize(198, 148));
    EXPECT_EQ(note->GetSize().x, 200);

    board.SetCtrl(nullptr);
    ctrl->SetBoard(nullptr);
    frame->Destroy();
    qmSettleWindows();

    for (bool show : {true, false})
    {
        SCOPED_TRACE(show);
        wxImagePinboardShape fresh;
        fresh.SetImage(PictureNoteImage(400, 300));
        fresh.SetCaptionHeight(16);
        fresh.SetSize(wxSize(200, 200));
        // No bitmap exists yet at this point, so the width must come from the size set above and
        // not from the picture's 400 pixels.
        fresh.ShowCaption(show, nullptr);
        EXPECT_EQ(fresh.GetSize().x, 200);
        ASSERT_TRUE(fresh.MakeBitmap(true));
        EXPECT_EQ(fresh.GetBitmap().GetSize(), wxSize(198, 148));
    }
}

TEST_F(PictureNoteTest, PropertiesDialogTransfersAndTheChangeCommand)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "board");
    struct Case
    {
        int mode;
        bool staticPicture, slideshow, random, alphabetical;
    };
    // Mode 5 is slideshow with alphabetical order and mode 3 slideshow with random order. Mode 0
    // names no order, and the dialog then shows random.
    const Case cases[] = {{0, true, false, true, false}, {5, false, true, false, true}, {3, false, true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        wxImagePinboardShape note;
        note.SetMode(c.mode);
        note.SetFolder(dir.Path());
        note.SetInterval(12);
        note.SetSize(wxSize(80, 60));
        wxPinboardImageShapePropertiesDialog dialog(&note, frame, 25500, "Picture Properties");
        ASSERT_TRUE(dialog.TransferDataToWindow());
        // The cast is unchecked, so an id that the dialog does not have would crash the test
        // instead of failing it.
        auto radio = [&](int id) { return static_cast<wxRadioButton*>(dialog.FindWindow(id))->GetValue(); };
        EXPECT_EQ(radio(wxPinboardImageShapePropertiesDialog::ID_STATIC_PICTURE), c.staticPicture);
        EXPECT_EQ(radio(wxPinboardImageShapePropertiesDialog::ID_SLIDESHOW), c.slideshow);
        EXPECT_EQ(radio(wxPinboardImageShapePropertiesDialog::ID_RANDOM), c.random);
        EXPECT_EQ(radio(wxPinboardImageShapePropertiesDialog::ID_ALPHABETICAL), c.alphabetical);
        EXPECT_EQ(static_cast<wxSpinCtrl*>(dialog.FindWindow(wxPinboardImageShapePropertiesDialog::ID_INTERVAL))->GetValue(), 12);
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(wxPinboardImageShapePropertiesDialog::ID_WIDTH))->GetValue(), "80");
        // The path cannot be typed in, so a replacement has to come through SetReplacementFile.
        EXPECT_FALSE(static_cast<wxTextCtrl*>(dialog.FindWindow(wxPinboardImageShapePropertiesDialog::ID_REPLACEMENT))->IsEditable());
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        // The order shown in the dialog is written back even for a static picture: random was
        // preselected for mode 0, so the note comes out as 2.
        const int expected = c.mode == 0 ? 2 : c.mode;
        EXPECT_EQ(note.GetMode(), expected);
        // Accepting the dialog in slideshow mode turns the show on, although the test never
        // started it.
        EXPECT_EQ(note.IsSlideshowRunning(), c.slideshow);
    }

    // A slideshow without a folder keeps the dialog open with a message.
    wxImagePinboardShape empty;
    empty.SetMode(wxPINBOARD_IMAGE_SLIDESHOW);
    {
        wxPinboardImageShapePropertiesDialog dialog(&empty, frame, 25500, "Picture Properties");
        dialog.TransferDataToWindow();
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        // The false return is what keeps the dialog open, and the answerer closes the message that
        // would otherwise wait for a user.
        EXPECT_FALSE(dialog.TransferDataFromWindow());
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Please specify a folder containing pictures.");
        EXPECT_EQ(answerer.GetShown()[0].title, "Picture Properties");
    }

    // Choosing the static picture for a running slideshow stops it; the note's properties change is one
    // "Change Properties" command that undo takes back.
    SavePicture("p.png", 30, 30);
    wxPinboardData board;
    auto* note = new wxImagePinboardShape;
    note->SetImage(PictureNoteImage(40, 20));
    note->SetFolder(dir.Path());
    note->SetMode(wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_ALPHABETICAL);
    note->SetInterval(5);
    board.AddShape(note);
    note->StartSlideshow();
    ASSERT_TRUE(note->IsSlideshowRunning());
    const wxString replacement = SavePicture("replace.png", 60, 30, 90);
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* shown) {
        // If some other dialog appears, it is cancelled and the checks further down fail, instead
        // of a null pointer being used.
        auto* dialog = dynamic_cast<wxPinboardImageShapePropertiesDialog*>(shown);
        if (!dialog)
            return wxID_CANCEL;
        EXPECT_EQ(shown->GetId(), 25500);
        EXPECT_EQ(shown->GetTitle(), "Picture Properties");
        static_cast<wxRadioButton*>(dialog->FindWindow(wxPinboardImageShapePropertiesDialog::ID_STATIC_PICTURE))->SetValue(true);
        dialog->SetReplacementFile(replacement);
        static_cast<wxTextCtrl*>(dialog->FindWindow(wxPinboardImageShapePropertiesDialog::ID_REPLACEMENT))->ChangeValue(replacement);
        // Carries out the transfer that a click on OK would cause, so the note's new values are in
        // place when EditProperties receives wxID_OK.
        EXPECT_TRUE(dialog->TransferDataFromWindow());
        return wxID_OK;
    });
    EXPECT_TRUE(note->EditProperties(frame, frame));
    EXPECT_EQ(board.GetCommandProcessor()->GetCurrentCommand()->GetName(), "Change Properties");
    EXPECT_EQ(note->GetMode() & wxPINBOARD_IMAGE_SLIDESHOW, 0);
    EXPECT_FALSE(note->IsSlideshowRunning());
    EXPECT_FALSE(note->GetTimer().IsRunning());
    // 60 by 30 is the size of the replacement file; the note started with a picture of 40 by 20.
    EXPECT_EQ(note->GetImageSize(), wxSize(60, 30));
    // Undo has to restore more than the mode flag: the show was running before the change, so it
    // must be on again with its timer going.
    wxPinboardUndo(&board);
    EXPECT_EQ(note->GetMode() & wxPINBOARD_IMAGE_SLIDESHOW, wxPINBOARD_IMAGE_SLIDESHOW);
    EXPECT_TRUE(note->IsSlideshowRunning());
    EXPECT_TRUE(note->GetTimer().IsRunning());
    // The undo left the timer running, so it is stopped before the note goes away with the board.
    note->StopSlideshow();
    frame->Destroy();
    qmSettleWindows();
}
