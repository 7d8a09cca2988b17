// The Characters form as the writer fills it from the keyboard: Tab leaves a field for the next one.
#include "inprocess/programsession.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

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
} // namespace

TEST_F(WriterFirstHour, TabInACharactersFieldTakesTheWriterToTheNextField)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    ASSERT_TRUE(windows);
    wxTableViewContainerWindow* pane = windows->GetStandardTablePane(0);
    ASSERT_TRUE(pane);
    qmProgramBringToFront(pane);
    qmSettleWindows();
    wbTableViewContainerSimple* container = pane->GetContainer();
    ASSERT_TRUE(container && container->GetControllerWindow() && container->GetFormWindow());

    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* asked) {
        auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(wxT("Marlowe"));
        return int(wxID_OK);
    });
    wxWindow* add = container->GetControllerWindow()->FindWindow(wbID_ADD_RECORD);
    ASSERT_TRUE(add);
    qmClickWindow(add);
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount());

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
