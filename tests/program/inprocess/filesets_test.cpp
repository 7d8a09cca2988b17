// A writer's backups and workspaces: a file set of the writer's folder backed up to a zip and brought
// back into a new folder; a workspace saved and opened again from File > Workspaces.
#include "inprocess/programsession.h"

#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filemanagement.h"
#include "filesets/filesetdialogs.h"
#include "filesets/filesetsinstall.h"
#include "filesets/filesetsui.h"
#include "filesets/workspaces.h"
#include "filesets/zipfilemaker.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "platform/modalguard.h"
#include "support/dialoganswerer.h"
#include "support/fulldisk.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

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

namespace
{
qmFileManagementDialog* BackupScenarioOpenDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, qmFileManagementDialog))
            if (!wxPendingDelete.Member(dialog))
                return dialog;
    return nullptr;
}

// The Backup Manager opened from the menu with the set chosen in its list of sets; null when it did not open.
qmFileManagementDialog* BackupScenarioOpenOnSet(qmFileSet* set)
{
    if (!qmProgramCommand(1259))
        return nullptr;
    qmFileManagementDialog* manager = BackupScenarioOpenDialog();
    if (manager)
        manager->GetFileSetsPanel()->FillSetChooser(set);
    return manager;
}
} // namespace

TEST_F(WriterFirstHour, TheBackupManagerMakesASetBacksItUpViewsCopiesAndRestoresIt)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Manager/Writing/Ideas.qmn"), "notebook");
    home.Write(wxT("Manager/Writing/Ideas.dat/001.txt"), "first idea");
    home.Write(wxT("Manager/Writing/Board.qmp"), "board");
    ASSERT_TRUE(wxFileName::Mkdir(home.File(wxT("Manager/Backups")), 0700, wxPATH_MKDIR_FULL));
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    const size_t setsBefore = sets->GetCount();

    // The command is there and opens the dialog (an empty list brings the standard-set offer: No).
    qmMainFrame& frame = qmProgramMainFrame();
    wxUpdateUIEvent update(1259);
    update.SetEventObject(&frame);
    frame.ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    qmDialogAnswerer answers;
    if (setsBefore == 0)
        answers.Answer(wxID_NO);
    EXPECT_TRUE(qmProgramCommand(1259));
    qmFileManagementDialog* dialog = BackupScenarioOpenDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ("Backup Manager", dialog->GetTitle());
    qmFileSetsPanel* panel = dialog->GetFileSetsPanel();

    // A new set with a dated destination, then the standard filters of the writing folder.
    const wxString destination = home.File(wxT("Manager/Backups/Manuscript.zip"));
    answers.Answer([&](wxDialog* properties) {
        properties->InitDialog();
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_NAME), wxTextCtrl)
            ->SetValue(wxT("Manuscript"));
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_DESTINATION), wxTextCtrl)
            ->SetValue(destination);
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_ADD_DATE), wxCheckBox)->SetValue(true);
        qmClickButton(properties, wxID_OK);
        return int(wxID_OK);
    });
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_ADD_SET));
    qmFileSet* set = sets->FindFileSet(wxT("Manuscript"));
    ASSERT_NE(nullptr, set);
    answers.Answer(qmAnswerFolderChooser(home.File(wxT("Manager/Writing"))));
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_STANDARD_FILTERS));
    EXPECT_EQ(6u, set->m_filters.size());
    EXPECT_EQ(4, panel->GetFileList()->GetItemCount()); // Ideas.dat, its page, Ideas.qmn, Board.qmp

    // Back Up, view the archive and restore it from the viewer into a new folder.
    const wxString restored = home.File(wxT("Manager/Restored"));
    wxString viewerRoot;
    answers.Answer(wxID_OK).Answer([&](wxDialog* shown) {
        auto* viewer = dynamic_cast<qmArchiveViewerDialog*>(shown);
        if (!viewer)
            return int(wxID_CANCEL);
        viewerRoot = viewer->GetArchiveRoot();
        wxDynamicCast(viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DESTINATION), wxComboBox)->SetValue(restored);
        qmClickButton(viewer, qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_YES).Answer(wxID_OK); // the caution, then "Extraction successful."
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_BACK_UP));
    ASSERT_GE(answers.GetShownCount(), 4u);
    const size_t shown = answers.GetShownCount();
    EXPECT_TRUE(answers.GetShown()[shown - 4].message.StartsWith("Successfully created backup " +
                                                                 home.File(wxT("Manager/Backups/Manuscript-"))));
    EXPECT_EQ("Extraction successful.", answers.GetShown()[shown - 1].message);
    EXPECT_EQ(home.File(wxT("Manager/Writing")), viewerRoot);
    EXPECT_EQ("first idea", qmReadFileBytes(restored + wxT("/Ideas.dat/001.txt")));
    EXPECT_EQ("board", qmReadFileBytes(restored + wxT("/Board.qmp")));
    EXPECT_FALSE(wxFileExists(destination)); // the dated name was used

    // Copy Set into another folder.
    answers.Answer(qmAnswerFolderChooser(home.File(wxT("Manager/Copied")))).Answer(wxID_OK);
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_COPY_SET));
    EXPECT_EQ("notebook", qmReadFileBytes(home.File(wxT("Manager/Copied/Ideas.qmn"))));
    EXPECT_EQ("first idea", qmReadFileBytes(home.File(wxT("Manager/Copied/Ideas.dat/001.txt"))));
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    // Close saves the list for the next run; the main window forgets the dialog.
    ASSERT_TRUE(qmClickButton(dialog, wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    qmFileSets reloaded;
    ASSERT_TRUE(reloaded.Load());
    ASSERT_NE(nullptr, reloaded.FindFileSet(wxT("Manuscript")));
    EXPECT_EQ(*set, *reloaded.FindFileSet(wxT("Manuscript")));
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}


namespace
{
// A backup set of the files a filter picks in the home's "<name>/Writing" folder, backed up without a
// date into "<name>/Backups/<name>.zip"; appended to the program's sets.
qmFileSet* BackupScenarioAddSet(const wxString& name, const wxString& filter)
{
    const qmTempDir& home = qmProgramHomeDir();
    if (!wxFileName::Mkdir(home.File(name + wxT("/Backups")), 0700, wxPATH_MKDIR_FULL))
        return nullptr;
    qmFileSets* sets = qmGetProgramFileSets();
    if (!sets)
        return nullptr;
    auto* set = new qmFileSet(name);
    set->m_filters.Add(home.File(name + wxT("/Writing/") + filter));
    set->m_destination = home.File(name + wxT("/Backups/") + name + wxT(".zip"));
    set->m_addDate = false;
    sets->Append(set);
    return set;
}
} // namespace

// The archive viewer runs modally over the Backup Manager. An extraction over existing files asks each
// question over its progress box, and afterwards the viewer still holds the input: the manager's Close,
// clicked behind it, neither closes the manager nor destroys the viewer under its own loop.
TEST_F(WriterFirstHour, TheBackupManagerBehindTheArchiveViewerStaysOutOfReachAfterAnExtraction)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Behind/Writing/Plot.qmn"), "plot");
    home.Write(wxT("Behind/Writing/Board.qmp"), "board");
    qmFileSet* set = BackupScenarioAddSet(wxT("Behind"), wxT("*.qm?"));
    ASSERT_NE(nullptr, set);
    qmFileSets* sets = qmGetProgramFileSets();

    qmDialogAnswerer answers;
    qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
    ASSERT_NE(nullptr, manager);
    qmFileSetsPanel* panel = manager->GetFileSetsPanel();
    wxWindow* managerClose = manager->FindWindow(wxID_CANCEL);
    ASSERT_NE(nullptr, managerClose);

    bool askedOverProgress = false;
    bool progressOverViewer = false;
    bool viewerHeldInput = false;
    bool viewerStayedOpen = false;
    answers.Answer(wxID_OK); // "Press OK to view the archive."
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        // Back into the folder the files came from, where every one of them exists.
        ASSERT_TRUE(qmClickButton(&viewer, qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT));
        qmSettleWindows();
        viewerHeldInput = qmDialogHoldsInput(&viewer);
        qmClickWindow(managerClose);
        qmSettleWindows();
        viewerStayedOpen = viewer.IsModal() && BackupScenarioOpenDialog() == manager && !manager->IsBeingDeleted();
        EXPECT_FALSE(manager->Close()) << "the manager waits while the viewer is open";
        viewer.EndModal(wxID_CANCEL);
    });
    answers.Answer(wxID_YES); // the caution
    answers.Answer([&](wxDialog* question) {
        // wxWidgets stacks a dialog over its parent only when the parent is not marked as a window about
        // to vanish, as it marks a progress box.
        auto* progress = wxDynamicCast(question->GetParent(), wxGenericProgressDialog);
        askedOverProgress = progress && !progress->HasExtraStyle(wxWS_EX_TRANSIENT);
        progressOverViewer = progress && dynamic_cast<qmArchiveViewerDialog*>(progress->GetParent());
        return int(wxID_YESTOALL);
    });
    answers.Answer(wxID_OK); // "Extraction successful."
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_BACK_UP));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ("Extraction successful.", answers.GetShown().back().message);

    EXPECT_TRUE(askedOverProgress) << "the overwrite question stands over the progress box";
    EXPECT_TRUE(progressOverViewer) << "the progress box stands over the viewer";

    EXPECT_TRUE(viewerHeldInput) << "the viewer holds the input again once the progress box has gone";
    EXPECT_TRUE(viewerStayedOpen) << "a click on the manager's Close behind the viewer changes nothing";
    EXPECT_EQ("plot", qmReadFileBytes(home.File(wxT("Behind/Writing/Plot.qmn"))));

    // With the viewer gone the same Close closes the manager.
    qmClickWindow(manager->FindWindow(wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    EXPECT_EQ(nullptr, BackupScenarioOpenDialog());
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

// The archive viewer takes the keys again after an extraction: the progress box disabled it while it ran,
// and once "Extraction successful." is answered Escape closes the viewer with no click or Tab first.
TEST_F(WriterFirstHour, EscapeClosesTheArchiveViewerAfterAnExtraction)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Escape/Writing/Plot.qmn"), "plot");
    qmFileSet* set = BackupScenarioAddSet(wxT("Escape"), wxT("*.qmn"));
    ASSERT_NE(nullptr, set);
    qmFileSets* sets = qmGetProgramFileSets();

    qmDialogAnswerer answers;
    qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
    ASSERT_NE(nullptr, manager);
    qmFileSetsPanel* panel = manager->GetFileSetsPanel();

    const wxString restored = home.File(wxT("Escape/Restored"));
    bool extracted = false;
    bool closedByEscape = false;
    answers.Answer(wxID_OK); // "Press OK to view the archive."
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DESTINATION), wxComboBox)->SetValue(restored);
        wxWindow* extract = viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
        ASSERT_NE(nullptr, extract);
        qmClickWindow(extract);
        extracted = qmProgramSettleUntil([&] {
            return !answers.GetShown().empty() && answers.GetShown().back().message == "Extraction successful.";
        });
        qmPressKey(WXK_ESCAPE);
        closedByEscape = !viewer.IsModal();
        if (!closedByEscape)
            viewer.EndModal(wxID_CANCEL);
    });
    answers.Answer(wxID_YES); // the caution
    answers.Answer(wxID_OK);  // "Extraction successful."
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_BACK_UP));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_TRUE(extracted) << "the click on Extract did not extract";
    EXPECT_EQ("plot", qmReadFileBytes(restored + wxT("/Plot.qmn")));
    EXPECT_TRUE(closedByEscape) << "Escape did not close the viewer after the extraction";

    qmClickWindow(manager->FindWindow(wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

// The archive viewer's first showing after a backup ("Press OK to view the archive") shows the whole of a
// long original root, as the same archive opened through Browse does: the root's label is as wide as its
// text and lies inside the dialog.
TEST_F(WriterFirstHour, TheArchiveViewerAfterABackupShowsTheWholeOriginalRoot)
{
    const qmTempDir& home = qmProgramHomeDir();
    const wxString name = wxT("Route notes & sketches of the northern coast path");
    home.Write(name + wxT("/Writing/Plot.qmn"), "plot");
    qmFileSet* set = BackupScenarioAddSet(name, wxT("*.qmn"));
    ASSERT_NE(nullptr, set);
    qmFileSets* sets = qmGetProgramFileSets();

    qmDialogAnswerer answers;
    qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
    ASSERT_NE(nullptr, manager);
    qmFileSetsPanel* panel = manager->GetFileSetsPanel();

    wxString shownRoot;
    int labelWidth = 0;
    int textWidth = 0;
    bool insideDialog = false;
    answers.Answer(wxID_OK); // "Press OK to view the archive."
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        auto* root = wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_ROOT), wxStaticText);
        ASSERT_NE(nullptr, root);
        shownRoot = root->GetLabelText();
        labelWidth = root->GetSize().x;
        textWidth = root->GetTextExtent(shownRoot).x;
        insideDialog = root->GetRect().GetRight() < viewer.GetClientSize().x;
        qmPressKey(WXK_ESCAPE);
        if (viewer.IsModal())
            viewer.EndModal(wxID_CANCEL);
    });
    qmClickWindow(panel->FindWindow(qmFileSetsPanel::ID_FILESETS_BACK_UP));
    qmProgramSettleUntil([&] { return !shownRoot.empty(); });
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(home.File(name + wxT("/Writing")), shownRoot);
    EXPECT_GE(labelWidth, textWidth) << "the root was cut";
    EXPECT_TRUE(insideDialog) << "the root runs past the dialog's edge";

    qmClickWindow(manager->FindWindow(wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

// A set renamed in its properties shows its new name in the set box that had it chosen.
TEST_F(WriterFirstHour, ASetRenamedInItsPropertiesShowsItsNewNameInTheSetBox)
{
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    auto* set = new qmFileSet(wxT("Draft"));
    set->m_filters.Add(qmProgramHomeDir().File(wxT("Draft/*.qmn")));
    sets->Append(set);
    qmDialogAnswerer answers;
    qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
    ASSERT_NE(nullptr, manager);
    qmFileSetsPanel* panel = manager->GetFileSetsPanel();
    EXPECT_EQ(wxT("Draft"), panel->GetSetChooser()->GetValue());

    answers.Answer([](wxDialog* properties) {
        properties->InitDialog();
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_NAME), wxTextCtrl)
            ->SetValue(wxT("Second draft"));
        qmClickButton(properties, wxID_OK);
        return int(wxID_OK);
    });
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_PROPERTIES));
    EXPECT_EQ(wxT("Second draft"), set->m_name);
    EXPECT_EQ(wxT("Second draft"), panel->GetSetChooser()->GetValue());
    EXPECT_EQ(wxT("Second draft"), panel->GetSetChooser()->GetStringSelection());

    ASSERT_TRUE(qmClickButton(manager, wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

// The backups' Yes/No questions have no Cancel button; Escape, pressed with the focus in the box (on its
// "Display next time" check box), answers them as No: the offer of a standard set makes none, the caution
// before an extraction extracts nothing, and neither box forgets to ask next time.
TEST_F(WriterFirstHour, EscapeAnswersTheBackupsYesNoQuestionsAsNo)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Refused/Writing/Plot.qmn"), "plot");
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    const qmFileSets kept(*sets);
    sets->Clear();

    // Escape in the box, with the focus on its check box (unticked, so that a taken state would show).
    const auto escapeInBox = [](wxString& title, bool& closed) {
        return [&title, &closed](wxDialog& box) {
            title = box.GetTitle();
            if (auto* check = wxDynamicCast(wxWindow::FindWindowByName(wxT("check"), &box), wxCheckBox))
            {
                check->SetValue(false);
                check->SetFocus();
            }
            qmSettleWindows();
            qmPressKey(WXK_ESCAPE);
            qmSettleWindows();
            closed = !box.IsModal();
        };
    };

    qmDialogAnswerer answers;
    wxString offerTitle;
    bool offerClosed = false;
    qmAnswerWithRealEvents(answers, escapeInBox(offerTitle, offerClosed));
    ASSERT_TRUE(qmProgramCommand(1259));
    EXPECT_EQ(wxT("Default File Set"), offerTitle);
    EXPECT_TRUE(offerClosed) << "Escape did not close the offer of a standard set";
    EXPECT_EQ(0u, sets->GetCount()) << "Escape made a standard set";
    EXPECT_TRUE(qmFileSetsReadBool(wxT("General/ShowDefaultFileSetMessage"), true));
    qmFileManagementDialog* manager = BackupScenarioOpenDialog();
    ASSERT_NE(nullptr, manager);

    qmFileSet* set = BackupScenarioAddSet(wxT("Refused"), wxT("*.qmn"));
    ASSERT_NE(nullptr, set);
    manager->GetFileSetsPanel()->FillSetChooser(set);
    const wxString restored = home.File(wxT("Refused/Restored"));
    wxString cautionTitle;
    bool cautionClosed = false;
    bool viewerStayed = false;
    answers.Answer(wxID_OK); // "Press OK to view the archive."
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DESTINATION), wxComboBox)->SetValue(restored);
        qmClickWindow(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT));
        qmSettleWindows();
        viewerStayed = viewer.IsModal();
        viewer.EndModal(wxID_CANCEL);
    });
    qmAnswerWithRealEvents(answers, escapeInBox(cautionTitle, cautionClosed));
    ASSERT_TRUE(qmClickButton(manager->GetFileSetsPanel(), qmFileSetsPanel::ID_FILESETS_BACK_UP));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(wxT("Archive Extraction"), cautionTitle);
    EXPECT_TRUE(cautionClosed) << "Escape did not close the caution";
    EXPECT_TRUE(viewerStayed) << "the viewer stays for another choice";
    EXPECT_FALSE(wxFileExists(restored + wxT("/Plot.qmn"))) << "Escape extracted";
    EXPECT_TRUE(qmFileSetsReadBool(wxT("General/ShowArchiveCautionMessage"), true));

    qmClickWindow(manager->FindWindow(wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    *sets = kept;
    ASSERT_TRUE(qmSaveFileSetLists());
}

// Add Filter written as the filter dialog's own example for all files ("/home/me/Documents/*.*"): Back Up
// takes every file of the folder, "README" without a dot and the subfolders' files too, and the box says
// nothing was left out. A filter for one kind of file ("*.txt") backs up only the top folder's files of
// that kind, and the box names the folder whose subfolders are not in the archive.
TEST_F(WriterFirstHour, AFilterWrittenAsTheDialogsExampleForAllFilesBacksUpTheWholeFolder)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        std::vector<std::string> archived;
        bool toldOfSubfolders;
    };
    const Case cases[] = {
        {"Everything", "*.*", {"Chapters/Deep/two.txt", "Chapters/one.txt", "README", "notes.txt"}, false},
        {"TextOnly", "*.txt", {"notes.txt"}, true},
    };
    const qmTempDir& home = qmProgramHomeDir();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString name = wxString::FromUTF8(c.name);
        const wxString documents = home.File(name + wxT("/Documents"));
        home.Write(name + wxT("/Documents/README"), "read me");
        home.Write(name + wxT("/Documents/notes.txt"), "notes");
        home.Write(name + wxT("/Documents/Chapters/one.txt"), "one");
        home.Write(name + wxT("/Documents/Chapters/Deep/two.txt"), "two");
        ASSERT_TRUE(wxFileName::Mkdir(home.File(name + wxT("/Backups")), 0700, wxPATH_MKDIR_FULL));
        qmFileSets* sets = qmGetProgramFileSets();
        ASSERT_NE(nullptr, sets);
        auto* set = new qmFileSet(name);
        set->m_destination = home.File(name + wxT("/Backups/") + name + wxT(".zip"));
        set->m_addDate = false;
        sets->Append(set);

        qmDialogAnswerer answers;
        qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
        ASSERT_NE(nullptr, manager);
        qmFileSetsPanel* panel = manager->GetFileSetsPanel();

        const wxString filter = documents + wxT("/") + wxString::FromUTF8(c.pattern);
        wxString example;
        qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren())
                if (auto* text = wxDynamicCast(child, wxStaticText))
                    if (text->GetLabel().Contains(wxT("All files in")))
                        example = text->GetLabel();
            auto* field = wxDynamicCast(dialog.FindWindow(qmFilterPropertiesDialog::ID_FILTER_TEXT), wxComboBox);
            ASSERT_NE(nullptr, field);
            qmClickWindow(field);
            qmTypeText(filter);
            qmProgramSettleUntil([&] { return field->GetValue() == filter; });
            qmClickWindow(dialog.FindWindow(wxID_OK));
        });
        ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_ADD_FILTER));
        ASSERT_TRUE(qmProgramSettleUntil([&] { return answers.GetShownCount() == 1u; }));
        EXPECT_TRUE(example.Contains(wxT("/home/me/Documents/*.*"))) << "the example this filter follows: " << example;
        ASSERT_EQ(1u, set->m_filters.size());
        EXPECT_EQ(filter, set->m_filters[0]);

        answers.Answer(wxID_CANCEL); // the report, without viewing the archive
        ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_BACK_UP));
        ASSERT_EQ(2u, answers.GetShownCount());
        const wxString report = answers.GetShown()[1].message;
        EXPECT_TRUE(report.StartsWith(wxT("Successfully created backup"))) << report;
        const bool told = report.Contains(wxT("subfolders of these folders are not in the archive")) &&
                          report.Contains(wxT("\n") + documents);
        EXPECT_EQ(c.toldOfSubfolders, told) << report;
        EXPECT_EQ(0, answers.GetUnexpectedCount());

        std::vector<std::string> archived;
        for (const auto& entry : qmReadZipEntries(set->m_destination))
            if (!entry.first.EndsWith(wxT("/")) && entry.first != cnZipFileMaker::INDEX_ENTRY_NAME)
                archived.push_back(entry.first.utf8_string());
        std::sort(archived.begin(), archived.end());
        EXPECT_EQ(c.archived, archived);

        ASSERT_TRUE(qmClickButton(manager, wxID_CANCEL));
        qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
        sets->Delete(set);
        ASSERT_TRUE(qmSaveFileSetLists());
    }
}

// A backup to a stick that fills part-way (pictures do not compress): the writer is told that the archive
// could not be written and why, nothing is left on the stick, and the program goes on with the manager
// open. The zip stream, left in a picture by the failed write, ended the program in its destructor.
TEST_F(WriterFirstHour, ABackupToAStickThatFillsPartWaySaysSoAndLeavesNothingBehind)
{
    qmSmallDisk stick(160 * 1024);
    if (!stick.IsMounted())
        GTEST_SKIP() << "no small filesystem could be mounted here";
    const qmTempDir& home = qmProgramHomeDir();
    std::string picture(62000, '\0');
    unsigned state = 3;
    for (int i = 0; i < 9; ++i)
    {
        for (char& byte : picture)
        {
            state = state * 1103515245u + 12345u;
            byte = static_cast<char>(state >> 16);
        }
        home.Write(wxString::Format(wxT("Stick/Writing/sketch%02d.jpg"), i), picture);
    }
    qmFileSet* set = BackupScenarioAddSet(wxT("Stick"), wxT("*.jpg"));
    ASSERT_NE(nullptr, set);
    set->m_destination = stick.File(wxT("Sketches.zip"));
    qmFileSets* sets = qmGetProgramFileSets();

    qmDialogAnswerer answers;
    qmFileManagementDialog* manager = BackupScenarioOpenOnSet(set);
    ASSERT_NE(nullptr, manager);
    ASSERT_TRUE(qmClickButton(manager->GetFileSetsPanel(), qmFileSetsPanel::ID_FILESETS_BACK_UP));
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount());
    const wxString told = answers.GetShown()[0].message;
    EXPECT_TRUE(told.StartsWith("Sorry, could not create backup " + stick.File(wxT("Sketches.zip")) + ".")) << told;
    EXPECT_NE(wxNOT_FOUND, told.Find("The archive could not be written: No space left on device")) << told;
    wxArrayString left;
    wxDir::GetAllFiles(stick.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << "left on the stick: " << left[0];
    EXPECT_EQ(manager, BackupScenarioOpenDialog()) << "the manager stays open";

    qmClickWindow(manager->FindWindow(wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupScenarioOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}
