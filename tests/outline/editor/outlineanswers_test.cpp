/*
 * Calls the functions the outline editor hands to the rest of the program through global tables of
 * hooks and services, and checks that each call reaches the outline. The first test installs and
 * removes the editor by itself and looks at the icon service. The others open an outline through
 * the fixture, call a hook with the view or the test main window's frame, and read the result from
 * the window set, the card or the dialogs shown. Dialogs are modal, so their answers are queued
 * before the call that opens them.
 */
#include "outlineanswersfixture.h"

#include "outline/cards/annotationtab.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/projectnotespane.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/inplaceeditor.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/editorhooks.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "toolhost/findoutlinehooks.h"
#include "toolhost/toolhooks.h"
#include "support/dialoganswerer.h"
#include "outline/model/notes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
using OutlineAnswersInTestWindow = OutlineAnswersFixture<EditorTestMainWindow>;
} // namespace

TEST(OutlineEditorAnswers, CardDrawingGetsTheIconManagersBitmap)
{
    // SaveFile needs a PNG handler. wxImage keeps its handlers in one global list and owns them,
    // so one is added only when none is there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    qmTempDir dir;
    const wxString file = dir.File("Wiring dot.png");
    // The unequal sides make the picture recognisable: a width of 5 below shows that this file was
    // loaded.
    ASSERT_TRUE(wxImage(5, 3).SaveFile(file, wxBITMAP_TYPE_PNG));
    qmIconManager& icons = qmGetIconManager();
    icons.AddIcon(new qmCardIcon(wxT("Wiring dot"), file));

    qmInstallPlotweaveEditor(true);
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const wxBitmap bitmap = services.GetIconBitmap(wxT("Wiring dot"));
    EXPECT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), 5);
    // IsSameAs compares the shared bitmap data and not the pixels, so a second load of the same
    // file would fail here.
    EXPECT_TRUE(bitmap.IsSameAs(icons.GetIconBitmap(wxT("Wiring dot"))));
    EXPECT_EQ(services.FindIconFileName(wxT("Wiring dot")), file);
    EXPECT_FALSE(services.GetIconBitmap(wxT("No such icon")).IsOk());
    EXPECT_EQ(services.FindIconFileName(wxT("No such icon")), wxString());
    qmInstallPlotweaveEditor(false);
    // Removed with the editor: the built-in services answer no icons again.
    EXPECT_FALSE(qmGetPlotweaveServices().GetIconBitmap(wxT("Wiring dot")).IsOk());

    // Services the application installed first keep answering.
    {
        // While this object lives it stands as the application's services. Comparing addresses
        // shows that installing the editor on top did not replace it.
        EditorTestSettings settings;
        qmInstallPlotweaveEditor(true);
        EXPECT_EQ(&qmGetPlotweaveServices(), &settings);
        qmInstallPlotweaveEditor(false);
    }
    // The icon manager is shared by the whole process, so the icon must go before other tests run.
    icons.DeleteIcon(icons.IndexOf(wxT("Wiring dot")), false);
}

TEST(OutlineEditorAnswers, TableHitSelectsThePageOfItsTable)
{
    OutlineAnswersInTestWindow outline;
    ASSERT_NE(outline.view, nullptr);
    qmPlotweaveWindows& windows = outline.main.Windows();
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows.FindPane(wxT("Locations"), notebook, index));
    // Another page is brought forward first. If Locations were already selected, the check after
    // the hook would pass even when the hook did nothing.
    windows.SelectPage(wxT("Outline"));
    ASSERT_NE(notebook->GetSelection(), index);

    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    EXPECT_TRUE(hooks.ShowTableRecord(outline.main.MainFrame(), wxT("Locations"), 0));
    EXPECT_EQ(notebook->GetSelection(), index);
    // A table the outline shows no pane for is not shown, so the search reports the hit as not reached.
    EXPECT_FALSE(hooks.ShowTableRecord(outline.main.MainFrame(), wxT("No such table"), 0));
}

TEST(OutlineEditorAnswers, MainWindowRequestsReachTheOutline)
{
    OutlineAnswersInTestWindow outline;
    ASSERT_NE(outline.view, nullptr);
    // The main window's Project Properties command opens the outline's summary dialog.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL);
    qmGetToolWindowHooks().ShowProjectProperties(outline.view, outline.main.frame);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, wxString(wxT("Project Properties")));
    // New tables refresh the search window's categories through the main window.
    EXPECT_NE(qmGetPlotweaveViewCommandHooks().refreshGlobalSearch, nullptr);
}

// The main window's pane commands, its record of the outliner's layout and the switch from in-place
// editing to the edit panes all reach the outliner's window set.
TEST(OutlineEditorAnswers, MainWindowPaneCommandsLayoutAndInPlaceEditing)
{
    // Declared before the outline, so it exists when the outline opens and is destroyed only after
    // it.
    EditorTestSettings settings;
    settings.bools["Misc/EditInPlace"] = true;
    OutlineAnswersInTestWindow outline;
    ASSERT_NE(outline.view, nullptr);
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    qmPlotweaveWindows& windows = outline.main.Windows();

    ASSERT_TRUE(hooks.SelectPlotweavePage(outline.main.MainFrame(), wxT("Content"), false));
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows.FindPane(wxT("Content"), notebook, index));
    EXPECT_EQ(notebook->GetSelection(), index);
    EXPECT_FALSE(hooks.SelectPlotweavePage(outline.main.MainFrame(), wxT("No Such Pane"), true));

    wxString perspective;
    wxArrayString projectArea, editorsArea, sheetsArea;
    ASSERT_TRUE(hooks.GetOutlinerLayout(outline.main.MainFrame(), perspective, projectArea, editorsArea, sheetsArea));
    EXPECT_FALSE(perspective.empty());
    EXPECT_NE(editorsArea.Index(wxT("Summary")), wxNOT_FOUND);
    EXPECT_NE(editorsArea.Index(wxT("Content")), wxNOT_FOUND);
    EXPECT_NE(projectArea.Index(wxT("Outline")), wxNOT_FOUND);

    qmPlotweaveEditorWindow* canvas = windows.GetCurrentEditorWindow();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->EditCard(outline.card, false));
    ASSERT_TRUE(canvas->HasInPlaceEditor());
    canvas->GetInPlaceEditor()->AppendText(wxT(" on the mat"));
    // One call has to do three things: close the editor on the canvas, store its unsaved text in
    // the card ("The cat sat" plus " on the mat"), and open the same card in the edit panes.
    hooks.MoveInPlaceEditToEditPanes(outline.main.MainFrame());
    EXPECT_FALSE(canvas->HasInPlaceEditor());
    EXPECT_EQ(outline.card->GetSummary(), wxT("The cat sat on the mat"));
    EXPECT_EQ(windows.GetEditWindows()->GetCard(), outline.card);
}
