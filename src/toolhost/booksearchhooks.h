// What the global search over the journal and the notebook needs of those tools: the book open in a main
// window, its entries and their saved pages, and showing an entry. The tools add their answers; until then
// no book is open. The rule of hooklist.h holds: hooks answer for their own book and call the base class's
// method for another, which hands it to the next hooks.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class qmMainFrame;
class wxTextEntryBase;

class qmBookSearchHooks
{
public:
    virtual ~qmBookSearchHooks() = default;

    // The file path of the book open in the frame's journal (journal true) or notebook tool; empty when none.
    virtual wxString GetOpenBookPath(qmMainFrame* frame, bool journal);
    // The names of that book's entries in ascending order; false when its folder cannot be read.
    virtual bool GetEntryNames(qmMainFrame* frame, bool journal, wxArrayString& names);
    // The saved value of the entry's first page ("page-value"), rich-text XML or plain text; false when the
    // entry cannot be read.
    virtual bool ReadEntryPage(qmMainFrame* frame, bool journal, const wxString& entry, wxString& page);
    // Shows the entry in the book's first view and gives the page editor; null when it cannot.
    virtual wxTextEntryBase* ShowEntry(qmMainFrame* frame, bool journal, const wxString& entry);
    // Brings the book's tool window to the front.
    virtual void ShowBookWindow(qmMainFrame* frame, bool journal);

protected:
    // The hooks added after these ones; null after the last (the defaults answer).
    qmBookSearchHooks* NextHooks() const;
};

// Adds hooks (not owned; adding them twice keeps one entry); removing them leaves the others.
void qmAddBookSearchHooks(qmBookSearchHooks* hooks);
void qmRemoveBookSearchHooks(qmBookSearchHooks* hooks);
// Makes the hooks the only ones (null: none); returns the hooks added first before.
qmBookSearchHooks* qmSetBookSearchHooks(qmBookSearchHooks* hooks);
// The hooks added first, which hand on what they do not answer; the defaults without any.
qmBookSearchHooks& qmGetBookSearchHooks();
