/*
 * Takes documents through creating, saving, autosaving, opening, emptying, closing and registering
 * with a document manager, and checks the outcome on real files in a temporary folder. A fake
 * services object puts itself in place of the application's services, answers questions from
 * preset fields and records what it was asked. Tests create it before their documents, so that it
 * is there for every call a document makes. Many tests are one long sequence in which later steps
 * rely on the files, settings and answers left by earlier ones.
 */
#include "modelfixtures.h"
#include "projectfixtures.h"

#include "dialogs/filesaveproblemdialog.h"
#include "outline/model/documentservices.h"
#include "support/dialoganswerer.h"
#include "support/fulldisk.h"
#include "support/tempdir.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dir.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
// Records what the document asks of the application.
class FakeDocumentServices : public qmPlotweaveDocumentServices
{
public:
    // Swaps this object in for the global services and keeps the one it displaced, which the
    // destructor puts back. Two instances must therefore be destroyed in the reverse order of
    // their making, as locals are.
    FakeDocumentServices() { m_previous = qmSetPlotweaveDocumentServices(this); }
    ~FakeDocumentServices() override { qmSetPlotweaveDocumentServices(m_previous); }

    wxString GetAppTitle() const override { return "Quillmere Test"; }
    wxString GetUserDataDir() const override { return m_dataDir; }
    wxString MakeNewProjectFilename(const wxString& name) const override { return m_documents + "/" + name + ".pvk"; }
    void WriteSettingString(const wxString& key, const wxString& value) override { m_written[key] = value; }
    void SetAutoSaveRecord(bool clear, const wxString& autoSavePath, const wxString& documentPath,
                           const wxString& toolName) override
    {
        m_recordCalls++;
        m_recordTool = toolName;
        // An empty record means that none is held. Otherwise both paths are joined by a bar, so
        // one comparison checks them together, as in "Tale-autosave.pvk|Tale.pvk" with the folders
        // in front.
        if (clear)
            m_record.clear();
        else
            m_record = autoSavePath + "|" + documentPath;
    }
    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow*) override
    {
        m_messages.push_back(caption + ": " + message);
        // Only a yes/no question gets the preset answer, which starts as No; a plain notice gets
        // OK. A test that expects a Yes has to set it first.
        return (style & wxYES_NO) ? m_answer : wxOK;
    }
    bool ShowSheetPropertiesDialog(qmPlotweaveDocument*, qmPlotweaveSheet*, wxWindow*, const wxString& title) override
    {
        // Kept before the answer is given, so a test can tell which dialog ran even when it was
        // cancelled.
        m_dialogTitle = title;
        return m_acceptDialog;
    }
    bool RunNewProjectWizard(qmPlotweaveDocument* document, wxWindow*) override
    {
        m_wizardRuns++;
        // The name is set whatever the answer is, and the new project's file name is later built
        // from it.
        document->SetProjectName("Wizard Tale");
        return m_acceptDialog;
    }
    void AddToFavourites(const wxString& path) override { m_favourites.push_back(path); }
    bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument*, wxWindow*, bool) override
    {
        // Writes no file: the test learns only that the export was asked for and with which path.
        m_exported = path;
        return true;
    }

    wxString m_dataDir = "/nonexistent/data";
    wxString m_documents;
    std::map<wxString, wxString> m_written;
    wxString m_record;
    wxString m_recordTool;
    int m_recordCalls = 0;
    std::vector<wxString> m_messages;
    int m_answer = wxNO;
    bool m_acceptDialog = true;
    wxString m_dialogTitle;
    int m_wizardRuns = 0;
    std::vector<wxString> m_favourites;
    wxString m_exported;

private:
    // Not owned, only remembered for the destructor.
    qmPlotweaveDocumentServices* m_previous;
};

// A document on the heap, prepared as the framework prepares an opened one.
std::unique_ptr<qmPlotweaveDocument> LifecycleDocument()
{
    std::unique_ptr<qmPlotweaveDocument> document(new qmPlotweaveDocument);
    // Gives the document its first sheet and level, which some tests use without building the
    // fixture. The tests of OnCreate start from a bare document instead.
    document->InitNewContents(0);
    return document;
}

// Lists the bare names in a folder without going into subfolders. Hidden files count too, so a
// temporary file with a leading dot would show up as an extra name.
wxArrayString LifecycleFolderFiles(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (wxString& file : files)
        file = wxFileName(file).GetFullName();
    // The directory gives its files in no fixed order, and the callers compare the whole list.
    files.Sort();
    return files;
}

// Picks one of the save problem dialog's radio buttons and closes it with OK. Even giving up is
// done this way: the choice lies in the button, not in the returned code. If no radio button has
// that id, the dialog's own selection stands.
int LifecycleAnswerProblem(wxDialog* dialog, int choice)
{
    if (wxRadioButton* button = wxDynamicCast(dialog->FindWindow(choice), wxRadioButton))
        button->SetValue(true);
    return wxID_OK;
}
} // namespace

TEST(OutlineLifecycle, SavingKeepsABackupAndLeavesNoTemporaryFile)
{
    FakeDocumentServices services;
    qmTempDir folder;
    const wxString path = folder.File("Tale.pvk");
    auto document = LifecycleDocument();
    BuildProjectFixture(*document);
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    const std::string first = qmReadFileBytes(path);
    // The changed name makes the second file differ from the first, so the backup can be told from
    // the new file.
    document->SetProjectName("Second version");
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    // The backup holds the bytes of the save before, not a copy of the latest one.
    EXPECT_EQ(qmReadFileBytes(path + ".bak"), first);
    EXPECT_NE(qmReadFileBytes(path), first);
    EXPECT_EQ(LifecycleFolderFiles(folder.Path()), wxArrayString(wxSplit("Tale.pvk,Tale.pvk.bak", ',')));

    // What was saved opens as the same document.
    auto opened = LifecycleDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    ExpectSameSheets(*document, *opened);
    EXPECT_EQ(opened->GetProjectName(), "Second version");
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->IsLoadedDamaged());
    EXPECT_EQ(services.m_written["Files/LastFile"], path);
    EXPECT_TRUE(services.m_messages.empty());
}

// A project saved to a disk that fills part-way: the save fails, the file saved before stays whole with its
// backup, no temporary file is left, and the document keeps its words, still marked changed.
TEST(OutlineLifecycle, ASaveToADiskThatFillsPartWayKeepsTheSavedFileAndTheDocument)
{
    FakeDocumentServices services;
    qmTempDir folder;
    const wxString path = folder.File("Tale.pvk");
    auto document = LifecycleDocument();
    BuildProjectFixture(*document);
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    // The second save is there to produce the backup. Nothing changed in between, so the file and
    // its backup hold the same bytes and one string serves to check both afterwards.
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    const std::string saved = qmReadFileBytes(path);
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    // 200,000 characters make the next save far larger than the space allowed below, which is the
    // old size plus 4096 bytes.
    AddTestCard(level->GetTrack(0), 1, "Long")->SetContent(wxString('w', 200000));
    document->Modify(true);
    // The limit lies above the old size, so the write gets well under way before it runs out of
    // room. The function reports by number: 0 is a refused save with the changes kept, 1 a save
    // wrongly reported as done, 2 lost changes. It looks at the document itself, straight after
    // the failed save.
    const qmFullDiskRun run = qmRunWithFullDiskAfter(saved.size() + 4096, [&] {
        if (document->SaveFileSafely(path, true))
            return 1;
        return document->IsModified() && level->CountCards() > 0 ? 0 : 2;
    });
    ASSERT_FALSE(run.Crashed()) << run.Describe();
    EXPECT_EQ(0, run.status) << "1: reported as saved, 2: the document lost its changes";
    EXPECT_EQ(saved, qmReadFileBytes(path));
    EXPECT_EQ(saved, qmReadFileBytes(path + ".bak"));
    EXPECT_EQ(LifecycleFolderFiles(folder.Path()), wxArrayString(wxSplit("Tale.pvk,Tale.pvk.bak", ',')));
}

TEST(OutlineLifecycle, SavedProjectGetsTheUmaskModeAndKeepsAChangedOne)
{
    FakeDocumentServices services;
    qmTempDir folder;
    const wxString path = folder.File("Tale.pvk");
    auto document = LifecycleDocument();
    BuildProjectFixture(*document);
    struct stat st;
    // The mask belongs to the whole process. It is put back before the first assertion, because a
    // failed ASSERT leaves the test at once and would pass the changed mask on to later tests.
    const mode_t previous = umask(022);
    const bool saved = document->SaveFileSafely(path, true);
    umask(previous);
    ASSERT_TRUE(saved);
    ASSERT_EQ(0, stat(path.fn_str(), &st));
    // An ordinary new file asks for 0666, and taking away 022 leaves 0644. The 07777 drops the
    // file type bits that stat returns along with the permissions.
    EXPECT_EQ(0644u, st.st_mode & 07777);

    // A mode the writer gave the project stays through the next save.
    chmod(path.fn_str(), 0660);
    // The save puts a new file in the old one's place, so the mode has to be carried over; a file
    // made afresh under the mask 022 would be 0644 again.
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    ASSERT_EQ(0, stat(path.fn_str(), &st));
    EXPECT_EQ(0660u, st.st_mode & 07777);
}

TEST(OutlineLifecycle, ReportsOfNewAndOpenedProjectsCoverEverything)
{
    FakeDocumentServices services;
    qmTempDir folder;
    const wxString path = folder.File("Tale.pvk");
    auto document = LifecycleDocument();
    EXPECT_TRUE(document->GetComponentSelection().GetAllSelected());
    BuildProjectFixture(*document);
    // A narrowed choice belongs to the session: the file does not keep it.
    document->GetComponentSelection().SetAllSelected(false);
    document->GetComponentSelection().AddSheetComponent("Plot");
    ASSERT_TRUE(document->SaveFileSafely(path, true));
    auto opened = LifecycleDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_TRUE(opened->GetComponentSelection().GetAllSelected());
    // The narrowed choice named only "Plot"; with everything selected, another name counts as
    // well.
    EXPECT_TRUE(opened->GetComponentSelection().IsSheetSelected("Any sheet"));
}

TEST(OutlineLifecycle, FailedWritesLeaveTheOldFileWhole)
{
    FakeDocumentServices services;
    qmTempDir folder;
    // Plain text rather than a project, so the slightest write to the target would show in the
    // comparisons below.
    const wxString path = folder.Write("Tale.pvk", "the old project");

    // A value the file cannot hold (a number beyond 32 bits) makes the write fail before anything
    // replaces the target.
    auto document = LifecycleDocument();
    // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit number. The constant needs
    // a long of 64 bits.
    document->GetStoryRecord()->SetProperty("huge", wxVariant(5000000000L));
    EXPECT_FALSE(document->SaveFileSafely(path, true));
    EXPECT_EQ(qmReadFileBytes(path), "the old project");
    // One name in the list also means that no backup was made: the write failed before the old
    // file was touched.
    EXPECT_EQ(LifecycleFolderFiles(folder.Path()), wxArrayString(1, "Tale.pvk"));

    // A read-only target fails without a word from the safe write; the save then offers its choices.
    auto readOnly = LifecycleDocument();
    ASSERT_EQ(chmod(path.fn_str(), 0444), 0);
    EXPECT_FALSE(readOnly->SaveFileSafely(path, true));
    qmDialogAnswerer answerer;
    // The answer has to be in place before the save starts, because the save does not return until
    // its dialog is closed.
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetId(), 25800);
        EXPECT_EQ(dialog->GetTitle(), "File Saving Problem");
        return LifecycleAnswerProblem(dialog, wxFileSaveProblemDialog::ID_CANCEL);
    });
    readOnly->Modify(true);
    EXPECT_FALSE(readOnly->OnSaveDocument(path));
    EXPECT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_TRUE(readOnly->IsModified());

    // Going on without the file keeps the work modified and its autosave in place.
    FakePlotweaveServices settings;
    settings.m_bools["Misc/AutoSave"] = true;
    // The autosave name is derived from the document's file name; without one, AutoSave fails.
    readOnly->SetFilename(path, false);
    // Works although the target is read-only, since the autosave goes to a file of its own beside
    // it.
    ASSERT_TRUE(readOnly->AutoSave(true));
    const wxString autoSave = readOnly->GetAutoSavePath();
    answerer.Answer([](wxDialog* dialog) { return LifecycleAnswerProblem(dialog, wxFileSaveProblemDialog::ID_CONTINUE); });
    // Continuing returns false just as cancelling does, so a caller never takes the unsaved work
    // for saved.
    EXPECT_FALSE(readOnly->OnSaveDocument(path));
    EXPECT_TRUE(readOnly->IsModified());
    EXPECT_TRUE(wxFileExists(autoSave));
    EXPECT_FALSE(services.m_record.empty());

    // Saving elsewhere writes there and makes it the document's file.
    const wxString elsewhere = folder.File("Elsewhere.pvk");
    answerer.Answer([&](wxDialog* dialog) {
        if (wxTextCtrl* field = wxDynamicCast(dialog->FindWindow(wxFileSaveProblemDialog::ID_NEW_LOCATION), wxTextCtrl))
            field->SetValue(elsewhere);
        LifecycleAnswerProblem(dialog, wxFileSaveProblemDialog::ID_SAVE_ELSEWHERE);
        // Moves the controls' values into the dialog's own data, so it must come after both the
        // path and the radio button are set.
        dialog->TransferDataFromWindow();
        return wxID_OK;
    });
    EXPECT_TRUE(readOnly->OnSaveDocument(path));
    EXPECT_TRUE(wxFileExists(elsewhere));
    EXPECT_EQ(readOnly->GetFilename(), elsewhere);
    EXPECT_EQ(readOnly->GetTitle(), "Elsewhere.pvk") << "the windows would go on naming the old file";
    EXPECT_FALSE(readOnly->IsModified());
    // A successful save with autosaving on forgets the autosave file and its record.
    EXPECT_FALSE(wxFileExists(autoSave));
    EXPECT_TRUE(services.m_record.empty());
    // The read-only file was never written through all these attempts.
    EXPECT_EQ(qmReadFileBytes(path), "the old project");
    chmod(path.fn_str(), 0644);
}

TEST(OutlineLifecycle, SavingByExtension)
{
    FakeDocumentServices services;
    qmTempDir folder;
    auto document = LifecycleDocument();
    document->Modify(true);
    // The extension is matched whatever its case: TXT is refused as text, and FDX below goes to
    // the export.
    EXPECT_FALSE(document->OnSaveDocument(folder.File("notes.TXT")));
    ASSERT_EQ(services.m_messages.size(), 1u);
    EXPECT_EQ(services.m_messages[0], "File Save: Sorry, saving as text not yet implemented.");
    EXPECT_FALSE(wxFileExists(folder.File("notes.TXT")));

    EXPECT_TRUE(document->OnSaveDocument(folder.File("Script.FDX")));
    EXPECT_EQ(services.m_exported, folder.File("Script.FDX"));
    // A successful export counts as a save and clears the modified mark, though no project file
    // was written.
    EXPECT_FALSE(document->IsModified());
}

TEST(OutlineLifecycle, AutoSaveNamesRecordsAndClosing)
{
    FakeDocumentServices services;
    FakePlotweaveServices settings;
    qmTempDir folder;
    // Only the exact extension "pvk" is replaced, by "-autosave.pvk". Any other name is kept whole
    // and gets ".autosave.pvk" added, so "Harbour.v1" and "Harbour.v1.pvk" do not share a copy. In
    // "a.b/Story" the dot belongs to the folder and is not taken for an extension.
    const struct
    {
        const char* file;
        const char* autoSave;
    } names[] = {{"Tale.pvk", "Tale-autosave.pvk"},
                 // Named from the whole name: a screenplay beside a project of its name, two versions of one
                 // name, a project saved without an extension beside one with it, and two spellings of the
                 // extension keep copies of their own.
                 {"Tale.PVK", "Tale.PVK.autosave.pvk"}, {"Tale.fdx", "Tale.fdx.autosave.pvk"},
                 {"Harbour.v1", "Harbour.v1.autosave.pvk"}, {"Harbour.v1.pvk", "Harbour.v1-autosave.pvk"},
                 {"Harbour.v2", "Harbour.v2.autosave.pvk"}, {"Notes", "Notes.autosave.pvk"},
                 {"Notes.pvk", "Notes-autosave.pvk"}, {"a.b/Story", "a.b/Story.autosave.pvk"}};
    for (const auto& n : names)
    {
        // Only names are worked out here, so the document needs no contents and the folder "a.b"
        // need not exist.
        qmPlotweaveDocument document;
        document.SetFilename(folder.File(n.file), false);
        EXPECT_EQ(document.GetAutoSaveFileName(), folder.File(n.autoSave));
    }
    qmPlotweaveDocument unnamed;
    EXPECT_EQ(unnamed.GetAutoSaveFileName(), "");
    EXPECT_FALSE(unnamed.AutoSave(true));

    std::unique_ptr<qmPlotweaveDocument> document = LifecycleDocument();
    document->SetFilename(folder.File("Tale.pvk"), false);
    const long before = document->GetAutoSaveTime();
    ASSERT_TRUE(document->AutoSave(true));
    EXPECT_EQ(document->GetAutoSavePath(), folder.File("Tale-autosave.pvk"));
    EXPECT_EQ(services.m_record, folder.File("Tale-autosave.pvk") + "|" + folder.File("Tale.pvk"));
    EXPECT_EQ(services.m_recordTool, "Plotweave");
    // The clock counts whole seconds, so an autosave within the same second leaves an equal time.
    EXPECT_GE(document->GetAutoSaveTime(), before);
    // Autosaving does not create the project's own file.
    EXPECT_FALSE(wxFileExists(folder.File("Tale.pvk")));

    // The interval counts from the last autosave, and only a modified document is due.
    settings.m_bools["Misc/AutoSave"] = true;
    settings.m_longs["Misc/AutoSaveDuration"] = 5;
    document->Modify(true);
    EXPECT_FALSE(document->IsAutoSaveDue());
    // The duration is in minutes: 5 times 60 is 300 seconds, and 301 is just past it.
    document->SetAutoSaveTime(wxGetLocalTime() - 301);
    EXPECT_TRUE(document->IsAutoSaveDue());
    // The interval is still over, so the cleared mark alone makes the difference.
    document->Modify(false);
    EXPECT_FALSE(document->IsAutoSaveDue());

    // Closing removes the autosave file and its record even with autosaving switched off meanwhile.
    settings.m_bools["Misc/AutoSave"] = false;
    // Stands for a temporary file left by an autosave that was killed half-way: a dot, the
    // autosave's name, then a suffix. It is given an old date before the document closes, and
    // closing clears it away with the autosave.
    const wxString killed = folder.Write(".Tale-autosave.pvk.tmp-K1l2d3", "half");
    ASSERT_TRUE(qmBackdateFile(killed));
    EXPECT_TRUE(document->OnCloseDocument());
    EXPECT_FALSE(wxFileExists(folder.File("Tale-autosave.pvk")));
    EXPECT_FALSE(wxFileExists(killed));
    EXPECT_TRUE(services.m_record.empty());
    EXPECT_EQ(document->GetAutoSavePath(), "");
}

TEST(OutlineLifecycle, OpeningChecksTheHeaderAndReportsDamage)
{
    FakeDocumentServices services;
    qmTempDir folder;
    auto missing = LifecycleDocument();
    EXPECT_FALSE(missing->OnOpenDocument(folder.File("none.pvk")));
    const wxString garbage = folder.Write("garbage.pvk", "\x05\x00\x00\x00hello and more");
    EXPECT_FALSE(missing->OnOpenDocument(garbage));
    // One message for each failure. The first file could not be opened at all, the second was
    // opened but its header was refused, and the texts tell the two apart.
    ASSERT_EQ(services.m_messages.size(), 2u);
    EXPECT_EQ(services.m_messages[0],
              "Quillmere Test: Sorry, cannot open this Plotweave file.\n" + folder.File("none.pvk"));
    EXPECT_EQ(services.m_messages[1], "Quillmere Test: Sorry, this is not a valid Plotweave file.\n" + garbage);

    // A newer file asks first; version 3.0 does not.
    auto written = LifecycleDocument();
    written->SetProjectName("Newer");
    const wxString current = folder.File("current.pvk");
    ASSERT_TRUE(written->SaveFileSafely(current, false));
    std::string bytes = qmReadFileBytes(current);
    const std::string newer = ProjectBytesString("plotweave-utf8");
    unsigned char version[10];
    wxDoubleToExtendedBytes(3.01, version);
    // The version follows the header's tag as a 10-byte extended number, so the tag's stored
    // length is its offset. Ten bytes replace ten, which leaves all that follows in its place.
    // 3.01 is just above the 3.0 that opens without a question.
    bytes.replace(newer.size(), 10, reinterpret_cast<char*>(version), 10);
    const wxString newerPath = folder.Write("newer.pvk", bytes);
    services.m_messages.clear();
    services.m_answer = wxNO;
    auto refused = LifecycleDocument();
    EXPECT_FALSE(refused->OnOpenDocument(newerPath));
    ASSERT_EQ(services.m_messages.size(), 1u);
    EXPECT_EQ(services.m_messages[0], "Quillmere Test: The Plotweave file " + newerPath +
                                          "\nwas created in a more recent version of Quillmere and may not load "
                                          "correctly.\n\nContinue anyway?");
    // The same file now opens, so the answer alone decides. Each attempt uses a fresh document, so
    // nothing from the refused one can help.
    services.m_answer = wxYES;
    auto accepted = LifecycleDocument();
    EXPECT_TRUE(accepted->OnOpenDocument(newerPath));
    EXPECT_EQ(accepted->GetProjectName(), "Newer");
    services.m_messages.clear();
    auto plain = LifecycleDocument();
    EXPECT_TRUE(plain->OnOpenDocument(current));
    EXPECT_TRUE(services.m_messages.empty());

    // A cut file opens with what was read, says so, and is never saved over unasked.
    const std::string whole = qmReadFileBytes(current);
    const wxString cut = folder.Write("cut.pvk", whole.substr(0, whole.size() - 40));
    auto damaged = LifecycleDocument();
    EXPECT_TRUE(damaged->OnOpenDocument(cut));
    EXPECT_TRUE(damaged->IsLoadedDamaged());
    ASSERT_EQ(services.m_messages.size(), 1u);
    // Looks only for the start of the message and the path, leaving the rest of the wording free.
    EXPECT_NE(services.m_messages[0].Find("Sorry, the Plotweave file " + cut), wxNOT_FOUND);
    // Save works on the document's own file name, so it is set here to the damaged file itself.
    damaged->SetFilename(cut, false);
    damaged->Modify(true);
    // The preset answer is still Yes from above, so it is not a No from the services that stops
    // this save.
    EXPECT_FALSE(damaged->Save());
    EXPECT_EQ(qmReadFileBytes(cut), whole.substr(0, whole.size() - 40));

    // A text file without an import preset cannot be opened.
    services.m_messages.clear();
    // The extension sends this file to the text import instead of the header check, hence a
    // different message from the one for the garbage file.
    const wxString text = folder.Write("script.txt", "INT. PUB - NIGHT");
    auto imported = LifecycleDocument();
    EXPECT_FALSE(imported->OnOpenDocument(text));
    ASSERT_EQ(services.m_messages.size(), 1u);
    EXPECT_EQ(services.m_messages[0], "Quillmere Test: Sorry, could not import from this text file.");
}

// The file is read a piece at a time: a project of many pieces opens whole, and one cut off far into it
// opens as damaged, with the cards before the cut.
TEST(OutlineLifecycle, AProjectOfManyReadPiecesOpensWholeOrAsDamagedWhenCut)
{
    FakeDocumentServices services;
    qmTempDir folder;
    auto document = LifecycleDocument();
    BuildProjectFixture(*document);
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    // The count before the new track is added is also that track's index, so the cards below do
    // not mix with the fixture's.
    const int track = level->GetTrackCount();
    AddTestTracks(level, 1);
    // Raises the column count to at least 8, one for each card, without cutting off columns the
    // fixture already has.
    level->GetColumns().SetCount(wxMax(level->GetColumns().GetCount(), 8));
    wxString text;
    // A line takes 13 bytes and its number's digits in UTF-8, which makes 49,890 bytes for 3000
    // lines and close to 400,000 for the eight cards. The accented letter takes two bytes, so the
    // end of a piece may fall inside a character.
    for (int i = 0; i < 3000; i++)
        text << "Caf" << wxString::FromUTF8("\xc3\xa9") << " line " << i << ".\n";
    // Each content ends in its card's number, so a card read back in the wrong place would be
    // noticed.
    for (int c = 0; c < 8; c++)
        AddTestCard(level->GetTrack(track), c, wxString::Format("Card %d", c))->SetContent(text + wxString::Format("%d", c));
    const wxString path = folder.File("Long.pvk");
    ASSERT_TRUE(document->SaveFileSafely(path, false));
    const std::string whole = qmReadFileBytes(path);
    ASSERT_GT(whole.size(), 300000u);

    auto opened = LifecycleDocument();
    ASSERT_TRUE(opened->OnOpenDocument(path));
    EXPECT_FALSE(opened->IsLoadedDamaged());
    ExpectSameSheets(*document, *opened);

    const wxString cut = folder.Write("cut.pvk", whole.substr(0, whole.size() / 2));
    auto damaged = LifecycleDocument();
    EXPECT_TRUE(damaged->OnOpenDocument(cut));
    EXPECT_TRUE(damaged->IsLoadedDamaged());
    const qmPlotweaveLevel* readLevel = damaged->GetSheets().GetSheet(0)->GetFirstLevel();
    ASSERT_EQ(readLevel->GetTrackCount(), track + 1);
    const qmPlotweaveCardList& cards = readLevel->GetTrack(track)->GetCards();
    // Half of the file has room for about four such cards. Asking for two allows for the other
    // data stored before them.
    ASSERT_GE(cards.GetCount(), 2u);
    EXPECT_EQ(cards.GetFirst()->GetData()->GetContent(), text + "0");
}

TEST(OutlineLifecycle, RichCardsBecomePlainOnlyWithTheWritersYes)
{
    FakeDocumentServices services;
    FakePlotweaveServices settings;
    // With rich text off, opening a project that holds a rich card brings up the question.
    settings.m_bools["Misc/UseRichText"] = false;
    qmTempDir folder;
    auto written = LifecycleDocument();
    written->SetUseHighlighting(true);
    qmPlotweaveLevel* level = written->GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 1);
    const wxString rich = TestRichTextXml({{"PW Action", "He runs."}});
    AddTestCard(level->GetTrack(0), 0, "rich")->SetContent(rich);
    const wxString path = folder.File("rich.pvk");
    ASSERT_TRUE(written->SaveFileSafely(path, false));

    services.m_answer = wxNO;
    auto declined = LifecycleDocument();
    ASSERT_TRUE(declined->OnOpenDocument(path));
    ASSERT_EQ(services.m_messages.size(), 1u);
    const qmPlotweaveCard* card =
        declined->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrack(0)->GetCards().GetFirst()->GetData();
    // After a No the card still holds its rich text markup, and the document is not marked
    // changed, since nothing was converted.
    EXPECT_EQ(card->GetContent(), rich);
    EXPECT_FALSE(declined->IsModified());
}

TEST(OutlineLifecycle, CreatingANewProject)
{
    FakeDocumentServices services;
    FakePlotweaveServices settings;
    qmTempDir folder;
    services.m_documents = folder.Path();
    settings.m_strings["Misc/UserName"] = "Ann";
    // The wizard is on unless the writer turned it off; off, the sheet properties ask instead.
    settings.m_bools["Misc/ShowNewProjectWizard"] = false;

    services.m_acceptDialog = false;
    auto cancelled = std::make_unique<qmPlotweaveDocument>();
    // A cancelled dialog makes OnCreate fail, so no project comes of it.
    EXPECT_FALSE(cancelled->OnCreate(wxEmptyString, wxDOC_NEW));
    EXPECT_EQ(services.m_dialogTitle, "Sheet Properties");

    services.m_acceptDialog = true;
    auto created = std::make_unique<qmPlotweaveDocument>();
    ASSERT_TRUE(created->OnCreate(wxEmptyString, wxDOC_NEW));
    EXPECT_EQ(created->GetProjectAuthor(), "Ann");
    EXPECT_EQ(services.m_written["Misc/ProjectUserName"], "Ann");
    // The sheet dialog gives the project no name, so the file is called "unnamed" in the documents
    // folder of the fake services.
    EXPECT_EQ(created->GetFilename(), folder.File("unnamed.pvk"));
    EXPECT_TRUE(created->IsModified());
    // The result is an index, so 0 means the first note.
    EXPECT_EQ(created->FindProjectNote("Notes"), 0);
    ASSERT_EQ(created->GetPockets().GetTrackCount(), 1);
    EXPECT_EQ(created->GetPockets().GetTrack(0)->GetName(), "Pocket");
    EXPECT_EQ(created->GetSchemas().GetCount(), 3u);
    EXPECT_NE(created->GetCommandProcessor(), nullptr);
    // The database shares the document's command processor, so its edits go into the same undo
    // history.
    EXPECT_EQ(created->GetDatabase().GetCommandProcessor(), created->GetCommandProcessor());
    EXPECT_FALSE(wxFileExists(created->GetAutoSaveFileName()));

    // With the wizard as it starts (the key never written) and autosaving on, the project is named by the
    // wizard and autosaved at once.
    settings.m_bools.erase("Misc/ShowNewProjectWizard");
    settings.m_bools["Misc/AutoSave"] = true;
    auto wizard = std::make_unique<qmPlotweaveDocument>();
    ASSERT_TRUE(wizard->OnCreate(wxEmptyString, wxDOC_NEW));
    // One run in all: the two earlier projects were made without the wizard.
    EXPECT_EQ(services.m_wizardRuns, 1);
    EXPECT_EQ(wizard->GetFilename(), folder.File("Wizard Tale.pvk"));
    EXPECT_TRUE(wxFileExists(folder.File("Wizard Tale-autosave.pvk")));
    EXPECT_EQ(services.m_record, folder.File("Wizard Tale-autosave.pvk") + "|" + folder.File("Wizard Tale.pvk"));
    wizard->OnCloseDocument();
}

TEST(OutlineLifecycle, EmptyingKeepsNotesAndClearsHistory)
{
    FakeDocumentServices services;
    auto document = LifecycleDocument();
    BuildProjectFixture(*document);
    document->SetProjectNote("Notes", "keep me");
    document->AddCharacterByName("Ann");
    document->GetCardTypes().AddCardType(new qmCardType("Old"));
    // The smallest command that can be undone. Submit takes ownership of it and keeps it in the
    // history only if Do returns true, without which there would be no history to clear.
    struct Edit : wxCommand
    {
        Edit() : wxCommand(true, "edit") {}
        bool Do() override { return true; }
        bool Undo() override { return true; }
    };
    document->GetCommandProcessor()->Submit(new Edit);
    ASSERT_TRUE(document->GetCommandProcessor()->CanUndo());
    EXPECT_TRUE(document->DeleteContents());
    // Emptying does not leave the document without sheets: one fresh main sheet stands in for the
    // old ones, with no columns yet.
    ASSERT_EQ(document->GetSheets().GetCount(), 1);
    EXPECT_EQ(document->GetSheets().GetSheet(0)->GetName(), "Main Sheet");
    EXPECT_EQ(document->GetSheets().GetSheet(0)->GetFirstLevel()->GetColumns().GetCount(), 0);
    EXPECT_EQ(document->GetStoryTable().GetRecordCount(), 0u);
    EXPECT_EQ(document->GetCharactersTable().GetRecordCount(), 0u);
    EXPECT_EQ(document->GetCardTypes().GetCount(), 0u);
    EXPECT_EQ(document->GetProjectNotes().GetNoteText(document->FindProjectNote("Notes")), "keep me");
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(document->GetSchemas().GetCount(), 3u);
}

namespace
{
// The template creates its view from class information, so the view needs the dynamic class macros
// and a default constructor. OnDraw is pure virtual in wxView and has to be defined, though
// nothing is drawn.
class RegisterTestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(RegisterTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(RegisterTestView, wxView);
} // namespace

TEST(OutlineLifecycle, RegisteringADocumentAnImportMade)
{
    FakeDocumentServices services;
    wxDocManager manager;
    manager.SetMaxDocsOpen(1);
    // The template adds itself to the manager, which deletes it in the end, so it must be on the
    // heap.
    wxDocTemplate* docTemplate =
        new wxDocTemplate(&manager, "Plotweave", "*.pvk", wxEmptyString, "pvk", "Plotweave Document",
                          "Plotweave View", CLASSINFO(qmPlotweaveDocument), CLASSINFO(RegisterTestView));

    // A plain pointer, because a registered document is deleted when it is closed. After the
    // second registration below, this one must not be used any more.
    qmPlotweaveDocument* first = new qmPlotweaveDocument;
    first->InitNewContents(0);
    ASSERT_TRUE(first->RegisterNewDocument(docTemplate));
    EXPECT_EQ(manager.GetDocuments().GetCount(), 1u);
    EXPECT_NE(first->GetFirstView(), nullptr);
    EXPECT_EQ(first->GetDocumentName(), "Plotweave Document");
    EXPECT_FALSE(first->GetFilename().empty());
    EXPECT_TRUE(first->GetFilename().EndsWith(".pvk"));
    // No project name was set, so registering takes it from the title; the second document below
    // keeps the name it already has.
    EXPECT_EQ(first->GetProjectName(), first->GetTitle());
    EXPECT_NE(first->GetCommandProcessor(), nullptr);

    // The manager holds its maximum already: the oldest document is closed to make room.
    qmPlotweaveDocument* second = new qmPlotweaveDocument;
    second->InitNewContents(0);
    second->SetProjectName("Imported");
    ASSERT_TRUE(second->RegisterNewDocument(docTemplate));
    ASSERT_EQ(manager.GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager.GetDocuments().GetFirst()->GetData(), second);
    EXPECT_EQ(second->GetProjectName(), "Imported");
    // Closes by force and so deletes the remaining document, while the fake services are still in
    // place.
    manager.CloseDocuments(true);
}

TEST(OutlineLifecycle, BackgroundPathsAreStoredRelativeToTheUserDataFolder)
{
    FakeDocumentServices services;
    qmTempDir folder;
    // Has to be set before the save, which compares the paths with this folder.
    services.m_dataDir = folder.Path();
    auto written = LifecycleDocument();
    written->GetVisualProperties().m_backgroundStyle = "Colour";
    written->GetVisualProperties().m_backgroundFilename = folder.File("Backgrounds/sky.png");
    written->GetVisualProperties().m_cardBackgroundFilename = "/elsewhere/card.png";
    const wxString path = folder.File("Tale.pvk");
    ASSERT_TRUE(written->SaveFileSafely(path, false));
    std::string bytes = qmReadFileBytes(path);
    const std::string relative = ProjectTypedString("background-filename", "Backgrounds/sky.png");
    const size_t at = bytes.find(relative);
    ASSERT_NE(at, std::string::npos);
    // A path outside the user data folder is stored as it stands.
    EXPECT_NE(bytes.find(ProjectTypedString("card-background-filename", "/elsewhere/card.png")), std::string::npos);

    // A name stored with backslashes, as older files have them, is accepted.
    bytes.replace(at, relative.size(), ProjectTypedString("background-filename", "Backgrounds\\sky.png"));
    const wxString windows = folder.Write("Windows.pvk", bytes);
    auto read = LifecycleDocument();
    ASSERT_TRUE(read->OnOpenDocument(windows));
    // Reading turns the backslash into a slash and puts the folder back in front, which gives the
    // full path first set.
    EXPECT_EQ(read->GetVisualProperties().m_backgroundFilename, folder.File("Backgrounds/sky.png"));
    EXPECT_EQ(read->GetVisualProperties().m_cardBackgroundFilename, "/elsewhere/card.png");
}
