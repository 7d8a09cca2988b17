// The outline document: a project of sheets with its pockets, project notes, tags, appearance and style
// sheets, and the tag search state.
//
// The document is the only owner of its sheets, pockets and style sheets; deleting it deletes them all.
// A new document holds one sheet named "Main Sheet" with one level, no columns and no tracks, until its
// structure is set up. The current sheet, level and card are held by the document's first view (see
// qmPlotweaveViewLink); without such a view they are null and every call to the view does nothing.
#pragma once

#include "outline/model/cardlinks.h"
#include "outline/model/cardtags.h"
#include "outline/model/componentselection.h"
#include "fdx/document.h"
#include "outline/model/notes.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "toolhost/plotweavevisualproperties.h"
#include "recorddb/database.h"

#include <wx/docview.h>

#include <utility>
#include <vector>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class qmProjectFileReading;
class wbViewEvent;
class qmProjectRecordReader;
class qmProjectRecordWriter;
struct qmProjectFileCounts;

// Tag search modes.
enum
{
    qmTAG_SEARCH_ALL = 1,
    qmTAG_SEARCH_MATCH_ALL = 2,
    qmTAG_SEARCH_MATCH_ANY = 4,
    qmTAG_SEARCH_MATCH_NONE = 8,
    qmTAG_SEARCH_TEXT = 16
};

// Makes the record database back end of a new document (the outline's own back end, which a higher
// subsystem installs); without a factory, or when it answers null, the facade has no back end.
using qmPlotweaveDatabaseFactory = wbDatabaseInterface* (*)(qmPlotweaveDocument* document);
// Installs the factory; returns the previous one.
qmPlotweaveDatabaseFactory qmSetPlotweaveDatabaseFactory(qmPlotweaveDatabaseFactory factory);

// Commands and card editing.
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class qmPlotweaveCommand;
class qmPlotweaveCommandState;
class qmPlotweaveRangeSnapshot;
class qmLinkCleanupRecords;

class qmPlotweaveDocument : public wxDocument
{
public:
    qmPlotweaveDocument();
    ~qmPlotweaveDocument() override;

    // ---- Structure
    qmPlotweaveSheets& GetSheets() { return m_sheets; }
    const qmPlotweaveSheets& GetSheets() const { return m_sheets; }
    qmPlotweaveLevel& GetPockets() { return m_pockets; }
    // Appends "Main Sheet" when there is no sheet, then sets the first level's column count to 0.
    void EnsureMainSheet();
    void ClearTreeItemIds();
    void ClearOutlineTreeItems() { ClearTreeItemIds(); }
    qmPlotweaveCard* FindCardById(int id) const { return m_sheets.FindCardById(id); }
    // SyncLevelsWithStructure on the first sheet; true without a sheet.
    bool SyncFirstSheet(bool addFirstCard);
    // Moves the cards right of column `after` by count (inserting), or deletes those in the count columns
    // after it and moves the rest back (deleting); references to deleted cards are dropped first.
    void ShiftCardColumns(qmPlotweaveLevel* level, int after, int count, bool deleting);

    // ---- Grid geometry
    // The setting "Misc/ShowMasterTrack".
    static bool ShowMasterTrack();
    void RecalcLevel(qmPlotweaveLevel* level);
    void RecalcAllLevels();
    void ApplyTagSearch(qmPlotweaveLevel* level);
    // The centre line of the track row (or, with master, of the master track).
    int CalcTrackY(const qmPlotweaveLevel* level, int row, bool master) const;
    int GetSubcolumnX(const qmPlotweaveLevel* level, int column, int subcolumn) const;
    // (W + 14) times the subcolumns for a column in use, -1 otherwise.
    int GetColumnWidth(const qmPlotweaveLevel* level, int column) const;
    int GetColumnEdgeX(const qmPlotweaveLevel* level, int column, bool right) const;
    // The column boundary nearest to x, as an insertion position; 0 beyond the last column.
    int FindColumnAtX(const qmPlotweaveLevel* level, int x) const;
    qmPlotweaveTrack* GetLevelTrack(const qmPlotweaveLevel* level, int index) const;
    // A bit set of qmGRID_HIT_...; row is a track index (or the number of shown tracks below the last).
    int HitTest(const qmPlotweaveLevel* level, const wxPoint& point, int& row, int& column, bool strict,
                int margin) const;
    qmPlotweaveCard* GetCardAt(const qmPlotweaveLevel* level, int row, int column, bool anyTrack) const;
    bool CanMoveCardsBy(const qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int columnOffset,
                        int rowOffset) const;

    // ---- Content
    // Plain content to rich-text XML; the modified flag becomes whether any card changed.
    bool ConvertContentToRichText();
    // With use-highlighting on, rich content to marked plain text; false at once when it is off.
    bool ConvertContentToPlainText();

    // ---- The view
    // The first view's outline side, or null.
    qmPlotweaveViewLink* GetViewLink() const;
    wxWindow* GetFrame() const;
    // The hint the document passes its views when they must bring everything up to date (after opening,
    // and after creating without a path): the views bind the document's tables and sheet pages then.
    static wxObject* GetFullUpdateHint();
    qmPlotweaveSheet* GetCurrentSheet() const;
    qmPlotweaveLevel* GetCurrentLevel() const;
    bool HasSelectedCards() const;

    // ---- Refresh and location details
    void SetPendingRefresh(bool pending);
    void AddUsedLocationDetail(const wxString& detail);

    // ---- Card order, selection and copying
    void SetCardSelected(qmPlotweaveLevel* level, qmPlotweaveCard* card, bool selected);
    // The card (when given) first, then, when it is selected, the rest of the level's selection.
    void GetSelectionWithCard(qmPlotweaveLevel* level, qmPlotweaveCard* card, qmPlotweaveCardList& cards) const;
    void GetCardsToDrag(qmPlotweaveLevel* level, qmPlotweaveCard* card, qmPlotweaveCardList& cards) const
    {
        GetSelectionWithCard(level, card, cards);
    }
    // The smallest and largest column and row of the cards; (100000, 0) for an empty list.
    void GetCardListBounds(const qmPlotweaveCardList& cards, int& minColumn, int& maxColumn, int& minRow,
                           int& maxRow) const;
    // True when every card's row plus the offset lies in 0..lastRow; minRow gets the smallest row (1000
    // for an empty list).
    bool CanMoveCardRowsBy(const qmPlotweaveCardList& cards, int rowOffset, int lastRow, int& minRow) const;
    // Orders one column's cards (in the column's card list order) into the empty output list, setting
    // their subcolumns by the card order policy.
    void OrderColumnCards(const qmPlotweaveCardList& cards, qmPlotweaveCardList& ordered) const;
    void ReorderColumnCards(qmPlotweaveLevel* level, int column, bool refresh);
    void ReorderLevelCards(qmPlotweaveLevel* level);
    void ReorderSheetCards(qmPlotweaveSheet* sheet);

    // ---- Commands (commands.cpp, columncommands.cpp)
    // A new qmPlotweaveCommandProcessor with unlimited history.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // Submits to the document's command processor (made on first use); the processor's result.
    bool SubmitCommand(qmPlotweaveCommand* command, bool storeIt = true);
    // For an edit made directly on a card: one card-contents record (the previous copy passes to it).
    bool SubmitCardChange(qmPlotweaveLevel* level, qmPlotweaveCard* card, qmPlotweaveCard* previous,
                          const wxString& name, bool alreadyApplied);
    // Inserts count new columns after the column (cards to the right move along); deletes count columns from
    // the first (their cards are deleted, later cards move back). Both true.
    bool InsertColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int after, int count, bool refresh);
    bool DeleteColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first, int count, bool refresh);
    // Records moving the level's script sections at or after the column (column 0 excepted) by the shift.
    void AddSectionShiftRecords(qmPlotweaveLevel* level, qmPlotweaveCommand* command, int fromColumn, int shift);

    // ---- Column command builders (columncommands.cpp)
    // The records that carry a column insertion or deletion through the column structure of the sheet.
    bool CalcParentRangesAfterInsert(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int at, int count,
                                     qmPlotweaveRangeSnapshot& snapshot);
    bool CalcParentRangesAfterDelete(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first, int count,
                                     qmPlotweaveRangeSnapshot& snapshot, int& firstEmptied, int& emptiedCount);
    bool AddChildColumnsForInsert(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int after, int count,
                                  qmPlotweaveCommand* command);
    bool InsertColumnsForCommand(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int after, int count,
                                 qmPlotweaveCommand* command)
    {
        return AddChildColumnsForInsert(sheet, level, after, count, command);
    }
    bool AddInsertedColumnRangeRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int index,
                                       int firstChildColumn, qmPlotweaveCommand* command);
    bool SplitSectionForCommand(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int index, int firstChildColumn,
                                qmPlotweaveCommand* command)
    {
        return AddInsertedColumnRangeRecords(sheet, level, index, firstChildColumn, command);
    }
    bool AddKeepChildrenRangeRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int column,
                                     qmPlotweaveCommand* command);
    bool AddMergeRangesRecord(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int first, int count,
                              qmPlotweaveCommand* command);
    bool AddDeleteColumnsRecords(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveCommand* command,
                                 int first, int count, bool removeCards);
    bool SubmitDeleteColumns(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveCommand* command,
                             int first, int count);
    bool DeleteColumnsWithCommand(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, qmPlotweaveCommand* command,
                                  int first, int count)
    {
        return SubmitDeleteColumns(sheet, level, command, first, count);
    }
    // The column insertion record for the level with the child and parent range records that keep the
    // structure whole; the insertion record.
    qmPlotweaveCommandState* AddColumnInsertionRecords(qmPlotweaveCommand* command, qmPlotweaveLevel* level,
                                                       int after, int count);

    // ---- Card editing and the card clipboard (cardediting.cpp)
    bool MoveCard(qmPlotweaveLevel* sourceLevel, qmPlotweaveLevel* targetLevel, qmPlotweaveCard* card, int row,
                  int column, bool keepRow, bool newColumn);
    bool MoveCards(qmPlotweaveLevel* level, qmPlotweaveCard* referenceCard, const qmPlotweaveCardList& cards, int row,
                   int column, int insertionColumn, bool keepRows, int columnsToInsert);
    bool PasteCardList(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column, int columnOffset,
                       int rowOffset, int columnsToInsert);
    bool PasteCardList(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column, int columnOffset,
                       int rowOffset, int columnsToInsert, qmPlotweaveCommand* followUp);
    // Finds where the cards go (column -1: at the focus card, else under the mouse) and pastes them; false
    // when no position was found.
    bool PasteCardListAt(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column, int row,
                         bool singleTrackSource, bool newIds);
    // The same, with the records of a follow-up change (a command used only as their holder) run after the
    // pasted cards' in the one command, so that undo takes both back together. The holder is always deleted;
    // its records are dropped when nothing is pasted.
    bool PasteCardListAt(qmPlotweaveLevel* level, const qmPlotweaveCardList& cards, int column, int row,
                         bool singleTrackSource, bool newIds, qmPlotweaveCommand* followUp);
    // Pastes from whichever was copied to last: the card clipboard or the pinboard's notes.
    bool PasteCards(qmPlotweaveLevel* level, int column, int row);
    void CutCards(qmPlotweaveLevel* level);
    // Copies the card, or the level's selected cards when none is given, to the card clipboard.
    void CopyCards(qmPlotweaveLevel* level, qmPlotweaveCard* card);
    void CutCardsToClipboard(qmPlotweaveLevel* level);
    // Adds the records that remove the links to removed cards and sheets.
    bool AttachCardStatesToCommand(const qmPlotweaveCardList& removedCards, const wxArrayString& removedSheetNames,
                                   qmPlotweaveCommand* command);
    void CollectLinkCleanups(const qmPlotweaveCardList& removedCards, const wxArrayString& removedSheetNames,
                             qmLinkCleanupRecords& records);
    void AddLinkCleanupRecord(qmPlotweaveLevel* level, qmLinkCleanupRecords& records, qmPlotweaveCard* card,
                              const qmCardLink& link);
    bool PlaceCard(qmPlotweaveLevel* level, qmPlotweaveCard* card, int row, int column, bool refresh);
    bool CanPaste() const;

    // ---- Card navigation (navigation.cpp)
    // The nearest card in a direction: 1 up, 2 down, 3 right, 4 left (grid steps, wrapping at the grid's end
    // only with wrap), 7 previous and 8 next in reading order; null for other directions or when none is found.
    // Without a card, the first card row by row.
    qmPlotweaveCard* FindAdjacentCard(qmPlotweaveLevel* level, qmPlotweaveCard* card, int direction, bool wrap) const;
    // Appends every card that FindAdjacentCard finds walking rightwards without wrap from the level's first card,
    // in that order (shown tracks row by row, the card each shown column's cell holds), in one pass over the
    // cards. Holds while cards' rows are their tracks' positions, as renumbering keeps them.
    void GetCardsRowByRow(const qmPlotweaveLevel* level, qmPlotweaveCardList& cards) const;
    // The same cards into a vector, which a caller listing levels again and again can reuse.
    void GetCardsRowByRow(const qmPlotweaveLevel* level, std::vector<qmPlotweaveCard*>& cards) const;
    // Only those of them that are among the given cards (sorted by address): a search lists the few cards
    // that may hold its text, instead of every card of a large outline, in fresh memory, each time.
    void GetCardsRowByRow(const qmPlotweaveLevel* level, std::vector<qmPlotweaveCard*>& cards,
                          const std::vector<const qmPlotweaveCard*>& among) const;
    // In reading order from the card; with sameSection only through columns of the card's script section.
    qmPlotweaveCard* FindNextCardInSequence(qmPlotweaveLevel* level, qmPlotweaveCard* card, bool sameSection) const;
    qmPlotweaveCard* FindPreviousCardInSequence(qmPlotweaveLevel* level, qmPlotweaveCard* card,
                                                bool sameSection) const;
    qmPlotweaveCard* GetFirstCardOfLevel(qmPlotweaveLevel* level) const;
    qmPlotweaveCard* GetLastCardOfLevel(qmPlotweaveLevel* level) const;
    // Appends the cards of the columns from the section's up to the following section's (or the last column).
    void GetSectionCards(qmPlotweaveLevel* level, qmScriptSection* section, qmScriptSection* following,
                         qmPlotweaveCardList& cards) const;
    // The first column of a track that holds none of its cards (see the flags); true with the row and column.
    bool FindFreeCell(qmPlotweaveLevel* level, int minimumX, int& row, int& column, bool xLimit, bool oneRow,
                      bool fromColumn) const;
    int GetColumnCards(qmPlotweaveLevel* level, int column, qmPlotweaveCardList& cards) const;
    // Appends the column's cards in reading order (by subcolumn), changing nothing.
    void GetReadingOrderCards(const qmPlotweaveLevel* level, int column, qmPlotweaveCardList& cards) const;
    void EditCardInCanvas(qmPlotweaveLevel* level, qmPlotweaveCard* card);

    // ---- Component selection and import (componentselection.cpp, import.cpp)
    // The print selection: the parts of the project that printing covers.
    qmPlotweaveComponentSelection& GetComponentSelection() { return m_printSelection; }
    const qmPlotweaveComponentSelection& GetComponentSelection() const { return m_printSelection; }
    // Takes over the selected parts of the source; with replace, the style sheet, project notes and first sheet
    // are replaced rather than merged. True.
    bool ImportCards(qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection, bool replace);
    // Reads the file (an outline project, a Final Draft XML or a text file) into a document of its own and imports
    // from it; false, with nothing changed, when the file is missing or cannot be read.
    bool ImportCardsFromFile(const wxString& path, const qmPlotweaveComponentSelection& selection, bool replace);

    // ---- Notes, pictures and icons
    qmNotes& GetProjectNotes() { return m_projectNotes; }
    const qmNotes& GetProjectNotes() const { return m_projectNotes; }
    void SetProjectNote(const wxString& title, const wxString& text);
    int FindProjectNote(const wxString& title) const;
    bool DeleteProjectNote(int index);
    bool SaveProjectNoteImages(const wxString& folder) const;
    void GetProjectNoteImageFileNames(const wxString& folder, wxArrayString& names) const;
    bool SaveCardImages(const wxString& folder) const;
    void GetCardImageFileNames(const wxString& folder, wxArrayString& names) const;
    void ClearNoteBitmaps();
    void ClearImageNoteBitmaps() { ClearNoteBitmaps(); }
    // Copies the picture file of every icon in use into the folder; false when a copy failed.
    bool CopyTagIconFiles(const wxString& folder) const;
    bool SaveTagIcons(const wxString& folder) const { return CopyTagIconFiles(folder); }
    // Appends the paths CopyTagIconFiles would write, copying nothing.
    void GetTagIconFileNames(const wxString& folder, wxArrayString& names) const;

    // ---- Appearance and style sheets
    qmPlotweaveVisualProperties& GetVisualProperties() { return m_visualProperties; }
    const qmPlotweaveVisualProperties& GetVisualProperties() const { return m_visualProperties; }
    // The project's own style sheet.
    wxRichTextStyleSheet* GetOwnStyleSheet() const { return m_styleSheet; }
    // Replaces the own style sheet (ownership passes; null leaves none).
    void SetOwnStyleSheet(wxRichTextStyleSheet* styleSheet);
    // The effective style sheet: own styles plus those of the report template named by "Misc/ReportStyle".
    wxRichTextStyleSheet* GetStyleSheet();
    void BuildStyleSheet(wxRichTextStyleSheet* templateStyleSheet);
    // Adds copies of the source's paragraph, then list, then character styles whose names the sheet lacks among
    // the styles of their kind.
    static void AddMissingStyles(wxRichTextStyleSheet& sheet, wxRichTextStyleSheet& source);
    void UpdateDisplayStyleSheet();
    wxRichTextStyleSheet* GetDisplayStyleSheet();
    void InvalidateCardStyles();
    void PurgeUnusedAutomaticStyles();

    // ---- Tags and tag search
    qmCardTagList& GetCardTags()
    {
        m_searchRevision++;
        return m_cardTags;
    }
    const qmCardTagList& GetCardTags() const { return m_cardTags; }
    int GetTagSearchMode() const { return m_tagSearchMode; }
    void SetTagSearchMode(int mode)
    {
        m_tagSearchMode = mode;
        m_searchRevision++;
    }
    int GetTagSearchOptions() const { return m_tagSearchOptions; }
    void SetTagSearchOptions(int options)
    {
        m_tagSearchOptions = options;
        m_searchRevision++;
    }
    const wxString& GetTagSearchText() const { return m_tagSearchText; }
    void SetTagSearchText(const wxString& text)
    {
        m_tagSearchText = text;
        m_searchRevision++;
    }
    const wxArrayString& GetActiveTags() const { return m_activeTags; }
    void SetActiveTags(const wxArrayString& tags)
    {
        m_activeTags = tags;
        m_searchRevision++;
    }
    // Advances with every change of the search state or the tag list, so cards know their kept match is old.
    unsigned long GetSearchRevision() const { return m_searchRevision; }

    // ---- Other members
    qmPlotweaveCard* GetContextCard() const { return m_contextCard; }
    void SetContextCard(qmPlotweaveCard* card) { m_contextCard = card; }
    int GetContextColumn() const { return m_contextColumn; }
    void SetContextColumn(int column) { m_contextColumn = column; }
    int GetContextLevel() const { return m_contextLevel; }
    void SetContextLevel(int level) { m_contextLevel = level; }
    bool GetContextFlag() const { return m_contextFlag; }
    void SetContextFlag(bool flag) { m_contextFlag = flag; }
    bool IsRefreshPending() const { return m_refreshPending; }
    long GetRefreshRequestTime() const { return m_refreshRequestTime; }
    long GetAutoSaveTime() const { return m_autoSaveTime; }
    void SetAutoSaveTime(long time) { m_autoSaveTime = time; }
    const wxString& GetAutoSavePath() const { return m_autoSavePath; }
    void SetAutoSavePath(const wxString& path) { m_autoSavePath = path; }
    bool GetFocusBlink() const { return m_focusBlink; }
    void SetFocusBlink(bool blink) { m_focusBlink = blink; }
    const wxArrayString& GetUsedLocationDetails() const { return m_usedLocationDetails; }
    bool GetUseHighlighting() const { return m_useHighlighting; }
    void SetUseHighlighting(bool use) { m_useHighlighting = use; }
    // The project's card content is screenplay text: it is read as a script and shown highlighted. The
    // screenplay imports switch this on, and the writer turns it on or off with the Formatting page's
    // highlighting box; the content editor lays the script elements' appearance over its styles only then.
    bool IsScreenplayProject() const { return m_useHighlighting; }
    bool GetAutoFormatScript() const { return m_autoFormatScript; }
    void SetAutoFormatScript(bool format) { m_autoFormatScript = format; }
    bool GetReduceStyleDimensions() const { return m_reduceStyleDimensions; }
    void SetReduceStyleDimensions(bool reduce) { m_reduceStyleDimensions = reduce; }
    int GetStyleDimensionScale() const { return m_styleDimensionScale; }
    void SetStyleDimensionScale(int percent) { m_styleDimensionScale = percent; }
    bool GetUseHtmlInContent() const { return m_useHtmlInContent; }
    void SetUseHtmlInContent(bool use) { m_useHtmlInContent = use; }
    int GetCurrentColumn() const { return m_currentColumn; }
    void SetCurrentColumn(int column) { m_currentColumn = column; }
    bool IsCacheValid() const { return m_cacheValid; }
    void SetCacheValid(bool valid) { m_cacheValid = valid; }
    const wxString& GetCacheReport() const { return m_cachedReport; }
    // Keeps the report template's name; the cached texts are no longer current when it changes.
    void SetCacheReport(const wxString& report)
    {
        if (report != m_cachedReport)
            m_cacheValid = false;
        m_cachedReport = report;
    }
    double GetFileVersion() const { return m_fileVersion; }
    void SetFileVersion(double version) { m_fileVersion = version; }
    bool GetShowNavigator() const { return m_showNavigator; }
    void SetShowNavigator(bool show) { m_showNavigator = show; }
    FDXDocument& GetScreenplayDocument() { return m_screenplayDocument; }

    // ---- Tables, schemas and project properties
    qmObjectsTable& GetCharactersTable() { return m_characters; }
    const qmObjectsTable& GetCharactersTable() const { return m_characters; }
    qmObjectsTable& GetLocationsTable() { return m_locations; }
    const qmObjectsTable& GetLocationsTable() const { return m_locations; }
    qmObjectsTable& GetStoryTable() { return m_story; }
    const qmObjectsTable& GetStoryTable() const { return m_story; }
    qmObjectsTableManager& GetCustomTables() { return m_customTables; }
    const qmObjectsTableManager& GetCustomTables() const { return m_customTables; }
    qmCardTypes& GetCardTypes() { return m_cardTypes; }
    wbSchemas& GetSchemas() { return m_schemas; }
    const wbSchemas& GetSchemas() const { return m_schemas; }
    wbSchema* FindSchema(const wxString& name) const { return m_schemas.FindSchema(name); }
    // The record database; its back end is installed through qmSetPlotweaveDatabaseFactory.
    wbDatabase& GetDatabase() { return m_database; }
    // The story record: the Story table's first record, or null.
    qmObjectWithProperties* GetStoryRecord() const { return m_story.GetFirstRecord(); }

    // Appends the schemas of the Characters, Locations and Story tables to the document's schemas.
    void CreateDefaultSchemas();
    // Appends "Characters", "Locations" and "Story" (each when the schema name is empty or equal), then the
    // custom tables of that schema (all for an empty name).
    void GetTableNames(wxArrayString& names, const wxString& schemaName) const;
    qmObjectsTable* GetTable(const wxString& name);
    static bool IsBuiltInTableName(const wxString& name);
    static wxString GetCharacterName(const qmObjectWithProperties* record);
    static wxString GetCharacterLastName(const qmObjectWithProperties* record);
    static wxString GetCharacterFullName(const qmObjectWithProperties* record);
    static wxString GetLocationName(const qmObjectWithProperties* record);
    static wxString GetStoryName(const qmObjectWithProperties* record);
    // Splits at the first blank; false (nothing added) when a character of that first name exists.
    bool AddCharacterByName(const wxString& fullName);
    // Parallel arrays of the characters' names, then of card players who are no character.
    void GetCharacterNames(wxArrayString& names, wxArrayString& lastNames, wxArrayString& fullNames) const;
    // Whether the text names a character (case ignored; whole names first, then, when allowed, names
    // containing the text). matched, when given, gets the text, or after a partial match the name in
    // lower case. An empty text never matches.
    bool MatchCharacterName(const wxString& text, bool allowPartial, wxString* matched = nullptr) const;
    bool IsCharacterCue(const wxString& text, bool allowPartial, wxString* matched = nullptr) const
    {
        return MatchCharacterName(text, allowPartial, matched);
    }

    wxString GetProjectName() const { return GetStoryProperty("project-name"); }
    // The project as window titles and the outline tree name it: the project name; for a project that has
    // none (one made with New Project), the file's name without folder and extension, else the document's
    // title. Never empty for a document the program shows.
    wxString GetDisplayName() const;
    // Links name the sheet they lead to: when a sheet is renamed, the links of every card (pockets too)
    // that name it follow, so that they still lead there and show the name the writer sees.
    void RenameSheetInLinks(const wxString& oldName, const wxString& newName);
    void SetProjectName(const wxString& text) { SetStoryProperty("project-name", text); }
    wxString GetProjectDescription() const { return GetStoryProperty("project-description"); }
    void SetProjectDescription(const wxString& text) { SetStoryProperty("project-description", text); }
    wxString GetProjectCopyright() const { return GetStoryProperty("project-copyright"); }
    void SetProjectCopyright(const wxString& text) { SetStoryProperty("project-copyright", text); }
    wxString GetProjectAuthor() const { return GetStoryProperty("project-author"); }
    void SetProjectAuthor(const wxString& text) { SetStoryProperty("project-author", text); }
    wxString GetProjectAuthorAddress() const { return GetStoryProperty("project-author-address"); }
    void SetProjectAuthorAddress(const wxString& text) { SetStoryProperty("project-author-address", text); }

    // The header of a record form: the window's colour, then the record's title by its table. The text is
    // left unchanged for a custom table whose key value is empty or that has no schema.
    void MakeRecordHeaderHtml(wxString& html, const wxString& tableName, wbRecordSet* recordSet,
                              wxWindow* formWindow);
    // The form's request for its header (wbEVT_VIEW_HEADER_HTML): fills the event's text.
    void MakeRecordHeaderHtml(wbViewEvent& event);
    void OnRecordViewEvent(wbViewEvent& event) { MakeRecordHeaderHtml(event); }
    // Word and duration totals of the level's columns up to the card's, and of the row among them.
    void GetRunningTotals(qmPlotweaveLevel* level, qmPlotweaveCard* card, int row, int& levelWords,
                          int& trackWords, int& levelDuration, int& trackDuration);

    // ---- Sheet, level, track and card records of the project file
    // Writes the first count tracks of the level with their cards.
    bool WriteTracks(int count, qmPlotweaveLevel* level, wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Appends count tracks read with their cards to the level; false at the first record that cannot be
    // read (what was read stays).
    bool ReadTracks(int count, qmPlotweaveLevel* level, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool codePage);
    bool WriteSheets(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Reads count sheet entries, the first into the first sheet; selectedTrack other than -1 becomes every
    // sheet's selected track.
    bool ReadSheets(int count, int selectedTrack, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool codePage);

    // ---- The project file
    // Writes the whole file from the format tag on; false when a write failed.
    bool SaveToStream(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Reads the whole file into this freshly prepared document. False at the first record that cannot be
    // read, with everything read before it kept; a file of an older layout is converted.
    bool LoadFromStream(wxInputStream& stream, wxDataInputStream& dataStream, bool codePage);

    // ---- Life: preparing, creating, opening, saving, autosaving and closing
    // Prepares the command processor, the database and the default schemas, and for a new document
    // (wxDOC_NEW) its first contents.
    bool InitNewContents(long flags);
    // Cancelling the new-project dialogs makes the creation fail.
    bool OnCreate(const wxString& path, long flags) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const wxString& path) override;
    // By the lower-cased extension: "fdx" imports Final Draft, "txt" imports text, anything else is a
    // project file. A project file that is damaged opens with what was read, says so, and is then saved
    // only under a name the writer chooses.
    bool LoadFile(const wxString& path);
    // Whether opening the file converts it into a new project (a text or Final Draft file) rather than
    // reading a project file.
    static bool IsConversionSource(const wxString& path);
    // For a project file written by a newer version: asks the writer over parent whether to open it anyway.
    // True when it is not such a file or the writer said yes; the next read of that file then opens it
    // without asking again. Asked before the open project closes, so a no leaves that project open.
    static bool ConfirmNewerVersion(const wxString& path, wxWindow* parent);
    // A project named as a Final Draft file is written as a screenplay, which keeps the scenes' text but
    // not tags, links, annotations outside the text, project notes or the cards of upper levels: when the
    // project holds any of these, the writer is asked first whether to save it as a Plotweave project
    // instead (once; keeping the Final Draft file is remembered until the project is closed).
    bool Save() override;
    // What a screenplay file cannot keep of this project, one line each; empty when it keeps everything.
    wxArrayString GetWhatScreenplayCannotKeep() const;
    // Adds the chosen kind's extension to a name typed without one (a bare name is not known as a
    // project when it is opened or recovered later).
    bool SaveAs() override;
    bool OnSaveDocument(const wxString& path) override;
    // Writes the project file through a temporary file beside the path; with keepBackup the previous file
    // stays as path + ".bak". False (the file at the path untouched) when anything failed.
    bool SaveFileSafely(const wxString& path, bool keepBackup);
    // The file name with "-autosave" before the extension, which is always "pvk"; empty without a file name.
    wxString GetAutoSaveFileName() const;
    // The same for any project path.
    static wxString AutoSaveFileNameFor(const wxString& projectPath);
    // Writes the autosave file; with record, notes it for recovery after a crash.
    bool AutoSave(bool record);
    // Whether the idle caller should autosave now ("Misc/AutoSave", modified, interval passed).
    bool IsAutoSaveDue() const;
    bool OnCloseDocument() override;
    void OnChangeFilename(bool notifyViews) override;
    // Empties the sheets, the built-in tables and the command history; notes, tags, pockets, custom
    // tables, schemas and options stay.
    bool DeleteContents() override;
    // Registers a document an import made with the template's manager and gives it its view. On failure
    // (no template or manager, the open project would not close, no view) the document is deleted.
    bool RegisterNewDocument(wxDocTemplate* docTemplate);
    // A new project whose questions (the wizard or the sheet properties) are answered before the open
    // project closes, then registered in its place. Null, with the open project left as it was, when the
    // writer cancels the questions or keeps the open project.
    static qmPlotweaveDocument* CreateNewBeforeClosing(wxDocTemplate* docTemplate);
    // Whether the file opened was damaged (and so must not be saved over without asking).
    bool IsLoadedDamaged() const { return m_loadedDamaged; }

    // Whether the records now read are those of the binary stream: only while a project file below
    // version 2 is read into the document.
    bool IsReadingBinaryRecords() const;

private:
    // The new-project questions, then the first levels worked out and a file name from the project's
    // name; false when the writer cancelled them.
    bool AskNewProjectQuestions();
    void ShowLastLevelOfViewSheet();
    void BringContentToChosenForm();
    bool ImportTextFile(const wxString& path);
    bool LoadProjectFile(const wxString& path);
    // Tells the writer which cards hold rich content too deeply nested to be read (a damaged file).
    void ReportTooDeepContent(const wxString& path);
    void FinishSave(const wxString& path);
    // Removes the autosave file and its recovery record.
    void ForgetAutoSave();
    // Keeps the files of the outline documents open now in the store (without this one when it is
    // leaving), for the notice after an abnormal end.
    void KeepOpenDocumentsRecord(bool leaving);
    bool WriteDocumentBlock(qmProjectRecordWriter& writer);
    // The names of the schemas the file stores, each once, in list order.
    void GetStoredSchemaNames(wxArrayString& names) const;
    bool ReadProjectSections(qmProjectRecordReader& reader);
    bool ReadDocumentBlock(qmProjectRecordReader& reader, qmProjectFileCounts& counts);
    bool ReadOldColumns(qmProjectRecordReader& reader, long columnCount, long sectionCount);
    // Script sections of an older file become the columns of a new top level.
    void ConvertOldLayout();
    bool ReadStoredSchemas(qmProjectRecordReader& reader, long count);
    bool ReadCustomTables(qmProjectRecordReader& reader, long count);
    bool ReadLevel(qmPlotweaveLevel* level, qmProjectRecordReader& reader);
    wxString GetStoryProperty(const wxString& name) const;
    void SetStoryProperty(const wxString& name, const wxString& text);

private:
    // The copy and paste menu commands and their enabling (cardediting.cpp).
    void OnCopy(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnUpdateClear(wxUpdateUIEvent& event);
    // Whether Paste would take the pinboard's notes rather than the card clipboard.
    bool IsPinboardPasteSource() const;
    // Steps of ImportCards (import.cpp).
    void ImportStyleSheet(const qmPlotweaveDocument* source, bool replace);
    void ImportSheets(const qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection, bool replace);
    void ImportTables(qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection, bool replace);
    // The cards of one column, direction 7 or 8 (navigation.cpp).
    qmPlotweaveCard* FindInReadingOrder(const qmPlotweaveLevel* level, const qmPlotweaveCard* card, bool forward,
                                        bool sameSection) const;

    qmPlotweaveComponentSelection m_printSelection;

    // Calls fn(sheet, level, track, card) for every card of every sheet in order.
    template <typename Visit>
    void ForEachCard(Visit visit) const;
    // The (source, target) pairs of the icon files in use, each target once.
    void CollectTagIconCopies(const wxString& folder, std::vector<std::pair<wxString, wxString>>& copies) const;

    qmPlotweaveSheets m_sheets;
    qmPlotweaveLevel m_pockets;
    qmPlotweaveCard* m_contextCard;
    int m_contextColumn;
    int m_contextLevel;
    bool m_contextFlag;
    bool m_refreshPending;
    long m_refreshRequestTime;
    long m_autoSaveTime;
    wxString m_autoSavePath;
    qmPlotweaveVisualProperties m_visualProperties;
    qmNotes m_projectNotes;
    bool m_focusBlink;
    wxArrayString m_usedLocationDetails;
    qmCardTagList m_cardTags;
    bool m_useHighlighting;
    bool m_autoFormatScript;
    bool m_reduceStyleDimensions;
    int m_styleDimensionScale;
    bool m_useHtmlInContent;
    int m_currentColumn;
    int m_tagSearchMode;
    int m_tagSearchOptions;
    wxString m_tagSearchText;
    wxArrayString m_activeTags;
    bool m_cacheValid;
    wxString m_cachedReport;
    double m_fileVersion;
    bool m_showNavigator;
    wxRichTextStyleSheet* m_styleSheet;
    wxRichTextStyleSheet* m_effectiveStyleSheet;
    wxRichTextStyleSheet* m_displayStyleSheet;
    FDXDocument m_screenplayDocument;
    unsigned long m_searchRevision = 1;
    qmObjectsTable m_characters;
    qmObjectsTable m_locations;
    qmObjectsTable m_story;
    qmObjectsTableManager m_customTables;
    qmCardTypes m_cardTypes;
    wbSchemas m_schemas;
    wbDatabase m_database;
    // While a project file is read: the card ids read so far, over all sheets and pockets.
    qmProjectFileReading* m_reading = nullptr;
    bool m_loadedDamaged = false;
    bool m_screenplayLossAccepted = false;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveDocument);
    wxDECLARE_EVENT_TABLE();
};

template <typename Visit>
void qmPlotweaveDocument::ForEachCard(Visit visit) const
{
    for (qmPlotweaveSheetList::compatibility_iterator s = m_sheets.GetSheets().GetFirst(); s; s = s->GetNext())
        for (qmPlotweaveLevelList::compatibility_iterator l = s->GetData()->GetLevels().GetFirst(); l; l = l->GetNext())
            for (qmPlotweaveTrackList::compatibility_iterator t = l->GetData()->GetTracks().GetFirst(); t;
                 t = t->GetNext())
                for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                     c = c->GetNext())
                    visit(s->GetData(), l->GetData(), t->GetData(), c->GetData());
}
