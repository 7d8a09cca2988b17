// Writing many files as one operation (a restored backup, every page of a book) without paying a
// separate disk sync for each of them.
//
// Each file's bytes go, buffered, to a hidden temporary file beside its target (".name.tmp-XXXXXX")
// that is not synced on its own. Commit then makes every temporary file durable with one sync of each
// file system involved, renames each over its target (which gets the target's permissions, or a new
// file's), and syncs again so that the renames are durable too. A crash at any point leaves either a
// temporary file or the complete file under a final name, never a half-written one; Commit answers true
// only once everything is on disk. Temporary files not committed are removed with the batch.
//
// While the batch runs it holds each folder it writes into, so that no clean-up of another save takes its
// temporary files for strays; a successful Commit removes the temporary files that killed saves of its
// targets left (by the rule of every save: not held, and older than a few seconds).
#pragma once

#include <wx/string.h>

#include <functional>
#include <map>
#include <vector>

class wxOutputStream;

class qmFileBatch
{
public:
    qmFileBatch() = default;
    ~qmFileBatch();
    qmFileBatch(const qmFileBatch&) = delete;
    qmFileBatch& operator=(const qmFileBatch&) = delete;

    // Writes one file of the batch: write gets a buffered stream to the file's temporary file and answers
    // whether it wrote everything. False (the temporary file removed, nothing else changed) when the
    // temporary file cannot be made or written, or write answers false.
    bool Add(const wxString& target, const std::function<bool(wxOutputStream&)>& write);

    // Puts every file written so far in place, as described above. False (logged) when a sync or a
    // rename fails: files renamed before the failure are complete, the others keep their old content,
    // and the temporary files left are removed.
    bool Commit();

    // The number of files waiting for Commit.
    size_t GetCount() const { return m_pending.size(); }

private:
    struct Pending
    {
        wxString temp;
        wxString target; // resolved past symbolic links
    };
    // Holds the folder (once) before a temporary file is made in it; false when it cannot be opened.
    bool HoldFolder(const wxString& folder);
    void ReleaseFolders();
    // After a successful commit: the stale temporary files of the committed targets, one pass a folder.
    void RemoveStaleTemporaries(const std::vector<Pending>& committed);

    std::vector<Pending> m_pending;
    std::map<wxString, int> m_heldFolders;
};
