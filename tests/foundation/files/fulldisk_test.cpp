// Every kind of save of the foundation on a disk that fills part-way: the save fails with its message (where
// the writer itself speaks), the old file stays whole, no temporary file is left, and the program lives on.
#include "foundation/files/archives.h"
#include "foundation/files/safedatafile.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/stream.h>

#include <functional>
#include <string>

namespace
{
wxString FullDiskFolderNames(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (wxString& name : names)
        name = name.AfterLast('/');
    names.Sort();
    return wxJoin(names, ',');
}

// Bytes that do not compress, so that a zip of them is as large as they are.
std::string FullDiskNoise(size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 7;
    for (char& byte : bytes)
    {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}
} // namespace

TEST(FullDisk, EverySaveFailsWithItsMessageKeepsTheOldFileAndLeavesNoTemporary)
{
    qmTempDir sources;
    const wxArrayString pictures = wxSplit(sources.Write("one.jpg", FullDiskNoise(30000)) + "," +
                                               sources.Write("two.jpg", FullDiskNoise(30000)),
                                           ',');
    const std::string big = FullDiskNoise(60000);
    struct Case
    {
        const char* kind;
        // Saves to the target; true when it claimed to have saved.
        std::function<bool(const wxString& target)> save;
        // What the save says of the failure itself; empty for savers whose callers say it.
        const char* message;
    };
    const Case cases[] = {
        {"zip archive", [&](const wxString& target) { return wxCreateZipArchive(target, pictures, wxArrayString()); },
         "Could not write to %s: "},
        {"text file", [&](const wxString& target) { return wxSaveTextFileSafely(target, wxString('x', 60000)); },
         "Could not write to %s."},
        {"data file",
         [&](const wxString& target) {
             return qmSaveDataFileOnce(target, [&](wxOutputStream& stream, wxDataOutputStream&) {
                 return stream.WriteAll(big.data(), big.size());
             });
         },
         ""},
        {"output file written in pieces",
         [&](const wxString& target) {
             qmSafeOutputFile file(target);
             for (size_t at = 0; file.IsOk() && at < big.size(); at += 1000)
                 file.GetStream().Write(big.data() + at, 1000);
             return file.Commit();
         },
         "Could not write to %s."},
        {"output file under an archive writer",
         [&](const wxString& target) {
             qmSafeOutputFile file(target);
             for (size_t at = 0; file.IsOk() && !file.WriteFailed() && at < big.size(); at += 1000)
                 file.GetArchiveStream().Write(big.data() + at, 1000);
             return file.WriteFailed() ? false : file.Commit();
         },
         ""},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.kind);
        qmTempDir folder;
        const wxString target = folder.Write("saved.dat", "the old content");
        const qmFullDiskRun run = qmRunWithFullDiskAfter(20000, [&] {
            qmLogCapture log;
            if (each.save(target))
                return 1;
            return *each.message && !log.Contains(wxString::Format(each.message, target)) ? 2 : 0;
        });
        ASSERT_FALSE(run.Crashed()) << run.Describe();
        EXPECT_EQ(0, run.status) << "1: reported as saved, 2: message missing";
        EXPECT_EQ("the old content", qmReadFileBytes(target));
        EXPECT_EQ("saved.dat", FullDiskFolderNames(folder.Path())) << "a temporary file stayed behind";
    }
}
