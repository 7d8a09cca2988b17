// Text commands ("tool:...") of the guide, the tip books, the home launcher and the task-bar menu;
// HTML links that reach the application; support files and the tip books; and the start-up step that
// installs the help provider, the art provider and the toolbar artwork.
#include "app/quillmereapp.h"

#include "toolhost/accessors.h"
#include "app/addresses.h"
#include "app/appmanagers.h"
#include "app/artwork.h"
#include "toolhost/fileopening.h"
#include "app/helpprovider.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhost.h"
#include "toolhost/userfolders.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/ui/shellopen.h"
#include "outline/model/document.h"
#include "platform/launcher.h"
#include "projects/projectmanager.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

namespace
{
// RunToolCommandAndReport shows its message for kToolCommandNotHandled alone. The outcome that
// nothing was done is 1, not 0, so a result must be compared with these names and not tested as
// true or false.
enum ToolCommandResult
{
    kToolCommandNotHandled = 1,
    kToolCommandHandledInside = 2,
    kToolCommandHandedOutside = 3
};

// Commands that only bring a tool page forward, with the page's caption (translated when shown).
const struct
{
    const char* command;
    // Only marked for translation here, because the table is filled in before a language is
    // chosen. RunToolCommand looks the caption up with wxGetTranslation, and ShowTool receives the
    // translated text.
    const char* page;
} kToolCommandPages[] = {
    { "tool:plotweave", wxTRANSLATE("Plotweave") }, { "tool:journal", wxTRANSLATE("Journal") },
    { "tool:notebook", wxTRANSLATE("Notebook") },   { "tool:cookies", wxTRANSLATE("Cookies") },
    { "tool:names", wxTRANSLATE("Names") },         { "tool:pinboard", wxTRANSLATE("Pinboard") },
    { "tool:scraps", wxTRANSLATE("Scrapbook") },
};

// Commands that open a file shipped with the program: a guide in the PDF viewer, the song in the sound
// player. The getting-started guide is looked for among the program's resources only; the others also
// in the temporary folder.
enum class ToolCommandShippedOpener
{
    Pdf,
    Sound
};
const struct ToolCommandShippedFile
{
    const char* command;
    const char* file;
    bool resourcesOnly;
    ToolCommandShippedOpener opener;
} kToolCommandShippedFiles[] = {
    { "tool:novelcraftpdf", "novelcraft.pdf", false, ToolCommandShippedOpener::Pdf },
    { "tool:tutorialgerman", "schreiben.pdf", false, ToolCommandShippedOpener::Pdf },
    { "tool:gettingstarted", "gettingstarted.pdf", true, ToolCommandShippedOpener::Pdf },
    { "tool:song", "untie.mp3", false, ToolCommandShippedOpener::Sound },
};

// Compares the whole command, case included, and answers null for one that opens no shipped file.
// The pointer leads into the constant table, so it stays valid for the whole run and is not to be
// deleted. RunToolCommand uses it to open the file, RunToolCommandAndReport to tell a missing file
// from a failed command.
const ToolCommandShippedFile* FindToolCommandShippedFile(const wxString& command)
{
    for (const auto& shipped : kToolCommandShippedFiles)
        if (command == shipped.command)
            return &shipped;
    return nullptr;
}

// The tip books, in the order they are registered.
const struct
{
    int id;
    const char* file;
    const char* kindName;
    // Marked for translation here and translated by LoadBookResources; the "&" stands before the
    // letter that serves as the menu's keyboard shortcut, so a translation needs one of its own.
    const char* menuLabel;
} kToolCommandTipBooks[] = {
    { 1, "cookies.htb", "cookie", wxTRANSLATE("&Cookies") },
    { 2, "WritingRecipes.htb", "recipe", wxTRANSLATE("&Recipes") },
    { 3, "TechTips.htb", "techtip", wxTRANSLATE("&Tech Tips") },
};

wxFrame* ToolCommandMainWindow()
{
    return qmMainFrameWindow(GetMainFrame());
}

// The artwork list of the running application answers the tools' picture requests.
wxBitmap ToolCommandFindArtwork(const wxString& artworkId)
{
    // Looked up at each call, because this is a plain function handed over as a pointer and has no
    // object to hold on to. Without an application the answer is the null bitmap, which callers
    // must be ready for.
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->GetArtworkList().GetBitmap(artworkId) : wxNullBitmap;
}
}

wxString qmQuillmereApp::GetLocalisedFilePath(const wxString& folder, const wxString& name) const
{
    return qmLocalisedFilePath(folder, name, GetLanguageCode());
}

// The first existing file wins, in this order: the name below the program folder, the name in the
// user's data folder, the localised path in the user's data folder, and last whatever
// qmFindLocalisedFile finds from the program folder. So a plain "cookies.htb" in the program
// folder is taken before a translated one. With localisedOnly the two plain places are left out.
bool qmQuillmereApp::FindResourceFile(const wxString& name, wxString& path, bool localisedOnly)
{
    const wxString userData = GetUserDataDir();
    wxArrayString candidates;
    if (!localisedOnly)
    {
        // MakeAbsolutePath leaves an absolute name as it is, so a caller may also pass a full path
        // here.
        candidates.Add(MakeAbsolutePath(name));
        candidates.Add(userData + wxT("/") + name);
    }
    candidates.Add(GetLocalisedFilePath(userData, name));
    for (const wxString& candidate : candidates)
    {
        if (wxFileExists(candidate))
        {
            path = candidate;
            return true;
        }
    }
    return qmFindLocalisedFile(GetAppDir(), name, GetLanguageCode(), localisedOnly, path);
}

void qmQuillmereApp::LoadBookResources()
{
    // Emptied first, so that loading again replaces the records instead of doubling them.
    m_tipBooks.clear();
    for (const auto& book : kToolCommandTipBooks)
    {
        wxString path;
        // A book that is not installed is passed over without a message. The position in
        // m_tipBooks therefore says nothing about the id: without "WritingRecipes.htb" the list
        // holds the ids 1 and 3, and id 3 sits at index 1.
        if (!FindResourceFile(book.file, path, false))
            continue;
        qmTipBookRecord record;
        record.id = book.id;
        record.path = path;
        record.kindName = book.kindName;
        record.menuLabel = wxGetTranslation(book.menuLabel);
        record.type = 4;
        record.navigationStart = wxT("<!-- BEGIN NAVIGATION BUTTONS -->");
        record.navigationEnd = wxT("<!-- END NAVIGATION BUTTONS -->");
        m_tipBooks.push_back(record);
    }
}

// The temporary folder is searched only when the resource places have no such file, so an
// installed copy takes precedence over a temporary one.
bool qmQuillmereApp::FindToolCommandFile(const wxString& name, wxString& path)
{
    return FindResourceFile(name, path, false) || FindFileInTempFolder(name, path, false);
}

// Tries the table of pages, then the table of shipped files, then the single commands below; each
// comparison is exact. A new command that just shows a page or opens a file needs only a table
// row, while one with its own steps joins the chain, whose last branch answers
// kToolCommandNotHandled.
int qmQuillmereApp::RunToolCommand(const wxString& command)
{
    for (const auto& entry : kToolCommandPages)
    {
        if (command == entry.command)
        {
            ShowTool(wxGetTranslation(entry.page));
            return kToolCommandHandledInside;
        }
    }
    if (const ToolCommandShippedFile* shipped = FindToolCommandShippedFile(command))
    {
        // A file that is not there is nothing handed outside: the caller tells the writer.
        wxString path;
        const bool found = shipped->resourcesOnly ? FindResourceFile(shipped->file, path, false)
                                                  : FindToolCommandFile(shipped->file, path);
        if (!found)
        {
            // Only logged here; the message box comes from RunToolCommandAndReport, so a caller
            // that wants no dialog can use this method directly.
            wxLogMessage(wxT("%s: %s was not found."), command, shipped->file);
            return kToolCommandNotHandled;
        }
        if (shipped->opener == ToolCommandShippedOpener::Pdf)
            ViewPdfFile(path, ToolCommandMainWindow());
        else
            OpenSoundFile(path);
        return kToolCommandHandedOutside;
    }
    qmToolHost& tools = GetToolHost();
    pmProjectManager* manager = Manager();
    if (command == wxT("tool:novelcraft"))
        ShowBookshelfSection(wxT("Novelcraft"), false);
    else if (command == wxT("tool:quicktour") || command == wxT("tool:bookshelf"))
        ShowHelpSection(wxEmptyString, nullptr);
    else if (command == wxT("tool:tips"))
        tools.ShowStartupTips(false);
    else if (command == wxT("tool:backup"))
    {
        // The dialog belongs to the top-level window the writer is working in, which need not be
        // the main one. The main window stands in when nothing in the program has the focus.
        wxWindow* focus = wxWindow::FindFocus();
        tools.ShowBackupManager(focus ? wxGetTopLevelParent(focus) : ToolCommandMainWindow());
    }
    else if (command == wxT("tool:prompt"))
        tools.ShowWritingPrompt();
    else if (command == wxT("tool:manual"))
        ShowHelpTopic(1000, nullptr);
    else if (command == wxT("tool:forums"))
    {
        qmGetDesktopLauncher().OpenUrl(qmFORUM_WEB_ADDRESS);
        return kToolCommandHandedOutside;
    }
    else if (command == wxT("tool:web"))
    {
        // The program's own Web page is the default: it is used without a project manager, and
        // also when the setting was not stored. Only a stored false sends the support address to
        // the desktop's browser. The test for a null manager must stay first, since the second
        // half uses the pointer.
        if (!manager || manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true))
        {
            ShowTool(_("Web"));
            return kToolCommandHandledInside;
        }
        qmGetDesktopLauncher().OpenUrl(qmSUPPORT_WEB_ADDRESS);
        return kToolCommandHandedOutside;
    }
    else if (command == wxT("tool:opensamplescrapbook"))
        OpenScrapbook(GetSampleScrapbookPath(2), true);
    else if (command == wxT("tool:opensampleplotweave"))
    {
        // Opened, the story comes forward where it is shown (a window of its own, maybe); otherwise the
        // outliner page comes forward as it is.
        if (!OpenPlotweaveProject(GetSampleProjectPath(), true))
            ShowTool(_("Plotweave"));
    }
    else if (command == wxT("tool:createproject"))
        tools.ShowNewProjectDialog();
    else if (command == wxT("tool:createscrapbook"))
    {
        ShowTool(_("Scrapbook"));
        tools.ShowNewScrapbookDialog();
    }
    else if (command == wxT("tool:createplotweave"))
    {
        // No document, as when the creation is cancelled or fails, leaves the page in front as it
        // was.
        if (m_docManager && m_docManager->CreateDocument(wxEmptyString, wxDOC_NEW))
            ShowTool(_("Plotweave"));
    }
    else if (command == wxT("tool:openlastscrapbook"))
    {
        if (manager && !manager->ReopenProjects())
        {
            manager->OpenMostRecentProject();
            ShowTool(_("Scrapbook"));
        }
    }
    else if (command == wxT("tool:openscrapbook"))
    {
        // The flag is the opposite of the setting: with "General/ViewMultipleProjects" off or not
        // stored, the dialog call receives true.
        if (manager)
            manager->OpenProjectWithDialog(!manager->GetBoolSetting(wxT("General/ViewMultipleProjects"), false));
        ShowTool(_("Scrapbook"));
    }
    else if (command == wxT("tool:openproject"))
        tools.ShowOpenDocumentDialog();
    else if (command == wxT("tool:fullscreen"))
        tools.ToggleFullScreen();
    else if (command == wxT("tool:preferences"))
    {
        if (m_settings)
        {
            wxFrame* main = ToolCommandMainWindow();
            m_settings->ShowPreferencesDialog(wxEmptyString, wxEmptyString, FindPlotweaveDocument(main), main);
        }
    }
    else
        return kToolCommandNotHandled;
    // Reached by each recognised command of the chain that did not return earlier. It says that
    // the command is known, not that something was opened: "tool:preferences" without settings
    // ends here too.
    return kToolCommandHandledInside;
}

// Runs the command once and turns a failure into a message. The second table lookup picks the
// wording: "tool:song" without its file names "untie.mp3", while an unknown command is quoted as
// it came. The result is passed on unchanged, so the caller must not report the failure again.
int qmQuillmereApp::RunToolCommandAndReport(const wxString& command, wxWindow* parent)
{
    const int result = RunToolCommand(command);
    if (result != kToolCommandNotHandled)
        return result;
    const ToolCommandShippedFile* shipped = FindToolCommandShippedFile(command);
    const wxString message =
        shipped ? wxString::Format(_("Sorry, %s could not be found: it was not installed with Quillmere."),
                                   shipped->file)
                : wxString::Format(_("Sorry, this command failed:\n%s"), command);
    qmMessageBox(message, GetProductName(), wxOK | wxICON_INFORMATION, parent ? parent : ToolCommandMainWindow());
    return result;
}

void qmQuillmereApp::HandleHelpLink(wxHtmlLinkEvent& event)
{
    const wxString address = event.GetLinkInfo().GetHref();
    wxWindow* parent = ToolCommandMainWindow();
    wxString path;
    if (address.StartsWith(wxT("launch://"), &path))
    {
        // Page content names the file: it is opened as a document, never run.
        const wxString extension = wxFileName(path).GetExt().Lower();
        if (extension == wxT("pdf"))
            ViewPdfFile(path, parent);
        else if (extension == wxT("htm") || extension == wxT("html"))
            ViewHtmlFile(path, parent);
        else
            LaunchFile(path, parent);
        return;
    }
    if (address.StartsWith(wxT("http://")) || address.StartsWith(wxT("https://")))
    {
        ViewHtmlFile(address, parent);
        return;
    }
    wxHtmlWindow* window = qmDynamicCast<wxHtmlWindow>(event.GetEventObject());
    if (!window)
    {
        // The event did not come from an HTML window, so there is nowhere to load the page; it is
        // passed on to other handlers.
        event.Skip();
        return;
    }
    window->LoadPage(address);
    // The page was loaded straight into the HTML window, so a surrounding help window has to be
    // told to keep its own state in step. The climb stops at the nearest one; a window outside the
    // help simply runs out of parents.
    for (wxWindow* holder = window->GetParent(); holder; holder = holder->GetParent())
    {
        if (wxHtmlHelpWindow* help = qmDynamicCast<wxHtmlHelpWindow>(holder))
        {
            help->NotifyPageChanged();
            break;
        }
    }
}

void qmQuillmereApp::InstallHelpAndArtwork()
{
    // Set hands back the previous provider, which then belongs to the caller, hence the delete.
    // The art provider pushed next is owned by the toolkit and must not be deleted here.
    delete wxHelpProvider::Set(new qmHelpProvider);
    wxArtProvider::Push(new qmArtProvider);
    // Filled before the finder is set, so that the first picture request already meets a complete
    // list.
    m_artworkList->Fill();
    qmSetArtworkBitmapFinder(&ToolCommandFindArtwork);
}

void qmQuillmereApp::RemoveHelpAndArtwork()
{
    // Taken back before the list is cleared, the reverse of the installation, so that no request
    // reaches an emptied list through the finder.
    qmSetArtworkBitmapFinder(nullptr);
    m_artworkList->Clear();
    m_helpController.reset();
}
