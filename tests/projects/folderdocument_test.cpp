/*
 * Checks the HTML page that a folder document builds from its children and the view that shows it.
 * The folder turns its children into a list of links numbered by position, optionally followed by
 * a table of previews, and wraps this in a standard page or in the page of a template found
 * through the manager. The view shows a quick page first and the full page at idle time, and a
 * change to the children makes it build the page again. A clicked link is mapped back to a child
 * by its number, or passed to the manager.
 */
#include "projects/folderdocument.h"

#include "notetestsupport.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <functional>
#include <memory>

namespace
{
// A child that may offer a picture preview.
class FolderTestChild : public pmFolderDocument
{
public:
    FolderTestChild(const wxString& title, bool preview) : pmFolderDocument(title), m_preview(preview) {}
    bool HasHtmlThumbnail() override { return m_preview; }
    // The result carries the link it was given, so the expected page shows which child number
    // reached the preview.
    wxString GetHtmlThumbnail(const wxString& link) override { return "[P " + link + "]"; }
    wxString GetHtmlIconFileName() override { return "icon.gif"; }

private:
    bool m_preview;
};

// The manager is declared before the folder and the children are deleted in the destructor body,
// so the folder and its children go while the manager still exists.
struct FolderFixture
{
    qmTempDir dir;
    NoteTestManager manager;
    pmHTMLFolderDocument folder{"Box & <Co>"};

    FolderFixture() { manager.SetResourcePrefix("res/"); }
    ~FolderFixture() { folder.DeleteChildren(0); }
    void AddChildren(std::initializer_list<std::pair<const char*, bool>> children)
    {
        for (const auto& child : children)
            folder.AddChild(new FolderTestChild(child.first, child.second));
    }
    // The view made on the frame for the folder and brought in front, as the project window does.
    ::testing::AssertionResult Show(pmHTMLFolderView& view, wxFrame& frame)
    {
        view.SetDocument(&folder);
        // View and folder point at each other. A test's view dies before this fixture does, so the
        // test must call SetView(nullptr) on the folder before it ends.
        folder.SetView(&view);
        if (!view.CreateWindows(&frame))
            return ::testing::AssertionFailure() << "no windows made";
        if (!view.Activate())
            return ::testing::AssertionFailure() << "not activated";
        return ::testing::AssertionSuccess();
    }
    // Installs an HTML folder template for the folder's class (the manager owns it).
    pmHTMLFolderTemplate* AddTemplate(const wxString& page)
    {
        auto* folderTemplate = new pmHTMLFolderTemplate(wxCLASSINFO(pmHTMLFolderDocument),
                                                        wxCLASSINFO(pmHTMLFolderView), "Folder",
                                                        "html-folder-document", "", 1);
        folderTemplate->SetHtmlPageTemplate(page);
        manager.AddTemplate(folderTemplate);
        return folderTemplate;
    }
};

const char* const kFolderPageOpening =
    "<html><body bgcolor=\"#FFFFFF\" TEXT=\"#000000\" VLINK=\"#000000\" LINK=\"#000000\" ALINK=\"#000000\">\n"
    "<H3>Box &amp; &lt;Co&gt;</H3><P>\n";
} // namespace

TEST(PmHTMLFolder, PageWithoutChildrenHasHeadingOnly)
{
    FolderFixture f;
    EXPECT_EQ(std::string(kFolderPageOpening) + "</body></html>", f.folder.BuildPage(true).utf8_string());
}

TEST(PmHTMLFolder, FullPageListsChildrenAndPreviewsTwoToARow)
{
    FolderFixture f;
    f.AddChildren({{"One", true}, {"Two <b>", false}, {"Three", true}, {"Four", true}});
    const std::string list = "<img src=\"res/icon.gif\"> &nbsp;&nbsp;<a href=\"$0\">One</a><br>\n"
                             "<img src=\"res/icon.gif\"> &nbsp;&nbsp;<a href=\"$1\">Two &lt;b&gt;</a><br>\n"
                             "<img src=\"res/icon.gif\"> &nbsp;&nbsp;<a href=\"$2\">Three</a><br>\n"
                             "<img src=\"res/icon.gif\"> &nbsp;&nbsp;<a href=\"$3\">Four</a><br>\n";
    // Preview links keep the child's place in the full list: the second child has no preview, so
    // the cells read $0, $2, $3 and are not renumbered. Three previews at two to a row give a full
    // row and a row with one cell.
    const std::string table = "<p><center><hr><table border=0 align=center>\n"
                              "<tr>\n"
                              "<td width=200 align=center>\n[P $0]<p><a href=\"$0\">One</a>\n</td>\n"
                              "<td width=200 align=center>\n[P $2]<p><a href=\"$2\">Three</a>\n</td>\n"
                              "</tr>\n"
                              "<tr>\n"
                              "<td width=200 align=center>\n[P $3]<p><a href=\"$3\">Four</a>\n</td>\n"
                              "</tr>"
                              "</table></center>\n";
    EXPECT_EQ(std::string(kFolderPageOpening) + list + table + "</body></html>",
              f.folder.BuildPage(true).utf8_string());
    EXPECT_EQ(list, f.folder.BuildChildrenHtml(false).utf8_string()) << "the quick page has no previews";

    f.manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, f.dir.File("settings.cnf"), wxEmptyString,
                                         wxCONFIG_USE_LOCAL_FILE),
                        true);
    // The setting wins over the argument: BuildChildrenHtml(true) now gives the same list as
    // BuildChildrenHtml(false) did above.
    f.manager.WriteBool("General/UseImagePreviews", false);
    EXPECT_EQ(list, f.folder.BuildChildrenHtml(true).utf8_string()) << "previews switched off";
}

TEST(PmHTMLFolder, PageTemplatePlaceholders)
{
    FolderFixture f;
    f.AddChildren({{"Only", false}});
    struct
    {
        const char* page;
        const char* expected;
    } cases[] = {
        {"<h1>$DOCNAME$</h1>", "<h1>Box &amp; &lt;Co&gt;</h1>"},
        {"$DOCNAME$|$DOCNAME$", "Box &amp; &lt;Co&gt;|Box &amp; &lt;Co&gt;"},
        {"[$CHILDREN$]",
         "[<img src=\"res/icon.gif\"> &nbsp;&nbsp;<a href=\"$0\">Only</a><br>\n]"},
    };
    // Installed once and given a new page for each case, since the folder looks its template up
    // through the manager. A template replaces the standard page completely: nothing is added
    // before or after it, the title is still escaped, and a placeholder used twice is filled in
    // twice.
    pmHTMLFolderTemplate* folderTemplate = f.AddTemplate("");
    for (const auto& c : cases)
    {
        folderTemplate->SetHtmlPageTemplate(c.page);
        EXPECT_EQ(c.expected, f.folder.BuildPage(true).utf8_string()) << c.page;
    }
}

TEST(PmHTMLFolder, LayoutOfThePageWindow)
{
    // Each rectangle is x, y, width, height. For the first, the height is 100 + 18 = 118 and y is
    // (600 - 118) / 2 = 241. A border of 20 leaves 800 - 40 = 760 in width, and a maximum width of
    // 500 puts x at (800 - 500) / 2 = 150. The long page is cut from 1018 to 400, so y is 100.
    // With bit 0 set, the height is 600 in spite of the limit of 300.
    struct
    {
        wxSize client, maxSize;
        int border, flags, pageHeight;
        wxRect expected;
    } cases[] = {
        // Short page, flags 2: content height + 18, centred both ways.
        {{800, 600}, {10000, 10000}, 0, 2, 100, {0, 241, 800, 118}},
        // Narrower than the maximum: the client width less twice the border.
        {{800, 600}, {10000, 10000}, 20, 2, 100, {20, 241, 760, 118}},
        // Maximum width smaller than the client area: centred.
        {{800, 600}, {500, 10000}, 0, 2, 100, {150, 241, 500, 118}},
        // A long page is cut at the height limit.
        {{800, 600}, {10000, 400}, 0, 2, 1000, {0, 100, 800, 400}},
        // Bit 0: the whole height from the top.
        {{800, 600}, {500, 300}, 0, 1, 100, {150, 0, 500, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pmLayoutFolderPageRect(c.client, c.maxSize, c.border, c.flags, c.pageHeight))
            << c.client.x << "x" << c.client.y << " border " << c.border << " flags " << c.flags;
}

TEST(PmHTMLFolder, FoldersMoveOnlyTheirLoadedFlagAndCloneTheirFileWhileMoving)
{
    FolderFixture f;
    f.folder.SetBaseFolder("/pictures");
    f.folder.SetFilename("fol0001.htm");
    // No such file is created by the test, yet Load succeeds. Save clears both the loaded and the
    // modified flag, and FindText finds nothing even though the title contains the word.
    EXPECT_TRUE(f.folder.Load());
    EXPECT_TRUE(f.folder.IsLoaded());
    f.folder.Modify(true);
    EXPECT_TRUE(f.folder.Save());
    EXPECT_FALSE(f.folder.IsLoaded());
    EXPECT_FALSE(f.folder.IsModified());
    EXPECT_EQ(-1, f.folder.FindText("Box", 1));

    std::unique_ptr<pmDocument> copy(f.folder.Clone());
    EXPECT_TRUE(copy->GetFilename().empty());
    EXPECT_EQ("/pictures", static_cast<pmHTMLFolderDocument*>(copy.get())->GetBaseFolder());
    // A plain copy drops the file name, so two documents do not end up sharing one file; a clone
    // made during a move keeps it. The flag belongs to the manager and affects later clones, so it
    // is reset at once.
    f.manager.SetMovingDocuments(true);
    std::unique_ptr<pmDocument> moved(f.folder.Clone());
    f.manager.SetMovingDocuments(false);
    EXPECT_EQ("fol0001.htm", moved->GetFilename());
    EXPECT_TRUE(moved->GetSourcePath().empty());
    EXPECT_TRUE(f.folder.IsTransient());
    EXPECT_EQ(2, f.folder.GetDropMode(nullptr));
}

TEST(PmHTMLFolderView, LinkClicks)
{
    FolderFixture f;
    f.AddChildren({{"First", false}, {"Second", false}});
    wxFrame frame(nullptr, wxID_ANY, "folder");
    pmHTMLFolderView view;
    ASSERT_TRUE(f.Show(view, frame));
    EXPECT_FALSE(view.IsFullPageShown()) << "the quick page first";
    pmHTMLFolderHTMLWindow* html = view.GetHtmlContainer()->GetHtmlWindow();
    EXPECT_EQ("htmlWindow", html->GetName());

    f.manager.m_handledLink = "app:handled";
    // There are two children, so $2 is just out of range and $-1 below it; both do nothing. A link
    // the manager handles itself is not opened as well. Other links are opened without the part
    // from the first # on, so a#b#c opens as a.
    struct
    {
        const char* link;
        pmDocument* shown;
        const char* opened;
    } cases[] = {
        {"$1", f.folder.GetChildren().Item(1)->GetData(), nullptr},
        {"$0", f.folder.GetChildren().Item(0)->GetData(), nullptr},
        {"$x", f.folder.GetChildren().Item(0)->GetData(), nullptr},  // no number reads as 0
        {"$2", nullptr, nullptr},
        {"$-1", nullptr, nullptr},
        {"app:handled", nullptr, nullptr},
        {"page.htm#part", nullptr, "page.htm"},
        {"https://example.org/a#b#c", nullptr, "https://example.org/a"},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        f.manager.m_shown.clear();
        f.manager.m_opened.clear();
        html->OnLinkClicked(wxHtmlLinkInfo(c.link));
        if (c.shown)
        {
            ASSERT_EQ(1u, f.manager.m_shown.size()) << c.link;
            EXPECT_EQ(c.shown, f.manager.m_shown[0]) << c.link;
        }
        else
            EXPECT_TRUE(f.manager.m_shown.empty()) << c.link;
        if (c.opened)
        {
            ASSERT_EQ(1u, f.manager.m_opened.size()) << c.link;
            EXPECT_EQ(c.opened, f.manager.m_opened[0]) << c.link;
        }
        else
            EXPECT_TRUE(f.manager.m_opened.empty()) << c.link;
    }

    // Deactivate leaves the full-page flag set, although this test has sent no idle event.
    view.Deactivate(true);
    EXPECT_TRUE(view.IsFullPageShown());
    f.folder.SetView(nullptr);
    view.DestroyWindows();
}

// The page lists the folder's children as they are: one added, renamed, taken out or sorted while the
// page is shown, or while it waits hidden behind other tabs, is on it once the program is idle again.
TEST(PmHTMLFolderView, ThePageFollowsItsChildren)
{
    FolderFixture f;
    f.AddChildren({{"Pear", false}, {"Apple", false}});
    wxFrame frame(nullptr, wxID_ANY, "folder");
    pmHTMLFolderView view;
    ASSERT_TRUE(f.Show(view, frame));
    pmHtmlContainerWindow* container = view.GetHtmlContainer();
    // Sends the idle event straight to the container, so the rebuild happens at a known point,
    // without an event loop and even while the container is hidden.
    const auto idle = [container] {
        wxIdleEvent event;
        event.SetEventObject(container);
        container->ProcessWindowEvent(event);
    };
    idle();
    ASSERT_TRUE(view.IsFullPageShown());
    const auto page = [container] { return container->GetHtmlWindow()->ToText(); };
    const auto child = [&f](size_t index) { return f.folder.GetChildren().Item(index)->GetData(); };

    // The rows run in order on the same folder and build on each other: Pear, Apple gains Quince
    // and Fig, Pear becomes Plum, Apple goes, and the rest is sorted. The child lookups therefore
    // run inside the functions, when the positions are right.
    struct
    {
        const char* change;
        bool hidden;
        std::function<void()> make;
        const char* listed;
        const char* gone;
    } cases[] = {
        {"a child added", false, [&f] { f.folder.AddChild(new FolderTestChild("Quince", false)); }, "Quince", nullptr},
        {"a child added behind the tabs", true, [&f] { f.folder.AddChild(new FolderTestChild("Fig", false)); }, "Fig", nullptr},
        {"a child renamed", true, [&child] { child(0)->SetTitle("Plum"); }, "Plum", "Pear"},
        {"a child taken out", false,
         [&f, &child] {
             pmDocument* out = child(1);
             // RemoveChild just unlinks the child, so it has to be deleted here.
             f.folder.RemoveChild(out);
             delete out;
         },
         "Plum", "Apple"},
        {"the children sorted", true, [&f] { f.folder.SortChildren(); }, "Fig", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        if (c.hidden)
            container->Hide();
        c.make();
        // The change itself must clear the flag; the page is built again at the idle step, which
        // comes before Show, so a hidden page is already current when it appears.
        EXPECT_FALSE(view.IsFullPageShown()) << "the page is not marked to be built again";
        idle();
        container->Show();
        EXPECT_TRUE(view.IsFullPageShown());
        EXPECT_NE(wxNOT_FOUND, page().Find(c.listed)) << page();
        if (c.gone)
            EXPECT_EQ(wxNOT_FOUND, page().Find(c.gone)) << page();
    }
    // Sorted: Fig, Plum, Quince.
    EXPECT_LT(page().Find("Fig"), page().Find("Plum"));
    EXPECT_LT(page().Find("Plum"), page().Find("Quince"));

    view.Deactivate(true);
    f.folder.SetView(nullptr);
    view.DestroyWindows();
}
