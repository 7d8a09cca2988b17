/*
 * Moves a note between its working form and the properties of an embedded object. The base class
 * encodes and decodes the note's rich text, while this code handles the remaining properties and
 * the order in which they are read. Copying takes the numbering values along; writing leaves them
 * out.
 */
#include "richtext/objects/footnote.h"

#include "richtext/objects/specialobject.h"

wxIMPLEMENT_CLASS(wxRichTextFootnote, wxRichTextBufferObjectInfo);

wxRichTextFootnote::wxRichTextFootnote(const wxRichTextSpecialObject& obj)
{
    Init();
    ReadFromSpecialObject(obj);
}

void wxRichTextFootnote::Init()
{
    wxRichTextBufferObjectInfo::Init();
    m_number = 0;
    m_citationDocumentId = -1;
    m_footnoteDocumentId = -1;
    m_location = 0;
}

void wxRichTextFootnote::Copy(const wxRichTextFootnote& other)
{
    wxRichTextBufferObjectInfo::Copy(other);
    m_citation = other.m_citation;
    m_citationBookmark = other.m_citationBookmark;
    m_footnoteBookmark = other.m_footnoteBookmark;
    m_citationDocumentId = other.m_citationDocumentId;
    m_footnoteDocumentId = other.m_footnoteDocumentId;
    m_label = other.m_label;
    m_number = other.m_number;
    m_location = other.m_location;
}

// Label and number are not touched, so reading into a note already in use keeps them.
void wxRichTextFootnote::ReadFromSpecialObject(const wxRichTextSpecialObject& obj)
{
    m_citation = obj.GetPropertyString(wxS("Citation"));
    m_citationBookmark = obj.GetPropertyString(wxS("Bookmark1"));
    m_footnoteBookmark = obj.GetPropertyString(wxS("Bookmark2"));
    m_citationDocumentId = static_cast<int>(obj.GetPropertyLong(wxS("DocId1")));
    m_footnoteDocumentId = static_cast<int>(obj.GetPropertyLong(wxS("DocId2")));
    // Has to come before SetContentFromXml, which chooses between the two-digit and four-digit
    // forms by this version.
    SetContentVersion(static_cast<int>(obj.GetPropertyLong(wxS("Version"))));
    m_location = static_cast<int>(obj.GetPropertyLong(wxS("NoteMode")));
    // SetContentFromXml keeps the old text when "Content" is empty or does not load, so without
    // this the previous text would stay behind.
    GetContent().DeleteChildren();
    SetContentFromXml(obj.GetPropertyString(wxS("Content")));
}

void wxRichTextFootnote::WriteToSpecialObject(wxRichTextSpecialObject& obj) const
{
    obj.SetPropertyString(wxS("Citation"), m_citation);
    obj.SetPropertyString(wxS("Bookmark1"), m_citationBookmark);
    obj.SetPropertyString(wxS("Bookmark2"), m_footnoteBookmark);
    obj.SetPropertyLong(wxS("DocId1"), m_citationDocumentId);
    obj.SetPropertyLong(wxS("DocId2"), m_footnoteDocumentId);
    // Fixed whatever version was read, because GetContentXml writes the four-digit form.
    obj.SetPropertyString(wxS("Version"), wxS("1"));
    obj.SetPropertyLong(wxS("NoteMode"), m_location);
    obj.SetPropertyString(wxS("Content"), GetContentXml());
}

// Since the version counts, a note read as version 0 differs from the same note read again after
// writing.
bool wxRichTextFootnote::IsSameAs(const wxRichTextFootnote& other) const
{
    return m_citation == other.m_citation && m_citationBookmark == other.m_citationBookmark &&
           m_footnoteBookmark == other.m_footnoteBookmark && m_citationDocumentId == other.m_citationDocumentId &&
           m_footnoteDocumentId == other.m_footnoteDocumentId && m_location == other.m_location &&
           GetContentVersion() == other.GetContentVersion();
}

// An empty name gets no special treatment: it matches the first note with either bookmark empty.
int wxFindFootnoteByBookmark(const wxRichTextFootnoteArray& notes, const wxString& name)
{
    for (size_t i = 0; i < notes.GetCount(); ++i)
        if (notes[i].GetCitationBookmark() == name || notes[i].GetFootnoteBookmark() == name)
            return static_cast<int>(i);
    return -1;
}
