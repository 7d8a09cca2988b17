#include "toolhost/fileopening.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "dialogs/editorcommandmanager.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/ui/shellopen.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "projects/projectmanager.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/mimetype.h>

#include <memory>

namespace
{
const int kImageBrowserLargestValue = 100000;

int FileOpeningReadInt(const wxString& key)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetIntSetting(key, 0) : 0;
}

void FileOpeningWriteInt(const wxString& key, int value)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteInt(key, value);
}

int FileOpeningInRangeOr(int value, int fallback)
{
    return value >= 0 && value <= kImageBrowserLargestValue ? value : fallback;
}

// The fallbacks differ by caller; a folder is only handed to the file browser by LaunchFile.
enum class FileOpeningFallback
{
    AssociatedOrFolder,
    ShellDefault,
    PdfViewer
};

bool FileOpeningFallBack(FileOpeningFallback fallback, const wxString& fileName)
{
    switch (fallback)
    {
    case FileOpeningFallback::AssociatedOrFolder:
        if (wxDirExists(fileName))
            return wxShowFolderInExplorer(fileName);
        return wxOpenFileWithAssociatedApp(fileName, wxEmptyString);
    case FileOpeningFallback::ShellDefault: return wxShellOpen(fileName);
    case FileOpeningFallback::PdfViewer: return wxOpenPdfFile(fileName);
    }
    return false;
}

bool FileOpeningThroughCommands(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent,
                                const wxString& fileTypeName, FileOpeningFallback fallback)
{
    wxEditorCommandChoice choice;
    const int result = manager ? manager->ChooseCommand(parent, fileName, fileTypeName, false, choice) : 0;
    if (result == 1)
        return true;
    if (result == 2 && choice.m_command)
    {
        const int kind = choice.m_command->GetType();
        if (kind != wxEDITOR_COMMAND_DEFAULT && kind != wxEDITOR_COMMAND_INTERNAL)
            return manager->RunChosenCommand(choice);
        // The associated program stands for "Default" and "Internal" alike; the desktop layer adds
        // what the HTML and PDF fallbacks would add.
        if (fallback == FileOpeningFallback::AssociatedOrFolder)
            return wxOpenFileWithAssociatedApp(fileName, wxEmptyString);
        return FileOpeningFallBack(fallback, fileName);
    }
    return FileOpeningFallBack(fallback, fileName);
}
}

void SaveImageBrowserGeometry(const wxRect& rect)
{
    FileOpeningWriteInt(wxT("Windows/ImageBrowserX"), rect.x);
    FileOpeningWriteInt(wxT("Windows/ImageBrowserY"), rect.y);
    FileOpeningWriteInt(wxT("Windows/ImageBrowserWidth"), rect.width);
    FileOpeningWriteInt(wxT("Windows/ImageBrowserHeight"), rect.height);
}

wxRect LoadImageBrowserGeometry()
{
    wxRect rect(-1, -1, 500, 400);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* store = manager ? manager->GetConfig() : nullptr;
    // The left edge decides whether a geometry was ever saved.
    if (!store || !store->Exists(wxT("Windows/ImageBrowserX")))
        return rect;
    rect.x = FileOpeningInRangeOr(FileOpeningReadInt(wxT("Windows/ImageBrowserX")), -1);
    rect.y = FileOpeningInRangeOr(FileOpeningReadInt(wxT("Windows/ImageBrowserY")), -1);
    rect.width = FileOpeningInRangeOr(FileOpeningReadInt(wxT("Windows/ImageBrowserWidth")), 500);
    rect.height = FileOpeningInRangeOr(FileOpeningReadInt(wxT("Windows/ImageBrowserHeight")), 400);
    return rect;
}

void SaveImageBrowserSashSize(int size)
{
    FileOpeningWriteInt(wxT("Windows/ImageBrowserSashSize"), size);
}

int LoadImageBrowserSashSize()
{
    const int size = FileOpeningReadInt(wxT("Windows/ImageBrowserSashSize"));
    return size == 0 ? 180 : size;
}

void SetImageBrowserFolder(const wxString& folder)
{
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->m_imageBrowserPath = folder;
}

wxString GetImageBrowserFolder()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (settings && !settings->m_imageBrowserPath.empty())
        return settings->m_imageBrowserPath;
    return GetDefaultImageFolder();
}

void SaveImageBrowserState(wxCachedImageBrowserDialog* dialog)
{
    if (!dialog)
        return;
    SaveImageBrowserSashSize(dialog->GetSashPosition());
    SetImageBrowserFolder(dialog->GetFolder());
    SaveImageBrowserGeometry(dialog->GetRect());
}

void PrepareImageBrowser(wxCachedImageBrowserDialog* dialog)
{
    if (!dialog)
        return;
    dialog->SetSashPosition(LoadImageBrowserSashSize());
    dialog->SelectFile(GetImageBrowserFolder());
}

void LoadFileHistory(wxFileHistory& history, wxConfigBase& config)
{
    const qmSettingsHost& host = qmGetSettingsHost();
    const wxString drive = host.GetExternalDrive();
    if (!drive.empty())
    {
        const qmSettings* settings = host.GetSettings();
        wxRelocateFileHistory(history, config, drive, settings ? settings->m_lastExternalDrive : wxString());
        return;
    }
    const int maxFiles = static_cast<int>(history.GetMaxFiles());
    if (maxFiles < 1)
        return;
    wxArrayString existing;
    for (int index = 1; index <= maxFiles; ++index)
    {
        wxString path;
        if (!config.Read(wxString::Format(wxT("file%d"), index), &path) || path.empty())
            break;
        if (wxFileExists(path))
            existing.Insert(path, 0);
    }
    for (const wxString& path : existing)
        history.AddFileToHistory(path);
}

bool qmLaunchFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent)
{
    return FileOpeningThroughCommands(manager, fileName, parent, wxEmptyString,
                                      FileOpeningFallback::AssociatedOrFolder);
}

bool qmViewHtmlFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent)
{
    return FileOpeningThroughCommands(manager, fileName, parent, wxT("HTML files"), FileOpeningFallback::ShellDefault);
}

bool qmViewPdfFileWith(wxEditorCommandManager* manager, const wxString& fileName, wxWindow* parent)
{
    return FileOpeningThroughCommands(manager, fileName, parent, wxT("PDF files"), FileOpeningFallback::PdfViewer);
}

bool LaunchFile(const wxString& fileName, wxWindow* parent)
{
    return qmLaunchFileWith(qmGetSettingsHost().GetEditorCommandManager(), fileName, parent);
}

bool ViewHtmlFile(const wxString& fileName, wxWindow* parent)
{
    return qmViewHtmlFileWith(qmGetSettingsHost().GetEditorCommandManager(), fileName, parent);
}

bool ViewPdfFile(const wxString& fileName, wxWindow* parent)
{
    return qmViewPdfFileWith(qmGetSettingsHost().GetEditorCommandManager(), fileName, parent);
}

bool GetOpenCommandForExtension(const wxString& extension, wxString& result, const wxString& defaultCommand)
{
    std::unique_ptr<wxFileType> type;
    {
        wxLogNull quietLookup;
        type.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    }
    if (!type)
    {
        result = defaultCommand;
        return true;
    }
    wxString command;
    bool found;
    {
        wxLogNull quietLookup;
        found = type->GetOpenCommand(&command, wxFileType::MessageParameters(wxEmptyString, wxEmptyString));
    }
    if (!found)
    {
        result = defaultCommand;
        return false;
    }
    command.Replace(wxT(" \"\""), wxEmptyString, true);
    result = command;
    return true;
}
