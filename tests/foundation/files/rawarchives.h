// Builds zip and tar bytes by hand, so that tests can hold entries no well-behaved writer makes
// (names that climb out of the folder, absolute names, links).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Turns a list of plain records into the bytes of a whole archive, held in a string. Names are
// copied without any check, which is what lets a test ask for a hostile one. The zip builder fills
// two strings in one pass, the entries and the directory that must follow them; the tar builder
// writes a 512-byte header and padded data per entry. A link's target is stored as the entry's
// content in a zip but in the header of a tar. Where link and folder are both set, link wins.
struct qmRawEntry
{
    std::string name;
    std::string data;
    bool link = false;   // a symbolic link whose target is data
    bool folder = false;
};

inline void qmPut16(std::string& s, unsigned v)
{
    // Low byte first, as zip wants its numbers whatever the machine's own order: 0x0304 becomes 04
    // 03.
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}

inline void qmPut32(std::string& s, uint32_t v)
{
    qmPut16(s, v & 0xFFFF);
    qmPut16(s, v >> 16);
}

// A zip file with stored (uncompressed) entries made on Unix.
inline std::string qmBuildZip(const std::vector<qmRawEntry>& entries)
{
    std::string out, central;
    for (const qmRawEntry& e : entries)
    {
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), e.data.size());
        // Taken before the entry's header is appended, because the directory record must point at
        // that header.
        const uint32_t offset = out.size();
        qmPut32(out, 0x04034b50);
        qmPut16(out, 10);
        qmPut16(out, 0x0800);
        qmPut16(out, 0);
        qmPut16(out, 0);
        qmPut16(out, 0x21);
        qmPut32(out, crc);
        qmPut32(out, e.data.size());
        qmPut32(out, e.data.size());
        qmPut16(out, e.name.size());
        qmPut16(out, 0);
        out += e.name;
        out += e.data;

        uint32_t mode = e.link ? 0120777 : (e.folder ? 040755 : 0100644);
        qmPut32(central, 0x02014b50);
        qmPut16(central, (3 << 8) | 20);
        qmPut16(central, 10);
        qmPut16(central, 0x0800);
        qmPut16(central, 0);
        qmPut16(central, 0);
        qmPut16(central, 0x21);
        qmPut32(central, crc);
        qmPut32(central, e.data.size());
        qmPut32(central, e.data.size());
        qmPut16(central, e.name.size());
        qmPut16(central, 0);
        qmPut16(central, 0);
        qmPut16(central, 0);
        qmPut16(central, 0);
        // The Unix mode sits in the upper 16 bits, which is how a reader learns that an entry is a
        // link.
        qmPut32(central, (mode << 16) | (e.folder ? 0x10 : 0));
        qmPut32(central, offset);
        central += e.name;
    }
    // Must be read before the directory is appended, or it would point past it.
    const uint32_t centralOffset = out.size();
    out += central;
    qmPut32(out, 0x06054b50);
    qmPut16(out, 0);
    qmPut16(out, 0);
    qmPut16(out, entries.size());
    qmPut16(out, entries.size());
    qmPut32(out, central.size());
    qmPut32(out, centralOffset);
    qmPut16(out, 0);
    return out;
}

// A ustar archive; links carry their target in the link-name field.
inline std::string qmBuildTar(const std::vector<qmRawEntry>& entries)
{
    std::string out;
    for (const qmRawEntry& e : entries)
    {
        char header[512];
        memset(header, 0, sizeof header);
        // Copying at most 99 characters into the zeroed header leaves a closing zero; longer names
        // are cut.
        strncpy(header, e.name.c_str(), 99);
        snprintf(header + 100, 8, "%07o", e.folder ? 0755 : 0644);
        snprintf(header + 108, 8, "%07o", 0);
        snprintf(header + 116, 8, "%07o", 0);
        // Links and folders have no data blocks, so their size must be 0 or a reader would skip
        // the next header.
        const size_t size = (e.link || e.folder) ? 0 : e.data.size();
        snprintf(header + 124, 12, "%011o", static_cast<unsigned>(size));
        snprintf(header + 136, 12, "%011o", 0);
        header[156] = e.link ? '2' : (e.folder ? '5' : '0');
        if (e.link)
            strncpy(header + 157, e.data.c_str(), 99);
        memcpy(header + 257, "ustar", 6);
        memcpy(header + 263, "00", 2);
        // The checksum is summed with its own field held as spaces, so this has to follow the
        // other fields and precede the sum.
        memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : header)
            sum += c;
        snprintf(header + 148, 8, "%06o", sum);
        header[155] = ' ';
        out.append(header, sizeof header);
        if (size > 0)
        {
            out += e.data;
            // Pads to a full block: 5 bytes get 507 zeros, 512 bytes get none thanks to the outer
            // remainder.
            out.append((512 - size % 512) % 512, '\0');
        }
    }
    // Two zero blocks mark the end of the archive.
    out.append(1024, '\0');
    return out;
}
