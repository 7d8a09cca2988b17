/*
 * Collects a page in one growing string, each call adding its piece at the end and returning the
 * same builder. Nothing tracks which tags are open, so the caller must pair each Begin call with
 * its End call in the right order.
 */
#include "foundation/text/htmlbuilder.h"

#include "foundation/encodings/accents.h"

qmHtmlBuilder& qmHtmlBuilder::BeginHtml()
{
    return Append(wxT("<html>"));
}

qmHtmlBuilder& qmHtmlBuilder::EndHtml()
{
    return Append(wxT("</html>"));
}

qmHtmlBuilder& qmHtmlBuilder::BeginBody(const wxString& attributes)
{
    return Append(wxT("<body ")).Append(attributes).Append(wxT(">"));
}

qmHtmlBuilder& qmHtmlBuilder::EndBody()
{
    return Append(wxT("</body>"));
}

qmHtmlBuilder& qmHtmlBuilder::BeginBold()
{
    return Append(wxT("<b>"));
}

qmHtmlBuilder& qmHtmlBuilder::EndBold()
{
    return Append(wxT("</b>"));
}

qmHtmlBuilder& qmHtmlBuilder::AddParagraph()
{
    return Append(wxT("<p>"));
}

qmHtmlBuilder& qmHtmlBuilder::AddLineBreak()
{
    return Append(wxT("<br>"));
}

qmHtmlBuilder& qmHtmlBuilder::AddRule()
{
    return Append(wxT("<hr>"));
}

// The level goes into the tag name as given, so 2 makes an h2 tag, and EndHeading needs the same
// level to close it.
qmHtmlBuilder& qmHtmlBuilder::BeginHeading(int level)
{
    return Append(wxString::Format(wxT("<h%d>"), level));
}

qmHtmlBuilder& qmHtmlBuilder::EndHeading(int level)
{
    return Append(wxString::Format(wxT("</h%d>"), level));
}

qmHtmlBuilder& qmHtmlBuilder::Append(const wxString& text)
{
    m_text += text;
    return *this;
}

qmHtmlBuilder& qmHtmlBuilder::AppendEscaped(const wxString& text)
{
    wxAppendHtmlEscaped(m_text, text);
    return *this;
}
