/*
 * Drives the pocket dialog through its own controls and checks both what it shows and what it
 * writes to the document. The fixture holds a document with one pocket. A test adds its cards
 * first and opens the dialog afterwards, so the dialog finds them at once. Prompts and message
 * boxes raised by a click are met by a qmDialogAnswerer, whose answers have to be queued before
 * that click and in the order they are asked for. The card clipboard is reached through global
 * services and is therefore cleared before and after the test body.
 */
#include "outline/model/clipboard.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/structure/pocketdialog.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
using Pockets = qmPocketDialog;

struct PocketDialogTest : public ::testing::Test
{
    void SetUp() override
    {
        // The clipboard outlives the fixture. A track left in it would upset the first test, which
        // expects ID_COPY_FROM_CLIPBOARD to be disabled.
        qmGetPlotweaveServices().GetCardClipboard().Clear();
        // The pocket a new document starts with.
        pocket = new qmPlotweaveTrack;
        pocket->SetName("Pocket");
        // The fixture keeps a plain pointer and never deletes the track, so pocket is usable only
        // while the document holds it.
        document.GetPockets().AddTrack(pocket);
    }
    void TearDown() override { qmGetPlotweaveServices().GetCardClipboard().Clear(); }

    qmPlotweaveCard* AddPocketCard(const wxString& summary)
    {
        qmPlotweaveCard* card = new qmPlotweaveCard;
        card->SetSummary(summary);
        pocket->GetCards().Append(card);
        // Renumbering after the append gives cards their list position as column: the second card
        // gets 1. Summaries() prints that number after the @.
        RenumberPocketCards(pocket);
        return card;
    }
    // The dialog works on the fixture's document through a pointer and must be gone before it.
    // Holding the result in a local of the test body ensures this, as the fixture is destroyed
    // later.
    std::unique_ptr<Pockets> Open(bool insertMode = false)
    {
        return std::unique_ptr<Pockets>(new Pockets(insertMode, &document, nullptr));
    }
    // wxDynamicCast gives null if the window is missing or has another class. Callers use the
    // result directly, so the id must belong to a control of exactly this kind.
    wxCheckListBox* Cards(Pockets* dialog) { return wxDynamicCast(dialog->FindWindow(Pockets::ID_CARD_LIST), wxCheckListBox); }
    wxChoice* PocketList(Pockets* dialog) { return wxDynamicCast(dialog->FindWindow(Pockets::ID_POCKET_LIST), wxChoice); }
    wxTextCtrl* Description(Pockets* dialog)
    {
        return wxDynamicCast(dialog->FindWindow(Pockets::ID_DESCRIPTION), wxTextCtrl);
    }
    // The bar is put before every label but the first, so an empty label still shows: "one", "two"
    // and "" give "one|two|".
    wxString Labels(Pockets* dialog)
    {
        wxString text;
        for (unsigned int i = 0; i < Cards(dialog)->GetCount(); ++i)
            text += (i ? "|" : "") + Cards(dialog)->GetString(i);
        return text;
    }
    // Testing for empty text is enough to place the bars, because an entry has at least its @ and
    // column: a first card without a summary gives "@0".
    wxString Summaries(const qmPlotweaveTrack* track)
    {
        wxString text;
        for (qmPlotweaveCardList::compatibility_iterator n = track->GetCards().GetFirst(); n; n = n->GetNext())
            text += wxString::Format("%s%s@%d", text.empty() ? "" : "|", n->GetData()->GetSummary(),
                                     n->GetData()->GetColumn());
        return text;
    }

    qmPlotweaveDocument document;
    qmPlotweaveTrack* pocket = nullptr;
};
} // namespace

TEST_F(PocketDialogTest, OpensOnTheFirstPocketInEitherMode)
{
    // The three cards cover the label cases: a summary of two lines, an empty one, and one of 90
    // characters against the excerpt limit of 80.
    AddPocketCard("Opening line\nsecond line");
    AddPocketCard("");
    AddPocketCard(wxString('y', 90));
    std::unique_ptr<Pockets> dialog = Open();
    EXPECT_EQ(Pockets::ID_POCKET_DIALOG, dialog->GetId());
    EXPECT_EQ("Pocket", dialog->GetCurrentPocketName());
    EXPECT_EQ(0, PocketList(dialog.get())->GetSelection());
    // The expected labels are built with MakeTextExcerpt too, so the test doesn't fix how a text
    // is shortened, only that the limit is 80.
    EXPECT_EQ(MakeTextExcerpt("Opening line\nsecond line", 80) + "|(No description)|" +
                  MakeTextExcerpt(wxString('y', 90), 80),
              Labels(dialog.get()));
    EXPECT_EQ("Opening line\nsecond line", Description(dialog.get())->GetValue());
    EXPECT_FALSE(dialog->FindWindow(Pockets::ID_INSERT)->IsShown());
    EXPECT_NE(nullptr, FindStructureControl(dialog.get(), wxID_STATIC, "Store your uncategorised cards in pockets."));
    // No card is checked and SetUp() emptied the clipboard, so there is nothing to delete or to
    // copy in.
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), Pockets::ID_DELETE_CARDS));
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), Pockets::ID_COPY_FROM_CLIPBOARD));
    EXPECT_TRUE(StructureControlEnabled(dialog.get(), Pockets::ID_NEW_CARD));
    EXPECT_FALSE(dialog->IsModified());

    std::unique_ptr<Pockets> inserting = Open(true);
    EXPECT_NE(nullptr, FindStructureControl(inserting.get(), wxID_STATIC,
                                            "Check the cards you wish to insert into the project."));
    EXPECT_FALSE(StructureControlEnabled(inserting.get(), Pockets::ID_INSERT));
    // Check() raises no wxEVT_CHECKLISTBOX, so Insert has to follow the check marks themselves and
    // not that event.
    Cards(inserting.get())->Check(2);
    EXPECT_TRUE(StructureControlEnabled(inserting.get(), Pockets::ID_INSERT));
    wxDialog* shown = inserting.get();
    // The card is checked again inside the modal run, so the outcome doesn't depend on earlier
    // marks surviving the showing of the dialog. The Insert button's own id is the modal result.
    EXPECT_EQ(Pockets::ID_INSERT, RunStructureDialogModal(shown, [this, shown] {
                  Cards(static_cast<Pockets*>(shown))->Check(2);
                  qmClickButton(shown, Pockets::ID_INSERT);
              }));
    qmPlotweaveCardList checked;
    ASSERT_TRUE(inserting->GetCheckedCards(checked));
    ASSERT_EQ(1u, checked.GetCount());
    // Comparing pointers shows that the list hands out the pocket's own cards, not copies. They
    // are read before DeleteCheckedCards() takes them out of the pocket.
    EXPECT_EQ(pocket->GetCards().Item(2)->GetData(), checked.GetFirst()->GetData());
    inserting->DeleteCheckedCards();
    EXPECT_EQ(2, pocket->GetCardCount());
    EXPECT_TRUE(inserting->IsModified());
}

TEST_F(PocketDialogTest, PocketNamesAreExactAndUnique)
{
    std::unique_ptr<Pockets> dialog = Open();
    qmDialogAnswerer answerer;
    // Eight answers serve six clicks, since the two refused names each need a second answer for
    // the message box. An extra or missing dialog would shift all answers after it.
    answerer.Answer(StructurePromptAnswer("Pocket"))  // taken
        .Answer(wxID_OK)                               // its message
        .Answer(StructurePromptAnswer("pocket"))       // another case: a new pocket
        .Answer(StructurePromptAnswer(""))             // empty: nothing
        .Answer(StructurePromptAnswer("pocket"))       // rename to its own name
        .Answer(StructurePromptAnswer("Pocket"))       // rename to another's name
        .Answer(wxID_OK)                               // its message
        .Answer(StructurePromptAnswer("Ideas"));       // rename
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_NEW_POCKET));
    EXPECT_EQ(1, document.GetPockets().GetTrackCount());
    EXPECT_FALSE(dialog->IsModified());
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_NEW_POCKET));
    EXPECT_EQ(2, document.GetPockets().GetTrackCount());
    EXPECT_EQ("pocket", dialog->GetCurrentPocketName());
    EXPECT_EQ(1, PocketList(dialog.get())->GetSelection());
    EXPECT_TRUE(dialog->IsModified());
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_NEW_POCKET));
    EXPECT_EQ(2, document.GetPockets().GetTrackCount());
    // Keeping the same name must raise no message, although that name is in the list: a message
    // here would use up the answer meant for the next rename.
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_EDIT_POCKET));
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_EDIT_POCKET));
    EXPECT_EQ("pocket", document.GetPockets().GetTrack(1)->GetName());
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_EDIT_POCKET));
    EXPECT_EQ("Ideas", document.GetPockets().GetTrack(1)->GetName());
    EXPECT_EQ("Ideas", PocketList(dialog.get())->GetString(1));
    EXPECT_EQ("Ideas", dialog->GetCurrentPocketName());
    ASSERT_EQ(8u, answerer.GetShownCount());
    // The refusals are at 1 and 6 because the prompts that caused them are at 0 and 5.
    EXPECT_EQ("A pocket with this name already exists. Please choose another name.", answerer.GetShown()[1].message);
    EXPECT_EQ("New Pocket", answerer.GetShown()[1].title);
    EXPECT_EQ("Edit Pocket", answerer.GetShown()[6].title);
    EXPECT_EQ(0, answerer.GetUnexpectedCount());

    // Deleting: No keeps it; Yes deletes it and shows the first pocket.
    answerer.Answer(wxID_NO).Answer(wxID_YES);
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_DELETE_POCKET));
    EXPECT_EQ(2, document.GetPockets().GetTrackCount());
    // The same answerer goes on counting, so the first deletion question comes at index 8, after
    // the eight earlier dialogs.
    EXPECT_EQ("Delete pocket Ideas and all its cards?", answerer.GetShown()[8].message);
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_DELETE_POCKET));
    EXPECT_EQ(1, document.GetPockets().GetTrackCount());
    EXPECT_EQ("Pocket", dialog->GetCurrentPocketName());
    EXPECT_EQ(1u, PocketList(dialog.get())->GetCount());
}

TEST_F(PocketDialogTest, CardsAreWrittenDeletedAndExchangedWithTheClipboard)
{
    AddPocketCard("one");
    AddPocketCard("two");
    std::unique_ptr<Pockets> dialog = Open();

    // A new card: empty label until typed; typing writes the summary and the label.
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_NEW_CARD));
    // The trailing bar stands for the new card's empty label. A card that is already empty on
    // opening is labelled "(No description)" instead.
    EXPECT_EQ("one|two|", Labels(dialog.get()));
    EXPECT_EQ(2, Cards(dialog.get())->GetSelection());
    // SetValue() sends wxEVT_TEXT, as typing does, whereas ChangeValue() would not. The text goes
    // to the new card because adding it also selected it.
    Description(dialog.get())->SetValue("three");
    EXPECT_EQ("one@0|two@1|three@2", Summaries(pocket));
    EXPECT_EQ("one|two|three", Labels(dialog.get()));
    EXPECT_TRUE(dialog->IsModified());

    // Copy to the clipboard: one track with the pocket's properties, copies of the checked cards.
    Cards(dialog.get())->Check(0);
    Cards(dialog.get())->Check(2);
    EXPECT_TRUE(StructureControlEnabled(dialog.get(), Pockets::ID_COPY_TO_CLIPBOARD));
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_COPY_TO_CLIPBOARD));
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    ASSERT_EQ(1, clipboard.GetTrackCount());
    EXPECT_EQ("Pocket", clipboard.GetTrack(0)->GetName());
    // The copies keep the columns of their originals, hence 0 and 2 with a gap.
    EXPECT_EQ("one@0|three@2", Summaries(clipboard.GetTrack(0)));
    EXPECT_TRUE(clipboard.GetCopyTime().IsValid());
    EXPECT_EQ(3, pocket->GetCardCount());

    // Move: copy, then delete without asking.
    qmDialogAnswerer answerer;
    // The marks on cards 0 and 2 are still set from the copy, so the same two are moved. The
    // clipboard is replaced, not extended, or it would hold four cards.
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_MOVE_TO_CLIPBOARD));
    EXPECT_EQ(0u, answerer.GetShownCount());
    EXPECT_EQ("two@0", Summaries(pocket));
    EXPECT_EQ("one@0|three@2", Summaries(clipboard.GetTrack(0)));

    // Copy from the clipboard: appended, renumbered; the clipboard keeps its cards.
    EXPECT_TRUE(StructureControlEnabled(dialog.get(), Pockets::ID_COPY_FROM_CLIPBOARD));
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_COPY_FROM_CLIPBOARD));
    // The incoming columns 0 and 2 become 1 and 2 behind the remaining card.
    EXPECT_EQ("two@0|one@1|three@2", Summaries(pocket));
    EXPECT_EQ(2, clipboard.GetTrack(0)->GetCardCount());
    // Different pointers prove that the pocket received copies, so later edits there leave the
    // clipboard's cards alone.
    EXPECT_NE(clipboard.GetTrack(0)->GetCards().GetFirst()->GetData(), pocket->GetCards().Item(1)->GetData());

    // Select all, then delete: No keeps them, Yes deletes them.
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_SELECT_ALL));
    answerer.Answer(wxID_NO).Answer(wxID_YES);
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_DELETE_CARDS));
    EXPECT_EQ(3, pocket->GetCardCount());
    EXPECT_EQ("Delete checked cards?", answerer.GetShown()[0].message);
    EXPECT_EQ("Delete Cards", answerer.GetShown()[0].title);
    EXPECT_TRUE(qmClickButton(dialog.get(), Pockets::ID_DELETE_CARDS));
    EXPECT_EQ(0, pocket->GetCardCount());
    EXPECT_EQ("", Labels(dialog.get()));
    // With no card left there is nothing to write a description into, so the field is emptied and
    // disabled.
    EXPECT_EQ("", Description(dialog.get())->GetValue());
    EXPECT_FALSE(StructureControlEnabled(dialog.get(), Pockets::ID_DESCRIPTION));
}

TEST_F(PocketDialogTest, ChoosingAPocketAndHelp)
{
    AddPocketCard("in first");
    qmPlotweaveTrack* second = new qmPlotweaveTrack;
    second->SetName("Second");
    document.GetPockets().AddTrack(second);
    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetSummary("in second");
    second->GetCards().Append(card);
    std::unique_ptr<Pockets> dialog = Open();
    wxChoice* list = PocketList(dialog.get());
    list->SetSelection(1);
    // SetSelection() raises no event, so the choice is sent by hand, with the index in SetInt() as
    // a real selection would carry it.
    wxCommandEvent event(wxEVT_CHOICE, Pockets::ID_POCKET_LIST);
    event.SetEventObject(list);
    event.SetInt(1);
    list->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ("Second", dialog->GetCurrentPocketName());
    EXPECT_EQ("in second", Labels(dialog.get()));
    EXPECT_EQ("in second", Description(dialog.get())->GetValue());
    // Switching to another pocket is only a change of view and must not count as a modification.
    EXPECT_FALSE(dialog->IsModified());

    RecordingStructureHelp help;
    EXPECT_TRUE(qmClickButton(dialog.get(), wxID_HELP));
    EXPECT_EQ(std::vector<int>{1095}, help.m_topics);
}
