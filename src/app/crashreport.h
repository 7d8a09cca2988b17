// The report of a crash: made when the program crashes, offered to the writer at the next start; and
// the update hand-over of the end of a run.
//
// A crash reaches the application inside a signal handler, where no dialog may show and no mail may
// be sent. qmSaveCrashReport only packs the report (the context and call stack as XML, and the log
// file) into "crash-report.zip" in the per-user state folder. The next start finds it
// (qmOfferSavedCrashReport): the writer looks at it in the report preview and, when they agree, it is
// handed to the mail program (xdg-email) with the subject "Quillmere Bug Report". When no mail program
// answers, the message is saved as an ".eml" file beside the report, to be sent later. Either way the
// report is offered once.
#pragma once

#include <wx/arrstr.h>
#include <wx/debugrpt.h>
#include <wx/string.h>

class wxWindow;

// Packs the report of the context (the crash's, or the current one) with the log file into the folder;
// false when nothing could be written.
bool qmSaveCrashReport(const wxString& folder, const wxString& logFile,
                       wxDebugReport::Context context = wxDebugReport::Context_Exception);
// The saved report in the folder; empty when there is none.
wxString qmFindSavedCrashReport(const wxString& folder);

// Shows the saved report and answers whether the writer agrees to send it. The report preview of the
// diagnostics tools installs itself here; without one, a question box asks.
using qmCrashReportPreview = bool (*)(const wxString& reportFile, wxWindow* parent);
void qmSetCrashReportPreview(qmCrashReportPreview preview);

// At start: offers a saved report once. Agreed: mailed, or saved as an ".eml" file when no mail
// program answers (the writer is told where). The report file is removed afterwards.
void qmOfferSavedCrashReport(const wxString& folder, wxWindow* parent);

// The mail's parts.
wxString qmCrashReportSubject(); // "Quillmere Bug Report"
wxString qmCrashReportBody();    // "Bug report enclosed.\n\nQuillmere version: 2.43.2 (Unicode).\n"
wxString qmCrashReportRecipient();
// The mail program's argument list for the attachment.
wxArrayString qmCrashReportMailCommand(const wxString& attachment);
// A whole MIME message with the attachment, for a mail program to send later.
wxString qmComposeCrashReportMessage(const wxString& attachment);
// Hands the report to the mail program; when none answers, writes the message to emlPath and answers
// false (emlPath empty when that failed too).
bool qmMailCrashReport(const wxString& report, wxString& emlPath);

