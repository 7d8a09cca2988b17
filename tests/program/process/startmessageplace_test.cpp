// The program starts with its main window maximised, as the writer left it, under a window manager, and has
// something to say at once: the pinboard last open is gone, or the notebook or project it was given is
// missing. Each box stands centred on the main window, not in the screen's corner over the menus.
//
// These starts need a window manager on the display (the test run gives them one, see
// tests/program/CMakeLists.txt); without one they say so and are skipped.
#include "support/programhome.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A start takes a few seconds on a loaded machine; a start that takes this long has hung.
const int kStartMessageBound = 120000;

// A window of the program as the display has it: its title and its place.
struct StartMessageWindow
{
    std::string title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

std::string StartMessageRun(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The windows of the process that are on screen, asked of the display server.
std::vector<StartMessageWindow> StartMessageWindows(pid_t pid)
{
    std::vector<StartMessageWindow> windows;
    std::istringstream ids(StartMessageRun("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
    std::string id;
    while (ids >> id)
    {
        StartMessageWindow window;
        window.title = StartMessageRun("xdotool getwindowname " + id + " 2>/dev/null");
        while (!window.title.empty() && window.title.back() == '\n')
            window.title.pop_back();
        std::istringstream shell(StartMessageRun("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
        std::string line;
        while (std::getline(shell, line))
        {
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (key == "X")
                window.x = value;
            else if (key == "Y")
                window.y = value;
            else if (key == "WIDTH")
                window.width = value;
            else if (key == "HEIGHT")
                window.height = value;
        }
        if (window.width > 20 && window.height > 20)
            windows.push_back(window);
    }
    return windows;
}

// The title of the box the program asked, as its test answers wrote it ("Test answer show to \"TITLE\""); empty
// while none was asked.
std::string StartMessageAsked(const wxString& errorFile)
{
    const std::string err = qmReadFileBytes(errorFile);
    const std::string mark = "Test answer show to \"";
    const size_t at = err.find(mark);
    if (at == std::string::npos)
        return std::string();
    const size_t end = err.find('"', at + mark.size());
    return end == std::string::npos ? std::string() : err.substr(at + mark.size(), end - at - mark.size());
}
} // namespace

TEST(StartMessages, UnderAWindowManagerEveryBoxOfAMaximisedStartIsCentredOnTheMainWindow)
{
    const char* manager = std::getenv("QM_WINDOW_MANAGER");
    if (!manager || std::string(manager).empty())
        GTEST_SKIP() << "no window manager on this display";
    const struct
    {
        const char* what;
        const char* settings; // beside the maximised main window
        const char* argument; // a file in the home, missing
    } rows[] = {
        {"the pinboard last open is gone", "LoadLastPinboard=1\n[Pinboard]\nLastFile=%s/gone/Board.qmp\n", nullptr},
        {"a missing notebook given to the start", "", "gone/Notes.qmn"},
        {"a missing project given to the start", "", "gone/Story.pvk"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        qmProgramHome home(QM_PROGRAM_PATH, QM_STAGE_DIR);
        ASSERT_TRUE(wxFileName::Mkdir(home.Dir().File("config/quillmere"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        {
            wxFFile settings(home.Config(), "w");
            ASSERT_TRUE(settings.IsOpened());
            wxString more(row.settings);
            more.Replace("%s", home.Dir().Path());
            settings.Write("[Misc]\nFrameStatus=3\n" + more);
        }
        home.SetEnv("QUILLMERE_TEST_ANSWERS", "show");
        std::vector<std::string> args;
        if (row.argument)
            args.push_back(home.Dir().File(row.argument).ToStdString());
        const pid_t pid = home.Start(args);
        ASSERT_GT(pid, 0);

        std::string asked;
        StartMessageWindow main;
        StartMessageWindow box;
        // The box is on screen once it was asked and a window of its title, smaller than the main window, shows.
        const bool shown = qmPollFor(kStartMessageBound, [&] {
            asked = StartMessageAsked(home.ErrorOutput());
            if (asked.empty())
                return false;
            const std::vector<StartMessageWindow> windows = StartMessageWindows(pid);
            main = StartMessageWindow();
            for (const StartMessageWindow& window : windows)
                if (window.width * window.height > main.width * main.height)
                    main = window;
            for (const StartMessageWindow& window : windows)
                if (window.title == asked && window.width * window.height < main.width * main.height)
                {
                    box = window;
                    return true;
                }
            return false;
        });
        kill(pid, SIGKILL);
        const qmProgramRun run = home.Finish(pid);
        ASSERT_TRUE(shown) << "no box came\n" << run.err;
        const int mainCentreX = main.x + main.width / 2;
        const int mainCentreY = main.y + main.height / 2;
        const int boxCentreX = box.x + box.width / 2;
        const int boxCentreY = box.y + box.height / 2;
        EXPECT_GT(main.width, 1000) << "the main window is not maximised";
        EXPECT_LE(std::abs(boxCentreX - mainCentreX), main.width / 10)
            << "\"" << asked << "\" stands at " << box.x << "," << box.y << "; the main window at " << main.x << ","
            << main.y << " " << main.width << "x" << main.height;
        EXPECT_LE(std::abs(boxCentreY - mainCentreY), main.height / 10)
            << "\"" << asked << "\" stands at " << box.x << "," << box.y << "; the main window at " << main.x << ","
            << main.y << " " << main.width << "x" << main.height;
    }
}
