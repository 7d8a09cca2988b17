/*
 * Turns text with light markup (b, i, u, center, p, br and tab) into HTML, plain text,
 * OpenDocument content or a rich text buffer. Parse makes the text into well-formed XML and keeps
 * the resulting tree, which GetFormattedText then walks to write one of the three kinds;
 * ToRichText parses for itself and collects plain text plus a list of formatted ranges. Tree walks
 * for output and for ranges share one depth limit with the parser. The static helpers at the end
 * read and write XML nodes and need no formatter object.
 */
#include "outline/reports/textformatter.h"

#include "foundation/files/checkedxml.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "richtext/odt/odtwriter.h"
#include "richtext/textutilities.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_CLASS(qmFormattingStyle, wxObject);
wxIMPLEMENT_CLASS(qmTextFormatter, wxObject);

namespace
{
// Eight non-breaking spaces stand in for a tab in HTML, where a run of ordinary blanks would be
// shown as one.
const wxChar* const TextFormatterNbspTab = wxS("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
} // namespace

wxString qmUnixLineEnds(const wxString& text)
{
    // The pair is replaced before the single carriage return. The other way round, one Windows
    // line end would become two line feeds and so look like a paragraph break.
    wxString result = text;
    result.Replace(wxS("\r\n"), wxS("\n"));
    result.Replace(wxS("\r"), wxS("\n"));
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Shared escapes

wxString EscapeOdtText(const wxString& text, bool escapeMarkup)
{
    wxString result = escapeMarkup ? EscapeHtmlText(text) : text;
    // Typographic quotes keep their kind: double as double, single as an apostrophe.
    result.Replace(wxString(wxUniChar(0x201C)), wxS("\""));
    // The right-hand quotes map to the same plain characters as the left-hand ones, so the
    // direction is lost but the kind is kept.
    result.Replace(wxString(wxUniChar(0x201D)), wxS("\""));
    result.Replace(wxString(wxUniChar(0x2018)), wxS("'"));
    result.Replace(wxString(wxUniChar(0x2019)), wxS("'"));
    result.Replace(wxString(wxUniChar(0x2013)), wxS("-"));
    // A vertical tab is not a legal character in XML 1.0 and would make the whole content part
    // unreadable, so it is dropped.
    result.Replace(wxString(wxUniChar(0x000B)), wxEmptyString);
    return result;
}

wxString qmReportOdtStyleName(const wxString& name)
{
    // The writer's own encoding, which also notes the style as used for the styles part.
    return wxMakeODTStyleName(name);
}

// Ends the paragraph that is open and starts another, so it fits only where a text paragraph is
// already open, and the caller's own closing tag then ends the new one.
wxString qmOdtParagraphBreak(const wxString& encodedStyle)
{
    return wxS("</text:p><text:p text:style-name=\"") + encodedStyle + wxS("\">");
}

// Puts an empty paragraph between the old and the new one, which gives the blank line that a p
// element stands for.
wxString qmOdtEmptyParagraphBreak(const wxString& encodedStyle)
{
    return wxS("</text:p><text:p text:style-name=\"") + encodedStyle + wxS("\"/><text:p text:style-name=\"") +
           encodedStyle + wxS("\">");
}

// ---------------------------------------------------------------------------------------------------------
// qmTextFormatter

qmTextFormatter::qmTextFormatter(const wxString& text, const wxString& paragraphStyleName)
    : m_text(text), m_paragraphStyleName(paragraphStyleName)
{
}

qmTextFormatter::~qmTextFormatter()
{
    ClearDocument();
}

// The formatter owns the parsed tree. Clearing the pointer as well lets Parse, and finally the
// destructor, call this any number of times.
void qmTextFormatter::ClearDocument()
{
    delete m_document;
    m_document = nullptr;
}

// Makes loosely typed text acceptable to an XML parser. Angle brackets and ampersands next to a
// blank are taken as text and escaped, while others are left as tags or entities: in "a < b" the
// bracket is escaped, in a bold tag it is not.
wxString qmTextFormatter::PrepareMarkup(const wxString& text)
{
    wxString result = text;
    result.Replace(wxS("< "), wxS("&lt; "));
    result.Replace(wxS(" >"), wxS(" &gt;"));
    result.Replace(wxS("& "), wxS("&amp; "));
    result.Replace(wxS("\""), wxS("&quot;"));
    // Line ends are unified before they are counted, and double ones are replaced before single
    // ones. Otherwise each blank line would turn into two line breaks instead of one paragraph
    // element.
    result = qmUnixLineEnds(result);
    result.Replace(wxS("\n\n"), wxS("<P/>"));
    result.Replace(wxS("\n"), wxS("<BR/>\n"));
    result.Replace(wxS("\t"), wxS("<tab/>"));
    return result;
}

bool qmTextFormatter::Parse(const wxString& text)
{
    // The old tree goes first, so after a failed parse there is no document and GetFormattedText
    // returns an empty string rather than the previous text.
    ClearDocument();
    // XML allows a single root element, so the text is wrapped in one. The writers give that root
    // no tag of their own and simply pass through to its children.
    const wxString prepared = PrepareMarkup(wxS("<html>") + text + wxS("</html>"));
    // The walkers below, like the document's own destructor, recurse once per level.
    auto* document = new wxXmlDocument;
    const bool loaded = wxLoadXmlTextChecked(*document, prepared, wxXMLDOC_NONE, qmTEXT_FORMATTER_MAX_DEPTH);
    if (!loaded || !document->GetRoot())
    {
        delete document;
        return false;
    }
    m_document = document;
    return true;
}

// Kinds are 1 for HTML, 2 for plain text and 3 for OpenDocument content. Needs a successful Parse
// beforehand; otherwise the result is empty.
wxString qmTextFormatter::GetFormattedText(int kind, int indent) const
{
    if (!m_document || !m_document->GetRoot())
        return wxString();
    wxString out;
    WriteNode(m_document->GetRoot(), kind, out, indent);
    // Adjacent tags get a blank between them. For plain text the first line is indented here,
    // because the walk adds blanks only after a break; a negative indent counts as none, since the
    // cast would turn it into a huge length.
    if (kind == 1 || kind == 3)
        out.Replace(wxS("><"), wxS("> <"));
    else if (kind == 2)
        out.Prepend(wxString(wxS(' '), static_cast<size_t>(wxMax(indent, 0))));
    return out;
}

void qmTextFormatter::WriteNode(const wxXmlNode* node, int kind, wxString& out, int indent) const
{
    WriteNodeAtDepth(node, kind, out, indent, 0);
}

// Writes the opening part, then the children in order, then the closing part kept in endTag, so
// nested markup closes in the right order. Nodes past the depth limit are left out together with
// everything below them.
void qmTextFormatter::WriteNodeAtDepth(const wxXmlNode* node, int kind, wxString& out, int indent, int depth) const
{
    if (!node || depth > qmTEXT_FORMATTER_MAX_DEPTH)
        return;
    if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
    {
        // The parser has already turned entities into characters, so they are escaped again for
        // HTML and OpenDocument. For the latter EscapeOdtText is told not to escape markup, which
        // EscapeXml does afterwards, so it is not done twice.
        if (kind == 1)
            EscapeXml(node->GetContent(), out, false);
        else if (kind == 3)
            EscapeXml(EscapeOdtText(node->GetContent(), false), out, false);
        else
            out += node->GetContent();
        return;
    }
    if (node->GetType() != wxXML_ELEMENT_NODE)
        return;
    // Lower case lets the P and BR elements made by PrepareMarkup match the same names as tags
    // typed in small letters.
    const wxString name = node->GetName().Lower();
    const wxString style = qmReportOdtStyleName(m_paragraphStyleName.empty() ? wxString(wxS("PW Normal"))
                                                                             : m_paragraphStyleName);
    const wxString blanks(wxS(' '), static_cast<size_t>(wxMax(indent, 0)));
    wxString endTag;
    if (kind == 1)
    {
        // An element that is not named here writes no tag, yet its children are still written, so
        // unknown markup loses its effect but not its text.
        if (name == wxS("b") || name == wxS("i") || name == wxS("u") || name == wxS("p") || name == wxS("center") ||
            name == wxS("br"))
            out += wxS("<") + name + wxS(">");
        else if (name == wxS("tab"))
            out += TextFormatterNbspTab;
        if (name == wxS("b") || name == wxS("i") || name == wxS("center") || name == wxS("u"))
            endTag = wxS("</") + name + wxS(">");
    }
    else if (kind == 3)
    {
        // T3, T4 and T5 are the text styles used for bold, italic and underline, and the
        // document's styles part has to define them. Centred text gets no span and is written
        // plainly.
        const wxChar* span = name == wxS("b") ? wxS("T3") : name == wxS("i") ? wxS("T4") : name == wxS("u") ? wxS("T5")
                                                                                                          : nullptr;
        if (span)
        {
            out += wxS("<text:span text:style-name=\"") + wxString(span) + wxS("\">");
            endTag = wxS("</text:span>");
        }
        else if (name == wxS("tab"))
            out += wxS("<text:tab-stop/>");
        else if (name == wxS("br"))
            out += qmOdtParagraphBreak(style);
        else if (name == wxS("p"))
            out += qmOdtEmptyParagraphBreak(style);
    }
    else if (kind == 2)
    {
        if (name == wxS("tab"))
            out += wxS("\t");
        else if (name == wxS("br"))
            out += wxS("\r\n") + blanks;
        else if (name == wxS("p"))
            out += wxS("\r\n\r\n") + blanks;
    }
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        WriteNodeAtDepth(child, kind, out, indent, depth + 1);
    out += endTag;
}

// Indents every line including the first: "a", a line feed and "b" with a count of 2 become two
// lines that each start with two blanks. A count of zero or less returns the text unchanged.
wxString qmTextFormatter::IndentLines(const wxString& text, int count)
{
    if (count <= 0)
        return text;
    const wxString blanks(wxS(' '), static_cast<size_t>(count));
    wxString result = text;
    result.Replace(wxS("\n"), wxS("\n") + blanks);
    return blanks + result;
}

// Appends to the output instead of replacing it. Quotes need escaping only inside attribute
// values, so the caller decides.
void qmTextFormatter::EscapeXml(const wxString& text, wxString& out, bool escapeQuotes)
{
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar ch = text[i];
        if (ch == '<')
            out += wxS("&lt;");
        else if (ch == '>')
            out += wxS("&gt;");
        else if (ch == '&')
            out += text.compare(i + 1, 4, wxS("amp;")) == 0 ? wxS("&") : wxS("&amp;");
        else if (ch == '"' && escapeQuotes)
            out += wxS("&quot;");
        else
            out += ch;
    }
}

namespace
{
// Gathers the text and, for each formatted element, the positions of its first and last character.
// With "ab" followed by a bold "cd", the text is "abcd" and the run goes from 2 to 3, both ends
// included as wxRichTextRange expects.
void TextFormatterCollectRuns(const wxXmlNode* node, wxString& text, std::vector<qmFormattingStyle>& runs, int depth)
{
    if (!node || depth > qmTEXT_FORMATTER_MAX_DEPTH)
        return;
    if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
    {
        text += node->GetContent();
        return;
    }
    if (node->GetType() != wxXML_ELEMENT_NODE)
        return;
    const wxString name = node->GetName().Lower();
    if (name == wxS("tab"))
        text += wxS("\t");
    else if (name == wxS("p") || name == wxS("br"))
        text += wxS("\n");
    // Measured after a tab or line break has been added, so such a character lies outside the
    // element's own run.
    const int before = static_cast<int>(text.length());
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        TextFormatterCollectRuns(child, text, runs, depth + 1);
    const int after = static_cast<int>(text.length());
    // An element without text is skipped, since its last position would lie before its first.
    if ((name == wxS("b") || name == wxS("i") || name == wxS("u") || name == wxS("center")) && after > before)
        runs.emplace_back(name, before, after - 1);
}
} // namespace

void qmTextFormatter::CollectFormattingRuns(const wxXmlNode* node, wxString& text, std::vector<qmFormattingStyle>& runs)
{
    TextFormatterCollectRuns(node, text, runs, 0);
}

// The buffer is emptied before anything else, so a false result leaves it empty and the caller has
// to supply the text in another way.
bool qmTextFormatter::ToRichText(wxRichTextBuffer& buffer)
{
    buffer.ResetAndClearCommands();
    buffer.Clear();
    // Markup needs both kinds of angle bracket. Text lacking either skips the parser, so a lone
    // ampersand cannot make it fail, and it gets no template styles.
    if (!m_text.Contains(wxS("<")) || !m_text.Contains(wxS(">")))
    {
        buffer.AddParagraphs(qmUnixLineEnds(m_text));
        buffer.UpdateRanges();
        return true;
    }
    if (!Parse(m_text))
        return false;
    wxString text;
    std::vector<qmFormattingStyle> runs;
    CollectFormattingRuns(m_document->GetRoot(), text, runs);
    buffer.AddParagraphs(text);
    buffer.UpdateRanges();

    wxRichTextStyleSheet* sheet = nullptr;
    if (qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(qmGetReportServices().GetCurrentReportTemplateName()))
    {
        sheet = report->GetStyleSheet();
        buffer.SetStyleSheet(sheet);
    }
    // The end of the range is held at 0 or above, so an empty buffer does not produce a reversed
    // range.
    const wxRichTextRange whole(0, wxMax(buffer.GetOwnRange().GetEnd(), 0L));
    wxRichTextAttr normal;
    // Merging with the base style gives the full set of attributes. The style name is set
    // afterwards in every case, so paragraphs carry it even when no sheet or definition was found.
    if (wxRichTextParagraphStyleDefinition* def = sheet ? sheet->FindParagraphStyle(wxS("PW Normal")) : nullptr)
        normal = def->GetStyleMergedWithBase(sheet);
    normal.SetParagraphStyleName(wxS("PW Normal"));
    buffer.SetStyle(whole, normal, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    // Each run sets a single attribute, so overlapping bold and italic runs add up instead of
    // replacing each other. Center runs are collected too but change nothing here.
    for (const qmFormattingStyle& run : runs)
    {
        wxRichTextAttr attr;
        if (run.m_tag == wxS("b"))
            attr.SetFontWeight(wxFONTWEIGHT_BOLD);
        else if (run.m_tag == wxS("i"))
            attr.SetFontStyle(wxFONTSTYLE_ITALIC);
        else if (run.m_tag == wxS("u"))
            attr.SetFontUnderlined(true);
        else
            continue;
        buffer.SetStyle(wxRichTextRange(run.m_first, run.m_last), attr, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// XML helpers

void qmTextFormatter::WriteNodeAsXml(const wxXmlNode* node, wxString& out)
{
    if (!node)
        return;
    switch (node->GetType())
    {
    case wxXML_TEXT_NODE: out += node->GetContent(); return;
    case wxXML_COMMENT_NODE: out += wxS("<!--") + node->GetContent() + wxS("-->"); return;
    case wxXML_ELEMENT_NODE: break;
    default: return;
    }
    out += wxS("<") + node->GetName();
    for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute; attribute = attribute->GetNext())
        out += wxS(" ") + attribute->GetName() + wxS("=\"") + attribute->GetValue() + wxS("\"");
    // An element without children is written in the short self-closing form, and the recursion
    // ends there.
    if (!node->GetChildren())
    {
        out += wxS("/>");
        return;
    }
    out += wxS(">");
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        WriteNodeAsXml(child, out);
    out += wxS("</") + node->GetName() + wxS(">");
}

// Looks at direct children only and returns the first match. Names are compared with their case,
// unlike in the markup walkers. The node returned still belongs to the tree.
wxXmlNode* qmTextFormatter::FindChildElement(const wxXmlNode* node, const wxString& name)
{
    if (!node)
        return nullptr;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            return child;
    return nullptr;
}

// Returns the first text or CDATA child alone, so text that follows a nested element is not
// included. A null node or one without text gives an empty string.
wxString qmTextFormatter::GetNodeText(const wxXmlNode* node)
{
    if (!node)
        return wxString();
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    return wxString();
}

// An empty name means the node itself. A missing child and a child without text both give an empty
// string; HasChildElement tells them apart.
wxString qmTextFormatter::GetChildElementText(const wxXmlNode* node, const wxString& name)
{
    return GetNodeText(name.empty() ? node : FindChildElement(node, name));
}

bool qmTextFormatter::HasChildElement(const wxXmlNode* node, const wxString& name)
{
    return FindChildElement(node, name) != nullptr;
}
