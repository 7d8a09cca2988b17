/*
 * Logs each message for the writer and then decides whether it is dropped, shown at once or
 * gathered. One shared state holds the installed shower, the depth counters that the batch and
 * quiet objects raise and lower, and the messages waiting for the outermost batch to end. The
 * state has no lock, so everything here belongs on the main thread.
 */
#include "foundation/ui/writermessage.h"

#include <wx/arrstr.h>
#include <wx/log.h>

namespace
{
struct WriterMessageState
{
    qmWriterMessageShower shower;
    int batchDepth = 0;
    int quietDepth = 0;
    wxArrayString gathered; // errors and warnings, in the order told
    bool gatheredError = false;
    wxString gatheredNote;
};

// Messages are told on the main thread only, as every caller is a window or document command.
WriterMessageState& WriterMessages()
{
    static WriterMessageState state;
    return state;
}

void ShowWriterMessage(qmWriterMessageKind kind, const wxString& message)
{
    WriterMessageState& state = WriterMessages();
    if (state.shower && !message.empty())
        state.shower(kind, message);
}
}

void qmSetWriterMessageShower(qmWriterMessageShower shower)
{
    WriterMessages().shower = std::move(shower);
}

void qmTellWriter(qmWriterMessageKind kind, const wxString& message)
{
    switch (kind)
    {
    case qmWriterMessageKind::Error:
        // The message goes in as an argument, so a percent sign in a file name is not taken for a
        // format.
        wxLogError(wxT("%s"), message);
        break;
    case qmWriterMessageKind::Warning:
        wxLogWarning(wxT("%s"), message);
        break;
    case qmWriterMessageKind::Note:
        wxLogWarning(wxT("%s"), message);
        break;
    }
    WriterMessageState& state = WriterMessages();
    // Comes before gathering, so a message told while quiet does not turn up at the end of a batch
    // either.
    if (state.quietDepth > 0)
        return;
    if (state.batchDepth == 0)
    {
        ShowWriterMessage(kind, message);
        return;
    }
    if (kind == qmWriterMessageKind::Note)
    {
        state.gatheredNote = message;
        return;
    }
    if (state.gathered.Index(message) == wxNOT_FOUND)
        state.gathered.Add(message);
    // Set even for a repeated text: told first as a warning, then as an error, it is shown once
    // with the error kind.
    state.gatheredError = state.gatheredError || kind == qmWriterMessageKind::Error;
}

qmWriterMessageBatch::qmWriterMessageBatch()
{
    ++WriterMessages().batchDepth;
}

qmWriterMessageBatch::~qmWriterMessageBatch()
{
    WriterMessageState& state = WriterMessages();
    if (--state.batchDepth > 0)
        return;
    // Taken out first: the shower runs a modal loop, in which another command may tell the writer.
    wxArrayString gathered;
    gathered.swap(state.gathered);
    const bool anyError = state.gatheredError;
    const wxString note = state.gatheredNote;
    state.gatheredError = false;
    state.gatheredNote.clear();
    if (!gathered.empty())
    {
        wxString text;
        // A warning "A" followed by an error "B" makes one Error message: "A", a blank line, "B".
        for (const wxString& message : gathered)
            text << (text.empty() ? wxString() : wxString(wxT("\n\n"))) << message;
        ShowWriterMessage(anyError ? qmWriterMessageKind::Error : qmWriterMessageKind::Warning, text);
    }
    if (!note.empty())
        ShowWriterMessage(qmWriterMessageKind::Note, note);
}

qmWriterMessagesQuiet::qmWriterMessagesQuiet()
{
    ++WriterMessages().quietDepth;
}

qmWriterMessagesQuiet::~qmWriterMessagesQuiet()
{
    --WriterMessages().quietDepth;
}
