// A private folder for the files of one export run (help pages, package parts, print pages): made fresh
// with mode 0700 inside the system temporary folder, so no other user can plant or read files in it and
// two runs never share it, and removed with everything in it when the object goes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class qmReportWorkFolder
{
public:
    // Makes the folder; IsOk tells whether that worked (the failure is logged).
    explicit qmReportWorkFolder(const wxString& prefix = wxS("quillmere"));
    ~qmReportWorkFolder();
    qmReportWorkFolder(const qmReportWorkFolder&) = delete;
    qmReportWorkFolder& operator=(const qmReportWorkFolder&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const wxString& GetPath() const { return m_path; }
    // The path of a name inside the folder.
    wxString File(const wxString& name) const;
    // Leaves the folder in place when the object goes (the caller removes it later).
    wxString Release();
    // Leaves the folder for the writer, under a name no later start takes for a left-over work folder
    // (the process id gives way to "kept"); its path, the old one when it could not be renamed.
    wxString Keep();

private:
    wxString m_path;
};

// Writes target inside work as the named parts one after another, byte for byte, and removes the parts
// whatever happened; false when a part could not be read or the target not written.
bool qmJoinWorkFiles(const qmReportWorkFolder& work, const wxString& target, const wxArrayString& parts);

// Makes a new folder with mode 0700 inside parent, named prefix, this process's id and "-", then six
// characters that no folder there had before (mkdtemp), so no other user can plant or read files in it.
// Returns its path, or an empty text when it could not be made (errno tells why; nothing is logged, the
// caller says what the folder was for). The first call for a parent in a process removes the work
// folders there of processes that are gone (qmRemoveLeftWorkFolders).
wxString qmMakePrivateFolder(const wxString& parent, const wxString& prefix);

// The wildcard that matches the work folders this process made with the prefix (as given to
// qmMakePrivateFolder, or the prefix of a qmReportWorkFolder followed by "-").
wxString qmOwnWorkFolderPattern(const wxString& prefix);

// Removes the work folders in parent that a process of this program made and that outlived it (a kill
// or a crash): folders of this user whose name carries the id of a process that no longer runs. The
// folders of running processes, this one's included, stay. The count removed.
int qmRemoveLeftWorkFolders(const wxString& parent);

// Whether the process of that id has ended: none of that id runs, or it is a zombie its parent has not
// collected yet. A process of another user still runs.
bool qmProcessHasEnded(long pid);

// Whether the process of that id runs this program: it has not ended, is this user's, and its program
// file has the name of this process's own (a program file replaced by an update while it runs counts as
// the same). A process id that a killed instance left in a file may since have been given to another
// program, which is no instance of ours. When the system does not say, the process is taken for one.
bool qmProcessRunsThisProgram(long pid);

// Whether a file can be put at path: its folder exists and takes new files, and path is no folder.
bool qmCanReplaceFile(const wxString& path);

// Removes a folder and everything inside it, hidden entries included, never following a link; true when
// there was nothing to remove, false when something stayed.
bool qmRemoveFolderTree(const wxString& path);

// Puts a finished file in place of target through a temporary file beside it, so the old target stays
// whole until the copy is complete; false (old target kept) when any step failed.
bool qmReplaceFileFromCopy(const wxString& source, const wxString& target);

// The private folder holding the page last handed to the browser. The browser reads the page after the
// launcher has returned, so the folder is kept until the next page is handed over (which removes the one
// before) or the program ends. Holding an empty path only removes the previous folder.
void qmHoldBrowserWorkFolder(const wxString& path);
// The folder held now; empty before the first page.
wxString qmGetHeldBrowserWorkFolder();
