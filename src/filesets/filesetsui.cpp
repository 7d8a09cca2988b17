/*
 * Shared helpers for the file set windows: help, settings, folder choice and file tests. The
 * settings functions use the project manager when it has a configuration and otherwise fall back
 * to the global wxConfig object, so reads and writes must choose in the same way to meet in one
 * store. With neither, reads give the default or an empty string and writes do nothing.
 */
#include "filesets/filesetsui.h"
#include "dialogs/contexthelpmode.h"

#include "foundation/files/paths.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/config.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace
{
const int kFileSetsContextHelpId = wxID_CONTEXT_HELP;

wxConfigBase* FileSetsUiStore()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        return manager->GetConfig();
    // The false argument stops wxWidgets from creating a configuration object on demand, so the
    // result can be null and callers test it.
    return wxConfigBase::Get(false);
}
}

void qmFileSetsShowHelp(int topic, wxWindow* window)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(topic, window);
}

void qmFileSetsAddContextHelp(wxDialog* dialog)
{
    wxAcceleratorEntry entry(wxACCEL_SHIFT, WXK_F1, kFileSetsContextHelpId);
    // Shift+F1 is turned into a menu command with the context help id, which the handler below
    // picks up. Setting the table replaces any accelerators the dialog already had.
    dialog->SetAcceleratorTable(wxAcceleratorTable(1, &entry));
    dialog->Bind(wxEVT_MENU, [dialog](wxCommandEvent&) { qmBeginContextHelp(dialog); },
                 kFileSetsContextHelpId);
}

bool qmFileSetsReadBool(const wxString& key, bool defaultValue)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        return manager->GetBoolSetting(key, defaultValue);
    wxConfigBase* config = FileSetsUiStore();
    return config ? config->ReadBool(key, defaultValue) : defaultValue;
}

void qmFileSetsWriteBool(const wxString& key, bool value)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        manager->WriteBool(key, value);
    else if (wxConfigBase* config = FileSetsUiStore())
        config->Write(key, value);
}

wxString qmFileSetsReadString(const wxString& key)
{
    wxString value;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        return manager->ReadString(key, &value) ? value : wxString();
    if (wxConfigBase* config = FileSetsUiStore())
    {
        // Stored values are taken as written: "$" and "%" are not environment variables here.
        const bool expand = config->IsExpandingEnvVars();
        config->SetExpandEnvVars(false);
        config->Read(key, &value);
        config->SetExpandEnvVars(expand);
    }
    return value;
}

void qmFileSetsWriteString(const wxString& key, const wxString& value)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        manager->WriteString(key, value);
    else if (wxConfigBase* config = FileSetsUiStore())
        config->Write(key, value);
}

wxString qmFileSetsDocumentDir()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_documentDir : wxString();
}

wxString qmFileSetsChooseFolder(wxWindow* parent, const wxString& message, const wxString& start,
                                const wxString& name)
{
    wxDirDialog dialog(parent, message, qmChooserStartFolder(start), wxDD_DEFAULT_STYLE, wxDefaultPosition,
                       wxDefaultSize, name);
    // Cancel gives an empty string, which callers can tell from a chosen folder.
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

// Compares device and inode numbers, so two spellings of a path, a symbolic link and its target,
// or two hard links count as the same file. If either path cannot be examined the answer is false,
// even for equal strings.
bool qmFileSetsSameFile(const wxString& a, const wxString& b)
{
    struct stat first, second;
    if (stat(a.fn_str(), &first) != 0 || stat(b.fn_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool qmFileSetsIsProgramName(const wxString& name)
{
    wxString leaf = name;
    while (leaf.EndsWith(wxT("/")))
        leaf.RemoveLast();
    leaf = leaf.AfterLast(wxT('/'));
    // AfterLast returns the whole string when the character is absent, so without this test a file
    // called just "sh" would pass as having that extension.
    if (!leaf.Contains(wxT(".")))
        return false;
    // Only the last extension counts, in any case: "run.SH" matches, "run.sh.txt" does not.
    const wxString extension = leaf.AfterLast(wxT('.')).Lower();
    static const char* const programExtensions[] = {"exe", "bat", "cmd", "com", "sh", "desktop", "appimage"};
    for (const char* program : programExtensions)
        if (extension == program)
            return true;
    return false;
}

bool qmFileSetsIsProgramFile(const wxString& path)
{
    if (qmFileSetsIsProgramName(path))
        return true;
    // Must come before the permission test, because folders usually carry the execute bit. A
    // folder whose name ends in a program extension has already been answered with true above.
    if (wxDirExists(path))
        return false;
    if (wxFileName::IsFileExecutable(path))
        return true;
    wxFFile file(path, wxT("rb"));
    if (!file.IsOpened())
        return false;
    char head[4] = {0, 0, 0, 0};
    // Looks at the first bytes for "#!" of a script or the ELF signature. The count is checked
    // too, so a file shorter than the mark does not match.
    const size_t got = file.Read(head, sizeof(head));
    if (got >= 2 && head[0] == '#' && head[1] == '!')
        return true;
    return got == 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}
