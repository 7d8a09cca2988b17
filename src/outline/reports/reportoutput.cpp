// The output primitives of a report run: every piece of a report is written through these, each knowing
// what HTML (kind 1), plain text (kind 2) and OpenDocument content (kind 3) need.
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "outline/reports/textformatter.h"

#include "outline/model/document.h"
#include "richtext/autostyles.h"
#include "richtext/odt/odtwriter.h"
#include "richtext/papersizes.h"
#include "richtext/textutilities.h"
#include "values/richtextdocsettings.h"

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// HTML folds a tab into a single blank, so WriteText puts eight non-breaking blanks in its place.
const wxChar* const ReportOutputNbspTab = wxS("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
// The tag is left open after "width=". The user must append the number and the start of the second
// cell; the empty first cell then makes the indentation, and the block has to end with
// "</td></tr></table>".
const wxChar* const ReportOutputIndentTable = wxS("<table border=0 cellspacing=0 cellpadding=0><tr><td width=");

// An empty face gives an empty string rather than an empty attribute, so the font tag then leaves
// the face as it is.
wxString ReportOutputFaceAttribute(const wxString& face, const wxChar* after = wxS(""))
{
    return face.empty() ? wxString() : wxS(" face=\"") + qmEscapeHtmlAttribute(face) + wxS("\"") + after;
}

// The closing end of OpenDocument content, as the writer ends "content.xml".
wxString ReportOutputOdtContentFooter()
{
    // The handler writes only to a stream, so the footer is caught in a string stream. The flush
    // must come before the text is fetched.
    wxStringOutputStream text;
    wxTextOutputStream stream(text, wxEOL_UNIX);
    wxRichTextODTPieceHandler handler;
    handler.WriteContentXmlFooter(stream);
    stream.Flush();
    return text.GetString();
}
} // namespace

// Both lengths are brought to tenths of a millimetre and the result is cut down to whole
// characters: 250 tenths at a width of 2.6 give 250 / 26, which is 9. A width of 0 stands for "no
// layout" and makes every length 0, which also keeps the division from being by zero.
int LengthToCharacters(double characterWidth, int tenths)
{
    if (characterWidth == 0.0)
        return 0;
    return static_cast<int>(tenths / (characterWidth * 10.0));
}

bool GetHtmlFontFace(const wxFont& font, wxString& face, int& size)
{
    face = font.GetFaceName();
    if (face.empty())
        face = wxS("Arial");
    // Plain Arial is widened to a list so that a browser without it has fallbacks. An empty face
    // has just become Arial and takes the same path.
    if (face == wxS("Arial"))
        face = wxS("Arial, Lucida Sans, Helvetica");
    // The size is relative to 11 points: a 12 point font gives 1, a 9 point font gives -2.
    size = font.GetPointSize() - 11;
    return true;
}

wxString qmEscapeHtmlAttribute(const wxString& text)
{
    return EscapeHtmlText(text);
}

// ---------------------------------------------------------------------------------------------------------
// Run control and style lookups

void qmPlotweaveReport::BeginGeneration(qmPlotweaveDocument* document, bool useTemplateSheet)
{
    // The document may be null; the style lookups then work from the report's own sheet.
    m_document = document;
    m_imageFiles.Clear();
    m_runCardScripts.clear();
    m_runCharacterNames = CharacterNames();
    // Looks are kept by style name only, so those of the previous run must go before another sheet
    // is used, or LookUpStyle would return the old sheet's fonts for the same names.
    m_styleLooks.clear();
    m_somethingWritten = false;
    m_pageBreakPending = false;
    m_currentStyleName.clear();
    m_plainParagraph.clear();
    // This is a length of the output string, so a run has to append to one string that only grows
    // for PageBreak to compare against it.
    m_lastPageBreak = 0;
    // Every run numbers its pictures and frames afresh; the writers of its pieces go on from there.
    wxRichTextODTHandler::SetPictureCounter(0);
    wxRichTextODTHandler::SetFrameCounter(1);
    // The report's own sheet is used when asked for and also when there is no document to take one
    // from.
    wxRichTextStyleSheet* sheet = useTemplateSheet || !document ? m_styleSheet : document->GetStyleSheet();
    m_styleCache.Build(sheet);
    m_normalStyle = FindParagraphStyle(wxS("PW Normal"));
}

qmPlotweaveReport::StyleLook qmPlotweaveReport::LookUpStyle(const wxString& name) const
{
    // Without a built cache there is no run whose sheet the looks could belong to, so the look is
    // worked out afresh and not kept.
    if (!m_styleCache.IsValid())
        return ComputeStyleLook(name);
    auto found = m_styleLooks.find(name);
    // A name with no style is kept too, as a look whose "found" is false, so repeated lookups of
    // it cost one search.
    if (found == m_styleLooks.end())
        found = m_styleLooks.emplace(name, ComputeStyleLook(name)).first;
    return found->second;
}

qmPlotweaveReport::StyleLook qmPlotweaveReport::ComputeStyleLook(const wxString& name) const
{
    StyleLook look;
    const wxRichTextParagraphStyleDefinition* def = FindParagraphStyle(name);
    // Callers test "found" and write no style markup for an unknown name.
    if (!def)
        return look;
    look.found = true;
    // The base styles have to come from the sheet the style itself was found in, so the cached
    // sheet goes first and the report's own is the fallback.
    wxRichTextStyleSheet* sheet = m_styleCache.IsValid() && m_styleCache.GetStyleSheet() ? m_styleCache.GetStyleSheet()
                                                                                          : m_styleSheet;
    // Merging brings in what the style inherits. Without it, a style that changes only its indent
    // would seem to have no face or size.
    look.attributes = def->GetStyleMergedWithBase(sheet);
    const wxRichTextAttr& attr = look.attributes;
    // wxRichText keeps indents in tenths of a millimetre and the look in whole millimetres, so 254
    // becomes 25.
    if (attr.HasLeftIndent())
        look.indent = attr.GetLeftIndent() / 10;
    if (attr.HasFontFaceName())
        look.face = attr.GetFontFaceName();
    if (attr.HasFontPointSize())
        look.size = attr.GetFontSize();
    // Weights heavier than bold count as bold as well.
    look.bold = attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD;
    look.italic = attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC;
    look.underline = attr.HasFontUnderlined() && attr.GetFontUnderlined();
    if (attr.HasAlignment())
    {
        look.centred = attr.GetAlignment() == wxTEXT_ALIGNMENT_CENTRE;
        look.right = attr.GetAlignment() == wxTEXT_ALIGNMENT_RIGHT;
        look.justified = attr.GetAlignment() == wxTEXT_ALIGNMENT_JUSTIFIED;
    }
    // The flags say which effects the style sets at all and the effects say whether they are on,
    // so both must hold the capitals bit. A style that explicitly turns capitals off has only the
    // first.
    look.capitals = attr.HasTextEffects() && (attr.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_CAPITALS) &&
                    (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS);
    return look;
}

// BeginStyle asks this before opening the size tag and EndStyle before closing it. Both calls must
// therefore pass the same style name and the same compareWithNormal, or the font tags will not
// balance.
bool qmPlotweaveReport::WritesSizeTag(const wxString& styleName, const StyleLook& look, bool compareWithNormal) const
{
    if (!compareWithNormal || styleName == wxS("PW Normal"))
        return true;
    // When comparing, a style with the face and size of "PW Normal" needs no tag of its own; a
    // difference in either one is enough to write it.
    const StyleLook normal = LookUpStyle(wxS("PW Normal"));
    return look.face != normal.face || look.size != normal.size;
}

// Text written before any BeginStyle has no current style and counts as "PW Normal".
wxString qmPlotweaveReport::CurrentOdtStyleName() const
{
    return qmReportOdtStyleName(m_currentStyleName.empty() ? wxString(wxS("PW Normal")) : m_currentStyleName);
}

// ---------------------------------------------------------------------------------------------------------
// Text and paragraphs

void qmPlotweaveReport::WriteText(wxString& out, int kind, int WXUNUSED(flags), const wxString& text)
{
    // PageBreak writes nothing until this is set, so empty text must not count as output.
    if (!text.empty())
        m_somethingWritten = true;
    // Plain text is only collected here. Wrapping and alignment need the whole paragraph, so it
    // reaches the output when EndParagraph lays it out.
    if (kind == qmREPORT_KIND_TEXT)
    {
        m_plainParagraph += text;
        return;
    }
    // "\r\n" is one line end, not two.
    wxString result = qmUnixLineEnds(text);
    if (kind == qmREPORT_KIND_HTML)
    {
        // Capitals come before escaping; the other way round, "&amp;" would turn into "&AMP;".
        if (LookUpStyle(m_currentStyleName).capitals)
            result.MakeUpper();
        // The ampersand must be first. If "<" were replaced before it, the resulting "&lt;" would
        // become "&amp;lt;" and show as text.
        result.Replace(wxS("&"), wxS("&amp;"));
        result.Replace(wxS(">"), wxS("&gt;"));
        result.Replace(wxS("<"), wxS("&lt;"));
        // Pairs go before single line ends, or no pair would be left to find. Three line ends in a
        // row become "<P>" and then one "<BR>".
        result.Replace(wxS("\n\n"), wxS("<P>"));
        result.Replace(wxS("\n"), wxS("<BR>\n"));
        result.Replace(wxS("\t"), ReportOutputNbspTab);
    }
    else if (kind == qmREPORT_KIND_ODT)
    {
        const wxString style = CurrentOdtStyleName();
        // Escaping precedes the replacements below, since it would otherwise turn their tags into
        // visible text.
        result = EscapeOdtText(result, true);
        // Character 0x1D is the mark wxRichText uses for a line break inside a paragraph, so it
        // does not start a new one as a line end does.
        result.Replace(wxString(wxUniChar(0x1D)), wxS("<text:line-break/>"));
        // As in HTML, the pair has to be replaced before the single line end. The breaks are given
        // the current style so that the text after them can go on in it.
        result.Replace(wxS("\n\n"), qmOdtEmptyParagraphBreak(style));
        result.Replace(wxS("\t"), wxS("<text:tab-stop/>"));
        result.Replace(wxS("\n"), qmOdtParagraphBreak(style));
    }
    else
        return;
    out += result;
}

void qmPlotweaveReport::WriteMarkupText(wxString& out, int kind, int flags, const wxString& text, bool allowMarkup)
{
    // Only text with a "<" is tried as markup. If it does not parse, it falls through to WriteText
    // and is written as ordinary text.
    if (allowMarkup && text.Contains(wxS("<")))
    {
        qmTextFormatter formatter(text);
        if (formatter.ParseText())
        {
            const int width = ListIndentWidth();
            // The indent grows with the depth: level 1, the second one, with a width of 6 gives 12
            // characters. Outside a list it is 0.
            const int indent = m_listLevel >= 0 && width >= 1 ? (m_listLevel + 1) * width : 0;
            // The formatted text goes directly to the output, not into the collected plain
            // paragraph, so the paragraph layout does not wrap or align it.
            out += formatter.GetFormattedText(kind, indent);
            if (!text.empty())
                m_somethingWritten = true;
            return;
        }
    }
    WriteText(out, kind, flags, text);
}

wxString qmPlotweaveReport::PageBreakParagraphStyle()
{
    const wxString name = m_currentStyleName.empty() ? wxString(wxS("PW Normal")) : m_currentStyleName;
    // The new style has to be added to the document's sheet, so that sheet is searched here and
    // not the style cache. Without a document or a matching style, the current name is returned
    // unchanged.
    wxRichTextStyleSheet* sheet = m_document ? m_document->GetStyleSheet() : nullptr;
    wxRichTextParagraphStyleDefinition* def = sheet ? sheet->FindParagraphStyle(name, true) : nullptr;
    if (!def)
        return name;
    // This is a copy, so setting the page break leaves the existing style and the paragraphs using
    // it alone.
    wxRichTextAttr attr = def->GetStyle();
    attr.SetPageBreak(true);
    wxString baseName = name;
    // An automatic style is replaced by one built on the same base rather than on itself. Its own
    // differences are already in the copied attributes, and automatic styles do not pile up on
    // each other.
    if (IsAutomaticStyleName(name))
    {
        baseName = def->GetBaseStyle();
        attr.SetParagraphStyleName(wxEmptyString);
    }
    // The helper needs a buffer to be made with; the sheet it works on is passed separately below.
    wxRichTextBuffer scratch;
    wxAutomaticStylesHelper helper(&scratch);
    bool created = false;
    // An equal automatic style is reused if the sheet has one, so several breaks before the same
    // kind of paragraph need not add a style each.
    const wxRichTextParagraphStyleDefinition* automatic =
        helper.FindOrAddAutomaticParagraphStyle(sheet, attr, baseName, created);
    return automatic ? automatic->GetName() : name;
}

void qmPlotweaveReport::BeginParagraph(wxString& out, int kind, int WXUNUSED(flags))
{
    // Only right alignment is put on the paragraph tag; centring is done by the tags of
    // BeginStyle.
    if (kind == qmREPORT_KIND_HTML)
        out += LookUpStyle(m_currentStyleName).right ? wxS("<p align=right>\n") : wxS("<p>\n");
    else if (kind == qmREPORT_KIND_ODT)
    {
        wxString style = CurrentOdtStyleName();
        // A break left by PageBreak is used up by the first paragraph after it. Clearing the mark
        // keeps the following paragraphs on the same page.
        if (m_pageBreakPending)
        {
            m_pageBreakPending = false;
            style = qmReportOdtStyleName(PageBreakParagraphStyle());
        }
        out += wxS("<text:p text:style-name=\"") + style + wxS("\">");
    }
}

void qmPlotweaveReport::EndParagraph(wxString& out, int kind, int WXUNUSED(flags))
{
    // For plain text this is where the collected text is laid out and written. The collection must
    // be emptied afterwards or the next paragraph would repeat it, and a paragraph without text
    // writes nothing.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</p>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</text:p>");
    else if (kind == qmREPORT_KIND_TEXT && !m_plainParagraph.empty())
    {
        LayoutPlainParagraph(out);
        m_plainParagraph.clear();
    }
}

void qmPlotweaveReport::WriteBlankParagraph(wxString& out, int kind, int flags)
{
    // In HTML and OpenDocument this gives an empty paragraph, which also takes up a pending page
    // break. In plain text it adds no line; it only ends a paragraph whose text is still waiting.
    BeginParagraph(out, kind, flags);
    EndParagraph(out, kind, flags);
}

qmPlotweaveReport::PlainTextLayout qmPlotweaveReport::GetPlainTextLayout() const
{
    // Without the elements, the layout of plain card content: wrapped at 80 characters of 2.6 mm.
    PlainTextLayout layout;
    // The cast gives null when the element is missing or of another type, and the defaults then
    // stay.
    if (auto* format = dynamic_cast<qmFormatSpecificElementStyle*>(FindElementStyle(wxS("Formatting Options"))))
    {
        layout.characterWidth = format->GetCharacterWidth();
        layout.wrap = format->GetWrapParagraphs();
        layout.charactersPerLine = static_cast<int>(format->GetCharactersPerLine());
        layout.forceBlankLines = format->GetForceBlankLines();
        layout.omitFormatting = format->GetOmitFormatting();
        layout.finalDraft = format->GetOptimizeForFinalDraft();
        // Both modes want one unbroken line per paragraph. The zero width makes LengthToCharacters
        // return 0 for each indent and margin, so the text starts at the left edge.
        if (layout.finalDraft || layout.omitFormatting)
        {
            layout.characterWidth = 0.0;
            layout.wrap = false;
        }
    }
    if (auto* margins = dynamic_cast<qmPageMarginsElementStyle*>(FindElementStyle(wxS("Use Page Margins"))))
        if (layout.characterWidth != 0.0)
        {
            // Margins are set in millimetres and the layout takes tenths, so 25 becomes 250, or 9
            // characters at a width of 2.6.
            layout.leftMargin = static_cast<int>(margins->GetLeftMargin() * 10);
            layout.rightMargin = static_cast<int>(margins->GetRightMargin() * 10);
        }
    return layout;
}

void qmPlotweaveReport::LayoutPlainParagraph(wxString& out)
{
    const PlainTextLayout layout = GetPlainTextLayout();
    const StyleLook look = LookUpStyle(m_currentStyleName);
    // An unknown style gives empty attributes: no indents, no capitals, aligned left.
    LayoutPlainTextParagraph(out, m_plainParagraph, look.found ? look.attributes : wxRichTextAttr(), layout.wrap,
                             layout.charactersPerLine, layout.characterWidth, layout.leftMargin, layout.rightMargin,
                             layout.forceBlankLines, layout.omitFormatting);
}

namespace
{
// One line of a plain-text paragraph, placed in its width.
void ReportOutputPlainLine(wxString& out, const wxString& line, const wxRichTextAttr& attr, int width, int lead)
{
    const int length = static_cast<int>(line.length());
    int blanks = lead;
    // The lead is added to the blanks that place the line in its width: 10 characters in a width
    // of 40 with a lead of 5 start after 20 blanks when centred and after 35 when aligned right.
    if (attr.HasAlignment() && attr.GetAlignment() == wxTEXT_ALIGNMENT_CENTRE)
        blanks = (width - length) / 2 + lead;
    else if (attr.HasAlignment() && attr.GetAlignment() == wxTEXT_ALIGNMENT_RIGHT)
        blanks = width - length + lead;
    // An unwrapped line can be longer than its width and make the count negative. Turned into
    // size_t, that would ask for a huge string, so it is held at 0.
    out += wxString(wxS(' '), static_cast<size_t>(wxMax(blanks, 0))) + line + wxS("\n");
}
} // namespace

// Indents and margins come in tenths of a millimetre and are turned into characters here. All
// settings are parameters, so this does not read the collected paragraph or the current style
// itself.
void qmPlotweaveReport::LayoutPlainTextParagraph(wxString& out, const wxString& text, const wxRichTextAttr& attr,
                                                 bool wrap, int charactersPerLine, double characterWidth,
                                                 int leftMarginTenths, int rightMarginTenths, bool forceBlankLines,
                                                 bool omitFormatting)
{
    wxString rest = text;
    if (attr.HasTextEffects() && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS))
        rest.MakeUpper();
    // Capitals still apply in this mode, but indents, alignment, wrapping and the blank line after
    // the paragraph do not.
    if (omitFormatting)
    {
        out += rest + wxS("\n");
        return;
    }
    const int leftIndent = LengthToCharacters(characterWidth, attr.HasLeftIndent() ? attr.GetLeftIndent() : 0);
    const int rightIndent = LengthToCharacters(characterWidth, attr.HasRightIndent() ? attr.GetRightIndent() : 0);
    const int leftMargin = LengthToCharacters(characterWidth, leftMarginTenths);
    const int rightMargin = LengthToCharacters(characterWidth, rightMarginTenths);
    const int lead = leftMargin + leftIndent;
    // With 80 characters per line, margins of 9 on both sides and a left indent of 3, lines are 59
    // wide and start after 12 blanks. Margins wider than the line give 0, not a negative width.
    const int width = wxMax(charactersPerLine - rightMargin - leftMargin - rightIndent - leftIndent, 0);

    // A width of 0 must not reach the loop: it would take no characters and the rest would never
    // get shorter.
    if (!wrap || width < 1)
        ReportOutputPlainLine(out, rest, attr, width, lead);
    else
        while (!rest.empty())
        {
            const size_t take = wxMin(rest.length(), static_cast<size_t>(width));
            wxString line = rest.Left(take);
            rest = rest.Mid(take);
            // This holds only when the cut falls inside a word. With a width of 7, "the quick
            // brown" is cut into "the qui" and "ck brown"; the blank at 3 makes the line "the" and
            // the rest "quick brown".
            if (!rest.empty() && line.Last() != ' ' && rest[0] != ' ')
            {
                // Break after the last blank of the line, when it has one past its first character.
                const size_t blank = line.find_last_of(' ');
                // A blank in first place would leave an empty line, so it does not count. A word
                // longer than the width has no usable blank and is cut at the width.
                if (blank != wxString::npos && blank > 0)
                {
                    rest = line.Mid(blank + 1) + rest;
                    line = line.Left(blank);
                }
            }
            // A cut just before a blank leaves that blank at the start of the next line, where it
            // would spoil the left edge and the centring.
            const size_t first = line.find_first_not_of(' ');
            line = first == wxString::npos ? wxString() : line.Mid(first);
            // A line cut just after a word keeps no blank at its end.
            const size_t last = line.find_last_not_of(' ');
            line = last == wxString::npos ? wxString() : line.Left(last + 1);
            ReportOutputPlainLine(out, line, attr, width, lead);
        }
    // Any spacing above zero gives exactly one blank line, whatever its size.
    if (forceBlankLines || (attr.HasParagraphSpacingAfter() && attr.GetParagraphSpacingAfter() > 0))
        out += wxS("\n");
}

// ---------------------------------------------------------------------------------------------------------
// Styles and fonts

void qmPlotweaveReport::BeginStyle(wxString& out, int kind, int WXUNUSED(flags), const wxString& styleName,
                                   bool compareWithNormal)
{
    // The name is set even if the style turns out to be unknown. OpenDocument gets no markup here
    // at all: BeginParagraph uses this name for the paragraph's style.
    m_currentStyleName = styleName;
    const StyleLook look = LookUpStyle(styleName);
    if (!look.found)
        return;
    if (kind == qmREPORT_KIND_TEXT)
    {
        // In plain text an indented style acts as a list level, one blank for every 4 millimetres:
        // 25 give 6. EndStyle has to close it.
        if (look.indent > 0)
            OpenListLevel(look.indent / 4);
        return;
    }
    if (kind != qmREPORT_KIND_HTML)
        return;
    // The cell is 20 pixels wide for each full 10 millimetres, so an indent of 25 gives 40. The
    // face is set again inside the table, and that font tag is closed together with the table in
    // EndStyle.
    if (look.indent > 0)
        out += ReportOutputIndentTable + wxString::Format(wxS("%d"), (look.indent / 10) * 20) + wxS("></td><td>") +
               wxS("<font") + ReportOutputFaceAttribute(look.face) + wxS(">");
    if (look.bold)
        out += wxS("<b>");
    if (look.italic)
        out += wxS("<i>");
    if (look.underline)
        out += wxS("<u>");
    if (look.centred && !look.right && !look.justified)
        out += wxS("<center>");
    // Points are mapped to HTML sizes with 12 as 3: 18 points give 6, 8 points give 1, and
    // anything smaller is held at 1.
    if (WritesSizeTag(styleName, look, compareWithNormal))
        out += wxS("<font") + ReportOutputFaceAttribute(look.face) +
               wxString::Format(wxS(" size=\"%d\">"), wxMax(1, (look.size - 12) / 2 + 3));
}

void qmPlotweaveReport::EndStyle(wxString& out, int kind, int WXUNUSED(flags), const wxString& styleName,
                                 bool compareWithNormal)
{
    // The name is not put back to the style that was current before BeginStyle, so text that
    // follows without a new BeginStyle still uses this one.
    m_currentStyleName = styleName;
    const StyleLook look = LookUpStyle(styleName);
    if (!look.found)
        return;
    if (kind == qmREPORT_KIND_TEXT)
    {
        // The same test as in BeginStyle, so that each level opened there is closed once.
        if (look.indent > 0)
            CloseListLevel();
        return;
    }
    if (kind != qmREPORT_KIND_HTML)
        return;
    // The tags are closed in the reverse order of BeginStyle and under the same conditions. A
    // change to one method needs the matching change in the other.
    if (WritesSizeTag(styleName, look, compareWithNormal))
        out += wxS("</font>");
    if (look.centred && !look.right && !look.justified)
        out += wxS("</center>");
    if (look.underline)
        out += wxS("</u>");
    if (look.italic)
        out += wxS("</i>");
    if (look.bold)
        out += wxS("</b>");
    if (look.indent > 0)
        out += wxS("</font></td></tr></table>");
}

void qmPlotweaveReport::BeginDocumentFont(wxString& out, int kind, int flags)
{
    if (kind != qmREPORT_KIND_HTML)
        return;
    // 0x6 asks for both face and size. The tag stays open for the whole body; EndDocument writes
    // its end.
    WriteFontTag(out, kind, flags, 0x6, (flags & qmREPORT_FLAG_SMALLER_FONT) ? -1 : 0, LookUpStyle(wxS("PW Normal")).face);
}

void qmPlotweaveReport::WriteFontTag(wxString& out, int kind, int WXUNUSED(flags), int what, int size,
                                     const wxString& face)
{
    if (kind != qmREPORT_KIND_HTML)
        return;
    out += wxS("<font");
    if (what & 0x4)
        out += wxS(" face=\"") + qmEscapeHtmlAttribute(face) + wxS("\"");
    // The sign makes the size relative to the surrounding font. A negative number brings its own
    // sign, the others need the plus: 0 becomes "+0" and -1 stays "-1".
    if (what & 0x2)
        out += wxString::Format(size >= 0 ? wxS(" size=\"+%d\"") : wxS(" size=\"%d\""), size);
    out += wxS(">\n");
}

void qmPlotweaveReport::EndFontTag(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</font>\n");
}

void qmPlotweaveReport::EndDocument(wxString& out, int kind, int WXUNUSED(flags))
{
    // The first tag closes the font opened by BeginDocumentFont. Plain text needs no ending.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</font>\n</body>\n</html>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += ReportOutputOdtContentFooter();
}

void qmPlotweaveReport::PageBreak(wxString& out, int kind, int flags)
{
    // Nothing before the first text, and two breaks in a row make one.
    if (!m_somethingWritten || out.length() <= m_lastPageBreak || (flags & qmREPORT_FLAG_NO_PAGE_BREAKS))
        return;
    // In OpenDocument a page break is a property of a paragraph's style, so it can only be noted
    // here for the next BeginParagraph. HTML gets it at once, plain text not at all.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<div style=\"page-break-before:always\"/>\n");
    else if (kind == qmREPORT_KIND_ODT)
        m_pageBreakPending = true;
    // Taken after the HTML break has been added, so that a second call with nothing written in
    // between finds the same length and returns.
    m_lastPageBreak = out.length();
}

// ---------------------------------------------------------------------------------------------------------
// Links, headings and emphasis

void qmPlotweaveReport::BeginLink(wxString& out, int kind, int flags, const wxString& href, const wxString& anchorName)
{
    if (kind != qmREPORT_KIND_HTML || !(flags & qmREPORT_FLAG_LINKS))
        return;
    // The anchor is closed at once because HTML does not allow one "a" element inside another, and
    // the link may follow directly.
    if (!anchorName.empty())
        out += wxS("<a name=\"") + qmEscapeHtmlAttribute(anchorName) + wxS("\"></a>");
    if (!href.empty())
        out += wxS("<a href=\"") + qmEscapeHtmlAttribute(href) + wxS("\">");
}

// The end tag does not depend on what BeginLink wrote, so call this only after a BeginLink that
// was given an href and with the same flags.
void qmPlotweaveReport::EndLink(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML && (flags & qmREPORT_FLAG_LINKS))
        out += wxS("</a>");
}

void qmPlotweaveReport::BeginHeading(wxString& out, int kind, int WXUNUSED(flags), int level)
{
    // OpenDocument takes the level twice, in the style name for the looks and in the attribute for
    // the outline. Plain text marks a heading only by the line ends of EndHeading.
    if (kind == qmREPORT_KIND_HTML)
        out += wxString::Format(wxS("<h%d>"), level);
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("<text:h text:style-name=\"") + qmReportOdtStyleName(wxString::Format(wxS("Heading %d"), level)) +
               wxString::Format(wxS("\" text:level=\"%d\">"), level);
}

void qmPlotweaveReport::EndHeading(wxString& out, int kind, int WXUNUSED(flags), int level)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxString::Format(wxS("</h%d>\n\n"), level);
    else if (kind == qmREPORT_KIND_TEXT)
        out += wxS("\n\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</text:h>");
}

namespace
{
// A null odtStyle asks for the end of a span, since "</text:span>" needs no style name. Plain text
// gets nothing.
void ReportOutputSpan(wxString& out, int kind, const wxChar* html, const wxChar* odtStyle)
{
    if (kind == qmREPORT_KIND_HTML)
        out += html;
    else if (kind == qmREPORT_KIND_ODT)
        out += odtStyle ? wxS("<text:span text:style-name=\"") + wxString(odtStyle) + wxS("\">")
                        : wxString(wxS("</text:span>"));
}
} // namespace

void qmPlotweaveReport::BeginBold(wxString& out, int kind, int WXUNUSED(flags))
{
    // The span only refers to a text style by name, so "T3" here and "T4" for italics must match
    // styles defined in the OpenDocument content.
    ReportOutputSpan(out, kind, wxS("<b>"), wxS("T3"));
}
void qmPlotweaveReport::EndBold(wxString& out, int kind, int WXUNUSED(flags))
{
    ReportOutputSpan(out, kind, wxS("</b>"), nullptr);
}
void qmPlotweaveReport::BeginItalic(wxString& out, int kind, int WXUNUSED(flags))
{
    ReportOutputSpan(out, kind, wxS("<i>"), wxS("T4"));
}
void qmPlotweaveReport::EndItalic(wxString& out, int kind, int WXUNUSED(flags))
{
    ReportOutputSpan(out, kind, wxS("</i>"), nullptr);
}
void qmPlotweaveReport::BeginCentre(wxString& out, int kind, int WXUNUSED(flags))
{
    // OpenDocument aligns whole paragraphs through their style and not spans of text, so there is
    // nothing to write for it here.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<center>");
}
void qmPlotweaveReport::EndCentre(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</center>");
}

// ---------------------------------------------------------------------------------------------------------
// Indentation and lists

void qmPlotweaveReport::OpenListLevel(int indentWidth)
{
    // The level is counted even beyond the arrays, so that every CloseListLevel still matches its
    // OpenListLevel. Only the counter and the width are limited to the kept levels.
    ++m_listLevel;
    if (m_listLevel >= 0 && m_listLevel < qmREPORT_MAX_LIST_LEVELS)
    {
        // A level used before still holds its old count, so numbering has to start again here.
        // BeginNumberedItem adds one before writing, which makes the first item 1.
        m_itemCounters[m_listLevel] = 0;
        m_indentWidths[m_listLevel] = indentWidth;
    }
}

void qmPlotweaveReport::CloseListLevel()
{
    // Below 0 means "outside any list"; an extra close must not take the level further down, or
    // the next list would open at the wrong depth.
    if (m_listLevel >= 0)
        --m_listLevel;
}

int qmPlotweaveReport::ListIndentWidth() const
{
    if (m_listLevel < 0)
        return 0;
    // Levels past the kept ones indent like the deepest kept one.
    return m_indentWidths[wxMin(m_listLevel, qmREPORT_MAX_LIST_LEVELS - 1)];
}

void qmPlotweaveReport::WriteListIndent(wxString& out, int WXUNUSED(kind), int WXUNUSED(flags))
{
    const int width = ListIndentWidth();
    if (m_listLevel < 0 || width <= 0)
        return;
    // The width of the innermost level is applied to all levels: at level 1 with a width of 6 this
    // is 12 blanks, even if the outer level has another width.
    const wxString indentation(wxS(' '), static_cast<size_t>((m_listLevel + 1) * width));
    // Calling this twice for the same line must not indent it twice.
    if (out.EndsWith(indentation))
        return;
    // The indentation is only right at the start of a line, so an unfinished line is ended first.
    if (!out.empty() && !out.EndsWith(wxS("\n")))
        out += wxS("\n");
    out += indentation;
}

void qmPlotweaveReport::BeginIndentedBlock(wxString& out, int kind, int WXUNUSED(flags))
{
    // The HTML table opened here must be closed by EndIndentedBlock, as must the plain-text level
    // of 6 blanks. OpenDocument output is left unchanged.
    if (kind == qmREPORT_KIND_HTML)
        out += ReportOutputIndentTable + wxString(wxS("60></td><td><font")) +
               ReportOutputFaceAttribute(LookUpStyle(m_currentStyleName).face) + wxS(">");
    else if (kind == qmREPORT_KIND_TEXT)
        OpenListLevel(6);
}

void qmPlotweaveReport::EndIndentedBlock(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</font></td></tr></table>");
    else if (kind == qmREPORT_KIND_TEXT)
        CloseListLevel();
}

void qmPlotweaveReport::WriteListBoundary(wxString& out, int kind, int flags, const wxChar* htmlTag, bool open)
{
    // HTML takes the tag as given; "open" matters only to plain text. There a level is opened even
    // with a width of 0, because nested lists still need their own item counters.
    if (kind == qmREPORT_KIND_HTML)
        out += wxString(htmlTag) + wxS("\n");
    else if (kind == qmREPORT_KIND_TEXT && open)
        OpenListLevel((flags & qmREPORT_FLAG_INDENT_LISTS) ? 6 : 0);
    else if (kind == qmREPORT_KIND_TEXT)
        CloseListLevel();
}

void qmPlotweaveReport::BeginDefinitionList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("<dl>"), true);
}
void qmPlotweaveReport::EndDefinitionList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("</dl>"), false);
}
void qmPlotweaveReport::BeginNumberedList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("<ol>"), true);
}
void qmPlotweaveReport::EndNumberedList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("</ol>"), false);
}
void qmPlotweaveReport::BeginBulletList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("<ul>"), true);
}
void qmPlotweaveReport::EndBulletList(wxString& out, int kind, int flags)
{
    WriteListBoundary(out, kind, flags, wxS("</ul>"), false);
}

void qmPlotweaveReport::BeginNumberedItem(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<li>");
    else if (kind == qmREPORT_KIND_TEXT)
    {
        WriteListIndent(out, kind, flags);
        // In HTML the browser numbers the items of an "ol", so only plain text needs a counter. A
        // level without one writes 1.
        int number = 1;
        if (m_listLevel >= 0 && m_listLevel < qmREPORT_MAX_LIST_LEVELS)
            number = ++m_itemCounters[m_listLevel];
        out += wxString::Format(wxS("%d. "), number);
    }
}
void qmPlotweaveReport::EndNumberedItem(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</li>");
}
void qmPlotweaveReport::BeginBulletItem(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<li>");
}
void qmPlotweaveReport::EndBulletItem(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</li>");
}

// For OpenDocument, BeginStyle writes nothing itself; it makes "PW Normal" the style of the next
// paragraph.
void qmPlotweaveReport::BeginTerm(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<dt>\n");
    else if (kind == qmREPORT_KIND_ODT)
        BeginStyle(out, kind, flags, wxS("PW Normal"));
}
void qmPlotweaveReport::EndTerm(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</dt>\n");
    else if (kind == qmREPORT_KIND_TEXT)
        out += wxS("\n");
    else if (kind == qmREPORT_KIND_ODT)
        EndStyle(out, kind, flags, wxS("PW Normal"));
}
void qmPlotweaveReport::BeginDescription(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<dd>\n");
    else if (kind == qmREPORT_KIND_ODT)
        BeginStyle(out, kind, flags, wxS("PW Normal"));
}
void qmPlotweaveReport::EndDescription(wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</dd>\n");
    else if (kind == qmREPORT_KIND_ODT)
        EndStyle(out, kind, flags, wxS("PW Normal"));
}

// In HTML and OpenDocument markup this is mere white space, while in plain text it would show as
// an extra line.
void qmPlotweaveReport::WriteNewLine(wxString& out, int kind, int WXUNUSED(flags))
{
    if (kind == qmREPORT_KIND_HTML || kind == qmREPORT_KIND_ODT)
        out += wxS("\n");
}

// ---------------------------------------------------------------------------------------------------------
// The styles part of an OpenDocument package

bool qmPlotweaveReport::WriteOdtStyles(wxOutputStream& stream, qmPlotweaveDocument* document)
{
    wxRichTextDocumentSettings settings;
    settings.m_defaultStyle = wxS("PW Normal");
    // Without the element the paper keeps the default of the settings.
    if (auto* format = dynamic_cast<qmFormatSpecificElementStyle*>(FindElementStyle(wxS("Formatting Options"))))
        settings.m_paper = ConvertPaperNameToId(format->GetPaperSize());
    auto* header = dynamic_cast<qmHeaderFooterElementStyle*>(FindElementStyle(wxS("Use Header")));
    auto* footer = dynamic_cast<qmHeaderFooterElementStyle*>(FindElementStyle(wxS("Use Footer")));
    // Without the elements there is no header or footer.
    wxString headerText = header ? header->GetText() : wxString();
    wxString footerText = footer ? footer->GetText() : wxString();
    // The placeholders are filled from the document; without one they stay in the text as they
    // are.
    if (document)
    {
        wxString author = document->GetProjectCopyright();
        if (author.empty())
            author = document->GetProjectAuthor();
        // The list holds pointers so that the replacements change the two texts themselves and not
        // copies.
        for (wxString* text : { &headerText, &footerText })
        {
            text->Replace(wxS("$AUTHOR$"), author);
            text->Replace(wxS("$PROJECT$"), document->GetProjectName());
        }
        // The date is taken once, in the form of the current locale, so header and footer cannot
        // differ around midnight.
        const wxString today = wxDateTime::Now().Format(wxS("%x"));
        headerText.Replace(wxS("$DATE$"), today);
        footerText.Replace(wxS("$DATE$"), today);
    }
    // The element alone is not enough, it must also be switched on. Its text is passed on in
    // either case.
    settings.m_header = header && header->m_enabled;
    settings.m_footer = footer && footer->m_enabled;
    settings.m_headerText = headerText;
    settings.m_footerText = footerText;
    settings.m_headerStyle = wxS("PW Header");
    settings.m_footerStyle = wxS("PW Footer");
    auto* margins = dynamic_cast<qmPageMarginsElementStyle*>(FindElementStyle(wxS("Use Page Margins")));
    settings.m_customMargins = margins && margins->m_enabled;
    if (settings.m_customMargins)
    {
        // Margins are cut to whole units, so 25.4 becomes 25.
        settings.m_leftMargin = static_cast<int>(margins->GetLeftMargin());
        settings.m_rightMargin = static_cast<int>(margins->GetRightMargin());
        settings.m_topMargin = static_cast<int>(margins->GetTopMargin());
        settings.m_bottomMargin = static_cast<int>(margins->GetBottomMargin());
    }
    wxRichTextODTHandler handler(wxS("ODT"), wxS("odt"), 6);
    // With a document this is the sheet to which PageBreakParagraphStyle adds its automatic
    // styles.
    wxRichTextStyleSheet* sheet = document ? document->GetStyleSheet() : m_styleSheet;
    return handler.WriteStylesXml(stream, sheet, settings, true);
}

bool qmPlotweaveReport::WriteStyleSheetAsOdt(wxOutputStream& stream, wxRichTextStyleSheet* sheet,
                                             bool omitAutomaticStyles)
{
    if (!sheet)
        sheet = m_styleSheet;
    wxRichTextODTHandler handler(wxS("ODT"), wxS("odt"), 6);
    wxTextOutputStream text(stream, wxEOL_UNIX);
    // Each write is called on the left of "&&", so one failure is remembered but does not keep the
    // remaining styles from being written.
    bool ok = true;
    for (size_t i = 0; i < sheet->GetParagraphStyleCount(); i++)
    {
        wxRichTextParagraphStyleDefinition* def = sheet->GetParagraphStyle(i);
        if (!omitAutomaticStyles || !IsAutomaticStyleName(def->GetName()))
            ok = handler.WriteParagraphStyle(text, def, sheet, false) && ok;
    }
    for (size_t i = 0; i < sheet->GetCharacterStyleCount(); i++)
    {
        wxRichTextCharacterStyleDefinition* def = sheet->GetCharacterStyle(i);
        if (!omitAutomaticStyles || !IsAutomaticStyleName(def->GetName()))
            ok = handler.WriteCharacterStyle(text, def, sheet) && ok;
    }
    // List styles are written in full; omitAutomaticStyles applies only to paragraph and character
    // styles.
    for (size_t i = 0; i < sheet->GetListStyleCount(); i++)
        ok = handler.WriteListStyle(text, sheet->GetListStyle(i), sheet) && ok;
    // Flushed first, so that an error in writing the last text can still show in the state of the
    // stream.
    text.Flush();
    return ok && stream.IsOk();
}
