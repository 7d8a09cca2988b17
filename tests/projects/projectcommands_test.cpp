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

#include <memory>
#include <unistd.h>

namespace
{
// A manager with the note and folder templates; save problems answer "cancel" without a dialog.
class CommandsTestManager : public pmProjectManager
{
public:
    CommandsTestManager()
    {
        SetAppName("Quill");
        SetProjectExtension("qms");
        AddTemplate(new pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView), "Note",
                                           "text-document", "txt"));
        AddTemplate(new pmTextFolderTemplate(wxCLASSINFO(pmTextFolderDocument), wxCLASSINFO(pmTextFolderView),
                                             "Folder", "text-folder-document", "fol"));
    }
    int AskProjectSavingProblem(pmProject*, const wxString&) override { return 2; }
};

// A note that cannot be copied: pasting it after a cut moves the document itself.
class CommandsTestFixedNote : public pmTextNoteDocument
{
public:
    explicit CommandsTestFixedNote(const wxString& title = wxEmptyString) : pmTextNoteDocument(title) {}
    pmDocument* Clone() override { return nullptr; }
};

// A module that keeps one chosen project from closing.
class CommandsTestCloseVeto : public pmModule
{
public:
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool CanCloseProject(pmProject* project) override { return project != m_refused; }
    pmProject* m_refused = nullptr;
};

// Two projects in a temporary folder:
//   first:  Folder A { N1, N2 { N2a } }, N3
//   second: N4
struct CommandsFixture
{
    qmTempDir dir;
    CommandsTestManager manager;
    pmProject* first = nullptr;
    pmProject* second = nullptr;
    pmDocument *folderA = nullptr, *n1 = nullptr, *n2 = nullptr, *n2a = nullptr, *n3 = nullptr, *n4 = nullptr;

    CommandsFixture()
    {
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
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
        manager.CloseAllViews();
        for (pmProject* project : {first, second})
            if (manager.HasProject(project))
                delete project;
    }
    pmProject* MakeProject(const wxString& name)
    {
        auto* project = new pmProject;
        project->SetFilename(dir.File(name));
        project->SetHasFile(true);
        wxFileName::Mkdir(project->GetDataFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return project;
    }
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
    pmDocument* AddFolder(pmDocument* parent, const wxString& title)
    {
        auto* folder = new pmTextFolderDocument(title);
        folder->SetProject(parent->GetProject());
        parent->AddChild(folder);
        return folder;
    }
};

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
        pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
        tree->SetSelecting(true);
        tree->SelectItem(document->GetTreeItem());
        tree->SetSelecting(false);
    }
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        return frame->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessEvent(event);
        return event.GetEnabled();
    }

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

    std::vector<pmDocument*> order;
    for (pmDocument* walk = root; walk; walk = f.manager.GetNextDocument(walk, nullptr))
        order.push_back(walk);
    const std::vector<pmDocument*> expected = { root, r1, f.folderA, f.n1, f.n2, f.n2a, f.n3, r2, f.n4 };
    EXPECT_EQ(expected, order);

    ASSERT_TRUE(f.manager.NumberDocuments());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(static_cast<long>(i + 1), expected[i]->GetFileId()) << i;
        EXPECT_EQ(expected[i], f.manager.FindDocumentByNumber(static_cast<int>(i + 1)));
    }
    EXPECT_EQ(nullptr, f.manager.FindDocumentByNumber(99));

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
    EXPECT_EQ(f.n4, f.manager.GetLastDescendant(root));
    EXPECT_EQ(f.n1, f.manager.GetLastDescendant(f.n1));
    EXPECT_EQ(f.n1, f.manager.GetFirstChild(f.folderA));
    EXPECT_EQ(f.n2, f.manager.GetNextSibling(f.n1));
    EXPECT_EQ(nullptr, f.manager.GetPreviousSibling(f.n1));
}

TEST(PmDocumentTree, CurrentProjectFollowsTheSelectionElseTheOnlyProject)
{
    CommandsFixture f;
    EXPECT_EQ(nullptr, f.manager.GetSelectedDocument(2));
    EXPECT_EQ(nullptr, f.manager.GetCurrentProject()) << "two projects, nothing selected";
    EXPECT_FALSE(f.manager.CanSearch());
    EXPECT_FALSE(f.manager.CanExploreProject());
    {
        CommandsFrame frame(f.manager, true);
        frame.Select(f.n4);
        EXPECT_EQ(f.second, f.manager.GetCurrentProject());
        frame.Select(f.manager.GetRootDocument());
        EXPECT_EQ(nullptr, f.manager.GetCurrentProject());
    }
    delete f.second;
    f.second = nullptr;
    EXPECT_EQ(f.first, f.manager.GetCurrentProject()) << "the only open project";
    EXPECT_TRUE(f.manager.CanShowProjectProperties());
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
    pmDocument* made =
        f.manager.CreateDocumentOfClass("Fresh", wxCLASSINFO(pmTextNoteDocument), f.folderA, nullptr, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("Fresh", made->GetTitle());
    EXPECT_EQ(f.first, made->GetProject());
    EXPECT_EQ(f.folderA, made->GetParent());
    EXPECT_EQ(made, f.folderA->GetChildren().GetLast()->GetData());
    EXPECT_FALSE(made->GetTreeItem().IsOk());
    EXPECT_TRUE(f.first->IsModified());
    EXPECT_TRUE(wxFileExists(made->GetFullPath())) << "the note's payload was made";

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
    answerer.Answer(wxID_OK);
    EXPECT_EQ(nullptr, f.manager.CreateDocument("x", refusing, f.folderA, nullptr, 0));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Document Creation Problem", answerer.GetShown()[0].title);
    EXPECT_EQ("Not here.", answerer.GetShown()[0].message);
    EXPECT_EQ(before, f.folderA->GetChildren().size());
}

TEST(PmDocumentTree, ClipboardCopiesPasteAsClonesAndAnUncopyableCutMoves)
{
    CommandsFixture f;
    // A copied note pasted twice gives two clones, each with a payload of its own.
    ASSERT_TRUE(f.manager.CopyDocument(f.n1));
    ASSERT_NE(nullptr, f.manager.GetClipboardDocument());
    ASSERT_TRUE(f.manager.CanPaste(f.n2, nullptr));
    ASSERT_TRUE(f.manager.PasteDocument(f.n2, nullptr));
    ASSERT_TRUE(f.manager.PasteDocument(f.n2, nullptr));
    EXPECT_EQ((std::vector<std::string>{ "N2a", "N1", "N1" }), CommandsTitles(f.n2));
    pmDocument* clone1 = f.n2->GetChildren()[1];
    pmDocument* clone2 = f.n2->GetChildren()[2];
    EXPECT_NE(f.n1, clone1);
    EXPECT_NE(clone1->GetFilename(), clone2->GetFilename());
    EXPECT_FALSE(clone1->GetFilename().empty());
    EXPECT_NE(nullptr, f.manager.GetClipboardDocument()) << "the clipboard keeps its document";

    // A folder may not go into its own subtree (the case of a drag, where the document itself moves).
    f.manager.ClearClipboard();
    f.manager.SetMovingDocuments(true);
    f.manager.SetClipboardDocument(f.folderA);
    EXPECT_FALSE(f.manager.CanPaste(f.n2, nullptr));
    EXPECT_FALSE(f.manager.CanPaste(f.folderA, nullptr));
    EXPECT_TRUE(f.manager.CanPaste(f.n3->GetParent(), f.n3));
    f.manager.SetClipboardDocument(nullptr);
    f.manager.SetMovingDocuments(false);

    // A cut document that cannot be copied moves itself, and the clipboard is empty afterwards.
    auto* fixed = new CommandsTestFixedNote("Fixed");
    fixed->SetLoaded(true);
    fixed->SetProject(f.first);
    f.first->GetRootNode()->AddChild(fixed, f.n3);
    ASSERT_TRUE(f.manager.CutDocument(fixed));
    EXPECT_EQ(fixed, f.manager.GetClipboardDocument());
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
    qmDialogAnswerer answerer;
    // A locked document and the root kinds are never deleted, and nobody is asked.
    EXPECT_FALSE(f.manager.CanDelete(f.n3));
    EXPECT_FALSE(f.manager.CanDelete(f.first->GetRootNode()));
    EXPECT_FALSE(f.manager.DeleteDocumentWithQuestion(nullptr)) << "nothing selected";
    // Renaming needs a view.
    EXPECT_FALSE(f.manager.RenameDocument(f.n1));
    EXPECT_EQ(0u, answerer.GetShownCount());

    f.first->SetModified(false);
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
    ASSERT_TRUE(qmWriteFileBytes(path, "x"));
    ASSERT_EQ(0, symlink(path.fn_str(), link.fn_str()));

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
    EXPECT_EQ(nullptr, f.manager.OpenProject(link, true));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Sorry, this project is already in use.\nPlease choose another project.", answerer.GetShown()[0].message);
    EXPECT_EQ(2u, f.manager.GetProjects().GetCount()) << "closing the others was not reached";
}

TEST(PmProjectCommands, NewProjectTakesTheProjectExtension)
{
    CommandsFixture f;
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
        pmProject* project = f.manager.NewProject(f.dir.File(c.asked), false);
        ASSERT_NE(nullptr, project) << c.asked;
        EXPECT_EQ(f.dir.File(c.made), project->GetFilename());
        EXPECT_TRUE(f.manager.HasProject(project));
        project->SetModified(false);
        delete project;
    }
}

TEST(PmProjectCommands, OpeningWithCloseOthersSavesClosesAndOpens)
{
    CommandsFixture f;
    // A project file to open.
    pmProject* made = f.manager.NewProject(f.dir.File("Third"), false);
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(made->Save());
    const wxString third = made->GetFilename();
    delete made;

    f.first->SetModified(true);
    qmDialogAnswerer answerer;
    pmProject* opened = f.manager.OpenProject(third, true);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(0u, answerer.GetShownCount()) << "nobody was asked";
    EXPECT_TRUE(wxFileExists(f.dir.File("First.qms"))) << "the modified project was saved";
    ASSERT_EQ(1u, f.manager.GetProjects().GetCount());
    EXPECT_EQ(opened, f.manager.GetProjects().GetFirst()->GetData());
    EXPECT_EQ(third, f.manager.GetFileHistory().GetHistoryFile(0));
    f.first = f.second = nullptr;
    delete opened;

    EXPECT_TRUE(f.manager.OpenMostRecentProject());
    EXPECT_EQ(1u, f.manager.GetProjects().GetCount());
    f.manager.ClearFileHistory();
    EXPECT_EQ(0u, f.manager.GetFileHistory().GetCount());
    EXPECT_FALSE(f.manager.OpenMostRecentProject());
    f.first = static_cast<pmProject*>(f.manager.GetProjects().GetFirst()->GetData());
}

TEST(PmProjectCommands, RememberingAndReopening)
{
    CommandsFixture f;
    EXPECT_FALSE(f.manager.ReopenProjects()) << "nothing remembered";
    ASSERT_TRUE(f.manager.RememberOpenProjects());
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
    pmProject* third = f.MakeProject("Third.qms");
    CommandsTestCloseVeto veto;
    veto.m_refused = f.second;
    pmModule::AddModule(&veto);
    ASSERT_TRUE(f.manager.CopyDocument(f.n1));
    for (pmProject* project : { f.first, f.second, third })
        project->SetModified(false);

    EXPECT_FALSE(f.manager.CloseAllProjects());
    pmModule::RemoveModule(&veto);
    EXPECT_FALSE(f.manager.HasProject(f.first));
    EXPECT_TRUE(f.manager.HasProject(f.second));
    EXPECT_TRUE(f.manager.HasProject(third));
    EXPECT_NE(nullptr, f.manager.GetClipboardDocument()) << "the clipboard is left alone";

    EXPECT_TRUE(f.manager.CloseAllProjects());
    EXPECT_TRUE(f.manager.GetProjects().IsEmpty());
    EXPECT_EQ(nullptr, f.manager.GetClipboardDocument());
    f.first = f.second = nullptr;
}

TEST(PmProjectCommands, ExploringPropertiesAndTheSavingQuestion)
{
    CommandsFixture f;
    delete f.second;
    f.second = nullptr;
    qmRecordingDesktopLauncher launcher;
    ASSERT_TRUE(f.manager.ExploreProjectFolder());
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(f.dir.Path(), launcher.GetRequests()[0].args[0]);
    f.first->SetFilename(wxEmptyString);
    launcher.Clear();
    EXPECT_TRUE(f.manager.ExploreProjectFolder());
    EXPECT_TRUE(launcher.GetRequests().empty()) << "no file, nothing started";
    f.first->SetFilename(f.dir.File("First.qms"));
    f.first->SetTitle("My Book");

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK).Answer(wxID_YES).Answer(wxID_NO).Answer(wxID_CANCEL);
    EXPECT_TRUE(f.manager.ShowProjectProperties(nullptr));
    EXPECT_EQ("Project Properties", answerer.GetShown()[0].title);
    EXPECT_EQ("Project name: My Book\nFilename: " + f.dir.File("First.qms"), answerer.GetShown()[0].message);
    EXPECT_EQ(1, f.manager.AskDocumentSavingProblem(nullptr, "a.txt"));
    EXPECT_EQ(3, f.manager.pmProjectManager::AskProjectSavingProblem(nullptr, "b.qms"));
    EXPECT_EQ(2, f.manager.AskDocumentSavingProblem(nullptr, "c.txt"));
    EXPECT_EQ("Saving Problem", answerer.GetShown()[1].title);
    EXPECT_EQ("Could not save a.txt.\nReturn (Yes), continue anyway (No), or cancel this operation (Cancel)?",
              answerer.GetShown()[1].message);
}
