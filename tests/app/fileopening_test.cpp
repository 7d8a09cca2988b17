/*
 * Tests the image browser's remembered state, the loading of a file history from a config store,
 * and the choice of what opens a file. A host object installs itself as the settings host for one
 * test and supplies settings, a command registry and an external drive, so the free functions find
 * their state through it and not through arguments. A recording launcher collects the launch
 * requests, and the tests read kind and arguments from its list. The host must exist before the
 * functions are called, and its registry pointer must be set before registered commands can be
 * chosen.
 */
#include "app/appeditorcommands.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "platform/launcher.h"
#include "projects/projectmanager.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/sstream.h>

#include <memory>

namespace
{
// The application's settings and editor commands, installed for one test.
class FileOpeningTestHost : public qmSettingsHost
{
public:
    // Installing returns the host that was there before, and the destructor puts that one back.
    // Nested hosts must therefore be destroyed in reverse order of creation, or a dead one would
    // stay installed.
    FileOpeningTestHost() { m_previous = qmSetSettingsHost(this); }
    ~FileOpeningTestHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }
    wxEditorCommandManager* GetEditorCommandManager() override { return m_commands; }
    wxString GetExternalDrive() const override { return m_drive; }

    qmSettings m_settings;
    // Not owned: a test points this at a registry on its own stack.
    wxEditorCommandManager* m_commands = nullptr;
    wxString m_drive;

private:
    qmSettingsHost* m_previous;
};

// A registry whose popup menu is answered by the test: a chosen entry, or none (dismissed).
class FileOpeningTestCommands : public qmEditorCommandManager
{
public:
    int m_menuChoice = -1;
    int m_menusShown = 0;

protected:
    void PopupChoiceMenu(wxWindow*, wxMenu&) override
    {
        // The count proves that a menu was really offered; an empty launch list alone would not
        // show that.
        ++m_menusShown;
        SetChosenIndex(m_menuChoice);
    }
};

wxEditorCommand FileOpeningProgramCommand(const wxString& title, const wxString& program)
{
    wxEditorCommand command;
    command.SetTitle(title);
    command.SetCommand(program);
    command.SetType(wxEDITOR_COMMAND_PROGRAM);
    return command;
}

class ImageBrowserStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty stream gives a config with no entries and no file behind it, so each test
        // starts from the defaults.
        wxStringInputStream input(wxString{});
        m_manager.SetConfig(new wxFileConfig(input), true);
    }
    // Declared before the manager, so the host is installed before the manager is constructed and
    // is put back only after the manager is destroyed.
    FileOpeningTestHost m_host;
    pmProjectManager m_manager;
};
}

// The stored left edge is the marker that a geometry exists. Without it the whole default is
// returned, whatever other keys are present: a top edge of 30 alone still loads as -1.
TEST_F(ImageBrowserStateTest, GeometryIsReadOnlyOnceTheLeftEdgeWasStoredAndOutOfRangeValuesFallBack)
{
    EXPECT_EQ(wxRect(-1, -1, 500, 400), LoadImageBrowserGeometry());
    m_manager.WriteInt("Windows/ImageBrowserY", 30);
    EXPECT_EQ(wxRect(-1, -1, 500, 400), LoadImageBrowserGeometry());

    // The fallback works per value, not per rectangle. An x of 200000 becomes -1 while its
    // neighbours survive, and a width of 100001 becomes 500. Both 0 and 100000 are kept, so the
    // ends of the accepted range belong to it.
    struct
    {
        wxRect stored;
        wxRect loaded;
    } const cases[] = {
        { wxRect(10, 20, 640, 480), wxRect(10, 20, 640, 480) },
        { wxRect(200000, 20, 640, 480), wxRect(-1, 20, 640, 480) },
        { wxRect(0, -5, 100001, -1), wxRect(0, -1, 500, 400) },
        { wxRect(100000, 100000, 0, 0), wxRect(100000, 100000, 0, 0) },
    };
    for (const auto& c : cases)
    {
        SaveImageBrowserGeometry(c.stored);
        EXPECT_EQ(c.loaded, LoadImageBrowserGeometry()) << c.stored.x << "," << c.stored.y;
    }
    // A key missing beside a stored left edge reads as 0.
    m_manager.GetConfig()->DeleteEntry("Windows/ImageBrowserHeight");
    EXPECT_EQ(0, LoadImageBrowserGeometry().height);
}

TEST_F(ImageBrowserStateTest, SashSizeAndFolderDefaults)
{
    EXPECT_EQ(180, LoadImageBrowserSashSize());
    for (int stored : { 0, 250, -40 })
    {
        SaveImageBrowserSashSize(stored);
        // Just the 0 loads as the default 180. The -40 comes back unchanged, so negative sizes are
        // not filtered here as they are in the geometry.
        EXPECT_EQ(stored == 0 ? 180 : stored, LoadImageBrowserSashSize());
    }
    EXPECT_EQ(GetDefaultImageFolder(), GetImageBrowserFolder());
    SetImageBrowserFolder("/home/w/Pictures");
    EXPECT_EQ("/home/w/Pictures", m_host.m_settings.m_imageBrowserPath);
    EXPECT_EQ("/home/w/Pictures", GetImageBrowserFolder());
}

TEST(FileHistoryLoadTest, MissingFilesAreDroppedAndReadingStopsAtAnEmptyValue)
{
    FileOpeningTestHost host;
    qmTempDir dir;
    const wxString a = dir.Write("a.pvk", "a"), b = dir.Write("b.pvk", "b"), c = dir.Write("c.pvk", "c");
    const wxString d = dir.Write("d.pvk", "d");
    wxRemoveFile(b);
    // The second entry names a file that was just removed, so it is skipped and c moves up to
    // index 1. The empty fourth value ends the reading, so d is not reached although its file
    // exists.
    wxStringInputStream input(wxString::Format("file1=%s\nfile2=%s\nfile3=%s\nfile4=\nfile5=%s\n", a, b, c, d));
    wxFileConfig store(input);

    wxFileHistory history(9);
    LoadFileHistory(history, store);
    ASSERT_EQ(2u, history.GetCount());
    EXPECT_EQ(a, history.GetHistoryFile(0));
    EXPECT_EQ(c, history.GetHistoryFile(1));

    // No more entries are read than the history holds.
    wxFileHistory small(1);
    LoadFileHistory(small, store);
    ASSERT_EQ(1u, small.GetCount());
    EXPECT_EQ(a, small.GetHistoryFile(0));
}

TEST(FileHistoryLoadTest, OnAnExternalDriveStoredPathsMoveToTheCurrentDrive)
{
    FileOpeningTestHost host;
    qmTempDir dir;
    const wxString moved = dir.Write("new/Books/a.qmn", "a");
    // The prefix /media/old is exchanged for this folder, so the entry becomes Books/a.qmn below
    // it. The file has to exist there, because entries without a file are dropped.
    host.m_drive = dir.File("new");
    host.m_settings.m_lastExternalDrive = "/media/old";
    wxStringInputStream input(wxString("file1=/media/old/Books/a.qmn\n"));
    wxFileConfig store(input);

    wxFileHistory history(9);
    LoadFileHistory(history, store);
    ASSERT_EQ(1u, history.GetCount());
    EXPECT_EQ(moved, history.GetHistoryFile(0));
}

TEST(FileOpeningTest, CommandsChosenForAFileDecideWhatOpensIt)
{
    FileOpeningTestHost host;
    // Passed to no function: constructing it is enough for launch requests to land in it.
    qmRecordingDesktopLauncher launcher;
    qmTempDir dir;
    const wxString page = dir.Write("page.html", "<p/>");
    FileOpeningTestCommands commands;
    host.m_commands = &commands;
    qmAddDefaultFileTypes(commands);

    // The default viewer of "HTML files": the desktop opens the page.
    EXPECT_TRUE(LaunchFile(page, nullptr));
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, launcher.GetRequests()[0].kind);
    EXPECT_EQ(page, launcher.GetRequests()[0].args[0]);

    // A program the writer set up starts from an argument list with the file as one argument.
    launcher.Clear();
    wxEditorCommands* html = commands.FindFileType("HTML files");
    html->GetViewers().Clear();
    html->GetViewers().Add(FileOpeningProgramCommand("Reader", "/usr/bin/reader"));
    // The default viewer is held by name, so this must match the title of the command just added.
    html->SetDefaultViewerName("Reader");
    EXPECT_TRUE(ViewHtmlFile(page, nullptr));
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Program, launcher.GetRequests()[0].kind);
    EXPECT_EQ("/usr/bin/reader", launcher.GetRequests()[0].args[0]);
    EXPECT_EQ(page, launcher.GetRequests()[0].args.Last());

    // Two viewers offer a menu; dismissing it is an answer of its own: true, nothing opened.
    launcher.Clear();
    // The menu appears although "Reader" is still the default name. The count of 1 below also
    // shows that the earlier launch with a single viewer asked nothing.
    html->GetViewers().Add(FileOpeningProgramCommand("Other", "/usr/bin/other"));
    commands.m_menuChoice = -1;
    EXPECT_TRUE(LaunchFile(page, nullptr));
    EXPECT_EQ(1, commands.m_menusShown);
    EXPECT_TRUE(launcher.GetRequests().empty());
}

TEST(FileOpeningTest, WithoutACommandFoldersGoToTheFileBrowserAndPagesToTheDesktop)
{
    FileOpeningTestHost host;
    qmRecordingDesktopLauncher launcher;
    qmTempDir dir;
    const wxString page = dir.Write("page.htm", "<p/>");

    EXPECT_TRUE(LaunchFile(dir.Path(), nullptr));
    // These variants take the registry as an argument, so a null one and an empty one can both be
    // tried.
    EXPECT_TRUE(qmViewHtmlFileWith(nullptr, page, nullptr));
    // An empty registry chooses nothing either.
    FileOpeningTestCommands empty;
    EXPECT_TRUE(qmLaunchFileWith(&empty, page, nullptr));
    ASSERT_EQ(3u, launcher.GetRequests().size());
    EXPECT_EQ(dir.Path(), launcher.GetRequests()[0].args[0]);
    EXPECT_EQ(page, launcher.GetRequests()[1].args[0]);
    EXPECT_EQ(page, launcher.GetRequests()[2].args[0]);
    for (const auto& request : launcher.GetRequests())
        EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, request.kind);
}

TEST(FileOpeningTest, AnUnregisteredExtensionGivesTheDefaultCommand)
{
    // The preset text shows that the argument is overwritten. The default comes back with its %s
    // still unexpanded.
    wxString command = "unchanged";
    EXPECT_TRUE(GetOpenCommandForExtension("qmzz-no-such-type", command, "viewer %s"));
    EXPECT_EQ("viewer %s", command);
}
