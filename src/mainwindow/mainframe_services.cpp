// What the rest of the program asks of a main window: its tools' windows and documents, re-applying
// appearance after the preferences changed, the tab pictures, the Workspaces submenu and the global
// search categories. Every operation answers null, or does nothing, when its tool is absent.
#include "mainwindow/mainframe.h"

#include "app/quillmereapp.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/windowlookup.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/maintoolhost.h"
#include "mainwindow/toolbook.h"
#include "toolhost/toolhooks.h"
#include "projects/projectmanager.h"

#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/menu.h>

namespace
{
// The workspace items of File > Workspaces.
const int kServicesFirstWorkspaceId = 2602;
const int kServicesLastWorkspaceId = 2650;

wxFont ServicesReadFont(const wxChar* key)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* config = manager ? manager->GetConfig() : nullptr;
    wxString text;
    if (!config || !config->Read(key, &text) || text.empty())
        return wxNullFont;
    return wxStringToFont(text);
}
} // namespace

wxView* qmMainFrame::GetPlotweaveView() const
{
    return GetOutlineView();
}

wxWindow* qmMainFrame::GetJournalWindow() const
{
    return m_journalContainer ? qmGetToolWindowHooks().GetBookWindow(m_journalContainer) : nullptr;
}

wxWindow* qmMainFrame::GetNotebookWindow() const
{
    return m_notebookContainer ? qmGetToolWindowHooks().GetBookWindow(m_notebookContainer) : nullptr;
}

bool qmMainFrame::AddToFavourites(const wxString& path)
{
    return m_homeWindow && qmGetToolWindowHooks().AddToFavourites(m_homeWindow, path);
}

void qmMainFrame::UpdateReportTemplateChoice()
{
    qmGetToolWindowHooks().FillReportTemplateChoice(this);
}

void qmMainFrame::ApplyEditorSettings()
{
    // The windows take their fill from the application's copy, which follows what the preferences chose.
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        if (const qmSettings* settings = app->GetSettings())
            app->SetEditorBackground(settings->m_editorBackgroundStyle, settings->m_editorBackgroundBitmap,
                                     settings->m_editorBackgroundColour);
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    if (m_plotweaveWindow)
        hooks.ApplyEditorSettings(m_plotweaveWindow);
    if (m_plotweaveOnly)
        return;
    if (m_webBrowserWindow)
        m_webBrowserWindow->Refresh();
    for (wxWindow* tool : {m_journalContainer, m_notebookContainer, m_scrapbookWindow, m_nameGeneratorWindow})
        if (tool)
            hooks.ApplyEditorSettings(tool);
}

bool qmMainFrame::ShowToolTabs(bool useTabs)
{
    if (!m_toolBook)
        return false;
    // The books move between their own tabs and pages over the Home desktop, and the new book starts on
    // its first page: the writer stays with the tool she was in, wherever it now lives.
    wxWindow* front = GetActiveToolWindow();
    m_toolBook->SetUseToolTabs(useTabs);
    if (front && m_toolHost && !m_toolHost->SelectDesktopPageOfWindow(front))
        m_toolHost->SelectToolPageOfWindow(front);
    return true;
}

void qmMainFrame::ShowTaskBarIcon(bool show)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowTaskBarIcon(show);
}

void qmMainFrame::ApplyJournalFont()
{
    if (!m_journalContainer)
        return;
    const wxFont font = ServicesReadFont(wxT("Aesthetics/JournalFont"));
    if (font.IsOk())
        qmGetToolWindowHooks().SetBookFont(m_journalContainer, font);
}

void qmMainFrame::ApplyNotebookFont()
{
    if (!m_notebookContainer)
        return;
    const wxFont font = ServicesReadFont(wxT("Aesthetics/NotebookFont"));
    if (font.IsOk())
        qmGetToolWindowHooks().SetBookFont(m_notebookContainer, font);
}

void qmMainFrame::ShowToolTabIcons(bool show)
{
    wxAuiNotebook* notebook = m_toolBook ? m_toolBook->GetNotebook() : nullptr;
    if (!notebook)
        return;
    for (size_t index = 0; index < m_toolCaptions.GetCount(); ++index)
    {
        const int page = wxFindAuiNotebookPageByText(notebook, m_toolCaptions[index]);
        if (page < 0)
            continue;
        const bool hasBitmap = index < m_toolBitmaps.size() && m_toolBitmaps[index];
        notebook->SetPageBitmap(size_t(page), show && hasBitmap ? *m_toolBitmaps[index] : wxNullBitmap);
    }
}

void qmMainFrame::UpdateWorkspacesMenu()
{
    if (!m_workspacesMenu)
        return;
    for (int id = kServicesFirstWorkspaceId; id <= kServicesLastWorkspaceId; ++id)
        while (wxMenuItem* item = m_workspacesMenu->FindChildItem(id))
            m_workspacesMenu->Destroy(item);
    qmGetToolWindowHooks().AppendWorkspaceMenuItems(this, m_workspacesMenu);
}

void qmMainFrame::RefreshGlobalSearchCategories()
{
    if (m_globalSearchDialog && m_globalSearchDialog->IsShown())
        m_globalSearchDialog->SetupCategories();
}
