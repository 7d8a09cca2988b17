#include "projects/textnote.h"

#include "notetestsupport.h"
#include "projects/notepayload.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

#include <memory>

namespace
{
// The folder is declared first because the services are built from its path, and members are set
// up in order of declaration. Notes are created after the fixture in each test, so they are
// destroyed before it.
struct TextNoteFixture
{
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // A note made new inside the stand-in project: its payload exists and it is unloaded.
    std::unique_ptr<pmTextNoteDocument> NewNote(const wxString& title = "Note")
    {
        // The project is set before InitNew, because InitNew creates the payload in that project's
        // folder and gives the note its filename.
        auto note = std::make_unique<pmTextNoteDocument>(title);
        note->SetProject(NoteTestProjectServices::Project());
        note->InitNew();
        return note;
    }
};

// Collects the HTML body in memory as UTF-8 bytes. The text stream is flushed before the string is
// read, so that nothing is left in a buffer.
std::string TextNoteHtmlBody(pmDocument& document)
{
    wxStringOutputStream out;
    wxTextOutputStream text(out);
    document.WriteHtmlBody(text, 0);
    text.Flush();
    return out.GetString().utf8_string();
}
} // namespace

TEST(PmTextNote, NewNoteHasEmptyPayloadAndSavesTextByteForByte)
{
    TextNoteFixture f;
    auto note = f.NewNote();
    EXPECT_EQ("doc-0001.txt", note->GetFilename());
    const wxString path = f.dir.File("doc-0001.txt");
    EXPECT_EQ("", qmReadFileBytes(path));
    ASSERT_EQ(1u, f.services.m_added.size());
    EXPECT_EQ(path, f.services.m_added[0]);
    EXPECT_EQ(path, f.services.m_unscheduled.at(0));
    EXPECT_FALSE(note->IsLoaded());
    EXPECT_FALSE(note->IsModified());
    EXPECT_EQ("text-document", note->GetTypeName());

    // UTF-8 without a byte-order mark; CR LF and lone CR stay as they are.
    const wxString text = wxString::FromUTF8("Caf\xC3\xA9\r\nline\rend\n");
    ASSERT_TRUE(note->Load());
    note->SetText(text);
    note->Modify(true);
    ASSERT_TRUE(note->Save());
    EXPECT_EQ("Caf\xC3\xA9\r\nline\rend\n", qmReadFileBytes(path));
    // A successful save with no view releases the words: the flag goes off and GetText is empty
    // until the next Load. Code that needs the text after a save must load it again.
    EXPECT_FALSE(note->IsLoaded());
    EXPECT_TRUE(note->GetText().empty());

    ASSERT_TRUE(note->Load());
    EXPECT_EQ(text, note->GetText());
    // No temporary file is left beside the payload.
    wxArrayString files;
    // Hidden files are listed too, so a temporary file with a leading dot would also raise the
    // count above the one payload.
    wxDir::GetAllFiles(f.dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(1u, files.size());
}

TEST(PmTextNote, MissingPayloadReadsEmptyAndIsRecreatedOnSave)
{
    TextNoteFixture f;
    auto note = f.NewNote();
    const wxString path = f.dir.File("doc-0001.txt");
    wxRemoveFile(path);
    // A stale temporary file of an earlier run does not stop the save.
    qmWriteFileBytes(path + ".tmp", "stale");
    // Words put in before the load show that Load replaces them with empty text when the payload
    // is gone, and does not leave old words behind.
    note->SetText("left over");
    EXPECT_TRUE(note->Load());
    EXPECT_TRUE(note->GetText().empty());
    EXPECT_FALSE(note->IsLoaded()) << "a missing payload leaves the loaded flag as it was";

    // The flag is set by hand because loading a missing payload left it off. The save then creates
    // the file anew.
    note->SetLoaded(true);
    note->SetText("again");
    ASSERT_TRUE(note->Save());
    EXPECT_EQ("again", qmReadFileBytes(path));
    EXPECT_FALSE(wxFileExists(path + ".tmp"));
}

TEST(PmTextNote, FailedSaveKeepsTextForEveryAnswer)
{
    TextNoteFixture f;
    auto note = f.NewNote();
    const wxString goodFolder = f.services.m_folder;
    note->Load();
    note->SetText("precious words");
    note->Modify(true);
    // A file where the data folder goes: the folder cannot be made, so every write fails.
    qmWriteFileBytes(goodFolder + "/gone", "a file, not a folder");
    f.services.m_folder = goodFolder + "/gone";

    // The answers are used up in order. The first write fails and 1 tries again; the second write
    // fails and 2 gives up, so Save returns false after asking twice.
    f.manager.m_saveAnswers = {1, 2};  // try again, then cancel
    EXPECT_FALSE(note->Save());
    EXPECT_EQ(2u, f.manager.m_askedPaths.size());
    EXPECT_TRUE(note->IsLoaded());
    EXPECT_TRUE(note->IsModified());
    EXPECT_EQ("precious words", note->GetText());

    // Answer 3 makes Save return true although nothing was written. A true result therefore means
    // that the caller may go on, not that the words are on disk; the modified flag, still set,
    // tells the difference.
    f.manager.m_saveAnswers = {3};  // continue anyway
    EXPECT_TRUE(note->Save());
    EXPECT_TRUE(note->IsLoaded());
    EXPECT_TRUE(note->IsModified());
    EXPECT_EQ("precious words", note->GetText());

    // With the folder back, the same words that survived both failures are written without a
    // further question, and the modified flag is cleared at last.
    f.services.m_folder = goodFolder;
    EXPECT_TRUE(note->Save());
    EXPECT_EQ("precious words", qmReadFileBytes(f.dir.File("doc-0001.txt")));
    EXPECT_FALSE(note->IsModified());
}

TEST(PmTextNote, FindTextAndHtmlReleaseOnlyWhatTheyLoaded)
{
    TextNoteFixture f;
    auto note = f.NewNote();
    note->Load();
    note->SetText("Hello WORLD & <friends>");
    note->Modify(true);
    note->Save();

    // Results are zero-based offsets, or -1 when nothing matches. "WORLD" follows the six
    // characters of "Hello ", hence 6. Flag 1 ignores case: "world" gives -1 with flags 0 and 6
    // with flags 1.
    struct
    {
        const char* text;
        int flags;
        long expected;
    } cases[] = {{"WORLD", 0, 6}, {"world", 0, -1}, {"world", 1, 6}, {"absent", 1, -1}};
    // The save above released the note, so each search starts unloaded, has to load the text
    // itself and must put the note back as it found it.
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, note->FindText(c.text, c.flags)) << c.text << " flags " << c.flags;
        EXPECT_FALSE(note->IsLoaded()) << "loaded by the search, released after it";
    }

    // Edited text that is not saved yet stays in memory.
    note->Load();
    note->SetText("unsaved edit");
    note->Modify(true);
    // In "unsaved edit" the match starts after "un", at offset 2. The saved file holds other
    // words, so this result also shows that the search used the text in memory and did not reload
    // the payload.
    EXPECT_EQ(2, note->FindText("saved", 0));
    EXPECT_EQ("unsaved edit", note->GetText());
    EXPECT_TRUE(note->IsLoaded());

    // Saving releases the note again, so the HTML export below has to load the words and release
    // them afterwards.
    note->Save();
    EXPECT_EQ("<H3>Note</H3>\nunsaved edit", TextNoteHtmlBody(*note));
    EXPECT_FALSE(note->IsLoaded());

    // A note outside any project holds its only copy: never released.
    pmTextNoteDocument loose("Loose");
    // Without a project there is no payload to read the words back from, so releasing them after
    // the search would lose them.
    loose.SetText("only copy");
    loose.SetLoaded(true);
    EXPECT_EQ(0, loose.FindText("only", 0));
    EXPECT_EQ("only copy", loose.GetText());
}

TEST(PmTextNote, AttributesAndClones)
{
    TextNoteFixture f;
    auto note = f.NewNote("Chapter");
    wxList attributes;
    // Makes the list delete the variants that WriteAttributes puts in it when the list is
    // destroyed.
    attributes.DeleteContents(true);
    note->WriteAttributes(attributes);
    wxArrayString names;
    for (wxObject* object : attributes)
        names.Add(static_cast<wxVariant*>(object)->GetName());
    // Stops the test before the subtractions below: with fewer than four names the unsigned size
    // would wrap round to a huge index. The four are counted from the end, so attributes written
    // ahead of them do not matter.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ("facename", names[names.size() - 4]);
    EXPECT_EQ("pointsize", names[names.size() - 3]);
    EXPECT_EQ("family", names[names.size() - 2]);
    EXPECT_EQ("insertionpoint", names[names.size() - 1]);

    pmTextNoteDocument read;
    wxVariant face(wxString("Courier New"), "facename"), size(12L, "pointsize"), family(75L, "family"),
        caret(7L, "insertionpoint"), colour(wxString("red"), "colour");
    EXPECT_TRUE(read.ReadAttributes(face));
    EXPECT_TRUE(read.ReadAttributes(size));
    EXPECT_TRUE(read.ReadAttributes(family));
    EXPECT_TRUE(read.ReadAttributes(caret));
    // An attribute name the note does not know is answered with false.
    EXPECT_FALSE(read.ReadAttributes(colour));
    EXPECT_EQ("Courier New", read.GetFaceName());
    EXPECT_EQ(12, read.GetPointSize());
    EXPECT_EQ(75, read.GetFamily());
    EXPECT_EQ(7, read.GetInsertionPoint());

    note->Load();
    note->SetText("body");
    note->Modify(true);
    note->Save();
    std::unique_ptr<pmDocument> copy(note->Clone());
    auto* copied = wxDynamicCast(copy.get(), pmTextNoteDocument);
    ASSERT_TRUE(copied);
    EXPECT_EQ("body", copied->GetText()) << "an unloaded note is loaded to be copied";
    // An ordinary copy has no filename, so that two notes do not share one payload.
    EXPECT_TRUE(copied->GetFilename().empty());

    // While documents are being moved the clone keeps the filename, and so stays tied to the
    // existing payload. The mode is switched off again straight after the clone.
    f.manager.SetMovingDocuments(true);
    std::unique_ptr<pmDocument> moved(note->Clone());
    f.manager.SetMovingDocuments(false);
    EXPECT_EQ("doc-0001.txt", moved->GetFilename());
}

TEST(PmNotePayload, ClipboardTitleRule)
{
    const wxString fifty(50, 'a');
    // The title is the first line that is not blank, with the spaces around it removed. Fifty
    // letters are cut to 40 plus "...", while exactly 40 stay whole. A lone carriage return ends a
    // line as well, so "one\rtwo" gives "one".
    struct
    {
        wxString text;
        wxString title;
    } cases[] = {
        {"  short title  ", "short title"},
        {"\n\n  after blank lines\nsecond", "after blank lines"},
        {fifty + "\nline two\nline three", wxString(40, 'a') + "..."},
        {wxString(40, 'b'), wxString(40, 'b')},
        {"\r\nword", "word"},
        {"one\rtwo", "one"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title, pmClipboardNoteTitle(c.text)) << c.text;
}

TEST(PmTextNoteView, EditsSurviveCancelledAndSkippedSaves)
{
    TextNoteFixture f;
    auto note = f.NewNote();
    wxFrame frame(nullptr, wxID_ANY, "notes");
    pmTextNoteView view;
    view.SetDocument(note.get());
    note->SetView(&view);
    ASSERT_TRUE(view.CreateWindows(&frame));
    pmTextNoteCtrl* control = view.GetTextCtrl();
    ASSERT_TRUE(control);
    EXPECT_EQ(pmID_NOTE_TEXT, control->GetId());

    // Activating loads the note and fills the control, which must not count as an edit.
    ASSERT_TRUE(view.Activate());
    EXPECT_FALSE(note->IsModified());
    control->SetValue("typed by the user");  // raises the text event, as typing does
    EXPECT_TRUE(note->IsModified());

    const wxString goodFolder = f.services.m_folder;
    // A file where the data folder goes: the folder cannot be made, so every write fails.
    qmWriteFileBytes(goodFolder + "/gone", "a file, not a folder");
    f.services.m_folder = goodFolder + "/gone";
    // Answer 2 cancels the save. Deactivate has already passed the typed words to the note, so
    // they survive there, loaded and modified, although the control is emptied.
    f.manager.m_saveAnswers = {2};
    view.Deactivate(true);
    EXPECT_TRUE(note->IsModified());
    EXPECT_TRUE(note->IsLoaded());
    EXPECT_EQ("typed by the user", note->GetText());
    EXPECT_TRUE(control->IsEmpty());

    // A later save while the view is hidden must not take the empty control for the text.
    f.manager.m_saveAnswers = {3};
    note->Save();
    EXPECT_EQ("typed by the user", note->GetText());

    f.services.m_folder = goodFolder;
    // Activating again shows the words still held in memory. Reading the payload here would
    // replace them with the older, empty file.
    ASSERT_TRUE(view.Activate());
    EXPECT_EQ("typed by the user", control->GetValue());
    EXPECT_TRUE(note->IsModified());
    view.Deactivate(true);
    EXPECT_EQ("typed by the user", qmReadFileBytes(f.dir.File("doc-0001.txt")));
    EXPECT_FALSE(note->IsModified());
    EXPECT_FALSE(note->IsLoaded());

    // Shown again: the caret goes where it was and saving twice writes the view's text twice.
    ASSERT_TRUE(view.Activate());
    control->SetValue("second");
    note->Save();
    EXPECT_EQ("second", qmReadFileBytes(f.dir.File("doc-0001.txt")));
    // ChangeValue raises no text event, so the note hears nothing of this edit. Save must
    // therefore fetch the words from the visible control.
    control->ChangeValue("third");
    note->Save();
    EXPECT_EQ("third", qmReadFileBytes(f.dir.File("doc-0001.txt")));
    view.Deactivate(true);
    // The note lets go of the view before the windows are destroyed, as the view is a local that
    // ends before the note does.
    note->SetView(nullptr);
    view.DestroyWindows();
}
