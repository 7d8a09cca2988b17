/*
 * Brings pictures, files and clipboard contents into scrapbooks and writes scrapbooks out as HTML,
 * text and ODT. The HTML and text exports are compared with stored golden files, for which a
 * fixture builds one scrapbook with the different kinds of scrap. The import tests start from an
 * empty scrapbook and look at the children of its root or of a chosen folder for the new scraps.
 * Dialogs are answered by a qmDialogAnswerer and cancels come from a scoped
 * qmScrapProgressTestAccess, so both have to exist before the call they are meant for.
 */
#include "scrapbooktestsupport.h"
#include "support/clipboardsettle.h"

#include "projects/imagenote.h"
#include "projects/projectroots.h"
#include "projects/urldocument.h"
#include "richtext/xmltext.h"
#include "scrapbook/importimagedialog.h"
#include "scrapbook/scrapprogress.h"
#include "scrapbook/shortcutscrap.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace
{
// The ASSERT ends only this function: after a failed save the caller goes on, with the test marked
// as failed.
void ScrapImportsWritePicture(const wxString& path, int width = 12, int height = 9)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 120, 60);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// A scrapbook holding every kind of scrap:
// Top -> {Plain, Rich, Links -> {Example, Manuscript}, harbour}.
struct ScrapImportsKindsFixture
{
    ScrapbookTestWorld world;
    pmProject* project = nullptr;
    pmDocument* links = nullptr;
    pmDocument* plain = nullptr;
    pmDocument* rich = nullptr;
    pmDocument* example = nullptr;

    // The golden files follow this tree, so a change to the order, the titles or the words here
    // needs new golden files as well.
    ScrapImportsKindsFixture()
    {
        project = world.NewScrapbook(wxT("Kinds.qms"));
        project->SetTitle(wxT("Kinds"));
        pmDocument* root = project->GetRootNode();
        plain = world.AddTextScrap(root, wxT("Plain"), wxT("first line\nsecond line"));
        // A rich scrap gets its text as the XML of a wxRichTextBuffer, while the plain scrap above
        // is given its bare words.
        wxRichTextBuffer buffer;
        buffer.AddParagraph(wxT("Rich words"));
        buffer.AddParagraph(wxT("more"));
        wxString xml;
        EXPECT_TRUE(SaveBufferToXMLString(buffer, xml));
        rich = world.AddTextScrap(root, wxT("Rich"), xml);
        links = world.m_module->NewFolderScrap(wxT("Links"), root);
        auto* link = wxDynamicCast(world.CreateScrap(links, wxT("Example"), wxT("url-document")), pmURLDocument);
        // Loaded, filled, marked as modified and then saved, so that the values reach the payload
        // file and do not stay in memory alone. The shortcut below goes the same way.
        link->Load();
        link->SetAddress(wxT("www.example.org"));
        // The ampersand is a character that HTML has to escape and plain text does not.
        link->SetDescription(wxT("A site & more"));
        link->Modify(true);
        link->Save();
        example = link;
        auto* shortcut = wxDynamicCast(world.CreateScrap(links, wxT("Manuscript"), wxT("shortcut-document")), qmShortcutDocument);
        shortcut->Load();
        shortcut->SetLocation(wxT("/home/ann/novel.odt"));
        shortcut->SetDescription(wxT("Draft"));
        shortcut->Modify(true);
        shortcut->Save();
        const wxString picture = world.m_dir.File(wxT("harbour.png"));
        ScrapImportsWritePicture(picture);
        EXPECT_TRUE(world.m_module->AddImageFileScrap(picture, project));
        project->NumberDocuments();
    }
    // The file's bytes with the temporary folder written as "$DIR".
    std::string Output(const wxString& path)
    {
        // The temporary folder's path is no fixed text that a golden file could hold, so its place
        // is taken by a fixed word: the folder's harbour.png reads "$DIR/harbour.png".
        std::string bytes = qmReadFileBytes(path);
        const std::string dir = world.m_dir.Path().utf8_string();
        // Each search goes on from the spot just replaced. A longer or shorter path does no harm
        // to the position, as at is where the replacement begins.
        for (size_t at = bytes.find(dir); at != std::string::npos; at = bytes.find(dir, at))
            bytes.replace(at, dir.size(), "$DIR");
        return bytes;
    }
    std::string Golden(const char* name)
    {

        return qmReadFileBytes(qmTestDataDir() + wxT("/scrapbook/") + name);
    }
};

// Lets a test write the chosen ids as a braced list.
wxArrayInt ScrapImportsIds(std::initializer_list<int> ids)
{
    wxArrayInt array;
    for (int id : ids)
        array.Add(id);
    return array;
}
} // namespace

TEST(ScrapbookGoldenExports, EveryKindOfScrapInTheHtmlPageAndTheText)
{
    ScrapImportsKindsFixture f;
    // The rendering flags are set on the manager and not passed to the export, so they are fixed
    // before the first page is written.
    f.world.m_manager.SetHtmlRenderingFlags(0);
    const wxString page = f.world.m_dir.File(wxT("all.htm"));
    const wxString text = f.world.m_dir.File(wxT("all.txt"));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHtml(f.project, page, wxArrayInt()));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToText(f.project, text, wxArrayInt()));
    // Compared byte for byte, so a changed space or line end fails as well.
    EXPECT_EQ(f.Golden("kinds-all.htm"), f.Output(page));
    EXPECT_EQ(f.Golden("kinds-all.txt"), f.Output(text));

    // The folder chosen with only its web link: the shortcut beside it is left out.
    const wxArrayInt chosen = ScrapImportsIds({int(f.links->GetFileId()), int(f.example->GetFileId())});
    // Written over the two files of the full export, so nothing of the longer output may remain in
    // the shorter one.
    ASSERT_TRUE(f.world.m_module->ExportScrapsToHtml(f.project, page, chosen));
    ASSERT_TRUE(f.world.m_module->ExportScrapsToText(f.project, text, chosen));
    EXPECT_EQ(f.Golden("kinds-chosen.htm"), f.Output(page));
    EXPECT_EQ(f.Golden("kinds-chosen.txt"), f.Output(text));
    // Nothing of the scrapbook changed.
    EXPECT_FALSE(f.plain->IsLoaded());
    EXPECT_FALSE(f.example->IsModified());
}

// Each format is exported twice to the same target. The second run, which succeeds, shows that the
// cancel alone stopped the first.
TEST(ScrapbookProgress, ACancelledExportLeavesItsTargetAsItWas)
{
    ScrapImportsKindsFixture f;
    // The lambdas give the three exports one signature, with an empty list of ids for the whole
    // scrapbook; another format needs only another row.
    const struct
    {
        const char* name;
        std::function<bool(qmModule&, pmProject*, const wxString&)> exportTo;
    } exports[] = {
        {"page.htm", [](qmModule& m, pmProject* p, const wxString& n) { return m.ExportScrapsToHtml(p, n, wxArrayInt()); }},
        {"text.txt", [](qmModule& m, pmProject* p, const wxString& n) { return m.ExportScrapsToText(p, n, wxArrayInt()); }},
        {"book.odt", [](qmModule& m, pmProject* p, const wxString& n) { return m.ExportScrapsToOdt(p, n, wxArrayInt()); }},
    };
    for (const auto& e : exports)
    {
        const wxString target = f.world.m_dir.File(e.name);
        wxFFile(target, "w").Write(wxT("the writer's own file"));
        // Lives longer than the cancel's block, so the count below covers the cancelled run; each
        // format gets a new one that starts from nought.
        qmDialogAnswerer answers;
        {
            auto cancel = qmScrapProgressTestAccess::CancelAt(2);
            EXPECT_FALSE(e.exportTo(*f.world.m_module, f.project, target)) << e.name;
        }
        EXPECT_EQ("the writer's own file", qmReadFileBytes(target)) << e.name;
        EXPECT_EQ(0u, answers.GetShownCount()) << "a cancel is no failure to report";
        // Without a cancel the same export goes through.
        EXPECT_TRUE(e.exportTo(*f.world.m_module, f.project, target)) << e.name;
    }
}

// Two rounds go into one scrapbook: a direct import of three files that is cut short, then two
// files by way of the dialog, one of them imported before.
TEST(ScrapbookImports, ChosenPicturesBecomeImageScrapsAndACancelKeepsThoseAdded)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Pictures.qms"));
    wxArrayString pictures;
    for (const char* name : {"one.png", "two.png", "three.png"})
    {
        pictures.Add(world.m_dir.File(name));
        ScrapImportsWritePicture(pictures.Last());
    }
    pmDocument* root = project->GetRootNode();
    {
        qmDialogAnswerer answers;
        // A cancel at the first step comes too late for the first picture: one.png stays, the call
        // returns 1 and the message names 1 scrap, while two.png and three.png are never added.
        auto cancel = qmScrapProgressTestAccess::CancelAt(1);
        EXPECT_EQ(1, world.m_module->ImportImageFiles(pictures, project));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("The import was cancelled; 1 scrap was added.", answers.GetShown()[0].message);
    }
    ASSERT_EQ(1u, root->GetChildren().GetCount());

    // Import Images: the chooser's list, in its order; a name already in the data folder gets a number.
    qmDialogAnswerer answers;
    wxString prompt;
    // Only stored here; it runs when the command below opens the dialog, while the locals it
    // refers to are still alive. A dialog of another class is cancelled.
    answers.Answer([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, qmImportImageDialog);
        if (!chooser)
            return int(wxID_CANCEL);
        prompt = chooser->FindWindow(qmImportImageDialog::ID_PROMPT)->GetLabel();
        // three.png goes before one.png, against their order in the array, to show that the scraps
        // follow the chooser's list.
        for (const wxString& picture : {pictures[2], pictures[0]})
        {
            chooser->SetFolder(picture);
            qmClickButton(chooser, qmImportImageDialog::ID_ADD);
        }
        qmClickButton(chooser, wxID_OK);
        return int(wxID_OK);
    });
    wxCommandEvent command(wxEVT_MENU, 1256);
    world.m_module->ProcessEvent(command);
    EXPECT_EQ("Please choose one or more images to import into the project.", prompt);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    wxArrayString files, titles;
    for (pmDocument* child : root->GetChildren())
    {
        files.Add(child->GetFilename());
        titles.Add(child->GetTitle());
    }
    // one.png is left from the cancelled round. The chooser then brings three.png and one.png
    // again; that name is taken, so the copy becomes one1.png and the title follows the new name.
    EXPECT_EQ("one.png,three.png,one1.png", wxJoin(files, ','));
    EXPECT_EQ("one,three,one1", wxJoin(titles, ',')) << "every import is titled alike";
    EXPECT_TRUE(wxFileExists(project->GetDataFolder() + wxT("/one1.png")));
}

// The clipboard is shared beyond this test, so it is emptied first, and its state is settled after
// each change before the module is asked about it.
TEST(ScrapbookImports, AClipboardPictureBecomesAnImageScrap)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Clips.qms"));
    // Asks for the state of the paste command as a menu would, with a new event each time because
    // the answer changes with the clipboard.
    const auto enabled = [&] {
        wxUpdateUIEvent update(1257);
        world.m_module->ProcessEvent(update);
        return update.GetEnabled();
    };
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    qmTestSettleClipboardState();
    EXPECT_FALSE(enabled());
    EXPECT_EQ(nullptr, world.m_module->PasteImageScrap(project));

    wxImage picture(20, 10);
    picture.SetRGB(wxRect(0, 0, 20, 10), 250, 200, 0);
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here. SetData needs
    // the clipboard open.
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
    wxTheClipboard->Close();
    ASSERT_TRUE(qmTestSettleClipboardState());
    EXPECT_TRUE(enabled());
    // With no default place of its own the picture goes to the top; a folder there takes it when set.
    pmDocument* folder = world.m_module->NewFolderScrap(wxT("Clippings"), project->GetRootNode());
    EXPECT_EQ(project->GetRootNode(), world.m_module->GetPasteImageParent(project));
    world.m_module->GetProjectClientData(project)->SetDefaultImageParent(folder);
    EXPECT_EQ(folder, world.m_module->GetPasteImageParent(project));
    pmDocument* scrap = world.m_module->PasteImageScrap(project);
    ASSERT_NE(nullptr, wxDynamicCast(scrap, pmImageNoteDocument));
    EXPECT_EQ(folder, scrap->GetParent());
    EXPECT_TRUE(project->IsModified());
    ASSERT_FALSE(scrap->GetFilename().empty());
    EXPECT_TRUE(wxFileExists(project->GetDocumentPath(scrap->GetFilename())));
    world.m_module->GetProjectClientData(project)->SetDefaultImageParent(nullptr);
}

// In these cases the kind follows the extension, whatever its case: text files become text scraps
// titled by their words, pictures become image scraps titled by their bare names, and the odt
// becomes a shortcut that keeps its extension in the title.
TEST(ScrapbookImports, FilesBecomeScrapsByTheirExtensionInAnyCase)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Drops.qms"));
    // The limit for a title taken from the text is 50 characters: 50 stand whole, while 51 are cut
    // to the first 50 with three dots after them.
    const wxString fifty(wxT('x'), 50);
    const struct
    {
        const char* name;
        wxString content;
        const char* kind;
        wxString title;
    } cases[] = {
        {"short.TXT", wxT("A short note"), "qmRichTextScrap", wxT("A short note")},
        {"fifty.txt", fifty, "qmRichTextScrap", fifty},
        {"longer.Txt", fifty + wxT("y"), "qmRichTextScrap", fifty + wxT("...")},
        {"photo.PNG", wxString(), "pmImageNoteDocument", wxT("photo")},
        {"photo.jpeg", wxString(), "pmImageNoteDocument", wxT("photo")},
        {"chapter.odt", wxT("not read"), "qmShortcutDocument", wxT("chapter.odt")},
    };
    pmDocument* root = project->GetRootNode();
    for (const auto& c : cases)
    {
        const wxString path = world.m_dir.File(c.name);
        if (wxString(c.kind) == wxT("pmImageNoteDocument"))
        {
            wxImage image(4, 4);
            // EndsWith minds the case, which suits the single JPEG row with its small letters; the
            // other picture is written as PNG.
            ASSERT_TRUE(image.SaveFile(path, wxString(c.name).EndsWith(wxT("jpeg")) ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG));
        }
        else
            wxFFile(path, "w").Write(c.content);
        ASSERT_TRUE(world.m_module->ImportFile(path, project)) << c.name;
        // The root gains a child with each case, so the newest scrap is its last child and has no
        // fixed index.
        pmDocument* scrap = root->GetChildren().GetLast()->GetData();
        EXPECT_EQ(c.kind, wxString(scrap->GetClassInfo()->GetClassName())) << c.name;
        EXPECT_EQ(c.title, scrap->GetTitle()) << c.name;
    }
    // The second "photo" picture got a number of its own in the data folder; neither was renamed.
    EXPECT_TRUE(wxFileExists(project->GetDataFolder() + wxT("/photo.PNG")));
    EXPECT_TRUE(wxFileExists(project->GetDataFolder() + wxT("/photo.jpeg")));
    // A file of the same name from another folder. photo.PNG is taken in the data folder, so the
    // copy becomes photo1.PNG, with the case of its extension kept.
    const wxString again = world.m_dir.File(wxT("again/photo.PNG"));
    ASSERT_TRUE(wxMkdir(world.m_dir.File(wxT("again"))));
    ASSERT_TRUE(wxImage(3, 3).SaveFile(again, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(world.m_module->ImportFile(again, project));
    EXPECT_EQ("photo1.PNG", root->GetChildren().GetLast()->GetData()->GetFilename());
    // A picture already in the data folder is used where it is.
    wxArrayString before, after;
    // The files are counted on both sides of the import: the scrapbook gets one more scrap, but a
    // copy in the data folder would make the second count larger.
    wxDir::GetAllFiles(project->GetDataFolder(), &before);
    ASSERT_TRUE(world.m_module->ImportFile(project->GetDataFolder() + wxT("/photo1.PNG"), project));
    wxDir::GetAllFiles(project->GetDataFolder(), &after);
    EXPECT_EQ(before.size(), after.size());
    EXPECT_EQ("photo1.PNG", root->GetChildren().GetLast()->GetData()->GetFilename());
}

// The titles a writer saw after importing pictures ("tall", not "tall.png") are the titles the scrapbook
// shows when it is opened again, although the first import lets the picture kind's titles follow their
// file names for the rest of the session.
TEST(ScrapbookImports, ImportedPicturesKeepTheirTitlesWhenTheScrapbookIsOpenedAgain)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Titles.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    ASSERT_NE(nullptr, world.AddImageScrap(project, root, wxT("tall.png")));
    ASSERT_NE(nullptr, world.AddImageScrap(project, root, wxT("wide.png")));
    // Title and file name go into one string, so a single comparison covers both and the order of
    // the scraps.
    auto titles = [](pmDocument* parent) {
        std::vector<std::string> all;
        for (pmDocument* child : parent->GetChildren())
            all.push_back((child->GetTitle() + wxT(" ") + child->GetFilename()).utf8_string());
        return all;
    };
    const std::vector<std::string> shown{"tall tall.png", "wide wide.png"};
    ASSERT_EQ(shown, titles(root));
    // Taken before DiscardAll, as the old project and its root are not to be used after it; the
    // titles below can then come only from the saved file.
    const wxString path = project->GetFilename();
    ASSERT_TRUE(project->Save());
    world.DiscardAll();

    pmProject* reopened = world.m_manager.OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(shown, titles(reopened->GetRootNode()));
}
