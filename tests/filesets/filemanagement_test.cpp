// The Backup Manager: its set and filter commands, the standard set offer, and the file commands on a
// temporary tree.
#include "dialogs/messagedialogex.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filemanagement.h"
#include "filesets/filesetdialogs.h"
#include "filesets/zipfilemaker.h"
#include "foundation/files/fsutil.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include "foundation/ui/writermessage.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/zipstrm.h>
#include <wx/wfstream.h>

#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::function<int(wxDialog*)> ManagerChooseFolder(const wxString& folder)
{
    return qmAnswerFolderChooser(folder);
}

std::function<int(wxDialog*)> ManagerChooseFile(const wxString& path)
{
    return qmAnswerFileChooser(path);
}

// Fills the set properties dialog and presses OK.
std::function<int(wxDialog*)> ManagerSetProperties(const wxString& name, const wxString& destination = wxString(),
                                                   bool addDate = false, bool prompt = true)
{
    // The captures are copies because the answer runs later, when the dialog comes up, and the
    // strings passed in may be gone by then. InitDialog goes first: it moves the set's stored
    // values into the controls, and run after the SetValue calls it would overwrite them. Clicking
    // OK puts the dialog's own checks and handlers to work, which returning wxID_OK alone would
    // not do.
    return [=](wxDialog* dialog) {
        dialog->InitDialog();
        wxDynamicCast(dialog->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_NAME), wxTextCtrl)->SetValue(name);
        wxDynamicCast(dialog->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_DESTINATION), wxTextCtrl)
            ->SetValue(destination);
        wxDynamicCast(dialog->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_ADD_DATE), wxCheckBox)->SetValue(addDate);
        wxDynamicCast(dialog->FindWindow(qmFileSetPropertiesDialog::ID_FILESET_PROMPT), wxCheckBox)->SetValue(prompt);
        qmClickButton(dialog, wxID_OK);
        return int(wxID_OK);
    };
}

std::function<int(wxDialog*)> ManagerFilter(const wxString& filter)
{
    return [=](wxDialog* dialog) {
        dialog->InitDialog();
        wxDynamicCast(dialog->FindWindow(qmFilterPropertiesDialog::ID_FILTER_TEXT), wxComboBox)->SetValue(filter);
        qmClickButton(dialog, wxID_OK);
        return int(wxID_OK);
    };
}

std::function<int(wxDialog*)> ManagerText(const wxString& text)
{
    return [=](wxDialog* dialog) {
        // A dialog of another type is cancelled, so a command that asks something unexpected fails
        // on the test's expectations and not on a null pointer.
        auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(text);
        return int(wxID_OK);
    };
}

// Every file below the folder by its path inside it, with its bytes; links are not followed, so two
// trees compare as a recursive diff that leaves links alone would.
void ManagerListTree(const wxString& folder, const wxString& inside, std::map<wxString, std::string>& files)
{
    std::vector<qmfs::Entry> entries;
    // ASSERT_TRUE leaves this call and no more: a folder that cannot be listed fails the test, but
    // the callers above go on and the map stays short of its files.
    ASSERT_TRUE(qmfs::ListFolder(folder, entries)) << folder;
    for (const qmfs::Entry& entry : entries)
    {
        const wxString path = folder + "/" + entry.name;
        // At the top level inside is empty, so names carry no leading slash: cast.txt in notes is
        // stored as "notes/cast.txt". Two trees under different roots therefore give equal keys.
        const wxString name = inside.empty() ? entry.name : inside + "/" + entry.name;
        // This test stands before the folder test, or a link to a folder would be walked as if it
        // were one, and a link to a parent would recurse without end.
        if (entry.link)
            continue;
        // A folder adds no key of its own, just those of the files below it, so an empty folder
        // does not show in the map.
        if (entry.folder)
            ManagerListTree(path, name, files);
        else
            files[name] = qmReadFileBytes(path);
    }
}

// The rows whose name is exactly this.
int ManagerRowCount(qmFileSetsPanel* panel, const wxString& name)
{
    int count = 0;
    for (long row = 0; row < panel->GetFileList()->GetItemCount(); ++row)
        count += panel->GetFileList()->GetItemText(row, 0) == name ? 1 : 0;
    return count;
}

// Serves the fixture's settings in place of the application's. The accessor is const in the
// interface but hands out a pointer to change through, hence the cast; the pointer is good as long
// as this host lives.
class ManagerSettingsHost : public qmSettingsHost
{
public:
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    qmSettings settings;
};

// Google Test makes a new fixture object for each test, so the folders, sets and settings start
// fresh. SetUp swaps in a config and a settings host and keeps the previous ones; Open makes the
// dialog over m_sets; TearDown undoes this in reverse, with the dialog first.
class FileManagementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set hands back the config that was current without deleting it, so it is kept for
        // TearDown to put back. The new one works on a local file in the temporary home, with no
        // global file behind it.
        m_previousConfig = wxConfigBase::Set(
            new wxFileConfig("", "", m_home.File("settings.ini"), "", wxCONFIG_USE_LOCAL_FILE));
        // The standard set takes its folder from here: its first filter is expected to be "*.qms"
        // directly below m_docs.
        m_host.settings.m_documentDir = m_docs.Path();
        m_previousHost = qmSetSettingsHost(&m_host);
        // These four files and the two folders Story.dat and notes are what the row and entry
        // counts in the tests are worked out from; a file added here changes them.
        m_docs.Write("Novel/Story.qmn", "notebook");
        m_docs.Write("Novel/Story.dat/page.txt", "page");
        m_docs.Write("Novel/notes/cast.txt", "Ann, Ben");
        m_docs.Write("Novel/Board.qmp", "board");
    }
    void TearDown() override
    {
        // The dialog has to go before the host and config are put back, because deleting it saves
        // the set list, and that save must still meet the test's surroundings. It also holds a
        // pointer to m_sets, which is destroyed after TearDown.
        if (m_dialog)
            delete m_dialog;
        qmSetSettingsHost(m_previousHost);
        // Set returns the test's own config here, and that is the one deleted. The temporary home
        // still exists at this point, so the config can write its file while it is destroyed.
        delete wxConfigBase::Set(m_previousConfig);
    }

    // The dialog over the sets, with the answers for what its opening asks.
    qmFileSetsPanel* Open(qmDialogAnswerer* answers = nullptr)
    {
        // A caller's answerer is already in place when it gets here; passing it just tells Open
        // not to make another. Without one, a local answerer covers the dialog's construction and
        // is gone on return, so a test can set up its own afterwards.
        std::unique_ptr<qmDialogAnswerer> own;
        if (!answers)
        {
            own = std::make_unique<qmDialogAnswerer>();
            answers = own.get();
        }
        m_dialog = new qmFileManagementDialog(&m_sets, nullptr);
        return m_dialog->GetFileSetsPanel();
    }
    qmFileSet* AddNovelSet()
    {
        auto* set = new qmFileSet(wxT("Novel"));
        // The filter is a plain folder with no pattern, which takes in the whole tree below it.
        // The returned pointer is the object the panel edits, so tests can change the set through
        // it or read a command's result from it.
        set->m_filters.Add(m_docs.File("Novel"));
        m_sets.Append(set);
        return set;
    }
    // The assertion ends Press and not the test that called it, so the lines after a failed click
    // still run.
    void Press(int id) { ASSERT_TRUE(qmClickButton(m_dialog->GetFileSetsPanel(), id)); }
    bool Enabled(int id)
    {
        // Controls are enabled and disabled by update events that normally arrive in idle time. No
        // event loop runs between the steps of a test, so they are sent by hand before the state
        // is read.
        m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_dialog->FindWindow(id)->IsEnabled();
    }
    void SelectRow(const wxString& name)
    {
        wxListCtrl* list = m_dialog->GetFileSetsPanel()->GetFileList();
        // Rows that do not match are deselected in the same pass, so no earlier selection is left
        // over. A name that is not in the list leaves nothing selected, and a name on several rows
        // selects them all.
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, list->GetItemText(row, 0) == name ? wxLIST_STATE_SELECTED : 0,
                               wxLIST_STATE_SELECTED);
    }

    // Members are built in this order and destroyed in reverse: the folders must come before the
    // environment values below, which take their paths from m_home, and they outlast them at the
    // end.
    qmTempDir m_home, m_docs, m_out;
    qmScopedEnv m_homeEnv{wxT("HOME"), m_home.Path()};
    qmScopedEnv m_dataEnv{wxT("XDG_DATA_HOME"), m_home.File("data")};
    qmScopedEnv m_configEnv{wxT("XDG_CONFIG_HOME"), m_home.File("config")};
    ManagerSettingsHost m_host;
    qmSettingsHost* m_previousHost = nullptr;
    qmFileSets m_sets;
    // Null means there is nothing for TearDown to delete. A test that deletes the dialog itself,
    // or hands it over to be destroyed, must set this back to null.
    qmFileManagementDialog* m_dialog = nullptr;
    wxConfigBase* m_previousConfig = nullptr;
};
}

TEST_F(FileManagementTest, TheStandardSetIsOfferedOnceTheWriterSaysSo)
{
    // No: nothing made, nothing stored, asked again next time.
    {
        qmDialogAnswerer answers;
        // The "display next time" flag is cleared although the answer is No, to show that No
        // stores nothing even then.
        answers.Answer([](wxDialog* dialog) {
            if (auto* offer = dynamic_cast<wxMessageDialogEx*>(dialog))
                offer->m_displayNextTime = false;
            return int(wxID_NO);
        });
        Open(&answers);
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Default File Set", answers.GetShown()[0].title);
        EXPECT_EQ(0u, m_sets.GetCount());
        // The default passed is true, so a key that was not written reads as true. After Yes the
        // same read has to give false, which can come from nothing but a stored value.
        EXPECT_TRUE(wxConfigBase::Get()->ReadBool("General/ShowDefaultFileSetMessage", true));
        // The offer is made while the dialog opens, so asking again takes a new dialog. The
        // pointer is cleared or TearDown would delete it a second time.
        delete m_dialog;
        m_dialog = nullptr;
    }
    // Yes with "Display next time" cleared: the set of the documents folder, and no question next time.
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* dialog) {
            if (auto* offer = dynamic_cast<wxMessageDialogEx*>(dialog))
                offer->m_displayNextTime = false;
            return int(wxID_YES);
        });
        qmFileSetsPanel* panel = Open(&answers);
        ASSERT_EQ(1u, m_sets.GetCount());
        EXPECT_EQ("Default", m_sets.Item(0)->m_name);
        // One filter for each standard pattern, in a fixed order: index 0 is "*.qms" and index 5
        // is "*.qmp".
        EXPECT_EQ(6u, m_sets.Item(0)->m_filters.size());
        EXPECT_EQ(m_docs.File("*.qms"), m_sets.Item(0)->m_filters[0]);
        EXPECT_EQ(m_docs.File("*.qmp"), m_sets.Item(0)->m_filters[5]);
        EXPECT_EQ(m_sets.Item(0), panel->GetCurrentFileSet());
        EXPECT_EQ("Default", panel->GetSetChooser()->GetValue());
        EXPECT_FALSE(wxConfigBase::Get()->ReadBool("General/ShowDefaultFileSetMessage", true));
        delete m_dialog;
        m_dialog = nullptr;
    }
    // The list must be empty again, since a dialog that opens over existing sets adds no standard
    // one. With the stored flag now false the set is made without a question: no dialog shown, one
    // set present.
    m_sets.Clear();
    qmDialogAnswerer none;
    Open(&none);
    EXPECT_EQ(0u, none.GetShownCount());
    EXPECT_EQ(1u, m_sets.GetCount());
}

TEST_F(FileManagementTest, SetsAreAddedRenamedAndDeletedWithNamesThatSurviveASave)
{
    AddNovelSet();
    qmFileSetsPanel* panel = Open();
    wxArrayString novelEntries;
    m_sets.Item(0)->GetFiles(novelEntries, true);
    // Counted out: Novel itself, Story.qmn and Board.qmp in it, the folders Story.dat and notes,
    // and page.txt and cast.txt inside those make 1 + 2 + 2 + 2 = 7.
    EXPECT_EQ(7u, novelEntries.size()); // the folder, its three files and two folders, and the folders' files
    EXPECT_EQ(int(novelEntries.size()), panel->GetFileList()->GetItemCount());
    EXPECT_EQ(1u, panel->GetFilterList()->GetCount());

    qmDialogAnswerer answers;
    // Names that are taken (in any case), empty or nesting are refused; a fresh one is added and shown.
    const struct
    {
        const char* name;
        const char* message;
    } refused[] = {
        {"Novel", "This name has already been used; please choose another."},
        {"novel", "This name has already been used; please choose another."},
        {"", "Sorry, a file set needs a name, and the name cannot contain \"/\"."},
        {"Poems/2024", "Sorry, a file set needs a name, and the name cannot contain \"/\"."},
    };
    for (const auto& r : refused)
    {
        // Two answers are queued because a refused name brings up a second dialog: the first fills
        // in the properties, the second closes the message. That message is the last one shown, so
        // back() finds it.
        answers.Answer(ManagerSetProperties(wxString::FromUTF8(r.name))).Answer(wxID_OK);
        Press(qmFileSetsPanel::ID_FILESETS_ADD_SET);
        EXPECT_EQ("Add File Set", answers.GetShown().back().title) << r.name;
        EXPECT_EQ(wxString::FromUTF8(r.message), answers.GetShown().back().message) << r.name;
    }
    EXPECT_EQ(1u, m_sets.GetCount());
    answers.Answer(ManagerSetProperties(wxT("Poems"), m_out.File("Poems.zip")));
    Press(qmFileSetsPanel::ID_FILESETS_ADD_SET);
    ASSERT_EQ(2u, m_sets.GetCount());
    EXPECT_EQ("Poems", panel->GetCurrentFileSet()->m_name);
    EXPECT_EQ(2u, panel->GetSetChooser()->GetCount());
    // A new set has no filters, so its file list is empty and there is no filter to edit.
    EXPECT_EQ(0, panel->GetFileList()->GetItemCount());
    EXPECT_FALSE(Enabled(qmFileSetsPanel::ID_FILESETS_EDIT_FILTER));

    // Properties: another set's name is refused, a change of case of its own name is kept.
    answers.Answer(ManagerSetProperties(wxT("NOVEL"))).Answer(wxID_OK);
    // "NOVEL" clashes with the other set "Novel", as names are compared without case. "POEMS"
    // below differs from the set's own name in case alone, so the comparison has to pass over the
    // set being edited.
    Press(qmFileSetsPanel::ID_FILESETS_PROPERTIES);
    EXPECT_EQ("File Set Properties", answers.GetShown().back().title);
    EXPECT_EQ("Poems", panel->GetCurrentFileSet()->m_name);
    answers.Answer(ManagerSetProperties(wxT("POEMS"), m_out.File("Poems.zip"), true, false));
    Press(qmFileSetsPanel::ID_FILESETS_PROPERTIES);
    EXPECT_EQ("POEMS", panel->GetCurrentFileSet()->m_name);
    EXPECT_TRUE(panel->GetCurrentFileSet()->m_addDate);
    // Index 1 is the set added second. The chooser holds its own copy of the names, so a rename
    // has to reach it as well as the set.
    EXPECT_EQ("POEMS", panel->GetSetChooser()->GetString(1));
    answers.Answer(wxID_CANCEL);
    Press(qmFileSetsPanel::ID_FILESETS_PROPERTIES);
    EXPECT_EQ("POEMS", panel->GetCurrentFileSet()->m_name);
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    // Every set comes back from the saved list.
    ASSERT_TRUE(m_dialog->SaveFileSets());
    // A separate list is loaded, so the comparison is with what was written and not with the sets
    // in memory. The saved list holds a set with a filter, and one with no filter but a
    // destination and an added date.
    qmFileSets reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_TRUE(reloaded == m_sets);

    // Delete Set asks nothing and shows the first set left.
    Press(qmFileSetsPanel::ID_FILESETS_DELETE_SET);
    ASSERT_EQ(1u, m_sets.GetCount());
    EXPECT_EQ("Novel", panel->GetCurrentFileSet()->m_name);
    EXPECT_EQ(int(novelEntries.size()), panel->GetFileList()->GetItemCount());
    Press(qmFileSetsPanel::ID_FILESETS_DELETE_SET);
    // With no set left there is no current one. Commands that need a set are disabled, while Add
    // Set and Restore stay usable: Restore opens the viewer without an archive.
    EXPECT_EQ(nullptr, panel->GetCurrentFileSet());
    EXPECT_FALSE(Enabled(qmFileSetsPanel::ID_FILESETS_BACK_UP));
    EXPECT_TRUE(Enabled(qmFileSetsPanel::ID_FILESETS_ADD_SET));
    EXPECT_TRUE(Enabled(qmFileSetsPanel::ID_FILESETS_RESTORE));
}

TEST_F(FileManagementTest, FiltersAreAddedEditedDeletedAndStandardOnesAppended)
{
    qmFileSet* set = AddNovelSet();
    qmFileSetsPanel* panel = Open();
    qmDialogAnswerer answers;
    answers.Answer(ManagerFilter(m_docs.File("Novel/notes/*.txt")));
    Press(qmFileSetsPanel::ID_FILESETS_ADD_FILTER);
    ASSERT_EQ(2u, set->m_filters.size());
    EXPECT_EQ(2u, panel->GetFilterList()->GetCount());

    // Edit and Delete work on the selected filter, so the row is chosen before each press. Index 0
    // is the folder filter the set began with.
    panel->GetFilterList()->SetSelection(0);
    answers.Answer(ManagerFilter(m_docs.File("Novel/*.qmp")));
    Press(qmFileSetsPanel::ID_FILESETS_EDIT_FILTER);
    EXPECT_EQ(m_docs.File("Novel/*.qmp"), set->m_filters[0]);
    EXPECT_EQ(m_docs.File("Novel/*.qmp"), panel->GetFilterList()->GetString(0));
    // The filter for the whole folder has been replaced, so its folder rows are gone and what
    // remains is one match for each of the two patterns.
    EXPECT_EQ(2, panel->GetFileList()->GetItemCount()); // Board.qmp and cast.txt

    panel->GetFilterList()->SetSelection(1);
    Press(qmFileSetsPanel::ID_FILESETS_DELETE_FILTER);
    EXPECT_EQ(1u, set->m_filters.size());
    EXPECT_EQ(1, panel->GetFileList()->GetItemCount());

    answers.Answer(ManagerChooseFolder(m_docs.File("Novel")));
    Press(qmFileSetsPanel::ID_FILESETS_STANDARD_FILTERS);
    ASSERT_EQ(7u, set->m_filters.size());
    const char* const patterns[] = {"*.qms", "*.dat", "*.qmn", "*.qmj", "*.pvk", "*.qmp"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(m_docs.File(wxString("Novel/") + patterns[i]), set->m_filters[i + 1]);
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    // Sorting by a column, ignoring case.
    wxListEvent click(wxEVT_LIST_COL_CLICK, qmFileSetsPanel::ID_FILESETS_FILES);
    click.m_col = 0;
    click.SetEventObject(panel->GetFileList());
    panel->GetFileList()->GetEventHandler()->ProcessEvent(click);
    std::vector<wxString> names;
    for (long row = 0; row < panel->GetFileList()->GetItemCount(); ++row)
        names.push_back(panel->GetFileList()->GetItemText(row, 0));
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(names[i - 1].CmpNoCase(names[i]), 0) << names[i - 1] << " / " << names[i];
}

TEST_F(FileManagementTest, BackUpWithADateThenViewRestoreAndFailure)
{
    // The stamp goes before the extension, or at the end if there is none. The wxDateTime
    // arguments are day, month, year, hour and minute, so 9, Mar, 2024, 17, 45 becomes
    // 2024-03-09-17-45, an order in which names sort by time.
    EXPECT_EQ("/b/Novel-2024-03-09-17-45.zip",
              qmFileSetsPanel::MakeDatedArchivePath("/b/Novel.zip", wxDateTime(9, wxDateTime::Mar, 2024, 17, 45)));
    EXPECT_EQ("/b/Novel-2024-03-09-17-45",
              qmFileSetsPanel::MakeDatedArchivePath("/b/Novel", wxDateTime(9, wxDateTime::Mar, 2024, 17, 45)));

    qmFileSet* set = AddNovelSet();
    set->m_destination = m_out.File("Novel.zip");
    set->m_addDate = true;
    Open();
    qmDialogAnswerer answers;
    wxString viewerRoot;
    // Starts at -1 so that a viewer that did not open cannot be taken for one with no rows.
    int viewerRows = -1;
    // OK on the success message goes on to the archive viewer; Cancel would end there. The viewer
    // is read inside its answer, while the dialog exists, and the results are kept in the captured
    // locals.
    answers.Answer(wxID_OK).Answer([&](wxDialog* dialog) {
        auto* viewer = dynamic_cast<qmArchiveViewerDialog*>(dialog);
        if (viewer)
        {
            viewerRoot = viewer->GetArchiveRoot();
            viewerRows = viewer->GetListCtrl()->GetItemCount();
        }
        return int(wxID_CANCEL);
    });
    Press(qmFileSetsPanel::ID_FILESETS_BACK_UP);
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Create Archive", answers.GetShown()[0].title);
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith("Successfully created backup " + m_out.File("Novel-")));
    EXPECT_EQ("Archive Viewer", answers.GetShown()[1].title);
    EXPECT_EQ(m_docs.File("Novel"), viewerRoot);
    EXPECT_EQ(4, viewerRows); // the folder Story.dat is no entry of its own
    wxArrayString made;
    // The time of the backup is not known to the test, so the archive is found by pattern; exactly
    // one match shows that one dated file was made.
    wxDir::GetAllFiles(m_out.Path(), &made, "Novel-*.zip");
    ASSERT_EQ(1u, made.size());
    // The date goes into the name of the archive and not into the set, or the next backup would
    // add a second date to the first.
    EXPECT_TRUE(set->m_destination == m_out.File("Novel.zip"));

    // Without a destination the name is asked for each time and never stored; an archive that cannot be
    // written is reported and the old one stays.
    set->m_destination.clear();
    set->m_addDate = false;
    // A folder stands where the archive would go: nothing can be written there.
    const wxString old = m_out.File("Old.zip");
    // Writing a file below Old.zip makes Old.zip a folder. The file inside also serves as the
    // check that a failed backup leaves alone what was there.
    m_out.Write("Old.zip/kept.txt", "kept");
    answers.Answer(ManagerChooseFile(old)).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_BACK_UP);
    // Two dialogs from the first backup and two from this one, the file chooser and the error, so
    // the error is at index 3.
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_EQ("Create Archive", answers.GetShown()[3].title);
    EXPECT_EQ("Sorry, could not create backup " + old + ".", answers.GetShown()[3].message);
    EXPECT_EQ("kept", qmReadFileBytes(m_out.File("Old.zip/kept.txt")));
    EXPECT_TRUE(set->m_destination.empty());

    // Make Archive asks always, with no date and no overwrite question of its own.
    set->m_addDate = true;
    // The set asks for a date, yet the archive is expected under exactly the chosen name,
    // Plain.zip.
    answers.Answer(ManagerChooseFile(m_out.File("Plain.zip"))).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_MAKE_ARCHIVE);
    EXPECT_EQ("Successfully created archive " + m_out.File("Plain.zip") + ".", answers.GetShown().back().message);
    EXPECT_TRUE(wxFileExists(m_out.File("Plain.zip")));

    // Restore opens the viewer without an archive.
    answers.Answer([&](wxDialog* dialog) {
        auto* viewer = dynamic_cast<qmArchiveViewerDialog*>(dialog);
        viewerRows = viewer ? viewer->GetListCtrl()->GetItemCount() : -1;
        return int(wxID_CANCEL);
    });
    Press(qmFileSetsPanel::ID_FILESETS_RESTORE);
    EXPECT_EQ("Archive Viewer", answers.GetShown().back().title);
    EXPECT_EQ(0, viewerRows);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// A link beside the folder it leads to does not take the folder's place: the backup holds the folder
// under its own name, the report names the link it left out, and a restore is the tree without links.
TEST_F(FileManagementTest, ALinkToASiblingFolderIsLeftOutByNameAndTheRestoreHoldsTheRealFolder)
{
    // A folder below notes makes the tree two levels deep at the place the links lead to, so a
    // folder stored under the wrong name would lose harbour.txt too.
    m_docs.Write("Novel/notes/places/harbour.txt", "quay, beacon");
    // Named to sort both before and after the real folder, whatever order the listing gives.
    for (const char* link : {"Novel/a-notes", "Novel/z-notes"})
        ASSERT_EQ(0, symlink("notes", m_docs.File(link).fn_str()));
    qmFileSet* set = AddNovelSet();
    set->m_destination = m_out.File("Novel.zip");
    Open();
    // Following the links would list cast.txt three times, once under notes and once under each
    // link.
    EXPECT_EQ(1, ManagerRowCount(m_dialog->GetFileSetsPanel(), "cast.txt")) << "the file list leaves the links out";
    qmDialogAnswerer answers;
    // Cancel on the success message declines the viewer, so a single dialog is shown.
    answers.Answer(wxID_CANCEL);
    Press(qmFileSetsPanel::ID_FILESETS_BACK_UP);
    ASSERT_EQ(1u, answers.GetShownCount());
    const wxString report = answers.GetShown()[0].message;
    EXPECT_TRUE(report.StartsWith("Successfully created backup " + m_out.File("Novel.zip"))) << report;
    // The line break before the path checks that the link starts a line of its own in the report,
    // by its full path.
    EXPECT_NE(wxNOT_FOUND, report.Find("\n" + m_docs.File("Novel/a-notes"))) << report;
    EXPECT_NE(wxNOT_FOUND, report.Find("\n" + m_docs.File("Novel/z-notes"))) << report;

    const wxString restored = m_out.File("restored");
    {
        cnZipFileMaker maker;
        // The archive carries an index entry beside the backed-up files. Left in, it would appear
        // in the restored folder and the two trees would not compare equal.
        maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
        wxFFileInputStream in(m_out.File("Novel.zip"));
        wxZipInputStream zip(in, wxConvUTF8);
        ASSERT_TRUE(maker.ExtractBackupArchive(zip, restored, false, nullptr));
    }
    std::map<wxString, std::string> original, restoredFiles;
    // The original tree still has both links in it, but the listing skips them, so it can be
    // compared with a restored tree that should have none.
    ManagerListTree(m_docs.File("Novel"), wxString(), original);
    ManagerListTree(restored, wxString(), restoredFiles);
    EXPECT_EQ(original, restoredFiles);
    EXPECT_EQ("quay, beacon", restoredFiles["notes/places/harbour.txt"]);
    // The tree comparison cannot show this: the listing passes over links, and an empty folder
    // leaves no key.
    EXPECT_FALSE(wxDirExists(restored + "/a-notes"));
    EXPECT_FALSE(wxDirExists(restored + "/z-notes"));
}

TEST_F(FileManagementTest, CopySetKeepsTheTreeAndRefusesItsOwnInside)
{
    qmFileSet* set = AddNovelSet();
    // Board.qmp is already covered by the folder filter, so the set reaches it twice, and the copy
    // must still put it in one place.
    set->m_filters.Add(m_docs.File("Novel/Board.qmp"));
    Open();
    qmDialogAnswerer answers;
    // The chosen folder does not exist yet. Copying a tree into itself would keep finding its own
    // output, so it is refused before the folder is made, as the check below shows.
    answers.Answer(ManagerChooseFolder(m_docs.File("Novel/inside"))).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_COPY_SET);
    EXPECT_EQ("Sorry, cannot copy " + m_docs.File("Novel") + " into a folder inside it.",
              answers.GetShown().back().message);
    EXPECT_FALSE(wxDirExists(m_docs.File("Novel/inside")));

    answers.Answer(ManagerChooseFolder(m_out.File("Copy"))).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_COPY_SET);
    EXPECT_EQ("Successfully copied files to " + m_out.File("Copy") + ".", answers.GetShown().back().message);
    // The set's folder is its root: its tree lands in the chosen folder, the file beside it too.
    EXPECT_EQ("Ann, Ben", qmReadFileBytes(m_out.File("Copy/notes/cast.txt")));
    EXPECT_EQ("page", qmReadFileBytes(m_out.File("Copy/Story.dat/page.txt")));
    EXPECT_EQ("board", qmReadFileBytes(m_out.File("Copy/Board.qmp")));

    // Files of two folders keep their folders below the root they share.
    qmFileSet* two = new qmFileSet(wxT("Two"));
    two->m_filters.Add(m_docs.File("Novel/notes/cast.txt"));
    two->m_filters.Add(m_docs.File("Novel/Story.dat/page.txt"));
    m_sets.Append(two);
    // The set was added to the list directly and not by a command, so the panel has to refill its
    // chooser and make this set current.
    m_dialog->GetFileSetsPanel()->FillSetChooser(two);
    answers.Answer(ManagerChooseFolder(m_out.File("Two"))).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_COPY_SET);
    // The root shared by both files is Novel, so Novel/notes/cast.txt is written to
    // Two/notes/cast.txt.
    EXPECT_EQ("Ann, Ben", qmReadFileBytes(m_out.File("Two/notes/cast.txt")));
    EXPECT_EQ("page", qmReadFileBytes(m_out.File("Two/Story.dat/page.txt")));

    // A folder that cannot be made at the destination (a file of its name is there): what was not
    // copied is named with why, in one box at the end; the rest is copied.
    m_out.Write("Blocked/notes", "a file in the way");
    wxArrayString told;
    // This report goes through the writer message function and not through a dialog, so just the
    // folder chooser gets an answer. The function holds a reference to told and must be taken out
    // before told goes out of scope; it is reset ahead of the assertion, which could leave the
    // test early.
    qmSetWriterMessageShower([&told](qmWriterMessageKind, const wxString& message) { told.Add(message); });
    answers.Answer(ManagerChooseFolder(m_out.File("Blocked")));
    Press(qmFileSetsPanel::ID_FILESETS_COPY_SET);
    qmSetWriterMessageShower(nullptr);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(m_docs.File("Novel/notes/cast.txt") + " was not copied. The folder " + m_out.File("Blocked/notes") +
                  " could not be made: a file of that name is in its place.",
              told[0]);
    // One file that fails does not stop the rest, and the file standing in the way keeps its
    // contents.
    EXPECT_EQ("page", qmReadFileBytes(m_out.File("Blocked/Story.dat/page.txt")));
    EXPECT_EQ("a file in the way", qmReadFileBytes(m_out.File("Blocked/notes")));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST_F(FileManagementTest, FileCommandsOnATemporaryTree)
{
    // The two programs differ in what gives them away: run.sh has the extension but no "#!" line,
    // while tool has that line and no extension.
    m_docs.Write("Novel/run.sh", "echo hi");
    m_docs.Write("Novel/notes/page.html", "<p>hi</p>");
    const wxString script = m_docs.Write("Novel/notes/tool", "#!/bin/sh\n");
    AddNovelSet();
    qmFileSetsPanel* panel = Open();
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answers;

    // Open: documents through the desktop, programs refused.
    SelectRow(wxT("cast.txt"));
    EXPECT_TRUE(Enabled(qmFileSetsPanel::ID_FILESETS_OPEN_FILE));
    Press(qmFileSetsPanel::ID_FILESETS_OPEN_FILE);
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(m_docs.File("Novel/notes/cast.txt"), launcher.GetRequests()[0].args[0]);
    for (const char* program : {"run.sh", "tool"})
    {
        answers.Answer(wxID_OK);
        SelectRow(program);
        Press(qmFileSetsPanel::ID_FILESETS_OPEN_FILE);
        EXPECT_TRUE(answers.GetShown().back().message.StartsWith("Sorry, ")) << program;
        EXPECT_TRUE(answers.GetShown().back().message.Contains("is a program")) << program;
    }
    // Still the one request from cast.txt: the refused programs did not reach the desktop
    // launcher.
    EXPECT_EQ(1u, launcher.GetRequests().size());

    // Copy File: the same file by another spelling is refused; a notebook brings its data folder along.
    SelectRow(wxT("cast.txt"));
    // The path differs as text but leads back to the source itself, so comparing the strings would
    // not catch it. The contents are checked afterwards because copying a file onto itself could
    // empty it.
    answers.Answer(ManagerChooseFile(m_docs.File("Novel/notes/../notes/cast.txt"))).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_COPY_FILE);
    EXPECT_EQ("Source and destination files must be different.", answers.GetShown().back().message);
    EXPECT_EQ("Ann, Ben", qmReadFileBytes(m_docs.File("Novel/notes/cast.txt")));
    SelectRow(wxT("Story.qmn"));
    // The first answer names the copy, the second agrees to take the data folder along. That
    // folder follows the new name: Story.dat becomes Story2.dat, so it still pairs with
    // Story2.qmn.
    answers.Answer(ManagerChooseFile(m_out.File("Story2.qmn"))).Answer(wxID_YES);
    Press(qmFileSetsPanel::ID_FILESETS_COPY_FILE);
    EXPECT_EQ("Data folder detected", answers.GetShown().back().title);
    EXPECT_EQ("notebook", qmReadFileBytes(m_out.File("Story2.qmn")));
    EXPECT_EQ("page", qmReadFileBytes(m_out.File("Story2.dat/page.txt")));
    // A folder row copies its tree under its own name.
    SelectRow(wxT("notes"));
    ASSERT_TRUE(wxMkdir(m_out.File("Folders")));
    answers.Answer(ManagerChooseFolder(m_out.File("Folders")));
    Press(qmFileSetsPanel::ID_FILESETS_COPY_FILE);
    EXPECT_EQ("Ann, Ben", qmReadFileBytes(m_out.File("Folders/notes/cast.txt")));

    // Rename: names that would move the file are refused; a taken name is refused; a fresh one renames.
    SelectRow(wxT("cast.txt"));
    // A slash would put the file in another folder, and "." and ".." stand for folders themselves.
    // The row stays selected through the refusals, so it is chosen once before the loop.
    for (const char* bad : {"../cast.txt", "a/b", "..", "."})
    {
        answers.Answer(ManagerText(bad)).Answer(wxID_OK);
        Press(qmFileSetsPanel::ID_FILESETS_RENAME_FILE);
        EXPECT_EQ("Rename File", answers.GetShown().back().title) << bad;
        EXPECT_TRUE(answers.GetShown().back().message.StartsWith("Sorry, a file name cannot")) << bad;
    }
    EXPECT_TRUE(wxFileExists(m_docs.File("Novel/notes/cast.txt")));
    answers.Answer(ManagerText("page.html")).Answer(wxID_OK);
    Press(qmFileSetsPanel::ID_FILESETS_RENAME_FILE);
    EXPECT_EQ("Sorry, a file with this name already exists.", answers.GetShown().back().message);
    // The new name differs in case alone and must not count as taken by the file itself. That the
    // old spelling is gone afterwards holds on a file system that minds case.
    answers.Answer(ManagerText("Cast.txt"));
    Press(qmFileSetsPanel::ID_FILESETS_RENAME_FILE);
    EXPECT_TRUE(wxFileExists(m_docs.File("Novel/notes/Cast.txt")));
    EXPECT_FALSE(wxFileExists(m_docs.File("Novel/notes/cast.txt")));
    EXPECT_EQ(1, ManagerRowCount(panel, wxT("Cast.txt")));
    EXPECT_EQ(0, ManagerRowCount(panel, wxT("cast.txt")));

    // Delete asks; No keeps the file, Yes removes it and its row.
    SelectRow(wxT("Cast.txt"));
    answers.Answer(wxID_NO);
    Press(qmFileSetsPanel::ID_FILESETS_DELETE_FILE);
    EXPECT_TRUE(wxFileExists(m_docs.File("Novel/notes/Cast.txt")));
    answers.Answer(wxID_YES);
    Press(qmFileSetsPanel::ID_FILESETS_DELETE_FILE);
    EXPECT_EQ("Delete File", answers.GetShown().back().title);
    EXPECT_FALSE(wxFileExists(m_docs.File("Novel/notes/Cast.txt")));
    EXPECT_EQ(0, ManagerRowCount(panel, wxT("Cast.txt")));
    // With its row gone nothing is selected, and the file commands wait for a row.
    for (int id : {qmFileSetsPanel::ID_FILESETS_OPEN_FILE, qmFileSetsPanel::ID_FILESETS_COPY_FILE,
                   qmFileSetsPanel::ID_FILESETS_RENAME_FILE, qmFileSetsPanel::ID_FILESETS_DELETE_FILE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST_F(FileManagementTest, ClosingSavesTheListAndSoDoesQuittingWithTheDialogOpen)
{
    AddNovelSet();
    Open();
    qmFileSets reloaded;
    // Nothing has been saved in this test's home yet, so what loads further down must have been
    // written by deleting the dialog.
    EXPECT_FALSE(reloaded.Load());
    // The dialog goes with the main window, without its Close.
    delete m_dialog;
    m_dialog = nullptr;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_TRUE(reloaded == m_sets);

    // The set is changed so that the list saved before no longer equals it; without this the last
    // comparison would pass even if closing saved nothing.
    m_sets.Item(0)->m_filters.Add(wxT("/elsewhere/*.qmn"));
    Open();
    wxWindow* dialog = m_dialog;
    // Cleared before the click, because closing destroys the dialog and TearDown must not delete
    // it as well.
    m_dialog = nullptr;
    qmClickButton(dialog, wxID_CANCEL);
    // wxWidgets may put off destroying a top-level window until idle time, so it is either waiting
    // in the pending list or already gone from the list of windows. The pointer is just looked up
    // and not followed.
    EXPECT_TRUE(wxPendingDelete.Member(dialog) || !wxTopLevelWindows.Member(dialog));
    ASSERT_TRUE(reloaded.Load());
    EXPECT_TRUE(reloaded == m_sets);
}
