/*
 * Runs the writing prompt, the timer dialogs and the tip dialog for the main window, reaching the
 * tools' windows through qmGetWritingAidHooks(). The prompt needs an open book, asks for a
 * subject, inserts it into the chosen book's editor and can then start the countdown timer that
 * the two timer dialogs also work on. Without a timer those steps end quietly. Settings come from
 * a single store that may be null, so reads fall back to defaults and the tip choices are written
 * only when the store exists.
 */
#include "mainwindow/writingaids.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "controls/countdowntimer.h"
#include "foundation/encodings/accents.h"
#include "mainwindow/mainframe.h"
#include "projects/projectmanager.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
// The tip kinds' keys, by tip file number.
const wxChar* const kWritingAidTipKeys[] = {wxT("General/ShowCookieOnStartUp"),
                                            wxT("General/ShowWritingTipOnStartUp"),
                                            wxT("General/ShowTechTipOnStartUp")};
// The overall switch for tips at start-up; the keys above only choose which tip files take part.
const wxChar* const kWritingAidShowTipsKey = wxT("General/ShowTipOnStartUp");

// The configuration store the settings of the writing aids live in: the project manager's, else the
// program's global one.
wxConfigBase* WritingAidConfig()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        return manager->GetConfig();
    // False keeps wxWidgets from creating a store on demand, so the result can be null and callers
    // have to check it.
    return wxConfigBase::Get(false);
}

// A null store, a missing key and a stored false all give false.
bool WritingAidReadFlag(wxConfigBase* config, const wxString& key)
{
    bool value = false;
    return config && config->Read(key, &value, false) && value;
}

// The prompt starts a paragraph of its own after the one holding the caret: written at the caret it
// would run into the writer's sentence.
void WritingAidInsertPrompt(wxRichTextCtrl& editor, const wxString& prompt)
{
    // The length counts the paragraph's end position. An empty paragraph therefore has length 1
    // and takes the prompt directly, while one with three letters has length 4 and gets a new
    // paragraph after it.
    const wxRichTextParagraph* paragraph = editor.GetBuffer().GetParagraphAtPosition(editor.GetInsertionPoint());
    if (paragraph && paragraph->GetRange().GetLength() > 1)
    {
        editor.SetInsertionPoint(paragraph->GetRange().GetEnd());
        editor.Newline();
    }
    // Read after the possible new paragraph, so that the selection covers exactly the prompt and
    // typing replaces it.
    const long start = editor.GetInsertionPoint();
    editor.WriteText(prompt);
    editor.SetSelection(start, start + long(prompt.length()));
}

void WritingAidStartTimedWriting(const wxString& prompt)
{
    wxCountdownTimer* timer = qmGetWritingAidHooks().GetCountdownTimer();
    if (!timer)
        return;
    // The default holds without a store or a key; 15 minutes are passed on as 15 * 60 = 900.
    long minutes = 15;
    if (wxConfigBase* config = WritingAidConfig())
        config->Read(wxT("General/TimerMinutes"), &minutes, 15);
    // A period still running or paused is given up, since the timer serves one prompt at a time.
    if (timer->IsRunning() || timer->IsPaused())
        timer->Stop();
    timer->StartCountdown(int(minutes) * 60, -1, wxT("Write on the subject, ") + prompt,
                          qmWritingPromptFinishMessage(int(minutes), prompt));
}
} // namespace

wxString qmWritingPromptFinishMessage(int minutes, const wxString& prompt)
{
    // The prompt comes from the writer's editable word lists: it is text, not markup.
    wxString subject = prompt;
    wxEscapeHtmlText(subject);
    // Only the fixed text passes through Format. The subject is appended afterwards, so a percent
    // sign in it is not read as a format directive.
    return wxString::Format(wxT("<font color=\"red\"><b>Congratulations!</b></font> You have finished your %d ")
                            wxT("minutes of writing."),
                            minutes) +
           wxT("<P>") + wxT("Your subject was: ") + subject + wxT("<P>") +
           wxT("You can give yourself some more time by clicking <b>Start</b>, or just close this dialog.");
}

// Returns false only when the prompt dialog is cancelled; having no open book, an unexpected
// result or no editor for the chosen book all return true.
bool qmMainFrame::ShowWritingPrompt()
{
    // A secondary window hands the request to the primary one. The comparison with this prevents
    // endless recursion, and if no other window is found this one carries on itself.
    if (!IsPrimary())
    {
        qmMainFrame* primary = GetMainFrame();
        if (primary && primary != this)
            return primary->ShowWritingPrompt();
    }
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    if (!hooks.GetOpenBookEditor(this, qmWRITING_PROMPT_INSERT_JOURNAL) &&
        !hooks.GetOpenBookEditor(this, qmWRITING_PROMPT_INSERT_NOTEBOOK))
    {
        qmQuillmereApp* app = qmFindQuillmereApp();
        wxMessageBox(_("Please create or open a notebook or journal first."),
                     app ? app->GetProductName() : wxString(_("Quillmere")), wxOK | wxICON_INFORMATION,
                     GetDialogParent(this));
        return true;
    }
    wxString prompt;
    bool timedWriting = true;
    const int result = hooks.RunWritingPromptDialog(GetDialogParent(this), _("Writing Prompt"),
                                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, prompt, timedWriting);
    if (result == qmWRITING_PROMPT_CANCEL)
        return false;
    if (result != qmWRITING_PROMPT_INSERT_JOURNAL && result != qmWRITING_PROMPT_INSERT_NOTEBOOK)
        return true;
    // One open book is enough to reach this point, but the result may name the other one. Its
    // editor is then null, nothing is inserted and no timer starts.
    wxRichTextCtrl* editor = hooks.GetOpenBookEditor(this, result);
    if (!editor)
        return true;
    WritingAidInsertPrompt(*editor, prompt);
    hooks.ShowBookWindow(this, result);
    if (timedWriting)
        WritingAidStartTimedWriting(prompt);
    return true;
}

void qmMainFrame::ShowTimerDialog()
{
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    wxCountdownTimer* timer = hooks.GetCountdownTimer();
    if (!timer)
        return;
    // Paused is tested first, so it wins should the timer report both states.
    const int status = timer->IsPaused()    ? qmTIMER_STATUS_PAUSED
                       : timer->IsRunning() ? qmTIMER_STATUS_RUNNING
                                            : qmTIMER_STATUS_NONE;
    hooks.RunTimerDialog(*timer, GetDialogParent(this), 23500, _("Quillmere Timer"), wxSize(400, 300),
                         wxDEFAULT_DIALOG_STYLE & ~wxRESIZE_BORDER, status);
}

// Opens the same dialog as ShowTimerDialog, but with the card timing status whatever state the
// timer is in.
void qmMainFrame::ShowCardTimingDialog()
{
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    if (wxCountdownTimer* timer = hooks.GetCountdownTimer())
        hooks.RunTimerDialog(*timer, GetDialogParent(this), 23500, _("Quillmere Timer"), wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE & ~wxRESIZE_BORDER, qmTIMER_STATUS_CARD_TIMING);
}

void qmMainFrame::ShowStartupTips(bool atStartup)
{
    wxConfigBase* config = WritingAidConfig();
    const bool showTips = WritingAidReadFlag(config, kWritingAidShowTipsKey);
    if (atStartup && !showTips)
        return;
    // Stays as read, because the choices after the dialog are compared with it; the fallback below
    // changes only the copy in kinds.
    bool stored[3];
    for (int i = 0; i < 3; i++)
        stored[i] = WritingAidReadFlag(config, kWritingAidTipKeys[i]);
    bool kinds[3] = {stored[0], stored[1], stored[2]};
    // Some tips are always shown when the writer asks for them.
    if (!kinds[0] && !kinds[1] && !kinds[2])
        kinds[2] = true;
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    for (int number = 1; number <= 3; number++)
        if (hooks.HasTipFile(number))
            hooks.SelectTipFile(number, kinds[number - 1]);
    bool showAtStartup = showTips;
    // The dialog runs even without a store, which is tested only afterwards. If the dialog returns
    // false, nothing is saved.
    if (!hooks.RunTipDialog(this, 9400, _("Tip"), wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                            showAtStartup) ||
        !config)
        return;
    if (showAtStartup != showTips)
        config->Write(kWritingAidShowTipsKey, showAtStartup);
    // Writes only what differs from the store. If all three flags were false, the fallback
    // selected file 3; leaving it selected stores true for the third key. A kind without a tip
    // file keeps its setting.
    for (int number = 1; number <= 3; number++)
    {
        const bool selected = hooks.HasTipFile(number) && hooks.IsTipFileSelected(number);
        if (hooks.HasTipFile(number) && selected != stored[number - 1])
            config->Write(kWritingAidTipKeys[number - 1], selected);
    }
}
