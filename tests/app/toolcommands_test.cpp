/*
 * Tests what the application does with a tool command or a clicked link, and how it finds its
 * books, guides and tool bar defaults. The fixture's Run executes a command and returns what it
 * set off as text, while its result tells where the command acted. A recording launcher takes the
 * requests meant for the desktop and a dialog answerer closes the messages, so both have to exist
 * before the command or click that needs them. The file tests write copies into the fixture's
 * temporary folders and check which one is chosen.
 */
#include "toolhost/toolbardefaults.h"
#include "toolhost/userfolders.h"
#include "foundation/files/paths.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "toolcommandsfixture.h"

#include <wx/html/htmlwin.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <vector>

TEST_F(ToolCommandsFixture, CommandsActInsideOrOutsideAndAnswerHow)
{
    // The result is 2 when the program acts itself, 3 when something outside is asked to act and 1
    // when nothing happens. The did text lists the actions in order with semicolons between them;
    // preferences leaves it empty and still answers 2. The last rows show that names are matched
    // exactly, since capitals or a trailing space make a command unknown.
    const struct
    {
        const char* command;
        int result;
        const char* did;
    } cases[] = {
        { "tool:plotweave", 2, "page:Plotweave" },
        { "tool:journal", 2, "page:Journal" },
        { "tool:notebook", 2, "page:Notebook" },
        { "tool:cookies", 2, "page:Cookies" },
        { "tool:names", 2, "page:Names" },
        { "tool:pinboard", 2, "page:Pinboard" },
        { "tool:scraps", 2, "page:Scrapbook" },
        { "tool:web", 2, "page:Web" },
        { "tool:novelcraft", 2, "bookshelf;section:Novelcraft" },
        { "tool:quicktour", 2, "bookshelf;contents" },
        { "tool:bookshelf", 2, "bookshelf;contents" },
        { "tool:manual", 2, "bookshelf;topic:1000" },
        { "tool:tips", 2, "tips:all" },
        { "tool:backup", 2, "backup:Main" },
        { "tool:prompt", 2, "prompt" },
        { "tool:createproject", 2, "new project" },
        { "tool:createscrapbook", 2, "page:Scrapbook;new scrapbook" },
        { "tool:createplotweave", 2, "document::new" },
        { "tool:opensampleplotweave", 2, "page:Plotweave" },
        { "tool:opensamplescrapbook", 2, "open project:Scraps.qms;page:Scrapbook" },
        { "tool:openlastscrapbook", 2, "reopen;most recent;page:Scrapbook" },
        { "tool:openscrapbook", 2, "open dialog:single;page:Scrapbook" },
        { "tool:openproject", 2, "open document" },
        { "tool:fullscreen", 2, "full screen" },
        { "tool:preferences", 2, "" },
        // Guides and the song that are not installed: nothing opens, and nothing is said to be handed over.
        { "tool:gettingstarted", 1, "" },
        { "tool:novelcraftpdf", 1, "" },
        { "tool:tutorialgerman", 1, "" },
        { "tool:song", 1, "" },
        { "tool:unknown", 1, "" },
        { "TOOL:PLOTWEAVE", 1, "" },
        { "tool:plotweave ", 1, "" },
    };
    // The manual's topic is a page of the program's help book, which the desktop offers only when found.
    InstallHelpBook();
    qmRecordingDesktopLauncher launcher;
    for (const auto& row : cases)
    {
        int result = 0;
        EXPECT_EQ(wxString(row.did), Run(row.command, result)) << row.command;
        EXPECT_EQ(row.result, result) << row.command;
    }
    EXPECT_TRUE(launcher.GetRequests().empty());

    // With the last run's scrapbooks reopened nothing more happens; several projects at once use the
    // dialog's multiple mode.
    int result = 0;
    m_manager.m_reopens = true;
    EXPECT_EQ("reopen", Run("tool:openlastscrapbook", result));
    m_manager.WriteBool("General/ViewMultipleProjects", true);
    EXPECT_EQ("open dialog:multiple;page:Scrapbook", Run("tool:openscrapbook", result));
}

TEST_F(ToolCommandsFixture, OutsideProgramsGetTheFoundFilesAndTheMakersPages)
{
    const wxString guide = m_dir.Write("program/gettingstarted.pdf", "%PDF");
    // Write takes a path relative to the temporary folder, so the folder's own path and the slash
    // after it are cut from the cache folder: /tmp/a/cache below /tmp/a leaves cache. This relies
    // on the cache folder lying inside the temporary one.
    const wxString novelcraft = m_dir.Write(wxGetUserCacheFolder().Mid(m_dir.Path().length() + 1) + "/en_GB/novelcraft.pdf", "%PDF");
    const wxString song = m_dir.Write("userdata/untie.mp3", "ID3");
    qmRecordingDesktopLauncher launcher;
    // Whether the desktop knows a program for PDF and sound files depends on the machine: the file goes
    // to the desktop's opener, or the writer is told to install a program for it.
    qmDialogAnswerer answerer;
    answerer.SetFallback(wxID_OK);
    // Returns the new message if one was shown, otherwise the first argument of the request.
    // Either way the command has to answer 3.
    const auto handedOver = [&](const char* command, const wxString& file) {
        // Cleared first, so that entry 0 belongs to this command and stays readable by the caller
        // until the next call.
        launcher.Clear();
        const size_t messages = answerer.GetShownCount();
        int result = 0;
        EXPECT_EQ("", Run(command, result)) << command;
        EXPECT_EQ(3, result) << command;
        if (answerer.GetShownCount() > messages)
            return answerer.GetShown().back().message;
        EXPECT_EQ(1u, launcher.GetRequests().size()) << command;
        return launcher.GetRequests().empty() ? wxString() : launcher.GetRequests()[0].args[0];
    };
    const wxString guideOpened = handedOver("tool:gettingstarted", guide);
    EXPECT_TRUE(guideOpened == guide || guideOpened.Contains("PDF")) << guideOpened;
    const wxString novelcraftOpened = handedOver("tool:novelcraftpdf", novelcraft);
    EXPECT_TRUE(novelcraftOpened == novelcraft || novelcraftOpened.Contains("PDF")) << novelcraftOpened;
    const wxString songOpened = handedOver("tool:song", song);
    EXPECT_TRUE(songOpened == song || songOpened.Contains("Please download and install a suitable sound player."))
        << songOpened;
    EXPECT_FALSE(songOpened.Contains("Windows"));

    const wxString forum = handedOver("tool:forums", wxString());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Url, launcher.GetRequests()[0].kind);
    // With the internal browser off, tool:web goes out as an address; in the table above it opened
    // the Web page with answer 2.
    m_manager.WriteBool("Browser/UseInternalBrowser", false);
    const wxString support = handedOver("tool:web", wxString());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Url, launcher.GetRequests()[0].kind);
    EXPECT_TRUE(forum.StartsWith("https://")) << forum;
    EXPECT_TRUE(support.StartsWith("https://")) << support;
    EXPECT_NE(forum, support);
}

TEST_F(ToolCommandsFixture, ProjectLinksRunToolCommandsOnly)
{
    qmProjectManager manager;
    // The link is handled by another project manager than the fixture's, so the command reaches
    // m_app by way of the running application.
    AppRunning running(*m_app);
    EXPECT_TRUE(manager.HandleLink("tool:journal"));
    // Containing tool: is not enough; the address has to begin with it. The single log entry below
    // shows that nothing ran.
    EXPECT_FALSE(manager.HandleLink("http://example.org/tool:journal"));
    EXPECT_EQ(wxArrayString(1, wxString("page:Journal")), m_log);

    // A link whose command fails tells the writer, naming a shipped file that is missing.
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK).Answer(wxID_OK);
    // True means that the link was recognised as a command, not that the command succeeded.
    EXPECT_TRUE(manager.HandleLink("tool:novelcraftpdf"));
    EXPECT_TRUE(manager.HandleLink("tool:unknown"));
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_TRUE(answerer.GetShown()[0].message.Contains("novelcraft.pdf")) << answerer.GetShown()[0].message;
    EXPECT_TRUE(answerer.GetShown()[1].message.Contains("tool:unknown")) << answerer.GetShown()[1].message;
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(ToolCommandsFixture, LinksLaunchFilesOpenTheWebAndLoadGuidePagesInPlace)
{
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answerer;
    answerer.SetFallback(wxID_OK);
    wxHtmlWindow* html = new wxHtmlWindow(m_main);
    m_dir.Write("guide/next.htm", "<html><body>Next</body></html>");
    // The start page has to be loaded first, because a relative address such as next.htm is
    // resolved against the folder of the page shown.
    html->LoadPage(m_dir.Write("guide/start.htm", "<html><body>Start</body></html>"));
    // Where a click went: the desktop opener's request, or the message that no program is installed.
    const auto click = [&](const wxString& address, wxObject* from) {
        launcher.Clear();
        const size_t messages = answerer.GetShownCount();
        wxHtmlLinkEvent event(html->GetId(), wxHtmlLinkInfo(address));
        event.SetEventObject(from);
        m_app->HandleHelpLink(event);
        // The outcome is gathered in one text, so a click that caused two requests, or a request
        // and a message, fails the comparison with a single expected one.
        wxString went = event.GetSkipped() ? "skipped" : "";
        for (const auto& request : launcher.GetRequests())
            went += (request.kind == qmRecordingDesktopLauncher::Kind::Url ? "url:" : "document:") + request.args[0];
        if (answerer.GetShownCount() > messages)
            went += "message:" + answerer.GetShown().back().message;
        return went;
    };
    const wxString pdf = click("launch:///books/guide.pdf", html);
    EXPECT_TRUE(pdf == "document:/books/guide.pdf" || pdf.Contains("PDF viewer")) << pdf;
    EXPECT_EQ("document:/books/page.HTML", click("launch:///books/page.HTML", html));
    EXPECT_EQ("document:/books/notes", click("launch:///books/notes", html));
    EXPECT_EQ("url:https://example.org/", click("https://example.org/", html));
    EXPECT_EQ("url:http://example.org/", click("http://example.org/", nullptr));
    {
        // A program named by a page is never run.
        qmLogCapture log;
        EXPECT_EQ("", click("launch:///books/setup.exe", html));
        EXPECT_TRUE(log.Contains("setup.exe")) << log.All();
    }

    // A relative address loads in the window it came from; from elsewhere the event goes on.
    EXPECT_EQ("", click("next.htm", html));
    EXPECT_TRUE(html->GetOpenedPage().EndsWith("next.htm")) << html->GetOpenedPage();
    EXPECT_TRUE(html->ToText().Contains("Next")) << html->ToText();
    EXPECT_EQ("skipped", click("next.htm", m_main));
}

TEST_F(ToolCommandsFixture, LocalisedFilesFallBackToThePlainFolderThenEnglish)
{
    const wxString folder = m_dir.File("books");
    // None of the copies exists yet: the English path is the last resort and is returned without
    // being there.
    EXPECT_EQ(folder + "/en_GB/guide.htb", qmLocalisedFilePath(folder, "guide.htb", "de_DE"));
    const wxString plain = m_dir.Write("books/guide.htb", "");
    EXPECT_EQ(plain, qmLocalisedFilePath(folder, "guide.htb", "de_DE"));
    const wxString german = m_dir.Write("books/de_DE/guide.htb", "");
    EXPECT_EQ(german, qmLocalisedFilePath(folder, "guide.htb", "de_DE"));
    // The application uses its own language here, for which no copy exists, so the German file is
    // passed over for the plain one.
    EXPECT_EQ(plain, m_app->GetLocalisedFilePath(folder, "guide.htb"));
}

TEST_F(ToolCommandsFixture, ResourceFilesAreFoundInTheirOrder)
{
    wxString path;
    EXPECT_FALSE(m_app->FindResourceFile("tips.htb", path, false));
    EXPECT_TRUE(path.empty());

    // Each candidate is found while the earlier ones are missing (added here from the last): the name
    // made absolute (in the program folder), the user data folder's plain and localised copies, the
    // program folder's localised copy.
    const char* const layers[] = { "program/en_GB/tips.htb", "userdata/en_GB/tips.htb", "userdata/tips.htb",
                                   "program/tips.htb" };
    // Each new file has to win over those already written. On the second pass program/en_GB and
    // userdata/en_GB both hold a copy, and the one in userdata is found.
    for (const char* layer : layers)
    {
        const wxString file = m_dir.Write(layer, "");
        EXPECT_TRUE(m_app->FindResourceFile("tips.htb", path, false));
        EXPECT_EQ(file, path);
    }
    // Localised only: the language folders alone, the user data folder's first.
    EXPECT_TRUE(m_app->FindResourceFile("tips.htb", path, true));
    // All four copies exist by now, so the choice shows that the plain ones are passed over
    // although they normally come first.
    EXPECT_EQ(m_dir.File("userdata/en_GB/tips.htb"), path);
    path.clear();
    EXPECT_FALSE(m_app->FindResourceFile("plain.htb", path, true));
    m_dir.Write("program/plain.htb", "");
    EXPECT_FALSE(m_app->FindResourceFile("plain.htb", path, true));
    EXPECT_TRUE(m_app->FindResourceFile("plain.htb", path, false));
}

TEST_F(ToolCommandsFixture, TipBooksThatExistAreRecordedInOrder)
{
    // The recipes are written first but expected second: the order follows the program's own
    // sequence of books, not the files' age, and the two files may lie in different folders.
    const wxString recipes = m_dir.Write("program/WritingRecipes.htb", "");
    const wxString cookies = m_dir.Write("userdata/cookies.htb", "");
    m_app->LoadBookResources();
    const auto& books = m_app->GetTipBooks();
    ASSERT_EQ(2u, books.size());
    EXPECT_EQ(1, books[0].id);
    EXPECT_EQ(cookies, books[0].path);
    EXPECT_EQ("cookie", books[0].kindName);
    EXPECT_EQ("&Cookies", books[0].menuLabel);
    EXPECT_EQ(2, books[1].id);
    EXPECT_EQ(recipes, books[1].path);
    EXPECT_EQ("recipe", books[1].kindName);
    EXPECT_EQ("&Recipes", books[1].menuLabel);
    for (const qmTipBookRecord& book : books)
    {
        EXPECT_EQ(4, book.type);
        EXPECT_EQ("<!-- BEGIN NAVIGATION BUTTONS -->", book.navigationStart);
        EXPECT_EQ("<!-- END NAVIGATION BUTTONS -->", book.navigationEnd);
    }
    m_dir.Write("program/en_GB/TechTips.htb", "");
    // Loading again replaces the list; adding to it would give five records instead of three.
    m_app->LoadBookResources();
    ASSERT_EQ(3u, m_app->GetTipBooks().size());
    EXPECT_EQ("techtip", m_app->GetTipBooks()[2].kindName);
    EXPECT_EQ("&Tech Tips", m_app->GetTipBooks()[2].menuLabel);
}

// The books the build stages are the ones the start-up finds: zip archives of numbered pages named after
// the book's kind, each with the navigation block the tip window cuts out and some text left after it.
TEST_F(ToolCommandsFixture, TheStagedProgramFolderHoldsTheThreeTipBooks)
{
    m_app->SetAppDir(QM_STAGE_DIR);
    m_app->LoadBookResources();
    const auto& books = m_app->GetTipBooks();
    ASSERT_EQ(3u, books.size());
    for (const qmTipBookRecord& book : books)
    {
        SCOPED_TRACE(book.path.ToStdString());
        EXPECT_TRUE(book.path.StartsWith(wxString(QM_STAGE_DIR) + "/en_GB/"));
        wxFFileInputStream file(book.path);
        ASSERT_TRUE(file.IsOk());
        wxZipInputStream zip(file);
        std::vector<wxString> pages;
        // GetNextEntry hands over ownership of the entry and also makes it the one that zip reads,
        // so Read stops at the end of this page. A null pointer ends the loop.
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        {
            const wxString name = entry->GetInternalName();
            if (!name.EndsWith(".htm") || name == "contents.htm")
                continue;
            pages.push_back(name);
            wxStringOutputStream text;
            zip.Read(text);
            const wxString page = text.GetString();
            const int start = page.Find(book.navigationStart);
            const int end = page.Find(book.navigationEnd);
            ASSERT_NE(wxNOT_FOUND, start) << name;
            // A missing end marker gives -1, which fails here as well because start is at least 0.
            ASSERT_LT(start, end) << name;
            // What remains begins on the line after the end marker; that part has to hold a
            // paragraph, or the tip would have no text to show.
            const wxString shown = page.Mid(size_t(end)).AfterFirst('\n');
            EXPECT_NE(wxNOT_FOUND, shown.Find("<p>")) << name;
        }
        ASSERT_GE(pages.size(), 5u);
        // The order inside the archive is free. With four digits, sorting by text equals sorting
        // by number, so index 0 of the cookie book has to be cookie0001.htm, and a gap or a
        // duplicate shows up.
        std::sort(pages.begin(), pages.end());
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(wxString::Format("%s%04d.htm", book.kindName, int(i + 1)), pages[i]);
    }
}

TEST_F(ToolCommandsFixture, CustomisableToolBarsAreRegisteredInOrderWithTheirToolsDefaults)
{
    // Replacing the defaults returns the previous ones. They are put back as soon as the tool bars
    // have been registered, because the setting would otherwise outlive this test.
    const qmToolBarDefaultItems previous =
        qmSetToolBarDefaultItems("Scrapbook", [](wxToolBarCustomisationInfo& info) {
            info.AddToolItem(101, "Open", "Open", wxMultiSizeBitmap());
            info.AddSeparatorItem();
        });
    m_app->ApplyToolBarCustomisations();
    qmSetToolBarDefaultItems("Scrapbook", previous);

    const wxToolBarCustomisationManager& toolbars = *m_app->GetToolBarCustomisationManager();
    const char* const names[] = { "Main Toolbar", "Plotweave", "Card Content", "Notes Text Editor",
                                  "Notes Image Editor", "Desktop Text Editor", "Text Scrap", "Scrapbook",
                                  "Pinboard Text Editor", "Pinboard" };
    ASSERT_EQ(10, toolbars.GetCount());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(names[i], toolbars.GetInfo(i)->GetName());
    // The separator counts as an item, so one tool and one separator make two.
    EXPECT_EQ(2, toolbars.FindInfo("Scrapbook")->GetItemCount());
    EXPECT_EQ(101, toolbars.FindInfo("Scrapbook")->GetItem(0)->GetId());
    EXPECT_EQ(0, toolbars.FindInfo("Pinboard")->GetItemCount());
}
