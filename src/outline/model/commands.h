// Undo and redo of outline edits. Every edit is one qmPlotweaveCommand holding an ordered list of change
// records (qmPlotweaveCommandState); Do applies them first to last, Undo reverts them last to first. Most
// records are swaps: applying exchanges the record's saved state with the live one, so applying again
// restores it. While records run they gather update notices (qmPlotweaveViewHint) that the view processes
// when the command has run. The document's qmPlotweaveCommandProcessor runs each command and then checks the
// column structure of the sheet the view shows.
//
// Ownership: a record owns its saved state (saved card, saved sheet, section, notes, structure definition,
// annotation titles, column set); whatever is in the document belongs to the document. Removing a card moves
// it from the document into the record, inserting moves it back, so the card objects survive Undo and Redo.
// A command owns its records and its pending hints.
#pragma once

#include "outline/model/outlinemodel.h"

#include <wx/cmdproc.h>

#include <unordered_map>
#include <vector>

class qmNotes;
class qmPlotweaveDocument;
class qmPlotweaveViewLink;
class qmPlotweaveCommand;

// Record kinds. 106-109, 112, 114, 116 and 127 are built by no operation: they change nothing.
enum
{
    qmRECORD_CARD_CHANGED = 100,
    qmRECORD_CARD_REMOVED = 101,
    qmRECORD_CARD_PASTED = 102,
    qmRECORD_CARD_INSERTED = 103,
    qmRECORD_COLUMNS_INSERTED = 104,
    qmRECORD_COLUMNS_DELETED = 105,
    qmRECORD_NOTE = 110,
    qmRECORD_TRACKS_REPLACED = 111,
    qmRECORD_COLUMN_LABEL = 113,
    qmRECORD_SECTION_MOVED = 115,
    qmRECORD_CARD_PROMOTED = 117,
    qmRECORD_CARD_CONTENTS = 118,
    qmRECORD_SHEET_ADDED = 119,
    qmRECORD_SHEET_DELETED = 120,
    qmRECORD_COLUMN_RANGES = 121,
    qmRECORD_STRUCTURE_DEFINITION = 122,
    qmRECORD_SHEET_NAME = 123,
    qmRECORD_SHEET_CONTENTS = 124,
    qmRECORD_PROJECT_NOTES = 125,
    qmRECORD_DEFAULT_ANNOTATIONS = 126,
    qmRECORD_LEVEL_COLUMNS = 128,
    // A card joins a pocket (the record holds it until applied) or leaves one (the record holds it once
    // applied). The pocket is found by name when the record runs, so a record whose pocket has been
    // deleted or renamed since stops the replay instead of touching another pocket.
    qmRECORD_POCKET_CARD_ADDED = 131,
    qmRECORD_POCKET_CARD_REMOVED = 132
};

// ---------------------------------------------------------------------------------------------------
// An update notice for the view: a record kind (or 0 for a full update), up to two cards, the sheet and
// level, and a flag word that carries a card's outline-tree item.

class qmPlotweaveViewHint : public wxObject
{
public:
    qmPlotweaveViewHint(int kind = 0, qmPlotweaveCard* card = nullptr, qmPlotweaveCard* secondCard = nullptr,
                        qmPlotweaveSheet* sheet = nullptr, qmPlotweaveLevel* level = nullptr)
        : m_kind(kind), m_card(card), m_secondCard(secondCard), m_sheet(sheet), m_level(level), m_flag(0)
    {
    }
    qmPlotweaveViewHint(const qmPlotweaveViewHint& hint) : wxObject() { Assign(hint); }
    qmPlotweaveViewHint& operator=(const qmPlotweaveViewHint& hint)
    {
        Assign(hint);
        return *this;
    }

    void Assign(const qmPlotweaveViewHint& hint);
    // Every word but the flag.
    bool IsEqual(const qmPlotweaveViewHint& hint) const;
    void Clear();
    // Kinds 0, 102, 104, 105, 111-116 and 121: the view rebuilds its whole outline tree for them.
    bool IsFullUpdate() const;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    void SetCard(qmPlotweaveCard* card) { m_card = card; }
    qmPlotweaveCard* GetSecondCard() const { return m_secondCard; }
    void SetSecondCard(qmPlotweaveCard* card) { m_secondCard = card; }
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    void SetSheet(qmPlotweaveSheet* sheet) { m_sheet = sheet; }
    qmPlotweaveLevel* GetLevel() const { return m_level; }
    void SetLevel(qmPlotweaveLevel* level) { m_level = level; }
    long GetFlag() const { return m_flag; }
    void SetFlag(long flag) { m_flag = flag; }

private:
    int m_kind;
    qmPlotweaveCard* m_card;
    qmPlotweaveCard* m_secondCard;
    qmPlotweaveSheet* m_sheet;
    qmPlotweaveLevel* m_level;
    long m_flag;
};

// An array owning copies of hints.
class qmPlotweaveViewHintArray
{
public:
    qmPlotweaveViewHintArray() = default;
    qmPlotweaveViewHintArray(const qmPlotweaveViewHintArray& hints) { Append(hints); }
    ~qmPlotweaveViewHintArray() { Clear(); }
    qmPlotweaveViewHintArray& operator=(const qmPlotweaveViewHintArray& hints);

    // Store n copies of the hint.
    void Add(const qmPlotweaveViewHint& hint, size_t n = 1);
    void Insert(const qmPlotweaveViewHint& hint, size_t index, size_t n = 1);
    // Deletes a range; nothing when the index is past the end.
    void RemoveAt(size_t index, size_t count = 1);
    void Clear();
    size_t GetCount() const { return m_hints.size(); }
    bool IsEmpty() const { return m_hints.empty(); }
    const qmPlotweaveViewHint& Item(size_t index) const { return *m_hints[index]; }
    const qmPlotweaveViewHint& operator[](size_t index) const { return Item(index); }

    // A full-update hint replaces every pending hint; any other hint is dropped while exactly one hint is
    // pending and that one is a full update.
    void AddHint(const qmPlotweaveViewHint& hint);
    // Hands the hints in order to the view, stopping after the first one it reports as handled in full.
    // When two hints would delete the same tree item the view gets one full update instead.
    void Dispatch(qmPlotweaveViewLink* view) const;

private:
    // Two moved or removed cards' hints name the same tree item.
    bool DeletesATreeItemTwice() const;
    void Append(const qmPlotweaveViewHintArray& hints);

    std::vector<qmPlotweaveViewHint*> m_hints;
};

// ---------------------------------------------------------------------------------------------------
// The (low, high) next-level ranges of one level's columns.

typedef std::vector<qmColumnRange> qmColumnRangeArray;

class qmPlotweaveRangeSnapshot
{
public:
    qmPlotweaveRangeSnapshot() = default;
    // Captures the columns' ranges when the set is not empty.
    qmPlotweaveRangeSnapshot(int levelNumber, const qmPlotweaveColumns& columns);

    // Replaces the pairs by the ranges of the columns in use, in column order.
    void Capture(const qmPlotweaveColumns& columns);
    // Writes pair i into column i, creating missing column objects first.
    void Restore(qmPlotweaveColumns& columns) const;
    void Assign(const qmPlotweaveRangeSnapshot& snapshot);

    // -1 when the snapshot holds nothing.
    int GetLevelNumber() const { return m_levelNumber; }
    void SetLevelNumber(int number) { m_levelNumber = number; }
    bool IsSet() const { return m_levelNumber != -1; }
    qmColumnRangeArray& GetRanges() { return m_ranges; }
    const qmColumnRangeArray& GetRanges() const { return m_ranges; }

private:
    int m_levelNumber = -1;
    qmColumnRangeArray m_ranges;
};

// ---------------------------------------------------------------------------------------------------
// One change record. The constructor forms take the payload of the kinds that use it:
//   (kind, saved card, live card)             100-103, 117, 118
//   (kind, text A, text B)                    110
//   (kind, integer A, integer B)              104, 105 (first or after column, count)
//   (kind, sheet A, sheet B)                  111, 119, 120, 124
//   (kind, saved section, live section)       115
//   (kind, text C, integer C)                 113 (other label, column), 123 (other sheet name)
//   (kind, saved structure definition)        122
//   (kind)                                    121 (fill the range snapshot), 125, 126, 128
//   (kind, card, pocket name, index)          131 (the card to add at the index), 132 (the pocket's card)
// The record takes ownership of the saved state it is given.

class qmPlotweaveCommandState : public wxObject
{
public:
    explicit qmPlotweaveCommandState(int kind = 0);
    qmPlotweaveCommandState(int kind, qmPlotweaveCard* savedCard, qmPlotweaveCard* liveCard);
    qmPlotweaveCommandState(int kind, const wxString& textA, const wxString& textB);
    qmPlotweaveCommandState(int kind, int integerA, int integerB);
    qmPlotweaveCommandState(int kind, qmPlotweaveSheet* sheetA, qmPlotweaveSheet* sheetB);
    qmPlotweaveCommandState(int kind, qmScriptSection* savedSection, qmScriptSection* liveSection);
    qmPlotweaveCommandState(int kind, const wxString& textC, int integerC);
    qmPlotweaveCommandState(int kind, qmStructureDefinition* savedDefinition);
    qmPlotweaveCommandState(int kind, qmPlotweaveCard* pocketCard, const wxString& pocketName, int index);
    ~qmPlotweaveCommandState() override;
    qmPlotweaveCommandState(const qmPlotweaveCommandState&) = delete;
    qmPlotweaveCommandState& operator=(const qmPlotweaveCommandState&) = delete;

    // Both return false when the change cannot be made; the replay then stops.
    bool Apply();
    bool Revert();
    bool ApplyAsKind(int kind);
    bool RevertAsKind(int kind);

    // Set by Apply and Revert when the canvas must be repainted or the level laid out again; the replay
    // clears them before each record and reads them after it.
    static bool GetRedraw();
    static void SetRedraw(bool redraw);
    static bool GetRelayout();
    static void SetRelayout(bool relayout);

    void SetSavedAnnotations(const wxArrayString& titles);
    void SetLevel(const qmPlotweaveLevel* level);

    qmPlotweaveCard* GetSavedCard() const { return m_savedCard; }
    qmPlotweaveCard* GetLiveCard() const { return m_liveCard; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    void SetDocument(qmPlotweaveDocument* document) { m_document = document; }
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    void SetSheet(qmPlotweaveSheet* sheet) { m_sheet = sheet; }
    int GetLevelNumber() const { return m_levelNumber; }
    void SetLevelNumber(int number) { m_levelNumber = number; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const wxString& GetTextA() const { return m_textA; }
    const wxString& GetTextB() const { return m_textB; }
    int GetIntegerA() const { return m_integerA; }
    int GetIntegerB() const { return m_integerB; }
    qmPlotweaveSheet* GetSheetA() const { return m_sheetA; }
    qmPlotweaveSheet* GetSheetB() const { return m_sheetB; }
    qmScriptSection* GetSavedSection() const { return m_savedSection; }
    qmScriptSection* GetLiveSection() const { return m_liveSection; }
    qmNotes* GetSavedNotes() const { return m_savedNotes; }
    // Takes ownership.
    void SetSavedNotes(qmNotes* notes);
    int GetIntegerC() const { return m_integerC; }
    const wxString& GetTextC() const { return m_textC; }
    bool GetAlreadyApplied() const { return m_alreadyApplied; }
    // Takes note of which of the fields the writer types straight into a card (summary, content, scene
    // fields) this record leaves as they are; a swap then keeps what the card holds in those fields, so
    // words typed after the command survive its undo and redo. Noted once, at the record's first replay.
    void NoteKeptTypedFields();
    void SetAlreadyApplied(bool applied) { m_alreadyApplied = applied; }
    qmPlotweaveCommand* GetCommand() const { return m_command; }
    void SetCommand(qmPlotweaveCommand* command) { m_command = command; }
    qmPlotweaveRangeSnapshot& GetRangeSnapshot() { return m_rangeSnapshot; }
    const qmPlotweaveRangeSnapshot& GetRangeSnapshot() const { return m_rangeSnapshot; }
    qmStructureDefinition* GetSavedDefinition() const { return m_savedDefinition; }
    wxArrayString* GetSavedAnnotations() const { return m_savedAnnotations; }
    qmPlotweaveColumns& GetSavedColumns() { return m_savedColumns; }
    // The record's document's first outline view, or null.
    qmPlotweaveViewLink* GetView() const;

private:
    // The level the record's sheet holds at the record's level number, or null.
    qmPlotweaveLevel* GetLevel() const;
    // The card canvas of the record's sheet, or null.
    wxWindow* GetSheetCanvas() const;
    void MarkModified() const;
    void SendHint(const qmPlotweaveViewHint& hint) const;
    void SendHint(int kind, qmPlotweaveCard* card = nullptr, qmPlotweaveCard* secondCard = nullptr,
                  bool withPlace = false, long flag = 0) const;
    // The live card takes the saved card's contents, keeping its tree item; the saved card becomes a copy of
    // what the live card held.
    void SwapCardContents();

    bool SwapCard();
    bool RemoveCard();
    bool InsertCard();
    bool ChangeColumns(bool inserting, bool undoing);
    bool NoteAction(const wxString& text, bool flag) const;
    bool SwapTracks();
    bool SwapColumnLabel();
    bool SwapSectionColumn();
    bool PromoteCard();
    bool SwapCardContentsRecord();
    bool AddSheet();
    bool RemoveSheet();
    bool SwapRanges();
    bool SwapStructureDefinition();
    bool SwapSheetName();
    bool SwapSheetContents();
    bool SwapProjectNotes();
    bool SwapDefaultAnnotations();
    bool SwapLevelColumns();
    bool InsertPocketCard();
    bool RemovePocketCard();

    qmPlotweaveCard* m_savedCard = nullptr;
    qmPlotweaveCard* m_liveCard = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveSheet* m_sheet = nullptr;
    int m_levelNumber = -1;
    int m_kind = 0;
    wxString m_textA;
    wxString m_textB;
    int m_integerA = 0;
    int m_integerB = 0;
    qmPlotweaveSheet* m_sheetA = nullptr;
    qmPlotweaveSheet* m_sheetB = nullptr;
    qmScriptSection* m_savedSection = nullptr;
    qmScriptSection* m_liveSection = nullptr;
    qmNotes* m_savedNotes = nullptr;
    int m_integerC = 0;
    wxString m_textC;
    bool m_alreadyApplied = false;
    // The typed fields a card swap keeps (bits of the file's own enumeration), or -1 until noted.
    int m_keptTypedFields = -1;
    qmPlotweaveCommand* m_command = nullptr;
    qmPlotweaveRangeSnapshot m_rangeSnapshot;
    qmStructureDefinition* m_savedDefinition = nullptr;
    wxArrayString* m_savedAnnotations = nullptr;
    qmPlotweaveColumns m_savedColumns;
};

// ---------------------------------------------------------------------------------------------------
// A named, undoable outline edit made of change records.

class qmPlotweaveCommand : public wxCommand
{
public:
    // The level may be null (level number -1), the sheet too for edits of the whole document.
    qmPlotweaveCommand(const wxString& name, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                       qmPlotweaveLevel* level);
    ~qmPlotweaveCommand() override;

    // Append or prepend a record (ownership passes), stamping it with the command's document and itself, and
    // with the command's sheet and level number when asked.
    void AddState(qmPlotweaveCommandState* state, bool withSheetAndLevel = true);
    void PrependState(qmPlotweaveCommandState* state, bool withSheetAndLevel = true);
    // Moves every record to the other command, marking them already applied when asked.
    void TransferStates(qmPlotweaveCommand* command, bool alreadyApplied);
    // Appends the live cards of card-change records whose card would be drawn elsewhere afterwards.
    bool CollectMovedCards(qmPlotweaveCardList& cards) const;

    bool Do() override;
    bool Undo() override;

    qmPlotweaveDocument* GetDocument() const { return m_document; }
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    int GetLevelNumber() const { return m_levelNumber; }
    void SetLevelNumber(int number) { m_levelNumber = number; }
    qmPlotweaveLevel* GetLevel() const;
    const std::vector<qmPlotweaveCommandState*>& GetStates() const { return m_states; }
    qmPlotweaveViewHintArray& GetPendingHints() { return m_hints; }

private:
    void Stamp(qmPlotweaveCommandState* state, bool withSheetAndLevel);
    bool Replay(bool forward);
    // What a replay does after the change: layout, repaint, hints, tree selection, status.
    void UpdateViewsAfterReplay(bool redraw, bool relayout);

    qmPlotweaveDocument* m_document;
    qmPlotweaveSheet* m_sheet;
    int m_levelNumber;
    std::vector<qmPlotweaveCommandState*> m_states;
    qmPlotweaveViewHintArray m_hints;
};

// ---------------------------------------------------------------------------------------------------
// The card-contents records of a link clean-up, one per card, found by card id. Records already in the
// command can be made known, so that a card is cleaned by one record however many removals reach it.

class qmLinkCleanupRecords
{
public:
    qmLinkCleanupRecords() = default;
    ~qmLinkCleanupRecords();
    qmLinkCleanupRecords(const qmLinkCleanupRecords&) = delete;
    qmLinkCleanupRecords& operator=(const qmLinkCleanupRecords&) = delete;

    qmPlotweaveCommandState* Find(int cardId) const;
    // A new record, owned until taken.
    void Add(qmPlotweaveCommandState* state);
    // A record that stays where it is (in a command); only found.
    void AddExisting(qmPlotweaveCommandState* state);
    // Hands over the new records in the order they were added.
    std::vector<qmPlotweaveCommandState*> TakeNew();
    size_t GetNewCount() const { return m_new.size(); }

private:
    std::unordered_map<int, qmPlotweaveCommandState*> m_byCardId;
    std::vector<qmPlotweaveCommandState*> m_new;
};

// ---------------------------------------------------------------------------------------------------
// The document's command processor: unlimited history; after every command it checks the column structure
// of the sheet the view shows and offers to repair it.

class qmPlotweaveCommandProcessor : public wxCommandProcessor
{
public:
    explicit qmPlotweaveCommandProcessor(qmPlotweaveDocument* document)
        : wxCommandProcessor(-1), m_document(document)
    {
    }

    bool Submit(wxCommand* command, bool storeIt = true) override;

    // The text shown when the check fails: the check's messages, the command's name, the sheet's name and
    // every level's column ranges.
    static wxString MakeIntegrityReport(const qmPlotweaveSheet* sheet, const wxString& messages,
                                        const wxString& commandName);

private:
    void CheckSheetAfterCommand(qmPlotweaveSheet* sheet, const wxString& commandName);
    // The outline tree, the canvas and its labels brought up to date after a repair.
    void ShowRepairedSheet(qmPlotweaveSheet* sheet);

    qmPlotweaveDocument* m_document;
};

// ---------------------------------------------------------------------------------------------------
// Text edits of many cards made outside the command system (Replace All, the corrections of a spelling
// check) as one undoable command. Each card is remembered before its first change; Submit hands the
// document one command, already applied, holding the change of every remembered card whose words differ.
// Undoing and redoing it reload the card editor panes, which would otherwise still show the other words.

class qmCardTextEdit
{
public:
    explicit qmCardTextEdit(qmPlotweaveDocument* document) : m_document(document) {}
    ~qmCardTextEdit();
    qmCardTextEdit(const qmCardTextEdit&) = delete;
    qmCardTextEdit& operator=(const qmCardTextEdit&) = delete;

    // Keeps a copy of the card as it is now; a card already remembered keeps its first copy.
    void Remember(qmPlotweaveCard* card);
    bool IsRemembered(const qmPlotweaveCard* card) const;
    // The command, named so for the Undo menu; false when no remembered card changed (nothing is
    // submitted then).
    bool Submit(const wxString& name);

    // Summary, content and annotations (titles and texts) are the same.
    static bool HaveSameWords(const qmPlotweaveCard& a, const qmPlotweaveCard& b);

private:
    qmPlotweaveDocument* m_document;
    // (copy before the first change, live card) in the order they were remembered.
    std::vector<std::pair<qmPlotweaveCard*, qmPlotweaveCard*>> m_cards;
    std::unordered_map<const qmPlotweaveCard*, size_t> m_index;
};
