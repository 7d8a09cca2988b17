/*
 * Reads pictures out of a media set value and feeds them to the picture browser dialog. The
 * browser asks for a count and then for single pictures by index, and both requests end in the
 * free functions here, which work on the value through wxObjectSetVariant.
 */
#include "recorddb/mediasetbrowser.h"

#include "values/objectset.h"

#include <wx/image.h>

int wxGetMediaSetPictureCount(const wxVariant& value)
{
    if (value.IsNull())
        return 0;
    // The wrapper takes a non-const pointer, hence the cast; only the count is read here.
    return wxObjectSetVariant(const_cast<wxVariant*>(&value)).GetCount();
}

bool wxLoadMediaSetPicture(const wxVariant& value, int index, wxImage& image, bool& invalid)
{
    invalid = false;
    wxObjectSetVariant set(const_cast<wxVariant*>(&value));
    // Decoding has to come before the lookup, which just returns the picture the property holds.
    set.GetObjectPropertyImage(index, wxS("image"), false);
    const wxImage* picture = set.GetObjectPropertyPicture(index, wxS("image"));
    if (!picture)
        return false;
    image = *picture;
    invalid = !image.IsOk() || image.GetWidth() == 0 || image.GetHeight() == 0;
    return true;
}

wxBEGIN_EVENT_TABLE(wxMediaSetPictureBrowser, wxPictureBrowser)
    EVT_BUTTON(wxPictureBrowser::ID_PICTURE_BROWSER_HELP, wxMediaSetPictureBrowser::OnHelp)
    EVT_MENU(wxPictureBrowser::ID_PICTURE_BROWSER_HELP, wxMediaSetPictureBrowser::OnHelp)
wxEND_EVENT_TABLE()

bool wxMediaSetPictureBrowser::LoadPicture(int index, wxPictureBrowserEntry& entry)
{
    bool invalid = false;
    if (!wxLoadMediaSetPicture(m_value, index, entry.m_image, invalid))
        return false;
    if (!invalid)
        ScaleToFit(entry.m_image);
    // An invalid picture also counts as loaded; it is merely not scaled, since it has no size to
    // scale from.
    return true;
}

bool wxShowMediaSetPictureBrowser(wxWindow* parent, const wxString& title, const wxVariant& value)
{
    auto* browser = new wxMediaSetPictureBrowser(parent, wxID_ANY, title);
    browser->SetValue(value);
    browser->StartBrowsing();
    browser->ShowModal();
    // The dialog is on the heap and wxWidgets windows are released through Destroy, so the pointer
    // must not be used afterwards.
    browser->Destroy();
    return true;
}
