// A small main window for the tools' tests, so that a tool's tests open its documents in a main window
// without linking the program's own: a document parent frame registered as the program's main window
// (qmRegisterMainFrame), answering the tools' questions (qmMainFrameInterface) itself. It holds a status
// bar, a File and an Edit menu and a stand-in Format menu maker, and a tool book with the outliner's page,
// made through the added tool hooks (none without an outliner). What the tools ask of windows that only the program's main window has (find
// and replace, global search, title, full screen, appearance) is counted, not shown.
#pragma once

#include "toolhost/mainframeinterface.h"

#include <wx/docview.h>

class qmMainFrame;

class qmTestMainWindow : public wxDocParentFrame, public qmMainFrameInterface
{
public:
    explicit qmTestMainWindow(wxDocManager* manager, const wxSize& size = wxSize(1000, 700));
    ~qmTestMainWindow() override;

    // The main window as the tools name it.
    qmMainFrame* GetMainFrame() { return reinterpret_cast<qmMainFrame*>(static_cast<wxFrame*>(this)); }

    wxWindow* GetPlotweaveWindow() const override { return m_plotweaveWindow; }
    void SetPlotweaveWindows(wxWindow* plotweaveWindow, wxWindow* dockContainer) override;
    qmPlotweaveDocument* GetPlotweaveDocument() override;
    wxDocManager* GetDocumentManager() const override { return m_docManager; }
    wxMenu* GetEditMenu() const override { return m_editMenu; }
    bool IsPrimary() const override { return true; }
    void UpdateTitle() override { ++titleUpdates; }
    void ShowFindReplaceDialog(wxWindow* parent, bool replace, int targetKind, wxRichTextCtrl* control) override;
    void CloseFindReplaceDialog() override { ++findReplaceCloses; }
    bool CloseGlobalSearch() override { return false; }
    void RefreshGlobalSearchCategories() override { ++globalSearchRefreshes; }
    void SetFullScreenMode(bool on) override { fullScreen = on; }
    void ApplyEditorSettings() override {}
    void ApplyJournalFont() override {}
    void ApplyNotebookFont() override {}
    void ApplyPlotweaveFonts() override {}
    void CustomiseToolBars(const wxString& /*selectName*/, wxWindow* /*parent*/) override {}
    bool ShowToolTabs(bool /*useTabs*/) override { return false; }
    wxWindow* GetPinboardWindow() const override { return nullptr; }

    // What the tools asked of the main window.
    int titleUpdates = 0;
    int findReplaceShows = 0;
    int findReplaceCloses = 0;
    int globalSearchRefreshes = 0;
    bool findReplaceReplaces = false;
    int findReplaceTarget = -1;
    bool fullScreen = false;

private:
    wxWindow* m_plotweaveWindow = nullptr;
    wxWindow* m_dockContainer = nullptr;
    wxMenu* m_editMenu = nullptr;
};
