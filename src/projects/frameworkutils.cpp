/*
 * Collects loosely related helpers: converting text to and from HTML, finding page titles and
 * descriptions, opening files, drawing borders and tiles, validating number fields and writing
 * configuration defaults. For a web page, the file's bytes are decoded to a string, then a small
 * tag scanner with a moving position picks out the title and the meta tags. The scanner compares
 * names without case and works on plain text, building no document tree. Most helpers keep no
 * state between calls; the small classes hold just a window, a list of names or a configuration
 * pointer.
 */
#include "projects/frameworkutils.h"

#include "controls/uitheme.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/shell.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/shellopen.h"
#include "projects/projectmanager.h"

#include <wx/config.h>
#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/stream.h>
#include <wx/textentry.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include <memory>

// ---- Text and HTML ----

wxString pmEscapeHtmlChar(wxChar ch)
{
    switch (ch)
    {
    case wxT('&'): return wxT("&amp;");
    case wxT('<'): return wxT("&lt;");
    case wxT('>'): return wxT("&gt;");
    default: return wxString(ch);
    }
}

wxString pmTextAsHtml(const wxString& text)
{
    wxString html;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxChar ch = text[i];
        if (ch == wxT('\t'))
            html += wxT("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
        else if (ch == wxT('\n') && i + 1 < length && text[i + 1] == wxT('\n'))
        {
            html += wxT("<P>\n");
            // Steps over the second line feed of the pair. Three in a row therefore give one
            // paragraph tag followed by one line break.
            ++i;
        }
        else if (ch == wxT('\n'))
            html += wxT("<BR>\n");
        else
            html += pmEscapeHtmlChar(ch);
    }
    return html;
}

void pmWriteTextAsHtml(wxTextOutputStream& stream, const wxString& text)
{
    stream.WriteString(pmTextAsHtml(text));
}

void pmJoinLines(wxString& text)
{
    // Built in a second string so that the space test can look at what was already written.
    // "a\r\nb" becomes "a b", and "a\n\nb" also gets a single space, because the second break
    // finds the one just added. A carriage return with no line feed after it is copied like any
    // other character.
    wxString joined;
    joined.reserve(text.length());
    const size_t length = text.length();
    for (size_t i = 0; i < length;)
    {
        size_t breakLength = 0;
        if (text[i] == wxT('\r') && i + 1 < length && text[i + 1] == wxT('\n'))
            breakLength = 2;
        else if (text[i] == wxT('\n'))
            breakLength = 1;
        if (breakLength == 0)
        {
            joined += text[i++];
            continue;
        }
        i += breakLength;
        const bool spaceBefore = !joined.empty() && joined.Last() == wxT(' ');
        const bool spaceAfter = i < length && text[i] == wxT(' ');
        if (!spaceBefore && !spaceAfter)
            joined += wxT(' ');
    }
    text = joined;
}

namespace
{
// Case-insensitive search from a position, without copying the text.
int FrameworkFindNoCaseFrom(const wxString& text, const wxString& part, size_t from)
{
    const size_t textLength = text.length();
    const size_t partLength = part.length();
    if (partLength == 0)
        return from <= textLength ? static_cast<int>(from) : -1;
    // The bound is written as a sum because the lengths are unsigned: subtracting a longer part
    // from a shorter text would wrap to a huge number.
    for (size_t start = from; start + partLength <= textLength; ++start)
    {
        size_t matched = 0;
        while (matched < partLength && wxTolower(text[start + matched]) == wxTolower(part[matched]))
            ++matched;
        if (matched == partLength)
            return static_cast<int>(start);
    }
    return -1;
}

// The tag found from pos on: its content or attribute text, with pos moved past it. False, pos
// unchanged, when there is no complete tag of that name.
bool FrameworkExtractHtmlTagAt(const wxString& page, size_t& pos, const wxString& tag, wxString& result)
{
    const int open = FrameworkFindNoCaseFrom(page, wxT("<") + tag, pos);
    if (open < 0)
        return false;
    // Index just after the tag name. In "<TITLE>Hi</TITLE>" it is 6, where the '>' stands; the
    // content then starts at 7, the closing tag is found at 9, the result is the 2 characters
    // between, and pos becomes 9 + 8 = 17.
    size_t rest = static_cast<size_t>(open) + 1 + tag.length();
    if (rest < page.length() && page[rest] == wxT('>'))
    {
        ++rest;
        const wxString closing = wxT("</") + tag + wxT(">");
        const int close = FrameworkFindNoCaseFrom(page, closing, rest);
        // pos and result are assigned only once the closing tag is known, which keeps both
        // unchanged on failure.
        if (close < 0)
            return false;
        result = page.Mid(rest, static_cast<size_t>(close) - rest);
        pos = static_cast<size_t>(close) + closing.length();
    }
    else
    {
        // With anything but '>' after the name, the result is the attribute text up to the next
        // '>', and no closing tag is looked for. Meta tags are read this way.
        if (rest < page.length() && page[rest] == wxT(' '))
            ++rest;
        const size_t end = page.find(wxT('>'), rest);
        if (end == wxString::npos)
            return false;
        result = page.Mid(rest, end - rest);
        pos = end + 1;
    }
    // Content made only of white space becomes empty but still counts as a found tag, since pos
    // has moved past it.
    result.Trim(true).Trim(false);
    return true;
}
}

int pmFindNoCase(const wxString& text, const wxString& part)
{
    return FrameworkFindNoCaseFrom(text, part, 0);
}

bool pmStringStartsWith(const wxString& text, const wxString& start)
{
    // The length test comes first so that a text shorter than the start fails at once. An empty
    // start matches any text.
    return text.length() >= start.length() && text.Left(start.length()).IsSameAs(start, false);
}

bool pmStripExtension(wxString& path, const wxString& allowed)
{
    const wxString extension = wxFileName(path).GetExt();
    // An empty allowed list accepts every extension, leaving the next test to refuse a path
    // without one.
    if (!allowed.empty() && (extension.empty() || allowed.Find(extension) == wxNOT_FOUND))
        return false;
    if (extension.empty())
        return false;
    // The extra 1 is the dot: "notes.txt" has 9 characters, and 9 - 3 - 1 leaves the 5 of "notes".
    path.Truncate(path.length() - extension.length() - 1);
    return true;
}

// ---- Web pages ----

wxString pmExtractHtmlTag(wxString& page, const wxString& tag)
{
    size_t pos = 0;
    wxString result;
    if (!FrameworkExtractHtmlTagAt(page, pos, tag, result))
        return wxEmptyString;
    // Cutting the page here lets repeated calls walk through it tag by tag. A caller that needs
    // the whole page later must pass a copy.
    page = page.Mid(pos);
    return result;
}

bool pmGetHtmlAttribute(const wxString& attributes, const wxString& name, wxString& value)
{
    const int found = pmFindNoCase(attributes, name);
    if (found < 0)
        return false;
    const size_t equals = static_cast<size_t>(found) + name.length();
    // The equals sign has to follow the name directly; with a space between them the attribute
    // counts as absent.
    if (equals >= attributes.length() || attributes[equals] != wxT('='))
        return false;
    const size_t start = equals + 1;
    // A quoted value may contain spaces and runs to the next double quote, or to the end of the
    // text if none follows. For NAME="KEYWORDS" start is 5 and end is 14, so 14 - 5 - 1 = 8
    // characters are taken from index 6.
    if (start < attributes.length() && attributes[start] == wxT('"'))
    {
        const size_t end = attributes.find(wxT('"'), start + 1);
        value = end == wxString::npos ? attributes.Mid(start + 1) : attributes.Mid(start + 1, end - start - 1);
        return true;
    }
    // An unquoted value ends at the first space, or at the end of the text.
    const size_t end = attributes.find(wxT(' '), start);
    value = end == wxString::npos ? attributes.Mid(start) : attributes.Mid(start, end - start);
    value.Trim(true);
    return true;
}

wxString pmFindHtmlMetaTag(const wxString& page, const wxString& tag, const wxString& attribute,
                           const wxString& wanted)
{
    // Moves a position through the page instead of cutting it as pmExtractHtmlTag does, so the
    // page stays intact and is not copied for each tag. Every successful step moves pos forward,
    // which is what ends the loop.
    size_t pos = 0;
    wxString found;
    while (FrameworkExtractHtmlTagAt(page, pos, tag, found))
    {
        wxString value;
        if (pmGetHtmlAttribute(found, attribute, value) && value.Lower() == wanted.Lower())
            return found;
    }
    return wxEmptyString;
}

namespace
{
// The character set a page names in its head ("charset=NAME"), empty when none.
wxString FrameworkPageCharset(const std::string& bytes)
{
    const std::string head = bytes.substr(0, 8192);
    std::string lower(head);
    // Lowering a copy byte by byte keeps the offsets equal, so a place found in the copy is valid
    // in head, and the name keeps its own case. The cast to unsigned char is required because
    // tolower is undefined for negative values other than EOF.
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const size_t at = lower.find("charset=");
    if (at == std::string::npos)
        return wxEmptyString;
    // 8 is the length of "charset=". An opening quote is skipped, as the page may quote the name
    // alone.
    size_t start = at + 8;
    if (start < head.size() && (head[start] == '"' || head[start] == '\''))
        ++start;
    // The name ends at the first byte that cannot belong to it, so charset="UTF-8"> yields UTF-8
    // without the closing quote.
    size_t end = start;
    while (end < head.size() && (isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' ||
                                 head[end] == '_' || head[end] == ':' || head[end] == '.'))
        ++end;
    return wxString::FromAscii(head.substr(start, end - start).c_str());
}

// Tries the declared set, then UTF-8, then Latin-1. An unknown set, or one in which the bytes come
// out empty, falls through to the next. Latin-1 stands last because it gives every byte value a
// character and so would hide a failure of the other two.
wxString FrameworkDecodePage(const std::string& bytes)
{
    const wxString charset = FrameworkPageCharset(bytes);
    if (!charset.empty())
    {
        wxLogNull quiet;
        wxCSConv conv(charset);
        if (conv.IsOk())
        {
            const wxString text(bytes.data(), conv, bytes.size());
            if (!text.empty())
                return text;
        }
    }
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

bool FrameworkReadPageFile(const wxString& path, std::string& bytes)
{
    // The title and the meta tags are in the head; a cap keeps a huge file from being read whole.
    constexpr size_t kFrameworkPageReadCap = 4u * 1024u * 1024u;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    // The buffer is made as large as the cap and cut to what was read. Fewer bytes than asked for
    // is normal here, so failure is judged by the file's error state and not by the count.
    bytes.assign(kFrameworkPageReadCap, '\0');
    const size_t got = file.Read(&bytes[0], kFrameworkPageReadCap);
    if (file.Error())
        return false;
    bytes.resize(got);
    return true;
}
}

void pmGetWebPageInfoFromBytes(const std::string& bytes, wxString& title, wxString& description)
{
    const wxString page = FrameworkDecodePage(bytes);
    // pmExtractHtmlTag cuts the string it is given, so the title is taken from a copy. The meta
    // searches below need the whole page, since those tags may stand before the title.
    wxString rest = page;
    wxString pageTitle = pmExtractHtmlTag(rest, wxT("TITLE"));
    // A missing or empty title leaves the caller's string as it was.
    if (!pageTitle.empty())
    {
        pmJoinLines(pageTitle);
        title = pageTitle;
    }
    const wxString descriptionTag = pmFindHtmlMetaTag(page, wxT("META"), wxT("NAME"), wxT("DESCRIPTION"));
    if (!descriptionTag.empty())
    {
        pmGetHtmlAttribute(descriptionTag, wxT("CONTENT"), description);
        pmJoinLines(description);
    }
    const wxString keywordsTag = pmFindHtmlMetaTag(page, wxT("META"), wxT("NAME"), wxT("KEYWORDS"));
    if (!keywordsTag.empty())
    {
        wxString keywords;
        pmGetHtmlAttribute(keywordsTag, wxT("CONTENT"), keywords);
        pmJoinLines(keywords);
        // A description "About us" with keywords "a, b" becomes "About us", a blank line, then
        // "Keywords: a, b". Keywords on their own are stored without the label.
        if (!description.empty())
            description += wxT("\n\nKeywords: ") + keywords;
        else
            description = keywords;
    }
}

bool pmGetWebPageInfo(const wxString& address, wxString& title, wxString& description)
{
    // Drops the fragment and then the query, so "page.html?x=1#top" becomes "page.html". A
    // location without either mark passes whole.
    wxString location = address.BeforeFirst(wxT('#')).BeforeFirst(wxT('?'));
    wxString path;
    if (pmStringStartsWith(location, wxT("file:")))
        path = wxFileURLToFilename(location);
    else if (!pmStringStartsWith(location, wxT("http://")) && !pmStringStartsWith(location, wxT("https://")))
        path = location;
    // An http or https address has left path empty and ends here, with no network access.
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    std::string bytes;
    if (!FrameworkReadPageFile(path, bytes))
        return false;
    pmGetWebPageInfoFromBytes(bytes, title, description);
    return true;
}

// ---- Paths, URLs and programs ----

wxString pmFileNameToURL(const wxString& path)
{
    return wxFilenameToFileURL(path);
}

wxString pmURLToFileName(const wxString& url)
{
    return wxFileURLToFilename(url);
}

bool pmShellOpen(const wxString& path)
{
    return wxShellOpen(path);
}

bool pmEditFileWithAssociatedApplication(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    std::unique_ptr<wxFileType> type;
    if (!extension.empty())
    {
        wxLogNull quietLookup;
        // The caller owns the returned file type, hence the unique_ptr. It is used only to learn
        // whether an association exists; with no extension, or no match, it stays null and the
        // message below is shown.
        type.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    }
    if (!type)
    {
        wxMessageBox(wxString::Format(_("Sorry, could not determine what application to invoke for extension "
                                        "%s\nYou may need to edit your MIME types."),
                                      extension),
                     _("Application Invocation"), wxOK | wxICON_EXCLAMATION, nullptr);
        return false;
    }
    // The document opens through the desktop's opener; no command line is pasted together.
    return wxOpenFileWithAssociatedApp(path, wxEmptyString, true);
}

wxString pmFindAppPath(const wxString& programPath, const wxString& currentFolder, const wxString& variableName)
{
    return wxFindProgramFolder(programPath, currentFolder, variableName);
}

// ---- Native windows ----

wxString pmGetWindowClassName(WXWidget) { return wxEmptyString; }
wxString pmGetWindowText(WXWidget) { return wxEmptyString; }
WXWidget pmFindChildWindowByClass(WXWidget, const wxString&) { return nullptr; }
WXWidget pmFindNthChildWindowByClass(WXWidget, const wxString&, int) { return nullptr; }
WXWidget pmFindExplorerAddressEdit() { return nullptr; }
WXWidget pmFindNetscapeAddressEdit() { return nullptr; }
bool pmGrabBrowserAddress() { return false; }
bool pmCanGrabBrowserAddress() { return false; }

// ---- User-interface helpers ----

wxBorder pmGetThemedBorderStyle()
{
    return wxGetDefaultThemedBorder();
}

void pmDrawSunkenBorder(wxDC& dc, const wxRect& rect)
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Every edge gets its own one-pixel pen in a system colour, so the border follows the
    // desktop's colours. Shadow colours at the top and left with light ones at the bottom and
    // right make the area look sunken.
    const auto pen = [&dc](wxSystemColour colour) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(colour), 1, wxPENSTYLE_SOLID));
    };
    pen(wxSYS_COLOUR_BTNSHADOW);
    dc.DrawLine(x, y, x, y + h - 1);
    dc.DrawLine(x, y, x + w - 1, y);
    pen(wxSYS_COLOUR_3DDKSHADOW);
    // The second ring lies one pixel inside the first.
    dc.DrawLine(x + 1, y + 1, x + 1, y + h - 2);
    dc.DrawLine(x + 1, y + 1, x + w - 2, y + 1);
    pen(wxSYS_COLOUR_BTNHIGHLIGHT);
    // DrawLine leaves out its end point, so the line runs to x + w to cover the last pixel. For a
    // width of 10 at x = 0 it paints columns 0 to 9.
    dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
    dc.DrawLine(x + w - 1, y, x + w - 1, y + h);
    pen(wxSYS_COLOUR_3DLIGHT);
    dc.DrawLine(x + 1, y + h - 2, x + w - 2, y + h - 2);
    dc.DrawLine(x + w - 2, y + 1, x + w - 2, y + h - 1);
    // Releases the last pen from the device context. The pen set before the call is not put back,
    // so a caller that draws on must set its own again.
    dc.SetPen(wxNullPen);
}

void pmApplyThemeBackground(wxWindow* window)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // The manager may not exist yet or may have no theme; in both cases the window keeps its
    // colour.
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    if (!window || !theme || !theme->IsEnabled())
        return;
    const wxColour colour = theme->GetColour(wxSYS_COLOUR_BTNFACE);
    if (colour.IsOk())
        window->SetBackgroundColour(colour);
}

wxString pmColourToHex(const wxColour& colour)
{
    return wxColourToHexString(colour);
}

wxColour pmColourFromString(const wxString& text)
{
    wxColour colour;
    {
        // The text may well be no colour that wxColour knows, so complaints from this first
        // attempt are muted.
        wxLogNull quiet;
        if (!text.empty() && colour.Set(text) && colour.IsOk())
            return colour;
    }
    // Bare digits need their own path because there is no leading '#'. Checking each character
    // first keeps out forms that a base 16 conversion would accept, such as "0x12ab", which is
    // also six characters long.
    if (text.length() == 6 && text.find_first_not_of(wxT("0123456789abcdefABCDEF")) == wxString::npos)
    {
        unsigned long rgb = 0;
        text.ToULong(&rgb, 16);
        // The red, green and blue bytes are shifted out from the top: "FF8000" gives 255, 128 and
        // 0.
        return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, wxALPHA_OPAQUE);
    }
    return *wxBLACK;
}

bool pmFontEnumerator::OnFacename(const wxString& faceName)
{
    m_faceNames.Add(faceName);
    // Returning true keeps the enumeration going; false would stop it after this name.
    return true;
}

wxBEGIN_EVENT_TABLE(pmWrapperPanel, wxPanel)
    EVT_SIZE(pmWrapperPanel::OnSize)
wxEND_EVENT_TABLE()

void pmWrapperPanel::OnSize(wxSizeEvent& event)
{
    // With nothing wrapped, the event is passed on so that the panel's normal size handling still
    // runs. Once a window is set, this handler alone places it.
    if (!m_wrapped)
    {
        event.Skip();
        return;
    }
    const wxSize size = GetClientSize();
    m_wrapped->SetSize(0, 0, size.x, size.y, wxSIZE_AUTO);
}

bool pmIsWholeNumberText(const wxString& text)
{
    // Only the first character may be a sign: "-42" is checked from index 1, while "4-2" fails at
    // the dash.
    size_t start = 0;
    if (!text.empty() && (text[0] == wxT('+') || text[0] == wxT('-')))
        start = 1;
    for (size_t i = start; i < text.length(); ++i)
    {
        if (text[i] < wxT('0') || text[i] > wxT('9'))
            return false;
    }
    return true;
}

wxBEGIN_EVENT_TABLE(pmIntValidator, wxGenericValidator)
    EVT_CHAR(pmIntValidator::OnChar)
wxEND_EVENT_TABLE()

void pmIntValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Lets through control codes such as Tab and Backspace, Delete (127), and codes above 300,
    // which include wxWidgets' arrow and function keys. What remains is printable, and only the
    // digits pass: 'A' (65) is refused, '7' (55) is accepted.
    if (m_validatorWindow && code >= 32 && code != 127 && code <= 300 && !(code >= '0' && code <= '9'))
    {
        if (!wxValidator::IsSilent())
            wxBell();
        // Returning without Skip swallows the key, so the character never reaches the control.
        return;
    }
    event.Skip();
}

bool pmIntValidator::Validate(wxWindow*)
{
    if (!m_validatorWindow || !m_validatorWindow->IsEnabled())
        return true;
    wxTextEntry* entry = dynamic_cast<wxTextEntry*>(m_validatorWindow);
    // A window that is not a text entry has no text to check and passes.
    return !entry || pmIsWholeNumberText(entry->GetValue());
}

bool pmConfigDefaults::IsSet(const wxString& key) const
{
    // Uses m_config without a test, so each SetDefault that calls this checks the pointer first.
    return m_config->HasEntry(key) || m_config->HasGroup(key);
}

bool pmConfigDefaults::SetDefault(const wxString& key, long value)
{
    if (!m_config)
        return false;
    // True means the key has a value afterwards, whether it was already there or has just been
    // written. The order matters: Write runs only when IsSet is false, which protects a user's
    // setting.
    return IsSet(key) || m_config->Write(key, value);
}

bool pmConfigDefaults::SetDefault(const wxString& key, int value)
{
    // The cast selects the long overload; without it the call would pick this same function and
    // recurse without end.
    return SetDefault(key, static_cast<long>(value));
}

bool pmConfigDefaults::SetDefault(const wxString& key, bool value)
{
    if (!m_config)
        return false;
    return IsSet(key) || m_config->Write(key, value);
}

// Wide string literals arrive here through the header's wxChar pointer overload. Without that one,
// a pointer would convert to bool in preference to wxString, and the bool overload would store
// true instead of the text.
bool pmConfigDefaults::SetDefault(const wxString& key, const wxString& value)
{
    if (!m_config)
        return false;
    return IsSet(key) || m_config->Write(key, value);
}

// ---- Text output ----

wxOutputStream& pmWriteStringToStream(wxOutputStream& stream, const wxString& text)
{
    // The buffer is held in a variable so that its bytes stay valid during the write. Its length
    // counts bytes, not characters: "é" is one character but two bytes. Nothing is returned about
    // a failed write, so a caller has to ask the stream.
    const wxScopedCharBuffer bytes = text.utf8_str();
    stream.Write(bytes.data(), bytes.length());
    return stream;
}

wxOutputStream& pmWriteLongToStream(wxOutputStream& stream, long number)
{
    return pmWriteStringToStream(stream, wxString::Format(wxT("%ld"), number));
}

wxOutputStream& pmWriteCharToStream(wxOutputStream& stream, wxChar ch)
{
    // Goes through a string because a character above 127 takes more than one byte in UTF-8.
    return pmWriteStringToStream(stream, wxString(ch));
}

bool pmTileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    // Besides having nothing to draw, a zero width or height would make the loops below advance by
    // 0 and never end.
    if (width <= 0 || height <= 0)
        return true;
    // Tiles are drawn whole. With a rectangle 100 wide and a bitmap 40 wide they start at 0, 40
    // and 80, and the last reaches 120, so a caller that needs a sharp edge sets a clipping region
    // first.
    for (int x = rect.x; x < rect.x + rect.width; x += width)
    {
        for (int y = rect.y; y < rect.y + rect.height; y += height)
            dc.DrawBitmap(bitmap, x, y, false);
    }
    return true;
}

bool pmKeyTypesIntoField(const wxKeyEvent& event)
{
    // These keys change the field without typing a printable character. Backspace and Return have
    // codes below 0x20, so the character test further down would turn them away.
    switch (event.GetKeyCode())
    {
    case WXK_BACK:
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return !event.ControlDown() && !event.AltDown();
    default:
        break;
    }
    const wxChar character = event.GetUnicodeKey();
    // Keys without a character, such as the arrows, report WXK_NONE. Control or Alt marks a
    // shortcut, while Shift is left out of the test because it is needed for capitals.
    return character != WXK_NONE && character >= 0x20 && !event.ControlDown() && !event.AltDown();
}
