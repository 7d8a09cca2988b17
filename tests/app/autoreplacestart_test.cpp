#include "app/quillmereapp.h"

#include "richtext/objects/autoreplace.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

TEST(AutoReplaceAtStart, TheWritersFileElseTheBuiltInRulesWrittenOnce)
{
    qmTempDir folder;
    const wxString path = folder.File("autoreplace.db");

    // First start: the built-in rules, written to the file.
    wxRichTextAutoReplaceDatabase first;
    EXPECT_TRUE(qmLoadAutoReplaceDatabase(first, path));
    ASSERT_GT(first.GetCount(), 0u);
    ASSERT_TRUE(wxFileName::FileExists(path));

    // The writer's own rules come back at the next start, not the built-in ones again.
    first.Clear();
    first.AddItem(wxRichTextAutoReplaceItem("teh", "the"));
    ASSERT_TRUE(first.SaveFile(path));
    wxRichTextAutoReplaceDatabase second;
    EXPECT_TRUE(qmLoadAutoReplaceDatabase(second, path));
    ASSERT_EQ(1u, second.GetCount());
    EXPECT_EQ("teh", second.GetItem(0)->GetTarget());

    // A damaged file leaves the built-in rules in force and is not written over.
    const std::string garbage = "\x01\x02garbage";
    qmWriteFileBytes(path, garbage);
    wxRichTextAutoReplaceDatabase third;
    EXPECT_FALSE(qmLoadAutoReplaceDatabase(third, path));
    EXPECT_GT(third.GetCount(), 0u);
    EXPECT_EQ(garbage, qmReadFileBytes(path));
}
