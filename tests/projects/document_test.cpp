#include "projects/document.h"

#include "projects/module.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

#include <map>
#include <memory>

namespace
{
// A minimal document whose flags let a test play the tree root, a project root or a failing
// export. The class macros let wxWidgets create one from its class info, which needs a constructor
// callable without arguments, hence the default title.
class DocumentTestNote : public pmDocument
{
public:
    explicit DocumentTestNote(const wxString& title = wxEmptyString) : pmDocument(title) {}
    bool WriteHtmlBody(wxTextOutputStream& stream, int) override
    {
        // Heading and body go to the stream even when m_bodyFails is set, so a failing export has
        // already produced output by the time it reports false.
        WriteHtmlHeading(stream);
        stream << "body\n";
        return !m_bodyFails;
    }
    pmDocument* Clone() override
    {
        if (GetTitle() == "uncloneable")
            return nullptr;
        auto* clone = new DocumentTestNote;
        clone->CopyFrom(*this);
        return clone;
    }
    bool IsRootDocument() const override { return m_root; }
    bool IsProjectRootNode() const override { return m_projectRoot; }
    wxString GetProjectTitle() const override { return "My Project"; }
    bool m_root = false;
    bool m_projectRoot = false;
    bool m_bodyFails = false;
    wxDECLARE_DYNAMIC_CLASS(DocumentTestNote);
};
wxIMPLEMENT_DYNAMIC_CLASS(DocumentTestNote, pmDocument);

class DocumentTestView : public pmView
{
public:
    DocumentTestView() : pmView("test view") {}
    bool Activate() override { return true; }
    bool Deactivate(bool) override { return true; }
    bool CreateWindows(wxWindow*) override { return true; }
    bool DestroyWindows() override { return true; }
    bool FocusEditor() override { return true; }
    wxDECLARE_DYNAMIC_CLASS(DocumentTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(DocumentTestView, pmView);

// A project stand-in: every project pointer maps to one data folder.
class DocumentTestProjectServices : public pmProjectServices
{
public:
    // The destructor puts back null, not a previous object, so two of these alive at once would
    // not nest: when the second ended, the first would no longer be registered.
    explicit DocumentTestProjectServices(const wxString& folder) : m_folder(folder) { pmSetProjectServices(this); }
    ~DocumentTestProjectServices() override { pmSetProjectServices(nullptr); }
    wxString GetFullPath(pmProject*, const wxString& name) override { return wxFileName(m_folder, name).GetFullPath(); }
    wxString GetDataFolder(pmProject*) override { return m_folder; }
    wxString GetTitle(pmProject*) override { return "My Project"; }
    void Modify(pmProject*) override { ++m_modified; }
    void ScheduleFileDeletion(pmProject*, const wxString&) override {}
    void UnscheduleFileDeletion(pmProject*, const wxString&) override {}
    wxString m_folder;
    int m_modified = 0;
};

// A made-up non-null address. It may be stored, compared and passed on, but there is no object
// behind it to dereference.
pmProject* DocumentTestProject() { return reinterpret_cast<pmProject*>(0x1000); }

// Collects what WriteAttributes produces in two forms: the map for looking a value up by name, and
// order for the sequence, which the map loses because it sorts by key. Names are appended, so a
// caller that reuses the array must clear it first.
std::map<wxString, wxVariant> DocumentAttributeMap(pmDocument& document, wxArrayString* order)
{
    wxList attributes;
    // The list then deletes its heap-allocated variants when it goes out of scope; the map keeps
    // copies that outlive it.
    attributes.DeleteContents(true);
    document.WriteAttributes(attributes);
    std::map<wxString, wxVariant> result;
    for (wxObject* object : attributes)
    {
        auto* value = static_cast<wxVariant*>(object);
        order->Add(value->GetName());
        result[value->GetName()] = *value;
    }
    return result;
}

std::vector<wxString> DocumentChildTitles(const pmDocument& document)
{
    std::vector<wxString> titles;
    for (pmDocument* child : document.GetChildren())
        titles.push_back(child->GetTitle());
    return titles;
}
} // namespace

TEST(PmDocument, WritesAttributesInOrderAndReadsThemBack)
{
    DocumentTestNote parent("Folder");
    parent.SetFileId(42);
    auto* note = new DocumentTestNote("Chapter <1>");
    parent.AddChild(note);
    note->SetTypeName("text-note");
    note->SetFilename("tx0001.txt");
    note->SetIconName("ArtText");
    note->SetTransient(true);
    note->SetTitleMode(pmTITLE_NOT_EDITABLE);
    note->SetLocked(true);

    wxArrayString order;
    auto values = DocumentAttributeMap(*note, &order);
    const char* expected[] = {"title", "type", "filename", "icon-name", "is-transient",
                              "owns-file", "title-mode", "parent", "locked"};
    // Asserted, not just expected, because the loop below indexes expected by the size of order
    // and would run past its end if there were more names.
    ASSERT_EQ(WXSIZEOF(expected), order.size()) << "no created value without a date";
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(expected[i], order[i]);
    EXPECT_EQ(42, values["parent"].GetLong());
    EXPECT_EQ(1, values["is-transient"].GetLong());

    note->SetCreated(wxDateTime(7, wxDateTime::Mar, 2011));
    order.clear();
    values = DocumentAttributeMap(*note, &order);
    EXPECT_EQ("created", order.Last());
    // Dates are written as day/month/year without leading zeros. The enum value of wxDateTime::Mar
    // is 2, so the month is written one higher, as 3.
    EXPECT_EQ("7/3/2011", values["created"].GetString());

    DocumentTestNote copy;
    // The map hands the values over sorted by name, from created to type, not in the order
    // written. Reading must not depend on that order: locked, for instance, comes before title and
    // must not keep the title from being set.
    for (auto& entry : values)
        EXPECT_TRUE(copy.ReadAttributes(entry.second)) << entry.first;
    EXPECT_EQ("Chapter <1>", copy.GetTitle());
    EXPECT_EQ("text-note", copy.GetTypeName());
    EXPECT_EQ("tx0001.txt", copy.GetFilename());
    EXPECT_EQ("ArtText", copy.GetIconName());
    EXPECT_TRUE(copy.IsTransient());
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_EQ(pmTITLE_NOT_EDITABLE, copy.GetTitleMode());
    EXPECT_EQ(42, copy.GetFileParentId());
    EXPECT_EQ(wxDateTime(7, wxDateTime::Mar, 2011), copy.GetCreated());
    wxVariant id(7L, "id");
    EXPECT_TRUE(copy.ReadAttributes(id));
    EXPECT_EQ(7, copy.GetFileId());

    // Not handled: unknown names, an empty type or icon name (which change nothing), bad dates.
    wxVariant unknown(1L, "colour"), emptyType(wxString(), "type"), emptyIcon(wxString(), "icon-name");
    EXPECT_FALSE(copy.ReadAttributes(unknown));
    EXPECT_FALSE(copy.ReadAttributes(emptyType));
    EXPECT_FALSE(copy.ReadAttributes(emptyIcon));
    EXPECT_EQ("text-note", copy.GetTypeName());
    // A bad date still counts as handled, since ReadAttributes returns true, but it leaves the
    // creation date invalid; the first one replaces the valid 7/3/2011 read above. The strings
    // cover a day that February lacks, a missing year, letters, day 0 and month 13.
    for (const char* bad : {"31/2/2011", "7/3", "a/b/c", "0/1/2000", "1/13/2000"})
    {
        wxVariant created(wxString(bad), "created");
        EXPECT_TRUE(copy.ReadAttributes(created));
        EXPECT_FALSE(copy.GetCreated().IsValid()) << bad;
    }

    // A top document (under the root) has parent 0.
    DocumentTestNote root("root");
    root.m_root = true;
    auto* top = new DocumentTestNote("top");
    root.AddChild(top);
    order.clear();
    EXPECT_EQ(0, DocumentAttributeMap(*top, &order)["parent"].GetLong());
}

TEST(PmDocument, TreeOperations)
{
    DocumentTestNote root("Root");
    root.m_root = true;
    auto* project = new DocumentTestNote("ProjectNode");
    project->m_projectRoot = true;
    root.AddChild(project);
    project->SetProjectRecursive(DocumentTestProject());
    auto* folder = new DocumentTestNote("b");
    auto* upper = new DocumentTestNote("B");
    auto* lower = new DocumentTestNote("a");
    project->AddChild(folder);
    project->AddChild(upper);
    // The second argument names the sibling to insert before: a goes ahead of b, while b and B
    // were appended in turn, giving a, b, B.
    project->AddChild(lower, folder);
    // Repeated because the first call ran before these three children existed.
    project->SetProjectRecursive(DocumentTestProject());
    EXPECT_EQ((std::vector<wxString>{"a", "b", "B"}), DocumentChildTitles(*project));
    EXPECT_EQ(project, lower->GetParent());
    EXPECT_EQ(nullptr, lower->GetPreviousSibling());
    EXPECT_EQ(folder, lower->GetNextSibling());

    // The expected order follows character codes, so upper case comes first: B is 66, a is 97, b
    // is 98.
    ASSERT_TRUE(project->SortChildren());
    EXPECT_EQ((std::vector<wxString>{"B", "a", "b"}), DocumentChildTitles(*project));

    auto* deep = new DocumentTestNote("deep");
    folder->AddChild(deep);
    deep->SetProject(DocumentTestProject());
    // The path names the ancestors from the project node down, without the document's own title:
    // deep lies in b, giving My Project/b, and b itself gives My Project. Above the project node
    // there is just the root, which is not named, so its path is empty.
    EXPECT_EQ("My Project/b", deep->GetParentPath());
    EXPECT_EQ("My Project", folder->GetParentPath());
    EXPECT_EQ("", project->GetParentPath());
    EXPECT_EQ("My Project", project->GetDisplayTitle());

    // Paste permission: never into itself or below itself, never beside a root, never under the root.
    EXPECT_FALSE(folder->CanPasteInto(folder, nullptr));
    EXPECT_FALSE(folder->CanPasteInto(deep, nullptr));
    EXPECT_TRUE(folder->CanPasteInto(upper, nullptr));
    EXPECT_FALSE(folder->CanPasteInto(project, project));
    EXPECT_FALSE(folder->CanPasteInto(&root, nullptr));
    EXPECT_FALSE(folder->CanPasteInto(nullptr, nullptr));
    DocumentTestNote loose("loose");
    EXPECT_FALSE(folder->CanPasteInto(&loose, nullptr)) << "a parent without a project";
    EXPECT_FALSE(root.CanCut());
    EXPECT_FALSE(project->CanCopy());
    deep->SetLocked(true);
    EXPECT_FALSE(deep->CanDelete());
    EXPECT_TRUE(deep->CanCopy());

    // A document without its own view opens its nearest viewable ancestor.
    deep->SetOwnView(false);
    EXPECT_EQ(folder, deep->GetViewableDocument());
    folder->SetOwnView(false);
    project->SetOwnView(false);
    root.SetOwnView(false);
    EXPECT_EQ(nullptr, deep->GetViewableAncestor());

    // Cloning a subtree keeps its shape; a child that cannot be cloned stops it.
    pmDocument* clone = folder->CloneTree();
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ("b", clone->GetTitle());
    EXPECT_EQ((std::vector<wxString>{"deep"}), DocumentChildTitles(*clone));
    EXPECT_EQ(nullptr, clone->GetProject());
    clone->Delete(0);
    // folder now holds deep, which can be cloned, followed by a child that cannot. The result is
    // null, not a partial tree.
    folder->AddChild(new DocumentTestNote("uncloneable"));
    EXPECT_EQ(nullptr, folder->CloneTree());

    // Detach reports whether there was a parent to leave, so the second call returns false. Once
    // detached, lower must be deleted by the test, because DeleteChildren below no longer reaches
    // it.
    EXPECT_TRUE(lower->Detach());
    EXPECT_FALSE(lower->Detach());
    EXPECT_EQ(nullptr, lower->GetParent());
    delete lower;
    project->DeleteChildren(0);
    EXPECT_TRUE(project->GetChildren().empty());
}

TEST(PmDocument, ContextMenuInOrder)
{
    DocumentTestNote note("n");
    std::unique_ptr<wxMenu> menu(note.CreateContextMenu());
    // Menu positions count separators too: ten commands and five separators make 15 entries.
    // GetItemLabel keeps the ampersands that mark the mnemonics.
    const struct
    {
        int id;
        const char* label;
    } expected[] = {
        {700, "&New Document..."}, {wxID_SEPARATOR, ""},
        {800, "Paste &Before This Document"}, {801, "Paste &After This Document"},
        {802, "Paste As &Child of This Document"}, {wxID_SEPARATOR, ""},
        {806, "C&opy"}, {805, "Cu&t"}, {807, "&Delete"}, {wxID_SEPARATOR, ""},
        {816, "&Sort"}, {wxID_SEPARATOR, ""}, {808, "&Rename..."}, {wxID_SEPARATOR, ""},
        {625, "&Properties..."},
    };
    ASSERT_EQ(WXSIZEOF(expected), menu->GetMenuItemCount());
    for (size_t i = 0; i < WXSIZEOF(expected); ++i)
    {
        wxMenuItem* item = menu->FindItemByPosition(i);
        if (expected[i].id == wxID_SEPARATOR)
        {
            EXPECT_TRUE(item->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(expected[i].id, item->GetId());
        EXPECT_EQ(expected[i].label, item->GetItemLabel());
    }
}

// The title appears twice, in the head and as the heading, escaped in both. The ampersand has to
// be replaced before the angle brackets, or the ampersands in their replacements would be escaped
// again.
TEST(PmDocument, HtmlPageWithEscapedTitle)
{
    qmTempDir dir;
    DocumentTestNote note("Tom & <Jerry>");
    const wxString path = dir.File("page.html");
    ASSERT_TRUE(note.ExportHtml(path));
    EXPECT_EQ("<HTML><HEAD>\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\n"
              "<TITLE>Tom &amp; &lt;Jerry&gt;</TITLE></HEAD>\n"
              "<BODY>\n"
              "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n"
              "<H3>Tom &amp; &lt;Jerry&gt;</H3>\n"
              "body\n"
              "</FONT></BODY></HTML>\n",
              qmReadFileBytes(path));
    EXPECT_FALSE(note.ExportHtml(dir.File("missing/page.html")));

    const std::string earlier = qmReadFileBytes(path);
    note.m_bodyFails = true;
    EXPECT_FALSE(note.ExportHtml(path));
    EXPECT_EQ(earlier, qmReadFileBytes(path)) << "a failed export leaves the earlier page whole";
}

TEST(PmDocument, TitlesFollowFileNamesThroughTheTemplate)
{
    pmProjectManager manager;
    auto* follows = new pmDocumentTemplate(wxCLASSINFO(DocumentTestNote), wxCLASSINFO(DocumentTestView), "Note",
                                           "test-note", "txt", true);
    manager.AddTemplate(follows);
    DocumentTestNote note("Old");
    note.SetTypeName("test-note");
    EXPECT_FALSE(note.TitleFollowsFilename());
    // The setting is kept in the template, as the next check shows, so changing it through one
    // document changes it for others of the same type.
    note.SetTitleFollowsFilename(true);
    EXPECT_TRUE(follows->TitleFollowsFilename());
    note.SetFilename("folder/notes.txt");
    EXPECT_EQ("notes.txt", note.GetTitle());
    note.SetTitle("Other");
    EXPECT_EQ("notes.txt", note.GetTitle());
    note.SetTitle("Forced", true);
    EXPECT_EQ("Forced", note.GetTitle());
    note.ChangeTitle("Forced");
    EXPECT_EQ("Forced", note.GetTitle());

    std::unique_ptr<pmView> view(note.CreateView());
    ASSERT_NE(nullptr, view.get());
    EXPECT_TRUE(pmView::GetViews().Find(view.get()));
    // Kept for its address alone: after the reset it is looked up in the list but must not be
    // dereferenced.
    pmView* raw = view.get();
    view.reset();
    EXPECT_FALSE(pmView::GetViews().Find(raw));
}

TEST(PmView, RenameMovesThePayloadInsideTheDataFolder)
{
    qmTempDir dir;
    DocumentTestProjectServices services(dir.Path());
    pmProjectManager manager;
    auto* follows = new pmDocumentTemplate(wxCLASSINFO(DocumentTestNote), nullptr, "Note", "test-note", "txt", true);
    follows->SetTitleFollowsFilename(true);
    manager.AddTemplate(follows);

    DocumentTestNote note;
    note.SetTypeName("test-note");
    note.SetProject(DocumentTestProject());
    // With titles following file names this also makes the title a.txt, so the first rename below
    // asks for the title the note already has.
    note.SetFilename("a.txt");
    dir.Write("a.txt", "payload");
    dir.Write("taken.txt", "other");
    DocumentTestView view;
    view.SetDocument(&note);

    EXPECT_TRUE(view.Rename("a.txt"));
    EXPECT_EQ(0, services.m_modified) << "the same title changes nothing";

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(view.Rename("taken.txt"));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Sorry, this filename already exists.", answerer.GetShown()[0].message);
    EXPECT_EQ("Rename document", answerer.GetShown()[0].title);
    EXPECT_EQ("a.txt", note.GetTitle());

    // A title that would leave the data folder names a file inside it.
    ASSERT_TRUE(view.Rename("../../escape.txt"));
    EXPECT_FALSE(note.GetFilename().Contains("/"));
    EXPECT_TRUE(wxFileExists(wxFileName(dir.Path(), note.GetFilename()).GetFullPath()));
    EXPECT_EQ("payload", qmReadFileBytes(note.GetFullPath()));
    EXPECT_FALSE(wxFileExists(dir.File("a.txt")));
    // One for three calls: neither the unchanged name nor the refused one marks the project as
    // modified.
    EXPECT_EQ(1, services.m_modified);
}
