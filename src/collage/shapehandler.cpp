#include "collage/shapehandler.h"

#include "shapes/shape.h"

wxIMPLEMENT_DYNAMIC_CLASS(qmShapeEvtHandler, wxShapeEvtHandler);

qmShapeEvtHandler::qmShapeEvtHandler(wxShapeEvtHandler* previous, wxShape* shape, const wxString& label)
    : wxShapeEvtHandler(previous, shape), m_label(label)
{
}

void qmShapeEvtHandler::CopyData(wxShapeEvtHandler& copy)
{
    wxShapeEvtHandler::CopyData(copy);
    if (auto* handler = wxDynamicCast(&copy, qmShapeEvtHandler))
        handler->m_label = m_label;
}

qmShapeEvtHandler* qmAttachShapeHandler(wxShape* shape, const wxString& label)
{
    if (!shape)
        return nullptr;
    // A handler the shape had before is replaced; the shape itself stays the chain's last link.
    wxShapeEvtHandler* old = shape->GetEventHandler();
    auto* handler = new qmShapeEvtHandler(shape, shape, label);
    shape->SetEventHandler(handler);
    if (old && old != shape)
        delete old;
    return handler;
}

wxString qmShapeLabel(wxShape* shape)
{
    auto* handler = shape ? wxDynamicCast(shape->GetEventHandler(), qmShapeEvtHandler) : nullptr;
    return handler ? handler->GetLabel() : wxString();
}
