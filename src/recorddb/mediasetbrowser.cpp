#include "recorddb/mediasetbrowser.h"

#include "values/objectset.h"

#include <wx/image.h>
#include <wx/log.h>

int wxGetMediaSetPictureCount(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    return wxObjectSetVariant(const_cast<wxVariant*>(&value)).GetCount();
}

bool wxLoadMediaSetPicture(const wxVariant& value, int index, wxImage& image, bool& invalid)
{
    invalid = false;
    wxObjectSetVariant set(const_cast<wxVariant*>(&value));
    set.GetObjectPropertyImage(index, wxS("image"), false);
    const wxImage* picture = set.GetObjectPropertyPicture(index, wxS("image"));
    if (!picture)
        return false;
    image = *picture;
    invalid = !image.IsOk() || image.GetWidth() == 0 || image.GetHeight() == 0;
    return true;
}

bool wxShowMediaSetPictureBrowser(wxWindow* WXUNUSED(parent), const wxString& WXUNUSED(title),
                                  const wxVariant& WXUNUSED(value))
{
    // The picture browser frame has not joined the dialogs library yet.
    wxLogDebug(wxS("No picture browser is available to show a media set."));
    return false;
}
