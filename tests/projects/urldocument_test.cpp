#include "projects/urldocument.h"

#include "notetestsupport.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
struct URLNoteFixture
{
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // Address and description are set before InitNew, so the first payload written already holds
    // them. The note comes back unloaded: its address can be read at once, its description after a
    // Load.
    std::unique_ptr<pmURLDocument> NewLink(const wxString& address, const wxString& description)
    {
        auto note = std::make_unique<pmURLDocument>("Link");
        note->SetTypeName("url-document");
        note->SetProject(NoteTestProjectServices::Project());
        note->SetAddress(address);
        note->SetDescription(description);
        note->InitNew();
        return note;
    }
};

// Builds the expected bytes, so the order of the records matters as much as their values. Face
// name, size 10 and family 74 are what a note holds when nobody has set them. The end record
// closes the payload.
std::string URLNoteExpectedPayload(const std::string& description, const std::string& address)
{
    return NoteTestStringRecord("encoding", "utf8") + NoteTestStringRecord("text", description) +
           NoteTestStringRecord("type", "url-document") + NoteTestStringRecord("facename", "") +
           NoteTestLongRecord("pointsize", 10) + NoteTestLongRecord("family", 74) +
           NoteTestStringRecord("url", address) + NoteTestEndRecord();
}
} // namespace

TEST(PmURLDocument, PayloadBytesAndRoundTrip)
{
    URLNoteFixture f;
    auto note =
        f.NewLink(wxString::FromUTF8("https://example.org/caf\xC3\xA9"), wxString::FromUTF8("About caf\xC3\xA9s"));
    EXPECT_EQ("url0001.prl", note->GetFilename());
    const wxString path = f.dir.File("url0001.prl");
    EXPECT_EQ(URLNoteExpectedPayload("About caf\xC3\xA9s", "https://example.org/caf\xC3\xA9"), qmReadFileBytes(path));
    EXPECT_FALSE(note->IsLoaded());
    // InitNew wrote the payload and released the description, much as a save does.
    EXPECT_TRUE(note->GetDescription().empty());
    EXPECT_FALSE(note->GetAddress().empty()) << "the address stays in memory";

    pmURLDocument reread("Link");
    reread.SetProject(NoteTestProjectServices::Project());
    reread.SetFilename("url0001.prl");
    // A size that differs from the stored 10 shows that Load replaces the value, and that 10 is
    // not merely the starting value.
    reread.SetPointSize(99);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(wxString::FromUTF8("About caf\xC3\xA9s"), reread.GetDescription());
    EXPECT_EQ(wxString::FromUTF8("https://example.org/caf\xC3\xA9"), reread.GetAddress());
    EXPECT_EQ(10, reread.GetPointSize());
    EXPECT_EQ(74, reread.GetFamily());
}

TEST(PmURLDocument, TruncatedPayloadIsReportedAndNeverWrittenOver)
{
    URLNoteFixture f;
    const std::string whole = URLNoteExpectedPayload("description", "http://a.example");
    const wxString path = f.dir.File("url0001.prl");
    // Tries each proper beginning of the payload, from the empty file up to one byte short. All of
    // them must fail to load, even a cut that falls exactly between two records, because the end
    // record is then absent.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        qmWriteFileBytes(path, whole.substr(0, cut));
        pmURLDocument note("Link");
        note.SetProject(NoteTestProjectServices::Project());
        note.SetFilename("url0001.prl");
        qmLogCapture log;
        EXPECT_FALSE(note.Load()) << "cut at " << cut;
        EXPECT_FALSE(note.IsLoaded());
        EXPECT_TRUE(note.IsPayloadDamaged());
    }

    // The user typed into the damaged note; saving asks first and No leaves the file alone.
    const std::string damaged = whole.substr(0, whole.size() - 5);
    qmWriteFileBytes(path, damaged);
    pmURLDocument note("Link");
    note.SetProject(NoteTestProjectServices::Project());
    note.SetFilename("url0001.prl");
    {
        qmLogCapture log;
        note.Load();
    }
    note.SetDescription("typed");
    // Set by hand, since the failed load left the note unloaded.
    note.SetLoaded(true);
    note.Modify(true);
    {
        // Answering No makes Save return true with the file untouched. The note stays modified and
        // keeps the typed words, so a later save can ask again.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        EXPECT_TRUE(note.Save());
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    EXPECT_EQ(damaged, qmReadFileBytes(path));
    EXPECT_TRUE(note.IsModified());
    EXPECT_EQ("typed", note.GetDescription());
    {
        // Answering Yes replaces the damaged payload and clears the damaged mark. The fresh note
        // below proves that the new file is complete, since a cut one would not load.
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_YES);
        EXPECT_TRUE(note.Save());
    }
    EXPECT_FALSE(note.IsPayloadDamaged());
    pmURLDocument reread("Link");
    reread.SetProject(NoteTestProjectServices::Project());
    reread.SetFilename("url0001.prl");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ("typed", reread.GetDescription());
}

TEST(PmURLDocument, SearchAddressFirstAndEscapedHtml)
{
    URLNoteFixture f;
    auto note = f.NewLink("http://x.example/?a=1&b=\"2\"", "Notes about <tags>");
    EXPECT_EQ(7, note->FindText("x.EXAMPLE", 1));
    EXPECT_EQ(-1, note->FindText("x.EXAMPLE", 0));
    // "tags" is not in the address, so the description is searched. The offset counts from the
    // start of the description: "Notes about " has 12 characters and "<" is the next, which gives
    // 13. The number alone does not tell which of the two texts matched.
    EXPECT_EQ(13, note->FindText("tags", 0));
    EXPECT_FALSE(note->IsLoaded()) << "released: the search loaded it";

    wxStringOutputStream out;
    wxTextOutputStream text(out);
    note->WriteHtmlBody(text, 0);
    text.Flush();
    // The address is escaped in the link target as well as in the visible text. An unescaped quote
    // would end the href attribute early.
    EXPECT_EQ("<H3>Link</H3>\n"
              "<a href=\"http://x.example/?a=1&amp;b=&quot;2&quot;\" target=\"_new\">"
              "http://x.example/?a=1&amp;b=&quot;2&quot;</a>\n"
              "<br>\nNotes about &lt;tags&gt;<P>\n",
              out.GetString());
    EXPECT_FALSE(note->IsLoaded());

    // Copying an unloaded note still carries its description.
    std::unique_ptr<pmDocument> copy(note->Clone());
    EXPECT_EQ("Notes about <tags>", static_cast<pmURLDocument*>(copy.get())->GetDescription());
}

TEST(PmURLNoteTemplate, AddressTextRule)
{
    struct
    {
        wxString text;
        bool address;
    } cases[] = {
        {"http://example.org", true},
        {"  https://example.org\n", true},
        {"www.example.org\r\n", true},
        {"ftp://files.example", true},
        {"file:///home/me/a.txt", true},
        {"HTTP://EXAMPLE.ORG", false},  // the schemes are compared case-sensitively
        {"example.org", false},
        {"C:\\Documents\\notes.txt", true},
        {"some text with a \\ in it", true},
        {"/home/me/notes.txt", true},
        {"~/notes.txt", true},
        {"/home/me\n/etc", false},
        {"http://" + wxString(143, 'a'), true},  // 150 characters
        {"http://" + wxString(143, 'a') + "b", false},
        {"http://a\nb\nc\n", false},  // three line feeds
        {"http://a\nb\nc", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, pmURLNoteTemplate::IsAddressText(c.text)) << c.text;
}

TEST(PmURLView, PanelOpensAddressesAndKeepsUnsavedText)
{
    URLNoteFixture f;
    auto note = f.NewLink("www.example.org", "about it");
    wxFrame frame(nullptr, wxID_ANY, "links");
    pmURLView view;
    view.SetDocument(note.get());
    note->SetView(&view);
    ASSERT_TRUE(view.CreateWindows(&frame));
    // The note is unloaded at this point, so activating has to load the description before the
    // panel can show it.
    ASSERT_TRUE(view.Activate());
    pmURLPanel* panel = view.GetURLPanel();
    EXPECT_EQ(pmID_URL_ADDRESS, panel->GetAddressCtrl()->GetId());
    EXPECT_EQ(pmID_URL_GO, panel->GetGoButton()->GetId());
    EXPECT_EQ("www.example.org", panel->GetAddressCtrl()->GetValue());
    EXPECT_EQ("about it", panel->GetDescriptionCtrl()->GetValue());
    EXPECT_FALSE(note->IsModified());

    struct
    {
        const char* typed;
        const char* opened;
    } cases[] = {{"www.example.org", "http://www.example.org"},
                 {"file:/home/me/a.html", "file:/home/me/a.html"},
                 {"ftp:host", "ftp:host"},
                 {"https://x.example", "https://x.example"}};
    for (const auto& c : cases)
    {
        // Emptied on each pass, so that a count of one means one address opened by this click.
        f.manager.m_opened.clear();
        // ChangeValue raises no text event; the button has to take the address from the control
        // when it is clicked.
        panel->GetAddressCtrl()->ChangeValue(c.typed);
        qmClickButton(panel, pmID_URL_GO);
        ASSERT_EQ(1u, f.manager.m_opened.size()) << c.typed;
        EXPECT_EQ(c.opened, f.manager.m_opened[0]);
    }
    // An empty address cannot be opened.
    panel->GetAddressCtrl()->ChangeValue("");
    EXPECT_FALSE(view.CanGoToAddress());

    panel->GetDescriptionCtrl()->SetValue("changed words");
    EXPECT_TRUE(note->IsModified());
    // A file where the data folder goes: the folder cannot be made, so every write fails.
    qmWriteFileBytes(f.services.m_folder + "/gone", "a file, not a folder");
    f.services.m_folder += "/gone";
    // Answer 3 goes on without saving. The view is hidden, but the note keeps the changed words
    // and its modified flag.
    f.manager.m_saveAnswers = {3};
    view.Deactivate(true);
    EXPECT_TRUE(note->IsModified());
    EXPECT_EQ("changed words", note->GetDescription());
    // With the folder back, activating shows the words from memory, and the next Deactivate can
    // write them and clear the flag.
    f.services.m_folder = f.dir.Path();
    ASSERT_TRUE(view.Activate());
    EXPECT_EQ("changed words", panel->GetDescriptionCtrl()->GetValue()) << "reactivating keeps the edits";
    view.Deactivate(true);
    EXPECT_FALSE(note->IsModified());
    note->SetView(nullptr);
    view.DestroyWindows();
}
