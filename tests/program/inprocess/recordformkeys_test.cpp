// The forms as the writer fills them from the keyboard: Tab leaves a field for the next one, in the
// Characters form and wherever a window holds fields.
#include "inprocess/programsession.h"
#include "inprocess/toolbarclicks.h"
#include "controls/customisabletoolbar.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <tuple>
#include <vector>

namespace
{
void RecordFormTextFields(wxWindow* parent, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* text = wxDynamicCast(child, wxTextCtrl))
        {
            if (text->IsShownOnScreen() && text->IsEditable())
                fields.push_back(text);
            continue;
        }
        RecordFormTextFields(child, fields);
    }
}

// Windows under the top-level window that GTK lets take the focus although they hold windows that take it:
// Tab moving through such a window stops on it and the writer's keys go nowhere.
void RecordFormFocusStoppers(wxWindow* window, wxArrayString& found)
{
    bool childTakesFocus = false;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        // A hidden child holds no field now (the pinboard keeps its note editor hidden between edits).
        childTakesFocus = childTakesFocus || (child->IsShown() && child->AcceptsFocusRecursively());
        RecordFormFocusStoppers(child, found);
    }
    // Windows drawn by the program itself; native containers (a notebook) move the focus their own way.
    if (!childTakesFocus || window->IsTopLevel() || !window->m_wxwindow)
        return;
    for (GtkWidget* widget : {window->m_widget, window->m_wxwindow})
        if (widget && gtk_widget_get_can_focus(widget))
        {
            wxString chain;
            for (wxWindow* up = window; up && !up->IsTopLevel(); up = up->GetParent())
                chain << up->GetClassInfo()->GetClassName() << wxT(" < ");
            found.Add(chain);
            return;
        }
}

// The Characters table's form brought in front and a new record added through its bar with a held click,
// its name answered as the writer types it; null when the form is not there or nothing was asked.
wbTableViewContainerSimple* RecordFormNewCharacter(const wxString& name)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    wxTableViewContainerWindow* pane = windows ? windows->GetStandardTablePane(0) : nullptr;
    if (!pane)
        return nullptr;
    qmProgramBringToFront(pane);
    qmSettleWindows();
    wbTableViewContainerSimple* container = pane->GetContainer();
    wxWindow* add = container && container->GetControllerWindow() && container->GetFormWindow()
                        ? container->GetControllerWindow()->FindWindow(wbID_ADD_RECORD)
                        : nullptr;
    if (!add)
        return nullptr;
    qmDialogAnswerer answers;
    answers.Answer([name](wxDialog* asked) {
        auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(name);
        return int(wxID_OK);
    });
    qmClickWindow(add);
    qmSettleWindows();
    return answers.GetShownCount() == 1 ? container : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, TabInACharactersFieldTakesTheWriterToTheNextField)
{
    wbTableViewContainerSimple* container = RecordFormNewCharacter(wxT("Marlowe"));
    ASSERT_TRUE(container);

    std::vector<wxTextCtrl*> fields;
    RecordFormTextFields(container->GetFormWindow(), fields);
    ASSERT_GE(fields.size(), 2u);
    qmClickWindow(fields[0]);
    qmSettleWindows();
    ASSERT_EQ(fields[0], wxWindow::FindFocus());
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("Ann"));
    qmPressKey(WXK_TAB);
    qmSettleWindows();
    EXPECT_EQ(fields[0]->GetValue(), wxT("Ann"));
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_EQ(fields[1], focus) << "the focus went to "
                                << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing");
    qmTypeText(wxT("Quay"));
    qmSettleWindows();
    EXPECT_EQ(fields[1]->GetValue(), wxT("Quay"));
}

// Every tool's page shown once: no window that merely holds the page's controls stops Tab on itself.
TEST_F(WriterFirstHour, NoWindowHoldingFieldsTakesTheFocusFromTab)
{
    ASSERT_TRUE(qmProgramShowOutline());
    // Home, the outliner, the scrapbook, the journal, the notebook, the pinboard, each brought forward.
    for (int tool : {3500, 3501, 3502, 3503, 3504, 3510})
    {
        qmProgramCommand(tool);
        qmSettleWindows();
    }
    qmProgramCommand(3501);
    qmSettleWindows();
    wxArrayString found;
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            RecordFormFocusStoppers(top, found);
    EXPECT_TRUE(found.empty()) << wxJoin(found, '\n');
}

// With the caret still in a form field, the record edits made there are undone and redone from where the
// writer made them: Edit > Undo and the toolbar's Undo are live and named after the edit, Ctrl+Z takes the
// typed text back (written or not yet), the toolbar's Redo brings it back.
TEST_F(WriterFirstHour, UndoInACharactersFieldTakesTheRecordEditBack)
{
    wbTableViewContainerSimple* container = RecordFormNewCharacter(wxT("Vance"));
    ASSERT_TRUE(container);
    std::vector<wxTextCtrl*> fields;
    RecordFormTextFields(container->GetFormWindow(), fields);
    ASSERT_GE(fields.size(), 2u);
    wxTextCtrl* field = fields[1];
    const wxString before = field->GetValue();

    qmMainFrame& frame = qmProgramMainFrame();
    const auto undoState = [&](int id) {
        qmProgramUpdateWindowUI(&frame);
        frame.DoMenuUpdates();
        wxMenuItem* item = frame.GetMenuBar()->FindItem(id);
        return std::make_tuple(item && item->IsEnabled(), item ? wxMenuItem::GetLabelText(item->GetItemLabel()) : wxString(),
                               frame.m_mainToolBar && frame.m_mainToolBar->GetToolEnabled(id));
    };

    // A typed text written to the record (Tab), the caret brought back into the field.
    qmClickWindow(field);
    qmSettleWindows();
    qmPressKey(WXK_END);
    qmTypeText(wxT("Stan"));
    qmPressKey(WXK_TAB);
    qmSettleWindows();
    qmClickWindow(field);
    qmSettleWindows();
    ASSERT_EQ(field, wxWindow::FindFocus());
    ASSERT_EQ(before + wxT("Stan"), field->GetValue());
    const auto [undoLive, undoLabel, undoTool] = undoState(wxID_UNDO);
    EXPECT_TRUE(undoLive) << "Edit > Undo is greyed in the field";
    EXPECT_TRUE(undoLabel.StartsWith(wxT("Undo Edit "))) << undoLabel;
    EXPECT_TRUE(undoTool) << "the toolbar's Undo is greyed in the field";
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return field->GetValue() == before; })) << field->GetValue();
    EXPECT_TRUE(std::get<2>(undoState(wxID_REDO))) << "the toolbar's Redo is greyed after the undo";
    ASSERT_TRUE(qmClickToolBarTool(frame.m_mainToolBar, wxID_REDO));
    EXPECT_TRUE(qmProgramSettleUntil([&] { return field->GetValue() == before + wxT("Stan"); })) << field->GetValue();

    // A typed text not yet written: Ctrl+Z takes it back at once, the caret still in the field.
    qmClickWindow(field);
    qmSettleWindows();
    qmPressKey(WXK_END);
    qmTypeText(wxT("ley"));
    qmSettleWindows();
    ASSERT_EQ(before + wxT("Stanley"), field->GetValue());
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] { return field->GetValue() == before + wxT("Stan"); })) << field->GetValue();
    EXPECT_EQ(field, wxWindow::FindFocus());
    qmProgramOutline()->Modify(false);
}

namespace
{
// The choices, combo boxes and number fields of a form, as the writer sees them.
void RecordFormValueFields(wxWindow* parent, std::vector<wxWindow*>& fields)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (wxDynamicCast(child, wxChoice) || wxDynamicCast(child, wxComboBox) || wxDynamicCast(child, wxSpinCtrl))
        {
            if (child->IsShownOnScreen())
                fields.push_back(child);
            continue;
        }
        RecordFormValueFields(child, fields);
    }
}

// The innermost window of the display at a point given in the window's own coordinates: where the X server
// delivers the pointer's events. The point is answered in that window's coordinates.
GdkWindow* RecordFormWindowAt(GdkWindow* window, int& x, int& y)
{
    for (GList* node = gdk_window_peek_children(window); node; node = node->next)
    {
        auto* child = static_cast<GdkWindow*>(node->data);
        int left = 0, top = 0;
        gdk_window_get_position(child, &left, &top);
        if (gdk_window_is_visible(child) && x >= left && y >= top && x < left + gdk_window_get_width(child) &&
            y < top + gdk_window_get_height(child))
        {
            x -= left;
            y -= top;
            return RecordFormWindowAt(child, x, y);
        }
    }
    return window;
}

// What the field shows: a choice's row, a combo box's words, a number field's number.
wxString RecordFormValueOf(wxWindow* field)
{
    if (auto* combo = wxDynamicCast(field, wxComboBox))
        return combo->GetValue();
    if (auto* choice = wxDynamicCast(field, wxChoice))
        return wxString::Format(wxT("%d"), choice->GetSelection());
    if (auto* spin = wxDynamicCast(field, wxSpinCtrl))
        return wxString::Format(wxT("%d"), spin->GetValue());
    return wxString();
}

// One turn of the wheel down over the middle of the window, given to the window the pointer is over, as the
// X server gives it.
void RecordFormWheelDown(wxWindow* window)
{
    wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    ASSERT_TRUE(top);
    GdkWindow* topWindow = gtk_widget_get_window(top->m_widget);
    ASSERT_TRUE(topWindow);
    const wxPoint middle = window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    int originX = 0, originY = 0;
    gdk_window_get_origin(topWindow, &originX, &originY);
    int x = middle.x - originX, y = middle.y - originY;
    GdkWindow* target = RecordFormWindowAt(topWindow, x, y);
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(target));
    event->scroll.send_event = TRUE;
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = x;
    event->scroll.y = y;
    event->scroll.direction = GDK_SCROLL_DOWN;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(target))));
    gtk_main_do_event(event);
    gdk_event_free(event);
}
} // namespace

// The wheel turned over the form's choices and number fields while the writer scrolls down the form: no
// field takes another value (an empty Gender became "Male" and was saved with the project).
TEST_F(WriterFirstHour, TheWheelOverAFormsChoicesChangesNoValue)
{
    wbTableViewContainerSimple* container = RecordFormNewCharacter(wxT("Wheeler"));
    ASSERT_TRUE(container);
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    std::vector<wxWindow*> fields;
    RecordFormValueFields(container->GetFormWindow(), fields);
    ASSERT_FALSE(fields.empty()) << "the Characters form shows no choice";
    document->Modify(false);
    for (wxWindow* field : fields)
    {
        SCOPED_TRACE(field->GetClassInfo()->GetClassName());
        const wxString before = RecordFormValueOf(field);
        RecordFormWheelDown(field);
        qmSettleWindows();
        EXPECT_EQ(before, RecordFormValueOf(field)) << "the wheel changed the field";
    }
    EXPECT_FALSE(document->IsModified()) << "the wheel changed the record";
}
