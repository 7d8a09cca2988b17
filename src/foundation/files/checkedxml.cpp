#include "foundation/files/checkedxml.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/fileops.h"
#include "foundation/files/streamcopy.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The markup characters are all ASCII, so the scan compares code units of any width with them: bytes of
// UTF-8 or an 8-bit encoding, 16-bit units of UTF-16 in either order, or the wide characters of a string.
struct CheckedXmlByteUnits
{
    const unsigned char* data;
    size_t size;
    unsigned operator[](size_t i) const { return data[i]; }
};

struct CheckedXmlUtf16Units
{
    const unsigned char* data;
    size_t size; // in 16-bit units
    bool bigEndian;
    unsigned operator[](size_t i) const
    {
        const unsigned first = data[2 * i];
        const unsigned second = data[2 * i + 1];
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    }
};

struct CheckedXmlWideUnits
{
    const wchar_t* data;
    size_t size;
    unsigned operator[](size_t i) const { return static_cast<unsigned>(data[i]); }
};

template <typename Units>
bool CheckedXmlStartsWith(const Units& text, size_t at, const char* literal)
{
    const size_t length = std::strlen(literal);
    if (at > text.size || text.size - at < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (text[at + i] != static_cast<unsigned char>(literal[i]))
            return false;
    return true;
}

// The position just after the first `terminator` at or after `at`; npos when there is none.
template <typename Units>
size_t CheckedXmlSkipPast(const Units& text, size_t at, const char* terminator)
{
    const unsigned first = static_cast<unsigned char>(terminator[0]);
    for (size_t i = at; i < text.size; ++i)
        if (text[i] == first && CheckedXmlStartsWith(text, i, terminator))
            return i + std::strlen(terminator);
    return std::string::npos;
}

// The position just after the quote that closes the literal opened at `at`; npos when none does.
template <typename Units>
size_t CheckedXmlSkipLiteral(const Units& text, size_t at)
{
    const unsigned quote = text[at];
    for (size_t i = at + 1; i < text.size; ++i)
        if (text[i] == quote)
            return i + 1;
    return std::string::npos;
}

// A declaration ("<!DOCTYPE ...>" and the like) from just after its "<!": its literals, and in a document
// type's own subset between "[" and "]" the comments and processing instructions, are passed over whole,
// so that no ">" or "<" inside them is taken for markup of the document.
template <typename Units>
size_t CheckedXmlSkipDeclaration(const Units& text, size_t at)
{
    int subset = 0;
    size_t i = at;
    while (i < text.size)
    {
        const unsigned c = text[i];
        if (c == '"' || c == '\'')
            i = CheckedXmlSkipLiteral(text, i);
        else if (subset > 0 && c == '<' && CheckedXmlStartsWith(text, i, "<!--"))
            i = CheckedXmlSkipPast(text, i + 4, "-->");
        else if (subset > 0 && c == '<' && CheckedXmlStartsWith(text, i, "<?"))
            i = CheckedXmlSkipPast(text, i + 2, "?>");
        else if (c == '>' && subset == 0)
            return i + 1;
        else
        {
            if (c == '[')
                ++subset;
            else if (c == ']' && subset > 0)
                --subset;
            ++i;
        }
        if (i == std::string::npos)
            return i;
    }
    return std::string::npos;
}

// Counts element nesting as the parser builds it. End tags never take the count below zero, so stray ones
// before the first element cannot lower the count of what follows.
template <typename Units>
bool CheckedXmlUnitsNestTooDeeply(const Units& text, int maxDepth, bool* declares)
{
    int depth = 0;
    size_t at = 0;
    while (at < text.size)
    {
        while (at < text.size && text[at] != '<')
            ++at;
        if (++at >= text.size)
            break;
        const unsigned next = text[at];
        if (CheckedXmlStartsWith(text, at, "!--"))
            at = CheckedXmlSkipPast(text, at + 3, "-->");
        else if (CheckedXmlStartsWith(text, at, "![CDATA["))
            at = CheckedXmlSkipPast(text, at + 8, "]]>");
        else if (next == '?')
            at = CheckedXmlSkipPast(text, at + 1, "?>");
        else if (next == '!')
        {
            if (declares)
                *declares = true;
            at = CheckedXmlSkipDeclaration(text, at + 1);
        }
        else if (next == '/')
        {
            if (depth > 0)
                --depth;
            at = CheckedXmlSkipPast(text, at, ">");
        }
        else
        {
            // A start tag: its end lies outside quoted values; "/>" closes it at once.
            unsigned previous = 0;
            size_t i = at;
            while (i < text.size && text[i] != '>')
            {
                if (text[i] == '"' || text[i] == '\'')
                {
                    i = CheckedXmlSkipLiteral(text, i);
                    if (i == std::string::npos)
                        return false;
                    previous = '"';
                    continue;
                }
                previous = text[i++];
            }
            if (i >= text.size)
                break;
            if (previous != '/' && ++depth > maxDepth)
                return true;
            at = i + 1;
        }
        if (at == std::string::npos)
            break;
    }
    return false;
}

bool CheckedXmlRichTextNamesColour(const wxString& attributeName)
{
    const wxString lower = attributeName.Lower();
    return lower.Contains(wxS("color")) || lower.Contains(wxS("colour"));
}

// What the toolkit's loader converts without asserting: nothing at all, or "#" and six hexadecimal digits
// in capitals (its converter takes no small letters, and for the colours of boxes it reads the digits after
// the first character whatever that is), which is the form it writes.
bool CheckedXmlRichTextColourIsPlain(const wxString& value)
{
    if (value.empty())
        return true;
    if (value.length() != 7 || value[0] != '#')
        return false;
    for (size_t i = 1; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

bool CheckedXmlRichTextColoursArePlain(const wxXmlNode* root)
{
    // Walked with a list of its own: the tree is bounded in depth, but a walk need not rely on that.
    std::vector<const wxXmlNode*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty())
    {
        const wxXmlNode* node = pending.back();
        pending.pop_back();
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // Properties name their type: a colour property keeps its colour in "value".
        const bool colourProperty = node->GetName() == wxS("property") &&
                                    node->GetAttribute(wxS("type")).Lower().Contains(wxS("colour"));
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            if ((CheckedXmlRichTextNamesColour(a->GetName()) || (colourProperty && a->GetName() == wxS("value"))) &&
                !CheckedXmlRichTextColourIsPlain(a->GetValue()))
                return false;
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
    }
    return true;
}

// The rest of the stream, up to qmXML_MAX_BYTES; false when it holds more or cannot be read to its end.
bool CheckedXmlReadStream(wxInputStream& stream, std::string& bytes)
{
    bytes.clear();
    return wxReadStreamToEnd(stream, qmXML_MAX_BYTES, bytes) == qmStreamReadEnd::Whole;
}

// A picture travels in rich-text XML as one run of hexadecimal digits, hundreds of kilobytes long. The
// toolkit's XML reader gets it a kilobyte at a time and joins each piece to all the text before it, so a
// page holding one photograph took seconds to read, every time it was shown. The long runs are therefore
// taken out before the XML is read, each replaced by a stand-in that reads as a tiny picture carrying the
// run's number, and put into their pictures once the buffer is built.
struct CheckedXmlPictureRuns
{
    std::string xml;                                  // the XML with the stand-ins
    std::vector<std::pair<const char*, size_t>> runs; // the runs, in the caller's bytes
};

// Shorter runs cost nothing worth the exchange.
constexpr size_t CheckedXmlShortestPictureRun = 64;
// The stand-in's bytes: a mark no picture format starts with, then the run's number (4 bytes).
const unsigned char CheckedXmlPictureMark[] = {0x00, 'Q', 'M', 'P', 'I', 'C', 'T'};
constexpr size_t CheckedXmlStandInSize = sizeof(CheckedXmlPictureMark) + 4;

bool CheckedXmlIsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void CheckedXmlAppendStandIn(std::string& xml, size_t number)
{
    static const char digits[] = "0123456789ABCDEF";
    unsigned char bytes[CheckedXmlStandInSize];
    std::memcpy(bytes, CheckedXmlPictureMark, sizeof(CheckedXmlPictureMark));
    for (int i = 0; i < 4; ++i)
        bytes[sizeof(CheckedXmlPictureMark) + i] = static_cast<unsigned char>(number >> (8 * (3 - i)));
    for (unsigned char byte : bytes)
    {
        xml += digits[byte >> 4];
        xml += digits[byte & 15];
    }
}

void CheckedXmlTakeOutPictureRuns(const char* data, size_t size, CheckedXmlPictureRuns& taken)
{
    static const char open[] = "<data>";
    static const char close[] = "</data>";
    const size_t openLength = sizeof(open) - 1;
    const size_t closeLength = sizeof(close) - 1;
    taken.xml.clear();
    taken.runs.clear();
    taken.xml.reserve(size);
    const char* const end = data + size;
    const char* copied = data;
    const char* at = data;
    while (true)
    {
        const char* found = std::search(at, end, open, open + openLength);
        if (found == end)
            break;
        const char* run = found + openLength;
        const char* runEnd = run;
        while (runEnd < end && CheckedXmlIsHexDigit(*runEnd))
            ++runEnd;
        const size_t length = size_t(runEnd - run);
        at = runEnd;
        if (length < CheckedXmlShortestPictureRun || length % 2 != 0 || size_t(end - runEnd) < closeLength ||
            std::memcmp(runEnd, close, closeLength) != 0)
            continue;
        taken.xml.append(copied, run);
        CheckedXmlAppendStandIn(taken.xml, taken.runs.size());
        taken.runs.emplace_back(run, length);
        copied = runEnd;
    }
    taken.xml.append(copied, end);
}

// The run number a picture's stand-in carries, or -1 when the picture is not a stand-in.
long CheckedXmlStandInNumber(const wxRichTextImageBlock& block)
{
    if (block.GetDataSize() != CheckedXmlStandInSize || !block.GetData() ||
        std::memcmp(block.GetData(), CheckedXmlPictureMark, sizeof(CheckedXmlPictureMark)) != 0)
        return -1;
    unsigned long number = 0;
    for (size_t i = sizeof(CheckedXmlPictureMark); i < CheckedXmlStandInSize; ++i)
        number = (number << 8) | block.GetData()[i];
    return long(number);
}

// Depth first through the buffer: its nesting is as bounded as the XML's, which was checked.
void CheckedXmlPutBackPictureRuns(wxRichTextCompositeObject& box, const CheckedXmlPictureRuns& taken)
{
    for (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst(); node; node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        if (auto* picture = wxDynamicCast(child, wxRichTextImage))
        {
            wxRichTextImageBlock& block = picture->GetImageBlock();
            const long number = CheckedXmlStandInNumber(block);
            if (number < 0 || size_t(number) >= taken.runs.size())
                continue;
            const auto& run = taken.runs[size_t(number)];
            wxMemoryInputStream hex(run.first, run.second);
            block.ReadHex(hex, int(run.second), block.GetImageType());
            picture->ResetImageCache();
        }
        else if (auto* inner = wxDynamicCast(child, wxRichTextCompositeObject))
            CheckedXmlPutBackPictureRuns(*inner, taken);
    }
}

bool CheckedXmlRichTextBytesAreSound(const char* data, size_t size)
{
    wxXmlDocument document;
    return wxLoadXmlChecked(document, data, size) && CheckedXmlRichTextColoursArePlain(document.GetRoot());
}

// Checks and loads the XML (the pictures' runs taken out meanwhile) through the handler's own reading.
template <typename Load>
bool CheckedXmlLoadRichText(wxRichTextBuffer& buffer, const char* data, size_t size, Load load)
{
    if (size > qmXML_MAX_BYTES)
        return false;
    CheckedXmlPictureRuns taken;
    CheckedXmlTakeOutPictureRuns(data, size, taken);
    if (!CheckedXmlRichTextBytesAreSound(taken.xml.data(), taken.xml.size()))
        return false;
    wxMemoryInputStream in(taken.xml.data(), taken.xml.size());
    if (!load(in))
        return false;
    if (!taken.runs.empty())
        CheckedXmlPutBackPictureRuns(buffer, taken);
    return true;
}

// The rich-text XML handler the program registers, so that loading by type (a control's or a buffer's
// LoadFile, wxRICHTEXT_TYPE_ANY included) takes the checked road too.
class CheckedXmlRichTextHandler : public wxRichTextXMLHandler
{
public:
    CheckedXmlRichTextHandler() : wxRichTextXMLHandler(wxS("XML"), wxS("xml"), wxRICHTEXT_TYPE_XML) {}

protected:
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override
    {
        std::string bytes;
        if (!buffer || !CheckedXmlReadStream(stream, bytes))
            return false;
        return CheckedXmlLoadRichText(*buffer, bytes.data(), bytes.size(), [this, buffer](wxInputStream& in) {
            return wxRichTextXMLHandler::DoLoadFile(buffer, in);
        });
    }
};
} // namespace

bool wxXmlNestsTooDeeply(const char* data, size_t size, int maxDepth, bool* declares)
{
    if (declares)
        *declares = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size >= 2)
    {
        const bool littleMark = bytes[0] == 0xFF && bytes[1] == 0xFE;
        const bool bigMark = bytes[0] == 0xFE && bytes[1] == 0xFF;
        if (littleMark || bigMark || (bytes[0] == '<' && bytes[1] == 0) || (bytes[0] == 0 && bytes[1] == '<'))
        {
            const CheckedXmlUtf16Units units{bytes, size / 2, bigMark || bytes[0] == 0};
            return CheckedXmlUnitsNestTooDeeply(units, maxDepth, declares);
        }
    }
    return CheckedXmlUnitsNestTooDeeply(CheckedXmlByteUnits{bytes, size}, maxDepth, declares);
}

bool wxXmlNestsTooDeeply(const wxString& text, int maxDepth)
{
    const wchar_t* wide = text.wc_str();
    return CheckedXmlUnitsNestTooDeeply(CheckedXmlWideUnits{wide, text.length()}, maxDepth, nullptr);
}

bool wxLoadXmlChecked(wxXmlDocument& document, const char* data, size_t size, int flags, int maxDepth)
{
    if (size > qmXML_MAX_BYTES || wxXmlNestsTooDeeply(data, size, maxDepth))
        return false;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    return document.Load(in, wxS("UTF-8"), flags) && document.GetRoot();
}

bool wxLoadXmlTextChecked(wxXmlDocument& document, const wxString& text, int flags, int maxDepth)
{
    // Code points that name no character cannot be turned into the bytes the parser reads (the conversion
    // asserts): such a text is no document.
    if (!wxTextHoldsOnlyCharacters(text))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return wxLoadXmlChecked(document, utf8.data(), utf8.length(), flags, maxDepth);
}

bool wxLoadXmlStreamChecked(wxXmlDocument& document, wxInputStream& stream, int flags, int maxDepth)
{
    std::string bytes;
    return CheckedXmlReadStream(stream, bytes) && wxLoadXmlChecked(document, bytes, flags, maxDepth);
}

bool wxLoadXmlFileChecked(wxXmlDocument& document, const wxString& path, int flags, int maxDepth)
{
    std::string bytes;
    return qmReadWholeFile(path, bytes, qmXML_MAX_BYTES) && wxLoadXmlChecked(document, bytes, flags, maxDepth);
}

bool wxRichTextXmlIsSound(const char* data, size_t size)
{
    if (size > qmXML_MAX_BYTES)
        return false;
    CheckedXmlPictureRuns taken;
    CheckedXmlTakeOutPictureRuns(data, size, taken);
    return CheckedXmlRichTextBytesAreSound(taken.xml.data(), taken.xml.size());
}

bool wxLoadRichTextXmlBytesChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, const char* data,
                                   size_t size)
{
    // The registered handler checks whatever it loads itself; any other handler is given only checked bytes.
    if (dynamic_cast<CheckedXmlRichTextHandler*>(&handler))
    {
        wxMemoryInputStream in(data, size);
        return handler.LoadFile(&buffer, in);
    }
    return CheckedXmlLoadRichText(buffer, data, size,
                                  [&handler, &buffer](wxInputStream& in) { return handler.LoadFile(&buffer, in); });
}

bool wxLoadRichTextXmlChecked(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer, wxInputStream& stream)
{
    std::string bytes;
    return CheckedXmlReadStream(stream, bytes) &&
           wxLoadRichTextXmlBytesChecked(handler, buffer, bytes.data(), bytes.size());
}

bool wxLoadRichTextXmlTextChecked(wxRichTextBuffer& buffer, const wxString& xml)
{
    if (!wxTextHoldsOnlyCharacters(xml))
        return false;
    const wxScopedCharBuffer utf8 = xml.utf8_str();
    wxRichTextXMLHandler handler(wxS("XML"), wxS("xml"), wxRICHTEXT_TYPE_XML);
    return wxLoadRichTextXmlBytesChecked(handler, buffer, utf8.data(), utf8.length());
}

wxRichTextXMLHandler* wxNewCheckedRichTextXmlHandler()
{
    return new CheckedXmlRichTextHandler;
}
