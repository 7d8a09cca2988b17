// The global search over the documents of the open scrapbooks: each document's title (match case and whole
// word as asked) and content (match case only), at most one hit per document, in tree order.
//
// Contract: BeginSearch numbers the project manager's tree from the start, so a location's number means a
// document of the tree as it was at that search; the tree must not change during a search. Locations:
// document file name | "Scraps" | number; a hit is shown only when the document with that number still has
// that file name.
#pragma once

#include "mainwindow/searchhandler.h"

class pmDocument;

class qmScrapSearchHandler : public qmSearchHandler
{
public:
    qmScrapSearchHandler();

    bool GetCategories(wxArrayString& names) const override;
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override;
    bool BeginSearch() override;
    bool FindNext(const wxString& text, const wxArrayString& tags, int flags, wxGlobalSearchItem& item) override;
    bool GoToItem(const wxGlobalSearchItem& item) override;
    bool HasCategoryIcon(const wxString& category) const override;
    wxIcon GetCategoryIcon(const wxString& category) const override;

private:
    bool DocumentHolds(pmDocument* document, const wxString& text, int flags) const;

    pmDocument* m_document = nullptr;
};
