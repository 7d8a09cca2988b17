/*
 * Ties one open outline document to the windows that show it: sheet tabs and canvas, outline tree,
 * card panes, table panes, report and status bar. The current sheet, the current level and the
 * edited card are the state its methods share, and a change of level goes through SetCurrentLevel,
 * which passes it on to the panes. OnCreate attaches the view to a main frame, OnUpdate fills the
 * panes, and OnClosingDocument and OnClose detach them again, since the windows live longer than
 * the view. What is typed in the panes reaches the document through the Commit methods, which must
 * run before the cards are read.
 */
#include "outline/editor/plotweaveview.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/text/textescapes.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/viewcommands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/report.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardproperties.h"
#include "outline/reports/reportwindow.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/playerstab.h"
#include "outline/cards/projectnotespane.h"
#include "outline/cards/tagsearchpane.h"
#include <wx/richtext/richtextctrl.h>
#include "recorddb/datacommand.h"
#include "recorddb/database.h"
#include "recorddb/tablecontroller.h"
#include "outline/editor/sheetcommands.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/statusbr.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveView, wxView);

qmPlotweaveView::qmPlotweaveView()
{
    // The view is its own event handler: database events reach it only after OnUpdate has
    // registered it with the document's database, and LetTablePanesGo must take it off again
    // before the view goes.
    Bind(wbEVT_DATA, &qmPlotweaveView::OnDatabaseChanged, this);
    qmBindPlotweaveCardCommands(*this);
    BindExportCommands();
    qmBindPlotweaveSheetCommands(*this);
}

namespace
{
// BindTablePanes pairs these names by index with GetStandardTablePane, so the order here must
// follow the order of the panes. The loops over the standard panes count to 3 on their own; a
// fourth name needs them changed too.
const wxChar* const kViewStandardTables[3] = {wxT("Characters"), wxT("Locations"), wxT("Story")};

// The 16 x 16 picture on the sheet tabs.
wxBitmap ViewSheetPicture()
{
    return wxArtProvider::GetBitmap(wxART_HELP_BOOK, wxART_OTHER, wxSize(16, 16));
}

// The setting is read at each call, so a changed scope takes effect with the next report.
// SetCurrentLevel treats a value above 0 as a report that depends on the level shown.
long ViewReportScope()
{
    return qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/ReportScope"), 0);
}

// Puts the page into the report window and brings the card's heading ("card<id>" anchor) into sight.
void ShowViewReportPage(wxHtmlWindow* reportWindow, const wxString& page, const qmPlotweaveCard* card)
{
    if (!reportWindow)
        return;
    reportWindow->SetPage(page);
    // The page must be set before the scrolling, as the anchors exist only in the new page. A
    // plain HTML window has no ScrollToCard and is sent to the anchor instead: card 42 loads
    // "#card42". With no card it stays at the top.
    if (auto* window = dynamic_cast<qmPlotweaveReportWindow*>(reportWindow))
        window->ScrollToCard(card);
    // A location that is an anchor alone scrolls the page already shown instead of loading another.
    else if (card)
        reportWindow->LoadPage(wxString::Format(wxT("#card%d"), card->GetCardId()));
}
} // namespace

int qmReportPaneFlagsForScope(long scope)
{
    // All scopes share 0x30; scope 1 adds 0x200 and scope 2 adds 0x400. A setting outside 1 and 2,
    // negative ones included, falls back to the plain 0x30.
    switch (scope)
    {
    case 1: return 0x230;
    case 2: return 0x430;
    default: return 0x30;
    }
}

// ---------------------------------------------------------------------------------------------------
// State

qmPlotweaveDocument* qmPlotweaveView::GetPlotweaveDocument() const
{
    // Null without a document and also for a document of another class, so callers test the result
    // rather than GetDocument.
    return dynamic_cast<qmPlotweaveDocument*>(GetDocument());
}

qmPlotweaveWindows* qmPlotweaveView::GetWindows() const
{
    // The outline window is known only between OnCreate and OnClose. Outside that span the result
    // is null, which is why each method here checks it before reaching for a pane.
    return m_outlineWindow ? &m_outlineWindow->GetWindows() : nullptr;
}

wxWindow* qmPlotweaveView::GetViewFrame() const
{
    return GetFrame();
}

qmPlotweaveEditorWindow* qmPlotweaveView::GetCurrentEditorWindow() const
{
    // This canvas is found through the page of the current sheet, while GetCurrentCanvas asks the
    // windows which canvas is current. The two can differ, for instance after OnClosingDocument
    // has dropped the sheet but the window still has its canvas.
    if (!m_currentSheet || !m_currentSheet->GetPageWindow())
        return nullptr;
    return m_currentSheet->GetPageWindow()->GetEditorWindow();
}

wxWindow* qmPlotweaveView::GetSheetCanvas(qmPlotweaveSheet* sheet) const
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows ? windows->GetSheetEditorWindow(sheet) : nullptr;
}

wxWindow* qmPlotweaveView::GetCurrentCanvas() const
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows ? windows->GetCurrentEditorWindow() : nullptr;
}

wxRichTextBuffer* qmPlotweaveView::GetCardEditorBuffer() const
{
    // The card being typed in draws what its Content pane holds now, not what was last written back to it
    // (the card on the sheet stayed a keystroke behind the words typed).
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    wxRichTextCtrl* content = panes ? panes->GetContentCtrl() : nullptr;
    // The buffer counts only while the pane shows the edited card itself and is not in the middle
    // of loading one; at other moments its text may belong to another card. The buffer stays the
    // property of the control and must not be kept by the caller.
    if (!content || !m_editedCard || panes->GetCard() != m_editedCard || qmPlotweaveEditWindows::IsLoadingCard())
        return nullptr;
    return &content->GetBuffer();
}

bool qmPlotweaveView::SelectSheetPage(qmPlotweaveSheet* sheet)
{
    return m_outlineWindow && m_outlineWindow->SelectSheetPage(sheet);
}

void qmPlotweaveView::RefreshSheetLabels(qmPlotweaveSheet* sheet)
{
    qmPlotweaveWindows* windows = GetWindows();
    if (qmPlotweaveTracksLabelWindow* labels = windows ? windows->GetSheetLabelWindow(sheet) : nullptr)
        labels->Refresh();
}

void qmPlotweaveView::ForgetCard(qmPlotweaveCard* card)
{
    // Only the address is compared, never the card's content. Without this a removed card would
    // stay behind in m_editedCard and the next CommitCardEdits would write to it.
    if (card && card == m_editedCard)
        m_editedCard = nullptr;
}

void qmPlotweaveView::UpdateSheetPageText(qmPlotweaveSheet* sheet)
{
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    // FindPage fills in the notebook and the index, and both may be used only when it returns
    // true. The sheet is tested first because its page window is read in the same condition.
    if (windows && sheet && windows->FindPage(sheet->GetPageWindow(), notebook, index))
        notebook->SetPageText(index, sheet->GetName());
    // The links shown name sheets, and the rename reached them in the model.
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    qmCardPropertiesTab* properties = panes ? panes->GetPropertiesTab() : nullptr;
    if (properties && properties->GetLinksPage())
        properties->GetLinksPage()->Refresh();
}

int qmPlotweaveView::GetSelectedTrack() const
{
    if (!m_currentSheet)
        return 0;
    // The stored track number is put right before it is read, so that callers get the corrected
    // value. Without a sheet the answer is 0, which callers cannot tell from a selected first
    // track.
    m_currentSheet->FixSelectedTrack();
    return m_currentSheet->GetSelectedTrack();
}

void qmPlotweaveView::OnDraw(wxDC* WXUNUSED(dc))
{
    // The canvas paints itself; the view has nothing of its own to draw.
    if (qmPlotweaveWindows* windows = GetWindows())
    {
        if (qmPlotweaveEditorWindow* canvas = windows->GetCurrentEditorWindow())
            canvas->Refresh(false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Lifecycle

qmMainFrame* qmPlotweaveView::ChooseMainFrame() const
{
    if (qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/UseMultipleWindows"), false))
    {
        // A window of its own holds the outliner alone: the project is what it shows, under its name.
        qmMainFrame* frame = qmFindOrCreatePlotweaveFrame(true);
        if (frame)
            qmMainFrameWindow(frame)->Raise();
        return frame;
    }
    return FindMainFrame(nullptr);
}

bool qmPlotweaveView::OnCreate(wxDocument* document, long WXUNUSED(flags))
{
    auto* plotweave = dynamic_cast<qmPlotweaveDocument*>(document);
    if (!plotweave)
        return false;
    // SetDocument also enters the view in the document's list of views, so it is called only when
    // that link is not there yet.
    if (GetDocument() != document)
        SetDocument(document);
    m_mainFrame = ChooseMainFrame();
    // The outline window is taken from the frame just chosen. GetWindows depends on it, so nothing
    // that touches a pane can come before this line.
    m_outlineWindow = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(m_mainFrame));
    SetFrame(qmMainFrameWindow(m_mainFrame));

    qmPlotweaveSheet* first = plotweave->GetSheets().GetSheet(0);
    m_currentSheet = first;
    // Only a starting value: the SetCurrentLevel call further down moves on to the sheet's last
    // level.
    m_currentLevel = first ? first->GetFirstLevel() : nullptr;
    if (qmPlotweaveWindows* windows = GetWindows())
    {
        qmPlotweaveEditorWindow* canvas = windows->GetCurrentEditorWindow();
        if (canvas)
            canvas->SetSheet(first);
        // The first sheet takes over the page that is already in the window instead of getting a
        // new one. The link must be set before SetCurrentLevel, because ShowNavigator finds the
        // canvas through the sheet's page window.
        if (first)
            first->SetPageWindow(windows->GetMainSheetContainer());
        m_outlineWindow->SetView(this);
        if (canvas)
        {
            canvas->CloseCardEditors();
            canvas->ApplyBackgroundColour();
            if (qmPlotweaveTracksLabelWindow* labels = canvas->GetTracksLabelWindow())
                labels->ApplyBackgroundColour();
        }
    }
    // Force is needed here. In a sheet with a single level the first level is also the last, so
    // the wanted level equals m_currentLevel and an unforced call would return at once, leaving
    // the canvas and the tree empty.
    SetCurrentLevel(first ? first->GetLastLevel() : nullptr, true, true);
    Activate(true);
    // The undo and redo entries of this frame's Edit menu are handed to the document's command
    // processor; Initialize then sets their labels and enabled state for this document.
    if (wxCommandProcessor* commands = plotweave->GetCommandProcessor())
    {
        qmMainFrameInterface* main = qmMainFrameAccess(m_mainFrame);
        if (wxMenu* editMenu = main ? main->GetEditMenu() : nullptr)
        {
            commands->SetEditMenu(editMenu);
            commands->Initialize();
        }
    }
    return true;
}

void qmPlotweaveView::OnUpdate(wxView* WXUNUSED(sender), wxObject* hint)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveWindows* windows = GetWindows();
    // A hint marks the fuller update: style sheet, table panes, database events and missing sheet
    // tabs are handled only with one. An update without a hint refreshes what is already attached.
    if (hint)
        ApplyTemplateStyleSheet();
    // A level the document no longer holds (replaced while loading) gives way to its sheet's last one.
    if (document && m_currentLevel &&
        (!m_currentSheet || m_currentSheet->GetLevels().IndexOf(m_currentLevel) == wxNOT_FOUND))
        m_currentLevel = m_currentSheet ? m_currentSheet->GetLastLevel() : nullptr;
    // The list of levels is refilled before SetCurrentLevel, which selects an entry in it by level
    // number.
    if (m_currentSheet)
        RefreshLevelChoice(m_currentSheet);
    // The level is usually the one already shown, so only force makes the canvas, tree and tag
    // search take in the changed document.
    SetCurrentLevel(m_currentLevel, true, true);
    wxWindow* report = windows ? windows->GetReportPane() : nullptr;
    // Generating a report is skipped while its pane is out of sight; the document keeps a note
    // that a refresh is due.
    if (report && report->IsShownOnScreen())
        UpdateReportPane();
    else if (document)
        document->SetPendingRefresh(true);
    UpdateProjectNotesPane();
    if (hint && document)
    {
        BindTablePanes(document);
        // Hinted updates can come more than once for a document. The flag keeps the view
        // registered a single time; a second registration would bring each database event twice
        // and leave one behind when RemoveHandler runs.
        if (!m_listeningToDatabase)
        {
            document->GetDatabase().AddHandler(this);
            m_listeningToDatabase = true;
        }
    }
    if (wxWindow* navigator = GetNavigator())
        navigator->Refresh();
    if (hint)
        AddMissingSheetWindows();
    if (windows)
        windows->SetCurrentEditorWindow(windows->GetMainEditorWindow());
}

void qmPlotweaveView::BindTablePanes(qmPlotweaveDocument* document)
{
    qmPlotweaveWindows* windows = GetWindows();
    if (!windows)
        return;
    auto bind = [document](wxTableViewContainerWindow* pane, const wxString& table) {
        wbTableViewContainerSimple* container = pane ? pane->GetContainer() : nullptr;
        if (!container)
            return;
        // Frozen while the table is exchanged, so the pane is painted once with its new content.
        // Each Freeze must be matched by a Thaw, so no return may be put between them.
        container->Freeze();
        container->SetTable(&document->GetDatabase(), table);
        container->Refresh();
        container->Thaw();
    };
    for (int index = 0; index < 3; ++index)
        bind(windows->GetStandardTablePane(index), kViewStandardTables[index]);
    wxArrayString custom;
    document->GetCustomTables().GetTableNames(custom, wxString());
    for (const wxString& table : custom)
    {
        // A pane is looked up by table name before one is added, so a repeated update binds the
        // existing pane again instead of adding a second one for the same table.
        wxTableViewContainerWindow* pane = windows->FindAddedTablePane(table);
        bind(pane ? pane : windows->AddTablePane(table), table);
    }
    // The pictures the opened project's schemas carry.
    windows->UpdateSchemaIcons(wxEmptyString);
}

void qmPlotweaveView::OnClosingDocument()
{
    // Tells OnClose that this cleaning has been done, so that it does not run a second time for
    // the same close.
    m_closingNoticeSeen = true;
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditorWindow* canvas = windows ? windows->GetCurrentEditorWindow() : nullptr;
    // The order matters: the label edit and the card editors are finished while the canvas still
    // has its level, and only then is the level taken away. Clearing m_currentLevel before
    // UpdateStatusText is what makes that call empty the status field.
    if (m_currentLevel)
    {
        if (canvas)
        {
            canvas->CommitColumnLabelEdit();
            canvas->CloseCardEditors();
            canvas->SetLevel(nullptr);
        }
        m_currentLevel = nullptr;
        UpdateStatusText();
        if (qmPlotweaveTracksLabelWindow* labels = canvas ? canvas->GetTracksLabelWindow() : nullptr)
            labels->Refresh();
        if (windows)
            windows->ClearLevelChoice();
    }
    m_currentSheet = nullptr;
    m_currentLevel = nullptr;
    // From here on the current sheet is null and GetCurrentEditorWindow finds nothing, so the rest
    // of the method works with canvases asked from the windows directly.
    ClearOutlineTree();
    LetTablePanesGo();
    if (!windows)
        return;
    // The project notes pane must not keep the closing document's notes.
    if (qmProjectNotesContainerWindow* notes = GetProjectNotesPane())
        notes->ClearNotes();
    if (auto* search = qmDynamicCast<qmTagSearchPanel>(windows->GetTagSearchPane()))
        search->SetView(nullptr);
    // The main canvas need not be the current one treated above, so it gets its own round of
    // closing editors. The in-place editor goes before the edited card is cleared, while the card
    // it belongs to is still known.
    if (qmPlotweaveEditorWindow* main = windows->GetMainEditorWindow())
    {
        main->ShowInPlaceEditor(false);
        SetEditedCard(nullptr);
        m_outlineWindow->SetView(nullptr);
        main->CloseCardEditors();
        main->CommitColumnLabelEdit();
        main->UpdateScrollbars();
        main->Refresh();
        if (qmPlotweaveContainerWindow* container = main->GetContainerWindow())
            container->ShowNavigator(false);
        // Paints the emptied canvas at once instead of waiting for the next paint event.
        main->Update();
    }
    if (wxHtmlWindow* report = windows->GetReportWindow())
    {
        if (auto* window = dynamic_cast<qmPlotweaveReportWindow*>(report))
            window->ShowBlankPage();
        else
            report->SetPage(wxT("<html><body></body></html>"));
        report->Update();
    }
}

void qmPlotweaveView::LetTablePanesGo()
{
    if (qmPlotweaveDocument* document = GetPlotweaveDocument())
    {
        // A normal close comes through here twice, from OnClosingDocument and again from OnClose.
        // The flag, cleared below, keeps the second pass from removing a handler that is no longer
        // registered.
        if (m_listeningToDatabase)
            document->GetDatabase().RemoveHandler(this);
    }
    m_listeningToDatabase = false;
    // The panes of custom tables are removed altogether, while the three standard ones stay in the
    // window and are only detached from their tables.
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->RemoveAllTablePanes();
    ResetStandardTablePanes();
}

void qmPlotweaveView::ResetStandardTablePanes()
{
    qmPlotweaveWindows* windows = GetWindows();
    // The windows pointer is tested in the loop condition, so without windows the body never runs.
    // A pane that was never given a container is passed over and the others are still reset.
    for (int index = 0; windows && index < 3; ++index)
    {
        wxTableViewContainerWindow* pane = windows->GetStandardTablePane(index);
        wbTableViewContainerSimple* container = pane ? pane->GetContainer() : nullptr;
        if (!container)
            continue;
        container->UpdateView();
        container->DetachTable();
    }
    if (windows)
        windows->ResetStandardTablePaneIcons();
}

bool qmPlotweaveView::OnClose(bool WXUNUSED(deleteWindow))
{
    // The tree, the notes and the canvas are the window's, not the view's: without the closing notice
    // they would go on showing the project that never opened.
    if (!m_closingNoticeSeen && m_outlineWindow && m_outlineWindow->GetView() == this)
        OnClosingDocument();
    if (qmMainFrameInterface* main = qmMainFrameAccess(m_mainFrame))
        main->CloseFindReplaceDialog();
    // A forced close deletes the views without the closing notice, and the document with its database
    // goes with the last view; the table panes outlive both in the window, so they let the database go now.
    LetTablePanesGo();
    if (qmPlotweaveWindows* windows = GetWindows())
    {
        // The floating card editor must not outlive the document whose card it shows: its panes are emptied
        // and it closes by force, giving no card back to the docked panes.
        if (wxFrame* floating = windows->GetFloatingEditor())
        {
            windows->GetEditWindows()->SetCard(nullptr, nullptr);
            m_editedCard = nullptr;
            floating->Close(true);
        }
        // The tag search pane outlives the view in the window, and asks its view at every idle update.
        if (auto* search = qmDynamicCast<qmTagSearchPanel>(windows->GetTagSearchPane()))
            if (search->GetView() == this)
                search->SetView(nullptr);
        // The current canvas may sit on one of the tabs deleted below, so the main one is made
        // current before any of them is destroyed.
        windows->SetCurrentEditorWindow(windows->GetMainEditorWindow());
        qmPlotweaveNotebook* sheets = windows->GetSheetsNotebook();
        qmPlotweaveContainerWindow* main = windows->GetMainSheetContainer();
        if (qmPlotweaveDocument* document = GetPlotweaveDocument())
        {
            // The canvas is reached through the sheet's page window, so it must drop the sheet
            // before that link is cleared. Otherwise it would keep pointing to a sheet that goes
            // with the document.
            for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
            {
                if (qmPlotweaveContainerWindow* page = sheet->GetPageWindow())
                {
                    if (page->GetEditorWindow())
                        page->GetEditorWindow()->SetSheet(nullptr);
                }
                sheet->SetPageWindow(nullptr);
            }
        }
        if (main && main->GetEditorWindow())
            main->GetEditorWindow()->SetSheet(nullptr);
        // Counts down because deleting a page moves the later ones forward. With four pages and
        // the main one at index 0, pages 3, 2 and 1 are deleted in turn; counting up would skip a
        // page after each deletion.
        for (int index = sheets ? int(sheets->GetPageCount()) - 1 : -1; index >= 0; --index)
        {
            if (sheets->GetPage(index) != main)
                sheets->DeletePage(index);
        }
        // Looked up only after the deletions, since removing pages in front of it changes the main
        // page's index. The page itself is kept for the next project and gets its neutral name
        // back.
        const int mainIndex = sheets && main ? wxFindAuiNotebookPageIndex(sheets, main) : -1;
        if (mainIndex >= 0)
            sheets->SetPageText(mainIndex, _("Main Story"));
    }
    qmMainFrameInterface* main = qmMainFrameAccess(m_mainFrame);
    if (main)
        main->UpdateTitle();
    // Only a secondary window is closed along with its project. The document being closed is still
    // in the manager's list, so a count above 1 means that another one is open; with this as the
    // last document the window stays.
    if (main && !main->IsPrimary() &&
        qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/UseMultipleWindows"), false))
    {
        wxDocManager* manager = GetDocumentManager();
        // Once this view has gone: the window's close closes the documents it shows, and this one is
        // being closed already.
        wxWindow* frame = qmMainFrameWindow(m_mainFrame);
        // The call is queued on the frame itself, so it is dropped with the frame if that is
        // destroyed first. It captures the frame and not the view, which no longer exists when the
        // call runs.
        if (frame && manager && manager->GetDocuments().GetCount() > 1)
            frame->CallAfter([frame] { frame->Close(false); });
    }
    // The window may already have been given to another view, so it is released only if it still
    // names this one.
    if (m_outlineWindow && m_outlineWindow->GetView() == this)
        m_outlineWindow->SetView(nullptr);
    // The links to the windows are cut last, because the steps above reach their panes through
    // m_outlineWindow and their title through m_mainFrame. After this GetWindows returns null.
    SetFrame(nullptr);
    m_outlineWindow = nullptr;
    m_mainFrame = nullptr;
    Activate(false);
    return true;
}

void qmPlotweaveView::OnChangeFilename()
{
    qmMainFrameInterface* main = qmMainFrameAccess(m_mainFrame);
    if (main && GetDocument())
        main->UpdateTitle();
    // A project without a name of its own is named after its file in the outline tree.
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    // A tree without a root has nothing to rename. With one, only the root's label changes and the
    // tree need not be rebuilt.
    if (tree && document && tree->GetRootItem().IsOk())
        tree->SetItemText(tree->GetRootItem(), document->GetDisplayName());
}

// ---------------------------------------------------------------------------------------------------
// Levels and sheets

void qmPlotweaveView::SetCurrentSheet(qmPlotweaveSheet* sheet)
{
    // The level always follows the sheet, so the two never belong to different sheets. It is set
    // to the sheet's first level; a caller wanting another one must set it afterwards.
    m_currentSheet = sheet;
    m_currentLevel = sheet ? sheet->GetFirstLevel() : nullptr;
}

// Makes a level current in every pane that depends on it. Force repeats the whole work for the
// level already shown, which is needed after the document changed beneath it; select is passed on
// to the canvas for the card made current at the end. A null level empties the panes. Every path
// returns true, so the result says nothing about whether a card was found.
bool qmPlotweaveView::SetCurrentLevel(qmPlotweaveLevel* level, bool force, bool select)
{
    if (level == m_currentLevel && !force)
        return true;
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveWindows* windows = GetWindows();
    // With a scope above 0 the report depends on the level, so moving to another one makes it out
    // of date. It is only marked here and generated later.
    if (document && level && level != m_currentLevel && ViewReportScope() > 0)
        document->SetPendingRefresh(true);
    if (qmPlotweaveEditorWindow* canvas = windows ? windows->GetCurrentEditorWindow() : nullptr)
    {
        // Open edits are closed while the canvas still shows the old level, so that they end up in
        // the cards and columns they were started on.
        canvas->CommitColumnLabelEdit();
        canvas->CloseCardEditors();
    }
    if (level)
    {
        if (level->GetSheet() != m_currentSheet)
            SelectSheetPage(level->GetSheet());
        SetCurrentSheet(level->GetSheet());
    }
    // Must come after SetCurrentSheet, which has just put the sheet's first level in
    // m_currentLevel. Going to the third level, for instance, the member briefly holds the first
    // one before this line sets the third.
    m_currentLevel = level;
    // Asked again, since SelectSheetPage may have brought another sheet's canvas to the front.
    qmPlotweaveEditorWindow* canvas = windows ? windows->GetCurrentEditorWindow() : nullptr;
    if (canvas)
        canvas->SetLevel(level);
    if (level)
    {
        // Columns are recalculated before the search, the scrollbars and the choice of card, all
        // of which follow for the level as it now stands.
        if (document)
            level->RecalcColumns(document);
        // The level is shown under the document's tag search; the pane also updates the status text.
        if (auto* search = windows ? qmDynamicCast<qmTagSearchPanel>(windows->GetTagSearchPane()) : nullptr)
        {
            search->SetView(this);
            search->ApplySearch();
        }
        else
            UpdateStatusText();
        qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
        // The tree shows one whole sheet, so going to another level of the same sheet keeps it as
        // it is. It is rebuilt when forced, or when the sheet name it was built with no longer
        // matches.
        if (force || (tree && m_currentSheet && tree->GetSheetName() != m_currentSheet->GetName()))
            RebuildOutlineTree();
    }
    else
    {
        if (auto* search = windows ? qmDynamicCast<qmTagSearchPanel>(windows->GetTagSearchPane()) : nullptr)
            search->SetView(nullptr);
        UpdateStatusText();
    }
    if (document && level)
        ShowNavigator(document->GetShowNavigator());
    if (qmPlotweaveTracksLabelWindow* labels = canvas ? canvas->GetTracksLabelWindow() : nullptr)
        labels->Refresh();
    // A null level ends here, after the canvas, labels and status text have been emptied; the rest
    // needs a level to read from.
    if (!level)
    {
        if (windows)
            windows->ClearLevelChoice();
        return true;
    }
    if (windows)
        windows->SetLevelChoiceSelection(level->GetLevelNumber());
    if (canvas && document)
    {
        canvas->UpdateScrollbars();
        canvas->Refresh(false);
    }
    // The card the level remembers comes first, then its first card. An empty level has neither,
    // and a card not shown on this level is left alone, so no current card is set in those cases.
    qmPlotweaveCard* card = level->GetFocusCard();
    if (!card && document)
        card = document->GetFirstCardOfLevel(level);
    if (card && canvas && card->IsShown(level))
    {
        canvas->EditCard(card);
        canvas->EnsureCardVisible(card);
        canvas->SetCurrentCard(card, false, select, true);
    }
    return true;
}

// Makes the page with its canvas and links it to the sheet, but does not add it to the notebook:
// each caller does that itself, with or without selecting the tab. The notebook is the parent
// window and so destroys the page. Null when there is no notebook.
qmPlotweaveContainerWindow* qmPlotweaveView::CreateSheetContainer(qmPlotweaveSheet* sheet)
{
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveNotebook* notebook = windows ? windows->GetSheetsNotebook() : nullptr;
    if (!notebook)
        return nullptr;
    auto* container =
        new qmPlotweaveContainerWindow(notebook, wxID_ANY, wxDefaultPosition, wxSize(500, 100), wxCLIP_CHILDREN);
    sheet->SetPageWindow(container);
    if (qmPlotweaveEditorWindow* canvas = container->GetEditorWindow())
    {
        canvas->SetSheet(sheet);
        canvas->ApplyBackgroundColour();
        if (canvas->GetLevel() && GetPlotweaveDocument())
            canvas->GetLevel()->LayoutColumns(GetPlotweaveDocument(), canvas, true);
    }
    return container;
}

qmPlotweaveSheet* qmPlotweaveView::AddSheetWindow(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet)
{
    if (!document || !sheet)
        return nullptr;
    document->GetSheets().AddSheet(sheet);
    qmPlotweaveContainerWindow* container = CreateSheetContainer(sheet);
    // A container exists only if CreateSheetContainer found the windows and the notebook, so
    // neither needs testing again here. The tab is selected at once, unlike those made by
    // AddMissingSheetWindows.
    if (container)
        GetWindows()->GetSheetsNotebook()->AddPage(container, sheet->GetName(), true, ViewSheetPicture());
    SetCurrentLevel(sheet->GetLastLevel(), false, true);
    return sheet;
}

bool qmPlotweaveView::RemoveSheetWindow(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, bool deleteSheet)
{
    if (!sheet || !sheet->GetPageWindow())
        return false;
    qmPlotweaveContainerWindow* page = sheet->GetPageWindow();
    // The card editors are closed only when the card being edited lies on the sheet that goes;
    // editing on another sheet is not disturbed. This has to happen while the page still exists.
    if (document && m_editedCard && document->GetSheets().FindSheetOfCard(m_editedCard) == sheet &&
        page->GetEditorWindow())
        page->GetEditorWindow()->CloseCardEditors();
    qmPlotweaveWindows* windows = GetWindows();
    if (!windows)
        return true;
    windows->SetCurrentEditorWindow(nullptr);
    qmPlotweaveNotebook* notebook = windows->GetSheetsNotebook();
    const int index = notebook ? wxFindAuiNotebookPageIndex(notebook, page) : -1;
    if (index < 0)
        return true;
    // When the current sheet is removed the view is left without sheet and level. No other one is
    // chosen here, so the caller has to follow with SetCurrentLevel.
    if (sheet == m_currentSheet)
    {
        m_currentSheet = nullptr;
        m_currentLevel = nullptr;
    }
    // All links between sheet, canvas and page are undone before DeletePage destroys the window,
    // so none is left pointing to it.
    sheet->SetPageWindow(nullptr);
    if (page->GetEditorWindow())
        page->GetEditorWindow()->SetSheet(nullptr);
    if (page == windows->GetMainSheetContainer())
        windows->SetMainSheetContainer(nullptr);
    notebook->DeletePage(index);
    if (document)
    {
        document->GetSheets().RemoveSheet(sheet, deleteSheet);
        document->Modify(true);
        // The last sheet left takes over the role of main page. OnClose keeps just that page when
        // it clears the notebook, and AddMissingSheetWindows gives it to the first sheet.
        if (document->GetSheets().GetCount() == 1)
        {
            qmPlotweaveSheet* remaining = document->GetSheets().GetSheet(0);
            if (qmPlotweaveContainerWindow* container = remaining->GetPageWindow())
            {
                windows->SetMainEditorWindow(container->GetEditorWindow());
                windows->SetMainSheetContainer(container);
            }
        }
    }
    return true;
}

void qmPlotweaveView::AddMissingSheetWindows()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveWindows* windows = GetWindows();
    if (!document || !windows || !windows->GetSheetsNotebook())
        return;
    qmPlotweaveNotebook* notebook = windows->GetSheetsNotebook();
    bool first = true;
    // The first sheet uses the main page already there and only renames its tab. With three
    // sheets, the first run adds two tabs; a second run adds none, because those sheets now have
    // page windows. New tabs are added unselected, so the sheet in front stays in front.
    for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
    {
        if (first)
        {
            first = false;
            qmPlotweaveContainerWindow* main = windows->GetMainSheetContainer();
            const int index = main ? wxFindAuiNotebookPageIndex(notebook, main) : -1;
            if (index >= 0)
            {
                notebook->SetPageText(index, sheet->GetName());
                sheet->SetPageWindow(main);
            }
            continue;
        }
        if (sheet->GetPageWindow())
            continue;
        if (qmPlotweaveContainerWindow* container = CreateSheetContainer(sheet))
            notebook->AddPage(container, sheet->GetName(), false, ViewSheetPicture());
    }
}

void qmPlotweaveView::RefreshLevelChoice(qmPlotweaveSheet* sheet)
{
    if (qmPlotweaveWindows* windows = GetWindows(); windows && sheet)
        windows->UpdateLevelChoice(sheet);
}

// ---------------------------------------------------------------------------------------------------
// Committing pane edits

bool qmPlotweaveView::CommitCardEdits(bool clearAnnotations)
{
    // Having no edited card counts as success. The other path returns true as well, so callers
    // cannot learn from the result whether anything was written.
    if (!m_editedCard)
        return true;
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    // The caret positions are stored even when the text is unchanged, as moving the caret does not
    // set m_contentChanged.
    if (wxRichTextCtrl* content = windows ? windows->GetContentTextCtrl(panes) : nullptr)
        m_editedCard->SetContentCursorPosition(int(content->GetCaretPosition()));
    if (wxRichTextCtrl* summary = windows ? windows->GetSummaryTextCtrl(panes) : nullptr)
        m_editedCard->SetSummaryCursorPosition(int(summary->GetCaretPosition()));
    // Content is written back only after a change, while the annotations below are committed in
    // any case.
    if (m_contentChanged && panes && panes->GetContentWindow())
        panes->GetContentWindow()->SaveContentToCard();
    CommitAnnotations(clearAnnotations);
    return true;
}

bool qmPlotweaveView::CommitAllEdits()
{
    // False keeps the annotation on screen after it has been committed, so the writer can go on
    // typing.
    CommitCardEdits(false);
    CommitProjectNotes();
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->CommitTableViews();
    return true;
}

qmProjectNotesContainerWindow* qmPlotweaveView::GetProjectNotesPane() const
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows ? qmDynamicCast<qmProjectNotesContainerWindow>(windows->GetNotesPane()) : nullptr;
}

qmCardEditorAnnotationTab* qmPlotweaveView::GetAnnotationTab() const
{
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    return panes ? panes->GetAnnotationTab() : nullptr;
}

bool qmPlotweaveView::CommitProjectNotes()
{
    if (qmProjectNotesContainerWindow* pane = GetProjectNotesPane())
        pane->CommitCurrentNote();
    return true;
}

bool qmPlotweaveView::CommitAnnotations(bool clear)
{
    qmCardEditorAnnotationTab* tab = GetAnnotationTab();
    if (!tab)
        return true;
    // Clearing commits first: closing the card editors (a level change, say) must not lose the typing.
    if (clear)
        tab->ClearNotes();
    else
        tab->CommitCurrentNote();
    return true;
}

bool qmPlotweaveView::LoadCardAnnotations(qmPlotweaveCard* card)
{
    if (qmCardEditorAnnotationTab* tab = GetAnnotationTab())
        tab->SetCard(card, card ? GetPlotweaveDocument() : nullptr);
    return true;
}

void qmPlotweaveView::RefreshCardEditorPanes(qmPlotweaveCard* card)
{
    // A stale field would also write its old value back over the command at the writer's next keystroke.
    qmPlotweaveWindows* windows = GetWindows();
    if (qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr)
        panes->ShowChangedCard(card);
}

void qmPlotweaveView::UpdateCardEditorTags(qmPlotweaveCard* card)
{
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    // The tags text is touched only if the pane shows this very card; otherwise the tags of one
    // card would appear beside the text of another.
    if (panes && card && panes->GetCard() == card && panes->GetMainTab())
        panes->GetMainTab()->UpdateTagsText(card, GetPlotweaveDocument());
}

bool qmPlotweaveView::UpdateProjectNotesPane()
{
    qmProjectNotesContainerWindow* pane = GetProjectNotesPane();
    if (!pane)
        return true;
    // Cleared before anything is loaded, so that without a document the pane is left empty instead
    // of keeping the notes shown before.
    pane->ClearNotes();
    if (qmPlotweaveDocument* document = GetPlotweaveDocument())
        pane->SetProjectNotes(document, &document->GetProjectNotes());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Report, status text and other panes

wxString qmPlotweaveView::WrapTextAsHtml(const wxString& text)
{
    // The text is escaped because a less-than sign typed in a card would otherwise start a tag and
    // swallow the words after it. The PRE element keeps the line breaks and runs of spaces of the
    // plain report.
    wxString escaped(text);
    wxEscapeXmlText(escaped);
    return wxT("<HTML><HEAD></HEAD><BODY><PRE>") + escaped + wxT("</PRE></BODY></HTML>");
}

void qmPlotweaveView::UpdateReportPane()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    // A report run already under way (printing, exporting) may yield to the event loop; the pane waits
    // for a later refresh instead of starting a second run in the middle of it.
    if (qmIsReportBusy())
    {
        document->SetPendingRefresh(true);
        return;
    }
    auto& services = qmGetPlotweaveServices();
    const wxString templateName = services.ReadSettingString(wxT("Misc/ReportStyle"), wxT("Default"));
    document->SetCacheReport(templateName);
    // What is being typed must be in the card before the report reads it. False leaves the
    // annotation pane as it is.
    CommitCardEdits(false);
    const bool plainText = services.ReadSettingBool(wxT("Misc/ReportPlainText"), false);
    // The output kind is 2 for plain text and 1 for HTML. Plain text then has to be wrapped below,
    // since the report window shows HTML only.
    const wxString report = qmPlotweaveReport::GenerateWithCurrentTemplate(
        wxEmptyString, document, m_currentLevel, plainText ? 2 : 1, qmReportPaneFlagsForScope(ViewReportScope()));
    document->SetCacheValid(true);
    if (qmPlotweaveWindows* windows = GetWindows())
    {
        ShowViewReportPage(windows->GetReportWindow(), plainText ? WrapTextAsHtml(report) : report, m_editedCard);
        const int templateIndex = qmPlotweaveReport::FindTemplateIndex(templateName);
        if (auto* choice = qmDynamicCast<wxChoice>(windows->GetReportTemplateChoice()))
            if (templateIndex >= 0 && templateIndex < int(choice->GetCount()))
                choice->SetSelection(templateIndex);
    }
    document->SetPendingRefresh(false);
}

void qmPlotweaveView::ApplyTemplateStyleSheet()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    const wxString name = qmGetPlotweaveServices().ReadSettingString(wxT("Misc/ReportStyle"), wxT("Default"));
    // A style name with no template behind it leaves the document's style sheet as it was, and
    // that one is still handed to the windows below.
    if (qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(name))
        document->BuildStyleSheet(report->GetStyleSheet());
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->SetStyleSheet(document->GetStyleSheet());
}

wxString qmPlotweaveView::FormatStatusText(int levelIndex, int shown, int hidden)
{
    // Levels count from 0 in the model and from 1 on screen. Level index 0 with 1 shown and 3
    // hidden cards gives "Level 1: 1 visible card, 3 hidden cards"; a count of 0 takes the plural
    // too.
    return wxString::Format(_("Level %d: %d visible %s, %d hidden %s"), levelIndex + 1, shown,
                            shown == 1 ? _("card") : _("cards"), hidden, hidden == 1 ? _("card") : _("cards"));
}

void qmPlotweaveView::CountLevelCards(const qmPlotweaveLevel* level, int& shown, int& hidden) const
{
    shown = 0;
    hidden = 0;
    // Every card of the level falls into exactly one of the two counts, so their sum is the number
    // of cards on all its tracks. The level must not be null; UpdateStatusText checks that first.
    for (const qmPlotweaveTrack* track : level->GetTracks())
    {
        for (const qmPlotweaveCard* card : track->GetCards())
        {
            if (card->GetShown())
                ++shown;
            else
                ++hidden;
        }
    }
}

void qmPlotweaveView::UpdateStatusText()
{
    wxStatusBar* bar = m_mainFrame ? qmMainFrameWindow(m_mainFrame)->GetStatusBar() : nullptr;
    // The text goes into field 1, the second one, so a bar with fewer than two fields is left
    // alone.
    if (!bar || bar->GetFieldsCount() < 2)
        return;
    // The field tells about the tool in front; the main window asks again when the outliner comes back.
    if (m_outlineWindow && !m_outlineWindow->IsShownOnScreen())
        return;
    if (!m_currentLevel)
    {
        bar->SetStatusText(wxEmptyString, 1);
        return;
    }
    int shown = 0;
    int hidden = 0;
    CountLevelCards(m_currentLevel, shown, hidden);
    bar->SetStatusText(FormatStatusText(m_currentLevel->GetLevelNumber(), shown, hidden), 1);
}

wxWindow* qmPlotweaveView::GetContentWindow() const
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows ? windows->GetContentPane() : nullptr;
}

void qmPlotweaveView::ShowFloatingCardEditor()
{
    qmPlotweaveWindows* windows = GetWindows();
    if (!windows)
        return;
    // There is at most one floating editor: a second request only brings the open one to the
    // front, with the card it already shows.
    if (wxFrame* frame = windows->GetFloatingEditor())
    {
        frame->Raise();
        return;
    }
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    if (!document || !m_outlineWindow)
        return;
    // The card: the one being edited, else the level's current card, else its first in reading order.
    qmPlotweaveCard* card = m_editedCard;
    if (!card && m_currentLevel)
        card = m_currentLevel->GetFocusCard();
    if (!card && m_currentLevel)
    {
        card = document->GetFirstCardOfLevel(m_currentLevel);
        if (card && canvas)
            canvas->SetCurrentCard(card, false, true, true);
    }
    if (!card)
        return;
    // Editing on the canvas and in the frame at once would edit one card in two places.
    if (canvas && canvas->HasInPlaceEditor())
        canvas->ShowInPlaceEditor(false);
    // The setting itself is switched off, so in-place editing stays off after the frame has been
    // closed as well.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->m_editInPlace = false;

    auto* frame = new qmContentEditorFrame(wxGetTopLevelParent(m_outlineWindow),
                                           _("Content - ") + document->GetDisplayName());
    windows->SetFloatingEditor(frame);
    frame->ShowWhereLeft();
    // Loading the panes is no change to the document.
    const bool wasModified = document->IsModified();
    // While m_editedCard is null CommitCardEdits does nothing, so emptying the docked panes cannot
    // write their blank fields into the card through the view. The card is set again before the
    // frame's panes load it.
    m_editedCard = nullptr;
    qmPlotweaveEditWindows* docked = windows->GetDockedEditWindows();
    docked->SetCard(nullptr, nullptr);
    docked->EnablePanes(false);
    m_editedCard = card;
    frame->GetEditWindows().SetCard(card, document);
    frame->Layout();
    frame->FocusFirstShownPane();
    // Only a document that was unmodified before is set back; changes that were waiting to be
    // saved must keep their mark.
    if (!wasModified)
        document->Modify(false);
}

void qmPlotweaveView::ToggleFloatingCardEditor()
{
    qmPlotweaveWindows* windows = GetWindows();
    // Closed without force, unlike in OnClose, where the document is going away and the card must
    // not return to the docked panes.
    if (wxFrame* frame = windows ? windows->GetFloatingEditor() : nullptr)
        frame->Close();
    else
        ShowFloatingCardEditor();
}

void qmPlotweaveView::ShowFindDialog(wxWindow* parent, bool replace)
{
    // Target 1: the outline.
    if (qmMainFrameInterface* main = qmMainFrameAccess(m_mainFrame))
        main->ShowFindReplaceDialog(parent, replace, 1, nullptr);
}

void qmPlotweaveView::InvalidateScript()
{
    m_scriptDirty = true;
    m_dialogue.Clear();
}

void qmPlotweaveView::UpdateScriptFromContent()
{
    if (!GetPlotweaveDocument() || !m_editedCard || !m_scriptDirty)
        return;
    // The content pane comes with the card editor subsystem; without it there is no text to analyse.
    m_scriptDirty = false;
}

wxWindow* qmPlotweaveView::GetNavigator() const
{
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    qmPlotweaveContainerWindow* container = canvas ? canvas->GetContainerWindow() : nullptr;
    return container ? container->GetNavigatorWindow() : nullptr;
}

void qmPlotweaveView::ShowNavigator(bool show)
{
    qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow();
    if (qmPlotweaveContainerWindow* container = canvas ? canvas->GetContainerWindow() : nullptr)
        container->ShowNavigator(show);
}

bool qmPlotweaveView::HasInPlaceEditor() const
{
    qmPlotweaveWindows* windows = GetWindows();
    qmPlotweaveEditorWindow* canvas = windows ? windows->GetCurrentEditorWindow() : nullptr;
    return canvas && canvas->HasInPlaceEditor();
}

void qmPlotweaveView::RemoveInPlaceEditor()
{
    qmPlotweaveWindows* windows = GetWindows();
    if (qmPlotweaveEditorWindow* canvas = windows ? windows->GetCurrentEditorWindow() : nullptr)
        canvas->ShowInPlaceEditor(false);
}

void qmPlotweaveView::ApplyPlotweaveFonts()
{
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->ApplyTextStyles();
}

wxString qmPlotweaveView::GetSelectedEditorPaneName() const
{
    qmPlotweaveWindows* windows = GetWindows();
    wxWindow* pane = windows ? windows->GetSelectedEditorPane() : nullptr;
    // A pane can only have come from existing windows, so windows is not null when pane is set. An
    // empty name means that no pane is selected.
    return pane ? windows->GetWindowPaneName(pane) : wxString();
}

bool qmPlotweaveView::ShowPane(int paneNumber)
{
    qmPlotweaveWindows* windows = GetWindows();
    return windows && windows->ShowPane(paneNumber);
}

wxMenu* qmPlotweaveView::BuildTagMenu()
{
    return m_outlineWindow ? m_outlineWindow->CreateTagsMenu(GetPlotweaveDocument()) : nullptr;
}

namespace
{
// A record added or deleted, or the named field of one changed: the names the card panes offer from that
// table are out of date.
bool ViewDataEventChangesNames(const wbDataEvent& event, const wxString& table, const wxString& nameField)
{
    if (event.GetTableName() != table)
        return false;
    // An inserted, deleted or replaced record counts whichever fields it touched, since the event
    // is not asked for a column then. A single value counts only in the name column: in
    // "Characters" a change to "character-name" gives true, one to another column false.
    switch (event.GetKind())
    {
    case wbDATA_RECORD_INSERTED:
    case wbDATA_RECORD_DELETED:
    case wbDATA_RECORD_CHANGED:
        return true;
    case wbDATA_VALUE_CHANGED:
        return event.GetColumnName() == nameField;
    default:
        return false;
    }
}
} // namespace

void qmPlotweaveView::OnDatabaseChanged(wbDataEvent& event)
{
    // Any database event marks the document as modified, even with no card open; the checks
    // further down only decide whether card panes need refreshing.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (document)
        document->Modify(true);
    // Lets the event go on to other handlers; without it the processing would stop at this view.
    event.Skip();
    qmPlotweaveWindows* windows = GetWindows();
    if (!document || !windows || !GetEditedCard())
        return;
    const bool characters = ViewDataEventChangesNames(event, wxT("Characters"), wxT("character-name"));
    const bool locations = ViewDataEventChangesNames(event, wxT("Locations"), wxT("location-name"));
    if (!characters && !locations)
        return;
    // The open card's "Player to add" and location lists offer the tables' names: a character or place
    // added while the card is open must be there to choose at once, in the docked panes and in a floating
    // editor's alike.
    qmPlotweaveEditWindows* docked = windows->GetDockedEditWindows();
    qmPlotweaveEditWindows* current = windows->GetEditWindows();
    // When no floating editor is in use both pointers are the same, and the second entry becomes
    // null so that the lists are not refreshed twice. Panes without a card are passed over below.
    for (qmPlotweaveEditWindows* panes : {docked, current == docked ? nullptr : current})
    {
        if (!panes || !panes->GetCard())
            continue;
        qmCardPropertiesTab* properties = panes->GetPropertiesTab();
        // Only the list whose table changed is rebuilt: a new character leaves the locations
        // alone, and a new location leaves the players page alone.
        if (characters && properties && properties->GetPlayersPage())
            properties->GetPlayersPage()->RefreshCharacters(document);
        if (locations && panes->GetMainTab())
            panes->GetMainTab()->RefreshLocations(panes->GetCard(), document, true);
    }
}
