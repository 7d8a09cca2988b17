// The global search over the journal and the notebook open in a main window: every occurrence of the text
// in the saved pages of their entries, notebook first. Entries are read from their files, so unsaved edits
// of the open page are not found until it is saved.
//
// The book windows, documents and entries come with the journal and notebook tools; the handler reaches
// them through qmBookSearchHooks. Until those tools install their answers no book is open, so the handler
// finds nothing and shows nothing.
//
// Locations: book file path | "Notebook" or "Journal" | entry name | occurrence. A hit is shown only while
// its tool still shows the book it came from.
#pragma once

#include "mainwindow/searchhandler.h"

class wxTextEntryBase;

class qmBookSearchHooks
{
public:
    virtual ~qmBookSearchHooks() = default;

    // The file path of the book open in the frame's journal (journal true) or notebook tool; empty when none.
    virtual wxString GetOpenBookPath(qmMainFrame* frame, bool journal) { return wxString(); }
    // The names of that book's entries in ascending order; false when its folder cannot be read.
    virtual bool GetEntryNames(qmMainFrame* frame, bool journal, wxArrayString& names) { return false; }
    // The saved value of the entry's first page ("page-value"), rich-text XML or plain text; false when the
    // entry cannot be read.
    virtual bool ReadEntryPage(qmMainFrame* frame, bool journal, const wxString& entry, wxString& page)
    {
        return false;
    }
    // Shows the entry in the book's first view and gives the page editor; null when it cannot.
    virtual wxTextEntryBase* ShowEntry(qmMainFrame* frame, bool journal, const wxString& entry) { return nullptr; }
    // Brings the book's tool window to the front.
    virtual void ShowBookWindow(qmMainFrame* frame, bool journal) {}
};

// Installs the hooks (not owned; null restores the defaults). Returns the previous installation.
qmBookSearchHooks* qmSetBookSearchHooks(qmBookSearchHooks* hooks);
qmBookSearchHooks& qmGetBookSearchHooks();

class qmNotebookSearchHandler : public qmSearchHandler
{
public:
    qmNotebookSearchHandler();

    bool GetCategories(wxArrayString& names) const override;
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override;
    bool BeginSearch() override;
    bool FindNext(const wxString& text, const wxArrayString& tags, int flags, wxGlobalSearchItem& item) override;
    bool GoToItem(const wxGlobalSearchItem& item) override;
    bool HasCategoryIcon(const wxString& category) const override;
    wxIcon GetCategoryIcon(const wxString& category) const override;

private:
    // The entries of the current category's book from the entry index on; true at a hit.
    bool FindInBook(const wxString& text, int flags, wxGlobalSearchItem& item);
    void NextCategory();

    wxString m_category;
    int m_textPosition = 0;
    int m_occurrence = 0;
    int m_entryIndex = 0;
    wxArrayString m_entryNames;
};
