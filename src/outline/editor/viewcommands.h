// The outline view's card, selection, navigation, column and section commands: the ids the menus, the
// canvas's context menu, the outline toolbar and the floating card editor raise, and the binding of their
// handlers to the view.
//
// Contract:
// - qmBindPlotweaveCardCommands is called once, by the view's constructor. Every handler acts on the
//   view's current sheet and level and on the document's context position (the card, column and track
//   under the last right click) and returns at once when what it needs is missing.
// - Every update handler answers its id alone (enabled and, for check items, checked), so no other
//   handler of the same id is asked after it.
// - Commands that change the outline submit one undoable command each to the document's command processor.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveView;
class qmPlotweaveEditorWindow;

enum
{
    qmID_PLOTWEAVE_EDIT_IN_PLACE = 4611,
    qmID_PLOTWEAVE_SELECT_THIS = 4630,
    qmID_PLOTWEAVE_COPY_CARD = 4631,
    qmID_PLOTWEAVE_CUT_CARD = 4633,
    qmID_PLOTWEAVE_PASTE_HERE = 4634,
    qmID_PLOTWEAVE_NEW_CARD_HERE = 4636,
    qmID_PLOTWEAVE_SELECT_ROW = 4638,
    qmID_PLOTWEAVE_SELECT_LEFT = 4639,
    qmID_PLOTWEAVE_INSERT_COLUMN_HERE = 4640,
    qmID_PLOTWEAVE_DELETE_COLUMNS = 4641,
    qmID_PLOTWEAVE_ADD_SECTION = 4643,
    qmID_PLOTWEAVE_DELETE_SECTION = 4644,
    qmID_PLOTWEAVE_PROMOTE_CARD = 4646,
    qmID_PLOTWEAVE_SELECT_RIGHT = 4647,
    qmID_PLOTWEAVE_NEW_CARD = 4650,
    qmID_PLOTWEAVE_GENERATE_REPORT = 4651,
    qmID_PLOTWEAVE_GO_LEFT = 4660,
    qmID_PLOTWEAVE_GO_RIGHT = 4661,
    qmID_PLOTWEAVE_GO_UP = 4662,
    qmID_PLOTWEAVE_GO_DOWN = 4663,
    qmID_PLOTWEAVE_GO_START = 4664,
    qmID_PLOTWEAVE_GO_END = 4665,
    qmID_PLOTWEAVE_INSERT_COLUMN = 4666,
    qmID_PLOTWEAVE_DELETE_CARD = 4667,
    qmID_PLOTWEAVE_DELETE_COLUMN = 4668,
    qmID_PLOTWEAVE_APPEND_COLUMN = 4671,
    qmID_PLOTWEAVE_INSERT_SECTION_BREAK = 4672,
    qmID_PLOTWEAVE_INSERT_SECTION = 4673,
    qmID_PLOTWEAVE_GO_PREVIOUS = 4675,
    qmID_PLOTWEAVE_GO_NEXT = 4676,
    qmID_PLOTWEAVE_REPLACE = 4801,
    qmID_PLOTWEAVE_CHECK_SPELLING = 4815,
    qmID_PLOTWEAVE_FLOATING_EDITOR = 4830,
    qmID_PLOTWEAVE_FIND = 5035,
    qmID_PLOTWEAVE_SELECT_ALL = 5037,
    qmID_PLOTWEAVE_FIRST_LINK = 7100,
    qmID_PLOTWEAVE_LAST_LINK = 7199
};

// Connects the handlers of the commands above to the view.
void qmBindPlotweaveCardCommands(qmPlotweaveView& view);

// What these commands ask of parts of the outline window that other libraries build. Each answers
// "absent" until it is installed.
struct qmPlotweaveCardCommandHooks
{
    // The canvas's card context menu with its labels brought up to date for the shown level, ready to pop
    // up (the canvas keeps it); null when the canvas has none.
    wxMenu* (*getCanvasContextMenu)(qmPlotweaveEditorWindow* canvas) = nullptr;
};

qmPlotweaveCardCommandHooks& qmGetPlotweaveCardCommandHooks();
