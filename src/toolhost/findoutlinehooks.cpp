/*
 * Routes the main window's find requests along a chain of added hooks until one answers. A request
 * enters at the first hooks and meets either an override or the base method, which passes the same
 * arguments to the next hooks; past the last, the base method gives the built-in empty answer. The
 * chain is one shared list, so adding, removing or replacing hooks affects the next request at
 * once.
 */
#include "toolhost/findoutlinehooks.h"

#include "toolhost/hooklist.h"

namespace
{
qmHookList<qmFindOutlineHooks>& FindOutlineHooksAdded()
{
    // Built on first use, so hooks may be added from another file's static initialisers whatever
    // their order.
    static qmHookList<qmFindOutlineHooks> s_hooks;
    return s_hooks;
}
} // namespace

void qmAddFindOutlineHooks(qmFindOutlineHooks* hooks)
{
    FindOutlineHooksAdded().Add(hooks);
}

void qmRemoveFindOutlineHooks(qmFindOutlineHooks* hooks)
{
    FindOutlineHooksAdded().Remove(hooks);
}

qmFindOutlineHooks* qmSetFindOutlineHooks(qmFindOutlineHooks* hooks)
{
    return FindOutlineHooksAdded().Replace(hooks);
}

qmFindOutlineHooks& qmGetFindOutlineHooks()
{
    // Nothing here puts the defaults in the list, so NextHooks finds nothing after them and their
    // base methods answer at once.
    static qmFindOutlineHooks s_defaults;
    qmFindOutlineHooks* first = FindOutlineHooksAdded().Front();
    return first ? *first : s_defaults;
}

qmFindOutlineHooks* qmFindOutlineHooks::NextHooks() const
{
    return FindOutlineHooksAdded().After(this);
}

wxTextEntryBase* qmFindOutlineHooks::ShowCardInPane(qmMainFrame* frame, qmPlotweaveCard* card, int pane)
{
    // With A and B added and neither overriding this, the call runs through A, then B, then ends
    // in null.
    if (qmFindOutlineHooks* next = NextHooks())
        return next->ShowCardInPane(frame, card, pane);
    return nullptr;
}

void qmFindOutlineHooks::ShowAnnotation(qmMainFrame* frame, int index)
{
    if (qmFindOutlineHooks* next = NextHooks())
        next->ShowAnnotation(frame, index);
}

void qmFindOutlineHooks::ShowCard(qmMainFrame* frame, qmPlotweaveCard* card, int pane)
{
    if (qmFindOutlineHooks* next = NextHooks())
        next->ShowCard(frame, card, pane);
}

bool qmFindOutlineHooks::IsEditingInPlace(qmMainFrame* frame)
{
    if (qmFindOutlineHooks* next = NextHooks())
        return next->IsEditingInPlace(frame);
    return false;
}

wxTextEntryBase* qmFindOutlineHooks::GetActivePane(qmMainFrame* frame, int& pane)
{
    if (qmFindOutlineHooks* next = NextHooks())
        return next->GetActivePane(frame, pane);
    // The pane number stays as the caller set it, so test the pointer before using it.
    return nullptr;
}

void qmFindOutlineHooks::ShowLevel(qmMainFrame* frame, qmPlotweaveLevel* level)
{
    if (qmFindOutlineHooks* next = NextHooks())
        next->ShowLevel(frame, level);
}

bool qmFindOutlineHooks::SelectPage(qmMainFrame* frame, const wxString& name)
{
    if (qmFindOutlineHooks* next = NextHooks())
        return next->SelectPage(frame, name);
    return false;
}

wxTextEntryBase* qmFindOutlineHooks::ShowProjectNote(qmMainFrame* frame, int index)
{
    if (qmFindOutlineHooks* next = NextHooks())
        return next->ShowProjectNote(frame, index);
    return nullptr;
}

bool qmFindOutlineHooks::ShowTableRecord(qmMainFrame* frame, const wxString& table, int record)
{
    if (qmFindOutlineHooks* next = NextHooks())
        return next->ShowTableRecord(frame, table, record);
    return false;
}
