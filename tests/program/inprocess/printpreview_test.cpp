// Every print preview of the program comes up as a window the writer can use: large enough for a page
// and its toolbar, over the main window rather than in the screen's corner, and without a toolkit
// complaint on the way (the preview used to be shown before it had a size, and GTK laid its buttons out
// at a placeholder size).
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "support/tempdir.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>

namespace
{
wxPreviewFrame* PrintPreviewShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = wxDynamicCast(window, wxPreviewFrame); frame && frame->IsShown() && !frame->IsBeingDeleted())
            return frame;
    return nullptr;
}
} // namespace

TEST_F(WriterFirstHour, PrintPreviewsComeUpLargeOverTheMainWindowWithoutToolkitComplaints)
{
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    ASSERT_TRUE(printing);
    qmTempDir dir;
    const wxString page = dir.Write("page.htm", "<html><body><h3>A storm</h3><p>The harbour at night.</p></body></html>");
    const wxRect main = qmProgramMainFrame().GetScreenRect();

    // The outline's reports, the books, the pinboard and the scrapbook all preview through this printer.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        qmToolkitComplaints complaints;
        ASSERT_TRUE(printing->PreviewFile(page));
        ASSERT_TRUE(qmProgramSettleUntil([] { return PrintPreviewShown() != nullptr; }));
        qmProgramSettleUntil([] { return false; }, 10);
        wxPreviewFrame* preview = PrintPreviewShown();
        ASSERT_TRUE(preview);
        const wxRect rect = preview->GetScreenRect();
        // A page at a readable zoom beside the toolbar's controls at their own sizes.
        EXPECT_GE(rect.width, 700);
        EXPECT_GE(rect.height, 560);
        EXPECT_TRUE(rect.Intersects(main)) << "the preview lies away from the main window";
        EXPECT_NE(rect.GetPosition(), wxPoint(0, 0));
        preview->Close(true);
        qmProgramSettleUntil([] { return PrintPreviewShown() == nullptr; });
        EXPECT_EQ(complaints.GetCount(), 0) << complaints.GetFirst();
    }
}
