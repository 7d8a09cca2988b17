// The outline view's commands on sheets, pockets, card tags, the project's tables and schemas, and the
// remaining tools (navigator, level control, project properties, import, mail, character extraction).
// qmBindPlotweaveSheetCommands binds their handlers to a new view; the view calls it once.
//
// Import from a text file, mailing the project and the global search's refresh belong to other parts of
// the program: they are reached through qmPlotweaveViewCommandHooks, whose defaults answer "absent" (the
// import then goes straight to another outline project; mailing and the refresh do nothing).
#pragma once

#include <wx/defs.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmMainFrame;
class qmPlotweaveDocument;
class qmPlotweaveView;

enum
{
    qmID_PLOTWEAVE_PROJECT_PROPERTIES = 1255,
    qmID_PLOTWEAVE_TAG = 4549,
    qmID_PLOTWEAVE_POCKETS = 4604,
    qmID_PLOTWEAVE_SHEET_PROPERTIES = 4619,
    qmID_PLOTWEAVE_INSERT_FROM_POCKET = 4648,
    qmID_PLOTWEAVE_MOVE_TO_POCKET = 4649,
    qmID_PLOTWEAVE_MAIL_PROJECT = 4811,
    qmID_PLOTWEAVE_EXTRACT_CHARACTERS = 4819,
    qmID_PLOTWEAVE_NEW_SHEET = 6105,
    qmID_PLOTWEAVE_DELETE_SHEET = 6106,
    qmID_PLOTWEAVE_DUPLICATE_SHEET = 6107,
    qmID_PLOTWEAVE_NAVIGATOR = 14000,
    qmID_PLOTWEAVE_IMPORT_CHOICE_DIALOG = 24200,
    qmID_PLOTWEAVE_TEXT_IMPORT_DIALOG = 24300,
    qmID_PLOTWEAVE_MAIL_WIZARD = 24704
};

struct qmPlotweaveViewCommandHooks
{
    // What the import choice dialog (id 24200) answered.
    enum ImportChoice
    {
        IMPORT_CANCELLED,
        IMPORT_OUTLINE_PROJECT,
        IMPORT_TEXT_FILE
    };
    // The import choice dialog; null: no dialog, the import reads another outline project.
    ImportChoice (*chooseImport)(wxWindow* parent) = nullptr;
    // The text import dialog (id 24300) and the import of its file into the document (null: no project is
    // open, the text becomes a new one); false when cancelled.
    bool (*importTextFile)(qmPlotweaveDocument* document, wxWindow* parent) = nullptr;
    // The export wizard in mail mode (id 24704) for the document.
    bool (*mailProject)(qmPlotweaveDocument* document, wxWindow* parent) = nullptr;
    // The main window's global search takes the new set of tables and schemas.
    void (*refreshGlobalSearch)(qmMainFrame* frame) = nullptr;
};

qmPlotweaveViewCommandHooks& qmGetPlotweaveViewCommandHooks();

void qmBindPlotweaveSheetCommands(qmPlotweaveView& view);
