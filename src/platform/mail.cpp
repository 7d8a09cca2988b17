/*
 * Turns one message into either an argument list for xdg-email or a complete MIME text, two forms
 * that share only the message itself. Handing over builds the list, looks for its first entry
 * along PATH and passes it to the desktop launcher in use. Composing reads the attachment first,
 * so that an unreadable one gives an empty result and not a message lacking its file.
 */
#include "platform/mail.h"

#include "platform/launcher.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
// Appends the file to the text as base64 lines. An empty file succeeds and adds nothing, so the
// caller must go by the return value and not by the text.
bool MailEncodedAttachment(const wxString& path, wxString& encoded)
{
    wxFFile file;
    if (!file.Open(path, wxT("rb")))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    wxMemoryBuffer bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.GetWriteBuf(static_cast<size_t>(length)), static_cast<size_t>(length)) !=
                          static_cast<size_t>(length))
        return false;
    // Writing through GetWriteBuf does not set the buffer's length; without this the encoder would
    // see no bytes.
    bytes.SetDataLen(static_cast<size_t>(length));
    const wxString base64 = wxBase64Encode(bytes);
    // MIME allows at most 76 characters in a base64 line: 100 bytes encode to 136 characters,
    // written as lines of 76 and 60.
    for (size_t start = 0; start < base64.length(); start += 76)
        encoded << base64.Mid(start, 76) << wxT("\r\n");
    return true;
}

// A header value on one line: a line break in a subject or address would start a header of its own.
wxString MailHeaderValue(const wxString& value)
{
    wxString line = value;
    line.Replace(wxT("\r"), wxT(" "));
    line.Replace(wxT("\n"), wxT(" "));
    return line;
}

// A file name inside a quoted header parameter.
wxString MailQuotedName(const wxString& name)
{
    // A quote would end the parameter early and a backslash would escape what follows it, so
    // a"b.zip is written as a_b.zip.
    wxString quoted = MailHeaderValue(name);
    quoted.Replace(wxT("\\"), wxT("_"));
    quoted.Replace(wxT("\""), wxT("_"));
    return quoted;
}

bool MailProgramOnPath(const wxString& program)
{
    wxString path;
    if (!wxGetEnv(wxT("PATH"), &path))
        return false;
    for (const wxString& folder : wxSplit(path, ':', '\0'))
    {
        // An empty PATH entry means the current folder; a program lying there does not count as
        // found.
        if (folder.empty())
            continue;
        const wxString candidate = folder + wxT("/") + program;
        if (wxFileExists(candidate) && wxFileName::IsFileExecutable(candidate))
            return true;
    }
    return false;
}
} // namespace

wxArrayString qmMailProgramCommand(const qmMailMessage& message)
{
    wxArrayString argv;
    argv.Add(wxT("xdg-email"));
    argv.Add(wxT("--utf8"));
    argv.Add(wxT("--subject"));
    argv.Add(message.subject);
    argv.Add(wxT("--body"));
    argv.Add(message.body);
    if (!message.attachment.empty())
    {
        argv.Add(wxT("--attach"));
        argv.Add(message.attachment);
    }
    if (!message.recipient.empty())
        argv.Add(message.recipient);
    return argv;
}

wxString qmComposeMailMessage(const qmMailMessage& message)
{
    wxString encoded;
    if (!message.attachment.empty() && !MailEncodedAttachment(message.attachment, encoded))
        return wxString();
    const wxString boundary = wxT("quillmere-mail-boundary");
    wxString body = message.body;
    // Reducing CR LF to LF first keeps the next step from turning an existing pair into CR CR LF.
    body.Replace(wxT("\r\n"), wxT("\n"));
    body.Replace(wxT("\n"), wxT("\r\n"));
    wxString text;
    text << wxT("To: ") << MailHeaderValue(message.recipient) << wxT("\r\n")
         << wxT("Subject: ") << MailHeaderValue(message.subject) << wxT("\r\n")
         << wxT("Date: ") << wxDateTime::Now().Format(wxT("%a, %d %b %Y %H:%M:%S %z"), wxDateTime::Local)
         << wxT("\r\n") << wxT("X-Unsent: 1\r\n") << wxT("MIME-Version: 1.0\r\n")
         << wxT("Content-Type: multipart/mixed; boundary=\"") << boundary << wxT("\"\r\n\r\n")
         << wxT("--") << boundary << wxT("\r\n") << wxT("Content-Type: text/plain; charset=UTF-8\r\n")
         << wxT("Content-Transfer-Encoding: 8bit\r\n\r\n") << body << wxT("\r\n");
    if (!message.attachment.empty())
    {
        const wxString name = MailQuotedName(wxFileName(message.attachment).GetFullName());
        const wxString type = wxFileName(message.attachment).GetExt().Lower() == wxT("zip")
                                  ? wxString(wxT("application/zip"))
                                  : wxString(wxT("application/octet-stream"));
        text << wxT("--") << boundary << wxT("\r\n") << wxT("Content-Type: ") << type << wxT("; name=\"") << name
             << wxT("\"\r\n") << wxT("Content-Transfer-Encoding: base64\r\n")
             << wxT("Content-Disposition: attachment; filename=\"") << name << wxT("\"\r\n\r\n") << encoded;
    }
    // Each base64 line brings its own CR LF, and for an empty file the blank line after the part's
    // headers does, so this closing mark starts a line either way.
    text << wxT("--") << boundary << wxT("--\r\n");
    return text;
}

bool qmHandMailToMailProgram(const qmMailMessage& message)
{
    const wxArrayString argv = qmMailProgramCommand(message);
    return MailProgramOnPath(argv[0]) && qmGetDesktopLauncher().RunProgram(argv) != 0;
}

bool qmHandMailToMailProgram(const qmMailMessage& message, const std::function<void(bool taken)>& ended)
{
    const wxArrayString argv = qmMailProgramCommand(message);
    // Looked up before the launcher is asked, because the default launcher reports a missing
    // program to the user, while here the caller just gets false.
    if (!MailProgramOnPath(argv[0]))
        return false;
    // The callback is copied into the lambda, since the program may end long after this function
    // has returned.
    return qmGetDesktopLauncher().RunProgramThen(argv, [ended](int status) {
        if (ended)
            ended(status == 0);
    }) != 0;
}
