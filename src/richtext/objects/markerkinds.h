// Three kinds of embedded objects that mark a place in rich text instead of holding content: a bookmark
// (a named anchor spanning no text, the target of "bookmark:" link parts) and the non-breaking space and
// hyphen, shown in the editor as small marks and written to HTML, OpenDocument and plain text as characters
// that keep a line from breaking.
//
// They only act where an application registers them in a kinds registry (this program registers none).
// The bookmark kind keeps the names of the HTML anchors it has written: an HTML writer calls
// ClearWrittenBookmarks before each document, so that every anchor is written once per document.
#pragma once

#include "richtext/objects/objecttemplates.h"

#include <wx/arrstr.h>

class wxRichTextBookmarkObjectTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    wxRichTextBookmarkObjectTemplate() { Init(); }
    wxRichTextBookmarkObjectTemplate(const wxRichTextBookmarkObjectTemplate& other)
        : wxRichTextSpecialObjectTemplate(other), m_writtenBookmarks(other.m_writtenBookmarks) {}

    // Kind "bookmark", caption, description, icon and the "URL" default property.
    void Init();

    wxRichTextSpecialObjectTemplate* Clone() const override { return new wxRichTextBookmarkObjectTemplate(*this); }
    // The bookmark dialog over the object. OK writes the new name over the range (one undoable step) or
    // applies a new bookmark; Remove deletes the range with undo. False for an invalid description, Cancel
    // or a read-only control.
    bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override;
    // Adds the bookmark of the "URL" property's link target; false when it names none.
    bool GetBookmarks(wxRichTextSpecialObject& obj, wxArrayString& bookmarks) override;
    // <a id="name"></a> with format flag 1, else <a name="name"></a>, the name made valid
    // ("unknown_bookmark" when there is none); empty for a name already written in this document.
    wxString GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                          wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override;
    // <text:bookmark text:name="name"/> with the name XML-escaped; empty when the writer has that bookmark
    // pending already.
    wxString GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                         wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override;
    int GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format) override { return 9; }

    // Forgets the HTML anchors written so far (at the start of a document).
    void ClearWrittenBookmarks() { m_writtenBookmarks.Clear(); }
    const wxSortedArrayString& GetWrittenBookmarks() const { return m_writtenBookmarks; }

    // Insert a bookmark object named name through the registry's "bookmark" kind, at the caret or at a
    // position. False without a registry or that kind.
    static bool InsertBookmark(wxRichTextSpecialObjectTemplates* templates, wxRichTextCtrl* ctrl,
                               const wxString& name);
    static bool InsertBookmarkAt(wxRichTextSpecialObjectTemplates* templates, wxRichTextCtrl* ctrl,
                                 const wxString& name, long position);

    // 16 x 16: a rounded tag outlined dark blue, filled light violet.
    static wxBitmap MakeIcon();

private:
    wxSortedArrayString m_writtenBookmarks;

    wxDECLARE_CLASS(wxRichTextBookmarkObjectTemplate);
};

// What the two non-breaking kinds share: a character in each output form and an Edit that only tells the
// writer what the mark is.
class wxRichTextNonBreakingCharacterObjectTemplate : public wxRichTextSpecialObjectTemplate
{
public:
    // Shows the kind's message under the caption "Bindwell" and answers true (the text does not change);
    // false at once for an invalid description.
    bool Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj, const wxRichTextRange& range,
              wxRichTextObject* object) override;
    wxString GetHTMLStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                          wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override
    {
        return m_htmlText;
    }
    wxString GetODTStart(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                         wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override
    {
        return m_odtText;
    }
    wxString GetText(wxRichTextSpecialObject& obj, wxRichTextObject* object, int flags,
                     wxRichTextParagraphLayoutBox* box, wxRichTextODTHandler* writer) override
    {
        return m_plainText;
    }
    int GetOutputFlags(wxRichTextSpecialObject& obj, wxRichTextObject* object, int format) override { return 9; }

protected:
    // Sets up a kind of the given name, caption, description and icon with its output texts and the
    // (translated) message Edit shows.
    void InitCharacterKind(const wxString& name, const wxString& caption, const wxString& description,
                           const wxBitmap& icon, const wxString& html, const wxString& odt, const wxString& text,
                           const wxString& message);

private:
    wxString m_htmlText;
    wxString m_odtText;
    wxString m_plainText;
    wxString m_message;

    wxDECLARE_CLASS(wxRichTextNonBreakingCharacterObjectTemplate);
};

class wxRichTextNonBreakingSpaceObjectTemplate : public wxRichTextNonBreakingCharacterObjectTemplate
{
public:
    wxRichTextNonBreakingSpaceObjectTemplate() { Init(); }
    // Kind "nonbreakingspace": HTML "&nbsp;", OpenDocument "&#160;", text " ".
    void Init();
    wxRichTextSpecialObjectTemplate* Clone() const override
    {
        return new wxRichTextNonBreakingSpaceObjectTemplate(*this);
    }
    // 8 x 5, black on transparent: two short vertical strokes joined at the bottom.
    static wxBitmap MakeIcon();

private:
    wxDECLARE_CLASS(wxRichTextNonBreakingSpaceObjectTemplate);
};

class wxRichTextNonBreakingHyphenObjectTemplate : public wxRichTextNonBreakingCharacterObjectTemplate
{
public:
    wxRichTextNonBreakingHyphenObjectTemplate() { Init(); }
    // Kind "nonbreakinghyphen": HTML and OpenDocument "&#8209;", text "-".
    void Init();
    wxRichTextSpecialObjectTemplate* Clone() const override
    {
        return new wxRichTextNonBreakingHyphenObjectTemplate(*this);
    }
    // 11 x 13, black on transparent: a stroke at mid height with a short tick at each end.
    static wxBitmap MakeIcon();

private:
    wxDECLARE_CLASS(wxRichTextNonBreakingHyphenObjectTemplate);
};
