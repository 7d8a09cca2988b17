#include "foundation/ui/htmlcheck.h"
#include "foundation/files/datastreams.h"

#include "foundation/files/streamcopy.h"

#include <wx/filesys.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlproc.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>

namespace
{
const unsigned kHtmlCheckLastCharacter = 0x10FFFF;

bool HtmlCheckIsCharacter(unsigned long long code)
{
    return code <= kHtmlCheckLastCharacter && (code < 0xD800 || code > 0xDFFF);
}

int HtmlCheckDigitValue(wxUniChar c, bool hex)
{
    if (c >= '0' && c <= '9')
        return int(c.GetValue() - '0');
    if (hex && c >= 'a' && c <= 'f')
        return int(c.GetValue() - 'a' + 10);
    if (hex && c >= 'A' && c <= 'F')
        return int(c.GetValue() - 'A' + 10);
    return -1;
}

// Runs in every HTML window before its parser, whatever road the text came by.
class HtmlCheckProcessor : public wxHtmlProcessor
{
public:
    wxString Process(const wxString& text) const override { return qmCheckedHtml(text); }
    // Before the toolkit's own processors, which would see the raw references otherwise.
    int GetPriority() const override { return wxHTML_PRIORITY_SYSTEM + 1; }
};

// A page printed is at most this large: the program's printouts of whole books stay far below it.
const size_t kHtmlCheckMaxPrintBytes = size_t(256) << 20;

// HTML printing reads its page through filters of its own and never through the windows' processors. The
// program writes its print pages in UTF-8; other bytes are read as Latin-1.
class HtmlCheckPrintFilter : public wxHtmlFilter
{
public:
    bool CanRead(const wxFSFile& file) const override
    {
        return file.GetMimeType().Lower().StartsWith(wxT("text/html"));
    }
    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* stream = file.GetStream();
        std::string bytes;
        if (!stream || wxReadStreamToEnd(*stream, kHtmlCheckMaxPrintBytes, bytes) != qmStreamReadEnd::Whole)
            return wxString();
        return qmCheckedHtml(wxStringFromUTF8Checked(bytes.data(), bytes.size()));
    }
};

bool g_htmlChecksInstalled = false;
} // namespace

wxString qmCheckedHtml(const wxString& html)
{
    wxString result;
    result.reserve(html.length());
    const size_t length = html.length();
    for (size_t at = 0; at < length;)
    {
        const wxUniChar c = html[at];
        if (!HtmlCheckIsCharacter(c.GetValue()))
        {
            result += wxUniChar(0xFFFD);
            ++at;
            continue;
        }
        if (c != '&' || at + 2 >= length || html[at + 1] != '#')
        {
            result += c;
            ++at;
            continue;
        }
        // The toolkit takes the digits up to the first that is not one, with or without a closing ";".
        const bool hex = html[at + 2] == 'x' || html[at + 2] == 'X';
        size_t digits = at + (hex ? 3 : 2);
        unsigned long long code = 0;
        size_t end = digits;
        for (; end < length; ++end)
        {
            const int value = HtmlCheckDigitValue(html[end], hex);
            if (value < 0)
                break;
            if (code <= kHtmlCheckLastCharacter)
                code = code * (hex ? 16 : 10) + unsigned(value);
        }
        if (end == digits || HtmlCheckIsCharacter(code))
        {
            result += html.Mid(at, end - at);
            at = end;
            continue;
        }
        // In decimal: letters after a hexadecimal reference would read as more of its digits.
        result += wxT("&#65533");
        at = end;
    }
    return result;
}

wxString qmCheckedHtmlText(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxString::const_iterator at = text.begin(); at != text.end(); ++at)
        result += HtmlCheckIsCharacter((*at).GetValue()) ? wxUniChar(*at) : wxUniChar(0xFFFD);
    return result;
}

void qmInstallHtmlChecks()
{
    if (g_htmlChecksInstalled)
        return;
    g_htmlChecksInstalled = true;
    // Both lists own what is added and free it with the toolkit's HTML module.
    wxHtmlWindow::AddGlobalProcessor(new HtmlCheckProcessor);
    wxHtmlPrintout::AddFilter(new HtmlCheckPrintFilter);
}

bool qmHtmlChecksInstalled()
{
    return g_htmlChecksInstalled;
}
