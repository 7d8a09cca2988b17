// A short text that most of its holders share with many others: empty, or a default such as a card's
// "Unknown" place. Those values are kept once for the whole program and pointed at; any other value is
// held alone. A large document keeps four such fields in each of a hundred thousand items: held as
// strings of their own, they took a fifth of its memory.
#pragma once

#include <cstdint>

#include <wx/string.h>

class qmSharedText
{
public:
    // Empty.
    qmSharedText() noexcept;
    explicit qmSharedText(const wxString& text);
    qmSharedText(const qmSharedText& other);
    qmSharedText(qmSharedText&& other) noexcept;
    qmSharedText& operator=(const qmSharedText& other);
    qmSharedText& operator=(qmSharedText&& other) noexcept;
    qmSharedText& operator=(const wxString& text)
    {
        Set(text);
        return *this;
    }
    ~qmSharedText();

    const wxString& Get() const { return *Text(); }
    operator const wxString&() const { return *Text(); }
    bool empty() const { return Text()->empty(); }
    void clear();
    // Takes the value, pointing at the shared one when it is empty or one of the common values.
    void Set(const wxString& text);
    void Set(wxString&& text);
    // Makes the value one of the common values first: for the defaults that many holders start from. Only
    // texts of the program's own (defaults, in the language of the day) are made common, so there are few.
    void SetCommon(const wxString& text);

private:
    // The shared text of that value, or null when it is not a common one.
    static const wxString* FindCommon(const wxString& text);
    void Release();

    const wxString* Text() const { return reinterpret_cast<const wxString*>(m_value & ~kHeldAlone); }
    // The value held alone, or null when it is a shared one.
    wxString* Own() const
    {
        return (m_value & kHeldAlone) ? reinterpret_cast<wxString*>(m_value & ~kHeldAlone) : nullptr;
    }
    void Point(const wxString* shared) { m_value = reinterpret_cast<std::uintptr_t>(shared); }
    void Hold(wxString* own) { m_value = reinterpret_cast<std::uintptr_t>(own) | kHeldAlone; }

    // The value's address, its lowest bit set when the value is held alone (a string is never at an odd
    // address): one word, since a large document keeps hundreds of thousands of these.
    static constexpr std::uintptr_t kHeldAlone = 1;
    std::uintptr_t m_value;
};
