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
#include <wx/menu.h>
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
        childTakesFocus = childTakesFocus || child->AcceptsFocusRecursively();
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
