#include "desktop/tool.h"
#include "foundation/files/fileurl.h"
#include "foundation/ui/shellopen.h"

#include "desktop/home/webbrowser.h"
#include "desktop/toolrunning.h"
#include "projects/projectmanager.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/fileopening.h"
#include "toolhost/toolwindows.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/intl.h>
#include <wx/window.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmTool, wxObject);

namespace
{
// Command ids are never stored: every tool made or read in a run takes the next one, so ids stay
// unique however often the desktop is reloaded. The main window routes 3000 to 3400 to the tools.
const int kFirstDesktopToolId = 3000;
int g_nextDesktopToolId = kFirstDesktopToolId;

wxString TranslatedToolText(const wxString& text)
{
    // The catalogue's header lives under the empty text; an empty text stays empty.
    return text.empty() ? text : wxString(wxGetTranslation(text));
}

// The main window's Web page, when the writer wants web pages inside the program and the page is
// there (it is absent without a web engine).
qmWebBrowserWindow* FindToolInternalWebBrowser()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && !manager->GetBoolSetting(wxT("Browser/UseInternalBrowser"), true))
        return nullptr;
    wxFrame* frame = qmMainFrameWindow(GetMainFrame());
    if (!frame)
        return nullptr;
    return dynamic_cast<qmWebBrowserWindow*>(wxWindow::FindWindowById(qmID_WEB_BROWSER_WINDOW, frame));
}
} // namespace

void qmResetToolIdCounterForTesting()
{
    g_nextDesktopToolId = kFirstDesktopToolId;
}

void qmTool::Copy(const qmTool& other)
{
    m_title = other.m_title;
    m_category = other.m_category;
    m_description = other.m_description;
    m_location = other.m_location;
    m_untranslatedLocation = other.m_untranslatedLocation;
    m_smallIconLocation = other.m_smallIconLocation;
    m_largeIconLocation = other.m_largeIconLocation;
    m_showInQuill = other.m_showInQuill;
    m_showInToolbar = other.m_showInToolbar;
    m_commandId = other.m_commandId;
}

bool qmTool::IsSameAs(const qmTool& other) const
{
    return m_title == other.m_title && m_category == other.m_category && m_description == other.m_description &&
           m_location == other.m_location && m_smallIconLocation == other.m_smallIconLocation &&
           m_largeIconLocation == other.m_largeIconLocation && m_showInQuill == other.m_showInQuill &&
           m_showInToolbar == other.m_showInToolbar && m_commandId == other.m_commandId;
}

void qmTool::SetUntranslatedLocation(const wxString& text)
{
    m_untranslatedLocation = text;
    m_location = TranslatedToolText(text);
}

wxString qmTool::GetUntranslatedLocation() const
{
    return m_untranslatedLocation.empty() ? m_location : m_untranslatedLocation;
}

wxString qmTool::GetEffectiveLocation() const
{
    return m_location.empty() ? m_untranslatedLocation : m_location;
}

void qmTool::AssignNewId()
{
    m_commandId = g_nextDesktopToolId++;
}

int qmTool::RunAndReport(wxWindow* parent)
{
    // A command of the program's own ("tool:gettingstarted") is no program the writer could browse for:
    // the program says what failed, as its menus do for the same command.
    qmApplicationServices* services = qmFindApplicationServices();
    if (services && qmIsToolCommandLocation(m_location))
        return services->RunToolCommandAndReport(m_location, parent);
    const int result = Run(parent);
    // A program named as a document was refused, and the writer told why; the general advice would
    // be a second box for the same click.
    const bool refused = qmIsRefusedProgramFile(m_location) && wxFileName::FileExists(m_location);
    if (result == RunNothingDone && !refused)
        wxMessageBox(_("Sorry, this command failed. Edit the properties of this tool\nusing Properties on the "
                       "context menu, clear the existing\ncommand, and browse for the application or "
                       "document.\n\nIf this shortcut is for an application such as OpenOffice.org,\nyou "
                       "may need to download and install the application first."),
                     _("Tool Problem"), wxOK | wxICON_INFORMATION, nullptr);
    return result;
}

int qmTool::Run(wxWindow* parent)
{
    const wxString location = m_location;
    if (location.empty())
        return RunNothingDone;

    qmApplicationServices* services = qmFindApplicationServices();
    if (qmIsToolCommandLocation(location))
        return services ? services->RunToolCommand(location) : RunNothingDone;

    if (!qmIsWebLocation(location))
    {
        if (services && services->OpenOwnDocument(location))
            return RunOpenedOwnDocument;
        return qmLaunchDesktopLocation(location, parent) ? RunHandedOutside : RunNothingDone;
    }

    if (qmWebBrowserWindow* browser = FindToolInternalWebBrowser())
    {
        // A page on disk is given to the web engine as a file address: a bare path shows nothing there.
        wxString address = location;
        if (!location.Contains(wxT("://")))
        {
            address = wxFilenameToFileURL(location);
        }
        browser->OpenUrl(address);
        if (services)
            services->ShowTool(_("Web"));
        return RunShownInside;
    }

    wxWindow* viewerParent = parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    // A viewer that did not start is reported as nothing done, so that the icon does not ask the
    // writer to wait for a program that never comes.
    return ViewHtmlFile(location, viewerParent) ? RunHandedOutside : RunNothingDone;
}

wxString qmTool::GetDescriptionPage() const
{
    wxString description = m_description;
    description.Replace(wxT("&"), wxT("&amp;"));
    description.Replace(wxT(">"), wxT("&gt;"));
    description.Replace(wxT("<"), wxT("&lt;"));
    description.Replace(wxT("\r\n\r\n"), wxT("<P>"));
    description.Replace(wxT("\n\n"), wxT("<P>"));
    description.Replace(wxT("\n"), wxT("<BR>\n"));

    wxString page = wxT("<HTML><BODY>\n<center>\n");
    if (!m_title.empty())
        page << wxT("<B>") << TranslatedToolText(m_title) << wxT("</B><P>\n");
    page << wxT("<font size=-1>\n") << description << wxT("</font>\n</center>\n</BODY></HTML>\n");
    return page;
}
