// The home window's Explorer page: the remembered folders and their stored form, the folder tree and
// its top level, and the Open, Add and Delete buttons, driven through their events.
#include "desktop/home/explorer.h"
#include "desktop/home/organizer.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <vector>

namespace
{
// Turns the page's string array into a vector, so that a test can compare a whole list, order
// included, with a braced list in one check.
std::vector<wxString> ExplorerList(const wxArrayString& strings)
{
    return std::vector<wxString>(strings.begin(), strings.end());
}

// A settings host whose settings name a documents folder.
class ExplorerTestSettingsHost : public qmSettingsHost
{
public:
    // The interface wants a writable pointer from a const method, in which m_settings is const,
    // hence the cast. The pointer leads to the member itself, so a test that changes m_settings
    // afterwards changes what the page is given.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }
    qmSettings m_settings;
};

// Builds a real Explorer page and organizer in a shown frame, with every file kept in a temporary
// folder. Events are sent by hand and handled before the call returns, so a test can check the
// outcome on the next line without running an event loop.
class ExplorerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.m_settings.m_documentDir = m_dir.File("documents");
        wxMkdir(m_host.m_settings.m_documentDir);
        // The host is a member of the fixture, so the pointer installed here is good only as long
        // as the fixture lives. The earlier host is kept so that TearDown can put it back.
        m_previousHost = qmSetSettingsHost(&m_host);
        // Only the local file is used, with no application or vendor name, so settings written
        // through m_manager go to settings.ini in the temporary folder and each test starts with
        // none stored.
        m_manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, m_dir.File("settings.ini"), wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Explorer", wxDefaultPosition, wxSize(500, 600));
        m_organizer = new qmDocumentOrganizer(m_frame);
        m_explorer = new qmDocumentExplorer(m_organizer, m_frame);
        m_frame->Show();
    }
    void TearDown() override
    {
        // The organizer and the explorer have no delete of their own: wxWidgets frees child
        // windows together with their parent.
        m_frame->Destroy();
        qmSetSettingsHost(m_previousHost);
    }

    // Opens store.ini anew on each call. A wxFileConfig keeps its changes in memory until it is
    // flushed or destroyed, so a second object would not see what a first one still holds; the
    // tests therefore save and load through one object.
    std::unique_ptr<wxFileConfig> Config()
    {
        return std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, m_dir.File("store.ini"), wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE);
    }
    std::vector<wxString> ChoiceEntries() const { return ExplorerList(m_explorer->GetFolderChoice()->GetStrings()); }
    // Asks the page for a control's state the way wxWidgets does, with an update event, so it
    // reflects the handlers' present answer and not the state the control was last drawn in.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_explorer);
        m_explorer->ProcessWindowEvent(update);
        // When no handler calls Enable, GetSetEnabled is false and wxWidgets would leave the
        // control as it is, so that counts as enabled.
        return !update.GetSetEnabled() || update.GetEnabled();
    }
    // Hands the event straight to the page with the button as its source. The button itself takes
    // no part, so a click arrives even while the button is disabled; Enabled has to be checked
    // separately.
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_explorer->FindWindow(id));
        m_explorer->ProcessWindowEvent(click);
    }
    // Selects a path in the tree as the writer's click would.
    void Select(const wxString& path) { m_explorer->GetDirCtrl()->SetPath(path); }

    // The organizer's stories (outline projects), most recent first.
    std::vector<wxString> Stories()
    {
        std::vector<wxString> files;
        wxFileHistory& history = m_organizer->GetFileHistory(1);
        for (size_t i = 0; i < history.GetCount(); ++i)
            files.push_back(history.GetHistoryFile(i));
        return files;
    }
    void ShowAllFiles()
    {
        // The last filter: all files. Chosen as the writer chooses it, which rebuilds the tree.
        wxDirFilterListCtrl* filters = m_explorer->GetDirCtrl()->GetFilterListCtrl();
        filters->SetSelection(int(filters->GetCount()) - 1);
        // SetSelection changes the choice without sending an event, so the event is made here. It
        // carries the index as a real choice would.
        wxCommandEvent choose(wxEVT_CHOICE, filters->GetId());
        choose.SetEventObject(filters);
        choose.SetInt(filters->GetSelection());
        filters->GetEventHandler()->ProcessEvent(choose);
    }

    // Declared first and so destroyed last: the settings file of m_manager lies in this folder.
    qmTempDir m_dir;
    pmProjectManager m_manager;
    ExplorerTestSettingsHost m_host;
    qmSettingsHost* m_previousHost = nullptr;
    wxFrame* m_frame = nullptr;
    qmDocumentOrganizer* m_organizer = nullptr;
    qmDocumentExplorer* m_explorer = nullptr;
};

// Of the four folders added, the third repeats the first exactly and is refused, which leaves
// three remembered. The drop-down also leaves out "/stories/drafts", which differs from an entry
// only in case, and so shows two.
TEST_F(ExplorerFixture, RecentFoldersRefuseExactDuplicatesWhileTheChoiceIgnoresCase)
{
    m_explorer->AddRecentFolder(wxT("/stories/Drafts"));
    m_explorer->AddRecentFolder(wxT("/stories/drafts"));
    m_explorer->AddRecentFolder(wxT("/stories/Drafts"));
    m_explorer->AddRecentFolder(wxT("/notes"));

    EXPECT_EQ(ExplorerList(m_explorer->GetRecentFolders()),
              std::vector<wxString>({ wxT("/stories/Drafts"), wxT("/stories/drafts"), wxT("/notes") }));
    EXPECT_EQ(ChoiceEntries(), std::vector<wxString>({ wxT("/stories/Drafts"), wxT("/notes") }));

    // Stored and read back, both spellings are listed; the group is found at the top level even when
    // the caller left the store inside another group.
    {
        auto config = Config();
        m_explorer->SaveSettings(*config);
        config->SetPath(wxT("/OrganizerJournal"));
        m_explorer->LoadSettings(*config);
        // wxFileConfig names its top level with an empty path, so loading has left the group set
        // above and ended at the top.
        EXPECT_EQ(config->GetPath(), wxT(""));
    }
    EXPECT_EQ(ChoiceEntries(), ExplorerList(m_explorer->GetRecentFolders()));
    // The page already held these three folders when it loaded them, so a load that added to the
    // list without checking would show here.
    EXPECT_EQ(m_explorer->GetRecentFolders().GetCount(), 3u);
}

// Folders are stored under numbered names, so a shorter list written over a longer one could leave
// old numbers behind, and these would return at the next load. Three folders are saved first, then
// one, then none, all into the same store.
TEST_F(ExplorerFixture, SavingReplacesTheStoredListAfterClearingOrShortening)
{
    const wxString folders[] = { wxT("/a"), wxT("/b"), wxT("/c") };
    for (const wxString& folder : folders)
        m_explorer->AddRecentFolder(folder);
    auto config = Config();
    m_explorer->SaveSettings(*config);
    EXPECT_EQ(config->Read(wxT("/DocumentExplorerFolders/Folder1")), wxT("/a"));
    EXPECT_EQ(config->Read(wxT("/DocumentExplorerFolders/Folder3")), wxT("/c"));
    EXPECT_EQ(config->GetPath(), wxT(""));

    struct Case
    {
        const char* what;
        std::vector<wxString> kept;
    };
    const Case cases[] = { { "shortened", { wxT("/b") } }, { "cleared", {} } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_explorer->ClearRecentFolders();
        EXPECT_TRUE(ChoiceEntries().empty());
        for (const wxString& folder : c.kept)
            m_explorer->AddRecentFolder(folder);
        m_explorer->SaveSettings(*config);
        // Checks each number past the kept ones: with one folder kept that is Folder2 and Folder3,
        // with none it is Folder1 to Folder3.
        for (int number = int(c.kept.size()) + 1; number <= 3; ++number)
            EXPECT_FALSE(config->HasEntry(wxString::Format(wxT("/DocumentExplorerFolders/Folder%d"), number)));

        // A page made without a parent or organizer can still load its settings. Its list starts
        // empty, so what it holds afterwards comes from the store alone.
        qmDocumentExplorer reloaded;
        reloaded.LoadSettings(*config);
        EXPECT_EQ(ExplorerList(reloaded.GetRecentFolders()), c.kept);
    }
}

TEST_F(ExplorerFixture, AnEmptyCurrentFolderFallsBackToTheDocumentsFolder)
{
    // Nothing is selected in the tree, so the saved current folder is empty.
    auto config = Config();
    m_explorer->SaveSettings(*config);
    EXPECT_TRUE(config->HasEntry(wxT("/DocumentExplorerFolders/CurrentFolder")));
    // The default "x" would come back if the entry were missing, so an empty result means that it
    // was stored empty.
    EXPECT_EQ(config->Read(wxT("/DocumentExplorerFolders/CurrentFolder"), wxT("x")), wxT(""));
    m_explorer->LoadSettings(*config);
    EXPECT_EQ(m_explorer->GetCurrentFolder(), m_host.m_settings.m_documentDir);

    // A stored folder wins, and the last selected file's folder is what is stored next.
    config->Write(wxT("/DocumentExplorerFolders/CurrentFolder"), m_dir.Path());
    m_explorer->LoadSettings(*config);
    EXPECT_EQ(m_explorer->GetCurrentFolder(), m_dir.Path());
    const wxString story = m_dir.Write("drafts/story.pvk", "x");
    // The tree has no items until this call, so the story could not be selected before it. The
    // file is written first so that the tree finds it.
    m_explorer->ShowCurrentFolder();
    Select(story);
    m_explorer->SaveSettings(*config);
    EXPECT_EQ(config->Read(wxT("/DocumentExplorerFolders/CurrentFolder")), m_dir.File("drafts"));
}

TEST_F(ExplorerFixture, ShowingFillsTheTopLevelWithRootAndHomeAndGoesToTheCurrentFolder)
{
    wxTreeCtrl* tree = m_explorer->GetDirCtrl()->GetTreeCtrl();
    const wxTreeItemId root = m_explorer->GetDirCtrl()->GetRootId();
    EXPECT_EQ(tree->GetChildrenCount(root, false), 0u) << "the page is built without walking the disk";

    // A vanished current folder still gives the writer a tree to browse.
    m_explorer->SetCurrentFolder(m_dir.File("gone"));
    m_explorer->ShowCurrentFolder();
    std::vector<wxString> top;
    // The cookie holds the place in the walk, so GetNextChild must get the one that GetFirstChild
    // filled.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
        top.push_back(tree->GetItemText(item));
    // When the home folder is the root itself, a separate Home entry would show the same folder
    // twice, so only the root is expected.
    if (wxGetHomeDir() != wxT("/"))
        EXPECT_EQ(top, (std::vector<wxString>{ wxT("Home"), wxT("/") }));
    else
        EXPECT_EQ(top, std::vector<wxString>{ wxT("/") });

    // This folder is made after the tree was first filled, so the second ShowCurrentFolder must
    // reach a folder that was not there the first time.
    m_dir.Write("drafts/story.pvk", "x");
    m_explorer->SetCurrentFolder(m_dir.File("drafts"));
    m_explorer->ShowCurrentFolder();
    EXPECT_EQ(m_explorer->GetSelectedPath(), m_dir.File("drafts"));
    EXPECT_TRUE(m_explorer->GetRecentFolders().IsEmpty()) << "a selected folder is not remembered";
}

TEST_F(ExplorerFixture, OpeningRemembersTheFolderAndOffersTheFileToTheFavourites)
{
    const wxString notes = m_dir.Write("drafts/notes.txt", "plain");
    const wxString story = m_dir.Write("drafts/story.pvk", "x");
    m_explorer->SetCurrentFolder(m_dir.File("drafts"));
    m_explorer->ShowCurrentFolder();
    // A folder is selected here but no file, and Open needs a file.
    EXPECT_FALSE(Enabled(qmDocumentExplorer::ID_EXPLORER_OPEN));
    EXPECT_TRUE(Enabled(wxID_FILTERLISTCTRL));

    // The first filter shows the program's documents only.
    Select(notes);
    EXPECT_TRUE(m_explorer->GetSelectedFile().empty());
    Select(story);
    EXPECT_EQ(m_explorer->GetSelectedFile(), story);
    // Selecting the file was enough to remember its folder; nothing has been opened yet.
    EXPECT_EQ(ExplorerList(m_explorer->GetRecentFolders()), std::vector<wxString>({ m_dir.File("drafts") }));
    EXPECT_TRUE(Enabled(qmDocumentExplorer::ID_EXPLORER_OPEN));
    EXPECT_TRUE(Enabled(qmDocumentExplorer::ID_EXPLORER_DELETE));

    // Opening offers the file; the favourites take it only while the writer wants every file there.
    Click(qmDocumentExplorer::ID_EXPLORER_OPEN);
    // The setting has not been written at this point, so this also shows that it is off by
    // default.
    EXPECT_TRUE(Stories().empty());
    m_manager.WriteBool(wxT("General/AlwaysAddFileToFavourites"), true);
    Click(qmDocumentExplorer::ID_EXPLORER_OPEN);
    EXPECT_EQ(Stories(), std::vector<wxString>{ story });

    // Double-clicking the file opens it too; Add adds it whatever the setting.
    m_organizer->ClearFavourites();
    wxTreeCtrl* tree = m_explorer->GetDirCtrl()->GetTreeCtrl();
    // The story is still selected in the tree, so the event names its item.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, tree->GetSelection());
    tree->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(Stories(), std::vector<wxString>{ story });
    m_organizer->ClearFavourites();
    m_manager.WriteBool(wxT("General/AlwaysAddFileToFavourites"), false);
    // The list was emptied and the setting turned off just before, so the story can only have come
    // from Add.
    Click(qmDocumentExplorer::ID_EXPLORER_ADD);
    EXPECT_EQ(Stories(), std::vector<wxString>{ story });

    // A plain text file opens nothing; offered to the favourites it is refused with a word.
    ShowAllFiles();
    // The new filter rebuilt the tree, and the text file, hidden until now, can be selected.
    Select(notes);
    ASSERT_EQ(m_explorer->GetSelectedFile(), notes);
    m_manager.WriteBool(wxT("General/AlwaysAddFileToFavourites"), true);
    qmDialogAnswerer answerer;
    // The answer is set before the click because the message box opens inside it, and Click
    // returns only once the box is closed.
    answerer.Answer(wxID_OK);
    Click(qmDocumentExplorer::ID_EXPLORER_OPEN);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, wxT("Sorry, this is not a Quillmere file.\n") + notes);
    // The text file lies in the same drafts folder as the story, so the count stays at one.
    EXPECT_EQ(m_explorer->GetRecentFolders().GetCount(), 1u);
}

TEST_F(ExplorerFixture, DeleteAsksWithTheFullPathAndDeletesOnlyOnYes)
{
    const wxString story = m_dir.Write("drafts/story.pvk", "x");
    m_explorer->SetCurrentFolder(m_dir.File("drafts"));
    m_explorer->ShowCurrentFolder();
    Select(story);
    // Selecting the story has already remembered its folder. The list is emptied so that the
    // folder found at the end comes from the Delete clicks.
    m_explorer->ClearRecentFolders();
    m_organizer->AddFavourite(story, true);

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    Click(qmDocumentExplorer::ID_EXPLORER_DELETE);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, wxT("Delete File"));
    EXPECT_EQ(answerer.GetShown()[0].message, wxString::Format(wxT("Delete %s from the disk and favourites?"), story));
    EXPECT_TRUE(wxFileExists(story));
    EXPECT_EQ(Stories(), std::vector<wxString>{ story });

    // After No the story is still selected, so the second click needs no new selection.
    answerer.Answer(wxID_YES);
    Click(qmDocumentExplorer::ID_EXPLORER_DELETE);
    EXPECT_FALSE(wxFileExists(story));
    EXPECT_TRUE(Stories().empty());
    EXPECT_EQ(ExplorerList(m_explorer->GetRecentFolders()), std::vector<wxString>({ m_dir.File("drafts") }));
    // The rebuilt tree no longer offers the file.
    EXPECT_TRUE(m_explorer->GetSelectedFile().empty());
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

// Pressing Enter in the folder box is tried first with a missing folder, then with a real one. The
// order matters: the selected path checked after the loop is that of the last case.
TEST_F(ExplorerFixture, TypedFoldersAreRememberedOnlyWhenTheyExist)
{
    wxComboBox* choice = m_explorer->GetFolderChoice();
    m_explorer->ShowCurrentFolder();
    const struct
    {
        wxString typed;
        bool remembered;
    } cases[] = { { m_dir.File("missing"), false }, { m_dir.Path(), true } };
    for (const auto& c : cases)
    {
        choice->SetValue(c.typed);
        // SetValue only changes the text, so the Enter key's event is sent by hand, under the id
        // of the folder box.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, qmDocumentExplorer::ID_EXPLORER_FOLDERS);
        enter.SetEventObject(choice);
        m_explorer->ProcessWindowEvent(enter);
        EXPECT_EQ(m_explorer->GetRecentFolders().Index(c.typed) != wxNOT_FOUND, c.remembered) << c.typed;
    }
    EXPECT_EQ(m_explorer->GetSelectedPath(), m_dir.Path());

    // A folder made after the tree read its parent is shown all the same: the tree stopped at the parent.
    m_dir.Write("made later/inner/notes.txt", "x");
    // Both "made later" and "inner" are new, so the tree has to read two levels afresh below the
    // temporary folder.
    const wxString later = m_dir.File("made later/inner");
    choice->SetValue(later);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, qmDocumentExplorer::ID_EXPLORER_FOLDERS);
    enter.SetEventObject(choice);
    m_explorer->ProcessWindowEvent(enter);
    EXPECT_EQ(later, m_explorer->GetSelectedPath());
}
}
