// A file that cannot be saved (a folder has taken its name) asks the writer once: Ctrl+S shows the File
// Saving Problem dialog at once, with no "Try again?" box of its own before it, for the scrapbook file
// and for an outline project. Cancel in it leaves the document modified; the folder gone, Ctrl+S saves.
#include "inprocess/programsession.h"

#include "desktop/home/homewindow.h"
#include "desktop/home/organizer.h"
#include "dialogs/filesaveproblemdialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

#include <functional>
#include <vector>

namespace
{
struct SaveFailureDocument
{
    const char* name;
    wxString path;
    // Makes the document modified and brings its window to the front.
    std::function<void()> prepare;
    std::function<bool()> isModified;
};

SaveFailureDocument SaveFailureScrapbook()
{
    pmProject* project = qmProgramNewScrapbook(wxT("Scraps here.qms"));
    if (!project)
        return {"scrapbook", wxString(), {}, {}};
    return {"scrapbook", project->GetFilename(),
            [project] {
                project->SetModified(true);
                pmProjectManager::GetProjectManager()->GetTreeCtrl()->SetFocus();
                qmSettleWindows();
            },
            [project] { return project->IsModified(); }};
}

SaveFailureDocument SaveFailureOutline()
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    const wxString path = qmProgramHomeDir().File(wxT("Harbour once.pvk"));
    if (!view || !document->SaveFileSafely(path, false))
        return {"outline project", wxString(), {}, {}};
    document->SetFilename(path, true);
    document->SetDocumentSaved(true);
    return {"outline project", path,
            [document, view] {
                document->Modify(true);
                qmClickWindow(view->GetCurrentEditorWindow(), wxPoint(2, 2));
                qmSettleWindows();
            },
            [document] { return document->IsModified(); }};
}
} // namespace

TEST_F(WriterFirstHour, AFileThatCannotBeSavedAsksOnceInTheFileSavingProblemDialog)
{
    std::vector<wxString> saved;
    for (SaveFailureDocument (*make)() : {&SaveFailureScrapbook, &SaveFailureOutline})
    {
        const SaveFailureDocument document = make();
        SCOPED_TRACE(document.name);
        ASSERT_FALSE(document.path.empty());
        ASSERT_TRUE(wxRemoveFile(document.path));
        ASSERT_TRUE(wxFileName::Mkdir(document.path));
        document.prepare();
        {
            qmDialogAnswerer answers;
            // The first question: the File Saving Problem dialog, answered with "Cancel"; anything else No.
            answers.Answer([](wxDialog* shown) {
                auto* problem = wxDynamicCast(shown, wxFileSaveProblemDialog);
                auto* cancel = problem ? wxDynamicCast(problem->FindWindow(wxFileSaveProblemDialog::ID_CANCEL),
                                                       wxRadioButton)
                                       : nullptr;
                if (!cancel)
                {
                    ADD_FAILURE() << "first asked: \"" << shown->GetTitle() << "\"";
                    return int(wxID_NO);
                }
                cancel->SetValue(true);
                return int(wxID_OK);
            });
            answers.SetFallback(wxID_NO);
            qmPressKey('S', wxMOD_CONTROL);
            qmSettleWindows();
            ASSERT_GE(answers.GetShownCount(), 1u) << "Ctrl+S asked nothing";
            EXPECT_EQ(1u, answers.GetShownCount()) << "one failure, more than one question";
        }
        EXPECT_TRUE(document.isModified()) << "Cancel took the changes for saved";

        ASSERT_TRUE(wxFileName::Rmdir(document.path));
        {
            qmDialogAnswerer answers;
            qmPressKey('S', wxMOD_CONTROL);
            qmSettleWindows();
            EXPECT_EQ(0u, answers.GetShownCount());
        }
        EXPECT_TRUE(wxFileExists(document.path)) << "Ctrl+S did not save once the folder was gone";
        EXPECT_FALSE(document.isModified());
        saved.push_back(document.path);
    }
    // The Home page's favourites as they were: its lists are capped, and later scenarios look for their own
    // files there.
    qmHomeWindow* home = qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES);
    if (qmDocumentOrganizer* organizer = home ? qmFindHomeOrganizer(home) : nullptr)
        for (const wxString& path : saved)
            organizer->RemoveFavourite(path);
}
