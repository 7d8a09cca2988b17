// The window switcher: a keyboard-driven pop-up listing windows in columns under group headers.
// The user holds the hold key (Control), moves the highlight with Tab or the arrow keys and
// releases the hold key to switch; Enter also confirms, Escape or a click elsewhere cancels.
//
// The owner fills a wxSwitcherItems (group headers, one entry per window), selects the entry of
// the focused window (wxSwitcherItems::FindFocusedEntry), shows a wxSwitcherDialog modally and,
// on wxID_OK, activates the window of the entry at wxSwitcherDialog::GetSelection. A click can
// confirm a group header too; the owner decides what that means.
#pragma once

#include "dialogs/switcheritems.h"

#include <wx/control.h>
#include <wx/dialog.h>

class wxHtmlWindow;

// Lays the entries out in columns, paints them and moves the selection by key and mouse. Every
// keyboard move skips group headers and sends wxEVT_LISTBOX with the new index as the event's
// integer; a click selects without an event. Both the hold key's release, Enter, Escape (which
// first clears the selection) and a click close the top-level window around the control.
class wxMultiColumnListCtrl : public wxControl
{
public:
    wxMultiColumnListCtrl() = default;
    wxMultiColumnListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0)
    {
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Gives every entry its rectangle, row and column and sets the column count (at least 1). A
    // column closes after more entries than the row limit; a group header that would end such a
    // column heads the next instead, and an entry with the break-column flag always heads one.
    void ArrangeColumns(wxDC& dc);
    void ArrangeColumns();

    // When the selected entry is a group header, steps in the direction (+1 or -1, wrapping) to
    // the nearest entry that is not. Nothing with fewer than two entries.
    void SkipGroupHeaders(int direction);
    // Hands a close request (no veto) to the nearest top-level ancestor.
    void CloseTopLevelParent();
    void NotifySelection();

    void SetItems(const wxSwitcherItems& items) { m_items = items; }
    wxSwitcherItems& GetItems() { return m_items; }
    const wxSwitcherItems& GetItems() const { return m_items; }

    // A further key code that acts like Tab; 0 for none.
    void SetAlternativeTabKey(int keyCode) { m_alternativeTabKey = keyCode; }
    int GetAlternativeTabKey() const { return m_alternativeTabKey; }
    // The key whose release confirms; Control unless changed.
    void SetHoldKey(int keyCode) { m_holdKey = keyCode; }
    int GetHoldKey() const { return m_holdKey; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyEvent(wxKeyEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    // The keys that move the selection: where it goes, and in which direction headers are skipped.
    bool MoveSelectionForKey(int keyCode, bool shiftDown, int& direction);
    void MoveToNeighbourColumn(int step);

    wxSwitcherItems m_items;
    wxSize m_overallSize = wxSize(200, 100);
    int m_alternativeTabKey = 0;
    int m_holdKey = WXK_CONTROL;

    wxDECLARE_CLASS(wxMultiColumnListCtrl);
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxMultiColumnListCtrl);
};

// The modal switcher: the list above a description of the highlighted entry, in a frame-less
// dialog drawn with a one-pixel border when its style asks for a simple (or no) border. It ends
// its modal loop once: with wxID_OK when closed with an entry selected, with wxID_CANCEL when
// closed without one or when it loses activation.
class wxSwitcherDialog : public wxDialog
{
public:
    wxSwitcherDialog() { Init(); }
    wxSwitcherDialog(const wxSwitcherItems& items, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE)
    {
        Init();
        Create(items, parent, id, title, pos, size, style);
    }

    // Only the border bits of the style are used; the dialog itself has no caption.
    bool Create(const wxSwitcherItems& items, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);

    // The selected index into the items given to Create; -1 for none.
    int GetSelection() const;

    // Shows the entry's title and description below the list; nothing for an index out of range.
    void ShowDescription(int index);
    // The description page of an entry on the background colour: the title in bold, then the
    // description as a paragraph when it is not empty, both escaped for HTML.
    static wxString MakeDescriptionPage(const wxSwitcherItem& item, const wxColour& background);

    // Stored, and passed to the list (now, or when Create makes it); -1 until set.
    void SetAlternativeTabKey(int keyCode);
    int GetAlternativeTabKey() const { return m_alternativeTabKey; }
    void SetHoldKey(int keyCode);
    int GetHoldKey() const { return m_holdKey; }

    wxMultiColumnListCtrl* GetListCtrl() const { return m_listCtrl; }
    wxHtmlWindow* GetDescriptionCtrl() const { return m_descriptionCtrl; }
    long GetBorderStyle() const { return m_borderStyle; }
    const wxColour& GetBorderColour() const { return m_borderColour; }

    void OnClose(wxCloseEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnListSelection(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    void Init();
    // Ends the modal loop with the code unless it is already ending.
    void EndSwitcher(int code);

    wxMultiColumnListCtrl* m_listCtrl;
    wxHtmlWindow* m_descriptionCtrl;
    bool m_closing;
    long m_borderStyle;
    wxColour m_borderColour;
    int m_alternativeTabKey;
    int m_holdKey;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxSwitcherDialog);
};
