/*
 * Holds a text as one tagged word that points either at a string shared by the whole program or at
 * one this object owns and deletes. Set first looks the value up among the shared ones and
 * allocates only when it is not there. SetCommon adds a value to that table under a mutex, while
 * lookups run without a lock.
 */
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

// A local static is made on first use, so holders that are themselves static objects can rely on
// it during start-up.
const wxString& SharedTextEmpty()
{
    static const wxString empty;
    return empty;
}
} // namespace

qmSharedText::qmSharedText() noexcept
{
    Point(&SharedTextEmpty());
}

qmSharedText::qmSharedText(const wxString& text)
{
    Point(&SharedTextEmpty());
    Set(text);
}

// A value held alone is cloned, so each copy deletes its own; a shared one needs only the address.
qmSharedText::qmSharedText(const qmSharedText& other)
{
    if (const wxString* own = other.Own())
        Hold(new wxString(*own));
    else
        m_value = other.m_value;
}

qmSharedText::qmSharedText(qmSharedText&& other) noexcept : m_value(other.m_value)
{
    other.Point(&SharedTextEmpty());
}

qmSharedText& qmSharedText::operator=(const qmSharedText& other)
{
    if (&other == this)
        return *this;
    if (const wxString* own = other.Own())
        Set(*own);
    else
    {
        Release();
        m_value = other.m_value;
    }
    return *this;
}

qmSharedText& qmSharedText::operator=(qmSharedText&& other) noexcept
{
    if (&other != this)
    {
        Release();
        // Release has left this object at the shared empty text, so the swap leaves the other one
        // empty.
        std::swap(m_value, other.m_value);
    }
    return *this;
}

qmSharedText::~qmSharedText()
{
    Release();
}

void qmSharedText::Release()
{
    // Own is null for a shared value, and deleting null does nothing.
    delete Own();
    Point(&SharedTextEmpty());
}

void qmSharedText::clear()
{
    Release();
}

const wxString* qmSharedText::FindCommon(const wxString& text)
{
    if (text.empty())
        return &SharedTextEmpty();
    // Pairs with the release store in SetCommon: whoever sees the count also sees the slots below
    // it and the strings they point at, so relaxed loads of the slots are enough.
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
    // An object that already held this text alone before it became common changes over to the
    // shared string only here, at its next Set.
    if (const wxString* common = FindCommon(text))
    {
        Release();
        Point(common);
    }
    else if (wxString* own = Own())
        *own = text;
    else
        Hold(new wxString(text));
}

// When this object already owns a string the two are swapped, so the caller's text is left with
// the old value.
void qmSharedText::Set(wxString&& text)
{
    if (const wxString* common = FindCommon(text))
    {
        Release();
        Point(common);
    }
    else if (wxString* own = Own())
        own->swap(text);
    else
        Hold(new wxString(std::move(text)));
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
