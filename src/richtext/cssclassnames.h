// CSS class names and selectors derived from style names, for HTML exports of rich text: every style
// becomes a class whose name is the style's name with the characters CSS gives meaning to spelt out.
#pragma once

#include <wx/string.h>

// The style name with the characters of the replacement table spelt out ("Normal + Bold" gives
// "Normal__And__Bold"), accents folded, and any other character that may not stand in a class name
// turned into "_".
wxString MakeCSSClassName(const wxString& styleName);
// True when the rule with the selector belongs to the style: "@media" rules belong to every style (the
// class selector is then left alone); otherwise the class selector becomes "." + prefix + class name and
// must equal the selector, or for the paragraph prefix "P_" equal "p" followed by it.
bool MatchCSSSelector(const wxString& styleName, const wxString& selector, const wxString& prefix,
                      wxString& classSelector);
