/*
 * Checks what happens when a document, folder or address found in the program is to be opened. The
 * recording launcher takes the desktop's place while it exists, so it has to be created before the
 * first call; requests are noted and nothing really starts. Addresses are passed on as URLs, and
 * paths and file: URLs as documents. Opening by associated type first looks at the extension:
 * programs are refused with a log message, and types without a usable application bring up a
 * message box, which the dialog answerer closes and records. The last tests cover matching
 * extensions against filter lists and looking up special folders.
 */
#include "foundation/ui/shellopen.h"
#include "platform/launcher.h"

#include "support/dialoganswerer.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/utils.h>
#include <wx/mimetype.h>

namespace {
using Kind = qmRecordingDesktopLauncher::Kind;

// Registers test file types once: ".qmtestdoc" with a program, ".qmtestbare" without one.
void RegisterTestTypes()
{
    // The type manager belongs to the whole process, and several tests call this function, so the
    // flag keeps the types from being added again.
    static bool done = false;
    if (done)
        return;
    done = true;
    wxFileTypeInfo withProgram("application/x-quillmere-test");
    withProgram.AddExtension("qmtestdoc");
    withProgram.SetOpenCommand("qmviewer %s");
    withProgram.SetDescription("Quillmere test document");
    // A fallback type counts only where the system knows no such type itself, hence extensions
    // that no real system is likely to use.
    wxTheMimeTypesManager->AddFallback(withProgram);
    wxFileTypeInfo withoutProgram("application/x-quillmere-bare");
    withoutProgram.AddExtension("qmtestbare");
    withoutProgram.SetDescription("Quillmere bare document");
    wxTheMimeTypesManager->AddFallback(withoutProgram);
}
} // namespace

TEST(ShellOpen, SendsDocumentsFoldersAndUrlsToTheDesktop)
{
    qmRecordingDesktopLauncher launcher;
    EXPECT_TRUE(wxShellOpen("/home/anna/Guide.pdf"));
    EXPECT_TRUE(ShellOpen("/home/anna"));
    EXPECT_TRUE(wxShellOpen("https://example.org/a?b=1"));
    EXPECT_TRUE(wxShellOpen("mailto:anna@example.org"));
    // A file: URL is turned into a local path, with %20 decoded to a space, and is sent as a
    // document.
    EXPECT_TRUE(wxShellOpen("file:///home/anna/a%20b.txt"));
    // The drive letter must not be taken for a URL scheme, although a colon follows it.
    EXPECT_TRUE(wxShellOpen("C:/odd/windows/path.txt"));
    EXPECT_FALSE(wxShellOpen(""));

    const auto& r = launcher.GetRequests();
    // Seven calls but six requests: the empty string is refused before it reaches the desktop.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, Kind::Document);
    EXPECT_EQ(r[1].kind, Kind::Document);
    EXPECT_EQ(r[2].kind, Kind::Url);
    EXPECT_EQ(r[2].args[0], "https://example.org/a?b=1");
    EXPECT_EQ(r[3].kind, Kind::Url);
    EXPECT_EQ(r[4].kind, Kind::Document);
    EXPECT_EQ(r[4].args[0], "/home/anna/a b.txt");
    EXPECT_EQ(r[5].kind, Kind::Document);
}

TEST(ShellOpen, ReportsWhetherTheOpenerStarted)
{
    qmRecordingDesktopLauncher launcher;
    // The launcher now reports failure, and each of the calls has to hand that result back instead
    // of assuming success.
    launcher.SetSucceeds(false);
    EXPECT_FALSE(wxShellOpen("/home/anna/x.txt"));
    EXPECT_FALSE(wxShellOpen("https://example.org/"));
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/Guide.HTM", "", true));
}

TEST(ShellOpen, DocumentsNeverStartPrograms)
{
    RegisterTestTypes();
    qmRecordingDesktopLauncher launcher;
    // No answers are queued, because none of these calls may show a message box; the count at the
    // end checks this.
    qmDialogAnswerer answers;
    qmLogCapture log;

    // Web pages open through the desktop whatever the case of their extension, missing or not.
    EXPECT_TRUE(wxOpenFileWithAssociatedApp("/nowhere/Guide.HTM", "", false));
    // ".exe" inside a name is no reason to run it: the type is what the extension says.
    EXPECT_TRUE(wxOpenFileWithAssociatedApp("/home/anna/report.exe.qmtestdoc", "", false));
    // No extension (also one holding a space): the desktop tells the type from the content.
    EXPECT_TRUE(wxOpenFileWithAssociatedApp("/home/anna/README", "", false));
    EXPECT_TRUE(wxOpenFileWithAssociatedApp("/home/anna/a.b c", "", false));
    // Programs named in documents are refused.
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/setup.EXE", "", false));
    // Asking for no messages changes nothing about the refusal.
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/run.bat", "", true));
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/evil.desktop", "", false));
    // A refused program is reported through the log, with the file's name.
    EXPECT_TRUE(log.Contains("setup.EXE"));

    const auto& r = launcher.GetRequests();
    // Only the first four calls reach the desktop. The test type has a program registered, yet its
    // file also goes out as a document request and the program is not started directly.
    ASSERT_EQ(r.size(), 4u);
    for (const auto& request : r)
        EXPECT_EQ(request.kind, Kind::Document);
    EXPECT_EQ(r[0].args[0], "/nowhere/Guide.HTM");
    EXPECT_EQ(r[1].args[0], "/home/anna/report.exe.qmtestdoc");
    EXPECT_EQ(r[3].args[0], "/home/anna/a.b c");
    EXPECT_EQ(answers.GetShownCount(), 0u);
}

TEST(ShellOpen, UnassociatedTypesSayWhatToInstall)
{
    RegisterTestTypes();
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;

    // With true as the last argument the call fails without showing a message box.
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/x.qmnosuchtype", "", true));
    EXPECT_EQ(answers.GetShownCount(), 0u);

    // Queues one answer for each of the three calls that follow.
    answers.Answer(wxID_OK).Answer(wxID_OK).Answer(wxID_OK);
    // The extension is shown in lower case, with the caller's hint on the next line.
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/x.QMNOSUCHTYPE", "Install a viewer.", false));
    EXPECT_FALSE(wxOpenPdfFile("/home/anna/x.qmnosuchtype"));
    // This type is known but has no open command. The message therefore names the whole file and
    // not the extension, and without a hint from the caller a general one is used.
    EXPECT_FALSE(wxOpenFileWithAssociatedApp("/home/anna/x.qmtestbare", "", false));
    EXPECT_TRUE(launcher.GetRequests().empty());

    ASSERT_EQ(answers.GetShownCount(), 3u);
    EXPECT_EQ(answers.GetShown()[0].title, "Run command");
    EXPECT_EQ(answers.GetShown()[0].message,
              "Could not determine the application for extension qmnosuchtype.\nInstall a viewer.");
    EXPECT_EQ(answers.GetShown()[1].message,
              "Could not determine the application for extension qmnosuchtype.\n"
              "Please download and install a suitable PDF viewer, such as Adobe Acrobat Reader.");
    EXPECT_EQ(answers.GetShown()[2].message,
              "Could not determine the command for running /home/anna/x.qmtestbare.\n"
              "Please install a suitable application.");
}

TEST(ShellOpen, FilterListsAcceptExtensions)
{
    wxArrayString filters;
    // One element may hold several patterns separated by semicolons, with spaces around them and
    // in either case.
    filters.Add("*.txt; *.RTF");
    filters.Add("*.*");
    filters.Add("chapter?.md");
    const wxFileFilterList list(filters);
    EXPECT_TRUE(list.wxFilterListAcceptsExtension("txt"));
    EXPECT_TRUE(list.wxFilterListAcceptsExtension("RtF"));
    EXPECT_FALSE(list.wxFilterListAcceptsExtension("doc"));  // the catch-all does not count
    EXPECT_FALSE(list.wxFilterListAcceptsExtension("md"));   // only matches "chapter?.md"
    // Wildcards inside the extension work too: the question mark stands for the X, and case is
    // ignored.
    EXPECT_TRUE(wxFilterListAcceptsExtension(wxArrayString(1, wxString("*.t?t")), "TXT"));
    // An empty list accepts nothing; it does not mean that there is no restriction.
    EXPECT_FALSE(wxFilterListAcceptsExtension(wxArrayString(), "txt"));
}

TEST(ShellOpen, SpecialFolders)
{
    EXPECT_EQ(wxGetShellFolder(wxCSIDL_PROFILE), wxGetHomeDir());
    EXPECT_FALSE(wxGetShellFolder(wxCSIDL_PERSONAL).empty());
    EXPECT_FALSE(wxGetProgramFilesFolder().empty());
    // A number with no matching folder gives an empty string, so callers have to check for that
    // before building a path.
    EXPECT_EQ(wxGetShellFolder(0x24), "");
}
