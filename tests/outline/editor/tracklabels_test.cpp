// The track label window, the column label editor and the drag image: drawn into bitmaps and driven
// through their events.
#include "canvastestaccess.h"
#include "editorfixtures.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "outline/editor/dragimage.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace
{
// The background and card colours lie further apart in every channel than the tolerance of
// LabelsTestNear (20 against 250, 110 against 240, 190 against 130), so a sampled pixel can match
// one of them but not both.
const wxColour kLabelsTestBackground(20, 110, 190);
const wxColour kLabelsTestCard(250, 240, 130);

// "Plot" with acts over scenes (2 over 4) and two tracks; cards 100 x 60 on a plain background.
qmPlotweaveDocument* MakeLabelsTestProject()
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* plot = document->GetSheets().GetSheet(0);
    plot->SetName("Plot");
    BuildEditorTestSheet(plot, {2, 4}, 2);
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    appearance.SetCardWidth(100);
    appearance.SetCardHeight(60);
    appearance.m_backgroundStyle = "Colour";
    appearance.m_backgroundColour = kLabelsTestBackground;
    appearance.m_cardBackgroundStyle = "Colour";
    appearance.m_cardBackgroundColour = kLabelsTestCard;
    // The levels are recalculated once the card sizes are set, because the tests work out
    // positions by hand from cards 60 high, such as a track spacing of 70.
    document->RecalcAllLevels();
    return document;
}

// Opens the document in the main window and brings the canvas to a known size and scroll position.
// Returns null when the document can't be opened, so callers check the result before they use it.
qmPlotweaveEditorWindow* OpenLabelsTestCanvas(EditorTestMainWindow& main, qmPlotweaveDocument* document)
{
    if (!main.Open(document))
        return nullptr;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    // The size is fixed first because the columns and then the scrollbars are worked out from it.
    // Going back to the origin last makes canvas positions and window positions the same until a
    // test scrolls.
    canvas->SetClientSize(wxSize(900, 400));
    canvas->GetLevel()->LayoutColumns(document, canvas, false);
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 0);
    return canvas;
}

// Draws the image over the plain background and returns the pixels. The expectation inside means
// that DoDrawImage has to report success in every test that uses this helper, including the one
// where there is nothing to draw.
wxImage DrawDragImageOnBackground(const qmPlotweaveDragImage& image, const wxPoint& position, const wxSize& size)
{
    wxBitmap bitmap(size);
    {
        // The inner scope ends the device context before the bitmap is converted, since a bitmap
        // should not be read while it is still selected into a memory DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLabelsTestBackground));
        dc.Clear();
        EXPECT_TRUE(image.DoDrawImage(dc, position));
    }
    return bitmap.ConvertToImage();
}

// Compares channel by channel with a tolerance of 11, so an expected red of 20 accepts 9 to 31. A
// point outside the picture counts as no match, which makes a wrong coordinate fail an EXPECT_TRUE
// instead of reading past the image.
bool LabelsTestNear(const wxImage& image, int x, int y, const wxColour& expected)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(x, y) - expected.Red()) < 12 && std::abs(image.GetGreen(x, y) - expected.Green()) < 12 &&
           std::abs(image.GetBlue(x, y) - expected.Blue()) < 12;
}
} // namespace

TEST(PlotweaveDragImage, DrawsTheDraggedCardsMovedWithThePositionAndKeepsTheirDrawnFlags)
{
    // Declared before the main window so that it is destroyed after it; locals go in reverse
    // order, and the window's code can still read settings while it closes.
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeLabelsTestProject();
    qmPlotweaveEditorWindow* canvas = OpenLabelsTestCanvas(main, document);
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* first = AddEditorTestCard(document, scenes, 1, 0, "first");
    qmPlotweaveCard* second = AddEditorTestCard(document, scenes, 1, 2, "second");
    // The last argument picks the row: false gives the rectangle in the card's track row, true the
    // one in the master row.
    const wxRect firstRect = first->GetRect(document, scenes, false);
    const wxRect secondRect = second->GetRect(document, scenes, false);
    // The union of both cards is the area being dragged. Its top left corner is the origin of the
    // image, so drawing at that corner would leave the cards exactly where they lie on the canvas.
    const wxRect dragRect = firstRect.Union(secondRect);
    // While dragged the cards draw nothing on the canvas; the image draws them all the same.
    first->SetDrawn(false);
    second->SetDrawn(false);
    // Sets the drag directly instead of simulating a press and a move. The final false says that
    // the drag began in a track row, not in the master row.
    qmCardCanvasTestAccess::SetDragState(canvas, {first, second}, dragRect, false);

    qmPlotweaveDragImage image(canvas);
    // The image rectangle takes its place from the given point and its size from the dragged area;
    // where that area lies on the canvas plays no part.
    EXPECT_EQ(image.GetImageRect(wxPoint(7, 9)), wxRect(7, 9, dragRect.width, dragRect.height));

    // Moves the whole image 30 right and 70 down. Both cards have to move by the same amount and
    // keep their distance from each other.
    const wxPoint moved = dragRect.GetPosition() + wxPoint(30, 70);
    const wxImage picture = DrawDragImageOnBackground(image, moved, wxSize(1000, 500));
    for (const wxRect& rect : {firstRect, secondRect})
    {
        // Samples the moved card at half its width and 6 pixels above its lower end. For a
        // rectangle of 100 x 60 at (x, y) that is (x + 80, y + 124): 30 + 50 across and 70 + 54
        // down.
        const wxPoint inside = rect.GetPosition() + wxPoint(30, 70) + wxPoint(rect.width / 2, rect.height - 6);
        EXPECT_TRUE(LabelsTestNear(picture, inside.x, inside.y, kLabelsTestCard)) << inside.x << "," << inside.y;
        // Where the card lies on the canvas the image leaves the background.
        EXPECT_TRUE(LabelsTestNear(picture, rect.x + 10, rect.y + 10, kLabelsTestBackground));
    }
    // Drawing the image must not leave the flags switched on, since they are what keeps the
    // dragged cards from showing on the canvas during the drag.
    EXPECT_FALSE(first->IsDrawn());
    EXPECT_FALSE(second->IsDrawn());

    // A card whose drawn flag is off draws nothing of its own.
    wxBitmap plain(wxSize(1000, 500));
    {
        wxMemoryDC dc(plain);
        dc.SetBackground(wxBrush(kLabelsTestBackground));
        dc.Clear();
        // Calls the card's own drawing without the drag image in between. This is the counterpart
        // to the check above: the flag does suppress the card, so the image has to get round it by
        // its own means.
        first->Draw(dc, document, scenes, false, false, wxPoint(), false);
    }
    EXPECT_TRUE(LabelsTestNear(plain.ConvertToImage(), firstRect.x + 50, firstRect.y + 50, kLabelsTestBackground));
    main.Close(document);
}

TEST(PlotweaveDragImage, APressInTheMasterRowDragsTheMasterRowPictures)
{
    EditorTestSettings settings;
    settings.bools["Misc/ShowMasterTrack"] = true;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = MakeLabelsTestProject();
    qmPlotweaveEditorWindow* canvas = OpenLabelsTestCanvas(main, document);
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveLevel* scenes = canvas->GetLevel();
    qmPlotweaveCard* card = AddEditorTestCard(document, scenes, 1, 1, "in both rows");
    document->RecalcLevel(scenes);
    const wxRect track = card->GetRect(document, scenes, false);
    const wxRect master = card->GetRect(document, scenes, true);
    // The two rows must not overlap. Otherwise the two samples below could fall on the same card,
    // and finding background in the track row would say nothing about which row was drawn.
    ASSERT_GT(master.y, track.GetBottom());
    // Here the dragged area is the master rectangle and the flag is true, so the image has to take
    // the card's place from the master row. With the track rectangle the card would land outside
    // the expected spot.
    qmCardCanvasTestAccess::SetDragState(canvas, {card}, master, true);
    qmPlotweaveDragImage image(canvas);
    // Drawn where it lies in the master row (no offset), and nothing where it lies in its track row.
    const wxImage picture = DrawDragImageOnBackground(image, master.GetPosition(), wxSize(1000, 600));
    EXPECT_TRUE(LabelsTestNear(picture, master.x + 50, master.GetBottom() - 6, kLabelsTestCard));
    EXPECT_TRUE(LabelsTestNear(picture, track.x + 50, track.GetBottom() - 6, kLabelsTestBackground));
    main.Close(document);
}

// With no document open there are no dragged cards and no dragged area. The rectangle shrinks to
// zero size at the given point, and drawing still returns true, as the helper expects, but leaves
// the background as it was.
TEST(PlotweaveDragImage, DrawsNothingWithoutADocumentOrDraggedCards)
{
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveEditorWindow* canvas = main.Windows().GetMainEditorWindow();
    ASSERT_NE(canvas, nullptr);
    qmPlotweaveDragImage image(canvas);
    EXPECT_EQ(image.GetImageRect(wxPoint(3, 4)), wxRect(3, 4, 0, 0));
    const wxImage picture = DrawDragImageOnBackground(image, wxPoint(0, 0), wxSize(200, 200));
    EXPECT_TRUE(LabelsTestNear(picture, 100, 100, kLabelsTestBackground));
}

// ---------------------------------------------------------------------------------------------------
// The track label window

namespace
{
// One colour for each of the six tracks, indexed by the track's own index. They differ from one
// another and from the background by more than the tolerance in at least one channel, so a sampled
// box colour tells which track was drawn.
const wxColour kLabelsTrackColours[] = {wxColour(210, 40, 40), wxColour(40, 180, 60), wxColour(200, 120, 20),
                                        wxColour(120, 40, 200), wxColour(30, 160, 160), wxColour(160, 160, 30)};

// The application's settings, as the program holds them, for the lifetime of the object.
class LabelsTestAppSettings : public qmSettingsHost
{
public:
    // Installs itself and keeps the host it replaced; the destructor puts that one back. Objects
    // of this class therefore have to end in the reverse order of their creation, which local
    // variables do by themselves.
    LabelsTestAppSettings() { m_previous = qmSetSettingsHost(this); }
    ~LabelsTestAppSettings() override { qmSetSettingsHost(m_previous); }
    // The cast removes the const that this const method puts on the member. Callers get the real
    // object and may write to it, which the sash test relies on when it reads the changed size
    // back.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }

    qmSettings settings;

private:
    qmSettingsHost* m_previous;
};

// "Plot" (acts over scenes, six coloured tracks) open in a main window; the canvas shows the scenes.
class TrackLabelsTest : public ::testing::Test
{
protected:
    // Brings both levels to the same six tracks, since the tests address a track by one index on
    // all levels. The project comes with two tracks per level, so the loop adds those with indexes
    // 2 to 5.
    TrackLabelsTest()
    {
        document = MakeLabelsTestProject();
        plot = document->GetSheets().GetSheet(0);
        for (int l = 0; l < plot->GetLevelCount(); ++l)
        {
            qmPlotweaveLevel* level = plot->GetLevel(l);
            for (int t = 2; t < 6; ++t)
            {
                auto* track = new qmPlotweaveTrack;
                track->SetName(wxString::Format("T%d", t));
                level->AddTrack(track);
            }
            // Renumbering follows the last added track, and the recalculation after the loop
            // follows the renumbering, so that the canvas is opened on a finished layout.
            level->RenumberTracks();
            for (int t = 0; t < 6; ++t)
                level->GetTrack(t)->SetColour(kLabelsTrackColours[t]);
        }
        document->RecalcAllLevels();
        canvas = OpenLabelsTestCanvas(main, document);
        scenes = plot->GetLevel(1);
        // If the canvas could not be opened the label window stays null as well. A constructor
        // can't stop a test with a fatal assertion, so each test checks the pointer itself.
        labels = canvas ? canvas->GetTracksLabelWindow() : nullptr;
    }
    ~TrackLabelsTest() override
    {
        // A test that closes the document itself sets the pointer to null, which keeps it from
        // being closed twice. The main window is still alive here, because members are destroyed
        // after this body has run.
        if (document)
            main.Close(document);
    }

    // A frame of the label window as its paint handler draws it; taller than the window, so the
    // background colour is laid first where the window's own background ends.
    wxImage Render() const
    {
        // 600 pixels are enough for the master row below six tracks: its line lies at 6 x 70 + 110
        // = 530 and its box reaches from 505 to about 555.
        wxBitmap bitmap(labels->GetClientSize().GetWidth(), 600);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kLabelsTestBackground));
            dc.Clear();
            labels->DrawContent(dc);
        }
        return bitmap.ConvertToImage();
    }
    // White and window-text pixels along the top edge of a label box whose top is at y (the dots are
    // drawn smoothed, so "white" is any light grey).
    void CountEdge(const wxImage& image, int y, int& white, int& dark) const
    {
        // Both counts start again at zero on each call, so a test can use the same two variables
        // for several edges.
        white = 0;
        dark = 0;
        const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
        // Hit tests find a box from x = 2 to the width less 3. Starting at 4 and stopping 4 short
        // of the right side keeps the corners out of the count.
        for (int x = 4; x < image.GetWidth() - 4; ++x)
        {
            if (image.GetRed(x, y) > 180 && image.GetGreen(x, y) > 180 && image.GetBlue(x, y) > 180)
                ++white;
            else if (LabelsTestNear(image, x, y, text))
                ++dark;
        }
    }
    // Hands the event straight to the window's handler. It is dealt with before this returns, so a
    // test can check the outcome on the next line without an event loop or a real pointer.
    void Mouse(wxEventType type, const wxPoint& point)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(labels);
        labels->GetEventHandler()->ProcessEvent(event);
    }
    // Acts as a choice from the menu by its id alone; no menu has to be open or even built.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(labels);
        labels->GetEventHandler()->ProcessEvent(event);
    }
    // Whether the track at the index shows, level by level (-1: the level has no such track).
    std::vector<int> Shown(int index) const
    {
        std::vector<int> shown;
        for (int l = 0; l < plot->GetLevelCount(); ++l)
        {
            // GetTrack is expected to give null for an index past the last track, which is how a
            // level with fewer tracks yields -1.
            const qmPlotweaveTrack* track = plot->GetLevel(l)->GetTrack(index);
            shown.push_back(track ? int(track->IsShownInWindow()) : -1);
        }
        return shown;
    }

    // The order matters for the end of a test: members are destroyed from last to first, so the
    // main window goes before the settings do.
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveSheet* plot = nullptr;
    qmPlotweaveLevel* scenes = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
    qmPlotweaveTracksLabelWindow* labels = nullptr;
};
} // namespace

TEST_F(TrackLabelsTest, BoxesTakeTheTrackColoursAndTheSelectedOneHasADottedWhiteOutline)
{
    ASSERT_NE(labels, nullptr);
    ASSERT_GT(labels->GetClientSize().GetWidth(), 40);
    plot->SetSelectedTrack(1);
    wxImage image = Render();
    // Track n's line lies at n x 70 + 90 (cards 60 high), its box 25 above and below it.
    for (int t = 0; t < 3; ++t)
        EXPECT_TRUE(LabelsTestNear(image, 5, t * 70 + 90 - 22, kLabelsTrackColours[t])) << t;
    // Box 0 ends at 90 + 25 = 115 and box 1 starts at 160 - 25 = 135, so 120 falls in the gap
    // between them, where the background has to show.
    EXPECT_TRUE(LabelsTestNear(image, 5, 90 + 30, kLabelsTestBackground));
    int white = 0;
    int dark = 0;
    // 65 is the top edge of box 0, which is not selected: a line in the text colour without white
    // dots. 135 is the top edge of the selected box 1, where white dots and the text colour both
    // have to appear.
    CountEdge(image, 65, white, dark);
    EXPECT_EQ(white, 0);
    EXPECT_GT(dark, 20);
    CountEdge(image, 135, white, dark);
    EXPECT_GT(white, 5);
    EXPECT_GT(dark, 5);

    // A press on another box moves the selection there.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(10, 3 * 70 + 90));
    // The press lands on the middle line of track 3, at 3 x 70 + 90 = 300. The new frame must show
    // the dots at its top edge, 275, and none at 135, so that exactly the old outline has gone.
    EXPECT_EQ(plot->GetSelectedTrack(), 3);
    image = Render();
    CountEdge(image, 135, white, dark);
    EXPECT_EQ(white, 0);
    CountEdge(image, 3 * 70 + 65, white, dark);
    EXPECT_GT(white, 5);
}

TEST_F(TrackLabelsTest, TheLevelNameAndTheMasterRowAreDrawnAsTheSettingsSay)
{
    ASSERT_NE(labels, nullptr);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // The master row lies 20 pixels below where a seventh track would.
    const int masterTop = 6 * 70 + 30 + 80 - 25;
    // The first frame is drawn without the master row setting, so the spot 3 pixels inside its
    // box, at 505 + 3 = 508, still shows the background.
    wxImage image = Render();
    EXPECT_TRUE(LabelsTestNear(image, 5, masterTop + 3, kLabelsTestBackground));

    // The level's name "Scene", outlined, in the row of the column numbers (30 to 50).
    int inner = 0;
    int outline = 0;
    // Counts pixels in the window colour and in the text colour, since each match adds one. Both
    // have to be present: the first is the inside of the letters, the second their outline.
    for (int y = 30; y < 50; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            inner += LabelsTestNear(image, x, y, window);
            outline += LabelsTestNear(image, x, y, text);
        }
    EXPECT_GT(inner, 5);
    EXPECT_GT(outline, 5);

    // Nothing but the setting changes between the two frames, and nothing is recalculated, so the
    // drawing has to read the setting each time it runs.
    settings.bools["Misc/ShowMasterTrack"] = true;
    image = Render();
    EXPECT_TRUE(LabelsTestNear(image, 5, masterTop + 3, text));
    int written = 0;
    // The master box is filled with the text colour and its name is written in the window colour.
    // The rows searched, 510 to 549, lie inside the box and leave out its upper edge.
    for (int y = masterTop + 5; y < masterTop + 45; ++y)
        for (int x = 4; x < image.GetWidth() - 4; ++x)
            written += LabelsTestNear(image, x, y, window);
    EXPECT_GT(written, 10);
}

TEST_F(TrackLabelsTest, HitTestsFollowTheShownTracksAndTheScrolling)
{
    ASSERT_NE(labels, nullptr);
    const int right = labels->GetClientSize().GetWidth() - 3;
    struct Case
    {
        wxPoint point;
        int track;
    };
    // The cases test both sides of each border. Box 0 covers y from 65 to 114, so 114 hits and 115
    // misses; across, x = 2 and the width less 3 still hit, while 1 and the next pixel on the
    // right miss.
    const Case unscrolled[] = {{{2, 65}, 0},  {{right, 114}, 0}, {{right + 1, 90}, -1}, {{1, 90}, -1},
                               {{10, 115}, -1}, {{10, 135}, 1},  {{10, 5 * 70 + 90}, 5}, {{10, 40}, -1}};
    for (const Case& c : unscrolled)
        EXPECT_EQ(labels->HitTestTrack(c.point), c.track) << c.point.x << "," << c.point.y;

    // A hidden track has no box; the next shown track takes its place.
    scenes->GetTrack(1)->SetShowInWindow(false);
    // The recalculation closes the gap: track 2 moves up to the line at 160. The hit test returns
    // the track's index in the level, 2, not its place among the shown tracks, which is 1.
    document->RecalcLevel(scenes);
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 160)), 2);
    // The master row's box is no track.
    settings.bools["Misc/ShowMasterTrack"] = true;
    // With five tracks shown, a sixth line would lie at 5 x 70 + 90 = 440, and the master row
    // comes 20 below it, at 460.
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 5 * 70 + 110)), -1);

    // A canvas 200 high can't show the rows in full and so has room to scroll. The request for
    // 10000 goes beyond the end and is cut to the largest offset, which is then read back instead
    // of being assumed.
    canvas->SetClientSize(wxSize(900, 200));
    canvas->UpdateScrollbars();
    canvas->Scroll(0, 10000);
    const int top = canvas->GetViewStartInPixels().y;
    ASSERT_GT(top, 100);
    // Hit tests take window coordinates, so the scroll offset is taken off. Track 5 is the fifth
    // one shown after track 1 was hidden, which puts its line at 4 x 70 + 90 = 370 on the canvas.
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 4 * 70 + 90 - top)), 5);
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 90)), -1);
    // The boxes are drawn where the hit tests find them.
    const wxImage image = Render();
    EXPECT_TRUE(LabelsTestNear(image, 5, 4 * 70 + 90 - 22 - top, kLabelsTrackColours[5]));
}

TEST_F(TrackLabelsTest, TheMenuListsEveryTrackAndShowingOrHidingActsOnAllLevelsAsOneUndo)
{
    ASSERT_NE(labels, nullptr);
    // Track 2 is hidden on both levels, so its menu item has to come up unchecked while the other
    // five are checked.
    for (int l = 0; l < plot->GetLevelCount(); ++l)
        plot->GetLevel(l)->GetTrack(2)->SetShowInWindow(false);
    document->RecalcAllLevels();
    labels->BuildTrackMenu();
    wxMenu* menu = labels->GetTrackMenu();
    ASSERT_NE(menu, nullptr);
    // Eight items: six tracks, a separator and the entry for the sheet. A track's id is 1300 plus
    // its index, and that index is how a choice finds its track again.
    ASSERT_EQ(menu->GetMenuItemCount(), 8u);
    for (int t = 0; t < 6; ++t)
    {
        const wxMenuItem* item = menu->FindItemByPosition(t);
        EXPECT_EQ(item->GetId(), 1300 + t);
        EXPECT_EQ(item->GetItemLabel(), wxString::Format("T%d", t));
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_EQ(item->IsChecked(), t != 2) << t;
    }
    EXPECT_TRUE(menu->FindItemByPosition(6)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(7)->GetId(), 1401);
    EXPECT_EQ(menu->FindItemByPosition(7)->GetItemLabel(), "&Edit Sheet...");

    wxCommandProcessor* processor = document->GetCommandProcessor();
    // Clears the modified mark first, so that finding it set afterwards can be put down to the
    // command.
    document->Modify(false);
    Menu(1302);
    EXPECT_EQ(Shown(2), std::vector<int>({1, 1}));
    ASSERT_NE(processor->GetCurrentCommand(), nullptr);
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Show or hide rozudivid");
    EXPECT_TRUE(document->IsModified());
    Menu(1300);
    EXPECT_EQ(Shown(0), std::vector<int>({0, 0}));
    // The first undo brings back track 0 on both levels and leaves track 2 alone; the second takes
    // back track 2. One choice is therefore one command, however many levels it touches.
    processor->Undo();
    EXPECT_EQ(Shown(0), std::vector<int>({1, 1}));
    EXPECT_EQ(Shown(2), std::vector<int>({1, 1}));
    processor->Undo();
    EXPECT_EQ(Shown(2), std::vector<int>({0, 0}));
    processor->Redo();
    EXPECT_EQ(Shown(2), std::vector<int>({1, 1}));

    // A track only some levels have is switched where it exists.
    auto* extra = new qmPlotweaveTrack;
    extra->SetName("Extra");
    plot->GetLevel(1)->AddTrack(extra);
    plot->GetLevel(1)->RenumberTracks();
    // The id is 1300 + 6. The level of the acts has six tracks and gives -1, while the extra track
    // on the scenes goes from shown to hidden.
    Menu(1306);
    EXPECT_EQ(Shown(6), std::vector<int>({-1, 0}));
}

TEST_F(TrackLabelsTest, WithoutADocumentTheWindowIgnoresTheMouseAndTheMenu)
{
    ASSERT_NE(labels, nullptr);
    // The document is closed here, so the pointer to it is cleared to keep the destructor from
    // closing it again, and the pointer to its sheet is dropped with it.
    main.Close(document);
    document = nullptr;
    plot = nullptr;
    // There is no expectation for these two calls: the test is that the handlers return without
    // reaching for a document that is gone.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(10, 90));
    Menu(1300);
    labels->BuildTrackMenu();
    EXPECT_EQ(labels->GetTrackMenu(), nullptr);
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 90)), -1);
    // Paints the background only.
    const wxImage image = Render();
    EXPECT_FALSE(LabelsTestNear(image, 5, 68, kLabelsTrackColours[0]));
}

TEST_F(TrackLabelsTest, ADoubleClickSelectsTheTrackAndOpensTheSheetProperties)
{
    ASSERT_NE(labels, nullptr);
    qmDialogAnswerer answerer;
    // The answer is queued before the click, because the dialog is modal and opens inside the
    // event; with no answer waiting, the call could not come back by itself.
    answerer.Answer(wxID_CANCEL);
    Mouse(wxEVT_LEFT_DCLICK, wxPoint(10, 2 * 70 + 90));
    EXPECT_EQ(plot->GetSelectedTrack(), 2);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_TRUE(answerer.GetShown()[0].title.EndsWith("Properties")) << answerer.GetShown()[0].title;
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    // "Edit Sheet" from the menu opens the same dialog.
    answerer.Answer(wxID_CANCEL);
    // The answerer counts on from the first dialog, so a total of two means that this choice
    // opened exactly one more.
    Menu(1401);
    EXPECT_EQ(answerer.GetShownCount(), 2u);
}

TEST_F(TrackLabelsTest, WrappedRowsRepeatTheLabelsAndPictureTilesFollowTheScrolling)
{
    ASSERT_NE(labels, nullptr);
    document->GetVisualProperties().SetLayoutMode(qmLAYOUT_WRAP);
    // Four columns with cards 100 wide do not fit into 260 pixels, so the layout has to break into
    // several rows. The assertion below makes sure that it did, as the rest depends on it.
    canvas->SetClientSize(wxSize(260, 300));
    scenes->LayoutColumns(document, canvas, false);
    canvas->UpdateScrollbars();
    ASSERT_GT(scenes->GetLayoutRows(), 1);
    // A wrapped row is as high as its tracks plus a gap of 4. The second row repeats the labels
    // that much lower, and a hit there returns the same track index as in the first row.
    const int rowHeight = scenes->CalcTracksHeight(document) + 4;
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 90 + rowHeight)), 0);
    EXPECT_EQ(labels->HitTestTrack(wxPoint(10, 70 + 90 + rowHeight)), 1);
    wxImage image = Render();
    EXPECT_TRUE(LabelsTestNear(image, 5, 90 + rowHeight - 22, kLabelsTrackColours[0]));

    // A picture background: stripes 5 pixels high, red over green, tiled from the canvas's top.
    wxImage stripes(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            y < 5 ? stripes.SetRGB(x, y, 255, 0, 0) : stripes.SetRGB(x, y, 0, 255, 0);
    qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    appearance.m_backgroundStyle = "Bitmap";
    appearance.m_backgroundBitmap = wxBitmap(stripes);
    canvas->Scroll(0, 10000);
    const int top = canvas->GetViewStartInPixels().y;
    // At an offset that is a multiple of the tile height, tiles that ignore the scrolling would
    // look the same as tiles that follow it, and the check below would prove nothing.
    ASSERT_NE(top % 10, 0);
    image = Render();
    // The rows are taken from the window's own height, not the 600 of the bitmap, since below it
    // lies the colour that Render put there first.
    const int clientHeight = labels->GetClientSize().GetHeight();
    int checked = 0;
    for (int y = 0; y < clientHeight && checked < 40; ++y)
    {
        // Only where no label box or name covers the left edge.
        if (!LabelsTestNear(image, 0, y, *wxRED) && !LabelsTestNear(image, 0, y, *wxGREEN))
            continue;
        // The row on the canvas is the window row plus the offset. With an offset of 203, row 0
        // gives 203 % 10 = 3 and is red, while row 2 gives 205 % 10 = 5 and is green.
        EXPECT_TRUE(LabelsTestNear(image, 0, y, (y + top) % 10 < 5 ? *wxRED : *wxGREEN)) << y << " top " << top;
        ++checked;
    }
    // Rows that are neither pure red nor pure green are skipped, so this makes sure that enough of
    // them were compared: at least nine, which is nearly a whole tile.
    EXPECT_GT(checked, 8);
}

namespace
{
// The last menu popped up and where (instead of waiting for a person to close it).
wxMenu* g_labelsTestPoppedMenu = nullptr;
wxPoint g_labelsTestPopupPoint;
bool LabelsTestRecordPopup(wxWindow* WXUNUSED(window), wxMenu* menu, const wxPoint& position)
{
    // Records the call and returns at once, so the handler goes on as if the menu had been dealt
    // with and the test can look at both values.
    g_labelsTestPoppedMenu = menu;
    g_labelsTestPopupPoint = position;
    return true;
}
} // namespace

TEST_F(TrackLabelsTest, TheContextMenuPopsUpBesideThePointerAndOtherWindowsMenusArePassedOn)
{
    ASSERT_NE(labels, nullptr);
    // The popup function is shared by the whole program, so the previous one is kept and put back
    // at the end for the tests that follow.
    qmCardCanvasMenuPopup previous = qmSetCardCanvasMenuPopup(LabelsTestRecordPopup);
    g_labelsTestPoppedMenu = nullptr;
    // A context menu event carries screen coordinates, so the window point (30, 90) is converted
    // first. The handler has to turn it back and then move 10 left and 2 up, which gives (20, 88).
    wxContextMenuEvent own(wxEVT_CONTEXT_MENU, labels->GetId(), labels->ClientToScreen(wxPoint(30, 90)));
    own.SetEventObject(labels);
    labels->GetEventHandler()->ProcessEvent(own);
    ASSERT_NE(g_labelsTestPoppedMenu, nullptr);
    EXPECT_EQ(g_labelsTestPoppedMenu, labels->GetTrackMenu());
    EXPECT_EQ(g_labelsTestPopupPoint, wxPoint(20, 88));
    // The test did not build the menu itself, so finding the first track's id here shows that the
    // handler fills the menu before it pops up.
    EXPECT_EQ(g_labelsTestPoppedMenu->FindItemByPosition(0)->GetId(), 1300);

    g_labelsTestPoppedMenu = nullptr;
    wxContextMenuEvent other(wxEVT_CONTEXT_MENU, canvas->GetId(), wxPoint(5, 5));
    other.SetEventObject(canvas);
    labels->GetEventHandler()->ProcessEvent(other);
    // A skipped event goes on to other handlers. Here its source is the canvas, so the label
    // window must neither handle it nor open its own menu.
    EXPECT_TRUE(other.GetSkipped());
    EXPECT_EQ(g_labelsTestPoppedMenu, nullptr);
    qmSetCardCanvasMenuPopup(previous);
}

TEST(PlotweaveEditorAndLabelWindow, TheSettingsChooseTheSashAndWhetherTheLabelsShow)
{
    EditorTestSettings services;
    LabelsTestAppSettings app;
    // Set before the splitter is created, because the constructor reads the size from the settings
    // host; 137 is an unusual value that a default is unlikely to match.
    app.settings.m_trackLabelSashSize = 137;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "labels", wxDefaultPosition, wxSize(800, 500));
    {
        auto* splitter = new qmPlotweaveEditorAndLabelWindow(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(700, 400));
        EXPECT_TRUE(splitter->IsSplit());
        EXPECT_EQ(splitter->GetSashPosition(), 137);
        EXPECT_EQ(splitter->GetWindow1(), splitter->GetLabelWindow());
        EXPECT_EQ(splitter->GetWindow2(), splitter->GetEditorWindow());
        EXPECT_EQ(splitter->GetEditorWindow()->GetId(), 4504);
        EXPECT_EQ(splitter->GetLabelWindow()->GetId(), 4532);
        // A sash moved by the writer is kept in the settings.
        wxSplitterEvent moved(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
        moved.SetSashPosition(151);
        splitter->GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(app.settings.m_trackLabelSashSize, 151);
    }
    app.settings.m_showLabelWindow = false;
    {
        auto* splitter = new qmPlotweaveEditorAndLabelWindow(nullptr, frame, wxID_ANY, wxDefaultPosition, wxSize(700, 400));
        EXPECT_FALSE(splitter->IsSplit());
        EXPECT_EQ(splitter->GetWindow1(), splitter->GetEditorWindow());
        EXPECT_FALSE(splitter->GetLabelWindow()->IsShown());
        // Creating the splitter with the labels hidden must not write a sash position, or the size
        // chosen earlier would be lost for the next time they are shown.
        EXPECT_EQ(app.settings.m_trackLabelSashSize, 151);
    }
    frame->Destroy();
}

// ---------------------------------------------------------------------------------------------------
// The column label editor

namespace
{
class ColumnLabelEditorTest : public TrackLabelsTest
{
protected:
    // Returns whether the handler skipped the key. True means that it was left to the text control
    // to be typed; false means that the editor used it up itself.
    bool Key(wxWindow* window, int code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
        return key.GetSkipped();
    }
    void LoseFocus(wxWindow* window)
    {
        wxFocusEvent focus(wxEVT_KILL_FOCUS, window->GetId());
        focus.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(focus);
    }
    wxString Label(int column) const { return scenes->GetColumns().GetColumnLabel(column); }
    int CommandCount() const { return int(document->GetCommandProcessor()->GetCommands().GetCount()); }
};
} // namespace

TEST_F(ColumnLabelEditorTest, TheEditorLiesOverTheLabelBoxAndEnterEscapeAndFocusLossCommit)
{
    ASSERT_NE(canvas, nullptr);
    scenes->GetColumns().SetColumnLabel(1, "Dawn");
    canvas->StartColumnLabelEdit(1);
    qmColumnLabelEditorCtrl* editor = canvas->GetColumnLabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetId(), 4585);
    EXPECT_EQ(editor->GetName(), "text");
    EXPECT_EQ(editor->GetValue(), "Dawn");
    EXPECT_EQ(editor->GetParent(), canvas);
    const int x = scenes->GetColumns().GetColumn(1)->GetX();
    // The editor starts 40 to the right of the column's left edge, in the row that begins at y =
    // 30, and is moved by the scroll offset because a child window is placed in window
    // coordinates. With a width of 60 it ends 100 from the column's edge, the width of a card.
    EXPECT_EQ(editor->GetPosition(), wxPoint(x + 40, 30) - canvas->GetViewStartInPixels());
    EXPECT_EQ(editor->GetSize().GetWidth(), 60);

    struct Case
    {
        const char* how;
        int key; // 0: the focus is lost
        const char* text;
    };
    const Case cases[] = {{"enter", WXK_RETURN, "Arrival"}, {"escape", WXK_ESCAPE, "Storm"}, {"focus", 0, "Calm"}};
    // The label was set directly, not by a command. Starting the first case also closes the editor
    // opened above, but with its text unchanged, so that adds no command and the count stays
    // right.
    int commands = CommandCount();
    for (const Case& c : cases)
    {
        canvas->StartColumnLabelEdit(1);
        editor = canvas->GetColumnLabelEditor();
        ASSERT_NE(editor, nullptr) << c.how;
        editor->SetValue(c.text);
        // Cleared before the commit, so that a refresh found pending afterwards has to come from
        // this case and not from an earlier one.
        document->SetPendingRefresh(false);
        if (c.key)
            EXPECT_FALSE(Key(editor, c.key)) << c.how;
        else
            LoseFocus(editor);
        EXPECT_EQ(canvas->GetColumnLabelEditor(), nullptr) << c.how;
        // The pointer is still read after the editor has closed. The control therefore has to be
        // hidden and freed later; deleting it inside its own key or focus handler would pull it
        // away from under the running event.
        EXPECT_FALSE(editor->IsShown()) << c.how;
        EXPECT_EQ(Label(1), c.text) << c.how;
        // Exactly one more command per case. Closing the editor can itself take the focus away,
        // and that must not commit the same text a second time. Escape counts as a commit here
        // too, as the expected label "Storm" shows.
        EXPECT_EQ(CommandCount(), ++commands) << c.how;
        EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Edit Column Label");
        EXPECT_TRUE(document->IsRefreshPending()) << c.how;
    }
    document->GetCommandProcessor()->Undo();
    EXPECT_EQ(Label(1), "Storm");

    // Other keys are typed.
    canvas->StartColumnLabelEdit(1);
    EXPECT_TRUE(Key(canvas->GetColumnLabelEditor(), 'a'));
    EXPECT_NE(canvas->GetColumnLabelEditor(), nullptr);
}

TEST_F(ColumnLabelEditorTest, AnUnchangedLabelMakesNoCommandAndANewEditCommitsTheOpenOne)
{
    ASSERT_NE(canvas, nullptr);
    // Clears the modified mark, so the check below shows that an edit confirmed without a change
    // leaves the document unmodified and the undo list as it was.
    document->Modify(false);
    const int commands = CommandCount();
    canvas->StartColumnLabelEdit(0);
    Key(canvas->GetColumnLabelEditor(), WXK_RETURN);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), nullptr);
    EXPECT_EQ(CommandCount(), commands);
    EXPECT_FALSE(document->IsModified());

    canvas->StartColumnLabelEdit(0);
    canvas->GetColumnLabelEditor()->SetValue("Opening");
    // Opening an editor on column 2 first commits the one on column 0, so its text is kept
    // although neither a key nor a loss of focus ended it.
    canvas->StartColumnLabelEdit(2);
    EXPECT_EQ(Label(0), "Opening");
    ASSERT_NE(canvas->GetColumnLabelEditor(), nullptr);
    EXPECT_EQ(canvas->GetColumnLabelEditor()->GetColumn(), 2);
    // A column the level does not have opens nothing.
    Key(canvas->GetColumnLabelEditor(), WXK_RETURN);
    // The scenes have the columns 0 to 3, so -1 and 4 are the first invalid values on either side.
    // The editor was closed just before, otherwise it could be mistaken for one opened here.
    for (int column : {-1, 4, 100})
    {
        canvas->StartColumnLabelEdit(column);
        EXPECT_EQ(canvas->GetColumnLabelEditor(), nullptr) << column;
    }
}

TEST_F(ColumnLabelEditorTest, ARenamedSheetOrADeletedColumnLeavesTheEditorOpen)
{
    ASSERT_NE(canvas, nullptr);
    const int commands = CommandCount();
    canvas->StartColumnLabelEdit(3);
    qmColumnLabelEditorCtrl* editor = canvas->GetColumnLabelEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetValue("Finale");

    // While the sheet has another name the commit finds no target. The editor has to stay open
    // with its text, so that nothing typed is lost, and closes normally once the name fits again.
    plot->SetName("Main plot");
    Key(editor, WXK_RETURN);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), editor);
    EXPECT_TRUE(editor->IsShown());
    plot->SetName("Plot");

    // Three columns leave 2 as the last index, so the edited column 3 is gone. Neither Escape nor
    // a loss of focus may then close the editor or add a command.
    scenes->GetColumns().SetCount(3);
    Key(editor, WXK_ESCAPE);
    LoseFocus(editor);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), editor);
    EXPECT_EQ(CommandCount(), commands);

    // Once the column is back the same edit goes through.
    scenes->GetColumns().SetCount(4);
    Key(editor, WXK_RETURN);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), nullptr);
    EXPECT_EQ(Label(3), "Finale");

    // An editor left behind by a deleted column gives way to the next edit.
    canvas->StartColumnLabelEdit(3);
    scenes->GetColumns().SetCount(3);
    // This open editor can't commit, as its column no longer exists. It must not block the new
    // edit, so it is replaced without its text being stored.
    canvas->StartColumnLabelEdit(0);
    ASSERT_NE(canvas->GetColumnLabelEditor(), nullptr);
    EXPECT_EQ(canvas->GetColumnLabelEditor()->GetColumn(), 0);
}

TEST_F(ColumnLabelEditorTest, ASheetThatLostTheEditedLevelLeavesTheEditorOpen)
{
    ASSERT_NE(canvas, nullptr);
    canvas->StartColumnLabelEdit(1);
    qmColumnLabelEditorCtrl* editor = canvas->GetColumnLabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetLevelIndex(), 1);
    editor->SetValue("Night");
    // Removing takes the level out of the sheet without deleting it: the same pointer is put back
    // at index 1 below. In between, the level index 1 kept by the editor leads nowhere, and the
    // commit is held back.
    ASSERT_TRUE(plot->RemoveLevel(scenes));
    Key(editor, WXK_RETURN);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), editor);
    plot->InsertLevel(scenes, 1);
    Key(editor, WXK_RETURN);
    EXPECT_EQ(canvas->GetColumnLabelEditor(), nullptr);
    EXPECT_EQ(Label(1), "Night");
}

TEST_F(ColumnLabelEditorTest, UndoAndRedoItemsFollowTheTextField)
{
    ASSERT_NE(canvas, nullptr);
    canvas->StartColumnLabelEdit(0);
    qmColumnLabelEditorCtrl* editor = canvas->GetColumnLabelEditor();
    ASSERT_NE(editor, nullptr);
    for (int id : {wxID_UNDO, wxID_REDO})
    {
        // Sends the update request that menus use to ask for an item's state. With the label being
        // edited, the items must carry the plain texts of a text field, not the name of a document
        // command.
        wxUpdateUIEvent update(id);
        update.SetEventObject(editor);
        editor->GetEventHandler()->ProcessEvent(update);
        EXPECT_EQ(update.GetText(), id == wxID_UNDO ? "&Undo\tCtrl+Z" : "&Redo\tCtrl+Y");
    }
}
