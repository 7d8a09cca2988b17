/*
 * These tests drive the export wizard in its mail mode, from filling in the templates to handing
 * over the message. Most start the wizard through the shared fixture, set its fields directly or
 * through the pages' controls, and check the resulting text, page or address book. The sending
 * test calls SendMail itself and swaps PATH, the desktop launcher and the answers to dialogs for
 * controlled ones, so no mail leaves the machine. Those replacements live in inner blocks, so each
 * way of sending starts with its own.
 */
#include "exportwizardfixture.h"

#include "outline/importexport/mailfallbackdialog.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

namespace
{
// The rule is 68 characters long and has to match the wizard's own exactly, since the tests below
// look for it as plain text.
const wxString kMailTestSeparator(wxString('=', 68));

// A folder for PATH holding an "xdg-email" that is never run (the launcher only records it).
wxString MailTestProgramFolder(const qmTempDir& folder)
{
    const wxString program = folder.Write("bin/xdg-email", "#!/bin/sh\nexit 0\n");
    // Sets the execute permission, without which a search along PATH would not count the script as
    // a program.
    chmod(program.fn_str(), 0755);
    return folder.File(wxS("bin"));
}
} // namespace

TEST(MailWizard, TemplatesFillInOnePass)
{
    WizardFixture f;
    qmPlotweaveExportWizard* wizard = f.Start(true);
    const struct
    {
        const char* name;
        wxString text;
        wxString project;
        wxString recipient;
        wxString message;
        // In the first row the subject drops the project's extension, so "Storm.pvk" gives
        // "Storm". In the third, the recipient's name contains variables that stay as typed, while
        // the template's own "$MESSAGE$" turns into nothing because the message is empty. A
        // message that is not empty is followed by a newline, the rule and another newline. An
        // unknown variable is left standing.
        wxString expected;
    } rows[] = {
        { "subject", qmPlotweaveExportWizard::GetMailSubjectTemplate(), "Storm.pvk", "Ann", "", "A story: Storm" },
        { "empty project name", qmPlotweaveExportWizard::GetMailSubjectTemplate(), "", "Ann", "", "A story: " },
        { "inserted text is not expanded again", "Dear $RECIPIENT$, $MESSAGE$.", "P", "$MESSAGE$ $PROJECTNAME$", "",
          "Dear $MESSAGE$ $PROJECTNAME$, ." },
        { "a message brings its separator", "$MESSAGE$note", "P", "Ann", "Hello",
          "Hello\n" + kMailTestSeparator + "\nnote" },
        { "the fixed values", "$PVSHORTNAME$ $SENDER$ $PROJECTNAME$ $UNKNOWN$", "P", "Ann", "",
          "Plotweave Sam P $UNKNOWN$" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The wizard changes the text in place, so it works on a copy of the constant row.
        wxString text = row.text;
        EXPECT_TRUE(wizard->FillMailTemplates(text, row.project, wxS("Sam"), row.recipient, row.message));
        EXPECT_EQ(text, row.expected);
    }
    wxString year = wxS("$YEAR$");
    wizard->FillMailTemplates(year, "", "", "", "");
    long value = 0;
    // The year depends on the clock, so only a lower bound can be checked. ToLong also fails if
    // anything but the number is left in the text.
    EXPECT_TRUE(year.ToLong(&value) && value >= 2000) << year;

    // The bodies: by kind, the frame, and an empty one for a kind without a template.
    for (int kind : { 0, 1, 2, 3, 4, 5, 7 })
    {
        // The function is static and returns the body with its variables still in place; they are
        // filled in only when FillMailTemplates gets the text.
        const wxString body = qmPlotweaveExportWizard::GetMailBodyTemplate(kind);
        EXPECT_TRUE(body.StartsWith("Dear $RECIPIENT$,\n\n")) << kind;
        // The template has a rule before the message and the message brings its own rule after it.
        // "Hello" therefore stands between two rules, while an empty message leaves just one.
        EXPECT_NE(body.Find(kMailTestSeparator + "\n$MESSAGE$Please note that this attachment"), wxNOT_FOUND) << kind;
        EXPECT_TRUE(body.EndsWith("Check out the Quillmere website:\n$PVURL$")) << kind;
    }
    EXPECT_NE(qmPlotweaveExportWizard::GetMailBodyTemplate(0).Find("You have been sent a Quillmere Plotweave project."),
              wxNOT_FOUND);
    EXPECT_NE(qmPlotweaveExportWizard::GetMailBodyTemplate(4).Find("\n\n$FOLIOSCOPEURL$\n\n"), wxNOT_FOUND);
    // Kind 6 is the gap in the list above and gives an empty body, so a caller must expect one.
    EXPECT_EQ(qmPlotweaveExportWizard::GetMailBodyTemplate(6), "");
}

// Mended: what the writer typed is escaped in the summary.
TEST(MailWizard, TheSummaryShowsTheChoicesEscaped)
{
    // The getters used here return references, so the test writes the wizard's fields directly and
    // skips the pages that would normally fill them.
    WizardFixture f;
    qmPlotweaveExportWizard* wizard = f.Start(true);
    // One means the exported file is mailed, zero the project file itself.
    wizard->GetSendExportedChoice() = 1;
    wizard->GetExportFileName() = wxS("/a/Storm & Co.txt");
    wizard->GetRecipientName() = wxS("<b>Ann</b>");
    wizard->GetRecipientAddress() = wxS("ann@example.com");
    wizard->GetMessage() = wxS("<a href=\"x\">click</a>");
    const wxString html = wizard->MakeMailSummaryHtml();
    const struct
    {
        const char* piece;
        // Rows marked false must not occur anywhere in the page. The raw "<a href" would mean that
        // the typed message had become a live link, and the colour variable that the template was
        // left unfilled.
        bool present;
    } rows[] = {
        { "Press <B>Finish</B> to mail the file.", true },
        { "<B>Filename:</B><BR>/a/Storm &amp; Co.txt<P>", true },
        { "<B>Recipient's name:</B> &lt;b&gt;Ann&lt;/b&gt;<P>", true },
        { "<B>Recipient's email:</B> ann@example.com<P>", true },
        { "&lt;a href=&quot;x&quot;&gt;click&lt;/a&gt;", true },
        { "<a href", false },
        { "$BACKGROUND-COLOUR$", false },
        { "COLOR=\"#FF0000\"", true },
    };
    for (const auto& row : rows)
        EXPECT_EQ(html.Find(row.piece) != wxNOT_FOUND, row.present) << row.piece;
    // Sending the project file itself names that file, whatever export name the run made before.
    wizard->GetSendExportedChoice() = 0;
    // The export name set above is still "/a/Storm & Co.txt", so finding the project's path shows
    // that the choice decides, not the last export.
    EXPECT_NE(wizard->MakeMailSummaryHtml().Find("<B>Filename:</B><BR>" + f.projectPath + "<P>"), wxNOT_FOUND);
}

// The details page's checks veto the move; a passing name is remembered in the address book.
TEST(MailWizard, TheDetailsPageChecksAndRemembersTheRecipient)
{
    WizardFixture f;
    // The entries are in place before the wizard starts, so that the page can offer them in its
    // list.
    f.addressBook.entries = { { "Mary Jones", "mary@old.example" }, { "Bob", "bob@example.com" } };
    f.Start(true);
    f.Press(wxID_FORWARD);
    ASSERT_EQ(f.Current(), f.wizard->GetEmailDetailsPage());
    qmPlotweaveExportWizardEmailDetailsPage* page = f.wizard->GetEmailDetailsPage();
    // Last entry first.
    ASSERT_EQ(page->GetNameCombo()->GetCount(), 2u);
    EXPECT_EQ(page->GetNameCombo()->GetString(0), "Bob");

    const struct
    {
        const char* name;
        const char* address;
        // Each row fails just one check: the first has an address that would pass, the second has
        // a name, and the third has both but no @ in the address.
        const char* message;
    } refused[] = {
        { "", "x@y", "Please enter the recipient's name." },
        { "Ann", "", "Please enter the recipient's email address." },
        { "Ann", "ann.example.com", "The email address should contain an @ symbol." },
    };
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.message);
        page->GetNameCombo()->SetValue(row.name);
        page->GetAddressText()->SetValue(row.address);
        // A new answerer for each row starts its count at zero, and it must exist before the
        // button is pressed because the message appears during that press.
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        f.Press(wxID_FORWARD);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, row.message);
        EXPECT_EQ(answers.GetShown()[0].title, "Mail Wizard");
        EXPECT_EQ(f.Current(), page);
    }
    // None of the refused moves added or changed the number of entries; remembering happens only
    // once the checks have passed.
    EXPECT_EQ(f.addressBook.entries.size(), 2u);

    // Choosing a known name fills its address; a new address for it is remembered.
    page->GetNameCombo()->SetValue(wxS("Mary Jones"));
    // Setting the combo box's value from code sends no selection event, so the test sends one
    // itself. The event carries no name, which leaves the control's text to say which entry was
    // chosen.
    wxCommandEvent chosen(wxEVT_COMBOBOX, qmPlotweaveExportWizardEmailDetailsPage::ID_RECIPIENT_NAME);
    chosen.SetEventObject(page->GetNameCombo());
    page->GetNameCombo()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(page->GetAddressText()->GetValue(), "mary@old.example");
    page->GetAddressText()->SetValue(wxS("mary@new.example"));
    f.Press(wxID_FORWARD);
    EXPECT_EQ(f.Current(), f.wizard->GetEmailFinishPage());
    EXPECT_EQ(f.addressBook.entries[0].second, "mary@new.example");

    // Names compare ignoring letter case: a name typed in another case is that entry, whose address it
    // changes and whose name it keeps; a known address under another name adds none.
    const struct
    {
        const char* name;
        const char* address;
        size_t entry;
        const char* entryName;
        // In the first two rows the entry keeps the spelling "Mary Jones" and takes the new
        // address. In the third, "Robert" is unknown but his address belongs to "Bob", so the
        // entry stays as it is.
        const char* entryAddress;
    } remembered[] = {
        { "mary jones", "mj@example.com", 0, "Mary Jones", "mj@example.com" },
        { "MARY JONES", "mary@example.com", 0, "Mary Jones", "mary@example.com" },
        { "Robert", "bob@example.com", 1, "Bob", "bob@example.com" },
    };
    for (const auto& row : remembered)
    {
        SCOPED_TRACE(row.name);
        // The row before ended on the finish page, so each one first goes back to the details.
        f.Press(wxID_BACKWARD);
        page->GetNameCombo()->SetValue(row.name);
        page->GetAddressText()->SetValue(row.address);
        f.Press(wxID_FORWARD);
        EXPECT_EQ(f.Current(), f.wizard->GetEmailFinishPage());
        ASSERT_EQ(f.addressBook.entries.size(), 2u);
        EXPECT_EQ(f.addressBook.entries[row.entry].first, row.entryName);
        EXPECT_EQ(f.addressBook.entries[row.entry].second, row.entryAddress);
    }

    // Choosing a name in another case fills that entry's address too.
    f.Press(wxID_BACKWARD);
    // The field is cleared first; otherwise the address left by the last row, which is the same
    // one, would make the check below pass by itself.
    page->GetAddressText()->SetValue(wxEmptyString);
    page->GetNameCombo()->SetValue(wxS("bob"));
    page->GetNameCombo()->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(page->GetAddressText()->GetValue(), "bob@example.com");
}

// Sending: the copy in "MailedProjects", the argument list handed to the launcher; without a mail
// program, or with one that ends without taking the message, the fallback dialog and the ".eml" beside the
// copy; a project with no name at all stops at the copy.
TEST(MailWizard, SendingHandsOverOrFallsBack)
{
    WizardFixture f;
    // This text differs from the document in memory, so the test can later tell which of the two
    // was mailed.
    qmWriteFileBytes(f.projectPath, "project bytes");
    f.wizard = new qmPlotweaveExportWizard(&f.document, true, nullptr);
    qmPlotweaveExportWizard* wizard = f.wizard;
    wizard->GetRecipientName() = wxS("Ann");
    wizard->GetRecipientAddress() = wxS("ann@example.com");
    wizard->GetMessage() = wxS("See you");
    const wxString copy = GetUserDataDir() + wxS("/MailedProjects/Storm.pvk");
    // Stops the test before anything is sent if the user folder lies outside the temporary one, as
    // SendMail would then write its copy there.
    ASSERT_TRUE(copy.StartsWith(f.folder.Path())) << copy;
    {
        qmScopedEnv path(wxS("PATH"), MailTestProgramFolder(f.folder));
        qmRecordingDesktopLauncher launcher;
        qmDialogAnswerer answers;
        EXPECT_TRUE(wizard->SendMail());
        EXPECT_EQ(answers.GetShownCount(), 0u);
        ASSERT_EQ(launcher.GetRequests().size(), 1u);
        const wxArrayString& argv = launcher.GetRequests()[0].args;
        // The subject and the body are single arguments, at 3 and 5, so their blanks and newlines
        // need no quoting. The attachment's path follows its option at 7, and the address comes
        // last.
        ASSERT_EQ(argv.size(), 9u);
        EXPECT_EQ(argv[0], "xdg-email");
        EXPECT_EQ(argv[1], "--utf8");
        EXPECT_EQ(argv[3], "A story: Storm");
        EXPECT_TRUE(argv[5].StartsWith("Dear Ann,\n\nYou have been sent a Quillmere Plotweave project."));
        EXPECT_NE(argv[5].Find("See you\n" + kMailTestSeparator), wxNOT_FOUND);
        EXPECT_EQ(argv[6], "--attach");
        EXPECT_EQ(argv[7], copy);
        EXPECT_EQ(argv[8], "ann@example.com");
        // The copy stays for the mail program to read; it holds the project as the document has it, not
        // the file last saved.
        const std::string mailed = qmReadFileBytes(copy);
        // The phrase comes from the document, not from the bytes written to the project file
        // above.
        EXPECT_NE(mailed.find("A storm breaks"), std::string::npos);
        // Mailing writes only the copy and leaves the user's project file as it was.
        EXPECT_EQ(qmReadFileBytes(f.projectPath), "project bytes");
        EXPECT_EQ(wizard->GetExportFileName(), f.projectPath);
    }
    {
        qmScopedEnv path(wxS("PATH"), MailTestProgramFolder(f.folder));
        qmRecordingDesktopLauncher launcher;
        // The program starts but ends with a status other than zero, which the wizard takes as a
        // message not accepted.
        launcher.SetEndStatus(3);
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        // SendMail returns true even though the fallback dialog is cancelled: by then the copy
        // exists, and the user has been shown how to go on.
        EXPECT_TRUE(wizard->SendMail());
        EXPECT_EQ(launcher.GetRequests().size(), 1u);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, "Create Mail");
    }
    {
        // With no mail program to be found in PATH, the launcher is never asked and the fallback
        // comes at once.
        qmScopedEnv path(wxS("PATH"), f.folder.File(wxS("empty")));
        qmRecordingDesktopLauncher launcher;
        qmDialogAnswerer answers;
        wxString notice;
        // The callback runs while the dialog is up, which is the only time its fields can be read.
        // The checks on the window pointers come first, so a missing control fails the test and
        // does not crash it.
        answers.Answer([&notice](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, qmMailFallbackDialog);
            if (!dialog)
                return int(wxID_OK);
            EXPECT_EQ(dialog->GetId(), qmMailFallbackDialog::ID_MAIL_FALLBACK);
            auto* to = wxDynamicCast(dialog->FindWindow(qmMailFallbackDialog::ID_TO), wxTextCtrl);
            auto* attachment = wxDynamicCast(dialog->FindWindow(qmMailFallbackDialog::ID_ATTACHMENT), wxTextCtrl);
            EXPECT_TRUE(to && to->GetValue() == "ann@example.com");
            EXPECT_TRUE(attachment && attachment->GetValue().EndsWith("/MailedProjects/Storm.pvk"));
            return int(wxID_CANCEL);
        });
        EXPECT_TRUE(wizard->SendMail());
        EXPECT_TRUE(launcher.GetRequests().empty());
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, "Create Mail");
        // The ending is added to the full name of the copy, giving "Storm.pvk.eml". The header
        // lines are sought with "\r\n", the line ending that mail messages use.
        const std::string eml = qmReadFileBytes(copy + wxS(".eml"));
        EXPECT_NE(eml.find("To: ann@example.com\r\n"), std::string::npos);
        EXPECT_NE(eml.find("Subject: A story: Storm\r\n"), std::string::npos);
        EXPECT_NE(eml.find("filename=\"Storm.pvk\""), std::string::npos);
    }
    {
        // A new document has no file name from which a copy could be named. SendMail then returns
        // false after one message and shows no fallback dialog.
        qmPlotweaveDocument unsaved;
        qmPlotweaveExportWizard other(&unsaved, true, nullptr);
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_FALSE(other.SendMail());
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, "Sorry, couldn't copy the attachment.");
    }
}
