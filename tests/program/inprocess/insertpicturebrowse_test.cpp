// Insert Picture in a text scrap, the picture found with Browse...: once the file chooser has closed, the
// writer's Return takes the picture found, as OK does, instead of pressing Browse... again.
#include "inprocess/programsession.h"

#include "images/thumbnails/cachedimagebrowser.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "richtext/editor/richtextctrlex.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>

namespace
{
// How many pictures the editor's text holds.
int InsertPictureBrowseCountPictures(wxRichTextCtrl* editor)
{
    // Only the direct children of the top-level paragraphs are looked at, so a picture nested
    // deeper, as in a table cell, would not be counted.
    int pictures = 0;
    for (wxRichTextObjectList::compatibility_iterator paragraph = editor->GetBuffer().GetChildren().GetFirst();
         paragraph; paragraph = paragraph->GetNext())
    {
        auto* box = wxDynamicCast(paragraph->GetData(), wxRichTextCompositeObject);
        // wxDynamicCast gives null for an object that can have no children; such an object is
        // passed over.
        if (!box)
            continue;
        for (wxRichTextObjectList::compatibility_iterator child = box->GetChildren().GetFirst(); child;
             child = child->GetNext())
            if (wxDynamicCast(child->GetData(), wxRichTextImage))
                ++pictures;
    }
    return pictures;
}
} // namespace

TEST_F(WriterFirstHour, ReturnAfterBrowseInInsertPictureTakesThePictureFound)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Browsed pictures"));
    // SaveFile makes no folders, so this one has to exist before the picture is written into it.
    wxMkdir(folder);
    const wxString path = folder + wxT("/gull.png");
    {
        wxImage gull(40, 30);
        gull.SetRGB(wxRect(0, 0, 40, 30), 200, 210, 220);
        ASSERT_TRUE(gull.SaveFile(path, wxBITMAP_TYPE_PNG));
    }
    pmProject* project = qmProgramNewScrapbook(wxT("Browsed.qms"));
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(qmProgramCommand(1223));
    // The new project's root must now hold exactly one child, since the next line takes the first
    // one as the text scrap.
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    // Starting from none, the count of 1 at the end can only be the picture inserted here.
    ASSERT_EQ(0, InsertPictureBrowseCountPictures(view->GetEditor()));

    // Insert Picture from the menu; in its window a click on Browse..., the picture chosen in the file
    // chooser, then Return.
    qmDialogAnswerer answers;
    // Set up before the command is sent, because the handler has to work the window while it is
    // still open. An ASSERT that fails in here leaves only this lambda, not the test.
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* browser = wxDynamicCast(&shown, wxCachedImageBrowserDialog);
        ASSERT_TRUE(browser) << "Insert Picture showed another window";
        wxWindow* browse = browser->FindWindow(ID_CACHEDIMAGEBROWSER_BROWSE);
        ASSERT_TRUE(browse && browse->IsShownOnScreen()) << "the window shows no Browse...";
        qmClickWindow(browse);
        // Insert Picture itself is the first window shown, the file chooser opened from it the
        // second.
        ASSERT_EQ(2u, answers.GetShownCount()) << "the click did not reach Browse...";
        ASSERT_EQ(path, browser->GetSelectedFilename()) << "the picture found is not chosen in the window";
        qmSettleWindows();
        qmPressKey(WXK_RETURN);
        // A Return that pressed Browse... again would leave this window modal and bring a third
        // one, which the count after the command also catches.
        EXPECT_FALSE(shown.IsModal()) << "Return did not take the picture found";
    });
    // The chooser's answer too must be in place before the command, as the click on Browse...
    // happens inside it.
    qmProgramChooseFile(answers, path);
    ASSERT_TRUE(qmProgramCommand(wxID_RICHTEXT_INSERT_PICTURE));
    qmSettleWindows();
    EXPECT_EQ(2u, answers.GetShownCount()) << "the file chooser came again, or never";
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(1, InsertPictureBrowseCountPictures(view->GetEditor())) << "the picture is not in the scrap";

    qmProgramSaveAndCloseAll();
}
