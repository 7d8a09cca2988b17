#include "projects/frame.h"

#include "frametestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fdrepdlg.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

namespace
{
const int kFrameTestCommand = 9001;

// A frame with a single-mode document area whose view is a recording stand-in, a registered recording
// module, a text field and a search field; the frame's own table records what reaches it.
struct FrameRoutingFixture
{
    FrameRoutingFixture()
    {
        frame = new pmFrame(nullptr, wxID_ANY, "routing", wxPoint(0, 0), wxSize(500, 400));
        container = new pmMultiDocumentContainerWindow(false, frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
        // The router reaches the view through this container, so the view must also be made
        // current in its pane below before a command can get to it.
        frame->GetEventRouter().SetDocumentContainer(container);
        field = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(310, 0));
        search = new wxSearchCtrl(frame, wxID_ANY, "", wxPoint(310, 50));
        view = new FrameTestView(&log);
        view->SetDocument(tree.loose);
        pmContainerWindow* pane = container->GetContainerForNewDocument(false);
        pane->AddView(view);
        pane->SetCurrentView(view);
        module = new FrameTestModule(&log);
        pmModule::AddModule(module);
        field->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            log.push_back("focus");
            // Skipping after logging marks the command as not taken, so the routing goes on to the
            // next receiver.
            event.Skip();
        });
        search->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            log.push_back("search field");
            event.Skip();
        });
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            log.push_back("frame");
            // Without frameAccepts the event is skipped and ProcessWindowEvent returns false; with
            // it the frame takes the command. The flag is read at each event, so a test can switch
            // it between sends.
            event.Skip(!frameAccepts);
        });
        frame->Show();
    }
    ~FrameRoutingFixture()
    {
        pmModule::RemoveModule(module);
        delete module;
        frame->Destroy();
        // Destroy puts off deleting a top-level window, and the idle step carries it out. The
        // frame's handlers write to log, so it has to be gone before the members are destroyed.
        wxTheApp->ProcessIdle();
    }
    // Focus works only where the display gives it; the tests that need it say so.
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        // Focus can arrive some events after the request, so this yields up to 20 times before
        // giving up.
        for (int i = 0; i < 20 && wxWindow::FindFocus() != window; ++i)
            wxYield();
        return wxWindow::FindFocus() == window;
    }
    bool Send(int id = kFrameTestCommand)
    {
        log.clear();
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return frame->ProcessWindowEvent(event);
    }
    // The update-UI answer for id: enabled, disabled, or unanswered (-1).
    int Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        // A handler that takes the event without calling Enable also counts as unanswered;
        // GetSetEnabled tells the two apart.
        if (!frame->ProcessWindowEvent(event) || !event.GetSetEnabled())
            return -1;
        return event.GetEnabled() ? 1 : 0;
    }

    FrameTestTree tree;
    FrameTestManager manager;
    std::vector<std::string> log;
    pmFrame* frame;
    pmMultiDocumentContainerWindow* container;
    wxTextCtrl* field;
    wxSearchCtrl* search;
    FrameTestView* view;
    FrameTestModule* module;
    bool frameAccepts = false;
};

using Log = std::vector<std::string>;
} // namespace

TEST(FrameRouting, OffersACommandToViewModulesAndFrameInOrderAndOnce)
{
    FrameRoutingFixture fixture;
    const bool focused = fixture.Focus(fixture.field);
    // The field logs first, but just where the display really gave it the focus, so the expected
    // start of the log is worked out at run time.
    const Log lead = focused ? Log{"focus"} : Log{};
    auto expect = [&](Log tail) {
        Log all = lead;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };

    // Nobody takes it: the field's refusal bubbles up to the frame, which answers at once, so the frame's
    // own table is reached exactly once, at the end.
    EXPECT_FALSE(fixture.Send());
    EXPECT_EQ(fixture.log, expect({"view", "module", "frame"}));
    EXPECT_TRUE(pmFrameEventHandler::GetRoutingEvents().empty());

    fixture.frameAccepts = true;
    EXPECT_TRUE(fixture.Send());
    EXPECT_EQ(fixture.log, expect({"view", "module", "frame"}));

    // The flags add up from here: the frame would still accept, but the module now stops the
    // command before it, and further down the view stops it before the module.
    fixture.module->m_accepts = true;
    EXPECT_TRUE(fixture.Send());
    EXPECT_EQ(fixture.log, expect({"view", "module"}));

    fixture.view->m_accepts = true;
    EXPECT_TRUE(fixture.Send());
    EXPECT_EQ(fixture.log, expect({"view"}));
    EXPECT_TRUE(pmFrameEventHandler::GetRoutingEvents().empty());
}

TEST(FrameRouting, ASearchFieldWithTheFocusIsPassedOver)
{
    FrameRoutingFixture fixture;
    if (!fixture.Focus(fixture.search))
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_FALSE(fixture.Send());
    // The search field has the focus and a handler that logs, yet it leaves no entry.
    EXPECT_EQ(fixture.log, (Log{"view", "module", "frame"}));
}

TEST(FrameRouting, ANestedRequestForAPairBeingRoutedIsRefusedAtOnce)
{
    FrameRoutingFixture fixture;
    bool nestedAnswer = true;
    bool guardedWhileRouting = false;
    fixture.module->m_whileAsked = [&](wxEvent& event) {
        guardedWhileRouting = pmFrameEventHandler::IsRouting(event.GetId(), event.GetEventType());
        // A new event object with the same id and type. It is refused all the same, so the guard
        // goes by that pair and not by the object. nestedAnswer starts as true, so false proves
        // that the call was made and refused.
        wxCommandEvent again(wxEVT_MENU, event.GetId());
        nestedAnswer = fixture.frame->ProcessWindowEvent(again);
    };
    fixture.Send();
    EXPECT_TRUE(guardedWhileRouting);
    EXPECT_FALSE(nestedAnswer);
    // The nested request reached nobody: the module was asked once, the frame once (at the end).
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "module"), 1);
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "frame"), 1);
    EXPECT_TRUE(pmFrameEventHandler::GetRoutingEvents().empty());

    // A different command inside the routing of the first is routed normally.
    fixture.module->m_whileAsked = [&](wxEvent& event) {
        if (event.GetId() != kFrameTestCommand)
            return;
        wxCommandEvent other(wxEVT_MENU, kFrameTestCommand + 1);
        fixture.frame->ProcessWindowEvent(other);
    };
    // Send clears the log first, so the two entries are one for the first command and one for the
    // nested one, whose id is higher by one.
    fixture.Send();
    EXPECT_EQ(std::count(fixture.log.begin(), fixture.log.end(), "module"), 2);
}

TEST(FrameRouting, NonCommandEventsGoStraightToTheFrame)
{
    FrameRoutingFixture fixture;
    int sized = 0;
    fixture.frame->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        ++sized;
        event.Skip();
    });
    fixture.log.clear();
    wxSizeEvent size(wxSize(500, 400));
    fixture.frame->ProcessWindowEvent(size);
    // wxChildFocusEvent derives from wxCommandEvent, so a check of the event class alone would
    // send it down the whole route.
    wxChildFocusEvent childFocus(fixture.field);
    fixture.frame->ProcessWindowEvent(childFocus);
    EXPECT_EQ(sized, 1);
    EXPECT_TRUE(fixture.log.empty());
}

TEST(FrameRouting, UndoRedoFindAndClipboardAreDisabledUnlessAnEarlierReceiverAnswers)
{
    FrameRoutingFixture fixture;
    // The expected answer is 0, disabled, and not -1, unanswered: the frame itself answers for
    // these commands when nobody before it does. Once the view accepts, its answer of 1 stands and
    // the frame does not overrule it.
    for (int id : {int(wxID_UNDO), int(wxID_REDO), int(wxID_FIND), int(pmID_UNUSED_812), int(wxID_CUT), int(wxID_COPY),
                   int(wxID_PASTE)})
        EXPECT_EQ(fixture.Update(id), 0) << id;
    fixture.view->m_accepts = true;
    for (int id : {int(wxID_UNDO), int(wxID_CUT), int(wxID_PASTE)})
        EXPECT_EQ(fixture.Update(id), 1) << id;
}

// ---------------------------------------------------------------------------------------------------
// Enable rules of the command table

namespace
{
struct FrameRuleCase
{
    const char* name;
    int id;
    // Which document is selected in the tree and which is shown in the frame (by title; "" for none).
    const char* selection;
    const char* active;
    bool projectsOpen;
    bool clipboard;
    int expected;
};

// Returns a pointer that the tree still owns. A title that matches no document gives null, which
// is how a row asks for no selection or no shown document.
FrameTestDocument* FrameRuleDocument(FrameTestTree& tree, const std::string& title)
{
    for (auto& document : tree.owned)
        if (document->GetTitle() == title)
            return document.get();
    return nullptr;
}
} // namespace

TEST(FrameCommandTable, EnableRulesFollowSelectionActiveDocumentAndProjects)
{
    // Some rows come in pairs with the selection and the shown document swapped, to prove which
    // one a rule reads. Cut is enabled with Loose selected and Project shown, and disabled the
    // other way round, so it follows the selection; the delete command for the active document
    // gives the opposite results, so it follows the shown one.
    const FrameRuleCase cases[] = {
        {"save needs open projects", wxID_SAVE, "", "", false, false, 0},
        {"save with a project", wxID_SAVE, "", "", true, false, 1},
        {"close all needs projects", pmID_CLOSE_ALL_PROJECTS, "", "", false, false, 0},
        {"open is always there", wxID_OPEN, "", "", false, false, 1},
        {"explore needs a current project", pmID_EXPLORE_PROJECT, "", "", true, false, 0},
        {"explore with the selection's project", pmID_EXPLORE_PROJECT, "Loose", "", true, false, 1},
        {"cut follows the selection", wxID_CUT, "Loose", "Project", true, false, 1},
        {"no cut of a project root", wxID_CUT, "Project", "Loose", true, false, 0},
        {"copy of a folder", wxID_COPY, "Folder", "", true, false, 1},
        {"paste into a folder", wxID_PASTE, "Folder", "", true, true, 1},
        {"paste beside a note", wxID_PASTE, "Inner", "", true, true, 1},
        {"paste needs a clipboard", wxID_PASTE, "Folder", "", true, false, 0},
        {"delete follows the shown document", pmID_DELETE_ACTIVE_DOCUMENT, "Project", "Loose", true, false, 1},
        {"no delete of a shown root", pmID_DELETE_ACTIVE_DOCUMENT, "Loose", "Project", true, false, 0},
        {"title edit of a note", pmID_EDIT_DOCUMENT_TITLE, "", "Inner", true, false, 1},
        {"no title edit of a root", pmID_EDIT_DOCUMENT_TITLE, "", "Project", true, false, 0},
        {"previous of the first note", pmID_PREVIOUS_DOCUMENT, "", "Folder", true, false, 1},
        {"no next after the last", pmID_NEXT_DOCUMENT, "", "Loose", true, false, 0},
        {"next of a folder", pmID_NEXT_DOCUMENT, "", "Folder", true, false, 1},
        {"new document under a note", pmID_NEW_DOCUMENT, "Loose", "", true, false, 1},
        {"no new document at the root", pmID_NEW_DOCUMENT, "Projects", "", true, false, 0},
        {"no tab close in single mode", pmID_CLOSE_DOCUMENT, "", "Loose", true, false, 0},
        {"print a note", wxID_PRINT, "Inner", "", true, false, 1},
        {"print a project with documents", wxID_PREVIEW, "Project", "", true, false, 1},
        {"no print of the top root", wxID_PRINT, "Projects", "", true, false, 0},
        {"page setup always", wxID_PRINT_SETUP, "", "", false, false, 1},
        {"no search results", pmID_FIRST_SEARCH_RESULT, "", "", true, false, 0},
        {"reserved commands never", pmID_RESERVED_TREE_COMMAND_1, "Loose", "", true, true, 0},
    };
    for (const FrameRuleCase& rule : cases)
    {
        // A new fixture for each row, so that open projects, clipboard and selection do not carry
        // over.
        FrameRoutingFixture fixture;
        fixture.manager.m_selection = FrameRuleDocument(fixture.tree, rule.selection);
        // The current project comes from the selection, and the null check comes first because
        // many rows select nothing.
        fixture.manager.m_hasCurrentProject = fixture.manager.m_selection && fixture.manager.m_selection->GetProject();
        if (rule.projectsOpen)
            fixture.manager.OpenProject();
        if (rule.clipboard)
            fixture.manager.SetClipboard(fixture.tree.loose);
        fixture.view->SetDocument(FrameRuleDocument(fixture.tree, rule.active));
        EXPECT_EQ(fixture.Update(rule.id), rule.expected) << rule.name;
    }
}

TEST(FrameCommandTable, MultiDocumentModeIsCheckedWhileOn)
{
    FrameRoutingFixture fixture;
    fixture.manager.SetMultiDocumentMode(true);
    wxUpdateUIEvent update(pmID_MULTI_DOCUMENT_MODE);
    fixture.frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetChecked());
    EXPECT_TRUE(update.GetEnabled());
    fixture.Send(pmID_MULTI_DOCUMENT_MODE);
    EXPECT_FALSE(fixture.manager.GetMultiDocumentMode());
}

TEST(FrameCommandTable, DeleteAndCutOfTheShownDocumentAskFirstWhileTreeDeleteDoesNot)
{
    FrameRoutingFixture fixture;
    fixture.view->SetDocument(fixture.tree.inner);
    fixture.manager.m_selection = fixture.tree.loose;
    qmDialogAnswerer answerer;
    // The answers are used up in order: No to the first delete, Yes to the second, Yes to the cut.
    // The refused delete leaves no call, and the fourth command, the tree's delete, shows no
    // question, so four commands give three dialogs and three calls. Delete and cut act on the
    // shown Inner although Loose is selected.
    answerer.Answer(wxID_NO).Answer(wxID_YES).Answer(wxID_YES);
    fixture.Send(pmID_DELETE_ACTIVE_DOCUMENT);
    fixture.Send(pmID_DELETE_ACTIVE_DOCUMENT);
    fixture.Send(wxID_CUT);
    fixture.Send(pmID_DELETE_DOCUMENT);
    ASSERT_EQ(answerer.GetShownCount(), 3u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Are you sure you wish to delete Inner?");
    EXPECT_EQ(answerer.GetShown()[0].title, "Delete Document");
    EXPECT_EQ(fixture.manager.m_calls, (Log{"delete Inner", "cut Inner", "delete selection"}));
}

TEST(FrameCommandTable, PasteGoesIntoTheSelectionWhenAllowedElseAfterIt)
{
    FrameRoutingFixture fixture;
    fixture.manager.SetClipboard(fixture.tree.loose);
    fixture.manager.m_selection = fixture.tree.folder;
    fixture.Send(wxID_PASTE);
    // Inner does not take the clipboard document as a child, so the paste falls back to the place
    // after it.
    fixture.manager.m_selection = fixture.tree.inner;
    fixture.Send(wxID_PASTE);
    EXPECT_EQ(fixture.manager.m_calls, (Log{"paste into", "paste after"}));
}

// ---------------------------------------------------------------------------------------------------
// Docking and closing

TEST(FrameDocking, ThePointBelowTheTopEdgeMustLieStrictlyInsideTheArea)
{
    // The area spans 100 to 500 across and 100 to 400 down. The point tested is the middle of the
    // frame's width, five pixels below its top, and the edges themselves do not count. A frame at
    // x 0 with width 200 gives 100, on the edge; at x 1 it gives 101, inside. At -1 with width
    // 203, half the width is 101, which gives 100 again. A top of 95 gives 100, outside, and 96
    // gives 101, inside.
    const wxRect area(100, 100, 400, 300);
    struct
    {
        const char* name;
        wxRect frame;
        bool expected;
    } cases[] = {
        {"well inside", wxRect(200, 150, 200, 100), true},
        {"middle on the left edge", wxRect(0, 150, 200, 100), false},
        {"middle just right of the left edge", wxRect(1, 150, 200, 100), true},
        {"odd width rounds toward zero", wxRect(-1, 150, 203, 100), false},
        {"top five pixels on the top edge", wxRect(200, 95, 200, 100), false},
        {"top just below the edge", wxRect(200, 96, 200, 100), true},
        {"bottom edge", wxRect(200, 395, 200, 100), false},
        {"right edge", wxRect(400, 150, 200, 100), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pmIsOverDockingArea(c.frame, area), c.expected) << c.name;
}

TEST(FrameDocking, AFloatingFrameOverTheMainAreaDocksAtTheNextIdleButNotWhileJustCreated)
{
    FrameRoutingFixture main;
    wxTheApp->SetTopWindow(main.frame);
    main.frame->SetSize(0, 0, 500, 400);
    auto* floating = new pmFrame(nullptr, wxID_ANY, "floating", wxPoint(100, 100), wxSize(200, 100));
    auto* area = new pmMultiDocumentContainerWindow(false, floating, wxID_ANY);
    floating->GetEventRouter().SetDocumentContainer(area);
    auto* view = new FrameTestView(&main.log);
    view->SetDocument(main.tree.inner);
    view->SetInMainFrame(false);
    pmContainerWindow* pane = area->GetContainerForNewDocument(false);
    pane->AddView(view);
    pane->SetCurrentView(view);
    floating->SetSize(100, 100, 200, 100);
    // The rest compares screen positions, so it makes sense just where the display has put both
    // frames exactly as asked.
    if (floating->GetRect() != wxRect(100, 100, 200, 100) || main.frame->GetPosition() != wxPoint(0, 0))
    {
        floating->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        GTEST_SKIP() << "this display does not place windows where asked";
    }

    // Creating a frame also moves it. While this flag is set a move does not count as dragging,
    // and the next idle event clears the flag without docking.
    floating->SetJustCreated(true);
    wxMoveEvent move(wxPoint(100, 100));
    floating->ProcessWindowEvent(move);
    EXPECT_FALSE(floating->IsOverMainContainer());
    wxIdleEvent idle;
    floating->ProcessWindowEvent(idle);
    EXPECT_FALSE(floating->IsJustCreated());
    EXPECT_TRUE(main.manager.m_calls.empty());

    // The same move now counts: the point is (100 + 100, 100 + 5) = (200, 105), over the main
    // area. The move merely sets the mark; docking waits for the idle event, which also clears the
    // mark, so the document is docked once.
    floating->ProcessWindowEvent(move);
    EXPECT_TRUE(floating->IsOverMainContainer());
    floating->ProcessWindowEvent(idle);
    EXPECT_EQ(main.manager.m_calls, (Log{"dock Inner"}));
    EXPECT_FALSE(floating->IsOverMainContainer());

    floating->Destroy();
    wxTheApp->SetTopWindow(nullptr);
}

TEST(FrameClosing, TheMainFrameRemembersItsGeometryAndClosesProjectsUnlessSomeoneRefuses)
{
    FrameRoutingFixture fixture;
    fixture.frame->GetEventRouter().SetMainFrame(true);
    // The geometry is remembered before anyone is asked, so it is kept even when the close is
    // refused. Modules are asked before projects: with the module refusing, there is no call to
    // close the projects.
    fixture.module->m_canExit = false;
    EXPECT_FALSE(fixture.frame->CloseFrame());
    EXPECT_EQ(fixture.manager.m_calls, (Log{"remember"}));

    fixture.module->m_canExit = true;
    fixture.manager.m_projectsClose = false;
    fixture.manager.m_calls.clear();
    EXPECT_FALSE(fixture.frame->CloseFrame());
    EXPECT_EQ(fixture.manager.m_calls, (Log{"remember", "close projects"}));
    EXPECT_TRUE(fixture.frame->IsShown());

    fixture.manager.m_projectsClose = true;
    fixture.manager.m_calls.clear();
    // Set to something other than 0, so that the 0 found after closing must come from the close
    // itself.
    fixture.manager.SetMainWindowStatus(5);
    EXPECT_TRUE(fixture.frame->CloseFrame());
    EXPECT_EQ(fixture.manager.m_calls, (Log{"remember", "close projects", "close views"}));
    EXPECT_FALSE(fixture.frame->IsShown());
    EXPECT_EQ(fixture.manager.GetMainWindowStatus(), 0);
    EXPECT_EQ(fixture.manager.GetMainWindowRect().GetSize(), fixture.frame->GetRect().GetSize());
}

TEST(FrameClosing, AFloatingFrameDocksTheSelectedDocumentAndClosesAnyOther)
{
    FrameRoutingFixture main;
    // With another window as the application's top window and no SetMainFrame call, the fixture's
    // frame counts as a floating one. CloseFrame then docks the shown document if it is also the
    // selected one, here Loose; otherwise it closes its view, here Inner's.
    wxTheApp->SetTopWindow(new wxFrame(nullptr, wxID_ANY, "main"));
    main.manager.m_selection = main.tree.loose;
    EXPECT_TRUE(main.frame->CloseFrame());
    main.view->SetDocument(main.tree.inner);
    EXPECT_TRUE(main.frame->CloseFrame());
    EXPECT_EQ(main.manager.m_calls, (Log{"dock Loose", "close view Inner"}));
    wxTheApp->GetTopWindow()->Destroy();
    wxTheApp->SetTopWindow(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Find across documents

namespace
{
// The number of rounds is limited because a search step posts the next one: a walk that failed to
// end would otherwise hang the test instead of failing it.
void FrameRunPendingEvents(int rounds)
{
    for (int i = 0; i < rounds && wxTheApp->HasPendingEvents(); ++i)
        wxTheApp->ProcessPendingEvents();
}

// Posts the find event as the dialog would and runs the pending events a bounded number of times.
void FrameRunFind(pmFrame* frame, int rounds)
{
    wxFindDialogEvent find(wxEVT_FIND_NEXT, wxID_ANY);
    find.SetFindString("needle");
    frame->ProcessWindowEvent(find);
    FrameRunPendingEvents(rounds);
}
} // namespace

TEST(FrameFind, WalksEveryDocumentOnceRoundTheRootThenSaysSoOnce)
{
    FrameRoutingFixture fixture;
    fixture.frame->GetEventRouter().SetMainFrame(true);
    fixture.manager.m_selection = fixture.tree.folder;
    std::vector<std::string> visited;
    fixture.view->m_log = &visited;
    qmDialogAnswerer answerer;
    // One answer is enough because one message is expected. The walk has to recognise the document
    // it first moved to, Inner, when it comes round again, and stop there instead of starting
    // another round.
    answerer.Answer(wxID_OK);
    FrameRunFind(fixture.frame, 50);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "No more matches for \"needle\" found.");
    EXPECT_EQ(answerer.GetShown()[0].title, "Find Text");
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    // Folder -> Inner -> Loose -> root -> Project -> Folder -> Inner: back at the first document moved to.
    EXPECT_EQ(fixture.manager.m_selection, fixture.tree.inner);
}

TEST(FrameFind, StopsWhenTheFirstDocumentMovedToWasDeletedMeanwhile)
{
    FrameRoutingFixture fixture;
    fixture.frame->GetEventRouter().SetMainFrame(true);
    fixture.manager.m_selection = fixture.tree.folder;
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    wxFindDialogEvent find(wxEVT_FIND_NEXT, wxID_ANY);
    find.SetFindString("needle");
    // Runs the first step alone: the selection moves from Folder to Inner, and the next step waits
    // as a pending event, which leaves room to change the tree in between.
    fixture.frame->ProcessWindowEvent(find);
    // The walk moved to Inner and remembered it; Inner goes away before the next step runs.
    ASSERT_EQ(fixture.manager.m_selection, fixture.tree.inner);
    // RemoveChild unlinks Inner without deleting it, as tree.owned still holds it. It is put back
    // at the end so that the tree is whole again when the fixture is torn down.
    fixture.tree.folder->RemoveChild(fixture.tree.inner);
    fixture.manager.m_selection = fixture.tree.folder;
    // The walk can no longer come back to Inner, so waiting to meet it again would go round
    // without end. It has to notice that the document is gone and finish with the same single
    // message.
    FrameRunPendingEvents(50);
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "No more matches for \"needle\" found.");
    fixture.tree.folder->AddChild(fixture.tree.inner);
}

TEST(FrameFind, AFloatingFrameDoesNotSearchOtherDocuments)
{
    FrameRoutingFixture fixture;
    // Another top window makes the fixture's frame a floating one, as in the closing test. The
    // find event then leaves the selection on Folder and shows no message, so no answer is
    // prepared.
    wxTheApp->SetTopWindow(new wxFrame(nullptr, wxID_ANY, "main"));
    fixture.manager.m_selection = fixture.tree.folder;
    qmDialogAnswerer answerer;
    FrameRunFind(fixture.frame, 50);
    EXPECT_EQ(answerer.GetShownCount(), 0u);
    EXPECT_EQ(fixture.manager.m_selection, fixture.tree.folder);
    wxTheApp->GetTopWindow()->Destroy();
    wxTheApp->SetTopWindow(nullptr);
}
