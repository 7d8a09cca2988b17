/*
 * Exercises scrapbook printing, exports, the selection tree, zoomed editing and import, the
 * toolbar, pasting and link import through the same calls the program makes. Tests that need
 * scraps start from a fixture that builds one small scrapbook in a temporary folder; the rest use
 * a bare world, a lone frame or no set-up at all. Results are read back from where they end up,
 * such as the stored scrap, the settings or the bytes of a written file. Where a dialog is
 * expected, its answers are queued before the call that opens it. Frames are declared after the
 * world, so the windows go before the project manager and its documents.
 */
#include "scrapbooktestsupport.h"

#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/text/fontcolour.h"
#include "projects/containers.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/workspace.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/xmltext.h"
#include "scrapbook/scrapbookwindow.h"
#include "scrapbook/scrapselectionpanel.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/filefn.h>
#include <unistd.h>
#include "projects/urldocument.h"
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <map>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// A scrapbook with a folder holding one text scrap, and a loose text scrap: Top -> {Folder -> {Inner}, Loose}.
struct ScrapbookWindowsFixture
{
    // Declared first because the constructor needs it to make everything else. The pointers below
    // are borrowed: the world closes the projects, so they must not be followed after
    // DiscardAll().
    ScrapbookTestWorld world;
    pmProject* project = nullptr;
    pmDocument* folder = nullptr;
    qmRichTextScrap* inner = nullptr;
    qmRichTextScrap* loose = nullptr;

    // The order of creation matters to the tests. Folder comes before Loose at the top, which
    // gives the expected "Inner;Loose;", and the ids are expected to rise in the order folder,
    // inner, loose.
    ScrapbookWindowsFixture()
    {
        project = world.NewScrapbook(wxT("Ideas.qms"));
        folder = world.m_module->NewFolderScrap(wxT("Folder"), project->GetRootNode());
        inner = AddText(folder, wxT("Inner"), wxT("inner words"));
        loose = AddText(project->GetRootNode(), wxT("Loose"), wxT("loose words"));
        // Numbering comes last, once the tree is complete. A test that adds a scrap afterwards
        // numbers the project again, as the OpenDocument one does.
        project->NumberDocuments();
    }
    qmRichTextScrap* AddText(pmDocument* parent, const wxString& title, const wxString& text)
    {
        return world.AddTextScrap(parent, title, text);
    }
    // Writes the chosen scraps through a text stream into a string and returns it as UTF-8 bytes.
    // A failed write is recorded but does not stop the caller, which still gets whatever was
    // written.
    std::string ScrapsHtml(const wxArrayInt& selection)
    {
        wxStringOutputStream out;
        wxTextOutputStream text(out);
        EXPECT_TRUE(world.m_module->WriteScrapsHtml(project->GetRootNode(), text, selection));
        // Flushed before the string is read, so that nothing is still held back in the text
        // stream.
        text.Flush();
        return out.GetString().utf8_string();
    }
};

// Keeps the ids in the order given, and arrays are compared element by element. A list compared
// with a sorted selection must therefore be written in ascending order.
wxArrayInt ScrapbookIds(std::initializer_list<int> ids)
{
    wxArrayInt array;
    for (int id : ids)
        array.Add(id);
    return array;
}

// Every heading the HTML holds, in order.
std::string ScrapbookHeadings(const std::string& html)
{
    // For "<H3>Inner</H3>" at position 0 the end tag is found at 9, so 9 - 0 - 4 = 5 characters
    // are taken from position 4, giving "Inner;". The tags are matched in upper case only, so
    // headings of another level or spelling do not show up here.
    std::string headings;
    for (size_t at = html.find("<H3>"); at != std::string::npos; at = html.find("<H3>", at + 1))
        headings += html.substr(at + 4, html.find("</H3>", at) - at - 4) + ";";
    return headings;
}
} // namespace

// Pins the rule that the writer goes down the tree and stops at a scrap that is not chosen. A
// chosen child is therefore written only when its parent is chosen too, and an empty selection
// stands for the whole scrapbook rather than for nothing.
TEST(ScrapbookPrinting, WriteScrapsHtmlTakesTheSelectionAndSkipsUnchosenSubtrees)
{
    ScrapbookWindowsFixture f;
    const int folderId = int(f.folder->GetFileId());
    const int innerId = int(f.inner->GetFileId());
    const int looseId = int(f.loose->GetFileId());
    struct Row
    {
        const char* label;
        wxArrayInt selection;
        const char* headings;
    };
    // A chosen folder adds no H3 heading of its own, hence "Inner;" and not "Folder;Inner;" in the
    // third row. The last row differs from the first although neither names a scrap to write: an
    // array holding just 0 is not empty, so it does not mean everything.
    const Row rows[] = {
        {"empty selection: everything", wxArrayInt(), "Inner;Loose;"},
        {"the child without its parent: nothing below the parent", ScrapbookIds({innerId, looseId}), "Loose;"},
        {"the folder and its child", ScrapbookIds({folderId, innerId}), "Inner;"},
        {"the root node only: nothing", ScrapbookIds({0}), ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        const std::string html = f.ScrapsHtml(row.selection);
        EXPECT_EQ(row.headings, ScrapbookHeadings(html));
        EXPECT_EQ(std::string::npos, html.find("Ideas</H")) << "the root node is never written";
    }
    // Each fragment is followed by "<P>"; the folder's own page counts as one.
    const std::string all = f.ScrapsHtml(wxArrayInt());
    EXPECT_NE(std::string::npos, all.find("inner words"));
    EXPECT_NE(std::string::npos, all.find("<P>"));
}

// Drives the panel as a user would, by ticking boxes, and reads the result back as sorted ids. It
// starts with everything ticked, and the top's id does not appear in any expected list, even while
// all the scraps are chosen.
TEST(ScrapbookSelectionPanel, CheckingFollowsTheTreeAndTheRootIsNeverSelected)
{
    ScrapbookWindowsFixture f;
    wxFrame frame(nullptr, wxID_ANY, wxT("Print"));
    // The frame is the panel's parent and deletes it, so there is no delete here.
    auto* panel = new qmScrapSelectionPanel(&frame, wxID_ANY);
    panel->SetProject(f.project);
    panel->LoadScraps();
    wxCheckTreeCtrl* tree = panel->GetTree();
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(qmScrapSelectionPanel::ID_SCRAP_TREE, tree->GetId());

    // Finds the tree item of a document by walking the whole tree depth first. It returns an
    // invalid item when no item carries the document.
    const auto itemOf = [&](pmDocument* document) {
        wxTreeItemId found;
        // A std::function, because a lambda held in an auto variable cannot call itself by name.
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
            // The cast gives null for an item without data of this type, and such an item is
            // passed over while its children are still searched.
            auto* data = dynamic_cast<qmScrapbookSelectionTreeItemData*>(tree->GetItemData(item));
            if (data && data->GetDocument() == document)
                found = item;
            // Each level of the walk has its own cookie. Sharing one would lose the parent's place
            // among its children when the walk returns from a child.
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                 child = tree->GetNextChild(item, cookie))
                walk(child);
        };
        walk(tree->GetRootItem());
        return found;
    };
    // What the user's click on an item's box sends.
    const auto toggle = [&](pmDocument* document, bool checked) {
        const wxTreeItemId item = itemOf(document);
        // The box is set before the event goes out, so the panel's handler finds the tree in the
        // state a click would leave it in.
        tree->SetChecked(item, checked);
        wxCheckTreeEvent event(wxEVT_CHECKTREE_ITEM_TOGGLED, tree->GetId());
        event.SetItem(item);
        event.SetChecked(checked);
        event.SetEventObject(tree);
        // ProcessEvent runs the handlers before it returns, so the selection can be read straight
        // after a toggle.
        tree->GetEventHandler()->ProcessEvent(event);
    };
    const auto selection = [&] {
        // Carries the ticked boxes into the panel's selection. Without it GetSelection() would not
        // reflect the latest toggles.
        panel->TransferDataFromWindow();
        wxArrayInt ids = panel->GetSelection();
        // Sorted so that the comparison does not depend on the order in which the panel collects
        // the ids.
        ids.Sort([](int* a, int* b) { return *a - *b; });
        return ids;
    };

    const int folderId = int(f.folder->GetFileId());
    const int innerId = int(f.inner->GetFileId());
    const int looseId = int(f.loose->GetFileId());
    EXPECT_EQ(ScrapbookIds({folderId, innerId, looseId}), selection());
    // Unticking the folder takes Inner with it, which leaves Loose alone.
    toggle(f.folder, false);
    EXPECT_EQ(ScrapbookIds({looseId}), selection());
    // Ticking the child brings its folder back. The HTML writer does not reach a child below an
    // unchosen parent, so a selection of Inner without Folder would print nothing of it.
    toggle(f.inner, true);
    EXPECT_EQ(ScrapbookIds({folderId, innerId, looseId}), selection());
    toggle(f.project->GetRootNode(), false);
    EXPECT_TRUE(selection().IsEmpty());
}

// Each pair of line feeds becomes one, from left to right, and the result is not gone over again.
// A run of two gives one, three give two (a pair and a single) and four give two. Repeating the
// pass until nothing changed would shrink them all to one and lose the blank lines the writer
// meant.
TEST(ScrapbookTextScrapView, BlankLinesBetweenParagraphsGoInOnePass)
{
    EXPECT_EQ("a\nb", qmJoinBlankScrapLines("a\n\nb"));
    EXPECT_EQ("a\n\nb", qmJoinBlankScrapLines("a\n\n\nb"));
    EXPECT_EQ("a\n\nb", qmJoinBlankScrapLines("a\n\n\n\nb"));
    EXPECT_EQ("a\nb\n", qmJoinBlankScrapLines("a\nb\n"));
    EXPECT_EQ("", qmJoinBlankScrapLines(""));
}

// The pane shows sizes with the zoom added, while the scrap must store them without it. The edit
// goes through one full round: typed, saved by Deactivate, read from the scrap, then shown again
// by Activate.
TEST(ScrapbookTextScrapView, AZoomedEditKeepsTheStoredSizesAndTheCaret)
{
    ScrapbookWindowsFixture f;
    wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"), wxDefaultPosition, wxSize(700, 500));
    auto* container = new pmMultiDocumentContainerWindow(false, &frame, wxID_ANY);
    frame.Show();
    ASSERT_TRUE(f.world.m_manager.ShowDocument(f.loose, container, false, nullptr));
    // The view exists only once the document has been shown, so it is fetched after ShowDocument.
    auto* view = wxDynamicCast(f.loose->GetView(), qmRichTextScrapView);
    ASSERT_NE(nullptr, view);
    qmRichTextEditorCtrl* editor = view->GetEditor();
    ASSERT_NE(nullptr, editor);
    // A plain scrap shows its text; the program's own loading leaves it unmodified.
    EXPECT_EQ("loose words", editor->GetValue());
    EXPECT_FALSE(f.loose->IsModified());

    // The writer types 12-point words while the pane is zoomed in by 4 points.
    view->GetPane()->SetFontSizeOffset(4);
    editor->SetValue(wxEmptyString);
    wxRichTextAttr big;
    // The editor works in shown sizes: 12 points plus the zoom of 4 is 16. Saving has to take the
    // 4 off again, so the stored text must hold 12 and no 16.
    big.SetFontSize(16);
    editor->BeginStyle(big);
    editor->WriteText(wxT("zoomed words"));
    editor->EndStyle();
    editor->SetInsertionPoint(3);
    EXPECT_TRUE(f.loose->IsModified());
    // Deactivate(true) saves the edit, which is why the scrap is no longer modified on the next
    // line.
    ASSERT_TRUE(view->Deactivate(true));
    EXPECT_FALSE(f.loose->IsModified());
    ASSERT_TRUE(f.loose->Load());
    const wxString stored = f.loose->GetText();
    // The scrap began as plain text. With a style in it, it is stored as rich text XML.
    EXPECT_TRUE(stored.StartsWith(wxT("<?xml")));
    EXPECT_NE(wxNOT_FOUND, stored.Find(wxT("fontpointsize=\"12\"")));
    EXPECT_EQ(wxNOT_FOUND, stored.Find(wxT("fontpointsize=\"16\"")));
    EXPECT_EQ(3, f.loose->GetInsertionPoint());

    ASSERT_TRUE(view->Activate());
    EXPECT_EQ("zoomed words", editor->GetValue());
    EXPECT_EQ(3, editor->GetInsertionPoint());
    // Putting the zoom back on the loaded text changes its sizes in the editor, and that must not
    // count as an edit by the writer.
    EXPECT_FALSE(f.loose->IsModified());
    view->Deactivate(true);
}

namespace
{
// The file chooser answered with the path once the chooser holds it (it takes a file in another folder
// only after reading that folder).
std::function<int(wxDialog*)> ScrapImportChooseFile(const wxString& path)
{
    // The path is captured by value, because the function runs later, when the dialog opens, and a
    // reference might by then point at a temporary that has gone.
    return [path](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        // Any other dialog in the chooser's place is cancelled.
        if (!chooser)
            return int(wxID_CANCEL);
        qmSetChooserPath(chooser, path);
        return int(wxID_OK);
    };
}
} // namespace

// Import in a zoomed text scrap: a file that cannot come in is named with the reason and leaves the scrap's
// words and state as they were; stored rich text comes in with its sizes kept out of the zoom, and plain text
// in its own encoding.
TEST(ScrapbookTextScrapView, ImportTakesTextAndStoredRichTextAndRefusesWhatItCannotRead)
{
    ScrapbookWindowsFixture f;
    wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"), wxDefaultPosition, wxSize(700, 500));
    auto* container = new pmMultiDocumentContainerWindow(false, &frame, wxID_ANY);
    frame.Show();
    ASSERT_TRUE(f.world.m_manager.ShowDocument(f.loose, container, false, nullptr));
    auto* view = wxDynamicCast(f.loose->GetView(), qmRichTextScrapView);
    ASSERT_NE(nullptr, view);
    qmRichTextEditorCtrl* editor = view->GetPane()->GetEditor();
    // The writer's overall font 4 points above the sheet's 12: the pane shows every size 4 points larger.
    view->GetPane()->SetOverallFont(wxFont(wxFontInfo(16)), true);
    // 16 points less the sheet's 12. The size checks for kept.xml rest on this offset, so the test
    // stops here if it is different.
    ASSERT_EQ(4, view->GetPane()->GetFontSizeOffset());

    qmTempDir dir;
    wxRichTextBuffer kept;
    wxRichTextAttr twelve;
    twelve.SetFontSize(12);
    kept.AddParagraph(wxT("kept words"), &twelve);
    wxString xml;
    // The program's own writer makes the XML, so kept.xml is rich text in the stored form, and its
    // first half serves as the torn file.
    ASSERT_TRUE(SaveBufferToXMLString(kept, xml));
    const std::string xmlBytes(xml.utf8_str());

    // The order of the rows matters. The three refused files come first, while the scrap still
    // holds "loose words" and is unmodified; the imported ones then replace the text.
    const struct
    {
        const char* name;
        // A std::string, so that zero bytes survive. The six bytes of song.mp3 include two zeros
        // and are given with their length; a plain C string would end after "ID3". In old.txt the
        // bytes E9, 93 and 94 are not valid UTF-8, and come in as Windows-1252: an accented e and
        // a pair of curly quotes.
        std::string bytes;
        bool imported;
        const char* shown;  // the editor's text afterwards (UTF-8)
        const char* reason; // in the message, when one is expected
    } rows[] = {
        {"song.mp3", std::string("ID3\0\0\x01", 6), false, "loose words", "not a text file"},
        {"torn.xml", xmlBytes.substr(0, xmlBytes.size() / 2), false, "loose words", "damaged"},
        {"page.html", "<html><body>page</body></html>", false, "loose words", "not a kind of text"},
        {"kept.xml", xmlBytes, true, "kept words", nullptr},
        {"old.txt", "caf\xE9 \x93noir\x94", true, "caf\xC3\xA9 \xE2\x80\x9Cnoir\xE2\x80\x9D", nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const wxString path = dir.Write(row.name, row.bytes);
        qmDialogAnswerer answers;
        answers.Answer(ScrapImportChooseFile(path));
        // Only a refused file brings up a second dialog, the message with the reason. An answer is
        // queued for it just in those rows.
        if (row.reason)
            answers.Answer(wxID_OK);
        EXPECT_EQ(row.imported, view->Import(true));
        EXPECT_EQ(wxString::FromUTF8(row.shown), editor->GetValue());
        EXPECT_EQ(row.imported, f.loose->IsModified());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        // An assertion, because the message is read at index 1 below, after the chooser at index
        // 0.
        ASSERT_EQ(row.reason ? 2u : 1u, answers.GetShown().size());
        if (row.reason)
        {
            const wxString said = answers.GetShown()[1].message;
            EXPECT_NE(wxNOT_FOUND, said.Find(path)) << said;
            EXPECT_NE(wxNOT_FOUND, said.Find(row.reason)) << said;
        }
        // Saving here also clears the modified state, so the last row shows that its own import
        // marks the scrap as changed.
        if (wxString(row.name) == wxT("kept.xml"))
        {
            // Saved without the zoom: the sizes the file had.
            ASSERT_TRUE(view->Deactivate(true));
            ASSERT_TRUE(f.loose->Load());
            EXPECT_NE(wxNOT_FOUND, f.loose->GetText().Find(wxT("<paragraph fontpointsize=\"12\"")))
                << f.loose->GetText();
            EXPECT_EQ(wxNOT_FOUND, f.loose->GetText().Find(wxT("<paragraph fontpointsize=\"16\"")));
            // Shown again so that the next row imports into an active view.
            ASSERT_TRUE(view->Activate());
        }
    }
    view->Deactivate(true);
}

// Needs no project or view, only a pane with its editor.
TEST(ScrapbookTextScrapView, TheContextMenuOffersTheOverallFontAndAppearance)
{
    wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"));
    auto* pane = new qmRichTextScrapContainerWindow(&frame, wxID_ANY);
    ASSERT_TRUE(pane->CreateEditor());
    // The menu starts empty, so the count and positions below cover just the items the editor
    // adds.
    wxMenu menu;
    pane->GetEditor()->AddCustomContextMenuItems(&menu);
    // Stops the test when an item is missing, since the lines below look items up by position and
    // use the result at once.
    ASSERT_EQ(4u, menu.GetMenuItemCount());
    EXPECT_TRUE(menu.FindItemByPosition(0)->IsSeparator());
    wxMenuItem* font = menu.FindItemByPosition(1);
    EXPECT_EQ("O&verall Font", font->GetItemLabel());
    ASSERT_NE(nullptr, font->GetSubMenu());
    EXPECT_EQ(qmID_SCRAPS_FONT_LARGER, font->GetSubMenu()->FindItemByPosition(0)->GetId());
    EXPECT_EQ(qmID_SCRAPS_FONT_SMALLER, font->GetSubMenu()->FindItemByPosition(1)->GetId());
    EXPECT_EQ(qmID_SCRAPS_FONT_MORE, font->GetSubMenu()->FindItemByPosition(2)->GetId());
    EXPECT_TRUE(menu.FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(qmID_SCRAPS_WINDOW_APPEARANCE, menu.FindItemByPosition(3)->GetId());
}

// The size lives in the settings and not in the pane alone: each change starts from the stored
// font and writes the new one back.
TEST(ScrapbookTextScrapView, TheOverallFontGrowsAndShrinksButNeverBelowOnePoint)
{
    ScrapbookTestWorld world;
    wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"));
    auto* pane = new qmRichTextScrapContainerWindow(&frame, wxID_ANY);
    ASSERT_TRUE(pane->CreateEditor());
    // The first field of the font text is the point size, here 10. One step up gives 11, and two
    // steps down from there give 9.
    world.m_manager.WriteString(wxT("Aesthetics/ScrapsFont"), wxT("10,74,90,90,0,Sans"));
    // Reads the setting afresh at each call, so it shows what was stored by the last change.
    const auto size = [&] { return wxStringToFont(world.m_manager.GetStringSetting(wxT("Aesthetics/ScrapsFont"), wxT(""))).GetPointSize(); };
    pane->ChangeOverallFont(+1);
    EXPECT_EQ(11, size());
    pane->ChangeOverallFont(-1);
    pane->ChangeOverallFont(-1);
    EXPECT_EQ(9, size());
    // Already at the lower limit: another step down leaves 1, where plain subtraction would give
    // 0.
    world.m_manager.WriteString(wxT("Aesthetics/ScrapsFont"), wxT("1,74,90,90,0,Sans"));
    pane->ChangeOverallFont(-1);
    EXPECT_EQ(1, size());
}

// Covers both ends: the window built with no toolbar description to go by, and then the
// description itself, counted without building a toolbar from it.
TEST(ScrapbookWindow, TheToolbarFollowsItsDescription)
{
    ScrapbookTestWorld world;
    // Without a description there is no toolbar and the rest stands.
    {
        // The frame has its own scope, so the page is gone before the description is made.
        wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"));
        auto* page = new qmScrapbookWindow(&frame, qmID_SCRAPBOOK_PAGE);
        ASSERT_TRUE(page->GetWindows().CreateWindows(page));
        EXPECT_EQ(nullptr, page->GetWindows().GetToolBar());
        EXPECT_NE(nullptr, page->GetWindows().GetContainer());
        EXPECT_TRUE(page->GetWindows().GetAuiManager().GetPane(wxT("Workspace")).IsOk());
        EXPECT_TRUE(page->GetWindows().GetAuiManager().GetPane(wxT("ScrapbookContainer")).IsOk());
    }
    wxToolBarCustomisationInfo info(wxT("Scrapbook"));
    qmScrapbookWindow::DefineToolBar(info);
    int tools = 0;
    int separators = 0;
    // The conditional picks one of the two counters itself, and the += then adds to that one, so
    // an item counts either as a tool or as a separator.
    for (int i = 0; i < info.GetItemCount(); ++i)
        (info.GetItem(i)->IsSeparator() ? separators : tools) += 1;
    // Sixteen tools (the description's table; the issue counted fifteen) and seven separators; only the
    // scrapbook's own tools and Preferences are shown at first.
    EXPECT_EQ(16, tools);
    EXPECT_EQ(7, separators);
    // Names are gathered in the description's order, so the comparison pins the order as well as
    // the choice of the six tools.
    wxArrayString shown;
    for (int i = 0; i < info.GetItemCount(); ++i)
        if (!info.GetItem(i)->IsSeparator() && info.GetItem(i)->IsEnabled())
            shown.Add(info.GetItem(i)->GetName());
    EXPECT_EQ("Delete,Previous,Next,Scraps,Slideshow,Preferences", wxJoin(shown, ','));
}

// Selects the top of a scrapbook and closes the scrapbook under it, since a tree item left behind
// would still lead to a deleted document.
TEST(ScrapbookWindow, AClosedScrapbookLeavesNothingInTheTree)
{
    ScrapbookTestWorld world;
    wxFrame frame(nullptr, wxID_ANY, wxT("Scrapbook"));
    auto* page = new qmScrapbookWindow(&frame, qmID_SCRAPBOOK_PAGE);
    ASSERT_TRUE(page->GetWindows().CreateWindows(page));
    // Fetched after CreateWindows, which is what gives the manager its tree.
    pmTreeCtrl* tree = world.m_manager.GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    world.m_manager.RebuildTree();
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    const wxTreeItemId item = project->GetRootNode()->GetTreeItem();
    ASSERT_TRUE(item.IsOk());
    const size_t before = tree->GetCount();
    tree->SelectItem(item);
    // Kept only to compare addresses. It must not be followed after DiscardAll().
    const pmDocument* gone = project->GetRootNode();
    world.DiscardAll();
    // The scrapbook's items went with it: the selection no longer hands out its deleted top.
    EXPECT_LT(tree->GetCount(), before);
    EXPECT_NE(gone, world.m_manager.GetSelectedDocument());
}

// Compares whole files byte for byte where it can, because the start, the end and the line ends of
// the export are part of what is promised.
TEST(ScrapbookExports, TheHtmlPageAndTheTextFollowTheSelection)
{
    ScrapbookWindowsFixture f;
    // The ampersand shows that the title is escaped on its way into the page, as "&amp;".
    f.project->SetTitle(wxT("Ideas & Notes"));
    const wxString page = f.world.m_dir.File(wxT("out.htm"));
    // Set to a known value so that the check after the export can tell whether the manager's flags
    // were put back.
    f.world.m_manager.SetHtmlRenderingFlags(0);
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHtml(f.project, page, wxArrayInt()));
    const std::string html = qmReadFileBytes(page);
    // Position 0 means that the page begins with exactly these bytes; a match further on would
    // fail.
    EXPECT_EQ(0u, html.find("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
                            "<TITLE>Ideas &amp; Notes</TITLE></HEAD>\r\r\n<BODY>\r\r\n<FONT FACE=\"Arial, Lucida Sans, "
                            "Helvetica\">\r\r\n"));
    EXPECT_EQ("Inner;Loose;", ScrapbookHeadings(html));
    // The last place the closing tags occur must be the file's length less theirs, so nothing
    // follows them. If they were absent, rfind would give npos and the comparison would fail.
    EXPECT_EQ(html.size() - std::string("</FONT></BODY></HTML>\r\n").size(), html.rfind("</FONT></BODY></HTML>\r\n"));
    EXPECT_EQ(std::string::npos, html.find("\n\n")) << "every line feed is written as CR LF";
    // The embedded-picture mode is the export's own.
    EXPECT_EQ(0, f.world.m_manager.GetHtmlRenderingFlags());

    const wxString text = f.world.m_dir.File(wxT("out.txt"));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToText(f.project, text, wxArrayInt()));
    // Each text scrap gives its title on one line and its words on the next. The folder gives no
    // line of its own.
    EXPECT_EQ("Inner\ninner words\nLoose\nloose words\n", qmReadFileBytes(text));
    // Written to the same path again: the file must be replaced, as text left from the first
    // export would show up in the comparison.
    ASSERT_TRUE(f.world.m_module->ExportScrapsToText(f.project, text, ScrapbookIds({int(f.loose->GetFileId())})));
    EXPECT_EQ("Loose\nloose words\n", qmReadFileBytes(text));
    // Nothing was left loaded by the walk.
    EXPECT_FALSE(f.inner->IsLoaded());
}

// The target lies in folders that do not exist, so opening it fails. Each export must then return
// false and show its own message, HTML first and text second, which is the order the checks rely
// on.
TEST(ScrapbookExports, AnOutputThatCannotBeWrittenIsReported)
{
    ScrapbookWindowsFixture f;
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK).Answer(wxID_OK);
    const wxString missing = f.world.m_dir.File(wxT("no/such/folder/out.htm"));
    EXPECT_FALSE(f.world.m_module->ExportScrapsToHtml(f.project, missing, wxArrayInt()));
    EXPECT_FALSE(f.world.m_module->ExportScrapsToText(f.project, missing, wxArrayInt()));
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Sorry, could not export these scraps to HTML.", answers.GetShown()[0].message);
    EXPECT_EQ("Sorry, could not export these scraps to text.", answers.GetShown()[1].message);
}

TEST(ScrapbookExports, TheOpenDocumentPackageHoldsTheChosenScrapsAndLeavesTheSheet)
{
    ScrapbookWindowsFixture f;
    // Goes into the folder after Inner, so the order expected in the document is Folder, Inner,
    // Manuscript, Loose.
    f.world.CreateScrap(f.folder, wxT("Manuscript"), wxT("shortcut-document"));
    f.project->NumberDocuments();
    qmModuleClientData* data = f.world.m_module->GetProjectClientData(f.project);
    ASSERT_NE(nullptr, data);
    // Counted before the export and again after it: styles needed for the package must not stay
    // behind in the scrapbook's own sheet.
    const size_t stylesBefore = data->GetStyleSheet()->GetParagraphStyleCount() +
                                data->GetStyleSheet()->GetCharacterStyleCount();
    const wxString path = f.world.m_dir.File(wxT("out.odt"));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToOdt(f.project, path, wxArrayInt()));
    wxArrayString names;
    std::map<wxString, std::string> parts = qmReadZipEntries(path, &names);
    // The order counts here. An OpenDocument package has its mimetype entry first, so that the
    // kind of file can be told from its opening bytes.
    EXPECT_EQ("mimetype,content.xml,meta.xml,settings.xml,styles.xml,META-INF/manifest.xml", wxJoin(names, ','));
    // The reference stays valid when parts is indexed again, because adding to a std::map does not
    // move its entries. A missing entry reads as an empty string, and the searches in it then
    // fail.
    const std::string& content = parts["content.xml"];
    const size_t inner = content.find("inner words");
    const size_t loose = content.find("loose words");
    // Folders and shortcuts have their title paragraph like every other scrap, in the scrapbook's order.
    const size_t folder = content.find(">Folder<");
    const size_t shortcut = content.find(">Manuscript<");
    EXPECT_NE(std::string::npos, folder);
    EXPECT_NE(std::string::npos, shortcut);
    // A string that is not found gives npos, the largest size_t, so this comparison alone would
    // pass without the Inner title. The separate checks against npos below close that gap.
    EXPECT_LT(folder, content.find(">Inner<"));
    EXPECT_LT(inner, shortcut);
    EXPECT_LT(shortcut, loose);
    EXPECT_NE(std::string::npos, content.find(">Inner<"));
    EXPECT_NE(std::string::npos, inner);
    EXPECT_NE(std::string::npos, loose);
    EXPECT_LT(inner, loose);
    EXPECT_NE(std::string::npos, parts["meta.xml"].find("Veltrane Quillmere 2.43"));
    EXPECT_EQ(stylesBefore, data->GetStyleSheet()->GetParagraphStyleCount() + data->GetStyleSheet()->GetCharacterStyleCount());
}

// Without a selection or without a scrap to paste there is no place, and the answer is false. A
// selected folder takes the scrap inside itself, so it becomes the parent and no sibling is named.
TEST(ScrapbookCommands, APasteGoesIntoTheSelectionThatTakesIt)
{
    ScrapbookWindowsFixture f;
    pmDocument* parent = nullptr;
    pmDocument* sibling = nullptr;
    EXPECT_FALSE(qmModule::FindPastePlace(nullptr, f.loose, parent, sibling));
    EXPECT_FALSE(qmModule::FindPastePlace(f.folder, nullptr, parent, sibling));
    ASSERT_TRUE(qmModule::FindPastePlace(f.folder, f.loose, parent, sibling));
    EXPECT_EQ(f.folder, parent);
    EXPECT_EQ(nullptr, sibling);
}

// Builds a small folder of links on disk, imports it at the top of the scrapbook, and checks which
// scraps appear, in what order and with which addresses.
TEST(ScrapbookFavourites, FoldersComeFirstAndLinksAreTakenWholeWithoutLooping)
{
    ScrapbookWindowsFixture f;
    const wxString links = f.world.m_dir.File(wxT("Links"));
    ASSERT_TRUE(wxMkdir(links));
    ASSERT_TRUE(wxMkdir(links + wxT("/News")));
    // 320 characters in all, 20 for the start and 300 for the rest, to show that a long address is
    // not cut short.
    const std::string longAddress = "https://example.org/" + std::string(300, 'a');
    // The temporary wxFFile closes at the end of the statement, so the bytes are on disk before
    // the import reads them. Binary mode keeps the line ends just as each file gives them.
    const auto write = [](const wxString& path, const std::string& bytes) { wxFFile(path, "wb").Write(bytes.data(), bytes.size()); };
    write(links + wxT("/a.url"), "[InternetShortcut]\nURL=" + longAddress + "\n");
    // This file has CR LF line ends and a name between percent signs. The address must arrive
    // without the CR and with %HOME% left as it stands, not replaced by a variable's value.
    write(links + wxT("/News/b.url"), "[InternetShortcut]\r\nURL=https://news.example.org/%HOME%\r\n");
    // A link file without an address makes no scrap, so this name is absent from the expected
    // titles.
    write(links + wxT("/no-address.url"), "[InternetShortcut]\nIconIndex=0\n");
    write(links + wxT("/c.desktop"), "[Desktop Entry]\nType=Link\nName=C\nURL=https://c.example.org\n");
    write(links + wxT("/notes.txt"), "not a link");
    // A link back to the folder itself would never end.
    ASSERT_EQ(0, symlink(links.utf8_str(), (links + wxT("/Loop")).utf8_str()));

    pmDocument* target = f.project->GetRootNode();
    // The top already holds Folder and Loose. Their titles are taken off the front of the list
    // later, leaving only what the import added.
    const size_t before = target->GetChildren().GetCount();
    f.world.m_module->ImportFavouritesFolder(links, target);
    wxArrayString titles;
    for (pmDocument* child : target->GetChildren())
        titles.Add(child->GetTitle());
    titles.RemoveAt(0, before);
    // News comes before the links although "a" sorts ahead of it in the alphabet. The third title
    // is "c", from the file name, not the "C" given inside the file, and neither Loop nor notes
    // appears.
    EXPECT_EQ("News,a,c", wxJoin(titles, ','));
    pmDocument* news = f.world.m_module->FindChildByTitle(wxT("News"), target);
    ASSERT_NE(nullptr, news);
    ASSERT_EQ(1u, news->GetChildren().GetCount());
    auto* b = wxDynamicCast(news->GetChildren().GetFirst()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("https://news.example.org/%HOME%", b->GetAddress());
    auto* a = wxDynamicCast(f.world.m_module->FindChildByTitle(wxT("a"), target), pmURLDocument);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(longAddress, a->GetAddress().utf8_string());
}
