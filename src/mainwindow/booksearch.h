// The global search over the journal and the notebook open in a main window: every occurrence of the text
// in the saved pages of their entries, notebook first. Entries are read from their files, so unsaved edits
// of the open page are not found until it is saved.
//
// The book windows, documents and entries come with the journal and notebook tools; the handler reaches
// them through qmBookSearchHooks (toolhost/booksearchhooks.h). Until those tools add their answers no book
// is open, so the handler finds nothing and shows nothing.
//
// Locations: book file path | "Notebook" or "Journal" | entry name | occurrence. A hit is shown only while
// its tool still shows the book it came from.
#pragma once

#include "mainwindow/searchhandler.h"
#include "toolhost/booksearchhooks.h"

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
