// What the writer must know of a failure: written to the log file, like every diagnostic, and shown
// on screen once.
//
// The program's log goes to its file only, which the writer never reads. A failure the writer has to
// act on (a file named in a command that is missing, unreadable or refused; a document left out of
// what was opened; a command that could not do what was asked) goes through these functions instead
// of a bare wxLogError or wxLogWarning. A diagnostic that only a developer can use, or a failure whose
// caller shows its own message, stays a plain log call.
//
// Showing is installed by the program (qmSetWriterMessageShower); without a shower the message is
// only logged, so the libraries' own tests see no boxes.
#pragma once

#include <wx/string.h>

#include <functional>

enum class qmWriterMessageKind
{
    Error,   // a message box with the error icon
    Warning, // a message box with the warning icon
    Note     // a passing note in the main window's status bar
};

// Shows one message (or several gathered ones, joined by blank lines) on screen.
using qmWriterMessageShower = std::function<void(qmWriterMessageKind kind, const wxString& message)>;

// Installs the shower; an empty one puts back logging only.
void qmSetWriterMessageShower(qmWriterMessageShower shower);

// Logs the message at its level (a note as a warning) and shows it once: at once, or, while a
// qmWriterMessageBatch is alive, when the outermost batch ends.
void qmTellWriter(qmWriterMessageKind kind, const wxString& message);
inline void qmTellWriterError(const wxString& message) { qmTellWriter(qmWriterMessageKind::Error, message); }
inline void qmTellWriterWarning(const wxString& message) { qmTellWriter(qmWriterMessageKind::Warning, message); }
inline void qmTellWriterNote(const wxString& message) { qmTellWriter(qmWriterMessageKind::Note, message); }

// Gathers what is told to the writer while it lives, so that a loop over many files shows one box
// that names each failure rather than a box per file. The outermost batch shows what was gathered
// when it ends: one box for the errors and warnings (the error icon when any was an error), the last
// note in the status bar. A message told twice is shown once. Batches may nest; inner ones gather
// into the outermost.
class qmWriterMessageBatch
{
public:
    qmWriterMessageBatch();
    ~qmWriterMessageBatch();
    qmWriterMessageBatch(const qmWriterMessageBatch&) = delete;
    qmWriterMessageBatch& operator=(const qmWriterMessageBatch&) = delete;
};

// While it lives, what is told to the writer is logged but not shown: for a caller that shows its
// own message about the same failure, so the writer does not read it twice.
class qmWriterMessagesQuiet
{
public:
    qmWriterMessagesQuiet();
    ~qmWriterMessagesQuiet();
    qmWriterMessagesQuiet(const qmWriterMessagesQuiet&) = delete;
    qmWriterMessagesQuiet& operator=(const qmWriterMessagesQuiet&) = delete;
};
