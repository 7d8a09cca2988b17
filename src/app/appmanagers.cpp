#include "app/appmanagers.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "app/quillmereapp.h"

#include "dialogs/filesaveproblemdialog.h"
#include "platform/modalguard.h"
#include "projects/document.h"
#include "outline/model/document.h"
#include "projects/projectmanager.h"
#include "toolhost/documentkinds.h"
#include "toolhost/openchooser.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>

namespace
{
std::vector<wxFileHistory*>& AppManagersHistoryList()
{
    static std::vector<wxFileHistory*> histories;
    return histories;
}

void (*g_appManagersBeforeMessageBox)() = nullptr;

// Answers every question of a trial open without showing it: yes to "continue anyway?", OK to a notice,
// cancel to anything else. The last registered hook is asked first, so it speaks before any other.
class AppManagersQuietTrial : public wxModalDialogHook
{
public:
    AppManagersQuietTrial() { Register(); }
    ~AppManagersQuietTrial() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog))
            return (message->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        // A chooser closed unseen lets its own timers run first (see qmLetChooserTimersRun).
        qmLetChooserTimersRun(dialog);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The kinds whose reading asks the writer nothing, so that a trial read shows nothing twice.
bool AppManagersTriedBeforeOpening(const wxString& path)
{
    return qmIsPlotweaveFile(path);
}

bool AppManagersIsTextImport(const wxString& path)
{
    return qmIsTextOfNoTool(path);
}

// Whether a document open under that file name has been saved there.
bool AppManagersHoldsSavedDocument(wxDocManager& manager, const wxString& path)
{
    for (wxDocument* document : manager.GetDocumentsVector())
        if (document->GetFilename() == path && document->GetDocumentSaved())
            return true;
    return false;
}

// Reads the file into a document of its own that nothing shows; whether it reads. Quietly, or with its
// reader's messages to the writer.
bool AppManagersFileReads(const wxString& path, bool quiet)
{
    std::unique_ptr<AppManagersQuietTrial> quietly(quiet ? new AppManagersQuietTrial : nullptr);
    qmPlotweaveDocument trial;
    trial.InitNewContents(0);
    return trial.LoadFile(path);
}
}

void qmSetBeforeMessageBoxHook(void (*hook)())
{
    g_appManagersBeforeMessageBox = hook;
}

void qmMainWindowHistories::Add(wxFileHistory* history)
{
    std::vector<wxFileHistory*>& list = AppManagersHistoryList();
    if (history && std::find(list.begin(), list.end(), history) == list.end())
        list.push_back(history);
}

void qmMainWindowHistories::Remove(wxFileHistory* history)
{
    std::vector<wxFileHistory*>& list = AppManagersHistoryList();
    list.erase(std::remove(list.begin(), list.end(), history), list.end());
}

const std::vector<wxFileHistory*>& qmMainWindowHistories::GetAll()
{
    return AppManagersHistoryList();
}

// ---- Outline document manager ----

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveDocManager, wxDocManager);

wxBEGIN_EVENT_TABLE(qmPlotweaveDocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_OPEN, qmPlotweaveDocManager::OnUpdateFileOpen)
wxEND_EVENT_TABLE()

void qmPlotweaveDocManager::AddFileToHistory(const wxString& file)
{
    // A text or screenplay file that was opened became a new project, unsaved: the file it came from is
    // no project, and reopened from the list it would be imported again. The project joins the list once
    // it is saved (a screenplay saved as one again joins it under its own name).
    if (qmPlotweaveDocument::IsConversionSource(file) && !AppManagersHoldsSavedDocument(*this, file))
        return;
    // A path given relative to the working folder would stop leading to the file once that changes.
    wxFileName absolute(file);
    absolute.MakeAbsolute();
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
        history->AddFileToHistory(absolute.GetFullPath());
    // Kept in the store as it changes, not only at a normal end: after an abnormal end File > Recent
    // Plotweave still names the project the writer had open.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* store = manager ? manager->GetConfig() : nullptr;
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (!store || qmMainWindowHistories::GetAll().empty() || (settings && !settings->m_saveFileHistories))
        return;
    store->SetPath(wxT("/FileHistory"));
    qmMainWindowHistories::GetAll().front()->Save(*store);
    store->SetPath(wxT("/"));
    store->Flush();
}

wxDocument* qmPlotweaveDocManager::CreateDocument(const wxString& path, long flags)
{
    const bool room = GetDocuments().GetCount() < static_cast<size_t>(GetMaxDocsOpen());
    // A new project in place of the open one: its questions come first, so that cancelling them leaves
    // the open project as it was (the framework would close it before asking).
    if ((flags & wxDOC_NEW) && !room && !GetDocuments().IsEmpty())
        return qmPlotweaveDocument::CreateNewBeforeClosing(FindTemplateForPath(wxT("project.pvk")));
    if ((flags & wxDOC_NEW) || room)
        return wxDocManager::CreateDocument(path, flags);
    wxString chosen = path;
    if (chosen.empty() && !ChooseFileToOpen(chosen, flags))
        return nullptr;
    if (!FindDocumentByPath(chosen) && AppManagersIsTextImport(chosen))
        return ImportTextBeforeClosing(chosen);
    if (!FindDocumentByPath(chosen) && AppManagersTriedBeforeOpening(chosen) &&
        !AppManagersFileReads(chosen, true))
    {
        // Read again, this time telling the writer why it fails; the open project is not touched.
        AppManagersFileReads(chosen, false);
        return nullptr;
    }
    // The trial answered the newer-version question for the writer: it is asked now, before the open
    // project closes, so that a no leaves that project as it was.
    if (!FindDocumentByPath(chosen) && AppManagersTriedBeforeOpening(chosen) &&
        !qmPlotweaveDocument::ConfirmNewerVersion(chosen, wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
        return nullptr;
    return wxDocManager::CreateDocument(chosen, flags | wxDOC_SILENT);
}

wxDocTemplate* qmPlotweaveDocManager::FindTemplateForPath(const wxString& path)
{
    if (wxDocTemplate* byName = wxDocManager::FindTemplateForPath(path))
        return byName;
    // Text under a name of no tool ("notes.md") is imported as a ".txt" is.
    if (qmIsTextOfNoTool(path))
        return wxDocManager::FindTemplateForPath(wxT("text.txt"));
    if (!qmIsPlotweaveFile(path))
        return nullptr;
    return wxDocManager::FindTemplateForPath(wxT("project.pvk"));
}

wxDocument* qmPlotweaveDocManager::ImportTextBeforeClosing(const wxString& path)
{
    // The import asks how to read the text and says why it fails; only a project it made replaces the
    // open one, whose closing may still ask to save it (or be cancelled, which keeps it).
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    if (!document->LoadFile(path))
    {
        delete document;
        return nullptr;
    }
    if (!document->RegisterNewDocument(FindTemplateForPath(wxT("project.pvk"))))
        return nullptr;
    return document;
}

wxDocTemplate* qmPlotweaveDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                                         long flags, bool save)
{
    if (save)
        return wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    return qmChooseDocumentToOpen(*this, templates, noTemplates, path);
}

bool qmPlotweaveDocManager::ChooseFileToOpen(wxString& path, long flags)
{
    std::vector<wxDocTemplate*> templates;
    for (wxList::compatibility_iterator node = GetTemplates().GetFirst(); node; node = node->GetNext())
    {
        auto* docTemplate = static_cast<wxDocTemplate*>(node->GetData());
        if (docTemplate->IsVisible())
            templates.push_back(docTemplate);
    }
    if (templates.empty())
        return false;
    return SelectDocumentPath(templates.data(), int(templates.size()), path, flags, false) && !path.empty();
}

void qmPlotweaveDocManager::OnUpdateFileOpen(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// ---- Scrapbook project manager ----

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectManager, pmProjectManager);

pmMultiDocumentContainerWindow* qmProjectManager::GetContainerWindow(wxWindow* window)
{
    // A scrap taken out into a frame of its own is shown in that frame's container; otherwise the
    // scrapbook tool's container is its page's, in the main window that holds the page.
    if (pmMultiDocumentContainerWindow* own = pmProjectManager::GetContainerWindow(window))
        return own;
    qmMainFrame* frame = window ? qmMainFrameOfWindow(window) : nullptr;
    if (!frame)
        frame = GetMainFrame();
    qmMainFrameInterface* access = qmMainFrameAccess(frame);
    return access ? access->GetScrapbookContainer() : nullptr;
}

wxFrame* qmProjectManager::CreateFrame(wxWindowID, const wxString&, const wxIcon&, long)
{
    return nullptr;
}

wxString qmProjectManager::GetHelpSectionForTopic(const wxString& topic)
{
    if (topic == _("New scrap"))
        return _("New scrap dialog");
    return topic;
}

bool qmProjectManager::ShowHelp(const wxString& topic, wxWindow* window)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpSection(GetHelpSectionForTopic(topic), window);
    return true;
}

bool qmProjectManager::HandleLink(const wxString& link)
{
    if (link.BeforeFirst(wxT(':')) != wxT("tool"))
        return false;
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->RunToolCommandAndReport(link);
    return true;
}

wxString qmProjectManager::GetArtFileName(const wxString& artId)
{
    // The framework's file names, in the archive's "Resources" folder; shortcut scraps bring their own
    // picture, so their art id has none here.
    const wxString file = artId == wxT("ArtShortcut") ? wxString(wxT("none.gif")) : pmProjectManager::GetArtFileName(artId);
    return wxT("Resources/") + file;
}

bool qmProjectManager::OpenChosenFileElsewhere(const wxString& path)
{
    return qmOpenInItsOwnTool(path, qmDOCUMENT_KIND_SCRAPBOOK);
}

int qmProjectManager::SaveFailureChoiceToCode(int choice)
{
    switch (choice)
    {
    case wxFileSaveProblemDialog::ID_TRY_AGAIN: return 1;
    case wxFileSaveProblemDialog::ID_CANCEL: return 2;
    case wxFileSaveProblemDialog::ID_CONTINUE: return 3;
    default: return 4;
    }
}

int qmProjectManager::ShowSaveFailureDialog(const wxString& kind, const wxString& fileName, wxWindow* parent)
{
    wxFileSaveProblemDialog dialog(kind, wxEmptyString, fileName, parent, SAVE_FAILURE_DIALOG_ID,
                                   _("File Saving Problem"), wxDefaultPosition, wxSize(267, 185),
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.DisableSaveElsewhere();
    dialog.ShowModal();
    return SaveFailureChoiceToCode(dialog.GetChoice());
}

int qmProjectManager::AskDocumentSavingProblem(pmDocument* document, const wxString& fileName)
{
    // The top-level window of the scrap's view becomes the parent once documents have views.
    const wxString kind = document ? document->GetSaveProblemKind() : wxString();
    return ShowSaveFailureDialog(kind.empty() ? _("Scrap") : kind, fileName, GetFrame());
}

int qmProjectManager::AskProjectSavingProblem(pmProject*, const wxString& fileName)
{
    return ShowSaveFailureDialog(_("Scrapbook"), fileName, GetFrame());
}

int qmProjectManager::MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent,
                                 int x, int y)
{
    if (g_appManagersBeforeMessageBox)
        g_appManagersBeforeMessageBox();
    return wxMessageBox(message, caption, style, parent, x, y);
}

wxFont qmProjectManager::GetDefaultFont()
{
    return pmProjectManager::GetDefaultFont();
}

wxColour qmProjectManager::GetColour(int kind)
{
    return pmProjectManager::GetColour(kind);
}

wxString qmProjectManager::GetTerm(int kind, bool capitalise)
{
    wxString term;
    switch (kind)
    {
    case pmTERM_PROJECTS: term = _("scrapbooks"); break;
    case pmTERM_PROJECT: term = _("scrapbook"); break;
    case pmTERM_DOCUMENTS: term = _("scraps"); break;
    case pmTERM_DOCUMENT: term = _("scrap"); break;
    default: break;
    }
    return CapitaliseTerm(term, capitalise);
}
