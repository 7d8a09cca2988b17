#include "foundation/ui/smallhelpers.h"

#include <wx/stream.h>
#include <wx/strconv.h>

#include <cstring>
#include <string>

wxString wxMakeFileDialogFilter(const wxString& description, const wxArrayString& extensions)
{
    wxString patterns;
    for (size_t i = 0; i < extensions.size(); ++i)
    {
        if (i > 0)
            patterns += wxT(";");
        patterns += wxT("*.") + extensions[i];
    }
    return description + wxT(" (") + patterns + wxT(")|") + patterns;
}

bool wxReadStreamToString(wxString& text, wxInputStream& stream)
{
    const bool lengthKnown = stream.GetLength() != wxInvalidOffset;

    // A stream may deliver less than asked before its end (pipes, sockets, decompressors), so a
    // short read does not end the loop; only a read that brings nothing does.
    std::string bytes;
    char chunk[4096];
    bool failed = false;
    for (;;)
    {
        stream.Read(chunk, sizeof chunk);
        const size_t count = stream.LastRead();
        bytes.append(chunk, count);
        if (count == 0)
        {
            const wxStreamError error = stream.GetLastError();
            failed = error != wxSTREAM_NO_ERROR && error != wxSTREAM_EOF;
            break;
        }
    }

    const size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    const wxString characters(bytes.data(), wxConvISO8859_1, bytes.size());
    if (lengthKnown)
        text = characters;
    else
        text += characters;
    return !failed;
}
