/*
 * Forwards setting changes to one listener held in a file-wide pointer; installing a listener
 * replaces the one before it.
 */
#include "toolhost/advancedsettingsdoc.h"

wxIMPLEMENT_CLASS(qmAdvancedSettingsDocument, wxAdvancedSettingsDocument);

namespace
{
qmAdvancedSettingListener g_advancedSettingListener = nullptr;
}

qmAdvancedSettingListener qmSetAdvancedSettingListener(qmAdvancedSettingListener listener)
{
    qmAdvancedSettingListener previous = g_advancedSettingListener;
    g_advancedSettingListener = listener;
    return previous;
}

bool qmAdvancedSettingsDocument::OnSettingChanged(wxAdvancedSettingsData* /*data*/, wbProperty* setting,
                                                  const wxVariant& /*oldValue*/, bool /*direct*/)
{
    // Without a listener or a setting nobody is told, and the change is still answered with true.
    if (g_advancedSettingListener && setting)
        g_advancedSettingListener(setting->GetName(), setting->GetValue());
    return true;
}
