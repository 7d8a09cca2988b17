// The services the application offers the tools: settings-derived values, the user folders and the
// editor commands, and opening documents in their tools.
#include "app/quillmereapp.h"

#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/windowhelpers.h"
#include "foundation/ui/windowlookup.h"
#include "app/appeditorcommands.h"
#include "app/appmanagers.h"
#include "toolhost/documentkinds.h"
#include "toolhost/toolhost.h"
#include "toolhost/userfolders.h"
#include "foundation/files/paths.h"
#include "outline/importexport/textlines.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"

#include <wx/config.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/frame.h>

namespace
{
const wxChar* const kAppServicesCommandsFileName = wxT("commands.dat");
}

wxConfigBase* qmQuillmereApp::GetConfig() const
{
    pmProjectManager* manager = Manager();
    return manager ? manager->GetConfig() : nullptr;
}

wxString qmQuillmereApp::GetProductName() const
{
    return _("Quillmere");
}

wxString qmQuillmereApp::GetDocumentDir() const
{
    return m_settings ? m_settings->m_documentDir : wxString();
}

wxSize qmQuillmereApp::GetMaxEditorSize() const
{
    return wxSize(m_settings ? m_settings->m_maxEditorWidth : qmSettings().m_maxEditorWidth, 10000);
}

bool qmQuillmereApp::GetEditorLook(qmEditorLook& look) const
{
    look.backgroundColour = GetEditorBackgroundColour();
    look.backgroundBitmap = GetEditorBackgroundBitmap();
    look.backgroundStyle = GetEditorBackgroundStyle();
    look.maxPageSize = GetMaxEditorSize();
    look.margin = GetEditorMargin();
    look.appFolder = GetAppDir();
    return true;
}

bool qmQuillmereApp::TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap)
{
    // wxEffects::TileBitmap is deprecated in 3.2; the framework's plain loop does the same.
    return pmTileBitmap(rect, dc, bitmap);
}

wxEditorCommandManager* qmQuillmereApp::GetEditorCommandManager()
{
    return m_editorCommands.get();
}

wxString qmQuillmereApp::GetLanguageCode() const
{
    return qmLanguageCodeFor(m_locale ? m_locale->GetCanonicalName() : wxString());
}

bool qmQuillmereApp::FindFileInTempFolder(const wxString& name, wxString& path, bool localisedOnly)
{
    return qmFindLocalisedFile(wxGetUserCacheFolder(), name, GetLanguageCode(), localisedOnly, path);
}

bool qmQuillmereApp::SetUpUserFolders()
{
    qmFillUserDataFolder(GetAppDir(), GetUserDataDir());
    return true;
}

void qmQuillmereApp::LoadEditorCommands()
{
    qmLoadEditorCommandsFrom(*m_editorCommands, AppendPathComponent(GetUserDataDir(), kAppServicesCommandsFileName));
}

bool qmQuillmereApp::SaveEditorCommands()
{
    return m_editorCommands->SaveFile(AppendPathComponent(GetUserDataDir(), kAppServicesCommandsFileName));
}

qmToolHost& qmQuillmereApp::GetToolHost()
{
    static qmToolHost s_absentTools;
    return m_toolHost ? *m_toolHost : s_absentTools;
}

// Untranslated, marked for the catalogue.
const char* qmQuillmereApp::ToolPageOfKind(int kind)
{
    switch (kind)
    {
    case qmDOCUMENT_KIND_SCRAPBOOK: return wxTRANSLATE("Scrapbook");
    case qmDOCUMENT_KIND_OUTLINE: return wxTRANSLATE("Plotweave");
    case qmDOCUMENT_KIND_NOTEBOOK: return wxTRANSLATE("Notebook");
    case qmDOCUMENT_KIND_JOURNAL: return wxTRANSLATE("Journal");
    case qmDOCUMENT_KIND_PINBOARD: return wxTRANSLATE("Pinboard");
    }
    return "";
}

bool qmQuillmereApp::OpenDocumentInTool(const wxString& path)
{
    if (path.empty())
        return false;
    const int kind = qmDocumentKindOfFile(path);
    bool opened = false;
    switch (kind)
    {
    case qmDOCUMENT_KIND_SCRAPBOOK: opened = OpenScrapbook(path, false); break;
    // The outline comes forward where it is shown, which may be a window of its own.
    case qmDOCUMENT_KIND_OUTLINE: return OpenPlotweaveProject(path, true);
    case qmDOCUMENT_KIND_NOTEBOOK: opened = OpenNotebook(path, false); break;
    case qmDOCUMENT_KIND_JOURNAL: opened = OpenJournal(path, false); break;
    case qmDOCUMENT_KIND_PINBOARD: opened = OpenPinboard(path, false); break;
    default: return true;
    }
    if (!opened)
        return false;
    ShowTool(wxGetTranslation(ToolPageOfKind(kind)));
    return true;
}

bool qmQuillmereApp::OpenOwnDocument(const wxString& path)
{
    if (qmDocumentKindOfFile(path) == qmDOCUMENT_KIND_NONE)
        return false;
    return OpenDocumentInTool(path);
}

bool qmQuillmereApp::OpenFileOfNoTool(const wxString& path)
{
    if (path.empty() || !wxFileExists(path) || qmDocumentKindOfFile(path) != qmDOCUMENT_KIND_NONE)
        return false;
    // The import asks how to read the text, and says itself why it could not.
    if (qmIsTextOfNoTool(path))
    {
        OpenPlotweaveProject(path, true);
        return true;
    }
    wxString kind;
    {
        wxLogNull quiet;
        wxFileInputStream in(path);
        if (in.IsOk())
            kind = qmPeekNonTextDocument(in);
    }
    const wxString message = kind.empty() ? wxString::Format(_("Sorry, %s is not a file that Quillmere can open or "
                                                               "import."),
                                                             path)
                                          : path + wxT("\n\n") + qmNonTextDocumentMessage(kind);
    qmMessageBox(message, GetProductName(), wxOK | wxICON_INFORMATION, qmMainFrameWindow(GetMainFrame()));
    return true;
}

bool qmQuillmereApp::OpenInHostedTool(int kind, const wxString& path, bool show)
{
    if (!GetToolHost().OpenToolDocument(kind, path))
        return false;
    if (show)
        ShowTool(wxGetTranslation(ToolPageOfKind(kind)));
    return true;
}

bool qmQuillmereApp::OpenJournal(const wxString& path, bool show)
{
    return OpenInHostedTool(qmDOCUMENT_KIND_JOURNAL, path, show);
}

bool qmQuillmereApp::OpenNotebook(const wxString& path, bool show)
{
    return OpenInHostedTool(qmDOCUMENT_KIND_NOTEBOOK, path, show);
}

bool qmQuillmereApp::OpenPinboard(const wxString& path, bool show)
{
    return OpenInHostedTool(qmDOCUMENT_KIND_PINBOARD, path, show);
}

bool qmQuillmereApp::OpenScrapbook(const wxString& path, bool show)
{
    pmProjectManager* manager = Manager();
    if (!manager)
        return false;
    bool opened = true;
    if (!manager->IsProjectOpen(path))
        opened = manager->OpenProject(path, true) != nullptr;
    if (show)
        ShowTool(wxGetTranslation(ToolPageOfKind(qmDOCUMENT_KIND_SCRAPBOOK)));
    return opened;
}

namespace
{
void AppServicesShowOpenedOutline(qmQuillmereApp& app, wxDocument& document)
{
    // With projects in windows of their own the outline is in a window that holds its outliner alone: that
    // window comes forward, and the main window's pages stay as they were (selecting its outliner page
    // would give it the keys and bring it back over the new window).
    wxView* view = document.GetFirstView();
    qmMainFrame* holder = view ? qmMainFrameOfWindow(view->GetFrame()) : nullptr;
    if (holder && holder != GetMainFrame())
    {
        if (wxFrame* window = qmMainFrameWindow(holder))
        {
            if (window->IsIconized())
                window->Iconize(false);
            window->Raise();
        }
        return;
    }
    app.ShowTool(_("Plotweave"));
}
} // namespace

bool qmQuillmereApp::OpenPlotweaveProject(const wxString& path, bool show)
{
    if (!m_docManager || !wxFileExists(path))
        return false;
    wxDocument* document = m_docManager->CreateDocument(path, wxDOC_SILENT);
    if (!document)
        return false;
    document->SetDocumentSaved(true);
    if (show)
        AppServicesShowOpenedOutline(*this, *document);
    return true;
}


bool qmQuillmereApp::ShowTool(const wxString& name)
{
    qmToolHost& tools = GetToolHost();
    // The web tool opens outside the program unless the internal browser is on.
    pmProjectManager* manager = Manager();
    if (name == _("Web") && manager && !manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true))
        RunToolCommand(wxT("tool:web"));
    if (!GetMainFrame() || tools.IsOutlinerOnly())
        return false;
    for (int kind : {qmDOCUMENT_KIND_JOURNAL, qmDOCUMENT_KIND_NOTEBOOK})
        if (name == wxGetTranslation(ToolPageOfKind(kind)))
            OpenBookForItsPage(kind);
    return tools.SelectToolPage(name, true) || tools.SelectDesktopPage(name);
}

void qmQuillmereApp::OpenBookForItsPage(int kind)
{
    qmToolHost& tools = GetToolHost();
    // At start the books open as the start decides: after an abnormal end it opens none.
    if (m_initialising || !tools.HasTool(kind) || tools.HasToolDocument(kind))
        return;
    const bool journal = kind == qmDOCUMENT_KIND_JOURNAL;
    const wxString group = journal ? wxT("Journal") : wxT("Notebook");
    // Read before the opening, which forgets a book that could not be opened.
    const wxString last = Manager() ? Manager()->GetStringSetting(group + wxT("/LastFile"), wxEmptyString) : wxString();
    if (OpenDefaultToolDocument(kind, true, group, journal ? wxT("Journal.qmj") : wxT("Notebook.qmn")) &&
        tools.HasToolDocument(kind))
        return;
    // A book that was there but could not be opened has been named by its tool already.
    if (!last.empty() && wxFileExists(last))
        return;
    const wxString how =
        journal ? _("No journal is open.\n\nTo open one, choose it from File > Recent Journals, or choose Open "
                    "Journal... or New Journal... from the menu button at the top left of the journal page.")
                : _("No notebook is open.\n\nTo open one, choose it from File > Recent Notebooks, or choose Open "
                    "Notebook... or New Notebook... from the menu button at the top left of the notebook page.");
    qmMessageBox(how, wxGetTranslation(ToolPageOfKind(kind)), wxOK | wxICON_INFORMATION,
                 qmMainFrameWindow(GetMainFrame()));
}

bool qmQuillmereApp::ShowToolWindow(wxWindow* window)
{
    qmToolHost& tools = GetToolHost();
    if (!GetMainFrame() || tools.IsOutlinerOnly() || !window)
        return false;
    if (qmMainFrameInterface* main = qmMainFrameAccess(GetMainFrame()))
    {
        if (main->GetJournalContainer() && wxIsAncestorOf(main->GetJournalContainer(), window))
            OpenBookForItsPage(qmDOCUMENT_KIND_JOURNAL);
        else if (main->GetNotebookContainer() && wxIsAncestorOf(main->GetNotebookContainer(), window))
            OpenBookForItsPage(qmDOCUMENT_KIND_NOTEBOOK);
    }
    // The innermost page first: a desktop page lies inside the Home tool page, and selecting Home puts its
    // desktop back to the board, which would hide the very page asked for.
    return tools.SelectDesktopPageOfWindow(window) || tools.SelectToolPageOfWindow(window);
}
