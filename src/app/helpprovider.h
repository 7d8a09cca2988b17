// The program's context-help provider: a control's help text is a small HTML page (qmHelpPopupText)
// shown in a popup, whose "help:" and "helpid:" links open the guide in the main window's bookshelf.
//
// Contract: installed once at start-up (wxHelpProvider::Set), owned by the toolkit from then on.
// A link never loads inside the popup.
#pragma once

#include "dialogs/htmlhelptips.h"

class qmHelpProvider : public wxHtmlHelpProvider
{
public:
    // "Misc/ShowToolTips": the popup switches ordinary tool tips off while it shows when they are on.
    bool AreToolTipsEnabled();
    bool UseToolTips() override { return AreToolTipsEnabled(); }

    void OnLinkClicked(wxHtmlToolTip* popup, const wxHtmlLinkInfo& link) override;
    // The address's scheme (before the first ":", matched case-sensitively): "help" hides the popup and
    // shows the named section in the bookshelf with its navigation hidden, "helpid" the numbered topic
    // (the leading digits; 0 without any), "cancel" only hides; anything else does nothing. Always
    // true: the popup never follows the link itself. The popup may be null.
    bool FollowLink(wxHtmlToolTip* popup, const wxString& address);
};
