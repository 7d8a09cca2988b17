#include "foundation/files/workfolder.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
void WriteWorkPart(const qmReportWorkFolder& work, const wxString& name, const char* text)
{
    wxFFile file(work.File(name), wxT("wb"));
    ASSERT_TRUE(file.IsOpened());
    file.Write(text, strlen(text));
}

std::string ReadWorkPart(const qmReportWorkFolder& work, const wxString& name)
{
    wxFFile file(work.File(name), wxT("rb"));
    std::string text;
    char buffer[256];
    size_t got = 0;
    while (file.IsOpened() && (got = file.Read(buffer, sizeof buffer)) > 0)
        text.append(buffer, got);
    return text;
}
} // namespace

TEST(ReportWorkFolder, IsPrivateAndGoesWithEverythingInIt)
{
    wxString path;
    {
        qmReportWorkFolder work(wxT("qmtest"));
        ASSERT_TRUE(work.IsOk());
        path = work.GetPath();
        struct stat info;
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        WriteWorkPart(work, wxT("page.htm"), "x");
    }
    EXPECT_FALSE(wxDirExists(path));
}

// What an archive unpacks into a work folder may be hidden (".x", a folder "..s"): it goes with the folder
// too, and a link inside goes as a link, the folder it points at untouched.
TEST(ReportWorkFolder, HiddenEntriesAndLinksGoWithIt)
{
    qmReportWorkFolder outside(wxT("qmtest-outside"));
    WriteWorkPart(outside, wxT("kept.txt"), "kept");
    wxString path;
    {
        qmReportWorkFolder work(wxT("qmtest"));
        ASSERT_TRUE(work.IsOk());
        path = work.GetPath();
        WriteWorkPart(work, wxT(".hidden"), "h");
        for (const wxString& folder : {wxString(wxT("..s")), wxString(wxT("..s/.deeper")), wxString(wxT("plain"))})
            ASSERT_EQ(mkdir(work.File(folder).fn_str(), 0700), 0) << folder;
        WriteWorkPart(work, wxT("..s/.deeper/x.txt"), "x");
        WriteWorkPart(work, wxT("plain/.y"), "y");
        ASSERT_EQ(symlink(outside.GetPath().fn_str(), work.File(wxT(".link")).fn_str()), 0);
    }
    EXPECT_FALSE(wxDirExists(path));
    EXPECT_EQ(ReadWorkPart(outside, wxT("kept.txt")), "kept");
}

TEST(ReportWorkFolder, JoinsPartsInOrderAndRemovesThem)
{
    qmReportWorkFolder work(wxT("qmtest"));
    ASSERT_TRUE(work.IsOk());
    WriteWorkPart(work, wxT("head.xml"), "<head/>\n");
    WriteWorkPart(work, wxT("body.xml"), "<body>\xc3\xa9</body>");
    EXPECT_TRUE(qmJoinWorkFiles(work, wxT("content.xml"), wxSplit(wxT("head.xml,body.xml"), ',')));
    EXPECT_EQ(ReadWorkPart(work, wxT("content.xml")), "<head/>\n<body>\xc3\xa9</body>");
    EXPECT_FALSE(wxFileExists(work.File(wxT("head.xml"))));
    EXPECT_FALSE(wxFileExists(work.File(wxT("body.xml"))));

    // A missing part is a failure, and the parts that were there are still cleared away.
    qmLogCapture log;
    WriteWorkPart(work, wxT("head.xml"), "<head/>");
    EXPECT_FALSE(qmJoinWorkFiles(work, wxT("joined.xml"), wxSplit(wxT("head.xml,missing.xml"), ',')));
    EXPECT_FALSE(wxFileExists(work.File(wxT("head.xml"))));
}

// A work folder's name carries its maker's process id. The first folder a process makes in a folder
// removes there the work folders of processes that are gone, and none of a running process: not its
// own, not another's, and no folder of another name.
TEST(ReportWorkFolder, FoldersLeftByAGoneProcessGoAtTheNextUseAndRunningOnesStay)
{
    qmTempDir temporary;
    // A process that has ended (and been reaped): its id names no running process now.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    const wxString goneName = wxString::Format(wxT("quillmere-pinboard-%ld-Ab12Cd"), long(gone));
    const wxString goneOutline = wxString::Format(wxT("plotweave-print-%ld-zz99ZZ"), long(gone));
    const wxString running = wxString::Format(wxT("quillmere-versions-%ld-Xy34Zw"), long(getppid()));
    for (const wxString& name : {goneName, goneOutline, running, wxString(wxT("quillmere-pinboard-Qr56St")),
                                 wxString::Format(wxT("other-%ld-Ab12Cd"), long(gone)),
                                 wxString::Format(wxT("quilting-%ld-Ab12Cd"), long(gone))})
        temporary.Write(name + wxT("/page.htm"), "x");

    const wxString made = qmMakePrivateFolder(temporary.Path(), wxT("quillmere-pinboard-"));
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(wxFileName(made).GetFullName().Matches(qmOwnWorkFolderPattern(wxT("quillmere-pinboard-"))))
        << made;
    EXPECT_FALSE(wxDirExists(temporary.File(goneName)));
    EXPECT_FALSE(wxDirExists(temporary.File(goneOutline)));
    EXPECT_TRUE(wxDirExists(temporary.File(running))) << "the parent process runs";
    EXPECT_TRUE(wxDirExists(temporary.File(wxT("quillmere-pinboard-Qr56St")))) << "no process named: not judged";
    for (const char* stranger : {"other-%ld-Ab12Cd", "quilting-%ld-Ab12Cd"})
        EXPECT_TRUE(wxDirExists(temporary.File(wxString::Format(stranger, long(gone))))) << "not this program's";

    // This process's own folders stay when another sweep runs.
    EXPECT_EQ(0, qmRemoveLeftWorkFolders(temporary.Path()));
    EXPECT_TRUE(wxDirExists(made));
    qmRemoveFolderTree(made);
}

// A process has ended once it is gone from the table or is a zombie not yet collected; this one runs.
TEST(WorkFolder, AProcessHasEndedOnceItIsAZombieOrGone)
{
    EXPECT_FALSE(qmProcessHasEnded(long(getpid())));
    EXPECT_FALSE(qmProcessHasEnded(0));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    // Not collected: a zombie as soon as it has exited.
    bool zombie = false;
    for (int round = 0; round < 2000 && !zombie; ++round)
    {
        zombie = qmProcessHasEnded(long(child));
        if (!zombie)
            usleep(1000);
    }
    EXPECT_TRUE(zombie);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(qmProcessHasEnded(long(child)));
}

// A process id names an instance of this program only while that process runs the same program file: a
// copy of this process does, another program that got an id (the id of an instance killed long ago) does
// not, and neither does a process that has ended.
TEST(WorkFolder, AProcessRunsThisProgramOnlyWhileItRunsTheSameProgramFile)
{
    EXPECT_TRUE(qmProcessRunsThisProgram(long(getpid())));
    EXPECT_FALSE(qmProcessRunsThisProgram(0));
    const struct
    {
        const char* child;
        bool runsThisProgram;
    } rows[] = {{"a copy of this process", true}, {"another program (cat)", false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.child);
        // The child waits for its input to close: it runs for as long as the test asks about it.
        int input[2];
        ASSERT_EQ(0, pipe(input));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            dup2(input[0], 0);
            close(input[0]);
            close(input[1]);
            if (!row.runsThisProgram)
                execlp("cat", "cat", static_cast<char*>(nullptr));
            char byte;
            while (read(0, &byte, 1) > 0)
            {
            }
            _exit(0);
        }
        close(input[0]);
        // The other program is known once its exec has replaced the copy's program file.
        bool answered = false;
        for (int round = 0; round < 2000 && !answered; ++round)
        {
            answered = qmProcessRunsThisProgram(long(child)) == row.runsThisProgram;
            if (!answered)
                usleep(1000);
        }
        EXPECT_TRUE(answered);
        close(input[1]);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_FALSE(qmProcessRunsThisProgram(long(child))) << "ended";
    }
}

// A folder kept for the writer (a downloaded update package) outlives the run that made it: the next start
// removes the work folders of runs that have ended, and this one's name no longer names its run. A folder
// only released by that run goes as before.
TEST(ReportWorkFolder, AFolderKeptForTheWriterOutlivesItsRun)
{
    int paths[2];
    ASSERT_EQ(0, pipe(paths));
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0)
    {
        close(paths[0]);
        qmReportWorkFolder kept(wxT("quillmere-keeptest"));
        qmReportWorkFolder released(wxT("quillmere-keeptest"));
        wxFile(kept.File(wxT("package.deb")), wxFile::write).Write("package");
        const std::string both = std::string(kept.Keep().utf8_str()) + "\n" + std::string(released.Release().utf8_str()) + "\n";
        const ssize_t written = write(paths[1], both.data(), both.size());
        _exit(written == ssize_t(both.size()) ? 0 : 1);
    }
    close(paths[1]);
    std::string both;
    char buffer[512];
    for (ssize_t n; (n = read(paths[0], buffer, sizeof buffer)) > 0;)
        both.append(buffer, size_t(n));
    close(paths[0]);
    int status = 0;
    ASSERT_EQ(run, waitpid(run, &status, 0));
    ASSERT_EQ(0, WEXITSTATUS(status));
    const size_t newline = both.find('\n');
    ASSERT_NE(std::string::npos, newline);
    const wxString keptPath = wxString::FromUTF8(both.substr(0, newline));
    const wxString releasedPath = wxString::FromUTF8(both.substr(newline + 1, both.size() - newline - 2));
    EXPECT_TRUE(wxFileName(keptPath).GetFullName().StartsWith(wxT("quillmere-keeptest-kept-"))) << keptPath;

    qmRemoveLeftWorkFolders(wxFileName(keptPath).GetPath());
    EXPECT_TRUE(wxFileExists(wxFileName(keptPath, wxT("package.deb")).GetFullPath())) << "the kept package went";
    EXPECT_FALSE(wxDirExists(releasedPath)) << "a released folder of an ended run stayed";
    qmRemoveFolderTree(keptPath);
    qmRemoveFolderTree(releasedPath);
}
