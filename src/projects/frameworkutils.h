// Small helpers of the project framework and the tools built on it: plain text as HTML, reading a
// web page's title and description, paths and programs, colours, a few user-interface pieces, and
// setters that write a configuration default only once.
//
// The Windows window-tree helpers (address fields of file-explorer and browser windows) have no
// counterpart on an X11 or Wayland desktop: they find nothing, and pmCanGrabBrowserAddress is false.
#pragma once

#include <wx/colour.h>
#include <wx/fontenum.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/valgen.h>

#include <string>

class wxConfigBase;
class wxBitmap;
class wxDC;
class wxKeyEvent;
class wxOutputStream;
class wxTextOutputStream;

// ---- Keys ----

// Whether the key types into a text field (a character, or a key that deletes or breaks a line); a key that
// only moves, or a shortcut meant for the menus, leaves what the field shows as it was.
bool pmKeyTypesIntoField(const wxKeyEvent& event);

// ---- Text and HTML ----

// "&amp;", "&lt;" and "&gt;" for the three HTML specials; every other character as it is.
wxString pmEscapeHtmlChar(wxChar ch);
// Tabs become eight "&nbsp;", two line feeds "<P>\n", one line feed "<BR>\n", the rest escaped.
void pmWriteTextAsHtml(wxTextOutputStream& stream, const wxString& text);
// The same, as a string.
wxString pmTextAsHtml(const wxString& text);
// Line breaks become single spaces (none where a space already stands beside the break).
void pmJoinLines(wxString& text);
// Index of the first case-insensitive occurrence of part, -1 when none (an empty part is at 0).
int pmFindNoCase(const wxString& text, const wxString& part);
bool pmStringStartsWith(const wxString& text, const wxString& start);
// Cuts the extension and its dot. False when there is none, or when allowed is not empty and the
// extension does not occur in it.
bool pmStripExtension(wxString& path, const wxString& allowed = wxEmptyString);

// ---- Web pages ----

// The content of the next <tag>...</tag>, or the attribute text of the next <tag ...>; the page
// becomes what follows. Empty, the page unchanged, when there is no such complete tag.
wxString pmExtractHtmlTag(wxString& page, const wxString& tag);
// The value of name="..." (or name=word) in an attribute text; false, value unchanged, when absent.
bool pmGetHtmlAttribute(const wxString& attributes, const wxString& name, wxString& value);
// The attribute text of the first tag whose attribute has the wanted value (without case).
wxString pmFindHtmlMetaTag(const wxString& page, const wxString& tag, const wxString& attribute,
                           const wxString& wanted);
// Title, description and keywords of a page on disk (a path or "file:" URL of an existing file).
// There is no system URL cache to ask, so web addresses find nothing. False, the outputs unchanged,
// when there is no page to read.
bool pmGetWebPageInfo(const wxString& address, wxString& title, wxString& description);
// The same from the page's bytes, decoded by its meta charset, else UTF-8, else Latin-1. Shows nothing.
void pmGetWebPageInfoFromBytes(const std::string& bytes, wxString& title, wxString& description);

// ---- Paths, URLs and programs ----

wxString pmFileNameToURL(const wxString& path);
wxString pmURLToFileName(const wxString& url);
// Opens a file or address with the desktop's default action; true when the opener started.
bool pmShellOpen(const wxString& path);
// Opens the file with the program the desktop associates with its type; when no program is
// associated, says so and starts nothing.
bool pmEditFileWithAssociatedApplication(const wxString& path);
wxString pmFindAppPath(const wxString& programPath, const wxString& currentFolder,
                       const wxString& variableName = wxEmptyString);

// ---- Native windows: nothing to find on this desktop ----

wxString pmGetWindowClassName(WXWidget window);
wxString pmGetWindowText(WXWidget window);
WXWidget pmFindChildWindowByClass(WXWidget window, const wxString& className);
WXWidget pmFindNthChildWindowByClass(WXWidget window, const wxString& className, int n);
WXWidget pmFindExplorerAddressEdit();
WXWidget pmFindNetscapeAddressEdit();
bool pmGrabBrowserAddress();
bool pmCanGrabBrowserAddress();

// ---- User-interface helpers ----

wxBorder pmGetThemedBorderStyle();
// Draws the bitmap side by side over the rectangle from its top-left corner; true (an empty bitmap
// draws nothing).
bool pmTileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap);
void pmDrawSunkenBorder(wxDC& dc, const wxRect& rect);
// Gives the window the theme's document background when the manager has a theme that is on.
void pmApplyThemeBackground(wxWindow* window);
// "RRGGBB", upper case.
wxString pmColourToHex(const wxColour& colour);
// A colour name, "#RRGGBB", "rgb(...)" or six hexadecimal digits; black for anything else.
wxColour pmColourFromString(const wxString& text);

// Collects the face names it is shown.
class pmFontEnumerator : public wxFontEnumerator
{
public:
    bool OnFacename(const wxString& faceName) override;
    const wxArrayString& GetFacenames() const { return m_faceNames; }

private:
    wxArrayString m_faceNames;
};

// Keeps its one wrapped window the size of its client area.
class pmWrapperPanel : public wxPanel
{
public:
    pmWrapperPanel() = default;
    pmWrapperPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : wxPanel(parent, id, pos, size, style, wxT("panel"))
    {
    }
    void SetWrappedWindow(wxWindow* window) { m_wrapped = window; }
    wxWindow* GetWrappedWindow() const { return m_wrapped; }

private:
    void OnSize(wxSizeEvent& event);

    wxWindow* m_wrapped = nullptr;
    wxDECLARE_EVENT_TABLE();
};

// Transfers an int to a text control; refuses typed characters that are not digits and texts that
// are not a whole number (an optional sign, then digits; empty passes). A disabled control passes.
class pmIntValidator : public wxGenericValidator
{
public:
    explicit pmIntValidator(int* value) : wxGenericValidator(value) {}
    pmIntValidator(const pmIntValidator& other) = default;
    wxObject* Clone() const override { return new pmIntValidator(*this); }
    bool Validate(wxWindow* parent) override;

private:
    void OnChar(wxKeyEvent& event);
    wxDECLARE_EVENT_TABLE();
};

// True for an optional "+" or "-" followed only by decimal digits, and for an empty text.
bool pmIsWholeNumberText(const wxString& text);

// Writes a key's default only when the store has neither an entry nor a group of that name.
class pmConfigDefaults
{
public:
    explicit pmConfigDefaults(wxConfigBase* config) : m_config(config) {}
    bool SetDefault(const wxString& key, long value);
    bool SetDefault(const wxString& key, int value);
    bool SetDefault(const wxString& key, bool value);
    bool SetDefault(const wxString& key, const wxString& value);
    bool SetDefault(const wxString& key, const wxChar* value) { return SetDefault(key, wxString(value)); }

private:
    bool IsSet(const wxString& key) const;
    wxConfigBase* m_config;
};

inline bool pmWriteDefaultLong(wxConfigBase* config, const wxString& key, long value)
{
    return pmConfigDefaults(config).SetDefault(key, value);
}
inline bool pmWriteDefaultInt(wxConfigBase* config, const wxString& key, int value)
{
    return pmConfigDefaults(config).SetDefault(key, value);
}
inline bool pmWriteDefaultBool(wxConfigBase* config, const wxString& key, bool value)
{
    return pmConfigDefaults(config).SetDefault(key, value);
}
inline bool pmWriteDefaultString(wxConfigBase* config, const wxString& key, const wxString& value)
{
    return pmConfigDefaults(config).SetDefault(key, value);
}

// ---- Text output (UTF-8) ----

wxOutputStream& pmWriteStringToStream(wxOutputStream& stream, const wxString& text);
wxOutputStream& pmWriteLongToStream(wxOutputStream& stream, long number);
wxOutputStream& pmWriteCharToStream(wxOutputStream& stream, wxChar ch);
