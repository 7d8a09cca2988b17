// What the scrapbook's exports do with collages that have nothing to show, and how a scrap they had to
// leave out is named.
#include "scrapbooktestsupport.h"

#include "collage/collagedoc.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapexportsupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>

// Empty collages (one never drawn, one emptied after its picture was drawn) are exported as their
// headings with no picture and are never reported; a picture that cannot be read leaves its scrap out,
// named by its place so that the writer can tell it from the scraps beside it of the same title.
TEST(ScrapbookExports, EmptyCollagesAreHeadingsAndALeftOutScrapIsNamedByItsPlace)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Harbour.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* folder = world.m_module->NewFolderScrap(wxT("Pier"), project->GetRootNode());
    auto* never = wxDynamicCast(world.CreateScrap(folder, wxT("Untitled"), wxT("collage-document")), qmCollageDocument);
    auto* emptied = wxDynamicCast(world.CreateScrap(folder, wxT("Untitled"), wxT("collage-document")), qmCollageDocument);
    ASSERT_NE(nullptr, never);
    ASSERT_NE(nullptr, emptied);
    pmDocument* broken = world.AddImageScrap(project, folder, wxT("gull.png"));
    pmDocument* fine = world.AddImageScrap(project, folder, wxT("tern.png"));
    ASSERT_NE(nullptr, broken);
    ASSERT_NE(nullptr, fine);
    broken->SetTitle(wxT("Untitled"), true);
    fine->SetTitle(wxT("Untitled"), true);
    // The picture of what the emptied collage once held is still beside it.
    {
        wxImage old(8, 8);
        ASSERT_TRUE(old.SaveFile(emptied->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    }
    {
        wxFFile damage(broken->GetFullPath(), wxT("wb"));
        damage.Write(wxString(wxT("not a picture")));
    }

    for (int flags : {0, 2})
    {
        SCOPED_TRACE(flags);
        wxString page;
        wxArrayString leftOut;
        {
            qmScrapHtmlRenderingMode mode(&world.m_manager, flags);
            ASSERT_TRUE(world.m_module->BuildScrapsHtmlPage(project, wxArrayInt(), page, &leftOut));
        }
        ASSERT_EQ(1u, leftOut.size()) << wxJoin(leftOut, '\n');
        EXPECT_EQ(wxString(wxT("Harbour/Pier/Untitled (3 of 4 so named): the picture gull.png could not be read.")),
                  leftOut[0]);
        EXPECT_EQ(3u, ScrapbookTestCount(page.utf8_string(), "<H3>Untitled</H3>")) << page;
        EXPECT_EQ(1u, ScrapbookTestCount(page.utf8_string(), "<img")) << "the readable picture alone\n" << page;
        EXPECT_EQ(wxNOT_FOUND, page.Find(wxT("-image.jpg"))) << page;
    }
    EXPECT_FALSE(wxFileExists(emptied->GetImageFilePath())) << "an empty collage keeps no old picture";

    // The help book leaves out the same scrap alone and ships no picture for the collages.
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    const wxString book = world.m_dir.File(wxT("Harbour.htb"));
    EXPECT_TRUE(world.m_module->ExportScrapsToHelp(project, book, wxArrayInt(), 0));
    ASSERT_EQ(1u, answers.GetShownCount());
    const wxString message = answers.GetShown()[0].message;
    EXPECT_NE(wxNOT_FOUND, message.Find(wxT("Pier/Untitled (3 of 4 so named): the picture gull.png"))) << message;
    EXPECT_EQ(wxNOT_FOUND, message.Find(wxT("drawn"))) << message;
    EXPECT_TRUE(wxFileExists(book));
}

// A scrap with a title of its own is named by its folders and title alone.
TEST(ScrapbookExports, APlaceInTheTreeCountsOnlyNamesakesBesideTheScrap)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Dunes.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    pmDocument* first = world.AddTextScrap(root, wxT("Untitled"), wxT("one"));
    pmDocument* folder = world.m_module->NewFolderScrap(wxT("Untitled"), root);
    pmDocument* inside = world.AddTextScrap(folder, wxT("Untitled"), wxT("two"));
    pmDocument* single = world.AddTextScrap(folder, wxT("Marram"), wxT("three"));
    EXPECT_EQ(wxString(wxT("Dunes/Untitled (1 of 2 so named)")), qmScrapPlaceInTree(first));
    EXPECT_EQ(wxString(wxT("Dunes/Untitled (2 of 2 so named)")), qmScrapPlaceInTree(folder));
    EXPECT_EQ(wxString(wxT("Dunes/Untitled/Untitled")), qmScrapPlaceInTree(inside));
    EXPECT_EQ(wxString(wxT("Dunes/Untitled/Marram")), qmScrapPlaceInTree(single));
}
