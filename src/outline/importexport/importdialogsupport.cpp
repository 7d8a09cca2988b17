/*
 * Reads and writes the import dialogs' settings and builds the parts they have in common. Each
 * settings helper asks for the project manager anew on every call and turns to the global
 * configuration only when there is none, so a read finds an earlier write only if the same store
 * is still in use. With neither store, a read gives the caller's default and a write does nothing.
 * Dialog creation takes the controls as a callback, so that one function keeps the order of style,
 * window, controls and layout.
 */
#include "outline/importexport/importdialogsupport.h"

#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "foundation/ui/labelfont.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

bool qmImportDialogReadBool(const wxString& key, bool defaultValue)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        return manager->GetBoolSetting(key, defaultValue);
    // Get(false) returns the current configuration without creating one, so a mere read does not
    // bring a store into being.
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->ReadBool(key, defaultValue) : defaultValue;
}

bool qmImportDialogReadDefaultedBool(const wxString& key)
{
    return qmImportDialogReadBool(key, qmSettingsToolDefault(key, 0) != 0);
}

wxString qmImportDialogReadString(const wxString& key, const wxString& defaultValue)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        return manager->GetStringSetting(key, defaultValue);
    wxConfigBase* config = wxConfigBase::Get(false);
    return config ? config->Read(key, defaultValue) : defaultValue;
}

void qmImportDialogWriteBool(const wxString& key, bool value)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteBool(key, value);
    else if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(key, value);
}

void qmImportDialogWriteString(const wxString& key, const wxString& value)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->WriteString(key, value);
    else if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(key, value);
}

bool qmImportDialogUseToolTips()
{
    qmApplicationServices* application = qmFindApplicationServices();
    // Without application services the stored setting decides, and a missing key means tips are
    // on.
    return application ? application->UseToolTips() : qmImportDialogReadBool(wxS("Misc/ShowToolTips"), true);
}

void qmImportDialogSetHelp(wxWindow* window, const wxString& text, bool toolTips)
{
    window->SetHelpText(text);
    if (toolTips)
        window->SetToolTip(text);
}

wxStaticText* qmImportDialogHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(heading, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    return heading;
}

void qmImportDialogShowHelp(int topic, wxWindow* window)
{
    if (qmApplicationServices* application = qmFindApplicationServices())
        application->ShowHelpTopic(topic, window);
}

bool qmImportDialogCreate(wxDialog* dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style, const std::function<void()>& createControls)
{
    // The extra style comes before Create because wxDIALOG_EX_CONTEXTHELP has to be set before the
    // window exists.
    dialog->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!dialog->Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    // The controls must exist before the size hints, since the sizer measures them, and centring
    // waits until the size is final.
    createControls();
    if (dialog->GetSizer())
        dialog->GetSizer()->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
    return true;
}
