// Notes: the titled text or picture notes that make up a card's annotations and the project notes.
//
// A note's content is one wxVariant whose own name is the note's title: a string for a text note (kind 1,
// plain text or rich-text XML), an "image" picture value for a picture note (kind 2). A notes list owns its
// notes. Ids are unique within a list once given (-1 means not given); rich text refers to an annotation
// as "#note" followed by its id, so ids stay fixed while a list is edited.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/variant.h>

class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class wxImageBlock;

enum
{
    qmNOTE_KIND_TEXT = 1,
    qmNOTE_KIND_IMAGE = 2
};

class qmNote : public wxObject
{
public:
    // A text note (kind 1, id -1).
    qmNote(const wxString& title = wxEmptyString, const wxString& text = wxEmptyString);
    // A note of a value and a kind; the value's name is the title.
    qmNote(const wxVariant& value, int kind);
    // Copies value, title, kind, cursor position, zoom, size and bitmap; the copy has id -1 and no
    // automatic style names.
    qmNote(const qmNote& note);
    qmNote& operator=(const qmNote& note)
    {
        Assign(note);
        return *this;
    }
    void Assign(const qmNote& note);
    void Init();

    wxString GetTitle() const { return m_value.GetName(); }
    void SetTitle(const wxString& title) { m_value.SetName(title); }
    wxString GetText() const;
    void SetText(const wxString& text);
    // The image block of a picture note; null when the kind is not 2 or the value holds no picture.
    wxImageBlock* GetImageBlock() const;
    void SetImage(const wxImage& image);
    void SetEmptyImage();
    // True when kind, value (titles not compared), cursor position, zoom, width and height agree.
    bool IsEqual(const qmNote& note) const;
    // True for a picture note whose block holds bytes.
    bool HasImageData() const;

    const wxVariant& GetValue() const { return m_value; }
    wxVariant& GetValue() { return m_value; }
    // Replaces the value, keeping the title.
    void SetValue(const wxVariant& value);
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const wxArrayString& GetAutoParagraphStyles() const { return m_autoParagraphStyles; }
    void SetAutoParagraphStyles(const wxArrayString& names) { m_autoParagraphStyles = names; }
    const wxArrayString& GetAutoCharacterStyles() const { return m_autoCharacterStyles; }
    void SetAutoCharacterStyles(const wxArrayString& names) { m_autoCharacterStyles = names; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetCursorPosition() const { return m_cursorPosition; }
    void SetCursorPosition(int position) { m_cursorPosition = position; }
    int GetZoom() const { return m_zoom; }
    void SetZoom(int zoom) { m_zoom = zoom; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }

private:
    wxVariant m_value;
    int m_kind;
    wxArrayString m_autoParagraphStyles;
    wxArrayString m_autoCharacterStyles;
    int m_id;
    int m_cursorPosition;
    int m_zoom;
    int m_width = 0;
    int m_height = 0;
    wxBitmap m_bitmap;

    wxDECLARE_CLASS(qmNote);
};

class qmNotes : public wxObject
{
public:
    qmNotes() = default;
    // Copies renumbered 1, 2, 3 ...
    qmNotes(const qmNotes& notes) : wxObject() { Copy(notes); }
    ~qmNotes() override { Clear(); }
    qmNotes& operator=(const qmNotes& notes)
    {
        Copy(notes);
        return *this;
    }

    // Appends the note (ownership passes), giving it the next id when it has none; its index.
    int AddNote(qmNote* note);
    // One more than the largest id; 1 when no id is above 0.
    int NextNoteId() const;
    // Replaces the value of the note titled as the value's name (its kind stays), or appends a new note
    // with id -1. The note's index.
    int SetNote(const wxVariant& value, int kind);
    int AddTextNote(const wxString& title, const wxString& text);
    int AddImageNoteFromImage(const wxString& title, const wxImage& image);
    int AddImageNoteFromBlock(const wxString& title, const wxImageBlock& block);
    int AddImageNote(const wxString& title);

    // Null for an index outside the list.
    qmNote* GetNote(int index) const;
    bool DeleteNote(int index);
    bool DeleteNoteByTitle(const wxString& title);
    int FindNoteIndexById(int id) const;
    int FindNoteIndexByTitle(const wxString& title) const;
    bool HasNote(const wxString& title) const { return FindNoteIndexByTitle(title) != -1; }
    int GetNoteKind(int index) const;
    int GetNoteKindByTitle(const wxString& title) const;
    bool IsTextNote(int index) const { return GetNoteKind(index) == qmNOTE_KIND_TEXT; }
    bool IsImageNote(int index) const { return GetNoteKind(index) == qmNOTE_KIND_IMAGE; }
    wxString GetNoteText(int index) const;
    void SetNoteText(int index, const wxString& text);
    // A null value for an index outside the list.
    wxVariant GetNoteValue(int index) const;
    wxString GetNoteTitle(int index) const;
    void SetNoteTitle(int index, const wxString& title);
    wxArrayString GetNoteTitles() const;
    // The decoded picture of a picture note, decoded on first use; null when there is none.
    wxImage* GetNoteImage(int index);
    void SetNoteImage(int index, const wxImage& image);
    int FindNoteContainingText(const wxString& text, bool wholeWords, bool matchCase) const;
    bool HasTextContent() const;
    bool HasImageContent() const;

    void Copy(const qmNotes& notes);
    void Merge(const qmNotes& notes);
    bool IsEqual(const qmNotes& notes) const;
    void Clear();
    int GetCount() const { return static_cast<int>(m_notes.GetCount()); }
    const wxList& GetNotes() const { return m_notes; }

    // Each note as one block of records closed by the end record; the enclosing record stores the count.
    bool WriteNotes(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Reads count blocks. Stops and answers false at the first block that breaks off or holds garbage;
    // nothing is allocated from the count itself.
    bool ReadNotes(wxInputStream& stream, wxDataInputStream& dataStream, int count);

    // The file name of a picture note that holds data: folder/prefix-(index+1).extension; empty otherwise.
    wxString MakeImageFileName(int index, const wxString& prefix, const wxString& folder) const;

private:
    wxList m_notes;

    wxDECLARE_CLASS(qmNotes);
};
