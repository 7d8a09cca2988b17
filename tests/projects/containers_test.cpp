/*
 * Checks the windows that host project documents: the multi-document window with its tab bar, the
 * panel that lays out a header over a text control, and editing or dragging a title. The fixture
 * builds a real frame and opens documents in it through small test views, and synthetic events are
 * then sent straight to the windows. Results are read back from the window rectangles, from the
 * counters in the test view and from the document the test manager was handed. A test that needs a
 * manager creates it before the fixture, and nothing passes it to the windows.
 */
#include "projects/containers.h"

#include "projects/headerwindow.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace
{
// The least a document needs here: a title, and a body writer that writes nothing and reports
// success.
class ContainersTestNote : public pmDocument
{
public:
    explicit ContainersTestNote(const wxString& title = "Note") : pmDocument(title) {}
    bool WriteHtmlBody(wxTextOutputStream&, int) override { return true; }
};

// A view with a panel whose main window is a text control; it counts renames and focus requests.
class ContainersTestView : public pmView
{
public:
    ContainersTestView() : pmView("view") {}
    bool Activate() override { return true; }
    bool Deactivate(bool) override { return true; }
    bool CreateWindows(wxWindow* parent) override
    {
        // The panel starts at the full client size of its parent. SetPanel makes it what GetPanel
        // returns, which the tests cast back to this class to reach the header and the text
        // control.
        auto* panel = new pmViewContainerWindow(parent, wxID_ANY, wxPoint(0, 0), parent->GetClientSize());
        panel->SetView(this);
        panel->SetMainWindow(new wxTextCtrl(panel, wxID_ANY));
        SetPanel(panel);
        return true;
    }
    bool DestroyWindows() override { return true; }
    bool FocusEditor() override
    {
        ++m_focusRequests;
        return true;
    }
    bool Rename(const wxString& title) override
    {
        // Counted before the refusal, so a refused attempt counts as well. The title "refused" is
        // the one this view turns down, leaving the document's title as it was.
        ++m_renames;
        if (title == "refused")
            return false;
        GetDocument()->SetTitle(title, true);
        return true;
    }
    int m_focusRequests = 0;
    int m_renames = 0;
};

// A manager that lets views detach and records the documents handed to it.
class ContainersTestManager : public pmProjectManager
{
public:
    bool CanUndock(pmView*) override { return true; }
    bool UndockDocument(pmDocument* document, const wxRect* rect) override
    {
        // A null m_undocked means no hand-over has happened. The rectangle is written only when
        // one is given, so it otherwise keeps the value of the call before.
        m_undocked = document;
        if (rect)
            m_undockRect = *rect;
        return true;
    }
    pmDocument* m_undocked = nullptr;
    wxRect m_undockRect;
};

// A frame with a tabbed multi-document window that fills it. The multi-document window is a child
// of the frame, so destroying the frame takes it along and it is not deleted separately.
struct ContainersTestFixture
{
    ContainersTestFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "containers", wxPoint(0, 0), wxSize(600, 400));
        multi = new pmMultiDocumentContainerWindow(true, frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    }
    ~ContainersTestFixture() { frame->Destroy(); }

    // A per-document window showing a view of a new document titled title.
    pmContainerWindow* Open(const wxString& title)
    {
        // The order matters: the view has its document and container before its windows are made,
        // and the tab is inserted after that, since InsertTab gets only an index and the tab is
        // expected to carry the document's title. Showing the window comes last, so the newest one
        // opened is the current one.
        pmContainerWindow* window = multi->GetContainerForNewDocument(true);
        auto* document = new ContainersTestNote(title);
        documents.push_back(std::unique_ptr<pmDocument>(document));
        auto* view = new ContainersTestView;
        window->AddView(view);
        window->SetCurrentView(view);
        view->SetDocument(document);
        view->SetContainer(window);
        view->CreateWindows(window);
        multi->GetNavigationBar()->InsertTab(multi->IndexOf(window));
        multi->ShowContainer(window, true);
        return window;
    }

    wxFrame* frame;
    pmMultiDocumentContainerWindow* multi;
    // Owns the documents; the views are given plain pointers to them.
    std::vector<std::unique_ptr<pmDocument>> documents;
};

// Hands the window's handler one mouse event, a press, a motion or a release, without moving the
// real pointer. The handler runs before this returns, so its effect can be checked on the next
// line. The position is in the window's client coordinates.
void ContainersClick(wxWindow* window, wxEventType type, const wxPoint& position)
{
    wxMouseEvent event(type);
    event.SetPosition(position);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}
} // namespace

TEST(PmContainers, SingleModeHidesTheBarAndUsesTheWholeClientArea)
{
    // Built by hand, because the fixture makes a tabbed window; the false below asks for single
    // mode.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "single", wxPoint(0, 0), wxSize(500, 300));
    auto* multi = new pmMultiDocumentContainerWindow(false, frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 300));
    EXPECT_FALSE(multi->GetNavigationBar()->IsShown());
    // A rectangle made from a size alone starts at 0,0, so equality means no strip is kept back
    // for the hidden bar.
    EXPECT_EQ(wxRect(multi->GetClientSize()), multi->GetContentRect());
    EXPECT_EQ(multi->GetSingleContainer(), multi->GetContainerForNewDocument(false));
    EXPECT_EQ(multi->GetSingleContainer(), multi->GetCurrentContainer());
    EXPECT_EQ("panel", multi->GetName());
    EXPECT_EQ(pmID_DOCUMENT_TABS, multi->GetNavigationBar()->GetTabCtrl()->GetId());
    EXPECT_TRUE(multi->GetNavigationBar()->GetTabCtrl()->HasFlag(pmTAB_BOTTOM));
    frame->Destroy();
}

TEST(PmContainers, TabbedWindowsShowRemoveAndReuseViews)
{
    ContainersTestFixture t;
    pmContainerWindow* first = t.Open("First");
    pmContainerWindow* second = t.Open("Second");
    pmContainerWindow* third = t.Open("Third");
    pmTabCtrl* tabs = t.multi->GetNavigationBar()->GetTabCtrl();
    EXPECT_EQ(3, tabs->GetItemCount());
    EXPECT_EQ("Second", tabs->GetItemText(1));
    EXPECT_EQ(third, t.multi->GetCurrentContainer());
    // The tab bar takes its height from the content area, unlike in single mode.
    EXPECT_LT(t.multi->GetContentRect().height, t.multi->GetClientSize().y);

    // A view of a class already hosted is handed back for reuse.
    auto* another = new ContainersTestView;
    EXPECT_EQ(first->GetCurrentView(), first->AddView(another));
    // The container kept the view it had and did not take this one, so it is still the test's to
    // delete.
    delete another;

    EXPECT_TRUE(t.multi->ShowContainer(third, true)) << "the current window, not forced";
    EXPECT_FALSE(t.multi->ShowContainer(nullptr, true));

    // A click on a tab shows its window.
    tabs->SelectWithEvents(0);
    EXPECT_EQ(first, t.multi->GetCurrentContainer());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(third->IsShown());

    // Removing the current window shows the first remaining one; none after the last.
    EXPECT_EQ(second, t.multi->RemoveContainer(first));
    // With the first window current, its removal leaves Second and Third, and Second takes its
    // place.
    EXPECT_EQ(2, tabs->GetItemCount());
    EXPECT_EQ(second, t.multi->GetCurrentContainer());
    EXPECT_EQ(second, t.multi->RemoveContainer(third)) << "not current: the current one answers";
    EXPECT_EQ(nullptr, t.multi->RemoveContainer(second));
    EXPECT_EQ(nullptr, t.multi->GetCurrentContainer());
    // With no tabs left the tab control hides itself.
    EXPECT_FALSE(tabs->IsShown());
}

TEST(PmContainers, PanelLaysOutHeaderAndInsetTextWindow)
{
    ContainersTestFixture t;
    pmContainerWindow* window = t.Open("Laid out");
    auto* panel = wxDynamicCast(window->GetCurrentView()->GetPanel(), pmViewContainerWindow);
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->AcceptsFocus());
    panel->SetSize(400, 300);
    panel->SetHeaderText("Laid out");
    pmHeaderWindow* header = panel->GetHeader();
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(pmID_DOCUMENT_HEADER, header->GetId());
    int width = 0, height = 0;
    // The expected places are worked out from the measured height of the text, so they hold for
    // whatever default font the system has.
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    header->GetTextExtent("Laid out", &width, &height, nullptr, nullptr, &font);
    panel->LayoutPanel();
    // With text 16 high and a client area of 400 by 300, the header is 400 by 32, and the text
    // control starts at 5,37 and is 390 by 258: an inset of 5 on each side.
    EXPECT_EQ(wxRect(0, 0, panel->GetClientSize().x, 2 * height), header->GetRect());
    EXPECT_EQ(wxRect(5, 2 * height + 5, panel->GetClientSize().x - 10, panel->GetClientSize().y - 2 * height - 10),
              panel->GetMainWindow()->GetRect());
    // The layout is run again before the check. Without the header only the inset of 5 remains
    // above the text control.
    panel->HideHeader();
    panel->LayoutPanel();
    EXPECT_EQ(5, panel->GetMainWindow()->GetPosition().y);
}

TEST(PmHeaderWindow, ClickEditsTheTitleAndCommitsOnce)
{
    // Help texts are kept by the provider, so it has to be in place before the header is created.
    // Set returns the former one, which is put back at the end.
    wxHelpProvider* oldProvider = wxHelpProvider::Set(new wxSimpleHelpProvider);
    ContainersTestManager manager;
    ContainersTestFixture t;
    t.frame->Show();
    pmContainerWindow* window = t.Open("Title");
    auto* view = static_cast<ContainersTestView*>(window->GetCurrentView());
    auto* panel = wxDynamicCast(view->GetPanel(), pmViewContainerWindow);
    panel->SetHeaderText("Title");
    pmHeaderWindow* header = panel->GetHeader();
    header->SetSize(300, 30);
    EXPECT_EQ("Click to edit this title.", header->GetHelpText());

    // A press and release within 2 pixels starts editing.
    ContainersClick(header, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    ContainersClick(header, wxEVT_MOTION, wxPoint(12, 12));
    ContainersClick(header, wxEVT_LEFT_UP, wxPoint(12, 12));
    ASSERT_TRUE(header->IsEditingTitle());
    EXPECT_EQ(nullptr, manager.m_undocked);
    EXPECT_EQ("Title", header->GetTitleEditor()->GetValue());

    header->GetTitleEditor()->ChangeValue("New title");
    // Enter commits the title, and an editor that closes can lose the focus as well. Both events
    // are sent here, and the second must find the edit already ended: one rename and one focus
    // request, not two.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, pmID_TITLE_EDITOR);
    enter.SetEventObject(header->GetTitleEditor());
    header->GetTitleEditor()->GetEventHandler()->ProcessEvent(enter);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, header->GetTitleEditor()->GetId());
    lost.SetEventObject(header->GetTitleEditor());
    header->GetTitleEditor()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(1, view->m_renames);
    EXPECT_EQ("New title", header->GetTitle());
    EXPECT_FALSE(header->IsEditingTitle());
    EXPECT_EQ(1, view->m_focusRequests);

    // A refused rename keeps the old title.
    header->StartTitleEdit();
    header->GetTitleEditor()->ChangeValue("refused");
    // The view's own way to end the edit also goes through Rename, which returns false for this
    // text.
    view->EndHeaderTitleEdit();
    EXPECT_EQ("New title", header->GetTitle());

    // Locked documents and titles marked not editable are not edited in place.
    view->GetDocument()->SetLocked(true);
    // Press and release at one point would start an edit on an unlocked document, so only the lock
    // holds it back.
    ContainersClick(header, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    ContainersClick(header, wxEVT_LEFT_UP, wxPoint(10, 10));
    EXPECT_FALSE(header->IsEditingTitle());
    // Unlocked again, so that the title mode alone is tested next.
    view->GetDocument()->SetLocked(false);
    view->GetDocument()->SetTitleMode(pmTITLE_NOT_EDITABLE);
    ContainersClick(header, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    ContainersClick(header, wxEVT_LEFT_UP, wxPoint(10, 10));
    EXPECT_FALSE(header->IsEditingTitle());

    // A drag beyond 2 pixels hands the document to the manager at the dropped rectangle.
    ContainersClick(header, wxEVT_LEFT_DOWN, wxPoint(10, 10));
    ContainersClick(header, wxEVT_MOTION, wxPoint(40, 30));
    // State 2 is a drag under way, 0 none.
    EXPECT_EQ(2, header->GetDragState());
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    // The mouse went from 10,10 to 40,30, so the rectangle is moved by 30,20. It has the size of
    // the whole panel, not of the header that was dragged.
    const wxRect dropped(origin.x + 30, origin.y + 20, panel->GetSize().x, panel->GetSize().y);
    // The outline follows the mouse and goes with the release.
    EXPECT_TRUE(header->GetDrag().GetOutline().IsShown());
    EXPECT_EQ(dropped, header->GetDrag().GetOutline().GetRect());
    ContainersClick(header, wxEVT_LEFT_UP, wxPoint(40, 30));
    EXPECT_EQ(0, header->GetDragState());
    EXPECT_FALSE(header->GetDrag().GetOutline().IsShown());
    EXPECT_EQ(view->GetDocument(), manager.m_undocked);
    EXPECT_EQ(dropped, manager.m_undockRect);
    // Puts the former provider back and deletes the one made for this test, which Set returns.
    delete wxHelpProvider::Set(oldProvider);
}

TEST(PmHeaderWindow, EmptyTitleEditorTakesTheHeightOfX)
{
    ContainersTestFixture t;
    pmContainerWindow* window = t.Open("");
    auto* panel = wxDynamicCast(window->GetCurrentView()->GetPanel(), pmViewContainerWindow);
    panel->SetHeaderText("");
    pmHeaderWindow* header = panel->GetHeader();
    header->SetSize(200, 60);
    header->StartTitleEdit();
    int width = 0, height = 0;
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // An empty title has no text to measure, so the height of "X" stands in for it.
    header->GetTextExtent("X", &width, &height, nullptr, nullptr, &font);
    // The fraction is cut off: a text height of 17 gives 30. In a client height of 60 the editor
    // then starts at 15; in a header lower than the editor it starts at 0.
    const int expected = static_cast<int>(height * 1.8);
    EXPECT_EQ(wxRect(0, std::max(0, (header->GetClientSize().y - expected) / 2), header->GetClientSize().x, expected),
              header->GetTitleEditor()->GetRect());
}

TEST(PmDocumentNavigationBar, DraggingTheBarUndocksTheShownDocument)
{
    ContainersTestManager manager;
    ContainersTestFixture t;
    t.frame->Show();
    pmContainerWindow* window = t.Open("Dragged");
    pmDocumentNavigationBar* bar = t.multi->GetNavigationBar();

    // Any motion drags, but a release within 2 pixels of the press hands nothing over.
    ContainersClick(bar, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    ContainersClick(bar, wxEVT_MOTION, wxPoint(6, 6));
    // One pixel is enough for state 2, so the distance is judged at the release: 5,5 to 7,6 is
    // still within 2 pixels.
    EXPECT_EQ(2, bar->GetDrag().GetState());
    ContainersClick(bar, wxEVT_LEFT_UP, wxPoint(7, 6));
    EXPECT_EQ(0, bar->GetDrag().GetState());
    EXPECT_EQ(nullptr, manager.m_undocked);

    // The multi-document window's rectangle moves with the mouse and is where the document goes.
    const wxRect start(t.multi->ClientToScreen(wxPoint(0, 0)), t.multi->GetSize());
    // The mouse goes from 5,5 to 45,25, a shift of 40,20, and the size stays that of the
    // multi-document window.
    const wxRect dropped(start.x + 40, start.y + 20, start.width, start.height);
    ContainersClick(bar, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    ContainersClick(bar, wxEVT_MOTION, wxPoint(45, 25));
    EXPECT_TRUE(bar->GetDrag().GetOutline().IsShown());
    EXPECT_EQ(dropped, bar->GetDrag().GetOutline().GetRect());
    ContainersClick(bar, wxEVT_LEFT_UP, wxPoint(45, 25));
    EXPECT_FALSE(bar->GetDrag().GetOutline().IsShown());
    EXPECT_EQ(window->GetCurrentView()->GetDocument(), manager.m_undocked);
    EXPECT_EQ(dropped, manager.m_undockRect);

    // Without a shown document nothing starts.
    manager.m_undocked = nullptr;
    // This was the only window, so no current one is left for the press to take a document from.
    t.multi->RemoveContainer(window);
    ContainersClick(bar, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    EXPECT_EQ(0, bar->GetDrag().GetState());
}
