/*
 * Supplies the default answers behind qmReportServices and the one global pointer that decides
 * whether they or an installed implementation are used. Callers reach either through
 * qmGetReportServices, so a new installation takes effect at the next call and not for references
 * already held.
 */
#include "outline/reports/reportservices.h"

#include "foundation/files/paths.h"
#include "outline/model/services.h"

#include <wx/intl.h>

namespace
{
qmReportServices& BuiltInReportServices()
{
    // Constructed on the first call, so it is ready even if a static initialiser elsewhere asks
    // for services early.
    static qmReportServices services;
    return services;
}

qmReportServices* g_installedReportServices = nullptr;
} // namespace

wxString qmReportServices::GetReportTemplateDir() const
{
    const wxString custom = qmGetPlotweaveServices().ReadSettingString(wxS("Misc/CustomReportTemplateDir"), wxString());
    return custom.empty() ? GetDefaultReportTemplateDir() : custom;
}

wxString qmReportServices::GetDefaultReportTemplateDir() const
{
    wxString folder;
    wxGetUserDataFolder(folder, wxEmptyString, false, false);
    return wxJoinPath(folder, wxS("Templates"));
}

wxString qmReportServices::GetCurrentReportTemplateName() const
{
    return m_currentTemplateName;
}

void qmReportServices::SetCurrentReportTemplateName(const wxString& name)
{
    m_currentTemplateName = name;
}

const qmParagraphStyle* qmReportServices::FindParagraphStyle(const wxString& WXUNUSED(name)) const
{
    return nullptr;
}

wxString qmReportServices::TranslateWithAlternative(const wxString& text, const wxString& alternative) const
{
    const wxString translated = wxGetTranslation(text);
    // A result equal to the input counts as a missing translation, so a catalogue entry that maps
    // the text to itself also goes on to the language test.
    if (translated != text)
        return translated;
    const wxLocale* locale = wxGetLocale();
    const int language = locale ? locale->GetLanguage() : wxLANGUAGE_UNKNOWN;
    if (language == wxLANGUAGE_ENGLISH_UK || language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT)
        return translated;
    return wxGetTranslation(alternative);
}

qmReportServices& qmGetReportServices()
{
    return g_installedReportServices ? *g_installedReportServices : BuiltInReportServices();
}

qmReportServices* qmSetReportServices(qmReportServices* services)
{
    qmReportServices* previous = g_installedReportServices;
    g_installedReportServices = services;
    return previous;
}
