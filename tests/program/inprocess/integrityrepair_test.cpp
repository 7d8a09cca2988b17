// A writer's edit leaves the chapters' column ranges broken; the "Internal Integrity Problem" dialog
// shows, and Fix repairs them. The card sheet is drawn again at once, its chapter boundary where the
// repaired ranges put it, not where it stood before until the next click on the sheet.
#include "inprocess/programsession.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/integrityproblemdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/region.h>

TEST_F(WriterFirstHour, FixingABrokenStructureRedrawsTheCardSheet)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetCurrentEditorWindow());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    qmPlotweaveSheet* sheet = document->GetCurrentSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(2, sheet->GetLevelCount()) << "Chapter and Scene";
    qmProgramNewCards(5);
    const int scenes = sheet->GetLevel(1)->GetColumns().GetCount();
    ASSERT_GE(scenes, 5);

    // Two chapters whose ranges overlap at the third scene, as a damaged file or a faulty edit leaves them.
    qmPlotweaveColumns& chapters = sheet->GetLevel(0)->GetColumns();
    chapters.SetCount(2);
    chapters.SetColumnRange(0, qmColumnRange(0, 2));
    chapters.SetColumnRange(1, qmColumnRange(2, scenes - 1));
    canvas->Refresh();
    qmSettleWindows();

    // What the canvas repaints from the moment the writer presses Fix.
    wxRegion repainted;
    bool watching = false;
    const auto onPaint = [&](wxPaintEvent& event) {
        if (watching)
            repainted.Union(canvas->GetUpdateRegion());
        event.Skip();
    };
    canvas->Bind(wxEVT_PAINT, onPaint);
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
            ASSERT_TRUE(wxDynamicCast(&shown, qmIntegrityProblemDialog)) << shown.GetClassInfo()->GetClassName();
            EXPECT_EQ(_("Internal Integrity Problem"), shown.GetTitle());
            qmSettleWindows();
            watching = true;
            qmClickWindow(shown.FindWindow(wxID_OK));
            qmSettleWindows();
        });
        const wxPoint empty = qmProgramEmptyCell(canvas, document, document->GetCurrentLevel());
        ASSERT_NE(wxDefaultPosition, empty);
        qmClickWindow(canvas, empty);
        qmSettleWindows();
        qmPressKey('C', wxMOD_SHIFT | wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return answers.GetShownCount() == 1u; })) << "no dialog showed";
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }

    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    EXPECT_EQ(0, chapters.GetColumnRange(0).GetLow());
    EXPECT_EQ(chapters.GetColumnRange(0).GetHigh() + 1, chapters.GetColumnRange(1).GetLow())
        << "the second chapter begins after the first";
    // The whole sheet in view is drawn again, not only what the closing dialog uncovered.
    const wxRect client(canvas->GetClientSize());
    EXPECT_TRUE(qmProgramWaitUntil([&] { return repainted.Contains(client) == wxInRegion; }, 5000))
        << "the sheet kept the broken boundary on screen; repainted " << repainted.GetBox().x << ","
        << repainted.GetBox().y << " " << repainted.GetBox().width << "x" << repainted.GetBox().height << " of "
        << client.width << "x" << client.height;
    canvas->Unbind(wxEVT_PAINT, onPaint);
}
