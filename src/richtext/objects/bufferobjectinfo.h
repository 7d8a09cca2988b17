// The base of embedded objects that carry a rich text of their own (a note's text). The text travels in the
// object's URL as two properties: "Content", the text saved as rich-text XML with every UTF-16 code unit
// written as four upper-case hexadecimal digits, and "Version", the form of "Content" ("1"; files of
// version 0 hold two digits per character).
//
// "Content" is read from documents and the clipboard: a value holding anything but hexadecimal digits is
// refused as a whole, and the content is only replaced when the decoded text loads as rich-text XML.
#pragma once

#include <wx/object.h>
#include <wx/richtext/richtextbuffer.h>

class wxRichTextSpecialObject;

class wxRichTextBufferObjectInfo : public wxObject
{
public:
    wxRichTextBufferObjectInfo() { Init(); }
    // An empty content filled from the description's "Content" and "Version" (ReadContentProperties).
    explicit wxRichTextBufferObjectInfo(const wxRichTextSpecialObject& obj);
    wxRichTextBufferObjectInfo(const wxRichTextBufferObjectInfo& other) : wxObject() { Init(); Copy(other); }
    wxRichTextBufferObjectInfo& operator=(const wxRichTextBufferObjectInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Init() { m_contentVersion = 0; }
    void Copy(const wxRichTextBufferObjectInfo& other);

    // Replaces the box's children with copies of the content's.
    bool GetContentCopy(wxRichTextParagraphLayoutBox* box) const;
    bool CopyContentTo(wxRichTextParagraphLayoutBox* box) const { return GetContentCopy(box); }
    // Replaces the content with copies of the box's children.
    bool SetContentCopy(const wxRichTextParagraphLayoutBox* box);

    // The encoded "Content" value; empty when the content cannot be saved.
    wxString GetContentXml() const;
    // Decodes by the current version; false, changing nothing, for an empty text or one holding anything but
    // hexadecimal digits. Otherwise true; the content is replaced only when the decoded XML loads.
    bool SetContentFromXml(const wxString& encoded);

    // Sets "Content" and "Version" ("1").
    void WriteContentProperties(wxRichTextSpecialObject& obj) const;
    // Takes "Version", empties the content, then loads "Content" into it.
    void ReadContentProperties(const wxRichTextSpecialObject& obj);
    void ReadContentProperty(const wxRichTextSpecialObject& obj) { ReadContentProperties(obj); }

    // The encoded contents and the versions are equal.
    bool IsSameAs(const wxRichTextBufferObjectInfo& other) const;

    wxRichTextParagraphLayoutBox& GetContent() { return m_content; }
    const wxRichTextParagraphLayoutBox& GetContent() const { return m_content; }
    int GetContentVersion() const { return m_contentVersion; }
    void SetContentVersion(int version) { m_contentVersion = version; }

private:
    wxRichTextParagraphLayoutBox m_content;
    int m_contentVersion = 0;

    wxDECLARE_CLASS(wxRichTextBufferObjectInfo);
};
