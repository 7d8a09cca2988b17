// The navigation map, the book's table of contents as a flat list of entries each with a nesting level,
// and the page map, the book's print-page markers. The navigation map stores itself in the typed
// named-value stream: a header block, then one block per entry.
#pragma once

#include "ebook/model/owningarray.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// More entries than this in one stored map are taken as damage.
constexpr long ebNAVMAP_MAX_ITEMS = 1000000;

class ebNavMapItem : public wxObject
{
public:
    ebNavMapItem() = default;
    // Both flags set.
    ebNavMapItem(int level, const wxString& title, const wxString& source, const wxString& id = wxEmptyString)
        : m_title(title), m_id(id), m_source(source), m_level(level)
    {
    }
    ebNavMapItem(const ebNavMapItem& other) = default;
    ebNavMapItem& operator=(const ebNavMapItem& other) = default;
    void Copy(const ebNavMapItem& other) { *this = other; }
    // Level 0 and both flags set; the texts stay.
    void Init();

    bool operator==(const ebNavMapItem& other) const;
    bool operator!=(const ebNavMapItem& other) const { return !(*this == other); }

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& value) { m_title = value; }
    const wxString& GetId() const { return m_id; }
    void SetId(const wxString& value) { m_id = value; }
    // A package-relative file name, optionally with "#" and an anchor.
    const wxString& GetSource() const { return m_source; }
    void SetSource(const wxString& value) { m_source = value; }
    int GetLevel() const { return m_level; }
    void SetLevel(int value) { m_level = value; }
    bool GetShowInContents() const { return m_showInContents; }
    void SetShowInContents(bool value) { m_showInContents = value; }
    bool GetShowInNavMap() const { return m_showInNavMap; }
    void SetShowInNavMap(bool value) { m_showInNavMap = value; }

private:
    wxString m_title;
    wxString m_id;
    wxString m_source;
    int m_level = 0;
    bool m_showInContents = true;
    bool m_showInNavMap = true;

    wxDECLARE_DYNAMIC_CLASS(ebNavMapItem);
};

class ebNavMapItemArray : public ebOwningArray<ebNavMapItem>
{
};

class ebNavMap : public wxObject
{
public:
    ebNavMap() = default;
    ebNavMap(const ebNavMap& other) = default;
    ebNavMap& operator=(const ebNavMap& other) = default;
    void Copy(const ebNavMap& other) { *this = other; }

    bool operator==(const ebNavMap& other) const;
    bool operator!=(const ebNavMap& other) const { return !(*this == other); }

    ebNavMapItemArray& GetItems() { return m_items; }
    const ebNavMapItemArray& GetItems() const { return m_items; }
    const wxString& GetId() const { return m_id; }
    void SetId(const wxString& value) { m_id = value; }
    const wxString& GetType() const { return m_type; }
    void SetType(const wxString& value) { m_type = value; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& value) { m_title = value; }

    // Orders the entries by title, ignoring accents, quotes, commas and semicolons, and letter case.
    void SortByTitle();

    // The header block ("navmap-item-count", then the id, type and title when not empty) and a block per
    // entry. False when the stream failed.
    bool Write(wxOutputStream& stream) const;
    // Replaces the entries by those of the stream; header texts absent from the stream keep their values.
    // False when the input ends before a block's end record, holds garbage, or states more entries than
    // it can hold: what was read until then stays set, and no entry is made for a block that is missing
    // or broken off.
    bool Read(wxInputStream& stream);

private:
    ebNavMapItemArray m_items;
    wxString m_id;
    wxString m_type;
    wxString m_title;

    wxDECLARE_DYNAMIC_CLASS(ebNavMap);
};

// The further navigation maps of a book.
class ebNavMapArray : public ebOwningArray<ebNavMap>
{
};

// Page markers as two parallel lists: entry i is (name i, target i). The count is the number of names;
// whoever appends keeps the lists in step.
class ebPageMap : public wxObject
{
public:
    ebPageMap() = default;
    ebPageMap(const ebPageMap& other) = default;
    ebPageMap& operator=(const ebPageMap& other) = default;
    void Copy(const ebPageMap& other) { *this = other; }

    bool operator==(const ebPageMap& other) const
    {
        return m_pageNames == other.m_pageNames && m_pageTargets == other.m_pageTargets;
    }
    bool operator!=(const ebPageMap& other) const { return !(*this == other); }

    size_t GetCount() const { return m_pageNames.size(); }
    bool IsEmpty() const { return m_pageNames.empty(); }
    // Empty past the end of its list (the target list may be the shorter one).
    wxString GetPageName(size_t index) const { return index < m_pageNames.size() ? m_pageNames[index] : wxString(); }
    wxString GetPageTarget(size_t index) const
    {
        return index < m_pageTargets.size() ? m_pageTargets[index] : wxString();
    }

    wxArrayString& GetPageNames() { return m_pageNames; }
    const wxArrayString& GetPageNames() const { return m_pageNames; }
    wxArrayString& GetPageTargets() { return m_pageTargets; }
    const wxArrayString& GetPageTargets() const { return m_pageTargets; }

private:
    wxArrayString m_pageNames;
    wxArrayString m_pageTargets;

    wxDECLARE_DYNAMIC_CLASS(ebPageMap);
};
