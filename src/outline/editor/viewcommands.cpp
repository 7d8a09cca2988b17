// The outline view's card, selection, navigation, column and section commands. Menu handlers act on the
// view's current sheet and level and on the document's context position; the update handlers follow one
// table of enable rules, one rule per id.
#include "outline/editor/viewcommands.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "dialogs/numberprompt.h"
#include "foundation/kindcast.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardlinks.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toplevel.h>

#include <functional>

// Connects the outline view's menu ids to actions and enable rules, and carries out the edits
// behind them. A menu event builds a fresh ViewCommandsState from the view, and so does an update
// event with a rule, so both work from the level, sheet and context position of that moment. New,
// deleted, cut and promoted cards and inserted columns are recorded as states of one
// qmPlotweaveCommand, which the document receives once it is complete; selection changes go
// straight to the document. The edits repeat the checks they rely on, since they can be called
// without passing an enable rule. Nothing here answers an event until qmBindPlotweaveCardCommands
// has been called for the view.
qmPlotweaveCardCommandHooks& qmGetPlotweaveCardCommandHooks()
{
    // Built on the first call and shared by all callers: the reference lets one caller set a hook
    // that another then sees.
    static qmPlotweaveCardCommandHooks hooks;
    return hooks;
}

namespace
{
// Directions of qmPlotweaveDocument::FindAdjacentCard.
enum
{
    // ViewCommandsNavigate passes these same numbers to the canvas's MoveCurrentCard, so a changed
    // value changes what the Go commands ask for. The numbers 5 and 6 have no name here.
    ViewCommandsUp = 1,
    ViewCommandsDown = 2,
    ViewCommandsRight = 3,
    ViewCommandsLeft = 4,
    ViewCommandsPrevious = 7,
    ViewCommandsNext = 8
};

// The document's context track (the model keeps it under the name of a level).
int ViewCommandsContextTrack(const qmPlotweaveDocument* document)
{
    return document->GetContextLevel();
}

// Accepts a null level, so rules can use it as the guard in front of further reads of the level.
bool ViewCommandsHasTrack(const qmPlotweaveLevel* level)
{
    return level && level->GetTrackCount() > 0;
}

// The value -1, which stands for no context column, fails here as well. On a level of 5 columns, 0
// to 4 pass and 5 does not.
bool ViewCommandsIsColumnOf(const qmPlotweaveLevel* level, int column)
{
    return level && column >= 0 && column < level->GetColumns().GetCount();
}

// The level above the current level of its sheet, or null for a first level.
qmPlotweaveLevel* ViewCommandsLevelAbove(const qmPlotweaveLevel* level)
{
    // Level numbers start at 0 for the first level, so level 2 gives level 1 and level 0 gives
    // null. A result other than null also proves that the level passed in was not null, which
    // several callers rely on.
    if (!level || !level->GetSheet() || level->GetLevelNumber() <= 0)
        return nullptr;
    return level->GetSheet()->GetLevel(level->GetLevelNumber() - 1);
}

// "Misc/EditInPlace": the application's settings when there are any, else the outline's settings reader.
bool ViewCommandsEditInPlace()
{
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->m_editInPlace;
    return qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/EditInPlace"), false);
}

// Does nothing without application settings, as the fallback that ViewCommandsEditInPlace reads
// has no counterpart for writing here.
void ViewCommandsSetEditInPlace(bool on)
{
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->m_editInPlace = on;
}

// The window message boxes of the outline stand over.
wxWindow* ViewCommandsTopWindow(const qmPlotweaveView& view)
{
    // May be null, which wxWidgets accepts as the parent of a message box.
    wxWindow* window = view.GetOutlineWindow();
    return window ? wxGetTopLevelParent(window) : nullptr;
}

// The selected text of the project notes pane's note editor; empty without one.
wxString ViewCommandsProjectNoteSelection(wxWindow* pane)
{
    if (!pane)
        return wxString();
    // A rich text control ends the search on its branch even when nothing is selected in it; its
    // own children are not looked at.
    if (auto* editor = dynamic_cast<wxRichTextCtrl*>(pane))
        return editor->GetStringSelection();
    for (wxWindow* child : pane->GetChildren())
    {
        // Searches depth first, and the first selection that is not empty wins.
        const wxString text = ViewCommandsProjectNoteSelection(child);
        if (!text.empty())
            return text;
    }
    return wxString();
}

// Puts the summary on the system clipboard as text, saying so when that fails.
void ViewCommandsCopySummary(const qmPlotweaveView& view, const wxString& summary)
{
    // An empty summary leaves the present clipboard contents alone instead of replacing them with
    // nothing.
    if (summary.empty())
        return;
    // A clipboard that is already open is reported in the same way as one that fails to open, and
    // is not closed here, because this call did not open it.
    if (!wxTheClipboard || wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
    {
        wxMessageBox(_("Sorry, could not open clipboard."), _("Card Copy Problem"), wxOK | wxICON_EXCLAMATION,
                     ViewCommandsTopWindow(view));
        return;
    }
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    if (!wxTheClipboard->SetData(new wxTextDataObject(summary)))
        wxMessageBox(_("Sorry, could not add text to the clipboard."), _("Message"), wxOK | wxCENTRE);
    // Reached whether or not the text was accepted; a clipboard left open would block later
    // copies.
    wxTheClipboard->Close();
}

// ---------------------------------------------------------------------------------------------------
// Enable rules

// What the rules read: the view's document, level and canvas and the document's context position.
struct ViewCommandsState
{
    // Takes a snapshot for one event. The pointers are not owned, and a submitted command can make
    // them out of date, so a state should not be kept beyond the handler that built it. Without a
    // document the context members keep the defaults below.
    explicit ViewCommandsState(const qmPlotweaveView& view)
        : document(view.GetPlotweaveDocument()), level(view.GetCurrentLevel()), sheet(view.GetCurrentSheet())
    {
        if (document)
        {
            contextCard = document->GetContextCard();
            contextColumn = document->GetContextColumn();
            contextTrack = ViewCommandsContextTrack(document);
        }
    }

    qmPlotweaveDocument* document;
    qmPlotweaveLevel* level;
    qmPlotweaveSheet* sheet;
    qmPlotweaveCard* contextCard = nullptr;
    // In both context positions -1 means none, and the rules compare against that value.
    int contextColumn = -1;
    int contextTrack = -1;
};

// With checkPolicy the document's card order policy must also be 0. The menu's enable rule asks
// for that; PromoteCard passes false and tests only the card's place.
bool ViewCommandsCanPromote(const ViewCommandsState& s, bool checkPolicy)
{
    if (!s.document || !s.level || !s.contextCard)
        return false;
    if (checkPolicy && s.document->GetVisualProperties().GetCardOrderPolicy() != 0)
        return false;
    // The card's column must be split into at least two subcolumns, and the card must not stand in
    // the first one. In a column of 3 subcolumns, a card in subcolumn 1 or 2 passes and one in 0
    // fails.
    return s.level->GetColumns().GetSubcolumnCount(s.contextCard->GetColumn()) >= 2 &&
           s.contextCard->GetSubcolumn() > 0;
}

// The section (column of the level above) holding the context column, and its range; -1 when none.
int ViewCommandsContextSection(const ViewCommandsState& s, qmColumnRange* range = nullptr)
{
    // Sections exist only as columns of the level above, so a first level has none and gives -1,
    // as does a context column outside the level.
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(s.level);
    if (!above || !ViewCommandsIsColumnOf(s.level, s.contextColumn))
        return -1;
    const int section = above->GetColumns().FindColumnForChild(s.contextColumn);
    // The range is written only when a section was found, so callers must test the result before
    // reading it.
    if (section >= 0 && range)
        *range = above->GetColumns().GetColumnRange(section);
    return section;
}

// A break needs at least two sections on the level above and a context column that is not the
// first of its section. In a section of columns 4 to 7, a break can go at 5, 6 or 7; at 4 it would
// leave an empty section before it.
bool ViewCommandsCanInsertSectionBreak(const ViewCommandsState& s)
{
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(s.level);
    qmColumnRange range;
    const int section = ViewCommandsContextSection(s, &range);
    // The order of the tests matters: a section of 0 or more proves that the level above is not
    // null and that the range has been filled in.
    return section >= 0 && above->GetColumns().GetCount() >= 2 && s.contextColumn != range.GetLow();
}

bool ViewCommandsCanDeleteSection(const ViewCommandsState& s)
{
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(s.level);
    // One section must remain, so a level above with a single column fails.
    if (!above || !ViewCommandsIsColumnOf(s.level, s.contextColumn) || above->GetColumns().GetCount() < 2)
        return false;
    // DeleteSection repeats this lookup to get the section it removes, so the flag must be the
    // same in both places or the menu item and the command would disagree.
    return above->GetColumns().FindColumnForChild(s.contextColumn, true) >= 0;
}

// The level needs a second column, because DeleteColumns refuses to remove the last one.
bool ViewCommandsCanDeleteColumn(const ViewCommandsState& s)
{
    return ViewCommandsHasTrack(s.level) && s.level->GetColumns().GetCount() > 1 &&
           ViewCommandsIsColumnOf(s.level, s.contextColumn);
}

// One row of the enable table. ViewCommandsUpdate finds it by id and calls the tests with the view
// and a state built for that event.
struct ViewCommandsRule
{
    int id;
    std::function<bool(const qmPlotweaveView&, const ViewCommandsState&)> enabled;
    // Null for items that are not check items.
    std::function<bool(const qmPlotweaveView&, const ViewCommandsState&)> checked;
};

// This and the next three functions have the signature of a rule's test, so that table rows can
// name them in place of a lambda.
bool ViewCommandsAlways(const qmPlotweaveView&, const ViewCommandsState&)
{
    return true;
}

bool ViewCommandsLevelHasTrack(const qmPlotweaveView&, const ViewCommandsState& s)
{
    return ViewCommandsHasTrack(s.level);
}

bool ViewCommandsHasContextCard(const qmPlotweaveView&, const ViewCommandsState& s)
{
    return s.contextCard != nullptr;
}

bool ViewCommandsHasContextTrack(const qmPlotweaveView&, const ViewCommandsState& s)
{
    return s.document && s.contextTrack != -1;
}

// The single source for both the update bindings and the update handler: a row added here is bound
// by the loop at the end of qmBindPlotweaveCardCommands. Its menu action still needs an onMenu
// line there.
const std::vector<ViewCommandsRule>& ViewCommandsRules()
{
    using View = const qmPlotweaveView&;
    using State = const ViewCommandsState&;
    // Built once on the first call and constant from then on, so pointers to its rows stay valid
    // for ViewCommandsFindRule.
    static const std::vector<ViewCommandsRule> rules = {
        {qmID_PLOTWEAVE_EDIT_IN_PLACE, ViewCommandsAlways, [](View, State) { return ViewCommandsEditInPlace(); }},
        {qmID_PLOTWEAVE_SELECT_THIS, ViewCommandsHasContextCard,
         [](View, State s) { return s.contextCard && s.contextCard->IsSelected(); }},
        {qmID_PLOTWEAVE_COPY_CARD, ViewCommandsHasContextCard, nullptr},
        {qmID_PLOTWEAVE_CUT_CARD, ViewCommandsHasContextCard, nullptr},
        {qmID_PLOTWEAVE_PASTE_HERE, [](View, State s) { return s.document && s.document->CanPaste(); }, nullptr},
        {qmID_PLOTWEAVE_NEW_CARD_HERE,
         [](View, State s) { return ViewCommandsHasTrack(s.level) && s.contextColumn != -1; }, nullptr},
        {qmID_PLOTWEAVE_SELECT_ROW, ViewCommandsHasContextTrack, nullptr},
        {qmID_PLOTWEAVE_SELECT_LEFT, ViewCommandsHasContextTrack, nullptr},
        {qmID_PLOTWEAVE_SELECT_RIGHT, ViewCommandsHasContextTrack, nullptr},
        {qmID_PLOTWEAVE_SELECT_ALL, ViewCommandsLevelHasTrack, nullptr},
        {qmID_PLOTWEAVE_INSERT_COLUMN_HERE,
         [](View, State s) { return s.contextColumn != -1 && ViewCommandsHasTrack(s.level); }, nullptr},
        {qmID_PLOTWEAVE_APPEND_COLUMN,
         [](View, State s) { return ViewCommandsHasTrack(s.level) && ViewCommandsIsColumnOf(s.level, s.contextColumn); },
         nullptr},
        {qmID_PLOTWEAVE_DELETE_COLUMN, [](View, State s) { return ViewCommandsCanDeleteColumn(s); }, nullptr},
        {qmID_PLOTWEAVE_DELETE_COLUMNS, [](View, State s) { return ViewCommandsCanDeleteColumn(s); }, nullptr},
        {qmID_PLOTWEAVE_ADD_SECTION,
         [](View, State s) {
             // The level can be read here because a level above exists only for a level that is
             // not null. The place just past the last column is accepted: with 6 columns a context
             // column of 6 passes, and ViewCommandsAddSection lowers it to 5.
             return ViewCommandsLevelAbove(s.level) && s.contextColumn <= s.level->GetColumns().GetCount();
         },
         nullptr},
        {qmID_PLOTWEAVE_INSERT_SECTION,
         [](View, State s) {
             return ViewCommandsLevelAbove(s.level) && s.contextColumn <= s.level->GetColumns().GetCount();
         },
         nullptr},
        {qmID_PLOTWEAVE_INSERT_SECTION_BREAK, [](View, State s) { return ViewCommandsCanInsertSectionBreak(s); },
         nullptr},
        {qmID_PLOTWEAVE_DELETE_SECTION, [](View, State s) { return ViewCommandsCanDeleteSection(s); }, nullptr},
        {qmID_PLOTWEAVE_PROMOTE_CARD, [](View, State s) { return ViewCommandsCanPromote(s, true); }, nullptr},
        {qmID_PLOTWEAVE_NEW_CARD, [](View, State s) { return s.document && ViewCommandsHasTrack(s.level); }, nullptr},
        // Left enabled: the main window greys the outline's commands that no handler of the view claims.
        {qmID_PLOTWEAVE_GENERATE_REPORT, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_LEFT, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_RIGHT, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_UP, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_DOWN, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_START, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_END, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_PREVIOUS, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_GO_NEXT, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_INSERT_COLUMN, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_DELETE_CARD,
         [](View, State s) { return s.document && s.level && s.level->GetFocusCard(); }, nullptr},
        {qmID_PLOTWEAVE_REPLACE, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_CHECK_SPELLING, ViewCommandsAlways, nullptr},
        {qmID_PLOTWEAVE_FLOATING_EDITOR, ViewCommandsAlways,
         [](View view, State) { return view.GetWindows() && view.GetWindows()->GetFloatingEditor(); }},
        {qmID_PLOTWEAVE_FIND, ViewCommandsAlways, nullptr},
    };
    return rules;
}

// The pointer leads into the static table and must not be deleted; null means that the id has no
// rule.
const ViewCommandsRule* ViewCommandsFindRule(int id)
{
    for (const ViewCommandsRule& rule : ViewCommandsRules())
        if (rule.id == id)
            return &rule;
    return nullptr;
}

void ViewCommandsUpdate(qmPlotweaveView& view, wxUpdateUIEvent& event)
{
    const ViewCommandsRule* rule = ViewCommandsFindRule(event.GetId());
    if (!rule)
    {
        // Skipping passes the event on, so that another handler can decide about an id the table
        // does not know.
        event.Skip();
        return;
    }
    const ViewCommandsState state(view);
    event.Enable(rule->enabled(view, state));
    // Tested first because calling an empty std::function throws, and because a plain menu item
    // has no check mark to set.
    if (rule->checked)
        event.Check(rule->checked(view, state));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// New cards

bool qmPlotweaveView::NewCard(int track, int column, qmPlotweaveCard* templateCard)
{
    // A track or column of -1 means that the caller leaves that place open. The checks come before
    // anything is allocated, and a level whose tracks are all hidden is refused because the new
    // card could not be seen.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    qmPlotweaveLevel* level = m_currentLevel;
    qmPlotweaveSheet* sheet = m_currentSheet;
    if (!document || !canvas || !level || !sheet || level->CountShownTracks() < 1)
        return false;
    const int columnCount = level->GetColumns().GetCount();
    bool beyondEnd = false;
    if (column >= columnCount)
    {
        // A column past the end is pulled back to the last one and remembered, which forces a new
        // column below. With 5 columns, a request for column 7 becomes column 4, and the card ends
        // up in a new column 5.
        column = columnCount - 1;
        beyondEnd = true;
    }

    // No path from here to SubmitCommand returns early, so the command and the card in it are not
    // left behind.
    auto* command = new qmPlotweaveCommand(_("New Card"), document, sheet, level);
    auto* card = new qmPlotweaveCard;
    card->ApplyDefaultAnnotations(sheet);

    // An open track starts the search at the top, and an open column puts any new column at the
    // end of the level.
    const int startTrack = track == -1 ? 0 : track;
    const int insertAfter = column == -1 ? columnCount - 1 : column;
    bool endsSection = false;
    if (column != -1)
        if (qmPlotweaveLevel* above = ViewCommandsLevelAbove(level))
        {
            // Records whether the asked-for column is the last of its section. The column after it
            // then belongs to the next section, and a card placed there would land in the wrong
            // one.
            const int section = above->GetColumns().FindColumnForChild(column);
            endsSection = section >= 0 && above->GetColumns().GetColumnRange(section).GetHigh() == column;
        }

    // The search looks only at what the writer can see, from the asked-for track and column.
    int row = startTrack;
    // The row and free column go in as the starting cell and come back as the cell found. The last
    // two arguments of the call say whether the track and the column were really asked for or only
    // filled in.
    int freeColumn = column == -1 ? 0 : column;
    const bool found = document->FindFreeCell(level, canvas->GetVisibleRect().GetLeft(), row, freeColumn, true,
                                              track != -1, column != -1);
    // A free cell is used only close to the place asked for. For column 3, a cell in column 3 is
    // taken, and so is one in column 4 unless 3 ends its section. A cell in column 5 is too far
    // away, and a new column is put in after 3. Without an asked-for column, any cell found will
    // do.
    const bool newColumn = !found || beyondEnd ||
                           (column != -1 && freeColumn != column && (endsSection || freeColumn > column + 1));
    if (newColumn)
    {
        // The search may have changed the row, so it is set back to the track asked for. The new
        // column has no cards yet, so that cell is free. With insertAfter 3 the card goes to
        // column 4.
        document->AddColumnInsertionRecords(command, level, insertAfter, 1);
        row = startTrack;
        freeColumn = insertAfter + 1;
    }

    if (templateCard)
    {
        // The new card keeps its own id: two cards of one id would be one card to links and lookups.
        const int id = card->GetCardId();
        card->Assign(*templateCard);
        card->SetCardId(id);
    }
    // Place and selection are set after the template has been assigned, so that nothing the
    // template carries can override the cell chosen above.
    card->SetColumn(freeColumn);
    card->SetRow(row);
    card->SetSelected(false);
    // The records of a new column, when one is needed, were added earlier, so in the command's
    // list the column comes before the card that stands in it.
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_INSERTED, card, nullptr));
    command->AddState(new qmPlotweaveCommandState(qmRECORD_NOTE, _("New Card"), wxString()));
    // After this call the card pointer is used only once the level is found to contain the card.
    document->SubmitCommand(command);

    // The command may have brought another sheet's page forward; the card lives on this level.
    if (qmPlotweaveEditorWindow* shown = GetCurrentEditorWindow())
        canvas = shown;
    // Wherever the command came from: a toolbar button, a key, a double click on the canvas.
    if (level->ContainsCard(card))
        OpenNewCardForTyping(canvas, card);
    return true;
}

// Looks for a place where the keys can go, in a fixed order: an editor on the card itself, the
// floating editor, the page in front if it has a text control, and last the Summary page.
void qmPlotweaveView::OpenNewCardForTyping(qmPlotweaveEditorWindow* canvas, qmPlotweaveCard* card)
{
    if (!canvas || !card)
        return;
    // The card is made current before editing starts, since what follows depends on which editor
    // EditCard has opened.
    canvas->SetCurrentCard(card, false, true, true);
    canvas->EditCard(card, true);
    qmPlotweaveWindows* windows = GetWindows();
    if (!windows || canvas->HasInPlaceEditor())
        return;
    // A floating editor takes the keyboard ahead of the pages, which are then left as they are.
    if (auto* floating = qmDynamicCast<qmContentEditorFrame>(windows->GetFloatingEditor()))
    {
        floating->FocusFirstShownPane();
        return;
    }
    // With a page in front that holds none of the card's text (the report, the card's properties) the keys
    // would go nowhere: the Summary page, where a new card's first words belong, comes forward with them.
    qmPlotweaveEditWindows* panes = windows->GetEditWindows();
    wxWindow* page = windows->GetSelectedEditorPane();
    // Pane number 0 stands for having no page in front; the test below checks the page first, so 0
    // is not looked up.
    const int shown = page ? qmPlotweaveEditWindows::GetPaneNumberFromName(windows->GetPaneName(page)) : 0;
    if (page && windows->GetPaneTextCtrl(shown, panes))
        return;
    // Pane 1 is the Summary page. The focus moves only if that page could be shown and has a text
    // control.
    if (windows->ShowPane(1))
        if (wxWindow* summary = windows->GetPaneTextCtrl(1, panes))
            summary->SetFocus();
}

bool qmPlotweaveView::NewCardAt(int track, int column, qmPlotweaveCard* templateCard)
{
    // Limits the track to the last one: with 4 tracks, 9 becomes 3, while -1 passes unchanged and
    // leaves the choice to NewCard.
    if (m_currentLevel && track > m_currentLevel->GetTrackCount() - 1)
        track = m_currentLevel->GetTrackCount() - 1;
    return NewCard(track, column, templateCard);
}

bool qmPlotweaveView::NewCardAtCurrentPosition()
{
    if (!GetPlotweaveDocument() || !ViewCommandsHasTrack(m_currentLevel))
        return false;
    // The selected track counts only while no card has the focus; a focus card supplies both track
    // and column. Without one the column stays -1, so NewCard searches from column 0.
    int track = GetSelectedTrack();
    int column = -1;
    if (qmPlotweaveCard* current = m_currentLevel->GetFocusCard())
    {
        track = current->GetRow();
        column = current->GetColumn();
    }
    qmPlotweaveWindows* windows = GetWindows();
    // Text selected in the project notes becomes the new card's summary, passed through a template
    // card.
    const wxString selected = ViewCommandsProjectNoteSelection(windows ? windows->GetNotesPane() : nullptr);
    if (selected.empty())
        return NewCard(track, column);
    // The template can live on the stack because NewCard copies it before returning and does not
    // keep the pointer.
    qmPlotweaveCard summary;
    summary.SetSummary(selected);
    return NewCard(track, column, &summary);
}

// ---------------------------------------------------------------------------------------------------
// Deleting, copying, cutting and promoting cards

bool qmPlotweaveView::DeleteCurrentCard()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveCard* card = m_currentLevel ? m_currentLevel->GetFocusCard() : nullptr;
    if (!document || !card)
        return false;
    // Label edits and card editors are finished while the card is still in its level, so that no
    // editor is left holding a removed card.
    if (qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow())
    {
        canvas->CommitColumnLabelEdit();
        canvas->CloseCardEditors();
    }
    auto* command = new qmPlotweaveCommand(_("Delete Card"), document, m_currentSheet, m_currentLevel);
    // The two card arguments are the new and the old side of the change. A removal fills only the
    // old side, where NewCard's insertion fills only the new one.
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, card));
    qmPlotweaveCardList removed;
    removed.Append(card);
    // Called before the submission so that the states belonging to the card travel in the same
    // command as its removal.
    document->AttachCardStatesToCommand(removed, wxArrayString(), command);
    document->SubmitCommand(command);
    return true;
}

bool qmPlotweaveView::PromoteCard()
{
    const ViewCommandsState state(*this);
    // Checked again here without the card order policy. Passing proves that the document, the
    // level and the context card are all there, which the lines below depend on.
    if (!ViewCommandsCanPromote(state, false))
        return false;
    auto* command = new qmPlotweaveCommand(_("Promote Card"), state.document, m_currentSheet, m_currentLevel);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_PROMOTED, nullptr, state.contextCard));
    state.document->SubmitCommand(command);
    return true;
}

namespace
{
// Copies the context card to the card clipboard and its summary to the system clipboard; the card's level
// (null when the card is no longer in the document).
qmPlotweaveLevel* ViewCommandsCopyContextCard(qmPlotweaveView& view)
{
    qmPlotweaveDocument* document = view.GetPlotweaveDocument();
    qmPlotweaveCard* card = document ? document->GetContextCard() : nullptr;
    // The level is looked up from the card and not taken from the view, so the copy is right even
    // when the context card lies on another level.
    qmPlotweaveLevel* level = card ? document->GetSheets().FindLevelOfCard(card) : nullptr;
    if (!level)
        return nullptr;
    document->CopyCards(level, card);
    ViewCommandsCopySummary(view, card->GetSummary());
    return level;
}

void ViewCommandsCutContextCard(qmPlotweaveView& view)
{
    // The copy is made first, while the card is still in the document. A null level means that
    // nothing was copied, and then nothing is cut.
    qmPlotweaveLevel* level = ViewCommandsCopyContextCard(view);
    qmPlotweaveDocument* document = view.GetPlotweaveDocument();
    // A level that is not null proves that there is a document, so the order of the two tests
    // protects the second one.
    if (!level || !document->GetSheets().FindSheetOfCard(document->GetContextCard()))
        return;
    qmPlotweaveCard* card = document->GetContextCard();
    // The command names the sheet and level the card was found on, which need not be the ones the
    // view shows.
    auto* command = new qmPlotweaveCommand(_("Cut Card"), document, level->GetSheet(), level);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, card));
    qmPlotweaveCardList removed;
    removed.Append(card);
    document->AttachCardStatesToCommand(removed, wxArrayString(), command);
    document->SubmitCommand(command);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Selection

bool qmPlotweaveView::SelectTrackCards(int column, int track, int mode)
{
    // Replaces the level's selection with cards of one track. Mode 0 takes the whole track, mode 1
    // the cards up to and including the column, mode 2 those from the column on. For column 3,
    // mode 1 takes columns 0 to 3 and mode 2 takes 3 and later, so the column itself is in both.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    qmPlotweaveLevel* level = m_currentLevel;
    if (!document || !canvas || !level || track < 0 || track >= level->GetTrackCount())
        return false;
    // A copy is walked because deselecting a card may change the level's own list of selected
    // cards.
    const qmPlotweaveCardList selected(level->GetSelectedCards());
    for (qmPlotweaveCardList::compatibility_iterator node = selected.GetFirst(); node; node = node->GetNext())
        document->SetCardSelected(level, node->GetData(), false);
    if (qmPlotweaveTrack* row = document->GetLevelTrack(level, track))
        for (qmPlotweaveCardList::compatibility_iterator node = row->GetCards().GetFirst(); node;
             node = node->GetNext())
        {
            qmPlotweaveCard* card = node->GetData();
            // The column plays no part in mode 0, which is why the Select Row command can pass a
            // column of -1.
            const bool wanted = mode == 0 || (mode == 1 && card->GetColumn() <= column) ||
                                (mode == 2 && card->GetColumn() >= column);
            if (wanted)
                document->SetCardSelected(level, card, true);
        }
    // Redraws the canvas once after all the changes, without erasing the background first.
    canvas->Refresh(false);
    return true;
}

bool qmPlotweaveView::SelectAllCards()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    if (!document || !canvas || !m_currentSheet || !m_currentLevel)
        return false;
    // Unlike SelectTrackCards, nothing is deselected first: the result is the whole level in any
    // case, so cards already selected are passed over.
    for (qmPlotweaveTrack* track : m_currentLevel->GetTracks())
        for (qmPlotweaveCard* card : track->GetCards())
            if (!card->IsSelected())
                document->SetCardSelected(m_currentLevel, card, true);
    canvas->Refresh(false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Columns and sections

bool qmPlotweaveView::InsertColumns(int after, int count, qmPlotweaveLevel* level, bool joinPreceding)
{
    // The new columns go behind column after, and -1 puts them at the start. A null level means
    // the current one; the section commands pass the level above instead, where a column is a
    // section.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!level)
        level = m_currentLevel;
    qmPlotweaveSheet* sheet = level ? level->GetSheet() : nullptr;
    if (!document || !sheet || count < 1)
        return false;
    auto* command = new qmPlotweaveCommand(count == 1 ? _("Insert Column") : _("Insert Columns"), document, sheet,
                                           level);
    // Kept in a variable because its range snapshot is handed on further down, after the state has
    // joined the command.
    auto* insertion = new qmPlotweaveCommandState(qmRECORD_COLUMNS_INSERTED, after, count);
    command->AddState(insertion);
    // An insertion concerns three levels: this one, the level below through its child columns, and
    // the level above through its ranges. All of it goes into one command before the submission.
    document->AddChildColumnsForInsert(sheet, level, after, count, command);
    if (qmPlotweaveLevel* above = ViewCommandsLevelAbove(level))
    {
        // Counted as inserted after the first column of the following section, the new columns belong to it.
        const bool sectionFollows = above->GetColumns().FindColumnForChild(after + 1, true) >= 0;
        // Changes only which section the new columns count towards, not where they stand. Take
        // sections 0 to 2 and 3 to 5 and an insertion after column 2: with joinPreceding the place
        // stays 2 and the first section grows, without it the place is 3 and the second section
        // does.
        const int at = sectionFollows && !joinPreceding ? after + 1 : after;
        document->CalcParentRangesAfterInsert(sheet, level, at, count, insertion->GetRangeSnapshot());
    }
    document->SubmitCommand(command);
    return true;
}

bool qmPlotweaveView::DeleteColumns(int first, int count, qmPlotweaveLevel* level)
{
    // Only a level with a single column is refused here. The count is not compared with the number
    // of columns, so callers must leave at least one; ViewCommandsDeleteSeveralColumns does so
    // before calling.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!level)
        level = m_currentLevel;
    if (!document || !level || count < 1)
        return false;
    if (level->GetColumns().GetCount() <= 1)
    {
        wxMessageBox(_("Sorry, you must have at least one column."), _("Delete Column"), wxOK | wxICON_INFORMATION,
                     ViewCommandsTopWindow(*this));
        return false;
    }
    // Open edits are finished first, because the cards and labels they belong to may be in the
    // columns about to go.
    if (qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow())
    {
        canvas->CommitColumnLabelEdit();
        canvas->CloseCardEditors();
    }
    auto* command = new qmPlotweaveCommand(count == 1 ? _("Delete Column") : _("Delete Columns"), document,
                                           level->GetSheet(), level);
    // The document receives the command together with the range to delete, so no separate
    // SubmitCommand follows.
    document->SubmitDeleteColumns(level->GetSheet(), level, command, first, count);
    return true;
}

namespace
{
// Delete Colu&mns...: how many columns from the context column, within its section.
void ViewCommandsDeleteSeveralColumns(qmPlotweaveView& view)
{
    const ViewCommandsState state(view);
    qmPlotweaveLevel* level = state.level;
    const int first = state.contextColumn;
    // Covers a missing level and a context column of -1 before either is used.
    if (!state.document || !ViewCommandsIsColumnOf(level, first))
        return;
    long count = qmAskNumber(ViewCommandsTopWindow(view), _("Please enter the number of columns to delete."),
                             _("Co&lumns: "), _("Delete Columns"), 1, 1, 1000);
    // A negative answer ends the command without a message and without any change.
    if (count < 0)
        return;
    const int columnCount = level->GetColumns().GetCount();
    // Cuts the number down to the columns that exist from the context column on. With 10 columns
    // and context column 7, an answer of 20 becomes 3.
    count = wxMin(count, long(columnCount - first));
    // Reaching the full number of columns is possible only from column 0, and it would empty the
    // level.
    if (count <= 0 || count >= columnCount)
        return;
    qmColumnRange section;
    // On a level without sections the lookup gives -1 and the two refusals below do not apply.
    if (ViewCommandsContextSection(state, &section) >= 0)
    {
        wxString refusal;
        // In a section of columns 4 to 7, deleting 3 columns from 6 would reach column 8 and is
        // refused as crossing the boundary. Deleting 4 from column 4 stays inside but would empty
        // the section, so the second test refuses it.
        if (section.GetHigh() < first + count - 1)
            refusal = _("Sorry, this would delete columns across section boundaries.");
        else if (count >= section.GetHigh() - section.GetLow() + 1)
            refusal = _("Sorry, you cannot delete all the columns in a section.");
        if (!refusal.empty())
        {
            wxMessageBox(refusal, qmGetPlotweaveServices().GetMessageTitle(), wxOK | wxICON_INFORMATION,
                         ViewCommandsTopWindow(view));
            return;
        }
    }
    view.DeleteColumns(first, int(count));
}

// &Add %s (after true) and &Insert %s: a new, empty section after or before the context column's.
void ViewCommandsAddSection(qmPlotweaveView& view, bool after)
{
    const ViewCommandsState state(view);
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(state.level);
    if (!above)
        return;
    // A context position just past the end counts as the last column, so a section can also be
    // added from the empty space there. The level is not null, because a level above it was found.
    const int column = wxMin(state.contextColumn, state.level->GetColumns().GetCount() - 1);
    if (column < 0)
        return;
    const int section = above->GetColumns().FindColumnForChild(column);
    if (section < 0)
        return;
    // The section's number is its column on the level above. For section 2, adding passes 2 and
    // the new section becomes 3; inserting passes 1, so the new section becomes 2 and the old one
    // moves to 3. For section 0, inserting passes -1, which is the start.
    view.InsertColumns(after ? section : section - 1, 1, above, true);
}
} // namespace

bool qmPlotweaveView::InsertSectionBreak()
{
    // Splits the context section in two at the context column, by adding a column to the level
    // above.
    const ViewCommandsState state(*this);
    if (!state.document || !ViewCommandsCanInsertSectionBreak(state))
        return false;
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(m_currentLevel);
    const int section = ViewCommandsContextSection(state);
    // The command is made for the level above, since that is where the new column goes.
    auto* command = new qmPlotweaveCommand(_("Insert Section"), state.document, m_currentSheet, above);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_COLUMNS_INSERTED, section, 1));
    // The new section follows the old one, so its number is one higher. If section 1 covers
    // columns 4 to 7 and the context column is 6, the values passed are 2 and 6. The insertion is
    // recorded first, as this record refers to the column it creates.
    state.document->AddInsertedColumnRangeRecords(m_currentSheet, above, section + 1, state.contextColumn, command);
    state.document->SubmitCommand(command);
    return true;
}

bool qmPlotweaveView::DeleteSection()
{
    const ViewCommandsState state(*this);
    // Passing proves that there is a level above and that the lookup below finds a section in it.
    if (!state.document || !ViewCommandsCanDeleteSection(state))
        return false;
    qmPlotweaveLevel* above = ViewCommandsLevelAbove(m_currentLevel);
    // Deleting a section means deleting one column of the level above, so the checks and the
    // closing of editors in DeleteColumns apply here too.
    return DeleteColumns(above->GetColumns().FindColumnForChild(state.contextColumn, true), 1, above);
}

// ---------------------------------------------------------------------------------------------------
// Binding

namespace
{
// The canvas is asked for only when the view has a current sheet; otherwise the command does
// nothing.
void ViewCommandsNavigate(qmPlotweaveView& view, int direction)
{
    if (qmPlotweaveEditorWindow* canvas = view.GetCurrentSheet() ? view.GetCurrentEditorWindow() : nullptr)
        canvas->MoveCurrentCard(direction);
}

void ViewCommandsScrollToEdge(qmPlotweaveView& view, bool toStart)
{
    if (qmPlotweaveEditorWindow* canvas = view.GetCurrentSheet() ? view.GetCurrentEditorWindow() : nullptr)
        canvas->ScrollToEdge(toStart);
}

void ViewCommandsToggleSelectThis(qmPlotweaveView& view)
{
    qmPlotweaveDocument* document = view.GetPlotweaveDocument();
    qmPlotweaveEditorWindow* canvas = view.GetCurrentEditorWindow();
    qmPlotweaveCard* card = document ? document->GetContextCard() : nullptr;
    // The level comes from the canvas, whereas the state used by the enable rules reads it from
    // the view.
    qmPlotweaveLevel* level = canvas ? canvas->GetLevel() : nullptr;
    if (!card || !level)
        return;
    document->SetCardSelected(level, card, !card->IsSelected());
    // Only this card is redrawn, not the whole canvas as after the commands that select many
    // cards.
    card->Refresh(document, level, false);
}

void ViewCommandsToggleEditInPlace(qmPlotweaveView& view)
{
    // The card being edited, in place or in the panes, opens again in the other mode; removing the in-place
    // editor forgets its card, so it is taken first.
    qmPlotweaveCard* card = view.GetEditedCard();
    // The open editor is closed before the setting is changed, so that it ends under the mode in
    // which it was opened.
    view.RemoveInPlaceEditor();
    ViewCommandsSetEditInPlace(!ViewCommandsEditInPlace());
    if (card)
        if (qmPlotweaveEditorWindow* canvas = view.GetCurrentEditorWindow())
            canvas->EditCard(card);
}

void ViewCommandsGenerateReport(qmPlotweaveView& view)
{
    // Text still in the card editors, project notes and tables is committed first; the report pane
    // is updated last so that it can include those edits.
    view.CommitCardEdits(false);
    view.CommitProjectNotes();
    if (qmPlotweaveWindows* windows = view.GetWindows())
        windows->CommitTableViews();
    view.UpdateReportPane();
}

void ViewCommandsFollowLink(qmPlotweaveView& view, int id)
{
    // Links are taken from the card being edited, not from the context card.
    qmPlotweaveCard* card = view.GetEditedCard();
    qmCardLinks* links = card ? card->GetLinks() : nullptr;
    // The last id of the range stays unused: a card's hundredth link has no menu item of its own.
    const int index = id - qmID_PLOTWEAVE_FIRST_LINK;
    // The menu id gives the link's position, counted from 0. A card with 3 links answers to the
    // first three ids of the range, and the rest do nothing.
    if (!links || id >= qmID_PLOTWEAVE_LAST_LINK || index >= links->GetCount())
        return;
    if (qmCardLink* link = links->GetLink(index))
        link->GoTo(view.GetPlotweaveDocument());
}

// The main menu's Insert Column goes before the current card. A level without cards has no card to go
// before, so the column goes at its start; a level whose cards are all unfocused leaves the place to the
// writer, who is told to pick the card first rather than get a column somewhere unasked.
void ViewCommandsInsertColumnAtCurrentCard(qmPlotweaveView& view)
{
    qmPlotweaveLevel* level = view.GetCurrentLevel();
    if (!view.GetPlotweaveDocument() || !level)
    {
        wxMessageBox(_("Sorry, there is no sheet level to insert a column into."), _("Insert Column"),
                     wxOK | wxICON_INFORMATION, ViewCommandsTopWindow(view));
        return;
    }
    // Inserting before a card means inserting after the column in front of it. For a card in
    // column 4 that is column 3, and the new column takes the number 4; for column 0 it is -1, the
    // start. Passing false keeps the new column in the card's own section when the card stands in
    // the section's first column.
    if (qmPlotweaveCard* card = level->GetFocusCard())
        view.InsertColumns(card->GetColumn() - 1, 1, level, false);
    else if (level->CountCards() == 0)
        view.InsertColumns(-1, 1, level, false);
    else
        wxMessageBox(_("Please click the card that the new column should go before, then choose Insert Column "
                       "again."),
                     _("Insert Column"), wxOK | wxICON_INFORMATION, ViewCommandsTopWindow(view));
}
} // namespace

void qmBindPlotweaveCardCommands(qmPlotweaveView& view)
{
    // The handlers capture this pointer and are bound on the view itself, so they do not outlive
    // it.
    qmPlotweaveView* v = &view;
    // Builds the state inside the event handler and not at binding time; a state captured here
    // would keep the context position the view had when it was set up.
    auto onMenu = [v](int id, std::function<void(qmPlotweaveView&, const ViewCommandsState&)> action) {
        v->Bind(
            wxEVT_MENU, [v, action](wxCommandEvent&) { action(*v, ViewCommandsState(*v)); }, id);
    };
    using View = qmPlotweaveView&;
    using State = const ViewCommandsState&;

    onMenu(qmID_PLOTWEAVE_EDIT_IN_PLACE, [](View view, State) { ViewCommandsToggleEditInPlace(view); });
    onMenu(qmID_PLOTWEAVE_SELECT_THIS, [](View view, State) { ViewCommandsToggleSelectThis(view); });
    onMenu(qmID_PLOTWEAVE_COPY_CARD, [](View view, State) { ViewCommandsCopyContextCard(view); });
    onMenu(qmID_PLOTWEAVE_CUT_CARD, [](View view, State) { ViewCommandsCutContextCard(view); });
    onMenu(qmID_PLOTWEAVE_PASTE_HERE, [](View, State s) {
        // Pasting needs a complete cell, so a missing column or track stops it, even when the
        // enable rule has found something to paste.
        if (s.document && s.level && s.contextColumn != -1 && s.contextTrack != -1)
            s.document->PasteCards(s.level, s.contextColumn, s.contextTrack);
    });
    onMenu(qmID_PLOTWEAVE_NEW_CARD_HERE, [](View view, State s) {
        // A context track of -1 survives the limit and lets NewCard pick the track. The level is
        // tested first because its track count is read here.
        if (s.level)
            view.NewCardAt(wxMin(s.contextTrack, s.level->GetTrackCount() - 1), s.contextColumn);
    });
    onMenu(qmID_PLOTWEAVE_SELECT_ROW, [](View view, State s) { view.SelectTrackCards(s.contextColumn, s.contextTrack, 0); });
    onMenu(qmID_PLOTWEAVE_SELECT_LEFT, [](View view, State s) {
        // Without a column, mode 1 would match no card and mode 2 would match the whole track, so
        // the selection is left as it was.
        if (s.contextColumn != -1)
            view.SelectTrackCards(s.contextColumn, s.contextTrack, 1);
    });
    onMenu(qmID_PLOTWEAVE_SELECT_RIGHT, [](View view, State s) {
        if (s.contextColumn != -1)
            view.SelectTrackCards(s.contextColumn, s.contextTrack, 2);
    });
    onMenu(qmID_PLOTWEAVE_SELECT_ALL, [](View view, State) { view.SelectAllCards(); });
    onMenu(qmID_PLOTWEAVE_INSERT_COLUMN_HERE, [](View view, State s) {
        // Goes before the context column, in that column's section. Without the test for -1, the
        // place passed on would be -2.
        if (s.level && s.contextColumn != -1)
            view.InsertColumns(s.contextColumn - 1, 1, s.level, false);
    });
    onMenu(qmID_PLOTWEAVE_APPEND_COLUMN, [](View view, State s) {
        // Goes behind the context column. Passing true keeps the new column in the same section
        // even when the context column is the section's last.
        if (ViewCommandsIsColumnOf(s.level, s.contextColumn))
            view.InsertColumns(s.contextColumn, 1, s.level, true);
    });
    onMenu(qmID_PLOTWEAVE_DELETE_COLUMN, [](View view, State s) {
        if (ViewCommandsIsColumnOf(s.level, s.contextColumn))
            view.DeleteColumns(s.contextColumn, 1);
    });
    onMenu(qmID_PLOTWEAVE_DELETE_COLUMNS, [](View view, State) { ViewCommandsDeleteSeveralColumns(view); });
    onMenu(qmID_PLOTWEAVE_ADD_SECTION, [](View view, State) { ViewCommandsAddSection(view, true); });
    onMenu(qmID_PLOTWEAVE_INSERT_SECTION, [](View view, State) { ViewCommandsAddSection(view, false); });
    onMenu(qmID_PLOTWEAVE_INSERT_SECTION_BREAK, [](View view, State) { view.InsertSectionBreak(); });
    onMenu(qmID_PLOTWEAVE_DELETE_SECTION, [](View view, State) { view.DeleteSection(); });
    onMenu(qmID_PLOTWEAVE_PROMOTE_CARD, [](View view, State) { view.PromoteCard(); });
    onMenu(qmID_PLOTWEAVE_NEW_CARD, [](View view, State) { view.NewCardAtCurrentPosition(); });
    onMenu(qmID_PLOTWEAVE_GENERATE_REPORT, [](View view, State) { ViewCommandsGenerateReport(view); });
    onMenu(qmID_PLOTWEAVE_GO_LEFT, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsLeft); });
    onMenu(qmID_PLOTWEAVE_GO_RIGHT, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsRight); });
    onMenu(qmID_PLOTWEAVE_GO_UP, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsUp); });
    onMenu(qmID_PLOTWEAVE_GO_DOWN, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsDown); });
    onMenu(qmID_PLOTWEAVE_GO_PREVIOUS, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsPrevious); });
    onMenu(qmID_PLOTWEAVE_GO_NEXT, [](View view, State) { ViewCommandsNavigate(view, ViewCommandsNext); });
    onMenu(qmID_PLOTWEAVE_GO_START, [](View view, State) { ViewCommandsScrollToEdge(view, true); });
    onMenu(qmID_PLOTWEAVE_GO_END, [](View view, State) { ViewCommandsScrollToEdge(view, false); });
    onMenu(qmID_PLOTWEAVE_INSERT_COLUMN, [](View view, State) { ViewCommandsInsertColumnAtCurrentCard(view); });
    onMenu(qmID_PLOTWEAVE_DELETE_CARD, [](View view, State) { view.DeleteCurrentCard(); });
    onMenu(qmID_PLOTWEAVE_FLOATING_EDITOR, [](View view, State) { view.ToggleFloatingCardEditor(); });
    onMenu(qmID_PLOTWEAVE_FIND, [](View view, State) { view.ShowFindDialog(ViewCommandsTopWindow(view), false); });
    onMenu(qmID_PLOTWEAVE_REPLACE, [](View view, State) { view.ShowFindDialog(ViewCommandsTopWindow(view), true); });
    onMenu(qmID_PLOTWEAVE_CHECK_SPELLING, [](View view, State) { view.CheckSpelling(ViewCommandsTopWindow(view)); });
    // One binding serves the whole range of link ids, so the handler needs the event's id to tell
    // which link was chosen.
    v->Bind(
        wxEVT_MENU, [v](wxCommandEvent& event) { ViewCommandsFollowLink(*v, event.GetId()); },
        qmID_PLOTWEAVE_FIRST_LINK, qmID_PLOTWEAVE_LAST_LINK);

    // Only the id is used for binding; the handler looks its rule up again by the event's id, so
    // the lambda captures nothing but the view.
    for (const ViewCommandsRule& rule : ViewCommandsRules())
        v->Bind(
            wxEVT_UPDATE_UI, [v](wxUpdateUIEvent& event) { ViewCommandsUpdate(*v, event); }, rule.id);
}
