/*
 * Drives the bar above a record form: the sorted choice of records, the navigation buttons, and
 * adding, deleting and renaming. RecordFormFixture supplies the database, the frame, the command
 * processor and helpers such as ShowCast(), which puts named records on show. Two numberings are
 * in play: the controller counts positions in the sorted list, the view counts records as stored.
 * Tests act through the controller or through events sent to the bar, then compare the list, the
 * form's field, the stored record and the current command. Dialog answers are queued before the
 * call that asks for them.
 */
#include "recordform_support.h"

#include "recorddb/datacommand.h"
#include "recorddb/recordterms.h"

#include "support/dialoganswerer.h"
#include "support/logcapture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
using RecordBarTest = RecordFormFixture;

// The prompt's text as the dialog shows it.
wxString RecordPromptText(wxWindow* dialog)
{
    // Joins the labels that are direct children with nothing between them, so a prompt spread over
    // several labels comes out as one run of text.
    wxString text;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            text += label->GetLabel();
    return text;
}

// Builds an answer for a later dialog. The text is captured by value because the handler runs
// after this call has returned; prompt is only a pointer, so its string has to live until the
// dialog is shown. An empty text stands for a cancelled prompt.
std::function<int(wxDialog*)> EnterRecordName(const wxString& text, wxString* prompt = nullptr)
{
    return [text, prompt](wxDialog* dialog) {
        if (prompt)
            *prompt = RecordPromptText(dialog);
        // Another kind of dialog is left untouched and just gets the return code.
        if (auto* entry = wxDynamicCast(dialog, wxTextEntryDialog))
            entry->SetValue(text);
        return text.empty() ? wxID_CANCEL : wxID_OK;
    };
}
} // namespace

TEST_F(RecordBarTest, TheListIsSortedPlainlyAndShowsTheFirstRecord)
{
    // Stored as records 0, 1 and 2. Plain character order puts capitals first, so list positions
    // 0, 1 and 2 stand for records 1, 2 and 0.
    ShowCast({"b", "A", "a"});
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("A,a,b"));
    EXPECT_EQ(Controller()->GetChoice()->GetSelection(), 0);
    EXPECT_EQ(Controller()->GetCurrentRecord(), 0);
    // The same record seen in both numberings: "A" is position 0 in the list and record 1 in the
    // table.
    EXPECT_EQ(View()->GetCurrentRecord(), 1);
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("A"));

    // Keys that differ only in case are two records: each finds its own item.
    Controller()->SelectRecord(2);
    // SelectRecord() takes the stored index: record 2 is "a", found at position 1. A search that
    // ignored case could stop at "A".
    EXPECT_EQ(Controller()->GetChoice()->GetStringSelection(), wxS("a"));
    EXPECT_EQ(Controller()->GetCurrentRecord(), 1);
    Controller()->SelectRecord(1);
    EXPECT_EQ(Controller()->GetChoice()->GetStringSelection(), wxS("A"));

    // Choosing an item in the choice shows its record.
    wxChoice* choice = Controller()->GetChoice();
    choice->SetSelection(2);
    // SetSelection() sends no event of its own, so the one a user's choice would cause is sent by
    // hand.
    SendRecordFormCommand(choice, wxEVT_CHOICE, 2);
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("b"));
}

TEST_F(RecordBarTest, NavigationIsEnabledByPosition)
{
    // Already in sorted order, so list positions and stored indexes agree in this test.
    ShowCast({"Ann", "Bo", "Cy"});
    wbViewTableControllerWindow* bar = m_container->GetControllerWindow();
    auto enabled = [&](int id) {
        // The buttons are switched by update events; without this pass IsEnabled() would report
        // the state before the last move.
        bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return bar->FindWindow(id)->IsEnabled();
    };
    EXPECT_FALSE(enabled(wbID_PREVIOUS_RECORD));
    EXPECT_TRUE(enabled(wbID_NEXT_RECORD));
    SendRecordFormCommand(bar->FindWindow(wbID_NEXT_RECORD), wxEVT_BUTTON);
    EXPECT_EQ(Controller()->GetCurrentRecord(), 1);
    EXPECT_TRUE(enabled(wbID_PREVIOUS_RECORD));
    SendRecordFormCommand(bar->FindWindow(wbID_NEXT_RECORD), wxEVT_BUTTON);
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Cy"));
    EXPECT_FALSE(enabled(wbID_NEXT_RECORD));
    SendRecordFormCommand(bar->FindWindow(wbID_FIRST_RECORD), wxEVT_BUTTON);
    EXPECT_EQ(Controller()->GetCurrentRecord(), 0);
    SendRecordFormCommand(bar->FindWindow(wbID_LAST_RECORD), wxEVT_BUTTON);
    EXPECT_EQ(Controller()->GetCurrentRecord(), 2);
    // Checked while on the last record. First depends only on there being somewhere to go, and the
    // editing commands not on position at all.
    for (int id : {wbID_ADD_RECORD, wbID_DELETE_RECORD, wbID_RENAME_RECORD, wbID_FIRST_RECORD, wbID_RECORD_CHOICE})
        EXPECT_TRUE(enabled(id)) << id;
    // A closed database enables nothing.
    m_backEnd->SetOpen(false);
    for (int id : {wbID_ADD_RECORD, wbID_DELETE_RECORD, wbID_LAST_RECORD, wbID_RECORD_CHOICE})
        EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(RecordBarTest, AddingAsksForANewName)
{
    ShowCast({"Bo"});
    qmDialogAnswerer answerer;
    wxString prompt;
    answerer.Answer(EnterRecordName("Ann", &prompt));
    EXPECT_TRUE(Controller()->AddRecord());
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(prompt, wxS("Enter the name of the record to add."));
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("New Record"));
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("Ann,Bo"));
    // The new record is stored after "Bo" as record 1, although it comes first in the list.
    EXPECT_EQ(Stored(1, "name"), wxS("Ann"));
    EXPECT_EQ(Stored(1, "age"), wxS("30")) << "the schema's defaults";
    EXPECT_EQ(Controller()->GetChoice()->GetStringSelection(), wxS("Ann"));
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Ann"));
    EXPECT_EQ(m_processor.GetCurrentCommand()->GetName(), wxS("Add Ann"));

    // The same name exactly is refused; a cancelled prompt adds nothing.
    answerer.Answer(EnterRecordName("Ann")).Answer(wxID_OK);
    EXPECT_FALSE(Controller()->AddRecord());
    EXPECT_EQ(answerer.GetShown()[2].message, wxS("Sorry, that name is already in use."));
    EXPECT_EQ(answerer.GetShown()[2].title, wxS("New Record"));
    answerer.Answer(EnterRecordName(""));
    EXPECT_FALSE(Controller()->AddRecord());
    EXPECT_EQ(m_database.GetTableRecordCount("Cast"), 2);

    // Undo takes the record away again.
    m_processor.Undo();
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("Bo"));
}

TEST_F(RecordBarTest, TheRecordTermComesFromTheSchema)
{
    wbSchema* schema = AddCastSchema("Characters");
    // Written in lower case here; the dialog titles below show it with each word capitalised.
    schema->GetFacets().SetFacet("record-term-singular", "story character");
    m_backEnd->AddTable("People", "Characters");
    AddCastRecord("People", {{"name", "Ann"}});
    m_container = new wbTableViewContainerSimple(m_frame, wxID_ANY, wxDefaultPosition, wxSize(580, 680), 0, 255, 0);
    m_container->SetTable(&m_database, "People");
    qmDialogAnswerer answerer;
    // One answer for each of the three calls, in their order. All decline, so the table still has
    // its one record at the end.
    answerer.Answer(EnterRecordName("")).Answer(wxID_NO).Answer(EnterRecordName(""));
    Controller()->AddRecord();
    Controller()->DeleteRecord();
    Controller()->RenameRecord();
    ASSERT_EQ(answerer.GetShownCount(), 3u);
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("New Story Character"));
    EXPECT_EQ(answerer.GetShown()[1].title, wxS("Delete Story Character"));
    EXPECT_EQ(answerer.GetShown()[1].message, wxS("Are you sure you want to delete Ann?"));
    EXPECT_EQ(answerer.GetShown()[2].title, wxS("Edit Story Character Name"));
    EXPECT_EQ(m_database.GetTableRecordCount("People"), 1);
}

TEST_F(RecordBarTest, DeletingShowsTheFirstRemainingRecord)
{
    ShowCast({"Ann", "Bo", "Cy"});
    // Takes a position in the list, unlike SelectRecord(), which takes a stored index.
    Controller()->SelectChoiceItem(2);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(Controller()->DeleteRecord());
    EXPECT_EQ(answerer.GetShown()[0].message, wxS("Are you sure you want to delete Cy?"));
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("Delete Record"));
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("Ann,Bo"));
    // The form returns to the first record, not to "Bo", the neighbour of the one deleted.
    EXPECT_EQ(Controller()->GetCurrentRecord(), 0);
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Ann"));
    EXPECT_EQ(m_processor.GetCurrentCommand()->GetName(), wxS("Delete Cy"));
}

TEST_F(RecordBarTest, RenamingChecksTheNameAndShowsTheFirstRecord)
{
    ShowCast({"Ann", "Bo"});
    Controller()->SelectChoiceItem(1);
    qmDialogAnswerer answerer;
    wxString prompt;
    // Entering the record's present name changes nothing: the call returns false, but no message
    // follows, unlike a name held by another record.
    answerer.Answer(EnterRecordName("Bo", &prompt));
    EXPECT_FALSE(Controller()->RenameRecord());
    EXPECT_EQ(prompt, wxS("Enter the new name for Bo."));
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("Edit Record Name"));
    answerer.Answer(EnterRecordName("Ann")).Answer(wxID_OK);
    EXPECT_FALSE(Controller()->RenameRecord());
    EXPECT_EQ(answerer.GetShown()[2].message, wxS("Sorry, that name is already in use."));
    EXPECT_EQ(answerer.GetShown()[2].title, wxS("Edit Record Name"));
    // Neither attempt so far reached the command processor, so there is nothing to undo.
    EXPECT_EQ(CommandCount(), 0u);

    answerer.Answer(EnterRecordName("Abe"));
    EXPECT_TRUE(Controller()->RenameRecord());
    // "Abe" sorts before "Ann", so the renamed record moves from position 1 to 0 and is the one
    // now shown.
    EXPECT_EQ(wxJoin(ChoiceItems(), ','), wxS("Abe,Ann"));
    EXPECT_EQ(Controller()->GetCurrentRecord(), 0);
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Abe"));
    EXPECT_EQ(m_processor.GetCurrentCommand()->GetName(), wxS("Edit Abe"));
}

TEST_F(RecordBarTest, ATableWithoutASchemaIsLogged)
{
    ShowCast({"Ann"});
    m_backEnd->AddTable("Nowhere", "NoSuchSchema");
    // Has to exist before SetTable(), which is where the missing schema is logged.
    qmLogCapture log;
    m_container->SetTable(&m_database, "Nowhere");
    EXPECT_TRUE(log.Contains("Could not find schema for table Nowhere"));
    // The earlier table's "Ann" must be gone from the list too.
    EXPECT_EQ(ChoiceItems().size(), 0u);
    // No answer is queued, so this has to return before asking for a name.
    EXPECT_FALSE(Controller()->AddRecord());
}

TEST_F(RecordBarTest, ANarrowBarHidesButtonsInOrderAndShowsThemWhenWidened)
{
    ShowCast({"Ann"});
    wbViewTableControllerWindow* bar = m_container->GetControllerWindow();
    // The order in which buttons give way as the bar narrows: Rename goes first, Next last.
    const int order[] = {wbID_RENAME_RECORD, wbID_DELETE_RECORD, wbID_ADD_RECORD, wbID_LAST_RECORD,
                         wbID_FIRST_RECORD,  wbID_PREVIOUS_RECORD, wbID_NEXT_RECORD};
    bar->SetSize(wxSize(190, 40));
    bar->FitButtons();
    size_t hidden = 0;
    // Counts the hidden buttons from the front of that order; the loop after it requires all the
    // rest to be visible, so the hidden ones can only be a leading run.
    while (hidden < 7 && !bar->FindWindow(order[hidden])->IsShown())
        ++hidden;
    // If nothing were hidden at this width, the checks that follow would prove little.
    ASSERT_GT(hidden, 0u);
    for (size_t i = hidden; i < 7; ++i)
        EXPECT_TRUE(bar->FindWindow(order[i])->IsShown()) << "buttons give way in order: " << i;
    EXPECT_GE(Controller()->GetChoice()->GetSize().x, 60);
    // GetRight() is the last pixel inside a rectangle, so a bar 190 wide allows at most 189.
    for (size_t i = hidden; i < 7; ++i)
        EXPECT_LE(bar->FindWindow(order[i])->GetRect().GetRight(), bar->GetSize().x - 1);

    // Widening shows them again at the next idle time.
    bar->SetSize(wxSize(1200, 40));
    wxSizeEvent size(wxSize(1200, 40));
    size.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(size);
    // The size event only marks the layout as due; the buttons are fitted when the idle event
    // arrives, which clears the mark.
    EXPECT_TRUE(bar->IsLayoutPending());
    wxIdleEvent idle;
    idle.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(idle);
    for (int id : order)
        EXPECT_TRUE(bar->FindWindow(id)->IsShown()) << id;
    EXPECT_FALSE(bar->IsLayoutPending());
}

TEST_F(RecordBarTest, AHiddenBarLeavesTheFormWorking)
{
    ShowCast({"Story"}, 511);
    EXPECT_FALSE(m_container->GetControllerWindow()->IsShown());
    EXPECT_EQ(wxDynamicCast(Field("name"), wxTextCtrl)->GetValue(), wxS("Story"));
    // The view can still be refreshed although the bar that normally chooses its record is not
    // visible.
    EXPECT_TRUE(m_container->UpdateView());
}

TEST(RecordTerms, CapitalisingWords)
{
    // The last case shows that spacing is kept exactly, leading and double spaces included, and
    // that a word starting with a digit stays as it is: "2nd" does not become "2Nd".
    const std::pair<const char*, const char*> cases[] = {
        {"record", "Record"}, {"story character", "Story Character"}, {"", ""}, {" 2nd  go", " 2nd  Go"}};
    for (const auto& entry : cases)
        EXPECT_EQ(wbCapitaliseWords(entry.first), wxString(entry.second)) << entry.first;
}
