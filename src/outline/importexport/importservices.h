// What this library answers of the outline document's requests: reading Final Draft XML files into an
// outline and writing an outline as one (with progress and Cancel for a large project), choosing an
// import preset for a text file (one that claims it, else the import dialog) and importing the text. Every other request goes on to the services installed before. It also gives the
// outline view's Import command its import choice dialog and text import dialog, its Export command the
// export wizard, its Mail command the wizard in mail mode, and printing the print selections dialog.
//
// Contract: the program calls qmInstallOutlineImportExport(true) once after the outline editor has
// installed its services, and qmInstallOutlineImportExport(false) before the editor removes them.
#pragma once

class qmPlotweaveImportPresets;

void qmInstallOutlineImportExport(bool install);

// The application's one list of import presets, loaded from the user data folder on first use.
qmPlotweaveImportPresets& qmGetPlotweaveImportPresets();
