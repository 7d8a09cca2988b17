// The updates library's part of the running program: the drive selection at start-up, Mobile Preferences and
// the update check.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "app/crashreport.h"
#include "app/startup.h"
#include "foundation/files/archives.h"
#include "mainwindow/mainframe.h"
#include "foundation/files/paths.h"
#include "platform/launcher.h"
#include "updates/debugreportdialogs.h"
#include "updates/installerwizard.h"

#include "support/dialoganswerer.h"
#include "support/httpserver.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/combobox.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

// Runs the chooser twice, with its first argument true and then false, against answers queued
// beforehand. Each call opens one dialog, which takes the next answer in the queue, so 20502 must
// come back as NotRequired and wxID_CANCEL as Cancel.
TEST_F(WriterFirstHour, TheStartAsksForTheDriveWithTheDriveSelectionDialog)
{
    // The chooser the start-up calls when "startup.cnf" needs a drive it does not know.
    const qmDriveChooser& chooser = qmGetDriveChooser();
    ASSERT_TRUE(chooser);
    qmDialogAnswerer answers;
    answers.Answer(20502);
    answers.Answer(wxID_CANCEL);
    wxString drive;
    EXPECT_EQ(chooser(true, drive), qmDriveChoice::NotRequired);
    EXPECT_EQ(chooser(false, drive), qmDriveChoice::Cancel);
    // Fatal on purpose: the lines below index the list of shown dialogs, which would be out of
    // range if none had come up.
    ASSERT_EQ(answers.GetShownCount(), 2u);
    EXPECT_EQ(answers.GetShown()[0].className, wxT("qmDriveSelectionDialog"));
    EXPECT_EQ(answers.GetShown()[0].title, wxT("Drive Selection"));
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
}

// A local server plays the update site and the program's configuration is pointed at it before the
// menu command runs. The command then goes through three dialogs in a fixed order (selection,
// download progress, hand-over), and the path of the downloaded package is read back out of the
// last one's message.
TEST_F(WriterFirstHour, CheckForUpdatesEndsWithTheHandOverMessageNeverARestart)
{
    qmTestHttpServer server;
    // The three names hang together: the index lists quillmere-2.50.deb, the same name with ".inf"
    // added describes it, and the bare name is the package itself. Renaming one means renaming all
    // three.
    server.Serve("distributions_v2.inf", "[Distributions]\nD1=quillmere-2.50.deb\n");
    server.Serve("quillmere-2.50.deb.inf", "[Info]\nName=Quillmere 2.50\nVersion=2.50\nPlatform=Linux\nUnicode=1\nBits=64\n");
    server.Serve("quillmere-2.50.deb", "the package");
    wxConfigBase* config = qmProgramApp().GetConfig();
    ASSERT_NE(nullptr, config);
    // This goes into the running program's own configuration, not a copy, so the entry is deleted
    // again once the command is done.
    config->Write(wxT("General/UpdateServer"), server.GetBase());

    // Menu items get their enabled state from update events, so these are sent now; otherwise the
    // check below could read a stale state.
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    wxMenuItem* item = qmProgramMainFrame().GetMenuBar()->FindItem(14005);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsEnabled());

    // Created before the command runs, so that a request to the desktop made during it would be in
    // the list checked afterwards.
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);                          // the selection: the one newer package
    answers.Answer(qmDialogAnswerer::SHOW_DIALOG);    // the download's progress
    answers.Answer(wxID_NO);                          // the hand-over: do not open the folder
    EXPECT_TRUE(qmProgramCommand(14005));
    // Exactly three dialogs are needed before going on, since the message of the third is read by
    // index here and again further down.
    ASSERT_EQ(answers.GetShownCount(), 3u);
    EXPECT_EQ(answers.GetShown()[0].className, wxT("wxDownloadSelectionDialog"));
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[2].message.Find(wxT("Quillmere does not install updates itself.")));
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    // Nothing was run and nothing was recorded for the exit.
    EXPECT_TRUE(launcher.GetRequests().empty());
    EXPECT_TRUE(qmProgramApp().GetDownloadedInstallerPath().empty());
    EXPECT_TRUE(qmProgramMainFrame().IsShown());
    config->DeleteEntry(wxT("General/UpdateServer"));

    // The package stays for the writer, in its private folder.
    const wxString shown = answers.GetShown()[2].message;
    // Cuts the path out of the message: all up to and including the first slash is dropped, then
    // all from the line end on. A line ending in "/tmp/x/quillmere-2.50.deb." gives
    // "tmp/x/quillmere-2.50.deb."; the next line drops the last character and puts the leading
    // slash back. This relies on the message having no slash before the path and one closing
    // character after it.
    const wxString path = shown.AfterFirst(wxT('/')).BeforeFirst(wxT('\n'));
    const wxString package = wxT("/") + path.Left(path.length() - 1);
    EXPECT_EQ(qmReadFileBytes(package), "the package");
    // The file goes first, because a folder can be removed only when it is empty.
    wxRemoveFile(package);
    wxRmdir(wxFileName(package).GetPath());
}

// Opens the dialog through its menu command and answers it with a callback, which inspects the
// live dialog and whose return value is the answer. The last check needs an application folder
// that held no "startup.cnf" beforehand.
TEST_F(WriterFirstHour, MobilePreferencesOpensFromTheViewMenuAndCancelWritesNothing)
{
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    wxMenuItem* item = qmProgramMainFrame().GetMenuBar()->FindItem(14004);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsEnabled());
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        // The program does not run from a drive, so it may install itself onto one.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(dialog->FindWindow(20301)->IsEnabled());
        EXPECT_TRUE(dialog->FindWindow(20305)->IsEnabled());
        return wxID_CANCEL;
    });
    EXPECT_TRUE(qmProgramCommand(14004));
    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].className, wxT("qmMobilePreferencesDialog"));
    EXPECT_EQ(answers.GetShown()[0].title, wxT("Mobile Preferences"));
    EXPECT_FALSE(wxFileExists(qmProgramApp().GetAppDir() + wxT("/startup.cnf")));
}

// Builds a report archive by hand in the user's state folder, offers it as the program does, and
// plays the writer in a callback: one file unticked, a note added, OK clicked. What the callback
// sees is copied to locals, since the dialog is not there to ask once the offer returns.
TEST_F(WriterFirstHour, ASavedCrashReportIsReviewedInTheReportDialogBeforeItLeaves)
{
    // What the crash handler left in the state folder, as the next start finds it.
    qmTempDir source;
    // The two arrays run in parallel: the file at one index is stored under the entry name at the
    // same index. Add to both in the same order; the log is second here, which is why row 1 is the
    // one unticked and checked below.
    wxArrayString files, entries;
    files.Add(source.Write(wxT("context.xml"), "<report/>"));
    entries.Add(wxT("context.xml"));
    files.Add(source.Write(wxT("quillmere.log"), "private log"));
    entries.Add(wxT("quillmere.log"));
    const wxString folder = wxGetUserStateFolder();
    // With wxPATH_MKDIR_FULL missing parent folders are made too, and a folder that already exists
    // counts as success.
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString report = folder + wxT("/crash-report.zip");
    ASSERT_TRUE(wxCreateZipArchive(report, files, entries));

    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;
    wxArrayString lines;
    bool reviewed = false;
    answers.Answer([&lines, &reviewed](wxDialog* dialog) {
        auto* review = dynamic_cast<VeltraneDebugReportDialog*>(dialog);
        // Any other dialog is cancelled and leaves the flag false, so the test fails at the check
        // on it and not inside the callback.
        if (!review)
            return static_cast<int>(wxID_CANCEL);
        reviewed = true;
        // Fills the controls from the dialog's data first, so that the list has its rows before
        // they are copied and one is unticked.
        review->TransferDataToWindow();
        lines = review->GetFileList()->GetStrings();
        review->GetFileList()->Check(1, false); // the log stays home
        review->GetNotesCtrl()->SetValue(wxT("Saving the outline."));
        qmClickButton(review, wxID_OK);
        return static_cast<int>(wxID_OK);
    });
    answers.SetFallback(wxID_OK); // the note about a message kept for later, when no mail program answers
    qmOfferSavedCrashReport(folder, &qmProgramMainFrame());

    // A lower bound only, because the fallback may have answered a further note after the review.
    ASSERT_GE(answers.GetShownCount(), 1u);
    EXPECT_TRUE(reviewed);
    EXPECT_TRUE(answers.GetShown()[0].title.StartsWith(wxT("Debug report \"")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], wxT("quillmere.log (log file)"));
    // Offered once: the report is gone, handed to the mail program or kept as a message.
    EXPECT_FALSE(wxFileExists(report));
    // Which of the two happens depends on the session: a mail program was asked for, or the
    // message was kept beside the place of the report.
    EXPECT_TRUE(!launcher.GetRequests().empty() || wxFileExists(folder + wxT("/crash-report.eml")));
}

// Makes a small mobile archive and an empty folder that serves as the drive, then walks the wizard
// page by page from Mobile Preferences. The queued answers follow the order of the dialogs: the
// preferences, the wizard, and the question about the drive.
TEST_F(WriterFirstHour, MobilePreferencesInstallsAMobileArchiveOntoADriveThroughTheWizard)
{
    qmTempDir dir;
    wxMkdir(dir.File("archives"));
    {
        // The inner block makes sure both streams are closed, and the archive complete on disk,
        // before the wizard looks for it.
        wxFileOutputStream file(dir.File("archives/mobile.zip"));
        wxZipOutputStream zip(file);
        zip.PutNextEntry(wxT("version.inf"));
        // The folder checked at the end, "Linux/Quillmere 2.43", agrees with the platform and name
        // given here, so change them together.
        const std::string info = "[Info]\nName=Quillmere 2.43\nVersion=2.43\nPlatform=Linux\nBits=64\n";
        zip.Write(info.data(), info.size());
        zip.PutNextEntry(wxT("quillmere"));
        // 7 is the length of "program" without its closing zero byte.
        zip.Write("program", 7);
        zip.Close();
    }
    const wxString drive = dir.File("stick");
    wxMkdir(drive);
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(dialog->FindWindow(20301)->IsEnabled());
        qmClickButton(dialog, 20301);
        return int(wxID_CANCEL);
    });
    answers.Answer([&](wxDialog* shown) {
        auto* wizard = wxDynamicCast(shown, qmInstallerWizard);
        if (!wizard)
            return int(wxID_CANCEL);
        EXPECT_EQ(wizard->GetId(), 20400);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_sourcePage);
        wizard->m_sourcePage->m_archiveCtrl->SetValue(true);
        wizard->m_sourcePage->m_archiveFolderCtrl->SetValue(dir.File("archives"));
        // The page is checked after each step, because a page that refuses to move on would leave
        // the later values set on a page not in front. The location page is passed with what it
        // already holds.
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_locationPage);
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_destinationPage);
        wizard->m_destinationPage->m_driveCtrl->SetValue(drive);
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_finalPage);
        return int(wxID_OK);
    });
    answers.Answer(wxID_YES); // the folder is not on a removable drive; the progress closes by itself
    EXPECT_TRUE(qmProgramCommand(14004));
    qmSettleWindows();
    EXPECT_EQ(answers.GetShown()[1].className, wxT("qmInstallerWizard"));
    EXPECT_EQ(answers.GetShown()[1].title, wxT("Mobile Installation"));
    const wxString folder = drive + wxT("/Applications/Quillmere/Linux/Quillmere 2.43");
    EXPECT_TRUE(wxFileExists(folder + wxT("/quillmere")));
    EXPECT_TRUE(wxFileExists(folder + wxT("/startup.cnf")));
    EXPECT_TRUE(wxFileExists(drive + wxT("/quillmere-linux")));
    EXPECT_TRUE(wxDirExists(drive + wxT("/Application Data/Quillmere")));
    // No wizard may stay registered as the current one after it has closed.
    EXPECT_EQ(qmInstallerWizard::GetInstallerWizard(), nullptr);
    // The wizard never starts what it installed, and Cancel on the preferences writes no start-up file.
    EXPECT_FALSE(wxFileExists(qmProgramApp().GetAppDir() + wxT("/startup.cnf")));
}
