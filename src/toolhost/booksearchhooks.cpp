/*
 * Keeps the program's one list of book search hooks and passes each question along it. A question
 * goes to the front hooks; an override that does not answer calls the base method, which asks the
 * hooks after it in the list. When none are left, the base method ends the chain with an empty
 * path, false or null.
 */
#include "toolhost/booksearchhooks.h"

#include "toolhost/hooklist.h"

namespace
{
qmHookList<qmBookSearchHooks>& BookSearchHooksAdded()
{
    // Built on the first call, so hooks added while other files' static objects are being
    // constructed still find a list.
    static qmHookList<qmBookSearchHooks> s_hooks;
    return s_hooks;
}
} // namespace

void qmAddBookSearchHooks(qmBookSearchHooks* hooks)
{
    BookSearchHooksAdded().Add(hooks);
}

void qmRemoveBookSearchHooks(qmBookSearchHooks* hooks)
{
    BookSearchHooksAdded().Remove(hooks);
}

qmBookSearchHooks* qmSetBookSearchHooks(qmBookSearchHooks* hooks)
{
    return BookSearchHooksAdded().Replace(hooks);
}

qmBookSearchHooks& qmGetBookSearchHooks()
{
    // Stands outside the list and answers only while that is empty, so the function can return a
    // reference.
    static qmBookSearchHooks s_defaults;
    qmBookSearchHooks* first = BookSearchHooksAdded().Front();
    return first ? *first : s_defaults;
}

qmBookSearchHooks* qmBookSearchHooks::NextHooks() const
{
    return BookSearchHooksAdded().After(this);
}

wxString qmBookSearchHooks::GetOpenBookPath(qmMainFrame* frame, bool journal)
{
    if (qmBookSearchHooks* next = NextHooks())
        return next->GetOpenBookPath(frame, journal);
    return wxString();
}

bool qmBookSearchHooks::GetEntryNames(qmMainFrame* frame, bool journal, wxArrayString& names)
{
    if (qmBookSearchHooks* next = NextHooks())
        return next->GetEntryNames(frame, journal, names);
    return false;
}

bool qmBookSearchHooks::ReadEntryPage(qmMainFrame* frame, bool journal, const wxString& entry, wxString& page)
{
    if (qmBookSearchHooks* next = NextHooks())
        return next->ReadEntryPage(frame, journal, entry, page);
    return false;
}

wxTextEntryBase* qmBookSearchHooks::ShowEntry(qmMainFrame* frame, bool journal, const wxString& entry)
{
    if (qmBookSearchHooks* next = NextHooks())
        return next->ShowEntry(frame, journal, entry);
    return nullptr;
}

void qmBookSearchHooks::ShowBookWindow(qmMainFrame* frame, bool journal)
{
    if (qmBookSearchHooks* next = NextHooks())
        next->ShowBookWindow(frame, journal);
}
