// A writer's day with the pinboard's saving: Ctrl+S while a note's caption is being typed.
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
