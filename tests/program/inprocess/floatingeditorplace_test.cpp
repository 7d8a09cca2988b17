// The floating card editor (F8) moved by the writer, closed and opened again: it comes back where it was
// left, on a screen, and no opening makes the toolkit complain (a control laid out at a negative size
// while the editor is built writes GTK criticals and warnings).
#include "inprocess/programsession.h"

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
const int kPlaceDayNewCard = 4650;
const int kPlaceDayFloatingEditor = 4830;

// Counts every critical and warning of the toolkit's domains while it lives.
class PlaceDayToolkitComplaints
{
public:
    PlaceDayToolkitComplaints()
    {
        for (const char* domain : kDomains)
            m_handlers.push_back(g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                &Count, this));
    }
    ~PlaceDayToolkitComplaints()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }
    int GetCount() const { return m_count; }
    const std::string& GetFirst() const { return m_first; }

private:
    static void Count(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        auto* complaints = static_cast<PlaceDayToolkitComplaints*>(self);
        if (complaints->m_count++ == 0)
            complaints->m_first = std::string(domain ? domain : "") + ": " + (message ? message : "");
    }

    static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};
    std::vector<guint> m_handlers;
    int m_count = 0;
    std::string m_first;
};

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

// Moves the window as the writer's drag does, and waits until the toolkit reports it there.
void PlaceDayMove(qmContentEditorFrame* frame, const wxPoint& where)
{
    gtk_window_move(GTK_WINDOW(frame->GetHandle()), where.x, where.y);
    qmProgramSettleUntil([frame, where] { return frame->GetPosition() == where; });
}
} // namespace

TEST_F(WriterFirstHour, TheFloatingCardEditorReopensWhereTheWriterLeftItAndNoOpeningMakesTheToolkitComplain)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    {
        qmDialogAnswerer answers;
        qmProgramCommand(kPlaceDayNewCard);
        qmSettleWindows();
    }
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

    PlaceDayToolkitComplaints complaints;
    qmContentEditorFrame* frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    const wxSize size = frame->GetSize();
    const wxPoint left(430, 310);
    PlaceDayMove(frame, left);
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
    PlaceDayMove(frame, wxPoint(6000, 5000));
    PlaceDayClose(frame);
    frame = PlaceDayOpen(view);
    ASSERT_TRUE(frame);
    qmSettleWindows();
    EXPECT_NE(wxNOT_FOUND, wxDisplay::GetFromWindow(frame)) << "opened off screen at " << frame->GetPosition().x
                                                             << "," << frame->GetPosition().y;
    PlaceDayClose(frame);
    EXPECT_EQ(0, complaints.GetCount()) << complaints.GetCount() << " complaints, the first: " << complaints.GetFirst();
}
