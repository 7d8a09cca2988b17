// Helpers for tests of the stored formats: bytes written in hexadecimal, and streams over them.
#pragma once

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cctype>
#include <memory>
#include <string>

// "01 00 ff" or with "'text'" pieces for ASCII runs.
inline std::string Bytes(const std::string& pattern)
{
    std::string out;
    for (size_t i = 0; i < pattern.size();)
    {
        const char c = pattern[i];
        if (c == '\'')
        {
            const size_t end = pattern.find('\'', i + 1);
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
        }
        else if (std::isxdigit(static_cast<unsigned char>(c)))
        {
            out += static_cast<char>(std::stoi(pattern.substr(i, 2), nullptr, 16));
            i += 2;
        }
        else
            ++i;
    }
    return out;
}

inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
    {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A writer that collects its bytes.
struct ByteWriter
{
    wxMemoryOutputStream stream;
    wxDataOutputStream data{stream, wxConvUTF8};

    std::string Bytes() const
    {
        std::string out(static_cast<size_t>(stream.GetSize()), '\0');
        if (!out.empty())
            stream.CopyTo(&out[0], out.size());
        return out;
    }
};

// A reader over a copy of some bytes.
struct ByteReader
{
    explicit ByteReader(const std::string& bytes)
        : copy(bytes), stream(copy.data(), copy.size()), data(stream, wxConvUTF8)
    {
    }
    std::string copy;
    wxMemoryInputStream stream;
    wxDataInputStream data;

    bool AtEnd() { return stream.TellI() == static_cast<wxFileOffset>(copy.size()); }
};
