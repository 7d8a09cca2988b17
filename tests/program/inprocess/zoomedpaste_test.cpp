// Copy and paste inside a zoomed page, with the writer's keys: the editor shows its text a few points off
// the stored sizes (its zoom), the clipboard carries the stored sizes, and the paste shows them zoomed
// again, so the pasted words come out as large as the words copied and are stored at the same size.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "mainwindow/mainframe.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
qmBookToolWindow* ZoomedPasteJournal()
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The size the page shows at a position, in points.
int ZoomedPasteShownSize(wxRichTextCtrl* editor, long position)
{
    wxRichTextAttr attr;
    editor->GetStyle(position, attr);
    return attr.GetFontSize();
}
} // namespace

TEST_F(WriterFirstHour, CopyAndPasteInAZoomedJournalPageKeepsTheTextSize)
{
    qmBookToolWindow* window = ZoomedPasteJournal();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Zoomed.qmj")), true));
    ASSERT_TRUE(qmProgramCommand(3503));
    qmSettleWindows();
    auto* journal = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(journal && journal->GoToDate(wxDateTime(17, wxDateTime::Dec, 2026)));
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    qmRichTextEditorContainerWindow* container = window->GetContainerWindow();
    ASSERT_TRUE(editor && container && editor->IsShownOnScreen());
    const int zoom = window->GetZoomOffset();
    ASSERT_NE(0, zoom) << "the page is not zoomed";

    // A paragraph stored at 12 points, shown zoomed, as a page read from its file shows it.
    qmClickWindow(editor);
    qmTypeText(wxT("Harbour lights"));
    qmSettleWindows();
    const long length = editor->GetLastPosition();
    ASSERT_GT(length, 0);
    wxRichTextAttr stored;
    stored.SetFontPointSize(12 + zoom);
    editor->SetStyle(0, length, stored);
    ASSERT_EQ(12 + zoom, ZoomedPasteShownSize(editor, 1));

    qmPressKey('A', wxMOD_CONTROL);
    qmPressKey('C', wxMOD_CONTROL);
    qmPressKey(WXK_END, wxMOD_CONTROL);
    qmPressKey(WXK_RETURN);
    qmPressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return editor->GetLastPosition() > length + 1; })) << "nothing was pasted";

    const long pasted = editor->GetLastPosition() - 2;
    EXPECT_TRUE(editor->GetValue().StartsWith(wxT("Harbour lights\nHarbour lights"))) << editor->GetValue();
    EXPECT_EQ(ZoomedPasteShownSize(editor, 1), ZoomedPasteShownSize(editor, pasted))
        << "the copy is shown at another size than the words copied";
    EXPECT_TRUE(window->CloseBook(true));
}
