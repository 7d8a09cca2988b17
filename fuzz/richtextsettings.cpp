// Feeds bytes to the readers of rich-text document settings: the line-numbering records (which must
// write and read back equal) and the core properties of an Office Open XML document.
#include "fuzzsupport.h"
#include "values/richtextdocsettings.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdlib>

// The same bytes go through two separate blocks, each with its own stream from the start of the
// data, so a refusal by the line-numbering reader does not keep the XML part from running. Refused
// input simply ends its block. Only the first block can abort, on a failed write or an unequal
// second read. The seed function supplies one input for each block.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        wxMemoryInputStream in(data, size);
        wxDataInputStream dataIn(in);
        wxRichTextLineNumberingSettings settings;
        if (settings.Read(in, dataIn))
        {
            qmGrowingMemoryOutputStream out;
            wxDataOutputStream dataOut(out);
            if (!settings.Write(out, dataOut))
                abort();
            const std::string bytes = qmFuzzCollect(out);
            // The memory stream reads straight from bytes without copying, so that string has to
            // outlive both again and dataAgain.
            wxMemoryInputStream again(bytes.data(), bytes.size());
            wxDataInputStream dataAgain(again);
            wxRichTextLineNumberingSettings reread;
            if (!reread.Read(again, dataAgain) || reread != settings)
            {
                fprintf(stderr, "line-numbering settings do not read back as written\n");
                abort();
            }
        }
    }
    {
        wxMemoryInputStream in(data, size);
        wxXmlDocument document;
        // Most inputs are not well-formed XML; this keeps the load errors out of the log until the
        // block ends.
        wxLogNull quiet;
        if (document.Load(in) && document.GetRoot())
        {
            wxRichTextDocumentSettings settings;
            // Nothing is compared here: the properties only have to be read without a crash,
            // whatever the root element is.
            settings.ReadCoreProperties(document.GetRoot());
        }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxRichTextLineNumberingSettings settings;
    settings.m_enabled = true;
    settings.m_interval = 5;
    settings.m_characterStyle = "Line Number";
    settings.m_stylesToExclude = "Heading 1,Heading 2";
    settings.m_separator = ".";
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataOut(out);
    if (settings.Write(out, dataOut))
        seeds.emplace_back("line-numbering", qmFuzzCollect(out));
    // The category sits in a CDATA section while the other values are ordinary text, so the seed
    // offers both kinds of node.
    seeds.emplace_back("core-properties",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                       "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms="
                       "\"http://purl.org/dc/terms/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                       "<dc:title>The Long Night</dc:title><dc:creator>Ann</dc:creator><dc:keywords>one, two"
                       "</dc:keywords><dcterms:created xsi:type=\"dcterms:W3CDTF\">2020-01-01</dcterms:created>"
                       "<cp:category><![CDATA[Novel]]></cp:category></cp:coreProperties>\n");
}
