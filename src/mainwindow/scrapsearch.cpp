/*
 * Finds the scrapbook documents whose title or content holds the text, and shows a chosen one
 * again. BeginSearch numbers the tree and sets m_document to its root; each FindNext walks on from
 * there to the next hit and leaves m_document at the document after it. A hit's location carries
 * the file name and number, which GoToItem uses to find the document again. BeginSearch has to
 * come first, since m_document starts null and FindNext then finds nothing.
 */
#include "mainwindow/scrapsearch.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "foundation/kindcast.h"
#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"

namespace
{
const wxChar* const kScrapSearchCategory = wxT("Scraps");
} // namespace

qmScrapSearchHandler::qmScrapSearchHandler() : qmSearchHandler(wxT("Scraps")) {}

bool qmScrapSearchHandler::GetCategories(wxArrayString& names) const
{
    names.Add(kScrapSearchCategory);
    return true;
}

bool qmScrapSearchHandler::GetSubcategories(const wxString&, wxArrayString&) const
{
    return false;
}

// The result tells the caller whether the category is enabled; FindNext does not test that itself.
bool qmScrapSearchHandler::BeginSearch()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    m_document = manager ? manager->GetRootDocument() : nullptr;
    if (manager)
        manager->NumberDocuments();
    return IsCategoryEnabled(kScrapSearchCategory);
}

bool qmScrapSearchHandler::DocumentHolds(pmDocument* document, const wxString& text, int flags) const
{
    // The title is tried first, so the content is searched only when the title has no match.
    if (FindFrom(text, flags, document->GetTitle(), 0) >= 0)
        return true;
    // The content search knows case only, not whole words.
    return document->FindText(text, 2 | ((flags & wxGLOBAL_SEARCH_MATCH_CASE) ? 0 : 1)) >= 0;
}

bool qmScrapSearchHandler::FindNext(const wxString& text, const wxArrayString&, int flags, wxGlobalSearchItem& item)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    while (m_document && manager)
    {
        pmDocument* document = m_document;
        // Step on before testing: both the continue and the return then leave m_document at the
        // next document, and a hit is not found twice.
        m_document = manager->GetNextDocument(document, nullptr);
        if (qmDynamicCast<pmRootDocument>(document) || !DocumentHolds(document, text, flags))
            continue;
        if (document->GetCreated().IsValid())
            item.SetDate(document->GetCreated());
        wxArrayString fields;
        fields.Add(document->GetFilename());
        fields.Add(kScrapSearchCategory);
        fields.Add(wxString::Format(wxT("%ld"), document->GetFileId()));
        item.SetLocation(MakeItemLocation(fields));
        item.SetCategory(kScrapSearchCategory);
        item.SetSubcategory(wxString());
        item.SetSearchText(text);
        // The snippet is the start of the title even when the match lies in the content, because
        // DocumentHolds reports no position.
        item.SetContext(MakeContext(document->GetTitle(), 0));
        return true;
    }
    return false;
}

bool qmScrapSearchHandler::GoToItem(const wxGlobalSearchItem& item)
{
    const wxArrayString fields = ParseItemLocation(item.GetLocation());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    long number = 0;
    if (fields.GetCount() < 3 || !manager || !fields[2].ToLong(&number))
        return false;
    pmDocument* document = manager->FindDocumentByNumber(int(number));
    // Numbers are given afresh by every search: a document moved or deleted since may have left its number to
    // another one.
    if (!document || document->GetFilename() != fields[0])
        return false;
    manager->ShowDocument(document, nullptr, true, nullptr);
    qmMainFrame* frame = GetToolsMainFrame();
    qmQuillmereApp* app = qmFindQuillmereApp();
    // Without a scrapbook window the result is still true: the document has been shown by then.
    if (frame && app && frame->m_scrapbookWindow)
        app->ShowToolWindow(frame->m_scrapbookWindow);
    return true;
}

bool qmScrapSearchHandler::HasCategoryIcon(const wxString&) const
{
    return true;
}

wxIcon qmScrapSearchHandler::GetCategoryIcon(const wxString& category) const
{
    return category == kScrapSearchCategory ? MakeTileIcon(wxColour(0x7A, 0x3E, 0x8B), wxT("S")) : wxIcon();
}
