#include "editorfixtures.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plotweavesearch.h"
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
// The global search over the test's document.
class OutlineAnswersSearchHandler : public qmPlotweaveSearchHandler
{
public:
    explicit OutlineAnswersSearchHandler(qmPlotweaveDocument* document) : m_answersDocument(document) {}

protected:
    qmPlotweaveDocument* GetSearchDocument() const override { return m_answersDocument; }

private:
    qmPlotweaveDocument* m_answersDocument;
};

// An open outline of two levels whose first-level card "Act.1" holds "The cat sat" and is not the card
// the view opens on (the view starts on the last level).
struct OutlineAnswersFixture
{
    OutlineAnswersFixture()
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        document->SetFilename(wxT("/answers/harbour.pvk"));
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {2, 4}, 1);
        document->RecalcAllLevels();
        level = sheet->GetLevel(0);
        card = level->GetTrack(0)->GetCards()[1];
        card->SetSummary(wxT("The cat sat"));
        view = main.Open(document);
    }

    // The summary pane's selection as "from-to".
    std::string SummarySelection()
    {
        wxRichTextCtrl* summary = main.Windows().GetSummaryTextCtrl(main.Windows().GetEditWindows());
        if (!summary)
            return "no pane";
        long from = 0, to = 0;
        summary->GetSelection(&from, &to);
        return std::to_string(from) + "-" + std::to_string(to);
    }

    EditorTestMainWindow main;
    qmPlotweaveDocument* document;
    qmPlotweaveLevel* level;
    qmPlotweaveCard* card;
    qmPlotweaveView* view;
};
} // namespace

TEST(OutlineEditorAnswers, GlobalSearchHitShowsTheCardInItsPaneWithTheOccurrenceSelected)
{
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    ASSERT_NE(outline.view->GetCurrentLevel(), outline.level);

    OutlineAnswersSearchHandler handler(outline.document);
    handler.SetWindow(new wxWindow(outline.main.frame, wxID_ANY));
    handler.InitCategories();
    ASSERT_TRUE(handler.BeginSearch());
    wxGlobalSearchItem hit;
    hit.SetSearchText(wxT("cat"));
    ASSERT_TRUE(handler.FindNext(wxT("cat"), wxArrayString(), 0, hit));

    EXPECT_TRUE(handler.GoToItem(hit));
    EXPECT_EQ(outline.view->GetCurrentLevel(), outline.level);
    EXPECT_EQ(outline.view->GetEditedCard(), outline.card);
    EXPECT_EQ(outline.SummarySelection(), "4-7");
}

namespace
{
// The global search's first hit of the text, shown as the writer's click on it shows it.
bool OutlineAnswersGoToFirstHit(OutlineAnswersFixture& outline, const wxString& text)
{
    OutlineAnswersSearchHandler handler(outline.document);
    handler.SetWindow(new wxWindow(outline.main.frame, wxID_ANY));
    handler.InitCategories();
    if (!handler.BeginSearch())
        return false;
    wxGlobalSearchItem hit;
    hit.SetSearchText(text);
    return handler.FindNext(text, wxArrayString(), 0, hit) && handler.GoToItem(hit);
}

std::string OutlineAnswersSelection(wxRichTextCtrl* ctrl)
{
    if (!ctrl)
        return "no control";
    long from = 0, to = 0;
    ctrl->GetSelection(&from, &to);
    return std::to_string(from) + "-" + std::to_string(to);
}
} // namespace

TEST(OutlineEditorAnswers, GlobalSearchHitInAnAnnotationShowsThatAnnotation)
{
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    outline.card->GetNotes().AddTextNote(wxT("Goal"), wxT("nothing here"));
    outline.card->GetNotes().AddTextNote(wxT("Motive"), wxT("The dog ran"));

    ASSERT_TRUE(OutlineAnswersGoToFirstHit(outline, wxT("dog")));
    qmCardEditorAnnotationTab* tab = outline.main.Windows().GetEditWindows()->GetAnnotationTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(outline.view->GetEditedCard(), outline.card);
    EXPECT_EQ(tab->GetCard(), outline.card);
    EXPECT_EQ(tab->GetCurrentIndex(), 1);
    EXPECT_EQ(OutlineAnswersSelection(tab->GetTextCtrl()), "4-7");
}

TEST(OutlineEditorAnswers, GlobalSearchHitInAProjectNoteShowsThatNote)
{
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    outline.document->GetProjectNotes().AddTextNote(wxT("Ideas"), wxT("none"));
    outline.document->GetProjectNotes().AddTextNote(wxT("Research"), wxT("A red fox"));
    outline.view->UpdateProjectNotesPane();

    ASSERT_TRUE(OutlineAnswersGoToFirstHit(outline, wxT("fox")));
    auto* pane = wxDynamicCast(outline.main.Windows().GetNotesPane(), qmProjectNotesContainerWindow);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetCurrentIndex(), 1);
    EXPECT_EQ(OutlineAnswersSelection(pane->GetTextCtrl()), "6-9");
}

TEST(OutlineEditorAnswers, FindInTheOutlineFindsACardsText)
{
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    // Find runs on the current level.
    outline.view->SetCurrentLevel(outline.level, false, true);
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

TEST(OutlineEditorAnswers, CardDrawingGetsTheIconManagersBitmap)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    qmTempDir dir;
    const wxString file = dir.File("Wiring dot.png");
    ASSERT_TRUE(wxImage(5, 3).SaveFile(file, wxBITMAP_TYPE_PNG));
    qmIconManager& icons = qmGetIconManager();
    icons.AddIcon(new qmCardIcon(wxT("Wiring dot"), file));

    qmInstallPlotweaveEditor(true);
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const wxBitmap bitmap = services.GetIconBitmap(wxT("Wiring dot"));
    EXPECT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), 5);
    EXPECT_TRUE(bitmap.IsSameAs(icons.GetIconBitmap(wxT("Wiring dot"))));
    EXPECT_EQ(services.FindIconFileName(wxT("Wiring dot")), file);
    EXPECT_FALSE(services.GetIconBitmap(wxT("No such icon")).IsOk());
    EXPECT_EQ(services.FindIconFileName(wxT("No such icon")), wxString());
    qmInstallPlotweaveEditor(false);
    // Removed with the editor: the built-in services answer no icons again.
    EXPECT_FALSE(qmGetPlotweaveServices().GetIconBitmap(wxT("Wiring dot")).IsOk());

    // Services the application installed first keep answering.
    {
        EditorTestSettings settings;
        qmInstallPlotweaveEditor(true);
        EXPECT_EQ(&qmGetPlotweaveServices(), &settings);
        qmInstallPlotweaveEditor(false);
    }
    icons.DeleteIcon(icons.IndexOf(wxT("Wiring dot")), false);
}

TEST(OutlineEditorAnswers, TableHitSelectsThePageOfItsTable)
{
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    qmPlotweaveWindows& windows = outline.main.Windows();
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows.FindPane(wxT("Locations"), notebook, index));
    windows.SelectPage(wxT("Outline"));
    ASSERT_NE(notebook->GetSelection(), index);

    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    EXPECT_TRUE(hooks.ShowTableRecord(outline.main.frame, wxT("Locations"), 0));
    EXPECT_EQ(notebook->GetSelection(), index);
    // A table the outline shows no pane for is not shown, so the search reports the hit as not reached.
    EXPECT_FALSE(hooks.ShowTableRecord(outline.main.frame, wxT("No such table"), 0));
}

TEST(OutlineEditorAnswers, MainWindowRequestsReachTheOutline)
{
    OutlineAnswersFixture outline;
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
    EditorTestSettings settings;
    settings.bools["Misc/EditInPlace"] = true;
    OutlineAnswersFixture outline;
    ASSERT_NE(outline.view, nullptr);
    qmToolWindowHooks& hooks = qmGetToolWindowHooks();
    qmPlotweaveWindows& windows = outline.main.Windows();

    ASSERT_TRUE(hooks.SelectPlotweavePage(outline.main.frame, wxT("Content"), false));
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    ASSERT_TRUE(windows.FindPane(wxT("Content"), notebook, index));
    EXPECT_EQ(notebook->GetSelection(), index);
    EXPECT_FALSE(hooks.SelectPlotweavePage(outline.main.frame, wxT("No Such Pane"), true));

    wxString perspective;
    wxArrayString projectArea, editorsArea, sheetsArea;
    ASSERT_TRUE(hooks.GetOutlinerLayout(outline.main.frame, perspective, projectArea, editorsArea, sheetsArea));
    EXPECT_FALSE(perspective.empty());
    EXPECT_NE(editorsArea.Index(wxT("Summary")), wxNOT_FOUND);
    EXPECT_NE(editorsArea.Index(wxT("Content")), wxNOT_FOUND);
    EXPECT_NE(projectArea.Index(wxT("Outline")), wxNOT_FOUND);

    qmPlotweaveEditorWindow* canvas = windows.GetCurrentEditorWindow();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->EditCard(outline.card, false));
    ASSERT_TRUE(canvas->HasInPlaceEditor());
    canvas->GetInPlaceEditor()->AppendText(wxT(" on the mat"));
    hooks.MoveInPlaceEditToEditPanes(outline.main.frame);
    EXPECT_FALSE(canvas->HasInPlaceEditor());
    EXPECT_EQ(outline.card->GetSummary(), wxT("The cat sat on the mat"));
    EXPECT_EQ(windows.GetEditWindows()->GetCard(), outline.card);
}
