// Handing a message with one attachment to the writer's mail program (xdg-email, package xdg-utils),
// and the same message as a whole MIME file (".eml") for when no mail program answers, so that nothing is
// lost: the writer can open or send that file later.
//
// The mail program gets its parts as an argument list, never as a command line pasted together.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

struct qmMailMessage
{
    wxString subject;
    wxString body;      // lines separated by "\n"
    wxString recipient; // one address; may be empty
    wxString attachment; // a path; may be empty
};

// "xdg-email --utf8 --subject S --body B [--attach FILE] [RECIPIENT]".
wxArrayString qmMailProgramCommand(const qmMailMessage& message);
// The message with its headers, a UTF-8 text part and the attachment in base64, lines ended by CR LF;
// empty when the attachment cannot be read.
wxString qmComposeMailMessage(const qmMailMessage& message);
// Starts the mail program through the desktop launcher; true when it started (the mail program shows the
// message for the writer to send). False when xdg-email is not on the PATH or did not start.
bool qmHandMailToMailProgram(const qmMailMessage& message);
// The same, and once the mail program has ended the callback learns whether it took the message (exit
// status 0): until then its attachment must stay where it is.
bool qmHandMailToMailProgram(const qmMailMessage& message, const std::function<void(bool taken)>& ended);
