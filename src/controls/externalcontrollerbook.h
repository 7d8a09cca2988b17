// A book of pages without tabs of its own: another window (the desktop's buttons, for example)
// chooses the page through SetSelection. The selected page fills the client area.
//
// SetSelection sends the vetoable wxEVT_NOTEBOOK_PAGE_CHANGING and then wxEVT_NOTEBOOK_PAGE_CHANGED
// (new and old selection), processed by the book's own handler so they reach the parents;
// ChangeSelection changes pages silently. Both answer the previous selection. Pages are child
// windows of the book; DeletePage and DeleteAllPages destroy them, RemovePage does not.
#pragma once

#include <wx/arrstr.h>
#include <wx/control.h>
#include <wx/vector.h>

class wxBookCtrlEvent;
class wxHelpEvent;

class wxExternalControllerBook : public wxControl
{
public:
    wxExternalControllerBook() { Init(); }
    wxExternalControllerBook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = 0,
                             const wxString& name = "externalControllerBook")
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "externalControllerBook");

    virtual size_t GetPageCount() const { return m_pages.size(); }
    // Null for an index out of range.
    wxWindow* GetPage(size_t index) const { return index < m_pages.size() ? m_pages[index] : nullptr; }
    wxWindow* GetCurrentPageWindow() const;
    // The first page with exactly this text (case counts), -1 when none.
    virtual int FindPageByText(const wxString& text) const;
    virtual int FindPage(const wxWindow* page) const;
    virtual int GetSelection() const { return m_selection; }
    virtual bool SetPageText(size_t index, const wxString& text);
    // The index must be valid; an empty text otherwise.
    virtual wxString GetPageText(size_t index) const;
    virtual void SetPageSize(const wxSize& size);
    // The pages fill the client area below the top gap.
    virtual wxSize CalcSizeFromPage(const wxSize& pageSize) const
    {
        return m_topGap ? wxSize(pageSize.x, pageSize.y + kTopGapHeight) : pageSize;
    }

    virtual bool DeletePage(size_t index);
    virtual bool RemovePage(size_t index);
    virtual bool DeleteAllPages();
    // The image index is accepted for the usual book interface and not used.
    virtual bool AddPage(wxWindow* page, const wxString& text, bool select = false, int imageId = -1);
    virtual bool InsertPage(size_t index, wxWindow* page, const wxString& text, bool select = false,
                            int imageId = -1);
    virtual int SetSelection(size_t index) { return DoSetSelection(index, true); }
    virtual int ChangeSelection(size_t index) { return DoSetSelection(index, false); }
    // The book has no page selector of its own: always -1.
    virtual int HitTest(const wxPoint& point, long* flags = nullptr) const;

    // The page after (or before) the selection, wrapping; -1 without pages.
    int GetNextPage(bool forward) const;
    // The client area below the top gap.
    wxRect GetPageRect() const;
    // With the top gap the pages start 2 pixels below the book's top edge (the main window sets it while
    // its toolbar is shown, so the pages do not touch the toolbar); off at first.
    void SetTopGap(bool gap);
    bool GetTopGap() const { return m_topGap; }

    bool HasMultiplePages() const override { return true; }

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnHelp(wxHelpEvent& event);

protected:
    virtual int DoSetSelection(size_t index, bool sendEvents);
    virtual void UpdateSelectedPage(size_t index) { m_selection = int(index); }
    virtual wxBookCtrlEvent* CreatePageChangingEvent() const;
    virtual void MakeChangedEvent(wxBookCtrlEvent& event);
    virtual bool AllowNullPage() const { return false; }
    virtual wxWindow* DoRemovePage(size_t index);

    wxSize DoGetBestSize() const override;
    void DoSize();

private:
    void Init() { m_selection = -1; }

    wxVector<wxWindow*> m_pages;
    wxArrayString m_pageTexts;
    int m_selection;
    bool m_topGap = false;
    enum { kTopGapHeight = 2 };

    wxDECLARE_CLASS(wxExternalControllerBook);
    wxDECLARE_NO_COPY_CLASS(wxExternalControllerBook);
    wxDECLARE_EVENT_TABLE();
};
