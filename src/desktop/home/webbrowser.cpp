#include "desktop/home/webbrowser.h"
#include "foundation/ui/focuscontainer.h"
#include "foundation/kindcast.h"

#include "desktop/home/webengine.h"

#include "foundation/ui/helppopup.h"
#include "projects/document.h"
#include "projects/frameworkutils.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/urldocument.h"
#include "toolhost/applicationservices.h"
#include "toolhost/embeddedbrowser.h"
#include "toolhost/fileopening.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"
#include "toolhost/userfolders.h"

#include <wx/artprov.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Rules without a browser

void EnsureUrlScheme(wxString& address)
{
    if (!address.Contains(wxT("://")) && !address.Contains(wxT("file:")))
        address = wxT("http://") + address;
}

wxString qmWebSearchAddress(const wxString& searchEngineSetting)
{
    // Mended: testing for "http://" alone turned "https://..." into "http://https://...".
    if (searchEngineSetting.empty() || searchEngineSetting.Contains(wxT("://")))
        return searchEngineSetting;
    return wxT("http://") + searchEngineSetting;
}

bool qmWebEntryFollowsBrowser(bool entryHasFocus, const wxString& location, const wxString& previousLocation,
                              const wxString& entryText)
{
    return !entryHasFocus && location != previousLocation && location != entryText;
}

bool qmWebEngineAvailable()
{
    return qmGetWebEngine() != nullptr;
}

namespace
{
wxWindow* WebToolMakeView(wxWindow* parent, wxWindowID id)
{
    qmWebEngine* engine = qmGetWebEngine();
    return engine ? engine->CreateView(parent, id, wxT("panel")) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The address entry

cnURLTextCtrl::cnURLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
{
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    Bind(wxEVT_SET_FOCUS, &cnURLTextCtrl::OnSetFocus, this);
}

void cnURLTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    // After the toolkit has placed the caret, or the click would undo the selection.
    CallAfter([this] { SelectAll(); });
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// The window

qmWebBrowserWindow::qmWebBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel"))
{
    qmFocusPassesToChildren(this);
    CreateToolBar();
    // The web view waits until the page is shown: making it starts the engine's processes.

    qmHelpPopupText help(_("Web"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Surf the web in this window without leaving Quillmere."));
    help.AddHelpLink(1030);
    SetHelpText(help.ToHtml());

    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnOpenUrl, this, ID_WEB_OPEN_URL);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnBack, this, ID_WEB_BACK);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnForward, this, ID_WEB_FORWARD);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnStop, this, ID_WEB_STOP);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnHome, this, ID_WEB_HOME);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnReload, this, ID_WEB_RELOAD);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnShowInBrowser, this, ID_WEB_SHOW_IN_BROWSER);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnMakeUrlScrap, this, ID_WEB_MAKE_URL_SCRAP);
    Bind(wxEVT_TOOL, &qmWebBrowserWindow::OnSearch, this, ID_WEB_SEARCH);
    Bind(wxEVT_MENU, &qmWebBrowserWindow::OnGoToAddress, this, ID_WEB_GO);
    Bind(wxEVT_TEXT_ENTER, &qmWebBrowserWindow::OnGoToAddress, this, ID_WEB_ADDRESS);
    Bind(wxEVT_UPDATE_UI, &qmWebBrowserWindow::OnUpdateAlways, this, ID_WEB_HOME, ID_WEB_MAKE_URL_SCRAP);
    Bind(wxEVT_SIZE, &qmWebBrowserWindow::OnSize, this);
    Bind(wxEVT_IDLE, &qmWebBrowserWindow::OnIdle, this);
    Bind(wxEVT_TOOL_ENTER, &qmWebBrowserWindow::OnToolEnter, this);
    Bind(wxEVT_ERASE_BACKGROUND, &qmWebBrowserWindow::OnEraseBackground, this);
    Bind(wxEVT_SHOW, &qmWebBrowserWindow::OnShow, this);
}

wxWindow* qmWebBrowserWindow::GetBrowser()
{
    MakeBrowser();
    return m_browser;
}

void qmWebBrowserWindow::MakeBrowser()
{
    if (m_browserTried)
        return;
    m_browserTried = true;
    m_engine = qmGetWebEngine();
    m_browser = m_engine ? m_engine->CreateView(this, ID_WEB_BROWSER, wxT("panel")) : nullptr;
    if (!m_browser)
    {
        m_engine = nullptr;
        m_unavailable = new wxStaticText(this, wxID_ANY,
                                         wxString::Format(_("%s is not available in this version."), _("Web")),
                                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    }
    PlaceBrowser();
    if (m_browser && !m_pendingAddress.empty())
        m_engine->LoadURL(m_browser, m_pendingAddress);
    m_pendingAddress.clear();
}

void qmWebBrowserWindow::OnShow(wxShowEvent& event)
{
    event.Skip();
    if (event.IsShown())
        MakeBrowser();
}

void qmWebBrowserWindow::CreateToolBar()
{
    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxBORDER_NONE);
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    const auto art = [](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 16)); };
    m_toolBar->AddTool(ID_WEB_OPEN_URL, wxEmptyString, art(wxART_FILE_OPEN), _("Open URL"), wxITEM_NORMAL);
    m_toolBar->SetToolLongHelp(ID_WEB_OPEN_URL, _("Prompts for a web address to open"));
    m_toolBar->AddSeparator();
    const struct
    {
        int id;
        wxArtID art;
        wxString shortHelp;
        wxString longHelp;
    } tools[] = {
        {ID_WEB_BACK, wxART_GO_BACK, _("Go back"), _("Goes back a page")},
        {ID_WEB_FORWARD, wxART_GO_FORWARD, _("Go forward"), _("Goes forward a page")},
        {ID_WEB_STOP, wxART_CROSS_MARK, _("Stop"), _("Stops the current operation")},
        {ID_WEB_HOME, wxART_GO_HOME, _("Go home"), _("Goes to the user's designated home page")},
        {ID_WEB_RELOAD, wxART_REDO, _("Reload"), _("Reloads the current page")},
        {ID_WEB_SHOW_IN_BROWSER, wxART_EXECUTABLE_FILE, _("Show page in browser"),
         _("Shows the current page in an external browser")},
        {ID_WEB_MAKE_URL_SCRAP, wxART_NEW, _("Make new URL scrap"), _("Makes a new web link scrap from the current page")},
    };
    for (const auto& tool : tools)
    {
        m_toolBar->AddTool(tool.id, wxEmptyString, art(tool.art), tool.shortHelp, wxITEM_NORMAL);
        m_toolBar->SetToolLongHelp(tool.id, tool.longHelp);
    }
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(ID_WEB_SEARCH, wxEmptyString, art(wxART_FIND), _("Search"), wxITEM_NORMAL);
    m_toolBar->SetToolLongHelp(ID_WEB_SEARCH, _("Shows the web search page"));
    m_toolBar->AddSeparator();
    m_toolBar->Realize();
    m_entryLeft = m_toolBar->GetBestSize().GetWidth();
    m_urlTextCtrl = new cnURLTextCtrl(m_toolBar, ID_WEB_ADDRESS, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                                      wxTE_PROCESS_ENTER);
    m_toolBar->AddControl(m_urlTextCtrl);
    m_toolBar->Realize();
}

wxString qmWebBrowserWindow::CurrentLocation() const
{
    if (!m_browser)
        return m_pendingAddress;
    return m_engine->GetCurrentURL(m_browser);
}

void qmWebBrowserWindow::RememberLocation()
{
    m_previousLocation = CurrentLocation();
}

void qmWebBrowserWindow::Navigate(const wxString& address)
{
    // A page that was never shown keeps the address until its view is made.
    if (!m_browserTried && !IsShownOnScreen())
    {
        m_pendingAddress = address;
        return;
    }
    MakeBrowser();
    if (m_browser)
        m_engine->LoadURL(m_browser, address);
}

bool qmWebBrowserWindow::OpenUrl(const wxString& address)
{
    RememberLocation();
    // The address goes as it is: the engine encodes what needs encoding (UTF-8), where replacing "é"
    // by "%E9" would name another page.
    m_urlTextCtrl->ChangeValue(address);
    Navigate(address);
    return true;
}

bool qmWebBrowserWindow::LoadHomePage()
{
    qmApplicationServices* app = qmFindApplicationServices();
    wxString path = qmLocalisedFilePath(qmGetSettingsHost().GetAppDir(), wxT("quillhome.htm"),
                                        app ? app->GetLanguageCode() : wxString(wxT("en_GB")));
    path.Replace(wxT("\\"), wxT("/"));
    // The path is absolute, so "file://" and its leading "/" give the three slashes.
    return OpenUrl(path.StartsWith(wxT("/")) ? wxT("file://") + path : wxT("file:///") + path);
}

void qmWebBrowserWindow::OnOpenUrl(wxCommandEvent& /*event*/)
{
    wxTextEntryDialog dialog(this, _("Please enter a URL"), _("Open URL"), wxEmptyString);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty())
        return;
    RememberLocation();
    Navigate(dialog.GetValue());
    if (m_browser)
        m_browser->SetFocus();
}

void qmWebBrowserWindow::OnBack(wxCommandEvent& /*event*/)
{
    RememberLocation();
    if (m_browser && m_engine->CanGoBack(m_browser))
        m_engine->GoBack(m_browser);
}

void qmWebBrowserWindow::OnForward(wxCommandEvent& /*event*/)
{
    RememberLocation();
    if (m_browser && m_engine->CanGoForward(m_browser))
        m_engine->GoForward(m_browser);
}

void qmWebBrowserWindow::OnStop(wxCommandEvent& /*event*/)
{
    if (m_browser)
        m_engine->Stop(m_browser);
}

void qmWebBrowserWindow::OnHome(wxCommandEvent& /*event*/)
{
    // The engine has no home page of its own: the program's is the home.
    LoadHomePage();
}

void qmWebBrowserWindow::OnReload(wxCommandEvent& /*event*/)
{
    if (m_browser)
        m_engine->Reload(m_browser);
}

void qmWebBrowserWindow::OnShowInBrowser(wxCommandEvent& /*event*/)
{
    const wxString address = m_urlTextCtrl->GetValue();
    if (!address.empty())
        ViewHtmlFile(address, this);
}

void qmWebBrowserWindow::OnSearch(wxCommandEvent& /*event*/)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString address =
        qmWebSearchAddress(manager ? manager->GetStringSetting(wxT("Misc/SearchEngine"), wxEmptyString) : wxString());
    // Without a search engine the engine has no search page of its own: the home page stands in.
    if (address.empty())
    {
        LoadHomePage();
        return;
    }
    Navigate(address);
    if (m_browser)
        m_browser->SetFocus();
}

void qmWebBrowserWindow::OnGoToAddress(wxCommandEvent& /*event*/)
{
    const wxString address = m_urlTextCtrl->GetValue();
    if (address.empty())
        return;
    RememberLocation();
    Navigate(address);
    if (m_browser)
        m_browser->SetFocus();
}

void qmWebBrowserWindow::OnMakeUrlScrap(wxCommandEvent& /*event*/)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = manager ? manager->GetCurrentProject() : nullptr;
    const wxString address = m_urlTextCtrl->GetValue();
    if (!project || !project->GetRootNode() || address.empty())
        return;
    pmDocument* selected = manager->GetSelectedDocument(2);
    pmDocument* folder = project->GetRootNode();
    if (selected && selected->GetProject() == project)
    {
        if (selected->IsFolder())
            folder = selected;
        else if (selected->GetParent() && selected->GetParent()->IsFolder())
            folder = selected->GetParent();
    }
    pmMultiDocumentContainerWindow* container = manager->GetActiveContainerWindow();
    if (!container)
        return;
    wxString title = address;
    wxString description;
    // The web cache is not read here, so the title stays the address unless the page on screen has one.
    if (!pmGetWebPageInfo(address, title, description) && m_browser && address == CurrentLocation() &&
        !m_engine->GetCurrentTitle(m_browser).empty())
        title = m_engine->GetCurrentTitle(m_browser);
    auto* scrap =
        qmDynamicCast<pmURLDocument>(manager->CreateDocumentOfClass(title, CLASSINFO(pmURLDocument), folder, nullptr, 0));
    if (!scrap)
        return;
    scrap->SetAddress(address);
    scrap->SetDescription(description);
    // What is set here is the whole note, so the save writes it.
    scrap->SetLoaded(true);
    scrap->Modify(true);
    scrap->Save();
    manager->AddDocumentToTree(scrap, folder->GetTreeItem());
    manager->RefreshTreeBranch(folder, folder->GetParent());
    manager->ShowDocument(scrap, container, true, nullptr);
}

void qmWebBrowserWindow::OnBeforeNavigate(wxCommandEvent& event)
{
    wxString address = event.GetString();
    if (address == wxT("about:blank"))
        address.clear();
    m_urlTextCtrl->ChangeValue(address);
}

void qmWebBrowserWindow::OnUpdateAlways(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void qmWebBrowserWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_toolBar)
        return;
    const wxSize client = GetClientSize();
    // A toolbar not yet placed has no height of its own: its best size has.
    const int toolBarHeight = std::max(m_toolBar->GetSize().GetHeight(), m_toolBar->GetBestSize().GetHeight());
    m_toolBar->SetSize(0, 0, client.GetWidth(), toolBarHeight);
    PlaceBrowser();
    // The toolbar does not report where its items stand until it has laid them out: the entry starts where
    // the tools before it end. An entry wider than the room left would drop off the toolbar.
    int left = m_urlTextCtrl->GetPosition().x;
    if (left <= 0 || left < m_entryLeft)
        left = m_entryLeft;
    const int width = std::max(100, client.GetWidth() - left - 2);
    if (width != m_urlTextCtrl->GetSize().GetWidth())
        m_urlTextCtrl->SetSize(wxSize(width, m_urlTextCtrl->GetSize().GetHeight()));
}

void qmWebBrowserWindow::PlaceBrowser()
{
    if (!m_toolBar)
        return;
    const wxSize client = GetClientSize();
    const int toolBarHeight = std::max(m_toolBar->GetSize().GetHeight(), m_toolBar->GetBestSize().GetHeight());
    const wxRect below(0, toolBarHeight, client.GetWidth(), std::max(0, client.GetHeight() - toolBarHeight));
    if (m_browser)
        m_browser->SetSize(below);
    if (m_unavailable)
    {
        const wxSize text = m_unavailable->GetBestSize();
        m_unavailable->SetSize(below.x, below.y + std::max(0, (below.height - text.y) / 2), below.width, text.y);
    }
}

void qmWebBrowserWindow::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A page shown without a show event of its own (its book or frame was shown) makes its view now.
    if (!m_browserTried && IsShownOnScreen())
        MakeBrowser();
    if (!m_browser || !m_urlTextCtrl)
        return;
    const wxString location = CurrentLocation();
    if (qmWebEntryFollowsBrowser(wxWindow::FindFocus() == m_urlTextCtrl, location, m_previousLocation,
                                 m_urlTextCtrl->GetValue()))
        m_urlTextCtrl->ChangeValue(location);
}

void qmWebBrowserWindow::OnToolEnter(wxCommandEvent& event)
{
    // The pointer over another tool bar (the main window's, whose events reach this page too) is that
    // bar's business: its tool ids mean nothing here. A tool of ours that a rebuild took away has no help.
    if (!m_toolBar || event.GetEventObject() != m_toolBar)
    {
        event.Skip();
        return;
    }
    wxWindow* window = GetParent();
    while (window && !qmDynamicCast<wxFrame>(window))
        window = window->GetParent();
    auto* frame = qmDynamicCast<wxFrame>(window);
    if (!frame)
        return;
    const int tool = event.GetSelection();
    const wxToolBarToolBase* entered = tool != -1 ? m_toolBar->FindById(tool) : nullptr;
    frame->DoGiveHelp(entered ? entered->GetLongHelp() : wxString(), tool != -1);
}

void qmWebBrowserWindow::OnEraseBackground(wxEraseEvent& /*event*/)
{
}

// ---------------------------------------------------------------------------------------------------
// Installing

namespace
{
class WebToolEmbeddedBrowser : public qmEmbeddedWebBrowser
{
public:
    wxWindow* CreateBrowserWindow(wxWindow* parent, wxWindowID id) override { return WebToolMakeView(parent, id); }
    bool ShowURL(wxWindow* browser, const wxString& address) override
    {
        qmWebEngine* engine = qmGetWebEngine();
        if (!engine || !engine->IsView(browser))
            return false;
        engine->LoadURL(browser, address);
        return true;
    }
};

class WebToolWindowHooks : public qmToolWindowHooks
{
public:
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId != qmID_WEB_BROWSER_WINDOW)
            return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
        // Without the engine's module the page is the frame's own "not available" page. The engine itself
        // starts only when the page is first shown; should it fail then, the page says so itself.
        if (!qmWebEngineModuleFound())
            return nullptr;
        auto* page = new qmWebBrowserWindow(book, qmID_WEB_BROWSER_WINDOW, wxDefaultPosition, wxDefaultSize,
                                            wxNO_BORDER);
        page->LoadHomePage();
        return page;
    }
};

WebToolEmbeddedBrowser g_webToolEmbeddedBrowser;
WebToolWindowHooks g_webToolWindowHooks;
} // namespace

void qmInstallWebTool(bool install)
{
    if (install)
    {
        qmAddToolWindowHooks(&g_webToolWindowHooks);
        // Whether the engine really starts is known only once a page makes a view; until then its
        // module being there stands for it, so that nothing loads the engine at start-up.
        if (qmWebEngineModuleFound())
            qmSetEmbeddedWebBrowser(&g_webToolEmbeddedBrowser);
        return;
    }
    qmRemoveToolWindowHooks(&g_webToolWindowHooks);
    if (qmGetEmbeddedWebBrowser() == &g_webToolEmbeddedBrowser)
        qmSetEmbeddedWebBrowser(nullptr);
}
