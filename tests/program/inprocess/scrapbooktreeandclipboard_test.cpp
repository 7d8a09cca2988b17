// The scrapbook's tree, clipboard and File > Open as the writer meets them: Sort from the tree's context
// menu shows each scrap once, in order, with the folders' scraps still under them; Paste New Scrap takes
// text another program offers only as UTF-8; a file refused by File > Open leaves the open scrapbook open
// and is not made recent; a document of a type this program cannot show is kept through a save, and the
// writer is told.
#include "inprocess/programsession.h"

#include "outline/model/document.h"
#include "projects/document.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/unknowndocument.h"
#include "projects/urldocument.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapbooktestsupport.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "scrapbook/urlscrapview.h"
#include "support/clipboardsettle.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
pmMultiDocumentContainerWindow* ScrapbookTreeContainer()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager->GetContainerWindow(manager->GetFrame());
}

pmDocument* ScrapbookTreeAddText(pmDocument* parent, const wxString& title)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager->CreateDocument(title, manager->FindTemplateByTypeName(wxT("text-document")), parent,
                                   ScrapbookTreeContainer(), 0);
}

// The picture in the file as its pixels, empty when the file is missing or unreadable.
std::string ScrapbookTreePixelsOf(const wxString& path)
{
    wxLogNull quiet;
    wxImage image;
    if (!wxFileExists(path) || !image.LoadFile(path))
        return std::string();
    return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + ":" +
           std::string(reinterpret_cast<const char*>(image.GetData()), size_t(image.GetWidth()) * image.GetHeight() * 3);
}

// The texts of the item's children in the tree, in their order.
std::vector<wxString> ScrapbookTreeItemTexts(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        texts.push_back(tree->GetItemText(child));
    return texts;
}

std::vector<wxString> ScrapbookTreeTitles(pmDocument* document)
{
    std::vector<wxString> titles;
    for (pmDocument* child : document->GetChildren())
        titles.push_back(child->GetTitle());
    return titles;
}

// The text held for the clipboard's owner as another program would offer it: UTF-8 only.
std::string& ScrapbookTreeOfferedText()
{
    static std::string text;
    return text;
}

void ScrapbookTreeGiveUtf8(GtkClipboard*, GtkSelectionData* data, guint, gpointer)
{
    const std::string& text = ScrapbookTreeOfferedText();
    gtk_selection_data_set(data, gdk_atom_intern_static_string("UTF8_STRING"), 8,
                           reinterpret_cast<const guchar*>(text.data()), int(text.size()));
}

void ScrapbookTreeForgetUtf8(GtkClipboard*, gpointer) {}

// Puts the text on the desktop's clipboard with the one target UTF8_STRING, as most Linux programs offer
// text (printf abc | xclip -selection clipboard).
bool ScrapbookTreeOfferUtf8Only(const std::string& text)
{
    ScrapbookTreeOfferedText() = text;
    GtkTargetEntry target = {const_cast<gchar*>("UTF8_STRING"), 0, 0};
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    return gtk_clipboard_set_with_data(clipboard, &target, 1, &ScrapbookTreeGiveUtf8, &ScrapbookTreeForgetUtf8,
                                       nullptr) &&
           qmTestSettleClipboardState();
}

// A real right click on the item, and the key of the context menu's item once the button is up.
void ScrapbookTreeChooseFromContextMenu(pmTreeCtrl* tree, const wxTreeItemId& item, int key)
{
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    const wxArrayString shown =
        qmRightClickMenu(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2), {key});
    EXPECT_FALSE(shown.empty()) << "the context menu did not stay open";
}
} // namespace

// Three scraps and a folder holding one, right click on the scrapbook's top > Sort: each scrap once, in
// order, the folder's scrap still under it; a scrap added next lands under the chosen item.
TEST_F(WriterFirstHour, SortOnTheScrapbooksTopShowsEveryScrapOnceInOrder)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Sorted.qms"));
    ASSERT_NE(nullptr, project);
    qmModule* module = qmModule::Get();
    pmDocument* root = project->GetRootNode();
    ASSERT_NE(nullptr, ScrapbookTreeAddText(root, wxT("Cherry")));
    pmDocument* folder = module->NewFolderScrap(wxT("Drawer"), root);
    ASSERT_NE(nullptr, folder);
    ASSERT_NE(nullptr, ScrapbookTreeAddText(folder, wxT("Inside")));
    ASSERT_NE(nullptr, ScrapbookTreeAddText(root, wxT("Banana")));
    ASSERT_NE(nullptr, ScrapbookTreeAddText(root, wxT("Apple")));
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    ASSERT_TRUE(folder->GetTreeItem().IsOk());
    tree->Expand(folder->GetTreeItem());
    qmSettleWindows();

    ScrapbookTreeChooseFromContextMenu(tree, root->GetTreeItem(), 'S');
    ASSERT_TRUE(qmProgramSettleUntil([&] { return ScrapbookTreeTitles(root).front() == wxT("Apple"); }))
        << "Sort did not reach the scrapbook";

    const std::vector<wxString> sorted = {wxT("Apple"), wxT("Banana"), wxT("Cherry"), wxT("Drawer")};
    EXPECT_EQ(sorted, ScrapbookTreeTitles(root));
    EXPECT_EQ(sorted, ScrapbookTreeItemTexts(tree, root->GetTreeItem())) << "the tree shows the scraps otherwise";
    ASSERT_TRUE(folder->GetTreeItem().IsOk());
    EXPECT_EQ(std::vector<wxString>{wxT("Inside")}, ScrapbookTreeItemTexts(tree, folder->GetTreeItem()));
    EXPECT_TRUE(tree->IsExpanded(folder->GetTreeItem()));
    for (pmDocument* child : root->GetChildren())
        EXPECT_EQ(child, tree->GetItemDocument(child->GetTreeItem())) << child->GetTitle();

    // A new scrap under the folder, chosen with a click in the tree, lands under the folder's item.
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(folder->GetTreeItem(), rect, true));
    qmClickWindow(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return tree->GetItemDocument(tree->GetSelection()) == folder; }));
    ASSERT_TRUE(qmProgramCommand(1223));
    qmSettleWindows();
    ASSERT_EQ(2u, folder->GetChildren().GetCount());
    pmDocument* added = folder->GetChildren().GetLast()->GetData();
    ASSERT_TRUE(added->GetTreeItem().IsOk());
    EXPECT_EQ(folder->GetTreeItem(), tree->GetItemParent(added->GetTreeItem()));
    EXPECT_EQ(4u, ScrapbookTreeItemTexts(tree, root->GetTreeItem()).size());
    qmProgramSaveAndCloseAll();
}

// Text another program offers only as UTF-8: Ctrl+Alt+V (Paste New Scrap) makes a scrap of it.
TEST_F(WriterFirstHour, PasteNewScrapTakesTextOfferedOnlyAsUtf8)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Pasted.qms"));
    ASSERT_NE(nullptr, project);
    const std::string text = "Grandmother's letter, Sk\xC3\xA5ne 1921\nSecond line of the letter.";
    ASSERT_TRUE(ScrapbookTreeOfferUtf8Only(text));
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    manager->GetTreeCtrl()->SetFocus();
    qmSettleWindows();

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    qmPressKey('V', wxMOD_CONTROL | wxMOD_ALT);
    pmDocument* root = project->GetRootNode();
    ASSERT_TRUE(qmProgramSettleUntil([root] { return !root->GetChildren().empty(); }))
        << "Paste New Scrap made nothing of the UTF-8 text; said: "
        << (answers.GetShownCount() ? answers.GetShown()[0].message : wxString());
    auto* scrap = wxDynamicCast(root->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    EXPECT_EQ(wxString::FromUTF8("Grandmother's letter, Sk\xC3\xA5ne 1921"), scrap->GetTitle());
    EXPECT_GE(scrap->FindText(wxT("Second line of the letter."), 0), 0);
    EXPECT_EQ(0u, answers.GetShownCount());

    // Nothing that can become a scrap: the writer is told, never a command that does nothing.
    {
        wxTheClipboard->Open();
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        qmTestSettleClipboardState();
        qmDialogAnswerer told;
        told.SetFallback(wxID_OK);
        qmProgramCommand(705);
        ASSERT_EQ(1u, told.GetShownCount());
        EXPECT_TRUE(told.GetShown()[0].message.StartsWith(wxT("Sorry, the clipboard holds nothing")))
            << told.GetShown()[0].message;
    }
    EXPECT_EQ(1u, root->GetChildren().GetCount());
    qmProgramSaveAndCloseAll();
}

// File > Open (Ctrl+O) of a file of no tool chosen by mistake (another tool's file opens in that tool):
// refused as before, but the scrapbook that was open stays open and the refused file is not among the
// recent scrapbooks.
TEST_F(WriterFirstHour, AScrapbookOpenThatIsRefusedLeavesTheOpenScrapbook)
{
    const wxString outline =
        qmProgramHomeDir().Write(wxT("NotAScrapbook.dat"), std::string("\0\0\0\x0bsomeoneelse's records", 25));
    pmProject* project = qmProgramNewScrapbook(wxT("Open.qms"));
    ASSERT_NE(nullptr, project);
    ASSERT_NE(nullptr, ScrapbookTreeAddText(project->GetRootNode(), wxT("Kept scrap")));
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    manager->GetTreeCtrl()->SetFocus();
    qmSettleWindows();

    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, outline, wxT("qms"));
    answers.SetFallback(wxID_OK);
    qmPressKey('O', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramWaitUntil([&] { return answers.GetShownCount() >= 2; })) << "Ctrl+O asked nothing";
    qmSettleWindows();
    EXPECT_EQ(wxT("Sorry, this is not a valid scrapbook file."), answers.GetShown()[1].message);

    ASSERT_EQ(1u, manager->GetProjects().GetCount()) << "the open scrapbook was closed";
    EXPECT_EQ(project, manager->GetProjects().GetFirst()->GetData());
    EXPECT_NE(nullptr, qmModule::Get()->FindChildByTitle(wxT("Kept scrap"), project->GetRootNode()));
    EXPECT_TRUE(project->GetRootNode()->GetTreeItem().IsOk());
    const wxFileHistory& history = manager->GetFileHistory();
    for (size_t i = 0; i < history.GetCount(); ++i)
        EXPECT_NE(outline, history.GetHistoryFile(i)) << "the refused file was made recent";
    qmProgramSaveAndCloseAll();
}

// An older XML-form scrapbook holding a document of a type this program has no template for: the writer is
// told once, the document shows in the tree and says on its page why it is not shown, and a save keeps it
// whole with its payload.
TEST_F(WriterFirstHour, ADocumentThisProgramCannotShowIsKeptThroughASave)
{
    const wxString path = qmProgramHomeDir().File(wxT("Older.qms"));
    const wxString payload = qmProgramHomeDir().Write(wxT("Older.dat/page-0001.htm"), "<p>the page itself</p>");
    ASSERT_FALSE(payload.empty());
    qmProgramHomeDir().Write(
        wxT("Older.qms"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<veltrane-project version=\"1.0.0.0\" xmlns=\"urn:veltrane:quillmere:project\">\n"
        "  <header><string name=\"title\">\"Older\"</string></header>\n"
        "  <data><document><string name=\"type\">\"data-document\"</string>"
        "<string name=\"title\">\"Data\"</string></document></data>\n"
        "  <documents><document><string name=\"type\">\"project-root-document\"</string>"
        "<string name=\"title\">\"Older\"</string>\n"
        "    <document><string name=\"type\">\"html-document\"</string><string name=\"title\">\"Saved page\"</string>"
        "<string name=\"filename\">\"page-0001.htm\"</string><long name=\"owns-file\">1</long>"
        "<string name=\"url\">\"http://example.org/page\"</string></document>\n"
        "    <document><string name=\"type\">\"text-document\"</string><string name=\"title\">\"Known\"</string>"
        "</document>\n"
        "  </document></documents>\n"
        "</veltrane-project>\n");
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = nullptr;
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        project = manager->OpenProject(path, true);
        ASSERT_NE(nullptr, project);
        ASSERT_EQ(1u, answers.GetShownCount()) << "the writer was not told, or told more than once";
        EXPECT_TRUE(answers.GetShown()[0].message.Contains(wxT("\"html-document\""))) << answers.GetShown()[0].message;
    }
    pmDocument* page = qmModule::Get()->FindChildByTitle(wxT("Saved page"), project->GetRootNode());
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(page->GetTreeItem().IsOk());

    // A click on it in the tree shows why it is not shown.
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(page->GetTreeItem(), rect, true));
    qmClickWindow(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    ASSERT_TRUE(qmProgramSettleUntil([page] { return page->GetView() != nullptr; })) << "the click showed nothing";
    EXPECT_TRUE(page->GetView()->GetPanel() && page->GetView()->GetPanel()->IsShownOnScreen());

    project->SetModified(true);
    ASSERT_TRUE(project->Save());
    ASSERT_TRUE(manager->CloseAllProjects());
    qmSettleWindows();
    EXPECT_TRUE(wxFileExists(payload));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        project = manager->OpenProject(path, true);
        ASSERT_NE(nullptr, project);
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    auto* again = wxDynamicCast(qmModule::Get()->FindChildByTitle(wxT("Saved page"), project->GetRootNode()),
                                pmUnknownDocument);
    ASSERT_NE(nullptr, again) << "the save dropped the document";
    EXPECT_EQ(wxT("html-document"), again->GetTypeName());
    EXPECT_EQ(wxT("page-0001.htm"), again->GetFilename());
    bool url = false;
    for (const wxVariant& record : again->GetRecords())
        url = url || (record.GetName() == wxT("url") && record.GetString() == wxT("http://example.org/page"));
    EXPECT_TRUE(url) << "the document's own values were not kept";
    EXPECT_NE(nullptr, qmModule::Get()->FindChildByTitle(wxT("Known"), project->GetRootNode()));
    qmProgramSaveAndCloseAll();
}

// Copy from the tree's context menu while the scrap's latest words are still only on screen, then Paste
// After This Scrap: the copy has those words, for every kind of scrap the writer types into.
TEST_F(WriterFirstHour, CopyOfAScrapCarriesTheWordsStillOnScreen)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Copied.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    struct
    {
        const char* kind;
        int addKey;
        std::function<wxWindow*(pmView*)> field;
        const wchar_t* words;
    } cases[] = {
        {"text scrap", 'T',
         [](pmView* view) -> wxWindow* {
             auto* text = wxDynamicCast(view, qmRichTextScrapView);
             return text ? text->GetEditor() : nullptr;
         },
         L"words only in the editor"},
        {"web link scrap", 'U',
         [](pmView* view) -> wxWindow* {
             auto* link = wxDynamicCast(view, qmURLView);
             return link ? link->GetURLPanel()->GetDescriptionCtrl() : nullptr;
         },
         L"harbour lights at dusk"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        tree->SelectItem(root->GetTreeItem());
        qmSettleWindows();
        const size_t before = root->GetChildren().GetCount();
        qmPressKey(c.addKey, wxMOD_CONTROL | wxMOD_ALT);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return root->GetChildren().GetCount() > before; }));
        pmDocument* scrap = root->GetChildren().GetLast()->GetData();
        ASSERT_TRUE(qmProgramSettleUntil([scrap] { return scrap->GetView() != nullptr; }));
        wxWindow* field = c.field(scrap->GetView());
        ASSERT_NE(nullptr, field);
        qmSettleWindows();
        qmClickWindow(field);
        qmTypeText(c.words);
        qmSettleWindows();

        ScrapbookTreeChooseFromContextMenu(tree, scrap->GetTreeItem(), 'O');
        ASSERT_TRUE(qmProgramSettleUntil([] { return pmProjectManager::GetProjectManager()->GetClipboardDocument() != nullptr; }))
            << "nothing was copied";
        // Paste After This Scrap, as the context menu sends it.
        EXPECT_TRUE(qmProgramCommand(pmID_PASTE_AFTER));
        ASSERT_TRUE(qmProgramSettleUntil([&] { return root->GetChildren().GetCount() == before + 2; }))
            << "nothing was pasted";
        pmDocument* copy = root->GetChildren().GetLast()->GetData();
        ASSERT_NE(scrap, copy);
        EXPECT_GE(copy->FindText(c.words, 0), 0) << "the copy lacks the words typed";
        EXPECT_GE(scrap->FindText(c.words, 0), 0) << "the scrap lost the words typed";
    }
    qmProgramSaveAndCloseAll();
}

// A picture scrap shown, then right click > Cut and right click on another scrap > Paste After / Before /
// As Child (and once with the right clicks alone): the pasted scrap holds the picture, Ctrl+S writes it, and
// the scrapbook read again shows it.
TEST_F(WriterFirstHour, CutAndPasteOfAPictureScrapKeepsThePicture)
{
    const wxString picture = qmProgramHomeDir().File(wxT("pic.png"));
    {
        wxImage image(9, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x)
                image.SetRGB(x, y, static_cast<unsigned char>(x * 28), static_cast<unsigned char>(y * 40), 77);
        ASSERT_TRUE(image.SaveFile(picture, wxBITMAP_TYPE_PNG));
    }
    const std::string pixels = ScrapbookTreePixelsOf(picture);
    ASSERT_FALSE(pixels.empty());
    const wxString path = qmProgramHomeDir().File(wxT("Moved.qms"));
    pmProject* project = qmProgramNewScrapbook(wxT("Moved.qms"));
    ASSERT_NE(nullptr, project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    qmModule* module = qmModule::Get();
    pmTreeCtrl* tree = manager->GetTreeCtrl();

    struct
    {
        const char* road;
        int pasteKey;
        bool shownFirst;
        bool intoFolder;
    } cases[] = {
        {"Paste After", 'A', true, false},
        {"Paste Before", 'B', true, false},
        {"Paste As Child", 'C', true, true},
        {"Paste After, right click only", 'A', false, false},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.road);
        pmDocument* root = project->GetRootNode();
        ++n;
        const wxString anchorTitle = wxString::Format(wxT("Anchor %d"), n);
        pmDocument* anchor = c.intoFolder ? module->NewFolderScrap(anchorTitle, root) : ScrapbookTreeAddText(root, anchorTitle);
        ASSERT_NE(nullptr, anchor);
        tree->SelectItem(root->GetTreeItem());
        qmSettleWindows();
        ASSERT_TRUE(module->AddImageFileScrap(picture, project));
        auto* scrap = wxDynamicCast(root->GetChildren().GetLast()->GetData(), pmImageNoteDocument);
        ASSERT_NE(nullptr, scrap);
        ASSERT_TRUE(project->Save());
        ASSERT_TRUE(scrap->GetTreeItem().IsOk());
        tree->EnsureVisible(scrap->GetTreeItem());
        qmSettleWindows();
        const wxString oldPayload = scrap->GetFullPath();
        ASSERT_EQ(pixels, ScrapbookTreePixelsOf(oldPayload));

        // Shown first, as a writer looks at a picture before moving it: its page lets go of the picture
        // when it closes.
        if (c.shownFirst)
        {
            wxRect rect;
            ASSERT_TRUE(tree->GetBoundingRect(scrap->GetTreeItem(), rect, true));
            qmClickWindow(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
            ASSERT_TRUE(qmProgramSettleUntil([scrap] { return scrap->GetView() != nullptr; }));
            qmSettleWindows();
        }

        ScrapbookTreeChooseFromContextMenu(tree, scrap->GetTreeItem(), 'T');
        ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetClipboardDocument() == scrap; }))
            << "Cut did not take the scrap away";
        EXPECT_EQ(wxNOT_FOUND, root->GetChildren().IndexOf(scrap));
        // The pasted scrap is the one next to the anchor (or under it), whatever name its new file has.
        const auto pastedNow = [&]() -> pmDocument* {
            if (c.intoFolder)
                return anchor->GetChildren().empty() ? nullptr : anchor->GetChildren().GetFirst()->GetData();
            auto node = root->GetChildren().Find(anchor);
            node = c.pasteKey == 'A' ? node->GetNext() : node->GetPrevious();
            return node ? node->GetData() : nullptr;
        };
        ScrapbookTreeChooseFromContextMenu(tree, anchor->GetTreeItem(), c.pasteKey);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return wxDynamicCast(pastedNow(), pmImageNoteDocument) != nullptr; }))
            << "nothing was pasted";
        auto* pasted = wxDynamicCast(pastedNow(), pmImageNoteDocument);
        EXPECT_NE(oldPayload, pasted->GetFullPath());

        tree->SetFocus();
        qmSettleWindows();
        qmPressKey('S', wxMOD_CONTROL);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return !project->IsModified(); })) << "Ctrl+S did not save";
        EXPECT_EQ(pixels, ScrapbookTreePixelsOf(pasted->GetFullPath()))
            << "the saved scrapbook lacks the picture at " << pasted->GetFullPath();
        EXPECT_FALSE(wxFileExists(oldPayload)) << "the cut scrap's old file stayed behind";
    }

    // Read again: every moved picture is there.
    ASSERT_TRUE(manager->CloseAllProjects());
    qmSettleWindows();
    project = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, project);
    std::vector<pmImageNoteDocument*> pictures;
    pmVisitDocuments(project->GetRootNode(), [&pictures](pmDocument* walk) {
        if (auto* image = wxDynamicCast(walk, pmImageNoteDocument))
            pictures.push_back(image);
        return true;
    });
    EXPECT_EQ(size_t(n), pictures.size());
    for (pmImageNoteDocument* again : pictures)
    {
        SCOPED_TRACE(again->GetFilename().ToStdString());
        EXPECT_EQ(pixels, ScrapbookTreePixelsOf(again->GetFullPath()));
        ASSERT_TRUE(again->Load());
        EXPECT_TRUE(again->GetBitmap().IsOk());
    }
    qmProgramSaveAndCloseAll();
}

// A scrap clicked in the tree and cut with Ctrl+X leaves the tree with it (its item once stayed, and Edit > Cut
// on it cut the scrap a second time and ended the program), and Ctrl+V brings the scrap back.
TEST_F(WriterFirstHour, AScrapCutWithTheKeysLeavesTheTreeAndCanBePastedBack)
{
    pmProject* project = qmProgramNewScrapbook(wxT("CutByKeys.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    pmDocument* scrap = ScrapbookTreeAddText(root, wxT("Harbour notes"));
    ASSERT_NE(nullptr, scrap);
    ASSERT_TRUE(ScrapbookTreeAddText(root, wxT("Quay notes")));
    tree->EnsureVisible(scrap->GetTreeItem());
    qmSettleWindows();
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(scrap->GetTreeItem(), rect, true));
    qmClickWindow(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    qmSettleWindows();
    ASSERT_EQ(scrap, manager->GetSelectedDocument());
    const size_t itemsBefore = tree->GetCount();

    tree->SetFocus();
    qmSettleWindows();
    qmPressKey('X', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetClipboardDocument() == scrap; })) << "Ctrl+X cut nothing";
    EXPECT_EQ(wxNOT_FOUND, root->GetChildren().IndexOf(scrap));
    EXPECT_EQ(itemsBefore - 1, tree->GetCount()) << "the cut scrap's item stayed in the tree";
    EXPECT_FALSE(scrap->GetTreeItem().IsOk());

    // Nothing left in the tree names the cut scrap, so no second Cut can reach it; Ctrl+V on the top.
    EXPECT_NE(scrap, manager->GetSelectedDocument());
    tree->SelectItem(root->GetTreeItem());
    tree->SetFocus();
    qmSettleWindows();
    qmPressKey('V', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramSettleUntil([&] {
        for (pmDocument* child : root->GetChildren())
            if (child->GetTitle() == wxT("Harbour notes"))
                return true;
        return false;
    })) << "Ctrl+V did not bring the scrap back";
    qmProgramSaveAndCloseAll();
}
