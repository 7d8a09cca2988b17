#include "app/crashreport.h"

#include "app/addresses.h"
#include "app/startup.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/safesave.h"
#include "foundation/files/shell.h"
#include "platform/launcher.h"
#include "platform/mail.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace
{
const wxChar* const kCrashReportBaseName = wxT("crash-report");

bool CrashReportAskToSend(const wxString& reportFile, wxWindow* parent)
{
    const wxString question = wxString::Format(
        _("Quillmere ended unexpectedly last time. A report of what happened was saved as\n%s\n\n"
          "Do you want to send it to Veltrane, so that the fault can be found?"),
        reportFile);
    return qmMessageBox(question, _("Quillmere Bug Report"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

qmCrashReportPreview g_crashReportPreview = &CrashReportAskToSend;

}

bool qmSaveCrashReport(const wxString& folder, const wxString& logFile, wxDebugReport::Context context)
{
    if (folder.empty())
        return false;
    wxDebugReportCompress report;
    if (!report.IsOk())
        return false;
    report.AddContext(context);
    if (!logFile.empty() && wxFileExists(logFile))
        report.AddFile(logFile, wxT("quillmere.log"));
    report.SetCompressedFileDirectory(folder);
    report.SetCompressedFileBaseName(kCrashReportBaseName);
    return report.Process();
}

wxString qmFindSavedCrashReport(const wxString& folder)
{
    const wxString path = folder + wxT("/") + kCrashReportBaseName + wxT(".zip");
    return wxFileExists(path) ? path : wxString();
}

void qmSetCrashReportPreview(qmCrashReportPreview preview)
{
    g_crashReportPreview = preview ? preview : &CrashReportAskToSend;
}

void qmOfferSavedCrashReport(const wxString& folder, wxWindow* parent)
{
    const wxString report = qmFindSavedCrashReport(folder);
    if (report.empty())
        return;
    if (g_crashReportPreview(report, parent))
    {
        wxString emlPath = wxFileName(report).GetPathWithSep() + kCrashReportBaseName + wxT(".eml");
        if (!qmMailCrashReport(report, emlPath))
        {
            const wxString message =
                emlPath.empty()
                    ? wxString(_("No mail program answered, and the message could not be saved."))
                    : wxString::Format(_("No mail program answered. The message with the report was saved as\n%s\n"
                                         "so that you can send it to %s later."),
                                       emlPath, qmCrashReportRecipient());
            qmMessageBox(message, _("Quillmere Bug Report"), wxOK | wxICON_INFORMATION, parent);
        }
    }
    wxRemoveFile(report);
}

wxString qmCrashReportSubject()
{
    return wxT("Quillmere Bug Report");
}

wxString qmCrashReportBody()
{
    return wxString::Format(wxT("Bug report enclosed.\n\nQuillmere version: %s.%d (Unicode).\n"),
                            wxString::FromCDouble(qmPROGRAM_VERSION, 2), qmPROGRAM_VERSION_BUILD);
}

wxString qmCrashReportRecipient()
{
    return wxString(qmCRASH_REPORT_MAIL_ADDRESS);
}

static qmMailMessage CrashReportMailMessage(const wxString& attachment)
{
    qmMailMessage message;
    message.subject = qmCrashReportSubject();
    message.body = qmCrashReportBody();
    message.recipient = qmCrashReportRecipient();
    message.attachment = attachment;
    return message;
}

wxArrayString qmCrashReportMailCommand(const wxString& attachment)
{
    return qmMailProgramCommand(CrashReportMailMessage(attachment));
}

wxString qmComposeCrashReportMessage(const wxString& attachment)
{
    return qmComposeMailMessage(CrashReportMailMessage(attachment));
}

bool qmMailCrashReport(const wxString& report, wxString& emlPath)
{
    const qmMailMessage mail = CrashReportMailMessage(report);
    if (qmHandMailToMailProgram(mail))
        return true;
    const wxString message = qmComposeMailMessage(mail);
    if (message.empty() || !wxSaveTextFileSafely(emlPath, message))
        emlPath.clear();
    return false;
}
