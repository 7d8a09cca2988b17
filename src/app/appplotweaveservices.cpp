/*
 * Answers the outliner's requests for settings, default looks, folders, report styles and message
 * titles from the application's live state. A keyed read tries the settings object first, then the
 * project manager's configuration, then the caller's default. The other settings-based answers
 * fall back on the base class. Both sources are looked up afresh at each call, so either may be
 * absent at one call and present at the next.
 */
#include "app/appplotweaveservices.h"

#include "app/settings.h"
#include "app/settingshost.h"
#include "outline/reports/report.h"
#include "projects/projectmanager.h"

namespace
{
qmSettings* AppServicesSettings()
{
    return qmGetSettingsHost().GetSettings();
}

pmProjectManager* AppServicesStore()
{
    // A manager without a configuration counts as no store, so the keyed reads go on to the
    // caller's default.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager && manager->GetConfig() ? manager : nullptr;
}
} // namespace

bool qmAppPlotweaveServices::ReadSettingBool(const wxString& key, bool defaultValue) const
{
    bool value = defaultValue;
    // A keyed value wins even over a differing default: with default true and a keyed false, false
    // is returned and the store is not asked.
    if (const qmSettings* settings = AppServicesSettings(); settings && settings->ReadKeyedBool(key, value))
        return value;
    if (pmProjectManager* store = AppServicesStore())
        return store->GetBoolSetting(key, defaultValue);
    return defaultValue;
}

long qmAppPlotweaveServices::ReadSettingLong(const wxString& key, long defaultValue) const
{
    long value = defaultValue;
    if (const qmSettings* settings = AppServicesSettings(); settings && settings->ReadKeyedLong(key, value))
        return value;
    if (pmProjectManager* store = AppServicesStore())
        return store->GetLongSetting(key, defaultValue);
    return defaultValue;
}

wxString qmAppPlotweaveServices::ReadSettingString(const wxString& key, const wxString& defaultValue) const
{
    wxString value = defaultValue;
    if (const qmSettings* settings = AppServicesSettings(); settings && settings->ReadKeyedString(key, value))
        return value;
    if (pmProjectManager* store = AppServicesStore())
        return store->GetStringSetting(key, defaultValue);
    return defaultValue;
}

const qmPlotweaveVisualProperties* qmAppPlotweaveServices::GetDefaultVisualProperties() const
{
    if (qmSettings* settings = AppServicesSettings())
        return &settings->GetPlotweaveVisualProperties();
    return qmPlotweaveServices::GetDefaultVisualProperties();
}

wxString qmAppPlotweaveServices::GetBackgroundsDir() const
{
    if (const qmSettings* settings = AppServicesSettings())
        return settings->GetBackgroundsDir();
    return qmPlotweaveServices::GetBackgroundsDir();
}

wxRichTextStyleSheet* qmAppPlotweaveServices::FindReportTemplateStyleSheet(const wxString& templateName) const
{
    // An unknown template name gives null, which callers must allow for.
    if (qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(templateName))
        return report->GetStyleSheet();
    return nullptr;
}

wxString qmAppPlotweaveServices::GetMessageTitle() const
{
    // An empty title counts as unset, unlike the backgrounds folder, which is returned even when
    // empty.
    if (const qmSettings* settings = AppServicesSettings(); settings && !settings->GetMessageTitle().empty())
        return settings->GetMessageTitle();
    return qmPlotweaveServices::GetMessageTitle();
}
