#include "foundation/ui/helppopup.h"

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
    m_linkLabels.Add(label.empty() ? wxString(_("More on")) + wxT(" ") + m_title : label);
}
