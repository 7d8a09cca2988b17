/*
 * Takes the first dropped path, follows it when it is a shortcut, and hands it to the canvas only
 * when wxImage can read it as a picture, at the drop point turned from panel pixels into diagram
 * units.
 */
#include "collage/collagetarget.h"

#include "collage/collagecanvas.h"
#include "collage/collagepanel.h"
#include "foundation/files/shell.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

bool qmCollageTarget::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    qmCollageCanvas* canvas = m_panel ? m_panel->GetCanvas() : nullptr;
    if (files.IsEmpty() || !canvas)
        return true;
    wxString path = files[0];
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("lnk") || extension == wxT("desktop"))
    {
        // An unresolved shortcut leaves the path as dropped, and the picture test below decides.
        const wxString resolved = ResolveShortcut(path);
        if (!resolved.empty())
            path = resolved;
    }
    bool picture = false;
    {
        wxLogNull quiet;
        picture = wxFileExists(path) && wxImage::CanRead(path);
    }
    if (!picture)
        return true;
    // The drop point in the panel, then in the diagram's units.
    const wxPoint client = canvas->ScreenToClient(m_panel->ClientToScreen(wxPoint(x, y)));
    const wxPoint unscrolled = canvas->CalcUnscrolledPosition(client);
    // Guards the division below. At scale 0.5, an unscrolled x of 200 becomes 400 in the diagram.
    const double scaleX = canvas->GetScaleX() > 0 ? canvas->GetScaleX() : 1.0;
    const double scaleY = canvas->GetScaleY() > 0 ? canvas->GetScaleY() : 1.0;
    canvas->InsertPictureFile(path, unscrolled.x / scaleX, unscrolled.y / scaleY);
    return true;
}
