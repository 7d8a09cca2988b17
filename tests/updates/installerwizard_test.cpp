/*
 * Exercises installing the program onto a drive, first by calling qmInstallOntoDrive directly and
 * at the end by walking through the wizard's pages. The fixture gives each test a temporary
 * directory with an ordinary folder as the drive, and the tests put their archives or program
 * folder beside it and then compare the files left on the drive with expected text. Message boxes
 * are answered in advance through qmDialogAnswerer, so answers must be queued in the order the
 * boxes come up. The drive folder is not a removable mount, so a run that accepts the drive needs
 * wxID_YES first. Some tests supply their own progress dialog through the request, to record the
 * updates or to stop the run.
 */
#include "updates/installerwizard.h"

#include "foundation/files/fileops.h"
#include "platform/desktoplink.h"
#include "platform/mounts.h"
#include "support/dialoganswerer.h"
#include "support/httpserver.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Builds a zip in memory from pairs of entry name and contents. Entries are stored in the order
// given, which the abort test relies on when it expects the third file to be absent.
std::string WizZipBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        for (const auto& e : entries)
        {
            zip.PutNextEntry(wxString::FromUTF8(e.first.c_str()));
            zip.Write(e.second.data(), e.second.size());
        }
        // Close writes the zip's central directory. The bytes are copied out only after it,
        // because without that directory the archive would be incomplete.
        zip.Close();
    }
    // The string gets its full length first, since CopyTo fills an existing buffer and does not
    // enlarge it.
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Gives the text of a version file, which the tests store as version.inf in an archive or program
// folder, or beside an archive as <archive>.inf. It ends in a newline, so a caller can append
// further keys to the same [Info] section.
std::string WizInfo(const char* name, const char* platform, const char* bits = "32")
{
    return std::string("[Info]\nName=") + name + "\nVersion=2.43\nPlatform=" + platform + "\nBits=" + bits + "\n";
}

// Returns a marker instead of an empty string when the file cannot be opened or read, so a failed
// comparison tells an absent file from an empty one. Binary mode keeps line ends as they are on
// disk.
std::string WizRead(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return "<missing>";
    return std::string(text.utf8_str());
}

// The location is an archive's path or, for the web source, its URL. The version is the same for
// every distribution made here, so tests that need to tell copies apart do it by name.
wxDistribution WizDistribution(const wxString& name, const wxString& platform, const wxString& location)
{
    wxDistribution d;
    d.m_name = name;
    d.m_platform = platform;
    d.m_version = wxT("2.43");
    d.m_location = location;
    return d;
}

// Counts its steps and reports "stop" at the given one.
class WizStoppingProgress : public wxProgressDialog
{
public:
    // The installation deletes the dialog: the steps are counted outside it.
    WizStoppingProgress(int stopAt, int& steps)
        : wxProgressDialog(wxT("Installing"), wxT("Installing"), 100, nullptr, wxPD_CAN_ABORT), m_stopAt(stopAt),
          m_steps(steps)
    {
    }
    // Returning false is how a progress dialog asks for the work to stop. The base class's own
    // answer is dropped, so the count alone decides: with m_stopAt 2 and steps starting at 0, the
    // first call returns true and the second false. A stop of -1 is never reached, because the
    // count is already 1 at the first comparison.
    bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        ++m_steps;
        wxProgressDialog::Update(value, message, skip);
        return m_steps != m_stopAt;
    }

private:
    int m_stopAt;
    int& m_steps;
};

// Holds the temporary directory, the mount table and the drive folder shared by the tests. The
// helpers turn short descriptions into archives and requests below that directory, so nothing
// depends on the machine's real drives.
class InstallerWizardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table has a root file system and one stick under /media. The drive folder used by
        // the tests is neither of these mount points, which is why the installation asks before
        // writing to it, while the stick is what the wizard's destination page suggests.
        m_table = m_dir.Write("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/anna/STICK vfat rw 0 0\n");
        qmSetMountTableFile(m_table);
        m_drive = m_dir.File("drive");
        wxMkdir(m_drive);
    }
    // The table path is set through a free function and is not owned by the fixture, so it must be
    // replaced here or it would go on pointing into this test's temporary directory.
    void TearDown() override { qmSetMountTableFile(wxString()); }

    wxString Archive(const wxString& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        return m_dir.Write(wxT("archives/") + name, WizZipBytes(entries));
    }
    // Every distribution is marked as checked. The flags run parallel to the distributions, so one
    // has to be pushed for each entry added.
    qmDriveInstallRequest Request(qmDriveInstallSource source, std::vector<wxDistribution> list)
    {
        qmDriveInstallRequest request;
        request.drive = m_drive;
        request.source = source;
        for (const wxDistribution& d : list)
        {
            request.distributions.Add(d);
            request.checked.push_back(true);
        }
        return request;
    }
    wxString OnDrive(const wxString& rel) const { return m_drive + wxT("/") + rel; }
    // Joins the texts of all the boxes shown so far, so a test can look for a phrase without
    // knowing which box carried it, and can print the whole exchange when it fails.
    static wxString Messages(const qmDialogAnswerer& answers)
    {
        wxString all;
        for (const auto& shown : answers.GetShown())
            all << shown.message << wxT("|");
        return all;
    }

    qmTempDir m_dir;
    wxString m_table;
    wxString m_drive;
};
} // namespace

// Covers the ways out before any copying: no drive given, a drive folder that does not exist, and
// an existing folder that the user declines. Each must show exactly one box, return false and
// leave the drive without files.
TEST_F(InstallerWizardFixture, DriveChecksRefuseBeforeWritingAnything)
{
    struct Case
    {
        const char* drive;
        std::vector<int> answers;
        bool result;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", {wxID_OK}, false, "Please select a drive and make sure it is plugged in."},
        {"missing", {wxID_OK}, false, "Please select a drive and make sure it is plugged in."},
        {"drive", {wxID_NO}, false, "Are you sure you want to install to "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drive);
        qmDriveInstallRequest request = Request(qmINSTALL_FROM_ARCHIVE, {WizDistribution("Q", "Linux", "x.zip")});
        // The empty case is passed on as an empty string and is not joined to the temporary
        // directory, so it really tests a request with no drive selected.
        request.drive = *c.drive ? m_dir.File(c.drive) : wxString();
        qmDialogAnswerer answers;
        for (int a : c.answers)
            answers.Answer(a);
        EXPECT_EQ(qmInstallOntoDrive(request, nullptr), c.result);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(c.message)) << answers.GetShown()[0].message;
        EXPECT_EQ(answers.GetShown()[0].title, wxT("Mobile Install"));
    }
    // Looks for files at any depth, hidden ones included. One check after the loop is enough,
    // because the cases share the same drive folder and a file left by any of them would still be
    // there.
    wxArrayString written;
    wxDir::GetAllFiles(m_drive, &written, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    EXPECT_TRUE(written.empty());
}

// Follows a whole installation of the running copy: program folder, executable, start-up file,
// settings folder and launcher, and then the refusal of a destination inside the source.
TEST_F(InstallerWizardFixture, RunningCopyIsCopiedWithProgramStartupAndLauncher)
{
    const wxString program = m_dir.File("program");
    m_dir.Write("program/Resources/a.txt", "resource");
    m_dir.Write("program/.hidden", "h");
    // The executable lies outside the program folder and has another name, so finding it as
    // "quillmere" in the installed folder shows that it was copied separately and renamed.
    const wxString exe = m_dir.Write("bin/quillmere-real", "#!/bin/sh\n");
    // A launcher is already on the drive. The exact comparison further down therefore also proves
    // that an old one is replaced, not kept or appended to.
    m_dir.Write("drive/quillmere-linux", "old launcher");

    const wxDistribution running = qmRunningCopyDistribution(program);
    EXPECT_EQ(running.m_name, wxT("Quillmere 2.43"));
    EXPECT_EQ(running.m_platform, wxT("Linux"));
    EXPECT_EQ(running.m_location, program);
    qmDriveInstallRequest request = Request(qmINSTALL_FROM_RUNNING, {running});
    request.executablePath = exe;
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES); // not on a removable drive
    ASSERT_TRUE(qmInstallOntoDrive(request, nullptr)) << Messages(answers);
    EXPECT_FALSE(Messages(answers).Contains(wxT("Sorry"))) << Messages(answers);

    const wxString folder = OnDrive(wxT("Applications/Quillmere/Linux/Quillmere 2.43"));
    EXPECT_EQ(WizRead(folder + wxT("/Resources/a.txt")), "resource");
    EXPECT_EQ(WizRead(folder + wxT("/.hidden")), "h");
    EXPECT_EQ(WizRead(folder + wxT("/quillmere")), "#!/bin/sh\n");
    // The settings path carries no mount point, so the start-up file stays valid when the drive
    // turns up under another path.
    EXPECT_EQ(WizRead(folder + wxT("/startup.cnf")),
              "[Settings]\nConfigLocation=Application Data/Quillmere/settings.cnf\nRunningFromExternalDrive=1\n");
    EXPECT_TRUE(wxDirExists(OnDrive(wxT("Application Data/Quillmere"))));
    // The launcher works out its own folder when it runs, for the same reason, and hands its
    // arguments on to the program. The quotes matter because the folder name "Quillmere 2.43"
    // contains a space.
    EXPECT_EQ(WizRead(OnDrive(wxT("quillmere-linux"))),
              "#!/bin/sh\n# A script to run Quillmere\n"
              "QUILLMEREDIR=\"$(cd \"$(dirname \"$0\")\" && pwd)/Applications/Quillmere/Linux/Quillmere 2.43\"\n"
              "export QUILLMEREDIR\nexec \"$QUILLMEREDIR/quillmere\" \"$@\"\n");
    struct stat info;
    ASSERT_EQ(stat(OnDrive(wxT("quillmere-linux")).fn_str(), &info), 0);
    // Without the execute bits the launcher could not be started directly from the drive.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    // Only a Linux copy was installed here, and no autorun.inf is expected for it.
    EXPECT_FALSE(wxFileExists(OnDrive(wxT("autorun.inf"))));

    // A destination inside the program folder would copy the program into itself.
    qmDriveInstallRequest inside = Request(qmINSTALL_FROM_RUNNING, {running});
    inside.drive = program + wxT("/Resources");
    qmDialogAnswerer refusal;
    // The drive question still comes first and is accepted. The second answer closes the refusal,
    // which must come before any folder is made inside the program.
    refusal.Answer(wxID_YES).Answer(wxID_OK);
    EXPECT_FALSE(qmInstallOntoDrive(inside, nullptr));
    EXPECT_TRUE(Messages(refusal).Contains(wxT("Please choose a folder outside the program folder.")));
    EXPECT_FALSE(wxDirExists(program + wxT("/Resources/Applications")));
}

// Without the running program's file (gone, unreadable) the running copy is not installed: a drive with
// the program folder's files alone would not start, and the wizard must not say it was installed.
TEST_F(InstallerWizardFixture, ARunningCopyWhoseProgramCannotBeReadIsRefusedWithAWord)
{
    const wxString program = m_dir.File("program");
    m_dir.Write("program/Resources/a.txt", "resource");
    // Two ways to have no program file: no path at all, and a path to a file that does not exist.
    // Both must end in the same message and leave no "quillmere" in the installed folder.
    for (const wxString& missing : {wxString(), m_dir.File("bin/gone")})
    {
        qmDriveInstallRequest request = Request(qmINSTALL_FROM_RUNNING, {qmRunningCopyDistribution(program)});
        request.executablePath = missing;
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES).Answer(wxID_OK); // not on a removable drive; the refusal
        EXPECT_FALSE(qmInstallOntoDrive(request, nullptr)) << missing;
        EXPECT_TRUE(Messages(answers).Contains(wxT("Sorry, the running program's file could not be read")))
            << Messages(answers);
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Quillmere 2.43/quillmere"))));
    }
}

// The progress of a running copy follows the bytes written, and reaches its end only when the program
// is on the drive whole: a box at its end waits for Close, and the copy must not wait with it.
TEST_F(InstallerWizardFixture, RunningCopyProgressFollowsTheBytesAndEndsWhenAllIsWritten)
{
    const wxString program = m_dir.File("program");
    // The sizes are chosen for the limits checked at the end. The dictionary has 300000 bytes and
    // the program 5242880, so of 5542880 bytes the program is about 95 percent and everything
    // before it about 5 percent.
    m_dir.Write("program/Dictionaries/en.dic", std::string(300000, 'd'));
    const std::string programBytes(5u << 20, 'p');
    const wxString exe = m_dir.Write("bin/quillmere-real", programBytes);
    const wxString installed = OnDrive(wxT("Applications/Quillmere/Linux/Quillmere 2.43/quillmere"));

    // Records each update in vectors that belong to the test, because the installation deletes the
    // dialog before the results are examined. wxPD_AUTO_HIDE keeps the real dialog from waiting
    // for a click once it reaches its maximum.
    class RecordingProgress : public wxProgressDialog
    {
    public:
        RecordingProgress(int maximum, std::vector<int>& values, std::vector<wxString>& messages,
                          std::function<void()> atEnd)
            : wxProgressDialog(wxT("Installing"), wxT("Installing"), maximum, nullptr, wxPD_CAN_ABORT | wxPD_AUTO_HIDE),
              m_values(values), m_messages(messages), m_atEnd(std::move(atEnd))
        {
        }
        bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
        {
            m_values.push_back(value);
            m_messages.push_back(message);
            // The hook runs before the base class handles the final value, so it sees the drive as
            // it is at the moment the end is announced.
            if (value == GetRange())
                m_atEnd();
            return wxProgressDialog::Update(value, message, skip);
        }

    private:
        std::vector<int>& m_values;
        std::vector<wxString>& m_messages;
        std::function<void()> m_atEnd;
    };
    std::vector<int> values;
    std::vector<wxString> messages;
    // Stays 0 if the end is never reported, which makes the size comparison below fail.
    size_t sizeAtEnd = 0;
    qmDriveInstallRequest request = Request(qmINSTALL_FROM_RUNNING, {qmRunningCopyDistribution(program)});
    request.executablePath = exe;
    int maximum = 0;
    request.makeProgress = [&](int range, wxWindow*) {
        maximum = range;
        // The installed file is opened afresh and read here, so bytes still held in the writer's
        // buffer would be missing from the count.
        return new RecordingProgress(range, values, messages, [&] { sizeAtEnd = WizRead(installed).size(); });
    };
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES); // not on a removable drive
    ASSERT_TRUE(qmInstallOntoDrive(request, nullptr)) << Messages(answers);
    // The one box is the drive question.
    EXPECT_EQ(answers.GetShownCount(), 1u) << "no box waits for the writer";

    EXPECT_EQ(WizRead(installed), programBytes);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), maximum);
    EXPECT_EQ(sizeAtEnd, programBytes.size()) << "the end is told after the program is written";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // The bar moves while the program is written, in proportion to its share of the bytes.
    std::vector<int> duringProgram;
    // Values and messages are pushed together in Update, so the same index in both vectors belongs
    // to one call.
    for (size_t i = 0; i < values.size(); ++i)
        if (messages[i] == wxT("Writing quillmere"))
            duringProgram.push_back(values[i]);
    // If the bar moved once per file, there would be a single value here. With the sizes above,
    // writing the program starts near 5 percent and so stays below a tenth at first, then passes
    // nine tenths. The last of these values must still be short of the maximum, which is kept for
    // when the file is complete.
    ASSERT_GE(duringProgram.size(), 5u);
    EXPECT_LT(duringProgram.front(), maximum / 10);
    EXPECT_GT(duringProgram.back(), maximum * 9 / 10);
    EXPECT_LT(duringProgram.back(), maximum);
}

// Installs four archives for three platforms in one request and checks where each platform's
// start-up file goes and which files appear in the drive's root, once with the icon and label
// wanted and once without.
TEST_F(InstallerWizardFixture, ArchivesOfEachPlatformGetTheirStartupFilesAndDriveFiles)
{
    const wxString linux = Archive(wxT("l.zip"), {{"quillmere", "L"}});
    const wxString mac = Archive(wxT("m.zip"), {{"Quillmere.app/Contents/MacOS/quillmere", "M"}});
    const wxString win1 = Archive(wxT("w1.zip"), {{"quillmere.exe", "W1"}, {"quillmere.ico", "ICON1"}});
    // Both Windows archives contain quillmere.ico with different contents, so the text found on
    // the drive tells which copy supplied the icon.
    const wxString win2 = Archive(wxT("w2.zip"), {{"quillmere.exe", "W2"}, {"quillmere.ico", "ICON2"}});
    for (bool icon : {true, false})
    {
        SCOPED_TRACE(icon);
        // The drive is emptied between the passes. The first pass leaves quillmere.ico and
        // autorun.inf behind, and the second one expects neither.
        wxFileName::Rmdir(m_drive, wxPATH_RMDIR_RECURSIVE);
        wxMkdir(m_drive);
        qmDriveInstallRequest request = Request(qmINSTALL_FROM_ARCHIVE, {WizDistribution("Q L", "Linux", linux),
                                                                         WizDistribution("Q M", "Mac", mac),
                                                                         WizDistribution("Q 2.43 Mobile", "Windows", win1),
                                                                         WizDistribution("Q 2.50 Mobile", "Windows", win2)});
        request.iconAndLabel = icon;
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        ASSERT_TRUE(qmInstallOntoDrive(request, nullptr)) << Messages(answers);
        EXPECT_EQ(WizRead(OnDrive(wxT("Applications/Quillmere/Linux/Q L/quillmere"))), "L");
        EXPECT_TRUE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Q L/startup.cnf"))));
        // In a Mac application bundle the start-up file belongs beside the executable, not in the
        // distribution's top folder as on the other two platforms.
        EXPECT_TRUE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Mac/Q M/Quillmere.app/Contents/MacOS/startup.cnf"))));
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Mac/Q M/startup.cnf"))));
        EXPECT_TRUE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Windows/Q 2.43 Mobile/startup.cnf"))));
        // Only the later Windows copy gets the shortcut, shown under its whole name.
        qmDesktopLink shortcut;
        ASSERT_TRUE(qmReadDesktopLink(OnDrive(wxT("Q 2.50 Mobile.desktop")), shortcut));
        EXPECT_EQ(shortcut.name, wxT("Q 2.50 Mobile"));
        EXPECT_EQ(shortcut.comment, wxT("Q 2.50 Mobile"));
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("Q 2.43 Mobile.desktop"))));
        // A launcher script is made for Linux alone; the Windows copy has its shortcut instead.
        EXPECT_TRUE(wxFileExists(OnDrive(wxT("quillmere-linux"))));
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("quillmere-mac"))));
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("quillmere-windows"))));
        if (icon)
        {
            EXPECT_EQ(WizRead(OnDrive(wxT("quillmere.ico"))), "ICON2");
            EXPECT_EQ(WizRead(OnDrive(wxT("autorun.inf"))), "[autorun]\nicon=quillmere.ico\nlabel=Q 2.50 Mobile\n");
        }
        else
        {
            EXPECT_FALSE(wxFileExists(OnDrive(wxT("quillmere.ico"))));
            EXPECT_FALSE(wxFileExists(OnDrive(wxT("autorun.inf"))));
        }
    }
}

// Each case passes the drive question and must then fail with one error box, return false and
// leave no launcher on the drive.
TEST_F(InstallerWizardFixture, RefusalsStopTheInstallation)
{
    const wxString good = Archive(wxT("good.zip"), {{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}});
    const wxString escaping = Archive(wxT("bad.zip"), {{"../outside.txt", "X"}});
    // A stopAt of -1 lets the progress run on, and readOnlyDrive blocks the place where the
    // program folders go. The message is looked for as a part of the box's text, so a case may
    // give only the fixed portion.
    struct Case
    {
        const char* what;
        wxDistribution distribution;
        int stopAt;
        bool readOnlyDrive;
        const char* message;
    };
    // Name and platform both become folder names, so both are checked. A name with ".." would
    // leave the program folder, and one with a leading dot would be hidden. Quotes or "$(" in a
    // platform would be interpreted by the shell, because the path is written between double
    // quotes in the launcher script.
    const std::vector<Case> cases = {
        {"climbing name", WizDistribution("../../x", "Linux", good), -1, false,
         "Sorry, the distribution name ../../x cannot be used as a folder name."},
        {"quoted platform", WizDistribution("Q", "Lin\"$(id)\"", good), -1, false,
         "Sorry, the distribution name Lin\"$(id)\" cannot be used as a folder name."},
        {"hidden name", WizDistribution(".Q", "Linux", good), -1, false, "cannot be used as a folder name."},
        {"aborted", WizDistribution("Q", "Linux", good), 2, false, "Sorry, could not unarchive from "},
        {"unsafe entry", WizDistribution("Q", "Linux", escaping), -1, false, "Sorry, could not unarchive from "},
        {"unwritable drive", WizDistribution("Q", "Linux", good), -1, true, "Sorry, could not make folder "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxFileName::Rmdir(m_drive, wxPATH_RMDIR_RECURSIVE);
        wxMkdir(m_drive);
        if (c.readOnlyDrive) // a file where the folder must go: refused even for the superuser
            m_dir.Write("drive/Applications", "in the way");
        qmDriveInstallRequest request = Request(qmINSTALL_FROM_ARCHIVE, {c.distribution});
        int steps = 0;
        request.makeProgress = [&](int maximum, wxWindow*)
        {
            // The progress range is the number of entries in the archive, 3 for the good one and 1
            // for the other. This is checked only in cases that get as far as making a dialog.
            EXPECT_EQ(maximum, c.distribution.m_location == good ? 3 : 1);
            return new WizStoppingProgress(c.stopAt, steps);
        };
        qmDialogAnswerer answers;
        // The first answer accepts the drive, the second closes the error box.
        answers.Answer(wxID_YES).Answer(wxID_OK);
        EXPECT_FALSE(qmInstallOntoDrive(request, nullptr));
        ASSERT_EQ(answers.GetShownCount(), 2u);
        EXPECT_TRUE(answers.GetShown()[1].message.Contains(c.message)) << answers.GetShown()[1].message;
        EXPECT_EQ(answers.GetShown()[1].title, wxT("Mobile Install"));
        EXPECT_FALSE(wxFileExists(m_dir.File("outside.txt")));
        EXPECT_FALSE(wxFileExists(OnDrive(wxT("quillmere-linux"))));
        if (c.stopAt > 0)
        {
            // Exactly two updates show that the work ended at the refused one and did not carry
            // on. c.txt is the third entry, so it must not have been written.
            EXPECT_EQ(steps, c.stopAt);
            EXPECT_FALSE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Q/c.txt"))));
        }
    }
}

// Installs once from a local web server, then repeats with an address that the server does not
// serve, to show that a failed download makes the result false but does not keep the start-up
// files from being written.
TEST_F(InstallerWizardFixture, WebSourceDownloadsAndAFailedDownloadStillWritesStartupFiles)
{
    qmTestHttpServer server;
    ASSERT_TRUE(server.IsOk());
    server.Serve("mobile.zip", WizZipBytes({{"quillmere", "from the web"}}));
    {
        qmDriveInstallRequest request =
            Request(qmINSTALL_FROM_WEB, {WizDistribution("Q Web", "Linux", server.GetUrl("mobile.zip"))});
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES).Answer(qmDialogAnswerer::SHOW_DIALOG);
        ASSERT_TRUE(qmInstallOntoDrive(request, nullptr)) << Messages(answers);
        EXPECT_EQ(WizRead(OnDrive(wxT("Applications/Quillmere/Linux/Q Web/quillmere"))), "from the web");
    }
    // The first of two is missing on the server: the second is skipped, both start-up files are tried.
    wxMakeFolderPath(OnDrive(wxT("Applications/Quillmere/Linux/Q Two")));
    qmDriveInstallRequest request = Request(qmINSTALL_FROM_WEB, {WizDistribution("Q Web", "Linux", server.GetUrl("gone.zip")),
                                                                 WizDistribution("Q Two", "Linux", server.GetUrl("mobile.zip"))});
    // The first installation left this file behind. With it removed, finding it again proves that
    // the failed run wrote it.
    wxRemoveFile(OnDrive(wxT("Applications/Quillmere/Linux/Q Web/startup.cnf")));
    qmDialogAnswerer answers;
    // One answer more than in the successful run: the last closes the message about the failed
    // download.
    answers.Answer(wxID_YES).Answer(qmDialogAnswerer::SHOW_DIALOG).Answer(wxID_OK);
    EXPECT_FALSE(qmInstallOntoDrive(request, nullptr));
    EXPECT_TRUE(Messages(answers).Contains(wxT("Sorry, could not download ") + server.GetUrl("gone.zip")));
    EXPECT_FALSE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Q Two/quillmere"))));
    EXPECT_TRUE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Q Web/startup.cnf"))));
    EXPECT_TRUE(wxFileExists(OnDrive(wxT("Applications/Quillmere/Linux/Q Two/startup.cnf"))));
}

// Checks which archives in a folder are taken as distributions and where their details come from,
// and then how the running copy describes itself.
TEST_F(InstallerWizardFixture, GatheringArchivesAndTheRunningCopy)
{
    // Five sources of detail are tried: a version file inside the archive, one beside it with
    // ".inf" added to the archive's name, one without a Name, and one in an archive in a
    // subfolder. The first two are expected in the list; the last two are left out.
    Archive(wxT("inside.zip"), {{"version.inf", WizInfo("Quillmere 2.43", "Windows")}, {"quillmere.exe", "W"}});
    Archive(wxT("beside.zip"), {{"quillmere", "L"}});
    m_dir.Write("archives/beside.zip.inf", WizInfo("Quillmere 2.44", "Linux", "64"));
    Archive(wxT("noname.zip"), {{"version.inf", "[Info]\nVersion=2.43\n"}});
    Archive(wxT("sub/deeper.zip"), {{"version.inf", WizInfo("Deep", "Linux")}});
    wxDistributionArray list;
    // An entry from an earlier search must not survive, so the count of 2 below also proves that
    // the list is cleared.
    list.Add(WizDistribution("stale", "Linux", "x"));
    ASSERT_TRUE(qmGatherArchiveDistributions(m_dir.File("archives"), list));
    ASSERT_EQ(list.GetCount(), 2u);
    wxArrayString descriptions;
    for (size_t i = 0; i < list.GetCount(); ++i)
    {
        wxString text = list[i].GetDescription(0x0136);
        text.Replace(wxT(" Zip"), wxEmptyString);
        descriptions.Add(text);
        EXPECT_TRUE(list[i].m_location.StartsWith(m_dir.File("archives/")));
    }
    // The order is part of the expectation: 2.44 from beside.zip comes before 2.43 from
    // inside.zip, although it was written later.
    EXPECT_EQ(descriptions[0], wxT("Quillmere 2.44 for Linux 64-bit"));
    EXPECT_EQ(descriptions[1], wxT("Quillmere 2.43 for Windows 32-bit"));

    // A folder without archives gives false and also empties the list, which still holds the two
    // entries from the search above.
    wxMkdir(m_dir.File("empty"));
    EXPECT_FALSE(qmGatherArchiveDistributions(m_dir.File("empty"), list));
    EXPECT_TRUE(list.IsEmpty());

    // A version file in the program folder is read over the defaults, never its location.
    m_dir.Write("program/version.inf", WizInfo("Quillmere 2.50", "Linux", "64") + "Location=/elsewhere\n");
    const wxDistribution running = qmRunningCopyDistribution(m_dir.File("program"));
    EXPECT_EQ(running.m_name, wxT("Quillmere 2.50"));
    EXPECT_EQ(running.m_bits, 64);
    EXPECT_EQ(running.m_location, m_dir.File("program"));
}

// Drives the real wizard with button clicks from the source page to the final page, including the
// refusals that keep it on a page until the input is usable.
TEST_F(InstallerWizardFixture, PagesRunThroughToTheFinalPage)
{
    const wxString archives = m_dir.File("archives");
    Archive(wxT("win.zip"), {{"version.inf", WizInfo("Quillmere 2.43", "Windows")}, {"quillmere.exe", "W"}});
    auto wizard = std::make_unique<qmInstallerWizard>(nullptr);
    EXPECT_EQ(qmInstallerWizard::GetInstallerWizard(), wizard.get());
    EXPECT_EQ(wizard->GetId(), 20400);
    EXPECT_EQ(wizard->GetTitle(), wxT("Mobile Installation"));
    EXPECT_EQ(wizard->m_destinationPage->GetNext(), wizard->m_finalPage);
    EXPECT_EQ(wizard->m_finalPage->GetNext(), nullptr);
    EXPECT_EQ(wizard->GetHelpTopic(wizard->m_sourcePage), 1114);
    EXPECT_EQ(wizard->GetHelpTopic(wizard->m_finalPage), 1118);
    EXPECT_EQ(wizard->GetHelpTopic(nullptr), 1113);
    // The wizard is shown without its modal loop, so control returns to the test, which can then
    // set fields and click Forward itself.
    wizard->SwitchToPage(wizard->m_sourcePage, true);
    wizard->Show();

    // The folder field follows the archive choice.
    wxWindow* folderCtrl = wizard->FindWindow(qmInstallerWizardSourcePage::ID_ARCHIVE_FOLDER);
    // Such enabling is normally refreshed in idle time. The test does not wait for that, so it
    // asks for the update by hand before each check.
    wizard->m_sourcePage->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(folderCtrl->IsEnabled());
    wizard->m_sourcePage->m_archiveCtrl->SetValue(true);
    wizard->m_sourcePage->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(folderCtrl->IsEnabled());

    {
        qmDialogAnswerer answers;
        // The archive folder is still empty, so Forward must show the message and stay on the
        // source page.
        answers.Answer(wxID_OK);
        qmClickButton(wizard.get(), wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_sourcePage);
        EXPECT_TRUE(Messages(answers).Contains(wxT("Please enter a valid source folder.")));
    }
    wizard->m_sourcePage->m_archiveFolderCtrl->SetValue(archives);
    qmClickButton(wizard.get(), wxID_FORWARD);
    ASSERT_EQ(wizard->GetCurrentPage(), wizard->m_locationPage);
    wxCheckListBox* list = wizard->m_locationPage->m_distributionList;
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetString(0), wxT("Quillmere 2.43 for Windows 32-bit"));
    EXPECT_TRUE(list->IsChecked(0));
    // With its one entry unchecked the list has nothing to install, and Forward must refuse again.
    list->Check(0, false);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        qmClickButton(wizard.get(), wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_locationPage);
        EXPECT_TRUE(Messages(answers).Contains(wxT("Please select one or more distributions to install.")));
    }
    list->Check(0, true);
    qmClickButton(wizard.get(), wxID_FORWARD);
    ASSERT_EQ(wizard->GetCurrentPage(), wizard->m_destinationPage);
    // The removable mount of the table is offered first.
    EXPECT_EQ(wizard->m_destinationPage->m_driveCtrl->GetValue(), wxT("/media/anna/STICK"));
    // The suggested stick exists only in the mount table, so the real drive folder is entered
    // before going on.
    wizard->m_destinationPage->m_driveCtrl->SetValue(m_drive);
    {
        qmDialogAnswerer answers;
        // The installation runs when Forward leaves the destination page. The drive question
        // therefore comes up during the click, and its answer has to be queued beforehand.
        answers.Answer(wxID_YES);
        qmClickButton(wizard.get(), wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_finalPage) << Messages(answers);
    }
    EXPECT_EQ(wizard->m_destinationPage->m_drivePath, m_drive);
    EXPECT_EQ(WizRead(OnDrive(wxT("Applications/Quillmere/Windows/Quillmere 2.43/quillmere.exe"))), "W");
    // The icon and label setting was not touched on any page, so this also checks what the wizard
    // does by default.
    EXPECT_EQ(WizRead(OnDrive(wxT("autorun.inf"))), "[autorun]\nicon=quillmere.ico\nlabel=Quillmere 2.43\n");
    wizard->Hide();
    // The wizard must be destroyed before the last check, which expects its destruction to clear
    // the pointer returned by GetInstallerWizard.
    wizard.reset();
    EXPECT_EQ(qmInstallerWizard::GetInstallerWizard(), nullptr);
}
