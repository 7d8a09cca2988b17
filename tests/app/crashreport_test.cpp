/*
 * Follows a crash report from the zip file saved at a crash to the mail that carries it. Saving
 * and finding work on a folder, here a temporary one, and offering asks the writer, then either
 * drops the report, hands it to the mail program or keeps the message as a file. In each of these
 * outcomes the saved report is gone afterwards, so it is not offered again. Dialogs are answered
 * by qmDialogAnswerer and program starts are caught by a recording launcher.
 */
#include "app/crashreport.h"
#include "foundation/files/shell.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace
{
wxArrayString CrashReportTestZipEntries(const wxString& path)
{
    wxArrayString names;
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    // GetNextEntry hands over a new entry that the caller must delete, and null after the last
    // one; the unique_ptr frees each entry before the next is tested.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        names.Add(entry->GetName());
    return names;
}

// The count lasts for the whole run and is not reset, so the check for exactly 1 allows a single
// offer with this preview installed.
int g_crashReportTestPreviews = 0;
bool CrashReportTestAccept(const wxString&, wxWindow*)
{
    ++g_crashReportTestPreviews;
    return true;
}
}

TEST(CrashReportTest, TheReportKeptAtACrashHoldsTheContextAndTheLog)
{
    qmTempDir dir;
    const wxString log = dir.Write("quillmere.log", "last words\n");
    EXPECT_EQ("", qmFindSavedCrashReport(dir.Path()));
    // The current context describes the running call stack, so no real crash is needed.
    ASSERT_TRUE(qmSaveCrashReport(dir.Path(), log, wxDebugReport::Context_Current));
    const wxString report = qmFindSavedCrashReport(dir.Path());
    ASSERT_FALSE(report.empty());
    const wxArrayString entries = CrashReportTestZipEntries(report);
    EXPECT_NE(wxNOT_FOUND, entries.Index("quillmere.log"));
    // The context (system, modules, call stack) is an XML file named after the program.
    bool hasContext = false;
    for (const wxString& name : entries)
        hasContext = hasContext || name.EndsWith(".xml");
    EXPECT_TRUE(hasContext) << wxJoin(entries, ',');
}

TEST(CrashReportTest, TheMailCarriesTheSubjectBodyAndReport)
{
    EXPECT_EQ("Quillmere Bug Report", qmCrashReportSubject());
    EXPECT_EQ("Bug report enclosed.\n\nQuillmere version: 2.43.2 (Unicode).\n", qmCrashReportBody());
    const wxArrayString argv = qmCrashReportMailCommand("/state/crash-report.zip");
    // Subject and body travel as separate arguments, so their spaces and line breaks need no
    // quoting. The report is at index 7, where the launcher's request is read in the next test.
    ASSERT_EQ(9u, argv.size());
    EXPECT_EQ("xdg-email", argv[0]);
    EXPECT_EQ("--utf8", argv[1]);
    EXPECT_EQ("--subject", argv[2]);
    EXPECT_EQ(qmCrashReportSubject(), argv[3]);
    EXPECT_EQ(qmCrashReportBody(), argv[5]);
    EXPECT_EQ("--attach", argv[6]);
    EXPECT_EQ("/state/crash-report.zip", argv[7]);
    EXPECT_EQ(qmCrashReportRecipient(), argv[8]);

    qmTempDir dir;
    const wxString zip = dir.Write("crash-report.zip", std::string("PK\x03\x04 bytes", 10));
    const wxString message = qmComposeCrashReportMessage(zip);
    EXPECT_NE(wxNOT_FOUND, message.Find("Subject: Quillmere Bug Report\r\n"));
    EXPECT_NE(wxNOT_FOUND, message.Find("filename=\"crash-report.zip\""));
    // The attachment is in base64: ten bytes make three full groups of three and one byte over,
    // hence 16 characters ending in two pad signs.
    EXPECT_NE(wxNOT_FOUND, message.Find("UEsDBCBieXRlcw=="));
}

TEST(CrashReportTest, ASavedReportIsOfferedOnceAndSavedForLaterWithoutAMailProgram)
{
    qmTempDir dir;
    const wxString log = dir.Write("quillmere.log", "log\n");

    // Declined: nothing is sent, and the report is not offered again.
    {
        qmRecordingDesktopLauncher launcher;
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        ASSERT_TRUE(qmSaveCrashReport(dir.Path(), log, wxDebugReport::Context_Current));
        qmOfferSavedCrashReport(dir.Path(), nullptr);
        EXPECT_EQ(1u, answerer.GetShownCount());
        EXPECT_TRUE(launcher.GetRequests().empty());
        EXPECT_EQ("", qmFindSavedCrashReport(dir.Path()));
        // Nothing is left to offer, so the count of shown dialogs stays at 1.
        qmOfferSavedCrashReport(dir.Path(), nullptr);
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    // Accepted through the installed preview: the mail program gets the report.
    qmSetCrashReportPreview(&CrashReportTestAccept);
    {
        qmRecordingDesktopLauncher launcher;
        // Where no mail program is installed, the writer is told where the message went.
        qmDialogAnswerer answerer;
        // A fallback is used because the number of dialogs depends on whether the machine has
        // xdg-email.
        answerer.SetFallback(wxID_OK);
        ASSERT_TRUE(qmSaveCrashReport(dir.Path(), log, wxDebugReport::Context_Current));
        // The path is read before the offer, since the offer moves the file and a later search
        // would find nothing.
        const wxString report = qmFindSavedCrashReport(dir.Path());
        qmOfferSavedCrashReport(dir.Path(), nullptr);
        EXPECT_EQ(1, g_crashReportTestPreviews);
        if (!wxFindFileInPath("xdg-email").empty())
        {
            ASSERT_EQ(1u, launcher.GetRequests().size());
            EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Program, launcher.GetRequests()[0].kind);
            // From where it stays while the mail program has it: not the offered name, which is gone.
            EXPECT_EQ(qmHandedOverCrashReportPath(dir.Path()), launcher.GetRequests()[0].args[7]);
            EXPECT_TRUE(wxFileExists(qmHandedOverCrashReportPath(dir.Path())));
            EXPECT_FALSE(wxFileExists(report));
        }
    }
    // No mail program answers: the message is kept as an .eml file and the writer is told.
    {
        qmRecordingDesktopLauncher launcher;
        // Every start is reported as failed, so this branch runs the same way with or without
        // xdg-email installed.
        launcher.SetSucceeds(false);
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        ASSERT_TRUE(qmSaveCrashReport(dir.Path(), log, wxDebugReport::Context_Current));
        qmOfferSavedCrashReport(dir.Path(), nullptr);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[0].message.Find("crash-report.eml"));
        const std::string eml = qmReadFileBytes(dir.File("crash-report.eml"));
        EXPECT_NE(std::string::npos, eml.find("Content-Disposition: attachment; filename=\"crash-report.zip\""));
        EXPECT_EQ("", qmFindSavedCrashReport(dir.Path()));
    }
    // The preview is set for the whole program; left in place, it would accept reports in later
    // tests without asking.
    qmSetCrashReportPreview(nullptr);
}
