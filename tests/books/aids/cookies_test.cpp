/*
 * Checks the window that shows a random quotation on a centred card: the card's geometry, the
 * input that draws another one and the links it will open. The fixture writes a small book, puts
 * its own tip provider in place of the current one, seeds the random source and only then creates
 * the window. Tests send events straight to the handlers, so nothing depends on keyboard focus or
 * a running event loop. The earlier provider is put back at the end, since the one used here lives
 * only as long as its test.
 */
#include "books/aids/aidrandom.h"
#include "books/aids/cookies.h"
#include "books/aids/tipfile.h"
#include "platform/launcher.h"
#include "aidtestsupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>

// Width is the smaller of the maximum and the client width less 8; height is the smaller of the
// content plus 14 and the client height less 8. For 800x600 with content 100 that is 500 by 114,
// at x (800-500)/2 = 150 and y (600-114)/2 = 243. The last case sits on the boundary: 508-8 is
// exactly 500.
TEST(CookieLayout, TheCardIsCentredAtMostAsWideAsTheEditors)
{
    const struct
    {
        wxSize client;
        int maxWidth;
        int content;
        wxRect card;
    } cases[] = {
        // A short quotation: its height plus 14, centred.
        {{800, 600}, 500, 100, {150, 243, 500, 114}},
        // A window narrower than the editors plus the margins: 8 narrower than the window.
        {{300, 600}, 500, 100, {4, 243, 292, 114}},
        // A long quotation takes the height less the margins.
        {{800, 300}, 500, 1000, {150, 4, 500, 292}},
        {{508, 400}, 500, 0, {4, 193, 500, 14}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.card, qmCookieContainerWindow::CalculateQuotationRect(entry.client, entry.maxWidth, 4,
                                                                              entry.content))
            << entry.client.x << "x" << entry.client.y;
}

namespace
{
class CookieWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.File("cookies.htb");
        // The contents page lacks the word "cookie", so the tests can tell it from a quotation.
        ASSERT_TRUE(qmWriteAidTestZip(m_path, {{"contents.htm", "contents"},
                                               {"c1.htm", "<p>first cookie</p>"},
                                               {"c2.htm", "<p>second cookie</p>"},
                                               {"c3.htm", "<p>third cookie <a href=\"https://example.org/a#b\">x</a></p>"}}));
        qmHtmlTipFile file(1, m_path);
        file.LoadPageList();
        m_provider.AddTipFile(file);
        // Must precede the window's construction, because the window is never given a provider and
        // has to find the current one.
        m_previous = qmSetTipProvider(&m_provider);
        // A fixed seed makes the sequence of quotations the same on each run.
        qmSeedWritingAidRandom(23);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Cookies", wxDefaultPosition, wxSize(800, 600));
        m_window = new qmCookieContainerWindow(m_frame, 3505);
        m_frame->Show();
    }
    void TearDown() override
    {
        // The frame takes its child window with it, so m_window needs no deletion of its own.
        m_frame->Destroy();
        qmSetTipProvider(m_previous);
    }
    wxString ShownText() const { return m_window->GetHtmlWindow()->ToText(); }
    // The handler has run by the time this returns, so the caller can read the new text at once.
    void Key(wxWindow* target, int code)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetEventObject(target);
        target->GetEventHandler()->ProcessEvent(event);
    }

    qmTempDir m_dir;
    wxString m_path;
    qmHtmlTipProvider m_provider;
    qmHtmlTipProvider* m_previous = nullptr;
    wxFrame* m_frame = nullptr;
    qmCookieContainerWindow* m_window = nullptr;
};
} // namespace

TEST_F(CookieWindowTest, SpaceEnterAndClicksDrawAnotherQuotation)
{
    EXPECT_EQ("panel", m_window->GetName());
    EXPECT_EQ("htmlWindow", m_window->GetHtmlWindow()->GetName());
    EXPECT_TRUE(ShownText().Contains("cookie"));
    wxString last = ShownText();
    const int keys[] = {WXK_SPACE, WXK_RETURN};
    for (int i = 0; i < 6; i++)
    {
        // Even rounds send Space to the HTML window, odd rounds send Return to the container, so
        // both windows must react.
        Key(i % 2 ? static_cast<wxWindow*>(m_window) : m_window->GetHtmlWindow(), keys[i % 2]);
        // Compares with the text just before, so a draw that repeated the same quotation would
        // fail.
        EXPECT_NE(last, ShownText());
        last = ShownText();
    }
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    m_window->GetEventHandler()->ProcessEvent(click);
    EXPECT_NE(last, ShownText());
    last = ShownText();
    // Other keys, right clicks and double clicks change nothing.
    Key(m_window, 'a');
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    m_window->GetEventHandler()->ProcessEvent(right);
    wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
    m_window->GetEventHandler()->ProcessEvent(doubleClick);
    // One comparison covers the letter key and both mouse events, as none of them may have changed
    // the text.
    EXPECT_EQ(last, ShownText());
}

TEST_F(CookieWindowTest, TheCardFollowsTheWindowAndItsText)
{
    m_window->SetSize(800, 600);
    // The size event is sent by hand so that the layout is done before the card is read.
    wxSizeEvent size(wxSize(800, 600));
    m_window->GetEventHandler()->ProcessEvent(size);
    const wxRect card = m_window->GetHtmlWindow()->GetRect();
    const wxSize client = m_window->GetClientSize();
    EXPECT_EQ(qmCookieContainerWindow::CalculateQuotationRect(client, 500, 4, m_window->GetContentHeight()), card);
    EXPECT_GT(m_window->GetContentHeight(), 0);
    // A height below the client height less both margins of 4 shows that the text, not the window,
    // set the card's size.
    EXPECT_LT(card.height, client.y - 8);
}

TEST_F(CookieWindowTest, OnlyWebAndMailLinksAreOpenedAndWithoutTheirAnchor)
{
    // Never passed to the window, so it has to exist before the links are clicked.
    qmRecordingDesktopLauncher launcher;
    const char* const targets[] = {"https://example.org/page#part", "http://example.org", "mailto:a@example.org",
                                   "file:///etc/passwd", "/bin/sh", "c1.htm#x", "javascript:alert(1)"};
    for (const char* target : targets)
        m_window->GetHtmlWindow()->OnLinkClicked(wxHtmlLinkInfo(target));
    const auto& requests = launcher.GetRequests();
    // Three of the seven targets get through, in the order clicked; the file, the bare path, the
    // page inside the book and the script leave no request. The loop below relies on this count.
    ASSERT_EQ(3u, requests.size());
    const char* const opened[] = {"https://example.org/page", "http://example.org", "mailto:a@example.org"};
    for (size_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Url, requests[i].kind);
        ASSERT_EQ(1u, requests[i].args.size());
        EXPECT_EQ(opened[i], requests[i].args[0]);
    }
}

// With a provider that has no pages, creating the window and pressing Space must both leave the
// view blank.
TEST(CookieWindow, WithoutTheBookTheViewStaysEmpty)
{
    qmHtmlTipProvider empty;
    qmHtmlTipProvider* previous = qmSetTipProvider(&empty);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cookies");
    auto* window = new qmCookieContainerWindow(frame, 3505);
    wxKeyEvent space(wxEVT_CHAR);
    space.m_keyCode = WXK_SPACE;
    window->GetEventHandler()->ProcessEvent(space);
    EXPECT_TRUE(window->GetHtmlWindow()->ToText().empty());
    frame->Destroy();
    // Has to happen before the local provider goes out of scope, or the current provider would be
    // a dangling pointer.
    qmSetTipProvider(previous);
}
