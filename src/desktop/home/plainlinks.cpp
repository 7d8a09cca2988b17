/*
 * Turns a PLAINA tag into cells of the page being parsed. NAME inserts an anchor cell that draws
 * nothing, and HREF encloses the tag's content between cells that switch the colour and then
 * restore it. The module gives the parser its handler, and the anchor cells later answer searches
 * by name.
 */
#include "desktop/home/plainlinks.h"

#include <wx/html/htmltag.h>

void wxPlainHtmlAnchorCell::Draw(wxDC& /*dc*/, int /*x*/, int /*y*/, int /*viewY1*/, int /*viewY2*/,
                                 wxHtmlRenderingInfo& /*info*/)
{
}

const wxHtmlCell* wxPlainHtmlAnchorCell::Find(int condition, const void* param) const
{
    if (condition == wxHTML_COND_ISANCHOR && param && *static_cast<const wxString*>(param) == m_anchorName)
        return this;
    return wxHtmlCell::Find(condition, param);
}

bool wxHTML_Handler_PLAINA::HandleTag(const wxHtmlTag& tag)
{
    wxHtmlWinParser* parser = m_WParser;
    if (tag.HasParam(wxT("NAME")))
        parser->GetContainer()->InsertCell(new wxPlainHtmlAnchorCell(tag.GetParam(wxT("NAME"))));
    // With NAME alone the anchor is already in place, and false leaves the content to the parser.
    if (!tag.HasParam(wxT("HREF")))
        return false;

    const wxHtmlLinkInfo previousLink = parser->GetLink();
    const wxColour previousColour = parser->GetActualColor();
    const wxString address = tag.GetParam(wxT("HREF"));
    const wxString target = tag.HasParam(wxT("TARGET")) ? tag.GetParam(wxT("TARGET")) : wxString();

    // As the standard anchor, except that underlining is left as the surrounding text has it.
    const wxColour linkColour = parser->GetLinkColor();
    parser->SetActualColor(linkColour);
    // SetActualColor changes only the parser's state; this cell changes the colour when the page
    // is drawn.
    parser->GetContainer()->InsertCell(new wxHtmlColourCell(linkColour));
    parser->GetContainer()->InsertCell(new wxHtmlFontCell(parser->CreateCurrentFont()));
    parser->SetLink(wxHtmlLinkInfo(address, target));

    ParseInner(tag);

    // The parser's state outlasts the tag: unrestored, the text that follows would still belong to
    // this link.
    parser->SetLink(previousLink);
    parser->GetContainer()->InsertCell(new wxHtmlFontCell(parser->CreateCurrentFont()));
    parser->SetActualColor(previousColour);
    parser->GetContainer()->InsertCell(new wxHtmlColourCell(previousColour));
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxHTML_ModulePlainLinks, wxHtmlTagsModule);

void wxHTML_ModulePlainLinks::FillHandlersTable(wxHtmlWinParser* parser)
{
    parser->AddTagHandler(new wxHTML_Handler_PLAINA);
}

void qmKeepPlainLinksModule()
{
}
