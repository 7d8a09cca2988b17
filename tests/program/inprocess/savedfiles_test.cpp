// Files a writer keeps, in the running program: a project saved under a name typed without its kind's
// extension gets it, a project whose name has none is still opened and recovered as a project, a copy
// that cannot be recovered is named with where it lies, the notice after an abnormal end names the
// projects that were open (not the last one opened), and the import presets are kept in the program's
// own data folder over a new start; a board handed over by a second start opens in the pinboard.
#include "inprocess/programsession.h"

#include "app/appmanagers.h"
#include "app/handover.h"
#include "app/quillmereapp.h"
#include "desktop/home/homewindow.h"
#include "dialogs/filesaveproblemdialog.h"
#include "foundation/files/autosave.h"
#include "mainwindow/mainframe.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/importexport/importdialog.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/importservices.h"
#include "outline/model/document.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/fileopening.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
// The open project closed without saving.
void SavedFilesCloseProject()
{
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// File > Save As answered in the file chooser: the name typed, with the filter of the kind given shown.
void SavedFilesSaveAs(const wxString& typed, const wxString& filterExtension)
{
    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, typed, filterExtension);
    qmProgramCommand(wxID_SAVEAS);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// A file of these scenarios, in a folder of their own: the program home is shared with every scenario,
// and the file chooser would ask before replacing another scenario's file of the same name.
wxString SavedFilesPath(const wxString& name)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Saved files"));
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + wxT("/") + name;
    if (wxFileExists(path))
        wxRemoveFile(path);
    return path;
}

wxString SavedFilesStoreString(const wxString& key)
{
    return pmProjectManager::GetProjectManager()->GetStringSetting(key, wxEmptyString);
}

wxArrayString SavedFilesOpenRecord()
{
    wxArrayString paths;
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    EXPECT_TRUE(store && qmReadOpenDocumentsRecord(*store, wxT("Plotweave"), paths));
    return paths;
}
} // namespace

TEST_F(WriterFirstHour, SaveAsGivesABareNameTheExtensionOfTheChosenKind)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const struct
    {
        const char* typed;
        const char* filter; // the extension of the filter shown
        const char* written;
    } cases[] = {
        { "The Salt Ledger — Rønning", "pvk", "The Salt Ledger — Rønning.pvk" },
        // What follows the last dot is words, not a kind.
        { "Act 2. Draft", "pvk", "Act 2. Draft.pvk" },
        { "Harbour.pvk", "pvk", "Harbour.pvk" },
        { "Screenplay", "fdx", "Screenplay.fdx" },
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.typed);
        const wxString written = SavedFilesPath(wxString::FromUTF8(each.written));
        const wxString typed = SavedFilesPath(wxString::FromUTF8(each.typed));
        SavedFilesSaveAs(typed, each.filter);
        EXPECT_TRUE(wxFileExists(written));
        if (typed != written)
            EXPECT_FALSE(wxFileExists(typed)) << "written under the bare name";
        EXPECT_EQ(written, document->GetFilename());
        // Known again by its name: File > Recent Plotweave holds it.
        const std::vector<wxFileHistory*>& histories = qmMainWindowHistories::GetAll();
        ASSERT_FALSE(histories.empty());
        EXPECT_EQ(written, histories.front()->GetHistoryFile(0));
    }
    SavedFilesCloseProject();
}

TEST_F(WriterFirstHour, AProjectUnderABareNameOpensAndIsRecoveredAndABrokenCopyIsNamed)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    // Saved under a name without an extension, as earlier versions did, with an auto-saved copy beside it.
    const wxString bare = SavedFilesPath(wxT("The Salt Ledger"));
    const wxString copy = SavedFilesPath(wxT("The Salt Ledger.autosave.pvk"));
    ASSERT_TRUE(document->SaveFileSafely(bare, false));
    ASSERT_TRUE(wxCopyFile(bare, copy));
    SavedFilesCloseProject();
    ASSERT_EQ(nullptr, qmProgramOutline());

    // The recent list, a favourite or a second start hand the program the bare name: it opens as a project.
    ASSERT_TRUE(qmProgramApp().OpenDocumentInTool(bare));
    ASSERT_TRUE(qmProgramOutline());
    EXPECT_EQ(bare, qmProgramOutline()->GetFilename());
    SavedFilesCloseProject();

    // The start offers the copy; Yes opens it in place of the file.
    qmProgramApp().SetAutoSaveRecord(false, copy, bare, wxT("Plotweave"));
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        EXPECT_TRUE(qmProgramApp().RecoverAutoSavedFiles(wxT("Plotweave")));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    ASSERT_TRUE(qmProgramOutline());
    EXPECT_EQ(bare, qmProgramOutline()->GetFilename());
    EXPECT_TRUE(qmProgramOutline()->IsModified());
    EXPECT_EQ(wxT(""), SavedFilesStoreString(wxT("Files/AutoSaveFilePlotweave")));
    SavedFilesCloseProject();

    // A copy that cannot be read: the writer hears where it lies, and it stays there, waiting apart from the
    // record, which is free for the copies of the run that goes on.
    ASSERT_TRUE(qmWriteFileBytes(copy, "not a project at all"));
    qmProgramApp().SetAutoSaveRecord(false, copy, bare, wxT("Plotweave"));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_OK);
        answers.Answer(wxID_YES);
        EXPECT_FALSE(qmProgramApp().RecoverAutoSavedFiles(wxT("Plotweave")));
        bool named = false;
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            named = named || (shown.message.Contains(wxT("could not be opened")) && shown.message.Contains(copy) &&
                              shown.message.Contains(wxT("It is kept where it is")));
        EXPECT_TRUE(named) << "the refusal names no copy";
    }
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_EQ(wxT(""), SavedFilesStoreString(wxT("Files/AutoSaveFilePlotweave")));
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    EXPECT_TRUE(IsWaitingAutosaveCopy(store, wxT("Plotweave"), copy));
    // The project's next auto-save goes beside it.
    EXPECT_EQ(SavedFilesPath(wxT("The Salt Ledger.autosave-2.pvk")), qmPlotweaveDocument::AutoSaveFileNameFor(bare));
    // The next start offers it again; declined, it goes, and nothing waits for the scenarios after this one.
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        EXPECT_FALSE(qmProgramApp().RecoverAutoSavedFiles(wxT("Plotweave")));
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_FALSE(wxFileExists(copy));
    EXPECT_FALSE(IsWaitingAutosaveCopy(store, wxT("Plotweave"), copy));
    EXPECT_EQ(nullptr, qmProgramOutline());
}

TEST_F(WriterFirstHour, TheRecordOfOpenProjectsLeavesOutOneClosedInItsOwnWindow)
{
    // "Play.pvk" open in the main window; "Second.pvk" saved and closed.
    qmPlotweaveDocument* second = qmProgramShowOutline();
    ASSERT_TRUE(second);
    const wxString secondPath = SavedFilesPath(wxT("Second.pvk"));
    ASSERT_TRUE(second->OnSaveDocument(secondPath));
    SavedFilesCloseProject();
    qmPlotweaveDocument* play = qmProgramShowOutline();
    ASSERT_TRUE(play);
    const wxString playPath = SavedFilesPath(wxT("Play.pvk"));
    SavedFilesSaveAs(playPath, wxT("pvk"));
    ASSERT_EQ(playPath, play->GetFilename());
    EXPECT_EQ(wxArrayString(1, &playPath), SavedFilesOpenRecord());

    // With projects in windows of their own, File > Open "Second.pvk" shows it in a second window.
    qmGetSettingsHost().GetSettings()->m_useMultipleWindows = true;
    qmGetPreferencesHost().SetOutlineDocumentLimit(10000);
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, secondPath);
        qmProgramCommand(wxID_OPEN);
    }
    qmSettleWindows();
    qmMainFrame* further = qmProgramFurtherFrame();
    ASSERT_TRUE(further);
    ASSERT_TRUE(further->GetPlotweaveDocument());
    EXPECT_EQ(2u, SavedFilesOpenRecord().size());

    // Ctrl+W in that window closes it: the record names the main window's project alone, which the
    // notice after an abnormal end then names.
    further->Raise();
    qmSettleWindows();
    qmClickWindow(further->GetStatusBar() ? static_cast<wxWindow*>(further->GetStatusBar()) : further);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmPressKey('W', wxMOD_CONTROL);
        qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
    }
    EXPECT_EQ(nullptr, qmProgramFurtherFrame());
    EXPECT_EQ(wxArrayString(1, &playPath), SavedFilesOpenRecord());
    EXPECT_EQ(play, qmProgramOutline());

    qmGetSettingsHost().GetSettings()->m_useMultipleWindows = false;
    qmGetPreferencesHost().SetOutlineDocumentLimit(1);
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
    SavedFilesCloseProject();
    EXPECT_TRUE(SavedFilesOpenRecord().empty());
}

// The project's folder is gone when the writer saves; in the File Saving Problem dialog the writer picks
// "Save to a different location", types a path and presses OK. The project then bears that name wherever
// Save As would have given it (window title, File > Recent Plotweave, the record of open projects, the last
// file), so the next save goes there without a problem and the next start reopens that file.
TEST_F(WriterFirstHour, AProjectSavedToADifferentLocationAfterAFailedSaveTakesThatName)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString folder = qmProgramHomeDir().File(wxT("Harbour drafts"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString first = folder + wxT("/Harbour2.pvk");
    SavedFilesSaveAs(first, wxT("pvk"));
    ASSERT_EQ(first, document->GetFilename());
    ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
    qmProgramNewCards(1);
    ASSERT_TRUE(document->IsModified());

    const wxString elsewhere = SavedFilesPath(wxT("Harbour3.pvk"));
    qmDialogAnswerer answers;
    wxString shownTitle;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        shownTitle = dialog.GetTitle();
        qmClickWindow(dialog.FindWindow(wxFileSaveProblemDialog::ID_SAVE_ELSEWHERE), wxPoint(8, 8));
        qmSettleWindows();
        auto* field = wxDynamicCast(dialog.FindWindow(wxFileSaveProblemDialog::ID_NEW_LOCATION), wxTextCtrl);
        if (!field || !field->IsEnabled())
        {
            ADD_FAILURE() << "the location field is not there to type in";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        qmClickWindow(field);
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(elsewhere);
        qmSettleWindows();
        qmClickWindow(dialog.FindWindow(wxID_OK));
    });
    qmProgramCommand(wxID_SAVE);
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(wxT("File Saving Problem"), shownTitle);
    ASSERT_TRUE(wxFileExists(elsewhere)) << "nothing written at the location typed";
    EXPECT_FALSE(document->IsModified());

    EXPECT_EQ(elsewhere, document->GetFilename());
    EXPECT_NE(wxNOT_FOUND, qmProgramMainFrame().GetTitle().Find(wxT("[Harbour3.pvk]"))) << qmProgramMainFrame().GetTitle();
    const std::vector<wxFileHistory*>& histories = qmMainWindowHistories::GetAll();
    ASSERT_FALSE(histories.empty());
    EXPECT_EQ(elsewhere, histories.front()->GetHistoryFile(0)) << "File > Recent Plotweave";
    EXPECT_EQ(wxArrayString(1, &elsewhere), SavedFilesOpenRecord());
    EXPECT_EQ(elsewhere, qmGetSettingsHost().GetSettings()->m_lastFile);
    // What the next start reopens: the first file of the history the store keeps.
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    ASSERT_TRUE(store);
    wxFileHistory kept(9, 5051);
    store->SetPath(wxT("/FileHistory"));
    LoadFileHistory(kept, *store);
    store->SetPath(wxT("/"));
    ASSERT_GT(kept.GetCount(), 0u);
    EXPECT_EQ(elsewhere, kept.GetHistoryFile(0));

    // The next save goes to the new file, with nothing to ask.
    qmProgramNewCards(1);
    {
        qmDialogAnswerer none;
        qmProgramCommand(wxID_SAVE);
        EXPECT_EQ(0u, none.GetShownCount());
    }
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(wxDirExists(folder)) << "the save went back to the removed folder";
    SavedFilesCloseProject();
}

TEST_F(WriterFirstHour, ImportPresetsAddedInTheImportDialogAreThereAtTheNextStart)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString text = SavedFilesPath(wxT("Draft notes.txt"));
    ASSERT_TRUE(qmWriteFileBytes(text, "One\n\nTwo\n"));
    {
        qmDialogAnswerer answers;
        qmProgramAnswerImportFromText(answers);
        // File > Import, a text file: More >>, New preset named "Ledger chapters", then Cancel.
        answers.Answer([text](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, qmPlotweaveImportDialog);
            if (!dialog)
                return int(wxID_CANCEL);
            dialog->TransferDataToWindow();
            qmClickButton(dialog, qmPlotweaveImportDialog::ID_MORE);
            qmClickButton(dialog, qmPlotweaveImportDialog::ID_NEW_PRESET);
            qmClickButton(dialog, wxID_CANCEL);
            return dialog->GetReturnCode();
        });
        answers.Answer([](wxDialog* shown) {
            auto* entry = wxDynamicCast(shown, wxTextEntryDialog);
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue(wxT("Ledger chapters"));
            return int(wxID_OK);
        });
        qmProgramCommand(qmID_PLOTWEAVE_IMPORT);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            EXPECT_TRUE(shown.message.empty()) << "told: " << shown.message;
    }
    // The file lies in the program's own data folder, beside its other files, not in a folder it never made.
    const wxString path = qmPlotweaveImportPresets::GetFilePath();
    EXPECT_TRUE(path.StartsWith(GetUserDataDir())) << path;
    EXPECT_TRUE(path.StartsWith(qmProgramHomeDir().Path())) << path;
    ASSERT_TRUE(wxFileExists(path)) << path;
    // A new start reads the presets from there.
    qmPlotweaveImportPresets& presets = qmGetPlotweaveImportPresets();
    ASSERT_TRUE(presets.Load());
    EXPECT_TRUE(presets.FindPreset(wxT("Ledger chapters"))) << "the new preset was not kept";
}

namespace
{
// A second start hands the path over; nothing is told to the writer on the way.
void SavedFilesHandOver(const wxString& path)
{
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    // The path arrives while the program's event loop runs; raising the window asks that loop.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    ASSERT_TRUE(qmReceiveHandedOverPath(path));
    qmSettleWindows();
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        ADD_FAILURE() << "told: " << shown.message;
}
} // namespace

TEST_F(WriterFirstHour, APinboardHandedOverByASecondStartOpensInThePinboard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = SavedFilesPath(wxT("Handed over.qmp"));
    qmPinboardDocument* board = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->OnSaveDocument(path));
    ASSERT_TRUE(wxFileExists(path));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
    ASSERT_FALSE(window->GetDocument());
    qmProgramCommand(3501);

    // The desktop opens the board while the program runs: the second start hands the path over.
    SavedFilesHandOver(path);
    ASSERT_TRUE(window->GetDocument()) << "the pinboard opened nothing";
    EXPECT_EQ(path, window->GetDocument()->GetFilename());
    EXPECT_EQ(qmTOOL_PINBOARD, qmProgramMainFrame().GetCurrentToolId());
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    window->CloseCurrentDocument();
    qmProgramCommand(3501);
}

TEST_F(WriterFirstHour, AnOpenProjectHandedOverAgainComesToTheFrontInTheOutliner)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString path = SavedFilesPath(wxT("Handed over again.pvk"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    document->SetFilename(path);
    ASSERT_TRUE(qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES));
    ASSERT_EQ(qmTOOL_HOME, qmProgramMainFrame().GetCurrentToolId());
    const size_t openBefore = wxDocManager::GetDocumentManager()->GetDocuments().GetCount();

    // The desktop opens the project the program already shows: it is not opened twice, and the writer
    // must see it rather than the Home page left in front.
    SavedFilesHandOver(path);
    EXPECT_EQ(openBefore, wxDocManager::GetDocumentManager()->GetDocuments().GetCount());
    EXPECT_EQ(qmTOOL_PLOTWEAVE, qmProgramMainFrame().GetCurrentToolId());
    EXPECT_EQ(document, qmProgramOutline());
    qmProgramSaveAndCloseAll();

    // A project not open yet, handed over while the Home page is in front: opened, and shown.
    ASSERT_TRUE(qmProgramShowHomePage(qmHomeWindow::PAGE_FAVOURITES));
    ASSERT_EQ(qmTOOL_HOME, qmProgramMainFrame().GetCurrentToolId());
    SavedFilesHandOver(path);
    ASSERT_TRUE(qmProgramOutline());
    EXPECT_EQ(path, qmProgramOutline()->GetFilename());
    EXPECT_EQ(qmTOOL_PLOTWEAVE, qmProgramMainFrame().GetCurrentToolId());
    qmProgramSaveAndCloseAll();
}
