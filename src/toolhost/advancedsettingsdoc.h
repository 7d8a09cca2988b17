// The suite's advanced settings: the document behind the "Advanced" page of the preferences. The
// settings object declares the five settings and reads them through its advanced getters.
#pragma once

#include "dialogs/advancedsettings.h"

class qmAdvancedSettingsDocument : public wxAdvancedSettingsDocument
{
public:
    qmAdvancedSettingsDocument() = default;
    qmAdvancedSettingsDocument(const qmAdvancedSettingsDocument& other) = default;
    qmAdvancedSettingsDocument& operator=(const qmAdvancedSettingsDocument& other) = default;

    // Tells the installed listener of the change (tools that keep a setting read it again).
    bool OnSettingChanged(wxAdvancedSettingsData* data, wbProperty* setting, const wxVariant& oldValue,
                          bool direct) override;

private:
    wxDECLARE_CLASS(qmAdvancedSettingsDocument);
};

// Tools above the application that keep an advanced setting (the outline editor keeps "Card update
// interval") install a listener; it hears the name and new value of each changed setting. Returns the
// previous listener; null removes it.
using qmAdvancedSettingListener = void (*)(const wxString& name, const wxVariant& value);
qmAdvancedSettingListener qmSetAdvancedSettingListener(qmAdvancedSettingListener listener);
