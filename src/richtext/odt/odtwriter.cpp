/*
 * Writes a rich-text buffer out as OpenDocument text markup and supplies the formatting, escaping
 * and style-name helpers that this needs. A save enters through DoSaveFile, which clears the
 * handler's per-export data, prepares the buffer and hands it to WriteBody with a UTF-8 text
 * stream. Automatic style names, counters, stored pictures and style tracking live in one
 * process-wide object, so they outlast a single handler. Callers bracket that state: tracking is
 * switched on before names are encoded and ended afterwards, and a shared-pictures session
 * surrounds the saves that pool their pictures.
 */
#include "richtext/odt/odtwriter.h"

#include "foundation/files/safeoutput.h"
#include "foundation/text/stringlists.h"
#include "richtext/odt/odtparts.h"
#include "richtext/faststylesheet.h"
#include "richtext/sheetlists.h"
#include "richtext/styledefinitions.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextstyles.h>

#include <memory>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextODTHandler, wxRichTextFileHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextODTImageInfo, wxObject);

namespace {
// Process-wide state of the writer: one export runs at a time.
struct OdtWriterGlobalState
{
    // Kept sorted so that Index can search it quickly; wxRegisterODTAutomaticStyle keeps
    // duplicates out.
    wxSortedArrayString automaticStyles;
    int frameCounter = 1;
    int pictureCounter = 0;
    std::vector<wxRichTextODTImageInfo> storedPictures;
    // While set, ResetState leaves storedPictures alone, so the list grows across several saves.
    bool sharedPictures = false;
    // Bit 0x2 makes wxMakeODTStyleName record the names it encodes.
    int trackingMode = 0;
    // Null means that nothing was tracked, which wxIsODTStyleUsed reads as "every style is used".
    std::unique_ptr<std::unordered_set<wxString, wxStringHash, wxStringEqual>> usedStyles;
};

OdtWriterGlobalState& OdtWriterState()
{
    // Constructed on the first call, so it is ready even if another static object's initializer
    // asks for it.
    static OdtWriterGlobalState state;
    return state;
}

// XML 1.0 admits no control characters other than tab, line feed and carriage return; the rich-text line
// break is kept only where the caller turns it into markup.
bool OdtWriterIsDroppedControl(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    // Tests numeric code points, so U+FFFE and U+FFFF, which XML 1.0 also forbids, go the same way
    // as the low controls.
    return (code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D && code != 0x13 && code != 0x1D) ||
           code == 0xFFFE || code == 0xFFFF;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Part text and number formats

bool wxODTPartText::SaveTo(const wxString& path)
{
    // The text stream may still hold characters back; without this flush the length read below
    // could be too short.
    m_text.Flush();
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    const size_t size = static_cast<size_t>(m_memory.GetLength());
    const wxStreamBuffer* buffer = m_memory.GetOutputStreamBuffer();
    if (size > 0)
    {
        out.GetStream().Write(buffer->GetBufferStart(), size);
        // A short write returns before Commit, so the output is committed only when complete. An
        // empty part skips the write and still commits.
        if (out.GetStream().LastWrite() != size)
        {
            wxLogError(_("Could not write to %s."), path);
            return false;
        }
    }
    return out.Commit();
}

bool wxODTPartText::CopyTo(wxOutputStream& stream)
{
    // Same need as in SaveTo: flush before measuring. An empty part writes nothing and reports the
    // state of the target stream.
    m_text.Flush();
    const size_t size = static_cast<size_t>(m_memory.GetLength());
    if (size == 0)
        return stream.IsOk();
    stream.Write(m_memory.GetOutputStreamBuffer()->GetBufferStart(), size);
    return stream.LastWrite() == size;
}

// The leading space lets results be appended directly to a tag or to each other. The value is
// inserted as it is, so text that may hold markup characters has to go through wxEscapeODTText
// first.
wxString wxODTAttribute(const wxString& name, const wxString& value)
{
    return wxS(" ") + name + wxS("=\"") + value + wxS("\"");
}

// wxString::Format follows the C locale and may print "12,5", while the file needs "12.5". Every
// comma is replaced, so the input must not contain grouping separators.
wxString wxFixODTDecimalPoint(const wxString& number)
{
    wxString fixed(number);
    fixed.Replace(wxS(","), wxS("."));
    return fixed;
}

wxString wxODTTenthsMmToMm(int tenths)
{
    // Dividing by 10.0 keeps the fraction: 125 becomes "12.5mm".
    return wxFixODTDecimalPoint(wxString::Format(wxS("%.1f"), tenths / 10.0)) + wxS("mm");
}

// Gives two significant digits, not a fixed number of decimals: 63 becomes "6.3mm", but 127
// becomes "13mm". At 1000 the first format yields "1e+02", so the fallback produces "100.0mm".
wxString wxODTListLengthMm(int tenths)
{
    wxString text = wxString::Format(wxS("%.2g"), tenths / 10.0);
    // From 99.5 mm "%.2g" switches to an exponent, which is no valid length.
    if (text.find_first_of(wxS("eE")) != wxString::npos)
        text = wxString::Format(wxS("%.1f"), tenths / 10.0);
    return wxFixODTDecimalPoint(text) + wxS("mm");
}

// Returns the bare number with two decimals; the caller has to add the unit.
wxString wxODTFormatCm(double value)
{
    return wxFixODTDecimalPoint(wxString::Format(wxS("%.2f"), value));
}

// Alpha is not written. Two digits per channel keep the length fixed, so 255, 128, 0 gives
// "#FF8000".
wxString wxODTColour(const wxColour& colour)
{
    return wxString::Format(wxS("#%02X%02X%02X"), colour.Red(), colour.Green(), colour.Blue());
}

// ---------------------------------------------------------------------------------------------------------
// Escaping and style names

wxString wxEscapeODTText(const wxString& text, bool keepLineBreaks)
{
    // Single quotes pass through unescaped, so a result used as an attribute value must stand in
    // double quotes, as wxODTAttribute writes them.
    wxString escaped;
    escaped.reserve(text.length() + 16);
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': escaped += wxS("&amp;"); break;
        case '>': escaped += wxS("&gt;"); break;
        case '<': escaped += wxS("&lt;"); break;
        case '"': escaped += wxS("&quot;"); break;
        case 0x0B: break;
        case 0x13: escaped += wxS(' '); break;
        // The kept character is itself illegal in XML, so a caller passing keepLineBreaks must
        // replace it with markup before the text reaches the file.
        case 0x1D: escaped += keepLineBreaks ? c : wxUniChar(' '); break;
        default:
            if (!OdtWriterIsDroppedControl(c))
                escaped += c;
        }
    }
    return escaped;
}

wxString wxRichTextODTHandler::EscapeText(const wxString& text, bool keepLineBreaks)
{
    return wxEscapeODTText(text, keepLineBreaks);
}

namespace {
// The characters an XML name may start with, less the colon that a style name may not hold at all.
bool OdtNameStartChar(wxUint32 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, hyphen and dot are legal inside a name but not at its start, which is why
// wxMakeODTStyleName tests the first position separately.
bool OdtNameChar(wxUint32 c)
{
    return OdtNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool OdtHexDigit(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether a "_" put before the text would read as the start of a character code: hex digits, then "_".
bool OdtReadsAsCode(const wxString& text)
{
    // "5f_x" qualifies. "_x" does not, having no digits before the underscore, and neither does
    // "ab", which has no closing underscore.
    size_t i = 0;
    while (i < text.length() && OdtHexDigit(text[i]))
        ++i;
    return i > 0 && i < text.length() && text[i] == '_';
}
} // namespace

// Encodes a style name as a valid XML name by writing each unsuitable character as its hex code
// between underscores: "My Style" becomes "My_20_Style" and "1st" becomes "_31_st". An underscore
// that would look like the start of such a code is encoded too, so "a_20_b" becomes "a_5f_20_b"
// and cannot be confused with the encoding of "a b". With tracking on, the call also marks the
// style as used.
wxString wxMakeODTStyleName(const wxString& name)
{
    // Built from the end: whether a "_" of the name must be written as a code depends on what follows it.
    wxString encoded;
    for (size_t i = name.length(); i-- > 0;)
    {
        // At each step encoded already holds the finished form of what follows position i, which
        // is exactly the text OdtReadsAsCode has to judge.
        const wxUint32 c = name[i].GetValue();
        if (c == '_')
            encoded.Prepend(OdtReadsAsCode(encoded) ? wxString(wxS("_5f_")) : wxString(wxS("_")));
        else if (i == 0 ? OdtNameStartChar(c) : OdtNameChar(c))
            encoded.Prepend(name[i]);
        else
            encoded.Prepend(wxString::Format(wxS("_%x_"), c));
    }
    OdtWriterGlobalState& state = OdtWriterState();
    // The original name is stored, not the encoded one, because wxIsODTStyleUsed and the style
    // sheet lookups work with original names. Automatic styles are left out.
    if ((state.trackingMode & 0x2) && state.usedStyles && !wxIsODTAutomaticStyle(name))
        state.usedStyles->insert(name);
    return encoded;
}

wxString wxMakeODTDisplayName(const wxString& name)
{
    return wxEscapeODTText(name, false);
}

// ---------------------------------------------------------------------------------------------------------
// Process-wide registry, counters and tracking

void wxRegisterODTAutomaticStyle(const wxString& name)
{
    wxSortedArrayString& registry = OdtWriterState().automaticStyles;
    if (registry.Index(name) == wxNOT_FOUND)
        registry.Add(name);
}

// A plus sign alone marks a name as automatic, even if it was never registered.
bool wxIsODTAutomaticStyle(const wxString& name)
{
    return name.Find(wxS('+')) != wxNOT_FOUND || OdtWriterState().automaticStyles.Index(name) != wxNOT_FOUND;
}

wxSortedArrayString& wxGetODTAutomaticStyleRegistry()
{
    return OdtWriterState().automaticStyles;
}

// Deletes the registered automatic styles from the sheet chain and returns how many were removed.
// Names that merely contain a plus sign are not touched. The registry is emptied in any case, also
// when sheet is null and nothing could be removed.
int RemoveAutomaticStyles(wxRichTextStyleSheet* sheet)
{
    wxSortedArrayString& registry = OdtWriterState().automaticStyles;
    int removed = 0;
    for (const wxString& name : registry)
    {
        for (int kind : {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_CHARACTER, wxRICHTEXT_STYLE_KIND_LIST})
        {
            wxRichTextStyleDefinition* def = sheet ? FindStyleOfKindInChain(sheet, kind, name) : nullptr;
            if (!def)
                continue;
            // The lookup searches the whole chain but does not tell which sheet holds the
            // definition, so each sheet is asked in turn until one removes it.
            for (wxRichTextStyleSheet* owner = sheet; owner; owner = owner->GetNextSheet())
            {
                const bool done = kind == wxRICHTEXT_STYLE_KIND_PARAGRAPH ? owner->RemoveParagraphStyle(def, true)
                                  : kind == wxRICHTEXT_STYLE_KIND_CHARACTER
                                      ? owner->RemoveCharacterStyle(def, true)
                                      : owner->RemoveListStyle(def, true);
                if (done)
                {
                    ++removed;
                    break;
                }
            }
            // The first kind found settles the name, so a name accounts for at most one removal,
            // in the order paragraph, character, list.
            break;
        }
    }
    registry.Clear();
    return removed;
}

// The tests run in order and the first matching flag wins. Bullets without a numbering flag, such
// as symbols, give an empty string.
wxString wxGetODTNumberFormat(int bulletStyle)
{
    if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_ARABIC)
        return wxS("1");
    if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER)
        return wxS("A");
    if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER)
        return wxS("a");
    if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER)
        return wxS("I");
    if (bulletStyle & wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER)
        return wxS("i");
    return wxString();
}

void wxSetODTStyleTracking(int mode)
{
    OdtWriterGlobalState& state = OdtWriterState();
    state.trackingMode = mode;
    // An existing set is kept when the mode changes, so names gathered earlier survive. Mode 0
    // stops the recording but leaves the set in place; wxEndODTStyleTracking is what discards it.
    if (!state.usedStyles && mode != 0)
        state.usedStyles.reset(new std::unordered_set<wxString, wxStringHash, wxStringEqual>(100));
}

bool wxIsODTStyleTrackingEnabled()
{
    return (OdtWriterState().trackingMode & 0x2) != 0;
}

// Takes the original style name, not the encoded one. Without a set the answer is true, so an
// export that does not track omits no styles.
bool wxIsODTStyleUsed(const wxString& name)
{
    const OdtWriterGlobalState& state = OdtWriterState();
    return !state.usedStyles || state.usedStyles->count(name) != 0;
}

void wxEndODTStyleTracking()
{
    OdtWriterGlobalState& state = OdtWriterState();
    state.usedStyles.reset();
    state.trackingMode = 0;
}

// Adds the ancestors of each used style, since a written style still refers to its base by name.
// Call it after the names have been collected: a style recorded later does not get its bases
// added.
void wxAddODTUsedBaseStyles(wxRichTextStyleSheet* sheet)
{
    OdtWriterGlobalState& state = OdtWriterState();
    if (!sheet || !state.usedStyles)
        return;
    // Names added while walking are covered by the chain that added them, so a snapshot is enough.
    const std::vector<wxString> used(state.usedStyles->begin(), state.usedStyles->end());
    for (const wxString& name : used)
    {
        for (int kind : {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_CHARACTER, wxRICHTEXT_STYLE_KIND_LIST})
        {
            wxRichTextStyleDefinition* def = FindStyleOfKindInChain(sheet, kind, name);
            wxArrayString visited;
            // The visited list ends circular inheritance: if A is based on B and B on A, the walk
            // from A adds B, then A, and stops when B comes up again.
            while (def && !def->GetBaseStyle().empty() && visited.Index(def->GetBaseStyle()) == wxNOT_FOUND)
            {
                const wxString base = def->GetBaseStyle();
                visited.Add(base);
                state.usedStyles->insert(base);
                def = FindStyleOfKindInChain(sheet, kind, base);
            }
        }
    }
}

// Starts a session in which several saves add to one picture list. The frame numbering restarts
// here, but the picture counter keeps its value.
void wxBeginODTSharedPictures()
{
    OdtWriterGlobalState& state = OdtWriterState();
    state.sharedPictures = true;
    state.frameCounter = 1;
    state.storedPictures.clear();
}

// Empties the list, so whatever needs the stored pictures has to read them through
// GetStoredPictures before this call.
void wxEndODTSharedPictures()
{
    OdtWriterGlobalState& state = OdtWriterState();
    state.sharedPictures = false;
    state.storedPictures.clear();
}

bool wxIsODTSharedPicturesMode()
{
    return OdtWriterState().sharedPictures;
}

int wxRichTextODTHandler::GetFrameCounter()
{
    return OdtWriterState().frameCounter;
}

void wxRichTextODTHandler::SetFrameCounter(int value)
{
    OdtWriterState().frameCounter = value;
}

int wxRichTextODTHandler::GetPictureCounter()
{
    return OdtWriterState().pictureCounter;
}

void wxRichTextODTHandler::SetPictureCounter(int value)
{
    OdtWriterState().pictureCounter = value;
}

const std::vector<wxRichTextODTImageInfo>& wxRichTextODTHandler::GetStoredPictures()
{
    return OdtWriterState().storedPictures;
}

// The stored-picture list is written by the picture writer only.
std::vector<wxRichTextODTImageInfo>& wxODTStoredPicturesForWriting()
{
    return OdtWriterState().storedPictures;
}

// Copies field by field, so a member added to the class must be added here as well or copies will
// silently lack it.
void wxRichTextODTImageInfo::Copy(const wxRichTextODTImageInfo& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_relativeWidth = other.m_relativeWidth;
    m_relativeHeight = other.m_relativeHeight;
    m_styleName = other.m_styleName;
    m_frameName = other.m_frameName;
    m_sourceName = other.m_sourceName;
    m_file = other.m_file;
    m_archivePath = other.m_archivePath;
    m_alternativePicture = other.m_alternativePicture;
}

// ---------------------------------------------------------------------------------------------------------
// The writer

wxRichTextODTHandler::wxRichTextODTHandler(const wxString& name, const wxString& ext, int type)
    : wxRichTextFileHandler(name, ext, type)
{
    // The counter belongs to the process, not to this object: creating a handler restarts frame
    // numbering for every handler. To continue an earlier numbering, call SetFrameCounter after
    // construction.
    OdtWriterState().frameCounter = 1;
}

wxRichTextODTHandler::~wxRichTextODTHandler()
{
    // Removes the folder with everything in it, so its files must have been used before the
    // handler goes away. The check keeps an unset path from reaching the recursive removal.
    if (!m_objectFolder.empty())
        wxFileName::Rmdir(m_objectFolder, wxPATH_RMDIR_RECURSIVE);
}

bool wxRichTextODTHandler::CanHandle(const wxString& filename) const
{
    const wxString name = filename.AfterLast('/');
    // AfterLast returns the whole string when there is no dot, so without this test a file named
    // just "odt" would be accepted.
    if (name.Find(wxS('.')) == wxNOT_FOUND)
        return false;
    return name.AfterLast('.').Lower() == wxS("odt");
}

bool wxRichTextODTHandler::DoLoadFile(wxRichTextBuffer* WXUNUSED(buffer), wxInputStream& WXUNUSED(stream))
{
    // The handler only exports; loading always reports failure.
    return false;
}

bool wxRichTextODTHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    // A cancel at this point returns before the buffer or any export state has been touched.
    if (!UpdateProgress(_("Writing ODT file")))
        return false;
    m_buffer = buffer;
    ResetState();
    // Runs before the body is written, so that WriteBody meets the completed paragraph spacing.
    if (buffer->GetStyleSheet())
        CompleteParagraphSpacingFromBase(buffer->GetStyleSheet());
    wxTextOutputStream text(stream, wxEOL_UNIX, wxConvUTF8);
    wxRichTextODTContainerContext context;
    wxRichTextDrawingContext drawingContext(buffer);
    buffer->Defragment(drawingContext);
    // Defragmenting can merge neighbouring objects, so the ranges are recalculated afterwards and
    // before WriteBody relies on them.
    buffer->UpdateRanges();
    WriteBody(buffer, buffer, text, context, false);
    text << wxS("\n");
    // Pushes out pending text first, so that the error check at the end covers the last bytes too.
    text.Flush();
    m_buffer = nullptr;
    // An export must not report a body that did not reach its file.
    return stream.GetLastError() != wxSTREAM_WRITE_ERROR;
}

bool wxRichTextODTHandler::UpdateProgress(const wxString& message)
{
    // Without a progress object the export simply carries on; otherwise a false result means the
    // user cancelled.
    return m_progress ? m_progress->Update(message) : true;
}

// Drops what an earlier save with this handler left behind. The frame and picture counters are
// deliberately not among it: they run on from one save to the next unless set explicitly.
void wxRichTextODTHandler::ResetState()
{
    m_pendingBookmark.clear();
    m_writtenBookmarks.Clear();
    if (!wxIsODTSharedPicturesMode())
        OdtWriterState().storedPictures.clear();
    m_pictureFiles.Clear();
    m_objectFiles.Clear();
    m_objectEntries.Clear();
    m_derivedStyles.clear();
}

double wxRichTextODTHandler::PixelsToCm(int pixels)
{
    // One inch is 2.54 cm, so 48 pixels at 96 dots per inch give 1.27. m_dotsPerInch must not be
    // zero.
    return pixels * 2.54 / m_dotsPerInch;
}

bool wxRichTextODTHandler::BeginParagraph(wxTextOutputStream& stream, const wxString& styleName)
{
    // The style name goes in unescaped, so it must already be fit for an attribute, as the result
    // of wxMakeODTStyleName is. Each call needs a matching EndParagraph to keep the markup
    // balanced.
    stream << wxS("<text:p text:style-name=\"") << styleName << wxS("\">");
    return true;
}

bool wxRichTextODTHandler::EndParagraph(wxTextOutputStream& stream)
{
    stream << wxS("</text:p>");
    return true;
}

bool wxRichTextODTHandler::IsNoHyphenationStyle(const wxString& styleName) const
{
    if (m_noHyphenationStyles.empty())
        return false;
    // A setting that holds just this one name is answered by plain comparison, without building a
    // matcher.
    if (m_noHyphenationStyles == styleName)
        return true;
    return wxStringMatch(m_noHyphenationStyles, wxS("|"), true).Matches(styleName);
}

int wxRichTextODTHandler::AdjustedFontSize(int pointSize) const
{
    // The adjustment counts tenths of a point and the result is in whole points: 20 turns 12 into
    // 14, and so does 25.
    return pointSize + m_fontSizeAdjustment / 10;
}
