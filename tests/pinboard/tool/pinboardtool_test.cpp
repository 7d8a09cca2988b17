// The pinboard tool in a window of its own: opening and creating pinboards through the window's document
// manager, the board commands of the view, the notes clipboard, which clipboard an automatic paste takes,
// the auto-save clock, word lists and their dialog, the properties page and the tool's card-carrying note.
#include "outline/model/commandfixtures.h"
#include "outline/model/outlinemodel.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "pinboard/commands.h"
#include "pinboard/imagepropertiesdialog.h"
#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardinstall.h"
#include "pinboard/tool/pinboardview.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordtilesdialog.h"
#include "projects/projectmanager.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/time.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <algorithm>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <sys/stat.h>
#include "pinboard/imageshape.h"
#include <wx/datstrm.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
// Hands the tool a settings object owned by the test, in place of the program's own.
class PinboardToolSettingsHost : public qmSettingsHost
{
public:
    // The interface's getter is const but returns a pointer that may be written through, hence the
    // cast.
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    qmSettings settings;
};

// Every test starts with a shown window and no document; OpenNew gives it one. Commands and their
// enabled state are then asked for as events on the window, as a menu would do it.
class PinboardToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the window is made, so that the window finds these settings from its first
        // moment; the previous host is kept for TearDown.
        previousHost = qmSetSettingsHost(&host);
        // Off by default here so that no copies appear by the clock; the tests about automatic
        // saving switch it on themselves.
        host.settings.m_pinboardAutoSave = false;
        host.settings.m_documentDir = dir.Path();
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
        frame = new wxFrame(nullptr, wxID_ANY, "pinboard");
        window = new qmPinboardWindow(nullptr, frame);
        frame->SetClientSize(700, 500);
        frame->Show();
        qmSettleWindows();
    }
    void TearDown() override
    {
        frame->Destroy();
        // The windows are really deleted before the previous host comes back, because the settings
        // they work with belong to this test object.
        qmSettleWindows();
        qmSetSettingsHost(previousHost);
    }
    // The true creates the file's pinboard when there is none. A failure is recorded but does not
    // stop the caller, which gets null.
    qmPinboardDocument* OpenNew(const wxString& name)
    {
        qmPinboardDocument* document = window->OpenPinboardFile(dir.File(name), true);
        EXPECT_NE(document, nullptr);
        return document;
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessEvent(event);
    }
    // Takes the event's answer as it is. A wxUpdateUIEvent starts out as not enabled, so a command
    // that no handler answers counts as disabled.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(window);
        window->ProcessEvent(event);
        return event.GetEnabled();
    }
    // The name of the command that an undo would take back next, or an empty text when there is
    // none; tests use it to see how an action was recorded.
    wxString UndoName(qmPinboardDocument* document) const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    qmTempDir dir;
    PinboardToolSettingsHost host;
    qmSettingsHost* previousHost = nullptr;
    pmProjectManager manager;
    wxFrame* frame = nullptr;
    qmPinboardWindow* window = nullptr;
};
} // namespace

TEST_F(PinboardToolTest, NewNotesClipboardAndReopening)
{
    EXPECT_EQ(window->GetName(), "Pinboard Window");
    qmPinboardDocument* document = OpenNew("board.qmp");
    ASSERT_NE(window->GetView(), nullptr);
    EXPECT_EQ(window->GetDocument(), document);
    EXPECT_EQ(window->GetPinboardCtrl()->GetBoard(), &document->GetBoard());
    EXPECT_FALSE(Enabled(wxID_CUT));

    Command(qmID_PINBOARD_NEW_NOTE);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_EQ(UndoName(document), "New Note");
    auto* note = wxDynamicCast(document->GetBoard().GetShapes().Item(0), qmPinboardRichTextShape);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(window->GetPinboardCtrl()->GetEditedShape(), note);
    // A new note opens for editing. The edit is ended first, so that the text set below goes to
    // the note with no editor open on it.
    window->GetPinboardCtrl()->EndEdits();
    note->SetPlainText(wxT("first words"));
    EXPECT_TRUE(Enabled(wxID_CUT));

    // Copy one note: the notes clipboard holds it; paste twice keeps the clipboard.
    Command(wxID_COPY);
    ASSERT_EQ(window->GetNotesClipboard().GetCount(), 1u);
    // The copy time is what an automatic paste later compares; a negative one would mean that
    // nothing was copied.
    EXPECT_GE(window->GetNotesClipboard().GetCopyTime(), 0);
    // The first paste names a place and the second leaves it open. An open place means that the
    // note lands where the copied one lies.
    window->GetView()->PasteNotes(window->GetNotesClipboard(), wxPoint(300, 40));
    window->GetView()->PasteNotes(window->GetNotesClipboard(), wxDefaultPosition);
    ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), 3u);
    EXPECT_EQ(UndoName(document), "Paste Notes");
    EXPECT_EQ(document->GetBoard().GetShapes().Item(1)->GetPosition(), wxPoint(300, 40));
    EXPECT_EQ(document->GetBoard().GetShapes().Item(2)->GetPosition(), note->GetPosition());
    EXPECT_EQ(document->GetBoard().GetShapes().Item(2)->GetText(), wxT("first words"));

    // Cut the selected two: one "Delete Notes"; undo brings them back.
    window->GetPinboardCtrl()->DeselectAll();
    // The current note is cleared along with the selection, so that Cut acts on the two pasted
    // notes and leaves the first one alone.
    window->GetPinboardCtrl()->SetCurrentShape(nullptr);
    document->GetBoard().SelectShape(document->GetBoard().GetShapes().Item(1), true);
    document->GetBoard().SelectShape(document->GetBoard().GetShapes().Item(2), true);
    Command(wxID_CUT);
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_EQ(UndoName(document), "Delete Notes");
    // The cut replaces the single copied note on the clipboard with the two just removed.
    EXPECT_EQ(window->GetNotesClipboard().GetCount(), 2u);
    Command(wxID_UNDO);
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 3u);

    // Saved, closed and opened again through the window: the words come back.
    qmDialogAnswerer unexpected;
    // Saving must raise no dialog; whatever was shown is reported with its text by the loop below.
    ASSERT_TRUE(document->OnSaveDocument(document->GetFilename()));
    for (const auto& shown : unexpected.GetShown())
        ADD_FAILURE() << shown.title << ": " << shown.message;
    EXPECT_TRUE(window->CloseCurrentDocument());
    EXPECT_EQ(window->GetView(), nullptr);
    EXPECT_EQ(window->GetPinboardCtrl()->GetBoard(), nullptr);
    // The false asks for an existing file, so the words can only come from what was saved.
    qmPinboardDocument* reopened = window->OpenPinboardFile(dir.File("board.qmp"), false);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetBoard().GetShapes().GetCount(), 3u);
    EXPECT_EQ(reopened->GetBoard().GetShapes().Item(0)->GetText(), wxT("first words"));
    EXPECT_EQ(manager.GetStringSetting(wxT("Pinboard/LastFile"), wxEmptyString), dir.File("board.qmp"));
    EXPECT_EQ(window->GetDocManager()->GetFileHistory()->GetHistoryFile(0), dir.File("board.qmp"));

    // A missing file without creating says so and leaves the open pinboard open.
    qmDialogAnswerer answerer;
    // An answer for whichever dialog comes; the count below then makes sure it was just one.
    answerer.SetFallback(wxID_OK);
    EXPECT_EQ(window->OpenPinboardFile(dir.File("missing.qmp"), false), nullptr);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Sorry, could not open pinboard file " + dir.File("missing.qmp") + ".");
    EXPECT_EQ(window->GetDocument(), reopened);
}

// A note asked for with a caption: an empty answer adds nothing; otherwise the note carries the caption,
// shown, from the one "New Note" command, so one undo takes the note and its caption away together.
TEST_F(PinboardToolTest, NewNoteWithACaption)
{
    qmPinboardDocument* document = OpenNew("captions.qmp");
    ASSERT_NE(document, nullptr);
    struct CaptionCase
    {
        const char* answer;
        size_t notes;
    };
    // Both cases work on the same board, so the counts add up: 0 notes after the empty caption, 1
    // after the second.
    for (const CaptionCase& c : {CaptionCase{"", 0u}, CaptionCase{"Act two", 1u}})
    {
        qmDialogAnswerer answerer;
        answerer.Answer([&c](wxDialog* dialog) {
            auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
            if (!entry)
                return static_cast<int>(wxID_CANCEL);
            entry->SetValue(wxString::FromUTF8(c.answer));
            return static_cast<int>(wxID_OK);
        });
        window->GetView()->NewNoteWithCaption();
        ASSERT_EQ(answerer.GetShownCount(), 1u) << c.answer;
        EXPECT_EQ(answerer.GetShown()[0].title, "New Note");
        ASSERT_EQ(document->GetBoard().GetShapes().GetCount(), c.notes) << c.answer;
    }
    wxPinboardShape* note = document->GetBoard().GetShapes().Item(0);
    EXPECT_EQ(note->GetCaption(), "Act two");
    EXPECT_TRUE(note->IsCaptionShown());
    EXPECT_EQ(window->GetPinboardCtrl()->GetEditedShape(), note);
    // The note is opened for editing as in a plain New Note; the edit is closed before looking at
    // the undo name.
    window->GetPinboardCtrl()->EndEdits();
    EXPECT_EQ(UndoName(document), "New Note");
    Command(wxID_UNDO);
    EXPECT_EQ(document->GetBoard().GetShapes().GetCount(), 0u);
}

// New Picture Note: every selected picture that loads becomes a note of its own with its own "New Picture
// Note" (a damaged file is left out and named), Cancel makes none. New Slideshow Note: the picture properties ask
// for the slideshow; Cancel adds nothing, OK adds one slideshow note over the chosen folder in random
// order, holding the picture chosen to show first, as one "New Slideshow Note".
TEST_F(PinboardToolTest, PictureAndSlideshowNotes)
{
    qmPinboardDocument* document = OpenNew("pictures.qmp");
    ASSERT_NE(document, nullptr);
    // A text under a picture's name: it is offered in the browser with the two real pictures but
    // cannot be loaded.
    dir.Write("pictures/broken.png", "not a picture");
    for (const char* name : {"pictures/beach.png", "pictures/tower.png"})
        ASSERT_TRUE(wxImage(24, 16).SaveFile(dir.File(name), wxBITMAP_TYPE_PNG));
    const wxString pictures = dir.File("pictures");
    SetImageBrowserFolder(pictures);
    // A reference to the board's own list, so the counts below follow each command and undo
    // without being fetched again.
    wxPinboardShapes& notes = document->GetBoard().GetShapes();

    // Cancel comes first, while the board is still empty, so its expected count of 0 holds.
    for (const int answer : {int(wxID_CANCEL), int(wxID_OK)})
    {
        wxString caption;
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* browser = wxDynamicCast(dialog, wxCachedImageBrowserDialog);
            if (!browser)
                return int(wxID_ABORT);
            caption = browser->GetTitle();
            browser->GetThumbnailCtrl()->SelectAll();
            return answer;
        });
        // Meant for the message about the damaged file. In the Cancel round no message comes and
        // this answer stays unused.
        answers.Answer(wxID_OK);
        Command(qmID_PINBOARD_NEW_PICTURE_NOTE);
        ASSERT_EQ(answers.GetShownCount(), answer == wxID_OK ? 2u : 1u) << answer;
        EXPECT_EQ(caption, "Insert Picture");
        if (answer == wxID_OK)
            EXPECT_NE(answers.GetShown()[1].message.Find(dir.File("pictures/broken.png")), wxNOT_FOUND)
                << answers.GetShown()[1].message;
        EXPECT_EQ(notes.GetCount(), answer == wxID_OK ? 2u : 0u) << answer;
    }
    for (wxPinboardShape* note : notes)
        EXPECT_TRUE(wxDynamicCast(note, wxImagePinboardShape));
    EXPECT_EQ(UndoName(document), "New Picture Note");
    // Takes back one of the two pictures. The remaining note is the starting count for the
    // slideshow cases below.
    Command(wxID_UNDO);
    EXPECT_EQ(notes.GetCount(), 1u) << "each picture is a command of its own";

    // A folder of slides none of which loads: what the note shows can only be the chosen first picture.
    const wxString slides = wxPathOnly(dir.Write("slides/broken.png", "not a picture"));
    struct SlideshowCase
    {
        int answer;
        size_t notes;
    };
    // Counted on from the one picture left: Cancel stays at 1, OK brings the board to 2.
    for (const SlideshowCase& c : {SlideshowCase{wxID_CANCEL, 1u}, SlideshowCase{wxID_OK, 2u}})
    {
        wxString title;
        int id = 0;
        qmDialogAnswerer answers;
        answers.Answer([&](wxDialog* dialog) {
            auto* properties = wxDynamicCast(dialog, wxPinboardImageShapePropertiesDialog);
            if (!properties)
                return int(wxID_ABORT);
            title = properties->GetTitle();
            id = properties->GetId();
            // The controls are filled before the folder is typed in; filling them afterwards would
            // overwrite it.
            properties->TransferDataToWindow();
            auto* folder = wxDynamicCast(properties->FindWindow(wxPinboardImageShapePropertiesDialog::ID_FOLDER),
                                         wxTextCtrl);
            if (folder)
                folder->SetValue(slides);
            // On OK the controls are read back as the dialog's own button would do; on Cancel
            // nothing is read, so the chosen folder must have no effect.
            if (c.answer == wxID_OK && !properties->TransferDataFromWindow())
                return int(wxID_CANCEL);
            // As "&Browse..." leaves it after a picture was chosen.
            properties->SetReplacementFile(dir.File("pictures/beach.png"));
            return c.answer;
        });
        Command(qmID_PINBOARD_NEW_SLIDESHOW_NOTE);
        ASSERT_EQ(answers.GetShownCount(), 1u) << c.answer;
        EXPECT_EQ(title, "Picture Properties");
        EXPECT_EQ(id, 25500);
        ASSERT_EQ(notes.GetCount(), c.notes) << c.answer;
    }
    auto* slideshow = wxDynamicCast(notes.Item(1), wxImagePinboardShape);
    ASSERT_TRUE(slideshow);
    EXPECT_EQ(slideshow->GetMode(), wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_RANDOM);
    EXPECT_EQ(slideshow->GetFolder(), slides);
    EXPECT_TRUE(slideshow->GetImageBlock().IsOk()) << "the chosen picture is shown first";
    EXPECT_EQ(UndoName(document), "New Slideshow Note");
    Command(wxID_UNDO);
    EXPECT_EQ(notes.GetCount(), 1u);
}

// A close the writer cannot refuse (the session ends) asks nothing: a changed pinboard that has a file is
// saved there; one never saved is kept as its auto-save copy, which the close leaves for recovery.
TEST_F(PinboardToolTest, AForcedCloseKeepsTheWork)
{
    // Closing goes through the tool's hooks, which have to be installed first; the call with false
    // at the end takes them out again.
    qmInstallPinboardTool(true);
    struct ForcedCase
    {
        const char* name;
        bool savedBefore;
    };
    for (const ForcedCase& c : {ForcedCase{"kept.qmp", true}, ForcedCase{"never saved.qmp", false}})
    {
        qmPinboardDocument* document = OpenNew(c.name);
        ASSERT_NE(document, nullptr);
        if (c.savedBefore)
            ASSERT_TRUE(document->OnSaveDocument(document->GetFilename()));
        auto* note = new qmPinboardRichTextShape;
        note->SetPlainText(wxT("the tide turns"));
        wxPinboardData& board = document->GetBoard();
        // The note goes in through a command, as the writer's actions do, and the document counts
        // as modified without being told.
        ASSERT_TRUE(wxPinboardSubmit(&board, new wxPinboardCommand(wxT("New Note"), &board,
                                                                   new wxPinboardCommandState(wxPINBOARD_STATE_ADD, note))));
        ASSERT_TRUE(document->IsModified());
        const wxString copy = document->GetAutoSavePath();
        // Where the work must be found afterwards: the document's own file if it had one, the
        // auto-save copy otherwise.
        const wxString target = c.savedBefore ? document->GetFilename() : copy;

        qmDialogAnswerer unexpected;
        EXPECT_TRUE(qmGetToolWindowHooks().CloseToolDocuments(window, true)) << c.name;
        EXPECT_EQ(unexpected.GetShownCount(), 0u) << c.name;
        EXPECT_EQ(window->GetDocument(), nullptr);
        // One line for both cases: the copy must be gone when the file itself was saved, and must
        // remain when it is the only place that holds the work. It is kept although the setup
        // switched the timed saving off.
        EXPECT_EQ(wxFileExists(copy), !c.savedBefore) << c.name;
        qmPinboardDocument* reopened = window->OpenPinboardFile(target, false);
        ASSERT_NE(reopened, nullptr) << c.name;
        ASSERT_EQ(reopened->GetBoard().GetShapes().GetCount(), 1u) << c.name;
        EXPECT_EQ(reopened->GetBoard().GetShapes().Item(0)->GetText(), wxT("the tide turns"));
        EXPECT_TRUE(window->CloseCurrentDocument());
    }
    qmInstallPinboardTool(false);
}

TEST_F(PinboardToolTest, ClosingWithTheSaveOnExitSetting)
{
    manager.WriteBool(wxT("General/SavePinboardOnExit"), true);
    // Saved before and modified: saved without a question.
    qmPinboardDocument* document = OpenNew("kept.qmp");
    ASSERT_TRUE(document->OnSaveDocument(document->GetFilename()));
    // Added to the board directly and not by a command, so the document is marked as modified by
    // hand on the next line.
    document->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("later")));
    document->Modify(true);
    {
        qmDialogAnswerer answerer;
        EXPECT_TRUE(window->CloseCurrentDocument());
        EXPECT_EQ(answerer.GetShownCount(), 0u);
    }
    qmPinboardDocument* reopened = window->OpenPinboardFile(dir.File("kept.qmp"), false);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetBoard().GetShapes().GetCount(), 1u);
    EXPECT_TRUE(window->CloseCurrentDocument());

    // Never saved: it goes through the asking close, and Cancel keeps it open.
    host.settings.m_pinboardAutoSave = true;
    qmPinboardDocument* fresh = OpenNew("fresh.qmp");
    const wxString autoSave = fresh->GetAutoSavePath();
    EXPECT_FALSE(wxFileExists(autoSave)) << "a board nobody has touched has no copy";
    fresh->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("work")));
    fresh->GetBoard().SetModified(true);
    // The time passed in is a day ahead, 86400 seconds, far beyond the waiting time, so the save
    // is due without waiting.
    ASSERT_TRUE(window->AutoSaveIfDue(wxGetLocalTime() + 24 * 3600));
    EXPECT_TRUE(wxFileExists(autoSave));
    {
        qmDialogAnswerer answerer;
        // Cancel refuses the close, so the call must answer false and leave both the document and
        // its copy in place.
        answerer.Answer(wxID_CANCEL);
        EXPECT_FALSE(window->CloseCurrentDocument());
        EXPECT_EQ(answerer.GetShownCount(), 1u);
    }
    EXPECT_EQ(window->GetDocument(), fresh);
    EXPECT_TRUE(wxFileExists(autoSave));

    // A new pinboard nobody touched closes without a question, its copy with it.
    ASSERT_TRUE(fresh->OnSaveDocument(fresh->GetFilename()));
    EXPECT_TRUE(window->CloseCurrentDocument());
    qmPinboardDocument* untouched = OpenNew("untouched.qmp");
    const wxString untouchedCopy = untouched->GetAutoSavePath();
    {
        qmDialogAnswerer answerer;
        EXPECT_TRUE(window->CloseCurrentDocument());
        EXPECT_EQ(answerer.GetShownCount(), 0u);
    }
    EXPECT_FALSE(wxFileExists(untouchedCopy));
}

TEST_F(PinboardToolTest, AutoSaveOnlyAfterTheDuration)
{
    host.settings.m_pinboardAutoSave = true;
    // Five minutes are 300 seconds. With the last save at 1000, time 1300 is exactly the duration
    // and still too early; 1301 is the first that is due.
    host.settings.m_pinboardAutoSaveDuration = 5;
    qmPinboardDocument* document = OpenNew("timed.qmp");
    document->SetLastSaveTime(1000);
    // Removes a copy that may already exist, so that the checks below see just what AutoSaveIfDue
    // writes.
    wxRemoveFile(document->GetAutoSavePath());
    document->Modify(true);
    EXPECT_FALSE(window->AutoSaveIfDue(1300));
    EXPECT_FALSE(wxFileExists(document->GetAutoSavePath()));
    EXPECT_TRUE(window->AutoSaveIfDue(1301));
    EXPECT_TRUE(wxFileExists(document->GetAutoSavePath()));
    // A save moves the clock on to at least 1301, from which the next wait is counted.
    EXPECT_GT(document->GetLastSaveTime(), 1301 - 1);
    // Unmodified: nothing to save.
    document->Modify(false);
    // With the last save at 0 the duration is long past, so only the missing modification can hold
    // the save back.
    document->SetLastSaveTime(0);
    EXPECT_FALSE(window->AutoSaveIfDue(100000));
}

// Notes dragged from the board onto an outline card grid (the outline command tests' document shown by a
// stand-in canvas in a window beside the pinboard): a drop on a column makes cards of them and takes them
// off the board; a drop elsewhere on the canvas puts them back; a drop beside the canvas is a plain move.
TEST_F(PinboardToolTest, NotesDraggedOntoTheCardGrid)
{
    qmPinboardDocument* document = OpenNew("drop.qmp");
    ASSERT_NE(window->GetView(), nullptr);
    CommandFixture outline({4}, 2);
    qmPlotweaveLevel* level = outline.Level(0);
    // A card in the second track, so a drop on the first track must leave its title alone while
    // the new cards appear in the other track.
    AddTestCard(level->GetTrack(1), 0, "old card");
    outline.frame->SetPosition(wxPoint(760, 0));
    outline.frame->SetClientSize(600, 400);
    outline.frame->Show();
    qmSettleWindows();
    // The outline reads the window's notes clipboard through the link the window installed.
    outline.services.m_pinboard = outline.services.qmPlotweaveServices::GetPinboardClipboard();
    ASSERT_NE(outline.services.m_pinboard, nullptr);

    // Negative means not found yet. The grid is probed every 4 pixels until both a point on the
    // first column of the first track and a point off the columns are known.
    wxPoint onColumn(-1, -1), offColumn(-1, -1);
    // Only the column in use has a width on the grid.
    for (int y = 2; y < 398 && (onColumn.x < 0 || offColumn.x < 0); y += 4)
        for (int x = 2; x < 598; x += 4)
        {
            int track = -1, column = -1;
            const int hit = outline.document->HitTest(level, wxPoint(x, y), track, column, false, 0);
            if ((hit & qmGRID_HIT_COLUMN) && track == 0 && column == 0 && onColumn.x < 0)
                onColumn = wxPoint(x, y);
            if (!(hit & qmGRID_HIT_COLUMN) && offColumn.x < 0)
                offColumn = wxPoint(x, y);
        }
    ASSERT_GE(onColumn.x, 0);
    ASSERT_GE(offColumn.x, 0);

    qmPinboardCtrl* ctrl = window->GetPinboardCtrl();
    wxPinboardData& board = document->GetBoard();
    // Translates a canvas point by way of the screen into the board's coordinates. The result may
    // lie outside the board, as it does for a mouse that is dragged into another window.
    auto boardPoint = [&](const wxPoint& canvasPoint) {
        return ctrl->ScreenToClient(outline.canvas->ClientToScreen(canvasPoint));
    };
    // Plays a whole drag as mouse events: press, a move to halfway, a move to the target, release.
    // The button is marked as held in all but the last, since a motion without it would be no
    // drag.
    auto drag = [&](const wxPoint& from, const wxPoint& to) {
        auto send = [&](wxEventType type, const wxPoint& at, bool held) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetEventObject(ctrl);
            event.m_leftDown = held;
            ctrl->GetEventHandler()->ProcessEvent(event);
        };
        send(wxEVT_LEFT_DOWN, from, true);
        send(wxEVT_MOTION, (from + to) / 2, true);
        send(wxEVT_MOTION, to, true);
        send(wxEVT_LEFT_UP, to, false);
    };
    const wxString texts[] = {wxT("storm at sea"), wxT("the wreck")};
    const wxPoint places[] = {wxPoint(20, 20), wxPoint(20, 140)};
    // Puts two notes of 120 by 80 on the board, one at y 20 and one at y 140, so they do not
    // overlap, and selects both so that the drag takes them together.
    auto addNotes = [&]() {
        ctrl->DeselectAll();
        for (int i = 0; i < 2; i++)
        {
            auto* note = new qmPinboardRichTextShape;
            note->SetPlainText(texts[i]);
            note->SetPosition(places[i]);
            note->SetSize(wxSize(120, 80));
            board.AddShape(note);
            board.SelectShape(note, true);
        }
    };

    struct Case
    {
        const char* name;
        wxPoint canvasPoint;
        bool onCanvas;
        bool becomeCards;
    };
    // The case that makes cards comes last because it changes the level; the two before it expect
    // the cards unchanged.
    const Case cases[] = {{"off a column", offColumn, true, false},
                          {"beside the canvas", wxPoint(-300, 30), false, false},
                          {"on a column", onColumn, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ctrl->DeselectAll();
        // Clears what the previous case left behind, so each case starts with just its own two
        // notes.
        for (wxPinboardShape* shape : board.GetShapes())
            board.SelectShape(shape, true);
        if (!board.GetSelection().IsEmpty())
            board.DeleteSelection();
        addNotes();
        const wxString cardsBefore = DescribeLevelCards(level);
        const wxPoint to = c.onCanvas ? boardPoint(c.canvasPoint) : wxPoint(300, 200);
        // The drag starts at (50, 50), inside the first note. The case beside the canvas ends at
        // (300, 200) on the board and does not use its canvas point.
        drag(places[0] + wxPoint(30, 30), to);
        if (c.becomeCards)
        {
            EXPECT_EQ(board.GetShapes().GetCount(), 0u);
            EXPECT_EQ(UndoName(document), "Delete Notes");
            // Each entry is a title with its track and column: both notes went into the first
            // track side by side, in their order on the board.
            EXPECT_EQ(DescribeLevelCards(level), "storm at sea@0:0 the wreck@0:1 old card@1:0");
            continue;
        }
        EXPECT_EQ(DescribeLevelCards(level), cardsBefore);
        ASSERT_EQ(board.GetShapes().GetCount(), 2u);
        // Each note by its text (the stacking order may change): back where the drag started after the
        // undone cut, or moved by the drag's distance.
        const wxPoint moved = c.onCanvas ? wxPoint() : to - (places[0] + wxPoint(30, 30));
        for (int i = 0; i < 2; i++)
        {
            wxPinboardShape* note = board.GetShapes().Item(0)->GetText() == texts[i] ? board.GetShapes().Item(0)
                                                                                      : board.GetShapes().Item(1);
            EXPECT_EQ(note->GetText(), texts[i]);
            EXPECT_EQ(note->GetPosition(), places[i] + moved);
        }
        if (!c.onCanvas)
            EXPECT_EQ(UndoName(document), "Move Note");
    }
}

// An automatic paste with the outline's card clipboard, the notes clipboard and a real picture on the
// system clipboard: the newer of cards and notes wins (a tie goes to the cards), and a picture beside
// them asks which to paste.
TEST_F(PinboardToolTest, AutomaticPasteSources)
{
    qmPinboardDocument* document = OpenNew("paste.qmp");
    ASSERT_NE(window->GetView(), nullptr);
    CommandFixture outline({1}, 1);
    AddTestCard(outline.Level(0)->GetTrack(0), 0, "from the outline");
    // The shared card clipboard of the outline services, the one the view's paste looks at, and
    // not one belonging to the fixture.
    qmPlotweaveClipboard& cards = qmGetPlotweaveServices().GetCardClipboard();
    wxPinboardClipboard& notes = window->GetNotesClipboard();
    qmPinboardRichTextShape copied;
    copied.SetPlainText(wxT("from the board"));
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);

    struct Case
    {
        const char* name;
        long long cardsTime; // -1: no cards
        long long notesTime; // -1: no notes
        bool bitmap;
        int answer; // to the question, when one is asked
        const char* pasted;
    };
    const long long t = 1700000000000LL;
    // The times cover each order, a missing side and a tie; one millisecond is enough to decide.
    // The answer 0 stands for no question expected.
    const Case cases[] = {
        {"cards only", t, -1, false, 0, "card"},
        {"notes only", -1, t, false, 0, "note"},
        {"notes later", t, t + 1, false, 0, "note"},
        {"notes earlier", t + 1, t, false, 0, "card"},
        {"same time", t, t, false, 0, "card"},
        {"picture only", -1, -1, true, 0, "picture"},
        {"picture and notes, Yes", -1, t, true, wxID_YES, "picture"},
        {"picture and notes, No", -1, t, true, wxID_NO, "note"},
        {"picture and cards, No", t, -1, true, wxID_NO, "card"},
        {"picture and notes, Cancel", -1, t, true, wxID_CANCEL, ""},
        {"nothing", -1, -1, false, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cards.Clear();
        if (c.cardsTime >= 0)
        {
            cards.CopyTrack(outline.Level(0)->GetTrack(0));
            // The time is set after the copying, so that the case's own time is the one that
            // counts. The same holds for the notes below.
            cards.SetCopyTime(wxDateTime(wxLongLong(c.cardsTime)));
        }
        notes.Clear();
        if (c.notesTime >= 0)
        {
            notes.CopyShape(&copied);
            notes.SetCopyTime(wxLongLong(c.notesTime));
        }
        // The system clipboard has to be opened before it can be changed and closed before the
        // paste can open it. Without a picture it is cleared, so that nothing from an earlier case
        // or another program is left on it.
        ASSERT_TRUE(wxTheClipboard->Open());
        if (c.bitmap)
            wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(picture)));
        else
            wxTheClipboard->Clear();
        wxTheClipboard->Close();

        const size_t before = document->GetBoard().GetShapes().GetCount();
        qmDialogAnswerer answers;
        // With 0 no answer is prepared, so a dialog that appears after all is counted as
        // unexpected.
        if (c.answer)
            answers.Answer(c.answer);
        const bool done = window->GetView()->Paste(qmPINBOARD_PASTE_AUTOMATIC, wxPoint(50, 50));
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);
        // The question comes only when a picture lies beside cards or notes; a picture alone is
        // pasted without asking.
        const bool asked = c.bitmap && (c.cardsTime >= 0 || c.notesTime >= 0);
        ASSERT_EQ(answers.GetShownCount(), asked ? 1u : 0u);
        if (asked)
        {
            EXPECT_EQ(answers.GetShown()[0].title, "Pinboard Paste");
            EXPECT_EQ(answers.GetShown()[0].message,
                      "There are several formats on the clipboard.\nPaste a new picture (Yes) or notes (No)?");
        }
        wxString pasted;
        const size_t after = document->GetBoard().GetShapes().GetCount();
        if (after == before + 1)
        {
            // The pasted shape is the last of the board's list. Cards and notes both arrive as the
            // same kind of shape, and the card it carries tells them apart.
            wxPinboardShape* shape = document->GetBoard().GetShapes().Item(after - 1);
            if (wxDynamicCast(shape, wxImagePinboardShape))
                pasted = "picture";
            else if (auto* note = wxDynamicCast(shape, qmPinboardRichTextShape))
                pasted = note->GetCard() ? "card" : "note";
            EXPECT_EQ(shape->GetText(), pasted == "card" ? wxT("from the outline")
                                                         : pasted == "note" ? wxT("from the board") : wxT(""));
        }
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(pasted, c.pasted);
        // Paste answers true exactly when a shape was added, so Cancel and an empty clipboard both
        // give false.
        EXPECT_EQ(done, !pasted.empty());
    }
    // The system clipboard is shared with other programs, so the test picture is taken off it at
    // the end.
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}

TEST_F(PinboardToolTest, WhichClipboardAnAutomaticPasteTakes)
{
    struct Case
    {
        long long notes, cards;
        bool notesWin;
    };
    // The notes win only when strictly later: at 1500 against 1500 the cards are taken, and -1,
    // for no notes, loses to any card time.
    const Case cases[] = {{2000, 1000, true}, {1000, 2000, false}, {1500, 1500, false}, {-1, 1000, false}};
    for (const Case& c : cases)
        EXPECT_EQ(qmPinboardView::NotesAreNewer(wxLongLong(c.notes), wxLongLong(c.cards)), c.notesWin)
            << c.notes << " " << c.cards;
}

TEST_F(PinboardToolTest, WordListsTheirDialogAndTiles)
{
    window->GetWordListNames() = wxSplit(wxT("colours.txt,/home/me/lists/Names.list,plain"), ',');
    struct Case
    {
        const char* name;
        int index;
    };
    // An entry without a folder matches by file name, whatever folder is asked for. An entry with
    // a folder needs the whole path, so "Names.list" alone is not found. Upper and lower case
    // count as different.
    const Case cases[] = {{"colours.txt", 0},       {"/elsewhere/colours.txt", 0}, {"Colours.txt", -1},
                          {"/home/me/lists/Names.list", 1}, {"Names.list", -1},           {"plain", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(window->FindWordList(c.name), c.index) << c.name;

    wtNewDocumentDialog dialog(window->GetWordListNames(), frame);
    auto* list = wxDynamicCast(dialog.FindWindow(wtNewDocumentDialog::ID_WORD_LISTS), wxListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetString(0), "colours");
    EXPECT_EQ(list->GetString(1), "Names");
    EXPECT_EQ(list->GetString(2), "plain");
    // The first list is selected from the start. The shown name is short, but the answer is the
    // entry as it stands in the set.
    EXPECT_EQ(dialog.GetSelectedWordList(), "colours.txt");
    list->SetSelection(1);
    EXPECT_EQ(dialog.GetSelectedWordList(), "/home/me/lists/Names.list");
    wtNewDocumentDialog empty(wxArrayString(), frame);
    EXPECT_EQ(empty.GetSelectedWordList(), wxString());
    // OK is greyed while there is no list to import from, instead of closing on nothing.
    for (wtNewDocumentDialog* shown : {&dialog, &empty})
    {
        wxWindow* ok = shown->FindWindow(wtNewDocumentDialog::ID_OK_BUTTON);
        ASSERT_NE(ok, nullptr);
        // Runs the button's update handler now instead of at idle time and applies its answer to
        // the button, so IsEnabled can be read right after.
        ok->UpdateWindowUI();
        EXPECT_EQ(ok->IsEnabled(), shown == &dialog);
    }

    // Tiles laid out in rows within the client width less 15, 2 apart.
    const wxString listFile = dir.Write("words.txt", "alpha\nbeta\ngamma\ndelta\nepsilon\n");
    qmPinboardDocument* document = OpenNew("tiles.qmp");
    // Narrow enough that the five tiles cannot fit in one row.
    window->GetPinboardCtrl()->SetClientSize(120, 300);
    wxPinboardShapes tiles;
    ASSERT_TRUE(document->AddWordTiles(listFile, tiles));
    window->GetView()->LayOutTiles(tiles, true);
    // Works out the expected places again. The limit is 120 - 15 = 105: tiles 50 wide would stand
    // at x 2 and 54, the second ending at 104; a third at 106 would pass the limit and starts the
    // next row at 2.
    int x = 2, y = 2;
    for (wxPinboardShape* tile : tiles)
    {
        if (x + tile->GetSize().x > 120 - 15)
        {
            y += tile->GetSize().y + 2;
            x = 2;
        }
        EXPECT_EQ(tile->GetPosition(), wxPoint(x, y));
        x += tile->GetSize().x + 2;
    }
    // The last tile must be below the first row, so the wrapping was really put to the test.
    EXPECT_GT(tiles.Item(tiles.GetCount() - 1)->GetPosition().y, 2);
}

TEST_F(PinboardToolTest, PropertiesPageAndCardCarryingNotes)
{
    // The ampersand and the angle brackets of the path must come out as entities, or the page
    // would take part of the name for a tag.
    EXPECT_EQ(qmPinboardView::MakePropertiesHtml(wxT("/tmp/a & b <c>.qmp")),
              "<html><body ><h3>Pinboard Project Properties</h3><hr><b>File name:</b><br>"
              "/tmp/a &amp; b &lt;c&gt;.qmp<p>");

    wxPinboardData board;
    auto* withCard = new qmPinboardRichTextShape;
    auto* card = new qmPlotweaveCard;
    card->SetTitle(wxT("Storm"));
    card->SetSummary(wxT("The storm breaks"));
    withCard->SetCard(card);
    withCard->SetPlainText(wxT("The storm breaks"));
    board.AddShape(withCard);
    // The second note has no card, so the file shows both ways of writing a note.
    board.AddShape(new qmPinboardRichTextShape);
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    ASSERT_TRUE(board.Write(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    // The first and the last find agree when the text occurs no more than once, so the note
    // without a card writes no entry for one. That the card was written at all is proved by
    // reading it back below.
    EXPECT_EQ(bytes.find("shape-card"), bytes.rfind("shape-card"));

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream dataIn(in, wxConvUTF8);
    wxPinboardData reread;
    ASSERT_TRUE(reread.Read(in, dataIn));
    auto* back = wxDynamicCast(reread.GetShapes().Item(0), qmPinboardRichTextShape);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetCard(), nullptr);
    EXPECT_EQ(back->GetCard()->GetTitle(), wxT("Storm"));
    EXPECT_EQ(static_cast<qmPinboardRichTextShape*>(reread.GetShapes().Item(1))->GetCard(), nullptr);

    // Copies copy, keep or drop the card.
    std::unique_ptr<wxPinboardShape> clone(back->Clone());
    ASSERT_NE(static_cast<qmPinboardRichTextShape*>(clone.get())->GetCard(), nullptr);
    // The clone has a card of its own, not a shared pointer, so changing or deleting one note
    // leaves the other's card alone.
    EXPECT_NE(static_cast<qmPinboardRichTextShape*>(clone.get())->GetCard(), back->GetCard());
    // Copying from a note without a card must also remove the card the target had.
    clone->CopyFrom(*reread.GetShapes().Item(1));
    EXPECT_EQ(static_cast<qmPinboardRichTextShape*>(clone.get())->GetCard(), nullptr);
}

namespace
{
// Reads the bytes unchanged, so that line ends and encoded characters can be compared as written.
// A file that does not open gives an empty text.
std::string PinboardToolFileText(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

size_t PinboardToolCount(const std::string& text, const std::string& what)
{
    size_t count = 0;
    // The search goes on one character after each find, so overlapping occurrences count too: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_F(PinboardToolTest, HtmlAndTextExports)
{
    wxInitAllImageHandlers();
    // The angle brackets are there for the exports: the page's title must escape them, while the
    // plain text keeps them.
    qmPinboardDocument* document = OpenNew("Small <board>.qmp");
    wxPinboardData& board = document->GetBoard();
    auto* first = new qmPinboardRichTextShape;
    first->SetCaption(wxT("Cap & tion"));
    first->SetPlainText(wxT("a<b & c"));
    board.AddShape(first);
    auto* empty = new qmPinboardRichTextShape;
    // A note with nothing but a line end: it still gets its rule in the page but leaves no trace
    // in the text export.
    empty->SetPlainText(wxT("\n"));
    board.AddShape(empty);
    auto* wide = new wxImagePinboardShape;
    wide->SetImage(wxImage(1000, 600));
    board.AddShape(wide);
    auto* narrow = new wxImagePinboardShape;
    narrow->SetImage(wxImage(400, 100));
    board.AddShape(narrow);
    board.AddShape(new wxSimpleLabelPinboardShape(wxT("tile")));
    qmPinboardView* view = window->GetView();

    const wxString html = dir.File("export.html");
    // The flags choose where the pictures go: 0 names picture files, 1 names them by file URLs,
    // and 2 puts their data into the page itself.
    for (int flags : {0, 1, 2})
    {
        SCOPED_TRACE(flags);
        ASSERT_TRUE(view->ExportHtml(html, flags));
        const std::string page = PinboardToolFileText(html);
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the page begins with the header.
        EXPECT_EQ(page.rfind("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
                             "<TITLE>Small &lt;board&gt;</TITLE></HEAD>\n<BODY>\n"
                             "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n",
                             0),
                  0u);
        EXPECT_NE(page.find("<b>Cap &amp; tion</b><p>\n"), std::string::npos);
        // The note's own text is escaped in the page; the writer's markup around it stays.
        EXPECT_NE(page.find("a&lt;b &amp; c"), std::string::npos);
        EXPECT_EQ(page.find("a<b"), std::string::npos);
        // One rule for each of the two text notes and the two pictures; the label is left out.
        EXPECT_EQ(PinboardToolCount(page, "<hr>"), 4u);
        // The picture of 1000 by 600 is shown at half its size to fit a width of 500, and its
        // height follows, 600 * 500 / 1000 = 300. The one of 400 by 100 must not get this size.
        EXPECT_EQ(PinboardToolCount(page, " width=500 height=300"), 1u);
        EXPECT_EQ(PinboardToolCount(page, "<img"), 2u);
        EXPECT_EQ(page.find("tile"), std::string::npos);
        // The closing tags are 7 characters each, 21 together, and nothing may follow them.
        EXPECT_EQ(page.substr(page.size() - 21), "</FONT></BODY></HTML>");
        if (flags == 2)
            EXPECT_EQ(PinboardToolCount(page, "src=\"data:image/png;base64,"), 2u);
        else
        {
            EXPECT_EQ(PinboardToolCount(page, "pinboardimage1.png"), 1u);
            EXPECT_EQ(PinboardToolCount(page, "pinboardimage2.png"), 1u);
            EXPECT_EQ(PinboardToolCount(page, "src=\"file:///"), flags == 1 ? 2u : 0u);
        }
    }

    const wxString text = dir.File("export.txt");
    ASSERT_TRUE(view->ExportText(text));
    EXPECT_EQ(PinboardToolFileText(text), "Small <board>\n\nCap & tion\n\na<b & c\n");

    // Only the listed notes, in board order.
    wxPinboardShapes chosen;
    // Appended in the reverse of the board's order, so the check below shows that the board's
    // order decides and not the list's.
    chosen.Append(narrow);
    chosen.Append(first);
    ASSERT_TRUE(view->ExportHtml(html, 2, &chosen));
    const std::string some = PinboardToolFileText(html);
    EXPECT_EQ(PinboardToolCount(some, "<hr>"), 2u);
    EXPECT_LT(some.find("Cap &amp; tion"), some.find("<img"));

    // A target that cannot be written answers false and leaves nothing behind.
    EXPECT_FALSE(view->ExportHtml(dir.File("no such folder/export.html"), 2));
    EXPECT_FALSE(view->ExportText(dir.File("no such folder/export.txt")));
    EXPECT_FALSE(wxDirExists(dir.File("no such folder")));

    // A board of labels only: header and closing only (the board before closes unsaved).
    qmDialogAnswerer discard;
    // Opening another pinboard closes the changed one, which asks about saving; No lets it go.
    discard.SetFallback(wxID_NO);
    qmPinboardDocument* labels = OpenNew("labels.qmp");
    labels->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("one")));
    ASSERT_TRUE(window->GetView()->ExportHtml(html, 2));
    const std::string bare = PinboardToolFileText(html);
    EXPECT_EQ(bare.find("<hr>"), std::string::npos);
    // Opening and closing tags follow each other directly, so a label adds not even an empty line.
    EXPECT_NE(bare.find("<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n</FONT></BODY></HTML>"), std::string::npos);

    // The picture files go with the program's temporary files.
    qmPinboardView::DeleteTemporaryExportFiles();
}

TEST_F(PinboardToolTest, OpenDocumentExport)
{
    wxInitAllImageHandlers();
    qmPinboardDocument* document = OpenNew("odt board.qmp");
    auto* note = new qmPinboardRichTextShape;
    note->SetCaption(wxT("Heading"));
    note->SetPlainText(wxT("Body words"));
    document->GetBoard().AddShape(note);
    auto* wide = new wxImagePinboardShape;
    wide->SetImage(wxImage(1000, 600));
    document->GetBoard().AddShape(wide);
    document->GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("tile")));
    const wxString path = dir.File("board.odt");
    ASSERT_TRUE(window->GetView()->ExportOdt(path));

    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    std::vector<wxString> names;
    std::string content;
    // Each round owns its entry and frees it before the next is fetched. Entries come in the order
    // they were written, which the check of the first name needs.
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        names.push_back(entry->GetName());
        if (entry->GetName() == wxT("content.xml"))
        {
            wxStringOutputStream text;
            // Reading stops at the end of the current entry, so the text holds content.xml and
            // nothing of the parts after it.
            zip.Read(text);
            content = std::string(text.GetString().utf8_str());
        }
    }
    ASSERT_FALSE(names.empty());
    // The OpenDocument format wants this entry first in the package, so that a program can tell
    // the file's kind from its beginning.
    EXPECT_EQ(names.front(), "mimetype");
    for (const char* part : {"content.xml", "meta.xml", "settings.xml", "styles.xml", "META-INF/manifest.xml",
                             "Pictures/pinboardimage1.png"})
        EXPECT_NE(std::find(names.begin(), names.end(), wxString(part)), names.end()) << part;
    wxStringInputStream xml(wxString::FromUTF8(content.c_str()));
    wxXmlDocument parsed;
    // Parsing the part as XML shows that it is well formed, which the searches for single words
    // could not.
    EXPECT_TRUE(parsed.Load(xml));
    EXPECT_NE(content.find("Heading"), std::string::npos);
    EXPECT_NE(content.find("Body words"), std::string::npos);
    // At 36.88 pixels to the centimetre, 1000 pixels would be about 27 cm wide. The picture is
    // brought down to 15 cm, and the height keeps the proportion: 15 * 600 / 1000 = 9.
    EXPECT_NE(content.find("svg:width=\"15.00cm\" svg:height=\"9.00cm\""), std::string::npos);
    EXPECT_EQ(content.find("tile"), std::string::npos);
    EXPECT_DOUBLE_EQ(qmPinboardView::PixelsToCentimetres(3688), 100.0);
}
