#include "outline/importexport/textlines.h"

#include <wx/intl.h>
#include <wx/strconv.h>
#include <wx/stream.h>
#include <wx/textbuf.h>

#include <memory>
#include <string>

namespace
{
void TextLinesSetMessage(wxString* message, const wxString& text)
{
    if (message)
        *message = text;
}

bool TextLinesReadAll(wxInputStream& stream, std::string& bytes)
{
    char chunk[65536];
    while (true)
    {
        stream.Read(chunk, sizeof(chunk));
        const size_t got = stream.LastRead();
        bytes.append(chunk, got);
        if (stream.Eof() || got == 0)
            return stream.GetLastError() == wxSTREAM_NO_ERROR || stream.GetLastError() == wxSTREAM_EOF;
    }
}
} // namespace

bool qmReadTextLines(wxInputStream& stream, const wxString& encoding, wxTextBuffer& lines, wxString* message)
{
    lines.Clear();
    std::unique_ptr<wxMBConv> conv;
    if (encoding.empty())
        conv.reset(new wxConvAuto(wxFONTENCODING_UTF8));
    else
    {
        std::unique_ptr<wxCSConv> named(new wxCSConv(encoding));
        if (!named->IsOk())
        {
            TextLinesSetMessage(message, wxString::Format(_("Sorry, the character set %s is not known."), encoding));
            return false;
        }
        conv = std::move(named);
    }

    std::string bytes;
    if (!TextLinesReadAll(stream, bytes))
    {
        TextLinesSetMessage(message, _("Sorry, the file could not be read."));
        return false;
    }
    if (bytes.empty())
        return true;

    // The length is given, so bytes of value 0 stay in the text instead of ending it.
    const size_t length = conv->ToWChar(nullptr, 0, bytes.data(), bytes.size());
    if (length == wxCONV_FAILED)
    {
        TextLinesSetMessage(message, wxString::Format(_("Sorry, the file is not text in the character set %s."),
                                                      encoding.empty() ? wxString(wxS("UTF-8")) : encoding));
        return false;
    }
    wxWCharBuffer wide(length);
    conv->ToWChar(wide.data(), length, bytes.data(), bytes.size());
    std::string().swap(bytes);
    const wxString text(wide.data(), length);

    size_t start = 0;
    const size_t size = text.length();
    wxString::const_iterator it = text.begin();
    for (size_t i = 0; i < size; ++i, ++it)
    {
        const wxUniChar c = *it;
        if (c != '\n' && c != '\r')
            continue;
        wxTextFileType type = wxTextFileType_Unix;
        const size_t lineLength = i - start;
        if (c == '\r')
        {
            type = wxTextFileType_Mac;
            wxString::const_iterator next = it;
            ++next;
            if (i + 1 < size && *next == '\n')
            {
                type = wxTextFileType_Dos;
                ++i;
                ++it;
            }
        }
        lines.AddLine(text.substr(start, lineLength), type);
        start = i + 1;
    }
    if (start < size)
        lines.AddLine(text.substr(start), wxTextFileType_None);
    return true;
}
