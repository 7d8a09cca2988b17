#include "controls/droptargetnotebook.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

struct NotebookFrame
{
    NotebookFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Notebooks");
        target = new pvDropTargetNotebook(frame, wxID_ANY);
        single = new wxAuiNotebook(frame, wxID_ANY);
        pair = new wxAuiNotebook(frame, wxID_ANY);
        single->AddPage(new wxPanel(single, 7001), "Only");
        pair->AddPage(new wxPanel(pair, 7002), "First");
        pair->AddPage(new wxPanel(pair, 7003), "Second");
    }
    ~NotebookFrame() { frame->Destroy(); }

    // Asks the target about a tab dragged from the source; the event starts with the opposite
    // answer, so that the result shows the handler wrote it.
    bool Drop(wxAuiNotebook* source, int index, bool startAllowed)
    {
        wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_ALLOW_DND, target->GetId());
        event.SetEventObject(source);
        event.SetOldSelection(index);
        event.SetSelection(index);
        if (startAllowed)
            event.Allow();
        else
            event.Veto();
        target->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }

    wxFrame* frame;
    pvDropTargetNotebook* target;
    wxAuiNotebook* single;
    wxAuiNotebook* pair;
};

} // namespace

TEST(DropTargetNotebook, ManagerFlagsAreLiveResizeFadeTransparentHintAndFloating)
{
    NotebookFrame f;
    EXPECT_EQ(f.target->GetAuiManager().GetFlags(), 0x1C9u);
    EXPECT_TRUE(f.target->GetAcceptedIds().empty());
}

TEST(DropTargetNotebook, AcceptsListedPagesFromNotebooksWithMoreThanOnePage)
{
    struct Row
    {
        bool fromPair; // else from the single-page notebook
        int index;
        bool listed;
        bool allowed;
    };
    const Row rows[] = {
        {true, 1, true, true},    // listed page from a notebook of two
        {true, 0, false, false},  // not listed
        {false, 0, true, false},  // listed, but the source would be left empty
        {false, 0, false, false},
        {true, 5, true, false},   // no such page
    };
    for (const Row& row : rows)
    {
        NotebookFrame f;
        wxAuiNotebook* source = row.fromPair ? f.pair : f.single;
        if (row.listed)
        {
            f.target->GetAcceptedIds().Add(7001);
            f.target->GetAcceptedIds().Add(7003);
        }
        for (bool start : {true, false})
        {
            SCOPED_TRACE(testing::Message() << row.fromPair << " " << row.index << " " << row.listed << " " << start);
            EXPECT_EQ(f.Drop(source, row.index, start), row.allowed);
        }
    }
}
