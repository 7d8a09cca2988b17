// A memory output stream for tests and fuzz targets that collect what a writer wrote.
//
// wxMemoryOutputStream grows its buffer by exactly the size of each write, so every small write of a
// data stream reallocates and copies all that came before: writing N bytes in small pieces costs N²/2
// byte copies. Under the address sanitizer every reallocation moves the block, and a fuzz target's
// read-back copy of a few hundred kilobytes then takes seconds. The program itself saves through buffered
// file streams and never meets this. This stream keeps its bytes in a std::string, which grows by doubling.
//
// Header-only, so that the fuzz targets (which link no test library) can use it: include it by a path
// relative to the including file.
#pragma once

#include <wx/stream.h>

#include <algorithm>
#include <cstring>
#include <string>

class qmGrowingMemoryOutputStream : public wxOutputStream
{
public:
    // What was written, in order (a seek back and a write overwrite in place, as in a memory stream).
    const std::string& GetBytes() const { return m_bytes; }

    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (size == 0)
            return 0;
        if (m_position > m_bytes.size())
            m_bytes.resize(m_position, '\0');
        const size_t overlap = std::min(size, m_bytes.size() - m_position);
        if (overlap)
            memcpy(&m_bytes[m_position], buffer, overlap);
        m_bytes.append(static_cast<const char*>(buffer) + overlap, size - overlap);
        m_position += size;
        return size;
    }

    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override
    {
        wxFileOffset base = 0;
        if (mode == wxFromCurrent)
            base = static_cast<wxFileOffset>(m_position);
        else if (mode == wxFromEnd)
            base = static_cast<wxFileOffset>(m_bytes.size());
        const wxFileOffset target = base + offset;
        if (target < 0)
            return wxInvalidOffset;
        m_position = static_cast<size_t>(target);
        return target;
    }

    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_position); }

private:
    std::string m_bytes;
    size_t m_position = 0;
};
