#include "cardfixtures.h"

#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"

#include <gtest/gtest.h>

TEST(CardEditorPaneSet, SetCardShowsAndEmptiesThePanes)
{
    CardPaneFixture fixture;
    fixture.first->SetContent("Scene text");
    fixture.first->SetContentCursorPosition(6);
    fixture.OpenCard(fixture.first);
    EXPECT_EQ(fixture.first, fixture.panes->GetCard());
    EXPECT_EQ(fixture.document, fixture.panes->GetDocument());
    EXPECT_EQ("Scene text", fixture.content->GetContentCtrl()->GetValue());
    EXPECT_EQ(6, fixture.content->GetContentCtrl()->GetInsertionPoint());
    EXPECT_TRUE(fixture.content->IsEnabled());
    EXPECT_FALSE(qmPlotweaveEditWindows::IsLoadingCard());

    fixture.document->Modify(true);
    EXPECT_TRUE(fixture.panes->SetCard(nullptr, nullptr));
    EXPECT_EQ(nullptr, fixture.panes->GetCard());
    EXPECT_EQ("", fixture.content->GetContentCtrl()->GetValue());
    EXPECT_FALSE(fixture.content->IsEnabled());
    EXPECT_TRUE(fixture.document->IsModified());
}

TEST(CardEditorPaneSet, TheLoadingCardFlagIsRaisedOnlyWhileThePanesLoad)
{
    CardPaneFixture fixture;
    bool raisedDuringLoad = false;
    fixture.content->GetContentCtrl()->Bind(wxEVT_RICHTEXT_BUFFER_RESET, [&](wxRichTextEvent& event) {
        raisedDuringLoad = raisedDuringLoad || qmPlotweaveEditWindows::IsLoadingCard();
        event.Skip();
    });
    fixture.OpenCard(fixture.first);
    EXPECT_TRUE(raisedDuringLoad);
    EXPECT_FALSE(qmPlotweaveEditWindows::IsLoadingCard());
}

TEST(CardEditorPaneSet, FocusedTextControlByPageOrByFocus)
{
    CardPaneFixture fixture;
    fixture.OpenCard(fixture.first);
    struct Case
    {
        const char* page;
        int paneNumber;
        int ctrl; // 0 none, 1 summary, 2 content
    };
    const Case cases[] = {{"Content", 2, 2}, {"Properties", 0, 0}, {"Summary", 1, 1}, {"", -1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        fixture.view->m_selectedPane = c.page;
        int pane = -1;
        wxRichTextCtrl* ctrl = fixture.panes->GetFocusedTextCtrl(pane);
        EXPECT_EQ(c.paneNumber, pane);
        wxRichTextCtrl* expected = c.ctrl == 2 ? fixture.panes->GetContentCtrl()
                                   : c.ctrl == 1 ? fixture.panes->GetSummaryCtrl()
                                                 : nullptr;
        EXPECT_EQ(expected, ctrl);
    }

    qmPlotweaveEditWindows floating(qmPlotweaveEditWindows::PlacementFloating);
    floating.SetContentWindow(fixture.content);
    int pane = -1;
    EXPECT_EQ(nullptr, floating.GetFocusedTextCtrl(pane));
    EXPECT_EQ(-1, pane);
    floating.TrackFocusOf(fixture.content->GetContentCtrl());
    wxFocusEvent focus(wxEVT_SET_FOCUS, fixture.content->GetContentCtrl()->GetId());
    focus.SetEventObject(fixture.content->GetContentCtrl());
    fixture.content->GetContentCtrl()->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(fixture.content->GetContentCtrl(), floating.GetFocusedTextCtrl(pane));
    EXPECT_EQ(2, pane);
    fixture.content->GetContentCtrl()->Unbind(wxEVT_SET_FOCUS, &qmPlotweaveEditWindows::OnChildSetFocus, &floating,
                                              fixture.content->GetContentCtrl()->GetId());
}

TEST(CardEditorPaneSet, ShowCardSelectsTheDockedPageOnly)
{
    CardPaneFixture fixture;
    EXPECT_TRUE(fixture.panes->ShowCard(fixture.first, 2));
    EXPECT_EQ(2, fixture.view->m_shownPane);

    qmPlotweaveEditWindows floating(qmPlotweaveEditWindows::PlacementFloating);
    floating.SetOwner(fixture.frame);
    fixture.view->m_shownPane = 0;
    EXPECT_TRUE(floating.ShowCard(fixture.first, 3));
    EXPECT_EQ(0, fixture.view->m_shownPane);
}
