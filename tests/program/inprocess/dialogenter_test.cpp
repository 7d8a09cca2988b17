// Enter in the outline's dialogs presses the dialog's default button wherever the writer's keys are, as in
// every other dialog of the program: on the list where a dialog opens, on a radio button or a check box
// the writer tabbed to, on the list-only choice where a dialog opens. Each dialog is opened the way the
// writer opens it (menu, a click on the note bar or the card's Properties tab) and answered with real key
// presses.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "outline/cards/cardproperties.h"
#include "outline/cards/cardtagproperties.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const int kDialogEnterStructureDefinitions = 4685;
const int kDialogEnterPockets = 4604;

qmPlotweaveView* DialogEnterView(qmPlotweaveDocument* document)
{
    return document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
}

// Tab pressed until the focus is on a control of the kind, at most a dozen times; whether it got there.
bool DialogEnterTabTo(const std::function<bool(wxWindow*)>& isKind)
{
    for (int i = 0; i < 12 && !isKind(wxWindow::FindFocus()); ++i)
        qmPressKey(WXK_TAB);
    return isKind(wxWindow::FindFocus());
}
} // namespace

TEST_F(WriterFirstHour, EnterPressesTheDefaultButtonOfTheOutlinesDialogsWhereverTheKeysAre)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveView* view = DialogEnterView(document);
    ASSERT_TRUE(view);
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_FALSE(cards.empty());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards.back(), false, true, true);
    canvas->EditCard(cards.back());
    qmSettleWindows();
    qmPlotweaveEditWindows* panes = view->GetWindows()->GetDockedEditWindows();
    ASSERT_TRUE(panes);
    const int notesBefore = document->GetProjectNotes().GetCount();
    const int tagsBefore = document->GetCardTags().GetCount();

    const struct
    {
        const char* dialog;
        // What the writer does before Enter, with the dialog on screen; false when it could not be done.
        std::function<bool(wxDialog&)> keys;
        // The writer's way to the dialog.
        std::function<void()> open;
    } kCases[] = {
        {"Standard Structure Definitions, Enter where it opens", [](wxDialog&) { return true; },
         [] { qmProgramCommand(kDialogEnterStructureDefinitions); }},
        {"Pockets, Enter on the pocket choice where it opens",
         [](wxDialog&) { return true; },
         [] { qmProgramCommand(kDialogEnterPockets); }},
        {"New Note, Enter on the kind of note",
         [](wxDialog&) {
             qmTypeText(wxT("R\u00f8nning's alibi"));
             return DialogEnterTabTo([](wxWindow* w) { return wxDynamicCast(w, wxRadioButton) != nullptr; });
         },
         [view] {
             qmProjectNotesContainerWindow* pane = view->GetProjectNotesPane();
             qmProgramBringToFront(pane);
             qmSettleWindows();
             EXPECT_TRUE(qmClickToolBarTool(pane->GetNoteBar(), qmID_NOTES_ADD));
         }},
        {"Tag Editor, Enter on a check box",
         [](wxDialog&) {
             qmTypeText(wxT("Harbour"));
             return DialogEnterTabTo([](wxWindow* w) { return wxDynamicCast(w, wxCheckBox) != nullptr; });
         },
         [panes] {
             wxWindow* button = panes->GetPropertiesTab()->FindWindow(qmCardTagProperties::ID_CARD_TAG_NEW);
             ASSERT_TRUE(button);
             qmProgramBringToFront(button);
             qmSettleWindows();
             qmClickWindow(button);
         }},
        {"Keywords Editor, Enter where it opens", [](wxDialog&) { return true; },
         [panes] {
             wxCommandEvent edit(wxEVT_MENU, qmID_SCRIPT_EDIT_KEYWORDS);
             panes->GetContentWindow()->GetEventHandler()->ProcessEvent(edit);
         }},
    };
    for (const auto& entry : kCases)
    {
        SCOPED_TRACE(entry.dialog);
        qmDialogAnswerer answers;
        bool stillOpen = true;
        qmAnswerWithRealEvents(answers, [&entry, &stillOpen](wxDialog& shown) {
            EXPECT_TRUE(entry.keys(shown)) << "the keys did not get where the writer puts them";
            qmPressKey(WXK_RETURN);
            stillOpen = shown.IsModal();
        });
        entry.open();
        qmSettleWindows();
        EXPECT_EQ(1u, answers.GetShownCount()) << "the dialog did not open";
        EXPECT_FALSE(stillOpen) << "Enter did not press the default button";
    }
    EXPECT_EQ(notesBefore + 1, document->GetProjectNotes().GetCount()) << "Enter did not add the note";
    EXPECT_EQ(tagsBefore + 1, document->GetCardTags().GetCount()) << "Enter did not add the tag";
    EXPECT_TRUE(document->GetCardTags().FindTag(wxT("Harbour")));
}
