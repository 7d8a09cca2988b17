// Spells out the bytes of the book files for the golden tables: little-endian counts, strings as a
// 32-bit byte count and the bytes, named records of the binary named-value stream.
#pragma once
#include <cstdint>
#include <string>

namespace bookbytes
{
inline std::string U32(uint32_t value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}
inline std::string Str(const std::string& bytes) { return U32(uint32_t(bytes.size())) + bytes; }
// 2.43 as the 80-bit extended real, most significant byte first.
inline std::string Version() { return std::string("\x40\x00\x9b\x85\x1e\xb8\x51\xeb\x88\x00", 10); }
inline std::string Text(const std::string& name, const std::string& value) { return Str(name) + U32(3) + Str(value); }
inline std::string Long(const std::string& name, uint32_t value) { return Str(name) + U32(1) + U32(value); }
inline std::string Bool(const std::string& name, bool value) { return Str(name) + U32(4) + U32(value ? 1 : 0); }
inline std::string End() { return Text("END", "END"); }
inline std::string Property(const std::string& name, const std::string& value)
{
    return Text("property-name", name) + Text("property-value-string", value) + End();
}
} // namespace bookbytes
