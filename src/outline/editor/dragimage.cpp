/*
 * Paints the dragged cards displaced from where they lie, reading the cards, the drag rectangle
 * and the master-row flag from the canvas on each call instead of keeping drag state of its own.
 */
#include "outline/editor/dragimage.h"

#include "outline/editor/cardcanvas.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

qmPlotweaveDragImage::qmPlotweaveDragImage(qmPlotweaveEditorWindow* canvas) : m_canvas(canvas)
{
}

wxRect qmPlotweaveDragImage::GetImageRect(const wxPoint& position) const
{
    const wxSize size = m_canvas ? m_canvas->GetDragRect().GetSize() : wxSize(0, 0);
    return wxRect(position, size);
}

bool qmPlotweaveDragImage::DoDrawImage(wxDC& dc, const wxPoint& position) const
{
    qmPlotweaveDocument* document = m_canvas ? m_canvas->GetDocument() : nullptr;
    qmPlotweaveLevel* level = m_canvas ? m_canvas->GetLevel() : nullptr;
    if (!document || !level)
        return true;
    // With the drag rectangle at (100, 50) and position (130, 70) the offset is (30, 20), which is
    // added to each card's own position.
    const wxPoint offset = position - m_canvas->GetDragRect().GetPosition();
    const bool master = m_canvas->IsPressedInMasterRow();
    for (qmPlotweaveCard* card : m_canvas->GetDraggedCards())
    {
        if (!card)
            continue;
        const bool drawn = card->IsDrawn();
        card->SetDrawn(true);
        card->Draw(dc, document, level, master, true, card->GetPosition(document, level, master) + offset, true);
        card->SetDrawn(drawn);
    }
    return true;
}
