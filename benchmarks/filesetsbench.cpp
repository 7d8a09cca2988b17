// Expands a file set over a generated tree of files (100 folders) and backs it up to a zip, then restores
// the backup into a new folder; prints the time of each step, and for the restore the time `unzip` takes
// over the same archive (when it is installed), which is what the restore is measured against.
// Usage: qm_filesets_bench [FILES [BYTES]]   (default 10,000 and 1,000 files of 20,000 bytes, 200 MB and
// 20 MB in all)
#include "filesets/fileset.h"
#include "filesets/zipfilemaker.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace
{
// Text of plain words that compresses as a writer's files do.
std::string FileSetsBenchText(int seed, size_t bytes)
{
    static const char* const kWords[] = {"harbour", "lamp", "storm", "letter", "keeper", "night", "ferry",
                                         "walked", "slowly", "towards", "light", "under", "cold", "the"};
    unsigned state = unsigned(seed) * 2654435761u + 1u;
    std::string text;
    text.reserve(bytes + 16);
    while (text.size() < bytes)
    {
        state = state * 1103515245u + 12345u;
        text += kWords[(state >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += (state >> 8) % 13 == 0 ? ".\n" : " ";
    }
    text.resize(bytes);
    return text;
}

// Writes out everything still waiting for the disk on the file system of folder.
void FileSetsBenchSettle(const wxString& folder)
{
    const int fd = open(folder.fn_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        syncfs(fd);
        close(fd);
    }
}

bool FileSetsBenchRun(int files, size_t bytes)
{
    char pattern[] = "/tmp/qm-filesets-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    const wxString top = pattern;
    const wxString tree = top + "/tree";
    for (int i = 0; i < files; ++i)
    {
        const wxString folder = wxString::Format("%s/folder%03d", tree, i % 100);
        if (i < 100)
            wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        wxFFileOutputStream out(wxString::Format("%s/file%05d.txt", folder, i));
        const std::string text = FileSetsBenchText(i, bytes);
        out.WriteAll(text.data(), text.size());
    }

    qmFileSet set("bench");
    set.m_filters.Add(tree);
    wxArrayString paths;
    wxStopWatch expand;
    set.GetFiles(paths, true);
    const long expandMs = expand.Time();
    wxString root;
    qmFileSet::GetCommonRoot(root, paths);

    cnZipFileMaker maker;
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(root));
    wxStopWatch backup;
    const bool written = maker.CreateBackupArchive(top + "/backup.zip", root, paths);
    const long backupMs = backup.Time();

    // The tree and the backup made above are still on their way to the disk: the restore's own syncs
    // would wait for them and count their writing as its own.
    FileSetsBenchSettle(top);
    wxStopWatch extract;
    bool extracted = false;
    {
        wxFFileInputStream in(top + "/backup.zip");
        wxZipInputStream zip(in, wxConvUTF8);
        cnZipFileMaker reader;
        extracted = reader.ExtractBackupArchive(zip, top + "/restored", false, nullptr);
    }
    const long extractMs = extract.Time();

    long unzipMs = -1;
    if (std::system("command -v unzip >/dev/null 2>&1") == 0)
    {
        const std::string command = "unzip -q -d '" + std::string(top.utf8_str()) + "/unzipped' '" +
                                    std::string(top.utf8_str()) + "/backup.zip'";
        FileSetsBenchSettle(top);
        wxStopWatch unzip;
        if (std::system(command.c_str()) == 0)
            unzipMs = unzip.Time();
    }
    std::printf("%d files of %zu bytes, %zu paths: expand %ld ms, backup %ld ms (%s), restore %ld ms (%s)", files,
                bytes, paths.size(), expandMs, backupMs, written ? "ok" : "FAILED", extractMs,
                extracted ? "ok" : "FAILED");
    if (unzipMs >= 0)
        std::printf(", unzip %ld ms (restore x%.2f)", unzipMs, unzipMs > 0 ? double(extractMs) / unzipMs : 0.0);
    std::printf("\n");
    std::fflush(stdout);
    wxFileName::Rmdir(top, wxPATH_RMDIR_RECURSIVE);
    return written && extracted;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    const size_t bytes = argc > 2 ? size_t(std::atol(argv[2])) : 20000;
    bool ok = true;
    if (argc > 1)
        ok = FileSetsBenchRun(std::atoi(argv[1]), bytes);
    else
        ok = FileSetsBenchRun(1000, bytes) && FileSetsBenchRun(10000, bytes);
    return ok ? 0 : 1;
}
