// Small picture helpers: faded bitmaps for disabled buttons, transparent pictures put onto a solid colour,
// white borders cut away, a bilinear resize that keeps transparency, and the declared size of SVG files.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

// A copy of the bitmap with every colour pulled 60 % of the way towards the grey level (0 to 255); pixels
// of the mask colour and the alpha channel are kept. An invalid bitmap gives an invalid one.
wxBitmap MakeGreyedBitmap(const wxBitmap& bitmap, unsigned char grey);
// The disabled look of buttons and tabs: faded towards white.
inline wxBitmap wxMakeDisabledBitmap(const wxBitmap& bitmap)
{
    return MakeGreyedBitmap(bitmap, 255);
}

// Each channel c becomes grey + (c - grey) x 0.4, limited to 0..255 and truncated.
void BlendTowardsGrey(unsigned char& red, unsigned char& green, unsigned char& blue, unsigned char grey);
// b + (a - b) x t, limited to 0..255 and truncated.
unsigned char BlendChannel(unsigned char a, unsigned char b, double t);

// Replaces a bitmap that has an alpha channel or a mask by an opaque one showing it on the colour.
// False (and the bitmap unchanged) when the bitmap is invalid or already opaque.
bool FlattenBitmapOnColour(wxBitmap& bitmap, const wxColour& colour);
inline bool FillBitmapBackground(wxBitmap& bitmap, const wxColour& colour)
{
    return FlattenBitmapOnColour(bitmap, colour);
}

// The image without its white border, leaving one white pixel on each side. False (result untouched)
// when there is nothing to cut.
bool CropImageToContent(const wxImage& image, wxImage& result);

// A new image of the given size, colours and alpha interpolated bilinearly. Invalid for an invalid source
// or a size below 1 x 1.
wxImage ResampleImageBilinear(const wxImage& source, int width, int height);

// A side x side picture of the image for places that give it one fixed square (tab icons, list rows):
// a larger image is scaled down to fit with its proportions kept, a smaller one is not enlarged, and the
// image is centred on a transparent background. An image of that size already is returned as it is.
// Invalid for an invalid image or a side below 1.
wxImage FitImageInSquare(const wxImage& image, int side);

// The width and height declared by an SVG file, split into number and unit ("210mm" gives 210 and "mm").
// False when the file does not declare both.
bool GetSvgSize(const wxString& filename, double& width, double& height, wxString& widthUnit,
                wxString& heightUnit);
// The texts of the width and height attributes of the file's <svg> element; true when both are not empty.
bool ReadSvgSizeAttributes(const wxString& filename, wxString& width, wxString& height);
// Splits a length into number and unit (px, mm, cm, in, em, pt, %); no unit means "px". Always true.
bool ParseLengthWithUnit(const wxString& text, double& value, wxString& unit);
