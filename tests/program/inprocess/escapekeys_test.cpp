// Escape as the writer presses it, a real key through the X server: it ends the edit of a pinboard note
// (the words typed after it do not go into the note), closes the card's editors from the Summary, and
// cancels the journal's and the notebook's Print and Print Preview selections as their Cancel does.
// The rich-text controls take Escape themselves and send no character for it, so only a handler of the
// key press sees it.
#include "inprocess/programsession.h"

#include "books/bookdocument.h"
#include "books/booktoolwindows.h"
#include "dialogs/advancedsettingspanel.h"
#include "filesets/projectprintselections.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "pinboard/shape.h"
#include "projects/projectmanager.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"
#include "values/propertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
const int kEscapeNewNote = 13100;
const int kEscapeSummaryPane = 4803;

qmBookToolWindow* EscapeBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, EscapeEndsTheEditOfAPinboardNoteAndWhatIsTypedAfterStaysOutOfIt)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(qmProgramCommand(3510));
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Escape.qmp")));
    ASSERT_TRUE(document);
    wxPinboardCtrl* board = window->GetPinboardCtrl();
    ASSERT_TRUE(board);
    qmClickWindow(board, wxPoint(board->GetClientSize().x - 20, board->GetClientSize().y - 20));

    // Shift+Ctrl+T: a new note, its editor open with the keys.
    qmPressKey('T', wxMOD_SHIFT | wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([board] { return board->GetEditedShape() != nullptr; }))
        << "Shift+Ctrl+T opened no note";
    wxPinboardShape* note = board->GetEditedShape();
    qmTypeText(wxT("Second"));
    qmPressKey(WXK_ESCAPE);
    EXPECT_TRUE(qmProgramSettleUntil([board] { return board->GetEditedShape() == nullptr; }))
        << "Escape left the note's edit open";
    qmTypeText(wxT("ZZ"));
    qmSettleWindows();
    EXPECT_EQ(wxT("Second"), note->GetText());
    EXPECT_EQ(nullptr, board->GetEditedShape());

    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    window->CloseCurrentDocument();
}

TEST_F(WriterFirstHour, EscapeInTheSummaryClosesTheCardsEditors)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmProgramNewCards(1);
    const std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_EQ(1u, cards.size());
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->CloseCardEditors();
    canvas->SetCurrentCard(cards[0], false, true, true);
    canvas->EditCard(cards[0], false);
    qmProgramCommand(kEscapeSummaryPane);
    qmSettleWindows();
    qmCardEditorMainTab* tab = view->GetWindows()->GetEditWindows()->GetMainTab();
    ASSERT_TRUE(tab && tab->GetSummaryCtrl());
    ASSERT_EQ(cards[0], view->GetEditedCard());

    qmClickWindow(tab->GetSummaryCtrl());
    qmTypeText(wxT("Dawn"));
    qmPressKey(WXK_ESCAPE);
    EXPECT_TRUE(qmProgramSettleUntil([view] { return view->GetEditedCard() == nullptr; }))
        << "Escape in the Summary left the card's editors open";
    EXPECT_EQ(wxT("Dawn"), cards[0]->GetSummary()) << "the words typed before Escape are kept";

    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

TEST_F(WriterFirstHour, EscapeCancelsTheBooksPrintAndPreviewSelections)
{
    // The selections are asked for while "Show next time" is ticked (an earlier scenario may have cleared it).
    wxConfigBase* config = pmProjectManager::GetProjectManager()->GetConfig();
    ASSERT_TRUE(config);
    const wxString key = wxT("General/ShowBookAndScrapbookPrintSelectionsDialog");
    const bool shownBefore = config->ReadBool(key, true);
    config->Write(key, true);
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        qmBookToolWindow* window = EscapeBookWindow(journal);
        ASSERT_TRUE(window);
        const wxString path = qmProgramHomeDir().File(journal ? wxT("Escape.qmj") : wxT("Escape.qmn"));
        ASSERT_TRUE(window->OpenBook(path, true));
        qmProgramBringToFront(window);
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor);
        qmClickWindow(editor);
        qmProgramSettleUntil([editor] { return wxWindow::FindFocus() == editor; }, 50);
        qmTypeText(wxT("Rain"));
        // A book with no words has nothing to choose from: the words are in before the commands.
        ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Rain"); }, 50));

        for (const int command : {wxID_PRINT, wxID_PREVIEW})
        {
            SCOPED_TRACE(command == wxID_PRINT ? "Print" : "Print Preview");
            qmDialogAnswerer answers;
            bool selections = false;
            bool stillOpen = true;
            qmAnswerWithRealEvents(answers, [&selections, &stillOpen](wxDialog& dialog) {
                selections = wxDynamicCast(&dialog, qmPrintProjectSelectionsDialog) != nullptr;
                qmPressKey(WXK_ESCAPE);
                qmProgramSettleUntil([&dialog] { return !dialog.IsModal(); }, 50);
                stillOpen = dialog.IsModal();
            });
            // The command as the page's menu sends it, to the book window the writer typed in.
            wxCommandEvent event(wxEVT_MENU, command);
            event.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(event);
            EXPECT_TRUE(selections) << "the selections dialog did not show; shown first: "
                                    << (answers.GetShownCount() ? answers.GetShown()[0].title : wxString("nothing"));
            EXPECT_FALSE(stillOpen) << "Escape left the selections dialog open";
            EXPECT_EQ(0, answers.GetUnexpectedCount()) << "something was printed or previewed after Escape";
        }
        EXPECT_TRUE(window->CloseBook(true));
    }
    config->Write(key, shownBefore);
}

// The paragraph-style box of the journal's and the notebook's toolbars: its list opened with a click, the entry
// below highlighted with the arrow key, then Escape or Return. Escape closes the list and the box and the
// paragraph keep the style they had; Return takes the highlighted style, as a click on it does. The words stay
// as typed.
TEST_F(WriterFirstHour, EscapeKeepsAndReturnTakesTheStyleHighlightedInTheBooksStyleList)
{
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        qmBookToolWindow* window = EscapeBookWindow(journal);
        ASSERT_TRUE(window);
        const wxString path = qmProgramHomeDir().File(journal ? wxT("Styles.qmj") : wxT("Styles.qmn"));
        ASSERT_TRUE(window->OpenBook(path, true));
        qmProgramBringToFront(window);
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        qmRichTextEditorContainerWindow* container = window->GetContainerWindow();
        ASSERT_TRUE(editor && container);
        wxRichTextStyleComboCtrl* box = container->GetStyleBox();
        ASSERT_TRUE(box && box->IsShownOnScreen() && box->GetStylePopup());
        qmClickWindow(editor);
        qmTypeText(wxT("Quay"));
        ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Quay"); }, 50));
        auto paragraphStyle = [editor] {
            return editor->GetBuffer().GetParagraphAtLine(0)->GetAttributes().GetParagraphStyleName();
        };

        for (const int key : {WXK_ESCAPE, WXK_RETURN})
        {
            SCOPED_TRACE(key == WXK_ESCAPE ? "Escape" : "Return");
            qmSettleWindows();
            const wxString shownBefore = box->GetValue();
            const wxString styleBefore = paragraphStyle();
            // The box ignores a press on its button for a moment after its list closed (so that the click that
            // closed it does not open it again); a hand takes that long to come back to the box, and the program
            // runs meanwhile.
            qmProgramWaitUntil([] { return false; }, 250);
            qmClickWindow(box, wxPoint(box->GetClientSize().x - 8, box->GetClientSize().y / 2));
            ASSERT_TRUE(qmProgramSettleUntil([box] { return box->IsPopupShown(); }, 50)) << "the click opened no list";
            qmPressKey(WXK_DOWN);
            qmSettleWindows();
            wxRichTextStyleComboPopup* list = box->GetStylePopup();
            ASSERT_NE(wxNOT_FOUND, list->GetSelection());
            const wxString highlighted = list->GetStyle(list->GetSelection())->GetName();
            ASSERT_NE(shownBefore, highlighted) << "the arrow key moved nowhere";
            qmPressKey(key);
            const bool closed = qmProgramSettleUntil([box] { return !box->IsPopupShown(); }, 50);
            EXPECT_TRUE(closed) << "the key left the style list open";
            if (!closed)
                box->Dismiss();
            qmSettleWindows();
            if (key == WXK_ESCAPE)
            {
                EXPECT_EQ(shownBefore, box->GetValue()) << "Escape took the highlighted entry";
                EXPECT_EQ(styleBefore, paragraphStyle());
            }
            else
            {
                EXPECT_EQ(highlighted, box->GetValue());
                EXPECT_EQ(highlighted, paragraphStyle()) << "Return did not give the paragraph the style";
            }
            EXPECT_EQ(wxT("Quay"), editor->GetValue());
        }
        EXPECT_TRUE(window->IsShownOnScreen());
        EXPECT_TRUE(window->CloseBook(true));
    }
}

// Escape with the keys on a button of the Advanced page, after a search: the page's panel keeps events to
// itself, yet the key closes Preferences as Cancel does, as it does from the page list.
TEST_F(WriterFirstHour, EscapeClosesThePreferencesFromAButtonOfTheAdvancedPage)
{
    qmDialogAnswerer answers;
    bool reached = false;
    bool focused = false;
    bool stillOpen = true;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Advanced")));
        qmSettleWindows();
        wxAdvancedSettingsPanel* panel = dialog->GetAdvancedSettingsPanel();
        ASSERT_TRUE(panel);
        wxWindow* search = panel->FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_SEARCH);
        wxWindow* next = panel->FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_NEXT);
        ASSERT_TRUE(search && next);
        qmClickWindow(search);
        qmTypeText(wxT("colour"));
        reached = qmProgramSettleUntil([next] { return next->IsEnabled(); }, 50);
        // Tab from the search box onto the arrow buttons beside it (a click on one moves to the result).
        auto onButton = [panel] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus->GetParent() == panel && wxDynamicCast(focus, wxButton) != nullptr;
        };
        for (int presses = 0; presses < 3 && !onButton(); ++presses)
        {
            qmPressKey(WXK_TAB);
            qmProgramSettleUntil(onButton, 20);
        }
        focused = onButton();
        qmPressKey(WXK_ESCAPE);
        qmProgramSettleUntil([&shown] { return !shown.IsModal(); }, 50);
        stillOpen = shown.IsModal();
        if (stillOpen)
            shown.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(4602));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(reached) << "the search found nothing to step to";
    EXPECT_TRUE(focused) << "the click left the keys elsewhere";
    EXPECT_FALSE(stillOpen) << "Escape left Preferences open";
}

// Escape while a cell of the Advanced page's grid is being edited ends that edit only: Preferences stays
// open, the cell keeps its value, and a change made on another page is kept by OK.
TEST_F(WriterFirstHour, EscapeInACellOfTheAdvancedGridEndsTheEditAndKeepsPreferencesOpen)
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    const bool splash = settings->m_showSplashScreen;
    qmDialogAnswerer answers;
    bool edited = false;
    bool openAfterEscape = false;
    bool editEnded = false;
    wxString before;
    wxString shownBefore;
    wxString after;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("General")));
        qmSettleWindows();
        wxWindow* box = dialog->FindWindow(qmGeneralSettingsPage::ID_SHOW_SPLASH_SCREEN);
        ASSERT_TRUE(box);
        qmClickWindow(box);

        ASSERT_TRUE(dialog->SelectPage(_("Advanced")));
        qmSettleWindows();
        wxAdvancedSettingsPanel* panel = dialog->GetAdvancedSettingsPanel();
        ASSERT_TRUE(panel && panel->GetPropertyEditor());
        wxPropertyGrid* grid = panel->GetPropertyEditor()->GetGrid();
        ASSERT_TRUE(grid);
        // The first setting edited in a text box.
        wxPGProperty* cell = nullptr;
        for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd() && !cell; ++it)
        {
            if ((*it)->IsCategory() || !(*it)->IsEnabled())
                continue;
            grid->SelectProperty(*it, true);
            qmSettleWindows();
            if (wxDynamicCast(grid->GetEditorControl(), wxTextCtrl))
                cell = *it;
        }
        ASSERT_TRUE(cell) << "no setting is edited in a text box";
        before = cell->GetValueAsString();
        shownBefore = cell->GetDisplayedString();
        wxWindow* editor = grid->GetEditorControl();
        qmClickWindow(editor);
        qmTypeText(wxT("zz"));
        edited = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl) &&
                 static_cast<wxTextCtrl*>(grid->GetEditorControl())->GetValue() != before;
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
        openAfterEscape = shown.IsModal();
        if (!openAfterEscape)
            return;
        after = cell->GetValueAsString();
        auto* text = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        editEnded = wxWindow::FindFocus() != editor && (!text || text->GetValue() == shownBefore);
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmProgramSettleUntil([&shown] { return !shown.IsModal(); }, 50);
        if (shown.IsModal())
            shown.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(4602));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(edited) << "the typing did not reach the cell's editor";
    ASSERT_TRUE(openAfterEscape) << "Escape in the cell closed Preferences";
    EXPECT_TRUE(editEnded) << "Escape left the cell's edit open with what was typed";
    EXPECT_EQ(before, after) << "the cell took what was typed before Escape";
    EXPECT_EQ(!splash, settings->m_showSplashScreen) << "the change on the General page was lost";
    settings->m_showSplashScreen = splash;
}

// Preferences > Advanced, a search and Return in the search box: the keys go to the row the search found.
// There F2 and typing edit the row, as in any list edited in place, and Return edits it too: it does not close
// the whole of Preferences as OK. Each key is tried from the search box's Return again.
TEST_F(WriterFirstHour, F2TypingAndReturnOnTheAdvancedRowFoundBySearchEditIt)
{
    struct Seen
    {
        bool onGrid = false;
        bool editing = false;
        bool open = false;
    };
    const int keys[] = {WXK_F2, '7', WXK_RETURN};
    Seen seen[3];
    wxString typed;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Advanced")));
        qmSettleWindows();
        wxAdvancedSettingsPanel* panel = dialog->GetAdvancedSettingsPanel();
        ASSERT_TRUE(panel && panel->GetPropertyEditor() && panel->GetPropertyEditor()->GetGrid());
        wxPropertyGrid* grid = panel->GetPropertyEditor()->GetGrid();
        wxWindow* search = panel->FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_SEARCH);
        ASSERT_TRUE(search);
        const auto editing = [grid] {
            wxWindow* editor = grid->GetEditorControl();
            for (wxWindow* focus = wxWindow::FindFocus(); focus && editor; focus = focus->GetParent())
                if (focus == editor)
                    return true;
            return false;
        };
        for (size_t i = 0; i < 3; ++i)
        {
            qmClickWindow(search);
            if (i == 0)
                qmTypeText(wxT("interval"));
            qmPressKey(WXK_RETURN);
            qmSettleWindows();
            seen[i].onGrid = wxWindow::FindFocus() == grid && grid->GetSelection() &&
                             grid->GetSelection()->GetLabel() == wxT("Card update interval");
            qmPressKey(keys[i]);
            seen[i].editing = qmProgramSettleUntil(editing, 20);
            if (keys[i] == '7')
                if (auto* text = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl))
                    typed = text->GetValue();
            seen[i].open = shown.IsModal();
            if (!seen[i].open)
                return;
            if (seen[i].editing)
                qmPressKey(WXK_ESCAPE);
            qmSettleWindows();
        }
        qmPressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qmProgramCommand(4602));
    EXPECT_EQ(1u, answers.GetShownCount());
    const char* names[] = {"F2", "typing", "Return"};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(seen[i].onGrid) << "Return in the search box left the keys off the row it found";
        EXPECT_TRUE(seen[i].open) << "the key closed Preferences";
        EXPECT_TRUE(seen[i].editing) << "the key did not edit the row";
    }
    EXPECT_EQ(wxT("7"), typed) << "the character typed on the row did not start its edit";
}
