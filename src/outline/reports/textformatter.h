// Texts in the reports' small tag language: bold, italic, underline, centre, paragraph, line break and tab
// ("<b>", "<i>", "<u>", "<center>", "<p>", "<br>", "<tab>"), as card texts of other people's files may
// hold them. qmTextFormatter parses such a text (wrapped in "<html>" and read as XML) and writes it as HTML,
// plain text or OpenDocument content, or fills a rich-text buffer from it.
//
// Contract for callers:
// - The text is untrusted: Parse fails (false, nothing logged) for markup that is not well formed or nests
//   more deeply than qmTEXT_FORMATTER_MAX_DEPTH; callers then write the text as plain text.
// - Output kinds are the report kinds: 1 HTML, 2 plain text, 3 OpenDocument content.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_XML wxXmlDocument;
class WXDLLIMPEXP_FWD_XML wxXmlNode;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;

constexpr int qmTEXT_FORMATTER_MAX_DEPTH = 200;

// One formatting run of a marked-up text: the tag ("b", "i", "u" or "center") and the first and last
// (inclusive) positions of the run in the plain text.
class qmFormattingStyle : public wxObject
{
public:
    qmFormattingStyle(const wxString& tag = wxEmptyString, int first = 0, int last = 0)
        : m_tag(tag), m_first(first), m_last(last)
    {
    }

    wxString m_tag;
    int m_first;
    int m_last;

private:
    wxDECLARE_CLASS(qmFormattingStyle);
};

class qmTextFormatter : public wxObject
{
public:
    // paragraphStyleName names the paragraphs that breaks open in OpenDocument output ("PW Normal" when
    // empty).
    explicit qmTextFormatter(const wxString& text = wxEmptyString, const wxString& paragraphStyleName = wxEmptyString);
    ~qmTextFormatter() override;
    qmTextFormatter(const qmTextFormatter&) = delete;
    qmTextFormatter& operator=(const qmTextFormatter&) = delete;

    bool Parse(const wxString& text);
    bool ParseText() { return Parse(m_text); }
    void ClearDocument();
    bool IsParsed() const { return m_document != nullptr; }

    // The parsed text in a report kind; empty when nothing is parsed. In plain text every line break is
    // followed by indent blanks and the whole text by as many.
    wxString GetFormattedText(int kind, int indent = 0) const;

    // Fills the buffer from the kept text: marked-up text (holding "<" and ">") as plain text with the
    // current report template's sheet, "PW Normal" paragraphs and its bold, italic and underline runs;
    // other text unchanged. False, with the buffer empty, when the markup does not parse.
    bool ToRichText(wxRichTextBuffer& buffer);
    bool FormatToRichText(wxRichTextBuffer& buffer) { return ToRichText(buffer); }

    // The steps.
    static wxString PrepareMarkup(const wxString& text);
    static wxString IndentLines(const wxString& text, int count);
    static void EscapeXml(const wxString& text, wxString& out, bool escapeQuotes);
    void WriteNode(const wxXmlNode* node, int kind, wxString& out, int indent) const;
    static void CollectFormattingRuns(const wxXmlNode* node, wxString& text, std::vector<qmFormattingStyle>& runs);

    // XML helpers.
    static void WriteNodeAsXml(const wxXmlNode* node, wxString& out);
    static wxXmlNode* FindChildElement(const wxXmlNode* node, const wxString& name);
    static wxString GetNodeText(const wxXmlNode* node);
    static wxString GetChildElementText(const wxXmlNode* node, const wxString& name);
    static bool HasChildElement(const wxXmlNode* node, const wxString& name);

    const wxString& GetText() const { return m_text; }
    wxXmlDocument* GetDocument() const { return m_document; }

private:
    void WriteNodeAtDepth(const wxXmlNode* node, int kind, wxString& out, int indent, int depth) const;

    wxString m_text;
    wxXmlDocument* m_document = nullptr;
    wxString m_paragraphStyleName;

    wxDECLARE_CLASS(qmTextFormatter);
};

// The OpenDocument form of a text: with escapeMarkup "&", ">", "<" and the double quote as entities; then
// typographic double quotes as double quotes, typographic single quotes as apostrophes, the en dash as
// "-", and U+000B removed.
wxString EscapeOdtText(const wxString& text, bool escapeMarkup);
// Line ends of any platform as "\n", so that "\r\n" is one line end, not two.
wxString qmUnixLineEnds(const wxString& text);
// A style name as OpenDocument content names it ("PW Normal" gives "PW_20_Normal").
wxString qmReportOdtStyleName(const wxString& name);
// In kind 3 a break between paragraphs of the style (encoded name), and a break that leaves an empty
// paragraph between them.
wxString qmOdtParagraphBreak(const wxString& encodedStyle);
wxString qmOdtEmptyParagraphBreak(const wxString& encodedStyle);
