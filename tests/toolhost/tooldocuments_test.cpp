#include "toolhost/hooklist.h"
#include "toolhost/tooldocuments.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// A tool that keeps documents of some kinds and records what it was asked.
class ToolDocumentsTestTool : public qmToolDocumentHandler
{
public:
    explicit ToolDocumentsTestTool(std::set<int> kinds) : m_kinds(std::move(kinds)) {}
    bool ClaimsDocumentKind(int kind) const override { return m_kinds.count(kind) != 0; }
    bool OpenToolDocument(int kind, const wxString& path) override
    {
        m_opened = path;
        return true;
    }

    std::set<int> m_kinds;
    wxString m_opened;
};

// Removes the test's handlers whatever the test's outcome, so no other test finds them.
struct ToolDocumentsTestInstall
{
    explicit ToolDocumentsTestInstall(std::initializer_list<qmToolDocumentHandler*> handlers) : m_handlers(handlers)
    {
        for (qmToolDocumentHandler* h : m_handlers)
            qmAddToolDocumentHandler(h);
    }
    ~ToolDocumentsTestInstall()
    {
        for (qmToolDocumentHandler* h : m_handlers)
            qmRemoveToolDocumentHandler(h);
    }
    std::vector<qmToolDocumentHandler*> m_handlers;
};
} // namespace

TEST(ToolDocumentHandlers, FirstAddedClaimWinsAndRemovingOneLeavesTheOthers)
{
    ToolDocumentsTestTool journal({1}), books({1, 2}), pinboard({3});
    ToolDocumentsTestInstall install({&journal, &books, &pinboard});

    EXPECT_EQ(&journal, qmFindToolDocumentHandler(1));
    EXPECT_EQ(&books, qmFindToolDocumentHandler(2));
    EXPECT_EQ(&pinboard, qmFindToolDocumentHandler(3));
    EXPECT_EQ(nullptr, qmFindToolDocumentHandler(4));

    qmRemoveToolDocumentHandler(&journal);
    EXPECT_EQ(&books, qmFindToolDocumentHandler(1));
    EXPECT_EQ(&pinboard, qmFindToolDocumentHandler(3));

    // Adding again puts the handler last; adding twice keeps one entry.
    qmAddToolDocumentHandler(&journal);
    qmAddToolDocumentHandler(&journal);
    EXPECT_EQ(&books, qmFindToolDocumentHandler(1));
    qmRemoveToolDocumentHandler(&books);
    EXPECT_EQ(&journal, qmFindToolDocumentHandler(1));
    EXPECT_EQ(nullptr, qmFindToolDocumentHandler(2));
}

TEST(ToolDocumentHandlers, HookListAsksInOrderAndToleratesRemovalWhileAsking)
{
    struct Counter
    {
        int answer;
    };
    Counter a{0}, b{2}, c{3};
    qmHookList<Counter> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(nullptr);
    ASSERT_EQ(3u, list.GetHandlers().size());
    EXPECT_EQ(&b, list.First([](const Counter& h) { return h.answer != 0; }));
    // A handler that removes itself while asked does not disturb the walk.
    EXPECT_EQ(&c, list.First([&](const Counter& h) {
        if (&h == &b)
            list.Remove(&b);
        return h.answer == 3;
    }));
    EXPECT_EQ(2u, list.GetHandlers().size());
}
