/*
 * Checks how a tool's location decides what running it does, and how tools appear in the Tools
 * menu and in the HTML table. Runs go to a recording launcher that is created before the call, and
 * the tests read the kind, arguments and folder of the request it kept. In these cases a run gives
 * 3 when the request was started and 1 when it failed. Command ids come from a counter shared by
 * all tools, so the test that expects exact ids resets it first.
 */
#include "desktop/tool.h"
#include "desktop/toolrunning.h"
#include "desktop/toolsmenu.h"
#include "platform/launcher.h"
#include "foundation/files/shell.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <wx/filename.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace
{
// Both flags and the id differ from those of a blank tool and no text is empty, so a field that
// Copy or IsSameAs left out would show up in the tests.
qmTool MakeFullTool()
{
    qmTool tool;
    tool.m_title = "Web";
    tool.m_category = "Tool";
    tool.m_description = "Access to the World Wide Web.";
    tool.m_location = "tool:web";
    tool.m_untranslatedLocation = "tool:web";
    tool.m_smallIconLocation = "small.png";
    tool.m_largeIconLocation = "quillmere.bin#zip:Resources/tool_web_large.png";
    tool.m_showInQuill = false;
    tool.m_showInToolbar = true;
    tool.m_commandId = 3042;
    return tool;
}
} // namespace

TEST(DesktopTool, DefaultsCopyAndSameness)
{
    const qmTool blank;
    EXPECT_TRUE(blank.m_showInQuill);
    EXPECT_FALSE(blank.m_showInToolbar);
    EXPECT_EQ(blank.m_commandId, 0);

    const qmTool full = MakeFullTool();
    qmTool copy;
    copy.Copy(full);
    EXPECT_TRUE(copy.IsSameAs(full));
    // Checked on its own, because IsSameAs does not look at this field and would not notice its
    // loss.
    EXPECT_EQ(copy.m_untranslatedLocation, full.m_untranslatedLocation);

    // Every field but the untranslated location takes part in the comparison.
    const std::function<void(qmTool&)> changes[] = {
        [](qmTool& t) { t.m_title = "web"; },          [](qmTool& t) { t.m_category = ""; },
        [](qmTool& t) { t.m_description += "."; },      [](qmTool& t) { t.m_location = "tool:Web"; },
        [](qmTool& t) { t.m_smallIconLocation = ""; },  [](qmTool& t) { t.m_largeIconLocation = ""; },
        [](qmTool& t) { t.m_showInQuill = true; },      [](qmTool& t) { t.m_showInToolbar = false; },
        [](qmTool& t) { t.m_commandId = 3043; }};
    // Each change is made to a fresh copy, so exactly one field differs at a time. The title "web"
    // against "Web" shows that letter case counts.
    for (const auto& change : changes)
    {
        qmTool changed;
        changed.Copy(full);
        change(changed);
        EXPECT_FALSE(changed.IsSameAs(full));
    }
    qmTool other;
    other.Copy(full);
    other.m_untranslatedLocation = "tool:something-else";
    EXPECT_TRUE(other.IsSameAs(full));
}

TEST(DesktopTool, LocationsFallBackOnEachOther)
{
    qmTool tool;
    // Setting the untranslated location fills both fields, the second with the translation of the
    // first.
    tool.SetUntranslatedLocation("tool:journal");
    EXPECT_EQ(tool.m_untranslatedLocation, "tool:journal");
    EXPECT_EQ(tool.m_location, "tool:journal"); // no catalogue: the text is its own translation

    qmTool userTool;
    // A tool with only a plain location gives it for both getters, and the reverse case below
    // gives the untranslated one, so callers need not know which field was filled.
    userTool.m_location = "/home/w/novel.odt";
    EXPECT_EQ(userTool.GetUntranslatedLocation(), "/home/w/novel.odt");
    EXPECT_EQ(userTool.GetEffectiveLocation(), "/home/w/novel.odt");

    qmTool untranslatedOnly;
    untranslatedOnly.m_untranslatedLocation = "tool:names";
    EXPECT_EQ(untranslatedOnly.GetEffectiveLocation(), "tool:names");
    EXPECT_EQ(untranslatedOnly.GetUntranslatedLocation(), "tool:names");
}

TEST(DesktopTool, CommandIdsComeFromOneGrowingCounter)
{
    // Other tests may have used the counter already; the exact ids below hold only after it is set
    // back to 3000.
    qmResetToolIdCounterForTesting();
    qmTool first, second, third;
    first.AssignNewId();
    second.AssignNewId();
    EXPECT_EQ(first.m_commandId, 3000);
    EXPECT_EQ(second.m_commandId, 3001);
    // Copying a tool keeps its id; only a new assignment moves the counter.
    third.Copy(first);
    EXPECT_EQ(third.m_commandId, 3000);
    third.AssignNewId();
    EXPECT_EQ(third.m_commandId, 3002);
}

// The three questions are independent, so a location can answer yes to more than one: an https
// address is both a web location and one with a scheme.
TEST(DesktopTool, LocationKinds)
{
    struct Row
    {
        const char* location;
        bool toolCommand;
        bool web;
        bool scheme;
    };
    // The "tool" prefix is matched with its case, so "TOOL:web" merely has a scheme. "tool" alone
    // is a command but has no colon and so no scheme. "1abc:x" fails because a scheme starts with
    // a letter, and "mailto:" because nothing follows the colon. The page extension, in contrast,
    // is matched in either case.
    const Row rows[] = {
        {"tool:web", true, false, true},          {"TOOL:web", false, false, true},
        {"tool", true, false, false},             {"tools:web", false, false, true},
        {"/home/w/Page.HTM", false, true, false}, {"/home/w/page.html", false, true, false},
        {"https://example.org/", false, true, true}, {"mailto:someone@example.org", false, false, true},
        {"/usr/bin/gedit", false, false, false},  {"1abc:x", false, false, false},
        {"a+b.c-d:x", false, false, true},        {"mailto:", false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(qmIsToolCommandLocation(row.location), row.toolCommand);
        EXPECT_EQ(qmIsWebLocation(row.location), row.web);
        EXPECT_EQ(qmHasAddressScheme(row.location), row.scheme);
    }
}

TEST(DesktopTool, RunStartsProgramsFromArgumentListsAndReportsFailures)
{
    qmTempDir dir;
    const wxString script = dir.Write("my tool.sh", "#!/bin/sh\nexit 0\n");
    // The script needs its execute bits to be run as a program. Its name contains a space, and the
    // whole path must still arrive as one argument.
    chmod(script.fn_str(), 0755);
    // A folder name full of shell characters: it must reach the launcher unchanged as a single
    // argument and be opened as a document.
    const wxString folder = dir.File("notes; rm -rf ~");
    wxFileName::Mkdir(folder);

    qmRecordingDesktopLauncher launcher;
    using Kind = qmRecordingDesktopLauncher::Kind;
    struct Row
    {
        wxString location;
        int result;
        bool recorded;
        Kind kind;
        wxArrayString args;
        wxString folder;
    };
    auto args = [](std::initializer_list<const char*> words) {
        wxArrayString list;
        for (const char* w : words)
            list.Add(w);
        return list;
    };
    // Looked up because the place of echo differs between systems. The recorded request must hold
    // the full path, with the program's folder as its working folder.
    const wxString echo = wxFindFileInPath("echo");
    // In the echo row quotes group words, but nothing else is given a shell's meaning: "$HOME" is
    // not expanded, and ";" and "reboot" are just two more arguments of echo.
    const std::vector<Row> rows = {
        {"", 1, false, Kind::Program, {}, ""},
        // Without the application object no tool command is answered.
        {"tool:web", 1, false, Kind::Program, {}, ""},
        {"TOOL:web", 3, true, Kind::Url, args({"TOOL:web"}), ""},
        {"mailto:someone@example.org", 3, true, Kind::Url, args({"mailto:someone@example.org"}), ""},
        {script, 3, true, Kind::Program, wxArrayString(1, &script), dir.Path()},
        {folder, 3, true, Kind::Document, wxArrayString(1, &folder), ""},
        {"echo 'two words' \"$HOME\" ; reboot", 3, true, Kind::Program,
         args({echo.utf8_str(), "two words", "$HOME", ";", "reboot"}), wxPathOnly(echo)},
        {"no-such-program-anywhere --flag", 1, false, Kind::Program, {}, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.location);
        // One launcher serves all rows, so its requests are cleared to let each row expect exactly
        // one or none.
        launcher.Clear();
        qmTool tool;
        tool.m_location = row.location;
        EXPECT_EQ(tool.Run(nullptr), row.result);
        if (!row.recorded)
        {
            EXPECT_TRUE(launcher.GetRequests().empty());
            continue;
        }
        ASSERT_EQ(launcher.GetRequests().size(), 1u);
        const auto& request = launcher.GetRequests()[0];
        EXPECT_EQ(request.kind, row.kind);
        EXPECT_EQ(request.args, row.args);
        EXPECT_EQ(request.workingFolder, row.folder);
    }

    // A launcher that does not start is reported, not taken for success.
    launcher.SetSucceeds(false);
    // This is the script that gave 3 in the table above, so only the launcher's failure can
    // account for the 1.
    qmTool failing;
    failing.m_location = script;
    EXPECT_EQ(failing.Run(nullptr), 1);
}

// A local page and a web address both go on with their text unchanged, query included, and a
// launcher that fails turns the result into 1 here as well.
TEST(DesktopTool, WebLocationsGoToTheHtmlViewer)
{
    qmRecordingDesktopLauncher launcher;
    for (const char* location : {"/home/w/Page.HTM", "https://example.org/a?b=c"})
    {
        SCOPED_TRACE(location);
        launcher.Clear();
        qmTool tool;
        tool.m_location = location;
        EXPECT_EQ(tool.Run(nullptr), 3);
        ASSERT_EQ(launcher.GetRequests().size(), 1u);
        EXPECT_EQ(launcher.GetRequests()[0].args[0], location);
    }
    launcher.SetSucceeds(false);
    qmTool tool;
    tool.m_location = "https://example.org/";
    EXPECT_EQ(tool.Run(nullptr), 1);
}

TEST(DesktopTool, DescriptionPageEscapesTheDescription)
{
    qmTool tool;
    tool.m_title = "Names";
    // A blank line becomes <P> whether its line ends are \r\n or \n, while a single line end
    // becomes <BR>. Markup in the description is escaped and shows as text.
    tool.m_description = "Boys & girls <b>names</b>\r\n\r\nMore\n\nand\nmore";
    EXPECT_EQ(tool.GetDescriptionPage(),
              "<HTML><BODY>\n<center>\n<B>Names</B><P>\n<font size=-1>\n"
              "Boys &amp; girls &lt;b&gt;names&lt;/b&gt;<P>More<P>and<BR>\nmore</font>\n</center>\n</BODY></HTML>\n");
    // An empty title drops the whole bold line together with its <P>, so no empty heading is left.
    tool.m_title.clear();
    tool.m_description.clear();
    EXPECT_EQ(tool.GetDescriptionPage(),
              "<HTML><BODY>\n<center>\n<font size=-1>\n</font>\n</center>\n</BODY></HTML>\n");
}

TEST(DesktopToolsMenu, FixedPagesThenTheToolsThatAreNotPages)
{
    // The caller keeps each tool in a unique_ptr and hands plain pointers to the menu function, so
    // the tools must live through that call.
    auto make = [](const char* title, const char* location, int id) {
        auto tool = std::make_unique<qmTool>();
        tool->m_title = title;
        tool->m_location = location;
        tool->m_commandId = id;
        tool->m_showInQuill = false; // hidden tools are listed too
        return tool;
    };
    // This location belongs to one of the fixed pages, so the tool must not be listed a second
    // time; "tool:names" is no page and stays.
    const auto journal = make("My Journal", "tool:journal", 3010);
    const auto names = make("Names", "tool:names", 3011);
    const auto mail = make("Notes & drafts", "mailto:x@example.org", 3012);

    wxMenu empty;
    qmAppendToolsMenuEntries(&empty, {});
    ASSERT_EQ(empty.GetMenuItemCount(), 7u);
    // The ids do not run in menu order: the pinboard has 3510 and stands before the Web page with
    // 3507.
    const int pageIds[] = {3500, 3501, 3502, 3503, 3504, 3510, 3507};
    const char* labels[] = {"&Home\tCtrl+1",     "&Plotweave\tCtrl+2", "S&crapbook\tCtrl+3", "&Journal\tCtrl+4",
                            "&Notebook\tCtrl+5", "&Pinboard\tCtrl+6",  "&Web\tCtrl+7"};
    for (size_t i = 0; i < 7; ++i)
    {
        const wxMenuItem* item = empty.FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), pageIds[i]);
        EXPECT_EQ(item->GetItemLabel(), labels[i]);
    }
    EXPECT_EQ(empty.FindItemByPosition(6)->GetHelp(), "Shows the Web browser");

    wxMenu menu;
    qmAppendToolsMenuEntries(&menu, {journal.get(), names.get(), mail.get()});
    // Seven fixed pages, a separator and the two remaining tools make ten. With no tools to add,
    // as above, the separator is left out too.
    ASSERT_EQ(menu.GetMenuItemCount(), 10u);
    EXPECT_TRUE(menu.FindItemByPosition(7)->IsSeparator());
    EXPECT_EQ(menu.FindItemByPosition(8)->GetId(), 3011);
    EXPECT_EQ(menu.FindItemByPosition(8)->GetItemLabel(), "Names");
    EXPECT_EQ(menu.FindItemByPosition(8)->GetHelp(), "Runs Names");
    EXPECT_EQ(menu.FindItemByPosition(9)->GetId(), 3012);
    // A title's "&" is a letter of the title, not a mnemonic.
    EXPECT_EQ(menu.FindItemByPosition(9)->GetItemLabelText(), "Notes & drafts");
}

// The title is used twice, as link address and as text, and is escaped in both. The quotes matter
// most in the address, where a bare one would end the attribute.
TEST(DesktopToolsMenu, ToolsTablePageEscapesTitlesAndKeepsDescriptionsAsHtml)
{
    EXPECT_EQ(qmMakeToolsTablePage({}), "<font size=+0><center><table align=center>\n</table></center></font>\n");

    qmTool shown;
    shown.m_title = "Tom & \"Jerry\" <3";
    shown.m_description = "<i>fun</i>";
    qmTool hidden;
    hidden.m_title = "Hidden";
    hidden.m_showInQuill = false;
    // A tool not shown in Quill is left out of this table, although the menu lists it.
    EXPECT_EQ(qmMakeToolsTablePage({&shown, &hidden}),
              "<font size=+0><center><table align=center>\n"
              "<---- ROW ----->\n<tr>\n<td width=40 valign=center align=center>\n</td>\n"
              "<td align=left><b><plaina href=\"Tom &amp; &quot;Jerry&quot; &lt;3\">"
              "Tom &amp; &quot;Jerry&quot; &lt;3</plaina></b><br><i>fun</i></td></tr>\n"
              "</table></center></font>\n");
}

// A shortcut to a program is refused with its own message; the general "this command failed" advice is not
// shown after it for the same click. A document that nothing opens still gets that advice.
TEST(DesktopTool, AProgramShortcutIsRefusedWithOneMessage)
{
    qmTempDir dir;
    qmRecordingDesktopLauncher launcher;
    const struct
    {
        wxString location;
        bool refused;
    } cases[] = {
        {dir.Write("Editor.desktop", "[Desktop Entry]\nExec=true\n"), true},
        {dir.Write("Setup.EXE", "MZ"), true},
        {dir.File("missing-document.odt"), false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.location);
        // The two kinds of message take different ways: the refusal is written to the log, which
        // is captured here, and the general advice is a dialog, which the answerer counts.
        qmLogCapture told;
        qmDialogAnswerer answers;
        // Any dialog is closed with OK, so the one case that shows a dialog and the two that must
        // not can share the same code.
        answers.SetFallback(wxID_OK);
        qmTool tool;
        tool.m_location = entry.location;
        // Both kinds of failure give 1, so the result alone does not tell them apart; the message
        // does.
        EXPECT_EQ(tool.RunAndReport(nullptr), 1);
        EXPECT_EQ(told.Contains("it is a program"), entry.refused) << told.All();
        EXPECT_EQ(answers.GetShownCount(), entry.refused ? 0u : 1u);
        // Empty for the refused cases; for the absent document it checks that the one dialog is
        // the general advice.
        for (const auto& shown : answers.GetShown())
            EXPECT_TRUE(shown.message.StartsWith("Sorry, this command failed.")) << shown.message;
    }
}
