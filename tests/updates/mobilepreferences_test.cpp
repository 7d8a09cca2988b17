/*
 * Drives the mobile preferences dialog end to end: a fake settings host supplies the current
 * state, the test sets the checkboxes, and a queued click presses OK inside the modal loop. The
 * outcome is read from startup.cnf in a temporary program folder and from the messages that a
 * scripted answerer records. The host has to be installed before the dialog is constructed and
 * stay installed until the dialog is gone, so both are scoped to one test case. A last test covers
 * the status sentences and which controls stay enabled.
 */
#include "updates/mobilepreferencesdialog.h"

#include "toolhost/settingshost.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>


namespace
{
// Answers the host queries from plain public fields, so a test sets the fields first and then
// builds the dialog. The defaults describe a conventional installation: not running from a drive,
// with empty paths.
class MobilePreferencesTestHost : public qmSettingsHost
{
public:
    bool IsRunningFromExternalDrive() const override { return running; }
    wxString GetExternalDrive() const override { return drive; }
    wxString GetSettingsFilePath() const override { return settingsFile; }
    wxString GetAppDir() const override { return programFolder; }
    bool running = false;
    wxString drive;
    wxString settingsFile;
    wxString programFolder;
};

// Installs a host for one scope. qmSetSettingsHost returns the host it replaces, and the
// destructor puts that one back. The scope keeps a bare pointer, so the host must be declared
// before it and thereby destroyed after it.
class MobilePreferencesHostScope
{
public:
    explicit MobilePreferencesHostScope(qmSettingsHost* host) : m_previous(qmSetSettingsHost(host)) {}
    ~MobilePreferencesHostScope() { qmSetSettingsHost(m_previous); }

private:
    qmSettingsHost* m_previous;
};
} // namespace

TEST(MobilePreferences, OkWritesOrDeletesTheStartupFile)
{
    struct Case
    {
        const char* what;
        // portable is the state before the dialog opens, allSettings and remember are the ticks at
        // the moment of OK, and running says whether the program itself runs from the drive.
        bool portable, allSettings, running, remember;
        const char* drive;
        bool startupBefore;
        const char* startupAfter; // null: no file afterwards
        bool restartMessage;
    };
    // The restart message follows a change of the setting, not a change on disk: "on off, nothing
    // to delete" has no file before or after and still expects it. Remembering an empty drive
    // writes no ExternalDrive entry. While running from the drive, an unticked box changes nothing
    // and "old" survives.
    const Case cases[] = {
        {"off off", false, false, false, false, "/media/a/S", false, nullptr, false},
        {"on on", true, true, false, false, "/media/a/S", true, "old", false},
        {"on off deletes", true, false, false, false, "/media/a/S", true, nullptr, true},
        {"on off, nothing to delete", true, false, false, false, "", false, nullptr, true},
        {"off on, not remembered", false, true, false, false, "/media/a/S", false,
         "[Settings]\nConfigLocation=Application Data/Quillmere/settings.cnf\nRunningFromExternalDrive=0\n", true},
        {"off on, remembered", false, true, false, true, "/media/a/S", false,
         "[Settings]\nConfigLocation=Application Data/Quillmere/settings.cnf\nRunningFromExternalDrive=0\n"
         "ExternalDrive=/media/a/S\n", true},
        {"off on, remembered but empty", false, true, false, true, "", false,
         "[Settings]\nConfigLocation=Application Data/Quillmere/settings.cnf\nRunningFromExternalDrive=0\n", true},
        {"running from the drive changes nothing", true, false, true, false, "/media/a/S", true, "old", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        qmTempDir program;
        MobilePreferencesTestHost host;
        host.programFolder = program.Path();
        host.running = c.running;
        host.drive = c.drive;
        // The host has no portable flag of its own; a settings path is what makes the box start
        // ticked. The case with an empty drive expects that tick too.
        host.settingsFile = c.portable ? wxString(wxT("/media/a/S/settings.cnf")) : wxString();
        MobilePreferencesHostScope scope(&host);
        if (c.startupBefore)
            program.Write("startup.cnf", "old");
        qmMobilePreferencesDialog dialog(nullptr);
        dialog.TransferDataToWindow();
        EXPECT_EQ(dialog.m_allSettingsCtrl->GetValue(), c.portable);
        dialog.m_allSettingsCtrl->SetValue(c.allSettings);
        dialog.m_rememberCtrl->SetValue(c.remember);
        qmDialogAnswerer answers;
        // Answers are used up in the order of the dialogs. The first lets the preferences dialog
        // really run, the second closes the restart message, and it is queued just for the cases
        // that expect one.
        answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
        if (c.restartMessage)
            answers.Answer(wxID_OK);
        // ShowModal blocks, so the click has to be queued beforehand; the modal event loop then
        // runs it.
        dialog.CallAfter([&dialog]() { qmClickButton(&dialog, wxID_OK); });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        const wxString startup = program.File("startup.cnf");
        if (c.startupAfter)
            EXPECT_EQ(qmReadFileBytes(startup), c.startupAfter);
        else
            EXPECT_FALSE(wxFileExists(startup));
        EXPECT_EQ(answers.GetShownCount(), c.restartMessage ? 2u : 1u);
        // Index 0 is the preferences dialog itself, so the message is at index 1.
        if (c.restartMessage)
            EXPECT_EQ(answers.GetShown()[1].message, wxT("Settings changed: please restart Quillmere."));
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
}

TEST(MobilePreferences, UnwritableProgramFolderGivesTheFailureMessage)
{
    // A program folder that cannot take the file (it is gone; a superuser could write a read-only one).
    qmTempDir dir;
    const wxString folder = dir.File("gone");
    MobilePreferencesTestHost host;
    host.programFolder = folder;
    MobilePreferencesHostScope scope(&host);
    qmMobilePreferencesDialog dialog(nullptr);
    // The host has no settings path, so ticking the box is a change from off to on and forces an
    // attempt to write startup.cnf.
    dialog.m_allSettingsCtrl->SetValue(true);
    qmDialogAnswerer answers;
    answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
    answers.Answer(wxID_OK);
    dialog.CallAfter([&dialog]() { qmClickButton(&dialog, wxID_OK); });
    // A failed write is reported but still closes the dialog with OK.
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_EQ(answers.GetShownCount(), 2u);
    EXPECT_EQ(answers.GetShown()[1].title, wxT("Message"));
    // Compares just the beginning, because the text after the permissions hint is not fixed here.
    EXPECT_TRUE(answers.GetShown()[1].message.StartsWith(wxT("Sorry, could not write settings to ") + folder + wxT("/startup.cnf") +
                                                         wxT(".\n\nThis may be a permissions error.\n")));
}

TEST(MobilePreferences, StatusTextsAndDriveOptions)
{
    // The first flag selects the external drive sentences and the second tells running from the
    // drive apart from merely using settings there. An empty drive is shown as "unknown".
    EXPECT_EQ(qmMobilePreferencesDialog::GetStatusText(true, true, wxT("/media/a/S"), wxT("/opt/q")),
              wxT("Quillmere is currently running from an external drive (/media/a/S)."));
    EXPECT_EQ(qmMobilePreferencesDialog::GetStatusText(true, false, wxEmptyString, wxT("/opt/q")),
              wxT("Quillmere is using settings on an external drive (unknown)."));
    // The folder does not exist, yet a drive must still be named, here the root.
    EXPECT_EQ(qmMobilePreferencesDialog::GetStatusText(false, false, wxEmptyString, wxT("/definitely/not/mounted")),
              wxT("Quillmere is currently running conventionally, from drive /."));

    for (const bool running : {false, true})
    {
        MobilePreferencesTestHost host;
        host.running = running;
        host.drive = wxT("/media/a/S");
        MobilePreferencesHostScope scope(&host);
        qmMobilePreferencesDialog dialog(nullptr);
        dialog.TransferDataToWindow();
        EXPECT_EQ(dialog.m_driveCtrl->GetValue(), wxT("/media/a/S"));
        // The enabled states are worked out by update events, which normally arrive in idle time.
        // No event loop runs here, so they are forced.
        dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        for (const int id : {20302, 20303, 20304})
            EXPECT_EQ(dialog.FindWindow(id)->IsEnabled(), !running) << id;
        // This control stays usable in both states, unlike the three checked above.
        EXPECT_TRUE(dialog.FindWindow(20305)->IsEnabled());
        EXPECT_EQ(dialog.GetId(), 20300);
    }
}
