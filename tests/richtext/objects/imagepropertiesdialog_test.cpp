/*
 * Drives the picture properties dialog and the image template's Edit against a real rich text
 * control, with modal dialogs answered by queued callbacks. The fixture writes one letter and then
 * a PNG of 40 x 30, so the picture sits at position 1 and Edit gets the range 1 to 2. The first
 * test moves data through the fields directly; the next ones go through Edit and look at the
 * picture's URL or image block afterwards. Imports act on the picture itself while the dialog is
 * up, whereas field values reach the document through Edit when it ends with OK in an editable
 * control.
 */
#include "richtext/objects/imageinfo.h"
#include "richtext/objects/imagepropertiesdialog.h"
#include "richtext/objects/specialobject.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// A picture file of the size and type written into the folder.
wxString PicturePropsTestFile(const qmTempDir& dir, const wxString& name, int width, int height, wxBitmapType type)
{
    // Fills the whole picture with one colour, so its content is fixed by size and type. SaveFile
    // picks the encoder by type, and wxImage needs the handler for that type registered
    // beforehand.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    const wxString path = dir.File(name);
    image.SaveFile(path, type);
    return path;
}

// Reads in binary mode so that line ends are not translated and byte comparisons stay exact. A
// file that does not open gives an empty string.
std::string PicturePropsTestBytes(const wxString& path)
{
    wxFFile file(path, wxS("rb"));
    std::string bytes;
    if (file.IsOpened())
    {
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(&bytes[0], bytes.size());
    }
    return bytes;
}

class PicturePropertiesTest : public ::testing::Test
{
protected:
    // Builds the document that the tests count positions in: the letter takes position 0 and the
    // picture position 1. The file under original stays on disk, so tests can compare or copy its
    // bytes later.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("pictures"));
        ctrl = new wxRichTextCtrl(frame, wxID_ANY);
        original = PicturePropsTestFile(dir, wxS("original.png"), 40, 30, wxBITMAP_TYPE_PNG);
        ctrl->WriteText(wxS("x"));
        ctrl->WriteImage(original, wxBITMAP_TYPE_PNG);
        // The buffer owns this object. An undoable change may replace it, after which the pointer
        // must be fetched again from position 1.
        image = wxDynamicCast(ctrl->GetBuffer().GetLeafObjectAtPosition(1), wxRichTextImage);
        frame->Show();
    }
    // The frame takes its child control and buffer with it, so ctrl and image must not be used
    // after this. Queued events are run here, before the fixture's own members are destroyed.
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // The enabled state is set by update-UI events, which normally come in idle time. They are
    // sent by hand here, down through the children, or the state read would be stale. An id
    // without a window counts as not enabled.
    static bool Enabled(wxDialog* dialog, int id)
    {
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxWindow* window = dialog->FindWindow(id);
        return window && window->IsEnabled();
    }
    // Makes an answer for a file chooser. Path and filter are captured by value because the answer
    // runs later, when the dialog is shown. Any other kind of dialog is cancelled, and a negative
    // filter leaves the chooser's own selection alone.
    static std::function<int(wxDialog*)> ChooseFile(const wxString& path, int filter = -1)
    {
        return [path, filter](wxDialog* dialog) {
            auto* files = wxDynamicCast(dialog, wxFileDialog);
            if (!files)
                return static_cast<int>(wxID_CANCEL);
            qmSetChooserPath(files, path);
            if (filter >= 0)
                files->SetFilterIndex(filter);
            return static_cast<int>(wxID_OK);
        };
    }

    qmTempDir dir;
    wxString original;
    wxFrame* frame = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
    wxRichTextImage* image = nullptr;
};

} // namespace

TEST_F(PicturePropertiesTest, FieldsFloatModesAndFormatText)
{
    ASSERT_TRUE(image);
    wxRichTextImagePropertiesDialog dialog(frame);
    EXPECT_EQ(10004, dialog.GetId());
    EXPECT_EQ(wxS("Image Properties"), dialog.GetTitle());
    // As used in these tests, 10001 is the float choice, 10002 the alternative text, 10040 the
    // file name, 10041 the format text, 10037 export, 10038 import and 10039 undo of an import.
    for (int id : {10001, 10003, 10000, 10005, 10006, 10008, 10009, 10010, 10011, 10002, 10007, 10045, 10040, 10046,
                   10048, 10041, 10042, 10037, 10038, 10039})
        EXPECT_TRUE(dialog.FindWindow(id)) << id;

    struct Row
    {
        const wchar_t* stored;
        int shown;
        const wchar_t* saved;
    };
    // The stored word is matched with its case: "left" selects entry 1, but "Left" matches
    // nothing, falls to entry 0 and is saved as "none". An empty mode is likewise saved as "none",
    // so a round trip can change the stored word.
    const Row rows[] = {{L"left", 1, L"left"}, {L"right", 2, L"right"}, {L"Left", 0, L"none"}, {L"", 0, L"none"}};
    for (const Row& row : rows)
    {
        wxRichTextImageInfo info;
        info.m_floatMode = row.stored;
        info.m_alt = wxS("A harbour");
        dialog.SetImageInfo(info);
        dialog.SetImage(image);
        ASSERT_TRUE(dialog.TransferDataToWindow());
        auto* choice = wxDynamicCast(dialog.FindWindow(10001), wxChoice);
        EXPECT_EQ(row.shown, choice->GetSelection()) << row.stored;
        EXPECT_EQ(wxS("A harbour"), wxDynamicCast(dialog.FindWindow(10002), wxTextCtrl)->GetValue());
        // Reads the fields back into the dialog's info; GetImageInfo gives the saved word from
        // there, not from the choice.
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(wxString(row.saved), dialog.GetImageInfo().m_floatMode);
    }
    EXPECT_EQ(wxS("PNG (40 x 30)"), wxDynamicCast(dialog.FindWindow(10041), wxStaticText)->GetLabel());
    // Data that does not decode shows only the type.
    image->GetImageBlock().GetData()[1] = 'X';
    // The changed byte is the P in the PNG signature, so decoding fails and no size is known. The
    // type is stored apart from the data and is still PNG. Writing to the raw bytes notifies
    // nobody, hence the explicit call.
    dialog.UpdateFormatText();
    EXPECT_EQ(wxS("PNG"), wxDynamicCast(dialog.FindWindow(10041), wxStaticText)->GetLabel());
}

TEST_F(PicturePropertiesTest, ReadOnlyControlDisablesPropertiesAndImport)
{
    ctrl->SetEditable(false);
    wxRichTextImageObjectTemplate kind;
    wxRichTextSpecialObject obj(&kind);
    const wxString urlBefore = image->GetAttributes().GetURL();
    qmDialogAnswerer answerer;
    // The callback stands in for the user while the dialog is up, and its return value becomes the
    // dialog's result. The checks must sit inside it, since Edit makes the dialog itself.
    answerer.Answer([](wxDialog* dialog) {
        for (int id : {10001, 10003, 10002, 10007, 10040, 10042})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        // Export, 10037, stays usable in a read-only control because it does not change the
        // document; import, 10038, does and is disabled.
        for (int id : {10045, 10046, 10048, 10037})
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        EXPECT_FALSE(Enabled(dialog, 10038));
        EXPECT_FALSE(Enabled(dialog, 10039));
        EXPECT_FALSE(Enabled(dialog, wxID_HELP));
        return static_cast<int>(wxID_OK);
    });
    // OK was answered, yet Edit reports false and leaves the URL as it was, because the control is
    // not editable.
    EXPECT_FALSE(kind.Edit(ctrl, obj, wxRichTextRange(1, 2), image));
    EXPECT_EQ(urlBefore, image->GetAttributes().GetURL());
    EXPECT_FALSE(ctrl->CanUndo());
    // Position 0 holds the letter, not a picture, so Edit refuses it.
    EXPECT_FALSE(kind.Edit(ctrl, obj, wxRichTextRange(0, 1), ctrl->GetBuffer().GetLeafObjectAtPosition(0)));
}

TEST_F(PicturePropertiesTest, EditWritesTheUrlWithUndo)
{
    wxRichTextImageObjectTemplate kind;
    wxRichTextSpecialObject obj(&kind);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(10002), wxTextCtrl)->SetValue(wxS("Dawn"));
        // Entry 2 is "right", as in the table of float modes above.
        wxDynamicCast(dialog->FindWindow(10001), wxChoice)->SetSelection(2);
        // Returning a result clicks no button, so the field values have to be moved into the
        // dialog's info by hand.
        dialog->TransferDataFromWindow();
        return static_cast<int>(wxID_OK);
    });
    ASSERT_TRUE(kind.Edit(ctrl, obj, wxRichTextRange(1, 2), image));
    // The undoable change replaced the paragraph and so the picture object.
    image = wxDynamicCast(ctrl->GetBuffer().GetLeafObjectAtPosition(1), wxRichTextImage);
    ASSERT_TRUE(image);
    // The settings live in the picture's URL as an object description, so they are parsed back
    // from there.
    const wxRichTextImageInfo info{wxRichTextSpecialObject(image->GetAttributes().GetURL())};
    EXPECT_EQ(wxS("Dawn"), info.m_alt);
    EXPECT_EQ(wxS("right"), info.m_floatMode);
    ctrl->Undo();
    // Undo brings back the picture as first inserted, without a description of this type in its
    // URL.
    EXPECT_FALSE(IsSpecialObjectOfType(ctrl->GetBuffer().GetLeafObjectAtPosition(1), wxS("image-properties")));
}

TEST_F(PicturePropertiesTest, ImportTwiceUndoTwiceCancelKeepsImports)
{
    // Copied before the first import, because importing replaces the block that these bytes belong
    // to.
    const std::string originalBytes(reinterpret_cast<const char*>(image->GetImageBlock().GetData()),
                                    image->GetImageBlock().GetDataSize());
    const wxString bmp = PicturePropsTestFile(dir, wxS("second.bmp"), 8, 6, wxBITMAP_TYPE_BMP);
    const wxString jpeg = PicturePropsTestFile(dir, wxS("third.jpg"), 12, 10, wxBITMAP_TYPE_JPEG);
    // Picture content under a name that tells no type.
    const wxString noType = dir.Write(wxS("fourth.data"), PicturePropsTestBytes(original));

    wxRichTextImageObjectTemplate kind;
    wxRichTextSpecialObject obj(&kind);
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* dialog) {
        auto* props = wxDynamicCast(dialog, wxRichTextImagePropertiesDialog);
        EXPECT_FALSE(Enabled(dialog, 10039));
        EXPECT_TRUE(Enabled(dialog, 10038));
        // A failed import returns false and does not use up an answer, since ImportImage takes the
        // path directly.
        EXPECT_FALSE(props->ImportImage(dir.File(wxS("missing.png"))));
        // Queued from inside the running answer: the import button opens a file chooser on top of
        // this dialog. The answers are taken in order, so the first click gets the BMP and the
        // second the JPEG.
        answerer.Answer(ChooseFile(bmp)).Answer(ChooseFile(jpeg));
        qmClickButton(dialog, 10038);
        EXPECT_EQ(wxBITMAP_TYPE_BMP, props->GetImage()->GetImageBlock().GetImageType());
        EXPECT_EQ(wxS("second.bmp"), wxDynamicCast(dialog->FindWindow(10040), wxTextCtrl)->GetValue());
        EXPECT_EQ(wxS("BMP (8 x 6)"), wxDynamicCast(dialog->FindWindow(10041), wxStaticText)->GetLabel());
        qmClickButton(dialog, 10038);
        EXPECT_EQ(wxBITMAP_TYPE_JPEG, props->GetImage()->GetImageBlock().GetImageType());
        EXPECT_TRUE(Enabled(dialog, 10039));
        // Two imports need two undo steps: JPEG back to BMP, then BMP back to the original PNG.
        // With no step left the button is disabled again.
        qmClickButton(dialog, 10039);
        qmClickButton(dialog, 10039);
        EXPECT_FALSE(Enabled(dialog, 10039));
        const wxRichTextImageBlock& block = props->GetImage()->GetImageBlock();
        EXPECT_EQ(originalBytes, std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize()));
        // The name field is not put back by undo.
        EXPECT_EQ(wxS("third.jpg"), wxDynamicCast(dialog->FindWindow(10040), wxTextCtrl)->GetValue());
        // The extension "data" gives no type, so PNG has to be found from the content.
        EXPECT_TRUE(props->ImportImage(noType));
        EXPECT_EQ(wxBITMAP_TYPE_PNG, props->GetImage()->GetImageBlock().GetImageType());
        EXPECT_TRUE(props->ImportImage(bmp));
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(kind.Edit(ctrl, obj, wxRichTextRange(1, 2), image));
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
    // Cancel makes Edit return false but does not take back imports. The last one, the BMP, is
    // still in the picture, and the old pointer still serves because the import changed the object
    // in place.
    EXPECT_EQ(wxBITMAP_TYPE_BMP, image->GetImageBlock().GetImageType());
}

TEST_F(PicturePropertiesTest, ExportKeepsBytesOrConverts)
{
    wxRichTextImagePropertiesDialog dialog(frame);
    dialog.SetImage(image);
    dialog.SetRichTextCtrl(ctrl);
    qmDialogAnswerer answerer;
    int preselected = -1;
    // The filter index is noted before ChooseFile changes anything, so it shows what the dialog
    // chose by itself for a PNG picture. ChooseFile only builds an answer, which is then called at
    // once on the same dialog.
    answerer.Answer([&](wxDialog* shown) {
        auto* files = wxDynamicCast(shown, wxFileDialog);
        preselected = files ? files->GetFilterIndex() : -1;
        return ChooseFile(dir.File(wxS("copy")), 1)(shown);
    });
    answerer.Answer(ChooseFile(dir.File(wxS("converted")), 0));
    qmClickButton(&dialog, 10037);
    qmClickButton(&dialog, 10037);
    EXPECT_EQ(1, preselected);
    // Filter 1 matches the picture's own type, so the stored bytes are written unchanged. The
    // chosen name "copy" had no extension and received ".png".
    EXPECT_EQ(PicturePropsTestBytes(original), PicturePropsTestBytes(dir.File(wxS("copy.png"))));
    wxImage converted;
    // Filter 0 asks for JPEG, so the picture is encoded anew and named with ".jpg". JPEG is lossy,
    // which is why the width is compared and not the bytes.
    ASSERT_TRUE(converted.LoadFile(dir.File(wxS("converted.jpg")), wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(40, converted.GetWidth());
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}
