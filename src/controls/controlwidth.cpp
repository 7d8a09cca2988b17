#include "controls/controlwidth.h"

#include <wx/window.h>

#include <algorithm>

bool qmWidenToShowEntries(wxWindow* box, int width)
{
    if (!box)
        return false;
    // The best size follows the entries; a width given at creation does not count as a need.
    box->InvalidateBestSize();
    const int needed = std::max(width, box->GetBestSize().x);
    if (needed == box->GetSize().x && needed == box->GetMinSize().x)
        return false;
    box->SetMinSize(wxSize(needed, -1));
    box->SetSize(wxSize(needed, -1));
    return true;
}
