// The project manager's commands over real projects: walking and numbering the tree, the current project,
// creating, pasting and deleting documents, opening, creating and closing projects, and (with a real
// frame, tree and result list) showing documents in panes, undocking, frame titles and the search.
#include "projects/projectmanager.h"

#include "projects/containers.h"
#include "projects/frame.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/searchpanel.h"
#include "projects/textfolder.h"
#include "projects/textnote.h"

#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>

#include <memory>
#include <unistd.h>

namespace
{
// A manager with the note and folder templates; save problems answer "cancel" without a dialog.
class CommandsTestManager : public pmProjectManager
{
public:
    // The extension set here is what new projects end up with, and the two templates are the kinds
    // a test can create. pmDataDocument is deliberately given no template: the tests use it as the
    // class for which lookup and creation must return null.
    CommandsTestManager()
    {
        SetAppName("Quill");
        SetProjectExtension("qms");
        AddTemplate(new pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView), "Note",
                                           "text-document", "txt"));
        AddTemplate(new pmTextFolderTemplate(wxCLASSINFO(pmTextFolderDocument), wxCLASSINFO(pmTextFolderView),
                                             "Folder", "text-folder-document", "fol"));
    }
    // Without this override, a failed save while a project closes could open a modal question in
    // the middle of a test. The one test that wants the real question calls the base method by its
    // qualified name.
    int AskProjectSavingProblem(pmProject*, const wxString&) override { return 2; }
};

// A note that cannot be copied: pasting it after a cut moves the document itself.
class CommandsTestFixedNote : public pmTextNoteDocument
{
public:
    explicit CommandsTestFixedNote(const wxString& title = wxEmptyString) : pmTextNoteDocument(title) {}
    // With null returned here, a cut has no copy to put on the clipboard, so the clipboard holds
    // this very object until it is pasted.
    pmDocument* Clone() override { return nullptr; }
};

// A module that keeps one chosen project from closing.
class CommandsTestCloseVeto : public pmModule
{
public:
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    // As long as m_refused is null, every real project may close. Only the one project it points
    // to is refused.
    bool CanCloseProject(pmProject* project) override { return project != m_refused; }
    // Not owned. It is compared by address only and is never dereferenced here.
    pmProject* m_refused = nullptr;
};

// Two projects in a temporary folder:
//   first:  Folder A { N1, N2 { N2a } }, N3
//   second: N4
struct CommandsFixture
{
    // Declared before the manager and therefore destroyed after it, so the folder with the
    // settings file and the project data still exists while the manager is torn down.
    qmTempDir dir;
    CommandsTestManager manager;
    // A test that deletes one of these, or lets the manager close it, sets the pointer to null. A
    // later project could be allocated at the old address, and the destructor would then take it
    // for its own.
    pmProject* first = nullptr;
    pmProject* second = nullptr;
    // Plain pointers into the two project trees. They are not cleared when a test deletes a
    // document, so they must not be used after that.
    pmDocument *folderA = nullptr, *n1 = nullptr, *n2 = nullptr, *n2a = nullptr, *n3 = nullptr, *n4 = nullptr;

    // Projects are made in the order first, second, and children are appended in the order of the
    // calls. The expected lists in the tests depend on both orders.
    CommandsFixture()
    {
        // The settings go to a local file inside the temporary folder, so a test neither reads nor
        // changes the settings of the user who runs it. The flag for the local file alone keeps a
        // global file out as well.
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
        // Set before the first MakeProject, which asks the new project for its data folder and
        // creates that folder on the disk.
        manager.SetPerProjectDataFolder(true);
        first = MakeProject("First.qms");
        second = MakeProject("Second.qms");
        folderA = AddFolder(first->GetRootNode(), "A");
        n1 = AddNote(folderA, "N1", "needle in the text");
        n2 = AddNote(folderA, "N2", "");
        n2a = AddNote(n2, "N2a", "");
        n3 = AddNote(first->GetRootNode(), "N3", "");
        n4 = AddNote(second->GetRootNode(), "N4", "");
    }
    ~CommandsFixture()
    {
        // Views go first, while the documents they show still exist. Deleting the projects before
        // this would leave views pointing at destroyed documents.
        manager.CloseAllViews();
        // A project that a test closed through the manager is no longer listed there, and
        // HasProject keeps it from being deleted twice.
        for (pmProject* project : {first, second})
            if (manager.HasProject(project))
                delete project;
    }
    // The project is not handed to the manager explicitly: constructing it is enough for
    // HasProject and GetProjects to know it, so the manager must exist first. Only the data folder
    // is created on the disk. The project file itself does not exist until something saves it,
    // although SetHasFile says there is one.
    pmProject* MakeProject(const wxString& name)
    {
        auto* project = new pmProject;
        project->SetFilename(dir.File(name));
        project->SetHasFile(true);
        wxFileName::Mkdir(project->GetDataFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return project;
    }
    // Builds a note directly, without a template, a dialog or a file. The text is put in memory
    // and the note is marked as loaded, as there is no file to read it from. The parent must
    // already belong to a project, because the note takes its project from there. No tree item is
    // made; a later RebuildTree does that.
    pmDocument* AddNote(pmDocument* parent, const wxString& title, const wxString& text)
    {
        auto* note = new pmTextNoteDocument(title);
        note->SetTypeName("text-document");
        note->SetText(text);
        note->SetLoaded(true);
        note->SetProject(parent->GetProject());
        parent->AddChild(note);
        return note;
    }
    // Like AddNote, this takes the project from the parent and appends at the end, so the order of
    // calls is the order of the siblings.
    pmDocument* AddFolder(pmDocument* parent, const wxString& title)
    {
        auto* folder = new pmTextFolderDocument(title);
        folder->SetProject(parent->GetProject());
        parent->AddChild(folder);
        return folder;
    }
};

// Gives the titles of the direct children only, in sibling order. For the first project's root
// node of a fresh fixture that is { "A", "N3" }, without N1 or N2. Standard strings let a test
// compare the whole list at once and print it when it differs.
std::vector<std::string> CommandsTitles(pmDocument* parent)
{
    std::vector<std::string> titles;
    for (pmDocument* child : parent->GetChildren())
        titles.push_back(child->GetTitle().utf8_string());
    return titles;
}

// A frame set up by the manager, with a status bar, as the application's top window.
struct CommandsFrame
{
    // The mode is set before the frame is created and set up, so that the document container is
    // built for it. RebuildTree comes last because it needs the tree control, and it gives items
    // to the documents the fixture made before there was a tree. Documents added later with
    // AddNote have no item until the next rebuild.
    explicit CommandsFrame(pmProjectManager& manager, bool multiDocument)
    {
        manager.SetMultiDocumentMode(multiDocument);
        frame = wxDynamicCast(manager.CreateFrame(wxID_ANY, "Quill", wxIcon(), wxDEFAULT_FRAME_STYLE), pmFrame);
        frame->SetSize(800, 600);
        manager.SetUpFrame(frame, 3);
        frame->CreateStatusBar();
        manager.SetFrame(frame);
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        manager.RebuildTree();
    }
    // Runs before the fixture's destructor as long as the frame is declared after the fixture, so
    // the manager and the documents are still alive here. The order matters: views are closed
    // while their windows exist, the AUI manager is detached before the frame it manages is
    // destroyed, and the manager and the application drop their pointers before the frame is
    // deleted.
    ~CommandsFrame()
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        manager->CloseAllViews();
        manager->GetAuiManager().UnInit();
        manager->SetFrame(nullptr);
        wxTheApp->SetTopWindow(nullptr);
        delete frame;
    }
    pmMultiDocumentContainerWindow* Container() { return frame->GetDocumentContainer(); }
    void Select(pmDocument* document)
    {
        // The document needs a valid tree item. SelectItem sends its selection events before it
        // returns, so the flag raised around it is in force while the handlers run and is lowered
        // again for whatever the test does next.
        pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
        tree->SetSelecting(true);
        tree->SelectItem(document->GetTreeItem());
        tree->SetSelecting(false);
    }
    bool Command(int id)
    {
        // The event is handled before ProcessEvent returns, so a test can check the effect on the
        // next line. The result tells whether some handler took the command, not whether the
        // command achieved anything.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return frame->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        // Sends the kind of event that wx sends to refresh menu items and tools, then reads the
        // state the handler stored in it. No menu or tool bar is needed, so this tests the
        // enabling rule alone.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessEvent(event);
        return event.GetEnabled();
    }

    // Owned by this struct. The destructor deletes it directly instead of calling Destroy(), so
    // the window is gone at the end of the scope and does not wait for idle time.
    pmFrame* frame = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// The tree as a model

TEST(PmDocumentTree, WalkingAndNumberingOverTwoProjects)
{
    CommandsFixture f;
    pmDocument* root = f.manager.GetRootDocument();
    pmDocument* r1 = f.first->GetRootNode();
    pmDocument* r2 = f.second->GetRootNode();

    // The walk goes depth first, a parent before its children. With a null limit it crosses from
    // one project into the next, so it starts at the root document and visits nine documents
    // before it returns null.
    std::vector<pmDocument*> order;
    for (pmDocument* walk = root; walk; walk = f.manager.GetNextDocument(walk, nullptr))
        order.push_back(walk);
    const std::vector<pmDocument*> expected = { root, r1, f.folderA, f.n1, f.n2, f.n2a, f.n3, r2, f.n4 };
    EXPECT_EQ(expected, order);

    // Numbers follow the walk and start at 1: the root document gets 1, the first project's root
    // node 2, Folder A 3, and N4 gets 9. That is why the loop compares with i + 1 and why 99 finds
    // nothing.
    ASSERT_TRUE(f.manager.NumberDocuments());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(static_cast<long>(i + 1), expected[i]->GetFileId()) << i;
        EXPECT_EQ(expected[i], f.manager.FindDocumentByNumber(static_cast<int>(i + 1)));
    }
    EXPECT_EQ(nullptr, f.manager.FindDocumentByNumber(99));

    // The limit is the subtree the walk may not leave. N2a is the last document under Folder A, so
    // the step climbs from N2a through N2 to A and stops there when A is the limit. With the first
    // root node as the limit it may climb past A and finds A's next sibling, N3.
    const struct
    {
        pmDocument* from;
        pmDocument* limit;
        pmDocument* next;
    } nextCases[] = {
        { f.n3, nullptr, r2 },     // the last document of a project leads to the next project
        { f.n3, r1, nullptr },     // ... but not past its own root node
        { f.n2a, f.folderA, nullptr },
        { f.n2a, r1, f.n3 },
        { f.n4, nullptr, nullptr },
    };
    for (const auto& c : nextCases)
        EXPECT_EQ(c.next, f.manager.GetNextDocument(c.from, c.limit)) << c.from->GetTitle();

    EXPECT_EQ(f.folderA, f.manager.GetPreviousDocument(f.n1)); // a first child's parent
    EXPECT_EQ(f.n2a, f.manager.GetPreviousDocument(f.n3));     // the last of the previous sibling's subtree
    // The last child is followed downwards at each level: root document, second project's root
    // node, N4. A document without children is its own last descendant, as the next check shows.
    EXPECT_EQ(f.n4, f.manager.GetLastDescendant(root));
    EXPECT_EQ(f.n1, f.manager.GetLastDescendant(f.n1));
    EXPECT_EQ(f.n1, f.manager.GetFirstChild(f.folderA));
    EXPECT_EQ(f.n2, f.manager.GetNextSibling(f.n1));
    // GetPreviousSibling stays on one level, so a first child gives null here, while
    // GetPreviousDocument above moves up to the parent.
    EXPECT_EQ(nullptr, f.manager.GetPreviousSibling(f.n1));
}

TEST(PmDocumentTree, CurrentProjectFollowsTheSelectionElseTheOnlyProject)
{
    CommandsFixture f;
    // There is no frame yet and so no tree to ask, and the answer is null instead of a failure.
    EXPECT_EQ(nullptr, f.manager.GetSelectedDocument(2));
    EXPECT_EQ(nullptr, f.manager.GetCurrentProject()) << "two projects, nothing selected";
    EXPECT_FALSE(f.manager.CanSearch());
    EXPECT_FALSE(f.manager.CanExploreProject());
    {
        // The inner scope ends the frame before the second project is deleted. The checks after it
        // therefore run without a tree again, where the current project can only come from the
        // number of open projects.
        CommandsFrame frame(f.manager, true);
        frame.Select(f.n4);
        EXPECT_EQ(f.second, f.manager.GetCurrentProject());
        // The root document belongs to neither project, and with two of them open there is no
        // single one to fall back on.
        frame.Select(f.manager.GetRootDocument());
        EXPECT_EQ(nullptr, f.manager.GetCurrentProject());
    }
    delete f.second;
    // Cleared so that the fixture's destructor does not look up the address of a deleted project.
    f.second = nullptr;
    EXPECT_EQ(f.first, f.manager.GetCurrentProject()) << "the only open project";
    EXPECT_TRUE(f.manager.CanShowProjectProperties());
}

// The top item stands above the projects: with one open, that one is meant. It is still no folder of the
// project to sort.
TEST(PmDocumentTree, WithTheTopItemSelectedTheOnlyProjectIsCurrent)
{
    CommandsFixture f;
    // One project is removed before the frame is built, so the tree is filled with a single
    // project from the start.
    delete f.second;
    f.second = nullptr;
    CommandsFrame frame(f.manager, true);
    frame.Select(f.manager.GetRootDocument());
    // Makes sure the selection really is the top item. Otherwise the next check could pass merely
    // because nothing was selected.
    ASSERT_EQ(f.manager.GetRootDocument(), f.manager.GetSelectedDocument(2));
    EXPECT_EQ(f.first, f.manager.GetCurrentProject());
    EXPECT_TRUE(f.manager.CanExploreProject());
    EXPECT_TRUE(f.manager.CanSearch());
    EXPECT_FALSE(f.manager.CanSortFolder());
    frame.Select(f.folderA);
    EXPECT_TRUE(f.manager.CanSortFolder());
}

TEST(PmDocumentTree, CreatingDocumentsFromTemplates)
{
    CommandsFixture f;
    EXPECT_EQ("Note", f.manager.FindTemplateByTypeName("text-document")->GetDescription(0));
    EXPECT_EQ(nullptr, f.manager.FindTemplateByTypeName("nothing"));
    EXPECT_EQ("Folder", f.manager.FindTemplateForClass(wxCLASSINFO(pmTextFolderDocument))->GetDescription(0));
    EXPECT_EQ(nullptr, f.manager.FindTemplateForClass(wxCLASSINFO(pmDataDocument)));

    // Without a container the document is made and the project marked, but no tree item appears.
    f.first->SetModified(false);
    // The modified mark was cleared just before, so the mark found afterwards must come from this
    // call and not from building the fixture.
    pmDocument* made =
        f.manager.CreateDocumentOfClass("Fresh", wxCLASSINFO(pmTextNoteDocument), f.folderA, nullptr, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("Fresh", made->GetTitle());
    EXPECT_EQ(f.first, made->GetProject());
    EXPECT_EQ(f.folderA, made->GetParent());
    // A new document is appended after its siblings, so here it follows N2 as the last child of
    // Folder A.
    EXPECT_EQ(made, f.folderA->GetChildren().GetLast()->GetData());
    EXPECT_FALSE(made->GetTreeItem().IsOk());
    EXPECT_TRUE(f.first->IsModified());
    EXPECT_TRUE(wxFileExists(made->GetFullPath())) << "the note's payload was made";

    // No template is registered for this class, so nothing can be made and the caller gets null.
    EXPECT_EQ(nullptr, f.manager.CreateDocumentOfClass("x", wxCLASSINFO(pmDataDocument), f.folderA, nullptr, 0));
}

TEST(PmDocumentTree, ARefusingTemplateLeavesNothingBehind)
{
    class RefusingTemplate : public pmTextNoteTemplate
    {
    public:
        RefusingTemplate()
            : pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView), "Refused", "refused", "rfs")
        {
        }
        // The refusal has two parts: false stops the creation, and the text written to the error
        // reference becomes the message of the dialog checked below.
        bool ValidateNewDocument(pmDocument*, pmDocument*, const wxString&, long, wxString& error) override
        {
            error = "Not here.";
            return false;
        }
    };
    CommandsFixture f;
    auto* refusing = new RefusingTemplate;
    f.manager.AddTemplate(refusing);
    const size_t before = f.folderA->GetChildren().size();
    qmDialogAnswerer answerer;
    // The answer must be queued before the call, because the dialog is modal and CreateDocument
    // does not return until it has been answered.
    answerer.Answer(wxID_OK);
    EXPECT_EQ(nullptr, f.manager.CreateDocument("x", refusing, f.folderA, nullptr, 0));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Document Creation Problem", answerer.GetShown()[0].title);
    EXPECT_EQ("Not here.", answerer.GetShown()[0].message);
    // Counting the children before and after shows that the refused document was not left attached
    // to its parent.
    EXPECT_EQ(before, f.folderA->GetChildren().size());
}

TEST(PmDocumentTree, ClipboardCopiesPasteAsClonesAndAnUncopyableCutMoves)
{
    CommandsFixture f;
    // A copied note pasted twice gives two clones, each with a payload of its own.
    ASSERT_TRUE(f.manager.CopyDocument(f.n1));
    ASSERT_NE(nullptr, f.manager.GetClipboardDocument());
    // The second argument is the sibling to paste before. Null means after the last child, which
    // is why both clones follow N2a below.
    ASSERT_TRUE(f.manager.CanPaste(f.n2, nullptr));
    ASSERT_TRUE(f.manager.PasteDocument(f.n2, nullptr));
    ASSERT_TRUE(f.manager.PasteDocument(f.n2, nullptr));
    EXPECT_EQ((std::vector<std::string>{ "N2a", "N1", "N1" }), CommandsTitles(f.n2));
    pmDocument* clone1 = f.n2->GetChildren()[1];
    pmDocument* clone2 = f.n2->GetChildren()[2];
    EXPECT_NE(f.n1, clone1);
    // Different file names matter because clones that shared one would overwrite each other's text
    // when saved.
    EXPECT_NE(clone1->GetFilename(), clone2->GetFilename());
    EXPECT_FALSE(clone1->GetFilename().empty());
    EXPECT_NE(nullptr, f.manager.GetClipboardDocument()) << "the clipboard keeps its document";

    // A folder may not go into its own subtree (the case of a drag, where the document itself moves).
    f.manager.ClearClipboard();
    // This puts the manager in the state of a drag: the clipboard holds Folder A itself while it
    // is still in the tree. Pasting it into N2 or into itself would make the folder its own
    // ancestor and cut the branch off from the project.
    f.manager.SetMovingDocuments(true);
    f.manager.SetClipboardDocument(f.folderA);
    EXPECT_FALSE(f.manager.CanPaste(f.n2, nullptr));
    EXPECT_FALSE(f.manager.CanPaste(f.folderA, nullptr));
    // The first project's root node is Folder A's parent and not part of its subtree, so moving
    // the folder to a place before N3 is allowed.
    EXPECT_TRUE(f.manager.CanPaste(f.n3->GetParent(), f.n3));
    // Folder A is still part of the tree, so the drag state is undone completely before the next
    // part cuts a document.
    f.manager.SetClipboardDocument(nullptr);
    f.manager.SetMovingDocuments(false);

    // A cut document that cannot be copied moves itself, and the clipboard is empty afterwards.
    auto* fixed = new CommandsTestFixedNote("Fixed");
    fixed->SetLoaded(true);
    fixed->SetProject(f.first);
    f.first->GetRootNode()->AddChild(fixed, f.n3);
    ASSERT_TRUE(f.manager.CutDocument(fixed));
    // The clipboard holds the same pointer that was cut, since Clone() gave nothing to store in
    // its place.
    EXPECT_EQ(fixed, f.manager.GetClipboardDocument());
    // The target lies in the other project, so the move has to change the document's project as
    // well as its parent. Both are checked below.
    ASSERT_TRUE(f.manager.PasteDocument(f.second->GetRootNode(), f.n4));
    EXPECT_EQ(nullptr, f.manager.GetClipboardDocument());
    EXPECT_EQ(f.second->GetRootNode(), fixed->GetParent());
    EXPECT_EQ(f.second, fixed->GetProject());
    EXPECT_EQ((std::vector<std::string>{ "Fixed", "N4" }), CommandsTitles(f.second->GetRootNode()));
}

TEST(PmDocumentTree, DeletingAndRenamingGuards)
{
    CommandsFixture f;
    f.n3->SetLocked(true);
    // No answers are queued. The count of shown dialogs, checked further down, must therefore stay
    // at zero for all the refused calls.
    qmDialogAnswerer answerer;
    // A locked document and the root kinds are never deleted, and nobody is asked.
    EXPECT_FALSE(f.manager.CanDelete(f.n3));
    EXPECT_FALSE(f.manager.CanDelete(f.first->GetRootNode()));
    EXPECT_FALSE(f.manager.DeleteDocumentWithQuestion(nullptr)) << "nothing selected";
    // Renaming needs a view.
    EXPECT_FALSE(f.manager.RenameDocument(f.n1));
    EXPECT_EQ(0u, answerer.GetShownCount());

    f.first->SetModified(false);
    // DeleteDocument itself asks no question; the asking is done by DeleteDocumentWithQuestion.
    // After this call f.n2 must not be used.
    ASSERT_TRUE(f.manager.DeleteDocument(f.n2));
    EXPECT_EQ((std::vector<std::string>{ "N1" }), CommandsTitles(f.folderA));
    EXPECT_TRUE(f.first->IsModified());
}

// ---------------------------------------------------------------------------------------------------
// Project commands

TEST(PmProjectCommands, OpenGuardsAgainstTheSameFileUnderAnotherSpelling)
{
    CommandsFixture f;
    const wxString path = f.first->GetFilename();
    const wxString folder = wxFileName(path).GetPath();
    const wxString link = f.dir.File("Link.qms");
    // MakeProject writes no project file, so one is needed for the link to point to. Its content
    // is not a real project, so the refusal below has to come from comparing paths and not from
    // reading the file.
    ASSERT_TRUE(qmWriteFileBytes(path, "x"));
    ASSERT_EQ(0, symlink(path.fn_str(), link.fn_str()));

    // The fixture creates no folder named "sub", so the second spelling matches only if "." and
    // ".." are folded in the text of the path. The link, in contrast, can be matched only by
    // asking the file system, as its name shares nothing with the project's.
    const struct
    {
        wxString spelling;
        bool open;
    } cases[] = {
        { path, true },
        { folder + "/./sub/../First.qms", true },
        { link, true },
        // Another file on a case-sensitive file system.
        { folder + "/first.qms", false },
        { f.dir.File("Other.qms"), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.open, f.manager.IsProjectOpen(c.spelling)) << c.spelling;

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    // The link is refused even though the call asks to close the others first. The check for an
    // open project must come before that closing, or both fixture projects would be lost to a call
    // that then fails.
    EXPECT_EQ(nullptr, f.manager.OpenProject(link, true));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Sorry, this project is already in use.\nPlease choose another project.", answerer.GetShown()[0].message);
    EXPECT_EQ(2u, f.manager.GetProjects().GetCount()) << "closing the others was not reached";
}

TEST(PmProjectCommands, NewProjectTakesTheProjectExtension)
{
    CommandsFixture f;
    // An extension that was asked for is replaced rather than kept in front of the new one, and a
    // name without one gets it added.
    const struct
    {
        const char* asked;
        const char* made;
    } cases[] = {
        { "Notes.txt", "Notes.qms" },
        { "Plain", "Plain.qms" },
    };
    for (const auto& c : cases)
    {
        // False leaves the other projects open, so the fixture's two stay in place for each round.
        pmProject* project = f.manager.NewProject(f.dir.File(c.asked), false);
        ASSERT_NE(nullptr, project) << c.asked;
        EXPECT_EQ(f.dir.File(c.made), project->GetFilename());
        EXPECT_TRUE(f.manager.HasProject(project));
        project->SetModified(false);
        // The fixture's destructor knows only first and second, so each project made here has to
        // be deleted in the loop.
        delete project;
    }
}

TEST(PmProjectCommands, OpeningWithCloseOthersSavesClosesAndOpens)
{
    CommandsFixture f;
    // A project file to open.
    pmProject* made = f.manager.NewProject(f.dir.File("Third"), false);
    ASSERT_NE(nullptr, made);
    // Saving puts a real project file on the disk. The path is copied before the project is
    // deleted, since GetFilename cannot be asked afterwards.
    ASSERT_TRUE(made->Save());
    const wxString third = made->GetFilename();
    delete made;

    f.first->SetModified(true);
    // No answer is queued, so the test also shows that a modified project is saved silently when
    // the others are closed.
    qmDialogAnswerer answerer;
    pmProject* opened = f.manager.OpenProject(third, true);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(0u, answerer.GetShownCount()) << "nobody was asked";
    EXPECT_TRUE(wxFileExists(f.dir.File("First.qms"))) << "the modified project was saved";
    ASSERT_EQ(1u, f.manager.GetProjects().GetCount());
    EXPECT_EQ(opened, f.manager.GetProjects().GetFirst()->GetData());
    EXPECT_EQ(third, f.manager.GetFileHistory().GetHistoryFile(0));
    // Both fixture projects were closed by OpenProject and no longer exist. The pointers are
    // cleared before further projects are opened, which might be given the same addresses.
    f.first = f.second = nullptr;
    delete opened;

    // The path opened above is the newest entry in the history, and the history outlives the
    // project, so it can be opened again after the deletion.
    EXPECT_TRUE(f.manager.OpenMostRecentProject());
    EXPECT_EQ(1u, f.manager.GetProjects().GetCount());
    f.manager.ClearFileHistory();
    EXPECT_EQ(0u, f.manager.GetFileHistory().GetCount());
    // With an empty history there is nothing to open, and the call reports false.
    EXPECT_FALSE(f.manager.OpenMostRecentProject());
    // The reopened project is handed to the fixture, whose destructor then deletes it.
    f.first = static_cast<pmProject*>(f.manager.GetProjects().GetFirst()->GetData());
}

TEST(PmProjectCommands, RememberingAndReopening)
{
    CommandsFixture f;
    // The result tells whether there was a list to work through, not whether a project was opened.
    // It is false here and true further down, where both remembered files are absent.
    EXPECT_FALSE(f.manager.ReopenProjects()) << "nothing remembered";
    ASSERT_TRUE(f.manager.RememberOpenProjects());
    // This is a reference to the manager's own list, not a copy, so its content is checked before
    // ReopenProjects runs.
    const wxArrayString& remembered = f.manager.GetRememberedProjects();
    ASSERT_EQ(2u, remembered.size());
    EXPECT_EQ(f.first->GetFilename(), remembered[0]);
    EXPECT_EQ(f.second->GetFilename(), remembered[1]);
    // Neither file exists on the disk: nothing opens, but there was a list.
    EXPECT_TRUE(f.manager.ReopenProjects());
    EXPECT_EQ(2u, f.manager.GetProjects().GetCount());
}

TEST(PmProjectCommands, CloseAllStopsAtTheFirstRefusal)
{
    CommandsFixture f;
    // The fixture has no member for a third project, so it is the last CloseAllProjects in this
    // test that disposes of it.
    pmProject* third = f.MakeProject("Third.qms");
    CommandsTestCloseVeto veto;
    veto.m_refused = f.second;
    // The module lives on the stack, so it has to be removed from the module list before the test
    // ends, or the list would keep a dangling pointer.
    pmModule::AddModule(&veto);
    ASSERT_TRUE(f.manager.CopyDocument(f.n1));
    // Unmodified projects need no saving, so the veto is the only thing that can stop the closing.
    for (pmProject* project : { f.first, f.second, third })
        project->SetModified(false);

    // Projects are closed in the order they were made: the first one goes, the second refuses, and
    // the third is not tried. What was closed before the refusal stays closed.
    EXPECT_FALSE(f.manager.CloseAllProjects());
    pmModule::RemoveModule(&veto);
    EXPECT_FALSE(f.manager.HasProject(f.first));
    EXPECT_TRUE(f.manager.HasProject(f.second));
    EXPECT_TRUE(f.manager.HasProject(third));
    // The clipboard holds a copy of N1, not N1 itself, so it remains valid although N1's project
    // is gone.
    EXPECT_NE(nullptr, f.manager.GetClipboardDocument()) << "the clipboard is left alone";

    // With the veto removed the remaining two close, and only this complete success empties the
    // clipboard.
    EXPECT_TRUE(f.manager.CloseAllProjects());
    EXPECT_TRUE(f.manager.GetProjects().IsEmpty());
    EXPECT_EQ(nullptr, f.manager.GetClipboardDocument());
    f.first = f.second = nullptr;
}

TEST(PmProjectCommands, ExploringPropertiesAndTheSavingQuestion)
{
    CommandsFixture f;
    // With a single project left it is the current one even without a frame or a selection, which
    // the commands below need.
    delete f.second;
    f.second = nullptr;
    // While this object lives it records the launch requests, so the test can examine what would
    // have been opened.
    qmRecordingDesktopLauncher launcher;
    ASSERT_TRUE(f.manager.ExploreProjectFolder());
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(f.dir.Path(), launcher.GetRequests()[0].args[0]);
    f.first->SetFilename(wxEmptyString);
    launcher.Clear();
    // A project without a file name counts as handled: the call returns true and simply starts
    // nothing.
    EXPECT_TRUE(f.manager.ExploreProjectFolder());
    EXPECT_TRUE(launcher.GetRequests().empty()) << "no file, nothing started";
    f.first->SetFilename(f.dir.File("First.qms"));
    f.first->SetTitle("My Book");

    qmDialogAnswerer answerer;
    // The answers are used up in this order: OK closes the properties, then Yes, No and Cancel go
    // to the three saving questions. Those return 1 for Yes, 3 for No and 2 for Cancel.
    answerer.Answer(wxID_OK).Answer(wxID_YES).Answer(wxID_NO).Answer(wxID_CANCEL);
    EXPECT_TRUE(f.manager.ShowProjectProperties(nullptr));
    EXPECT_EQ("Project Properties", answerer.GetShown()[0].title);
    EXPECT_EQ("Project name: My Book\nFilename: " + f.dir.File("First.qms"), answerer.GetShown()[0].message);
    EXPECT_EQ(1, f.manager.AskDocumentSavingProblem(nullptr, "a.txt"));
    // The qualified name bypasses the override in CommandsTestManager, which would return 2
    // without showing anything and leave the No answer unused.
    EXPECT_EQ(3, f.manager.pmProjectManager::AskProjectSavingProblem(nullptr, "b.qms"));
    EXPECT_EQ(2, f.manager.AskDocumentSavingProblem(nullptr, "c.txt"));
    // Index 0 is the properties dialog, so the first saving question is at index 1.
    EXPECT_EQ("Saving Problem", answerer.GetShown()[1].title);
    EXPECT_EQ("Could not save a.txt.\nReturn (Yes), continue anyway (No), or cancel this operation (Cancel)?",
              answerer.GetShown()[1].message);
}

// ---------------------------------------------------------------------------------------------------
// A real frame: panes, views, titles and the tree

TEST(PmFrameViews, SingleModeReplacesTheDocumentAndReusesTheView)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, false);
    pmMultiDocumentContainerWindow* container = frame.Container();
    ASSERT_NE(nullptr, container);
    ASSERT_FALSE(container->IsTabbed());

    ASSERT_TRUE(f.manager.ShowDocument(f.n1, container, true, nullptr));
    // Kept for comparison with the view N3 gets later: the same pointer shows that the view was
    // handed over and not rebuilt.
    pmView* view = f.n1->GetView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(container->GetSingleContainer(), view->GetContainer());
    EXPECT_TRUE(f.manager.GetViews().Find(view));
    EXPECT_EQ(f.n1, f.manager.GetSelectedDocument(2)) << "the tree selects the shown document";
    // Showing it again changes nothing and later documents still show.
    ASSERT_TRUE(f.manager.ShowDocument(f.n1, container, true, nullptr));
    EXPECT_EQ(view, f.n1->GetView());

    ASSERT_TRUE(f.manager.ShowDocument(f.n3, container, true, nullptr));
    EXPECT_EQ(nullptr, f.n1->GetView());
    EXPECT_EQ(view, f.n3->GetView()) << "a view of the same class is reused";
    // The view has changed its document, so the manager's list still holds one entry and N1 has
    // none.
    EXPECT_EQ(1u, f.manager.GetViews().GetCount());
    EXPECT_FALSE(f.manager.CanUndock(view)) << "no undocking in single mode";

    // Title updates: application name, the document's title in brackets, "*" when modified.
    f.n3->Modify(true);
    EXPECT_EQ("Quill - [N3*]", f.manager.GetFrameTitle(f.n3));
    f.n3->Modify(false);
    EXPECT_EQ("Quill - [N3]", f.manager.GetFrameTitle(f.n3));
    // The root document and a null document add no bracketed part, and the title is just the
    // application's name.
    EXPECT_EQ("Quill", f.manager.GetFrameTitle(f.manager.GetRootDocument()));
    EXPECT_EQ("Quill", f.manager.GetFrameTitle(nullptr));
    // GetFrameTitle only computes a text. This checks the title the window really carries, after
    // the modified mark was taken off again.
    EXPECT_EQ("Quill - [N3]", frame.frame->GetTitle());
}

TEST(PmFrameViews, MultiModeGivesEachDocumentAPaneAndCloseDocumentRemovesIt)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    pmMultiDocumentContainerWindow* container = frame.Container();
    ASSERT_TRUE(container->IsTabbed());

    ASSERT_TRUE(f.manager.ShowDocument(f.n1, container, true, nullptr));
    ASSERT_TRUE(f.manager.ShowDocument(f.n3, container, true, nullptr));
    ASSERT_NE(nullptr, f.n1->GetView());
    ASSERT_NE(nullptr, f.n3->GetView());
    // In tabbed mode each document has a container of its own, and the tab bar must agree with the
    // container count.
    EXPECT_NE(f.n1->GetView()->GetContainer(), f.n3->GetView()->GetContainer());
    EXPECT_EQ(2u, container->GetContainerCount());
    EXPECT_EQ(2, container->GetNavigationBar()->GetTabCtrl()->GetItemCount());
    // The document shown last is the current one.
    EXPECT_EQ(f.n3->GetView()->GetContainer(), container->GetCurrentContainer());

    // Showing the first again brings its pane forward without a new one.
    ASSERT_TRUE(f.manager.ShowDocument(f.n1, container, true, nullptr));
    EXPECT_EQ(f.n1->GetView()->GetContainer(), container->GetCurrentContainer());
    EXPECT_EQ(2u, container->GetContainerCount());

    // A transient document goes to the single pane.
    f.folderA->SetTransient(true);
    ASSERT_TRUE(f.manager.ShowDocument(f.folderA, container, true, nullptr));
    ASSERT_NE(nullptr, f.folderA->GetView());
    EXPECT_EQ(container->GetSingleContainer(), f.folderA->GetView()->GetContainer());
    // The single pane is not part of the count: the folder is visible, yet there are still only
    // the two panes of N1 and N3.
    EXPECT_EQ(2u, container->GetContainerCount());
    f.folderA->SetTransient(false);

    // The close command works on the shown document of a per-document pane.
    ASSERT_TRUE(f.manager.ShowDocument(f.n3, container, true, nullptr));
    EXPECT_TRUE(frame.Enabled(pmID_CLOSE_DOCUMENT));
    // The command names no document. It closes the one shown last, N3, and leaves N1 with its pane
    // and tab.
    frame.Command(pmID_CLOSE_DOCUMENT);
    EXPECT_EQ(nullptr, f.n3->GetView());
    EXPECT_EQ(1u, container->GetContainerCount());
    EXPECT_EQ(1, container->GetNavigationBar()->GetTabCtrl()->GetItemCount());
    // Closing must take the entry out of the view list, not leave a null one in its place.
    EXPECT_FALSE(f.manager.GetViews().Find(nullptr));
}

TEST(PmFrameViews, PanesWithoutAViewOrWithoutTheirFrameLeaveNothingBehind)
{
    CommandsFixture f;
    // A plain wxFrame with a hand-made container, without SetUpFrame, so there is neither a tree
    // nor a main frame for the manager to fall back on.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(500, 400));
    auto* container = new pmMultiDocumentContainerWindow(true, frame, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
    // A document kind without a view: no pane is left over.
    pmDataDocument data;
    // A document that has no view is not an error: the call returns true, and the count below
    // shows that a pane made for it would have been removed.
    EXPECT_TRUE(f.manager.ShowDocument(&data, container, false, nullptr));
    EXPECT_EQ(0u, container->GetContainerCount());

    ASSERT_TRUE(f.manager.ShowDocument(f.n1, container, false, nullptr));
    ASSERT_NE(nullptr, f.n1->GetView());
    ASSERT_EQ(1u, f.manager.GetViews().GetCount());
    // The frame goes first: its views go with their windows, and neither the document nor the manager
    // keeps one.
    delete frame;
    // Window destruction alone has to detach the view on both sides. A pointer left in the
    // document or in the manager's list would dangle once the frame is gone.
    EXPECT_EQ(nullptr, f.n1->GetView());
    EXPECT_TRUE(f.manager.GetViews().IsEmpty());
}

TEST(PmFrameViews, UndockingAndDockingMoveTheViewBetweenFrames)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    ASSERT_TRUE(f.manager.ShowDocument(f.n1, frame.Container(), true, nullptr));
    pmView* view = f.n1->GetView();
    ASSERT_TRUE(f.manager.CanUndock(view));
    EXPECT_TRUE(view->IsInMainFrame());

    const wxRect rect(40, 50, 300, 200);
    // The rectangle is passed by pointer and is optional; the second undocking below passes null.
    ASSERT_TRUE(f.manager.UndockDocument(f.n1, &rect));
    // The view is fetched again after each move, because the document may have been given a new
    // one and the old pointer might no longer be valid.
    view = f.n1->GetView();
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(view->IsInMainFrame());
    wxFrame* undocked = view->GetFrame();
    ASSERT_NE(nullptr, undocked);
    EXPECT_NE(frame.frame, undocked);
    EXPECT_EQ("Quill - [N1]", undocked->GetTitle());
    EXPECT_TRUE(undocked->IsShown());
    EXPECT_EQ(0u, frame.Container()->GetContainerCount()) << "the main frame's pane went";

    // Docking through the command, sent to the undocked frame.
    wxCommandEvent command(wxEVT_MENU, pmID_FLOAT_DOCUMENT);
    // The command goes through the undocked frame's own handlers, as a menu choice there would.
    // Sent to a floating document it docks it again.
    undocked->GetEventHandler()->ProcessEvent(command);
    view = f.n1->GetView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->IsInMainFrame());
    EXPECT_EQ(frame.frame, view->GetFrame());
    EXPECT_EQ(1u, frame.Container()->GetContainerCount());
    // A frame closed with Destroy() is deleted only in idle time. Running it here clears the old
    // floating frame away before another is made.
    wxTheApp->ProcessIdle();

    // Undock once more and close the document there: its frame goes with it.
    ASSERT_TRUE(f.manager.UndockDocument(f.n1, nullptr));
    undocked = f.n1->GetView()->GetFrame();
    auto* floating = wxDynamicCast(undocked, pmFrame);
    ASSERT_NE(nullptr, floating);
    ASSERT_TRUE(f.manager.CloseView(f.n1, floating->GetDocumentContainer(), false, true, 1));
    EXPECT_EQ(nullptr, f.n1->GetView());
    // The frame is only scheduled for deletion at this point, so the pointer may still be looked
    // up. The idle call below deletes it before the fixture is torn down.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(undocked));
    wxTheApp->ProcessIdle();
}

TEST(PmFrameViews, TreeRebuildShowsProjectsAndExpandsOneLevel)
{
    CommandsFixture f;
    // Set before the frame is made, because the item texts are read when the tree is built in the
    // frame's constructor.
    f.first->SetTitle("The First");
    CommandsFrame frame(f.manager, true);
    pmTreeCtrl* tree = f.manager.GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    // Valid only until the next RebuildTree, which makes new items, so it is not used after that.
    const wxTreeItemId projectItem = f.first->GetRootNode()->GetTreeItem();
    ASSERT_TRUE(projectItem.IsOk());
    EXPECT_EQ("The First", tree->GetItemText(projectItem));
    EXPECT_TRUE(tree->IsBold(projectItem));
    EXPECT_FALSE(tree->IsBold(f.folderA->GetTreeItem()));
    EXPECT_EQ("N2a", tree->GetItemText(f.n2a->GetTreeItem()));
    EXPECT_EQ(f.n2, tree->GetItemDocument(tree->GetItemParent(f.n2a->GetTreeItem())));
    // Items stand in sibling order: Folder A comes directly before N3.
    EXPECT_EQ(f.folderA->GetTreeItem(), tree->GetPrevSibling(f.n3->GetTreeItem()));

    // Depth 1 expands only the given document's item.
    f.manager.ExpandTree(tree, f.first->GetRootNode(), 1);
    EXPECT_TRUE(tree->IsExpanded(projectItem));
    EXPECT_FALSE(tree->IsExpanded(f.folderA->GetTreeItem()));

    // A rebuild after the items went keeps one item per document.
    ASSERT_TRUE(f.manager.RebuildTree());
    // Nine items are the root document, two project root nodes and six documents. Items left over
    // from before the rebuild would raise the number.
    EXPECT_EQ(9u, tree->GetCount());
    // Only N2 and what lies below it are rebuilt under Folder A. The total has to stay at nine,
    // and N2 must point to its new item.
    ASSERT_TRUE(f.manager.RefreshTreeBranch(f.n2, f.folderA));
    EXPECT_EQ(9u, tree->GetCount());
    EXPECT_EQ(f.n2, tree->GetItemDocument(f.n2->GetTreeItem()));
}

TEST(PmFrameViews, TreeCommandsAsFrameEvents)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    frame.Select(f.n1);
    EXPECT_TRUE(frame.Enabled(pmID_COPY_DOCUMENT));
    EXPECT_FALSE(frame.Enabled(pmID_PASTE_AS_CHILD)) << "the clipboard is empty";
    frame.Command(pmID_COPY_DOCUMENT);
    ASSERT_NE(nullptr, f.manager.GetClipboardDocument());

    frame.Select(f.n3);
    EXPECT_TRUE(frame.Enabled(pmID_PASTE_BEFORE));
    frame.Command(pmID_PASTE_BEFORE);
    // The copy of N1 lands between A and N3, since the selected N3 is the sibling to paste before.
    EXPECT_EQ((std::vector<std::string>{ "A", "N1", "N3" }), CommandsTitles(f.first->GetRootNode()));
    pmDocument* pasted = f.first->GetRootNode()->GetChildren()[1];
    EXPECT_TRUE(pasted->GetTreeItem().IsOk()) << "the pasted document is in the tree";

    // Delete (807) works on the selection without a question; its item goes too.
    frame.Select(pasted);
    EXPECT_TRUE(frame.Enabled(pmID_DELETE_DOCUMENT));
    // Counted after the paste, so that exactly one item may disappear with the deletion.
    const size_t items = f.manager.GetTreeCtrl()->GetCount();
    frame.Command(pmID_DELETE_DOCUMENT);
    EXPECT_EQ((std::vector<std::string>{ "A", "N3" }), CommandsTitles(f.first->GetRootNode()));
    EXPECT_EQ(items - 1, f.manager.GetTreeCtrl()->GetCount());

    // Sorting needs a folder.
    frame.Select(f.n3);
    EXPECT_FALSE(frame.Enabled(pmID_SORT_DOCUMENTS));
    frame.Select(f.folderA);
    EXPECT_TRUE(frame.Enabled(pmID_SORT_DOCUMENTS));

    // Rename asks for the new title; the document needs a view.
    ASSERT_TRUE(f.manager.ShowDocument(f.n3, frame.Container(), true, nullptr));
    EXPECT_TRUE(frame.Enabled(pmID_RENAME_DOCUMENT));
    qmDialogAnswerer answerer;
    // The callback runs while the dialog is open, fills in the text field and returns the button
    // that ends the dialog.
    answerer.Answer([](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        entry->SetValue("Renamed");
        return wxID_OK;
    });
    // The search puts N3 in the result list before the renaming, so there is a row whose text can
    // be checked afterwards.
    ASSERT_TRUE(f.manager.Search("N3"));
    frame.Command(pmID_RENAME_DOCUMENT);
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Rename document", answerer.GetShown()[0].title);
    EXPECT_EQ("Renamed", f.n3->GetTitle());
    EXPECT_EQ("Renamed", f.manager.GetTreeCtrl()->GetItemText(f.n3->GetTreeItem())) << "the tree follows";
    EXPECT_EQ("Renamed", f.manager.GetSearchReportCtrl()->GetItemText(0)) << "the result row follows";
}

// ---------------------------------------------------------------------------------------------------
// Search

namespace
{
// Reads column 0 from the visible list, not from the manager's results, so tests cover what the
// user sees and in which order. The list control exists only after a frame was set up.
std::vector<std::string> CommandsResultTitles(pmProjectManager& manager)
{
    std::vector<std::string> titles;
    pmSearchReportCtrl* list = manager.GetSearchReportCtrl();
    for (long row = 0; row < list->GetItemCount(); ++row)
        titles.push_back(list->GetItemText(row).utf8_string());
    return titles;
}
} // namespace

TEST(PmProjectSearch, SettingsDecideWhatMatchesAndTheStatusBarCounts)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    // Changed after the tree was built. The search finds the new title anyway, so it reads the
    // documents and not the tree items.
    f.n2->SetTitle("Needle Point");
    // "*" matches each document but neither the root document nor the project root nodes, which
    // gives six. "NEEDLE" with titles only skips N1, whose text holds the word, and with case
    // respected it does not match "Needle Point" either. The status text has its own wording for
    // none and for one.
    const struct
    {
        const char* query;
        bool underSelection, ignoreCase, titlesOnly;
        std::vector<std::string> found;
        const char* status;
    } cases[] = {
        { "*", false, true, true, { "A", "N1", "Needle Point", "N2a", "N3", "N4" }, "6 documents found." },
        { "NEEDLE", false, true, true, { "Needle Point" }, "1 document found." },
        { "NEEDLE", false, false, true, {}, "No documents found." },
        // Content: N1's text holds the word; N2's title holds it and is found without its content.
        { "needle", false, true, false, { "N1", "Needle Point" }, "2 documents found." },
        // Under the selection: the folder itself and its subtree only.
        { "*", true, true, true, { "A", "N1", "Needle Point", "N2a" }, "4 documents found." },
    };
    frame.Select(f.folderA);
    for (const auto& c : cases)
    {
        f.manager.WriteBool("Search/SearchUnderSelection", c.underSelection);
        f.manager.WriteBool("Search/SearchIgnoreCase", c.ignoreCase);
        f.manager.WriteBool("Search/SearchTitlesOnly", c.titlesOnly);
        // Selected again for each case, because a search shows its first result and that moves the
        // selection away from Folder A.
        frame.Select(f.folderA);
        // Search returns true only if something was found, so the empty case expects false.
        EXPECT_EQ(!c.found.empty(), f.manager.Search(c.query)) << c.query;
        EXPECT_EQ(c.found, CommandsResultTitles(f.manager)) << c.query;
        EXPECT_EQ(c.found.size(), f.manager.GetSearchResults().GetCount());
        EXPECT_EQ(c.status, frame.frame->GetStatusBar()->GetStatusText(0)) << c.query;
    }
    pmSearchReportCtrl* list = f.manager.GetSearchReportCtrl();
    // The rows are those of the last case, so row 1 is N1. Each row carries a pointer to its
    // search data, stored as the item's integer data.
    auto* row = reinterpret_cast<pmSearchData*>(list->GetItemData(1));
    EXPECT_EQ(f.n1, row->m_document);
    // The path begins with the project's name, here taken from First.qms, and ends with the
    // parent, without the document itself. Column 2 shows the same text, and column 1 is the
    // creation date.
    EXPECT_EQ("First/A", row->m_parent);
    EXPECT_EQ("First/A", list->GetItemText(1, 2));
    EXPECT_EQ("??", list->GetItemText(1, 1)) << "no creation date";
}

TEST(PmProjectSearch, SteppingThroughTheResultsShowsEachDocument)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    ASSERT_TRUE(f.manager.Search("N"));
    EXPECT_EQ((std::vector<std::string>{ "N1", "N2", "N2a", "N3", "N4" }), CommandsResultTitles(f.manager));
    EXPECT_NE(nullptr, f.n1->GetView()) << "the first result is shown";
    EXPECT_FALSE(f.manager.HasPreviousSearchResult());
    EXPECT_TRUE(frame.Enabled(pmID_NEXT_SEARCH_RESULT));
    frame.Command(pmID_NEXT_SEARCH_RESULT);
    EXPECT_NE(nullptr, f.n2->GetView());
    EXPECT_TRUE(f.manager.HasPreviousSearchResult());
    frame.Command(pmID_LAST_SEARCH_RESULT);
    EXPECT_NE(nullptr, f.n4->GetView());
    EXPECT_FALSE(f.manager.HasNextSearchResult());
    EXPECT_FALSE(frame.Enabled(pmID_NEXT_SEARCH_RESULT));
    // At the end the call still succeeds but does not wrap around: N4 stays current, and its row,
    // the fifth and so index 4, stays selected.
    EXPECT_TRUE(f.manager.NextSearchResult()) << "the last result is shown again";
    EXPECT_EQ(f.n4, static_cast<pmSearchData*>(f.manager.GetCurrentSearchResult()->GetData())->m_document);
    EXPECT_EQ(4, f.manager.GetSearchReportCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));

    // A deleted document takes its row along; the current result moves on.
    frame.Command(pmID_FIRST_SEARCH_RESULT);
    ASSERT_TRUE(f.manager.DeleteDocument(f.n1));
    EXPECT_EQ((std::vector<std::string>{ "N2", "N2a", "N3", "N4" }), CommandsResultTitles(f.manager));
    // N1 was the current result when it was deleted, so the current position moves to N2, the one
    // after it, and does not point at removed data.
    EXPECT_EQ(f.n2, static_cast<pmSearchData*>(f.manager.GetCurrentSearchResult()->GetData())->m_document);
}

TEST(PmProjectSearch, CompareDocumentsByColumn)
{
    CommandsFixture f;
    f.n1->SetCreated(wxDateTime(1, wxDateTime::Mar, 2020));
    f.n3->SetCreated(wxDateTime(2, wxDateTime::Mar, 2020));
    // Column 0 compares titles, column 1 creation dates and column 2 the parent paths. N1 and N2
    // are both under "First/A" and so are equal there, and an unknown column such as 7 makes any
    // pair equal instead of failing.
    const struct
    {
        pmDocument* a;
        pmDocument* b;
        int column;
        int expected;
    } cases[] = {
        { f.n1, f.n3, 0, -1 }, { f.n3, f.n1, 0, 1 }, { f.n1, f.n1, 0, 0 },
        { f.n1, f.n3, 1, -1 }, { f.n3, f.n1, 1, 1 },
        { f.n2, f.n4, 1, 0 }, // neither has a date: equal
        { f.n1, f.n3, 2, 1 }, // "First/A" after "First"
        { f.n1, f.n2, 2, 0 }, { f.n1, f.n3, 7, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, f.manager.CompareDocuments(c.a, c.b, c.column))
            << c.a->GetTitle() << " " << c.b->GetTitle() << " " << c.column;
}

TEST(PmProjectSearch, FiveThousandDocumentsSearchAndRebuildInLinearTime)
{
    CommandsFixture f;
    // 24 folders of 100 notes and one folder of 2,600 notes (a wide level); every tenth note's text holds
    // the word.
    for (int folder = 0; folder < 25; ++folder)
    {
        pmDocument* parent = f.AddFolder(f.first->GetRootNode(), wxString::Format("Folder %d", folder));
        // 24 folders of 100 and one of 2,600 make 5,000 notes. The wide folder is there because
        // work that grows with the square of the number of siblings shows up only on a long level.
        const int notes = folder == 24 ? 2600 : 100;
        for (int note = 0; note < notes; ++note)
            f.AddNote(parent, wxString::Format("Note %d-%d", folder, note), note % 10 == 0 ? "a hidden word" : "plain");
    }
    CommandsFrame frame(f.manager, true);
    f.manager.WriteBool("Search/SearchTitlesOnly", true);
    wxStopWatch watch;
    // The hyphen limits the match to Folder 7: "Note 7-0" to "Note 7-99" fit, while "Note 17-0"
    // does not. The lower-case query relies on case being ignored when the setting was not
    // written.
    ASSERT_TRUE(f.manager.Search("note 7-"));
    // Read before the check that follows, so that only the search itself is timed.
    const long titleMs = watch.Time();
    EXPECT_EQ(100u, f.manager.GetSearchResults().GetCount());
    f.manager.WriteBool("Search/SearchTitlesOnly", false);
    watch.Start();
    ASSERT_TRUE(f.manager.Search("hidden"));
    const long contentMs = watch.Time();
    // One note in ten holds the word: 10 in each of 24 folders and 260 in the wide one, 240 + 260
    // = 500.
    EXPECT_EQ(500u, f.manager.GetSearchResults().GetCount());
    watch.Start();
    ASSERT_TRUE(f.manager.RebuildTree());
    const long rebuildMs = watch.Time();
    // 5,000 notes, the nine items of the fixture's own tree and the 25 new folders.
    EXPECT_EQ(5000u + 9u + 25u, f.manager.GetTreeCtrl()->GetCount());
    std::printf("5,000 documents: title search %ld ms, content search %ld ms, tree rebuild %ld ms\n", titleMs,
                contentMs, rebuildMs);
    // The limit of 20 seconds for all three together is loose on purpose, so a slow machine passes
    // and only a badly growing algorithm fails.
    EXPECT_LT(titleMs + contentMs + rebuildMs, 20000);
}

TEST(PmFrameViews, NewDocumentAndDeletingWithTheQuestion)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    pmDocumentTemplate* noteTemplate = f.manager.FindTemplateByTypeName("text-document");
    qmDialogAnswerer answerer;

    // An empty answer keeps "Untitled"; the document goes under the selected folder and is shown.
    frame.Select(f.folderA);
    EXPECT_TRUE(f.manager.CanCreateDocument());
    answerer.Answer([](wxDialog* dialog) {
        wxDynamicCast(dialog, wxTextEntryDialog)->SetValue("");
        return wxID_OK;
    });
    // The title dialog opens inside this call, so its answer was queued first. The parent is not
    // passed in; it comes from the tree's selection.
    pmDocument* made = f.manager.NewDocument(noteTemplate, frame.Container(), 0, true);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("New document", answerer.GetShown()[0].title);
    EXPECT_EQ("Untitled", made->GetTitle());
    EXPECT_EQ(f.folderA, made->GetParent());
    EXPECT_TRUE(made->GetTreeItem().IsOk());
    EXPECT_NE(nullptr, made->GetView());

    // Beside a note: under the note's parent.
    frame.Select(f.n3);
    answerer.Answer([](wxDialog* dialog) {
        wxDynamicCast(dialog, wxTextEntryDialog)->SetValue("Chapter");
        return wxID_OK;
    });
    pmDocument* beside = f.manager.NewDocument(noteTemplate, frame.Container(), 0, true);
    ASSERT_NE(nullptr, beside);
    EXPECT_EQ("Chapter", beside->GetTitle());
    // A note that is selected does not become the parent, so the new document is its sibling under
    // the project's root node.
    EXPECT_EQ(f.first->GetRootNode(), beside->GetParent());

    // The shown document is the one deleted after the question; a locked one is never asked about.
    ASSERT_TRUE(f.manager.ShowDocument(f.n3, frame.Container(), true, nullptr));
    f.n3->SetLocked(true);
    // The dialogs already shown are counted first, since the answerer has recorded the two title
    // questions by now.
    const size_t asked = answerer.GetShownCount();
    EXPECT_FALSE(f.manager.DeleteDocumentWithQuestion(frame.Container()));
    EXPECT_EQ(asked, answerer.GetShownCount());
    f.n3->SetLocked(false);
    answerer.Answer(wxID_NO);
    // Answering No leaves N3 in place, so the same document can be asked about again and deleted
    // with Yes.
    EXPECT_FALSE(f.manager.DeleteDocumentWithQuestion(frame.Container()));
    EXPECT_EQ("Are you sure you wish to delete N3?", answerer.GetShown().back().message);
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(f.manager.DeleteDocumentWithQuestion(frame.Container()));
    // "Chapter" was appended after N3, and with N3 gone the two that remain keep their order.
    EXPECT_EQ((std::vector<std::string>{ "A", "Chapter" }), CommandsTitles(f.first->GetRootNode()));
    // Checks the whole test at once: no dialog came up without an answer waiting for it.
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST(PmFrameViews, ActivatingShowsTheViewableDocumentAndTitlesFollow)
{
    CommandsFixture f;
    CommandsFrame frame(f.manager, true);
    // A document without a view of its own is shown through its viewable ancestor.
    f.n2a->SetOwnView(false);
    // Showing and selecting part ways here: N2 gets the view, as the nearest ancestor that can
    // have one, while the tree stays on N2a.
    ASSERT_TRUE(f.manager.ActivateDocument(f.n2a, true, nullptr));
    EXPECT_NE(nullptr, f.n2->GetView());
    EXPECT_EQ(nullptr, f.n2a->GetView());
    EXPECT_EQ(f.n2a, f.manager.GetSelectedDocument(2)) << "the tree selects the document itself";
    EXPECT_EQ(f.n2, f.manager.GetSelectedDocument(1)) << "mode 1 gives the viewable document";

    // Every view writes its title; a selection without a view then leaves the application's name alone.
    f.n2->Modify(true);
    frame.Select(f.n2);
    ASSERT_TRUE(f.manager.UpdateAllTitles());
    EXPECT_EQ("Quill - [N2*]", frame.frame->GetTitle());
    // N2 still has its view and is still modified, but the selected N2a has no view, so the frame
    // falls back to the bare application name.
    frame.Select(f.n2a);
    ASSERT_TRUE(f.manager.UpdateAllTitles());
    EXPECT_EQ("Quill", frame.frame->GetTitle());
    f.n2->Modify(false);

    // The views' tool bars follow "ShowDocToolBar".
    auto* toolBar = new wxPanel(f.n2->GetView()->GetContainer());
    f.n2->GetView()->SetToolBar(toolBar);
    // Writing the setting alone changes nothing on the screen; ApplyShowDocToolBar passes it on to
    // the views that are already open.
    f.manager.WriteBool("ShowDocToolBar", false);
    ASSERT_TRUE(f.manager.ApplyShowDocToolBar());
    EXPECT_FALSE(toolBar->IsShown());
    f.manager.WriteBool("ShowDocToolBar", true);
    ASSERT_TRUE(f.manager.ApplyShowDocToolBar());
    EXPECT_TRUE(toolBar->IsShown());
}
