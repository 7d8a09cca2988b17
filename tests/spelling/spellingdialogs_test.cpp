// The spelling check dialog and the personal dictionary dialog, driven through their events while the
// engine checks a text; the modal loops are answered by the shared dialog answerer.
#include "spelling/personaldictionarydialog.h"
#include "spelling/spellingcheckdialog.h"
#include "spellingfixtures.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/listbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>

namespace
{
using Dlg = pvSpellingCheckDialog;

// The adapter over the tiny dictionary, with suggestions fixed per word.
class FixedSuggestionsSpell : public MySpellInterface
{
public:
    wxArrayString GetSuggestions(const wxString& word) override
    {
        // A word without an entry gets an empty list, so words such as "qqq" and "zzz" reach the
        // dialog without suggestions unless a test adds some.
        auto found = suggestions.find(word);
        return found == suggestions.end() ? wxArrayString() : found->second;
    }
    std::map<wxString, wxArrayString> suggestions;
};

// Gives null both when no window below the parent has the id and when the window found is of
// another type, so an ASSERT_NE on the result checks the kind of control as well.
template <typename T>
T* Find(wxWindow* parent, int id)
{
    return dynamic_cast<T*>(parent->FindWindow(id));
}

// The event is handled before ProcessEvent returns, and as a command event it travels up from the
// button to the dialog, so a test can look at the outcome right after the call. The ASSERT leaves
// only this function; the calling test goes on.
void Click(wxWindow* dialog, int id)
{
    auto* button = Find<wxButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void SendListEvent(wxListBox* list, wxEventType type, int index)
{
    // SetSelection sends no event itself, so the event is built by hand below. Selection and event
    // carry the same index, whichever of the two a handler reads.
    list->SetSelection(index);
    wxCommandEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
}

wxArrayString Words(std::initializer_list<const char*> words)
{
    wxArrayString list;
    for (const char* w : words)
        list.Add(wxString::FromUTF8(w));
    return list;
}

std::vector<wxString> ListItems(wxListBox* list)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i));
    return items;
}

class SpellingCheckDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tiny dictionary lacks "teh", so the engine asks about it; the three suggestions
        // fixed below are what the dialog then lists, in this order.
        qmLoadDictionary(engine, qmWriteTinyDictionary(folder));
        engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
        engine.suggestions["teh"] = Words({"the", "tea", "ten"});
        dialog = new Dlg(nullptr, nullptr);
        engine.SetUserInterface(dialog);
    }
    void TearDown() override { engine.SetUserInterface(nullptr); }

    // Each asked word is answered by the next step, which plays the user on the shown dialog.
    void Answer(std::function<void(Dlg&)> step)
    {
        // The step runs inside the answerer's hook, before any modal loop starts, and the value
        // returned here becomes the result of ShowModal. A return code left by the step's clicks
        // is passed on; a code of 0 becomes wxID_OK.
        answerer.Answer([this, step](wxDialog* shown) {
            EXPECT_EQ(shown, dialog);
            step(*dialog);
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : wxID_OK;
        });
    }

    wxTextCtrl* Replacement() { return Find<wxTextCtrl>(dialog, Dlg::ID_SPELLING_REPLACEMENT); }
    wxListBox* Suggestions() { return Find<wxListBox>(dialog, Dlg::ID_SPELLING_SUGGESTIONS); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the engine
    // whose dictionary files lie in it.
    qmTempDir folder;
    FixedSuggestionsSpell engine;
    Dlg* dialog = nullptr; // owned by the engine
    qmDialogAnswerer answerer;
};
} // namespace

TEST_F(SpellingCheckDialogTest, ControlsTitleAndLayout)
{
    // Help texts are kept by the application's help provider.
    wxHelpProvider* previous = wxHelpProvider::Set(new wxSimpleHelpProvider);
    // The dialog from SetUp was built before the help provider was set, and wxWidgets drops help
    // texts that are set without one. A second dialog is therefore built now and takes the first
    // one's place in the engine.
    engine.SetUserInterface(dialog = new Dlg(nullptr, nullptr));
    EXPECT_EQ(dialog->GetTitle(), "Spell-Checker");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->IsKindOf(wxCLASSINFO(pvSpellingCheckDialog)));
    EXPECT_EQ(dialog->GetSpellCheckEngine(), &engine);
    ASSERT_NE(Find<wxStaticText>(dialog, Dlg::ID_SPELLING_WORD), nullptr);
    EXPECT_EQ(Find<wxStaticText>(dialog, Dlg::ID_SPELLING_WORD)->GetLabel(), "XXXXXXXXX");
    EXPECT_EQ(Replacement()->GetHelpText(), "Replacement text.");
    EXPECT_EQ(Suggestions()->GetHelpText(), "A list of suggested replacement words.");
    auto* context = Find<wxRichTextCtrl>(dialog, Dlg::ID_SPELLING_CONTEXT);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetHelpText(), "Shows where the word was found.");

    const struct
    {
        // The ids are written as numbers, so renumbering a dialog constant fails here, while the
        // tests that use the constant's name would still pass.
        int id;
        const char* label;
    } buttons[] = {{14009, "&Ignore"},        {14003, "Ignore &All"},    {14010, "Rep&lace"},
                   {5040, "Re&place All"},    {14004, "&Add Word"},      {14007, "Edit Dictionary"},
                   {14006, "Check &Word"},    {wxID_HELP, "&Help"},      {wxID_CANCEL, "Close"}};
    for (const auto& b : buttons)
    {
        auto* button = Find<wxButton>(dialog, b.id);
        ASSERT_NE(button, nullptr) << b.label;
        EXPECT_EQ(button->GetLabel(), b.label);
        EXPECT_FALSE(button->GetHelpText().empty()) << b.label;
    }
    // Two columns filled row by row, with Help and Close together on the last row.
    const auto top = [&](int id) { return dialog->FindWindow(id)->GetPosition().y; };
    // Positions are compared only with each other, since the pixel values depend on the theme and
    // the font.
    const auto left = [&](int id) { return dialog->FindWindow(id)->GetPosition().x; };
    EXPECT_EQ(top(14009), top(14003));
    EXPECT_LT(left(14009), left(14003));
    EXPECT_EQ(top(wxID_HELP), top(wxID_CANCEL));
    EXPECT_GT(top(wxID_HELP), top(14006));
    EXPECT_EQ(left(wxID_HELP), left(14006));
    EXPECT_GT(top(14008), top(wxID_CANCEL));
    // The engine gives up the dialog while its help provider still exists, because windows take
    // their help text out of the current provider when they are destroyed. Set then puts the
    // earlier provider back and returns the one made above, which is deleted.
    engine.SetUserInterface(nullptr);
    delete wxHelpProvider::Set(previous);
}

TEST_F(SpellingCheckDialogTest, ShowsTheWordSuggestionsAndContext)
{
    // The checks stand inside the step because the dialog has to be looked at while the engine
    // waits for the answer; they run during the CheckSpelling call below.
    Answer([&](Dlg& d) {
        EXPECT_EQ(Find<wxStaticText>(&d, Dlg::ID_SPELLING_WORD)->GetLabel(), "teh");
        EXPECT_EQ(ListItems(Suggestions()), (std::vector<wxString>{"the", "tea", "ten"}));
        EXPECT_TRUE(Suggestions()->IsEnabled());
        // The first suggestion starts out selected and already stands in the replacement box, so
        // Replace works without a further choice.
        EXPECT_EQ(Suggestions()->GetSelection(), 0);
        EXPECT_EQ(Replacement()->GetValue(), "the");
        auto* context = Find<wxRichTextCtrl>(&d, Dlg::ID_SPELLING_CONTEXT);
        EXPECT_FALSE(context->IsEditable());
        // The context ends with a space that the checked text "a cat teh" does not have; the
        // selection still covers just the word.
        EXPECT_EQ(context->GetValue(), "a cat teh ");
        EXPECT_EQ(context->GetStringSelection(), "teh");
        Click(&d, Dlg::ID_SPELLING_IGNORE);
    });
    EXPECT_EQ(engine.CheckSpelling("a cat teh"), "a cat teh");
    EXPECT_EQ(dialog->GetLastAction(), SpellActionIgnore);
}

// "thy" is neither in the tiny dictionary nor among the suggestions, so this also shows that a
// typed replacement is taken as it is, without being checked itself.
TEST_F(SpellingCheckDialogTest, ReplaceUsesTheTypedText)
{
    Answer([&](Dlg& d) {
        Replacement()->SetValue("thy");
        Click(&d, Dlg::ID_SPELLING_REPLACE);
    });
    EXPECT_EQ(engine.CheckSpelling("teh cat"), "thy cat");
}

// Selecting only copies the suggestion into the replacement box: index 1 gives "tea" and the text
// stays open. A double click also replaces: index 2 puts "ten" into the text with no button
// pressed.
TEST_F(SpellingCheckDialogTest, SelectingAndDoubleClickingSuggestions)
{
    Answer([&](Dlg&) {
        SendListEvent(Suggestions(), wxEVT_LISTBOX, 1);
        EXPECT_EQ(Replacement()->GetValue(), "tea");
        SendListEvent(Suggestions(), wxEVT_LISTBOX_DCLICK, 2);
    });
    EXPECT_EQ(engine.CheckSpelling("teh cat"), "ten cat");
    EXPECT_EQ(answerer.GetShownCount(), 1u);
}

TEST_F(SpellingCheckDialogTest, ReplaceAllTakesTheTypedTextForEveryOccurrence)
{
    Answer([&](Dlg& d) {
        Replacement()->SetValue("thy");
        Click(&d, wxID_REPLACE_ALL);
    });
    // One answer serves both occurrences, and the next call shows that the replacement outlasts a
    // single check. Had the engine asked again, the answerer's empty queue would have cancelled
    // the dialog and the shown count would be 2.
    EXPECT_EQ(engine.CheckSpelling("teh cat teh"), "thy cat thy");
    EXPECT_EQ(engine.CheckSpelling("teh"), "thy");
    EXPECT_EQ(answerer.GetShownCount(), 1u);
}

TEST_F(SpellingCheckDialogTest, IgnoreAllAndClose)
{
    Answer([&](Dlg& d) { Click(&d, Dlg::ID_SPELLING_IGNORE_ALL); });
    Answer([&](Dlg& d) { Click(&d, wxID_CANCEL); });
    // The first "zorb" takes the Ignore All answer, so the second passes unasked. "qqq" takes the
    // Close answer, which ends the check before "zzz" is reached: two dialogs for four unknown
    // words, and the text comes back unchanged.
    EXPECT_EQ(engine.CheckSpelling("zorb cat zorb qqq zzz"), "zorb cat zorb qqq zzz");
    EXPECT_EQ(dialog->GetLastAction(), SpellActionClose);
    EXPECT_EQ(answerer.GetShownCount(), 2u);
    ASSERT_EQ(engine.GetIgnoreAlwaysList().size(), 1u);
    EXPECT_EQ(engine.GetIgnoreAlwaysList()[0], "zorb");
}

TEST_F(SpellingCheckDialogTest, TheCloseBoxStopsTheCheckLikeClose)
{
    // Close() sends the close event that the window's own close box would, so no button is
    // involved. It comes at "qqq", and the words after it are not asked about.
    Answer([&](Dlg& d) { d.Close(); });
    EXPECT_EQ(engine.CheckSpelling("qqq teh zzz"), "qqq teh zzz");
    EXPECT_EQ(dialog->GetLastAction(), SpellActionClose);
    EXPECT_EQ(answerer.GetShownCount(), 1u);
}

// The typographic apostrophe U+2019 becomes a plain one in the stored word only; the text keeps
// its own. The second check finds the plain spelling in the personal dictionary, so the dialog is
// shown once in all.
TEST_F(SpellingCheckDialogTest, AddWordStoresAPlainApostropheAndLeavesTheWord)
{
    // The last hex escape ends before the t because t is not a hex digit; a letter from a to f
    // there would be read as part of the escape.
    const wxString typographic = wxString::FromUTF8("won\xE2\x80\x99t");
    Answer([&](Dlg& d) { Click(&d, Dlg::ID_SPELLING_ADD_WORD); });
    EXPECT_EQ(engine.CheckSpelling(typographic + " cat"), typographic + " cat");
    EXPECT_EQ(dialog->GetLastAction(), SpellActionNone);
    EXPECT_TRUE(engine.GetPersonalDictionary().IsWordInDictionary("won't"));
    EXPECT_EQ(engine.CheckSpelling("won't"), "won't");
    EXPECT_EQ(answerer.GetShownCount(), 1u);
}

TEST_F(SpellingCheckDialogTest, WithoutSuggestionsTheListIsDisabledAndReplaceEmpties)
{
    Answer([&](Dlg& d) {
        // The placeholder is an ordinary list item, so the list is disabled to keep it from being
        // picked as a replacement.
        EXPECT_EQ(ListItems(Suggestions()), std::vector<wxString>{"(no suggestions)"});
        EXPECT_FALSE(Suggestions()->IsEnabled());
        EXPECT_EQ(Replacement()->GetValue(), "");
        Click(&d, Dlg::ID_SPELLING_REPLACE);
    });
    // Replacing with the empty box removes the word but not the space after it, hence the leading
    // space in " cat".
    EXPECT_EQ(engine.CheckSpelling("qqq cat"), " cat");
}

// Check Word looks up what is typed in the replacement box, not the word found in the text. The
// box must then keep the typed text: "zzz" has no suggestions and would be emptied if it were
// treated like a newly found word.
TEST_F(SpellingCheckDialogTest, CheckWordRefillsTheListAndKeepsTheText)
{
    engine.suggestions["thy"] = Words({"thy", "they"});
    Answer([&](Dlg& d) {
        Replacement()->SetValue("zzz");
        Click(&d, Dlg::ID_SPELLING_CHECK_WORD);
        EXPECT_EQ(ListItems(Suggestions()), std::vector<wxString>{"(no suggestions)"});
        EXPECT_FALSE(Suggestions()->IsEnabled());
        EXPECT_EQ(Replacement()->GetValue(), "zzz");
        Replacement()->SetValue("thy");
        Click(&d, Dlg::ID_SPELLING_CHECK_WORD);
        EXPECT_EQ(ListItems(Suggestions()), (std::vector<wxString>{"thy", "they"}));
        EXPECT_TRUE(Suggestions()->IsEnabled());
        EXPECT_EQ(Replacement()->GetValue(), "thy");
        Click(&d, Dlg::ID_SPELLING_REPLACE);
    });
    EXPECT_EQ(engine.CheckSpelling("teh cat"), "thy cat");
}

TEST_F(SpellingCheckDialogTest, EditDictionaryOpensThePersonalDictionaryOverTheDialog)
{
    engine.AddWordToDictionary("Zorb");
    Answer([&](Dlg& d) {
        // This answer is queued while the outer one runs. The answerer takes an answer off its
        // queue before calling it, so the inner one is next in line when the click on Edit
        // Dictionary opens the second dialog.
        answerer.Answer([&](wxDialog* shown) {
            auto* personal = dynamic_cast<pvPersonalDictionaryDialog*>(shown);
            // ASSERT cannot be used in a lambda that returns a value, so the null case is reported
            // here and then skipped by the if.
            EXPECT_NE(personal, nullptr);
            if (personal)
            {
                EXPECT_EQ(personal->GetParent(), &d);
                auto* list = Find<wxListBox>(personal, pvPersonalDictionaryDialog::ID_PERSONAL_WORDS);
                EXPECT_EQ(ListItems(list), std::vector<wxString>{"Zorb"});
            }
            return 1;
        });
        Click(&d, Dlg::ID_SPELLING_EDIT_DICTIONARY);
        Click(&d, Dlg::ID_SPELLING_IGNORE);
    });
    engine.CheckSpelling("teh");
    EXPECT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

// SetMisspelledWord is called directly, which fills the controls from the engine's GetContext
// without a check or a modal loop.
TEST_F(SpellingCheckDialogTest, RichTextContextIsLoadedAndTheWordSelected)
{
    class XmlContextSpell : public FixedSuggestionsSpell
    {
    public:
        void GetContext(wxString& text, int& offset, int& length) override
        {
            text = xml;
            // Offset and length count characters of the displayed text, not of the mark-up: 6
            // passes over "Hello " and 3 covers "wrl" of "wrld".
            offset = 6;
            length = 3;
        }
        wxString xml;
    };
    XmlContextSpell xmlEngine;
    wxRichTextBuffer buffer;
    buffer.AddParagraph("Hello wrld again");
    wxStringOutputStream out;
    wxRichTextXMLHandler handler;
    ASSERT_TRUE(handler.SaveFile(&buffer, out));
    xmlEngine.xml = out.GetString();
    ASSERT_TRUE(xmlEngine.xml.StartsWith("<?xml"));

    Dlg* xmlDialog = new Dlg(nullptr, nullptr);
    xmlEngine.SetUserInterface(xmlDialog);
    auto* context = Find<wxRichTextCtrl>(xmlDialog, Dlg::ID_SPELLING_CONTEXT);
    xmlDialog->SetMisspelledWord("wrl");
    EXPECT_EQ(context->GetValue(), "Hello wrld again");
    EXPECT_EQ(context->GetStringSelection(), "wrl");

    // Broken mark-up leaves the box empty, with nothing selected.
    xmlEngine.xml = "<?xml version=\"1.0\"?><richtext><broken";
    xmlDialog->SetMisspelledWord("wrl");
    EXPECT_EQ(context->GetValue(), "");
    EXPECT_FALSE(context->HasSelection());
    xmlEngine.SetUserInterface(nullptr);
}

// This dialog lives on the stack, as no engine takes it over. Without an engine Check Word leaves
// the list wholly empty, without even the placeholder, and Add Word ends the question with
// SpellActionNone.
TEST(SpellingCheckDialogWithoutEngine, ShowsOnlyTheWordAndAddWordOnlyEnds)
{
    qmDialogAnswerer answerer;
    Dlg dialog(nullptr);
    answerer.Answer([&](wxDialog*) {
        EXPECT_EQ(Find<wxStaticText>(&dialog, Dlg::ID_SPELLING_WORD)->GetLabel(), "wrod");
        EXPECT_EQ(Find<wxListBox>(&dialog, Dlg::ID_SPELLING_SUGGESTIONS)->GetCount(), 0u);
        Click(&dialog, Dlg::ID_SPELLING_CHECK_WORD);
        EXPECT_EQ(Find<wxListBox>(&dialog, Dlg::ID_SPELLING_SUGGESTIONS)->GetCount(), 0u);
        Click(&dialog, Dlg::ID_SPELLING_ADD_WORD);
        return wxID_OK;
    });
    EXPECT_EQ(dialog.AskUser("wrod"), SpellActionNone);
}

namespace
{
class PersonalDictionaryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
        // The words are added out of order, so that the sorted list expected below cannot come
        // from the order of adding.
        for (const char* w : {"beta", "alpha", "Zeta", "recieve"})
            engine.AddWordToDictionary(w);
    }

    wxTextCtrl* NewWord(wxWindow* d) { return Find<wxTextCtrl>(d, pvPersonalDictionaryDialog::ID_PERSONAL_NEW_WORD); }
    wxListBox* List(wxWindow* d) { return Find<wxListBox>(d, pvPersonalDictionaryDialog::ID_PERSONAL_WORDS); }

    qmTempDir folder;
    MySpellInterface engine;
};
} // namespace

TEST_F(PersonalDictionaryDialogTest, ControlsAndSortedList)
{
    pvPersonalDictionaryDialog dialog(nullptr, &engine);
    EXPECT_EQ(dialog.GetTitle(), "Personal Dictionary");
    EXPECT_EQ(dialog.GetName(), "dialog");
    ASSERT_NE(NewWord(&dialog), nullptr);
    ASSERT_NE(List(&dialog), nullptr);
    // The first entry spells out the pair type for the whole list, because the bare braces of the
    // others give the compiler nothing to deduce it from.
    for (auto [id, label] : {std::pair<int, const char*>{117, "Add"}, {118, "Replace"}, {119, "Remove"},
                             {wxID_CLOSE, "Close"}})
    {
        ASSERT_NE(Find<wxButton>(&dialog, id), nullptr) << label;
        EXPECT_EQ(Find<wxButton>(&dialog, id)->GetLabel(), label);
    }
    // Sorting goes by character code, so the capital Z comes before every small letter.
    EXPECT_EQ(ListItems(List(&dialog)), (std::vector<wxString>{"Zeta", "alpha", "beta", "recieve"}));
}

TEST_F(PersonalDictionaryDialogTest, AddReplaceAndRemoveEditTheEnginesList)
{
    pvPersonalDictionaryDialog dialog(nullptr, &engine);
    NewWord(&dialog)->SetValue("  gamma  ");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_ADD);
    NewWord(&dialog)->SetValue("beta");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_ADD);
    NewWord(&dialog)->SetValue("   ");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_ADD);
    // Only trailing blanks are trimmed: "  gamma  " keeps its leading spaces and so sorts first.
    // "beta" may be added twice, and the input of blanks alone adds nothing, which makes six
    // entries out of the four from SetUp.
    EXPECT_EQ(ListItems(List(&dialog)), (std::vector<wxString>{"  gamma", "Zeta", "alpha", "beta", "beta", "recieve"}));

    List(&dialog)->SetStringSelection("recieve");
    NewWord(&dialog)->SetValue("receive");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_REPLACE);
    EXPECT_TRUE(engine.GetPersonalDictionary().IsWordInDictionary("receive"));
    EXPECT_FALSE(engine.GetPersonalDictionary().IsWordInDictionary("recieve"));

    List(&dialog)->SetStringSelection("Zeta");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_REMOVE);
    // With nothing selected, Remove and Replace must both leave the list alone; "ignored"
    // therefore does not appear in the words compared below.
    List(&dialog)->SetSelection(wxNOT_FOUND);
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_REMOVE);
    NewWord(&dialog)->SetValue("ignored");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_REPLACE);
    const wxArrayString words = engine.GetWordList();
    EXPECT_EQ(std::vector<wxString>(words.begin(), words.end()),
              (std::vector<wxString>{"  gamma", "alpha", "beta", "beta", "receive"}));
    EXPECT_EQ(ListItems(List(&dialog)), std::vector<wxString>(words.begin(), words.end()));
}

TEST_F(PersonalDictionaryDialogTest, CloseEndsWithOne)
{
    qmDialogAnswerer answerer;
    pvPersonalDictionaryDialog dialog(nullptr, &engine);
    // The handler hands back the code that the Close button set, so ShowModal gives 1 only if the
    // click ended the dialog with it; a dialog that was never ended has the code 0.
    answerer.Answer([&](wxDialog*) {
        Click(&dialog, wxID_CLOSE);
        return dialog.GetReturnCode();
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
}

TEST(PersonalDictionaryDialog, FailuresAreReportedAndNoEngineDoesNothing)
{
    // A result of 0 from adding or removing stands for failure. The word list has one fixed entry,
    // which gives Remove something to select.
    struct RefusingSpell : MySpellInterface
    {
        int AddWordToDictionary(const wxString&) override { return 0; }
        int RemoveWordFromDictionary(const wxString&) override { return 0; }
        wxArrayString GetWordList() override { return wxArrayString(1, &word); }
        wxString word = "kept";
    } engine;
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK).Answer(wxID_OK);
    pvPersonalDictionaryDialog dialog(nullptr, &engine);
    Find<wxTextCtrl>(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_NEW_WORD)->SetValue("new");
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_ADD);
    Find<wxListBox>(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_WORDS)->SetSelection(0);
    Click(&dialog, pvPersonalDictionaryDialog::ID_PERSONAL_REMOVE);
    // ASSERT rather than EXPECT, since the entries 0 and 1 read below exist only if both message
    // boxes were shown.
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[0].message, "There was an error adding \"new\" to the personal dictionary.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Message");
    EXPECT_EQ(answerer.GetShown()[1].message, "There was an error removing \"kept\" from the personal dictionary.");

    // Without an engine the buttons neither change the list nor report an error: the count of
    // shown dialogs stays at the two from above.
    pvPersonalDictionaryDialog none(nullptr, nullptr);
    Find<wxTextCtrl>(&none, pvPersonalDictionaryDialog::ID_PERSONAL_NEW_WORD)->SetValue("new");
    for (int id : {117, 118, 119})
        Click(&none, id);
    EXPECT_EQ(Find<wxListBox>(&none, pvPersonalDictionaryDialog::ID_PERSONAL_WORDS)->GetCount(), 0u);
    EXPECT_EQ(answerer.GetShownCount(), 2u);
}
