// Files dropped on a collage: the first one, when it is a picture, is inserted where it was dropped, as
// the picture tool inserts one; other files leave the collage as it is. Every drop is accepted.
#pragma once

#include <wx/dnd.h>

class qmCollagePanel;

class qmCollageTarget : public wxFileDropTarget
{
public:
    explicit qmCollageTarget(qmCollagePanel* panel) : m_panel(panel) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    qmCollagePanel* m_panel;
};
