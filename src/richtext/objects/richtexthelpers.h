// Small helpers around rich text: recognising stored XML rich text, character classes and word counts for
// the text statistics, addressing and building objects, readable colour pairs for HTML pages, the
// hexadecimal digits of the hexadecimal property forms, and choosing between the two named-value streams.
//
// Character classes work on UTF-16 code units (a character above U+FFFF is two units, neither of them in
// any class but "word character" when the platform says so), so counts agree across platforms.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCompositeObject;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraph;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextRange;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxVariant;

// Text.

// The first five characters are exactly "<?xml".
bool IsXmlText(const wxString& text);
// "Times", "Helvetica" and "Courier" become the faces of the same look that documents expect; true when
// the name was replaced.
bool MapFontFaceName(wxString& faceName);
void ReplaceAmpersandWithAnd(wxString& text);

// Codes below 32 other than tab, line feed and carriage return; 29, the line-break character, unless line
// breaks are allowed.
bool IsControlChar(wxChar ch, bool allowLineBreaks = false);
bool FindControlChar(const wxString& text, wxChar& found, bool allowLineBreaks = false);

bool IsWordSeparator(wxChar ch);
bool IsPunctuation(wxChar ch);
bool IsSentenceEnd(wxChar ch);
bool IsHyphenChar(wxChar ch);
bool IsIdeographic(wxChar ch);
bool IsWordCharOrHyphen(wxChar ch);
bool IsSpaceChar(wxChar ch);
// The decimal integer at the start of the text ("42px" gives 42); 0 when there is none or it does not fit.
long wxRichTextLeadingInteger(const wxString& text);
// False only when the text is exactly that one character.
bool DiffersFromChar(wxChar ch, const wxString& text);

// Words of the text (an ideograph is a word of its own); adds the text's length in UTF-16 code units to
// charCount.
int CountWords(const wxString& text, int& charCount);
inline int CountTextWords(const wxString& text, int& charCount) { return CountWords(text, charCount); }

// Objects.

// The object's text over the range; the range (-1, -1) means the object's own range.
wxString GetObjectText(wxRichTextObject* obj, const wxRichTextRange& range);
wxString GetObjectText(wxRichTextObject* obj);
inline wxString GetObjectTextForRange(wxRichTextObject* obj, const wxRichTextRange& range)
{
    return GetObjectText(obj, range);
}

bool AppendTextObject(wxRichTextObject* parent, const wxString& text);
bool AppendChildObject(wxRichTextObject* parent, wxRichTextObject* child);
// The first (last) child when it is a paragraph; null otherwise.
wxRichTextParagraph* GetFirstParagraph(wxRichTextObject* composite);
wxRichTextParagraph* GetLastParagraph(wxRichTextObject* composite);
// True when other lies somewhere above obj.
bool IsAncestorOf(wxRichTextObject* obj, wxRichTextObject* other);
// path is a "."-separated list of child indexes ("0.2"); an empty path gives the container itself. Null
// when an index is out of range, a step reaches no composite object, or the end is no paragraph.
wxRichTextObject* FindParagraphByPath(wxRichTextObject* container, const wxString& path);

// Holds one object and answers what it is.
class wxRichTextObjectHolder
{
public:
    explicit wxRichTextObjectHolder(wxRichTextObject* obj = nullptr) : m_object(obj) {}

    wxRichTextObject* GetObject() const { return m_object; }
    void SetObject(wxRichTextObject* obj) { m_object = obj; }
    bool IsParagraph() const;
    wxRichTextParagraph* GetParagraph() const;
    bool IsParagraphLayoutBox() const;
    wxRichTextParagraphLayoutBox* GetParagraphLayoutBox() const;

private:
    wxRichTextObject* m_object;
};

// Removes the held object from its composite parent, deletes it and empties the holder; false when the
// holder holds nothing.
bool DeleteHeldObject(wxRichTextObjectHolder& holder);

// Colours and HTML pages.

// Fills in an invalid colour of the pair so that text stays readable on the background.
bool CompleteColourPair(wxColour& background, wxColour& text);
// The start of an HTML page up to and including the body tag with both colours; the colours are used as
// they are.
wxString MakeHtmlPageStart(const wxColour& background, const wxColour& text);

// Rich-text control.

bool RichTextCtrlHasSelection(wxRichTextCtrl* ctrl);
// Performs a pending delayed layout now and repaints; nothing for a null control.
void RichTextCtrlForceLayout(wxRichTextCtrl* ctrl);
// Applies style to attr through the attribute merge (compareWith as the rich-text library takes it).
bool ApplyAttributes(wxRichTextAttr& attr, const wxRichTextAttr& style, const wxRichTextAttr* compareWith = nullptr);

// Hexadecimal digits, upper case. Reading takes either case; a character that is no digit reads as some
// value in 0..15, so callers reading outside text check the digits first.
void ByteToHexDigits(int value, wxChar* digits);
void WordToHexDigits(int value, wxChar* digits);
int HexDigitsToByte(const wxChar* digits);
int HexDigitsToWord(const wxChar* digits);
inline wxChar wxRichTextHexQuadToChar(const wxChar* digits) { return static_cast<wxChar>(HexDigitsToWord(digits)); }

// Named-value streams: the typed stream when typed, else the binary one; each answers what the chosen call
// answers. Binary strings are UTF-8; name is the record name the caller expects (not checked here).
bool WriteVariantRecord(const wxVariant& value, wxOutputStream& stream, wxDataOutputStream& dataStream, bool typed);
bool WriteVariantEndRecord(wxOutputStream& stream, wxDataOutputStream& dataStream, bool typed);
bool ReadVariantRecord(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream,
                       const wxString& name, bool typed);
