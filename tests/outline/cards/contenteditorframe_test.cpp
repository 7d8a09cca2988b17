// The floating card editor in a real outline window: opened through the view as the writer's toggle does,
// driven through its menu commands and, where the keyboard matters, through real key presses.
#include "outline/editor/editorfixtures.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "controls/customisabletoolbar.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/contenteditorframe.h"
#include "controls/editorcontainer.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/memconf.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/weakref.h>

#include <functional>

namespace
{
// The settings object (with its window-size table) and a configuration store of the test's own.
class FloatingEditorSettingsHost : public qmSettingsHost
{
public:
    // Installs this object as the settings host and its in-memory store as the global wxConfig,
    // keeping what was there before. The members are already built when the body runs, so both are
    // ready before other code can reach them.
    FloatingEditorSettingsHost()
    {
        settings.GetWindowSettings().AddDefaultEntries();
        m_previous = qmSetSettingsHost(this);
        // Set hands back the configuration object that was current without deleting it, so the
        // destructor can put it back. config stays owned by this class.
        m_previousConfig = wxConfigBase::Set(&config);
    }
    // Puts both globals back while settings and config still exist, since members are destroyed
    // after the destructor body. Otherwise the globals would point at dead objects when the next
    // test starts.
    ~FloatingEditorSettingsHost() override
    {
        wxConfigBase::Set(m_previousConfig);
        qmSetSettingsHost(m_previous);
    }
    // The interface asks for a mutable pointer from a const method. The cast is valid as long as
    // the host object itself is not const, as in the tests here.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }

    // Reads one named entry of the window-size table. Positions are kept in the same table as
    // sizes, x in the width and y in the height, so a frame at 130, 90 reads back as wxSize(130,
    // 90).
    wxSize Entry(const wxString& name) const
    {
        const qmWindowSettings& table = const_cast<qmSettings&>(settings).GetWindowSettings();
        return table.GetSize(table.FindEntry(name));
    }
    bool Shown(const wxString& name) const
    {
        const qmWindowSettings& table = const_cast<qmSettings&>(settings).GetWindowSettings();
        return table.GetShown(table.FindEntry(name));
    }

    qmSettings settings;
    wxMemoryConfig config;

private:
    qmSettingsHost* m_previous;
    wxConfigBase* m_previousConfig;
};

// Each test starts with an unmodified document of three cards, the middle one open in the docked
// panes and no floating frame yet. Tests open the frame themselves, mostly through Open, and may
// leave it open for TearDown to close.
class FloatingCardEditor : public ::testing::Test
{
protected:
    // Builds the document first, then opens it in the main window, then puts a card in the docked
    // panes. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        document->SetProjectName("Harbour Lights");
        // The first track needs at least three cards, because the loop below reads indexes 0 to 2
        // without a check.
        BuildEditorTestSheet(document->GetSheets().GetSheet(0), {3}, 2);
        level = document->GetSheets().GetSheet(0)->GetLevel(0);
        for (int c = 0; c < 3; ++c)
            cards[c] = level->GetTrack(0)->GetCards()[c];
        // Two lines on purpose: the window title shows only the first, so a title that also held
        // "and the boats come in" would fail the title test.
        cards[1]->SetSummary("The storm breaks\nand the boats come in");
        // The annotation gives the Annotations pane an editor to focus, which the F4 test relies
        // on.
        cards[1]->GetNotes().AddTextNote("Weather", "gale force");
        document->RecalcAllLevels();
        view = main.Open(document);
        ASSERT_NE(view, nullptr);
        canvas = view->GetCurrentEditorWindow();
        ASSERT_NE(canvas, nullptr);
        // The docked panes must hold a card before the frame opens, because the tests check that
        // the frame takes this card over and that closing gives it back.
        canvas->OpenCardInEditor(cards[1], false);
        // Clears the modified flag left by the set-up edits, so that a later IsModified check
        // tells only of what opening and closing the frame did.
        document->Modify(false);
    }

    // Closes a frame the test left open and lets its deferred destruction finish while the
    // document, the view and the settings host still exist. The forced close cannot be vetoed.
    void TearDown() override
    {
        if (Frame())
            Frame()->Close(true);
        qmSettleWindows(5);
    }

    // Null when no floating editor is registered, because wxDynamicCast passes null through. It
    // also accepts the iconised subclass further down, since that derives from the frame class.
    qmContentEditorFrame* Frame() const
    {
        return wxDynamicCast(main.Windows().GetFloatingEditor(), qmContentEditorFrame);
    }

    // Opens the frame as the view's toggle does, and lets it settle on screen.
    qmContentEditorFrame* Open()
    {
        view->ShowFloatingCardEditor();
        qmSettleWindows();
        return Frame();
    }

    // A menu command as the frame's menu bar sends it.
    static bool Command(wxWindow* frame, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // Names the frame as the sender, as a menu bar command would. The test for events coming
        // from the focused control sets the control as sender instead and gets different
        // forwarding.
        event.SetEventObject(frame);
        // True when a handler took the command without skipping it; the test of the swallowed
        // command depends on this result.
        return frame->GetEventHandler()->ProcessEvent(event);
    }

    // Closes the frame through its Close command and lets the deferred destruction happen.
    void CloseThroughMenu()
    {
        // The weak reference turns null when the window is really destroyed, so the last check
        // needs no dangling pointer. It must be taken before the command is sent. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        wxWeakRef<wxWindow> frame(Frame());
        ASSERT_TRUE(frame);
        Command(frame, qmContentEditorFrame::ID_FCE_CLOSE);
        qmSettleWindows(5);
        EXPECT_FALSE(frame);
    }

    static wxString ClipboardText()
    {
        if (!wxTheClipboard->Open())
            return "<closed>";
        wxTextDataObject text;
        // Asks for the format first, so GetData is tried only when there is text to fetch. The
        // result is kept in a variable because the clipboard has to be closed before returning.
        const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
        wxTheClipboard->Close();
        return got ? text.GetText() : wxString("<none>");
    }
    static void PutOnClipboard(const wxString& text)
    {
        if (wxTheClipboard->Open())
        {
            // The clipboard takes ownership of the data object, so it is allocated here and not
            // deleted.
            wxTheClipboard->SetData(new wxTextDataObject(text));
            wxTheClipboard->Close();
        }
    }

    // Gives the control the keyboard: the pointer over it (no window manager gives it otherwise) and focus.
    static void FocusForKeys(wxWindow* control)
    {
        wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(control), wxTopLevelWindow);
        top->Raise();
        // A real click can also move the caret and drop the selection, so tests must set their
        // text selection after calling this helper, not before.
        qmClickWindow(control);
        control->SetFocus();
        qmSettleWindows();
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. dataHome reads the path of data in its initialiser, and host comes before main so
    // that the settings and the configuration store outlive the windows using them.
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    FloatingEditorSettingsHost host;
    EditorTestSettings settings;
    EditorTestMainWindow main;
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveLevel* level = nullptr;
    // Filled from the first track in order; cards[1] is the one opened in the editor during
    // set-up.
    qmPlotweaveCard* cards[3] = {};
    qmPlotweaveView* view = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
};

TEST_F(FloatingCardEditor, OpeningMakesTheFramesPanesActiveAndEmptiesTheDockedOnes)
{
    // Called directly instead of through Open, because the title checked next is the one the frame
    // is created with. Idle time later replaces it with the "Plotweave - ..." form.
    view->ShowFloatingCardEditor();
    qmContentEditorFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Content - Harbour Lights");
    qmSettleWindows();
    qmPlotweaveWindows& windows = main.Windows();
    qmPlotweaveEditWindows& panes = frame->GetEditWindows();
    // Compares addresses: the active set must be the frame's own panes, not another set showing
    // the same card.
    EXPECT_EQ(windows.GetEditWindows(), &panes);
    EXPECT_EQ(panes.GetPlacement(), int(qmPlotweaveEditWindows::PlacementFloating));
    EXPECT_EQ(panes.GetOwnerFloatingFrame(), frame);
    EXPECT_EQ(panes.GetCard(), cards[1]);
    EXPECT_EQ(view->GetEditedCard(), cards[1]);
    // Only one pane set holds the card at a time. While the frame is open the docked set has none,
    // and its content window is disabled so nothing can be typed there.
    EXPECT_EQ(windows.GetDockedEditWindows()->GetCard(), nullptr);
    EXPECT_FALSE(windows.GetDockedEditWindows()->GetContentWindow()->IsEnabled());
    EXPECT_FALSE(document->IsModified());

    // First time: the default geometry, summary and content shown, the rest hidden, the rozudivid row hidden.
    EXPECT_EQ(frame->GetSize(), wxSize(600, 600));
    wxAuiManager& aui = frame->GetAuiManager();
    EXPECT_TRUE(aui.GetPane("Summary").IsShown());
    EXPECT_TRUE(aui.GetPane("Content").IsShown());
    EXPECT_FALSE(aui.GetPane("Annotations").IsShown());
    EXPECT_FALSE(aui.GetPane("Properties").IsShown());
    EXPECT_FALSE(panes.GetMainTab()->GetRozudividChoice()->IsShown());
    for (const char* name : {"Summary", "Content", "Annotations", "Properties"})
    {
        const wxAuiPaneInfo& pane = aui.GetPane(name);
        EXPECT_EQ(pane.caption, name);
        // At least 200 x 100, and room below a pane's bars or tabs for its editor.
        EXPECT_EQ(pane.min_size.x, 200) << name;
        EXPECT_GE(pane.min_size.y, 100) << name;
        // The stricter height applies only to panes whose window is an editor container. With 70
        // pixels of bars shown, for example, the minimum height must be more than 130, not just
        // 100.
        if (auto* container = wxDynamicCast(pane.window, wxEditorContainerWindow))
            EXPECT_GT(pane.min_size.y, container->GetShownBarsHeight() + 60) << name;
        EXPECT_FALSE(pane.IsFloatable()) << name;
        EXPECT_TRUE(pane.IsLeftDockable() && pane.IsRightDockable() && pane.IsTopDockable() &&
                    pane.IsBottomDockable())
            << name;
    }
    const wxAuiPaneInfo& toolbar = aui.GetPane(qmContentEditorFrame::kToolbarPaneName);
    // For an unknown name the manager returns an invalid placeholder instead of null, so IsOk must
    // hold before the other fields mean anything.
    ASSERT_TRUE(toolbar.IsOk());
    EXPECT_EQ(toolbar.caption, "FCE Toolbar");
    EXPECT_TRUE(toolbar.IsToolbar());
    EXPECT_EQ(toolbar.window, frame->GetToolbar());
    EXPECT_EQ(frame->GetStatusBar()->GetName(), "status_line");
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 1);

    // The first shown pane has the keyboard, and find works on it; before any tracked control had the
    // keyboard there is none. Showing a pane by number changes nothing here.
    EXPECT_EQ(wxWindow::FindFocus(), panes.GetSummaryCtrl());
    // The pane number is an output argument. Starting at 0 shows that the call itself sets it to 1
    // for the summary.
    int pane = 0;
    EXPECT_EQ(panes.GetFocusedTextCtrl(pane), panes.GetSummaryCtrl());
    EXPECT_EQ(pane, 1);
    panes.SetFocusedPane(0);
    // With no tracked pane the call returns null and leaves the number alone. The arbitrary 7
    // proves that, as a call that wrote 0 or 1 would be noticed.
    pane = 7;
    EXPECT_EQ(panes.GetFocusedTextCtrl(pane), nullptr);
    EXPECT_EQ(pane, 7);
    // The same arguments get different answers: the pane set returns true, the frame returns
    // false. Callers cannot swap one for the other.
    EXPECT_TRUE(panes.ShowCard(cards[1], 2));
    EXPECT_FALSE(frame->ShowCard(cards[1], 2));

    // The toggle raises an open frame instead of making another.
    view->ShowFloatingCardEditor();
    // The pointer must be unchanged, so the second call neither replaced the frame nor registered
    // a new one.
    EXPECT_EQ(Frame(), frame);
}

TEST_F(FloatingCardEditor, MenusAndToolbarCarryTheirLabelsInOrder)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    const char* const titles[] = {"&File", "&Edit", "F&ormat", "&Navigate", "&View", "&Help"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    // Labels are compared whole, including the mnemonic ampersand and the accelerator after the
    // tab. Changing a shortcut such as F8 or Ctrl+S therefore needs a change here as well.
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } items[] = {{5003, "&Save\tCtrl+S", "Saves changes to the current document"},
                 {5001, "&Close\tF8", "Closes the Floating Card Editor"},
                 {5032, "&Copy\tCtrl+C", "Copies the selection"},
                 {5034, "&Delete", "Deletes the selection."},
                 {4815, "Chec&k Spelling...\tF12", "Checks spelling"},
                 {1219, "&Previous Card\tAlt+Left", "Goes to the previous card"},
                 {4803, "Edit &Summary\tF2", "Goes to the Summary pane"},
                 {4806, "Edit &Annotations\tF4", "Goes to the Annotations pane"},
                 {4818, "Edit P&roperties", "Goes to the Properties pane"},
                 {1215, "Rozudivid &Window\tAlt+S", "Shows the rozudivid editor window"},
                 {1216, "&Toolbar", "Shows or hides the toolbar"},
                 {4605, "Proje&ct Summary...\tAlt+Enter", "Shows the project summary"},
                 {5015, "&Contents", "Shows the Floating Card Editor help"}};
    for (const auto& item : items)
    {
        // The menu bar searches all its menus for the id, so this table fixes each item's label
        // and help text but not the menu it sits in.
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabel(), item.label);
        EXPECT_EQ(found->GetHelp(), item.help);
    }
    for (int id : {1216, 1210, 1211, 1213, 1222})
        EXPECT_TRUE(bar->FindItem(id)->IsCheckable()) << id;

    wxCustomisableToolBar* toolbar = frame->GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    // The expected toolbar from left to right, with -1 for a separator. Separators count as tools,
    // so the bar must have exactly 14 entries, and the count is asserted before positions are
    // read.
    const int order[] = {4650, 5003, -1, 5007, 5008, -1, 5031, 5032, 5033, -1, 1219, 1218, 1220, 1221};
    ASSERT_EQ(toolbar->GetToolsCount(), WXSIZEOF(order));
    for (size_t i = 0; i < WXSIZEOF(order); ++i)
    {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(int(i));
        if (order[i] < 0)
            EXPECT_TRUE(tool->IsSeparator()) << i;
        else
            EXPECT_EQ(tool->GetId(), order[i]) << i;
    }
    EXPECT_EQ(toolbar->FindById(4650)->GetShortHelp(), "New card");
}

TEST_F(FloatingCardEditor, CloseAndReopenRestoreGeometryLayoutAndToolbar)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Differs from the default 600 by 600, so that a reopened frame with these values can only
    // have got them from the saved settings.
    frame->SetSize(130, 90, 700, 480);
    qmSettleWindows();
    // From the first-time layout these three toggles show the annotations and hide the summary and
    // the toolbar. Every one of them changes a default, so the checks after reopening cannot pass
    // by accident.
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS);
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY);
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_TOOLBAR);
    qmSettleWindows();
    EXPECT_FALSE(frame->GetToolbar()->IsShown());
    // Read back from the frame instead of reusing the numbers passed to SetSize, because the
    // window system may place or size the frame a little differently.
    const wxPoint position = frame->GetPosition();
    const wxSize size = frame->GetSize();
    CloseThroughMenu();

    // Closing writes to two places: geometry and toolbar visibility go to the window-size table,
    // the pane layout goes to the configuration store as one string.
    EXPECT_EQ(host.Entry("CardEditWindowSize"), size);
    EXPECT_EQ(host.Entry("CardEditWindowPos"), wxSize(position.x, position.y));
    EXPECT_FALSE(host.Shown("CardEditToolbar"));
    EXPECT_FALSE(host.config.Read("Windows/FCEPerspective", wxString()).empty());

    frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetSize(), size);
    EXPECT_EQ(frame->GetPosition(), position);
    wxAuiManager& aui = frame->GetAuiManager();
    EXPECT_TRUE(aui.GetPane("Annotations").IsShown());
    EXPECT_FALSE(aui.GetPane("Summary").IsShown());
    EXPECT_TRUE(aui.GetPane("Content").IsShown());
    EXPECT_FALSE(frame->GetToolbar()->IsShown());
    // With the summary hidden the content control has the keyboard first.
    EXPECT_EQ(wxWindow::FindFocus(), frame->GetEditWindows().GetContentCtrl());

    // The View items show a hidden pane again and tick what is shown.
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY);
    EXPECT_TRUE(aui.GetPane("Summary").IsShown());
    // A menu asks for an item's state with this event. It starts out not enabled, so an enabled
    // result shows that the frame answered; the properties pane is hidden, hence no tick.
    wxUpdateUIEvent update(qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES);
    frame->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_FALSE(update.GetChecked());
}

// The saved layout string carries the pane captions too, so loading it brings back the old ones.
// The frame has to set its current captions again after loading.
TEST_F(FloatingCardEditor, ASavedLayoutGetsTheCurrentCaptions)
{
    ASSERT_NE(Open(), nullptr);
    CloseThroughMenu();
    // As saved under another interface language.
    wxString perspective = host.config.Read("Windows/FCEPerspective", wxString());
    // Replace returns the number of replacements. Zero would mean that the caption was not found
    // in the saved string, and the rest of the test would then prove nothing.
    ASSERT_TRUE(perspective.Replace("caption=Content;", "caption=Inhalt;"));
    host.config.Write("Windows/FCEPerspective", perspective);
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetAuiManager().GetPane("Content").caption, "Content");
}

// A frame the test can call iconised: without a window manager the X server never iconises one.
class IconisedFloatingEditor : public qmContentEditorFrame
{
public:
    using qmContentEditorFrame::qmContentEditorFrame;
    // The virtual query is overridden, so frame code that asks whether it is iconised gets the
    // answer the test has set.
    bool IsIconized() const override { return iconised; }
    bool iconised = false;
};

TEST_F(FloatingCardEditor, ClosingWhileIconisedKeepsTheSavedLayout)
{
    ASSERT_NE(Open(), nullptr);
    CloseThroughMenu();
    // The values left by a normal close are the baseline; the iconised close further down must not
    // overwrite any of the three.
    const wxString saved = host.config.Read("Windows/FCEPerspective", wxString());
    const wxSize savedSize = host.Entry("CardEditWindowSize");
    const wxSize savedPosition = host.Entry("CardEditWindowPos");

    // Registered and loaded as the view does it.
    auto* frame = new IconisedFloatingEditor(qmMainFrameWindow(main.MainFrame()), "Content - Harbour Lights");
    main.Windows().SetFloatingEditor(frame);
    frame->Show();
    // The docked panes give up the card before the frame's panes receive it, so the two sets never
    // hold it together.
    main.Windows().GetDockedEditWindows()->SetCard(nullptr, nullptr);
    frame->GetEditWindows().SetCard(cards[1], document);
    qmSettleWindows();
    // Changes both the layout and the geometry, so that a close that did save would leave values
    // different from the baseline.
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES);
    frame->SetSize(10, 20, 640, 420);
    qmSettleWindows();
    // Set only just before closing, so the layout changes above are carried out by a frame that
    // counts as normal.
    frame->iconised = true;
    CloseThroughMenu();
    EXPECT_EQ(host.config.Read("Windows/FCEPerspective", wxString()), saved);
    EXPECT_EQ(host.Entry("CardEditWindowSize"), savedSize);
    EXPECT_EQ(host.Entry("CardEditWindowPos"), savedPosition);
    // The rest of the close still happens.
    EXPECT_EQ(main.Windows().GetDockedEditWindows()->GetCard(), cards[1]);
}

TEST_F(FloatingCardEditor, AfterClosingTheDockedPanesShowTheCard)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxWeakRef<wxWindow> closing(frame);
    // The close box.
    frame->Close();
    qmSettleWindows(5);
    EXPECT_FALSE(closing);
    qmPlotweaveWindows& windows = main.Windows();
    EXPECT_EQ(windows.GetFloatingEditor(), nullptr);
    qmPlotweaveEditWindows* docked = windows.GetDockedEditWindows();
    EXPECT_EQ(windows.GetEditWindows(), docked);
    EXPECT_EQ(docked->GetCard(), cards[1]);
    // The docked controls must be filled again from the card, not merely have the card pointer
    // set.
    EXPECT_EQ(docked->GetSummaryCtrl()->GetValue(), cards[1]->GetSummary());
    EXPECT_TRUE(docked->GetContentWindow()->IsEnabled());
    EXPECT_EQ(view->GetEditedCard(), cards[1]);
    EXPECT_FALSE(document->IsModified());

    // The view's toggle opens and closes it again.
    view->ShowFloatingCardEditor();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(docked->GetCard(), nullptr);
    // Sent to the view, not to the frame. The same command id that stands for the toggle in the
    // menu must close the frame when one is open.
    wxCommandEvent toggle(wxEVT_MENU, 4830);
    view->ProcessEvent(toggle);
    qmSettleWindows(5);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(docked->GetCard(), cards[1]);
}

TEST_F(FloatingCardEditor, EveryWayOfEndingTheFrameGivesTheCardBackAndLeavesNoPanesBehind)
{
    // F8 in the frame, the main window's toggle, and a destruction that bypasses every close handler, as a
    // parent going away does (the close box is above; the running program's scenario sends the window
    // manager's request).
    const struct
    {
        // Added to every check in the loop, so a failure names the way of closing that caused it.
        const char* way;
        // std::function is needed because the toggle entry captures the fixture, while the other
        // two entries capture nothing.
        std::function<void(qmContentEditorFrame*)> end;
    } ways[] = {
        {"F8", [](qmContentEditorFrame* frame) { Command(frame, qmContentEditorFrame::ID_FCE_CLOSE); }},
        {"toggle",
         [this](qmContentEditorFrame*) {
             wxCommandEvent toggle(wxEVT_MENU, 4830);
             view->ProcessEvent(toggle);
         }},
        {"destroyed", [](qmContentEditorFrame* frame) { frame->Destroy(); }},
    };
    qmPlotweaveWindows& windows = main.Windows();
    qmPlotweaveEditWindows* docked = windows.GetDockedEditWindows();
    int next = 0;
    for (const auto& way : ways)
    {
        // Each way is tried with a different card: F8 with cards[0], the toggle with cards[1], the
        // destruction with cards[2]. A card left over from the round before would be noticed.
        canvas->OpenCardInEditor(cards[next], false);
        wxWeakRef<wxWindow> frame(Open());
        ASSERT_TRUE(frame) << way.way;
        way.end(Frame());
        qmSettleWindows(5);
        EXPECT_FALSE(frame) << way.way;
        EXPECT_EQ(windows.GetFloatingEditor(), nullptr) << way.way;
        EXPECT_EQ(windows.GetEditWindows(), docked) << way.way;
        EXPECT_EQ(docked->GetCard(), cards[next]) << way.way;
        EXPECT_TRUE(docked->GetContentWindow()->IsEnabled()) << way.way;
        // The next card clicked fills the docked panes.
        next = (next + 1) % 3;
        canvas->OpenCardInEditor(cards[next], false);
        EXPECT_EQ(docked->GetCard(), cards[next]) << way.way;
        EXPECT_EQ(docked->GetSummaryCtrl()->GetValue(), cards[next]->GetSummary()) << way.way;
    }
}

TEST_F(FloatingCardEditor, ClosingTheDocumentClosesTheFrameWithoutGivingTheCardBack)
{
    ASSERT_NE(Open(), nullptr);
    wxWeakRef<wxWindow> frame(Frame());
    main.Close(document);
    qmSettleWindows(5);
    EXPECT_FALSE(frame);
    EXPECT_EQ(main.Windows().GetFloatingEditor(), nullptr);
    // Giving the card back here would leave the docked panes holding a card of a document that is
    // closing. The pane layout is still saved, as the next check shows.
    EXPECT_EQ(main.Windows().GetDockedEditWindows()->GetCard(), nullptr);
    EXPECT_FALSE(host.config.Read("Windows/FCEPerspective", wxString()).empty());
}

TEST_F(FloatingCardEditor, CloseEditorCommitsTheContentFirst)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    content->SetFocus();
    content->WriteText("Rain on the quay");
    // The typed text must count as a pending change before the close, or the test would not show
    // that CloseEditor commits it.
    ASSERT_TRUE(view->IsContentChanged());
    frame->CloseEditor();
    qmSettleWindows(5);
    EXPECT_EQ(Frame(), nullptr);
    // Searches for the text instead of comparing the whole content, so the test does not depend on
    // how the card stores it.
    EXPECT_NE(cards[1]->GetContent().Find("Rain on the quay"), wxNOT_FOUND);
}

TEST_F(FloatingCardEditor, F4ShowsTheAnnotationsAndFocusesTheirEditor)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The keyboard starts in the summary control, so F4 has to work from inside a text control and
    // not only when the frame itself has focus.
    FocusForKeys(frame->GetEditWindows().GetSummaryCtrl());
    qmPressKey(WXK_F4);
    EXPECT_TRUE(frame->GetAuiManager().GetPane("Annotations").IsShown());
    qmCardEditorAnnotationTab* tab = frame->GetEditWindows().GetAnnotationTab();
    ASSERT_NE(tab->GetCurrentEditor(), nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), tab->GetCurrentEditor());
    // The pane set now reports the annotation editor as the one worked in.
    int pane = 0;
    EXPECT_EQ(frame->GetEditWindows().GetFocusedTextCtrl(pane), tab->GetCurrentEditor());
    // The annotation editor reports as pane 3, while the summary reports as pane 1 in the opening
    // test.
    EXPECT_EQ(pane, 3);
}

TEST_F(FloatingCardEditor, CtrlCInTheContentCopiesFromTheContent)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    content->SetValue("Lanterns swing");
    // A known old text makes a copy that does nothing fail, instead of passing on whatever the
    // clipboard held before.
    PutOnClipboard("old clipboard");
    FocusForKeys(content);
    // Selected after the click in FocusForKeys, which could have cleared an earlier selection.
    content->SelectAll();
    qmPressKey('C', wxMOD_CONTROL);
    EXPECT_EQ(ClipboardText(), "Lanterns swing");

    // The same through the menu command the toolbar sends: forwarded to the focused control.
    PutOnClipboard("old clipboard");
    // The range 0 to 8 covers the eight letters of "Lanterns". It differs from the first copy, so
    // the menu command cannot pass on the result of the key press.
    content->SetSelection(0, 8);
    Command(frame, qmContentEditorFrame::ID_FCE_COPY);
    EXPECT_EQ(ClipboardText(), "Lanterns");
}

TEST_F(FloatingCardEditor, PasteKeysPasteOnce)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    FocusForKeys(content);
    const struct
    {
        int key;
        int modifiers;
    } keys[] = {{WXK_INSERT, wxMOD_SHIFT}, {'V', wxMOD_CONTROL}};
    for (const auto& key : keys)
    {
        content->Clear();
        PutOnClipboard("gull");
        qmPressKey(key.key, key.modifiers);
        // A key handled both by the control and by the frame's menu would paste twice and give
        // "gullgull".
        EXPECT_EQ(content->GetValue(), "gull") << key.key;
    }
    // Shift+Delete cuts once: the text goes to the clipboard and nothing else is removed.
    content->SetValue("north wind");
    // Selects "north " with its space, six characters. A second delete after the cut would also
    // take the "w" and leave "ind".
    content->SetSelection(0, 6);
    qmPressKey(WXK_DELETE, wxMOD_SHIFT);
    EXPECT_EQ(content->GetValue(), "wind");
    EXPECT_EQ(ClipboardText(), "north ");
}

TEST_F(FloatingCardEditor, TitleAndStatusFollowTheCardAtTheNextIdleTime)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Title and status are brought up to date at idle time, so the test runs idle processing
    // itself before looking at them.
    for (int round = 0; round < 3; ++round)
        wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetTitle(), "Plotweave - Harbour Lights - The storm breaks");
    // The column is counted from one here: cards[1], at index 1, is shown as column 2.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Rozudivid T0 | Column 2");

    // The summary's first line changes: the title follows after an idle event.
    wxRichTextCtrl* summary = frame->GetEditWindows().GetSummaryCtrl();
    summary->SetFocus();
    summary->SetInsertionPoint(0);
    summary->WriteText("Dawn: ");
    // Typing in the summary reaches the card at once, without a commit. The title is built from
    // the card, so this has to hold before the idle update is worth checking.
    ASSERT_EQ(cards[1]->GetSummary().BeforeFirst('\n'), "Dawn: The storm breaks");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetTitle(), "Plotweave - Harbour Lights - Dawn: The storm breaks");

    // No summary: the project name alone.
    summary->Clear();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetTitle(), "Plotweave - Harbour Lights");

    // A project made with New Project has no name of its own: the file's name stands in, and no part
    // is left empty between its separators.
    document->SetProjectName(wxString());
    // Only the bare name is used in the title: the directory and the extension are dropped,
    // leaving "Night Ferry".
    document->SetFilename("/stories/Night Ferry.pvk", false);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetTitle(), "Plotweave - Night Ferry");
    summary->WriteText("The quarrel");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetTitle(), "Plotweave - Night Ferry - The quarrel");
    // The formatter is static and can be checked without a document. An empty part is left out
    // together with its separator.
    EXPECT_EQ(qmContentEditorFrame::FormatTitle(wxString(), "The quarrel"), "Plotweave - The quarrel");
    EXPECT_EQ(qmContentEditorFrame::FormatTitle(wxString(), wxString()), "Plotweave");

    // A card whose tag shows an icon names it.
    auto* tag = new qmCardTag;
    tag->SetName("Sea");
    tag->SetIconName("anchor");
    tag->SetStyle(qmCARD_TAG_SHOW_ICON);
    document->GetCardTags().AddTag(tag);
    // The card refers to the tag by name, while the status line shows the tag's icon name. Hence
    // "Sea" goes in and "anchor" comes out.
    cards[1]->GetTags().Add("Sea");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Rozudivid T0 | Column 2 | Icons anchor");
}

TEST_F(FloatingCardEditor, RaisePendingIsClearedAtTheNextIdleTime)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The new card goes into the frame's panes at once, but the raise is only noted and is settled
    // at idle time, so the flag is checked on both sides of ProcessIdle.
    canvas->EditCard(cards[2]);
    EXPECT_TRUE(frame->IsRaisePending());
    EXPECT_EQ(frame->GetEditWindows().GetCard(), cards[2]);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(frame->IsRaisePending());
}

TEST_F(FloatingCardEditor, NavigationMovesThroughTheCardsOfTheLevel)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const struct
    {
        int id;
        // The steps depend on their order, as each starts from the card the last one reached: from
        // cards[1] to 2, to 0, to 2 and back to 1. First and last each have to jump over the
        // middle card.
        qmPlotweaveCard* expected;
    } steps[] = {{qmContentEditorFrame::ID_FCE_NEXT_CARD, cards[2]},
                 {qmContentEditorFrame::ID_FCE_FIRST_CARD, cards[0]},
                 {qmContentEditorFrame::ID_FCE_LAST_CARD, cards[2]},
                 {qmContentEditorFrame::ID_FCE_PREVIOUS_CARD, cards[1]}};
    for (const auto& step : steps)
    {
        Command(frame, step.id);
        EXPECT_EQ(frame->GetEditWindows().GetCard(), step.expected) << step.id;
        EXPECT_EQ(view->GetEditedCard(), step.expected) << step.id;
    }
}

TEST_F(FloatingCardEditor, SaveIsOfferedOnlyForAModifiedDocument)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    for (bool modified : {false, true})
    {
        document->Modify(modified);
        wxUpdateUIEvent update(qmContentEditorFrame::ID_FCE_SAVE);
        frame->GetEventHandler()->ProcessEvent(update);
        // The enabled state must equal the document's modified flag, checked in both directions.
        EXPECT_EQ(update.GetEnabled(), modified);
    }
    // A script command stays disabled unless a focused content control enables it.
    frame->GetEditWindows().GetSummaryCtrl()->SetFocus();
    wxUpdateUIEvent script(7010);
    frame->GetEventHandler()->ProcessEvent(script);
    EXPECT_FALSE(script.GetEnabled());
}

// While a forwarded command is handled, an unrelated command of the same type reaches the frame; only the
// forwarded one coming back up is stopped (and handled once, by the frame, afterwards).
TEST_F(FloatingCardEditor, ForwardingStopsOnlyTheForwardedEventComingBack)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    content->SetFocus();
    // Forwarding goes to the focused control, so without this the probe would never reach the
    // control's handler and the counts would mean nothing.
    ASSERT_EQ(wxWindow::FindFocus(), content);
    // Above wxID_HIGHEST, so the probe cannot clash with a stock wxWidgets id.
    const int kProbe = wxID_HIGHEST + 77;
    const bool toolbarShown = frame->GetToolbar()->IsShown();
    int probeInControl = 0;
    content->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            probeInControl++;
            // Something the control asks of the frame meanwhile: the toolbar toggle.
            Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_TOOLBAR);
            // Skipping lets the probe travel on up from the control to its parents. That is the
            // return path on which the frame has to stop it.
            event.Skip();
        },
        kProbe);
    int probeInFrame = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { probeInFrame++; }, kProbe);

    Command(frame, kProbe);
    EXPECT_EQ(probeInControl, 1);
    // One, not two: the copy coming back up is stopped, and the frame handles the command itself
    // once afterwards.
    EXPECT_EQ(probeInFrame, 1);
    // The toggle sent from inside the control's handler did take effect, so the frame does not
    // block every command while it is forwarding.
    EXPECT_NE(frame->GetToolbar()->IsShown(), toolbarShown);
}

TEST_F(FloatingCardEditor, AnEventFromTheFocusedControlIsNotSentThroughItAgain)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    content->SetFocus();
    const int kProbe = wxID_HIGHEST + 78;
    int seenByControl = 0;
    content->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            seenByControl++;
            event.Skip();
        },
        kProbe);
    wxCommandEvent event(wxEVT_MENU, kProbe);
    // With the control as sender, the event rises from it to the frame. Forwarding it to the
    // focused control again would raise the count to 2 or go round in a loop.
    event.SetEventObject(content);
    content->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(seenByControl, 1);
}
TEST_F(FloatingCardEditor, DialogCommandsOpenOverTheFrame)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    qmDialogAnswerer answerer;
    // Answers are given in the order they are queued, one per dialog, and must be queued before
    // the commands because a modal dialog blocks until it is answered. The first also checks that
    // the frame is the parent.
    answerer.Answer([frame](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetParent(), frame);
        return int(wxID_CANCEL);
    });
    answerer.Answer(wxID_CANCEL);
    Command(frame, qmContentEditorFrame::ID_FCE_PROJECT_SUMMARY);
    Command(frame, qmContentEditorFrame::ID_FCE_SHEET_PROPERTIES);
    ASSERT_EQ(answerer.GetShownCount(), 2u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Project Summary");
    EXPECT_EQ(answerer.GetShown()[1].title, "Sheet Properties");

    // Swallowed: handled, nothing happens.
    EXPECT_TRUE(Command(frame, qmContentEditorFrame::ID_FCE_SWALLOWED));
    EXPECT_EQ(answerer.GetShownCount(), 2u);

    // Select All acts on the focused text control.
    wxRichTextCtrl* content = frame->GetEditWindows().GetContentCtrl();
    content->SetValue("Nets and ropes");
    content->SetFocus();
    Command(frame, qmContentEditorFrame::ID_FCE_SELECT_ALL);
    EXPECT_EQ(content->GetStringSelection(), "Nets and ropes");
}

// Hiding every pane leaves the frame empty; the View items bring each back.
TEST_F(FloatingCardEditor, HiddenPanesComeBackFromTheViewMenu)
{
    qmContentEditorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    // Only the summary and the content are shown at first, so hiding these two leaves no pane
    // visible.
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY);
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT);
    for (const char* name : {"Summary", "Content", "Annotations", "Properties"})
        EXPECT_FALSE(aui.GetPane(name).IsShown()) << name;
    for (int id : {qmContentEditorFrame::ID_FCE_TOGGLE_SUMMARY, qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT,
                   qmContentEditorFrame::ID_FCE_TOGGLE_ANNOTATIONS, qmContentEditorFrame::ID_FCE_TOGGLE_PROPERTIES})
        Command(frame, id);
    for (const char* name : {"Summary", "Content", "Annotations", "Properties"})
        EXPECT_TRUE(aui.GetPane(name).IsShown()) << name;
    // Going to a hidden pane shows it first.
    Command(frame, qmContentEditorFrame::ID_FCE_TOGGLE_CONTENT);
    Command(frame, qmContentEditorFrame::ID_FCE_EDIT_CONTENT);
    EXPECT_TRUE(aui.GetPane("Content").IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), frame->GetEditWindows().GetContentCtrl());
}
// A registered main window that is a plain frame answers none of the tools' questions: the floating editor
// over it finds no document and closes without touching one.
TEST(FloatingCardEditorOverAPlainFrame, FindsNoDocumentAndClosesQuietly)
{
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    FloatingEditorSettingsHost host;
    auto* plain = new wxFrame(nullptr, wxID_ANY, "plain");
    // The object is not a qmMainFrame. The cast pointer serves only as the key shared by
    // registering and unregistering, and must not be used to reach members.
    auto* token = reinterpret_cast<qmMainFrame*>(plain);
    qmRegisterMainFrame(token, plain);
    // The reference does not own the frame. It is there to show at the end that the editor was
    // destroyed.
    wxWeakRef<wxWindow> frame(new qmContentEditorFrame(plain, "Content - "));
    auto* editor = wxDynamicCast(frame.get(), qmContentEditorFrame);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDocument(), nullptr);
    EXPECT_EQ(editor->GetView(), nullptr);
    EXPECT_FALSE(editor->CanEditCard());
    wxCommandEvent save(wxEVT_MENU, qmContentEditorFrame::ID_FCE_SAVE);
    save.SetEventObject(editor);
    // Save must get through without a document: the frame finds none and has nothing to write.
    editor->GetEventHandler()->ProcessEvent(save);
    editor->Close(true);
    qmSettleWindows(5);
    EXPECT_FALSE(frame);
    // Unregistered before the plain frame is destroyed, so the registration never refers to a
    // window that is gone.
    qmUnregisterMainFrame(token);
    plain->Destroy();
    qmSettleWindows(5);
}

// Benchmark, run by hand: the idle title update with a large outline, marking the document's card index
// stale between calls as editing does. Prints the time per call.
TEST(FloatingCardEditorBenchmark, DISABLED_TitleUpdateWithManyCards)
{
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    FloatingEditorSettingsHost host;
    EditorTestSettings settings;
    EditorTestMainWindow main;
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    BuildEditorTestSheet(document->GetSheets().GetSheet(0), {5000}, 1);
    document->RecalcAllLevels();
    qmPlotweaveView* view = main.Open(document);
    ASSERT_NE(view, nullptr);
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetLevel(0);
    // Opens a card in the middle of the 5,000, so a search through the track from either end has
    // about half of it to cross.
    view->GetCurrentEditorWindow()->OpenCardInEditor(level->GetTrack(0)->GetCards()[2500], false);
    view->ShowFloatingCardEditor();
    auto* frame = wxDynamicCast(main.Windows().GetFloatingEditor(), qmContentEditorFrame);
    ASSERT_NE(frame, nullptr);
    const int rounds = 2000;
    wxStopWatch watch;
    for (int i = 0; i < rounds; ++i)
    {
        // Recalculating before every call keeps the title update from profiting from an index
        // built in an earlier round.
        document->RecalcAllLevels();
        frame->UpdateTitle();
    }
    // Read before the watch is started again, because Start sets it back to zero for the second
    // loop.
    const long withRecalc = watch.Time();
    watch.Start();
    for (int i = 0; i < rounds; ++i)
        frame->UpdateTitle();
    // Times are whole milliseconds divided by the rounds: 400 ms over 2,000 rounds prints as
    // 0.2000. The second loop's figure, the title update alone, is printed first.
    printf("5,000 cards: %.4f ms per title update; %.4f ms per level recalculation and title update\n",
           double(watch.Time()) / rounds, double(withRecalc) / rounds);
    // The frame is closed before the document it shows.
    frame->Close(true);
    main.Close(document);
}
} // namespace
