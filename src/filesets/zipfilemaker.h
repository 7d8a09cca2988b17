// Zip backups of file sets and the extraction of archives.
//
// A backup holds the files of a path list under names relative to the folder they share (the root),
// after an index entry that records that root, so that an extraction can put each file back where it
// came from or below any other folder. Archives are read as hostile: an entry whose name climbs out of
// the destination ("..", "\\" counting as a separator), is absolute, is a link, or would be written
// through a link that leads outside, is refused and ends the extraction with a message; an entry that is
// damaged or larger than the cap leaves nothing of itself behind. Names and the index are UTF-8.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxProgressDialog;
class wxWindow;
class wxZipEntry;
class wxZipInputStream;

class cnZipFileMaker : public wxObject
{
public:
    // The name of the index entry that the backup commands give an archive.
    static const wxString INDEX_ENTRY_NAME;
    // The most one extracted entry may hold; larger ones count as damaged.
    static const wxFileOffset MAX_ENTRY_BYTES;

    cnZipFileMaker() = default;

    void SetIndex(const wxString& entryName, const wxString& text);
    void AddExcludedName(const wxString& name);
    void SetSelectedNames(const wxArrayString& names);

    // Writes the index entry, then each file of the list (folders are skipped, and so is the archive
    // itself) under its name relative to root. The archive is written beside its place and replaces the
    // old one only when complete: a cancelled or failed write leaves the old archive whole and no new one.
    // A file that cannot be opened is left out of the archive (never stored empty), the others are still
    // added, and the result is true: GetLeftOutFiles names each with its reason, for the writer to be told.
    // A read that fails halfway through a file fails the whole archive (GetFailedFile names it). Progress,
    // when given, steps once per path and can cancel.
    bool CreateBackupArchive(const wxString& archivePath, const wxString& root, const wxArrayString& paths,
                             wxProgressDialog* progress = nullptr);
    // After CreateBackupArchive: "path (reason)" for each file left out, in list order.
    const wxArrayString& GetLeftOutFiles() const { return m_leftOut; }
    // After a failed CreateBackupArchive: "path (reason)" of the file whose read broke off, or empty.
    const wxString& GetFailedFile() const { return m_failedFile; }
    // After a failed CreateBackupArchive: why the archive itself could not be written (a full disk), in the
    // system's words, or empty.
    const wxString& GetWriteProblem() const { return m_writeProblem; }

    // Extracts with progress and overwrite questions; false when the archive cannot be opened (no
    // message), on Cancel, or when an entry fails (reported). The progress box stands over the parent
    // (the window the writer asked from), each question over the progress box.
    bool ExtractArchiveFile(const wxString& archivePath, const wxString& destinationFolder,
                            wxWindow* parent = nullptr);
    // Without progress every chosen entry is written without a question.
    bool ExtractBackupArchive(wxZipInputStream& zip, const wxString& destinationFolder, bool showProgress,
                              wxWindow* parent);
    // One entry to a file of the caller's choosing; false when the archive or the entry is missing or the
    // entry cannot be written (an existing file then stays whole).
    bool ExtractArchiveFileEntry(const wxString& archivePath, const wxString& entryName,
                                 const wxString& destinationPath);
    bool ExtractNamedEntry(wxZipInputStream& zip, const wxString& entryName, const wxString& destinationPath);
    // A folder entry makes the folder; a file entry's bytes go to the path through a temporary file.
    bool ExtractEntry(wxZipInputStream& zip, wxZipEntry& entry, const wxString& destinationPath);

    // Reads from the current position until an entry with exactly this name ("/" separators); the
    // caller owns it. Null at the end of the archive.
    wxZipEntry* FindEntry(wxZipInputStream& zip, const wxString& entryName);
    bool HasEntry(wxZipInputStream& zip, const wxString& entryName);
    bool ArchiveFileHasEntry(const wxString& archivePath, const wxString& entryName);

    // The name a path gets in an archive with this root: relative, with "/"; with the root "/" or
    // outside the root, the path without its leading "/".
    static wxString MakeEntryName(const wxString& path, const wxString& root);

private:
    bool IsChosen(const wxString& entryName) const;

    wxString m_indexEntryName;
    wxString m_indexText;
    wxArrayString m_excludedNames;
    wxArrayString m_selectedNames;
    wxArrayString m_leftOut;
    wxString m_failedFile;
    wxString m_writeProblem;

    wxDECLARE_DYNAMIC_CLASS(cnZipFileMaker);
};
