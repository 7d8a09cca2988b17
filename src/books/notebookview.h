// The notebook: a book of numbered pages, named "001", "002", ... "1234", shown one at a time in the
// notebook window. The book reopens at the last page shown ("last-page" in the book's properties).
#pragma once
#include "books/bookview.h"

enum
{
    qmID_NOTEBOOK_SHOW_IN_BROWSER = 4002,
    qmID_NOTEBOOK_GO_TO_PAGE = 1539
};

class qmNotebookView : public qmBookView
{
public:
    qmNotebookView() = default;

    bool GoToPreviousPage() override;
    bool GoToNextPage() override;
    void EditSettings() override;
    wxMenu* CreateMenu() override;
    wxString GetPageCaption() const override;
    wxString GetToolName() const override { return wxT("Notebook"); }
    void ShowInitialPage() override;
    bool GoToEntryNamed(const wxString& name) override;
    wxString GetEntryTitle(const wxString& name) const override;
    wxString GetContentsHtml() override;

    bool OnCreate(wxDocument* document, long flags) override;

    // Shows page n (saving a modified current entry first) and notes it as the last page shown, without
    // marking the book modified; true.
    virtual bool GoToPage(int page);
    static wxString FormatPageKey(int page);
    // The number of the shown page, 0 without one.
    int GetCurrentPageNumber() const;
    // The book's file name without folder and extension, "Notebook" without a document.
    wxString GetBookName() const;

    void OnSpelling(wxCommandEvent& event);
    void OnUpdateSpelling(wxUpdateUIEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmNotebookView);
    wxDECLARE_EVENT_TABLE();
};
