// What the card editor panes ask of the outline view, its card canvas and the main window.
//
// The panes work on the outline document shown in the main window that holds them, and on that
// document's first view. Every call here takes the document and does nothing (or answers false or null)
// when the document has no outline view. This seam is the one place the panes touch the view's card
// editing state, so the view's own interface can change without the panes following it.
#pragma once

#include <wx/defs.h>
#include <wx/longlong.h>
#include <wx/string.h>

class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class wxMenu;
class wxWindow;

// The view's side of the card editing state: the outline view (qmPlotweaveView) answers through an adapter
// of its own; another view (a test's) may derive from wxView and from this.
class qmCardViewSeamTarget
{
public:
    virtual ~qmCardViewSeamTarget() = default;

    virtual bool IsContentChanged() const = 0;
    virtual void SetContentChanged(bool changed) = 0;
    virtual void SetScriptDirty(bool dirty) = 0;
    // Local time in whole seconds.
    virtual void SetLastContentEditTime(long seconds) = 0;
    // The canvas redraws the edited card once the card update interval has passed since the time (local
    // milliseconds).
    virtual void SetCardDisplayStale(bool stale, wxLongLong milliseconds) = 0;
    virtual void InvalidateScript() = 0;
    virtual void UpdateScriptFromContent() = 0;
    virtual void UpdateCardTreeItem(qmPlotweaveCard* card) = 0;
    virtual void ApplyTemplateStyleSheet() = 0;
    // Whether the current canvas shows an in-place card editor; removing it ends in-place editing.
    virtual bool HasInPlaceEditor() const = 0;
    virtual void RemoveInPlaceEditor() = 0;
    // The document's fonts to every card editor pane set.
    virtual void ApplyPlotweaveFonts() = 0;
    // The outline window set's selected card editor page ("Summary", "Content", "Annotations",
    // "Properties"), empty when none; selecting the page of a pane number.
    virtual wxString GetSelectedEditorPaneName() const = 0;
    virtual bool ShowPane(int paneNumber) = 0;
    // The outline window set's tag menu, rebuilt for the document; the window set handles its commands.
    virtual wxMenu* BuildTagMenu() = 0;
    // The annotation tab commits its note (clear: and then forgets its notes), and shows a card's notes
    // again after they changed elsewhere. A view without an annotation tab answers true and does nothing.
    virtual bool ResetAnnotationPane(bool WXUNUSED(clear)) { return true; }
    virtual bool ShowCardAnnotations(qmPlotweaveCard* WXUNUSED(card)) { return true; }
};

// The outline document of the main window that holds the window, or null.
qmPlotweaveDocument* qmCardPaneFindDocument(wxWindow* window);

// The card open in the editor panes, the current sheet and level, and the current canvas of the view.
qmPlotweaveCard* qmCardViewGetEditedCard(qmPlotweaveDocument* document);
qmPlotweaveSheet* qmCardViewGetCurrentSheet(qmPlotweaveDocument* document);
qmPlotweaveLevel* qmCardViewGetCurrentLevel(qmPlotweaveDocument* document);
wxWindow* qmCardViewGetCanvas(qmPlotweaveDocument* document);
// Whether the document has an outline view at all.
bool qmCardViewExists(qmPlotweaveDocument* document);

bool qmCardViewIsContentChanged(qmPlotweaveDocument* document);
void qmCardViewSetContentChanged(qmPlotweaveDocument* document, bool changed);
// A content edit: the content-changed and script-dirty marks and the time of the last content edit.
void qmCardViewNoteContentEdit(qmPlotweaveDocument* document);
// The edited card must be redrawn on the canvas after the card update interval, from now.
void qmCardViewNoteCardDisplayStale(qmPlotweaveDocument* document);
void qmCardViewInvalidateScript(qmPlotweaveDocument* document);
void qmCardViewUpdateScriptFromContent(qmPlotweaveDocument* document);
void qmCardViewUpdateCardTreeItem(qmPlotweaveDocument* document, qmPlotweaveCard* card);
void qmCardViewApplyTemplateStyleSheet(qmPlotweaveDocument* document);
bool qmCardViewHasInPlaceEditor(qmPlotweaveDocument* document);
void qmCardViewRemoveInPlaceEditor(qmPlotweaveDocument* document);
// Ends card editing on the current canvas and gives the canvas the focus.
void qmCardViewCloseCardEditors(qmPlotweaveDocument* document);
void qmCardViewApplyPlotweaveFonts(qmPlotweaveDocument* document);

// The selected card editor page of the outline window set in the main window that holds the window
// (empty when none), and selecting the page of a pane number there (false without a window set).
wxString qmCardPaneSelectedEditorPaneName(wxWindow* window);
bool qmCardPaneShowPane(wxWindow* window, int paneNumber);
// The outline window set's tag menu for the document, or null.
wxMenu* qmCardViewBuildTagMenu(qmPlotweaveDocument* document);
void qmCardViewResetAnnotationPane(qmPlotweaveDocument* document, bool clear);
void qmCardViewShowCardAnnotations(qmPlotweaveDocument* document, qmPlotweaveCard* card);
