// The "Search Tags" pane in a real outline window: one sheet of one level with three cards, driven through
// the pane's own controls and events.
#include "outline/editor/editorfixtures.h"

#include "outline/cards/taglistboxes.h"
#include "outline/cards/tageditordialog.h"
#include "outline/cards/tagsearchoptionsdialog.h"
#include "outline/cards/tagsearchpane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// SetUp only builds the document. Each test calls Open itself, so it can first store a search in
// the document or look at the pane while it is unbound.
class TagSearchPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {3}, 1);
        level = sheet->GetLevel(0);
        // The summaries are chosen for the text search: "love" is a whole word with a capital in
        // the first and a lower case part of "lovely" in the second. The middle card carries no
        // tag, so it can match neither Love nor War.
        const char* const summaries[] = {"Love at dusk", "A lovely morning", "The war"};
        const char* const cardTags[] = {"Love", "", "War"};
        for (int c = 0; c < 3; ++c)
        {
            cards[c] = level->GetTrack(0)->GetCards()[c];
            cards[c]->SetSummary(summaries[c]);
            // An empty entry means no tag. Adding it would give the card a tag with an empty name.
            if (*cardTags[c])
                cards[c]->GetTags().Add(cardTags[c]);
        }
        // Cards carry tags by name only, so the document's own tag list has to be filled
        // separately. The pane offers the tags of that list.
        for (const char* name : {"Love", "War"})
        {
            auto* tag = new qmCardTag;
            tag->SetName(name);
            document->GetCardTags().AddTag(tag);
        }
        document->RecalcAllLevels();
    }

    // Opens the document; the view binds the pane as its level becomes current.
    void Open()
    {
        // A failed ASSERT leaves only this method, and the calling test would run on.
        view = main.Open(document);
        ASSERT_NE(view, nullptr);
        pane = wxDynamicCast(main.Windows().GetTagSearchPane(), qmTagSearchPanel);
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->GetView(), view);
        // Starts the tests from an unmodified document, so a later IsModified tells of what the
        // test itself did.
        document->Modify(false);
    }

    // Null when the pane has no window with this id or when it is of another class.
    template <class T> T* Control(int id) const { return wxDynamicCast(pane->FindWindow(id), T); }

    // Sends the control's own event as a click or a key would.
    void Send(wxEventType type, int id) const
    {
        wxWindow* control = pane->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(type, id);
        event.SetEventObject(control);
        if (auto* radio = wxDynamicCast(control, wxRadioButton))
        {
            // SetValue changes a radio button without sending an event, so the button is already
            // in its new state when the handler runs.
            radio->SetValue(true);
            event.SetInt(1);
        }
        control->GetEventHandler()->ProcessEvent(event);
    }
    // Takes the id of a mode's radio button, not a search mode value: 8786 all cards, 8787 all
    // checked tags, 8788 any, 8794 none, 8789 text.
    void Choose(int modeId) const { Send(wxEVT_RADIOBUTTON, modeId); }
    // SetValue on a text control sends wxEVT_TEXT as typing does, which is how the pane learns of
    // the text. ChangeValue would stay silent.
    void Type(const wxString& text) const { pane->GetSearchCtrl()->SetValue(text); }
    // The check is changed before the event goes out, so a handler that reads the list finds the
    // new state. The name must be that of an existing tag, as the list refuses others.
    void ToggleTag(const wxString& name) const
    {
        qmPlotweaveTagHtmlListBox* list = pane->GetTagListCtrl();
        const bool check = !list->IsChecked(name);
        list->SetChecked(name, check);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(check ? 1 : 0);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Rows follow the order of the pane's own copy of the tags, so an index in that copy serves as
    // the row number.
    void SelectTag(const wxString& name) const
    {
        pane->GetTagListCtrl()->SetSelection(pane->GetTagListCopy().IndexOf(name));
    }
    // "+" for each card shown, "-" for each hidden, in column order.
    wxString Shown() const
    {
        wxString shown;
        for (qmPlotweaveCard* card : cards)
            shown += card->GetShown() ? "+" : "-";
        return shown;
    }
    // Controls are normally enabled and disabled by update events in idle time. Running these now,
    // children included, makes the answer current.
    bool Enabled(int id) const
    {
        pane->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return pane->FindWindow(id)->IsEnabled();
    }

    // The order of these members matters. The environment variable needs the directory's path, and
    // it is set before the settings and the main window are built. Destruction runs the other way,
    // so the window goes before the variable is restored and the directory removed.
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveCard* cards[3] = {};
    qmPlotweaveView* view = nullptr;
    qmTagSearchPanel* pane = nullptr;
};

// Fills the options dialog's boxes from a word and closes it with OK.
std::function<int(wxDialog*)> ChooseSearchOptions(int flags)
{
    // The flags are captured by value because the function runs later, when the dialog is shown
    // and this call has long returned.
    return [flags](wxDialog* dialog) {
        const struct
        {
            int id;
            int bit;
        } boxes[] = {{qmTagSearchOptionsDialog::ID_TAG_SEARCH_DESCRIPTION, qmTAG_SEARCH_DESCRIPTION},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_CONTENT, qmTAG_SEARCH_CONTENT},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_SETTING, qmTAG_SEARCH_SETTING},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_ANNOTATION, qmTAG_SEARCH_ANNOTATION},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_TAGS, qmTAG_SEARCH_TAGS},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_PLAYERS, qmTAG_SEARCH_PLAYERS},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_MATCH_CASE, qmTAG_SEARCH_MATCH_CASE},
                     {qmTagSearchOptionsDialog::ID_TAG_SEARCH_WHOLE_WORD, qmTAG_SEARCH_WHOLE_WORD}};
        // Boxes whose bit is missing are cleared as well, so the result does not depend on the
        // options the dialog opened with.
        for (const auto& box : boxes)
            if (auto* check = wxDynamicCast(dialog->FindWindow(box.id), wxCheckBox))
                check->SetValue((flags & box.bit) != 0);
        // The answer ends the dialog without a press on its OK button, so the values have to be
        // taken from the controls here.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    };
}

} // namespace

// The ids are written as plain numbers, so renumbering a control makes the test fail.
TEST_F(TagSearchPane, ControlsCarryTheirIdsLabelsAndEnabling)
{
    EXPECT_EQ(qmTAG_SEARCH_ALL, document->GetTagSearchMode());
    EXPECT_EQ(qmTAG_SEARCH_DEFAULT, document->GetTagSearchOptions());
    EXPECT_EQ(wxString(), document->GetTagSearchText());

    // Help texts need a help provider; the window set's pane was made before this one could be set.
    wxHelpProvider* previousHelp = wxHelpProvider::Set(new wxSimpleHelpProvider);
    auto* fresh = new qmTagSearchPanel(main.frame);
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } controls[] = {
        {8782, "&New Tag", "Click to create a new tag."},
        {8783, "&Edit Tag", "Click to edit the selected tag."},
        {8784, "&Remove Tag", "Click to delete the selected tag from the project."},
        {8786, "&All cards", "Show all cards."},
        {8787, "Cards &matching all", "Show cards matching all checked tags."},
        {8788, "Cards matching an&y", "Show cards matching any checked tag."},
        {8794, "Cards matching &none", "Show cards matching no checked tag."},
        {8789, "Cards ma&tching:", "Show cards matching the search text."},
        {8793, "...", "Choose the text search options."},
        {8791, "&Help", "Shows further help on the tag panel."},
        {8792, "&Update", "Searches using the chosen criteria."},
    };
    for (const auto& c : controls)
    {
        wxWindow* control = fresh->FindWindow(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(wxString(c.label), control->GetLabel()) << c.id;
        EXPECT_EQ(wxString(c.help), control->GetHelpText()) << c.id;
    }
    EXPECT_EQ("Type search text here.", fresh->FindWindow(8790)->GetHelpText());
    // The pane's help pop-up is also the tag list's context help.
    for (wxWindow* window : {static_cast<wxWindow*>(fresh), fresh->FindWindow(8781)})
    {
        EXPECT_TRUE(window->GetHelpText().Contains("Search Tags"));
        EXPECT_TRUE(window->GetHelpText().Contains("1023"));
        EXPECT_TRUE(window->GetHelpText().Contains("<i>virtual tags</i>"));
    }
    int xStep = 0, yStep = 0;
    fresh->GetScrollPixelsPerUnit(&xStep, &yStep);
    EXPECT_EQ(10, xStep);
    EXPECT_EQ(10, yStep);
    fresh->Destroy();
    // Set returns the provider it replaces, here the one made for this test. One statement thus
    // restores the old provider and frees the new one, after the panel that used it was told to
    // go.
    delete wxHelpProvider::Set(previousHelp);

    pane = wxDynamicCast(main.Windows().GetTagSearchPane(), qmTagSearchPanel);
    ASSERT_NE(pane, nullptr);

    // Unbound: only Help.
    for (int id : {8781, 8782, 8783, 8784, 8786, 8787, 8788, 8794, 8789, 8790, 8792, 8793})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(8791));

    Open();
    // Binding enables what needs no further choice. Edit waits for a selected tag, and the search
    // text and its options button wait for text mode.
    for (int id : {8781, 8782, 8786, 8787, 8788, 8794, 8789, 8792})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(8783));
    EXPECT_FALSE(Enabled(8790));
    EXPECT_FALSE(Enabled(8793));
    SelectTag("War");
    EXPECT_TRUE(Enabled(8783));
    EXPECT_TRUE(Enabled(8784));
    Choose(8789);
    EXPECT_TRUE(Enabled(8790));
    EXPECT_TRUE(Enabled(8793));
    EXPECT_TRUE(Control<wxRadioButton>(8789)->GetValue());
}

TEST_F(TagSearchPane, BindingLoadsTheSearchAndLeavesTheDocumentUnchanged)
{
    // Stored before Open, since the pane reads the search from the document when it is bound.
    document->SetTagSearchMode(qmTAG_SEARCH_MATCH_ANY);
    document->SetTagSearchText("dusk");
    document->SetActiveTags(wxSplit("War|Gone", '|'));
    Open();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(qmTAG_SEARCH_MATCH_ANY, document->GetTagSearchMode());
    EXPECT_EQ("dusk", document->GetTagSearchText());
    // The document keeps a name of no tag; the list checks only existing tags.
    EXPECT_EQ(wxSplit("War|Gone", '|'), document->GetActiveTags());
    EXPECT_EQ(wxArrayString(1, "War"), pane->GetTagListCtrl()->GetCheckedTags());
    EXPECT_TRUE(Control<wxRadioButton>(8788)->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>(8786)->GetValue());
    EXPECT_EQ("dusk", pane->GetSearchCtrl()->GetValue());
    // Only the third card carries War. The first has "dusk" in its summary, but the text plays no
    // part in a tag mode.
    EXPECT_EQ("--+", Shown());

    // The pane's list is a copy: changing it does not touch the document.
    EXPECT_NE(&document->GetCardTags(), &pane->GetTagListCopy());
    // The pane belongs to the window set and outlives the document, so closing must detach it and
    // empty its list.
    main.Close(document);
    EXPECT_EQ(nullptr, pane->GetView());
    EXPECT_EQ(0u, pane->GetTagListCtrl()->GetItemCount());
}

TEST_F(TagSearchPane, TypingStoresWithoutFilteringAndOnlyOptionsMarkTheDocument)
{
    Open();
    Choose(8789);
    EXPECT_EQ(qmTAG_SEARCH_TEXT, document->GetTagSearchMode());
    Type("war");
    EXPECT_EQ("war", document->GetTagSearchText());
    // The text is already stored, but the cards stay as they were until Enter or Update runs the
    // search.
    EXPECT_EQ("+++", Shown());
    EXPECT_EQ("Level 1: 3 visible cards, 0 hidden cards", main.StatusText(1));
    Send(wxEVT_TEXT_ENTER, 8790);
    EXPECT_EQ("--+", Shown());
    EXPECT_EQ("Level 1: 1 visible card, 2 hidden cards", main.StatusText(1));
    EXPECT_FALSE(document->IsModified());

    qmDialogAnswerer answerer;
    // Answers are used up in the order given, one for each dialog shown. Cancelling must leave the
    // document unmodified.
    answerer.Answer(wxID_CANCEL);
    Send(wxEVT_BUTTON, 8793);
    EXPECT_FALSE(document->IsModified());
    answerer.Answer(ChooseSearchOptions(qmTAG_SEARCH_CONTENT));
    Send(wxEVT_BUTTON, 8793);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Tag Search Options", answerer.GetShown()[1].title);
    EXPECT_EQ(qmTAG_SEARCH_CONTENT, document->GetTagSearchOptions());
    EXPECT_TRUE(document->IsModified());
    // The summaries are no longer searched: nothing matches.
    EXPECT_EQ("---", Shown());
}

TEST_F(TagSearchPane, LetterCaseAndWholeWordOptions)
{
    Open();
    Choose(8789);
    Type("love");
    // Matching case drops "Love at dusk" for its capital, and whole words drop "A lovely morning".
    // With both set nothing is left, and with neither both cards show.
    const struct
    {
        int options;
        const char* shown;
    } cases[] = {
        {qmTAG_SEARCH_DESCRIPTION | qmTAG_SEARCH_MATCH_CASE, "-+-"},
        {qmTAG_SEARCH_DESCRIPTION, "++-"},
        {qmTAG_SEARCH_DESCRIPTION | qmTAG_SEARCH_WHOLE_WORD, "+--"},
        {qmTAG_SEARCH_DESCRIPTION | qmTAG_SEARCH_MATCH_CASE | qmTAG_SEARCH_WHOLE_WORD, "---"},
    };
    for (const auto& c : cases)
    {
        // Set directly on the document, the options do not run a search, so the Update button has
        // to.
        document->SetTagSearchOptions(c.options);
        Send(wxEVT_BUTTON, 8792);
        EXPECT_EQ(c.shown, Shown()) << c.options;
    }
}

TEST_F(TagSearchPane, TagModesFilterAtOnceAndAnEmptyCheckedSetShowsEveryCard)
{
    Open();
    Choose(8787);
    EXPECT_EQ(qmTAG_SEARCH_MATCH_ALL, document->GetTagSearchMode());
    // No tag is checked yet. Match all then shows every card instead of none.
    EXPECT_EQ("+++", Shown());
    ToggleTag("Love");
    EXPECT_EQ(wxArrayString(1, "Love"), document->GetActiveTags());
    EXPECT_EQ("+--", Shown());
    Choose(8794);
    // The card without tags counts as matching none, so it shows beside the one tagged War.
    EXPECT_EQ("-++", Shown());
    ToggleTag("War");
    Choose(8788);
    // With Love and War both checked, only the untagged middle card is hidden.
    EXPECT_EQ("+-+", Shown());
    Choose(8786);
    EXPECT_EQ("+++", Shown());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(TagSearchPane, DeletingACheckedTagDropsItFromTheSearchAndKeepsTagsAddedElsewhere)
{
    Open();
    Choose(8787);
    ToggleTag("Love");
    ASSERT_EQ("+--", Shown());
    // A tag the document gains after the pane loaded (the Tags page, an import).
    auto* later = new qmCardTag;
    later->SetName("Dawn");
    document->GetCardTags().AddTag(later);

    qmDialogAnswerer answerer;
    // The first press is answered No and must change nothing; the second is answered Yes. The tag
    // stays selected in between, so both presses concern Love.
    answerer.Answer(wxID_NO).Answer(wxID_YES);
    SelectTag("Love");
    Send(wxEVT_BUTTON, 8784);
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Love"));
    EXPECT_FALSE(document->IsModified());
    Send(wxEVT_BUTTON, 8784);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Delete tag Love?", answerer.GetShown()[0].message);
    EXPECT_EQ("Delete Tag", answerer.GetShown()[0].title);

    EXPECT_EQ(nullptr, document->GetCardTags().FindTag("Love"));
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("War"));
    // Dawn is not in the pane's copy. Writing that copy back over the document's list would lose
    // it, so the deletion has to reach the document as a single change.
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Dawn"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetActiveTags().IsEmpty());
    EXPECT_TRUE(pane->GetTagListCtrl()->GetCheckedTags().IsEmpty());
    // Love was the only checked tag. Match all is now left with an empty set and shows every card
    // again.
    EXPECT_EQ("+++", Shown());
    // The cards keep the name they carry.
    EXPECT_TRUE(cards[0]->HasTag("Love"));
}

TEST_F(TagSearchPane, NewAndRenamedTagsGoIntoTheDocumentAndTheSearch)
{
    Open();
    Choose(8788);
    ToggleTag("War");
    ASSERT_EQ("--+", Shown());
    auto* later = new qmCardTag;
    later->SetName("Dawn");
    document->GetCardTags().AddTag(later);

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    Send(wxEVT_BUTTON, 8782);
    EXPECT_FALSE(document->IsModified());
    // Love and War from SetUp, and Dawn, which was added behind the pane's back.
    EXPECT_EQ(3, document->GetCardTags().GetCount());

    answerer.Answer(NameTheTagInTheEditor("Morning"));
    Send(wxEVT_BUTTON, 8782);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(4, document->GetCardTags().GetCount());
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Morning"));
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Dawn"));
    // The pane's list has picked up Dawn along with Morning, although it was loaded before Dawn
    // existed.
    EXPECT_EQ(4u, pane->GetTagListCtrl()->GetItemCount());

    // Renaming a checked tag renames it among the active tags; the search still stands.
    cards[1]->GetTags().Add("Battle");
    SelectTag("War");
    answerer.Answer(NameTheTagInTheEditor("Battle"));
    Send(wxEVT_BUTTON, 8783);
    // Three dialogs in all: the cancelled new tag, Morning, and the renaming.
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ(nullptr, document->GetCardTags().FindTag("War"));
    EXPECT_NE(nullptr, document->GetCardTags().FindTag("Battle"));
    EXPECT_EQ(wxArrayString(1, "Battle"), document->GetActiveTags());
    EXPECT_EQ(wxArrayString(1, "Battle"), pane->GetTagListCtrl()->GetCheckedTags());
    // Renaming leaves the cards' own names alone. The third still carries War and no longer
    // matches, while the second matches through the Battle it was given above.
    EXPECT_EQ("-+-", Shown());
}
