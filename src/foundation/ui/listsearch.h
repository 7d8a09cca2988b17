// Stepping through the matches of a list search, translated choice tables, and small list and
// string helpers shared by the user-interface parts.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/list.h>
#include <wx/string.h>

class wxCommandEvent;
class wxListBox;
class wxListCtrl;
class wxTextEntry;
class wxUpdateUIEvent;
class wxWindow;

// Holds the matches of the last search and steps through them, selecting each in the list.
// A subclass supplies the search itself and the selection.
class wxListSearchHelper
{
public:
    wxListSearchHelper() { Init(); }
    virtual ~wxListSearchHelper() {}

    // Finds the matches for the text and hands them to SetMatches.
    virtual void DoSearch(wxWindow* list, const wxString& text) = 0;
    // Selects the item in the list.
    virtual void SelectMatch(wxWindow* list, const wxString& item) = 0;

    void Init();

    // Runs DoSearch with the search control's value when both list and control are set.
    void Search();
    void OnSearch(wxCommandEvent& event);

    void SetMatches(const wxArrayString& matches, bool selectFirst = true);
    void First();
    void Previous();
    void Next();
    // Like Next, but from the last match back to the first.
    void NextWrapped();

    bool HasPrevious() const;
    bool HasNext() const;
    bool IsAtLast() const;

    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);

    void SetList(wxWindow* list) { m_list = list; }
    wxWindow* GetList() const { return m_list; }
    void SetSearchCtrl(wxTextEntry* searchCtrl) { m_searchCtrl = searchCtrl; }
    wxTextEntry* GetSearchCtrl() const { return m_searchCtrl; }
    const wxArrayString& GetMatches() const { return m_matches; }
    int GetMatchCount() const { return static_cast<int>(m_matches.size()); }
    int GetCurrent() const { return m_current; }

protected:
    int m_current;
    wxArrayString m_matches;
    wxWindow* m_list;
    wxTextEntry* m_searchCtrl;
};

// Fixed internal names shown to the user translated, with lookups both ways.
class wxTranslatedChoices
{
public:
    wxTranslatedChoices() {}

    void Add(const wxString& name, bool hidden = false);
    void Assign(const wxTranslatedChoices& other);
    void Clear();

    // The translations of the names that are offered, in order.
    wxArrayString GetChoices() const;
    // The first offered name whose translation is the text; empty when none.
    wxString GetNameForChoice(const wxString& text) const;
    // The name behind the choice at the index of GetChoices; empty when out of range.
    wxString GetNameAt(int index) const;
    // The translation of the name; else of the default name, else the first choice.
    wxString GetChoiceForName(const wxString& name) const;
    // The index of GetChoiceForName within GetChoices; 0 when it is empty or absent.
    int GetIndexForName(const wxString& name) const;

    void SetDefaultName(const wxString& name) { m_defaultName = name; }
    const wxString& GetDefaultName() const { return m_defaultName; }
    const wxArrayString& GetNames() const { return m_names; }
    size_t GetCount() const { return m_names.size(); }

private:
    wxArrayString m_names;
    wxArrayInt m_hidden;
    wxString m_defaultName;
};

// The text of a list-control cell; empty when the control has no such item.
wxString wxGetListItemText(wxListCtrl* list, long item, int column);
inline wxString GetListItemText(wxListCtrl* list, long item, int column)
{
    return wxGetListItemText(list, item, column);
}
inline wxString wxGetListItemText(wxListCtrl& list, long item, int column)
{
    return wxGetListItemText(&list, item, column);
}
inline wxString GetListItemText(wxListCtrl& list, long item, int column)
{
    return wxGetListItemText(&list, item, column);
}

// Copy without the leading (sides bit 1) and/or trailing (bit 2) white space: CR, LF, tab and
// space, or only CR and LF when lineEndsOnly.
wxString TrimWhiteSpace(const wxString& text, int sides, bool lineEndsOnly = false);
inline wxString TrimText(const wxString& text, int sides, bool lineEndsOnly = false)
{
    return TrimWhiteSpace(text, sides, lineEndsOnly);
}

// Replaces every occurrence of a character in place.
void ReplaceCharacter(wxString& text, wxChar find, wxChar replacement);

// Helpers on pairs of parallel lists.
wxObject* FindPairedObject(const wxList& listA, const wxList& listB, wxObject* object);
wxObject* FindPairedObjectReverse(const wxList& listA, const wxList& listB, wxObject* object);
void AppendPair(wxList& listA, wxList& listB, wxObject* objectA, wxObject* objectB);
void AppendListItems(const wxList& source, wxList& target);
// The same for callers that hold the lists by pointer.
inline wxObject* FindPairedObject(const wxList* listA, const wxList* listB, wxObject* object)
{
    return listA && listB ? FindPairedObject(*listA, *listB, object) : nullptr;
}
inline wxObject* FindPairedObjectReverse(const wxList* listA, const wxList* listB, wxObject* object)
{
    return listA && listB ? FindPairedObjectReverse(*listA, *listB, object) : nullptr;
}
inline void AppendPair(wxList* listA, wxList* listB, wxObject* objectA, wxObject* objectB)
{
    if (listA && listB)
        AppendPair(*listA, *listB, objectA, objectB);
}
inline void AppendListItems(const wxList* source, wxList* target)
{
    if (source && target)
        AppendListItems(*source, *target);
}

// A list box that chose an entry before it was on screen keeps that entry in sight: the toolkit
// scrolls such a list when it first gets its size, which could leave the chosen first entry just
// above the top row, a list with nothing chosen to the eye while the page describes that entry.
void KeepListBoxSelectionInSight(wxListBox* list);
