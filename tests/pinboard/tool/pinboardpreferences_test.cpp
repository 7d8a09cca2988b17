// The "Pinboards" page of the preferences dialog over a real pinboard window in a main window: the
// general switches on the settings and the store, the look of new pinboards or of the open one, and the
// word lists of the window, driven through the controls' events and answered dialogs.
#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardinstall.h"
#include "pinboard/tool/pinboardpreferences.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordlist.h"
#include "pinboard/tool/wordlistpage.h"
#include "preferences/preferencesdialog.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"

#include "../../preferences/preferencestesthost.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cshelp.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

namespace
{
// A main window holding the pinboard tool's window, as the program's main window holds it in its page.
class PinboardPreferencesFrame : public qmPreferencesTestFrame
{
public:
    // The member's nullptr initialiser runs before this body, so the window assigned here is the
    // value that stays.
    PinboardPreferencesFrame() { pinboard = new qmPinboardWindow(nullptr, this); }
    wxWindow* GetPinboardWindow() const override { return pinboard; }
    qmPinboardWindow* pinboard = nullptr;
};

// The shared setup makes no window. A test calls ShowPinboard first when it needs the main window,
// then OpenDialog, and ends with PressOk or a click on Cancel. Leaving out ShowPinboard is itself
// a case: the dialog then opens with a null frame and finds no pinboard window.
class PinboardPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path goes in before the next line asks the host for its store, so that the settings
        // are read from the temporary folder.
        host.settingsFile = dir.File("settings.cnf");
        host.settings.Load(host.Store());
        // These two values are set after Load, which could otherwise replace them with what it
        // reads.
        host.settings.m_pinboardAutoSave = true;
        host.settings.m_documentDir = dir.Path();
        qmInstallPinboardTool(true);
    }
    void TearDown() override
    {
        // The dialog goes before the frame it was opened on. A test that destroys the dialog
        // itself must also reset the pointer to null, or it would be destroyed a second time here.
        if (dialog)
            dialog->Destroy();
        if (frame)
        {
            // The manager lets go of the frame before the frame is destroyed, so it holds no
            // pointer to a window that is going away.
            host.manager.SetFrame(nullptr);
            frame->Destroy();
        }
        // Destroy on a top-level window only queues the deletion. The windows are settled here so
        // that they are gone while the pinboard tool is still installed.
        qmSettleWindows();
        qmInstallPinboardTool(false);
    }
    // The main window with its pinboard window (and an open pinboard when asked).
    qmPinboardDocument* ShowPinboard(bool withDocument)
    {
        frame = new PinboardPreferencesFrame;
        host.manager.SetFrame(frame);
        frame->SetClientSize(700, 500);
        frame->Show();
        qmSettleWindows();
        if (!withDocument)
            return nullptr;
        // The temporary folder starts without this file, so the true lets the window create the
        // pinboard instead of reporting a missing one.
        qmPinboardDocument* document = frame->pinboard->OpenPinboardFile(dir.File("board.qmp"), true);
        // Creating the board may leave it marked as changed. Clearing the mark here means that a
        // later IsModified answers for what the dialog did.
        if (document)
            document->Modify(false);
        return document;
    }
    // The dialog as ShowModal starts it, on the Pinboards page.
    qmPinboardSettingsPage* OpenDialog()
    {
        // The dialog is not run modally, so the test keeps control and can work the controls
        // itself. The frame is null when ShowPinboard was not called.
        dialog = new qmSettingsDialog(nullptr, frame);
        dialog->SelectPage("Pinboards");
        // InitDialog sends the event on which a wxWidgets dialog transfers its data to the
        // controls. Settings a test wants to see on the page must therefore be in place before
        // OpenDialog.
        dialog->InitDialog();
        return wxDynamicCast(dialog->GetBookCtrl()->GetCurrentPage(), qmPinboardSettingsPage);
    }
    // OK as the dialog does it: validate, then every page's transfer.
    void PressOk() { ASSERT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow()); }
    // An ASSERT inside a helper leaves the helper and not the test, so after a failed click the
    // test records the failure and runs on.
    void Click(wxWindow* page, int id) { ASSERT_TRUE(qmClickButton(page, id)); }
    // Asks the update handler directly instead of waiting for idle time, and does not look at the
    // control's own state. A handler that calls Enable(false) gives false; a control for which no
    // handler sets the state counts as enabled.
    static bool Enabled(wxWindow* control)
    {
        wxUpdateUIEvent event(control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }
    // SetValue changes a wxRadioButton without sending an event, so the event is sent by hand. The
    // value is set first because the handler may read the button's new state.
    static void SelectRadio(wxRadioButton* button)
    {
        button->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        event.SetInt(1);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // FindWindow searches all levels below the given window, so the whole dialog can be passed as
    // well as a single page. A control that is absent or of another class is reported with its id,
    // and null is returned.
    template <class T> static T* Control(wxWindow* page, int id)
    {
        T* control = wxDynamicCast(page->FindWindow(id), T);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // Declared before the host so that it is destroyed after it: the host's settings file lies in
    // this folder.
    qmTempDir dir;
    qmPreferencesTestHost host;
    PinboardPreferencesFrame* frame = nullptr;
    // Null whenever no dialog is open; TearDown relies on that.
    qmSettingsDialog* dialog = nullptr;
};

using General = qmPinboardGeneralSettingsPage;
using Appearance = qmPinboardAppearanceSettingsPage;
using Lists = wtWordListSettingsDialog;

// A snapshot of what the General tab shows, read from the controls and not from the settings, so a
// test can tell a wrong display from a wrong stored value.
struct GeneralValues
{
    bool autoSave;
    int duration;
    bool saveOnExit;
    bool dragToScroll;
    int maximum;
    // 0 for never, 1 for always, 2 for ask, the same numbers the store keeps under
    // Pinboard/ScalePictureMode; -1 when no button is set.
    int mode;
};

GeneralValues ShownGeneralValues(General* page)
{
    GeneralValues shown{};
    shown.autoSave = wxDynamicCast(page->FindWindow(General::ID_AUTO_SAVE), wxCheckBox)->GetValue();
    shown.duration = wxDynamicCast(page->FindWindow(General::ID_AUTO_SAVE_DURATION), wxSpinCtrl)->GetValue();
    shown.saveOnExit = wxDynamicCast(page->FindWindow(General::ID_SAVE_ON_EXIT), wxCheckBox)->GetValue();
    shown.dragToScroll = wxDynamicCast(page->FindWindow(General::ID_DRAG_TO_SCROLL), wxCheckBox)->GetValue();
    shown.maximum = wxDynamicCast(page->FindWindow(General::ID_SCALE_PICTURE_MAX), wxSpinCtrl)->GetValue();
    shown.mode = -1;
    // The position in this array is the mode's number, so the order matters: with ID_SCALE_ASK
    // set, the loop ends with mode 2.
    const int modes[] = {General::ID_SCALE_NEVER, General::ID_SCALE_ALWAYS, General::ID_SCALE_ASK};
    for (int value = 0; value < 3; ++value)
        if (wxDynamicCast(page->FindWindow(modes[value]), wxRadioButton)->GetValue())
            shown.mode = value;
    return shown;
}

// Moves each control away from its value in a fresh configuration: auto-save on to off, 5 to 0,
// saving on exit on to off, dragging off to on, 600 to 0, mode 0 to 2. A value that OK fails to
// store, or that Cancel lets through, then shows up as a difference.
void ChangeEveryGeneralValue(General* page)
{
    wxDynamicCast(page->FindWindow(General::ID_AUTO_SAVE), wxCheckBox)->SetValue(false);
    wxDynamicCast(page->FindWindow(General::ID_AUTO_SAVE_DURATION), wxSpinCtrl)->SetValue(0);
    wxDynamicCast(page->FindWindow(General::ID_SAVE_ON_EXIT), wxCheckBox)->SetValue(false);
    wxDynamicCast(page->FindWindow(General::ID_DRAG_TO_SCROLL), wxCheckBox)->SetValue(true);
    wxDynamicCast(page->FindWindow(General::ID_SCALE_PICTURE_MAX), wxSpinCtrl)->SetValue(0);
    wxDynamicCast(page->FindWindow(General::ID_SCALE_ASK), wxRadioButton)->SetValue(true);
}

// Opened in binary mode so that CR LF line ends stay visible to the comparison. A file that cannot
// be opened gives the same empty text as an empty file, so a test that cares about the difference
// must also check that the file exists.
wxString ReadWholeFile(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

// The texts a dialog shows in its static labels, joined.
wxString ShownLabels(wxWindow* window)
{
    wxString labels;
    // Depth first and without separators, so labels inside nested panels are found too and the
    // result reads as one run of text.
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* label = wxDynamicCast(child, wxStaticText))
            labels << label->GetLabel();
        labels << ShownLabels(child);
    }
    return labels;
}

// Makes an answer for a text entry dialog: it fills in the text and presses OK, and cancels a
// dialog of another kind. The text is copied into the answer, but the message is kept as a
// pointer, so the caller's string must live until the dialog has been shown.
std::function<int(wxDialog*)> AnswerText(const wxString& text, wxString* message = nullptr)
{
    return [text, message](wxDialog* dialog) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
        // The casts to int give all returns of the lambda one type, which the deduction of its
        // return type needs.
        if (!entry)
            return int(wxID_CANCEL);
        // Labels and title are taken before the answer closes the dialog and joined with a bar, as
        // in "New word:|Enter a new word".
        if (message)
            *message = ShownLabels(entry) + "|" + entry->GetTitle();
        entry->SetValue(text);
        return int(wxID_OK);
    };
}
} // namespace

TEST_F(PinboardPreferencesTest, TheTabsOfAFreshConfigurationAndTheirHelp)
{
    wxSimpleHelpProvider help;
    // Installed before the dialog is built, so that the help texts the controls set are kept by
    // this provider.
    wxHelpProvider* previousHelp = wxHelpProvider::Set(&help);
    for (const bool toolTips : {true, false})
    {
        SCOPED_TRACE(toolTips);
        host.settings.m_showToolTips = toolTips;
        qmPinboardSettingsPage* page = OpenDialog();
        ASSERT_NE(page, nullptr);
        // The page and its General tab share the id 2158, so looking up that number from the
        // dialog does not say which of the two is meant.
        EXPECT_EQ(page->GetId(), 2158);
        wxNotebook* notebook = page->GetNotebook();
        EXPECT_EQ(notebook->GetId(), 2159);
        const struct
        {
            const char* label;
            int id;
        } tabs[] = {{"General", 2158}, {"Appearance", 2169}, {"Word Lists", 2179}};
        ASSERT_EQ(notebook->GetPageCount(), 3u);
        for (size_t tab = 0; tab < 3; ++tab)
        {
            EXPECT_EQ(notebook->GetPageText(tab), tabs[tab].label);
            EXPECT_EQ(notebook->GetPage(tab)->GetId(), tabs[tab].id);
        }
        // This style stops command events of the word lists from travelling on to the parent
        // windows.
        EXPECT_TRUE(page->GetWordListsPage()->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
        notebook->SetSelection(2);
        // The topic follows the inner tab: with the third tab selected, the dialog answers with
        // the word lists' topic.
        EXPECT_EQ(dialog->GetSelectedHelpTopic(), 1047);

        // Auto-save on for 5 minutes, saving on exit, plain drags select, pictures up to 600 kept whole.
        const GeneralValues shown = ShownGeneralValues(page->GetGeneralPage());
        EXPECT_TRUE(shown.autoSave);
        EXPECT_EQ(shown.duration, 5);
        EXPECT_TRUE(shown.saveOnExit);
        EXPECT_FALSE(shown.dragToScroll);
        EXPECT_EQ(shown.maximum, 600);
        EXPECT_EQ(shown.mode, 0);

        wxWindow* drag = page->GetGeneralPage()->FindWindow(General::ID_DRAG_TO_SCROLL);
        EXPECT_EQ(drag->GetHelpText(), "Check to reverse the meaning of Drag/Ctrl+Drag.");
        // Comparing with the loop variable covers both rounds: a tip must exist when the setting
        // is on and must be absent when it is off, while the help text is there in both.
        EXPECT_EQ(drag->GetToolTip() != nullptr, toolTips);
        dialog->Destroy();
        dialog = nullptr;
    }
    // Windows take their help texts out of the current provider when they are deleted. They are
    // settled while the local provider is still installed, and the previous one comes back before
    // the local one goes out of scope.
    qmSettleWindows();
    wxHelpProvider::Set(previousHelp);
}

TEST_F(PinboardPreferencesTest, CancelLeavesEveryGeneralValueAsItWas)
{
    ShowPinboard(false);
    qmPinboardSettingsPage* page = OpenDialog();
    ASSERT_NE(page, nullptr);
    ChangeEveryGeneralValue(page->GetGeneralPage());
    Click(dialog, wxID_CANCEL);

    EXPECT_TRUE(host.settings.m_pinboardAutoSave);
    EXPECT_EQ(host.settings.m_pinboardAutoSaveDuration, 5);
    // The fallback false is the opposite of the expected value, so the key must really be in the
    // store for this to pass. The two picture values below use fallbacks of 0 and -1 for the same
    // reason.
    EXPECT_TRUE(host.Store().ReadBool("General/SavePinboardOnExit", false));
    EXPECT_FALSE(host.Store().ReadBool("Pinboard/DragToScroll", false));
    EXPECT_EQ(host.Store().ReadLong("Pinboard/ScalePictureMax", 0), 600);
    EXPECT_EQ(host.Store().ReadLong("Pinboard/ScalePictureMode", -1), 0);
    EXPECT_FALSE(frame->pinboard->GetPinboardCtrl()->GetDragToScroll());
}

TEST_F(PinboardPreferencesTest, OkStoresTheGeneralValuesAndTheBoardOnScreenDragsAtOnce)
{
    // A board is open here, so the last check can show that the control on screen took the new
    // dragging without being reopened.
    ShowPinboard(true);
    qmPinboardSettingsPage* page = OpenDialog();
    ASSERT_NE(page, nullptr);
    ChangeEveryGeneralValue(page->GetGeneralPage());
    PressOk();

    EXPECT_FALSE(host.settings.m_pinboardAutoSave);
    EXPECT_EQ(host.settings.m_pinboardAutoSaveDuration, 0);
    // Read with the opposite fallback: a key that OK did not write would come back true and fail.
    EXPECT_FALSE(host.Store().ReadBool("General/SavePinboardOnExit", true));
    EXPECT_TRUE(host.Store().ReadBool("Pinboard/DragToScroll", false));
    EXPECT_EQ(host.Store().ReadLong("Pinboard/ScalePictureMax", -1), 0);
    EXPECT_EQ(host.Store().ReadLong("Pinboard/ScalePictureMode", -1), 2);
    EXPECT_TRUE(frame->pinboard->GetPinboardCtrl()->GetDragToScroll());
}

TEST_F(PinboardPreferencesTest, WithoutAnOpenPinboardTheLookOfNewPinboardsIsEdited)
{
    ShowPinboard(false);
    // Set before the dialog opens; the width 240 then tells that the page shows the settings'
    // look.
    host.settings.GetPinboardVisualProperties().m_shapeSize = wxSize(240, 180);
    qmPinboardSettingsPage* page = OpenDialog();
    ASSERT_NE(page, nullptr);
    Appearance* look = page->GetAppearancePage();
    auto* current = Control<wxRadioButton>(look, Appearance::ID_APPLY_TO_CURRENT_PROJECT);
    EXPECT_TRUE(Control<wxRadioButton>(look, Appearance::ID_APPLY_TO_NEW_PROJECTS)->GetValue());
    // With no document there is no current board to apply the look to, so its button must be
    // greyed while the other is selected.
    EXPECT_FALSE(Enabled(current));
    EXPECT_EQ(Control<wxSpinCtrl>(look, Appearance::ID_NOTE_WIDTH)->GetValue(), 240);

    // A picture that cannot be read leaves the settings' look a plain colour.
    Control<wxSpinCtrl>(look, Appearance::ID_NOTE_HEIGHT)->SetValue(90);
    Control<wxChoice>(look, Appearance::ID_BACKGROUND_STYLE)->SetSelection(1);
    Control<wxColourSwatch>(look, Appearance::ID_BACKGROUND_SWATCH)->SetBitmap(dir.File("missing.png"), wxNullBitmap);
    PressOk();
    const wxPinboardVisualProperties& saved = host.settings.GetPinboardVisualProperties();
    // The height is the edited 90 and the width is still the 240 from before, so an untouched
    // control gives back what it was filled with.
    EXPECT_EQ(saved.m_shapeSize, wxSize(240, 90));
    // The file name is stored even though the picture could not be read; the style alone falls
    // back to "Colour".
    EXPECT_EQ(saved.m_backgroundFilename, dir.File("missing.png"));
    EXPECT_EQ(saved.m_backgroundStyle, "Colour");
}

TEST_F(PinboardPreferencesTest, TheOpenPinboardsLookAndSwitchingTheTarget)
{
    qmPinboardDocument* document = ShowPinboard(true);
    ASSERT_NE(document, nullptr);
    wxPinboardVisualProperties& boardLook = document->GetBoard().GetVisualProperties();
    // The board gets width 150 and the settings 300, so the number in the width control tells
    // which target the page is showing.
    boardLook.m_shapeSize = wxSize(150, 120);
    host.settings.GetPinboardVisualProperties().m_shapeSize = wxSize(300, 260);
    // A full copy taken before the dialog opens, against which the settings are compared after OK.
    const wxPinboardVisualProperties settingsBefore(host.settings.GetPinboardVisualProperties());

    qmPinboardSettingsPage* page = OpenDialog();
    ASSERT_NE(page, nullptr);
    Appearance* look = page->GetAppearancePage();
    auto* current = Control<wxRadioButton>(look, Appearance::ID_APPLY_TO_CURRENT_PROJECT);
    auto* width = Control<wxSpinCtrl>(look, Appearance::ID_NOTE_WIDTH);
    EXPECT_TRUE(current->GetValue());
    EXPECT_TRUE(Enabled(current));
    EXPECT_EQ(width->GetValue(), 150);

    // Switching drops the edit and shows the other target's look; switching back shows the board's.
    width->SetValue(999);
    // The 999 typed above belongs to neither look. Seeing 300 here and 150 after switching back
    // proves that the edit was dropped and not carried to either target.
    SelectRadio(Control<wxRadioButton>(look, Appearance::ID_APPLY_TO_NEW_PROJECTS));
    EXPECT_TRUE(look->AppliesToNewProjects());
    EXPECT_EQ(width->GetValue(), 300);
    SelectRadio(current);
    EXPECT_EQ(width->GetValue(), 150);

    // Nothing changed: nothing is marked or written.
    PressOk();
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(host.settings.GetPinboardVisualProperties().IsSameAs(settingsBefore));
}

TEST_F(PinboardPreferencesTest, TheOpenPinboardsNotesFollowOnlyAChangedNoteFont)
{
    qmPinboardDocument* document = ShowPinboard(true);
    ASSERT_NE(document, nullptr);
    auto* note = new wxSimpleLabelPinboardShape(wxT("tile"));
    document->GetBoard().AddShape(note);
    // Green is the note's own colour, different from the red chosen later, so each round shows
    // whether the dialog touched the note.
    note->SetTextColour(*wxGREEN);
    document->Modify(false);

    // Only the note size: the document is modified, the note keeps its own colour.
    OpenDialog();
    // The controls are looked up from the whole dialog, which saves walking through the pages.
    Control<wxSpinCtrl>(dialog, Appearance::ID_NOTE_WIDTH)->SetValue(333);
    PressOk();
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetBoard().GetVisualProperties().m_shapeSize.x, 333);
    EXPECT_EQ(note->GetTextColour(), *wxGREEN);
    dialog->Destroy();
    dialog = nullptr;

    // The text colour: every note takes it with the note font.
    document->Modify(false);
    OpenDialog();
    auto* font = Control<wxFontSelectorCtrl>(dialog, Appearance::ID_DEFAULT_FONT);
    // The font data is changed in place and in its colour alone, so the change of the note font
    // consists of nothing but the colour.
    font->GetFontData().SetColour(*wxRED);
    PressOk();
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetBoard().GetVisualProperties().m_textColour, *wxRED);
    EXPECT_EQ(note->GetTextColour(), *wxRED);
    EXPECT_EQ(note->GetFont().GetPointSize(), document->GetBoard().GetVisualProperties().m_shapeFont.GetPointSize());
}

TEST_F(PinboardPreferencesTest, WithoutThePinboardWindowTheWordListsCannotBeOpened)
{
    // No main window is made in this test, so the dialog has no pinboard window to take word lists
    // from.
    OpenDialog();
    Lists* lists = wxDynamicCast(dialog->FindWindow(Lists::ID_PAGE), Lists);
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->GetFilesList()->GetCount(), 0u);
    EXPECT_FALSE(Enabled(lists->FindWindow(Lists::ID_OPEN)));
    EXPECT_FALSE(Enabled(lists->FindWindow(Lists::ID_NEW)));
    PressOk();
    // OK must still succeed, but with no window there is no set of lists, and no file for it may
    // appear.
    EXPECT_FALSE(wxFileExists(qmPinboardWindow::GetWordListsFile()));
}

TEST_F(PinboardPreferencesTest, OpeningWordListsAndTheAlreadyLoadedCases)
{
    const wxString folder = dir.File("WordLists");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    qmWordListDocument animals;
    animals.AddWord("cat");
    animals.AddWord("dog");
    ASSERT_TRUE(animals.Save(folder + "/Animals.txt"));
    qmWordListDocument colours;
    colours.AddWord("red");
    ASSERT_TRUE(colours.Save(dir.File("Colours.txt")));
    ShowPinboard(false);
    // Added without a folder: such a name stands for a file in the WordLists folder below the
    // document folder, which the setup pointed at the temporary one.
    frame->pinboard->GetWordListNames().Add("Animals.txt");

    OpenDialog();
    Lists* lists = wxDynamicCast(dialog->FindWindow(Lists::ID_PAGE), Lists);
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->GetFilesList()->GetCount(), 1u);
    // The list shows names without folder and extension, while the set behind it keeps the name as
    // it was added.
    EXPECT_EQ(lists->GetFilesList()->GetString(0), "Animals");
    // Listing a file does not load it. Until one is chosen there is no word list, and adding a
    // word is greyed.
    EXPECT_EQ(lists->GetWordList(), nullptr);
    EXPECT_FALSE(Enabled(lists->FindWindow(Lists::ID_ADD_WORD)));

    // The bare name in the set is the same file as its full path.
    {
        qmDialogAnswerer answerer;
        wxString message;
        // Two dialogs are expected in this order: the file chooser, then the notice that the file
        // is already loaded.
        answerer.Answer(qmAnswerFileChooser(folder + "/Animals.txt", &message)).Answer(wxID_OK);
        Click(lists, Lists::ID_OPEN);
        EXPECT_EQ(message, "Open an existing word list");
        ASSERT_EQ(answerer.GetShownCount(), 2u);
        EXPECT_EQ(answerer.GetShown()[1].message, "This file is already loaded.");
        EXPECT_EQ(answerer.GetShown()[1].title, "Open word list");
    }
    EXPECT_EQ(frame->pinboard->GetWordListNames().GetCount(), 1u);

    // Another file opens, joins the set, is selected and shows its words; a word added twice stays twice.
    {
        qmDialogAnswerer answerer;
        answerer.Answer(qmAnswerFileChooser(dir.File("Colours.txt")));
        Click(lists, Lists::ID_OPEN);
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    }
    ASSERT_EQ(frame->pinboard->GetWordListNames().GetCount(), 2u);
    EXPECT_EQ(lists->GetFilesList()->GetString(1), "Colours");
    EXPECT_EQ(lists->GetFilesList()->GetSelection(), 1);
    ASSERT_EQ(lists->GetWordsList()->GetCount(), 1u);
    EXPECT_EQ(lists->GetWordsList()->GetString(0), "red");
    {
        qmDialogAnswerer answerer;
        wxString asked;
        answerer.Answer(AnswerText("blue", &asked)).Answer(AnswerText("blue"));
        Click(lists, Lists::ID_ADD_WORD);
        Click(lists, Lists::ID_ADD_WORD);
        EXPECT_EQ(asked, "New word:|Enter a new word");
    }
    // The one word read from the file plus "blue" twice.
    EXPECT_EQ(lists->GetWordList()->GetWords().GetCount(), 3u);

    // Choosing the first list saves the second to its file first.
    lists->GetFilesList()->SetSelection(0);
    // SetSelection on a wxListBox sends no event, so the choice is made known to the page by an
    // event of its own.
    wxCommandEvent select(wxEVT_LISTBOX, Lists::ID_WORD_LIST_FILES);
    select.SetEventObject(lists->GetFilesList());
    select.SetInt(0);
    lists->GetFilesList()->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(lists->GetWordsList()->GetCount(), 2u);
    // The list on disk had "red" alone; both added words are there before OK was pressed, which
    // shows that the change of list saved them.
    EXPECT_EQ(ReadWholeFile(dir.File("Colours.txt")), "red\r\nblue\r\nblue\r\n");

    PressOk();
    // The set is written one entry a line, each as it stands: the bare name stays bare, and the
    // file opened from elsewhere has its full path.
    EXPECT_EQ(ReadWholeFile(qmPinboardWindow::GetWordListsFile()), "Animals.txt\r\n" + dir.File("Colours.txt") + "\r\n");
}

TEST_F(PinboardPreferencesTest, NewOnAnExistingFileEmptiesItAndDeletingTheOnlyListKeepsTheFile)
{
    qmWordListDocument existing;
    existing.AddWord("old");
    ASSERT_TRUE(existing.Save(dir.File("Existing.txt")));
    ShowPinboard(false);
    OpenDialog();
    Lists* lists = wxDynamicCast(dialog->FindWindow(Lists::ID_PAGE), Lists);
    ASSERT_NE(lists, nullptr);

    {
        qmDialogAnswerer answerer;
        wxString message;
        answerer.Answer(qmAnswerFileChooser(dir.File("Existing.txt"), &message));
        Click(lists, Lists::ID_NEW);
        EXPECT_EQ(message, "Select a filename for the new word list");
    }
    // The file is emptied at once, before OK is pressed, so leaving the dialog afterwards does not
    // bring the old word back.
    EXPECT_EQ(ReadWholeFile(dir.File("Existing.txt")), "");
    ASSERT_NE(lists->GetWordList(), nullptr);
    EXPECT_EQ(lists->GetWordsList()->GetCount(), 0u);
    EXPECT_EQ(lists->GetFilesList()->GetSelection(), 0);

    // The same file again is refused.
    {
        qmDialogAnswerer answerer;
        // The chooser is answered with the same path again, and the second answer closes the
        // refusal.
        answerer.Answer(qmAnswerFileChooser(dir.File("Existing.txt"))).Answer(wxID_OK);
        Click(lists, Lists::ID_NEW);
        ASSERT_EQ(answerer.GetShownCount(), 2u);
        EXPECT_EQ(answerer.GetShown()[1].message, "This file is already loaded. Please choose another filename.");
        EXPECT_EQ(answerer.GetShown()[1].title, "New word list");
    }

    // An unsaved word goes with the dropped list; the file stays.
    {
        qmDialogAnswerer answerer;
        answerer.Answer(AnswerText("lost"));
        Click(lists, Lists::ID_ADD_WORD);
    }
    EXPECT_TRUE(Enabled(lists->FindWindow(Lists::ID_DELETE_LIST)));
    Click(lists, Lists::ID_DELETE_LIST);
    EXPECT_EQ(lists->GetFilesList()->GetCount(), 0u);
    EXPECT_EQ(lists->GetWordList(), nullptr);
    EXPECT_TRUE(frame->pinboard->GetWordListNames().IsEmpty());
    // Both checks are needed, because ReadWholeFile gives an empty text for a missing file too.
    EXPECT_TRUE(wxFileExists(dir.File("Existing.txt")));
    EXPECT_EQ(ReadWholeFile(dir.File("Existing.txt")), "");
    for (int id : {Lists::ID_ADD_WORD, Lists::ID_EDIT_WORD, Lists::ID_DELETE_WORD})
        EXPECT_FALSE(Enabled(lists->FindWindow(id))) << id;
}

TEST_F(PinboardPreferencesTest, SaveAsThenOkWritesTheNewFileAndWordEditsThatChangeNothing)
{
    qmWordListDocument fruit;
    fruit.AddWord("apple");
    fruit.AddWord("pear");
    ASSERT_TRUE(fruit.Save(dir.File("Fruit.txt")));
    ShowPinboard(false);
    frame->pinboard->GetWordListNames().Add(dir.File("Fruit.txt"));
    OpenDialog();
    Lists* lists = wxDynamicCast(dialog->FindWindow(Lists::ID_PAGE), Lists);
    ASSERT_NE(lists, nullptr);
    lists->GetFilesList()->SetSelection(0);
    // Selecting in the list box sends no event, so the words are loaded by a direct call.
    ASSERT_TRUE(lists->LoadWordList(dir.File("Fruit.txt")));

    // Editing to the same text or to nothing leaves the word; a new text replaces it at its place.
    lists->GetWordsList()->SetSelection(1);
    EXPECT_TRUE(Enabled(lists->FindWindow(Lists::ID_EDIT_WORD)));
    {
        qmDialogAnswerer answerer;
        wxString asked;
        // Three answers are used up in order by the three clicks below: the same word, an empty
        // text, then a new word.
        answerer.Answer(AnswerText("pear", &asked)).Answer(AnswerText("")).Answer(AnswerText("plum"));
        Click(lists, Lists::ID_EDIT_WORD);
        EXPECT_EQ(asked, "Word:|Edit word");
        EXPECT_EQ(lists->GetWordList()->GetWords()[1], "pear");
        Click(lists, Lists::ID_EDIT_WORD);
        EXPECT_EQ(lists->GetWordList()->GetWords()[1], "pear");
        EXPECT_EQ(lists->GetWordsList()->GetString(1), "pear");
        Click(lists, Lists::ID_EDIT_WORD);
    }
    EXPECT_EQ(lists->GetWordList()->GetWords()[1], "plum");
    EXPECT_EQ(lists->GetWordsList()->GetString(1), "plum");

    {
        qmDialogAnswerer answerer;
        wxString message;
        answerer.Answer(qmAnswerFileChooser(dir.File("Copy.txt"), &message));
        Click(lists, Lists::ID_SAVE_AS);
        EXPECT_EQ(message, "Save the word list");
    }
    // Deleting comes after Save As, so the change belongs to Copy.txt: from "apple" and "plum"
    // only "plum" is left for OK to write there.
    lists->GetWordsList()->SetSelection(0);
    Click(lists, Lists::ID_DELETE_WORD);
    PressOk();
    EXPECT_EQ(ReadWholeFile(dir.File("Copy.txt")), "plum\r\n");
    // The edit to "plum" was made before Save As, yet the first file keeps both of its words,
    // since it was never saved after the edit.
    EXPECT_EQ(ReadWholeFile(dir.File("Fruit.txt")), "apple\r\npear\r\n");
    // Save As does not add the copy to the set; the set still names the original file.
    EXPECT_EQ(ReadWholeFile(qmPinboardWindow::GetWordListsFile()), dir.File("Fruit.txt") + "\r\n");
}

// Opening another list, and OK, write only a list the writer changed: an unchanged list read from a UTF-16
// file keeps its bytes (written back it would have become UTF-8), a changed one is written.
TEST_F(PinboardPreferencesTest, OpeningAnotherListNeverRewritesAnUnchangedOne)
{
    // "red", "blue" in UTF-16 with its byte-order mark, and CR LF line ends.
    const std::string utf16("\xFF\xFEr\0e\0d\0\r\0\n\0b\0l\0u\0e\0\r\0\n\0", 24);
    // The length 24 is given because the text holds zero bytes: 2 bytes of mark and 11 characters
    // of 2 bytes each.
    ASSERT_TRUE(qmWriteFileBytes(dir.File("Colours.txt"), utf16));
    ASSERT_TRUE(qmWriteFileBytes(dir.File("Fruit.txt"), "apple\n"));
    ShowPinboard(false);
    frame->pinboard->GetWordListNames().Add(dir.File("Colours.txt"));
    frame->pinboard->GetWordListNames().Add(dir.File("Fruit.txt"));
    OpenDialog();
    Lists* lists = wxDynamicCast(dialog->FindWindow(Lists::ID_PAGE), Lists);
    ASSERT_NE(lists, nullptr);
    ASSERT_TRUE(lists->LoadWordList(dir.File("Colours.txt")));
    EXPECT_EQ(lists->GetWordList()->GetWords(), wxArrayString(wxSplit("red,blue", ',')));
    // Leaving the first list is the moment it would be written, so its bytes are compared right
    // after this call.
    ASSERT_TRUE(lists->LoadWordList(dir.File("Fruit.txt")));
    EXPECT_EQ(qmReadFileBytes(dir.File("Colours.txt")), utf16);
    ASSERT_TRUE(lists->LoadWordList(dir.File("Colours.txt")));
    PressOk();
    EXPECT_EQ(qmReadFileBytes(dir.File("Colours.txt")), utf16);

    qmWordListDocument list;
    ASSERT_TRUE(list.Load(dir.File("Fruit.txt")));
    EXPECT_FALSE(list.IsModified());
    // Setting a word to the text it already has and removing a word that is not there must both
    // leave the list unmarked; otherwise OK would rewrite the file.
    list.SetWord(0, "apple");
    list.RemoveWord("plum");
    EXPECT_FALSE(list.IsModified());
    list.AddWord("pear");
    EXPECT_TRUE(list.IsModified());
    // A successful save clears the mark, so the same list is not written again later.
    ASSERT_TRUE(list.Save(list.GetFilePath()));
    EXPECT_FALSE(list.IsModified());

    // A UTF-32 list holding a number beyond U+10FFFF reads it as the replacement character, and writes.
    ASSERT_TRUE(qmWriteFileBytes(dir.File("Odd.txt"), std::string("\xFF\xFE\0\0a\0\0\0\0\0\x20\0\n\0\0\0", 16)));
    // The 16 bytes are four groups of four: the mark, "a", the number out of range and the line
    // feed. One word must come out.
    ASSERT_TRUE(list.Load(dir.File("Odd.txt")));
    ASSERT_EQ(list.GetWords().GetCount(), 1u);
    EXPECT_EQ(list.GetWords()[0], wxString(wxT("a")) + wxUniChar(0xFFFD));
    list.AddWord("b");
    EXPECT_TRUE(list.Save(dir.File("Odd.txt")));
}
