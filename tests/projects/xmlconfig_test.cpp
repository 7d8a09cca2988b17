/*
 * Checks a configuration store that keeps groups and typed entries as nested XML elements. Changes
 * are made in memory and reach the file through Flush or when the store is destroyed, which is why
 * many tests close a store in an inner block before they read the file. Names are matched without
 * regard to case but keep the spelling they were first given. Other tests pin down how odd stored
 * forms are read, how paths and counts work, and that a file which could not be read whole is left
 * as it is.
 */
#include "projects/xmlconfig.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace
{
// The exact layout the writer must give: a header, a blank line, one tab for each level of
// nesting, and "<" inside a value written as an entity.
const char XmlConfigTestExample[] = "<?xml version=\"1.0\" ?>\n"
                                    "\n"
                                    "<path name=\"General\">\n"
                                    "\t<value name=\"Width\" type=\"Integer\">100</value>\n"
                                    "\t<path name=\"Sub\">\n"
                                    "\t\t<value name=\"Name\" type=\"string\">a&lt;b</value>\n"
                                    "\t</path>\n"
                                    "</path>\n";
} // namespace

TEST(PmXMLConfig, WritesTheExampleFileByteForByte)
{
    qmTempDir dir;
    const wxString path = dir.File("example.xml");
    {
        pmXMLConfig config("app", "vendor", path);
        // A store whose file does not exist yet starts as modified, so that even an unused one
        // gets written.
        EXPECT_TRUE(config.IsModified());
        EXPECT_TRUE(config.Write("/General/Width", 100L));
        EXPECT_TRUE(config.Write("/General/Sub/Name", wxString("a<b")));
        EXPECT_TRUE(config.Flush());
        EXPECT_EQ(XmlConfigTestExample, qmReadFileBytes(path));
    }
    // Checked again after the store is gone: its destructor must not change what Flush wrote.
    EXPECT_EQ(XmlConfigTestExample, qmReadFileBytes(path));

    pmXMLConfig loaded("app", "vendor", path);
    EXPECT_FALSE(loaded.IsModified());
    // Group and entry names are found whatever their case.
    EXPECT_EQ(100, loaded.ReadLong("/general/WIDTH", 0));
    EXPECT_EQ("a<b", loaded.Read("/General/Sub/Name", wxString()));
    EXPECT_TRUE(loaded.Flush());
    EXPECT_EQ(XmlConfigTestExample, qmReadFileBytes(path));
}

// The inner block ends the store's life at once. Nothing was written to it, so the file holds just
// the header and the blank line.
TEST(PmXMLConfig, FreshStoreWritesTheHeaderAtDestruction)
{
    qmTempDir dir;
    { pmXMLConfig config("app", "vendor", dir.File("fresh.xml")); }
    EXPECT_EQ("<?xml version=\"1.0\" ?>\n\n", qmReadFileBytes(dir.File("fresh.xml")));
}

TEST(PmXMLConfig, TypesNamesAndValues)
{
    qmTempDir dir;
    pmXMLConfig config("app", "vendor", dir.File("store.xml"));
    EXPECT_TRUE(config.Write("/G/Width", 100L));
    // An entry keeps the type it was created with. Writing a string to an Integer entry is refused
    // and the 100 stays.
    EXPECT_FALSE(config.Write("/G/Width", wxString("abc")));
    EXPECT_EQ(wxConfigBase::Type_Integer, config.GetEntryType("/G/Width"));
    EXPECT_EQ(wxConfigBase::Type_Unknown, config.GetEntryType("/G/Missing"));
    config.SetPath("/G");
    EXPECT_TRUE(config.HasEntry("width"));
    EXPECT_EQ(100, config.ReadLong("WIDTH", 0));
    // Reading an entry as a different type gives the caller's default, as if the entry were
    // missing.
    EXPECT_EQ("fallback", config.Read("Width", wxString("fallback")));
    wxString name;
    long index = 0;
    // The index carries the position from one call to the next, so the same variable must be
    // passed on. The name comes back in its stored spelling.
    ASSERT_TRUE(config.GetFirstEntry(name, index));
    EXPECT_EQ("Width", name);
    EXPECT_FALSE(config.GetNextEntry(name, index));

    EXPECT_TRUE(config.Write("flag", true));
    EXPECT_TRUE(config.Write("ratio", 2.5));
    EXPECT_TRUE(config.ReadBool("flag", false));
    EXPECT_DOUBLE_EQ(2.5, config.ReadDouble("ratio", 0));

    EXPECT_TRUE(config.RenameEntry("flag", "flag2"));
    // Refused because "ratio" already exists and names that differ just in case are the same
    // entry.
    EXPECT_FALSE(config.RenameEntry("flag2", "RATIO"));
    EXPECT_FALSE(config.RenameEntry("none", "x"));
    EXPECT_TRUE(config.DeleteEntry("flag2"));
    EXPECT_FALSE(config.HasEntry("flag2"));
    EXPECT_FALSE(config.DeleteEntry("flag2"));
    // Width and ratio are left: flag was renamed to flag2 and then deleted.
    EXPECT_EQ(2u, config.GetNumberOfEntries());
}

TEST(PmXMLConfig, ReadsStoredFormsAsTheFileGivesThem)
{
    qmTempDir dir;
    const wxString path = dir.Write("forms.xml",
                                    "<?xml version=\"1.0\" ?>\n<path name=\"G\">\n"
                                    "<value name=\"lower\" type=\"integer\">5</value>\n"
                                    "<value name=\"b\" type=\"bool\">false</value>\n"
                                    "<value name=\"B2\" type=\"bool\">FALSE</value>\n"
                                    "<value name=\"s\" type=\"string\">  \t lead trail  </value>\n"
                                    "<value name=\"notype\">x</value>\n"
                                    "<value name=\"empty\" type=\"string\"></value>\n"
                                    "<other/>\n</path>\n");
    pmXMLConfig config("app", "vendor", path);
    config.SetPath("G");
    long number = -1;
    // Type names are compared with their case, so "integer" is not taken for "Integer". Read
    // returns false and leaves the caller's variable alone.
    EXPECT_FALSE(config.Read("lower", &number));
    EXPECT_EQ(-1, number);
    // Bool text is compared with its case too: "FALSE" reads as false, while "false" reads as
    // true. The defaults passed are the opposite of the results, so a default cannot be mistaken
    // for a stored value.
    EXPECT_TRUE(config.ReadBool("b", false));
    EXPECT_FALSE(config.ReadBool("B2", true));
    // White space before the text is dropped, but the two spaces after it are kept.
    EXPECT_EQ("lead trail  ", config.Read("s", wxString()));
    // An entry without a type cannot be read as a string or written as one, yet it exists and is
    // counted below.
    EXPECT_EQ("dflt", config.Read("notype", wxString("dflt")));
    EXPECT_FALSE(config.Write("notype", wxString("y")));
    EXPECT_TRUE(config.Write("empty", wxString("now")));
    EXPECT_EQ("now", config.Read("empty", wxString()));
    // The six value elements count, including those that cannot be read. The unknown element
    // "other" does not.
    EXPECT_EQ(6u, config.GetNumberOfEntries());
}

TEST(PmXMLConfig, RoundTripsSpecialCharactersAndLineEnds)
{
    qmTempDir dir;
    const wxString path = dir.File("round.xml");
    const wxString special = "a&b<c>d\"e'f &lt;";
    {
        pmXMLConfig config("app", "vendor", path);
        config.Write("/G/special", special);
        config.Write("/G/lines", wxString("one\r\ntwo"));
        config.Write("/G/blank", wxString(" \t "));
    }
    // The text already contains "&lt;", so its ampersand must be escaped as well. Otherwise it
    // would come back as "<".
    EXPECT_NE(std::string::npos, qmReadFileBytes(path).find("&amp;lt;"));
    pmXMLConfig config("app", "vendor", path);
    EXPECT_EQ(special, config.Read("/G/special", wxString()));
    // A carriage return with a line feed comes back as a line feed alone.
    EXPECT_EQ("one\ntwo", config.Read("/G/lines", wxString()));
    // A value of nothing but white space comes back empty, since leading white space is dropped.
    // The default "x" is not used, because the entry does exist.
    EXPECT_EQ("", config.Read("/G/blank", wxString("x")));
}

TEST(PmXMLConfig, GroupsPathsAndCounts)
{
    qmTempDir dir;
    pmXMLConfig config("app", "vendor", dir.File("store.xml"));
    config.Write("/a/b/key", wxString("v"));
    config.SetPath("/a");
    // HasGroup takes the name of a direct child, not a path. It fails here and also from the root,
    // where /a/b does exist, although Read accepts such a path.
    EXPECT_FALSE(config.HasGroup("a/b"));
    config.SetPath("/");
    EXPECT_FALSE(config.HasGroup("a/b"));
    EXPECT_EQ("v", config.Read("a/b/key", wxString()));
    EXPECT_EQ("d", config.Read("/Missing/key", wxString("d")));
    // The read just above created the group on its way to the missing key, so looking up a value
    // can add an empty group.
    EXPECT_TRUE(config.HasGroup("missing"));
    // "." is skipped and ".." takes back "y", which leaves /x/z.
    config.SetPath("/x/./y/../z");
    EXPECT_EQ("/x/z", config.GetPath());
    config.SetPath("");
    EXPECT_EQ("", config.GetPath());

    config.SetPath("/R");
    config.Write("e1", 1L);
    config.Write("e2", 2L);
    config.Write("S/e3", 3L);
    config.Write("S/e4", 4L);
    config.Write("S/e5", 5L);
    config.Write("T/U/e6", wxString("x"));
    config.DeleteEntry("T/U/e6");
    // Counting with subgroups gives e1, e2 and the three in S, so 5; without them 2. The groups
    // are S, T and the nested U, so 3, or 2 direct ones. T and U still count although their one
    // entry was deleted.
    EXPECT_EQ(5u, config.GetNumberOfEntries(true));
    EXPECT_EQ(2u, config.GetNumberOfEntries(false));
    EXPECT_EQ(3u, config.GetNumberOfGroups(true));
    EXPECT_EQ(2u, config.GetNumberOfGroups(false));
    wxString name;
    long index = 0;
    ASSERT_TRUE(config.GetFirstGroup(name, index));
    EXPECT_EQ("S", name);
    ASSERT_TRUE(config.GetNextGroup(name, index));
    EXPECT_EQ("T", name);
    EXPECT_FALSE(config.GetNextGroup(name, index));
    EXPECT_TRUE(config.RenameGroup("S", "S2"));
    EXPECT_TRUE(config.DeleteGroup("S2"));
    EXPECT_FALSE(config.HasGroup("S2"));
    // Deleting a group takes its entries along: 5 less the three in S2 leaves 2.
    EXPECT_EQ(2u, config.GetNumberOfEntries(true));
    EXPECT_TRUE(config.HasGroup("T"));
}

TEST(PmXMLConfig, DamagedOrUnreadableFilesAreNeverWrittenOver)
{
    qmTempDir dir;
    wxString deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<path name=\"x\">";
    // Three kinds of damage: a closing tag that matches nothing, a file cut off inside a value,
    // and 5000 groups nested in each other without an end.
    const std::string cases[] = {
        "<?xml version=\"1.0\" ?>\n<path name=\"a\"></path></value><path name=\"b\"></path>\n",
        "<?xml version=\"1.0\" ?>\n<path name=\"a\"><value name=\"v\" type=\"string\">trunc",
        std::string(deep.utf8_str()),
    };
    int n = 0;
    for (const std::string& bytes : cases)
    {
        const wxString path = dir.Write(wxString::Format("damaged%d.xml", n++), bytes);
        // Declared outside the block below, so that it still captures messages when the store is
        // destroyed.
        qmLogCapture log;
        {
            pmXMLConfig config("app", "vendor", path);
            // Gives the store something to save. Both Flush and the destructor must still leave
            // the damaged file alone, so the bytes are compared after the block.
            config.Write("/new/key", wxString("x"));
            EXPECT_FALSE(config.Flush());
        }
        EXPECT_EQ(bytes, qmReadFileBytes(path));
        EXPECT_TRUE(log.Contains("left unchanged"));
    }
}

TEST(PmXMLConfig, LoadsByteOrderMarkAndLatin1Files)
{
    qmTempDir dir;
    const std::string utf16("\xFF\xFE<\0p\0a\0t\0h\0 \0n\0a\0m\0e\0=\0\"\0G\0\"\0>\0<\0v\0a\0l\0u\0e\0 \0n\0a\0m\0e\0=\0\"\0"
                            "k\0\"\0 \0t\0y\0p\0e\0=\0\"\0s\0t\0r\0i\0n\0g\0\"\0>\0\xE9\0<\0/\0v\0a\0l\0u\0e\0>\0<\0/\0p\0a\0t\0h\0>\0",
                            2 + 2 * 53);
    // The byte E9 followed by "<" is not valid UTF-8, so this file has to be read as Latin-1 to
    // give the accented letter.
    const std::string latin1("<path name=\"G\"><value name=\"k\" type=\"string\">\xE9</value></path>");
    for (const std::string& bytes : {utf16, latin1})
    {
        pmXMLConfig config("app", "vendor", dir.Write("enc.xml", bytes));
        EXPECT_EQ(wxString::FromUTF8("\xC3\xA9"), config.Read("/G/k", wxString()));
    }
}

TEST(PmXMLConfig, StreamConstructorAndDeleteAll)
{
    const std::string text = "<?xml version=\"1.0\" ?>\n<path name=\"G\"><value name=\"k\" type=\"string\">v</value></path>";
    wxMemoryInputStream stream(text.data(), text.size());
    pmXMLConfig config(stream);
    // Values loaded from a stream do not count as changes.
    EXPECT_FALSE(config.IsModified());
    EXPECT_EQ("v", config.Read("/G/k", wxString()));

    qmTempDir dir;
    const wxString path = dir.Write("gone.xml", text);
    pmXMLConfig stored("app", "vendor", path);
    // DeleteAll removes the file, the groups and the file name. With no name left there is nowhere
    // to write, so the later Flush fails.
    EXPECT_TRUE(stored.DeleteAll());
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_TRUE(stored.GetFileName().empty());
    EXPECT_FALSE(stored.HasGroup("G"));
    EXPECT_FALSE(stored.Flush());
}
