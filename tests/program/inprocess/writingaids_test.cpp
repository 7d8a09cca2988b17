// The writer's aids in the running program: tips from the Help menu and at start-up, the writing timer
// that keeps running once its dialog is closed, the quotations page, names for characters and the
// writing prompt.
#include "programsession.h"

#include "app/quillmereapp.h"
#include "books/aids/cookies.h"
#include "books/aids/exercises.h"
#include "books/aids/namegenerator.h"
#include "books/aids/timerdialog.h"
#include "books/aids/tipdialog.h"
#include "books/booktoolwindows.h"
#include "controls/countdowntimer.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/statusbar.h"
#include "mainwindow/writingaids.h"
#include "outline/reports/reportwindow.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// The settings the scenarios write and read back are those of the running program, since the
// config comes from its project manager. A scenario may call this only once both exist, because
// each is dereferenced here.
wxConfigBase& WritingAidScenarioConfig()
{
    return *pmProjectManager::GetProjectManager()->GetConfig();
}
} // namespace

// The checks run inside the answer given to the tip dialog, while the menu command waits for it.
// They walk the history forward and back and compare the text at the end with the text at the
// start.
TEST_F(WriterFirstHour, TheTipsFromTheHelpMenuStepForwardAndBackAndKeepTheBooksChosen)
{
    // Quotations off and both kinds of tip on: the history check below relies on this mix, and the
    // end of the scenario checks that two of these switches were left as set here.
    WritingAidScenarioConfig().Write("General/ShowCookieOnStartUp", false);
    WritingAidScenarioConfig().Write("General/ShowWritingTipOnStartUp", true);
    WritingAidScenarioConfig().Write("General/ShowTechTipOnStartUp", true);
    qmDialogAnswerer answers;
    wxString first;
    // Registered before the command is sent, because the command returns only after the dialog has
    // been answered.
    answers.Answer([&](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmTipDialog);
        if (!dialog)
            return wxID_CANCEL;
        // wxWidgets normally calls this when a dialog is initialised. Calling it here makes sure
        // the first tip is in place before the checks read it.
        dialog->TransferDataToWindow();
        EXPECT_EQ(1u, dialog->GetHistory().size());
        first = dialog->GetTipView()->ToText();
        EXPECT_FALSE(first.empty());
        // The writing recipes and the technical tips, not the quotations.
        EXPECT_FALSE(dialog->GetHistory()[0].StartsWith("0:")) << dialog->GetHistory()[0];
        // The history starts with one tip at index 0. Two clicks on Next make it three long with
        // index 2 current, and two on Previous go 2, 1, 0. The text must then equal the first one,
        // so Previous has to bring back the tip already shown and not draw another.
        qmClickButton(dialog, qmTipDialog::ID_NEXT);
        qmClickButton(dialog, qmTipDialog::ID_NEXT);
        EXPECT_EQ(3u, dialog->GetHistory().size());
        qmClickButton(dialog, qmTipDialog::ID_PREVIOUS);
        qmClickButton(dialog, qmTipDialog::ID_PREVIOUS);
        EXPECT_EQ(0, dialog->GetCurrent());
        EXPECT_EQ(first, dialog->GetTipView()->ToText());
        // Cancel is clicked, not just returned, so the dialog's own handling closes it, and the
        // code it set is what the answer passes on.
        qmClickButton(dialog, wxID_CANCEL);
        return dialog->GetReturnCode();
    });
    ASSERT_TRUE(qmProgramCommand(4404));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(1u, answers.GetShownCount());
    // Each default is the opposite of the value expected, so a key that had gone missing would
    // fail the check.
    EXPECT_FALSE(WritingAidScenarioConfig().ReadBool("General/ShowCookieOnStartUp", true));
    EXPECT_TRUE(WritingAidScenarioConfig().ReadBool("General/ShowTechTipOnStartUp", false));
}

// The same call is made twice with only the setting changed, so the setting alone decides whether
// a tip appears.
TEST_F(WriterFirstHour, TheTipsShowAtStartUpWhenTheWriterAskedForThem)
{
    qmDialogAnswerer answers;
    // One answer serves both calls: the first must show nothing and so leaves it unused for the
    // second.
    answers.Answer(wxID_OK);
    WritingAidScenarioConfig().Write("General/ShowTipOnStartUp", false);
    qmProgramMainFrame().ShowStartupTips(true);
    EXPECT_EQ(0u, answers.GetShownCount());

    WritingAidScenarioConfig().Write("General/ShowTipOnStartUp", true);
    qmProgramMainFrame().ShowStartupTips(true);
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Tip", answers.GetShown()[0].title);
    // Switched off again, so the setting does not bring up tips in whatever runs next on this
    // config.
    WritingAidScenarioConfig().Write("General/ShowTipOnStartUp", false);
}

// The countdown belongs to the application and not to the dialog, so it is checked through the
// application's timer after the dialog has gone. A second opening then has to find the same
// countdown.
TEST_F(WriterFirstHour, TheTimerKeepsRunningAfterItsDialogIsClosed)
{
    wxCountdownTimer* timer = qmProgramApp().GetCountdownTimer();
    ASSERT_NE(nullptr, timer);
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmTimerDialog);
        if (!dialog)
            return wxID_CANCEL;
        dialog->TransferDataToWindow();
        // This is the message of an idle timer, so no countdown may be running on entry. That is
        // why the scenarios here that start one stop it at the end.
        EXPECT_EQ("The timer can be used for purposes such as timed writing exercises.", dialog->GetStatusMessage());
        wxDynamicCast(dialog->FindWindow(qmTimerDialog::ID_MINUTES), wxSpinCtrl)->SetValue(25);
        qmClickButton(dialog, qmTimerDialog::ID_START);
        qmClickButton(dialog, wxID_CANCEL);
        return dialog->GetReturnCode();
    });
    ASSERT_TRUE(qmProgramCommand(1538));
    EXPECT_FALSE(qmGetWritingAidHooks().IsTimerDialogOpen());
    EXPECT_TRUE(timer->IsRunning());
    // The timer counts in seconds and the setting in minutes: 25 entered in the dialog gives 25 *
    // 60 = 1500 here and stays 25 in the config.
    EXPECT_EQ(1500, timer->GetDuration());
    EXPECT_EQ(25, WritingAidScenarioConfig().ReadLong("General/TimerMinutes", 0));

    // Opened again it shows the running countdown.
    answers.Answer([](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmTimerDialog);
        // A fatal ASSERT cannot be used in a lambda that returns a value, so the pointer is
        // expected and then tested before use.
        EXPECT_NE(nullptr, dialog);
        if (dialog)
            EXPECT_EQ("The timer is running.", dialog->GetStatusMessage());
        return wxID_CANCEL;
    });
    ASSERT_TRUE(qmProgramCommand(1538));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    // The timer outlives the dialog and this scenario; left running, it could finish in the middle
    // of a later one.
    timer->Stop();
}

// Escape closes the timer dialog whatever the writer clicked before it: a clicked button that the dialog then
// switches off (Start while the timer runs, Stop once it stopped) kept the keys, and Escape did nothing.
TEST_F(WriterFirstHour, EscapeClosesTheTimerDialogWhateverWasClickedBefore)
{
    wxCountdownTimer* timer = qmProgramApp().GetCountdownTimer();
    ASSERT_NE(nullptr, timer);
    struct Clicks
    {
        const char* name;
        std::vector<int> buttons;
    };
    // Each row lists the clicks made before Escape, in order. The first row is the plain case with
    // no click, and the last clicks the Pause button twice because the same button resumes.
    const Clicks cases[] = {
        {"nothing", {}},
        {"Start", {qmTimerDialog::ID_START}},
        {"Start, Stop", {qmTimerDialog::ID_START, qmTimerDialog::ID_STOP}},
        {"Start, Pause", {qmTimerDialog::ID_START, qmTimerDialog::ID_PAUSE}},
        {"Start, Pause, Resume", {qmTimerDialog::ID_START, qmTimerDialog::ID_PAUSE, qmTimerDialog::ID_PAUSE}},
    };
    for (const Clicks& clicks : cases)
    {
        SCOPED_TRACE(clicks.name);
        bool closed = false;
        qmDialogAnswerer answers;
        // Escape is pressed as a key and not sent to the dialog, so it arrives only if the
        // keyboard focus is somewhere that passes it on. If an ASSERT fails in here, only this
        // lambda is left; closed then stays false and the check after the command fails too.
        qmAnswerWithRealEvents(answers, [&clicks, &closed](wxDialog& dialog) {
            ASSERT_TRUE(wxDynamicCast(&dialog, qmTimerDialog));
            for (int id : clicks.buttons)
            {
                wxWindow* button = dialog.FindWindow(id);
                // Which buttons are enabled depends on the click before, so each click is settled
                // before the next button is looked at.
                ASSERT_TRUE(button && button->IsEnabled());
                qmClickWindow(button);
                qmSettleWindows();
            }
            qmPressKey(WXK_ESCAPE);
            qmSettleWindows();
            // Read while the dialog still exists: once Escape has ended it, it is no longer modal.
            closed = !dialog.IsModal();
        });
        ASSERT_TRUE(qmProgramCommand(1538));
        EXPECT_EQ(1u, answers.GetShownCount());
        EXPECT_TRUE(closed) << "Escape left the dialog open";
        // The next row needs an idle timer, as Start is switched off while one runs and the check
        // for an enabled button would fail.
        timer->Stop();
    }
}

// The status bar's digits hear the end of a countdown before the notice does: with the notice up they read
// "000 00", not the last second before it.
TEST_F(WriterFirstHour, TheStatusBarShowsTheCountdownEndedBeforeTheNoticeComes)
{
    wxCountdownTimer* timer = qmProgramApp().GetCountdownTimer();
    ASSERT_NE(nullptr, timer);
    auto* bar = dynamic_cast<cnStatusBar*>(qmProgramMainFrame().GetStatusBar());
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->GetTimerDisplay());
    ASSERT_TRUE(timer->StartCountdown(60, -1, wxT("Sprint"), wxT("Done.")));
    // Three digits of minutes, a space and two of seconds: 60 seconds read "001 00".
    EXPECT_EQ("001 00", bar->GetTimerDisplay()->GetDigitText());
    // A tick made by hand, with 1 second left and 59 gone of the 60, spares the scenario the real
    // wait.
    wxCountdownEvent second(-1, wxEVT_COUNTDOWN_TICK, 1, 59, true);
    timer->SendEvent(second);
    EXPECT_EQ("000 01", bar->GetTimerDisplay()->GetDigitText());

    qmDialogAnswerer answers;
    wxString shownWithNotice;
    answers.Answer([&](wxDialog*) -> int {
        // The digits are copied while the notice is up. Read after the command they would show
        // "000 00" in either order and prove nothing about which came first.
        shownWithNotice = bar->GetTimerDisplay()->GetDigitText();
        return wxID_CANCEL;
    });
    wxCountdownEvent finished(-1, wxEVT_COUNTDOWN_FINISHED, 0, 60, true);
    timer->SendEvent(finished);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("000 00", shownWithNotice);
    // The finish was sent by hand, so the real countdown may still have most of its minute to go.
    timer->Stop();
}

TEST_F(WriterFirstHour, TheQuotationsPageDrawsANewQuotationOnSpace)
{
    auto* cookies = wxDynamicCast(qmProgramMainFrame().m_cookiesWindow, qmCookieContainerWindow);
    ASSERT_NE(nullptr, cookies);
    const wxString before = cookies->GetHtmlWindow()->ToText();
    EXPECT_FALSE(before.empty());
    // The key event goes straight to the window's handler, so the page needs neither the focus nor
    // to be in front.
    wxKeyEvent space(wxEVT_CHAR);
    space.m_keyCode = WXK_SPACE;
    cookies->GetEventHandler()->ProcessEvent(space);
    EXPECT_NE(before, cookies->GetHtmlWindow()->ToText());
    // An empty page would also differ from the text before, so the new text is checked for content
    // as well.
    EXPECT_FALSE(cookies->GetHtmlWindow()->ToText().empty());
}

// The page is followed from Generate through Add to Clear, with the config read after the last two
// to see that the candidates are stored at once.
TEST_F(WriterFirstHour, NamesAreGeneratedFromTheShippedListsAndKeptAsCandidates)
{
    auto* container = wxDynamicCast(qmProgramMainFrame().m_nameGeneratorWindow, qmNameGeneratorContainerWindow);
    ASSERT_NE(nullptr, container);
    qmNameGeneratorWindow* names = container->GetPanel();
    qmDialogAnswerer answers;
    ASSERT_TRUE(qmClickButton(names, qmNameGeneratorWindow::ID_GENERATE));
    // No answer is prepared: generating a name must not bring up any dialog, such as one about a
    // missing list.
    EXPECT_EQ(0u, answers.GetShownCount());
    const wxString forename = wxDynamicCast(names->FindWindow(qmNameGeneratorWindow::ID_FORENAME), wxTextCtrl)->GetValue();
    const wxString surname = wxDynamicCast(names->FindWindow(qmNameGeneratorWindow::ID_SURNAME), wxTextCtrl)->GetValue();
    ASSERT_NE(nullptr, names->GetData());
    // The forename is looked for in the male list only, so the page must be set to male names when
    // Generate is clicked.
    EXPECT_NE(wxNOT_FOUND, names->GetData()->m_maleNames.Index(forename)) << forename;
    EXPECT_NE(wxNOT_FOUND, names->GetData()->m_surnames.Index(surname)) << surname;
    EXPECT_GE(names->GetData()->m_femaleNames.size(), 20u);

    ASSERT_TRUE(qmClickButton(names, qmNameGeneratorWindow::ID_ADD));
    EXPECT_EQ(forename + " " + surname, WritingAidScenarioConfig().Read("Names/UserNames", ""));
    ASSERT_TRUE(qmClickButton(names, qmNameGeneratorWindow::ID_CLEAR));
    // The default "x" tells a stored empty list from a missing key, which would read as "x" and
    // fail.
    EXPECT_EQ("", WritingAidScenarioConfig().Read("Names/UserNames", "x"));
}

TEST_F(WriterFirstHour, AWritingPromptNeedsAnOpenBookAndDrawsItsCharactersFromTheNamesPage)
{
    {
        // An answerer of its own for the refusal, so its count of one box is not mixed with the
        // dialog that follows.
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(1532));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Please create or open a notebook or journal first.", answers.GetShown()[0].message);
    }

    // The prompt dialog itself, as the command shows it once a book is open.
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmExerciseDialog);
        if (!dialog)
            return wxID_CANCEL;
        dialog->TransferDataToWindow();
        // Runs the update handlers now instead of at the next idle time, so the enabled state of
        // the insert buttons is current when checked.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(dialog->FindWindow(qmExerciseDialog::ID_INSERT_JOURNAL)->IsEnabled());
        // Setting the selection in code sends no event, so the chosen type takes effect through
        // the click on New Prompt.
        wxDynamicCast(dialog->FindWindow(qmExerciseDialog::ID_PROMPT_TYPE), wxChoice)
            ->SetSelection(qmExerciseDialog::PROMPT_CHARACTER_SKETCH);
        qmClickButton(dialog, qmExerciseDialog::ID_NEW_PROMPT);
        qmClickButton(dialog, wxID_CANCEL);
        return dialog->GetReturnCode();
    });
    wxString prompt;
    bool timedWriting = true;
    EXPECT_EQ(wxID_CANCEL, qmGetWritingAidHooks().RunWritingPromptDialog(&qmProgramMainFrame(), "Writing Prompt",
                                                                         wxDEFAULT_DIALOG_STYLE, prompt, timedWriting));
    // Cancel still hands back the prompt that was drawn, and leaves timed writing on as it was
    // passed in.
    EXPECT_TRUE(prompt.Contains(" ")) << prompt;
    EXPECT_TRUE(timedWriting);
}

// One prompt is followed from the dialog into the journal's text and on to the countdown it
// starts, whose end opens the timer dialog.
TEST_F(WriterFirstHour, AWritingPromptGoesIntoTheOpenJournalAndStartsTheTimedWriting)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* journal = frame.GetJournalContainer()
                        ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow)
                        : nullptr;
    ASSERT_NE(nullptr, journal);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Prompts.qmj")), true));
    WritingAidScenarioConfig().Write("General/TimerMinutes", 20L);

    qmDialogAnswerer answers;
    wxString shownPrompt;
    answers.Answer([&](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmExerciseDialog);
        if (!dialog)
            return wxID_CANCEL;
        dialog->TransferDataToWindow();
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(dialog->FindWindow(qmExerciseDialog::ID_INSERT_JOURNAL)->IsEnabled());
        EXPECT_FALSE(dialog->FindWindow(qmExerciseDialog::ID_INSERT_NOTEBOOK)->IsEnabled());
        wxDynamicCast(dialog->FindWindow(qmExerciseDialog::ID_PROMPT_TYPE), wxChoice)
            ->SetSelection(qmExerciseDialog::PROMPT_GOAL_AND_OBSTACLE);
        qmClickButton(dialog, qmExerciseDialog::ID_NEW_PROMPT);
        // Taken before Insert is clicked, since that click ends the dialog.
        shownPrompt = dialog->GetPromptText();
        qmClickButton(dialog, qmExerciseDialog::ID_INSERT_JOURNAL);
        return dialog->GetReturnCode();
    });
    ASSERT_TRUE(qmProgramCommand(1532));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_TRUE(shownPrompt.Contains("Goal: ")) << shownPrompt;
    // Only the first line is searched for, so the check does not depend on how the editor keeps
    // the line breaks of a longer prompt.
    EXPECT_NE(wxNOT_FOUND, journal->GetRichTextEditor()->GetValue().Find(shownPrompt.BeforeFirst('\n')));

    // Timed writing was left on: the countdown of the stored minutes runs with the prompt as its task.
    wxCountdownTimer* timer = qmProgramApp().GetCountdownTimer();
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(20 * 60, timer->GetDuration());
    EXPECT_TRUE(timer->GetMessage().Contains("Congratulations!"));

    // When it runs out the bell rings and the timer dialog opens on its finishing message.
    answers.Answer([](wxDialog* shown) -> int {
        auto* dialog = wxDynamicCast(shown, qmTimerDialog);
        EXPECT_NE(nullptr, dialog);
        if (dialog)
            EXPECT_TRUE(dialog->GetStatusMessage().Contains("You have finished your 20 minutes of writing."))
                << dialog->GetStatusMessage();
        return wxID_CANCEL;
    });
    // The end is again sent by hand, this time directly to the application, with 20 * 60 = 1200
    // seconds gone to match the 20 minutes in the message.
    wxCountdownEvent finished(-1, wxEVT_COUNTDOWN_FINISHED, 0, 20 * 60, true);
    finished.m_listener = &qmProgramApp();
    qmProgramApp().ProcessEvent(finished);
    // Two dialogs in all: the prompt and then the timer.
    EXPECT_EQ(2u, answers.GetShownCount());
    timer->Stop();

    // Set only after the count, for whatever closing the changed journal may ask. The book must be
    // closed because the scenario about a prompt without a book needs none open.
    answers.SetFallback(wxID_NO);
    EXPECT_TRUE(journal->CloseBook(false));
}
