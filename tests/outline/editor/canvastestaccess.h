// The card canvas's private state as the tests set it (the canvas names this struct its friend). One
// definition for the whole test binary: add members here rather than defining the struct again.
#pragma once

#include "outline/editor/cardcanvas.h"

#include <vector>

struct qmCardCanvasTestAccess
{
    // The drag state the mouse handlers leave behind once a card drag has begun.
    static void SetDragState(qmPlotweaveEditorWindow* canvas, const std::vector<qmPlotweaveCard*>& cards,
                             const wxRect& dragRect, bool inMasterRow)
    {
        canvas->m_draggedCards = cards;
        canvas->m_dragRect = dragRect;
        canvas->m_pressedInMasterRow = inMasterRow;
    }
};
