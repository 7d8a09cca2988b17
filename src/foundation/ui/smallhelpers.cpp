/*
 * Builds the filter entry that file dialogs take and turns the bytes of a stream into text,
 * gathering them in a std::string before they are converted.
 */
#include "foundation/ui/smallhelpers.h"

#include "foundation/files/streamcopy.h"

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
    // An empty list of extensions still gives an entry, "Text ()|" for the description Text.
    return description + wxT(" (") + patterns + wxT(")|") + patterns;
}

bool wxReadStreamToString(wxString& text, wxInputStream& stream)
{
    const bool lengthKnown = stream.GetLength() != wxInvalidOffset;

    std::string bytes;
    const bool failed = wxReadStreamToEnd(stream, bytes.max_size(), bytes) == qmStreamReadEnd::Failed;

    const size_t end = bytes.find('\0');
    if (end != std::string::npos)
        bytes.resize(end);
    const wxString characters(bytes.data(), wxConvISO8859_1, bytes.size());
    // The text is changed even after a read error; only the result tells.
    if (lengthKnown)
        text = characters;
    else
        text += characters;
    return !failed;
}
