// A picture note's own switches, chosen from the menu a held right click on the note opens, change what the
// board's file keeps: the board is marked modified at once (the title's "*", Save offered), and the board
// saved as it closes opens with the switch as the writer left it.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "pinboard/boarddata.h"
#include "pinboard/imageshape.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>

namespace
{
// Each switch gets a board of its own with one picture note, which is saved, closed and opened
// again so that the test starts from an unmodified file. The test then reads the switch, chooses
// it from the note's menu, and checks the note, the modified mark, the title and the Save item
// before a last close and reopen. The note is looked up afresh after each opening, since pointers
// from a closed document must not be used. The lookup gives null for no document, an empty board
// or a first shape of another kind.
wxImagePinboardShape* NoteSwitchesFirstPictureNote(qmPinboardDocument* document)
{
    if (!document || document->GetBoard().GetShapes().IsEmpty())
        return nullptr;
    return wxDynamicCast(document->GetBoard().GetShapes().Item(0), wxImagePinboardShape);
}

bool NoteSwitchesCaptionShown(wxImagePinboardShape* note)
{
    return note->IsCaptionShown();
}

bool NoteSwitchesSlideshowRuns(wxImagePinboardShape* note)
{
    return note->IsSlideshowRunning();
}
} // namespace

TEST_F(WriterFirstHour, APictureNotesOwnSwitchesMarkTheBoardAndAreKept)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString slides = qmProgramHomeDir().File(wxT("Slides"));
    ASSERT_TRUE(wxFileName::Mkdir(slides, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const wxChar* name : {wxT("a.png"), wxT("b.png")})
    {
        wxImage slide(60, 40);
        slide.SetRGB(wxRect(0, 0, 60, 40), 40, 90, 200);
        ASSERT_TRUE(slide.SaveFile(slides + wxT("/") + name, wxBITMAP_TYPE_PNG));
    }

    const struct
    {
        // The text has two uses: it must match the label in the menu's list of items, and it names
        // the board's file, so each switch works on a separate file.
        const char* item;
        int mnemonic; // of the item in the note's menu
        // A plain function pointer lets one loop body read either switch, on whichever note object
        // the latest opening produced.
        bool (*state)(wxImagePinboardShape*);
    } switches[] = {
        {"Slideshow", 'l', NoteSwitchesSlideshowRuns},
        {"Caption", 'i', NoteSwitchesCaptionShown},
    };
    for (const auto& entry : switches)
    {
        SCOPED_TRACE(entry.item);
        const wxString path = qmProgramHomeDir().File(wxString(entry.item) + wxT(" board.qmp"));
        qmPinboardDocument* document = qmProgramNewPinboard(window, path);
        ASSERT_TRUE(document);
        wxImage picture(120, 80);
        picture.SetRGB(wxRect(0, 0, 120, 80), 200, 120, 40);
        auto* note = new wxImagePinboardShape;
        note->SetImage(picture);
        note->SetSize(wxSize(122, 82));
        note->SetPosition(wxPoint(40, 40));
        note->SetMode(wxPINBOARD_IMAGE_SLIDESHOW);
        note->SetFolder(slides);
        note->SetInterval(30);
        document->GetBoard().AddShape(note);
        ASSERT_TRUE(document->OnSaveDocument(path));
        // The file has just been written, so the mark is cleared and the close has nothing left to
        // save; what opens next comes from the file alone.
        document->Modify(false);
        ASSERT_TRUE(window->CloseCurrentDocument());

        document = window->OpenPinboardFile(path, false);
        note = NoteSwitchesFirstPictureNote(document);
        ASSERT_TRUE(note);
        ASSERT_FALSE(document->IsModified());
        // The starting state is read, not assumed: the checks below only ask for a change from it,
        // so they hold whether the switch begins on or off.
        const bool before = entry.state(note);
        qmSettleWindows();

        wxPinboardCtrl* ctrl = window->GetPinboardCtrl();
        // The note's place on the board less the scroll offset gives client coordinates, and half
        // the size leads to the middle. With the rectangle at (40, 40), a size of 122 by 82 and no
        // scrolling, the click lands at (40 + 61, 40 + 41) = (101, 81).
        const wxPoint at = note->GetRect(&document->GetBoard()).GetPosition() - ctrl->GetViewStartInPixels() +
                           wxPoint(note->GetSize().x / 2, note->GetSize().y / 2);
        const wxArrayString items = qmRightClickMenu(ctrl, at, {entry.mnemonic});
        // Looking for the item first tells a menu that was not the note's from a switch that was
        // chosen but did nothing.
        ASSERT_NE(wxNOT_FOUND, items.Index(entry.item)) << "the note's own menu opened";
        ASSERT_NE(before, entry.state(note)) << "the switch changed the note";

        EXPECT_TRUE(document->IsModified()) << "the board holds a change its file lacks";
        qmSettleWindows();
        EXPECT_TRUE(qmProgramMainFrame().GetTitle().EndsWith(wxT("*]"))) << qmProgramMainFrame().GetTitle();
        // A menu item's enabled state follows update events, so they are run here before Save is
        // looked at; otherwise the state read could be an old one.
        qmProgramUpdateWindowUI(&qmProgramMainFrame());
        wxMenuItem* save = qmProgramMainFrame().GetMenuBar()->FindItem(wxID_SAVE);
        EXPECT_TRUE(save && save->IsEnabled()) << "File > Save is not offered";

        // Closing saves a changed board; opened again, it has the switch as the writer left it.
        ASSERT_TRUE(window->CloseCurrentDocument());
        document = window->OpenPinboardFile(path, false);
        note = NoteSwitchesFirstPictureNote(document);
        ASSERT_TRUE(note);
        qmSettleWindows();
        // The comparison is still with the state before the menu choice: a change lost on the way
        // to the file would bring that state back and fail here.
        EXPECT_NE(before, entry.state(note)) << "the saved board keeps the switch";
        document->Modify(false);
        ASSERT_TRUE(window->CloseCurrentDocument());
    }
}
