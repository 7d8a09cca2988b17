// A day in the outliner: the floating card editor closed with its title-bar close button while the writer
// goes on clicking cards, and Replace All over a project whose cards were moved between tracks. Each step
// goes through the running program as the writer's clicks, keys and menus do.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <utility>
#include <wx/fdrepdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
// Menu commands of the main window, as its menus send them.
const int kOutlinerDayReplace = 4801;
const int kOutlinerDayFloatingEditor = 4830;

qmPlotweaveView* OutlinerDayView(qmPlotweaveDocument* document)
{
    return document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
}

// The cards of the level, track by track, each track's in column order.
// A real click in the middle of the card as the canvas shows it.
void OutlinerDayClickCard(qmPlotweaveEditorWindow* canvas, qmPlotweaveDocument* document, qmPlotweaveLevel* level,
                          qmPlotweaveCard* card)
{
    canvas->EnsureCardVisible(card, false);
    qmSettleWindows();
    const wxRect rect = card->GetRect(document, level, false);
    const wxPoint middle = rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    qmClickWindow(canvas, middle - canvas->GetViewStartInPixels());
    qmProgramSettleUntil([level, card] { return level->GetFocusCard() == card; });
    qmSettleWindows();
}

qmContentEditorFrame* OutlinerDayFloatingEditor(qmPlotweaveView* view)
{
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? wxDynamicCast(windows->GetFloatingEditor(), qmContentEditorFrame) : nullptr;
}

// The summary the card editor panes in use show.
wxString OutlinerDayShownSummary(qmPlotweaveView* view)
{
    qmPlotweaveWindows* windows = view->GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    wxRichTextCtrl* summary = panes ? panes->GetSummaryCtrl() : nullptr;
    return summary ? summary->GetValue() : wxString("<no summary pane>");
}

// An outline shown with three new cards of the given summaries on its current level.
struct OutlinerDayThreeCards
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveLevel* level = nullptr;
    std::vector<qmPlotweaveCard*> cards;
    qmPlotweaveEditorWindow* canvas = nullptr;
};

bool OutlinerDayMakeThreeCards(OutlinerDayThreeCards& made, const char* const (&summaries)[3])
{
    made.document = qmProgramShowOutline();
    made.view = made.document ? OutlinerDayView(made.document) : nullptr;
    made.level = made.view ? made.document->GetCurrentLevel() : nullptr;
    if (!made.level)
        return false;
    qmProgramNewCards(3);
    made.cards = qmProgramLevelCards(made.level);
    if (made.cards.size() < 3)
        return false;
    for (size_t i = 0; i < 3; ++i)
        made.cards[i]->SetSummary(summaries[i]);
    made.canvas = made.view->GetCurrentEditorWindow();
    return made.canvas != nullptr;
}

// Replace All pressed in the main window's Replace dialog; the message it shows.
wxString OutlinerDayReplaceAll(const wxString& find, const wxString& replacement)
{
    qmProgramCommand(kOutlinerDayReplace);
    qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
    if (!dialog)
        return "<no Replace dialog>";
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    wxFindDialogEvent replaceAll(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
    replaceAll.SetEventObject(dialog);
    replaceAll.SetFindString(find);
    replaceAll.SetReplaceString(replacement);
    replaceAll.SetFlags(wxFR_DOWN);
    dialog->GetEventHandler()->ProcessEvent(replaceAll);
    qmSettleWindows();
    qmProgramMainFrame().CloseFindReplaceDialog();
    return answers.GetShownCount() == 1 ? answers.GetShown()[0].message : wxString("<not one message>");
}
} // namespace

TEST_F(WriterFirstHour, TheFloatingCardEditorClosedWithItsTitleBarButtonGivesItsCardBackAndLeavesNothingBehind)
{
    const char* const summaries[3] = {"The quarrel", "The letter", "The crossing"};
    OutlinerDayThreeCards made;
    ASSERT_TRUE(OutlinerDayMakeThreeCards(made, summaries));
    qmPlotweaveDocument* document = made.document;
    qmPlotweaveView* view = made.view;
    qmPlotweaveLevel* level = made.level;
    std::vector<qmPlotweaveCard*>& cards = made.cards;
    qmPlotweaveEditorWindow* canvas = made.canvas;

    // Criticals that tell of a window used after it was gone; a squeezed layout's complaints about negative
    // sizes say nothing about that and are left out.
    qmToolkitComplaints criticals(true, {"distribute", "allocation"});
    OutlinerDayClickCard(canvas, document, level, cards[0]);
    // F8: the floating editor shows the card, the docked panes stand empty.
    qmProgramCommand(kOutlinerDayFloatingEditor);
    qmSettleWindows();
    wxWeakRef<wxWindow> floating(OutlinerDayFloatingEditor(view));
    ASSERT_TRUE(floating);
    EXPECT_EQ("The quarrel", OutlinerDayShownSummary(view));

    // The title bar's close button: the window manager asks the window to close, as for the writer's click.
    gtk_window_close(GTK_WINDOW(floating->GetHandle()));
    qmProgramSettleUntil([&floating] { return !floating; });
    ASSERT_FALSE(floating) << "the floating card editor is still there";
    EXPECT_EQ(nullptr, view->GetWindows()->GetFloatingEditor());
    EXPECT_EQ(view->GetWindows()->GetDockedEditWindows(), view->GetWindows()->GetEditWindows());
    EXPECT_EQ("The quarrel", OutlinerDayShownSummary(view)) << "the card went back to the docked panes";

    // Card clicks after the close fill the docked panes.
    for (int index : {1, 2, 0})
    {
        OutlinerDayClickCard(canvas, document, level, cards[index]);
        EXPECT_EQ(cards[index], view->GetEditedCard());
        EXPECT_EQ(summaries[index], OutlinerDayShownSummary(view));
        EXPECT_EQ(nullptr, view->GetWindows()->GetFloatingEditor());
    }

    // F8 again makes a whole editor for the card, and F8 in it closes it as the close button did.
    qmProgramCommand(kOutlinerDayFloatingEditor);
    qmSettleWindows();
    floating = OutlinerDayFloatingEditor(view);
    ASSERT_TRUE(floating);
    EXPECT_EQ("The quarrel", OutlinerDayShownSummary(view));
    wxCommandEvent close(wxEVT_MENU, qmContentEditorFrame::ID_FCE_CLOSE);
    close.SetEventObject(floating);
    floating->GetEventHandler()->ProcessEvent(close);
    qmProgramSettleUntil([&floating] { return !floating; });
    EXPECT_FALSE(floating);
    EXPECT_EQ("The quarrel", OutlinerDayShownSummary(view));
    EXPECT_EQ(0, criticals.GetCount()) << "first: " << criticals.GetFirst();
}

TEST_F(WriterFirstHour, TheFloatingCardEditorWithEveryPaneShownClosesWhileTheWriterTypesAndReopensWhole)
{
    const char* const summaries[3] = {"The orchard", "The ferry", "The storm"};
    OutlinerDayThreeCards made;
    ASSERT_TRUE(OutlinerDayMakeThreeCards(made, summaries));
    qmPlotweaveDocument* document = made.document;
    qmPlotweaveView* view = made.view;
    qmPlotweaveLevel* level = made.level;
    std::vector<qmPlotweaveCard*>& cards = made.cards;
    qmPlotweaveEditorWindow* canvas = made.canvas;

    // Criticals that tell of a window used after it was gone; a squeezed layout's complaints about negative
    // sizes say nothing about that and are left out.
    qmToolkitComplaints criticals(true, {"distribute", "allocation"});
    OutlinerDayClickCard(canvas, document, level, cards[0]);
    qmProgramCommand(kOutlinerDayFloatingEditor);
    qmSettleWindows();
    wxWeakRef<qmContentEditorFrame> floating(OutlinerDayFloatingEditor(view));
    ASSERT_TRUE(floating);
    // View > Annotations and View > Properties: all four panes, the properties with their lists and buttons.
    // The editor opens with the panes an earlier session left shown, so only a hidden pane is toggled.
    const std::pair<int, const wxChar*> kToggles[] = {
        {qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS, wxT("Annotations")},
        {qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES, wxT("Properties")}};
    for (const auto& [id, paneName] : kToggles)
    {
        if (floating->GetAuiManager().GetPane(paneName).IsShown())
            continue;
        wxCommandEvent toggle(wxEVT_MENU, id);
        toggle.SetEventObject(floating);
        floating->GetEventHandler()->ProcessEvent(toggle);
    }
    qmSettleWindows();
    wxWindow* properties = floating->GetAuiManager().GetPane(wxT("Properties")).window;
    ASSERT_TRUE(properties && properties->IsShownOnScreen());
    // The writer is typing in the content when the close button is pressed: the words stay with the card.
    wxRichTextCtrl* content = floating->GetEditWindows().GetContentCtrl();
    ASSERT_TRUE(content);
    qmClickWindow(content);
    qmSettleWindows();
    ASSERT_EQ(content, wxWindow::FindFocus());
    qmTypeText(wxT("Wasps in the pears"));
    qmSettleWindows();
    gtk_window_close(GTK_WINDOW(floating->GetHandle()));
    qmProgramSettleUntil([&floating] { return !floating; });
    ASSERT_FALSE(floating) << "the floating card editor is still there";
    EXPECT_EQ(nullptr, view->GetWindows()->GetFloatingEditor());
    EXPECT_EQ("The orchard", OutlinerDayShownSummary(view));
    EXPECT_NE(wxNOT_FOUND, view->GetWindows()->GetDockedEditWindows()->GetContentCtrl()->GetValue().Find(
                               wxT("Wasps in the pears")));
    for (int index : {1, 2, 0})
    {
        OutlinerDayClickCard(canvas, document, level, cards[index]);
        EXPECT_EQ(summaries[index], OutlinerDayShownSummary(view));
    }

    // F8 opens a whole editor again, with the layout the writer left: four panes and the card.
    qmProgramCommand(kOutlinerDayFloatingEditor);
    qmSettleWindows();
    floating = OutlinerDayFloatingEditor(view);
    ASSERT_TRUE(floating);
    for (const wxChar* pane : {wxT("Summary"), wxT("Content"), wxT("Annotations"), wxT("Properties")})
        EXPECT_TRUE(floating->GetAuiManager().GetPane(pane).IsShown()) << pane;
    EXPECT_EQ("The orchard", OutlinerDayShownSummary(view));
    EXPECT_EQ(cards[0], floating->GetEditWindows().GetCard());

    // With the editor open the writer closes the project and does not save it, as File > Exit, No does
    // first: the frame goes, the docked panes keep nothing of the closed project.
    qmPlotweaveWindows* windows = view->GetWindows();
    // The main window's menu takes the focus from the frame as the writer's click on it does.
    canvas->SetFocus();
    qmSettleWindows();
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
        qmProgramSettleUntil([&floating] { return !floating; });
    }
    EXPECT_EQ(nullptr, qmProgramOutline());
    EXPECT_FALSE(floating);
    EXPECT_EQ(nullptr, windows->GetFloatingEditor());
    EXPECT_EQ(nullptr, windows->GetDockedEditWindows()->GetCard());
    EXPECT_EQ(0, criticals.GetCount()) << "first: " << criticals.GetFirst();
}

TEST_F(WriterFirstHour, ReplaceAllReachesACardMovedToAnotherTrackWhicheverCardIsCurrent)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);
    ASSERT_EQ(1, level->GetTrackCount());
    level->GetTrack(0)->SetName(wxT("Zoë"));
    qmProgramNewCards(19);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    ASSERT_GE(cards.size(), 19u);
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetSummary(wxString::Format("Scene %d in Shinjuku", int(i + 1)));

    // A second track, and card 2 dragged onto it in its own column (the move the canvas's drop makes).
    auto* second = new qmPlotweaveTrack;
    second->SetName(wxT("Kenji"));
    level->AddTrack(second);
    level->RenumberTracks();
    document->RecalcLevel(level);
    qmPlotweaveCardList moved;
    moved.Append(cards[1]);
    ASSERT_TRUE(document->MoveCards(level, cards[1], moved, second->GetRow(), cards[1]->GetColumn(), 0, false, 0));
    qmSettleWindows();
    ASSERT_EQ(second, cards[1]->GetTrack(level));

    // The writer is working on card 10 when they replace the name everywhere.
    qmPlotweaveView* view = OutlinerDayView(document);
    ASSERT_TRUE(view && view->GetCurrentEditorWindow());
    view->GetCurrentEditorWindow()->SetCurrentCard(cards[9], false, true, true);
    view->GetCurrentEditorWindow()->EditCard(cards[9], false);
    const wxString expected = wxString::Format("Completed Replace All.\n\n%d replacements in %d cards.",
                                               int(cards.size()), int(cards.size()));
    EXPECT_EQ(expected, OutlinerDayReplaceAll("Shinjuku", "Shibuya"));
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(wxString::Format("Scene %d in Shibuya", int(i + 1)), cards[i]->GetSummary()) << "card " << i + 1;
    EXPECT_EQ("Scene 10 in Shibuya", OutlinerDayShownSummary(view));

    // Run again, nothing is left, and the message says so instead of claiming a success.
    EXPECT_EQ("Completed Replace All.\n\nNothing was replaced.", OutlinerDayReplaceAll("Shinjuku", "Shibuya"));
}
