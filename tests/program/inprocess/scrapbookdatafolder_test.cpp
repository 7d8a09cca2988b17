// A scrapbook whose data folder is not there: one in the older XML form (which keeps no folder beside it)
// opened with Ctrl+O, and the same scrapbook after its folder was removed while it was open. The scraps the
// writer adds with Ctrl+Alt+T are written at once, the folder made for them; a folder that cannot be made
// is reported in the File Saving Problem dialog.
#include "inprocess/programsession.h"

#include "dialogs/filesaveproblemdialog.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

namespace
{
// The older XML form of a scrapbook, as a file of that name in the private home.
wxString DataFolderWriteOlderScrapbook(const wxString& name)
{
    return qmProgramHomeDir().Write(
        name, qmReadFileBytes(qmTestDataDir() + wxT("/fuzz/project_legacy_config/seed-three-levels")));
}

pmProject* DataFolderFindProject(const wxString& path)
{
    for (wxObject* object : pmProjectManager::GetProjectManager()->GetProjects())
        if (static_cast<pmProject*>(object)->GetFilename() == path)
            return static_cast<pmProject*>(object);
    return nullptr;
}

// Ctrl+O from the scrapbook's tree and the file chosen, as the writer opens it; the project, or null.
pmProject* DataFolderOpenWithKeys(const wxString& path)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SetFocus();
    qmSettleWindows();
    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, path, wxT("qms"));
    qmPressKey('O', wxMOD_CONTROL);
    qmProgramWaitUntil([&path] { return DataFolderFindProject(path) != nullptr; });
    EXPECT_EQ(1u, answers.GetShownCount()) << "opening asked more than the file";
    return DataFolderFindProject(path);
}

// Ctrl+Alt+T with the project's top chosen, then the words typed into the new scrap; the scrap, or null.
qmRichTextScrap* DataFolderTypeNewScrap(pmProject* project, const wxString& words)
{
    pmTreeCtrl* tree = pmProjectManager::GetProjectManager()->GetTreeCtrl();
    wxRect row;
    if (!tree->GetBoundingRect(project->GetRootNode()->GetTreeItem(), row, true))
        return nullptr;
    qmClickWindow(tree, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    const size_t before = project->GetRootNode()->GetChildren().GetCount();
    qmPressKey('T', wxMOD_CONTROL | wxMOD_ALT);
    if (!qmProgramSettleUntil([&] { return project->GetRootNode()->GetChildren().GetCount() == before + 1; }))
        return nullptr;
    auto* scrap = wxDynamicCast(project->GetRootNode()->GetChildren().GetLast()->GetData(), qmRichTextScrap);
    if (!scrap || !qmProgramSettleUntil([scrap] { return scrap->GetView() != nullptr; }))
        return nullptr;
    qmTypeText(words);
    qmSettleWindows();
    return scrap;
}

// Saves and closes everything; a scrap that cannot be written is left unwritten ("Continue anyway" in the
// File Saving Problem dialog, No to saving the scrapbook), so the close never waits on a question.
void DataFolderSaveAndCloseAll()
{
    qmDialogAnswerer closing;
    for (int question = 0; question < 6; ++question)
        closing.Answer([](wxDialog* dialog) {
            auto* problem = wxDynamicCast(dialog, wxFileSaveProblemDialog);
            auto* choice = problem ? wxDynamicCast(problem->FindWindow(wxFileSaveProblemDialog::ID_CONTINUE),
                                                   wxRadioButton)
                                   : nullptr;
            if (!choice)
                return int(wxID_NO);
            choice->SetValue(true);
            return int(wxID_OK);
        });
    closing.SetFallback(wxID_NO);
    qmProgramSaveAndCloseAll();
}

// The words of every payload file in the folder, run together.
std::string DataFolderPayloadWords(const wxString& folder)
{
    std::string words;
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxT("doc-*.txt"), wxDIR_FILES);
    for (const wxString& file : files)
        words += qmReadFileBytes(file);
    return words;
}
} // namespace

TEST_F(WriterFirstHour, ScrapsOfAScrapbookWithoutItsDataFolderAreWrittenIntoAFolderMadeForThem)
{
    ASSERT_NE(nullptr, qmProgramNewScrapbook(wxT("Front.qms")));
    const wxString path = DataFolderWriteOlderScrapbook(wxT("Older form.qms"));
    const wxString folder = qmProgramHomeDir().File(wxT("Older form.dat"));
    ASSERT_FALSE(wxDirExists(folder));
    pmProject* project = DataFolderOpenWithKeys(path);
    ASSERT_NE(nullptr, project);
    // Whatever is asked is answered with Cancel, up to the close at the end.
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_CANCEL);

    // Added at once, and again after the folder went while the scrapbook was open: nothing is asked, and
    // Ctrl+S writes the words into the folder.
    const struct
    {
        bool removeFolderFirst;
        const char* words;
    } cases[] = {{false, "Gulls over the harbour"}, {true, "Nets drying on the quay"}};
    for (const auto& step : cases)
    {
        SCOPED_TRACE(step.words);
        if (step.removeFolderFirst && wxDirExists(folder))
            EXPECT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
        qmRichTextScrap* scrap = DataFolderTypeNewScrap(project, wxString::FromUTF8(step.words));
        if (!scrap)
        {
            ADD_FAILURE() << "Ctrl+Alt+T added no scrap to type in";
            break;
        }
        qmPressKey('S', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return DataFolderPayloadWords(folder).find(step.words) != std::string::npos; }))
            << "Ctrl+S did not write the words";
        EXPECT_FALSE(project->IsModified());
        EXPECT_EQ(0u, answers.GetShownCount())
            << "asked: " << (answers.GetShownCount() ? answers.GetShown()[0].title : wxString());
    }
    DataFolderSaveAndCloseAll();
}

TEST_F(WriterFirstHour, ADataFolderThatCannotBeMadeIsReportedWhenAScrapIsAdded)
{
    ASSERT_NE(nullptr, qmProgramNewScrapbook(wxT("Front.qms")));
    const wxString path = DataFolderWriteOlderScrapbook(wxT("Blocked.qms"));
    // A file where the folder would go: the folder cannot be made.
    qmProgramHomeDir().Write(wxT("Blocked.dat"), "not a folder");
    pmProject* project = DataFolderOpenWithKeys(path);
    ASSERT_NE(nullptr, project);

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_CANCEL);
    ASSERT_NE(nullptr, DataFolderTypeNewScrap(project, wxT("Lost")));
    ASSERT_GE(answers.GetShownCount(), 1u) << "the scrap that could not be written was not reported";
    EXPECT_EQ(wxT("File Saving Problem"), answers.GetShown()[0].title);
    EXPECT_EQ("not a folder", qmReadFileBytes(qmProgramHomeDir().File(wxT("Blocked.dat"))));

    DataFolderSaveAndCloseAll();
    EXPECT_EQ(0u, pmProjectManager::GetProjectManager()->GetProjects().GetCount());
}
