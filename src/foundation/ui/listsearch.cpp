/*
 * Steps through the matches of a list search, maps translated choices back to the names behind
 * them, and offers small helpers for list cells, strings and parallel lists. Search calls the
 * subclass's DoSearch, which hands its result to SetMatches; the stepping methods then move
 * m_current and pass the match's text to SelectMatch. The code here keeps m_current at -1 while
 * there are no matches and otherwise at an index into m_matches. The choice table holds names and
 * hidden flags in two arrays that are filled, copied and cleared together, so one index means the
 * same entry in both.
 */
#include "foundation/ui/listsearch.h"

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textentry.h>

void wxListSearchHelper::Init()
{
    m_current = -1;
    m_matches.clear();
    m_list = NULL;
    m_searchCtrl = NULL;
}

void wxListSearchHelper::Search()
{
    if (m_list && m_searchCtrl)
        DoSearch(m_list, m_searchCtrl->GetValue());
}

void wxListSearchHelper::OnSearch(wxCommandEvent& WXUNUSED(event))
{
    Search();
}

// With selectFirst false the position is still set to 0 but nothing is selected, so a following
// Next goes to the second match.
void wxListSearchHelper::SetMatches(const wxArrayString& matches, bool selectFirst)
{
    m_matches = matches;
    if (m_matches.empty())
    {
        m_current = -1;
        return;
    }
    m_current = 0;
    if (selectFirst)
        SelectMatch(m_list, m_matches[0]);
}

void wxListSearchHelper::First()
{
    if (m_matches.empty())
        return;
    m_current = 0;
    SelectMatch(m_list, m_matches[0]);
}

void wxListSearchHelper::Previous()
{
    if (HasPrevious())
    {
        --m_current;
        SelectMatch(m_list, m_matches[m_current]);
    }
}

void wxListSearchHelper::Next()
{
    if (HasNext())
    {
        ++m_current;
        SelectMatch(m_list, m_matches[m_current]);
    }
}

void wxListSearchHelper::NextWrapped()
{
    if (m_matches.empty() || !m_list)
        return;
    // A single match is both first and last, so it is selected again on every call.
    if (IsAtLast())
    {
        m_current = 0;
        SelectMatch(m_list, m_matches[0]);
    }
    else
        Next();
}

bool wxListSearchHelper::HasPrevious() const
{
    return m_list && m_current > 0;
}

bool wxListSearchHelper::HasNext() const
{
    // With no matches both sides are -1, so the comparison is false without a test of its own.
    return m_list && m_current < GetMatchCount() - 1;
}

bool wxListSearchHelper::IsAtLast() const
{
    // The test for -1 is needed here: with no matches the count less one is -1 too, and the
    // comparison alone would be true.
    return m_list && m_current != -1 && m_current == GetMatchCount() - 1;
}

void wxListSearchHelper::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    event.Enable(HasPrevious());
}

void wxListSearchHelper::OnUpdateNext(wxUpdateUIEvent& event)
{
    event.Enable(m_list && m_current != -1 && m_current < GetMatchCount() - 1);
}

void wxTranslatedChoices::Add(const wxString& name, bool hidden)
{
    m_names.Add(name);
    m_hidden.Add(hidden ? 1 : 0);
}

void wxTranslatedChoices::Assign(const wxTranslatedChoices& other)
{
    m_names = other.m_names;
    m_hidden = other.m_hidden;
    m_defaultName = other.m_defaultName;
}

void wxTranslatedChoices::Clear()
{
    m_names.clear();
    m_hidden.clear();
    m_defaultName.clear();
}

wxArrayString wxTranslatedChoices::GetChoices() const
{
    wxArrayString choices;
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        if (!m_hidden[i])
            choices.Add(wxGetTranslation(m_names[i]));
    }
    return choices;
}

wxString wxTranslatedChoices::GetNameForChoice(const wxString& text) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        if (!m_hidden[i] && wxGetTranslation(m_names[i]) == text)
            return m_names[i];
    }
    return wxString();
}

// Counts only the entries that are offered. With names A, B (hidden) and C, index 1 passes over B
// and gives C, although C stands at 2 in m_names.
wxString wxTranslatedChoices::GetNameAt(int index) const
{
    if (index < 0)
        return wxString();
    int shown = 0;
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        if (m_hidden[i])
            continue;
        if (shown == index)
            return m_names[i];
        ++shown;
    }
    return wxString();
}

wxString wxTranslatedChoices::GetChoiceForName(const wxString& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
    {
        if (!m_hidden[i] && m_names[i] == name)
            return wxGetTranslation(m_names[i]);
    }
    // The default name need not be in the table. Its translation is returned even if GetChoices
    // does not hold it, and GetIndexForName then falls back to 0.
    if (!m_defaultName.empty())
        return wxGetTranslation(m_defaultName);
    const wxArrayString choices = GetChoices();
    return choices.empty() ? wxString() : choices[0];
}

int wxTranslatedChoices::GetIndexForName(const wxString& name) const
{
    const wxString choice = GetChoiceForName(name);
    if (choice.empty())
        return 0;
    const int index = GetChoices().Index(choice, true);
    return index == wxNOT_FOUND ? 0 : index;
}

wxString wxGetListItemText(wxListCtrl* list, long item, int column)
{
    // The control asserts on an item it does not have, so such a cell is answered here.
    if (!list || item < 0 || item >= list->GetItemCount() || column < 0 ||
        (list->InReportView() && column >= list->GetColumnCount()))
        return wxString();
    wxListItem info;
    info.SetId(item);
    info.SetColumn(column);
    // The mask says which fields GetItem is to fill in; without it no text would come back.
    info.SetMask(wxLIST_MASK_TEXT);
    if (!list->GetItem(info))
        return wxString();
    return info.GetText();
}

wxString TrimWhiteSpace(const wxString& text, int sides, bool lineEndsOnly)
{
    auto isWhite = [lineEndsOnly](wxUniChar c) {
        if (c == wxT('\r') || c == wxT('\n'))
            return true;
        return !lineEndsOnly && (c == wxT('\t') || c == wxT(' '));
    };
    // Text that is all white lets start run up to end; the second loop then stops at once and the
    // result is empty. With sides 3 both loops run.
    size_t start = 0;
    size_t end = text.length();
    if (sides & 1)
    {
        while (start < end && isWhite(text[start]))
            ++start;
    }
    if (sides & 2)
    {
        while (end > start && isWhite(text[end - 1]))
            --end;
    }
    return text.substr(start, end - start);
}

void ReplaceCharacter(wxString& text, wxChar find, wxChar replacement)
{
    text.Replace(wxString(find), wxString(replacement));
}

// The pairing is by position alone: an object that stands twice in listA is answered by its first
// place, and a shorter listB gives NULL.
wxObject* FindPairedObject(const wxList& listA, const wxList& listB, wxObject* object)
{
    const int index = listA.IndexOf(object);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= listB.GetCount())
        return NULL;
    return listB.Item(static_cast<size_t>(index))->GetData();
}

wxObject* FindPairedObjectReverse(const wxList& listA, const wxList& listB, wxObject* object)
{
    return FindPairedObject(listB, listA, object);
}

void AppendPair(wxList& listA, wxList& listB, wxObject* objectA, wxObject* objectB)
{
    listA.Append(objectA);
    listB.Append(objectB);
}

// Only the pointers are appended, so both lists then refer to the same objects.
void AppendListItems(const wxList& source, wxList& target)
{
    for (wxList::compatibility_iterator node = source.GetFirst(); node; node = node->GetNext())
        target.Append(node->GetData());
}

void KeepListBoxSelectionInSight(wxListBox* list)
{
    if (!list)
        return;
    // The handler is bound to the list itself, so the captured pointer does not outlive it. Each
    // call binds one more handler; once per list is enough.
    list->Bind(wxEVT_SIZE, [list](wxSizeEvent& event) {
        // Lets the list's own size handling run as well.
        event.Skip();
        // After the toolkit has placed its rows for the new size.
        list->CallAfter([list] {
            const int selection = list->GetSelection();
            if (selection != wxNOT_FOUND)
                list->EnsureVisible(selection);
        });
    });
}
