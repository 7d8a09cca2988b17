#include "app/crashreport.h"

#include "app/addresses.h"
#include "app/startup.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/safesave.h"
#include "foundation/files/shell.h"
#include "platform/launcher.h"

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

// The attachment's bytes as base64 lines of 76 characters, as mail wants them.
bool CrashReportEncodedAttachment(const wxString& path, wxString& encoded)
{
    wxFFile file;
    if (!file.Open(path, wxT("rb")))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    wxMemoryBuffer bytes(static_cast<size_t>(length));
    if (length > 0 && file.Read(bytes.GetWriteBuf(static_cast<size_t>(length)), static_cast<size_t>(length)) !=
                          static_cast<size_t>(length))
        return false;
    bytes.SetDataLen(static_cast<size_t>(length));
    const wxString base64 = wxBase64Encode(bytes);
    for (size_t start = 0; start < base64.length(); start += 76)
        encoded << base64.Mid(start, 76) << wxT("\r\n");
    return true;
}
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

wxArrayString qmCrashReportMailCommand(const wxString& attachment)
{
    wxArrayString argv;
    argv.Add(wxT("xdg-email"));
    argv.Add(wxT("--subject"));
    argv.Add(qmCrashReportSubject());
    argv.Add(wxT("--body"));
    argv.Add(qmCrashReportBody());
    argv.Add(wxT("--attach"));
    argv.Add(attachment);
    argv.Add(qmCrashReportRecipient());
    return argv;
}

wxString qmComposeCrashReportMessage(const wxString& attachment)
{
    wxString encoded;
    if (!CrashReportEncodedAttachment(attachment, encoded))
        return wxString();
    const wxString boundary = wxT("quillmere-report-boundary");
    const wxString name = wxFileName(attachment).GetFullName();
    wxString body = qmCrashReportBody();
    body.Replace(wxT("\n"), wxT("\r\n"));
    wxString message;
    message << wxT("To: ") << qmCrashReportRecipient() << wxT("\r\n")
            << wxT("Subject: ") << qmCrashReportSubject() << wxT("\r\n")
            << wxT("Date: ") << wxDateTime::Now().Format(wxT("%a, %d %b %Y %H:%M:%S %z"), wxDateTime::Local)
            << wxT("\r\n") << wxT("X-Unsent: 1\r\n") << wxT("MIME-Version: 1.0\r\n")
            << wxT("Content-Type: multipart/mixed; boundary=\"") << boundary << wxT("\"\r\n\r\n")
            << wxT("--") << boundary << wxT("\r\n") << wxT("Content-Type: text/plain; charset=UTF-8\r\n\r\n")
            << body << wxT("\r\n--") << boundary << wxT("\r\n")
            << wxT("Content-Type: application/zip; name=\"") << name << wxT("\"\r\n")
            << wxT("Content-Transfer-Encoding: base64\r\n")
            << wxT("Content-Disposition: attachment; filename=\"") << name << wxT("\"\r\n\r\n")
            << encoded << wxT("--") << boundary << wxT("--\r\n");
    return message;
}

bool qmMailCrashReport(const wxString& report, wxString& emlPath)
{
    const wxArrayString argv = qmCrashReportMailCommand(report);
    if (!wxFindFileInPath(argv[0]).empty() && qmGetDesktopLauncher().RunProgram(argv) != 0)
        return true;
    const wxString message = qmComposeCrashReportMessage(report);
    if (message.empty() || !wxSaveTextFileSafely(emlPath, message))
        emlPath.clear();
    return false;
}

bool qmUpdateLauncherCommand(const wxString& programFolder, const wxString& installerPath, wxArrayString& argv)
{
    argv.clear();
    const wxString launcher = programFolder + wxT("/quillmere_launcher.exe");
    if (installerPath.empty() || !wxFileExists(installerPath) || !wxFileExists(launcher))
        return false;
    argv.Add(launcher);
    const wxString uninstaller = programFolder + wxT("/unins000.exe");
    if (wxFileExists(uninstaller))
        argv.Add(uninstaller + wxT("+/SUPPRESSMSGBOXES+/SILENT"));
    argv.Add(installerPath);
    return true;
}
