// Cut, Copy, Paste, Select All, Undo and Redo with the keys in an editor pane, as the writer meets them:
// Edit menu and main toolbar show each command live exactly when it can act there, and the keys do it. A
// picture note's Cut was greyed and Ctrl+X did nothing whenever no card was selected (its state was left to
// the outline document); the text panes are held to the same.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"

#include "books/booktoolwindows.h"
#include "controls/customisabletoolbar.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/notespane.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/newnotedialog.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/tempdir.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
// Whether the Edit menu's item and the main toolbar's tool of the command look live, brought up to date as
// the program's idle time does it.
struct EditCommandsShown
{
    bool menu = false;
    bool tool = false;
};

EditCommandsShown EditCommandsState(int id)
{
    qmMainFrame& frame = qmProgramMainFrame();
    qmProgramUpdateWindowUI(&frame);
    frame.DoMenuUpdates();
    EditCommandsShown shown;
    shown.menu = frame.GetMenuBar() && frame.GetMenuBar()->IsEnabled(id);
    shown.tool = frame.m_mainToolBar && frame.m_mainToolBar->GetToolEnabled(id);
    return shown;
}

// Both live, or both grey, as expected; the failure names the command and where it looked wrong.
void EditCommandsExpect(int id, bool live, const char* command)
{
    const EditCommandsShown shown = EditCommandsState(id);
    EXPECT_EQ(live, shown.menu) << "Edit > " << command << (live ? " is greyed" : " looks live");
    EXPECT_EQ(live, shown.tool) << "the toolbar's " << command << (live ? " is greyed" : " looks live");
}

void EditCommandsPutPictureOnClipboard()
{
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    wxTheClipboard->Close();
    qmSettleWindows();
}

bool EditCommandsClipboardHoldsPicture()
{
    bool holds = false;
    if (wxTheClipboard->Open())
    {
        holds = wxTheClipboard->IsSupported(wxDF_BITMAP);
        wxTheClipboard->Close();
    }
    return holds;
}

// The notes pane's "Add a note", an image note chosen in the New Note dialog by a click and its title typed.
void EditCommandsAddImageNote(qmNotesContainerWindow* pane)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* image = wxDynamicCast(shown.FindWindow(qmNewNoteDialog::ID_IMAGE_NOTE), wxRadioButton);
        ASSERT_TRUE(image);
        qmClickWindow(image);
        EXPECT_TRUE(image->GetValue());
        qmClickWindow(shown.FindWindow(qmNewNoteDialog::ID_NOTE_TITLE));
        qmTypeText(wxT("The quay at dawn"));
        qmPressKey(WXK_RETURN);
    });
    ASSERT_TRUE(qmProgramWaitUntil([pane] { return qmToolBarLaidOut(pane->GetNoteBar()); }));
    EXPECT_TRUE(qmClickToolBarTool(pane->GetNoteBar(), qmID_NOTES_ADD));
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

bool EditCommandsNoteShowsPicture(qmNotesContainerWindow* pane)
{
    wxRect rect;
    return pane->GetImageViewer()->GetImageRect(rect);
}
} // namespace

// The project's Notes tab with no card selected: the picture note takes Paste, Cut and Copy from the keys
// and the toolbar, and the menu and toolbar show them live exactly when the picture can take them.
TEST_F(WriterFirstHour, APictureNoteTakesCutCopyAndPasteWithNoCardSelected)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    view->GetCurrentEditorWindow()->SetCurrentCard(nullptr, false, true, true);
    qmNotesContainerWindow* pane = view->GetProjectNotesPane();
    ASSERT_TRUE(pane);
    qmProgramBringToFront(pane);
    qmSettleWindows();
    ASSERT_NO_FATAL_FAILURE(EditCommandsAddImageNote(pane));
    ASSERT_EQ(qmNOTES_EDIT_IMAGE, pane->GetEditMode()) << "the new note is no picture note";
    ASSERT_NO_FATAL_FAILURE(EditCommandsPutPictureOnClipboard());

    qmNoteEditorImageViewer* viewer = pane->GetImageViewer();
    ASSERT_TRUE(viewer && viewer->IsShownOnScreen());
    qmClickWindow(viewer);
    ASSERT_EQ(viewer, wxWindow::FindFocus()) << "a click on the picture does not take the keys";
    EXPECT_FALSE(EditCommandsNoteShowsPicture(pane));
    EditCommandsExpect(wxID_CUT, false, "Cut");
    EditCommandsExpect(wxID_COPY, false, "Copy");
    EditCommandsExpect(wxID_PASTE, true, "Paste");

    qmPressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([pane] { return EditCommandsNoteShowsPicture(pane); }, 50))
        << "Ctrl+V pasted no picture";
    EditCommandsExpect(wxID_CUT, true, "Cut");
    EditCommandsExpect(wxID_COPY, true, "Copy");

    // Ctrl+X: the picture goes to the clipboard and leaves the note.
    wxTheClipboard->Clear();
    qmSettleWindows();
    qmPressKey('X', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([pane] { return !EditCommandsNoteShowsPicture(pane); }, 50))
        << "Ctrl+X left the picture in the note";
    EXPECT_TRUE(EditCommandsClipboardHoldsPicture()) << "Ctrl+X put no picture on the clipboard";
    EditCommandsExpect(wxID_CUT, false, "Cut");

    // The toolbar's Paste and Cut, clicked.
    qmSettleWindows();
    EXPECT_TRUE(qmClickToolBarTool(qmProgramMainFrame().m_mainToolBar, wxID_PASTE));
    EXPECT_TRUE(qmProgramSettleUntil([pane] { return EditCommandsNoteShowsPicture(pane); }, 50))
        << "the toolbar's Paste pasted no picture";
    EXPECT_TRUE(qmClickToolBarTool(qmProgramMainFrame().m_mainToolBar, wxID_CUT));
    EXPECT_TRUE(qmProgramSettleUntil([pane] { return !EditCommandsNoteShowsPicture(pane); }, 50))
        << "the toolbar's Cut left the picture in the note";
    qmProgramSaveAndCloseAll();
}

namespace
{
qmPlotweaveDocument* g_editCommandsOutline = nullptr;

qmBookToolWindow* EditCommandsBook(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

wxRichTextCtrl* EditCommandsOpenBook(bool journal)
{
    qmBookToolWindow* book = EditCommandsBook(journal);
    if (!book || !book->OpenBook(qmProgramHomeDir().File(journal ? wxT("Commands.qmj") : wxT("Commands.qmn")), true))
        return nullptr;
    qmProgramCommand(journal ? 3503 : 3504);
    qmSettleWindows();
    return book->GetRichTextEditor();
}

wxRichTextCtrl* EditCommandsOpenCardPane(int paneCommand)
{
    g_editCommandsOutline = qmProgramShowOutline();
    if (!g_editCommandsOutline)
        return nullptr;
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(g_editCommandsOutline->GetCurrentLevel());
    auto* view = wxDynamicCast(g_editCommandsOutline->GetFirstView(), qmPlotweaveView);
    if (cards.empty() || !view)
        return nullptr;
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards.back(), false, true, true);
    canvas->EditCard(cards.back(), false);
    qmProgramCommand(paneCommand);
    qmSettleWindows();
    qmPlotweaveEditWindows* panes = view->GetWindows()->GetEditWindows();
    return paneCommand == 4803 ? panes->GetSummaryCtrl() : panes->GetContentCtrl();
}

void EditCommandsCloseOutline()
{
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
    g_editCommandsOutline = nullptr;
}

wxRichTextCtrl* EditCommandsOpenTextScrap()
{
    qmModule* module = qmModule::Get();
    if (!module || !qmProgramCommand(3502))
        return nullptr;
    qmSettleWindows();
    pmProject* project =
        module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Commands.qms")), wxEmptyString, wxEmptyString);
    if (!project || !project->Save())
        return nullptr;
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    if (!qmProgramCommand(1223)) // Add Text Scrap
        return nullptr;
    qmSettleWindows();
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    auto* scrapView = scrap ? wxDynamicCast(scrap->GetView(), qmRichTextScrapView) : nullptr;
    return scrapView ? scrapView->GetEditor() : nullptr;
}

struct EditCommandsPane
{
    const char* name;
    std::function<wxRichTextCtrl*()> open;
    std::function<void()> close;
};
} // namespace

// In each text pane, with the keys: Ctrl+A selects the words (Cut and Copy come alive), Ctrl+X takes them
// (Undo and Paste alive), Ctrl+Z brings them back (Redo alive), Ctrl+Y takes them again and Ctrl+V pastes them.
TEST_F(WriterFirstHour, EveryTextPaneShowsAndTakesItsEditCommands)
{
    const EditCommandsPane panes[] = {
        {"journal page", [] { return EditCommandsOpenBook(true); }, [] { EditCommandsBook(true)->CloseBook(true); }},
        {"notebook page", [] { return EditCommandsOpenBook(false); },
         [] { EditCommandsBook(false)->CloseBook(true); }},
        {"card Summary", [] { return EditCommandsOpenCardPane(4803); }, [] { EditCommandsCloseOutline(); }},
        {"card Content", [] { return EditCommandsOpenCardPane(4804); }, [] { EditCommandsCloseOutline(); }},
        {"text scrap", [] { return EditCommandsOpenTextScrap(); }, [] { qmProgramSaveAndCloseAll(); }},
    };
    for (const EditCommandsPane& pane : panes)
    {
        SCOPED_TRACE(pane.name);
        wxRichTextCtrl* editor = pane.open();
        ASSERT_TRUE(editor && editor->IsShownOnScreen()) << "the pane did not show";
        qmClickWindow(editor);
        ASSERT_EQ(editor, wxWindow::FindFocus()) << "a click does not give the pane the keys";
        qmTypeText(wxT("alpha bet"));
        ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("alpha bet"); }, 50));
        EditCommandsExpect(wxID_CUT, false, "Cut");
        EditCommandsExpect(wxID_COPY, false, "Copy");
        EditCommandsExpect(wxID_UNDO, true, "Undo");

        qmPressKey('A', wxMOD_CONTROL);
        qmSettleWindows();
        EXPECT_EQ(wxT("alpha bet"), editor->GetStringSelection()) << "Ctrl+A selected not the words";
        EditCommandsExpect(wxID_CUT, true, "Cut");
        EditCommandsExpect(wxID_COPY, true, "Copy");

        qmPressKey('X', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue().empty(); }, 50)) << "Ctrl+X cut nothing";
        EXPECT_TRUE(qmProgramSettleUntil([] { return EditCommandsState(wxID_PASTE).menu; }, 50))
            << "Edit > Paste is greyed with words on the clipboard";
        EditCommandsExpect(wxID_PASTE, true, "Paste");
        EditCommandsExpect(wxID_UNDO, true, "Undo");

        qmPressKey('Z', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("alpha bet"); }, 50))
            << "Ctrl+Z did not bring the words back";
        EditCommandsExpect(wxID_REDO, true, "Redo");
        qmPressKey('Y', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue().empty(); }, 50)) << "Ctrl+Y redid nothing";

        // The words cut with their paragraph come back with its end.
        qmPressKey('V', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil(
            [editor] { return editor->GetValue().Strip(wxString::both) == wxT("alpha bet"); }, 50))
            << "Ctrl+V pasted \"" << editor->GetValue() << "\"";
        pane.close();
        qmSettleWindows();
    }
}
