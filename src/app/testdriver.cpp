#include "app/testdriver.h"

#include "app/handover.h"

#include "platform/modalguard.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdio>
#include <deque>
#include <memory>

namespace
{
class TestDriverAnswers : public wxModalDialogHook
{
public:
    explicit TestDriverAnswers(const wxString& answers)
    {
        wxStringTokenizer words(answers, wxT(","));
        while (words.HasMoreTokens())
            m_answers.push_back(words.GetNextToken().Trim().Trim(false).Lower());
        Register();
    }
    ~TestDriverAnswers() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        wxString message;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            message = box->GetMessage();
        const wxString answer = m_answers.empty() ? wxString(wxT("cancel")) : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        fprintf(stderr, "Test answer %s to \"%s\": %s\n", static_cast<const char*>(answer.utf8_str()),
                static_cast<const char*>(dialog->GetTitle().utf8_str()),
                static_cast<const char*>(message.utf8_str()));
        fflush(stderr);
        // "show" leaves the dialog on screen, modal, waiting for the writer: the program busy as a person
        // sees it, for a test of what happens meanwhile.
        if (answer == wxT("show"))
            return wxID_NONE;
        // A chooser closed here was never on screen: its own timers run first, as they would for a writer.
        qmLetChooserTimersRun(dialog);
        if (answer == wxT("yes"))
            return wxID_YES;
        if (answer == wxT("no"))
            return wxID_NO;
        if (answer == wxT("ok"))
            return wxID_OK;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<wxString> m_answers;
};

std::unique_ptr<TestDriverAnswers> g_testDriverAnswers;

// The word "title" among the commands: the main window's title is written to the standard error stream.
const int kTestDriverTitleCommand = -1;
// "type:" and a text among the commands: the text is typed, key by key, into the window with the focus.
const int kTestDriverTypeCommand = -2;
// "open:" and a path among the commands: the path reaches the running program as a second start hands
// it over.
const int kTestDriverOpenCommand = -3;
// "window:last" among the commands: the commands after it go to the top-level frame shown last (a project
// in a window of its own).
const int kTestDriverLastWindowCommand = -4;

struct TestDriverCommand
{
    int id;
    wxString text;
};

// Real key presses through the display server, as the writer's keyboard sends them, into the window that
// has the focus (the pointer is put over it: without a window manager the keys go where the pointer is).
// Lets the windows that the commands before made or showed settle (their events and idle time), as the
// writer's hand comes to the keyboard after them.
void TestDriverSettle()
{
    for (int round = 0; round < 20; ++round)
    {
        for (int event = 0; event < 1000 && wxTheApp->Pending(); ++event)
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

void TestDriverType(const wxString& text)
{
    // The window the commands before gave the focus; without a window manager the toolkit's own focus
    // can move meanwhile, so it is given to that window again once everything has settled.
    wxWeakRef<wxWindow> focus(wxWindow::FindFocus());
    TestDriverSettle();
    const wxString what = focus ? wxString(focus->GetClassInfo()->GetClassName()) : wxString(wxT("nothing"));
    fprintf(stderr, "Test typing into %s\n", static_cast<const char*>(what.utf8_str()));
    fflush(stderr);
    if (!focus)
        return;
    focus->SetFocus();
    wxUIActionSimulator keys;
    keys.MouseMove(focus->GetScreenRect().GetPosition() + wxPoint(4, 4));
    keys.Text(text.utf8_str());
    // The keys reach the window before the next command.
    TestDriverSettle();
}

// Writes the main window's title each time it changes, for the whole run: what a second start handed
// over shows, long after the commands have run.
class TestDriverTitleWatch : public wxTimer
{
public:
    explicit TestDriverTitleWatch(wxFrame* window) : m_window(window) { Start(50); }
    void Notify() override
    {
        if (!m_window)
            return;
        const wxString title = m_window->GetTitle();
        if (title == m_shown)
            return;
        m_shown = title;
        fprintf(stderr, "Test title now: %s\n", static_cast<const char*>(title.utf8_str()));
        fflush(stderr);
    }

private:
    wxWeakRef<wxFrame> m_window;
    wxString m_shown;
};

std::unique_ptr<TestDriverTitleWatch> g_testDriverTitleWatch;

// Sends the commands one at a time from a timer: like a menu click, each arrives from the toolkit's main
// loop itself and not from idle-time processing (after which the toolkit deletes windows that were
// destroyed), and the next one comes after the events of the one before.
class TestDriverCommands : public wxTimer
{
public:
    TestDriverCommands(wxFrame* window, std::deque<TestDriverCommand> commands)
        : m_window(window), m_commands(std::move(commands))
    {
        StartOnce(1);
    }
    void Notify() override
    {
        if (!m_window || m_commands.empty())
            return;
        const TestDriverCommand next = m_commands.front();
        const int id = next.id;
        m_commands.pop_front();
        if (!m_commands.empty())
            StartOnce(1);
        if (id == kTestDriverTitleCommand)
        {
            // What the writer reads in the title bar, which names the document of the page in front.
            wxTheApp->ProcessIdle();
            fprintf(stderr, "Test title: %s\n", static_cast<const char*>(m_window->GetTitle().utf8_str()));
            fflush(stderr);
            return;
        }
        if (id == kTestDriverOpenCommand)
        {
            qmReceiveHandedOverPath(next.text);
            return;
        }
        if (id == kTestDriverLastWindowCommand)
        {
            for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node;
                 node = node->GetPrevious())
            {
                auto* frame = dynamic_cast<wxFrame*>(node->GetData());
                if (frame && frame->IsShown())
                {
                    m_window = frame;
                    break;
                }
            }
            return;
        }
        if (id == kTestDriverTypeCommand)
        {
            // Typing lets the windows settle first: the next command must not run inside it.
            Stop();
            TestDriverType(next.text);
            if (!m_commands.empty())
                StartOnce(1);
            return;
        }
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_window.get());
        m_window->ProcessWindowEvent(command);
    }

private:
    wxWeakRef<wxFrame> m_window;
    std::deque<TestDriverCommand> m_commands;
};

std::unique_ptr<TestDriverCommands> g_testDriverCommands;
} // namespace

void qmInstallTestAnswers()
{
    wxString answers;
    if (!g_testDriverAnswers && wxGetEnv(wxT("QUILLMERE_TEST_ANSWERS"), &answers))
        g_testDriverAnswers.reset(new TestDriverAnswers(answers));
}

void qmRemoveTestAnswers()
{
    g_testDriverAnswers.reset();
    g_testDriverCommands.reset();
    g_testDriverTitleWatch.reset();
}

void qmRunTestCommands(wxFrame* mainWindow)
{
    wxString list;
    if (!mainWindow || !wxTheApp || !wxGetEnv(wxT("QUILLMERE_TEST_COMMANDS"), &list) || list.empty())
        return;
    std::deque<TestDriverCommand> commands;
    wxStringTokenizer ids(list, wxT(","));
    while (ids.HasMoreTokens())
    {
        long id = 0;
        const wxString token = ids.GetNextToken().Trim().Trim(false);
        wxString text;
        if (token == wxT("title:watch"))
            g_testDriverTitleWatch.reset(new TestDriverTitleWatch(mainWindow));
        else if (token == wxT("title"))
            commands.push_back({kTestDriverTitleCommand, wxString()});
        else if (token.StartsWith(wxT("type:"), &text))
            commands.push_back({kTestDriverTypeCommand, text});
        else if (token.StartsWith(wxT("open:"), &text))
            commands.push_back({kTestDriverOpenCommand, text});
        else if (token == wxT("window:last"))
            commands.push_back({kTestDriverLastWindowCommand, wxString()});
        else if (token.ToLong(&id))
            commands.push_back({int(id), wxString()});
    }
    g_testDriverCommands.reset(new TestDriverCommands(mainWindow, commands));
}
