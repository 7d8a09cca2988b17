// What the application asks of the main window's tools, answered by the primary main window: tool
// pages, the bookshelf pane and its help controller, the tool titles and the wake-up timer. The document
// calls go to whichever tool claims the document kind (tooldocuments.h); what the tools' own windows
// answer otherwise (dialogs, menus) stays with the built-in answers until each tool brings its own.
//
// Contract: the primary main window installs its host as it is built and removes it as it goes
// (qmQuillmereApp::SetToolHost).
#pragma once
#include "toolhost/toolhost.h"

class qmMainFrame;

class qmMainFrameToolHost : public qmToolHost
{
public:
    explicit qmMainFrameToolHost(qmMainFrame& frame) : m_frame(frame) {}

    bool IsOutlinerOnly() const override;
    bool SelectToolPage(const wxString& caption, bool focus) override;
    bool SelectToolPageOfWindow(wxWindow* window) override;
    bool SelectDesktopPage(const wxString& caption) override;
    bool SelectDesktopPageOfWindow(wxWindow* window) override;
    bool HasTool(int kind) const override;
    bool HasToolDocument(int kind) const override;
    bool OpenToolDocument(int kind, const wxString& path) override;
    bool CloseToolDocument(int kind) override;
    bool CreateToolDocument(int kind, const wxString& path) override;
    bool RecoverToolDocument(int kind, const wxString& copy, const wxString& path) override;
    void ClearToolHistories() override;
    // The scrapbook's calls go to the tool that claims scrapbooks.
    bool CreateScrapbookFile(const wxString& path) override;
    bool RecoverScrapbookAutoSave() override;
    void CheckScrapbookAutoSave() override;
    void ShowNewScrapbookDialog() override;
    // The current scrapbook's top-level folder of the title, through the tool that claims scrapbooks.
    void SelectOrCreateScrapbookFolder(const wxString& title) override;
    // The home window's open-document dialog, through the home tool's hooks.
    void ShowOpenDocumentDialog() override;
    bool IsTimerDialogOpen() const override;
    void ShowTimerFinished(wxWindow* parent) override;
    // When the home tool is absent its page stands empty: the first start shows the outliner instead.
    void ShowStartPage() override;
    void FocusToolInFront() override;
    void AppendDesktopTools(wxMenu& menu) override;
    void SetWakeUpInterval(int milliseconds) override;
    wxHtmlHelpController* GetBookshelfHelpController() override;
    void ShowBookshelfPane() override;
    void HideBookshelfNavigation() override;
    wxString GetToolTitleForWindow(wxWindow* window) override;
    void ToggleFullScreen() override;
    void ShowStartupTips(bool onlyEnabled) override;
    void ShowBackupManager(wxWindow* parent) override;
    bool ShowWritingPrompt() override;
    void ShowNewProjectDialog() override;
    void ApplyEditorSettings() override;
    void ApplyJournalFont() override;
    void ApplyNotebookFont() override;
    // The home window's organizer, through the home tool's hooks.
    void ClearHomeRecentFiles() override;
    void ClearFavourites() override;
    void AddPendingFavourite(const wxString& path) override;
    void ForgetRecentFile(const wxString& path) override;
    void LoadHomeLists(wxConfigBase& store) override;

private:
    // Selects the page and, with focus, gives its window the keyboard focus.
    bool SelectPageAt(int index, bool focus);
    // Brings "Home" forward and shows the desktop page at the index.
    bool SelectDesktopPageAt(int index);

    qmMainFrame& m_frame;
};
