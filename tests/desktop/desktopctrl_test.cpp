// The desktop control under Xvfb: the edge layout table, re-alignment after a drag, the keyboard order,
// file drops that become shortcuts, deleting, the clock switch and the reset.
#include "desktop/desktopctrl.h"
#include "desktop/desktopshapes.h"
#include "desktop/tool.h"
#include "desktop/toolsdb.h"
#include "desktop/folderdesktopdb.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using CtrlTestToolsDB = qmFolderToolsDB;

class DesktopCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_board.GetBoard().SetOwnCommandProcessor(new wxCommandProcessor, true);
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("desktop"), wxDefaultPosition, wxSize(700, 500));
        m_ctrl = new qmDesktopCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(600, 400), wxHSCROLL | wxVSCROLL,
                                   &m_board);
    }
    void TearDown() override
    {
        m_board.ClearBoard();
        m_frame->Destroy();
    }

    // Takes the start button off the board, for the tables that measure without it.
    void DropStartButton()
    {
        qmStartButtonPinboardShape* button = m_ctrl->GetStartButton();
        m_board.GetBoard().GetShapes().Remove(button);
        delete button;
    }

    wxIconPinboardShape* AddIcon(const wxString& title, int alignment, const wxSize& size)
    {
        qmTool tool;
        tool.m_title = title;
        wxIconPinboardShape* icon = m_board.CreateToolShape(tool);
        icon->SetAlignment(alignment);
        icon->SetSize(size);
        m_board.GetBoard().AddShape(icon);
        return icon;
    }

    qmTempDir m_dir;
    qmScopedEnv m_dataHome{wxT("XDG_DATA_HOME"), m_dir.Path()};
    CtrlTestToolsDB m_board{m_dir.Path()};
    wxFrame* m_frame = nullptr;
    qmDesktopCtrl* m_ctrl = nullptr;
};
} // namespace

TEST_F(DesktopCtrlTest, EdgeGroupsFlowAlongTheirEdges)
{
    DropStartButton();
    std::vector<wxIconPinboardShape*> left;
    for (const char* title : {"a", "b", "c", "d"})
        left.push_back(AddIcon(title, 4, wxSize(80, 69)));
    m_ctrl->LayoutAlignedShapesFor(wxSize(600, 280));
    EXPECT_EQ(left[0]->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(left[1]->GetPosition(), wxPoint(10, 105));
    EXPECT_EQ(left[2]->GetPosition(), wxPoint(10, 200));
    EXPECT_EQ(left[3]->GetPosition(), wxPoint(105, 10));

    wxIconPinboardShape* right = AddIcon(wxT("r"), 2, wxSize(80, 69));
    m_ctrl->LayoutAlignedShapesFor(wxSize(600, 280));
    EXPECT_EQ(right->GetPosition().x, 509);
    EXPECT_EQ(right->GetPosition().y, 10);

    // A top row is centred and moves the side band down.
    wxIconPinboardShape* top = AddIcon(wxT("t"), 1, wxSize(80, 40));
    m_ctrl->LayoutAlignedShapesFor(wxSize(600, 400));
    EXPECT_EQ(top->GetPosition(), wxPoint((600 - 95) / 2, 10));
    EXPECT_EQ(left[0]->GetPosition(), wxPoint(10, 10 + 40 + 10 - 1));
    // A free note stays where it is.
    wxIconPinboardShape* free = AddIcon(wxT("f"), 0, wxSize(80, 40));
    free->SetPosition(wxPoint(333, 222));
    m_ctrl->LayoutAlignedShapesFor(wxSize(600, 400));
    EXPECT_EQ(free->GetPosition(), wxPoint(333, 222));
}

TEST_F(DesktopCtrlTest, BottomGroupKeepsClearOfTheStartButton)
{
    qmStartButtonPinboardShape* button = m_ctrl->GetStartButton();
    ASSERT_NE(button, nullptr);
    const wxSize buttonSize = button->GetSize();
    wxIconPinboardShape* clock = AddIcon(wxT("clock"), 3, wxSize(80, 30));
    m_ctrl->LayoutAlignedShapesFor(wxSize(200, 300));
    EXPECT_EQ(button->GetPosition(), wxPoint(10, 300 - buttonSize.y - 10));
    // Centred it would start at (200 - 95) / 2 = 52, over the button.
    EXPECT_EQ(clock->GetPosition().x, 10 + buttonSize.x + 10 - 1);
    EXPECT_EQ(clock->GetPosition().y + clock->GetSize().y, 300 - 10 - 1);
}

TEST(DesktopCtrlDrag, DraggedNotesTakeTheEdgeTheyAreDroppedNear)
{
    const wxSize client(600, 400);
    const struct
    {
        int alignment;
        wxPoint point;
        int expected;
    } cases[] = {
        {0, wxPoint(20, 200), 4},  {4, wxPoint(20, 20), 1},   {0, wxPoint(580, 200), 2},
        {2, wxPoint(580, 20), 1},  {0, wxPoint(300, 380), 3}, {4, wxPoint(300, 200), 0},
        {4, wxPoint(120, 120), 4}, {3, wxPoint(449, 299), 0}, {3, wxPoint(450, 300), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qmDesktopCtrl::AlignmentAfterDrag(c.alignment, c.point, client), c.expected)
            << c.alignment << " at " << c.point.x << "," << c.point.y;
}

TEST_F(DesktopCtrlTest, KeyboardOrderWalksTheGroupsByCaption)
{
    DropStartButton();
    wxIconPinboardShape* leftB = AddIcon(wxT("B"), 4, wxSize(80, 69));
    wxIconPinboardShape* leftA = AddIcon(wxT("A"), 4, wxSize(80, 69));
    wxIconPinboardShape* bottom = AddIcon(wxT("C"), 3, wxSize(80, 69));
    wxIconPinboardShape* right = AddIcon(wxT("D"), 2, wxSize(80, 69));
    wxIconPinboardShape* free = AddIcon(wxT("E"), 0, wxSize(80, 69));
    const std::vector<wxPinboardShape*> forward = {leftA, leftB, bottom, right, free};
    wxPinboardShape* at = nullptr;
    for (wxPinboardShape* expected : forward)
    {
        at = m_ctrl->FindNextNote(at, true);
        EXPECT_EQ(at, expected);
    }
    // The order wraps round through the groups; backward runs it in reverse.
    EXPECT_EQ(m_ctrl->FindNextNote(free, true), leftA);
    EXPECT_EQ(m_ctrl->FindNextNote(nullptr, false), free);
    EXPECT_EQ(m_ctrl->FindNextNote(right, false), bottom);
    EXPECT_EQ(m_ctrl->FindNextNote(leftA, false), free);

    m_ctrl->MoveFocus(true);
    EXPECT_EQ(m_ctrl->GetCurrentShape(), leftA);
    m_ctrl->MoveFocus(true);
    EXPECT_EQ(m_ctrl->GetCurrentShape(), leftB);
    EXPECT_TRUE(leftB->IsSelected());
    EXPECT_FALSE(leftA->IsSelected());
}

TEST_F(DesktopCtrlTest, DroppedFilesBecomeShortcutsInSteps)
{
    const wxString first = m_dir.Write(wxT("docs/chapter one.txt"), "one");
    const wxString second = m_dir.Write(wxT("docs/chapter two.odt"), "two");
    const wxString third = m_dir.Write(wxT("docs/notes"), "three");
    const int before = m_board.GetToolCount();
    wxArrayString files;
    files.Add(first);
    files.Add(m_dir.File(wxT("docs/missing.txt")));
    files.Add(second);
    files.Add(third);
    const wxSize client = m_ctrl->GetClientSize();
    ASSERT_GE(client.x, 260);
    ASSERT_GE(client.y, 260);
    EXPECT_TRUE(m_ctrl->OnDropFiles(100, 100, files));
    ASSERT_EQ(m_board.GetToolCount(), before + 3);
    const struct
    {
        const char* title;
        wxString location;
        wxPoint at;
    } expected[] = {{"chapter one.txt", first, wxPoint(100, 100)},
                    {"chapter two.odt", second, wxPoint(150, 150)},
                    {"notes", third, wxPoint(200, 200)}};
    for (const auto& e : expected)
    {
        qmTool* tool = m_board.FindToolByTitle(e.title);
        ASSERT_NE(tool, nullptr) << e.title;
        EXPECT_EQ(tool->m_location, e.location);
        wxIconPinboardShape* icon = m_board.FindShapeForTool(tool);
        EXPECT_EQ(icon->GetAlignment(), 0);
        EXPECT_EQ(icon->GetPosition(), e.at) << e.title;
    }
    EXPECT_EQ(m_board.GetBoard().GetCommandProcessor()->GetCurrentCommand()->GetName(), wxT("New Shortcut"));

    // Too near the right edge: the first object starts again at x = 50.
    wxArrayString one;
    one.Add(m_dir.Write(wxT("docs/late.txt"), "late"));
    m_ctrl->OnDropFiles(client.x - 30, 100, one);
    EXPECT_EQ(m_board.FindShapeForTool(m_board.FindToolByTitle(wxT("late.txt")))->GetPosition(), wxPoint(50, 100));
}

TEST_F(DesktopCtrlTest, DeletingClockAndResetAreUndoableCommands)
{
    wxCommandProcessor* commands = m_board.GetBoard().GetCommandProcessor();
    // Nothing targeted: nothing happens.
    m_ctrl->DeleteSelectedObjects();
    EXPECT_EQ(commands->GetCurrentCommand(), nullptr);

    wxIconPinboardShape* one = AddIcon(wxT("one"), 4, wxSize(80, 69));
    wxIconPinboardShape* two = AddIcon(wxT("two"), 4, wxSize(80, 69));
    m_ctrl->SetCurrentShape(one);
    m_ctrl->DeleteSelectedObjects();
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), wxT("Delete Object"));
    EXPECT_EQ(m_board.FindToolByTitle(wxT("one")), nullptr);
    commands->Undo();
    EXPECT_NE(m_board.FindToolByTitle(wxT("one")), nullptr);
    m_board.GetBoard().SelectShape(one, true);
    m_board.GetBoard().SelectShape(two, true);
    m_ctrl->DeleteSelectedObjects();
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), wxT("Delete Objects"));
    EXPECT_EQ(m_board.GetToolCount(), 0);

    m_ctrl->ShowClock(true);
    m_ctrl->ShowClock(true);
    size_t clocks = 0;
    for (wxPinboardShape* shape : m_board.GetBoard().GetShapes())
        clocks += wxDynamicCast(shape, wxClockShape) ? 1 : 0;
    EXPECT_EQ(clocks, 1u);
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), wxT("New Clock"));
    m_ctrl->ShowClock(false);
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), wxT("Delete Clock"));
    EXPECT_EQ(m_ctrl->FindClockShape(), nullptr);
    const wxCommand* last = commands->GetCurrentCommand();
    m_ctrl->ShowClock(false);
    EXPECT_EQ(commands->GetCurrentCommand(), last);

    m_ctrl->ResetDesktop();
    EXPECT_EQ(m_board.GetToolCount(), 16);
    EXPECT_NE(m_ctrl->FindClockShape(), nullptr);
    ASSERT_NE(m_ctrl->GetStartButton(), nullptr);
    EXPECT_TRUE(m_board.GetBoard().GetShapes().Contains(m_ctrl->GetStartButton()));
    EXPECT_EQ(m_board.GetBoard().GetVisualProperties().m_backgroundColour, wxColour(90, 144, 218));
}

namespace
{
// The application's settings (where the picture browser keeps its folder) and a store for its geometry.
class DesktopPictureSettingsHost : public qmSettingsHost
{
public:
    DesktopPictureSettingsHost() : m_previous(qmSetSettingsHost(this))
    {
        wxStringInputStream input(wxString{});
        m_store.SetConfig(new wxFileConfig(input), true);
    }
    ~DesktopPictureSettingsHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }

    qmSettings m_settings;
    pmProjectManager m_store;

private:
    qmSettingsHost* m_previous;
};
} // namespace

// However narrow the window (a pane beside the desktop, a wider organizer), the right column never
// covers the left columns: a window too narrow for both sides is arranged as a wider board that scrolls,
// and the board also scrolls whenever the window is narrower than the stored minimum desktop width. A
// window wide enough keeps the right column's right line at W - Gh - 1.
TEST_F(DesktopCtrlTest, RightColumnStaysClearOfTheLeftColumnsOnANarrowWindow)
{
    DesktopPictureSettingsHost host;
    // The window itself stays smaller than any board of the table, so its virtual size is the board's.
    m_ctrl->SetSize(wxSize(100, 100));
    std::vector<wxIconPinboardShape*> left, right;
    for (int i = 0; i < 12; ++i)
        left.push_back(AddIcon(wxString::Format(wxT("left %02d"), i), 4, wxSize(80, 69)));
    for (int i = 0; i < 4; ++i)
        right.push_back(AddIcon(wxString::Format(wxT("right %d"), i), 2, wxSize(80, 69)));
    wxIconPinboardShape* clock = AddIcon(wxT("clock"), 3, wxSize(80, 30));

    const struct
    {
        int clientWidth;
        int clientHeight;
        int minimumWidth;
        bool widened; // the window is too narrow for both sides
    } cases[] = {
        {1000, 600, 600, false}, {600, 600, 600, false}, {381, 600, 600, false}, {380, 600, 600, true},
        {300, 600, 600, true},   {300, 600, 200, true},  {120, 600, 600, true},  {1600, 260, 200, false},
        {400, 260, 200, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("%d x %d, minimum %d"), c.clientWidth, c.clientHeight, c.minimumWidth)
                         .ToStdString());
        host.m_settings.m_minDesktopWidth = c.minimumWidth;
        host.m_settings.m_minDesktopHeight = 280;
        m_ctrl->SetVirtualSizeFromSettings();
        m_ctrl->LayoutAlignedShapesFor(wxSize(c.clientWidth, c.clientHeight));
        const int arranged = m_ctrl->GetArrangedWidth();
        EXPECT_EQ(arranged > c.clientWidth, c.widened);
        EXPECT_GE(arranged, c.clientWidth);

        int leftEnd = 0;
        for (wxIconPinboardShape* icon : left)
        {
            EXPECT_GE(icon->GetPosition().x, 10);
            leftEnd = std::max(leftEnd, icon->GetPosition().x + icon->GetSize().x);
        }
        int rightEnd = 0;
        for (size_t i = 0; i < right.size(); ++i)
        {
            EXPECT_GE(right[i]->GetPosition().x, leftEnd + 10) << "right icon " << i;
            rightEnd = std::max(rightEnd, right[i]->GetPosition().x + right[i]->GetSize().x);
        }
        EXPECT_EQ(rightEnd, arranged - 10 - 1);
        // The clock stays on the board.
        EXPECT_GE(clock->GetPosition().x, 10);
        EXPECT_LE(clock->GetPosition().x + clock->GetSize().x, arranged);

        // A widened arrangement can be scrolled to in full; a window wide enough for everything leaves the
        // board at its stored minimum; a window narrower than the board scrolls.
        const int virtualWidth = m_ctrl->GetVirtualSize().x;
        if (c.widened)
            EXPECT_GE(virtualWidth, arranged);
        else
            EXPECT_EQ(virtualWidth, c.minimumWidth / 10 * 10);
        if (c.clientWidth < std::max(arranged, c.minimumWidth))
            EXPECT_GT(virtualWidth, c.clientWidth);
        EXPECT_EQ(m_ctrl->GetVirtualSize().y, 280);
    }
}

// "New Picture Note" opens the picture browser in the last folder; every selected picture that loads
// becomes a note of its own, a damaged one is left out and named; cancelling makes nothing and keeps the
// folder.
TEST_F(DesktopCtrlTest, NewPictureNotesComeFromThePictureBrowser)
{
    DesktopPictureSettingsHost host;
    m_dir.Write(wxT("pictures/broken.png"), "not a picture");
    for (const char* name : {"pictures/beach.png", "pictures/tower.png"})
        ASSERT_TRUE(wxImage(24, 16).SaveFile(m_dir.File(name), wxBITMAP_TYPE_PNG));
    const wxString pictures = m_dir.File(wxT("pictures"));
    const wxString elsewhere = m_dir.File(wxT("elsewhere"));
    wxFileName::Mkdir(elsewhere, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    SetImageBrowserFolder(pictures);
    wxCommandProcessor* commands = m_board.GetBoard().GetCommandProcessor();
    const wxCommand* start = commands->GetCurrentCommand();

    const struct
    {
        int answer;
        size_t notes;
    } cases[] = {{wxID_CANCEL, 0}, {wxID_OK, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        const size_t before = m_board.GetBoard().GetShapes().GetCount();
        wxString caption;
        wxString folder;
        long style = 0;
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
            if (!browser)
                return int(wxID_ABORT);
            caption = browser->GetTitle();
            folder = browser->GetFolder();
            style = browser->GetWindowStyleFlag();
            browser->GetThumbnailCtrl()->SelectAll();
            browser->SetSashPosition(210);
            browser->SetSize(520, 390);
            // A writer who cancels after looking into another folder comes back to the first one.
            if (c.answer != wxID_OK)
                browser->SelectFile(elsewhere);
            return c.answer;
        });
        answers.Answer(wxID_OK);
        wxCommandEvent choose(wxEVT_MENU, qmID_DESKTOP_NEW_PICTURE_NOTE);
        m_ctrl->GetEventHandler()->ProcessEvent(choose);
        ASSERT_EQ(answers.GetShownCount(), c.answer == wxID_OK ? 2u : 1u);
        if (c.answer == wxID_OK)
            EXPECT_NE(answers.GetShown()[1].message.Find(m_dir.File(wxT("pictures/broken.png"))), wxNOT_FOUND)
                << answers.GetShown()[1].message;
        EXPECT_EQ(caption, wxT("Insert Picture"));
        EXPECT_EQ(wxFileName::DirName(folder).GetFullPath(), wxFileName::DirName(pictures).GetFullPath());
        EXPECT_TRUE(style & wxRESIZE_BORDER);
        EXPECT_EQ(LoadImageBrowserSashSize(), 210) << "the splitter is kept whatever the answer";
        EXPECT_EQ(LoadImageBrowserGeometry().GetSize(), wxSize(520, 390));
        EXPECT_EQ(wxFileName::DirName(GetImageBrowserFolder()).GetFullPath(), wxFileName::DirName(pictures).GetFullPath());
        EXPECT_EQ(m_board.GetBoard().GetShapes().GetCount(), before + c.notes);
    }
    wxArrayString captions;
    for (wxPinboardShape* shape : m_board.GetBoard().GetShapes())
        if (auto* note = wxDynamicCast(shape, qmImageDesktopShape))
            captions.Add(note->GetCaption());
    EXPECT_EQ(wxJoin(captions, wxT(',')), wxT("beach,tower"));
    EXPECT_EQ(commands->GetCurrentCommand()->GetName(), wxT("New Picture Note"));
    commands->Undo();
    commands->Undo();
    EXPECT_EQ(commands->GetCurrentCommand(), start) << "each picture is one undoable command";
}

// New free notes go under the point where the context menu opened, also on a scrolled desktop, and
// without a menu point (the start menu) they take the board's next place, never (-1, -1).
TEST_F(DesktopCtrlTest, NewFreeNotesLandUnderTheMenuPointOnAScrolledDesktop)
{
    m_frame->Show();
    m_ctrl->SetScrollbars(10, 10, 300, 300, 0, 0);
    m_ctrl->Scroll(12, 7);
    const wxPoint origin = m_ctrl->GetViewStartInPixels();
    ASSERT_EQ(origin, wxPoint(120, 70));
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    wxCommandProcessor* commands = m_board.GetBoard().GetCommandProcessor();
    const wxPinboardShapes& shapes = m_board.GetBoard().GetShapes();

    const struct
    {
        const char* command;
        int id;
    } cases[] = {{"New Tool", qmID_DESKTOP_NEW_TOOL}, {"New Slideshow Note", qmID_DESKTOP_NEW_SLIDESHOW}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        for (const bool fromMenu : {true, false})
        {
            const size_t before = shapes.GetCount();
            m_ctrl->SetMenuPoint(fromMenu ? wxPoint(40, 30) : wxPoint(-1, -1));
            wxCommandEvent choose(wxEVT_MENU, c.id);
            m_ctrl->GetEventHandler()->ProcessEvent(choose);
            ASSERT_EQ(shapes.GetCount(), before + 1);
            ASSERT_EQ(commands->GetCurrentCommand()->GetName(), wxString(c.command));
            const wxPoint at = shapes.Item(shapes.GetCount() - 1)->GetPosition();
            if (fromMenu)
                EXPECT_EQ(at, wxPoint(160, 100));
            else
                EXPECT_TRUE(wxRect(origin, m_ctrl->GetClientSize()).Contains(at)) << at.x << "," << at.y;
        }
    }
    m_ctrl->SetMenuPoint(wxPoint(-1, -1));
}

// Aligning a note is kept: it marks the desktop modified so the arrangement is saved at exit.
TEST_F(DesktopCtrlTest, AligningMarksTheDesktopModified)
{
    wxIconPinboardShape* icon = AddIcon(wxT("one"), 4, wxSize(80, 69));
    m_board.GetBoard().SetModified(false);
    m_ctrl->SetCurrentShape(icon);
    wxCommandEvent align(wxEVT_MENU, qmID_DESKTOP_ALIGN_RIGHT);
    m_ctrl->GetEventHandler()->ProcessEvent(align);
    EXPECT_EQ(icon->GetAlignment(), 2);
    EXPECT_TRUE(m_board.GetBoard().IsModified());
}

// The Start button, selected with an icon (it stays selected after its click) when Align is chosen, keeps its
// bottom-left corner: it moved to the top of the right-hand column.
TEST_F(DesktopCtrlTest, AlignLeavesTheStartButtonInItsCorner)
{
    wxIconPinboardShape* icon = AddIcon(wxT("one"), 4, wxSize(80, 69));
    qmStartButtonPinboardShape* start = m_ctrl->GetStartButton();
    ASSERT_TRUE(start);
    m_ctrl->LayoutAlignedShapes();
    const wxPoint corner = start->GetPosition();
    m_board.GetBoard().SelectShape(start, true);
    m_board.GetBoard().SelectShape(icon, true);
    m_ctrl->SetCurrentShape(icon);
    for (int command : {qmID_DESKTOP_ALIGN_RIGHT, qmID_DESKTOP_ALIGN_BOTTOM})
    {
        wxCommandEvent align(wxEVT_MENU, command);
        m_ctrl->GetEventHandler()->ProcessEvent(align);
        EXPECT_EQ(corner, start->GetPosition()) << command;
    }
}

// A dropped link file or symbolic link becomes a shortcut to what it points at.
TEST_F(DesktopCtrlTest, DroppedLinksBecomeShortcutsToTheirTargets)
{
    const wxString target = m_dir.Write(wxT("docs/draft_one.txt"), "draft");
    const wxString linkFile = m_dir.Write(wxT("links/Draft.DESKTOP"),
                                          "[Desktop Entry]\nType=Link\nName=Draft\nURL=file://" + target.ToStdString() + "\n");
    const wxString linkPath = m_dir.File(wxT("links/draft-link"));
    ASSERT_EQ(0, symlink(target.fn_str(), linkPath.fn_str()));
    for (const wxString& dropped : {linkFile, linkPath})
    {
        SCOPED_TRACE(dropped);
        m_board.ClearBoard();
        wxArrayString files;
        files.Add(dropped);
        auto* dropTarget = dynamic_cast<qmDesktopFileDropTarget*>(m_ctrl->GetDropTarget());
        ASSERT_NE(dropTarget, nullptr);
        EXPECT_TRUE(dropTarget->OnDropFiles(100, 100, files));
        qmTool* tool = m_board.FindToolByTitle(wxT("draft_one.txt"));
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(wxFileName(tool->m_location).SameAs(wxFileName(target))) << tool->m_location;
    }
    EXPECT_EQ(m_ctrl->GetMenuPoint(), wxPoint(-1, -1)) << "a drop leaves no menu point behind";
}

// A tool deleted outside the undo history (the preference page) takes the history with it: undoing the
// command that made it would reach a note that is gone.
TEST_F(DesktopCtrlTest, DeletingAToolOutsideTheHistoryClearsTheHistory)
{
    const wxString document = m_dir.Write(wxT("docs/outline.txt"), "outline");
    m_ctrl->AddShortcut(document);
    wxCommandProcessor* commands = m_board.GetBoard().GetCommandProcessor();
    ASSERT_NE(commands->GetCurrentCommand(), nullptr);
    qmTool* tool = m_board.FindToolByTitle(wxT("outline.txt"));
    ASSERT_NE(tool, nullptr);
    m_board.DeleteTool(tool);
    EXPECT_EQ(m_board.FindToolByTitle(wxT("outline.txt")), nullptr);
    EXPECT_EQ(commands->GetCurrentCommand(), nullptr);
    EXPECT_FALSE(commands->CanUndo());
}

namespace
{
// Where every note of the board is, by caption (a drag brings its note to the front).
std::string DesktopUndoNotePlaces(wxPinboardData& board)
{
    std::vector<std::string> places;
    for (wxPinboardShape* shape : board.GetShapes())
        places.push_back(wxString::Format(wxT("%s (%d, %d)"), shape->GetCaption(), shape->GetPosition().x,
                                          shape->GetPosition().y)
                             .ToStdString());
    std::sort(places.begin(), places.end());
    std::string joined;
    for (const std::string& place : places)
        joined += place + "; ";
    return joined;
}

// The first two shown notes of the board that lie on one another, as text; empty when none do.
std::string DesktopUndoOverlap(wxPinboardData& board)
{
    const wxPinboardShapes& shapes = board.GetShapes();
    for (size_t i = 0; i < shapes.GetCount(); ++i)
        for (size_t j = i + 1; j < shapes.GetCount(); ++j)
            if (shapes.Item(i)->IsShown() && shapes.Item(j)->IsShown() &&
                wxRect(shapes.Item(i)->GetPosition(), shapes.Item(i)->GetSize())
                    .Intersects(wxRect(shapes.Item(j)->GetPosition(), shapes.Item(j)->GetSize())))
                return (shapes.Item(i)->GetCaption() + wxT(" over ") + shapes.Item(j)->GetCaption()).ToStdString();
    return std::string();
}
} // namespace

// An icon dragged out of the left column lets the next one take its place; undoing the drag puts it back
// and the column flows again, so nothing lies on top of anything, and redoing gives the drag's
// arrangement again.
TEST_F(DesktopCtrlTest, UndoingAndRedoingADragFlowsTheEdgesAgain)
{
    // The drag holds the mouse, which only a shown window can.
    m_frame->Show();
    qmSettleWindows();
    const wxSize client = m_ctrl->GetClientSize();
    const struct
    {
        const char* where;
        wxPoint drop;
        int alignment;
        bool webTakesItsPlace; // false where a new top row moves the whole column down
    } cases[] = {
        {"centre frees it", wxPoint(client.x / 2, client.y / 2), 0, true},
        {"top edge", wxPoint(client.x / 2, 20), 1, false},
        {"right edge", wxPoint(client.x - 20, client.y / 2), 2, true},
        {"beside the column keeps its edge", wxPoint(120, client.y / 2 + 5), 4, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        m_board.ClearBoard();
        m_ctrl->CreateStartButton();
        AddIcon(wxT("Alpha"), 4, wxSize(80, 69));
        wxIconPinboardShape* tips = AddIcon(wxT("Tips"), 4, wxSize(80, 69));
        wxIconPinboardShape* web = AddIcon(wxT("Web"), 4, wxSize(80, 69));
        AddIcon(wxT("Zeta"), 4, wxSize(80, 69));
        m_ctrl->LayoutAlignedShapes();
        ASSERT_EQ(DesktopUndoOverlap(m_board.GetBoard()), "");
        const std::string before = DesktopUndoNotePlaces(m_board.GetBoard());
        const wxPoint tipsPlace = tips->GetPosition();

        const wxPoint grip = tipsPlace + wxPoint(40, 30);
        for (const auto& [type, at] : {std::pair{wxEVT_LEFT_DOWN, grip}, std::pair{wxEVT_MOTION, (grip + c.drop) / 2},
                                       std::pair{wxEVT_MOTION, c.drop}, std::pair{wxEVT_LEFT_UP, c.drop}})
        {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetEventObject(m_ctrl);
            event.m_leftDown = type != wxEVT_LEFT_UP;
            m_ctrl->GetEventHandler()->ProcessEvent(event);
        }
        ASSERT_TRUE(m_board.GetBoard().GetCommandProcessor()->CanUndo());
        EXPECT_EQ(tips->GetAlignment(), c.alignment);
        EXPECT_EQ(web->GetPosition() == tipsPlace, c.webTakesItsPlace);
        EXPECT_EQ(DesktopUndoOverlap(m_board.GetBoard()), "");
        const std::string moved = DesktopUndoNotePlaces(m_board.GetBoard());

        // Through the desktop's own Undo and Redo (Ctrl+Z, Ctrl+Y and the context menu).
        wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
        m_ctrl->GetEventHandler()->ProcessEvent(undo);
        EXPECT_EQ(tips->GetAlignment(), 4);
        EXPECT_EQ(DesktopUndoOverlap(m_board.GetBoard()), "");
        EXPECT_EQ(DesktopUndoNotePlaces(m_board.GetBoard()), before);

        wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
        m_ctrl->GetEventHandler()->ProcessEvent(redo);
        EXPECT_EQ(tips->GetAlignment(), c.alignment);
        EXPECT_EQ(DesktopUndoOverlap(m_board.GetBoard()), "");
        EXPECT_EQ(DesktopUndoNotePlaces(m_board.GetBoard()), moved);
    }
}

// Reset Desktop chosen while the start menu is up (Desktop Preferences opened from it): the start button
// that owns the menu stays until the menu has gone, then the desktop is reset with a new button.
TEST_F(DesktopCtrlTest, AResetFromTheStartMenuWaitsUntilTheMenuHasGone)
{
    m_frame->Show();
    qmSettleWindows();
    qmStartButtonPinboardShape* button = m_ctrl->GetStartButton();
    ASSERT_NE(nullptr, button);
    m_board.GetBoard().GetVisualProperties().m_backgroundColour = *wxRED;
    bool keptWhileShown = false;
    bool sawMenu = false;
    m_ctrl->CallAfter([&] {
        sawMenu = qmStartButtonPinboardShape::IsStartMenuShown();
        m_ctrl->ResetDesktop();
        keptWhileShown = m_ctrl->GetStartButton() == button;
        qmPressKey(WXK_ESCAPE);
    });
    button->ShowStartMenu(m_ctrl);
    EXPECT_TRUE(sawMenu) << "the menu was not up when the command ran";
    EXPECT_TRUE(keptWhileShown) << "the button owning the shown menu was deleted";
    EXPECT_EQ(wxColour(90, 144, 218), m_board.GetBoard().GetVisualProperties().m_backgroundColour)
        << "the reset was never done";
    ASSERT_NE(nullptr, m_ctrl->GetStartButton());
    EXPECT_TRUE(m_board.GetBoard().GetShapes().Contains(m_ctrl->GetStartButton()));
}

