// Enter in the outline's dialogs presses the dialog's default button wherever the writer's keys are, as in
// every other dialog of the program: on the list where a dialog opens, on a radio button or a check box
// the writer tabbed to, on the list-only choice where a dialog opens. Each dialog is opened the way the
// writer opens it (menu, a click on the note bar or the card's Properties tab) and answered with real key
// presses.
#include "inprocess/programsession.h"

#include "dialogs/advancedsettingspanel.h"
#include "dialogs/htmlhelptips.h"
#include "inprocess/toolbarclicks.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardtagproperties.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "preferences/preferencesdialog.h"
#include "preferences/spellingpage.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "values/propertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/propdlg.h>
#include <wx/cshelp.h>
#include <wx/propgrid/propgrid.h>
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

// A new card of the outline in front, made current and opened in the card editors as the writer's click
// does; null when the outline is not there.
qmPlotweaveCard* DialogEnterEditedNewCard(qmPlotweaveDocument*& document, qmPlotweaveView*& view)
{
    document = qmProgramShowOutline();
    view = DialogEnterView(document);
    if (!view)
        return nullptr;
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    if (cards.empty())
        return nullptr;
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards.back(), false, true, true);
    canvas->EditCard(cards.back());
    qmSettleWindows();
    return cards.back();
}
} // namespace

TEST_F(WriterFirstHour, EnterPressesTheDefaultButtonOfTheOutlinesDialogsWhereverTheKeysAre)
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    ASSERT_TRUE(DialogEnterEditedNewCard(document, view));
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

// The same holds in the dialogs of the program outside the outline: Preferences answers Enter on a check
// box with OK, as the writer's Enter on any plain control of any dialog does.
TEST_F(WriterFirstHour, EnterOnACheckBoxOfPreferencesPressesOk)
{
    const int kDialogEnterPreferences = 4602;
    qmDialogAnswerer answers;
    bool stillOpen = true;
    bool onCheckBox = false;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        dialog->SelectPage(_("Appearance"));
        qmSettleWindows();
        onCheckBox = DialogEnterTabTo([](wxWindow* w) { return wxDynamicCast(w, wxCheckBox) != nullptr; });
        qmPressKey(WXK_RETURN);
        stillOpen = shown.IsModal();
    });
    qmProgramCommand(kDialogEnterPreferences);
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(onCheckBox) << "Tab never reached a check box";
    EXPECT_FALSE(stillOpen) << "Enter on the check box did not press OK";
}

// A plain help tip (Shift+F1, then a control with plain help) holds the keys while it is up: Escape
// closes it and leaves the dialog open.
TEST_F(WriterFirstHour, EscapeClosesAPlainHelpTipOfPreferences)
{
    const int kDialogEnterPreferences = 4602;
    qmDialogAnswerer answers;
    bool tipShown = false;
    bool tipAfterEscape = true;
    bool dialogAfterEscape = false;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        wxWindow* button = shown.FindWindow(wxID_OK);
        ASSERT_TRUE(button);
        button->SetHelpText(wxT("Keeps the changes and closes the window."));
        // What the context help does with the click on the control.
        ASSERT_TRUE(wxHelpProvider::Get());
        wxHelpProvider::Get()->ShowHelp(button);
        qmSettleWindows();
        wxWindow* tip = wxGetCurrentPlainHelpTip();
        tipShown = tip && tip->IsShown();
        qmPressKey(WXK_ESCAPE);
        qmProgramSettleUntil([] { return wxGetCurrentPlainHelpTip() == nullptr; }, 50);
        tipAfterEscape = wxGetCurrentPlainHelpTip() != nullptr;
        dialogAfterEscape = shown.IsModal();
        qmClickWindow(button);
    });
    qmProgramCommand(kDialogEnterPreferences);
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(tipShown) << "no plain tip came up";
    EXPECT_FALSE(tipAfterEscape) << "Escape did not close the tip";
    EXPECT_TRUE(dialogAfterEscape) << "Escape on the tip closed the dialog too";
}

// The HTML help tip never has the keyboard focus either: Escape closes it too and leaves the dialog open.
TEST_F(WriterFirstHour, EscapeClosesAnHtmlHelpTipOfPreferences)
{
    const int kDialogEnterPreferences = 4602;
    qmDialogAnswerer answers;
    bool tipShown = false;
    bool tipAfterEscape = true;
    bool dialogAfterEscape = false;
    const auto htmlTipUp = [] {
        wxWindow* tip = wxGetCurrentHelpTip();
        return tip && tip->IsShown();
    };
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        wxWindow* button = shown.FindWindow(wxID_OK);
        ASSERT_TRUE(button);
        button->SetHelpText(wxT("<html><body><b>OK</b><p>Keeps the changes and closes the window.</p></body></html>"));
        ASSERT_TRUE(wxHelpProvider::Get());
        wxHelpProvider::Get()->ShowHelp(button);
        qmSettleWindows();
        tipShown = htmlTipUp();
        qmPressKey(WXK_ESCAPE);
        qmProgramSettleUntil([&] { return !htmlTipUp(); }, 50);
        tipAfterEscape = htmlTipUp();
        dialogAfterEscape = shown.IsModal();
        qmClickWindow(button);
    });
    qmProgramCommand(kDialogEnterPreferences);
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(tipShown) << "no HTML tip came up";
    EXPECT_FALSE(tipAfterEscape) << "Escape did not close the tip";
    EXPECT_TRUE(dialogAfterEscape) << "Escape on the tip closed the dialog too";
}

// Preferences > Advanced shows every name whole: the names' column is as wide as its longest name.
TEST_F(WriterFirstHour, AdvancedPreferencesShowTheirNamesWhole)
{
    const int kDialogEnterPreferences = 4602;
    qmDialogAnswerer answers;
    int column = 0;
    int name = 0;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        dialog->SelectPage(_("Advanced"));
        qmSettleWindows();
        auto* panel = wxDynamicCast(shown.FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_EDITOR)->GetParent(),
                                    wxAdvancedSettingsPanel);
        ASSERT_TRUE(panel);
        wxPropertyGrid* grid = panel->GetPropertyEditor()->GetGrid();
        column = grid->GetSplitterPosition();
        name = grid->GetTextExtent(wxT("Project outline background colour")).x;
        qmClickWindow(shown.FindWindow(wxID_CANCEL));
    });
    qmProgramCommand(kDialogEnterPreferences);
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_GT(column, name) << "the names' column cuts the longest name";
}

// OK in the Keywords Editor fills the card pane's Place and Time lists again; the card's own words stay, and a
// project with nothing changed stays unchanged (the refilled boxes reported themselves as typing once).
TEST_F(WriterFirstHour, OkInTheKeywordsEditorLeavesTheCardAndTheProjectAsTheyWere)
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveCard* card = DialogEnterEditedNewCard(document, view);
    ASSERT_TRUE(card);
    card->SetLocation(wxT("EXT."));
    card->SetTime(wxT("DUSK"));
    qmPlotweaveEditWindows* panes = view->GetWindows()->GetDockedEditWindows();
    ASSERT_TRUE(panes && panes->GetMainTab());
    // The pane showed the new card before its fields were set: it shows them afresh.
    panes->GetMainTab()->SetCard(card, document);
    ASSERT_EQ(wxT("EXT."), panes->GetMainTab()->GetPlaceCombo()->GetValue());
    document->Modify(false);

    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog&) { qmPressKey(WXK_RETURN); });
    wxCommandEvent edit(wxEVT_MENU, qmID_SCRIPT_EDIT_KEYWORDS);
    panes->GetContentWindow()->GetEventHandler()->ProcessEvent(edit);
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount()) << "the Keywords Editor did not open";

    EXPECT_FALSE(document->IsModified()) << "OK with nothing changed marked the project changed";
    EXPECT_EQ(wxT("EXT."), card->GetLocation());
    EXPECT_EQ(wxT("DUSK"), card->GetTime());
    EXPECT_EQ(wxT("EXT."), panes->GetMainTab()->GetPlaceCombo()->GetValue());
    EXPECT_EQ(wxT("DUSK"), panes->GetMainTab()->GetTimeCombo()->GetValue());
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// Escape in a dialog whose only way out is its Close button (the personal dictionary, from Preferences >
// Spelling) closes it, as Escape closes every other box; it did nothing.
TEST_F(WriterFirstHour, EscapeClosesADialogThatHasOnlyAClose)
{
    const qmProgramEscapeSeen seen =
        qmProgramEscapeInDialogFromPreferences(_("Spelling"), qmSpellingSettingsPage::ID_EDIT_PERSONAL_DICTIONARY);
    ASSERT_TRUE(seen.buttonFound) << "Preferences > Spelling has no Edit Personal Dictionary button on screen";
    ASSERT_TRUE(seen.opened) << "the personal dictionary did not open";
    EXPECT_TRUE(seen.closed) << "Escape did not close the personal dictionary";
}

// The card sheet's right-click "Appearance..." opens Preferences at the outliner's own appearance, the
// Plotweave page's Appearance tab; it opened the program's Appearance page.
TEST_F(WriterFirstHour, TheCardSheetsAppearanceOpensThePlotweaveAppearanceTab)
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    ASSERT_TRUE(DialogEnterEditedNewCard(document, view));
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    const wxPoint empty = qmProgramEmptyCell(canvas, document, document->GetCurrentLevel());
    ASSERT_NE(wxDefaultPosition, empty);
    wxString page, tab;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* sheet = wxDynamicCast(&shown, wxPropertySheetDialog);
        wxBookCtrlBase* book = sheet ? sheet->GetBookCtrl() : nullptr;
        if (book && book->GetSelection() != wxNOT_FOUND)
        {
            page = book->GetPageText(size_t(book->GetSelection()));
            // The tab of the page's own notebook, where it has one.
            wxWindowList pending = book->GetCurrentPage()->GetChildren();
            while (!pending.empty() && tab.empty())
            {
                wxWindow* child = pending.front();
                pending.pop_front();
                if (auto* inner = wxDynamicCast(child, wxBookCtrlBase))
                    tab = inner->GetSelection() == wxNOT_FOUND ? wxString() : inner->GetPageText(size_t(inner->GetSelection()));
                else
                    for (wxWindow* grandchild : child->GetChildren())
                        pending.push_back(grandchild);
            }
        }
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
    });
    const wxArrayString items = qmRightClickMenu(canvas, empty, {'r'});
    qmSettleWindows();
    ASSERT_NE(wxNOT_FOUND, items.Index(wxT("Appearance..."))) << "the sheet's menu: " << wxJoin(items, '|');
    ASSERT_EQ(1u, answers.GetShownCount()) << "Preferences did not open";
    EXPECT_EQ(_("Plotweave"), page);
    EXPECT_EQ(_("Appearance"), tab);
}

// Words typed in the Content pane are what the card on the sheet draws, at once: the card drew what had last
// been written back to it, a keystroke behind, and stayed so while the writer paused.
TEST_F(WriterFirstHour, TheCardOnTheSheetDrawsTheWordsJustTypedInItsContent)
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveCard* card = DialogEnterEditedNewCard(document, view);
    ASSERT_TRUE(card);
    qmProgramCommand(4804); // the Content pane
    qmSettleWindows();
    qmPlotweaveEditWindows* panes = view->GetWindows()->GetEditWindows();
    wxRichTextCtrl* content = panes ? panes->GetContentCtrl() : nullptr;
    ASSERT_TRUE(content && content->IsShownOnScreen());
    qmClickWindow(content);
    qmTypeText(wxT("Harbour XYZ"));
    ASSERT_TRUE(qmProgramSettleUntil([content] { return content->GetValue().Contains(wxT("XYZ")); }, 50));
    card->PrepareContentBuffer(document, view->GetCurrentEditorWindow());
    ASSERT_TRUE(card->GetContentBuffer());
    EXPECT_TRUE(card->GetContentBuffer()->GetText().Contains(wxT("Harbour XYZ")))
        << "the card draws \"" << card->GetContentBuffer()->GetText() << "\"";
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
