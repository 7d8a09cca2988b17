// The timed auto-save of the first open scrapbook, and the offer to recover its copy at the next start.
#include "scrapbook/scrapbookmodule.h"

#include "foundation/files/autosave.h"
#include "foundation/files/fileops.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "toolhost/accessors.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <vector>

namespace
{
wxString AutoSaveCopyKey(const wxString& kind)
{
    return wxT("Files/AutoSaveFile") + kind;
}

wxString AutoSaveOwnerKey(const wxString& kind)
{
    return wxT("Files/AutoSaveFileFor") + kind;
}

// How an earlier version marked, in the record itself, the copy that could not be opened at its offer;
// read once to move that copy to the waiting copies, and kept empty.
wxString AutoSaveKeptKey(const wxString& kind)
{
    return wxT("Files/AutoSaveFileKept") + kind;
}

// The data folder an auto-save copy's save made beside it ("Ideas-autosave.dat").
wxString AutoSaveCopyDataFolder(const wxString& copy)
{
    wxFileName folder(copy);
    folder.SetExt(wxT("dat"));
    return folder.GetFullPath();
}
} // namespace

void qmModule::KeepEditedScraps()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    // Each changed scrap goes to its own file in the data folder, what is typed into the one on screen
    // included, as leaving the scrap writes it: the scrapbook file (or its auto-save copy) names the
    // scraps, whose words are in those files.
    std::vector<pmProject*> projects;
    for (wxObject* object : manager->GetProjects())
        projects.push_back(static_cast<pmProject*>(object));
    for (pmProject* project : projects)
        project->SaveModifiedDocuments(false);
}

wxString qmModule::GetAutoSaveFileName(pmProject* project) const
{
    if (!project)
        return wxString();
    // Beside a copy that waits for the writer (it could not be opened at its offer), never over it.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return AvoidWaitingAutosaveCopies(manager ? manager->GetConfig() : nullptr, wxT("Scrapbook"),
                                      qmAutoSaveFileName(project->GetFilename()));
}

void qmModule::ReadAutoSaveSettings()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    SetAutoSave(manager->GetBoolSetting(wxT("General/AutoSave"), m_autoSaveEnabled),
                manager->GetIntSetting(wxT("General/AutoSaveInterval"), m_autoSaveInterval));
}

void qmModule::SetAutoSave(bool enabled, int minutes)
{
    m_autoSaveEnabled = enabled;
    // An interval below a minute would save at every idle moment.
    m_autoSaveInterval = minutes < 1 ? 1 : minutes;
}

void qmModule::AutoSaveIfDue()
{
    // The switch and the interval as the preferences hold them now: a change there applies at its OK, as
    // the other tools' auto-saves do, not at the next start.
    ReadAutoSaveSettings();
    if (!m_autoSaveEnabled || m_autoSaving)
        return;
    const auto now = m_clock();
    if (now <= m_lastAutoSave + std::chrono::minutes(m_autoSaveInterval))
        return;
    // A scrapbook being saved (its questions run the idle time that brings this check) is left to that
    // save: a Save As has it under a name not yet its own, and its scraps' files may be the ones that
    // fail. The due copy is made at the first check after it.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        for (wxObject* object : manager->GetProjects())
            if (static_cast<pmProject*>(object)->IsSaving())
                return;
    // The due time moves on before saving: the save's own questions run an event loop whose idle
    // events come back here, and a failed save waits for the next interval too.
    m_lastAutoSave = now;
    m_autoSaving = true;
    pmProject* first = nullptr;
    if (manager && !manager->GetProjects().empty())
        first = static_cast<pmProject*>(manager->GetProjects().GetFirst()->GetData());
    KeepEditedScraps();
    // A copy an earlier run recorded is the only copy of that run's work while its offer is still to come
    // (the start's questions run this check too): this run neither writes over it nor removes it. A copy
    // that could not be opened at its offer waits apart from the record, and this run's copies go beside it.
    if (!HoldsCopyOfEarlierRun())
    {
        if (first && first->IsModified())
            AutoSaveProject(first, true);
        else if (m_recordedAutoSave)
            ClearAutoSave(wxT("Scrapbook"));
    }
    m_autoSaving = false;
}

bool qmModule::HoldsCopyOfEarlierRun() const
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || m_recordedAutoSave)
        return false;
    const wxString copy = manager->GetStringSetting(AutoSaveCopyKey(wxT("Scrapbook")), wxEmptyString);
    return !copy.empty() && wxFileExists(copy);
}

bool qmModule::AutoSaveProject(pmProject* project, bool record)
{
    if (!project || project->GetFilename().empty())
        return false;
    const wxString copy = GetAutoSaveFileName(project);
    KeepEditedScraps();
    // The record comes first: a run killed while the copy is written leaves a record that names it (the
    // copy of an earlier due time, or none, which the next start clears), never a copy no record names.
    if (record)
        RecordAutoSave(wxT("Scrapbook"), copy, project->GetFilename());
    // Noted as the program's before it is written, so that it is removed later and a file of its name that
    // the program did not write never is.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* store = manager ? manager->GetConfig() : nullptr;
    NoteAutosaveCopyMade(store, copy);
    // The project keeps its own file name, data folder and modified flag: only the file is written.
    const bool modified = project->IsModified();
    const bool saved = project->SaveProjectFile(copy, false, true);
    project->SetModified(modified);
    if (!saved && !wxFileExists(copy))
        ForgetAutosaveCopyMade(store, copy);
    if (!saved && record && !wxFileExists(copy))
        ClearAutoSave(wxT("Scrapbook"));
    return saved;
}

void qmModule::RecordAutoSave(const wxString& kind, const wxString& autoSavePath, const wxString& projectPath)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    // This run's earlier copy, of a scrapbook no longer the first one open, would be named by no record.
    const wxString earlier = manager->GetStringSetting(AutoSaveCopyKey(kind), wxEmptyString);
    if (m_recordedAutoSave && !earlier.empty() && earlier != autoSavePath)
        ClearAutoSave(kind);
    manager->WriteString(AutoSaveCopyKey(kind), autoSavePath);
    manager->WriteString(AutoSaveOwnerKey(kind), projectPath);
    if (wxConfigBase* config = manager->GetConfig())
        config->Flush();
    m_recordedAutoSave = true;
}

void qmModule::ClearAutoSave(const wxString& kind)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    const wxString copy = manager->GetStringSetting(AutoSaveCopyKey(kind), wxEmptyString);
    // The copy's own data folder stays empty (the scraps' files are in the scrapbook's): it goes too.
    RemoveAutoSaveCopyAndFolder(copy);
    m_recordedAutoSave = false;
    // An empty record is not written again at every idle check.
    if (!copy.empty() || !manager->GetStringSetting(AutoSaveOwnerKey(kind), wxEmptyString).empty() ||
        !manager->GetStringSetting(AutoSaveKeptKey(kind), wxEmptyString).empty())
    {
        manager->WriteString(AutoSaveCopyKey(kind), wxEmptyString);
        manager->WriteString(AutoSaveOwnerKey(kind), wxEmptyString);
        manager->WriteString(AutoSaveKeptKey(kind), wxEmptyString);
        if (wxConfigBase* config = manager->GetConfig())
            config->Flush();
    }
}

void qmModule::ForgetAutoSaveRecord(const wxString& kind)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    manager->WriteString(AutoSaveCopyKey(kind), wxEmptyString);
    manager->WriteString(AutoSaveOwnerKey(kind), wxEmptyString);
    manager->WriteString(AutoSaveKeptKey(kind), wxEmptyString);
    m_recordedAutoSave = false;
    if (wxConfigBase* config = manager->GetConfig())
        config->Flush();
}

void qmModule::RemoveAutoSaveCopyAndFolder(const wxString& copy)
{
    // The manager's store: the program's global one is already gone when the exit retires the copy.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    RemoveAutosaveCopy(manager ? manager->GetConfig() : nullptr, copy);
    if (!copy.empty() && wxDirExists(AutoSaveCopyDataFolder(copy)))
    {
        wxLogNull quiet;
        wxRmdir(AutoSaveCopyDataFolder(copy));
    }
}

bool qmModule::RecoverAutoSave(const wxString& kind)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return false;
    wxConfigBase* config = manager->GetConfig();
    const wxString copy = manager->GetStringSetting(AutoSaveCopyKey(kind), wxEmptyString);
    const wxString path = manager->GetStringSetting(AutoSaveOwnerKey(kind), wxEmptyString);
    // An earlier version marked the copy that could not be opened in the record itself: it waits now,
    // with the others, and the record is free.
    if (!copy.empty() && manager->GetStringSetting(AutoSaveKeptKey(kind), wxEmptyString) == copy)
    {
        AddWaitingAutosaveCopy(config, kind, copy, path);
        ForgetAutoSaveRecord(kind);
    }

    // The copy of the last run first, then those that wait from earlier runs, oldest first.
    struct Offer
    {
        wxString copy;
        wxString path;
        bool waiting;
    };
    std::vector<Offer> offers;
    const wxString recorded = manager->GetStringSetting(AutoSaveCopyKey(kind), wxEmptyString);
    if (!recorded.empty())
    {
        // A copy older than its scrapbook was made before the writer's last save, which holds everything in
        // it: offering it would put older work over newer.
        if (!wxFileExists(recorded) || IsAutosaveCopyOutdated(recorded, path))
            ClearAutoSave(kind);
        else
            offers.push_back({recorded, path, false});
    }
    wxArrayString waitingCopies, waitingPaths;
    LoadWaitingAutosaveCopies(config, kind, waitingCopies, waitingPaths);
    for (size_t i = 0; i < waitingCopies.size(); ++i)
    {
        // A waiting copy is older than the saves made since, which never had its work: only a copy that is
        // gone is forgotten.
        if (!wxFileExists(waitingCopies[i]))
            RemoveWaitingAutosaveCopy(config, kind, waitingCopies[i]);
        else if (waitingCopies[i] != recorded)
            offers.push_back({waitingCopies[i], waitingPaths[i], true});
    }

    bool recovered = false;
    for (const Offer& offer : offers)
    {
        if (recovered)
        {
            // One copy is recovered at a start (it takes the place of every other scrapbook); the others wait
            // for the next start, and the writer hears where they are.
            if (!offer.waiting)
            {
                AddWaitingAutosaveCopy(config, kind, offer.copy, offer.path);
                ForgetAutoSaveRecord(kind);
            }
            qmMessageBox(wxString::Format(_("Another auto-saved file was found:\n\n%s\n\nIt is kept, and Quillmere "
                                            "will offer it again at the next start."),
                                          offer.copy),
                         _("Quillmere File Recovery"), wxOK | wxICON_INFORMATION, qmMainFrameWindow(GetMainFrame()));
            continue;
        }
        recovered = OfferAutoSaveCopy(kind, offer.copy, offer.path, offer.waiting);
    }
    return recovered;
}

bool qmModule::OfferAutoSaveCopy(const wxString& kind, const wxString& copy, const wxString& path, bool waiting)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return false;
    wxConfigBase* config = manager->GetConfig();
    qmGetSettingsHost().HideSplashScreen();
    // Only the record's copy is news of an abnormal end; a waiting one may have outlived clean exits.
    const wxString question =
        waiting ? WaitingAutosaveCopyQuestion(copy, path)
                : wxString::Format(
                      _("Quillmere or the operating system didn't terminate properly last time,\nand Quillmere has "
                        "detected an auto-save %s file you may wish to recover.\n\nThe auto-saved file is\n\n%s\n\n"
                        "and the file it may replace is:\n\n%s\n\nDo you wish to open the auto-save file in place "
                        "of the actual one?\nIt won't replace the actual project file until you explicitly save it "
                        "again."),
                      kind, copy, path);
    const int answer =
        qmMessageBox(question, _("Quillmere File Recovery"), wxYES_NO | wxICON_QUESTION, qmMainFrameWindow(GetMainFrame()));
    if (answer != wxYES)
    {
        if (waiting)
        {
            RemoveAutoSaveCopyAndFolder(copy);
            RemoveWaitingAutosaveCopy(config, kind, copy);
        }
        else
            ClearAutoSave(kind);
        // A scrapbook never saved has nothing on disk but the copy just removed: the recent scrapbooks
        // would offer a file that is not there.
        ForgetMissingRecentScrapbook(path);
        return false;
    }
    if (kind != wxT("Scrapbook"))
        return false;
    pmProject* project = manager->OpenProject(copy, true);
    if (!project)
    {
        // The only copy of the work of the run that wrote it: it waits, offered again at every start, and
        // this run's auto-saves go beside it under another name (GetAutoSaveFileName).
        AddWaitingAutosaveCopy(config, kind, copy, path);
        if (!waiting)
            ForgetAutoSaveRecord(kind);
        qmMessageBox(wxString::Format(_("Sorry, the auto-saved file\n\n%s\n\ncould not be opened. It is kept, and "
                                        "Quillmere will offer it again at the next start."),
                                      copy),
                     _("Quillmere File Recovery"), wxOK | wxICON_WARNING, qmMainFrameWindow(GetMainFrame()));
        return false;
    }
    project->SetFilename(path);
    project->SetModified(true);
    project->RefreshTitleDisplays();
    // Opening the copy put it into the recent scrapbooks; the writer's own file stands there instead.
    wxRemoveFromFileHistory(manager->GetFileHistory(), copy);
    // The writer's own file takes its place, once it exists: a scrapbook never saved is not there yet.
    if (wxFileExists(path))
        manager->AddToFileHistory(path);
    else
        ForgetMissingRecentScrapbook(path);
    // The copy stays the scrapbook's auto-save, with its record, until the writer saves (which removes
    // it) or the program ends normally: until then it is the only copy on disk of the recovered work.
    if (waiting)
    {
        RemoveWaitingAutosaveCopy(config, kind, copy);
        RecordAutoSave(kind, copy, path);
    }
    m_recordedAutoSave = true;
    return true;
}

void qmModule::ForgetMissingRecentScrapbook(const wxString& path)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && !path.empty() && !wxFileExists(path))
        wxRemoveFromFileHistory(manager->GetFileHistory(), path);
}

void qmModule::RetireAutoSaveOf(pmProject* project, const wxString& savedPath)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !project)
        return;
    const wxString copy = manager->GetStringSetting(AutoSaveCopyKey(wxT("Scrapbook")), wxEmptyString);
    // The copy's own save comes through here too; only a save of the scrapbook the copy stands for
    // retires it, as the scrapbook's file now holds everything the copy did. A copy of an earlier run
    // that could not be opened holds work this run never had: it stays.
    if (!m_recordedAutoSave || copy.empty() || savedPath == copy || project->GetFilename() != savedPath ||
        manager->GetStringSetting(AutoSaveOwnerKey(wxT("Scrapbook")), wxEmptyString) != savedPath)
        return;
    ClearAutoSave(wxT("Scrapbook"));
}
