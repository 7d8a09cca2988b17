#include "platform/launcher.h"

#include <gtest/gtest.h>

TEST(DesktopLauncher, RecordingStandInReplacesAndRestoresTheLauncher)
{
    qmDesktopLauncher* before = &qmGetDesktopLauncher();
    {
        qmRecordingDesktopLauncher rec;
        EXPECT_EQ(&qmGetDesktopLauncher(), &rec);
        EXPECT_TRUE(qmGetDesktopLauncher().OpenDocument("/tmp/a b.txt"));
        EXPECT_TRUE(qmGetDesktopLauncher().OpenUrl("https://example.org/"));
        wxArrayString argv;
        argv.Add("/usr/bin/prog");
        argv.Add("--flag");
        EXPECT_NE(qmGetDesktopLauncher().RunProgram(argv), 0);
        rec.SetSucceeds(false);
        EXPECT_FALSE(qmGetDesktopLauncher().OpenDocument("/x"));
        EXPECT_EQ(qmGetDesktopLauncher().RunProgram(argv), 0);

        ASSERT_EQ(rec.GetRequests().size(), 5u);
        EXPECT_EQ(rec.GetRequests()[0].kind, qmRecordingDesktopLauncher::Kind::Document);
        EXPECT_EQ(rec.GetRequests()[0].args[0], "/tmp/a b.txt");
        EXPECT_EQ(rec.GetRequests()[1].kind, qmRecordingDesktopLauncher::Kind::Url);
        EXPECT_EQ(rec.GetRequests()[2].kind, qmRecordingDesktopLauncher::Kind::Program);
        EXPECT_EQ(rec.GetRequests()[2].args, argv);
    }
    EXPECT_EQ(&qmGetDesktopLauncher(), before);
}

TEST(DesktopLauncher, RealLauncherRefusesEmptyRequests)
{
    // Nothing is started for these, so the real launcher can be asked directly.
    qmDesktopLauncher launcher;
    EXPECT_FALSE(launcher.OpenDocument(wxString()));
    EXPECT_FALSE(launcher.OpenUrl(wxString()));
    EXPECT_EQ(launcher.RunProgram(wxArrayString()), 0);
}
