/*
 * Carries out requests for one main window, m_frame: bringing tool and desktop pages to the front,
 * handling tool documents, and showing panes, dialogs and menus. Searches by caption or by window
 * end in SelectPageAt or SelectDesktopPageAt, which check the index, so a failed search can be
 * passed straight in. Document requests look up the handler for their kind at each call and hand
 * the kind on to it. Requests about the home window's lists go through the tool window hooks and
 * mostly need m_homeWindow to exist. Editor settings and the journal and notebook fonts are the
 * exception to the single window: they are applied to each frame in sm_mainFrames.
 */
#include "mainwindow/maintoolhost.h"

#include "mainwindow/mainframe.h"
#include "mainwindow/toolbook.h"
#include "toolhost/documentkinds.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/toolhooks.h"
#include "mainwindow/writingaids.h"
#include "controls/externalcontrollerbook.h"
#include "foundation/kindcast.h"

#include <wx/html/helpwnd.h>
#include <wx/menu.h>
#include <wx/splitter.h>

namespace
{
// The bookshelf window's help window, when the bookshelf is the toolkit's help window.
wxHtmlHelpWindow* MainToolHostBookshelf(qmMainFrame& frame)
{
    return qmDynamicCast<wxHtmlHelpWindow>(frame.m_bookshelfWindow);
}
}

bool qmMainFrameToolHost::IsOutlinerOnly() const
{
    return m_frame.IsPlotweaveOnly();
}

bool qmMainFrameToolHost::SelectPageAt(int index, bool focus)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    // A negative index means that a search found nothing and is refused here, which lets
    // SelectToolPage pass its result on unchecked. A refusal by SetSelection is reported as false
    // too.
    if (!book || index < 0 || !book->SetSelection(index))
        return false;
    wxWindow* page = book->GetPage(index);
    if (focus && page)
        page->SetFocus();
    // Selecting the home page also brings up its desktop board, so a page that lay over the
    // desktop does not stay in front.
    if (page && page == m_frame.m_homeWindow)
        qmGetToolWindowHooks().ShowDesktopBoard(page);
    return true;
}

bool qmMainFrameToolHost::SelectDesktopPageAt(int index)
{
    wxWindow* home = m_frame.m_homeWindow;
    wxExternalControllerBook* desktop = home ? qmGetToolWindowHooks().GetDesktopBook(home) : nullptr;
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    // With five desktop pages, 0 to 4 are accepted, while 5 and -1 are refused. The negative case
    // is tested before the cast to an unsigned size.
    if (!desktop || !book || index < 0 || size_t(index) >= desktop->GetPageCount())
        return false;
    // The home tool shows the page over its desktop; without it the page is only selected.
    if (qmGetToolWindowHooks().ShowDesktopPage(home, index))
        return true;
    // The home page is selected in the tool book first, because a desktop page lies inside it and
    // would otherwise change out of sight.
    book->SetSelection(book->FindPage(home));
    desktop->SetSelection(size_t(index));
    return true;
}

bool qmMainFrameToolHost::SelectDesktopPage(const wxString& caption)
{
    wxWindow* home = m_frame.m_homeWindow;
    wxExternalControllerBook* desktop = home ? qmGetToolWindowHooks().GetDesktopBook(home) : nullptr;
    // A caption that is not found gives an index SelectDesktopPageAt refuses, so the result is
    // simply false.
    return desktop && SelectDesktopPageAt(desktop->FindPageByText(caption));
}

bool qmMainFrameToolHost::SelectDesktopPageOfWindow(wxWindow* window)
{
    wxWindow* home = m_frame.m_homeWindow;
    wxExternalControllerBook* desktop = home ? qmGetToolWindowHooks().GetDesktopBook(home) : nullptr;
    if (!desktop || !window)
        return false;
    for (size_t index = 0; index < desktop->GetPageCount(); ++index)
    {
        wxWindow* page = desktop->GetPage(index);
        // The window may be the page itself or lie at any depth inside it; the first page that
        // matches is taken.
        if (page && (page == window || page->IsDescendant(window)))
            return SelectDesktopPageAt(int(index));
    }
    return false;
}

bool qmMainFrameToolHost::HasTool(int kind) const
{
    return qmFindToolDocumentHandler(kind) != nullptr;
}

bool qmMainFrameToolHost::HasToolDocument(int kind) const
{
    const qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind);
    // A kind without a handler counts as having its document, the opposite of the calls that open,
    // close or create one, which then return false.
    return !handler || handler->HasToolDocument(kind);
}

bool qmMainFrameToolHost::OpenToolDocument(int kind, const wxString& path)
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind);
    // False stands both for a missing handler and for a handler that failed; the caller cannot
    // tell them apart.
    return handler && handler->OpenToolDocument(kind, path);
}

bool qmMainFrameToolHost::CloseToolDocument(int kind)
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind);
    return handler && handler->CloseToolDocument(kind);
}

bool qmMainFrameToolHost::CreateToolDocument(int kind, const wxString& path)
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind);
    return handler && handler->CreateToolDocument(kind, path);
}

bool qmMainFrameToolHost::RecoverToolDocument(int kind, const wxString& copy, const wxString& path)
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind);
    return handler && handler->RecoverToolDocument(kind, copy, path);
}

void qmMainFrameToolHost::ClearToolHistories()
{
    // Scrapbooks are not in this list, so their history is left alone. A kind without a handler is
    // skipped and the next one is still cleared.
    for (int kind : {qmDOCUMENT_KIND_JOURNAL, qmDOCUMENT_KIND_NOTEBOOK, qmDOCUMENT_KIND_PINBOARD})
        if (qmToolDocumentHandler* handler = qmFindToolDocumentHandler(kind))
            handler->ClearToolHistory(kind);
}

bool qmMainFrameToolHost::CreateScrapbookFile(const wxString& path)
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(qmDOCUMENT_KIND_SCRAPBOOK);
    return handler && handler->CreateToolDocument(qmDOCUMENT_KIND_SCRAPBOOK, path);
}

bool qmMainFrameToolHost::RecoverScrapbookAutoSave()
{
    qmToolDocumentHandler* handler = qmFindToolDocumentHandler(qmDOCUMENT_KIND_SCRAPBOOK);
    return handler && handler->RecoverAutoSavedDocument(qmDOCUMENT_KIND_SCRAPBOOK);
}

void qmMainFrameToolHost::CheckScrapbookAutoSave()
{
    if (qmToolDocumentHandler* handler = qmFindToolDocumentHandler(qmDOCUMENT_KIND_SCRAPBOOK))
        handler->CheckAutoSave(qmDOCUMENT_KIND_SCRAPBOOK);
}

void qmMainFrameToolHost::ShowNewScrapbookDialog()
{
    qmGetToolWindowHooks().NewScrapbook();
}

void qmMainFrameToolHost::SelectOrCreateScrapbookFolder(const wxString& title)
{
    if (qmToolDocumentHandler* handler = qmFindToolDocumentHandler(qmDOCUMENT_KIND_SCRAPBOOK))
        handler->SelectOrCreateFolder(qmDOCUMENT_KIND_SCRAPBOOK, title);
}

void qmMainFrameToolHost::ShowOpenDocumentDialog()
{
    if (m_frame.m_homeWindow)
        qmGetToolWindowHooks().OpenHomeDocument(m_frame.m_homeWindow);
}

bool qmMainFrameToolHost::IsTimerDialogOpen() const
{
    return qmGetWritingAidHooks().IsTimerDialogOpen();
}

void qmMainFrameToolHost::ShowTimerFinished(wxWindow* parent)
{
    qmWritingAidHooks& hooks = qmGetWritingAidHooks();
    // Without a countdown timer there is nothing to report and no dialog opens. The last argument
    // starts the dialog in its finished state.
    if (wxCountdownTimer* timer = hooks.GetCountdownTimer())
        hooks.RunTimerDialog(*timer, parent, 23500, _("Quillmere Timer"), wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL, qmTIMER_STATUS_FINISHED);
}

void qmMainFrameToolHost::ShowStartPage()
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    // Only acts in a window that has a tool book but no home window.
    if (!book || m_frame.m_homeWindow || m_frame.IsPlotweaveOnly())
        return;
    wxWindow* current = book->GetCurrentPage();
    // If the page in front carries the home window's id although no home window exists, the
    // outliner's page is chosen instead, without taking the focus. Any other page in front stays.
    if (current && current->GetId() == qmID_HOME_WINDOW)
        SelectPageAt(book->FindPageByCaption(_("Plotweave")), false);
}

void qmMainFrameToolHost::FocusToolInFront()
{
    wxWindow* tool = m_frame.GetCurrentToolWindow();
    // A window that holds its outliner alone names the whole outliner; the keys are its canvas's.
    if (tool && tool == m_frame.m_plotweaveWindow)
        if (wxWindow* canvas = qmGetToolWindowHooks().GetPlotweaveInnerWindow(tool))
            tool = canvas;
    // A window that is out of sight is never given the keys.
    if (!tool || !tool->IsShownOnScreen())
        return;
    // A control the tool itself gave the keys to stays; one on a page left behind, or the frame, does not.
    wxWindow* focus = wxWindow::FindFocus();
    // All three parts are needed: a focus that is hidden, or that lies outside the tool in front,
    // does not count, and the tool is then given the keys.
    if (focus && focus->IsShownOnScreen() && (focus == tool || tool->IsDescendant(focus)))
        return;
    tool->SetFocus();
}

bool qmMainFrameToolHost::SelectToolPage(const wxString& caption, bool focus)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    return book && SelectPageAt(book->FindPageByCaption(caption), focus);
}

bool qmMainFrameToolHost::SelectToolPageOfWindow(wxWindow* window)
{
    qmTopLevelToolBook* book = m_frame.GetToolBook();
    if (!book)
        return false;
    for (size_t index = 0; index < book->GetPageCount(); ++index)
    {
        wxWindow* page = book->GetPage(int(index));
        // Matches the page or anything inside it, and leaves the focus where it is. A null window
        // matches no page, so the result is false.
        if (page && (page == window || page->IsDescendant(window)))
            return SelectPageAt(int(index), false);
    }
    return false;
}

void qmMainFrameToolHost::SetWakeUpInterval(int milliseconds)
{
    m_frame.SetWakeUpInterval(milliseconds);
}

wxHtmlHelpController* qmMainFrameToolHost::GetBookshelfHelpController()
{
    wxHtmlHelpWindow* bookshelf = MainToolHostBookshelf(m_frame);
    // Null when the bookshelf does not exist or is not the toolkit's help window, so callers have
    // to test it.
    return bookshelf ? bookshelf->GetController() : nullptr;
}

void qmMainFrameToolHost::ShowBookshelfPane()
{
    // Unlike the frame's own ShowBookshelfContents, this leaves the pane's width and the displayed
    // help page as they are.
    wxAuiPaneInfo& pane = m_frame.GetAuiManager().GetPane(wxT("Bookshelf"));
    if (!pane.IsOk())
        return;
    pane.Show();
    m_frame.GetAuiManager().Update();
}

void qmMainFrameToolHost::HideBookshelfNavigation()
{
    m_frame.HideBookshelfNavigation();
}

wxString qmMainFrameToolHost::GetToolTitleForWindow(wxWindow* window)
{
    return m_frame.GetToolTitleForWindow(window);
}

void qmMainFrameToolHost::ToggleFullScreen()
{
    // Goes through the frame's SetFullScreenMode rather than ShowFullScreen, so the toolbar pane,
    // the gap above the tool book and the tip are handled as for the menu command.
    m_frame.SetFullScreenMode(!m_frame.IsFullScreen());
}

void qmMainFrameToolHost::ShowStartupTips(bool onlyEnabled)
{
    m_frame.ShowStartupTips(onlyEnabled);
}

void qmMainFrameToolHost::ShowBackupManager(wxWindow* parent)
{
    m_frame.ShowBackupManager(true, parent);
}

bool qmMainFrameToolHost::ShowWritingPrompt()
{
    return m_frame.ShowWritingPrompt();
}

void qmMainFrameToolHost::ShowNewProjectDialog()
{
    m_frame.ShowNewFileDialog();
}

// Appearance reaches every main window, not only the primary one.
void qmMainFrameToolHost::ApplyEditorSettings()
{
    // The list stores plain wxObject pointers and the cast is unchecked, so only main frames may
    // be in it; the two font methods below rely on the same rule.
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyEditorSettings();
}

void qmMainFrameToolHost::ApplyJournalFont()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyJournalFont();
}

void qmMainFrameToolHost::ApplyNotebookFont()
{
    for (wxObject* object : qmMainFrame::sm_mainFrames)
        static_cast<qmMainFrame*>(object)->ApplyNotebookFont();
}

void qmMainFrameToolHost::AppendDesktopTools(wxMenu& menu)
{
    // The task-bar menu lists the tool pages itself: only the desktop's own tools (the command range
    // the main window runs) are taken from the Tools menu the desktop builds.
    wxMenu tools;
    qmGetToolWindowHooks().AppendToolsMenu(&m_frame, &tools);
    bool first = true;
    for (wxMenuItem* item : tools.GetMenuItems())
    {
        const int id = item->GetId();
        // Both ends belong to the range: 3000 and 3400 are copied, 2999 and 3401 are not.
        // Separators have a negative id and drop out here as well.
        if (id < 3000 || id > 3400)
            continue;
        // The separator waits for the first item that is copied, so a desktop without tools of its
        // own leaves no stray line at the end of the menu.
        if (first)
            menu.AppendSeparator();
        first = false;
        menu.Append(id, item->GetItemLabel(), item->GetHelp());
    }
}

void qmMainFrameToolHost::ClearHomeRecentFiles()
{
    if (m_frame.m_homeWindow)
        qmGetToolWindowHooks().ClearHomeRecentFiles(m_frame.m_homeWindow);
}

void qmMainFrameToolHost::ClearFavourites()
{
    if (m_frame.m_homeWindow)
        qmGetToolWindowHooks().ClearFavourites(m_frame.m_homeWindow);
}

void qmMainFrameToolHost::AddPendingFavourite(const wxString& path)
{
    // Queued before the home window exists too: the organizer takes the queue at its next load.
    qmGetToolWindowHooks().AddPendingFavourite(path);
}

void qmMainFrameToolHost::ForgetRecentFile(const wxString& path)
{
    if (m_frame.m_homeWindow)
        qmGetToolWindowHooks().ForgetRecentFile(m_frame.m_homeWindow, path);
}

void qmMainFrameToolHost::LoadHomeLists(wxConfigBase& store)
{
    // The store is only handed on while there is a home window to load into; without one, nothing
    // is read from it.
    if (m_frame.m_homeWindow)
        qmGetToolWindowHooks().LoadHomeState(m_frame.m_homeWindow, store);
}
