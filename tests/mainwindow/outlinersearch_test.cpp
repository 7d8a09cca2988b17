// The outliner's answers to the program's main window: a global search hit and Find in the outline show
// the card, annotation or project note in the outliner's panes with the occurrence selected.
#include "outlinermainwindow.h"
#include "outline/editor/outlineanswersfixture.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plotweavesearch.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/notes.h"

#include <gtest/gtest.h>

namespace
{
// The global search over the test's document.
class OutlineAnswersSearchHandler : public qmPlotweaveSearchHandler
{
public:
    // The document is borrowed: the handler keeps only the pointer, so the fixture that holds the
    // document has to outlive it.
    explicit OutlineAnswersSearchHandler(qmPlotweaveDocument* document) : m_answersDocument(document) {}

protected:
    qmPlotweaveDocument* GetSearchDocument() const override { return m_answersDocument; }

private:
    qmPlotweaveDocument* m_answersDocument;
};

using OutlineAnswersInMainWindow = OutlineAnswersFixture<MainWindowWithOutliner>;
} // namespace

TEST(MainWindowOutlinerAnswers, GlobalSearchHitShowsTheCardInItsPaneWithTheOccurrenceSelected)
{
    OutlineAnswersInMainWindow outline;
    ASSERT_NE(outline.view, nullptr);
    // The view must start on some other level, or the level check after GoToItem would pass
    // without the hit having switched levels.
    ASSERT_NE(outline.view->GetCurrentLevel(), outline.level);

    OutlineAnswersSearchHandler handler(outline.document);
    // A plain child window is enough to tie the handler to the main frame; the frame, as its
    // parent, deletes it.
    handler.SetWindow(new wxWindow(outline.main.frame, wxID_ANY));
    handler.InitCategories();
    ASSERT_TRUE(handler.BeginSearch());
    wxGlobalSearchItem hit;
    hit.SetSearchText(wxT("cat"));
    ASSERT_TRUE(handler.FindNext(wxT("cat"), wxArrayString(), 0, hit));

    EXPECT_TRUE(handler.GoToItem(hit));
    EXPECT_EQ(outline.view->GetCurrentLevel(), outline.level);
    EXPECT_EQ(outline.view->GetEditedCard(), outline.card);
    // The selection is written as start and end with the end excluded, so 4-7 covers three
    // characters, the length of "cat".
    EXPECT_EQ(outline.SummarySelection(), "4-7");
}

namespace
{
// The global search's first hit of the text, shown as the writer's click on it shows it.
bool OutlineAnswersGoToFirstHit(OutlineAnswersInMainWindow& outline, const wxString& text)
{
    // Runs the whole sequence on a fresh handler, so nothing from an earlier search carries over.
    // The false result covers a search that won't begin, a text that isn't found and a hit that
    // can't be shown.
    OutlineAnswersSearchHandler handler(outline.document);
    handler.SetWindow(new wxWindow(outline.main.frame, wxID_ANY));
    handler.InitCategories();
    if (!handler.BeginSearch())
        return false;
    wxGlobalSearchItem hit;
    hit.SetSearchText(text);
    // GoToItem runs only when FindNext has filled the hit, so it is not called with an empty item.
    return handler.FindNext(text, wxArrayString(), 0, hit) && handler.GoToItem(hit);
}

std::string OutlineAnswersSelection(wxRichTextCtrl* ctrl)
{
    // A missing control becomes a text of its own, so the comparison fails with a readable message
    // and the null pointer is not used.
    if (!ctrl)
        return "no control";
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    return std::to_string(from) + "-" + std::to_string(to);
}
} // namespace

TEST(MainWindowOutlinerAnswers, GlobalSearchHitInAnAnnotationShowsThatAnnotation)
{
    OutlineAnswersInMainWindow outline;
    ASSERT_NE(outline.view, nullptr);
    outline.card->GetNotes().AddTextNote(wxT("Goal"), wxT("nothing here"));
    // Only this second note holds the word, hence index 1 below. "The " takes positions 0 to 3, so
    // "dog" is selected as 4-7.
    outline.card->GetNotes().AddTextNote(wxT("Motive"), wxT("The dog ran"));

    ASSERT_TRUE(OutlineAnswersGoToFirstHit(outline, wxT("dog")));
    qmCardEditorAnnotationTab* tab = outline.main.Windows().GetEditWindows()->GetAnnotationTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(outline.view->GetEditedCard(), outline.card);
    EXPECT_EQ(tab->GetCard(), outline.card);
    EXPECT_EQ(tab->GetCurrentIndex(), 1);
    EXPECT_EQ(OutlineAnswersSelection(tab->GetTextCtrl()), "4-7");
}

TEST(MainWindowOutlinerAnswers, GlobalSearchHitInAProjectNoteShowsThatNote)
{
    OutlineAnswersInMainWindow outline;
    ASSERT_NE(outline.view, nullptr);
    outline.document->GetProjectNotes().AddTextNote(wxT("Ideas"), wxT("none"));
    // "A red " takes positions 0 to 5, so "fox" is selected as 6-9; the note is the second one,
    // index 1.
    outline.document->GetProjectNotes().AddTextNote(wxT("Research"), wxT("A red fox"));
    // The notes went straight into the document, so the pane is brought up to date before a hit
    // asks it for one of them.
    outline.view->UpdateProjectNotesPane();

    ASSERT_TRUE(OutlineAnswersGoToFirstHit(outline, wxT("fox")));
    // The cast gives null if the notes pane is of another class, which the next assertion reports
    // before the pane is used.
    auto* pane = wxDynamicCast(outline.main.Windows().GetNotesPane(), qmProjectNotesContainerWindow);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetCurrentIndex(), 1);
    EXPECT_EQ(OutlineAnswersSelection(pane->GetTextCtrl()), "6-9");
}

TEST(MainWindowOutlinerAnswers, FindInTheOutlineFindsACardsText)
{
    OutlineAnswersInMainWindow outline;
    ASSERT_NE(outline.view, nullptr);
    // Find runs on the current level.
    outline.view->SetCurrentLevel(outline.level, false, true);
    // The dialog is reached through the frame that opens it, and is closed through the same frame
    // while that still exists.
    qmMainFrame* frame = outline.main.frame;
    frame->ShowFindReplaceDialog(frame, false, qmFindReplaceDialog::TargetOutline, nullptr);
    ASSERT_NE(frame->m_findReplaceDialog, nullptr);

    EXPECT_TRUE(frame->m_findReplaceDialog->FindInOutline(wxT("cat"), false, false, true));
    EXPECT_EQ(outline.view->GetEditedCard(), outline.card);
    EXPECT_EQ(outline.SummarySelection(), "4-7");
    // A text no card holds is not found.
    EXPECT_FALSE(frame->m_findReplaceDialog->FindInOutline(wxT("dog"), false, false, true));
    frame->CloseFindReplaceDialog();
}
