// The note bar of the notes pane where the writer meets it: a card's Annotations tab, the project's Notes
// tab and the floating card editor's Annotations pane. The bar is on screen at the height of its tools, and
// real clicks on "Add a note" and "Previous note" add and step through the notes the writer types into.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"
#include "inprocess/toolkitcomplaints.h"

#include "outline/cards/annotationtab.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/newnotedialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
const int kNoteBarFloatingEditor = 4830;

// "Add a note" clicked on the bar, the title typed into the New Note dialog and Enter pressed there.
void NoteBarAddNote(qmNotesContainerWindow* pane, const wxString& title)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [title](wxDialog& shown) {
        auto* field = wxDynamicCast(shown.FindWindow(qmNewNoteDialog::ID_NOTE_TITLE), wxTextCtrl);
        ASSERT_TRUE(field);
        EXPECT_EQ(field, wxWindow::FindFocus()) << "the keys are not in the title";
        qmTypeText(title);
        EXPECT_EQ(title, field->GetValue());
        qmPressKey(WXK_RETURN);
        EXPECT_FALSE(shown.IsModal()) << "Enter in the title did not answer OK";
    });
    EXPECT_TRUE(qmClickToolBarTool(pane->GetNoteBar(), qmID_NOTES_ADD)) << "the bar shows no \"Add a note\"";
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount()) << "the click did not reach \"Add a note\"";
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// The bar's checks and clicks on a pane the writer has in front, with a notes list of its owner.
void NoteBarUse(qmNotesContainerWindow* pane, const wxString& first, const wxString& second)
{
    ASSERT_TRUE(pane && pane->IsShownOnScreen()) << "the pane is not on screen";
    wxToolBar* bar = pane->GetNoteBar();
    ASSERT_TRUE(bar && bar->IsShownOnScreen());
    // A pane just brought to the front, or a window just opened, has its bar's tools placed by the toolkit
    // at its next layout pass: measured and clicked before it, the bar shows no tool at all.
    ASSERT_TRUE(qmProgramWaitUntil([bar] { return qmToolBarLaidOut(bar); })) << "the toolkit never laid the bar out";
    const wxRect barRect = bar->GetRect();
    EXPECT_GE(barRect.height, bar->GetBestSize().y) << "the note bar is laid out below the height of its tools";
    EXPECT_LE(barRect.GetBottom(), pane->GetTextCtrl()->GetRect().GetTop()) << "the text covers the bar";
    const wxRect list = qmToolBarToolRect(bar, qmID_NOTES_LIST);
    EXPECT_EQ(pane->GetNoteList()->GetSize().y, list.height) << "the note list is off the bar or cut by its edge";
    EXPECT_GT(list.GetRight(), barRect.width - 20) << "the note list does not reach the bar's end";
    ASSERT_TRUE(pane->GetNotes()) << "the pane shows no notes list";
    const int before = pane->GetNotes()->GetCount();

    NoteBarAddNote(pane, first);
    ASSERT_EQ(before + 1, pane->GetNotes()->GetCount());
    EXPECT_EQ(first, pane->GetNoteList()->GetValue());
    EXPECT_EQ(pane->GetTextCtrl(), wxWindow::FindFocus()) << "the keys are not in the new note";
    qmTypeText(wxT("Gulls over the quay"));
    EXPECT_EQ(wxT("Gulls over the quay"), pane->GetTextCtrl()->GetValue());

    NoteBarAddNote(pane, second);
    ASSERT_EQ(before + 2, pane->GetNotes()->GetCount());
    EXPECT_EQ(wxEmptyString, pane->GetTextCtrl()->GetValue());
    EXPECT_TRUE(qmClickToolBarTool(bar, qmID_NOTES_PREVIOUS));
    qmSettleWindows();
    EXPECT_EQ(before, pane->GetCurrentIndex()) << "\"Previous note\" did not take the click";
    EXPECT_EQ(first, pane->GetNoteList()->GetValue());
    EXPECT_EQ(wxT("Gulls over the quay"), pane->GetTextCtrl()->GetValue()) << "the typed note was not kept";
}
} // namespace

TEST_F(WriterFirstHour, TheNoteBarShowsWhereverNotesAreEditedAndTakesTheWritersClicks)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_FALSE(cards.empty());
    qmPlotweaveCard* card = cards.back();
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(canvas);
    canvas->SetCurrentCard(card, false, true, true);
    canvas->EditCard(card);
    qmSettleWindows();

    const struct
    {
        const char* place;
        std::function<qmNotesContainerWindow*()> show;
        std::function<qmNotes*()> notes;
    } kPlaces[] = {
        {"the card's Annotations tab",
         [view] {
             qmNotesContainerWindow* pane = view->GetWindows()->GetDockedEditWindows()->GetAnnotationTab();
             qmProgramBringToFront(pane);
             return pane;
         },
         [card] { return &card->GetAnnotations(); }},
        {"the project's Notes tab",
         [view] {
             qmNotesContainerWindow* pane = view->GetProjectNotesPane();
             qmProgramBringToFront(pane);
             return pane;
         },
         [document] { return &document->GetProjectNotes(); }},
        {"the floating editor's Annotations pane",
         [view]() -> qmNotesContainerWindow* {
             qmProgramCommand(kNoteBarFloatingEditor);
             qmSettleWindows();
             auto* frame = wxDynamicCast(view->GetWindows()->GetFloatingEditor(), qmContentEditorFrame);
             if (!frame)
                 return nullptr;
             qmNotesContainerWindow* pane = frame->GetEditWindows().GetAnnotationTab();
             if (!pane->IsShownOnScreen())
             {
                 wxCommandEvent toggle(wxEVT_MENU, qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS);
                 toggle.SetEventObject(frame);
                 frame->GetEventHandler()->ProcessEvent(toggle);
                 qmSettleWindows();
             }
             return pane;
         },
         [card] { return &card->GetAnnotations(); }},
    };
    for (const auto& place : kPlaces)
    {
        SCOPED_TRACE(place.place);
        qmToolkitComplaints criticals(true);
        qmNotesContainerWindow* pane = place.show();
        const int before = place.notes()->GetCount();
        NoteBarUse(pane, wxString::Format(wxT("Harbour %d"), before), wxString::Format(wxT("Ferry %d"), before));
        EXPECT_EQ(before + 2, place.notes()->GetCount()) << "the notes went elsewhere";
        EXPECT_EQ(0, criticals.GetCount()) << "first: " << criticals.GetFirst();
    }
    if (wxWindow* floating = view->GetWindows()->GetFloatingEditor())
    {
        wxWeakRef<wxWindow> closing(floating);
        qmProgramCommand(kNoteBarFloatingEditor);
        qmProgramSettleUntil([&closing] { return !closing; });
    }
}
