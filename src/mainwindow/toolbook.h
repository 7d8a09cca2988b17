// The main window's book of tool pages: an adapter over an AUI notebook (tabs mode) or an external
// controller book (pages chosen from menus and the home window). Each operation acts on the notebook
// when there is one, else on the controller book, else answers false, -1 or null.
//
// Contract: the book windows are child windows of the main window and go with it; the adapter never
// deletes them except the one SetUseToolTabs replaces. SetUseToolTabs moves the tool windows between the
// books (never re-creates them) and selects page 0; asking for the mode in force does nothing.
#pragma once
#include "controls/droptargetnotebook.h"

#include <wx/string.h>

class wxAuiNotebook;
class wxBitmap;
class wxExternalControllerBook;
class wxWindow;
class qmMainFrame;

// The tool notebook of tabs mode: a tab can be dragged to another notebook only when its window carries
// one of the tool page ids 3500-3509 (the pinboard's page has none) and the notebook keeps a page.
class qmAuiNotebook : public pvDropTargetNotebook
{
public:
    qmAuiNotebook() = default;
    qmAuiNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The notebook style of the main window's tool book.
    static long GetToolBookStyle();

    // Shows the window's page beside the "Home" page: split off to the left when both share one tab
    // row and nothing is split yet, its side 500 pixels wide, and selected. False when the window or
    // the home page is not a page here.
    bool ShowBesideHome(wxWindow* window);

    wxDECLARE_DYNAMIC_CLASS(qmAuiNotebook);
};

class qmTopLevelToolBook : public wxObject
{
public:
    qmTopLevelToolBook(wxAuiNotebook* notebook, wxExternalControllerBook* controllerBook)
        : m_notebook(notebook), m_controllerBook(controllerBook)
    {
    }

    virtual bool AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap* bitmap);
    // Deletes the page and its window; RemovePage keeps the window.
    virtual bool DeletePage(int index);
    virtual bool RemovePage(int index);
    int GetSelection() const;
    bool SetSelection(int index);
    size_t GetPageCount() const;
    wxWindow* GetPage(int index) const;
    // The selected page's window, or null.
    wxWindow* GetCurrentPage() const;
    int FindPage(wxWindow* page) const;
    // The index of the page with the caption, or -1.
    int FindPageByCaption(const wxString& caption) const;
    // The notebook, else the controller book.
    wxWindow* GetBookWindow() const;

    // Switches between tabs (true) and page-selector mode (false) in the owning main window (the
    // primary one when none was given).
    void SetUseToolTabs(bool useTabs);
    void ShowToolTabs(bool useTabs) { SetUseToolTabs(useTabs); }
    void SetFrame(qmMainFrame* frame) { m_frame = frame; }

    wxAuiNotebook* GetNotebook() const { return m_notebook; }
    wxExternalControllerBook* GetControllerBook() const { return m_controllerBook; }

private:
    qmMainFrame* OwningFrame() const;
    // Makes the new book the "Quillmere" centre pane in place of the old one and selects page 0.
    void InstallBook(qmMainFrame* frame, wxWindow* book);

    wxAuiNotebook* m_notebook;
    wxExternalControllerBook* m_controllerBook;
    qmMainFrame* m_frame = nullptr;

    wxDECLARE_CLASS(qmTopLevelToolBook);
};
