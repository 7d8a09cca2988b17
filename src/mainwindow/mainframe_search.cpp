// The main window's side of the global search: making, showing and closing its search window.
#include "toolhost/accessors.h"
#include "foundation/kindcast.h"
#include "mainwindow/booksearch.h"
#include "mainwindow/globalsearch.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plotweavesearch.h"
#include "mainwindow/scrapsearch.h"
#include "mainwindow/tablesearch.h"
#include "outline/model/document.h"
#include "platform/toplevelshow.h"
#include "projects/projectmanager.h"

namespace
{
// Keeps at most one global search dialog for the main window, built on the first request to show
// it and reused until it is closed. Hiding leaves the dialog and its contents alive, while closing
// saves its options and rectangle, destroys it and clears m_globalSearchDialog, so that the next
// request builds a new one. The keys stand in the order x, y, width, height, and both the reading
// and the writing loop rely on that order.
const wxChar* const kMainFrameSearchGeometryKeys[] = {wxT("GlobalSearch/WindowX"), wxT("GlobalSearch/WindowY"),
                                                      wxT("GlobalSearch/WindowW"), wxT("GlobalSearch/WindowH")};
} // namespace

// Falls back to the outline view's document when the direct lookup finds none. The result is null
// without such a view or when its document is of another kind, so callers must test it.
qmPlotweaveDocument* qmMainFrame::GetPlotweaveDocument()
{
    if (qmPlotweaveDocument* document = FindPlotweaveDocument(this))
        return document;
    wxView* view = GetOutlineView();
    return view ? qmDynamicCast<qmPlotweaveDocument>(view->GetDocument()) : nullptr;
}

bool qmMainFrame::ShowGlobalSearch(bool show, const wxString& text)
{
    if (!show)
    {
        if (m_globalSearchDialog)
            m_globalSearchDialog->Hide();
        return true;
    }
    if (m_globalSearchDialog)
    {
        m_globalSearchDialog->SetupCategories();
        // Empty text leaves what was typed earlier in the reused dialog.
        if (!text.empty())
            m_globalSearchDialog->SetSearchText(text);
    }
    else
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        int geometry[4] = {0, 0, 0, 0};
        // Without a manager the loop never runs, the rectangle stays all zeros and the placement
        // below is skipped.
        for (int i = 0; i < 4 && manager; i++)
            geometry[i] = manager->GetIntSetting(kMainFrameSearchGeometryKeys[i], 0);
        m_globalSearchDialog = new qmGlobalSearchDialog;
        m_globalSearchDialog->AddHandler(new qmPlotweaveSearchHandler);
        m_globalSearchDialog->AddHandler(new qmNotebookSearchHandler);
        m_globalSearchDialog->AddHandler(new qmTablesSearchHandler);
        m_globalSearchDialog->AddHandler(new qmScrapSearchHandler);
        m_globalSearchDialog->SetConfig(manager ? manager->GetConfig() : nullptr);
        m_globalSearchDialog->SetSearchText(text);
        m_globalSearchDialog->Create(GetDialogParent(this), 30000, _("Search"), wxDefaultPosition, wxSize(267, 185),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // Where the writer left it at the last start, handed to the toolkit before it is first shown.
        if (geometry[2] != 0 && geometry[3] != 0)
            qmPlaceBeforeFirstShow(m_globalSearchDialog,
                                   wxRect(geometry[0], geometry[1], geometry[2], geometry[3]));
    }
    m_globalSearchDialog->Show();
    m_globalSearchDialog->Raise();
    m_globalSearchDialog->FocusSearchText();
    // A search runs only for text passed in; otherwise the window just opens with the focus in its
    // search field.
    if (!text.empty())
        m_globalSearchDialog->DoSearch();
    return true;
}

bool qmMainFrame::CloseGlobalSearch()
{
    if (!m_globalSearchDialog)
        return true;
    // A hidden dialog skips this, so the rectangle remembered earlier is the one written below.
    if (m_globalSearchDialog->IsShown())
        m_globalSearchDialog->RememberGeometry();
    m_globalSearchDialog->SaveOptionsIfChanged();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
    {
        const wxRect rect = m_globalSearchDialog->GetRememberedRect();
        const int values[4] = {rect.x, rect.y, rect.width, rect.height};
        for (int i = 0; i < 4; i++)
            manager->WriteLong(kMainFrameSearchGeometryKeys[i], values[i]);
    }
    m_globalSearchDialog->Destroy();
    m_globalSearchDialog = nullptr;
    return true;
}
