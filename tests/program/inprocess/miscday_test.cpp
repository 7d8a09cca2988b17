// A writer's day with the pinboard's saving: Ctrl+S while a note's caption is being typed, and a board
// saved under a name typed without its extension.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/shape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace
{
qmPinboardWindow* MiscDayPinboardWindow()
{
    return wxDynamicCast(qmProgramMainFrame().GetPinboardWindow(), qmPinboardWindow);
}

// The pinboard page in front with a new board at the path (the one open before closed unsaved).
qmPinboardDocument* MiscDayNewBoard(qmPinboardWindow* window, const wxString& path)
{
    if (!window || !qmProgramCommand(3510))
        return nullptr;
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    if (!window->CloseCurrentDocument())
        return nullptr;
    return window->OpenPinboardFile(path, true);
}

// Types the name into the save chooser in the folder given and presses its Save button, as the writer
// does; the chooser's own checks run.
void MiscDayTypeSaveName(qmDialogAnswerer& answers, const wxString& folder, const wxString& name)
{
    qmAnswerWithRealEvents(answers, [folder, name](wxDialog& dialog) {
        GtkWidget* chooser = dialog.GetHandle();
        ASSERT_TRUE(chooser && GTK_IS_FILE_CHOOSER(chooser));
        ASSERT_TRUE(dialog.HasFlag(wxFD_SAVE));
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder.utf8_str());
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), name.utf8_str());
        qmSettleWindows();
        GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        ASSERT_TRUE(accept);
        // The chooser checks a name to save under in the background before it answers, and on a busy
        // machine may not be ready for the first press.
        for (int round = 0; round < 2000 && dialog.IsModal(); ++round)
        {
            if (round % 200 == 0)
                gtk_button_clicked(GTK_BUTTON(accept));
            qmSettleWindows(1);
            g_usleep(2000);
        }
    });
}
} // namespace

// The caption's words typed so far are saved by Ctrl+S, and the board is then unchanged: before, the
// board did not count as changed until the caption was left, so Ctrl+S did nothing at all.
TEST_F(WriterFirstHour, CtrlSWhileTypingACaptionSavesTheBoard)
{
    qmPinboardWindow* window = MiscDayPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Captions.qmp"));
    qmPinboardDocument* document = MiscDayNewBoard(window, path);
    ASSERT_TRUE(document);
    qmProgramMainFrame().Raise();
    wxCommandEvent newNote(wxEVT_MENU, qmID_PINBOARD_NEW_NOTE);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(newNote);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    wxPinboardShape* note = document->GetBoard().GetShapes().Item(0);
    window->GetPinboardCtrl()->EndEdits();
    ASSERT_TRUE(document->OnSaveDocument(path));
    ASSERT_FALSE(document->IsModified());
    const std::string before = qmReadFileBytes(path);

    // What a double click on the caption bar starts.
    ASSERT_TRUE(window->GetPinboardCtrl()->BeginCaptionEdit(note));
    wxWindow* editor = window->GetPinboardCtrl()->GetCaptionEditor();
    ASSERT_TRUE(editor && editor->IsShown());
    qmClickWindow(editor);
    qmTypeText(wxT("Harbour"));
    EXPECT_TRUE(document->IsModified()) << "typing a caption changes the board";
    qmPressKey('S', wxMOD_CONTROL);
    qmProgramSettleUntil([&] { return qmReadFileBytes(path) != before; });
    EXPECT_NE(qmReadFileBytes(path), before) << "Ctrl+S saved the board";
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(wxT("Harbour"), note->GetCaption());

    // Read back, the caption is there.
    ASSERT_TRUE(window->CloseCurrentDocument());
    qmPinboardDocument* reopened = window->OpenPinboardFile(path, false);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_EQ(wxT("Harbour"), reopened->GetBoard().GetShapes().Item(0)->GetCaption());
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// A name typed in Save As without ".qmp" gets it, so the favourites take the board; a name with the
// extension in capitals keeps it as typed.
TEST_F(WriterFirstHour, PinboardSaveAsAddsTheExtensionToABareName)
{
    qmPinboardWindow* window = MiscDayPinboardWindow();
    ASSERT_TRUE(window);
    const wxString folder = qmProgramHomeDir().File(wxT("boards"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    struct Case
    {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {{"Harbour", "Harbour.qmp"}, {"Quay.QMP", "Quay.QMP"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        qmPinboardDocument* document = MiscDayNewBoard(window, qmProgramHomeDir().File(wxT("Start.qmp")));
        ASSERT_TRUE(document);
        qmProgramMainFrame().Raise();
        document->Modify(true);
        const wxString expected = folder + wxT("/") + c.saved;
        {
            qmDialogAnswerer answers;
            MiscDayTypeSaveName(answers, folder, c.typed);
            answers.SetFallback(wxID_OK);
            qmProgramCommand(wxID_SAVEAS);
            for (size_t shown = 1; shown < answers.GetShownCount(); ++shown)
                EXPECT_EQ(wxNOT_FOUND, answers.GetShown()[shown].message.Find(wxT("not a Quillmere file")))
                    << answers.GetShown()[shown].message;
        }
        EXPECT_TRUE(wxFileExists(expected));
        EXPECT_EQ(expected, document->GetFilename());
        EXPECT_FALSE(document->IsModified());
        if (wxString(c.typed) != c.saved)
            EXPECT_FALSE(wxFileExists(folder + wxT("/") + c.typed)) << "nothing saved under the bare name";
    }

    // The chooser asked about the bare name only: replacing the board the extension names is asked too.
    qmPinboardDocument* document = MiscDayNewBoard(window, qmProgramHomeDir().File(wxT("Start.qmp")));
    ASSERT_TRUE(document);
    document->Modify(true);
    const std::string kept = qmReadFileBytes(folder + wxT("/Harbour.qmp"));
    {
        qmDialogAnswerer answers;
        MiscDayTypeSaveName(answers, folder, wxT("Harbour"));
        answers.Answer(wxID_NO);
        qmProgramCommand(wxID_SAVEAS);
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(wxT("already exists")));
    }
    EXPECT_EQ(kept, qmReadFileBytes(folder + wxT("/Harbour.qmp")));
    EXPECT_TRUE(document->IsModified());
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}
