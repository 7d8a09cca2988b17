// A writer's scrapbook: a new scrapbook with a text scrap, saved, closed and opened again from the
// File menu's recent scrapbooks; an auto-saved copy offered after a run that did not end properly.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapbookmodule.h"
#include "projects/projecttree.h"
#include "scrapbook/scrapbookwindow.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "scrapbook/imagescrapview.h"
#include "scrapbook/slideshow.h"
#include "scrapbook/urlscrapview.h"
#include "scrapbook/importimagedialog.h"
#include "projects/imagenote.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhost.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/image.h>
#include <wx/toolbar.h>

namespace
{
const int kScrapbookFirstRecent = 5051;

pmProject* ScrapbookScenarioOpenProject(const wxString& path)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    for (wxObject* object : manager->GetProjects())
        if (static_cast<pmProject*>(object)->GetFilename() == path)
            return static_cast<pmProject*>(object);
    return nullptr;
}

// A text scrap as the add-text-scrap command makes it, under the scrapbook's top.
qmRichTextScrap* ScrapbookScenarioAddTextScrap(pmProject* project, const wxString& title)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return wxDynamicCast(manager->CreateDocument(title, manager->FindTemplateByTypeName(wxT("text-document")),
                                                 project->GetRootNode(), nullptr, 0),
                         qmRichTextScrap);
}
} // namespace

TEST_F(WriterFirstHour, AScrapbooksTextScrapComesBackFromTheRecentScrapbooksMenu)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_NE(nullptr, manager);
    const wxString path = qmProgramHomeDir().File(wxT("Story.qms"));
    // A save that fails tells the writer in a box: the scenario fails on it rather than waiting.
    qmDialogAnswerer unexpected;
    unexpected.SetFallback(wxID_CANCEL);

    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxT("Ann"));
    ASSERT_NE(nullptr, project);
    qmRichTextScrap* scrap = ScrapbookScenarioAddTextScrap(project, wxT("Opening lines"));
    ASSERT_NE(nullptr, scrap);
    ASSERT_TRUE(scrap->Load());
    scrap->SetText(wxT("It was a dark and stormy night."));
    scrap->Modify(true);
    ASSERT_TRUE(scrap->Save());
    ASSERT_TRUE(project->Save());
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_TRUE(wxDirExists(qmProgramHomeDir().File(wxT("Story.dat"))));
    ASSERT_TRUE(manager->CloseAllProjects());
    EXPECT_EQ(nullptr, ScrapbookScenarioOpenProject(path));

    // File > Recent Scrapbooks lists it first, enabled, and opens it.
    wxMenuBar* menus = qmProgramMainFrame().GetMenuBar();
    ASSERT_NE(nullptr, menus);
    wxMenuItem* recent = menus->FindItem(kScrapbookFirstRecent);
    ASSERT_NE(nullptr, recent);
    EXPECT_NE(wxNOT_FOUND, recent->GetItemLabelText().Find(wxT("Story.qms")));
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    EXPECT_TRUE(recent->IsEnabled());
    EXPECT_TRUE(qmProgramCommand(kScrapbookFirstRecent));
    pmProject* reopened = ScrapbookScenarioOpenProject(path);
    ASSERT_NE(nullptr, reopened);
    pmDocument* found = module->FindChildByTitle(wxT("Opening lines"), reopened->GetRootNode());
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(0, found->FindText(wxT("It was a dark"), 0));
    qmModuleClientData* data = module->GetProjectClientData(reopened);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("Ann", data->GetUserName());
    ASSERT_TRUE(manager->CloseAllProjects());
}

TEST_F(WriterFirstHour, AnAutoSavedScrapbookLeftByACrashIsOfferedAndOpensUnderItsOwnName)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString path = qmProgramHomeDir().File(wxT("Ideas.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    qmRichTextScrap* scrap = ScrapbookScenarioAddTextScrap(project, wxT("Unsaved idea"));
    ASSERT_NE(nullptr, scrap);
    ASSERT_TRUE(module->AutoSaveProject(project, true));
    const wxString copy = qmProgramHomeDir().File(wxT("Ideas-autosave.qms"));
    ASSERT_TRUE(wxFileExists(copy));
    // The crash: the scrapbook goes without being saved and the record stays.
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());

    qmDialogAnswerer answers;
    answers.Answer(wxID_YES);
    EXPECT_TRUE(qmProgramApp().GetToolHost().RecoverScrapbookAutoSave());
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Quillmere File Recovery", answers.GetShown()[0].title);
    pmProject* recovered = ScrapbookScenarioOpenProject(path);
    ASSERT_NE(nullptr, recovered);
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_NE(nullptr, module->FindChildByTitle(wxT("Unsaved idea"), recovered->GetRootNode()));
    // The tree names it as the page does, not after the copy it was read from.
    ASSERT_TRUE(recovered->GetRootNode()->GetTreeItem().IsOk());
    EXPECT_EQ("Ideas", manager->GetTreeCtrl()->GetItemText(recovered->GetRootNode()->GetTreeItem()));
    // The copy stays until the writer saves the recovered scrapbook, which retires it.
    EXPECT_TRUE(wxFileExists(copy));
    ASSERT_TRUE(recovered->Save());
    EXPECT_FALSE(wxFileExists(copy));
    ASSERT_TRUE(manager->CloseAllProjects());
}

// The scrapbook page as the writer uses it: the add-text-scrap command on the selected scrapbook, typing
// into the scrap's editor, leaving the scrap and saving; the reopened scrapbook shows the words again.
TEST_F(WriterFirstHour, ATextScrapTypedOnTheScrapbookPageIsThereAfterReopening)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    auto* page = wxDynamicCast(wxWindow::FindWindowById(qmID_SCRAPBOOK_PAGE, &qmProgramMainFrame()), qmScrapbookWindow);
    ASSERT_NE(nullptr, page);
    const wxString path = qmProgramHomeDir().File(wxT("Typed.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(project->GetRootNode()->GetTreeItem().IsOk());
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();

    // With a scrapbook in front the add-scrap commands are the tool's.
    const auto enabled = [](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(&qmProgramMainFrame());
        qmProgramMainFrame().ProcessWindowEvent(update);
        return update.GetSetEnabled() && update.GetEnabled();
    };
    for (int id : {1223, 1224, 1225, 1226, 1227, 1229, 1232, 1255, 1256, 1258})
        EXPECT_TRUE(enabled(id)) << id;
    ASSERT_TRUE(qmProgramCommand(1223));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetFirst()->GetData(), qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetEditor());
    qmSettleWindows();
    qmClickWindow(view->GetEditor());
    qmTypeText(wxT("rain on the roof"));
    qmProgramSettleUntil([view] { return view->GetEditor()->GetValue() == wxT("rain on the roof"); });
    EXPECT_EQ("rain on the roof", view->GetEditor()->GetValue());
    EXPECT_TRUE(scrap->IsModified());

    // Leaving the scrap for the scrapbook's top stores the words; the scrapbook is then saved and closed.
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    EXPECT_FALSE(scrap->IsModified());
    ASSERT_TRUE(project->Save());

    // The chosen scraps exported as one HTML page and as plain text.
    const wxString htmlPage = qmProgramHomeDir().File(wxT("Typed.htm"));
    const wxString text = qmProgramHomeDir().File(wxT("Typed.txt"));
    ASSERT_TRUE(module->ExportScrapsToHtml(project, htmlPage, wxArrayInt()));
    ASSERT_TRUE(module->ExportScrapsToText(project, text, wxArrayInt()));
    EXPECT_NE(std::string::npos, qmReadFileBytes(htmlPage).find("rain on the roof"));
    EXPECT_EQ(std::string("Untitled\nrain on the roof\n"), qmReadFileBytes(text));
    const wxString odt = qmProgramHomeDir().File(wxT("Typed.odt"));
    ASSERT_TRUE(module->ExportScrapsToOdt(project, odt, wxArrayInt()));
    EXPECT_EQ(std::string("PK"), qmReadFileBytes(odt).substr(0, 2));
    // And as a help book the help viewer opens: a page for the scrap.
    const wxString book = qmProgramHomeDir().File(wxT("Typed.htb"));
    ASSERT_TRUE(module->ExportScrapsToHelp(project, book, wxArrayInt(), 0));
    EXPECT_NE(std::string::npos, qmReadFileBytes(book).find("project0.htm"));
    ASSERT_TRUE(manager->CloseAllProjects());

    pmProject* reopened = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    pmDocument* found = module->FindChildByTitle(_("Untitled"), reopened->GetRootNode());
    ASSERT_NE(nullptr, found);
    EXPECT_NE(-1, found->FindText(wxT("rain on the roof"), 0));
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
}

// Pictures and web links on the scrapbook page: the add commands make scraps shown by the scrapbook's own
// views; a picture chosen in the image chooser is copied into the scrapbook, a typed address is kept, and
// both are there after reopening.
TEST_F(WriterFirstHour, AnImageScrapAndAWebLinkScrapAreThereAfterReopening)
{
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(qmProgramCommand(3502));
    qmSettleWindows();
    const wxString picture = qmProgramHomeDir().File(wxT("harbour.png"));
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 20, 90, 160);
    ASSERT_TRUE(image.SaveFile(picture, wxBITMAP_TYPE_PNG));
    const wxString path = qmProgramHomeDir().File(wxT("Pictures.qms"));
    pmProject* project = module->CreateNewScrapbook(path, wxEmptyString, wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmTreeCtrl* tree = manager->GetTreeCtrl();
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();

    // Add Image Scrap, then the view's import tool: the chooser picks the picture, which is copied.
    ASSERT_TRUE(qmProgramCommand(1224));
    ASSERT_EQ(1u, project->GetRootNode()->GetChildren().GetCount());
    auto* imageScrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), pmImageNoteDocument);
    ASSERT_NE(nullptr, imageScrap);
    auto* imageView = wxDynamicCast(imageScrap->GetView(), qmImageScrapView);
    ASSERT_NE(nullptr, imageView);
    qmSettleWindows();
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
            if (!chooser)
                return int(wxID_CANCEL);
            chooser->SelectFile(picture);
            return int(wxID_OK);
        });
        answers.Answer(wxID_YES);
        ASSERT_TRUE(qmProgramCommand(750));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(wxFileExists(project->GetDocumentPath(imageScrap->GetFilename())));
    EXPECT_NE(picture, imageScrap->GetFullPath());

    // Import Images: two pictures chosen in the image chooser become two more image scraps.
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    const wxString second = qmProgramHomeDir().File(wxT("lighthouse.png"));
    ASSERT_TRUE(image.SaveFile(second, wxBITMAP_TYPE_PNG));
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* chooser = wxDynamicCast(dialog, qmImportImageDialog);
            if (!chooser)
                return int(wxID_CANCEL);
            for (const wxString& file : {second, picture})
            {
                chooser->SetFolder(file);
                qmClickButton(chooser, qmImportImageDialog::ID_ADD);
            }
            qmClickButton(chooser, wxID_OK);
            return int(wxID_OK);
        });
        ASSERT_TRUE(qmProgramCommand(1256));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(3u, project->GetRootNode()->GetChildren().GetCount());

    // The slideshow shows the selected scrap's pictures: one picture for an image scrap, all three for
    // the scrapbook's top.
    const auto slideshowCount = [&](pmDocument* selected) {
        tree->SelectItem(selected->GetTreeItem());
        qmSettleWindows();
        int count = -1;
        // The show runs a loop of its own until its window closes: it is counted and closed from inside.
        qmProgramMainFrame().CallAfter([&count] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* browser = wxDynamicCast(window, qmPictureBrowser))
                {
                    count = browser->GetPictureCount();
                    browser->Close(true);
                }
        });
        qmProgramCommand(1530);
        return count;
    };
    EXPECT_EQ(1, slideshowCount(project->GetRootNode()->GetChildren().GetFirst()->GetNext()->GetData()));
    EXPECT_EQ(3, slideshowCount(project->GetRootNode()));

    // Add Web Link Scrap and type the address into its panel.
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(qmProgramCommand(1225));
    ASSERT_EQ(4u, project->GetRootNode()->GetChildren().GetCount());
    auto* link = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, link);
    auto* linkView = wxDynamicCast(link->GetView(), qmURLView);
    ASSERT_NE(nullptr, linkView);
    qmSettleWindows();
    qmClickWindow(linkView->GetURLPanel()->GetAddressCtrl());
    qmTypeText(wxT("www.example.org"));
    qmProgramSettleUntil([linkView] { return linkView->GetURLPanel()->GetAddressCtrl()->GetValue() == wxT("www.example.org"); });
    tree->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    ASSERT_TRUE(project->Save());
    const wxString text = qmProgramHomeDir().File(wxT("Pictures.txt"));
    ASSERT_TRUE(module->ExportScrapsToText(project, text, wxArrayInt()));
    EXPECT_NE(std::string::npos, qmReadFileBytes(text).find("URL: www.example.org"));
    ASSERT_TRUE(manager->CloseAllProjects());

    pmProject* reopened = manager->OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    ASSERT_EQ(4u, reopened->GetRootNode()->GetChildren().GetCount());
    auto* reopenedImage = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetFirst()->GetData(), pmImageNoteDocument);
    ASSERT_NE(nullptr, reopenedImage);
    EXPECT_TRUE(wxFileExists(reopened->GetDocumentPath(reopenedImage->GetFilename())));
    auto* reopenedLink = wxDynamicCast(reopened->GetRootNode()->GetChildren().GetLast()->GetData(), pmURLDocument);
    ASSERT_NE(nullptr, reopenedLink);
    ASSERT_TRUE(reopenedLink->Load());
    EXPECT_EQ("www.example.org", reopenedLink->GetAddress());
    ASSERT_TRUE(manager->CloseAllProjects());
    qmProgramCommand(3501);
}
