// The card operations of the outline editor, the outline tree, the pockets and the pinboard: moving one card or
// a block of cards, pasting at a position, cutting and clearing the selection, copying to the card clipboard,
// and the Cut, Copy, Paste and Clear menu commands. Each operation builds one undoable command.
#include "outline/model/clipboard.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <memory>
#include <unordered_set>

wxBEGIN_EVENT_TABLE(qmPlotweaveDocument, wxDocument)
    EVT_MENU(wxID_COPY, qmPlotweaveDocument::OnCopy)
    EVT_MENU(wxID_CUT, qmPlotweaveDocument::OnCut)
    EVT_MENU(wxID_PASTE, qmPlotweaveDocument::OnPaste)
    EVT_MENU(wxID_CLEAR, qmPlotweaveDocument::OnClear)
    EVT_UPDATE_UI(wxID_COPY, qmPlotweaveDocument::OnUpdateCopy)
    EVT_UPDATE_UI(wxID_CUT, qmPlotweaveDocument::OnUpdateCut)
    EVT_UPDATE_UI(wxID_PASTE, qmPlotweaveDocument::OnUpdatePaste)
    EVT_UPDATE_UI(wxID_CLEAR, qmPlotweaveDocument::OnUpdateClear)
wxEND_EVENT_TABLE()

namespace
{
// Adds a record that carries a text and no card, next to the records that do the change.
void CardEditingAddNote(qmPlotweaveCommand* command, const wxString& text)
{
    command->AddState(new qmPlotweaveCommandState(qmRECORD_NOTE, text, wxString()));
}

// A copy of the card at another place.
qmPlotweaveCard* CardEditingCopyAt(const qmPlotweaveCard* card, int row, int column)
{
    // The live card keeps its place; the new position exists only in the copy, which a command can
    // swap in and out. The caller has to pass the copy on or delete it.
    qmPlotweaveCard* copy = new qmPlotweaveCard(*card);
    copy->SetRow(row);
    copy->SetColumn(column);
    return copy;
}

// The row of the only clipboard track that holds cards; -1 when none or several do.
int CardEditingSingleSourceRow(const qmPlotweaveClipboard& clipboard)
{
    int row = -1;
    int index = 0;
    for (qmPlotweaveTrackList::compatibility_iterator node = clipboard.GetTracks().GetFirst(); node;
         node = node->GetNext(), index++)
    {
        // Empty tracks are skipped but still counted in the index. Cards only in the third track
        // give 2; cards in the third and fifth give -1.
        if (node->GetData()->GetCardCount() == 0)
            continue;
        if (row != -1)
            return -1;
        row = index;
    }
    return row;
}

// The card canvas's point under the mouse in scrolled coordinates; false without a canvas.
bool CardEditingMousePoint(wxWindow* canvas, wxPoint& point)
{
    qmPlotweaveCanvasLink* link = canvas ? qmGetCanvasLink(canvas) : nullptr;
    if (!link)
        return false;
    // Prefers the mouse position the canvas has recorded and asks the system for the pointer only
    // when there is none.
    if (!link->GetLastMousePosition(point))
        point = canvas->ScreenToClient(wxGetMousePosition());
    // Turns a window point into a canvas point: (40, 30) in a view scrolled to (200, 0) becomes
    // (240, 30).
    point += link->GetVisibleRect().GetTopLeft();
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Moving

bool qmPlotweaveDocument::MoveCard(qmPlotweaveLevel* sourceLevel, qmPlotweaveLevel* targetLevel, qmPlotweaveCard* card,
                                   int row, int column, bool keepRow, bool newColumn)
{
    if (!sourceLevel || !targetLevel || !card)
        return false;
    // The given row is ignored and the card stays in its own row, which is counted the same way on
    // the target level.
    if (keepRow)
        row = card->GetRow();
    qmPlotweaveCommand* command = new qmPlotweaveCommand(_("Move Card"), this, targetLevel->GetSheet(), targetLevel);
    const bool sameLevel = sourceLevel == targetLevel;
    // A move between levels is a removal on one and an insertion on the other. Both go into one
    // command, so a single undo reverses the whole move.
    if (!sameLevel)
    {
        qmPlotweaveCommandState* removal = new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, card);
        command->AddState(removal);
        // The command is built for the target level, so the removal has to be pointed at the
        // source level afterwards.
        removal->SetLevel(sourceLevel);
    }
    // A column equal to the count lies one past the last, so it has to be created. Its records
    // come before the card's, so that the column exists when the card is put there.
    if (column == targetLevel->GetColumns().GetCount() || newColumn)
        AddColumnInsertionRecords(command, targetLevel, column - 1, 1);
    qmPlotweaveCard* copy = CardEditingCopyAt(card, row, column);
    // On another level the copy takes the card's place, keeping its id.
    if (sameLevel)
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, copy, card));
    else
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_INSERTED, copy, nullptr));
    CardEditingAddNote(command, _("Move Card"));
    SubmitCommand(command);
    return true;
}

bool qmPlotweaveDocument::MoveCards(qmPlotweaveLevel* level, qmPlotweaveCard* referenceCard,
                                    const qmPlotweaveCardList& cards, int row, int column, int insertionColumn,
                                    bool keepRows, int columnsToInsert)
{
    if (!level || !referenceCard)
        return false;
    // All cards shift by the same offsets, taken from the reference card, so the block keeps its
    // shape. A reference card going from row 1, column 2 to row 3, column 5 gives 2 and 3, and a
    // card at (2, 4) lands on (4, 7). The rows are not checked here; the caller must pass a row
    // that fits the whole block.
    const int rowOffset = keepRows ? 0 : row - referenceCard->GetRow();
    qmPlotweaveCommand* command = new qmPlotweaveCommand(_("Move Card"), this, level->GetSheet(), level);
    int columnOffset = column - referenceCard->GetColumn();
    if (column == level->GetColumns().GetCount() || columnsToInsert >= 1)
    {
        // Dropping one past the last column makes room for the block, as a single card's move does.
        AddColumnInsertionRecords(command, level, column - 1, wxMax(1, columnsToInsert));
        // With new columns the shift is measured from insertionColumn instead of the reference
        // card: column 6 with insertionColumn 4 moves each card by 2.
        columnOffset = column - insertionColumn;
    }
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        command->AddState(new qmPlotweaveCommandState(
            qmRECORD_CARD_CHANGED,
            CardEditingCopyAt(card, card->GetRow() + rowOffset, card->GetColumn() + columnOffset), card));
        CardEditingAddNote(command, _("Move Card"));
    }
    SubmitCommand(command);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Pasting

bool qmPlotweaveDocument::PasteCardList(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column,
                                        int columnOffset, int rowOffset, int columnsToInsert)
{
    return PasteCardList(level, cards, column, columnOffset, rowOffset, columnsToInsert, nullptr);
}

bool qmPlotweaveDocument::PasteCardList(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column,
                                        int columnOffset, int rowOffset, int columnsToInsert,
                                        qmPlotweaveCommand* followUp)
{
    // Takes ownership at once, so the follow-up command is deleted on every way out, including the
    // early return.
    std::unique_ptr<qmPlotweaveCommand> followUpHolder(followUp);
    if (!level)
        return false;
    const wxString name = cards.GetCount() == 1 ? _("Paste Card") : _("Paste Cards");
    qmPlotweaveCommand* command = new qmPlotweaveCommand(name, this, level->GetSheet(), level);
    // The column records go first, so the cards find their columns in place when the command runs.
    if (columnsToInsert >= 1)
        AddColumnInsertionRecords(command, level, column - 1, columnsToInsert);
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        const qmPlotweaveCard* card = node->GetData();
        qmPlotweaveCard* copy =
            CardEditingCopyAt(card, card->GetRow() + rowOffset, card->GetColumn() + columnOffset);
        // The source may have been selected when it was copied; the pasted card starts out
        // unselected.
        copy->SetSelected(false);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_PASTED, copy, nullptr));
        CardEditingAddNote(command, _("Paste Card"));
    }
    // Moves the follow-up's records into the paste command, so both are undone in one step. The
    // emptied follow-up is then deleted by its holder.
    if (followUp)
        followUp->TransferStates(command, false);
    SubmitCommand(command);
    return true;
}

bool qmPlotweaveDocument::PasteCardListAt(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column,
                                          int row, bool singleTrackSource, bool newIds)
{
    return PasteCardListAt(level, cards, column, row, singleTrackSource, newIds, nullptr);
}

bool qmPlotweaveDocument::PasteCardListAt(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column,
                                          int row, bool singleTrackSource, bool newIds, qmPlotweaveCommand* followUp)
{
    // Owns the follow-up until the final call hands it on, so a refused paste deletes it.
    std::unique_ptr<qmPlotweaveCommand> followUpHolder(followUp);
    // Without a track there is no cell to paste into.
    if (!level || cards.IsEmpty() || level->GetTrackCount() == 0)
        return false;
    if (singleTrackSource)
        newIds = true;
    int minColumn, maxColumn, minRow, maxRow;
    GetCardListBounds(cards, minColumn, maxColumn, minRow, maxRow);
    // A column of -1 means that no position was given. The focus card then supplies the column and
    // the row stays as passed; without a focus card the cell under the mouse supplies both. If
    // that fails too, the user is told and nothing is pasted.
    if (column == -1)
    {
        if (qmPlotweaveCard* focus = level->GetFocusCard())
            column = focus->GetColumn();
        else
        {
            qmPlotweaveViewLink* view = GetViewLink();
            wxWindow* canvas = view ? view->GetSheetCanvas(level->GetSheet()) : nullptr;
            wxPoint point;
            int hitRow = -1, hitColumn = -1;
            if (!CardEditingMousePoint(canvas, point) ||
                (HitTest(level, point, hitRow, hitColumn, true, 0) & qmGRID_HIT_NOTHING) != 0)
            {
                const qmPlotweaveServices& services = qmGetPlotweaveServices();
                services.ShowMessageBox(_("Sorry, could not find a suitable position for pasting."),
                                        services.GetMessageTitle(), wxOK | wxICON_INFORMATION, GetFrame());
                return false;
            }
            row = hitRow;
            column = hitColumn;
        }
    }
    // Cards from a single track can be aimed at another row: from row 3 to row 1 the offset is -2.
    // Cards from several tracks give -1 and keep their rows. For other sources the base is 0, so
    // the target row itself is the offset.
    const int sourceRow = singleTrackSource ? CardEditingSingleSourceRow(qmGetPlotweaveServices().GetCardClipboard()) : 0;
    int rowOffset = 0;
    if (row == -1 || sourceRow == -1)
        row = 0;
    else
        rowOffset = row - sourceRow;
    // The leftmost card lands on the target column and the others keep their distance from it.
    int columnOffset = column - minColumn;

    const int lastRow = level->GetLastShownTrackRow();
    int smallestRow = 0;
    // These copies live until the function returns. The list beside them just points at them, and
    // PasteCardList makes its own copies, so nothing in the command refers to them.
    std::vector<std::unique_ptr<qmPlotweaveCard>> oneRowCopies;
    qmPlotweaveCardList oneRow;
    const qmPlotweaveCardList* toPaste = &cards;
    // Tries the wanted rows first, then moves the block to the top, then gives up its shape. With
    // last row 3, cards in rows 2 to 4 fail at offset 0 and fit at -2; cards in rows 2 to 6 are
    // too tall either way.
    if (!CanMoveCardRowsBy(cards, rowOffset, lastRow, smallestRow))
    {
        // The top card lands on row 0.
        rowOffset = -smallestRow;
        if (!CanMoveCardRowsBy(cards, rowOffset, lastRow, smallestRow))
        {
            // Still too tall: the cards go into one row, one card per column from the target column.
            const int targetRow = wxMin(wxMax(row, 0), lastRow);
            // The cards follow in list order: three cards aimed at column 5 take columns 5, 6 and
            // 7.
            int next = column;
            for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
            {
                oneRowCopies.emplace_back(CardEditingCopyAt(node->GetData(), targetRow, next++));
                oneRow.Append(oneRowCopies.back().get());
            }
            toPaste = &oneRow;
            // The copies already hold their final cells, so no further shift may be added.
            rowOffset = 0;
            columnOffset = 0;
        }
    }
    // Every paste gives the pasted cards fresh ids (the clipboard's own cards are renumbered in place).
    if (newIds)
        for (qmPlotweaveCardList::compatibility_iterator node = toPaste->GetFirst(); node; node = node->GetNext())
            node->GetData()->SetCardId(qmPlotweaveCard::NextCardId());
    int columnsToInsert = 0;
    // When the target cells cannot take the cards, new columns are inserted for the whole width of
    // the block: source columns 2 to 4 need 3. In the one-row layout it is one column per card.
    if (!CanMoveCardsBy(level, *toPaste, columnOffset, rowOffset))
        columnsToInsert = toPaste == &oneRow ? static_cast<int>(oneRow.GetCount()) : maxColumn - minColumn + 1;
    return PasteCardList(level, *toPaste, column, columnOffset, rowOffset, columnsToInsert, followUpHolder.release());
}

// Chooses between the two clipboards by copy time. The pinboard wins if it was filled later than
// the card clipboard or if that has no copy time; with equal times the card clipboard is used.
bool qmPlotweaveDocument::IsPinboardPasteSource() const
{
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const qmPinboardClipboardLink* pinboard = services.GetPinboardClipboard();
    if (!pinboard || pinboard->IsEmpty() || !pinboard->GetCopyTime().IsValid())
        return false;
    const wxDateTime& cardTime = services.GetCardClipboard().GetCopyTime();
    return !cardTime.IsValid() || pinboard->GetCopyTime().IsLaterThan(cardTime);
}

// The card clipboard's cards are pasted as they are, while rich text notes from the pinboard are
// first turned into cards standing side by side in row 0. Other pinboard shapes are skipped, and
// if no card results, the paste returns false.
bool qmPlotweaveDocument::PasteCards(qmPlotweaveLevel* level, int column, int row)
{
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    if (!IsPinboardPasteSource())
    {
        qmPlotweaveCardList cards;
        services.GetCardClipboard().GetAllCards(cards);
        return PasteCardListAt(level, cards, column, row, true, false);
    }
    const qmPinboardClipboardLink* pinboard = services.GetPinboardClipboard();
    const qmPlotweaveSheet* sheet = GetCurrentSheet();
    // Owns the temporary cards; the list used for pasting holds plain pointers. They can go at the
    // end because the paste works with copies.
    std::vector<std::unique_ptr<qmPlotweaveCard>> made;
    qmPlotweaveCardList cards;
    for (int i = 0; i < pinboard->GetShapeCount(); i++)
    {
        if (!pinboard->IsRichTextNote(i))
            continue;
        qmPlotweaveCard* card = new qmPlotweaveCard;
        made.emplace_back(card);
        if (sheet)
            card->AddNotesWithTitles(sheet->GetDefaultAnnotations());
        if (const qmPlotweaveCard* carried = pinboard->GetNoteCard(i))
            card->Copy(*carried);
        // Summary, column and row are set after Copy, so the note's own text and the new place
        // prevail over those of the carried card.
        card->SetSummary(pinboard->GetNotePlainText(i));
        // Also works for column -1: three cards get -1, 0 and 1, and PasteCardListAt subtracts the
        // smallest. With the focus in column 4 the offset is 5, and they land in 4, 5 and 6.
        card->SetColumn(column + static_cast<int>(cards.GetCount()));
        card->SetRow(0);
        cards.Append(card);
    }
    return PasteCardListAt(level, cards, column, row, false, true);
}

bool qmPlotweaveDocument::CanPaste() const
{
    if (!GetViewLink() || !GetCurrentSheet())
        return false;
    return IsPinboardPasteSource() || !qmGetPlotweaveServices().GetCardClipboard().IsEmpty();
}

// ---------------------------------------------------------------------------------------------------
// Cutting and copying

void qmPlotweaveDocument::CutCards(qmPlotweaveLevel* level)
{
    if (!level || level->GetSelectedCards().IsEmpty())
        return;
    // Label and card editors are closed before the command is built, so none stays open on a card
    // that is about to be removed.
    if (qmPlotweaveViewLink* view = GetViewLink())
        if (qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(view->GetCurrentCanvas()))
        {
            canvas->EndColumnLabelEdit();
            canvas->CloseCardEditors();
        }
    qmPlotweaveCommand* command = new qmPlotweaveCommand(_("Cut Cards"), this, level->GetSheet(), level);
    qmPlotweaveCardList removed;
    for (qmPlotweaveCardList::compatibility_iterator node = level->GetSelectedCards().GetFirst(); node;
         node = node->GetNext())
    {
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, node->GetData()));
        removed.Append(node->GetData());
    }
    // Links from other cards to the removed ones are cleaned up in the same command, so one undo
    // restores the cards and the links together. This has to happen before the command is
    // submitted.
    AttachCardStatesToCommand(removed, wxArrayString(), command);
    SubmitCommand(command);
}

// With a card given, that card alone is copied; with null the clipboard collects the cards from
// the level itself.
void qmPlotweaveDocument::CopyCards(qmPlotweaveLevel* level, qmPlotweaveCard* card)
{
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    if (card)
        clipboard.CopyCard(this, level, card);
    else
        clipboard.CopyCards(this, level);
}

void qmPlotweaveDocument::CutCardsToClipboard(qmPlotweaveLevel* level)
{
    // Copying comes first, because after the cut the cards are no longer on the level.
    CopyCards(level, nullptr);
    CutCards(level);
}

// ---------------------------------------------------------------------------------------------------
// Link clean-up

bool qmPlotweaveDocument::AttachCardStatesToCommand(const qmPlotweaveCardList& removedCards,
                                                    const wxArrayString& removedSheetNames, qmPlotweaveCommand* command)
{
    // Without a command there is nothing to attach to, which counts as success.
    if (!command)
        return true;
    qmLinkCleanupRecords records;
    // A card cleaned earlier in the same command (another level of a column deletion) keeps its one record:
    // two records swapping in copies made at build time would bring back each other's links.
    for (qmPlotweaveCommandState* state : command->GetStates())
        if (state->GetKind() == qmRECORD_CARD_CONTENTS && state->GetLiveCard() && !state->GetAlreadyApplied())
            records.AddExisting(state);
    CollectLinkCleanups(removedCards, removedSheetNames, records);
    // Each record keeps the sheet and level of its own card.
    for (qmPlotweaveCommandState* state : records.TakeNew())
        command->AddState(state, false);
    return true;
}

// Walks all cards of the document and records those that link to something being removed. If card
// 7 goes and card 12 links to 7 and 9, card 12 gets a record whose copy keeps just the link to 9.
void qmPlotweaveDocument::CollectLinkCleanups(const qmPlotweaveCardList& removedCards,
                                              const wxArrayString& removedSheetNames, qmLinkCleanupRecords& records)
{
    // Two sets are needed: the pointers tell which cards to skip, while links name their target by
    // id.
    std::unordered_set<const qmPlotweaveCard*> removed;
    std::unordered_set<int> removedIds;
    for (qmPlotweaveCardList::compatibility_iterator node = removedCards.GetFirst(); node; node = node->GetNext())
    {
        removed.insert(node->GetData());
        removedIds.insert(node->GetData()->GetCardId());
    }
    std::unordered_set<wxString> removedSheets(removedSheetNames.begin(), removedSheetNames.end());
    ForEachCard([&](qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        // Cards that are being removed, alone or with their sheet, keep their links, so undo
        // brings them back complete.
        if (!card->HasLinks() || removed.count(card) || removedSheets.count(sheet->GetName()))
            return;
        const qmCardLinks* links = card->GetLinks();
        for (wxList::compatibility_iterator node = links->GetLinks().GetFirst(); node; node = node->GetNext())
        {
            const qmCardLink* link = static_cast<const qmCardLink*>(node->GetData());
            if ((link->GetKind() == qmCARD_LINK_CARD && removedIds.count(link->GetCardId())) ||
                (link->GetKind() == qmCARD_LINK_SHEET && removedSheets.count(link->GetSheetName())))
                AddLinkCleanupRecord(level, records, card, *link);
        }
    });
}

// Keeps one record per card. The first link found creates it with a copy of the card, and further
// links are taken out of that same copy, while the live card stays unchanged.
void qmPlotweaveDocument::AddLinkCleanupRecord(qmPlotweaveLevel* level, qmLinkCleanupRecords& records,
                                               qmPlotweaveCard* card, const qmCardLink& link)
{
    qmPlotweaveCommandState* state = records.Find(card->GetCardId());
    if (!state)
    {
        state = new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, new qmPlotweaveCard(*card), card);
        qmPlotweaveSheet* sheet = level ? level->GetSheet() : nullptr;
        // The level's sheet counts only if it lists that level; otherwise the sheet is searched
        // for by the card.
        if (!sheet || !sheet->GetLevels().Find(level))
            sheet = m_sheets.FindSheetOfCard(card);
        // Document, sheet and level are set here because the record may belong to another sheet
        // than the command it joins.
        state->SetDocument(this);
        state->SetSheet(sheet);
        state->SetLevel(level);
        records.Add(state);
    }
    qmCardLinks* links = state->GetSavedCard()->GetLinks();
    if (!links)
        return;
    // The other branch can assume a card link, since CollectLinkCleanups passes on just these two
    // kinds.
    if (link.GetKind() == qmCARD_LINK_SHEET)
        links->RemoveLinkToSheet(link.GetSheetName());
    else
        links->RemoveLinkToCard(link.GetCardId());
}

// ---------------------------------------------------------------------------------------------------
// Placing without a command

bool qmPlotweaveDocument::PlaceCard(qmPlotweaveLevel* level, qmPlotweaveCard* card, int row, int column, bool refresh)
{
    // Puts the card straight into the level with no undo record. Both indexes must lie inside the
    // existing grid; otherwise it returns false with the card unchanged, and no column is added.
    if (!level || !card || row < 0 || column < 0 || row >= level->GetTrackCount() ||
        column >= level->GetColumns().GetCount())
        return false;
    // The card's own row and column must agree with the track it joins, so they are set before it
    // is added and the column is put in order.
    card->SetColumn(column);
    card->SetRow(row);
    level->GetTrack(row)->AddCard(card);
    ReorderColumnCards(level, column, true);
    if (refresh)
        if (qmPlotweaveViewLink* view = GetViewLink())
            if (wxWindow* canvas = view->GetSheetCanvas(level->GetSheet()))
                canvas->Refresh();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Menu commands

void qmPlotweaveDocument::OnCopy(wxCommandEvent& WXUNUSED(event))
{
    if (qmPlotweaveLevel* level = GetCurrentLevel())
        CopyCards(level, nullptr);
}

void qmPlotweaveDocument::OnCut(wxCommandEvent& WXUNUSED(event))
{
    if (qmPlotweaveLevel* level = GetCurrentLevel())
        CutCardsToClipboard(level);
}

void qmPlotweaveDocument::OnClear(wxCommandEvent& WXUNUSED(event))
{
    // Same as Cut, except that the clipboard keeps what it had.
    if (qmPlotweaveLevel* level = GetCurrentLevel())
        CutCards(level);
}

void qmPlotweaveDocument::OnPaste(wxCommandEvent& WXUNUSED(event))
{
    // The two -1 values leave the position to PasteCardListAt: the focus card's column, or else
    // the cell under the mouse.
    if (qmPlotweaveLevel* level = GetCurrentLevel())
        PasteCards(level, -1, -1);
}

void qmPlotweaveDocument::OnUpdateCopy(wxUpdateUIEvent& event)
{
    // Copy, Cut and Clear all work on selected cards, so the three share this condition.
    event.Enable(HasSelectedCards());
}

void qmPlotweaveDocument::OnUpdateCut(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedCards());
}

void qmPlotweaveDocument::OnUpdateClear(wxUpdateUIEvent& event)
{
    event.Enable(HasSelectedCards());
}

void qmPlotweaveDocument::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(CanPaste());
}

// ---------------------------------------------------------------------------------------------------
// Link clean-up records

qmLinkCleanupRecords::~qmLinkCleanupRecords()
{
    // Deletes just the records that TakeNew has not handed out. Those added through AddExisting
    // belong to their command and are not in this list.
    for (qmPlotweaveCommandState* state : m_new)
        delete state;
}

qmPlotweaveCommandState* qmLinkCleanupRecords::Find(int cardId) const
{
    auto found = m_byCardId.find(cardId);
    return found == m_byCardId.end() ? nullptr : found->second;
}

// For a new record, which this object owns until TakeNew. Its live card must be set, because the
// card's id is the key.
void qmLinkCleanupRecords::Add(qmPlotweaveCommandState* state)
{
    m_byCardId[state->GetLiveCard()->GetCardId()] = state;
    m_new.push_back(state);
}

void qmLinkCleanupRecords::AddExisting(qmPlotweaveCommandState* state)
{
    // Makes the record findable without owning it, so TakeNew does not add it to the command a
    // second time. If the id is already known, emplace keeps the earlier record.
    m_byCardId.emplace(state->GetLiveCard()->GetCardId(), state);
}

std::vector<qmPlotweaveCommandState*> qmLinkCleanupRecords::TakeNew()
{
    std::vector<qmPlotweaveCommandState*> taken;
    // The swap leaves m_new empty, so the caller now owns the records and the destructor has
    // nothing left to delete.
    taken.swap(m_new);
    return taken;
}
