#include "outline/cards/cardviewseam.h"

#include "app/accessors.h"
#include "outline/model/document.h"
#include "outline/model/services.h"

#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/time.h>
#include <wx/window.h>

namespace
{
qmCardViewSeamTarget* CardViewSeamTargetOf(qmPlotweaveDocument* document)
{
    return document ? dynamic_cast<qmCardViewSeamTarget*>(document->GetFirstView()) : nullptr;
}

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
