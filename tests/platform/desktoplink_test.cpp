/*
 * Exercises desktop link files from three sides: reading, writing and splitting a command line
 * into arguments. The first two tests work on real files in a temporary folder, and the writing
 * test uses the reader to check its result, so a fault in either shows there. The splitting test
 * needs no files and runs through a table of command lines.
 */
#include "platform/desktoplink.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

TEST(DesktopLink, ReadsTheMainGroupOnly)
{
    qmTempDir dir;
    const wxString path = dir.Write("a.desktop",
                                    "# comment\n"
                                    "[Desktop Entry]\n"
                                    "Type=Link\n"
                                    "Name=Chapter\\sone\n"
                                    "Name[de]=Kapitel\n"
                                    "Comment = Two\\nlines\n"
                                    "URL=file:///home/anna/a%20b.txt\n"
                                    "[Desktop Action Other]\n"
                                    "URL=file:///wrong\n");
    qmDesktopLink link;
    ASSERT_TRUE(qmReadDesktopLink(path, link));
    EXPECT_EQ(link.type, "Link");
    EXPECT_EQ(link.name, "Chapter one");
    EXPECT_EQ(link.comment, "Two\nlines");
    EXPECT_EQ(link.url, "file:///home/anna/a%20b.txt");

    // Keys that stand under no group header do not count, so this file is refused although it has
    // a type and an address.
    EXPECT_FALSE(qmReadDesktopLink(dir.Write("b.desktop", "Type=Link\nURL=x\n"), link));
    EXPECT_FALSE(qmReadDesktopLink(dir.File("missing.desktop"), link));
    EXPECT_FALSE(qmReadDesktopLink(dir.Write("big.desktop", "[Desktop Entry]\n" + std::string(2 << 20, '#')), link));
}

TEST(DesktopLink, WritesWhatItReadsBack)
{
    qmTempDir dir;
    qmDesktopLink link;
    link.type = "Link";
    // The reader trims space after the equals sign and decodes backslash sequences, so this
    // leading space and backslash come back only if the writer escapes them.
    link.name = " Notes\\drafts";
    link.comment = "first\nsecond";
    link.url = "file:///home/anna/Notes";
    const wxString path = dir.File("n.desktop");
    ASSERT_TRUE(qmWriteDesktopLink(path, link));
    qmDesktopLink back;
    ASSERT_TRUE(qmReadDesktopLink(path, back));
    EXPECT_EQ(back.type, link.type);
    EXPECT_EQ(back.name, link.name);
    EXPECT_EQ(back.comment, link.comment);
    EXPECT_EQ(back.url, link.url);

    // The writer reports failure when the folder is not there.
    EXPECT_FALSE(qmWriteDesktopLink(dir.File("no/such/folder/x.desktop"), link));
}

TEST(DesktopLink, SplitsExecLines)
{
    struct Case
    {
        const char* exec;
        std::vector<const char*> args;
    };
    // Field codes such as %U and %f are dropped, %% becomes one percent sign, and quotes hold an
    // argument with spaces together.
    const Case cases[] = {
        {"gedit %U", {"gedit"}},
        {"\"/opt/My App/run\" --open \"a \\\"b\\\"\" %f", {"/opt/My App/run", "--open", "a \"b\""}},
        {"prog 100%% done", {"prog", "100%", "done"}},
        {"  spaced   out  ", {"spaced", "out"}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        const wxArrayString args = qmSplitDesktopExec(c.exec);
        // Stops here on a wrong count, since the loop below indexes the expected list by the
        // actual size.
        ASSERT_EQ(args.size(), c.args.size()) << c.exec;
        for (size_t i = 0; i < args.size(); ++i)
            EXPECT_EQ(args[i], c.args[i]) << c.exec;
    }
}
