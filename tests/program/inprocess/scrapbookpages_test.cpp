// The scrapbook's web link scraps as a writer reaches them: every way of choosing a scrap in the tree (a
// click, the arrow keys) brings its page into the page window at once, as the default settings ask; a
// link added by its shortcut right after a recovery is saved as typed.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/globalsearchdialog.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "projects/urldocument.h"
#include "scrapbook/newscrapbookdialog.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/shortcutscrap.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/urlscrapview.h"
#include "support/dialoganswerer.h"
#include "support/fakewebbrowser.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhost.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace
{
const int kScrapbookPagesAddWebLink = 1225;
const int kScrapbookPagesAddShortcut = 1227;
const int kScrapbookPagesNewScrapDialog = 700;

// A click on the middle of the document's row in the scrapbook's tree.
void ScrapbookPagesClickInTree(pmDocument* document)
{
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(document->GetTreeItem(), row, true));
    qmClickWindow(tree, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
}

// Add Web Link Scrap on the scrapbook's top, and the address typed into the new scrap's field.
pmURLDocument* ScrapbookPagesAddLink(pmProject* project, const wxString& address)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    if (!qmProgramCommand(kScrapbookPagesAddWebLink))
        return nullptr;
    auto* link = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), pmURLDocument);
    auto* view = link ? wxDynamicCast(link->GetView(), qmURLView) : nullptr;
    if (!view)
        return nullptr;
    qmSettleWindows();
    wxTextCtrl* field = view->GetURLPanel()->GetAddressCtrl();
    qmClickWindow(field);
    qmTypeText(address);
    return qmProgramSettleUntil([field, &address] { return field->GetValue() == address; }) ? link : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, ChoosingAWebLinkScrapInTheTreeShowsItsPageAtOnce)
{
    qmFakeWebBrowser browser;
    pmProject* project = qmProgramNewScrapbook(wxT("Pages.qms"));
    ASSERT_NE(nullptr, project);
    const wxString first = wxT("file:///pages/a.html");
    const wxString second = wxT("file:///pages/b.html");
    pmURLDocument* a = ScrapbookPagesAddLink(project, first);
    ASSERT_NE(nullptr, a);
    pmURLDocument* b = ScrapbookPagesAddLink(project, second);
    ASSERT_NE(nullptr, b);
    auto* view = wxDynamicCast(b->GetView(), qmURLView);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, wxDynamicCast(view->GetURLPanel(), qmURLPanel)->GetBrowser())
        << "the scrap's panel was made without the page window";

    // A click on the first scrap: its address in the field and its page in the window.
    browser.m_shown.clear();
    ScrapbookPagesClickInTree(a);
    ASSERT_TRUE(qmProgramSettleUntil([a] { return a->GetView() != nullptr; }));
    auto* shown = wxDynamicCast(a->GetView(), qmURLView);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(first, shown->GetURLPanel()->GetAddressCtrl()->GetValue());
    EXPECT_EQ(first, browser.LastShown());
    // Keys that type nothing into its fields leave the scrap unchanged; a typed letter changes it.
    EXPECT_FALSE(a->IsModified());
    qmClickWindow(shown->GetURLPanel()->GetDescriptionCtrl());
    const struct
    {
        int key;
        int modifiers;
    } moves[] = {{WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT}, {WXK_HOME, wxMOD_SHIFT}, {WXK_END, wxMOD_CONTROL}};
    for (const auto& move : moves)
        qmPressKey(move.key, move.modifiers);
    qmSettleWindows();
    EXPECT_FALSE(a->IsModified());
    qmTypeText(wxT("x"));
    EXPECT_TRUE(qmProgramSettleUntil([a] { return a->IsModified(); }));

    // Down in the tree goes on to the second scrap, and to its page.
    ScrapbookPagesClickInTree(a);
    qmSettleWindows();
    browser.m_shown.clear();
    qmPressKey(WXK_DOWN);
    ASSERT_TRUE(qmProgramSettleUntil([b] { return b->GetView() != nullptr; }));
    EXPECT_EQ(second, browser.LastShown());

    // A new link has no address yet: its page window is emptied, not left on the page chosen before.
    browser.m_shown.clear();
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(kScrapbookPagesAddWebLink));
    qmSettleWindows();
    EXPECT_EQ(wxT("about:blank"), browser.LastShown());
    ScrapbookPagesClickInTree(a);
    ASSERT_TRUE(qmProgramSettleUntil([a] { return a->GetView() != nullptr; }));
    EXPECT_EQ(first, browser.LastShown());

    // With the setting off, choosing a scrap leaves the page window alone.
    pmProjectManager::GetProjectManager()->WriteBool(wxT("URLDocument/ShowPagesImmediately"), false);
    browser.m_shown.clear();
    ScrapbookPagesClickInTree(a);
    ASSERT_TRUE(qmProgramSettleUntil([a] { return a->GetView() != nullptr; }));
    EXPECT_TRUE(browser.m_shown.empty()) << browser.LastShown();
    pmProjectManager::GetProjectManager()->WriteBool(wxT("URLDocument/ShowPagesImmediately"), true);
    qmProgramSaveAndCloseAll();
}

// Right after a recovery and a save, with the menus last brought up to date while no scrapbook was in
// front: Ctrl+Alt+U pressed in the scrapbook's tree adds one web link scrap, and the toolbar's Save
// writes the address and description typed into it, though the writer never left the scrap.
TEST_F(WriterFirstHour, AWebLinkAddedRightAfterARecoveryIsSavedAsTyped)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = qmProgramNewScrapbook(wxT("Recovered.qms"));
    ASSERT_NE(nullptr, project);
    const wxString path = project->GetFilename();
    ASSERT_NE(nullptr, manager->CreateDocument(wxT("Typed before the kill"),
                                               manager->FindTemplateByTypeName(wxT("text-document")),
                                               project->GetRootNode(), nullptr, 0));
    ASSERT_TRUE(module->AutoSaveProject(project, true));
    // The kill: the scrapbook goes unsaved and the record stays.
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        ASSERT_TRUE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
    }
    ASSERT_EQ(1u, manager->GetProjects().GetCount());
    project = static_cast<pmProject*>(manager->GetProjects().GetFirst()->GetData());
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_FALSE(project->IsModified());

    const size_t before = project->GetRootNode()->GetChildren().GetCount();
    ScrapbookPagesClickInTree(project->GetRootNode());
    qmSettleWindows();
    qmPressKey('U', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return project->GetRootNode()->GetChildren().GetCount() > before; }));
    qmSettleWindows();
    EXPECT_EQ(before + 1, project->GetRootNode()->GetChildren().GetCount());
    auto* link = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, link);
    auto* view = wxDynamicCast(link->GetView(), qmURLView);
    ASSERT_NE(nullptr, view);
    qmClickWindow(view->GetURLPanel()->GetAddressCtrl());
    qmTypeText(wxT("www.example.org"));
    qmClickWindow(view->GetURLPanel()->GetDescriptionCtrl());
    qmTypeText(wxT("harbour lights"));
    ASSERT_TRUE(qmProgramSettleUntil(
        [view] { return view->GetURLPanel()->GetDescriptionCtrl()->GetValue() == wxT("harbour lights"); }));
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    const std::string stored = qmReadFileBytes(link->GetFullPath());
    EXPECT_NE(std::string::npos, stored.find("www.example.org")) << stored;
    EXPECT_NE(std::string::npos, stored.find("harbour lights")) << stored;
    EXPECT_EQ(path, project->GetFilename());
    qmProgramSaveAndCloseAll();
}

// Save and leaving a scrap write what its fields show, also when the change came by a road that raised no
// key or text event (the fields are then changed without either): nothing the writer sees is skipped.
TEST_F(WriterFirstHour, SaveAndLeavingAScrapWriteWhatItsFieldsShowHoweverTheyChanged)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Fields.qms"));
    ASSERT_NE(nullptr, project);
    pmURLDocument* link = ScrapbookPagesAddLink(project, wxT("www.example.org"));
    ASSERT_NE(nullptr, link);
    auto* view = wxDynamicCast(link->GetView(), qmURLView);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_NE(std::string::npos, qmReadFileBytes(link->GetFullPath()).find("www.example.org"));

    view->GetURLPanel()->GetDescriptionCtrl()->ChangeValue(wxT("changed unseen"));
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_NE(std::string::npos, qmReadFileBytes(link->GetFullPath()).find("changed unseen"));

    // Leaving the scrap for the scrapbook's top keeps it too.
    view->GetURLPanel()->GetAddressCtrl()->ChangeValue(wxT("www.example.net"));
    ScrapbookPagesClickInTree(project->GetRootNode());
    ASSERT_TRUE(qmProgramSettleUntil([link] { return link->GetView() == nullptr; }));
    EXPECT_NE(std::string::npos, qmReadFileBytes(link->GetFullPath()).find("www.example.net"));

    // A shortcut scrap's fields the same way.
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(kScrapbookPagesAddShortcut));
    qmSettleWindows();
    auto* shortcut = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmShortcutDocument);
    ASSERT_NE(nullptr, shortcut);
    auto* shortcutView = wxDynamicCast(shortcut->GetView(), qmShortcutView);
    ASSERT_NE(nullptr, shortcutView);
    shortcutView->GetShortcutPanel()->GetDescriptionCtrl()->ChangeValue(wxT("harbour chart"));
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    EXPECT_NE(std::string::npos, qmReadFileBytes(shortcut->GetFullPath()).find("harbour chart"));
    EXPECT_FALSE(project->IsModified());
    qmProgramSaveAndCloseAll();
}

// New with the scrapbook in front asks for a new scrapbook in its own dialog, as the File menu and the
// main toolbar send it.
TEST_F(WriterFirstHour, NewWithTheScrapbookInFrontAsksForAScrapbook)
{
    ASSERT_NE(nullptr, qmProgramNewScrapbook(wxT("Before.qms")));
    qmDialogAnswerer answers;
    answers.Answer(wxID_CANCEL);
    EXPECT_TRUE(qmProgramCommand(wxID_NEW));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("qmNewScrapbookProjectDialog"), answers.GetShown()[0].className);
    EXPECT_EQ(wxT("New Scrapbook"), answers.GetShown()[0].title);
    qmProgramSaveAndCloseAll();
}

// Return in the name field of the New Scrapbook dialog creates the scrapbook, as OK does.
TEST_F(WriterFirstHour, ReturnInTheNewScrapbookDialogPressesOk)
{
    qmTempDir dir;
    qmNewScrapbookProjectDialog dialog(&qmProgramMainFrame(), wxID_ANY, wxT("New Scrapbook"));
    wxString typed;
    const int result = qmRunModalWithRealEvents(dialog, [&](wxDialog& shown) {
        auto* folder = wxDynamicCast(shown.FindWindow(qmNewScrapbookProjectDialog::ID_FOLDER), wxTextCtrl);
        auto* name = wxDynamicCast(shown.FindWindow(qmNewScrapbookProjectDialog::ID_NAME), wxTextCtrl);
        ASSERT_TRUE(folder && name);
        folder->SetValue(dir.Path());
        name->SetFocus();
        qmSettleWindows();
        qmTypeText(wxT("Harbour"));
        typed = name->GetValue();
        qmPressKey(WXK_RETURN);
        qmSettleWindows();
        if (shown.IsModal())
            shown.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(wxT("Harbour"), typed);
    EXPECT_EQ(wxID_OK, result) << "Return did not press OK";
    EXPECT_EQ(dir.File(wxT("Harbour.qms")), dialog.GetFilename());
}

// The scrapbook's shortcuts wherever the writer left the focus: in the tree, whose own page and Return keys took
// them, and in a web link's fields. Scrapbook > Next Scrap and Previous Scrap (Shift+Ctrl+PgDn, Shift+Ctrl+PgUp)
// step through the scraps; File > Properties (Alt+Return) on a web link, which has no properties of its own,
// shows the scrapbook's.
TEST_F(WriterFirstHour, ScrapbookShortcutsWorkFromTheTreeAndTheLinkFields)
{
    qmFakeWebBrowser browser;
    pmProject* project = qmProgramNewScrapbook(wxT("Stepping.qms"));
    ASSERT_NE(nullptr, project);
    pmURLDocument* a = ScrapbookPagesAddLink(project, wxT("file:///pages/a.html"));
    ASSERT_NE(nullptr, a);
    pmURLDocument* b = ScrapbookPagesAddLink(project, wxT("file:///pages/b.html"));
    ASSERT_NE(nullptr, b);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const auto focusField = [](pmDocument* shown, bool address) {
        auto* view = wxDynamicCast(shown->GetView(), qmURLView);
        ASSERT_NE(nullptr, view);
        qmClickWindow(address ? static_cast<wxWindow*>(view->GetURLPanel()->GetAddressCtrl())
                              : static_cast<wxWindow*>(view->GetURLPanel()->GetDescriptionCtrl()));
    };
    const struct
    {
        const char* focus;
        std::function<void(pmDocument*)> give;
    } places[] = {
        {"the tree", [](pmDocument* shown) { ScrapbookPagesClickInTree(shown); }},
        {"the address field", [&](pmDocument* shown) { focusField(shown, true); }},
        {"the description field", [&](pmDocument* shown) { focusField(shown, false); }},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.focus);
        ScrapbookPagesClickInTree(a);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == a && a->GetView(); }));
        place.give(a);
        qmPressKey(WXK_PAGEDOWN, wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == b && b->GetView(); }));
        place.give(b);
        qmPressKey(WXK_PAGEUP, wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == a && a->GetView(); }));

        place.give(a);
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        qmPressKey(WXK_RETURN, wxMOD_ALT);
        qmProgramSettleUntil([&] { return answers.GetShownCount() > 0; });
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ(wxT("Project Properties"), answers.GetShown()[0].title);
    }
    qmProgramSaveAndCloseAll();
}

// A shortcut scrap's fields as the web link's: keys that only move or select leave the scrap unchanged, a
// typed letter changes it, and the scrapbook's shortcuts pass through them to the menus.
TEST_F(WriterFirstHour, AShortcutScrapsFieldsChangeItOnlyWhenTypedInAndPassOnTheMenusShortcuts)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Shortcuts.qms"));
    ASSERT_NE(nullptr, project);
    qmFakeWebBrowser browser;
    pmURLDocument* link = ScrapbookPagesAddLink(project, wxT("file:///pages/a.html"));
    ASSERT_NE(nullptr, link);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(kScrapbookPagesAddShortcut));
    auto* shortcut = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmShortcutDocument);
    ASSERT_NE(nullptr, shortcut);
    auto* view = wxDynamicCast(shortcut->GetView(), qmShortcutView);
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    ASSERT_FALSE(shortcut->IsModified());

    for (wxWindow* field : {static_cast<wxWindow*>(view->GetShortcutPanel()->GetLocationCtrl()),
                            static_cast<wxWindow*>(view->GetShortcutPanel()->GetDescriptionCtrl())})
    {
        SCOPED_TRACE(field == view->GetShortcutPanel()->GetLocationCtrl() ? "location" : "description");
        ScrapbookPagesClickInTree(shortcut);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == shortcut; }));
        qmClickWindow(field);
        qmPressKey(WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT);
        qmPressKey(WXK_HOME, wxMOD_SHIFT);
        qmSettleWindows();
        EXPECT_FALSE(shortcut->IsModified());
        qmPressKey(WXK_PAGEUP, wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return manager->GetSelectedDocument() == link; }));
    }
    ScrapbookPagesClickInTree(shortcut);
    ASSERT_TRUE(qmProgramSettleUntil([&] { return shortcut->GetView() != nullptr; }));
    qmClickWindow(wxDynamicCast(shortcut->GetView(), qmShortcutView)->GetShortcutPanel()->GetDescriptionCtrl());
    qmTypeText(wxT("x"));
    EXPECT_TRUE(qmProgramSettleUntil([shortcut] { return shortcut->IsModified(); }));
    qmProgramSaveAndCloseAll();
}

// New Scrap... from a scrap's menu in the tree: the title typed and Return, as on the OK button, makes the scrap
// of the chosen kind under that title.
TEST_F(WriterFirstHour, ReturnInTheNewScrapDialogsTitleMakesTheScrap)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Asked.qms"));
    ASSERT_NE(nullptr, project);
    const size_t before = project->GetRootNode()->GetChildren().GetCount();
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        qmTypeText(wxT("Harbour"));
        qmPressKey(WXK_RETURN);
        qmSettleWindows();
        if (shown.IsModal())
            shown.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(kScrapbookPagesNewScrapDialog));
    ASSERT_EQ(before + 1, project->GetRootNode()->GetChildren().GetCount()) << "Return did not take OK";
    EXPECT_EQ(wxT("Harbour"), project->GetRootNode()->GetChildren().GetLast()->GetData()->GetTitle());
    qmProgramSaveAndCloseAll();
}

// View > Search (Ctrl+Alt+G) pressed while the writer is still typing in a scrap finds the words typed
// there, in a web link's address and description and in a text scrap alike, as the scrapbook's own
// search does; a double click on a hit shows that scrap and selects it in the tree.
TEST_F(WriterFirstHour, SearchFindsTheWordsOfTheScrapInEditAndADoubleClickShowsItsScrap)
{
    qmFakeWebBrowser browser;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = qmProgramNewScrapbook(wxT("Harbour.qms"));
    ASSERT_NE(nullptr, project);
    pmURLDocument* link = ScrapbookPagesAddLink(project, wxT("file:///pages/quayside.html"));
    ASSERT_NE(nullptr, link);
    auto* view = wxDynamicCast(link->GetView(), qmURLView);
    ASSERT_NE(nullptr, view);
    qmClickWindow(view->GetURLPanel()->GetDescriptionCtrl());
    qmTypeText(wxT("Herring boats at dawn"));
    qmSettleWindows();

    wxGlobalSearchDialog* search = nullptr;
    wxListCtrl* results = nullptr;
    // The writer's keys from where the focus is: Ctrl+Alt+G, the word over what the field held, Enter.
    const auto searchFor = [&](const wxString& word) {
        qmPressKey('G', wxMOD_CONTROL | wxMOD_ALT);
        ASSERT_TRUE(qmProgramSettleUntil([&search] {
            search = wxDynamicCast(wxWindow::FindWindowById(30000), wxGlobalSearchDialog);
            return search && search->IsShown();
        }));
        results = wxDynamicCast(search->FindWindow(wxGlobalSearchDialog::ID_RESULTS), wxListCtrl);
        ASSERT_TRUE(results);
        wxWindow* field = search->FindWindow(wxGlobalSearchDialog::ID_SEARCH_TEXT);
        ASSERT_TRUE(field);
        qmClickWindow(field);
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(word);
        qmPressKey(WXK_RETURN);
        qmSettleWindows();
    };
    const struct
    {
        const char* word;
        int hits;
    } inLink[] = {{"herring", 1}, {"quayside", 1}, {"lighthouse", 0}};
    for (const auto& typed : inLink)
    {
        SCOPED_TRACE(typed.word);
        searchFor(wxString(typed.word));
        EXPECT_EQ(typed.hits, results->GetItemCount()) << "the web link in edit";
        search->Hide();
        qmClickWindow(view->GetURLPanel()->GetDescriptionCtrl());
    }

    // A text scrap added and typed into, the keys still in it.
    qmPressKey('T', wxMOD_CONTROL | wxMOD_ALT);
    ASSERT_TRUE(qmProgramSettleUntil([project] { return project->GetRootNode()->GetChildren().GetCount() == 2; }));
    auto* text = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, text);
    ASSERT_TRUE(qmProgramSettleUntil([text] { return text->GetView() != nullptr; }));
    qmTypeText(wxT("Tar and herring on the quay"));
    qmSettleWindows();
    searchFor(wxT("herring"));
    ASSERT_EQ(2, results->GetItemCount()) << "the link left and the text scrap in edit";

    // A double click on the link's hit shows the link, chosen in the tree.
    wxRect row;
    ASSERT_TRUE(results->GetItemRect(0, row));
    qmDoubleClickWindow(results, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    // The link's page is made on the clock of the toolkit's double click: a loaded machine needs time, not rounds.
    ASSERT_TRUE(qmProgramWaitUntil([link] { return link->GetView() != nullptr; }));
    EXPECT_EQ(link, manager->GetSelectedDocument());
    auto* shown = wxDynamicCast(link->GetView(), qmURLView);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(wxT("Herring boats at dawn"), shown->GetURLPanel()->GetDescriptionCtrl()->GetValue());
    search->Hide();
    qmProgramSaveAndCloseAll();
}
