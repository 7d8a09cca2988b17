// The value boxes on the tool bars show their value. The journal's text-size box was made 50 pixels wide,
// and GTK's drop-down button took all of it: the box stood empty beside "Normal" and "Sans", and the writer
// saw the size at the caret only by opening the list.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toolbar.h>

#include <gtk/gtk.h>

#include <vector>

namespace
{
qmBookToolWindow* ValueBoxesJournal()
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The room the box's text field has for its text, as the toolkit lays it out: the field's width less its
// padding and border (the drop-down button beside it takes the rest of the box).
int ValueBoxesTextRoom(wxComboBox* box)
{
    GtkWidget* combo = box->GetHandle();
    GtkWidget* entry = combo && GTK_IS_BIN(combo) ? gtk_bin_get_child(GTK_BIN(combo)) : nullptr;
    if (!entry || !GTK_IS_ENTRY(entry))
        return -1;
    GtkAllocation allocation;
    gtk_widget_get_allocation(entry, &allocation);
    GtkStyleContext* style = gtk_widget_get_style_context(entry);
    GtkBorder padding;
    GtkBorder border;
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    return allocation.width - padding.left - padding.right - border.left - border.right;
}

// Every combo box on a tool bar that the screen shows now, in any window of the program.
void ValueBoxesCollect(wxWindow* window, std::vector<wxComboBox*>& boxes)
{
    for (wxWindow* child : window->GetChildren())
    {
        auto* box = wxDynamicCast(child, wxComboBox);
        if (box && wxDynamicCast(box->GetParent(), wxToolBar) && box->IsShownOnScreen())
            boxes.push_back(box);
        ValueBoxesCollect(child, boxes);
    }
}

wxString ValueBoxesUnreadable()
{
    wxString unreadable;
    std::vector<wxComboBox*> boxes;
    for (wxWindow* top : wxTopLevelWindows)
        ValueBoxesCollect(top, boxes);
    for (wxComboBox* box : boxes)
    {
        const wxString value = box->GetValue();
        const int room = ValueBoxesTextRoom(box);
        if (!value.empty() && room < box->GetTextExtent(value).x)
            unreadable += wxString::Format(wxT("box %d shows %d of the %d pixels of \"%s\"\n"), box->GetId(), room,
                                           box->GetTextExtent(value).x, value);
    }
    return unreadable;
}
} // namespace

TEST_F(WriterFirstHour, TheJournalsSizeBoxShowsTheSizeAtTheCaret)
{
    qmBookToolWindow* window = ValueBoxesJournal();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Sizes.qmj")), true));
    qmProgramCommand(3503);
    qmSettleWindows();
    qmRichTextEditorContainerWindow* container = window->GetContainerWindow();
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    ASSERT_TRUE(container && editor);
    wxComboBox* sizeBox = container->GetSizeBox();
    ASSERT_TRUE(sizeBox) << "the journal's toolbar has no size box";
    ASSERT_TRUE(sizeBox->IsShownOnScreen()) << "the box is hidden";

    qmClickWindow(editor);
    qmTypeText(wxT("Harbour lights"));
    qmSettleWindows();
    wxRichTextAttr style;
    ASSERT_TRUE(editor->GetStyle(editor->GetInsertionPoint() - 1, style) && style.HasFontSize());
    // The box shows sizes as the writer chose them, less the pane's offset: 12 on a new page.
    const wxString size = wxString::Format(wxT("%d"), style.GetFontSize() - container->GetFontSizeOffset());
    EXPECT_EQ(wxT("12"), size);
    EXPECT_TRUE(qmProgramSettleUntil([sizeBox, size] { return sizeBox->GetValue() == size; }, 50))
        << "the box says \"" << sizeBox->GetValue() << "\" at a caret in " << size << " point text";
    EXPECT_GE(ValueBoxesTextRoom(sizeBox), sizeBox->GetTextExtent(size).x)
        << "the box is " << sizeBox->GetSize().x << " pixels wide";
    EXPECT_GE(ValueBoxesTextRoom(sizeBox), sizeBox->GetTextExtent(wxT("30")).x) << "the widest size is cut";
}

// The outliner with a project, the journal, the notebook and the pinboard each in front in turn.
TEST_F(WriterFirstHour, EveryValueBoxOnTheToolBarsShowsItsValueWhole)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    qmSettleWindows();
    EXPECT_EQ(wxString(), ValueBoxesUnreadable()) << "with the outliner in front";

    for (int tool : {3503, 3504})
    {
        qmProgramCommand(tool);
        qmSettleWindows();
        EXPECT_EQ(wxString(), ValueBoxesUnreadable()) << "with tool " << tool << " in front";
    }

    ASSERT_TRUE(qmProgramCommand(3510));
    qmPinboardWindow* pinboard = qmProgramPinboardWindow();
    ASSERT_TRUE(pinboard);
    ASSERT_TRUE(qmProgramNewPinboard(pinboard, qmProgramHomeDir().File(wxT("Boxes.qmp"))));
    qmSettleWindows();
    EXPECT_EQ(wxString(), ValueBoxesUnreadable()) << "with the pinboard in front";
    qmProgramSaveAndCloseAll();
}
