// Feeds bytes as a file to the readers that look into files the user picked without opening them as
// documents: the size of an SVG picture from its <svg> element, and the encoding, document type and
// byte-order mark of a text, XML or HTML file, and the character set an HTML file's meta element declares.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/encodings/encodingdetect.h"
#include "images/bitmaphelpers.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = qmFuzzWorkFolder("textprobes") + "/in";
    if (!qmFuzzWriteFile(path, data, size))
        abort();

    wxString width, height;
    if (ReadSvgSizeAttributes(path, width, height) && (width.empty() || height.empty()))
        abort();
    double w = 0, h = 0;
    wxString wu, hu;
    GetSvgSize(path, w, h, wu, hu);

    wxDetectFileEncoding(path);
    GetHtmlFileCharset(path);
    wxGetDoctypeDeclaration(path);
    wxHasUtf8Bom(path);
    wxDetectTextFileEncoding(path);
    wxIsUtf8TextFile(path);
    return 0;
}

// Seeds: SVG headers with units and with look-alike attributes in other elements, XML and HTML files
// declaring their encoding and document type, and texts in UTF-8, UTF-16 and Latin-2.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!-- width=\"1\" -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\"\n"
                              "  height='297mm' viewBox=\"0 0 210 297\"><rect stroke-width=\"3\"/></svg>\n");
    seeds.emplace_back("svg-percent", "<svg height=\"50%\" width=\"12.5in\"></svg>");
    seeds.emplace_back("xhtml", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n"
                                "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html/>\n");
    seeds.emplace_back("html-charset", "<html><head><meta http-equiv=\"Content-Type\" "
                                       "content=\"text/html; charset=windows-1250\"></head></html>");
    seeds.emplace_back("utf8-bom", "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n");
    seeds.emplace_back("utf16", std::string("\xFF\xFEZ\0a\0\n\0", 8));
    seeds.emplace_back("latin2", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\n");
}
