// A backup of a set that holds a file its writer cannot read: the file is named with the reason and left
// out of the archive (an empty entry would be written back over the original by a restore), the rest is
// backed up, and the archive made is whole. Back Up and Make Archive are clicked in the Backup Manager.
#include "inprocess/programsession.h"

#include "filesets/fileset.h"
#include "filesets/filemanagement.h"
#include "filesets/filesetdialogs.h"
#include "filesets/filesetsinstall.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "support/unreadablefile.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/mstream.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>

namespace
{
qmFileManagementDialog* BackupUnreadableOpenDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, qmFileManagementDialog))
            if (!wxPendingDelete.Member(dialog))
                return dialog;
    return nullptr;
}

// A real click on the panel's button, as the writer's.
void BackupUnreadableClick(qmFileSetsPanel* panel, int id)
{
    wxWindow* button = panel->FindWindow(id);
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(button->IsShownOnScreen());
    qmClickWindow(button);
    qmSettleWindows();
}
} // namespace

TEST_F(WriterFirstHour, ABackupLeavesOutAndNamesAFileItCannotReadAndKeepsTheRest)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Letters/Writing/chapter1.txt"), "It was a dark and stormy night.");
    home.Write(wxT("Letters/Writing/notes/people.txt"), "Ann, Ben");
    const wxString secret = home.Write(wxT("Letters/Writing/diary.txt"), "not for the backup to lose");
    ASSERT_TRUE(wxFileName::Mkdir(home.File(wxT("Letters/Backups")), 0700, wxPATH_MKDIR_FULL));
    const wxString destination = home.File(wxT("Letters/Backups/Letters.zip"));
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);

    qmDialogAnswerer answers;
    if (sets->GetCount() == 0)
        answers.Answer(wxID_NO); // the offer of the standard sets
    ASSERT_TRUE(qmProgramCommand(1259));
    qmFileManagementDialog* dialog = BackupUnreadableOpenDialog();
    ASSERT_NE(nullptr, dialog);
    dialog->Raise();
    qmSettleWindows();
    qmFileSetsPanel* panel = dialog->GetFileSetsPanel();

    // A set of the writing folder backed up to a fixed place.
    answers.Answer([&](wxDialog* properties) {
        properties->InitDialog();
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_NAME), wxTextCtrl)
            ->SetValue(wxT("Letters"));
        wxDynamicCast(properties->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_DESTINATION), wxTextCtrl)
            ->SetValue(destination);
        qmClickButton(properties, wxID_OK);
        return int(wxID_OK);
    });
    BackupUnreadableClick(panel, qmFileSetsPanel::ID_FILESETS_ADD_SET);
    qmFileSet* set = sets->FindFileSet(wxT("Letters"));
    ASSERT_NE(nullptr, set);
    answers.Answer([&](wxDialog* filter) {
        filter->InitDialog();
        wxDynamicCast(filter->FindWindow(qmFilterPropertiesDialog::ID_FILTER_TEXT), wxComboBox)
            ->SetValue(home.File(wxT("Letters/Writing")));
        qmClickButton(filter, qmFilterPropertiesDialog::ID_FILTER_OK);
        return int(wxID_OK);
    });
    BackupUnreadableClick(panel, qmFileSetsPanel::ID_FILESETS_ADD_FILTER);
    ASSERT_EQ(1u, set->m_filters.size());
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    {
        qmScopedUnreadableFile unreadable(secret);
        ASSERT_TRUE(unreadable.IsUnreadable());

        // Back Up: the report names the file and why, over a warning; Cancel leaves the viewer closed.
        const size_t before = answers.GetShownCount();
        answers.Answer(wxID_CANCEL);
        BackupUnreadableClick(panel, qmFileSetsPanel::ID_FILESETS_BACK_UP);
        ASSERT_EQ(before + 1, answers.GetShownCount()) << "the click did not reach Back Up";
        const wxString told = answers.GetShown().back().message;
        EXPECT_TRUE(told.StartsWith(wxT("Successfully created backup ") + destination)) << told;
        EXPECT_NE(wxNOT_FOUND, told.Find(wxT("These files could not be read and are not in the archive:\n") +
                                         secret + wxT(" (Permission denied)")))
            << told;

        // Make Archive: the same report, under its own words.
        const wxString made = home.File(wxT("Letters/Backups/Letters-by-hand.zip"));
        answers.Answer(qmAnswerFileChooser(made)).Answer(wxID_OK);
        BackupUnreadableClick(panel, qmFileSetsPanel::ID_FILESETS_MAKE_ARCHIVE);
        ASSERT_EQ(before + 3, answers.GetShownCount()) << "the click did not reach Make Archive";
        const wxString madeTold = answers.GetShown().back().message;
        EXPECT_TRUE(madeTold.StartsWith(wxT("Successfully created archive ") + made)) << madeTold;
        EXPECT_NE(wxNOT_FOUND, madeTold.Find(secret + wxT(" (Permission denied)"))) << madeTold;

        // Both archives hold the readable files whole and nothing of the unreadable one.
        for (const wxString& archive : {destination, made})
        {
            std::map<wxString, std::string> entries = qmReadZipEntries(archive);
            EXPECT_EQ(0u, entries.count(wxT("diary.txt"))) << archive;
            EXPECT_EQ("It was a dark and stormy night.", entries[wxT("chapter1.txt")]) << archive;
            EXPECT_EQ("Ann, Ben", entries[wxT("notes/people.txt")]) << archive;
        }
    }
    EXPECT_EQ("not for the backup to lose", qmReadFileBytes(secret));
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    ASSERT_TRUE(qmClickButton(dialog, wxID_CANCEL));
    qmProgramSettleUntil([] { return BackupUnreadableOpenDialog() == nullptr && wxPendingDelete.IsEmpty(); });
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}
