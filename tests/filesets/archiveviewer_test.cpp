// The archive viewer over backups and foreign archives, and the file set and filter properties dialogs.
#include "dialogs/messagedialogex.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filesetdialogs.h"
#include "filesets/zipfilemaker.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <sys/stat.h>

namespace
{
// One entry for ViewerWriteZip. The mode applies to files only; the default 0644 has no execute
// bit, which matters where the viewer decides whether an entry is a program.
struct ViewerZipEntry
{
    const char* name;
    std::string data;
    int mode = 0644;
};

// A zip made on Unix with the given modes; names ending in "/" are folders.
void ViewerWriteZip(const wxString& path, const std::vector<ViewerZipEntry>& entries)
{
    // The zip stream writes into out, so out is declared first and is destroyed last.
    wxFFileOutputStream out(path);
    wxZipOutputStream zip(out);
    for (const ViewerZipEntry& e : entries)
    {
        const wxString name = wxString::FromUTF8(e.name);
        if (name.EndsWith(wxT("/")))
        {
            // A folder entry carries no data and takes none of the mode given for it.
            zip.PutNextDirEntry(name);
            continue;
        }
        auto* entry = new wxZipEntry(name);
        // The system has to be set before the mode: wxZipEntry stores the Unix permission bits
        // only for an entry marked as made on Unix.
        entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
        entry->SetMode(e.mode);
        // The zip stream takes ownership of the entry, which must not be deleted here.
        zip.PutNextEntry(entry);
        zip.WriteAll(e.data.data(), e.data.size());
    }
    // Closing writes the zip's central directory, so it has to happen while out is still open.
    zip.Close();
}

// The message of the last file or folder chooser shown.
wxString g_viewerChooserMessage;

// Gives an answer for qmDialogAnswerer that picks the folder and notes the chooser's message in
// the shared variable. A test should read that variable straight after the click, because the next
// chooser replaces it.
std::function<int(wxDialog*)> ViewerChooseFolder(const wxString& folder)
{
    return qmAnswerFolderChooser(folder, &g_viewerChooserMessage);
}

std::function<int(wxDialog*)> ViewerChooseFile(const wxString& path)
{
    return qmAnswerFileChooser(path, &g_viewerChooserMessage);
}

// Gives each test its own settings file and a real backup of five files, made from a small source
// tree. A test calls Open first, since the helpers that look up controls go through m_viewer,
// which is null until then. The helpers drive the dialog without showing it, by setting controls
// directly and sending events by hand. Settings, sources and archives live in separate temporary
// folders, so the backup never lies inside the tree it is made from.
class ArchiveViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set returns the configuration that was active before, which is kept so that TearDown can
        // put it back. The destination history and the caution setting therefore start out empty
        // for each test.
        m_previousConfig = wxConfigBase::Set(
            new wxFileConfig("", "", m_home.File("settings.ini"), "", wxCONFIG_USE_LOCAL_FILE));
        // A writer's novel, backed up the way the Back Up command does it.
        m_src.Write("Novel/Chapter.qmn", "notebook");
        m_src.Write("Novel/Chapter.dat/page1.txt", "page one");
        m_src.Write("Novel/notes/a.TXT", "alpha");
        m_src.Write("Novel/notes/Zeta.pvk", "outline");
        m_src.Write("Novel/Board.qmp", "board");
        qmFileSet set(wxT("Novel"));
        // The filter is a folder, not a pattern, and still yields the files in its subfolders.
        // Their common root is stored in the index entry, where the viewer finds it again as the
        // archive's root.
        set.m_filters.Add(m_src.File("Novel"));
        wxArrayString paths;
        set.GetFiles(paths, true);
        qmFileSet::GetCommonRoot(m_root, paths);
        cnZipFileMaker maker;
        maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(m_root));
        m_backup = m_out.File("backup.zip");
        ASSERT_TRUE(maker.CreateBackupArchive(m_backup, m_root, paths));
    }
    void TearDown() override
    {
        // The viewer goes first, while the configuration it works with is still installed. Set
        // then restores the earlier one and returns the test's own, which is deleted here.
        m_viewer.reset();
        delete wxConfigBase::Set(m_previousConfig);
    }

    // The path is set before Create, which lists the archive. A second call replaces the viewer,
    // so pointers to the controls of the earlier one must not be used after it.
    qmArchiveViewerDialog& Open(const wxString& archive)
    {
        m_viewer = std::make_unique<qmArchiveViewerDialog>();
        m_viewer->SetArchivePath(archive);
        m_viewer->Create(nullptr);
        return *m_viewer;
    }

    wxListCtrl* List() { return m_viewer->GetListCtrl(); }
    wxComboBox* Destination()
    {
        return wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DESTINATION), wxComboBox);
    }
    // Returns the texts in the order the rows are shown, which is how the sorting tests see the
    // result of a click.
    std::vector<wxString> Column(int column)
    {
        std::vector<wxString> texts;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            texts.push_back(List()->GetItemText(row, column));
        return texts;
    }
    // Makes the selection exactly the named rows, since the others are cleared. A name that is not
    // listed is passed over silently, so a misspelt one simply selects nothing.
    void Select(const std::vector<wxString>& names)
    {
        for (long row = 0; row < List()->GetItemCount(); ++row)
        {
            const bool wanted = std::find(names.begin(), names.end(), List()->GetItemText(row, 0)) != names.end();
            List()->SetItemState(row, wanted ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
    }
    void SortBy(int column)
    {
        // The event is built by hand with the column and its source, then sent through the list's
        // own handler. As a command event it travels on up to the dialog if the list does not
        // handle it.
        wxListEvent click(wxEVT_LIST_COL_CLICK, qmArchiveViewerDialog::ID_ARCHIVE_FILES);
        click.m_col = column;
        click.SetEventObject(List());
        List()->GetEventHandler()->ProcessEvent(click);
    }
    bool Enabled(int id)
    {
        // The enabled state is brought up to date by update events that normally arrive when the
        // program is idle. No event loop runs here, so the pass is forced before the state is
        // read.
        m_viewer->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_viewer->FindWindow(id)->IsEnabled();
    }

    // Members are destroyed after TearDown has run, so the settings file's folder outlives the
    // configuration that uses it.
    qmTempDir m_home, m_src, m_out;
    wxString m_root, m_backup;
    std::unique_ptr<qmArchiveViewerDialog> m_viewer;
    wxConfigBase* m_previousConfig = nullptr;
};
}

TEST_F(ArchiveViewerTest, ListsABackupWithItsRootAsTheDestination)
{
    qmArchiveViewerDialog& viewer = Open(m_backup);
    EXPECT_EQ(m_root, viewer.GetArchiveRoot());
    EXPECT_EQ(m_root, Destination()->GetValue());
    // With no history in the fresh settings, the archive's root is the only entry.
    EXPECT_EQ(1u, Destination()->GetCount());
    // The date shown is the modification time of the archive file itself, not that of anything
    // inside it.
    EXPECT_EQ(wxDateTime(wxFileModificationTime(m_backup)).Format(), viewer.GetCreated());
    auto* date = wxDynamicCast(viewer.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DATE), wxStaticText);
    EXPECT_EQ(viewer.GetCreated(), date->GetLabel());
    // The index is not listed; every file is, with its name, capitalised type and folder.
    EXPECT_EQ(wxNOT_FOUND, viewer.GetEntryNames().Index(cnZipFileMaker::INDEX_ENTRY_NAME));
    // SetUp wrote five files, and the index entry would have been the sixth.
    ASSERT_EQ(5, List()->GetItemCount());
    const long row = List()->FindItem(-1, wxT("a.TXT"));
    ASSERT_GE(row, 0);
    EXPECT_EQ("TXT", List()->GetItemText(row, 1));
    // The folder is given relative to the archive's root, so it is "notes" and not "Novel/notes".
    EXPECT_EQ("notes", List()->GetItemText(row, 2));

    // About needs a selection, but Extract does not as long as it is not limited to the selected
    // items; it only needs a destination.
    EXPECT_FALSE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE));
    EXPECT_TRUE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT));
    Select({wxT("a.TXT")});
    EXPECT_TRUE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE));
    EXPECT_TRUE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE));
    Select({wxT("a.TXT"), wxT("Board.qmp")});
    EXPECT_FALSE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE));
    Destination()->SetValue(wxEmptyString);
    EXPECT_FALSE(Enabled(qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT));
}

TEST_F(ArchiveViewerTest, ListsForeignArchivesDamagedIndexesAndMissingFiles)
{
    const wxString foreign = m_out.File("foreign.zip");
    ViewerWriteZip(foreign, {{"docs/", ""}, {"docs/x.txt", "x"}, {"top.md", "t"}});
    // Open has already listed the archive, so this second load also shows that rows are replaced
    // and not added: three entries stay three rows.
    EXPECT_TRUE(Open(foreign).LoadArchive());
    EXPECT_EQ(3, List()->GetItemCount());
    EXPECT_EQ("", m_viewer->GetArchiveRoot());
    EXPECT_EQ(0u, Destination()->GetCount());
    // The folder entry "docs/" is listed by its name without the slash, and it has no parent
    // folder to show.
    const long folderRow = List()->FindItem(-1, wxT("docs"));
    ASSERT_GE(folderRow, 0);
    EXPECT_EQ("", List()->GetItemText(folderRow, 2));

    // A damaged index leaves the root empty and the listing whole.
    const wxString damaged = m_out.File("damaged.zip");
    ViewerWriteZip(damaged, {{"_archive_index.ini", "[Index]\nRootPath=/a\n[Index]\nRootPath=/b\n=\n"},
                             {"kept.txt", "k"}});
    EXPECT_TRUE(Open(damaged).LoadArchive());
    EXPECT_EQ("", m_viewer->GetArchiveRoot());
    // The index stays hidden even when it cannot be read properly, so only kept.txt is listed.
    EXPECT_EQ(1, List()->GetItemCount());

    // A root with "$" and "%" is taken as written.
    const wxString literal = m_out.File("literal.zip");
    ViewerWriteZip(literal, {{"_archive_index.ini", "[Index]\nRootPath=/home/$USER/100%\n"}});
    Open(literal);
    EXPECT_EQ("/home/$USER/100%", m_viewer->GetArchiveRoot());

    // A path with no file behind it loads successfully as an empty listing with no date. A file
    // that exists but is no zip, as below, makes LoadArchive return false.
    EXPECT_TRUE(Open(m_out.File("missing.zip")).LoadArchive());
    EXPECT_EQ(0, List()->GetItemCount());
    EXPECT_EQ("", m_viewer->GetCreated());
    m_out.Write("not.zip", "this is no archive at all, just words");
    EXPECT_FALSE(Open(m_out.File("not.zip")).LoadArchive());
    EXPECT_EQ(0, List()->GetItemCount());
}

TEST_F(ArchiveViewerTest, ColumnClicksSortIgnoringCase)
{
    Open(m_backup);
    SortBy(2);
    // Comparing neighbours is enough to prove the order and leaves rows in the same folder free to
    // stand either way round.
    const std::vector<wxString> folders = Column(2);
    for (size_t i = 1; i < folders.size(); ++i)
        EXPECT_LE(folders[i - 1].CmpNoCase(folders[i]), 0) << folders[i - 1] << " before " << folders[i];
    SortBy(1);
    EXPECT_EQ((std::vector<wxString>{"PVK", "QMN", "QMP", "TXT", "TXT"}), Column(1));
    SortBy(0);
    // A case-sensitive sort would put "Board.qmp" before "a.TXT", because capitals come first in
    // the character set.
    EXPECT_EQ((std::vector<wxString>{"a.TXT", "Board.qmp", "Chapter.qmn", "page1.txt", "Zeta.pvk"}), Column(0));
    SortBy(0); // again ascending
    EXPECT_EQ("a.TXT", Column(0).front());
}

TEST_F(ArchiveViewerTest, DestinationHistoryKeepsOneEntryPerFolderIgnoringCase)
{
    // The history is a single string with semicolons between the folders. Its second entry is the
    // backup's root in capitals.
    wxConfigBase::Get()->Write("Files/ArchivePathHistory", "/Backups/Old;" + m_root.Upper());
    Open(m_backup);
    // The root equals a remembered folder but for case: it is not added twice.
    EXPECT_EQ(2u, Destination()->GetCount());
    qmDialogAnswerer answers;
    // The chosen folder differs from a remembered one only in case, so no entry may be added and
    // the remembered spelling is the one selected.
    answers.Answer(ViewerChooseFolder(wxT("/backups/old")));
    ASSERT_TRUE(qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_BROWSE_DESTINATION));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ("Choose a destination folder.", g_viewerChooserMessage);
    EXPECT_EQ(2u, Destination()->GetCount());
    EXPECT_EQ("/Backups/Old", Destination()->GetValue()); // the remembered entry, selected

    Destination()->SetValue(wxT("/Somewhere/New"));
    // Closing with Cancel still stores the history. The root now stands first in its own spelling
    // in place of the capitals, and the folder typed last is added at the end.
    ASSERT_TRUE(qmClickButton(m_viewer.get(), wxID_CANCEL));
    EXPECT_EQ(m_root + ";/Backups/Old;/Somewhere/New",
              wxConfigBase::Get()->Read("Files/ArchivePathHistory", ""));
}

TEST_F(ArchiveViewerTest, ExtractsExactlyTheSelectionAndHonoursTheCautionSetting)
{
    Open(m_backup);
    qmTempDir target;
    Destination()->SetValue(target.Path());
    // With this box set, Extract works on the selected rows alone, which is why an empty selection
    // has to be refused.
    wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_SELECTION_ONLY), wxCheckBox)->SetValue(true);

    // Nothing selected: asked to select, nothing extracted.
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Please select some items.", answers.GetShown()[0].message);

    // The caution, answered Yes with "Display next time" cleared, is stored and not asked again.
    Select({wxT("a.TXT"), wxT("Zeta.pvk"), wxT("Board.qmp")});
    // Two answers are queued, because one click brings up the caution and then the success
    // message, and they are used in that order. A dialog of another type is cancelled, so the
    // checks below fail instead of the test hanging.
    answers.Answer([](wxDialog* dialog) {
        auto* caution = dynamic_cast<wxMessageDialogEx*>(dialog);
        if (!caution)
            return int(wxID_CANCEL);
        caution->m_displayNextTime = false;
        return int(wxID_YES);
    });
    answers.Answer(wxID_OK);
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
    // The answerer counts from its creation: one message earlier plus two now.
    ASSERT_EQ(3u, answers.GetShownCount());
    EXPECT_EQ("Archive Extraction", answers.GetShown()[1].title);
    EXPECT_EQ("Extraction successful.", answers.GetShown()[2].message);
    // The default passed is true, so reading false proves that the choice was really stored.
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("General/ShowArchiveCautionMessage", true));
    // The folders below the archive's root are created again under the destination.
    EXPECT_EQ("alpha", qmReadFileBytes(target.File("notes/a.TXT")));
    EXPECT_EQ("outline", qmReadFileBytes(target.File("notes/Zeta.pvk")));
    EXPECT_EQ("board", qmReadFileBytes(target.File("Board.qmp")));
    EXPECT_FALSE(wxFileExists(target.File("Chapter.qmn")));
    EXPECT_FALSE(wxFileExists(target.File(cnZipFileMaker::INDEX_ENTRY_NAME)));

    // Everything, back to the root, without the caution now.
    wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_SELECTION_ONLY), wxCheckBox)->SetValue(false);
    // This folder does not exist yet, so extraction has to create it. Only one answer is queued,
    // as the caution was switched off above.
    Destination()->SetValue(target.File("all"));
    answers.Answer(wxID_OK);
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_EQ("Extraction successful.", answers.GetShown()[3].message);
    EXPECT_EQ("page one", qmReadFileBytes(target.File("all/Chapter.dat/page1.txt")));
    EXPECT_FALSE(wxFileExists(target.File("all/" + cnZipFileMaker::INDEX_ENTRY_NAME)));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST_F(ArchiveViewerTest, ExtractionRefusesEntriesThatLeaveTheDestination)
{
    const wxString hostile = m_out.File("hostile.zip");
    // The good entry comes first, so the refusal has to happen partway through the archive and not
    // at its opening.
    ViewerWriteZip(hostile, {{"fine.txt", "ok"}, {"../escape.txt", "out"}});
    // With the caution switched off, the dialogs that appear come from the extraction itself.
    wxConfigBase::Get()->Write("General/ShowArchiveCautionMessage", false);
    Open(hostile);
    qmTempDir target;
    // The destination is one level below the temporary folder, so "../escape.txt" would land at
    // target/escape.txt, the place checked at the end.
    Destination()->SetValue(target.File("inside"));
    qmDialogAnswerer answers;
    // The fallback answers however many dialogs come up. Only the last one is compared, as that is
    // the message that ends the extraction.
    answers.SetFallback(wxID_OK);
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_EXTRACT);
    ASSERT_FALSE(answers.GetShown().empty());
    EXPECT_EQ("Sorry, there was a problem extracting from this archive.\nExtraction aborted.",
              answers.GetShown().back().message);
    EXPECT_FALSE(wxFileExists(target.File("escape.txt")));
}

TEST_F(ArchiveViewerTest, AboutAndViewFile)
{
    const wxString mixed = m_out.File("mixed.zip");
    // Each refusal has its own cause: run.sh is recognised by its extension, tool by the "#!" that
    // begins its data, and binary by its 0755 mode alone. Story.dat and Story.qmn are refused as
    // parts of a document that cannot be viewed on their own.
    ViewerWriteZip(mixed, {{"Story.dat/", ""},
                           {"Story.qmn", "n"},
                           {"read me.txt", "hello"},
                           {"run.sh", "echo hi"},
                           {"tool", "#!/bin/sh\necho hi\n"},
                           {"binary", "plain bytes", 0755}});
    Open(mixed);
    // Collects the requests to open files, so the test can see what would have been opened.
    qmRecordingDesktopLauncher launcher;
    // A row to select, the button to click, and the title and beginning of the message expected.
    // Only the beginning is compared, because some messages go on with details such as dates.
    struct Case
    {
        const char* row;
        int command;
        const char* title;
        const char* message; // a prefix
    } cases[] = {
        {"Story.dat", qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE, "About This File",
         "Directory: Story.dat\nModification date: "},
        {"Story.qmn", qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE, "About This File", "File: Story.qmn\n"},
        {"Story.dat", qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE, "View File",
         "Sorry, cannot view a Quillmere data folder."},
        {"Story.qmn", qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE, "View File",
         "Sorry, cannot view a Quillmere journal, notebook or scrapbook.\nTry extracting to a temporary directory first"},
        {"run.sh", qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE, "View File", "Sorry, run.sh is a program"},
        {"tool", qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE, "View File", "Sorry, tool is a program"},
        {"binary", qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE, "View File", "Sorry, binary is a program"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // A new answerer for each case keeps the expected count at one.
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        Select({wxString::FromUTF8(c.row)});
        qmClickButton(m_viewer.get(), c.command);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(c.title, answers.GetShown()[0].title);
        EXPECT_TRUE(answers.GetShown()[0].message.StartsWith(wxString::FromUTF8(c.message)))
            << answers.GetShown()[0].message;
    }
    // None of the refused entries may have reached the desktop.
    EXPECT_TRUE(launcher.GetRequests().empty());
    {
        // The block ends this answerer before the one below is made, so that one starts with a
        // count of zero.
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        Select({wxT("Story.dat")});
        qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE);
        EXPECT_TRUE(answers.GetShown().at(0).message.EndsWith("\n\nThis is a Quillmere data folder."));
        Select({wxT("Story.qmn")});
        answers.Answer(wxID_OK);
        qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_ABOUT_FILE);
        // The entry's data is the single letter "n", hence a size of 1.
        EXPECT_TRUE(answers.GetShown().at(1).message.EndsWith("\nSize: 1 bytes\n\nThis is a Quillmere Notebook file."));
    }

    // A document opens from the private folder, without the execute bit, through the desktop.
    qmDialogAnswerer none;
    Select({wxT("read me.txt")});
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_VIEW_FILE);
    // No answer was queued, and none may be needed: a plain document opens without a question.
    EXPECT_EQ(0u, none.GetShownCount());
    ASSERT_EQ(1u, launcher.GetRequests().size());
    const wxString opened = launcher.GetRequests()[0].args[0];
    // The file opened is an extracted copy lying directly in the view folder.
    EXPECT_EQ(qmArchiveViewFolder(), wxPathOnly(opened));
    EXPECT_EQ("hello", qmReadFileBytes(opened));
    struct stat info;
    ASSERT_EQ(0, stat(opened.fn_str(), &info));
    // The mask 0111 covers the execute bits of owner, group and others, and all three must be
    // clear.
    EXPECT_EQ(0, int(info.st_mode & 0111));
    ASSERT_EQ(0, stat(qmArchiveViewFolder().fn_str(), &info));
    // Only the owner may enter, read or change the folder that holds the copies.
    EXPECT_EQ(0700, int(info.st_mode & 0777));
    qmDiscardArchiveViewFolder();
    // Discarding the view folder takes the extracted copy with it, so the path handed to the
    // desktop is not valid afterwards.
    EXPECT_FALSE(wxFileExists(opened));
}

TEST_F(ArchiveViewerTest, BrowsingForAnArchiveListsIt)
{
    // An empty path must create a working dialog with no rows.
    Open(wxEmptyString);
    EXPECT_EQ(0, List()->GetItemCount());
    auto* root = wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_ROOT), wxStaticText);
    auto* date = wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_DATE), wxStaticText);
    // Before an archive is read its date and root show nothing, yet keep the room that a long path needs.
    for (wxStaticText* label : {root, date})
    {
        EXPECT_EQ(wxString(), label->GetLabel());
        // The width of ten capital X's is only a lower bound; the minimum size has to be set
        // explicitly, since an empty label would otherwise need almost no room.
        EXPECT_GT(label->GetMinSize().x, label->GetTextExtent(wxT("XXXXXXXXXX")).x);
    }
    // A typed path is not listed until Browse; the chooser starts at it.
    wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_PATH), wxTextCtrl)->SetValue(m_backup);
    // Setting the text sends a change event, and even that must not start a listing.
    EXPECT_EQ(0, List()->GetItemCount());
    qmDialogAnswerer answers;
    answers.Answer(ViewerChooseFile(m_backup));
    qmClickButton(m_viewer.get(), qmArchiveViewerDialog::ID_ARCHIVE_BROWSE);
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Choose an archive", g_viewerChooserMessage);
    // The same labels fetched before browsing now show the new values, so the dialog updates its
    // controls and does not rebuild them.
    EXPECT_EQ(5, List()->GetItemCount());
    EXPECT_EQ(m_root, root->GetLabel());
    EXPECT_EQ(wxDateTime(wxFileModificationTime(m_backup)).Format(), date->GetLabel());
    EXPECT_EQ(m_backup, wxDynamicCast(m_viewer->FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_PATH), wxTextCtrl)->GetValue());
}

// ---- The properties dialogs ----

TEST(FilterPropertiesRules, PatternsAndBrowsing)
{
    // The entries are the texts of the chooser, and the pattern to append is what follows the
    // colon.
    const char* const qms = "Quillmere Scrapbook Index: *.qms";
    const char* const qmn = "Quillmere Notebook Index: *.qmn";
    const char* const all = "All files in the folder: *.*";
    const struct
    {
        const char* filter;
        const char* entry;
        const char* expected;
    } appends[] = {
        {"/docs/*.*", qms, "/docs/*.qms"},
        {"/docs/*.qms", qmn, "/docs/*.qmn"},
        {"/docs", qms, "/docs/*.qms"},
        {"/docs/", qms, "/docs/*.qms"},
        {"/media/stick/*.qmn", all, "/media/stick/*.*"},
        {"/my.books/*", qms, "/my.books/*.qms"},
        {"", qms, ""},
        {"/docs/*.*", "Choose an extension to append to the filter", "/docs/*.*"},
    };
    for (const auto& c : appends)
        EXPECT_EQ(c.expected, qmFilterPropertiesDialog::AppendPatternToFilter(c.filter, c.entry)) << c.filter;

    qmTempDir dir;
    // The file must really exist for the last row below: a path without wildcards is split into
    // folder and name when it is a file, whereas "/docs" is taken as a folder whole.
    const wxString file = dir.Write("story.qmn", "n");
    // Each filter is split into the folder where browsing starts and a last part that is kept.
    // Joining the kept part to the chosen folder gives the new filter; when it is empty, the
    // result ends in a slash.
    const struct
    {
        wxString filter;
        wxString start;
        wxString last;
        wxString joined; // with "/novels" chosen
    } browses[] = {
        {"/docs/*.qms", "/docs", "*.qms", "/novels/*.qms"},
        {"/docs/ch?.txt", "/docs", "ch?.txt", "/novels/ch?.txt"},
        {"/docs", "/docs", "", "/novels/"},
        {"", "", "", "/novels/"},
        {file, dir.Path(), "story.qmn", "/novels/story.qmn"},
    };
    for (const auto& c : browses)
    {
        wxString start, last;
        qmFilterPropertiesDialog::SplitFilterForBrowse(c.filter, start, last);
        EXPECT_EQ(c.start, start) << c.filter;
        EXPECT_EQ(c.last, last) << c.filter;
        EXPECT_EQ(c.joined, qmFilterPropertiesDialog::JoinBrowsedFilter("/novels", last)) << c.filter;
    }
}

TEST(FilterPropertiesDialog, ChooserBrowseAndEmptyOK)
{
    qmFilterPropertiesDialog dialog(wxT("/docs/*.*"), nullptr);
    // The dialog is never shown, so its initialisation is started by hand.
    dialog.InitDialog();
    auto* field = wxDynamicCast(dialog.FindWindow(qmFilterPropertiesDialog::ID_FILTER_TEXT), wxComboBox);
    auto* chooser = wxDynamicCast(dialog.FindWindow(qmFilterPropertiesDialog::ID_FILTER_EXTENSIONS), wxComboBox);
    ASSERT_TRUE(field && chooser);
    EXPECT_EQ("/docs/*.*", field->GetValue());
    EXPECT_EQ(1u, field->GetCount()); // the documents folder, empty without settings
    // Entry 0 is the prompt, which leaves seven patterns to pick from.
    ASSERT_EQ(8u, chooser->GetCount());
    EXPECT_EQ(0, chooser->GetSelection());
    EXPECT_EQ("Quillmere Scrapbook/Journal/Notebook Data: *.dat", chooser->GetString(4));

    // Setting the selection from code sends no event, so the pick is built and sent separately, as
    // a user's choice would be.
    chooser->SetSelection(1);
    wxCommandEvent pick(wxEVT_COMBOBOX, qmFilterPropertiesDialog::ID_FILTER_EXTENSIONS);
    pick.SetEventObject(chooser);
    pick.SetInt(1);
    chooser->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ("/docs/*.qms", field->GetValue());
    // The chooser is back on its prompt, so the same pattern can be picked again for another folder (the
    // toolkit reports no pick of the entry already shown).
    EXPECT_EQ(0, chooser->GetSelection());
    field->SetValue(wxT("/letters/*.*"));
    chooser->SetSelection(1);
    chooser->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ("/letters/*.qms", field->GetValue());
    field->SetValue(wxT("/docs/*.qms"));

    qmDialogAnswerer answers;
    answers.Answer(ViewerChooseFolder(wxT("/novels")));
    qmClickButton(&dialog, qmFilterPropertiesDialog::ID_FILTER_BROWSE);
    EXPECT_EQ("Choose a location", g_viewerChooserMessage);
    // Browsing changes the folder and keeps the pattern that was there.
    EXPECT_EQ("/novels/*.qms", field->GetValue());

    field->SetValue(wxEmptyString);
    answers.Answer(wxID_OK);
    qmClickButton(&dialog, wxID_OK);
    // Two dialogs in all: the folder chooser and then the complaint about the empty filter.
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Filter Properties", answers.GetShown()[1].title);
    EXPECT_EQ("Please enter a filter, or click on Cancel.", answers.GetShown()[1].message);
    EXPECT_EQ("/docs/*.*", dialog.GetFilter()); // still what it was given, for a Cancel
    // The refused OK must leave the dialog open, so that the same dialog can be corrected and
    // accepted below.
    EXPECT_NE(wxID_OK, dialog.GetReturnCode());

    field->SetValue(wxT("/novels/*.qmj"));
    qmClickButton(&dialog, wxID_OK);
    EXPECT_EQ("/novels/*.qmj", dialog.GetFilter());
    EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
}

TEST(FileSetPropertiesDialog, OKWritesTheSetAndCancelLeavesIt)
{
    qmTempDir folder;
    const wxString elsewhere = folder.File("Poems.zip");
    qmFileSet set(wxT("Novel"));
    set.m_destination = folder.File("Novel.zip");
    // A copy taken before any dialog runs, against which the set is compared after Cancel.
    const qmFileSet before = set;
    // Cancel goes first because it must leave the set unchanged; the round with OK then starts
    // from the same values, and the checks on the initial controls hold for both.
    for (int button : {int(wxID_CANCEL), int(wxID_OK)})
    {
        qmFileSetPropertiesDialog dialog(&set, nullptr);
        dialog.InitDialog();
        auto* name = wxDynamicCast(dialog.FindWindow(qmFileSetPropertiesDialog::ID_FILESET_NAME), wxTextCtrl);
        auto* date = wxDynamicCast(dialog.FindWindow(qmFileSetPropertiesDialog::ID_FILESET_ADD_DATE), wxCheckBox);
        auto* prompt = wxDynamicCast(dialog.FindWindow(qmFileSetPropertiesDialog::ID_FILESET_PROMPT), wxCheckBox);
        ASSERT_TRUE(name && date && prompt);
        EXPECT_EQ("Novel", name->GetValue());
        EXPECT_FALSE(date->GetValue());
        EXPECT_TRUE(prompt->GetValue());
        name->SetValue(wxT("Poems"));
        date->SetValue(true);
        prompt->SetValue(false);
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* chooser) {
            auto* files = dynamic_cast<wxFileDialog*>(chooser);
            // EXPECT is used with a return of its own, because a failing ASSERT returns no value
            // and would not compile in a function that returns int.
            EXPECT_TRUE(files);
            if (!files)
                return int(wxID_CANCEL);
            // The chooser starts from the set's present destination, split into its folder and
            // file name.
            EXPECT_EQ(folder.Path(), files->GetDirectory());
            EXPECT_EQ("Novel.zip", files->GetFilename());
            // Choosing an existing archive must not bring up the chooser's own question about
            // overwriting.
            EXPECT_EQ(0, files->GetWindowStyle() & wxFD_OVERWRITE_PROMPT);
            g_viewerChooserMessage = files->GetMessage();
            files->SetPath(elsewhere);
            return int(wxID_OK);
        });
        qmClickButton(&dialog, qmFileSetPropertiesDialog::ID_FILESET_BROWSE);
        EXPECT_EQ("Choose an archive filename", g_viewerChooserMessage);
        qmClickButton(&dialog, button);
        if (button == wxID_CANCEL)
        {
            // The edits and the browsed path were held in the dialog alone, so none of them may
            // have reached the set.
            EXPECT_EQ(before, set);
            continue;
        }
        EXPECT_EQ("Poems", set.m_name);
        EXPECT_EQ(elsewhere, set.m_destination);
        EXPECT_TRUE(set.m_addDate);
        EXPECT_FALSE(set.m_overwritePrompt);
    }
}
