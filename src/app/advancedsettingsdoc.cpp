#include "app/advancedsettingsdoc.h"

wxIMPLEMENT_CLASS(qmAdvancedSettingsDocument, wxAdvancedSettingsDocument);

bool qmAdvancedSettingsDocument::OnSettingChanged(wxAdvancedSettingsData* /*data*/, wbProperty* /*setting*/,
                                                  const wxVariant& /*oldValue*/, bool /*direct*/)
{
    // The outline editor reads "Card update interval" when it is created; no editor caches it yet.
    return true;
}
