/*
 * Turns a link target such as chapter2.html;bookmark:scene4 into separate fields and back. Parse
 * fills the fields, the setters change single ones, and MakeTarget rebuilds the text from them;
 * ApplyToObject then writes that text into an object's URL attribute. The key table and the field
 * arrays in Parse and MakeTarget run in parallel, so a new key needs an entry at the same index in
 * all three.
 */
#include "richtext/objects/linkinfo.h"

#include "foundation/text/stringlists.h"
#include "richtext/objects/specialobject.h"

#include <wx/richtext/richtextbuffer.h>

namespace {

// The keys of keyed parts, in the order in which they are tried and written.
const wchar_t* const LinkInfoKeys[] = {L"bookmark:", L"epubtype:", L"linkstyle:", L"charstyle:"};

} // namespace

void wxRichTextLinkInfo::Copy(const wxRichTextLinkInfo& other)
{
    m_target = other.m_target;
    m_address = other.m_address;
    m_bookmark = other.m_bookmark;
    m_epubType = other.m_epubType;
    m_linkStyle = other.m_linkStyle;
    m_charStyle = other.m_charStyle;
}

void wxRichTextLinkInfo::Clear()
{
    m_target.clear();
    m_address.clear();
    m_bookmark.clear();
    m_epubType.clear();
    m_linkStyle.clear();
    m_charStyle.clear();
}

// The fields are emptied first, so target must not refer to one of them. A target holding only an
// epub type or a style answers false, though its fields are set.
bool wxRichTextLinkInfo::Parse(const wxString& target)
{
    Clear();
    if (target.empty())
        return false;
    m_target = target;
    wxString* const fields[] = {&m_bookmark, &m_epubType, &m_linkStyle, &m_charStyle};
    for (const wxString& piece : wxSplitString(target, wxS(";")))
    {
        if (piece.empty())
            continue;
        bool keyed = false;
        for (size_t k = 0; k < WXSIZEOF(LinkInfoKeys) && !keyed; ++k)
            if (piece.Contains(LinkInfoKeys[k]))
            {
                *fields[k] = piece.AfterFirst(':');
                keyed = true;
            }
        if (!keyed)
        {
            // Unkeyed parts are joined again, so a.html;bookmark:x;b.html gives the address
            // a.html;b.html.
            if (!m_address.empty())
                m_address += wxS(";");
            m_address += piece;
        }
    }
    return !m_address.empty() || !m_bookmark.empty();
}

wxString wxRichTextLinkInfo::MakeTarget() const
{
    const wxString* const fields[] = {&m_bookmark, &m_epubType, &m_linkStyle, &m_charStyle};
    // m_target is not used here, because the setters do not update it.
    wxString target = m_address;
    for (size_t k = 0; k < WXSIZEOF(LinkInfoKeys); ++k)
    {
        if (fields[k]->empty())
            continue;
        if (!target.empty())
            target += wxS(";");
        target << LinkInfoKeys[k] << *fields[k];
    }
    return target;
}

bool wxRichTextLinkInfo::ApplyToObject(wxRichTextObject* obj) const
{
    // A null object is skipped and still answers true.
    if (obj)
    {
        obj->GetAttributes().SetURL(SetEffectiveURLInString(obj->GetAttributes().GetURL(), MakeTarget()));
        obj->GetAttributes().AddFlag(wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG);
    }
    return true;
}

void wxRichTextLinkInfo::SetBookmark(const wxString& text)
{
    m_bookmark = GetBookmarkFromTarget(text);
}

wxString wxRichTextLinkInfo::GetBookmarkFromTarget(const wxString& text)
{
    const int at = text.Find(wxS("bookmark:"));
    // The 9 skipped characters are the length of "bookmark:" itself.
    return at == wxNOT_FOUND ? text : text.Mid(static_cast<size_t>(at) + 9);
}

bool wxRichTextLinkInfo::HasBookmarkLink(wxRichTextObject* obj)
{
    return IsBookmarkLink(GetEffectiveURL(obj));
}

wxString wxRichTextLinkInfo::GetObjectBookmark(wxRichTextObject* obj)
{
    const wxString link = GetEffectiveURL(obj);
    return link.empty() ? wxString() : wxRichTextLinkInfo(link).GetBookmark();
}

bool IsBookmarkLink(const wxString& link)
{
    return link.Contains(wxS("bookmark:"));
}
