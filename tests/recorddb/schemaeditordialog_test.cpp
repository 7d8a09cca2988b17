/*
 * Drives the schema editor dialog through button and list events and checks what it does to the
 * schema it was opened on. A test fills m_schema, calls Open, queues answers for the prompts to
 * come and then clicks; the answerer also records the title and message of each dialog shown. Add,
 * rename, delete and move reach the schema at once, while the key column choice and the
 * description are carried over when the dialog transfers its data. Several checks rely on the key
 * choice having a blank entry first, so column i sits at index i + 1.
 */
#include "recorddb/schemaeditordialog.h"
#include "recorddb/schema.h"
#include "schemadialogs_support.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{
// Owns the windows of one test. The dialog works directly on m_schema through a pointer, so
// columns have to be added before Open if the controls are to show them from the start.
class SchemaEditorDialogTest : public ::testing::Test
{
protected:
    SchemaEditorDialogTest() { m_frame = new wxFrame(nullptr, wxID_ANY, "owner"); }
    ~SchemaEditorDialogTest() override
    {
        // Windows are released with Destroy, not delete, because wxWidgets may still have events
        // pending for them. The dialog is null if a test never called Open, and it goes before the
        // frame that is its parent.
        if (m_dialog)
            m_dialog->Destroy();
        m_frame->Destroy();
    }

    void Open(int flags = wbSCHEMA_EDITOR_ALL)
    {
        m_dialog = new wbSchemaEditorDialog(flags, &m_schema, m_frame);
    }

    // Joins the names from the schema, not from the list box, so a comparison shows what was
    // really stored, in order.
    wxString ColumnNames() const
    {
        wxString names;
        for (size_t i = 0; i < m_schema.GetColumns().GetCount(); ++i)
            names += (i ? "," : "") + m_schema.GetColumns().GetColumn(i)->GetName();
        return names;
    }

    // The answer is queued before the click because the prompt opens and closes while the click is
    // being handled. An empty name makes TypeIntoPrompt answer Cancel.
    void AddColumn(const wxString& name)
    {
        m_answers.Answer(TypeIntoPrompt(name));
        ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_ADD_COLUMN);
    }

    wbSchema m_schema{"Props", ""};
    wxFrame* m_frame;
    wbSchemaEditorDialog* m_dialog = nullptr;
    qmDialogAnswerer m_answers;
};
} // namespace

TEST_F(SchemaEditorDialogTest, ANewSchemaNeedsAColumnChosenAsKey)
{
    Open();
    // Writing the ids as numbers pins their values: renumbering the dialog's controls fails here.
    // Control 20124 exists but stays hidden.
    for (int id : {20101, 20102, 20103, 20104, 20123, 20124, 20125, 20126, 20127, 20128, 20129, 20130})
        EXPECT_NE(m_dialog->FindWindow(id), nullptr) << id;
    EXPECT_FALSE(m_dialog->FindWindow(20124)->IsShown());
    EXPECT_EQ(wxDynamicCast(m_dialog->FindWindow(20123), wxTextCtrl)->GetValue(), "Props");
    EXPECT_FALSE(m_dialog->GetColumnEditor()->HasColumn());
    for (int id : {20128, 20129, 20103, 20104, 20125})
        EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, id)) << id;
    // With no columns, the choice holds just its blank entry.
    EXPECT_EQ(m_dialog->GetKeyColumnChoice()->GetCount(), 1u);

    ClickSchemaDialogButton(m_dialog, wxID_OK);
    ASSERT_EQ(m_answers.GetShownCount(), 1u);
    EXPECT_EQ(m_answers.GetShown()[0].title, "Schema Editor");
    EXPECT_EQ(m_answers.GetShown()[0].message, "Please select a key column.");

    // The refused OK was dialog 0, so this prompt is number 1. The count is still 2 after the
    // final OK, which shows that no further message came up.
    AddColumn("prop-name");
    EXPECT_EQ(m_answers.GetShown()[1].title, "New Column");
    ASSERT_EQ(ColumnNames(), "prop-name");
    EXPECT_EQ(m_dialog->GetSelection(), 0);
    const wbColumnDefinition& shown = m_dialog->GetColumnEditor()->GetColumn();
    EXPECT_EQ(shown.GetDisplayName(), "prop-name");
    EXPECT_EQ(shown.GetType(), wbCOLUMN_TYPE_TEXT);
    EXPECT_EQ(m_dialog->GetColumnEditor()->GetTypeList()->GetStringSelection(), "String");
    EXPECT_EQ(m_dialog->GetColumnEditor()->GetConstraintList()->GetStringSelection(), "None");
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, 20125));

    m_dialog->GetDescriptionField()->SetValue("Things on stage");
    m_dialog->GetKeyColumnChoice()->SetSelection(1);
    ClickSchemaDialogButton(m_dialog, wxID_OK);
    EXPECT_EQ(m_answers.GetShownCount(), 2u);
    // The test never runs the dialog modally, so acceptance is read from the return code that OK
    // leaves behind.
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_schema.GetKeyColumn(), "prop-name");
    EXPECT_EQ(m_schema.GetDescription(), "Things on stage");
}

TEST_F(SchemaEditorDialogTest, NamesAreComparedExactlyAndTheLookupIgnoresCase)
{
    m_schema.AddStringColumn("name", "Name");
    Open();
    AddColumn("name");
    EXPECT_EQ(m_answers.GetShown().back().message, "Sorry, that name was already taken.");
    // Cancelling the prompt adds nothing. "Name" is then accepted beside "name" because the check
    // for a taken name is case-sensitive.
    AddColumn("");
    AddColumn("Name");
    EXPECT_EQ(ColumnNames(), "name,Name");
    // The lookup of the new name ignores letter case, so the earlier column is the one selected.
    EXPECT_EQ(m_dialog->GetSelection(), 0);
}

TEST_F(SchemaEditorDialogTest, RenamingTheKeyColumnKeepsItTheKey)
{
    m_schema.AddStringColumn("title", "Title");
    m_schema.AddStringColumn("size", "Size");
    m_schema.SetKeyColumn("title");
    Open();
    // The key is column 0, so it shows at index 1, behind the blank entry. Nothing is selected by
    // hand: Open has already selected the first column, and renaming acts on that.
    EXPECT_EQ(m_dialog->GetKeyColumnChoice()->GetSelection(), 1);
    // A column's own current name counts as taken too, so confirming the prompt unchanged is
    // refused.
    m_answers.Answer(TypeIntoPrompt("title"));
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_RENAME_COLUMN);
    EXPECT_EQ(m_answers.GetShown().back().title, "Rename Column");
    EXPECT_EQ(m_answers.GetShown().back().message, "Sorry, that name was already taken.");

    m_answers.Answer(TypeIntoPrompt("heading"));
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_RENAME_COLUMN);
    EXPECT_EQ(ColumnNames(), "heading,size");
    // The key is stored by name, so the rename has to update it as well, or the schema would point
    // at a column that no longer exists. The display name stays as it was.
    EXPECT_EQ(m_schema.GetKeyColumn(), "heading");
    EXPECT_EQ(m_schema.GetColumns().GetColumn(0)->GetDisplayName(), "Title");
    EXPECT_EQ(m_dialog->GetKeyColumnChoice()->GetStringSelection(), "heading");
}

TEST_F(SchemaEditorDialogTest, DeletingAsksAndRefusesTheKeyColumn)
{
    m_schema.AddStringColumn("title", "Title");
    m_schema.AddStringColumn("size", "Size");
    m_schema.SetKeyColumn("title");
    Open();
    m_answers.Answer(wxID_OK);
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_DELETE_COLUMN);
    EXPECT_EQ(m_answers.GetShown().back().title, "Delete Column");
    EXPECT_EQ(m_answers.GetShown().back().message, "Please select another key column before deleting this one.");

    // Column 1 isn't the key, so the dialog asks first; No leaves both columns in place. After Yes
    // the selection falls back to 0, and the key choice shrinks to the blank entry and title.
    SelectSchemaDialogEntry(m_dialog->GetColumnList(), 1);
    m_answers.Answer(wxID_NO);
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_DELETE_COLUMN);
    EXPECT_EQ(m_answers.GetShown().back().message, "Delete column definition \"size\"?");
    EXPECT_EQ(ColumnNames(), "title,size");
    m_answers.Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_DELETE_COLUMN);
    EXPECT_EQ(ColumnNames(), "title");
    EXPECT_EQ(m_dialog->GetSelection(), 0);
    EXPECT_EQ(m_dialog->GetKeyColumnChoice()->GetCount(), 2u);

    // The last column goes once it is no longer the key.
    m_dialog->GetKeyColumnChoice()->SetSelection(0);
    // SetSelection sends no event, and deletion checks the key held by the schema. Without this
    // transfer, title would still be the key and couldn't be deleted.
    m_dialog->TransferDataFromWindow();
    m_answers.Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_DELETE_COLUMN);
    EXPECT_EQ(ColumnNames(), "");
    EXPECT_EQ(m_dialog->GetSelection(), -1);
    EXPECT_FALSE(m_dialog->GetColumnEditor()->HasColumn());
    EXPECT_EQ(m_answers.GetUnexpectedCount(), 0);
}

TEST_F(SchemaEditorDialogTest, MovingDownAndUpRestoresTheOrderAndKeepsTypedText)
{
    m_schema.AddStringColumn("a", "A");
    m_schema.AddStringColumn("b", "B");
    m_schema.AddStringColumn("c", "C");
    m_schema.SetKeyColumn("a");
    Open();
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemaEditorDialog::ID_MOVE_UP));
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, wbSchemaEditorDialog::ID_MOVE_DOWN));
    // The typed text is still just in the field when the button is clicked. The move has to save
    // it to the column first, or reloading the editor at the new position would lose it.
    m_dialog->GetColumnEditor()->GetDisplayNameField()->SetValue("Typed");
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_MOVE_DOWN);
    EXPECT_EQ(ColumnNames(), "b,a,c");
    // The selection follows the moved column from 0 to 1, so the next click on move up acts on the
    // same column and restores the order.
    EXPECT_EQ(m_dialog->GetSelection(), 1);
    EXPECT_EQ(m_schema.GetColumns().GetColumn(1)->GetDisplayName(), "Typed");
    EXPECT_EQ(m_dialog->GetKeyColumnChoice()->GetStringSelection(), "a");
    ClickSchemaDialogButton(m_dialog, wbSchemaEditorDialog::ID_MOVE_UP);
    EXPECT_EQ(ColumnNames(), "a,b,c");
    EXPECT_EQ(m_schema.GetKeyColumn(), "a");

    SelectSchemaDialogEntry(m_dialog->GetColumnList(), 2);
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemaEditorDialog::ID_MOVE_DOWN));
    EXPECT_EQ(m_dialog->GetColumnEditor()->GetNameField()->GetValue(), "c");
}

TEST_F(SchemaEditorDialogTest, KeyColumnTransfers)
{
    m_schema.AddStringColumn("a", "A");
    m_schema.AddStringColumn("b", "B");
    m_schema.SetKeyColumn("b");
    Open();
    // Column b is at position 1, and the blank entry makes that index 2. Index 0 stores an empty
    // key and index 1 stores a.
    EXPECT_EQ(m_dialog->GetKeyColumnIndex(), 2);
    m_dialog->GetKeyColumnChoice()->SetSelection(0);
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(m_schema.GetKeyColumn(), "");
    m_dialog->GetKeyColumnChoice()->SetSelection(1);
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(m_schema.GetKeyColumn(), "a");
    // No selection at all differs from the blank entry: the transfer leaves the key at a instead
    // of clearing it.
    m_dialog->GetKeyColumnChoice()->SetSelection(wxNOT_FOUND);
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(m_schema.GetKeyColumn(), "a");
}

TEST_F(SchemaEditorDialogTest, ProtectedColumnsAndPermissions)
{
    m_schema.AddStringColumn("name", "Name")->SetProtected(true);
    m_schema.AddStringColumn("note", "Note");
    m_schema.SetKeyColumn("name");
    // Two limits overlap here. Column 0 is protected, so 20128 is disabled for it and becomes
    // enabled on the unprotected column 1. Control 20125 stays disabled on both, because the one
    // flag passed doesn't permit it.
    Open(wbSCHEMA_EDITOR_EDIT_COLUMN);
    for (int id : {20128, 20129, 20125, 20127, 20102})
        EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, id)) << id;
    SelectSchemaDialogEntry(m_dialog->GetColumnList(), 1);
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, 20128));
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, 20125));
    // Without the permission flag, a direct call is refused as well, so the rule doesn't rest on
    // disabled buttons alone.
    EXPECT_FALSE(m_dialog->EditSchemaDetails(m_dialog, 0, &m_schema));
}
