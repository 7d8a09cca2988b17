// A writer presses Help in a dialog while the program's own help book is not installed: the program says
// the book is missing instead of opening nothing.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/importexport/importdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>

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
