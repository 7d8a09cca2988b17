// The scrapbook's clean-up of files that no scrap uses, as a writer meets it after a crash left a picture
// and a text behind: both come back as scraps into the "Recovered Files" folder the closing message names,
// and the scrapbook's page shown meanwhile lists that folder at once. The picture a saved collage draws
// beside its file is the collage's and is never offered.
#include "inprocess/programsession.h"

#include "collage/collagecommands.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"

#include "projects/document.h"
#include "projects/folderdocument.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>

TEST_F(WriterFirstHour, CleaningUpRecoversALostPictureIntoTheFolderItsMessageNames)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Cleanup.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* top = project->GetRootNode();
    auto* topView = top->GetView() ? wxDynamicCast(top->GetView(), pmHTMLFolderView) : nullptr;
    ASSERT_NE(nullptr, topView) << "the scrapbook's own page is shown";
    wxHtmlWindow* page = topView->GetHtmlContainer()->GetHtmlWindow();

    // What a killed session leaves in the data folder: a picture scrap's payload and a text scrap's.
    const wxString folder = project->GetDataFolder();
    wxImage picture(12, 8);
    picture.SetRGB(wxRect(0, 0, 12, 8), 30, 90, 160);
    ASSERT_TRUE(picture.SaveFile(wxFileName(folder, wxT("image0042.png")).GetFullPath(), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(qmWriteFileBytes(wxFileName(folder, wxT("doc-0042.txt")).GetFullPath(), "harbour at dusk"));

    // Add to project (No), every file as offered, then the closing message.
    qmDialogAnswerer answers;
    answers.Answer(wxID_NO)
        .Answer([](wxDialog* dialog) {
            auto* choice = wxDynamicCast(dialog, wxMultiChoiceDialog);
            if (!choice)
                return int(wxID_CANCEL);
            choice->TransferDataFromWindow();
            return int(wxID_OK);
        })
        .Answer(wxID_OK);
    EXPECT_TRUE(project->CleanUpOrphanFiles(nullptr));
    qmSettleWindows();
    ASSERT_EQ(3u, answers.GetShownCount());
    EXPECT_EQ(wxT("See the folder 'Recovered Files' for the recovered files."), answers.GetShown()[2].message);

    pmDocument* recovered = nullptr;
    for (pmDocument* child : top->GetChildren())
        if (child->GetTitle() == wxT("Recovered Files"))
            recovered = child;
    ASSERT_NE(nullptr, recovered) << "the folder the message names is there";
    ASSERT_EQ(2u, recovered->GetChildren().size());
    bool pictureBack = false, textBack = false;
    for (pmDocument* scrap : recovered->GetChildren())
    {
        pictureBack = pictureBack || (scrap->GetFilename() == wxT("image0042.png") && scrap->GetTypeName() == wxT("image-document"));
        textBack = textBack || (scrap->GetFilename() == wxT("doc-0042.txt") && scrap->GetTypeName() == wxT("text-document"));
    }
    EXPECT_TRUE(pictureBack) << "the lost picture comes back as a picture scrap";
    EXPECT_TRUE(textBack);
    EXPECT_NE(wxNOT_FOUND, page->ToText().Find(wxT("Recovered Files"))) << page->ToText();

    // Kept over a save: the next clean-up finds nothing left to offer.
    ASSERT_TRUE(project->Save());
    answers.Answer(wxID_OK);
    EXPECT_TRUE(project->CleanUpOrphanFiles(nullptr));
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[3].message.StartsWith(wxT("There were no files to clean up"))) << answers.GetShown()[3].message;
}

// Add Collage Scrap, a rectangle drawn on it and File > Save: the collage's file and the picture
// drawn from it lie in the data folder, and the clean-up finds nothing to offer.
TEST_F(WriterFirstHour, CleaningUpLeavesTheCollagesPictureAlone)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Drawn.qms"));
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(qmProgramCommand(1229));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* collage = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmCollageDocument);
    ASSERT_NE(nullptr, collage);
    auto* shape = new qmRectangleShape;
    shape->AssignNewIds();
    qmAttachShapeHandler(shape);
    shape->SetX(80);
    shape->SetY(60);
    ASSERT_TRUE(qmSubmitCollageCommand(
        collage, new qmCollageCommand(wxT("Add"), collage,
                                      new qmCollageCommandState(qmCOLLAGE_STATE_ADD_SHAPE, shape, nullptr))));
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_FALSE(project->IsModified());
    ASSERT_TRUE(wxFileExists(collage->GetFullPath()));
    ASSERT_TRUE(wxFileExists(collage->GetImageFilePath())) << "a save draws the collage's picture";

    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    EXPECT_TRUE(project->CleanUpOrphanFiles(nullptr));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxT("There were no files to clean up")))
        << answers.GetShown()[0].message;
    EXPECT_TRUE(wxFileExists(collage->GetImageFilePath()));
    qmProgramSaveAndCloseAll();
}
