/*
 * Checks two dialogs about outline levels. The details dialog edits a level definition through a
 * pointer: InitDialog spreads its bit flags over the controls, and OK gathers them again into the
 * same object. The level change dialog asks where levels are to be added or deleted and answers
 * with a level number counted from 1. Most tests click the buttons directly, with an answerer
 * ready for message boxes; one uses real key events in a modal loop.
 */
#include "outline/structure/levelchangedialog.h"
#include "outline/structure/leveldetailsdialog.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"

#include "structuredialogs_support.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
using Details = qmLevelDetailsDialog;

// The dialog on a level, filled as when it is shown.
std::unique_ptr<Details> OpenLevelDetails(qmLevelDefinition& level)
{
    // The dialog keeps working on the caller's level and writes to it on OK, so the level has to
    // outlive the dialog. The tests declare it first for that reason.
    std::unique_ptr<Details> dialog(new Details(&level, nullptr));
    dialog->InitDialog();
    return dialog;
}

// Looks for id and class together, because the restart level box shares its id with the "At level"
// choice and a search by id alone could find the wrong control. The result -99 means that no such
// box exists.
int LevelDetailsSpin(wxWindow* dialog, int id)
{
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetId() == id)
            if (auto* spin = wxDynamicCast(child, wxSpinCtrl))
                return spin->GetValue();
    return -99;
}

// Does nothing when no box matches.
void SetLevelDetailsSpin(wxWindow* dialog, int id, int value)
{
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetId() == id)
            if (auto* spin = wxDynamicCast(child, wxSpinCtrl))
                spin->SetValue(value);
}
} // namespace

TEST(LevelDetailsDialog, TransfersAsATable)
{
    // The low bits pick the style: 0x1, 0x2, 0x4, 0x8 and 0x10 are entries 0 to 4. For the
    // restart, 0x100 is never, 0x80 every section and 0x200 at a level. With both 0x80 and 0x200
    // set, every section wins and 0x200 is dropped on OK, so 0x281 becomes 0x81. With none set,
    // never is shown and its bit is added: 0x468 becomes 0x568. The bit 0x2000 is not kept, while
    // 0x800 and 0x1000 are.
    struct Case
    {
        int format;
        int styleIndex;      // shown
        int restartChoiceId; // shown
        int stored;          // after OK without changes
    };
    const Case cases[] = {
        {0x101, 0, Details::ID_NEVER_RESTART, 0x101},
        {0x80 | 0x4, 2, Details::ID_RESTART_EVERY_SECTION, 0x84},
        {0x80 | 0x200 | 0x1, 0, Details::ID_RESTART_EVERY_SECTION, 0x81},
        {0x200 | 0x10, 4, Details::ID_RESTART_AT_LEVEL, 0x210},
        {0x800 | 0x2000 | 0x101, 0, Details::ID_NEVER_RESTART, 0x901},
        {0x468, 3, Details::ID_NEVER_RESTART, 0x568},
        {0x1000 | 0x2, 1, Details::ID_NEVER_RESTART, 0x1102},
        // No style matches: nothing selected, and OK keeps the old (empty) style bits.
        {0x80, -1, Details::ID_RESTART_EVERY_SECTION, 0x80},
        {0x3 | 0x100, -1, Details::ID_NEVER_RESTART, 0x103},
    };
    // The labels go with the ids into the lookup, since an id alone does not always name one
    // control.
    const wxString restartLabels[] = {"Ne&ver", "At &every section", "At &level"};
    for (const Case& c : cases)
    {
        qmLevelDefinition level(0, "Chapter", c.format);
        std::unique_ptr<Details> dialog = OpenLevelDetails(level);
        auto* styles = wxDynamicCast(dialog->FindWindow(Details::ID_NUMBERING_STYLE), wxComboBox);
        ASSERT_NE(nullptr, styles);
        EXPECT_EQ(c.styleIndex, styles->GetSelection()) << std::hex << c.format;
        const int restartIds[] = {Details::ID_NEVER_RESTART, Details::ID_RESTART_EVERY_SECTION,
                                  Details::ID_RESTART_AT_LEVEL};
        // All three choices are checked, so a second one left selected would fail as well.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(restartIds[i] == c.restartChoiceId,
                      StructureCheckValue(dialog.get(), restartIds[i], restartLabels[i]))
                << std::hex << c.format << " " << restartLabels[i];
        EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));
        EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
        EXPECT_EQ(c.stored, level.GetNumberingFormat()) << std::hex << c.format;
        // A pass through the dialog without changes must also leave the default label flags alone.
        EXPECT_EQ(0x37, level.GetLabelFlags());
    }
}

TEST(LevelDetailsDialog, LabelFlagsRestartLevelAndStartNumber)
{
    qmLevelDefinition level;
    // OK refuses a level without a name, so one is set to let the values through.
    level.SetSectionName("Scene");
    std::unique_ptr<Details> dialog = OpenLevelDetails(level);

    // The default label flags 0x37: every column box, and of the card boxes title and number.
    EXPECT_TRUE(StructureCheckValue(dialog.get(), Details::ID_COLUMN_SECTION_NAME));
    EXPECT_TRUE(StructureCheckValue(dialog.get(), Details::ID_COLUMN_SECTION_TITLE, "section t&itle"));
    EXPECT_TRUE(StructureCheckValue(dialog.get(), Details::ID_COLUMN_SECTION_TITLE, "section n&umber"));
    EXPECT_FALSE(StructureCheckValue(dialog.get(), Details::ID_CARD_SECTION_NAME));
    EXPECT_TRUE(StructureCheckValue(dialog.get(), Details::ID_CARD_SECTION_TITLE, "section t&itle"));
    EXPECT_TRUE(StructureCheckValue(dialog.get(), Details::ID_CARD_SECTION_TITLE, "section n&umber"));
    EXPECT_FALSE(StructureCheckValue(dialog.get(), Details::ID_PAGE_BREAK));
    EXPECT_EQ(1, LevelDetailsSpin(dialog.get(), Details::ID_RESTART_AT_LEVEL));

    // The start number box follows the start-from box.
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), Details::ID_START_NUMBER));
    SetStructureCheck(dialog.get(), Details::ID_START_FROM, true);
    EXPECT_TRUE(StructureControlEnabled(dialog.get(), Details::ID_START_NUMBER));
    SetStructureCheck(dialog.get(), Details::ID_START_FROM, false);

    SetStructureCheck(dialog.get(), Details::ID_COLUMN_SECTION_NAME, false);
    SetStructureCheck(dialog.get(), Details::ID_CARD_SECTION_NAME, true);
    SetStructureCheck(dialog.get(), Details::ID_PAGE_BREAK, true);
    SetStructureCheck(dialog.get(), Details::ID_LEFT_BRACKET, true);
    SetStructureCheck(dialog.get(), Details::ID_PERIOD, true);
    SetLevelDetailsSpin(dialog.get(), Details::ID_RESTART_AT_LEVEL, 3);
    // The box is disabled again at this point; setting it from code works all the same.
    SetLevelDetailsSpin(dialog.get(), Details::ID_START_NUMBER, 40);
    SetStructureText(dialog.get(), Details::ID_SEPARATOR, " - ");
    SetStructureText(dialog.get(), Details::ID_SECTION_STYLE, "Heading 2");
    SelectStructureEntry(dialog->FindWindow(Details::ID_NUMBERING_STYLE), 3);
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));

    // Starting from 0x37, clearing the column name takes away 0x4, leaving 0x33. The card name and
    // the page break add 0x8 and 0x40, which makes 0x7B.
    EXPECT_EQ(0x7B, level.GetLabelFlags());
    // 0x8 is style entry 3, 0x20 and 0x400 come from the bracket and period boxes, and 0x100 is
    // the untouched choice never to restart.
    EXPECT_EQ(0x8 | 0x20 | 0x400 | 0x100, level.GetNumberingFormat());
    // The box counts levels from 1 and the definition from 0, so 3 is stored as 2. It is stored
    // although the restart choice is still never.
    EXPECT_EQ(2, level.GetRestartLevel());
    // Stored although the box was greyed.
    EXPECT_EQ(40, level.GetStartNumber());
    EXPECT_EQ(" - ", level.GetSeparator());
    EXPECT_EQ("Heading 2", level.GetSectionStyle());
}

TEST(LevelDetailsDialog, EmptyNameIsRefusedAfterWritingTheOtherFields)
{
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmLevelDefinition level;
    std::unique_ptr<Details> dialog = OpenLevelDetails(level);
    SetStructureText(dialog.get(), Details::ID_DESCRIPTION, "the middle");
    // Gives the code a known value other than wxID_OK, so the check below can tell that the dialog
    // was not accepted.
    dialog->SetReturnCode(0);
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_OK));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Please enter a section name.", answers.GetShown()[0].message);
    EXPECT_EQ("Level Properties", answers.GetShown()[0].title);
    EXPECT_NE(wxID_OK, dialog->GetReturnCode());
    // The level is written before the name is checked, so a refusal does not undo the other
    // fields. A caller that needs the old values must keep its own copy.
    EXPECT_EQ("the middle", level.GetDescription());

    RecordingStructureHelp help;
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_HELP));
    ASSERT_EQ(1u, help.m_topics.size());
    EXPECT_EQ(1079, help.m_topics[0]);
}

TEST(LevelDetailsDialog, TextsAndHelp)
{
    qmLevelDefinition level;
    std::unique_ptr<Details> dialog = OpenLevelDetails(level);
    EXPECT_EQ("Level Properties", dialog->GetTitle());
    EXPECT_EQ(Details::ID_LEVEL_DETAILS_DIALOG, dialog->GetId());
    EXPECT_EQ(wxString("qmLevelDetailsDialog"), dialog->GetClassInfo()->GetClassName());
    auto* styles = wxDynamicCast(dialog->FindWindow(Details::ID_NUMBERING_STYLE), wxComboBox);
    // An ASSERT, because entry 4 is read next and must exist.
    ASSERT_EQ(5u, styles->GetCount());
    EXPECT_EQ("Lower case Roman numerals (i, ii, iii ...)", styles->GetString(4));
    wxWindow* left = dialog->FindWindow(Details::ID_LEFT_BRACKET);
    EXPECT_EQ("Add a left bracket before the number.", left->GetHelpText());
    EXPECT_EQ("Add a left bracket before the number.", left->GetToolTipText());
    EXPECT_EQ("Never restart numbering at section boundaries.",
              FindStructureControl(dialog.get(), Details::ID_NEVER_RESTART)->GetHelpText());
}

namespace
{
// Settings with tool tips switched off, installed while it lives.
class LevelDialogsNoToolTips : public qmPlotweaveServices
{
public:
    // Installs itself as the services in force and remembers those it replaces. The destructor
    // puts them back, so such objects must end in the reverse order of their making, as locals do.
    LevelDialogsNoToolTips() { m_previous = qmSetPlotweaveServices(this); }
    ~LevelDialogsNoToolTips() override { qmSetPlotweaveServices(m_previous); }
    bool ReadSettingBool(const wxString& key, bool defaultValue) const override
    {
        // Only this one key is overridden; every other setting gets the caller's default.
        return key == "Misc/ShowToolTips" ? false : defaultValue;
    }

private:
    qmPlotweaveServices* m_previous;
};
} // namespace

TEST(LevelDetailsDialog, ToolTipsFollowTheSetting)
{
    // Declared before the dialog, so the setting is in force while the dialog is built and until
    // it is gone.
    LevelDialogsNoToolTips settings;
    EXPECT_FALSE(Details::ShowToolTips());
    qmLevelDefinition level;
    std::unique_ptr<Details> dialog = OpenLevelDetails(level);
    wxWindow* name = dialog->FindWindow(Details::ID_SECTION_NAME);
    // The setting silences the tool tip alone; the help text is still there.
    EXPECT_EQ("The name for this level.", name->GetHelpText());
    EXPECT_EQ("", name->GetToolTipText());
}

TEST(LevelChangeDialog, RangesAndAnswers)
{
    // A difference above 0 means added levels, and 0 is treated like a deletion. When deleting,
    // the last possible start is count + difference + 1, so 5 levels less 2 give 5 - 2 + 1 = 4.
    // The result never falls below 1: for 1 level and -3 it would be -1. When adding, the maximum
    // is the count itself, since the second choice covers the place after the last level.
    struct Case
    {
        int difference, count;
        int minimum, maximum;
        bool secondShown;
        const char* message;
        const char* third;
    };
    const Case cases[] = {
        {-2, 5, 1, 4, false, "Levels have been deleted from the structure definition,\nso levels must be deleted",
         "From level"},
        {-1, 1, 1, 1, false, "Levels have been deleted", "From level"},
        {-3, 1, 1, 1, false, "Levels have been deleted", "From level"},
        {0, 2, 1, 3, false, "Levels have been deleted", "From level"},
        {2, 3, 1, 3, true, "Levels have been added to the structure definition,\nso levels must be added",
         "Before level"},
    };
    for (const Case& c : cases)
    {
        qmLevelChangeDialog dialog(c.difference, c.count, nullptr);
        auto* box = wxDynamicCast(dialog.FindWindow(qmLevelChangeDialog::ID_LEVEL), wxSpinCtrl);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(c.minimum, box->GetMin()) << c.difference << "/" << c.count;
        EXPECT_EQ(c.maximum, box->GetMax()) << c.difference << "/" << c.count;
        EXPECT_EQ(c.secondShown, dialog.FindWindow(qmLevelChangeDialog::ID_SECOND_CHOICE)->IsShown());
        auto* message = wxDynamicCast(dialog.FindWindow(qmLevelChangeDialog::ID_MESSAGE), wxStaticText);
        EXPECT_TRUE(message->GetLabel().StartsWith(c.message)) << message->GetLabel();
        EXPECT_EQ(c.third, dialog.FindWindow(qmLevelChangeDialog::ID_THIRD_CHOICE)->GetLabel());
    }

    // Answers: the first choice 1, the second C + 1, the third the box.
    struct Answer
    {
        int difference, count, choiceId, boxValue, answer;
    };
    // The box counts only with the third choice: in the first row it holds 3 and the answer is
    // still 1. In the second row the answer is 3 + 1 = 4, the place after the last level.
    const Answer answers[] = {
        {-2, 5, qmLevelChangeDialog::ID_FIRST_CHOICE, 3, 1},
        {2, 3, qmLevelChangeDialog::ID_SECOND_CHOICE, 2, 4},
        {2, 3, qmLevelChangeDialog::ID_THIRD_CHOICE, 2, 2},
        {-2, 5, qmLevelChangeDialog::ID_THIRD_CHOICE, 4, 4},
    };
    for (const Answer& a : answers)
    {
        qmLevelChangeDialog dialog(a.difference, a.count, nullptr);
        dialog.InitDialog();
        SetStructureCheck(&dialog, a.choiceId, true);
        wxDynamicCast(dialog.FindWindow(qmLevelChangeDialog::ID_LEVEL), wxSpinCtrl)->SetValue(a.boxValue);
        EXPECT_TRUE(qmClickButton(&dialog, wxID_OK));
        EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
        EXPECT_EQ(a.answer, dialog.GetLevel()) << a.difference << "/" << a.count << "/" << a.choiceId;
    }
}

TEST(LevelChangeDialog, EnterAnswersWithTheChoiceShown)
{
    // A brand-new sheet asks this as its first question; the writer presses Enter to accept the choice, with
    // the first choice holding the focus as the dialog opens.
    for (int difference : {2, -1})
    {
        qmLevelChangeDialog dialog(difference, 3, nullptr);
        // The callback runs inside the modal loop, so the key press goes through the normal focus
        // and default button handling, which a direct click on OK would bypass.
        const int result = qmRunModalWithRealEvents(dialog, [](wxDialog&) {
            qmPressKey(WXK_RETURN);
            qmSettleWindows();
        });
        EXPECT_EQ(wxID_OK, result) << difference;
        // Nothing was chosen by hand, so 1 shows that the first choice is selected from the start,
        // for adding and deleting alike.
        EXPECT_EQ(1, dialog.GetLevel()) << difference;
    }
}

TEST(LevelChangeDialog, DeletionPastTheLastLevelIsRefused)
{
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmLevelChangeDialog dialog(-2, 5, nullptr);
    dialog.InitDialog();
    SetStructureCheck(&dialog, qmLevelChangeDialog::ID_THIRD_CHOICE, true);
    // The box itself stops at 4; a wider range shows what the check guards.
    auto* box = wxDynamicCast(dialog.FindWindow(qmLevelChangeDialog::ID_LEVEL), wxSpinCtrl);
    // Deleting 2 levels from level 5 would need a level 6, but there are only 5. The range has to
    // be widened before the value is set, or the box would hold it at 4 and the check on OK would
    // not be reached.
    box->SetRange(1, 10);
    box->SetValue(5);
    dialog.SetReturnCode(0);
    EXPECT_TRUE(qmClickButton(&dialog, wxID_OK));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Sorry, you can't delete 2 levels from level 5", answers.GetShown()[0].message);
    EXPECT_EQ("Level Deletion", answers.GetShown()[0].title);
    EXPECT_NE(wxID_OK, dialog.GetReturnCode());

    RecordingStructureHelp help;
    // The refused OK left the dialog usable, so the help button can be tried on the same one.
    qmClickButton(&dialog, wxID_HELP);
    ASSERT_EQ(1u, help.m_topics.size());
    EXPECT_EQ(1078, help.m_topics[0]);
}
