// Value encodings and owning lists shared by every part of the Final Draft XML model.
//
// Every reader stores attribute values through the FDXRead...Attribute helpers, which leave a field alone
// when its attribute is missing, so a field keeps its default or what an earlier element of the same file
// set. Every writer adds attributes through the FDXAdd...Attribute helpers in the order the format lists
// them: the XML layer keeps attributes and children in the order they are added.
//
// Reals are written the way the files of the program that owns the format write them, whatever the
// locale: lengths in inches always with two decimals ("0.00", "-0.10", "7.38"), and line spacing and the
// format version with at most two decimals and no trailing zeros ("1", "1.5"). Values read from files
// carry at most two decimals, so they go back out unchanged.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <memory>
#include <vector>

// An owning, ordered list of model items of one class. Add and Insert store new copies made with the item's
// copy constructor; Adopt takes over an item made on the heap, which readers fill in place and hand on
// without a deep copy. Copying the list copies every item deeply.
template <class T>
class FDXObjectArray
{
public:
    FDXObjectArray() = default;
    FDXObjectArray(const FDXObjectArray& other) { CopyItemsFrom(other); }
    FDXObjectArray& operator=(const FDXObjectArray& other)
    {
        if (this != &other)
        {
            Clear();
            CopyItemsFrom(other);
        }
        return *this;
    }
    ~FDXObjectArray() { Clear(); }

    // Appends the item itself, taking it over: readers that fill an item in place hand it on without a copy.
    void Adopt(std::unique_ptr<T> item)
    {
        if (item)
            m_items.push_back(item.release());
    }
    // Appends count new copies of the item; a count of 0 does nothing.
    void Add(const T& item, size_t count = 1)
    {
        for (size_t i = 0; i < count; ++i)
            m_items.push_back(new T(item));
    }
    // Inserts count new copies before the index; an index past the end appends.
    void Insert(const T& item, size_t index, size_t count = 1)
    {
        if (index > m_items.size())
            index = m_items.size();
        for (size_t i = 0; i < count; ++i)
            m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), new T(item));
    }
    // Deletes count items from the index on and closes the gap. An index at or past the end does nothing,
    // and a count reaching past the end stops at the end.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        const size_t end = count > m_items.size() - index ? m_items.size() : index + count;
        for (size_t i = index; i < end; ++i)
            delete m_items[i];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index), m_items.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // Deletes every item but keeps the (now empty) slots; Clear is DeleteAll followed by emptying them.
    void DeleteAll()
    {
        for (T*& item : m_items)
        {
            delete item;
            item = nullptr;
        }
    }
    void Clear()
    {
        DeleteAll();
        m_items.clear();
    }
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    // Callers keep the index below the count.
    T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) const { return *m_items[index]; }

    bool operator==(const FDXObjectArray& other) const
    {
        if (m_items.size() != other.m_items.size())
            return false;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!(*m_items[i] == *other.m_items[i]))
                return false;
        return true;
    }
    bool operator!=(const FDXObjectArray& other) const { return !(*this == other); }

private:
    void CopyItemsFrom(const FDXObjectArray& other)
    {
        m_items.reserve(other.m_items.size());
        for (const T* item : other.m_items)
            m_items.push_back(new T(*item));
    }

    std::vector<T*> m_items;
};

// Readers: when the element has the attribute, convert its value into the field and return true; when it
// has not, return false and leave the field unchanged.
// Text and colours are taken unchanged.
bool FDXReadStringAttribute(const wxXmlNode* element, const wxString& name, wxString& field);
// Leading blanks, an optional sign, then the digits up to the first other character ("12pt" gives 12);
// no digits give 0, and values beyond the 32-bit range stop at its ends.
bool FDXReadIntAttribute(const wxXmlNode* element, const wxString& name, int& field);
// '.' or ',' as the decimal separator, whatever the locale.
bool FDXReadRealAttribute(const wxXmlNode* element, const wxString& name, double& field);
// True for exactly "Yes" or "1"; anything else is false.
bool FDXReadBoolAttribute(const wxXmlNode* element, const wxString& name, bool& field);

// The conversions behind the readers, for values that do not come from an attribute.
int FDXParseInt(const wxString& text);
bool FDXParseBool(const wxString& text);

// Reals as attribute text: lengths in inches with exactly two decimals ("0.00", never "-0.00"), and the
// short form, rounded to two decimals without trailing zeros or point ("1", "1.5"). Both use '.' in
// every locale; a value that is not finite is written as 0.
wxString FDXFormatInches(double value);
wxString FDXFormatShortReal(double value);

// Writers: add the attribute after those the element already has.
void FDXAddStringAttribute(wxXmlNode* element, const wxString& name, const wxString& value);
void FDXAddIntAttribute(wxXmlNode* element, const wxString& name, int value);
// A length in inches (FDXFormatInches).
void FDXAddRealAttribute(wxXmlNode* element, const wxString& name, double value);
// Line spacing and the format version (FDXFormatShortReal).
void FDXAddShortRealAttribute(wxXmlNode* element, const wxString& name, double value);
void FDXAddBoolAttribute(wxXmlNode* element, const wxString& name, bool value);

// Creates a node of the kind (element or text) with the name and content, appends it as the last child of
// the parent when one is given, and returns it. An element's content, when not empty, becomes its text
// child, since the XML writer writes only an element's children.
wxXmlNode* FDXAddChildElement(wxXmlNode* parent, wxXmlNodeType kind, const wxString& name,
                              const wxString& content = wxEmptyString);

// The same as an element appended after `last`, the parent's last child (or null while it has none), which
// then becomes the new element. Appending finds the end of the child list each time, so a long run of
// siblings (a script's paragraphs) is written through this instead.
wxXmlNode* FDXAppendChildElement(wxXmlNode* parent, wxXmlNode*& last, const wxString& name,
                                 const wxString& content = wxEmptyString);
// The parent's last child, or null.
wxXmlNode* FDXLastChild(wxXmlNode* parent);

// Text lists: reading appends the text of every element child of the list element, whatever its name;
// writing adds one child named itemName per entry, holding the entry as its only text.
void FDXReadTextList(const wxXmlNode* listElement, wxArrayString& list);
void FDXWriteTextList(wxXmlNode* listElement, const wxString& itemName, const wxArrayString& list);

// Colours as "#" and 12 hexadecimal digits, 4 per channel. Reading drops one leading "#" and takes the high
// byte of each channel (missing digits count as 0); writing repeats each channel's byte, so white is
// "#FFFFFFFFFFFF" and a colour read from a file is written back as it stood.
wxColour FDXColourFromString(const wxString& text);
wxString FDXColourToString(const wxColour& colour);

// Element children only: the white space the reader keeps between elements is never an item.
// Walk with `for (auto* c = FDXFirstChildElement(e); c; c = FDXNextSiblingElement(c))`.
wxXmlNode* FDXFirstChildElement(const wxXmlNode* element);
wxXmlNode* FDXNextSiblingElement(const wxXmlNode* node);
