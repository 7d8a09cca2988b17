#include "cardfixtures.h"

#include "toolhost/editorpanes.h"
#include "controls/countdowntimer.h"
#include "controls/durationctrl.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/model/cardtags.h"
#include "outline/model/structuredefinition.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <map>
#include <set>

namespace
{
// A count-up whose clock the test moves.
class MainTabTestTimer : public wxCountdownTimer
{
public:
    wxLongLong m_now = 1000000;

protected:
    wxLongLong GetClockMilliseconds() const override { return m_now; }
};

// A main tab timing with the test's timer.
class MainTabWithTimer : public qmCardEditorMainTab
{
public:
    using qmCardEditorMainTab::qmCardEditorMainTab;
    MainTabTestTimer m_timer;

protected:
    wxCountdownTimer* GetCountdownTimer() const override { return const_cast<MainTabTestTimer*>(&m_timer); }
};

// Settings by key for the model's services while the object lives.
class MainTabTestServices : public qmPlotweaveServices
{
public:
    MainTabTestServices() { m_previous = qmSetPlotweaveServices(this); }
    ~MainTabTestServices() override { qmSetPlotweaveServices(m_previous); }
    bool ReadSettingBool(const wxString& key, bool defaultValue) const override
    {
        auto found = m_bools.find(key);
        return found == m_bools.end() ? defaultValue : found->second;
    }
    std::map<wxString, bool> m_bools;

private:
    qmPlotweaveServices* m_previous;
};

// The summary control with its context menu reachable.
class SummaryMenuProbe : public qmSummaryTextCtrl
{
public:
    using qmSummaryTextCtrl::qmSummaryTextCtrl;
    wxMenu* BuildMenu()
    {
        CreateContextMenu();
        return m_contextMenu;
    }
};

void SendText(wxWindow* control, wxEventType type = wxEVT_TEXT)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

void ClickButton(wxWindow* tab, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(tab->FindWindow(id));
    tab->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(CardMainTab, FieldsReachTheCardOnlyOutsideLoading)
{
    struct Case
    {
        int id;
        const char* value;
        bool loading;
        const char* expected;
    };
    const Case cases[] = {
        {qmID_CARD_PLACE_COMBO, "EXT.", false, "EXT."},
        {qmID_CARD_TIME_COMBO, "Dusk", false, "Dusk"},
        {qmID_CARD_LOCATION_COMBO, "Harbour", false, "Harbour"},
        {qmID_CARD_DURATION, "1:05.5", false, "655"},
        {qmID_CARD_PLACE_COMBO, "EXT.", true, nullptr},
        {qmID_CARD_DURATION, "1:05", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%d %s %d", c.id, c.value, c.loading).ToStdString());
        CardPaneFixture fixture;
        fixture.OpenCard(fixture.first);
        auto* field = dynamic_cast<wxTextEntry*>(fixture.mainTab->FindWindow(c.id));
        ASSERT_TRUE(field);
        auto storedValue = [&]() {
            switch (c.id)
            {
            case qmID_CARD_PLACE_COMBO: return fixture.first->GetLocation();
            case qmID_CARD_TIME_COMBO: return fixture.first->GetTime();
            case qmID_CARD_LOCATION_COMBO: return fixture.first->GetLocationDetails();
            default: return wxString::Format("%d", fixture.first->GetDuration());
            }
        };
        const wxString before = storedValue();
        qmPlotweaveEditWindows::SetLoadingCard(c.loading);
        field->ChangeValue(c.value);
        SendText(fixture.mainTab->FindWindow(c.id));
        qmPlotweaveEditWindows::SetLoadingCard(false);

        EXPECT_EQ(c.expected ? wxString(c.expected) : before, storedValue());
        EXPECT_EQ(!c.loading, fixture.document->IsModified());
    }
}

TEST(CardMainTab, LoadingFillsTheFieldsWithoutTouchingTheCard)
{
    CardPaneFixture fixture;
    fixture.first->SetLocation("INT.");
    fixture.first->SetTime("Night");
    fixture.first->SetLocationDetails("Kitchen");
    fixture.first->SetDuration(125);
    fixture.first->GetTags().Add("red");
    fixture.first->GetTags().Add("blue");
    fixture.OpenCard(fixture.first);
    EXPECT_EQ("First summary", fixture.mainTab->GetSummaryCtrl()->GetValue());
    EXPECT_EQ("INT.", fixture.mainTab->GetPlaceCombo()->GetValue());
    EXPECT_EQ("Night", fixture.mainTab->GetTimeCombo()->GetValue());
    EXPECT_EQ("Kitchen", fixture.mainTab->GetLocationCombo()->GetValue());
    EXPECT_EQ("0:00:12.5", fixture.mainTab->GetDurationCtrl()->GetValue());
    EXPECT_EQ("red,blue", fixture.mainTab->GetTagsText()->GetValue());
    EXPECT_EQ("Main", fixture.mainTab->GetRozudividChoice()->GetStringSelection());
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_EQ("INT.", fixture.first->GetLocation());

    // Emptying the panes keeps a location typed into no list among the document's used ones.
    fixture.mainTab->GetLocationCombo()->ChangeValue("Lighthouse");
    fixture.mainTab->SetCard(nullptr, fixture.document);
    EXPECT_NE(wxNOT_FOUND, fixture.document->GetUsedLocationDetails().Index("Lighthouse"));
    EXPECT_FALSE(fixture.mainTab->GetPlaceCombo()->IsEnabled());
    EXPECT_EQ("0:00:00", fixture.mainTab->GetDurationCtrl()->GetValue());
}

TEST(CardMainTab, MovingToATakenRozudividIsRefusedAndAMoveUndoes)
{
    CardPaneFixture fixture;
    fixture.document->SetCommandProcessor(fixture.document->OnCreateCommandProcessor());
    auto* side = new qmPlotweaveTrack;
    side->SetName("Side");
    fixture.level->AddTrack(side);
    auto* hidden = new qmPlotweaveTrack;
    hidden->SetName("Hidden");
    hidden->SetShowInWindow(false);
    fixture.level->AddTrack(hidden);
    auto* third = new qmPlotweaveTrack;
    third->SetName("Third");
    fixture.level->AddTrack(third);
    auto* blocker = new qmPlotweaveCard;
    blocker->SetColumn(0);
    side->AddCard(blocker);
    fixture.document->RecalcLevel(fixture.level);
    fixture.OpenCard(fixture.first);

    wxChoice* choice = fixture.mainTab->GetRozudividChoice();
    ASSERT_EQ(3u, choice->GetCount());
    EXPECT_EQ(wxNOT_FOUND, choice->FindString("Hidden"));

    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    choice->SetStringSelection("Side");
    SendText(choice, wxEVT_CHOICE);
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Sorry, cannot move this card to a position that is already taken.", answers.GetShown()[0].message);
    EXPECT_EQ("Main", choice->GetStringSelection());
    EXPECT_EQ(0, fixture.first->GetRow());

    choice->SetStringSelection("Third");
    SendText(choice, wxEVT_CHOICE);
    EXPECT_EQ(3, fixture.first->GetRow());
    wxCommandProcessor* commands = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(commands->CanUndo());
    EXPECT_EQ("Move Card", commands->GetCurrentCommand()->GetName());
    commands->Undo();
    EXPECT_EQ(0, fixture.first->GetRow());
    EXPECT_FALSE(qmCardEditorMainTab::IsMovingCard());
}

TEST(CardMainTab, TheRozudividChoiceFollowsTheOpenCardAndTheTrackNames)
{
    CardPaneFixture fixture;
    auto* side = new qmPlotweaveTrack;
    side->SetName("Side");
    fixture.level->AddTrack(side);
    auto* other = new qmPlotweaveCard;
    other->SetColumn(1);
    side->AddCard(other);
    fixture.level->RenumberTracks();
    fixture.document->RecalcLevel(fixture.level);
    wxChoice* choice = fixture.mainTab->GetRozudividChoice();

    // The same names again: the selection alone follows the card.
    fixture.OpenCard(fixture.first);
    EXPECT_EQ("Main", choice->GetStringSelection());
    fixture.OpenCard(other);
    EXPECT_EQ("Side", choice->GetStringSelection());
    EXPECT_EQ(2u, choice->GetCount());

    // A renamed, a hidden and a new track are listed as they now stand.
    side->SetName("Harbour");
    auto* added = new qmPlotweaveTrack;
    added->SetName("Added");
    fixture.level->AddTrack(added);
    fixture.level->RenumberTracks();
    fixture.OpenCard(other);
    ASSERT_EQ(3u, choice->GetCount());
    EXPECT_EQ("Harbour", choice->GetStringSelection());
    EXPECT_EQ("Added", choice->GetString(2));
    side->SetShowInWindow(false);
    fixture.OpenCard(other);
    EXPECT_EQ(2u, choice->GetCount());
    EXPECT_EQ(wxNOT_FOUND, choice->GetSelection());
    fixture.OpenCard(fixture.first);
    EXPECT_EQ("Main", choice->GetStringSelection());
}

// Typed as a writer types: the field takes the focus with a click, the keys go through the X server.
TEST(CardMainTab, TagsTypedIntoTheFieldTagTheCardOnEnterAndUndo)
{
    CardPaneFixture fixture;
    fixture.document->SetCommandProcessor(fixture.document->OnCreateCommandProcessor());
    // A whole outline: the command processor checks the sheet after each command.
    fixture.sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, "Scene", 0));
    auto* red = new qmCardTag;
    red->SetName("red");
    fixture.document->GetCardTags().AddTag(red);
    fixture.first->GetTags().Add("blue");
    fixture.OpenCard(fixture.first);
    wxTextCtrl* field = fixture.mainTab->GetTagsText();
    ASSERT_TRUE(field->IsEditable());
    qmDialogAnswerer answers;

    qmClickWindow(field);
    qmSettleWindows();
    field->SelectAll();
    qmTypeText(" red, plot twist,,red ,");
    qmSettleWindows();
    EXPECT_EQ(wxArrayString(1, "blue"), static_cast<const qmPlotweaveCard*>(fixture.first)->GetTags())
        << "typing alone changes nothing";
    qmPressKey(WXK_RETURN);
    qmSettleWindows();

    const qmPlotweaveCard* card = fixture.first;
    EXPECT_EQ(wxSplit("red,plot twist", ','), card->GetTags());
    EXPECT_EQ("red,plot twist", field->GetValue());
    // The new name became a tag of the project; the known one was not added twice.
    const qmCardTagList& tags = static_cast<const qmPlotweaveDocument*>(fixture.document)->GetCardTags();
    EXPECT_EQ(2, tags.GetCount());
    EXPECT_NE(nullptr, tags.FindTag("plot twist"));
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_TRUE(static_cast<const qmPlotweaveCard*>(fixture.second)->GetTags().IsEmpty());

    wxCommandProcessor* commands = fixture.document->GetCommandProcessor();
    ASSERT_TRUE(commands->CanUndo());
    EXPECT_EQ("Edit Card Tags", commands->GetCurrentCommand()->GetName());
    commands->Undo();
    EXPECT_EQ(wxArrayString(1, "blue"), card->GetTags());

    // Enter on the tags the card already has makes no command; while a card loads the field is ignored.
    fixture.mainTab->UpdateTagsText(fixture.first, fixture.document);
    SendText(field, wxEVT_TEXT_ENTER);
    EXPECT_TRUE(commands->CanRedo()) << "a new command would have dropped the redo";
    qmPlotweaveEditWindows::SetLoadingCard(true);
    field->ChangeValue("green");
    SendText(field, wxEVT_TEXT_ENTER);
    qmPlotweaveEditWindows::SetLoadingCard(false);
    EXPECT_EQ(wxArrayString(1, "blue"), card->GetTags());
    for (const auto& shown : answers.GetShown())
        ADD_FAILURE() << shown.title << ": " << shown.message;
}

TEST(CardMainTab, TheStopwatchStoresTenthsAtEitherPrecision)
{
    struct Case
    {
        bool extraPrecision;
        int tenths;
        const char* shown;
    };
    const Case cases[] = {{false, 120, "0:00:12"}, {true, 129, "0:00:12.9"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        CardPaneFixture fixture;
        MainTabTestServices services;
        services.m_bools["General/ExtraSceneTimingPrecision"] = c.extraPrecision;
        auto* tab = new MainTabWithTimer(fixture.frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 200));
        fixture.panes->SetMainTab(tab);
        fixture.OpenCard(fixture.first);
        tab->m_timer.StartCountUp(1, "card", wxEmptyString);
        tab->m_timer.m_now += 12900;
        ClickButton(tab, qmID_CARD_STOPWATCH);
        EXPECT_FALSE(tab->m_timer.IsRunning());
        EXPECT_EQ(c.tenths, fixture.first->GetDuration());
        EXPECT_EQ(c.shown, tab->GetDurationCtrl()->GetValue());
        EXPECT_TRUE(fixture.document->IsModified());
        fixture.panes->SetMainTab(fixture.mainTab);
        tab->Destroy();
    }
}

TEST(CardMainTab, PressingTheStopwatchDuringACountdownStopsItForCardTiming)
{
    static int s_cardTimingDialogs = 0;
    qmCardTimerDialogRunner previous = qmSetCardTimerDialogRunner([](wxWindow*, bool cardTiming) {
        if (cardTiming)
            s_cardTimingDialogs++;
    });
    CardPaneFixture fixture;
    auto* tab = new MainTabWithTimer(fixture.frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 200));
    fixture.panes->SetMainTab(tab);
    fixture.OpenCard(fixture.first);
    tab->m_timer.StartCountdown(600, 1, "Chapter", wxEmptyString);
    ClickButton(tab, qmID_CARD_STOPWATCH);
    EXPECT_FALSE(tab->m_timer.IsRunning());
    EXPECT_FALSE(tab->m_timer.IsCountdown());
    EXPECT_EQ("", tab->m_timer.GetName());
    EXPECT_EQ(1, s_cardTimingDialogs);
    EXPECT_EQ(0, fixture.first->GetDuration());
    fixture.panes->SetMainTab(fixture.mainTab);
    tab->Destroy();
    qmSetCardTimerDialogRunner(previous);
}

TEST(CardSummaryPane, LargerThreeTimesRaisesTheSummaryFontThreePoints)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    fixture.document->GetVisualProperties().m_summaryWindowFont = wxFont(wxFontInfo(10));
    for (int i = 0; i < 3; i++)
    {
        wxCommandEvent larger(wxEVT_MENU, ID_QM_TEXT_SIZE_LARGER);
        fixture.mainTab->GetSummaryContainer()->GetEventHandler()->ProcessEvent(larger);
    }
    EXPECT_EQ(13, fixture.document->GetVisualProperties().m_summaryWindowFont.GetPointSize());
    EXPECT_TRUE(fixture.document->IsModified());
    EXPECT_EQ(3, fixture.view->m_fontsApplied);
}

TEST(CardSummaryPane, TheContextMenuHasNoScriptItems)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    auto* summary = new SummaryMenuProbe(fixture.frame);
    wxMenu* menu = summary->BuildMenu();
    ASSERT_TRUE(menu);
    wxString labels;
    for (wxMenuItem* item : menu->GetMenuItems())
        labels += (item->IsSeparator() ? wxString("-") : item->GetItemLabel()) + "|";
    EXPECT_EQ("&Undo|&Redo|-|Cu&t|&Copy|&Paste|&Delete|-|Select &All|-|O&verall Font|-|Window &Appearance...|",
              labels);
    summary->Destroy();

    // Without an enabled summary the font items are off.
    fixture.OpenCard(nullptr);
    wxUpdateUIEvent update(ID_QM_TEXT_SIZE_LARGER);
    fixture.mainTab->GetSummaryContainer()->GetEventHandler()->ProcessEvent(update);
    EXPECT_FALSE(update.GetEnabled());
}

// The Tags and stopwatch buttons show a picture of what they do, not a blank square.
TEST(CardMainTab, TheTagsAndStopwatchButtonsShowAPicture)
{
    CardPaneFixture fixture;
    for (int id : {int(qmID_CARD_TAGS_BUTTON), int(qmID_CARD_STOPWATCH)})
    {
        auto* button = wxDynamicCast(fixture.mainTab->FindWindow(id), wxBitmapButton);
        ASSERT_NE(nullptr, button) << id;
        const wxImage picture = button->GetBitmapLabel().ConvertToImage();
        ASSERT_TRUE(picture.IsOk()) << id;
        std::set<unsigned long> colours;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                colours.insert((unsigned long)picture.GetRed(x, y) << 16 | picture.GetGreen(x, y) << 8 | picture.GetBlue(x, y));
        EXPECT_GE(colours.size(), 2u) << "button " << id << " shows one plain colour";
    }
}
