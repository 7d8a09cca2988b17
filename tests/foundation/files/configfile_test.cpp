#include "foundation/files/configfile.h"

#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

namespace {

std::unique_ptr<wxFileConfig> ParseConfigText(const std::string& text, wxString* message)
{
    wxMemoryInputStream in(text.data(), text.size());
    return qmReadConfigStream(in, "test.ini", message);
}

} // namespace

TEST(ConfigFile, WholeFilesAreRead)
{
    wxString message = "stale";
    std::unique_ptr<wxFileConfig> config =
        ParseConfigText("top=1\n[Table]\nTableName=T\n[Strings]\nString0_Name=a b\n; comment\n\n", &message);
    ASSERT_TRUE(config);
    EXPECT_EQ("", message);
    EXPECT_EQ("1", config->Read("top", ""));
    EXPECT_EQ("T", config->Read("Table/TableName", ""));
    EXPECT_EQ("a b", config->Read("Strings/String0_Name", ""));

    ASSERT_TRUE(ParseConfigText("", &message));
    std::unique_ptr<wxFileConfig> utf8 = ParseConfigText("name=caf\xC3\xA9\n", &message);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(wxString::FromUTF8("caf\xC3\xA9"), utf8->Read("name", ""));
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

    EXPECT_FALSE(qmReadConfigFile(dir.File("missing.ini"), &message));
    EXPECT_EQ("Sorry, could not open the file " + dir.File("missing.ini") + ".", message);

    const wxString repeated = dir.Write("repeated.ini", "[g]\nk=v\n[h]\n[g]\nj=w\n");
    EXPECT_FALSE(qmReadConfigFile(repeated, &message));
    EXPECT_TRUE(message.Contains(repeated));
}
