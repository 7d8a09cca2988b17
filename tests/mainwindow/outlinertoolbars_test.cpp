// The outliner's card text toolbars with the program's artwork: every tool the card content and notes panes
// register has a picture in it.
#include "app/artwork.h"
#include "outline/cards/contentwindow.h"
#include "toolhost/editorpanes.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolbardefaults.h"
#include "controls/toolbarcustomisation.h"

#include <gtest/gtest.h>

namespace
{
const qmArtworkList* g_scriptElementsTestArtwork = nullptr;
wxBitmap ScriptElementsTestFindArtwork(const wxString& id)
{
    return g_scriptElementsTestArtwork ? g_scriptElementsTestArtwork->GetBitmap(id) : wxNullBitmap;
}
} // namespace

// The card content and notes panes' toolbars as the program registers them at start-up: their default tools
// are installed before the application runs, and every tool has a picture once the program's artwork is there
// (a tool without one stopped the program at start-up). The notes toolbar is the card content's without the
// script element tool.
TEST(CardScriptElements, TheTextPaneToolbarsHaveTheirToolsAndEveryToolAPicture)
{
    const struct
    {
        const char* name;
        int firstTextSizeIndex;
    } toolbars[] = {{"Card Content", 1}, {"Notes Text Editor", 0}};
    qmArtworkList artwork;
    artwork.Fill();
    g_scriptElementsTestArtwork = &artwork;
    qmArtworkBitmapFinder previous = qmSetArtworkBitmapFinder(&ScriptElementsTestFindArtwork);
    for (const auto& toolbar : toolbars)
    {
        SCOPED_TRACE(toolbar.name);
        qmToolBarDefaultItems filler = qmGetToolBarDefaultItems(toolbar.name);
        ASSERT_TRUE(filler);
        wxToolBarCustomisationInfo info(toolbar.name);
        filler(info);

        const int sizeTool = toolbar.firstTextSizeIndex;
        ASSERT_GT(info.GetItemCount(), sizeTool + 2);
        if (sizeTool == 1)
            EXPECT_EQ(info.GetItem(0)->GetId(), int(qmID_SCRIPT_ELEMENT_TOOL));
        EXPECT_EQ(info.GetItem(sizeTool)->GetId(), int(ID_QM_TEXT_SIZE_TOOL));
        EXPECT_EQ(info.GetItem(sizeTool)->GetName(), "Overall text appearance");
        EXPECT_TRUE(info.GetItem(sizeTool + 1)->IsSeparator());
        for (int i = 0; i < info.GetItemCount(); i++)
        {
            const wxToolBarCustomisationInfoItem* item = info.GetItem(i);
            if (item->GetType() == wxTOOLBAR_CUSTOMISATION_TOOL)
                EXPECT_TRUE(item->HasBitmap()) << item->GetName();
        }
        EXPECT_EQ(info.GetItem(sizeTool)->GetBitmaps().GetBitmap(wxSize(16, 16)).GetSize(), wxSize(16, 16));
    }
    qmSetArtworkBitmapFinder(previous);
    g_scriptElementsTestArtwork = nullptr;
}
