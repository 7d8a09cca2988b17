// Showing the pictures of a media set one at a time, from the set's value rather than from files: the
// picture browser of the dialogs library over a copy of the value, run modally.
#pragma once

#include "dialogs/picturebrowser.h"

#include <wx/string.h>
#include <wx/variant.h>

// The number of pictures in a set value; 0 for a null value or one that holds no set.
int wxGetMediaSetPictureCount(const wxVariant& value);

// Decodes picture i's "image" (when not yet decoded) and copies it into the image. False, with the image
// left as it was, when the picture has no "image" property; `invalid` tells a picture without a width or
// height, which the browser marks rather than scales.
bool wxLoadMediaSetPicture(const wxVariant& value, int index, wxImage& image, bool& invalid);

// The picture browser over a copy of a media set. It keeps no geometry and its Help button does nothing.
class wxMediaSetPictureBrowser : public wxPictureBrowser
{
public:
    wxMediaSetPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_FRAME_STYLE)
        : wxPictureBrowser(parent, id, title, pos, size, style, 0)
    {
    }

    void SetValue(const wxVariant& value) { m_value = value; }
    const wxVariant& GetValue() const { return m_value; }

    // There are no files to list.
    bool ReloadPictures() override { return true; }
    bool FindPictures(wxArrayString& files) override
    {
        files.clear();
        return true;
    }
    // Picture i of the value, scaled to the window; a picture without width or height is kept unshown, and one
    // without an "image" property fails (the window keeps what it showed).
    bool LoadPicture(int index, wxPictureBrowserEntry& entry) override;
    int GetPictureCount() override { return wxGetMediaSetPictureCount(m_value); }
    void SaveGeometry(const wxRect& WXUNUSED(rect)) override {}

    void OnHelp(wxCommandEvent& WXUNUSED(event)) {}

protected:
    wxVariant m_value;

private:
    wxDECLARE_EVENT_TABLE();
};

// Opens the browser over the value (a copy the caller made) with the title, starts it, runs it modally and
// destroys it when it closes.
bool wxShowMediaSetPictureBrowser(wxWindow* parent, const wxString& title, const wxVariant& value);
