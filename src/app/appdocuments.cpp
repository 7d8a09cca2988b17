// Opening documents in their tools, workspaces, named file lists, auto-save records, the default
// documents of the tools and the samples.
#include "app/quillmereapp.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "app/appmanagers.h"
#include "toolhost/fileopening.h"
#include "toolhost/settingshost.h"
#include "toolhost/documentkinds.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolhost.h"
#include "toolhost/userfolders.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/autosave.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "outline/model/document.h"
#include "projects/projectmanager.h"
#include "foundation/ui/writermessage.h"

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace
{
// The workspace's tools with the texts of their missing-file messages, in opening order.
struct AppDocumentsWorkspaceTool
{
    int kind;
    wxString qmWorkspaceFiles::*path;
    const char* missing;
};

const AppDocumentsWorkspaceTool kAppDocumentsWorkspaceTools[] = {
    { qmDOCUMENT_KIND_SCRAPBOOK, &qmWorkspaceFiles::scrapbook, wxTRANSLATE("Could not find scrapbook %s in workspace %s.") },
    { qmDOCUMENT_KIND_JOURNAL, &qmWorkspaceFiles::journal, wxTRANSLATE("Could not find journal %s in workspace %s.") },
    { qmDOCUMENT_KIND_NOTEBOOK, &qmWorkspaceFiles::notebook, wxTRANSLATE("Could not find notebook %s in workspace %s.") },
    { qmDOCUMENT_KIND_PINBOARD, &qmWorkspaceFiles::pinboard, wxTRANSLATE("Could not find pinboard file %s in workspace %s.") },
};

void AppDocumentsLogMissing(const char* text, const wxString& stored, const wxString& workspace)
{
    qmTellWriterError(wxString::Format(wxGetTranslation(text), stored, workspace) + wxT("\n") +
                      _("Please check your paths in File Manager/Workspaces."));
}

wxString AppDocumentsSampleIn(const wxString& folder, const wxString& relative)
{
    return AppendPathComponent(folder, relative);
}
}

pmProjectManager* qmQuillmereApp::Manager() const
{
    return pmProjectManager::GetProjectManager();
}

bool qmQuillmereApp::OpenFileInTool(const wxString& path)
{
    if (IsJournalFileName(path))
        OpenJournal(path, true);
    else if (IsNotebookFileName(path))
        OpenNotebook(path, true);
    else if (IsPinboardFileName(path))
        OpenPinboard(path, true);
    else if (IsPlotweaveFileName(path))
        OpenPlotweaveProject(path, true);
    else if (IsScrapbookFileName(path))
        OpenScrapbook(path, true);
    else
        return false;
    return true;
}

bool qmQuillmereApp::OpenWorkspace(const qmWorkspaceFiles& workspace)
{
    // Every file of the workspace that is missing is named, in one box once the rest is open.
    qmWriterMessageBatch missingFiles;
    qmToolHost& tools = GetToolHost();
    pmProjectManager* manager = Manager();
    if (m_settings && m_settings->m_clearProjectsBeforeLoadingWorkspace)
    {
        // Refusals (a question answered Cancel) are the writer's choice; the workspace opens anyway.
        if (manager)
            manager->CloseAllProjects();
        for (int kind : { qmDOCUMENT_KIND_JOURNAL, qmDOCUMENT_KIND_NOTEBOOK, qmDOCUMENT_KIND_PINBOARD })
            tools.CloseToolDocument(kind);
        if (m_docManager && m_docManager->GetCurrentDocument())
            m_docManager->CloseDocument(m_docManager->GetCurrentDocument(), false);
    }
    if (!tools.IsOutlinerOnly())
    {
        for (const AppDocumentsWorkspaceTool& tool : kAppDocumentsWorkspaceTools)
        {
            const wxString& stored = workspace.*tool.path;
            if (stored.empty())
                continue;
            const wxString path = ResolveWorkspacePath(stored, m_externalDrive);
            if (!wxFileExists(path))
                AppDocumentsLogMissing(tool.missing, stored, workspace.name);
            else if (tool.kind != qmDOCUMENT_KIND_SCRAPBOOK)
                tools.OpenToolDocument(tool.kind, path);
            else if (manager && !manager->IsProjectOpen(path))
                manager->OpenProject(path, true);
        }
    }
    if (!workspace.outline.empty())
    {
        const wxString path = ResolveWorkspacePath(workspace.outline, m_externalDrive);
        if (wxFileExists(path))
            OpenPlotweaveProject(path, false);
        else
            AppDocumentsLogMissing(wxTRANSLATE("Could not find Plotweave file %s in workspace %s."), workspace.outline,
                                   workspace.name);
    }
    return true;
}

bool qmQuillmereApp::RecoverPlotweaveDocument(const wxString& copy, const wxString& path)
{
    wxDocument* document = m_docManager ? m_docManager->CreateDocument(copy, wxDOC_SILENT) : nullptr;
    if (!document)
        return false;
    GetToolHost().ForgetRecentFile(copy);
    // Opening the copy put it into the recent files; the writer's own file stands there instead.
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
        wxRemoveFromFileHistory(*history, copy);
    if (wxFileExists(path))
        m_docManager->AddFileToHistory(path);
    // Opening the copy made it the last project; the writer's own file is, and the next Open starts there.
    // Into the settings object, which holds the key: its save at exit would put its old value back.
    if (m_settings)
        m_settings->WriteKeyedString(wxT("Files/LastFile"), path);
    else if (pmProjectManager* manager = Manager())
        manager->WriteString(wxT("Files/LastFile"), path);
    document->SetDocumentSaved(false);
    document->Modify(true);
    document->SetFilename(path, true);
    // The copy is the document's autosave from now on: the writer's next save removes it, as it removes
    // any autosave, and until then it is still there should the program end abnormally again. Not a copy
    // read only in part: what follows its damage is in no other file, so it is never written over or
    // removed (it waits, see OfferAutoSaveCopy), and the project's autosaves go beside it.
    if (auto* outline = qmDynamicCast<qmPlotweaveDocument>(document))
        if (!outline->IsLoadedDamaged())
            outline->SetAutoSavePath(copy);
    return true;
}

bool qmQuillmereApp::IsOutlineReadInPart(const wxString& path) const
{
    if (!m_docManager)
        return false;
    for (wxDocument* document : m_docManager->GetDocumentsVector())
        if (auto* outline = qmDynamicCast<qmPlotweaveDocument>(document))
            if (outline->GetFilename() == path && outline->IsLoadedDamaged())
                return true;
    return false;
}

bool qmQuillmereApp::RecoverPinboardDocument(const wxString& copy, const wxString& path)
{
    qmToolHost& tools = GetToolHost();
    if (tools.IsOutlinerOnly() || !tools.HasTool(qmDOCUMENT_KIND_PINBOARD))
        return false;
    return tools.RecoverToolDocument(qmDOCUMENT_KIND_PINBOARD, copy, path);
}

void qmQuillmereApp::SetAutoSaveRecord(bool clear, const wxString& copy, const wxString& path, const wxString& kind)
{
    pmProjectManager* manager = Manager();
    if (!manager)
        return;
    manager->WriteString(wxT("Files/AutoSaveFile") + kind, clear ? wxString() : copy);
    manager->WriteString(wxT("Files/AutoSaveFor") + kind, clear ? wxString() : path);
    // The record is for the next start after a crash: it goes to the file now, not at a normal end.
    if (wxConfigBase* store = manager->GetConfig())
        store->Flush();
}

void qmQuillmereApp::KeepOpenDocuments(const wxString& kind, const wxArrayString& paths)
{
    pmProjectManager* manager = Manager();
    if (wxConfigBase* store = manager ? manager->GetConfig() : nullptr)
        qmWriteOpenDocumentsRecord(*store, kind, paths);
}

void qmQuillmereApp::ReadFileList(const wxString& list, wxArrayString& files)
{
    pmProjectManager* manager = Manager();
    if (!manager)
        return;
    const long count = manager->GetLongSetting(wxT("Files/") + list + wxT("/FileCount"), 0);
    const bool relocate = m_useLocalSettings && !m_externalDrive.empty();
    const wxString lastDrive = m_settings ? m_settings->m_lastExternalDrive : wxString();
    for (long i = 0; i < count; ++i)
    {
        wxString path;
        if (!manager->ReadString(wxString::Format(wxT("Files/%s/%ld"), list, i), &path))
            continue;
        wxString relocated;
        if (wxFileExists(path))
            files.Add(path);
        else if (relocate && wxRelocatePath(path, relocated, m_externalDrive, lastDrive))
            files.Add(relocated);
    }
}

void qmQuillmereApp::WriteFileList(const wxString& list, const wxArrayString& files)
{
    pmProjectManager* manager = Manager();
    if (!manager || (m_settings && !m_settings->m_saveFileHistories))
        return;
    manager->WriteLong(wxT("Files/") + list + wxT("/FileCount"), static_cast<long>(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
        manager->WriteString(wxString::Format(wxT("Files/%s/%d"), list, static_cast<int>(i)), files[i]);
    // The tools write their lists as they change: to the file now, so that an abnormal end keeps them.
    if (wxConfigBase* store = manager->GetConfig())
        store->Flush();
}

void qmQuillmereApp::AddToFileList(const wxString& list, const wxString& path)
{
    wxArrayString files;
    ReadFileList(list, files);
    files.Insert(path, 0);
    WriteFileList(list, files);
}

bool qmQuillmereApp::LoadsLastAtStart(bool qmSettings::*choice) const
{
    // After an abnormal end the last documents wait for the writer, whatever the choices say.
    return !m_settings || ((*m_settings).*choice && !m_settings->IsLoadLastSuspended());
}

bool qmQuillmereApp::OpenLastPlotweaveProject()
{
    wxConfigBase* store = GetConfig();
    if (!LoadsLastAtStart(&qmSettings::m_loadLastDocument) || !store || !m_docManager)
        return false;
    wxFileHistory history(9, 5051);
    store->SetPath(wxT("/FileHistory"));
    LoadFileHistory(history, *store);
    store->SetPath(wxT("/"));
    if (history.GetCount() == 0)
        return false;
    const wxString path = history.GetHistoryFile(0);
    m_openingFromCommandLine = true;
    bool opened = false;
    if (wxFileExists(path))
    {
        if (wxDocument* document = m_docManager->CreateDocument(path, wxDOC_SILENT))
        {
            document->SetDocumentSaved(true);
            opened = true;
            if (m_initialising && m_startToolToShow.empty())
                m_startToolToShow = wxTRANSLATE("Plotweave");
        }
        else
            ForgetProjectThatDidNotOpen(path);
    }
    else
        qmMessageBox(MissingProjectMessage(path), GetProductName(), wxOK | wxICON_WARNING, m_mainWindow);
    m_openingFromCommandLine = false;
    return opened;
}

void qmQuillmereApp::ForgetProjectThatDidNotOpen(const wxString& path)
{
    // The opening named the file to the writer; first among the recent projects, it would be opened, and
    // named, again at every start.
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
        wxRemoveFromFileHistory(*history, path);
    if (wxConfigBase* store = GetConfig())
    {
        wxFileHistory kept(9, 5051);
        store->SetPath(wxT("/FileHistory"));
        LoadFileHistory(kept, *store);
        wxRemoveFromFileHistory(kept, path);
        kept.Save(*store);
        store->SetPath(wxT("/"));
        store->Flush();
    }
}

bool qmQuillmereApp::OpenDefaultScrapbook()
{
    pmProjectManager* manager = Manager();
    if (!LoadsLastAtStart(&qmSettings::m_loadLastScrapbook) || !manager)
        return false;
    if (manager->ReopenProjects() || manager->OpenMostRecentProject())
        return true;
    const wxString folder = GetDocumentDir();
    if (folder.empty() || !wxDirExists(folder))
        return false;
    const wxString path = AppendPathComponent(folder, wxT("Scraps.qms"));
    if (!wxFileExists(path))
    {
        if (manager->GetBoolSetting(wxT("Scrapbook/CreatedDefaultFile"), false))
            return false;
        // The flag is set only once the file is there, so a scrapbook that could not be made now is
        // still made at a later start.
        qmToolHost& tools = GetToolHost();
        if (!tools.CreateScrapbookFile(path))
            return false;
        tools.AddPendingFavourite(path);
        manager->SaveAllProjectsNow();
    }
    manager->WriteBool(wxT("Scrapbook/CreatedDefaultFile"), true);
    return true;
}

bool qmQuillmereApp::OpenDefaultToolDocument(int kind, bool loadLast, const wxString& group,
                                             const wxString& defaultName)
{
    pmProjectManager* manager = Manager();
    if (!loadLast || !manager)
        return false;
    wxString path = manager->GetStringSetting(group + wxT("/LastFile"), wxEmptyString);
    if (!path.empty() && !m_externalDrive.empty())
        RebasePathOnDrive(path, m_externalDrive, m_settings ? m_settings->m_lastExternalDrive : wxString());
    // Only a default file designated just now is made: one the writer removed stays removed.
    bool designated = false;
    if (path.empty())
    {
        const wxString folder = GetDocumentDir();
        if (folder.empty() || !wxDirExists(folder))
            return false;
        path = AppendPathComponent(folder, defaultName);
        // A default file that could not be opened at an earlier start is not tried, and named, again.
        if (path == manager->GetStringSetting(group + wxT("/RefusedLastFile"), wxEmptyString))
            return false;
        if (!wxFileExists(path))
        {
            // Designated once: the tool makes the file when it opens the new path.
            if (manager->GetBoolSetting(group + wxT("/CreatedDefaultFile"), false))
                return false;
            manager->WriteBool(group + wxT("/CreatedDefaultFile"), true);
            designated = true;
        }
    }
    qmToolHost& tools = GetToolHost();
    if (!GetMainFrame() || tools.IsOutlinerOnly() || !tools.HasTool(kind))
        return false;
    if (designated)
        return tools.CreateToolDocument(kind, path);
    if (!wxFileExists(path))
    {
        // The tool starts without a document; the writer learns why, as for a missing outline project. Said
        // once: the entry is emptied, and with the default file made before, later starts open nothing.
        qmMessageBox(MissingToolDocumentMessage(kind, path), GetProductName(), wxOK | wxICON_WARNING, m_mainWindow);
        manager->WriteString(group + wxT("/LastFile"), wxEmptyString);
        return false;
    }
    if (tools.OpenToolDocument(kind, path))
    {
        if (!manager->GetStringSetting(group + wxT("/RefusedLastFile"), wxEmptyString).empty())
            manager->WriteString(group + wxT("/RefusedLastFile"), wxEmptyString);
        return true;
    }
    // The tool named the file it could not open; the next start opens nothing rather than name it again.
    // The writer's own Open of it (once it can be read) makes it the last file again.
    manager->WriteString(group + wxT("/LastFile"), wxEmptyString);
    manager->WriteString(group + wxT("/RefusedLastFile"), path);
    return false;
}

bool qmQuillmereApp::OpenDefaultJournal()
{
    return OpenDefaultToolDocument(qmDOCUMENT_KIND_JOURNAL, LoadsLastAtStart(&qmSettings::m_loadLastJournal),
                                   wxT("Journal"), wxT("Journal.qmj"));
}

bool qmQuillmereApp::OpenDefaultNotebook()
{
    return OpenDefaultToolDocument(qmDOCUMENT_KIND_NOTEBOOK, LoadsLastAtStart(&qmSettings::m_loadLastNotebook),
                                   wxT("Notebook"), wxT("Notebook.qmn"));
}

bool qmQuillmereApp::OpenDefaultPinboard()
{
    return OpenDefaultToolDocument(qmDOCUMENT_KIND_PINBOARD, LoadsLastAtStart(&qmSettings::m_loadLastPinboard),
                                   wxT("Pinboard"), wxT("Pinboard.qmp"));
}

bool qmQuillmereApp::RecoverAutoSavedFiles(const wxString& kind)
{
    pmProjectManager* manager = Manager();
    if (!manager)
        return false;
    wxConfigBase* store = manager->GetConfig();
    const wxString copy = manager->GetStringSetting(wxT("Files/AutoSaveFile") + kind, wxEmptyString);
    const wxString path = manager->GetStringSetting(wxT("Files/AutoSaveFor") + kind, wxEmptyString);
    bool recovered = false;
    if (!copy.empty())
    {
        // A copy older than its file was made before the writer's last save, which holds everything in it:
        // offering it would put older work over newer. It goes, unasked.
        const bool outdated = IsAutosaveCopyOutdated(copy, path);
        if (!wxFileExists(copy) || outdated)
        {
            if (outdated)
                RemoveAutosaveCopy(store, copy);
            SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, kind);
        }
        else
            recovered = OfferAutoSaveCopy(copy, path, kind, true);
    }
    // Then the copies that could not be opened at earlier offers and wait, oldest first. One document of
    // the kind is recovered at a start; the others wait for the next.
    wxArrayString waitingCopies, waitingPaths;
    LoadWaitingAutosaveCopies(store, kind, waitingCopies, waitingPaths);
    for (size_t i = 0; i < waitingCopies.size(); ++i)
    {
        const wxString& waiting = waitingCopies[i];
        if (!wxFileExists(waiting))
            RemoveWaitingAutosaveCopy(store, kind, waiting);
        else if (waiting == copy)
            continue;
        else if (recovered)
            qmMessageBox(wxString::Format(_("Another auto-saved file was found:\n\n%s\n\nIt is kept, and Quillmere "
                                            "will offer it again at the next start."),
                                          waiting),
                         _("Quillmere File Recovery"), wxOK | wxICON_INFORMATION, qmMainFrameWindow(GetMainFrame()));
        else
            recovered = OfferAutoSaveCopy(waiting, waitingPaths[i], kind, false, true);
    }
    return recovered;
}

bool qmQuillmereApp::OfferAutoSaveCopy(const wxString& copy, const wxString& path, const wxString& kind,
                                       bool recorded, bool waiting)
{
    pmProjectManager* manager = Manager();
    if (!manager)
        return false;
    wxConfigBase* store = manager->GetConfig();
    // Whatever the answer, the copy is the program's own (a record or the waiting list named it, or it was noted
    // when written): the document recovered from it removes it at its next save, a No removes it now.
    NoteAutosaveCopyMade(store, copy);
    ShowSplashScreen(false);
    // Only the record's copy is news of an abnormal end; a waiting one may have outlived clean exits.
    const wxString question =
        waiting ? WaitingAutosaveCopyQuestion(copy, path)
                : wxString::Format(
                      _("Quillmere or the operating system didn't terminate properly last time,\nand Quillmere has "
                        "detected an auto-save file you may wish to recover.\n\nThe auto-saved file is\n\n%s\n\n"
                        "and the file it may replace is:\n\n%s\n\nDo you wish to open the auto-save file in place "
                        "of the actual one?\nIt won't replace the actual project file until you explicitly save it "
                        "again."),
                      copy, path);
    const int answer = qmMessageBox(question, _("Quillmere File Recovery"), wxYES_NO | wxICON_QUESTION,
                                    qmMainFrameWindow(GetMainFrame()));
    if (answer != wxYES)
    {
        // Declined, the copy goes with its record: no record would name it again, so it would never be
        // offered, only left on disk.
        RemoveAutosaveCopy(store, copy);
        if (recorded)
            SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, kind);
        if (waiting)
            RemoveWaitingAutosaveCopy(store, kind, copy);
        return false;
    }
    // The writer's file may have been saved under a name without its kind's extension: its content (or
    // the copy's, when the file itself is gone) tells the kind.
    int documentKind = qmDocumentKindOfFile(path);
    if (documentKind == qmDOCUMENT_KIND_NONE)
        documentKind = qmDocumentKindOfFile(copy);
    bool recovered = false;
    if (documentKind == qmDOCUMENT_KIND_PINBOARD)
        recovered = RecoverPinboardDocument(copy, path);
    else if (documentKind == qmDOCUMENT_KIND_OUTLINE)
        recovered = RecoverPlotweaveDocument(copy, path);
    // A copy that did not open waits, offered again at every start; the tool's record is free for this
    // run's copies, which go beside it under another name. The writer hears where it lies and what can
    // be done with it.
    if (!recovered)
    {
        qmMessageBox(wxString::Format(_("Sorry, the auto-saved file\n\n%s\n\ncould not be opened. It is kept where it "
                                        "is, beside the file it belongs to:\n\n%s\n\nYou can copy it somewhere safe, "
                                        "or open it yourself with Open in its tool. Quillmere will offer it again at "
                                        "the next start; answer No then if you no longer want it offered."),
                                      copy, path),
                     _("Quillmere File Recovery"), wxOK | wxICON_WARNING, qmMainFrameWindow(GetMainFrame()));
        AddWaitingAutosaveCopy(store, kind, copy, path);
        if (recorded)
            SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, kind);
        return false;
    }
    if (recorded)
        SetAutoSaveRecord(true, wxEmptyString, wxEmptyString, kind);
    // A copy read only in part waits as one that could not be opened does, offered again at the next start;
    // the recovered project's autosaves go beside it, never over it.
    if (documentKind == qmDOCUMENT_KIND_OUTLINE && IsOutlineReadInPart(path))
        AddWaitingAutosaveCopy(store, kind, copy, path);
    else if (waiting)
        RemoveWaitingAutosaveCopy(store, kind, copy);
    // Both names stand for the document now open: neither is a document the abnormal end left closed.
    m_startRecoveredFiles.Add(path);
    m_startRecoveredFiles.Add(copy);
    if (m_startToolToShow.empty())
        m_startToolToShow =
            documentKind == qmDOCUMENT_KIND_PINBOARD ? wxTRANSLATE("Pinboard") : wxTRANSLATE("Plotweave");
    return true;
}

int qmQuillmereApp::RecoverUnrecordedOutlineCopies()
{
    pmProjectManager* manager = Manager();
    if (!manager || !m_hasOutlinesOpenRecord)
        return 0;
    const wxString kind = wxT("Plotweave");
    int recovered = 0;
    for (const wxString& path : m_outlinesOpenAtLastEnd)
    {
        const wxString copy = qmPlotweaveDocument::AutoSaveFileNameFor(path);
        const wxString recordedCopy = manager->GetStringSetting(wxT("Files/AutoSaveFile") + kind, wxEmptyString);
        if (copy.empty() || copy == recordedCopy || !wxFileExists(copy) ||
            m_startRecoveredFiles.Index(copy) != wxNOT_FOUND || m_startRecoveredFiles.Index(path) != wxNOT_FOUND)
            continue;
        // Made before the writer's last save of its project, it holds nothing the project lacks.
        if (IsAutosaveCopyOutdated(copy, path))
        {
            RemoveAutosaveCopy(manager->GetConfig(), copy);
            continue;
        }
        if (OfferAutoSaveCopy(copy, path, kind, false))
            ++recovered;
    }
    return recovered;
}

wxString qmQuillmereApp::GetSampleProjectPath() const
{
    const wxString relative = wxT("Samples/Vidoruda.pvk");
    const wxString candidates[] = { AppDocumentsSampleIn(GetDocumentDir(), relative),
                                    AppDocumentsSampleIn(GetUserDataDir(), relative), MakeAbsolutePath(relative) };
    for (const wxString& candidate : candidates)
    {
        if (wxFileExists(candidate))
            return candidate;
    }
    return candidates[2];
}

bool qmQuillmereApp::QueueSampleProjectForFavourites()
{
    pmProjectManager* manager = Manager();
    if (!manager || manager->GetBoolSetting(wxT("General/AddedSampleFile"), false))
        return false;
    // A favourite that names no file would only say so when the writer opens it; a program folder
    // that gains its sample later (a fuller install) still gets it added then.
    const wxString sample = GetSampleProjectPath();
    if (!wxFileExists(sample))
        return false;
    // Before the main window exists: the queue waits for the home window's first load of its lists.
    qmGetToolWindowHooks().AddPendingFavourite(sample);
    manager->WriteBool(wxT("General/AddedSampleFile"), true);
    return true;
}

wxString qmQuillmereApp::GetSampleScrapbookPath(int mode) const
{
    const wxString relative = wxT("Samples/Scraps.qms");
    const wxString documents = AppDocumentsSampleIn(GetDocumentDir(), relative);
    const wxString userData = AppDocumentsSampleIn(GetUserDataDir(), relative);
    const wxString program = MakeAbsolutePath(relative);
    if (mode == 0)
        return program;
    if (mode == 1)
        return wxFileExists(documents) ? documents : userData;
    for (const wxString& candidate : { documents, userData })
    {
        if (wxFileExists(candidate))
            return candidate;
    }
    return program;
}
