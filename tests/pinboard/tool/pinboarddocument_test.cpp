// The pinboard document: ".qmp" round trips, old and partial files, damaged files never opened, the save
// sequences through the save-problem dialog, saves interrupted by a killed process, the auto-save copy's
// life, new file names and word lists.
#include "pinboard/labelshape.h"
#include "pinboard/richtextshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/wordlist.h"
#include "dialogs/filesaveproblemdialog.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "values/typedstream.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/ffile.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The running program's settings, as the application provides them.
class PinboardTestSettingsHost : public qmSettingsHost
{
public:
    // The interface is const but callers get a writable pointer, hence the cast. It points into
    // this object, so a test that changes host.settings changes what the document reads at its
    // next call.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    qmSettings settings;
};

// Gives an empty string when the file cannot be opened, so a comparison with expected contents
// fails instead of crashing. A missing file and an empty one look the same here; tests that care
// ask wxFileExists.
std::string PinboardFileBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

void PinboardWriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// The bytes the document would write now, without touching the disk, for comparing with a saved
// file or for cutting up into damaged ones. The check is an EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value.
std::string PinboardDocumentBytes(qmPinboardDocument& document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(document.WriteDocument(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Writes the board's stream alone, without the document block that WriteDocument puts after it, so
// a test can use it as a shorter file or append a block of its own.
std::string PinboardBoardOnlyBytes(wxPinboardData& board)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(board.Write(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Picks the radio button whose window id is the choice. The result is wxID_OK even for ID_CANCEL:
// what the user decided lies in the selected button, not in the dialog's return code.
int PinboardAnswerProblem(wxDialog* dialog, int choice)
{
    if (auto* button = wxDynamicCast(dialog->FindWindow(choice), wxRadioButton))
        button->SetValue(true);
    return wxID_OK;
}

// Runs each test against its own settings, config file and temporary folder, and puts the global
// settings host and config back afterwards. Auto-save starts switched off; a test that needs it
// turns it on before creating its document.
class PinboardDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHost = qmSetSettingsHost(&host);
        host.settings.m_pinboardAutoSave = false;
        host.settings.m_documentDir = dir.Path();
        // The auto-save records go to this file in the temporary folder, not to the config of the
        // user running the tests. wxConfigBase::Set returns the previous object without deleting
        // it, so TearDown can restore it.
        config = new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                  wxCONFIG_USE_LOCAL_FILE);
        previousConfig = wxConfigBase::Set(config);
    }
    void TearDown() override
    {
        // The global pointer is moved back before the delete, so it never refers to a dead object.
        // wxFileConfig writes pending changes when destroyed, which is why it has to go while the
        // temporary folder still exists.
        wxConfigBase::Set(previousConfig);
        delete config;
        qmSetSettingsHost(previousHost);
    }
    // The defaults make a new pinboard. Tests that open a file pass 0 and its path, and must still
    // call OnOpenDocument themselves, since OnCreate alone is not used to load.
    std::unique_ptr<qmPinboardDocument> NewDocument(long flags = wxDOC_NEW, const wxString& path = wxEmptyString)
    {
        auto document = std::make_unique<qmPinboardDocument>();
        EXPECT_TRUE(document->OnCreate(path, flags));
        return document;
    }
    // A pinboard with all five texts, a changed style sheet, a text note and a label.
    void Fill(qmPinboardDocument& document)
    {
        document.SetProjectName(wxT("Name"));
        document.SetProjectDescription(wxT("Description"));
        document.SetProjectCopyright(wxT("(c) me"));
        document.SetProjectAuthor(wxT("Author"));
        document.SetProjectAddress(wxT("Address & more"));
        // A style the tests add themselves, with the font size 21, so finding it after a reload
        // shows that the sheet came from the file. The sheet takes ownership of the definition.
        auto* heading = new wxRichTextParagraphStyleDefinition(wxT("Pinboard Heading"));
        wxRichTextAttr attr;
        attr.SetFontSize(21);
        heading->SetStyle(attr);
        document.GetStyleSheet()->AddParagraphStyle(heading);
        // The order matters to the round trip test, which expects the text note at index 0 and two
        // notes in total. The board takes the shapes over.
        auto* note = new wxRichTextPinboardShape;
        note->SetPlainText(wxT("a note"));
        document.GetBoard().AddShape(note);
        document.GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("tile")));
    }
    // The kind is appended to the key: "Pinboard" reads Files/AutoSaveFilePinboard. An absent
    // record comes back as an empty string, which is how the tests check that it was removed.
    wxString Record(const wxString& kind) const
    {
        return config->Read(wxT("Files/AutoSaveFile") + kind, wxEmptyString);
    }

    qmTempDir dir;
    PinboardTestSettingsHost host;
    qmSettingsHost* previousHost = nullptr;
    wxFileConfig* config = nullptr;
    wxConfigBase* previousConfig = nullptr;
};
} // namespace

TEST_F(PinboardDocumentTest, RoundTripKeepsTextsSheetAndNotes)
{
    auto document = NewDocument();
    Fill(*document);
    const wxString path = dir.File("board.qmp");
    ASSERT_TRUE(document->SaveToFile(path, true));

    // Read into a second document, so nothing left in memory from the first can satisfy the checks
    // below.
    auto opened = NewDocument(0, path);
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_EQ(opened->GetProjectName(), wxT("Name"));
    EXPECT_EQ(opened->GetProjectDescription(), wxT("Description"));
    EXPECT_EQ(opened->GetProjectCopyright(), wxT("(c) me"));
    EXPECT_EQ(opened->GetProjectAuthor(), wxT("Author"));
    EXPECT_EQ(opened->GetProjectAddress(), wxT("Address & more"));
    ASSERT_NE(opened->GetStyleSheet()->FindParagraphStyle(wxT("Pinboard Heading")), nullptr);
    EXPECT_EQ(opened->GetStyleSheet()->FindParagraphStyle(wxT("Pinboard Heading"))->GetStyle().GetFontSize(), 21);
    ASSERT_EQ(opened->GetBoard().GetShapes().GetCount(), 2u);
    EXPECT_EQ(opened->GetBoard().GetShapes().Item(0)->GetText(), wxT("a note"));
    EXPECT_FALSE(opened->IsModified());
    // Writing the opened document again has to reproduce the file byte for byte, which also
    // catches losses in fields that the checks above do not look at.
    EXPECT_EQ(PinboardDocumentBytes(*opened), PinboardFileBytes(path));

    // Emptied contents keep board and sheets.
    opened->DeleteContents();
    EXPECT_EQ(opened->GetProjectName(), wxString());
    EXPECT_EQ(opened->GetBoard().GetShapes().GetCount(), 2u);
}

// Derives good and bad files from two byte strings, a full document and a lone board, and opens
// each through the normal path. Files that open must do so silently; refused ones must show
// exactly one message.
TEST_F(PinboardDocumentTest, OldPartialUnknownAndDamagedFiles)
{
    auto source = NewDocument();
    Fill(*source);
    const std::string whole = PinboardDocumentBytes(*source);
    wxPinboardData boardOnly;
    boardOnly.AddShape(new wxSimpleLabelPinboardShape(wxT("only")));
    const std::string boardBytes = PinboardBoardOnlyBytes(boardOnly);

    // The old tag: a string "pinboard" in place of "pinboard-utf8".
    std::string old = whole;
    // A stored string is a four-byte little-endian length and then its characters: 0x0d is 13, the
    // length of "pinboard-utf8", and 0x08 below fits "pinboard". The explicit count of 4 keeps the
    // zero bytes, at which a plain C string would end.
    const std::string newTag = std::string("\x0d\0\0\0", 4) + "pinboard-utf8";
    // Stops the test if the stream does not begin with this tag, because the replacement below
    // would then overwrite something else and the case would prove nothing.
    ASSERT_EQ(old.compare(0, newTag.size(), newTag), 0);
    old.replace(0, newTag.size(), std::string("\x08\0\0\0", 4) + "pinboard");
    // An unknown document record before the others.
    std::string unknown = boardBytes;
    {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        // The unknown record stands before "name", so reading "Later" shows that the reader
        // stepped over its value exactly and went on with the next record. The end marker closes
        // the block.
        WriteVariantRecord(wxString(wxT("?")), wxT("from-the-future"), out, data);
        WriteVariantRecord(wxString(wxT("Later")), wxT("name"), out, data);
        wxWriteVariantEnd(out, data);
        std::string block(static_cast<size_t>(out.GetSize()), '\0');
        out.CopyTo(block.data(), block.size());
        unknown += block;
    }
    // A null message means that the file opens. Name and note count are compared for those rows
    // alone; in the refused rows they are fillers.
    struct Case
    {
        const char* label;
        std::string bytes;
        bool opens;
        const char* message;
        const char* name;
        size_t notes;
    };
    // The last row is a well-formed string, length 5 and "hello", so it is refused for its wrong
    // tag and not for being cut short. That gives a different message from the two truncated rows.
    const Case cases[] = {
        {"old tag", old, true, nullptr, "Name", 2},
        {"board stream only", boardBytes, true, nullptr, "", 1},
        {"unknown record skipped", unknown, true, nullptr, "Later", 1},
        {"truncated in the document block", whole.substr(0, whole.size() - 20), false,
         "Sorry, this pinboard file is damaged and cannot be opened.", "", 0},
        {"truncated in the board", whole.substr(0, boardBytes.size() / 2), false,
         "Sorry, this pinboard file is damaged and cannot be opened.", "", 0},
        {"not a pinboard", std::string("\x05\0\0\0hello", 9), false, "Sorry, this is not a valid pinboard  file.", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxString path = dir.File(wxString(c.label) + ".qmp");
        PinboardWriteBytes(path, c.bytes);
        auto document = NewDocument(0, path);
        // Answers the message box, which would otherwise wait for a user, and records what was
        // shown. It is made anew for each case, so the counts start at zero.
        qmDialogAnswerer answerer;
        answerer.SetFallback(wxID_OK);
        EXPECT_EQ(document->OnOpenDocument(path), c.opens);
        if (c.message)
        {
            ASSERT_EQ(answerer.GetShownCount(), 1u);
            EXPECT_EQ(answerer.GetShown()[0].message, wxString(c.message) + "\n" + path);
            continue;
        }
        EXPECT_EQ(answerer.GetShownCount(), 0u);
        EXPECT_EQ(document->GetProjectName(), wxString(c.name));
        EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), c.notes);
        // Holds for the board-only stream too: whatever the file brings, an opened document must
        // end up with a sheet that has the "Normal" style.
        ASSERT_NE(document->GetStyleSheet(), nullptr);
        EXPECT_NE(document->GetStyleSheet()->FindParagraphStyle(wxT("Normal")), nullptr);
    }

    // A file that does not exist is reported as one that cannot be opened, not as a damaged one.
    auto missing = NewDocument(0, dir.File("missing.qmp"));
    qmDialogAnswerer answerer;
    answerer.SetFallback(wxID_OK);
    EXPECT_FALSE(missing->OnOpenDocument(dir.File("missing.qmp")));
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Sorry, cannot open this pinboard file.\n" + dir.File("missing.qmp"));
}

// Takes one document through cancel, continue, try again and save elsewhere. The steps build on
// each other: the file mode, the old contents and the auto-save copy left by one step are what the
// next one starts from.
TEST_F(PinboardDocumentTest, SaveSequencesThroughTheProblemDialog)
{
    host.settings.m_pinboardAutoSave = true;
    auto document = NewDocument();
    Fill(*document);
    const wxString path = dir.File("board.qmp");
    document->SetFilename(path, false);
    ASSERT_TRUE(document->AutoSave(true));
    const wxString autoSave = document->GetAutoSavePath();
    EXPECT_EQ(autoSave, dir.File("board-autosave.qmp"));
    EXPECT_EQ(Record(wxT("Pinboard")), autoSave);

    // A read-only target fails at once; cancel keeps the document modified.
    PinboardWriteBytes(path, "the old pinboard");
    // Taking away the write permission is what brings up the problem dialog. The old text in the
    // file is looked for later in the backup.
    chmod(path.fn_str(), 0444);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetId(), 25800);
        EXPECT_EQ(dialog->GetTitle(), "File Saving Problem");
        return PinboardAnswerProblem(dialog, wxFileSaveProblemDialog::ID_CANCEL);
    });
    // Set just before the save, so that finding the flag still set afterwards shows that the
    // cancelled save did not clear it.
    document->Modify(true);
    EXPECT_FALSE(document->OnSaveDocument(path));
    EXPECT_TRUE(document->IsModified());

    // Continue anyway: nothing written, so the work stays modified and its auto-save copy stays.
    answerer.Answer([](wxDialog* dialog) { return PinboardAnswerProblem(dialog, wxFileSaveProblemDialog::ID_CONTINUE); });
    // The target is still read-only from the step before. Continuing returns false just as
    // cancelling does, so a caller does not take the work for saved.
    EXPECT_FALSE(document->OnSaveDocument(path));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(wxFileExists(autoSave));
    EXPECT_EQ(Record(wxT("Pinboard")), autoSave);

    // Try again after the target became writable.
    answerer.Answer([&](wxDialog* dialog) {
        // Runs while the dialog is up, after the first attempt has failed. The chmod to 0444
        // further down therefore happens earlier than this one, in spite of its place in the code.
        chmod(path.fn_str(), 0644);
        return PinboardAnswerProblem(dialog, wxFileSaveProblemDialog::ID_TRY_AGAIN);
    });
    chmod(path.fn_str(), 0444);
    EXPECT_TRUE(document->OnSaveDocument(path));
    EXPECT_FALSE(document->IsModified());
    // The backup must hold what the file contained before this save, and the file itself exactly
    // what the document writes now.
    EXPECT_EQ(PinboardFileBytes(path + ".bak"), "the old pinboard");
    EXPECT_EQ(PinboardFileBytes(path), PinboardDocumentBytes(*document));
    // Saved with auto-save on: the copy and its record go.
    EXPECT_FALSE(wxFileExists(autoSave));
    EXPECT_EQ(Record(wxT("Pinboard")), wxString());

    // Another location.
    chmod(path.fn_str(), 0444);
    const wxString elsewhere = dir.File("elsewhere.qmp");
    // Types the new path into the dialog's field before choosing the button that goes with it.
    answerer.Answer([&](wxDialog* dialog) {
        if (auto* field = wxDynamicCast(dialog->FindWindow(wxFileSaveProblemDialog::ID_NEW_LOCATION), wxTextCtrl))
            field->SetValue(elsewhere);
        PinboardAnswerProblem(dialog, wxFileSaveProblemDialog::ID_SAVE_ELSEWHERE);
        // Moves the controls' values into the data bound to them. In wx the standard OK handler
        // does this; here the answer returns wxID_OK itself, so it makes the transfer first.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    });
    document->Modify(true);
    EXPECT_TRUE(document->OnSaveDocument(path));
    // The document now belongs to the new place: its name and title follow, so a later plain save
    // goes there and not back to the read-only file.
    EXPECT_EQ(document->GetFilename(), elsewhere);
    EXPECT_EQ(document->GetTitle(), "elsewhere.qmp") << "the windows would go on naming the old file";
    EXPECT_TRUE(wxFileExists(elsewhere));
    // Each dialog had an answer waiting for it; an extra one during the saves above would be
    // counted here.
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    chmod(path.fn_str(), 0644);

    // No temporary file is left anywhere, and saving without a backup makes none.
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files)
        EXPECT_FALSE(file.Contains(wxT(".tmp"))) << file;
    // The second argument asks for a backup; with false no ".bak" file may appear.
    EXPECT_TRUE(document->SaveToFile(dir.File("plain.qmp"), false));
    EXPECT_FALSE(wxFileExists(dir.File("plain.qmp.bak")));
}

TEST_F(PinboardDocumentTest, AutoSaveFollowsTheDocumentsLife)
{
    host.settings.m_pinboardAutoSave = true;
    // With "unnamed" and "unnamed1" taken, the next free name is unnamed2.qmp. The contents of
    // these files play no part, just their existence.
    PinboardWriteBytes(dir.File("unnamed.qmp"), "x");
    PinboardWriteBytes(dir.File("unnamed1.qmp"), "x");
    auto document = NewDocument();
    EXPECT_EQ(document->GetFilename(), dir.File("unnamed2.qmp"));
    EXPECT_TRUE(document->IsModified());
    // No copy of a board nobody touched; written and recorded once the writer changed something.
    const wxString autoSave = dir.File("unnamed2-autosave.qmp");
    EXPECT_FALSE(wxFileExists(autoSave));
    // A new board reports itself modified and untouched at the same time. The second state is what
    // keeps an empty board from getting an auto-save copy.
    EXPECT_TRUE(document->IsUntouched());
    EXPECT_EQ(Record(wxT("Pinboard")), wxString());
    // The shape is added directly and not through a command, so the test also sets the board's
    // modified flag, as an edit would.
    document->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("work")));
    document->GetBoard().SetModified(true);
    EXPECT_FALSE(document->IsUntouched());
    ASSERT_TRUE(document->AutoSave(true));
    EXPECT_EQ(Record(wxT("Pinboard")), autoSave);
    // A second record names the file that the copy belongs to, so a recovery can tell which
    // pinboard it has found. It holds the document's own name, not that of the copy.
    EXPECT_EQ(config->Read(wxT("Files/AutoSaveForPinboard"), wxEmptyString), dir.File("unnamed2.qmp"));

    // A crash leaves both: a new document reads the copy whole.
    auto recovered = NewDocument(0, autoSave);
    EXPECT_TRUE(recovered->OnOpenDocument(autoSave));

    // Closing removes file and record, and the temporary file a killed save of the copy left.
    const wxString killed = dir.File(".unnamed2-autosave.qmp.tmp-K1l2d3");
    PinboardWriteBytes(killed, "half");
    ASSERT_TRUE(qmBackdateFile(killed));
    EXPECT_TRUE(document->OnCloseDocument());
    EXPECT_FALSE(wxFileExists(autoSave));
    EXPECT_FALSE(wxFileExists(killed));
    EXPECT_EQ(Record(wxT("Pinboard")), wxString());

    // Either modified flag alone makes the document modified.
    auto flags = NewDocument();
    // A new document starts modified, so its flag is cleared first. The check that follows shows
    // that the board's own flag was not set either, which leaves SetModified as the sole cause of
    // the next result.
    flags->Modify(false);
    EXPECT_FALSE(flags->IsModified());
    flags->GetBoard().SetModified(true);
    EXPECT_TRUE(flags->IsModified());

    // With no documents folder set, new pinboards go to the user's documents folder, never the root.
    host.settings.m_documentDir.clear();
    host.settings.m_pinboardAutoSave = false;
    auto rootless = NewDocument();
    EXPECT_FALSE(rootless->GetFilename().StartsWith(wxT("/unnamed")));
    EXPECT_TRUE(rootless->GetFilename().EndsWith(wxT(".qmp")));
}

// Kills a process that saves over and over, then opens the file it leaves. Either the previous or
// the next version is acceptable, but it must load as a whole.
TEST_F(PinboardDocumentTest, AKilledSaveLeavesTheOldOrTheNewFileWhole)
{
    const wxString path = dir.File("board.qmp");
    auto document = NewDocument();
    Fill(*document);
    document->SetProjectName(wxT("version 0"));
    // Puts a complete file in place before the first round, so there is an old version to fall
    // back on from the start.
    ASSERT_TRUE(document->SaveToFile(path, true));
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        // The child sends one byte after each finished save, which lets the parent wait for a
        // known number of saves before it kills.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            for (int i = 1;; ++i)
            {
                document->SetProjectName(wxString::Format(wxT("version %d"), i));
                // Adds 20 labels when i is 1, 40 when it is 2 and none when it is 3, then repeats.
                // The versions differ in length, so a mixture of two would not load. The labels
                // exist in the child's copy of the document; the parent's stays as it was.
                for (int n = 0; n < 20 * (i % 3); ++n)
                    document->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("grow")));
                document->SaveToFile(path, true);
                const char tick = 1;
                // _exit ends the child without running gtest's shutdown or the destructors of
                // objects copied from the parent, which would otherwise clean up the shared
                // temporary folder.
                if (write(pipeEnds[1], &tick, 1) != 1)
                    _exit(0);
            }
        }
        // With its own write end closed, the parent's read returns 0 if the child dies early, and
        // the test fails instead of blocking for ever.
        close(pipeEnds[1]);
        char tick = 0;
        // Waits for 1, 4, 7, 10, 13 and 16 saves in the six rounds. The child is already busy with
        // its next save when the signal comes, so the rounds interrupt it at different points.
        for (int i = 0; i < 1 + round * 3; ++i)
            ASSERT_EQ(read(pipeEnds[0], &tick, 1), 1);
        // SIGKILL cannot be caught, so no clean-up code runs in the child. Waiting for it
        // afterwards makes sure that it has stopped writing before the file is read.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);

        auto reread = NewDocument(0, path);
        qmDialogAnswerer answerer;
        ASSERT_TRUE(reread->OnOpenDocument(path));
        // The number is left open because the kill may come before or after the new file takes the
        // old one's place.
        EXPECT_TRUE(reread->GetProjectName().StartsWith(wxT("version ")));
    }
}

TEST_F(PinboardDocumentTest, WordListsAndWordTiles)
{
    const wxString lists = dir.File("lists");
    wxFileName::Mkdir(lists, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString absolute = lists + "/colours.txt";
    // Holds a byte order mark, both kinds of line ending, an empty line, a repeated word and a
    // letter beyond ASCII. Five words result: the mark is not part of "red", the empty line counts
    // as a word, and the final newline adds none.
    PinboardWriteBytes(absolute, "\xEF\xBB\xBFred\r\n\ngreen\nred\nbl\xC3\xBC\n");
    qmWordListDocument list;
    ASSERT_TRUE(list.Load(absolute));
    EXPECT_EQ(list.GetFilePath(), absolute);
    EXPECT_EQ(list.GetWords(), wxArrayString(wxSplit(wxString::FromUTF8("red,,green,red,bl\xC3\xBC"), ',')));
    // Removal is case-sensitive, so "Red" changes nothing. Then "red" takes out the first match
    // and leaves the later one, which gives four words beginning with the empty one.
    list.RemoveWord(wxT("Red"));
    list.RemoveWord(wxT("red"));
    EXPECT_EQ(list.GetWords(), wxArrayString(wxSplit(wxString::FromUTF8(",green,red,bl\xC3\xBC"), ',')));
    list.AddWord(wxT("last"));
    ASSERT_TRUE(list.Save(absolute));
    qmWordListDocument again;
    ASSERT_TRUE(again.Load(absolute));
    EXPECT_EQ(again.GetWords(), list.GetWords());
    // A missing file keeps the words; a list that cannot be written says so.
    EXPECT_FALSE(again.Load(lists + "/missing.txt"));
    EXPECT_EQ(again.GetWords(), list.GetWords());
    // The path lies under /proc, where Linux lets nobody create folders or files, so the save
    // fails whichever user runs the test.
    EXPECT_FALSE(again.Save(dir.File("no/such/folder/\1/x.txt").Prepend("/proc/")));
    // A relative name lives in the user's "WordLists" folder.
    EXPECT_TRUE(qmWordListDocument::ResolveWordListPath(wxT("names.txt")).EndsWith(wxT("/WordLists/names.txt")));

    auto document = NewDocument();
    wxPinboardShapes added;
    // The file now holds an empty word, "green", "red", the accented word and "last". The empty
    // word gets a tile as well, which makes five and puts "green" at index 1.
    ASSERT_TRUE(document->AddWordTiles(absolute, added));
    ASSERT_EQ(added.GetCount(), 5u);
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 5u);
    EXPECT_EQ(static_cast<wxSimpleLabelPinboardShape*>(added.Item(1))->GetLabelText(), wxT("green"));
    wxCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_NE(processor->GetCurrentCommand(), nullptr);
    EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Add Word Tiles");
    // All five tiles belong to one command, so a single undo takes them away together and a single
    // redo brings them back.
    processor->Undo();
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 0u);
    processor->Redo();
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 5u);
    wxPinboardShapes none;
    EXPECT_FALSE(document->AddWordTiles(lists + "/missing.txt", none));
}
