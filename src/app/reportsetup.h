// The reports' part of start-up and exit: report services answered from the settings (templates folder,
// "Misc/ReportStyle", the script elements' appearance records), the report export kinds, the standard
// property names and the template list loaded from the templates folder.
//
// Start once the settings are loaded; stop at exit, before the settings object goes away. kinds is the
// application's list of export kinds: made by start, deleted and set to null by stop.
#pragma once

class qmSettings;
class qmPlotweaveReportExport;

void qmStartReports(qmSettings& settings, qmPlotweaveReportExport*& kinds);
void qmStopReports(qmPlotweaveReportExport*& kinds);
