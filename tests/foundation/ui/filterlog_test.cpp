// The log filter, the status-bar helper and the enhanced AUI notebook.
#include "foundation/ui/auinotebookenh.h"
#include "foundation/ui/filterlog.h"
#include "foundation/ui/statusbarhelper.h"
#include "support/logcapture.h"

#include "strings.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

namespace {

// Keeps a copy of each message given to the OnMessage hook, so a test can compare what the filter
// was offered with what it passed on. The inherited constructors let it be built from a list of
// patterns like the base class.
class CountingFilter : public wxFilterLog
{
public:
    using wxFilterLog::wxFilterLog;
    void OnMessage(const wxString& message) override { m_seen.Add(message); }
    wxArrayString m_seen;
};

} // namespace

TEST(FilterLog, DropsMatchingMessagesCaseSensitivelyAndPassesTheRest)
{
    qmLogCapture capture;
    // A pattern has to match the whole message. "*deprecated*" finds the word anywhere, while
    // "gtk-?" takes exactly one character after the dash, so "gtk-1" matches and "gtk-12" does
    // not.
    CountingFilter* filter = new CountingFilter(Strings({"*deprecated*", "gtk-?"}));
    // The filter forwards to the target that was active when it was constructed, so the capture
    // has to exist before the filter does.
    EXPECT_EQ(&capture, filter->GetPreviousTarget());
    wxLog* before = wxLog::SetActiveTarget(filter);

    wxLogWarning("this call is deprecated now");
    wxLogWarning("Deprecated in capitals");
    wxLogMessage("gtk-1");
    wxLogMessage("gtk-12");
    wxLogError("plain");
    filter->Flush();

    // SetActiveTarget hands back the old target without deleting it. The filter must stop being
    // the active target before it is deleted, or later log calls would go through a dangling
    // pointer.
    wxLog::SetActiveTarget(before);
    delete filter;

    // Five messages went in and two matched a pattern, which leaves three. The assertion stops the
    // test here on any other count, because the lines below index the entries.
    ASSERT_EQ(3u, capture.GetEntries().size()) << capture.All();
    EXPECT_EQ("Deprecated in capitals", capture.GetEntries()[0].text);
    EXPECT_EQ(wxLOG_Warning, capture.GetEntries()[0].level);
    EXPECT_EQ("gtk-12", capture.GetEntries()[1].text);
    EXPECT_EQ("plain", capture.GetEntries()[2].text);
}

TEST(FilterLog, HookSeesEveryMessageFilteredOrNot)
{
    qmLogCapture capture;
    CountingFilter* filter = new CountingFilter(Strings({"x*"}));
    wxLog* before = wxLog::SetActiveTarget(filter);
    wxLogError("xylophone");
    wxLogError("other");
    wxLog::SetActiveTarget(before);
    // "xylophone" is dropped by "x*", yet the hook has recorded it: the hook runs for filtered
    // messages too, in the order they were logged.
    EXPECT_EQ((Strings({"xylophone", "other"})), filter->m_seen);
    // The star also matches nothing, so "x" alone is filtered. "ax" is not, as the pattern is
    // anchored at the start of the message.
    EXPECT_TRUE(filter->IsFiltered("x"));
    EXPECT_FALSE(filter->IsFiltered("ax"));
    delete filter;
    EXPECT_FALSE(capture.Contains("xylophone"));
    EXPECT_TRUE(capture.Contains("other"));
}

namespace {

struct StatusFrame
{
    StatusFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status");
        frame->CreateStatusBar(2);
        frame->Show();
        helper.SetFrame(frame);
    }
    // The body runs before the members are destroyed, so the helper still exists while the frame
    // is told to go.
    ~StatusFrame() { frame->Destroy(); }
    wxString Field(int n) const { return frame->GetStatusBar()->GetStatusText(n); }
    // Hands the helper a timer event directly, so the effect of an expiry can be checked at once
    // without an event loop or a real wait.
    void Expire()
    {
        wxTimerEvent event(helper.GetTimer());
        helper.ProcessEvent(event);
    }
    wxFrame* frame;
    wxStatusBarHelper helper;
};

} // namespace

TEST(StatusBarHelper, HelpTextReturnsToDefaultTextWhenTheTimerExpires)
{
    StatusFrame f;
    f.helper.SetField(1);
    // The timeout is given in seconds and the timer runs in milliseconds, so 3 becomes the
    // interval of 3000 checked below.
    f.helper.SetTimeout(3);
    f.helper.SetDefaultText("Ready");
    EXPECT_EQ("Ready", f.Field(1));
    EXPECT_EQ("", f.Field(0));

    f.helper.ShowHelpText("Saves the file");
    EXPECT_EQ("Saves the file", f.Field(1));
    EXPECT_TRUE(f.helper.GetTimer().IsRunning());
    EXPECT_EQ(3000, f.helper.GetTimer().GetInterval());
    EXPECT_TRUE(f.helper.GetTimer().IsOneShot());

    // A new default text waits while help is on display.
    f.helper.SetDefaultText("3 words");
    EXPECT_EQ("Saves the file", f.Field(1));

    // With the real timer stopped, the event made by Expire is the one expiry the helper sees. The
    // default text set while help was showing appears now.
    f.helper.StopTimer();
    f.Expire();
    EXPECT_EQ("3 words", f.Field(1));

    // An empty help text ends the help early: the timer stops and the default text comes back
    // without any expiry.
    f.helper.ShowHelpText("Opens a file");
    f.helper.ShowHelpText(wxString());
    EXPECT_FALSE(f.helper.GetTimer().IsRunning());
    EXPECT_EQ("3 words", f.Field(1));
}

TEST(StatusBarHelper, WithoutDefaultTextTheHelpStaysUntilAnEmptyHelpText)
{
    StatusFrame f;
    // No default text is set, so there is nothing to return to and the timer is not started. No
    // field was chosen either, and the text lands in field 0.
    f.helper.ShowHelpText("Help");
    EXPECT_FALSE(f.helper.GetTimer().IsRunning());
    // Even a timer event that arrives anyway leaves the help in place when there is no default
    // text.
    f.Expire();
    EXPECT_EQ("Help", f.Field(0));
    f.helper.ShowHelpText(wxString());
    EXPECT_EQ("", f.Field(0));
}

TEST(StatusBarHelper, HiddenStatusBarOrNoFrameIsLeftAlone)
{
    StatusFrame f;
    // With the bar hidden, neither the default text nor the help is written to the field, and no
    // timer is left running.
    f.frame->GetStatusBar()->Hide();
    f.helper.SetDefaultText("Ready");
    f.helper.ShowHelpText("Help");
    EXPECT_EQ("", f.Field(0));
    EXPECT_FALSE(f.helper.GetTimer().IsRunning());

    wxStatusBarHelper lone;
    lone.ShowHelpText("nothing to show it in");
    EXPECT_FALSE(lone.GetTimer().IsRunning());
}

TEST(AuiNotebookEnh, LiveResizeFlagsAndSplitTabs)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "aui", wxDefaultPosition, wxSize(600, 400));
    wxAuiNotebookEnh* book = new wxAuiNotebookEnh(frame, wxID_ANY);
    frame->Show();
    EXPECT_EQ(457u, book->GetAuiManager().GetFlags());
    EXPECT_EQ(wxString("wxAuiNotebookEnh"), wxString(book->GetClassInfo()->GetClassName()));
    EXPECT_FALSE(book->HasSplitTabs());

    for (const char* name : {"one", "two", "three"})
        book->AddPage(new wxPanel(book), name);
    EXPECT_FALSE(book->HasSplitTabs());

    // Until now the three pages shared one tab row. Index 2 is "three", which moves into a tab row
    // of its own on the right, and that second row is what HasSplitTabs reports.
    book->Split(2, wxRIGHT);
    EXPECT_TRUE(book->HasSplitTabs());
    frame->Destroy();
}
