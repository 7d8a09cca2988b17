/*
 * Exercises the main window's writing prompt, timer and start-up tips without running their real
 * dialogs. A test builds a WritingAidFixture from configuration text, sets the fields of its
 * WritingAidTestHooks to what the user would choose, and calls the frame's method directly. The
 * frame reaches editors, dialogs and the countdown timer through those hooks, which record what
 * they were asked and return the prepared answers. The checks then compare the records with the
 * editor text, the timer's state and the configuration keys left behind.
 */
#include "mainwindow/writingaids.h"

#include "controls/countdowntimer.h"
#include "mainwindow/mainframe.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

namespace
{
// The journal and notebook tools, their prompt, timer and tip dialogs as the test sets them up.
class WritingAidTestHooks : public qmWritingAidHooks
{
public:
    WritingAidTestHooks() { qmSetWritingAidHooks(this); }
    ~WritingAidTestHooks() override { qmSetWritingAidHooks(nullptr); }

    wxRichTextCtrl* GetOpenBookEditor(qmMainFrame* frame, int book) override
    {
        askedFrames.push_back(frame);
        // Any value other than the journal constant gets the notebook. Both pointers start as
        // null, which stands for a book that is not open.
        return book == qmWRITING_PROMPT_INSERT_JOURNAL ? journal : notebook;
    }
    void ShowBookWindow(qmMainFrame*, int book) override { shownBooks.push_back(book); }
    int RunWritingPromptDialog(wxWindow*, const wxString& title, long, wxString& prompt, bool& timedWriting) override
    {
        promptTitle = title;
        // The dialog has to be offered timed writing switched on. Prompt and flag are then
        // overwritten through the references, as a user's choice would be.
        EXPECT_TRUE(timedWriting);
        prompt = chosenPrompt;
        timedWriting = keepTimedWriting;
        return promptResult;
    }
    void RunTimerDialog(wxCountdownTimer&, wxWindow*, int id, const wxString& title, const wxSize& size, long,
                        int status) override
    {
        // Packs a call into one string for comparison, such as "23500 Quillmere Timer 400x300 3":
        // id, title, size and status.
        timerDialogs.push_back(std::to_string(id) + " " + title.ToStdString() + " " + std::to_string(size.x) + "x" +
                               std::to_string(size.y) + " " + std::to_string(status));
    }
    bool HasTipFile(int) override { return true; }
    // Tip files are numbered from 1 to 3 while the array starts at 0, so number 1 reads the first
    // element. There is no range check.
    bool IsTipFileSelected(int number) override { return tipSelected[number - 1]; }
    void SelectTipFile(int number, bool selected) override { tipSelected[number - 1] = selected; }
    bool RunTipDialog(wxWindow*, int id, const wxString& title, const wxSize&, long, bool& showAtStartup) override
    {
        tipDialogs.push_back(std::to_string(id) + " " + title.ToStdString());
        // Taken before the simulated user changes anything, so it shows what the frame
        // preselected. "001" means that only the third kind was ticked.
        offeredSelection = std::string(tipSelected[0] ? "1" : "0") + (tipSelected[1] ? "1" : "0") +
                           (tipSelected[2] ? "1" : "0");
        if (userTogglesStartup)
            showAtStartup = !showAtStartup;
        if (userPicksCookies)
            tipSelected[0] = true;
        // The choices go back through the reference and tipSelected even when this is false, so
        // the caller has to check the result before storing them.
        return tipDialogCreated;
    }
    wxCountdownTimer* GetCountdownTimer() override { return &timer; }

    wxRichTextCtrl* journal = nullptr;
    wxRichTextCtrl* notebook = nullptr;
    std::vector<qmMainFrame*> askedFrames;
    std::vector<int> shownBooks;
    wxString promptTitle;
    wxString chosenPrompt = wxT("a <storm> at sea");
    bool keepTimedWriting = true;
    int promptResult = qmWRITING_PROMPT_INSERT_JOURNAL;
    std::vector<std::string> timerDialogs;
    bool tipSelected[3] = {false, false, false};
    std::vector<std::string> tipDialogs;
    std::string offeredSelection;
    bool userTogglesStartup = false;
    bool userPicksCookies = false;
    bool tipDialogCreated = true;
    wxCountdownTimer timer;
};

struct WritingAidFixture
{
    explicit WritingAidFixture(const char* settings = "")
    {
        wxStringInputStream stream(wxString::FromUTF8(settings));
        config = new wxFileConfig(stream);
        manager.SetConfig(config);
        // Built in the constructor's body, after all members exist, so the hooks are already
        // registered when the frame is made.
        frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    }
    ~WritingAidFixture()
    {
        // The countdown ends and the frame is deleted here, while the hooks and manager are still
        // alive; the members are destroyed only after this body.
        hooks.timer.Stop();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxRichTextCtrl* MakeEditor(const wxString& text)
    {
        // The editor is a child of the frame and is deleted with it, so a test that makes several
        // need not free the earlier ones.
        auto* editor = new wxRichTextCtrl(frame, wxID_ANY);
        editor->SetValue(text);
        return editor;
    }

    // The four tip keys as stored: "-" absent, else 0 or 1, in the order tips, cookies, writing, technical.
    std::string TipKeys() const
    {
        std::string keys;
        for (const char* key : {"General/ShowTipOnStartUp", "General/ShowCookieOnStartUp",
                                "General/ShowWritingTipOnStartUp", "General/ShowTechTipOnStartUp"})
        {
            bool value = false;
            // HasEntry is asked first because a missing key and a stored 0 would both leave value
            // at false, yet the tests have to tell "-" from "0".
            keys += !config->HasEntry(key) ? "-" : (config->Read(key, &value) && value ? "1" : "0");
        }
        return keys;
    }

    pmProjectManager manager;
    wxFileConfig* config = nullptr;
    qmMainFrame* frame = nullptr;
    WritingAidTestHooks hooks;
    qmDialogAnswerer answerer;
};
} // namespace

TEST(WritingAids, StartupTipsTable)
{
    // Each row gives the stored settings, how the tips are called, what the user does, and the
    // expected outcome. In the fifth row only writing tips are stored, so "010" is offered; the
    // user turns start-up on and adds cookies, giving "111-", where the untouched technical key
    // stays absent.
    struct Case
    {
        const char* settings;
        bool atStartup;
        bool togglesStartup;
        bool picksCookies;
        bool created;
        const char* offered; // null: no tip window
        const char* keysAfter;
    } cases[] = {
        // Nothing stored: no window at start-up; the Tips command shows technical tips.
        {"", true, false, false, true, nullptr, "----"},
        {"", false, false, false, true, "001", "---1"},
        // Shown at start-up with the stored kinds; only changed keys are written.
        {"[General]\nShowTipOnStartUp=1\nShowCookieOnStartUp=1\n", true, false, false, true, "100", "11--"},
        {"[General]\nShowTipOnStartUp=1\nShowCookieOnStartUp=1\n", true, true, false, true, "100", "01--"},
        {"[General]\nShowWritingTipOnStartUp=1\n", false, true, true, true, "010", "111-"},
        // A tip window that cannot be made changes nothing.
        {"", false, true, true, false, "001", "----"},
    };
    for (const Case& c : cases)
    {
        // A new fixture for each row keeps the keys written by one case out of the next.
        WritingAidFixture f(c.settings);
        f.hooks.userTogglesStartup = c.togglesStartup;
        f.hooks.userPicksCookies = c.picksCookies;
        f.hooks.tipDialogCreated = c.created;
        f.frame->ShowStartupTips(c.atStartup);
        SCOPED_TRACE(std::string(c.settings) + (c.atStartup ? " at start-up" : " command"));
        if (!c.offered)
            EXPECT_TRUE(f.hooks.tipDialogs.empty());
        else
        {
            ASSERT_EQ(1u, f.hooks.tipDialogs.size());
            EXPECT_EQ("9400 Tip", f.hooks.tipDialogs[0]);
            EXPECT_EQ(c.offered, f.hooks.offeredSelection);
        }
        EXPECT_EQ(c.keysAfter, f.TipKeys());
    }
}

TEST(WritingAids, PromptNeedsAnOpenBook)
{
    WritingAidFixture f;
    EXPECT_TRUE(f.frame->ShowWritingPrompt());
    ASSERT_EQ(1u, f.answerer.GetShownCount());
    EXPECT_EQ("Please create or open a notebook or journal first.", f.answerer.GetShown()[0].message);
    // The title is still empty, so the prompt dialog was never reached; the message was all that
    // was shown.
    EXPECT_TRUE(f.hooks.promptTitle.empty());

    // Only the notebook open and the journal chosen: nothing inserted, no timer.
    f.hooks.notebook = f.MakeEditor("page");
    EXPECT_TRUE(f.frame->ShowWritingPrompt());
    EXPECT_EQ("Writing Prompt", f.hooks.promptTitle);
    EXPECT_EQ("page", f.hooks.notebook->GetValue());
    EXPECT_FALSE(f.hooks.timer.IsRunning());
    EXPECT_TRUE(f.hooks.shownBooks.empty());

    f.hooks.promptResult = qmWRITING_PROMPT_CANCEL;
    // Of the outcomes in this test only cancelling returns false. Having no open book, or none of
    // the chosen kind, still returns true.
    EXPECT_FALSE(f.frame->ShowWritingPrompt());
}

TEST(WritingAids, PromptIsInsertedSelectedAndTimed)
{
    WritingAidFixture f("[General]\nTimerMinutes=1\n");
    // The prompt starts a paragraph of its own after the caret's paragraph, unless that one is empty.
    const struct
    {
        const char* page;
        long caret;
        const char* inserted;
        // Start of the expected selection. For "Rain.\nWind." with the caret at 2, the first
        // paragraph ends at 5 and the line break takes that place, so the prompt starts at 6 and,
        // being 16 characters long, ends at 22.
        long from;
    } cases[] = {{"Today ", 6, "Today \na <storm> at sea", 7},
                 {"Rain.\nWind.", 2, "Rain.\na <storm> at sea\nWind.", 6},
                 {"Rain.\n", 6, "Rain.\na <storm> at sea", 6},
                 {"", 0, "a <storm> at sea", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        f.hooks.journal = f.MakeEditor(c.page);
        f.hooks.journal->SetInsertionPoint(c.caret);
        f.hooks.shownBooks.clear();
        // A paused countdown gives way to the new period.
        f.hooks.timer.StartCountdown(600, 7, "old", "old message");
        f.hooks.timer.Pause();
        EXPECT_TRUE(f.frame->ShowWritingPrompt());

        EXPECT_EQ(c.inserted, f.hooks.journal->GetValue());
        long from = 0, to = 0;
        f.hooks.journal->GetSelection(&from, &to);
        EXPECT_EQ(c.from, from);
        EXPECT_EQ(c.from + 16, to);
        EXPECT_EQ(std::vector<int>{qmWRITING_PROMPT_INSERT_JOURNAL}, f.hooks.shownBooks);
    }

    EXPECT_TRUE(f.hooks.timer.IsRunning());
    EXPECT_FALSE(f.hooks.timer.IsPaused());
    // TimerMinutes=1 gives 60 seconds. Duration, id and name all differ from the paused
    // countdown's 600, 7 and "old", so leftovers would show.
    EXPECT_EQ(60, f.hooks.timer.GetDuration());
    EXPECT_EQ(-1, f.hooks.timer.GetId());
    EXPECT_EQ("Write on the subject, a <storm> at sea", f.hooks.timer.GetName());
    // The message is HTML, so the prompt's angle brackets are escaped in it; otherwise "<storm>"
    // would be read as a tag. The timer's name above is plain text and keeps them.
    EXPECT_EQ("<font color=\"red\"><b>Congratulations!</b></font> You have finished your 1 minutes of writing.<P>"
              "Your subject was: a &lt;storm&gt; at sea<P>You can give yourself some more time by clicking "
              "<b>Start</b>, or just close this dialog.",
              f.hooks.timer.GetMessage());

    // Timed writing switched off in the dialog: the prompt only.
    f.hooks.timer.Stop();
    f.hooks.keepTimedWriting = false;
    EXPECT_TRUE(f.frame->ShowWritingPrompt());
    EXPECT_FALSE(f.hooks.timer.IsRunning());
}

TEST(WritingAids, PromptFromAFurtherWindowRunsInThePrimary)
{
    WritingAidFixture f;
    auto* further = new qmMainFrame(false, true, nullptr, nullptr, qmID_MAIN_FRAME, "further", wxPoint(0, 0),
                                    wxSize(300, 200), wxDEFAULT_FRAME_STYLE);
    f.hooks.promptResult = qmWRITING_PROMPT_CANCEL;
    // An open journal is needed to get as far as the prompt dialog, which is then cancelled, so
    // nothing is inserted.
    f.hooks.journal = f.MakeEditor("");
    EXPECT_FALSE(further->ShowWritingPrompt());
    ASSERT_FALSE(f.hooks.askedFrames.empty());
    EXPECT_EQ(f.frame, f.hooks.askedFrames[0]);
    // The fixture destroys only its own frame, so this one is queued here and deleted when the
    // fixture processes idle time.
    further->Destroy();
}

TEST(WritingAids, TimerDialogShowsTheTimersState)
{
    WritingAidFixture f;
    // Called before any countdown, while one runs and while it is paused; the status passed to the
    // dialog is 3, 7 and 1 in that order.
    f.frame->ShowTimerDialog();
    f.hooks.timer.StartCountdown(60, -1, "task", "done");
    f.frame->ShowTimerDialog();
    f.hooks.timer.Pause();
    f.frame->ShowTimerDialog();
    EXPECT_EQ((std::vector<std::string>{"23500 Quillmere Timer 400x300 3", "23500 Quillmere Timer 400x300 7",
                                        "23500 Quillmere Timer 400x300 1"}),
              f.hooks.timerDialogs);
}
