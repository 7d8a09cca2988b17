/*
 * Runs the import dialog and the smaller choice dialog without a user: the tests set controls,
 * click buttons and then read back the dialog, the shared presets and the stored settings. The
 * fixture keeps settings, presets and input file in a temporary folder and puts the earlier
 * document services back afterwards. Message boxes and text prompts opened by a click are answered
 * by qmDialogAnswerer, whose answers are used up in order and so must be queued before the click.
 * It also records what was shown, which is how the tests check the messages.
 */
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"

#include "foundation/encodings/charsets.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/importservices.h"
#include "outline/model/documentservices.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/wfstream.h>

#include <memory>
#include <vector>

namespace
{
// The user data folder the presets file lives in.
class ImportDialogServicesBelow : public qmPlotweaveDocumentServices
{
public:
    explicit ImportDialogServicesBelow(const wxString& folder) : m_folder(folder) {}
    // Sends the presets file to the test's folder, so that no test reads or overwrites the presets
    // of the user running it.
    wxString GetUserDataDir() const override { return m_folder; }
    wxString m_folder;
};

// A private settings store, a private presets file with the built-in presets, the import services on.
class ImportDialogTest : public ::testing::Test
{
protected:
    // The order matters: the folder services must be in place before the import services and the
    // presets are used, because the presets file is looked up through them.
    void SetUp() override
    {
        m_below.reset(new ImportDialogServicesBelow(m_dir.Path()));
        // The call hands back the services that were installed before, and TearDown needs them.
        // The new ones are installed as a plain pointer, so the fixture must keep the object alive
        // until then.
        m_before = qmSetPlotweaveDocumentServices(m_below.get());
        qmInstallOutlineImportExport(true);
        m_manager.reset(new pmProjectManager);
        // With no global file name and only the local file flag, settings come from this one file,
        // so each test starts with an empty store.
        m_manager->SetConfig(new wxFileConfig(wxS("test"), wxEmptyString, m_dir.File("settings.ini"), wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
        // The tests count on exactly three presets: they use fixed indexes, delete three times and
        // expect a new one in row 3.
        ASSERT_EQ(Presets().GetCount(), 3u);
        // Both parts of the name are used later: the extension is matched by "*.txt", and the root
        // "story" goes into the name of the notes file.
        m_file = m_dir.Write("story.txt", "Once.\n");
    }
    // Takes things down in reverse order, so the dialog goes while the settings, presets and
    // services it may use are still there.
    void TearDown() override
    {
        m_dialog.reset();
        m_manager.reset();
        qmInstallOutlineImportExport(false);
        qmSetPlotweaveDocumentServices(m_before);
    }

    static qmPlotweaveImportPresets& Presets() { return qmGetPlotweaveImportPresets(); }
    pmProjectManager& Settings() { return *m_manager; }

    // The dialog created as a caller creates it, with its values in the controls as a modal run starts.
    qmPlotweaveImportDialog& Open(const wxString& file = wxString(), bool fileRow = true)
    {
        // The new dialog is built before the old one is deleted, so whatever it reads on creation
        // is what was stored by then. References and control pointers from an earlier Open are
        // dead after this line.
        m_dialog.reset(new qmPlotweaveImportDialog);
        // The file name and the row's visibility are set before Create, which builds the controls
        // from them.
        m_dialog->SetFilename(file);
        m_dialog->SetShowFileRow(fileRow);
        m_dialog->Create(nullptr);
        m_dialog->TransferDataToWindow();
        // Enabled states are set by update events, which normally come in idle time. No event loop
        // runs here, so they are sent by hand.
        m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return *m_dialog;
    }
    // Gives null both for an unknown id and for a control of another class. Callers use the result
    // unchecked, so id and type must match.
    template <class T> T* Control(int id) { return wxDynamicCast(m_dialog->FindWindow(id), T); }
    // Tells the state as of the last update of the UI, which Open and Click both end with. After
    // changing a control directly, call UpdateWindowUI first.
    bool Enabled(int id) { return m_dialog->FindWindow(id)->IsEnabled(); }
    void Click(int id)
    {
        qmClickButton(m_dialog.get(), id);
        m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }
    // SetSelection sends no event, so the one a user's click would cause is built and processed
    // here. The dialog's handler has finished when this returns.
    void ChooseRow(int row)
    {
        wxListBox* list = Control<wxListBox>(qmPlotweaveImportDialog::ID_PRESETS);
        list->SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Sets the button without an event and clears the others in its group. The preset learns of it
    // when values are next transferred from the window.
    void SetRadio(int id)
    {
        Control<wxRadioButton>(id)->SetValue(true);
    }
    // Makes an answer that types the text and confirms. The text is captured by value because the
    // answer runs later, when the dialog is shown.
    static std::function<int(wxDialog*)> Typed(const wxString& text)
    {
        return [text](wxDialog* shown) {
            auto* entry = wxDynamicCast(shown, wxTextEntryDialog);
            // If some other dialog comes up instead of a text prompt, it is cancelled, and the
            // checks that follow then fail instead of the test hanging.
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue(text);
            return int(wxID_OK);
        };
    }
    // Collects the non-empty messages in the order shown, so the last entry is the latest. The
    // list grows over a whole test, and later counts include earlier messages.
    static std::vector<wxString> Messages(const qmDialogAnswerer& answers)
    {
        std::vector<wxString> messages;
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            if (!shown.message.empty())
                messages.push_back(shown.message);
        return messages;
    }

    // Declared first and therefore destroyed last, after the members that use files in the folder.
    qmTempDir m_dir;
    std::unique_ptr<ImportDialogServicesBelow> m_below;
    qmPlotweaveDocumentServices* m_before = nullptr;
    std::unique_ptr<pmProjectManager> m_manager;
    std::unique_ptr<qmPlotweaveImportDialog> m_dialog;
    wxString m_file;
};
} // namespace

TEST_F(ImportDialogTest, ChoiceDialogRemembersTheAnswerOnlyOnOK)
{
    // The program installs a help provider at start-up; context help needs one.
    std::unique_ptr<wxHelpProvider> previous(wxHelpProvider::Set(new wxSimpleHelpProvider));
    {
        qmPlotweaveImportChoiceDialog dialog(nullptr);
        // The window name is compared as a fixed string, so changing it in the dialog breaks this
        // check.
        EXPECT_EQ(dialog.GetName(), "dialog");
        dialog.TransferDataToWindow();
        // No stored answer: the outline file, as the settings load would store it.
        EXPECT_TRUE(wxDynamicCast(dialog.FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_OUTLINE_FILE), wxRadioButton)
                        ->GetValue());
        EXPECT_FALSE(dialog.FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_OUTLINE_FILE)->GetHelpText().empty());
        wxDynamicCast(dialog.FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_TEXT_FILE), wxRadioButton)
            ->SetValue(true);
        // Cancel stores nothing.
        qmDialogAnswerer answers;
        // Queued for the ShowModal call on the next line, which would otherwise wait for a user.
        answers.Answer(wxID_CANCEL);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_FALSE(Settings().GetConfig()->HasEntry("Import/ImportFromPVK"));
        // Called directly, this does what OK would do with the values: it stores the answer.
        dialog.TransferDataFromWindow();
        EXPECT_TRUE(dialog.GetFromTextFile());
        // The key is true for the outline file, so choosing the text file stores false. The
        // default passed here is true, so false can only come from the store.
        EXPECT_FALSE(Settings().GetBoolSetting("Import/ImportFromPVK", true));
    }
    qmPlotweaveImportChoiceDialog again(nullptr);
    EXPECT_FALSE(again.GetFromOutlineFile());
    EXPECT_TRUE(again.GetFromTextFile());
    // Set returns the provider it replaces, here the one made for this test, which is deleted
    // while the earlier one goes back in.
    delete wxHelpProvider::Set(previous.release());
}

// A store without the import keys (a settings file from before they existed, or one the writer trimmed) shows
// what the settings load would have written for them, not a second default of the dialog's own.
TEST_F(ImportDialogTest, WithoutAStoredAnswerTheDialogsShowTheDefaultsTheSettingsLoadWrites)
{
    std::unique_ptr<wxHelpProvider> previous(wxHelpProvider::Set(new wxSimpleHelpProvider));
    // Checks the starting point: had the fixture already written these keys, the test would pass
    // without ever reaching the defaults.
    ASSERT_FALSE(Settings().GetConfig()->HasEntry("Import/ImportToExistingProject"));
    ASSERT_FALSE(Settings().GetConfig()->HasEntry("Import/ImportFromPVK"));
    Open();
    EXPECT_TRUE(m_dialog->GetIntoThisProject());
    EXPECT_TRUE(Control<wxRadioButton>(qmPlotweaveImportDialog::ID_THIS_PROJECT)->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>(qmPlotweaveImportDialog::ID_NEW_PROJECT)->GetValue());
    qmPlotweaveImportChoiceDialog choice(nullptr);
    EXPECT_TRUE(choice.GetFromOutlineFile());
    delete wxHelpProvider::Set(previous.release());
}

TEST_F(ImportDialogTest, SetUpChoosesTheFirstPresetAndHidesTheOptions)
{
    Settings().WriteString("Import/CurrentPreset", "Script");
    Settings().WriteString("Import/ImportFilename", "/remembered/file.txt");
    // By the setting, when no preset claims the file.
    EXPECT_EQ(Open().GetFilename(), "/remembered/file.txt");
    EXPECT_EQ(m_dialog->GetSelectedPreset()->GetName(), "Script");
    EXPECT_FALSE(m_dialog->IsOptionsShown());
    EXPECT_FALSE(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_NOTEBOOK)->IsShown());
    EXPECT_FALSE(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_LEVEL)->IsShown());
    EXPECT_FALSE(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_STRIP_NUMBERS)->IsShown());

    // A preset that claims the file comes first; the caller's file is not replaced by the setting.
    qmPlotweaveImportPreset* paragraphs = Presets().GetPreset(1);
    paragraphs->SetUsePresetAutomatically(true);
    // "*.txt" matches story.txt, so this preset must win although the stored current preset is
    // still "Script".
    paragraphs->SetPresetMatchText("*.txt");
    Open(m_file, false);
    EXPECT_EQ(m_dialog->GetFilename(), m_file);
    // Compares pointers, not names: the dialog works on the shared preset objects themselves, so
    // its changes are visible through Presets() at once.
    EXPECT_EQ(m_dialog->GetSelectedPreset(), paragraphs);
    EXPECT_EQ(Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_FILE)->GetValue(), m_file);
    // The control still exists and holds the name when its row is hidden, so code that reads it
    // needs no special case.
    EXPECT_FALSE(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_FILE)->IsShown());

    // More and Less.
    Click(qmPlotweaveImportDialog::ID_MORE);
    EXPECT_TRUE(m_dialog->IsOptionsShown());
    EXPECT_EQ(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_MORE)->GetLabel(), "Less <<");
    EXPECT_TRUE(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_NOTEBOOK)->IsShown());
    Click(qmPlotweaveImportDialog::ID_MORE);
    // The same button works both ways and its label tells what the next click does: "Less <<"
    // while the options are open, "More >>" once they are closed.
    EXPECT_EQ(m_dialog->FindWindow(qmPlotweaveImportDialog::ID_MORE)->GetLabel(), "More >>");
}

TEST_F(ImportDialogTest, ValuesOutsideTheButtonsPassThroughUnchanged)
{
    qmPlotweaveImportPreset* preset = Presets().GetPreset(0);
    // No button stands for 5, nor for the 9 below. A transfer to the window and back must leave
    // such values alone instead of replacing them with the first button's.
    preset->SetImportMethod(5);
    preset->SetSummaryContentInterpretation(9);
    preset->SetEncoding("no-such-encoding");
    preset->SetLevel(7);
    preset->SetStripSceneHeadingNumbers(false);
    Settings().WriteString("Import/CurrentPreset", preset->GetName());
    Open(m_file);
    ASSERT_EQ(m_dialog->GetSelectedPreset(), preset);
    EXPECT_EQ(Control<wxComboBox>(qmPlotweaveImportDialog::ID_ENCODING)->GetSelection(), 0);
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(preset->GetImportMethod(), 5);
    EXPECT_EQ(preset->GetSummaryContentInterpretation(), 9);
    // The encoding is the exception: an unknown name shows as entry 0 of the list, and the
    // transfer writes that entry's name into the preset.
    EXPECT_EQ(preset->GetEncoding(), GetEncodingNameByIndex(0));
    EXPECT_EQ(preset->GetLevel(), 7);
    EXPECT_FALSE(preset->GetStripSceneHeadingNumbers());

    // A button chosen by the writer does change them; the method enables nothing.
    SetRadio(qmPlotweaveImportDialog::ID_FREE_FORM);
    SetRadio(qmPlotweaveImportDialog::ID_SUMMARY_THEN_CONTENT);
    m_dialog->TransferDataFromWindow();
    EXPECT_EQ(preset->GetImportMethod(), qmIMPORT_METHOD_FREE_FORM);
    EXPECT_EQ(preset->GetSummaryContentInterpretation(), 3);
    m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The actor and delimiter options stay enabled even with the free-form method chosen.
    EXPECT_TRUE(Enabled(qmPlotweaveImportDialog::ID_ACTORS));
    EXPECT_TRUE(Enabled(qmPlotweaveImportDialog::ID_USE_DELIMITER));
}

TEST_F(ImportDialogTest, DeletingEveryPresetLeavesNothingSelected)
{
    Open(m_file);
    qmDialogAnswerer answers;
    for (int i = 0; i < 3; i++)
    {
        // Each deletion asks first, so one Yes is queued per click. After each of the first two,
        // another preset must be selected for the next click to work on.
        answers.Answer(wxID_YES);
        Click(qmPlotweaveImportDialog::ID_DELETE_PRESET);
    }
    EXPECT_EQ(Presets().GetCount(), 0u);
    EXPECT_EQ(m_dialog->GetSelectedPresetIndex(), -1);
    EXPECT_EQ(Control<wxListBox>(qmPlotweaveImportDialog::ID_PRESETS)->GetCount(), 0u);
    EXPECT_TRUE(Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_DESCRIPTION)->GetValue().empty());
    EXPECT_TRUE(Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_SHEET)->GetValue().empty());
    // Controls that act on a preset are disabled when there is none, while New stays enabled as
    // the way to get one again.
    for (int id : {qmPlotweaveImportDialog::ID_RENAME_PRESET, qmPlotweaveImportDialog::ID_DELETE_PRESET,
                   qmPlotweaveImportDialog::ID_SCREENPLAY, qmPlotweaveImportDialog::ID_SUMMARY_ONLY,
                   qmPlotweaveImportDialog::ID_SHEET, qmPlotweaveImportDialog::ID_SUMMARY_MATCH,
                   qmPlotweaveImportDialog::ID_TEMPLATE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(qmPlotweaveImportDialog::ID_NEW_PRESET));
    // Transfers go on without the preset's controls.
    EXPECT_TRUE(m_dialog->TransferDataToWindow());
    EXPECT_TRUE(m_dialog->TransferDataFromWindow());
    Click(wxID_OK);
    EXPECT_EQ(Messages(answers).back(), "Please select an import preset.");
    // The return code is still 0, its starting value, so OK was refused and the dialog did not
    // end.
    EXPECT_EQ(m_dialog->GetReturnCode(), 0);

    // No preset at all in a new dialog: the dialog's own defaults show.
    Open(m_file);
    EXPECT_TRUE(Control<wxRadioButton>(qmPlotweaveImportDialog::ID_SCREENPLAY)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(qmPlotweaveImportDialog::ID_SUMMARY_ONLY)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(qmPlotweaveImportDialog::ID_EXISTING_SHEET)->GetValue());
}

TEST_F(ImportDialogTest, NewRenameAndDeleteSurviveTheNextStartAndNamesStayDistinct)
{
    Open(m_file);
    // Opening the options is also what makes the Cancel at the end of this test write the presets
    // file.
    Click(qmPlotweaveImportDialog::ID_MORE);
    qmDialogAnswerer answers;
    // New names that differ only in letter case from another, or hold "/", are refused.
    answers.Answer(Typed("SCRIPT")).Answer(wxID_OK);
    Click(qmPlotweaveImportDialog::ID_NEW_PRESET);
    answers.Answer(Typed("a/b")).Answer(wxID_OK);
    Click(qmPlotweaveImportDialog::ID_NEW_PRESET);
    EXPECT_EQ(Presets().GetCount(), 3u);
    std::vector<wxString> messages = Messages(answers);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Sorry, this preset name has already been used.");
    EXPECT_EQ(messages[1], "Sorry, a preset name cannot contain \"/\".");

    answers.Answer(Typed("Poems"));
    Click(qmPlotweaveImportDialog::ID_NEW_PRESET);
    ASSERT_EQ(Presets().GetCount(), 4u);
    EXPECT_EQ(m_dialog->GetSelectedPreset()->GetName(), "Poems");
    // Only the control changes here. The value must get into the preset through the renames and
    // the choice of another row below, since the file is expected to hold it at the end.
    Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_SHEET)->SetValue("Verses");

    // Rename: the same or an empty name changes nothing; another preset's name in other letters is refused.
    answers.Answer(Typed("Poems")).Answer(Typed("")).Answer(Typed("custom")).Answer(wxID_OK).Answer(Typed("Verse"));
    for (int i = 0; i < 4; i++)
        Click(qmPlotweaveImportDialog::ID_RENAME_PRESET);
    // Two messages from the refused new names plus one for "custom"; the unchanged and the empty
    // name are passed over silently.
    EXPECT_EQ(Messages(answers).size(), 3u);
    EXPECT_EQ(m_dialog->GetSelectedPreset()->GetName(), "Verse");
    EXPECT_EQ(Control<wxListBox>(qmPlotweaveImportDialog::ID_PRESETS)->GetString(3), "Verse");

    // Delete asks; No keeps the preset.
    ChooseRow(0);
    // The name is copied because the preset is deleted below, while the name is still needed to
    // look for it in the file.
    const wxString first = Presets().GetPreset(0)->GetName();
    answers.Answer(wxID_NO);
    Click(qmPlotweaveImportDialog::ID_DELETE_PRESET);
    EXPECT_EQ(Presets().GetCount(), 4u);
    EXPECT_EQ(answers.GetShown().back().message, wxString::Format("Delete preset %s?", first));
    answers.Answer(wxID_YES);
    Click(qmPlotweaveImportDialog::ID_DELETE_PRESET);
    EXPECT_EQ(Presets().GetCount(), 3u);
    // With row 0 gone the next preset moves up and is selected, so the index stays 0.
    EXPECT_EQ(m_dialog->GetSelectedPresetIndex(), 0);

    // Cancel after the options were opened writes the presets file.
    Click(wxID_CANCEL);
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_CANCEL);
    // Read into a separate object, so the checks see what is in the file and not the shared
    // presets in memory.
    qmPlotweaveImportPresets reread;
    wxFileInputStream in(qmPlotweaveImportPresets::GetFilePath());
    ASSERT_TRUE(reread.Load(in));
    // Three built-in presets, one added and one deleted, make three again.
    ASSERT_EQ(reread.GetCount(), 3u);
    EXPECT_FALSE(reread.FindPreset(first));
    ASSERT_TRUE(reread.FindPreset("Verse"));
    EXPECT_EQ(reread.FindPreset("Verse")->GetSheet(), "Verses");
}

TEST_F(ImportDialogTest, OKChecksTheFileThePresetAndTheNotesThenStoresTheChoice)
{
    Settings().WriteString("Import/CurrentPreset", "Script");
    Settings().WriteString("Import/ImportFilename", "");
    Settings().WriteBool("Import/ImportToExistingProject", true);
    Open();
    qmDialogAnswerer answers;
    // Messages without a queued answer get OK, so the loop below need not queue any. Queued
    // answers still come first.
    answers.SetFallback(wxID_OK);
    // No file, a missing file, a folder: the file is reported first.
    for (const wxString& file : {wxString(), m_dir.File("missing.txt"), m_dir.Path()})
    {
        Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_FILE)->SetValue(file);
        Click(wxID_OK);
        EXPECT_EQ(Messages(answers).back(), "Please enter the name of a valid file to import.") << file;
    }
    // A screenplay preset whose notes file is missing asks; No keeps the dialog and its values.
    Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_FILE)->SetValue(m_file);
    Control<wxCheckBox>(qmPlotweaveImportDialog::ID_LOAD_NOTES)->SetValue(true);
    // The two markers stand for the folder and the root name of the import file: story.txt gives
    // story-notes.txt beside it, which was never written.
    Control<wxTextCtrl>(qmPlotweaveImportDialog::ID_NOTES_FILE)->SetValue("$PATH$/$ROOTFILENAME$-notes.txt");
    // Choosing another preset writes the import-to choice at once.
    Control<wxRadioButton>(qmPlotweaveImportDialog::ID_NEW_PROJECT)->SetValue(true);
    // The row is looked up instead of assumed, and the line below picks whichever of the first two
    // rows is not this one.
    const int script = m_dialog->GetSelectedPresetIndex();
    ChooseRow(script == 0 ? 1 : 0);
    EXPECT_FALSE(Settings().GetBoolSetting("Import/ImportToExistingProject", true));
    // Going back must bring the notes settings back into the controls, so leaving the row has to
    // have saved them in the preset. The question about the notes file depends on it.
    ChooseRow(script);
    answers.Answer(wxID_NO);
    Click(wxID_OK);
    EXPECT_EQ(Messages(answers).back(),
              wxString::Format("The script notes file %s does not exist. Continue anyway?",
                               m_dir.File("story-notes.txt")));
    EXPECT_EQ(m_dialog->GetReturnCode(), 0);
    EXPECT_TRUE(Control<wxCheckBox>(qmPlotweaveImportDialog::ID_LOAD_NOTES)->GetValue());
    EXPECT_EQ(Settings().GetStringSetting("Import/CurrentPreset", ""), "Script");
    // After No the file name setting is still the empty one written at the start, although the
    // control already holds a valid file.
    EXPECT_EQ(Settings().GetStringSetting("Import/ImportFilename", ""), "");
    // Without the options opened the presets file is not written.
    const wxString presetsFile = qmPlotweaveImportPresets::GetFilePath();
    // Removed so that its absence after OK proves nothing was written; a file left from earlier
    // would hide that.
    wxRemoveFile(presetsFile);

    answers.Answer(wxID_YES);
    Click(wxID_OK);
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog->GetFilename(), m_file);
    EXPECT_FALSE(m_dialog->GetIntoThisProject());
    EXPECT_EQ(m_dialog->GetSelectedPreset()->GetName(), "Script");
    EXPECT_TRUE(m_dialog->GetSelectedPreset()->GetLoadScriptNotes());
    EXPECT_EQ(Settings().GetStringSetting("Import/ImportFilename", ""), m_file);
    EXPECT_EQ(Settings().GetStringSetting("Import/CurrentPreset", ""), "Script");
    EXPECT_FALSE(wxFileExists(presetsFile));

    // With the file row hidden the file is not checked and the caller's name is stored.
    Open("/not/there.txt", false);
    // Yes is needed once more: loading notes is still on in the shared preset, and there is no
    // notes file beside this path either.
    answers.Answer(wxID_YES);
    Click(wxID_OK);
    EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(Settings().GetStringSetting("Import/ImportFilename", ""), "/not/there.txt");
}
