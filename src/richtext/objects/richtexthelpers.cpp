/*
 * Stateless helpers for text statistics, rich-text object trees, HTML colours, hexadecimal digits
 * and named-value records. Word counting first turns the text into UTF-16 code units and then runs
 * the character classifiers over them, so changing a classifier changes the counts. The object
 * functions narrow a pointer with a checked cast and answer null or false when the kind does not
 * fit. The hexadecimal readers undo the writers. The record functions only pick a stream form, so
 * one value of typed has to serve the writing, the end record and the reading of the same data.
 */
#include "richtext/objects/richtexthelpers.h"
#include "foundation/kindcast.h"

#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <locale.h>
#include <wctype.h>

namespace {

bool HelpersInRange(wxChar ch, unsigned first, unsigned last)
{
    const auto code = static_cast<unsigned>(ch);
    return code >= first && code <= last;
}

// The set holds ASCII characters and ends at its null, so character 0 never matches.
bool HelpersIsOneOf(wxChar ch, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (static_cast<unsigned>(ch) == static_cast<unsigned char>(*p))
            return true;
    return false;
}

const char HelpersHexDigitChars[] = "0123456789ABCDEF";

int HelpersHexDigitValue(wxChar digit)
{
    const auto code = static_cast<unsigned>(digit);
    // Digits lose 48 and letters 55. The mask folds lower case onto upper case: 'A' gives 65 - 55
    // = 10, and 'a' gives 97 - 55 = 42, whose low four bits are also 10. It also keeps the result
    // within 0..15 for characters that are no digits.
    return static_cast<int>((code <= 64 ? code - 48 : code - 55) & 0xF);
}

// The text as UTF-16 code units: characters above U+FFFF become their two surrogates.
std::u16string HelpersToUTF16(const wxString& text)
{
    std::u16string units;
    units.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code > 0xFFFF)
        {
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits give 0xD83D and its low
            // ten bits 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        else
            units += static_cast<char16_t>(code);
    }
    return units;
}

// Letters and digits by their Unicode classes, whatever locale the program runs in (the "C" locale knows
// only ASCII ones).
bool HelpersIsLetterOrDigit(wxChar ch)
{
    // Created once, on the first call, and kept for the life of the program. If the system has no
    // such locale the handle is null and the test falls back to the program's current locale.
    static const locale_t unicodeClasses = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const auto code = static_cast<wint_t>(ch);
    return (unicodeClasses ? iswalnum_l(code, unicodeClasses) : iswalnum(code)) != 0;
}

wxString HelpersHtmlColour(const wxColour& colour)
{
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString(wxS("#000000"));
}

} // namespace

bool IsXmlText(const wxString& text)
{
    return text.StartsWith(wxS("<?xml"));
}

// The comparison is exact and case-sensitive. No replacement is itself a key, so a second call
// changes nothing and answers false.
bool MapFontFaceName(wxString& faceName)
{
    static const struct
    {
        const wchar_t* from;
        const wchar_t* to;
    } faceMap[] = {{L"Times", L"Times New Roman"}, {L"Helvetica", L"Arial"}, {L"Courier", L"Courier New"}};
    for (const auto& entry : faceMap)
        if (faceName == entry.from)
        {
            faceName = entry.to;
            return true;
        }
    return false;
}

// Every ampersand is replaced and no spaces are added: "R&D" becomes "RAndD".
void ReplaceAmpersandWithAnd(wxString& text)
{
    text.Replace(wxS("&"), wxS("And"));
}

bool IsControlChar(wxChar ch, bool allowLineBreaks)
{
    const auto code = static_cast<unsigned>(ch);
    if (code >= 32 || ch == '\t' || ch == '\n' || ch == '\r')
        return false;
    return !(code == 29 && allowLineBreaks);
}

bool FindControlChar(const wxString& text, wxChar& found, bool allowLineBreaks)
{
    for (wxUniChar c : text)
        if (c.GetValue() < 32 && IsControlChar(static_cast<wxChar>(c.GetValue()), allowLineBreaks))
        {
            found = static_cast<wxChar>(c.GetValue());
            return true;
        }
    return false;
}

bool IsWordSeparator(wxChar ch)
{
    // The two ranges leave out U+2019, the typographic apostrophe, so a word such as "don't" stays
    // whole with either apostrophe.
    return HelpersIsOneOf(ch, "\t\n\r !,.:;?") || HelpersInRange(ch, 0x2000, 0x2018) ||
           HelpersInRange(ch, 0x201A, 0x206F) || ch == 0x3002 || ch == 0xFF1A;
}

bool IsPunctuation(wxChar ch)
{
    return HelpersIsOneOf(ch, "!\"',.:;?") || HelpersInRange(ch, 0x2000, 0x206F) || ch == 0x3002 || ch == 0xFF1A;
}

bool IsSentenceEnd(wxChar ch)
{
    // Closing quotes count too, so a sentence that ends inside quotation marks is recognised by
    // its last character.
    return HelpersIsOneOf(ch, "!\".?") || ch == 0x201D;
}

bool IsHyphenChar(wxChar ch)
{
    return ch == '-' || ch == 0x2011;
}

bool IsIdeographic(wxChar ch)
{
    return HelpersInRange(ch, 0x4E00, 0x9FFF) || HelpersInRange(ch, 0x25A0, 0x25FF);
}

bool IsWordCharOrHyphen(wxChar ch)
{
    return ch == '-' || HelpersIsLetterOrDigit(ch);
}

bool IsSpaceChar(wxChar ch)
{
    return HelpersIsOneOf(ch, "\t\n ") || ch == 0x00A0 || ch == 0x2006 || ch == 0x2009 || ch == 0x202F;
}

long wxRichTextLeadingInteger(const wxString& text)
{
    size_t end = 0;
    if (end < text.length() && (text[end] == '-' || text[end] == '+'))
        ++end;
    while (end < text.length() && text[end] >= '0' && text[end] <= '9')
        ++end;
    long value = 0;
    // ToLong accepts only a string that is a number throughout, hence the cut after the last
    // digit: "-7.5em" is cut to "-7". Leading spaces are not skipped, so " 42" gives an empty
    // prefix and 0.
    return text.Left(end).ToLong(&value) ? value : 0;
}

bool DiffersFromChar(wxChar ch, const wxString& text)
{
    return !(text.length() == 1 && text[0] == ch);
}

// "well-known fact" gives 2 words and adds 15 to charCount, which the caller must have
// initialised. A character above U+FFFF adds 2.
int CountWords(const wxString& text, int& charCount)
{
    const std::u16string units = HelpersToUTF16(text);
    const size_t length = units.length();
    int words = 0;
    size_t pos = 0;
    while (pos < length)
    {
        // Hyphens are skipped only here, before a word. Inside a word '-' does not stop the scan
        // below, so "well-known" is one word while the lone hyphen in "a - b" counts as none.
        while (pos < length && (IsWordSeparator(units[pos]) || IsHyphenChar(units[pos])))
            ++pos;
        if (pos >= length)
            break;
        if (IsIdeographic(units[pos]))
        {
            ++words;
            ++pos;
            continue;
        }
        // The unit at pos is now neither separator nor ideograph, so this loop advances at least
        // once and the outer loop is bound to end.
        while (pos < length && !IsWordSeparator(units[pos]) && !IsIdeographic(units[pos]))
            ++pos;
        // A Latin word written straight onto an ideograph ends with that ideograph.
        if (pos < length && IsIdeographic(units[pos]))
            ++pos;
        ++words;
    }
    charCount += static_cast<int>(length);
    return words;
}

wxString GetObjectText(wxRichTextObject* obj, const wxRichTextRange& range)
{
    if (!obj)
        return wxString();
    return obj->GetTextForRange(range == wxRichTextRange(-1, -1) ? obj->GetRange() : range);
}

wxString GetObjectText(wxRichTextObject* obj)
{
    return GetObjectText(obj, wxRichTextRange(-1, -1));
}

// The parent owns the new text object. Nothing is created when the parent is no composite.
bool AppendTextObject(wxRichTextObject* parent, const wxString& text)
{
    auto* composite = qmDynamicCast<wxRichTextCompositeObject>(parent);
    if (!composite)
        return false;
    composite->AppendChild(new wxRichTextPlainText(text, composite));
    return true;
}

// After true the parent owns the child; after false the caller still does.
bool AppendChildObject(wxRichTextObject* parent, wxRichTextObject* child)
{
    auto* composite = qmDynamicCast<wxRichTextCompositeObject>(parent);
    if (!composite || !child)
        return false;
    composite->AppendChild(child);
    return true;
}

wxRichTextParagraph* GetFirstParagraph(wxRichTextObject* composite)
{
    auto* box = qmDynamicCast<wxRichTextCompositeObject>(composite);
    if (!box || box->GetChildCount() == 0)
        return nullptr;
    return qmDynamicCast<wxRichTextParagraph>(box->GetChild(0));
}

wxRichTextParagraph* GetLastParagraph(wxRichTextObject* composite)
{
    auto* box = qmDynamicCast<wxRichTextCompositeObject>(composite);
    if (!box || box->GetChildCount() == 0)
        return nullptr;
    return qmDynamicCast<wxRichTextParagraph>(box->GetChild(box->GetChildCount() - 1));
}

bool IsAncestorOf(wxRichTextObject* obj, wxRichTextObject* other)
{
    if (!obj || !other)
        return false;
    // The walk starts at the parent, so an object is not its own ancestor.
    for (wxRichTextObject* parent = obj->GetParent(); parent; parent = parent->GetParent())
        if (parent == other)
            return true;
    return false;
}

wxRichTextObject* FindParagraphByPath(wxRichTextObject* container, const wxString& path)
{
    if (path.empty())
        return container;
    wxRichTextObject* current = container;
    // Empty steps are kept as tokens so that they fail the number conversion: "0..2" and "0." give
    // null instead of being read as "0.2" and "0". For "0.2" the loop takes child 0 of the
    // container, then child 2 of that child.
    wxStringTokenizer steps(path, wxS("."), wxTOKEN_RET_EMPTY_ALL);
    while (steps.HasMoreTokens())
    {
        auto* composite = qmDynamicCast<wxRichTextCompositeObject>(current);
        unsigned long index = 0;
        if (!composite || !steps.GetNextToken().ToULong(&index) || index >= composite->GetChildCount())
            return nullptr;
        current = composite->GetChild(index);
        if (!qmDynamicCast<wxRichTextCompositeObject>(current))
            return nullptr;
    }
    return qmDynamicCast<wxRichTextParagraph>(current);
}

bool wxRichTextObjectHolder::IsParagraph() const
{
    return GetParagraph() != nullptr;
}

wxRichTextParagraph* wxRichTextObjectHolder::GetParagraph() const
{
    return qmDynamicCast<wxRichTextParagraph>(m_object);
}

bool wxRichTextObjectHolder::IsParagraphLayoutBox() const
{
    return GetParagraphLayoutBox() != nullptr;
}

wxRichTextParagraphLayoutBox* wxRichTextObjectHolder::GetParagraphLayoutBox() const
{
    return qmDynamicCast<wxRichTextParagraphLayoutBox>(m_object);
}

bool DeleteHeldObject(wxRichTextObjectHolder& holder)
{
    wxRichTextObject* obj = holder.GetObject();
    if (!obj)
        return false;
    // RemoveChild only unlinks the object, so the delete below is the single one. Without the
    // unlinking the parent would keep a pointer to freed memory. Any other holder of the same
    // object is not emptied.
    if (auto* parent = qmDynamicCast<wxRichTextCompositeObject>(obj->GetParent()))
        parent->RemoveChild(obj);
    delete obj;
    holder.SetObject(nullptr);
    return true;
}

// A pair that is already valid is left as it is, and both colours are valid on return.
bool CompleteColourPair(wxColour& background, wxColour& text)
{
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    if (background.IsOk() && text.IsOk())
        return true;
    if (!background.IsOk() && !text.IsOk())
    {
        background = window;
        text = windowText;
    }
    else if (background.IsOk())
    {
        // The system pair is tested before black, so a black window background gets the system's
        // text colour. Any other black background gets white text, and a red one gets black.
        if (background == window)
            text = windowText;
        else
            text = background == *wxBLACK ? *wxWHITE : *wxBLACK;
    }
    else if (text == windowText)
        background = window;
    else
        background = text == *wxBLACK ? *wxWHITE : *wxBLACK;
    return true;
}

// Body and html stay open for the caller to close. An invalid colour is written as #000000, so two
// of them would give black on black; CompleteColourPair beforehand avoids that.
wxString MakeHtmlPageStart(const wxColour& background, const wxColour& text)
{
    return wxS("<html><head><meta charset=\"UTF-8\"></head><body bgcolor=\"") + HelpersHtmlColour(background) +
           wxS("\" text=\"") + HelpersHtmlColour(text) + wxS("\">");
}

bool RichTextCtrlHasSelection(wxRichTextCtrl* ctrl)
{
    return ctrl && ctrl->HasSelection();
}

void RichTextCtrlForceLayout(wxRichTextCtrl* ctrl)
{
    if (!ctrl)
        return;
    // Layout comes first so that the immediate repaint shows the new positions.
    ctrl->ForceDelayedLayout();
    ctrl->Update();
}

bool ApplyAttributes(wxRichTextAttr& attr, const wxRichTextAttr& style, const wxRichTextAttr* compareWith)
{
    attr.Apply(style, compareWith);
    return true;
}

// Writes exactly two characters and no terminator. Only the low eight bits count: 0x3F gives '3'
// and 'F', and -1 gives "FF".
void ByteToHexDigits(int value, wxChar* digits)
{
    digits[0] = HelpersHexDigitChars[(value >> 4) & 0xF];
    digits[1] = HelpersHexDigitChars[value & 0xF];
}

// Needs room for four characters, high byte first: 0x1A2B gives "1A2B". Bits above the low sixteen
// are dropped.
void WordToHexDigits(int value, wxChar* digits)
{
    ByteToHexDigits(value >> 8, digits);
    ByteToHexDigits(value, digits + 2);
}

int HexDigitsToByte(const wxChar* digits)
{
    return (HelpersHexDigitValue(digits[0]) << 4) | HelpersHexDigitValue(digits[1]);
}

// Reads four characters without looking for an end: "1A2B" gives 0x1A shifted left by 8, combined
// with 0x2B, which is 6699.
int HexDigitsToWord(const wxChar* digits)
{
    return (HexDigitsToByte(digits) << 8) | HexDigitsToByte(digits + 2);
}

bool WriteVariantRecord(const wxVariant& value, wxOutputStream& stream, wxDataOutputStream& dataStream, bool typed)
{
    // The binary form writes through dataStream alone; stream matters only to the typed form.
    return typed ? wxWriteVariantToStream(value, stream, dataStream) : wxWriteVariantBinary(value, dataStream);
}

bool WriteVariantEndRecord(wxOutputStream& stream, wxDataOutputStream& dataStream, bool typed)
{
    return typed ? wxWriteVariantEnd(stream, dataStream) : wxWriteVariantBinaryEnd(dataStream);
}

bool ReadVariantRecord(wxVariant& value, wxInputStream& stream, wxDataInputStream& dataStream,
                       const wxString& name, bool typed)
{
    return typed ? wxReadVariantCheckEnd(value, stream, dataStream) : wxReadVariantBinary(value, dataStream, true);
}
