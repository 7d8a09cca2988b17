#include "controls/spinwidth.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The width the toolkit needs for a spin box with its number field and both arrow buttons.
int SpinWidthNeeded(wxWindow* parent, int minimum, int maximum)
{
    auto* reference = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, minimum, maximum, minimum);
    const int needed = reference->GetBestSize().x;
    reference->Destroy();
    return needed;
}

} // namespace

// A dialog asks for a width; the box is never narrower than that, nor narrower than its buttons need,
// once its sizer has laid it out.
TEST(SpinWidth, KeepsTheArrowButtonsWholeAndTheAskedWidth)
{
    struct Case
    {
        int width;
        int minimum;
        int maximum;
        int initial;
    };
    const Case cases[] = {{0, 0, 100, 0}, {60, 0, 100000, 0}, {80, 0, 10000, 300}, {100, -5, 5, 2}, {600, 1, 1000, 1}};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "spin widths");
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    std::vector<wxSpinCtrl*> spins;
    for (const Case& c : cases)
    {
        wxSpinCtrl* spin = qmCreateSpinCtrl(panel, wxID_ANY, c.width, c.minimum, c.maximum, c.initial);
        sizer->Add(spin, 0, wxALL, 5);
        spins.push_back(spin);
    }
    frame->Fit();
    frame->Layout();
    for (size_t i = 0; i < spins.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.width);
        EXPECT_GE(spins[i]->GetSize().x, c.width);
        EXPECT_GE(spins[i]->GetSize().x, SpinWidthNeeded(panel, c.minimum, c.maximum));
        EXPECT_EQ(c.initial, spins[i]->GetValue());
        EXPECT_EQ(c.minimum, spins[i]->GetMin());
        EXPECT_EQ(c.maximum, spins[i]->GetMax());
    }
    frame->Destroy();
}
