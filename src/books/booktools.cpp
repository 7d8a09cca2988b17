#include "books/booktools.h"

#include "books/bookcontainer.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "outline/structure/outlinespellingdialog.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/toolbardefaults.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"

#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/filename.h>

namespace
{
// The document kinds of the journal and the notebook (the application's numbering).
constexpr int kBookToolsNotebookKind = 2;
constexpr int kBookToolsJournalKind = 3;

qmBookContainerWindow* BookToolsContainer(wxWindow* window)
{
    return wxDynamicCast(window, qmBookContainerWindow);
}

qmBookToolWindow* BookToolsWindowOf(wxWindow* window)
{
    qmBookContainerWindow* container = BookToolsContainer(window);
    return container ? wxDynamicCast(container->GetBookWindow(), qmBookToolWindow) : nullptr;
}

// The tool window of the kind in the program's main window, else the first made.
qmBookToolWindow* BookToolsWindowOfKind(bool journal)
{
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        if (qmBookToolWindow* window =
                BookToolsWindowOf(journal ? frame->GetJournalContainer() : frame->GetNotebookContainer()))
            return window;
    return qmBookToolWindow::FindTool(journal);
}

void BookToolsDesktopTextEditorTools(wxToolBarCustomisationInfo& info)
{
    AppendRichTextFormattingTools(info);
}

class BookToolWindowHooks : public qmToolWindowHooks
{
public:
    qmToolWindowHooks* m_previous = nullptr;
    qmToolWindowHooks m_defaults;
    qmToolWindowHooks& Previous() { return m_previous ? *m_previous : m_defaults; }

    wxDocManager* GetToolDocManager(wxWindow* toolWindow) override
    {
        if (qmBookToolWindow* window = BookToolsWindowOf(toolWindow))
            return window->GetDocManager();
        return Previous().GetToolDocManager(toolWindow);
    }
    wxString GetToolDocumentTitle(wxWindow* toolWindow) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(toolWindow);
        if (!window)
            return Previous().GetToolDocumentTitle(toolWindow);
        qmBookDocument* document = window->GetBookDocument();
        if (!document)
            return wxString();
        wxString title = wxFileName(document->GetFilename()).GetFullName();
        if (document->IsModified())
            title += wxT("*");
        return title;
    }
    wxWindow* GetBookWindow(wxWindow* bookContainer) override
    {
        if (qmBookContainerWindow* container = BookToolsContainer(bookContainer))
            return container->GetBookWindow();
        return Previous().GetBookWindow(bookContainer);
    }
    bool GoToJournalDate(wxWindow* journalContainer, const wxDateTime& date) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(journalContainer);
        if (!window)
            return Previous().GoToJournalDate(journalContainer, date);
        auto* view = wxDynamicCast(window->GetView(), qmJournalView);
        return view && view->GoToDate(date);
    }
    bool HasNotebookView(wxWindow* notebookContainer) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(notebookContainer);
        if (!window)
            return Previous().HasNotebookView(notebookContainer);
        return wxDynamicCast(window->GetView(), qmNotebookView) != nullptr;
    }
    bool GoToNotebookPage(wxWindow* notebookContainer, int page) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(notebookContainer);
        if (!window)
            return Previous().GoToNotebookPage(notebookContainer, page);
        auto* view = wxDynamicCast(window->GetView(), qmNotebookView);
        return view && view->GoToPage(page);
    }
    bool NewBook(wxWindow* bookContainer, wxWindow* dialogParent) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(bookContainer);
        if (!window)
            return Previous().NewBook(bookContainer, dialogParent);
        return window->NewBook(dialogParent) != nullptr;
    }
    bool CloseToolDocuments(wxWindow* toolWindow, bool force) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(toolWindow);
        if (!window)
            return Previous().CloseToolDocuments(toolWindow, force);
        window->SaveFileHistory();
        return window->CloseBook(force);
    }
    bool GoToAdjacentEntry(wxWindow* bookContainer, bool next) override
    {
        qmBookToolWindow* window = BookToolsWindowOf(bookContainer);
        if (!window)
            return Previous().GoToAdjacentEntry(bookContainer, next);
        qmBookView* view = window->GetView();
        if (!view)
            return false;
        return next ? view->GoToNextPage() : view->GoToPreviousPage();
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        if (qmBookContainerWindow* container = BookToolsContainer(toolWindow))
            container->UpdateAppearance(true);
        else
            Previous().ApplyEditorSettings(toolWindow);
    }
    void SetBookFont(wxWindow* bookContainer, const wxFont& font) override
    {
        qmBookContainerWindow* container = BookToolsContainer(bookContainer);
        if (!container)
        {
            Previous().SetBookFont(bookContainer, font);
            return;
        }
        container->SetEditorFont(font, true);
        if (qmBookWindow* window = container->GetBookWindow())
            window->TransferDataToWindow();
    }
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override
    {
        if (qmBookContainerWindow* container = BookToolsContainer(toolWindow))
            container->SetOnDesktop(onDesktop);
        else
            Previous().SetDesktopPage(toolWindow, onDesktop);
    }
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId == qmID_JOURNAL_WINDOW || toolId == qmID_NOTEBOOK_WINDOW)
            return qmCreateBookToolPage(book, toolId == qmID_JOURNAL_WINDOW);
        return Previous().CreateToolPage(frame, toolId, book);
    }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        if (windows == qmTOOLBAR_WINDOWS_BOOK_CONTAINERS)
        {
            if (qmMainFrameInterface* main = qmMainFrameAccess(frame))
                for (wxWindow* page : {main->GetJournalContainer(), main->GetNotebookContainer()})
                    if (qmBookContainerWindow* container = BookToolsContainer(page))
                    {
                        if (rebuild)
                            container->ApplyToolBarCustomisation(wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN |
                                                                 wxBORDER_NONE);
                        container->UpdateToolBarShown();
                        container->LayoutWindows();
                    }
            return;
        }
        Previous().UpdateToolBars(frame, windows, descriptionName, rebuild);
    }

    // Everything else belongs to other tools.
    wxView* GetOutlineView(wxWindow* plotweaveWindow) override { return Previous().GetOutlineView(plotweaveWindow); }
    void CommitCardEdits(wxView* outlineView) override { Previous().CommitCardEdits(outlineView); }
    wxExternalControllerBook* GetDesktopBook(wxWindow* homeWindow) override { return Previous().GetDesktopBook(homeWindow); }
    void ShowDesktopBoard(wxWindow* homeWindow) override { Previous().ShowDesktopBoard(homeWindow); }
    wxWindow* GetPlotweaveInnerWindow(wxWindow* plotweaveWindow) override { return Previous().GetPlotweaveInnerWindow(plotweaveWindow); }
    wxWindow* GetPinboardWindow(wxWindow* pinboardContainer) override { return Previous().GetPinboardWindow(pinboardContainer); }
    qmPinboardDocument* GetPinboardDocument(wxWindow* pinboardWindow) override { return Previous().GetPinboardDocument(pinboardWindow); }
    void AppendToolsMenu(qmMainFrame* frame, wxMenu* toolsMenu) override { Previous().AppendToolsMenu(frame, toolsMenu); }
    void AppendWorkspaceMenuItems(qmMainFrame* frame, wxMenu* workspacesMenu) override { Previous().AppendWorkspaceMenuItems(frame, workspacesMenu); }
    void CreateToolWindows(qmMainFrame* frame) override { Previous().CreateToolWindows(frame); }
    wxWindow* CreatePlotweaveWindow(qmMainFrame* frame, wxWindow* parent) override { return Previous().CreatePlotweaveWindow(frame, parent); }
    void AttachOutlinerPanes(qmMainFrame* frame) override { Previous().AttachOutlinerPanes(frame); }
    void FillReportTemplateChoice(qmMainFrame* frame) override { Previous().FillReportTemplateChoice(frame); }
    bool NewScrapbook() override { return Previous().NewScrapbook(); }
    bool NewPinboardDocument(wxWindow* pinboardWindow) override { return Previous().NewPinboardDocument(pinboardWindow); }
    bool OpenHomeDocument(wxWindow* homeWindow) override { return Previous().OpenHomeDocument(homeWindow); }
    bool IsOrganizerShown(wxWindow* homeWindow) override { return Previous().IsOrganizerShown(homeWindow); }
    void ToggleOrganizer(wxWindow* homeWindow) override { Previous().ToggleOrganizer(homeWindow); }
    bool RunDesktopTool(qmMainFrame* frame, int toolId) override { return Previous().RunDesktopTool(frame, toolId); }
    bool OpenWorkspace(qmMainFrame* frame, const wxString& name) override { return Previous().OpenWorkspace(frame, name); }
    bool SelectPlotweavePage(qmMainFrame* frame, const wxString& pageName, bool focus) override { return Previous().SelectPlotweavePage(frame, pageName, focus); }
    int GetOrganizerWidth(wxWindow* homeWindow) override { return Previous().GetOrganizerWidth(homeWindow); }
    bool GetOutlinerLayout(qmMainFrame* frame, wxString& perspective, wxArrayString& projectArea, wxArrayString& editorsArea, wxArrayString& plotweaveArea) override { return Previous().GetOutlinerLayout(frame, perspective, projectArea, editorsArea, plotweaveArea); }
    wxAuiManager* GetOutlinerAuiManager(wxWindow* plotweaveWindow) override { return Previous().GetOutlinerAuiManager(plotweaveWindow); }
    wxString GetOutlinerDefaultPerspective(wxWindow* plotweaveWindow) override { return Previous().GetOutlinerDefaultPerspective(plotweaveWindow); }
    wxAuiNotebook* GetOutlinerNotebook(wxWindow* plotweaveWindow, int area) override { return Previous().GetOutlinerNotebook(plotweaveWindow, area); }
    void GetTrackLabelSplitters(qmMainFrame* frame, std::vector<qmTrackLabelSplitter>& splitters) override { Previous().GetTrackLabelSplitters(frame, splitters); }
    void MoveInPlaceEditToEditPanes(qmMainFrame* frame) override { Previous().MoveInPlaceEditToEditPanes(frame); }
    void ApplyMasterTrack(qmMainFrame* frame) override { Previous().ApplyMasterTrack(frame); }
    void ApplyPlotweaveFonts(qmMainFrame* frame) override { Previous().ApplyPlotweaveFonts(frame); }
    void SetPlotweaveStyleSheet(qmMainFrame* frame, wxRichTextStyleSheet* styleSheet) override { Previous().SetPlotweaveStyleSheet(frame, styleSheet); }
    wxString GetHomeFileFilter(wxWindow* homeWindow) override { return Previous().GetHomeFileFilter(homeWindow); }
    void AddBookshelfBooks(wxHtmlHelpController& controller) override { Previous().AddBookshelfBooks(controller); }
    void CreateDesktopBook(wxWindow* homeWindow) override { Previous().CreateDesktopBook(homeWindow); }
    void DestroyDesktopBook(wxWindow* homeWindow) override { Previous().DestroyDesktopBook(homeWindow); }
    void RefreshScriptKeywords(qmMainFrame* frame) override { Previous().RefreshScriptKeywords(frame); }
    void ShowProjectProperties(wxView* outlineView, wxWindow* parent) override { Previous().ShowProjectProperties(outlineView, parent); }
    bool AddToFavourites(wxWindow* homeWindow, const wxString& path) override { return Previous().AddToFavourites(homeWindow, path); }
};
BookToolWindowHooks g_bookToolWindowHooks;

// The application's openings of journals and notebooks.
class BookToolDocumentHandler : public qmToolDocumentHandler
{
public:
    bool ClaimsDocumentKind(int kind) const override
    {
        return kind == kBookToolsJournalKind || kind == kBookToolsNotebookKind;
    }
    bool OpenToolDocument(int kind, const wxString& path) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        return window && window->OpenBook(path, false) != nullptr;
    }
    bool CreateToolDocument(int kind, const wxString& path) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        return window && window->OpenBook(path, true) != nullptr;
    }
    void ClearToolHistory(int kind) override
    {
        if (qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind))
            window->ClearFileHistory();
    }
    bool CloseToolDocument(int kind) override
    {
        qmBookToolWindow* window = BookToolsWindowOfKind(kind == kBookToolsJournalKind);
        return window && window->CloseBook(false);
    }
};
BookToolDocumentHandler g_bookToolDocumentHandler;

// The spelling dialog brings the entry holding a word into view.
void BookToolsShowNotebookPlace(const qmPlotweaveSpellingCheckDialog& dialog)
{
    qmBookToolWindow* window = BookToolsWindowOfKind(false);
    if (auto* view = window ? wxDynamicCast(window->GetView(), qmNotebookView) : nullptr)
        if (view->GetCurrentEntryName() != dialog.GetPlaceText())
            view->GoToEntryNamed(dialog.GetPlaceText());
}

void BookToolsShowJournalPlace(const qmPlotweaveSpellingCheckDialog& dialog)
{
    qmBookToolWindow* window = BookToolsWindowOfKind(true);
    if (auto* view = window ? wxDynamicCast(window->GetView(), qmJournalView) : nullptr)
        if (view->GetCurrentEntryName() != dialog.GetPlaceText())
            view->GoToEntryNamed(dialog.GetPlaceText());
}
} // namespace

qmBookContainerWindow* qmCreateBookToolPage(wxWindow* parent, bool journal)
{
    auto* container = new qmBookContainerWindow(wxT("Desktop Text Editor"), nullptr, parent,
                                                journal ? qmID_JOURNAL_WINDOW : qmID_NOTEBOOK_WINDOW);
    qmBookWindow* window = nullptr;
    if (journal)
        window = new qmJournalWindow(nullptr, container);
    else
        window = new qmNotebookWindow(nullptr, container);
    container->SetBookWindow(window);
    return container;
}

void qmInstallBookTools(bool install)
{
    if (install)
    {
        qmToolWindowHooks* current = &qmGetToolWindowHooks();
        if (current == &g_bookToolWindowHooks)
            return;
        g_bookToolWindowHooks.m_previous = current;
        qmSetToolWindowHooks(&g_bookToolWindowHooks);
        qmAddToolDocumentHandler(&g_bookToolDocumentHandler);
        qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationNotebookPage, BookToolsShowNotebookPlace);
        qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationJournalEntry, BookToolsShowJournalPlace);
        if (!qmGetToolBarDefaultItems(wxT("Desktop Text Editor")))
            qmSetToolBarDefaultItems(wxT("Desktop Text Editor"), &BookToolsDesktopTextEditorTools);
        return;
    }
    if (qmGetToolBarDefaultItems(wxT("Desktop Text Editor")) == &BookToolsDesktopTextEditorTools)
        qmSetToolBarDefaultItems(wxT("Desktop Text Editor"), nullptr);
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationJournalEntry, nullptr);
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationNotebookPage, nullptr);
    qmRemoveToolDocumentHandler(&g_bookToolDocumentHandler);
    if (&qmGetToolWindowHooks() == &g_bookToolWindowHooks)
        qmSetToolWindowHooks(g_bookToolWindowHooks.m_previous);
    g_bookToolWindowHooks.m_previous = nullptr;
}
