// The card canvas driven with synthesised mouse events: clicks, drags and drops, the rubber band, divider
// moves, double clicks, the context and link menus, scrolling while dragging, and the feedback as the
// paint handler draws it into a bitmap.
#include "editorfixtures.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/viewcommands.h"
#include "outline/model/cardlinks.h"
#include "outline/model/commands.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <vector>

namespace
{
// The two colours lie far apart in every channel (230, 130 and 70), well beyond the tolerance of
// MouseTestNear, so one pixel tells a card from bare canvas. Neither passes MouseTestDark or
// MouseTestWhite, which look for the feedback's black and white.
const wxColour kMouseTestBackground(20, 110, 190);
const wxColour kMouseTestCard(250, 240, 120);

// Menus the canvas popped up, as their labels and ids, in order.
struct MouseTestMenuItem
{
    int id;
    wxString label;
    // A separator is recognised by this flag; the menu test does not compare its id or label.
    bool separator;
};
struct MouseTestPopup
{
    // Copies of the items, not pointers into the menu, so a record can be read whatever becomes of
    // the menu afterwards.
    std::vector<MouseTestMenuItem> items;
    wxPoint position;
};
// Global because the recorder is a free function with no object to write to. The constructor of
// MouseTestServices empties it, so the sizes a test checks count from that point.
std::vector<MouseTestPopup> g_mouseTestPopups;

// Takes the place of showing the menu, so a test does not wait for somebody to choose an item.
// Just the top level is copied; a test that needs a submenu gets it from the canvas's own menu.
bool MouseTestRecordPopup(wxWindow* WXUNUSED(window), wxMenu* menu, const wxPoint& position)
{
    MouseTestPopup popup;
    popup.position = position;
    for (wxMenuItem* item : menu->GetMenuItems())
        popup.items.push_back({item->GetId(), item->GetItemLabel(), item->IsSeparator()});
    g_mouseTestPopups.push_back(popup);
    return true;
}

// Settings, recorded messages and recorded menus for one test.
class MouseTestServices : public EditorTestSettings
{
public:
    // Empties the record before the recorder goes in and keeps the popup function that was set
    // before, which the destructor puts back. Tests declare this object ahead of their
    // MouseTestCase, so it is destroyed later and the windows close while the recorder and the
    // settings are still in place.
    MouseTestServices()
    {
        g_mouseTestPopups.clear();
        m_previousPopup = qmSetCardCanvasMenuPopup(MouseTestRecordPopup);
    }
    ~MouseTestServices() override { qmSetCardCanvasMenuPopup(m_previousPopup); }

    // Notes the text and answers wxOK at once, so a message does not stop the test. The method is
    // const, which is why the list it fills is mutable.
    int ShowMessageBox(const wxString& message, const wxString& WXUNUSED(caption), long WXUNUSED(style),
                       wxWindow* WXUNUSED(parent)) const override
    {
        messages.push_back(message);
        return wxOK;
    }

    mutable std::vector<wxString> messages;

private:
    qmCardCanvasMenuPopup m_previousPopup;
};

// The clock the canvas's scrolling reads.
wxLongLong g_mouseTestNow = 0;
// Time stands still between calls unless a test adds to the counter, so scrolling steps can be
// checked to the millisecond without waiting.
wxLongLong MouseTestClock()
{
    return g_mouseTestNow;
}

// "Plot": acts over scenes (2 over 4), two tracks, one card per scene on the first track.
qmPlotweaveDocument* MakeMouseTestProject(const std::vector<int>& columns = {2, 4})
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    // Two tracks, with the first one filled. The cards' summaries end in the column they start in
    // ("1.0", "1.1", "1.2"), by which tests recognise a card after it has moved. The second track
    // stays empty as a place for drops and clicks.
    BuildEditorTestSheet(plot, columns, 2);
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    // The tests' pixel offsets rest on this size: (40, 30) is well inside a card, half its height
    // is 30, and neighbouring columns start 114 pixels apart. With another size those offsets have
    // to change too.
    appearance.SetCardWidth(100);
    appearance.SetCardHeight(60);
    appearance.m_backgroundStyle = "Colour";
    appearance.m_backgroundColour = kMouseTestBackground;
    appearance.m_cardBackgroundColour = kMouseTestCard;
    // Recalculated after the sizes are set, so the levels are worked out with them.
    document->RecalcAllLevels();
    return document;
}

// Returns null when the document does not open, so callers assert on the result before they use
// it. The default size is part of some expectations, such as the divider bar checked down to y =
// 390 in a window 400 high.
qmPlotweaveEditorWindow* OpenMouseTestCanvas(EditorTestMainWindow& main, qmPlotweaveDocument* document,
                                             const wxSize& client = wxSize(900, 400))
{
    if (!main.Open(document))
        return nullptr;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    // The client size comes first, then the layout, then the scrollbars for the result. Scrolling
    // to the origin at the end makes canvas and window coordinates equal until something scrolls
    // the view.
    canvas->SetClientSize(client);
    canvas->GetLevel()->LayoutColumns(document, canvas, false);
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 0);
    return canvas;
}

// Separate bits, so that both keys can be passed together as 1 | 2 = 3; SendMouse tests each bit
// on its own.
enum
{
    MouseTestShift = 1,
    MouseTestCtrl = 2
};

// Sends one mouse event at a canvas point (the view is not scrolled unless the test scrolls it).
void SendMouse(qmPlotweaveEditorWindow* canvas, wxEventType type, const wxPoint& canvasPoint, int keys = 0,
               bool leftDown = false)
{
    wxMouseEvent event(type);
    // Mouse events carry window coordinates, so the scroll offset is taken off: with the view
    // scrolled 40 pixels right, canvas point (100, 50) is sent as (60, 50).
    const wxPoint window = canvasPoint - canvas->GetViewStartInPixels();
    event.m_x = window.x;
    event.m_y = window.y;
    event.m_shiftDown = (keys & MouseTestShift) != 0;
    event.m_controlDown = (keys & MouseTestCtrl) != 0;
    // A press implies that the button is down. For a motion the caller has to say so, because the
    // canvas takes a move without the button as a lost release and ends the drag.
    event.m_leftDown = leftDown || type == wxEVT_LEFT_DOWN;
    event.SetEventObject(canvas);
    // ProcessEvent runs the handlers before it returns, without the event queue, so a test can
    // check the canvas's state on the next line.
    canvas->GetEventHandler()->ProcessEvent(event);
}

// Press, move through the points with the button held, release at the last.
void DragMouse(qmPlotweaveEditorWindow* canvas, const wxPoint& from, const std::vector<wxPoint>& through,
               int keys = 0)
{
    // The first point of the path should lie beyond the drag threshold, so that the drag has begun
    // before the pointer reaches the target. The keys are held for the whole gesture, and with an
    // empty path the release falls where the press was.
    SendMouse(canvas, wxEVT_LEFT_DOWN, from, keys);
    for (const wxPoint& point : through)
        SendMouse(canvas, wxEVT_MOTION, point, keys, true);
    SendMouse(canvas, wxEVT_LEFT_UP, through.empty() ? from : through.back(), keys);
}

// A canvas point given as an offset from the card's top left corner. It follows the card's present
// cell, so a point needed after a move must be worked out again or kept from before.
wxPoint CardPoint(qmPlotweaveDocument* document, qmPlotweaveLevel* level, qmPlotweaveCard* card, int dx, int dy)
{
    return card->GetRect(document, level, false).GetTopLeft() + wxPoint(dx, dy);
}

// Finds whichever card is in the cell now, or null when there is none. A test that follows one
// card through moves and undo keeps the pointer, and calls this again to see who took a cell.
qmPlotweaveCard* CardIn(qmPlotweaveLevel* level, int track, int column)
{
    for (qmPlotweaveCard* card : level->GetTrack(track)->GetCards())
        if (card->GetColumn() == column)
            return card;
    return nullptr;
}

// wxCommandProcessor keeps an undone command in its list for Redo, so this number does not fall
// after Undo. It tells how many commands were submitted, not how many are in effect.
size_t CommandCount(qmPlotweaveDocument* document)
{
    return document->GetCommandProcessor()->GetCommands().GetCount();
}

// The window as the paint handler draws it (content from the back buffer, feedback over it).
wxImage PaintMouseTestFrame(qmPlotweaveEditorWindow* canvas)
{
    // The inner block destroys the memory DC before the conversion, because a bitmap should not be
    // read while it is still selected into a DC. The region covers the whole client area, so the
    // frame does not depend on what was invalidated.
    wxBitmap bitmap(canvas->GetClientSize());
    {
        wxMemoryDC dc(bitmap);
        canvas->PaintWindow(dc, wxRegion(wxRect(canvas->GetClientSize())));
    }
    return bitmap.ConvertToImage();
}

wxColour MouseTestPixel(const wxImage& image, qmPlotweaveEditorWindow* canvas, const wxPoint& canvasPoint)
{
    const wxPoint p = canvasPoint - canvas->GetViewStartInPixels();
    // A point outside the frame gives an invalid colour, and Near, Dark and White all answer false
    // for it. An EXPECT_FALSE on a pixel therefore says something only if the point is known to
    // lie in the window.
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight())
        return wxNullColour;
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

bool MouseTestNear(const wxColour& colour, const wxColour& expected)
{
    // Each channel may be off by up to 11: for a background red of 20, values from 9 to 31 pass.
    return colour.IsOk() && std::abs(colour.Red() - expected.Red()) < 12 &&
           std::abs(colour.Green() - expected.Green()) < 12 && std::abs(colour.Blue() - expected.Blue()) < 12;
}

bool MouseTestDark(const wxColour& colour)
{
    // Judged by the sum of the channels: (39, 40, 40) gives 119 and is dark, while the test
    // background gives 320.
    return colour.IsOk() && colour.Red() + colour.Green() + colour.Blue() < 120;
}

bool MouseTestWhite(const wxColour& colour)
{
    // All three channels must be high, so the yellow card with its blue of 120 does not count as
    // white.
    return colour.IsOk() && colour.Red() > 230 && colour.Green() > 230 && colour.Blue() > 230;
}

// A fresh card pair for each case: the document's selection and current card start empty.
struct MouseTestCase
{
    // Declared first, so the main window is built before the document opens and outlives the
    // destructor's body, which closes the document through it.
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
    qmPlotweaveLevel* level = nullptr;

    explicit MouseTestCase(const std::vector<int>& columns = {2, 4})
    {
        document = MakeMouseTestProject(columns);
        canvas = OpenMouseTestCanvas(main, document);
        // The level stays null when the canvas could not be opened, so the constructor gets
        // through and the test's own ASSERT on the canvas reports the failure.
        level = canvas ? canvas->GetLevel() : nullptr;
        if (document)
            document->Modify(false);
    }
    ~MouseTestCase()
    {
        if (document)
            main.Close(document);
    }
};
} // namespace

// Presses one card, moves by a small offset and releases, checking the mouse mode after each
// event. The card's drawn flag shows whether a drag began, as a dragged card is left out of the
// content until the release.
TEST(CardCanvasMouse, SmallMovesAreClicksAndLargerOnesDrag)
{
    MouseTestServices services;
    const struct
    {
        int dx;
        int dy;
    } moves[] = {{2, 2}, {-2, -2}, {2, -2}, {0, 0}, {3, 0}, {-3, 0}, {0, 3}, {0, -3}};
    for (const auto& move : moves)
    {
        MouseTestCase test;
        ASSERT_NE(test.canvas, nullptr);
        // Three pixels along either axis start a drag: (2, 2) remains a click, (3, 0) and (0, -3)
        // do not.
        const bool drags = std::abs(move.dx) > 2 || std::abs(move.dy) >= 3;
        qmPlotweaveCard* card = CardIn(test.level, 0, 1);
        const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
        SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
        EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_CARD_PRESSED);
        SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(move.dx, move.dy), 0, true);
        EXPECT_EQ(test.canvas->GetMouseMode(), drags ? qmCANVAS_MOUSE_DRAGGING_CARDS : qmCANVAS_MOUSE_CARD_PRESSED)
            << move.dx << "," << move.dy;
        EXPECT_EQ(card->IsDrawn(), !drags);
        SendMouse(test.canvas, wxEVT_LEFT_UP, press + wxPoint(move.dx, move.dy));
        EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
        EXPECT_TRUE(card->IsDrawn());
        // Either way the card ends opened and current; a drag within the card's cell moved nothing.
        EXPECT_EQ(test.level->GetFocusCard(), card);
        EXPECT_EQ(test.canvas->GetView()->GetEditedCard(), card);
        EXPECT_EQ(card->GetColumn(), 1);
        // Dropping a card in its own cell submits no command, so an unsteady click leaves neither
        // an undo step nor a modified document.
        EXPECT_EQ(CommandCount(test.document), 0u);
        EXPECT_FALSE(test.document->IsModified());
    }
}

// Each case starts with another card already selected, which shows whether the click replaces the
// selection or adds to it. With Ctrl or Shift the other card stays selected; a click without keys
// deselects it, on the top strip as well as in the body.
TEST(CardCanvasMouse, ClickOutcomesByZoneAndKeys)
{
    MouseTestServices services;
    const struct
    {
        const char* name;
        int top;  // pixels below the card's top edge
        int keys;
        bool wasSelected;
        bool selected;      // the clicked card afterwards
        bool opened;
        bool otherSelected; // the other card that was selected before
    } cases[] = {
        {"top strip toggles on", 2, 0, false, true, false, false},
        {"top strip toggles off", 2, 0, true, false, false, false},
        {"ctrl toggles and opens", 30, MouseTestCtrl, false, true, true, true},
        {"shift toggles and opens", 30, MouseTestShift, true, false, true, true},
        {"plain click opens and keeps the card's state", 30, 0, false, false, true, false},
        {"plain click on a selected card", 30, 0, true, true, true, false},
    };
    for (const auto& c : cases)
    {
        MouseTestCase test;
        ASSERT_NE(test.canvas, nullptr);
        qmPlotweaveCard* card = CardIn(test.level, 0, 1);
        qmPlotweaveCard* other = CardIn(test.level, 0, 3);
        // This second card makes the clearing of the selection visible; without it, a plain click
        // that left the others selected would pass unnoticed.
        test.document->SetCardSelected(test.level, other, true);
        if (c.wasSelected)
            test.document->SetCardSelected(test.level, card, true);
        const wxPoint press = CardPoint(test.document, test.level, card, 40, c.top);
        SendMouse(test.canvas, wxEVT_LEFT_DOWN, press, c.keys);
        SendMouse(test.canvas, wxEVT_LEFT_UP, press, c.keys);
        EXPECT_EQ(card->IsSelected(), c.selected) << c.name;
        // Opening is judged by the view's edited card. The two top strip cases expect false: there
        // the click makes the card current but does not open it.
        EXPECT_EQ(test.canvas->GetView()->GetEditedCard() == card, c.opened) << c.name;
        EXPECT_EQ(other->IsSelected(), c.otherSelected) << c.name;
        EXPECT_EQ(test.level->GetFocusCard(), card) << c.name;
        // Selecting, opening and making a card current are not changes to the document.
        EXPECT_FALSE(test.document->IsModified()) << c.name;
    }
}

// Links one card three times to the same target and clicks its lower right corner. The recorded
// menu must have one item per link, in link order, with consecutive ids.
TEST(CardCanvasMouse, LinksCornerListsTheLinks)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* card = CardIn(test.level, 0, 0);
    qmPlotweaveCard* target = CardIn(test.level, 0, 2);
    // Far longer than the excerpt, so the cut is certain to happen. "Go to Plot/" takes 11
    // characters and the excerpt 50, which leaves room for up to 8 more under the limit of 70
    // checked below.
    target->SetSummary(wxString('x', 300));
    for (int i = 0; i < 3; ++i)
    {
        auto* link = new qmCardLink;
        link->SetSheetName("Plot");
        link->SetCardId(target->GetCardId());
        card->GetLinks(true)->AddLink(link);
    }
    const wxRect rect = card->GetRect(test.document, test.level, false);
    // Three pixels in from the right and bottom edges: (97, 57) in a rectangle of 100 by 60.
    const wxPoint corner = rect.GetTopLeft() + wxPoint(rect.width - 3, rect.height - 3);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, corner);
    SendMouse(test.canvas, wxEVT_LEFT_UP, corner);
    ASSERT_EQ(g_mouseTestPopups.size(), 1u);
    const MouseTestPopup& popup = g_mouseTestPopups[0];
    ASSERT_EQ(popup.items.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(popup.items[i].id, qmID_PLOTWEAVE_FIRST_LINK + i);
        // The linked card's summary is cut short to an excerpt of 50 characters.
        EXPECT_EQ(popup.items[i].label,
                  "Go to " + card->GetLinks()->GetLink(i)->GetDisplayText(test.document, 50));
        EXPECT_TRUE(popup.items[i].label.StartsWith("Go to Plot/xxx")) << popup.items[i].label;
        EXPECT_LT(popup.items[i].label.length(), 70u);
    }
    // The card was opened, so the view follows the chosen link from it.
    EXPECT_EQ(test.canvas->GetView()->GetEditedCard(), card);
    // A card without links gets no menu.
    qmPlotweaveCard* plain = CardIn(test.level, 0, 1);
    const wxRect plainRect = plain->GetRect(test.document, test.level, false);
    const wxPoint plainCorner = plainRect.GetTopLeft() + wxPoint(plainRect.width - 3, plainRect.height - 3);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, plainCorner);
    SendMouse(test.canvas, wxEVT_LEFT_UP, plainCorner);
    EXPECT_EQ(g_mouseTestPopups.size(), 1u);
}

// Pressing one of two selected cards drags both, and the pointer's shift in whole cells is applied
// to each. The cards then change back together on one Undo, because a single command holds the
// whole move.
TEST(CardCanvasMouse, DroppingMovesTheDraggedCardsAsOneUndoableCommand)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* first = CardIn(test.level, 0, 0);
    qmPlotweaveCard* second = CardIn(test.level, 0, 1);
    qmPlotweaveCard* unselected = CardIn(test.level, 0, 3);
    test.document->SetCardSelected(test.level, first, true);
    test.document->SetCardSelected(test.level, second, true);
    // One track down, two columns right: (0,0)->(1,2), (0,1)->(1,3).
    const wxPoint press = CardPoint(test.document, test.level, first, 40, 30);
    // The horizontal target is taken from the card in column 2 and the vertical one from the
    // distance between the track lines, so the drop point follows the layout.
    const wxPoint target = CardPoint(test.document, test.level, CardIn(test.level, 0, 2), 40, 30) +
                           wxPoint(0, test.document->CalcTrackY(test.level, 1, false) -
                                          test.document->CalcTrackY(test.level, 0, false));
    DragMouse(test.canvas, press, {press + wxPoint(10, 10), target});
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
    EXPECT_EQ(first->GetRow(), 1);
    EXPECT_EQ(first->GetColumn(), 2);
    EXPECT_EQ(second->GetRow(), 1);
    EXPECT_EQ(second->GetColumn(), 3);
    EXPECT_EQ(unselected->GetRow(), 0);
    EXPECT_EQ(CommandCount(test.document), 1u);
    EXPECT_TRUE(test.document->IsModified());
    EXPECT_EQ(test.level->GetFocusCard(), first);
    test.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(first->GetRow(), 0);
    EXPECT_EQ(first->GetColumn(), 0);
    EXPECT_EQ(second->GetColumn(), 1);

    // An unselected card moves alone.
    const wxPoint alone = CardPoint(test.document, test.level, unselected, 40, 30);
    const int down = test.document->CalcTrackY(test.level, 1, false) - test.document->CalcTrackY(test.level, 0, false);
    DragMouse(test.canvas, alone, {alone + wxPoint(0, 10), alone + wxPoint(0, down)});
    EXPECT_EQ(unselected->GetRow(), 1);
    // The cards selected for the first drag must not come along when an unselected card is
    // dragged.
    EXPECT_EQ(first->GetRow(), 0);
}

// Drops that end without a command, for three different reasons. Only the blocked move of several
// cards tells the writer why; the other two end silently.
TEST(CardCanvasMouse, DropsThatMoveNothing)
{
    const struct
    {
        const char* name;
        int columns; // columns right
        int tracks;  // tracks down (from the first track)
        int extraY;  // pixels beyond
        bool message;
    } cases[] = {
        {"back onto its own cell", 0, 0, 10, false},
        {"below the last shown track", 0, 3, 0, false},
        {"a block whose lower card would leave the tracks", 1, 1, 0, true},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, so the message list starts empty and its size can be compared
        // with 0 or 1.
        MouseTestServices services;
        MouseTestCase test;
        ASSERT_NE(test.canvas, nullptr);
        qmPlotweaveCard* card = CardIn(test.level, 0, 0);
        if (c.message)
        {
            // A second selected card on the last track: moving the block down would push it out.
            qmPlotweaveCard* lower = AddEditorTestCard(test.document, test.level, 1, 1, "lower");
            // The added card needs a layout before the drag, and the modified flag is cleared
            // again below, so that a flag set later can come only from the drop.
            test.level->LayoutColumns(test.document, test.canvas, false);
            test.document->SetCardSelected(test.level, card, true);
            test.document->SetCardSelected(test.level, lower, true);
            test.document->Modify(false);
        }
        const int trackStep =
            test.document->CalcTrackY(test.level, 1, false) - test.document->CalcTrackY(test.level, 0, false);
        const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
        // One column is 114 pixels. In the blocked case the drop is one column right and one track
        // down: the upper card would fit on row 1, but the lower one would go from row 1 to row 2,
        // and the sheet has rows 0 and 1 only.
        const wxPoint drop = press + wxPoint(c.columns * 114, c.tracks * trackStep + c.extraY);
        // The hop of (5, 5) is past the threshold, so each case is a real drag and not a click,
        // even the one that ends in its own cell.
        DragMouse(test.canvas, press, {press + wxPoint(5, 5), drop});
        EXPECT_EQ(card->GetRow(), 0) << c.name;
        EXPECT_EQ(card->GetColumn(), 0) << c.name;
        EXPECT_EQ(CommandCount(test.document), 0u) << c.name;
        // Nothing moved, so the document is as unmodified as before.
        EXPECT_FALSE(test.document->IsModified()) << c.name;
        // An ASSERT, because the text is read from index 0 next.
        ASSERT_EQ(services.messages.size(), c.message ? 1u : 0u) << c.name;
        if (c.message)
        {
            EXPECT_EQ(services.messages[0], "Sorry, this would move a card to an invalid position.");
        }
        EXPECT_TRUE(card->IsDrawn());
    }
}

// The block takes columns 2 and 3, both of them occupied, so two columns are inserted there and
// the former occupants shift right: card "1.2" goes from column 2 to column 4. Insertion and move
// form one command, and one Undo takes back both.
TEST(CardCanvasMouse, DroppingOnTakenCellsInsertsColumnsForTheBlock)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* first = CardIn(test.level, 0, 0);
    qmPlotweaveCard* second = CardIn(test.level, 0, 1);
    test.document->SetCardSelected(test.level, first, true);
    test.document->SetCardSelected(test.level, second, true);
    const int before = test.level->GetColumns().GetCount();
    // Onto column 2 of the same track: columns 2 and 3 hold cards.
    const wxPoint press = CardPoint(test.document, test.level, first, 40, 30);
    DragMouse(test.canvas, press, {press + wxPoint(10, 0), press + wxPoint(2 * 114, 0)});
    EXPECT_EQ(test.level->GetColumns().GetCount(), before + 2);
    EXPECT_EQ(CommandCount(test.document), 1u);
    EXPECT_EQ(first->GetColumn(), 2);
    EXPECT_EQ(second->GetColumn(), 3);
    // The cards that held the target cells moved along to the right.
    ASSERT_NE(CardIn(test.level, 0, 4), nullptr);
    EXPECT_EQ(CardIn(test.level, 0, 4)->GetSummary(), "1.2");
    test.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(test.level->GetColumns().GetCount(), before);
    EXPECT_EQ(first->GetColumn(), 0);
    EXPECT_EQ(second->GetColumn(), 1);
}

// Ends a running drag in three ways other than a release. Each must show the card again, leave its
// cell and the command list untouched, and let the next press begin normally.
TEST(CardCanvasMouse, CancelledDragLeavesTheDocumentAlone)
{
    MouseTestServices services;
    const wxEventType endings[] = {wxEVT_MOUSE_CAPTURE_LOST, wxEVT_RIGHT_DOWN, wxEVT_MOTION};
    for (wxEventType ending : endings)
    {
        MouseTestCase test;
        ASSERT_NE(test.canvas, nullptr);
        qmPlotweaveCard* card = CardIn(test.level, 0, 0);
        const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
        SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
        // The pointer ends 190 pixels from the card's left edge, which is over column 1. Had the
        // drag been completed instead of cancelled, the card's column would have changed.
        SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(150, 0), 0, true);
        ASSERT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_DRAGGING_CARDS);
        EXPECT_TRUE(test.canvas->HasCapture());
        if (ending == wxEVT_MOUSE_CAPTURE_LOST)
        {
            wxMouseCaptureLostEvent lost(test.canvas->GetId());
            lost.SetEventObject(test.canvas);
            test.canvas->GetEventHandler()->ProcessEvent(lost);
            // The system has taken the capture; here wxWidgets still holds it for the canvas.
            if (test.canvas->HasCapture())
                test.canvas->ReleaseMouse();
        }
        else
            // A right click, or a move without the button (the release was lost).
            SendMouse(test.canvas, ending, press + wxPoint(150, 0));
        EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
        EXPECT_TRUE(card->IsDrawn());
        EXPECT_EQ(card->GetColumn(), 0);
        EXPECT_FALSE(test.document->IsModified());
        EXPECT_EQ(CommandCount(test.document), 0u);
        // For a lost capture the test itself has released the mouse above, so checking it here
        // would say nothing about the canvas.
        if (ending != wxEVT_MOUSE_CAPTURE_LOST)
        {
            EXPECT_FALSE(test.canvas->HasCapture());
        }
        // The next press starts afresh.
        SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
        // The new press and release must return to idle without holding the capture, which shows
        // that nothing of the cancelled drag is left behind.
        SendMouse(test.canvas, wxEVT_LEFT_UP, press);
        EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
        EXPECT_FALSE(test.canvas->HasCapture());
    }
}

// With Shift held, the drop moves whole columns instead of cards. Scene 3 goes to the front,
// giving the order 3, 0, 1, 2, and because the target lies in act 1 the acts change from (0, 1)
// and (2, 3) to (0, 2) and (3, 3).
TEST(CardCanvasMouse, ShiftDropMovesColumns)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveLevel* acts = test.document->GetSheets().GetSheet(0)->GetLevel(0);
    // Scene 3 (the second scene of act 2) dropped with Shift on scene 0: it moves into act 1 first.
    qmPlotweaveCard* moved = CardIn(test.level, 0, 3);
    const wxPoint press = CardPoint(test.document, test.level, moved, 40, 30);
    DragMouse(test.canvas, press, {press - wxPoint(10, 0), press - wxPoint(3 * 114, 0)}, MouseTestShift);
    EXPECT_EQ(moved->GetColumn(), 0);
    EXPECT_EQ(CardIn(test.level, 0, 1)->GetSummary(), "1.0");
    EXPECT_EQ(acts->GetColumns().GetColumnRange(0), qmColumnRange(0, 2));
    EXPECT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(3, 3));
    ASSERT_EQ(CommandCount(test.document), 1u);
    EXPECT_EQ(test.document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Move Columns");
    test.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(moved->GetColumn(), 3);
    EXPECT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(2, 3));

    // Now act 2 keeps one scene after a first move; its last scene is not taken out of it.
    test.document->GetCommandProcessor()->Redo();
    // After the Redo, column 3 is the only scene left in act 2. Moving it would leave the act
    // without columns, so the drop is refused and the command count stays at 1.
    qmPlotweaveCard* last = CardIn(test.level, 0, 3);
    const wxPoint lastPress = CardPoint(test.document, test.level, last, 40, 30);
    DragMouse(test.canvas, lastPress, {lastPress - wxPoint(10, 0), lastPress - wxPoint(3 * 114, 0)}, MouseTestShift);
    EXPECT_EQ(last->GetColumn(), 3);
    EXPECT_EQ(CommandCount(test.document), 1u);
}

// Draws a band from right to left and upwards around two cards, and checks it at each stage: armed
// by the press, drawn once it is large enough, applied on release. The band's result replaces the
// old selection, which is why a card outside it starts selected.
TEST(CardCanvasMouse, RubberBandSelectsCardsWhollyInside)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* a = CardIn(test.level, 0, 1);
    qmPlotweaveCard* b = CardIn(test.level, 0, 2);
    qmPlotweaveCard* outside = CardIn(test.level, 0, 3);
    test.document->SetCardSelected(test.level, outside, true);
    const wxRect ra = a->GetRect(test.document, test.level, false);
    const wxRect rb = b->GetRect(test.document, test.level, false);
    // From below-right of b to above-left of a: a negative band.
    const wxPoint from = rb.GetBottomRight() + wxPoint(5, 5);
    const wxPoint to = ra.GetTopLeft() - wxPoint(5, 5);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, from);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_BAND_ARMED);
    // One pixel is too little to begin the band, so it is only armed.
    SendMouse(test.canvas, wxEVT_MOTION, from - wxPoint(1, 1), 0, true);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_BAND_ARMED);
    SendMouse(test.canvas, wxEVT_MOTION, to, 0, true);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_BAND);

    // The band shows as a dotted black frame over the content.
    const wxImage frame = PaintMouseTestFrame(test.canvas);
    // Counts along the band's upper edge, leaving out two pixels at each corner. A solid line
    // would give no light pixels and a missing one no dark pixels, so asking for more than 20 of
    // both in a stretch of about 220 proves the dots without fixing their pattern.
    int dark = 0;
    int light = 0;
    for (int x = to.x + 2; x < from.x - 2; ++x)
    {
        const wxColour pixel = MouseTestPixel(frame, test.canvas, wxPoint(x, to.y));
        if (MouseTestDark(pixel))
            ++dark;
        else
            ++light;
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);

    SendMouse(test.canvas, wxEVT_LEFT_UP, to);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // The card was selected before the band and lies outside it, so it loses its selection.
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_FALSE(CardIn(test.level, 0, 0)->IsSelected());
    // The band is gone from the next frame: the row above the cards shows the background again.
    const wxImage after = PaintMouseTestFrame(test.canvas);
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(after, test.canvas, wxPoint((to.x + from.x) / 2 + 20, to.y)),
                              kMouseTestBackground));
    EXPECT_FALSE(test.document->IsModified());

    // A band that holds only part of a card selects nothing.
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, ra.GetTopLeft() - wxPoint(5, 5));
    // The band reaches (50, 50) into a card of 100 by 60. Both cards were still selected from the
    // first band, so the checks below also show that a band which catches nothing clears the
    // selection.
    SendMouse(test.canvas, wxEVT_MOTION, ra.GetTopLeft() + wxPoint(50, 50), 0, true);
    SendMouse(test.canvas, wxEVT_LEFT_UP, ra.GetTopLeft() + wxPoint(50, 50));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
}

// Starts from a card that is selected, current and opened, which one Ctrl click achieves, and then
// clicks an empty cell. All three states must end, although the band the press armed never grew.
TEST(CardCanvasMouse, ClickOnEmptyGridClearsCurrentCardAndSelection)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* card = CardIn(test.level, 0, 1);
    const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press, MouseTestCtrl);
    SendMouse(test.canvas, wxEVT_LEFT_UP, press, MouseTestCtrl);
    ASSERT_TRUE(card->IsSelected());
    ASSERT_EQ(test.level->GetFocusCard(), card);
    // The empty cell below it on the second track.
    const wxPoint empty(press.x, test.document->CalcTrackY(test.level, 1, false));
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, empty);
    // A press on the empty grid captures the mouse too, since it may become a band; the release
    // has to give the capture back even when no band was drawn.
    EXPECT_TRUE(test.canvas->HasCapture());
    SendMouse(test.canvas, wxEVT_LEFT_UP, empty);
    EXPECT_FALSE(test.canvas->HasCapture());
    EXPECT_FALSE(card->IsSelected());
    EXPECT_EQ(test.level->GetFocusCard(), nullptr);
    EXPECT_EQ(test.canvas->GetView()->GetEditedCard(), nullptr);
    // A press on a track line makes that track the sheet's selected track.
    EXPECT_EQ(test.document->GetSheets().GetSheet(0)->GetSelectedTrack(), 1);
}

// Drags the boundary between two acts one column to the right. Scene 2 changes from act 2 to act 1
// while the cards keep their columns, and Undo restores both ranges.
TEST(CardCanvasMouse, MovingASectionDivider)
{
    MouseTestServices services;
    MouseTestCase test({2, 5});
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveLevel* acts = test.document->GetSheets().GetSheet(0)->GetLevel(0);
    // Acts: (0, 1) and (2, 4); the divider is the left edge of scene 2.
    ASSERT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(2, 4));
    const qmPlotweaveColumns& scenes = test.level->GetColumns();
    // Seven pixels left of a column's start is the middle of the 14 pixel gap between two cards of
    // width 100.
    const wxPoint divider(scenes.GetColumn(2)->GetX() - 7, 200);
    int column = -1;
    ASSERT_EQ(test.canvas->HitTestRegion(divider, column), 8);
    const wxPoint target(scenes.GetColumn(3)->GetX() + 10, 200);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, divider);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_DIVIDER_PRESSED);
    SendMouse(test.canvas, wxEVT_MOTION, target, 0, true);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_DIVIDER_MOVING);
    // The bar: black edges about a white line, over the whole client height.
    const wxImage frame = PaintMouseTestFrame(test.canvas);
    for (int y : {5, 150, 390})
    {
        // The bar is checked at the pointer's own x: it follows the pointer and does not jump to
        // the nearest column edge while it moves.
        EXPECT_TRUE(MouseTestDark(MouseTestPixel(frame, test.canvas, wxPoint(target.x - 1, y)))) << y;
        EXPECT_TRUE(MouseTestWhite(MouseTestPixel(frame, test.canvas, wxPoint(target.x, y)))) << y;
        EXPECT_TRUE(MouseTestDark(MouseTestPixel(frame, test.canvas, wxPoint(target.x + 1, y)))) << y;
    }
    SendMouse(test.canvas, wxEVT_LEFT_UP, target);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
    EXPECT_EQ(acts->GetColumns().GetColumnRange(0), qmColumnRange(0, 2));
    EXPECT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(3, 4));
    ASSERT_EQ(CommandCount(test.document), 1u);
    // The cast relies on the document submitting its own command type to the processor. The single
    // saved state holds column ranges, so this command does not record any cards.
    const auto* command = static_cast<qmPlotweaveCommand*>(test.document->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(command->GetName(), "Move Divider");
    ASSERT_EQ(command->GetStates().size(), 1u);
    EXPECT_EQ(command->GetStates()[0]->GetKind(), qmRECORD_COLUMN_RANGES);
    test.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(acts->GetColumns().GetColumnRange(0), qmColumnRange(0, 1));
    EXPECT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(2, 4));
    // The bar is gone.
    const wxImage after = PaintMouseTestFrame(test.canvas);
    EXPECT_FALSE(MouseTestWhite(MouseTestPixel(after, test.canvas, wxPoint(target.x, 150))));
}

// Calls the move directly, without mouse events, so that columns a pointer could not reach, such
// as -1 and 99, can be tried too.
TEST(CardCanvasMouse, DividerMovesThatWouldEmptyASectionAreIgnored)
{
    MouseTestServices services;
    MouseTestCase test({2, 5});
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveLevel* acts = test.document->GetSheets().GetSheet(0)->GetLevel(0);
    // (divider, target): the left section would lose its last column, the right one keep one column, no
    // move, no section edge, and columns outside the level.
    const std::pair<int, int> ignored[] = {{2, 0}, {2, 4}, {2, 2}, {1, 3}, {-1, 3}, {2, 5}, {7, 3}, {2, 99}};
    for (const auto& [divider, target] : ignored)
    {
        test.canvas->MoveDivider(divider, target);
        EXPECT_EQ(CommandCount(test.document), 0u) << divider << "->" << target;
    }
    EXPECT_EQ(acts->GetColumns().GetColumnRange(0), qmColumnRange(0, 1));
    // The accepted counterpart: the left act may shrink to a single column, (0, 0), while the
    // right act grows to (1, 4).
    test.canvas->MoveDivider(2, 1);
    EXPECT_EQ(acts->GetColumns().GetColumnRange(0), qmColumnRange(0, 0));
    EXPECT_EQ(acts->GetColumns().GetColumnRange(1), qmColumnRange(1, 4));
}

// One double click for each kind of place on the canvas. The steps build on each other: the column
// inserted in the second one is still there when the act is collapsed.
TEST(CardCanvasMouse, DoubleClicks)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveSheet* sheet = test.document->GetSheets().GetSheet(0);
    qmPlotweaveLevel* acts = sheet->GetLevel(0);
    const qmPlotweaveColumns& scenes = test.level->GetColumns();

    // An empty cell: a new card there.
    const wxPoint empty(scenes.GetColumn(2)->GetX() + 40, test.document->CalcTrackY(test.level, 1, false));
    SendMouse(test.canvas, wxEVT_LEFT_DCLICK, empty);
    ASSERT_NE(CardIn(test.level, 1, 2), nullptr);
    EXPECT_EQ(CommandCount(test.document), 1u);

    // A column divider: a column inserted before it.
    const int count = scenes.GetCount();
    // The gap before column 1. The new column takes index 1, so card "1.1" is found in column 2
    // afterwards.
    SendMouse(test.canvas, wxEVT_LEFT_DCLICK, wxPoint(scenes.GetColumn(1)->GetX() - 7, 200));
    EXPECT_EQ(scenes.GetCount(), count + 1);
    EXPECT_EQ(CardIn(test.level, 0, 2)->GetSummary(), "1.1");

    // The section strip of act 1 collapses it; its bar expands it again.
    SendMouse(test.canvas, wxEVT_LEFT_DCLICK, wxPoint(scenes.GetColumn(0)->GetX() + 40, 10));
    EXPECT_FALSE(acts->GetColumns().GetColumn(0)->IsExpanded());
    // The collapse is recorded on the act's column, and the scene column that stands for it
    // carries a marker other than -1, which goes back to -1 when the act is expanded.
    ASSERT_NE(scenes.GetColumn(0)->GetCollapsedMarker(), -1);
    // The column's x is read again here because the collapse can change the layout, and the click
    // is only 5 pixels in, to hit the bar that is now in the column's place.
    SendMouse(test.canvas, wxEVT_LEFT_DCLICK, wxPoint(scenes.GetColumn(0)->GetX() + 5, 200));
    EXPECT_TRUE(acts->GetColumns().GetColumn(0)->IsExpanded());
    EXPECT_EQ(scenes.GetColumn(0)->GetCollapsedMarker(), -1);
}

// A right press first records what lies under the pointer as the document's context, then shows
// the menu. The commands in the menu can thus act on the clicked cell, whether it holds a card or
// not.
TEST(CardCanvasMouse, RightClickSetsTheContextAndShowsTheMenu)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* card = CardIn(test.level, 0, 2);
    const wxPoint point = CardPoint(test.document, test.level, card, 40, 30);
    SendMouse(test.canvas, wxEVT_RIGHT_DOWN, point);
    EXPECT_EQ(test.document->GetContextCard(), card);
    EXPECT_FALSE(test.document->GetContextFlag());
    EXPECT_EQ(test.document->GetContextColumn(), 2);
    // The value follows the track: it is 0 here on the first track and 1 for the empty cell on the
    // second one below. It does not tell acts from scenes.
    EXPECT_EQ(test.document->GetContextLevel(), 0);
    EXPECT_EQ(test.level->GetFocusCard(), card);
    EXPECT_EQ(test.canvas->GetView()->GetEditedCard(), card);
    ASSERT_EQ(g_mouseTestPopups.size(), 1u);
    EXPECT_EQ(g_mouseTestPopups[0].position, point - wxPoint(10, 2));

    // The items in their order, with the level words: "Act" above the shown "Scene" level.
    const struct
    {
        // Ids, labels and order are written out here as fixed values, so moving, renaming or
        // renumbering a menu item has to be repeated in this table. A negative id stands for a
        // separator.
        int id;
        const char* label;
    } expected[] = {{4636, "&New Card\tCtrl+RClick"},
                    {-1, ""},
                    {4633, "Cu&t Card"},
                    {4631, "&Copy Card"},
                    {4634, "&Paste Here"},
                    {-1, ""},
                    {4649, "Move to Poc&ket"},
                    {4648, "Insert from P&ocket..."},
                    {-1, ""},
                    {4640, "&Insert Column (Scene)"},
                    {4671, "App&end Column (Scene)"},
                    {4668, "Delete Col&umn (Scene)"},
                    {4641, "Delete Colu&mns (Scene)..."},
                    {-1, ""},
                    {4643, "&Add Act"},
                    {4673, "&Insert Act"},
                    {4672, "Insert Act &Break"},
                    {4644, "&Delete Act"},
                    {-1, ""},
                    {4637, "&Select"},
                    {-1, ""},
                    {4646, "P&romote in Column"},
                    {-1, ""},
                    {15605, "Appea&rance..."},
                    {-1, ""},
                    {14003, "&More"}};
    const std::vector<MouseTestMenuItem>& items = g_mouseTestPopups[0].items;
    ASSERT_EQ(items.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (expected[i].id < 0)
        {
            EXPECT_TRUE(items[i].separator) << i;
            continue;
        }
        EXPECT_EQ(items[i].id, expected[i].id) << i;
        // GTK keeps no accelerator it cannot parse (a mouse click), so only the label's text is compared.
        EXPECT_EQ(items[i].label.BeforeFirst('\t'), wxString(expected[i].label).BeforeFirst('\t')) << i;
    }
    wxMenu* menu = test.canvas->GetContextMenu();
    wxMenu* select = menu->FindItem(4637)->GetSubMenu();
    ASSERT_NE(select, nullptr);
    // The count is asserted before items are taken by position, as a position past the end would
    // give no item to look at.
    ASSERT_EQ(select->GetMenuItemCount(), 6u);
    EXPECT_TRUE(select->FindItemByPosition(0)->IsCheckable());
    EXPECT_EQ(select->FindItemByPosition(2)->GetId(), 5037);
    // The main window's menus are copied under "&More", each under its title.
    wxMenu* more = menu->FindItem(14003)->GetSubMenu();
    ASSERT_NE(more, nullptr);
    ASSERT_GT(more->GetMenuItemCount(), 0u);
    EXPECT_EQ(more->FindItemByPosition(0)->GetItemLabel(), "&File");
    // The outline tree shows this very menu.
    ASSERT_NE(qmGetPlotweaveCardCommandHooks().getCanvasContextMenu, nullptr);
    // The same pointer, not a menu with equal contents: whatever is changed in the canvas's menu
    // shows in the tree as well.
    EXPECT_EQ(qmGetPlotweaveCardCommandHooks().getCanvasContextMenu(test.canvas), menu);

    // On the empty second track: no context card, the cell under the point.
    const wxPoint empty(point.x, test.document->CalcTrackY(test.level, 1, false));
    SendMouse(test.canvas, wxEVT_RIGHT_DOWN, empty);
    EXPECT_EQ(test.document->GetContextCard(), nullptr);
    EXPECT_EQ(test.document->GetContextLevel(), 1);
    EXPECT_EQ(test.document->GetContextColumn(), 2);
    EXPECT_EQ(g_mouseTestPopups.size(), 2u);
    EXPECT_EQ(CommandCount(test.document), 0u);

    // Ctrl + right click there: a new card, no menu.
    SendMouse(test.canvas, wxEVT_RIGHT_DOWN, empty, MouseTestCtrl);
    // Still two popups, so with Ctrl the press creates the card in place of showing the menu.
    EXPECT_EQ(g_mouseTestPopups.size(), 2u);
    EXPECT_NE(CardIn(test.level, 1, 2), nullptr);
}

TEST(CardCanvasMouse, MenuWordsFallBackWhenTheStructureHasNoSuchLevel)
{
    MouseTestServices services;
    MouseTestCase test({3});
    ASSERT_NE(test.canvas, nullptr);
    // One level only: no level above; and a structure without a definition for the shown level.
    qmStructureDefinition& structure = test.document->GetSheets().GetSheet(0)->GetStructureDefinition();
    // The definitions are cleared before the menu is asked for, so the words have to be looked up
    // at that request. With none to find, "Act" becomes "Section" and "Scene" becomes "Column".
    structure.ClearLevels();
    wxMenu* menu = test.canvas->GetContextMenu();
    EXPECT_EQ(menu->FindItem(4643)->GetItemLabel(), "&Add Section");
    EXPECT_EQ(menu->FindItem(4640)->GetItemLabel(), "&Insert Column (Column)");
}

// Follows a card through a drag by the pixels of the painted frames: its own cell turns empty, the
// image appears at the pointer's offset, and after the release the card is drawn in its cell
// again.
TEST(CardCanvasMouse, DraggedCardsShowAsTheImageUnderThePointer)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* card = CardIn(test.level, 0, 0);
    const wxRect rect = card->GetRect(test.document, test.level, false);
    const wxPoint press = rect.GetTopLeft() + wxPoint(40, 30);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
    // Down onto the empty second track, half a card to the right.
    const int down = test.document->CalcTrackY(test.level, 1, false) - test.document->CalcTrackY(test.level, 0, false);
    const wxPoint pointer = press + wxPoint(50, down);
    // The first move starts the drag with the image over the cards; the next one moves it.
    SendMouse(test.canvas, wxEVT_MOTION, pointer, 0, true);
    const wxImage start = PaintMouseTestFrame(test.canvas);
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(start, test.canvas, rect.GetTopLeft() + wxPoint(70, 45)), kMouseTestCard));
    SendMouse(test.canvas, wxEVT_MOTION, pointer, 0, true);
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_DRAGGING_CARDS);
    EXPECT_FALSE(card->IsDrawn());
    const wxImage frame = PaintMouseTestFrame(test.canvas);
    // The card's cell is empty; the image shows the card where the pointer took it.
    // Points inside a card away from its texts and frame.
    const wxPoint cellInside = rect.GetTopLeft() + wxPoint(70, 45);
    EXPECT_FALSE(MouseTestNear(MouseTestPixel(frame, test.canvas, cellInside), kMouseTestCard));
    const wxPoint imageInside = rect.GetTopLeft() + wxPoint(50, down) + wxPoint(70, 45);
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(frame, test.canvas, imageInside), kMouseTestCard));
    // Outside the block: background.
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(frame, test.canvas, rect.GetTopLeft() + wxPoint(50 + 130, down + 10)),
                              kMouseTestBackground));
    // Dragged far above the tracks, the block stays on the first track row.
    SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(50, -500), 0, true);
    const wxImage constrained = PaintMouseTestFrame(test.canvas);
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(constrained, test.canvas, rect.GetTopLeft() + wxPoint(50 + 70, 45)),
                              kMouseTestCard));
    // The release is 40 + 50 = 90 pixels from the cell's left edge, short of the next column at
    // 114, so the column stays the same as well as the row.
    SendMouse(test.canvas, wxEVT_LEFT_UP, press + wxPoint(50, -500));
    // Back in its cell (the drop moved it nowhere: above the tracks is the same row).
    const wxImage after = PaintMouseTestFrame(test.canvas);
    EXPECT_TRUE(MouseTestNear(MouseTestPixel(after, test.canvas, cellInside), kMouseTestCard));
}

// Keeps the pressed point of the card within the rows. The pointer holds the card 20 pixels below
// its top edge, so it can go no higher than the rows' top plus 20, and no lower than the bottom
// minus the card's 60 plus the same 20. Only y is limited; x passes through.
TEST(CardCanvasMouse, ConstrainDragPointKeepsTheBlockInItsRows)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* card = CardIn(test.level, 0, 0);
    const wxRect rect = card->GetRect(test.document, test.level, false);
    const wxPoint press = rect.GetTopLeft() + wxPoint(40, 20);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
    // A track's line runs through the middle of its cards, so half a card's height leads from the
    // first line to the top of the rows.
    const int top = test.document->CalcTrackY(test.level, 0, false) - 30;
    const int bottom = test.document->CalcTrackY(test.level, 1, false) + 30 + 10;
    const struct
    {
        int y;
        int expected;
    } points[] = {{-1000, top + 20}, {top + 20, top + 20}, {top + 21, top + 21},
                  {bottom - 60 + 20, bottom - 60 + 20}, {bottom + 500, bottom - 60 + 20}};
    for (const auto& p : points)
    {
        wxPoint point(777, p.y);
        test.canvas->ConstrainDragPoint(point);
        EXPECT_EQ(point, wxPoint(777, p.expected)) << p.y;
    }
    SendMouse(test.canvas, wxEVT_LEFT_UP, press);
    // Without a pressed card nothing changes.
    wxPoint free(5, -1000);
    test.canvas->ConstrainDragPoint(free);
    EXPECT_EQ(free, wxPoint(5, -1000));
}

// First the zones around the window, then the scrolling itself. A zone covers 1 to 99 pixels
// beyond an edge; the edge and the hundredth pixel are outside it. Directions are 1 for left, 2
// for right, 3 for up, 4 for down and 0 for none.
TEST(CardCanvasMouse, AutoScrollZonesAndSteps)
{
    MouseTestServices services;
    // Thirty scenes of 114 pixels are about 3,400 pixels wide, far more than the window, so there
    // is room to scroll.
    MouseTestCase test({1, 30});
    ASSERT_NE(test.canvas, nullptr);
    const wxSize client = test.canvas->GetClientSize();
    const struct
    {
        wxPoint point;
        int direction;
    } zones[] = {{{client.x + 1, 50}, 2},  {{client.x + 99, 50}, 2}, {{client.x + 100, 50}, 0},
                 {{client.x, 50}, 0},      {{-1, 50}, 1},            {{-99, 50}, 1},
                 {{-100, 50}, 0},          {{50, -1}, 3},            {{50, -99}, 3},
                 {{50, client.y + 1}, 4},  {{50, client.y + 99}, 4}, {{50, client.y + 100}, 0},
                 {{client.x / 2, client.y / 2}, 0}};
    for (const auto& zone : zones)
    {
        // Starts at a value that is no direction, which shows that the call writes 0 when the
        // point is in no zone.
        int direction = -1;
        EXPECT_EQ(test.canvas->GetAutoScrollZone(zone.point, direction), zone.direction != 0)
            << zone.point.x << "," << zone.point.y;
        EXPECT_EQ(direction, zone.direction) << zone.point.x << "," << zone.point.y;
    }

    g_mouseTestNow = 100000;
    // The destructor puts the normal clock back even when an ASSERT leaves the test early. It is
    // installed before the press, so each time the drag notes comes from the test's counter.
    struct ClockScope
    {
        ClockScope() { qmSetCardCanvasClock(MouseTestClock); }
        ~ClockScope() { qmSetCardCanvasClock(nullptr); }
    } clock;
    qmPlotweaveCard* card = CardIn(test.level, 0, 0);
    const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
    // 50 pixels beyond the right edge (the first move starts the drag).
    SendMouse(test.canvas, wxEVT_MOTION, wxPoint(client.x + 50, press.y), 0, true);
    SendMouse(test.canvas, wxEVT_MOTION, wxPoint(client.x + 50, press.y), 0, true);
    EXPECT_EQ(test.canvas->GetAutoScrollDirection(), 2);
    test.canvas->AutoScrollStep(test.canvas->GetAutoScrollDirection());
    EXPECT_EQ(test.canvas->GetViewStartInPixels().x, 0) << "not before 25 ms";
    // A step moves the view 40 pixels once 25 ms have passed since the last one. The 10 ms added
    // next are too few, so the view stays at 40.
    g_mouseTestNow += 25;
    test.canvas->AutoScrollStep(test.canvas->GetAutoScrollDirection());
    EXPECT_EQ(test.canvas->GetViewStartInPixels().x, 40);
    g_mouseTestNow += 10;
    test.canvas->AutoScrollStep(test.canvas->GetAutoScrollDirection());
    EXPECT_EQ(test.canvas->GetViewStartInPixels().x, 40);
    // Until the end of the level.
    const int farthest = test.canvas->CalcVirtualSize().GetWidth() - client.x;
    // 200 steps of 40 pixels are 8,000, more than the level is wide, so the loop surely runs into
    // the end and shows that scrolling stops there.
    for (int i = 0; i < 200; ++i)
    {
        g_mouseTestNow += 25;
        test.canvas->AutoScrollStep(test.canvas->GetAutoScrollDirection());
    }
    EXPECT_NEAR(test.canvas->GetViewStartInPixels().x, farthest, 1);
    // Back inside: scrolling stops.
    const wxPoint inside = test.canvas->GetViewStartInPixels() + wxPoint(client.x / 2, press.y);
    SendMouse(test.canvas, wxEVT_MOTION, inside, 0, true);
    EXPECT_EQ(test.canvas->GetAutoScrollDirection(), 0);
    SendMouse(test.canvas, wxEVT_LEFT_UP, inside);
}

// The other tests paint into a bitmap; this one lets the window paint itself while a card is
// dragged across it. It compares no pixels: what counts is that the paints run through and the
// canvas ends idle.
TEST(CardCanvasMouse, RealPaintsDuringADragDoNotFail)
{
    MouseTestServices services;
    MouseTestCase test;
    ASSERT_NE(test.canvas, nullptr);
    // The pages that hold the canvas are selected, so that it is shown and really painted.
    for (wxWindow* page = test.canvas; page && page->GetParent(); page = page->GetParent())
        if (auto* book = wxDynamicCast(page->GetParent(), wxAuiNotebook))
            if (const int index = book->GetPageIndex(page); index != wxNOT_FOUND)
                book->SetSelection(index);
    EXPECT_TRUE(test.canvas->IsShownOnScreen());
    qmPlotweaveCard* card = CardIn(test.level, 0, 0);
    const wxPoint press = CardPoint(test.document, test.level, card, 40, 30);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
    for (int i = 1; i <= 10; ++i)
    {
        SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(i * 10, i * 3), 0, true);
        // Paints at once what the move invalidated; otherwise the paints would wait for the event
        // loop, which does not run between these events.
        test.canvas->Update();
    }
    SendMouse(test.canvas, wxEVT_LEFT_UP, press + wxPoint(100, 30));
    test.canvas->Update();
    EXPECT_EQ(test.canvas->GetMouseMode(), qmCANVAS_MOUSE_IDLE);
}

// Time per pointer move on a level of 5,000 cards (50 tracks x 100 columns) with a full window of cards
// in view: the event and the repaint of the window from the back buffer with the feedback over it.
TEST(CardCanvasMouseBenchmark, DISABLED_PointerMovesOnFiveThousandCards)
{
    MouseTestServices services;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeFiveThousandCardTestDocument();
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    ASSERT_EQ(level->CountCards(), 5000);
    qmPlotweaveEditorWindow* canvas = OpenMouseTestCanvas(main, document, wxSize(1200, 800));
    ASSERT_NE(canvas, nullptr);
    canvas->Scroll(0, 0);
    wxBitmap bitmap(canvas->GetClientSize());
    wxMemoryDC dc(bitmap);
    const wxRegion whole(wxRect(canvas->GetClientSize()));
    // Paints once before any timing, so the first filling of the back buffer is not counted.
    canvas->PaintWindow(dc, whole);
    const int moves = 200;

    // A full repaint of the content, for comparison.
    wxStopWatch watch;
    for (int i = 0; i < 20; ++i)
    {
        // Without the Refresh, PaintWindow could take the content from the back buffer, and the
        // comparison value would come out too small.
        canvas->Refresh(false);
        canvas->PaintWindow(dc, whole);
    }
    const double content = watch.Time() / 20.0;

    qmPlotweaveCard* card = CardIn(level, 5, 3);
    const wxPoint press = card->GetRect(document, level, false).GetTopLeft() + wxPoint(40, 30);
    SendMouse(canvas, wxEVT_LEFT_DOWN, press);
    // The move that starts the drag does extra work, so it is sent and painted before the watch is
    // restarted.
    SendMouse(canvas, wxEVT_MOTION, press + wxPoint(10, 10), 0, true);
    canvas->PaintWindow(dc, whole);
    watch.Start();
    for (int i = 0; i < moves; ++i)
    {
        // With 200 moves the offsets run from (10, 10) to (209, 209), a new position each time.
        SendMouse(canvas, wxEVT_MOTION, press + wxPoint(10 + i % 300, 10 + i % 200), 0, true);
        canvas->PaintWindow(dc, whole);
    }
    const double drag = watch.Time() / double(moves);
    // Released 10 pixels from the press, still in the card's own cell, so the level is unchanged
    // for the band measurement. The cancel after it ends anything that might still be in progress.
    SendMouse(canvas, wxEVT_LEFT_UP, press + wxPoint(10, 10));
    canvas->CancelMouseOperation(press);

    // The band over empty space below the header row, dragged across the cards.
    const wxPoint start(5, 55);
    SendMouse(canvas, wxEVT_LEFT_DOWN, start);
    SendMouse(canvas, wxEVT_MOTION, start + wxPoint(10, 10), 0, true);
    canvas->PaintWindow(dc, whole);
    watch.Start();
    for (int i = 0; i < moves; ++i)
    {
        SendMouse(canvas, wxEVT_MOTION, start + wxPoint(20 + i * 5, 20 + i * 3), 0, true);
        canvas->PaintWindow(dc, whole);
    }
    const double band = watch.Time() / double(moves);
    watch.Start();
    // Timed alone because the cards are selected on release, a single pass that would distort the
    // average per move.
    SendMouse(canvas, wxEVT_LEFT_UP, start + wxPoint(20 + moves * 5, 20 + moves * 3));
    const double select = watch.Time();
    std::printf("per pointer move: dragging a card %.3f ms, rubber band %.3f ms; band release (select) %.1f ms; "
                "full content repaint %.2f ms\n",
                drag, band, select, content);
    // There is no MouseTestCase here to do it, so the document is closed by hand.
    main.Close(document);
}

// Writes frames of the feedback (a dragged block, the band, the divider bar) into the folder that
// QM_CANVAS_FRAMES names, for looking at them.
TEST(CardCanvasMouseFrames, DISABLED_WriteFeedbackFrames)
{
    wxString folder;
    // Without the variable the test stops here, before a window is opened.
    ASSERT_TRUE(wxGetEnv("QM_CANVAS_FRAMES", &folder));
    MouseTestServices services;
    MouseTestCase test({2, 5});
    ASSERT_NE(test.canvas, nullptr);
    qmPlotweaveCard* first = CardIn(test.level, 0, 0);
    qmPlotweaveCard* second = CardIn(test.level, 0, 1);
    test.document->SetCardSelected(test.level, first, true);
    test.document->SetCardSelected(test.level, second, true);
    const wxPoint press = CardPoint(test.document, test.level, first, 40, 30);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, press);
    // Sent twice on purpose: the first move starts the drag with the image still over the cards,
    // the second brings it to the pointer.
    SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(200, 50), 0, true);
    SendMouse(test.canvas, wxEVT_MOTION, press + wxPoint(200, 50), 0, true);
    PaintMouseTestFrame(test.canvas).SaveFile(folder + "/canvasmouse-drag.png", wxBITMAP_TYPE_PNG);
    // Cancelled instead of released, so that the cards are back in their cells for the next
    // picture.
    test.canvas->CancelMouseOperation(press);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, wxPoint(20, 200));
    SendMouse(test.canvas, wxEVT_MOTION, wxPoint(300, 60), 0, true);
    // Saved before the release, because the band is no longer drawn after it. Writing the file
    // needs the PNG handler of wxWidgets to be registered.
    PaintMouseTestFrame(test.canvas).SaveFile(folder + "/canvasmouse-band.png", wxBITMAP_TYPE_PNG);
    SendMouse(test.canvas, wxEVT_LEFT_UP, wxPoint(300, 60));
    const wxPoint divider(test.level->GetColumns().GetColumn(2)->GetX() - 7, 200);
    SendMouse(test.canvas, wxEVT_LEFT_DOWN, divider);
    SendMouse(test.canvas, wxEVT_MOTION, divider + wxPoint(130, 0), 0, true);
    PaintMouseTestFrame(test.canvas).SaveFile(folder + "/canvasmouse-divider.png", wxBITMAP_TYPE_PNG);
    test.canvas->CancelMouseOperation(divider);
}
