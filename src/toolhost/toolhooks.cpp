/*
 * Keeps the tools' window hooks in one ordered list and lets a call travel along it until some
 * tool answers. The main window calls the first hooks; an override that does not recognise the
 * window calls the base class's method, which looks up the hooks after itself and repeats the call
 * there. With hooks A and B added in that order, a question about B's window goes to A, through
 * A's base method to B, and ends there. When nobody is left, the base methods return null, false,
 * zero or an empty string, except for closing documents, which returns true.
 */
#include "toolhost/toolhooks.h"

#include "toolhost/hooklist.h"

namespace
{
qmHookList<qmToolWindowHooks>& ToolWindowHooksAdded()
{
    static qmHookList<qmToolWindowHooks> s_hooks;
    return s_hooks;
}
} // namespace

void qmAddToolWindowHooks(qmToolWindowHooks* hooks)
{
    ToolWindowHooksAdded().Add(hooks);
}

// The list holds bare pointers, so this has to run before the hooks are destroyed. The rest of the
// chain closes up by itself, because no hooks store their successor.
void qmRemoveToolWindowHooks(qmToolWindowHooks* hooks)
{
    ToolWindowHooksAdded().Remove(hooks);
}

void qmSetToolWindowHooks(qmToolWindowHooks* hooks)
{
    ToolWindowHooksAdded().Replace(hooks);
}

qmToolWindowHooks& qmGetToolWindowHooks()
{
    // The plain base object stands in only while the list is empty, which lets callers use the
    // reference without testing for null.
    static qmToolWindowHooks s_defaults;
    qmToolWindowHooks* first = ToolWindowHooksAdded().Front();
    return first ? *first : s_defaults;
}

// The successor is looked up by this object's address on each call and not remembered, so adding
// or removing hooks between two calls changes the chain at once.
qmToolWindowHooks* qmToolWindowHooks::NextHooks() const
{
    return ToolWindowHooksAdded().After(this);
}

// Shows the pattern of the methods below: an override answers for its own window and calls this
// base version by its qualified name for a foreign one. An unqualified call there would be virtual
// and run the same override again without end.
wxView* qmToolWindowHooks::GetOutlineView(wxWindow* plotweaveWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOutlineView(plotweaveWindow);
    return nullptr;
}

void qmToolWindowHooks::CommitCardEdits(wxView* outlineView)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->CommitCardEdits(outlineView);
}

// Several tools can answer this one, since journal, notebook and pinboard containers all have a
// document manager. An override must therefore check toolWindow before answering, or it would hide
// the managers of the tools behind it.
wxDocManager* qmToolWindowHooks::GetToolDocManager(wxWindow* toolWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetToolDocManager(toolWindow);
    return nullptr;
}

wxExternalControllerBook* qmToolWindowHooks::GetDesktopBook(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetDesktopBook(homeWindow);
    return nullptr;
}

void qmToolWindowHooks::ShowDesktopBoard(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ShowDesktopBoard(homeWindow);
}

void qmToolWindowHooks::SaveDesktopIfDue(long now)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->SaveDesktopIfDue(now);
}

bool qmToolWindowHooks::ShowDesktopPage(wxWindow* homeWindow, int index)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->ShowDesktopPage(homeWindow, index);
    return false;
}

wxString qmToolWindowHooks::GetToolDocumentTitle(wxWindow* toolWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetToolDocumentTitle(toolWindow);
    return wxString();
}

wxWindow* qmToolWindowHooks::GetPlotweaveInnerWindow(wxWindow* plotweaveWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetPlotweaveInnerWindow(plotweaveWindow);
    return nullptr;
}

wxWindow* qmToolWindowHooks::GetPinboardWindow(wxWindow* pinboardContainer)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetPinboardWindow(pinboardContainer);
    return nullptr;
}

qmPinboardDocument* qmToolWindowHooks::GetPinboardDocument(wxWindow* pinboardWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetPinboardDocument(pinboardWindow);
    return nullptr;
}

// As a construction step this is called by each tool's override after its own part. With tools A
// and B, A's part runs before B's; if A left out the base call, B's items would be absent from the
// menu.
void qmToolWindowHooks::AppendToolsMenu(qmMainFrame* frame, wxMenu* toolsMenu)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->AppendToolsMenu(frame, toolsMenu);
}

void qmToolWindowHooks::AppendWorkspaceMenuItems(qmMainFrame* frame, wxMenu* workspacesMenu)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->AppendWorkspaceMenuItems(frame, workspacesMenu);
}

void qmToolWindowHooks::CreateToolWindows(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->CreateToolWindows(frame);
}

wxWindow* qmToolWindowHooks::CreatePlotweaveWindow(qmMainFrame* frame, wxWindow* parent)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->CreatePlotweaveWindow(frame, parent);
    return nullptr;
}

void qmToolWindowHooks::AttachOutlinerPanes(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->AttachOutlinerPanes(frame);
}

void qmToolWindowHooks::FillReportTemplateChoice(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->FillReportTemplateChoice(frame);
}

wxWindow* qmToolWindowHooks::GetBookWindow(wxWindow* bookContainer)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetBookWindow(bookContainer);
    return nullptr;
}

bool qmToolWindowHooks::GoToJournalDate(wxWindow* journalContainer, const wxDateTime& date)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GoToJournalDate(journalContainer, date);
    return false;
}

bool qmToolWindowHooks::HasNotebookView(wxWindow* notebookContainer)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->HasNotebookView(notebookContainer);
    return false;
}

// The page number is passed on without a range check, so the override that owns the container has
// to deal with 0 or a page past the end.
bool qmToolWindowHooks::GoToNotebookPage(wxWindow* notebookContainer, int page)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GoToNotebookPage(notebookContainer, page);
    return false;
}

bool qmToolWindowHooks::NewBook(wxWindow* bookContainer, wxWindow* dialogParent)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->NewBook(bookContainer, dialogParent);
    return false;
}

bool qmToolWindowHooks::NewScrapbook()
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->NewScrapbook();
    return false;
}

bool qmToolWindowHooks::NewPinboardDocument(wxWindow* pinboardWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->NewPinboardDocument(pinboardWindow);
    return false;
}

bool qmToolWindowHooks::OpenHomeDocument(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->OpenHomeDocument(homeWindow);
    return false;
}

bool qmToolWindowHooks::IsOrganizerShown(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->IsOrganizerShown(homeWindow);
    return false;
}

void qmToolWindowHooks::ToggleOrganizer(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ToggleOrganizer(homeWindow);
}

bool qmToolWindowHooks::RunDesktopTool(qmMainFrame* frame, int toolId)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->RunDesktopTool(frame, toolId);
    return false;
}

bool qmToolWindowHooks::OpenWorkspace(qmMainFrame* frame, const wxString& name)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->OpenWorkspace(frame, name);
    return false;
}

bool qmToolWindowHooks::SelectPlotweavePage(qmMainFrame* frame, const wxString& pageName, bool focus)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->SelectPlotweavePage(frame, pageName, focus);
    return false;
}

// Defaults to true, unlike the other yes-or-no answers: with no tool to claim the window there is
// no document that could hold up closing, and false would read as the writer's refusal.
bool qmToolWindowHooks::CloseToolDocuments(wxWindow* toolWindow, bool force)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->CloseToolDocuments(toolWindow, force);
    return true;
}

int qmToolWindowHooks::GetOrganizerWidth(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOrganizerWidth(homeWindow);
    return 0;
}

// When no hooks answer, the string and the three arrays keep whatever the caller put in them, so
// they mean something only after a true result.
bool qmToolWindowHooks::GetOutlinerLayout(qmMainFrame* frame, wxString& perspective, wxArrayString& projectArea,
                                          wxArrayString& editorsArea, wxArrayString& plotweaveArea)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOutlinerLayout(frame, perspective, projectArea, editorsArea, plotweaveArea);
    return false;
}

wxAuiManager* qmToolWindowHooks::GetOutlinerAuiManager(wxWindow* plotweaveWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOutlinerAuiManager(plotweaveWindow);
    return nullptr;
}

wxString qmToolWindowHooks::GetOutlinerDefaultPerspective(wxWindow* plotweaveWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOutlinerDefaultPerspective(plotweaveWindow);
    return wxString();
}

wxAuiNotebook* qmToolWindowHooks::GetOutlinerNotebook(wxWindow* plotweaveWindow, int area)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetOutlinerNotebook(plotweaveWindow, area);
    return nullptr;
}

// The caller's vector is not cleared here, so it has to be passed in empty if only this frame's
// splitters are wanted.
void qmToolWindowHooks::GetTrackLabelSplitters(qmMainFrame* frame, std::vector<qmTrackLabelSplitter>& splitters)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->GetTrackLabelSplitters(frame, splitters);
}

void qmToolWindowHooks::MoveInPlaceEditToEditPanes(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->MoveInPlaceEditToEditPanes(frame);
}

void qmToolWindowHooks::ApplyMasterTrack(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyMasterTrack(frame);
}

void qmToolWindowHooks::ApplyPlotweaveFonts(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyPlotweaveFonts(frame);
}

void qmToolWindowHooks::SetPlotweaveStyleSheet(qmMainFrame* frame, wxRichTextStyleSheet* styleSheet)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->SetPlotweaveStyleSheet(frame, styleSheet);
}

bool qmToolWindowHooks::GoToAdjacentEntry(wxWindow* bookContainer, bool next)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GoToAdjacentEntry(bookContainer, next);
    return false;
}

wxString qmToolWindowHooks::GetHomeFileFilter(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->GetHomeFileFilter(homeWindow);
    return wxString();
}

void qmToolWindowHooks::AddBookshelfBooks(wxHtmlHelpController& controller)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->AddBookshelfBooks(controller);
}

wxHtmlHelpWindow* qmToolWindowHooks::CreateBookshelfWindow(wxWindow* parent, int id, long style, int helpStyle)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->CreateBookshelfWindow(parent, id, style, helpStyle);
    return nullptr;
}

bool qmToolWindowHooks::ShowBookshelfNavigationPanel(wxWindow* bookshelfWindow, bool show)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->ShowBookshelfNavigationPanel(bookshelfWindow, show);
    return false;
}

void qmToolWindowHooks::ApplyEditorSettings(wxWindow* toolWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyEditorSettings(toolWindow);
}

void qmToolWindowHooks::SetBookFont(wxWindow* bookContainer, const wxFont& font)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->SetBookFont(bookContainer, font);
}

void qmToolWindowHooks::CreateDesktopBook(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->CreateDesktopBook(homeWindow);
}

// Pages to be kept must have left the desktop book by now, since destroying a window in wxWidgets
// destroys its children too.
void qmToolWindowHooks::DestroyDesktopBook(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->DestroyDesktopBook(homeWindow);
}

void qmToolWindowHooks::SetDesktopPage(wxWindow* toolWindow, bool onDesktop)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->SetDesktopPage(toolWindow, onDesktop);
}

// The id picks the tool, as no window exists yet to recognise. For 3504, hooks that build only
// 3503 call this method and the next hooks are asked; if none builds it, null comes back.
wxWindow* qmToolWindowHooks::CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->CreateToolPage(frame, toolId, book);
    return nullptr;
}

void qmToolWindowHooks::RefreshScriptKeywords(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->RefreshScriptKeywords(frame);
}

void qmToolWindowHooks::ShowProjectProperties(wxView* outlineView, wxWindow* parent)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ShowProjectProperties(outlineView, parent);
}

bool qmToolWindowHooks::AddToFavourites(wxWindow* homeWindow, const wxString& path)
{
    if (qmToolWindowHooks* next = NextHooks())
        return next->AddToFavourites(homeWindow, path);
    return false;
}

void qmToolWindowHooks::ClearHomeRecentFiles(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ClearHomeRecentFiles(homeWindow);
}

void qmToolWindowHooks::ClearFavourites(wxWindow* homeWindow)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ClearFavourites(homeWindow);
}

// With no hooks to take it the path is dropped, as the base class keeps no queue of its own.
void qmToolWindowHooks::AddPendingFavourite(const wxString& path)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->AddPendingFavourite(path);
}

void qmToolWindowHooks::ForgetRecentFile(wxWindow* homeWindow, const wxString& path)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ForgetRecentFile(homeWindow, path);
}

void qmToolWindowHooks::LoadHomeState(wxWindow* homeWindow, wxConfigBase& config)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->LoadHomeState(homeWindow, config);
}

// With no home tool in the chain nothing is written here, so lists saved by an earlier run are
// left in the store as they were.
void qmToolWindowHooks::SaveHomeState(wxWindow* homeWindow, wxConfigBase& config)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->SaveHomeState(homeWindow, config);
}

// The windows argument is a single qmToolBarWindows value and not a mask: the enumerators count up
// from 1 to 10, so 3 means the annotation panes and not card editors (1) plus project notes (2).
// An override calls on after its own part so that later tools with windows of that kind are
// updated too.
void qmToolWindowHooks::UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->UpdateToolBars(frame, windows, descriptionName, rebuild);
}

void qmToolWindowHooks::ApplyCardEditorSettings(qmMainFrame* frame, bool screenplayControls, bool trackSelector)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyCardEditorSettings(frame, screenplayControls, trackSelector);
}

void qmToolWindowHooks::RefreshReportWindows(bool setFontSize, bool invalidateCache)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->RefreshReportWindows(setFontSize, invalidateCache);
}

void qmToolWindowHooks::ApplyOutlineBackground(qmMainFrame* frame)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyOutlineBackground(frame);
}

// Addressed by view and not by frame, so an override has to recognise outlineView as its own; if
// none does, no style sheet is rebuilt.
void qmToolWindowHooks::ApplyOutlineStyleSheet(wxView* outlineView)
{
    if (qmToolWindowHooks* next = NextHooks())
        next->ApplyOutlineStyleSheet(outlineView);
}
