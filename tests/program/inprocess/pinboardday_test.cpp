// A writer's day with the pinboard and its neighbours: many new notes on one board, word tiles from a list
// added in the dialog itself, the export chooser starting beside the board, Enter in the archive viewer,
// the drive installer's pages and progress, the update check offline and with three-part releases, and a
// settings list saved by another editor in UTF-16.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "foundation/files/archives.h"
#include "mainwindow/mainframe.h"
#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardview.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordtilesdialog.h"
#include "updates/installerwizard.h"

#include "platform/modalguard.h"
#include "support/dialoganswerer.h"
#include "support/httpserver.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{
void PinboardDayCommand(qmPinboardWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(command);
}
} // namespace

// New Note two hundred times: no note lies on another, the board grows past the window, the scrollbars
// reach every note, and each new note is brought into view for its typing.
TEST_F(WriterFirstHour, TwoHundredNewNotesEachStayReachable)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Many notes.qmp")));
    ASSERT_TRUE(document);
    qmPinboardCtrl* ctrl = window->GetPinboardCtrl();
    for (int i = 0; i < 200; ++i)
    {
        PinboardDayCommand(window, qmID_PINBOARD_NEW_NOTE);
        wxPinboardShape* note = ctrl->GetEditedShape();
        ASSERT_TRUE(note) << i;
        EXPECT_TRUE(ctrl->GetVisibleRect().Contains(note->GetPosition())) << "note " << i << " is in view";
        // A view scrolled sideways would shift the cascade off the spots the earlier notes hold.
        EXPECT_EQ(ctrl->GetViewStartInPixels().x, 0) << "after note " << i;
    }
    ctrl->EndEdits();
    wxPinboardShapes& notes = document->GetBoard().GetShapes();
    ASSERT_EQ(notes.GetCount(), 200u);
    for (size_t i = 0; i < notes.GetCount(); ++i)
        for (size_t j = i + 1; j < notes.GetCount(); ++j)
        {
            const wxPoint a = notes.Item(i)->GetPosition(), b = notes.Item(j)->GetPosition();
            ASSERT_FALSE(std::abs(a.x - b.x) <= 8 && std::abs(a.y - b.y) <= 8)
                << "notes " << i << " and " << j << " lie on one another at " << a.x << "," << a.y;
        }
    const wxSize reach = ctrl->GetVirtualSize();
    for (size_t i = 0; i < notes.GetCount(); ++i)
    {
        const wxRect rect = notes.Item(i)->GetRect(&document->GetBoard());
        EXPECT_LE(rect.GetBottom(), reach.y) << "the scrollbars reach note " << i;
        EXPECT_LE(rect.GetRight(), reach.x) << "the scrollbars reach note " << i;
    }
    EXPECT_GT(reach.y, ctrl->GetClientSize().y) << "the board grew past the window";
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// A writer without word lists adds one from the Import Words dialog itself; the list stays for later.
TEST_F(WriterFirstHour, ImportWordsAddsAWordListFromTheDialog)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Tiles.qmp")));
    ASSERT_TRUE(document);
    const wxArrayString writersLists = window->GetWordListNames();
    window->GetWordListNames().clear();
    // Saved by another editor, with a byte-order mark, in UTF-16.
    const wxString list = qmProgramHomeDir().Write(wxT("Weather.txt"), std::string("\xFF\xFEr\0a\0i\0n\0\n\0f\0o\0g\0\n\0", 18));

    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        auto* tiles = wxDynamicCast(dialog, wtNewDocumentDialog);
        if (!tiles)
            return int(wxID_CANCEL);
        tiles->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(tiles->FindWindow(wtNewDocumentDialog::ID_OK_BUTTON)->IsEnabled()) << "nothing to choose yet";
        EXPECT_TRUE(tiles->FindWindow(wtNewDocumentDialog::ID_ADD_LIST)->IsShown());
        qmClickButton(tiles, wtNewDocumentDialog::ID_ADD_LIST);
        auto* lists = wxDynamicCast(tiles->FindWindow(wtNewDocumentDialog::ID_WORD_LISTS), wxListBox);
        EXPECT_EQ(lists->GetCount(), 1u);
        EXPECT_EQ(lists->GetStringSelection(), wxT("Weather"));
        tiles->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(tiles->FindWindow(wtNewDocumentDialog::ID_OK_BUTTON)->IsEnabled());
        return int(wxID_OK);
    });
    answers.Answer(qmAnswerFileChooser(list));
    ASSERT_TRUE(qmProgramCommand(qmID_PINBOARD_WORD_TILES));
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 2u);
    auto tile = [document](size_t i) {
        auto* label = wxDynamicCast(document->GetBoard().GetShapes().Item(i), wxSimpleLabelPinboardShape);
        return label ? label->GetLabelText() : wxString();
    };
    EXPECT_EQ(tile(0), wxT("rain"));
    EXPECT_EQ(tile(1), wxT("fog"));
    ASSERT_EQ(window->GetWordListNames().GetCount(), 1u);
    EXPECT_EQ(window->GetWordListNames()[0], list);
    EXPECT_NE(std::string::npos, qmReadFileBytes(qmPinboardWindow::GetWordListsFile()).find(list.utf8_string()))
        << "kept for the next start";

    window->GetWordListNames() = writersLists;
    window->SaveWordLists();
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// File > Export starts beside the board, never in the program's own folder.
TEST_F(WriterFirstHour, PinboardExportStartsInTheBoardsFolder)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString folder = qmProgramHomeDir().File(wxT("Boards"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    qmPinboardDocument* document = qmProgramNewPinboard(window, folder + wxT("/Journey.qmp"));
    ASSERT_TRUE(document);
    wxString shownFolder, shownName;
    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* dialog) {
        if (auto* chooser = wxDynamicCast(dialog, wxFileDialog))
        {
            shownFolder = chooser->GetDirectory();
            shownName = chooser->GetFilename();
        }
        return int(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(4613));
    EXPECT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(shownFolder, folder);
    EXPECT_EQ(shownName, wxT("Journey"));
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// An export chooser closed the moment it is made (as the dialog answerer does) leaves no timer of its own
// behind, even while something else, such as a slow read of its folder, still holds the chooser: such a timer
// ran after the chooser's file list was gone and made the toolkit complain during whatever ran next.
TEST_F(WriterFirstHour, AnExportChooserClosedAtOnceLeavesNoTimerBehind)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString folder = qmProgramHomeDir().File(wxT("Boards"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    qmPinboardDocument* document = qmProgramNewPinboard(window, folder + wxT("/Crossing.qmp"));
    ASSERT_TRUE(document);
    GtkWidget* chooser = nullptr;
    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* dialog) {
        chooser = qmFindFileChooserWidget(dialog);
        if (chooser)
            g_object_ref(chooser);
        return int(wxID_CANCEL);
    });
    ASSERT_TRUE(qmProgramCommand(4613));
    EXPECT_EQ(answers.GetShownCount(), 1u);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(nullptr, g_main_context_find_source_by_user_data(nullptr, chooser));
    g_object_unref(chooser);
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Enter after typing an archive's path in the viewer lists the archive; the viewer stays open. The date
// and root labels keep their placeholder on screen until an archive is listed, then show what was read.
TEST_F(WriterFirstHour, EnterInTheArchiveViewerLoadsTheTypedArchive)
{
    qmTempDir dir;
    wxArrayString files, entries;
    files.Add(dir.Write(wxT("chapter.txt"), "It was a dark night."));
    entries.Add(wxT("chapter.txt"));
    const wxString archive = dir.File(wxT("Novel.zip"));
    ASSERT_TRUE(wxCreateZipArchive(archive, files, entries));

    qmArchiveViewerDialog viewer(&qmProgramMainFrame());
    bool stillOpen = false;
    size_t listed = 0;
    wxString dateBefore, rootBefore, dateAfter, rootAfter;
    const auto labelOf = [](wxDialog& dialog, int id) {
        wxWindow* label = dialog.FindWindow(id);
        return label ? label->GetLabel() : wxString(wxT("(none)"));
    };
    const int result = qmRunModalWithRealEvents(viewer, [&](wxDialog& dialog) {
        dateBefore = labelOf(dialog, qmArchiveViewerDialog::ID_ARCHIVE_DATE);
        rootBefore = labelOf(dialog, qmArchiveViewerDialog::ID_ARCHIVE_ROOT);
        auto* path = wxDynamicCast(dialog.FindWindow(qmArchiveViewerDialog::ID_ARCHIVE_PATH), wxTextCtrl);
        ASSERT_TRUE(path);
        path->SetFocus();
        qmSettleWindows();
        qmTypeText(archive);
        qmPressKey(WXK_RETURN);
        qmSettleWindows();
        stillOpen = dialog.IsModal();
        listed = viewer.GetEntryNames().size();
        dateAfter = labelOf(dialog, qmArchiveViewerDialog::ID_ARCHIVE_DATE);
        rootAfter = labelOf(dialog, qmArchiveViewerDialog::ID_ARCHIVE_ROOT);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(stillOpen) << "Enter did not close the viewer";
    EXPECT_EQ(listed, 1u);
    EXPECT_EQ(viewer.GetArchivePath(), archive);
    EXPECT_EQ(result, wxID_CANCEL);
    // Nothing is shown for the date and root until an archive has been read.
    EXPECT_EQ(dateBefore, wxEmptyString);
    EXPECT_EQ(rootBefore, wxEmptyString);
    EXPECT_EQ(dateAfter, wxDateTime(wxFileModificationTime(archive)).Format());
    EXPECT_EQ(rootAfter, wxEmptyString); // an archive without an index has no root
}

// The drive installer through Mobile Preferences: for a Linux copy the Windows-only icon choice is not
// offered, and the progress box closes by itself when the copy is done.
TEST_F(WriterFirstHour, TheDriveInstallerFinishesWithoutAClosePressAndHidesTheWindowsChoice)
{
    qmTempDir dir;
    wxMkdir(dir.File("archives"));
    {
        wxFileOutputStream file(dir.File("archives/mobile.zip"));
        wxZipOutputStream zip(file);
        zip.PutNextEntry(wxT("version.inf"));
        const std::string info = "[Info]\nName=Quillmere 2.43\nVersion=2.43\nPlatform=Linux\nBits=64\n";
        zip.Write(info.data(), info.size());
        zip.PutNextEntry(wxT("quillmere"));
        zip.Write("program", 7);
        zip.Close();
    }
    const wxString drive = dir.File("stick");
    wxMkdir(drive);
    bool iconChoiceShown = true;
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* dialog) {
        qmClickButton(dialog, 20301);
        return int(wxID_CANCEL);
    });
    answers.Answer([&](wxDialog* shown) {
        auto* wizard = wxDynamicCast(shown, qmInstallerWizard);
        if (!wizard)
            return int(wxID_CANCEL);
        wizard->m_sourcePage->m_archiveCtrl->SetValue(true);
        wizard->m_sourcePage->m_archiveFolderCtrl->SetValue(dir.File("archives"));
        qmClickButton(wizard, wxID_FORWARD);
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_destinationPage);
        iconChoiceShown = wizard->m_destinationPage->FindWindow(20412)->IsShown();
        wizard->m_destinationPage->m_driveCtrl->SetValue(drive);
        qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_finalPage);
        return int(wxID_OK);
    });
    answers.Answer(wxID_YES); // the folder is not on a removable drive
    EXPECT_TRUE(qmProgramCommand(14004));
    qmSettleWindows();
    EXPECT_FALSE(iconChoiceShown);
    EXPECT_EQ(answers.GetShownCount(), 3u) << "nothing waits for the writer after the drive question";
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    EXPECT_EQ(qmReadFileBytes(drive + wxT("/Applications/Quillmere/Linux/Quillmere 2.43/quillmere")), "program");
}

// Offline, the update check says what to do; online, a three-part release newer than this one is offered
// and one older is not.
TEST_F(WriterFirstHour, UpdateCheckOffersThreePartReleasesAndSaysWhatToDoOffline)
{
    wxConfigBase* config = qmProgramApp().GetConfig();
    ASSERT_NE(nullptr, config);
    qmTestHttpServer server;
    config->Write(wxT("General/UpdateServer"), server.GetBase() + wxT("/offline"));
    {
        qmDialogAnswerer answers;
        wxString extended;
        answers.Answer([&extended](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                extended = box->GetExtendedMessage();
            return int(wxID_OK);
        });
        qmProgramCommand(14005);
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].message, wxT("Sorry, could not download the index of distributions."));
        EXPECT_NE(wxNOT_FOUND, extended.Find(wxT("connected to the internet")));
    }

    server.Serve("distributions_v2.inf", "[Distributions]\nD1=old.deb\nD2=new.deb\n");
    server.Serve("old.deb.inf", "[Info]\nName=Quillmere 2.1.9\nVersion=2.1.9\nPlatform=Linux\nUnicode=1\n");
    server.Serve("new.deb.inf", "[Info]\nName=Quillmere 2.44.1\nVersion=2.44.1\nPlatform=Linux\nUnicode=1\n");
    config->Write(wxT("General/UpdateServer"), server.GetBase());
    wxArrayString offered;
    qmDialogAnswerer answers;
    answers.Answer([&offered](wxDialog* dialog) {
        if (auto* list = wxDynamicCast(dialog->FindWindow(30001), wxListBox))
            offered = list->GetStrings();
        return int(wxID_CANCEL);
    });
    qmProgramCommand(14005);
    config->DeleteEntry(wxT("General/UpdateServer"));
    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].className, wxT("wxDownloadSelectionDialog"));
    ASSERT_EQ(offered.GetCount(), 1u);
    EXPECT_TRUE(offered[0].StartsWith(wxT("Quillmere 2.44.1"))) << offered[0];
}

// A settings list that another editor saved as UTF-16 with a byte-order mark is read, not called damaged.
TEST_F(WriterFirstHour, AFileSetsListSavedAsUtf16IsRead)
{
    const wxString path = qmFileSets::GetDefaultPath();
    const bool hadList = wxFileExists(path);
    const std::string before = hadList ? qmReadFileBytes(path) : std::string();
    const std::string text = "[Novel]\nFilter1=*.qmp\nDestination=/backups/Novel.zip\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : text)
        utf16 += std::string{c, '\0'};
    ASSERT_TRUE(qmWriteFileBytes(path, utf16));
    qmFileSets sets;
    wxString message;
    EXPECT_TRUE(sets.LoadFile(path, &message)) << message;
    ASSERT_NE(nullptr, sets.FindFileSet(wxT("Novel")));
    EXPECT_EQ(sets.FindFileSet(wxT("Novel"))->m_destination, wxT("/backups/Novel.zip"));
    if (hadList)
        qmWriteFileBytes(path, before);
    else
        wxRemoveFile(path);
}

// Ctrl+S while typing in a note saves the board with the words typed so far.
TEST_F(WriterFirstHour, CtrlSInAPinboardNoteSavesTheBoard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Saved from a note.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->OnSaveDocument(path));
    const std::string before = qmReadFileBytes(path);
    qmProgramMainFrame().Raise();
    PinboardDayCommand(window, qmID_PINBOARD_NEW_NOTE);
    ASSERT_TRUE(window->GetPinboardCtrl()->IsEditingNote());
    // The note's own editor, whatever window an earlier scenario left the toolkit's focus on.
    wxWindow* editor = window->GetPinboardCtrl()->GetTextEditor();
    ASSERT_TRUE(editor && editor->IsShown()) << "the note editor is open";
    qmClickWindow(editor);
    ASSERT_TRUE(qmProgramWaitUntil([editor] {
        for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
            if (focus == editor)
                return true;
        return false;
    })) << "the note editor has the keyboard after a click in it";
    qmTypeText(wxT("Harbour lights"));
    qmPressKey('S', wxMOD_CONTROL);
    qmProgramSettleUntil([&] { return qmReadFileBytes(path) != before; });
    EXPECT_NE(qmReadFileBytes(path), before) << "the board was saved";
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_EQ(document->GetBoard().GetShapes().Item(0)->GetText(), wxT("Harbour lights"));
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}
