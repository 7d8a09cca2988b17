// The test harness itself: modal prompts are answered in order and recorded, and temporary folders vanish.
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

TEST(Harness, MessageBoxesTakeQueuedAnswersInOrder)
{
    qmDialogAnswerer answers;
    answers.Answer(wxID_YES).Answer(wxID_NO);
    EXPECT_EQ(wxYES, wxMessageBox("first?", "Caption", wxYES_NO));
    EXPECT_EQ(wxNO, wxMessageBox("second?", "Caption", wxYES_NO));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("first?", answers.GetShown()[0].message);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    // A box nobody expected is cancelled and counted rather than left waiting for a person.
    wxMessageBox("third?", "Caption", wxYES_NO | wxCANCEL);
    EXPECT_EQ(1, answers.GetUnexpectedCount());
}

TEST(Harness, TempDirIsRemovedWithItsContent)
{
    wxString path;
    {
        qmTempDir dir;
        path = dir.Path();
        dir.Write("a/b/c.txt", "abc");
        EXPECT_EQ("abc", qmReadFileBytes(dir.File("a/b/c.txt")));
    }
    EXPECT_FALSE(wxDirExists(path));
}

TEST(Harness, LogCaptureSeesErrors)
{
    qmLogCapture log;
    wxLogError("Sorry, %s", "x");
    EXPECT_TRUE(log.Contains("Sorry, x"));
}
