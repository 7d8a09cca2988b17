// What this library answers of the outline document's requests: reading Final Draft XML files into an
// outline and choosing an import preset that claims a text file. Every other request goes on to the
// services installed before.
//
// Contract: the program calls qmInstallOutlineImportExport(true) once after the outline editor has
// installed its services, and qmInstallOutlineImportExport(false) before the editor removes them.
#pragma once

class qmPlotweaveImportPresets;

void qmInstallOutlineImportExport(bool install);

// The application's one list of import presets, loaded from the user data folder on first use.
qmPlotweaveImportPresets& qmGetPlotweaveImportPresets();
