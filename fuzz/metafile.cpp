// Feeds bytes as a metafile file to our own metafile parsing: the placeable header (and the copy of the
// plain metafile behind it), the enhanced-metafile header and its size, and the record walk that finds
// the window extent before libwmf draws the picture small.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "foundation/ui/metafile.h"
#include "platform/enhmetafile.h"
#include "platform/wmfrender.h"

#include <wx/filefn.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = qmFuzzWorkFolder("metafile") + "/in.wmf";
    if (!qmFuzzWriteFile(path, data, size))
        abort();

    qmLooksLikeEnhancedMetafile(data, size);
    wxEnhMetaFile enhanced(path);
    if (enhanced.IsOk())
    {
        wxEnhMetaFileHeader header;
        if (!enhanced.GetHeader(header))
            abort();
        wxGetEnhMetaFileSize96(enhanced);
    }

    wxRect box;
    int unitsPerInch = 0;
    wxString plain;
    if (ReadPlaceableMetafileHeader(path, box, unitsPerInch, plain))
    {
        if (plain.empty() || !wxFileExists(plain))
            abort();
        wxRemoveFile(plain);
    }
    else if (!plain.empty() && wxFileExists(plain))
    {
        fprintf(stderr, "a failed header read left its temporary copy behind\n");
        abort();
    }

    wxImage image;
    wxString error;
    qmRenderWindowsMetafile(path, 24, 24, image, &error);
    return 0;
}

namespace {

void AppendMetafileWord(std::string& out, unsigned v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

// A plain Windows metafile: the 18-byte header, the records given as (function, parameter words), the end.
std::string MakePlainMetafile(const std::vector<std::pair<unsigned, std::vector<unsigned>>>& records)
{
    std::string body;
    unsigned largest = 3;
    for (const auto& record : records)
    {
        const unsigned words = 3 + static_cast<unsigned>(record.second.size());
        largest = std::max(largest, words);
        body += qmFuzzU32(words);
        AppendMetafileWord(body, record.first);
        for (unsigned p : record.second)
            AppendMetafileWord(body, p);
    }
    body += qmFuzzU32(3);
    AppendMetafileWord(body, 0);
    std::string out;
    AppendMetafileWord(out, 1); // memory metafile
    AppendMetafileWord(out, 9); // header words
    AppendMetafileWord(out, 0x0300);
    out += qmFuzzU32(static_cast<unsigned>((18 + body.size()) / 2));
    AppendMetafileWord(out, 0); // objects
    out += qmFuzzU32(largest);
    AppendMetafileWord(out, 0);
    return out + body;
}

std::string MakePlaceableHeader(int right, int bottom, int unitsPerInch)
{
    std::string out = qmFuzzU32(0x9AC6CDD7u);
    AppendMetafileWord(out, 0); // handle
    AppendMetafileWord(out, 0);
    AppendMetafileWord(out, 0);
    AppendMetafileWord(out, static_cast<unsigned>(right));
    AppendMetafileWord(out, static_cast<unsigned>(bottom));
    AppendMetafileWord(out, static_cast<unsigned>(unitsPerInch));
    out += qmFuzzU32(0);
    unsigned checksum = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2)
        checksum ^= static_cast<unsigned char>(out[i]) | (static_cast<unsigned char>(out[i + 1]) << 8);
    AppendMetafileWord(out, checksum);
    return out;
}

std::string MakeEnhancedHeader(int right, int bottom)
{
    std::string out = qmFuzzU32(1) + qmFuzzU32(88);
    for (int v : {0, 0, right, bottom, 0, 0, right * 26, bottom * 26})
        out += qmFuzzU32(static_cast<uint32_t>(v));
    out += qmFuzzU32(0x464D4520); // " EMF"
    out += qmFuzzU32(0x10000) + qmFuzzU32(88 + 20) + qmFuzzU32(2) + qmFuzzU32(0);
    out += std::string(88 - out.size(), '\0');
    out += qmFuzzU32(14) + qmFuzzU32(20) + qmFuzzU32(0) + qmFuzzU32(16) + qmFuzzU32(20); // end record
    return out;
}

} // namespace

// Seeds: plain and placeable metafiles with a window, a rectangle and an ellipse, and enhanced headers.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::vector<std::pair<unsigned, std::vector<unsigned>>> drawing = {
        {0x020B, {0, 0}},         // SetWindowOrg
        {0x020C, {100, 200}},     // SetWindowExt
        {0x02FC, {0, 0xFF, 0, 0}}, // CreateBrushIndirect
        {0x012D, {0}},            // SelectObject
        {0x041B, {50, 150, 10, 20}}, // Rectangle
        {0x0418, {90, 190, 60, 110}}, // Ellipse
    };
    const std::string plain = MakePlainMetafile(drawing);
    seeds.emplace_back("plain", plain);
    seeds.emplace_back("placeable", MakePlaceableHeader(200, 100, 1440) + plain);
    seeds.emplace_back("placeable-no-window", MakePlaceableHeader(50, 50, 96) +
                                                  MakePlainMetafile({{0x041B, {40, 40, 5, 5}}}));
    seeds.emplace_back("enhanced", MakeEnhancedHeader(320, 240));
}
