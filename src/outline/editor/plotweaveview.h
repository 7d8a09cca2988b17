// The outline document's view: binds an open outline project to the outline tool's window of a main
// window and keeps the sheet pages, the outline tree, the level control, the panes and the status text in
// step with the document.
//
// Contract:
// - The view owns no model data. It keeps the current sheet, the current level (always a level of the
//   current sheet while both are set) and the card open in the editor panes; the canvas sets and clears
//   the edited card.
// - Pending pane edits go into the document through CommitCardEdits (before commands and reports) and
//   CommitAllEdits (before saving); callers need not know which panes exist.
// - Every operation checks the pointers it needs and does nothing (false, null) without them; none
//   reports an error to the user.
// - Closing the view (OnClose) removes every sheet page it added and leaves the main sheet page, captioned
//   "Main Story" again, so no page is left pointing at a sheet that is gone.
#pragma once

#include "outline/cards/cardviewseam.h"
#include "outline/model/services.h"
#include "outline/reports/dialogue.h"

#include <wx/docview.h>
#include <wx/dynarray.h>
#include <wx/treebase.h>

class WXDLLIMPEXP_FWD_CORE wxStatusBar;
class wbDataEvent;
class qmPlotweaveComponentSelection;
class wbTableViewContainerSimple;
class qmPlotweaveTrack;
class qmMainFrame;
class qmPlotweaveDocument;
class qmPlotweaveEditorWindow;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveColumn;
class qmPlotweaveContainerWindow;
class qmPlotweaveWindow;
class qmPlotweaveWindows;
class qmPlotweaveTreeViewWindow;
class qmProjectNotesContainerWindow;
class qmCardEditorAnnotationTab;

// Generation flags of the report pane by "Misc/ReportScope": 1 the current sheet, 2 the current level,
// anything else the whole project.
int qmReportPaneFlagsForScope(long scope);

class qmPlotweaveView : public wxView, public qmPlotweaveViewLink, public qmCardViewSeamTarget
{
public:
    qmPlotweaveView();
    ~qmPlotweaveView() override = default;

    // ---- wxView
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnClosingDocument() override;
    void OnChangeFilename() override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow = true) override;

    // ---- State
    qmPlotweaveDocument* GetPlotweaveDocument() const;
    qmMainFrame* GetMainFrame() const { return m_mainFrame; }
    qmPlotweaveWindow* GetOutlineWindow() const { return m_outlineWindow; }
    // The outline window's set, or null without an outline window.
    qmPlotweaveWindows* GetWindows() const;
    qmPlotweaveCard* GetEditedCard() const { return m_editedCard; }
    void SetEditedCard(qmPlotweaveCard* card) { m_editedCard = card; }
    qmDialogue& GetDialogue() { return m_dialogue; }

    // Flags and times the card editor panes set while the user types.
    bool IsScriptDirty() const { return m_scriptDirty; }
    void SetScriptDirty(bool dirty) override { m_scriptDirty = dirty; }
    long GetLastContentEditTime() const { return m_lastContentEdit; }
    void SetLastContentEditTime(long seconds) override { m_lastContentEdit = seconds; }
    bool IsContentChanged() const override { return m_contentChanged; }
    void SetContentChanged(bool changed) override { m_contentChanged = changed; }
    bool IsCardDisplayStale() const { return m_cardDisplayStale; }
    void SetCardDisplayStale(bool stale) { m_cardDisplayStale = stale; }
    void SetCardDisplayStale(bool stale, wxLongLong milliseconds) override
    {
        m_cardDisplayStale = stale;
        m_lastCardTextChange = milliseconds;
    }
    wxLongLong GetLastCardTextChange() const { return m_lastCardTextChange; }
    void SetLastCardTextChange(wxLongLong milliseconds) { m_lastCardTextChange = milliseconds; }

    // ---- Levels and sheets
    bool SetCurrentLevel(qmPlotweaveLevel* level, bool force, bool select) override;
    void SetCurrentSheet(qmPlotweaveSheet* sheet);
    qmPlotweaveSheet* AddSheetWindow(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet) override;
    bool RemoveSheetWindow(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, bool deleteSheet);
    void AddMissingSheetWindows();
    void RefreshLevelChoice(qmPlotweaveSheet* sheet);
    qmPlotweaveEditorWindow* GetCurrentEditorWindow() const;
    int GetSelectedTrack() const;

    // ---- Committing pane edits
    bool CommitCardEdits(bool clearAnnotations);
    bool CommitAllEdits();
    bool CommitProjectNotes() override;
    bool CommitAnnotations(bool clear);
    bool ResetAnnotationPane(bool clear) override { return CommitAnnotations(clear); }
    bool LoadCardAnnotations(qmPlotweaveCard* card);
    bool ShowCardAnnotations(qmPlotweaveCard* card) override { return LoadCardAnnotations(card); }
    // The annotation tab reloads the card's notes when it shows the card (after an undo swapped them).
    void RefreshCardEditorPanes(qmPlotweaveCard* card) override;
    void UpdateCardEditorTags(qmPlotweaveCard* card) override;
    // The window set's project notes pane and the active pane set's annotation tab, or null.
    qmProjectNotesContainerWindow* GetProjectNotesPane() const;
    qmCardEditorAnnotationTab* GetAnnotationTab() const;

    // ---- Panes
    bool UpdateProjectNotesPane() override;
    void UpdateReportPane();
    // "<HTML><HEAD></HEAD><BODY><PRE>" + the text with "&", "<" and ">" escaped + "</PRE></BODY></HTML>".
    static wxString WrapTextAsHtml(const wxString& text);
    void ApplyTemplateStyleSheet() override;
    void UpdateStatusText() override;
    // "Level %d: %d visible %s, %d hidden %s" for the level (one-based), with "card" for exactly one.
    static wxString FormatStatusText(int levelIndex, int shown, int hidden);
    wxWindow* GetContentWindow() const;
    wxWindow* GetCardEditorCtrl() const { return GetContentWindow(); }
    void ShowFloatingCardEditor();
    void OpenFloatingCardEditor() { ShowFloatingCardEditor(); }
    // Closes the floating card editor when it is open, else opens it.
    void ToggleFloatingCardEditor();
    void ShowFindDialog(wxWindow* parent, bool replace);
    void InvalidateScript() override;
    void UpdateScriptFromContent() override;
    wxWindow* GetNavigator() const;
    void ShowNavigator(bool show);
    // The spelling check over the cards of the level in view, from the edited card on, with the spelling
    // dialog over parent (outlinespellcheck.cpp).
    void CheckSpelling(wxWindow* parent);

    // ---- Outline tree
    void RebuildOutlineTree() override;
    void ClearOutlineTree();
    void UpdateCardTreeItem(qmPlotweaveCard* card) override;
    bool UpdateOutlineTreeForHint(const qmPlotweaveViewHint& hint) override;
    void SelectCardInTree(qmPlotweaveCard* card) override;
    void EnableTreeSelectionHandling(bool enable) override;

    // ---- Card, column and section commands (viewcommands.cpp; bound by qmBindPlotweaveCardCommands)
    // Each returns true when it submitted its command (or, for selections, changed the selection).
    // A new card at track (-1: from the first) and column (-1: none asked for), filled from the template
    // card when one is given; a column is inserted when the cell search leaves no room.
    bool NewCard(int track, int column, qmPlotweaveCard* templateCard = nullptr);
    // A card a command just made (a new card, a new sheet's first card) becomes the canvas's current card and
    // opens with the keys in its editor, docked or floating: the writer's next keys are its words.
    void OpenNewCardForTyping(qmPlotweaveEditorWindow* canvas, qmPlotweaveCard* card);
    // The same with the track capped at the level's last track.
    bool NewCardAt(int track, int column, qmPlotweaveCard* templateCard = nullptr);
    // At the current card's cell, else the sheet's selected track; the current project note's selected
    // text becomes the summary.
    bool NewCardAtCurrentPosition();
    bool DeleteCurrentCard();
    // The context card one place up in its column.
    bool PromoteCard();
    // Mode 0 the track's cards, 1 those in columns up to the column, 2 those from the column on.
    bool SelectTrackCards(int column, int track, int mode);
    bool SelectAllCards();
    // Count new columns after column `after` of the level (null: the current level); they join the
    // section that follows unless joinPreceding is set.
    bool InsertColumns(int after, int count, qmPlotweaveLevel* level = nullptr, bool joinPreceding = false);
    // Deletes count columns from `first`; refuses, with a message, to delete a level's only column.
    bool DeleteColumns(int first, int count, qmPlotweaveLevel* level = nullptr);
    bool InsertSectionBreak();
    bool DeleteSection();

    // ---- The model's side (qmPlotweaveViewLink)
    qmPlotweaveSheet* GetCurrentSheet() const override { return m_currentSheet; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return m_currentLevel; }
    qmPlotweaveCard* GetCurrentCard() const override { return m_editedCard; }
    wxWindow* GetViewFrame() const override;
    wxWindow* GetSheetCanvas(qmPlotweaveSheet* sheet) const override;
    wxWindow* GetCurrentCanvas() const override;
    wxRichTextBuffer* GetCardEditorBuffer() const override;
    bool SelectSheetPage(qmPlotweaveSheet* sheet) override;
    void RefreshSheetLabels(qmPlotweaveSheet* sheet) override;
    void ForgetCard(qmPlotweaveCard* card) override;
    void UpdateLevelChoice(qmPlotweaveSheet* sheet) override { RefreshLevelChoice(sheet); }
    void UpdateSheetPageText(qmPlotweaveSheet* sheet) override;
    bool RemoveSheet(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, bool deleteSheet) override
    {
        return RemoveSheetWindow(document, sheet, deleteSheet);
    }
    void CommitCardEdits() override { CommitCardEdits(false); }

    // ---- The card editor panes' side (qmCardViewSeamTarget)
    bool HasInPlaceEditor() const override;
    void RemoveInPlaceEditor() override;
    void ApplyPlotweaveFonts() override;
    wxString GetSelectedEditorPaneName() const override;
    bool ShowPane(int paneNumber) override;
    wxMenu* BuildTagMenu() override;

    void OnDatabaseChanged(wbDataEvent& event);

    // ---- Exports and printing (outlineexports.cpp). Each answers false (or an empty path) without a
    // document; messages are shown as the commands need them.
    // The Export command's work: the file dialog (or the wizard) and the file written by kind. The path
    // written; empty when nothing was written or the wizard ran.
    wxString ExportReport(int flags);
    // The project as an OpenDocument text file at the path; the old file stays unless the new one is whole.
    bool ExportOdt(const wxString& path);
    bool ExportOpenDocument(const wxString& path) { return ExportOdt(path); }
    // A help book (or compiled help) at the path, asked for when empty.
    bool ExportHelpBook(const wxString& path, wxWindow* parent, bool compiled, int flags);
    void ShowReportInBrowser();
    bool CopyReportToClipboard();
    // Prints or previews the report of the selection, restricted to the cards when ids are given.
    bool PrintReport(bool preview, const qmPlotweaveComponentSelection& selection,
                     const wxArrayInt* cardIds = nullptr);
    // Binds the export and printing commands to this view; called once by the constructor.
    void BindExportCommands();
    // ---- Sheets, pockets, tags, tables, tools (sheetcommands.cpp, tablecommands.cpp)
    // The command handlers are bound by qmBindPlotweaveSheetCommands when the view is made.
    void NewSheet();
    void DeleteCurrentSheet();
    void DuplicateSheet(const wxString& name);
    void ShowSheetProperties();
    void EditCurrentSheetProperties();
    void ShowPockets();
    void InsertFromPocket();
    void MoveCardsToPocket();
    // The pocket for cards to move: the only one, else the writer's choice; null without one or on cancel.
    qmPlotweaveTrack* ChoosePocket();
    void ShowTagsMenu();
    void EditCardTags(int tagIndex);
    void ClearCardTags();
    void ToggleNavigator();
    void ShowProjectProperties();
    void ImportOutlineFile();
    void ImportFromOutlineFile() { ImportOutlineFile(); }
    // Character names from the screenplay cues of every card; false when the writer declined.
    bool ExtractScriptInformation();
    bool DeleteTable(wbTableViewContainerSimple* container, const wxString& tableName, bool ask, bool askAboutSchema);
    bool DeleteSchema(const wxString& schemaName, bool silent);
    void EditTableSchema(wbTableViewContainerSimple* container);
    void ManageTablesAndSchemas();

    void OnNewSheet(wxCommandEvent& event);
    void OnDeleteSheet(wxCommandEvent& event);
    void OnDuplicateSheet(wxCommandEvent& event);
    void OnSheetProperties(wxCommandEvent& event);
    void OnPockets(wxCommandEvent& event);
    void OnInsertFromPocket(wxCommandEvent& event);
    void OnMoveToPocket(wxCommandEvent& event);
    void OnTagMenu(wxCommandEvent& event);
    void OnEditCardTag(wxCommandEvent& event);
    void OnClearCardTags(wxCommandEvent& event);
    void OnEditSchema(wxCommandEvent& event);
    void OnDeleteTable(wxCommandEvent& event);
    void OnManageTables(wxCommandEvent& event);
    void OnToggleNavigator(wxCommandEvent& event);
    void OnLevelChoice(wxCommandEvent& event);
    void OnProjectProperties(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnMailProject(wxCommandEvent& event);
    void OnExtractScriptInformation(wxCommandEvent& event);
    void OnUpdateNewSheet(wxUpdateUIEvent& event);
    void OnUpdateDeleteSheet(wxUpdateUIEvent& event);
    void OnUpdateMoveToPocket(wxUpdateUIEvent& event);
    void OnUpdateTag(wxUpdateUIEvent& event);
    void OnUpdateImport(wxUpdateUIEvent& event);
    void OnUpdateMailProject(wxUpdateUIEvent& event);
    void OnUpdateNavigator(wxUpdateUIEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);

private:
    qmMainFrame* ChooseMainFrame() const;
    // A new sheet page in the sheets notebook showing the sheet on its canvas (not yet added as a page).
    qmPlotweaveContainerWindow* CreateSheetContainer(qmPlotweaveSheet* sheet);
    void BindTablePanes(qmPlotweaveDocument* document);
    void ResetStandardTablePanes();
    // Unbinds every table pane and this view from the document's database, which may go before the panes.
    void LetTablePanesGo();
    void CountLevelCards(const qmPlotweaveLevel* level, int& shown, int& hidden) const;
    void AddColumnToOutlineTree(const wxTreeItemId& parent, qmPlotweaveLevel* level, int column);
    wxString MakeCardTreeLabel(qmPlotweaveLevel* level, qmPlotweaveCard* card) const;
    bool InsertCardTreeItem(const qmPlotweaveViewHint& hint, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level);
    qmPlotweaveTreeViewWindow* GetOutlineTree() const;

    bool m_scriptDirty = false;
    long m_lastContentEdit = 0;
    bool m_contentChanged = false;
    bool m_cardDisplayStale = false;
    wxLongLong m_lastCardTextChange = 0;
    qmMainFrame* m_mainFrame = nullptr;
    qmPlotweaveWindow* m_outlineWindow = nullptr;
    qmDialogue m_dialogue;
    qmPlotweaveCard* m_editedCard = nullptr;
    qmPlotweaveSheet* m_currentSheet = nullptr;
    qmPlotweaveLevel* m_currentLevel = nullptr;
    bool m_listeningToDatabase = false;
    // Whether the document's closing notice came: a view deleted without it (an open that failed after
    // the view was made) empties the shared windows when it closes.
    bool m_closingNoticeSeen = false;

    // Export and printing command handlers (outlineexports.cpp).
    void OnExportCommand(wxCommandEvent& event);
    void OnExportOdtCommand(wxCommandEvent& event);
    void OnShowReportInBrowserCommand(wxCommandEvent& event);
    void OnCopyReportCommand(wxCommandEvent& event);
    void OnPrintCommand(wxCommandEvent& event);
    void OnPrintThisCommand(wxCommandEvent& event);
    void OnPageSetupCommand(wxCommandEvent& event);
    void OnUpdateExportCommand(wxUpdateUIEvent& event);
    // The card ids Print This prints: the edited card, then the current level's selected cards, each once.
    wxArrayInt GetPrintThisCardIds() const;
    // The outline window's top-level parent: the parent of the exports' dialogs and messages.
    wxWindow* GetExportDialogParent() const;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveView);
};
