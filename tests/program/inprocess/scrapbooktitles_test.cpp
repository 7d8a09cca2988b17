// Image scraps' titles as the writer meets them: a title typed into the picture's properties is taken, and
// the titles shown after Import Images ("tall", not "tall.png") are the ones the scrapbook shows when it
// is opened again. With the tree's top "Scrapbooks" item chosen and one scrapbook open, the Scrapbook
// menu's imports act on that scrapbook and put their scraps at its top.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/imageproperties.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/urldocument.h"
#include "scrapbook/importimagedialog.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapbookwindow.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/dnd.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
wxString ScrapbookTitlesPicture(const wxString& name, int width, int height)
{
    const wxString path = qmProgramHomeDir().File(name);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 110, 170);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

std::vector<std::string> ScrapbookTitlesOf(pmDocument* parent)
{
    std::vector<std::string> titles;
    for (pmDocument* child : parent->GetChildren())
        titles.push_back(child->GetTitle().utf8_string());
    return titles;
}

// A real click on the item's text in the scrapbook tree.
void ScrapbookTitlesClickItem(pmTreeCtrl* tree, const wxTreeItemId& item)
{
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    qmClickWindow(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    qmSettleWindows();
}
} // namespace

// Import Images gives "tall" and "wide"; Alt+Return on "tall" opens its properties with "tall" in the
// Title box, the writer types a new title there and clicks OK: the tree shows it and the scrapbook wants
// saving. Saved and opened again, the scrapbook shows "Harbour at dusk" and "wide".
TEST_F(WriterFirstHour, AnImageTitleTypedInItsPropertiesAndImportedTitlesOutliveReopening)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Harbour.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* root = project->GetRootNode();
    wxArrayString pictures;
    pictures.Add(ScrapbookTitlesPicture(wxT("tall.png"), 20, 45));
    pictures.Add(ScrapbookTitlesPicture(wxT("wide.png"), 45, 20));
    ASSERT_EQ(2, qmModule::Get()->ImportImageFiles(pictures, project));
    ASSERT_EQ((std::vector<std::string>{"tall", "wide"}), ScrapbookTitlesOf(root));
    pmDocument* tall = root->GetChildren().GetFirst()->GetData();
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    tree->Expand(root->GetTreeItem());
    qmSettleWindows();
    ScrapbookTitlesClickItem(tree, tall->GetTreeItem());
    ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == tall && tall->GetView(); }));
    project->SetModified(false);

    wxString opened;
    wxString typed;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
            auto* title = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_TITLE), wxTextCtrl);
            ASSERT_NE(nullptr, title);
            opened = title->GetValue();
            qmClickWindow(title);
            qmPressKey('A', wxMOD_CONTROL);
            qmTypeText(wxT("Harbour at dusk"));
            qmProgramSettleUntil([title] { return title->GetValue() == wxT("Harbour at dusk"); });
            typed = title->GetValue();
            qmClickWindow(dialog.FindWindow(pmID_IMAGE_PROPS_OK));
        });
        qmPressKey(WXK_RETURN, wxMOD_ALT);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return answers.GetShownCount() == 1u; }));
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ("tall", opened) << "the box opens with the title the tree shows";
    EXPECT_EQ("Harbour at dusk", typed) << "the Title box takes typing";
    EXPECT_EQ("Harbour at dusk", tall->GetTitle());
    EXPECT_EQ("Harbour at dusk", tree->GetItemText(tall->GetTreeItem()));
    EXPECT_EQ("tall.png", tall->GetFilename());
    EXPECT_TRUE(project->IsModified());

    const wxString path = project->GetFilename();
    qmProgramSaveAndCloseAll();
    pmProject* reopened = manager->OpenProject(path, false);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ((std::vector<std::string>{"Harbour at dusk", "wide"}), ScrapbookTitlesOf(reopened->GetRootNode()));
    qmProgramSaveAndCloseAll();
}

// One scrapbook open and the tree's top "Scrapbooks" item clicked: the Scrapbook menu offers Import
// Images..., Import Favourites... and Slideshow, and both imports put their scraps at the scrapbook's
// top, the favourites too when the writer asks for them "under the selected note".
TEST_F(WriterFirstHour, WithTheScrapbooksItemChosenTheImportsGoIntoTheOnlyOpenScrapbook)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Marks.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    pmDocument* top = manager->GetRootDocument();
    ASSERT_TRUE(top->GetTreeItem().IsOk());
    ScrapbookTitlesClickItem(tree, top->GetTreeItem());
    ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == top; }));

    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    ASSERT_NE(nullptr, bar);
    wxMenu* menu = nullptr;
    bar->FindItem(1258, &menu);
    ASSERT_NE(nullptr, menu);
    menu->UpdateUI(qmProgramMainFrame().GetEventHandler());
    for (int id : {1256, 1258, 1530})
        EXPECT_TRUE(menu->IsEnabled(id)) << bar->FindItem(id)->GetItemLabelText();
    EXPECT_FALSE(menu->IsEnabled(1223)) << "a scrap is added under a chosen scrap or scrapbook";

    const wxString folder = qmProgramHomeDir().File(wxT("marks"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(wxFFile(folder + wxT("/Tide tables.url"), "w").Write(wxT("[InternetShortcut]\nURL=http://example.org/tides\n")));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES).Answer(qmAnswerFolderChooser(folder));
        ASSERT_TRUE(qmProgramCommand(1258));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    const wxString lighthouse = ScrapbookTitlesPicture(wxT("lighthouse.png"), 30, 30);
    ScrapbookTitlesClickItem(tree, top->GetTreeItem());
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, qmImportImageDialog);
            if (!chooser)
                return int(wxID_CANCEL);
            chooser->SetFolder(lighthouse);
            qmClickButton(chooser, qmImportImageDialog::ID_ADD);
            qmClickButton(chooser, wxID_OK);
            return int(wxID_OK);
        });
        ASSERT_TRUE(qmProgramCommand(1256));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ((std::vector<std::string>{"Tide tables", "lighthouse"}), ScrapbookTitlesOf(project->GetRootNode()));
    EXPECT_EQ(1u, top->GetChildren().GetCount()) << "nothing lands beside the scrapbook under the top item";
    auto* link = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(project, link->GetProject());
    qmProgramSaveAndCloseAll();
}

namespace
{
// The height of every row of the tree that shows the document's children, the top item's first.
std::vector<int> ScrapbookTitlesRowHeights(pmTreeCtrl* tree, pmDocument* top)
{
    std::vector<int> heights;
    wxRect rect;
    if (tree->GetBoundingRect(top->GetTreeItem(), rect))
        heights.push_back(rect.height);
    for (pmDocument* child : top->GetChildren())
        if (child->GetTreeItem().IsOk() && tree->GetBoundingRect(child->GetTreeItem(), rect))
            heights.push_back(rect.height);
    return heights;
}
} // namespace

// A text file of four lines dropped on the scrapbook tree becomes a scrap titled with its first line, and
// every row of the tree keeps the height of one line; so after the scrapbook is opened again. A scrapbook
// written with a title of several lines (by an older version) shows it on one row of one line.
TEST_F(WriterFirstHour, ATextFileDroppedOnTheTreeIsTitledWithItsFirstLineAndNoRowGrows)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Dropped.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    pmDocument* root = project->GetRootNode();
    wxArrayString pictures;
    pictures.Add(ScrapbookTitlesPicture(wxT("harbour.png"), 20, 20));
    ASSERT_EQ(1, qmModule::Get()->ImportImageFiles(pictures, project));
    tree->Expand(root->GetTreeItem());
    qmSettleWindows();
    const std::vector<int> before = ScrapbookTitlesRowHeights(tree, root);
    ASSERT_EQ(2u, before.size());
    const int rowHeight = before.front();

    const wxString path = qmProgramHomeDir().File(wxT("plan.txt"));
    ASSERT_TRUE(wxFFile(path, "w").Write(wxT("  Chapter plan\nOne: the harbour\r\nTwo: the storm\nThree: home\n")));
    auto* target = dynamic_cast<qmScrapbookTreeCtrlTarget*>(static_cast<wxWindow*>(tree)->GetDropTarget());
    ASSERT_NE(nullptr, target) << "the scrapbook tree takes dropped files";
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(root->GetTreeItem(), rect, true));
    EXPECT_TRUE(target->OnDropFiles(rect.x + rect.width / 2, rect.y + rect.height / 2, wxArrayString(1, &path)));
    qmSettleWindows();

    pmDocument* dropped = nullptr;
    for (pmDocument* child : root->GetChildren())
        if (child->GetTitle().Contains(wxT("Chapter plan")))
            dropped = child;
    ASSERT_NE(nullptr, dropped) << "no scrap from the dropped file";
    EXPECT_EQ("Chapter plan", dropped->GetTitle());
    ASSERT_TRUE(dropped->GetTreeItem().IsOk());
    EXPECT_EQ("Chapter plan", tree->GetItemText(dropped->GetTreeItem()));
    for (int height : ScrapbookTitlesRowHeights(tree, root))
        EXPECT_EQ(rowHeight, height) << "a row grew with the dropped text";

    // A title of several lines as an older scrapbook file holds it.
    pmDocument* picture = nullptr;
    for (pmDocument* child : root->GetChildren())
        if (child != dropped)
            picture = child;
    ASSERT_NE(nullptr, picture);
    picture->SetTitle(wxT("Harbour\nat dusk\r\nlate"), true);
    project->SetModified(true);
    const wxString scrapbook = project->GetFilename();
    qmProgramSaveAndCloseAll();

    pmProject* reopened = manager->OpenProject(scrapbook, false);
    ASSERT_NE(nullptr, reopened);
    pmDocument* top = reopened->GetRootNode();
    tree->Expand(top->GetTreeItem());
    qmSettleWindows();
    std::vector<wxString> shown;
    for (pmDocument* child : top->GetChildren())
        shown.push_back(tree->GetItemText(child->GetTreeItem()));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ((std::vector<wxString>{wxT("Chapter plan"), wxT("Harbour at dusk late")}), shown);
    const std::vector<int> after = ScrapbookTitlesRowHeights(tree, top);
    EXPECT_EQ(3u, after.size());
    for (int height : after)
        EXPECT_EQ(rowHeight, height) << "a row grew with a title of several lines";
    qmProgramSaveAndCloseAll();
}
