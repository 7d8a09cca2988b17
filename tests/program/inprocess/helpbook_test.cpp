// A writer presses Help in a dialog while the program's own help book is not installed: the program says
// the book is missing instead of opening nothing.
#include "inprocess/programsession.h"

#include "app/helpprovider.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/importdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cshelp.h>

TEST_F(WriterFirstHour, HelpInADialogWithoutItsHelpBookSaysTheBookIsMissing)
{
    qmPlotweaveImportDialog dialog;
    dialog.SetShowImportToRow(false);
    ASSERT_TRUE(dialog.Create(&qmProgramMainFrame(), qmPlotweaveImportDialog::ID_DIALOG,
                              wxT("Plotweave Text File Import")));
    auto* help = wxDynamicCast(dialog.FindWindow(wxID_HELP), wxButton);
    ASSERT_TRUE(help);

    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
    click.SetEventObject(help);
    help->GetEventHandler()->ProcessEvent(click);
    qmSettleWindows();

    ASSERT_EQ(1u, answers.GetShownCount()) << "Help opened nothing and said nothing";
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxT("Sorry, the help book ")))
        << answers.GetShown()[0].message;
    EXPECT_TRUE(answers.GetShown()[0].message.Contains(wxT("quillmere.htb"))) << answers.GetShown()[0].message;
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// The "More on ..." link of a Describe Window popup leads to a topic of the program's help book: without
// the book the writer is told so instead of being shown an empty bookshelf. A section the shelf has no
// book for is reported the same way.
TEST_F(WriterFirstHour, AHelpLinkWhoseBookIsMissingSaysSo)
{
    auto* provider = dynamic_cast<qmHelpProvider*>(wxHelpProvider::Get());
    ASSERT_TRUE(provider);
    const struct
    {
        const char* link;
        const char* told;
    } cases[] = {
        {"helpid:1022", "quillmere.htb"},
        {"help:No Such Section", "No Such Section"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_TRUE(provider->FollowLink(nullptr, c.link));
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount()) << "the link opened nothing and said nothing";
        EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxT("Sorry, the help "))) << answers.GetShown()[0].message;
        EXPECT_TRUE(answers.GetShown()[0].message.Contains(c.told)) << answers.GetShown()[0].message;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
}
