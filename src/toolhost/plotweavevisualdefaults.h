#pragma once

#include <wx/string.h>

class qmPlotweaveVisualProperties;

// Where the look of an outline finds the settings' default record and the backgrounds folder. The outline
// model's services (outline/model/services.h) are these defaults: installing the services installs them
// here too. Without an installation the built-in answers hold: no default record, and the "Backgrounds"
// folder of the user data folder.
class qmPlotweaveVisualDefaults
{
public:
    virtual ~qmPlotweaveVisualDefaults() = default;
    // The settings' appearance record that new documents copy; null means the built-in defaults.
    virtual const qmPlotweaveVisualProperties* GetDefaultVisualProperties() const;
    // The "Backgrounds" folder of the user data folder.
    virtual wxString GetBackgroundsDir() const;
};

// Installs the defaults (not owned; null restores the built-in ones).
void qmSetPlotweaveVisualDefaults(qmPlotweaveVisualDefaults* defaults);
const qmPlotweaveVisualDefaults& qmGetPlotweaveVisualDefaults();
