// A writer's third day with the pinboard and the backups: menus and toolbars kept up to date without a
// question to the clipboard (which froze the export's "replace?" question), the board previewed for
// printing, a hundred and fifty new notes each with its caption in sight, a damaged picture named when
// it cannot become a note, and an archive's chooser opening in the set's folder.
#include "inprocess/programsession.h"

#include "filesets/fileset.h"
#include "filesets/filemanagement.h"
#include "filesets/filesetsinstall.h"
#include "foundation/files/paths.h"
#include "foundation/files/workfolder.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "mainwindow/mainframe.h"
#include "pinboard/boarddata.h"
#include "pinboard/shape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "platform/clipboardstate.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace
{
// Counts the yields of the event loop while it is the active one: a clipboard question from an update
// handler waits for its answer in such a yield, which lets only clipboard events through.
class BoardDayYieldCountingLoop : public wxGUIEventLoop
{
public:
    int m_yields = 0;

protected:
    void DoYieldFor(long eventsToProcess) override
    {
        ++m_yields;
        wxGUIEventLoop::DoYieldFor(eventsToProcess);
    }
};

void BoardDayPinboardCommand(qmPinboardWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    window->GetPinboardCtrl()->GetEventHandler()->ProcessEvent(command);
}

// Every update the idle time brings: the main window's menus and tool bars and every window inside.
void BoardDayUpdateEverything()
{
    qmMainFrame& frame = qmProgramMainFrame();
    qmProgramUpdateWindowUI(&frame);
    if (wxMenuBar* menus = frame.GetMenuBar())
        menus->UpdateMenus();
    for (wxWindow* window : wxTopLevelWindows)
        qmProgramUpdateWindowUI(window);
}

// Put there by GTK itself, as another program would: this program's own clipboard object does not own
// it, so a question through that object goes all the way to the owner and waits for the answer.
void BoardDayPutPictureOnClipboard()
{
    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
    gdk_pixbuf_fill(picture, 0xc82828ff);
    gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), picture);
    g_object_unref(picture);
}

// The note's strip that tells it from the others: its caption, or its top line without one.
wxRect BoardDayCaptionStrip(wxPinboardShape* note, wxPinboardData* board)
{
    const wxRect rect = note->GetRect(board);
    const int height = std::min(rect.height, std::max(note->GetCaptionHeight(), 20));
    return wxRect(rect.x, rect.y, rect.width, height);
}

// The print page the pinboard of this process wrote into a work folder of its own (another process's, or
// one left by a process that is gone, is not this one's); empty when there is none.
wxString BoardDayFindPrintPage()
{
    wxDir temporary(wxGetTemporaryFolder());
    wxString name;
    const wxString own = qmOwnWorkFolderPattern(wxT("quillmere-pinboard-"));
    for (bool found = temporary.IsOpened() && temporary.GetFirst(&name, own, wxDIR_DIRS); found;
         found = temporary.GetNext(&name))
    {
        const wxString page = wxGetTemporaryFolder() + wxT("/") + name + wxT("/quill.htm");
        if (wxFileExists(page))
            return page;
    }
    return wxString();
}

wxPreviewFrame* BoardDayFindPreview()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = wxDynamicCast(window, wxPreviewFrame))
            if (!wxPendingDelete.Member(preview))
                return preview;
    return nullptr;
}
} // namespace

// With a picture on the clipboard, no update of any tool's menus and tool bars asks the clipboard (its
// wait let no other event through, so the file chooser's "replace?" over an export never drew and the
// program hung); Paste still knows what the clipboard holds.
TEST_F(WriterFirstHour, UpdatingMenusAndToolbarsNeverWaitsForTheClipboard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("board two.qmp")));
    ASSERT_TRUE(document);
    BoardDayPinboardCommand(window, qmID_PINBOARD_NEW_NOTE); // a note in its editor, as the writer types

    // An empty clipboard: a question goes to the display and waits for its answer there.
    BoardDayPutPictureOnClipboard();
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    qmRefreshClipboardState();
    ASSERT_TRUE(qmProgramSettleUntil([] { return qmIsClipboardStateCurrent(); }));
    EXPECT_FALSE(qmClipboardOffersBitmap());
    {
        BoardDayYieldCountingLoop control;
        wxEventLoopActivator active(&control);
        ASSERT_TRUE(wxTheClipboard->Open());
        EXPECT_FALSE(wxTheClipboard->IsSupported(wxDF_BITMAP));
        wxTheClipboard->Close();
        ASSERT_GT(control.m_yields, 0) << "the count sees a question to the clipboard";
    }

    // Home (the desktop), the outliner, the scrapbook and the pinboard, each in front in turn.
    for (int page : {3500, 3501, 3502, 3510})
    {
        qmProgramCommand(page);
        BoardDayYieldCountingLoop loop;
        {
            wxEventLoopActivator active(&loop);
            BoardDayUpdateEverything();
            wxTheApp->ProcessIdle();
        }
        EXPECT_EQ(loop.m_yields, 0) << "an update with tool page " << page << " in front waited for the clipboard";
    }

    // A picture copied: Paste is offered without asking.
    BoardDayPutPictureOnClipboard();
    ASSERT_TRUE(qmProgramSettleUntil([] { return qmIsClipboardStateCurrent() && qmClipboardOffersBitmap(); }));
    window->GetPinboardCtrl()->EndEdits();
    wxUpdateUIEvent paste(wxID_PASTE);
    paste.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(paste);
    EXPECT_TRUE(paste.GetEnabled()) << "the picture on the clipboard can be pasted";

    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    qmRefreshClipboardState();
    ASSERT_TRUE(qmProgramSettleUntil([] { return qmIsClipboardStateCurrent(); }));
    EXPECT_FALSE(qmClipboardOffersBitmap());
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Print Preview writes the board's page and shows it: the page lies in a work folder that is still
// there (the print's own clean-up took it away before) and holds the note's words.
TEST_F(WriterFirstHour, PinboardPrintPreviewShowsTheBoard)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Printed.qmp")));
    ASSERT_TRUE(document);
    BoardDayPinboardCommand(window, qmID_PINBOARD_NEW_NOTE);
    auto* note = window->GetPinboardCtrl()->GetEditedShape();
    ASSERT_TRUE(note);
    window->GetPinboardCtrl()->EndEdits();
    note->SetCaption(wxT("Salt road"));

    qmDialogAnswerer answers;
    BoardDayPinboardCommand(window, wxID_PREVIEW);
    EXPECT_EQ(answers.GetShownCount(), 0u) << (answers.GetShownCount() ? answers.GetShown()[0].message : wxString());
    const wxString page = BoardDayFindPrintPage();
    ASSERT_FALSE(page.empty()) << "the print page is where the preview reads it";
    EXPECT_NE(std::string::npos, qmReadFileBytes(page).find("Salt road"));
    wxPreviewFrame* preview = BoardDayFindPreview();
    ASSERT_TRUE(preview) << "the preview is on screen";
    EXPECT_TRUE(preview->IsShown());
    preview->Close(true);
    qmProgramSettleUntil([] { return BoardDayFindPreview() == nullptr; });

    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// New Note a hundred and fifty times, each with a line: no note covers the caption strip of a note made
// before it (notes 25-48 lay 10 pixels below notes 49-72, hidden by them).
TEST_F(WriterFirstHour, OneHundredAndFiftyNewNotesLeaveEveryCaptionInSight)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Crowded.qmp")));
    ASSERT_TRUE(document);
    wxPinboardData* board = &document->GetBoard();
    for (int i = 0; i < 150; ++i)
    {
        BoardDayPinboardCommand(window, qmID_PINBOARD_NEW_NOTE);
        ASSERT_TRUE(window->GetPinboardCtrl()->GetEditedShape()) << i;
    }
    window->GetPinboardCtrl()->EndEdits();
    wxPinboardShapes& notes = board->GetShapes();
    ASSERT_EQ(notes.GetCount(), 150u);
    for (size_t i = 0; i < notes.GetCount(); ++i)
        for (size_t j = i + 1; j < notes.GetCount(); ++j)
        {
            const wxRect strip = BoardDayCaptionStrip(notes.Item(i), board);
            const wxRect later = notes.Item(j)->GetRect(board);
            ASSERT_FALSE(later.Intersects(strip)) << "note " << j + 1 << " at " << later.x << "," << later.y
                                                  << " covers the caption of note " << i + 1 << " at " << strip.x
                                                  << "," << strip.y;
        }
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// A text file named .png chosen for a picture note: no note, and a message names the file.
TEST_F(WriterFirstHour, ADamagedPictureForAPictureNoteIsNamed)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    qmPinboardDocument* document = qmProgramNewPinboard(window, qmProgramHomeDir().File(wxT("Pictures.qmp")));
    ASSERT_TRUE(document);
    const wxString damaged = qmProgramHomeDir().Write(wxT("damaged.png"), "This is no picture at all.\n");

    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* dialog) {
        auto* chooser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
        if (!chooser)
            return int(wxID_CANCEL);
        chooser->SelectFile(damaged);
        return int(wxID_OK);
    });
    answers.Answer(wxID_OK);
    BoardDayPinboardCommand(window, qmID_PINBOARD_NEW_PICTURE_NOTE);
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 0u);
    ASSERT_EQ(answers.GetShownCount(), 2u) << "the chooser, then the message";
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(damaged)) << answers.GetShown()[1].message;
    document->Modify(false);
    EXPECT_TRUE(window->CloseCurrentDocument());
}

// Manage Backups > Make Archive opens its chooser in the set's folder, not the program's own.
TEST_F(WriterFirstHour, MakeArchiveStartsInTheSetsFolder)
{
    const qmTempDir& home = qmProgramHomeDir();
    home.Write(wxT("Salt Road/Writing/chapter1.txt"), "The road ran white with salt.");
    home.Write(wxT("Salt Road/Writing/chapter2.txt"), "Gulls.");
    qmFileSets* sets = qmGetProgramFileSets();
    ASSERT_NE(nullptr, sets);
    auto* set = new qmFileSet(wxT("Salt Road"));
    set->m_filters.Add(home.File(wxT("Salt Road/Writing")));
    sets->Append(set);
    ASSERT_TRUE(qmSaveFileSetLists());

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    ASSERT_TRUE(qmProgramCommand(1259));
    qmFileManagementDialog* manager = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, qmFileManagementDialog))
            if (!wxPendingDelete.Member(dialog))
                manager = dialog;
    ASSERT_NE(nullptr, manager);
    qmFileSetsPanel* panel = manager->GetFileSetsPanel();
    wxComboBox* chooser = panel->GetSetChooser();
    ASSERT_TRUE(chooser->SetStringSelection(wxT("Salt Road")));
    wxCommandEvent chosen(wxEVT_COMBOBOX, qmFileSetsPanel::ID_FILESETS_CHOOSER);
    chosen.SetEventObject(chooser);
    chooser->GetEventHandler()->ProcessEvent(chosen);

    wxString startFolder;
    answers.Answer([&](wxDialog* dialog) {
        if (auto* files = wxDynamicCast(dialog, wxFileDialog))
            startFolder = files->GetDirectory();
        return int(wxID_CANCEL);
    });
    ASSERT_TRUE(qmClickButton(panel, qmFileSetsPanel::ID_FILESETS_MAKE_ARCHIVE));
    EXPECT_EQ(startFolder, home.File(wxT("Salt Road/Writing")));

    qmClickButton(manager, wxID_CANCEL);
    sets->Delete(set);
    ASSERT_TRUE(qmSaveFileSetLists());
}

// Every chooser's start: the folder asked for when it exists (a file's path counts as its folder), else
// the writer's documents folder, never the working folder a relative path would name.
TEST_F(WriterFirstHour, ChoosersStartInAnExistingFolderOfTheWriters)
{
    const qmTempDir& home = qmProgramHomeDir();
    const wxString folder = home.File(wxT("Chooser start"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString documents = qmChooserStartFolder();
    ASSERT_FALSE(documents.empty());
    EXPECT_TRUE(wxDirExists(documents));
    const struct
    {
        wxString asked;
        wxString expected;
    } cases[] = {
        {folder, folder},
        {folder + wxT("/draft.txt"), folder},
        {folder + wxT("/gone/draft.txt"), documents},
        {wxT("Dictionaries"), documents},
        {wxString(), documents},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qmChooserStartFolder(c.asked), c.expected) << c.asked;
}
