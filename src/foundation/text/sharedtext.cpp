#include "foundation/text/sharedtext.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace
{
// Defaults in the languages used while the program runs: a handful, never freed, since holders point at
// them until they end. Read without a lock: a slot is filled before the count that shows it grows.
const size_t kSharedTextSlots = 64;
std::atomic<const wxString*> g_sharedTextSlots[kSharedTextSlots];
std::atomic<size_t> g_sharedTextCount{0};
std::mutex g_sharedTextAdding;

const wxString& SharedTextEmpty()
{
    static const wxString empty;
    return empty;
}
} // namespace

qmSharedText::qmSharedText() noexcept : m_text(&SharedTextEmpty())
{
}

qmSharedText::qmSharedText(const wxString& text) : m_text(&SharedTextEmpty())
{
    Set(text);
}

qmSharedText::qmSharedText(const qmSharedText& other)
    : m_text(other.m_text), m_own(other.m_own ? new wxString(*other.m_own) : nullptr)
{
    if (m_own)
        m_text = m_own;
}

qmSharedText::qmSharedText(qmSharedText&& other) noexcept : m_text(other.m_text), m_own(other.m_own)
{
    other.m_text = &SharedTextEmpty();
    other.m_own = nullptr;
}

qmSharedText& qmSharedText::operator=(const qmSharedText& other)
{
    if (&other == this)
        return *this;
    if (other.m_own)
        Set(*other.m_own);
    else
    {
        Release();
        m_text = other.m_text;
    }
    return *this;
}

qmSharedText& qmSharedText::operator=(qmSharedText&& other) noexcept
{
    if (&other != this)
    {
        Release();
        std::swap(m_text, other.m_text);
        std::swap(m_own, other.m_own);
    }
    return *this;
}

qmSharedText::~qmSharedText()
{
    Release();
}

void qmSharedText::Release()
{
    delete m_own;
    m_own = nullptr;
    m_text = &SharedTextEmpty();
}

void qmSharedText::clear()
{
    Release();
}

const wxString* qmSharedText::FindCommon(const wxString& text)
{
    if (text.empty())
        return &SharedTextEmpty();
    const size_t count = g_sharedTextCount.load(std::memory_order_acquire);
    for (size_t i = 0; i < count; ++i)
    {
        const wxString* common = g_sharedTextSlots[i].load(std::memory_order_relaxed);
        if (common->length() == text.length() && *common == text)
            return common;
    }
    return nullptr;
}

void qmSharedText::Set(const wxString& text)
{
    if (const wxString* common = FindCommon(text))
    {
        Release();
        m_text = common;
    }
    else if (m_own)
        *m_own = text;
    else
        m_text = m_own = new wxString(text);
}

void qmSharedText::Set(wxString&& text)
{
    if (const wxString* common = FindCommon(text))
    {
        Release();
        m_text = common;
    }
    else if (m_own)
        m_own->swap(text);
    else
        m_text = m_own = new wxString(std::move(text));
}

void qmSharedText::SetCommon(const wxString& text)
{
    if (!FindCommon(text))
    {
        std::lock_guard<std::mutex> adding(g_sharedTextAdding);
        // Looked for again: another thread may have added it meanwhile.
        const size_t count = g_sharedTextCount.load(std::memory_order_relaxed);
        // When every slot is taken the value is simply held alone.
        if (!FindCommon(text) && count < kSharedTextSlots)
        {
            g_sharedTextSlots[count].store(new wxString(text), std::memory_order_relaxed);
            g_sharedTextCount.store(count + 1, std::memory_order_release);
        }
    }
    Set(text);
}
