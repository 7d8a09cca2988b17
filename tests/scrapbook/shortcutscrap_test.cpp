/*
 * Checks shortcut scraps from their stored bytes up to the panel that edits them. Payloads are
 * built by hand as length-prefixed records and compared with what a scrap writes into a temporary
 * folder, or written there for a scrap to load. Many tests turn on the loaded state: a successful
 * save releases the text, and searching or writing HTML must leave that state as it was found.
 * Launch tests read a recorder's list of requests, and scripted answers stand in for the user
 * wherever a question is asked.
 */
#include "scrapbook/shortcutscrap.h"

#include "platform/launcher.h"
#include "projects/notepayload.h"
#include "projects/notetestsupport.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>
#include <vector>

namespace
{
// The folder comes first because the services are built from its path, and it is removed last.
struct ShortcutScrapFixture
{
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // The project is set before InitNew, which already writes an empty payload to disk. Tests rely
    // on that file being there to read, overwrite or remove.
    std::unique_ptr<qmShortcutDocument> NewScrap(const wxString& title = wxT("Shortcut"))
    {
        auto scrap = std::make_unique<qmShortcutDocument>(title);
        scrap->SetProject(NoteTestProjectServices::Project());
        scrap->InitNew();
        return scrap;
    }
    // Binary mode keeps the bytes untouched, and the file closes on return, so a Load that follows
    // sees all of them.
    void WritePayload(const wxString& name, const std::string& bytes)
    {
        wxFFile file(dir.File(name), "wb");
        file.Write(bytes.data(), bytes.size());
    }
};

// One named string value as the payload stores it: name length, name, type 3, value length, value.
std::string ShortcutRecordBytes(const std::string& name, const std::string& value)
{
    // Four bytes, lowest first, whatever the machine's own byte order: 300 is 0x012C and gives 2C
    // 01 00 00.
    auto number = [](size_t n) {
        const uint32_t v = static_cast<uint32_t>(n);
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    };
    // Lengths count bytes, not characters, and no terminator follows a string. A record takes 12
    // bytes plus its name and value, so END with the value END takes 18.
    return number(name.size()) + name + number(3) + number(value.size()) + value;
}

// The order matters here because tests compare the whole payload byte for byte. Reading is more
// lenient and accepts records in another order.
std::string ShortcutPayloadBytes(const std::string& description, const std::string& location)
{
    return ShortcutRecordBytes("encoding", "utf8") + ShortcutRecordBytes("text", description) +
           ShortcutRecordBytes("type", "shortcut-document") + ShortcutRecordBytes("location", location) +
           ShortcutRecordBytes("END", "END");
}

std::string ShortcutScrapHtml(pmDocument& document)
{
    wxStringOutputStream out;
    wxTextOutputStream text(out);
    document.WriteHtmlBody(text, 0);
    text.Flush();
    return out.GetString().utf8_string();
}
} // namespace

TEST(ShortcutScrap, PayloadsAreWrittenByteExactAndReadBack)
{
    ShortcutScrapFixture f;
    auto scrap = f.NewScrap();
    const wxString name = scrap->GetFilename();
    EXPECT_TRUE(name.StartsWith(wxT("url"))) << name;
    EXPECT_TRUE(name.EndsWith(wxT(".txt"))) << name;
    // The prefix takes 3 characters and the ending 4, so at least 4 are left between them to tell
    // scraps apart.
    EXPECT_GE(name.length(), 11u) << name;
    EXPECT_EQ(wxT("shortcut"), scrap->GetIconName());
    EXPECT_EQ(wxT("Resources/shortcut.gif"), scrap->GetHtmlIconFileName());
    const wxString path = f.dir.File(name);
    EXPECT_EQ(ShortcutPayloadBytes("", ""), qmReadFileBytes(path));

    ASSERT_TRUE(scrap->Load());
    // Four characters but five bytes in UTF-8, so the stored value length must be 5.
    scrap->SetDescription(wxString::FromUTF8("caf\xC3\xA9"));
    scrap->SetLocation(wxT("/home/ann/notes.odt"));
    scrap->Modify(true);
    ASSERT_TRUE(scrap->Save());
    EXPECT_EQ(ShortcutPayloadBytes("caf\xC3\xA9", "/home/ann/notes.odt"), qmReadFileBytes(path));
    // Saving releases the text, yet the location stays readable without another load. The
    // description is read only after loading again.
    EXPECT_FALSE(scrap->IsLoaded());
    EXPECT_EQ(wxT("/home/ann/notes.odt"), scrap->GetLocation());

    ASSERT_TRUE(scrap->Load());
    EXPECT_EQ("caf\xC3\xA9", scrap->GetDescription().utf8_string());
}

TEST(ShortcutScrap, OldDamagedAndMissingPayloads)
{
    ShortcutScrapFixture f;
    // Without an "encoding" record strings are Latin-1; order does not matter and unknown names are skipped.
    auto latin = f.NewScrap();
    // The single bytes E9 and EF must come back as the UTF-8 pairs C3 A9 and C3 AF. The location
    // stands before the text, and the colour record is one the scrap does not know.
    f.WritePayload(latin->GetFilename(), ShortcutRecordBytes("location", "/tmp/r\xE9sum\xE9.txt") +
                                              ShortcutRecordBytes("colour", "blue") +
                                              ShortcutRecordBytes("text", "na\xEFve") + ShortcutRecordBytes("END", "END"));
    ASSERT_TRUE(latin->Load());
    EXPECT_EQ("na\xC3\xAFve", latin->GetDescription().utf8_string());
    EXPECT_EQ("/tmp/r\xC3\xA9sum\xC3\xA9.txt", latin->GetLocation().utf8_string());

    // A payload that breaks off is damaged: the scrap stays unloaded and its file is not written over.
    wxLogNull quiet;
    auto truncated = f.NewScrap();
    const std::string whole = ShortcutPayloadBytes("kept words", "/x");
    // Nine bytes off the 18-byte END record leave its name length, its name and two of the four
    // type bytes. The description and location are still whole, yet the load must fail.
    const std::string cut = whole.substr(0, whole.size() - 9);
    f.WritePayload(truncated->GetFilename(), cut);
    EXPECT_FALSE(truncated->Load());
    EXPECT_FALSE(truncated->IsLoaded());
    EXPECT_TRUE(truncated->IsPayloadDamaged());
    // Forces the state in which Save would normally write, to show that the damage mark still
    // holds it back. Save asks one question, and after No the file keeps its cut bytes.
    truncated->SetLoaded(true);
    truncated->Modify(true);
    qmDialogAnswerer answers;
    answers.Answer(wxID_NO);
    truncated->Save();
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(cut, qmReadFileBytes(f.dir.File(truncated->GetFilename())));

    // A payload that is gone loads as an empty scrap that is loaded, so what is typed is saved.
    auto missing = f.NewScrap();
    ASSERT_TRUE(wxRemoveFile(f.dir.File(missing->GetFilename())));
    ASSERT_TRUE(missing->Load());
    EXPECT_TRUE(missing->IsLoaded());
    missing->SetLocation(wxT("/typed"));
    missing->Modify(true);
    ASSERT_TRUE(missing->Save());
    EXPECT_EQ(ShortcutPayloadBytes("", "/typed"), qmReadFileBytes(f.dir.File(missing->GetFilename())));
}

TEST(ShortcutScrap, ACancelledSaveKeepsTheTextAndTheModifiedFlag)
{
    ShortcutScrapFixture f;
    auto scrap = f.NewScrap();
    const wxString path = f.dir.File(scrap->GetFilename());
    ASSERT_TRUE(scrap->Load());
    scrap->SetDescription(wxT("not yet saved"));
    scrap->Modify(true);
    ASSERT_TRUE(wxRemoveFile(path));
    // A folder in the payload's place makes the write fail, so Save has to turn to the manager's
    // scripted answers.
    ASSERT_TRUE(wxMkdir(path));
    f.manager.m_saveAnswers = {2};
    EXPECT_FALSE(scrap->Save());
    EXPECT_TRUE(scrap->IsModified());
    EXPECT_TRUE(scrap->IsLoaded());
    // Answer 2 made Save return false and answer 3 makes it return true, but both leave the scrap
    // modified with its text in memory. A true result therefore does not prove that the payload
    // was written.
    f.manager.m_saveAnswers = {3};
    EXPECT_TRUE(scrap->Save());
    EXPECT_TRUE(scrap->IsModified());
    EXPECT_EQ(wxT("not yet saved"), scrap->GetDescription());
    // With the path free again the next Save succeeds and writes the text that survived both
    // failed attempts.
    ASSERT_TRUE(wxRmdir(path));
    EXPECT_TRUE(scrap->Save());
    EXPECT_EQ(ShortcutPayloadBytes("not yet saved", ""), qmReadFileBytes(path));
}

TEST(ShortcutScrap, FindTextAndHtmlReleaseOnlyWhatTheyLoaded)
{
    ShortcutScrapFixture f;
    auto scrap = f.NewScrap(wxT("Docs & more"));
    ASSERT_TRUE(scrap->Load());
    scrap->SetLocation(wxT("https://example.org/?a=1&b=\"2\""));
    scrap->SetDescription(wxT("Fish <and> chips"));
    scrap->Modify(true);
    ASSERT_TRUE(scrap->Save());

    EXPECT_EQ(8, scrap->FindText(wxT("example"), 0));
    EXPECT_FALSE(scrap->IsLoaded());
    // "Fish " fills positions 0 to 4, so the match is at 5. With 1 as the second argument case is
    // ignored; with 0 it counts, and the capitals find nothing.
    EXPECT_EQ(5, scrap->FindText(wxT("<AND>"), 1));
    EXPECT_EQ(-1, scrap->FindText(wxT("<AND>"), 0));
    EXPECT_FALSE(scrap->IsLoaded());

    const std::string html = ShortcutScrapHtml(*scrap);
    // The address appears both as the link target and as its text, so ampersands and quotes must
    // be escaped in both places.
    const std::string address = "https://example.org/?a=1&amp;b=&quot;2&quot;";
    EXPECT_NE(std::string::npos, html.find("<H3>Docs &amp; more</H3>")) << html;
    EXPECT_NE(std::string::npos,
              html.find("<a href=\"" + address + "\" target=\"_new\">" + address + "</a>\r\n<BR>\r\n"))
        << html;
    EXPECT_NE(std::string::npos, html.find("Fish &lt;and&gt; chips")) << html;
    EXPECT_NE(std::string::npos, html.find("<P>\r\n")) << html;
    EXPECT_FALSE(scrap->IsLoaded());

    // Text the user is editing stays where it is.
    ASSERT_TRUE(scrap->Load());
    scrap->SetDescription(wxT("edited"));
    scrap->Modify(true);
    EXPECT_EQ(0, scrap->FindText(wxT("edited"), 0));
    // The HTML itself is of no interest here; the call is made to see that it does not unload a
    // scrap that was loaded before it.
    ShortcutScrapHtml(*scrap);
    EXPECT_TRUE(scrap->IsLoaded());
    EXPECT_EQ(wxT("edited"), scrap->GetDescription());

    // Clone takes the description of an unloaded scrap.
    ASSERT_TRUE(scrap->Save());
    // Clone returns a new object that the caller owns, hence the smart pointer.
    std::unique_ptr<pmDocument> copy(scrap->Clone());
    auto* shortcut = wxDynamicCast(copy.get(), qmShortcutDocument);
    ASSERT_NE(nullptr, shortcut);
    EXPECT_EQ(wxT("edited"), shortcut->GetDescription());
    EXPECT_EQ(scrap->GetLocation(), shortcut->GetLocation());
}

TEST(ShortcutScrap, LaunchOpensDocumentsAndAddressesAndProgramsOnlyWhenTheWriterSaysYes)
{
    qmTempDir dir;
    const wxString document = dir.File(wxT("letter.txt"));
    const wxString program = dir.File(wxT("tool.sh"));
    const wxString launcher = dir.File(wxT("app.desktop"));
    // All files get the same content, so only the name or the execute permission can tell them
    // apart. Each temporary file object closes at the end of its statement, before anything is
    // launched.
    for (const wxString& path : {document, program, launcher})
        wxFFile(path, "w").Write(wxT("#!/bin/sh\n"));
    // A synchronous wxExecute returns the command's exit code, so 0 means the permission is set
    // before the launches begin.
    ASSERT_EQ(0, wxExecute(wxString::Format(wxT("chmod +x %s"), program), wxEXEC_SYNC));

    // Must exist before the first launch, because the checks below read what was asked of the
    // desktop from its list.
    qmRecordingDesktopLauncher recorder;
    wxLogNull quiet;
    EXPECT_TRUE(qmLaunchShortcutLocation(wxT("www.example.org")));
    EXPECT_TRUE(qmLaunchShortcutLocation(wxT("https://example.org/x")));
    EXPECT_TRUE(qmLaunchShortcutLocation(dir.Path()));
    {
        // Declined: nothing starts and nothing more is said.
        qmDialogAnswerer answers;
        // One answer for each launch in this block. The .desktop file is asked about too, although
        // it has no execute permission.
        answers.Answer(wxID_NO).Answer(wxID_NO);
        wxString problem;
        EXPECT_FALSE(qmLaunchShortcutLocation(program, &problem));
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_FALSE(qmLaunchShortcutLocation(launcher));
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(program + wxT(" is a program")));
    }
    // A missing file and a blank location are both refused without leaving a request, which the
    // count of three below confirms.
    EXPECT_FALSE(qmLaunchShortcutLocation(dir.File(wxT("gone.txt"))));
    EXPECT_FALSE(qmLaunchShortcutLocation(wxT("   ")));
    // A reference, not a copy: the same list is checked again further down after two more
    // launches.
    const auto& requests = recorder.GetRequests();
    // Two addresses and the folder. The declined program and launcher left no entry.
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Url, requests[0].kind);
    EXPECT_EQ(wxT("http://www.example.org"), requests[0].args[0]);
    EXPECT_EQ(wxT("https://example.org/x"), requests[1].args[0]);
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, requests[2].kind);
    for (const auto& request : requests)
        EXPECT_NE(qmRecordingDesktopLauncher::Kind::Program, request.kind);

    // Said yes to: the program itself starts, with no arguments, in its own folder; a launcher opens.
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES).Answer(wxID_YES);
        EXPECT_TRUE(qmLaunchShortcutLocation(program));
        EXPECT_TRUE(qmLaunchShortcutLocation(launcher));
    }
    ASSERT_EQ(5u, requests.size());
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Program, requests[3].kind);
    // The list holds the program's path alone, so nothing is passed to it.
    EXPECT_EQ((std::vector<wxString>{program}), std::vector<wxString>(requests[3].args.begin(), requests[3].args.end()));
    EXPECT_EQ(qmRecordingDesktopLauncher::Kind::Document, requests[4].kind);
    EXPECT_EQ(launcher, requests[4].args[0]);
}

TEST(ShortcutScrapView, PanelControlsDropsAndBrowsing)
{
    ShortcutScrapFixture f;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("shortcut"));
    auto* panel = new qmShortcutPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN);
    for (int id : {qmID_SHORTCUT_LAUNCH, qmID_SHORTCUT_LOCATION, qmID_SHORTCUT_BROWSE, qmID_SHORTCUT_DESCRIPTION})
        EXPECT_NE(nullptr, panel->FindWindow(id)) << id;
    EXPECT_EQ(wxT("&Launch"), panel->FindWindow(qmID_SHORTCUT_LAUNCH)->GetLabel());

    // Asks the panel what wxWidgets would ask in idle time. A wxUpdateUIEvent reports disabled
    // until a handler enables it, so a true result must come from the panel.
    auto launchEnabled = [&] {
        wxUpdateUIEvent update(qmID_SHORTCUT_LAUNCH);
        update.SetEventObject(panel->FindWindow(qmID_SHORTCUT_LAUNCH));
        panel->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(launchEnabled());

    auto scrap = f.NewScrap(wxT("Untitled"));
    ASSERT_TRUE(scrap->Load());
    // Clears the flag so that the check after the drop shows that the drop itself marked the scrap
    // as modified.
    scrap->Modify(false);
    panel->SetDocument(scrap.get());
    qmShortCutTarget target(panel);
    // Two files are dropped and the first one is taken. The array copies its strings, so the
    // temporary vector may go afterwards.
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString{2, std::vector<wxString>{wxT("/a/first.odt"), wxT("/b/second")}.data()}));
    EXPECT_EQ(wxT("/a/first.odt"), panel->GetLocationCtrl()->GetValue());
    EXPECT_TRUE(scrap->IsModified());
    EXPECT_TRUE(launchEnabled());

    // An untitled scrap, or one named after its old location, takes the chosen file's name.
    panel->ApplyBrowsedLocation(wxT("/opt/tools/editor"));
    EXPECT_EQ(wxT("editor"), scrap->GetTitle());
    // The title "editor" matches the last part of the old location, so it follows the new one to
    // "viewer". "My own name" differs from "viewer" and is therefore left alone.
    panel->ApplyBrowsedLocation(wxT("/opt/tools/viewer"));
    EXPECT_EQ(wxT("viewer"), scrap->GetTitle());
    scrap->ChangeTitle(wxT("My own name"));
    panel->ApplyBrowsedLocation(wxT("/opt/tools/other"));
    EXPECT_EQ(wxT("My own name"), scrap->GetTitle());
    // The scrap is destroyed at the end of the test while the frame may still await deletion, so
    // the panel must let go of it first.
    panel->SetDocument(nullptr);
    frame->Destroy();
}
