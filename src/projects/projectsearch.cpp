// The project manager's search over the open projects: the result list, stepping through the results and
// the order of result rows.
#include "projects/projectmanager.h"
#include "foundation/kindcast.h"

#include "projects/document.h"
#include "projects/module.h"
#include "projects/projectroots.h"
#include "projects/searchpanel.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>


namespace
{
// The creation date as the list shows it: the locale's date, "??" without a valid one.
wxString ProjectSearchCreatedText(const pmDocument& document)
{
    return document.GetCreated().IsValid() ? document.GetCreated().Format(wxT("%x")) : wxString(wxT("??"));
}

// The message is dropped when the top window is not a frame or has no status bar.
void ProjectSearchShowStatus(const wxString& message)
{
    auto* frame = wxTheApp ? qmDynamicCast<wxFrame>(wxTheApp->GetTopWindow()) : nullptr;
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(message, 0);
}

// The pattern in the title (lower-cased when ignoring case), else in the content unless titles only.
bool ProjectSearchMatches(pmDocument& document, const wxString& pattern, bool ignoreCase, bool titlesOnly, int flags)
{
    // Only the title is lower-cased here, so the caller must pass a pattern already lowered when
    // case is ignored: "Note" arrives as "note" and is found in "My Notes". FindText learns about
    // case from the flags instead.
    const wxString title = ignoreCase ? document.GetTitle().Lower() : document.GetTitle();
    if (title.Find(pattern) != wxNOT_FOUND)
        return true;
    return !titlesOnly && document.FindText(pattern, flags) != -1;
}

// Cmp promises only the sign of its result, so it is brought to exactly -1, 0 or 1.
int ProjectSearchSign(int comparison)
{
    return comparison < 0 ? -1 : (comparison > 0 ? 1 : 0);
}
} // namespace

// Replaces the old results with those found in the documents and by the modules, opens the first
// one and reports the count. Returns true when there is at least one result; without a list
// control it returns false and leaves the old results alone.
bool pmProjectManager::Search(const wxString& query)
{
    if (!m_searchListCtrl)
        return false;
    wxBusyCursor busy;
    ClearSearchResults();
    bool underSelection = false, ignoreCase = true, titlesOnly = true;
    ReadBool(wxT("Search/SearchUnderSelection"), &underSelection);
    ReadBool(wxT("Search/SearchIgnoreCase"), &ignoreCase);
    ReadBool(wxT("Search/SearchTitlesOnly"), &titlesOnly);

    pmDocument* start = m_rootDocument;
    // Without a selected document the search still covers everything under the root.
    if (underSelection)
        if (pmDocument* selection = GetSelectedDocument(2))
            start = selection;
    // A lone "*" lists the documents without looking at titles or content.
    const bool matchAll = query == wxT("*");
    const wxString pattern = ignoreCase ? query.Lower() : query;
    // With case ignored and titles only, the starting values above, this is 2 | 1 | 0x10 = 0x13.
    // The same flags go to FindText and to the modules.
    const int flags = 2 | (ignoreCase ? 1 : 0) | (titlesOnly ? 0x10 : 0);

    // The list repaints once at the end however many rows a search adds.
    m_searchListCtrl->Freeze();
    // The cast also catches pmProjectRootNode, which derives from pmRootDocument, so neither kind
    // of root becomes a row, even for "*". The visitor returns true for skipped documents as well
    // as for added ones.
    pmVisitDocuments(start, [&](pmDocument* document) {
        if (qmDynamicCast<pmRootDocument>(document) ||
            !(matchAll || ProjectSearchMatches(*document, pattern, ignoreCase, titlesOnly, flags)))
            return true;
        pmSearchData result(document->GetTitle(), ProjectSearchCreatedText(*document), document->GetParentPath(),
                            document->GetIconName(), document);
        AddSearchResult(&result);
        return true;
    });
    m_searchListCtrl->Thaw();

    // The modules get the query as typed, not the lowered pattern, so ignoring case is left to
    // them through the flags. They run before the count is taken, so that what they add is counted
    // too.
    pmSearchData request(query);
    pmModule::NotifyModules([&](pmModule* module) { module->AddSearchResults(&request, flags, this); });

    const size_t count = m_searchResults.GetCount();
    wxString message;
    if (count > 0)
    {
        FirstSearchResult();
        message = count == 1 ? wxString(_("1 document found."))
                             : wxString::Format(_("%d documents found."), static_cast<int>(count));
    }
    else
        message = _("No documents found.");
    ProjectSearchShowStatus(message);
    OnSearchFinished();
    return count > 0;
}

// Stores a copy, so the caller may pass a local object, as Search does. The one heap copy is owned
// by m_searchResults and also serves as the row's item data, by which RemoveSearchResultsFor finds
// the row again.
bool pmProjectManager::AddSearchResult(pmSearchData* result)
{
    if (!m_searchListCtrl || !result)
        return false;
    auto* copy = new pmSearchData(*result);
    const long row = m_searchListCtrl->InsertItem(m_searchListCtrl->GetItemCount(), copy->m_title,
                                                  GetImageIndex(copy->m_iconName));
    m_searchListCtrl->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(copy));
    m_searchResults.Append(copy);
    m_searchListCtrl->SetItem(row, 1, copy->m_created);
    m_searchListCtrl->SetItem(row, 2, copy->m_parent);
    return true;
}

bool pmProjectManager::ClearSearchResults()
{
    // The rows go first because their item data point at the results deleted next.
    if (m_searchListCtrl)
        m_searchListCtrl->DeleteAllItems();
    for (wxObject* result : m_searchResults)
        delete result;
    m_searchResults.Clear();
    // The current position is a node of the list just emptied, so it must not outlive it.
    m_currentSearchResult = wxList::compatibility_iterator();
    return true;
}

// Removes the first result that refers to the document and returns at once, so the loop never
// steps on from an erased node. Returns false when there is none.
bool pmProjectManager::RemoveSearchResultsFor(pmDocument* document)
{
    if (!m_searchListCtrl || !document)
        return false;
    for (auto node = m_searchResults.GetFirst(); node; node = node->GetNext())
    {
        auto* result = static_cast<pmSearchData*>(node->GetData());
        if (result->m_document != document)
            continue;
        // Moves the position on before its node is erased. If that was the last node the position
        // becomes null, and stepping fails until a first or last result is chosen again.
        if (m_currentSearchResult == node)
            m_currentSearchResult = node->GetNext();
        // Looked up by the data pointer, so the row is found whatever order the list shows.
        const long row = m_searchListCtrl->FindItem(-1, reinterpret_cast<wxUIntPtr>(result));
        if (row != -1)
            m_searchListCtrl->DeleteItem(row);
        m_searchResults.Erase(node);
        delete result;
        return true;
    }
    return false;
}

bool pmProjectManager::FirstSearchResult()
{
    if (m_searchResults.IsEmpty())
        return false;
    m_currentSearchResult = m_searchResults.GetFirst();
    return ShowSearchResult(static_cast<pmSearchData*>(m_currentSearchResult->GetData()));
}

bool pmProjectManager::LastSearchResult()
{
    if (m_searchResults.IsEmpty())
        return false;
    m_currentSearchResult = m_searchResults.GetLast();
    return ShowSearchResult(static_cast<pmSearchData*>(m_currentSearchResult->GetData()));
}

// At the last result the position stays put and that result is shown again: from the third of
// three, Next shows the third. Without a current position it returns false.
bool pmProjectManager::NextSearchResult()
{
    if (!m_currentSearchResult)
        return false;
    if (m_currentSearchResult->GetNext())
        m_currentSearchResult = m_currentSearchResult->GetNext();
    return ShowSearchResult(static_cast<pmSearchData*>(m_currentSearchResult->GetData()));
}

bool pmProjectManager::PreviousSearchResult()
{
    if (!m_currentSearchResult)
        return false;
    if (m_currentSearchResult->GetPrevious())
        m_currentSearchResult = m_currentSearchResult->GetPrevious();
    return ShowSearchResult(static_cast<pmSearchData*>(m_currentSearchResult->GetData()));
}

// The modules are asked first, and the first to take the result ends the matter. Otherwise the
// result's document is shown, and a result without one gives false.
bool pmProjectManager::ShowSearchResult(pmSearchData* result)
{
    if (!result)
        return false;
    for (pmModule* module : pmModule::GetModules())
        if (module->OpenSearchResult(result))
            return true;
    if (!result->m_document)
        return false;
    ShowDocumentInFrame(result->m_document, true, nullptr);
    return true;
}

bool pmProjectManager::CanSearch() { return GetCurrentProject() != nullptr; }
bool pmProjectManager::HasSearchResults() { return !m_searchResults.IsEmpty(); }
bool pmProjectManager::HasSearchResults(int) { return HasSearchResults(); }

bool pmProjectManager::HasNextSearchResult()
{
    return HasSearchResults() && m_currentSearchResult && m_currentSearchResult->GetNext();
}

bool pmProjectManager::HasPreviousSearchResult()
{
    return HasSearchResults() && m_currentSearchResult && m_currentSearchResult->GetPrevious();
}

// Search does all its work before it returns, so there is no running search to report.
bool pmProjectManager::IsSearching() { return false; }
wxList& pmProjectManager::GetSearchResults() { return m_searchResults; }
wxList::compatibility_iterator pmProjectManager::GetCurrentSearchResult() { return m_currentSearchResult; }
// The node must belong to m_searchResults, since stepping follows its links.
void pmProjectManager::SetCurrentSearchResult(wxList::compatibility_iterator node) { m_currentSearchResult = node; }
void pmProjectManager::OnSearchFinished() {}

// The column numbers are those AddSearchResult fills: title, creation date, parent path. A null
// document or another column compares as equal.
int pmProjectManager::CompareDocuments(pmDocument* first, pmDocument* second, int column)
{
    if (!first || !second)
        return 0;
    switch (column)
    {
    case 0:
        // Cmp respects case, so "Zebra" comes before "apple".
        return ProjectSearchSign(first->GetTitle().Cmp(second->GetTitle()));
    case 1:
    {
        const wxDateTime& a = first->GetCreated();
        const wxDateTime& b = second->GetCreated();
        // Documents without a valid date sort together.
        if (!a.IsValid() || !b.IsValid())
            return a.IsValid() == b.IsValid() ? 0 : (a.IsValid() ? 1 : -1);
        // Both dates are valid here, as IsLaterThan requires. A document without a valid date has
        // already been ranked below a dated one.
        return a == b ? 0 : (a.IsLaterThan(b) ? 1 : -1);
    }
    case 2:
        return ProjectSearchSign(first->GetParentPath().Cmp(second->GetParentPath()));
    default:
        return 0;
    }
}
