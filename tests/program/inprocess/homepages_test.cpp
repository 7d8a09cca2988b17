// The home window's Explorer and Workspaces pages in the running program: a document opened from the
// folder tree, and a workspace added on the page, saved, listed in File > Workspaces, loaded and shown
// again after the list is read back.
#include "inprocess/programsession.h"

#include "desktop/home/explorer.h"
#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "desktop/home/workspaces.h"
#include "filesets/filesetsinstall.h"
#include "filesets/workspaces.h"
#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
bool HomePagesScenarioIsOpen(const wxString& path)
{
    for (wxObject* object : pmProjectManager::GetProjectManager()->GetProjects())
        if (static_cast<pmProject*>(object)->GetFilename() == path)
            return true;
    return false;
}

// A scrapbook of the writer's, saved and closed.
wxString HomePagesScenarioScrapbook(const wxString& name)
{
    const wxString path = qmProgramHomeDir().File(name);
    pmProject* project = qmModule::Get()->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    if (!project || !project->Save())
        return wxString();
    pmProjectManager::GetProjectManager()->CloseAllProjects();
    return path;
}

void HomePagesScenarioClick(wxWindow* page, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(page->FindWindow(id));
    page->ProcessWindowEvent(click);
}

// A page of its own over the main window, for a list read back from the file.
wxFrame* HomePagesScenarioFrame()
{
    return new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Organizer"), wxDefaultPosition, wxSize(420, 640));
}
} // namespace

TEST_F(WriterFirstHour, TheExplorerOpensAScrapbookChosenInTheFolderTree)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Explorer"));
    const wxString scrapbook = HomePagesScenarioScrapbook(wxT("Explorer/Garden.qms"));
    ASSERT_FALSE(scrapbook.empty());
    ASSERT_FALSE(HomePagesScenarioIsOpen(scrapbook));

    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES);
    ASSERT_NE(nullptr, home);
    auto* explorer = wxDynamicCast(home->GetExplorer(), qmDocumentExplorer);
    ASSERT_NE(nullptr, explorer);
    // Choosing the page goes to its current folder.
    explorer->SetCurrentFolder(folder);
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_EXPLORER);
    EXPECT_EQ(folder, explorer->GetSelectedPath());

    explorer->GetDirCtrl()->SetPath(scrapbook);
    ASSERT_EQ(scrapbook, explorer->GetSelectedFile());
    wxCommandEvent open(wxEVT_BUTTON, qmDocumentExplorer::ID_EXPLORER_OPEN);
    open.SetEventObject(explorer->FindWindow(qmDocumentExplorer::ID_EXPLORER_OPEN));
    explorer->ProcessWindowEvent(open);
    EXPECT_TRUE(HomePagesScenarioIsOpen(scrapbook));
    EXPECT_NE(wxNOT_FOUND, explorer->GetRecentFolders().Index(folder));
    pmProjectManager::GetProjectManager()->CloseAllProjects();

    // Add puts it among the favourites of the same home window.
    auto* organizer = wxDynamicCast(home->GetOrganizer(), qmDocumentOrganizer);
    ASSERT_NE(nullptr, organizer);
    HomePagesScenarioClick(explorer, qmDocumentExplorer::ID_EXPLORER_ADD);
    ASSERT_GE(organizer->GetFileHistory(0).GetCount(), 1u);
    EXPECT_EQ(scrapbook, organizer->GetFileHistory(0).GetHistoryFile(0));
    organizer->RemoveFavourite(scrapbook);

    // The home window's state keeps the remembered folders and the folder last shown.
    {
        const qmTempDir store;
        wxFileConfig config(wxEmptyString, wxEmptyString, store.File(wxT("home.ini")), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        ASSERT_TRUE(home->SaveState(config));
        EXPECT_EQ(folder, config.Read(wxT("/DocumentExplorerFolders/CurrentFolder")));
        qmDocumentExplorer reloaded;
        reloaded.LoadSettings(config);
        EXPECT_NE(wxNOT_FOUND, reloaded.GetRecentFolders().Index(folder));
    }

    // Clearing the recent-file lists (the privacy preferences) empties the remembered folders.
    qmProgramApp().ClearFileHistories();
    EXPECT_TRUE(explorer->GetRecentFolders().IsEmpty());
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
}

TEST_F(WriterFirstHour, AWorkspaceAddedOnTheWorkspacesPageIsSavedListedLoadedAndShownAgain)
{
    const wxString scrapbook = HomePagesScenarioScrapbook(wxT("Drive/Ideas.qms"));
    ASSERT_FALSE(scrapbook.empty());
    const wxString story = qmProgramHomeDir().File(wxT("Drive/Novel.pvk"));
    qmFileConfigurations* workspaces = qmGetProgramWorkspaces();
    ASSERT_NE(nullptr, workspaces);
    const size_t before = workspaces->GetCount();

    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_WORKSPACES);
    ASSERT_NE(nullptr, home);
    auto* page = wxDynamicCast(home->GetWorkspaces(), qmWorkspacesPanel);
    ASSERT_NE(nullptr, page);
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        static_cast<wxTextEntryDialog*>(dialog)->SetValue(wxT("Novel drive"));
        return int(wxID_OK);
    });
    HomePagesScenarioClick(page, qmWorkspacesPanel::ID_WORKSPACE_ADD);
    ASSERT_EQ(before + 1, workspaces->GetCount());
    qmFileConfiguration* added = workspaces->FindConfiguration(wxT("Novel drive"));
    ASSERT_NE(nullptr, added);
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_STORY))->SetValue(story);
    static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK))->SetValue(scrapbook);
    EXPECT_EQ(story, added->m_story);

    // File > Workspaces lists it at once.
    wxMenu* menu = qmProgramMainFrame().GetWorkspacesMenu();
    ASSERT_NE(nullptr, menu);
    wxMenuItem* item = menu->FindItem(qmFileConfigurations::FIRST_WORKSPACE_ID + int(before));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(wxT("Novel drive"), item->GetItemLabelText());

    // Load Now opens its files; the missing outline project is reported.
    answers.SetFallback(wxID_OK);
    HomePagesScenarioClick(page, qmWorkspacesPanel::ID_WORKSPACE_LOAD_NOW);
    EXPECT_TRUE(HomePagesScenarioIsOpen(scrapbook));
    pmProjectManager::GetProjectManager()->CloseAllProjects();

    ASSERT_TRUE(qmSaveFileSetLists());

    // Read back, a new page shows the workspace with its files.
    qmFileConfigurations saved;
    ASSERT_TRUE(saved.Load());
    qmWorkspacesPanel::SetWorkspaceList(&saved);
    wxFrame* again = HomePagesScenarioFrame();
    auto* shown = new qmWorkspacesPanel(again);
    shown->GetWorkspaceChoice()->SetStringSelection(wxT("Novel drive"));
    wxCommandEvent choose(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
    choose.SetEventObject(shown->GetWorkspaceChoice());
    shown->ProcessWindowEvent(choose);
    EXPECT_EQ(story, static_cast<wxTextCtrl*>(shown->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_STORY))->GetValue());
    EXPECT_EQ(scrapbook,
              static_cast<wxTextCtrl*>(shown->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK))->GetValue());
    again->Destroy();
    qmWorkspacesPanel::SetWorkspaceList(nullptr);

    // The writer deletes it again on the page; the list and the menu go back as they were.
    page->GetWorkspaceChoice()->SetStringSelection(wxT("Novel drive"));
    wxCommandEvent chooseAdded(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
    chooseAdded.SetEventObject(page->GetWorkspaceChoice());
    page->ProcessWindowEvent(chooseAdded);
    HomePagesScenarioClick(page, qmWorkspacesPanel::ID_WORKSPACE_DELETE);
    EXPECT_EQ(nullptr, workspaces->FindConfiguration(wxT("Novel drive")));
    EXPECT_EQ(before, menu->GetMenuItemCount());
    ASSERT_TRUE(qmSaveFileSetLists());
    home->GetNotebook()->SetSelection(qmHomeWindow::PAGE_FAVOURITES);
}
