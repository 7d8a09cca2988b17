/*
 * Connects the outliner to the program around it: one static object answers the main window's
 * requests, a second one serves the documents, and qmInstallPlotweaveEditor registers or withdraws
 * both along with several callbacks. Many hook methods turn the frame or window they get into a
 * qmPlotweaveWindow, act through its qmPlotweaveWindows set, and hand the request to the base
 * class when there is no such window. CreatePlotweaveWindow makes that window, after seeing to the
 * document templates and the toolbar description. The document services work the other way round,
 * from a document to its first view or to the main windows.
 */
#include "outline/editor/editorhooks.h"
#include "outline/editor/sheetcommands.h"

#include "toolhost/accessors.h"
#include "toolhost/advancedsettingsdoc.h"
#include "toolhost/applicationservices.h"
#include "outline/structure/newprojectwizard.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/structuretemplates.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/toolwindows.h"
#include "toolhost/toolhooks.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/notespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlineanswers.h"
#include "outline/editor/outlinespellcheck.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/tracklabels.h"
#include "toolhost/settings.h"
#include "outline/editor/templatebrowser.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolbardefaults.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/files/autosave.h"
#include "foundation/kindcast.h"
#include "projects/projectmanager.h"
#include "outline/cards/reportpane.h"
#include "outline/reports/reportwindow.h"
#include "outline/cards/sheetpropertiesdialog.h"

#include <wx/filename.h>
#include <wx/app.h>
#include <wx/docview.h>

#include <vector>

namespace
{
// Declared ahead because CreatePlotweaveWindow calls it from inside the class, before the
// definition further down.
void PlotweaveEditorRegisterToolbar();

// A notes pane (the project notes or a card's annotations) after a change of one of its two descriptions.
void PlotweaveEditorUpdateNotesToolBars(qmNotesContainerWindow* pane, const wxString& descriptionName, bool rebuild)
{
    // Callers pass the result of a lookup or a cast directly, so a null pane is expected and means
    // there is nothing to update.
    if (!pane)
        return;
    // The image toolbar is picked by its exact description name; a different name is taken to mean
    // the text toolbar.
    if (descriptionName == wxS("Notes Image Editor"))
    {
        if (rebuild)
            pane->RebuildImageToolBar();
        else
            pane->UpdateImageToolBarVisibility();
    }
    else if (rebuild)
        pane->RebuildTextToolBar();
    else
        pane->UpdateTextToolBarVisibility();
}

// Every outliner window that shows a toolbar of the description: the card editor's panes docked and,
// while it is open, floating, each set with its content pane and annotations; the project notes pane.
void PlotweaveEditorUpdateToolBars(qmPlotweaveWindows& set, int windows, const wxString& descriptionName,
                                   bool rebuild)
{
    // The docked set always comes first, and the floating one joins it only while its frame is
    // open. The second pointer refers to a set inside that frame, so the list must not outlive
    // this call.
    std::vector<qmPlotweaveEditWindows*> paneSets{set.GetDockedEditWindows()};
    if (auto* floating = qmDynamicCast<qmContentEditorFrame>(set.GetFloatingEditor()))
        paneSets.push_back(&floating->GetEditWindows());
    // One call handles one kind of window. A value outside the four cases changes nothing.
    switch (windows)
    {
    case qmTOOLBAR_WINDOWS_PLOTWEAVE:
        if (rebuild)
            set.CreateToolbar();
        else
            set.UpdateToolbarVisibility();
        // Laid out after both branches, since a new toolbar and a shown or hidden one alike change
        // the room left for the rest of the pane.
        set.GetOutlinePane()->Layout();
        break;
    case qmTOOLBAR_WINDOWS_CARD_EDITORS:
        for (qmPlotweaveEditWindows* panes : paneSets)
            if (qmCardEditorContentWindow* content = panes->GetContentWindow())
            {
                // A rebuild goes to the whole set of panes, while a change of visibility concerns
                // only the content window. A set without a content window is skipped for both.
                if (rebuild)
                    panes->ApplyToolbarCustomisation();
                else
                    content->UpdateToolBarShown();
            }
        break;
    case qmTOOLBAR_WINDOWS_ANNOTATIONS:
        for (qmPlotweaveEditWindows* panes : paneSets)
            PlotweaveEditorUpdateNotesToolBars(panes->GetAnnotationTab(), descriptionName, rebuild);
        break;
    case qmTOOLBAR_WINDOWS_PROJECT_NOTES:
        // The project notes pane hangs on the window set itself and not on a card editor, so it is
        // updated once, outside the loop over the pane sets.
        PlotweaveEditorUpdateNotesToolBars(qmDynamicCast<qmNotesContainerWindow>(set.GetNotesPane()), descriptionName,
                                           rebuild);
        break;
    default:
        break;
    }
}

// The outliner's answers to the main window. The methods keep no state between calls: each finds
// the window anew from its argument, so one object serves several main windows.
class PlotweaveEditorHooks : public qmToolWindowHooks
{
public:
    wxView* GetOutlineView(wxWindow* plotweaveWindow) override
    {
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(plotweaveWindow))
            return window->GetView();
        return qmToolWindowHooks::GetOutlineView(plotweaveWindow);
    }
    void CommitCardEdits(wxView* outlineView) override
    {
        // Commits through the view, which knows the card being edited; a view of another class
        // goes to the base class.
        if (auto* view = qmDynamicCast<qmPlotweaveView>(outlineView))
            view->CommitCardEdits(false);
        else
            qmToolWindowHooks::CommitCardEdits(outlineView);
    }
    wxString GetToolDocumentTitle(wxWindow* toolWindow) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(toolWindow);
        if (!window)
            return qmToolWindowHooks::GetToolDocumentTitle(toolWindow);
        // An outliner window without a view or document gives an empty title, which differs from a
        // window of another kind, where the base class decides. A modified document named Draft
        // gives "Draft*".
        wxDocument* document = window->GetView() ? window->GetView()->GetDocument() : nullptr;
        if (!document)
            return wxString();
        wxString title = document->GetUserReadableName();
        if (document->IsModified())
            title += wxT("*");
        return title;
    }
    wxWindow* GetPlotweaveInnerWindow(wxWindow* plotweaveWindow) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(plotweaveWindow);
        if (!window)
            return qmToolWindowHooks::GetPlotweaveInnerWindow(plotweaveWindow);
        return window->GetWindows().GetCurrentEditorWindow();
    }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        // The outliner's toolbars come first, and the base class is called in either case, so this
        // override adds to its work and does not replace it.
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame)))
            PlotweaveEditorUpdateToolBars(window->GetWindows(), windows, descriptionName, rebuild);
        qmToolWindowHooks::UpdateToolBars(frame, windows, descriptionName, rebuild);
    }
    wxWindow* CreatePlotweaveWindow(qmMainFrame* frame, wxWindow* parent) override
    {
        // Only a main window that answers the tools' questions can hold the outliner.
        qmMainFrameInterface* main = qmMainFrameAccess(frame);
        if (!main)
            return nullptr;
        // Both registrations look for an earlier one before they add anything, so creating the
        // outliner for a second main window does not duplicate them.
        qmRegisterOutlineDocumentTemplates(main->GetDocumentManager());
        PlotweaveEditorRegisterToolbar();
        // The container is the wxWidgets parent of the tool window and therefore destroys it. It
        // is also what the caller gets back, not the tool window inside it.
        auto* container = new qmPlotweaveDockContainerWindow(parent, wxID_ANY);
        auto* window = new qmPlotweaveWindow(container, qmID_PLOTWEAVE_WINDOW);
        container->SetToolWindow(window);
        // The set learns its container, and the main window learns both windows, before the
        // notebooks are created. Keep this order, so that the links are in place by the time the
        // panes are made.
        window->GetWindows().SetDockContainer(container);
        main->SetPlotweaveWindows(window, container);
        window->GetWindows().CreateNotebooks(window);
        return container;
    }
    bool SelectPlotweavePage(qmMainFrame* frame, const wxString& pageName, bool focus) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::SelectPlotweavePage(frame, pageName, focus);
        qmPlotweaveWindows& windows = window->GetWindows();
        // Callers name a page by its caption, while the window set works with pane names, so the
        // caption is translated once and used for both lookups below.
        const wxString paneName = qmPaneNameForCaption(pageName);
        // While the floating card editor is open its panes edit the card; the docked page is still shown.
        const bool selected = windows.SelectPage(paneName);
        if (!focus)
            return selected;
        // The text control is taken from the current edit windows, so focus can go to a different
        // set than the docked page just selected.
        if (wxWindow* text = windows.GetPaneTextCtrl(qmPlotweaveWindows::GetPaneIndex(paneName),
                                                     windows.GetEditWindows()))
        {
            // Focus is set only on a control that can be seen. The answer is true even if the
            // control is hidden or SelectPage failed, because the pane's text control was found.
            if (text->IsShownOnScreen())
                text->SetFocus();
            return true;
        }
        return selected;
    }
    bool GetOutlinerLayout(qmMainFrame* frame, wxString& perspective, wxArrayString& projectArea,
                           wxArrayString& editorsArea, wxArrayString& plotweaveArea) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::GetOutlinerLayout(frame, perspective, projectArea, editorsArea, plotweaveArea);
        qmPlotweaveWindows& windows = window->GetWindows();
        perspective = windows.GetAuiManager().SavePerspective();
        // The position in this array is the notebook's number: 0 for the project area, 1 for the
        // editors, 2 for the outline. GetNotebookCount must not exceed three, or the index runs
        // past the end.
        wxArrayString* areas[] = {&projectArea, &editorsArea, &plotweaveArea};
        for (int area = 0; area < windows.GetNotebookCount(); ++area)
        {
            // Cleared before the notebook is looked up, so an area without one comes back empty
            // and does not keep the caller's old entries.
            areas[area]->clear();
            wxAuiNotebook* notebook = windows.GetNotebook(area);
            if (!notebook)
                continue;
            // Only the panes the set knows by name are kept: the sheets' own pages come from the document.
            for (size_t page = 0; page < notebook->GetPageCount(); ++page)
            {
                // The pane name serves only as a filter. What is stored is the page's caption, the
                // form SelectPlotweavePage accepts.
                const wxString name = windows.GetWindowPaneName(notebook->GetPage(page));
                if (!name.empty())
                    areas[area]->push_back(notebook->GetPageText(page));
            }
        }
        return true;
    }
    void MoveInPlaceEditToEditPanes(qmMainFrame* frame) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::MoveInPlaceEditToEditPanes(frame);
        qmPlotweaveEditorWindow* canvas = window->GetWindows().GetCurrentEditorWindow();
        qmPlotweaveView* view = window->GetView();
        // Without an open in-place editor there is nothing to move, and the edit panes are left as
        // they are.
        if (!canvas || !view || !canvas->HasInPlaceEditor())
            return;
        // Taken before the commit and the closing, so that the last step does not depend on what
        // the view still reports as the edited card.
        qmPlotweaveCard* card = view->GetEditedCard();
        // The words typed in place reach the card before its editor closes.
        view->CommitCardEdits(false);
        canvas->ShowInPlaceEditor(false);
        if (card)
            canvas->OpenCardInEditor(card, false);
    }
    void AttachOutlinerPanes(qmMainFrame* frame) override
    {
        // A new window starts with no card being edited on its canvas.
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame)))
        {
            if (qmPlotweaveEditorWindow* canvas = window->GetWindows().GetCurrentEditorWindow())
                canvas->CloseCardEditors();
            // The report pane starts blank, in the theme's window colour, until a report is run.
            if (auto* report = dynamic_cast<qmPlotweaveReportWindow*>(window->GetWindows().GetReportWindow()))
                report->ShowBlankPage();
        }
        // Runs after the outliner's own preparation, and also when the frame has no outliner
        // window.
        qmToolWindowHooks::AttachOutlinerPanes(frame);
    }

    // The main window's commands on the outliner's panes and appearance.
    wxAuiManager* GetOutlinerAuiManager(wxWindow* plotweaveWindow) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(plotweaveWindow);
        // Hands out the address of the manager held by the window set, so the pointer is good only
        // as long as the outliner window exists.
        return window ? &window->GetWindows().GetAuiManager()
                      : qmToolWindowHooks::GetOutlinerAuiManager(plotweaveWindow);
    }
    wxString GetOutlinerDefaultPerspective(wxWindow* plotweaveWindow) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(plotweaveWindow);
        return window ? window->GetWindows().GetDefaultPerspective()
                      : qmToolWindowHooks::GetOutlinerDefaultPerspective(plotweaveWindow);
    }
    // The area uses the same numbers as GetOutlinerLayout: 0 for the project area, 1 for the
    // editors and 2 for the outline.
    wxAuiNotebook* GetOutlinerNotebook(wxWindow* plotweaveWindow, int area) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(plotweaveWindow);
        return window ? window->GetWindows().GetNotebook(area)
                      : qmToolWindowHooks::GetOutlinerNotebook(plotweaveWindow, area);
    }
    // Appends one entry per sheet that has a page with a splitter and leaves existing entries in
    // the vector. Each entry holds the splitter, the label window and the canvas in that order.
    // With no document open the base class answers.
    void GetTrackLabelSplitters(qmMainFrame* frame, std::vector<qmTrackLabelSplitter>& splitters) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        qmPlotweaveDocument* document = window ? window->GetWindows().GetDocument() : nullptr;
        if (!document)
            return qmToolWindowHooks::GetTrackLabelSplitters(frame, splitters);
        for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
        {
            qmPlotweaveContainerWindow* page = sheet->GetPageWindow();
            qmPlotweaveEditorAndLabelWindow* splitter = page ? page->GetEditorAndLabelWindow() : nullptr;
            if (splitter)
                splitters.push_back({splitter, splitter->GetLabelWindow(), splitter->GetEditorWindow()});
        }
    }
    void ApplyMasterTrack(qmMainFrame* frame) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        qmPlotweaveDocument* document = window ? window->GetWindows().GetDocument() : nullptr;
        if (!document)
            return qmToolWindowHooks::ApplyMasterTrack(frame);
        // The master row changes how many subcolumns every column of every level has, so each level's
        // columns are placed again (not only counted again): a column left where it was overlaps the
        // widened one before it. Each sheet's canvas is redrawn at once.
        for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
        {
            // A sheet without a page has no canvas, yet its levels are still laid out, so their
            // columns are right when a page is made later.
            qmPlotweaveContainerWindow* page = sheet->GetPageWindow();
            qmPlotweaveEditorWindow* canvas = page ? page->GetEditorWindow() : nullptr;
            for (qmPlotweaveLevel* level : sheet->GetLevels())
                level->LayoutColumns(document, canvas, canvas && level == canvas->GetLevel());
            if (!canvas)
                continue;
            // The scrollbars follow the layout, because the new column positions change how far
            // the canvas has to scroll. The track labels are a separate window and need a refresh
            // of their own.
            canvas->UpdateScrollbars();
            canvas->Refresh();
            if (wxWindow* labels = canvas->GetTracksLabelWindow())
                labels->Refresh();
        }
    }
    void ApplyPlotweaveFonts(qmMainFrame* frame) override
    {
        // Goes to the whole window set, so the caller need not know which panes show text.
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame)))
            window->GetWindows().SetFonts();
        else
            qmToolWindowHooks::ApplyPlotweaveFonts(frame);
    }
    void SetPlotweaveStyleSheet(qmMainFrame* frame, wxRichTextStyleSheet* styleSheet) override
    {
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame)))
            window->GetWindows().SetStyleSheet(styleSheet);
        else
            qmToolWindowHooks::SetPlotweaveStyleSheet(frame, styleSheet);
    }
    void RefreshScriptKeywords(qmMainFrame* frame) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::RefreshScriptKeywords(frame);
        // Both the docked and the current set get fresh lists, since a floating editor has a main
        // tab of its own. A set may be null or lack a main tab.
        for (qmPlotweaveEditWindows* panes : {window->GetWindows().GetDockedEditWindows(), window->GetWindows().GetEditWindows()})
            if (panes && panes->GetMainTab())
                panes->GetMainTab()->FillKeywordLists();
    }
    void ShowProjectProperties(wxView* outlineView, wxWindow* parent) override
    {
        // The parent window is used only by the base class; the view is asked without it.
        if (auto* view = qmDynamicCast<qmPlotweaveView>(outlineView))
            view->ShowProjectProperties();
        else
            qmToolWindowHooks::ShowProjectProperties(outlineView, parent);
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(toolWindow))
            window->GetWindows().ApplyEditorSettings();
        else
            qmToolWindowHooks::ApplyEditorSettings(toolWindow);
    }
    void FillReportTemplateChoice(qmMainFrame* frame) override
    {
        if (auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame)))
            window->GetWindows().FillReportTemplateChoice();
        // Called whether or not an outliner window was found, as in UpdateToolBars.
        qmToolWindowHooks::FillReportTemplateChoice(frame);
    }
    // The two flags say which rows to bring up to date, not whether to show them; that comes from
    // the settings. With screenplayControls true and trackSelector false, only the scene row is
    // touched.
    void ApplyCardEditorSettings(qmMainFrame* frame, bool screenplayControls, bool trackSelector) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::ApplyCardEditorSettings(frame, screenplayControls, trackSelector);
        const qmSettings* settings = qmGetSettingsHost().GetSettings();
        if (!settings)
            return;
        // The floating editor's panes, when one is open, are a second set beside the docked ones.
        qmPlotweaveEditWindows* docked = window->GetWindows().GetDockedEditWindows();
        qmPlotweaveEditWindows* current = window->GetWindows().GetEditWindows();
        // Without a floating editor the current set is the docked one, so the second entry becomes
        // null and the same tab is not handled twice.
        for (qmPlotweaveEditWindows* panes : {docked, current == docked ? nullptr : current})
        {
            qmCardEditorMainTab* tab = panes ? panes->GetMainTab() : nullptr;
            if (!tab)
                continue;
            if (screenplayControls)
                tab->ShowSceneRow(settings->m_showScreenplayControls);
            if (trackSelector)
                tab->ShowRozudividRow(settings->m_showCardTypeSelector);
        }
    }
    // There is no frame to look up here, so the request goes straight to the free function, and
    // the leading :: selects the one at global scope.
    void RefreshReportWindows(bool setFontSize, bool invalidateCache) override
    {
        ::UpdateAllReportWindows(setFontSize, invalidateCache);
    }
    void ApplyOutlineBackground(qmMainFrame* frame) override
    {
        auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!window)
            return qmToolWindowHooks::ApplyOutlineBackground(frame);
        // Every sheet page has its own canvas and label window; without a document only the empty canvas.
        std::vector<qmTrackLabelSplitter> pages;
        GetTrackLabelSplitters(frame, pages);
        // With no sheet page an entry holding only the current canvas is added, so the loop below
        // covers the empty outliner without a case of its own.
        if (pages.empty())
            pages.push_back({nullptr, nullptr, window->GetWindows().GetCurrentEditorWindow()});
        for (const qmTrackLabelSplitter& page : pages)
        {
            // A dynamic_cast of a null pointer gives null, so an entry without a canvas or a label
            // window simply skips that half.
            if (auto* canvas = dynamic_cast<qmPlotweaveEditorWindow*>(page.canvas))
            {
                canvas->ApplyBackgroundColour();
                canvas->Refresh(true);
            }
            if (auto* labels = dynamic_cast<qmPlotweaveTracksLabelWindow*>(page.labelWindow))
            {
                labels->ApplyBackgroundColour();
                labels->Refresh(true);
            }
        }
    }
    void ApplyOutlineStyleSheet(wxView* outlineView) override
    {
        // Needs the view and not the window, as the caller passes the document's view; another
        // kind of view is left to the base class.
        if (auto* view = qmDynamicCast<qmPlotweaveView>(outlineView))
            view->ApplyTemplateStyleSheet();
        else
            qmToolWindowHooks::ApplyOutlineStyleSheet(outlineView);
    }

private:
    qmToolWindowHooks m_defaults;
};

// Has static lifetime because the hook registry is given its address. The same address tells
// qmInstallPlotweaveEditor that the hooks are already in place.
PlotweaveEditorHooks g_plotweaveEditorHooks;

// The document's requests of its view: show a level after opening, write the panes' edits before saving.
class PlotweaveEditorDocumentServices : public qmPlotweaveDocumentServices
{
public:
    void SetViewCurrentLevel(qmPlotweaveDocument* document, qmPlotweaveLevel* level) override
    {
        // Only the first view is asked. A null document, or one whose first view is of another
        // class, makes the request do nothing.
        if (auto* view = qmDynamicCast<qmPlotweaveView>(document ? document->GetFirstView() : nullptr))
            view->SetCurrentLevel(level, false, true);
    }
    void CommitAllEdits(qmPlotweaveDocument* document) override
    {
        // Takes the same route as SetViewCurrentLevel: without an outline view no edits are
        // pending here, and the call returns quietly.
        if (auto* view = qmDynamicCast<qmPlotweaveView>(document ? document->GetFirstView() : nullptr))
            view->CommitAllEdits();
    }
    // New sheets and older project files take the application's built-in definitions, which the writer's
    // edits of the standard list never change.
    void GetStandardStructureDefinition(int which, qmStructureDefinition& definition) const override
    {
        // A definition without levels counts as absent, and the base class then fills the result.
        // Otherwise it is copied, so the caller can change its own without touching the standard
        // one.
        const qmStructureDefinition& standard = qmGetStandardStructureTemplates().GetStandardDefinition(which);
        if (standard.GetLevelCount() > 0)
            definition.Copy(standard);
        else
            qmPlotweaveDocumentServices::GetStandardStructureDefinition(which, definition);
    }
    // Asked only while a project is being made (the wizard's last page, or a new project without the
    // wizard): new-sheet mode, so making the project leaves nothing to undo.
    bool ShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                   const wxString& title) override
    {
        return qmShowSheetPropertiesDialog(document, sheet, parent, title, true);
    }
    // The wizard a new project starts with while the writer keeps "Show New Project wizard" on.
    bool RunNewProjectWizard(qmPlotweaveDocument* document, wxWindow* parent) override
    {
        // A dialog needs an owner, so the application's top window steps in when the caller gives
        // none.
        if (!parent)
            parent = wxTheApp->GetTopWindow();
        // Made and gone within the call: the wizard's pages find it as the current wizard only while it runs.
        qmNewPlotweaveProjectWizard wizard(parent, qmNewPlotweaveProjectWizard::ID_NEW_PROJECT_WIZARD);
        return wizard.RunAndApply(document);
    }
    // A project opened or saved joins the home window's favourites (when the writer wants files added
    // there), as the pinboard's and the books' files do. A recovered autosave copy is opened only to be
    // saved under the project's own name, so it never becomes a favourite.
    void AddToFavourites(const wxString& path) override
    {
        if (IsAutosaveFileName(path))
            return;
        // Only the first main window is told, and if no window is open the path is dropped.
        const std::vector<qmMainFrame*> frames = qmGetMainFrames();
        if (!frames.empty())
            if (qmMainFrameInterface* frame = qmMainFrameAccess(frames.front()))
                frame->AddToFavourites(path);
    }
    // The opened project's fonts reach the windows that show it.
    void ApplyPlotweaveFonts(qmPlotweaveDocument* document) override
    {
        // Several main windows may be open, so each one's document is compared and only those
        // showing this document are told. The request goes through the main window, not straight
        // to the hook of the same name.
        for (qmMainFrame* mainFrame : qmGetMainFrames())
            if (qmMainFramePlotweaveDocument(mainFrame) == document)
                if (qmMainFrameInterface* frame = qmMainFrameAccess(mainFrame))
                    frame->ApplyPlotweaveFonts();
    }
};

PlotweaveEditorDocumentServices g_plotweaveEditorDocumentServices;

// The toolbar description "Plotweave" in the application's toolbar customisations, with the writer's
// saved choices, unless the application registered it already.
void PlotweaveEditorRegisterToolbar()
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    // A second call finds the description by name and leaves it alone, which keeps choices already
    // loaded or changed in it.
    if (!manager || manager->FindInfo(wxT("Plotweave")))
        return;
    auto* description = new wxToolBarCustomisationInfo(wxT("Plotweave"));
    // The default tools are described before the saved choices are loaded, so the saved ones are
    // applied on top. Without a project manager or its configuration the defaults stand.
    DescribePlotweaveToolbar(*description);
    pmProjectManager* projects = pmProjectManager::GetProjectManager();
    if (wxConfigBase* config = projects ? projects->GetConfig() : nullptr)
        description->Load(wxT("Toolbars/Plotweave"), config);
    manager->AddInfo(description);
}

// Follows the chain from main window to outliner window to view to document, and answers null at
// the first link that is absent.
qmPlotweaveDocument* PlotweaveEditorFindDocument(qmMainFrame* mainFrame)
{
    auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(mainFrame));
    qmPlotweaveView* view = window ? window->GetView() : nullptr;
    return view ? view->GetPlotweaveDocument() : nullptr;
}
// The notes panes' image toolbar: its tools come with the card panes.
void PlotweaveEditorNotesImageTools(wxToolBarCustomisationInfo& info)
{
    AddNotesImageEditorToolItems(info);
}
} // namespace

// A table or schema made or removed in the outline changes the categories of the main window's search.
static void PlotweaveEditorRefreshGlobalSearch(qmMainFrame* frame)
{
    if (qmMainFrameInterface* main = qmMainFrameAccess(frame))
        main->RefreshGlobalSearchCategories();
}

namespace
{
// The canvas keeps the card update interval; a change in the advanced settings applies at once.
void PlotweaveEditorAdvancedSettingChanged(const wxString& name, const wxVariant& value)
{
    // A value held as a long is passed on unchanged, for example 500; a value of another type is
    // turned into -1.
    if (name == wxT("Card update interval"))
        qmPlotweaveEditorWindow::SetCardUpdateInterval(value.GetType() == wxT("long") ? value.GetLong() : -1);
}
// The report refresh waits while a spelling dialog runs over the text through the program's engine.
bool PlotweaveEditorSpellingDialogAttached()
{
    // Each step may be absent: without application services or an engine the answer is false, and
    // otherwise it tells whether a user interface is attached to the engine.
    const qmApplicationServices* app = qmFindApplicationServices();
    const qmMySpellInterface* engine = app ? app->GetSpellChecker() : nullptr;
    return engine && engine->GetUserInterface();
}
} // namespace

// Installs or withdraws all of the outliner's connections to the host. The two halves must be kept
// in step: what is registered in the first needs its counterpart in the second, or the host goes
// on calling into an editor that was withdrawn.
void qmInstallPlotweaveEditor(bool install)
{
    if (install)
    {
        // Installing twice in a row stops here, before the hooks and services are added a second
        // time.
        if (&qmGetToolWindowHooks() == &g_plotweaveEditorHooks)
            return;

        qmAddToolWindowHooks(&g_plotweaveEditorHooks);
        qmInstallReportPane(true);
        qmSetPlotweaveDocumentFinder(&PlotweaveEditorFindDocument);
        qmSetToolBarDefaultItems(wxT("Plotweave"), &DescribePlotweaveToolbar);
        qmSetToolBarDefaultItems(wxT("Notes Image Editor"), &PlotweaveEditorNotesImageTools);
        qmAddPlotweaveDocumentServices(&g_plotweaveEditorDocumentServices);
        qmInstallPlotweaveEditorAnswers(true);
        qmInstallOutlineSpellingAndStyles(true);
        qmInstallPlotweaveTemplateBrowser(true);
        // This slot holds a single function, so setting it replaces what was there; the removal
        // below therefore checks who owns it.
        qmGetPlotweaveViewCommandHooks().refreshGlobalSearch = &PlotweaveEditorRefreshGlobalSearch;
        qmSetAdvancedSettingListener(&PlotweaveEditorAdvancedSettingChanged);
        qmSetSpellingInterfaceCheck(&PlotweaveEditorSpellingDialogAttached);
        return;
    }
    qmRemoveToolWindowHooks(&g_plotweaveEditorHooks);
    qmInstallReportPane(false);
    qmInstallPlotweaveEditorAnswers(false);
    qmInstallOutlineSpellingAndStyles(false);
    qmInstallPlotweaveTemplateBrowser(false);
    // Emptied only while it still points to this editor's function, so one set by someone else
    // afterwards is kept.
    if (qmGetPlotweaveViewCommandHooks().refreshGlobalSearch == &PlotweaveEditorRefreshGlobalSearch)
        qmGetPlotweaveViewCommandHooks().refreshGlobalSearch = nullptr;
    // The setter is also the way to read the slot: it returns the listener it replaces. The slot
    // is set to null, and if the old listener turns out to be another one, it is put back at once.
    if (qmAdvancedSettingListener previous = qmSetAdvancedSettingListener(nullptr);
        previous != &PlotweaveEditorAdvancedSettingChanged)
        qmSetAdvancedSettingListener(previous);
    // The same exchange as for the settings listener: take out the current check, then restore it
    // unless it is this editor's own.
    if (qmSpellingInterfaceCheck previous = qmSetSpellingInterfaceCheck(nullptr);
        previous != &PlotweaveEditorSpellingDialogAttached)
        qmSetSpellingInterfaceCheck(previous);
    // These slots are cleared without asking who filled them, unlike the three above.
    qmSetPlotweaveDocumentFinder(nullptr);
    qmSetToolBarDefaultItems(wxT("Plotweave"), nullptr);
    qmSetToolBarDefaultItems(wxT("Notes Image Editor"), nullptr);
    qmRemovePlotweaveDocumentServices(&g_plotweaveEditorDocumentServices);
}

void qmRegisterOutlineDocumentTemplates(wxDocManager* manager)
{
    // The path is only a probe and no such file need exist: a template that matches its extension
    // shows that the registration has been done. In that case the document limit below is not set
    // again either.
    if (!manager || manager->FindTemplateForPath(wxT("outline.pvk")))
        return;
    // Only the first description is marked for translation, and the loop translates only that one.
    // The text and FDX names are used as written.
    const struct
    {
        const char* description;
        const wxChar* filter;
        const wxChar* extension;
    } kTemplates[] = {{wxTRANSLATE("Plotweave File"), wxT("*.pvk"), wxT("pvk")},
                      {"Text File", wxT("*.txt"), wxT("txt")},
                      {"FDX File", wxT("*.fdx"), wxT("fdx")}};
    for (const auto& entry : kTemplates)
    {
        // One side of the comparison is a wxString, so the characters are compared and not the two
        // pointers.
        const wxString description =
            entry.extension == wxString(wxT("pvk")) ? wxGetTranslation(entry.description) : wxString(entry.description);
        // The template's constructor registers it with the manager, which deletes it later, so the
        // result of new is not kept. All three file types open with the same document and view
        // classes.
        new wxDocTemplate(manager, description, entry.filter, wxEmptyString, entry.extension, wxT("Doc"), wxT("View"),
                          CLASSINFO(qmPlotweaveDocument), CLASSINFO(qmPlotweaveView), wxTEMPLATE_VISIBLE);
    }
    // Unless the setting is on, the manager is limited to one open document at a time.
    if (!qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/UseMultipleWindows"), false))
        manager->SetMaxDocsOpen(1);
}
