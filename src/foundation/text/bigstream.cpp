#include "foundation/text/bigstream.h"

#include <wx/log.h>

#include <vector>

namespace {
const size_t kBigBufferSize = 10000000;

int g_depth = -1;
// The pool index TakeBuffer handed out last, read by the constructor once its members exist.
size_t g_lastTaken = 0;

std::vector<wxBigStreamBuffer*>& Pool()
{
    static std::vector<wxBigStreamBuffer*> pool;
    return pool;
}

// Which pooled buffers a live stream holds. Streams normally nest, so the buffer for the next
// depth is free; after an out-of-order destruction it may not be, and a free one (or a new one)
// is taken instead of sharing a buffer with a live stream.
std::vector<bool>& InUse()
{
    static std::vector<bool> inUse;
    return inUse;
}

// The pooled buffer for the next nesting level, made on first use. The stream is set properly
// once the stream object exists.
wxBigStreamBuffer* TakeBuffer(wxOutputStream& placeholder)
{
    std::vector<wxBigStreamBuffer*>& pool = Pool();
    std::vector<bool>& inUse = InUse();
    size_t index = static_cast<size_t>(g_depth + 1);
    if (index >= pool.size() || inUse[index])
    {
        index = 0;
        while (index < pool.size() && inUse[index])
            ++index;
    }
    if (index == pool.size())
    {
        wxBigStreamBuffer* buffer = new wxBigStreamBuffer(placeholder);
        buffer->SetBufferIO(kBigBufferSize);
        pool.push_back(buffer);
        inUse.push_back(false);
    }
    else
        pool[index]->Reattach(&placeholder);
    inUse[index] = true;
    g_lastTaken = index;
    return pool[index];
}
} // namespace

void wxBigStreamBuffer::Reattach(wxStreamBase* stream)
{
    m_stream = stream;
    ResetBuffer();
    m_buffer_end = m_buffer_start + kBigBufferSize;
}

wxBigBufferedOutputStream::wxBigBufferedOutputStream(wxOutputStream& target)
    : wxBufferedOutputStream(target, TakeBuffer(target)), m_poolIndex(g_lastTaken),
      m_attached(true)
{
    static_cast<wxBigStreamBuffer*>(m_o_streambuf)->Reattach(this);
    ++g_depth;
}

wxBigBufferedOutputStream::~wxBigBufferedOutputStream()
{
    if (m_attached)
    {
        Sync();
        // The pool keeps the buffer; the base class gets an empty one of its own to flush (a no-op)
        // and delete.
        m_o_streambuf = new wxStreamBuffer(*this, wxStreamBuffer::write);
        m_attached = false;
        InUse()[m_poolIndex] = false;
    }
    --g_depth;
}

void wxBigBufferedOutputStream::Sync()
{
    if (m_attached)
        wxBufferedOutputStream::Sync();
}

size_t wxBigBufferedOutputStream::GetBufferSize()
{
    return kBigBufferSize;
}

int wxBigBufferedOutputStream::GetNestingDepth()
{
    return g_depth;
}

size_t wxBigBufferedOutputStream::GetPoolSize()
{
    return Pool().size();
}

void ReleaseBigStreamBuffers()
{
    if (g_depth != -1)
        return;
    for (wxBigStreamBuffer* buffer : Pool())
        delete buffer;
    Pool().clear();
    InUse().clear();
}
