/*
 * Checks how a settings list is turned into a wxFileConfig, from bytes in memory and from files on
 * disk. The in-memory tests pass their bytes through one helper, which yields a config on success
 * or null with a message on refusal. Sound texts are then queried by path, such as
 * "Table/TableName", while damaged ones must give the message and leave the log empty. A second
 * helper encodes one text in five Unicode forms, so that the same expectations hold for each.
 */
#include "foundation/files/configfile.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

namespace {

std::unique_ptr<wxFileConfig> ParseConfigText(const std::string& text, wxString* message)
{
    // The stream reads the caller's bytes in place, and the explicit size keeps zero bytes inside
    // the text, which the UTF-16 and UTF-32 cases need.
    wxMemoryInputStream in(text.data(), text.size());
    return qmReadConfigStream(in, "test.ini", message);
}

} // namespace

TEST(ConfigFile, WholeFilesAreRead)
{
    // Starts non-empty so that the check below proves a successful read clears the message.
    wxString message = "stale";
    std::unique_ptr<wxFileConfig> config =
        ParseConfigText("top=1\n[Table]\nTableName=T\n[Strings]\nString0_Name=a b\n; comment\n\n", &message);
    ASSERT_TRUE(config);
    EXPECT_EQ("", message);
    EXPECT_EQ("1", config->Read("top", ""));
    EXPECT_EQ("T", config->Read("Table/TableName", ""));
    EXPECT_EQ("a b", config->Read("Strings/String0_Name", ""));

    // An empty file is a valid config without entries, not damage, so the pointer must not be
    // null.
    ASSERT_TRUE(ParseConfigText("", &message));
    std::unique_ptr<wxFileConfig> utf8 = ParseConfigText("name=caf\xC3\xA9\n", &message);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(wxString::FromUTF8("caf\xC3\xA9"), utf8->Read("name", ""));
}

namespace {

// The text in a Unicode form, with its byte-order mark.
std::string MarkedConfigText(const std::u32string& text, int unitSize, bool bigEndian)
{
    std::string bytes;
    auto unit = [&](char32_t value, int size) {
        for (int i = 0; i < size; ++i)
        {
            // The shift picks which byte goes out next. For 0xFEFF in two bytes, little-endian
            // shifts by 0 then 8 and gives FF FE; big-endian shifts by 8 then 0 and gives FE FF.
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            bytes += char((value >> shift) & 0xFF);
        }
    };
    if (unitSize == 1)
    {
        bytes = "\xEF\xBB\xBF";
        for (char32_t c : text)
            bytes += wxString(wxUniChar(c)).utf8_string();
        return bytes;
    }
    unit(0xFEFF, unitSize);
    for (char32_t c : text)
    {
        if (unitSize == 2 && c > 0xFFFF)
        {
            // UTF-16 needs two units beyond the basic plane. For U+1F4D6 the remainder is 0xF4D6:
            // its upper bits, 0x3D, give 0xD83D and its lower ten, 0xD6, give 0xDCD6.
            unit(0xD800 + ((c - 0x10000) >> 10), 2);
            unit(0xDC00 + ((c - 0x10000) & 0x3FF), 2);
        }
        else
            unit(c, unitSize);
    }
    return bytes;
}

} // namespace

// Settings lists saved by other editors come in any Unicode form; the mark says which.
TEST(ConfigFile, ByteOrderMarkChoosesTheUnicodeForm)
{
    // The length is given because the literal holds zero bytes: two for the mark and two for each
    // of eight characters make 18.
    std::string smallest("\xFF\xFE[\0A\0]\0\n\0k\0=\0v\0\n\0", 18);
    std::unique_ptr<wxFileConfig> config = ParseConfigText(smallest, nullptr);
    ASSERT_TRUE(config);
    EXPECT_EQ("v", config->Read("A/k", ""));

    // Long enough that the parser's reading in pieces would split characters, with letters beyond ASCII
    // and beyond the basic plane.
    std::u32string text = U"[Sets]\n";
    // Digit and letter together make 200 different keys, from Set0a to Set9t; a repeated key would
    // be refused as damage.
    for (int i = 0; i < 200; ++i)
        text += U"Set" + std::u32string(1, U'0' + i % 10) + std::u32string(1, U'a' + i / 10) + U"=caf\u00E9 \U0001F4D6\n";
    const struct
    {
        const char* what;
        int unitSize;
        bool bigEndian;
    } forms[] = {{"UTF-8", 1, false},     {"UTF-16LE", 2, false}, {"UTF-16BE", 2, true},
                 {"UTF-32LE", 4, false}, {"UTF-32BE", 4, true}};
    for (const auto& form : forms)
    {
        SCOPED_TRACE(form.what);
        wxString message;
        std::unique_ptr<wxFileConfig> read = ParseConfigText(MarkedConfigText(text, form.unitSize, form.bigEndian), &message);
        ASSERT_TRUE(read) << message;
        EXPECT_EQ(200u, read->GetNumberOfEntries(true));
        // Set9t is the last entry written (i = 199), so finding its value intact shows the text
        // was read to its end.
        EXPECT_EQ(wxString::FromUTF8("caf\xC3\xA9 \xF0\x9F\x93\x96"), read->Read("Sets/Set9t", ""));
    }

    // Bytes of an older writer without a mark still read as Latin-1.
    std::unique_ptr<wxFileConfig> latin = ParseConfigText("name=caf\xE9\n", nullptr);
    ASSERT_TRUE(latin);
    EXPECT_EQ(wxString::FromUTF8("caf\xC3\xA9"), latin->Read("name", ""));
}

// Each of these made wxFileConfig assert or complain while it read on; every one must be reported as
// damage, with nothing logged and no assertion reaching the application.
TEST(ConfigFile, DamagedFormsAreReportedNotAsserted)
{
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"group repeated further down", "[Strings]\nString0_Name=a\n[Table]\nTableName=T\n[Strings]\nString0_Value=x\n"},
        {"parent group repeated after a subgroup", "[a]\n[a/b]\nx=1\n[a]\ny=2\n"},
        {"empty key name", "=value\n"},
        {"text after a group header", "[a] junk\nk=v\n"},
        {"key given twice", "k=v\nk=w\n"},
        {"line without =", "novalue\n"},
        {"unclosed group header", "[a\nk=v\n"},
        {"undecodable bytes", std::string("\xff\xfe\x00garbage", 10)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must exist before the parse to catch what it logs; a new one for each case keeps entries
        // from carrying over.
        qmLogCapture log;
        wxString message;
        EXPECT_FALSE(ParseConfigText(c.text, &message));
        EXPECT_TRUE(message.StartsWith("Sorry, the file test.ini is damaged")) << message;
        EXPECT_TRUE(log.GetEntries().empty()) << log.All();
    }
}

TEST(ConfigFile, FilesOnDisk)
{
    qmTempDir dir;
    wxString message;
    std::unique_ptr<wxFileConfig> config = qmReadConfigFile(dir.Write("ok.ini", "[g]\nk=v\n"), &message);
    ASSERT_TRUE(config);
    EXPECT_EQ("v", config->Read("g/k", ""));

    // A file that cannot be opened gets its own message, distinct from the one for damage.
    EXPECT_FALSE(qmReadConfigFile(dir.File("missing.ini"), &message));
    EXPECT_EQ("Sorry, could not open the file " + dir.File("missing.ini") + ".", message);

    // The second [g] comes after [h], so the group is reopened, which counts as damage; the
    // message must name the full path.
    const wxString repeated = dir.Write("repeated.ini", "[g]\nk=v\n[h]\n[g]\nj=w\n");
    EXPECT_FALSE(qmReadConfigFile(repeated, &message));
    EXPECT_TRUE(message.Contains(repeated));
}
