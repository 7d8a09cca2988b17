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

    // Passes a changed "Card update interval" on to the outline editor once it caches one.
    bool OnSettingChanged(wxAdvancedSettingsData* data, wbProperty* setting, const wxVariant& oldValue,
                          bool direct) override;

private:
    wxDECLARE_CLASS(qmAdvancedSettingsDocument);
};
