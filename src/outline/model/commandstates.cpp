// The change records: what applying and reverting each kind does to the outline.
#include "outline/model/commands.h"

#include "outline/model/document.h"

#include <wx/window.h>

namespace
{
// Both flags are global, shared by records of any document. The methods here only raise them, so
// the requests of several replayed records add up until SetRedraw or SetRelayout is called with
// false.
bool g_commandStateRedraw = false;
bool g_commandStateRelayout = false;

// For changes after which refreshing a single card is not enough: columns, tracks or levels that
// moved, or a column whose number of subcolumns changed.
void CommandStatesSetBothFlags()
{
    qmPlotweaveCommandState::SetRedraw(true);
    qmPlotweaveCommandState::SetRelayout(true);
}

// Accepts a null window, so callers can pass on what GetSheetCanvas or GetCurrentCanvas returned
// and test only the link.
qmPlotweaveCanvasLink* CommandStatesCanvasLink(wxWindow* window)
{
    return window ? qmGetCanvasLink(window) : nullptr;
}

// Takes every level out of the sheet, in order.
std::vector<qmPlotweaveLevel*> CommandStatesTakeLevels(qmPlotweaveSheet* sheet)
{
    std::vector<qmPlotweaveLevel*> levels;
    // Each removal brings the next level to the front, which is what ends the loop. The levels
    // must outlive their removal, because the caller hands the same objects to another sheet.
    while (qmPlotweaveLevel* level = sheet->GetFirstLevel())
    {
        levels.push_back(level);
        sheet->RemoveLevel(level);
    }
    return levels;
}

// The levels must already be out of their former sheet. Their order in the vector becomes their
// order in the sheet, and SetSheet makes each one point at its new owner instead of the old one.
void CommandStatesGiveLevels(qmPlotweaveSheet* sheet, const std::vector<qmPlotweaveLevel*>& levels)
{
    for (qmPlotweaveLevel* level : levels)
    {
        level->SetSheet(sheet);
        sheet->AddLevel(level);
    }
}

// Exchanges what a sheet's full copy carries: levels (with their cards), name, description, structure
// definition, default annotations and selected track. The level and card objects change owner; none is copied.
void CommandStatesSwapSheets(qmPlotweaveSheet* a, qmPlotweaveSheet* b)
{
    // Both sheets are emptied before either is filled. With L1 and L2 in a and L3 in b, a ends
    // with L3 and b with L1, L2; filling a before b was emptied would mix the two sets.
    const std::vector<qmPlotweaveLevel*> levelsA = CommandStatesTakeLevels(a);
    const std::vector<qmPlotweaveLevel*> levelsB = CommandStatesTakeLevels(b);
    CommandStatesGiveLevels(a, levelsB);
    CommandStatesGiveLevels(b, levelsA);

    const wxString name = a->GetName();
    a->SetName(b->GetName());
    b->SetName(name);
    const wxString description = a->GetDescription();
    a->SetDescription(b->GetDescription());
    b->SetDescription(description);
    // Copy overwrites its target, so a third definition has to hold a's values while b's are
    // written over them.
    qmStructureDefinition definition;
    definition.Copy(a->GetStructureDefinition());
    a->GetStructureDefinition().Copy(b->GetStructureDefinition());
    b->GetStructureDefinition().Copy(definition);
    const wxArrayString annotations = a->GetDefaultAnnotations();
    a->SetDefaultAnnotations(b->GetDefaultAnnotations());
    b->SetDefaultAnnotations(annotations);
    const int track = a->GetSelectedTrack();
    a->SetSelectedTrack(b->GetSelectedTrack());
    b->SetSelectedTrack(track);
}

// Lists a card that has just joined its track in its column's card list, where a full refill would put it:
// after the cards of earlier rows and the cards its track holds before it. A record changes one card, so this
// keeps a replay of many records linear instead of refilling every list for each of them.
void CommandStatesListCardInColumn(qmPlotweaveLevel* level, qmPlotweaveCard* card)
{
    // A card outside the existing columns is left unlisted; there is no list it could join.
    const int column = card->GetColumn();
    if (column < 0 || column >= level->GetColumns().GetCount())
        return;
    qmPlotweaveCardList& cards = level->GetColumns().GetColumn(column)->GetCards();
    // Taking the card out first keeps it from being listed twice and from being compared with
    // itself below.
    cards.DeleteObject(card);
    const qmPlotweaveTrack* track = level->GetTrack(card->GetRow());
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        const qmPlotweaveCard* listed = node->GetData();
        // The card goes before the first listed card that belongs after it. If it is third in the
        // track of row 1 (index 2), it passes cards of row 0 and the row 1 card at index 0, and
        // stops before a row 1 card at index 4 or any card of row 2. It must already be in its
        // track: otherwise its index is -1 and it would land before its row's other cards.
        if (listed->GetRow() > card->GetRow() ||
            (listed->GetRow() == card->GetRow() && track &&
             track->GetCards().IndexOf(const_cast<qmPlotweaveCard*>(listed)) >
                 track->GetCards().IndexOf(card)))
        {
            cards.Insert(node, card);
            return;
        }
    }
    cards.Append(card);
}

// The column is a parameter because the card may already carry its new one: SwapCard unlists it
// from the old column after the contents have been exchanged.
void CommandStatesUnlistCard(qmPlotweaveLevel* level, const qmPlotweaveCard* card, int column)
{
    if (qmPlotweaveColumn* listed = level->GetColumns().GetColumn(column))
        listed->GetCards().DeleteObject(const_cast<qmPlotweaveCard*>(card));
}

// Matches by id and not by position, since tracks can have been added, removed or moved between
// two states of a level. Null when the level is null or no track has the id.
qmPlotweaveTrack* CommandStatesFindTrackById(const qmPlotweaveLevel* level, int id)
{
    if (!level)
        return nullptr;
    for (qmPlotweaveTrackList::compatibility_iterator node = level->GetTracks().GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetTrackId() == id)
            return node->GetData();
    return nullptr;
}
// The fields a writer types straight into a card, without a command of their own.
enum
{
    // One bit per field, so a set of them fits in m_keptTypedFields. Cards that agree only in
    // summary and time give 1 + 8 = 9; 0 means they agree in none, and -1 is kept for "not
    // compared yet".
    qmKEPT_SUMMARY = 1 << 0,
    qmKEPT_CONTENT = 1 << 1,
    qmKEPT_LOCATION = 1 << 2,
    qmKEPT_TIME = 1 << 3,
    qmKEPT_LOCATION_DETAILS = 1 << 4,
    qmKEPT_DURATION = 1 << 5
};

// The typed fields in which the two cards agree.
int CommandStatesSameTypedFields(const qmPlotweaveCard& a, const qmPlotweaveCard& b)
{
    int same = 0;
    if (a.GetSummary() == b.GetSummary())
        same |= qmKEPT_SUMMARY;
    if (a.GetContent() == b.GetContent())
        same |= qmKEPT_CONTENT;
    if (a.GetLocation() == b.GetLocation())
        same |= qmKEPT_LOCATION;
    if (a.GetTime() == b.GetTime())
        same |= qmKEPT_TIME;
    if (a.GetLocationDetails() == b.GetLocationDetails())
        same |= qmKEPT_LOCATION_DETAILS;
    if (a.GetDuration() == b.GetDuration())
        same |= qmKEPT_DURATION;
    return same;
}

// The card takes back the kept fields from what it held before a swap.
void CommandStatesKeepTypedFields(qmPlotweaveCard& card, const qmPlotweaveCard& before, int kept)
{
    if (kept & qmKEPT_SUMMARY)
    {
        if (card.GetSummary() != before.GetSummary())
            card.SetSummary(before.GetSummary());
        // The cursor position follows the text it belongs to, and is restored even when the
        // summary itself needed no change.
        card.SetSummaryCursorPosition(before.GetSummaryCursorPosition());
    }
    if (kept & qmKEPT_CONTENT)
    {
        if (card.GetContent() != before.GetContent())
            card.SetContent(before.GetContent());
        // The cached counts describe the content, so they have to come from the same card as the
        // text.
        card.SetCachedWordCount(before.GetCachedWordCount());
        card.SetCachedCharacterCount(before.GetCachedCharacterCount());
        card.SetContentCursorPosition(before.GetContentCursorPosition());
    }
    if (kept & qmKEPT_LOCATION)
        card.SetLocation(before.GetLocation());
    if (kept & qmKEPT_TIME)
        card.SetTime(before.GetTime());
    if (kept & qmKEPT_LOCATION_DETAILS)
        card.SetLocationDetails(before.GetLocationDetails());
    if (kept & qmKEPT_DURATION)
        card.SetDuration(before.GetDuration());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction

qmPlotweaveCommandState::qmPlotweaveCommandState(int kind) : m_kind(kind) {}

// The record owns savedCard and deletes it in the destructor; liveCard stays with the document.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, qmPlotweaveCard* savedCard, qmPlotweaveCard* liveCard)
    : m_savedCard(savedCard), m_liveCard(liveCard), m_kind(kind)
{
}

// For a note, textA is used when applying and textB when reverting.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, const wxString& textA, const wxString& textB)
    : m_kind(kind), m_textA(textA), m_textB(textB)
{
}

// For column records, integerA is the column where the change starts and integerB the number of
// columns.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, int integerA, int integerB)
    : m_kind(kind), m_integerA(integerA), m_integerB(integerB)
{
}

// sheetA is the side the record owns, sheetB the one in the document. A record that adds a sheet
// starts with it in sheetA, one that deletes a sheet starts with it in sheetB.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, qmPlotweaveSheet* sheetA, qmPlotweaveSheet* sheetB)
    : m_kind(kind), m_sheetA(sheetA), m_sheetB(sheetB)
{
}

// The record owns savedSection only; liveSection is changed in place and never deleted here.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, qmScriptSection* savedSection,
                                                 qmScriptSection* liveSection)
    : m_kind(kind), m_savedSection(savedSection), m_liveSection(liveSection)
{
}

// textC is the value to swap in and is replaced by the old one at each run. integerC is the column
// for a label and has no part in a sheet's name.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, const wxString& textC, int integerC)
    : m_kind(kind), m_integerC(integerC), m_textC(textC)
{
}

// Takes ownership of the definition, which afterwards holds whichever version the sheet is not
// using.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, qmStructureDefinition* savedDefinition)
    : m_kind(kind), m_savedDefinition(savedDefinition)
{
}

// A card to be added is not in the pocket yet, so it starts as the saved card and belongs to the
// record. A card to be removed is still in the pocket and starts as the live one. The index
// matters for insertion; RemovePocketCard overwrites it with the place it finds.
qmPlotweaveCommandState::qmPlotweaveCommandState(int kind, qmPlotweaveCard* pocketCard, const wxString& pocketName,
                                                 int index)
    : m_savedCard(kind == qmRECORD_POCKET_CARD_ADDED ? pocketCard : nullptr),
      m_liveCard(kind == qmRECORD_POCKET_CARD_ADDED ? nullptr : pocketCard), m_kind(kind), m_integerC(index),
      m_textC(pocketName)
{
}

// Only the saved side is deleted. Ownership travels with the replay: RemoveCard moves its card to
// m_savedCard, so dropping the record then frees it, while InsertCard clears m_savedCard and the
// card survives the record. The same holds for m_sheetA and m_sheetB.
qmPlotweaveCommandState::~qmPlotweaveCommandState()
{
    delete m_savedCard;
    delete m_sheetA;
    delete m_savedSection;
    delete m_savedNotes;
    delete m_savedDefinition;
    delete m_savedAnnotations;
}

bool qmPlotweaveCommandState::GetRedraw()
{
    return g_commandStateRedraw;
}

void qmPlotweaveCommandState::SetRedraw(bool redraw)
{
    g_commandStateRedraw = redraw;
}

bool qmPlotweaveCommandState::GetRelayout()
{
    return g_commandStateRelayout;
}

void qmPlotweaveCommandState::SetRelayout(bool relayout)
{
    g_commandStateRelayout = relayout;
}

// Stores a copy of the titles in place of an earlier one; the caller's array is not referred to
// afterwards.
void qmPlotweaveCommandState::SetSavedAnnotations(const wxArrayString& titles)
{
    delete m_savedAnnotations;
    m_savedAnnotations = new wxArrayString(titles);
}

// Takes ownership of the notes. Handing in the object already held must do nothing, or it would be
// deleted and then kept.
void qmPlotweaveCommandState::SetSavedNotes(qmNotes* notes)
{
    if (notes == m_savedNotes)
        return;
    delete m_savedNotes;
    m_savedNotes = notes;
}

// Keeps the level's position and not its pointer. m_sheet has to be set before the call for the
// position to be searched in that sheet; without a sheet the level's own number is used. A null
// level, or one the sheet does not hold, gives -1.
void qmPlotweaveCommandState::SetLevel(const qmPlotweaveLevel* level)
{
    m_levelNumber = -1;
    if (level && m_sheet)
    {
        const int index = m_sheet->GetLevels().IndexOf(const_cast<qmPlotweaveLevel*>(level));
        m_levelNumber = index == wxNOT_FOUND ? -1 : index;
    }
    else if (level)
        m_levelNumber = level->GetLevelNumber();
}

// Null without a document or without a view. The callers treat both alike: the change is still
// made, only the work on the windows is left out.
qmPlotweaveViewLink* qmPlotweaveCommandState::GetView() const
{
    return m_document ? m_document->GetViewLink() : nullptr;
}

// Looks the level up again at each call, so the record follows whichever level object stands at
// that position now. Without a sheet there is no level.
qmPlotweaveLevel* qmPlotweaveCommandState::GetLevel() const
{
    return m_sheet ? m_sheet->GetLevel(m_levelNumber) : nullptr;
}

wxWindow* qmPlotweaveCommandState::GetSheetCanvas() const
{
    qmPlotweaveViewLink* view = GetView();
    return view && m_sheet ? view->GetSheetCanvas(m_sheet) : nullptr;
}

// Uses m_document without a test: Apply and Revert return before reaching any change when there is
// none.
void qmPlotweaveCommandState::MarkModified() const
{
    m_document->Modify(true);
    m_document->SetPendingRefresh(true);
}

// Hints are collected on the command and not sent from here. A record without a command drops
// them.
void qmPlotweaveCommandState::SendHint(const qmPlotweaveViewHint& hint) const
{
    if (m_command)
        m_command->GetPendingHints().AddHint(hint);
}

// withPlace adds the record's sheet and level to the hint. The flag carries an extra number, such
// as the tree item id of a changed or removed card.
void qmPlotweaveCommandState::SendHint(int kind, qmPlotweaveCard* card, qmPlotweaveCard* secondCard, bool withPlace,
                                       long flag) const
{
    qmPlotweaveViewHint hint(kind, card, secondCard, withPlace ? m_sheet : nullptr, withPlace ? GetLevel() : nullptr);
    hint.SetFlag(flag);
    SendHint(hint);
}

// ---------------------------------------------------------------------------------------------------
// Dispatch

bool qmPlotweaveCommandState::ApplyAsKind(int kind)
{
    // Runs the record as another kind for one call, as ChangeColumns does to swap its ranges. The
    // member itself has to change, because Revert and the methods below read m_kind again. It is
    // restored before returning: ChangeColumns goes on to derive its first column from it.
    const int own = m_kind;
    m_kind = kind;
    const bool result = Apply();
    m_kind = own;
    return result;
}

bool qmPlotweaveCommandState::RevertAsKind(int kind)
{
    const int own = m_kind;
    m_kind = kind;
    const bool result = Revert();
    m_kind = own;
    return result;
}

bool qmPlotweaveCommandState::Apply()
{
    // A record without a document has nothing to change and counts as done, so it does not stop a
    // replay.
    if (!m_document)
        return true;
    switch (m_kind)
    {
    case qmRECORD_CARD_CHANGED:
        return SwapCard();
    case qmRECORD_CARD_REMOVED:
        return RemoveCard();
    case qmRECORD_CARD_PASTED:
    case qmRECORD_CARD_INSERTED:
        return InsertCard();
    case qmRECORD_COLUMNS_INSERTED:
        // The first argument says what happens to the columns, the second whether this is an undo.
        // Revert passes the opposite first argument with the second one true.
        return ChangeColumns(true, false);
    case qmRECORD_COLUMNS_DELETED:
        return ChangeColumns(false, false);
    case qmRECORD_NOTE:
        return NoteAction(m_textA, true);
    case qmRECORD_SHEET_ADDED:
        return AddSheet();
    case qmRECORD_SHEET_DELETED:
        return RemoveSheet();
    case qmRECORD_POCKET_CARD_ADDED:
        return InsertPocketCard();
    case qmRECORD_POCKET_CARD_REMOVED:
        return RemovePocketCard();
    default:
        break;
    }
    // The remaining kinds are swaps: reverting is applying again.
    return Revert();
}

bool qmPlotweaveCommandState::Revert()
{
    if (!m_document)
        return true;
    // Kinds that add or remove something run the opposite method from Apply. For the others one
    // method serves both directions, because each run leaves the previous state in the record.
    switch (m_kind)
    {
    case qmRECORD_CARD_CHANGED:
        return SwapCard();
    case qmRECORD_CARD_REMOVED:
        return InsertCard();
    case qmRECORD_CARD_PASTED:
    case qmRECORD_CARD_INSERTED:
        return RemoveCard();
    case qmRECORD_COLUMNS_INSERTED:
        return ChangeColumns(false, true);
    case qmRECORD_COLUMNS_DELETED:
        return ChangeColumns(true, true);
    case qmRECORD_NOTE:
        return NoteAction(m_textB, false);
    case qmRECORD_TRACKS_REPLACED:
        return SwapTracks();
    case qmRECORD_COLUMN_LABEL:
        return SwapColumnLabel();
    case qmRECORD_SECTION_MOVED:
        return SwapSectionColumn();
    case qmRECORD_CARD_PROMOTED:
        return PromoteCard();
    case qmRECORD_CARD_CONTENTS:
        return SwapCardContentsRecord();
    case qmRECORD_SHEET_ADDED:
        return RemoveSheet();
    case qmRECORD_SHEET_DELETED:
        return AddSheet();
    case qmRECORD_COLUMN_RANGES:
        return SwapRanges();
    case qmRECORD_STRUCTURE_DEFINITION:
        return SwapStructureDefinition();
    case qmRECORD_SHEET_NAME:
        return SwapSheetName();
    case qmRECORD_SHEET_CONTENTS:
        return SwapSheetContents();
    case qmRECORD_PROJECT_NOTES:
        return SwapProjectNotes();
    case qmRECORD_DEFAULT_ANNOTATIONS:
        return SwapDefaultAnnotations();
    case qmRECORD_LEVEL_COLUMNS:
        return SwapLevelColumns();
    case qmRECORD_POCKET_CARD_ADDED:
        return RemovePocketCard();
    case qmRECORD_POCKET_CARD_REMOVED:
        return InsertPocketCard();
    default:
        // Kinds no operation builds change nothing.
        return true;
    }
}

// ---------------------------------------------------------------------------------------------------
// Cards

void qmPlotweaveCommandState::NoteKeptTypedFields()
{
    // Compared only once, while the live card still shows the state before the command. Later
    // calls must not compare again: a word typed since then would make an untouched field look
    // changed by the command.
    if (m_keptTypedFields == -1 && m_liveCard && m_savedCard)
        m_keptTypedFields = CommandStatesSameTypedFields(*m_liveCard, *m_savedCard);
}

void qmPlotweaveCommandState::SwapCardContents()
{
    // The typed fields are written into the card as the writer types, with no record of their own: what
    // the command left alone is noted before any later typing, and keeps the card's words at every swap.
    NoteKeptTypedFields();
    // The copy becomes the saved card for the way back. Say a command moves a card from column 2
    // to 5 and both versions have the summary "A", so the summary is kept. After applying, the
    // writer types "B". Reverting copies column 2 and "A" into the card, and the kept field then
    // brings "B" back from this copy.
    qmPlotweaveCard* copy = new qmPlotweaveCard(*m_liveCard);
    // The tree item belongs to the live card object, so it must survive Copy, which would bring
    // the saved card's id. The saved card stands in no tree and gets 0.
    const long treeItem = m_liveCard->GetTreeItem();
    m_liveCard->Copy(*m_savedCard);
    // 0 keeps nothing. As a mask, -1 would have each bit set and keep all six fields, so the test
    // is for a positive value.
    if (m_keptTypedFields > 0)
        CommandStatesKeepTypedFields(*m_liveCard, *copy, m_keptTypedFields);
    m_liveCard->SetTreeItem(treeItem);
    delete m_savedCard;
    m_savedCard = copy;
    m_savedCard->SetTreeItem(0);
}

bool qmPlotweaveCommandState::SwapCard()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!m_liveCard || !m_savedCard || !level)
        return false;
    // Both tracks are looked up before the swap, since afterwards the two cards have exchanged
    // their rows.
    qmPlotweaveTrack* from = level->GetTrack(m_liveCard->GetRow());
    qmPlotweaveTrack* to = level->GetTrack(m_savedCard->GetRow());
    // A record naming a track the level does not have stops the replay before anything changes.
    if (!from || !to)
        return false;
    qmPlotweaveViewLink* view = GetView();
    // The swap takes the whole card: what the panes still hold goes in first, as for a contents record.
    if (view && view->GetCurrentCard() == m_liveCard)
        view->CommitCardEdits();
    SwapCardContents();
    // Selection is not part of the change: the flag that came with the saved contents is replaced
    // by what the level says now.
    m_liveCard->SetSelected(level->IsCardInSelection(m_liveCard));
    from->RemoveCard(m_liveCard);
    to->AddCard(m_liveCard);
    // After the swap the saved card holds the old column. For a move from column 2 to 5, the card
    // is unlisted from 2, listed in 5, and both columns are reordered; the relayout is requested
    // because the two numbers differ.
    CommandStatesUnlistCard(level, m_liveCard, m_savedCard->GetColumn());
    if (view && view->GetCurrentCard() == m_liveCard)
        if (qmPlotweaveCanvasLink* canvas = CommandStatesCanvasLink(GetSheetCanvas()))
            canvas->UpdateEditorTrackChoice(m_liveCard);
    CommandStatesListCardInColumn(level, m_liveCard);
    m_document->ReorderColumnCards(level, m_liveCard->GetColumn(), false);
    if (m_savedCard->GetColumn() != m_liveCard->GetColumn())
    {
        m_document->ReorderColumnCards(level, m_savedCard->GetColumn(), false);
        SetRelayout(true);
    }
    MarkModified();
    SetRedraw(true);
    // The saved card stands for the state before this run, the live card for the state after it.
    SendHint(qmRECORD_CARD_CHANGED, m_savedCard, m_liveCard, true, m_liveCard->GetTreeItem());
    if (view && view->GetCurrentCard() == m_liveCard)
        view->RefreshCardEditorPanes(m_liveCard);
    return true;
}

bool qmPlotweaveCommandState::RemoveCard()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!m_liveCard || !level)
        return false;
    qmPlotweaveCard* card = m_liveCard;
    qmPlotweaveTrack* track = level->GetTrack(card->GetRow());
    // Checked before anything changes, so a failure leaves the level, the selection and the record
    // as they were.
    if (!track || !track->ContainsCard(card))
        return false;
    // True when a removal is applied, false when a paste or an insertion is undone. The same steps
    // serve both, with differences in the editors, the reordering and the hint.
    const bool removing = m_kind == qmRECORD_CARD_REMOVED;
    qmPlotweaveViewLink* view = GetView();
    const bool current = view && view->GetCurrentCard() == card;
    // The selection is cleared while the card is still in its level.
    if (card->IsSelected() || level->IsCardInSelection(card))
        m_document->SetCardSelected(level, card, false);
    // Undoing an insertion closes the editors before the card leaves its track, applying a removal
    // closes them further down, after it has left. Both rely on the value of current taken at the
    // start.
    if (!removing && current)
        if (qmPlotweaveCanvasLink* canvas = CommandStatesCanvasLink(view->GetCurrentCanvas()))
            canvas->CloseCardEditors();
    const int column = card->GetColumn();
    // Counted before the card goes, to be compared with the count after the reordering.
    const int before = level->GetColumns().GetSubcolumnCount(column);
    track->RemoveCard(card);
    // The record owns the card from here on and may delete it with itself. That is why the level
    // and the document's context card must let go of their pointers to it.
    m_savedCard = card;
    m_liveCard = nullptr;
    level->ForgetCard(card);
    if (m_document->GetContextCard() == card)
        m_document->SetContextCard(nullptr);
    if (removing && current)
        if (qmPlotweaveCanvasLink* canvas = CommandStatesCanvasLink(GetSheetCanvas()))
            canvas->CloseCardEditors();
    m_document->ReorderColumnCards(level, column, !removing);
    MarkModified();
    // With the master track shown, a changed number of subcolumns needs a new layout: a column
    // going from two to one raises both flags. If the number stays the same, refreshing this card
    // is enough.
    if (qmPlotweaveDocument::ShowMasterTrack() && level->GetColumns().GetSubcolumnCount(column) != before)
        CommandStatesSetBothFlags();
    else
        card->Refresh(m_document, level, true);
    // The hint needs the card's tree item, so it is built before the id is reset to 0 on the next
    // line. Undoing an insertion passes 0 instead.
    SendHint(m_kind, card, nullptr, true, removing ? card->GetTreeItem() : 0);
    card->SetTreeItem(0);
    return true;
}

bool qmPlotweaveCommandState::InsertCard()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!m_savedCard || !level)
        return false;
    qmPlotweaveCard* card = m_savedCard;
    qmPlotweaveTrack* track = level->GetTrack(card->GetRow());
    if (!track)
        return false;
    // True when a removal is undone, false when a new or pasted card goes in.
    const bool reinserting = m_kind == qmRECORD_CARD_REMOVED;
    const int column = card->GetColumn();
    const int before = level->GetColumns().GetSubcolumnCount(column);
    // The same object goes back into the track and not a copy, so other records that point at this
    // card remain valid. The record gives up ownership at this point.
    track->AddCard(card);
    m_liveCard = card;
    m_savedCard = nullptr;
    // An id from before the removal names no item for the returning card, so it starts without
    // one.
    card->SetTreeItem(0);
    CommandStatesListCardInColumn(level, card);
    m_document->ReorderColumnCards(level, column, reinserting);
    MarkModified();
    // A new or pasted card brings its level to the front and is scrolled into view. Undoing a
    // removal leaves the view where it is.
    if (!reinserting)
        if (qmPlotweaveViewLink* view = GetView())
        {
            view->SetCurrentLevel(level, false, true);
            if (qmPlotweaveCanvasLink* canvas = CommandStatesCanvasLink(view->GetCurrentCanvas()))
                canvas->EnsureCardVisible(card);
        }
    if (qmPlotweaveDocument::ShowMasterTrack() && level->GetColumns().GetSubcolumnCount(column) != before)
        CommandStatesSetBothFlags();
    else
        card->Refresh(m_document, level, false);
    // A removal that is undone is announced as an insertion, with the card in the second place,
    // where a new card is passed.
    SendHint(reinserting ? qmRECORD_CARD_INSERTED : m_kind, nullptr, card, true);
    return true;
}

bool qmPlotweaveCommandState::PromoteCard()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!m_liveCard || !level)
        return true;
    qmPlotweaveCardList cards, ordered;
    level->GetColumnCards(m_liveCard->GetColumn(), cards);
    m_document->OrderColumnCards(cards, ordered);
    // The subcolumn is used as an index into the ordered cards. A card in subcolumn 2 trades with
    // the one at index 1: the other gets 2, this one gets 1. The record then points at the other
    // card, now in 2, so the next run trades them back. A card in subcolumn 0 is already first and
    // nothing moves.
    const int s = m_liveCard->GetSubcolumn();
    if (s > 0 && s - 1 < static_cast<int>(ordered.GetCount()))
    {
        qmPlotweaveCard* other = ordered.Item(s - 1)->GetData();
        if (other != m_liveCard)
        {
            other->SetSubcolumn(s);
            m_liveCard->SetSubcolumn(s - 1);
            // Applying again swaps the two back.
            m_liveCard = other;
        }
    }
    MarkModified();
    SetRedraw(true);
    SendHint(0);
    return true;
}

bool qmPlotweaveCommandState::SwapCardContentsRecord()
{
    // Unlike SwapCard, a record without its cards returns true here and lets the replay go on.
    if (!m_liveCard || !m_savedCard)
        return true;
    qmPlotweaveViewLink* view = GetView();
    if (view)
        view->CommitCardEdits();
    // Only the contents are exchanged: the card is not moved to another track or column list. A
    // change of row or column needs a qmRECORD_CARD_CHANGED record, whose SwapCard does that work.
    SwapCardContents();
    MarkModified();
    // After the swap the saved card holds the previous subcolumn, so a difference means the card
    // has to be drawn in another place.
    if (m_savedCard->GetSubcolumn() != m_liveCard->GetSubcolumn())
    {
        SetRelayout(true);
        SendHint(0);
    }
    qmPlotweaveLevel* level = GetLevel();
    // The card may no longer be in the record's level. It is then searched for in the document's
    // sheets, and the hint names the level where it was found, or none.
    if (!level || !level->ContainsCard(m_liveCard))
        level = m_document->GetSheets().FindLevelOfCard(m_liveCard);
    if (level)
        m_liveCard->Refresh(m_document, level, true);
    // The outline tree labels the card with its summary: the words swapped back must show there too.
    SendHint(qmPlotweaveViewHint(qmRECORD_CARD_CONTENTS, m_liveCard, nullptr, level ? level->GetSheet() : nullptr,
                                 level));
    if (view)
        if (qmPlotweaveCard* current = view->GetCurrentCard())
        {
            // The tags are updated for whichever card is being edited, but the panes are reloaded
            // only if it is the one that changed.
            view->UpdateCardEditorTags(current);
            if (current == m_liveCard)
                view->RefreshCardEditorPanes(m_liveCard);
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Columns

bool qmPlotweaveCommandState::ChangeColumns(bool inserting, bool undoing)
{
    qmPlotweaveLevel* level = GetLevel();
    if (!level)
        return true;
    wxWindow* canvas = GetSheetCanvas();
    // Undoing puts the ranges back before the columns change; doing sets them after.
    if (undoing && m_rangeSnapshot.IsSet())
        ApplyAsKind(qmRECORD_COLUMN_RANGES);
    // True when the columns change the way the record was made, false on undo. An insertion of 2
    // columns after column 3 has A = 3, and its undo deletes from 4, that is 4 and 5. A deletion
    // of columns 4 and 5 has A = 4, and its undo inserts after 3.
    const bool ownKind = (m_kind == qmRECORD_COLUMNS_INSERTED) == inserting;
    // Undoing an insertion deletes the columns after the insertion point; undoing a deletion inserts them
    // after the column before the first deleted one.
    const int first = ownKind ? m_integerA : (inserting ? m_integerA - 1 : m_integerA + 1);
    // Only a card that stood in a deleted column closes the card editors: any other edited card keeps its
    // panes, with the words' undo steps and the keys where the writer left them (undoing a new card that
    // came with its own column took the panes from the card the writer had gone back to).
    if (!inserting)
    {
        qmPlotweaveViewLink* view = GetView();
        const qmPlotweaveCard* edited = view ? view->GetCurrentCard() : nullptr;
        // The edited card may be in another level, where its column number would mean nothing
        // here. With first = 4 and two columns to delete, a card in column 5 is affected and one
        // in column 6 is not.
        const bool editedGoes = edited && level->ContainsCard(edited) && edited->GetColumn() >= first &&
                                edited->GetColumn() < first + m_integerB;
        if (editedGoes)
            if (qmPlotweaveCanvasLink* link = CommandStatesCanvasLink(canvas))
                link->CloseCardEditors();
    }
    if (inserting)
        m_document->InsertColumns(m_sheet, level, first, m_integerB, false);
    else
        m_document->DeleteColumns(m_sheet, level, first, m_integerB, false);
    if (!undoing && m_rangeSnapshot.IsSet())
        ApplyAsKind(qmRECORD_COLUMN_RANGES);
    // The columns and the ranges have both changed by now, so the card lists are filled again from
    // the level.
    level->GetColumns().FillCardLists(level);
    if (qmPlotweaveCanvasLink* link = CommandStatesCanvasLink(canvas))
        link->UpdateScrollbars();
    // An undo only asks for a refresh here; it does not mark the document as modified.
    if (undoing)
        m_document->SetPendingRefresh(true);
    else
        MarkModified();
    CommandStatesSetBothFlags();
    SendHint(inserting ? qmRECORD_COLUMNS_INSERTED : qmRECORD_COLUMNS_DELETED);
    return true;
}

bool qmPlotweaveCommandState::SwapColumnLabel()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!level || m_integerC < 0)
        return true;
    qmPlotweaveColumns& columns = level->GetColumns();
    // The column must exist before its label can be read and replaced.
    columns.EnsureColumn(m_integerC);
    const wxString label = columns.GetColumnLabel(m_integerC);
    columns.SetColumnLabel(m_integerC, m_textC);
    m_textC = label;
    MarkModified();
    SetRedraw(true);
    SendHint(qmRECORD_COLUMN_LABEL);
    return true;
}

bool qmPlotweaveCommandState::SwapSectionColumn()
{
    if (!m_savedSection || !m_liveSection)
        return true;
    // Only the column numbers change places. The saved section serves as storage for the number
    // not in use, and its other fields are not applied.
    const int column = m_liveSection->GetColumn();
    m_liveSection->SetColumn(m_savedSection->GetColumn());
    m_savedSection->SetColumn(column);
    MarkModified();
    SetRedraw(true);
    return true;
}

bool qmPlotweaveCommandState::SwapRanges()
{
    // The level comes from the snapshot and not from m_levelNumber, so the ranges go back to the
    // level they were captured from.
    qmPlotweaveLevel* level = m_sheet ? m_sheet->GetLevel(m_rangeSnapshot.GetLevelNumber()) : nullptr;
    if (!level)
        return true;
    qmPlotweaveRangeSnapshot current;
    // The present ranges are captured before Restore overwrites them, then swapped into the
    // snapshot for the next run. Its level number stays as it was.
    current.Capture(level->GetColumns());
    m_rangeSnapshot.Restore(level->GetColumns());
    m_rangeSnapshot.GetRanges().swap(current.GetRanges());
    CommandStatesSetBothFlags();
    SendHint(qmRECORD_COLUMN_RANGES);
    return true;
}

bool qmPlotweaveCommandState::SwapLevelColumns()
{
    qmPlotweaveLevel* level = GetLevel();
    if (!level)
        return true;
    // The present columns are set aside first, because the next line overwrites them and the
    // record needs them for the way back.
    qmPlotweaveColumns columns(level->GetColumns());
    level->GetColumns().Copy(m_savedColumns);
    m_savedColumns.Copy(columns);
    // The copy brings the tree item ids of when it was taken, and the outline tree has been rebuilt since:
    // the columns name no item until the tree is built again (this record's hint rebuilds it). Hints of
    // the same command dispatched before that one then find no parent item and rebuild it themselves.
    qmPlotweaveColumns& live = level->GetColumns();
    for (int i = 0; i < live.GetObjectCount(); i++)
        if (qmPlotweaveColumn* column = live.GetColumn(i))
            column->SetTreeItem(0);
    // The columns come from another moment, so their card lists are filled again from the cards
    // the level has now.
    level->GetColumns().FillCardLists(level);
    CommandStatesSetBothFlags();
    SendHint(qmRECORD_LEVEL_COLUMNS);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Tracks

bool qmPlotweaveCommandState::SwapTracks()
{
    // m_sheetB is the sheet in the document and m_sheetA the saved structure, owned by the record.
    // The tracks are rebuilt from the saved ones while the live card objects are carried over, so
    // other records can go on pointing at them.
    qmPlotweaveSheet* live = m_sheetB;
    if (!live)
        return true;
    if (!m_sheetA)
    {
        live->FixSelectedTrack();
        return true;
    }
    qmPlotweaveViewLink* view = GetView();
    wxWindow* canvas = view ? view->GetSheetCanvas(live) : nullptr;
    // The editors and the current card are let go before the tracks under them are replaced.
    if (qmPlotweaveCanvasLink* link = CommandStatesCanvasLink(canvas))
    {
        link->CloseCardEditors();
        link->SetCurrentCard(nullptr, false, false, false);
        m_document->SetFocusBlink(false);
    }
    // Taken before anything changes, since this copy is the structure that the opposite run will
    // restore.
    qmPlotweaveSheet* copy = new qmPlotweaveSheet(*live);
    for (int i = 0; i < live->GetLevelCount(); i++)
    {
        qmPlotweaveLevel* level = live->GetLevel(i);
        qmPlotweaveLevel* saved = m_sheetA->GetLevel(i);
        qmPlotweaveLevel* structure = copy->GetLevel(i);
        // The level is emptied first and its old tracks wait here. Those still in the vector after
        // the next loop have no counterpart in the saved structure.
        std::vector<qmPlotweaveTrack*> taken;
        while (qmPlotweaveTrack* track = level->GetTrack(0))
        {
            taken.push_back(track);
            level->RemoveTrack(track);
        }
        // With live tracks 1, 2, 3 and saved tracks 1, 3, 4, tracks 1 and 3 keep their live cards,
        // 4 gets its cards from the saved structure, and 2 remains in taken. If the saved sheet
        // lacks this level, the loop does not run and the level's old tracks disappear.
        while (qmPlotweaveTrack* savedTrack = saved ? saved->GetTrack(0) : nullptr)
        {
            qmPlotweaveTrack* track = new qmPlotweaveTrack(*savedTrack);
            qmPlotweaveTrack* survivor = nullptr;
            for (auto it = taken.begin(); it != taken.end(); ++it)
                if ((*it)->GetTrackId() == savedTrack->GetTrackId())
                {
                    survivor = *it;
                    taken.erase(it);
                    break;
                }
            // A track that survives keeps its card objects.
            (survivor ? survivor : savedTrack)->MoveCardsTo(track);
            // The old tracks are deleted only after their cards have moved. Deleting the saved
            // track is also what brings the next one to index 0.
            delete survivor;
            saved->DeleteTrack(savedTrack);
            level->AddTrack(track);
        }
        // The cards of tracks that disappear move into the saved structure.
        for (qmPlotweaveTrack* track : taken)
        {
            // The level must forget these cards while the track still lists them, because the move
            // below takes them out of it.
            for (qmPlotweaveCardList::compatibility_iterator c = track->GetCards().GetFirst(); c; c = c->GetNext())
                level->ForgetCard(c->GetData());
            // The copy was made from the live sheet before the change, so it has a track with this
            // id. Reverting takes the same card objects back from there.
            track->MoveCardsTo(CommandStatesFindTrackById(structure, track->GetTrackId()));
            delete track;
        }
        // Numbering waits until the level has its final set of tracks, and the columns are
        // recalculated after it.
        level->RenumberTracks();
        level->RecalcColumns(m_document);
        if (m_document->GetVisualProperties().GetCardOrderPolicy() == qmCARD_ORDER_TRACK)
            m_document->ReorderLevelCards(level);
    }
    // By now the saved sheet has given up its tracks for these levels. The copy replaces it, ready
    // for the next run.
    delete m_sheetA;
    m_sheetA = copy;
    MarkModified();
    CommandStatesSetBothFlags();
    live->FillColumnCardLists();
    // A canvas can only have come from the view, so view needs no test of its own in this block.
    // Without a canvas no hint is sent.
    if (qmPlotweaveCanvasLink* link = CommandStatesCanvasLink(canvas))
    {
        link->UpdateScrollbars();
        canvas->Refresh(true);
        view->RefreshSheetLabels(live);
        SendHint(qmRECORD_TRACKS_REPLACED);
    }
    live->FixSelectedTrack();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Sheets

bool qmPlotweaveCommandState::AddSheet()
{
    qmPlotweaveSheet* sheet = m_sheetA;
    if (!sheet)
        return true;
    qmPlotweaveViewLink* view = GetView();
    // The sheet is put into the list here only when there is no view or no window could be made
    // for it.
    if (!view || !view->AddSheetWindow(m_document, sheet))
        m_document->GetSheets().AddSheet(sheet);
    // The sheet now belongs to the document. Clearing m_sheetA keeps the destructor from deleting
    // it.
    m_sheetB = sheet;
    m_sheetA = nullptr;
    return true;
}

bool qmPlotweaveCommandState::RemoveSheet()
{
    qmPlotweaveSheet* sheet = m_sheetB;
    if (!sheet)
        return true;
    qmPlotweaveViewLink* view = GetView();
    if (view)
        view->RemoveSheet(m_document, sheet, false);
    // A sheet without a window stays in the document's list: the record owns it from now on.
    m_document->GetSheets().RemoveSheet(sheet, false);
    // The sheet is the record's again and is deleted with it unless AddSheet hands it back first.
    m_sheetA = sheet;
    m_sheetB = nullptr;
    return true;
}

bool qmPlotweaveCommandState::SwapStructureDefinition()
{
    if (!m_sheet || !m_savedDefinition)
        return true;
    // Exchanged by value, so the sheet keeps the same definition object and only its contents
    // change.
    qmStructureDefinition definition;
    definition.Copy(m_sheet->GetStructureDefinition());
    m_sheet->GetStructureDefinition().Copy(*m_savedDefinition);
    m_savedDefinition->Copy(definition);
    m_sheet->FillColumnCardLists();
    qmPlotweaveViewLink* view = GetView();
    // The level choice and the current level belong to the sheet on show; for another sheet only
    // the data changes.
    if (view && m_document->GetCurrentSheet() == m_sheet)
    {
        SendHint(qmRECORD_STRUCTURE_DEFINITION);
        view->UpdateLevelChoice(m_sheet);
        view->SetCurrentLevel(m_sheet->GetFirstLevel(), true, true);
        CommandStatesSetBothFlags();
    }
    m_sheet->FixSelectedTrack();
    return true;
}

bool qmPlotweaveCommandState::SwapSheetName()
{
    if (!m_sheet)
        return true;
    // The old name is needed after SetName, to find the links that use it. m_textC is overwritten
    // last, since it holds the new name until the links have been renamed.
    const wxString name = m_sheet->GetName();
    m_sheet->SetName(m_textC);
    m_document->RenameSheetInLinks(name, m_textC);
    m_textC = name;
    m_document->Modify(true);
    if (qmPlotweaveViewLink* view = GetView())
        view->UpdateSheetPageText(m_sheet);
    return true;
}

bool qmPlotweaveCommandState::SwapSheetContents()
{
    qmPlotweaveSheet* live = m_sheetB;
    if (!live || !m_sheetA)
        return true;
    qmPlotweaveViewLink* view = GetView();
    const bool current = view && m_document->GetCurrentSheet() == live;
    // The view lets go of its level before the levels change sheets, and gets the new first level
    // after the swap.
    if (current)
        view->SetCurrentLevel(nullptr, false, true);
    // The levels change sheets instead of being copied, so the card objects that earlier commands in the
    // history point at stay alive, and undoing brings back the very same objects.
    CommandStatesSwapSheets(live, m_sheetA);
    // The record now refers to the first level of the new contents, or to none if the sheet has
    // become empty. The hint below is built after this.
    m_levelNumber = live->GetFirstLevel() ? 0 : -1;
    if (current)
    {
        SendHint(qmRECORD_SHEET_CONTENTS);
        CommandStatesSetBothFlags();
        view->UpdateLevelChoice(live);
        view->SetCurrentLevel(live->GetFirstLevel(), false, true);
        view->RebuildOutlineTree();
    }
    live->FixSelectedTrack();
    live->FillColumnCardLists();
    MarkModified();
    return true;
}

bool qmPlotweaveCommandState::SwapDefaultAnnotations()
{
    if (!m_sheet || !m_savedAnnotations)
        return true;
    // The present titles are copied before they are replaced, then kept for the next run.
    const wxArrayString titles = m_sheet->GetDefaultAnnotations();
    m_sheet->SetDefaultAnnotations(*m_savedAnnotations);
    *m_savedAnnotations = titles;
    m_document->Modify(true);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The document

bool qmPlotweaveCommandState::NoteAction(const wxString& text, bool flag) const
{
    // An empty text means this direction has no action to report.
    if (!text.empty())
        qmGetPlotweaveServices().NoteAction(text, flag);
    return true;
}

bool qmPlotweaveCommandState::SwapProjectNotes()
{
    if (!m_savedNotes)
        return true;
    qmPlotweaveViewLink* view = GetView();
    // Text still in the pane goes into the project notes first, so it is part of what the record
    // saves. The pane is filled again after the swap.
    if (view)
        view->CommitProjectNotes();
    qmNotes notes(m_document->GetProjectNotes());
    m_document->GetProjectNotes().Copy(*m_savedNotes);
    m_savedNotes->Copy(notes);
    MarkModified();
    if (view)
        view->UpdateProjectNotesPane();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Pockets

namespace
{
// Each card's column is its place in the pocket, as the pockets dialog numbers them; only the cards from
// the node on can have moved.
void CommandStatesRenumberPocket(qmPlotweaveCardList::compatibility_iterator node, int index)
{
    // The index must be the place of the given node. After an insertion at 2 into a pocket of
    // five, the nodes from there on get 2, 3, 4 and 5. A null node, as after removing the last
    // card, changes nothing.
    for (; node; node = node->GetNext())
    {
        node->GetData()->SetColumn(index++);
        node->GetData()->SetRow(0);
    }
}

// The card's node in the pocket, searched from the end, where the records of one command put and take
// their cards.
qmPlotweaveCardList::compatibility_iterator CommandStatesFindPocketNode(qmPlotweaveTrack* pocket,
                                                                       const qmPlotweaveCard* card, int& index)
{
    // The index counts down together with the node, so it is the card's place when the node is
    // returned. If the card is not found it ends at -1 and the iterator is null.
    index = pocket->GetCardCount() - 1;
    for (qmPlotweaveCardList::compatibility_iterator node = pocket->GetCards().GetLast(); node;
         node = node->GetPrevious(), index--)
        if (node->GetData() == card)
            return node;
    return qmPlotweaveCardList::compatibility_iterator();
}
} // namespace

bool qmPlotweaveCommandState::InsertPocketCard()
{
    // The pocket is found by name at each run; if no pocket bears that name the record fails
    // without a change.
    qmPlotweaveTrack* pocket = m_document->GetPockets().FindTrackByName(m_textC);
    if (!pocket || !m_savedCard)
        return false;
    qmPlotweaveCardList& cards = pocket->GetCards();
    // The place is limited to the pocket's size: with 4 cards, 9 becomes 4 and the card is
    // appended, while -1 becomes 0. The sign is tested before the cast, which would turn a
    // negative number into a huge one and put the card last.
    const size_t index = m_integerC < 0 ? 0 : wxMin(size_t(m_integerC), cards.GetCount());
    qmPlotweaveCardList::compatibility_iterator node =
        index == cards.GetCount() ? cards.Append(m_savedCard) : cards.Insert(index, m_savedCard);
    // The pocket holds the card now, so the record gives up ownership.
    m_liveCard = m_savedCard;
    m_savedCard = nullptr;
    m_liveCard->SetSelected(false);
    CommandStatesRenumberPocket(node, int(index));
    MarkModified();
    return true;
}

bool qmPlotweaveCommandState::RemovePocketCard()
{
    qmPlotweaveTrack* pocket = m_document->GetPockets().FindTrackByName(m_textC);
    if (!pocket || !m_liveCard)
        return false;
    int index = -1;
    qmPlotweaveCardList::compatibility_iterator node = CommandStatesFindPocketNode(pocket, m_liveCard, index);
    if (!node)
        return false;
    // Put back where it was, whatever the record was made with.
    m_integerC = index;
    // The following node has to be read before Erase, which destroys this one. That card takes
    // over the freed place: after removing index 1 of four cards, the last two go from 2 and 3 to
    // 1 and 2.
    qmPlotweaveCardList::compatibility_iterator next = node->GetNext();
    pocket->GetCards().Erase(node);
    // Out of the pocket, the card belongs to the record until InsertPocketCard puts it back.
    m_savedCard = m_liveCard;
    m_liveCard = nullptr;
    CommandStatesRenumberPocket(next, index);
    MarkModified();
    return true;
}
