#include "images/styledpicture.h"
#include "foundation/ui/writermessage.h"

#include "foundation/files/paths.h"
#include "foundation/files/streamcopy.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>

const char* const wxPICTURE_STYLE_BITMAP = "Bitmap";
const char* const wxPICTURE_STYLE_COLOUR = "Colour";

bool wxLoadStyledPictureFromFile(const wxString& filename, wxString& style, wxImageBlock& block, wxBitmap& bitmap,
                                 bool force)
{
    if (!force && style != wxPICTURE_STYLE_BITMAP)
        return true;
    const wxString path = wxNormalisePath(filename);
    if (!path.empty() && wxFileExists(path))
    {
        // The file's bytes join the block only once they decode as a picture: a stored name may point
        // at any file, and its bytes would otherwise travel on into the next saved document.
        const int type = GetImageTypeFromFilename(path);
        wxImage image;
        wxImageBlock loaded;
        if (type != -1 && loaded.MakeImageBlockFromFile(path, type, image, false) &&
            (image.IsOk() || loaded.Load(image)) && qmBitmapFromImage(image, bitmap))
        {
            block = loaded;
            return true;
        }
    }
    style = wxPICTURE_STYLE_COLOUR;
    return false;
}

bool wxLoadStyledPictureFromBlock(wxString& style, const wxImageBlock& block, wxBitmap& bitmap, bool force)
{
    if (!force && style != wxPICTURE_STYLE_BITMAP)
        return true;
    wxImage image;
    if (block.Ok() && block.Load(image) && qmBitmapFromImage(image, bitmap))
        return true;
    style = wxPICTURE_STYLE_COLOUR;
    return false;
}

bool qmLoadChosenBackgroundPicture(const wxString& filename, wxString& style, wxImageBlock& block, wxBitmap& bitmap,
                                   const wxString& oldFilename, const wxString& oldStyle)
{
    if (style != wxPICTURE_STYLE_BITMAP)
        return false;
    // The same file shown before keeps the bitmap it has: a change of another part of the look does
    // not read the picture again.
    if (oldStyle == wxPICTURE_STYLE_BITMAP && filename == oldFilename)
        return bitmap.IsOk();
    if (wxLoadStyledPictureFromFile(filename, style, block, bitmap, false))
        return true;
    qmTellWriterWarning(filename.empty()
                            ? wxString(_("No background picture is chosen, so the background shows its colour."))
                            : wxString::Format(_("Sorry, the background picture %s could not be read, so the "
                                                 "background shows its colour."),
                                               filename));
    return false;
}
