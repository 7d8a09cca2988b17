// Opening a project from its file and saving it: the checks and messages, the module hooks, the
// temporary file with its ".bak" companion, and the Save, Save As and save-before-closing commands.
#include "projects/project.h"

#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/ui/documentsaveas.h"
#include "projects/frameworkfiles.h"
#include "projects/module.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/xmlconfig.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <memory>

#include <unistd.h>

namespace
{
// Counts a save of the project for its length, however it ends.
struct ProjectSavingScope
{
    explicit ProjectSavingScope(int& count) : m_count(count) { ++m_count; }
    ~ProjectSavingScope() { --m_count; }
    ProjectSavingScope(const ProjectSavingScope&) = delete;
    ProjectSavingScope& operator=(const ProjectSavingScope&) = delete;
    int& m_count;
};

// Project files hold attributes only; a file this large is not one, and is not read into memory.
const wxFileOffset kProjectFileMaxBytes = 512 * 1024 * 1024;

wxString ProjectTerm(bool capitalise = false)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetTerm(pmTERM_PROJECT, capitalise) : wxString(capitalise ? _("Project") : _("project"));
}

bool ProjectSetting(const wxString& key, bool defaultValue)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    bool value = defaultValue;
    if (manager && manager->GetConfig())
        manager->ReadBool(key, &value);
    return value;
}

// Writes bytes to a new file and syncs it; false (the file removed) when anything failed.
bool ProjectWriteSyncedFile(const wxString& path, const std::string& bytes)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::write))
        return false;
    const bool written = file.Write(bytes.data(), bytes.size()) == bytes.size() && fsync(file.fd()) == 0;
    const bool closed = file.Close();
    if (written && closed)
        return true;
    wxRemoveFile(path);
    return false;
}

// A project file dialog: the folder and name of the current file, the project extension.
wxString ProjectAskFileName(const wxString& message, const wxString& current)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxFileName file(current);
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, message, qmChooserStartFolder(file.GetPath()),
                        file.GetFullName(),
                        "*." + (manager ? manager->GetProjectExtension() : wxString()),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // A bare name gets the kind's extension, so the file is known for what it is when opened again.
    return qmChosenSavePath(dialog.GetPath(), manager ? manager->GetProjectExtension() : wxString(), dialog.GetParent());
}
} // namespace

int pmProject::ShowProjectMessage(const wxString& message, long style)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (manager)
        return manager->MessageBox(message, manager->GetAppName(), style, parent);
    return wxMessageBox(message, wxEmptyString, style, parent);
}

void pmProject::AddToFileHistory(const wxString& path)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddToFileHistory(path);
}

// ---------------------------------------------------------------------------------------------------
// Opening

bool pmProject::Open(const wxString& path)
{
    pmModule::NotifyModules([this](pmModule* module) { module->InitProject(this); });
    if (!pmModule::AllModulesAgree([&](pmModule* module) { return module->CanOpenProject(this, path); }))
        return false;
    const wxString term = ProjectTerm();
    const long error = wxOK | wxICON_EXCLAMATION;
    wxBusyCursor busy;
    if (!wxFileExists(path))
    {
        ShowProjectMessage(wxString::Format(_("Sorry, cannot open this %s file."), term), error);
        return false;
    }
    if (pmIsFileReadOnly(path) &&
        ShowProjectMessage(wxString::Format(_("This %s file is read-only. Do you still want to open it?"), term),
                           wxYES_NO | wxICON_QUESTION) != wxYES)
        return false;

    int subFormat = 0;
    const int format = DetectFileFormat(path, &subFormat);
    if (format == pmPROJECT_FILE_XML && subFormat == pmPROJECT_XML_PROJECT)
    {
        m_fileFormat = format;
        if (!LoadXml(path))
        {
            ShowProjectMessage(wxString::Format(_("An error occurred loading the %s file."), term), error);
            return false;
        }
    }
    else if (format == pmPROJECT_FILE_XML)
    {
        m_fileFormat = format;
        std::unique_ptr<pmXMLConfig> config(CreateConfig(path));
        if (!config)
        {
            ShowProjectMessage(wxString::Format(_("Sorry, don't know how to handle this %s file."), term), error);
            return false;
        }
        config->SetExpandEnvVars(false);
        if (config->Read("/Header/AppName", wxEmptyString).empty())
        {
            ShowProjectMessage(wxString::Format(_("Sorry, this is not a valid %s file."), term), error);
            return false;
        }
        if (!LoadLegacyConfig(*config))
        {
            ShowProjectMessage(wxString::Format(_("An error occurred loading the %s file."), term), error);
            return false;
        }
    }
    else if (format == pmPROJECT_FILE_BINARY)
    {
        m_fileFormat = format;
        std::string bytes;
        wxFile file;
        if (!wxFileExists(path) || !file.Open(path) || file.Length() < 0 || file.Length() > kProjectFileMaxBytes)
        {
            ShowProjectMessage(wxString::Format(_("Sorry, cannot open this %s file."), term), error);
            return false;
        }
        bytes.resize(static_cast<size_t>(file.Length()));
        const bool read = bytes.empty() || file.Read(&bytes[0], bytes.size()) == static_cast<ssize_t>(bytes.size());
        bool tagged = false;
        for (const std::string tag : {"guide-utf8", "guide", "projtree"})
            tagged = tagged || (bytes.size() >= 4 + tag.size() && bytes.compare(4, tag.size(), tag) == 0);
        if (read && !tagged)
        {
            ShowProjectMessage(wxString::Format(_("Sorry, this is not a valid %s file."), term), error);
            return false;
        }
        // A file that breaks off or holds garbage is reported, never opened as if it were whole.
        if (!read || !ReadBinaryBytes(bytes))
        {
            ShowProjectMessage(wxString::Format(_("An error occurred loading the %s file."), term), error);
            return false;
        }
    }
    else
    {
        ShowProjectMessage(wxString::Format(_("Sorry, cannot open this %s file."), term), error);
        return false;
    }

    m_hasFile = true;
    m_fileName = path;
    if (!pmModule::AllModulesAgree([&](pmModule* module) { return module->OnProjectLoaded(this, path); }))
        return false;
    ShowInTree();
    const bool opened =
        pmModule::AllModulesAgree([&](pmModule* module) { return module->OnProjectOpened(this, path); });
    ReportUnknownDocuments();
    return opened;
}

void pmProject::ReportUnknownDocuments()
{
    if (m_unknownTypes.IsEmpty())
        return;
    wxArrayString quoted;
    for (const wxString& type : m_unknownTypes)
        quoted.Add(wxT("\"") + type + wxT("\""));
    m_unknownTypes.Clear();
    ShowProjectMessage(wxString::Format(_("The %s %s holds documents of a type this program cannot show (%s).\n\n"
                                          "They are kept as they are, with their files, and saved with the %s."),
                                        ProjectTerm(), GetDisplayTitle(), wxJoin(quoted, ',', 0), ProjectTerm()),
                       wxOK | wxICON_INFORMATION);
}

// ---------------------------------------------------------------------------------------------------
// Saving

wxString pmProject::WriteTemporaryProjectFile(const wxString& path, const std::string& bytes)
{
    // A temporary file of an older version under the fixed name is ours to remove.
    if (wxFileExists(path + ".tmp"))
        wxRemoveFile(path + ".tmp");
    const wxString temp = ProjectSetting("General/UseSystemTempDir", false) ? pmCreateTempFileName(wxString("project"))
                                                                          : wxMakeSaveTemporaryFile(path);
    if (temp.empty() || !ProjectWriteSyncedFile(temp, bytes))
    {
        wxLogError(_("Could not write a temporary file to save %s."), path);
        return wxString();
    }
    return temp;
}

bool pmProject::SaveProjectFile(const wxString& path, bool skipModuleHooks, bool noBackup)
{
    if (!skipModuleHooks &&
        !pmModule::AllModulesAgree([&](pmModule* module) { return module->OnProjectSaving(this, path); }))
        return false;
    const bool keepBackup = !noBackup && ProjectSetting("General/LeaveProjectBackups", true);
    std::string bytes;
    const bool formed = m_fileFormat == pmPROJECT_FILE_XML ? WriteXmlBytes(bytes) : WriteBinaryBytes(bytes);
    if (!formed)
    {
        wxLogError(_("Could not write the %s %s."), ProjectTerm(), path);
        return false;
    }
    const wxString temp = WriteTemporaryProjectFile(path, bytes);
    // A failure is asked about once, by SaveWithRetry's file-saving problem dialog.
    if (temp.empty() || !wxReplaceFileOnce(temp, path, path + ".bak", keepBackup))
    {
        if (!temp.empty() && wxFileExists(temp))
            wxRemoveFile(temp);
        return false;
    }
    if (!skipModuleHooks &&
        !pmModule::AllModulesAgree([&](pmModule* module) { return module->OnProjectSaved(this, path); }))
        return false;
    return true;
}

bool pmProject::SaveWithRetry(const wxString& path)
{
    ProjectSavingScope saving(m_saving);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    for (;;)
    {
        bool saved = false;
        {
            wxBusyCursor busy;
            saved = SaveProjectFile(path, false, false);
        }
        if (saved)
            break;
        // Without a person to ask (no manager, or nothing chosen) the save is cancelled, never retried
        // for ever.
        const int answer = manager ? manager->AskProjectSavingProblem(this, path) : 2;
        if (answer == 3)
            return true;  // nothing was written: the project stays modified with both file lists
        if (answer != 1)
            return false;
    }
    if (manager)
        manager->ForgetClipboardOf(this);
    DeleteRemovedFiles();
    ClearNewFiles();
    m_modified = false;
    AddToFileHistory(path);
    return true;
}

bool pmProject::Save()
{
    if (m_hasFile)
        return SaveWithRetry(m_fileName);
    const wxString path = ProjectAskFileName(_("Save ") + ProjectTerm(true), m_fileName);
    if (path.empty() || !SaveWithRetry(path))
        return false;
    m_fileName = path;
    m_hasFile = true;
    return true;
}

bool pmProject::SaveAs()
{
    const wxString path = ProjectAskFileName(_("Save As"), m_fileName);
    return !path.empty() && SaveAsTo(path);
}

bool pmProject::SaveAsTo(const wxString& path)
{
    const wxString oldFolder = GetDataFolder();
    // Until it ends, nothing else saves the project (the timed auto-save runs at the idle times of the
    // questions below), so nothing takes the name it is trying.
    ProjectSavingScope saving(m_saving);
    const wxString newFolder = GetDataFolderFor(path);
    const bool folderWasThere = newFolder.empty() || wxDirExists(newFolder);
    // The modules look at the new place before anything changes (the scrapbook makes its data folder
    // there, or says why it cannot): one that refuses has told the writer why, and the project keeps its
    // name and files.
    if (!pmModule::AllModulesAgree([&](pmModule* module) { return module->OnProjectSaving(this, path); }))
        return false;
    if (!newFolder.empty() && !wxDirExists(newFolder))
    {
        wxLogNull quiet;
        wxFileName::Mkdir(newFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    // The words still only in memory or on screen go to the payloads of the present name first: whatever
    // fails below, the project under its old name has them.
    bool saved = (newFolder.empty() || wxDirExists(newFolder)) && SaveModifiedDocuments(false);
    if (saved)
    {
        // The payloads go to the new data folder before the project file names it, so the saved file
        // never points at payloads that are not there.
        const wxString oldFileName = m_fileName;
        m_fileName = path;
        saved = CopyDocumentFiles(m_rootNode, oldFolder, newFolder) && SaveWithRetry(path);
        if (saved)
            m_hasFile = true;
        else
            m_fileName = oldFileName;
    }
    // A data folder this Save As made goes again with what was copied into it.
    if (!saved && !folderWasThere && wxDirExists(newFolder))
    {
        wxLogNull quiet;
        wxFileName::Rmdir(newFolder, wxPATH_RMDIR_RECURSIVE);
    }
    RefreshTitleDisplays();
    if (saved)
    {
        AddToFileHistory(path);
        return true;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString message = wxString::Format(_("Sorry, there was a problem saving the %s to this location."),
                                              ProjectTerm());
    if (manager)
        manager->MessageBox(message, _("Save As"), wxOK | wxICON_EXCLAMATION);
    return false;
}

bool pmProject::OfferToSaveBeforeUse()
{
    if (!m_modified)
        return true;
    const int answer = ShowProjectMessage(wxString::Format(_("Do you want to save changes to %s?"), m_fileName),
                                          wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxYES)
        return SaveModifiedDocuments(false) && Save();
    return answer == wxNO;
}

bool pmProject::SaveIfModified(bool ask)
{
    if (!m_modified)
        return true;
    if (!ask)
        return Save();
    const int answer = ShowProjectMessage(wxString::Format(_("Do you want to save changes to %s?"), m_fileName),
                                          wxYES_NO | wxCANCEL | wxICON_QUESTION);
    // Yes keeps the changes of the project's documents too (a scrap typed in), not only its file: else
    // they stay unsaved, still marked changed, while the writer was told they were saved.
    if (answer == wxYES)
        return SaveModifiedDocuments(false) && Save();
    if (answer != wxNO)
        return false;
    m_modified = false;
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ForgetClipboardOf(this);
    DeleteNewFiles();
    ClearRemovedFiles();
    return true;
}
