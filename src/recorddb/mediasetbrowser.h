// Showing the pictures of a media set one at a time, from the set's value rather than from files.
//
// The browser frame itself is the picture browser of the dialogs library; `wxShowMediaSetPictureBrowser` is
// the one place the media-set control reaches it through, and the two functions below are what the browser
// loads its pictures with.
#pragma once

#include <wx/string.h>
#include <wx/variant.h>

class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The number of pictures in a set value; 0 for a null value or one that holds no set.
int wxGetMediaSetPictureCount(const wxVariant& value);

// Decodes picture i's "image" (when not yet decoded) and copies it into the image. False, with the image
// left as it was, when the picture has no "image" property; `invalid` tells a picture without a width or
// height, which the browser marks rather than scales.
bool wxLoadMediaSetPicture(const wxVariant& value, int index, wxImage& image, bool& invalid);

// Opens the browser over the value (a copy the caller made) with the title, modally, and destroys it when it
// closes. False when no browser could be shown.
bool wxShowMediaSetPictureBrowser(wxWindow* parent, const wxString& title, const wxVariant& value);
