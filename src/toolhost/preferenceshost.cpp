/*
 * Keeps two things for the preferences dialog: a map from page title to the function that makes
 * the page, and the installed host that answers questions about the program. qmGetPreferencesHost
 * falls back to a built-in host, so callers get an object either way. The default host methods
 * pass requests on to the application services or the settings host, and do nothing when those
 * have no object to offer.
 */
#include "toolhost/preferenceshost.h"

#include "toolhost/applicationservices.h"
#include "toolhost/settingshost.h"

#include <wx/docview.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>

#include <map>

namespace
{
qmPreferencesHost* g_preferencesHost = nullptr;

std::map<wxString, qmPreferencesPageMaker>& PreferencesPageMakers()
{
    // A function-local static, so a page can be registered from another file's static initialiser.
    static std::map<wxString, qmPreferencesPageMaker> makers;
    return makers;
}

qmPreferencesHost& BuiltInPreferencesHost()
{
    static qmPreferencesHost host;
    return host;
}
} // namespace

void qmRegisterPreferencesPage(const wxString& title, qmPreferencesPageMaker maker)
{
    if (maker)
        PreferencesPageMakers()[title] = maker;
    else
        PreferencesPageMakers().erase(title);
}

qmPreferencesPageMaker qmFindPreferencesPageMaker(const wxString& title)
{
    // Uses find instead of [], which would add an empty entry for an unknown title.
    const auto found = PreferencesPageMakers().find(title);
    return found == PreferencesPageMakers().end() ? nullptr : found->second;
}

wxString qmPreferencesHost::GetProductName() const
{
    return _("Quillmere");
}

wxArrayString qmPreferencesHost::GetDisplayLanguages() const
{
    wxArrayString languages;
    languages.Add(wxT("English (U.K.)"));
    return languages;
}

void qmPreferencesHost::ShowHelpTopic(int topic, wxWindow* window)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(topic, window);
}

void qmPreferencesHost::SetOutlineDocumentLimit(int limit)
{
    qmApplicationServices* services = qmFindApplicationServices();
    if (wxDocManager* manager = services ? services->GetPlotweaveDocManager() : nullptr)
        manager->SetMaxDocsOpen(limit);
}

void qmPreferencesHost::SetPrintFontSize(int points)
{
    if (wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting())
        printing->SetStandardFonts(points, wxEmptyString, wxEmptyString);
}

qmPreferencesHost& qmGetPreferencesHost()
{
    return g_preferencesHost ? *g_preferencesHost : BuiltInPreferencesHost();
}

qmPreferencesHost* qmSetPreferencesHost(qmPreferencesHost* host)
{
    qmPreferencesHost* previous = g_preferencesHost;
    // The returned host lets a temporary installation be undone.
    g_preferencesHost = host;
    return previous;
}
