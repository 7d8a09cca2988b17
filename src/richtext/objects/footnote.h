// A footnote or endnote: a "footnote" embedded object whose URL carries the citation, the two bookmarks,
// the document ids, the location and the note's own rich text ("Content", see wxRichTextBufferObjectInfo).
// The style tools read a note from its object, work on its text and write it back; label and number are
// working values of the numbering pass and are never stored.
#pragma once

#include "richtext/objects/bufferobjectinfo.h"
#include "richtext/objects/ownedarray.h"

class wxRichTextSpecialObject;

class wxRichTextFootnote : public wxRichTextBufferObjectInfo
{
public:
    wxRichTextFootnote() { Init(); }
    // Defaults, then the object's properties.
    explicit wxRichTextFootnote(const wxRichTextSpecialObject& obj);
    wxRichTextFootnote(const wxRichTextFootnote& other) : wxRichTextBufferObjectInfo() { Copy(other); }
    wxRichTextFootnote& operator=(const wxRichTextFootnote& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Number and location 0, both document ids -1, content version 0.
    void Init();
    void Copy(const wxRichTextFootnote& other);

    // Absent or non-numeric numbers read as 0 (so a note without "DocId1" has id 0, not -1); the text is
    // loaded from "Content" by the version read.
    void ReadFromSpecialObject(const wxRichTextSpecialObject& obj);
    // "Citation", "Bookmark1", "Bookmark2", "DocId1", "DocId2", "Version" ("1"), "NoteMode", "Content".
    void WriteToSpecialObject(wxRichTextSpecialObject& obj) const;
    // Citation, bookmarks, document ids, location and version; not the text, label or number.
    bool IsSameAs(const wxRichTextFootnote& other) const;

    const wxString& GetCitation() const { return m_citation; }
    void SetCitation(const wxString& citation) { m_citation = citation; }
    const wxString& GetCitationBookmark() const { return m_citationBookmark; }
    void SetCitationBookmark(const wxString& bookmark) { m_citationBookmark = bookmark; }
    const wxString& GetFootnoteBookmark() const { return m_footnoteBookmark; }
    void SetFootnoteBookmark(const wxString& bookmark) { m_footnoteBookmark = bookmark; }
    int GetCitationDocumentId() const { return m_citationDocumentId; }
    void SetCitationDocumentId(int id) { m_citationDocumentId = id; }
    int GetFootnoteDocumentId() const { return m_footnoteDocumentId; }
    void SetFootnoteDocumentId(int id) { m_footnoteDocumentId = id; }
    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    // 0 automatic, 1 footnote, 2 endnote.
    int GetLocation() const { return m_location; }
    void SetLocation(int location) { m_location = location; }

    // The names the rich-text style tools use.
    const wxString& GetFirstBookmark() const { return m_citationBookmark; }
    const wxString& GetSecondBookmark() const { return m_footnoteBookmark; }
    int GetFirstDocumentId() const { return m_citationDocumentId; }
    int GetSecondDocumentId() const { return m_footnoteDocumentId; }
    const wxString& GetWorkingText() const { return m_label; }
    int GetWorkingNumber() const { return m_number; }
    int GetNoteMode() const { return m_location; }

private:
    wxString m_citation;
    wxString m_citationBookmark;
    wxString m_footnoteBookmark;
    int m_citationDocumentId = -1;
    int m_footnoteDocumentId = -1;
    wxString m_label;
    int m_number = 0;
    int m_location = 0;

    wxDECLARE_CLASS(wxRichTextFootnote);
};

// Owns heap copies of notes; copies are deep.
class wxRichTextFootnoteArray : public wxRichTextOwnedArray<wxRichTextFootnote>
{
public:
    wxRichTextFootnote& Item(size_t index) const { return *RecordAt(index); }
    wxRichTextFootnote& operator[](size_t index) const { return *RecordAt(index); }
    void Add(const wxRichTextFootnote& note, size_t copies = 1) { Insert(note, GetCount(), copies); }
};

// The first note whose citation bookmark (tested first) or note bookmark is exactly name; -1 when none.
int wxFindFootnoteByBookmark(const wxRichTextFootnoteArray& notes, const wxString& name);
