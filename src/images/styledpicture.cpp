#include "images/styledpicture.h"

#include "foundation/files/paths.h"

#include <wx/filefn.h>
#include <wx/image.h>

const char* const wxPICTURE_STYLE_BITMAP = "Bitmap";
const char* const wxPICTURE_STYLE_COLOUR = "Colour";

namespace
{
bool StyledPictureTakeBitmap(const wxImage& image, wxBitmap& bitmap)
{
    if (!image.IsOk())
        return false;
    wxBitmap loaded(image);
    if (!loaded.IsOk())
        return false;
    bitmap = loaded;
    return true;
}
} // namespace

bool wxLoadStyledPictureFromFile(const wxString& filename, wxString& style, wxImageBlock& block, wxBitmap& bitmap,
                                 bool force)
{
    if (!force && style != wxPICTURE_STYLE_BITMAP)
        return true;
    const wxString path = wxNormalisePath(filename);
    if (!path.empty() && wxFileExists(path))
    {
        const int type = GetImageTypeFromFilename(path);
        wxImage image;
        if (type != -1 && block.MakeImageBlockFromFile(path, type, image, false) &&
            (image.IsOk() || image.LoadFile(path, static_cast<wxBitmapType>(type))) &&
            StyledPictureTakeBitmap(image, bitmap))
            return true;
    }
    style = wxPICTURE_STYLE_COLOUR;
    return false;
}

bool wxLoadStyledPictureFromBlock(wxString& style, const wxImageBlock& block, wxBitmap& bitmap, bool force)
{
    if (!force && style != wxPICTURE_STYLE_BITMAP)
        return true;
    wxImage image;
    if (block.Ok() && block.Load(image) && StyledPictureTakeBitmap(image, bitmap))
        return true;
    style = wxPICTURE_STYLE_COLOUR;
    return false;
}
