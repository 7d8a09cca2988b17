/*
 * Checks how the drive selection dialog fills its field, which drives it accepts and how each
 * button ends it. The fixture puts a mount table and a settings host of its own in place of the
 * global ones, so the results do not depend on the drives of the machine, and restores the host
 * afterwards. Some tests only transfer data into a dialog that is never shown; others run it
 * modally and press its buttons from a callback.
 */
#include "updates/driveselectiondialog.h"

#include "platform/mounts.h"
#include "toolhost/settingshost.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>

namespace
{
// Stands in for the program's settings. Its external drive starts out empty, and a test sets it
// before it builds a dialog.
class DriveSelectionTestHost : public qmSettingsHost
{
public:
    wxString GetExternalDrive() const override { return external; }
    wxString external;
};

// Two removable drives (listed in this order) and the root, from a mount table of the test.
class DriveSelectionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root entry must not be offered as a drive. The two entries below /media and
        // /run/media are, in the order of the table.
        m_table = m_dir.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n"
                                        "/dev/sdb1 /media/anna/STICK vfat rw 0 0\n"
                                        "/dev/sdc1 /run/media/anna/CARD vfat rw 0 0\n");
        qmSetMountTableFile(m_table);
        // The previous host is kept so that TearDown can put it back.
        m_previous = qmSetSettingsHost(&m_host);
    }
    void TearDown() override
    {
        // The global pointer must leave m_host before the fixture is destroyed, or it would point
        // to a dead object.
        qmSetSettingsHost(m_previous);
        qmSetMountTableFile(wxString());
    }
    // Fills a new dialog from the given text and returns what its field then shows. The dialog is
    // not opened, so the transfer is called by hand.
    wxString Filled(const wxString& typed)
    {
        qmDriveSelectionDialog dialog(nullptr);
        dialog.m_drive = typed;
        dialog.TransferDataToWindow();
        return dialog.m_driveCtrl->GetValue();
    }

    qmTempDir m_dir;
    wxString m_table;
    DriveSelectionTestHost m_host;
    qmSettingsHost* m_previous = nullptr;
};
} // namespace

TEST_F(DriveSelectionFixture, BuildsTheDesignedControls)
{
    qmDriveSelectionDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetName(), wxT("dialog"));
    EXPECT_EQ(dialog.GetTitle(), wxT("Drive Selection"));
    EXPECT_EQ(dialog.GetId(), 20500);
    ASSERT_TRUE(dialog.m_driveCtrl);
    EXPECT_EQ(dialog.m_driveCtrl->GetId(), 20501);
    EXPECT_EQ(dialog.m_driveCtrl->GetName(), wxT("comboBox"));
    EXPECT_EQ(dialog.m_driveCtrl->GetToolTipText(), wxT("The drive to use for settings and work."));
    const std::pair<int, const char*> buttons[] = {{20503, "&Browse..."}, {20502, "Not Required"},
                                                   {wxID_CANCEL, "Cancel"}, {wxID_OK, "OK"}};
    for (const auto& b : buttons)
    {
        wxWindow* button = dialog.FindWindow(b.first);
        ASSERT_TRUE(button) << b.second;
        EXPECT_EQ(button->GetLabel(), b.second);
        EXPECT_FALSE(button->GetToolTipText().empty());
    }
    // The default item is the button that Enter presses.
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
}

TEST_F(DriveSelectionFixture, FillsTheFieldInTheDesignedOrder)
{
    struct Case
    {
        const char* typed;
        const char* external;
        const char* shown;
    };
    // Typed text comes first, then the external drive of the settings, then the first removable
    // drive in the mount table. Each case adds the next stronger source to show that it wins.
    const Case cases[] = {
        {"", "", "/media/anna/STICK"},
        {"", "/media/anna/OTHER", "/media/anna/OTHER"},
        {"/home/anna/typed", "/media/anna/OTHER", "/home/anna/typed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        m_host.external = c.external;
        EXPECT_EQ(Filled(c.typed), c.shown);
    }
    qmDriveSelectionDialog dialog(nullptr);
    dialog.TransferDataToWindow();
    ASSERT_EQ(dialog.m_driveCtrl->GetCount(), 2u);
    EXPECT_EQ(dialog.m_driveCtrl->GetString(1), wxT("/run/media/anna/CARD"));

    // No removable drive: the list is empty and the field too.
    qmSetMountTableFile(m_dir.Write("root-only", "/dev/sda1 / ext4 rw 0 0\n"));
    // The last case above left a drive in the host, which would otherwise fill the field.
    m_host.external.clear();
    EXPECT_EQ(Filled(wxEmptyString), wxEmptyString);
}

TEST_F(DriveSelectionFixture, OkRefusesMissingDrivesAndKeepsTheText)
{
    const wxString missing = m_dir.File("not-plugged-in");
    qmDialogAnswerer answerer;
    bool stayedOpen = false;
    wxString textAfterRefusal;
    qmDriveSelectionDialog dialog(nullptr);
    answerer.Answer(qmDialogAnswerer::SHOW_DIALOG);
    // The callback runs while the dialog is modal. Each answer is queued before its click, because
    // the refusal box blocks the click until it is answered. First an empty field and then a
    // missing folder are refused.
    const int result = qmRunModalWithRealEvents(dialog, [&](wxDialog&) {
        dialog.m_driveCtrl->SetValue(wxEmptyString);
        answerer.Answer(wxID_OK);
        qmClickButton(&dialog, wxID_OK);
        dialog.m_driveCtrl->SetValue(missing);
        answerer.Answer(wxID_OK);
        qmClickButton(&dialog, wxID_OK);
        stayedOpen = dialog.IsModal();
        textAfterRefusal = dialog.m_driveCtrl->GetValue();
        // Once the folder exists, the very same text is accepted, so the refusal depended on the
        // disk and not on the wording.
        wxMkdir(missing);
        qmClickButton(&dialog, wxID_OK);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(textAfterRefusal, missing);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetDrive(), missing);
    ASSERT_EQ(answerer.GetShownCount(), 3u); // the dialog itself and two refusals
    EXPECT_EQ(answerer.GetShown()[1].message, wxT("Sorry, this drive does not exist. Perhaps you forgot to plug it in."));
    EXPECT_EQ(answerer.GetShown()[1].title, wxT("Drive Selection"));
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

TEST_F(DriveSelectionFixture, NotRequiredAndCancelEndTheRun)
{
    for (const bool allow : {true, false})
    {
        SCOPED_TRACE(allow);
        qmDriveSelectionDialog dialog(nullptr);
        dialog.m_allowNotRequired = allow;
        // Starts as the opposite of the expected value, so the check fails if the callback never
        // runs.
        bool enabled = !allow;
        const int result = qmRunModalWithRealEvents(dialog, [&](wxDialog&) {
            // Update events are normally sent when the program is idle; sending them now gives the
            // button its state before it is read.
            dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
            enabled = dialog.FindWindow(20502)->IsEnabled();
            qmClickButton(&dialog, allow ? 20502 : wxID_CANCEL);
        });
        EXPECT_EQ(enabled, allow);
        EXPECT_EQ(result, allow ? 20502 : wxID_CANCEL);
    }
}
