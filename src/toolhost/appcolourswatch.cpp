/*
 * Runs the thumbnail browser modally for a background picture, loading its saved geometry, folder
 * and sash before it opens and storing its state after it closes.
 */
#include "toolhost/appcolourswatch.h"

#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "images/thumbnails/cachedimagebrowser.h"

#include <wx/intl.h>

namespace
{
// Caption, system menu, close box and a resizable border.
const long ColourSwatchBrowserStyle = 0x20001840;

wxString ColourSwatchBackgroundsFolder()
{
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->GetBackgroundsDir();
    // Without installed settings, a temporary default-constructed qmSettings supplies the folder.
    return qmSettings().GetBackgroundsDir();
}
} // namespace

qmColourSwatch::qmColourSwatch(wxWindow* parent, wxWindowID id, const wxColour& colour, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxColourSwatch(parent, id, pos, size, style)
{
    SetColour(colour);
}

wxString qmColourSwatch::ChooseBackgroundImage(wxWindow* parent)
{
    const wxRect geometry = LoadImageBrowserGeometry();
    const wxString folder = GetImageBrowserFolder();
    wxCachedImageBrowserDialog browser;
    // The shortcut and the sash are set on the default-constructed browser; only Create makes the
    // window.
    browser.SetNamedFolder(_("Backgrounds"), ColourSwatchBackgroundsFolder());
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.Create(qmGetImageCache(), parent, wxID_ANY, _("Select Image"), geometry.GetPosition(),
                   geometry.GetSize(), ColourSwatchBrowserStyle);
    // With no current picture, the last folder itself is selected.
    browser.SelectFile(GetBitmapName().empty() ? folder : GetBitmapName());
    const int answer = browser.ShowModal();
    // Saved before the answer is looked at, so cancelling keeps the new size too.
    SaveImageBrowserState(&browser);
    return answer == wxID_OK ? browser.GetSelectedFilename() : wxString();
}
