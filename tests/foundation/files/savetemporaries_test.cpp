// The temporary files of saves: one hidden pattern beside the target for every save, and a successful save
// removes those its target's killed saves left behind, never one a running save still holds.
#include "foundation/files/safedatafile.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/stream.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

namespace
{
std::set<wxString> SaveTemporariesNames(const wxString& folder)
{
    std::set<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

bool SaveTemporariesWriteData(const wxString& path, const wxString& text)
{
    return qmSaveDataFileSafely(path, [&text](wxOutputStream&, wxDataOutputStream& data) {
        data.WriteString(text);
        return true;
    });
}

// True when a name is the hidden temporary of a save of "Desktop.db".
bool SaveTemporariesIsHidden(const wxString& name)
{
    return name.StartsWith(".Desktop.db.tmp-") && name.length() == wxString(".Desktop.db.tmp-").length() + 6;
}
} // namespace

// Every kind of save writes its temporary file under the one hidden name beside the target, and nothing
// else is left beside it afterwards.
TEST(SaveTemporaries, EverySaveUsesTheHiddenPatternAndLeavesNothing)
{
    qmTempDir dir;
    const wxString target = dir.File("Desktop.db");
    const struct
    {
        const char* what;
        std::function<bool()> save;
    } saves[] = {
        {"data file", [&] {
             return qmSaveDataFileSafely(target, [&dir](wxOutputStream&, wxDataOutputStream& data) {
                 for (const wxString& name : SaveTemporariesNames(dir.Path()))
                 {
                     if (name != "Desktop.db" && name != "Desktop.db.bak")
                         EXPECT_TRUE(SaveTemporariesIsHidden(name)) << name;
                 }
                 data.WriteString("words");
                 return true;
             });
         }},
        {"text file", [&] { return wxSaveTextFileSafely(target, "words"); }},
        {"replacement", [&] {
             const wxString temp = wxMakeSaveTemporaryFile(target);
             EXPECT_TRUE(SaveTemporariesIsHidden(temp.AfterLast('/'))) << temp;
             return !temp.empty() && wxReplaceFileSafely(temp, target, wxEmptyString, false, nullptr);
         }},
        {"output stream", [&] {
             qmSafeOutputFile out(target);
             out.GetStream().Write("words", 5);
             return out.Commit();
         }},
    };
    for (const auto& s : saves)
    {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(s.save());
        for (const wxString& name : SaveTemporariesNames(dir.Path()))
            EXPECT_TRUE(name == "Desktop.db" || name == "Desktop.db.bak") << name;
    }
    // A save that gives up leaves nothing either.
    const wxString discarded = wxMakeSaveTemporaryFile(target);
    wxDiscardSaveTemporaryFile(discarded);
    EXPECT_FALSE(wxFileExists(discarded));
}

// A save killed while it writes leaves its temporary file; while the killed save's process still runs it
// holds the file and another save leaves it alone, and the next save after the kill removes it. Files
// that only look alike (another target's, visible ones, other endings) stay.
TEST(SaveTemporaries, ATemporaryLeftByAKilledSaveIsGoneAfterTheNextSave)
{
    qmTempDir dir;
    const wxString target = dir.File("Desktop.db");
    ASSERT_TRUE(SaveTemporariesWriteData(target, "first"));

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(pipeEnds[0]);
        qmSaveDataFileSafely(target, [&](wxOutputStream& out, wxDataOutputStream&) {
            out.Write("half written", 12);
            out.Sync();
            const char tick = 1;
            if (write(pipeEnds[1], &tick, 1) == 1)
                pause(); // until killed
            _exit(0);
            return false;
        });
        _exit(0);
    }
    close(pipeEnds[1]);
    pollfd ready = {pipeEnds[0], POLLIN, 0};
    char tick = 0;
    ASSERT_EQ(poll(&ready, 1, 30000), 1);
    ASSERT_EQ(read(pipeEnds[0], &tick, 1), 1);
    close(pipeEnds[0]);

    wxString left;
    for (const wxString& name : SaveTemporariesNames(dir.Path()))
        if (SaveTemporariesIsHidden(name))
            left = dir.File(name);
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(qmBackdateFile(left));
    const wxString lookAlikes[] = {dir.File(".Desktop.db.tmp-abc"), dir.File("Desktop.db.tmp-abc123"),
                                   dir.File(".Other.db.tmp-abc123"), dir.File(".Desktop.db.tmp-abc12!")};
    for (const wxString& path : lookAlikes)
    {
        dir.Write(path.AfterLast('/'), "not a temporary of this target");
        ASSERT_TRUE(qmBackdateFile(path));
    }

    // Held by the running save: left alone.
    ASSERT_TRUE(SaveTemporariesWriteData(target, "second"));
    EXPECT_TRUE(wxFileExists(left));

    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A temporary made just now by a save of this process is held too.
    const wxString running = wxMakeSaveTemporaryFile(target);
    ASSERT_TRUE(qmBackdateFile(running));
    ASSERT_TRUE(SaveTemporariesWriteData(target, "third"));
    EXPECT_FALSE(wxFileExists(left));
    EXPECT_TRUE(wxFileExists(running));
    for (const wxString& path : lookAlikes)
        EXPECT_TRUE(wxFileExists(path)) << path;
    wxDiscardSaveTemporaryFile(running);
}
