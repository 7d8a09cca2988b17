/*
 * Drives the default annotations panel and the sheet identification page as live wxWidgets windows
 * and checks what a user would see. A fixture fills a sheet with three titles and builds the panel
 * from it, so its tests start from Goal, Conflict, Outcome. A click can open modal boxes, and
 * their answers must be queued in a qmDialogAnswerer beforehand, because the click returns after
 * the boxes have closed. Table-driven tests run their cases on one panel, so a case starts from
 * the list the previous one left. The identification test builds its own frame and measures how
 * extra height is shared.
 */
#include "outline/cards/sheetannotations.h"
#include "outline/cards/sheetidentification.h"

#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <string>
#include <vector>

namespace
{
const char* const kDuplicateTitleMessage = "A default annotation with this title already exists. Please choose another.";

// Answers a text-entry box with the text.
std::function<int(wxDialog*)> SheetPanelsTypeTitle(const wxString& text)
{
    // The text is captured by value because the returned function runs later, when the argument
    // may be gone. A dialog of another kind is cancelled, so an unexpected box fails the test's
    // checks instead of blocking the run.
    return [text](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(text);
        return int(wxID_OK);
    };
}

// Converts to std::string so that a whole list can be compared with a braced list of literals in
// one expectation.
std::vector<std::string> SheetPanelsTitles(const qmDefaultAnnotationProperties& panel)
{
    std::vector<std::string> titles;
    for (const wxString& title : panel.GetAnnotationTitles())
        titles.push_back(title.ToStdString());
    return titles;
}

class DefaultAnnotationsPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The titles must be in the sheet before the panel is built: the panel is given the sheet
        // in its constructor and no later call here fills the list.
        sheet.GetDefaultAnnotations().Add("Goal");
        sheet.GetDefaultAnnotations().Add("Conflict");
        sheet.GetDefaultAnnotations().Add("Outcome");
        frame = new wxFrame(nullptr, wxID_ANY, "sheet");
        panel = new qmDefaultAnnotationProperties(&sheet, frame);
        frame->Show();
    }
    // The panel is a child of the frame and is destroyed with it, so it must not be deleted
    // separately.
    void TearDown() override { frame->Destroy(); }

    // A failed assertion leaves this helper and not the calling test, so the checks after a missed
    // click still run.
    void Click(int id) { ASSERT_TRUE(qmClickButton(panel, id)); }
    bool IsButtonEnabled(int id)
    {
        // Enabling is decided in update-UI events, which normally arrive in idle time. They are
        // forced here, children included, or IsEnabled would report the state from before the last
        // change.
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return panel->FindWindow(id)->IsEnabled();
    }
    int Selection() const { return panel->GetTitleList()->GetSelection(); }

    qmPlotweaveSheet sheet;
    wxFrame* frame = nullptr;
    qmDefaultAnnotationProperties* panel = nullptr;
};

TEST_F(DefaultAnnotationsPanel, StartsWithTheSheetsTitlesAndLeavesTheSheetAlone)
{
    EXPECT_EQ(SheetPanelsTitles(*panel), (std::vector<std::string>{"Goal", "Conflict", "Outcome"}));
    EXPECT_EQ(panel->GetId(), 9300);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(panel->GetTitleList()->GetId(), 9301);

    qmDialogAnswerer answers;
    answers.Answer(SheetPanelsTypeTitle("Motive"));
    Click(qmDefaultAnnotationProperties::ID_ADD_ANNOTATION);
    // The panel works on its own list: after "Motive" has been typed and accepted, the sheet still
    // holds three titles.
    EXPECT_EQ(sheet.GetDefaultAnnotations().GetCount(), 3u);
}

TEST_F(DefaultAnnotationsPanel, AddingRefusesTitlesTakenIgnoringCase)
{
    struct Case
    {
        const char* typed;
        bool refused;
        std::vector<std::string> after;
    };
    // The rows build on each other. "Goals" differs from "Goal" by more than case and is added as
    // a fourth title, so the row after it expects four. That last row accepts the box with an
    // empty text, which adds nothing and shows no message.
    const Case cases[] = {
        {"goal", true, {"Goal", "Conflict", "Outcome"}},
        {"GOAL", true, {"Goal", "Conflict", "Outcome"}},
        {"Goals", false, {"Goal", "Conflict", "Outcome", "Goals"}},
        {"", false, {"Goal", "Conflict", "Outcome", "Goals"}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.typed);
        qmDialogAnswerer answers;
        answers.Answer(SheetPanelsTypeTitle(entry.typed));
        // A refusal opens a message box after the title box and so needs a second answer; an
        // accepted title shows one box.
        if (entry.refused)
            answers.Answer(wxID_OK);
        Click(qmDefaultAnnotationProperties::ID_ADD_ANNOTATION);
        EXPECT_EQ(SheetPanelsTitles(*panel), entry.after);
        // This has to be an ASSERT: the lines below index the shown boxes, and entry 1 exists just
        // when two were shown.
        ASSERT_EQ(answers.GetShownCount(), entry.refused ? 2u : 1u);
        EXPECT_EQ(answers.GetShown()[0].title, "New Annotation");
        if (entry.refused)
        {
            EXPECT_EQ(answers.GetShown()[1].message, kDuplicateTitleMessage);
            EXPECT_EQ(answers.GetShown()[1].title, "New Annotation");
        }
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    // The accepted title is the selected one.
    EXPECT_EQ(Selection(), 3);
}

TEST_F(DefaultAnnotationsPanel, CancellingTheTitleBoxAddsNothing)
{
    qmDialogAnswerer answers;
    answers.Answer(wxID_CANCEL);
    Click(qmDefaultAnnotationProperties::ID_ADD_ANNOTATION);
    EXPECT_EQ(SheetPanelsTitles(*panel), (std::vector<std::string>{"Goal", "Conflict", "Outcome"}));
}

TEST_F(DefaultAnnotationsPanel, EditingRefusesACaseOnlyChangeAndIgnoresTheSameTitle)
{
    // Selected once for the whole table. The refused and unchanged rows have to leave entry 0
    // selected, because the next row edits whatever is selected then.
    panel->GetTitleList()->SetSelection(0);
    struct Case
    {
        const char* typed;
        int shown;
        std::vector<std::string> after;
    };
    // "Aim" comes last because it replaces "Goal", which the rows before it rely on. "conflict"
    // clashes with a different entry, while "GOAL" clashes with the entry being edited.
    const Case cases[] = {
        // The same title: nothing to do, no message.
        {"Goal", 1, {"Goal", "Conflict", "Outcome"}},
        // Only the letter case differs: the entry itself counts as taken.
        {"GOAL", 2, {"Goal", "Conflict", "Outcome"}},
        {"conflict", 2, {"Goal", "Conflict", "Outcome"}},
        {"Aim", 1, {"Aim", "Conflict", "Outcome"}},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.typed);
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* box = wxDynamicCast(dialog, wxTextEntryDialog);
            // The box starts with the selected title.
            EXPECT_EQ(box->GetValue(), panel->GetTitleList()->GetStringSelection());
            box->SetValue(entry.typed);
            return int(wxID_OK);
        });
        // Queued for every row, needed or not; the shown count then tells whether the message box
        // really appeared.
        answers.Answer(wxID_OK);
        Click(qmDefaultAnnotationProperties::ID_EDIT_ANNOTATION);
        EXPECT_EQ(SheetPanelsTitles(*panel), entry.after);
        ASSERT_EQ(int(answers.GetShownCount()), entry.shown);
        EXPECT_EQ(answers.GetShown()[0].title, "Edit Annotation");
        if (entry.shown == 2)
            EXPECT_EQ(answers.GetShown()[1].message, kDuplicateTitleMessage);
    }
}

TEST_F(DefaultAnnotationsPanel, DeletingAsksAndSelectsTheFirstEntry)
{
    // Starts from the last entry so the later check means something: after Outcome is deleted,
    // selecting its neighbour would give 1, while the panel is expected to go to 0.
    panel->GetTitleList()->SetSelection(2);
    {
        // Each step has an answerer of its own, so the shown count starts from zero and index 0 is
        // this step's question.
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        Click(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, "Delete default annotation Outcome?");
        EXPECT_EQ(answers.GetShown()[0].title, "Delete Annotation");
        EXPECT_EQ(SheetPanelsTitles(*panel).size(), 3u);
    }
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        Click(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION);
    }
    EXPECT_EQ(SheetPanelsTitles(*panel), (std::vector<std::string>{"Goal", "Conflict"}));
    EXPECT_EQ(Selection(), 0);

    // The last title gone: an empty list without a selection, and nothing left to edit or delete.
    panel->GetTitleList()->Clear();
    panel->GetTitleList()->Append("Only");
    panel->GetTitleList()->SetSelection(0);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        Click(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION);
    }
    EXPECT_TRUE(panel->GetAnnotationTitles().IsEmpty());
    EXPECT_EQ(Selection(), wxNOT_FOUND);
    EXPECT_FALSE(IsButtonEnabled(qmDefaultAnnotationProperties::ID_EDIT_ANNOTATION));
    EXPECT_FALSE(IsButtonEnabled(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION));
    EXPECT_TRUE(IsButtonEnabled(qmDefaultAnnotationProperties::ID_ADD_ANNOTATION));
}

TEST_F(DefaultAnnotationsPanel, MovingKeepsTheSelectionAndStopsAtTheEnds)
{
    struct Case
    {
        int selected;
        int button;
        bool enabled;
        std::vector<std::string> after;
        int selectionAfter;
    };
    const int up = qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_UP;
    const int down = qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_DOWN;
    // The first two rows hit the ends and change nothing. The others build on each other: Conflict
    // moves up from 1 to 0, moves back down from 0 to 1, then goes down to 2 and leaves Goal,
    // Outcome, Conflict. The selection follows the moved title.
    const Case cases[] = {
        {0, up, false, {"Goal", "Conflict", "Outcome"}, 0},
        {2, down, false, {"Goal", "Conflict", "Outcome"}, 2},
        {1, up, true, {"Conflict", "Goal", "Outcome"}, 0},
        {0, down, true, {"Goal", "Conflict", "Outcome"}, 1},
        {1, down, true, {"Goal", "Outcome", "Conflict"}, 2},
    };
    for (const Case& entry : cases)
    {
        // Packs both values into one number for the failure message: the selected index stands
        // before the button id, as long as the id has at most five digits.
        SCOPED_TRACE(entry.selected * 100000 + entry.button);
        panel->GetTitleList()->SetSelection(entry.selected);
        EXPECT_EQ(IsButtonEnabled(entry.button), entry.enabled);
        // A disabled button does nothing even when its command arrives.
        wxCommandEvent click(wxEVT_BUTTON, entry.button);
        // Sent straight to the panel's handler, because a disabled button would not send the event
        // itself.
        panel->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(SheetPanelsTitles(*panel), entry.after);
        EXPECT_EQ(Selection(), entry.selectionAfter);
    }
}

TEST(SheetIdentificationPanel, OnlyTheDescriptionGrowsWithThePage)
{
    // Help texts live in the help provider.
    wxHelpProvider* previousHelp = wxHelpProvider::Set(new wxSimpleHelpProvider);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(400, 300));
    auto* page = new qmBasicSheetProperties(frame);
    frame->Show();
    EXPECT_EQ(page->GetId(), 8300);
    ASSERT_TRUE(page->GetNameCtrl());
    ASSERT_TRUE(page->GetDescriptionCtrl());
    EXPECT_EQ(page->GetNameCtrl()->GetId(), 8301);
    EXPECT_EQ(page->GetDescriptionCtrl()->GetId(), 8302);
    EXPECT_FALSE(page->GetNameCtrl()->IsMultiLine());
    EXPECT_TRUE(page->GetDescriptionCtrl()->IsMultiLine());
    EXPECT_EQ(page->GetNameCtrl()->GetHelpText(), "The editable sheet name.");

    // The page is measured at two heights with the same width, so the 200 pixels between 300 and
    // 500 are the sole difference. Layout is called explicitly so that the sizes are current when
    // read.
    page->SetSize(400, 300);
    page->Layout();
    const int nameHeight = page->GetNameCtrl()->GetSize().y;
    const int descriptionHeight = page->GetDescriptionCtrl()->GetSize().y;
    page->SetSize(400, 500);
    page->Layout();
    EXPECT_EQ(page->GetNameCtrl()->GetSize().y, nameHeight);
    EXPECT_EQ(page->GetDescriptionCtrl()->GetSize().y, descriptionHeight + 200);
    frame->Destroy();
    // Set returns the provider it replaces, here the simple one made above, so this line both
    // restores the earlier provider and frees the test's own.
    delete wxHelpProvider::Set(previousHelp);
}
} // namespace
