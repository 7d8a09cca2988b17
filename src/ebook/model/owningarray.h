// The owning arrays of the e-book records: each element was allocated by the array and is deleted by it,
// adding stores a copy made with the element's copy constructor, and copying the array copies every
// element. One generic implementation serves every element type; each named array derives from it so
// that headers can declare the array type ahead (class ebHtmlFileArray;).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class ebOwningArray
{
public:
    ebOwningArray() = default;
    ebOwningArray(const ebOwningArray& other) { Copy(other); }
    ebOwningArray(ebOwningArray&& other) noexcept = default;
    ebOwningArray& operator=(const ebOwningArray& other)
    {
        if (this != &other)
        {
            Clear();
            Copy(other);
        }
        return *this;
    }
    ebOwningArray& operator=(ebOwningArray&& other) noexcept = default;
    ~ebOwningArray() = default;

    // Appends a copy of each element of the other array after the elements already held. Copying an
    // array into itself doubles it.
    void Copy(const ebOwningArray& other)
    {
        const size_t count = other.m_items.size();
        m_items.reserve(m_items.size() + count);
        for (size_t i = 0; i < count; ++i)
            m_items.push_back(std::make_unique<T>(*other.m_items[i]));
    }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    // The caller keeps the index below the count.
    T& Item(size_t index) { return *m_items[index]; }
    const T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) { return *m_items[index]; }
    const T& operator[](size_t index) const { return *m_items[index]; }
    T& Last() { return *m_items.back(); }
    const T& Last() const { return *m_items.back(); }

    // Appends n copies of the element; n = 0 adds nothing. The element may be one of this array's own.
    void Add(const T& item, size_t n = 1) { Insert(item, m_items.size(), n); }

    // Inserts n copies, the first at the index; an index past the end appends.
    void Insert(const T& item, size_t index, size_t n = 1)
    {
        if (n == 0)
            return;
        // The copies are made before the vector moves, while the element still sits where it was.
        std::vector<std::unique_ptr<T>> copies;
        copies.reserve(n);
        for (size_t i = 0; i < n; ++i)
            copies.push_back(std::make_unique<T>(item));
        index = std::min(index, m_items.size());
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(copies.begin()),
                       std::make_move_iterator(copies.end()));
    }

    // Deletes count elements from the index on and closes the gap; nothing when the index is not below
    // the count; a count reaching past the end stops at the end.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        count = std::min(count, m_items.size() - index);
        const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(index);
        m_items.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }

    void Clear() { m_items.clear(); }

    // The position of this very object (not of an equal one), from the front or from the back; -1 when
    // the array does not hold it.
    int Index(const T& item, bool fromEnd = false) const
    {
        const size_t count = m_items.size();
        for (size_t i = 0; i < count; ++i)
        {
            const size_t at = fromEnd ? count - 1 - i : i;
            if (m_items[at].get() == &item)
                return static_cast<int>(at);
        }
        return -1;
    }

    // Reorders the elements (not stable). The comparison is either the wxWidgets array form,
    // int (T** first, T** second) answering below, equal to or above 0, or a "less" predicate over two
    // elements, bool (const T&, const T&).
    template <class Compare>
    void Sort(Compare compare)
    {
        if constexpr (std::is_invocable_r_v<int, Compare&, T**, T**> &&
                      !std::is_invocable_v<Compare&, const T&, const T&>)
        {
            std::sort(m_items.begin(), m_items.end(),
                      [&compare](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                          T* first = a.get();
                          T* second = b.get();
                          return compare(&first, &second) < 0;
                      });
        }
        else
        {
            std::sort(m_items.begin(), m_items.end(),
                      [&compare](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                          return static_cast<bool>(compare(*a, *b));
                      });
        }
    }

    // Element-wise equality in order, for records whose equality includes their lists.
    bool ElementsEqual(const ebOwningArray& other) const
    {
        if (m_items.size() != other.m_items.size())
            return false;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!(*m_items[i] == *other.m_items[i]))
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
