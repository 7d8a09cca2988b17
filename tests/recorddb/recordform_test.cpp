/*
 * Checks how the record form ties a table's columns to controls and carries values between them
 * and the database. The form tests show a small cast table, set a control from code, then send the
 * event or call the transfer that commits it, and compare the stored value, the control and the
 * command count. Edits made through the form go onto the fixture's command processor, so its count
 * tells whether something was written, while direct writes to the back end leave it unchanged. The
 * validator tests at the end need no database and build their own facets, columns and windows.
 */
#include "recordform_support.h"

#include "recorddb/art.h"
#include "recorddb/datacommand.h"
#include "recorddb/mediasetbrowser.h"
#include "recorddb/mediasetctrl.h"
#include "recorddb/validators.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "values/objectset.h"
#include "values/picturevariant.h"

#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/html/htmlwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace
{
using RecordFormTest = RecordFormFixture;

// A text validator on a clock the test sets.
class ClockedTextValidator : public wbTextValidator
{
public:
    ClockedTextValidator(wbViewTableBase* view, const wbColumnDefinition* column, const wxString& name)
        : wbTextValidator(view, column, name)
    {
    }
    ClockedTextValidator(const ClockedTextValidator& other) : wbTextValidator(other) {}
    // A window keeps a Clone of the validator it is given, not the object itself. Without this
    // override the control would hold a plain wbTextValidator and the test would lose its hold on
    // the clock.
    wxObject* Clone() const override { return new ClockedTextValidator(*this); }
    // Static, so that setting it also moves the clock of the clone a control owns.
    static long s_now;

protected:
    long GetClockSeconds() const override { return s_now; }
};
long ClockedTextValidator::s_now = 0;

void SendIdle(wxWindow* window)
{
    // Handing the idle event over directly lets a test pick the moment of the check instead of
    // waiting for the event loop.
    wxIdleEvent idle;
    idle.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(idle);
}
} // namespace

TEST_F(RecordFormTest, TheFormHasOneControlPerVisibleColumn)
{
    ShowCast({"Ann"});
    const struct
    {
        const char* column;
        const char* name;
        wxClassInfo* kind;
    } expected[] = {{"name", "text", wxCLASSINFO(wxTextCtrl)},       {"bio", "text", wxCLASSINFO(wxTextCtrl)},
                    {"role", "choice", wxCLASSINFO(wxChoice)},       {"mood", "comboBox", wxCLASSINFO(wxComboBox)},
                    {"age", "wxSpinCtrl", wxCLASSINFO(wxSpinCtrl)},  {"count", "text", wxCLASSINFO(wxTextCtrl)},
                    {"alive", "check", wxCLASSINFO(wxCheckBox)},     {"photos", "control", wxCLASSINFO(wxMediaSetCtrl)},
                    {"portrait", "control", wxCLASSINFO(wxMediaSetCtrl)}, {"things", "control", wxCLASSINFO(wxObjectSetCtrl)}};
    for (const auto& field : expected)
    {
        // The name must match exactly, while IsKindOf also accepts a class derived from the one in
        // the row.
        wxWindow* control = Field(field.column);
        ASSERT_TRUE(control) << field.column;
        EXPECT_EQ(control->GetName(), wxString(field.name)) << field.column;
        EXPECT_TRUE(control->IsKindOf(field.kind)) << field.column;
    }
    // No control for a real number or a hidden column.
    EXPECT_EQ(Field("weight"), nullptr);
    EXPECT_EQ(Field("secret"), nullptr);

    EXPECT_EQ(Field("name")->GetToolTipText(), wxS("The character's name."));
    // The name column is the key of the schema, and its control is bold; bio is an ordinary
    // column.
    EXPECT_EQ(Field("name")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(Field("bio")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(Field("bio")->HasFlag(wxTE_MULTILINE));
    EXPECT_EQ(Field("bio")->GetMinSize().y, 200);
    // The range box is at least as wide as asked, and wider where its arrow buttons need more room.
    EXPECT_GE(Field("age")->GetMinSize().x, 100);
    EXPECT_GE(Field("age")->GetMinSize().x, Field("age")->GetBestSize().x);
    EXPECT_EQ(Field("count")->GetMinSize().x, 100);
    EXPECT_EQ(wxDynamicCast(Field("alive"), wxCheckBox)->GetLabel(), wxS("Alive"));
    EXPECT_TRUE(Field("photos")->HasFlag(wxMEDIASET_BUTTONS | 0x1B0));
    EXPECT_TRUE(Field("portrait")->HasFlag(wxMEDIASET_SINGLE | 0x1B0));
    EXPECT_TRUE(Field("things")->HasFlag(0x1B0));
    EXPECT_EQ(wxDynamicCast(Field("photos"), wxMediaSetCtrl)->GetArt().m_panelColour, wxColour(224, 224, 248));

    // The integer text field does not stretch with the form, the name field does.
    m_container->GetFormWindow()->SetSize(560, 600);
    // Applies the sizer now, so the widths read below belong to the new size.
    m_container->GetFormWindow()->Layout();
    EXPECT_EQ(Field("count")->GetSize().x, 100);
    EXPECT_GT(Field("name")->GetSize().x, 300);

    // The first record is shown.
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Ann"));
    // ShowCast sets nothing but the name, so 30 is the default that AddCastSchema gives the age
    // column.
    EXPECT_EQ(wxDynamicCast(Field("age"), wxSpinCtrl)->GetValue(), 30);
}

TEST_F(RecordFormTest, EachControlEditIsOneUndoableCommand)
{
    ShowCast({"Ann"});
    auto* bio = wxDynamicCast(Field("bio"), wxTextCtrl);
    // ChangeValue sends no wxEVT_TEXT, so the event follows by hand. The text is committed when
    // the focus leaves, whereas the choice, combo box, spin box and check box below commit on
    // their own event.
    bio->ChangeValue(wxS("Born at sea."));
    SendRecordFormCommand(bio, wxEVT_TEXT);
    SendRecordFormFocus(bio, wxEVT_KILL_FOCUS);
    auto* role = wxDynamicCast(Field("role"), wxChoice);
    role->SetSelection(1);
    SendRecordFormCommand(role, wxEVT_CHOICE, 1);
    auto* mood = wxDynamicCast(Field("mood"), wxComboBox);
    mood->SetValue(wxS("wistful"));
    SendRecordFormCommand(mood, wxEVT_COMBOBOX);
    auto* age = wxDynamicCast(Field("age"), wxSpinCtrl);
    age->SetValue(44);
    // Handlers of wxEVT_SPINCTRL take a wxSpinEvent, so SendRecordFormCommand, which builds a
    // plain wxCommandEvent, does not serve here.
    wxSpinEvent spin(wxEVT_SPINCTRL, age->GetId());
    spin.SetEventObject(age);
    age->GetEventHandler()->ProcessEvent(spin);
    auto* alive = wxDynamicCast(Field("alive"), wxCheckBox);
    alive->SetValue(false);
    SendRecordFormCommand(alive, wxEVT_CHECKBOX);
    auto* portrait = wxDynamicCast(Field("portrait"), wxMediaSetCtrl);
    wxVariant picture;
    wxObjectSetVariant set(&picture);
    // The variant has to hold an object set before an object can be added to it.
    set.EnsureObjectSet();
    set.AddObject(new wxVariant(wxVariantList(), wxS("one")));
    portrait->SetValue(picture);
    // Marks the set put in by code as edited, so that the transfer on the next line writes it as a
    // command.
    portrait->SetModified(true);
    portrait->GetValidator()->TransferFromWindow();

    const std::vector<std::pair<wxString, wxString>> edits = {
        {"bio", "Born at sea."}, {"role", "Villain"}, {"mood", "wistful"}, {"age", "44"}, {"alive", "0"}};
    // Five edits in the list and the portrait make six commands; a control that committed twice,
    // or not at all, would change the count.
    ASSERT_EQ(CommandCount(), edits.size() + 1);
    for (const auto& edit : edits)
        EXPECT_EQ(Stored(0, edit.first), edit.second) << edit.first;
    EXPECT_EQ(wxGetObjectSetVariantData(StoredValue(0, "portrait"))->GetCount(), 1u);
    const wxList& commands = m_processor.GetCommands();
    // Commands are listed in the order they were submitted, and their names use the column's
    // display name: Biography, not bio.
    EXPECT_EQ(wxDynamicCast(commands.GetFirst()->GetData(), wbDataCommand)->GetName(), wxS("Edit Biography"));
    EXPECT_EQ(wxDynamicCast(commands.GetLast()->GetData(), wbDataCommand)->GetName(), wxS("Edit Portrait"));

    // Undo restores the fields, in the record and on the form.
    while (m_processor.CanUndo())
        m_processor.Undo();
    // All six commands are undone by now, so the stored values are those the record was created
    // with.
    EXPECT_EQ(Stored(0, "bio"), wxString());
    EXPECT_EQ(Stored(0, "age"), wxS("30"));
    EXPECT_EQ(bio->GetValue(), wxString());
    EXPECT_EQ(age->GetValue(), 30);
    EXPECT_TRUE(alive->GetValue());
    EXPECT_EQ(role->GetSelection(), 1) << "a choice keeps its selection when the stored text is not an item";
    EXPECT_EQ(portrait->GetObjectCount(), 0);
}

// The record takes every picture edit at once and the form loads the set back into the control; the
// picture the writer added or replaced stays on show. Another load (undo) starts at the first picture.
TEST_F(RecordFormTest, APictureAddedOrReplacedStaysShownWhenTheRecordTakesIt)
{
    ShowCast({"Ann"});
    auto* photos = wxDynamicCast(Field("photos"), wxMediaSetCtrl);
    ASSERT_TRUE(photos);
    qmTempDir dir;
    std::vector<wxString> chosen;
    // A folder each: the chooser opens where the last picture was chosen, with that picture selected.
    for (const char* name : {"a/lamp.png", "b/cat.png", "c/owl.png"})
    {
        // Write returns the full path, and SaveFile below then puts a real PNG in place of the
        // empty file.
        chosen.push_back(dir.Write(name, ""));
        wxImage picture(30, 20);
        // The path is already in the list, so the green part is 60, 120 and 180 in turn and the
        // three pictures differ.
        picture.SetRGB(wxRect(0, 0, 30, 20), 200, int(chosen.size()) * 60, 40);
        ASSERT_TRUE(picture.SaveFile(chosen.back(), wxBITMAP_TYPE_PNG));
    }
    size_t next = 0;
    // Declared after chosen and next, which its answers capture by reference, so it is destroyed
    // before them. The three answers are queued before the first button press, because a modal
    // dialog would otherwise wait for a user.
    qmDialogAnswerer answerer;
    for (size_t i = 0; i < chosen.size(); ++i)
        answerer.Answer([&](wxDialog* dialog) {
            auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
            // Another kind of dialog, or one more than there are pictures, is cancelled instead of
            // reading past the end of chosen.
            if (!browser || next >= chosen.size())
                return int(wxID_CANCEL);
            browser->SelectFile(chosen[next++]);
            return int(wxID_OK);
        });
    wxMediaSetControlWindow* buttons = photos->GetControlWindow();
    // The click goes to the control window's handler; its id and event object still name the
    // button that was pressed.
    const auto press = [buttons](wxButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        buttons->GetEventHandler()->ProcessEvent(click);
    };
    const auto label = [buttons] { return buttons->GetLabelCtrl()->GetLabel(); };
    // Reads the name from the database and not from the control. The result is empty when the
    // object or its name property is not found.
    const auto storedName = [this](int index) {
        wxVariant value = StoredValue(0, "photos");
        const wxVariant* name = wxObjectSetVariant(&value).GetObjectProperty(index, wxS("name"));
        return name ? name->GetString() : wxString();
    };

    press(buttons->GetAddButton());
    press(buttons->GetAddButton());
    ASSERT_EQ(2u, next);
    EXPECT_EQ(2, wxGetMediaSetPictureCount(StoredValue(0, "photos")));
    // The selection counts from 0 and the label from 1, so the second picture is selection 1 and
    // reads 2 of 2.
    EXPECT_EQ(1, photos->GetSelection());
    EXPECT_EQ(wxS("cat - 2 of 2"), label());

    // Open replaces the picture on show where Add appends one: cat at index 1 becomes owl, and the
    // count stays at two.
    press(buttons->GetOpenButton());
    ASSERT_EQ(3u, next);
    EXPECT_EQ(wxS("lamp"), storedName(0));
    EXPECT_EQ(wxS("owl"), storedName(1));
    EXPECT_EQ(1, photos->GetSelection());
    EXPECT_EQ(wxS("owl - 2 of 2"), label());
    // Two additions and one replacement.
    EXPECT_EQ(3u, CommandCount());

    m_processor.Undo();
    EXPECT_EQ(wxS("cat"), storedName(1));
    // The undo changes index 1 back to cat, yet the control goes to index 0, since this load did
    // not come from the control's own edit.
    EXPECT_EQ(0, photos->GetSelection());
    EXPECT_EQ(wxS("lamp - 1 of 2"), label());

    // The plain object-set control keeps its object the same way when its edit is written back.
    auto* things = wxDynamicCast(Field("things"), wxObjectSetCtrl);
    ASSERT_TRUE(things);
    wxVariant set;
    wxObjectSetVariant objects(&set);
    objects.EnsureObjectSet();
    for (const char* name : {"key", "map", "coin"})
        objects.AddObject(new wxVariant(wxVariantList(), name));
    things->SetValue(set);
    // Selected after the value is set, because index 2 exists only once the three objects are
    // loaded.
    things->SetSelection(2);
    things->SetModified(true);
    things->GetValidator()->TransferFromWindow();
    EXPECT_EQ(3u, wxGetObjectSetVariantData(StoredValue(0, "things"))->GetCount());
    EXPECT_EQ(2, things->GetSelection());
}

TEST_F(RecordFormTest, IntegerTextIsReadTheWayWtolReadsIt)
{
    ShowCast({"Ann"});
    auto* count = wxDynamicCast(Field("count"), wxTextCtrl);
    // Leading blanks are skipped, a sign is taken and reading stops at the first character that is
    // no digit: 12abc gives 12, and abc, without digits, gives 0. Each result differs from the
    // value stored before it, so a transfer that wrote nothing would be noticed.
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {{"12abc", "12"}, {"abc", "0"}, {"  -5x", "-5"}, {"+8", "8"}};
    for (const auto& entry : cases)
    {
        count->ChangeValue(entry.typed);
        count->GetValidator()->TransferFromWindow();
        EXPECT_EQ(Stored(0, "count"), wxString(entry.stored)) << entry.typed;
    }
    // A blank before the stored number is the same number: the text is left as it is.
    m_backEnd->SetFieldValue("Cast", 0, "count", wxVariant(7L));
    // The 7 went straight to the back end, so the view's copy of the record must be reloaded
    // before the validator can compare with it.
    View()->GetRecordSet().LoadCurrentRecord();
    count->ChangeValue(" 7");
    count->GetValidator()->TransferToWindow();
    EXPECT_EQ(count->GetValue(), wxS(" 7"));
    // 9 is a different number from the stored 7, so this time the text is replaced.
    count->ChangeValue("9");
    count->GetValidator()->TransferToWindow();
    EXPECT_EQ(count->GetValue(), wxS("7"));
}

TEST_F(RecordFormTest, TypingIsCommittedAfterMoreThanFiveQuietSeconds)
{
    ShowCast({"Ann"});
    wbSchema* schema = m_database.GetTableSchema("Cast");
    // A second control for bio beside the form's own, whose validator would not follow the test's
    // clock.
    auto* text = new wxTextCtrl(m_container->GetFormWindow(), wxID_ANY, wxString(), wxDefaultPosition,
                                wxDefaultSize, 0, ClockedTextValidator(View(), schema->GetColumns().FindColumn("bio"), "bio"));
    // Asks the control for its validator, since the temporary passed above was cloned and is gone.
    auto* validator = wxDynamicCast(text->GetValidator(), wbTextValidator);
    // Set before the text event, because the event stamps the change with the current time.
    ClockedTextValidator::s_now = 100;
    text->ChangeValue(wxS("typed"));
    SendRecordFormCommand(text, wxEVT_TEXT);
    EXPECT_TRUE(validator->IsModified());
    EXPECT_EQ(validator->GetLastChangeTime(), 100);
    // 105 - 100 is exactly five seconds, which is not yet enough; at 106 the difference is six and
    // the text is committed.
    ClockedTextValidator::s_now = 105;
    SendIdle(text);
    EXPECT_EQ(CommandCount(), 0u);
    ClockedTextValidator::s_now = 106;
    SendIdle(text);
    EXPECT_EQ(CommandCount(), 1u);
    EXPECT_EQ(Stored(0, "bio"), wxS("typed"));
    EXPECT_FALSE(validator->IsModified());

    // Without a current record the edit stays pending.
    View()->ReleaseCurrentRecord();
    text->ChangeValue(wxS("more"));
    SendRecordFormCommand(text, wxEVT_TEXT);
    // The second edit was stamped at 106, so 94 seconds have passed and the missing record alone
    // holds the commit back.
    ClockedTextValidator::s_now = 200;
    SendIdle(text);
    EXPECT_TRUE(validator->IsModified());
    EXPECT_EQ(CommandCount(), 1u);
}

TEST_F(RecordFormTest, ChoicesKeepStoredTextsThatAreNotItems)
{
    AddCastSchema();
    m_backEnd->AddTable("Cast", "Cast");
    // ShowCast fills in names alone, so this table is built by hand. Sidekick and wistful are not
    // among the schema's items, while Hero and calm are.
    AddCastRecord("Cast", {{"name", "Ann"}, {"role", "Sidekick"}, {"mood", "wistful"}});
    AddCastRecord("Cast", {{"name", "Bo"}, {"role", "Hero"}, {"mood", "calm"}});
    m_container = new wbTableViewContainerSimple(m_frame, wxID_ANY, wxDefaultPosition, wxSize(580, 680), 0, 255, 0);
    m_container->SetTable(&m_database, "Cast");
    auto* role = wxDynamicCast(Field("role"), wxChoice);
    auto* mood = wxDynamicCast(Field("mood"), wxComboBox);
    // Nothing was selected before this load, so a text outside the items leaves the choice without
    // a selection. The combo box is editable and can show such a text.
    EXPECT_EQ(role->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(mood->GetValue(), wxS("wistful"));

    // Leaving the record and coming back writes nothing over the texts.
    Controller()->SelectChoiceItem(1);
    EXPECT_EQ(role->GetStringSelection(), wxS("Hero"));
    Controller()->SelectChoiceItem(0);
    EXPECT_EQ(CommandCount(), 0u);
    EXPECT_EQ(Stored(0, "role"), wxS("Sidekick"));
    EXPECT_EQ(Stored(0, "mood"), wxS("wistful"));
    // Choosing an item is an edit like any other.
    role->SetSelection(0);
    SendRecordFormCommand(role, wxEVT_CHOICE, 0);
    EXPECT_EQ(Stored(0, "role"), wxS("Hero"));
}

TEST_F(RecordFormTest, LeavingARecordWritesBackAndReselectingRefills)
{
    ShowCast({"Ann", "Bo"});
    auto* bio = wxDynamicCast(Field("bio"), wxTextCtrl);
    bio->ChangeValue(wxS("pending"));
    SendRecordFormCommand(bio, wxEVT_TEXT);
    // Moving to the second record commits the pending text with no focus event, and it must land
    // in record 0, the one being left.
    Controller()->SelectChoiceItem(1);
    EXPECT_EQ(Stored(0, "bio"), wxS("pending"));
    EXPECT_EQ(bio->GetValue(), wxString());
    EXPECT_EQ(CommandCount(), 1u);

    // The same record again: nothing written, the controls filled from the record.
    bio->ChangeValue(wxS("scribble"));
    View()->SetCurrentRecord("Cast", View()->GetCurrentRecord());
    EXPECT_EQ(CommandCount(), 1u);
    EXPECT_EQ(bio->GetValue(), wxString());
    // An unchanged media set writes nothing either.
    Controller()->SelectChoiceItem(0);
    EXPECT_EQ(CommandCount(), 1u);
}

TEST_F(RecordFormTest, DataEventsRefreshTheControlsAndMarkTheirTable)
{
    ShowCast({"Ann"});
    // Written past the database, so neither a command nor a data event tells the form about it.
    m_backEnd->SetFieldValue("Cast", 0, "bio", wxVariant(wxS("changed behind the form")));
    View()->GetRecordSet().LoadCurrentRecord();
    // The event names another table and a column the schema lacks, yet the form refills its
    // controls from the reloaded record.
    m_database.SendDataEvent(wbDATA_VALUE_CHANGED, "Elsewhere", 0, "x");
    EXPECT_EQ(wxDynamicCast(Field("bio"), wxTextCtrl)->GetValue(), wxS("changed behind the form"));
    EXPECT_EQ(m_backEnd->GetLastModifiedTable(), wxS("Elsewhere"));
}

TEST_F(RecordFormTest, AKeyAnotherRecordHasIsRefusedAndTheFieldRestored)
{
    ShowCast({"Ann", "Bo"});
    auto* name = wxDynamicCast(Field("name"), wxTextCtrl);
    qmDialogAnswerer answerer;
    // Queued before the focus event, because the message box is modal and opens while that event
    // is being handled.
    answerer.Answer(wxID_OK);
    name->ChangeValue(wxS("Bo"));
    SendRecordFormCommand(name, wxEVT_TEXT);
    SendRecordFormFocus(name, wxEVT_KILL_FOCUS);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, wxS("Sorry, that name is already in use."));
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("Edit Record Name"));
    EXPECT_EQ(CommandCount(), 0u);
    EXPECT_EQ(Stored(0, "name"), wxS("Ann"));
    EXPECT_EQ(name->GetValue(), wxS("Ann"));

    // A new key is a rename; the list is rebuilt and shows its first record.
    name->ChangeValue(wxS("Cy"));
    SendRecordFormFocus(name, wxEVT_KILL_FOCUS);
    // The renamed record keeps index 0 in the table although the list shows it second, so a
    // position in the list is not a record index.
    EXPECT_EQ(Stored(0, "name"), wxS("Cy"));
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("Bo,Cy"));
}

TEST_F(RecordFormTest, ValuesOfAnOldColumnTypeAreShownEmptyAndKept)
{
    AddCastSchema();
    m_backEnd->AddTable("Cast", "Cast");
    // AddCastRecord stores plain texts whatever the column's type, which leaves text in the
    // number, bool and media set columns.
    AddCastRecord("Cast", {{"name", "Ann"}, {"count", "many"}, {"alive", "yes"}, {"age", "old"}, {"photos", "x"}});
    // The opposite case, a number in a text column, needs a direct write, as AddCastRecord takes
    // texts only. The whole record is read first so that its other values survive being written
    // back.
    wbRecord record;
    m_backEnd->GetRecordValues("Cast", 0, record);
    record.SetValue("bio", 12L);
    m_backEnd->SetRecordValues("Cast", 0, record);
    m_container = new wbTableViewContainerSimple(m_frame, wxID_ANY, wxDefaultPosition, wxSize(580, 680), 0, 255, 0);
    m_container->SetTable(&m_database, "Cast");

    EXPECT_EQ(wxDynamicCast(Field("bio"), wxTextCtrl)->GetValue(), wxString());
    EXPECT_EQ(wxDynamicCast(Field("count"), wxTextCtrl)->GetValue(), wxString());
    EXPECT_FALSE(wxDynamicCast(Field("alive"), wxCheckBox)->GetValue());
    EXPECT_EQ(wxDynamicCast(Field("photos"), wxMediaSetCtrl)->GetObjectCount(), 0);
    // Leaving a record writes edited controls back, so this is where an emptied control could
    // overwrite the value it failed to show.
    View()->ReleaseCurrentRecord();
    EXPECT_EQ(CommandCount(), 0u);
    EXPECT_EQ(Stored(0, "count"), wxS("many"));
    EXPECT_EQ(Stored(0, "bio"), wxS("12"));
}

TEST_F(RecordFormTest, DetachingDropsTheUndoHistoryOfTheView)
{
    ShowCast({"Ann"});
    auto* alive = wxDynamicCast(Field("alive"), wxCheckBox);
    alive->SetValue(false);
    SendRecordFormCommand(alive, wxEVT_CHECKBOX);
    ASSERT_EQ(CommandCount(), 1u);
    m_container->DetachTable();
    EXPECT_EQ(CommandCount(), 0u);
    EXPECT_FALSE(m_processor.CanUndo());
    // Detached, the controls are disabled.
    Field("alive")->UpdateWindowUI();
    EXPECT_FALSE(Field("alive")->IsEnabled());
}

TEST_F(RecordFormTest, TheHeaderAsksForItsHtml)
{
    // The size is static, shared by all forms, and is set here before the view creates its header
    // window.
    wbViewTableScrolledForm::SetHtmlWindowSize(-1, 70);
    AddCastSchema();
    m_backEnd->AddTable("Cast", "Cast");
    AddCastRecord("Cast", {{"name", "Ann"}});
    wxString asked;
    // Bound on the frame, the parent of the form window, so the view's request for html has to
    // reach it there.
    m_frame->Bind(wbEVT_VIEW_HEADER_HTML, [&](wbViewEvent& event) {
        asked = event.GetTableName();
        event.SetHtml(wxS("<b>") + event.GetTableName() + wxS("</b>"));
    });
    auto* view = new wbViewTableScrolledForm(wbVIEW_TABLE_HTML_HEADER);
    auto* window = new wbViewTableScrolledFormWindow(view, m_frame);
    view->SetTable(&m_database, "Cast");
    ASSERT_TRUE(view->GetHtmlWindow());
    EXPECT_EQ(view->GetHtmlWindow()->GetName(), wxS("htmlWindow"));
    EXPECT_EQ(view->GetHtmlWindow()->GetMinSize().y, 70);
    view->SetCurrentRecord("Cast", 0);
    EXPECT_EQ(asked, wxS("Cast"));
    // ToText drops the markup, so the bold table name comes back as plain Cast.
    EXPECT_EQ(view->GetHtmlWindow()->ToText(), wxS("Cast"));
    window->Destroy();

    auto* pane = new wxTableViewContainerWindow(m_frame, wxID_ANY);
    // The shared height was 70 until the container window was created and is 50 afterwards, so a
    // size set earlier does not survive that.
    EXPECT_EQ(wbViewTableScrolledForm::GetHtmlWindowSize(), wxSize(-1, 50));
    EXPECT_EQ(pane->GetEditorWindow(), pane->GetContainer());
}

TEST_F(RecordFormTest, TheFormPaintsAPanelAndLabelTabs)
{
    InitRecordDatabaseLook();
    ShowCast({"Ann"});
    wbViewTableScrolledFormWindow* form = m_container->GetFormWindow();
    form->SetSize(560, 900);
    form->Layout();
    wxBitmap bitmap(600, 1000);
    {
        // The scope ends the memory dc and so releases the bitmap before ConvertToImage reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        form->PaintForm(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto colourAt = [&](const wxPoint& at) {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
    };
    const wxRect name = Field("name")->GetRect();
    // The panel lies around the fields; the first label tab sits on the panel's top edge.
    EXPECT_EQ(colourAt(wxPoint(name.x - 3, name.y + name.height / 2)), wxColour(224, 224, 248));
    // Half the height of the label font plus 5. The font must be selected first, or the dc would
    // measure its default one. With a height of 16, b is 13 and the sample below lies 19 pixels
    // above the field.
    const int b = [&] {
        wxMemoryDC measure(bitmap);
        measure.SetFont(wbDefaultArt.m_labelFont);
        return measure.GetCharHeight() / 2 + 5;
    }();
    EXPECT_EQ(colourAt(wxPoint(name.x + 16, name.y - b - 6)), wxColour(236, 236, 250));

    // An empty form paints nothing.
    wxBitmap blank(50, 50);
    wxMemoryDC dc(blank);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // This form has no table and therefore no fields to draw a panel around.
    wbViewTableScrolledFormWindow* bare = new wbViewTableScrolledFormWindow(new wbViewTableScrolledForm, m_frame);
    bare->PaintForm(dc);
    // Releases the bitmap by hand, since this dc is still alive when blank is converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage untouched = blank.ConvertToImage();
    EXPECT_EQ(wxColour(untouched.GetRed(25, 25), untouched.GetGreen(25, 25), untouched.GetBlue(25, 25)), *wxWHITE);
}

TEST(RecordValidators, ScrollingAFocusedControlIntoView)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "scroll", wxDefaultPosition, wxSize(300, 300));
    auto* scrolled = new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    // GetViewStart counts in these steps of 10 pixels, not in pixels.
    scrolled->SetScrollRate(10, 10);
    scrolled->SetVirtualSize(200, 1000);
    // Measured instead of taken as 100, because borders and scrollbars can take part of the
    // window's height.
    const int height = scrolled->GetClientSize().y;
    auto* visible = new wxWindow(scrolled, wxID_ANY, wxPoint(0, 10), wxSize(50, 20));
    // 20 pixels high from height - 19, so its last pixel row lies just outside the view. With a
    // height of 100 it spans 81 to 101, and the view should start at step 8, which is pixel 80.
    auto* below = new wxWindow(scrolled, wxID_ANY, wxPoint(0, height - 19), wxSize(50, 20));
    wbScrollWindowIntoView(visible);
    int x = -1, y = -1;
    scrolled->GetViewStart(&x, &y);
    EXPECT_EQ(y, 0);
    wbScrollWindowIntoView(below);
    scrolled->GetViewStart(&x, &y);
    EXPECT_EQ(y, (height - 19) / 10);
    EXPECT_EQ(x, 0);
    // Takes the scrolled window and both controls with it, as a window deletes its children.
    delete frame;
}

TEST(RecordValidators, FacetValidatorsAddMissingFacets)
{
    wbFacets facets;
    wbGenericFacetValidator text(&facets, "record-term-singular");
    ASSERT_TRUE(facets.FindFacet("record-term-singular"));
    EXPECT_EQ(facets.FindFacet("record-term-singular")->GetType(), wxS("string"));
    // The copy finds the facet the first validator added, so the count stays at one and both work
    // on the same variant.
    wbGenericFacetValidator copy(text);
    EXPECT_EQ(facets.GetCount(), 1u);
    EXPECT_EQ(copy.GetVariant(), facets.FindFacet("record-term-singular"));

    wbImageFacetValidator icon(&facets, "tab-icon");
    ASSERT_TRUE(facets.FindFacet("tab-icon"));
    // Compares addresses: the validator works on the image block inside the facet's own variant,
    // not on a copy.
    EXPECT_EQ(icon.GetImageBlock(), &wxGetPictureVariantData(*facets.FindFacet("tab-icon"))->GetImageBlock());
    // The facet exists but holds a string, so there is no image block to hand out.
    wbImageFacetValidator wrongType(&facets, "record-term-singular");
    EXPECT_EQ(wrongType.GetImageBlock(), nullptr);
    // Facets may be null at construction; binding then reports failure.
    wbGenericFacetValidator none(nullptr, "x");
    EXPECT_FALSE(none.BindFacet());
}

TEST(RecordValidators, CopiesOwnTheirColumnDefinition)
{
    wbColumnDefinition column("bio", "Biography", wxString(), wbCONSTRAINT_NONE);
    wbTextValidator first(nullptr, &column, "bio");
    // Changed after first was built, so a validator that merely kept the pointer would show the
    // new name.
    column.SetDisplayName("changed");
    wbTextValidator second(first);
    ASSERT_TRUE(second.GetColumnDefinition());
    // Separate definitions let either validator be destroyed without harming the other, which
    // matters because windows clone their validators.
    EXPECT_NE(second.GetColumnDefinition(), first.GetColumnDefinition());
    EXPECT_EQ(second.GetColumnDefinition()->GetDisplayName(), wxS("Biography"));
    EXPECT_EQ(second.GetColumnName(), wxS("bio"));
    // Clone returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<wxObject> clone(second.Clone());
    EXPECT_TRUE(wxDynamicCast(clone.get(), wbTextValidator));
    // No view: every transfer fails and touches nothing.
    EXPECT_FALSE(second.TransferToWindow());
    EXPECT_FALSE(second.TransferFromWindow());
}
