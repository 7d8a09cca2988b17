// Shared helpers of the outline model tests: settings and view stand-ins and small outline builders.
#pragma once

#include "outline/model/document.h"

#include <wx/docview.h>
#include <wx/window.h>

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

// An outline view and a card canvas that record what the model asks of them.
class FakeCanvas : public wxWindow, public qmPlotweaveCanvasLink
{
public:
    void UpdateScrollbars() override { m_scrollbarUpdates++; }
    wxPoint GetScrollOrigin() const override { return m_origin; }
    void RefreshCardArea(const wxRect& rect, bool erase) override
    {
        m_refreshed.push_back(rect);
        m_erased = erase;
    }
    void SetCurrentCard(qmPlotweaveCard* card, bool, bool, bool scroll) override
    {
        m_current = card;
        m_scrolled = scroll;
    }
    void EditCard(qmPlotweaveCard* card) override { m_edited = card; }

    int m_scrollbarUpdates = 0;
    wxPoint m_origin;
    std::vector<wxRect> m_refreshed;
    bool m_erased = false;
    qmPlotweaveCard* m_current = nullptr;
    qmPlotweaveCard* m_edited = nullptr;
    bool m_scrolled = false;
};

class FakeView : public wxView, public qmPlotweaveViewLink
{
public:
    void OnDraw(wxDC*) override {}
    qmPlotweaveSheet* GetCurrentSheet() const override { return m_sheet; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return m_level; }
    qmPlotweaveCard* GetCurrentCard() const override { return nullptr; }
    wxWindow* GetViewFrame() const override { return nullptr; }
    wxWindow* GetSheetCanvas(qmPlotweaveSheet* sheet) const override { return sheet == m_pageSheet ? m_canvas : nullptr; }
    wxWindow* GetCurrentCanvas() const override { return m_canvas; }
    bool SelectSheetPage(qmPlotweaveSheet* sheet) override
    {
        m_selectedPage = sheet;
        return true;
    }

    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveLevel* m_level = nullptr;
    qmPlotweaveSheet* m_pageSheet = nullptr;
    qmPlotweaveSheet* m_selectedPage = nullptr;
    wxWindow* m_canvas = nullptr;
};

// A card of a column added to a track.
qmPlotweaveCard* AddTestCard(qmPlotweaveTrack* track, int column, const wxString& summary = wxEmptyString);
// A level with the given number of tracks, named "T0", "T1", ..., rows numbered.
void AddTestTracks(qmPlotweaveLevel* level, int count);

// Rich-text XML of paragraphs, each given as (paragraph style name, text).
wxString TestRichTextXml(const std::vector<std::pair<wxString, wxString>>& paragraphs);
