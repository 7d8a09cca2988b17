// View > Auto-Replace Preferences... has only a Close button. Close keeps what the writer ticked or
// unticked; the title bar's close box and Escape leave the dialog with the three check boxes as they were
// (the list's edits are in the rules at once however it is closed). The toolkit took the close box and
// Escape for a click on Close, so unticking "Enable auto-replace" and closing the box turned it off.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "richtext/objects/autoreplace.h"
#include "richtext/objects/autoreplacedialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>

#include <gtk/gtk.h>

namespace
{
const int kAutoReplacePreferences = 14019;

// The journal's page editor, on screen, with the words typed into it; what the page shows then.
wxString AutoReplaceClosingTyped(const wxString& words)
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    auto* window = container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow)
                             : nullptr;
    wxRichTextCtrl* editor = window ? window->GetRichTextEditor() : nullptr;
    if (!editor)
        return wxT("(no journal page)");
    qmClickWindow(editor);
    qmPressKey('A', wxMOD_CONTROL);
    qmPressKey(WXK_DELETE);
    qmTypeText(words);
    qmSettleWindows();
    return editor->GetValue();
}
} // namespace

TEST_F(WriterFirstHour, OnlyCloseKeepsAnUntickedAutoReplaceTheCloseBoxAndEscapeLeaveItOn)
{
    wxRichTextAutoReplaceDatabase* rules = wxRichTextAutoReplaceDatabase::GetGlobalDatabase();
    ASSERT_TRUE(rules);
    qmBookToolWindow* journal = wxDynamicCast(
        qmGetToolWindowHooks().GetBookWindow(qmProgramMainFrame().GetJournalContainer()), qmBookToolWindow);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->OpenBook(qmProgramHomeDir().File(wxT("Replace.qmj")), true));
    ASSERT_TRUE(qmProgramCommand(3503));
    qmSettleWindows();
    ASSERT_TRUE(rules->GetProperties().GetAutoReplaceEnabled());
    ASSERT_EQ(wxString(wxT("a \u00A9 ")), AutoReplaceClosingTyped(wxT("a (c) ")));

    struct Closing
    {
        const char* name;
        std::function<void(wxDialog&)> close;
        bool keepsUntick;
    };
    const Closing closings[] = {
        {"the title bar's close box", [](wxDialog& dialog) { gtk_window_close(GTK_WINDOW(dialog.GetHandle())); },
         false},
        {"Escape", [](wxDialog&) { qmPressKey(WXK_ESCAPE); }, false},
        {"Close", [](wxDialog& dialog) { qmClickWindow(dialog.FindWindow(wxID_OK)); }, true},
    };
    for (const Closing& closing : closings)
    {
        SCOPED_TRACE(closing.name);
        bool unticked = false;
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&closing, &unticked](wxDialog& dialog) {
            auto* enable = wxDynamicCast(dialog.FindWindow(wxRichTextAutoReplaceEditorDialog::ID_ENABLE), wxCheckBox);
            if (!enable)
                return;
            qmClickWindow(enable);
            unticked = !enable->GetValue();
            closing.close(dialog);
            qmProgramSettleUntil([&dialog] { return !dialog.IsModal(); }, 100);
        });
        ASSERT_TRUE(qmProgramCommand(kAutoReplacePreferences));
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount());
        ASSERT_TRUE(unticked) << "the click did not untick Enable auto-replace";

        EXPECT_EQ(!closing.keepsUntick, rules->GetProperties().GetAutoReplaceEnabled());
        EXPECT_EQ(wxString(closing.keepsUntick ? wxT("a (c) ") : wxT("a \u00A9 ")),
                  AutoReplaceClosingTyped(wxT("a (c) ")));
    }
    // Ticked again and closed with Close: on again, in the rules and in their file, for what follows.
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
            if (wxWindow* enable = dialog.FindWindow(wxRichTextAutoReplaceEditorDialog::ID_ENABLE))
                qmClickWindow(enable);
            qmClickWindow(dialog.FindWindow(wxID_OK));
            qmProgramSettleUntil([&dialog] { return !dialog.IsModal(); }, 100);
        });
        ASSERT_TRUE(qmProgramCommand(kAutoReplacePreferences));
        qmSettleWindows();
    }
    EXPECT_TRUE(rules->GetProperties().GetAutoReplaceEnabled());
    EXPECT_EQ(wxString(wxT("a \u00A9 ")), AutoReplaceClosingTyped(wxT("a (c) ")));
    EXPECT_TRUE(journal->CloseBook(true));
}
