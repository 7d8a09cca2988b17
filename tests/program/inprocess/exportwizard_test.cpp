// Exports through the export wizard to every format, the print selections asked before printing and
// previewing, and mailing the project when no mail program answers. The wizard and the dialogs come up
// modally from the outline's commands and are answered here page by page, as the writer clicks.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "outline/importexport/exportwizard.h"
#include "outline/importexport/mailfallbackdialog.h"
#include "outline/importexport/printselectionsdialog.h"
#include "outline/model/document.h"
#include "outline/reports/exportkinds.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/stattext.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include <utility>
#include <vector>

namespace
{
const int kWizardScenarioExport = 4613;
const int kWizardScenarioMail = 4811;

void WizardScenarioSetting(const wxString& key, const wxString& value)
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings && settings->WriteKeyedString(key, value)) << key;
}

// Presses Next until the page is shown (at most the wizard's page count).
void WizardScenarioNextTo(qmPlotweaveExportWizard* wizard, wxWizardPage* page)
{
    for (int step = 0; step < 9 && wizard->GetCurrentPage() != page; step++)
        qmClickButton(wizard, wxID_FORWARD);
}

wxPreviewFrame* WizardScenarioPreviewFrame()
{
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
        if (auto* frame = wxDynamicCast(node->GetData(), wxPreviewFrame))
            if (!wxPendingDelete.Member(frame))
                return frame;
    return nullptr;
}
} // namespace

// Export > each of the six formats through the wizard's pages: every file is written where the writer
// named it. A kind whose outside program is missing goes over the missing-program page (with "Continue
// anyway?" answered Yes); compiled help without its compiler is refused there, and the wizard cancelled.
TEST_F(WriterFirstHour, TheExportWizardWritesEveryFormat)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    // The help compiler (chmcmd) stops with an access violation on pages with an empty title, which is
    // what a project without a name gives: this writer named theirs.
    document->SetProjectName(wxT("Storm"));
    const wxString folder = qmProgramHomeDir().File("wizard-exports");
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WizardScenarioSetting(wxT("Misc/ShowExportWizard"), wxT("1"));
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    for (int index = 0; index < kinds.GetKindCount(); index++)
    {
        const int id = kinds.GetKindId(index);
        SCOPED_TRACE(kinds.GetKindName(index));
        WizardScenarioSetting(wxT("Misc/ExportFilterIndex"), wxString::Format(wxT("%d"), index));
        const wxString target = folder + wxT("/story.") + kinds.GetKindExtension(index);
        const bool programFound = qmPlotweaveExportWizard::IsOutsideProgramFound(id);
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* shown) {
            auto* wizard = wxDynamicCast(shown, qmPlotweaveExportWizard);
            if (!wizard)
                return int(wxID_CANCEL);
            EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFormatPage());
            WizardScenarioNextTo(wizard, wizard->GetFilenamePage());
            EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFilenamePage());
            wizard->GetFilenamePage()->GetFileText()->SetValue(target);
            qmClickButton(wizard, wxID_FORWARD);
            if (!programFound)
            {
                EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFormatNotFoundPage());
                EXPECT_FALSE(wxFileExists(target)) << "exported before the missing program was explained";
                qmClickButton(wizard, wxID_FORWARD);
                if (id == 5)
                {
                    EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFormatNotFoundPage());
                    return int(wxID_CANCEL);
                }
            }
            EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFinishPage());
            qmClickButton(wizard, wxID_FORWARD);
            return int(wxID_OK);
        });
        if (!programFound)
            answers.Answer(id == 5 ? wxID_OK : wxID_YES);
        qmProgramCommand(kWizardScenarioExport);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        for (size_t shown = 1; shown < answers.GetShownCount(); shown++)
            if (answers.GetShown()[shown].title != wxT("Export Report"))
                ADD_FAILURE() << "asked: " << answers.GetShown()[shown].title << ": " << answers.GetShown()[shown].message;
        ASSERT_GE(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, wxT("Export Project"));
        if (id == 5 && !programFound)
        {
            EXPECT_FALSE(wxFileExists(target));
            continue;
        }
        ASSERT_TRUE(wxFileExists(target));
        EXPECT_GT(wxFileName::GetSize(target), 0u);
    }
    EXPECT_NE(std::string::npos, qmReadFileBytes(folder + wxT("/story.fdx")).find("<FinalDraft"));
    EXPECT_EQ(0u, qmReadFileBytes(folder + wxT("/story.odt")).rfind("PK", 0));
}

// File > Print asks for the template and the parts first; Cancel prints nothing. Preview with "Show next
// time" cleared previews, and the next preview asks no more.
TEST_F(WriterFirstHour, PrintAndPreviewAskForTheSelectionsFirst)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    wxConfigBase* config = pmProjectManager::GetProjectManager()->GetConfig();
    ASSERT_TRUE(config);
    config->Write(wxT("General/ShowPrintSelectionsDialog"), true);
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* shown) {
            EXPECT_TRUE(wxDynamicCast(shown, qmPrintSelectionsDialog));
            return int(wxID_CANCEL);
        });
        qmProgramCommand(wxID_PRINT);
        qmSettleWindows();
        ASSERT_EQ(1u, answers.GetShownCount()) << "printing went on after Cancel";
        EXPECT_TRUE(answers.GetShown()[0].title.StartsWith(wxT("Print ")));
    }
    {
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, qmPrintSelectionsDialog);
            if (!dialog)
                return int(wxID_CANCEL);
            EXPECT_EQ(dialog->GetTitleText()->GetLabel(), wxT("Preview Project"));
            dialog->TransferDataToWindow();
            auto* showNextTime = wxDynamicCast(dialog->FindWindow(qmPrintSelectionsDialog::ID_SHOW_NEXT_TIME), wxCheckBox);
            EXPECT_TRUE(showNextTime && showNextTime->GetValue());
            if (showNextTime)
                showNextTime->SetValue(false);
            dialog->TransferDataFromWindow();
            return int(wxID_OK);
        });
        qmProgramCommand(wxID_PREVIEW);
        qmProgramSettleUntil([] { return WizardScenarioPreviewFrame() != nullptr; });
        EXPECT_EQ(1u, answers.GetShownCount());
        EXPECT_FALSE(config->ReadBool(wxT("General/ShowPrintSelectionsDialog"), true));
        wxPreviewFrame* preview = WizardScenarioPreviewFrame();
        ASSERT_TRUE(preview) << "the preview did not open";
        // Closed as the writer closes it: the frame gives the other windows back their input then.
        preview->Close(true);
        qmSettleWindows();
    }
    {
        qmDialogAnswerer answers;
        qmProgramCommand(wxID_PREVIEW);
        qmProgramSettleUntil([] { return WizardScenarioPreviewFrame() != nullptr; });
        EXPECT_EQ(0u, answers.GetShownCount()) << "asked although the writer cleared \"Show next time\"";
        if (wxPreviewFrame* preview = WizardScenarioPreviewFrame())
            // Closed as the writer closes it: the frame gives the other windows back their input then.
        preview->Close(true);
        qmSettleWindows();
    }
    config->Write(wxT("General/ShowPrintSelectionsDialog"), true);
}

// Mail Project with no mail program on the system: the wizard takes the recipient (remembered in the
// address book), and the writer is shown everything to copy by hand; the message is kept as a file.
TEST_F(WriterFirstHour, MailingWithoutAMailProgramShowsEverythingToCopy)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString project = qmProgramHomeDir().File("Mailed.pvk");
    document->SetFilename(project, true);
    ASSERT_TRUE(document->OnSaveDocument(project));
    qmScopedEnv noMailProgram(wxT("PATH"), qmProgramHomeDir().File("no-programs"));

    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* shown) {
        auto* wizard = wxDynamicCast(shown, qmPlotweaveExportWizard);
        if (!wizard)
            return int(wxID_CANCEL);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetEmailStartPage());
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetEmailDetailsPage());
        wizard->GetEmailDetailsPage()->GetNameCombo()->SetValue(wxT("Ann Reader"));
        wizard->GetEmailDetailsPage()->GetAddressText()->SetValue(wxT("ann@example.com"));
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetEmailFinishPage());
        qmClickButton(wizard, wxID_FORWARD);
        return int(wxID_OK);
    });
    wxString attachment;
    answers.Answer([&attachment](wxDialog* shown) {
        auto* fallback = wxDynamicCast(shown, qmMailFallbackDialog);
        if (!fallback)
            return int(wxID_CANCEL);
        if (auto* text = wxDynamicCast(fallback->FindWindow(qmMailFallbackDialog::ID_ATTACHMENT), wxTextCtrl))
            attachment = text->GetValue();
        return int(wxID_CANCEL);
    });
    qmProgramCommand(kWizardScenarioMail);
    qmSettleWindows();
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ(wxT("Create Mail"), answers.GetShown()[1].title);
    const wxString copy = GetUserDataDir() + wxT("/MailedProjects/Mailed.pvk");
    EXPECT_EQ(copy, attachment);
    EXPECT_EQ(qmReadFileBytes(project), qmReadFileBytes(copy));
    EXPECT_NE(std::string::npos, qmReadFileBytes(copy + wxT(".eml")).find("To: ann@example.com"));
    qmAddressBookEntry* entry = qmProgramApp().GetAddressBook().FindEntry(wxT("Ann Reader"));
    ASSERT_TRUE(entry) << "the recipient was not remembered";
    EXPECT_EQ(wxT("ann@example.com"), entry->GetAddress());
}

// Mail Project to a recipient the address book knows, the name typed in another letter case with a new
// address: Next remembers the new address for that entry, and Back shows one name in the list, not two.
TEST_F(WriterFirstHour, ARecipientTypedInAnotherCaseGetsTheNewAddressAndNoSecondEntry)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmAddressBook& book = qmProgramApp().GetAddressBook();
    std::vector<std::pair<wxString, wxString>> kept;
    for (size_t i = 0; i < book.GetCount(); i++)
        kept.emplace_back(book.GetEntry(i)->GetName(), book.GetEntry(i)->GetAddress());
    book.Clear();
    book.AddEntry(wxT("Bob Reader"), wxT("bob@example.com"));

    qmDialogAnswerer answers;
    wxArrayString namesAfterBack;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmPlotweaveExportWizard);
        ASSERT_TRUE(wizard);
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
        qmPlotweaveExportWizardEmailDetailsPage* page = wizard->GetEmailDetailsPage();
        ASSERT_EQ(page, wizard->GetCurrentPage());
        // The name goes into the combo box's own field, left of its drop-down button.
        const wxSize comboSize = page->GetNameCombo()->GetClientSize();
        qmClickWindow(page->GetNameCombo(), wxPoint(10, comboSize.y / 2));
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(wxT("bob reader"));
        qmClickWindow(page->GetAddressText());
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(wxT("bob2@example.com"));
        qmSettleWindows();
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
        ASSERT_EQ(wizard->GetEmailFinishPage(), wizard->GetCurrentPage());
        qmClickWindow(wizard->FindWindow(wxID_BACKWARD));
        qmSettleWindows();
        ASSERT_EQ(page, wizard->GetCurrentPage());
        namesAfterBack = page->GetNameCombo()->GetStrings();
        qmClickButton(wizard, wxID_CANCEL);
    });
    EXPECT_TRUE(qmProgramCommand(kWizardScenarioMail));
    qmSettleWindows();
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(wxArrayString(1, wxT("Bob Reader")), namesAfterBack);
    ASSERT_EQ(1u, book.GetCount()) << "a second entry was added for the same person";
    EXPECT_EQ(wxT("Bob Reader"), book.GetEntry(0)->GetName());
    EXPECT_EQ(wxT("bob2@example.com"), book.GetEntry(0)->GetAddress());

    book.Clear();
    for (const auto& entry : kept)
        book.AddEntry(entry.first, entry.second);
}
