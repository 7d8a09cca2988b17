/*
 * Tests how a debug report is shown to the writer, trimmed to the files left checked, and handed
 * on, both for a live wxDebugReport and for a crash report saved as a zip. A test queues answers
 * in a qmDialogAnswerer, then triggers the code that opens a dialog; the queued answer drives the
 * real controls and returns the button's id. The outcome is read from the report's file list, its
 * folder or the zip's entries. Answers are used up in the order queued, so the order of Answer
 * calls must follow the order in which dialogs open.
 */
#include "updates/debugreportdialogs.h"

#include "app/crashreport.h"
#include "foundation/files/archives.h"
#include "platform/launcher.h"
#include "updates/updatesinstall.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <set>

namespace
{
// Names come in the report's own order, unsorted, so a test can also see that a note is added
// after the files that stay.
wxArrayString DebugReportTestFiles(const wxDebugReport& report)
{
    wxArrayString names;
    for (size_t n = 0; n < report.GetFilesCount(); ++n)
    {
        wxString name, description;
        report.GetFile(n, &name, &description);
        names.Add(name);
    }
    return names;
}

wxArrayString DebugReportTestZipNames(const wxString& zipPath)
{
    wxArrayString names;
    wxFFileInputStream in(zipPath);
    wxZipInputStream zip(in);
    // GetNextEntry gives the caller ownership of a new entry, and null at the end ends the loop. A
    // file that is no zip gives an empty array.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        names.Add(entry->GetName());
    // Sorted so that expectations don't depend on the order in which entries were written.
    names.Sort();
    return names;
}

// Searches depth first: a child is tested before its own children, and its whole subtree before
// the next sibling. Returns null when there is no text control, so a caller that dereferences the
// result relies on the dialog having one.
wxTextCtrl* DebugReportTestFirstTextCtrl(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (wxTextCtrl* text = wxDynamicCast(child, wxTextCtrl))
            return text;
        if (wxTextCtrl* inner = DebugReportTestFirstTextCtrl(child))
            return inner;
    }
    return nullptr;
}

// Answers the report dialog as a writer would: unchecks the given lines, types the note and presses OK.
std::function<int(wxDialog*)> DebugReportTestAnswer(std::set<int> unchecked, wxString note,
                                                    wxArrayString* lines = nullptr)
{
    // The set and the note are captured by value because the answer runs after this function has
    // returned. What lines points to must still exist when the dialog opens.
    return [unchecked, note, lines](wxDialog* dialog) {
        auto* report = dynamic_cast<VeltraneDebugReportDialog*>(dialog);
        // A different dialog is cancelled, which leaves lines empty and lets the test's size check
        // fail.
        if (!report)
            return static_cast<int>(wxID_CANCEL);
        // Fills the controls from the report first, since the list is read and unchecked by
        // position below.
        report->TransferDataToWindow();
        wxCheckListBox* list = report->GetFileList();
        // Copied before the dialog closes, because the list goes away with it.
        if (lines)
            *lines = list->GetStrings();
        for (int line : unchecked)
            list->Check(line, false);
        report->GetNotesCtrl()->SetValue(note);
        // The click runs the dialog's own OK handling; the returned id just tells the caller how
        // the dialog ended.
        qmClickButton(report, wxID_OK);
        return static_cast<int>(wxID_OK);
    };
}
} // namespace

TEST(DebugReport, OkKeepsTheCheckedFilesAndAddsTheNote)
{
    struct Case
    {
        // Zero-based list lines: {1} unchecks b.txt and leaves a.txt and c.txt.
        std::set<int> unchecked;
        const char* note;
        bool cancel;
        // The expected result of Show, not whether the dialog appeared: it is false when the
        // writer cancels, and also when OK is pressed with all three lines unchecked.
        bool shown;
        const char* left; // the files left, blank-separated
    };
    const Case cases[] = {
        {{1}, "   ", false, true, "a.txt c.txt notes.txt"},
        {{1}, "", false, true, "a.txt c.txt"},
        {{}, "Typing in the outline.", false, true, "a.txt b.txt c.txt notes.txt"},
        {{0, 1, 2}, "", false, false, ""},
        {{0, 2}, "", true, false, "a.txt b.txt c.txt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.left);
        // A fresh report for each case, as OK changes the report's files and would spoil the next
        // case.
        wxDebugReport report;
        ASSERT_TRUE(report.IsOk());
        report.AddText(wxT("a.txt"), wxT("first"), wxT("first file"));
        report.AddText(wxT("b.txt"), wxT("second"), wxT("second file"));
        report.AddText(wxT("c.txt"), wxT("third"), wxT("third file"));

        qmDialogAnswerer answers;
        wxArrayString lines;
        if (c.cancel)
            answers.Answer(wxID_CANCEL);
        else
            answers.Answer(DebugReportTestAnswer(c.unchecked, c.note, &lines));
        EXPECT_EQ(c.shown, VeltraneDebugReportPreview().Show(report));
        EXPECT_EQ(wxString(c.left), wxJoin(DebugReportTestFiles(report), ' '));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        if (!c.cancel)
        {
            ASSERT_EQ(3u, lines.size());
            EXPECT_EQ(wxString(wxT("b.txt (second file)")), lines[1]);
            // Unchecking must delete the file from the report's folder too, not just drop it from
            // the list.
            EXPECT_FALSE(wxFileExists(report.GetDirectory() + wxT("/b.txt")) && c.unchecked.count(1));
        }
        const wxString notes = report.GetDirectory() + wxT("/notes.txt");
        if (wxString(c.left).Contains(wxT("notes.txt")))
        {
            // The note is stored exactly as typed, blanks included.
            wxString text;
            wxFFile(notes).ReadAll(&text);
            EXPECT_EQ(wxString(c.note), text);
        }
    }
}

TEST(DebugReport, EmptyReportIsNeverShown)
{
    wxDebugReport report;
    qmDialogAnswerer answers;
    EXPECT_FALSE(VeltraneDebugReportPreview().Show(report));
    EXPECT_EQ(0u, answers.GetShownCount());
}

TEST(DebugReport, ExplanationAndCaption)
{
    // The second argument decides the length of the text: 601 adds the paragraph about suppressing
    // the report, 600 is the last value without it.
    const wxString tall = VeltraneDebugReportDialog::BuildExplanation(wxT("/tmp/report"), 601);
    const wxString low = VeltraneDebugReportDialog::BuildExplanation(wxT("/tmp/report"), 600);
    EXPECT_EQ(wxString(wxT("Apologies - a problem has occurred, and a debug report has been generated in the "
                           "directory\n\n             \"/tmp/report\"\n\nThe report contains the files listed below. "
                           "Please uncheck those you do not wish to be sent.\n\nThank you and we're sorry for the "
                           "inconvenience!")),
              low);
    EXPECT_TRUE(tall.Contains(wxT("To suppress this debug report completely, click \"Cancel\", but this will hinder "
                                  "improvements,\nso if at all possible please do continue with the report "
                                  "generation.\n\nThank you")));

    wxDebugReport report;
    report.AddText(wxT("a.txt"), wxT("first"), wxT("first file"));
    VeltraneDebugReportDialog dialog(report);
    EXPECT_EQ(wxString::Format(wxT("Debug report \"%s\""), report.GetReportName()), dialog.GetTitle());
    EXPECT_EQ(nullptr, dialog.GetParent());
    EXPECT_EQ(wxString(wxT("listBox")), dialog.GetFileList()->GetName());
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));

    // Only the notes grow when the dialog is made taller.
    dialog.Show();
    // Sizes are taken after Show, once the controls are laid out, as the baseline for the 200
    // pixels added next.
    const wxSize notes = dialog.GetNotesCtrl()->GetSize();
    const wxSize list = dialog.GetFileList()->GetSize();
    dialog.SetSize(dialog.GetSize() + wxSize(0, 200));
    dialog.Layout();
    EXPECT_EQ(list.y, dialog.GetFileList()->GetSize().y);
    EXPECT_GT(dialog.GetNotesCtrl()->GetSize().y, notes.y);
}

TEST(DebugReport, OpenCommandKeepsThePathOneArgument)
{
    // Blanks in both the folder and the file name would split the path if it were pasted into a
    // command line and parsed again.
    const wxString path = wxT("/tmp/crash report/the log.qmunknownkind");
    struct Case
    {
        const char* command;
        const char* expected; // arguments joined by '|'
    };
    // Without %s the path becomes the last argument; with %s it is put in place, even inside an
    // argument such as --file=%s. Quotes keep "my viewer" together, and an empty command gives no
    // arguments at all.
    const Case cases[] = {
        {"viewer --wrap", "viewer|--wrap|/tmp/crash report/the log.qmunknownkind"},
        {"viewer --file=%s", "viewer|--file=/tmp/crash report/the log.qmunknownkind"},
        {"'my viewer' %s", "my viewer|/tmp/crash report/the log.qmunknownkind"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(wxString(c.expected),
                  wxJoin(VeltraneDebugReportDialog::BuildOpenCommand(wxString(c.command), path), '|'));
    }
}

TEST(DebugReport, OpenAsksForACommandAndStartsItWithoutAShell)
{
    wxDebugReport report;
    // The made-up extension has no program to open it, so the dialog has to ask for a command.
    report.AddText(wxT("crash dump.qmunknownkind"), wxT("dump"), wxT("dump"));
    VeltraneDebugReportDialog dialog(report);
    dialog.TransferDataToWindow();
    // Open and View act on the selected line, so one is selected before the click.
    dialog.GetFileList()->SetSelection(0);

    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;
    wxString title;
    answers.Answer([&title](wxDialog* ask) {
        title = ask->GetTitle();
        DebugReportTestFirstTextCtrl(ask)->SetValue(wxT("hexviewer -r"));
        qmClickButton(ask, wxID_OK);
        return static_cast<int>(wxID_OK);
    });
    // Queued for the second click on Open, further down.
    answers.Answer(wxID_CANCEL);
    qmClickButton(&dialog, wxID_OPEN);
    const wxString file = report.GetDirectory() + wxT("/crash dump.qmunknownkind");
    EXPECT_EQ(wxString::Format(wxT("Open file \"%s\""), file), title);
    ASSERT_EQ(1u, launcher.GetRequests().size());
    // The typed command has no %s, so the path follows -r as a third argument, with its blank
    // intact.
    EXPECT_EQ(wxString(wxT("hexviewer|-r|")) + file, wxJoin(launcher.GetRequests()[0].args, '|'));

    // Cancelled: nothing starts.
    qmClickButton(&dialog, wxID_OPEN);
    EXPECT_EQ(1u, launcher.GetRequests().size());
}

TEST(DebugReport, ViewShowsTheFileAsText)
{
    wxDebugReport report;
    report.AddText(wxT("context.log"), wxT("line one\nline two"), wxT("log"));
    VeltraneDebugReportDialog dialog(report);
    dialog.TransferDataToWindow();
    dialog.GetFileList()->SetSelection(0);

    qmDialogAnswerer answers;
    wxString shown, title;
    answers.Answer([&shown, &title](wxDialog* view) {
        // If another kind of dialog opened, both strings would stay empty and the checks below
        // would fail.
        auto* dump = dynamic_cast<VeltraneDumpPreviewDlg*>(view);
        if (dump)
        {
            shown = dump->GetTextCtrl()->GetValue();
            title = dump->GetTitle();
        }
        return static_cast<int>(wxID_CANCEL);
    });
    qmClickButton(&dialog, wxID_VIEW_DETAILS);
    EXPECT_EQ(wxString(wxT("line one\nline two")), shown);
    EXPECT_EQ(wxString(wxT("context.log")), title);
}

TEST(DebugReport, SavedCrashReportIsTrimmedBeforeItLeaves)
{
    qmTempDir dir;
    const wxString zipPath = dir.File(wxT("crash-report.zip"));
    wxArrayString files, entries;
    for (const char* name : {"context.xml", "quillmere.log", "private.txt"})
    {
        // files and entries run in parallel: the file at an index is stored under the entry name
        // at the same index.
        files.Add(dir.Write(wxString(wxT("in/")) + name, "contents"));
        entries.Add(name);
    }
    ASSERT_TRUE(wxCreateZipArchive(zipPath, files, entries));

    // The list is sorted: context.xml, private.txt, quillmere.log; the writer leaves out the private file.
    qmDialogAnswerer answers;
    wxArrayString lines;
    answers.Answer(DebugReportTestAnswer({1}, wxT("It crashed while saving."), &lines));
    EXPECT_TRUE(qmPreviewSavedCrashReport(zipPath, nullptr));
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(wxString(wxT("private.txt (report file)")), lines[1]);
    // The zip itself is rewritten: private.txt is gone and the note has joined as notes.txt.
    EXPECT_EQ(wxString(wxT("context.xml,notes.txt,quillmere.log")), wxJoin(DebugReportTestZipNames(zipPath), ','));

    // Declined or everything left out: false, and the zip is left as it was.
    const std::string before = qmReadFileBytes(zipPath);
    answers.Answer(wxID_CANCEL);
    EXPECT_FALSE(qmPreviewSavedCrashReport(zipPath, nullptr));
    answers.Answer(DebugReportTestAnswer({0, 1, 2}, wxString()));
    EXPECT_FALSE(qmPreviewSavedCrashReport(zipPath, nullptr));
    EXPECT_EQ(before, qmReadFileBytes(zipPath));

    // A damaged report shows nothing.
    dir.Write(wxT("damaged.zip"), "not a zip");
    EXPECT_FALSE(qmPreviewSavedCrashReport(dir.File(wxT("damaged.zip")), nullptr));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST(DebugReport, TheProgramOffersASavedReportThroughTheReportDialog)
{
    qmTempDir dir;
    wxArrayString files, entries;
    files.Add(dir.Write(wxT("in/quillmere.log"), "log"));
    entries.Add(wxT("quillmere.log"));
    ASSERT_TRUE(wxCreateZipArchive(dir.File(wxT("crash-report.zip")), files, entries));

    // Installed before the offer and taken out after it, so the pair must stay around each call of
    // qmOfferSavedCrashReport.
    qmInstallUpdates(true);
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;
    answers.Answer(wxID_CANCEL);
    qmOfferSavedCrashReport(dir.Path(), nullptr);
    qmInstallUpdates(false);

    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[0].title.StartsWith(wxT("Debug report \"")));
    EXPECT_TRUE(launcher.GetRequests().empty()); // declined: nothing mailed
    // Declining also deletes the saved report, which is why the zip is created again for the
    // second half.
    EXPECT_FALSE(wxFileExists(dir.File(wxT("crash-report.zip"))));

    // Agreed: handed to the mail program, or kept as a message to send later when there is none.
    ASSERT_TRUE(wxCreateZipArchive(dir.File(wxT("crash-report.zip")), files, entries));
    qmInstallUpdates(true);
    answers.Answer(DebugReportTestAnswer({}, wxT("note")));
    // Accepts whatever dialogs follow the report dialog, as their number depends on how the report
    // is handed on.
    answers.SetFallback(wxID_OK);
    qmOfferSavedCrashReport(dir.Path(), nullptr);
    qmInstallUpdates(false);
    // Either result passes, so the test doesn't depend on a mail program being set up on the
    // machine.
    EXPECT_TRUE(!launcher.GetRequests().empty() || wxFileExists(dir.File(wxT("crash-report.eml"))));
}
