/*
 * Collects a popup's title, body and links and builds its HTML page from them on request. The link
 * methods fill the label and target arrays together, so equal indexes belong to one link.
 */
#include "foundation/ui/helppopup.h"

#include "foundation/text/textescapes.h"

#include <wx/colour.h>
#include <wx/intl.h>

qmHelpPopupText::qmHelpPopupText(const wxString& title, int flags)
    : m_title(title), m_flags(flags), m_fontSize(-1)
{
}

void qmHelpPopupText::AddTopicLink(const wxString& topic, const wxString& label)
{
    m_linkTargets.Add(wxT("help:") + topic);
    m_linkLabels.Add(label.empty() ? wxString(_("More on")) + wxT(" ") + topic : label);
}

void qmHelpPopupText::AddHelpLink(int topicNumber, const wxString& label)
{
    m_linkTargets.Add(wxString::Format(wxT("helpid:%d"), topicNumber));
    // The title is read now, not when the page is built, so it must be set before a link that
    // relies on it.
    m_linkLabels.Add(label.empty() ? wxString(_("More on")) + wxT(" ") + m_title : label);
}

wxString qmHelpPopupText::ToHtml() const
{
    wxString html = wxT("<html><body");
    html += wxT(" bgcolor=\"") + wxColour(255, 255, 225).GetAsString(wxC2S_HTML_SYNTAX) + wxT("\"");
    html += wxT(" text=\"") + wxColour(0, 0, 0).GetAsString(wxC2S_HTML_SYNTAX) + wxT("\"");
    html += wxT("><font size=");
    // A signed size is relative in HTML: "+0" leaves the base size alone and -1 is one step
    // smaller, while a positive number such as 2 is absolute.
    html += m_fontSize == 0 ? wxString(wxT("+0")) : wxString::Format(wxT("%d"), m_fontSize);
    html += wxT(">\n");

    if (!m_title.empty())
    {
        // Escaped in a copy, because the call changes its argument and the stored title must stay
        // plain.
        wxString title(m_title);
        wxEscapeXmlText(title);
        if (m_flags & qmHELP_POPUP_CLOSE_BUTTON)
            html += wxT("<table border=0 cellpadding=0 cellspacing=0 width=100%><tr><td><b>") + title +
                    wxT("</b></td><td align=right><a href=\"cancel\"><b>X</b></a></td></tr></table><p>\n");
        else
            html += wxT("<b>") + title + wxT("</b><p>");
    }

    html += m_body + wxT("\n");

    if (!m_linkLabels.empty())
    {
        html += wxT("<p><b>") + wxString(_("See also:")) + wxT("</b><p>");
        for (size_t i = 0; i < m_linkLabels.size(); ++i)
        {
            // The arrays are public and may differ in length; a label without a target gets an
            // empty link.
            const wxString target = i < m_linkTargets.size() ? m_linkTargets[i] : wxString();
            html += wxT("<a href=\"") + target + wxT("\">") + m_linkLabels[i] + wxT("</a>\n");
            if (i + 1 < m_linkLabels.size())
                html += wxT("<br>");
        }
    }

    html += wxT("</font></body></html>");
    return html;
}
