/*
 * Searches the open notebook and the open journal for a text and leads the user back to a hit.
 * BeginSearch must run first; each FindNext then yields one hit and keeps its place in the
 * category, entry index, text position and occurrence members, so the next call resumes there. A
 * hit carries its origin as a packed location string, which GoToItem unpacks to reopen the entry
 * and select the same occurrence.
 */
#include "mainwindow/booksearch.h"

namespace
{
const wxChar* const kBookSearchNotebooks = wxT("Notebooks");
const wxChar* const kBookSearchJournals = wxT("Journals");

bool BookSearchIsJournal(const wxString& category)
{
    // An exact comparison: whatever is not this name is handled as a notebook.
    return category == kBookSearchJournals;
}
} // namespace

qmNotebookSearchHandler::qmNotebookSearchHandler() : qmSearchHandler(wxT("Notebooks")) {}

bool qmNotebookSearchHandler::GetCategories(wxArrayString& names) const
{
    names.Add(kBookSearchNotebooks);
    names.Add(kBookSearchJournals);
    return true;
}

bool qmNotebookSearchHandler::GetSubcategories(const wxString&, wxArrayString&) const
{
    return false;
}

bool qmNotebookSearchHandler::BeginSearch()
{
    m_category = kBookSearchNotebooks;
    m_textPosition = m_occurrence = m_entryIndex = 0;
    m_entryNames.clear();
    return true;
}

bool qmNotebookSearchHandler::FindNext(const wxString& text, const wxArrayString&, int flags, wxGlobalSearchItem& item)
{
    // An empty category means the search is over, so further calls return false until BeginSearch.
    // Returning from inside the loop skips NextCategory, which keeps the place in the book for the
    // next call.
    for (; !m_category.empty(); NextCategory())
        if (IsCategoryEnabled(m_category) && FindInBook(text, flags, item))
            return true;
    return false;
}

bool qmNotebookSearchHandler::FindInBook(const wxString& text, int flags, wxGlobalSearchItem& item)
{
    qmBookSearchHooks& hooks = qmGetBookSearchHooks();
    qmMainFrame* frame = GetToolsMainFrame();
    const bool journal = BookSearchIsJournal(m_category);
    const wxString path = frame ? hooks.GetOpenBookPath(frame, journal) : wxString();
    if (path.empty())
        return false;
    // Both are zero only at the start of a book, since a hit leaves the text position at 1 or
    // more. The names are thus read once per book, and the index keeps its meaning between calls.
    if (m_entryIndex == 0 && m_textPosition == 0)
    {
        m_entryNames.clear();
        hooks.GetEntryNames(frame, journal, m_entryNames);
    }
    // Each continue below runs this step too, so a new entry starts at position 0 with occurrence
    // 0.
    for (; m_entryIndex < int(m_entryNames.GetCount()); m_entryIndex++, m_textPosition = m_occurrence = 0)
    {
        wxString page;
        if (!hooks.ReadEntryPage(frame, journal, m_entryNames[m_entryIndex], page) || page.empty())
            continue;
        const wxString plain = PlainTextOf(page);
        const int position = FindFrom(text, flags, plain, m_textPosition);
        if (position < 0)
            continue;
        // GoToItem reads these four fields by number: path, kind, entry name, occurrence counted
        // from 0. Change both places together.
        wxArrayString fields;
        fields.Add(path);
        fields.Add(journal ? wxT("Journal") : wxT("Notebook"));
        fields.Add(m_entryNames[m_entryIndex]);
        fields.Add(wxString::Format(wxT("%d"), m_occurrence));
        item.SetLocation(MakeItemLocation(fields));
        item.SetCategory(m_category);
        item.SetSubcategory(wxString());
        item.SetSearchText(text);
        item.SetContext(MakeContext(plain, position));
        // Moves on by one character, not by the length of the hit, so overlapping hits count: a
        // plain search for "ana" in "banana" hits at 1, resumes at 2 and hits at 3, as occurrences
        // 0 and 1.
        m_textPosition = position + 1;
        m_occurrence++;
        return true;
    }
    return false;
}

void qmNotebookSearchHandler::NextCategory()
{
    // Notebooks lead to Journals, and Journals to the empty name that ends the search. Zeroing the
    // place makes FindInBook fetch the new book's names.
    m_category = m_category == kBookSearchNotebooks ? wxString(kBookSearchJournals) : wxString();
    m_entryIndex = m_textPosition = m_occurrence = 0;
}

bool qmNotebookSearchHandler::GoToItem(const wxGlobalSearchItem& item)
{
    const wxArrayString fields = ParseItemLocation(item.GetLocation());
    qmMainFrame* frame = GetToolsMainFrame();
    long occurrence = 0;
    // The count is tested before fields[3] is touched, so a short location is refused and not read
    // past its end.
    if (fields.GetCount() < 4 || !frame || !fields[3].ToLong(&occurrence))
        return false;
    qmBookSearchHooks& hooks = qmGetBookSearchHooks();
    const bool journal = fields[1] != wxT("Notebook");
    // A hit belongs to the book it was found in: once the tool shows another book, its entry names mean
    // other pages.
    const wxString path = hooks.GetOpenBookPath(frame, journal);
    if (path.empty() || path != fields[0])
        return false;
    wxTextEntryBase* editor = hooks.ShowEntry(frame, journal, fields[2]);
    if (!editor)
        return false;
    // An occurrence number makes sense only under the case and whole-word rules it was counted
    // with, so these come from the item.
    const int flags = item.GetFlags();
    SelectTextOccurrence(editor, item.GetSearchText(), int(occurrence), (flags & wxGLOBAL_SEARCH_MATCH_CASE) != 0,
                         (flags & wxGLOBAL_SEARCH_WHOLE_WORD) != 0);
    hooks.ShowBookWindow(frame, journal);
    return true;
}

bool qmNotebookSearchHandler::HasCategoryIcon(const wxString&) const
{
    return true;
}

wxIcon qmNotebookSearchHandler::GetCategoryIcon(const wxString& category) const
{
    if (category == kBookSearchNotebooks)
        return MakeTileIcon(wxColour(0x2E, 0x6B, 0x8B), wxT("N"));
    if (category == kBookSearchJournals)
        return MakeTileIcon(wxColour(0x8B, 0x5A, 0x2B), wxT("J"));
    // An unknown category gets an invalid icon, although HasCategoryIcon answers true for it.
    return wxIcon();
}
