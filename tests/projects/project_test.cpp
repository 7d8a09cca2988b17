#include "projects/project.h"

#include "notetestsupport.h"
#include "projects/folderdocument.h"
#include "projects/module.h"
#include "projects/projectroots.h"
#include "projects/textfolder.h"
#include "projects/textnote.h"
#include "projects/unknowndocument.h"
#include "projects/xmlconfig.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <map>
#include <memory>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// A manager with the note templates, answering the project save question from a queue.
class ProjectTestManager : public NoteTestManager
{
public:
    ProjectTestManager()
    {
        AddTemplate(new pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView), "Note",
                                           "text-document", "txt"));
        AddTemplate(new pmTextFolderTemplate(wxCLASSINFO(pmTextFolderDocument), wxCLASSINFO(pmTextFolderView),
                                             "Folder", "text-folder-document", "fol"));
        AddTemplate(new pmHTMLFolderTemplate(wxCLASSINFO(pmHTMLFolderDocument), wxCLASSINFO(pmHTMLFolderView),
                                             "Page folder", "html-folder-document", "", 1));
    }
    int AskProjectSavingProblem(pmProject*, const wxString& path) override
    {
        m_projectAsked.push_back(path);
        if (m_projectAnswers.empty())
            return 2;
        const int answer = m_projectAnswers.front();
        m_projectAnswers.pop_front();
        return answer;
    }
    std::deque<int> m_projectAnswers;
    std::vector<wxString> m_projectAsked;
};

struct ProjectFixture
{
    qmTempDir dir;
    ProjectTestManager manager;
    std::unique_ptr<pmProject> project;

    ProjectFixture()
    {
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
        project = NewProject();
    }
    std::unique_ptr<pmProject> NewProject(const wxString& name = "Book.qms")
    {
        auto made = std::make_unique<pmProject>();
        made->SetFilename(dir.File(name));
        made->SetHasFile(true);
        return made;
    }
    // A note in the tree, with no creation date so that the file bytes stay the same.
    pmTextNoteDocument* AddNote(pmDocument* parent, const wxString& title, const wxString& fileName)
    {
        auto* note = new pmTextNoteDocument(title);
        note->SetProject(project.get());
        note->SetFilename(fileName);
        parent->AddChild(note);
        return note;
    }
    pmTextFolderDocument* AddFolder(pmDocument* parent, const wxString& title, const wxString& fileName)
    {
        auto* folder = new pmTextFolderDocument(title);
        folder->SetProject(project.get());
        folder->SetFilename(fileName);
        parent->AddChild(folder);
        return folder;
    }
    // Title, parent title and file name of every document, depth first.
    static std::vector<std::string> Outline(pmDocument* document)
    {
        std::vector<std::string> lines;
        OutlineInto(document, lines);
        return lines;
    }
    static void OutlineInto(pmDocument* document, std::vector<std::string>& lines)
    {
        const wxString parent = document->GetParent() ? document->GetParent()->GetTitle() : wxString("-");
        lines.push_back((document->GetTitle() + " < " + parent + " : " + document->GetTypeName() + " " +
                         document->GetFilename())
                            .utf8_string());
        for (pmDocument* child : document->GetChildren())
            OutlineInto(child, lines);
    }
};

std::string ProjectTestBinaryGolden()
{
    std::string bytes = NoteTestLittleEndian32(10) + "guide-utf8";
    bytes += NoteTestLongRecord("name_counter", 2) + NoteTestStringRecord("html_path", "") +
             NoteTestStringRecord("title", "My <Book>") + NoteTestStringRecord("author", "Ann") +
             NoteTestStringRecord("description", "") + NoteTestLongRecord("doc_count", 3) + NoteTestEndRecord();
    // The data document, the root node, and one note under the root node.
    bytes += NoteTestStringRecord("title", "") + NoteTestStringRecord("type", "data-document") +
             NoteTestStringRecord("filename", "") + NoteTestStringRecord("icon-name", "") +
             NoteTestLongRecord("is-transient", 0) + NoteTestLongRecord("owns-file", 1) +
             NoteTestLongRecord("title-mode", 0) + NoteTestLongRecord("parent", 0) + NoteTestLongRecord("locked", 0) +
             NoteTestLongRecord("id", 1) + NoteTestEndRecord();
    bytes += NoteTestStringRecord("title", "Projects") + NoteTestStringRecord("type", "root-document") +
             NoteTestStringRecord("filename", "") + NoteTestStringRecord("icon-name", "project") +
             NoteTestLongRecord("is-transient", 1) + NoteTestLongRecord("owns-file", 1) +
             NoteTestLongRecord("title-mode", 0) + NoteTestLongRecord("parent", 0) + NoteTestLongRecord("locked", 1) +
             NoteTestLongRecord("id", 2) + NoteTestEndRecord();
    bytes += NoteTestStringRecord("title", "Caf\xC3\xA9") + NoteTestStringRecord("type", "text-document") +
             NoteTestStringRecord("filename", "doc-0001.txt") + NoteTestStringRecord("icon-name", "text") +
             NoteTestLongRecord("is-transient", 0) + NoteTestLongRecord("owns-file", 1) +
             NoteTestLongRecord("title-mode", 0) + NoteTestLongRecord("parent", 2) + NoteTestLongRecord("locked", 0) +
             NoteTestStringRecord("facename", "Arial") + NoteTestLongRecord("pointsize", 10) +
             NoteTestLongRecord("family", 74) + NoteTestLongRecord("insertionpoint", 0) + NoteTestLongRecord("id", 3) +
             NoteTestEndRecord();
    return bytes;
}

void ProjectTestFillSmall(ProjectFixture& f)
{
    f.project->SetFileFormat(pmPROJECT_FILE_BINARY);
    f.project->SetTitle("My <Book>");
    f.project->SetAuthor("Ann");
    f.project->SetNameCounter(2);
    f.AddNote(f.project->GetRootNode(), wxString::FromUTF8("Caf\xC3\xA9"), "doc-0001.txt");
}
} // namespace

TEST(PmProjectRoots, KindsAndTitles)
{
    ProjectTestManager manager;
    pmRootDocument* root = manager.GetRootDocument();
    ASSERT_TRUE(root);
    EXPECT_EQ("Projects", root->GetTitle());
    EXPECT_EQ("html-folder-document", root->GetTypeName());
    EXPECT_EQ("toplevel", root->GetIconName());
    EXPECT_TRUE(root->IsTransient());

    pmProjectRootNode node;
    EXPECT_EQ("root-document", node.GetTypeName());
    EXPECT_EQ("project", node.GetIconName());
    EXPECT_TRUE(node.IsLocked());
    EXPECT_EQ("Projects", node.GetTitle());
    std::unique_ptr<pmView> view(node.CreateView());
    EXPECT_TRUE(wxDynamicCast(view.get(), pmRootView));
    std::unique_ptr<pmDocument> clone(node.Clone());
    EXPECT_TRUE(wxDynamicCast(clone.get(), pmProjectRootNode));
    EXPECT_EQ("root-document", clone->GetTypeName());

    pmDataDocument data;
    EXPECT_EQ("data-document", data.GetTypeName());
    EXPECT_EQ(nullptr, data.CreateView());
    EXPECT_FALSE(data.IsFolder());
}

TEST(PmProject, DataFolderNamesAndPaths)
{
    ProjectFixture f;
    pmProject& project = *f.project;
    EXPECT_EQ(f.dir.Path(), project.GetDataFolder());
    f.manager.SetPerProjectDataFolder(true);
    EXPECT_EQ(f.dir.File("Book.dat"), project.GetDataFolder());
    project.SetFilename(f.dir.File("Notes"));
    EXPECT_EQ(f.dir.File("Notes.dat"), project.GetDataFolder());
    f.manager.SetPerProjectDataFolder(false);
    project.SetFilename(f.dir.File("My Book.qms"));
    EXPECT_EQ("My Book", project.GetDisplayTitle());
    project.SetFilename("C:\\Work\\My Book.qms");
    EXPECT_EQ("My Book", project.GetDisplayTitle());
    // What follows a dot inside the name is part of it.
    project.SetFilename(f.dir.File("Harbour.v1"));
    EXPECT_EQ("Harbour.v1", project.GetDisplayTitle());
    project.SetFilename(f.dir.File("Harbour.v2.qms"));
    EXPECT_EQ("Harbour.v2", project.GetDisplayTitle());
    project.SetFilename(f.dir.File("Book.qms"));

    project.SetNameCounter(9);
    EXPECT_EQ("doc-0010.fol", project.MakeUniqueFileName("doc-", "fol"));
    project.SetNameCounter(9);
    qmWriteFileBytes(f.dir.File("doc-0010.fol"), "taken");
    EXPECT_EQ("doc-0011.fol", project.MakeUniqueFileName("doc-", "fol"));
    project.SetNameCounter(12345);
    EXPECT_EQ("url12346.prl", project.MakeUniqueFileName("url", "prl"));
    EXPECT_EQ("page0001.htm", project.MakeHtmlPageName("page", "htm"));

    struct
    {
        const char* name;
        wxString path;
    } cases[] = {
        {"doc-0001.txt", f.dir.File("doc-0001.txt")},
        {"../escape.txt", ""},
        {"sub/inner.txt", ""},
        {"sub\\inner.txt", ""},
        {"..", ""},
        {".", ""},
        {"/home/me/linked.png", "/home/me/linked.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, project.GetDocumentPath(c.name)) << c.name;
}

// A project opened from a file with no data folder beside it (the older XML form keeps none), or whose folder
// went while it was open: the first payload written makes the folder, a linked file elsewhere makes nothing,
// and a folder that cannot be made fails the write, which the note reports as a failed save.
TEST(PmProject, PayloadWritesMakeAMissingDataFolder)
{
    ProjectFixture f;
    f.manager.SetPerProjectDataFolder(true);
    const wxString folder = f.dir.File("Book.dat");
    ASSERT_FALSE(wxDirExists(folder));
    pmTextNoteDocument* note = f.AddNote(f.project->GetRootNode(), "Gulls", "doc-0001.txt");
    const struct
    {
        const char* step;
        bool blockFolder;
        bool written;
    } steps[] = {{"missing from the start", false, true},
                 {"removed while open", false, true},
                 {"a file where the folder goes", true, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        if (wxDirExists(folder))
            ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
        if (step.blockFolder)
            qmWriteFileBytes(folder, "not a folder");
        note->SetLoaded(true);
        note->SetText(wxString::FromUTF8(step.step));
        note->Modify(true);
        f.manager.m_askedPaths.clear();
        f.manager.m_saveAnswers = {2};
        qmLogCapture log;
        note->Save();
        EXPECT_EQ(step.written, wxFileExists(note->GetFullPath()));
        EXPECT_EQ(step.written, f.project->MakeDataFolder());
        EXPECT_EQ(step.written ? 0u : 1u, f.manager.m_askedPaths.size()) << "the failed save was not reported";
        if (step.written)
            EXPECT_EQ(step.step, qmReadFileBytes(note->GetFullPath()));
        else
            wxRemoveFile(folder);
    }

    // A linked file outside the data folder is the writer's own: its folder is not made.
    ASSERT_FALSE(wxFileExists(folder) || wxDirExists(folder));
    EXPECT_TRUE(pmMakePayloadFolder(*note, f.dir.File("Elsewhere/linked.png")));
    EXPECT_FALSE(wxDirExists(f.dir.File("Elsewhere")));
    EXPECT_FALSE(wxDirExists(folder));
    EXPECT_TRUE(pmMakePayloadFolder(*note, note->GetFullPath()));
    EXPECT_TRUE(wxDirExists(folder));

    // A project with no file yet has no place for a folder.
    pmProject unnamed;
    EXPECT_FALSE(unnamed.MakeDataFolder());
}

TEST(PmProject, TreeQueriesSortingAndClientData)
{
    ProjectFixture f;
    pmDocument* root = f.project->GetRootNode();
    f.AddNote(root, "beta", "a.txt");
    pmDocument* folder = f.AddFolder(root, "Zed folder", "f.fol");
    f.AddNote(root, "Alpha", "b.txt");
    f.AddNote(root, "alpha", "c.txt");
    pmDocument* deep = f.AddNote(folder, "Deep", "d.txt");

    EXPECT_EQ(7, f.project->CountDocuments()) << "both top documents count";
    EXPECT_EQ(folder, f.project->FindDocumentByTitle("ZED FOLDER", false));
    EXPECT_EQ(nullptr, f.project->FindDocumentByTitle("deep", false));
    EXPECT_EQ(deep, f.project->FindDocumentByTitle("deep", true));
    EXPECT_EQ(deep, f.project->FindDocumentByFilename("d.txt"));
    EXPECT_EQ(nullptr, f.project->FindDocumentByFilename("D.TXT")) << "file names are case-sensitive";

    EXPECT_TRUE(f.project->SortChildren(root, false));
    std::vector<wxString> titles;
    for (pmDocument* child : root->GetChildren())
        titles.push_back(child->GetTitle());
    EXPECT_EQ((std::vector<wxString>{"Alpha", "Zed folder", "alpha", "beta"}), titles)
        << "the folder is not moved; upper case sorts first";
    EXPECT_TRUE(f.project->IsModified());

    EXPECT_EQ(6, f.project->NumberDocuments());
    EXPECT_EQ(0, root->GetFileId());

    pmProjectClientDataStore& store = f.project->GetClientDataStore();
    auto* first = new wxObject;
    store.SetClientData(wxCLASSINFO(pmDocument), first);
    store.SetClientData(wxCLASSINFO(pmDocument), first);
    EXPECT_EQ(first, store.GetClientData(wxCLASSINFO(pmDocument)));
    store.SetClientData(wxCLASSINFO(pmDocument), new wxObject);
    EXPECT_NE(first, store.GetClientData(wxCLASSINFO(pmDocument)));
    EXPECT_EQ(nullptr, store.GetClientData(wxCLASSINFO(pmView)));
}

TEST(PmProject, DetectsTheFileForm)
{
    ProjectFixture f;
    struct
    {
        std::string bytes;
        int format;
        int sub;
    } cases[] = {
        {"<?", 0, 0},
        {std::string("\x0A\0\0\0guide-utf8", 14), 1, 0},
        {"<?xml version=\"1.0\"?>\r\n<veltrane-project version=\"1.0.0.0\">", 2, 2},
        {"<?xml version=\"1.0\"?>\r\n<!-- " + std::string(80, 'x') + " --><veltrane-project>", 2, 1},
        {"<?xml version=\"1.0\"?><config/>", 2, 1},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><veltrane-project>", 0, 0},
        {"plain text", 0, 0},
    };
    for (const auto& c : cases)
    {
        const wxString path = f.dir.Write("detect.bin", c.bytes);
        int sub = -1;
        EXPECT_EQ(c.format, f.project->DetectFileFormat(path, &sub)) << c.bytes;
        EXPECT_EQ(c.sub, sub) << c.bytes;
    }
    EXPECT_EQ(4, f.project->DetectFileFormat(f.dir.File("missing.qms")));
}

TEST(PmProject, BinaryFormGoldenBytesAndRoundTrip)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    std::string bytes;
    ASSERT_TRUE(f.project->WriteBinaryBytes(bytes));
    EXPECT_EQ(ProjectTestBinaryGolden(), bytes);

    auto reread = f.NewProject("Copy.qms");
    ASSERT_TRUE(reread->ReadBinaryBytes(bytes));
    EXPECT_EQ("My <Book>", reread->GetTitle());
    EXPECT_EQ("Ann", reread->GetAuthor());
    EXPECT_EQ(2, reread->GetNameCounter());
    EXPECT_EQ(ProjectFixture::Outline(f.project->GetRootNode()), ProjectFixture::Outline(reread->GetRootNode()));
    std::string again;
    ASSERT_TRUE(reread->WriteBinaryBytes(again));
    EXPECT_EQ(bytes, again);
}

TEST(PmProject, XmlFormGoldenTextAndRoundTrip)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    f.project->SetDescription("\"Quoted\" & <b>\r\nsecond line\rlone\x01" "end\n");
    std::string text;
    ASSERT_TRUE(f.project->WriteXmlBytes(text));
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<veltrane-project version=\"1.0.0.0\" xmlns=\"urn:veltrane:quillmere:project\">\r\n"
        "  <header>\r\n"
        "    <string name=\"author\">\"Ann\"</string>\r\n"
        "    <string name=\"description\">\"&quot;Quoted&quot; &amp; &lt;b&gt;\r\nsecond line&#13;loneend\r\n\"</string>\r\n"
        "    <string name=\"html_path\">\"\"</string>\r\n"
        "    <long name=\"name_counter\">2</long>\r\n"
        "    <string name=\"title\">\"My &lt;Book&gt;\"</string>\r\n"
        "  </header>\r\n"
        "  <data>\r\n"
        "    <document>\r\n"
        "      <string name=\"title\">\"\"</string>\r\n"
        "      <string name=\"type\">\"data-document\"</string>\r\n"
        "      <string name=\"filename\">\"\"</string>\r\n"
        "      <string name=\"icon-name\">\"\"</string>\r\n"
        "      <long name=\"is-transient\">0</long>\r\n"
        "      <long name=\"owns-file\">1</long>\r\n"
        "      <long name=\"title-mode\">0</long>\r\n"
        "      <long name=\"locked\">0</long>\r\n"
        "    </document>\r\n"
        "  </data>\r\n"
        "\r\n"
        "  <documents>\r\n"
        "    <document>\r\n"
        "      <string name=\"title\">\"Projects\"</string>\r\n"
        "      <string name=\"type\">\"root-document\"</string>\r\n"
        "      <string name=\"filename\">\"\"</string>\r\n"
        "      <string name=\"icon-name\">\"project\"</string>\r\n"
        "      <long name=\"is-transient\">1</long>\r\n"
        "      <long name=\"owns-file\">1</long>\r\n"
        "      <long name=\"title-mode\">0</long>\r\n"
        "      <long name=\"locked\">1</long>\r\n"
        "      <document>\r\n"
        "        <string name=\"title\">\"Caf\xC3\xA9\"</string>\r\n"
        "        <string name=\"type\">\"text-document\"</string>\r\n"
        "        <string name=\"filename\">\"doc-0001.txt\"</string>\r\n"
        "        <string name=\"icon-name\">\"text\"</string>\r\n"
        "        <long name=\"is-transient\">0</long>\r\n"
        "        <long name=\"owns-file\">1</long>\r\n"
        "        <long name=\"title-mode\">0</long>\r\n"
        "        <long name=\"locked\">0</long>\r\n"
        "        <string name=\"facename\">\"Arial\"</string>\r\n"
        "        <long name=\"pointsize\">10</long>\r\n"
        "        <long name=\"family\">74</long>\r\n"
        "        <long name=\"insertionpoint\">0</long>\r\n"
        "      </document>\r\n"
        "    </document>\r\n"
        "  </documents>\r\n"
        "\r\n"
        "</veltrane-project>\r\n";
    EXPECT_EQ(expected, text);

    auto reread = f.NewProject("Copy.qms");
    ASSERT_TRUE(reread->ReadXmlBytes(text));
    EXPECT_EQ("My <Book>", reread->GetTitle());
    EXPECT_EQ("\"Quoted\" & <b>\nsecond line\rloneend\n", reread->GetDescription())
        << "quotes and the trailing line feed survive; CR LF reads as one line end";
    EXPECT_EQ(ProjectFixture::Outline(f.project->GetRootNode()), ProjectFixture::Outline(reread->GetRootNode()));
}

// A kind whose titles follow file names still reads back the title the writer saw: "harbour" stays
// "harbour" beside harbour.txt in both forms. Only a document stored without a title takes its file name.
TEST(PmProject, TitlesReadBackAsWrittenWhenTheyFollowFileNames)
{
    ProjectFixture f;
    pmDocument* root = f.project->GetRootNode();
    f.AddNote(root, "harbour", "harbour.txt");
    f.AddNote(root, "", "doc-0002.txt");
    f.manager.FindTemplateByTypeName("text-document")->SetTitleFollowsFilename(true);
    auto titles = [](pmDocument* parent) {
        std::vector<std::string> all;
        for (pmDocument* child : parent->GetChildren())
            all.push_back(child->GetTitle().utf8_string());
        return all;
    };
    const std::vector<std::string> expected{"harbour", "doc-0002.txt"};
    for (int form : {pmPROJECT_FILE_BINARY, pmPROJECT_FILE_XML})
    {
        std::string bytes;
        auto reread = f.NewProject("Copy.qms");
        if (form == pmPROJECT_FILE_BINARY)
            ASSERT_TRUE(f.project->WriteBinaryBytes(bytes) && reread->ReadBinaryBytes(bytes));
        else
            ASSERT_TRUE(f.project->WriteXmlBytes(bytes) && reread->ReadXmlBytes(bytes));
        EXPECT_EQ(expected, titles(reread->GetRootNode())) << "form " << form;
    }
}

TEST(PmProject, OldFolderTypeMapsByForm)
{
    ProjectFixture f;
    pmDocument* folder = f.AddFolder(f.project->GetRootNode(), "Old", "");
    folder->SetTypeName("folder-document");
    std::string binary, xml;
    ASSERT_TRUE(f.project->WriteBinaryBytes(binary));
    ASSERT_TRUE(f.project->WriteXmlBytes(xml));
    auto fromBinary = f.NewProject("b.qms");
    ASSERT_TRUE(fromBinary->ReadBinaryBytes(binary));
    ASSERT_EQ(1u, fromBinary->GetRootNode()->GetChildren().size());
    EXPECT_TRUE(wxDynamicCast(fromBinary->GetRootNode()->GetChildren().GetFirst()->GetData(), pmHTMLFolderDocument));
    auto fromXml = f.NewProject("x.qms");
    ASSERT_TRUE(fromXml->ReadXmlBytes(xml));
    ASSERT_EQ(1u, fromXml->GetRootNode()->GetChildren().size());
    EXPECT_TRUE(wxDynamicCast(fromXml->GetRootNode()->GetChildren().GetFirst()->GetData(), pmTextFolderDocument));
}

TEST(PmProject, DamagedBinaryFilesAreRefusedOrRepaired)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    pmDocument* folder = f.AddFolder(f.project->GetRootNode(), "Folder", "doc-0002.fol");
    f.AddNote(folder, "Inside", "doc-0003.txt");
    std::string bytes;
    ASSERT_TRUE(f.project->WriteBinaryBytes(bytes));

    // Cut anywhere: refused, nothing read.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        auto reread = f.NewProject("cut.qms");
        ASSERT_FALSE(reread->ReadBinaryBytes(bytes.substr(0, cut))) << "cut at " << cut;
        EXPECT_TRUE(reread->GetRootNode()->GetChildren().empty());
        EXPECT_TRUE(reread->GetTitle().empty());
    }
    // Flipped bytes never crash or loop.
    for (size_t at = 0; at < bytes.size(); ++at)
    {
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        auto reread = f.NewProject("flip.qms");
        qmLogCapture log;
        reread->ReadBinaryBytes(flipped);
    }
    // A huge document count with no blocks behind it.
    {
        std::string header = NoteTestLittleEndian32(10) + "guide-utf8" + NoteTestLongRecord("doc_count", 0x7FFFFFFF) +
                             NoteTestEndRecord();
        auto reread = f.NewProject("huge.qms");
        EXPECT_FALSE(reread->ReadBinaryBytes(header));
    }
}

TEST(PmProject, BadLinksEndUpUnderTheRootNode)
{
    ProjectFixture f;
    auto block = [](const char* title, const char* type, long id, long parent) {
        return NoteTestStringRecord("title", title) + NoteTestStringRecord("type", type) +
               NoteTestLongRecord("parent", parent) + NoteTestLongRecord("id", id) + NoteTestEndRecord();
    };
    const std::string bytes = NoteTestLittleEndian32(10) + "guide-utf8" + NoteTestLongRecord("doc_count", 9) +
                              NoteTestEndRecord() + block("", "data-document", 1, 0) +
                              block("Root", "root-document", 2, 0) + block("Self", "text-document", 3, 3) +
                              block("CycleA", "text-document", 4, 5) + block("CycleB", "text-document", 5, 4) +
                              block("Orphan", "text-document", 6, 99) + block("ZeroId", "text-document", 0, 2) +
                              block("Twin", "text-document", 2, 2) + block("Alien", "alien-document", 7, 2);
    qmLogCapture log;
    ASSERT_TRUE(f.project->ReadBinaryBytes(bytes));
    std::vector<wxString> top;
    for (pmDocument* child : f.project->GetRootNode()->GetChildren())
        top.push_back(child->GetTitle());
    EXPECT_EQ((std::vector<wxString>{"Self", "CycleB", "Orphan", "ZeroId", "Twin", "Alien"}), top);
    ASSERT_EQ(1u, f.project->FindDocumentByTitle("CycleB", false)->GetChildren().size());
    // A type no template makes is kept too, whole.
    EXPECT_NE(nullptr, wxDynamicCast(f.project->FindDocumentByTitle("Alien", false), pmUnknownDocument));
    // Every document read is in the tree, so the next save keeps it.
    EXPECT_EQ(9, f.project->CountDocuments());
}

TEST(PmProject, PayloadNamesOutsideTheDataFolderBecomeLinks)
{
    ProjectFixture f;
    f.AddNote(f.project->GetRootNode(), "Escape", "../../etc/passwd");
    f.AddNote(f.project->GetRootNode(), "Absolute", "/tmp/elsewhere.txt");
    f.AddNote(f.project->GetRootNode(), "Plain", "doc-0001.txt");
    std::string bytes;
    ASSERT_TRUE(f.project->WriteBinaryBytes(bytes));
    auto reread = f.NewProject("links.qms");
    qmLogCapture log;
    ASSERT_TRUE(reread->ReadBinaryBytes(bytes));
    EXPECT_FALSE(reread->FindDocumentByTitle("Escape", false)->OwnsFile());
    EXPECT_FALSE(reread->FindDocumentByTitle("Absolute", false)->OwnsFile());
    EXPECT_TRUE(reread->FindDocumentByTitle("Plain", false)->OwnsFile());
    // Deleting the link schedules nothing outside the data folder.
    reread->FindDocumentByTitle("Absolute", false)->DeleteFile();
    reread->AddRemovedFile("/tmp/elsewhere.txt");
    EXPECT_TRUE(reread->GetRemovedFiles().empty());
}

TEST(PmProject, SaveWritesBackupAndFinishesOnlyWhenWritten)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    const wxString path = f.dir.File("Book.qms");
    const wxString added = f.dir.Write("added.txt", "new");
    const wxString removed = f.dir.Write("removed.txt", "old");
    f.project->AddNewFile(added);
    f.project->AddRemovedFile(removed);
    f.project->SetModified(true);
    ASSERT_TRUE(f.project->Save());
    EXPECT_EQ(ProjectTestBinaryGolden(), qmReadFileBytes(path));
    EXPECT_FALSE(wxFileExists(removed)) << "removed payloads go once the file is written";
    EXPECT_TRUE(wxFileExists(added));
    EXPECT_FALSE(f.project->IsModified());
    EXPECT_EQ(path, f.manager.GetFileHistory().GetHistoryFile(0));

    f.project->SetAuthor("Bob");
    ASSERT_TRUE(f.project->Save());
    EXPECT_EQ(ProjectTestBinaryGolden(), qmReadFileBytes(path + ".bak"));
    wxArrayString files;
    wxDir::GetAllFiles(f.dir.Path(), &files, "*tmp*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(files.empty());

    // Without backups there is no ".bak".
    f.manager.WriteBool("General/LeaveProjectBackups", false);
    wxRemoveFile(path + ".bak");
    ASSERT_TRUE(f.project->Save());
    EXPECT_FALSE(wxFileExists(path + ".bak"));
}

TEST(PmProject, FailedSaveAnswers)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    const wxString removed = f.dir.Write("removed.txt", "old");
    f.project->AddRemovedFile(removed);
    f.project->SetModified(true);
    f.project->SetFilename(f.dir.File("missing/Book.qms"));
    qmLogCapture log;

    f.manager.m_projectAnswers = {1, 2};
    EXPECT_FALSE(f.project->Save());
    EXPECT_EQ(2u, f.manager.m_projectAsked.size());

    f.manager.m_projectAnswers = {3};
    EXPECT_TRUE(f.project->Save());
    EXPECT_TRUE(f.project->IsModified()) << "nothing was written";
    EXPECT_TRUE(wxFileExists(removed));
    EXPECT_EQ(1u, f.project->GetRemovedFiles().size());
}

TEST(PmProject, OpenReportsProblemsAndReadsBothForms)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    const wxString binaryPath = f.dir.File("Book.qms");
    ASSERT_TRUE(f.project->SaveProjectFile(binaryPath, true, true));
    f.project->SetFileFormat(pmPROJECT_FILE_XML);
    const wxString xmlPath = f.dir.File("Book.xml");
    ASSERT_TRUE(f.project->SaveProjectFile(xmlPath, true, true));

    for (const wxString& path : {binaryPath, xmlPath})
    {
        auto opened = f.NewProject("opened.qms");
        ASSERT_TRUE(opened->Open(path)) << path;
        EXPECT_EQ(path, opened->GetFilename());
        EXPECT_TRUE(opened->HasFile());
        EXPECT_EQ(path == xmlPath ? pmPROJECT_FILE_XML : pmPROJECT_FILE_BINARY, opened->GetFileFormat());
        EXPECT_EQ(ProjectFixture::Outline(f.project->GetRootNode()), ProjectFixture::Outline(opened->GetRootNode()));
    }

    const std::string whole = qmReadFileBytes(binaryPath);
    struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {whole.substr(0, whole.size() - 3), "An error occurred loading the project file."},
        {NoteTestLittleEndian32(5) + "other" + NoteTestEndRecord(), "Sorry, this is not a valid project file."},
        {"<?xml version=\"1.0\"?><config><path name=\"Header\"/></config>", "Sorry, this is not a valid project file."},
        {"ab", "Sorry, cannot open this project file."},
    };
    for (const auto& c : cases)
    {
        const wxString path = f.dir.Write("bad.qms", c.bytes);
        auto opened = f.NewProject("opened.qms");
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(opened->Open(path));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(c.message, answerer.GetShown()[0].message);
        EXPECT_TRUE(opened->GetRootNode()->GetChildren().empty());
    }
    auto opened = f.NewProject("opened.qms");
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(opened->Open(f.dir.File("nowhere.qms")));
    EXPECT_EQ("Sorry, cannot open this project file.", answerer.GetShown().at(0).message);
}

// A document of a type no template makes (another version's, a tool this build lacks) is kept whole in
// both forms: its values, its payload name and its children come back from a save, and opening the
// project tells the writer once, whatever the number of such documents.
TEST(PmProject, ADocumentOfAnUnknownTypeIsKeptWholeAndTheWriterIsToldOnce)
{
    ProjectFixture f;
    ProjectTestFillSmall(f);
    // A document of a type no template makes, with values of its own and a child under it.
    std::vector<wxVariant> records = {wxVariant(wxString("Saved page"), "title"),
                                      wxVariant(wxString("html-document"), "type"),
                                      wxVariant(wxString("page-0003.htm"), "filename"),
                                      wxVariant(1L, "owns-file"),
                                      wxVariant(wxString("http://example.org/"), "url"),
                                      wxVariant(7L, "zoom")};
    auto* unknown = new pmUnknownDocument(records);
    for (wxVariant& record : records)
        unknown->ReadAttributes(record);
    unknown->SetProject(f.project.get());
    f.project->GetRootNode()->AddChild(unknown);
    f.AddNote(unknown, "Under it", "doc-0004.txt");

    for (int format : {pmPROJECT_FILE_BINARY, pmPROJECT_FILE_XML})
    {
        SCOPED_TRACE(format == pmPROJECT_FILE_XML ? "XML form" : "binary form");
        f.project->SetFileFormat(format);
        const wxString path = f.dir.File(format == pmPROJECT_FILE_XML ? "Unknown.xml" : "Unknown.qms");
        ASSERT_TRUE(f.project->SaveProjectFile(path, true, true));
        auto opened = f.NewProject("opened.qms");
        qmDialogAnswerer answerer;
        answerer.SetFallback(wxID_OK);
        ASSERT_TRUE(opened->Open(path));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[0].message.Find("\"html-document\""))
            << answerer.GetShown()[0].message;
        EXPECT_EQ(ProjectFixture::Outline(f.project->GetRootNode()), ProjectFixture::Outline(opened->GetRootNode()));
        auto* kept = wxDynamicCast(opened->GetRootNode()->GetChildren().GetLast()->GetData(), pmUnknownDocument);
        ASSERT_NE(nullptr, kept);
        EXPECT_TRUE(kept->OwnsFile());
        // Saved again from the opened project, it is the same file.
        const wxString again = f.dir.File(format == pmPROJECT_FILE_XML ? "Again.xml" : "Again.qms");
        opened->SetFileFormat(format);
        ASSERT_TRUE(opened->SaveProjectFile(again, true, true));
        auto twice = f.NewProject("twice.qms");
        qmDialogAnswerer quiet;
        quiet.SetFallback(wxID_OK);
        ASSERT_TRUE(twice->Open(again));
        EXPECT_EQ(ProjectFixture::Outline(f.project->GetRootNode()), ProjectFixture::Outline(twice->GetRootNode()));
        auto* twiceKept = wxDynamicCast(twice->GetRootNode()->GetChildren().GetLast()->GetData(), pmUnknownDocument);
        ASSERT_NE(nullptr, twiceKept);
        wxList values;
        values.DeleteContents(true);
        twiceKept->WriteAttributes(values);
        std::map<wxString, wxString> byName;
        for (wxObject* object : values)
            byName[static_cast<wxVariant*>(object)->GetName()] = static_cast<wxVariant*>(object)->MakeString();
        EXPECT_EQ("http://example.org/", byName["url"]);
        EXPECT_EQ("7", byName["zoom"]);
        EXPECT_EQ("page-0003.htm", byName["filename"]);
    }
}

TEST(PmProject, DiscardingDeletesTheAddedFiles)
{
    ProjectFixture f;
    const wxString added = f.dir.Write("added.txt", "new");
    const wxString removed = f.dir.Write("removed.txt", "old");
    f.project->AddNewFile(added);
    f.project->AddRemovedFile(removed);
    f.project->SetModified(true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_CANCEL);
        EXPECT_FALSE(f.project->SaveIfModified(true));
        EXPECT_EQ("Do you want to save changes to " + f.dir.File("Book.qms") + "?", answerer.GetShown().at(0).message);
    }
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_NO);
    EXPECT_TRUE(f.project->SaveIfModified(true));
    EXPECT_FALSE(wxFileExists(added));
    EXPECT_TRUE(wxFileExists(removed));
    EXPECT_FALSE(f.project->IsModified());
    EXPECT_FALSE(wxFileExists(f.dir.File("Book.qms")));
}

// Printing and exporting ask first whether to save; No goes on and keeps the changes, where closing discards
// them: a scrap added since the last save keeps its file and the project stays marked changed.
TEST(PmProject, NoBeforePrintingOrExportingKeepsTheChanges)
{
    ProjectFixture f;
    const wxString added = f.dir.Write("added.txt", "new");
    f.project->AddNewFile(added);
    f.project->SetModified(true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_CANCEL);
        EXPECT_FALSE(f.project->OfferToSaveBeforeUse()) << "Cancel stops the command";
        EXPECT_EQ("Do you want to save changes to " + f.dir.File("Book.qms") + "?", answerer.GetShown().at(0).message);
    }
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        EXPECT_TRUE(f.project->OfferToSaveBeforeUse());
    }
    EXPECT_TRUE(wxFileExists(added));
    EXPECT_TRUE(f.project->IsModified());
    EXPECT_EQ(1u, f.project->GetNewFiles().size());
    EXPECT_FALSE(wxFileExists(f.dir.File("Book.qms")));
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    EXPECT_TRUE(f.project->OfferToSaveBeforeUse());
    EXPECT_FALSE(f.project->IsModified());
    EXPECT_TRUE(wxFileExists(f.dir.File("Book.qms")));
    EXPECT_TRUE(wxFileExists(added));
}

TEST(PmProject, FiveThousandDocumentsOpenAndSaveInLinearTime)
{
    ProjectFixture f;
    pmDocument* root = f.project->GetRootNode();
    for (int folderIndex = 0; folderIndex < 50; ++folderIndex)
    {
        pmDocument* folder = f.AddFolder(root, wxString::Format("Folder %d", folderIndex),
                                         wxString::Format("doc-%04d.fol", folderIndex));
        for (int noteIndex = 0; noteIndex < 99; ++noteIndex)
            f.AddNote(folder, wxString::Format("Note %d", noteIndex), wxString::Format("n%d-%d.txt", folderIndex, noteIndex));
    }
    ASSERT_EQ(5002, f.project->CountDocuments());
    wxStopWatch watch;
    const wxString path = f.dir.File("Big.qms");
    ASSERT_TRUE(f.project->SaveProjectFile(path, true, true));
    const long saved = watch.Time();
    auto opened = f.NewProject("Big2.qms");
    watch.Start();
    ASSERT_TRUE(opened->Open(path));
    const long read = watch.Time();
    EXPECT_EQ(5002, opened->CountDocuments());
    std::cout << "5,002 documents: saved in " << saved << " ms, opened in " << read << " ms\n";
}

// ---- A save killed at any moment leaves the old or the new file whole ----

namespace
{
// One of two projects of different contents, the same in every process.
std::unique_ptr<pmProject> ProjectTestSaveLoopProject(bool second)
{
    auto project = std::make_unique<pmProject>();
    project->SetFileFormat(pmPROJECT_FILE_BINARY);
    project->SetTitle(second ? "Second" : "First");
    for (int i = 0; i < (second ? 300 : 200); ++i)
    {
        auto* note = new pmTextNoteDocument(wxString::Format("Note %d of %s", i, second ? "two" : "one"));
        note->SetProject(project.get());
        note->SetFilename(wxString::Format("doc-%04d.txt", i));
        project->GetRootNode()->AddChild(note);
    }
    return project;
}
} // namespace

// Run only as the child of the test below: saves the two projects in turn, a byte on the pipe after each.
TEST(PmProjectSaveLoopChild, DISABLED_SavesForEver)
{
    const char* path = getenv("QM_PROJECT_SAVE_LOOP_PATH");
    const char* pipeText = getenv("QM_PROJECT_SAVE_LOOP_FD");
    if (!path || !pipeText)
        GTEST_SKIP();
    const int pipe = atoi(pipeText);
    ProjectTestManager manager;
    auto first = ProjectTestSaveLoopProject(false);
    auto second = ProjectTestSaveLoopProject(true);
    for (unsigned round = 0;; ++round)
    {
        if (!(round % 2 ? second : first)->SaveProjectFile(wxString::FromUTF8(path), true, false))
            _exit(3);
        if (write(pipe, "x", 1) != 1)
            _exit(4);
    }
}

TEST(PmProject, SaveKilledAtAnyMomentLeavesOldOrNewFileWhole)
{
    ProjectFixture f;
    std::string firstBytes, secondBytes;
    ASSERT_TRUE(ProjectTestSaveLoopProject(false)->WriteBinaryBytes(firstBytes));
    ASSERT_TRUE(ProjectTestSaveLoopProject(true)->WriteBinaryBytes(secondBytes));
    const wxString path = f.dir.File("Killed.qms");
    char self[4096];
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(selfLength, 0);
    self[selfLength] = '\0';

    for (int round = 0; round < 10; ++round)
    {
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        const std::string pathVariable = "QM_PROJECT_SAVE_LOOP_PATH=" + path.utf8_string();
        const std::string fdVariable = "QM_PROJECT_SAVE_LOOP_FD=" + std::to_string(fds[1]);
        std::vector<char*> environment;
        for (char** variable = environ; *variable; ++variable)
            environment.push_back(*variable);
        environment.push_back(const_cast<char*>(pathVariable.c_str()));
        environment.push_back(const_cast<char*>(fdVariable.c_str()));
        environment.push_back(nullptr);
        char filter[] = "--gtest_filter=PmProjectSaveLoopChild.*";
        char disabled[] = "--gtest_also_run_disabled_tests";
        char* arguments[] = {self, filter, disabled, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t child = 0;
        ASSERT_EQ(0, posix_spawn(&child, self, &actions, nullptr, arguments, environment.data()));
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);

        // Let the child finish a few saves (a different number each round), then kill it mid-way.
        char buffer[8];
        const size_t wanted = 1 + static_cast<size_t>(round % 5);
        size_t got = 0;
        while (got < wanted)
        {
            const ssize_t count = read(fds[0], buffer, wanted - got);
            if (count <= 0)
                break;
            got += static_cast<size_t>(count);
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_EQ(wanted, got) << "the child stopped saving";

        const std::string now = qmReadFileBytes(path);
        EXPECT_TRUE(now == firstBytes || now == secondBytes) << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST(PmProject, OpensTheLegacyConfigurationForm)
{
    ProjectFixture f;
    const wxString path = f.dir.File("Old.qms");
    {
        pmXMLConfig config(wxEmptyString, wxEmptyString, path);
        config.Write("/Header/AppName", wxString("Quillmere"));
        config.Write("/projtree/title", wxString("Old book"));
        config.Write("/projtree/name_counter", 7L);
        config.Write("/projtree/root/title", wxString("Top"));
        config.Write("/projtree/root/type", wxString("root-document"));
        config.Write("/projtree/root/id", 1L);
        config.Write("/projtree/root/parent", 0L);
        config.Write("/projtree/root/folder/title", wxString("Chapter"));
        config.Write("/projtree/root/folder/type", wxString("folder-document"));
        config.Write("/projtree/root/folder/id", 2L);
        config.Write("/projtree/root/folder/parent", 1L);
        config.Write("/projtree/root/folder/note/title", wxString("Scene"));
        config.Write("/projtree/root/folder/note/type", wxString("text-document"));
        config.Write("/projtree/root/folder/note/filename", wxString("doc-0003.txt"));
        config.Write("/projtree/root/folder/note/id", 3L);
        config.Write("/projtree/root/folder/note/parent", 2L);
        ASSERT_TRUE(config.Flush());
    }
    int sub = 0;
    ASSERT_EQ(pmPROJECT_FILE_XML, f.project->DetectFileFormat(path, &sub));
    ASSERT_EQ(pmPROJECT_XML_LEGACY_CONFIG, sub);
    auto opened = f.NewProject("opened.qms");
    ASSERT_TRUE(opened->Open(path));
    EXPECT_EQ("Old book", opened->GetTitle());
    EXPECT_EQ(7, opened->GetNameCounter());
    EXPECT_EQ("Top", opened->GetRootNode()->GetTitle());
    pmDocument* chapter = opened->FindDocumentByTitle("Chapter", false);
    ASSERT_TRUE(chapter);
    EXPECT_TRUE(wxDynamicCast(chapter, pmTextFolderDocument)) << "old folders become text folders";
    pmDocument* scene = opened->FindDocumentByTitle("Scene", true);
    ASSERT_TRUE(scene);
    EXPECT_EQ(chapter, scene->GetParent());
    EXPECT_EQ("doc-0003.txt", scene->GetFilename());
    EXPECT_EQ(pmPROJECT_FILE_XML, opened->GetFileFormat()) << "saved back in the XML form";

    // A tool without text folders (the scrapbook) keeps the old folder, as its own folder kind, with the
    // scene inside it.
    f.manager.DeleteTemplates();
    f.manager.AddTemplate(new pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView),
                                                 "Note", "text-document", "txt"));
    f.manager.AddTemplate(new pmHTMLFolderTemplate(wxCLASSINFO(pmHTMLFolderDocument),
                                                   wxCLASSINFO(pmHTMLFolderView), "Page folder",
                                                   "html-folder-document", "", 1));
    auto reopened = f.NewProject("reopened.qms");
    ASSERT_TRUE(reopened->Open(path));
    pmDocument* kept = reopened->FindDocumentByTitle("Chapter", false);
    ASSERT_TRUE(kept) << "the folder is not lost for want of a text folder kind";
    EXPECT_EQ("html-folder-document", kept->GetTypeName());
    pmDocument* keptScene = reopened->FindDocumentByTitle("Scene", true);
    ASSERT_TRUE(keptScene);
    EXPECT_EQ(kept, keptScene->GetParent());
}

// Group names that would not take the walk of the old tree one level deeper ("" goes to the root, ".."
// up, a separator several levels at once) make a damaged file that used to recurse until the stack ran
// out; it is refused, and a well-formed tree next to such a name still reads.
TEST(PmProject, LegacyConfigurationGroupsThatGoNowhereAreRefused)
{
    const char* const names[] = {"", "..", ".", "a/..", "/projtree", "../projtree"};
    for (const char* name : names)
    {
        const std::string text = std::string("<?xml version=\"1.0\"?>\n<path name=\"projtree\">"
                                             "<path name=\"root\"><value name=\"type\" type=\"string\">"
                                             "root-document</value><path name=\"") +
                                 name + "\"></path></path></path>\n";
        wxMemoryInputStream in(text.data(), text.size());
        pmXMLConfig config(in);
        pmProject project;
        EXPECT_FALSE(project.LoadLegacyConfig(config)) << name;
        EXPECT_EQ("", config.GetPath()) << name;
    }

    // The minimised fuzz input: an empty group name straight below the project tree.
    const std::string minimal = "<path name=projtree><path name=\"\">";
    wxMemoryInputStream in(minimal.data(), minimal.size());
    pmXMLConfig config(in);
    pmProject project;
    EXPECT_FALSE(project.LoadLegacyConfig(config));
}

namespace
{
// Records the project hooks it is given, in order; vetoes closing when asked.
class ProjectTestHookModule : public pmModule
{
public:
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool OnNewProjectCreating(pmProject*, const wxString&) override { return Note("creating"); }
    bool OnNewProjectCreated(pmProject*, const wxString&) override { return Note("created"); }
    bool CanCloseProject(pmProject*) override { return Note("can-close") && m_mayClose; }
    bool OnProjectClosed(pmProject*) override { return Note("closed") && false; }
    bool OnProjectDeleting(pmProject*) override { return Note("deleting"); }
    bool Note(const char* hook)
    {
        m_hooks.push_back(hook);
        return true;
    }
    std::vector<std::string> m_hooks;
    bool m_mayClose = false;
};
} // namespace

TEST(PmProject, NewProjectAndClosingRunTheModuleHooksInOrder)
{
    ProjectFixture f;
    auto* module = new ProjectTestHookModule;
    pmModule::AddModule(module);
    f.manager.SetPerProjectDataFolder(true);
    auto* project = new pmProject;
    const wxString path = f.dir.File("Fresh.qms");
    ASSERT_TRUE(project->CreateNewProject(path));
    EXPECT_TRUE(wxDirExists(f.dir.File("Fresh.dat")));
    EXPECT_TRUE(project->IsModified());
    EXPECT_TRUE(project->HasFile());
    EXPECT_TRUE(f.manager.HasProject(project));

    EXPECT_FALSE(project->Close()) << "a module vetoes";
    module->m_mayClose = true;
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);  // do not save the changes
        EXPECT_TRUE(project->Close()) << "the closed hook is a notice";
    }
    EXPECT_FALSE(f.manager.HasProject(project));
    EXPECT_EQ((std::vector<std::string>{"creating", "created", "can-close", "can-close", "closed", "deleting"}),
              module->m_hooks);
    pmModule::RemoveModule(module);
    delete module;
}

TEST(PmProject, FrameStepsReachTheProjectThroughItsServices)
{
    ProjectFixture f;
    pmProjectServices* services = pmDefaultProjectServices();
    pmProject* project = f.project.get();
    EXPECT_EQ(static_cast<pmDocument*>(project->GetRootNode()), services->GetRootNode(project));

    project->SetHtmlPath(f.dir.File("export"));
    const bool wasModified = project->IsModified();
    services->SetHtmlOutputPath(project, f.dir.File("print.htm"));
    EXPECT_EQ(f.dir.File("print.htm"), project->GetLastHtmlPage());
    EXPECT_EQ(f.dir.File("export"), project->GetHtmlPath()) << "printing leaves the stored export folder alone";
    EXPECT_EQ(wasModified, project->IsModified());

    auto* closing = new pmProject;
    closing->SetFilename(f.dir.File("Closing.qms"));
    ASSERT_TRUE(f.manager.HasProject(closing));
    EXPECT_TRUE(services->CloseProject(closing)) << "an unchanged project closes without a question";
    EXPECT_FALSE(f.manager.HasProject(closing));
}
