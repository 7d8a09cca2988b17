#include "foundation/ui/writermessage.h"

#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Installs a shower that records what reaches the screen, for the length of a test.
class WriterMessageScreen
{
public:
    WriterMessageScreen()
    {
        qmSetWriterMessageShower(
            [this](qmWriterMessageKind kind, const wxString& message) { m_shown.emplace_back(kind, message); });
    }
    ~WriterMessageScreen() { qmSetWriterMessageShower(nullptr); }

    const std::vector<std::pair<qmWriterMessageKind, wxString>>& Shown() const { return m_shown; }

private:
    std::vector<std::pair<qmWriterMessageKind, wxString>> m_shown;
};
} // namespace

TEST(WriterMessage, EachMessageIsLoggedAtItsLevelAndShownOnce)
{
    WriterMessageScreen screen;
    qmLogCapture log;
    qmTellWriterError(wxT("Sorry, could not open Days.qmj."));
    qmTellWriterWarning(wxT("The list of your books is damaged."));
    qmTellWriterNote(wxT("Written in UTF-8 instead."));

    ASSERT_EQ(3u, log.GetEntries().size());
    EXPECT_EQ(wxLOG_Error, log.GetEntries()[0].level);
    EXPECT_EQ(wxLOG_Warning, log.GetEntries()[1].level);
    EXPECT_EQ(wxLOG_Warning, log.GetEntries()[2].level);
    ASSERT_EQ(3u, screen.Shown().size());
    EXPECT_EQ(qmWriterMessageKind::Error, screen.Shown()[0].first);
    EXPECT_EQ(wxT("Sorry, could not open Days.qmj."), screen.Shown()[0].second);
    EXPECT_EQ(qmWriterMessageKind::Warning, screen.Shown()[1].first);
    EXPECT_EQ(qmWriterMessageKind::Note, screen.Shown()[2].first);
}

// A loop over many files shows one box when its outermost batch ends: every failure named once, in the
// order told, with the error icon when any was an error; the last note goes to the status bar after it.
TEST(WriterMessage, ABatchGathersEveryFailureIntoOneBox)
{
    WriterMessageScreen screen;
    qmLogCapture log;
    {
        qmWriterMessageBatch outer;
        qmTellWriterWarning(wxT("Could not find journal Days.qmj."));
        {
            qmWriterMessageBatch inner;
            qmTellWriterError(wxT("Could not find pinboard file Board.qmp."));
            qmTellWriterWarning(wxT("Could not find journal Days.qmj."));
            qmTellWriterNote(wxT("first note"));
            qmTellWriterNote(wxT("last note"));
        }
        EXPECT_TRUE(screen.Shown().empty()) << "an inner batch gathers into the outer one";
    }
    EXPECT_EQ(5u, log.GetEntries().size()) << "the log keeps every message, repeats included";
    ASSERT_EQ(2u, screen.Shown().size());
    EXPECT_EQ(qmWriterMessageKind::Error, screen.Shown()[0].first);
    EXPECT_EQ(wxT("Could not find journal Days.qmj.\n\nCould not find pinboard file Board.qmp."),
              screen.Shown()[0].second);
    EXPECT_EQ(qmWriterMessageKind::Note, screen.Shown()[1].first);
    EXPECT_EQ(wxT("last note"), screen.Shown()[1].second);

    // The next batch starts empty, and one that gathered nothing shows nothing.
    {
        qmWriterMessageBatch nothing;
    }
    EXPECT_EQ(2u, screen.Shown().size());
    {
        qmWriterMessageBatch warnings;
        qmTellWriterWarning(wxT("The report template file A.pvt is damaged and was not loaded."));
    }
    ASSERT_EQ(3u, screen.Shown().size());
    EXPECT_EQ(qmWriterMessageKind::Warning, screen.Shown()[2].first);
}

// A caller that shows its own message about the same failure keeps the library's quiet: logged only.
TEST(WriterMessage, QuietLogsWithoutShowingAndWithoutAShowerNothingIsShown)
{
    qmLogCapture log;
    {
        WriterMessageScreen screen;
        {
            qmWriterMessagesQuiet quiet;
            qmWriterMessageBatch batch;
            qmTellWriterError(wxT("Could not write the script keywords."));
        }
        EXPECT_TRUE(screen.Shown().empty());
        qmTellWriterError(wxT("shown again once the quiet has ended"));
        EXPECT_EQ(1u, screen.Shown().size());
    }
    // No shower installed (a library's own tests): logged, and nothing waits for a person.
    qmTellWriterError(wxT("only logged"));
    EXPECT_TRUE(log.Contains(wxT("Could not write the script keywords.")));
    EXPECT_TRUE(log.Contains(wxT("only logged")));
}
