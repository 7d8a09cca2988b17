// The text of a small help popup: a title, a body and "see also" links to help topics.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

// Flag bit: the popup shows a title row with a close link.
enum
{
    qmHELP_POPUP_CLOSE_BUTTON = 1
};

class qmHelpPopupText
{
public:
    qmHelpPopupText(const wxString& title = wxString(), int flags = 0);

    // Links to a help topic by name ("help:<topic>"); an empty label becomes "More on <topic>".
    void AddTopicLink(const wxString& topic, const wxString& label = wxString());
    void AddHelpSectionLink(const wxString& section, const wxString& label = wxString())
    {
        AddTopicLink(section, label);
    }
    // Links to a numbered help topic ("helpid:<n>"); an empty label becomes "More on <title>".
    void AddHelpLink(int topicNumber, const wxString& label = wxString());

    // The popup's HTML page: pale yellow, the title escaped, the body as HTML, then the links.
    wxString ToHtml() const;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetBody() const { return m_body; }
    void SetBody(const wxString& body) { m_body = body; }
    const wxArrayString& GetLinkLabels() const { return m_linkLabels; }
    const wxArrayString& GetLinkTargets() const { return m_linkTargets; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

    wxString m_text;
    wxString m_title;
    wxString m_body;
    wxArrayString m_linkLabels;
    wxArrayString m_linkTargets; // parallel to the labels
    int m_flags;
    int m_fontSize; // -1: the default size
};
