#include "cardfixtures.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/toolbarcustomisation.h"
#include "images/imageblock.h"
#include "outline/cards/notespane.h"
#include "outline/model/notes.h"
#include "outline/structure/imagepropertiesdialog.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

// The viewer's cache count, for the tests that check it is not rebuilt needlessly.
struct qmNoteEditorImageViewerTestAccess
{
    static int CacheBuilds(const qmNoteEditorImageViewer& viewer) { return viewer.m_cacheBuilds; }
};

namespace
{

// A pane that records its hook calls.
class NoteImagesPane : public qmNotesContainerWindow
{
public:
    explicit NoteImagesPane(wxWindow* parent) : qmNotesContainerWindow("Notes Text Editor", parent) {}
    void OnNotesChanging(const wxString& action) override { m_calls.Add("changing:" + action); }
    void OnNotesChanged(const wxString& action) override
    {
        m_calls.Add("changed:" + action);
        qmNotesContainerWindow::OnNotesChanged(action);
    }
    std::string Calls() const { return wxJoin(m_calls, '|', 0).ToStdString(); }
    wxArrayString m_calls;
};

wxString NoteImagesWritePicture(const wxString& path, int width, int height, wxBitmapType type)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    EXPECT_TRUE(image.SaveFile(path, type)) << path;
    return path;
}

class NoteImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pane's outline document is the one of the main window it stands in.
        frame = outline.frame;
        pane = new NoteImagesPane(frame);
        pane->SetSize(0, 0, 500, 400);
        notes.AddImageNote("Map");
        notes.AddTextNote("Words", "some");
        pane->SetNotes(&notes);
        png = NoteImagesWritePicture(folder.Path() + "/small.png", 40, 20, wxBITMAP_TYPE_PNG);
    }
    void TearDown() override { pane->ClearNotes(); }
    qmNote* Map() { return notes.GetNote(0); }
    // The note's picture, decoded; its size, or (0, 0).
    wxSize StoredSize()
    {
        wxImage image;
        wxImageBlock* block = Map()->GetImageBlock();
        return block && block->Load(image) ? image.GetSize() : wxSize();
    }

    CardTestToolBarHost host{wxS("Notes Image Editor"),
                             [](wxToolBarCustomisationInfo& info) { AddNotesImageEditorToolItems(info); }};
    CardPaneFixture outline;
    qmTempDir folder;
    wxFrame* frame = nullptr;
    NoteImagesPane* pane = nullptr;
    qmNotes notes;
    wxString png;
};
} // namespace

TEST(NoteImageGeometry, FittedAndZoomedRectangles)
{
    const struct
    {
        int clientWidth, clientHeight, width, height, zoom;
        wxRect expected;
    } cases[] = {
        // Fitting never enlarges.
        {400, 300, 100, 50, -1, wxRect(149, 124, 102, 52)},
        {402, 300, 1000, 500, -1, wxRect(0, 49, 402, 202)},
        // Stored zooms out of range draw at 100 %.
        {400, 300, 100, 50, 0, wxRect(149, 124, 102, 52)},
        {400, 300, 100, 50, -5, wxRect(149, 124, 102, 52)},
        {400, 300, 100, 50, 800, wxRect(149, 124, 102, 52)},
        {400, 300, 100, 50, 200, wxRect(99, 99, 202, 102)},
        // Larger than the window: placed at the origin.
        {400, 300, 1000, 500, 100, wxRect(0, 0, 1002, 502)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zoom);
        wxRect rect;
        ASSERT_TRUE(
            qmNoteEditorImageViewer::ComputeImageRect(wxSize(c.clientWidth, c.clientHeight), c.width, c.height, c.zoom, rect));
        EXPECT_EQ(rect, c.expected);
    }
    wxRect unused;
    EXPECT_FALSE(qmNoteEditorImageViewer::ComputeImageRect(wxSize(400, 300), 0, 50, -1, unused));
}

TEST(NoteImageToolBar, TheDefaultDescriptionInOrder)
{
    wxToolBarCustomisationInfo info(wxS("Notes Image Editor"));
    EXPECT_TRUE(AddNotesImageEditorToolItems(info));
    wxString items;
    for (int index = 0; index < info.GetItemCount(); ++index)
    {
        wxToolBarCustomisationInfoItem* item = info.GetItem(index);
        items += (index ? " " : "") + (item->GetId() > 0 ? wxString::Format("%d", item->GetId()) : wxString("|"));
    }
    EXPECT_EQ(items.ToStdString(), "12100 12101 5032 5033 | 5034 | 12103 | 12104");
    EXPECT_EQ(info.FindItemById(12101)->GetShortHelp(), "Save image to a file");
    EXPECT_EQ(info.FindItemById(12104)->GetShortHelp(), "Scale the image");
}

TEST_F(NoteImages, ImportingAFileSetsThePictureBetweenTheHooks)
{
    EXPECT_EQ(pane->GetEditMode(), qmNOTES_EDIT_IMAGE);
    // The note bar above the image toolbar; a picture note shows the viewer and the image tools.
    EXPECT_EQ(pane->GetBar(0), pane->GetNoteBar());
    EXPECT_EQ(pane->GetBar(1), pane->GetImageToolBar());
    EXPECT_TRUE(pane->GetImageToolBar()->IsShown());
    EXPECT_TRUE(pane->GetImageViewer()->IsShown());
    EXPECT_FALSE(pane->GetTextCtrl()->IsShown());
    ASSERT_NE(pane->GetZoomList(), nullptr);
    EXPECT_EQ(pane->GetZoomList()->GetCount(), 14u);
    EXPECT_EQ(pane->GetZoomList()->GetValue(), "Fit window");
    {
        // The list is as wide as it asks, and wide enough that the toolkit does not cut "Fit window".
        wxArrayString entries;
        for (unsigned i = 0; i < pane->GetZoomList()->GetCount(); ++i)
            entries.Add(pane->GetZoomList()->GetString(i));
        auto* reference = new wxComboBox(frame, wxID_ANY, entries[0], wxDefaultPosition, wxDefaultSize, entries,
                                         wxCB_DROPDOWN | wxCB_READONLY);
        const int needed = reference->GetBestSize().x;
        reference->Destroy();
        EXPECT_GE(pane->GetZoomList()->GetSize().x, needed);
        EXPECT_GE(pane->GetZoomList()->GetSize().x, 110);
    }

    EXPECT_TRUE(pane->ImportImageFile(frame, png));
    EXPECT_EQ(pane->Calls(), "changing:Set Note Image|changed:Set Note Image");
    EXPECT_TRUE(Map()->HasImageData());
    EXPECT_EQ(wxSize(Map()->GetWidth(), Map()->GetHeight()), wxSize(40, 20));
    EXPECT_EQ(Map()->GetImageBlock()->GetImageType(), int(wxBITMAP_TYPE_PNG));

    // An unknown type, and a file that does not read.
    pane->m_calls.Clear();
    const wxString unreadable = folder.Path() + "/broken.png";
    folder.Write("broken.png", "not a picture");
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    EXPECT_FALSE(pane->ImportImageFile(frame, folder.Path() + "/notes.txt"));
    EXPECT_TRUE(pane->ImportImageFile(frame, unreadable));
    ASSERT_EQ(answers.GetShownCount(), 2u);
    EXPECT_EQ(answers.GetShown()[0].message, "Sorry, cannot open this type of image file.");
    EXPECT_EQ(answers.GetShown()[1].message, "Sorry, " + unreadable + " is not a picture that can be read.");
    EXPECT_EQ(answers.GetShown()[1].title, "Image Import");
    EXPECT_TRUE(pane->m_calls.IsEmpty());
    EXPECT_EQ(StoredSize(), wxSize(40, 20));
}

TEST_F(NoteImages, DroppingFilesImportsOnlyTheFirst)
{
    const wxString second = NoteImagesWritePicture(folder.Path() + "/second.png", 10, 10, wxBITMAP_TYPE_PNG);
    wxArrayString files;
    files.Add(png);
    files.Add(second);
    files.Add(second);
    auto* target = dynamic_cast<wxFileDropTarget*>(pane->GetImageViewer()->GetDropTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    EXPECT_EQ(StoredSize(), wxSize(40, 20));
    EXPECT_EQ(pane->Calls(), "changing:Set Note Image|changed:Set Note Image");
    EXPECT_FALSE(target->OnDropFiles(0, 0, wxArrayString()));
}

TEST_F(NoteImages, ZoomingStoresTheZoomWithoutHooksOrModifiedMark)
{
    pane->ImportImageFile(frame, png);
    pane->m_calls.Clear();
    outline.document->Modify(false);
    wxComboBox* zoom = pane->GetZoomList();
    const struct
    {
        const char* text;
        int expected;
    } cases[] = {{"150%", 150}, {"garbage", 150}, {"0%", 150}, {"Fit window", -1}, {"20%", 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        zoom->SetValue(c.text);
        wxCommandEvent changed(wxEVT_COMBOBOX, qmID_NOTES_IMAGE_ZOOM);
        changed.SetEventObject(zoom);
        zoom->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(Map()->GetZoom(), c.expected);
    }
    EXPECT_TRUE(pane->m_calls.IsEmpty());
    EXPECT_FALSE(outline.document->IsModified());
    // The scroll bars only while zoomed.
    int unitX = 0, unitY = 0;
    pane->GetImageViewer()->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 1);
    Map()->SetZoom(-1);
    pane->GetImageViewer()->UpdateScrollbars();
    pane->GetImageViewer()->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
}

TEST_F(NoteImages, TheCachedPictureIsMadeOnlyWhenItsSizeChanges)
{
    pane->ImportImageFile(frame, png);
    qmNoteEditorImageViewer* viewer = pane->GetImageViewer();
    const int before = qmNoteEditorImageViewerTestAccess::CacheBuilds(*viewer);
    viewer->UpdateCachedBitmap(wxSize(40, 20), false);
    viewer->UpdateCachedBitmap(wxSize(40, 20), false);
    EXPECT_EQ(qmNoteEditorImageViewerTestAccess::CacheBuilds(*viewer), before + 1);
    viewer->UpdateCachedBitmap(wxSize(80, 40), false);
    viewer->ResetCachedBitmap();
    viewer->UpdateCachedBitmap(wxSize(80, 40), false);
    EXPECT_EQ(qmNoteEditorImageViewerTestAccess::CacheBuilds(*viewer), before + 3);
}

TEST_F(NoteImages, CopyPasteCutAndClearThroughTheClipboard)
{
    pane->ImportImageFile(frame, png);
    pane->m_calls.Clear();
    ASSERT_TRUE(pane->CopyImage());
    ASSERT_TRUE(pane->ClearImage());
    EXPECT_FALSE(Map()->HasImageData());
    EXPECT_EQ(pane->Calls(), "changing:Clear Note Image|changed:Clear Note Image");

    // An unknown preferred type keeps the pasted picture as PNG.
    host.m_settings.m_imageTypePreference = "nonsense";
    pane->m_calls.Clear();
    ASSERT_TRUE(pane->PasteImage());
    EXPECT_EQ(pane->Calls(), "changing:Set Note Image|changed:Set Note Image");
    EXPECT_EQ(Map()->GetImageBlock()->GetImageType(), int(wxBITMAP_TYPE_PNG));
    EXPECT_EQ(StoredSize(), wxSize(40, 20));

    // Cut copies, then clears.
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    pane->GetEventHandler()->ProcessEvent(cut);
    EXPECT_FALSE(Map()->HasImageData());
    ASSERT_TRUE(pane->PasteImage());
    EXPECT_EQ(StoredSize(), wxSize(40, 20));

    // On a text note the commands are the text control's.
    pane->ShowNote(1, true, false, false);
    EXPECT_FALSE(pane->ClearImage());
    EXPECT_FALSE(pane->CopyImage());
}

TEST_F(NoteImages, ExportingConvertsToTheExtensionsType)
{
    pane->ImportImageFile(frame, png);
    const wxString bmp = folder.Path() + "/out.bmp";
    ASSERT_TRUE(pane->ExportImageToFile(frame, bmp));
    EXPECT_EQ(wxDetectImageFileType(bmp), int(wxBITMAP_TYPE_BMP));

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    EXPECT_FALSE(pane->ExportImageToFile(frame, folder.Path() + "/out.txt"));
    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].message, "Sorry, cannot save this type of image file.");
    EXPECT_EQ(answers.GetShown()[0].title, "Image Export");
}

TEST_F(NoteImages, EditingExternallyReadsTheEditedFileBackAndLeavesNothingBehind)
{
    pane->ImportImageFile(frame, png);
    pane->m_calls.Clear();
    qmRecordingDesktopLauncher launcher;
    wxString edited;
    {
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog*) {
            // The writer's editor saves a larger picture over the file.
            EXPECT_EQ(launcher.GetRequests().size(), 1u);
            if (launcher.GetRequests().empty())
                return int(wxID_CANCEL);
            edited = launcher.GetRequests()[0].args[0];
            EXPECT_TRUE(edited.EndsWith(".png")) << edited;
            NoteImagesWritePicture(edited, 60, 30, wxBITMAP_TYPE_PNG);
            return int(wxID_OK);
        });
        wxCommandEvent edit(wxEVT_MENU, qmID_NOTES_IMAGE_EDIT_EXTERNALLY);
        pane->GetEventHandler()->ProcessEvent(edit);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, "Press OK when you have finished editing the image, or Cancel.");
    }
    EXPECT_EQ(StoredSize(), wxSize(60, 30));
    EXPECT_EQ(pane->Calls(), "changing:Set Note Image|changed:Set Note Image");
    ASSERT_FALSE(edited.empty());
    EXPECT_FALSE(wxFileExists(edited));
    EXPECT_FALSE(wxDirExists(wxPathOnly(edited)));

    // A launch that fails asks nothing, changes nothing and still removes the file.
    launcher.Clear();
    launcher.SetSucceeds(false);
    pane->m_calls.Clear();
    qmDialogAnswerer none;
    pane->EditImageExternally(frame);
    EXPECT_EQ(none.GetShownCount(), 0u);
    ASSERT_EQ(launcher.GetRequests().size(), 1u);
    EXPECT_FALSE(wxFileExists(launcher.GetRequests()[0].args[0]));
    EXPECT_TRUE(pane->m_calls.IsEmpty());
}

TEST_F(NoteImages, PropertiesChangingOnlyTheAspectSettingCallOnlyTheAfterHook)
{
    pane->ImportImageFile(frame, png);
    pane->m_calls.Clear();
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        auto* keep = wxDynamicCast(dialog->FindWindow(qmPlotweaveImagePropertiesDialog::ID_PRESERVE_ASPECT), wxCheckBox);
        if (!keep)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        keep->SetValue(!keep->GetValue());
        dialog->TransferDataFromWindow();
        return int(wxID_OK);
    });
    pane->EditImageProperties(frame);
    EXPECT_EQ(pane->Calls(), "changed:Change Note Image Properties");
    EXPECT_EQ(StoredSize(), wxSize(40, 20));

    // Without a picture there is nothing to show.
    pane->ClearImage();
    qmDialogAnswerer empty;
    empty.SetFallback(wxID_OK);
    pane->EditImageProperties(frame);
    ASSERT_EQ(empty.GetShownCount(), 1u);
    EXPECT_EQ(empty.GetShown()[0].message,
              "The properties can only be shown when a valid image has been imported or pasted.");
}
