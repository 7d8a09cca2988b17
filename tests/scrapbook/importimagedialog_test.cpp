/*
 * Drives the image import dialog without ever showing it: small helpers send button clicks and
 * update events straight to its handler, and the tests read the list box, the return code and the
 * file names that come out. The pictures are real PNG files written into a temporary folder first,
 * since the dialog's browser works on the disk. One test checks the preview's scaling by plain
 * numbers, the others the controls, the file page and the page of other open scrapbooks. Within a
 * test the steps build on each other: what one click adds is what the next removes or hands over.
 */
#include "scrapbooktestsupport.h"

#include "images/filebrowser/filebrowser.h"
#include "projects/imagenote.h"
#include "projects/projectroots.h"
#include "scrapbook/importimagedialog.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>

namespace
{
// The ASSERT in here ends only this helper, not the calling test, so a picture that could not be
// written is reported here while the caller carries on.
void ImportDialogWritePicture(const wxString& path, int width = 8, int height = 6)
{
    // The picture is filled with one plain colour because the tests look only at its name, its
    // type and whether it loads.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// Whether the update handler enables the control; -1 when it leaves the state alone.
int ImportDialogEnabled(wxDialog& dialog, int id)
{
    // Stands in for the toolkit's idle-time update: the event is handled at once, so the answer
    // reflects the dialog's state at the moment of the call and no event loop is needed.
    wxUpdateUIEvent update(id);
    update.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(update);
    return update.GetSetEnabled() ? int(update.GetEnabled()) : -1;
}

// Runs the button's handler synchronously. The event bypasses the button itself, so a disabled
// button does not stop it; whether a button is enabled has to be asked with ImportDialogEnabled.
void ImportDialogClick(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

// An image scrap holding a copy of the picture in the project's data folder.
pmDocument* ImportDialogAddPicture(pmProject* project, pmDocument* parent, const wxString& picture)
{
    // The data folder may not exist yet, so it is made, with its parents, before the copy. The
    // scrap keeps only the bare name: for a picture harbour.png the title is "harbour" and the
    // file name "harbour.png".
    const wxString folder = project->GetDataFolder();
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString name = wxFileName(picture).GetFullName();
    EXPECT_TRUE(wxCopyFile(picture, folder + wxT("/") + name));
    auto* scrap = new pmImageNoteDocument(wxFileName(picture).GetName());
    parent->AddChild(scrap);
    scrap->SetProject(project);
    scrap->SetFilename(name);
    return scrap;
}

// Gives the strings in list order, which the tests compare as well as the count.
wxArrayString ImportDialogListed(qmImportImageDialog& dialog)
{
    return dialog.GetListBox()->GetStrings();
}
} // namespace

// The window loses 4 pixels in each direction before the ratios are taken.
TEST(ScrapbookImagePreview, PicturesShrinkByTheSmallerRatioAndNeverGrow)
{
    // Window 204 x 104: the picture area is 200 x 100.
    const struct
    {
        wxSize picture;
        // Expected size after scaling both sides by one factor, so the proportions hold.
        wxSize shown;
    } cases[] = {
        {{50, 40}, {50, 40}},     // smaller: unscaled
        {{200, 100}, {200, 100}}, // exactly fits
        {{400, 120}, {200, 60}},  // wide: by width
        {{300, 300}, {100, 100}}, // wide window, square picture: by height
        {{250, 400}, {62, 100}},  // tall: by height
        {{1000, 150}, {200, 30}}, // wide but low window: the whole width shows
    };
    // The factor is the smaller of the two ratios, capped at 1. For 250 x 400 these are 200/250 =
    // 0.8 and 100/400 = 0.25; 0.25 gives 62.5 x 100, and the half pixel is dropped. For 1000 x 150
    // the width decides with 0.2, giving 200 x 30.
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, qmImagePreviewWindow::ScaledSize(c.picture, wxSize(204, 104)))
            << c.picture.x << "x" << c.picture.y;
}

TEST(ScrapbookImageImportDialog, ControlsOfListAndSinglePictureModes)
{
    // Declared before the dialogs so that it is destroyed after them.
    ScrapbookTestWorld world;
    qmImportImageDialog dialog(nullptr, false, true, wxT("Please choose"), nullptr, wxT("Image Chooser"));
    EXPECT_EQ("Please choose", dialog.FindWindow(qmImportImageDialog::ID_PROMPT)->GetLabel());
    EXPECT_EQ("notebook", dialog.GetNotebook()->GetName());
    EXPECT_EQ(280, dialog.GetNotebook()->GetMinSize().y);
    EXPECT_EQ("Files", dialog.GetNotebook()->GetPageText(0));
    EXPECT_EQ("fileBrowserWindow", dialog.GetFileBrowser()->GetName());
    EXPECT_EQ(2u, dialog.GetFileBrowser()->GetPlugins().size()) << "the browser's own and the picture preview";
    EXPECT_EQ("listBox", dialog.GetListBox()->GetName());
    const struct
    {
        // The labels are compared with their ampersands, so a moved keyboard mnemonic fails the
        // test too.
        int id;
        const char* label;
    } buttons[] = {{qmImportImageDialog::ID_ADD, "<< &Add"},
                   {qmImportImageDialog::ID_ADD_ALL, "<<< Add a&ll"},
                   {qmImportImageDialog::ID_REMOVE, "&Remove >>"},
                   {qmImportImageDialog::ID_REMOVE_ALL, "Remo&ve All >>>"},
                   {wxID_OK, "&OK"},
                   {wxID_CANCEL, "&Cancel"},
                   {wxID_HELP, "&Help"}};
    for (const auto& b : buttons)
    {
        wxWindow* button = dialog.FindWindow(b.id);
        // Stops before the label is read through a null pointer.
        ASSERT_NE(nullptr, button) << b.id;
        EXPECT_EQ(b.label, button->GetLabel()) << b.id;
    }

    // The second argument selects the single-picture mode, where the notebook gets a greater
    // minimum height, 375 instead of 280, and there is no list.
    qmImportImageDialog single(nullptr, true, true, wxT("One"), nullptr, wxT("Image Chooser"));
    EXPECT_EQ(375, single.GetNotebook()->GetMinSize().y);
    EXPECT_EQ(nullptr, single.GetListBox());
    // A null result means the controls were not created at all, not merely hidden.
    for (int id : {qmImportImageDialog::ID_LIST, qmImportImageDialog::ID_ADD, qmImportImageDialog::ID_ADD_ALL,
                   qmImportImageDialog::ID_REMOVE, qmImportImageDialog::ID_REMOVE_ALL})
        EXPECT_EQ(nullptr, single.FindWindow(id)) << id;
    EXPECT_TRUE(dialog.GetSelectedFilename().empty()) << "list mode has no single picture";
}

TEST(ScrapbookImageImportDialog, AddingFollowsTheSelectionAndListsEachPictureOnce)
{
    ScrapbookTestWorld world;
    const wxString folder = world.m_dir.File(wxT("pictures"));
    ASSERT_TRUE(wxMkdir(folder));
    // The three names cover an extension in capitals and two names that differ only in case; the
    // latter needs a file system that tells case apart, or B.png would overwrite b.png.
    ImportDialogWritePicture(folder + wxT("/b.png"));
    ImportDialogWritePicture(folder + wxT("/a.PNG"));
    ImportDialogWritePicture(folder + wxT("/B.png"));
    // The temporary file object closes at the end of the statement, so the text is on disk before
    // the dialog looks.
    wxFFile(folder + wxT("/notes.txt"), "w").Write(wxT("words"));

    qmImportImageDialog dialog(nullptr, false, true, wxT("Choose"), nullptr, wxT("Image Chooser"));
    using D = qmImportImageDialog;
    // With an empty list the handler must answer 0; a -1 would mean that it had not decided.
    EXPECT_EQ(0, ImportDialogEnabled(dialog, D::ID_REMOVE));
    EXPECT_EQ(0, ImportDialogEnabled(dialog, D::ID_REMOVE_ALL));

    // A folder: Add all only.
    // (Showing a folder selects its first file; the folder itself is chosen in the tree.)
    dialog.SetFolder(folder);
    wxTreeCtrl* folders = dialog.GetFileBrowser()->GetDirCtrl()->GetTreeCtrl();
    // When a file is selected, its parent item in the tree is the folder, so selecting that leaves
    // a folder with no file chosen.
    if (!dialog.GetFileBrowser()->GetFilePath().empty())
        folders->SelectItem(folders->GetItemParent(folders->GetSelection()));
    EXPECT_EQ(folder, dialog.GetSelectedFolder());
    EXPECT_EQ("", dialog.GetSelectedImageFile());
    EXPECT_EQ(0, ImportDialogEnabled(dialog, D::ID_ADD));
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_ADD_ALL));
    // A file of another type: Add all only.
    dialog.SetFolder(folder + wxT("/notes.txt"));
    EXPECT_EQ(0, ImportDialogEnabled(dialog, D::ID_ADD));
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_ADD_ALL));
    // A picture: both.
    dialog.SetFolder(folder + wxT("/b.png"));
    EXPECT_EQ(folder + wxT("/b.png"), dialog.GetSelectedImageFile());
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_ADD));
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_ADD_ALL));

    // The second click finds the path already listed and adds nothing, hence one entry.
    ImportDialogClick(dialog, D::ID_ADD);
    ImportDialogClick(dialog, D::ID_ADD);
    ASSERT_EQ(1u, ImportDialogListed(dialog).size());
    // Names differing in case are different files here.
    dialog.SetFolder(folder + wxT("/B.png"));
    ImportDialogClick(dialog, D::ID_ADD);
    // Add all adds the rest of the pictures, skipping what is listed and the text file.
    ImportDialogClick(dialog, D::ID_ADD_ALL);
    // Entries stay in the order they were added: b.png and B.png by single clicks, then a.PNG as
    // the only picture left for Add all.
    EXPECT_EQ(wxString::Format(wxT("%s/b.png,%s/B.png,%s/a.PNG"), folder, folder, folder),
              wxJoin(ImportDialogListed(dialog), ','));
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_REMOVE_ALL));
    EXPECT_EQ(0, ImportDialogEnabled(dialog, D::ID_REMOVE));
    // Remove needs a selected entry, while Remove all needs only a filled list. Index 1 is B.png,
    // so b.png and a.PNG remain.
    dialog.GetListBox()->SetSelection(1);
    EXPECT_EQ(1, ImportDialogEnabled(dialog, D::ID_REMOVE));
    ImportDialogClick(dialog, D::ID_REMOVE);
    EXPECT_EQ(2u, ImportDialogListed(dialog).size());

    // OK hands the list over in order.
    ImportDialogClick(dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
    EXPECT_EQ(wxString::Format(wxT("%s/b.png,%s/a.PNG"), folder, folder), wxJoin(dialog.GetFilenames(), ','));

    // The dialog was never run modally, so it can be used on after OK. The second OK must replace
    // the two names taken over by the first with an empty list.
    ImportDialogClick(dialog, D::ID_REMOVE_ALL);
    EXPECT_TRUE(ImportDialogListed(dialog).empty());
    ImportDialogClick(dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
    EXPECT_TRUE(dialog.GetFilenames().empty());

    // Without a list the file selected in the browser is itself the result, and a file that is no
    // picture gives an empty name.
    qmImportImageDialog single(nullptr, true, true, wxT("One"), nullptr, wxT("Image Chooser"));
    single.SetFolder(folder + wxT("/a.PNG"));
    EXPECT_EQ(folder + wxT("/a.PNG"), single.GetSelectedFilename());
    single.SetFolder(folder + wxT("/notes.txt"));
    EXPECT_TRUE(single.GetSelectedFilename().empty());
}

TEST(ScrapbookImageImportDialog, TheProjectPageListsOtherScrapbooksWithPictures)
{
    ScrapbookTestWorld world;
    // Set before the scrapbooks are made, because the test needs three of them open together; the
    // count below confirms it.
    world.m_manager.WriteBool(wxT("General/ViewMultipleProjects"), true);
    pmProject* own = world.NewScrapbook(wxT("Own.qms"));
    pmProject* other = world.NewScrapbook(wxT("Other.qms"));
    pmProject* plain = world.NewScrapbook(wxT("Plain.qms"));
    ASSERT_TRUE(own && other && plain);
    ASSERT_EQ(3u, world.m_manager.GetProjects().GetCount());
    other->SetTitle(wxT("Other book"));
    const wxString picture = world.m_dir.File(wxT("harbour.png"));
    ImportDialogWritePicture(picture, 30, 20);
    // Two folders, of which only this one gets a picture, show that the tree is pruned by folder
    // as well as by scrapbook.
    pmDocument* folder = world.m_module->NewFolderScrap(wxT("Trips"), other->GetRootNode());
    world.m_module->NewFolderScrap(wxT("Empty"), other->GetRootNode());
    pmDocument* image = ImportDialogAddPicture(other, folder, picture);
    ImportDialogAddPicture(own, own->GetRootNode(), picture);

    // The first argument is the scrapbook being imported into. It holds a picture as well, yet
    // must not appear in the tree.
    qmImportImageDialog dialog(own, false, true, wxT("Choose"), nullptr, wxT("Image Chooser"));
    qmProjectImageBrowserWindow* page = dialog.AddProjectImagePage(wxT("Scrapbooks"));
    wxTreeCtrl* tree = page->GetTreeCtrl();
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ("Projects", tree->GetItemText(root));
    EXPECT_TRUE(tree->IsExpanded(root));
    // Only the other scrapbook holds a picture; its empty folder is left out.
    ASSERT_EQ(1u, tree->GetChildrenCount(root, false));
    wxTreeItemIdValue cookie;
    const wxTreeItemId top = tree->GetFirstChild(root, cookie);
    EXPECT_EQ("Other book", tree->GetItemText(top));
    ASSERT_EQ(1u, tree->GetChildrenCount(top, false));
    const wxTreeItemId trips = tree->GetFirstChild(top, cookie);
    EXPECT_EQ("Trips", tree->GetItemText(trips));
    const wxTreeItemId imageItem = tree->GetFirstChild(trips, cookie);
    ASSERT_TRUE(imageItem.IsOk());

    // Page 0 is Files, so the page just added has index 1.
    dialog.GetNotebook()->SetSelection(1);
    // A folder counts as the selected document but has no picture to preview.
    tree->SelectItem(trips);
    EXPECT_EQ(folder, page->GetSelectedDocument());
    EXPECT_FALSE(page->GetPreviewWindow()->GetBitmap().IsOk());
    ImportDialogClick(dialog, qmImportImageDialog::ID_ADD_ALL);
    tree->SelectItem(imageItem);
    EXPECT_EQ(image, page->GetSelectedDocument());
    EXPECT_TRUE(page->GetPreviewWindow()->GetBitmap().IsOk());
    ImportDialogClick(dialog, qmImportImageDialog::ID_ADD);
    // The picture is listed once after both clicks, so Add all followed by Add cannot list it
    // twice.
    ASSERT_EQ(1u, ImportDialogListed(dialog).size());
    // The entry is the scrap's full path, not the title shown in the tree.
    EXPECT_EQ(image->GetFullPath(), ImportDialogListed(dialog)[0]);
}
