#include "exportwizardfixture.h"

#include "fdx/document.h"
#include "foundation/files/paths.h"
#include "outline/importexport/componentselectionpanel.h"
#include "outline/model/componentselection.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The pages GetNext walks through from the first page, by their help topics (a short name each).
std::vector<int> WizardTestPageOrder(qmPlotweaveExportWizard* wizard, wxWizardPage* first)
{
    std::vector<int> order;
    for (wxWizardPage* page = first; page && order.size() < 12; page = page->GetNext())
        order.push_back(wizard->GetHelpTopicForPage(page));
    return order;
}

std::vector<int> WizardTestPageOrderBack(qmPlotweaveExportWizard* wizard, wxWizardPage* last)
{
    std::vector<int> order;
    for (wxWizardPage* page = last; page && order.size() < 12; page = page->GetPrev())
        order.push_back(wizard->GetHelpTopicForPage(page));
    return order;
}

const int kFormat = 1089, kTemplate = 1090, kSelections = 1091, kFileName = 1092, kMissing = 1093, kFinish = 1094,
          kMailStart = 1097, kMailDetails = 1098, kMailFinish = 1099;
} // namespace

// Every kind in both modes: the pages GetNext walks, and back again from the last one.
TEST(ExportWizard, PageOrderForEveryKindInBothModes)
{
    WizardFixture f;
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    ASSERT_EQ(kinds.GetKindCount(), 6);
    for (bool mail : { false, true })
    {
        qmPlotweaveExportWizard* wizard = new qmPlotweaveExportWizard(&f.document, mail, nullptr);
        f.wizard = wizard;
        for (int index = 0; index < kinds.GetKindCount(); index++)
        {
            const int id = kinds.GetKindId(index);
            SCOPED_TRACE(wxString::Format("kind %d, %s mode", id, mail ? "mail" : "export"));
            f.SetKindIndex(index);
            std::vector<int> expected;
            if (mail)
                expected.push_back(kMailStart);
            expected.push_back(kFormat);
            if (id != 7)
                expected.push_back(kTemplate);
            expected.insert(expected.end(), { kSelections, kFileName });
            if (!qmPlotweaveExportWizard::IsOutsideProgramFound(id))
                expected.push_back(kMissing);
            if (mail)
                expected.insert(expected.end(), { kMailDetails, kMailFinish });
            else
                expected.push_back(kFinish);

            wxWizardPage* first = mail ? static_cast<wxWizardPage*>(wizard->GetEmailStartPage()) : wizard->GetFormatPage();
            wizard->GetSendExportedChoice() = 1;
            EXPECT_EQ(WizardTestPageOrder(wizard, first), expected);

            // Back from the last page: the missing-program page is passed over, as the file name page is
            // the previous page of the pages after it.
            std::vector<int> back(expected.rbegin(), expected.rend());
            back.erase(std::remove(back.begin(), back.end(), kMissing), back.end());
            wxWizardPage* last = mail ? static_cast<wxWizardPage*>(wizard->GetEmailFinishPage()) : wizard->GetFinishPage();
            EXPECT_EQ(WizardTestPageOrderBack(wizard, last), back);
        }
        if (mail)
        {
            // The project file itself: straight to the details.
            wizard->GetSendExportedChoice() = 0;
            EXPECT_EQ(WizardTestPageOrder(wizard, wizard->GetEmailStartPage()),
                      (std::vector<int>{ kMailStart, kMailDetails, kMailFinish }));
            EXPECT_EQ(WizardTestPageOrderBack(wizard, wizard->GetEmailFinishPage()),
                      (std::vector<int>{ kMailFinish, kMailDetails, kMailStart }));
        }
        delete wizard;
        f.wizard = nullptr;
    }
}

TEST(ExportWizard, HelpTopicsByPage)
{
    WizardFixture f;
    qmPlotweaveExportWizard* wizard = f.Start(true);
    const struct
    {
        wxWizardPage* page;
        int topic;
    } rows[] = {
        { wizard->GetFormatPage(), 1089 },       { wizard->GetTemplatePage(), 1090 },
        { wizard->GetSelectionsPage(), 1091 },   { wizard->GetFilenamePage(), 1092 },
        { wizard->GetFormatNotFoundPage(), 1093 }, { wizard->GetFinishPage(), 1094 },
        { wizard->GetEmailStartPage(), 1097 },   { wizard->GetEmailDetailsPage(), 1098 },
        { wizard->GetEmailFinishPage(), 1099 },  { nullptr, 1088 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(wizard->GetHelpTopicForPage(row.page), row.topic);
    EXPECT_EQ(qmPlotweaveExportWizard::GetCurrentWizard(), wizard);
    EXPECT_EQ(wizard->GetTitle(), "Export Project");
}

// The default export name as the format page makes it when it is left.
TEST(ExportWizard, DefaultExportFileNames)
{
    WizardFixture f;
    const wxString exports = f.folder.File(wxS("exports"));
    wxFileName::Mkdir(exports, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    f.SetKindIndex(1);
    qmPlotweaveDocument unsaved;
    qmPlotweaveDocument script;
    script.SetFilename(f.folder.File(wxS("projects/Storm.v2.FDX")));
    const struct
    {
        const char* name;
        qmPlotweaveDocument* document;
        wxString exportDir;
        wxString expected;
    } rows[] = {
        { "the export folder", &f.document, exports, exports + wxS("/Storm.txt") },
        { "an export folder that is gone", &f.document, f.folder.File(wxS("gone")), f.folder.File(wxS("projects/Storm.txt")) },
        { "no export folder", &f.document, wxEmptyString, f.folder.File(wxS("projects/Storm.txt")) },
        { "a script opened from Final Draft", &script, wxEmptyString, f.folder.File(wxS("projects/Storm.v2.txt")) },
        { "never saved, with the export folder", &unsaved, exports, exports + wxS("/Untitled.txt") },
        { "never saved, without one", &unsaved, wxEmptyString,
          wxGetDocumentsFolderFromProfile() + wxS("/Untitled.txt") },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        f.settings.values[wxS("Files/ExportDir")] = row.exportDir;
        EXPECT_EQ(qmPlotweaveExportWizardStartPage::MakeDefaultExportFileName(row.document), row.expected);
    }
    // Leaving the format page, either way, replaces a name typed earlier.
    f.settings.values[wxS("Files/ExportDir")] = exports;
    f.Start(false);
    f.wizard->GetExportFileName() = wxS("/typed/name.txt");
    f.Press(wxID_FORWARD);
    EXPECT_EQ(f.Current(), f.wizard->GetTemplatePage());
    EXPECT_EQ(f.wizard->GetExportFileName(), exports + wxS("/Storm.txt"));
}

// Through the wizard's pages with its buttons: the HTML, text and Final Draft kinds are written, the export
// folder remembered, and the finish page reached; the document's all-parts flag comes back.
TEST(ExportWizard, ExportsThroughThePages)
{
    WizardFixture f;
    const struct
    {
        int index;
        const char* extension;
        const char* marker;
    } rows[] = { { 0, "htm", "<html" }, { 1, "txt", "A storm breaks" }, { 5, "fdx", "<FinalDraft" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.extension);
        f.SetKindIndex(row.index);
        f.document.GetComponentSelection().SetAllSelected(true);
        const wxString target = f.folder.File(wxString::Format("out/story.%s", row.extension));
        wxFileName::Mkdir(f.folder.File(wxS("out")), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        qmDialogAnswerer answers;
        f.Start(false);
        ASSERT_EQ(f.Current(), f.wizard->GetFormatPage());
        EXPECT_EQ(f.wizard->GetFormatPage()->GetFormatRadioBox()->GetSelection(), row.index);
        f.Press(wxID_FORWARD);
        if (row.index != 5)
        {
            ASSERT_EQ(f.Current(), f.wizard->GetTemplatePage());
            f.Press(wxID_FORWARD);
        }
        ASSERT_EQ(f.Current(), f.wizard->GetSelectionsPage());
        EXPECT_GT(f.wizard->GetSelectionsPage()->GetSelectionPanel()->GetTree()->GetCount(), 4u);
        f.Press(wxID_FORWARD);
        ASSERT_EQ(f.Current(), f.wizard->GetFilenamePage());
        f.wizard->GetFilenamePage()->GetFileText()->SetValue(target);
        f.Press(wxID_FORWARD);
        EXPECT_EQ(f.Current(), f.wizard->GetFinishPage());
        EXPECT_EQ(answers.GetShownCount(), 0u);
        const std::string written = qmReadFileBytes(target);
        EXPECT_NE(written.find(row.marker), std::string::npos) << written.substr(0, 200);
        EXPECT_EQ(f.settings.values[wxS("Files/ExportDir")], f.folder.File(wxS("out")));
        EXPECT_TRUE(f.document.GetComponentSelection().GetAllSelected());
        EXPECT_FALSE(f.document.GetComponentSelection().GetComponents().empty());
        f.Press(wxID_FORWARD);
        f.wizard = nullptr;
        wxTheApp->ProcessIdle();
    }
}

// Mended: a file in the way is not replaced unasked, and a write that fails and is not retried keeps the
// wizard on the file name page with the failure told once, by the write's own question; an index outside
// the kinds writes nothing and says so.
TEST(ExportWizard, FailuresAndExistingFilesKeepTheWizardOnItsPage)
{
    WizardFixture f;
    f.SetKindIndex(1);
    f.Start(false);
    for (int page = 0; page < 3; page++)
        f.Press(wxID_FORWARD);
    ASSERT_EQ(f.Current(), f.wizard->GetFilenamePage());

    const wxString existing = f.folder.Write("draft.txt", "the writer's source");
    f.wizard->GetFilenamePage()->GetFileText()->SetValue(existing);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        f.Press(wxID_FORWARD);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_NE(answers.GetShown()[0].message.Find("Overwrite existing"), wxNOT_FOUND);
    }
    EXPECT_EQ(f.Current(), f.wizard->GetFilenamePage());
    EXPECT_EQ(qmReadFileBytes(existing), "the writer's source");

    const wxString unwritable = f.folder.File(wxS("missing/folder/story.txt"));
    f.wizard->GetFilenamePage()->GetFileText()->SetValue(unwritable);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        f.Press(wxID_FORWARD);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_NE(answers.GetShown()[0].message.Find("Try again?"), wxNOT_FOUND);
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    }
    EXPECT_EQ(f.Current(), f.wizard->GetFilenamePage());
    EXPECT_EQ(f.wizard->GetExportFileName(), unwritable);
    // Even a failed export remembers its folder.
    EXPECT_EQ(f.settings.values[wxS("Files/ExportDir")], f.folder.File(wxS("missing/folder")));

    // A relative name ("Silk/Road notes") would land wherever the program runs: refused with the reason, and
    // the page stays.
    f.wizard->GetFilenamePage()->GetFileText()->SetValue(wxS("Silk/Road notes.txt"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        f.Press(wxID_FORWARD);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, wxS("Please enter an absolute filename."));
    }
    EXPECT_EQ(f.Current(), f.wizard->GetFilenamePage());

    f.SetKindIndex(17);
    f.wizard->GetExportFileName() = f.folder.File(wxS("nothing.txt"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        EXPECT_FALSE(f.wizard->DoExport());
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, "Sorry, the export failed.");
    }
    EXPECT_FALSE(wxFileExists(f.folder.File(wxS("nothing.txt"))));
}

// The template page stores the chosen template as the current one and builds the panel with it; Final
// Draft skips it and builds the panel from every part.
TEST(ExportWizard, TheTemplatePageSetsTheCurrentTemplateAndThePanel)
{
    WizardFixture f;
    f.SetKindIndex(0);
    f.reportServices.current = wxS("Second");
    f.Start(false);
    f.Press(wxID_FORWARD);
    ASSERT_EQ(f.Current(), f.wizard->GetTemplatePage());
    wxChoice* choice = f.wizard->GetTemplatePage()->GetTemplateChoice();
    EXPECT_EQ(choice->GetSelection(), 1);
    choice->SetSelection(0);
    f.Press(wxID_FORWARD);
    EXPECT_EQ(f.reportServices.current, "Plain");
    qmExportComponentSelectionPanel* panel = f.wizard->GetSelectionsPage()->GetSelectionPanel();
    EXPECT_EQ(panel->GetTemplate(), qmPlotweaveReport::FindTemplate(wxS("Plain")));
    // Back to the template page also stores the choice.
    f.Press(wxID_BACKWARD);
    ASSERT_EQ(f.Current(), f.wizard->GetTemplatePage());
    choice->SetSelection(1);
    f.Press(wxID_BACKWARD);
    EXPECT_EQ(f.Current(), f.wizard->GetFormatPage());
    EXPECT_EQ(f.reportServices.current, "Second");
}
