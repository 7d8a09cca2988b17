// The running program of the in-process tests: the program's own application object, started by the
// test main in a private home exactly as the program starts, with its main window shown. Scenarios
// drive that window as a writer does: menu commands as the menu sends them, real clicks and typing, and
// modal dialogs answered with qmDialogAnswerer. Nothing here waits for time to pass.
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class qmDialogAnswerer;
class qmHomeWindow;
class qmMainFrame;
class pmProject;
class qmPinboardDocument;
class qmPinboardWindow;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveEditorWindow;
class qmPlotweaveLevel;
class qmQuillmereApp;
class qmTempDir;
class wxWindow;

qmQuillmereApp& qmProgramApp();
// The program's main window (the primary one).
qmMainFrame& qmProgramMainFrame();
// The private home of the run: HOME and every XDG folder lie inside it.
const qmTempDir& qmProgramHomeDir();
// A main window other than the primary one (a project shown in a window of its own), or null.
qmMainFrame* qmProgramFurtherFrame();
// The main window's pinboard page, or null.
qmPinboardWindow* qmProgramPinboardWindow();
// The pinboard page in front with a new board at the path (the one open before closed unsaved); null
// when any step failed.
qmPinboardDocument* qmProgramNewPinboard(qmPinboardWindow* window, const wxString& path);
// Puts the damaged bytes in place of the stored ones (a record) in the closed pinboard file at path, opens
// it as the writer does, and checks that it is refused as "Sorry, this pinboard file is damaged" (a toolkit
// assertion on the way fails the test) and left on disk as it was.
void qmProgramExpectPinboardRefusedAsDamaged(qmPinboardWindow* window, const wxString& path,
                                             const std::string& stored, const std::string& damaged);
// A new scrapbook of that file name in the private home, saved, its top chosen in the tree with the
// scrapbook page in front; null when any step failed.
pmProject* qmProgramNewScrapbook(const wxString& name);
// Every project saved and closed, the outliner in front again.
void qmProgramSaveAndCloseAll();
// The outline document the main window shows, or null.
qmPlotweaveDocument* qmProgramOutline();

// File > Exit and the next start as far as the preferences go: what the exit writes (the settings, the
// desktop, the helper commands, the settings file) is written, then the settings store, the live
// settings (the remembered window places with them), the desktop, the helper commands, the pinboard's
// word lists and the list of dictionaries (with the language the settings name) are read again from
// those files alone.
void qmProgramRestartPreferences();
// kill -9 and the next start as far as the preferences go: nothing of an exit is written, and the same
// files are read again as qmProgramRestartPreferences reads them.
void qmProgramRestartPreferencesAfterKill();

// The menus', tools' and controls' states brought up to date as the program's idle time does it: every
// window whose parent is on screen, none inside a hidden page (the program never updates those, and GTK
// may fault on a hidden multi-line field switched on or off).
void qmProgramUpdateWindowUI(wxWindow* window);
// The program folder names the system's dictionaries as the built program's does, so the stored language
// finds the English one, and the spelling engine is made again; false when this computer has none.
bool qmProgramUseEnglishDictionary();
// A menu command as the menu bar sends it to the main window; whether anything handled it.
bool qmProgramCommand(int id);
// Brings every notebook page that holds the window to the front, as the writer's clicks on their tabs do.
void qmProgramBringToFront(wxWindow* window);
// Processes the program's events until the condition holds, at most the given number of rounds.
bool qmProgramSettleUntil(const std::function<bool()>& condition, int rounds = 200);
// The same for what the toolkit does on its own clock (laying out a bar just shown, painting): the
// program's event loop runs, waiting for its next event between rounds, until the condition holds or the
// milliseconds are over. Returns at once when the condition already holds; a slow machine only makes it
// take longer.
bool qmProgramWaitUntil(const std::function<bool()>& condition, int milliseconds = 10000);
// The file chooser answered as the writer answers it: the file chosen in the shown chooser, then its
// accept button. The filter shown is the one of the file's kind, or the one of filterExtension when given
// (a name typed while another kind's filter shows).
// Queued before the command that shows the chooser.
void qmProgramChooseFile(qmDialogAnswerer& answers, const wxString& path, const wxString& filterExtension = wxString());
// The preset dialog of an opened text file answered as the writer answers it: the preset chosen, then OK.
// Queued before the command that opens the file.
void qmProgramChooseImportPreset(qmDialogAnswerer& answers, const wxString& preset);
// The answers a new project asks for: Plotweave in "New Project"; in the sheet properties a track of
// the name added and the Chapter/Scene structure chosen, then OK; OK in "Level Structure Change".
void qmProgramAnswerNewProject(qmDialogAnswerer& answers, const wxString& trackName);
// The outline's Import command asks where from: the text file answer, then OK.
void qmProgramAnswerImportFromText(qmDialogAnswerer& answers);
// The answers a sheet's properties ask for, the same as a new project's after its "New Project"; a name
// given is typed into the sheet's name field (a new sheet has none).
void qmProgramAnswerSheetProperties(qmDialogAnswerer& answers, const wxString& trackName,
                                    const wxString& sheetName = wxString());
// View > Home, its organizer shown and on the page (qmHomeWindow::PAGE_...); null when a step failed.
qmHomeWindow* qmProgramShowHomePage(int page);
// The outliner in front with a project open: the open one, else a new one made with those answers.
qmPlotweaveDocument* qmProgramShowOutline();
// Plotweave > New Card, count times, on the current level; nothing may be asked.
void qmProgramNewCards(int count);
// Every card of the level, track by track, each track's in its order.
std::vector<qmPlotweaveCard*> qmProgramLevelCards(qmPlotweaveLevel* level);
// A point of the canvas (client coordinates) over an empty cell of its level, or wxDefaultPosition.
wxPoint qmProgramEmptyCell(qmPlotweaveEditorWindow* canvas, qmPlotweaveDocument* document, qmPlotweaveLevel* level);

// Preferences opened from its menu item, the page of that name chosen and the button with the id clicked as
// the writer clicks it; the dialog the button opens gets Escape at once, then Preferences gets Escape. What
// happened on the way: the button was on screen, its dialog opened, and Escape closed it.
struct qmProgramEscapeSeen
{
    bool buttonFound = false;
    bool opened = false;
    bool closed = false;
};
qmProgramEscapeSeen qmProgramEscapeInDialogFromPreferences(const wxString& page, int buttonId);

// Each scenario begins as the writer finds the program after closing what was open: no outline project
// (one left open by an earlier scenario is closed without saving) and the outliner in front.
class qmProgramScenario : public ::testing::Test
{
protected:
    void SetUp() override;
};
// The suite of the writer's scenarios; every scenario file names its tests TEST_F(WriterFirstHour, ...).
using WriterFirstHour = qmProgramScenario;
