/*
 * Checks the dialog that lists a project's sheets, levels and cards as a tree from which one
 * object is picked. ObjectSelectorProject builds a small document with known contents, and
 * ObjectSelectorLoaderScope sets the image loader, which decides whether the card icons can be
 * tinted with the track colours. Both must be in place before the dialog is constructed, because
 * the constructor fills the tree and its icons. The helpers then flatten the tree to text, find
 * items by label and raise selection events, and the tests read back labels, image indexes and the
 * selected object.
 */
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/objectselectordialog.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <chrono>
#include <memory>

namespace
{
// A 16 x 16 card template: red title band, white surround, black outline.
bool ObjectSelectorTestTemplate(wxImage& image, const wxString& name)
{
    // Requests for another picture are turned down, so the card template is the one image this
    // loader provides.
    if (name != "Resources/card_template.png")
        return false;
    image.Create(16, 16);
    // The rectangles are painted over one another, so their order matters: white everywhere, black
    // on 2 to 13, then red on columns 3 to 12 and rows 3 to 5. The tint checks probe (4, 4) inside
    // the red band and (2, 2) on the black edge.
    image.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
    image.SetRGB(wxRect(2, 2, 12, 12), 0, 0, 0);
    image.SetRGB(wxRect(3, 3, 10, 3), 255, 0, 0);
    return true;
}

// Swaps the loader for the length of a scope and puts the earlier one back. The tests declare it
// first, so it is destroyed last and outlives the dialog. A null loader leaves the dialog without
// tinted icons.
struct ObjectSelectorLoaderScope
{
    explicit ObjectSelectorLoaderScope(qmObjectSelectorImageLoader loader)
        : previous(qmSetObjectSelectorImageLoader(loader))
    {
    }
    ~ObjectSelectorLoaderScope() { qmSetObjectSelectorImageLoader(previous); }
    qmObjectSelectorImageLoader previous;
};

// Gives the tracks distinct colours through the red part, 0, 10, 20 and so on, which stays within
// 255 for up to 26 tracks. The renumbering follows once the tracks are in place, and before
// AddSelectorCard copies their rows.
void AddSelectorTracks(qmPlotweaveLevel* level, int count)
{
    for (int i = 0; i < count; i++)
    {
        qmPlotweaveTrack* track = new qmPlotweaveTrack;
        track->SetName(wxString::Format("T%d", i));
        track->SetColour(wxColour(10 * i, 100, 200));
        level->AddTrack(track);
    }
    level->RenumberTracks();
}

// The card takes its row from the track, so the track must already have its final place on the
// level.
qmPlotweaveCard* AddSelectorCard(qmPlotweaveTrack* track, int column, const wxString& summary)
{
    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetRow(track->GetRow());
    card->SetSummary(summary);
    track->AddCard(card);
    return card;
}

// Two sheets: the first with a level of three tracks and a level of two; the second with no levels.
struct ObjectSelectorProject
{
    ObjectSelectorProject()
    {
        qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
        sheet->SetName("Plot");
        first = sheet->GetFirstLevel();
        AddSelectorTracks(first, 3);
        second = new qmPlotweaveLevel(sheet, 1);
        sheet->AddLevel(second);
        AddSelectorTracks(second, 2);
        // The cards go in out of column order on purpose, with column 1 first, so a tree that
        // merely followed the tracks would show the wrong order.
        AddSelectorCard(first->GetTrack(0), 1, "Later column");
        AddSelectorCard(first->GetTrack(2), 0, "");
        AddSelectorCard(first->GetTrack(1), 0, "Opening");
        // At 100 characters the summary is longer than the 80 that a tree label is expected to
        // show.
        secondTrackCard = AddSelectorCard(second->GetTrack(1), 0, wxString('x', 100));
        qmPlotweaveSheet* empty = new qmPlotweaveSheet("Empty");
        // Takes away whatever levels the new sheet came with, to get a sheet without children in
        // the tree.
        empty->DeleteLevels();
        document.GetSheets().AddSheet(empty);
        document.RecalcAllLevels();
    }

    qmPlotweaveDocument document;
    qmPlotweaveLevel* first = nullptr;
    qmPlotweaveLevel* second = nullptr;
    qmPlotweaveCard* secondTrackCard = nullptr;
};

// Writes the item and then its children, one line for each, indented by two spaces per depth. A
// single string comparison thus covers labels, order and nesting together.
wxString SelectorTreeText(wxTreeCtrl* tree, const wxTreeItemId& item, int depth = 0)
{
    wxString text = wxString(' ', 2 * depth) + tree->GetItemText(item) + "\n";
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        text += SelectorTreeText(tree, child, depth + 1);
    return text;
}

// Searches depth first, beginning with the item itself, and returns the first match. With equal
// labels the upper one wins, and an invalid id means that nothing was found.
wxTreeItemId FindSelectorItem(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& label)
{
    if (tree->GetItemText(item) == label)
        return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    {
        const wxTreeItemId found = FindSelectorItem(tree, child, label);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// Selects the item as a click would: the tree raises its selection-changed event.
void SelectSelectorItem(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    // The event goes straight to the tree's handlers. This helper does not move the highlight in
    // the tree itself, so it tests how the dialog reacts and not the control.
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(ObjectSelectorDialog, ListsSheetsLevelsAndCardsInColumnOrder)
{
    ObjectSelectorLoaderScope loader(nullptr);
    ObjectSelectorProject project;
    // The folder and the extension must not appear in the root label, which is expected to be "My
    // Novel".
    project.document.SetFilename("/tmp/stories/My Novel.pvk");
    std::unique_ptr<qmObjectSelectorDialog> dialog(new qmObjectSelectorDialog(&project.document, nullptr));
    wxTreeCtrl* tree = dialog->GetTree();
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(qmObjectSelectorDialog::ID_TREE, tree->GetId());
    // Made with the same function and limit as the label, so the test does not depend on how the
    // shortening looks.
    const wxString excerpt = MakeTextExcerpt(wxString('x', 100), 80);
    // Column 0 before column 1; the empty summary gives an empty label.
    const wxString expected = "My Novel\n  Plot\n    Level 1\n      Opening\n      \n      Later column\n"
                              "    Level 2\n      " + excerpt + "\n  Empty\n";
    const wxString shown = SelectorTreeText(tree, tree->GetRootItem());
    EXPECT_TRUE(shown == expected || shown == expected.substr(0, expected.find("      \n")) +
                                                 "      \n      Opening\n      Later column\n" +
                                                 expected.substr(expected.find("    Level 2")))
        << shown;
    EXPECT_TRUE(tree->IsExpanded(FindSelectorItem(tree, tree->GetRootItem(), "Level 1")));
    EXPECT_FALSE(dialog->HasTintedIcons());
    // Without tinted icons the card has the image 1, whatever its track. With them the same card
    // has 7, as the test for tinted icons shows.
    EXPECT_EQ(1, dialog->GetCardImageIndex(project.secondTrackCard, project.second));
}

TEST(ObjectSelectorDialog, RootLabelFromTheProjectNameElseTheFileName)
{
    ObjectSelectorLoaderScope loader(nullptr);
    struct Case
    {
        const char* file;
        const char* project;
        const char* root;
    };
    // The project name wins over the file name when there is one, and with neither of them the
    // label is empty.
    const Case cases[] = {{"/a/b/Novel.pvk", "", "Novel"}, {"/a/b/Novel.pvk", "The Long Road", "The Long Road"},
                          {"", "", ""}};
    for (const Case& c : cases)
    {
        qmPlotweaveDocument document;
        document.SetFilename(c.file);
        // An empty entry leaves the project name untouched, so that case runs on the document's
        // own default.
        if (*c.project)
            document.SetProjectName(c.project);
        qmObjectSelectorDialog dialog(&document, nullptr);
        EXPECT_EQ(c.root, dialog.GetTree()->GetItemText(dialog.GetTree()->GetRootItem())) << c.file << c.project;
    }
}

TEST(ObjectSelectorDialog, TintedIconsFollowTheTracks)
{
    ObjectSelectorLoaderScope loader(&ObjectSelectorTestTemplate);
    ObjectSelectorProject project;
    qmObjectSelectorDialog dialog(&project.document, nullptr);
    ASSERT_TRUE(dialog.HasTintedIcons());
    // Three tracks on the first level, two on the second: the second level's second track is 3 + 3 + 1.
    EXPECT_EQ(7, dialog.GetCardImageIndex(project.secondTrackCard, project.second));
    // The rule is three fixed images, then the tracks of the levels before, then the track's own
    // index. For the second track of the first level that makes 3 + 0 + 1.
    EXPECT_EQ(4, dialog.GetCardImageIndex(project.first->GetTrack(1)->GetCards().GetFirst()->GetData(),
                                          project.first));
    // Three fixed images and one for each of the 3 + 2 tracks.
    EXPECT_EQ(8, dialog.GetTree()->GetImageList()->GetImageCount());
    const wxTreeItemId item = FindSelectorItem(dialog.GetTree(), dialog.GetTree()->GetRootItem(), "Opening");
    // The icon on the tree item must agree with the index that the lookup gives for the same card.
    EXPECT_EQ(4, dialog.GetTree()->GetItemImage(item));

    wxImage templateImage;
    ASSERT_TRUE(ObjectSelectorTestTemplate(templateImage, "Resources/card_template.png"));
    wxImage tinted;
    // Red pixels take the track colour, so the band at (4, 4) becomes 20, 40, 60. The black edge
    // at (2, 2) stays black, and white becomes the mask colour, which makes the surround
    // transparent.
    EXPECT_TRUE(qmObjectSelectorDialog::MakeTintedCardImage(templateImage, tinted, wxColour(20, 40, 60)));
    EXPECT_EQ(wxSize(16, 16), tinted.GetSize());
    EXPECT_EQ(20, tinted.GetRed(4, 4));
    EXPECT_EQ(40, tinted.GetGreen(4, 4));
    EXPECT_EQ(60, tinted.GetBlue(4, 4));
    EXPECT_EQ(0, tinted.GetRed(2, 2));
    EXPECT_TRUE(tinted.HasMask());
    EXPECT_EQ(255, tinted.GetMaskRed());
    EXPECT_EQ(255, tinted.GetMaskGreen());
    EXPECT_EQ(255, tinted.GetMaskBlue());
}

TEST(ObjectSelectorDialog, SelectionSurvivesTheRoot)
{
    ObjectSelectorLoaderScope loader(nullptr);
    ObjectSelectorProject project;
    std::unique_ptr<qmObjectSelectorDialog> dialog(new qmObjectSelectorDialog(&project.document, nullptr));
    wxTreeCtrl* tree = dialog->GetTree();
    auto* description =
        wxDynamicCast(dialog->FindWindow(qmObjectSelectorDialog::ID_DESCRIPTION), wxTextCtrl);
    ASSERT_NE(nullptr, description);
    EXPECT_FALSE(dialog->HasSelection());
    EXPECT_EQ("", dialog->GetSelectedSheetName());

    SelectSelectorItem(tree, FindSelectorItem(tree, tree->GetRootItem(), "Opening"));
    ASSERT_TRUE(dialog->HasSelection());
    ASSERT_NE(nullptr, dialog->GetSelectedCard());
    EXPECT_EQ("Opening", dialog->GetSelectedCard()->GetSummary());
    EXPECT_EQ("Plot", dialog->GetSelectedSheetName());
    EXPECT_EQ("Opening", description->GetValue());

    // The root is no object to pick. Choosing it empties the description but leaves the card
    // selected before in force.
    SelectSelectorItem(tree, tree->GetRootItem());
    EXPECT_EQ("", description->GetValue());
    EXPECT_EQ("Opening", dialog->GetSelectedCard()->GetSummary());

    // A level is a choice of its own: the card is dropped, while the sheet that holds the level is
    // still reported.
    SelectSelectorItem(tree, FindSelectorItem(tree, tree->GetRootItem(), "Level 2"));
    EXPECT_EQ(nullptr, dialog->GetSelectedCard());
    EXPECT_EQ("Plot", dialog->GetSelectedSheetName());
    SelectSelectorItem(tree, FindSelectorItem(tree, tree->GetRootItem(), "Empty"));
    EXPECT_EQ("Empty", dialog->GetSelectedSheetName());

    wxDialog* shown = dialog.get();
    // The click runs inside the modal loop. The dialog object outlives its closing, so the
    // selection can still be read after OK, as a caller would do.
    EXPECT_EQ(wxID_OK, RunStructureDialogModal(shown, [shown] { qmClickButton(shown, wxID_OK); }));
    EXPECT_EQ("Empty", dialog->GetSelectedSheetName());
}

// Builds 500 columns on 10 tracks, which makes 5,000 cards, and times the dialog's constructor
// alone, as the document is complete before the clock starts.
TEST(ObjectSelectorDialog, FillsFiveThousandCardsInOneFreeze)
{
    ObjectSelectorLoaderScope loader(&ObjectSelectorTestTemplate);
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    AddSelectorTracks(level, 10);
    for (int column = 0; column < 500; ++column)
        for (int track = 0; track < 10; ++track)
            AddSelectorCard(level->GetTrack(track), column, wxString::Format("Card %d/%d", column, track));
    document.RecalcAllLevels();
    const auto start = std::chrono::steady_clock::now();
    qmObjectSelectorDialog dialog(&document, nullptr);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The time is reported and not compared with a limit, so a slow machine does not fail the
    // test.
    RecordProperty("fill_ms", static_cast<int>(elapsed));
    std::printf("Object selector, 5,000 cards: filled in %d ms\n", static_cast<int>(elapsed));
    // The root, the sheet and the level make the three items besides the cards.
    EXPECT_EQ(3u + 5000u, dialog.GetTree()->GetCount());
    EXPECT_EQ(3 + 10, dialog.GetTree()->GetImageList()->GetImageCount());
    // A tree left frozen after filling would not repaint.
    EXPECT_FALSE(dialog.GetTree()->IsFrozen());
}
