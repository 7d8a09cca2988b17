// The updates library's part of the running program: the drive selection at start-up.
#include "inprocess/programsession.h"

#include "app/startup.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

TEST_F(WriterFirstHour, TheStartAsksForTheDriveWithTheDriveSelectionDialog)
{
    // The chooser the start-up calls when "startup.cnf" needs a drive it does not know.
    const qmDriveChooser& chooser = qmGetDriveChooser();
    ASSERT_TRUE(chooser);
    qmDialogAnswerer answers;
    answers.Answer(20502);
    answers.Answer(wxID_CANCEL);
    wxString drive;
    EXPECT_EQ(chooser(true, drive), qmDriveChoice::NotRequired);
    EXPECT_EQ(chooser(false, drive), qmDriveChoice::Cancel);
    ASSERT_EQ(answers.GetShownCount(), 2u);
    EXPECT_EQ(answers.GetShown()[0].className, wxT("qmDriveSelectionDialog"));
    EXPECT_EQ(answers.GetShown()[0].title, wxT("Drive Selection"));
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
}
