#include "filesets/zipfilemaker.h"

#include "dialogs/messagedialogex.h"
#include "filesets/filesetsui.h"
#include "foundation/files/archives.h"
#include "foundation/files/filebatch.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(cnZipFileMaker, wxObject);

const wxString cnZipFileMaker::INDEX_ENTRY_NAME = wxT("_archive_index.ini");
const wxFileOffset cnZipFileMaker::MAX_ENTRY_BYTES = wxFileOffset(64) * 1024 * 1024 * 1024;

namespace
{
// An entry stamped with the moment it is written, its name flagged as UTF-8 so that readers on every
// system decode it the way it was written.
class ZipMakerUtf8Entry : public wxZipEntry
{
public:
    explicit ZipMakerUtf8Entry(const wxString& name) : wxZipEntry(name, wxDateTime::Now())
    {
        SetFlags(GetFlags() | wxZIP_LANG_ENC_UTF8);
    }
};

wxZipEntry* ZipMakerNewEntry(const wxString& name)
{
    return new ZipMakerUtf8Entry(name);
}

void ZipMakerReportFailure(const wxString& name, wxWindow* parent, bool interactive)
{
    const wxString message =
        wxString::Format(_("Sorry, there was a problem extracting %s.\nExtraction aborted."), name);
    // Headless callers (no progress shown) get the log; a writer watching the progress gets the box.
    if (interactive)
        wxMessageBoxEx(message, _("Archive Extraction"), wxOK | wxICON_INFORMATION, parent);
    else
        wxLogError(wxT("%s"), message);
}

// The writer's answer to replacing one existing file, remembering the "to all" answers.
enum ZipMakerOverwrite
{
    ZIPMAKER_WRITE,
    ZIPMAKER_SKIP,
    ZIPMAKER_CANCEL
};

struct ZipMakerAnswers
{
    bool yesToAll = false;
    bool noToAll = false;

    ZipMakerOverwrite Ask(const wxString& path, wxWindow* parent)
    {
        // "No to All" keeps every later file that exists; one that does not exist yet is still written.
        if (!qmfs::Exists(path))
            return ZIPMAKER_WRITE;
        if (noToAll)
            return ZIPMAKER_SKIP;
        if (yesToAll)
            return ZIPMAKER_WRITE;
        const int answer = wxMessageBoxEx(wxString::Format(_("Overwrite existing file %s?"), path), _("Unarchive"),
                                          wxYES_NO | wxYES_TO_ALL | wxNO_TO_ALL | wxCANCEL | wxICON_QUESTION,
                                          parent);
        switch (answer)
        {
        case wxYES:
            return ZIPMAKER_WRITE;
        case wxYES_TO_ALL:
            yesToAll = true;
            return ZIPMAKER_WRITE;
        case wxNO:
            return ZIPMAKER_SKIP;
        case wxNO_TO_ALL:
            noToAll = true;
            return ZIPMAKER_SKIP;
        default:
            return ZIPMAKER_CANCEL;
        }
    }
};
}

void cnZipFileMaker::SetIndex(const wxString& entryName, const wxString& text)
{
    m_indexEntryName = entryName;
    m_indexText = text;
}

void cnZipFileMaker::AddExcludedName(const wxString& name)
{
    m_excludedNames.Add(name);
}

void cnZipFileMaker::SetSelectedNames(const wxArrayString& names)
{
    m_selectedNames = names;
}

wxString cnZipFileMaker::MakeEntryName(const wxString& path, const wxString& root)
{
    wxString normal = path;
    normal.Replace(wxT("\\"), wxT("/"));
    while (normal.length() > 1 && normal.EndsWith(wxT("/")))
        normal.RemoveLast();
    wxString base = root;
    base.Replace(wxT("\\"), wxT("/"));
    while (base.length() > 1 && base.EndsWith(wxT("/")))
        base.RemoveLast();
    if (!base.empty() && base != wxT("/") && normal.StartsWith(base + wxT("/")))
        return normal.Mid(base.length() + 1);
    size_t start = 0;
    while (start < normal.length() && normal[start] == wxT('/'))
        ++start;
    return normal.Mid(start);
}

bool cnZipFileMaker::CreateBackupArchive(const wxString& archivePath, const wxString& root,
                                         const wxArrayString& paths, wxProgressDialog* progress)
{
    m_leftOut.clear();
    m_failedFile.clear();
    m_writeProblem.clear();
    qmSafeOutputFile file(archivePath);
    if (!file.IsOk())
        return false;
    // The zip stream sits on a stream that never fails under it (a zip stream left in an entry by a failed
    // write crashed in its destructor); after a failed write the loop stops and nothing is committed.
    bool ok = true;
    {
        wxZipOutputStream zip(file.GetArchiveStream(), -1, wxConvUTF8);
        if (!m_indexEntryName.empty())
        {
            const wxScopedCharBuffer text = m_indexText.utf8_str();
            if (!zip.PutNextEntry(ZipMakerNewEntry(m_indexEntryName)) || !zip.WriteAll(text.data(), text.length()))
            {
                wxLogError(_("Could not add %s to archive."), m_indexEntryName);
                ok = false;
            }
        }
        for (size_t i = 0; ok && !file.WriteFailed() && i < paths.size(); ++i)
        {
            const wxString& path = paths[i];
            const wxString name = MakeEntryName(path, root);
            if (progress && !progress->Update(int(i), wxString::Format(_("Adding %s..."), name)))
            {
                ok = false; // the old archive stays: nothing is committed
                break;
            }
            if (wxDirExists(path))
                continue;
            // An archive kept inside a folder it backs up would otherwise hold its own earlier version.
            if (qmFileSetsSameFile(path, archivePath))
                continue;
            wxString reason;
            const qmZipAddResult added =
                name.empty() ? qmZipAddResult::Unreadable : wxAddFileToZip(zip, ZipMakerNewEntry(name), path, &reason);
            if (file.WriteFailed())
                break; // the archive, not the file, failed: said below
            if (added == qmZipAddResult::Unreadable)
            {
                // Left out whole and named to the caller; the rest of the set is still worth keeping.
                wxLogWarning(_("Could not add %s to archive: %s"), path, reason);
                m_leftOut.Add(reason.empty() ? path : wxString::Format(wxT("%s (%s)"), path, reason));
            }
            else if (added == qmZipAddResult::Failed)
            {
                // Part of the file is in the archive already: no archive is better than a damaged one.
                wxLogError(_("Could not add %s to archive: %s"), path, reason);
                m_failedFile = wxString::Format(wxT("%s (%s)"), path, reason);
                ok = false;
            }
        }
        if (!zip.Close())
            ok = false;
    }
    if (file.WriteFailed())
    {
        m_writeProblem = file.GetWriteProblem();
        wxLogError(_("Could not write to %s: %s"), archivePath, m_writeProblem);
        return false;
    }
    if (!ok)
        return false;
    return file.Commit();
}

bool cnZipFileMaker::IsChosen(const wxString& entryName) const
{
    if (m_excludedNames.Index(entryName, true) != wxNOT_FOUND)
        return false;
    return m_selectedNames.empty() || m_selectedNames.Index(entryName, true) != wxNOT_FOUND;
}

bool cnZipFileMaker::ExtractArchiveFile(const wxString& archivePath, const wxString& destinationFolder,
                                        wxWindow* parent)
{
    if (!wxFileExists(archivePath))
        return false;
    wxFFileInputStream in(archivePath);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    return ExtractBackupArchive(zip, destinationFolder, true, parent);
}

bool cnZipFileMaker::ExtractBackupArchive(wxZipInputStream& zip, const wxString& destinationFolder,
                                          bool showProgress, wxWindow* parent)
{
    const int count = zip.GetTotalEntries();
    std::unique_ptr<wxProgressDialog> progress;
    if (showProgress)
    {
        progress = std::make_unique<wxProgressDialog>(_("Extracting Archive"), _("Extracting..."),
                                                      count > 0 ? count : 1, parent,
                                                      wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        progress->SetSize(400, progress->GetSize().GetHeight());
        progress->Centre();
        // wxWidgets marks a progress box as a window that may vanish at any moment and never stacks a
        // dialog over it: the overwrite question went to the main window, under the box, out of sight
        // while it held the input. This box outlives every question asked over it.
        progress->SetExtraStyle(progress->GetExtraStyle() & ~wxWS_EX_TRANSIENT);
    }
    wxWindow* const questionParent = progress ? static_cast<wxWindow*>(progress.get()) : parent;
    // New files are written under temporary names and synced together at the end instead of one by one
    // (a disk round trip each, thousands of them); only then does each get its name. What was extracted
    // before a failure or a cancel is still put in place, as when each file was placed at once.
    qmFileBatch batch;
    auto stop = [&] {
        batch.Commit();
        return false;
    };
    auto fail = [&](const wxString& name) {
        batch.Commit();
        progress.reset();
        ZipMakerReportFailure(name, parent, showProgress);
        return false;
    };

    wxString realRoot;
    if (!wxPrepareExtractionFolder(destinationFolder, realRoot))
        return fail(destinationFolder);
    ZipMakerAnswers answers;
    int counter = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()), ++counter)
    {
        const wxString name = entry->GetInternalName();
        if (entry->IsDir() || !IsChosen(name))
            continue;
        wxString relative;
        if (!wxArchiveEntryRelativePath(name, relative) || wxIsZipLinkEntry(*entry))
        {
            wxLogWarning(_("Sorry, the archive entry %s was not extracted: its name leads outside the folder (target folder %s)."),
                         name, destinationFolder);
            return fail(name);
        }
        const wxString target = qmfs::Join(destinationFolder, relative);
        if (progress)
        {
            const int value = count > 0 ? wxMin(counter, count - 1) : 0;
            if (!progress->Update(value, wxString::Format(_("Extracting %s..."), target)))
                return stop();
            const ZipMakerOverwrite answer = answers.Ask(target, questionParent);
            if (answer == ZIPMAKER_CANCEL)
                return stop();
            if (answer == ZIPMAKER_SKIP)
                continue;
        }
        if (!zip.OpenEntry(*entry) ||
            wxExtractArchiveEntryBelow(zip, name, destinationFolder, realRoot, MAX_ENTRY_BYTES, &batch) !=
                wxARCHIVE_ENTRY_WRITTEN)
            return fail(name);
    }
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        return fail(destinationFolder);
    // Success only once every file is on disk under its name.
    if (!batch.Commit())
    {
        progress.reset();
        ZipMakerReportFailure(destinationFolder, parent, showProgress);
        return false;
    }
    return true;
}

bool cnZipFileMaker::ExtractArchiveFileEntry(const wxString& archivePath, const wxString& entryName,
                                             const wxString& destinationPath)
{
    if (!wxFileExists(archivePath))
        return false;
    wxFFileInputStream in(archivePath);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    return ExtractNamedEntry(zip, entryName, destinationPath);
}

bool cnZipFileMaker::ExtractNamedEntry(wxZipInputStream& zip, const wxString& entryName,
                                       const wxString& destinationPath)
{
    std::unique_ptr<wxZipEntry> entry(FindEntry(zip, entryName));
    return entry && ExtractEntry(zip, *entry, destinationPath);
}

bool cnZipFileMaker::ExtractEntry(wxZipInputStream& zip, wxZipEntry& entry, const wxString& destinationPath)
{
    if (entry.IsDir())
        return wxMakeFolderPath(destinationPath) && wxDirExists(destinationPath);
    // Refused for a link: its bytes name another file, and written as a file they would mislead.
    return !wxIsZipLinkEntry(entry) && wxMakeFolderPath(qmfs::FolderOf(destinationPath)) &&
           wxExtractZipEntryCapped(zip, destinationPath, &entry, MAX_ENTRY_BYTES);
}

wxZipEntry* cnZipFileMaker::FindEntry(wxZipInputStream& zip, const wxString& entryName)
{
    for (wxZipEntry* entry = zip.GetNextEntry(); entry; entry = zip.GetNextEntry())
    {
        wxString name = entry->GetInternalName();
        if (name == entryName)
            return entry;
        delete entry;
    }
    return nullptr;
}

bool cnZipFileMaker::HasEntry(wxZipInputStream& zip, const wxString& entryName)
{
    std::unique_ptr<wxZipEntry> entry(FindEntry(zip, entryName));
    return entry != nullptr;
}

bool cnZipFileMaker::ArchiveFileHasEntry(const wxString& archivePath, const wxString& entryName)
{
    if (!wxFileExists(archivePath))
        return false;
    wxFFileInputStream in(archivePath);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    return HasEntry(zip, entryName);
}
