// Keys pressed while a find window is in front act on that window: Enter in Find Text or Find and Replace
// finds the next match, over and over, and never types into the text where the last match was selected.
// The writer's real key presses go through the X server to whichever window has the keyboard.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
const int kFindKeysNewCard = 4650;
const int kFindKeysFind = 5035;
const int kFindKeysReplace = 4801;

// The find window's own text field of the text to find (its first text field).
wxTextCtrl* FindKeysFindField(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
    {
        if (auto* field = wxDynamicCast(child, wxTextCtrl))
            return field;
        if (wxTextCtrl* inner = FindKeysFindField(child))
            return inner;
    }
    return nullptr;
}

// The writer clicks into the find window's field, types the text and presses Enter; then Enter again
// count - 1 times. Whatever the program says ("No more matches.") is answered and counted.
size_t FindKeysTypeAndPressEnter(qmFindReplaceDialog* dialog, const wxString& text, int count)
{
    wxTextCtrl* field = FindKeysFindField(dialog);
    if (!field)
    {
        ADD_FAILURE() << "the find window has no text field";
        return 0;
    }
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    dialog->Raise();
    qmClickWindow(field);
    field->SelectAll();
    qmTypeText(text);
    qmSettleWindows();
    for (int i = 0; i < count; ++i)
    {
        qmPressKey(WXK_RETURN);
        qmSettleWindows(40);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus && wxGetTopLevelParent(focus) == dialog) << "after Enter " << i + 1
                                                                      << " the keys left the find window";
    }
    return answers.GetShownCount();
}

wxRichTextCtrl* FindKeysSummaryPane(qmPlotweaveDocument* document)
{
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    return panes ? panes->GetSummaryCtrl() : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, EnterInTheOutlinesFindWindowsFindsAgainAndNeverTypesOverTheMatch)
{
    // Both windows, Edit > Find and Edit > Replace, each pressed Enter on three times with two matches.
    for (const int command : {kFindKeysFind, kFindKeysReplace})
    {
        SCOPED_TRACE(command == kFindKeysFind ? "Find Text" : "Find and Replace");
        qmPlotweaveDocument* document = qmProgramShowOutline();
        ASSERT_TRUE(document);
        qmPlotweaveLevel* level = document->GetCurrentLevel();
        ASSERT_TRUE(level);
        for (int i = 0; i < 2; ++i)
        {
            qmDialogAnswerer answers;
            qmProgramCommand(kFindKeysNewCard);
            qmSettleWindows();
        }
        std::vector<qmPlotweaveCard*> cards;
        for (int t = 0; t < level->GetTrackCount(); ++t)
            for (qmPlotweaveCard* card : level->GetTrack(t)->GetCards())
                cards.push_back(card);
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

        // Enter once: the first match, selected in the Summary pane.
        EXPECT_EQ(0u, FindKeysTypeAndPressEnter(dialog, wxT("bakery"), 1));
        wxRichTextCtrl* summary = FindKeysSummaryPane(document);
        ASSERT_TRUE(summary);
        EXPECT_EQ(wxT("bakery"), summary->GetStringSelection());
        // Enter twice more: the second card's match, then "No more matches.".
        qmDialogAnswerer told;
        told.SetFallback(wxID_OK);
        for (int press = 0; press < 2; ++press)
        {
            dialog->Raise();
            qmClickWindow(FindKeysFindField(dialog));
            qmPressKey(WXK_RETURN);
            qmSettleWindows(40);
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_TRUE(focus && wxGetTopLevelParent(focus) == dialog) << "the keys left the find window";
        }
        ASSERT_EQ(1u, told.GetShownCount()) << "the third Enter says there is no further match";
        EXPECT_EQ(wxT("No more matches."), told.GetShown()[0].message);
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(summaries[i], cards[i]->GetSummary()) << "an Enter typed into the card";
        EXPECT_FALSE(document->IsModified() && document->GetCommandProcessor()->CanUndo())
            << "the find left something to undo";

        qmProgramMainFrame().CloseFindReplaceDialog();
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
}

TEST_F(WriterFirstHour, EnterInTheJournalsFindWindowFindsAgainAndNeverTypesOverTheMatch)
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
    qmSettleWindows();
    EXPECT_EQ(0u, FindKeysTypeAndPressEnter(dialog, wxT("bakery"), 2));
    EXPECT_EQ(wxT("bakery"), editor->GetStringSelection());
    long from = -1, to = -1;
    editor->GetSelection(&from, &to);
    EXPECT_EQ(39, from) << "the second Enter found the second match";
    EXPECT_EQ(words, editor->GetValue()) << "an Enter typed into the journal";

    qmProgramMainFrame().CloseFindReplaceDialog();
    EXPECT_TRUE(window->CloseBook(true));
}
