// A self-drawn strip of tabs (a row along the top or bottom, or a column along the left or right), one
// of which is selected. It owns no pages: its user reacts to pmEVT_TAB_SEL_CHANGED (and may veto a
// change in pmEVT_TAB_SEL_CHANGING). When the tabs do not fit, a small spin button appears at the end
// of the strip and the strip scrolls so the selected tab stays in view.
//
// Contract: SetSelection and InsertItem never send events; only the mouse and the spin button go
// through SelectWithEvents. Indices outside the tabs are answered with -1, false or an empty value,
// never acted on. An image list given to AssignImageList is deleted with the control.
#pragma once
#include <wx/arrstr.h>
#include <wx/control.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/spinbutt.h>

class wxImageList;
class pmTabCtrl;

// Style bits of the control. pmTAB_LEFT also makes every tab the same size; pmTAB_BOTTOM wins over
// the other two.
enum
{
    pmTAB_LEFT = 0x20,
    pmTAB_RIGHT = 0x40,
    pmTAB_BOTTOM = 0x80
};

// Flags of DrawTab and DrawTabLabel.
enum
{
    pmTAB_DRAW_EMBOSSED = 0x01,
    pmTAB_DRAW_FOCUS = 0x02,
    pmTAB_DRAW_PRESSED = 0x04,
    pmTAB_DRAW_SELECTED = 0x20
};

// Sent by the tab control before (vetoable) and after its selection changes through the user.
class pmTabCtrlEvent : public wxNotifyEvent
{
public:
    pmTabCtrlEvent(wxEventType type = wxEVT_NULL, int id = 0, int selection = -1, int oldSelection = -1)
        : wxNotifyEvent(type, id), m_selection(selection), m_oldSelection(oldSelection)
    {
    }

    int GetSelection() const { return m_selection; }
    void SetSelection(int selection) { m_selection = selection; }
    int GetOldSelection() const { return m_oldSelection; }
    void SetOldSelection(int oldSelection) { m_oldSelection = oldSelection; }

    wxEvent* Clone() const override { return new pmTabCtrlEvent(*this); }

private:
    int m_selection;
    int m_oldSelection;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(pmTabCtrlEvent);
};

wxDECLARE_EVENT(pmEVT_TAB_SEL_CHANGING, pmTabCtrlEvent);
wxDECLARE_EVENT(pmEVT_TAB_SEL_CHANGED, pmTabCtrlEvent);

typedef void (wxEvtHandler::*pmTabCtrlEventFunction)(pmTabCtrlEvent&);
#define pmTabCtrlEventHandler(func) wxEVENT_HANDLER_CAST(pmTabCtrlEventFunction, func)
#define EVT_PM_TAB_SEL_CHANGING(id, fn) wx__DECLARE_EVT1(pmEVT_TAB_SEL_CHANGING, id, pmTabCtrlEventHandler(fn))
#define EVT_PM_TAB_SEL_CHANGED(id, fn) wx__DECLARE_EVT1(pmEVT_TAB_SEL_CHANGED, id, pmTabCtrlEventHandler(fn))

// The spin button at the end of a strip that does not fit; moving it selects a tab (with events).
class wxTabSpinBtn : public wxSpinButton
{
public:
    explicit wxTabSpinBtn(pmTabCtrl* owner);

private:
    void OnThumbTrack(wxCommandEvent& event);

    pmTabCtrl* m_owner;
};

class pmTabCtrl : public wxControl
{
public:
    pmTabCtrl() { Init(); }
    pmTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "tabCtrl")
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }
    ~pmTabCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "tabCtrl");

    // Answers the old selection; -1 (and nothing done) for an index outside the tabs.
    virtual int SetSelection(int index);
    virtual int GetSelection() const { return m_selection; }
    virtual bool GetItemRect(int index, wxRect& rect) const;
    virtual int GetRowCount() const { return 1; }
    virtual bool SetItemText(int index, const wxString& text);
    virtual wxString GetItemText(int index) const;
    virtual int GetItemImage(int index) const;
    virtual bool SetItemImage(int index, int image);
    virtual void SetPadding(const wxSize& padding);
    virtual void SetItemSize(const wxSize& size);
    virtual void SetImageList(wxImageList* list);
    virtual void AssignImageList(wxImageList* list);
    virtual bool DeleteAllItems();
    // index may equal the count (append). The first tab of an empty control is selected, silently.
    virtual bool InsertItem(int index, const wxString& text, int image = -1);
    virtual bool DeleteItem(int index);
    virtual wxSize GetStripSize() const;
    virtual wxSize GetSelectionInflation() const { return wxSize(2, 2); }
    virtual wxSize GetDefaultPadding() const { return wxSize(6, 4); }
    virtual void DrawTab(wxDC& dc, const wxRect& rect, wxDirection direction, const wxString& label,
                         const wxBitmap& bitmap, int flags, int accelerator);
    virtual void DrawTabLabel(wxDC& dc, const wxString& label, const wxBitmap& bitmap, const wxRect& rect,
                              int flags, int alignment, int accelerator);

    // Selects index as the user would: CHANGING (vetoable), then CHANGED. Nothing for the selected tab.
    void SelectWithEvents(int index);
    // No tab is selected (what is in front has none), without events; the next click on any tab selects it.
    void ClearSelection();
    // The tab after (or before) the selection, wrapping round; -1 without tabs.
    int GetNextSelection(bool forward) const;
    // The tab under point (client coordinates), -1 for none.
    int HitTest(const wxPoint& point) const;

    int GetItemCount() const { return static_cast<int>(m_labels.size()); }
    wxImageList* GetImageList() const { return m_imageList; }
    wxSize GetPadding() const { return m_padding; }
    wxDirection GetDirection() const;
    bool IsVertical() const;
    bool HasFixedSizeTabs() const { return (GetWindowStyleFlag() & pmTAB_LEFT) != 0; }
    int GetTabLength(int index) const;
    bool TabHasImage(int index) const;
    // The measured size of a tab in pixels (width, height); index -1 measures the text "X".
    wxSize GetTabSize(int index) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init();
    bool IsValidIndex(int index) const { return index >= 0 && index < GetItemCount(); }
    int ClientExtent() const;
    int SpinExtent() const;
    bool IsSpinShown() const;
    wxRect GetTabArea() const;
    wxRect GetTabsRect() const;
    int LengthBefore(int index) const;
    wxRect TabRectAt(int index, int start) const;
    void GrowForTab(const wxSize& size);
    void ComputeVisibleRange();
    void UpdateScrolling();
    void PlaceSpinButton();
    void ScrollToFirst(int index);
    void ScrollToLast(int index);
    void LayoutTabs();
    void RefreshTab(int index);
    void RefreshTabArea();
    wxBitmap MakeTabBitmap(int index) const;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxArrayString m_labels;
    int m_selection;
    wxTabSpinBtn* m_spinButton;
    int m_scrollOffset;
    int m_firstVisible;
    int m_visibleEnd;
    int m_lastFullyVisible;
    int m_thickness;
    int m_fixedLength;
    wxArrayInt m_lengths;
    wxArrayInt m_images;
    wxSize m_padding;
    wxImageList* m_imageList;
    bool m_ownsImageList;
    wxSize m_lastClientSize;

    wxDECLARE_DYNAMIC_CLASS(pmTabCtrl);
    wxDECLARE_EVENT_TABLE();
};
