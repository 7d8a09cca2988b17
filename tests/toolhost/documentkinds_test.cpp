/*
 * Checks with one table that a file's kind number and the answers of five name tests follow from
 * its last extension, whatever the letter case.
 */
#include "toolhost/documentkinds.h"

#include <gtest/gtest.h>

TEST(DocumentKindsTest, ExtensionsDecideTheToolInAnyCase)
{
    const struct
    {
        const char* name;
        int kind;
        // Kept apart from the kind because the two can disagree: Outline.XML is of kind 1, yet
        // none of the name tests accepts it.
        bool outline, scrapbook, notebook, journal, pinboard;
    } cases[] = {
        {"Story.PVK", 1, true, false, false, false, false},
        {"Story.Fdx", 1, true, false, false, false, false},
        {"/home/a.b/story.pvk", 1, true, false, false, false, false},
        {"Outline.XML", 1, false, false, false, false, false},
        {"story.pvk.bak", 6, false, false, false, false, false},
        {"story", 6, false, false, false, false, false},
        {"pvk", 6, false, false, false, false, false},
        {"", 6, false, false, false, false, false},
        {"Scraps.QMS", 0, false, true, false, false, false},
        {"Notes.QMN", 2, false, false, true, false, false},
        {"diary.qmj", 3, false, false, false, true, false},
        {"board.qmp", 4, false, false, false, false, true},
        {"notes.txt", 6, false, false, false, false, false},
    };
    // The last extension counts, so story.pvk.bak gives 6, as do a bare pvk without a dot and an
    // empty name; the dot in the folder a.b does no harm.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsQuillmereDocumentFile(c.name), c.kind);
        EXPECT_EQ(IsPlotweaveFileName(c.name), c.outline);
        EXPECT_EQ(IsScrapbookFileName(c.name), c.scrapbook);
        EXPECT_EQ(IsNotebookFileName(c.name), c.notebook);
        EXPECT_EQ(IsJournalFileName(c.name), c.journal);
        EXPECT_EQ(IsPinboardFileName(c.name), c.pinboard);
    }
}
