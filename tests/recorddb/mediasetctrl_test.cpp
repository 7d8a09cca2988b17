/*
 * Exercises a picture set control with its display, button bar, context menu, file chooser and
 * browser. Values are built in memory by MakeMediaSetValue(), loaded with SetValue(), and checked
 * through the selection, the label, the enabled commands and the stored picture data. An edit
 * travels from the control through its validator into m_sink, which is how a test sees that a form
 * would have received it. Where the dialogs themselves are not under test, a subclass scripts the
 * chooser and the browser; otherwise qmDialogAnswerer answers the real ones, and its answers have
 * to be queued before the call that opens them.
 */
#include "recorddb/mediasetbrowser.h"
#include "support/clipboardsettle.h"
#include "recorddb/mediasetctrl.h"

#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "values/objectset.h"
#include "values/picturevariant.h"

#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <memory>

namespace
{
// What a form's validator would do: take the control's value back and clear its flag.
struct MediaSetWriteBack
{
    // Goes up on every transfer, even when the control has no change to give, so a test can
    // compare it with the exact number of edits it made.
    int transfers = 0;
    // Stays null until a modified control is transferred.
    wxVariant written;
};

// Keeps no result of its own. The sink is held by pointer, so the clone that SetValidator() makes
// reports to the same place as the validator the test passed in.
class MediaSetTestValidator : public wxValidator
{
public:
    explicit MediaSetTestValidator(MediaSetWriteBack* sink) : m_sink(sink) {}
    MediaSetTestValidator(const MediaSetTestValidator& other) : wxValidator(other), m_sink(other.m_sink) {}
    // SetValidator() stores a clone, which is why the callers may pass a temporary that dies at
    // the end of the statement.
    wxObject* Clone() const override { return new MediaSetTestValidator(*this); }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override
    {
        // The cast gives null for a window of another class; such a transfer is counted but writes
        // nothing.
        auto* control = wxDynamicCast(GetWindow(), wxMediaSetCtrl);
        m_sink->transfers++;
        if (control && control->IsModified())
        {
            // A deep copy keeps the set as it stood at this transfer, whatever the control does to
            // its pictures later.
            m_sink->written = wxDeepCopyVariant(control->GetValue());
            // This is why tests expect IsModified() to be false after a successful edit: the
            // change has already been handed over.
            control->SetModified(false);
        }
        return true;
    }

private:
    MediaSetWriteBack* m_sink;
};

// A control whose chooser answers with a given file, and whose browser records what it was shown.
class ScriptedMediaSetCtrl : public wxMediaSetCtrl
{
public:
    ScriptedMediaSetCtrl(wxWindow* parent, long style) : wxMediaSetCtrl(parent, wxID_ANY, wxDefaultPosition,
                                                                        wxSize(300, 260), style)
    {
    }
    // Leave it empty to play a cancelled chooser; ChooseImageFile() then returns false.
    wxString chosenFile;
    int browserRuns = 0;
    // Starts at -1 so that "never run" differs from "run with an empty set", which records 0.
    int browserPictures = -1;

protected:
    bool ChooseImageFile(wxString& filename) override
    {
        filename = chosenFile;
        return !filename.empty();
    }
    void RunPictureBrowser(wxWindow* WXUNUSED(parent), const wxVariant& value) override
    {
        browserRuns++;
        // Counted from the value handed over, without opening a window, so ViewImages() returns at
        // once and needs no modal loop to be ended.
        browserPictures = wxGetMediaSetPictureCount(value);
    }
};

wxImage MakeMediaSetTestImage(int width, int height, unsigned char red)
{
    wxImage image(width, height);
    // Green and blue are fixed; only red varies, which makes pictures of equal size differ in
    // their bytes.
    image.SetRGB(wxRect(0, 0, width, height), red, 40, 200);
    return image;
}

// A set of pictures of the given widths (height 40 each); names given where not empty.
wxVariant MakeMediaSetValue(const std::vector<std::pair<int, wxString>>& pictures)
{
    wxVariant value;
    wxObjectSetVariant set(&value);
    // Without this the value would stay null for an empty list. The control treats the two
    // differently: an empty set can be added to, a null value cannot.
    set.EnsureObjectSet();
    for (const auto& picture : pictures)
    {
        wxVariant* object = new wxVariant;
        // Turns the variant into an empty list, so the object starts out with no properties.
        object->NullList();
        set.AddObject(object);
        // The object just added is the last one, so the first picture gets index 0 and a red of 0,
        // the third index 2 and a red of 20.
        const int index = set.GetCount() - 1;
        // PNG is chosen on purpose: the control stores added and pasted pictures as JPEG, so the
        // image type tells an edited picture from one built here.
        set.SetObjectPropertyFromImage(index, wxS("image"), MakeMediaSetTestImage(picture.first, 40, 10 * index),
                                       wxBITMAP_TYPE_PNG);
        // An unnamed picture has no "name" property at all rather than an empty one.
        if (!picture.second.empty())
            set.SetObjectPropertyString(index, wxS("name"), picture.second);
    }
    return value;
}

// Reads the control's own value, not a copy, and gives an empty string when the picture has no
// name.
wxString MediaSetPictureName(wxMediaSetCtrl* control, int index)
{
    wxObjectSetVariant set(&control->GetValue());
    const wxVariant* name = set.GetObjectProperty(index, wxS("name"));
    return name ? name->GetString() : wxString();
}

// Gives each test a frame, a temporary directory and a sink. Controls are created as children of
// the frame and go with it, so no test deletes them.
class MediaSetCtrlTest : public ::testing::Test
{
protected:
    // XDG_CACHE_HOME is pointed into the temporary directory before any control exists, so that
    // cache files looked up through it do not touch the user's own.
    MediaSetCtrlTest() : m_cache(wxS("XDG_CACHE_HOME"), m_dir.File(wxS("cache")))
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("media set"), wxDefaultPosition, wxSize(500, 500));
        // The last chosen file is static and outlives the controls; clearing it stops one test's
        // choice from becoming the next one's preset.
        wxMediaSetCtrl::sm_lastImageFile.clear();
    }
    ~MediaSetCtrlTest() override { m_frame->Destroy(); }

    ScriptedMediaSetCtrl* Make(long style = wxMEDIASET_BUTTONS)
    {
        auto* control = new ScriptedMediaSetCtrl(m_frame, style);
        control->SetValidator(MediaSetTestValidator(&m_sink));
        return control;
    }
    wxString WritePicture(const wxString& name, int width, int height, wxBitmapType type)
    {
        const wxString path = m_dir.File(name);
        // The type argument decides the encoding, not the extension in the name, so callers have
        // to keep the two in step.
        MakeMediaSetTestImage(width, height, 90).SaveFile(path, type);
        return path;
    }
    static bool MenuEnabled(wxMediaSetCtrl* control, int id)
    {
        wxMenu* menu = control->GetDisplayWindow()->GetContextMenu();
        // The enabled state is worked out by update events, which UpdateUI() sends to the display.
        // Without it IsEnabled() would report the state left by an earlier value.
        menu->UpdateUI(control->GetDisplayWindow());
        return menu->IsEnabled(id);
    }
    // The result follows the order of the list below: open, first, previous, next, last, add,
    // delete. It needs a control made with wxMEDIASET_BUTTONS, as the buttons are dereferenced.
    static std::vector<bool> ButtonsEnabled(wxMediaSetCtrl* control)
    {
        wxMediaSetControlWindow* window = control->GetControlWindow();
        // The recursion flag is what reaches the buttons, which are children of the bar.
        window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::vector<bool> enabled;
        for (wxButton* button : {window->GetOpenButton(), window->GetFirstButton(), window->GetPreviousButton(),
                                 window->GetNextButton(), window->GetLastButton(), window->GetAddButton(),
                                 window->GetDeleteButton()})
            enabled.push_back(button->IsEnabled());
        return enabled;
    }
    static wxString Label(wxMediaSetCtrl* control) { return control->GetControlWindow()->GetLabelCtrl()->GetLabel(); }

    // Has to stay above m_cache: members are initialised in the order they are declared, and
    // m_cache takes its path from this directory.
    qmTempDir m_dir;
    qmScopedEnv m_cache;
    wxFrame* m_frame;
    MediaSetWriteBack m_sink;
};
} // namespace

TEST_F(MediaSetCtrlTest, BuildsItsWindowsMenuAndButtonsByStyle)
{
    // Made through wx's class table with the default constructor only. It has no parent window to
    // own it, so the unique_ptr deletes it.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject(wxS("wxMediaSetCtrl")));
    ASSERT_TRUE(wxDynamicCast(byName.get(), wxMediaSetCtrl));

    // Extra style bits are mixed in with the button flag to see that the control passes them on to
    // its window style.
    wxMediaSetCtrl* control = Make(wxMEDIASET_BUTTONS | 0x1B0);
    EXPECT_EQ(control->GetBackgroundColour(), wxColour(224, 224, 248));
    EXPECT_TRUE(control->HasFlag(0x1B0));
    EXPECT_EQ(control->GetDisplayWindow()->GetName(), wxS("panel"));
    EXPECT_TRUE(control->GetDisplayWindow()->HasFlag(wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE));
    // With this style the system does not erase the background first; the paint handler has to
    // cover the whole area itself.
    EXPECT_EQ(control->GetDisplayWindow()->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    wxMediaSetControlWindow* bar = control->GetControlWindow();
    EXPECT_EQ(bar->GetLabelCtrl()->GetName(), wxS("staticText"));
    // The bar's font is one point smaller than the control's: a 10 point control gets a 9 point
    // bar.
    EXPECT_EQ(bar->GetFont().GetPointSize(), control->GetFont().GetPointSize() - 1);

    const std::vector<std::pair<wxString, wxString>> buttons = {
        {"Open", "Replace this image"}, {"|<", "Go to first"}, {"<", "Go to previous"}, {">", "Go to next"},
        {">|", "Go to last"},           {"+", "Add an image"},  {"X", "Delete the image"}};
    const wxWindowList& children = bar->GetChildren();
    std::vector<wxButton*> found;
    // Children are listed in creation order, so this also fixes the order of the buttons along the
    // bar. The label is a child too and is skipped by the cast.
    for (wxWindow* child : children)
        if (auto* button = wxDynamicCast(child, wxButton))
            found.push_back(button);
    // Must stop the test on a mismatch, because the loop below indexes found by the size of the
    // expected table.
    ASSERT_EQ(found.size(), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(found[i]->GetLabel(), buttons[i].first);
        EXPECT_EQ(found[i]->GetToolTipText(), buttons[i].second);
    }

    const std::vector<std::pair<int, wxString>> fullMenu = {{ID_MEDIASET_OPEN_IMAGE, "Open Image"},
                                                             {ID_MEDIASET_ADD_IMAGE, "Add Image"},
                                                             {ID_MEDIASET_DELETE_IMAGE, "Delete Image"},
                                                             {ID_MEDIASET_VIEW_IMAGES, "View Images"},
                                                             {wxID_SEPARATOR, ""},
                                                             {wxID_COPY, "Copy"},
                                                             {wxID_PASTE, "Paste"}};
    // Single mode drops Add and Delete and keeps the other five entries in the same order.
    const std::vector<std::pair<int, wxString>> singleMenu = {{ID_MEDIASET_OPEN_IMAGE, "Open Image"},
                                                               {ID_MEDIASET_VIEW_IMAGES, "View Images"},
                                                               {wxID_SEPARATOR, ""},
                                                               {wxID_COPY, "Copy"},
                                                               {wxID_PASTE, "Paste"}};
    wxMediaSetCtrl* single = Make(wxMEDIASET_SINGLE);
    EXPECT_EQ(single->GetControlWindow()->GetOpenButton(), nullptr);
    for (auto [ctrl, expected] : {std::make_pair(control, fullMenu), std::make_pair(single, singleMenu)})
    {
        wxMenu* menu = ctrl->GetDisplayWindow()->GetContextMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const wxMenuItem* item = menu->FindItemByPosition(i);
            EXPECT_EQ(item->GetId(), expected[i].first);
            if (!item->IsSeparator())
            {
                // GetItemLabelText() strips mnemonics and accelerators, so the expected texts are
                // the bare words.
                EXPECT_EQ(item->GetItemLabelText(), expected[i].second);
            }
        }
    }
}

TEST_F(MediaSetCtrlTest, LoadingAValueSelectsAndLabels)
{
    wxMediaSetCtrl* control = Make();
    // Sets the flag first, so that finding it false afterwards proves that loading a value clears
    // it.
    control->SetModified(true);
    control->SetValue(wxVariant());
    EXPECT_EQ(control->GetSelection(), -1);
    EXPECT_FALSE(control->IsModified());

    control->SetValue(MakeMediaSetValue({{50, "cat"}, {60, ""}, {70, "dog"}}));
    EXPECT_EQ(control->GetSelection(), 0);
    // The label counts from 1 while the selection counts from 0: selection 0 of three pictures
    // reads "1 of 3".
    EXPECT_EQ(Label(control), wxS("cat - 1 of 3"));
    control->GoNext();
    // The second picture has no name, so the dash goes as well as the name.
    EXPECT_EQ(Label(control), wxS("2 of 3"));
    control->GoLast();
    EXPECT_EQ(Label(control), wxS("dog - 3 of 3"));

    // An empty set after one with pictures: nothing current, whatever was current before.
    control->SetValue(MakeMediaSetValue({}));
    EXPECT_EQ(control->GetSelection(), -1);
    EXPECT_EQ(Label(control), wxString());

    wxMediaSetCtrl* single = Make(wxMEDIASET_SINGLE);
    single->SetValue(MakeMediaSetValue({{50, "cat"}}));
    EXPECT_EQ(Label(single), wxS("cat"));
}

// Walks through a null value, an empty set and a set of three, comparing menu and buttons at each
// stage. Paste is checked only where it must be off, since with a current picture it depends on
// what the clipboard holds.
TEST_F(MediaSetCtrlTest, CommandsAreEnabledByTheValue)
{
    ScriptedMediaSetCtrl* control = Make();
    // Given no answers, because no dialog should appear; the count at the end of the test confirms
    // it.
    qmDialogAnswerer answerer;
    // Null value: only "View Images", which does nothing; a click on the display does nothing.
    control->SetValue(wxVariant());
    for (int id : std::initializer_list<int>{ID_MEDIASET_OPEN_IMAGE, ID_MEDIASET_ADD_IMAGE, ID_MEDIASET_DELETE_IMAGE, wxID_COPY, wxID_PASTE})
        EXPECT_FALSE(MenuEnabled(control, id)) << id;
    EXPECT_TRUE(MenuEnabled(control, ID_MEDIASET_VIEW_IMAGES));
    EXPECT_EQ(ButtonsEnabled(control), std::vector<bool>(7, false));
    control->ViewImages();
    EXPECT_EQ(control->browserRuns, 0);
    // A usable file is set up first, so a click that did reach the chooser would have a picture to
    // add and the value would no longer be null.
    control->chosenFile = WritePicture(wxS("cat.png"), 50, 40, wxBITMAP_TYPE_PNG);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    control->GetDisplayWindow()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(control->GetValue().IsNull());

    // Empty set: add and view only; view opens the browser with no pictures.
    control->SetValue(MakeMediaSetValue({}));
    EXPECT_TRUE(MenuEnabled(control, ID_MEDIASET_ADD_IMAGE));
    for (int id : std::initializer_list<int>{ID_MEDIASET_OPEN_IMAGE, ID_MEDIASET_DELETE_IMAGE, wxID_COPY, wxID_PASTE})
        EXPECT_FALSE(MenuEnabled(control, id)) << id;
    // Only the sixth entry, Add, is on: there is nothing to replace, delete or move to.
    EXPECT_EQ(ButtonsEnabled(control), std::vector<bool>({false, false, false, false, false, true, false}));
    control->ViewImages();
    EXPECT_EQ(control->browserRuns, 1);
    EXPECT_EQ(control->browserPictures, 0);

    // Three pictures, the second current: everything.
    control->SetValue(MakeMediaSetValue({{50, "a"}, {50, "b"}, {50, "c"}}));
    control->GoNext();
    // The middle picture is the one position from which both Previous and Next lead somewhere.
    EXPECT_EQ(ButtonsEnabled(control), std::vector<bool>(7, true));
    for (int id : std::initializer_list<int>{ID_MEDIASET_OPEN_IMAGE, ID_MEDIASET_ADD_IMAGE, ID_MEDIASET_DELETE_IMAGE, wxID_COPY})
        EXPECT_TRUE(MenuEnabled(control, id)) << id;
    control->GoLast();
    // On the last picture only Next, the fourth entry, goes off; the Last button stays on.
    EXPECT_EQ(ButtonsEnabled(control), std::vector<bool>({true, true, true, false, true, true, true}));
    EXPECT_EQ(answerer.GetShownCount(), 0u);
}

TEST_F(MediaSetCtrlTest, AddingThroughTheChooserStoresAJpegNamedAfterTheFile)
{
    const wxString cat = WritePicture(wxS("cat.png"), 50, 40, wxBITMAP_TYPE_PNG);
    // A plain control rather than Make()'s scripted one, so that the real chooser dialog opens.
    // The validator is therefore attached by hand.
    wxMediaSetCtrl* control = new wxMediaSetCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 260),
                                                 wxMEDIASET_BUTTONS);
    control->SetValidator(MediaSetTestValidator(&m_sink));
    control->SetValue(MakeMediaSetValue({}));

    qmDialogAnswerer answerer;
    // Queued before the click, because the event is processed at once and returns only when the
    // dialog has been closed.
    answerer.Answer([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        if (!chooser)
            return wxID_CANCEL;
        chooser->SelectFile(cat);
        return wxID_OK;
    });
    // Clicking the empty display opens the chooser.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    control->GetDisplayWindow()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("Image Browser"));

    ASSERT_EQ(control->GetObjectCount(), 1);
    EXPECT_EQ(control->GetSelection(), 0);
    EXPECT_EQ(MediaSetPictureName(control, 0), wxS("cat"));
    EXPECT_EQ(Label(control), wxS("cat - 1 of 1"));
    wxObjectSetVariant set(&control->GetValue());
    const wxImageBlock* block = set.GetObjectPropertyImageBlock(0, wxS("image"));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetImageType(), wxBITMAP_TYPE_JPEG);
    // Guards the read of the first byte below. A PNG would begin with 0x89, so 0xFF shows that the
    // picture was encoded anew.
    ASSERT_GE(block->GetDataSize(), 2u);
    EXPECT_EQ(block->GetData()[0], 0xFF); // JPEG bytes, not the PNG file's
    EXPECT_EQ(wxMediaSetCtrl::sm_lastImageFile, cat);
    // The edit reached the record through the validator.
    EXPECT_EQ(m_sink.transfers, 1);
    EXPECT_EQ(wxGetMediaSetPictureCount(m_sink.written), 1);
    EXPECT_FALSE(control->IsModified());

    // A second control's chooser opens at the file chosen in the first.
    wxMediaSetCtrl* other = new wxMediaSetCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 260), 0);
    // An empty set rather than the null value of a new control, since AddObject() needs a set to
    // add to.
    other->SetValue(MakeMediaSetValue({}));
    wxString preset;
    answerer.Answer([&](wxDialog* dialog) {
        // Notes the file the chooser already has selected before anything is picked, then cancels,
        // so the set stays empty.
        if (auto* chooser = wxDynamicCast(dialog, wxCachedImageBrowserDialog))
            preset = chooser->GetSelectedFilename();
        return wxID_CANCEL;
    });
    other->AddObject();
    EXPECT_EQ(preset, cat);
    EXPECT_EQ(other->GetObjectCount(), 0);
}

TEST_F(MediaSetCtrlTest, AFileOfNoPictureTypeIsRefusedWithAMessage)
{
    ScriptedMediaSetCtrl* control = Make(wxMEDIASET_SINGLE);
    control->SetValue(MakeMediaSetValue({}));
    control->chosenFile = m_dir.Write(wxS("notes.txt"), "not a picture");
    // A made-up path that the refused file must not replace; only an accepted picture is
    // remembered as the last one.
    wxMediaSetCtrl::sm_lastImageFile = wxS("/somewhere/last.png");
    qmDialogAnswerer answerer;
    // The single answer is for the message box. The chooser is scripted and takes none.
    answerer.Answer(wxID_OK);
    control->AddObject();
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, wxS("Unknown image type."));
    EXPECT_EQ(answerer.GetShown()[0].title, wxS("Image Selection"));
    EXPECT_EQ(control->GetObjectCount(), 0);
    EXPECT_FALSE(control->IsModified());
    EXPECT_EQ(m_sink.transfers, 0);
    EXPECT_EQ(wxMediaSetCtrl::sm_lastImageFile, wxS("/somewhere/last.png"));

    // In single mode the label is the name alone.
    control->chosenFile = WritePicture(wxS("cat.png"), 50, 40, wxBITMAP_TYPE_PNG);
    // The same control still accepts a picture after the refusal.
    control->AddObject();
    EXPECT_EQ(Label(control), wxS("cat"));
}

TEST_F(MediaSetCtrlTest, DeletingAndReplacing)
{
    ScriptedMediaSetCtrl* control = Make();
    control->SetValue(MakeMediaSetValue({{50, "a"}, {60, "b"}, {70, "c"}}));
    control->GoLast();
    control->DeleteObject();
    // After a delete the first picture becomes current, not the neighbour: removing "c" at index 2
    // shows "a", not "b".
    EXPECT_EQ(control->GetSelection(), 0);
    EXPECT_EQ(Label(control), wxS("a - 1 of 2"));
    EXPECT_EQ(m_sink.transfers, 1);
    EXPECT_EQ(wxGetMediaSetPictureCount(m_sink.written), 2);

    control->SetValue(MakeMediaSetValue({{50, "only"}}));
    control->DeleteObject();
    EXPECT_EQ(control->GetSelection(), -1);
    EXPECT_EQ(Label(control), wxString());
    // Deleting the only picture leaves an empty set, with nothing selected.
    EXPECT_EQ(control->GetObjectCount(), 0);

    // Kept outside the control as the reference for the untouched pictures.
    const wxVariant before = MakeMediaSetValue({{50, "a"}, {60, "b"}, {70, "c"}});
    control->SetValue(before);
    control->GoNext();
    control->chosenFile = WritePicture(wxS("new.jpg"), 33, 22, wxBITMAP_TYPE_JPEG);
    // Acts on the current picture, index 1 after GoNext(). The new 33 x 22 size matches none of
    // the loaded pictures, which are all 40 high.
    control->ReplaceImage();
    wxObjectSetVariant set(&control->GetValue());
    // The wrapper takes a pointer to a non-const variant; the set is only read through it here.
    wxObjectSetVariant old(const_cast<wxVariant*>(&before));
    // Still three, so the picture was replaced in its place and not appended.
    ASSERT_EQ(set.GetCount(), 3);
    EXPECT_EQ(MediaSetPictureName(control, 1), wxS("new"));
    // Called for its effect on the set; the result is dropped and the size is then read from the
    // picture property.
    set.GetObjectPropertyImage(1, wxS("image"), true);
    EXPECT_EQ(set.GetObjectPropertyPicture(1, wxS("image"))->GetSize(), wxSize(33, 22));
    // Whole objects are compared, names and image data included, so a replacement that touched a
    // neighbour would show.
    for (int i : {0, 2})
        EXPECT_TRUE(wxVariantsDeepEqual(*set.GetObject(i), *old.GetObject(i))) << i;
    EXPECT_FALSE(control->IsModified());
}

TEST_F(MediaSetCtrlTest, PicturesAreFittedIntoTheDisplay)
{
    const wxSize client(300, 200);
    // The rectangle is the picture with 2 pixels added on every side, centred: 50 x 40 grows to 54
    // x 44, placed at (300 - 54) / 2 = 123 and (200 - 44) / 2 = 78.
    EXPECT_EQ(wxMediaSetDisplayWindow::FitPictureRect(client, wxSize(50, 40)), wxRect(123, 78, 54, 44));
    // Too large, so it is scaled into the area less the border. The height of 196 decides: at 3:2
    // that gives 294 x 196, or 298 x 200 with the border, and x = (300 - 298) / 2 = 1.
    EXPECT_EQ(wxMediaSetDisplayWindow::FitPictureRect(client, wxSize(600, 400)), wxRect(1, 0, 298, 200));
    // Only a picture larger than the whole area is scaled.
    EXPECT_EQ(wxMediaSetDisplayWindow::FitPictureRect(client, wxSize(298, 198)), wxRect(0, 0, 302, 202));

    wxMediaSetCtrl* control = Make();
    wxMediaSetDisplayWindow* display = control->GetDisplayWindow();
    control->SetValue(MakeMediaSetValue({{50, "small"}}));
    // Done after SetValue(), whose layout would otherwise replace this size. The assertion that
    // follows makes sure the numbers below start from exactly 300 x 200.
    display->SetClientSize(client);
    ASSERT_EQ(display->GetClientSize(), client);
    wxRect rect;
    EXPECT_TRUE(display->GetPictureRect(rect));
    EXPECT_EQ(rect, wxRect(123, 78, 54, 44));

    control->SetValue(wxVariant());
    display->SetClientSize(client); // loading a value lays the control out again
    // Without a picture the function returns false but still fills the rectangle, with the whole
    // client area.
    EXPECT_FALSE(display->GetPictureRect(rect));
    EXPECT_EQ(rect, wxRect(wxPoint(0, 0), client));

    // The scaled bitmap is made by painting, kept at the drawn size and dropped with the value.
    control->SetValue(MakeMediaSetValue({{50, "small"}}));
    m_frame->Show();
    display->Refresh();
    // Painting happens only when events are handled on a shown window, so events are pumped until
    // the bitmap appears. The limit of 100 rounds turns a missing paint into a failure instead of
    // a hang.
    for (int i = 0; i < 100 && !display->GetCachedBitmap().IsOk(); ++i)
        wxYield();
    ASSERT_TRUE(display->GetCachedBitmap().IsOk());
    // The drawn size leaves out the 2 pixel border that GetPictureRect() includes.
    EXPECT_EQ(display->GetCachedBitmap().GetSize(), wxSize(50, 40));
    control->SetValue(wxVariant());
    EXPECT_FALSE(display->GetCachedBitmap().IsOk());
}

TEST_F(MediaSetCtrlTest, ABitmapCopiedAndPastedIsStoredAsJpeg)
{
    ScriptedMediaSetCtrl* control = Make();
    // The X clipboard is shared with whatever else runs on the display, so a round trip another program
    // interrupted is tried again (a bounded number of times).
    wxObjectSetVariant set(&control->GetValue());
    bool pasted = false;
    for (int attempt = 0; attempt < 5 && !pasted; ++attempt)
    {
        // Reloading for each attempt puts the 70 wide picture back at index 1, so a size of 50 x
        // 40 found there later can only come from this attempt's paste. set was bound earlier and
        // relies on the control keeping its value in the same object.
        control->SetValue(MakeMediaSetValue({{50, "a"}, {70, "b"}}));
        control->Copy();
        qmTestSettleClipboardState();
        // A lost clipboard uses up one of the five attempts.
        if (!control->CanPaste())
            continue;
        // Copying took picture 0; moving on first makes the paste land on a different picture,
        // where its effect is visible.
        control->GoNext();
        control->Paste();
        set.GetObjectPropertyImage(1, wxS("image"), true);
        pasted = set.GetObjectPropertyPicture(1, wxS("image"))->GetSize() == wxSize(50, 40);
    }
    ASSERT_TRUE(pasted);
    // At least one, not exactly one, since an attempt that has to be repeated may already have
    // transferred its paste.
    EXPECT_GE(m_sink.transfers, 1);
    const wxImageBlock* block = set.GetObjectPropertyImageBlock(1, wxS("image"));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetImageType(), wxBITMAP_TYPE_JPEG);
    // Pasting changes the image but keeps the name, unlike ReplaceImage(), which renames the
    // picture after its file.
    EXPECT_EQ(MediaSetPictureName(control, 1), wxS("b"));

    // A clipboard someone else holds open is left to them.
    ASSERT_TRUE(wxTheClipboard->Open());
    // The test itself holds the clipboard open here. Copy() has to give up without closing it, as
    // the next check shows.
    control->Copy();
    EXPECT_TRUE(wxTheClipboard->IsOpened());
    EXPECT_FALSE(control->CanPaste());
    wxTheClipboard->Close();
    // Empties the clipboard so that no later test finds this picture in it.
    wxTheClipboard->Clear();
}

TEST_F(MediaSetCtrlTest, TheBrowserShowsTheSetFromACopyOfTheValue)
{
    wxVariant value = MakeMediaSetValue({{600, "wide"}, {50, "small"}});
    // The second picture is taken out and an object without any properties put in its place, so
    // index 1 exists and is counted but has no image to show.
    wxObjectSetVariant(&value).RemoveObject(1);
    {
        wxVariant* bare = new wxVariant;
        bare->NullList();
        wxObjectSetVariant(&value).AddObject(bare);
    }
    auto* browser = new wxMediaSetPictureBrowser(m_frame, wxID_ANY, wxS("Image Browser"), wxDefaultPosition,
                                                 wxSize(400, 300));
    browser->SetValue(value);
    EXPECT_TRUE(browser->StartBrowsing());
    EXPECT_EQ(browser->GetPictureCount(), 2);
    // The pictures come from the value, so the list of files that a browser can also work from
    // stays empty.
    EXPECT_TRUE(browser->GetFiles().empty());
    // The picture shown is the first one, shrunk to the window (a resize may since have emptied the cache).
    const wxBitmap& shown = browser->GetPictureWindow()->GetPicture();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_LT(shown.GetWidth(), 600);
    // The same integer division on both sides of the scaling: a 600 x 40 picture shown 360 wide
    // has to be 360 * 40 / 600 = 24 high.
    EXPECT_EQ(shown.GetWidth() * 40 / 600, shown.GetHeight()) << "proportions kept";
    // A picture without an "image" fails and the window keeps what it showed.
    EXPECT_FALSE(browser->ShowPicture(1, 0));
    // Help does nothing; the loop ends as any browser's does.
    wxCommandEvent help(wxEVT_BUTTON, wxPictureBrowser::ID_PICTURE_BROWSER_HELP);
    browser->GetEventHandler()->ProcessEvent(help);
    // Queued before ShowModal(), which blocks: the call runs inside the modal loop and ends it,
    // and its code becomes the return value.
    browser->CallAfter([] { wxPictureBrowser::EndBrowsing(5101); });
    EXPECT_EQ(browser->ShowModal(), 5101);
    browser->Destroy();

    // The control opens it over a copy of its value and waits for it to close.
    wxMediaSetCtrl* control = new wxMediaSetCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 260), 0);
    control->SetValue(value);
    // ViewImages() on this unscripted control runs the real browser and waits, so the call that
    // ends it has to be queued first.
    m_frame->CallAfter([] { wxPictureBrowser::EndBrowsing(5101); });
    control->ViewImages();
    EXPECT_FALSE(wxPictureBrowser::IsBrowsing());
    EXPECT_EQ(control->GetObjectCount(), 2);
    // Looking at pictures is no edit, so the control must not ask to be written back.
    EXPECT_FALSE(control->IsModified());
}

TEST(MediaSetBrowserPictures, LoadsFromTheValue)
{
    wxVariant value = MakeMediaSetValue({{50, "a"}, {60, ""}});
    // Puts a string where the image belongs. The object still counts, but has no picture to load.
    wxObjectSetVariant(&value).SetObjectPropertyString(1, wxS("image"), wxS("not a picture"));
    EXPECT_EQ(wxGetMediaSetPictureCount(value), 2);
    EXPECT_EQ(wxGetMediaSetPictureCount(wxVariant()), 0);
    wxImage image;
    // Starts as true so that the check below proves the load sets it.
    bool invalid = true;
    EXPECT_TRUE(wxLoadMediaSetPicture(value, 0, image, invalid));
    EXPECT_FALSE(invalid);
    EXPECT_EQ(image.GetSize(), wxSize(50, 40));
    // No picture property: the image stays as it was.
    EXPECT_FALSE(wxLoadMediaSetPicture(value, 1, image, invalid));
    // Still the size of picture 0; the second picture was 60 wide, so nothing of it was taken.
    EXPECT_EQ(image.GetSize(), wxSize(50, 40));
}
