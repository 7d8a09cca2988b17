// The colour swatch of the application's appearance pages: for a background picture it opens the thumbnail
// image browser at the current picture (or the browser's last folder), offers the user's "Backgrounds"
// folder as a shortcut, and remembers the browser's folder, position, size and splitter between uses.
#pragma once

#include "controls/colourswatch.h"

class qmColourSwatch : public wxColourSwatch
{
public:
    qmColourSwatch(wxWindow* parent, wxWindowID id, const wxColour& colour = *wxWHITE,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The chosen picture file; empty when the user cancels. The browser's state is saved either way.
    wxString ChooseBackgroundImage(wxWindow* parent) override;
};
