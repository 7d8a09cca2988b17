#pragma once

// Windows metafiles drawn through libwmf, which stands in for the Windows metafile player.
// libwmf reads Windows metafiles, with or without the placeable header; it cannot read enhanced
// metafiles (EMF or EMF+).

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxImage;

// Draws the metafile's window (as its SetWindowExt record gives it, else windowSize in logical
// units from the window origin, else the extent of what it draws) over width x height pixels, on
// white. On failure the reason is put in error (translated, for the user) and the image is left
// alone.
bool qmRenderWindowsMetafile(const wxString& file, int width, int height, wxImage& image, wxString* error = nullptr,
                             const wxSize& windowSize = wxSize());
