/*
 * Drives wbSchemasEditorDialog without a user: each test queues answers for the dialogs that are
 * about to appear, clicks a button by its id, then reads the lists, the schema copies and the
 * recorded edits. The fixture builds two schemas, and Open() turns them into a dialog with one
 * table for each. Answers must be queued before the click that needs them, because the nested
 * dialog runs inside that click. The recorded edits describe the net difference from what the
 * dialog was given, not a log of clicks. A separate test at the end checks the HTML view on its
 * own.
 */
#include "recorddb/schemaeditordialog.h"
#include "recorddb/schemaseditordialog.h"
#include "schemadialogs_support.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{
// A schema editor that records how it was made, for the class the schemas editor is told to use.
class RecordingSchemaEditor : public wbSchemaEditorDialog
{
public:
    // Static because the dialog creates the editor from its class info, so a test has no pointer
    // to the instance. The value outlives a test; read it only after an editor was opened in the
    // same test.
    static int s_lastFlags;
    int GetFlags() const override
    {
        // Calls the base so that the editor still works with its real flags; this override only
        // keeps a copy of them.
        s_lastFlags = wbSchemaEditorDialog::GetFlags();
        return s_lastFlags;
    }

private:
    wxDECLARE_DYNAMIC_CLASS(RecordingSchemaEditor);
};
int RecordingSchemaEditor::s_lastFlags = -1;
// Gives the class the run-time creation that SetSchemaEditorClass() relies on, which needs a
// default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(RecordingSchemaEditor, wbSchemaEditorDialog);

// Owns the schemas handed to the dialog and the frame that is its parent. Characters is entry 0
// and Props entry 1 in both lists, and the tests select by these numbers, so the order of the
// AddSchema() and AddTable() calls matters.
class SchemasEditorDialogTest : public ::testing::Test
{
protected:
    SchemasEditorDialogTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "owner");
        wbSchema* characters = new wbSchema("Characters", "character-name");
        // The markup is there so that a test can tell the stored description from the plain text
        // the HTML view shows.
        characters->SetDescription("<b>People</b> of the story");
        characters->AddStringColumn("character-name", "Name");
        m_schemas.AddSchema(characters);
        wbSchema* props = new wbSchema("Props", "prop");
        props->AddStringColumn("prop", "Prop");
        m_schemas.AddSchema(props);
    }
    ~SchemasEditorDialogTest() override
    {
        // Null when a test never called Open(). The dialog goes before the frame, which is its
        // parent.
        if (m_dialog)
            m_dialog->Destroy();
        m_frame->Destroy();
    }

    void Open(int flags = wbSCHEMA_EDITOR_ALL)
    {
        m_dialog = new wbSchemasEditorDialog;
        // Tables are added before Create(), so they are already known when the controls are built.
        // Each table uses the schema of the same name.
        m_dialog->AddTable("Characters", "Characters");
        m_dialog->AddTable("Props", "Props");
        m_dialog->Create(flags, m_schemas, m_frame);
    }

    // An answer for the schema editor: adds a key column, or cancels.
    static std::function<int(wxDialog*)> EditSchema(const wxString& description, bool ok)
    {
        // Captures by value, since the function is run after EditSchema() has returned.
        return [description, ok](wxDialog* dialog) {
            auto* editor = wxDynamicCast(dialog, wbSchemaEditorDialog);
            // A dialog of another kind, such as a message box, is answered with wxID_ABORT and
            // left untouched.
            if (!editor)
                return wxID_ABORT;
            editor->GetDescriptionField()->SetValue(description);
            // The answer returns a code instead of clicking OK, so the text is moved into the
            // editor's schema here. It happens for a cancel too, which lets the tests show that a
            // cancelled editor's changes are dropped.
            editor->TransferDataFromWindow();
            return ok ? wxID_OK : wxID_CANCEL;
        };
    }

    // Joins the entries in list order, for example "Characters,Props", so one comparison checks
    // names, count and order.
    wxString SchemaListText() const
    {
        wxString text;
        for (unsigned i = 0; i < m_dialog->GetSchemaList()->GetCount(); ++i)
            text += (i ? "," : "") + m_dialog->GetSchemaList()->GetString(i);
        return text;
    }

    // The caller's schemas. The dialog works on copies, so these must stay as the constructor made
    // them, even after edits.
    wbSchemas m_schemas;
    wxFrame* m_frame;
    wbSchemasEditorDialog* m_dialog = nullptr;
    qmDialogAnswerer m_answers;
};

wxString JoinNames(const wxArrayString& names)
{
    wxString text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + names[i];
    return text;
}
} // namespace

TEST_F(SchemasEditorDialogTest, ShowsCopiesAndCancelChangesNothing)
{
    Open();
    // All eight controls are looked up by number, so renumbering the ids breaks this test.
    for (int id = 20001; id <= 20008; ++id)
        EXPECT_NE(m_dialog->FindWindow(id), nullptr) << id;
    EXPECT_EQ(SchemaListText(), "Characters,Props");
    EXPECT_EQ(m_dialog->GetSchemaList()->GetSelection(), 0);
    EXPECT_EQ(m_dialog->GetTableList()->GetSelection(), 0);
    EXPECT_EQ(m_dialog->GetDescriptionView()->GetName(), "htmlWindow");
    EXPECT_EQ(m_dialog->GetDescriptionView()->ToText(), "People of the story");
    EXPECT_TRUE(m_dialog->GetDescriptionView()->HasFlag(wxBORDER_THEME));
    // Different pointers show that the dialog holds a copy and not the caller's object.
    EXPECT_NE(m_dialog->GetSchemas().GetSchema(0), m_schemas.GetSchema(0));

    m_answers.Answer(EditSchema("changed", false));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    EXPECT_EQ(m_dialog->GetSchemas().GetSchema(0)->GetDescription(), "<b>People</b> of the story");
    const wbSchemaEdits& edits = m_dialog->GetSchemaEdits();
    // A default-constructed wbSchemaEdits stands for no changes at all.
    EXPECT_TRUE(edits.IsEqual(wbSchemaEdits()));
}

TEST_F(SchemasEditorDialogTest, EditingPassesTheDialogFlagsAndCopiesBackOnOK)
{
    Open(wbSCHEMA_EDITOR_EDIT_SCHEMA | wbSCHEMA_EDITOR_ADD_SCHEMA);
    m_dialog->SetSchemaEditorClass(wxCLASSINFO(RecordingSchemaEditor));
    // Entry 0 is selected on opening, so Props has to be picked first.
    SelectSchemaDialogEntry(m_dialog->GetSchemaList(), 1);
    m_answers.Answer(EditSchema("Objects on stage", true));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    EXPECT_EQ(RecordingSchemaEditor::s_lastFlags, wbSCHEMA_EDITOR_EDIT_SCHEMA | wbSCHEMA_EDITOR_ADD_SCHEMA);
    EXPECT_EQ(m_answers.GetShown().back().title, "Edit Schema");
    EXPECT_EQ(m_dialog->GetSchemas().GetSchema(1)->GetDescription(), "Objects on stage");
    EXPECT_EQ(m_schemas.GetSchema(1)->GetDescription(), "");
    EXPECT_EQ(JoinNames(m_dialog->GetSchemaEdits().GetChangedSchemas()), "Props");

    // Edited with OK but left as it was: in no list.
    m_answers.Answer(EditSchema("Objects on stage", true));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    // An empty description is what Props began with. The schema leaves the changed list again,
    // which shows that the comparison is with the original and not with the previous edit.
    m_answers.Answer(EditSchema("", true));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    EXPECT_TRUE(m_dialog->GetSchemaEdits().GetChangedSchemas().empty());

    // An editor class that is no schema editor makes Edit do nothing.
    m_dialog->SetSchemaEditorClass(wxCLASSINFO(wxObject));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    // No answer was queued for the last click, so a dialog shown by it would have been counted
    // here.
    EXPECT_EQ(m_answers.GetUnexpectedCount(), 0);
}

// Names are compared with case: "Props" is refused as taken, while "props" is accepted next to it.
TEST_F(SchemasEditorDialogTest, NewSchemasAreAddedOnOKAndSelected)
{
    Open();
    m_dialog->SetSchemaEditorClass(wxCLASSINFO(RecordingSchemaEditor));
    m_answers.Answer(TypeIntoPrompt("Props"));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_SCHEMA);
    EXPECT_EQ(m_answers.GetShown().back().message, "Sorry, that name was already taken.");
    EXPECT_EQ(m_answers.GetShown().back().title, "New Schema");

    // Two answers for one click: the name prompt comes first, then the editor for the new schema.
    // Cancelling the editor drops the schema, so the count stays at 2.
    m_answers.Answer(TypeIntoPrompt("props")).Answer(EditSchema("lower case", false));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_SCHEMA);
    EXPECT_EQ(m_dialog->GetSchemas().GetCount(), 2u);

    m_answers.Answer(TypeIntoPrompt("props")).Answer(EditSchema("lower case", true));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_SCHEMA);
    EXPECT_EQ(RecordingSchemaEditor::s_lastFlags, wbSCHEMA_EDITOR_ALL);
    EXPECT_EQ(SchemaListText(), "Characters,Props,props");
    // The new schema is appended and selected, as entry 2 after Characters and Props.
    EXPECT_EQ(m_dialog->GetSchemaList()->GetSelection(), 2);
    EXPECT_EQ(m_dialog->GetDescriptionView()->ToText(), "lower case");
    EXPECT_EQ(JoinNames(m_dialog->GetSchemaEdits().GetAddedSchemas()), "props");
}

TEST_F(SchemasEditorDialogTest, TablesAddedAndDeleted)
{
    Open();
    m_answers.Answer(TypeIntoPrompt("Props"));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
    EXPECT_EQ(m_answers.GetShown().back().title, "New Table");
    EXPECT_EQ(m_answers.GetShown().back().message, "Sorry, that name was already taken.");

    // A new table takes the schema selected in the schema list, here Props.
    SelectSchemaDialogEntry(m_dialog->GetSchemaList(), 1);
    m_answers.Answer(TypeIntoPrompt("Weapons")).Answer(TypeIntoPrompt("Gone"));
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
    EXPECT_EQ(m_dialog->GetTableSchema("Weapons"), "Props");
    EXPECT_EQ(m_dialog->GetTableSchema("weapons"), "");
    EXPECT_EQ(m_dialog->GetTableList()->GetCount(), 4u);
    // Adding tables leaves the table selection where it was, unlike adding a schema.
    EXPECT_EQ(m_dialog->GetTableList()->GetSelection(), 0);

    // Entry 3 is Gone. Added and deleted within one session, it ends up in neither list of edits.
    SelectSchemaDialogEntry(m_dialog->GetTableList(), 3);
    m_answers.Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);
    EXPECT_EQ(m_answers.GetShown().back().title, "Delete Table");
    EXPECT_EQ(m_answers.GetShown().back().message, "Delete table Gone?");
    SelectSchemaDialogEntry(m_dialog->GetTableList(), 0);
    // The first click is answered with No and keeps the table; the second deletes it.
    m_answers.Answer(wxID_NO).Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);

    const wbSchemaEdits& edits = m_dialog->GetSchemaEdits();
    EXPECT_EQ(JoinNames(edits.GetDeletedTables()), "Characters");
    EXPECT_EQ(JoinNames(edits.GetAddedTables()), "Weapons");
    EXPECT_TRUE(edits.GetReservedList().empty());
}

TEST_F(SchemasEditorDialogTest, ATableMadeAgainWithAnotherSchemaIsReplaced)
{
    Open();
    // Characters deleted and made again with the Props schema, Props deleted and made again unchanged.
    for (const char* table : {"Characters", "Props"})
    {
        // Looked up anew in each round, because deleting and adding a table changes the positions.
        const int index = m_dialog->GetTableList()->FindString(table, true);
        SelectSchemaDialogEntry(m_dialog->GetTableList(), index);
        m_answers.Answer(wxID_YES);
        ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);
        SelectSchemaDialogEntry(m_dialog->GetSchemaList(), 1);
        m_answers.Answer(TypeIntoPrompt(table));
        ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE);
    }
    const wbSchemaEdits& edits = m_dialog->GetSchemaEdits();
    // Characters now has another schema, so it counts as both deleted and added. Props came back
    // with its old schema and is in neither list.
    EXPECT_EQ(JoinNames(edits.GetDeletedTables()), "Characters");
    EXPECT_EQ(JoinNames(edits.GetAddedTables()), "Characters");
}

TEST_F(SchemasEditorDialogTest, ASchemaInUseIsNotDeleted)
{
    Open();
    // While a table uses the schema the user gets a notice naming it, answered with OK, rather
    // than a yes-or-no question.
    m_answers.Answer(wxID_OK);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_SCHEMA);
    EXPECT_EQ(m_answers.GetShown().back().title, "Delete Schema");
    EXPECT_TRUE(m_answers.GetShown().back().message.Contains("Characters"));
    EXPECT_EQ(m_dialog->GetSchemas().GetCount(), 2u);

    // Once its table is gone the schema can go; the list then selects the first schema.
    SelectSchemaDialogEntry(m_dialog->GetTableList(), 1);
    m_answers.Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE);
    SelectSchemaDialogEntry(m_dialog->GetSchemaList(), 1);
    m_answers.Answer(wxID_YES);
    ClickSchemaDialogButton(m_dialog, wbSchemasEditorDialog::ID_DELETE_SCHEMA);
    EXPECT_EQ(m_answers.GetShown().back().message, "Delete schema Props?");
    EXPECT_EQ(SchemaListText(), "Characters");
    EXPECT_EQ(m_dialog->GetSchemaList()->GetSelection(), 0);
    const wbSchemaEdits& edits = m_dialog->GetSchemaEdits();
    EXPECT_EQ(JoinNames(edits.GetDeletedSchemas()), "Props");
    EXPECT_EQ(JoinNames(edits.GetDeletedTables()), "Props");
}

// Only the add flag is given, so editing and deleting schemas are off, while the table buttons
// work without a flag of their own.
TEST_F(SchemasEditorDialogTest, ButtonsFollowFlagsAndSelections)
{
    Open(wbSCHEMA_EDITOR_ADD_SCHEMA);
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_ADD_SCHEMA));
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA));
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_DELETE_SCHEMA));
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE));
    EXPECT_TRUE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE));
    // SetSelection() sends no event in wxWidgets, so the states checked next cannot come from a
    // selection event.
    m_dialog->GetSchemaList()->SetSelection(wxNOT_FOUND);
    m_dialog->GetTableList()->SetSelection(wxNOT_FOUND);
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_ADD_SCHEMA));
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_ADD_TABLE));
    EXPECT_FALSE(SchemaDialogControlEnabled(m_dialog, wbSchemasEditorDialog::ID_DELETE_TABLE));
}

TEST(CommonHtmlWindow, LoadsNothingFromOutsideTheText)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "html");
    auto* view = new wbCommonHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 60), wxBORDER_SIMPLE);
    EXPECT_TRUE(view->HasFlag(wxBORDER_SIMPLE));
    EXPECT_FALSE(view->HasFlag(wxBORDER_THEME));
    // An image is blocked whatever its address looks like: remote, local file, relative or in
    // memory. A jump within the page is still allowed.
    for (const char* url : {"http://example.invalid/a.png", "file:///etc/passwd", "picture.png", "memory:x.png"})
        EXPECT_EQ(view->OnOpeningURL(wxHTML_URL_IMAGE, url, nullptr), wxHTML_BLOCK) << url;
    EXPECT_EQ(view->OnOpeningURL(wxHTML_URL_PAGE, "#part", nullptr), wxHTML_OPEN);
    EXPECT_TRUE(view->SetPage("<p>Text <img src=\"file:///etc/passwd\"></p>"));
    // Trim(false) strips the left side only, so the space before the blocked image stays in the
    // expected text.
    EXPECT_EQ(view->ToText().Trim(false), "Text ");
    frame->Destroy();
}
