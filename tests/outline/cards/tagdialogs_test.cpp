/*
 * Exercises the tag editor, its icon import and removal, and the search options dialog, against a
 * throwaway data folder. The fixture points XDG_DATA_HOME at a temporary folder, writes one icon
 * there and loads it into the process-wide icon manager, so tests start with one icon, "Star", and
 * one tag, "Love". Dialogs are never run modally by the tests, so values are moved with explicit
 * transfer calls and buttons are clicked in code. Boxes opened by a click take the answers queued
 * beforehand. Results are checked in the tag, the icon manager, the list box and on disk.
 */
#include "outline/cards/tageditordialog.h"

#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/colourswatch.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/taglistboxes.h"
#include "outline/cards/tagsearchoptionsdialog.h"
#include "outline/model/cardtags.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// The application's settings, a configuration store and a user data folder of the test's own.
class TagDialogsHost : public qmSettingsHost
{
public:
    // Installs itself as the settings host for as long as it lives and remembers the one it
    // displaced. The destructor puts that one back, so nested hosts have to go in reverse order of
    // creation.
    TagDialogsHost() { m_previous = qmSetSettingsHost(this); }
    ~TagDialogsHost() override { qmSetSettingsHost(m_previous); }
    // The method is const but hands out a pointer that can be written through, so the cast lets
    // callers change m_settings. The tests also reach that member directly to prepare and read
    // values.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }
    qmSettings m_settings;

private:
    qmSettingsHost* m_previous;
};

// Saves an 8 by 8 picture of one colour. wxImage can write a type when its handler is registered,
// and a failure is reported with the path.
void WritePicture(const wxString& path, wxBitmapType type)
{
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), 30, 90, 200);
    ASSERT_TRUE(image.SaveFile(path, type)) << path;
}

class TagDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty stream gives a configuration held in memory, so no stored settings of the user
        // can leak into the tests.
        wxStringInputStream input(wxString{});
        manager.SetConfig(new wxFileConfig(input), true);
        iconFolder = qmIconManager::GetIconFolder();
        // Guards the user's own files: the tests below delete icons and even the whole icon
        // folder, so setup stops unless that folder lies inside the temporary one.
        ASSERT_TRUE(iconFolder.StartsWith(data.Path())) << iconFolder;
        ASSERT_TRUE(wxFileName::Mkdir(iconFolder, 0700, wxPATH_MKDIR_FULL));
        // The picture has to be on disk before the folders are loaded. Its icon name comes from
        // the file name with a capital first letter: star.png becomes "Star".
        WritePicture(iconFolder + wxT("/star.png"), wxBITMAP_TYPE_PNG);
        qmGetIconManager().LoadFromFolders(wxEmptyString, iconFolder);

        qmCardTag* love = new qmCardTag;
        love->SetName(wxT("Love"));
        // The single entry, at index 0; the name checks later use that index to stand for editing
        // this very tag.
        tags.AddTag(love);

        frame = new wxFrame(nullptr, wxID_ANY, wxT("tags"));
        frame->Show();
    }
    void TearDown() override
    {
        // The icon manager is shared by the whole process, so icons left in it would change the
        // counts of the next test.
        qmGetIconManager().Clear();
        // Deleted directly instead of through Destroy, which postpones the deletion of a top-level
        // window to idle time; the frame is then gone before the fixture's members are.
        delete frame;
    }

    // An editor of the tag (index -1 for a new one) with its values in the controls.
    std::unique_ptr<qmTagEditorDialog> OpenEditor(qmCardTag& tag, int index)
    {
        // The dialog gets the address of the caller's tag, so the tag must outlive it. The tests
        // declare the tag first for that reason: locals are destroyed in reverse order.
        auto dialog = std::make_unique<qmTagEditorDialog>(&tags, index, &tag, frame);
        // wxWidgets fills controls when a dialog is initialised on showing. This one is not shown,
        // so the transfer is made by hand.
        dialog->TransferDataToWindow();
        return dialog;
    }
    // Gives null when the id is missing or belongs to another class of control, and the callers
    // use the result without checking it.
    template <class T> static T* Control(wxWindow* dialog, int id) { return wxDynamicCast(dialog->FindWindow(id), T); }

    // The order of these members matters. The variable takes its value from the folder, so the
    // folder is created before it and removed after it; both are in place before SetUp asks for
    // the icon folder.
    qmTempDir data;
    qmScopedEnv dataHome{wxT("XDG_DATA_HOME"), data.Path()};
    TagDialogsHost host;
    pmProjectManager manager;
    wxString iconFolder;
    qmCardTagList tags;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(TagDialogs, EditorControlsCarryTheirIdsLabelsAndEnabling)
{
    qmCardTag tag;
    auto dialog = OpenEditor(tag, -1);
    EXPECT_EQ(qmTagEditorDialog::ID_TAG_EDITOR_DIALOG, dialog->GetId());
    EXPECT_EQ(wxT("Tag Editor"), dialog->GetTitle());
    const struct
    {
        int id;
        const char* label;
    } labelled[] = {{8752, "Card background &colour:"}, {8754, "Tag &icon:"},      {8756, "&Import Icon"},
                    {8757, "&Remove Icon"},              {8758, "&Set Icon Path"}, {8760, "&Virtual tag search term:"},
                    {8761, "&Options"}};
    for (const auto& entry : labelled)
    {
        wxWindow* window = dialog->FindWindow(entry.id);
        ASSERT_NE(nullptr, window) << entry.id;
        EXPECT_EQ(wxString(entry.label), window->GetLabel()) << entry.id;
    }
    // The button for the icon path exists and has its label, but is kept hidden.
    EXPECT_FALSE(dialog->FindWindow(8758)->IsShown());
    for (int id : {8751, 8753, 8755, 8759})
        EXPECT_NE(nullptr, dialog->FindWindow(id)) << id;

    // The remove button follows the list's selection through update-UI events, so they are forced
    // again after each change of selection.
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(dialog->FindWindow(8757)->IsEnabled()) << "nothing selected to remove";
    dialog->GetIconListCtrl()->SetSelection(0);
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dialog->FindWindow(8757)->IsEnabled());
    for (int id : {8753, 8755, 8759})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << "the check boxes never disable " << id;
}

TEST_F(TagDialogs, EditorTransfersStyleBitsAndTheSelectedIcon)
{
    qmCardTag tag;
    tag.SetName(wxT("Haunted"));
    // 64 belongs to none of the editor's check boxes. It is set to show that the style is rebuilt
    // from the boxes and not merged into the old value.
    tag.SetStyle(qmCARD_TAG_SHOW_ICON | qmCARD_TAG_USE_COLOUR | 64);
    tag.SetColour(*wxRED);
    tag.SetIconName(wxT("Star"));
    auto dialog = OpenEditor(tag, -1);
    EXPECT_EQ(wxT("Haunted"), Control<wxTextCtrl>(dialog.get(), 8751)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(dialog.get(), 8752)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(dialog.get(), 8754)->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>(dialog.get(), 8760)->GetValue());
    EXPECT_EQ(*wxRED, Control<wxColourSwatch>(dialog.get(), 8753)->GetColour());
    // "Star" is the one icon loaded, so finding the tag's icon by name selects entry 0.
    EXPECT_EQ(0, dialog->GetIconListCtrl()->GetSelection());

    // Clearing the colour box keeps the colour; the stray bit goes; the icon name follows the selection.
    Control<wxCheckBox>(dialog.get(), 8752)->SetValue(false);
    Control<wxCheckBox>(dialog.get(), 8760)->SetValue(true);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    // The icon bit stays, the colour bit went with its box, the virtual bit came with its box, and
    // 64 is gone.
    EXPECT_EQ(qmCARD_TAG_SHOW_ICON | qmCARD_TAG_VIRTUAL, tag.GetStyle());
    EXPECT_EQ(*wxRED, tag.GetColour());
    EXPECT_EQ(wxT("Star"), tag.GetIconName());

    dialog->GetIconListCtrl()->SetSelection(wxNOT_FOUND);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(wxString(), tag.GetIconName()) << "icon box on, nothing selected: empty name, flag kept";
    EXPECT_TRUE(tag.GetStyle() & qmCARD_TAG_SHOW_ICON);

    // The reverse of the step before: an icon is selected but its box is off. The name needs both.
    dialog->GetIconListCtrl()->SetSelection(0);
    Control<wxCheckBox>(dialog.get(), 8754)->SetValue(false);
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    EXPECT_EQ(wxString(), tag.GetIconName()) << "a selection without the icon box names no icon";
}

TEST_F(TagDialogs, OkChecksNameSearchTermAndUniquenessInOrder)
{
    // The first row breaks two rules at once, with no name and a virtual tag without a term, and
    // expects the message about the name, so that check comes first. "love" is accepted beside
    // "Love", which makes the comparison of tag names sensitive to case.
    const struct
    {
        const char* name;
        bool isVirtual;
        const char* term;
        int index;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"", true, "", -1, "Please enter a tag name."},
        {"Ghost", true, "", -1, "A virtual tag should have a valid search term."},
        {"Love", false, "", -1, "Sorry, that name is already used."},
        {"Love", false, "", 0, ""}, // its own index is skipped
        {"love", false, "", -1, ""},
        {"Ghost", true, "boo", -1, ""},
    };
    for (const auto& c : cases)
    {
        qmCardTag tag;
        auto dialog = OpenEditor(tag, c.index);
        Control<wxTextCtrl>(dialog.get(), 8751)->SetValue(c.name);
        Control<wxCheckBox>(dialog.get(), 8760)->SetValue(c.isVirtual);
        Control<wxTextCtrl>(dialog.get(), 8759)->SetValue(c.term);
        // Cleared so that wxID_OK afterwards can come from this click alone.
        dialog->SetReturnCode(0);
        qmDialogAnswerer answerer;
        // Queued for accepted rows too; there the shown count of 0 proves that it was not used.
        answerer.Answer(wxID_OK);
        ASSERT_TRUE(qmClickButton(dialog.get(), wxID_OK));
        // OK copies the controls into the tag before it checks them, so a refusal does not undo
        // the entries.
        EXPECT_EQ(wxString(c.name), tag.GetName()) << "the tag holds the entries even when refused";
        if (*c.refusal)
        {
            ASSERT_EQ(1u, answerer.GetShownCount()) << c.name;
            EXPECT_EQ(wxString(c.refusal), answerer.GetShown()[0].message);
            EXPECT_EQ(wxT("Tag Editor"), answerer.GetShown()[0].title);
            EXPECT_NE(wxID_OK, dialog->GetReturnCode());
        }
        else
        {
            EXPECT_EQ(0u, answerer.GetShownCount()) << c.name;
            EXPECT_EQ(wxID_OK, dialog->GetReturnCode()) << c.name;
        }
    }
}

TEST_F(TagDialogs, ImportCopiesNewIconsAndRefusesTakenNames)
{
    qmTempDir pictures;
    // The two file names differ in letter case and extension, so they can lie side by side in the
    // icon folder and still give icon names that are nearly equal.
    const wxString redStar = pictures.File("red star.png");
    const wxString bigRedStar = pictures.File("Red Star.gif");
    WritePicture(redStar, wxBITMAP_TYPE_PNG);
    // A one-pixel GIF: the toolkit writes GIF only from a palette image.
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00"
                       "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;";
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end. The 1 taken off drops the terminator that the compiler adds.
    ASSERT_TRUE(qmWriteFileBytes(bigRedStar, std::string(gif, sizeof(gif) - 1)));
    host.m_settings.m_lastIconImportFolder = pictures.Path();

    qmCardTag tag;
    auto dialog = OpenEditor(tag, -1);
    wxString startFolder;
    // Builds an answer that picks one file. The file is captured by value because the answer runs
    // later, while the start folder is written back to the test by reference.
    const auto chooseFile = [&](const wxString& file) {
        return [&, file](wxDialog* shown) {
            auto* browser = wxDynamicCast(shown, wxCachedImageBrowserDialog);
            if (!browser)
                return int(wxID_CANCEL);
            startFolder = browser->GetFolder();
            browser->SelectFile(file);
            return int(wxID_OK);
        };
    };
    qmDialogAnswerer answerer;
    // Three clicks lead to four boxes: a browser, then a browser and the refusal of the same file,
    // then a browser again. The refusal is therefore at index 2.
    answerer.Answer(chooseFile(redStar));
    answerer.Answer(chooseFile(redStar)).Answer(wxID_OK);
    answerer.Answer(chooseFile(bigRedStar));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_IMPORT_ICON));

    // Both sides go through DirName, so a trailing separator on one of them makes no difference.
    EXPECT_EQ(wxFileName::DirName(pictures.Path()).GetFullPath(), wxFileName::DirName(startFolder).GetFullPath());
    ASSERT_EQ(4u, answerer.GetShownCount());
    EXPECT_EQ(wxT("Add Icons"), answerer.GetShown()[0].title);
    EXPECT_EQ(wxT("Sorry, red star.png already exists in the custom icon folder, not importing."),
              answerer.GetShown()[2].message);
    EXPECT_EQ(wxT("Import Icon"), answerer.GetShown()[2].title);

    qmIconManager& icons = qmGetIconManager();
    // Star from the setup plus the two imports. "Red star" and "Red Star" differ in case and count
    // as two icons.
    ASSERT_EQ(3, icons.GetCount());
    ASSERT_NE(nullptr, icons.FindIcon(wxT("Red star")));
    EXPECT_EQ(iconFolder + wxT("/red star.png"), icons.FindIcon(wxT("Red star"))->GetFileName());
    EXPECT_TRUE(wxFileExists(iconFolder + wxT("/red star.png")));
    EXPECT_TRUE(wxFileExists(iconFolder + wxT("/Red Star.gif")));
    EXPECT_EQ(icons.IndexOf(wxT("Red Star")), dialog->GetIconListCtrl()->GetSelection()) << "the last import";
    EXPECT_EQ(3u, dialog->GetIconListCtrl()->GetItemCount());
    EXPECT_FALSE(tag.GetStyle() & qmCARD_TAG_SHOW_ICON) << "importing does not tick the icon box";
}

TEST_F(TagDialogs, ImportSkipsNonPicturesReportsFailedCopiesAndRemembersTheFolderOnCancel)
{
    qmTempDir pictures;
    const wxString moon = pictures.File("moon.png");
    WritePicture(moon, wxBITMAP_TYPE_PNG);
    const wxString notes = pictures.Write("notes.txt", "x");

    qmCardTag tag;
    auto dialog = OpenEditor(tag, -1);
    {
        qmDialogAnswerer answerer;
        // Moves the browser to the pictures folder and then cancels. The folder is expected to be
        // remembered all the same, although nothing was imported.
        answerer.Answer([&](wxDialog* shown) {
            if (auto* browser = wxDynamicCast(shown, wxCachedImageBrowserDialog))
                browser->SelectFile(pictures.Path());
            return int(wxID_CANCEL);
        });
        ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_IMPORT_ICON));
        EXPECT_EQ(1u, answerer.GetShownCount());
    }
    EXPECT_EQ(wxFileName::DirName(pictures.Path()).GetFullPath(),
              wxFileName::DirName(host.m_settings.m_lastIconImportFolder).GetFullPath());

    // With the target folder gone, a real picture cannot be copied, which forces the failure
    // message.
    ASSERT_TRUE(wxFileName::Rmdir(iconFolder, wxPATH_RMDIR_RECURSIVE));
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    wxArrayString files;
    files.Add(notes);
    files.Add(moon);
    // The result counts imported icons: one file was skipped and the other failed, so it is 0.
    EXPECT_EQ(0, dialog->ImportIconFiles(files));
    ASSERT_EQ(1u, answerer.GetShownCount()) << "the text file is skipped without a word";
    EXPECT_EQ(wxString::Format(wxT("Sorry, could not copy moon.png to %s."), iconFolder),
              answerer.GetShown()[0].message);
    EXPECT_EQ(nullptr, qmGetIconManager().FindIcon(wxT("Moon")));

    // A file named as a picture that holds none is refused and named, not listed as an empty icon.
    ASSERT_TRUE(wxFileName::Mkdir(iconFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString fake = pictures.Write("fake.png", "not a picture");
    files.clear();
    files.Add(fake);
    files.Add(moon);
    // A fresh answerer, so its count covers the second import alone.
    qmDialogAnswerer told;
    told.Answer(wxID_OK);
    // A refused file does not stop the batch: fake.png is turned down and moon.png after it is
    // still imported, which gives 1.
    EXPECT_EQ(1, dialog->ImportIconFiles(files));
    ASSERT_EQ(1u, told.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, told.GetShown()[0].message.Find(fake)) << told.GetShown()[0].message;
    EXPECT_EQ(nullptr, qmGetIconManager().FindIcon(wxT("Fake")));
    EXPECT_FALSE(wxFileExists(iconFolder + wxT("/fake.png")));
    EXPECT_NE(nullptr, qmGetIconManager().FindIcon(wxT("Moon")));
}

TEST_F(TagDialogs, RemovingAnIconAsksThenDeletesItsFile)
{
    qmCardTag tag;
    auto dialog = OpenEditor(tag, -1);
    qmIconHtmlListBox* list = dialog->GetIconListCtrl();
    const wxString file = iconFolder + wxT("/star.png");
    list->SetSelection(0);
    // Ticked so that the end of the test can show that removal also forgets the tick and not just
    // the row.
    list->SetChecked(wxT("Star"), true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_REMOVE_ICON));
        ASSERT_EQ(1u, answerer.GetShownCount());
        // The question names the full path of the file, since agreeing deletes it from disk.
        EXPECT_EQ(wxString::Format(wxT("Delete icon %s?\nIt will be permanently removed from your disk."), file),
                  answerer.GetShown()[0].message);
        EXPECT_EQ(wxT("Delete Icon"), answerer.GetShown()[0].title);
    }
    EXPECT_TRUE(wxFileExists(file));
    EXPECT_EQ(1, qmGetIconManager().GetCount());

    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_REMOVE_ICON));
    // One yes has to clear four places: the file, the icon manager, the rows of the list and the
    // tick.
    EXPECT_FALSE(wxFileExists(file));
    EXPECT_EQ(0, qmGetIconManager().GetCount());
    EXPECT_EQ(0u, list->GetItemCount());
    EXPECT_FALSE(list->IsChecked(wxT("Star")));
}

TEST_F(TagDialogs, SearchOptionsWordKeepsExactlyTheTickedBits)
{
    // The dialog has eight boxes, worth 1 to 128 and 255 together. In 127 | 256 | 1024 the two
    // high bits have no box and are dropped, which leaves 127, while 64 | 128 comes back whole as
    // 192.
    const struct
    {
        int in;
        int out;
    } cases[] = {{127, 127}, {127 | 256 | 1024, 127}, {255, 255}, {0, 0}, {64 | 128, 192}};
    for (const auto& c : cases)
    {
        qmTagSearchOptionsDialog dialog(c.in, frame);
        ASSERT_TRUE(dialog.TransferDataToWindow());
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(c.out, dialog.GetFlags()) << c.in;
    }

    qmTagSearchOptionsDialog dialog(127, frame);
    EXPECT_EQ(qmTagSearchOptionsDialog::ID_TAG_SEARCH_OPTIONS_DIALOG, dialog.GetId());
    EXPECT_EQ(wxT("Tag Search Options"), dialog.GetTitle());
    dialog.TransferDataToWindow();
    // Listed by bit and not by id: 8805 stands after 8806 because it is at index 5, which is 32.
    // Index 7, id 8809, is 128.
    const int ids[] = {8801, 8802, 8803, 8804, 8806, 8805, 8807, 8809};
    // 127 is the sum of the seven lowest bits, so the first seven boxes are ticked and the eighth
    // is not.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i < 7, Control<wxCheckBox>(&dialog, ids[i])->GetValue()) << ids[i];
    for (int id : ids)
        Control<wxCheckBox>(&dialog, id)->SetValue(false);
    Control<wxCheckBox>(&dialog, 8805)->SetValue(true);
    Control<wxCheckBox>(&dialog, 8809)->SetValue(true);
    dialog.TransferDataFromWindow();
    EXPECT_EQ(32 | 128, dialog.GetFlags());
}

TEST_F(TagDialogs, OptionsButtonStoresTheWordOnlyOnOk)
{
    qmCardTag tag;
    auto dialog = OpenEditor(tag, -1);
    const auto untickMatchCase = [](wxDialog* shown) {
        auto* options = wxDynamicCast(shown, qmTagSearchOptionsDialog);
        if (!options)
            return int(wxID_CANCEL);
        // The controls are filled before the box is changed, or the later transfer could read
        // unset boxes. The transfer back puts the change into the dialog's flags, which the editor
        // reads after OK.
        options->TransferDataToWindow();
        wxDynamicCast(options->FindWindow(8807), wxCheckBox)->SetValue(false);
        options->TransferDataFromWindow();
        return int(wxID_OK);
    };
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_CANCEL).Answer(untickMatchCase);
    ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_SEARCH_OPTIONS));
    // The first answer cancels, so the tag keeps the 127 it started with.
    EXPECT_EQ(127, tag.GetSearchOptions());
    ASSERT_TRUE(qmClickButton(dialog.get(), qmTagEditorDialog::ID_TAG_EDITOR_SEARCH_OPTIONS));
    // Box 8807 is worth 64, and 127 - 64 = 63. The tag has the new value as soon as the options
    // box is accepted, before the editor's own OK.
    EXPECT_EQ(63, tag.GetSearchOptions());
    EXPECT_EQ(wxT("Tag Search Options"), answerer.GetShown()[1].title);
}

TEST_F(TagDialogs, SavedSettingsCarryTheIconList)
{
    wxStringInputStream empty(wxString{});
    wxFileConfig config(empty);
    // No icon was put into these settings, so the list that is saved comes from the icon manager
    // filled in the setup.
    ASSERT_TRUE(host.m_settings.Save(config));
    // The default of -1 tells a missing key from a stored count of 0. The entries themselves are
    // numbered from 0.
    EXPECT_EQ(1, config.ReadLong("Icons/Count", -1));
    EXPECT_EQ(wxT("Star"), config.Read("Icons/Name0"));
    EXPECT_EQ(iconFolder + wxT("/star.png"), config.Read("Icons/Filename0"));
}
