// The main window's writing aids: the writing prompt (a random subject inserted into the journal or the
// notebook, optionally followed by a timed writing period on the application's countdown timer), the
// writing-timer dialog and the tips shown at start-up.
//
// The dialogs, the book windows and the tip provider come with the journal and notebook tools; the main
// window reaches them through qmWritingAidHooks. Until those tools install their answers the defaults say
// no book is open, no dialog can be shown and no tip file exists, so the prompt only tells the writer to
// open a book and the timer and tip windows do not appear.
//
// Contract: install with qmSetWritingAidHooks (not owned; uninstall with null before destroying them).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class qmMainFrame;
class wxCountdownTimer;
class wxRichTextCtrl;
class wxWindow;

// End codes of the writing prompt dialog.
enum
{
    qmWRITING_PROMPT_INSERT_JOURNAL = 4903,
    qmWRITING_PROMPT_INSERT_NOTEBOOK = 4904,
    qmWRITING_PROMPT_CANCEL = 5101
};

// States the timer dialog's status line shows.
enum
{
    qmTIMER_STATUS_PAUSED = 1,
    // The countdown has run out.
    qmTIMER_STATUS_FINISHED = 2,
    qmTIMER_STATUS_NONE = 3,
    qmTIMER_STATUS_RUNNING = 7,
    // Card-timing mode: the card editor's stopwatch counts up, and the status line says how.
    qmTIMER_STATUS_CARD_TIMING = 8
};

class qmWritingAidHooks
{
public:
    virtual ~qmWritingAidHooks() = default;

    // The page editor of the journal's (qmWRITING_PROMPT_INSERT_JOURNAL) or notebook's
    // (qmWRITING_PROMPT_INSERT_NOTEBOOK) book window in the frame while a book is open there; else null.
    virtual wxRichTextCtrl* GetOpenBookEditor(qmMainFrame* frame, int book) { return nullptr; }
    // Brings that book's tool page to the front.
    virtual void ShowBookWindow(qmMainFrame* frame, int book);
    // Shows the writing prompt dialog modally with timed writing on; gives its end code, the chosen prompt
    // and whether timed writing is still on when it closes.
    virtual int RunWritingPromptDialog(wxWindow* parent, const wxString& title, long style, wxString& prompt,
                                       bool& timedWriting)
    {
        return qmWRITING_PROMPT_CANCEL;
    }
    // Whether the timer dialog is installed; the Timer command is greyed while it is not.
    virtual bool HasTimerDialog() { return false; }
    // Shows the timer dialog over the timer modally, its status line showing the state (see the enum).
    virtual void RunTimerDialog(wxCountdownTimer& timer, wxWindow* parent, int id, const wxString& title,
                                const wxSize& size, long style, int status)
    {
    }
    // Whether the timer dialog (there is at most one) is open.
    virtual bool IsTimerDialogOpen() { return false; }
    // Tip files 1 (writing cookies), 2 (writing tips), 3 (technical tips) of the application's tip provider.
    virtual bool HasTipFile(int number) { return false; }
    virtual bool IsTipFileSelected(int number) { return false; }
    virtual void SelectTipFile(int number, bool selected) {}
    // Creates the tip window over the tip provider and, when that worked, shows it modally; showAtStartup
    // goes in as its option and comes back as the writer left it. False when it could not be created.
    virtual bool RunTipDialog(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style,
                              bool& showAtStartup)
    {
        return false;
    }
    // The application's countdown timer, or null.
    virtual wxCountdownTimer* GetCountdownTimer();
};

// Installs the hooks (not owned; null restores the defaults). Returns the previous installation.
qmWritingAidHooks* qmSetWritingAidHooks(qmWritingAidHooks* hooks);
qmWritingAidHooks& qmGetWritingAidHooks();

// The finish message of a timed writing period on the prompt (HTML; the prompt is escaped).
wxString qmWritingPromptFinishMessage(int minutes, const wxString& prompt);
