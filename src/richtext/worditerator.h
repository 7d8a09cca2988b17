// Walks over the text of a rich-text container paragraph by paragraph: the word iterator the spelling
// check uses (it passes over separators, addresses, numbers with a point and possessive endings), a map
// from a container's children to their ordinals, and small walks over a container's paragraphs.
//
// Contract of the iterator: the user sets the container (SetContainer), calls Start, then GetNextWord until
// it answers an empty word. The paragraph text has one character of code 29 for each position of a
// non-text object, so an index into it plus the paragraph's first position is a buffer position.
#pragma once

#include <wx/hashmap.h>
#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;

class wxRichTextWordIterator
{
public:
    wxRichTextWordIterator();

    void SetContainer(wxRichTextParagraphLayoutBox* container) { m_container = container; }
    wxRichTextParagraphLayoutBox* GetContainer() const { return m_container; }
    long GetPosition() const { return m_position; }
    wxRichTextParagraph* GetParagraph() const;
    const wxString& GetText() const { return m_text; }

    // Each text run's text, code 29 over the length of every other child, then a line feed.
    static wxString GetParagraphText(wxRichTextParagraph* para);

    bool Start();
    bool NextParagraph();
    void RefreshParagraphText();
    bool IsValid() const;
    // The character at the position; empty outside the current paragraph and its text.
    wxString GetChar() const;
    bool Next();

    bool SkipWhitespace();
    bool SkipSeparators();
    // Passes over a run holding an inner point between ASCII characters (a host name, an abbreviation, a
    // number with a decimal point), then the separators after it.
    bool SkipDottedToken();
    // The next word with its first and last positions; empty at the end of the text.
    wxString GetNextWord(wxRichTextRange& range);

    static bool IsWhitespace(wxUniChar ch);
    static bool IsSeparator(wxUniChar ch);

private:
    wxRichTextParagraphLayoutBox* m_container = nullptr;
    wxRichTextObjectList::compatibility_iterator m_node;
    long m_position = -1;
    wxString m_text;
};

WX_DECLARE_HASH_MAP(wxRichTextObject*, int, wxPointerHash, wxPointerEqual, wxRichTextObjectOrdinalMap);

// Each child of a container with its ordinal among the children.
class wxRichTextLineNumbers : public wxObject
{
public:
    wxRichTextLineNumbers() = default;
    ~wxRichTextLineNumbers() override;

    void Build(wxRichTextCompositeObject* container);
    // The child's ordinal; -1 for an object that is no child.
    int GetOrdinal(wxRichTextObject* child) const;
    int GetCount() const { return m_count; }

private:
    wxRichTextObjectOrdinalMap* m_map = nullptr;
    int m_count = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxRichTextLineNumbers);
};

// The container's paragraphs as text: each text run's text, code 1 over every other child's length, and a
// code 1 after each paragraph.
wxString GetBoxTextWithPlaceholders(wxRichTextObject* container);
// The position of a character index of that text: the container and the buffer position.
bool FindBoxPosition(wxRichTextObject* container, long index, wxRichTextObject*& foundContainer, long& position);
// True when every run of the range carries the same attributes, which go to attr (empty with no run).
bool GetUniformAttributes(wxRichTextObject* container, const wxRichTextRange& range, wxRichTextAttr& attr);
// Removes and deletes the object; a parent left empty goes too when its own parent has other children.
bool RemoveObjectAndEmptyParent(wxRichTextObject* obj);
// Puts the caret at the object and selects it.
bool SelectObject(wxRichTextCtrl* ctrl, wxRichTextObject* obj);
wxString TextBeforeFirstTab(const wxString& text);
// Keeps one namespace declaration on the root (the first, made the default) and takes its prefix off the
// element names. False, text unchanged, when the text is no XML document.
bool FlattenXmlNamespaces(wxString& xml);
// Clears the image block of every picture in the container.
void ReleaseImageBlocks(wxRichTextObject* container);
