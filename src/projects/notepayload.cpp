/*
 * Moves note content between a document's text in memory and its payload file. The text writer and
 * the record writer each pass a fill callback to pmWriteNotePayload, which alone opens and commits
 * the output. Loading gathers the records of a file first and applies them only when the file was
 * whole. The loaded flag, the modified flag and the caller's payloadDamaged tie both directions
 * together: a load that finds damage sets payloadDamaged, and the next save that gets as far as
 * writing asks before it replaces the file.
 */
#include "projects/notepayload.h"

#include "foundation/files/safeoutput.h"
#include "projects/document.h"
#include "projects/frameworkfiles.h"
#include "projects/frameworkutils.h"
#include "projects/module.h"
#include "projects/namedvaluestream.h"
#include "projects/projectmanager.h"
#include "foundation/ui/writermessage.h"
#include "platform/clipboardstate.h"

#include <wx/clipbrd.h>
#include <wx/datstrm.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/list.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>

namespace
{
// A read-only target is offered to the modules once (when asked); true when it may be written.
bool NotePayloadTargetWritable(pmDocument& document, const wxString& path, bool offerReadOnly)
{
    // A file that does not exist yet passes, so the first save of a new note is not refused here.
    if (!wxFileExists(path) || !pmIsFileReadOnly(path))
        return true;
    // The answer is not used: what decides is the read-only state, read again after the modules
    // had their turn.
    if (offerReadOnly)
        pmModule::AnyModuleHandlesReadOnlyFile(document.GetProject(), path);
    return !pmIsFileReadOnly(path);
}

// An earlier program version left "<payload>.tmp" behind when it stopped during a save; it is ours to
// remove, and nothing reads it.
void NotePayloadRemoveStaleTemp(const wxString& path)
{
    const wxString stale = path + ".tmp";
    if (wxFileExists(stale))
        wxRemoveFile(stale);
}
} // namespace


// Each step runs only if the one before it succeeded: an output that did not open never reaches
// fill, and a fill that returns false is never committed. An empty path fails before the disk is
// touched and is logged like every other failure.
bool pmWriteNotePayload(pmDocument& document, const wxString& path, bool offerReadOnly,
                         const std::function<bool(wxOutputStream&)>& fill)
{
    bool written = false;
    if (!path.empty() && NotePayloadTargetWritable(document, path, offerReadOnly))
    {
        NotePayloadRemoveStaleTemp(path);
        // Comes before the output is opened, because the temporary file is created beside the
        // target and needs the folder.
        pmMakePayloadFolder(document, path);
        qmSafeOutputFile out(path);
        written = out.IsOk() && fill(out.GetStream()) && out.Commit();
    }
    if (!written)
        wxLogError(_("Could not save %s (%s)."), path, document.GetTitle());
    return written;
}

// Without a project or the services the note keeps its file name and nothing is registered, but it
// still gets its date and both flags.
void pmPrepareNewNotePayload(pmDocument& document, const wxString& prefix, const wxString& extension)
{
    pmProject* project = document.GetProject();
    pmProjectServices* services = pmGetProjectServices();
    if (project && services)
    {
        const wxString name = services->MakeUniqueFileName(project, prefix, extension);
        if (!name.empty() && name != document.GetFilename())
            document.SetFilename(name);
    }
    document.SetCreated(wxDateTime::Now());
    if (project && services)
    {
        services->Modify(project);
        // Taken after SetFilename, so the path registered below is that of the new name.
        const wxString path = document.GetFullPath();
        services->AddNewFile(project, path);
        // A removed note may have left this same path on the deletion schedule; if it stayed
        // there, the new note's file would be deleted with it.
        services->UnscheduleFileDeletion(project, path);
    }
    if (!document.IsModified())
        document.Modify(true);
    // The content exists only in memory so far. With the flag off, pmSaveNoteText would skip the
    // note and pmWithNoteLoaded would call Load on it.
    document.SetLoaded(true);
}

// The file is only scheduled here, not deleted, which is what lets pmPrepareNewNotePayload
// withdraw a path again.
void pmScheduleNotePayloadDeletion(pmDocument& document)
{
    pmProjectServices* services = pmGetProjectServices();
    if (document.OwnsFile() && !document.GetFilename().empty() && document.GetProject() && services)
        services->ScheduleFileDeletion(document.GetProject(), document.GetFullPath());
}

bool pmWriteNoteTextPayload(pmDocument& document, const wxString& path, const wxString& text, bool offerReadOnly)
{
    return pmWriteNotePayload(document, path, offerReadOnly, [&text](wxOutputStream& stream) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        stream.Write(utf8.data(), utf8.length());
        // Lengths are bytes, not characters: "é" is one character but must report 2 bytes written.
        // A short write gives false, so the old payload stays. An empty text succeeds without
        // looking at LastWrite and leaves an empty file.
        return utf8.length() == 0 || stream.LastWrite() == utf8.length();
    });
}

bool pmWriteNoteRecordsPayload(pmDocument& document, const wxString& path, const std::vector<wxVariant>& records,
                               bool offerReadOnly)
{
    return pmWriteNotePayload(document, path, offerReadOnly, [&records](wxOutputStream& stream) {
        wxDataOutputStream data(stream, wxConvUTF8);
        for (const wxVariant& record : records)
        {
            if (!pmWriteVariant(record, data))
                return false;
        }
        // The reader takes a missing end record for damage, so a payload without one must not be
        // committed. The stream is checked as well, to catch a write error that no call reported.
        return pmWriteVariantEnd(data) && stream.IsOk();
    });
}

pmNoteSaveResult pmSaveNotePayload(pmDocument& document, bool& payloadDamaged,
                                   const std::function<bool(const wxString&)>& write)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString path = document.GetFullPath();
    // Asked once, before the loop, so a retry after a failed write does not repeat the question.
    // Without a manager the answer counts as No and the damaged file stays as it is.
    if (payloadDamaged)
    {
        const wxString question = wxString::Format(
            _("The file %s of \"%s\" could not be read completely when it was opened.\n"
              "Do you want to replace it with what the note holds now?"),
            path, document.GetTitle());
        const int answer = manager ? manager->MessageBox(question, _("File Saving"), wxYES_NO | wxICON_QUESTION)
                                   : wxNO;
        if (answer != wxYES)
            return pmNOTE_SAVE_CONTINUED;
    }
    while (!write(path))
    {
        const int answer = manager ? manager->AskDocumentSavingProblem(&document, path) : 2;
        if (answer == 3)
            return pmNOTE_SAVE_CONTINUED;
        if (answer != 1)
            return pmNOTE_SAVE_CANCELLED;
    }
    // Reached only after a successful write. Every other way out leaves the mark set, so a later
    // save asks again.
    payloadDamaged = false;
    return pmNOTE_SAVE_WRITTEN;
}

pmNotePayloadRead pmReadNotePayloadRecords(wxInputStream& stream, bool utf8, std::vector<wxVariant>& records)
{
    records.clear();
    wxDataInputStream data(stream, wxConvUTF8);
    // Starts as damaged, so a read that stops without reporting an end is not taken for a complete
    // payload.
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    wxVariant record;
    while (pmReadVariant(record, data, utf8, &status))
    {
        // The switch applies from the next record on. With utf8 false, a file holding "encoding" =
        // "utf8" and then a text has its first record read as Latin-1, which is harmless for plain
        // ASCII, and the text as UTF-8. The encoding record is kept in the list too.
        if (record.GetName() == "encoding" && record.GetType() == "string" && record.GetString() == "utf8")
            utf8 = true;
        records.push_back(record);
    }
    // After damage, records still holds what was read up to that point, so callers must check the
    // result before using it.
    return status == wxNAMEDVALUE_END ? pmNOTE_PAYLOAD_READ : pmNOTE_PAYLOAD_DAMAGED;
}

pmNotePayloadRead pmReadNotePayloadFile(const wxString& path, bool utf8, std::vector<wxVariant>& records)
{
    if (path.empty() || !wxFileExists(path))
        return pmNOTE_PAYLOAD_MISSING;
    // Silences wxWidgets' own log messages until the function returns; the caller decides what the
    // writer is told.
    wxLogNull quiet;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return pmNOTE_PAYLOAD_UNREADABLE;
    return pmReadNotePayloadRecords(file, utf8, records);
}

bool pmLoadNoteRecordsPayload(pmDocument& document, bool utf8, wxString& text, bool& payloadDamaged,
                              const std::function<void(const wxVariant&)>& apply)
{
    if (document.GetFilename().empty())
    {
        if (document.IsModified())
            document.Modify(false);
        document.SetLoaded(true);
        return true;
    }
    const wxString path = document.GetFullPath();
    std::vector<wxVariant> records;
    switch (pmReadNotePayloadFile(path, utf8, records))
    {
    // Counts as success, but the loaded flag is not set, so a later use of the note tries the file
    // again.
    case pmNOTE_PAYLOAD_MISSING:
        text.clear();
        return true;
    case pmNOTE_PAYLOAD_UNREADABLE:
        return false;
    case pmNOTE_PAYLOAD_DAMAGED:
    {
        // The writer sees an empty note: told the first time, logged at every later try.
        const wxString message = wxString::Format(
            _("Sorry, the file %s of \"%s\" is damaged; it was not loaded and will not be written over."), path,
            document.GetTitle());
        if (payloadDamaged)
            wxLogError(wxT("%s"), message);
        else
            qmTellWriterError(message);
        // The loaded flag is not set on this path, and pmSaveNoteText writes nothing for a note
        // that is not loaded.
        payloadDamaged = true;
        return false;
    }
    case pmNOTE_PAYLOAD_READ:
        break;
    }
    for (const wxVariant& record : records)
        apply(record);
    payloadDamaged = false;
    // Comes after the records are applied, so that filling the note from its own file does not
    // count as a change.
    if (document.IsModified())
        document.Modify(false);
    document.SetLoaded(true);
    return true;
}

bool pmSaveNoteText(pmDocument& document, wxString& text, bool& payloadDamaged,
                    const std::function<bool(const wxString&)>& write)
{
    if (document.GetView())
        document.GetView()->TransferToDocument(&document);
    // A note without a payload holds its only copy; a link's file is not the project's to write.
    if (!document.IsLoaded() || document.GetFilename().empty() || !document.OwnsFile())
        return true;
    // Going on without saving also ends in true: the caller may proceed while text and flags stay
    // as they were.
    const pmNoteSaveResult result = pmSaveNotePayload(document, payloadDamaged, write);
    if (result == pmNOTE_SAVE_CANCELLED)
        return false;
    if (result == pmNOTE_SAVE_WRITTEN)
    {
        // Text and loaded flag must go together. An emptied text still marked as loaded would be
        // written over the payload by the next save.
        text.clear();
        document.SetLoaded(false);
        if (document.IsModified())
            document.Modify(false);
    }
    return true;
}

bool pmLoadNoteTextPayload(pmDocument& document, wxString& text)
{
    const wxString path = document.GetFullPath();
    if (path.empty() || !wxFileExists(path))
    {
        text.clear();
        return true;
    }
    // Read into a local first, so a failed read leaves the caller's text alone.
    wxString read;
    if (!pmLoadTextFile(path, read, wxEmptyString, true))
        return false;
    text = read;
    if (document.IsModified())
        document.Modify(false);
    document.SetLoaded(true);
    return true;
}

void pmWithNoteLoaded(pmDocument& document, wxString& text, const std::function<void()>& use)
{
    if (pmView* view = document.GetView())
        view->TransferToDocument(&document);
    const bool wasLoaded = document.IsLoaded();
    // The result is not checked: use runs even when loading failed, with whatever the note then
    // holds.
    if (!wasLoaded)
        document.Load();
    use();
    // A note that use has modified keeps its text, since the payload file does not have that
    // change.
    if (!wasLoaded && document.IsLoaded() && !document.GetFilename().empty() && !document.IsModified())
    {
        text.clear();
        document.SetLoaded(false);
    }
}

long pmFindInNoteText(const wxString& text, const wxString& what, int flags)
{
    return (flags & 1) ? pmFindNoCase(text, what) : static_cast<long>(text.Find(what));
}

void pmCloneKeepsFileWhileMoving(const pmDocument& original, pmDocument& clone)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !manager->IsMovingDocuments())
        return;
    // From here on both documents name the same payload file.
    clone.SetFilename(original.GetFilename());
    clone.SetSourcePath(wxEmptyString);
}

void pmWriteNoteFontAttributes(wxList& attributes, const wxString& faceName, int pointSize, int family)
{
    // The variants are allocated here, and a wxList does not free its items unless told to, so
    // whoever takes the list must delete them. The numbers are cast to long because
    // pmReadNoteFontAttribute accepts only that type.
    attributes.Append(new wxVariant(faceName, "facename"));
    attributes.Append(new wxVariant(static_cast<long>(pointSize), "pointsize"));
    attributes.Append(new wxVariant(static_cast<long>(family), "family"));
}

bool pmReadNoteFontAttribute(const wxVariant& value, wxString& faceName, int& pointSize, int& family)
{
    // A value of the wrong type (a damaged project file) is taken and ignored.
    const wxString& name = value.GetName();
    const bool isLong = value.GetType() == "long";
    if (name == "facename")
    {
        if (value.GetType() == "string")
            faceName = value.GetString();
    }
    else if (name == "pointsize")
    {
        if (isLong)
            pointSize = static_cast<int>(value.GetLong());
    }
    else if (name == "family")
    {
        if (isLong)
            family = static_cast<int>(value.GetLong());
    }
    else
        return false;
    return true;
}

wxString pmClipboardFirstLine(const wxString& text)
{
    wxString line = text;
    // Trimming first keeps leading blank lines from giving an empty result: "\n\nTitle\r\nBody"
    // becomes "Title\r\nBody", then "Title\r", then "Title".
    line.Trim(false).Trim(true);
    line = line.BeforeFirst('\n');
    return line.BeforeFirst('\r');
}

wxString pmClipboardNoteTitle(const wxString& text)
{
    const wxString line = pmClipboardFirstLine(text);
    // A line of exactly 40 characters stays whole; one of 41 becomes 43 with the dots.
    return line.length() > 40 ? line.Left(40) + "..." : line;
}

// The templates take text through the program's one check and read, which take UTF-8 text as well as
// the older Latin-1 form; a clipboard held open elsewhere is left alone.
bool pmClipboardHasText()
{
    return !wxTheClipboard->IsOpened() && qmClipboardHasText();
}

bool pmReadClipboardText(wxString& text)
{
    // With the clipboard already open no read is tried, and text keeps its value.
    return !wxTheClipboard->IsOpened() && qmReadClipboardText(text);
}
