// The Web tool in the program: its page shows a local page, and the page shown becomes a web link scrap
// of the open scrapbook, there after reopening.
#include "inprocess/programsession.h"

#include "desktop/home/webbrowser.h"
#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/urldocument.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolwindows.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

// Looks the page up by the same localised search from the application folder, asking for "en_GB",
// and needs the result to exist on disk.
TEST_F(WriterFirstHour, TheWebToolsHomePageLiesBesideTheProgram)
{
    const wxString home =
        qmLocalisedFilePath(qmGetSettingsHost().GetAppDir(), wxT("quillhome.htm"), wxT("en_GB"));
    EXPECT_TRUE(wxFileExists(home)) << home;
}

// Shows a page written to the home folder, sends the window its "make scrap" command, and then
// compares the link's address twice: in the open project, and again after saving, closing and
// reopening it.
TEST_F(WriterFirstHour, TheWebPageShowsALocalPageAndMakesAWebLinkScrap)
{
    auto* web = wxDynamicCast(wxWindow::FindWindowById(qmID_WEB_BROWSER_WINDOW, &qmProgramMainFrame()),
                              qmWebBrowserWindow);
    // Skipping comes before any scrapbook is made, so there is nothing to close on this way out.
    if (!qmWebEngineAvailable() || !web)
        GTEST_SKIP() << "no web engine in this session: the Web page stays absent";
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    const wxString path = qmProgramHomeDir().File(wxT("Lookups.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());

    const wxString page = qmProgramHomeDir().Write(wxT("tides.htm"), "<html><title>Tides</title><body>high</body></html>");
    const wxString address = wxT("file://") + page;
    ASSERT_TRUE(qmProgramCommand(3507));
    EXPECT_TRUE(web->OpenUrl(address));
    EXPECT_EQ(address, web->GetAddressCtrl()->GetValue());

    // The page shown becomes a web link scrap of the open scrapbook.
    qmDialogAnswerer answers;
    // The command is built by hand and sent straight to the window; its handler has run by the
    // time the call returns, so the new child can be looked for at once.
    wxCommandEvent make(wxEVT_TOOL, qmWebBrowserWindow::ID_WEB_MAKE_URL_SCRAP);
    make.SetEventObject(web);
    web->ProcessWindowEvent(make);
    // Exactly one child must be there before the first is dereferenced.
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ(address, scrap->GetAddress());
    ASSERT_TRUE(project->Save());
    // From here on the earlier project and scrap pointers are not used; the checks below go
    // through what is read back from the file.
    ASSERT_TRUE(manager->CloseAllProjects());

    pmProject* reopened = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    ASSERT_EQ(1u, reopened->GetRootNode()->GetChildren().GetCount());
    auto* again = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetFirst()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, again);
    again->Load();
    EXPECT_EQ(address, again->GetAddress());
    ASSERT_TRUE(manager->CloseAllProjects());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    // Puts the outliner in front again for whatever runs next.
    qmProgramCommand(3501);
}
