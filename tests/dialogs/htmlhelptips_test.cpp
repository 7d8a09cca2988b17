/*
 * Checks how help text becomes a tip: text marked as HTML opens an HTML tip, other text a plain
 * one, and empty text none. The current tips are reached through global functions, so they outlive
 * the provider that made them, and each HelpFrame clears them before it destroys its windows.
 * Destruction in wxWidgets is partly deferred, so tests hold weak references and run the pending
 * events before they expect a tip to be gone. The later tests cover placement at the mouse, the
 * search for help at a point, and the width, timer and position of a tip used on its own.
 */
#include "dialogs/htmlhelptips.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/panel.h>
#include <wx/tipwin.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <vector>

namespace {

// Notes the provider's callbacks and does nothing else with them, so a link click in a tip is
// recorded without being followed.
class RecordingHelpProvider : public wxHtmlHelpProvider
{
public:
    bool UseToolTips() override
    {
        ++toolTipQuestions;
        return true;
    }
    void OnLinkClicked(wxHtmlToolTip* tip, const wxHtmlLinkInfo& link) override
    {
        links.push_back(link.GetHref());
        linkTips.push_back(tip);
    }
    int toolTipQuestions = 0;
    std::vector<wxString> links;
    std::vector<wxHtmlToolTip*> linkTips;
};

// Keeps what GetHelp answers instead of showing it.
class HelpTextProbe : public RecordingHelpProvider
{
public:
    // GetHelp is called from inside ShowHelp because a point given to ShowHelpAtPoint counts for
    // that one request. False reports that nothing was shown.
    bool ShowHelp(wxWindowBase* window) override
    {
        found = GetHelp(window);
        return false;
    }
    wxString found;
};

// Windows that were told to destroy themselves may be deleted only here. The limit of five rounds
// keeps a handler that queues new events from looping for ever.
void RunPendingEvents()
{
    for (int i = 0; i < 5 && wxTheApp->HasPendingEvents(); ++i)
        wxTheApp->ProcessPendingEvents();
}

// Lets the X server and GTK settle window positions, a bounded number of times.
void SettleWindows()
{
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
}

// The frame is not shown by default. Tests that depend on screen positions call Show and
// SettleWindows first.
struct HelpFrame
{
    HelpFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Help", wxPoint(100, 100), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY);
        button = new wxButton(panel, wxID_ANY, "Press", wxPoint(20, 20), wxSize(100, 30));
    }
    // The order matters: the tips go first, then the events they left behind are run, and only
    // then is the frame destroyed. Otherwise a current tip could carry over into the next test,
    // which expects to start with none.
    ~HelpFrame()
    {
        if (wxHtmlToolTip* tip = wxGetCurrentHelpTip())
            tip->Destroy();
        if (auto* plain = wxGetCurrentPlainHelpTip())
            static_cast<wxTipWindow*>(plain)->Close();
        RunPendingEvents();
        frame->Destroy();
    }
    wxFrame* frame;
    wxPanel* panel;
    wxButton* button;
};

// Settles the windows after the move, so that a tip placed at the mouse is computed from the new
// pointer position.
void MoveMouse(const wxPoint& screenPoint)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screenPoint);
    SettleWindows();
}

const wxString kHtmlHelp = "<html><body>Press to <b>save</b> the chapter.</body></html>";

} // namespace

TEST(HtmlHelpProvider, EmptyHelpShowsNothing)
{
    HelpFrame f;
    RecordingHelpProvider provider;
    EXPECT_FALSE(provider.ShowHelp(f.button));
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
    EXPECT_EQ(wxGetCurrentPlainHelpTip(), nullptr);
}

TEST(HtmlHelpProvider, PlainTextGoesToThePlainTipAndReplacesIt)
{
    HelpFrame f;
    RecordingHelpProvider provider;
    // The marker is case-sensitive: capitals are plain text.
    provider.AddHelp(f.button, "<HTML>Saves the chapter, with every change made since it was last saved.</HTML>");
    EXPECT_TRUE(provider.ShowHelp(f.button));
    // One ShowHelp call with plain text asks the provider exactly once whether tooltips may be
    // used.
    EXPECT_EQ(provider.toolTipQuestions, 1);
    wxWindow* first = wxGetCurrentPlainHelpTip();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
    // Wrapped: narrower than the text on one line.
    EXPECT_LT(first->GetSize().x, f.button->GetTextExtent("Saves the chapter, with every change made").x);
    // A weak reference turns null when its window is deleted, so the old tip can be tested later
    // without touching freed memory.
    wxWeakRef<wxWindow> firstRef(first);

    EXPECT_TRUE(provider.ShowHelp(f.button));
    EXPECT_NE(wxGetCurrentPlainHelpTip(), nullptr);
    RunPendingEvents();
    wxTheApp->ProcessIdle();
    // The old tip may already be deleted or may only be waiting for it; both are fine as long as
    // it can no longer be seen.
    EXPECT_TRUE(!firstRef || !firstRef->IsShown());
}

TEST(HtmlHelpProvider, HtmlTextShowsAHelpTipThatDestroysItselfWhenHidden)
{
    HelpFrame f;
    f.frame->Show();
    RecordingHelpProvider provider;
    provider.AddHelp(f.button, kHtmlHelp);
    ASSERT_TRUE(provider.ShowHelp(f.button));
    wxHtmlToolTip* tip = wxGetCurrentHelpTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(wxDynamicCast(tip, wxHtmlContextHelpToolTip));
    EXPECT_EQ(wxGetCurrentPlainHelpTip(), nullptr);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetMaxWidth(), 200);
    EXPECT_TRUE(tip->GetDestroyOnHide());
    EXPECT_TRUE(tip->GetTimer().IsRunning());
    EXPECT_TRUE(tip->GetTimer().IsOneShot());
    EXPECT_EQ(tip->GetTimer().GetInterval(), 10000);
    // Owner and parent differ: the owner is the window the help was asked for, while the parent is
    // the frame that contains it.
    EXPECT_EQ(tip->GetOwnerWindow(), f.button);
    EXPECT_EQ(tip->GetParent(), f.frame);

    // The timer's handler hides it; hidden, it goes away and the current tip is cleared.
    wxWeakRef<wxHtmlToolTip> ref(tip);
    // A made-up timer event saves waiting the full 10000 milliseconds. The cast is needed because
    // GetTimer gives a const timer and wxTimerEvent wants a plain one.
    wxTimerEvent tick(const_cast<wxTimer&>(tip->GetTimer()));
    tip->GetEventHandler()->ProcessEvent(tick);
    EXPECT_FALSE(tip->IsShown());
    // The current tip is cleared as soon as the tip hides, before the window is deleted. Code that
    // asks for it in between therefore gets null and not a dying window.
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
    RunPendingEvents();
    EXPECT_FALSE(ref);
}

TEST(HtmlHelpProvider, KeysAndLinksInTheHelpTip)
{
    HelpFrame f;
    RecordingHelpProvider provider;
    provider.AddHelp(f.button, kHtmlHelp);
    ASSERT_TRUE(provider.ShowHelp(f.button));
    wxHtmlToolTip* tip = wxGetCurrentHelpTip();
    ASSERT_NE(tip, nullptr);
    auto* html = wxDynamicCast(tip->GetHtmlWindow(), wxHtmlContextHelpWindow);
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetName(), "htmlWindow");

    // The click must arrive at the provider together with the tip it came from, and the tip stays
    // open.
    html->OnLinkClicked(wxHtmlLinkInfo("helpid:42"));
    EXPECT_EQ(provider.links, std::vector<wxString>{"helpid:42"});
    EXPECT_EQ(provider.linkTips, std::vector<wxHtmlToolTip*>{tip});

    wxWeakRef<wxHtmlToolTip> ref(tip);
    wxKeyEvent key(wxEVT_CHAR);
    // An ordinary letter is enough to dismiss a context help tip, whereas a wxHtmlToolTip used on
    // its own ignores 'x' and hides on Escape.
    key.m_keyCode = 'a';
    html->GetEventHandler()->ProcessEvent(key);
    EXPECT_FALSE(tip->IsShown());
    RunPendingEvents();
    EXPECT_FALSE(ref);
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
}

TEST(HtmlHelpProvider, HelpAskedForTheTipIsShownForItsParent)
{
    HelpFrame f;
    RecordingHelpProvider provider;
    provider.AddHelp(f.button, kHtmlHelp);
    ASSERT_TRUE(provider.ShowHelp(f.button));
    wxHtmlToolTip* first = wxGetCurrentHelpTip();
    ASSERT_NE(first, nullptr);
    wxWeakRef<wxHtmlToolTip> firstRef(first);
    provider.AddHelp(first->GetHtmlWindow(), "<html>More</html>");

    ASSERT_TRUE(provider.ShowHelp(first->GetHtmlWindow()));
    wxHtmlToolTip* second = wxGetCurrentHelpTip();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Help was asked for a window inside the first tip, but that tip is about to go away, so the
    // new one belongs to the first tip's parent, the frame.
    EXPECT_EQ(second->GetOwnerWindow(), f.frame);
    EXPECT_FALSE(first->IsShown());
    RunPendingEvents();
    EXPECT_FALSE(firstRef);

    // Destroying the tip clears the current one; dismissing it takes it away.
    wxDismissCurrentHelpTip();
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
    provider.ShowHelp(f.button);
    ASSERT_NE(wxGetCurrentHelpTip(), nullptr);
    // Destroy must clear the current tip at once, without waiting for pending events.
    wxGetCurrentHelpTip()->Destroy();
    EXPECT_EQ(wxGetCurrentHelpTip(), nullptr);
}

TEST(HtmlHelpProvider, TipAtTheMouseMovesInsideTheWorkAreaOnlyWhenItOverlaps)
{
    HelpFrame f;
    f.frame->Show();
    SettleWindows();
    RecordingHelpProvider provider;
    provider.AddHelp(f.button, kHtmlHelp);
    const wxRect area = wxDisplay(0u).GetClientArea();

    MoveMouse(wxPoint(300, 260));
    ASSERT_TRUE(provider.ShowHelp(f.button));
    // The tip's corner goes 50 pixels left of and above the mouse, so (300, 260) gives (250, 210).
    EXPECT_EQ(wxGetCurrentHelpTip()->GetPosition(), wxPoint(250, 210));

    // Near the top-left corner the tip keeps its place, even partly off the screen.
    MoveMouse(wxPoint(area.x + 20, area.y + 30));
    ASSERT_TRUE(provider.ShowHelp(f.button));
    // The same offset applies here: 20 - 50 = -30 and 30 - 50 = -20. Neither is pulled back to the
    // edge of the work area.
    EXPECT_EQ(wxGetCurrentHelpTip()->GetPosition(), wxPoint(area.x - 30, area.y - 20));

    // Near the bottom-right corner: moved left and up so that it lies one pixel inside.
    MoveMouse(wxPoint(area.x + area.width - 3, area.y + area.height - 3));
    ASSERT_TRUE(provider.ShowHelp(f.button));
    const wxSize size = wxGetCurrentHelpTip()->GetSize();
    ASSERT_LT(size.y, 50) << "the tip must overlap the bottom for this case";
    EXPECT_EQ(wxGetCurrentHelpTip()->GetPosition(), wxPoint(area.x + area.width - size.x - 1, area.y + area.height - 53));

    // Near the right edge only: moved left, its height kept.
    MoveMouse(wxPoint(area.x + area.width - 3, area.y + 300));
    ASSERT_TRUE(provider.ShowHelp(f.button));
    // The help text is unchanged, so the size measured above still holds. Vertically only the
    // usual offset applies, 300 - 50 = 250.
    EXPECT_EQ(wxGetCurrentHelpTip()->GetPosition(), wxPoint(area.x + area.width - size.x - 1, area.y + 250));

    MoveMouse(wxPoint(area.x + 300, area.y + area.height - 3));
    provider.AddHelp(f.button, "<html><body><p>One</p><p>Two</p><p>Three</p><p>Four</p></body></html>");
    ASSERT_TRUE(provider.ShowHelp(f.button));
    const wxSize tall = wxGetCurrentHelpTip()->GetSize();
    ASSERT_GT(tall.y, 50);
    // Horizontally 300 - 50 = 250. Vertically the tip would start 53 pixels above the bottom; one
    // 80 pixels high would reach 27 past it, so it starts 81 above the bottom instead.
    EXPECT_EQ(wxGetCurrentHelpTip()->GetPosition(), wxPoint(area.x + 250, area.y + area.height - tall.y - 1));
}

TEST(HtmlHelpProvider, HelpAtAPointWalksUpToTheFirstHelpText)
{
    HelpFrame f;
    f.frame->Show();
    SettleWindows();
    HelpTextProbe probe;
    probe.AddHelp(f.panel, "Panel help");
    probe.AddHelp(f.frame, "Frame help");
    // The point lies on the button, which has no help of its own. The search goes from there to
    // the panel and stops, so the frame's text is not used even though the frame is the window
    // passed in.
    const wxPoint onButton = f.button->GetScreenRect().GetPosition() + wxPoint(5, 5);
    probe.ShowHelpAtPoint(f.frame, onButton, wxHelpEvent::Origin_HelpButton);
    EXPECT_EQ(probe.found, "Panel help");
    // The point is used once; then the window's own text counts.
    probe.ShowHelp(f.button);
    EXPECT_EQ(probe.found, "");
    probe.ShowHelp(f.frame);
    EXPECT_EQ(probe.found, "Frame help");
}

TEST(HtmlToolTip, ShortTextKeepsTheFullWidthAndAParagraphNarrows)
{
    HelpFrame f;
    auto* tip = new wxHtmlToolTip(f.button);
    EXPECT_EQ(tip->GetParent(), f.frame);
    tip->SetMaxWidth(200);
    tip->SetHTML("<html><body>Hi</body></html>");
    wxHtmlWindow* html = tip->GetHtmlWindow();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetSize().x, 200);
    EXPECT_EQ(tip->GetClientSize(), html->GetSize());

    const wxString paragraph =
        "<html><body>The outline keeps every card of the story in a grid of levels, columns and tracks, "
        "so that each thread can be followed from the first scene to the last.</body></html>";
    tip->SetHTML(paragraph);
    const int chosen = html->GetSize().x;
    EXPECT_LT(chosen, 200);

    // The same text laid out on its own: the chosen width keeps the height within 6 pixels of the
    // full-width height, 5 pixels less would not.
    auto* reference = new wxHtmlWindow(f.frame, wxID_ANY, wxDefaultPosition, wxSize(200, 100),
                                       wxHW_SCROLLBAR_NEVER | wxBORDER_NONE);
    reference->SetBorders(4);
    reference->SetPage(paragraph);
    wxHtmlContainerCell* cell = reference->GetInternalRepresentation();
    // Layout changes the cell, so the height has to be read straight after it. Each call lays the
    // text out afresh and does not depend on the widths tried before.
    auto heightAt = [cell](int width) {
        cell->Layout(width);
        return cell->GetHeight();
    };
    const int full = heightAt(200);
    // For example, with a full-width height of 60, the chosen width may give at most 66, and a
    // width 5 pixels smaller must give more than 66.
    EXPECT_LE(heightAt(chosen), full + 6);
    EXPECT_GT(heightAt(chosen - 5), full + 6);
    // The window is 4 pixels higher than the laid-out text, so a text height of 60 needs a window
    // of 64.
    EXPECT_EQ(html->GetSize().y, heightAt(chosen) + 4);
    tip->Destroy();
}

TEST(HtmlToolTip, PopupStartsTheTimerAndEscapeOrCloseHides)
{
    HelpFrame f;
    auto* tip = new wxHtmlToolTip(f.button);
    tip->SetHTML("<html>Tip</html>");
    tip->Popup();
    EXPECT_TRUE(tip->IsShown());
    // A tip used on its own stays for 5000 milliseconds by default, half the time of a context
    // help tip.
    EXPECT_EQ(tip->GetTimer().GetInterval(), 5000);
    EXPECT_TRUE(tip->GetTimer().IsOneShot());

    wxKeyEvent other(wxEVT_CHAR);
    other.m_keyCode = 'x';
    tip->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(tip->IsShown());
    wxKeyEvent escape(wxEVT_CHAR);
    escape.m_keyCode = WXK_ESCAPE;
    tip->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(tip->IsShown());
    // Hiding also stops the timer, so no late tick can reach a tip that is popped up again.
    EXPECT_FALSE(tip->GetTimer().IsRunning());

    tip->SetTimeout(700);
    tip->Popup();
    EXPECT_EQ(tip->GetTimer().GetInterval(), 700);
    tip->Close();
    EXPECT_FALSE(tip->IsShown());
    // Not destroying itself on hiding, it is still there.
    RunPendingEvents();
    EXPECT_FALSE(tip->IsBeingDeleted());
    tip->Destroy();
}

TEST(HtmlToolTip, PlaceNextToGoesRightOfTheRectangleElseLeftInsideTheOwner)
{
    HelpFrame f;
    f.frame->Show();
    SettleWindows();
    auto* tip = new wxHtmlToolTip(f.frame);
    tip->SetHTML("<html>Beside the card</html>");
    const wxRect owner = f.frame->GetScreenRect();
    const wxSize size = tip->GetSize();

    const wxRect left(owner.x + 10, owner.y + 10, 40, 20);
    tip->PlaceNextTo(left);
    // The gap is 10 pixels: the rectangle starts 10 inside the owner and is 40 wide, so the tip
    // starts 10 + 40 + 10 = 60 pixels from the owner's left edge, level with the rectangle's top.
    EXPECT_EQ(tip->GetPosition(), wxPoint(left.x + left.width + 10, left.y));

    // No room on the right: to the left of the rectangle.
    const wxRect right(owner.x + owner.width - 50, owner.y + 10, 40, 20);
    tip->PlaceNextTo(right);
    // With an owner 400 wide the rectangle starts at 350, and 350 + 40 + 10 is already the right
    // edge. The tip therefore ends 10 pixels before the rectangle, at 340.
    EXPECT_EQ(tip->GetPosition(), wxPoint(right.x - 10 - size.x, right.y));

    // Near the bottom: moved up to lie inside the owner.
    const wxRect low(owner.x + 10, owner.y + owner.height - 5, 40, 20);
    tip->PlaceNextTo(low);
    // With an owner 300 high the rectangle's top is at 295. A tip 24 high cannot start there, so
    // it moves up to 300 - 24 - 1 = 275.
    EXPECT_EQ(tip->GetPosition().y, owner.y + owner.height - size.y - 1);
    tip->Destroy();
}
