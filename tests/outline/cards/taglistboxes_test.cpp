/*
 * Tests the checkable tag and icon list boxes as real windows, and the rectangle a preview window
 * gives its card. Each list box test starts with both boxes in a shown frame but not yet attached
 * to the fixture's tag and icon lists. A test attaches them with SetTagList or SetIconList and
 * calls RefreshList to get rows. It then compares the row markup as text, or sends mouse presses
 * and watches the events that reach the frame. The boxes point at lists held by the fixture, so
 * TearDown deletes the frame while those lists still exist.
 */
#include "outline/cards/taglistboxes.h"

#include "controls/toolchecklistbox.h"
#include "foundation/files/fileurl.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/cardpreview.h"
#include "outline/model/cardtags.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>

namespace
{
// The icon name is looked up in the icon list by name and is not a path. Left empty, the tag's row
// has no picture.
qmCardTag* MakeTag(const wxString& name, const wxString& iconName = wxEmptyString)
{
    qmCardTag* tag = new qmCardTag;
    tag->SetName(name);
    tag->SetIconName(iconName);
    return tag;
}

// OpenFile gives null when no such memory file is registered, which is the answer wanted here. A
// file it does return belongs to the caller, hence the unique_ptr.
bool MemoryFileExists(const wxString& name)
{
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxT("memory:") + name));
    return file != nullptr;
}

// Rows made reachable for the tests; the list boxes build them on demand.
class TestTagListBox : public qmPlotweaveTagHtmlListBox
{
public:
    using qmPlotweaveTagHtmlListBox::qmPlotweaveTagHtmlListBox;
    wxString Row(size_t n) const { return OnGetItem(n); }
};

class TestIconListBox : public qmIconHtmlListBox
{
public:
    using qmIconHtmlListBox::qmIconHtmlListBox;
    wxString Row(size_t n) const { return OnGetItem(n); }
};

class TagListBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame owns both boxes as its children, so deleting it is enough to destroy them.
        frame = new wxFrame(nullptr, wxID_ANY, wxT("tags"), wxDefaultPosition, wxSize(400, 300));
        tagBox = new TestTagListBox(frame, 7001, wxDefaultPosition, wxSize(300, 200));
        iconBox = new TestIconListBox(frame, 7002, wxDefaultPosition, wxSize(300, 200));
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tagBox, 1, wxEXPAND);
        sizer->Add(iconBox, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();

        // The path holds an ampersand, a space and angle brackets, so a row that used it raw would
        // have broken markup.
        icons.AddIcon(new qmCardIcon(wxT("Star"), wxT("/icons/star & <moon>.png")));
        // The three tags cover the three icon cases: a name the icon list knows, no name at all,
        // and a name it does not know.
        tags.AddTag(MakeTag(wxT("Love"), wxT("Star")));
        tags.AddTag(MakeTag(wxT("Fish & <Chips>")));
        tags.AddTag(MakeTag(wxT("Lost icon"), wxT("Moon")));
    }
    // At once, not at idle time: the check pictures go with the last list of a class.
    void TearDown() override { delete frame; }

    // A left press at x in the first row; the toggled events the frame received are counted.
    void ClickFirstRow(wxHtmlListBox* box, int x)
    {
        // Processed at once rather than queued, so a test can check the result on its next line.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(box);
        press.SetPosition(wxPoint(x, 4));
        press.m_x = x;
        press.m_y = 4;
        box->GetEventHandler()->ProcessEvent(press);
    }

    // A test that deletes a box itself may do so before TearDown, because a wxWindow removes
    // itself from its parent when destroyed.
    wxFrame* frame = nullptr;
    TestTagListBox* tagBox = nullptr;
    TestIconListBox* iconBox = nullptr;
    qmCardIconList icons;
    qmCardTagList tags;
};
} // namespace

TEST_F(TagListBoxes, TagRowsFollowTheTemplatesWithEscapedNames)
{
    // The count is forced by hand while no tag list is set. Refreshing then drops it to 0, whereas
    // the icon box keeps its count in the same state.
    tagBox->SetItemCount(2);
    EXPECT_EQ(wxT("<b>Item 1</b>"), tagBox->Row(1)) << "no tag list: placeholder rows";
    tagBox->RefreshList();
    EXPECT_EQ(0u, tagBox->GetItemCount());

    tagBox->SetTagList(&tags);
    tagBox->SetIconList(&icons);
    tagBox->RefreshList();
    EXPECT_EQ(3u, tagBox->GetItemCount());
    tagBox->SetChecked(wxT("Love"), true);

    // The same wx function builds the expected address, so the test does not depend on how wx
    // escapes the path.
    const wxString starUrl = wxFilenameToFileURL(wxT("/icons/star & <moon>.png"));
    EXPECT_EQ(wxT("<font size=-1><table border=0 cellspacing=0 cellpadding=2><tr><td valign=center width=20 "
                  "height=16><img src=\"memory:tag_checked.png\"></td><td valign=center width=40 height=16><img "
                  "src=\"") +
                  starUrl + wxT("\"></td><td valign=center>Love</td></tr></table></font>"),
              tagBox->Row(0));
    // Without an icon the 40 pixel cell stays but is empty, which keeps the names aligned from row
    // to row.
    EXPECT_EQ(wxT("<font size=-1><table border=0 cellspacing=0 cellpadding=2><tr><td valign=center width=20 "
                  "height=16><img src=\"memory:tag_unchecked.png\"></td><td valign=center width=40 "
                  "height=16></td><td valign=center>Fish &amp; &lt;Chips&gt;</td></tr></table></font>"),
              tagBox->Row(1));
    EXPECT_EQ(wxNOT_FOUND, tagBox->Row(2).Find(wxT("<img src=\"file"))) << "an unknown icon name shows none";
    // Row 3 is one past the last of three rows and yields an empty string.
    EXPECT_EQ(wxString(), tagBox->Row(3));

    tagBox->SetIconList(nullptr);
    EXPECT_EQ(wxNOT_FOUND, tagBox->Row(0).Find(wxT("<img src=\"file"))) << "no icon list, no icons";
}

TEST_F(TagListBoxes, IconRowsEscapeTheNameAndUseTheFileUrl)
{
    iconBox->SetItemCount(3);
    EXPECT_EQ(wxT("<b>Item 2</b>"), iconBox->Row(2));
    iconBox->RefreshList();
    EXPECT_EQ(3u, iconBox->GetItemCount()) << "without an icon list refreshing does nothing";

    icons.AddIcon(new qmCardIcon(wxT("Fish & <Chips> \"x\""), wxT("/icons/fish.png")));
    // Star from SetUp is row 0 and the new icon row 1. Its double quotes stay as they are, since
    // the name is cell text and not an attribute value.
    iconBox->SetIconList(&icons);
    iconBox->RefreshList();
    EXPECT_EQ(2u, iconBox->GetItemCount());
    const wxString row = iconBox->Row(1);
    EXPECT_EQ(wxT("<font size=-1><table border=0><tr><td valign=center width=40 height=32><img src=\"") +
                  wxFilenameToFileURL(wxT("/icons/fish.png")) +
                  wxT("\"></td><td valign=center>Fish &amp; &lt;Chips&gt; \"x\"</td></tr></table></font>"),
              row);
    const wxString star = iconBox->Row(0);
    EXPECT_EQ(wxNOT_FOUND, star.Find(wxT("<moon>"))) << star;
    EXPECT_EQ(wxString(), iconBox->Row(2));
}

TEST_F(TagListBoxes, CheckedSetsKeepKnownNamesOnceInOrder)
{
    tagBox->SetTagList(&tags);
    // Of five names, X is unknown, the second Lost icon is a repeat and love differs in case, so
    // two remain. They keep the order given here, not that of the tag list, where Love comes
    // first.
    wxArrayString names;
    for (const char* name : {"Lost icon", "X", "Love", "Lost icon", "love"})
        names.Add(name);
    tagBox->SetCheckedTags(names);
    ASSERT_EQ(2u, tagBox->GetCheckedTags().size());
    EXPECT_EQ(wxT("Lost icon"), tagBox->GetCheckedTags()[0]);
    EXPECT_EQ(wxT("Love"), tagBox->GetCheckedTags()[1]);

    tagBox->SetChecked(wxT("Nobody"), true);
    EXPECT_FALSE(tagBox->IsChecked(wxT("Nobody")));
    tagBox->SetChecked(wxT("Love"), false);
    EXPECT_FALSE(tagBox->IsChecked(wxT("Love")));

    iconBox->SetChecked(wxT("Star"), true);
    EXPECT_FALSE(iconBox->IsChecked(wxT("Star"))) << "no icon list yet";
    iconBox->SetIconList(&icons);
    iconBox->SetChecked(wxT("Star"), true);
    iconBox->SetChecked(wxT("Star"), true);
    EXPECT_EQ(1u, iconBox->GetCheckedNames().size());
}

TEST_F(TagListBoxes, ClickInTheCheckZoneTogglesSendsAndSelects)
{
    tagBox->SetTagList(&tags);
    tagBox->RefreshList();
    iconBox->SetIconList(&icons);
    iconBox->RefreshList();
    std::vector<std::pair<int, int>> toggled; // window id, integer
    // Command events travel up to the parent, so one handler on the frame hears both boxes, and
    // the window id tells them apart.
    frame->Bind(wxEVT_CHECKLISTBOX, [&](wxCommandEvent& event) { toggled.emplace_back(event.GetId(), event.GetInt()); });

    ClickFirstRow(tagBox, 30);
    EXPECT_TRUE(toggled.empty());
    EXPECT_FALSE(tagBox->IsChecked(wxT("Love")));
    EXPECT_EQ(0, tagBox->GetSelection()) << "the click selects the row";

    // Cleared so that the next check proves a press in the check zone selects the row too.
    tagBox->SetSelection(wxNOT_FOUND);
    ClickFirstRow(tagBox, 10);
    EXPECT_TRUE(tagBox->IsChecked(wxT("Love")));
    EXPECT_EQ(0, tagBox->GetSelection());
    ClickFirstRow(tagBox, 10);
    EXPECT_FALSE(tagBox->IsChecked(wxT("Love")));

    ClickFirstRow(iconBox, 10);
    EXPECT_TRUE(iconBox->IsChecked(wxT("Star")));
    EXPECT_EQ(0, iconBox->GetSelection());

    // The tag box sends 1 on checking and 0 on unchecking. The icon box sends 0 although Star has
    // just been checked, so its integer is not the new state.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7001, 1}, {7001, 0}, {7002, 0}}), toggled);
}

TEST_F(TagListBoxes, CheckPicturesAreCountedPerClassAndApartFromTheToolbarList)
{
    EXPECT_TRUE(MemoryFileExists(wxT("tag_checked.png")));
    EXPECT_TRUE(MemoryFileExists(wxT("tag_unchecked.png")));
    EXPECT_TRUE(MemoryFileExists(qmIconHtmlListBox::GetCheckedPictureName()));

    wxToolCheckListBox* toolbarList = new wxToolCheckListBox(frame, wxID_ANY);
    qmPlotweaveTagHtmlListBox* second = new qmPlotweaveTagHtmlListBox(frame, wxID_ANY);
    // Two tag boxes exist at this point, and deleting one must not take the pictures from the
    // other.
    delete second;
    EXPECT_TRUE(MemoryFileExists(wxT("tag_checked.png"))) << "the first list still needs them";

    // This is the only icon box, so its pictures go with it.
    delete iconBox;
    iconBox = nullptr;
    EXPECT_FALSE(MemoryFileExists(qmIconHtmlListBox::GetUncheckedPictureName()));
    EXPECT_TRUE(MemoryFileExists(wxT("checked.png"))) << "the toolbar list keeps its pictures";
    delete toolbarList;

    delete tagBox;
    tagBox = nullptr;
    EXPECT_FALSE(MemoryFileExists(wxT("tag_checked.png")));
    EXPECT_FALSE(MemoryFileExists(wxT("tag_unchecked.png")));
}

TEST(CardPreview, CardTakesTwoThirdsOfTheWidthCentred)
{
    // Two thirds of 300 is 200, leaving 50 on either side; 10 above and below leave 180 of the
    // height.
    EXPECT_EQ(wxRect(50, 10, 200, 180), qmCardPreviewWindow::GetCardRect(wxSize(300, 200)));
    // Two thirds of 101 is cut to 67, and half of the remaining 34 gives the left edge 17.
    EXPECT_EQ(wxRect(17, 10, 67, 80), qmCardPreviewWindow::GetCardRect(wxSize(101, 100)));
}
