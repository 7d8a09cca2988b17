// Shared helpers of the outline model tests: settings and view stand-ins and small outline builders.
#pragma once

#include "outline/model/document.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for texts and colours.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.ToStdString(wxConvUTF8) << '"';
}
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

// Settings the tests choose; installed for the lifetime of the object.
class FakePlotweaveServices : public qmPlotweaveServices
{
public:
    FakePlotweaveServices() { m_previous = qmSetPlotweaveServices(this); }
    ~FakePlotweaveServices() override { qmSetPlotweaveServices(m_previous); }

    bool ReadSettingBool(const wxString& key, bool defaultValue) const override
    {
        auto found = m_bools.find(key);
        return found == m_bools.end() ? defaultValue : found->second;
    }
    long ReadSettingLong(const wxString& key, long defaultValue) const override
    {
        auto found = m_longs.find(key);
        return found == m_longs.end() ? defaultValue : found->second;
    }
    wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const override
    {
        auto found = m_strings.find(key);
        return found == m_strings.end() ? defaultValue : found->second;
    }
    wxString GetBackgroundsDir() const override { return m_backgrounds; }
    wxRichTextStyleSheet* FindReportTemplateStyleSheet(const wxString& name) const override
    {
        auto found = m_templates.find(name);
        return found == m_templates.end() ? nullptr : found->second;
    }
    wxString FindIconFileName(const wxString& iconName) const override
    {
        auto found = m_icons.find(iconName);
        return found == m_icons.end() ? wxString() : found->second;
    }

    std::map<wxString, bool> m_bools;
    std::map<wxString, long> m_longs;
    std::map<wxString, wxString> m_strings;
    std::map<wxString, wxRichTextStyleSheet*> m_templates;
    std::map<wxString, wxString> m_icons;
    wxString m_backgrounds = "/nonexistent/Backgrounds";

private:
    qmPlotweaveServices* m_previous;
};

// A card of a column added to a track.
qmPlotweaveCard* AddTestCard(qmPlotweaveTrack* track, int column, const wxString& summary = wxEmptyString);
// A level with the given number of tracks, named "T0", "T1", ..., rows numbered.
void AddTestTracks(qmPlotweaveLevel* level, int count);

// Rich-text XML of paragraphs, each given as (paragraph style name, text).
wxString TestRichTextXml(const std::vector<std::pair<wxString, wxString>>& paragraphs);
