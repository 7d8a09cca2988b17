#include "fdx/xmlinput.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <string>

namespace
{
enum class FDXMarkupScan
{
    Fine,
    TooDeep,
    HasDoctype
};

// Where the text starting at `at` ends with `terminator`; npos when it never does.
size_t FDXMarkupFindEnd(const char* data, size_t size, size_t at, const char* terminator)
{
    const size_t length = std::strlen(terminator);
    for (size_t i = at; i + length <= size; ++i)
        if (std::memcmp(data + i, terminator, length) == 0)
            return i + length;
    return std::string::npos;
}

// The deepest element nesting of the markup, found the way an XML parser sees tags: comments, CDATA,
// processing instructions and quoted attribute values are skipped. Input that is not well-formed may be
// judged either way here; the parser refuses it afterwards.
FDXMarkupScan FDXMarkupScanNesting(const char* data, size_t size)
{
    int depth = 0;
    size_t at = 0;
    while (at < size)
    {
        const char* open = static_cast<const char*>(std::memchr(data + at, '<', size - at));
        if (!open)
            break;
        at = static_cast<size_t>(open - data) + 1;
        if (at >= size)
            break;
        if (size - at >= 3 && std::memcmp(data + at, "!--", 3) == 0)
            at = FDXMarkupFindEnd(data, size, at + 3, "-->");
        else if (size - at >= 8 && std::memcmp(data + at, "![CDATA[", 8) == 0)
            at = FDXMarkupFindEnd(data, size, at + 8, "]]>");
        else if (data[at] == '?')
            at = FDXMarkupFindEnd(data, size, at + 1, "?>");
        else if (data[at] == '!')
            return FDXMarkupScan::HasDoctype;
        else if (data[at] == '/')
        {
            --depth;
            at = FDXMarkupFindEnd(data, size, at, ">");
        }
        else
        {
            // A start tag: find its end outside quoted values and see whether it closes itself.
            char quote = 0;
            char previous = 0;
            size_t i = at;
            for (; i < size; ++i)
            {
                const char c = data[i];
                if (quote)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
                previous = c;
            }
            if (i >= size)
                break;
            if (previous != '/' && ++depth > FDX_MAX_ELEMENT_DEPTH)
                return FDXMarkupScan::TooDeep;
            at = i + 1;
        }
        if (at == std::string::npos)
            break;
    }
    return FDXMarkupScan::Fine;
}
void FDXMarkupLogTooLarge()
{
    wxLogWarning(_("The Final Draft file is larger than %u MiB and was not read."),
                 static_cast<unsigned>(FDX_MAX_INPUT_BYTES / (1024u * 1024u)));
}
} // namespace

bool FDXParseXml(wxInputStream& stream, wxXmlDocument& document)
{
    std::string bytes;
    char buffer[65536];
    while (true)
    {
        stream.Read(buffer, sizeof(buffer));
        const size_t got = stream.LastRead();
        if (got == 0)
            break;
        if (bytes.size() + got > FDX_MAX_INPUT_BYTES)
        {
            FDXMarkupLogTooLarge();
            return false;
        }
        bytes.append(buffer, got);
    }
    if (stream.GetLastError() == wxSTREAM_READ_ERROR)
    {
        wxLogWarning(_("The Final Draft file could not be read to its end."));
        return false;
    }
    return FDXParseXmlBytes(bytes.data(), bytes.size(), document);
}

bool FDXParseXmlBytes(const char* data, size_t size, wxXmlDocument& document)
{
    if (size > FDX_MAX_INPUT_BYTES)
    {
        FDXMarkupLogTooLarge();
        return false;
    }
    switch (FDXMarkupScanNesting(data, size))
    {
    case FDXMarkupScan::TooDeep:
        wxLogWarning(_("The Final Draft file nests its elements more than %d levels deep and was not read."),
                     FDX_MAX_ELEMENT_DEPTH);
        return false;
    case FDXMarkupScan::HasDoctype:
        wxLogWarning(_("The Final Draft file declares a document type, which such files never do, and was not read."));
        return false;
    case FDXMarkupScan::Fine:
        break;
    }
    wxMemoryInputStream in(data, size);
    return document.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
}
