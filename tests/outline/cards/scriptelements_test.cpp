/*
 * Tests how script elements are made in the card content pane, by sending it menu commands and key
 * presses and comparing the resulting paragraphs, written as text with style name. ScriptTestSetup
 * installs known keyword lists and story records and then opens the card, so a test sets the
 * card's content before creating it. The caret is placed next, followed by the command or key.
 * Further tests cover the element menu's limits and labels, and the pane's toolbar.
 */
#include "cardfixtures.h"

#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/model/defaultschemas.h"
#include "outline/model/objectstables.h"
#include "outline/structure/keywords.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/editorpanes.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolbardefaults.h"
#include "controls/toolbarcustomisation.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/richtext/richtextbuffer.h>

#include <memory>

namespace
{
// The script keyword lists and story records the element tests share, installed while the object lives.
class ScriptTestSetup
{
public:
    // Fills in everything the pane looks up before opening the card, which comes last. The caller
    // must have set the card's content by then.
    explicit ScriptTestSetup(CardPaneFixture& fixture) : m_fixture(fixture)
    {
        m_keywords.Init();
        // The lists are short and their order matters, because command ids select entries by
        // position. With two location keywords, offset 2 from the first location id is the first
        // record, Harbour.
        m_keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_IN) = wxSplit("FADE IN:,OPEN ON:", ',');
        m_keywords.GetKeywords(qmKEYWORDS_TRANSITIONS_OUT) = wxSplit("CUT TO:,FADE OUT.", ',');
        m_keywords.GetKeywords(qmKEYWORDS_LOCATIONS) = wxSplit("int.,ext.", ',');
        m_keywords.GetKeywords(qmKEYWORDS_TIMES) = wxSplit("DAY,NIGHT", ',');
        // Two separate global pointers now refer to m_keywords, so this object must outlive any
        // use of the pane that reads them. The destructor takes both back: the first becomes null,
        // the second returns to its earlier value.
        qmSetScriptKeywords(&m_keywords);
        m_previousLists = qmSetPlotweaveKeywordLists(&m_keywords);
        AddRecord(fixture.document->GetCharactersTable(), "character-name", "Bobby");
        AddRecord(fixture.document->GetCharactersTable(), "character-name", "Tom & Jerry");
        AddRecord(fixture.document->GetLocationsTable(), "location-name", "Harbour");
        fixture.document->SetAutoFormatScript(true);
        fixture.OpenCard(fixture.first);
    }
    ~ScriptTestSetup()
    {
        qmSetScriptKeywords(nullptr);
        qmSetPlotweaveKeywordLists(m_previousLists);
    }

    // The new record is handed to the table and not deleted here. The value is read as UTF-8.
    static void AddRecord(qmObjectsTable& table, const char* property, const char* value)
    {
        auto* record = new qmObjectWithProperties;
        record->SetProperty(property, wxVariant(wxString::FromUTF8(value)));
        table.AddRecord(record);
    }

    // The paragraphs as "text[style]" joined by "|".
    wxString Paragraphs() const
    {
        wxString result;
        wxRichTextParagraphLayoutBox& buffer = m_fixture.content->GetContentCtrl()->GetBuffer();
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
            if (!paragraph)
                continue;
            if (!result.empty())
                result += "|";
            // A paragraph's range includes the position of its end mark, while GetRange on the
            // control stops before its end argument. "Hello" at the start has range 0 to 5, and 0
            // up to 5 gives just its five letters.
            const wxRichTextRange range = paragraph->GetRange();
            result += m_fixture.content->GetContentCtrl()->GetRange(range.GetStart(), range.GetEnd());
            result += "[" + paragraph->GetAttributes().GetParagraphStyleName() + "]";
        }
        return result;
    }

    qmPlotweaveKeywords m_keywords;

private:
    CardPaneFixture& m_fixture;
    // The lists that were installed before; put back by the destructor.
    qmPlotweaveKeywordLists* m_previousLists = nullptr;
};

void SendCommand(wxWindow* pane, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(event);
}

// Sends a character event straight to the control. Codes below WXK_START stand for characters, tab
// and return included, so they also fill in the Unicode value; other keys leave it as WXK_NONE.
void SendKey(wxWindow* ctrl, int keyCode, bool shift = false)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    event.m_uniChar = keyCode < WXK_START ? keyCode : WXK_NONE;
    event.m_shiftDown = shift;
    event.SetEventObject(ctrl);
    ctrl->GetEventHandler()->ProcessEvent(event);
}
} // namespace

// Each row starts from a fresh card, sets the caret or selection, sends one command or key and
// compares all the paragraphs and the caret.
TEST(CardScriptElements, CommandsAndKeysShapeTheParagraphs)
{
    struct Case
    {
        const char* label;
        // Pairs of style name and text, the reverse of the order in expected.
        std::vector<std::pair<wxString, wxString>> paragraphs;
        long caret;
        // The other end of the selection. It may lie before the caret, so the ends are sorted
        // before use.
        long selectionEnd; // -1: no selection (from the caret)
        // Ids ending in FIRST count from 0, so the time at + 1 is NIGHT. The transition ids count
        // from 1, so TRANSITION_IN + 2 is the second keyword, OPEN ON:.
        int command;       // 0: the key below
        int key;
        bool shift;
        const char* expected;
        // Each paragraph takes one position more than its text. In "Run|Bobby|" Run fills 0 to 3
        // and Bobby 4 to 9, so caret 10 is in the new dialogue paragraph. In "Talk|()" the
        // brackets are at 5 and 6, and caret 6 lies between them.
        long expectedCaret;
        const char* undoName; // nullptr: not checked
    };
    // A selection changes what a command does. The outgoing transition over 0 to 6 reaches the
    // first letter of "On", so both paragraphs are restyled and no keyword is written. The
    // incoming one leaves the selected text alone and adds its keyword as a paragraph. A character
    // offset of 5 is beyond the two records and does nothing.
    const Case cases[] = {
        {"cue at a paragraph start", {{"PW Action", "Hello there"}}, 0, -1, qmID_SCRIPT_CUE, 0, false,
         "[PW Cue]|Hello there[PW Dialogue]", 1, nullptr},
        {"cue in the middle", {{"PW Action", "Hello there"}}, 5, -1, qmID_SCRIPT_CUE, 0, false,
         "Hello[PW Action]|[PW Cue]| there[PW Dialogue]", 7, nullptr},
        {"parenthetical", {{"PW Dialogue", "Talk"}}, 4, -1, qmID_SCRIPT_PARENTHETICAL, 0, false,
         "Talk[PW Dialogue]|()[PW Parenthetical]|[PW Dialogue]", 6, "Parenthetical"},
        {"a time after a started heading", {{"PW Scene Heading", "int. Kitchen - "}}, 15, -1,
         qmID_SCRIPT_TIME_FIRST + 1, 0, false, "int. Kitchen - NIGHT[PW Scene Heading]", 20, "Location"},
        {"a location keyword", {{"PW Action", ""}}, 0, -1, qmID_SCRIPT_LOCATION_FIRST + 1, 0, false,
         "ext.[PW Scene Heading]", 4, "Location"},
        {"a location record after the keywords", {{"PW Action", ""}}, 0, -1, qmID_SCRIPT_LOCATION_FIRST + 2, 0,
         false, "Harbour[PW Scene Heading]", 7, "Location"},
        {"a character", {{"PW Action", "Run"}}, 3, -1, qmID_SCRIPT_CHARACTER_FIRST, 0, false,
         "Run[PW Action]|Bobby[PW Cue]|[PW Dialogue]", 10, "Character"},
        {"a character outside the list", {{"PW Action", "Run"}}, 3, -1, qmID_SCRIPT_CHARACTER_FIRST + 5, 0, false,
         "Run[PW Action]", 3, nullptr},
        {"transition in keyword keeps the selection", {{"PW Action", "Walk"}}, 4, 0, qmID_SCRIPT_TRANSITION_IN + 2,
         0, false, "Walk[PW Action]|OPEN ON:[PW Transition In]", 13, "Transition In"},
        {"transition out keyword restyles a selection", {{"PW Action", "Walk"}, {"PW Action", "On"}}, 0, 6,
         qmID_SCRIPT_TRANSITION_OUT + 1, 0, false, "Walk[PW Transition Out]|On[PW Transition Out]", 6, nullptr},
        {"action restyles a selection only", {{"PW Dialogue", "One"}}, 0, 3, qmID_SCRIPT_ACTION, 0, false,
         "One[PW Action]", 3, nullptr},
        {"comment writes no text", {{"PW Action", "Note"}}, 4, -1, qmID_SCRIPT_COMMENT, 0, false,
         "Note[PW Action]|[PW Comment]", 5, "Comment"},
        {"tab on normal", {{"PW Normal", "Text"}}, 2, -1, 0, WXK_TAB, false, "Text[PW Action]", 2, nullptr},
        {"shift tab on action", {{"PW Action", "Text"}}, 2, -1, 0, WXK_TAB, true, "Text[PW Normal]", 2, nullptr},
        {"tab on an unknown style", {{"Heading 1", "Text"}}, 2, -1, 0, WXK_TAB, false, "Text[PW Action]", 2,
         nullptr},
        {"tab without a style types a tab", {{"", "Text"}}, 2, -1, 0, WXK_TAB, false, "Te\txt[]", 3, nullptr},
        {"int. typed at a paragraph start", {{"PW Action", "in"}}, 2, -1, 0, 't', false, "int[PW Action]", 3,
         nullptr},
        {"( typed first", {{"PW Dialogue", ""}}, 0, -1, 0, '(', false, "([PW Parenthetical]", 1, nullptr},
        {"( typed in the middle", {{"PW Dialogue", "ab"}}, 1, -1, 0, '(', false, "a(b[PW Dialogue]", 2, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CardPaneFixture fixture;
        // Has to come before ScriptTestSetup, whose constructor opens the card and so loads this
        // content.
        fixture.first->SetContent(CardTestRichTextXml(c.paragraphs));
        ScriptTestSetup setup(fixture);
        qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
        // Empties the history so that the current command checked below can only come from this
        // row's action.
        ctrl->GetCommandProcessor()->ClearCommands();
        ctrl->SetInsertionPoint(c.caret);
        if (c.selectionEnd >= 0)
            ctrl->SetSelection(wxMin(c.caret, c.selectionEnd), wxMax(c.caret, c.selectionEnd));
        if (c.command)
            SendCommand(fixture.content, c.command);
        else
            SendKey(ctrl, c.key, c.shift);
        EXPECT_EQ(std::string(c.expected), setup.Paragraphs().utf8_string());
        EXPECT_EQ(c.expectedCaret, ctrl->GetInsertionPoint());
        if (c.undoName)
        {
            ASSERT_TRUE(ctrl->GetCommandProcessor()->GetCurrentCommand());
            EXPECT_EQ(c.undoName, ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName());
        }
    }
}

// The command adds two paragraphs, the brackets and an empty dialogue, yet a single Undo must
// remove both.
TEST(CardScriptElements, ParentheticalUndoesInOneStep)
{
    CardPaneFixture fixture;
    fixture.first->SetContent(CardTestRichTextXml({{"PW Dialogue", "Talk"}}));
    ScriptTestSetup setup(fixture);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    ctrl->SetInsertionPoint(4);
    SendCommand(fixture.content, qmID_SCRIPT_PARENTHETICAL);
    ctrl->Undo();
    EXPECT_EQ("Talk[PW Dialogue]", setup.Paragraphs());
}

TEST(CardScriptElements, TypingADotMakesASceneHeadingFromAKeyword)
{
    CardPaneFixture fixture;
    fixture.first->SetContent(CardTestRichTextXml({{"PW Action", "INT"}}));
    ScriptTestSetup setup(fixture);
    qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
    ctrl->SetInsertionPoint(3);
    // The dot completes "INT.", which matches the keyword "int." despite the case, and the typed
    // capitals are kept.
    SendKey(ctrl, '.');
    EXPECT_EQ("INT.[PW Scene Heading]", setup.Paragraphs());
    SendKey(ctrl, ' ');
    // A later dot in the same paragraph is plain text, as "INT. ." is no keyword.
    SendKey(ctrl, '.');
    EXPECT_EQ("INT. .[PW Scene Heading]", setup.Paragraphs());
}

// Enter restyles the paragraph just finished and picks the style of the next: dialogue after a cue
// or parenthetical, action after the others.
TEST(CardScriptElements, EnterClassifiesTheFinishedParagraph)
{
    struct Case
    {
        const char* text;
        const char* expected;
        const char* undoName;
    };
    // "Bob" is only the start of the record Bobby and "CUT" only the start of CUT TO:, yet both
    // are recognised, and the text stays as typed. Case is ignored for "fade in:".
    const Case cases[] = {
        {"Bob", "Bob[PW Cue]|[PW Dialogue]", "Cue"},
        {"fade in:", "fade in:[PW Transition In]|[PW Action]", "Transition In"},
        {"CUT", "CUT[PW Transition Out]|[PW Action]", "Transition Out"},
        {"(quietly)", "(quietly)[PW Parenthetical]|[PW Dialogue]", "Parenthetical"},
        {"He runs.", "He runs.[PW Action]|[PW Action]", nullptr},
        {"", "[PW Action]|[PW Action]", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CardPaneFixture fixture;
        fixture.first->SetContent(CardTestRichTextXml({{"PW Action", c.text}}));
        ScriptTestSetup setup(fixture);
        qmCardEditorRichTextCtrl* ctrl = fixture.content->GetContentCtrl();
        // Without this the name check below could meet a command left from loading the card.
        ctrl->GetCommandProcessor()->ClearCommands();
        ctrl->SetInsertionPoint(ctrl->GetLastPosition());
        SendKey(ctrl, WXK_RETURN);
        EXPECT_EQ(wxString(c.expected), setup.Paragraphs());
        if (c.undoName)
            EXPECT_EQ(c.undoName, ctrl->GetCommandProcessor()->GetCurrentCommand()->GetName());
    }
}

// Overfills the lists before building the menu: 152 characters are cut to 100 entries and 120
// times to 99.
TEST(CardScriptElements, TheElementMenuLimitsItsListsAndEscapesDataLabels)
{
    CardPaneFixture fixture;
    ScriptTestSetup setup(fixture);
    for (int i = 0; i < 150; i++)
        ScriptTestSetup::AddRecord(fixture.document->GetCharactersTable(), "character-name",
                                   wxString::Format("Extra %d", i).utf8_str());
    // A reference to the installed list itself, so the changes are what the menu is built from.
    wxArrayString& times = setup.m_keywords.GetKeywords(qmKEYWORDS_TIMES);
    times.clear();
    for (int i = 0; i < 120; i++)
        times.Add(wxString::Format("T%d", i));

    // The caller owns the returned menu, and its submenus go with it.
    std::unique_ptr<wxMenu> menu(fixture.content->BuildScriptElementMenu(fixture.document));
    wxString labels;
    for (wxMenuItem* item : menu->GetMenuItems())
        labels += (item->IsSeparator() ? wxString("-") : item->GetItemLabelText()) + "|";
    EXPECT_EQ("Action|Comment|Parenthetical|-|Cue|Characters|-|Scene Heading|Locations|Times|-|Transition In|"
              "Transitions In|-|Transition Out|Transitions Out|-|Edit Keywords...|",
              labels);
    wxMenu* characters = menu->FindItemByPosition(5)->GetSubMenu();
    ASSERT_EQ(100u, characters->GetMenuItemCount());
    // wxWidgets takes a single ampersand in a menu label as a shortcut mark, so the label doubles
    // it. The command below must still write the name with one.
    EXPECT_EQ("Tom && Jerry", characters->FindItemByPosition(1)->GetItemLabel());
    EXPECT_EQ(12899, characters->FindItemByPosition(99)->GetId());
    EXPECT_EQ(99u, menu->FindItemByPosition(9)->GetSubMenu()->GetMenuItemCount());
    wxMenu* locations = menu->FindItemByPosition(8)->GetSubMenu();
    ASSERT_EQ(4u, locations->GetMenuItemCount());
    EXPECT_TRUE(locations->FindItemByPosition(2)->IsSeparator());
    // Ids follow the entries and not the menu positions: the separator at position 2 uses none, so
    // the record at position 3 has offset 2 after the two keywords.
    EXPECT_EQ(12702, locations->FindItemByPosition(3)->GetId());

    // The character item writes the name as it stands.
    fixture.content->GetContentCtrl()->SetInsertionPoint(0);
    SendCommand(fixture.content, qmID_SCRIPT_CHARACTER_FIRST + 1);
    EXPECT_TRUE(setup.Paragraphs().StartsWith("Tom & Jerry[PW Cue]"));
}

namespace
{
// The program's artwork stands in here: a plain picture for every tool.
wxBitmap ScriptElementsTestFindArtwork(const wxString&)
{
    return wxBitmap(16, 16);
}
} // namespace

// The content pane builds its toolbar from the registered description and shows it.
TEST(CardScriptElements, TheContentPaneShowsTheCardContentToolbar)
{
    // The finder is global. It is set before the toolbar's items are fetched and restored straight
    // after, so a failed assertion below can't leave it installed.
    qmArtworkBitmapFinder previous = qmSetArtworkBitmapFinder(&ScriptElementsTestFindArtwork);
    // Stays in scope until the test ends, so the toolbar description is registered while the pane
    // is built.
    CardTestToolBarHost host(wxS("Card Content"), qmGetToolBarDefaultItems(wxS("Card Content")));
    qmSetArtworkBitmapFinder(previous);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "content", wxDefaultPosition, wxSize(600, 400));
    auto* pane = new qmCardEditorContentWindow(frame, wxID_ANY);
    frame->Show();
    wxToolBar* toolBar = pane->GetToolBar();
    ASSERT_TRUE(toolBar);
    EXPECT_TRUE(toolBar->IsShown());
    EXPECT_NE(toolBar->FindById(qmID_SCRIPT_ELEMENT_TOOL), nullptr);
    EXPECT_NE(toolBar->FindById(ID_QM_TEXT_SIZE_TOOL), nullptr);
    // Tall enough for its tools, not the few pixels of a toolbar made at the default size.
    EXPECT_GE(toolBar->GetSize().GetHeight(), 16);
    // Also destroys the pane and its toolbar, which are the frame's children.
    frame->Destroy();
}

