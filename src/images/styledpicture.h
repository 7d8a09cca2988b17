// Background pictures of boards and outlines: a style text ("Bitmap" for a tiled picture, anything
// else for a plain colour), the picture file's bytes and the decoded bitmap ready for drawing.
//
// Both loaders do nothing and answer true when force is false and the style is not "Bitmap". Otherwise
// they replace the bitmap with the decoded picture and answer true; when there is no picture or it
// cannot be decoded, the style becomes "Colour", the old bitmap stays and they answer false.
#pragma once

#include "images/imageblock.h"

#include <wx/bitmap.h>
#include <wx/string.h>

extern const char* const wxPICTURE_STYLE_BITMAP; // "Bitmap"
extern const char* const wxPICTURE_STYLE_COLOUR; // "Colour"

// Stored names may use "\" between folders. The block takes the file's own bytes, and only when they
// decode: a failed load leaves the block as it was.
bool wxLoadStyledPictureFromFile(const wxString& filename, wxString& style, wxImageBlock& block, wxBitmap& bitmap,
                                 bool force);
bool wxLoadStyledPictureFromBlock(wxString& style, const wxImageBlock& block, wxBitmap& bitmap, bool force);

// Loads a background picture the writer has just chosen (a look's style "Bitmap" with a file name) and,
// when the file is missing or holds no picture, tells the writer that the colour shows instead: the
// loading above falls back to the colour without a word. The picture is read unless the look showed
// the same file as a picture before (a style switched from colour to picture reads its file). True
// when the picture shows.
bool qmLoadChosenBackgroundPicture(const wxString& filename, wxString& style, wxImageBlock& block, wxBitmap& bitmap,
                                   const wxString& oldFilename, const wxString& oldStyle);
