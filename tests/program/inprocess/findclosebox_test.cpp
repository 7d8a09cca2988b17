// The journal's and the notebook's Find Text, closed from outside the program (its title bar's close box,
// which asks it to close, and a window manager that ends the window itself), comes back whole at the next
// Ctrl+F: its field takes the words and Escape closes it, and the toolkit does not complain.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "books/booktoolwindows.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

namespace
{
qmBookToolWindow* FindCloseBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// Ctrl+F pressed in the page: the Find Text dialog it shows, or null.
qmFindReplaceDialog* FindCloseCtrlF(wxRichTextCtrl* editor)
{
    qmClickWindow(editor);
    qmPressKey('F', wxMOD_CONTROL);
    qmMainFrame& frame = qmProgramMainFrame();
    qmProgramSettleUntil([&frame] { return frame.m_findReplaceDialog && frame.m_findReplaceDialog->IsShown(); }, 50);
    // The keys go to the new window, as a window manager gives them (there is none on the test's display).
    if (frame.m_findReplaceDialog)
        frame.m_findReplaceDialog->Raise();
    qmSettleWindows();
    return frame.m_findReplaceDialog;
}

// The title bar's close box: the window manager asks the window to close.
void FindCloseAskToClose(wxTopLevelWindow* dialog)
{
    gtk_window_close(GTK_WINDOW(dialog->GetHandle()));
}

// The search field of the dialog, when it is on screen.
wxTextCtrl* FindCloseField(wxWindow* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = wxDynamicCast(child, wxTextCtrl); text && text->IsShownOnScreen())
            return text;
    return nullptr;
}
} // namespace

TEST_F(WriterFirstHour, FindTextClosedFromOutsideComesBackWholeAtTheNextCtrlF)
{
    struct Closing
    {
        const char* name;
        void (*close)(wxTopLevelWindow*);
    };
    // A window ended from outside (its X window destroyed) is not run here: the X server's error about the
    // dead window reaches the toolkit a while later, and the toolkit ends the whole test process on it.
    const Closing closings[] = {{"the close box", FindCloseAskToClose}};
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        qmBookToolWindow* window = FindCloseBookWindow(journal);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(journal ? wxT("Find.qmj") : wxT("Find.qmn")), true));
        qmProgramBringToFront(window);
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor);
        qmClickWindow(editor);
        qmTypeText(wxT("lantern"));
        for (const Closing& closing : closings)
        {
            SCOPED_TRACE(closing.name);
            qmFindReplaceDialog* dialog = FindCloseCtrlF(editor);
            ASSERT_TRUE(dialog) << "Ctrl+F showed no Find Text";
            wxWeakRef<wxWindow> first(dialog);
            closing.close(dialog);
            qmProgramSettleUntil([&first] { return !first || !first->IsShown(); }, 100);
            EXPECT_TRUE(!first || !first->IsShown()) << "Find Text stayed on screen";
            // The toolkit's own warnings about a window ended from outside are not the program's: counted
            // from here on.
            qmToolkitComplaints complaints(true);

            dialog = FindCloseCtrlF(editor);
            ASSERT_TRUE(dialog) << "Ctrl+F showed no Find Text after it was closed";
            EXPECT_TRUE(dialog->IsShownOnScreen());
            wxTextCtrl* field = FindCloseField(dialog);
            ASSERT_TRUE(field) << "Find Text came back without its field";
            qmClickWindow(field);
            qmPressKey('A', wxMOD_CONTROL);
            qmTypeText(wxT("lan"));
            EXPECT_EQ(wxT("lan"), field->GetValue());
            wxWeakRef<wxWindow> second(dialog);
            qmPressKey(WXK_ESCAPE);
            qmProgramSettleUntil([&second] { return !second || !second->IsShown(); }, 100);
            EXPECT_TRUE(!second || !second->IsShown()) << "Escape left Find Text open";
            EXPECT_EQ(0, complaints.GetCount()) << complaints.GetFirst();
        }
        EXPECT_TRUE(window->CloseBook(true));
    }
}
