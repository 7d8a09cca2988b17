// "Window Appearance..." of an editor pane's menu: the width limit and the fill chosen in its dialog reach
// the card editor's panes as soon as the writer presses OK, not at the next start.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "controls/editorcontainer.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "preferences/editorsizedialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/editorpanes.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

// Sends the Summary pane its own menu command, sets a width and a fill in the dialog with mostly
// real input, and then checks two stages: the values in the settings, and the same values in the
// pane already open.
TEST_F(WriterFirstHour, WindowAppearanceOfAPaneReachesTheCardEditorAtOnce)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmProgramNewCards(1);
    qmProgramCommand(4803); // the Summary pane in front
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmCardEditorMainTab* tab = view->GetWindows()->GetEditWindows()->GetMainTab();
    ASSERT_TRUE(tab);
    wxEditorContainerWindow* summary = tab->GetSummaryContainer();
    ASSERT_TRUE(summary && summary->GetEditorWindow());
    qmSettleWindows();

    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    // These are the running program's live settings, so the three values the dialog changes are
    // kept here and put back at the end.
    const bool restrictBefore = settings->m_restrictEditorWidth;
    const int widthBefore = settings->m_maxEditorWidth;
    const wxString fillBefore = settings->m_editorBackgroundStyle;
    const int narrow = 260;
    // The pane has to be more than 300 wide (260 + 40). In a narrower one the editor could fit
    // within 260 by itself, and the width check below would pass with no limit applied.
    ASSERT_GT(summary->GetClientSize().x, narrow + 40) << "the pane is too narrow to show a limit";

    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [narrow](wxDialog& dialog) {
            ASSERT_TRUE(wxDynamicCast(&dialog, qmEditorSizePropertiesDialog));
            using Dialog = qmEditorSizePropertiesDialog;
            auto* restrict = wxDynamicCast(dialog.FindWindow(Dialog::ID_RESTRICT_WIDTH), wxCheckBox);
            auto* width = wxDynamicCast(dialog.FindWindow(Dialog::ID_MAX_WIDTH), wxSpinCtrl);
            auto* fill = wxDynamicCast(dialog.FindWindow(Dialog::ID_FILL_STYLE), wxChoice);
            ASSERT_TRUE(restrict && width && fill);
            // Clicked only when clear, since a click on a ticked box would turn the limit off.
            if (!restrict->GetValue())
                qmClickWindow(restrict);
            // The width typed into the field, as the writer types it.
            qmClickWindow(width);
            // Selects the old number so that the typed 260 replaces it instead of being added to
            // its digits.
            qmPressKey('A', wxMOD_CONTROL);
            qmTypeText(wxString::Format(wxT("%d"), narrow));
            fill->SetStringSelection(_("Colour"));
            // Setting a choice from code sends no event in wxWidgets, so the one a real pick would
            // send is made by hand and the dialog gets to react to it.
            wxCommandEvent chosen(wxEVT_CHOICE, fill->GetId());
            chosen.SetEventObject(fill);
            chosen.SetInt(fill->GetSelection());
            fill->ProcessWindowEvent(chosen);
            qmSettleWindows();
            qmClickWindow(dialog.FindWindow(wxID_OK));
            qmSettleWindows();
        });
        // The pane's own "Window Appearance..." menu entry.
        wxCommandEvent command(wxEVT_MENU, ID_QM_WINDOW_APPEARANCE);
        command.SetEventObject(summary);
        // The call comes back only after the dialog has been answered and closed, so its results
        // can be checked straight away.
        summary->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_TRUE(settings->m_restrictEditorWidth);
    EXPECT_EQ(narrow, settings->m_maxEditorWidth);
    EXPECT_EQ(wxT("Colour"), settings->m_editorBackgroundStyle);
    qmSettleWindows();
    EXPECT_EQ(narrow, summary->GetMaxPageWidth()) << "the Summary pane kept its old limit";
    // At most the limit, not exactly it: the editor may be laid out narrower than the page width
    // allows.
    EXPECT_LE(summary->GetEditorWindow()->GetSize().x, narrow) << "the summary is laid out wider than the limit";
    EXPECT_TRUE(summary->GetUseBackgroundColour()) << "the Summary pane kept its picture fill";

    // The next scenarios find the panes as they were.
    settings->m_restrictEditorWidth = restrictBefore;
    settings->m_maxEditorWidth = widthBefore;
    settings->m_editorBackgroundStyle = fillBefore;
    // Must come after the three values are put back: it hands the settings to the open panes,
    // which would otherwise keep the limit of 260 and the colour fill.
    qmProgramMainFrame().ApplyEditorSettings();
    qmSettleWindows();
}
