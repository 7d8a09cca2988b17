// Exports to a file that cannot be created (its folder is not there): the writer types the name, clicks
// Next and is told once, by the export that failed, and the wizard stays on the page so that another name
// can be typed. The journal's, the scrapbook's and the outline's wizards, every format that writes a file.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "filesets/projectexportwizard.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/exportwizard.h"
#include "outline/model/document.h"
#include "outline/reports/exportkinds.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

namespace
{
const int kExportFailureExport = 4613;
const int kExportFailureShowJournal = 3503;

// The field emptied and the path typed, as the writer does: a click in it, everything selected, the keys.
void ExportFailureTypePath(wxWindow* field, const wxString& path)
{
    qmClickWindow(field);
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(path);
    qmSettleWindows();
}

// A click on the wizard's Next; the page shown afterwards.
wxWizardPage* ExportFailureClickNext(wxWizard* wizard)
{
    qmClickWindow(wizard->FindWindow(wxID_FORWARD));
    qmSettleWindows();
    return wizard->GetCurrentPage();
}

// The message boxes of a failed export: a question whether to try again is answered No, the question
// whether to carry on without a program that shows the format Yes, any other box OK.
void ExportFailureAnswerMessages(qmDialogAnswerer& answers)
{
    for (int box = 0; box < 4; box++)
        answers.Answer([](wxDialog* shown) {
            const auto* box = dynamic_cast<wxMessageDialogBase*>(shown);
            const wxString message = box ? box->GetMessage() : wxString();
            if (message.Contains(wxT("Try again?")))
                return int(wxID_NO);
            if (message.Contains(wxT("Continue anyway?")))
                return int(wxID_YES);
            return int(wxID_OK);
        });
}

// The boxes shown about the failure itself: neither the wizard nor the question about the missing program.
std::vector<qmDialogAnswerer::Shown> ExportFailureMessages(const qmDialogAnswerer& answers)
{
    std::vector<qmDialogAnswerer::Shown> messages;
    for (const auto& shown : answers.GetShown())
        if (!shown.message.empty() && !shown.message.Contains(wxT("Continue anyway?")))
            messages.push_back(shown);
    return messages;
}

// The books' and scrapbook's wizard: the format clicked, Next to the file page, the path typed, Next.
// Returns the messages shown; *stayed tells whether the wizard was still on its file page afterwards.
std::vector<qmDialogAnswerer::Shown> ExportFailureRunProjectWizard(int formatId, const wxString& path, bool* stayed)
{
    qmDialogAnswerer answers;
    *stayed = false;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmProjectExportWizard);
        ASSERT_TRUE(wizard);
        qmClickWindow(wizard->FindWindow(formatId));
        qmSettleWindows();
        for (int page = 0; page < 3 && wizard->GetCurrentPage() != wizard->GetFilenamePage(); page++)
            ExportFailureClickNext(wizard);
        ASSERT_EQ(wizard->GetFilenamePage(), wizard->GetCurrentPage());
        ExportFailureTypePath(wizard->GetFilenamePage()->GetFilenameCtrl(), path);
        *stayed = ExportFailureClickNext(wizard) == wizard->GetFilenamePage();
        qmClickButton(wizard, wxID_CANCEL);
    });
    ExportFailureAnswerMessages(answers);
    EXPECT_TRUE(qmProgramCommand(kExportFailureExport));
    qmSettleWindows();
    return ExportFailureMessages(answers);
}
} // namespace

// The journal's HTML and text exports said nothing at all, and Next simply did nothing; the scrapbook's
// and the OpenDocument exports told the writer. Every one of them now tells once, in its own words.
TEST_F(WriterFirstHour, ABookOrScrapbookExportThatCannotCreateItsFileIsToldOnce)
{
    const wxString missing = qmProgramHomeDir().File(wxT("no-such-folder/inner"));
    const struct
    {
        bool journal;
        int format;
        const char* file;
        const char* message;
    } rows[] = {
        { true, qmProjectExportWizard::ID_EXPORT_HTML, "J.html", "Sorry, could not export these pages to HTML." },
        { true, qmProjectExportWizard::ID_EXPORT_TEXT, "J.txt", "Sorry, could not export these pages to text." },
        { true, qmProjectExportWizard::ID_EXPORT_ODT, "J.odt", "Sorry, could not archive OpenDocument file." },
        { false, qmProjectExportWizard::ID_EXPORT_HTML, "S.html", "Sorry, could not export these scraps to HTML." },
        { false, qmProjectExportWizard::ID_EXPORT_TEXT, "S.txt", "Sorry, could not export these scraps to text." },
        { false, qmProjectExportWizard::ID_EXPORT_ODT, "S.odt", "Sorry, could not archive OpenDocument file." },
    };

    // Each row of the tool in front: one message, its own, the wizard kept on its file page, no file.
    const auto ExportFailureTryRows = [&](bool journal) {
        for (const auto& row : rows)
        {
            if (row.journal != journal)
                continue;
            SCOPED_TRACE(row.file);
            const wxString path = missing + wxT("/") + row.file;
            bool stayed = false;
            const auto messages = ExportFailureRunProjectWizard(row.format, path, &stayed);
            EXPECT_TRUE(stayed) << "the wizard left the file page";
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(row.message, messages[0].message);
            EXPECT_FALSE(wxFileExists(path));
        }
    };

    qmMainFrame& frame = qmProgramMainFrame();
    auto* window = wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(wxT("Unsent.qmj")), true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GoToDate(wxDateTime(17, wxDateTime::Dec, 2026)));
    window->GetRichTextEditor()->WriteText(wxT("The ship came in late."));
    qmProgramCommand(kExportFailureShowJournal);
    ExportFailureTryRows(true);
    EXPECT_TRUE(window->CloseBook(false));

    pmProject* project = qmProgramNewScrapbook(wxT("Unsent.qms"));
    ASSERT_TRUE(project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    auto* scrap = wxDynamicCast(manager->CreateDocument(wxT("Tides"), manager->FindTemplateByTypeName(wxT("text-document")),
                                                        project->GetRootNode(), nullptr, 0),
                                qmRichTextScrap);
    ASSERT_TRUE(scrap);
    scrap->Load();
    scrap->SetText(wxT("High water at six."));
    scrap->Modify(true);
    ASSERT_TRUE(project->Save());
    ExportFailureTryRows(false);
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
}

// The outline's export wizard showed the export's own reason and then "Sorry, the export failed." on top
// of it. Each format that writes a file now shows one box, its own, and the wizard stays where it was.
TEST_F(WriterFirstHour, AnOutlineExportThatCannotWriteItsFileIsToldOnceByItsOwnMessage)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    document->SetProjectName(wxT("Harbour Tale"));
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    wxString exportDir;
    const bool hadExportDir = settings->ReadKeyedString(wxT("Files/ExportDir"), exportDir);
    ASSERT_TRUE(settings->WriteKeyedString(wxT("Misc/ShowExportWizard"), wxT("1")));
    // A plain file where the folder should be: no export can make that folder (the HTML export makes a
    // missing one for its pictures).
    const wxString notAFolder = qmProgramHomeDir().Write("not-a-folder", "a plain file");
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    for (int index = 0; index < kinds.GetKindCount(); index++)
    {
        const int id = kinds.GetKindId(index);
        // Compiled help stops at its missing compiler, before any file, when chmcmd is not installed.
        if (id == 5 && !qmPlotweaveExportWizard::IsOutsideProgramFound(id))
            continue;
        SCOPED_TRACE(kinds.GetKindName(index));
        ASSERT_TRUE(settings->WriteKeyedString(wxT("Misc/ExportFilterIndex"), wxString::Format(wxT("%d"), index)));
        const wxString path = notAFolder + wxT("/H.") + kinds.GetKindExtension(index);
        const bool programFound = qmPlotweaveExportWizard::IsOutsideProgramFound(id);
        qmDialogAnswerer answers;
        bool stayed = false;
        qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
            auto* wizard = wxDynamicCast(&dialog, qmPlotweaveExportWizard);
            ASSERT_TRUE(wizard);
            for (int page = 0; page < 4 && wizard->GetCurrentPage() != wizard->GetFilenamePage(); page++)
                ExportFailureClickNext(wizard);
            ASSERT_EQ(wizard->GetFilenamePage(), wizard->GetCurrentPage());
            ExportFailureTypePath(wizard->GetFilenamePage()->GetFileText(), path);
            wxWizardPage* failedOn = wizard->GetFilenamePage();
            wxWizardPage* after = ExportFailureClickNext(wizard);
            if (!programFound)
            {
                // The page that explains the missing program exports when left.
                failedOn = wizard->GetFormatNotFoundPage();
                ASSERT_EQ(failedOn, after);
                after = ExportFailureClickNext(wizard);
            }
            stayed = after == failedOn;
            qmClickButton(wizard, wxID_CANCEL);
        });
        ExportFailureAnswerMessages(answers);
        EXPECT_TRUE(qmProgramCommand(kExportFailureExport));
        qmSettleWindows();
        EXPECT_TRUE(stayed) << "the wizard left its page";
        const auto messages = ExportFailureMessages(answers);
        wxString told;
        for (const auto& shown : messages)
            told << shown.title << wxT(": ") << shown.message << wxT("\n");
        ASSERT_EQ(1u, messages.size()) << told;
        EXPECT_NE(wxT("Sorry, the export failed."), messages[0].message);
        EXPECT_FALSE(wxFileExists(path));
        if (id == 7)
        {
            EXPECT_EQ(wxString::Format(wxT("Sorry, %s could not be written as a Final Draft (FDX) screenplay."), path),
                      messages[0].message);
        }
    }
    if (hadExportDir)
        settings->WriteKeyedString(wxT("Files/ExportDir"), exportDir);
}
