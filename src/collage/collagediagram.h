// The diagram of one collage: its shapes, drawn with the crossings of its lines marked, and owned by it.
#pragma once

#include "shapes/diagram.h"
#include "shapes/lineshape.h"

class qmCollageDocument;

class qmDiagram : public wxDiagram
{
public:
    explicit qmDiagram(qmCollageDocument* document = nullptr);
    // Deletes every shape first: the collage's shapes live exactly as long as its diagram.
    ~qmDiagram() override;

    // The base draws no crossings: they are found afresh and drawn over the shapes.
    void DrawShapes(wxDC& dc) override;

    qmCollageDocument* GetDocument() const { return m_document; }
    void SetDocument(qmCollageDocument* document) { m_document = document; }

private:
    qmCollageDocument* m_document;
    wxLineCrossings m_crossings;

    wxDECLARE_CLASS(qmDiagram);
};
