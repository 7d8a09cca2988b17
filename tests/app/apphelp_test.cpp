/*
 * Checks where the help viewer is placed and which way a help request goes. A request made from
 * inside a dialog opens a modal viewer that stores its geometry in the settings, while one from
 * elsewhere goes to the bookshelf, as do the help links of a popup. The bookshelf calls come back
 * from Recorded() as one text joined by semicolons, so m_log has to be cleared before a step whose
 * calls are to be seen alone.
 */
#include "app/helpcontrollers.h"
#include "app/helpprovider.h"
#include "support/dialoganswerer.h"
#include "toolcommandsfixture.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/html/helpdlg.h>
#include <wx/weakref.h>

TEST(HelpDialogPlacement, StoredGeometryIsMendedAndPulledBackOnlyFromBeyondTheEdges)
{
    // The last pixel belongs to a wxRect, so the right edges are 1279 and 2559 and the bottom edge
    // is 1023. A corner at x 1279 moves left by the width, 1279 - 800 = 479, while one at 1278
    // stays.
    const wxRect screen(0, 0, 1280, 1024), rightScreen(1280, 0, 1280, 1024);
    const wxPoint toolkit(50, 60);
    const struct
    {
        wxRect stored;
        wxRect area;
        wxRect placed;
    } cases[] = {
        // The defaults the settings load writes: the toolkit's position, 700 x 440.
        { { -1, -1, 700, 440 }, screen, { 50, 60, 700, 440 } },
        // Keys missing altogether read as 0.
        { { 0, 0, 0, 0 }, screen, { 0, 0, 700, 440 } },
        { { 100, 120, 80, 50 }, screen, { 100, 120, 700, 440 } },
        { { 100, 120, 99, 100 }, screen, { 100, 120, 700, 100 } },
        // One unknown coordinate gives both to the toolkit.
        { { -1, 300, 800, 500 }, screen, { 50, 60, 800, 500 } },
        // A corner at or beyond the right or bottom edge comes back by the size; an overlap stays.
        { { 1279, 1023, 800, 500 }, screen, { 479, 523, 800, 500 } },
        { { 1278, 1022, 800, 500 }, screen, { 1278, 1022, 800, 500 } },
        { { 3000, 10, 800, 500 }, screen, { 2200, 10, 800, 500 } },
        { { 2000, 10, 800, 500 }, rightScreen, { 2000, 10, 800, 500 } },
        { { 2559, 10, 800, 500 }, rightScreen, { 1759, 10, 800, 500 } },
    };
    // Width and height are mended separately, when below 100: 80 x 50 becomes 700 x 440, but 99 x
    // 100 becomes 700 x 100.
    for (const auto& row : cases)
        EXPECT_EQ(row.placed, qmPlaceHelpDialog(row.stored, toolkit, row.area))
            << row.stored.x << "," << row.stored.y << " " << row.stored.width << "x" << row.stored.height;
}

TEST_F(ToolCommandsFixture, HelpFromADialogOpensAModalViewerThatRemembersItsGeometry)
{
    InstallHelpBook();
    m_manager.WriteLong("Windows/HelpDialogX", -1);
    m_manager.WriteLong("Windows/HelpDialogY", -1);
    m_manager.WriteLong("Windows/HelpDialogWidth", 700);
    m_manager.WriteLong("Windows/HelpDialogHeight", 440);
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(16, 16));
    m_main->SetIcon(icon);
    wxDialog* dialog = new wxDialog(m_main, wxID_ANY, "Settings");
    wxButton* help = new wxButton(dialog, wxID_HELP);

    // The weak reference empties itself when the window is deleted, so it can be tested after the
    // viewer is gone.
    wxWeakRef<wxDialog> viewer;
    qmDialogAnswerer answerer;
    // Answers are used up in order: this one serves the ShowHelpTopic call below, the next one
    // ShowHelpSection. The size set here must therefore be stored when the first viewer closes,
    // before the second opens.
    answerer.Answer([&](wxDialog* shown) {
        viewer = shown;
        EXPECT_TRUE(wxDynamicCast(shown, wxHtmlHelpDialog));
        EXPECT_EQ(dialog, shown->GetParent());
        EXPECT_EQ(wxSize(700, 440), shown->GetSize());
        EXPECT_EQ(1u, shown->GetIcons().GetIconCount());
        shown->SetSize(30, 40, 900, 600);
        return wxID_CANCEL;
    });
    answerer.Answer([&](wxDialog* shown) {
        EXPECT_EQ(wxRect(30, 40, 900, 600), shown->GetRect());
        return wxID_CANCEL;
    });
    // The request names the button, not the dialog, so the dialog that becomes the viewer's parent
    // has to be found from the button upwards.
    m_app->ShowHelpTopic(12, help);
    EXPECT_EQ(900, m_manager.GetLongSetting("Windows/HelpDialogWidth", 0));
    EXPECT_EQ(600, m_manager.GetLongSetting("Windows/HelpDialogHeight", 0));
    EXPECT_EQ(30, m_manager.GetLongSetting("Windows/HelpDialogX", 0));
    EXPECT_EQ(40, m_manager.GetLongSetting("Windows/HelpDialogY", 0));
    m_app->ShowHelpSection("Settings", dialog);
    EXPECT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
    // The viewer goes with its controller; the bookshelf was never asked.
    wxTheApp->ProcessIdle();
    // The toolkit deletes a destroyed top-level window in idle time, so this holds only after
    // ProcessIdle.
    EXPECT_FALSE(viewer);
    EXPECT_EQ("", Recorded());
    dialog->Destroy();
}

TEST_F(ToolCommandsFixture, HelpFromElsewhereShowsTheBookshelfWhenThereIsOne)
{
    // Topics are pages of the program's help book: without it the writer is told, and no empty bookshelf
    // opens.
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        m_app->ShowBookshelfTopic(7, true);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_TRUE(answerer.GetShown()[0].message.Contains("quillmere.htb")) << answerer.GetShown()[0].message;
        EXPECT_EQ("", Recorded());
    }
    InstallHelpBook();
    m_app->ShowHelpTopic(40, m_main);
    m_app->ShowHelpSection("", nullptr);
    m_app->ShowHelpSection("Cards", m_main);
    m_app->ShowBookshelfTopic(7, true);
    // Every request brings up the bookshelf before it names its place, and an empty section means
    // the contents page. Only the last call passes true, so only it hides the navigation.
    EXPECT_EQ("bookshelf;topic:40;bookshelf;contents;bookshelf;section:Cards;bookshelf;topic:7;navigation hidden",
              Recorded());

    m_log.clear();
    m_tools.m_hasBookshelf = false;
    m_app->ShowHelpTopic(40, m_main);
    m_app->ShowBookshelfSection("Cards", true);
    m_tools.m_hasBookshelf = true;
    // Without a registered main window there is no bookshelf controller and no context title, and
    // a help request leaves no record.
    qmUnregisterMainFrame(reinterpret_cast<qmMainFrame*>(m_main));
    EXPECT_EQ(nullptr, m_app->GetBookshelfHelpController());
    m_app->ShowHelpSection("Cards", m_main);
    EXPECT_EQ("", Recorded());
    EXPECT_EQ("", m_app->GetHelpContextTitle(m_main));
    qmRegisterMainFrame(reinterpret_cast<qmMainFrame*>(m_main), m_main);
}

TEST_F(ToolCommandsFixture, ContextTitleAndHelpBookViewer)
{
    EXPECT_EQ("", m_app->GetHelpContextTitle(nullptr));
    EXPECT_EQ("The Main", m_app->GetHelpContextTitle(m_main));

    // A new viewer replaces the previous one, whose window goes with it.
    wxHtmlHelpController* first = m_app->CreateHelpBookController();
    ASSERT_TRUE(first);
    // The controller makes its window when it first displays something; before that GetFrame would
    // have nothing to return.
    first->DisplayContents();
    wxWeakRef<wxFrame> firstWindow = first->GetFrame();
    ASSERT_TRUE(firstWindow);
    EXPECT_TRUE(m_app->CreateHelpBookController());
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(firstWindow);
}

TEST_F(ToolCommandsFixture, HelpPopupLinksOpenTheBookshelfOrCloseThePopup)
{
    const struct
    {
        const char* address;
        const char* did;
        bool hides;
    } cases[] = {
        { "help:Cards and columns", "bookshelf;section:Cards and columns;navigation hidden", true },
        { "helpid:12abc", "bookshelf;topic:12;navigation hidden", true },
        { "helpid:", "bookshelf;topic:0;navigation hidden", true },
        { "helpid:x7", "bookshelf;topic:0;navigation hidden", true },
        { "cancel", "", true },
        { "HELP:Intro", "", false },
        { "https://example.org/", "", false },
        { "Intro", "", false },
    };
    InstallHelpBook();
    AppRunning running(*m_app);
    qmHelpProvider provider;
    // The text after "help:" is a section name, and after "helpid:" the leading digits count:
    // "12abc" gives 12, while "x7" and nothing give 0. Prefixes are matched by case, so
    // "HELP:Intro" does nothing and the popup stays.
    for (const auto& row : cases)
    {
        wxHtmlToolTip* popup = new wxHtmlToolTip(m_main);
        popup->SetHTML("<p>Tip</p>");
        popup->Popup();
        m_log.clear();
        // The result is true even for an address that is not acted on.
        EXPECT_TRUE(provider.FollowLink(popup, row.address)) << row.address;
        EXPECT_EQ(wxString(row.did), Recorded()) << row.address;
        EXPECT_EQ(!row.hides, popup->IsShown()) << row.address;
        popup->Destroy();
    }

    m_app->GetSettings()->m_showToolTips = false;
    EXPECT_FALSE(provider.AreToolTipsEnabled());
    m_app->GetSettings()->m_showToolTips = true;
    EXPECT_TRUE(provider.UseToolTips());
}
