/*
 * Keeps the program within reach from the desktop's notification area, through an icon with a menu
 * and click handling. The menu is rebuilt whenever it is asked for, and its items are enabled by
 * sending update events through the same event table that receives the choices. Apart from Show,
 * the menu commands test again for a modal dialog before acting, because the menu's state may be
 * out of date or a double click may have bypassed it. m_lastCommand links the menu to the double
 * click, which repeats the last Show, Paste or Writing Prompt. The application's functions at the
 * end create and release the icon along with the clipboard viewer.
 */
#include "app/taskbaricon.h"

#include "toolhost/accessors.h"
#include "app/appmanagers.h"
#include "app/autopaste.h"
#include "app/quillmereapp.h"
#include "toolhost/toolhost.h"
#include "foundation/ui/windowlookup.h"
#include "platform/currentevent.h"
#include "projects/projectmanager.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace
{
// The tool pages the icon brings forward itself, with their page names.
const struct
{
    int id;
    // Kept untranslated and passed to wxGetTranslation at each use, so the language in force at
    // that moment applies.
    const char* page;
} kTaskBarToolPages[] = {
    { qmTaskBarIcon::ID_HOME, wxTRANSLATE("Home") },         { qmTaskBarIcon::ID_PLOTWEAVE, wxTRANSLATE("Plotweave") },
    { qmTaskBarIcon::ID_SCRAPBOOK, wxTRANSLATE("Scrapbook") }, { qmTaskBarIcon::ID_JOURNAL, wxTRANSLATE("Journal") },
    { qmTaskBarIcon::ID_NOTEBOOK, wxTRANSLATE("Notebook") },   { qmTaskBarIcon::ID_PINBOARD, wxTRANSLATE("Pinboard") },
    { qmTaskBarIcon::ID_WEB, wxTRANSLATE("Web") },
};

// manager is set on every path, to null when there is none. A non-null result therefore means that
// manager can be used, which OnPaste relies on.
pmMultiDocumentContainerWindow* TaskBarPasteTarget(pmProjectManager*& manager)
{
    manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetContainerWindow(manager->GetFrame()) : nullptr;
}

// Falls back on the toolkit's own test when there is no application object.
bool TaskBarModalDialogShown()
{
    qmQuillmereApp* app = qmFindQuillmereApp();
    return app ? app->IsModalDialogShown() : wxIsModalDialogShown();
}
}

// The ranges include both ends. A tool page whose identifier lies outside ID_HOME to ID_PINBOARD
// would get neither its command handler nor its enabled state.
wxBEGIN_EVENT_TABLE(qmTaskBarIcon, wxTaskBarIcon)
    EVT_MENU(qmTaskBarIcon::ID_SHOW, qmTaskBarIcon::OnShow)
    EVT_MENU(qmTaskBarIcon::ID_PASTE, qmTaskBarIcon::OnPaste)
    EVT_MENU(qmTaskBarIcon::ID_WRITING_PROMPT, qmTaskBarIcon::OnWritingPrompt)
    EVT_MENU(qmTaskBarIcon::ID_EXIT, qmTaskBarIcon::OnExit)
    EVT_MENU_RANGE(qmTaskBarIcon::ID_FIRST_DESKTOP_TOOL, qmTaskBarIcon::ID_LAST_DESKTOP_TOOL,
                   qmTaskBarIcon::OnDesktopTool)
    EVT_MENU_RANGE(qmTaskBarIcon::ID_HOME, qmTaskBarIcon::ID_PINBOARD, qmTaskBarIcon::OnToolPage)
    EVT_TASKBAR_LEFT_DOWN(qmTaskBarIcon::OnLeftDown)
    EVT_TASKBAR_LEFT_DCLICK(qmTaskBarIcon::OnLeftDoubleClick)
    EVT_UPDATE_UI(qmTaskBarIcon::ID_SHOW, qmTaskBarIcon::OnUpdateShow)
    EVT_UPDATE_UI(qmTaskBarIcon::ID_PASTE, qmTaskBarIcon::OnUpdatePaste)
    EVT_UPDATE_UI(qmTaskBarIcon::ID_EXIT, qmTaskBarIcon::OnUpdateOthers)
    EVT_UPDATE_UI(qmTaskBarIcon::ID_WRITING_PROMPT, qmTaskBarIcon::OnUpdateOthers)
    EVT_UPDATE_UI(qmTaskBarIcon::ID_TOOLS_MENU, qmTaskBarIcon::OnUpdateOthers)
    EVT_UPDATE_UI_RANGE(qmTaskBarIcon::ID_FIRST_DESKTOP_TOOL, qmTaskBarIcon::ID_LAST_DESKTOP_TOOL,
                        qmTaskBarIcon::OnUpdateOthers)
    EVT_UPDATE_UI_RANGE(qmTaskBarIcon::ID_HOME, qmTaskBarIcon::ID_PINBOARD, qmTaskBarIcon::OnUpdateOthers)
wxEND_EVENT_TABLE()

qmTaskBarIcon::~qmTaskBarIcon()
{
    delete m_menu;
}

// The caller owns the returned menu.
wxMenu* qmTaskBarIcon::BuildMenu()
{
    const wxString product = _("Quillmere");
    auto* menu = new wxMenu;
    // GTK menus take no per-item fonts, so the default item cannot be shown in bold.
    menu->Append(ID_SHOW, _("&Show ") + product);
    menu->AppendSeparator();
    menu->Append(ID_PASTE, _("Paste from &Clipboard"));
    menu->AppendSeparator();
    menu->Append(ID_WRITING_PROMPT, _("&Writing Prompt"));
    menu->AppendSeparator();
    auto* tools = new wxMenu;
    for (const auto& tool : kTaskBarToolPages)
        tools->Append(tool.id, wxGetTranslation(tool.page));
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->GetToolHost().AppendDesktopTools(*tools);
    // Appending hands the submenu over to menu, which deletes it with itself.
    menu->Append(ID_TOOLS_MENU, _("&Tools"), tools);
    menu->AppendSeparator();
    menu->Append(ID_EXIT, _("E&xit ") + product);
    return menu;
}

void qmTaskBarIcon::UpdateMenuItems(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        wxUpdateUIEvent update(item->GetId());
        update.SetEventObject(this);
        // An item changes only if a handler took the event and called Enable; otherwise it keeps
        // its state.
        if (ProcessEvent(update) && update.GetSetEnabled())
            item->Enable(update.GetEnabled());
        // The entry that opens a submenu is updated first, then the entries inside it by the same
        // steps.
        if (wxMenu* sub = item->GetSubMenu())
            UpdateMenuItems(*sub);
    }
}

wxMenu* qmTaskBarIcon::GetPopupMenu()
{
    // The icon keeps ownership, so the returned pointer is good only until the next call or the
    // icon's destruction.
    delete m_menu;
    m_menu = BuildMenu();
    UpdateMenuItems(*m_menu);
    return m_menu;
}

void qmTaskBarIcon::ShowMenu()
{
    PopupMenu(GetPopupMenu());
}

void qmTaskBarIcon::BringMainWindowBack()
{
    // The application's top window need not be the main frame, so restoring from the iconized
    // state and raising are done on separately found windows.
    wxFrame* main = qmMainFrameWindow(GetMainFrame());
    if (main && main->IsIconized())
        main->Iconize(false);
    if (wxWindow* top = wxTheApp->GetTopWindow())
    {
        top->Show();
        top->Raise();
    }
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->RaiseMainWindowAtIdle();
}

void qmTaskBarIcon::OnShow(wxCommandEvent&)
{
    BringMainWindowBack();
    m_lastCommand = ID_SHOW;
}

void qmTaskBarIcon::OnWritingPrompt(wxCommandEvent&)
{
    // A double click repeats it whatever the menu showed: the dialog in front keeps the writer first.
    if (TaskBarModalDialogShown())
        return;
    // Remembered before the attempt, so a double click tries again even if no prompt came up. A
    // choice refused because of a dialog is not remembered.
    m_lastCommand = ID_WRITING_PROMPT;
    qmQuillmereApp* app = qmFindQuillmereApp();
    // The main window comes forward only when ShowWritingPrompt returns true.
    if (app && GetMainFrame() && app->GetToolHost().ShowWritingPrompt())
        BringMainWindowBack();
}

void qmTaskBarIcon::OnPaste(wxCommandEvent&)
{
    if (TaskBarModalDialogShown())
        return;
    pmProjectManager* manager = nullptr;
    if (pmMultiDocumentContainerWindow* container = TaskBarPasteTarget(manager))
        manager->CreateFromClipboard(container);
    // Remembered even when there was no container to paste into.
    m_lastCommand = ID_PASTE;
}

void qmTaskBarIcon::OnExit(wxCommandEvent&)
{
    if (TaskBarModalDialogShown())
        return;
    // The main window's own Exit: the writer is asked about unsaved work, a Cancel keeps everything, and
    // the program ends. Closing the window alone would leave the program running: the hidden window that
    // carries this icon's menu counts as a window of the program, and a later Exit would close that one.
    wxWindow* target = qmMainFrameWindow(GetMainFrame());
    // Without a main frame, the top window stands in for it only if it is visible.
    if (!target)
        if (wxWindow* top = wxTheApp->GetTopWindow(); top && top->IsShown())
            target = top;
    // A window already being deleted gets no second Exit; the main loop is ended directly.
    if (target && !target->IsBeingDeleted())
    {
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        exit.SetEventObject(target);
        // Close is tried only when nobody handled the Exit command. Close(false) may be vetoed,
        // and the main loop then goes on.
        if (!target->GetEventHandler()->ProcessEvent(exit) && target->Close(false))
            wxTheApp->ExitMainLoop();
    }
    else
        wxTheApp->ExitMainLoop();
    wxTheApp->ProcessIdle();
}

void qmTaskBarIcon::OnDesktopTool(wxCommandEvent& event)
{
    if (TaskBarModalDialogShown())
        return;
    // The event is passed on unchanged, so the main frame sees the same identifier as for a choice
    // from its own menu. m_lastCommand is left alone, so a double click does not repeat a desktop
    // tool.
    if (wxFrame* main = qmMainFrameWindow(GetMainFrame()))
        main->GetEventHandler()->ProcessEvent(event);
}

void qmTaskBarIcon::OnToolPage(wxCommandEvent& event)
{
    if (TaskBarModalDialogShown())
        return;
    qmQuillmereApp* app = qmFindQuillmereApp();
    // ShowTool receives the translated name, the same text that the menu entry shows.
    for (const auto& tool : kTaskBarToolPages)
        if (tool.id == event.GetId() && app)
            app->ShowTool(wxGetTranslation(tool.page));
}

void qmTaskBarIcon::OnLeftDown(wxTaskBarIconEvent& event)
{
    // GTK's status icon reports every press as a click and never a double click: a press that follows the
    // one before within the desktop's double-click time is the second of a double click. The times are
    // the display's, so a slow first Show does not part the two presses.
    const unsigned long now = qmCurrentEventTime();
    const int doubleClickTime = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    // A time of 0 means that none is known, so it never pairs. Presses at 10000 and 10250 are 250
    // ms apart and count as a double click under a limit of 400, which is also used when the
    // desktop reports no positive limit.
    if (now != 0 && m_lastClickTime != 0 && now - m_lastClickTime <= unsigned(doubleClickTime > 0 ? doubleClickTime : 400))
    {
        // Cleared so that a quick third press starts a new pair instead of making a second double
        // click.
        m_lastClickTime = 0;
        OnLeftDoubleClick(event);
        return;
    }
    m_lastClickTime = now;
    // A click brings the window back but is not a menu choice a double click would repeat.
    const int lastCommand = m_lastCommand;
    // OnShow ignores the event's contents; it is built only to make the call.
    wxCommandEvent show(wxEVT_MENU, ID_SHOW);
    OnShow(show);
    m_lastCommand = lastCommand;
}

void qmTaskBarIcon::OnLeftDoubleClick(wxTaskBarIconEvent&)
{
    // The handlers are called directly, so their own dialog tests are what hold the command back.
    // Any remembered value other than Paste or Writing Prompt means Show.
    wxCommandEvent repeat(wxEVT_MENU, m_lastCommand);
    if (m_lastCommand == ID_PASTE)
        OnPaste(repeat);
    else if (m_lastCommand == ID_WRITING_PROMPT)
        OnWritingPrompt(repeat);
    else
        OnShow(repeat);
    wxTheApp->ProcessIdle();
}

void qmTaskBarIcon::OnUpdatePaste(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // This holds for the moment the menu is built; OnPaste tests for a dialog again.
    event.Enable(manager && manager->ClipboardMayCreateDocument() && !TaskBarModalDialogShown());
}

void qmTaskBarIcon::OnUpdateOthers(wxUpdateUIEvent& event)
{
    event.Enable(!TaskBarModalDialogShown());
}

void qmQuillmereApp::ShowTaskBarIcon(bool show)
{
    if (!show)
    {
        // The icon is taken off the desktop before its object is destroyed. Hiding when there is
        // no icon does nothing.
        if (m_taskBarIcon)
            m_taskBarIcon->RemoveIcon();
        m_taskBarIcon.reset();
        return;
    }
    // A repeated request keeps the existing icon. On a desktop without a notification area
    // m_taskBarIcon stays empty.
    if (m_taskBarIcon || !wxTaskBarIcon::IsAvailable())
        return;
    m_taskBarIcon.reset(new qmTaskBarIcon);
    wxIcon icon;
    if (LoadResourceIcon(icon, wxT("Resources/quillmere_16.png"), wxBITMAP_TYPE_PNG))
        m_taskBarIcon->SetIcon(icon, wxEmptyString);
}

void qmQuillmereApp::AttachDesktopPresence()
{
    // m_mainWindow and m_projectManager must be set before this call, as the viewer is created on
    // the window and the setting is read through the manager.
    m_clipboardViewer.reset(new qmClipboardViewer);
    m_clipboardViewer->Create(m_mainWindow);
    ShowTaskBarIcon(m_projectManager->GetBoolSetting(wxT("General/ShowTaskBarIcon"), true));
}

void qmQuillmereApp::ReleaseDesktopPresence()
{
    // Releases in the reverse order of AttachDesktopPresence; calling it twice does no harm, since
    // both steps accept an empty pointer.
    ShowTaskBarIcon(false);
    m_clipboardViewer.reset();
}
