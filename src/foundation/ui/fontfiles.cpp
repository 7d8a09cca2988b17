/*
 * Finds a face's font files and reads a font file's own name, both through the platform layer.
 */
#include "foundation/ui/fontfiles.h"

#include "platform/fontfiles.h"

bool wxGetFontFilesForFace(const wxString& faceName, wxArrayString& files, wxArrayInt& styles)
{
    for (int style = 0; style <= 3; ++style)
    {
        wxString path;
        // A missing style adds to neither array, so their new entries stay paired.
        if (qmFindFontFileForStyle(faceName, style, path))
        {
            files.Add(path);
            styles.Add(style);
        }
    }
    return !files.empty();
}

wxString wxGetFontResourceName(const wxString& fontFile)
{
    return qmGetFontFileFullName(fontFile);
}
