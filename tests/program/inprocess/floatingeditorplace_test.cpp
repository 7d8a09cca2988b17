// The floating card editor (F8) moved by the writer, closed and opened again, also after a restart: it
// comes back where it was left, at its size, on a screen, and no opening makes the toolkit complain (a control laid out at a negative size
// while the editor is built writes GTK criticals and warnings).
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "outline/cards/contenteditorframe.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
const int kPlaceDayFloatingEditor = 4830;

qmContentEditorFrame* PlaceDayFloatingEditor(qmPlotweaveView* view)
{
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? wxDynamicCast(windows->GetFloatingEditor(), qmContentEditorFrame) : nullptr;
}

// F8, and the editor it opened (null when none).
qmContentEditorFrame* PlaceDayOpen(qmPlotweaveView* view)
{
    qmProgramCommand(kPlaceDayFloatingEditor);
    qmSettleWindows();
    return PlaceDayFloatingEditor(view);
}

// The title bar's close button: the window manager asks the window to close.
void PlaceDayClose(qmContentEditorFrame* frame)
{
    wxWeakRef<wxWindow> floating(frame);
    gtk_window_close(GTK_WINDOW(frame->GetHandle()));
    qmProgramSettleUntil([&floating] { return !floating; });
}

} // namespace

TEST_F(WriterFirstHour, TheFloatingCardEditorReopensWhereTheWriterLeftItAndNoOpeningMakesTheToolkitComplain)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmProgramNewCards(1);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    qmPlotweaveCard* card = nullptr;
    for (qmPlotweaveTrack* track : level->GetTracks())
        for (qmPlotweaveCard* each : track->GetCards())
            if (!card)
                card = each;
    ASSERT_TRUE(card);
    card->SetSummary(wxT("The crossing"));
    view->GetCurrentEditorWindow()->SetCurrentCard(card, false, true, true);
    qmSettleWindows();

    qmToolkitComplaints complaints;
    qmContentEditorFrame* frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    const wxSize size = frame->GetSize();
    const wxPoint left(430, 310);
    qmDragTopLevel(frame, left);
    ASSERT_EQ(left, frame->GetPosition());
    PlaceDayClose(frame);
    ASSERT_FALSE(PlaceDayFloatingEditor(view));

    // Reopened by F8 twice, closed once by its button and once by F8: the same place and size each time.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        frame = PlaceDayOpen(view);
        ASSERT_TRUE(frame);
        qmSettleWindows();
        EXPECT_EQ(left, frame->GetPosition());
        EXPECT_EQ(size, frame->GetSize());
        if (round == 0)
            PlaceDayClose(frame);
        else
        {
            wxWeakRef<wxWindow> floating(frame);
            qmProgramCommand(kPlaceDayFloatingEditor);
            qmProgramSettleUntil([&floating] { return !floating; });
        }
        ASSERT_FALSE(PlaceDayFloatingEditor(view));
    }

    // Left off every screen (a screen since unplugged): it opens on one.
    frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    qmDragTopLevel(frame, wxPoint(6000, 5000));
    PlaceDayClose(frame);
    frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    qmSettleWindows();
    EXPECT_NE(wxNOT_FOUND, wxDisplay::GetFromWindow(frame)) << "opened off screen at " << frame->GetPosition().x
                                                             << "," << frame->GetPosition().y;
    PlaceDayClose(frame);

    // Moved and made larger, closed, File > Exit and a new start: the place and the size are kept.
    frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    const wxPoint kept(380, 260);
    const wxSize keptSize = size + wxSize(40, 30);
    frame->SetSize(keptSize);
    qmDragTopLevel(frame, kept);
    ASSERT_EQ(kept, frame->GetPosition());
    PlaceDayClose(frame);
    qmProgramRestartPreferences();
    frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    qmSettleWindows();
    EXPECT_EQ(kept, frame->GetPosition());
    EXPECT_EQ(keptSize, frame->GetSize());
    PlaceDayClose(frame);
    EXPECT_EQ(0, complaints.GetCount()) << complaints.GetCount() << " complaints, the first: " << complaints.GetFirst();
}
