// A writer exports the journal and a scrapbook through the Export command of their pages: the export
// wizard asks the format, the entries or scraps and the file, writes it, and the file holds the words.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "books/bookdocument.h"
#include "books/bookkeys.h"
#include "books/bookselectionpanel.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "filesets/projectexportwizard.h"
#include "mainwindow/mainframe.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/fileopening.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpwnd.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace
{
bool ProjectExportScenarioEnabled(int id)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(&qmProgramMainFrame());
    qmProgramMainFrame().ProcessWindowEvent(update);
    return update.GetSetEnabled() && update.GetEnabled();
}

// Walks the wizard as the writer does: the format, the selection (the handler may change it), the file.
std::function<int(wxDialog*)> ProjectExportScenarioWalk(int formatId, wxString& exported, bool& reachedFinish,
                                                        std::function<void(qmProjectExportWizard&)> choose)
{
    return [=, &exported, &reachedFinish](wxDialog* dialog) {
        auto* wizard = wxDynamicCast(dialog, qmProjectExportWizard);
        if (!wizard)
            return int(wxID_CANCEL);
        auto* radio = wxDynamicCast(wizard->FindWindow(formatId), wxRadioButton);
        radio->SetValue(true);
        wxCommandEvent selected(wxEVT_RADIOBUTTON, formatId);
        selected.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(selected);
        qmClickButton(wizard, wxID_FORWARD);
        choose(*wizard);
        qmClickButton(wizard, wxID_FORWARD);
        exported = wizard->GetFilenamePage()->GetFilenameCtrl()->GetValue();
        qmClickButton(wizard, wxID_FORWARD);
        reachedFinish = wizard->GetCurrentPage() == wizard->GetFinishPage();
        return int(wxID_OK);
    };
}
// A new scrapbook (the session's) holding one text scrap of these words, saved; null when a step failed.
pmProject* ProjectExportScenarioScrapbook(const wxString& name, const wxString& title, const wxString& words)
{
    pmProject* project = qmProgramNewScrapbook(name);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    auto* scrap = project ? wxDynamicCast(manager->CreateDocument(title, manager->FindTemplateByTypeName(wxT("text-document")),
                                                                  project->GetRootNode(), nullptr, 0),
                                          qmRichTextScrap)
                          : nullptr;
    if (!scrap)
        return nullptr;
    scrap->Load();
    scrap->SetText(words);
    scrap->Modify(true);
    return project->Save() ? project : nullptr;
}
} // namespace

TEST_F(WriterFirstHour, ExportsChosenJournalEntriesThroughTheExportWizard)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* window = wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow);
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Quayside.qmj"));
    ASSERT_TRUE(window->OpenBook(path, true));
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GoToDate(wxDateTime(3, wxDateTime::Mar, 2024)));
    window->GetRichTextEditor()->WriteText(wxT("Boats came in at dusk."));
    ASSERT_TRUE(view->GoToDate(wxDateTime(4, wxDateTime::Mar, 2024)));
    window->GetRichTextEditor()->WriteText(wxT("Private: the letter."));
    ASSERT_TRUE(view->GoToDate(wxDateTime(5, wxDateTime::Mar, 2024)));
    window->GetRichTextEditor()->WriteText(wxT("Gulls over the pier."));
    qmProgramCommand(3503);
    EXPECT_TRUE(ProjectExportScenarioEnabled(4613)) << "Export is the journal's once the wizard is installed";

    qmDialogAnswerer answers;
    wxString exported;
    bool finished = false;
    answers.Answer(ProjectExportScenarioWalk(23609, exported, finished, [](qmProjectExportWizard& wizard) {
        qmBookSelectionPanel* panel = wizard.GetRangePage()->GetPanel();
        const int row = panel->GetCheckList()->FindString(qmJournalHeadingForKey(wxT("2024-03-04")));
        ASSERT_NE(wxNOT_FOUND, row);
        panel->GetCheckList()->Check(row, false);
        wxCommandEvent toggle(wxEVT_CHECKLISTBOX, qmBookSelectionPanel::ID_BOOK_SELECTION_LIST);
        toggle.SetInt(row);
        toggle.SetEventObject(panel->GetCheckList());
        panel->GetCheckList()->GetEventHandler()->ProcessEvent(toggle);
    }));
    EXPECT_TRUE(qmProgramCommand(4613));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("Export Quayside.qmj"), answers.GetShown()[0].title);
    EXPECT_TRUE(finished);
    EXPECT_EQ(qmProgramHomeDir().File(wxT("Quayside.txt")), exported);
    const std::string text = qmReadFileBytes(exported);
    EXPECT_NE(std::string::npos, text.find("Boats came in at dusk."));
    EXPECT_NE(std::string::npos, text.find("Gulls over the pier.")) << "the shown entry was saved first";
    EXPECT_EQ(std::string::npos, text.find("Private: the letter."));
    EXPECT_TRUE(window->CloseBook(false));
}

TEST_F(WriterFirstHour, ExportsAScrapbookToHtmlThroughTheExportWizard)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project = ProjectExportScenarioScrapbook(wxT("Breakwater.qms"), wxT("Tides"), wxT("High water at six."));
    ASSERT_NE(nullptr, project);
    EXPECT_TRUE(ProjectExportScenarioEnabled(4613));

    qmDialogAnswerer answers;
    wxString exported;
    bool finished = false;
    answers.Answer(ProjectExportScenarioWalk(23608, exported, finished, [](qmProjectExportWizard&) {}));
    EXPECT_TRUE(qmProgramCommand(4613));
    EXPECT_TRUE(finished);
    EXPECT_EQ(qmProgramHomeDir().File(wxT("Breakwater.html")), exported);
    EXPECT_NE(std::string::npos, qmReadFileBytes(exported).find("High water at six."));

    // The same scraps as a help book that the help viewer reads, and as compiled help where the help
    // compiler is installed (else the export says it is missing and the file page stays).
    const struct
    {
        int format;
        const char* name;
    } helpFormats[] = {{qmProjectExportWizard::ID_EXPORT_HELP_BOOK, "Breakwater.htb"},
                       {qmProjectExportWizard::ID_EXPORT_COMPILED_HELP, "Breakwater.chm"}};
    for (const auto& row : helpFormats)
    {
        SCOPED_TRACE(row.name);
        qmDialogAnswerer helpAnswers;
        helpAnswers.Answer(ProjectExportScenarioWalk(row.format, exported, finished, [](qmProjectExportWizard&) {}));
        helpAnswers.SetFallback(wxID_OK);
        finished = false;
        EXPECT_TRUE(qmProgramCommand(4613));
        EXPECT_EQ(qmProgramHomeDir().File(row.name), exported);
        if (!finished)
        {
            ASSERT_EQ(qmProjectExportWizard::ID_EXPORT_COMPILED_HELP, row.format);
            ASSERT_EQ(2u, helpAnswers.GetShownCount());
            EXPECT_TRUE(helpAnswers.GetShown()[1].message.StartsWith(wxT("Sorry, could not find the help compiler")));
            continue;
        }
        if (row.format == qmProjectExportWizard::ID_EXPORT_COMPILED_HELP)
        {
            EXPECT_EQ("ITSF", qmReadFileBytes(exported).substr(0, 4));
            continue;
        }
        wxHtmlHelpController viewer;
        ASSERT_TRUE(viewer.AddBook(wxFileName(exported)));
        const wxHtmlHelpDataItems& contents = viewer.GetHelpData()->GetContentsArray();
        ASSERT_FALSE(contents.IsEmpty());
        EXPECT_EQ(wxT("Tides"), contents.Last().name);
    }
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
}

namespace
{
// The export wizard taken, with the mouse, to its last page for a help book: the format picked, then Next.
void ProjectExportScenarioHelpBookToTheEnd(qmProjectExportWizard* wizard)
{
    ASSERT_TRUE(wizard);
    qmClickWindow(wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_HELP_BOOK));
    qmSettleWindows();
    for (int page = 0; page < 3 && wizard->GetCurrentPage() != wizard->GetFinishPage(); ++page)
    {
        wxWizardPage* before = wizard->GetCurrentPage();
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmProgramSettleUntil([&] { return wizard->GetCurrentPage() != before; });
    }
    ASSERT_EQ(wizard->GetFinishPage(), wizard->GetCurrentPage());
}
} // namespace

// View File on the last page of an export to a help book opens the book in the program's help viewer:
// the desktop knows no program for the format, so handing it over only said so. The writer picks the
// format, goes Next to the end and presses View File with the mouse.
TEST_F(WriterFirstHour, ViewFileOpensAnExportedHelpBookInTheProgramsHelpViewer)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project =
        ProjectExportScenarioScrapbook(wxT("Lighthouse.qms"), wxT("Lamp room"), wxT("The lens turns all night."));
    ASSERT_NE(nullptr, project);

    qmToolkitComplaints complaints(true);
    qmDialogAnswerer answers;
    bool viewerShown = false;
    wxString exported;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmProjectExportWizard);
        ASSERT_NO_FATAL_FAILURE(ProjectExportScenarioHelpBookToTheEnd(wizard));
        exported = wizard->GetFilename();
        // Over the modal wizard the viewer is a modal dialog too: it comes to the answers below.
        qmClickWindow(wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_VIEW_FILE));
        qmProgramSettleUntil([&] { return viewerShown; });
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
    });
    answers.Answer([&](wxDialog* dialog) {
        wxHtmlHelpController* viewer = qmGetHelpBookFileViewer();
        viewerShown = wxDynamicCast(dialog, wxHtmlHelpDialog) && viewer && viewer->GetHelpWindow() &&
                      !viewer->GetHelpWindow()->GetData()->GetBookRecArray().IsEmpty();
        return int(wxID_CANCEL);
    });
    EXPECT_TRUE(qmProgramCommand(4613));
    EXPECT_EQ(qmProgramHomeDir().File(wxT("Lighthouse.htb")), exported);
    EXPECT_TRUE(viewerShown) << "the help book is on screen in the program's viewer";
    EXPECT_EQ(0, complaints.GetCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    for (const auto& shown : answers.GetShown())
        EXPECT_EQ(wxNOT_FOUND, shown.message.Find(wxT("Could not determine"))) << shown.message;
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
}

namespace
{
// The texts of every item of the tree and every entry of every choice below the window.
void ProjectExportScenarioShownNames(wxWindow* window, wxArrayString& names)
{
    if (auto* tree = wxDynamicCast(window, wxTreeCtrl))
    {
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& parent) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
                 item = tree->GetNextChild(parent, cookie))
            {
                names.Add(tree->GetItemText(item));
                walk(item);
            }
        };
        walk(tree->GetRootItem());
    }
    if (auto* choice = wxDynamicCast(window, wxChoice))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            names.Add(choice->GetString(i));
    for (wxWindow* child : window->GetChildren())
        ProjectExportScenarioShownNames(child, names);
}
} // namespace

// A scrapbook whose name holds "&" exported to a help book, then View File on the wizard's last page: the
// help viewer comes up on screen (its first opening, with no complaint of the toolkit) and lists the book
// under its own name, in its contents and in its list of books, not as "&amp;".
TEST_F(WriterFirstHour, TheHelpViewerShowsAnExportedBookUnderItsOwnName)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmProject* project =
        ProjectExportScenarioScrapbook(wxT("Route notes & co.qms"), wxT("Cliff path"), wxT("Gorse in flower."));
    ASSERT_NE(nullptr, project);

    qmToolkitComplaints complaints(true);
    qmDialogAnswerer answers;
    bool viewerShown = false;
    wxArrayString names;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmProjectExportWizard);
        ASSERT_NO_FATAL_FAILURE(ProjectExportScenarioHelpBookToTheEnd(wizard));
        qmClickWindow(wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_VIEW_FILE));
        qmProgramSettleUntil([&] { return viewerShown; });
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
    });
    // The viewer over the modal wizard is a modal dialog: shown for real, its lists drawn.
    qmAnswerWithRealEvents(answers, [&](wxDialog& viewer) {
        viewerShown = wxDynamicCast(&viewer, wxHtmlHelpDialog) != nullptr;
        qmSettleWindows();
        ProjectExportScenarioShownNames(&viewer, names);
        viewer.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(qmProgramCommand(4613));
    EXPECT_TRUE(viewerShown);
    EXPECT_EQ(0, complaints.GetCount()) << complaints.GetFirst();
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("Route notes & co"))) << wxJoin(names, '|');
    for (const wxString& name : names)
        EXPECT_EQ(wxNOT_FOUND, name.Find(wxT("&amp;"))) << name;
    project->SetModified(false);
    ASSERT_TRUE(manager->CloseAllProjects());
}
