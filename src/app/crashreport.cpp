#include "app/crashreport.h"

#include "app/addresses.h"
#include "app/startup.h"
#include "toolhost/windowhelpers.h"
#include "foundation/files/safesave.h"
#include "foundation/files/shell.h"
#include "platform/launcher.h"
#include "platform/mail.h"

#include <cstdlib>
#include <execinfo.h>

#include <wx/base64.h>
#include <wx/intl.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>
#include <wx/window.h>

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

namespace
{
// Packs a report into "<base>.zip" in the folder: the context when asked for, the call stack as the C
// library walks it, and the log file.
bool CrashReportPack(const wxString& folder, const wxString& base, const wxString& logFile, bool withContext,
                     wxDebugReport::Context context)
{
    wxDebugReportCompress report;
    if (!report.IsOk())
        return false;
    if (withContext)
        report.AddContext(context);
    else
    {
        // The C library's own walk of the stack: it starts no program and reads no debugging data, so it
        // still answers in a process whose memory the crash damaged.
        void* frames[64];
        const int count = backtrace(frames, 64);
        wxString stack;
        if (char** names = backtrace_symbols(frames, count))
        {
            for (int i = 0; i < count; ++i)
                stack << wxString::FromUTF8(names[i]) << wxT("\n");
            free(names);
        }
        report.AddText(wxT("stack.txt"), stack, _("The call stack"));
    }
    if (!logFile.empty() && wxFileExists(logFile))
        report.AddFile(logFile, wxT("quillmere.log"));
    report.SetCompressedFileDirectory(folder);
    report.SetCompressedFileBaseName(base);
    return report.Process();
}
} // namespace

bool qmSaveCrashReport(const wxString& folder, const wxString& logFile, wxDebugReport::Context context)
{
    if (folder.empty())
        return false;
    // First the report that needs the least of the damaged process: the log and the plain call stack.
    // Collecting the full context reads the program's modules and may itself fail in such a process (the
    // report was then never written at all); when it succeeds, it replaces the first.
    const bool first = CrashReportPack(folder, kCrashReportBaseName, logFile, false, context);
    const wxString fullBase = wxString(kCrashReportBaseName) + wxT("-full");
    if (!CrashReportPack(folder, fullBase, logFile, true, context))
        return first;
    const wxString full = folder + wxT("/") + fullBase + wxT(".zip");
    return wxRenameFile(full, folder + wxT("/") + kCrashReportBaseName + wxT(".zip"), true) || first;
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

wxString qmHandedOverCrashReportPath(const wxString& folder)
{
    return folder + wxT("/sent/") + kCrashReportBaseName + wxT(".zip");
}

void qmOfferSavedCrashReport(const wxString& folder, wxWindow* parent)
{
    const wxString report = qmFindSavedCrashReport(folder);
    if (report.empty())
        return;
    if (!g_crashReportPreview(report, parent))
    {
        wxRemoveFile(report);
        return;
    }
    // The mail program reads the attachment when it gets round to it, after this returns: the report
    // stays on disk, under a name the next start does not offer again (an earlier one is replaced).
    wxString handed = qmHandedOverCrashReportPath(folder);
    if (!wxFileName::Mkdir(wxFileName(handed).GetPath(), 0700, wxPATH_MKDIR_FULL) || !wxRenameFile(report, handed, true))
        handed = report;
    wxString emlPath = wxFileName(report).GetPathWithSep() + kCrashReportBaseName + wxT(".eml");
    wxWeakRef<wxWindow> owner(parent);
    const auto notTaken = [handed, owner] {
        qmMessageBox(wxString::Format(_("The mail program did not take the report. It is kept as\n%s\nso that "
                                        "you can send it to %s yourself."),
                                      handed, qmCrashReportRecipient()),
                     _("Quillmere Bug Report"), wxOK | wxICON_WARNING, owner.get());
    };
    if (qmMailCrashReport(handed, emlPath, [notTaken](bool taken) {
            if (!taken)
                notTaken();
        }))
        return;
    const wxString message =
        emlPath.empty()
            ? wxString::Format(_("No mail program answered, and the message could not be saved. The report is "
                                 "kept as\n%s\nso that you can send it to %s yourself."),
                               handed, qmCrashReportRecipient())
            : wxString::Format(_("No mail program answered. The message with the report was saved as\n%s\n"
                                 "so that you can send it to %s later."),
                               emlPath, qmCrashReportRecipient());
    qmMessageBox(message, _("Quillmere Bug Report"), wxOK | wxICON_INFORMATION, parent);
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

bool qmMailCrashReport(const wxString& report, wxString& emlPath, const std::function<void(bool taken)>& ended)
{
    const qmMailMessage mail = CrashReportMailMessage(report);
    if (qmHandMailToMailProgram(mail, ended))
        return true;
    const wxString message = qmComposeMailMessage(mail);
    if (message.empty() || !wxSaveTextFileSafely(emlPath, message))
        emlPath.clear();
    return false;
}
