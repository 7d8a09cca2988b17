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

#include <functional>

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

// At start: offers a saved report once. Declined: the report file is removed. Agreed: the report is
// renamed to the handed-over name (qmHandedOverCrashReportPath) and handed to the mail program from
// there, so it is still on disk when the mail program reads it and is not offered again; when the mail
// program ends without taking it, the writer is told where it lies. When no mail program answers, the
// message is saved as an ".eml" file (the writer is told where).
void qmOfferSavedCrashReport(const wxString& folder, wxWindow* parent);
// Where a report handed to the mail program stays: "sent/crash-report.zip" in the folder.
wxString qmHandedOverCrashReportPath(const wxString& folder);

// The mail's parts.
wxString qmCrashReportSubject(); // "Quillmere Bug Report"
wxString qmCrashReportBody();    // "Bug report enclosed.\n\nQuillmere version: 2.43.2 (Unicode).\n"
wxString qmCrashReportRecipient();
// The mail program's argument list for the attachment.
wxArrayString qmCrashReportMailCommand(const wxString& attachment);
// A whole MIME message with the attachment, for a mail program to send later.
wxString qmComposeCrashReportMessage(const wxString& attachment);
// Hands the report to the mail program; when none answers, writes the message to emlPath and answers
// false (emlPath empty when that failed too). Once a started mail program ends, ended learns whether it
// took the message.
bool qmMailCrashReport(const wxString& report, wxString& emlPath,
                       const std::function<void(bool taken)>& ended = std::function<void(bool)>());

