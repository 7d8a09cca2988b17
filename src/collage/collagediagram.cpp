#include "collage/collagediagram.h"

#include "collage/collagedoc.h"
#include "shapes/shape.h"

#include <vector>

wxIMPLEMENT_CLASS(qmDiagram, wxDiagram);

qmDiagram::qmDiagram(qmCollageDocument* document) : m_document(document)
{
}

qmDiagram::~qmDiagram()
{
    // Handles and line labels belong to their shapes, which delete them: take them out of the list
    // first so that they are not deleted twice.
    std::vector<wxShape*> owners;
    for (wxNode* node = m_shapeList->GetFirst(); node;)
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        node = node->GetNext();
        if (!qmIsCollageDrawingShape(shape))
            m_shapeList->DeleteObject(shape);
        else if (shape->GetControlPoints().GetCount() > 0)
            owners.push_back(shape);
    }
    for (wxShape* shape : owners)
        shape->DeleteControlPoints();
    DeleteAllShapes();
}

void qmDiagram::DrawShapes(wxDC& dc)
{
    wxDiagram::DrawShapes(dc);
    m_crossings.FindCrossings(*this);
    m_crossings.DrawCrossings(dc);
    m_crossings.ClearCrossings();
}
