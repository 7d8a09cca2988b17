// A small builder for the HTML pages of the property and summary dialogs. Each operation appends exactly
// its tag (or the text given) and answers the builder, so a page reads as one chain of calls. Text that
// comes from the user or from translations must go through AppendEscaped, never through Append.
#pragma once

#include <wx/string.h>

class qmHtmlBuilder
{
public:
    qmHtmlBuilder() = default;

    qmHtmlBuilder& BeginHtml();
    qmHtmlBuilder& EndHtml();
    // "<body " + attributes + ">" (the space stays with empty attributes).
    qmHtmlBuilder& BeginBody(const wxString& attributes);
    qmHtmlBuilder& EndBody();
    qmHtmlBuilder& BeginBold();
    qmHtmlBuilder& EndBold();
    // An opening paragraph tag alone, used as a separator.
    qmHtmlBuilder& AddParagraph();
    qmHtmlBuilder& AddLineBreak();
    qmHtmlBuilder& AddRule();
    qmHtmlBuilder& BeginHeading(int level);
    qmHtmlBuilder& EndHeading(int level);
    // The text unchanged: markup of the caller's own.
    qmHtmlBuilder& Append(const wxString& text);
    // The text with "&", "<" and ">" escaped and typographic quotes and dashes made plain.
    qmHtmlBuilder& AppendEscaped(const wxString& text);

    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};
