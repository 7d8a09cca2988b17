/*
 * Drives a wizard through page changes, vetoes, validation, modal and modeless endings, sizing,
 * scrolling and picture drawing. Most tests build three chained pages whose events go to a log,
 * click the real buttons, then compare the log and the current page with what is expected. A
 * wizard may put itself up for deletion when it ends, so the fixture checks for that before
 * destroying it. Display scale and screen type are process-wide settings, which the tests that
 * change them set before building the wizard and put back afterwards.
 */
#include "dialogs/scrollingwizard.h"

#include "foundation/ui/displayscale.h"
#include "platform/display.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace {

// Records the wizard events that reach a handler, as "kind:page" ("changed:2"); the page
// number is the page's name.
class WizardEventLog
{
public:
    // The handlers keep a pointer to this log, so the log has to live as long as events can reach
    // the watched handler. Several handlers may share one log, as the three pages of a wizard do;
    // the entries then stand in order of arrival.
    void Watch(wxEvtHandler* handler)
    {
        const std::pair<wxEventTypeTag<wxWizardEvent>, const char*> kinds[] = {
            {wxEVT_WIZARD_BEFORE_PAGE_CHANGE, "before"}, {wxEVT_WIZARD_PAGE_CHANGING, "changing"},
            {wxEVT_WIZARD_PAGE_CHANGED, "changed"},      {wxEVT_WIZARD_PAGE_SHOWN, "shown"},
            {wxEVT_WIZARD_CANCEL, "cancel"},             {wxEVT_WIZARD_FINISHED, "finished"},
            {wxEVT_WIZARD_HELP, "help"}};
        for (const auto& kind : kinds)
        {
            const wxString name = kind.second;
            handler->Bind(kind.first, [this, name](wxWizardEvent& event) {
                // An event without a page is logged with a dash, as in "cancel:-".
                entries.push_back(name + ":" + (event.GetPage() ? event.GetPage()->GetName() : wxString("-")));
                // A veto counts only from a handler that keeps the event; others pass it on.
                if (vetoed == name)
                    event.Veto();
                else
                    event.Skip();
            });
        }
    }
    std::vector<wxString> entries;
    wxString vetoed; // the kind of event to veto
};

// A page with a text field in a sizer; its content needs the given height.
wxWizardPageSimple* NewPage(wxScrollingWizard* wizard, const wxString& name, int height = 50)
{
    auto* page = new wxWizardPageSimple(wizard);
    page->SetName(name);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* field = new wxTextCtrl(page, wxID_ANY, name);
    sizer->Add(field, 0, wxEXPAND | wxALL, 5);
    auto* filler = new wxPanel(page, wxID_ANY);
    filler->SetMinSize(wxSize(100, height));
    sizer->Add(filler, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

// Refuses to let the page go while it is not valid.
class RefusingValidator : public wxValidator
{
public:
    explicit RefusingValidator(bool* valid) : m_valid(valid) {}
    // SetValidator stores a clone and not the object passed in. Sharing the flag by pointer lets a
    // test change the answer after the validator has been attached.
    wxObject* Clone() const override { return new RefusingValidator(m_valid); }
    bool Validate(wxWindow*) override { return *m_valid; }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }

private:
    bool* m_valid;
};

void WizardClick(wxWindow* wizard, int id)
{
    // The id is added to the failure text because this check reports the same source line for all
    // callers.
    EXPECT_TRUE(qmClickButton(wizard, id)) << id;
}

wxString NextLabel(wxWindow* wizard)
{
    // The Next button keeps its id when it turns into Finish, so the lookup works on the last page
    // too.
    return wizard->FindWindow(wxID_FORWARD)->GetLabel();
}

bool IsPendingDeletion(wxWindow* window)
{
    // Destroying a top-level window puts it in this list, and it is deleted later, in idle
    // processing. Until then the object can still be queried, which the modeless tests rely on.
    return wxPendingDelete.Member(window);
}

// The screen type decides the small-screen layout; tests that change it put it back.
class ScreenTypeScope
{
public:
    // The previous type is read in the initializer list, before the body overwrites it.
    explicit ScreenTypeScope(wxSystemScreenType type) : m_previous(wxSystemSettings::GetScreenType())
    {
        wxSystemSettings::SetScreenType(type);
    }
    ~ScreenTypeScope() { wxSystemSettings::SetScreenType(m_previous); }

private:
    wxSystemScreenType m_previous;
};

struct ThreePageWizard
{
    // An extra style of -1 keeps the one the wizard's constructor chose; 0 is a real value that
    // clears it. Creation takes two steps so that the style is in place when Create builds the
    // window. The sizer gets the first page alone, and the others are found through the links that
    // Chain sets in both directions.
    explicit ThreePageWizard(wxWindow* parent = nullptr, long extraStyle = -1, int pageHeight = 50)
    {
        wizard = new wxScrollingWizard;
        if (extraStyle != -1)
            wizard->SetExtraStyle(extraStyle);
        wizard->Create(parent, wxID_ANY, "Wizard");
        for (int i = 0; i < 3; ++i)
            pages[i] = NewPage(wizard, wxString::Format("%d", i + 1), pageHeight);
        wxWizardPageSimple::Chain(pages[0], pages[1]);
        wxWizardPageSimple::Chain(pages[1], pages[2]);
        wizard->GetPageAreaSizer()->Add(pages[0]);
        for (auto* page : pages)
            log.Watch(page);
    }
    // A modeless wizard that finished or was cancelled is already waiting for deletion and must
    // not be destroyed again. Idle processing then carries out the deletion here, while the log
    // that the page handlers point to is still alive, since members go after the destructor's
    // body.
    ~ThreePageWizard()
    {
        if (!IsPendingDeletion(wizard))
            wizard->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxScrollingWizard* wizard;
    wxWizardPageSimple* pages[3];
    WizardEventLog log;
};

// Children are listed in creation order, which is also the default tab order. The filter leaves
// out the pages and the separator line.
std::vector<int> ButtonIdsInTabOrder(wxWindow* window)
{
    std::vector<int> ids;
    for (wxWindow* child : window->GetChildren())
        if (wxDynamicCast(child, wxButton))
            ids.push_back(child->GetId());
    return ids;
}

} // namespace

TEST(ScrollingWizard, ButtonsAreCreatedInTabOrderAndPlacedHelpBackNextCancel)
{
    for (bool withHelp : {false, true})
    {
        SCOPED_TRACE(withHelp);
        // Setting an extra style replaces the old one as a whole, so event blocking is given again
        // beside the help flag.
        ThreePageWizard w(nullptr, withHelp ? wxWIZARD_EX_HELPBUTTON | wxWS_EX_BLOCK_EVENTS : -1);
        w.wizard->SwitchToPage(w.pages[0], true);
        // Tab order and placement differ, so they are checked apart: ids here, x positions below.
        // The help style adds 5009 in third place and leaves the order of the others alone.
        const std::vector<int> expected =
            withHelp ? std::vector<int>{5106, 5101, 5009, 5107} : std::vector<int>{5106, 5101, 5107};
        EXPECT_EQ(ButtonIdsInTabOrder(w.wizard), expected);

        const int back = w.wizard->FindWindow(wxID_BACKWARD)->GetPosition().x;
        const int next = w.wizard->FindWindow(wxID_FORWARD)->GetPosition().x;
        const int cancel = w.wizard->FindWindow(wxID_CANCEL)->GetPosition().x;
        EXPECT_LT(back, next);
        EXPECT_LT(next, cancel);
        if (withHelp)
        {
            EXPECT_LT(w.wizard->FindWindow(wxID_HELP)->GetPosition().x, back);
        }

        EXPECT_EQ(w.wizard->FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
        EXPECT_EQ(w.wizard->FindWindow(wxID_BACKWARD)->GetLabel(), "< &Back");
        EXPECT_NE(wxWindow::FindWindowByName("staticLine", w.wizard), nullptr);
        EXPECT_FALSE(w.wizard->FindWindow(wxID_CANCEL)->HasFlag(wxBU_EXACTFIT));
    }
}

TEST(ScrollingWizard, NextAndBackSendEventsInOrderAndRelabelNext)
{
    ThreePageWizard w;
    ASSERT_TRUE(w.wizard->SwitchToPage(w.pages[0], true));
    w.wizard->Show();
    // Nothing is left behind on the first switch, so the two events that ask permission are
    // missing.
    EXPECT_EQ(w.log.entries, (std::vector<wxString>{"changed:1", "shown:1"}));
    EXPECT_EQ(NextLabel(w.wizard), "&Next >");
    EXPECT_FALSE(w.wizard->FindWindow(wxID_BACKWARD)->IsEnabled());

    w.log.entries.clear();
    WizardClick(w.wizard, wxID_FORWARD);
    // The first two events name the page being left and may be vetoed; the last two name the page
    // arrived at, once the change is made.
    EXPECT_EQ(w.log.entries, (std::vector<wxString>{"before:1", "changing:1", "changed:2", "shown:2"}));
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[1]);
    EXPECT_TRUE(w.wizard->FindWindow(wxID_BACKWARD)->IsEnabled());
    EXPECT_TRUE(w.pages[1]->IsShown());
    EXPECT_FALSE(w.pages[0]->IsShown());

    WizardClick(w.wizard, wxID_FORWARD);
    EXPECT_EQ(NextLabel(w.wizard), "&Finish");
    WizardClick(w.wizard, wxID_BACKWARD);
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[1]);
    EXPECT_EQ(NextLabel(w.wizard), "&Next >");
}

TEST(ScrollingWizard, VetoesAndFailedValidationKeepTheCurrentPage)
{
    ThreePageWizard w;
    w.wizard->SwitchToPage(w.pages[0], true);

    w.log.vetoed = "before";
    w.log.entries.clear();
    WizardClick(w.wizard, wxID_FORWARD);
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[0]);
    // A veto of the first event ends the sequence, so the changing event is not sent.
    EXPECT_EQ(w.log.entries, (std::vector<wxString>{"before:1"}));

    w.log.vetoed = "changing";
    w.log.entries.clear();
    WizardClick(w.wizard, wxID_FORWARD);
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[0]);
    EXPECT_EQ(w.log.entries, (std::vector<wxString>{"before:1", "changing:1"}));

    // A page that does not validate sends nothing: the before-change event comes only after it.
    bool valid = false;
    // The validator is attached to the page itself, and it refuses for as long as the local flag
    // is false.
    w.pages[0]->SetValidator(RefusingValidator(&valid));
    w.log.vetoed.clear();
    w.log.entries.clear();
    WizardClick(w.wizard, wxID_FORWARD);
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[0]);
    EXPECT_TRUE(w.log.entries.empty());
    valid = true;
    // The same click now succeeds, which shows that the refusals left the wizard usable.
    WizardClick(w.wizard, wxID_FORWARD);
    EXPECT_EQ(w.wizard->GetCurrentPage(), w.pages[1]);
}

TEST(ScrollingWizard, ModelessWizardDestroysItselfOnFinishAndOnCancel)
{
    {
        ThreePageWizard w;
        // Starting on the third page makes the next forward click a finish.
        w.wizard->SwitchToPage(w.pages[2], true);
        w.wizard->Show();
        w.log.entries.clear();
        WizardClick(w.wizard, wxID_FORWARD);
        EXPECT_EQ(w.wizard->GetReturnCode(), wxID_OK);
        EXPECT_FALSE(w.wizard->IsShown());
        // The wizard is hidden and queued but not yet deleted, so its return code and the log can
        // still be read.
        EXPECT_TRUE(IsPendingDeletion(w.wizard));
        // The log watches the pages, and the finish leaves no entry of its own there; the modal
        // test below listens on the wizard for it.
        EXPECT_EQ(w.log.entries, (std::vector<wxString>{"before:3", "changing:3"}));
    }
    {
        ThreePageWizard w;
        w.wizard->SwitchToPage(w.pages[1], true);
        w.wizard->Show();
        // A vetoed cancel must leave the wizard both shown and alive, so that the second click can
        // still end it.
        w.log.vetoed = "cancel";
        WizardClick(w.wizard, wxID_CANCEL);
        EXPECT_TRUE(w.wizard->IsShown());
        EXPECT_FALSE(IsPendingDeletion(w.wizard));
        w.log.vetoed.clear();
        WizardClick(w.wizard, wxID_CANCEL);
        EXPECT_EQ(w.wizard->GetReturnCode(), wxID_CANCEL);
        EXPECT_TRUE(IsPendingDeletion(w.wizard));
    }
}

TEST(ScrollingWizard, RunWizardEndsWithOkOnFinishAndIsNotDestroyed)
{
    ThreePageWizard w;
    bool sawFinished = false;
    // Bound to the wizard itself, unlike the fixture's log, which listens on the pages.
    w.wizard->Bind(wxEVT_WIZARD_FINISHED, [&](wxWizardEvent& event) {
        sawFinished = true;
        event.Skip();
    });
    qmDialogAnswerer answerer;
    // The callback is queued ahead because RunWizard blocks; it works on the wizard while that is
    // shown and hands back the code the clicks produced.
    answerer.Answer([&](wxDialog* shown) {
        EXPECT_EQ(shown, w.wizard);
        // Two clicks lead from page 1 to page 3, and the third one finishes.
        for (int i = 0; i < 3; ++i)
            WizardClick(shown, wxID_FORWARD);
        return shown->GetReturnCode();
    });
    EXPECT_TRUE(w.wizard->RunWizard(w.pages[0]));
    EXPECT_TRUE(sawFinished);
    EXPECT_FALSE(IsPendingDeletion(w.wizard));

    // The second run uses the same object, which works because a modal wizard stays alive for its
    // caller after it ends.
    answerer.Answer([&](wxDialog* shown) {
        WizardClick(shown, wxID_CANCEL);
        return shown->GetReturnCode();
    });
    EXPECT_FALSE(w.wizard->RunWizard(w.pages[0]));
    EXPECT_FALSE(IsPendingDeletion(w.wizard));
}

TEST(ScrollingWizard, RunWizardWithoutPageShowsNothing)
{
    ThreePageWizard w;
    qmDialogAnswerer answerer;
    EXPECT_FALSE(w.wizard->RunWizard(nullptr));
    // Without a starting page the call fails before any dialog comes up, so no answer had to be
    // queued.
    EXPECT_EQ(answerer.GetShownCount(), 0u);
    EXPECT_FALSE(w.wizard->IsShown());
}

TEST(ScrollingWizard, EventsReachTheParentOnceWithAndWithoutBlocking)
{
    for (bool blocking : {true, false})
    {
        SCOPED_TRACE(blocking);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner");
        WizardEventLog parentLog;
        parentLog.Watch(frame);
        {
            // Passing 0 clears the blocking flag, whereas the default of -1 would have kept the
            // constructor's choice. The inner scope ends the wizard before its parent frame is
            // destroyed.
            ThreePageWizard w(frame, blocking ? wxWS_EX_BLOCK_EVENTS : 0);
            EXPECT_EQ(w.wizard->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS, blocking ? wxWS_EX_BLOCK_EVENTS : 0);
            w.wizard->SwitchToPage(w.pages[0], true);
            WizardClick(w.wizard, wxID_FORWARD);
            // The second page is current by now, hence "cancel:2" in both expected lists.
            WizardClick(w.wizard, wxID_CANCEL);
        }
        // A blocking wizard passes on the events its table names (changed, changing, cancel,
        // finished, help); without blocking every event propagates as usual. Never twice.
        const std::vector<wxString> expected =
            blocking ? std::vector<wxString>{"changed:1", "changing:1", "changed:2", "cancel:2"}
                     : std::vector<wxString>{"changed:1", "shown:1",   "before:1", "changing:1",
                                             "changed:2", "shown:2",   "cancel:2"};
        EXPECT_EQ(parentLog.entries, expected);
        frame->Destroy();
    }
}

TEST(ScrollingWizard, PageSizeStartsAt270ScaledAndGrowsToRequestsAndPages)
{
    {
        ThreePageWizard w;
        EXPECT_EQ(w.wizard->GetPageSize(), wxSize(270, 270));
        w.wizard->SetPageSize(wxSize(400, 100));
        // Each axis takes the larger value: 400 beats 270 in width, while 270 beats 100 in height.
        EXPECT_EQ(w.wizard->GetPageSize(), wxSize(400, 270));
    }
    {
        // 144 DPI is 150 % of 96, so 270 becomes 405. The override comes before the wizard is
        // built, and it is taken back at the end of the block so that later tests measure
        // unscaled.
        qmSetScreenDPIOverride(144);
        ThreePageWizard w;
        EXPECT_EQ(w.wizard->GetPageSize(), wxSize(405, 405));
        EXPECT_EQ(w.wizard->GetMinimumBitmapWidth(), 173); // 115 at 150 %, rounded half up
        qmSetScreenDPIOverride(0);
    }
    {
        ThreePageWizard w(nullptr, -1, 600);
        // The page in the sizer and the pages after it count.
        EXPECT_GE(w.wizard->GetPageSize().y, 600);
        w.wizard->SwitchToPage(w.pages[0], true);
        // Once the wizard has started, its page size is fixed: the larger size, the new border and
        // the fit request below must leave both the size and the page's rectangle alone.
        const wxSize started = w.wizard->GetPageSize();
        w.wizard->SetPageSize(wxSize(900, 900));
        w.wizard->SetBorder(40);
        w.wizard->FitToPage(w.pages[0]);
        EXPECT_EQ(w.wizard->GetPageSize(), started);
        const wxRect pageRect = w.pages[0]->GetRect();
        w.wizard->Layout();
        EXPECT_EQ(w.pages[0]->GetRect(), pageRect);
    }
    {
        wxBitmap picture(60, 500);
        auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, "Pictured", picture);
        // The 500 pixel high picture raises the height above 270, while the width stays at its
        // starting value.
        EXPECT_EQ(wizard->GetPageSize(), wxSize(270, 500));
        wizard->Destroy();
    }
}

TEST(ScrollingWizard, FitToPageRaisesTheRequestFromEveryFollowingPage)
{
    auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, "Fit");
    auto* first = NewPage(wizard, "1");
    auto* second = NewPage(wizard, "2");
    // Both numbers exceed the starting 270, so the result can come from this page alone, although
    // the fit starts at the first one.
    second->SetMinSize(wxSize(500, 320));
    wxWizardPageSimple::Chain(first, second);
    // SetNext changes the forward link alone, so the pages now lead 1, 2, 1 and so on. The walk
    // has to notice that it is back at its start.
    second->SetNext(first); // a loop must not hang
    wizard->FitToPage(first);
    EXPECT_EQ(wizard->GetPageSize(), wxSize(500, 320));
    wizard->Destroy();
}

TEST(ScrollingWizard, SmallScreenBuildsNoLineUsesExactFitAndDoesNotAdapt)
{
    // Declared before the wizard, so the type is set when the wizard is built and restored after
    // the wizard is gone.
    ScreenTypeScope small(wxSYS_SCREEN_PDA);
    ThreePageWizard w(nullptr, wxWIZARD_EX_HELPBUTTON | wxWS_EX_BLOCK_EVENTS, 2000);
    const wxSize screen = wxGetDisplaySize();
    EXPECT_GE(w.wizard->GetPageSize().x, screen.x / 2);
    EXPECT_EQ(wxWindow::FindWindowByName("staticLine", w.wizard), nullptr);
    for (int id : {wxID_CANCEL, wxID_HELP, wxID_BACKWARD})
        EXPECT_TRUE(w.wizard->FindWindow(id)->HasFlag(wxBU_EXACTFIT)) << id;
    EXPECT_FALSE(w.wizard->FindWindow(wxID_FORWARD)->HasFlag(wxBU_EXACTFIT));

    w.wizard->SwitchToPage(w.pages[0], true);
    // Adaptation counts as done here although nothing was moved, so the flag proves little by
    // itself; the sizer's first item is checked as well.
    EXPECT_TRUE(w.wizard->IsAdaptationDone());
    EXPECT_EQ(wxDynamicCast(w.pages[0]->GetSizer()->GetItem(size_t(0))->GetWindow(), wxScrolledWindow), nullptr);
}

TEST(ScrollingWizard, PagesTallerThanTheScreenScrollThroughSizerAndNextLinks)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    auto* wizard = new wxScrollingWizard(nullptr, wxID_ANY, "Tall");
    // Just as tall as the first page, so that its height cannot be why it stays unscrolled; no
    // forward link from the starting page leads to it.
    auto* before = NewPage(wizard, "0", area.height + 200);
    auto* first = NewPage(wizard, "1", area.height + 200);
    auto* second = NewPage(wizard, "2", 100);
    auto* bare = new wxWizardPageSimple(wizard);
    wxWizardPageSimple::Chain(before, first);
    wxWizardPageSimple::Chain(first, second);
    wxWizardPageSimple::Chain(second, bare);
    // The second page is reached by its link alone, not through this sizer. It gets scrolled
    // although its filler is just 100 high: the adaptation covers the pages together.
    wizard->GetPageAreaSizer()->Add(first);

    wizard->SwitchToPage(first, true);
    EXPECT_TRUE(wizard->IsAdaptationDone());
    // A sizer with a single scrolled window marks an adapted page; NewPage puts two items in, so
    // an untouched page gives null.
    auto scrolledContent = [](wxWizardPage* page) -> wxScrolledWindow* {
        wxSizer* sizer = page->GetSizer();
        if (!sizer || sizer->GetItemCount() != 1)
            return nullptr;
        return wxDynamicCast(sizer->GetItem(size_t(0))->GetWindow(), wxScrolledWindow);
    };
    EXPECT_NE(scrolledContent(first), nullptr);
    EXPECT_NE(scrolledContent(second), nullptr);
    EXPECT_EQ(scrolledContent(before), nullptr) << "reached only through a previous link";
    EXPECT_EQ(bare->GetSizer(), nullptr);
    // The page's field now lives in the scrolled window.
    ASSERT_NE(scrolledContent(first), nullptr);
    EXPECT_EQ(scrolledContent(first)->GetChildren().GetCount(), 2u);

    // As tall as the work area leaves beside the window manager's frame, as the adapted dialogs are.
    EXPECT_EQ(wizard->GetSize().y, area.height - wxScrollingDialogLayoutAdapter::GetUncountedDecorations(wizard).y);
    const wxRect client(wxPoint(0, 0), wizard->GetClientSize());
    EXPECT_TRUE(client.Contains(wizard->FindWindow(wxID_FORWARD)->GetRect()));
    EXPECT_TRUE(client.Contains(wizard->FindWindow(wxID_CANCEL)->GetRect()));
    wizard->Destroy();
}

namespace {

// A wizard whose only picture is the given one, at the given placement; shows its first page and
// gives the picture control's bitmap as an image.
wxImage FittedPicture(const wxBitmap& picture, int placement, int* pageAreaHeight)
{
    auto* wizard = new wxScrollingWizard;
    // The placement is set between construction and Create, so it is already known when the wizard
    // first sees the picture.
    wizard->SetBitmapPlacement(placement);
    wizard->Create(nullptr, wxID_ANY, "Picture", picture);
    auto* page = NewPage(wizard, "1", 300);
    wizard->GetPageAreaSizer()->Add(page);
    wizard->SwitchToPage(page, true);
    auto* control = wxDynamicCast(wxWindow::FindWindowByName("staticBitmap", wizard), wxStaticBitmap);
    // Stays invalid when the picture control is not found, which the callers catch with IsOk.
    wxImage image;
    if (control)
        image = control->GetBitmap().ConvertToImage();
    *pageAreaHeight = wizard->GetPageAreaSizer()->GetSize().y;
    // The sizer can still report no height, in which case the wizard's page size stands in for it.
    if (*pageAreaHeight == 0)
        *pageAreaHeight = wizard->GetPageSize().y;
    wizard->Destroy();
    return image;
}

wxBitmap SolidPicture(const wxSize& size, const wxColour& colour)
{
    wxImage image(size);
    image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(ScrollingWizard, PictureIsScaledToTheMinimumWidthAndDrawnAtTheBottomCentre)
{
    int height = 0;
    const wxImage image = FittedPicture(SolidPicture(wxSize(100, 40), *wxRED),
                                        wxWIZARD_VALIGN_BOTTOM | wxWIZARD_HALIGN_CENTRE, &height);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 115);
    EXPECT_EQ(image.GetHeight(), height);
    // Keeps the rows read below inside the image, the highest of them being height - 48.
    ASSERT_GT(height, 50);
    // 100 x 40 scaled to 115 wide is 46 high, at the bottom, filling the width.
    EXPECT_EQ(PixelAt(image, 57, height - 1), *wxRED);
    // The scaled copy covers rows height - 46 to height - 1. Its top row is red at both edges, and
    // two rows further up the white background shows.
    EXPECT_EQ(PixelAt(image, 0, height - 46), *wxRED);
    EXPECT_EQ(PixelAt(image, 114, height - 46), *wxRED);
    EXPECT_EQ(PixelAt(image, 57, height - 48), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 57, 0), *wxWHITE);
}

TEST(ScrollingWizard, TiledPictureRepeatsColumnByColumn)
{
    // Left half red, right half blue, so that each copy's place can be told.
    wxImage tile(30, 20);
    // A tile is 30 wide and 20 high, with the colour changing at column 15.
    tile.SetRGB(wxRect(0, 0, 15, 20), 255, 0, 0);
    tile.SetRGB(wxRect(15, 0, 15, 20), 0, 0, 255);
    int height = 0;
    const wxImage image = FittedPicture(wxBitmap(tile), wxWIZARD_TILE, &height);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 115);
    EXPECT_EQ(image.GetHeight(), height);
    // The points fall in different copies. Column 44 is 14 within its tile, so red, and 46 is 16,
    // so blue. Column 91 lies in the fourth copy, which starts at 90 and is cut off at 115; its
    // last column, 114, is 24 within the tile and blue.
    for (const wxPoint& p : {wxPoint(1, 1), wxPoint(44, 21), wxPoint(46, 41), wxPoint(91, height - 2),
                             wxPoint(114, height / 2)})
    {
        const wxColour expected = (p.x % 30) < 15 ? *wxRED : *wxBLUE;
        EXPECT_EQ(PixelAt(image, p.x, p.y), expected) << p.x << "," << p.y;
    }
}
