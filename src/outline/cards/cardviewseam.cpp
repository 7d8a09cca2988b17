/*
 * Carries the card editor panes' requests to the first view of an outline document. Questions
 * about the open card, sheet, level and canvas go through the document's view link; changes to the
 * editing state go through a qmCardViewSeamTarget that CardViewSeamTargetOf looks up anew for each
 * call. For a qmPlotweaveView that target is one shared adapter, repointed at every lookup;
 * another kind of view can answer for itself by deriving from the interface. Both lookups answer
 * null for a null document, and the functions then do nothing or return false, null or an empty
 * string.
 */
#include "outline/cards/cardviewseam.h"

#include "toolhost/accessors.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/services.h"

#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/time.h>
#include <wx/window.h>

namespace
{
// The outline view answering the card panes' questions.
class CardViewSeamOutlineView : public qmCardViewSeamTarget
{
public:
    // Not owned. CardViewSeamTargetOf sets it before handing the adapter out, which is why the
    // methods below use it without a null test.
    qmPlotweaveView* m_view = nullptr;

    bool IsContentChanged() const override { return m_view->IsContentChanged(); }
    void SetContentChanged(bool changed) override { m_view->SetContentChanged(changed); }
    void SetScriptDirty(bool dirty) override { m_view->SetScriptDirty(dirty); }
    void SetLastContentEditTime(long seconds) override { m_view->SetLastContentEditTime(seconds); }
    // Splits one request into the view's two settings, the stale mark and the time from which the
    // update interval is counted; they belong together and are set together.
    void SetCardDisplayStale(bool stale, wxLongLong milliseconds) override
    {
        m_view->SetCardDisplayStale(stale);
        m_view->SetLastCardTextChange(milliseconds);
    }
    void InvalidateScript() override { m_view->InvalidateScript(); }
    void UpdateScriptFromContent() override { m_view->UpdateScriptFromContent(); }
    void UpdateCardTreeItem(qmPlotweaveCard* card) override { m_view->UpdateCardTreeItem(card); }
    void ApplyTemplateStyleSheet() override { m_view->ApplyTemplateStyleSheet(); }
    bool HasInPlaceEditor() const override
    {
        qmPlotweaveEditorWindow* canvas = m_view->GetCurrentEditorWindow();
        return canvas && canvas->HasInPlaceEditor();
    }
    void RemoveInPlaceEditor() override
    {
        // The canvas is looked up at the moment of the call, so the request reaches whichever
        // canvas is current, and a view without one is left alone.
        if (qmPlotweaveEditorWindow* canvas = m_view->GetCurrentEditorWindow())
            canvas->ShowInPlaceEditor(false);
    }
    void ApplyPlotweaveFonts() override
    {
        qmPlotweaveWindows* windows = m_view->GetWindows();
        qmPlotweaveDocument* document = m_view->GetPlotweaveDocument();
        if (!windows || !document)
            return;
        const qmPlotweaveVisualProperties& fonts = document->GetVisualProperties();
        // The docked set comes first, then the set that GetEditWindows names. When the two
        // pointers are equal, the check at the end of the first pass leaves the loop, so the same
        // panes do not have their fonts set twice.
        for (qmPlotweaveEditWindows* panes : {windows->GetDockedEditWindows(), windows->GetEditWindows()})
        {
            if (panes)
                panes->SetFonts(fonts.m_summaryWindowFont, fonts.m_contentWindowFont, fonts.m_annotationWindowFont,
                                true);
            if (windows->GetEditWindows() == windows->GetDockedEditWindows())
                break;
        }
    }
    wxString GetSelectedEditorPaneName() const override
    {
        qmPlotweaveWindows* windows = m_view->GetWindows();
        wxWindow* page = windows ? windows->GetSelectedEditorPane() : nullptr;
        return page ? windows->GetPaneName(page) : wxString();
    }
    bool ShowPane(int paneNumber) override
    {
        qmPlotweaveWindows* windows = m_view->GetWindows();
        return windows && windows->ShowPane(paneNumber);
    }
    wxMenu* BuildTagMenu() override
    {
        // Null without a window set, so a caller has to test the menu before using it.
        qmPlotweaveWindows* windows = m_view->GetWindows();
        return windows ? windows->BuildTagMenu(m_view->GetPlotweaveDocument()) : nullptr;
    }
    // A note edited or made through its link in the content must reach the Annotations tab, whose own
    // copy would otherwise be written back over it at the next keystroke there.
    bool ResetAnnotationPane(bool clear) override { return m_view->ResetAnnotationPane(clear); }
    bool ShowCardAnnotations(qmPlotweaveCard* card) override { return m_view->ShowCardAnnotations(card); }
};

// Tries the outline view first and wraps it in the adapter; another view is asked whether it
// implements the interface itself. The adapter is shared, so the returned pointer is for immediate
// use: a later lookup for another document points the same object at another view.
qmCardViewSeamTarget* CardViewSeamTargetOf(qmPlotweaveDocument* document)
{
    wxView* view = document ? document->GetFirstView() : nullptr;
    if (auto* outlineView = dynamic_cast<qmPlotweaveView*>(view))
    {
        // One answerer, pointed at the view asked about; everything here runs on the user-interface thread.
        static CardViewSeamOutlineView s_answerer;
        s_answerer.m_view = outlineView;
        return &s_answerer;
    }
    // A cast across to a sibling base class: it succeeds for a view that derives from both wxView
    // and qmCardViewSeamTarget, and gives null for a null view or one without the interface.
    return dynamic_cast<qmCardViewSeamTarget*>(view);
}

// The second route to the view. It needs neither the adapter nor the target interface, so the
// getters built on it do not disturb where the shared adapter points.
qmPlotweaveViewLink* CardViewSeamLinkOf(qmPlotweaveDocument* document)
{
    return document ? document->GetViewLink() : nullptr;
}
}

qmPlotweaveDocument* qmCardPaneFindDocument(wxWindow* window)
{
    return FindPlotweaveDocument(window);
}

qmPlotweaveCard* qmCardViewGetEditedCard(qmPlotweaveDocument* document)
{
    qmPlotweaveViewLink* view = CardViewSeamLinkOf(document);
    return view ? view->GetCurrentCard() : nullptr;
}

qmPlotweaveSheet* qmCardViewGetCurrentSheet(qmPlotweaveDocument* document)
{
    qmPlotweaveViewLink* view = CardViewSeamLinkOf(document);
    return view ? view->GetCurrentSheet() : nullptr;
}

qmPlotweaveLevel* qmCardViewGetCurrentLevel(qmPlotweaveDocument* document)
{
    qmPlotweaveViewLink* view = CardViewSeamLinkOf(document);
    return view ? view->GetCurrentLevel() : nullptr;
}

wxWindow* qmCardViewGetCanvas(qmPlotweaveDocument* document)
{
    qmPlotweaveViewLink* view = CardViewSeamLinkOf(document);
    return view ? view->GetCurrentCanvas() : nullptr;
}

// Tests the view link and not the editing target, so a true answer does not by itself promise that
// the state changing calls below find a target.
bool qmCardViewExists(qmPlotweaveDocument* document)
{
    return CardViewSeamLinkOf(document) != nullptr;
}

bool qmCardViewIsContentChanged(qmPlotweaveDocument* document)
{
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(document);
    return view && view->IsContentChanged();
}

void qmCardViewSetContentChanged(qmPlotweaveDocument* document, bool changed)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->SetContentChanged(changed);
}

// One lookup serves all three settings, so the content mark, the script mark and the edit time
// land on the same view or, without a target, not at all.
void qmCardViewNoteContentEdit(qmPlotweaveDocument* document)
{
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(document);
    if (!view)
        return;
    view->SetContentChanged(true);
    view->SetScriptDirty(true);
    view->SetLastContentEditTime(long(wxDateTime::Now().GetTicks()));
}

void qmCardViewNoteCardDisplayStale(qmPlotweaveDocument* document)
{
    // The clock is read here, so each further edit moves the start of the waiting time forward to
    // its own moment.
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->SetCardDisplayStale(true, wxGetLocalTimeMillis());
}

void qmCardViewInvalidateScript(qmPlotweaveDocument* document)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->InvalidateScript();
}

void qmCardViewUpdateScriptFromContent(qmPlotweaveDocument* document)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->UpdateScriptFromContent();
}

void qmCardViewUpdateCardTreeItem(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->UpdateCardTreeItem(card);
}

void qmCardViewApplyTemplateStyleSheet(qmPlotweaveDocument* document)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->ApplyTemplateStyleSheet();
}

bool qmCardViewHasInPlaceEditor(qmPlotweaveDocument* document)
{
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(document);
    return view && view->HasInPlaceEditor();
}

void qmCardViewRemoveInPlaceEditor(qmPlotweaveDocument* document)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->RemoveInPlaceEditor();
}

// The editors are closed before the focus moves to the canvas. The focus step stands apart from
// the link, so a canvas that yields no link still receives the focus.
void qmCardViewCloseCardEditors(qmPlotweaveDocument* document)
{
    wxWindow* canvas = qmCardViewGetCanvas(document);
    if (qmPlotweaveCanvasLink* link = qmGetCanvasLink(canvas))
        link->CloseCardEditors();
    if (canvas)
        canvas->SetFocus();
}

void qmCardViewApplyPlotweaveFonts(qmPlotweaveDocument* document)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->ApplyPlotweaveFonts();
}

wxString qmCardPaneSelectedEditorPaneName(wxWindow* window)
{
    // Goes from the window to its main window's document and from there to the view, so a pane can
    // ask without holding a document itself.
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(qmCardPaneFindDocument(window));
    return view ? view->GetSelectedEditorPaneName() : wxString();
}

bool qmCardPaneShowPane(wxWindow* window, int paneNumber)
{
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(qmCardPaneFindDocument(window));
    return view && view->ShowPane(paneNumber);
}

wxMenu* qmCardViewBuildTagMenu(qmPlotweaveDocument* document)
{
    qmCardViewSeamTarget* view = CardViewSeamTargetOf(document);
    return view ? view->BuildTagMenu() : nullptr;
}

void qmCardViewResetAnnotationPane(qmPlotweaveDocument* document, bool clear)
{
    // The target's answer is dropped: a caller of this function does not learn whether the
    // annotation tab agreed.
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->ResetAnnotationPane(clear);
}

void qmCardViewShowCardAnnotations(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    if (qmCardViewSeamTarget* view = CardViewSeamTargetOf(document))
        view->ShowCardAnnotations(card);
}
