/*
 * Turns link files into qmDesktopLink values and back, and splits commands into arguments. Reading
 * gathers the bytes under a size cap and passes them to the parser, which unescapes each value;
 * writing builds the whole text in memory, then commits it through a temporary file. The parsed
 * exec value keeps its quotes, so qmSplitDesktopExec is a separate, later step.
 */
#include "platform/desktoplink.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/wfstream.h>

#include <string>

namespace {
// Checked while reading and again in the parser, which can also be called with bytes directly.
const size_t kMaxLinkFileSize = 1024 * 1024;

// Values escape \s, \n, \t, \r and \\.
wxString UnescapeValue(const wxString& value)
{
    wxString out;
    out.reserve(value.length());
    for (size_t i = 0; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        // A lone backslash at the very end fails this test and is copied as it stands.
        if (c == '\\' && i + 1 < value.length())
        {
            const wxUniChar n = value[++i];
            switch (n.GetValue())
            {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            // An unknown escape keeps its backslash, so a \" in an Exec value still reaches the
            // splitter intact.
            default: out += '\\'; out += n; break;
            }
        }
        else
            out += c;
    }
    return out;
}

// Only the first of several leading blanks is replaced: two blanks and x become \s, a blank and x,
// and the backslash keeps the parser's trimming away from the rest.
wxString EscapeValue(const wxString& value)
{
    wxString out;
    for (const wxUniChar c : value)
    {
        switch (c.GetValue())
        {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    // A leading blank would be lost when the value is read back.
    if (out.StartsWith(" "))
        out = "\\s" + out.Mid(1);
    return out;
}
} // namespace

bool qmReadDesktopLink(const wxString& path, qmDesktopLink& link)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    std::string bytes;
    char buffer[4096];
    for (;;)
    {
        const size_t n = file.Read(buffer, sizeof buffer);
        if (n == 0)
            break;
        bytes.append(buffer, n);
        if (bytes.size() > kMaxLinkFileSize)
            return false;
    }
    // Read returns 0 at the end and on an error alike; only this tells a cut-off file from a
    // complete one.
    if (file.Error())
        return false;
    return qmParseDesktopLink(bytes, link);
}

bool qmParseDesktopLink(const std::string& bytes, qmDesktopLink& link)
{
    if (bytes.size() > kMaxLinkFileSize)
        return false;
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for malformed UTF-8, so an empty result from some bytes means
    // bad encoding.
    if (text.empty() && !bytes.empty())
        return false;

    // Reset only after the checks above: those failures leave the caller's link alone, while a
    // text without the main group leaves it blank.
    link = qmDesktopLink();
    bool inMain = false, sawMain = false;
    size_t start = 0;
    while (start <= text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.Mid(start, end - start);
        start = end + 1;
        // Trimming the end also removes the carriage return of a CRLF line.
        line.Trim(true).Trim(false);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[')
        {
            // Any other group header switches reading off, so the Exec of a later action group
            // cannot replace the main one.
            inMain = line == "[Desktop Entry]";
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain)
            continue;
        const int eq = line.Find('=');
        // Covers both no equals sign (-1) and an empty key (0).
        if (eq <= 0)
            continue;
        wxString key = line.Left(eq);
        key.Trim(true);
        // Localised keys (Name[de]) are left to the desktop.
        if (key.Contains("["))
            continue;
        wxString value = line.Mid(eq + 1);
        // Trim before unescaping: a leading blank written as \s must survive.
        value.Trim(false);
        value = UnescapeValue(value);
        if (key == "Type")
            link.type = value;
        else if (key == "Name")
            link.name = value;
        else if (key == "Comment")
            link.comment = value;
        else if (key == "URL")
            link.url = value;
        else if (key == "Exec")
            link.exec = value;
    }
    return sawMain;
}

bool qmWriteDesktopLink(const wxString& path, const qmDesktopLink& link)
{
    wxString text = "[Desktop Entry]\n";
    text += "Version=1.0\n";
    text += "Type=" + EscapeValue(link.type.empty() ? wxString("Link") : link.type) + "\n";
    text += "Name=" + EscapeValue(link.name) + "\n";
    if (!link.comment.empty())
        text += "Comment=" + EscapeValue(link.comment) + "\n";
    if (!link.url.empty())
        text += "URL=" + EscapeValue(link.url) + "\n";
    if (!link.exec.empty())
        text += "Exec=" + EscapeValue(link.exec) + "\n";

    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxTempFileOutputStream out(path);
    if (!out.IsOk())
        return false;
    out.Write(utf8.data(), utf8.length());
    // A short write must not replace the target, so the temporary file is discarded and the old
    // file stays.
    if (out.LastWrite() != utf8.length() || !out.IsOk())
    {
        out.Discard();
        return false;
    }
    return out.Commit();
}

// For example, sh -c "a b" %U yields sh, -c and a b: the quotes hold the blank together, and %U
// leaves an empty argument that the last loop drops.
wxArrayString qmSplitDesktopExec(const wxString& exec)
{
    wxArrayString args;
    wxString current;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < exec.length(); ++i)
    {
        const wxUniChar c = exec[i];
        if (quoted)
        {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.length())
                current += exec[++i];
            else
                current += c;
            continue;
        }
        if (c == ' ' || c == '\t')
        {
            if (inArg)
                args.Add(current);
            current.clear();
            inArg = false;
            continue;
        }
        // Set before the character is examined, so an opening quote or a field code also begins an
        // argument.
        inArg = true;
        if (c == '"')
            quoted = true;
        else if (c == '%' && i + 1 < exec.length())
        {
            const wxUniChar code = exec[++i];
            if (code == '%')
                current += '%';
            // Any other field code is what the launcher fills in: it is left out.
        }
        else
            current += c;
    }
    if (inArg)
        args.Add(current);
    // An argument that held only a field code has gone empty: drop it.
    wxArrayString result;
    for (const wxString& a : args)
        if (!a.empty())
            result.Add(a);
    return result;
}
