// The links of runs through range formatting: a run's link is taken off before its formatting changes and
// put back afterwards, as the formatting flags say. An embedded object keeps its "object:" URL; its link
// target lives in its "URL" property.
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;

// The link text with its charstyle part set to the name (cleared for an empty name).
wxString wxLinkWithCharStyle(const wxString& link, const wxString& charStyle);
// The charstyle part of a link text; empty for none.
wxString wxLinkCharStyle(const wxString& link);
// Sets the run's link from the old and the new link: keeps an embedded object's URL and puts the new
// target into its "URL" property; removing follows the keep-bookmark and keep-address flags; the
// remove-link flag drops the link. The run's URL attribute is expected to be cleared already.
void wxRestoreFormattedRunLink(wxRichTextAttr& runAttr, const wxString& oldLink, const wxString& newLink,
                               const wxRichTextAttr& given, int flags);
