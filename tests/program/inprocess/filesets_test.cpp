// A writer's backups and workspaces: a file set of the writer's folder backed up to a zip and brought
// back into a new folder; a workspace saved and opened again from File > Workspaces.
#include "inprocess/programsession.h"

#include "filesets/fileset.h"
#include "filesets/filesetsinstall.h"
#include "filesets/workspaces.h"
#include "filesets/zipfilemaker.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/menu.h>

namespace
{
pmProject* FileSetsScenarioOpenProject(const wxString& path)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    for (wxObject* object : manager->GetProjects())
        if (static_cast<pmProject*>(object)->GetFilename() == path)
            return static_cast<pmProject*>(object);
    return nullptr;
}
} // namespace

TEST_F(WriterFirstHour, AFileSetIsBackedUpToAZipAndExtractedIntoANewFolder)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Writing/Novel/chapter1.txt"), "It was a dark and stormy night.");
    home.Write(wxT("Writing/Novel/notes/people.txt"), "Ann, Ben");
    home.Write(wxT("Writing/Novel/cover.qmp"), std::string("\x01\x02\0\x03", 4));

    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    auto* set = new qmFileSet(wxT("Novel"));
    set->m_filters.Add(home.File(wxT("Writing/Novel")));
    set->m_destination = home.File(wxT("Backups/Novel.zip"));
    sets->Append(set);
    ASSERT_TRUE(qmSaveFileSetLists());

    // What the Back Up command does with the set.
    wxArrayString paths;
    ASSERT_TRUE(set->GetFiles(paths, true));
    wxString root;
    qmFileSet::GetCommonRoot(root, paths);
    EXPECT_EQ(home.File(wxT("Writing/Novel")), root);
    ASSERT_TRUE(wxMkdir(home.File(wxT("Backups"))));
    cnZipFileMaker maker;
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(root));
    ASSERT_TRUE(maker.CreateBackupArchive(set->m_destination, root, paths));

    // Extracted with its progress into a folder that does not exist yet; the index stays behind.
    const wxString restored = home.File(wxT("Restored"));
    cnZipFileMaker extractor;
    extractor.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
    qmDialogAnswerer answers;
    ASSERT_TRUE(extractor.ExtractArchiveFile(set->m_destination, restored));
    EXPECT_EQ(0u, answers.GetShownCount());
    for (const char* name : {"chapter1.txt", "notes/people.txt", "cover.qmp"})
        EXPECT_EQ(qmReadFileBytes(home.File(wxString(wxT("Writing/Novel/")) + name)),
                  qmReadFileBytes(restored + wxT("/") + name))
            << name;
    EXPECT_FALSE(wxFileExists(restored + wxT("/_archive_index.ini")));

    // The set is in "FileSets.cnf" for the next run.
    qmFileSets reloaded;
    ASSERT_TRUE(reloaded.Load());
    ASSERT_NE(nullptr, reloaded.FindFileSet(wxT("Novel")));
    EXPECT_EQ(*set, *reloaded.FindFileSet(wxT("Novel")));
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

TEST_F(WriterFirstHour, AWorkspaceIsSavedAndOpensFromTheWorkspacesMenu)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString scrapbook = qmProgramHomeDir().File(wxT("Workspace.qms"));
    pmProject* project = module->CreateNewScrapbook(scrapbook, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());

    qmMainFrame& frame = qmProgramMainFrame();
    wxMenu* workspacesMenu = frame.GetWorkspacesMenu();
    ASSERT_NE(nullptr, workspacesMenu);
    qmFileConfigurations* workspaces = qmGetProgramWorkspaces();
    ASSERT_NE(nullptr, workspaces);
    auto* workspace = new qmFileConfiguration(wxT("Morning pages"));
    workspace->m_scrapbook = scrapbook;
    workspaces->Append(workspace);
    ASSERT_TRUE(qmSaveFileSetLists());
    frame.UpdateWorkspacesMenu();

    qmFileConfigurations saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_TRUE(saved == *workspaces);

    wxMenuItem* item = workspacesMenu->FindItem(2602);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(wxT("Morning pages"), item->GetItemLabelText());
    EXPECT_TRUE(qmProgramCommand(2602));
    EXPECT_NE(nullptr, FileSetsScenarioOpenProject(scrapbook));
    ASSERT_TRUE(manager->CloseAllProjects());

    workspaces->Delete(workspace);
    ASSERT_TRUE(qmSaveFileSetLists());
    frame.UpdateWorkspacesMenu();
    EXPECT_EQ(0u, workspacesMenu->GetMenuItemCount());
}
