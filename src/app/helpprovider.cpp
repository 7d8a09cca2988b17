/*
 * Turns clicks on links in a help popup into calls on the running application, with every click
 * passing through FollowLink, which also works on its own with a null popup.
 */
#include "app/helpprovider.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "toolhost/windowhelpers.h"

bool qmHelpProvider::AreToolTipsEnabled()
{
    return GetToolTipsSetting();
}

void qmHelpProvider::OnLinkClicked(wxHtmlToolTip* popup, const wxHtmlLinkInfo& link)
{
    FollowLink(popup, link.GetHref());
}

bool qmHelpProvider::FollowLink(wxHtmlToolTip* popup, const wxString& address)
{
    const wxString scheme = address.BeforeFirst(wxT(':'));
    const wxString rest = address.AfterFirst(wxT(':'));
    if (scheme != wxT("help") && scheme != wxT("helpid") && scheme != wxT("cancel"))
        return true;
    // Hidden before the application is looked up, so "cancel" and a missing application still
    // close the popup.
    if (popup)
        popup->Hide();
    qmQuillmereApp* app = qmFindQuillmereApp();
    if (!app)
        return true;
    if (scheme == wxT("help"))
        app->ShowBookshelfSection(rest, true);
    else if (scheme == wxT("helpid"))
    {
        // The leading digits alone: "12abc" is topic 12, no digits topic 0.
        long topic = 0;
        for (const wxUniChar c : rest)
        {
            // The size test stops before topic can outgrow an int: "123456789012" ends as
            // 123456789.
            if (c < wxT('0') || c > wxT('9') || topic > 100000000L)
                break;
            topic = topic * 10 + (c - wxT('0'));
        }
        app->ShowBookshelfTopic(int(topic), true);
    }
    return true;
}
