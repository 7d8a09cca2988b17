// The scrapbook's page of the main window: the project framework's workspace (scrapbook tree and search)
// on the left with the "Scrapbook" toolbar above the tree, and the document container on the right where
// the scraps' views appear. Files dropped on the tree are imported into the current scrapbook.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/dnd.h>
#include <wx/window.h>

class pmMultiDocumentContainerWindow;
class pmWorkspace;
class wxCustomisableToolBar;
class wxToolBarCustomisationInfo;
class wxTreeCtrl;

// The page's window id in the tool book.
enum
{
    qmID_SCRAPBOOK_PAGE = 3502
};

// The main window's File > Import and File > Export while the scrapbook page is in front.
enum
{
    qmID_SCRAPBOOK_FILE_IMPORT = 4612,
    qmID_SCRAPBOOK_FILE_EXPORT = 4613
};

class qmScrapbookWindows : public wxObject
{
public:
    qmScrapbookWindows() = default;
    ~qmScrapbookWindows() override;

    bool CreateWindows(wxWindow* scrapbookWindow);
    // Makes or refills the toolbar from the "Scrapbook" description; nothing without one.
    void CreateToolBar();
    void RebuildToolBar() { CreateToolBar(); }
    // Shows or hides the toolbar as the description says and lays the page out again.
    void ShowToolBar();

    wxAuiManager& GetAuiManager() { return m_auiManager; }
    pmMultiDocumentContainerWindow* GetContainer() const { return m_container; }
    pmWorkspace* GetWorkspace() const { return m_workspace; }
    wxCustomisableToolBar* GetToolBar() const { return m_toolBar; }

private:
    wxAuiManager m_auiManager;
    wxWindow* m_window = nullptr;
    pmWorkspace* m_workspace = nullptr;
    pmMultiDocumentContainerWindow* m_container = nullptr;
    wxCustomisableToolBar* m_toolBar = nullptr;
};

class qmScrapbookWindow : public wxWindow
{
public:
    qmScrapbookWindow() = default;
    qmScrapbookWindow(wxWindow* parent, wxWindowID id);

    qmScrapbookWindows& GetWindows() { return m_windows; }
    // The "Scrapbook" toolbar description.
    static void DefineToolBar(wxToolBarCustomisationInfo& info);
    static void AddScrapbookToolBarItems(wxToolBarCustomisationInfo& info) { DefineToolBar(info); }

private:
    void OnShowAddScrapMenu(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnUpdateExport(wxUpdateUIEvent& event);
    // File > Import brings a file into the scrap shown when its view can take one (a text file into a
    // text scrap, a picture into an image scrap); greyed for any other scrap.
    void OnImport(wxCommandEvent& event);
    void OnUpdateImport(wxUpdateUIEvent& event);

    qmScrapbookWindows m_windows;

    wxDECLARE_DYNAMIC_CLASS(qmScrapbookWindow);
    wxDECLARE_EVENT_TABLE();
};

class qmScrapbookTreeCtrlTarget : public wxFileDropTarget
{
public:
    explicit qmScrapbookTreeCtrlTarget(wxTreeCtrl* tree) : m_tree(tree) {}
    // Each file (a ".lnk" or ".desktop" link resolved to its target) goes to the module's import; false
    // without a module or a current scrapbook.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    wxTreeCtrl* m_tree;
};

// How the page's export command reaches the export wizard, which the export tools install; until then
// the command is greyed.
using qmScrapbookExportRunner = void (*)(wxWindow* parent, const wxString& projectPath, const wxString& title);
qmScrapbookExportRunner qmSetScrapbookExportRunner(qmScrapbookExportRunner runner);
