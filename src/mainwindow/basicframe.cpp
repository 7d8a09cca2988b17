/*
 * Puts up a plain frame whose menus pass their commands on to the document manager, the
 * application object and the settings host. The constructor sets the icon and the menu bar, and
 * from then on the event table ties menu ids to handlers. The frame adds no data members: handlers
 * look up their target at each call, and several do nothing when it is absent. Exit merely asks
 * for a close, so the menu and the window's own close button both end in OnCloseWindow, which
 * deals with the main windows before this frame.
 */
#include "mainwindow/basicframe.h"

#include "app/aboutdialog.h"
#include "toolhost/accessors.h"
#include "toolhost/fileopening.h"
#include "app/quillmereapp.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "mainwindow/mainframe.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

wxIMPLEMENT_CLASS(qmBasicFrame, wxFrame);

wxBEGIN_EVENT_TABLE(qmBasicFrame, wxFrame)
    EVT_MENU(wxID_OPEN, qmBasicFrame::OnOpen)
    EVT_MENU(wxID_NEW, qmBasicFrame::OnNew)
    EVT_MENU(wxID_ABOUT, qmBasicFrame::OnAbout)
    EVT_MENU(wxID_HELP, qmBasicFrame::OnHelpContents)
    EVT_MENU(wxID_EXIT, qmBasicFrame::OnExit)
    EVT_UPDATE_UI(wxID_EXIT, qmBasicFrame::OnUpdateAlwaysEnabled)
    EVT_MENU(4681, qmBasicFrame::OnExit)
    EVT_MENU(4609, qmBasicFrame::OnHomePage)
    EVT_MENU(4602, qmBasicFrame::OnPreferences)
    EVT_UPDATE_UI(4602, qmBasicFrame::OnUpdatePreferences)
    EVT_UPDATE_UI(4602, qmBasicFrame::OnUpdateAlwaysEnabled)
    EVT_CLOSE(qmBasicFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace
{
const int kBasicFrameWritingGuideId = 4812;
// Must stay equal to the 4609 in the event table above, or the menu item loses its handler.
const int kBasicFrameHomePageId = 4609;
} // namespace

wxString qmGetProductHomePage()
{
    return wxT("https://www.veltrane.com/quillmere/");
}

qmBasicFrame::qmBasicFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, wxT("frame"))
{
    // Under an application of another class, or when the picture does not load, the frame simply
    // goes without this icon.
    if (auto* app = dynamic_cast<VeltraneApp*>(wxTheApp))
    {
        wxBitmap bitmap;
        if (app->LoadResourceBitmap(bitmap, wxT("Resources/quillmere_32.png"), wxBITMAP_TYPE_PNG))
        {
            wxIcon icon;
            icon.CopyFromBitmap(bitmap);
            SetIcon(icon);
        }
    }
    // The language decides which localised book the menu looks for; without a Quillmere
    // application it is en_GB. SetMenuBar hands the bar over to the frame, which deletes it.
    qmQuillmereApp* app = qmFindQuillmereApp();
    SetMenuBar(CreateMenuBar(qmGetSettingsHost().GetAppDir(),
                             app ? app->GetLanguageCode() : wxString(wxT("en_GB"))));
}

wxMenuBar* qmBasicFrame::CreateMenuBar(const wxString& programFolder, const wxString& languageCode)
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, _("&New Project..."));
    // wxWidgets takes the text after the tab as the shortcut key. Label and key are translated as
    // separate strings.
    fileMenu->Append(wxID_OPEN, _("&Open...") + wxT("\t") + _("Ctrl+O"));
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, _("E&xit") + wxT("\t") + _("Alt+F4"));

    auto* helpMenu = new wxMenu;
    // Tested once, while the menu is built: a book that arrives later shows up only in a newly
    // made menu bar.
    if (wxFileName::FileExists(qmLocalisedFilePath(programFolder, wxT("novelcraft.htb"), languageCode)))
        helpMenu->Append(kBasicFrameWritingGuideId, _("&Novelcraft"));
    helpMenu->AppendSeparator();
    helpMenu->AppendSeparator();
    helpMenu->Append(wxID_HELP, _("&Contents"));
    helpMenu->Append(kBasicFrameHomePageId, _("&Quillmere Home Page"));
    helpMenu->AppendSeparator();
    helpMenu->Append(wxID_ABOUT, _("&About Quillmere..."));

    auto* menuBar = new wxMenuBar;
    // Append gives each menu to the bar, so neither may be deleted here.
    menuBar->Append(fileMenu, _("&File"));
    menuBar->Append(helpMenu, _("&Help"));
    return menuBar;
}

void qmBasicFrame::OnOpen(wxCommandEvent& event)
{
    // The manager is null when the program has created none; the command then does nothing.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->OnFileOpen(event);
}

void qmBasicFrame::OnNew(wxCommandEvent& event)
{
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->OnFileNew(event);
}

void qmBasicFrame::OnAbout(wxCommandEvent&)
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    qmAboutDialog dialog(nullptr, wxID_ANY, _("About ") + (settings ? settings->GetMessageTitle() : wxString()),
                         wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
}

void qmBasicFrame::OnHelpContents(wxCommandEvent&)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpSection(wxEmptyString, this);
}

void qmBasicFrame::OnExit(wxCommandEvent&)
{
    // Raises the close event instead of destroying the frame, so the main windows still get their
    // say.
    Close(false);
}

void qmBasicFrame::OnHomePage(wxCommandEvent&)
{
    ViewHtmlFile(qmGetProductHomePage(), this);
}

void qmBasicFrame::OnUpdatePreferences(wxUpdateUIEvent& event)
{
    // Greyed while no preferences dialog is installed.
    event.Enable(qmHasPreferencesDialog());
}

void qmBasicFrame::OnPreferences(wxCommandEvent&)
{
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->ShowPreferencesDialog(wxEmptyString, wxEmptyString, nullptr, nullptr);
}

void qmBasicFrame::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    // Handling the event without skipping it ends the search for a handler, so none further along
    // can grey Exit.
    event.Enable(true);
}

void qmBasicFrame::OnCloseWindow(wxCloseEvent&)
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (settings && settings->m_useMultipleWindows)
    {
        // A copy: each closing window leaves the list. A refusal keeps this frame open, unvetoed.
        std::vector<qmMainFrame*> frames;
        // The cast is unchecked, so the list must hold nothing but main frames.
        for (wxObject* object : qmMainFrame::sm_mainFrames)
            frames.push_back(static_cast<qmMainFrame*>(object));
        for (qmMainFrame* frame : frames)
        {
            // Closing one window may take others with it. Find compares addresses only and
            // therefore has to come first: a frame that has left the list may already be deleted
            // and must not be dereferenced. One still listed but being deleted is not asked again.
            if (qmMainFrame::sm_mainFrames.Find(frame) == nullptr || frame->IsBeingDeleted())
                continue;
            if (!frame->Close(false))
                return;
        }
    }
    // Reached only when no main window refused. Destroy defers the deletion of a top-level window,
    // so hiding it first takes it off the screen at once.
    Hide();
    Destroy();
    if (wxTheApp)
        wxTheApp->ExitMainLoop();
}
