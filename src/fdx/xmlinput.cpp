/*
 * Turns a stream or a block of memory into an XML tree, turning away input that breaks the limits
 * before the parser sees it. FDXParseXml collects the bytes and passes them to FDXParseXmlBytes,
 * which checks size, nesting and document type in that order and only then loads the tree.
 */
#include "fdx/xmlinput.h"

#include "foundation/files/checkedxml.h"
#include "foundation/files/streamcopy.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <string>

namespace
{
void FDXMarkupLogTooLarge()
{
    wxLogWarning(_("The Final Draft file is larger than %u MiB and was not read."),
                 static_cast<unsigned>(FDX_MAX_INPUT_BYTES / (1024u * 1024u)));
}
} // namespace

bool FDXParseXml(wxInputStream& stream, wxXmlDocument& document)
{
    std::string bytes;
    switch (wxReadStreamToEnd(stream, FDX_MAX_INPUT_BYTES, bytes))
    {
    case qmStreamReadEnd::TooLarge:
        FDXMarkupLogTooLarge();
        return false;
    case qmStreamReadEnd::Failed:
        wxLogWarning(_("The Final Draft file could not be read to its end."));
        return false;
    case qmStreamReadEnd::Whole:
        break;
    }
    return FDXParseXmlBytes(bytes.data(), bytes.size(), document);
}

bool FDXParseXmlBytes(const char* data, size_t size, wxXmlDocument& document)
{
    // Bytes already in memory can arrive here without the capped stream read, so the size is
    // tested here as well.
    if (size > FDX_MAX_INPUT_BYTES)
    {
        FDXMarkupLogTooLarge();
        return false;
    }
    // One scan answers both questions; the flag is looked at only once the depth has passed.
    bool declares = false;
    if (wxXmlNestsTooDeeply(data, size, FDX_MAX_ELEMENT_DEPTH, &declares))
    {
        wxLogWarning(_("The Final Draft file nests its elements more than %d levels deep and was not read."),
                     FDX_MAX_ELEMENT_DEPTH);
        return false;
    }
    if (declares)
    {
        wxLogWarning(_("The Final Draft file declares a document type, which such files never do, and was not read."));
        return false;
    }
    // The stream reads the caller's buffer in place, so the data must stay valid until Load
    // returns.
    wxMemoryInputStream in(data, size);
    return document.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
}
