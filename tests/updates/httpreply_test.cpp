// The reader of the server's reply to a download, fed from memory: what a hostile or broken server can send.
#include "updates/httpget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
struct HttpReplyOutcome
{
    bool headRead = false;
    int status = 0;
    long long length = -1;
    std::string body;
    bool end = false;
    bool failed = false;
    bool timedOut = false;
};

// Hands the reply out in receives of at most `piece` bytes; after the bytes, either the server closes or
// (stall) nothing more ever arrives.
HttpReplyOutcome HttpReplyRead(const std::string& bytes, size_t piece = 7, bool stall = false)
{
    size_t at = 0;
    qmHttpReply reply(
        [&](char* buffer, size_t room, int) -> long {
            if (at == bytes.size())
                return stall ? qmHttpReply::kNothingYet : qmHttpReply::kClosed;
            const size_t n = std::min({room, piece, bytes.size() - at});
            std::copy(bytes.begin() + long(at), bytes.begin() + long(at + n), buffer);
            at += n;
            return long(n);
        },
        2000);
    HttpReplyOutcome outcome;
    outcome.headRead = reply.ReadHead();
    outcome.status = reply.GetStatus();
    outcome.length = reply.GetLength();
    if (outcome.headRead)
    {
        char block[2048];
        for (int calls = 0; calls < 100000 && !reply.IsEnd() && !reply.HasFailed(); ++calls)
            outcome.body.append(block, reply.Read(block, sizeof block));
    }
    outcome.end = reply.IsEnd();
    outcome.failed = reply.HasFailed();
    outcome.timedOut = reply.HasTimedOut();
    return outcome;
}
} // namespace

TEST(HttpReply, HostileRepliesAreRefusedOrEndedPlainly)
{
    const std::string ok = "HTTP/1.0 200 OK\r\n";
    const struct
    {
        const char* what;
        std::string reply;
        bool headRead;
        long long length;
        const char* body;
        bool failed;
    } cases[] = {
        {"a length", ok + "Content-Length: 5\r\n\r\nhello and more", true, 5, "hello", false},
        {"no length: the body ends when the server closes", ok + "Server: x\r\n\r\nall the rest", true, -1,
         "all the rest", false},
        {"closed before the announced length", ok + "Content-Length: 50\r\n\r\nshort", true, 50, "short", false},
        {"a huge length", ok + "Content-Length: 99999999999999999999999\r\n\r\nx", false, -1, "", false},
        {"a negative length", ok + "Content-Length: -5\r\n\r\nx", false, -1, "", false},
        {"a length with letters", ok + "Content-Length: 12abc\r\n\r\nx", false, -1, "", false},
        {"two lengths that disagree", ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxy", false, -1, "", false},
        {"two lengths that agree", ok + "Content-Length: 2\r\ncontent-length: 2 \r\n\r\nxy", true, 2, "xy", false},
        {"a chunked body", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nxy\r\n0\r\n\r\n", false, -1, "", false},
        {"no blank line before the close", ok + "Content-Length: 5\r\n", false, 5, "", false},
        {"an endless header", ok + "X-Long: " + std::string(70 * 1024, 'a'), false, -1, "", false},
        {"no status line", "Content-Length: 5\r\n\r\nhello", false, -1, "", false},
        {"a status that is no number", "HTTP/1.0 2x0 OK\r\n\r\n", false, -1, "", false},
        {"a status of four digits", "HTTP/1.0 2000 OK\r\n\r\n", false, -1, "", false},
        {"nothing at all", "", false, -1, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (size_t piece : {size_t(1), size_t(7), size_t(4096)})
        {
            const HttpReplyOutcome outcome = HttpReplyRead(c.reply, piece);
            EXPECT_EQ(outcome.headRead, c.headRead);
            if (!c.headRead)
                continue;
            EXPECT_EQ(outcome.status, 200);
            EXPECT_EQ(outcome.length, c.length);
            EXPECT_EQ(outcome.body, c.body);
            EXPECT_TRUE(outcome.end);
            EXPECT_EQ(outcome.failed, c.failed);
        }
    }
}

// A server that sends part of the body and then nothing: reads come back empty-handed (so the caller can
// look at its controls) until the silence reaches the time-out, which is a failure, not an end.
TEST(HttpReply, AServerThatFallsSilentTimesOut)
{
    const HttpReplyOutcome outcome = HttpReplyRead("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", 3, true);
    ASSERT_TRUE(outcome.headRead);
    EXPECT_EQ(outcome.body, "abc");
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(outcome.timedOut);
    EXPECT_FALSE(outcome.end);
}
