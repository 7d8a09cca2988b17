// A heading in a font of its own (bold, larger) shows whole when its dialog opens. The dialogs were sized
// by their sizers before GTK measured the bold face, so "Auto-replace replaces text as you type." opened as
// "Auto-replace replaces text as you" until the writer dragged the dialog wider. The sizes are read as the
// dialog is about to show: under a window manager nothing lays it out again afterwards.
#include "inprocess/programsession.h"
#include "inprocess/menudialogs.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const int kHeadingsAutoReplacePreferences = 14019;

// The width the label's text takes in the label's own font, its widest line.
int HeadingsTextWidth(wxStaticText* label)
{
    int width = 0;
    for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0'))
        width = std::max(width, label->GetTextExtent(line).x);
    return width;
}

// Whether the label shows with the dialog: neither it nor a window between it and the dialog is hidden
// (a notebook page behind another counts as showing; its tab brings it forward).
bool HeadingsWillShow(wxWindow* label, wxDialog& dialog)
{
    for (wxWindow* window = label; window && window != &dialog; window = window->GetParent())
        if (!window->IsShown() && !wxDynamicCast(window->GetParent(), wxBookCtrlBase))
            return false;
    return true;
}

void HeadingsCollect(wxWindow* window, std::vector<wxStaticText*>& labels)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* label = wxDynamicCast(child, wxStaticText))
            labels.push_back(label);
        HeadingsCollect(child, labels);
    }
}

// The labels of the dialog in a font other than their window's that it would open too narrow for.
void HeadingsFindCut(wxDialog& dialog, std::vector<wxString>& cut)
{
    std::vector<wxStaticText*> labels;
    HeadingsCollect(&dialog, labels);
    for (wxStaticText* label : labels)
    {
        if (!HeadingsWillShow(label, dialog) || label->GetFont() == label->GetParent()->GetFont() ||
            label->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END))
            continue;
        const int needed = HeadingsTextWidth(label);
        const int room = std::min(label->GetBestSize().x, dialog.GetClientSize().x);
        if (room < needed)
            cut.push_back(wxString::Format(wxT("%s: \"%s\" %d of %d pixels"), dialog.GetTitle(),
                                           label->GetLabelText(), room, needed));
    }
}

wxString HeadingsList(const std::vector<wxString>& cut)
{
    wxString list;
    for (const wxString& each : cut)
        list += each + wxT("\n");
    return list;
}
} // namespace

// View > Auto-Replace Preferences...: the bold headings of both pages, "Replace" and "Custom Quotes".
TEST_F(WriterFirstHour, TheAutoReplaceDialogOpensWithItsHeadingsWhole)
{
    std::vector<wxString> cut;
    size_t headings = 0;
    qmDialogAnswerer answers;
    answers.Answer([&cut, &headings](wxDialog* dialog) {
        std::vector<wxStaticText*> labels;
        HeadingsCollect(dialog, labels);
        headings = std::count_if(labels.begin(), labels.end(), [](wxStaticText* label) {
            return label->GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
        });
        HeadingsFindCut(*dialog, cut);
        return int(wxID_CANCEL);
    });
    qmProgramCommand(kHeadingsAutoReplacePreferences);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(2u, headings);
    EXPECT_TRUE(cut.empty()) << HeadingsList(cut);
}

// Every dialog of the menus, with a project of one card in front, then the journal and the notebook.
TEST_F(WriterFirstHour, EveryDialogOfTheMenusOpensWithItsHeadingsWhole)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    qmSettleWindows();
    std::vector<wxString> cut;
    size_t opened = 0;
    for (int tool : {3501, 3503, 3504})
    {
        qmProgramCommand(tool);
        qmSettleWindows();
        for (const EveryDialogItem& item : EveryDialogCommands())
        {
            std::string first;
            std::vector<wxString> shown;
            EveryDialogComplaintsOf(item, first, shown, [&cut](wxDialog& dialog) { HeadingsFindCut(dialog, cut); });
            opened += shown.size();
        }
    }
    EXPECT_GT(opened, 20u) << "the sweep opened the dialogs";
    qmProgramCommand(3501);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
    EXPECT_TRUE(cut.empty()) << HeadingsList(cut);
}
