/*
 * Exercises the column editor panel through its real controls, inside a frame that is never shown.
 * A test loads a wbColumnDefinition with SetColumn, changes texts or list selections as a user
 * would, then commits and inspects the definition the panel holds. The commit goes through
 * TransferDataFromWindow, so edits in the controls count only after it. The last test covers which
 * controls are enabled for a given mix of flags, column protection and loaded column.
 */
#include "recorddb/columneditorpanel.h"
#include "schemadialogs_support.h"
#include "support/dialoganswerer.h"
#include "values/objectset.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace
{
class ColumnEditorPanelTest : public ::testing::Test
{
protected:
    ColumnEditorPanelTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "column editor");
        m_panel = new wbColumnEditorPanel(m_frame, 20130);
        // All flags are granted here, so a control that is disabled in a test is disabled by the
        // column or the selection, until a test narrows the flags itself.
        m_panel->SetFlags(wbSCHEMA_EDITOR_ALL);
    }
    // Destroy is the wxWidgets way to end a top-level window, and it takes the child panel along.
    // The panel must therefore not be deleted separately.
    ~ColumnEditorPanelTest() override { m_frame->Destroy(); }

    // Loads the column, types into the fields, and commits.
    const wbColumnDefinition& Commit() 
    {
        // Only this transfer moves the control contents into the definition. Callers must have
        // loaded a column and set the field texts beforehand.
        m_panel->TransferDataFromWindow();
        return m_panel->GetColumn();
    }

    wxFrame* m_frame;
    wbColumnEditorPanel* m_panel;
};
} // namespace

TEST_F(ColumnEditorPanelTest, ControlsTablesAndLabels)
{
    // The id 21012 is not in this list. FindWindow searches nested children too, so the check does
    // not depend on how the controls are laid out.
    const int ids[] = {21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010, 21011, 21013, 21014, 21015};
    for (int id : ids)
        EXPECT_NE(m_panel->FindWindow(id), nullptr) << id;
    EXPECT_EQ(m_panel->GetName(), "panel");
    // Asserted, not just expected, because reading entry 4 of a shorter list would be out of
    // range.
    ASSERT_EQ(m_panel->GetTypeList()->GetCount(), 5u);
    EXPECT_EQ(m_panel->GetTypeList()->GetString(4), "Media set");
    EXPECT_EQ(m_panel->GetConstraintList()->GetCount(), 7u);
    EXPECT_EQ(m_panel->GetConstraintList()->GetString(6), "Date range");
    // List positions and type values differ and are not even in the same order: position 3 gives
    // 13 while position 4 gives 10. A list selection must pass through GetTypeFromIndex before it
    // is used as a type.
    const int types[] = {1, 4, 7, 13, 10};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_panel->GetTypeFromIndex(i), types[i]);
    // An index of -1 is what a wxWidgets list reports when nothing is selected, and it maps to
    // type 0.
    EXPECT_EQ(m_panel->GetTypeFromIndex(-1), 0);
    EXPECT_EQ(m_panel->GetConstraintFromIndex(5), wbCONSTRAINT_DOUBLE_RANGE);
    EXPECT_EQ(m_panel->GetTypeLabel(wbCOLUMN_TYPE_BOOL), "Boolean");
    // A type value can exist without a label; the lookup then answers an empty string.
    EXPECT_EQ(m_panel->GetTypeLabel(wbCOLUMN_TYPE_DATETIME), "");
    EXPECT_EQ(m_panel->GetConstraintLabel(wbCONSTRAINT_MULTILINE), "Multiline");
    EXPECT_EQ(m_panel->GetDisplayNameField()->GetHelpText(), "The name that will be displayed to the user.");
    // The maximum field explains itself by tooltip alone, while the display name field has help
    // text.
    EXPECT_EQ(m_panel->GetMaximumField()->GetHelpText(), "");
    ASSERT_NE(m_panel->GetMaximumField()->GetToolTip(), nullptr);
    EXPECT_EQ(m_panel->GetMaximumField()->GetToolTip()->GetTip(), "Maximum value.");
}

TEST_F(ColumnEditorPanelTest, ShowsAColumnWithItsChoiceSelected)
{
    wxArrayString choices;
    choices.push_back("A");
    choices.push_back("B");
    // The default "B" is the second of the two choices, which is why the choices box is expected
    // to select index 1 below.
    wbColumnDefinition column("kind", "Kind", "B", choices, wbCONSTRAINT_CHOICE);
    column.SetHelp("What sort");
    column.SetControlWidth(90);
    m_panel->SetColumn(column);
    EXPECT_TRUE(m_panel->HasColumn());
    EXPECT_EQ(m_panel->GetNameField()->GetValue(), "kind");
    EXPECT_EQ(m_panel->GetDisplayNameField()->GetValue(), "Kind");
    EXPECT_EQ(m_panel->GetHelpField()->GetValue(), "What sort");
    EXPECT_EQ(m_panel->GetWidthField()->GetValue(), "90");
    // The height was never set on the column, so the field shows the default of -1.
    EXPECT_EQ(m_panel->GetHeightField()->GetValue(), "-1");
    EXPECT_TRUE(m_panel->GetVisibleCheckBox()->GetValue());
    EXPECT_EQ(m_panel->GetChoicesBox()->GetCount(), 2u);
    EXPECT_EQ(m_panel->GetChoicesBox()->GetSelection(), 1);
    EXPECT_EQ(m_panel->GetDefaultValueField()->GetValue(), "B");
    EXPECT_EQ(m_panel->GetTypeList()->GetStringSelection(), "String");
    EXPECT_EQ(m_panel->GetConstraintList()->GetStringSelection(), "Choice");

    m_panel->GetDisplayNameField()->SetValue("Sort");
    // No number can be read from "wide", so the commit stores a width of 0 and does not keep the
    // earlier 90.
    m_panel->GetWidthField()->SetValue("wide");
    const wbColumnDefinition& committed = Commit();
    EXPECT_EQ(committed.GetDisplayName(), "Sort");
    EXPECT_EQ(committed.GetControlWidth(), 0);
    EXPECT_EQ(committed.GetChoices().size(), 2u);
    EXPECT_EQ(committed.GetStoredDefaultValue().GetString(), "B");
    // The stored default is a variant without a name, so code that reads it cannot rely on the
    // name to find its column.
    EXPECT_TRUE(committed.GetStoredDefaultValue().GetName().empty());
}

TEST_F(ColumnEditorPanelTest, RangeTextsAreParsedAndResetWithTheConstraint)
{
    m_panel->SetColumn(wbColumnDefinition("n", "N", 1L, 3, 9));
    EXPECT_EQ(m_panel->GetMinimumField()->GetValue(), "3");
    // Parsing takes the leading digits, so "12abc" gives 12. An empty text gives 0 and does not
    // fall back to the earlier maximum of 9.
    m_panel->GetMinimumField()->SetValue("12abc");
    m_panel->GetMaximumField()->SetValue("");
    EXPECT_EQ(Commit().GetIntegerRangeMin(), 12);
    EXPECT_EQ(m_panel->GetColumn().GetIntegerRangeMax(), 0);

    m_panel->SetColumn(wbColumnDefinition("r", "R", 0.5, 0.25, 2.0));
    EXPECT_EQ(m_panel->GetMinimumField()->GetValue(), "0.250000");
    // Entry 0 removes the constraint. The commit must then also reset the bounds, so 0.25 and 2.0
    // both become 0.0 although their texts were never edited by the test.
    SelectSchemaDialogEntry(m_panel->GetConstraintList(), 0);
    EXPECT_EQ(Commit().GetConstraint(), wbCONSTRAINT_NONE);
    EXPECT_EQ(m_panel->GetColumn().GetDoubleRangeMin(), 0.0);
    EXPECT_EQ(m_panel->GetColumn().GetDoubleRangeMax(), 0.0);

    wbColumnDefinition dated("d", "D", "", wbCONSTRAINT_DATE_RANGE);
    // The value is milliseconds since 1970 in UTC. It ends in 000, so the text with whole seconds
    // loses nothing and the round trip below can be exact. The maximum is left unset and shows as
    // an empty field.
    dated.SetDateRangeMin(wxDateTime(wxLongLong(1797228172000LL)));
    m_panel->SetColumn(dated);
    EXPECT_EQ(m_panel->GetMinimumField()->GetValue(), "2026-12-14T06:02:52Z");
    EXPECT_EQ(m_panel->GetMaximumField()->GetValue(), "");
    // The maximum is typed in the locale's own date format, while the untouched minimum is still
    // in ISO form. One commit has to parse both.
    m_panel->GetMaximumField()->SetValue(wxDateTime(15, wxDateTime::Dec, 2026, 8, 0, 0).Format("%c"));
    Commit();
    EXPECT_EQ(m_panel->GetColumn().GetDateRangeMin().GetValue(), wxLongLong(1797228172000LL));
    EXPECT_EQ(m_panel->GetColumn().GetDateRangeMax(), wxDateTime(15, wxDateTime::Dec, 2026, 8, 0, 0));
}

TEST_F(ColumnEditorPanelTest, DefaultValuesByType)
{
    struct Case
    {
        // This is a position in the type list, not a column type value.
        int typeIndex;
        const char* text;
        const char* valueType;
        const char* valueText;
    } cases[] = {
        {0, "plain", "string", "plain"},
        {1, "42nd", "long", "42"},
        {1, "", "long", "0"},
        {2, "TRUE", "bool", "1"},
        {2, "Yes", "bool", "1"},
        {2, "1", "bool", "1"},
        {2, "y", "bool", "0"},
        {2, "", "bool", "0"},
        {3, "ignored", "objectset", ""},
        {4, "ignored", "objectset", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.typeIndex << " '" << c.text << "'");
        // Each case starts again from a plain string column, so no type or default is carried over
        // from the case before. Numbers are read from leading digits, hence "42nd" gives 42. For
        // booleans "TRUE", "Yes" and "1" count as true, while "y" and an empty text are false.
        m_panel->SetColumn(wbColumnDefinition("c", "C", "", wbCONSTRAINT_NONE));
        SelectSchemaDialogEntry(m_panel->GetTypeList(), c.typeIndex);
        m_panel->GetDefaultValueField()->SetValue(c.text);
        const wxVariant value = Commit().GetStoredDefaultValue();
        EXPECT_EQ(value.GetType(), c.valueType);
        // Object sets are compared by their element count, since the typed text is ignored for
        // them. The wrapper takes a non-const pointer, hence the cast on the local copy.
        if (value.GetType() == "objectset")
            EXPECT_EQ(wxObjectSetVariant(const_cast<wxVariant*>(&value)).GetCount(), 0u);
        else
            EXPECT_EQ(value.MakeString(), c.valueText);
    }
    wbColumnDefinition flag("f", "F", wxVariant(true), wbCOLUMN_TYPE_BOOL, wbCONSTRAINT_NONE);
    m_panel->SetColumn(flag);
    EXPECT_EQ(m_panel->GetDefaultValueField()->GetValue(), "1");
    // A null default must show as empty text.
    m_panel->SetColumn(wbColumnDefinition("i", "I", wxVariant(), wbCOLUMN_TYPE_IMAGE, wbCONSTRAINT_NONE));
    EXPECT_EQ(m_panel->GetDefaultValueField()->GetValue(), "");
}

TEST_F(ColumnEditorPanelTest, PictureTypesGetTheTallControl)
{
    m_panel->SetColumn(wbColumnDefinition("c", "C", "", wbCONSTRAINT_NONE));
    // The order alternates between the two tall types and the others, so every step has to change
    // the height: -1 to 180, back to -1, and so on. This proves that the height is also reset when
    // a tall type is left.
    struct Case
    {
        int typeIndex;
        const char* height;
    } cases[] = {{3, "180"}, {0, "-1"}, {4, "180"}, {2, "-1"}};
    for (const Case& c : cases)
    {
        SelectSchemaDialogEntry(m_panel->GetTypeList(), c.typeIndex);
        EXPECT_EQ(m_panel->GetHeightField()->GetValue(), c.height) << c.typeIndex;
    }
}

TEST_F(ColumnEditorPanelTest, ChoicesAreAddedAndDeleted)
{
    qmDialogAnswerer answers;
    m_panel->SetColumn(wbColumnDefinition("c", "C", "", wbCONSTRAINT_CHOICE));
    // The answers are queued before the clicks because each click opens a prompt. A repeated "red"
    // is accepted and the empty text is dropped, so three prompts leave two choices.
    answers.Answer(TypeIntoPrompt("red")).Answer(TypeIntoPrompt("red")).Answer(TypeIntoPrompt(""));
    for (int i = 0; i < 3; ++i)
        ClickSchemaDialogButton(m_panel, wbColumnEditorPanel::ID_ADD_CHOICE);
    ASSERT_EQ(answers.GetShownCount(), 3u);
    EXPECT_EQ(answers.GetShown()[0].title, "New Choice Value");
    EXPECT_EQ(m_panel->GetChoicesBox()->GetCount(), 2u);
    // Adding choices selects none of them, and deleting needs a selection.
    EXPECT_FALSE(SchemaDialogControlEnabled(m_panel, wbColumnEditorPanel::ID_DELETE_CHOICE));
    m_panel->GetChoicesBox()->SetSelection(0);
    EXPECT_TRUE(SchemaDialogControlEnabled(m_panel, wbColumnEditorPanel::ID_DELETE_CHOICE));
    ClickSchemaDialogButton(m_panel, wbColumnEditorPanel::ID_DELETE_CHOICE);
    EXPECT_EQ(m_panel->GetChoicesBox()->GetCount(), 1u);
    EXPECT_EQ(Commit().GetChoices().size(), 1u);
}

TEST_F(ColumnEditorPanelTest, EnablingFollowsFlagsAndProtection)
{
    const int widthAndHeight[] = {21013, 21015};
    // With no column loaded these controls stay disabled even though all flags are set.
    m_panel->ClearColumn();
    for (int id : {21002, 21004, 21005, 21014})
        EXPECT_FALSE(SchemaDialogControlEnabled(m_panel, id)) << id;

    wbColumnDefinition guarded("name", "Name", "", wbCONSTRAINT_NONE);
    // Protection blocks one group of controls and leaves the other editable, although the flags
    // still allow everything.
    guarded.SetProtected(true);
    m_panel->SetColumn(guarded);
    for (int id : {21001, 21002, 21003, 21004, 21007, 21008})
        EXPECT_FALSE(SchemaDialogControlEnabled(m_panel, id)) << id;
    for (int id : {21005, 21006, 21009, 21010, 21014})
        EXPECT_TRUE(SchemaDialogControlEnabled(m_panel, id)) << id;

    wxArrayString choices;
    choices.push_back("x");
    // With only the visibility flag, the ten controls listed first are locked, while 21011, 21013,
    // 21014 and 21015 remain usable.
    m_panel->SetFlags(wbSCHEMA_EDITOR_EDIT_VISIBILITY);
    m_panel->SetColumn(wbColumnDefinition("c", "C", "x", choices, wbCONSTRAINT_CHOICE));
    for (int id : {21001, 21002, 21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010})
        EXPECT_FALSE(SchemaDialogControlEnabled(m_panel, id)) << id;
    EXPECT_TRUE(SchemaDialogControlEnabled(m_panel, 21014));
    EXPECT_TRUE(SchemaDialogControlEnabled(m_panel, 21011));
    for (int id : widthAndHeight)
        EXPECT_TRUE(SchemaDialogControlEnabled(m_panel, id)) << id;
    // Changing the flags takes effect on the column already loaded, without another SetColumn.
    m_panel->SetFlags(0);
    EXPECT_FALSE(SchemaDialogControlEnabled(m_panel, 21014));
}
