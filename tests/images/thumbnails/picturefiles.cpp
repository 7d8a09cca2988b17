/*
 * Makes one-colour pictures in memory, saves them in the format their extension names and then
 * sets their times an hour back, so a write counts as done only when both steps worked. The two
 * colour helpers do the reading side: one samples a bitmap's middle pixel, the other compares
 * channel by channel, so a shrunk or lossy picture can be checked without exact bytes.
 */
#include "picturefiles.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <cstdlib>

bool qmWritePicture(const wxString& path, int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxString ext = wxFileName(path).GetExt().Lower();
    // An extension not matched below is still written, as PNG data.
    wxBitmapType type = wxBITMAP_TYPE_PNG;
    if (ext == "jpg" || ext == "jpeg")
        type = wxBITMAP_TYPE_JPEG;
    else if (ext == "bmp")
        type = wxBITMAP_TYPE_BMP;
    else if (ext == "gif")
    {
        // GIF files need a palette.
        type = wxBITMAP_TYPE_GIF;
        wxImage quantised;
        wxPalette* palette = nullptr;
        // The palette comes back owned by the caller. SetPalette shares its counted data, so the
        // object can be deleted before saving.
        if (!wxQuantize::Quantize(image, quantised, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) ||
            !palette)
            return false;
        quantised.SetPalette(*palette);
        delete palette;
        image = quantised;
    }
    else if (ext == "ico")
        type = wxBITMAP_TYPE_ICO;
    else if (ext == "xpm")
        type = wxBITMAP_TYPE_XPM;
    else if (ext == "tif" || ext == "tiff")
        type = wxBITMAP_TYPE_TIFF;
    return image.SaveFile(path, type) && qmAgeFile(path);
}

bool qmAgeFile(const wxString& path)
{
    wxDateTime old = wxDateTime::Now() - wxTimeSpan::Hour();
    return wxFileName(path).SetTimes(&old, &old, nullptr);
}

wxColour qmCentreColour(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool qmNearColour(const wxColour& a, const wxColour& b, int tolerance)
{
    // With the default tolerance of 24, a red of 231 still matches 255 and 230 does not.
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}
