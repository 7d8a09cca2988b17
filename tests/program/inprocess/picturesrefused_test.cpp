// Pictures a writer chooses go one road, with one refusal: a truncated picture is named as not a picture
// that can be read, and a sound photograph beyond the largest picture taken (10,000 x 7,000 pixels) is
// named as too large with its size and the largest size, never as unreadable. Seen on an image scrap's own
// Insert Picture (clicked on its toolbar), on Import Images and on a new pinboard picture note.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "images/thumbnails/cachedimagebrowser.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/imagescrapview.h"
#include "scrapbook/importimagedialog.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace
{
// Both paths stay empty until PicturesRefusedMake has run; after that the two tests only read
// them.
struct PicturesRefusedFiles
{
    wxString photograph; // 10,000 x 7,000, sound
    wxString truncated;  // the first half of a sound picture
};

// Makes both pictures on the first call and hands back the same static struct afterwards, so
// either test may run first or alone. A photograph path that is set marks the work as done. It is
// set before the picture is saved, so a failed save is reported once and not tried again by a
// later call.
const PicturesRefusedFiles& PicturesRefusedMake()
{
    static PicturesRefusedFiles files;
    if (!files.photograph.empty())
        return files;
    const wxString folder = qmProgramHomeDir().File(wxT("Chosen pictures"));
    wxMkdir(folder);
    {
        // 10,000 x 7,000 is 70,000,000 pixels, just over the 67,108,864 that the refusal names.
        // The false leaves the new pixels uncleared, which is fine because SetRGB then fills the
        // whole rectangle. At three bytes a pixel the image takes about 210 MB, and the inner
        // block frees it before the small picture is made.
        wxImage photograph(10000, 7000, false);
        photograph.SetRGB(wxRect(0, 0, 10000, 7000), 120, 140, 90);
        photograph.SetOption(wxIMAGE_OPTION_QUALITY, 50);
        files.photograph = folder + wxT("/meadow.jpg");
        EXPECT_TRUE(photograph.SaveFile(files.photograph, wxBITMAP_TYPE_JPEG));
    }
    wxImage small(64, 48);
    small.SetRGB(wxRect(0, 0, 64, 48), 20, 90, 160);
    const wxString whole = folder + wxT("/whole.png");
    EXPECT_TRUE(small.SaveFile(whole, wxBITMAP_TYPE_PNG));
    const std::string bytes = qmReadFileBytes(whole);
    files.truncated = folder + wxT("/harbour.png");
    // The first half still begins with the PNG signature, so the file starts like a real picture
    // and fails only further in. The cut is taken from the saved bytes, since wxImage itself would
    // write only a whole file.
    qmWriteFileBytes(files.truncated, bytes.substr(0, bytes.size() / 2));
    // The whole picture goes, which leaves the folder with just the two that must be refused.
    wxRemoveFile(whole);
    return files;
}

// The common tail of the message, put after "Sorry, ", the path and a space. The numbers carry no
// thousands separators, and 8192 x 8192 is exactly 67108864.
const wxString kPicturesRefusedTooLarge = wxT("is too large: it has 10000 x 7000 pixels. The largest picture that "
                                              "can be taken has 67108864 pixels (such as 8192 x 8192)");

// The chooser of pictures answered with the file chosen and OK.
std::function<int(wxDialog*)> PicturesRefusedChoose(const wxString& path)
{
    // The path is captured by value because the answer runs later, when the dialog opens. Any
    // other dialog gets Cancel, so an unexpected one is not accepted by mistake.
    return [path](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        if (!chooser)
            return int(wxID_CANCEL);
        chooser->SelectFile(path);
        return int(wxID_OK);
    };
}
} // namespace

TEST_F(WriterFirstHour, AnImageScrapsInsertPictureRefusesWhatImportImagesRefusesWithTheSameWords)
{
    const PicturesRefusedFiles& files = PicturesRefusedMake();
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    pmProject* project =
        module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Refused.qms")), wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    // The root is selected before the command so that the new scrap lands directly under it, where
    // the child count is then checked.
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();

    // An image scrap, and its toolbar's Insert Picture clicked with each file chosen in turn.
    ASSERT_TRUE(qmProgramCommand(1224));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), pmImageNoteDocument);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmImageScrapView);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetZoomBox());
    // The toolbar is reached as the parent of the zoom box; the cast gives null if the box ever
    // sits in something else.
    auto* bar = wxDynamicCast(view->GetZoomBox()->GetParent(), wxToolBar);
    ASSERT_NE(nullptr, bar);
    qmSettleWindows();
    // Title and file name are noted before the first refusal, and both cases are compared with
    // these same values.
    const wxString title = scrap->GetTitle();
    const wxString fileName = scrap->GetFilename();
    const struct
    {
        wxString path;
        wxString told;
    } cases[] = {
        {files.truncated, wxT("Sorry, ") + files.truncated + wxT(" is not a picture that can be read.")},
        {files.photograph, wxT("Sorry, ") + files.photograph + wxT(" ") + kPicturesRefusedTooLarge},
    };
    for (const auto& chosen : cases)
    {
        qmDialogAnswerer answers;
        // Answers are used in order: the first picks the file in the chooser, the second closes
        // the refusal with OK.
        answers.Answer(PicturesRefusedChoose(chosen.path)).Answer(wxID_OK);
        ASSERT_TRUE(qmClickToolBarTool(bar, 750)) << "the image scrap shows no Insert Picture";
        qmSettleWindows();
        // This has to stop the test when it fails, as the next line reads the second dialog shown,
        // at index 1.
        ASSERT_EQ(2u, answers.GetShownCount()) << "the click did not reach Insert Picture, or nothing was said";
        EXPECT_TRUE(answers.GetShown()[1].message.StartsWith(chosen.told)) << answers.GetShown()[1].message;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        // Nothing copied in, the scrap neither renamed nor pointed at the file.
        EXPECT_EQ(fileName, scrap->GetFilename());
        EXPECT_EQ(title, scrap->GetTitle());
        // A copy would keep the file's own name, so for the photograph this looks for meadow.jpg
        // in the project's data folder.
        EXPECT_FALSE(wxFileExists(wxFileName(project->GetDataFolder(), wxFileName(chosen.path).GetFullName())
                                      .GetFullPath()));
    }

    // Import Images with both files: one message, each file under its own words; no scrap made.
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, qmImportImageDialog);
            if (!chooser)
                return int(wxID_CANCEL);
            // The photograph is added first, yet the message below must begin with the truncated
            // picture: the order of the refusals does not follow the order of adding.
            for (const wxString& path : {files.photograph, files.truncated})
            {
                // SetFolder is given the path of a single file here, and Add is clicked once for
                // each.
                chooser->SetFolder(path);
                qmClickButton(chooser, qmImportImageDialog::ID_ADD);
            }
            qmClickButton(chooser, wxID_OK);
            return int(wxID_OK);
        });
        answers.Answer(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(1256));
        // Two dialogs for two refused files: the import dialog and a single message that covers
        // both.
        ASSERT_EQ(2u, answers.GetShownCount());
        const wxString told = answers.GetShown()[1].message;
        EXPECT_TRUE(told.StartsWith(wxT("Sorry, ") + files.truncated + wxT(" is not a picture that can be read.")))
            << told;
        EXPECT_NE(wxNOT_FOUND, told.Find(wxT("Sorry, ") + files.photograph + wxT(" ") + kPicturesRefusedTooLarge))
            << told;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    // The one child is the image scrap made earlier, so the import added nothing.
    EXPECT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    ASSERT_TRUE(project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());
}

// The same chooser answer and the same wording as for the image scrap, reached by the pinboard's
// command; only the oversized photograph is tried here.
TEST_F(WriterFirstHour, APhotographBeyondTheLargestPictureIsNamedAsTooLargeOnThePinboard)
{
    const PicturesRefusedFiles& files = PicturesRefusedMake();
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* board = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Meadow.qmp")));
    ASSERT_TRUE(board);
    qmDialogAnswerer answers;
    answers.Answer(PicturesRefusedChoose(files.photograph)).Answer(wxID_OK);
    // The command counts as handled even though the picture is refused, so the refusal shows only
    // in the message and the empty board.
    EXPECT_TRUE(qmProgramCommand(qmID_PINBOARD_NEW_PICTURE_NOTE));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[1].message.StartsWith(wxT("Sorry, ") + files.photograph + wxT(" ") +
                                                         kPicturesRefusedTooLarge))
        << answers.GetShown()[1].message;
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    // A refused picture must not leave an empty note behind on the new board.
    EXPECT_EQ(0u, board->GetBoard().GetShapes().GetCount());
    ASSERT_TRUE(window->CloseCurrentDocument());
}
