/*
 * Follows an update from its published description to the hand-over of the downloaded package,
 * using a local HTTP server instead of the real one. The first tests check the parts: description
 * text, reading a description file, the version filter and the index. The later ones run the whole
 * check, which reads the server address from the global configuration, fetches the index and the
 * descriptions, offers what passes the filter and downloads the choice. Dialogs are answered from
 * a script and launch requests are recorded, so the tests can verify that the package is never
 * started. The server has to exist before the configuration, because its address is written there.
 */
#include "updates/distribution.h"
#include "updates/installation.h"
#include "updates/updatecheck.h"

#include "platform/launcher.h"

#include "support/dialoganswerer.h"
#include "support/httpserver.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

namespace
{
// Builds the text of one description file, fixed to a 64-bit Unicode package. extra is appended as
// it stands after the last entry, so it must consist of whole lines that end in a newline.
std::string UpdateCheckInfo(const char* name, const char* version, const char* platform, const char* extra = "")
{
    return std::string("[Info]\nName=") + name + "\nVersion=" + version + "\nPlatform=" + platform +
           "\nUnicode=1\nBits=64\n" + extra;
}

// Points the update server setting at the test's server and "General/TestingUpdate" as given.
class UpdateCheckConfigScope
{
public:
    UpdateCheckConfigScope(const wxString& server, long testing)
    {
        // With a local file in the temporary folder and no global file, the settings of the person
        // running the tests are neither read nor changed.
        m_config = new wxFileConfig(wxEmptyString, wxEmptyString, m_dir.File("settings.cnf"), wxEmptyString,
                                    wxCONFIG_USE_LOCAL_FILE);
        m_config->Write(wxT("General/UpdateServer"), server);
        m_config->Write(wxT("General/TestingUpdate"), testing);
        // Set returns the configuration that was active before, which the destructor needs.
        m_previous = wxConfigBase::Set(m_config);
    }
    ~UpdateCheckConfigScope()
    {
        // The old configuration goes back first, so the global pointer never refers to a deleted
        // object. Deleting a wxFileConfig writes pending changes, and m_dir, being a member, still
        // exists at that point.
        wxConfigBase::Set(m_previous);
        delete m_config;
    }

private:
    qmTempDir m_dir;
    wxConfigBase* m_config = nullptr;
    wxConfigBase* m_previous = nullptr;
};
} // namespace

TEST(Distributions, DescriptionsAndReading)
{
    wxDistribution d;
    EXPECT_EQ(d.m_bits, 32);
    EXPECT_TRUE(d.m_unicode);
    d.m_name = wxT("Quillmere 2.5");
    // The upper-case extension checks that the kind is found without regard to case: it must still
    // give "Setup".
    d.m_location = wxT("http://h/quillmere-2.5.EXE");
    d.m_platform = wxT("Windows");
    EXPECT_EQ(d.GetDescription(0x0136), wxT("Quillmere 2.5 Setup for Windows 32-bit"));
    d.m_bits = 16;
    d.m_variant = wxT("Beta");
    d.m_buildDate = wxT(" 1 May");
    // This mask contains all the bits of the one used before, so "32-bit" is missing because of
    // the changed fields, not the mask. The leading space of the build date does not show up as a
    // double space.
    EXPECT_EQ(d.GetDescription(0x017E), wxT("Quillmere 2.5 Setup for Windows Unicode Beta built 1 May"));
    d.m_platform.clear();
    // An empty platform still leaves the word "for" and its trailing space.
    EXPECT_EQ(d.GetDescription(0x0002), wxT("for "));
    // An extension outside the known kinds, such as .txt, gives an empty word. The .tar.gz case
    // needs the two-part ending to be recognised.
    const std::pair<const char*, const char*> kinds[] = {{"a.zip", "Zip"}, {"a.tar.gz", "Tarball"},
        {"a.rpm", "RPM Package"}, {"a.deb", "Debian Package"}, {"a.dmg", "Disk Image"}, {"a.txt", ""}};
    for (const auto& k : kinds)
        EXPECT_EQ(wxGetDistributionKindWord(k.first), k.second) << k.first;

    qmTempDir dir;
    struct Case
    {
        const char* what;
        const char* text;
        bool ok;
        long bits;
        bool unicode;
    };
    // A missing Unicode entry turns m_unicode off when reading succeeds, but the two failing cases
    // keep the constructor's values, true and 32. A group that occurs twice counts as damage, so
    // neither name is taken.
    const Case cases[] = {
        {"names without regard to case", "[INFO]\nname=Q\nbits=64\nunicode=1\n", true, 64, true},
        {"no Unicode is Ansi, no Bits keeps 32", "[Info]\nName=Q\n", true, 32, false},
        {"no Name", "[Info]\nVersion=2.5\n", false, 32, true},
        {"damaged", "[Info]\nName=Q\n[Info]\nName=R\n", false, 32, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxDistribution read;
        EXPECT_EQ(read.LoadFromFile(dir.Write("d.inf", c.text), wxT("Info")), c.ok);
        EXPECT_EQ(read.m_bits, c.bits);
        EXPECT_EQ(read.m_unicode, c.unicode);
    }
    wxDistributionArray one;
    one.Add(d);
    // Copying the array must copy its elements as well; a change through the copy may not reach
    // the original.
    wxDistributionArray copy = one;
    copy[0].m_name = wxT("changed");
    EXPECT_EQ(one[0].m_name, wxT("Quillmere 2.5"));
}

TEST(Distributions, OfferedVersions)
{
    struct Case
    {
        const char* version;
        const char* platform;
        bool unicode;
        // The running version in hundredths, so 243 means 2.43; a package has to be above it.
        int lowest;
        bool offered;
    };
    // The comparison uses whole hundredths: 2.43.2 counts as 243 and is not above 243, while
    // 2.44.1 counts as 244 and is. 2.10 is 210, not a tenth minor release after 2.9. The platform
    // must match exactly, so "linux" is refused, and so is a package without Unicode. With a
    // lowest of 0 even 2.43 is offered.
    const Case cases[] = {
        {"2.44", "Linux", true, 243, true},   {"2.43", "Linux", true, 243, false},
        {"2.43.2", "Linux", true, 243, false}, {"2.10", "Linux", true, 243, false},
        {"2.5", "Linux", true, 243, true},     {"2.44", "linux", true, 243, false},
        {"2.44", "Windows", true, 243, false}, {"2.44", "windows", true, 243, false},
        {"2.44", "Linux", false, 243, false},  {"2.43", "Linux", true, 0, true},
        {"2.44.1", "Linux", true, 243, true},  {"2.1.9", "Linux", true, 243, false},
    };
    for (const Case& c : cases)
    {
        wxDistribution d;
        d.m_version = c.version;
        d.m_platform = c.platform;
        d.m_unicode = c.unicode;
        EXPECT_EQ(wxIsDistributionOffered(d, c.lowest), c.offered) << c.version << " " << c.platform;
    }
}

// The first point or comma is the decimal sign, and later separators and letters are skipped while
// their digits still count: "2.43.2" gives 2.432 and "2.4b3" gives 2.43. An empty text gives 0.
TEST(Distributions, VersionNumberReadsEveryDigitAfterTheFirstPoint)
{
    const struct
    {
        const char* text;
        double number;
    } cases[] = {
        {"2.43", 2.43}, {"2.5", 2.5}, {"2.10", 2.1}, {"2.43.2", 2.432}, {"2.5.1", 2.51},
        {"2.1.9", 2.19}, {"2,43,2", 2.432}, {"3", 3.0}, {"2.4b3", 2.43}, {"", 0.0},
    };
    for (const auto& c : cases)
    {
        wxDistribution d;
        d.m_version = c.text;
        EXPECT_NEAR(d.GetVersionNumber(), c.number, 1e-9) << c.text;
    }
}

TEST(Distributions, IndexFixtures)
{
    qmTestHttpServer server;
    // The Location entry names another host on purpose. The address must be built from the server
    // that was asked, which the StartsWith check below confirms.
    server.Serve("a.exe.inf", UpdateCheckInfo("A", "2.50", "Linux", "Location=http://elsewhere/evil.exe\n"));
    server.Serve("b.deb.inf", UpdateCheckInfo("B", "2.60", "Linux"));
    server.Serve("c.zip.inf", UpdateCheckInfo("C", "2.70", "Linux"));
    struct Case
    {
        const char* what;
        const char* index; // null: no index on the server
        bool ok;
        std::vector<const char*> names;
    };
    // A missing index is a failure, but an index without entries is a success with an empty list.
    // D1 and D2 may name the same package and give two entries, while gone.rpm has no description
    // and drops out alone. Keys are taken in text order, so D10 comes before D2 although it is
    // listed later. A name with a path in it is skipped without stopping the rest.
    const Case cases[] = {
        {"no index", nullptr, false, {}},
        {"no group", "[Other]\nD1=a.exe\n", true, {}},
        {"empty group", "[Distributions]\n", true, {}},
        {"twice, missing description, refused kind", "[Distributions]\nD1=a.exe\nD2=a.exe\nD3=gone.rpm\nD4=c.zip\n",
         true, {"A", "A"}},
        {"key order D10 before D2", "[distributions]\nD2=a.exe\nD10=b.deb\n", true, {"B", "A"}},
        {"hostile names", "[Distributions]\nD1=../x.exe\nD2=/tmp/x.exe\nD3=a/b.exe\nD4=a.exe\n", true, {"A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.index)
            server.Serve("index.inf", c.index);
        else
            server.Serve("index.inf", qmTestHttpServer::Reply{404});
        wxDistributionArray found;
        // Some cases provoke failed requests; this keeps their log messages out of the test
        // output.
        wxLogNull quiet;
        // The list of accepted kinds leaves out zip, which is why c.zip never appears although its
        // description is served.
        EXPECT_EQ(wxGetAvailableDistributions(server.GetBase(), wxT("index.inf"), wxT("exe;tar.gz;dmg;deb;rpm"), found),
                  c.ok);
        // Stops the test on a wrong count, since the loop below indexes found by the expected
        // size.
        ASSERT_EQ(found.GetCount(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            EXPECT_EQ(found[i].m_name, c.names[i]);
            EXPECT_TRUE(found[i].m_location.StartsWith(server.GetBase() + wxT("/")));
        }
    }
    // Only plain names were asked for; nothing was written beside the shared temporary folder.
    for (const std::string& request : server.GetRequests())
        EXPECT_EQ(request.find('/'), std::string::npos) << request;
    EXPECT_FALSE(wxFileExists(wxT("/tmp/x.exe.inf")));
}

TEST(UpdateCheck, SelectsDownloadsAndHandsOverWithoutRunning)
{
    qmTestHttpServer server;
    // Just new.deb can pass the filter: old.deb is not newer than the running version and win.exe
    // is for another platform.
    server.Serve("distributions_v2.inf", "[Distributions]\nD1=old.deb\nD2=new.deb\nD3=win.exe\n");
    server.Serve("old.deb.inf", UpdateCheckInfo("Quillmere 2.43", "2.43", "Linux"));
    // The notes address is a local program, so the release notes button has to stay disabled for
    // this entry.
    server.Serve("new.deb.inf", UpdateCheckInfo("Quillmere 2.50", "2.50", "Linux",
                                                "ReleaseNotesUrl=file:///usr/bin/xterm\n"));
    server.Serve("win.exe.inf", UpdateCheckInfo("Quillmere 2.60", "2.60", "Windows"));
    server.Serve("new.deb", "package bytes");
    qmRecordingDesktopLauncher launcher;

    // Cancel in the selection dialog downloads nothing.
    {
        UpdateCheckConfigScope config(server.GetBase(), 0);
        qmDialogAnswerer answers;
        wxString listed;
        // Starts as true so that the check below fails if the callback never ran.
        bool notesEnabled = true;
        // The callback runs while the selection dialog exists. It copies out what the test needs,
        // because the dialog cannot be examined after the check returns.
        answers.Answer([&](wxDialog* dialog) {
            auto* selection = static_cast<wxDownloadSelectionDialog*>(dialog);
            listed = selection->m_listBox->GetString(0);
            selection->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            notesEnabled = selection->FindWindow(30002)->IsEnabled();
            return wxID_CANCEL;
        });
        wxDistribution chosen;
        EXPECT_FALSE(qmInstallation::CheckForUpdates(chosen, nullptr));
        EXPECT_EQ(listed, wxT("Quillmere 2.50 Debian Package for Linux 64-bit"));
        EXPECT_FALSE(notesEnabled); // a file address is no web page
        const std::vector<std::string> requests = server.GetRequests();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "new.deb"), 0);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    // Download, then the hand-over answered No: the package stays in its private folder.
    {
        UpdateCheckConfigScope config(server.GetBase(), 0);
        qmDialogAnswerer answers;
        // Three dialogs follow one another: the selection is accepted, the second is left to run
        // by itself during the download, and the hand-over question gets No.
        answers.Answer(wxID_OK);
        answers.Answer(qmDialogAnswerer::SHOW_DIALOG);
        answers.Answer(wxID_NO);
        wxDistribution chosen;
        ASSERT_TRUE(qmInstallation::CheckForUpdates(chosen, nullptr));
        // After a successful check m_location is no longer the web address but the path of the
        // downloaded file.
        EXPECT_EQ(qmReadFileBytes(chosen.m_location), "package bytes");
        EXPECT_EQ(wxFileName(chosen.m_location).GetFullName(), wxT("new.deb"));
        EXPECT_FALSE(qmInstallation::ConfirmUpgrade(chosen, nullptr));
        ASSERT_EQ(answers.GetShownCount(), 3u);
        EXPECT_TRUE(answers.GetShown()[2].message.StartsWith(wxT("Quillmere 2.50 was downloaded to ") + chosen.m_location +
                                                             wxT(".\nQuillmere does not install updates itself.")));
        EXPECT_TRUE(launcher.GetRequests().empty());
        // Yes opens the folder (never the package) with the file manager.
        answers.Answer(wxID_YES);
        // Yes also returns false: the caller is never told that an upgrade is under way. The
        // single request must name the folder, not the package.
        EXPECT_FALSE(qmInstallation::ConfirmUpgrade(chosen, nullptr));
        ASSERT_EQ(launcher.GetRequests().size(), 1u);
        EXPECT_EQ(launcher.GetRequests()[0].args[0], wxFileName(chosen.m_location).GetPath());
        // The downloaded package outlives the check, so the test removes it. The file goes first
        // because wxRmdir removes just empty folders.
        wxRemoveFile(chosen.m_location);
        wxRmdir(wxFileName(chosen.m_location).GetPath());
    }
    // With the testing setting every published version counts; without any newer one, the message says so.
    {
        qmTestHttpServer older;
        older.Serve("distributions_v2.inf", "[Distributions]\nD1=old.deb\n");
        older.Serve("old.deb.inf", UpdateCheckInfo("Quillmere 2.43", "2.43", "Linux"));
        // The same 2.43 package is too old with the setting at 0 and offered with it at 1. The
        // queued Cancel closes whichever dialog appears, the message or the selection.
        for (const long testing : {0L, 1L})
        {
            UpdateCheckConfigScope config(older.GetBase(), testing);
            qmDialogAnswerer answers;
            answers.Answer(wxID_CANCEL);
            wxDistribution chosen;
            EXPECT_FALSE(qmInstallation::CheckForUpdates(chosen, nullptr));
            ASSERT_EQ(answers.GetShownCount(), 1u);
            if (testing)
                EXPECT_EQ(answers.GetShown()[0].className, wxT("wxDownloadSelectionDialog"));
            else
                EXPECT_EQ(answers.GetShown()[0].message, wxT("There are currently no upgrades available."));
        }
    }
    // No index at all.
    {
        // No server listens on this port, so the connection itself fails, in contrast to a server
        // that answers with 404.
        UpdateCheckConfigScope config(wxString::Format(wxT("http://127.0.0.1:%d"), qmUnusedLoopbackPort()), 0);
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        wxDistribution chosen;
        EXPECT_FALSE(qmInstallation::CheckForUpdates(chosen, nullptr));
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, wxT("Sorry, could not download the index of distributions."));
    }
}

TEST(UpdateCheck, ReleaseNotesOpenOnlyWebAddresses)
{
    wxDistributionArray list;
    wxDistribution web;
    web.m_name = wxT("W");
    web.m_releaseNotesUrl = wxT("https://example.invalid/notes.html");
    list.Add(web);
    qmRecordingDesktopLauncher launcher;
    // The dialog is never shown; it keeps working on the list passed by pointer, so the list is
    // declared before it.
    wxDownloadSelectionDialog dialog(&list, nullptr);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dialog.FindWindow(30002)->IsEnabled());
    // OK is available although the test selected no entry.
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    // The address goes to the recording launcher as a Url request, so no browser opens.
    qmClickButton(&dialog, 30002);
    ASSERT_EQ(launcher.GetRequests().size(), 1u);
    EXPECT_EQ(launcher.GetRequests()[0].kind, qmRecordingDesktopLauncher::Kind::Url);
    EXPECT_EQ(dialog.GetId(), 30000);
    EXPECT_EQ(dialog.GetTitle(), wxT("Updates"));
}
