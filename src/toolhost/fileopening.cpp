#include "toolhost/fileopening.h"
#include "foundation/ui/helpwindowlists.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "dialogs/editorcommandmanager.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/ui/shellopen.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "projects/projectmanager.h"
#include "foundation/ui/writermessage.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/module.h>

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

// The toolkit's help controller keeps pointers to its window after the window is gone when nothing closed
// it first (the program ending with the viewer open); it would then write its settings through them.
// This one forgets its window when the window goes.
class FileOpeningHelpViewer : public wxHtmlHelpController
{
public:
    explicit FileOpeningHelpViewer(int style, wxWindow* parent) : wxHtmlHelpController(style, parent) {}
    ~FileOpeningHelpViewer() override
    {
        if (m_watched)
            m_watched->Unbind(wxEVT_DESTROY, &FileOpeningHelpViewer::OnWindowGone, this);
    }

protected:
    wxWindow* CreateHelpWindow() override
    {
        wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
        qmKeepHelpListsDrawable(m_helpWindow);
        wxWindow* top = m_helpWindow ? wxGetTopLevelParent(m_helpWindow) : nullptr;
        if (top && top != m_watched)
        {
            if (m_watched)
                m_watched->Unbind(wxEVT_DESTROY, &FileOpeningHelpViewer::OnWindowGone, this);
            m_watched = top;
            m_watched->Bind(wxEVT_DESTROY, &FileOpeningHelpViewer::OnWindowGone, this);
        }
        return window;
    }

private:
    void OnWindowGone(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() != m_watched)
            return;
        m_watched = nullptr;
        m_helpWindow = nullptr;
        m_helpFrame = nullptr;
        m_helpDialog = nullptr;
    }

    wxWindow* m_watched = nullptr;
};

// The viewer of the last help book opened from a file; one at a time, made anew for each book.
std::unique_ptr<wxHtmlHelpController>& FileOpeningHelpBookViewer()
{
    static std::unique_ptr<wxHtmlHelpController> viewer;
    return viewer;
}

// The viewer goes with the program's windows, not after the toolkit has ended.
class FileOpeningHelpViewerModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { FileOpeningHelpBookViewer().reset(); }

private:
    wxDECLARE_DYNAMIC_CLASS(FileOpeningHelpViewerModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(FileOpeningHelpViewerModule, wxModule);

// Whether a modal dialog is up (an export wizard's last page, the archive viewer): a help window opened
// from it must be modal too, or it could not take the writer's input until the dialog is closed.
bool FileOpeningModalDialogShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal())
            return true;
    return false;
}

bool FileOpeningIsHelpBook(const wxString& fileName)
{
    return wxFileName(fileName).GetExt().IsSameAs(wxT("htb"), false) && wxFileExists(fileName);
}

bool FileOpeningFallBack(FileOpeningFallback fallback, const wxString& fileName, wxWindow* parent)
{
    switch (fallback)
    {
    case FileOpeningFallback::AssociatedOrFolder:
        if (wxDirExists(fileName))
            return wxShowFolderInExplorer(fileName);
        // The desktop knows no program for the program's own help books: the program shows them.
        if (FileOpeningIsHelpBook(fileName))
            return qmShowHelpBookFile(fileName, parent);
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
        // The associated program stands for "Default" and "Internal" alike (the program's own viewer for
        // a help book); the desktop layer adds what the HTML and PDF fallbacks would add.
        if (fallback == FileOpeningFallback::AssociatedOrFolder)
            return FileOpeningIsHelpBook(fileName) ? qmShowHelpBookFile(fileName, parent)
                                                   : wxOpenFileWithAssociatedApp(fileName, wxEmptyString);
        return FileOpeningFallBack(fallback, fileName, parent);
    }
    return FileOpeningFallBack(fallback, fileName, parent);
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

bool qmShowHelpBookFile(const wxString& fileName, wxWindow* parent)
{
    std::unique_ptr<wxHtmlHelpController>& viewer = FileOpeningHelpBookViewer();
    // Over a modal dialog the toolkit would make a help frame modal by a grab of its own, which it
    // takes down on a window already gone when the writer closes it; a modal help dialog ends cleanly.
    const int style = wxHF_DEFAULT_STYLE | (FileOpeningModalDialogShown() ? wxHF_DIALOG | wxHF_MODAL : wxHF_FRAME);
    viewer = std::make_unique<FileOpeningHelpViewer>(style, parent);
    wxString problem;
    if (!qmAddHelpBook(*viewer, wxFileName(fileName), false, &problem))
    {
        qmTellWriterError(problem.empty()
                              ? wxString::Format(_("Sorry, the help book %s could not be opened."), fileName)
                              : wxString::Format(_("Sorry, the help book %s could not be opened: %s."), fileName,
                                                 problem));
        return false;
    }
    return viewer->DisplayContents();
}

wxHtmlHelpController* qmGetHelpBookFileViewer()
{
    return FileOpeningHelpBookViewer().get();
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
