/*
 * Runs the setup wizard as a user would, with a scripted answerer that receives each dialog as it
 * appears, works its controls and returns the button that ends it. The answers are queued before
 * the wizard is run and used up in that order, nested dialogs included. One test runs the wizard
 * twice on the same settings, so the second run starts from what the first stored. The other
 * compares help texts and tool tips under both tool tip settings, then opens the dialogs behind
 * Browse and Help.
 */
#include "app/setupwizard.h"
#include "support/dialoganswerer.h"
#include "toolcommandsfixture.h"

#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace
{
wxArrayString SetupWizardTestLanguages()
{
    wxArrayString languages;
    // English goes in first here while the combo box is expected to show Deutsch as item 0, so the
    // test also notices a wizard that stops sorting the names.
    languages.Add("English (U.K.)");
    languages.Add("Deutsch");
    return languages;
}

// The finish page's restart note, or "" when the finish page is not shown.
wxString SetupWizardNote(wxDialog* wizard)
{
    auto* current = static_cast<wxWizard*>(wizard)->GetCurrentPage();
    auto* finish = wxDynamicCast(current, qmSetupWizardFinishPage);
    if (!finish)
        return "";
    wxString note;
    // The last static text found wins, and a finish page without one gives the same empty result
    // as no finish page.
    for (wxWindow* child : finish->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            note = text->GetLabel();
    return note;
}
}

TEST_F(ToolCommandsFixture, SetupWizardWritesItsSettingsAndNotesALanguageChange)
{
    AppRunning running(*m_app);
    qmQuillmereAppTestAccess::SetLanguages(*m_app, SetupWizardTestLanguages());
    m_manager.WriteString("Misc/LanguageName", "English (U.K.)");
    m_manager.WriteBool("General/ShowTipOnStartup", true);
    m_app->GetSettings()->m_documentDir = m_dir.Path();
    const wxString folder = m_dir.File("Writing/Quillmere/Documents");

    // The start value differs from the empty note, so a handler that never ran cannot pass for one
    // that found no note.
    wxString keptNote = "unset", changedNote = "unset";
    qmDialogAnswerer answerer;
    // First run: the settings shown, the folder changed, the language kept.
    answerer.Answer([&](wxDialog* wizard) {
        auto* combo = wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_LANGUAGE_COMBO), wxComboBox);
        auto* tips = wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_TIPS_CHECKBOX), wxCheckBox);
        auto* folderText = wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_FOLDER_TEXT), wxTextCtrl);
        EXPECT_EQ("English (U.K.)", combo->GetValue());
        EXPECT_EQ(2u, combo->GetCount());
        EXPECT_EQ("Deutsch", combo->GetString(0));
        EXPECT_TRUE(tips->GetValue());
        EXPECT_EQ(m_dir.Path(), folderText->GetValue());
        folderText->ChangeValue(folder);
        tips->SetValue(false);
        qmClickButton(wizard, wxID_FORWARD);
        keptNote = SetupWizardNote(wizard);
        // Cancel comes after Forward, and the folder and tip settings are still expected to be
        // stored. The cast gives the lambda the return type int instead of the enumeration's.
        return int(wxID_CANCEL);
    });
    // Cancelled on a first run: the question whether to run it next time.
    answerer.Answer(wxID_YES);
    m_app->RunSetupWizard(nullptr);
    EXPECT_EQ("", keptNote);
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(folder, m_app->GetSettings()->m_documentDir);
    EXPECT_EQ(0, m_manager.GetLongSetting("General/SetupWizardRunLastVersion", 0));
    EXPECT_FALSE(m_manager.GetBoolSetting("General/ShowTipOnStartup", true));

    // Second run: another language leads to the restart note; finishing records the wizard as run.
    answerer.Answer([&](wxDialog* wizard) {
        wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_LANGUAGE_COMBO), wxComboBox)->SetValue("Deutsch");
        wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_BROWSER_CHECKBOX), wxCheckBox)->SetValue(true);
        qmClickButton(wizard, wxID_FORWARD);
        changedNote = SetupWizardNote(wizard);
        return int(wxID_OK);
    });
    m_app->RunSetupWizard(nullptr);
    // The label may be broken into lines to fit the page; joining them makes the comparison
    // independent of where the breaks fall.
    changedNote.Replace("\n", " ");
    EXPECT_EQ("(Don't forget to restart the application since you changed the language.)", changedNote);
    EXPECT_EQ("Deutsch", m_manager.GetStringSetting("Misc/LanguageName", ""));
    EXPECT_TRUE(m_manager.GetBoolSetting("Browser/UseInternalBrowser", false));
    EXPECT_EQ(243, m_manager.GetLongSetting("General/SetupWizardRunLastVersion", 0));
    // Three answers were queued for two runs: the wizard and the question, then the wizard alone,
    // because finishing asks nothing.
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
    EXPECT_EQ(nullptr, qmGetSetupWizard());
}

TEST_F(ToolCommandsFixture, SetupWizardHelpAndToolTipsFollowTheSettings)
{
    AppRunning running(*m_app);
    // Help texts are kept by the process's help provider.
    wxHelpProvider* previous = wxHelpProvider::Set(new wxSimpleHelpProvider);
    for (bool tips : { false, true })
    {
        m_app->GetSettings()->m_showToolTips = tips;
        qmSetupWizard wizard(m_main);
        EXPECT_EQ(&wizard, qmGetSetupWizard());
        for (int id : { qmSetupWizard::ID_FOLDER_TEXT, qmSetupWizard::ID_TIPS_CHECKBOX,
                        qmSetupWizard::ID_BROWSER_CHECKBOX })
        {
            wxWindow* control = wizard.FindWindow(id);
            // wxWidgets looks up help text through the provider set above; with no provider
            // GetHelpText gives an empty string.
            EXPECT_FALSE(control->GetHelpText().empty()) << id;
            EXPECT_EQ(tips, control->GetToolTip() != nullptr) << id;
        }
        wxWindow* combo = wizard.FindWindow(qmSetupWizard::ID_LANGUAGE_COMBO);
        EXPECT_TRUE(combo->GetHelpText().empty());
        EXPECT_EQ(tips, combo->GetToolTip() != nullptr);
    }

    // The help button opens topic 1127 in a help viewer over the wizard; browsing and cancelling keeps
    // the folder.
    InstallHelpBook();
    qmDialogAnswerer answerer;
    answerer.Answer([&](wxDialog* wizard) {
        auto* folderText = wxStaticCast(wizard->FindWindow(qmSetupWizard::ID_FOLDER_TEXT), wxTextCtrl);
        folderText->ChangeValue("/kept");
        qmClickButton(wizard, qmSetupWizard::ID_BROWSE_BUTTON);
        EXPECT_EQ("/kept", folderText->GetValue());
        qmClickButton(wizard, wxID_HELP);
        return int(wxID_CANCEL);
    });
    // These two cancel the dialogs opened from inside the first handler: the folder choice first,
    // then the help viewer.
    answerer.Answer(wxID_CANCEL);
    answerer.Answer(wxID_CANCEL);
    qmSetupWizard wizard(m_main);
    EXPECT_FALSE(wizard.Run());
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ("wxHtmlHelpDialog", answerer.GetShown()[2].className);
    // Set returns the provider being replaced, here the simple one made above, which then belongs
    // to the caller and has to be deleted.
    delete wxHelpProvider::Set(previous);
}
