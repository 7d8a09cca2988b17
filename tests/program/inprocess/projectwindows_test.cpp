// Projects in windows of their own (Preferences > Plotweave, "Show Plotweave projects in separate
// windows"): a project opened then shows in its own window under its name, and the keys pressed in that
// window act on it, not on the first window.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/filefn.h>

namespace
{
// The setting as the preferences page leaves it, for the scenario's length.
class ProjectWindowsSeparate
{
public:
    ProjectWindowsSeparate() { Set(true); }
    ~ProjectWindowsSeparate() { Set(false); }

private:
    static void Set(bool separate)
    {
        qmGetSettingsHost().GetSettings()->m_useMultipleWindows = separate;
        qmGetPreferencesHost().SetOutlineDocumentLimit(separate ? 10000 : 1);
    }
};

// The project closed without saving, and the keys back with the main window, where the next scenario's
// keys go.
void ProjectWindowsCloseAndComeBack(wxDocument* open)
{
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    if (open->Close())
        open->DeleteAllViews();
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
}
// A new project saved under the name in the home folder and closed, as the writer leaves one to open later
// in a window of its own: its path, or empty when it was not saved.
wxString ProjectWindowsSavedAndClosed(const wxString& name)
{
    qmPlotweaveDocument* first = qmProgramShowOutline();
    const wxString path = qmProgramHomeDir().File(name);
    if (!first || !first->OnSaveDocument(path))
        return wxString();
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
    return path;
}
} // namespace

TEST_F(WriterFirstHour, AProjectOpenedInASeparateWindowShowsThereAndItsKeysActOnIt)
{
    // A project saved as "Harbour.pvk" and closed, then a new one open in the main window.
    const wxString path = ProjectWindowsSavedAndClosed(wxT("Harbour.pvk"));
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(nullptr, qmProgramOutline());
    qmPlotweaveDocument* open = qmProgramShowOutline();
    ASSERT_TRUE(open);
    // Home in front of the main window.
    ASSERT_TRUE(qmProgramCommand(3500));
    qmSettleWindows();
    ASSERT_EQ(qmTOOL_HOME, qmProgramMainFrame().GetCurrentToolId());

    ProjectWindowsSeparate separate;
    wxDocManager* manager = qmProgramMainFrame().GetDocumentManager();
    ASSERT_TRUE(manager);
    manager->CreateDocument(path, wxDOC_SILENT);
    qmSettleWindows();
    qmMainFrame* further = qmProgramFurtherFrame();
    ASSERT_TRUE(further) << "the project opened in no window of its own";
    qmPlotweaveDocument* harbour = further->GetPlotweaveDocument();
    ASSERT_TRUE(harbour);
    EXPECT_EQ(path, harbour->GetFilename());
    EXPECT_EQ(open, qmProgramOutline()) << "the main window keeps its project";
    further->UpdateTitle();
    EXPECT_NE(wxNOT_FOUND, further->GetTitle().Find(wxT("Harbour"))) << further->GetTitle();
    EXPECT_EQ(qmTOOL_PLOTWEAVE, further->GetCurrentToolId());
    EXPECT_TRUE(further->GetCurrentToolWindow() && further->GetCurrentToolWindow()->IsShownOnScreen())
        << "the window shows its outliner";

    // Alt+2 pressed in the further window: that window and its project stay in front; the main window
    // keeps Home.
    further->Raise();
    qmSettleWindows();
    qmClickWindow(further->GetStatusBar() ? static_cast<wxWindow*>(further->GetStatusBar()) : further);
    qmPressKey('2', wxMOD_ALT);
    qmSettleWindows();
    EXPECT_EQ(qmTOOL_HOME, qmProgramMainFrame().GetCurrentToolId()) << "Alt+2 went to the main window";
    EXPECT_EQ(harbour, further->GetPlotweaveDocument());
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus && wxGetTopLevelParent(focus) == further) << "Alt+2 left the further window";

    // The journal lives in the main window: Alt+4 in the further window shows it there.
    {
        wxCommandEvent journal(wxEVT_MENU, 3503);
        journal.SetEventObject(further);
        further->ProcessWindowEvent(journal);
    }
    qmSettleWindows();
    EXPECT_EQ(qmTOOL_JOURNAL, qmProgramMainFrame().GetCurrentToolId());

    // Closing its project closes the further window.
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        harbour->DeleteAllViews();
    }
    qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
    EXPECT_EQ(nullptr, qmProgramFurtherFrame());
    EXPECT_EQ(open, qmProgramOutline());
    // The main window's project closes as the next scenario expects it.
    ProjectWindowsCloseAndComeBack(open);
}

// Help > Browse Samples and File > Open with projects in windows of their own: the chosen story's window
// comes to the front instead of opening behind the main window.
TEST_F(WriterFirstHour, AStoryChosenToOpenInAWindowOfItsOwnComesToTheFront)
{
    const struct
    {
        const char* road;
        int command;
    } roads[] = {{"Help > Browse Samples", 15602}, {"File > Open", int(wxID_OPEN)}};
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        qmPlotweaveDocument* open = qmProgramShowOutline();
        ASSERT_TRUE(open);
        ProjectWindowsSeparate separate;
        qmProgramMainFrame().Raise();
        ASSERT_TRUE(qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); }));
        const wxString sample = qmProgramApp().GetSampleProjectPath();
        ASSERT_TRUE(wxFileExists(sample));
        {
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, sample);
            ASSERT_TRUE(qmProgramCommand(road.command));
            qmSettleWindows();
            ASSERT_EQ(1u, answers.GetShownCount()) << "no chooser, or a message besides it";
        }
        qmMainFrame* further = qmProgramFurtherFrame();
        ASSERT_TRUE(further) << "the story opened in no window of its own";
        ASSERT_TRUE(further->GetPlotweaveDocument());
        EXPECT_EQ(sample, further->GetPlotweaveDocument()->GetFilename());
        EXPECT_TRUE(qmProgramWaitUntil([further] { return further->IsActive(); })) << "its window stayed behind";
        EXPECT_FALSE(qmProgramMainFrame().IsActive());
        EXPECT_EQ(open, qmProgramOutline()) << "the main window keeps its project";

        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_NO);
            further->GetPlotweaveDocument()->DeleteAllViews();
        }
        qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
        ProjectWindowsCloseAndComeBack(open);
    }
}

// The main window's project closed while another window shows a project with a change to undo: the main
// window's Edit > Undo and Save are for its own project, so they are off there, and an Undo sent to it
// leaves the other project alone (it once took the other window's new card away unseen).
TEST_F(WriterFirstHour, UndoAndSaveInAWindowWithoutAProjectLeaveAnotherWindowsProjectAlone)
{
    const wxString path = ProjectWindowsSavedAndClosed(wxT("Quay.pvk"));
    ASSERT_FALSE(path.empty());
    qmPlotweaveDocument* open = qmProgramShowOutline();
    ASSERT_TRUE(open);

    ProjectWindowsSeparate separate;
    wxDocManager* manager = qmProgramMainFrame().GetDocumentManager();
    manager->CreateDocument(path, wxDOC_SILENT);
    qmSettleWindows();
    qmMainFrame* further = qmProgramFurtherFrame();
    ASSERT_TRUE(further);
    qmPlotweaveDocument* quay = further->GetPlotweaveDocument();
    ASSERT_TRUE(quay);
    // A new card in the further window's project: a step to undo there.
    {
        wxCommandEvent newCard(wxEVT_MENU, 4650);
        newCard.SetEventObject(further);
        further->ProcessWindowEvent(newCard);
    }
    qmSettleWindows();
    ASSERT_TRUE(quay->GetCommandProcessor()->CanUndo());
    const size_t cards = qmProgramLevelCards(quay->GetCurrentLevel()).size();

    // Ctrl+W in the main window closes its own project.
    qmMainFrame& main = qmProgramMainFrame();
    main.Raise();
    qmProgramSettleUntil([&main] { return main.IsActive(); });
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
    }
    ASSERT_EQ(nullptr, main.GetPlotweaveDocument());
    for (const int id : {int(wxID_UNDO), int(wxID_SAVE)})
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(&main);
        main.ProcessWindowEvent(update);
        EXPECT_FALSE(update.GetSetEnabled() && update.GetEnabled()) << id << " is offered for another window's project";
    }
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    undo.SetEventObject(&main);
    main.ProcessWindowEvent(undo);
    qmSettleWindows();
    EXPECT_EQ(cards, qmProgramLevelCards(quay->GetCurrentLevel()).size()) << "the other window's card was undone";
    EXPECT_TRUE(quay->GetCommandProcessor()->CanUndo());

    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        quay->DeleteAllViews();
    }
    qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
    main.Raise();
    qmProgramSettleUntil([&main] { return main.IsActive(); });
}
