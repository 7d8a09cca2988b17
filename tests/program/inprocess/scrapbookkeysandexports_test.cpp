// The scrapbook's add-scrap shortcuts pressed while writing in a text scrap, and what the exports make of
// a scrapbook with a picture that can no longer be read: every other scrap exported, that one named with
// its reason; a help book whose every page the program's own help viewer lists.
#include "inprocess/programsession.h"

#include "foundation/files/helpcompiler.h"
#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/folderdocument.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "richtext/editor/richtextctrlex.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/treectrl.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <functional>
#include <memory>

namespace
{
size_t KeysAndExportsScrapCount(pmProject* project)
{
    return project->GetRootNode()->GetChildren().GetCount();
}

// The editor of the text scrap shown now, or null.
wxRichTextCtrlEx* KeysAndExportsShownEditor(pmDocument* scrap)
{
    auto* view = scrap ? wxDynamicCast(scrap->GetView(), qmRichTextScrapView) : nullptr;
    return view ? view->GetEditor() : nullptr;
}

// A scrapbook with two picture scraps and a text scrap below the first; the second picture ("beacon")
// shown on the page once, so that its picture is in memory, and then damaged on disk.
pmProject* KeysAndExportsScrapbookWithADamagedPicture(const wxString& name)
{
    pmProject* project = qmProgramNewScrapbook(name);
    if (!project)
        return nullptr;
    wxArrayString pictures;
    for (const char* picture : {"quay.png", "beacon.png"})
    {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 200, 120, 60);
        const wxString path = qmProgramHomeDir().File(picture);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        pictures.Add(path);
    }
    qmModule* module = qmModule::Get();
    if (module->ImportImageFiles(pictures, project) != 2)
        return nullptr;
    pmDocument* quay = module->FindChildByTitle(wxT("quay"), project->GetRootNode());
    pmDocument* beacon = module->FindChildByTitle(wxT("beacon"), project->GetRootNode());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!quay || !beacon || !manager->CreateDocument(wxT("Tide notes"), manager->FindTemplateByTypeName(wxT("text-document")), quay, nullptr, 0))
        return nullptr;
    manager->GetTreeCtrl()->SelectItem(beacon->GetTreeItem());
    qmSettleWindows();
    if (!project->Save())
        return nullptr;
    wxFFile(beacon->GetFullPath(), "wb").Write(wxString("damaged"));
    return project;
}
} // namespace

// Ctrl+Alt+T, then Ctrl+Alt+F in the new text scrap: with the writer's words in a text scrap, the
// scrapbook menu's shortcuts add their scraps, and none of them leaves a control character in the text.
TEST_F(WriterFirstHour, TheAddScrapShortcutsWorkFromATextScrapAndTypeNothingIntoIt)
{
    // Menus brought up to date while no scrapbook is open switch Add Text Scrap off; the shortcut must
    // still work once a scrapbook is there, though no menu was opened since.
    ASSERT_TRUE(pmProjectManager::GetProjectManager()->CloseAllProjects());
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    pmProject* project = qmProgramNewScrapbook(wxT("Shortcuts.qms"));
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(qmProgramCommand(1223));
    // Each shortcut pressed while the words just typed are in the text scrap shown last.
    const struct
    {
        int letter;
        const char* words;
    } presses[] = {{'T', "rain"}, {'F', "tide"}};
    for (const auto& press : presses)
    {
        const size_t before = KeysAndExportsScrapCount(project);
        pmDocument* scrap = project->GetRootNode()->GetChildren().GetLast()->GetData();
        wxRichTextCtrlEx* editor = KeysAndExportsShownEditor(scrap);
        ASSERT_NE(nullptr, editor) << char(press.letter);
        qmSettleWindows();
        qmClickWindow(editor);
        qmTypeText(press.words);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return editor->GetValue() == press.words; }));
        qmPressKey(press.letter, wxMOD_CONTROL | wxMOD_ALT);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return KeysAndExportsScrapCount(project) == before + 1; }))
            << char(press.letter);
        ASSERT_TRUE(project->Save());
        const std::string stored = qmReadFileBytes(scrap->GetFullPath());
        EXPECT_NE(std::string::npos, stored.find(press.words)) << stored;
        EXPECT_EQ(std::string::npos, stored.find("<symbol>")) << stored;
    }
    qmProgramSaveAndCloseAll();
}

// An editor in a window without a menu bar (a desktop note, a card's content in a dialog): Ctrl with Alt
// and a letter finds no command, and no control character enters the text, whichever letter it is (T is
// U+0014; M, I and H make the codes of Return, Tab and Backspace).
TEST_F(WriterFirstHour, CtrlAltLettersTypeNoControlCharacterIntoAnEditorWithoutAMenu)
{
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Note"), wxDefaultPosition, wxSize(400, 300));
    auto* editor = new wxRichTextCtrlEx(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxRE_MULTILINE);
    frame->Show();
    qmSettleWindows();
    qmClickWindow(editor);
    qmTypeText(wxT("salt"));
    ASSERT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("salt"); }));
    for (int letter : {'T', 'C', 'F', 'M', 'I', 'H'})
    {
        qmPressKey(letter, wxMOD_CONTROL | wxMOD_ALT);
        qmSettleWindows();
        EXPECT_EQ(wxT("salt"), editor->GetValue()) << char(letter);
    }
    // The keys of their own still do their work.
    qmPressKey(WXK_BACK);
    EXPECT_TRUE(qmProgramSettleUntil([editor] { return editor->GetValue() == wxT("sal"); }));
    frame->Destroy();
    qmSettleWindows();
}

// The picture of a scrap shown on the page earlier is damaged on disk: the help book holds every other
// scrap and names that one with its picture, as the HTML export does. The program's help viewer lists
// every page of the book, and of a book written as earlier versions did.
TEST_F(WriterFirstHour, ExportsOfAScrapbookWithADamagedPictureNameItAndKeepTheRest)
{
    pmProject* project = KeysAndExportsScrapbookWithADamagedPicture(wxT("Harbour.qms"));
    ASSERT_NE(nullptr, project);
    qmModule* module = qmModule::Get();

    const wxString book = qmProgramHomeDir().File(wxT("Harbour.htb"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_TRUE(module->ExportScrapsToHelp(project, book, wxArrayInt(), 0));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("beacon.png"))) << answers.GetShown()[0].message;
    }
    // The program's own help viewer lists the book with both pages that were made, the text scrap
    // below the picture it belongs to.
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Books"), wxDefaultPosition, wxSize(600, 400));
    wxHtmlHelpController controller(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, frame);
    auto* viewer = new wxHtmlHelpWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                        wxHF_DEFAULT_STYLE | wxHF_EMBEDDED);
    controller.SetHelpWindow(viewer);
    ASSERT_TRUE(qmAddHelpBook(controller, wxFileName(book)));
    // A book as this program wrote it before: its top pages in a second list with no entry above it.
    const wxString older = qmProgramHomeDir().File(wxT("Older.htb"));
    {
        wxFFileOutputStream file(older);
        wxZipOutputStream zip(file);
        const std::pair<const char*, const char*> entries[] = {
            {"older.hhp", "[OPTIONS]\nContents file=older.hhc\nTitle=Older\nDefault topic=older0.htm\n"},
            {"older.hhc", "<HTML><BODY><UL>\n<UL>\n"
                          "<LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"older0.htm\">"
                          "<param name=\"Name\" value=\"First\"></OBJECT>\n"
                          "<LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"older1.htm\">"
                          "<param name=\"Name\" value=\"Second\"></OBJECT>\n</UL>\n</UL></BODY></HTML>\n"},
            {"older0.htm", "<HTML><BODY>first</BODY></HTML>"},
            {"older1.htm", "<HTML><BODY>second</BODY></HTML>"}};
        for (const auto& entry : entries)
        {
            zip.PutNextEntry(entry.first);
            zip.Write(entry.second, strlen(entry.second));
        }
    }
    ASSERT_TRUE(qmAddHelpBook(controller, wxFileName(older)));
    wxTreeCtrl* tree = viewer->GetTreeCtrl();
    ASSERT_NE(nullptr, tree);
    wxArrayString shown;
    std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& item, int depth) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        {
            shown.Add(wxString::Format(wxT("%d %s"), depth, tree->GetItemText(child)));
            walk(child, depth + 1);
        }
    };
    walk(tree->GetRootItem(), 0);
    EXPECT_EQ("0 Harbour|1 quay|2 Tide notes|0 Older|1 First|1 Second",
              wxJoin(shown, wxT('|'), wxT('\0')).ToStdString(wxConvUTF8));
    // The viewer lets go of the controller as it goes, so it goes first.
    delete frame;
    qmProgramSaveAndCloseAll();
}

// A text scrap whose first words were typed before the "Normal" style reached their paragraph, the words
// after them carrying the style's size: printed, the paragraph keeps one size, as the editor shows it.
TEST_F(WriterFirstHour, AllWordsOfATextScrapsParagraphPrintAtOneSize)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Sizes.qms"));
    ASSERT_NE(nullptr, project);
    qmModule* module = qmModule::Get();
    wxRichTextStyleSheet* sheet = module->GetProjectClientData(project)->GetStyleSheet();
    ASSERT_NE(nullptr, sheet);
    wxRichTextParagraphStyleDefinition* normal = sheet->FindParagraphStyle(wxT("Normal"));
    ASSERT_NE(nullptr, normal);
    const int normalSize = normal->GetStyleMergedWithBase(sheet).GetFontSize();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    auto* scrap = wxDynamicCast(manager->CreateDocument(wxT("Quay"), manager->FindTemplateByTypeName(wxT("text-document")),
                                                        project->GetRootNode(), nullptr, 0),
                                qmRichTextScrap);
    ASSERT_NE(nullptr, scrap);
    // The scrap as stored, not shown on the page.
    manager->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    scrap->SetLoaded(true);
    scrap->SetText(wxString::Format(
        wxT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
            "<paragraphlayout textcolor=\"#000000\" fontpointsize=\"10\" fontface=\"Sans\"><paragraph>"
            "<text>The salt road </text><text fontpointsize=\"%d\">runs north to the quay</text>"
            "</paragraph></paragraphlayout></richtext>"),
        normalSize));
    wxString page;
    {
        wxStringOutputStream memory(&page, wxConvUTF8);
        wxTextOutputStream out(memory);
        ASSERT_TRUE(module->WriteScrapsHtml(project->GetRootNode(), out, wxArrayInt()));
        out.Flush();
    }
    const size_t words = page.find(wxT("The salt road"));
    ASSERT_NE(wxString::npos, words) << page;
    // Every size the page sets from the scrap's text on: one and the same.
    wxArrayString sizes;
    for (size_t at = page.find(wxT("size=\""), page.find(wxT("Quay"))); at != wxString::npos;
         at = page.find(wxT("size=\""), at + 1))
        if (sizes.Index(page.Mid(at, 8)) == wxNOT_FOUND)
            sizes.Add(page.Mid(at, 8));
    EXPECT_LE(sizes.size(), 1u) << page;
    qmProgramSaveAndCloseAll();
}

// A scrapbook named "Keeper: notes", as the New Scrapbook dialog takes it, with three imported pictures:
// every picture of its folder page (the thumbnails and the icons) opens through the file system that
// shows the page, as a picture, and its help book, exported beside it, opens in the help viewer. The
// ":" of the name was read as the end of a protocol, and every thumbnail showed as a broken picture.
TEST_F(WriterFirstHour, AScrapbookNamedWithAColonShowsItsThumbnailsAndOpensItsHelpBook)
{
    ASSERT_TRUE(wxFileName::Mkdir(qmProgramHomeDir().File(wxT("Keeper: notes")), 0700));
    pmProject* project = qmProgramNewScrapbook(wxT("Keeper: notes/Keeper: notes.qms"));
    ASSERT_NE(nullptr, project);
    wxArrayString pictures;
    for (const char* picture : {"quay.png", "beacon #2.png", "tide: 100%.png"})
    {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 60, 120, 200);
        const wxString path = qmProgramHomeDir().File(wxString::FromUTF8(picture));
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        pictures.Add(path);
    }
    ASSERT_EQ(3, qmModule::Get()->ImportImageFiles(pictures, project));
    ASSERT_TRUE(project->Save());

    auto* folder = wxDynamicCast(project->GetRootNode(), pmHTMLFolderDocument);
    ASSERT_NE(nullptr, folder) << "the scrapbook's top shows a folder page";
    const wxString page = folder->BuildPage(true);
    wxRegEx source(wxT("<img [^>]*src=\"([^\"]+)\""), wxRE_ADVANCED | wxRE_ICASE);
    ASSERT_TRUE(source.IsValid());
    wxString rest = page;
    int thumbnails = 0;
    wxFileSystem fs;
    while (source.Matches(rest))
    {
        size_t start = 0;
        size_t length = 0;
        source.GetMatch(&start, &length, 0);
        const wxString location = source.GetMatch(rest, 1);
        rest = rest.Mid(start + length);
        // The scraps' icons come from the program's resource archive, the thumbnails from the scrapbook's folder.
        if (location.StartsWith(wxT("file:")) && !location.Contains(wxT("#zip:")))
            ++thumbnails;
        std::unique_ptr<wxFSFile> file(fs.OpenFile(location));
        ASSERT_NE(nullptr, file) << "a broken picture on the folder page: " << location;
        wxImage image;
        wxLogNull quiet;
        EXPECT_TRUE(image.LoadFile(*file->GetStream())) << location;
    }
    EXPECT_EQ(3, thumbnails) << page;

    const wxString book = qmProgramHomeDir().File(wxT("Keeper: notes/Keeper: notes.htb"));
    {
        qmDialogAnswerer answers;
        EXPECT_TRUE(qmModule::Get()->ExportScrapsToHelp(project, book, wxArrayInt(), 0));
        EXPECT_EQ(0u, answers.GetShownCount());
    }
    auto* frame = new wxFrame(&qmProgramMainFrame(), wxID_ANY, wxT("Books"), wxDefaultPosition, wxSize(600, 400));
    {
        wxHtmlHelpController controller(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, frame);
        auto* viewer = new wxHtmlHelpWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                            wxHF_DEFAULT_STYLE | wxHF_EMBEDDED);
        controller.SetHelpWindow(viewer);
        wxString problem;
        EXPECT_TRUE(qmAddHelpBook(controller, wxFileName(book), false, &problem)) << problem;
        EXPECT_EQ(1u, controller.GetHelpData()->GetBookRecArray().size());
        EXPECT_LE(4u, controller.GetHelpData()->GetContentsArray().size()) << "the book and its three pages";
        delete frame;
    }
    qmProgramSaveAndCloseAll();
}
