// A setting applied to an open editor is laid out and shown at once: a new editor margin chosen in
// Preferences > Appearance moves the words of the open journal and notebook page (before, the page went
// blank but for the caret until it was shown again) and reaches every other open rich-text editor, and a
// width limit cleared in a text scrap's Window Appearance widens the open scrap (before, only the next
// scrap shown took it).
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "controls/editorcontainer.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "preferences/editorsizedialog.h"
#include "preferences/preferencesdialog.h"
#include "projects/containers.h"
#include "projects/headerwindow.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/editorpanes.h"
#include "toolhost/settings.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/spinctrl.h>
#include <wx/sstream.h>

#include <vector>

namespace
{
const int kLayoutPreferences = 4602;
const int kLayoutAppearancePage = 2023;
const int kLayoutMarginField = 2037;

qmBookToolWindow* LayoutBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// Where the first line of the page is drawn: the left of its first paragraph as last laid out.
int LayoutFirstLineLeft(wxRichTextCtrl* editor)
{
    wxRichTextObject* first = editor->GetBuffer().GetChildren().empty() ? nullptr
                                                                         : editor->GetBuffer().GetChildren().front();
    return first ? first->GetPosition().x : -1;
}

// Preferences > Appearance > Editor margin typed as the writer types it, then OK.
void LayoutChooseMargin(int margin)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [margin](wxDialog& dialog) {
        ASSERT_TRUE(wxDynamicCast(&dialog, qmSettingsDialog));
        wxWindow* page = dialog.FindWindow(kLayoutAppearancePage);
        ASSERT_TRUE(page);
        qmProgramBringToFront(page);
        auto* field = wxDynamicCast(page->FindWindow(kLayoutMarginField), wxSpinCtrl);
        ASSERT_TRUE(field);
        qmClickWindow(field);
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(wxString::Format(wxT("%d"), margin));
        qmClickWindow(dialog.FindWindow(wxID_OK));
        qmSettleWindows();
    });
    qmProgramCommand(kLayoutPreferences);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}
// The Scrapbook page shown, a new scrapbook of the name saved in the home folder and Add Text Scrap on its
// top: the new text scrap.
void EditorLayoutNewTextScrap(const wxString& name, qmRichTextScrap*& scrap)
{
    qmModule* module = qmModule::Get();
    ASSERT_TRUE(module && qmProgramCommand(3502));
    qmSettleWindows();
    pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(name), wxEmptyString, wxEmptyString);
    ASSERT_TRUE(project && project->Save());
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223)); // Add Text Scrap
    scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_TRUE(scrap);
}
} // namespace

TEST_F(WriterFirstHour, ANewEditorMarginMovesTheWordsOfTheOpenBookPagesAtOnce)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const int marginBefore = settings->m_editorMargin;
    wxRichTextCtrl* editors[2] = {nullptr, nullptr};
    for (const bool journal : {true, false})
    {
        qmBookToolWindow* window = LayoutBookWindow(journal);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(journal ? wxT("Margin.qmj") : wxT("Margin.qmn")), true));
        qmProgramBringToFront(window);
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor);
        qmClickWindow(editor);
        qmTypeText(wxT("A line on the page"));
        ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("A line on the page"); }, 50));
        editors[journal ? 0 : 1] = editor;
    }
    qmProgramBringToFront(LayoutBookWindow(true));
    ASSERT_LT(LayoutFirstLineLeft(editors[0]), 40);

    LayoutChooseMargin(60);
    ASSERT_EQ(60, settings->m_editorMargin);
    for (wxRichTextCtrl* editor : editors)
    {
        SCOPED_TRACE(editor == editors[0] ? "journal" : "notebook");
        EXPECT_FALSE(editor->GetBuffer().IsDirty()) << "the page waits for a layout that nothing asks for";
        EXPECT_GE(LayoutFirstLineLeft(editor), 60) << "the words stand where the old margin put them";
        EXPECT_EQ(wxT("A line on the page"), editor->GetValue());
    }

    // The next scenarios find the editors as they were.
    settings->m_editorMargin = marginBefore;
    qmProgramMainFrame().ApplyJournalFont();
    qmProgramMainFrame().ApplyNotebookFont();
    for (const bool journal : {true, false})
        EXPECT_TRUE(LayoutBookWindow(journal)->CloseBook(true));
}

TEST_F(WriterFirstHour, AWidthLimitClearedInATextScrapsWindowAppearanceWidensTheOpenScrap)
{
    qmRichTextScrap* scrap = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditorLayoutNewTextScrap(wxT("Widths.qms"), scrap));
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view && view->GetPane() && view->GetEditor());
    wxEditorContainerWindow* pane = view->GetPane();
    qmSettleWindows();

    qmSettings* settings = qmProgramApp().GetSettings();
    const bool restrictBefore = settings->m_restrictEditorWidth;
    const int widthBefore = settings->m_maxEditorWidth;
    settings->m_restrictEditorWidth = true;
    settings->m_maxEditorWidth = 500;
    qmProgramMainFrame().ApplyEditorSettings();
    qmSettleWindows();
    ASSERT_GT(pane->GetClientSize().x, 620) << "the scrap's page is too narrow to show the limit";
    ASSERT_LE(view->GetEditor()->GetSize().x, 500);

    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
            ASSERT_TRUE(wxDynamicCast(&dialog, qmEditorSizePropertiesDialog));
            auto* restrict =
                wxDynamicCast(dialog.FindWindow(qmEditorSizePropertiesDialog::ID_RESTRICT_WIDTH), wxCheckBox);
            ASSERT_TRUE(restrict && restrict->GetValue());
            qmClickWindow(restrict);
            qmClickWindow(dialog.FindWindow(wxID_OK));
            qmSettleWindows();
        });
        // The scrap page's own "Window Appearance..." menu entry.
        wxCommandEvent command(wxEVT_MENU, ID_QM_WINDOW_APPEARANCE);
        command.SetEventObject(pane);
        pane->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_FALSE(settings->m_restrictEditorWidth);
    qmSettleWindows();
    EXPECT_GT(view->GetEditor()->GetSize().x, 600) << "the open scrap kept its old width";

    settings->m_restrictEditorWidth = restrictBefore;
    settings->m_maxEditorWidth = widthBefore;
    qmProgramMainFrame().ApplyEditorSettings();
    qmProgramSaveAndCloseAll();
}

namespace
{
// The margin the editor's page was given, or -1 for none.
int LayoutPageMargin(wxRichTextCtrl* editor)
{
    const wxTextAttrDimension& left = editor->GetBuffer().GetAttributes().GetTextBoxAttr().GetMargins().GetLeft();
    return left.IsValid() ? left.GetValue() : -1;
}
} // namespace

// Every open rich-text editor takes a new editor margin at once: the outliner's card panes (before, only
// after a restart) and an open text scrap (before, never), as the journal's and notebook's pages do.
TEST_F(WriterFirstHour, ANewEditorMarginReachesTheCardPanesAndTheOpenTextScrapAtOnce)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* outlineView = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(outlineView && outlineView->GetWindows());
    qmPlotweaveEditWindows* panes = outlineView->GetWindows()->GetEditWindows();
    ASSERT_TRUE(panes);

    qmRichTextScrap* scrap = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditorLayoutNewTextScrap(wxT("Margins.qms"), scrap));
    auto* scrapView = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(scrapView && scrapView->GetEditor());
    qmSettleWindows();

    struct Editor
    {
        const char* name;
        wxRichTextCtrl* ctrl;
    };
    const Editor editors[] = {
        {"card summary", panes->GetSummaryCtrl()},
        {"card content", panes->GetContentCtrl()},
        {"card notes", panes->GetAnnotationTab() ? panes->GetAnnotationTab()->GetTextCtrl() : nullptr},
        {"text scrap", scrapView->GetEditor()},
    };
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const int marginBefore = settings->m_editorMargin;
    const int margin = marginBefore == 37 ? 38 : 37;
    LayoutChooseMargin(margin);
    ASSERT_EQ(margin, settings->m_editorMargin);
    for (const Editor& editor : editors)
    {
        SCOPED_TRACE(editor.name);
        ASSERT_TRUE(editor.ctrl);
        EXPECT_EQ(margin, LayoutPageMargin(editor.ctrl)) << "the open editor kept its old margin";
        EXPECT_FALSE(editor.ctrl->GetBuffer().IsDirty()) << "the page waits for a layout that nothing asks for";
    }

    settings->m_editorMargin = marginBefore;
    qmProgramMainFrame().ApplyEditorSettings();
    qmProgramSaveAndCloseAll();
}

namespace
{
// Rich text as it was stored with the editor margin of its day (4 pixels) in it.
wxString LayoutStoredWithOldMargin(const wxString& words)
{
    wxRichTextBuffer buffer;
    buffer.SetMargins(4);
    buffer.AddParagraph(words);
    wxRichTextXMLHandler handler;
    wxStringOutputStream out;
    handler.SaveFile(&buffer, out);
    return out.GetString();
}

// The top and the left of the first line as drawn.
wxPoint LayoutFirstLine(wxRichTextCtrl* editor)
{
    wxRichTextObject* first = editor->GetBuffer().GetChildren().empty() ? nullptr
                                                                         : editor->GetBuffer().GetChildren().front();
    return first ? first->GetPosition() : wxPoint(-1, -1);
}
} // namespace

// Text loaded after the margin was chosen takes it too, although the stored text carries the margin of its
// day: another card's Content shown after OK, and the journal's page opened after a restart with the
// setting at 60 (before, both showed about 4 pixels).
TEST_F(WriterFirstHour, TextLoadedAfterANewMarginTakesItThoughItWasStoredWithAnother)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const int marginBefore = settings->m_editorMargin;

    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmProgramNewCards(2);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_GE(cards.size(), 2u);
    cards[0]->SetContent(LayoutStoredWithOldMargin(wxT("The first card")));
    cards[1]->SetContent(LayoutStoredWithOldMargin(wxT("The second card")));
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(canvas);
    canvas->SetCurrentCard(cards[0], false, true, true);
    canvas->EditCard(cards[0], false);
    qmSettleWindows();

    LayoutChooseMargin(60);
    ASSERT_EQ(60, settings->m_editorMargin);
    wxRichTextCtrl* content = view->GetWindows()->GetEditWindows()->GetContentCtrl();
    ASSERT_TRUE(content);
    canvas->SetCurrentCard(cards[1], false, true, true);
    canvas->EditCard(cards[1], false);
    qmSettleWindows();
    ASSERT_EQ(wxT("The second card"), content->GetValue());
    EXPECT_EQ(60, LayoutPageMargin(content)) << "the card's Content shows the margin it was stored with";
    EXPECT_GE(LayoutFirstLine(content).x, 60);
    qmProgramSaveAndCloseAll();

    // The journal, its page stored with the old margin, opened after File > Exit and the next start.
    const wxString journalPath = qmProgramHomeDir().File(wxT("Restart.qmj"));
    qmBookToolWindow* journal = LayoutBookWindow(true);
    ASSERT_TRUE(journal);
    {
        qmBookDocument* book = journal->OpenBook(journalPath, true);
        ASSERT_TRUE(book && journal->GetView() && journal->GetView()->GetCurrentEntry());
        qmProgramBringToFront(journal);
        qmClickWindow(journal->GetRichTextEditor());
        qmTypeText(wxT("Dear diary"));
        ASSERT_TRUE(qmProgramSettleUntil(
            [journal] { return journal->GetRichTextEditor()->GetValue() == wxT("Dear diary"); }, 50));
        const wxString today = journal->GetView()->GetCurrentEntryName();
        const wxString bookName = book->GetBookName();
        ASSERT_TRUE(journal->CloseBook(false));
        // The page as an earlier day's program stored it, with the margin of its day.
        qmBookDocument stored;
        stored.SetFilename(journalPath, false);
        stored.SetBookName(bookName);
        qmBookEntry page(today);
        ASSERT_TRUE(page.Load(&stored));
        ASSERT_TRUE(page.GetPages().GetPage(0));
        page.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value",
                                                                       LayoutStoredWithOldMargin(wxT("Dear diary")));
        ASSERT_TRUE(page.Save(&stored));
    }
    qmProgramRestartPreferences();
    settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(60, settings->m_editorMargin) << "the margin was not kept over the restart";
    ASSERT_TRUE(journal->OpenBook(journalPath, false));
    qmProgramBringToFront(journal);
    qmSettleWindows();
    wxRichTextCtrl* page = journal->GetRichTextEditor();
    ASSERT_TRUE(page);
    EXPECT_EQ(wxT("Dear diary"), page->GetValue().Strip(wxString::both));
    EXPECT_EQ(60, LayoutPageMargin(page)) << "the journal's page shows the margin it was stored with";
    EXPECT_GE(LayoutFirstLine(page).x, 60);
    EXPECT_TRUE(journal->CloseBook(true));

    settings->m_editorMargin = marginBefore;
    qmProgramMainFrame().ApplyEditorSettings();
    qmProgramMainFrame().ApplyJournalFont();
    qmProgramSaveAndCloseAll();
}

// With a wide margin and the screenplay controls above it, the card's Summary box is short: the margin gives
// way so that its words show (before, none of three lines showed, or only the last, and typed words went in
// unseen). Every editor keeps the same room, whatever its height.
TEST_F(WriterFirstHour, AWideMarginLeavesTheWordsOfAShortSummaryBoxInSight)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const int marginBefore = settings->m_editorMargin;
    const bool controlsBefore = settings->m_showScreenplayControls;
    qmMainFrame& frame = qmProgramMainFrame();

    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    settings->m_showScreenplayControls = true;
    qmGetToolWindowHooks().ApplyCardEditorSettings(&frame, true, false);
    LayoutChooseMargin(60);
    ASSERT_EQ(60, settings->m_editorMargin);
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_FALSE(cards.empty());
    cards.back()->SetSummary(wxT("One\nTwo\nThree"));
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards.back(), false, true, true);
    canvas->EditCard(cards.back(), false);
    qmProgramCommand(4803); // the Summary pane
    qmSettleWindows();
    wxRichTextCtrl* summary = view->GetWindows()->GetEditWindows()->GetSummaryCtrl();
    ASSERT_TRUE(summary && summary->IsShownOnScreen());
    const int height = summary->GetClientSize().y;
    ASSERT_LT(height, 2 * 60 + summary->GetCharHeight()) << "the box is tall enough for the margin: no test";

    // Room is left between the margins for a line of words; the first line lies inside the box, and the
    // line typed on shows.
    const wxTextAttrDimensions& margins = summary->GetBuffer().GetAttributes().GetTextBoxAttr().GetMargins();
    EXPECT_LE(margins.GetTop().GetValue() + margins.GetBottom().GetValue() + summary->GetCharHeight(), height)
        << "the margins leave the words no room";
    const wxPoint first = LayoutFirstLine(summary);
    EXPECT_GE(first.y, 0);
    EXPECT_LE(first.y + summary->GetCharHeight(), height) << "the first line is below the box's bottom";
    qmClickWindow(summary);
    summary->MoveEnd();
    qmTypeText(wxT(" words"));
    qmSettleWindows();
    ASSERT_TRUE(summary->GetValue().EndsWith(wxT(" words"))) << "typed into \"" << summary->GetValue() << "\"";
    wxRect caret;
    ASSERT_TRUE(summary->GetCaretPositionForIndex(summary->GetCaretPosition(), caret));
    const wxPoint shown = summary->GetPhysicalPoint(caret.GetTopLeft());
    EXPECT_GE(shown.y, 0) << "the typed line is above the box's top";
    EXPECT_LE(shown.y + caret.height, height) << "the typed line is below the box's bottom";

    settings->m_showScreenplayControls = controlsBefore;
    qmGetToolWindowHooks().ApplyCardEditorSettings(&frame, true, false);
    settings->m_editorMargin = marginBefore;
    frame.ApplyEditorSettings();
    qmProgramSaveAndCloseAll();
}

// The scrap's title edited in its header as the writer does (a click, the words taken away, Return): an empty
// title is refused and the old one stays, in the header, the tree and the window's title, as the tree's own
// Rename refuses it.
TEST_F(WriterFirstHour, AnEmptiedTitleInTheScrapsHeaderLeavesTheTitleAsItWas)
{
    qmRichTextScrap* scrap = nullptr;
    ASSERT_NO_FATAL_FAILURE(EditorLayoutNewTextScrap(wxT("HeaderTitles.qms"), scrap));
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view);
    auto* panel = wxDynamicCast(view->GetPanel(), pmViewContainerWindow);
    ASSERT_TRUE(panel && panel->GetHeader());
    pmHeaderWindow* header = panel->GetHeader();
    qmSettleWindows();
    const wxString before = scrap->GetTitle();
    ASSERT_FALSE(before.empty());

    qmClickWindow(header);
    ASSERT_TRUE(qmProgramSettleUntil([header] { return header->IsEditingTitle(); }, 50)) << "no title editor";
    qmPressKey('A', wxMOD_CONTROL);
    qmPressKey(WXK_BACK);
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    EXPECT_FALSE(header->IsEditingTitle());
    EXPECT_EQ(before, scrap->GetTitle());
    EXPECT_EQ(before, header->GetTitle());
    EXPECT_EQ(before, pmProjectManager::GetProjectManager()->GetTreeCtrl()->GetItemText(scrap->GetTreeItem()));

    // A title typed there still renames the scrap.
    qmClickWindow(header);
    ASSERT_TRUE(qmProgramSettleUntil([header] { return header->IsEditingTitle(); }, 50));
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("Harbour walk"));
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    EXPECT_EQ(wxT("Harbour walk"), scrap->GetTitle());
    qmProgramSaveAndCloseAll();
}
