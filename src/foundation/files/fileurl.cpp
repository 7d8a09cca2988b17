/*
 * Converts between file paths and file: URLs and decodes escaped or wrongly encoded text. Going
 * out, a path is made absolute and its UTF-8 bytes are percent-escaped. Coming in, the scheme is
 * cut off, the rest is unescaped into bytes, the bytes are decoded as text, and only then is the
 * result sorted into drive, local or network path. The functions share no state, and the file-URL
 * decoder reports a malformed escape by returning an empty string.
 */
#include "foundation/files/fileurl.h"

#include <wx/filename.h>
#include <wx/filesys.h>

#include <string>

namespace {
// The length test comes first so that both positions may be read. The limit of 128 keeps letters
// outside ASCII from passing as a drive.
bool IsWindowsDrivePath(const wxString& s, size_t at)
{
    return s.length() >= at + 2 && s[at + 1] == ':' && s[at] < 128 && wxIsalpha(s[at]);
}

// The lead byte tells how many bytes follow, and each later byte carries six bits: U+00E9 becomes
// C3 A9.
void AppendUtf8(std::string& bytes, wxUint32 code)
{
    if (code < 0x80)
        bytes.push_back(char(code));
    else if (code < 0x800)
    {
        bytes.push_back(char(0xC0 | (code >> 6)));
        bytes.push_back(char(0x80 | (code & 0x3F)));
    }
    else if (code < 0x10000)
    {
        bytes.push_back(char(0xE0 | (code >> 12)));
        bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(char(0x80 | (code & 0x3F)));
    }
    else
    {
        bytes.push_back(char(0xF0 | (code >> 18)));
        bytes.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(char(0x80 | (code & 0x3F)));
    }
}

wxString DecodeBytes(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // An empty result for non-empty input means the bytes are not valid UTF-8, so they are read as
    // Latin-1: a lone E9 still gives U+00E9.
    if (text.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return text;
}
} // namespace

wxString wxFilenameToFileURL(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    // The full path begins with "/", which gives the three slashes of a URL without a host.
    return wxT("file://") + wxEscapeUrlPath(name.GetFullPath(wxPATH_UNIX));
}

// Works on UTF-8 bytes, not characters, so U+00E9 becomes "%C3%A9". The slash stays plain to keep
// the folder levels, while "%" itself is escaped so that decoding restores the name.
wxString wxEscapeUrlPath(const wxString& path)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    const wxScopedCharBuffer bytes = path.utf8_str();
    wxString escaped;
    escaped.reserve(bytes.length());
    for (size_t i = 0; i < bytes.length(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes.data()[i]);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~' || byte == '/';
        if (plain)
            escaped += wxUniChar(byte);
        else
        {
            escaped += wxUniChar('%');
            escaped += wxUniChar(kHexDigits[byte >> 4]);
            escaped += wxUniChar(kHexDigits[byte & 0x0F]);
        }
    }
    return escaped;
}

wxString wxFileURLToFilename(const wxString& url)
{
    wxString rest;
    const bool hadAuthority = url.StartsWith("file://", &rest);
    if (!hadAuthority && !url.StartsWith("file:", &rest))
        rest = url;

    // Unescaping before the tests below lets "/C%3A/dir" be recognised as a drive path. Text
    // without a scheme is unescaped too, so a "%" in a plain path counts as an escape.
    wxString path = wxUnescapeFileUrl(rest);
    if (path.empty())
        return wxString();

    if (path.length() > 1 && path[0] == '/' && path[1] != '/')
    {
        // file:///C:/dir/x holds a Windows drive path after the slash: keep the drive first.
        // Any other path after the slash is already a Linux absolute path.
        if (IsWindowsDrivePath(path, 1))
            path.erase(0, 1);
    }
    else if (hadAuthority && path.Contains("/") && path.length() >= 2 && path[1] != ':')
    {
        // file://host/path: the local host names this machine, any other a network share.
        if (path.StartsWith("localhost/"))
            path.erase(0, 9);
        else if (!path.StartsWith("/"))
            path = "//" + path;
    }
    // A network path keeps its two leading slashes, which the file-name class would merge.
    if (path.StartsWith("//"))
        return path;
    return wxFileName(path).GetFullPath();
}

int wxEscapedDigitValue(wxUniChar c)
{
    const unsigned value = c.GetValue() & 0xFF;
    if (value >= '0' && value <= '9')
        return int(value - '0');
    if (value >= 'A' && value <= 'Z')
        return int(value - 'A' + 10);
    if (value >= 'a' && value <= 'z')
        return int(value - 'a' + 10);
    return -1;
}

// Gathers all bytes before decoding, because one character may be spread over several escapes, as
// in "%C3%A9". An empty result stands for empty input as well as for a rejected one.
wxString wxUnescapeFileUrl(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i)
    {
        const wxUniChar c = text[i];
        // A zero character, raw (a damaged link file) or escaped, would cut the path short.
        if (c == 0)
            return wxString();
        if (c != '%')
        {
            // Characters outside ASCII go in as their UTF-8 bytes, so that a URL holding raw
            // letters of any script decodes to the same letters.
            AppendUtf8(bytes, c.GetValue());
            continue;
        }
        // Both digits must lie inside the text; "abc%4" is rejected whole.
        if (i + 2 >= n)
            return wxString();
        const int high = wxEscapedDigitValue(text[i + 1]);
        const int low = wxEscapedDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return wxString();
        const unsigned char byte = static_cast<unsigned char>(((high << 4) | low) & 0xFF);
        if (byte == 0)
            return wxString();
        bytes.push_back(static_cast<char>(byte));
        // Skips the two digits; the loop itself steps past the "%".
        i += 2;
    }
    return DecodeBytes(bytes);
}

wxString wxStringFromUtf8(const char* bytes)
{
    if (!bytes)
        return wxString();
    return wxString::FromUTF8(bytes);
}

// Undoes UTF-8 that was once read as Latin-1: U+00C3 U+00A9 turns back into bytes C3 A9 and so
// into U+00E9. A character above U+00FF cannot be such a byte, and bytes that are not valid UTF-8
// leave the text as it was.
wxString wxFixDoubleEncodedUtf8(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar c : text)
    {
        if (c.GetValue() > 0xFF)
            return text;
        bytes.push_back(static_cast<char>(c.GetValue()));
    }
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    return decoded.empty() ? text : decoded;
}

wxString wxUnescapeUrlText(const wxString& text)
{
    if (!text.Contains("%"))
        return text;
    // Gives the same value for both cases: "A" is 65 - 55 = 10, and "a" is 97 - 55 = 42, whose low
    // four bits are 10.
    auto digit = [](wxUniChar ch) {
        const unsigned code = ch.GetValue();
        return code <= 64 ? int(code & 0x0F) : int((code - 55) & 0x0F);
    };
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i)
    {
        const wxUniChar c = text[i];
        // Only escapes beginning with a decimal digit are decoded, each straight to one character
        // code; "%20" becomes a space, while "%C3" stays as written.
        if (c == '%' && i + 2 < n && text[i + 1] >= '0' && text[i + 1] <= '9')
        {
            const int code = 16 * digit(text[i + 1]) + digit(text[i + 2]);
            // "%00" is kept as text, so no zero character enters the result.
            if (code != 0)
            {
                out += wxUniChar(code);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Splits at the last "#", so "a.htm#top" gives "a.htm" and "top". A "#" right after "&" is not
// taken as an anchor, as in "&#39;". The url must not be the same string as before, since it is
// read again once before is set.
bool wxSplitUrlAnchor(const wxString& url, wxString& before, wxString& anchor)
{
    const size_t hash = url.rfind('#');
    if (hash != wxString::npos && !(hash > 0 && url[hash - 1] == '&'))
    {
        before = url.Left(hash);
        anchor = url.Mid(hash + 1);
        return true;
    }
    before = url;
    anchor.clear();
    return false;
}
