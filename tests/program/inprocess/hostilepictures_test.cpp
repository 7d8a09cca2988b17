// A writer meets pictures made to harm: a 43-byte GIF whose frame claims 670 million pixels (2.6 GiB and
// 17 s to decode through the toolkit's own loading) is refused at once wherever the writer picks it (the
// picture browser's thumbnails, a new pinboard picture note, the scrapbook's picture import), and a
// pinboard whose picture note is stored 131,274 pixels wide (38.8 GB of picture asked) opens with the
// note's picture enlarged to a large screen's size at most.
#include "inprocess/programsession.h"

#include "foundation/files/streamcopy.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "pinboard/imageshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/importimagedialog.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstring>

namespace
{
// The most memory the process has held so far, in megabytes.
long HostilePicturesPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A folder holding the hostile GIF and a sound picture beside it.
wxString HostilePicturesFolder()
{
    const wxString folder = qmProgramHomeDir().File(wxT("Hostile pictures"));
    wxMkdir(folder);
    const std::string gif = qmReadFileBytes(qmTestDataDir() + wxT("/pictures/gif-frame-of-670-million-pixels.gif"));
    EXPECT_EQ(gif.size(), 43u);
    qmWriteFileBytes(folder + wxT("/huge.gif"), gif);
    wxImage sound(40, 30);
    sound.SetRGB(wxRect(0, 0, 40, 30), 20, 90, 160);
    sound.SaveFile(folder + wxT("/harbour.png"), wxBITMAP_TYPE_PNG);
    return folder;
}
// Scrapbook > Import Images with the file added in the chooser and OK pressed, the scrapbook's top chosen
// in the tree; whether the writer was told by name that the file was refused.
bool HostilePicturesImportTellsItRefused(pmProject* project, const wxString& path)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, qmImportImageDialog);
        if (!chooser)
            return int(wxID_CANCEL);
        chooser->SetFolder(path);
        qmClickButton(chooser, qmImportImageDialog::ID_ADD);
        qmClickButton(chooser, wxID_OK);
        return int(wxID_OK);
    });
    answers.SetFallback(wxID_OK);
    if (!qmProgramCommand(1256))
        return false;
    // Named as too large (a frame or a picture claiming more pixels than are taken, with the size it
    // claims) or as not a picture that can be read (a damaged one).
    const wxString told = wxT("Sorry, ") + path + wxT(" is ");
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        if (shown.message.StartsWith(told))
            return true;
    return false;
}
} // namespace

TEST_F(WriterFirstHour, AGifClaimingGigabytesIsRefusedAtOnceWhereverTheWriterPicksIt)
{
    const wxString folder = HostilePicturesFolder();
    const wxString gif = folder + wxT("/huge.gif");
    const long peakBefore = HostilePicturesPeakMegabytes();

    // Pinboard > New Picture Note: the browser shows the folder, its thumbnails load, the GIF is chosen.
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* board = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Hostile.qmp")));
    ASSERT_TRUE(board);
    int thumbnails = 0;
    int loadedThumbnails = 0;
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK); // what the program says about a picture it could not read
        answers.Answer([&](wxDialog* dialog) {
            auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
            if (!browser)
                return int(wxID_CANCEL);
            browser->SelectFile(gif);
            wxThumbnailCtrl* ctrl = browser->GetThumbnailCtrl();
            thumbnails = ctrl->GetCount();
            for (int i = 0; i < thumbnails; ++i)
                if (auto* item = wxDynamicCast(ctrl->GetItem(i), wxImageThumbnailItem))
                    loadedThumbnails += item->Load(ctrl, true) && item->GetBitmap().IsOk() ? 1 : 0;
            browser->WaitForBackgroundDecode();
            return int(wxID_OK);
        });
        EXPECT_TRUE(qmProgramCommand(qmID_PINBOARD_NEW_PICTURE_NOTE));
        EXPECT_EQ(answers.GetPendingCount(), 0u);
    }
    EXPECT_EQ(thumbnails, 2);
    EXPECT_EQ(loadedThumbnails, 1) << "only the sound picture has a thumbnail";
    EXPECT_EQ(board->GetBoard().GetShapes().GetCount(), 0u) << "no note for a picture that cannot be read";
    ASSERT_TRUE(window->CloseCurrentDocument());

    // Scrapbook > Import Images: the chooser's preview and the import refuse it, and say so.
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(qmProgramCommand(3502)) << "the scrapbook page comes to the front";
    qmSettleWindows();
    pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Hostile.qms")), wxEmptyString,
                                                    wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    EXPECT_TRUE(HostilePicturesImportTellsItRefused(project, gif)) << "the writer is told which file was not imported";
    EXPECT_EQ(project->GetRootNode()->GetChildren().GetCount(), 0u);
    ASSERT_TRUE(manager->CloseAllProjects());

    // Decoding the frame took 2.6 GiB; refusing it takes next to nothing.
    EXPECT_LT(HostilePicturesPeakMegabytes() - peakBefore, 1024) << "the GIF was decoded";
}

TEST_F(WriterFirstHour, APinboardPictureNoteStoredFarWiderThanAPictureOpensWithItsPictureBounded)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Wide note.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    wxImage picture(400, 300);
    picture.SetRGB(wxRect(0, 0, 400, 300), 120, 160, 40);
    auto* note = new wxImagePinboardShape;
    note->SetImage(picture);
    note->SetSize(wxSize(402, 302));
    document->GetBoard().AddShape(note);
    const long storedWidth = note->GetSize().x;
    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_TRUE(window->CloseCurrentDocument());

    // The note's width (a 64-bit number after its name) becomes 131,274 pixels, as a damaged or crafted
    // file may hold.
    std::string bytes = qmReadFileBytes(path);
    const size_t nameAt = bytes.find("shape-width", bytes.find("wxImagePinboardShape"));
    ASSERT_NE(nameAt, std::string::npos);
    const size_t valueAt = nameAt + strlen("shape-width");
    ASSERT_LE(valueAt + 8, bytes.size());
    ASSERT_EQ(static_cast<unsigned char>(bytes[valueAt]), storedWidth & 0xFF);
    const uint64_t wideWidth = 131274;
    for (int i = 0; i < 8; ++i)
        bytes[valueAt + i] = static_cast<char>((wideWidth >> (8 * i)) & 0xFF);
    ASSERT_TRUE(qmWriteFileBytes(path, bytes));

    qmDialogAnswerer answers;
    qmPinboardDocument* reopened = window->OpenPinboardFile(path, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(answers.GetShownCount(), 0u);
    ASSERT_EQ(reopened->GetBoard().GetShapes().GetCount(), 1u);
    auto* wide = wxDynamicCast(reopened->GetBoard().GetShapes().Item(0), wxImagePinboardShape);
    ASSERT_TRUE(wide);
    const wxBitmap& bitmap = wide->GetBitmap();
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_TRUE(qmPictureSizeIsSane(bitmap.GetWidth(), bitmap.GetHeight())) << bitmap.GetWidth() << " x "
                                                                             << bitmap.GetHeight();
    EXPECT_EQ(bitmap.GetWidth(), 4096) << "enlarged to a large screen's width at most";
    EXPECT_NEAR(double(bitmap.GetHeight()) / bitmap.GetWidth(), 0.75, 0.01) << "the picture keeps its shape";
    EXPECT_EQ(wide->GetSize().x, bitmap.GetWidth() + 2) << "the note fits its picture";
    ASSERT_TRUE(window->CloseCurrentDocument());
}

// Pictures damaged just where a decoder takes them on trust (a pixel naming a colour the table lacks, an
// icon of no size, JPEG and TIFF headers claiming 81 million pixels in a few hundred bytes) are refused at
// the scrapbook's Import Images, each named to the writer; nothing is imported and no decoder asserts.
TEST_F(WriterFirstHour, PicturesDamagedWhereTheirDecodersTrustThemAreNamedAtTheImport)
{
    const struct
    {
        const char* seed; // a fuzz seed: its first byte picks the type, the picture follows
        const char* name;
    } pictures[] = {
        {"regress-bmp-pixel-naming-a-colour-beyond-the-table", "colours.bmp"},
        {"regress-bmp-packed-row-past-its-end", "packed.bmp"},
        {"regress-ico-bitmap-of-no-size", "empty.ico"},
        {"regress-jpeg-claiming-9000-by-9000-pixels", "vast.jpg"},
        {"regress-tiff-claiming-9000-by-9000-pixels", "vast.tif"},
    };
    const wxString folder = qmProgramHomeDir().File(wxT("Trusted pictures"));
    wxMkdir(folder);
    qmModule* module = qmModule::Get();
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(qmProgramCommand(3502)) << "the scrapbook page comes to the front";
    qmSettleWindows();
    pmProject* project = module->CreateNewScrapbook(qmProgramHomeDir().File(wxT("Trusted.qms")), wxEmptyString,
                                                    wxEmptyString);
    ASSERT_NE(nullptr, project);
    ASSERT_TRUE(project->Save());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.seed);
        const std::string seed =
            qmReadFileBytes(qmTestDataDir() + wxT("/fuzz/picture_files/") + wxString::FromUTF8(picture.seed));
        ASSERT_GT(seed.size(), 1u);
        const wxString path = folder + wxT("/") + wxString::FromUTF8(picture.name);
        ASSERT_TRUE(qmWriteFileBytes(path, seed.substr(1)));
        EXPECT_TRUE(HostilePicturesImportTellsItRefused(project, path)) << "the writer is told which file was not imported";
        EXPECT_EQ(project->GetRootNode()->GetChildren().GetCount(), 0u);
    }
    ASSERT_TRUE(manager->CloseAllProjects());
}
