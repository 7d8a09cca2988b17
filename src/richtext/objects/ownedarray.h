// An array owning heap copies of records: inserting stores copies, removing deletes, copying the array
// copies every record. The arrays of embedded-object descriptions and of notes are made from it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template <typename Record>
class wxRichTextOwnedArray
{
public:
    wxRichTextOwnedArray() = default;
    wxRichTextOwnedArray(const wxRichTextOwnedArray& other) { Copy(other); }
    wxRichTextOwnedArray& operator=(const wxRichTextOwnedArray& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Takes ownership.
    void AddOwned(Record* record) { m_items.emplace_back(record); }
    // copies copies of the record before index, or at the end when index is past it.
    void Insert(const Record& record, size_t index, size_t copies = 1)
    {
        index = std::min(index, m_items.size());
        for (size_t i = 0; i < copies; ++i)
            m_items.emplace(m_items.begin() + static_cast<std::ptrdiff_t>(index + i), new Record(record));
    }
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        count = std::min(count, m_items.size() - index);
        const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        m_items.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }
    void Clear() { m_items.clear(); }
    void Copy(const wxRichTextOwnedArray& other)
    {
        std::vector<std::unique_ptr<Record>> copies;
        copies.reserve(other.m_items.size());
        for (const auto& record : other.m_items)
            copies.emplace_back(new Record(*record));
        m_items.swap(copies);
    }

protected:
    Record* RecordAt(size_t index) const { return m_items[index].get(); }

private:
    std::vector<std::unique_ptr<Record>> m_items;
};
