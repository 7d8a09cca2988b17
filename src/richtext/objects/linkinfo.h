// A link target split into its parts. A target is one text of ";"-separated parts: the address parts as
// they are, and keyed parts "bookmark:", "epubtype:", "linkstyle:" and "charstyle:" with their values, e.g.
//     chapter2.html;bookmark:scene4;linkstyle:Aside
// The target stands in a run's URL attribute or in an embedded object's "URL" property (GetEffectiveURL).
#pragma once

#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;

class wxRichTextLinkInfo
{
public:
    wxRichTextLinkInfo() = default;
    explicit wxRichTextLinkInfo(const wxString& target) { Parse(target); }
    wxRichTextLinkInfo(const wxRichTextLinkInfo& other) { Copy(other); }
    wxRichTextLinkInfo& operator=(const wxRichTextLinkInfo& other)
    {
        Copy(other);
        return *this;
    }

    void Copy(const wxRichTextLinkInfo& other);
    void Clear();

    // Empty parts are dropped; a part containing a key followed by ":" anywhere is that key's part (the first
    // key found of bookmark, epubtype, linkstyle, charstyle), its value everything after the part's first
    // ":". True when the address or the bookmark is set.
    bool Parse(const wxString& target);
    // The address, then the non-empty keyed parts in the fixed key order.
    wxString MakeTarget() const;
    wxString MakeLinkText() const { return MakeTarget(); }
    // Sets the object's effective link target (an embedded object keeps its other properties); no undo.
    bool ApplyToObject(wxRichTextObject* obj) const;

    // The bookmark becomes GetBookmarkFromTarget(text).
    void SetBookmark(const wxString& text);
    // Everything after the first "bookmark:" (further parts included), or the whole text without one.
    static wxString GetBookmarkFromTarget(const wxString& text);
    // The object's effective link target contains "bookmark:".
    static bool HasBookmarkLink(wxRichTextObject* obj);
    // The bookmark part of the object's effective link target.
    static wxString GetObjectBookmark(wxRichTextObject* obj);
    static wxString GetLinkBookmark(wxRichTextObject* obj) { return GetObjectBookmark(obj); }

    const wxString& GetTarget() const { return m_target; }
    const wxString& GetAddress() const { return m_address; }
    void SetAddress(const wxString& address) { m_address = address; }
    bool HasAddress() const { return !m_address.empty(); }
    const wxString& GetBookmark() const { return m_bookmark; }
    bool HasBookmark() const { return !m_bookmark.empty(); }
    const wxString& GetEpubType() const { return m_epubType; }
    void SetEpubType(const wxString& epubType) { m_epubType = epubType; }
    const wxString& GetLinkStyle() const { return m_linkStyle; }
    void SetLinkStyle(const wxString& linkStyle) { m_linkStyle = linkStyle; }
    const wxString& GetCharStyle() const { return m_charStyle; }
    void SetCharStyle(const wxString& charStyle) { m_charStyle = charStyle; }
    bool HasCharStyle() const { return !m_charStyle.empty(); }

private:
    wxString m_target;
    wxString m_address;
    wxString m_bookmark;
    wxString m_epubType;
    wxString m_linkStyle;
    wxString m_charStyle;
};

// True when the link text contains "bookmark:" anywhere.
bool IsBookmarkLink(const wxString& link);
inline bool HasBookmarkLink(wxRichTextObject* obj) { return wxRichTextLinkInfo::HasBookmarkLink(obj); }
inline wxString GetObjectBookmark(wxRichTextObject* obj) { return wxRichTextLinkInfo::GetObjectBookmark(obj); }
