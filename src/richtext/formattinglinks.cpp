/*
 * Reads and rewrites link texts through wxRichTextLinkInfo and decides which link a run ends up
 * with after its formatting has changed. Restoring takes at most one of three paths: a new target
 * inside an embedded object, the kept parts of a removed link, or the new link as given. When none
 * applies, the run's URL is left untouched.
 */
#include "richtext/formattinglinks.h"

#include "richtext/autostyles.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"

#include <wx/richtext/richtextbuffer.h>

namespace {

// An embedded object's link target changes inside its "URL" property; the run keeps the object's URL.
void RestoreEmbeddedObjectLink(wxRichTextAttr& runAttr, const wxString& oldLink, const wxString& newLink, int flags)
{
    wxRichTextSpecialObject obj(oldLink);
    if (flags & wxRICHTEXT_SETSTYLE_REMOVE_LINK)
        obj.SetPropertyString(wxS("URL"), wxEmptyString);
    else
    {
        // Starts from the object's present target, so parts of it that the new link does not
        // replace are carried over.
        wxRichTextLinkInfo info(obj.GetPropertyString(wxS("URL")));
        if (IsBookmarkLink(newLink))
            info.SetBookmark(newLink);
        else
            info.SetAddress(newLink);
        obj.SetPropertyString(wxS("URL"), info.MakeLinkText());
    }
    runAttr.SetURL(obj.MakeURL());
}

void RestoreRemovedLink(wxRichTextAttr& runAttr, const wxString& oldLink, int flags)
{
    if (oldLink.empty())
        return;
    wxRichTextLinkInfo info(oldLink);
    // With neither keep flag both parts are emptied, and the run gets no URL back.
    if (!(flags & wxRICHTEXT_SETSTYLE_KEEP_BOOKMARK))
        info.SetBookmark(wxEmptyString);
    if (!(flags & wxRICHTEXT_SETSTYLE_KEEP_ADDRESS))
        info.SetAddress(wxEmptyString);
    // A charstyle part alone does not count as a link, so it is not put back.
    if (info.HasAddress() || info.HasBookmark())
        runAttr.SetURL(info.MakeLinkText());
}

} // namespace

wxString wxLinkWithCharStyle(const wxString& link, const wxString& charStyle)
{
    wxRichTextLinkInfo info(link);
    info.SetCharStyle(charStyle);
    return info.MakeLinkText();
}

wxString wxLinkCharStyle(const wxString& link)
{
    return wxRichTextLinkInfo(link).GetCharStyle();
}

void wxRestoreFormattedRunLink(wxRichTextAttr& runAttr, const wxString& oldLink, const wxString& newLink,
                               const wxRichTextAttr& given, int flags)
{
    const bool removing = (flags & wxRICHTEXT_SETSTYLE_REMOVE) != 0;
    if (oldLink.empty() && newLink.empty() && !removing)
        return;
    // Tested before removal, so an embedded object keeps an object URL even when its link is being
    // taken off.
    if (IsSpecialObjectURL(oldLink) && !IsSpecialObjectURL(newLink))
        RestoreEmbeddedObjectLink(runAttr, oldLink, newLink, flags);
    else if (removing && (given.GetFlags() & wxTEXT_ATTR_URL))
        RestoreRemovedLink(runAttr, oldLink, flags);
    else if (!(flags & wxRICHTEXT_SETSTYLE_REMOVE_LINK) && !newLink.empty())
        runAttr.SetURL(newLink);
}
