// A writer pins notes on a pinboard: opens the pinboard page, makes a new pinboard, adds a text note by
// typing into it and a word tile, saves, closes, opens the pinboard again from the application and finds
// the words, exports it as a web page, as text and as an OpenDocument text; the recent-pinboards entry of
// the main menu opens it too, word tiles are added and the changed pinboard is saved as it closes. A band
// dragged over the board is seen while the button is held.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/newfiledialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardview.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordtilesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>

TEST_F(WriterFirstHour, PinsNotesOnAPinboardAndFindsThemAgain)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window) << "the pinboard tool page is there";
    ASSERT_TRUE(qmProgramCommand(3510)) << "the pinboard page comes to the front";
    // The start-up may have opened the writer's default pinboard; a fresh one is made here.
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
    const wxString path = qmProgramHomeDir().File(wxT("Plot ideas.qmp"));
    qmPinboardDocument* document = window->OpenPinboardFile(path, true);
    ASSERT_TRUE(document) << "a new pinboard is made where none was";
    ASSERT_TRUE(window->GetView());

    // A new text note, edited in place as the writer types.
    wxCommandEvent newNote(wxEVT_MENU, qmID_PINBOARD_NEW_NOTE);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(newNote);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    wxPinboardShape* note = document->GetBoard().GetShapes().Item(0);
    ASSERT_EQ(window->GetPinboardCtrl()->GetEditedShape(), note);
    auto* editor = wxDynamicCast(wxWindow::FindFocus(), wxRichTextCtrl);
    ASSERT_TRUE(editor) << "the note editor has the keyboard";
    editor->WriteText(wxT("The lighthouse keeper cannot swim."));
    // The writer's Escape, a real key press with the pointer over the note being typed in.
    qmClickWindow(editor);
    qmPressKey(WXK_ESCAPE);
    qmProgramSettleUntil([window] { return !window->GetPinboardCtrl()->IsEditingNote(); }, 50);
    EXPECT_FALSE(window->GetPinboardCtrl()->IsEditingNote());
    EXPECT_EQ(note->GetText(), wxT("The lighthouse keeper cannot swim."));
    EXPECT_TRUE(document->IsModified());

    // A word tile beside it.
    document->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("storm")));
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_FALSE(document->IsModified());
    ASSERT_TRUE(window->CloseCurrentDocument());
    EXPECT_FALSE(window->GetView());

    ASSERT_TRUE(qmProgramApp().OpenPinboard(path, true)) << "the application opens pinboards in the tool";
    document = window->GetDocument();
    ASSERT_TRUE(document);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 2u);
    EXPECT_EQ(document->GetBoard().GetShapes().Item(0)->GetText(), wxT("The lighthouse keeper cannot swim."));
    EXPECT_EQ(static_cast<wxSimpleLabelPinboardShape*>(document->GetBoard().GetShapes().Item(1))->GetLabelText(),
              wxT("storm"));

    // Exported as a web page and as text.
    const wxString html = qmProgramHomeDir().File(wxT("Plot ideas.html"));
    const wxString text = qmProgramHomeDir().File(wxT("Plot ideas.txt"));
    ASSERT_TRUE(window->GetView()->ExportHtml(html, 2));
    ASSERT_TRUE(window->GetView()->ExportText(text));
    EXPECT_NE(std::string::npos, qmReadFileBytes(html).find("The lighthouse keeper cannot swim."));
    EXPECT_EQ("Plot ideas\n\nThe lighthouse keeper cannot swim.\n", qmReadFileBytes(text));
    const wxString odt = qmProgramHomeDir().File(wxT("Plot ideas.odt"));
    ASSERT_TRUE(window->GetView()->ExportOdt(odt));
    EXPECT_EQ(0u, qmReadFileBytes(odt).find("PK")) << "an OpenDocument package";

    // The first recent-pinboards entry of the main menu opens it again.
    ASSERT_GE(window->GetDocManager()->GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(window->GetDocManager()->GetFileHistory()->GetHistoryFile(0), path);
    ASSERT_TRUE(window->CloseCurrentDocument());
    qmProgramCommand(13003);
    ASSERT_TRUE(window->GetDocument());
    EXPECT_EQ(window->GetDocument()->GetFilename(), path);

    // Word tiles from a list of the writer's through Pinboard > Import Words; closing the changed pinboard
    // saves it without a question, as a fresh setup has it, and keeps the tiles for the next opening.
    const wxArrayString writersLists = window->GetWordListNames();
    window->GetWordListNames().clear();
    window->GetWordListNames().Add(qmProgramHomeDir().Write(wxT("Sea words.txt"), "tide\nsalt\n"));
    {
        wtNewDocumentDialog lists;
        lists.Create(&qmProgramMainFrame());
        EXPECT_EQ(lists.GetSelectedWordList(), window->GetWordListNames()[0])
            << "the dialog lists the pinboard window's word lists";
    }
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        ASSERT_TRUE(qmProgramCommand(qmID_PINBOARD_WORD_TILES));
        ASSERT_EQ(answers.GetShownCount(), 1u);
        EXPECT_EQ(answers.GetShown()[0].title, wxT("Import Word Tiles"));
    }
    ASSERT_EQ(window->GetDocument()->GetBoard().GetShapes().GetCount(), 4u);
    EXPECT_TRUE(window->GetDocument()->IsModified());
    {
        qmDialogAnswerer answers;
        ASSERT_TRUE(window->CloseCurrentDocument());
        EXPECT_EQ(answers.GetShownCount(), 0u) << "a question on closing with \"Save automatically on exit\" on";
    }
    ASSERT_TRUE(window->OpenPinboardFile(path, false));
    ASSERT_EQ(window->GetDocument()->GetBoard().GetShapes().GetCount(), 4u);
    EXPECT_EQ(static_cast<wxSimpleLabelPinboardShape*>(window->GetDocument()->GetBoard().GetShapes().Item(3))
                  ->GetLabelText(),
              wxT("salt"));
    EXPECT_TRUE(window->CloseCurrentDocument());
    window->GetWordListNames() = writersLists;
}

// A note copied on the pinboard is pasted into the outline as a card with the note's words.
TEST_F(WriterFirstHour, CopiedPinboardNotesBecomeOutlineCards)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Cards to be.qmp")));
    ASSERT_TRUE(document);
    auto* note = new qmPinboardRichTextShape;
    note->SetPlainText(wxT("The keeper's daughter rows out."));
    document->GetBoard().AddShape(note);
    document->GetBoard().SelectShape(note, true);
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(copy);
    ASSERT_EQ(window->GetNotesClipboard().GetCount(), 1u);

    qmPlotweaveDocument* outline = qmProgramShowOutline();
    ASSERT_TRUE(outline);
    qmPlotweaveLevel* level = outline->GetCurrentLevel();
    ASSERT_TRUE(level);
    EXPECT_TRUE(outline->CanPaste());
    ASSERT_TRUE(outline->PasteCards(level, 0, 0));
    qmPlotweaveCardList cards;
    level->GetAllCards(cards);
    bool found = false;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        found = found || node->GetData()->GetSummary() == wxT("The keeper's daughter rows out.");
    EXPECT_TRUE(found) << "the note's words are on a card";

    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Notes copied on the pinboard, pasted with Ctrl+V onto the card the writer clicked in the outline: the
// first note takes that card's column and every note exactly one new column; no column is left empty.
TEST_F(WriterFirstHour, CtrlVOfCopiedNotesOnAClickedCardTakesOneColumnPerNote)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* board = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Pier notes.qmp")));
    ASSERT_TRUE(board);
    qmPlotweaveDocument* outline = qmProgramShowOutline();
    ASSERT_TRUE(outline);
    qmProgramNewCards(2);
    qmPlotweaveLevel* level = outline->GetCurrentLevel();
    auto* view = wxDynamicCast(outline->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(level && view && view->GetCurrentEditorWindow());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    const std::vector<qmPlotweaveCard*> made = qmProgramLevelCards(level);
    ASSERT_EQ(2u, made.size());
    qmPlotweaveCard* clicked = made[1]->GetColumn() > made[0]->GetColumn() ? made[1] : made[0];

    const std::vector<std::vector<const wxChar*>> pastes = {{wxT("Gulls over the pier")},
                                                            {wxT("Low tide"), wxT("Nets drying")}};
    for (const std::vector<const wxChar*>& notes : pastes)
    {
        SCOPED_TRACE(notes.size());
        // The notes copied with the pinboard's Copy, which makes them newer than anything the outline copied.
        board->GetBoard().ClearSelection();
        for (const wxChar* text : notes)
        {
            auto* note = new qmPinboardRichTextShape;
            note->SetPlainText(text);
            board->GetBoard().AddShape(note);
            board->GetBoard().SelectShape(note, true);
        }
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(copy);
        ASSERT_EQ(notes.size(), window->GetNotesClipboard().GetCount());
        qmProgramShowOutline();

        // The writer's click on the card, then Ctrl+V.
        const int column = clicked->GetColumn();
        const int columns = level->GetColumns().GetCount();
        const wxRect rect = clicked->GetRect(outline, level, false);
        qmClickWindow(canvas, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2) -
                                  canvas->GetViewStartInPixels());
        ASSERT_EQ(clicked, level->GetFocusCard());
        qmPressKey('V', wxMOD_CONTROL);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return level->GetColumns().GetCount() != columns; }))
            << "Ctrl+V pasted nothing";
        EXPECT_EQ(columns + int(notes.size()), level->GetColumns().GetCount());
        EXPECT_EQ(column + int(notes.size()), clicked->GetColumn()) << "the clicked card moved by one column a note";
        for (size_t i = 0; i < notes.size(); ++i)
        {
            const qmPlotweaveCard* pasted = nullptr;
            for (qmPlotweaveCard* card : qmProgramLevelCards(level))
                if (card->GetSummary() == notes[i])
                    pasted = card;
            ASSERT_TRUE(pasted) << notes[i];
            EXPECT_EQ(column + int(i), pasted->GetColumn()) << notes[i];
        }
    }

    board->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// The pinboard page in the running program: its context help has the popup's close row, and the "&More"
// submenu of both context menus carries the main window's menus, whose entries work from there.
TEST_F(WriterFirstHour, PinboardContextMenusReachTheMainMenusThroughMore)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("More menus.qmp")));
    ASSERT_TRUE(document);
    qmPinboardCtrl* ctrl = window->GetPinboardCtrl();

    for (wxWindow* helped : {static_cast<wxWindow*>(window), static_cast<wxWindow*>(ctrl)})
    {
        const wxString help = helped->GetHelpText();
        EXPECT_NE(wxNOT_FOUND, help.Find(wxT("<b>Pinboard</b></td><td align=right><a href=\"cancel\"><b>X</b></a>")))
            << "a title row with a close link: " << help;
        EXPECT_NE(wxNOT_FOUND, help.Find(wxT("Write draggable image and text notes here.")));
        EXPECT_NE(wxNOT_FOUND, help.Find(wxT("helpid:1027")));
    }

    const char* const titles[] = {"&File", "&Edit", "F&ormat", "&Pinboard", "&Tools", "&View", "&Help"};
    for (wxMenu* menu : {ctrl->GetBackgroundMenu(), ctrl->GetShapeMenu()})
    {
        ASSERT_TRUE(menu);
        wxMenuItem* moreItem = menu->FindItem(14003);
        ASSERT_TRUE(moreItem && moreItem->GetSubMenu());
        EXPECT_EQ(moreItem->GetItemLabel(), wxT("&More"));
        wxMenu* more = moreItem->GetSubMenu();
        ASSERT_EQ(more->GetMenuItemCount(), WXSIZEOF(titles)) << "every main menu is there";
        for (size_t i = 0; i < WXSIZEOF(titles); ++i)
        {
            EXPECT_EQ(more->FindItemByPosition(i)->GetItemLabel(), titles[i]);
            EXPECT_GT(more->FindItemByPosition(i)->GetSubMenu()->GetMenuItemCount(), 0u) << titles[i];
        }
    }

    // Opening the board's menu and choosing Pinboard > New Note in More: a note is made on the board.
    wxMenu* background = ctrl->GetBackgroundMenu();
    wxMenu* more = background->FindItem(14003)->GetSubMenu();
    wxMenu* pinboardCopy = more->FindItemByPosition(3)->GetSubMenu();
    wxMenu* toolsCopy = more->FindItemByPosition(4)->GetSubMenu();
    ASSERT_TRUE(pinboardCopy->FindItem(13100));
    ASSERT_TRUE(toolsCopy->FindItem(3501)) << "the Tools copy names the outliner's page";
    {
        wxMenuInvokingWindowSetter popup(*background, ctrl);
        background->UpdateUI();
        EXPECT_TRUE(pinboardCopy->FindItem(13100)->IsEnabled());
        EXPECT_TRUE(toolsCopy->FindItem(3501)->IsEnabled());
        const size_t before = document->GetBoard().GetShapes().GetCount();
        EXPECT_TRUE(pinboardCopy->SendEvent(13100));
        ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), before + 1);
        EXPECT_EQ(document->GetBoard().GetCommandProcessor()->GetCurrentCommand()->GetName(), wxT("New Note"));
        ctrl->EndEdits();

        // Tools > Plotweave in More brings the outliner to the front, as the main menu does.
        EXPECT_TRUE(toolsCopy->SendEvent(3501));
        EXPECT_EQ(qmProgramMainFrame().GetCurrentToolId(), int(qmTOOL_PLOTWEAVE));
    }

    ASSERT_TRUE(qmProgramCommand(3510));
    EXPECT_EQ(qmProgramMainFrame().GetCurrentToolId(), int(qmTOOL_PINBOARD));
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Every entry of the main window's Recent Pinboards submenu opens its pinboard through the main window's
// routing: the first (13003), the second (13004) and the ninth and last (13011).
TEST_F(WriterFirstHour, EveryRecentPinboardEntryOpensItsPinboard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Recent 0.qmp")));
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->OnSaveDocument(document->GetFilename()));
    const wxString first = document->GetFilename();
    ASSERT_TRUE(window->CloseCurrentDocument());

    wxFileHistory* history = window->GetDocManager()->GetFileHistory();
    wxArrayString writersHistory;
    for (size_t i = 0; i < history->GetCount(); ++i)
        writersHistory.Add(history->GetHistoryFile(i));
    for (int i = 8; i >= 0; --i)
    {
        const wxString path = qmProgramHomeDir().File(wxString::Format(wxT("Recent %d.qmp"), i));
        if (i > 0)
            ASSERT_TRUE(wxCopyFile(first, path));
        history->AddFileToHistory(path);
    }
    ASSERT_EQ(history->GetCount(), 9u);
    for (const int id : {13003, 13004, 13011})
    {
        const wxString expected = history->GetHistoryFile(static_cast<size_t>(id - 13003));
        // Chosen while the outliner is in front: the pinboard comes forward with the pinboard opened.
        ASSERT_TRUE(qmProgramCommand(3501));
        ASSERT_NE(qmProgramMainFrame().GetCurrentToolId(), int(qmTOOL_PINBOARD));
        ASSERT_TRUE(qmProgramCommand(id)) << id;
        ASSERT_TRUE(window->GetDocument()) << id;
        EXPECT_EQ(window->GetDocument()->GetFilename(), expected) << id;
        EXPECT_EQ(qmProgramMainFrame().GetCurrentToolId(), int(qmTOOL_PINBOARD)) << id;
        EXPECT_TRUE(window->CloseCurrentDocument());
    }

    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    for (size_t i = writersHistory.GetCount(); i > 0; --i)
        history->AddFileToHistory(writersHistory[i - 1]);
}

namespace
{
// How many pixels of the row y, from x1 to x2 of the board's window, the last paint left black (the band's
// dots; the board's own colours are light).
int BoardBandBlackPixelsInRow(wxPinboardCtrl* board, int y, int x1, int x2)
{
    board->Update();
    const wxImage painted = board->GetBuffer().ConvertToImage();
    if (!painted.IsOk() || y < 0 || y >= painted.GetHeight())
        return -1;
    int black = 0;
    for (int x = std::max(0, x1); x <= x2 && x < painted.GetWidth(); ++x)
        if (painted.GetRed(x, y) < 60 && painted.GetGreen(x, y) < 60 && painted.GetBlue(x, y) < 60)
            ++black;
    return black;
}
} // namespace

// A band dragged up and to the left from below a note: its top edge is drawn while the button is held
// (the row it lies on shows the black dots), it is gone after the release, and the note wholly inside is
// selected while the note only partly inside is not.
TEST_F(WriterFirstHour, ABandDraggedOnTheBoardIsSeenWhileItIsDragged)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Band.qmp")));
    ASSERT_TRUE(document);
    qmProgramMainFrame().Raise();
    qmProgramSettleUntil([] { return qmProgramMainFrame().IsActive(); });
    qmPinboardCtrl* board = window->GetPinboardCtrl();
    wxPinboardData& data = document->GetBoard();

    auto* inside = new wxSimpleLabelPinboardShape(wxT("inside"));
    inside->SetPosition(wxPoint(80, 80));
    data.AddShape(inside);
    auto* across = new wxSimpleLabelPinboardShape(wxT("across"));
    across->SetPosition(wxPoint(80, 260));
    data.AddShape(across);
    board->Scroll(0, 0);
    board->Refresh();
    qmSettleWindows();

    const wxRect note = inside->GetRect(&data);
    const wxRect partly = across->GetRect(&data);
    ASSERT_GT(partly.y, note.GetBottom() + 20) << "the notes overlap";
    const wxPoint from(note.GetRight() + 40, partly.y + partly.height / 2);
    const wxPoint to(note.x - 20, note.y - 20);
    ASSERT_GT(board->GetClientSize().x, from.x);
    ASSERT_GT(board->GetClientSize().y, from.y);

    // The band's top edge will lie on the row of `to`, from its x to that of `from`: nothing there is black.
    ASSERT_EQ(0, BoardBandBlackPixelsInRow(board, to.y, to.x + 2, from.x - 2));
    int whileDragged = -1;
    // Read once the board has painted the last move (a loaded machine paints later).
    qmDragInWindow(board, from, to, 0, [&] {
        qmProgramSettleUntil(
            [&] { return BoardBandBlackPixelsInRow(board, to.y, to.x + 2, from.x - 2) > (from.x - to.x) / 4; });
        whileDragged = BoardBandBlackPixelsInRow(board, to.y, to.x + 2, from.x - 2);
    });
    EXPECT_GT(whileDragged, (from.x - to.x) / 4) << "the band was not drawn while it was dragged";
    EXPECT_EQ(0, BoardBandBlackPixelsInRow(board, to.y, to.x + 2, from.x - 2)) << "the band stayed after the release";

    EXPECT_TRUE(inside->IsSelected()) << "the note inside the band was not selected";
    EXPECT_FALSE(across->IsSelected()) << "a note only partly inside the band was selected";
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Ctrl+N, Pinboard clicked and Return, the name given once in "New Pinboard": the board is made and saved
// under that name, and nothing asks for the name a second time.
TEST_F(WriterFirstHour, ANewPinboardFromNewProjectAsksForItsNameOnce)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
    const wxString path = qmProgramHomeDir().File(wxT("Harbour 2.50 Sketches.qmp"));
    wxRemoveFile(path);
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
            ASSERT_TRUE(wxDynamicCast(&shown, qmNewFileDialog)) << shown.GetClassInfo()->GetClassName();
            auto* pinboard = wxDynamicCast(shown.FindWindow(qmNewFileDialog::ID_PINBOARD), wxRadioButton);
            ASSERT_TRUE(pinboard);
            qmSettleWindows();
            qmClickWindow(pinboard);
            ASSERT_TRUE(qmProgramSettleUntil([pinboard] { return pinboard->GetValue(); }));
            qmPressKey(WXK_RETURN);
        });
        wxString chooserTitle;
        answers.Answer(qmAnswerFileChooser(path, &chooserTitle));
        qmMainFrame& frame = qmProgramMainFrame();
        frame.Raise();
        frame.SetFocus();
        qmSettleWindows();
        qmPressKey('N', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([window, &path] {
            return window->GetDocument() && window->GetDocument()->GetFilename() == path;
        })) << "no pinboard was made";
        qmSettleWindows();
        ASSERT_GE(answers.GetShownCount(), 2u);
        EXPECT_EQ(wxT("New Pinboard"), chooserTitle);
        EXPECT_EQ(2u, answers.GetShownCount()) << "asked again: " << answers.GetShown().back().className;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    qmPinboardDocument* document = window->GetDocument();
    ASSERT_TRUE(document);
    EXPECT_TRUE(wxFileExists(path)) << "the named board was not saved";
    EXPECT_TRUE(document->GetDocumentSaved());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(qmProgramMainFrame().GetCurrentToolId(), int(qmTOOL_PINBOARD));
    EXPECT_TRUE(window->CloseCurrentDocument());
}
