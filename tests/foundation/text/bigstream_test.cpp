/*
 * Exercises wxBigBufferedOutputStream, which gathers writes in a pooled buffer and hands them to
 * its target on Sync or at destruction. The pool is shared by all streams and indexed by nesting
 * depth, which is -1 when none is alive, so streams normally end in the reverse order of their
 * creation. Depth and pool outlast a single test, which is why each stream is ended before its
 * test returns.
 */
#include <gtest/gtest.h>

#include "foundation/text/bigstream.h"

#include <wx/mstream.h>

#include <string>

namespace {
// Copies without consuming, so a stream can be read again after more writes. The guard avoids
// taking the address of a first byte that is not there.
std::string BigStreamContents(wxMemoryOutputStream& out)
{
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
} // namespace

TEST(BigBufferedOutputStream, PoolIsReusedByDepth)
{
    // Buffers stay pooled after their streams end, so an earlier test may have left some;
    // releasing them gives a known start of 0.
    ReleaseBigStreamBuffers();
    ASSERT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 0u);
    wxMemoryOutputStream target;
    {
        wxBigBufferedOutputStream first(target);
        EXPECT_EQ(wxBigBufferedOutputStream::GetNestingDepth(), 0);
        EXPECT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 1u);
    }
    EXPECT_EQ(wxBigBufferedOutputStream::GetNestingDepth(), -1);
    {
        wxBigBufferedOutputStream again(target);
        // Still 1, because depth 0 takes its old buffer again.
        EXPECT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 1u);
        wxMemoryOutputStream inner;
        {
            wxBigBufferedOutputStream nested(inner);
            EXPECT_EQ(wxBigBufferedOutputStream::GetNestingDepth(), 1);
            EXPECT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 2u);
            // Nothing is freed while a stream is alive.
            ReleaseBigStreamBuffers();
            EXPECT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 2u);
        }
    }
    EXPECT_EQ(wxBigBufferedOutputStream::GetNestingDepth(), -1);
    ReleaseBigStreamBuffers();
    EXPECT_EQ(wxBigBufferedOutputStream::GetPoolSize(), 0u);
}

TEST(BigBufferedOutputStream, DeliversEveryByteOnce)
{
    std::string expected;
    wxMemoryOutputStream outer, inner;
    {
        wxBigBufferedOutputStream stream(outer);
        // The pieces add up to 588,890 bytes, yet fit one buffer, as the target is still empty
        // afterwards.
        for (int i = 0; i < 100000; ++i)
        {
            const std::string piece = std::to_string(i) + ",";
            stream.Write(piece.data(), piece.size());
            expected += piece;
        }
        // Nothing reaches the target before the buffer is flushed.
        EXPECT_EQ(outer.GetLength(), 0);
        {
            // Flushing the nested stream must not disturb the bytes waiting in the outer one.
            wxBigBufferedOutputStream nested(inner);
            nested.Write("inner", 5);
        }
        EXPECT_EQ(BigStreamContents(inner), "inner");
        stream.Sync();
        EXPECT_EQ(BigStreamContents(outer), expected);
        // After Sync the buffer starts over, so the destructor delivers only these four bytes.
        stream.Write("tail", 4);
        expected += "tail";
    }
    EXPECT_EQ(BigStreamContents(outer), expected);

    // A reused buffer starts empty: the last stream's bytes are not written again.
    wxMemoryOutputStream second;
    {
        wxBigBufferedOutputStream stream(second);
        stream.Write("x", 1);
    }
    EXPECT_EQ(BigStreamContents(second), "x");
}

TEST(BigBufferedOutputStream, MoreThanOneBufferFull)
{
    wxMemoryOutputStream target;
    const std::string chunk(1 << 20, 'k');
    {
        wxBigBufferedOutputStream stream(target);
        for (int i = 0; i < 12; ++i)
            stream.Write(chunk.data(), chunk.size());
    }
    // 12 * 1,048,576 = 12,582,912 bytes; a lost or repeated chunk would change the length.
    EXPECT_EQ(target.GetLength(), static_cast<wxFileOffset>(12 * chunk.size()));
}

TEST(BigBufferedOutputStream, OutOfOrderDestructionDoesNotShareABuffer)
{
    wxMemoryOutputStream a, b, c;
    // Allocated with new because scopes would enforce the reverse order of destruction.
    auto* first = new wxBigBufferedOutputStream(a);
    auto* second = new wxBigBufferedOutputStream(b);
    first->Write("first", 5);
    delete first;
    // The depth says 0, but the buffer for depth 1 still belongs to the live second stream.
    auto* third = new wxBigBufferedOutputStream(c);
    second->Write("second", 6);
    third->Write("third", 5);
    delete third;
    delete second;
    EXPECT_EQ(BigStreamContents(a), "first");
    EXPECT_EQ(BigStreamContents(b), "second");
    EXPECT_EQ(BigStreamContents(c), "third");
    EXPECT_EQ(wxBigBufferedOutputStream::GetNestingDepth(), -1);
}
