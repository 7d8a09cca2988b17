// Replace All over the cards of a project in the running program, the first of the session, and Edit >
// Undo after it: every card holding the name takes the new one, and one undo brings the old one
// back everywhere.
#include "inprocess/programsession.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>

#include <vector>

namespace
{
// Menu commands of the main window, as its menus send them.
const int kReplaceAllReplace = 4801;

// The cards of the level in reading order.
std::vector<qmPlotweaveCard*> ReplaceAllLevelCards(qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    std::vector<qmPlotweaveCard*> cards;
    for (int column = 0; column < level->GetColumns().GetCount(); ++column)
    {
        qmPlotweaveCardList list;
        document->GetReadingOrderCards(level, column, list);
        for (qmPlotweaveCardList::compatibility_iterator node = list.GetFirst(); node; node = node->GetNext())
            cards.push_back(node->GetData());
    }
    return cards;
}

std::vector<wxString> ReplaceAllSummaries(const std::vector<qmPlotweaveCard*>& cards)
{
    std::vector<wxString> summaries;
    for (qmPlotweaveCard* card : cards)
        summaries.push_back(card->GetSummary());
    return summaries;
}
} // namespace

TEST_F(WriterFirstHour, TheFirstReplaceAllOverTheCardsChangesThemAndOneUndoTakesItBack)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);

    // Three new cards through Plotweave > New Card; their summaries as the writer typed them.
    qmProgramNewCards(3);
    std::vector<qmPlotweaveCard*> cards = ReplaceAllLevelCards(document, level);
    ASSERT_GE(cards.size(), 3u);
    const std::vector<wxString> before{"Victor waits", "Anna meets Victor", "victory"};
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetSummary(i < before.size() ? before[i] : wxString("Anna"));
    level->SetFocusCard(cards.front());
    const std::vector<wxString> typed = ReplaceAllSummaries(cards);

    // Edit > Replace, then Replace All with "Victor" -> "Viktor", whole words.
    qmProgramCommand(kReplaceAllReplace);
    qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
    ASSERT_TRUE(dialog);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        wxFindDialogEvent replaceAll(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
        replaceAll.SetEventObject(dialog);
        replaceAll.SetFindString("Victor");
        replaceAll.SetReplaceString("Viktor");
        replaceAll.SetFlags(wxFR_DOWN | wxFR_WHOLEWORD);
        dialog->GetEventHandler()->ProcessEvent(replaceAll);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Completed Replace All.\n\n2 replacements in 2 cards.", answers.GetShown()[0].message);
    }
    qmSettleWindows();
    std::vector<wxString> replaced = typed;
    replaced[0] = "Viktor waits";
    replaced[1] = "Anna meets Viktor";
    EXPECT_EQ(replaced, ReplaceAllSummaries(cards));
    EXPECT_TRUE(document->IsModified());

    // The writer closes the Replace window and, back in the outline, chooses Edit > Undo once.
    qmProgramMainFrame().CloseFindReplaceDialog();
    qmProgramMainFrame().Raise();
    if (wxWindow* canvas = qmProgramMainFrame().GetCurrentToolWindow())
        canvas->SetFocus();
    qmProgramSettleUntil([] { return false; }, 20);
    qmProgramCommand(wxID_UNDO);
    qmProgramSettleUntil([] { return false; }, 20);
    EXPECT_EQ(typed, ReplaceAllSummaries(cards));
}
