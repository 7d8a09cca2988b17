// Expands a file set over a generated tree of small files (100 folders) and backs it up to a zip, then
// extracts the backup again; prints the time of each step. Usage: qm_filesets_bench [FILES]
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
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    wxInitializer init;
    const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
    char pattern[] = "/tmp/qm-filesets-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const wxString top = pattern;
    const wxString tree = top + "/tree";
    for (int i = 0; i < files; ++i)
    {
        const wxString folder = wxString::Format("%s/folder%03d", tree, i % 100);
        if (i < 100)
            wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        wxFFileOutputStream out(wxString::Format("%s/file%05d.txt", folder, i));
        const std::string text = "A line of a writer's text, number " + std::to_string(i) + ".\n";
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

    wxStopWatch extract;
    bool extracted = false;
    {
        wxFFileInputStream in(top + "/backup.zip");
        wxZipInputStream zip(in, wxConvUTF8);
        cnZipFileMaker reader;
        extracted = reader.ExtractBackupArchive(zip, top + "/restored", false, nullptr);
    }
    const long extractMs = extract.Time();
    std::printf("%d files, %zu paths: expand %ld ms, backup %ld ms (%s), extract %ld ms (%s)\n", files,
                paths.size(), expandMs, backupMs, written ? "ok" : "FAILED", extractMs,
                extracted ? "ok" : "FAILED");
    wxFileName::Rmdir(top, wxPATH_RMDIR_RECURSIVE);
    return written && extracted ? 0 : 1;
}
