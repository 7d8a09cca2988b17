// The print selections dialog of the book tools and the scrapbook, and the book print that asks it.
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookselectionpanel.h"
#include "books/notebookview.h"
#include "filesets/projectprintselections.h"
#include "scrapbook/scrapselectionpanel.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
// Gives each test a notebook "Ideas" with three saved entries, its own document manager and its
// own settings file, all inside a temporary folder. SetUp builds them in order of dependence and
// switches the project print selections on; TearDown undoes this in reverse, so documents close
// while the manager and the settings still exist. The pointers to book and view are not owned
// here: they belong to the document manager's documents.
class PrintSelectionsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set returns the configuration that was active, which is kept so that TearDown can put it
        // back. Until then every wxConfigBase::Get() reaches the temporary file.
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("", "", m_folder.File("settings.ini"), "",
                                                              wxCONFIG_USE_LOCAL_FILE));
        m_manager = std::make_unique<wxDocManager>();
        // The template registers itself with the manager, which deletes it, so the result of new
        // is not kept.
        new wxDocTemplate(m_manager.get(), "Notebook", "*.qmn", "", "qmn", "Notebook Doc", "Notebook View",
                          CLASSINFO(qmBookDocument), CLASSINFO(qmNotebookView));
        // With wxDOC_SILENT the template is found from the ".qmn" ending and no dialog comes up.
        m_book = wxDynamicCast(m_manager->CreateDocument(m_folder.File("Ideas.qmn"), wxDOC_NEW | wxDOC_SILENT),
                               qmBookDocument);
        ASSERT_TRUE(m_book);
        for (const char* name : {"001", "002", "003"})
        {
            qmBookEntry entry(name);
            entry.AddDefaultPage();
            // The text, such as "Idea number 002", is what the print test searches for to see
            // which entries reached the print file.
            entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value",
                                                                         wxString("Idea number ") + name);
            ASSERT_TRUE(entry.SaveFile(entry.GetFilePath(m_book)));
        }
        m_view = wxDynamicCast(m_book->GetFirstView(), qmBookView);
        qmInstallProjectPrintSelections(true);
    }
    void TearDown() override
    {
        qmInstallProjectPrintSelections(false);
        m_manager->CloseDocuments(true);
        m_manager.reset();
        // Set hands back the fixture's own configuration, which is deleted here. wxFileConfig may
        // write its file at that moment, and m_folder still exists because members are destroyed
        // after TearDown.
        delete wxConfigBase::Set(m_previousConfig);
    }

    qmTempDir m_folder;
    std::unique_ptr<wxDocManager> m_manager;
    qmBookDocument* m_book = nullptr;
    qmBookView* m_view = nullptr;
    wxConfigBase* m_previousConfig = nullptr;
};

// Fills the dialog as shown, sets "Show next time", unchecks the given rows and presses the button.
std::function<int(wxDialog*)> PrintSelectionsPress(int button, bool showNextTime, std::vector<int> unchecked = {})
{
    // Captures by value, because the function runs only when a dialog comes up, long after the
    // arguments are gone.
    return [=](wxDialog* dialog) {
        // Has to come first: initialising moves stored values into the controls and could
        // overwrite the choices made below.
        dialog->InitDialog();
        auto* box = wxDynamicCast(dialog->FindWindow(qmPrintProjectSelectionsDialog::ID_PRINT_SHOW_NEXT_TIME),
                                  wxCheckBox);
        if (box)
            box->SetValue(showNextTime);
        // The panel is used without a check, so rows may be given only for a dialog that has a
        // book panel.
        auto* panel = wxDynamicCast(dialog->FindWindow(qmPrintProjectSelectionsDialog::ID_PRINT_BOOK_PANEL),
                                    qmBookSelectionPanel);
        for (int row : unchecked)
        {
            panel->GetCheckList()->Check(row, false);
            // Check() called from code sends no event, so the panel would not hear of the change.
            // The event is sent by hand, with the zero-based row as its number.
            wxCommandEvent toggle(wxEVT_CHECKLISTBOX, qmBookSelectionPanel::ID_BOOK_SELECTION_LIST);
            toggle.SetInt(row);
            toggle.SetEventObject(panel->GetCheckList());
            panel->GetCheckList()->GetEventHandler()->ProcessEvent(toggle);
        }
        qmClickButton(dialog, button);
        return button;
    };
}
} // namespace

TEST_F(PrintSelectionsFixture, HeadingAndPanelByKindAndPreview)
{
    struct Case
    {
        bool preview;
        int kind;
        const char* heading;
        const char* instruction;
    };
    // Kind 1 shows the scrap panel, 2 and 3 the book panel; the preview flag changes only the
    // words.
    const Case cases[] = {
        {false, 1, "Print Project", "Choose the parts of the project you wish to print."},
        {true, 1, "Preview Project", "Choose the parts of the project you wish to preview."},
        {false, 2, "Print Project", "Choose the parts of the project you wish to print."},
        {true, 3, "Preview Project", "Choose the parts of the project you wish to preview."},
    };
    for (const Case& c : cases)
    {
        qmPrintProjectSelectionsDialog dialog(c.preview, c.kind, nullptr, wxID_ANY, "Print Ideas");
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.heading, dialog.GetHeading()->GetLabel());
        EXPECT_EQ(c.instruction, dialog.GetInstruction()->GetLabel());
        EXPECT_EQ(c.kind == 1, dialog.GetScrapPanel()->IsShown());
        EXPECT_EQ(c.kind != 1, dialog.GetBookPanel()->IsShown());
        // The ids are written as numbers so that renumbering the enum is noticed. Both panels can
        // be found in every case, even the hidden one.
        EXPECT_EQ(dialog.GetBookPanel(), dialog.FindWindow(25003));
        EXPECT_EQ(dialog.GetScrapPanel(), dialog.FindWindow(25001));
        EXPECT_TRUE(dialog.FindWindow(wxID_HELP));
    }
}

TEST_F(PrintSelectionsFixture, BookPrintTakesTheChosenEntriesAndTheKeyIsWrittenOnOkOnly)
{
    ASSERT_TRUE(m_view);
    // One answerer serves the whole test, so its count of shown dialogs runs on: 1 after the
    // cancel, 2 after the preview, 3 after the last OK.
    qmDialogAnswerer answers;
    // Cancel: nothing printed, the key as it was.
    answers.Answer(PrintSelectionsPress(wxID_CANCEL, false));
    EXPECT_FALSE(m_view->PrintBook(false));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Print Ideas", answers.GetShown()[0].title);
    EXPECT_TRUE(m_view->GetPrintFile().empty()) << "nothing was written";
    // The key must be absent, not merely false: cancelling writes nothing even though the box was
    // cleared.
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("General/ShowBookAndScrapbookPrintSelectionsDialog"));

    // OK with page 2 unchecked: the print file holds pages 1 and 3; the key keeps asking.
    answers.Answer(PrintSelectionsPress(wxID_OK, true, {1}));
    // PrintBook returns false here too, although the print file gets written, so the test judges
    // by the file's contents. Row 1 is entry "002".
    EXPECT_FALSE(m_view->PrintBook(true));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Preview Ideas", answers.GetShown()[1].title);
    std::string printed = qmReadFileBytes(m_view->GetPrintFile());
    EXPECT_NE(std::string::npos, printed.find("Idea number 001"));
    EXPECT_EQ(std::string::npos, printed.find("Idea number 002"));
    EXPECT_NE(std::string::npos, printed.find("Idea number 003"));
    // The default is the opposite of the expected value, here and in the later check, so an absent
    // key would fail as well.
    EXPECT_TRUE(wxConfigBase::Get()->ReadBool("General/ShowBookAndScrapbookPrintSelectionsDialog", false));

    // OK with "Show next time" cleared: the next print asks nothing and takes every entry.
    answers.Answer(PrintSelectionsPress(wxID_OK, false));
    m_view->PrintBook(false);
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("General/ShowBookAndScrapbookPrintSelectionsDialog", true));
    // No answer is queued for this call, and the count has to stay at 3.
    m_view->PrintBook(false);
    EXPECT_EQ(3u, answers.GetShownCount());
    printed = qmReadFileBytes(m_view->GetPrintFile());
    // Entry "002" is back: the row unchecked for the preview does not carry over to later prints.
    EXPECT_NE(std::string::npos, printed.find("Idea number 002"));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
