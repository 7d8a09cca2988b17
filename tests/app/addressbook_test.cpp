/*
 * Checks how an address book turns bytes into entries, finds them again, and writes them back as
 * text or to a file. The modified flag runs through the tests: a good load leaves it off, while a
 * new entry, a changed address or clearing the book turns it on. The last test takes one path
 * through missing, repeated, undecodable and unreadable content, where the outcome of the latest
 * LoadFile decides whether SaveFile may write.
 */
#include "app/addressbook.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(AddressBookTest, FilesLoadByTheLineRules)
{
    const struct
    {
        // The UTF-16 row passes its length because the text holds zero bytes: two for the mark and
        // two for each of the five characters make 12, and without it the string would end after
        // "A". Its literal is split after \xFE because "A" is a hex digit and would be read as
        // part of the escape.
        const char* name;
        std::string bytes;
        std::vector<std::pair<const char*, const char*>> entries;
    } cases[] = {
        { "two lines", "Ann|ann@example.org\r\nBen|ben@example.org\r\n",
          { { "Ann", "ann@example.org" }, { "Ben", "ben@example.org" } } },
        { "third field ignored", "Ann|ann@example.org|old\r\n", { { "Ann", "ann@example.org" } } },
        { "empty name and empty line skipped", "|nobody@example.org\r\n\r\nCy|cy@example.org", { { "Cy", "cy@example.org" } } },
        { "missing address", "Dee\nEve|\n", { { "Dee", "" }, { "Eve", "" } } },
        { "first address of a name wins", "Ann|first@example.org\r\nAnn|second@example.org\r\n",
          { { "Ann", "first@example.org" } } },
        { "byte-order mark", "\xEF\xBB\xBFZo\xC3\xAB|zoe@example.org\r\n", { { "Zo\xC3\xAB", "zoe@example.org" } } },
        { "UTF-16 with its mark", std::string("\xFF\xFE" "A\0|\0a\0\r\0\n\0", 12), { { "A", "a" } } },
        { "only a mark", "\xEF\xBB\xBF", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        qmAddressBook book;
        ASSERT_TRUE(book.LoadFromBytes(c.bytes));
        // Holds for the row with a repeated name too: dropping a line while loading does not count
        // as a change.
        EXPECT_FALSE(book.IsModified());
        // A wrong count has to stop the test here, as GetEntry gives null past the end and the
        // loop dereferences it.
        ASSERT_EQ(c.entries.size(), book.GetCount());
        for (size_t i = 0; i < c.entries.size(); ++i)
        {
            EXPECT_EQ(wxString::FromUTF8(c.entries[i].first), book.GetEntry(i)->GetName());
            EXPECT_EQ(wxString::FromUTF8(c.entries[i].second), book.GetEntry(i)->GetAddress());
        }
        EXPECT_EQ(nullptr, book.GetEntry(c.entries.size()));
    }
    // Bytes that are no UTF-8, and a wide form holding numbers beyond Unicode, are no address book.
    qmAddressBook book;
    EXPECT_FALSE(book.LoadFromBytes("Ann|\xFF\xFE\xFD broken"));
    // FF FE 00 00 is the UTF-32 little-endian mark, and DF 65 65 DF then reads as 0xDF6565DF, far
    // above the last code point 0x10FFFF.
    EXPECT_FALSE(book.LoadFromBytes(std::string("\xFF\xFE\0\0\xDF" "ee\xDF", 8)));
    EXPECT_EQ(0u, book.GetCount());
}

TEST(AddressBookTest, EntriesAreFoundExactlyAndSeparatorsCannotBreakTheFile)
{
    qmAddressBook book;
    book.AddEntry("Ann", "ann@example.org");
    EXPECT_TRUE(book.IsModified());
    // Turned off by hand so that the next check shows that adding a name already present changes
    // nothing.
    book.SetModified(false);
    book.AddEntry("Ann", "other@example.org");
    EXPECT_FALSE(book.IsModified());
    EXPECT_EQ(nullptr, book.FindEntry("ann"));
    EXPECT_EQ("ann@example.org", book.FindEntryByName("Ann")->GetAddress());
    EXPECT_EQ("Ann", book.FindEntryByAddress("ann@example.org")->GetName());
    EXPECT_EQ(nullptr, book.FindEntryByAddress("ANN@example.org"));

    // Left as they are, the bar would start a new field and the line break a new line on the next
    // load. Each becomes one space, and the pair \r\n together gives one, not two.
    book.AddEntry("Bo|b\r\nSmith", "bo@example.org|x\ny");
    EXPECT_EQ("Bo b Smith", book.GetEntry(1)->GetName());
    EXPECT_EQ("bo@example.org x y", book.GetEntry(1)->GetAddress());
    EXPECT_EQ("Ann|ann@example.org\r\nBo b Smith|bo@example.org x y\r\n", book.ToText());

    qmAddressBook reread;
    ASSERT_TRUE(reread.LoadFromBytes(book.ToText().utf8_string()));
    EXPECT_EQ(book.ToText(), reread.ToText());
    reread.SetModified(false);
    reread.Clear();
    EXPECT_TRUE(reread.IsModified());
    EXPECT_EQ(0u, reread.GetCount());
}

// A recipient typed in another letter case is the entry the writer already has: the name look-up of the
// book and of the tools' access ignore case, while the exact look-up that loading and adding rely on
// does not.
TEST(AddressBookTest, ARecipientNameIsFoundIgnoringLetterCase)
{
    qmAddressBook book;
    book.AddEntry("Bob Reader", "bob@example.org");
    book.AddEntry("Ann", "ann@example.org");
    qmAddressBookToolAccess access(book);
    const struct
    {
        const char* typed;
        int byName;
        int exactly;
    } cases[] = {
        { "Bob Reader", 0, 0 }, { "bob reader", 0, -1 }, { "BOB READER", 0, -1 }, { "bOB rEADER", 0, -1 },
        { "ann", 1, -1 },       { "Bob  Reader", -1, -1 }, { "Bob Read", -1, -1 }, { "", -1, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Compares pointers, so the look-up must return the book's own entry; -1 in the table
        // stands for null.
        EXPECT_EQ(c.byName < 0 ? nullptr : book.GetEntry(size_t(c.byName)), book.FindEntryByName(c.typed));
        EXPECT_EQ(c.exactly < 0 ? nullptr : book.GetEntry(size_t(c.exactly)), book.FindEntry(c.typed));
        EXPECT_EQ(c.byName, access.FindName(c.typed));
    }

    // What the mail wizard does with "bob reader" and a new address: the one entry changes.
    book.SetModified(false);
    const int found = access.FindName("bob reader");
    // Must hold before the cast below, where -1 would turn into a huge index.
    ASSERT_EQ(0, found);
    access.SetAddress(size_t(found), "bob2@example.org");
    EXPECT_TRUE(book.IsModified());
    ASSERT_EQ(2u, book.GetCount());
    EXPECT_EQ("Bob Reader", book.GetEntry(0)->GetName());
    EXPECT_EQ("bob2@example.org", book.GetEntry(0)->GetAddress());
}

TEST(AddressBookTest, AMissingFileIsCreatedButAnUnreadableOneIsNeverWrittenOver)
{
    qmTempDir dir;
    const wxString path = dir.File("Addresses.dat");
    qmAddressBook book;
    EXPECT_FALSE(book.LoadFile(path));
    // A missing file also makes LoadFile return false, but the book counts as modified and may be
    // saved, unlike after the damaged file below.
    EXPECT_TRUE(book.IsModified());
    book.AddEntry("Ann", "ann@example.org");
    ASSERT_TRUE(book.SaveFile(path));
    EXPECT_FALSE(book.IsModified());
    EXPECT_EQ("Ann|ann@example.org\r\n", qmReadFileBytes(path));

    // Two lines for one name come back as one line after a load and a save.
    qmWriteFileBytes(path, "Ann|a@example.org\r\nAnn|b@example.org\r\n");
    ASSERT_TRUE(book.LoadFile(path));
    ASSERT_TRUE(book.SaveFile(path));
    EXPECT_EQ("Ann|a@example.org\r\n", qmReadFileBytes(path));

    qmLogCapture log;
    const std::string damaged = "Ann|\xFF\xFE\xFD not text\r\n";
    qmWriteFileBytes(path, damaged);
    EXPECT_FALSE(book.LoadFile(path));
    EXPECT_FALSE(book.IsModified());
    book.AddEntry("Ben", "ben@example.org");
    // Adding an entry after the failed load does not lift the refusal to save.
    EXPECT_FALSE(book.SaveFile(path));
    EXPECT_EQ(damaged, qmReadFileBytes(path));
    // Root reads files whatever their mode, so mode 0 would not make the file unreadable there.
    if (geteuid() != 0)
    {
        qmWriteFileBytes(path, "Ann|a@example.org\r\n");
        chmod(path.fn_str(), 0);
        EXPECT_FALSE(book.LoadFile(path));
        EXPECT_FALSE(book.SaveFile(path));
        // The mode has to come back before the test itself can read the bytes.
        chmod(path.fn_str(), 0600);
        EXPECT_EQ("Ann|a@example.org\r\n", qmReadFileBytes(path));
    }
}
