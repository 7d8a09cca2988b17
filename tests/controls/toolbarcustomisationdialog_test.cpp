/*
 * Checks the toolbar customisation dialog and its check list of tools against a manager with three
 * registered descriptions. Clicks and choices are sent as hand-made events, since setting a
 * control from code sends none, and they end up as changes to the descriptions in the manager. The
 * tests then read two things: the descriptions, which hold the new state, and the dialog's own
 * record of which toolbars were touched. The list is also tested alone, for the HTML of its rows,
 * the pictures it puts into the memory file system, and its click zone.
 */
#include "controls/toolbarcustomisationdialog.h"

#include "controls/toolbarcustomisation.h"
#include "controls/toolchecklistbox.h"
#include "foundation/ui/displayscale.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace {

wxMultiSizeBitmap CustomDialogTestPictures()
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 200, 100, 0);
    return wxMultiSizeBitmap(wxBitmap(image));
}

// Three descriptions: only the first allows labels.
void CustomDialogTestRegister(wxToolBarCustomisationManager& manager)
{
    auto* main = new wxToolBarCustomisationInfo("Main Toolbar");
    main->SetLabelsAllowed(true);
    main->AddToolItem(1, "Cut", "Cut", CustomDialogTestPictures());
    main->AddSeparatorItem();
    // The space in the name matters: the picture file is called Paste_Special.png.
    main->AddToolItem(2, "Paste Special", "Paste", CustomDialogTestPictures());
    manager.AddInfo(main);
    auto* card = new wxToolBarCustomisationInfo("Card Content");
    // Uses labels without being allowed to, which lets the tests see that the permission wins over
    // the stored flag.
    card->SetUsingLabels(true);
    card->AddToolItem(3, "Bold", "Bold", CustomDialogTestPictures());
    manager.AddInfo(card);
    manager.AddInfo(new wxToolBarCustomisationInfo("Empty"));
}

// Gives access to the row HTML, which wxHtmlListBox keeps protected.
class CustomDialogTestRows : public wxToolCheckListBox
{
public:
    using wxToolCheckListBox::wxToolCheckListBox;
    wxString Row(size_t n) const { return OnGetItem(n); }
};

bool CustomDialogTestHasMemoryFile(const wxString& name)
{
    // Opening a name that is not there would log an error, and a missing file is an expected
    // answer here. The opened file belongs to the caller, hence the unique_ptr.
    wxLogNull quiet;
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile("memory:" + name));
    return file != nullptr;
}

// A left press inside the row at the given x, as the mouse would send it.
void CustomDialogTestClick(wxToolCheckListBox* list, int row, int x)
{
    // The row's rectangle gives y, at half its height, so tests pass just a row and an x. The
    // release completes the click, so that the list is not left in the middle of one.
    const wxRect rect = list->GetItemRect(row);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(x, rect.y + rect.height / 2));
    press.SetEventObject(list);
    press.SetLeftDown(true);
    list->GetEventHandler()->ProcessEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(press.GetPosition());
    release.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(release);
}

template <typename T>
T* CustomDialogTestFind(wxWindow* dialog, int id)
{
    // Null both for an unknown id and for a window of another type.
    return dynamic_cast<T*>(dialog->FindWindow(id));
}

void CustomDialogTestClickCheck(wxCheckBox* box, bool value)
{
    // The value is set first because SetValue sends no event; a handler then finds the same state
    // in the box and in the event.
    box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(click);
}

void CustomDialogTestChoose(wxChoice* choice, int position)
{
    choice->SetSelection(position);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetInt(position);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

class CustomDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CustomDialogTestRegister(manager);
        frame = new wxFrame(nullptr, wxID_ANY, "main");
    }
    void TearDown() override { frame->Destroy(); }

    std::unique_ptr<wxToolBarCustomisationDialog> MakeDialog(const wxString& initial)
    {
        auto dialog = std::make_unique<wxToolBarCustomisationDialog>();
        // The name has to be set before Create, because Create picks the starting toolbar by it.
        dialog->SetInitialToolBarName(initial);
        dialog->Create(&manager, frame);
        return dialog;
    }

    // A member of the fixture, so that it outlives the dialogs of a test body, which are given its
    // address.
    wxToolBarCustomisationManager manager;
    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(CustomDialogTest, ControlsCarryTheirIdsTextsAndNames)
{
    auto dialog = MakeDialog(wxEmptyString);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_TRUE(dialog->GetExtraStyle() & wxDIALOG_EX_CONTEXTHELP);

    std::vector<wxString> labels;
    // The static texts share one id, so they are told apart by their order among the children.
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetId() == wxID_STATIC)
        {
            labels.push_back(child->GetLabel());
            EXPECT_EQ(child->GetName(), "staticText");
        }
    EXPECT_EQ(labels, (std::vector<wxString>{"&Toolbar:", "T&ools:"}));

    auto* choice = CustomDialogTestFind<wxChoice>(dialog.get(), 10012);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetName(), "choice");
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(1), "Card Content");
    auto* show = CustomDialogTestFind<wxCheckBox>(dialog.get(), 10000);
    auto* labelsBox = CustomDialogTestFind<wxCheckBox>(dialog.get(), 10001);
    ASSERT_TRUE(show && labelsBox);
    EXPECT_EQ(show->GetLabel(), "&Show this toolbar");
    EXPECT_EQ(labelsBox->GetLabel(), "Show &labels");
    EXPECT_EQ(show->GetName(), "check");
    auto* list = CustomDialogTestFind<wxToolCheckListBox>(dialog.get(), 10013);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), "htmlListBox");
    auto* close = CustomDialogTestFind<wxButton>(dialog.get(), wxID_OK);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel(), "Close");
    EXPECT_EQ(close->GetName(), "button");
    EXPECT_EQ(dialog->GetDefaultItem(), close);
}

TEST_F(CustomDialogTest, InitialNameSelectsItsDescription)
{
    struct Case
    {
        const char* initial;
        int selected;
    };
    // An empty or unknown name selects the first toolbar, yet the name asked for is kept as it was
    // given. The list must show the very description the manager holds, so that a click changes
    // the real one.
    for (const Case& c : {Case{"", 0}, Case{"Card Content", 1}, Case{"Nothing", 0}, Case{"Empty", 2}})
    {
        auto dialog = MakeDialog(c.initial);
        EXPECT_EQ(CustomDialogTestFind<wxChoice>(dialog.get(), 10012)->GetSelection(), c.selected) << c.initial;
        EXPECT_EQ(CustomDialogTestFind<wxToolCheckListBox>(dialog.get(), 10013)->GetInfo(),
                  manager.GetInfo(c.selected));
        EXPECT_EQ(dialog->GetInitialToolBarName(), c.initial);
    }

    // Labels are offered only where the description allows them, and shown unchecked otherwise.
    auto dialog = MakeDialog("Card Content");
    auto* labelsBox = CustomDialogTestFind<wxCheckBox>(dialog.get(), 10001);
    // The box is enabled or disabled by update handlers, which idle time would run; without an
    // event loop they have to be called for.
    dialog->UpdateWindowUI();
    EXPECT_FALSE(labelsBox->IsEnabled());
    EXPECT_FALSE(labelsBox->GetValue()) << "the card toolbar uses labels but may not show them";
    dialog->SelectToolBar(0);
    dialog->UpdateWindowUI();
    EXPECT_TRUE(labelsBox->IsEnabled());
    EXPECT_EQ(CustomDialogTestFind<wxChoice>(dialog.get(), 10012)->GetSelection(), 0);
    dialog->SelectToolBar(7); // nothing there: nothing changes
    EXPECT_EQ(CustomDialogTestFind<wxChoice>(dialog.get(), 10012)->GetSelection(), 0);
}

TEST_F(CustomDialogTest, RoundTripRecordsEachChangeOnceInFirstChangedOrder)
{
    qmDialogAnswerer answerer;
    // Plays the user while ShowModal is waiting; its result becomes the return value of ShowModal.
    answerer.Answer([](wxDialog* shown) {
        auto* choice = CustomDialogTestFind<wxChoice>(shown, 10012);
        auto* show = CustomDialogTestFind<wxCheckBox>(shown, 10000);
        auto* labels = CustomDialogTestFind<wxCheckBox>(shown, 10001);
        auto* list = CustomDialogTestFind<wxToolCheckListBox>(shown, 10013);

        CustomDialogTestChoose(choice, 1); // Card Content: toggle its tool twice
        CustomDialogTestClick(list, 0, 5);
        CustomDialogTestClick(list, 0, 5);
        CustomDialogTestClickCheck(labels, true); // not allowed: ignored
        CustomDialogTestChoose(choice, 0);        // Main Toolbar
        CustomDialogTestClickCheck(show, false);
        CustomDialogTestClickCheck(labels, true);
        CustomDialogTestClick(list, 2, 5);  // "Paste Special" hidden
        CustomDialogTestClick(list, 1, 5);  // a separator never toggles
        CustomDialogTestClick(list, 0, 30); // beyond the check zone: selects only
        EXPECT_EQ(list->GetSelection(), 0);
        return wxID_OK;
    });
    {
        auto dialog = MakeDialog("Card Content");
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);

        wxArrayString expected;
        expected.Add("Card Content");
        expected.Add("Main Toolbar");
        // Card Content comes first because it was changed first, though it is second in the
        // manager. Its tool was toggled off and on again and ends as it began, but it still counts
        // as changed. The click on its labels box is not recorded, as labels are not allowed
        // there.
        EXPECT_EQ(dialog->GetChangedToolBarNames(), expected);
        EXPECT_EQ(dialog->GetChangedToolBars().size(), 2u);
        EXPECT_TRUE(dialog->WereToolsChanged("Card Content"));
        EXPECT_TRUE(dialog->HasToolsChanged("Main Toolbar"));
        EXPECT_FALSE(dialog->WasShownChanged("Card Content"));
        EXPECT_TRUE(dialog->WasShownChanged(0));
        EXPECT_TRUE(dialog->HasShownChanged("Main Toolbar"));
        EXPECT_TRUE(dialog->WereLabelsChanged("Main Toolbar"));
        EXPECT_FALSE(dialog->HasLabelsChanged("Card Content"));
        EXPECT_FALSE(dialog->WereLabelsChanged(1));
        EXPECT_TRUE(dialog->WasToolBarChanged(1));
        EXPECT_FALSE(dialog->WasToolBarChanged("Empty"));
        EXPECT_FALSE(dialog->WasToolBarChanged("Unknown"));
        EXPECT_FALSE(dialog->WasToolBarChanged(2));
    }

    // The dialog is gone by now, so the changes must have been made in the manager's descriptions.
    wxToolBarCustomisationInfo* main = manager.GetInfo(0);
    wxToolBarCustomisationInfo* card = manager.GetInfo(1);
    EXPECT_TRUE(card->GetItem(0)->IsEnabled()) << "toggled twice";
    EXPECT_FALSE(card->GetLabelsAllowed());
    EXPECT_FALSE(main->IsShown());
    EXPECT_TRUE(main->GetUsingLabels());
    EXPECT_TRUE(main->GetItem(0)->IsEnabled());
    EXPECT_TRUE(main->GetItem(1)->IsEnabled()) << "the separator";
    EXPECT_FALSE(main->GetItem(2)->IsEnabled());
}

TEST_F(CustomDialogTest, ToolRowsFollowTheTemplate)
{
    // Stops here at another scale, because the sizes in the expected HTML are plain pixels.
    ASSERT_DOUBLE_EQ(wxGetDPIScaleFactor(), 1.0) << "the template is compared at scale 1";
    wxToolBarCustomisationInfo* main = manager.GetInfo(0);
    main->GetItem(2)->SetEnabled(false);
    auto* list = new CustomDialogTestRows(frame, 10013);
    list->SetInfo(main);
    EXPECT_EQ(list->GetItemCount(), 3u);
    EXPECT_EQ(list->GetPictureCellSize(), wxSize(32, 32));

    const wxString head = "<html><head><meta charset=\"UTF-8\"></head><body><p><font color=\"" +
                          wxGetWindowTextColourHtml() + "\">";
    const wxString tail = "</font></p></body></html>";
    EXPECT_EQ(list->Row(2), head +
                                "<table border=0><tr><td valign=center width=16 height=32>"
                                "<img src=\"memory:unchecked.png\"></td>"
                                "<td valign=center width=32 height=32><img src=\"memory:Paste_Special.png\"></td>"
                                "<td valign=center>Paste Special</td></tr></table>" +
                                tail);
    EXPECT_TRUE(list->Row(0).Contains("<img src=\"memory:checked.png\">"));
    // A separator takes a row of its own, which is why three items give three rows.
    EXPECT_EQ(list->Row(1), head + "<hr>" + tail);
    EXPECT_TRUE(CustomDialogTestHasMemoryFile("Paste_Special.png"));
    EXPECT_TRUE(CustomDialogTestHasMemoryFile("checked.png"));
    EXPECT_TRUE(CustomDialogTestHasMemoryFile("unchecked.png"));

    // Leaving a description removes its pictures. A row without an item behind it gets a plain
    // fallback text, so asking for row 4 of an empty list still gives an answer.
    list->SetInfo(nullptr);
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_FALSE(CustomDialogTestHasMemoryFile("Paste_Special.png")) << "the old pictures are removed";
    EXPECT_EQ(list->Row(4), head + "<b>Item 4</b>" + tail);

    list->SetInfo(main);
    // Set up before the list goes, because removing a memory file that is not there logs an error:
    // an empty log shows that no picture was removed twice. Destroy deletes a child window at
    // once, so the files can be checked directly afterwards.
    qmLogCapture log;
    list->Destroy();
    EXPECT_TRUE(log.GetEntries().empty()) << log.All();
    EXPECT_FALSE(CustomDialogTestHasMemoryFile("checked.png"));
    EXPECT_FALSE(CustomDialogTestHasMemoryFile("unchecked.png"));
    EXPECT_FALSE(CustomDialogTestHasMemoryFile("Cut.png"));
}

TEST_F(CustomDialogTest, ClickZoneTogglesAndNotifies)
{
    wxToolBarCustomisationInfo* main = manager.GetInfo(0);
    auto* list = new wxToolCheckListBox(frame, 10013, wxDefaultPosition, wxSize(300, 300));
    list->SetInfo(main);
    int toggles = 0;
    list->Bind(wxEVT_CHECKLISTBOX, [&](wxCommandEvent& event) {
        ++toggles;
        EXPECT_EQ(event.GetId(), 10013);
    });

    // The zone runs from x 0 to 24 and toggles the row; 25 selects without toggling. The three
    // clicks in the zone are 24 on Cut, 3 on the separator and 0 on the last tool, and the
    // separator does not toggle, so two notifications are left.
    CustomDialogTestClick(list, 0, 24);
    EXPECT_FALSE(main->GetItem(0)->IsEnabled());
    EXPECT_EQ(toggles, 1);
    CustomDialogTestClick(list, 0, 25);
    EXPECT_FALSE(main->GetItem(0)->IsEnabled()) << "25 is beyond the zone at 96 dpi";
    EXPECT_EQ(list->GetSelection(), 0);
    CustomDialogTestClick(list, 1, 3);
    EXPECT_EQ(toggles, 1) << "separators never toggle";
    EXPECT_EQ(list->GetSelection(), 1);
    CustomDialogTestClick(list, 2, 0);
    EXPECT_FALSE(main->GetItem(2)->IsEnabled());
    EXPECT_EQ(toggles, 2);
}
