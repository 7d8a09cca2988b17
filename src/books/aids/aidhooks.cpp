#include "books/aids/aidhooks.h"

#include "books/aids/cookies.h"
#include "books/aids/exercises.h"
#include "books/aids/namegenerator.h"
#include "books/aids/timerdialog.h"
#include "books/aids/tipdialog.h"
#include "books/aids/tipfile.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"
#include "toolhost/writingaidhooks.h"

#include <wx/arrstr.h>

namespace
{
// Passes every question of the tool windows to the installation below, so the aids can answer only what
// is theirs.
class WritingAidToolWindowForwarder : public qmToolWindowHooks
{
public:
    qmToolWindowHooks* m_previous = nullptr;
    qmToolWindowHooks& Previous() { return m_previous ? *m_previous : m_defaults; }

    wxView* GetOutlineView(wxWindow* plotweaveWindow) override { return Previous().GetOutlineView(plotweaveWindow); }
    void CommitCardEdits(wxView* outlineView) override { Previous().CommitCardEdits(outlineView); }
    wxDocManager* GetToolDocManager(wxWindow* toolWindow) override { return Previous().GetToolDocManager(toolWindow); }
    wxExternalControllerBook* GetDesktopBook(wxWindow* homeWindow) override { return Previous().GetDesktopBook(homeWindow); }
    void ShowDesktopBoard(wxWindow* homeWindow) override { Previous().ShowDesktopBoard(homeWindow); }
    wxString GetToolDocumentTitle(wxWindow* toolWindow) override { return Previous().GetToolDocumentTitle(toolWindow); }
    wxWindow* GetPlotweaveInnerWindow(wxWindow* plotweaveWindow) override { return Previous().GetPlotweaveInnerWindow(plotweaveWindow); }
    wxWindow* GetPinboardWindow(wxWindow* pinboardContainer) override { return Previous().GetPinboardWindow(pinboardContainer); }
    qmPinboardDocument* GetPinboardDocument(wxWindow* pinboardWindow) override { return Previous().GetPinboardDocument(pinboardWindow); }
    void AppendToolsMenu(qmMainFrame* frame, wxMenu* toolsMenu) override { Previous().AppendToolsMenu(frame, toolsMenu); }
    void AppendWorkspaceMenuItems(qmMainFrame* frame, wxMenu* workspacesMenu) override { Previous().AppendWorkspaceMenuItems(frame, workspacesMenu); }
    void CreateToolWindows(qmMainFrame* frame) override { Previous().CreateToolWindows(frame); }
    wxWindow* CreatePlotweaveWindow(qmMainFrame* frame, wxWindow* parent) override { return Previous().CreatePlotweaveWindow(frame, parent); }
    void AttachOutlinerPanes(qmMainFrame* frame) override { Previous().AttachOutlinerPanes(frame); }
    void FillReportTemplateChoice(qmMainFrame* frame) override { Previous().FillReportTemplateChoice(frame); }
    wxWindow* GetBookWindow(wxWindow* bookContainer) override { return Previous().GetBookWindow(bookContainer); }
    bool GoToJournalDate(wxWindow* journalContainer, const wxDateTime& date) override { return Previous().GoToJournalDate(journalContainer, date); }
    bool HasNotebookView(wxWindow* notebookContainer) override { return Previous().HasNotebookView(notebookContainer); }
    bool GoToNotebookPage(wxWindow* notebookContainer, int page) override { return Previous().GoToNotebookPage(notebookContainer, page); }
    bool NewBook(wxWindow* bookContainer, wxWindow* dialogParent) override { return Previous().NewBook(bookContainer, dialogParent); }
    bool NewScrapbook() override { return Previous().NewScrapbook(); }
    bool NewPinboardDocument(wxWindow* pinboardWindow) override { return Previous().NewPinboardDocument(pinboardWindow); }
    bool OpenHomeDocument(wxWindow* homeWindow) override { return Previous().OpenHomeDocument(homeWindow); }
    bool IsOrganizerShown(wxWindow* homeWindow) override { return Previous().IsOrganizerShown(homeWindow); }
    void ToggleOrganizer(wxWindow* homeWindow) override { Previous().ToggleOrganizer(homeWindow); }
    bool RunDesktopTool(qmMainFrame* frame, int toolId) override { return Previous().RunDesktopTool(frame, toolId); }
    bool OpenWorkspace(qmMainFrame* frame, const wxString& name) override { return Previous().OpenWorkspace(frame, name); }
    bool SelectPlotweavePage(qmMainFrame* frame, const wxString& pageName, bool focus) override { return Previous().SelectPlotweavePage(frame, pageName, focus); }
    bool CloseToolDocuments(wxWindow* toolWindow, bool force) override { return Previous().CloseToolDocuments(toolWindow, force); }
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
    bool GoToAdjacentEntry(wxWindow* bookContainer, bool next) override { return Previous().GoToAdjacentEntry(bookContainer, next); }
    wxString GetHomeFileFilter(wxWindow* homeWindow) override { return Previous().GetHomeFileFilter(homeWindow); }
    void AddBookshelfBooks(wxHtmlHelpController& controller) override { Previous().AddBookshelfBooks(controller); }
    void ApplyEditorSettings(wxWindow* toolWindow) override { Previous().ApplyEditorSettings(toolWindow); }
    void SetBookFont(wxWindow* bookContainer, const wxFont& font) override { Previous().SetBookFont(bookContainer, font); }
    void CreateDesktopBook(wxWindow* homeWindow) override { Previous().CreateDesktopBook(homeWindow); }
    void DestroyDesktopBook(wxWindow* homeWindow) override { Previous().DestroyDesktopBook(homeWindow); }
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override { Previous().SetDesktopPage(toolWindow, onDesktop); }
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override { return Previous().CreateToolPage(frame, toolId, book); }
    void RefreshScriptKeywords(qmMainFrame* frame) override { Previous().RefreshScriptKeywords(frame); }
    void ShowProjectProperties(wxView* outlineView, wxWindow* parent) override { Previous().ShowProjectProperties(outlineView, parent); }
    bool AddToFavourites(wxWindow* homeWindow, const wxString& path) override { return Previous().AddToFavourites(homeWindow, path); }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override { Previous().UpdateToolBars(frame, windows, descriptionName, rebuild); }

private:
    qmToolWindowHooks m_defaults;
};

class WritingAidToolWindows : public WritingAidToolWindowForwarder
{
public:
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId == qmID_COOKIES_WINDOW)
            return new qmCookieContainerWindow(book, qmID_COOKIES_WINDOW);
        if (toolId == qmID_NAME_GENERATOR_WINDOW)
            return new qmNameGeneratorContainerWindow(book, qmID_NAME_GENERATOR_WINDOW);
        return Previous().CreateToolPage(frame, toolId, book);
    }
    // Neither page has a toolbar of its own to hide or show on the desktop.
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override
    {
        if (!wxDynamicCast(toolWindow, qmCookieContainerWindow) && !wxDynamicCast(toolWindow, qmNameGeneratorContainerWindow))
            Previous().SetDesktopPage(toolWindow, onDesktop);
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        if (auto* names = wxDynamicCast(toolWindow, qmNameGeneratorContainerWindow))
            names->ApplyBackgroundSettings(true);
        else
            Previous().ApplyEditorSettings(toolWindow);
    }
};

class WritingAidAnswers : public qmWritingAidHooks
{
public:
    qmWritingAidHooks* m_previous = nullptr;
    qmWritingAidHooks& Previous() { return m_previous ? *m_previous : m_defaults; }

    // The journal's and notebook's windows are the book tools' to answer.
    wxRichTextCtrl* GetOpenBookEditor(qmMainFrame* frame, int book) override
    {
        return Previous().GetOpenBookEditor(frame, book);
    }
    void ShowBookWindow(qmMainFrame* frame, int book) override { Previous().ShowBookWindow(frame, book); }

    int RunWritingPromptDialog(wxWindow* parent, const wxString& title, long style, wxString& prompt,
                               bool& timedWriting) override
    {
        qmExerciseDialog dialog;
        dialog.SetTimedWriting(timedWriting);
        dialog.Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style);
        const int result = dialog.ShowModal();
        prompt = dialog.GetPromptText();
        timedWriting = dialog.IsTimedWriting();
        return result;
    }
    bool HasTimerDialog() override { return true; }
    void RunTimerDialog(wxCountdownTimer& timer, wxWindow* parent, int id, const wxString& title, const wxSize& size,
                        long style, int status) override
    {
        qmTimerDialog dialog(&timer, parent, id, title, wxDefaultPosition, size, style);
        dialog.SetCardTimingMode(status == qmTimerDialog::STATUS_CARD_TIMING);
        dialog.ShowStatusMessage(status);
        dialog.ShowModal();
    }
    bool IsTimerDialogOpen() override { return qmTimerDialog::GetTimerDialog() != nullptr; }
    bool HasTipFile(int number) override { return qmGetTipProvider().FindTipFile(number) != nullptr; }
    bool IsTipFileSelected(int number) override
    {
        const qmHtmlTipFile* file = qmGetTipProvider().FindTipFile(number);
        return file && file->IsEnabled();
    }
    void SelectTipFile(int number, bool selected) override
    {
        if (qmHtmlTipFile* file = qmGetTipProvider().FindTipFile(number))
            file->SetEnabled(selected);
    }
    bool RunTipDialog(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style,
                      bool& showAtStartup) override
    {
        qmTipDialog dialog;
        dialog.SetShowOnStartup(showAtStartup);
        if (!dialog.Create(parent, &qmGetTipProvider(), id, title, wxDefaultPosition, size, style))
            return false;
        dialog.ShowModal();
        showAtStartup = dialog.GetShowOnStartup();
        return true;
    }
    wxCountdownTimer* GetCountdownTimer() override { return Previous().GetCountdownTimer(); }

private:
    qmWritingAidHooks m_defaults;
};

WritingAidToolWindows g_writingAidToolWindows;
WritingAidAnswers g_writingAidAnswers;
} // namespace

void qmInstallWritingAids(bool install)
{
    if (install)
    {
        if (&qmGetToolWindowHooks() == &g_writingAidToolWindows)
            return;
        g_writingAidToolWindows.m_previous = &qmGetToolWindowHooks();
        qmSetToolWindowHooks(&g_writingAidToolWindows);
        g_writingAidAnswers.m_previous = qmSetWritingAidHooks(&g_writingAidAnswers);
        return;
    }
    if (&qmGetToolWindowHooks() == &g_writingAidToolWindows)
        qmSetToolWindowHooks(g_writingAidToolWindows.m_previous);
    g_writingAidToolWindows.m_previous = nullptr;
    if (&qmGetWritingAidHooks() == &g_writingAidAnswers)
        qmSetWritingAidHooks(g_writingAidAnswers.m_previous);
    g_writingAidAnswers.m_previous = nullptr;
}
