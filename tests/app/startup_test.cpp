/*
 * Tests the functions that settle how the program starts: the command line, the program folder,
 * where settings are kept, the language and its resource archive. They work on arguments, the
 * environment and the file system, so no application object is made here. The store functions fill
 * in a location structure, and the tests read the outcome from it. Files are made in temporary
 * folders, and some cases depend on what the case before them left there.
 */
#include "app/startup.h"
#include "app/veltraneapp.h"

#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{
qmCommandLine StartParse(std::initializer_list<const char*> words)
{
    std::vector<wxString> args{"quillmere"};
    for (const char* word : words)
        args.push_back(word);
    return qmParseCommandLine(static_cast<int>(args.size()), args.data());
}
}

TEST(AppStartup, CommandLineTable)
{
    // An unknown switch and a second file name both end in usage after an error, while one file
    // name after the switch is accepted.
    const struct
    {
        std::initializer_list<const char*> words;
        qmCommandLineAction action;
        bool local;
    } cases[] = {
        {{}, qmCommandLineAction::Run, false},
        {{"-h"}, qmCommandLineAction::ShowUsage, false},
        {{"--help"}, qmCommandLineAction::ShowUsage, false},
        {{"-v"}, qmCommandLineAction::ShowVersion, false},
        {{"--version"}, qmCommandLineAction::ShowVersion, false},
        {{"-l"}, qmCommandLineAction::Run, true},
        {{"--local-settings", "a.pvk"}, qmCommandLineAction::Run, true},
        {{"--bogus"}, qmCommandLineAction::UsageAfterError, false},
        {{"a", "b"}, qmCommandLineAction::UsageAfterError, false},
    };
    for (const auto& c : cases)
    {
        const qmCommandLine parsed = StartParse(c.words);
        EXPECT_EQ(c.action, parsed.action) << *c.words.begin();
        EXPECT_EQ(c.local, parsed.localSettings);
    }
    // A relative name is made absolute against the working folder and its dots are resolved, so
    // notes/.. cancels out although nothing here creates notes.
    const qmCommandLine withFile = StartParse({"notes/../story.pvk"});
    EXPECT_EQ(wxFileName::GetCwd() + "/story.pvk", withFile.inputFile);
    EXPECT_TRUE(withFile.usage.Contains("store application settings in the program installation directory"));
    EXPECT_FALSE(StartParse({"--bogus"}).error.empty());

    const wxString banner = qmVersionBanner();
    EXPECT_TRUE(banner.Contains("2.43"));
    EXPECT_TRUE(banner.EndsWith(", built " + qmPROGRAM_BUILD_DATE)) << banner;
    EXPECT_TRUE(banner.Contains("(c) " + qmPROGRAM_BUILD_DATE.AfterLast(' ') + " Veltrane")) << banner;
}

// The date is the day of the build, not a date written into the sources long ago.
TEST(AppStartup, BuildDateIsTheDayOfTheBuild)
{
    const wxString text = qmPROGRAM_BUILD_DATE;
    wxDateTime built;
    wxString::const_iterator end;
    // ParseFormat also succeeds when text is left over, so the end position is checked as well.
    ASSERT_TRUE(built.ParseFormat(text, "%b %d %Y", &end)) << text;
    EXPECT_TRUE(end == text.end()) << text;
    // A day below ten has no leading zero: Jan 5 passes, Jan 05 does not.
    EXPECT_FALSE(text.Contains(" 0")) << text;
    const wxDateTime now = wxDateTime::Now();
    EXPECT_TRUE(built.IsEarlierThan(now + wxDateSpan::Day())) << text;
    // This test was written on that day: a build cannot be older.
    EXPECT_FALSE(built.IsEarlierThan(wxDateTime(15, wxDateTime::Dec, 2026))) << text;
}

TEST(AppStartup, ProgramFolder)
{
    // Release28 and Debug29Unicode/ are cut off, the latter with its slash, and an ordinary folder
    // such as bin stays.
    EXPECT_EQ("/opt/q", qmStripBuildOutputFolder("/opt/q/Release28"));
    EXPECT_EQ("/opt/q", qmStripBuildOutputFolder("/opt/q/Debug29Unicode/"));
    EXPECT_EQ("/opt/q/bin", qmStripBuildOutputFolder("/opt/q/bin"));
    qmTempDir dir;
    {
        qmScopedEnv set("QUILLMEREDIR", dir.Path() + "/Release28");
        EXPECT_EQ(dir.Path(), qmFindProgramFolder("/usr/bin/quillmere", "/", "/nonexistent"));
    }
    {
        // Named relative to the folder the program started in.
        qmScopedEnv set("QUILLMEREDIR", "build/src/program/stage");
        EXPECT_EQ("/home/writer/quillmere/build/src/program/stage",
                  qmFindProgramFolder("/usr/bin/quillmere", "/home/writer/quillmere", "/nonexistent"));
    }
    {
        // A folder with a letter outside ASCII, its name in UTF-8 bytes, is found whatever the locale:
        // under the plain C locale the bytes do not fit the locale's encoding at all.
        qmScopedEnv keep("QUILLMEREDIR", "");
        // The name is copied because a later setlocale call may overwrite the string it points to.
        const std::string before = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "C");
        // The second escape ends at r, which is no hexadecimal digit, so the rest of the name can
        // follow directly.
        const std::string utf8 = std::string(dir.Path().utf8_str()) + "/x/j\xc3\xbcrgen/stage";
        ::setenv("QUILLMEREDIR", utf8.c_str(), 1);
        const wxString found = qmFindProgramFolder("/usr/bin/quillmere", "/", "/nonexistent");
        std::setlocale(LC_CTYPE, before.c_str());
        EXPECT_EQ(wxString::FromUTF8(utf8.c_str()), found);
        EXPECT_EQ(wxString::FromUTF8(utf8.c_str()), qmFindProgramFolder("/usr/bin/quillmere", "/", "/nonexistent"));
    }
    qmScopedEnv unset("QUILLMEREDIR");
    // Without the variable the third argument is used if that folder exists; otherwise the folder
    // of the executable is taken, so /usr/bin/quillmere gives /usr/bin.
    EXPECT_EQ(dir.Path(), qmFindProgramFolder("/usr/bin/quillmere", "/", dir.Path()));
    EXPECT_EQ("/usr/bin", qmFindProgramFolder("/usr/bin/quillmere", "/", dir.File("not-installed")));
}

// The cases run in order on one startup.cnf, which they rewrite, reuse and finally delete, each
// with a fresh location. True means that the start goes on, false that it is given up.
TEST(AppStartup, StartupFileCases)
{
    qmTempDir dir;
    const wxString program = dir.File("prog");
    const wxString drive = dir.File("drive");
    wxFileName::Mkdir(program, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(drive, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    int asked = 0;
    qmDriveChoice answer = qmDriveChoice::Cancel;
    // The chooser captures answer by reference, so setting answer between the calls changes what
    // the simulated user does. It fills in the drive even when it answers Cancel or NotRequired.
    const qmDriveChooser chooser = [&](bool allowNotRequired, wxString& chosen) {
        ++asked;
        EXPECT_TRUE(allowNotRequired);
        chosen = drive;
        return answer;
    };

    // No file: nothing changes and nobody is asked.
    qmStoreLocation none;
    none.programFolder = program;
    EXPECT_TRUE(qmApplyStartupFile(none, chooser));
    EXPECT_FALSE(none.useLocalSettings);
    EXPECT_EQ(0, asked);

    // The support folder replaces the program folder; its settings file is used.
    dir.Write("prog/startup.cnf",
                          ("[Settings]\nAppSupportFilesDir=%APPDIR%/Data\nExternalDrive=" + drive + "\n").utf8_str());
    qmStoreLocation support;
    support.programFolder = program;
    // %APPDIR% stands for the program folder as it was before the call, so Data ends up below
    // prog.
    ASSERT_TRUE(qmApplyStartupFile(support, chooser));
    EXPECT_EQ(program + "/Data", support.programFolder);
    EXPECT_EQ(program + "/Data/settings.cnf", support.settingsFilePath);
    EXPECT_TRUE(support.useLocalSettings);
    EXPECT_EQ(drive, support.externalDrive);

    // A relative configuration location goes onto the drive, and its folder is made.
    dir.Write("prog/startup.cnf",
                          ("[Settings]\nConfigLocation=Quillmere/mine.cnf\nExternalDrive=" + drive + "\n").utf8_str());
    qmStoreLocation relative;
    relative.programFolder = program;
    ASSERT_TRUE(qmApplyStartupFile(relative, chooser));
    EXPECT_EQ(drive + "/Quillmere/mine.cnf", relative.settingsFilePath);
    EXPECT_TRUE(wxDirExists(drive + "/Quillmere"));

    // No drive known: the user is asked. OK takes the drive.
    dir.Write("prog/startup.cnf", "[Settings]\nConfigLocation=Q/s.cnf\n");
    answer = qmDriveChoice::Chosen;
    qmStoreLocation chosen;
    chosen.programFolder = program;
    ASSERT_TRUE(qmApplyStartupFile(chosen, chooser));
    // A count of one also proves that the two files naming an external drive asked nobody.
    EXPECT_EQ(1, asked);
    EXPECT_EQ(drive, chosen.externalDrive);
    EXPECT_EQ(drive + "/Q/s.cnf", chosen.settingsFilePath);

    // Cancel abandons the start.
    answer = qmDriveChoice::Cancel;
    qmStoreLocation cancelled;
    cancelled.programFolder = program;
    EXPECT_FALSE(qmApplyStartupFile(cancelled, chooser));

    // "Not Required" deletes the file and falls back to the per-user store.
    answer = qmDriveChoice::NotRequired;
    qmStoreLocation notRequired;
    notRequired.programFolder = program;
    // Set beforehand, so that the check below shows the flag being cleared and not just left at
    // its default.
    notRequired.useLocalSettings = true;
    ASSERT_TRUE(qmApplyStartupFile(notRequired, chooser));
    EXPECT_FALSE(notRequired.useLocalSettings);
    EXPECT_TRUE(notRequired.externalDrive.empty());
    EXPECT_FALSE(wxFileExists(program + "/startup.cnf"));
}

TEST(AppStartup, LocalSettingsSwitch)
{
    qmTempDir dir;
    qmStoreLocation location;
    location.programFolder = dir.Path();
    qmApplyLocalSettingsSwitch(location);
    EXPECT_TRUE(location.useLocalSettings);
    EXPECT_EQ(dir.File("settings.cnf"), location.settingsFilePath);

    qmStoreLocation missing;
    // A program folder that does not exist cannot hold settings: the switch leaves local settings
    // off and fills in a notice.
    missing.programFolder = dir.File("no-such-folder");
    qmApplyLocalSettingsSwitch(missing);
    EXPECT_FALSE(missing.useLocalSettings);
    EXPECT_FALSE(missing.notice.empty());
}

TEST(AppStartup, LanguagesAndArchive)
{
    qmTempDir dir;
    const wxString german = wxLocale::GetLanguageCanonicalName(wxLANGUAGE_GERMAN);
    wxFileName::Mkdir(dir.File(german));
    const wxArrayString languages = qmFindLanguages(dir.Path());
    // British English is offered without a folder of its own; German needs one, and an empty
    // folder is enough.
    EXPECT_NE(wxNOT_FOUND, languages.Index("English (U.K.)"));
    EXPECT_NE(wxNOT_FOUND, languages.Index(wxLocale::GetLanguageName(wxLANGUAGE_GERMAN)));
    EXPECT_EQ(wxLANGUAGE_ENGLISH_UK, qmChooseLanguage("English (U.K.)", languages));
    EXPECT_EQ(wxLANGUAGE_GERMAN, qmChooseLanguage(wxLocale::GetLanguageName(wxLANGUAGE_GERMAN), languages));
    // A language whose folder is gone is not offered: the system language is used instead.
    EXPECT_NE(wxLANGUAGE_FRENCH, qmChooseLanguage(wxLocale::GetLanguageName(wxLANGUAGE_FRENCH), languages));

    // The German folder has no archive yet, so the English name is returned, though no such file
    // exists here either.
    EXPECT_EQ("en_GB/quillmere.bin", qmChooseResourceArchive(dir.Path(), german));
    dir.Write(german + "/quillmere.bin", "zip");
    EXPECT_EQ(german + "/quillmere.bin", qmChooseResourceArchive(dir.Path(), german));
    EXPECT_EQ("en_GB/quillmere.bin", qmChooseResourceArchive(dir.Path(), ""));
    EXPECT_EQ("en_GB/quillmere.bin", qmChooseResourceArchive(dir.Path(), "fr_FR"));
}

TEST(AppStartup, AbsoluteAppPaths)
{
    EXPECT_EQ("/etc/x.png", qmMakeAbsoluteAppPath("/prog", "/etc/x.png"));
    EXPECT_EQ("C:\\x.png", qmMakeAbsoluteAppPath("/prog", "C:\\x.png"));
    // Backslashes become slashes, a trailing slash on the folder is not doubled, and .. is
    // resolved, so /prog/sub with ../b.png gives /prog/b.png.
    EXPECT_EQ("/prog/Resources/a.png", qmMakeAbsoluteAppPath("/prog", "Resources\\a.png"));
    EXPECT_EQ("/prog/Resources/a.png", qmMakeAbsoluteAppPath("/prog/", "Resources/a.png"));
    EXPECT_EQ("/prog/b.png", qmMakeAbsoluteAppPath("/prog/sub", "../b.png"));
}
