// View > Larger Text and Smaller Text (Ctrl+Alt+2, Ctrl+Alt+1) change the size the words are shown at, and
// nothing else: the writer's undo history survives them, and what an undo step brings back comes at the
// size now shown. The journal's page used to be loaded again for the new size, which emptied its undo
// history; a text scrap kept the sizes set in its text at the old zoom and stored them a point off.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

#include <functional>

namespace
{
qmBookToolWindow* TextSizeBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

int TextSizeShown(wxRichTextCtrl* editor, long position)
{
    wxRichTextAttr attr;
    editor->GetStyle(position, attr);
    return attr.GetFontSize();
}

// The writer's road in one editor: "Harbour lights" typed and given a size of its own (stored 12 points,
// shown with the pane's zoom), "lights" deleted, then Larger Text. The words left grow by a point, Undo is
// still offered, and Ctrl+Z brings "lights" back at the size "Harbour" is shown at now. Smaller Text puts
// the sizes back, the undo history still whole (Ctrl+Y deletes "lights" again).
void TextSizeKeepsUndo(wxRichTextCtrl* editor, wxRichTextEditorContainerWindow* container)
{
    ASSERT_TRUE(editor && container && editor->IsShownOnScreen());
    qmClickWindow(editor);
    qmTypeText(wxT("Harbour lights"));
    ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Harbour lights"); }))
        << editor->GetValue();
    const int zoom = container->GetFontSizeOffset();
    wxRichTextAttr own;
    own.SetFontPointSize(12 + zoom);
    editor->SetStyle(0, editor->GetLastPosition(), own);
    ASSERT_EQ(12 + zoom, TextSizeShown(editor, 1));

    qmPressKey(WXK_END, wxMOD_CONTROL);
    for (int i = 0; i < 6; i++)
        qmPressKey(WXK_LEFT, wxMOD_SHIFT);
    qmPressKey(WXK_DELETE);
    ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Harbour "); })) << editor->GetValue();

    qmPressKey('2', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([container, zoom] { return container->GetFontSizeOffset() == zoom + 1; }))
        << "Ctrl+Alt+2 did not make the text larger";
    EXPECT_EQ(wxT("Harbour "), editor->GetValue());
    EXPECT_EQ(13 + zoom, TextSizeShown(editor, 1)) << "the size set in the text did not follow the zoom";
    EXPECT_TRUE(editor->CanUndo()) << "Larger Text emptied the undo history";

    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Harbour lights"); }))
        << editor->GetValue();
    EXPECT_EQ(TextSizeShown(editor, 1), TextSizeShown(editor, 10)) << "the undone deletion came back at the old size";

    qmPressKey('1', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([container, zoom] { return container->GetFontSizeOffset() == zoom; }))
        << "Ctrl+Alt+1 did not make the text smaller";
    EXPECT_EQ(12 + zoom, TextSizeShown(editor, 1));
    EXPECT_EQ(12 + zoom, TextSizeShown(editor, 10));
    EXPECT_TRUE(editor->CanRedo()) << "Smaller Text emptied the redo history";
    qmPressKey('Y', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("Harbour "); })) << editor->GetValue();
}
} // namespace

TEST_F(WriterFirstHour, LargerAndSmallerTextKeepTheUndoHistoryOfABookPage)
{
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        qmBookToolWindow* window = TextSizeBookWindow(journal);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(journal ? wxT("Sizes.qmj") : wxT("Sizes.qmn")), true));
        ASSERT_TRUE(qmProgramCommand(journal ? 3503 : 3504));
        qmSettleWindows();
        TextSizeKeepsUndo(window->GetRichTextEditor(), window->GetContainerWindow());
        EXPECT_TRUE(window->CloseBook(true));
    }
}

TEST_F(WriterFirstHour, LargerAndSmallerTextKeepTheUndoHistoryOfATextScrap)
{
    qmModule* module = qmModule::Get();
    ASSERT_TRUE(module);
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Sizes.qms")), wxEmptyString,
                                                    wxEmptyString);
    ASSERT_TRUE(project);
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    ASSERT_TRUE(tree && project->GetRootNode()->GetTreeItem().IsOk());
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1223));
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_TRUE(scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_TRUE(view);
    qmSettleWindows();
    TextSizeKeepsUndo(view->GetEditor(), view->GetPane());

    // What the scrap stores is the size the writer gave, whatever the zoom it was shown at meanwhile.
    ASSERT_TRUE(view->TransferToDocument(scrap));
    EXPECT_NE(wxNOT_FOUND, scrap->GetText().Find(wxT("fontpointsize=\"12\""))) << "[" << scrap->GetText() << "]";
    ASSERT_TRUE(project->Save());
}
