/*
 * Answers the outline libraries' questions from the running program: its in-memory settings, the
 * project manager's store and the report templates. Two file-local lookups return null when their
 * source is absent, and the overrides that use them then go on to the next source, the caller's
 * default or the base class. Nothing is cached here, so each call does its lookups again. The text
 * conversions hand their input to a parser made for that one call.
 */
#include "outline/editor/appplotweaveservices.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/dialogue.h"
#include "outline/reports/report.h"
#include "outline/reports/textformatter.h"
#include "projects/projectmanager.h"

namespace
{
qmSettings* AppServicesSettings()
{
    return qmGetSettingsHost().GetSettings();
}

// A manager without a configuration counts as no store, so callers need only one null check before
// reading a key.
pmProjectManager* AppServicesStore()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager && manager->GetConfig() ? manager : nullptr;
}
} // namespace

bool qmAppPlotweaveServices::ReadSettingBool(const wxString& key, bool defaultValue) const
{
    bool value = defaultValue;
    // The keyed read's result, not the value, decides: on false the store is asked, and it is
    // given defaultValue rather than whatever value holds by then.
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
    // An empty string that the keyed read reports as found is returned as it is; the default does
    // not replace it.
    if (const qmSettings* settings = AppServicesSettings(); settings && settings->ReadKeyedString(key, value))
        return value;
    if (pmProjectManager* store = AppServicesStore())
        return store->GetStringSetting(key, defaultValue);
    return defaultValue;
}

const qmPlotweaveVisualProperties* qmAppPlotweaveServices::GetDefaultVisualProperties() const
{
    // The pointer leads into the live settings object, not to a copy.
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
    if (qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(templateName))
        return report->GetStyleSheet();
    return nullptr;
}

wxString qmAppPlotweaveServices::GetMessageTitle() const
{
    // An empty title counts as not set, so the base class supplies one.
    if (const qmSettings* settings = AppServicesSettings(); settings && !settings->GetMessageTitle().empty())
        return settings->GetMessageTitle();
    return qmPlotweaveServices::GetMessageTitle();
}

wxString qmAppPlotweaveServices::GetCardReportText(const wxString& templateName, qmPlotweaveDocument* document,
                                                   qmPlotweaveLevel* level, qmPlotweaveCard* card) const
{
    qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(templateName);
    // The busy test must come before the holder below is made, or the call would be stopped by its
    // own run.
    if (!report || !document || !level || !card || qmIsReportBusy())
        return wxString();
    // Held until the function returns, so it spans the whole run from BeginGeneration to
    // EndGeneration.
    qmReportBusyHolder busy;
    report->BeginGeneration(document, false);
    wxString text;
    report->WriteCard(document, level->GetSheet(), level, text, qmREPORT_KIND_TEXT, 0, card->GetColumn(), card,
                      card->GetTrack(level));
    report->EndGeneration();
    return text;
}

bool qmAppPlotweaveServices::ScreenplayToRichText(const wxString& text, wxRichTextBuffer& buffer) const
{
    qmDialogue dialogue(text);
    dialogue.ToRichText(buffer);
    // Success is judged by the buffer afterwards, whereas FormatToRichText passes on its
    // formatter's own result.
    return !buffer.IsEmpty();
}

bool qmAppPlotweaveServices::FormatToRichText(const wxString& text, wxRichTextBuffer& buffer) const
{
    qmTextFormatter formatter(text);
    return formatter.ToRichText(buffer);
}
