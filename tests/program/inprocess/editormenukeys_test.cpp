// The menus' Control-letter shortcuts that a text editor would read as an editing key, pressed as the writer
// presses them (real keys through the X server) with the caret in the program's editors: Ctrl+H is Help >
// Contents and Ctrl+M File > Manage Backups..., not a deleted word or a new paragraph; Ctrl+I applies italic
// rather than typing a tab. Backspace, Return and Tab themselves still edit the text.
#include "inprocess/programsession.h"

#include "books/bookdocument.h"
#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
const int kEditorKeysSummaryPane = 4803;

qmBookToolWindow* EditorKeysBook(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

void EditorKeysSetTabs(bool tabs)
{
    qmGetSettingsHost().GetSettings()->m_useToolTabs = tabs;
    qmProgramMainFrame().ShowToolTabs(tabs);
    qmSettleWindows();
}

bool EditorKeysBookshelfShown()
{
    return qmProgramMainFrame().GetAuiManager().GetPane(wxT("Bookshelf")).IsShown();
}

// The caret at the end of the editor's words, the keys with it.
void EditorKeysCaretAtEnd(wxRichTextCtrl* editor)
{
    qmClickWindow(editor);
    editor->SetFocus();
    editor->MoveEnd();
    qmSettleWindows();
}

// An editor of the program with the words "alpha bet" in it, shown and ready for the keys; set up and
// put away by the row's own steps.
struct EditorKeysRow
{
    const char* name;
    std::function<wxRichTextCtrl*()> open;
    std::function<void()> close;
    // A book's page, with the Format menu's keys and room for paragraphs and tabs (the card's Summary is
    // one paragraph).
    bool bookPage;
};

qmPlotweaveDocument* g_editorKeysOutline = nullptr;

wxRichTextCtrl* EditorKeysOpenBook(bool journal, bool onDesktop)
{
    if (onDesktop)
        EditorKeysSetTabs(false);
    qmBookToolWindow* book = EditorKeysBook(journal);
    if (!book || !book->OpenBook(qmProgramHomeDir().File(journal ? wxT("MenuKeys.qmj") : wxT("MenuKeys.qmn")), true))
        return nullptr;
    qmProgramCommand(journal ? 3503 : 3504);
    qmSettleWindows();
    wxRichTextCtrl* editor = book->GetRichTextEditor();
    if (!editor || !editor->IsShownOnScreen())
        return nullptr;
    editor->SetValue(wxT("alpha bet"));
    return editor;
}

void EditorKeysCloseBook(bool journal, bool onDesktop)
{
    qmBookToolWindow* book = EditorKeysBook(journal);
    EXPECT_TRUE(book && book->CloseBook(true));
    if (onDesktop)
        EditorKeysSetTabs(true);
}

wxRichTextCtrl* EditorKeysOpenSummary()
{
    g_editorKeysOutline = qmProgramShowOutline();
    if (!g_editorKeysOutline)
        return nullptr;
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(g_editorKeysOutline->GetCurrentLevel());
    auto* view = wxDynamicCast(g_editorKeysOutline->GetFirstView(), qmPlotweaveView);
    if (cards.size() != 1u || !view)
        return nullptr;
    cards[0]->SetSummary(wxT("alpha bet"));
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->CloseCardEditors();
    canvas->SetCurrentCard(cards[0], false, true, true);
    canvas->EditCard(cards[0], false);
    qmProgramCommand(kEditorKeysSummaryPane);
    qmSettleWindows();
    qmCardEditorMainTab* tab = view->GetWindows()->GetEditWindows()->GetMainTab();
    wxRichTextCtrl* summary = tab ? tab->GetSummaryCtrl() : nullptr;
    return summary && summary->IsShownOnScreen() ? summary : nullptr;
}

void EditorKeysCloseSummary()
{
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
    g_editorKeysOutline = nullptr;
}
} // namespace

TEST_F(WriterFirstHour, CtrlHAndCtrlMInAnEditorRunTheirMenuCommandsAndTheEditingKeysStillEdit)
{
    const EditorKeysRow rows[] = {
        {"journal page on its tab", [] { return EditorKeysOpenBook(true, false); },
         [] { EditorKeysCloseBook(true, false); }, true},
        {"notebook page on the Home desktop", [] { return EditorKeysOpenBook(false, true); },
         [] { EditorKeysCloseBook(false, true); }, true},
        {"card Summary", [] { return EditorKeysOpenSummary(); }, [] { EditorKeysCloseSummary(); }, false},
    };
    qmMainFrame& frame = qmProgramMainFrame();
    for (const EditorKeysRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        wxRichTextCtrl* editor = row.open();
        ASSERT_TRUE(editor) << "the editor did not show";
        if (EditorKeysBookshelfShown())
            qmProgramCommand(wxID_HELP);
        ASSERT_FALSE(EditorKeysBookshelfShown());
        editor->DiscardEdits();

        // Ctrl+H: the help contents, the words untouched.
        EditorKeysCaretAtEnd(editor);
        ASSERT_EQ(editor, wxWindow::FindFocus());
        qmPressKey('H', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil(EditorKeysBookshelfShown, 50)) << "Ctrl+H showed no help contents";
        EXPECT_EQ(wxT("alpha bet"), editor->GetValue()) << "Ctrl+H edited the text";
        if (EditorKeysBookshelfShown())
            qmProgramCommand(wxID_HELP);
        qmSettleWindows();

        // Ctrl+M: the Backup Manager (its offer of a first file set declined), no new paragraph.
        EditorKeysCaretAtEnd(editor);
        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_NO);
            qmPressKey('M', wxMOD_CONTROL);
            EXPECT_TRUE(qmProgramSettleUntil([&frame] { return frame.m_backupManagerDialog != nullptr; }, 50))
                << "Ctrl+M showed no Backup Manager";
            frame.ShowBackupManager(false, nullptr);
            qmSettleWindows();
            frame.Raise();
            qmProgramSettleUntil([&frame] { return frame.IsActive(); });
        }
        EXPECT_EQ(wxT("alpha bet"), editor->GetValue()) << "Ctrl+M edited the text";
        EXPECT_FALSE(editor->IsModified());

        // The editing keys of their own still edit.
        EditorKeysCaretAtEnd(editor);
        qmPressKey(WXK_BACK);
        EXPECT_EQ(wxT("alpha be"), editor->GetValue()) << "Backspace deleted no character";
        if (row.bookPage)
        {
            // Ctrl+I is Format > Italic: what is typed next is italic, and no tab comes in.
            qmPressKey('I', wxMOD_CONTROL);
            qmTypeText(wxT("z"));
            EXPECT_EQ(wxT("alpha bez"), editor->GetValue()) << "Ctrl+I typed into the text";
            wxRichTextAttr typed;
            ASSERT_TRUE(editor->GetStyle(editor->GetLastPosition() - 1, typed));
            EXPECT_EQ(wxFONTSTYLE_ITALIC, typed.GetFontStyle()) << "Ctrl+I did not apply italic";
            qmPressKey('I', wxMOD_CONTROL);

            qmPressKey(WXK_RETURN);
            qmTypeText(wxT("x"));
            qmPressKey(WXK_TAB);
            qmTypeText(wxT("y"));
            EXPECT_EQ(wxT("alpha bez\nx\ty"), editor->GetValue()) << "Return or Tab did not edit";
        }
        row.close();
        qmSettleWindows();
    }
}
