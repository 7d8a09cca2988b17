#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(RichTextCtrlEx, Builds)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "t");
    auto* container = new wxRichTextEditorContainerWindow(nullptr, frame);
    auto* ctrl = new wxRichTextCtrlEx(container, wxID_ANY);
    container->SetRichTextCtrl(ctrl);
    EXPECT_EQ(ctrl->GetContainerWindow(), container);
    frame->Destroy();
}
