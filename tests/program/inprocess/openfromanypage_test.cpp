// File > Open with any tool's page in front: a project chosen in the chooser opens in the outliner, which
// comes forward, as it does from the Home page; the tool in front does not refuse it as a format it does
// not know.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "smallproject.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace
{
const int kOpenFromPageOutliner = 3501;
}

TEST_F(WriterFirstHour, FileOpenOfAProjectOpensItInTheOutlinerWhicheverPageIsInFront)
{
    const wxString project = qmProgramHomeDir().File("Crossing.pvk");
    ASSERT_TRUE(qmWriteSmallProject(project, {wxT("The ferry leaves")}));
    const struct
    {
        const char* page;
        int command;
    } pages[] = {{"Pinboard", 3510}, {"Journal", 3503}, {"Notebook", 3504},
                 {"Scrapbook", 3502}, {"Home", 3500},    {"Plotweave", kOpenFromPageOutliner}};
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.page);
        if (qmProgramOutline())
        {
            qmDialogAnswerer closing;
            closing.SetFallback(wxID_NO);
            qmProgramCommand(kOpenFromPageOutliner);
            qmProgramCommand(wxID_CLOSE);
            qmSettleWindows();
        }
        ASSERT_FALSE(qmProgramOutline());
        qmProgramCommand(page.command);
        qmSettleWindows();

        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, project);
        qmProgramCommand(wxID_OPEN);
        EXPECT_TRUE(qmProgramWaitUntil([] { return qmProgramOutline() != nullptr; })) << "the project did not open";
        qmSettleWindows();
        for (size_t i = 1; i < answers.GetShownCount(); ++i)
            ADD_FAILURE() << "told: " << answers.GetShown()[i].title << ": " << answers.GetShown()[i].message;
        EXPECT_EQ(1u, answers.GetShownCount());
        if (qmPlotweaveDocument* opened = qmProgramOutline())
            EXPECT_EQ(project, opened->GetFilename());
        EXPECT_EQ(int(qmTOOL_PLOTWEAVE), qmProgramMainFrame().GetCurrentToolId()) << "the outliner is not in front";
    }
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(kOpenFromPageOutliner);
    qmProgramCommand(wxID_CLOSE);
}
