/*
 * Runs the plotweave view's sheet, pocket, tag, character and schema commands on a small open
 * project and checks the model, the undo history and the dialogs that appear. The fixture sends a
 * command to the view as an event, and the handler runs to its end before the call returns, so
 * answers to modal dialogs are queued beforehand. The length of the history separates commands
 * that can be undone from changes made to the document directly, as Duplicate Sheet does. Card
 * pointers, card ids and pocket contents are compared across undo and redo.
 */
#include "editorfixtures.h"

#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "outline/editor/trackspanel.h"
#include "outline/model/commands.h"
#include "outline/model/documentservices.h"
#include "outline/structure/pocketdialog.h"
#include "outline/structure/schemadialogs.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/textdlg.h>

#include <set>

namespace
{
// Answers the sheet properties dialog and notes the titles it was opened with.
class SheetCommandsTestServices : public qmPlotweaveDocumentServices
{
public:
    // Installs itself for as long as it lives and puts the former services back at the end, so
    // instances have to be destroyed in the reverse order of their creation.
    SheetCommandsTestServices() { m_previous = qmSetPlotweaveDocumentServices(this); }
    ~SheetCommandsTestServices() override { qmSetPlotweaveDocumentServices(m_previous); }

    bool ShowSheetPropertiesDialog(qmPlotweaveDocument*, qmPlotweaveSheet* sheet, wxWindow*,
                                   const wxString& title) override
    {
        // Noted before the answer is given, so openings that end in a cancel are counted too.
        titles.Add(title);
        if (accept && !newName.empty())
            sheet->SetName(newName);
        return accept;
    }

    bool accept = true;
    wxString newName;
    wxArrayString titles;

private:
    qmPlotweaveDocumentServices* m_previous;
};

// A main window with a project of two sheets open: "Plot" (2 acts over 4 scenes, 2 tracks) and "Subplot".
class SheetCommandsTest : public ::testing::Test
{
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed Open is only visible
    // as a null view, which a test has to check before using the helpers. Both sheets and the
    // pocket are in the document before the view is made.
    SheetCommandsTest()
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        document->SetProjectName("Harbour");
        plot = document->GetSheets().GetSheet(0);
        plot->SetName("Plot");
        BuildEditorTestSheet(plot, {2, 4}, 2);
        auto* subplot = new qmPlotweaveSheet("Subplot");
        BuildEditorTestSheet(subplot, {3}, 1);
        document->GetSheets().AddSheet(subplot);
        document->RecalcAllLevels();
        // The pocket a new project starts with.
        auto* pocket = new qmPlotweaveTrack;
        pocket->SetName("Pocket");
        document->GetPockets().AddTrack(pocket);
        view = main.Open(document);
        scenes = plot->GetLevel(1);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    // Asks the view's update handler for the state, the way wxWidgets does when it refreshes menus
    // and toolbars.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }
    size_t HistoryLength() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    // A failed assertion returns from this helper only; the test goes on and reports what it finds
    // next.
    void Undo() { ASSERT_TRUE(document->GetCommandProcessor()->Undo()); }
    void Redo() { ASSERT_TRUE(document->GetCommandProcessor()->Redo()); }
    wxString SheetNames() const
    {
        wxString names;
        for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
            names += (names.empty() ? "" : ",") + sheet->GetName();
        return names;
    }
    // Every card id of the sheets and pockets is used once.
    bool CardIdsAreUnique() const
    {
        // A set drops repeats, so with 5 cards of which two share an id it holds 4 against a count
        // of 5. With no cards both are 0 and the result is true.
        std::set<int> ids;
        size_t count = 0;
        auto add = [&](qmPlotweaveLevel* level) {
            for (qmPlotweaveTrack* track : level->GetTracks())
                for (qmPlotweaveCard* card : track->GetCards())
                {
                    ids.insert(card->GetCardId());
                    count++;
                }
        };
        for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
            for (qmPlotweaveLevel* level : sheet->GetLevels())
                add(level);
        // The pockets form a level as well, with one track a pocket, so the same walk covers them.
        add(&document->GetPockets());
        return ids.size() == count;
    }
    // Writes a pocket as summary@column pairs. The fixture's summaries are made of level and
    // column, so "1.3@2" is the card from column 3 of level 1, now in pocket column 2.
    static wxString PocketText(qmPlotweaveTrack* pocket)
    {
        wxString text;
        for (qmPlotweaveCard* card : pocket->GetCards())
            text += wxString::Format("%s%s@%d", text.empty() ? "" : ",", card->GetSummary(), card->GetColumn());
        return text;
    }

    // The window is declared after the settings and services, so it is destroyed before them and
    // can still reach both while closing.
    EditorTestSettings settings;
    SheetCommandsTestServices services;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveSheet* plot = nullptr;
    qmPlotweaveLevel* scenes = nullptr;
    qmPlotweaveView* view = nullptr;
};

// Looks on track 0 only, where the fixture puts its cards; a card inserted on track 1 is not found
// this way.
qmPlotweaveCard* SheetCommandsCardAt(qmPlotweaveLevel* level, int column)
{
    return level->GetTrack(0)->FindCardInColumn(column);
}
} // namespace

TEST_F(SheetCommandsTest, NewAndDeletedSheetsGoThroughTheUndoHistory)
{
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Enabled(qmID_PLOTWEAVE_NEW_SHEET));
    EXPECT_TRUE(Enabled(qmID_PLOTWEAVE_DELETE_SHEET));

    // Cancelled properties add nothing.
    services.accept = false;
    Command(qmID_PLOTWEAVE_NEW_SHEET);
    EXPECT_EQ(SheetNames(), "Plot,Subplot");
    EXPECT_EQ(HistoryLength(), 0u);

    services.accept = true;
    services.newName = "Backstory";
    Command(qmID_PLOTWEAVE_NEW_SHEET);
    EXPECT_EQ(wxJoin(services.titles, ','), "New Sheet,New Sheet");
    ASSERT_EQ(SheetNames(), "Plot,Subplot,Backstory");
    qmPlotweaveSheet* added = document->GetSheets().GetSheet(2);
    // The tracks of the current sheet's first level, and the levels of the standard structure with a card.
    EXPECT_EQ(added->GetFirstLevel()->GetTrackCount(), 2);
    EXPECT_EQ(added->GetFirstLevel()->GetTrack(1)->GetName(), "T1");
    EXPECT_GE(added->GetLevelCount(), 1);
    EXPECT_EQ(added->GetLastLevel()->CountCards(), 1);
    // The new sheet becomes the current one, and so the one Delete Sheet asks about below.
    EXPECT_EQ(view->GetCurrentSheet(), added);
    EXPECT_NE(added->GetPageWindow(), nullptr);
    Undo();
    EXPECT_EQ(SheetNames(), "Plot,Subplot");
    Redo();
    EXPECT_EQ(SheetNames(), "Plot,Subplot,Backstory");

    // Delete Sheet asks first; Cancel keeps the sheet.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    Command(qmID_PLOTWEAVE_DELETE_SHEET);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Delete sheet Backstory?");
    EXPECT_EQ(SheetNames(), "Plot,Subplot,Backstory");
    answerer.Answer(wxID_OK);
    Command(qmID_PLOTWEAVE_DELETE_SHEET);
    EXPECT_EQ(SheetNames(), "Plot,Subplot");
    Undo();
    EXPECT_EQ(SheetNames(), "Plot,Subplot,Backstory");
    // An undone deletion has to bring back the sheet's page window too, not just its entry in the
    // list.
    EXPECT_NE(document->GetSheets().GetSheet(2)->GetPageWindow(), nullptr);
    Redo();
    EXPECT_EQ(SheetNames(), "Plot,Subplot");

    // With one sheet left the command is disabled and refuses.
    view->SetCurrentLevel(document->GetSheets().GetSheet(1)->GetFirstLevel(), false, true);
    answerer.Answer(wxID_OK);
    Command(qmID_PLOTWEAVE_DELETE_SHEET);
    EXPECT_EQ(SheetNames(), "Plot");
    EXPECT_FALSE(Enabled(qmID_PLOTWEAVE_DELETE_SHEET));
    answerer.Answer(wxID_OK);
    Command(qmID_PLOTWEAVE_DELETE_SHEET);
    EXPECT_EQ(SheetNames(), "Plot");
    // The answer queued before the last command is still waiting, which proves that no dialog came
    // up.
    EXPECT_EQ(answerer.GetPendingCount(), 1u);
}

TEST_F(SheetCommandsTest, DuplicateSheetRefusesATakenNameAndMarksTheCopyAsAChange)
{
    ASSERT_NE(view, nullptr);
    // Returns an answer that types the name and accepts. The name is captured by value, because
    // the answer runs after this call has ended.
    auto answerName = [](const wxString& name) {
        return [name](wxDialog* dialog) {
            if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog))
                entry->SetValue(name);
            return int(wxID_OK);
        };
    };
    qmDialogAnswerer answerer;
    answerer.Answer(answerName("Subplot")).Answer(wxID_OK);
    Command(qmID_PLOTWEAVE_DUPLICATE_SHEET);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[1].message, "Sorry, this sheet name is already taken - please choose another.");
    EXPECT_EQ(SheetNames(), "Plot,Subplot");

    // Clears the flag so that IsModified below can only come from the duplicate.
    document->Modify(false);
    answerer.Answer(answerName("Plot Copy"));
    Command(qmID_PLOTWEAVE_DUPLICATE_SHEET);
    ASSERT_EQ(SheetNames(), "Plot,Subplot,Plot Copy");
    qmPlotweaveSheet* copy = document->GetSheets().GetSheet(2);
    EXPECT_EQ(copy->CountCards(), plot->CountCards());
    EXPECT_EQ(view->GetCurrentLevel(), copy->GetLastLevel());
    EXPECT_TRUE(document->IsModified());
    // The copied cards need ids of their own, since card ids are unique across the whole document.
    EXPECT_TRUE(CardIdsAreUnique());
    // The copy is not recorded as a command, so Undo cannot remove it and the modified flag has to
    // be set without the history.
    EXPECT_EQ(HistoryLength(), 0u);
}

TEST_F(SheetCommandsTest, MoveToPocketAndInsertFromPocketUndoAsOneChange)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(document->GetPockets().GetTrackCount(), 1);
    qmPlotweaveTrack* pocket = document->GetPockets().GetTrack(0);
    view->SetCurrentLevel(scenes, false, true);
    qmPlotweaveCard* first = SheetCommandsCardAt(scenes, 0);
    qmPlotweaveCard* second = SheetCommandsCardAt(scenes, 1);
    qmPlotweaveCard* third = SheetCommandsCardAt(scenes, 3);
    // Kept from before the move: the card arrives in the pocket with the id it had, and undo has
    // to bring back the same object, not a copy.
    const int firstId = first->GetCardId();
    // Columns 0, 1 and 3 are taken and column 2 is left, so the pocket has to close the gap: 1.3
    // moves from column 3 to pocket column 2.
    for (qmPlotweaveCard* card : {first, second, third})
        document->SetCardSelected(scenes, card, true);
    // The context card need not be selected: the selection moves.
    document->SetContextCard(SheetCommandsCardAt(scenes, 2));
    EXPECT_TRUE(Enabled(qmID_PLOTWEAVE_MOVE_TO_POCKET));

    Command(qmID_PLOTWEAVE_MOVE_TO_POCKET);
    EXPECT_EQ(scenes->CountCards(), 1);
    EXPECT_EQ(PocketText(pocket), "1.0@0,1.1@1,1.3@2");
    EXPECT_EQ(pocket->GetCards()[0]->GetCardId(), firstId);
    EXPECT_TRUE(CardIdsAreUnique());
    EXPECT_EQ(HistoryLength(), 1u);

    Undo();
    EXPECT_EQ(scenes->CountCards(), 4);
    EXPECT_EQ(SheetCommandsCardAt(scenes, 0), first);
    EXPECT_EQ(PocketText(pocket), "");
    EXPECT_TRUE(CardIdsAreUnique());
    Redo();
    EXPECT_EQ(scenes->CountCards(), 1);
    EXPECT_EQ(PocketText(pocket), "1.0@0,1.1@1,1.3@2");
    EXPECT_TRUE(CardIdsAreUnique());

    // Insert the first and last of them back at column 0 of track 1.
    document->SetContextColumn(0);
    // The context level is used as the track here: the cards land on track 1, as the count below
    // shows.
    document->SetContextLevel(1);
    qmDialogAnswerer answerer;
    // Both returns are cast to int so that the lambda has one return type.
    answerer.Answer([](wxDialog* dialog) {
        auto* cards = wxDynamicCast(dialog->FindWindow(qmPocketDialog::ID_CARD_LIST), wxCheckListBox);
        if (!cards || cards->GetCount() != 3)
            return int(wxID_CANCEL);
        cards->Check(0);
        cards->Check(2);
        return int(qmPocketDialog::ID_INSERT);
    });
    Command(qmID_PLOTWEAVE_INSERT_FROM_POCKET);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(scenes->CountCards(), 3);
    EXPECT_EQ(scenes->GetTrack(1)->GetCardCount(), 2);
    // Rows 0 and 2 were 1.0 and 1.3; the 1.1 left behind moves up from column 1 to column 0.
    EXPECT_EQ(PocketText(pocket), "1.1@0");
    EXPECT_TRUE(CardIdsAreUnique());
    EXPECT_EQ(HistoryLength(), 2u);

    Undo();
    EXPECT_EQ(scenes->CountCards(), 1);
    EXPECT_EQ(PocketText(pocket), "1.0@0,1.1@1,1.3@2");
    EXPECT_TRUE(CardIdsAreUnique());
    Redo();
    EXPECT_EQ(scenes->CountCards(), 3);
    EXPECT_EQ(PocketText(pocket), "1.1@0");
    // Newest first: this takes back the insertion, the next one the move, and the pocket ends up
    // empty as at the start.
    Undo();
    Undo();
    EXPECT_EQ(scenes->CountCards(), 4);
    EXPECT_EQ(PocketText(pocket), "");
    EXPECT_TRUE(CardIdsAreUnique());
}

TEST_F(SheetCommandsTest, MoveToPocketAsksWhichOfSeveralPockets)
{
    ASSERT_NE(view, nullptr);
    // With a single pocket the command does not ask; a second one makes the choice dialog appear.
    auto* second = new qmPlotweaveTrack;
    second->SetName("Ideas");
    document->GetPockets().AddTrack(second);
    document->SetContextCard(SheetCommandsCardAt(scenes, 1));

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    Command(qmID_PLOTWEAVE_MOVE_TO_POCKET);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Pocket Selection");
    EXPECT_EQ(scenes->CountCards(), 4);

    answerer.Answer([](wxDialog* dialog) {
        if (auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog))
            choice->SetSelection(1);
        return int(wxID_OK);
    });
    Command(qmID_PLOTWEAVE_MOVE_TO_POCKET);
    EXPECT_EQ(scenes->CountCards(), 3);
    EXPECT_EQ(PocketText(second), "1.1@0");
    EXPECT_EQ(document->GetPockets().GetTrack(0)->GetCardCount(), 0);
}

TEST_F(SheetCommandsTest, TagsAreAddedToTheSelectionToggledOnTheEditedCardAndCleared)
{
    ASSERT_NE(view, nullptr);
    for (const char* name : {"Blue", "Red"})
    {
        auto* tag = new qmCardTag;
        tag->SetName(name);
        document->GetCardTags().AddTag(tag);
    }
    // The command id of a tag is the first id plus the tag's index, so the index is looked up
    // instead of taken from the order of adding.
    const int red = document->GetCardTags().IndexOf("Red");
    view->SetCurrentLevel(scenes, false, true);
    qmPlotweaveCard* a = SheetCommandsCardAt(scenes, 0);
    qmPlotweaveCard* b = SheetCommandsCardAt(scenes, 1);
    b->SetTags(wxSplit("Red", ','));
    // Without this, b could be the edited card and its tag would give Clear Tags something to do.
    view->SetEditedCard(nullptr);
    document->SetCardSelected(scenes, a, true);

    // Clear Tags with no tagged card submits nothing.
    const size_t before = HistoryLength();
    Command(qmID_PLOTWEAVE_CLEAR_TAGS);
    EXPECT_EQ(HistoryLength(), before);

    // Two selected cards, one of which has the tag: the other gains it, in one change.
    document->SetCardSelected(scenes, b, true);
    view->SetEditedCard(b);
    // Because a lacks the tag, the command adds it where it is missing and does not take it from
    // b.
    Command(qmID_PLOTWEAVE_TAG_FIRST + red);
    EXPECT_EQ(wxJoin(a->GetTags(), ','), "Red");
    EXPECT_EQ(wxJoin(b->GetTags(), ','), "Red");
    EXPECT_EQ(HistoryLength(), before + 1);

    // A second tag keeps each list sorted.
    Command(qmID_PLOTWEAVE_TAG_FIRST + document->GetCardTags().IndexOf("Blue"));
    EXPECT_EQ(wxJoin(a->GetTags(), ','), "Blue,Red");

    // Only the edited card, which has the tag: it loses it.
    document->SetCardSelected(scenes, a, false);
    document->SetCardSelected(scenes, b, false);
    Command(qmID_PLOTWEAVE_TAG_FIRST + red);
    EXPECT_EQ(wxJoin(b->GetTags(), ','), "Blue");
    Undo();
    EXPECT_EQ(wxJoin(b->GetTags(), ','), "Blue,Red");

    // Clear Tags clears the selection's and the edited card's tags in one change.
    document->SetCardSelected(scenes, a, true);
    // Here a is selected and b is only the edited card; both are reached.
    Command(qmID_PLOTWEAVE_CLEAR_TAGS);
    EXPECT_TRUE(a->GetTags().IsEmpty());
    EXPECT_TRUE(b->GetTags().IsEmpty());
    const size_t cleared = HistoryLength();
    Command(qmID_PLOTWEAVE_CLEAR_TAGS);
    EXPECT_EQ(HistoryLength(), cleared);
    // One Undo restores both lists, so the old tags of both cards must be kept in the one command.
    Undo();
    EXPECT_EQ(wxJoin(a->GetTags(), ','), "Blue,Red");
    EXPECT_EQ(wxJoin(b->GetTags(), ','), "Blue,Red");

    // A tag index past the list does nothing.
    Command(qmID_PLOTWEAVE_TAG_FIRST + 40);
    EXPECT_EQ(wxJoin(a->GetTags(), ','), "Blue,Red");
}

TEST_F(SheetCommandsTest, CharacterNamesComeFromTheScriptCues)
{
    ASSERT_NE(view, nullptr);
    wxRichTextBuffer buffer;
    const struct
    {
        const char* style;
        const char* text;
    } paragraphs[] = {{"PW Cue", "JOHN (V.O.)"}, {"PW Dialogue", "Hello."}, {"PW Cue", "mary ann"}, {"PW Action", "JOHN runs."}};
    // Cue paragraphs supply the names: the bracketed (V.O.) is dropped and the case evened out, so
    // "JOHN (V.O.)" gives John and "mary ann" gives Mary Ann. The dialogue line adds no one.
    for (const auto& p : paragraphs)
    {
        wxRichTextAttr attr;
        attr.SetParagraphStyleName(p.style);
        buffer.AddParagraph(p.text, &attr);
    }
    wxString xml;
    {
        // The block ends the stream before xml is read; the content of a card is stored as this
        // rich text XML.
        wxRichTextXMLHandler handler;
        wxStringOutputStream stream(&xml, wxConvUTF8);
        ASSERT_TRUE(handler.SaveFile(&buffer, stream));
    }
    qmPlotweaveCard* card = SheetCommandsCardAt(scenes, 2);
    card->SetContent(xml);
    document->Modify(false);

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(view->ExtractScriptInformation());
    EXPECT_TRUE(card->GetPlayers().IsEmpty());

    answerer.Answer(wxID_YES);
    Command(qmID_PLOTWEAVE_EXTRACT_CHARACTERS);
    EXPECT_EQ(answerer.GetShown()[1].title, "Extract Script Information");
    EXPECT_EQ(wxJoin(card->GetPlayers(), ','), "John,Mary Ann");
    wxArrayString names, lastNames, fullNames;
    document->GetCharacterNames(names, lastNames, fullNames);
    EXPECT_NE(names.Index("John"), wxNOT_FOUND);
    // The card lists the full "Mary Ann", while the document's list of names holds "Mary" alone.
    EXPECT_NE(names.Index("Mary"), wxNOT_FOUND);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(SheetCommandsTest, LevelChoiceNavigatorAndEnabling)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentLevel(), scenes);
    wxCommandEvent choice(wxEVT_COMBOBOX, qmID_PLOTWEAVE_LEVEL_CHOICE);
    // The number picks a level of the current sheet by index; no control needs to stand behind the
    // event.
    choice.SetInt(0);
    view->ProcessEvent(choice);
    EXPECT_EQ(view->GetCurrentLevel(), plot->GetLevel(0));
    // The sheet has 2 levels, so 5 is out of range and the current level stays.
    choice.SetInt(5);
    view->ProcessEvent(choice);
    EXPECT_EQ(view->GetCurrentLevel(), plot->GetLevel(0));

    qmPlotweaveContainerWindow* container = plot->GetPageWindow();
    ASSERT_NE(container, nullptr);
    if (container->GetNavigatorWindow())
    {
        const bool shown = container->IsNavigatorShown();
        Command(qmID_PLOTWEAVE_NAVIGATOR);
        EXPECT_EQ(container->IsNavigatorShown(), !shown);
        EXPECT_EQ(document->GetShowNavigator(), !shown);
    }

    // With no context card and no selection there is nothing to move.
    document->SetContextCard(nullptr);
    EXPECT_FALSE(Enabled(qmID_PLOTWEAVE_MOVE_TO_POCKET));
    EXPECT_TRUE(Enabled(qmID_PLOTWEAVE_IMPORT));
    EXPECT_TRUE(Enabled(qmID_PLOTWEAVE_MAIL_PROJECT));
}

TEST_F(SheetCommandsTest, TheBuiltInTablesSchemaOpensWithTheReducedEditFlags)
{
    ASSERT_NE(view, nullptr);
    wxTableViewContainerWindow* pane = main.Windows().GetStandardTablePane(0);
    ASSERT_NE(pane, nullptr);
    // Stays -1 if a different dialog opens, so the comparison fails.
    int flags = -1;
    wxString title;
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* dialog) {
        if (auto* editor = dynamic_cast<qmSchemaEditorDialog*>(dialog))
            flags = editor->GetFlags();
        title = dialog->GetTitle();
        return int(wxID_CANCEL);
    });
    view->EditTableSchema(pane->GetContainer());
    EXPECT_EQ(title, "Edit Schema");
    EXPECT_EQ(flags, 65451);
    EXPECT_FALSE(document->IsModified());
}

namespace
{
// The text fields a form shows, one per text column: a rebuilt form has one more after a column is added.
int SheetCommandsFormTextFields(wxWindow* window)
{
    // Goes down through the nested children, because the fields may sit in panels inside the form.
    int count = 0;
    for (wxWindow* child : window->GetChildren())
        count += (wxDynamicCast(child, wxTextCtrl) ? 1 : 0) + SheetCommandsFormTextFields(child);
    return count;
}
} // namespace

// A column added to a built-in table's schema, by the form's own Edit Schema or in the management
// dialog, is a field of the open form at once, not only after the project is opened again.
TEST_F(SheetCommandsTest, SchemaEditsOfABuiltInTableRebuildItsOpenForm)
{
    ASSERT_NE(view, nullptr);
    // pane does double duty: it selects the table pane, and 0 takes the form's own command while 1
    // takes the management dialog. road only labels a failure.
    const struct
    {
        const char* road;
        int pane;
        const char* schema;
        const char* column;
    } cases[] = {
        {"the form's Edit Schema", 0, "Characters", "ship"},
        {"Manage Tables and Schemas", 1, "Locations", "harbour"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.road);
        wxTableViewContainerWindow* pane = main.Windows().GetStandardTablePane(c.pane);
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(main.Windows().FindTablePane(c.schema), pane);
        wbTableViewContainerSimple* container = pane->GetContainer();
        ASSERT_NE(container, nullptr);
        wxWindow* form = container->GetFormWindow();
        ASSERT_NE(form, nullptr);
        // Counted before the edit, since the form may be replaced by the rebuild; for the same
        // reason the form is fetched again afterwards.
        const int fieldsBefore = SheetCommandsFormTextFields(form);
        ASSERT_GT(fieldsBefore, 0);

        qmDialogAnswerer answerer;
        // One answer serves both dialogs: the single editor hands over its schema, the management
        // dialog is searched by name. A dialog of neither kind is cancelled.
        answerer.Answer([&](wxDialog* dialog) {
            wbSchema* schema = nullptr;
            if (auto* editor = dynamic_cast<qmSchemaEditorDialog*>(dialog))
                schema = editor->GetSchema();
            else if (auto* manager = dynamic_cast<qmSchemasEditorDialog*>(dialog))
                schema = manager->GetSchemas().FindSchema(c.schema);
            if (!schema)
                return int(wxID_CANCEL);
            schema->GetColumns().AddStringColumn(c.column, c.column);
            return int(wxID_OK);
        });
        if (c.pane == 0)
            view->EditTableSchema(container);
        else
            view->ManageTablesAndSchemas();
        EXPECT_EQ(answerer.GetShownCount(), 1u);

        wbSchema* stored = document->FindSchema(c.schema);
        ASSERT_NE(stored, nullptr);
        EXPECT_NE(stored->GetColumns().FindColumn(c.column), nullptr) << "the schema has the column";
        form = container->GetFormWindow();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(SheetCommandsFormTextFields(form), fieldsBefore + 1) << "the open form shows the new field";
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(SheetCommandsTest, DeletingATableNoPaneShowsStillRemovesIt)
{
    ASSERT_NE(view, nullptr);
    wbSchema* schema = document->FindSchema("Characters");
    ASSERT_NE(schema, nullptr);
    // Created straight in the database rather than by a view command, so no pane shows it.
    ASSERT_TRUE(document->GetDatabase().CreateTable("Crew", schema));
    ASSERT_NE(document->GetCustomTables().FindTable("Crew"), nullptr);
    document->Modify(false);

    EXPECT_TRUE(view->DeleteTable(nullptr, "Crew", false, false));
    EXPECT_EQ(document->GetCustomTables().FindTable("Crew"), nullptr);
    EXPECT_FALSE(document->GetDatabase().TableExists("Crew"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(view->DeleteTable(nullptr, "Crew", false, false));

    // Asking: No keeps the table.
    ASSERT_TRUE(document->GetDatabase().CreateTable("Cast", schema));
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(view->DeleteTable(nullptr, "Cast", true, true));
    EXPECT_EQ(answerer.GetShown()[0].message, "Delete Cast?");
    EXPECT_NE(document->GetCustomTables().FindTable("Cast"), nullptr);

    // A built-in schema is never deleted.
    EXPECT_FALSE(view->DeleteSchema("Characters", true));
}

// Editing an existing sheet's properties (4619, and the label window's double click) opens the dialog
// for that sheet, not the one for sheets being made: its changes go through the undo history.
TEST_F(SheetCommandsTest, ExistingSheetPropertiesAreUndoable)
{
    const size_t before = HistoryLength();
    // Both start with values the expectations reject, so a callback that never ran cannot pass.
    int openedPage = -1;
    bool newSheetTitle = true;
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* shown) {
        auto* dialog = dynamic_cast<qmSheetPropertiesDialog*>(shown);
        if (!dialog)
            return wxID_CANCEL;
        openedPage = dialog->GetBookCtrl()->GetSelection();
        newSheetTitle = dialog->GetTitle() == wxT("New Sheet Properties");
        auto* track = new qmPlotweaveTrack;
        track->AssignNewId();
        track->SetName(wxT("Added"));
        // The track goes into the dialog's working level, not the sheet; the sheet changes only
        // when the OK handler submits it.
        dialog->GetTracksPage()->GetWorkingLevel()->AddTrack(track);
        // Presses the dialog's own button so that its handler runs; the return value alone would
        // just end the modal loop.
        qmClickButton(dialog, qmSheetPropertiesDialog::ID_SHEET_OK);
        return wxID_OK;
    });
    const int tracksBefore = plot->GetFirstLevel()->GetTrackCount();
    Command(4619);
    EXPECT_EQ(openedPage, int(qmSheetPropertiesDialog::PAGE_IDENTIFICATION));
    EXPECT_FALSE(newSheetTitle);
    EXPECT_EQ(plot->GetFirstLevel()->GetTrackCount(), tracksBefore + 1);
    EXPECT_EQ(HistoryLength(), before + 1);
    Undo();
    EXPECT_EQ(plot->GetFirstLevel()->GetTrackCount(), tracksBefore);
    // An empty list shows that the services' dialog for new sheets was not asked.
    EXPECT_TRUE(services.titles.IsEmpty());

    // The label window's way in opens the tracks page of the same dialog.
    answerer.Answer([&](wxDialog* shown) {
        if (auto* dialog = dynamic_cast<qmSheetPropertiesDialog*>(shown))
            openedPage = dialog->GetBookCtrl()->GetSelection();
        return wxID_CANCEL;
    });
    view->ShowSheetProperties();
    EXPECT_EQ(openedPage, int(qmSheetPropertiesDialog::PAGE_TRACKS));
}
