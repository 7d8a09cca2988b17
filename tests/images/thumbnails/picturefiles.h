// Picture files made by the tests: solid colours in any format wxWidgets writes, with old file times so
// that a thumbnail made now is never older than its file.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

// Writes a width x height picture of one colour; the type follows the extension. False on failure.
bool qmWritePicture(const wxString& path, int width, int height, const wxColour& colour = *wxRED);
// Sets the file's modification time an hour into the past.
bool qmAgeFile(const wxString& path);
// The colour in the middle of a bitmap.
wxColour qmCentreColour(const wxBitmap& bitmap);
// Whether two colours differ by at most the tolerance in each channel (JPEG is lossy).
bool qmNearColour(const wxColour& a, const wxColour& b, int tolerance = 24);
