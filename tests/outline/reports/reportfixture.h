// The report tests' small project: two sheets of two levels (acts over scenes), script and plain-text
// cards, a tagged card, a card with a text and a picture note, characters, a location and a custom table.
#pragma once

#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <utility>
#include <vector>

// The templates folder and the current template name of a test, in a private folder.
class TemplateFolderServices : public qmReportServices
{
public:
    wxString m_folder;
    wxString m_defaultFolder;
    wxString m_current = wxS("Default");

    wxString GetReportTemplateDir() const override { return m_folder; }
    wxString GetDefaultReportTemplateDir() const override { return m_defaultFolder; }
    wxString GetCurrentReportTemplateName() const override { return m_current; }
    void SetCurrentReportTemplateName(const wxString& name) override { m_current = name; }
};

// Settings and icons the report tests choose; installed for the object's lifetime.
class ReportTestServices : public qmPlotweaveServices
{
public:
    ReportTestServices() { m_previous = qmSetPlotweaveServices(this); }
    ~ReportTestServices() override { qmSetPlotweaveServices(m_previous); }

    bool ReadSettingBool(const wxString& key, bool defaultValue) const override
    {
        return key == wxS("Misc/UseRichText") ? m_useRichText : defaultValue;
    }
    wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const override
    {
        if (key == wxS("Misc/HtmlEncoding") && !m_htmlEncoding.empty())
            return m_htmlEncoding;
        return key == wxS("Misc/ReportStyle") ? wxString(wxS("Golden")) : defaultValue;
    }
    wxRichTextStyleSheet* FindReportTemplateStyleSheet(const wxString&) const override { return m_sheet; }
    wxString FindIconFileName(const wxString& iconName) const override
    {
        return iconName == wxS("star") ? m_iconFile : wxString();
    }

    bool m_useRichText = false;
    wxString m_htmlEncoding;
    wxRichTextStyleSheet* m_sheet = nullptr;
    wxString m_iconFile;

private:
    qmPlotweaveServices* m_previous;
};

// Rich-text XML of paragraphs given as (paragraph style, text).
wxString ReportTestXml(const std::vector<std::pair<wxString, wxString>>& paragraphs);
qmPlotweaveCard* ReportTestCard(qmPlotweaveLevel* level, int track, int column, const wxString& summary);

struct ReportFixture
{
    ReportFixture();
    // A run over the fixture; the current level is the first sheet's scenes unless given.
    wxString Generate(int kind, int flags, qmPlotweaveLevel* level = nullptr);
    // The run's paths, frame numbers and untitled-report numbers differ from run to run; the rest must not.
    wxString Normalised(const wxString& text) const;

    qmTempDir folder;
    qmScopedEnv cache{ wxS("XDG_CACHE_HOME"), folder.File(wxS("cache")) };
    ReportTestServices services;
    qmPlotweaveReport report{ wxS("Golden") };
    qmPlotweaveDocument document;
    qmPlotweaveSheet* first = nullptr;
    qmPlotweaveSheet* second = nullptr;
    qmPlotweaveCard* script = nullptr;
    qmPlotweaveCard* notes = nullptr;
};
