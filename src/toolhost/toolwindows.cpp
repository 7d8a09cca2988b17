#include "toolhost/toolwindows.h"

#include <wx/intl.h>

namespace
{
// The outliner's panes by their untranslated names; their captions are the translations.
const char* const kOutlinerPaneNames[] = {"Outline",    "Notes",  "Summary",   "Content",    "Annotations", "Properties",
                                          "Report",     "Plotweave", "Characters", "Locations", "Story",      "Search Tags"};
} // namespace

wxString qmPaneNameForCaption(const wxString& caption)
{
    for (const char* name : kOutlinerPaneNames)
        if (wxGetTranslation(wxString::FromUTF8(name)) == caption)
            return wxString::FromUTF8(name);
    return caption;
}
