/*
 * Checks the slide show from both ends: the static walk that turns a scrap subtree into an ordered
 * list of picture paths, and the browser window that the main window reaches through its service
 * hooks. The first test builds a small scrap tree and compares the collected paths. The second
 * installs the hook, creates the window through it and reads the saved geometry back from the
 * manager's settings. The hooks come from a free function, not from the test world, so the test
 * that installs them also removes them.
 */
#include "collage/collagedoc.h"
#include "projects/imagenote.h"
#include "projects/projectroots.h"
#include "scrapbook/slideshow.h"
#include "scrapbooktestsupport.h"
#include "toolhost/servicehooks.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

TEST(ScrapbookSlideshow, ShowsThePicturesBelowTheSelectedScrapInTreeOrder)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Pictures.qms"));
    ASSERT_NE(project, nullptr);
    pmDocument* root = project->GetRootNode();
    pmDocument* first = world.AddImageScrap(project, root, wxT("first.png"));
    pmDocument* folder = world.m_module->NewFolderScrap(wxT("Folder"), root);
    world.AddTextScrap(folder, wxT("Words"), wxT("no picture"));
    pmDocument* missing = world.AddImageScrap(project, folder, wxT("missing.png"));
    // Two collages differ only in whether their image file exists, so the walk has to test for the
    // file and not just the type of the scrap.
    auto* unrendered = wxDynamicCast(world.CreateScrap(folder, wxT("Unrendered"), wxT("collage-document")),
                                     qmCollageDocument);
    auto* rendered = wxDynamicCast(world.CreateScrap(folder, wxT("Rendered"), wxT("collage-document")),
                                   qmCollageDocument);
    ASSERT_NE(unrendered, nullptr);
    ASSERT_NE(rendered, nullptr);
    pmDocument* last = world.AddImageScrap(project, folder, wxT("last.png"));
    // The scrap stays in the tree while its file goes, which leaves a node whose path leads
    // nowhere.
    ASSERT_TRUE(wxRemoveFile(missing->GetFullPath()));
    EXPECT_FALSE(wxFileExists(unrendered->GetImageFilePath()));
    {
        wxImage picture(10, 10);
        ASSERT_TRUE(picture.SaveFile(rendered->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    }

    wxArrayString files;
    qmPictureBrowser::CollectDocumentImages(root, files);
    ASSERT_EQ(files.GetCount(), 3u) << "a missing picture and an unrendered collage are left out";
    EXPECT_EQ(files[0], first->GetFullPath());
    EXPECT_EQ(files[1], rendered->GetImageFilePath());
    EXPECT_EQ(files[2], last->GetFullPath());
    EXPECT_TRUE(files[1].EndsWith(wxT("-image.jpg")));

    files.Clear();
    qmPictureBrowser::CollectDocumentImages(folder, files);
    EXPECT_EQ(files.GetCount(), 2u) << "only what lies below the selected scrap";
}

TEST(ScrapbookSlideshow, TheBrowserStoresItsPlaceAndAnswersTheMainWindowsCommand)
{
    ScrapbookTestWorld world;
    EXPECT_FALSE(qmGetMainWindowServiceHooks().HasSlideshow());
    qmInstallScrapbookSlideshow(true);
    EXPECT_TRUE(qmGetMainWindowServiceHooks().HasSlideshow());
    wxWindow* window = qmGetMainWindowServiceHooks().CreateSlideshow(nullptr, wxT("Slide Show"), wxPoint(10, 10),
                                                                       wxSize(500, 400), wxDEFAULT_FRAME_STYLE);
    auto* browser = wxDynamicCast(window, qmPictureBrowser);
    ASSERT_NE(browser, nullptr);
    wxArrayString files;
    EXPECT_FALSE(browser->CollectFiles(files)) << "nothing is selected";
    EXPECT_TRUE(files.IsEmpty());
    // Four different numbers make a swapped coordinate or size show up in the settings below.
    browser->SaveGeometry(wxRect(30, 40, 520, 410));
    EXPECT_EQ(world.m_manager.GetLongSetting(wxT("Windows/SlideshowX"), 0), 30);
    EXPECT_EQ(world.m_manager.GetLongSetting(wxT("Windows/SlideshowY"), 0), 40);
    EXPECT_EQ(world.m_manager.GetLongSetting(wxT("Windows/SlideshowWidth"), 0), 520);
    EXPECT_EQ(world.m_manager.GetLongSetting(wxT("Windows/SlideshowHeight"), 0), 410);
    // The window was created without a parent, so no parent will destroy it.
    browser->Destroy();
    qmInstallScrapbookSlideshow(false);
    EXPECT_FALSE(qmGetMainWindowServiceHooks().HasSlideshow());
}
