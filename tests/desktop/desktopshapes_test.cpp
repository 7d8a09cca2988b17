// The desktop's note kinds: icon pictures and their scaling, the icon records, the start button and its
// menu, and the clock's text and size.
#include "desktop/desktopshapes.h"
#include "desktop/toolsdb.h"
#include "../pinboard/mistypednote.h"
#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "support/logcapture.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>

#include <memory>
#include <vector>

namespace
{
// The whole picture gets one colour, because the tests read nothing but its size.
wxImage DesktopTestPicture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    return image;
}

// A board written and read back into read, as "Desktop.db" carries it: the reader's answer.
bool DesktopBoardReadBack(wxPinboardData& board, wxPinboardData& read)
{
    // The board goes through memory instead of a file: written to one stream, copied to a flat
    // buffer, then read by a second stream. Both data streams use the same text conversion, so
    // strings come back as they were written.
    wxMemoryOutputStream out;
    wxDataOutputStream dataOut(out, wxConvUTF8);
    // This is an EXPECT and not an ASSERT because a fatal check cannot be used in a function that
    // returns a value. After a failed write the reading still runs.
    EXPECT_TRUE(board.Write(out, dataOut));
    // The buffer is given its full length first, since CopyTo fills existing bytes and does not
    // grow the string. The input stream below reads straight from it, so it has to live until the
    // reading is done.
    std::string bytes(size_t(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream dataIn(in, wxConvUTF8);
    // The answer is handed back unchecked, because the test with mistyped records needs it to be
    // false.
    return read.Read(in, dataIn);
}

// This is for boards that must be readable. The read board comes back even when the check fails,
// so callers assert the number of notes before they take one by its index.
std::unique_ptr<wxPinboardData> DesktopBoardRoundTrip(wxPinboardData& board)
{
    auto read = std::make_unique<wxPinboardData>();
    EXPECT_TRUE(DesktopBoardReadBack(board, *read));
    return read;
}
} // namespace

TEST(DesktopIcon, PictureShrinksByTheLongerSideOnly)
{
    wxInitAllImageHandlers();
    // The longer side may take two pixels less than the limit. With a limit of 48, 200 by 100
    // becomes 46 wide and 100 * 46 / 200 = 23 high; the second row is the same turned upright.
    // With a limit of 64, a width of 60 is within 62 and stays.
    const struct
    {
        int width, height, maxWidth, maxHeight;
        wxSize expected;
    } cases[] = {
        {200, 100, 48, 48, wxSize(46, 23)},
        {100, 200, 48, 48, wxSize(23, 46)},
        {40, 30, 48, 48, wxSize(40, 30)}, // small pictures are never enlarged
        {60, 20, 64, 64, wxSize(60, 20)},
    };
    for (const auto& c : cases)
    {
        // Icons and buttons are held to the same table, so a change to the scaling of one that
        // leaves out the other fails here. The bitmap is made after both the limit and the picture
        // are set, as its size depends on the two together.
        wxIconPinboardShape icon;
        icon.SetMaxIconSize(c.maxWidth, c.maxHeight);
        icon.SetImage(DesktopTestPicture(c.width, c.height));
        ASSERT_TRUE(icon.MakeBitmap(true));
        EXPECT_EQ(icon.GetBitmap().GetSize(), c.expected) << c.width << "x" << c.height;
        wxButtonPinboardShape button;
        button.SetMaxIconSize(c.maxWidth, c.maxHeight);
        button.SetImage(DesktopTestPicture(c.width, c.height));
        ASSERT_TRUE(button.MakeBitmap(true));
        EXPECT_EQ(button.GetBitmap().GetSize(), c.expected);
    }
}

TEST(DesktopIcon, IconPictureComesFromTheFileTheFolderOrTheBuiltInPicture)
{
    wxInitAllImageHandlers();
    qmTempDir dir;
    const wxString picture = dir.File(wxT("own.png"));
    // Saving as PNG needs the image handlers registered above.
    ASSERT_TRUE(DesktopTestPicture(20, 10).SaveFile(picture, wxBITMAP_TYPE_PNG));
    // The expected sizes tell the sources apart: 20 by 10 is the icon's own file, 32 by 32 the
    // folder picture and 37 by 32 the built-in one. The large icon's file is tried first; the
    // location counts only when that gives nothing.
    const struct
    {
        wxString largeIcon;
        wxString location;
        wxSize expected;
    } cases[] = {
        {picture, wxT("tool:web"), wxSize(20, 10)},
        {dir.File(wxT("missing.png")), wxT("tool:web"), wxSize(37, 32)},
        {wxT(""), dir.Path(), wxSize(32, 32)},                        // a folder
        {wxT(""), dir.File(wxT("notes.qqzzunknown")), wxSize(37, 32)}, // no such file type
        {wxT(""), wxT("no extension"), wxSize(37, 32)},
        // An archive entry that the program's resources do not hold falls back too.
        {wxT("quillmere.bin#zip:Resources/no_such_picture.png"), wxT("tool:web"), wxSize(37, 32)},
    };
    for (const auto& c : cases)
    {
        wxIconPinboardShape icon;
        icon.GetTool().m_largeIconLocation = c.largeIcon;
        icon.GetTool().m_location = c.location;
        // A fallback counts as success too, so the answer is true in each row and only the size
        // shows which picture was taken.
        EXPECT_TRUE(icon.LoadIconPicture());
        EXPECT_EQ(icon.GetImageSize(), c.expected) << c.largeIcon << " " << c.location;
    }
}

TEST(DesktopIcon, RecordsCarryTheToolButNeitherCategoryNorId)
{
    // The counter is shared by the whole test program. Starting it afresh is what lets the ids
    // below be compared with 3000 and 3001.
    qmResetToolIdCounterForTesting();
    wxPinboardData board;
    auto* icon = new wxIconPinboardShape;
    qmTool& tool = icon->GetTool();
    tool.m_title = wxT("Guide");
    tool.m_description = wxT("Read me");
    tool.m_location = wxT("/home/writer/guide.pdf");
    tool.m_untranslatedLocation = wxT("tool:guide");
    tool.m_smallIconLocation = wxT("small.png");
    tool.m_largeIconLocation = wxT("large.png");
    // The two flags get opposite values, so a record that mixed them up would be noticed. The
    // sizes below have different widths and heights for the same reason.
    tool.m_showInQuill = false;
    tool.m_showInToolbar = true;
    // The category and the id are set only to show that they are lost: the category comes back
    // empty, and 3333 is replaced by an id given during the read.
    tool.m_category = wxT("Document");
    tool.m_commandId = 3333;
    icon->SetMaxIconSize(48, 40);
    icon->SetContentSize(80, 50);
    board.AddShape(icon);
    auto* button = new wxButtonPinboardShape;
    button->SetMaxIconSize(30, 20);
    board.AddShape(button);

    // The same board is read twice. The first read gives the tool the id 3000 and the second 3001,
    // which shows that the id belongs to the read and not to the stored record.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::unique_ptr<wxPinboardData> read = DesktopBoardRoundTrip(board);
        ASSERT_EQ(read->GetShapes().GetCount(), 2u);
        auto* again = wxDynamicCast(read->GetShapes().Item(0), wxIconPinboardShape);
        ASSERT_NE(again, nullptr);
        const qmTool& t = again->GetTool();
        EXPECT_EQ(t.m_title, wxT("Guide"));
        EXPECT_EQ(t.m_description, wxT("Read me"));
        EXPECT_EQ(t.m_location, wxT("/home/writer/guide.pdf"));
        EXPECT_EQ(t.m_untranslatedLocation, wxT("tool:guide"));
        EXPECT_EQ(t.m_smallIconLocation, wxT("small.png"));
        EXPECT_EQ(t.m_largeIconLocation, wxT("large.png"));
        EXPECT_FALSE(t.m_showInQuill);
        EXPECT_TRUE(t.m_showInToolbar);
        EXPECT_TRUE(t.m_category.empty());
        // One id of this run per read, whatever the number of records.
        EXPECT_EQ(t.m_commandId, 3000 + pass);
        EXPECT_EQ(again->GetMaxIconWidth(), 48);
        EXPECT_EQ(again->GetMaxIconHeight(), 40);
        EXPECT_EQ(again->GetContentWidth(), 80);
        EXPECT_EQ(again->GetContentHeight(), 50);
        auto* buttonAgain = wxDynamicCast(read->GetShapes().Item(1), wxButtonPinboardShape);
        ASSERT_NE(buttonAgain, nullptr);
        EXPECT_EQ(buttonAgain->GetMaxIconWidth(), 30);
        EXPECT_EQ(buttonAgain->GetMaxIconHeight(), 20);
    }
}

// A tool's 64-pixel file-type icon read back from the desktop's file: drawn at the largest size the icon
// keeps (46 of 48), not at the default one the picture's record came before, which stood over the caption.
TEST(DesktopIcon, APictureReadBackIsScaledToTheSizeReadWithIt)
{
    wxInitAllImageHandlers();
    wxPinboardData board;
    auto* icon = new wxIconPinboardShape;
    // The picture is set before the limit, while the icon still has its default of 80. Scaled by
    // that default, 64 by 64 would stay as it is; with the limit of 48 read back it becomes 46 by
    // 46. Likewise the button's 60 by 30 would fit its default of 64, but a limit of 32 makes it
    // 30 by 15.
    icon->SetImage(DesktopTestPicture(64, 64));
    icon->SetMaxIconSize(48, 48);
    board.AddShape(icon);
    auto* button = new wxButtonPinboardShape;
    button->SetImage(DesktopTestPicture(60, 30));
    button->SetMaxIconSize(32, 32);
    board.AddShape(button);
    std::unique_ptr<wxPinboardData> read = DesktopBoardRoundTrip(board);
    ASSERT_EQ(read->GetShapes().GetCount(), 2u);
    auto* iconAgain = wxDynamicCast(read->GetShapes().Item(0), wxIconPinboardShape);
    auto* buttonAgain = wxDynamicCast(read->GetShapes().Item(1), wxButtonPinboardShape);
    ASSERT_TRUE(iconAgain && buttonAgain);
    ASSERT_TRUE(iconAgain->MakeBitmap(true));
    EXPECT_EQ(wxSize(46, 46), iconAgain->GetBitmap().GetSize());
    ASSERT_TRUE(buttonAgain->MakeBitmap(true));
    EXPECT_EQ(wxSize(30, 15), buttonAgain->GetBitmap().GetSize());
}

// Icons start with a largest icon of 80, buttons and clocks of 64; a copy of an icon carries its sizes,
// a copy of a button or a clock takes only the picture note's part and keeps the defaults.
TEST(DesktopIcon, DefaultSizesAndWhatACopyKeeps)
{
    // Each row makes its own kind through a function returning the common picture note, so one
    // loop can check all three.
    const struct
    {
        const char* kind;
        std::function<wxImagePinboardShape*()> make;
        int defaultMax;
        bool copyKeepsSizes;
    } cases[] = {{"icon", [] { return new wxIconPinboardShape; }, 80, true},
                 {"button", [] { return new wxButtonPinboardShape; }, 64, false},
                 {"clock", [] { return new wxClockShape; }, 64, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<wxImagePinboardShape> note(c.make());
        // The sizes belong to a class of their own beside the picture note, so they are reached by
        // a cast at run time, which gives null for a note that lacks them.
        auto* sizes = dynamic_cast<qmDesktopIconSizes*>(note.get());
        ASSERT_NE(sizes, nullptr);
        EXPECT_EQ(sizes->GetMaxIconWidth(), c.defaultMax);
        EXPECT_EQ(sizes->GetMaxIconHeight(), c.defaultMax);
        EXPECT_EQ(sizes->GetContentWidth(), 0);
        // The values differ from the defaults and from each other, so a copy that keeps them
        // cannot be mistaken for one that starts anew.
        sizes->SetMaxIconSize(30, 20);
        sizes->SetContentSize(7, 9);
        std::unique_ptr<wxPinboardShape> copy(note->Clone());
        auto* copied = dynamic_cast<qmDesktopIconSizes*>(copy.get());
        ASSERT_NE(copied, nullptr);
        const wxSize expectedMax = c.copyKeepsSizes ? wxSize(30, 20) : wxSize(c.defaultMax, c.defaultMax);
        const wxSize expectedContent = c.copyKeepsSizes ? wxSize(7, 9) : wxSize(0, 0);
        EXPECT_EQ(wxSize(copied->GetMaxIconWidth(), copied->GetMaxIconHeight()), expectedMax);
        EXPECT_EQ(wxSize(copied->GetContentWidth(), copied->GetContentHeight()), expectedContent);
    }
}

TEST(DesktopStartButton, MadeFromTheBuiltInPictureAndNeverStored)
{
    wxInitAllImageHandlers();
    qmTempDir dir;
    // The user data folder is moved into the test's folder before the button is made, so a picture
    // of the real user's cannot change the expected size.
    qmScopedEnv dataHome(wxT("XDG_DATA_HOME"), dir.Path());
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("desktop"));
    wxPinboardData board;
    auto* ctrl = new wxPinboardCtrl(frame);
    // The control and the board are told of each other separately; setting one link does not stand
    // in for the other here.
    ctrl->SetBoard(&board);
    board.SetCtrl(ctrl);
    qmStartButtonPinboardShape* button = qmCreateStartButton(ctrl);
    // The call itself puts the button on the board; nothing is added by hand.
    ASSERT_TRUE(board.GetShapes().Contains(button));
    EXPECT_FALSE(button->IsSaveable());
    EXPECT_FALSE(button->CanMove());
    EXPECT_FALSE(button->CanResize());
    EXPECT_EQ(button->GetPosition(), wxPoint(5, 5));
    EXPECT_EQ(button->GetToolTip().Find(wxT("Click here for help and tools.")) != wxNOT_FOUND, true);
    // Without a picture of the writer's or the program's, the built-in one (70 by 25) plus its edge.
    EXPECT_EQ(button->GetSize(), wxSize(72, 27));
    // The start button is the only note on the board, so an empty board after the round trip shows
    // that the writer left it out.
    std::unique_ptr<wxPinboardData> read = DesktopBoardRoundTrip(board);
    EXPECT_EQ(read->GetShapes().GetCount(), 0u);

    // The writer's own picture in the user data folder wins.
    const wxString backgrounds = GetUserDataDir() + wxT("/Backgrounds");
    // This stops the test before it writes a picture outside its own folder, should the changed
    // environment not have been taken up.
    ASSERT_TRUE(backgrounds.StartsWith(dir.Path()));
    ASSERT_TRUE(wxFileName::Mkdir(backgrounds, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(DesktopTestPicture(50, 30).SaveFile(backgrounds + wxT("/StartButton.png"), wxBITMAP_TYPE_PNG));
    qmStartButtonPinboardShape* own = qmCreateStartButton(ctrl);
    // The picture is 50 by 30, and the edge adds one pixel on each side: 52 by 32.
    EXPECT_EQ(own->GetSize(), wxSize(52, 32));
    // The control is a child of the frame and goes with it, so the board has to drop its pointer
    // before the frame is destroyed.
    board.SetCtrl(nullptr);
    board.GetShapes().Clear();
    frame->Destroy();
}

TEST(DesktopStartButton, StartMenuHoldsTheToolsAndCopiesOfTheMainMenus)
{
    qmResetToolIdCounterForTesting();
    qmTempDir dir;
    qmScopedEnv dataHome(wxT("XDG_DATA_HOME"), dir.Path());
    qmToolsDB db;
    // The titles are added out of order, and one begins with a small letter. The ids follow the
    // order of adding: Zebra 3000, apple 3001, Mango 3002. The menu sorts by character code, so
    // both capitals come before "apple", which stands last but keeps 3001.
    for (const char* title : {"Zebra", "apple", "Mango"})
    {
        auto* tool = new qmTool;
        tool->m_title = title;
        tool->AssignNewId();
        db.AddTool(tool);
    }
    wxMenuBar bar;
    auto* file = new wxMenu;
    file->Append(wxID_NEW, wxT("&New"));
    bar.Append(file, wxT("&File"));
    auto* view = new wxMenu;
    view->AppendCheckItem(qmID_DESKTOP_FULL_SCREEN, wxT("&Full Screen"));
    view->Append(6001, wxT("&Zoom"));
    bar.Append(view, wxT("&View"));

    // The capture has to be in place before the menu is built, as the missing menus are logged
    // during that call.
    qmLogCapture log;
    wxMenu menu;
    qmBuildStartMenu(&menu, &db, &bar);
    // The tools by caption, with their ids of this run.
    wxMenuItem* toolsItem = menu.FindItem(menu.FindItem(wxT("Tools")));
    ASSERT_NE(toolsItem, nullptr);
    wxMenu* tools = toolsItem->GetSubMenu();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->GetMenuItemCount(), 3u);
    EXPECT_EQ(tools->FindItemByPosition(0)->GetItemLabelText(), wxT("Mango"));
    EXPECT_EQ(tools->FindItemByPosition(1)->GetItemLabelText(), wxT("Zebra"));
    EXPECT_EQ(tools->FindItemByPosition(2)->GetItemLabelText(), wxT("apple"));
    EXPECT_EQ(tools->FindItemByPosition(2)->GetId(), 3001);
    // FindItem looks into submenus as well, so this proves that the commands are somewhere in the
    // start menu, not at which level.
    for (int id : std::vector<int>{15707, 5009, 4404, 14005, 4609, 15602, 5002, 15704, 15702, 15700, 15701, 15703, int(wxID_OPEN),
                   qmID_DESKTOP_PREFERENCES, int(wxID_EXIT)})
        EXPECT_NE(menu.FindItem(id), nullptr) << id;
    // FindChildItem looks only at the menu's own items, so this entry must stand at the top level.
    // Its submenu has two entries because the bar holds just File and View.
    wxMenuItem* more = menu.FindChildItem(qmID_DESKTOP_MORE);
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->GetSubMenu(), nullptr);
    EXPECT_EQ(more->GetSubMenu()->GetMenuItemCount(), 2u);
    EXPECT_NE(more->GetSubMenu()->FindItem(6001), nullptr);
    // Full Screen stands in the start menu itself, so the copy of the View menu leaves it out
    // while Zoom is kept.
    EXPECT_EQ(more->GetSubMenu()->FindItem(qmID_DESKTOP_FULL_SCREEN), nullptr);
    EXPECT_TRUE(menu.FindChildItem(qmID_DESKTOP_FULL_SCREEN)->IsCheckable());
    // The menus the main window does not have are logged, not shown.
    EXPECT_TRUE(log.Contains(wxT("No menu for &Plotweave")));
}

TEST(DesktopClock, TextAndSizeFollowTheTime)
{
    // The month's short name comes from the current locale, so English is set for as long as the
    // test runs.
    wxLocale english(wxLANGUAGE_ENGLISH_US, wxLOCALE_DONT_LOAD_DEFAULT);
    // The hour and minute are padded to two digits, the day is not: the first of March at five
    // past nine gives "09:05 Mar 1". Midnight is 00:00, as the clock counts 24 hours.
    const struct
    {
        wxDateTime time;
        const char* text;
    } cases[] = {
        {wxDateTime(1, wxDateTime::Mar, 2026, 9, 5), "09:05 Mar 1"},
        {wxDateTime(13, wxDateTime::Dec, 2026, 14, 5), "14:05 Dec 13"},
        {wxDateTime(31, wxDateTime::Jan, 2027, 0, 0), "00:00 Jan 31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxClockShape::FormatClockText(c.time), wxString(c.text));

    // The time is fixed before the clock is made, so its first text is already the expected one.
    wxClockShape::SetTimeForTesting(wxDateTime(1, wxDateTime::Mar, 2026, 9, 5));
    wxClockShape clock;
    EXPECT_TRUE(clock.GetClockTimer().IsRunning());
    EXPECT_EQ(clock.GetClockText(), wxT("09:05 Mar 1"));
    EXPECT_EQ(clock.GetMonth(), int(wxDateTime::Mar));
    clock.SizeToText(nullptr);
    const wxSize march = clock.GetSize();
    // The exact width depends on the font, so only a lower bound is checked.
    EXPECT_GT(march.x, 20);
    // The size follows the month's name, not the minutes.
    wxClockShape::SetTimeForTesting(wxDateTime(1, wxDateTime::Mar, 2026, 23, 59));
    clock.SizeToText(nullptr);
    EXPECT_EQ(clock.GetSize(), march);
    // The timer follows the board: it stops when the clock is taken off and starts again when it
    // is put back.
    clock.SetOnBoard(false, nullptr);
    EXPECT_FALSE(clock.GetClockTimer().IsRunning());
    clock.SetOnBoard(true, nullptr);
    EXPECT_TRUE(clock.GetClockTimer().IsRunning());
    // Never a caption or a calendar in the stored desktop: the calendar is not saveable.
    qmCalendarShape calendar;
    EXPECT_FALSE(calendar.IsSaveable());
    EXPECT_EQ(calendar.GetSize(), wxSize(102, 102));
    // The fixed time is shared by all clocks. An invalid time replaces it, so that the March date
    // does not stay for later tests.
    wxClockShape::SetTimeForTesting(wxDateTime());
}

// An icon's size kept as a decimal far beyond any number, or whether it shows in the toolbar kept as a text
// (the toolkit asserts on converting it), makes the desktop's board damaged instead of a made-up value.
TEST(DesktopIcon, ARecordOfTheWrongTypeMakesTheBoardDamaged)
{
    // Each value bears the name of a real record but the wrong type for it: a decimal for a whole
    // number, a text for a flag, a number for a text.
    const wxVariant mistyped[] = {
        wxVariant(1.5e20, wxT("icon-shape-max-icon-width")),
        wxVariant(wxT("yes"), wxT("tool-show-in-toolbar")),
        wxVariant(7L, wxT("tool-title")),
    };
    // The size record is tried in all three kinds, the two tool records only in icons, which makes
    // five boards.
    for (const wxVariant& extra : mistyped)
        for (int kind = 0; kind < 3; ++kind)
        {
            if (kind > 0 && extra.GetName().StartsWith(wxT("tool-")))
                continue; // only icons keep a tool
            SCOPED_TRACE(extra.GetName() + wxString::Format(wxT(" in note kind %d"), kind));
            wxPinboardData board;
            if (kind == 0)
                board.AddShape(new qmTestMistypedNote<wxIconPinboardShape>(extra));
            else if (kind == 1)
                board.AddShape(new qmTestMistypedNote<wxButtonPinboardShape>(extra));
            else
                board.AddShape(new qmTestMistypedNote<wxClockShape>(extra));
            wxPinboardData read;
            // Only the reading may fail; the helper still expects the writing to succeed.
            EXPECT_FALSE(DesktopBoardReadBack(board, read));
        }
}
