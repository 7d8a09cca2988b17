/*
 * Gives the report code access to the application's settings through an adapter object, and sets
 * up and tears down what reports need around it; the adapter keeps a reference, so the settings
 * must outlive the time between start and stop.
 */
#include "app/reportsetup.h"

#include "toolhost/settings.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"

#include <memory>

namespace
{
class SettingsReportServices : public qmReportServices
{
public:
    explicit SettingsReportServices(qmSettings& settings) : m_settings(settings) {}

    wxString GetReportTemplateDir() const override { return m_settings.GetReportTemplateDir(); }
    wxString GetDefaultReportTemplateDir() const override { return m_settings.GetDefaultReportTemplateDir(); }
    wxString GetCurrentReportTemplateName() const override { return m_settings.m_reportStyle; }
    void SetCurrentReportTemplateName(const wxString& name) override { m_settings.m_reportStyle = name; }
    const qmParagraphStyle* FindParagraphStyle(const wxString& name) const override
    {
        return m_settings.FindParagraphStyle(name);
    }
    wxString FindHtmlHelpWorkshopDir() const override { return m_settings.FindHtmlHelpWorkshopDir(); }

private:
    qmSettings& m_settings;
};

// Owns the adapter; the report code is handed only the raw pointer.
std::unique_ptr<SettingsReportServices>& ReportSetupServices()
{
    static std::unique_ptr<SettingsReportServices> services;
    return services;
}
} // namespace

void qmStartReports(qmSettings& settings, qmPlotweaveReportExport*& kinds)
{
    ReportSetupServices() = std::make_unique<SettingsReportServices>(settings);
    qmSetReportServices(ReportSetupServices().get());
    RegisterReportPropertyNames();
    // A list that already exists is kept, so starting twice without a stop does not build a second
    // one.
    if (!kinds)
    {
        kinds = new qmPlotweaveReportExport;
        kinds->CreateKinds();
    }
    qmPlotweaveReport::LoadTemplates();
}

void qmStopReports(qmPlotweaveReportExport*& kinds)
{
    qmPlotweaveReport::DeleteTemplates();
    FreeReportPropertyNames();
    delete kinds;
    kinds = nullptr;
    // The registered pointer is withdrawn before the adapter is destroyed, so it never dangles.
    qmSetReportServices(nullptr);
    ReportSetupServices().reset();
}
