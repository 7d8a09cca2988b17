/*
 * Checks the views that show picture and web-link scraps by building real windows in a hidden
 * frame and reading back their controls, help texts and stored settings. The picture tests create
 * their own world, frame and view. The link tests share a fixture that saves a link document,
 * binds it to a view and sends button events to its panel. Pages end up either in a fake browser's
 * list or in the manager's list of opened addresses, depending on whether a browser exists when
 * the panel is made.
 */
#include "scrapbooktestsupport.h"

#include "projects/containers.h"
#include "projects/projectroots.h"
#include "scrapbook/imagescrapview.h"
#include "scrapbook/urlscrapview.h"
#include "support/dialoganswerer.h"
#include "support/fakewebbrowser.h"
#include "toolhost/embeddedbrowser.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <vector>

namespace
{
// Help texts are kept only where a help provider is installed, as the program installs one.
struct ScrapViewsHelpTexts
{
    // Set installs the new provider and hands back the old one, which is kept for the destructor.
    // There a second Set puts the old one back and returns the one installed here, which is then
    // deleted, so nothing leaks into the next test.
    ScrapViewsHelpTexts() : previous(wxHelpProvider::Set(new wxSimpleHelpProvider)) {}
    ~ScrapViewsHelpTexts() { delete wxHelpProvider::Set(previous); }
    wxHelpProvider* previous;
};

// Members are built in the order written, so the help provider is in place before any window sets
// a help text. They are destroyed in reverse, so the views go before the world whose manager
// created their documents.
struct ScrapViewsLinkFixture
{
    ScrapViewsHelpTexts helpTexts;
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Links.qms"));
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("links"), wxDefaultPosition, wxSize(600, 500));

    ~ScrapViewsLinkFixture()
    {
        // Runs before the views are destroyed, while both sides still exist. Each document drops
        // its pointer to a view that is about to go. A view without a document is passed over.
        for (auto& view : m_views)
            if (view->GetDocument())
                view->GetDocument()->SetView(nullptr);
        // Destroy on a top-level window only queues it for deletion, so the frame must not be
        // deleted directly or put in a smart pointer.
        frame->Destroy();
    }

    // Makes a link the way the manager does, from its template under the project's root, and saves
    // the address so that a view shown later starts from a stored document.
    pmURLDocument* NewLink(const wxString& address)
    {
        auto* link = wxDynamicCast(world.m_manager.CreateDocument(wxT("Link"), world.m_manager.FindTemplateByTypeName(
                                                                                  wxT("url-document")),
                                                                  project->GetRootNode(), nullptr, 0),
                                   pmURLDocument);
        link->Load();
        link->SetAddress(address);
        link->Modify(true);
        link->Save();
        return link;
    }
    // The view over the link, its windows made and the link shown.
    qmURLView* Show(pmURLDocument* link)
    {
        // Document and view must know each other before the windows are made, and the windows must
        // exist before the view is activated and the document selected. The fixture owns the view;
        // the caller only borrows the pointer.
        auto* view = new qmURLView;
        view->SetDocument(link);
        link->SetView(view);
        EXPECT_TRUE(view->CreateWindows(frame));
        EXPECT_TRUE(view->Activate());
        view->SelectDocument(link);
        m_views.emplace_back(view);
        return view;
    }
    // Hands the event to the button's own handler, from where a command event travels up to its
    // parents. It is handled before this returns, so a test can check the result on the next line.
    // The void return is needed because ASSERT_NE leaves the function with a bare return.
    void Click(qmURLView* view, int id)
    {
        wxWindow* button = view->GetURLPanel()->FindWindow(id);
        ASSERT_NE(nullptr, button);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    std::vector<std::unique_ptr<qmURLView>> m_views;
};
} // namespace

TEST(ScrapbookImageScrapView, ToolbarZoomBoxAndHelpOnContainerAndViewer)
{
    ScrapViewsHelpTexts helpTexts;
    ScrapbookTestWorld world;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("image"));
    qmImageScrapView view;
    ASSERT_TRUE(view.CreateWindows(frame));
    auto* toolBar = wxDynamicCast(view.GetToolBar(), wxToolBar);
    ASSERT_NE(nullptr, toolBar);
    const int expected[] = {750, 631, 635, wxID_SEPARATOR, 5032, 5033, wxID_SEPARATOR, 625, wxID_SEPARATOR, 633};
    // Must be an ASSERT: the loop indexes expected by tool position, so a longer toolbar would
    // read past the array.
    ASSERT_EQ(sizeof expected / sizeof expected[0], toolBar->GetToolsCount());
    for (size_t i = 0; i < toolBar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(int(i));
        if (expected[i] == wxID_SEPARATOR)
            EXPECT_TRUE(tool->IsSeparator()) << i;
        else
            EXPECT_EQ(expected[i], tool->GetId()) << i;
        // Separators and embedded controls are not buttons, so the zoom box at position 9 is
        // exempt from the empty label and long help rule.
        if (tool->IsButton())
        {
            EXPECT_TRUE(tool->GetLabel().empty());
            EXPECT_TRUE(tool->GetLongHelp().empty());
        }
    }
    EXPECT_EQ("Edit the image in an external editor.", toolBar->FindById(635)->GetShortHelp());
    auto* zoom = wxDynamicCast(toolBar->FindWindow(633), wxComboBox);
    ASSERT_NE(nullptr, zoom);
    EXPECT_EQ("comboBox", zoom->GetName());
    // One fitting entry at index 0 plus thirteen percentages at 1 to 13. The fitting entry is the
    // one selected at the start.
    ASSERT_EQ(14u, zoom->GetCount());
    EXPECT_EQ("Fit window", zoom->GetString(0));
    EXPECT_EQ("10%", zoom->GetString(1));
    EXPECT_EQ("300%", zoom->GetString(13));
    EXPECT_EQ(0, zoom->GetSelection());

    const wxString help = view.GetPanel()->GetHelpText();
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Image Scrap")));
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Store your pictures in this scrap.")));
    EXPECT_NE(wxNOT_FOUND, help.Find(wxT("helpid:1006")));
    ASSERT_NE(nullptr, view.GetViewer());
    // The viewer covers part of the container, so help must read the same wherever the user
    // points.
    EXPECT_EQ(help, view.GetViewer()->GetHelpText());
    frame->Destroy();
}

TEST(ScrapbookImageScrapView, ACancelledChooserImportsNothingButRemembersItsPlace)
{
    ScrapbookTestWorld world;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("image"));
    qmImageScrapView view;
    ASSERT_TRUE(view.CreateWindows(frame));
    wxConfigBase* store = world.m_manager.GetConfig();
    // Shows that the settings start out absent, so the values read after the import can only come
    // from it.
    ASSERT_FALSE(store->Exists(wxT("Windows/ImageBrowserWidth")));
    qmDialogAnswerer answers;
    wxString title;
    // Runs while the chooser is open. The title has to be copied here because the dialog is gone
    // once Import returns.
    answers.Answer([&](wxDialog* dialog) {
        title = dialog->GetTitle();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(view.Import(frame));
    EXPECT_EQ("Insert Picture", title);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    // Starting from zero keeps a failed read from passing as one of the expected sizes.
    long width = 0, height = 0, sash = 0;
    EXPECT_TRUE(store->Read(wxT("Windows/ImageBrowserWidth"), &width));
    EXPECT_TRUE(store->Read(wxT("Windows/ImageBrowserHeight"), &height));
    EXPECT_TRUE(store->Read(wxT("Windows/ImageBrowserSashSize"), &sash));
    EXPECT_TRUE(store->Exists(wxT("Windows/ImageBrowserX")));
    EXPECT_TRUE(store->Exists(wxT("Windows/ImageBrowserY")));
    EXPECT_EQ(500, width);
    EXPECT_EQ(400, height);
    EXPECT_EQ(180, sash);
    frame->Destroy();
}

TEST(ScrapbookURLView, WithoutABrowserThePanelHasNoFoldButtonAndAddressesGoToTheDesktop)
{
    // No fake browser is created before the fixture, and that absence is what this test relies on
    // when the panel is built.
    ScrapViewsLinkFixture f;
    pmURLDocument* link = f.NewLink(wxT("www.example.org"));
    qmURLView* view = f.Show(link);
    pmURLPanel* panel = view->GetURLPanel();
    ASSERT_NE(nullptr, wxDynamicCast(panel, qmURLPanel));
    EXPECT_EQ(nullptr, panel->FindWindow(qmID_URL_TOGGLE_DESCRIPTION));
    EXPECT_EQ(nullptr, panel->FindWindow(qmID_URL_BROWSER));
    EXPECT_EQ("Address:", panel->FindWindow(qmID_URL_ADDRESS_LABEL)->GetLabel());
    EXPECT_EQ("Description:", panel->FindWindow(qmID_URL_DESCRIPTION_LABEL)->GetLabel());
    EXPECT_EQ("Click to show this address in the browser.", panel->GetGoButton()->GetHelpText());
    EXPECT_NE(wxNOT_FOUND, panel->GetHelpText().Find(wxT("helpid:1007")));
    EXPECT_NE(wxNOT_FOUND, panel->GetHelpText().Find(wxT("Web Scrap")));
    EXPECT_EQ("www.example.org", panel->GetAddressCtrl()->GetValue());
    // The framework's handling: the desktop's browser, the scheme put in front; nothing for no address.
    f.Click(view, pmID_URL_GO);
    // ChangeValue sets the text without sending a text event, so the click that follows is the
    // only trigger. With two clicks and one opened address, the empty one added nothing.
    panel->GetAddressCtrl()->ChangeValue(wxEmptyString);
    f.Click(view, pmID_URL_GO);
    ASSERT_EQ(1u, f.world.m_manager.m_opened.size());
    EXPECT_EQ("http://www.example.org", f.world.m_manager.m_opened[0]);
    EXPECT_TRUE(panel->GetDescriptionCtrl()->IsShown());
}

TEST(ScrapbookURLView, TheBrowserShowsPagesAndTheDescriptionFoldsAway)
{
    // Declared ahead of the fixture so that it exists when the panels are made and outlives them
    // at the end of the test.
    qmFakeWebBrowser browser;
    ScrapViewsLinkFixture f;
    pmURLDocument* link = f.NewLink(wxT("www.example.org"));
    qmURLView* view = f.Show(link);
    auto* panel = wxDynamicCast(view->GetURLPanel(), qmURLPanel);
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->GetBrowser());
    EXPECT_EQ(qmID_URL_BROWSER, panel->GetBrowser()->GetId());
    EXPECT_NE(wxNOT_FOUND, panel->GetBrowser()->GetHelpText().Find(wxT("helpid:1007")));
    // Shown at once, exactly as stored.
    ASSERT_EQ(1u, browser.m_shown.size());
    EXPECT_EQ("www.example.org", browser.m_shown[0]);

    // The button and Enter show what is typed; an empty address does nothing.
    panel->GetAddressCtrl()->ChangeValue(wxT("example.net/page"));
    f.Click(view, pmID_URL_GO);
    // Enter is sent as the event the address box itself would raise, since no real key is pressed.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, pmID_URL_ADDRESS);
    enter.SetEventObject(panel->GetAddressCtrl());
    panel->GetAddressCtrl()->GetEventHandler()->ProcessEvent(enter);
    panel->GetAddressCtrl()->ChangeValue(wxEmptyString);
    f.Click(view, pmID_URL_GO);
    // One page from showing the link, one from the button and one from Enter make three; the click
    // on the empty address adds none.
    ASSERT_EQ(3u, browser.m_shown.size());
    EXPECT_EQ("example.net/page", browser.m_shown[1]);
    EXPECT_EQ("example.net/page", browser.m_shown[2]);

    // The fold button writes the setting and relabels itself; a new panel keeps the choice.
    wxButton* toggle = panel->GetToggleButton();
    ASSERT_NE(nullptr, toggle);
    EXPECT_EQ("Hide Description", toggle->GetLabel());
    f.Click(view, qmID_URL_TOGGLE_DESCRIPTION);
    EXPECT_EQ("Show Description", toggle->GetLabel());
    EXPECT_FALSE(panel->GetDescriptionCtrl()->IsShown());
    EXPECT_FALSE(panel->GetDescriptionLabel()->IsShown());
    // Starts as the opposite of the expected value, so the check below fails unless the read
    // really fills it in.
    bool stored = true;
    ASSERT_TRUE(f.world.m_manager.ReadBool(wxT("URLDocument/ShowDescription"), stored));
    EXPECT_FALSE(stored);

    pmURLDocument* second = f.NewLink(wxT("www.example.com"));
    // Written before the second view is shown, because showing a link is the moment at which its
    // page would be loaded. The count of shown pages therefore stays at three.
    f.world.m_manager.WriteBool(wxT("URLDocument/ShowPagesImmediately"), false);
    qmURLView* secondView = f.Show(second);
    auto* secondPanel = wxDynamicCast(secondView->GetURLPanel(), qmURLPanel);
    EXPECT_EQ("Show Description", secondPanel->GetToggleButton()->GetLabel());
    EXPECT_FALSE(secondPanel->GetDescriptionCtrl()->IsShown());
    EXPECT_EQ(3u, browser.m_shown.size()) << "not shown before the writer asks";
    // Unfolding works from a panel that started folded, so the button follows the panel's present
    // state and not a fixed first step.
    f.Click(secondView, qmID_URL_TOGGLE_DESCRIPTION);
    EXPECT_TRUE(secondPanel->GetDescriptionCtrl()->IsShown());
    EXPECT_EQ("Hide Description", secondPanel->GetToggleButton()->GetLabel());

    // The internal browser turned off: a new panel has neither browser nor fold button.
    f.world.m_manager.WriteBool(wxT("Browser/UseInternalBrowser"), false);
    qmURLView* plainView = f.Show(f.NewLink(wxT("www.example.edu")));
    // The panel is still a qmURLPanel, and the fake browser still exists; the setting alone takes
    // the browser control away.
    EXPECT_EQ(nullptr, wxDynamicCast(plainView->GetURLPanel(), qmURLPanel)->GetBrowser());
    EXPECT_EQ(nullptr, plainView->GetURLPanel()->FindWindow(qmID_URL_TOGGLE_DESCRIPTION));
}
