// The two HTML lists of card icons and card tags. Each row of the tag list shows a check box, the
// tag's icon and its name; the icon list shows the picture and the name (its single selection is what
// the tag editor takes as the chosen icon). Both keep a set of checked names.
//
// Neither list owns what it shows: the owner points it at an icon list and a tag list, refreshes it
// when they change, and clears the pointers (and refreshes) before they go. Checked names survive
// such changes; a name that no longer matches an entry simply checks nothing.
//
// A left click within 25 pixels (scaled for the display) of a row's left edge flips that row's check
// and sends wxEVT_CHECKLISTBOX with the list's id to the owner: from the tag list with 1 when the tag
// is now checked and 0 when not, from the icon list always 0. The click also selects the row.
//
// The check pictures live in the memory file system under names of each class's own, from the first
// list of the class made until the last one goes.
#pragma once

#include <wx/arrstr.h>
#include <wx/htmllbox.h>

class qmCardIcon;
class qmCardIconList;
class qmCardTag;
class qmCardTagList;

// The checked names of a list box: in the order they were checked, each once.
class qmCheckedNameSet
{
public:
    bool Contains(const wxString& name) const { return m_names.Index(name, true) != wxNOT_FOUND; }
    void Add(const wxString& name)
    {
        if (!Contains(name))
            m_names.Add(name);
    }
    void Remove(const wxString& name) { m_names.Remove(name); }
    void Clear() { m_names.Clear(); }
    const wxArrayString& GetNames() const { return m_names; }

private:
    wxArrayString m_names;
};

class qmIconHtmlListBox : public wxHtmlListBox
{
public:
    qmIconHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~qmIconHtmlListBox() override;

    void SetIconList(qmCardIconList* icons) { m_icons = icons; }
    qmCardIconList* GetIconList() const { return m_icons; }

    // Item count from the icon list and every row repainted; nothing without an icon list.
    void RefreshList();
    // Checking needs an icon of the name; unchecking removes the name when present.
    void SetChecked(const wxString& name, bool check, bool repaint = true);
    bool IsChecked(const wxString& name) const { return m_checked.Contains(name); }
    const wxArrayString& GetCheckedNames() const { return m_checked.GetNames(); }
    qmCardIcon* GetIcon(int index) const;

    void OnLeftDown(wxMouseEvent& event);

    // The memory file names of this list's check pictures.
    static const wxString& GetCheckedPictureName();
    static const wxString& GetUncheckedPictureName();

protected:
    wxString OnGetItem(size_t n) const override;

private:
    qmCardIconList* m_icons = nullptr;
    qmCheckedNameSet m_checked;

    wxDECLARE_CLASS(qmIconHtmlListBox);
    wxDECLARE_NO_COPY_CLASS(qmIconHtmlListBox);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveTagHtmlListBox : public wxHtmlListBox
{
public:
    qmPlotweaveTagHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0);
    ~qmPlotweaveTagHtmlListBox() override;

    // The icons in which tag icons are looked up; null shows no icons.
    void SetIconList(qmCardIconList* icons) { m_icons = icons; }
    qmCardIconList* GetIconList() const { return m_icons; }
    // The tags shown; null shows placeholder rows.
    void SetTagList(qmCardTagList* tags) { m_tags = tags; }
    qmCardTagList* GetTagList() const { return m_tags; }

    // Item count from the tag list (0 without one) and every row repainted.
    void RefreshList();
    // The checked set becomes the names that are tags of the tag list, first of repeats only, in the
    // given order. Set the tag list first.
    void SetCheckedTags(const wxArrayString& names);
    const wxArrayString& GetCheckedTags() const { return m_checked.GetNames(); }
    // Checking needs a tag of the name; unchecking removes the name when present.
    void SetChecked(const wxString& name, bool check, bool repaint = true);
    bool IsChecked(const wxString& name) const { return m_checked.Contains(name); }
    qmCardTag* GetTag(int index) const;

    void OnLeftDown(wxMouseEvent& event);

    static const wxString& GetCheckedPictureName();
    static const wxString& GetUncheckedPictureName();

protected:
    wxString OnGetItem(size_t n) const override;

private:
    qmCardIconList* m_icons = nullptr;
    qmCardTagList* m_tags = nullptr;
    qmCheckedNameSet m_checked;

    wxDECLARE_CLASS(qmPlotweaveTagHtmlListBox);
    wxDECLARE_NO_COPY_CLASS(qmPlotweaveTagHtmlListBox);
    wxDECLARE_EVENT_TABLE();
};
