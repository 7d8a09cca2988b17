// Feeds bytes as a text file to the whole-file readers: reading in UTF-8 and Latin-1, reading a file the
// writer chose (in any Unicode form its byte-order mark names), re-encoding a file in place (which must
// leave a file that reads back to the same text, or the old file untouched), re-saving an XML file as
// UTF-8, and reading a stream into a string. A chosen text holding a code point that names no character
// (which the toolkit asserts on wherever it is drawn or written) is a fault.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/textfiles.h"
#include "foundation/ui/smallhelpers.h"

#include <wx/mstream.h>
#include <wx/strconv.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = qmFuzzWorkFolder("textfiles");
    const std::string path = folder + "/in.txt";
    if (!qmFuzzWriteFile(path, data, size))
        abort();

    wxReadTextFile(path, wxConvUTF8);
    wxString chosen;
    if (qmReadChosenTextFile(path, chosen, size + 1) == qmChosenTextRead::Read)
        for (const wxUniChar c : chosen)
            if (!qmIsUnicodeCharacter(c.GetValue()))
            {
                fprintf(stderr, "a chosen text kept the code point %#x\n", unsigned(c.GetValue()));
                abort();
            }
    const wxString latin = wxReadTextFile(path, wxConvISO8859_1);

    wxCSConv latin1("ISO-8859-1");
    if (wxConvertTextFileEncoding(path, latin1, wxConvUTF8))
    {
        // Every line now ends in CR LF; the text itself must be what was read before.
        wxString converted = wxReadTextFile(path, wxConvUTF8);
        converted.Replace("\r", "");
        wxString expected = latin;
        expected.Replace("\r", "");
        if (converted != expected)
        {
            fprintf(stderr, "re-encoding changed the text\n");
            abort();
        }
    }
    else if (qmFuzzReadFile(path) != std::string(reinterpret_cast<const char*>(data), size))
    {
        fprintf(stderr, "a failed re-encoding changed the file\n");
        abort();
    }

    const std::string xml = folder + "/in.xml";
    if (!qmFuzzWriteFile(xml, data, size))
        abort();
    if (!wxResaveXmlFileAsUtf8(xml) && qmFuzzReadFile(xml) != std::string(reinterpret_cast<const char*>(data), size))
    {
        fprintf(stderr, "a failed re-save changed the XML file\n");
        abort();
    }

    wxMemoryInputStream in(data, size);
    wxString text;
    wxReadStreamToString(text, in);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("utf8-lines", "Chapter one\r\nIt was a dark and stormy night.\nCaf\xC3\xA9\n");
    seeds.emplace_back("latin1", "Gr\xFC\xDF" "e\rline two");
    seeds.emplace_back("utf16-bom", std::string("\xFF\xFEH\0i\0\n\0", 8));
    seeds.emplace_back("xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                              "<!DOCTYPE notes SYSTEM \"notes.dtd\">\n<notes><note id=\"1\">Gr\xFC\xDF" "e</note></notes>\n");
    seeds.emplace_back("nul-inside", std::string("before\0after\n", 13));
}
