// The hook handler every collage shape carries in front of the shape: it holds the shape's label and
// turns the user's clicks and drags into the collage's undoable commands.
#pragma once

#include "shapes/shapeevthandler.h"

#include <wx/string.h>

class qmShapeEvtHandler : public wxShapeEvtHandler
{
public:
    explicit qmShapeEvtHandler(wxShapeEvtHandler* previous = nullptr, wxShape* shape = nullptr,
                               const wxString& label = wxEmptyString);

    void SetLabel(const wxString& label) { m_label = label; }
    const wxString& GetLabel() const { return m_label; }

    void CopyData(wxShapeEvtHandler& copy) override;

private:
    wxString m_label;

    wxDECLARE_DYNAMIC_CLASS(qmShapeEvtHandler);
};

// Puts a new handler with label in front of shape (the shape keeps no other handler).
qmShapeEvtHandler* qmAttachShapeHandler(wxShape* shape, const wxString& label = wxEmptyString);
// The label of the shape's collage handler; empty when it has none.
wxString qmShapeLabel(wxShape* shape);
