// The floating card editor (F8) stays open for its card while the words of that card are changed from
// outside its panes: Edit > Replace's Replace All, the spelling check's Replace, and Edit > Undo of either.
// Each showed the changed card again by closing the card editors, which closed the floating one with them.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "spelling/spellingcheckdialog.h"
#include "outline/structure/outlinespelling.h"
#include "spelling/spellingengine.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/fdrepdlg.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/weakref.h>

namespace
{
const int kKeptEditorFloating = 4830;
const int kKeptEditorReplace = 4801;
const int kKeptEditorSpelling = 4815;

qmContentEditorFrame* KeptEditorFrame(qmPlotweaveView* view)
{
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? wxDynamicCast(windows->GetFloatingEditor(), qmContentEditorFrame) : nullptr;
}

// The summary the floating editor shows, or "(closed)".
wxString KeptEditorSummary(qmPlotweaveView* view)
{
    qmContentEditorFrame* frame = KeptEditorFrame(view);
    wxRichTextCtrl* summary = frame ? frame->GetEditWindows().GetSummaryCtrl() : nullptr;
    return summary ? summary->GetValue() : wxString(wxT("(closed)"));
}

// Edit > Replace, then its Replace All over the cards, as the dialog's button sends it.
void KeptEditorReplaceAll(const wxString& find, const wxString& replace)
{
    qmProgramCommand(kKeptEditorReplace);
    qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
    ASSERT_TRUE(dialog);
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    wxFindDialogEvent replaceAll(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
    replaceAll.SetEventObject(dialog);
    replaceAll.SetFindString(find);
    replaceAll.SetReplaceString(replace);
    replaceAll.SetFlags(wxFR_DOWN | wxFR_WHOLEWORD);
    dialog->GetEventHandler()->ProcessEvent(replaceAll);
    EXPECT_EQ(1u, answers.GetShownCount()) << "Replace All told nothing";
    dialog->Hide();
    qmSettleWindows();
}

} // namespace

TEST_F(WriterFirstHour, TheFloatingCardEditorStaysOpenWhileItsCardsWordsAreReplaced)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_FALSE(cards.empty());
    qmPlotweaveCard* card = cards.front();
    card->SetSummary(wxT("Victor waits in the evenning"));
    view->GetCurrentEditorWindow()->SetCurrentCard(card, false, true, true);
    qmSettleWindows();

    qmProgramCommand(kKeptEditorFloating);
    qmSettleWindows();
    wxWeakRef<qmContentEditorFrame> floating(KeptEditorFrame(view));
    ASSERT_TRUE(floating) << "F8 opened no floating editor";
    ASSERT_EQ(wxT("Victor waits in the evenning"), KeptEditorSummary(view));

    KeptEditorReplaceAll(wxT("Victor"), wxT("Viktor"));
    EXPECT_TRUE(floating) << "Replace All closed the floating editor";
    EXPECT_EQ(wxT("Viktor waits in the evenning"), KeptEditorSummary(view));

    // The replacement's undo step, as Edit > Undo takes it from the canvas.
    ASSERT_TRUE(document->GetCommandProcessor()->CanUndo());
    document->GetCommandProcessor()->Undo();
    qmSettleWindows();
    EXPECT_TRUE(floating) << "Undo closed the floating editor";
    EXPECT_EQ(wxT("Victor waits in the evenning"), KeptEditorSummary(view));

    if (qmProgramUseEnglishDictionary())
    {
        // Check Spelling, the misspelt word replaced by its correction, every other question ended.
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            auto* box = wxDynamicCast(dialog->FindWindow(pvSpellingCheckDialog::ID_SPELLING_REPLACEMENT), wxTextCtrl);
            if (!box)
                return int(wxID_CANCEL);
            box->ChangeValue(wxT("evening"));
            qmClickButton(dialog, pvSpellingCheckDialog::ID_SPELLING_REPLACE);
            return int(wxID_OK);
        });
        answers.SetFallback(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(kKeptEditorSpelling));
        qmSettleWindows();
        EXPECT_GE(answers.GetShownCount(), 1u) << "the check asked about no word";
        EXPECT_TRUE(floating) << "the spelling check closed the floating editor";
        EXPECT_EQ(wxT("Victor waits in the evening"), card->GetSummary());
        EXPECT_EQ(wxT("Victor waits in the evening"), KeptEditorSummary(view));
    }

    if (floating)
    {
        wxCommandEvent close(wxEVT_MENU, qmContentEditorFrame::ID_FCE_CLOSE);
        close.SetEventObject(floating);
        floating->GetEventHandler()->ProcessEvent(close);
        qmProgramSettleUntil([&floating] { return !floating; });
    }
}
