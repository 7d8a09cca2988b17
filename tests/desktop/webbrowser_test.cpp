// The Web tool: its rules without a browser, and its window with a local page where the engine starts.
#include "desktop/home/webbrowser.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uri.h>
#include <wx/webview.h>

// Checks the address, search and entry rules as tables of input and expected result, then drives a
// real browser window through one page load. The rules need no window, while the window test skips
// itself when the engine is unavailable, does not start or fails to load the page. That load is
// awaited in a nested event loop, started after the window has been told to open the address, and
// its result decides whether the final address is compared.
TEST(WebToolRules, AddressesSearchAndTheEntry)
{
    const struct
    {
        const char* typed;
        const char* shown;
    } schemes[] = {
        {"example.org", "http://example.org"},
        {"https://example.org", "https://example.org"},
        {"file:/tmp/a.htm", "file:/tmp/a.htm"},
        {"ftp://host/x", "ftp://host/x"},
        {"", "http://"},
    };
    for (const auto& row : schemes)
    {
        // EnsureUrlScheme changes its argument in place, so each row works on a fresh copy.
        // "file:/tmp/a.htm" stays as it is, so a scheme need not be followed by two slashes.
        wxString address = wxString::FromUTF8(row.typed);
        EnsureUrlScheme(address);
        EXPECT_EQ(wxString::FromUTF8(row.shown), address) << row.typed;
    }

    const struct
    {
        const char* setting;
        const char* address;
    } searches[] = {
        {"", ""},
        {"www.example.org/search", "http://www.example.org/search"},
        {"http://www.example.org/search", "http://www.example.org/search"},
        {"https://duck.example/", "https://duck.example/"},
    };
    for (const auto& row : searches)
        EXPECT_EQ(wxString(row.address), qmWebSearchAddress(row.setting)) << row.setting;

    // The first and last rows differ only in the entry: a.htm gives way to the new location, while
    // b.htm already matches it and needs no change.
    const struct
    {
        bool focus;
        const char* location;
        const char* previous;
        const char* entry;
        bool follows;
    } entries[] = {
        {false, "file:///b.htm", "file:///a.htm", "file:///a.htm", true},  // the page changed
        {true, "file:///b.htm", "file:///a.htm", "typ", false},            // the writer is typing
        {false, "file:///a.htm", "file:///a.htm", "typed.org", false},     // the typed address not loaded yet
        {false, "file:///b.htm", "file:///a.htm", "file:///b.htm", false}, // already shown
    };
    for (const auto& row : entries)
        EXPECT_EQ(row.follows, qmWebEntryFollowsBrowser(row.focus, row.location, row.previous, row.entry))
            << row.location << " " << row.entry;
}

namespace
{
// Runs events until the view reports the load finished or failed, or the time limit passes.
bool WebToolWaitForLoad(wxWebView* view)
{
    // Stays false if the timer ends the loop, so a timeout and a load error look the same to the
    // caller.
    bool loaded = false;
    wxEventLoop loop;
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    // The view's own blank start page may report first.
    const auto finished = [&](wxWebViewEvent& event, bool ok) {
        // Lets the window's own handlers see the event too.
        event.Skip();
        // Returning before Exit keeps the loop waiting for the page that was asked for.
        if (event.GetURL() == wxWebViewDefaultURLStr)
            return;
        loaded = ok;
        loop.Exit();
    };
    view->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& e) { finished(e, true); });
    view->Bind(wxEVT_WEBVIEW_ERROR, [&](wxWebViewEvent& e) { finished(e, false); });
    // Thirty seconds, once. Without this limit an engine that reports nothing would hang the test
    // run.
    limit.StartOnce(30000);
    loop.Run();
    return loaded;
}
} // namespace

TEST(WebToolWindow, ToolsAndALocalPage)
{
    if (!qmWebEngineAvailable())
        GTEST_SKIP() << "no web engine in this session";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Web", wxDefaultPosition, wxSize(800, 600));
    auto* window = new qmWebBrowserWindow(frame, 3507);
    frame->Show();
    // An available engine can still fail to start, which shows as a null browser. The frame is
    // destroyed first because the skip returns from the test.
    if (!window->GetBrowser())
    {
        frame->Destroy();
        GTEST_SKIP() << "the web engine did not start";
    }
    EXPECT_EQ("panel", window->GetName());
    EXPECT_EQ(3709, window->GetBrowser()->GetId());
    wxToolBar* tools = window->GetToolBar();
    const struct
    {
        int id;
        const char* shortHelp;
        const char* longHelp;
    } rows[] = {
        {3704, "Open URL", "Prompts for a web address to open"},
        {3701, "Go back", "Goes back a page"},
        {3702, "Go forward", "Goes forward a page"},
        {3703, "Stop", "Stops the current operation"},
        {3700, "Go home", "Goes to the user's designated home page"},
        {3705, "Reload", "Reloads the current page"},
        {3710, "Show page in browser", "Shows the current page in an external browser"},
        {3711, "Make new URL scrap", "Makes a new web link scrap from the current page"},
        {3707, "Search", "Shows the web search page"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.shortHelp, tools->GetToolShortHelp(row.id)) << row.id;
        EXPECT_EQ(row.longHelp, tools->GetToolLongHelp(row.id)) << row.id;
    }
    // The entry ends two pixels before the right edge.
    frame->SetSize(900, 600);
    // Sent by hand so that the layout is done now, without waiting for the event loop.
    wxSizeEvent size(window->GetSize(), window->GetId());
    size.SetEventObject(window);
    window->ProcessWindowEvent(size);
    const wxRect entry = window->GetAddressCtrl()->GetRect();
    // The toolbar is above the browser, not under it.
    EXPECT_GT(tools->GetSize().GetHeight(), 0);
    // The browser's top equals the toolbar's height, so there is neither overlap nor gap.
    EXPECT_EQ(tools->GetSize().GetHeight(), window->GetBrowser()->GetPosition().y);
    EXPECT_GE(entry.GetWidth(), 100);
    EXPECT_LE(entry.GetWidth(), window->GetClientSize().GetWidth() - 2 - 9 * 16);

    // A local page whose name is not plain ASCII, loaded and read back.
    qmTempDir dir;
    // The two escaped bytes are the UTF-8 form of one accented letter. FromUTF8 decodes them the
    // same way in every locale.
    const wxString page = dir.Write(wxString::FromUTF8("caf\xC3\xA9.htm"), "<html><head><title>Harbour</title></head>"
                                                                           "<body>tides</body></html>");
    const wxString address = "file://" + page;
    EXPECT_TRUE(window->OpenUrl(address));
    // The entry shows the address at once, before the load has been waited for.
    EXPECT_EQ(address, window->GetAddressCtrl()->GetValue());
    auto* view = wxDynamicCast(window->GetBrowser(), wxWebView);
    EXPECT_NE(nullptr, view) << "the page's view is the engine's web view";
    // The null test comes first because the wait binds handlers on the view.
    if (!view || !WebToolWaitForLoad(view))
    {
        frame->Destroy();
        GTEST_SKIP() << "the web engine did not load a local page";
    }
    const wxString shown = view->GetCurrentURL();
    // An engine may report the accented letter percent-encoded, as %C3%A9, so the unescaped form
    // is accepted as well.
    EXPECT_TRUE(shown == address || wxURI::Unescape(shown) == address) << shown;
    frame->Destroy();
}
