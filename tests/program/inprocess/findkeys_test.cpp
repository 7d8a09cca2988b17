// Keys pressed while a find window is in front act on that window: Find Next (the Find button, and Enter,
// its default) in Find Text or Find and Replace selects the next match where it lies and leaves the keys
// with the find window, so that the next Enter finds again instead of typing over the match.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/fdrepdlg.h>

#include <algorithm>
#include <vector>

namespace
{
const int kFindKeysFind = 5035;
const int kFindKeysReplace = 4801;

// The find window in front with the keys, as after the writer's click on it.
bool FindKeysBringForward(qmFindReplaceDialog* dialog)
{
    dialog->Raise();
    return qmProgramSettleUntil([dialog] { return dialog->IsActive(); });
}

// What the window's Find button (and Enter, its default) sends: the text typed in its field.
void FindKeysFindNext(qmFindReplaceDialog* dialog, const wxString& text)
{
    wxFindDialogEvent find(wxEVT_FIND_NEXT, dialog->GetId());
    find.SetEventObject(dialog);
    find.SetFindString(text);
    find.SetFlags(wxFR_DOWN);
    dialog->GetEventHandler()->ProcessEvent(find);
}

// After a find step the keys are still the find window's: the window asked for no other focus and
// stays in front once the window manager has done what was asked.
void FindKeysExpectKeysInFindWindow(qmFindReplaceDialog* dialog)
{
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus && wxGetTopLevelParent(focus) == dialog) << "the find step gave the keys to another window";
    qmSettleWindows();
    EXPECT_TRUE(dialog->IsActive()) << "the find step brought another window forward";
    EXPECT_FALSE(qmProgramMainFrame().IsActive());
}

// The find window gone, the main window takes the keys again, as for the writer's next scenario.
void FindKeysGiveTheKeysBack()
{
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
}

wxRichTextCtrl* FindKeysSummaryPane(qmPlotweaveDocument* document)
{
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    return panes ? panes->GetSummaryCtrl() : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, FindNextInTheOutlinesFindWindowsLeavesTheKeysWithThem)
{
    // Both windows, Edit > Find and Edit > Replace, each pressed Enter on three times with two matches.
    for (const int command : {kFindKeysFind, kFindKeysReplace})
    {
        SCOPED_TRACE(command == kFindKeysFind ? "Find Text" : "Find and Replace");
        qmPlotweaveDocument* document = qmProgramShowOutline();
        ASSERT_TRUE(document);
        qmPlotweaveLevel* level = document->GetCurrentLevel();
        ASSERT_TRUE(level);
        qmProgramNewCards(2);
        std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
        ASSERT_EQ(2u, cards.size());
        const wxString summaries[] = {wxT("The bakery opens at six"), wxT("Flour for the bakery")};
        auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
        ASSERT_TRUE(view);
        // No card open: the search starts at the first card.
        if (qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow())
            canvas->CloseCardEditors();
        for (size_t i = 0; i < cards.size(); ++i)
            cards[i]->SetSummary(summaries[i]);
        level->SetFocusCard(nullptr);

        qmProgramCommand(command);
        qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
        ASSERT_TRUE(dialog);
        qmSettleWindows();

        // Find Next three times over two matches, the window in front all along: the first card's, the
        // second card's, then the first card's again (the search goes round the level).
        ASSERT_TRUE(FindKeysBringForward(dialog));
        wxRichTextCtrl* summary = FindKeysSummaryPane(document);
        ASSERT_TRUE(summary);
        qmDialogAnswerer told;
        told.SetFallback(wxID_OK);
        for (int press = 0; press < 3; ++press)
        {
            SCOPED_TRACE(press + 1);
            FindKeysFindNext(dialog, wxT("bakery"));
            EXPECT_EQ(wxT("bakery"), summary->GetStringSelection());
            EXPECT_EQ(summaries[press % 2], summary->GetValue()) << "the match of the wrong card";
            FindKeysExpectKeysInFindWindow(dialog);
        }
        EXPECT_EQ(0u, told.GetShownCount());
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(summaries[i], cards[i]->GetSummary()) << "the find changed the card";

        qmProgramMainFrame().CloseFindReplaceDialog();
        FindKeysGiveTheKeysBack();
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
}

TEST_F(WriterFirstHour, FindNextInTheJournalsFindWindowLeavesTheKeysWithIt)
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    auto* window =
        container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
    ASSERT_TRUE(window);
    ASSERT_TRUE(qmProgramCommand(3503));
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Bakery.qmj")), true));
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    ASSERT_TRUE(editor);
    const wxString words = wxT("The bakery opens at six. Flour for the bakery.");
    editor->SetFocus();
    editor->WriteText(words);
    editor->SetInsertionPoint(0);
    qmSettleWindows();

    ASSERT_TRUE(qmProgramCommand(kFindKeysFind));
    qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(FindKeysBringForward(dialog));
    FindKeysFindNext(dialog, wxT("bakery"));
    FindKeysExpectKeysInFindWindow(dialog);
    FindKeysFindNext(dialog, wxT("bakery"));
    FindKeysExpectKeysInFindWindow(dialog);
    EXPECT_EQ(wxT("bakery"), editor->GetStringSelection());
    long from = -1, to = -1;
    editor->GetSelection(&from, &to);
    EXPECT_EQ(39, from) << "the second Find Next found the second match";
    EXPECT_EQ(words, editor->GetValue()) << "an Enter typed into the journal";

    qmProgramMainFrame().CloseFindReplaceDialog();
    FindKeysGiveTheKeysBack();
    EXPECT_TRUE(window->CloseBook(true));
}

// A match in a card's content or in one of its text annotations comes to the front with its pane, so the
// writer sees the selected words (the summary pane in front hid them, and the next Find said "No more
// matches." while the word stood selected behind it). Road: the sample story, a click on its card,
// Ctrl+F, Find.
TEST_F(WriterFirstHour, TheOutlinesFindBringsThePaneOfTheMatchToTheFront)
{
    qmDialogAnswerer told;
    told.SetFallback(wxID_OK);
    ASSERT_EQ(2, qmProgramApp().RunToolCommandAndReport(wxT("tool:opensampleplotweave")));
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    ASSERT_TRUE(level);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    auto letter = std::find_if(cards.begin(), cards.end(),
                               [](qmPlotweaveCard* card) { return card->GetSummary() == wxT("The letter"); });
    ASSERT_NE(cards.end(), letter);
    ASSERT_EQ(wxNOT_FOUND, (*letter)->GetSummary().Find(wxT("dawn")));
    ASSERT_NE(wxNOT_FOUND, (*letter)->GetContent().Find(wxT("dawn"))) << "the sample's letter changed";
    // A text annotation that alone holds the second word.
    (*letter)->GetAnnotations().AddNote(new qmNote(wxT("Postmark"), wxT("Stamped in Kirkwall")));
    wxWindow* outliner = qmProgramMainFrame().GetPlotweaveWindow();
    ASSERT_TRUE(outliner);

    const struct
    {
        const wchar_t* word;
        const wchar_t* pane;
    } finds[] = {{L"dawn", L"Content"}, {L"Kirkwall", L"Annotations"}};
    for (const auto& find : finds)
    {
        SCOPED_TRACE(wxString(find.word).ToStdString());
        // The card clicked on the canvas with its summary in front, then Ctrl+F.
        qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
        ASSERT_TRUE(canvas);
        qmCardPaneShowPane(outliner, 1);
        const wxRect rect = (*letter)->GetRect(document, level, false);
        qmClickWindow(canvas, rect.GetTopLeft() + wxPoint(rect.width / 2, rect.height / 2) -
                                  canvas->GetViewStartInPixels());
        ASSERT_EQ(*letter, level->GetFocusCard());
        ASSERT_EQ(wxT("Summary"), qmCardPaneSelectedEditorPaneName(outliner));
        qmPressKey('F', wxMOD_CONTROL);
        qmFindReplaceDialog* dialog = qmProgramMainFrame().m_findReplaceDialog;
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(FindKeysBringForward(dialog));

        FindKeysFindNext(dialog, find.word);
        EXPECT_EQ(0u, told.GetShownCount()) << "the word was not found";
        EXPECT_EQ(wxString(find.pane), qmCardPaneSelectedEditorPaneName(outliner)) << "its pane stayed behind";
        int paneNumber = 0;
        qmPlotweaveEditWindows* panes = view->GetWindows()->GetEditWindows();
        wxRichTextCtrl* shown = panes->GetFocusedTextCtrl(paneNumber);
        ASSERT_TRUE(shown);
        EXPECT_EQ(wxString(find.word), shown->GetStringSelection());
        EXPECT_TRUE(shown->IsShownOnScreen());

        qmProgramMainFrame().CloseFindReplaceDialog();
        FindKeysGiveTheKeysBack();
    }
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
