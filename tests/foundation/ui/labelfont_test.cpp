#include "foundation/ui/labelfont.h"

#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// The label's text in its own font: the widest line and the lines' height.
wxSize LabelFontTextSize(wxControl* label)
{
    wxSize size;
    for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0'))
    {
        const wxSize extent = label->GetTextExtent(line);
        size.x = std::max(size.x, extent.x);
        size.y += extent.y;
    }
    return size;
}

// The part of the window that its parents let show: its rectangle cut by each parent's client area up to
// its top-level window.
wxRect LabelFontShownRect(wxWindow* window)
{
    wxRect shown = window->GetScreenRect();
    for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent())
    {
        shown.Intersect(wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize()));
        if (parent->IsTopLevel())
            break;
    }
    return shown;
}
} // namespace

// A dialog with a first size of its own, sized by its sizer before it is first shown as the program's
// dialogs are, with the labels on a notebook page. The sizer must see each label's text in the font given
// after the label was made: under a window manager the dialog keeps the size it was given then, and a bold
// heading measured in the plain font is cut off at its end.
TEST(LabelFont, ALabelGivenAnotherFontIsMeasuredInItBeforeItsDialogShows)
{
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxFont bold(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD);
    const wxFont large(gui.GetPointSize() * 2, gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD);
    struct Case
    {
        const char* what;
        std::function<wxControl*(wxWindow*)> make;
        wxFont font;
    };
    const Case cases[] = {
        {"bold heading",
         [](wxWindow* p) {
             return new wxStaticText(p, wxID_STATIC,
                                     "Specify how quotation marks will be replaced as you type, in each document.");
         },
         bold},
        {"large heading", [](wxWindow* p) { return new wxStaticText(p, wxID_STATIC, "Names of places and people"); },
         large},
        {"two lines", [](wxWindow* p) { return new wxStaticText(p, wxID_STATIC, "Short\nA much longer second line"); },
         bold},
        {"mnemonic", [](wxWindow* p) { return new wxStaticText(p, wxID_STATIC, "&Auto-replace items as you type:"); },
         bold},
        {"button", [](wxWindow* p) { return new wxButton(p, wxID_ANY, "Reset to the default settings"); }, bold},
    };
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "label fonts", wxDefaultPosition, wxSize(267, 185),
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* top = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(top);
    auto* notebook = new wxNotebook(dialog, wxID_ANY);
    top->Add(notebook, 1, wxEXPAND);
    auto* page = new wxPanel(notebook);
    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    std::vector<wxControl*> labels;
    for (const Case& c : cases)
    {
        wxControl* label = c.make(page);
        qmSetLabelFont(label, c.font);
        column->Add(label, 0, wxALL, 5);
        labels.push_back(label);
    }
    notebook->AddPage(page, "Page");
    top->SetSizeHints(dialog);
    for (size_t i = 0; i < labels.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const wxSize text = LabelFontTextSize(labels[i]);
        EXPECT_EQ(cases[i].font, labels[i]->GetFont());
        EXPECT_GE(labels[i]->GetBestSize().x, text.x);
        EXPECT_GE(labels[i]->GetBestSize().y, text.y);
        EXPECT_GE(dialog->GetClientSize().x, text.x) << "the dialog opens narrower than the label";
    }

    dialog->Centre();
    qmRunModalWithRealEvents(*dialog, [&](wxDialog& shown) {
        qmSettleWindows();
        for (size_t i = 0; i < labels.size(); ++i)
        {
            SCOPED_TRACE(cases[i].what);
            const wxSize text = LabelFontTextSize(labels[i]);
            EXPECT_GE(LabelFontShownRect(labels[i]).width, text.x);
            EXPECT_GE(LabelFontShownRect(labels[i]).height, text.y);
        }
        shown.EndModal(wxID_OK);
    });

    // A later text is measured afresh, not held to the first one's size.
    auto* heading = static_cast<wxStaticText*>(labels[1]);
    const int before = heading->GetBestSize().x;
    heading->SetLabel("Names of places, people and every kind of thing");
    EXPECT_GT(heading->GetBestSize().x, before);
    dialog->Destroy();
}
