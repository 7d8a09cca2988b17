// What the project's note documents (plain text, web link, text folder, HTML page) share about their
// payload files: naming a new payload, writing it safely, reading named-value payloads, the save loop
// with the manager's question, and loading a note for one operation only.
//
// Contract for the note classes:
// - A payload is written through a temporary file beside it that replaces it only after every write
//   and the close succeeded; a failed write leaves the old payload as it was.
// - pmSaveNotePayload never drops text: when the user cancels or continues without saving, the
//   caller keeps its text in memory and the document modified, so a later save can still write it.
// - A named-value payload that breaks off or holds garbage reads as damaged, never as a shorter,
//   complete one; the note remembers that and is not written over that file without asking.
#pragma once

#include <wx/string.h>
#include <wx/variant.h>

#include <functional>
#include <vector>

class wxInputStream;
class wxOutputStream;
class wxList;
class pmDocument;

// ---- New payloads ----

// The first steps of every note kind's InitNew: a unique payload name from the project (set when it
// differs), the creation date, the project marked modified, the path registered as a new file and
// withdrawn from the files to delete, the document marked modified and loaded.
void pmPrepareNewNotePayload(pmDocument& document, const wxString& prefix, const wxString& extension);

// Hands the payload's full path to the project's deletion schedule when the document owns a file.
void pmScheduleNotePayloadDeletion(pmDocument& document);

// ---- Writing ----

// Writes a payload with fill in place of the file at path (see pmWriteNoteTextPayload for the rest).
bool pmWriteNotePayload(pmDocument& document, const wxString& path, bool offerReadOnly,
                        const std::function<bool(wxOutputStream&)>& fill);
// Writes text as UTF-8 (no byte-order mark, line ends as they are) in place of the file at path.
// A read-only target is first offered to the modules when offerReadOnly is set; one still read-only
// fails. False, logged as "Could not save %s (%s)." with the title, when anything failed.
bool pmWriteNoteTextPayload(pmDocument& document, const wxString& path, const wxString& text, bool offerReadOnly);
// The same for a named-value payload: the records in order, then the end record.
bool pmWriteNoteRecordsPayload(pmDocument& document, const wxString& path, const std::vector<wxVariant>& records,
                               bool offerReadOnly);

// How pmSaveNotePayload ended.
enum pmNoteSaveResult
{
    pmNOTE_SAVE_WRITTEN,    // the payload holds the note; the caller may release its text
    pmNOTE_SAVE_CONTINUED,  // the user chose to go on without saving; keep the text and the modified flag
    pmNOTE_SAVE_CANCELLED   // the user cancelled; keep everything as it is
};

// Calls write with the payload's full path until it succeeds, asking the project manager's
// AskDocumentSavingProblem after each failure: 1 tries again, 3 goes on without saving, 2 and any
// other answer (also having no manager to ask) cancel. When payloadDamaged is set (the payload could
// not be read whole), the user is first asked whether to replace it; No goes on without saving. A
// written payload clears payloadDamaged.
pmNoteSaveResult pmSaveNotePayload(pmDocument& document, bool& payloadDamaged,
                                   const std::function<bool(const wxString&)>& write);

// ---- Reading ----

enum pmNotePayloadRead
{
    pmNOTE_PAYLOAD_READ,      // every record up to the end record was read
    pmNOTE_PAYLOAD_MISSING,   // there is no file
    pmNOTE_PAYLOAD_UNREADABLE,// the file could not be opened
    pmNOTE_PAYLOAD_DAMAGED    // the records broke off, held garbage or an unknown type
};

// Reads a named-value payload. Strings are UTF-8 from the start when utf8 is set, otherwise Latin-1
// until a record "encoding" with the value "utf8" switches the rest to UTF-8. A stream that ends
// without an end record counts as damaged. Shows nothing.
pmNotePayloadRead pmReadNotePayloadRecords(wxInputStream& stream, bool utf8, std::vector<wxVariant>& records);
pmNotePayloadRead pmReadNotePayloadFile(const wxString& path, bool utf8, std::vector<wxVariant>& records);
// The Load of a note whose payload is named values: a note without a file name is loaded at once, a
// missing payload empties text, a damaged one is logged and remembered in payloadDamaged (the note
// stays unloaded, false); otherwise every record goes to apply and the note is loaded, not modified.
bool pmLoadNoteRecordsPayload(pmDocument& document, bool utf8, wxString& text, bool& payloadDamaged,
                              const std::function<void(const wxVariant&)>& apply);

// ---- The note operations every kind shares ----

// The Save of a note whose loaded content is text: the shown view's content is taken first; a loaded
// note with a payload file is written through write (pmSaveNotePayload) and, once written, its text
// is dropped and its modified flag cleared. False only when the user cancelled. A note without a file
// name holds its only copy and is left as it is.
bool pmSaveNoteText(pmDocument& document, wxString& text, bool& payloadDamaged,
                    const std::function<bool(const wxString&)>& write);
// Reads a plain-text payload (UTF-8, else the fallback encodings, quietly) into text. A missing
// payload is an empty text with the loaded flag unchanged; a file that cannot be read gives false and
// changes nothing.
bool pmLoadNoteTextPayload(pmDocument& document, wxString& text);
// Runs use with the note loaded, as the writer sees it: a note shown in its view first takes what its
// fields hold, so a search or an export of it reads the words typed since it was last left. Afterwards
// drops the text again only when this call loaded it and the note has a payload file to load it from
// again.
void pmWithNoteLoaded(pmDocument& document, wxString& text, const std::function<void()>& use);
// Position of what in text, or -1; bit 0 of flags ignores case.
long pmFindInNoteText(const wxString& text, const wxString& what, int flags);
// The clone's side of a drag-and-drop move: it keeps the original's payload file (and takes nothing
// from a source path); an ordinary copy gets a payload of its own when it enters a project.
void pmCloneKeepsFileWhileMoving(const pmDocument& original, pmDocument& clone);

// The font attributes the text notes keep in the project file: "facename", "pointsize", "family".
void pmWriteNoteFontAttributes(wxList& attributes, const wxString& faceName, int pointSize, int family);
// True when value was one of them (names compared case-sensitively).
bool pmReadNoteFontAttribute(const wxVariant& value, wxString& faceName, int& pointSize, int& family);

// ---- Clipboard texts ----

// The text trimmed at both ends, cut before its first line feed, then before its first carriage
// return.
wxString pmClipboardFirstLine(const wxString& text);
// That line, cut to 40 characters followed by "..." when longer: the title of a note made from the
// clipboard.
wxString pmClipboardNoteTitle(const wxString& text);
// Whether the clipboard offers plain text; false when it is already open or cannot be opened.
bool pmClipboardHasText();
// The clipboard's plain text; false when it is open elsewhere, cannot be opened or holds none.
bool pmReadClipboardText(wxString& text);
