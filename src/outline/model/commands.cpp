// Commands, their replay, hints and range snapshots, and the command processor with its integrity check.
// The change records' own Apply and Revert are in commandstates.cpp.
#include "outline/model/commands.h"

#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/services.h"

#include <wx/window.h>

#include <unordered_set>

// ---------------------------------------------------------------------------------------------------
// Hints

void qmPlotweaveViewHint::Assign(const qmPlotweaveViewHint& hint)
{
    m_kind = hint.m_kind;
    m_card = hint.m_card;
    m_secondCard = hint.m_secondCard;
    m_sheet = hint.m_sheet;
    m_level = hint.m_level;
    m_flag = hint.m_flag;
}

bool qmPlotweaveViewHint::IsEqual(const qmPlotweaveViewHint& hint) const
{
    // m_flag is not compared, so hints that name different tree items can still be equal.
    return m_kind == hint.m_kind && m_card == hint.m_card && m_secondCard == hint.m_secondCard &&
           m_sheet == hint.m_sheet && m_level == hint.m_level;
}

void qmPlotweaveViewHint::Clear()
{
    *this = qmPlotweaveViewHint();
}

bool qmPlotweaveViewHint::IsFullUpdate() const
{
    // A kind missing from this list counts as a partial update: AddHint then queues its hint
    // behind the others instead of letting it replace them.
    switch (m_kind)
    {
    case 0:
    case qmRECORD_CARD_PASTED:
    case qmRECORD_COLUMNS_INSERTED:
    case qmRECORD_COLUMNS_DELETED:
    case qmRECORD_TRACKS_REPLACED:
    case 112:
    case qmRECORD_COLUMN_LABEL:
    case 114:
    case qmRECORD_SECTION_MOVED:
    case 116:
    case qmRECORD_COLUMN_RANGES:
        return true;
    default:
        return false;
    }
}

qmPlotweaveViewHintArray& qmPlotweaveViewHintArray::operator=(const qmPlotweaveViewHintArray& hints)
{
    // If the array were assigned to itself, Clear would delete the very hints about to be copied.
    if (&hints != this)
    {
        Clear();
        Append(hints);
    }
    return *this;
}

void qmPlotweaveViewHintArray::Append(const qmPlotweaveViewHintArray& hints)
{
    for (const qmPlotweaveViewHint* hint : hints.m_hints)
        m_hints.push_back(new qmPlotweaveViewHint(*hint));
}

void qmPlotweaveViewHintArray::Add(const qmPlotweaveViewHint& hint, size_t n)
{
    Insert(hint, m_hints.size(), n);
}

void qmPlotweaveViewHintArray::Insert(const qmPlotweaveViewHint& hint, size_t index, size_t n)
{
    if (index > m_hints.size())
        index = m_hints.size();
    // Each of the n places gets its own copy, since RemoveAt and Clear delete the hints one by
    // one.
    for (size_t i = 0; i < n; i++)
        m_hints.insert(m_hints.begin() + index + i, new qmPlotweaveViewHint(hint));
}

void qmPlotweaveViewHintArray::RemoveAt(size_t index, size_t count)
{
    if (index >= m_hints.size())
        return;
    const size_t end = std::min(m_hints.size(), index + count);
    for (size_t i = index; i < end; i++)
        delete m_hints[i];
    m_hints.erase(m_hints.begin() + index, m_hints.begin() + end);
}

void qmPlotweaveViewHintArray::Clear()
{
    for (qmPlotweaveViewHint* hint : m_hints)
        delete hint;
    m_hints.clear();
}

void qmPlotweaveViewHintArray::AddHint(const qmPlotweaveViewHint& hint)
{
    // A full update is stored alone, which is why a size of 1 is enough of a test below.
    if (hint.IsFullUpdate())
    {
        Clear();
        Add(hint);
        return;
    }
    // A pending full update rebuilds the whole tree anyway.
    if (m_hints.size() == 1 && m_hints[0]->IsFullUpdate())
        return;
    Add(hint);
}

bool qmPlotweaveViewHintArray::DeletesATreeItemTwice() const
{
    std::unordered_set<long> deleted;
    for (const qmPlotweaveViewHint* hint : m_hints)
    {
        const int kind = hint->GetKind();
        // A flag of 0 means the hint names no tree item, so repeated zeros are not counted. The
        // insertion reports false when the item was already in the set.
        if ((kind == qmRECORD_CARD_CHANGED || kind == qmRECORD_CARD_REMOVED) && hint->GetFlag() != 0 &&
            !deleted.insert(hint->GetFlag()).second)
            return true;
    }
    return false;
}

void qmPlotweaveViewHintArray::Dispatch(qmPlotweaveViewLink* view) const
{
    if (!view)
        return;
    // A moved or removed card's hint names the tree item the card had when its record replayed, and the
    // view deletes that item. When two records of one command touch the same card, both name the same item
    // and the second would free it again: the whole tree is rebuilt instead.
    if (DeletesATreeItemTwice())
    {
        view->ProcessViewHint(qmPlotweaveViewHint());
        return;
    }
    for (const qmPlotweaveViewHint* hint : m_hints)
        if (view->ProcessViewHint(*hint))
            break;
}

// ---------------------------------------------------------------------------------------------------
// Range snapshots

qmPlotweaveRangeSnapshot::qmPlotweaveRangeSnapshot(int levelNumber, const qmPlotweaveColumns& columns)
    : m_levelNumber(levelNumber)
{
    if (columns.GetCount() > 0)
        Capture(columns);
}

void qmPlotweaveRangeSnapshot::Capture(const qmPlotweaveColumns& columns)
{
    // The place in the array is the column number, which Restore relies on; the level number is
    // left for the caller to set.
    m_ranges.clear();
    for (int i = 0; i < columns.GetCount(); i++)
        m_ranges.push_back(columns.GetColumnRange(i));
}

void qmPlotweaveRangeSnapshot::Restore(qmPlotweaveColumns& columns) const
{
    // Writes as many ranges as the snapshot holds, so the columns must exist before it runs:
    // records that insert columns go ahead of those that set their ranges.
    for (size_t i = 0; i < m_ranges.size(); i++)
        columns.SetColumnRange(static_cast<int>(i), m_ranges[i]);
}

void qmPlotweaveRangeSnapshot::Assign(const qmPlotweaveRangeSnapshot& snapshot)
{
    m_levelNumber = snapshot.m_levelNumber;
    m_ranges = snapshot.m_ranges;
}

// ---------------------------------------------------------------------------------------------------
// Commands

qmPlotweaveCommand::qmPlotweaveCommand(const wxString& name, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                       qmPlotweaveLevel* level)
    : wxCommand(true, name), m_document(document), m_sheet(sheet), m_levelNumber(-1)
{
    if (sheet && level)
    {
        // The command keeps the level's number, not a pointer, and looks the level up on each use,
        // so it does not hold on to a level that a record has replaced.
        const int index = sheet->GetLevels().IndexOf(level);
        m_levelNumber = index == wxNOT_FOUND ? -1 : index;
    }
}

qmPlotweaveCommand::~qmPlotweaveCommand()
{
    for (qmPlotweaveCommandState* state : m_states)
        delete state;
}

qmPlotweaveLevel* qmPlotweaveCommand::GetLevel() const
{
    return m_sheet ? m_sheet->GetLevel(m_levelNumber) : nullptr;
}

// Ties a record to this command and its document. Without the second argument its sheet and level
// number stay as the caller or an earlier command set them.
void qmPlotweaveCommand::Stamp(qmPlotweaveCommandState* state, bool withSheetAndLevel)
{
    state->SetDocument(m_document);
    state->SetCommand(this);
    if (!withSheetAndLevel)
        return;
    state->SetSheet(m_sheet);
    state->SetLevelNumber(GetLevel() ? m_levelNumber : -1);
}

void qmPlotweaveCommand::AddState(qmPlotweaveCommandState* state, bool withSheetAndLevel)
{
    Stamp(state, withSheetAndLevel);
    m_states.push_back(state);
}

// A record put in front is applied first and reverted last.
void qmPlotweaveCommand::PrependState(qmPlotweaveCommandState* state, bool withSheetAndLevel)
{
    Stamp(state, withSheetAndLevel);
    m_states.insert(m_states.begin(), state);
}

void qmPlotweaveCommand::TransferStates(qmPlotweaveCommand* command, bool alreadyApplied)
{
    if (!command || command == this)
        return;
    // Moves the records to the end of the other command, which then owns them. Their sheet and
    // level number are kept. The applied mark is only switched on here, so records already marked
    // stay so when alreadyApplied is false.
    for (qmPlotweaveCommandState* state : m_states)
    {
        command->Stamp(state, false);
        if (alreadyApplied)
            state->SetAlreadyApplied(true);
        command->m_states.push_back(state);
    }
    // Emptied without deleting, or the destructor would free records the other command now holds.
    m_states.clear();
}

bool qmPlotweaveCommand::CollectMovedCards(qmPlotweaveCardList& cards) const
{
    bool found = false;
    // A move is found by comparing the saved card's position with the live one's. Cards are
    // appended without looking for duplicates, so a card with two such records appears twice.
    for (const qmPlotweaveCommandState* state : m_states)
    {
        const qmPlotweaveCard* saved = state->GetSavedCard();
        qmPlotweaveCard* live = state->GetLiveCard();
        if (state->GetKind() != qmRECORD_CARD_CHANGED || !saved || !live)
            continue;
        if (saved->GetColumn() != live->GetColumn() || saved->GetSubcolumn() != live->GetSubcolumn() ||
            saved->GetRow() != live->GetRow())
        {
            cards.Append(live);
            found = true;
        }
    }
    return found;
}

bool qmPlotweaveCommand::Do()
{
    return Replay(true);
}

bool qmPlotweaveCommand::Undo()
{
    return Replay(false);
}

// Runs the records in order for Do and from last to first for Undo, so that each one meets the
// outline in the state it left. With three records Undo visits 2, 1, 0. The views are updated
// once, after the last record.
bool qmPlotweaveCommand::Replay(bool forward)
{
    m_hints.Clear();
    bool redraw = false;
    bool relayout = false;
    const size_t count = m_states.size();
    for (size_t i = 0; i < count; i++)
    {
        qmPlotweaveCommandState* state = m_states[forward ? i : count - 1 - i];
        // The change was made before the command was submitted: the first Do only takes note of that.
        if (forward && state->GetAlreadyApplied())
        {
            state->NoteKeptTypedFields();
            // Cleared so that a Redo after an Undo applies the record for real.
            state->SetAlreadyApplied(false);
            continue;
        }
        // Read before the replay, since the record may swap the card's contents or take another
        // live card.
        qmPlotweaveCard* card = state->GetLiveCard();
        const bool selected = card && card->IsSelected();
        // The two flags are shared by all records, so they are reset before each one and collected
        // after it; one record asking is enough for the whole command.
        qmPlotweaveCommandState::SetRedraw(false);
        qmPlotweaveCommandState::SetRelayout(false);
        if (!(forward ? state->Apply() : state->Revert()))
            return false;
        // The replaced contents may have fewer levels or none, so the old number no longer holds:
        // it becomes 0, or -1 without a level.
        if (m_sheet && state->GetKind() == qmRECORD_SHEET_CONTENTS)
            m_levelNumber = m_sheet->GetFirstLevel() ? 0 : -1;
        // Swapping contents brings the other state's selected flag along; the card keeps its own. (Only the
        // same card: a promotion makes another card the record's live card, whose flag is its own.)
        if (card && state->GetLiveCard() == card)
            card->SetSelected(selected);
        redraw = redraw || qmPlotweaveCommandState::GetRedraw();
        relayout = relayout || qmPlotweaveCommandState::GetRelayout();
    }
    UpdateViewsAfterReplay(redraw, relayout);
    m_document->SetPendingRefresh(true);
    return true;
}

void qmPlotweaveCommand::UpdateViewsAfterReplay(bool redraw, bool relayout)
{
    qmPlotweaveViewLink* view = m_document->GetViewLink();
    qmPlotweaveLevel* level = GetLevel();
    wxWindow* canvas = view && m_sheet ? view->GetSheetCanvas(m_sheet) : nullptr;
    if (relayout && level && canvas)
    {
        level->LayoutColumns(m_document, canvas, true);
        // The document's current level can differ from the command's, so both are laid out, but a
        // shared one only once.
        qmPlotweaveLevel* current = m_document->GetCurrentLevel();
        if (current && current != level)
            current->LayoutColumns(m_document, canvas, true);
    }
    if ((redraw || relayout) && canvas)
    {
        canvas->Refresh(true);
        view->RefreshSheetLabels(m_sheet);
    }
    if (!view)
        return;
    // Handling a hint can delete tree items and so move the tree's selection; selection handling
    // is off meanwhile and on again before the focus card is selected.
    view->EnableTreeSelectionHandling(false);
    m_hints.Dispatch(view);
    view->EnableTreeSelectionHandling(true);
    if (level)
    {
        qmPlotweaveCard* focus = level->GetFocusCard();
        if (focus && focus->GetShown() && focus->GetTreeItem() != 0)
            view->SelectCardInTree(focus);
    }
    view->UpdateStatusText();
}

// ---------------------------------------------------------------------------------------------------
// The processor

bool qmPlotweaveCommandProcessor::Submit(wxCommand* command, bool storeIt)
{
    if (!command)
        return false;
    // Copied now because the base class deletes a command whose Do fails, while the check below
    // still needs the name.
    const wxString name = command->GetName();
    const bool result = wxCommandProcessor::Submit(command, storeIt);
    // The check covers the document's current sheet, which need not be the command's, and runs
    // even when the command failed. It does not change the result.
    if (qmPlotweaveSheet* sheet = m_document ? m_document->GetCurrentSheet() : nullptr)
        CheckSheetAfterCommand(sheet, name);
    return result;
}

void qmPlotweaveCommandProcessor::CheckSheetAfterCommand(qmPlotweaveSheet* sheet, const wxString& commandName)
{
    wxString messages;
    if (sheet->CheckIntegrity(messages))
        return;
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    wxWindow* frame = m_document->GetFrame();
    const int answer = services.ShowIntegrityProblemDialog(MakeIntegrityReport(sheet, messages, commandName), frame,
                                                           _("Internal Integrity Problem"), wxSize(400, 300),
                                                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Any answer but OK leaves the outline and the stored commands as they are.
    if (answer != wxID_OK)
        return;
    sheet->RepairStructure(m_document);
    // The repair changed the outline outside any command: the stored commands no longer fit it.
    ClearCommands();
    // Set here because the repair is not a command, and no stored command is left to show that the
    // outline changed.
    m_document->Modify(true);
    ShowRepairedSheet(sheet);
    wxString remaining;
    if (!sheet->CheckIntegrity(remaining))
        services.ShowMessageBox(
            wxString::Format(_("Unfortunately integrity was not fixed. Please contact Veltrane support.\n\n%s"),
                             remaining),
            _("Integrity Problem"), wxOK, frame);
}

void qmPlotweaveCommandProcessor::ShowRepairedSheet(qmPlotweaveSheet* sheet)
{
    qmPlotweaveViewLink* view = m_document->GetViewLink();
    if (!view)
        return;
    view->RebuildOutlineTree();
    // The repair moved column ranges outside any command, so nothing else redraws the canvas: its section
    // bars and boundary lines would go on showing the broken ranges until the writer's next click there.
    wxWindow* canvas = view->GetSheetCanvas(sheet);
    // Without a canvas the levels are still laid out, with a null canvas and a false last
    // argument.
    for (qmPlotweaveLevel* level : sheet->GetLevels())
        level->LayoutColumns(m_document, canvas, canvas != nullptr);
    view->UpdateStatusText();
}

wxString qmPlotweaveCommandProcessor::MakeIntegrityReport(const qmPlotweaveSheet* sheet, const wxString& messages,
                                                          const wxString& commandName)
{
    wxString report = messages;
    report += "\n";
    report += wxString::Format(_("The last command was \"%s\".\n\n"), commandName);
    report += wxString::Format(_("Debug Info for Sheet %s\n\n"), sheet->GetName());
    const int count = sheet->GetLevelCount();
    for (int i = 0; i < count; i++)
    {
        const qmPlotweaveLevel* level = sheet->GetLevel(i);
        // A gap in the levels is reported instead of followed, as the report is made for a sheet
        // that failed its check.
        if (!level)
        {
            report += wxString::Format(_("*** No level %d"), i) + "\n";
            continue;
        }
        report += wxString::Format(_("Level %d"), i) + "\n\n";
        const qmPlotweaveColumns& columns = level->GetColumns();
        for (int c = 0; c < columns.GetCount(); c++)
        {
            const qmColumnRange range = columns.GetColumnRange(c);
            report += wxString::Format(_("Col %i: (%d, %d)\n"), c, range.GetLow(), range.GetHigh()) + "\n";
        }
    }
    report += "\n";
    return report;
}

// ---------------------------------------------------------------------------------------------------
// The document's side

wxCommandProcessor* qmPlotweaveDocument::OnCreateCommandProcessor()
{
    return new qmPlotweaveCommandProcessor(this);
}

bool qmPlotweaveDocument::SubmitCommand(qmPlotweaveCommand* command, bool storeIt)
{
    if (!GetCommandProcessor())
        SetCommandProcessor(OnCreateCommandProcessor());
    return GetCommandProcessor()->Submit(command, storeIt);
}

// Pairs the live card with `previous`, which the record owns from then on. With alreadyApplied
// true the card already has its new contents, so the first Do leaves it alone. With a null level
// the command has neither sheet nor level.
bool qmPlotweaveDocument::SubmitCardChange(qmPlotweaveLevel* level, qmPlotweaveCard* card, qmPlotweaveCard* previous,
                                           const wxString& name, bool alreadyApplied)
{
    qmPlotweaveCommand* command = new qmPlotweaveCommand(name, this, level ? level->GetSheet() : nullptr, level);
    qmPlotweaveCommandState* state = new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, previous, card);
    state->SetAlreadyApplied(alreadyApplied);
    command->AddState(state);
    return SubmitCommand(command);
}

// ---------------------------------------------------------------------------------------------------
// Text edits of many cards

namespace
{
// The card editor panes hold the words of the card they show: they are closed before the words change
// under them and open the same card again afterwards, so that they never write the other words back.
class CardTextEditCommand : public qmPlotweaveCommand
{
public:
    using qmPlotweaveCommand::qmPlotweaveCommand;
    bool Do() override { return ReplayReloadingEditors(true); }
    bool Undo() override { return ReplayReloadingEditors(false); }

private:
    // Without a view, a current card or a canvas link this is a plain replay.
    bool ReplayReloadingEditors(bool forward)
    {
        qmPlotweaveViewLink* view = GetDocument() ? GetDocument()->GetViewLink() : nullptr;
        qmPlotweaveCard* edited = view ? view->GetCurrentCard() : nullptr;
        qmPlotweaveCanvasLink* canvas = edited ? qmGetCanvasLink(view->GetCurrentCanvas()) : nullptr;
        if (canvas)
            canvas->ReleaseCardEditors();
        // The qualified calls reach the base class; unqualified ones would come back here through
        // the overrides and never end.
        const bool done = forward ? qmPlotweaveCommand::Do() : qmPlotweaveCommand::Undo();
        // Runs after a failed replay too, so the released editors come back.
        if (canvas)
            canvas->EditCard(edited);
        return done;
    }
};
} // namespace

qmCardTextEdit::~qmCardTextEdit()
{
    // Submit sets the copies it hands to records to null, so only those of cards without a record
    // are freed here.
    for (auto& card : m_cards)
        delete card.first;
}

void qmCardTextEdit::Remember(qmPlotweaveCard* card)
{
    // Call this before the card changes: the first copy is kept and later calls for the same card
    // do nothing, so Submit compares with the earliest words.
    if (!card || IsRemembered(card))
        return;
    m_index[card] = m_cards.size();
    m_cards.emplace_back(new qmPlotweaveCard(*card), card);
}

bool qmCardTextEdit::IsRemembered(const qmPlotweaveCard* card) const
{
    return m_index.count(card) != 0;
}

bool qmCardTextEdit::HaveSameWords(const qmPlotweaveCard& a, const qmPlotweaveCard& b)
{
    // Notes are compared by position, title and text. Other fields do not count, so a card that
    // differs only in them gives no record.
    if (a.GetSummary() != b.GetSummary() || a.GetContent() != b.GetContent())
        return false;
    const qmNotes& notesA = a.GetAnnotations();
    const qmNotes& notesB = b.GetAnnotations();
    if (notesA.GetCount() != notesB.GetCount())
        return false;
    for (int index = 0; index < notesA.GetCount(); ++index)
        if (notesA.GetNoteTitle(index) != notesB.GetNoteTitle(index) ||
            notesA.GetNoteText(index) != notesB.GetNoteText(index))
            return false;
    return true;
}

// Turns the edits already made to the live cards into one command that can be undone. Cards with
// unchanged words are passed over, and false comes back when no words changed or there is no
// document.
bool qmCardTextEdit::Submit(const wxString& name)
{
    if (!m_document)
        return false;
    CardTextEditCommand* command = nullptr;
    for (auto& card : m_cards)
    {
        if (HaveSameWords(*card.first, *card.second))
            continue;
        // Made at the first difference, so nothing has to be freed when the words are all the
        // same.
        if (!command)
            command = new CardTextEditCommand(name, m_document, nullptr, nullptr);
        auto* state = new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, card.first, card.second);
        // The live cards have the new words already, so the first Do must not swap the old ones
        // back in.
        state->SetAlreadyApplied(true);
        command->AddState(state, false);
        // The record owns the copy now.
        card.first = nullptr;
    }
    if (!command)
        return false;
    m_document->Modify(true);
    return m_document->SubmitCommand(command);
}
