// Writes a picture as XPM source text (an array of C strings), as the image note does when its file's
// type is XPM.
//
// The array is named from the file name (folder and extension dropped, blanks and hyphens turned into
// underscores, "_xpm" appended); transparency comes from the alpha channel as a mask. The text is made
// here rather than by the toolkit's XPM handler, because that handler renames arrays that start with a
// digit, and stored icons keep the name the writer gives them.
//
// Callers make one writer per call. WriteToString changes the caller's image when it has alpha: the
// alpha becomes a mask (threshold 128), so the image saved and the image shown afterwards agree.
#pragma once
#include <wx/object.h>
#include <wx/string.h>

class wxImage;

class wxXPMWriter : public wxObject
{
public:
    wxXPMWriter() = default;

    // Writes the XPM text of image to path through a temporary file, so a failed save leaves the
    // old file whole. An empty name takes MakeArrayName(path). A file that cannot be written shows
    // "Sorry, could not open file %s." and answers false; an invalid image answers false silently.
    bool SaveFile(wxImage& image, const wxString& path, const wxString& name = wxEmptyString);

    // Appends the XPM text of image to output. A trailing "_xpm" of name is dropped before the
    // array's "_xpm" is added, so "logo_xpm" stays "logo_xpm". False for an invalid image.
    bool WriteToString(wxImage& image, const wxString& name, wxString& output);

    // "folder/My Icon-2.xpm" gives "My_Icon_2".
    static wxString MakeArrayName(const wxString& path);

    // Collects the image's distinct colours in order of first appearance into the palette; answers
    // their number, or 257 as soon as a 257th colour appears (the palette holds 256).
    int CountColours(const wxImage& image);
    // Index of the colour in the palette collected by CountColours, -1 when absent.
    int FindColour(unsigned char red, unsigned char green, unsigned char blue) const;

private:
    int m_colourCount = 0;
    unsigned char m_red[256] = {};
    unsigned char m_green[256] = {};
    unsigned char m_blue[256] = {};

    wxDECLARE_DYNAMIC_CLASS(wxXPMWriter);
};
