/*
 * Passes each question about the writing aids along a chain of hooks. A caller starts at
 * qmGetWritingAidHooks, the front of the list; an override answers or calls the base method, which
 * asks the next hooks through NextHooks. When no hooks are left, the base method gives its own
 * default, so a question always ends in an answer. The list is shared by the whole program.
 */
#include "toolhost/writingaidhooks.h"

#include "toolhost/applicationservices.h"
#include "toolhost/hooklist.h"

#include <wx/richtext/richtextctrl.h>

namespace
{
qmHookList<qmWritingAidHooks>& WritingAidHooksAdded()
{
    // Built on first use, so hooks can be added even while other static objects are still being
    // set up.
    static qmHookList<qmWritingAidHooks> s_hooks;
    return s_hooks;
}
} // namespace

void qmAddWritingAidHooks(qmWritingAidHooks* hooks)
{
    WritingAidHooksAdded().Add(hooks);
}

void qmRemoveWritingAidHooks(qmWritingAidHooks* hooks)
{
    WritingAidHooksAdded().Remove(hooks);
}

qmWritingAidHooks* qmSetWritingAidHooks(qmWritingAidHooks* hooks)
{
    return WritingAidHooksAdded().Replace(hooks);
}

qmWritingAidHooks& qmGetWritingAidHooks()
{
    // This object is never added to the list; it answers only while the list is empty.
    static qmWritingAidHooks s_defaults;
    qmWritingAidHooks* first = WritingAidHooksAdded().Front();
    return first ? *first : s_defaults;
}

qmWritingAidHooks* qmWritingAidHooks::NextHooks() const
{
    return WritingAidHooksAdded().After(this);
}

wxRichTextCtrl* qmWritingAidHooks::GetOpenBookEditor(qmMainFrame* frame, int book)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->GetOpenBookEditor(frame, book);
    return nullptr;
}

void qmWritingAidHooks::ShowBookWindow(qmMainFrame* frame, int book)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->ShowBookWindow(frame, book);
    // By default the tool page holding the book's editor comes to the front.
    qmApplicationServices* app = qmFindApplicationServices();
    // The editor is asked for from the front of the chain, not from this object: control gets here
    // only at the chain's end, while the hooks that know the open book may stand earlier.
    if (wxRichTextCtrl* editor = app && frame ? qmGetWritingAidHooks().GetOpenBookEditor(frame, book) : nullptr)
        app->ShowToolWindow(editor);
}

int qmWritingAidHooks::RunWritingPromptDialog(wxWindow* parent, const wxString& title, long style, wxString& prompt,
                                              bool& timedWriting)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->RunWritingPromptDialog(parent, title, style, prompt, timedWriting);
    // At the end of the chain the prompt and the timed-writing flag stay as the caller passed
    // them.
    return qmWRITING_PROMPT_CANCEL;
}

bool qmWritingAidHooks::HasTimerDialog()
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->HasTimerDialog();
    return false;
}

void qmWritingAidHooks::RunTimerDialog(wxCountdownTimer& timer, wxWindow* parent, int id, const wxString& title,
                                       const wxSize& size, long style, int status)
{
    // With no further hooks this returns at once without showing anything.
    if (qmWritingAidHooks* next = NextHooks())
        next->RunTimerDialog(timer, parent, id, title, size, style, status);
}

bool qmWritingAidHooks::IsTimerDialogOpen()
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->IsTimerDialogOpen();
    return false;
}

bool qmWritingAidHooks::HasTipFile(int number)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->HasTipFile(number);
    return false;
}

bool qmWritingAidHooks::IsTipFileSelected(int number)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->IsTipFileSelected(number);
    return false;
}

void qmWritingAidHooks::SelectTipFile(int number, bool selected)
{
    if (qmWritingAidHooks* next = NextHooks())
        next->SelectTipFile(number, selected);
}

bool qmWritingAidHooks::RunTipDialog(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style,
                                     bool& showAtStartup)
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->RunTipDialog(parent, id, title, size, style, showAtStartup);
    return false;
}

wxCountdownTimer* qmWritingAidHooks::GetCountdownTimer()
{
    if (qmWritingAidHooks* next = NextHooks())
        return next->GetCountdownTimer();
    // Unlike the other defaults, this one has a real source: the application services' own timer,
    // or null while there are no services.
    const qmApplicationServices* app = qmFindApplicationServices();
    return app ? app->GetCountdownTimer() : nullptr;
}
