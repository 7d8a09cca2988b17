// A buffered output stream with a 10,000,000-byte buffer for writing much data through many small
// writes. The buffers come from a process-wide pool indexed by nesting depth and are reused by
// the next stream at the same depth, so repeated exports do not allocate them again.
//
// Streams are meant to be destroyed in the reverse order of their creation; one destroyed out of
// order does not make a later stream share a buffer with a live one.
#pragma once

#include <wx/stream.h>

class wxBigStreamBuffer : public wxStreamBuffer
{
public:
    wxBigStreamBuffer(wxStreamBase& stream) : wxStreamBuffer(stream, wxStreamBuffer::write) {}

    // Hands the buffer to another stream with its whole block free again.
    void Reattach(wxStreamBase* stream);
};

class wxBigBufferedOutputStream : public wxBufferedOutputStream
{
public:
    explicit wxBigBufferedOutputStream(wxOutputStream& target);
    ~wxBigBufferedOutputStream() override;

    void Sync() override;

    // Size in bytes of each pooled buffer.
    static size_t GetBufferSize();
    // Index of the innermost live stream's buffer; -1 when none is alive.
    static int GetNestingDepth();
    // Number of buffers in the pool.
    static size_t GetPoolSize();

private:
    size_t m_poolIndex;
    bool m_attached;

    wxDECLARE_NO_COPY_CLASS(wxBigBufferedOutputStream);
};

// Frees the pooled buffers when no big stream is alive; otherwise does nothing.
void ReleaseBigStreamBuffers();
