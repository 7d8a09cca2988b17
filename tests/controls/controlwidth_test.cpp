#include "controls/controlwidth.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>

// A box asked for at a width its entries do not fit in widens until its widest entry shows beside the
// drop-down button; a box already wide enough keeps the width asked for.
TEST(ControlWidth, ABoxWidensToShowItsWidestEntryAndNoMore)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "box widths");
    auto* panel = new wxPanel(frame);
    wxArrayString sizes;
    for (int size = 5; size <= 30; ++size)
        sizes.Add(wxString::Format("%d", size));
    const wxArrayString faces = wxSplit("Sans,Serif,Monospace", ',');
    struct Case
    {
        int width;
        wxArrayString entries;
        bool readOnly;
        bool widens;
    };
    const Case cases[] = {
        {50, sizes, true, true},
        {50, sizes, false, true},
        {40, wxSplit("100%,300%,Fit window", ','), false, true},
        {300, faces, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        auto* box = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(c.width, -1), c.entries,
                                   c.readOnly ? wxCB_READONLY : 0);
        box->SetSelection(0);
        // The toolkit's own width for the box with these entries: the widest one beside the button.
        auto* reference = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, c.entries,
                                         c.readOnly ? wxCB_READONLY : 0);
        const int needed = reference->GetBestSize().x;
        reference->Destroy();

        EXPECT_EQ(c.widens, qmWidenToShowEntries(box, c.width));
        EXPECT_EQ(std::max(c.width, needed), box->GetSize().x);
        EXPECT_EQ(box->GetSize().x, box->GetMinSize().x) << "a sizer or tool bar would squeeze it back";
        EXPECT_FALSE(qmWidenToShowEntries(box, c.width)) << "a second call changes nothing";
    }
    EXPECT_FALSE(qmWidenToShowEntries(nullptr, 50));
    frame->Destroy();
}
