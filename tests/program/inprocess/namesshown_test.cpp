// Names shown as they stand: the archive viewer shows the folder a backup came from with its "&" (a label
// took "Værøy & 北京" for a mnemonic and showed "Værøy  北京"), and the Workspace box of the Workspaces page
// shows no name once the last workspace is deleted; a web page is painted again where a message box stood.
#include "inprocess/programsession.h"

#include "desktop/home/webengine.h"
#include "desktop/home/workspaces.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filesetsinstall.h"
#include "filesets/filemanagement.h"
#include "filesets/workspaces.h"
#include "filesets/zipfilemaker.h"
#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace
{
qmFileManagementDialog* NamesShownBackupManager()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, qmFileManagementDialog))
            if (!wxPendingDelete.Member(dialog))
                return dialog;
    return nullptr;
}
} // namespace

TEST_F(WriterFirstHour, TheArchiveViewerShowsTheOriginalFolderWithItsAmpersand)
{
    const qmTempDir& home = qmProgramHomeDir();
    const wxString folder = home.File(wxString::FromUTF8("V\xC3\xA6r\xC3\xB8y & \xE5\x8C\x97\xE4\xBA\xAC"));
    home.Write(wxString::FromUTF8("V\xC3\xA6r\xC3\xB8y & \xE5\x8C\x97\xE4\xBA\xAC/letters.txt"), "Dear Ann");
    const wxString archive = home.File(wxT("Travels.zip"));
    wxArrayString paths;
    paths.Add(folder + wxT("/letters.txt"));
    wxString root;
    qmFileSet::GetCommonRoot(root, paths);
    ASSERT_EQ(folder, root);
    cnZipFileMaker maker;
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(root));
    ASSERT_TRUE(maker.CreateBackupArchive(archive, root, paths));

    // Backup Manager > Restore From Archive, the archive typed into the viewer's Archive box and Enter.
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    qmDialogAnswerer answers;
    if (sets->GetCount() == 0)
        answers.Answer(wxID_NO);
    ASSERT_TRUE(qmProgramCommand(1259));
    qmFileManagementDialog* manager = NamesShownBackupManager();
    ASSERT_NE(nullptr, manager);
    wxString shownRoot;
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        auto* path = wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_PATH), wxTextCtrl);
        ASSERT_NE(nullptr, path);
        qmClickWindow(path);
        path->SelectAll();
        qmTypeText(archive);
        qmPressKey(WXK_RETURN);
        qmSettleWindows();
        auto* label = wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_ROOT), wxStaticText);
        ASSERT_NE(nullptr, label);
        shownRoot = label->GetLabelText();
        qmPressKey(WXK_ESCAPE);
    });
    wxWindow* restore = manager->GetFileSetsPanel()->FindWindow(qmFileSetsPanel::ID_FILESETS_RESTORE);
    ASSERT_NE(nullptr, restore);
    qmClickWindow(restore);
    qmSettleWindows();
    EXPECT_EQ(folder, shownRoot);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_TRUE(qmClickButton(manager, wxID_CANCEL));
    qmProgramSettleUntil([] { return NamesShownBackupManager() == nullptr && wxPendingDelete.IsEmpty(); });
}

TEST_F(WriterFirstHour, TheWorkspaceBoxShowsNoNameOnceTheLastWorkspaceIsDeleted)
{
    // A page of its own list, so that the workspace deleted is the last one.
    qmFileConfigurations list;
    qmWorkspacesPanel::SetWorkspaceList(&list);
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Organizer"), wxDefaultPosition, wxSize(420, 640));
    auto* page = new qmWorkspacesPanel(frame);
    frame->Show();
    frame->Raise();
    qmSettleWindows();
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        static_cast<wxTextEntryDialog*>(dialog)->SetValue(wxT("Harbour book"));
        return int(wxID_OK);
    });
    qmClickWindow(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_ADD));
    qmSettleWindows();
    ASSERT_EQ(1u, list.GetCount()) << "the click did not reach Add";
    wxComboBox* box = page->GetWorkspaceChoice();
    EXPECT_EQ(wxT("Harbour book"), box->GetValue());

    qmClickWindow(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_DELETE));
    qmSettleWindows();
    EXPECT_EQ(0u, list.GetCount()) << "the click did not reach Delete";
    EXPECT_EQ(wxEmptyString, box->GetValue());
    EXPECT_EQ(0u, box->GetCount());
    EXPECT_EQ(wxEmptyString, static_cast<wxTextCtrl*>(page->FindWindow(qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK))
                                 ->GetValue());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    frame->Destroy();
    qmSettleWindows();
    qmWorkspacesPanel::SetWorkspaceList(nullptr);
    qmProgramMainFrame().UpdateWorkspacesMenu();
}

TEST_F(WriterFirstHour, TheWebEngineStartsWithoutTheCompositingThatLeftGreyRectangles)
{
    // A web page under a message box painted again only where the engine's accelerated compositing is off
    // (a grey rectangle stayed where the box stood until the page was reloaded). The engine takes the
    // choice when it starts: the program makes it before the first page.
    if (!qmWebEngineModuleFound())
        GTEST_SKIP() << "no web engine module in this build";
    qmGetWebEngine();
    wxString value;
    ASSERT_TRUE(wxGetEnv(wxT("WEBKIT_DISABLE_COMPOSITING_MODE"), &value));
    EXPECT_FALSE(value.empty());
}
