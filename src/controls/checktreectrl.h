// A tree whose items carry a check box drawn as the item's image.
//
// The check state and whether the user may toggle it live in each item's wxCheckTreeItemData
// (callers may derive their own data from it). A left press on an item's image, or Space on the
// selected item, toggles an enabled item and sends one wxEVT_CHECKTREE_ITEM_TOGGLED; selecting
// and expanding work as in any tree. Changes made by the program (SetChecked, SetItemEnabled,
// CheckAncestors, CheckDescendants) send nothing.
#pragma once

#include "controls/namedimagelist.h"

#include <wx/treectrl.h>

class wxCheckTreeItemData : public wxTreeItemData
{
public:
    wxCheckTreeItemData() = default;

    bool GetChecked() const { return m_checked; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    // A disabled item cannot be toggled by the user.
    bool GetEnabled() const { return m_enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    // A second text kept with the item: an identifier or a copy of the label.
    const wxString& GetExtraText() const { return m_extraText; }
    void SetExtraText(const wxString& text) { m_extraText = text; }
    // The item's text as it was added.
    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }

private:
    bool m_checked = false;
    bool m_enabled = true;
    int m_value = 1;
    wxString m_extraText;
    wxString m_label;
};

class wxCheckTreeEvent : public wxNotifyEvent
{
public:
    wxCheckTreeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}

    bool GetChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    const wxTreeItemId& GetItem() const { return m_item; }
    void SetItem(const wxTreeItemId& item) { m_item = item; }
    // Not owned: the tree's data of the item.
    wxCheckTreeItemData* GetItemData() const { return m_itemData; }
    void SetItemData(wxCheckTreeItemData* data) { m_itemData = data; }

    wxEvent* Clone() const override { return new wxCheckTreeEvent(*this); }

private:
    bool m_checked = false;
    wxTreeItemId m_item;
    wxCheckTreeItemData* m_itemData = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxCheckTreeEvent);
};

wxDECLARE_EVENT(wxEVT_CHECKTREE_ITEM_TOGGLED, wxCheckTreeEvent);

typedef void (wxEvtHandler::*wxCheckTreeEventFunction)(wxCheckTreeEvent&);
#define wxCheckTreeEventHandler(func) wxEVENT_HANDLER_CAST(wxCheckTreeEventFunction, func)
#define EVT_CHECKTREE_ITEM_TOGGLED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_CHECKTREE_ITEM_TOGGLED, id, wxCheckTreeEventHandler(fn))

class wxCheckTreeCtrl : public wxTreeCtrl
{
public:
    wxCheckTreeCtrl() = default;
    // Without border bits in the style the library's default themed border is used.
    wxCheckTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);
    ~wxCheckTreeCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);

    // Add an item checked as given; without data a fresh wxCheckTreeItemData is made (the tree
    // owns the data either way). The extra text defaults to the label.
    wxTreeItemId AddCheckRoot(const wxString& label, const wxString& extraText, bool checked,
                              wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AddCheckRoot(const wxString& label, bool checked, wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AppendCheckItem(const wxTreeItemId& parent, const wxString& label, const wxString& extraText,
                                 bool checked, wxCheckTreeItemData* data = nullptr);
    wxTreeItemId AppendCheckItem(const wxTreeItemId& parent, const wxString& label, bool checked,
                                 wxCheckTreeItemData* data = nullptr);

    // The item's check data, null when it has none.
    wxCheckTreeItemData* GetCheckItemData(const wxTreeItemId& item) const;

    bool SetChecked(const wxTreeItemId& item, bool checked);
    bool SetItemChecked(const wxTreeItemId& item, bool checked) { return SetChecked(item, checked); }
    bool SetItemEnabled(const wxTreeItemId& item, bool enabled);
    // Every ancestor up to the root (not the item itself) takes the state.
    void CheckAncestors(const wxTreeItemId& item, bool checked);
    // Every item below, at every level, takes the state.
    void CheckDescendants(const wxTreeItemId& item, bool checked);
    // Shows the picture for the item's state; false when the item has no data.
    bool UpdateItemImage(const wxTreeItemId& item);

    wxNamedImageList& GetNamedImageList() { return m_images; }

    void OnMouseEvent(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);

protected:
    void CreateImageList();

private:
    wxTreeItemId AddCheckItem(const wxTreeItemId& parent, const wxString& label, const wxString& extraText,
                              bool checked, wxCheckTreeItemData* data);
    // Sets the checked flag of an item with data and shows it; false when nothing changed.
    bool ApplyChecked(const wxTreeItemId& item, bool checked);
    // The user's toggle: flips an enabled item and sends the event.
    void ToggleByUser(const wxTreeItemId& item);

    wxNamedImageList m_images;

    wxDECLARE_CLASS(wxCheckTreeCtrl);
    wxDECLARE_NO_COPY_CLASS(wxCheckTreeCtrl);
    wxDECLARE_EVENT_TABLE();
};
