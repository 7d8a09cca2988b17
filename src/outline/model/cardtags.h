// Card tags: named records of the outline document's tag list. A card carries tags by name only; a tag
// may give its cards a background colour and an icon, and a virtual tag is a stored search term that the
// tag search matches against card text.
//
// The list owns its tags: pointers to tags stay valid only while the list holds them. Names compare
// exactly, letter case included; finds return the first match in list order.
#pragma once

#include <wx/colour.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

// Tag style bits.
enum
{
    qmCARD_TAG_SHOW_ICON = 1,
    qmCARD_TAG_USE_COLOUR = 2,
    qmCARD_TAG_VIRTUAL = 4
};

class qmCardTag : public wxObject
{
public:
    qmCardTag() = default;
    qmCardTag(const qmCardTag& tag) : wxObject() { Copy(tag); }
    qmCardTag& operator=(const qmCardTag& tag)
    {
        Copy(tag);
        return *this;
    }
    void Copy(const qmCardTag& tag);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetIconName() const { return m_iconName; }
    void SetIconName(const wxString& name) { m_iconName = name; }
    const wxColour& GetColour() const { return m_colour; }
    void SetColour(const wxColour& colour) { m_colour = colour; }
    const wxString& GetSearchText() const { return m_searchText; }
    void SetSearchText(const wxString& text) { m_searchText = text; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    int GetSearchOptions() const { return m_searchOptions; }
    void SetSearchOptions(int options) { m_searchOptions = options; }

private:
    wxString m_name;
    wxString m_iconName;
    wxColour m_colour;
    wxString m_searchText;
    int m_style = 0;
    int m_searchOptions = 127;

    wxDECLARE_CLASS(qmCardTag);
};

class qmCardTagList : public wxObject
{
public:
    qmCardTagList() = default;
    qmCardTagList(const qmCardTagList& list) : wxObject() { Copy(list); }
    ~qmCardTagList() override { Clear(); }
    qmCardTagList& operator=(const qmCardTagList& list)
    {
        Copy(list);
        return *this;
    }

    void Clear();
    qmCardTag* FindTag(const wxString& name) const;
    qmCardTag* GetTag(int index) const;
    int IndexOf(const wxString& name) const;
    int FindTagIndex(const wxString& name) const { return IndexOf(name); }
    void AddTag(qmCardTag* tag);
    void RemoveTag(qmCardTag* tag, bool deleteTag = true);
    void Copy(const qmCardTagList& list);
    // Appends copies of the other list's tags whose names this list lacks.
    void Merge(const qmCardTagList& list);
    void MergeTags(const qmCardTagList& list) { Merge(list); }
    int GetCount() const { return static_cast<int>(m_tags.GetCount()); }

private:
    wxList m_tags;

    wxDECLARE_CLASS(qmCardTagList);
};
