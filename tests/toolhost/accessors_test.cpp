/*
 * Checks how tools find their main window and dialog parent, and how the window helpers treat
 * nested pages, help texts, text values, translations and theme colours. Plain frames are
 * registered under tokens made from their addresses, and AccessorsTestWindows destroys the
 * top-level windows when a test ends. The registry, the application's top window, the help
 * provider, the translations and the settings host are shared by the whole process. A test that
 * changes one therefore puts it back before it ends, or the next test would start from the wrong
 * state.
 */
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "controls/dockcontainer.h"
#include "controls/externalcontrollerbook.h"
#include "controls/uitheme.h"
#include "projects/projectmanager.h"
#include "richtext/editor/richtextctrlex.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/translation.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The registry never looks inside a main window, so any distinct address stands for one.
qmMainFrame* AccessorsTestToken(wxFrame* frame)
{
    // The same frame gives the same token each time, so a test may unregister with a second call
    // instead of keeping the token.
    return reinterpret_cast<qmMainFrame*>(frame);
}

// Destroys the top-level windows a test made, so that no later test finds them.
class AccessorsTestWindows
{
public:
    ~AccessorsTestWindows()
    {
        for (wxWindow* window : m_windows)
            window->Destroy();
        // Destroying a top-level window is normally deferred, so the pending events are processed
        // here to carry it out before the next test starts.
        wxTheApp->ProcessPendingEvents();
    }
    // Hands the pointer straight back, so that a window can be made and kept in one expression.
    // Pass top-level windows here, not child controls: a parent deletes its children, and
    // destroying one again would touch freed memory.
    template <class T>
    T* Keep(T* window)
    {
        m_windows.push_back(window);
        return window;
    }

private:
    std::vector<wxWindow*> m_windows;
};

// The smallest editor the text helpers accept. It hands back whatever control it was given, null
// included, which is how the case of an editor without a control is tested.
class AccessorsTestEditor : public qmTextControlEditor
{
public:
    explicit AccessorsTestEditor(wxWindow* control) : m_control(control) {}
    wxWindow* GetTextControl() const override { return m_control; }
    wxWindow* m_control;
};

// Installs itself as the settings host while it lives and puts the former one back when it goes,
// so nested hosts must end in the reverse order of their making. A test changes m_settings or
// m_language directly, and the next call to a helper sees the new value.
class AccessorsTestHost : public qmSettingsHost
{
public:
    AccessorsTestHost() { m_previous = qmSetSettingsHost(this); }
    ~AccessorsTestHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }
    int GetLanguageId() const override { return m_language; }
    qmSettings m_settings;
    int m_language = wxLANGUAGE_ENGLISH_UK;

private:
    qmSettingsHost* m_previous;
};
}

// Takes the two conditions one at a time: the manager's frame alone gives null, and frame and
// registration together give the token. Taking either away gives null again.
TEST(AccessorsTest, MainFrameIsKnownOnlyWhileRegisteredAndWhenTheManagerHoldsIt)
{
    AccessorsTestWindows windows;
    pmProjectManager manager;
    wxFrame* main = windows.Keep(new wxFrame(nullptr, wxID_ANY, "main"));
    wxFrame* other = windows.Keep(new wxFrame(nullptr, wxID_ANY, "other"));
    qmMainFrame* token = AccessorsTestToken(main);

    EXPECT_EQ(nullptr, GetMainFrame());
    manager.SetFrame(main);
    EXPECT_EQ(nullptr, GetMainFrame());
    qmRegisterMainFrame(token, main);
    EXPECT_EQ(token, GetMainFrame());
    EXPECT_EQ(main, qmMainFrameWindow(token));
    // main is still registered at this point, but the manager now holds a frame that is not, so a
    // registration by itself is not enough.
    manager.SetFrame(other);
    EXPECT_EQ(nullptr, GetMainFrame());
    manager.SetFrame(main);
    qmUnregisterMainFrame(token);
    EXPECT_EQ(nullptr, GetMainFrame());
    EXPECT_EQ(nullptr, FindPlotweaveDocument(main));
}

TEST(AccessorsTest, APlainRegisteredFrameAnswersNoneOfTheMainWindowsQuestions)
{
    // Test fixtures register plain frames as main windows; the tools must find no interface there.
    AccessorsTestWindows windows;
    wxFrame* plain = windows.Keep(new wxFrame(nullptr, wxID_ANY, "plain"));
    qmMainFrame* token = AccessorsTestToken(plain);
    qmRegisterMainFrame(token, plain);
    // Shows that the registration itself works, so the nulls below come from what the frame is and
    // not from a failed lookup.
    EXPECT_EQ(token, FindMainFrame(plain));
    // The null entry checks that the three lookups accept a missing main window and answer it as
    // they do a plain frame.
    for (qmMainFrame* frame : {token, static_cast<qmMainFrame*>(nullptr)})
    {
        EXPECT_EQ(nullptr, qmMainFrameAccess(frame));
        EXPECT_EQ(nullptr, qmMainFramePlotweaveWindow(frame));
        EXPECT_EQ(nullptr, qmMainFramePlotweaveDocument(frame));
    }
    qmUnregisterMainFrame(token);
}

TEST(AccessorsTest, FindMainFrameWalksOutOfUndockedPanes)
{
    AccessorsTestWindows windows;
    wxFrame* main = windows.Keep(new wxFrame(nullptr, wxID_ANY, "main"));
    qmMainFrame* token = AccessorsTestToken(main);
    qmRegisterMainFrame(token, main);

    wxDockContainerWindow* container = new wxDockContainerWindow(main, wxID_ANY);
    // The floating frame is a top-level window itself, so a search that stopped at the nearest one
    // would end here and never reach main.
    wxDockContainerFrame* floating = windows.Keep(new wxDockContainerFrame(main, wxID_ANY, "pane"));
    floating->SetContainer(container);
    wxPanel* pane = new wxPanel(floating);
    wxButton* control = new wxButton(pane, wxID_ANY, "x");
    EXPECT_EQ(token, FindMainFrame(control));
    EXPECT_EQ(token, FindMainFrame(main));

    // A window of no main window: the application's top window when that is one.
    wxFrame* loose = windows.Keep(new wxFrame(nullptr, wxID_ANY, "loose"));
    // From here on the answer depends on the application's top window, which is saved because both
    // frames put in its place are destroyed at the end of the test.
    wxWindow* previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(loose);
    // loose is the top window now but is not registered, so the fallback finds nothing.
    EXPECT_EQ(nullptr, FindMainFrame(loose));
    wxTheApp->SetTopWindow(main);
    // Nothing above loose leads to a main window, so the token comes from the top window; the null
    // window below gets it the same way.
    EXPECT_EQ(token, FindMainFrame(loose));
    EXPECT_EQ(token, FindMainFrame(nullptr));
    wxTheApp->SetTopWindow(previousTop);
    qmUnregisterMainFrame(token);
    EXPECT_EQ(nullptr, FindMainFrame(control));
}

// Each main window's own: a page deep inside it, a pane undocked from it; not a window of its own that it
// only owns (a dialog, a floating editor), nor another main window's page.
TEST(AccessorsTest, TheMainWindowOfAWindowIsTheOneHoldingIt)
{
    AccessorsTestWindows windows;
    wxFrame* main = windows.Keep(new wxFrame(nullptr, wxID_ANY, "main"));
    wxFrame* second = windows.Keep(new wxFrame(nullptr, wxID_ANY, "second"));
    qmMainFrame* mainToken = AccessorsTestToken(main);
    qmMainFrame* secondToken = AccessorsTestToken(second);
    qmRegisterMainFrame(mainToken, main);
    qmRegisterMainFrame(secondToken, second);

    wxPanel* page = new wxPanel(main);
    wxButton* deep = new wxButton(new wxPanel(page), wxID_ANY, "deep");
    wxPanel* secondPage = new wxPanel(second);
    wxDockContainerWindow* container = new wxDockContainerWindow(page, wxID_ANY);
    wxDockContainerFrame* floating = windows.Keep(new wxDockContainerFrame(main, wxID_ANY, "pane"));
    floating->SetContainer(container);
    wxButton* undocked = new wxButton(new wxPanel(floating), wxID_ANY, "undocked");
    // This frame has main as its parent, just as the floating pane has, yet null is expected for
    // it. A parent link between top-level windows must not count; the pane differs in being a dock
    // frame tied to a container inside main.
    wxFrame* owned = windows.Keep(new wxFrame(main, wxID_ANY, "owned"));
    wxButton* inOwned = new wxButton(owned, wxID_ANY, "owned");

    const std::pair<wxWindow*, qmMainFrame*> cases[] = {
        {main, mainToken},         {page, mainToken},     {deep, mainToken}, {undocked, mainToken},
        {secondPage, secondToken}, {second, secondToken}, {owned, nullptr},  {inOwned, nullptr},
        {nullptr, nullptr}};
    for (size_t i = 0; i < WXSIZEOF(cases); ++i)
    {
        // Adds the index to a failure message: 3 is the button in the undocked pane, 6 the owned
        // frame, and 8 the null window, which gets no main window although two are registered.
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].second, qmMainFrameOfWindow(cases[i].first));
    }
    // The main windows go one at a time, so the null for secondPage shows that a page is not
    // handed to the main window that remains.
    qmUnregisterMainFrame(secondToken);
    EXPECT_EQ(nullptr, qmMainFrameOfWindow(secondPage));
    qmUnregisterMainFrame(mainToken);
    EXPECT_EQ(nullptr, qmMainFrameOfWindow(deep));
}

TEST(AccessorsTest, DialogParentIsTheTopLevelWindowOfTheFocusOrOfTheWindow)
{
    AccessorsTestWindows windows;
    pmProjectManager manager;
    wxFrame* main = windows.Keep(new wxFrame(nullptr, wxID_ANY, "main"));
    wxDialog* modeless = windows.Keep(new wxDialog(main, wxID_ANY, "modeless"));
    wxButton* inside = new wxButton(modeless, wxID_ANY, "b");

    // A focused window would take precedence over the argument, so these checks run when nothing
    // has the focus. A null window first gives null, and gives main once main is both held by the
    // manager and registered.
    if (!wxWindow::FindFocus())
    {
        EXPECT_EQ(nullptr, GetDialogParent(nullptr));
        EXPECT_EQ(modeless, GetDialogParent(inside));
        manager.SetFrame(main);
        qmRegisterMainFrame(AccessorsTestToken(main), main);
        EXPECT_EQ(main, GetDialogParent(nullptr));
        qmUnregisterMainFrame(AccessorsTestToken(main));
    }
    modeless->Show();
    inside->SetFocus();
    // Lets the focus change arrive. The argument makes a nested call return quietly instead of
    // raising an assertion.
    wxTheApp->Yield(true);
    // Whether the focus arrives depends on the desktop, so the check is skipped without it. The
    // argument is main but the answer is the dialog, because the focus comes first.
    if (wxWindow::FindFocus() == inside)
    {
        EXPECT_EQ(modeless, GetDialogParent(main));
    }
}

// Builds three books inside one another, each with its first page selected and the target on the
// second. One call must therefore move all three selections from 0 to 1, whatever kind of book
// each is.
TEST(WindowHelpersTest, NestedPagesShowingAWindowAreSelected)
{
    AccessorsTestWindows windows;
    wxFrame* frame = windows.Keep(new wxFrame(nullptr, wxID_ANY, "books"));
    wxAuiNotebook* outer = new wxAuiNotebook(frame, wxID_ANY);
    outer->AddPage(new wxPanel(outer), "first", true);
    wxNotebook* inner = new wxNotebook(outer, wxID_ANY);
    outer->AddPage(inner, "second", false);
    inner->AddPage(new wxPanel(inner), "a", true);
    wxExternalControllerBook* book = new wxExternalControllerBook(inner, wxID_ANY);
    inner->AddPage(book, "b", false);
    book->AddPage(new wxPanel(book), "x", true);
    wxPanel* page = new wxPanel(book);
    book->AddPage(page, "y", false);
    wxTextCtrl* target = new wxTextCtrl(page, wxID_ANY);

    SelectPagesShowingWindow(target);
    EXPECT_EQ(1, outer->GetSelection());
    EXPECT_EQ(1, inner->GetSelection());
    EXPECT_EQ(1, book->GetSelection());
    // The frame holds the books and lies on no page of them, so the call must leave the selection
    // at 1.
    SelectPagesShowingWindow(frame);
    EXPECT_EQ(1, outer->GetSelection());
}

TEST(WindowHelpersTest, HelpTextAndToolTipFollowTheSetting)
{
    AccessorsTestHost host;
    // Help texts are kept by the help provider; the program installs its own.
    wxSimpleHelpProvider provider;
    // Set keeps the pointer and makes no copy, so the former provider must be back before this
    // local one goes out of scope.
    wxHelpProvider* previousProvider = wxHelpProvider::Set(&provider);
    AccessorsTestWindows windows;
    wxFrame* frame = windows.Keep(new wxFrame(nullptr, 7001, "help"));
    wxPanel* panel = new wxPanel(frame, wxID_ANY);
    wxButton* button = new wxButton(panel, 7002, "b");

    // With an empty tip the help text serves as the tool tip too, as the checks below expect.
    SetWindowHelpAndTip(frame, 7002, "Help text", "");
    EXPECT_EQ("Help text", button->GetHelpText());
    ASSERT_NE(nullptr, button->GetToolTip());
    EXPECT_EQ("Help text", button->GetToolTip()->GetTip());
    // 7001 is the id of the frame itself, so the lookup has to consider the window it starts from
    // as well as those inside it.
    SetWindowHelpAndTip(frame, 7001, "Frame help", "Frame tip");
    EXPECT_EQ("Frame help", frame->GetHelpText());
    EXPECT_EQ("Frame tip", frame->GetToolTip()->GetTip());

    // Turning tips off stops new ones but removes none: the help text changes to the new wording,
    // while the button keeps the tip it got earlier.
    host.m_settings.m_showToolTips = false;
    EXPECT_FALSE(GetToolTipsSetting());
    SetWindowHelpAndTip(frame, 7002, "Other help", "Other tip");
    EXPECT_EQ("Other help", button->GetHelpText());
    EXPECT_EQ("Help text", button->GetToolTip()->GetTip());
    // No window has this id; the call must simply do nothing.
    SetWindowHelpAndTip(frame, 7999, "Nobody", "Nobody");
    wxHelpProvider::Set(previousProvider);
}

TEST(WindowHelpersTest, TextValuesSetUnderTheUpdatingFlag)
{
    AccessorsTestWindows windows;
    wxFrame* frame = windows.Keep(new wxFrame(nullptr, wxID_ANY, "text"));
    wxTextCtrl* plain = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    wxRichTextCtrlEx* rich = new wxRichTextCtrlEx(frame, wxID_ANY);
    AccessorsTestEditor plainEditor(plain), richEditor(rich), noEditor(nullptr);

    bool flagDuringChange = false;
    // The control sends its text event during the change, so the handler catches the flag while a
    // helper is still at work; afterwards it is already lowered.
    plain->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { flagDuringChange = plainEditor.IsUpdating(); });
    const wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
                         "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><text>Hello "
                         "rich</text></paragraph></paragraphlayout></richtext>";
    // A plain control takes the markup as ordinary text and keeps it letter for letter.
    EXPECT_TRUE(SetTextControlValue(plainEditor, xml));
    EXPECT_EQ(xml, plain->GetValue());
    EXPECT_FALSE(plainEditor.IsUpdating());

    // A change made outside the helpers fires the same handler with the flag down. This resets
    // flagDuringChange to false, so the true below can come from ClearTextControl alone.
    plain->SetValue("typed");
    EXPECT_FALSE(flagDuringChange);
    EXPECT_TRUE(ClearTextControl(plainEditor));
    EXPECT_TRUE(flagDuringChange);
    EXPECT_EQ("", plain->GetValue());

    // The rich control reads the same string as a document and shows its text. Markup that does
    // not parse is put in as plain text, and the call still returns true.
    EXPECT_TRUE(SetTextControlValue(richEditor, xml));
    EXPECT_EQ("Hello rich", rich->GetValue());
    EXPECT_TRUE(SetTextControlValue(richEditor, "<?xml broken"));
    EXPECT_EQ("<?xml broken", rich->GetValue());

    EXPECT_EQ(rich, GetRichTextCtrlOf(richEditor));
    EXPECT_EQ(nullptr, GetRichTextCtrlOf(plainEditor));
    // Without a control there is nothing to change, which both helpers report with false.
    EXPECT_FALSE(SetTextControlValue(noEditor, "x"));
    EXPECT_FALSE(ClearTextControl(noEditor));
}

namespace
{
// A message catalogue in memory, laid out as a compiled .mo file: the header entry, then the pairs.
wxMemoryBuffer AccessorsMoCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // The entry with the empty original carries the header, whose charset tells the reader how to
    // decode the other strings.
    std::vector<std::pair<std::string, std::string>> entries{{"", "Content-Type: text/plain; charset=UTF-8\n"}};
    entries.insert(entries.end(), pairs.begin(), pairs.end());
    const uint32_t count = uint32_t(entries.size());
    // Seven leading words of four bytes make 28, and each entry takes eight bytes (length and
    // offset) in each table. Two pairs plus the header give a count of 3, so the originals' table
    // starts at 28, the translations' at 52 and the strings at 76.
    const uint32_t originals = 28;
    const uint32_t translations = originals + 8 * count;
    uint32_t offset = translations + 8 * count;
    std::vector<uint32_t> words{0x950412de, 0, count, originals, translations, 0, 0};
    std::string strings;
    // Side 0 fills the whole table of originals before side 1 starts the translations, as the two
    // table offsets demand. A length leaves out the closing null but the next offset counts it:
    // with strings starting at 76, the empty original sits at 76, the next text at 77, and after
    // its 13 letters and null the third at 91.
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : entries)
        {
            const std::string& text = side == 0 ? entry.first : entry.second;
            words.push_back(uint32_t(text.size()));
            words.push_back(offset + uint32_t(strings.size()));
            strings += text;
            strings += '\0';
        }
    wxMemoryBuffer buffer;
    buffer.AppendData(words.data(), words.size() * sizeof(uint32_t));
    buffer.AppendData(strings.data(), strings.size());
    return buffer;
}

// Serves the bytes it was given for German, whatever the domain, and null for any other language,
// so no catalogue file is needed on disk.
class AccessorsMemoryLoader : public wxTranslationsLoader
{
public:
    explicit AccessorsMemoryLoader(const wxMemoryBuffer& data) : m_data(data) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (lang != wxT("de"))
            return nullptr;
        // The catalogue is read from a view of m_data that owns nothing, so the loader holds the
        // buffer as a member to keep the bytes alive.
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(static_cast<const char*>(m_data.GetData()), m_data.GetDataLen()),
            domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "de"); }

private:
    wxMemoryBuffer m_data;
};
} // namespace

TEST(WindowHelpersTest, TheEarlierWordingStandsInOnlyWhereTheCatalogueTranslatesIt)
{
    // No catalogue is loaded: every text is its own translation, and an untranslated earlier wording
    // never replaces the current one (British English whose locale fell back to the system's).
    ASSERT_EQ(nullptr, wxTranslations::Get());
    EXPECT_EQ("New wording", qmTranslateWithAlternativeFor(wxLANGUAGE_ENGLISH_UK, "New wording", "Old wording"));
    EXPECT_EQ("New wording", qmTranslateWithAlternativeFor(wxLANGUAGE_UNKNOWN, "New wording", "Old wording"));
    EXPECT_EQ("New wording", qmTranslateWithAlternativeFor(wxLANGUAGE_ENGLISH_US, "New wording", "Old wording"));
    EXPECT_EQ("New wording", qmTranslateWithAlternativeFor(wxLANGUAGE_GERMAN, "New wording", "Old wording"));
    EXPECT_EQ("", qmTranslateWithAlternativeFor(wxLANGUAGE_GERMAN, "", ""));

    // A German catalogue that knows only the earlier wording, and one text in both.
    auto* translations = new wxTranslations;
    // The translations object takes over the loader, so the test does not delete it.
    translations->SetLoader(new AccessorsMemoryLoader(
        AccessorsMoCatalogue({{"Both wordings", "Beide"}, {"Old wording", "Alter Wortlaut"}})));
    // Set before the catalogue is added, so that the loader is asked for German whatever the
    // machine's own language is.
    translations->SetLanguage(wxT("de"));
    // Hands the object over to the library; the Set call with null at the end deletes it.
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog(wxT("quillmere-test")));
    // The current wording has no entry in the catalogue but the earlier one has, so the earlier
    // one's translation is used.
    EXPECT_EQ("Alter Wortlaut", qmTranslateWithAlternativeFor(wxLANGUAGE_GERMAN, "New wording", "Old wording"));
    // Both texts are translated here, and the current wording wins.
    EXPECT_EQ("Beide", qmTranslateWithAlternativeFor(wxLANGUAGE_GERMAN, "Both wordings", "Old wording"));
    // The German catalogue is still loaded, yet for an English language id its translation of the
    // earlier wording must not appear.
    EXPECT_EQ("New wording", qmTranslateWithAlternativeFor(wxLANGUAGE_ENGLISH_UK, "New wording", "Old wording"));
    {
        // This form takes no language argument and gets it from the settings host; the block puts
        // the former host back at once.
        AccessorsTestHost host;
        host.m_language = wxLANGUAGE_GERMAN;
        EXPECT_EQ("Alter Wortlaut", TranslateWithAlternative("New wording", "Old wording"));
    }
    // Leaves no translations behind, which is the state this test itself demands at its start.
    wxTranslations::Set(nullptr);
}

TEST(WindowHelpersTest, MessageBoxDisplayAndThemeColour)
{
    qmDialogAnswerer answerer;
    // The answer has to be queued first, because the message box does not return until it is
    // closed. The button id wxID_YES comes back as the result flag wxYES.
    answerer.Answer(wxID_YES);
    EXPECT_EQ(wxYES, qmMessageBox("Go on?", "Quillmere", wxYES_NO, nullptr));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Go on?", answerer.GetShown()[0].message);

    const int height = wxDisplay(0u).GetGeometry().height;
    // Pins the limit itself: a display exactly as high as the given value counts as small. On a
    // screen 1080 high, 1080 gives true and 1079 false.
    EXPECT_TRUE(IsSmallDisplay(height));
    EXPECT_FALSE(IsSmallDisplay(height - 1));

    AccessorsTestWindows windows;
    wxFrame* frame = windows.Keep(new wxFrame(nullptr, wxID_ANY, "theme"));
    frame->SetBackgroundColour(wxColour(1, 2, 3));
    // The colour is checked after two calls, this one before the test has made a manager and one
    // with a theme that has no panel colour set. Neither may change the frame.
    ApplyThemePanelColour(frame);
    pmProjectManager manager;
    wxUITheme theme;
    manager.SetTheme(&theme);
    ApplyThemePanelColour(frame);
    EXPECT_EQ(wxColour(1, 2, 3), frame->GetBackgroundColour());
    theme.SetColour(wxSYS_COLOUR_BTNFACE, wxColour(200, 210, 220));
    ApplyThemePanelColour(frame);
    EXPECT_EQ(wxColour(200, 210, 220), frame->GetBackgroundColour());
    // The theme still holds its colour but is switched off, so the frame must keep the one set by
    // hand.
    theme.SetEnabled(false);
    frame->SetBackgroundColour(wxColour(1, 2, 3));
    ApplyThemePanelColour(frame);
    EXPECT_EQ(wxColour(1, 2, 3), frame->GetBackgroundColour());
}
