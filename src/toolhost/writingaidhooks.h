// What the main window's writing aids need of the journal and notebook tools: the writing prompt dialog,
// the book windows to insert a prompt into, the writing-timer dialog and the tip provider.
//
// The tools add their answers; until then the defaults say no book is open, no dialog can be shown and no
// tip file exists. The rule of hooklist.h holds: hooks answer what they override and call the base class's
// method for what they do not (another tool's book), which hands it to the next hooks.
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
    virtual wxRichTextCtrl* GetOpenBookEditor(qmMainFrame* frame, int book);
    // Brings that book's tool page to the front.
    virtual void ShowBookWindow(qmMainFrame* frame, int book);
    // Shows the writing prompt dialog modally with timed writing on; gives its end code, the chosen prompt
    // and whether timed writing is still on when it closes.
    virtual int RunWritingPromptDialog(wxWindow* parent, const wxString& title, long style, wxString& prompt,
                                       bool& timedWriting);
    // Whether the timer dialog is installed; the Timer command is greyed while it is not.
    virtual bool HasTimerDialog();
    // Shows the timer dialog over the timer modally, its status line showing the state (see the enum).
    virtual void RunTimerDialog(wxCountdownTimer& timer, wxWindow* parent, int id, const wxString& title,
                                const wxSize& size, long style, int status);
    // Whether the timer dialog (there is at most one) is open.
    virtual bool IsTimerDialogOpen();
    // Tip files 1 (writing cookies), 2 (writing tips), 3 (technical tips) of the application's tip provider.
    virtual bool HasTipFile(int number);
    virtual bool IsTipFileSelected(int number);
    virtual void SelectTipFile(int number, bool selected);
    // Creates the tip window over the tip provider and, when that worked, shows it modally; showAtStartup
    // goes in as its option and comes back as the writer left it. False when it could not be created.
    virtual bool RunTipDialog(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style,
                              bool& showAtStartup);
    // The application's countdown timer, or null.
    virtual wxCountdownTimer* GetCountdownTimer();

protected:
    // The hooks added after these ones; null after the last (the defaults answer).
    qmWritingAidHooks* NextHooks() const;
};

// Adds hooks (not owned; adding them twice keeps one entry); removing them leaves the others.
void qmAddWritingAidHooks(qmWritingAidHooks* hooks);
void qmRemoveWritingAidHooks(qmWritingAidHooks* hooks);
// Makes the hooks the only ones (null: none); returns the hooks added first before.
qmWritingAidHooks* qmSetWritingAidHooks(qmWritingAidHooks* hooks);
// The hooks added first, which hand on what they do not answer; the defaults without any.
qmWritingAidHooks& qmGetWritingAidHooks();
