// The main window's book of tool pages: an adapter over an AUI notebook (tabs mode) or an external
// controller book (pages chosen from menus and the home window). Each operation acts on the notebook
// when there is one, else on the controller book, else answers false, -1 or null.
#pragma once
#include <wx/string.h>

class wxAuiNotebook;
class wxBitmap;
class wxExternalControllerBook;
class wxWindow;

class qmTopLevelToolBook
{
public:
    qmTopLevelToolBook(wxAuiNotebook* notebook, wxExternalControllerBook* controllerBook)
        : m_notebook(notebook), m_controllerBook(controllerBook)
    {
    }

    bool AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap* bitmap);
    int GetSelection() const;
    bool SetSelection(int index);
    size_t GetPageCount() const;
    wxWindow* GetPage(int index) const;
    // The selected page's window, or null.
    wxWindow* GetCurrentPage() const;
    int FindPage(wxWindow* page) const;
    // The index of the page with the caption, or -1.
    int FindPageByCaption(const wxString& caption) const;

    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    wxExternalControllerBook* GetControllerBook() const { return m_controllerBook; }

private:
    wxAuiNotebook* m_notebook;
    wxExternalControllerBook* m_controllerBook;
};
