// Clipboard writes retry quietly and report only the final failure; edit commands reach the target.
#include "foundation/ui/clipboard.h"
#include "foundation/ui/editredirect.h"
#include "foundation/ui/helppopup.h"
#include "support/logcapture.h"

#include "strings.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// A clipboard that refuses the first N attempts and records whether logging was on during each.
class StubbornClipboard : public wxClipboard
{
public:
    explicit StubbornClipboard(int refusals) : m_refusals(refusals) {}
    // Separate counters reveal which of the two clipboard methods the code under test called.
    bool AddData(wxDataObject* data) override { return Attempt(data, m_adds); }
    bool SetData(wxDataObject* data) override { return Attempt(data, m_sets); }

    int m_adds = 0;
    int m_sets = 0;
    bool m_loggedDuringAttempt = false;
    // Kept for comparison and never deleted. The real clipboard takes ownership of its data, but
    // here a test can pass an object on its stack.
    wxDataObject* m_accepted = nullptr;

private:
    // Counts before deciding, so with two refusals the attempts numbered 1 and 2 fail and number 3
    // is accepted.
    bool Attempt(wxDataObject* data, int& counter)
    {
        ++counter;
        if (wxLog::IsEnabled())
            m_loggedDuringAttempt = true;
        // Logs on success too. If logging were on during an attempt, this message would land in
        // the test's log capture.
        wxLogError("clipboard busy");
        if (counter <= m_refusals)
            return false;
        m_accepted = data;
        return true;
    }
    int m_refusals;
};

// The pause hook is a free function with no object to write to, so the recorded pauses live here.
std::vector<unsigned long> g_pauses;
// Notes the length and returns at once, so the retries cost the tests no waiting time.
void CountPause(unsigned long ms)
{
    g_pauses.push_back(ms);
}

struct PauseCounter
{
    // Clears the list before installing the hook, so pauses of an earlier test or loop round are
    // not counted.
    PauseCounter() { g_pauses.clear(); m_previous = wxSetClipboardRetryPause(CountPause); }
    ~PauseCounter() { wxSetClipboardRetryPause(m_previous); }
    wxClipboardRetryPauseFunction m_previous;
};

} // namespace

TEST(ClipboardRetry, AcceptedAtThirdAttemptAfterTwoPausesAndNoMessage)
{
    PauseCounter pauses;
    qmLogCapture log;
    StubbornClipboard clipboard(2);
    wxTextDataObject data("x");
    EXPECT_TRUE(wxClipboardSetData(&clipboard, &data));
    EXPECT_EQ(3, clipboard.m_sets);
    EXPECT_EQ(0, clipboard.m_adds);
    EXPECT_EQ(&data, clipboard.m_accepted);
    // Pauses fall between attempts, so three attempts make two.
    EXPECT_EQ((std::vector<unsigned long>{10, 10}), g_pauses);
    EXPECT_FALSE(clipboard.m_loggedDuringAttempt);
    EXPECT_TRUE(log.GetEntries().empty()) << log.All();
    EXPECT_TRUE(wxLog::IsEnabled());
}

TEST(ClipboardRetry, NeverAcceptedGivesOneErrorAfterTenAttemptsAndRestoresLogging)
{
    // Starting once with logging off shows that the earlier state is put back, rather than logging
    // simply being switched on.
    for (bool loggingBefore : {true, false})
    {
        PauseCounter pauses;
        qmLogCapture log;
        wxLog::EnableLogging(loggingBefore);
        // Far more refusals than attempts, so the retry limit is what ends the loop.
        StubbornClipboard clipboard(1000);
        wxTextDataObject data("x");
        EXPECT_FALSE(AddClipboardDataWithRetry(&clipboard, &data));
        const bool loggingAfter = wxLog::IsEnabled();
        // The state is read first and logging switched on right after, before the checks, so that
        // a failing ASSERT cannot leave it off for later tests.
        wxLog::EnableLogging(true);
        EXPECT_EQ(loggingBefore, loggingAfter);
        EXPECT_EQ(10, clipboard.m_adds);
        // One fewer than the attempts: there is no pause after the last one, where nothing is left
        // to wait for.
        EXPECT_EQ(9u, g_pauses.size());
        // With logging off the final error is dropped too, so it can be expected in one of the two
        // rounds only.
        if (loggingBefore)
        {
            ASSERT_EQ(1u, log.GetEntries().size()) << log.All();
            EXPECT_EQ(wxLOG_Error, log.GetEntries()[0].level);
            EXPECT_EQ("Failed to put data on the clipboard", log.GetEntries()[0].text);
        }
    }
}

namespace {

// Records the ids of the menu commands and update-UI queries that reach the frame itself.
class RecordingFrame : public wxFrame
{
public:
    RecordingFrame() : wxFrame(nullptr, wxID_ANY, "edit")
    {
        // Bound without an id, so it takes every menu command that arrives. It does not skip the
        // event, which therefore counts as handled here.
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_commands.push_back(e.GetId()); });
        Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { m_updates.push_back(e.GetId()); });
    }
    std::vector<int> m_commands;
    std::vector<int> m_updates;
};

} // namespace

TEST(EditRedirection, WithoutTargetEventsPassOnSkipped)
{
    RecordingFrame* frame = new RecordingFrame;
    pvEditRedirectionEvtHandler* handler = new pvEditRedirectionEvtHandler;
    // A pushed handler comes first in the chain: GetEventHandler() now returns it, and events sent
    // there pass through it before the frame's own handlers.
    frame->PushEventHandler(handler);

    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    frame->GetEventHandler()->ProcessEvent(copy);
    wxUpdateUIEvent update(wxID_COPY);
    frame->GetEventHandler()->ProcessEvent(update);
    EXPECT_EQ(std::vector<int>{wxID_COPY}, frame->m_commands);
    EXPECT_EQ(std::vector<int>{wxID_COPY}, frame->m_updates);

    // True deletes the handler as well. It has to be popped before the frame is destroyed, because
    // wxWidgets expects a dying window to have no pushed handlers left.
    frame->PopEventHandler(true);
    frame->Destroy();
}

TEST(EditRedirection, CommandsAndQueriesReachTheTargetControl)
{
    RecordingFrame* frame = new RecordingFrame;
    wxTextCtrl* text = new wxTextCtrl(frame, wxID_ANY, "some words");
    wxTextCtrl* other = new wxTextCtrl(frame, wxID_ANY, "other");
    pvEditRedirectionEvtHandler* handler = new pvEditRedirectionEvtHandler;
    frame->PushEventHandler(handler);
    handler->SetTarget(text->GetEventHandler());

    text->SetSelection(0, 0);
    wxUpdateUIEvent canCut(wxID_CUT);
    frame->GetEventHandler()->ProcessEvent(canCut);
    // That the enabled state was set at all shows the control answered. Without this check, a
    // false from the next line could be just the event's default.
    EXPECT_TRUE(canCut.GetSetEnabled());
    EXPECT_FALSE(canCut.GetEnabled());

    // Selects "some " with its space, so the cut below leaves "words".
    text->SetSelection(0, 5);
    // A fresh event is needed, since the first one still carries its answer.
    wxUpdateUIEvent canCutNow(wxID_CUT);
    frame->GetEventHandler()->ProcessEvent(canCutNow);
    EXPECT_TRUE(canCutNow.GetEnabled());

    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(cut));
    EXPECT_EQ("words", text->GetValue());
    EXPECT_EQ("other", other->GetValue());

    // The target handled them, so the frame's own handlers never saw them.
    EXPECT_TRUE(frame->m_commands.empty());
    EXPECT_TRUE(frame->m_updates.empty());

    // A target that does not handle the command lets it travel up to the frame, where this handler
    // sits: it arrives there once instead of looping back through the handler.
    wxPanel* panel = new wxPanel(frame);
    handler->SetTarget(panel->GetEventHandler());
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->GetEventHandler()->ProcessEvent(undo);
    // The list was empty until now, so a single entry means a single arrival.
    EXPECT_EQ(std::vector<int>{wxID_UNDO}, frame->m_commands);

    frame->PopEventHandler(true);
    frame->Destroy();
}

TEST(HelpPopupText, LinksGetTargetsAndDefaultLabels)
{
    qmHelpPopupText popup("Fonts", 0);
    EXPECT_EQ(-1, popup.GetFontSize());
    EXPECT_TRUE(popup.GetBody().empty());
    // An empty label falls back to "More on" and a subject: the popup's title for a numbered link,
    // the topic's own name for a topic link.
    popup.AddHelpLink(12, wxString());
    popup.AddHelpLink(7, "Styles");
    popup.AddTopicLink("Colours", wxString());
    popup.AddTopicLink("Sizes", "How big");
    EXPECT_EQ((Strings({"helpid:12", "helpid:7", "help:Colours", "help:Sizes"})), popup.GetLinkTargets());
    EXPECT_EQ((Strings({"More on Fonts", "Styles", "More on Colours", "How big"})), popup.GetLinkLabels());
}

TEST(HelpPopupText, HtmlFormByteExact)
{
    qmHelpPopupText plain;
    // The body goes into the page as HTML with its tags intact. The title is plain text and gets
    // escaped, as the closable popup below shows.
    plain.SetBody("Just <i>text</i>.");
    EXPECT_EQ("<html><body bgcolor=\"#FFFFE1\" text=\"#000000\"><font size=-1>\n"
              "Just <i>text</i>.\n"
              "</font></body></html>",
              plain.ToHtml());

    // An empty title has no title row whatever the flags; font size 0 is written "+0".
    qmHelpPopupText untitled(wxString(), qmHELP_POPUP_CLOSE_BUTTON);
    untitled.SetFontSize(0);
    EXPECT_EQ("<html><body bgcolor=\"#FFFFE1\" text=\"#000000\"><font size=+0>\n\n</font></body></html>",
              untitled.ToHtml());

    // With a title and the close flag, the heading becomes a table whose right cell links to
    // "cancel". Line breaks stand between the links, with none after the last.
    qmHelpPopupText closable("Fonts & <sizes>", qmHELP_POPUP_CLOSE_BUTTON);
    closable.SetFontSize(2);
    closable.SetBody("Body");
    closable.AddHelpLink(3, "A");
    closable.AddTopicLink("T", "B");
    closable.AddTopicLink("U", "C");
    EXPECT_EQ("<html><body bgcolor=\"#FFFFE1\" text=\"#000000\"><font size=2>\n"
              "<table border=0 cellpadding=0 cellspacing=0 width=100%><tr><td><b>Fonts &amp; &lt;sizes&gt;</b></td>"
              "<td align=right><a href=\"cancel\"><b>X</b></a></td></tr></table><p>\n"
              "Body\n"
              "<p><b>See also:</b><p>"
              "<a href=\"helpid:3\">A</a>\n<br>"
              "<a href=\"help:T\">B</a>\n<br>"
              "<a href=\"help:U\">C</a>\n"
              "</font></body></html>",
              closable.ToHtml());

    // Without the close flag the title is a bold line and no table.
    qmHelpPopupText titled("Tips", 0);
    EXPECT_EQ("<html><body bgcolor=\"#FFFFE1\" text=\"#000000\"><font size=-1>\n<b>Tips</b><p>\n</font></body></html>",
              titled.ToHtml());
}

TEST(EditRedirection, APlainHandlerTargetTakesTheCommandsItHandles)
{
    // A document manager is such a target: no window, only its own handlers.
    struct RecordingHandler : wxEvtHandler
    {
        RecordingHandler()
        {
            // Bound to one id, so the redo command finds no handler here and has to travel on.
            Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_commands.push_back(e.GetId()); }, wxID_UNDO);
        }
        std::vector<int> m_commands;
    };
    RecordingFrame* frame = new RecordingFrame;
    // Lives on the stack while the handler refers to it, so the handler is popped and deleted
    // before the test returns.
    RecordingHandler target;
    pvEditRedirectionEvtHandler* handler = new pvEditRedirectionEvtHandler;
    frame->PushEventHandler(handler);
    handler->SetTarget(&target);

    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    frame->GetEventHandler()->ProcessEvent(undo);
    wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
    frame->GetEventHandler()->ProcessEvent(redo);
    EXPECT_EQ(std::vector<int>{wxID_UNDO}, target.m_commands);
    // What the target leaves alone goes on to the frame.
    EXPECT_EQ(std::vector<int>{wxID_REDO}, frame->m_commands);

    frame->PopEventHandler(true);
    frame->Destroy();
}
