// Coloured tags kept as named types: a tag type (name, description, colour) and the ordered list of them,
// with lookups, sorting and its stream form as typed named-value records.
#pragma once

#include <wx/colour.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// Owned colours, one per tag by position.
WX_DECLARE_OBJARRAY(wxColour, wxTagColourArray);

// More tag types than this in a stream are taken as damage.
constexpr long wxTAG_TYPES_MAX_COUNT = 100000;

class wxTagType : public wxObject
{
public:
    wxTagType() = default;
    wxTagType(const wxString& name, const wxString& description, const wxColour& colour = wxColour())
        : m_name(name), m_description(description), m_colour(colour)
    {
    }
    wxTagType(const wxTagType& other) = default;
    wxTagType& operator=(const wxTagType& other) = default;

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetDescription() const { return m_description; }
    // Not set (invalid) until given.
    void SetColour(const wxColour& colour) { m_colour = colour; }
    const wxColour& GetColour() const { return m_colour; }

private:
    wxString m_name;
    wxString m_description;
    wxColour m_colour;

    wxDECLARE_CLASS(wxTagType);
};

class wxTagManager : public wxEvtHandler
{
public:
    wxTagManager() = default;
    ~wxTagManager() override;
    wxTagManager(const wxTagManager&) = delete;
    wxTagManager& operator=(const wxTagManager&) = delete;

    // Stores a copy.
    void AddTagType(const wxTagType& tagType);
    size_t GetCount() const { return m_tagTypes.size(); }
    // The tag type at the position, which must be below GetCount.
    wxTagType* GetTagType(size_t index) const { return m_tagTypes[index]; }

    // The index of the first tag type with exactly that name (case matters), or -1.
    int FindTagType(const wxString& name) const;
    void RemoveTagType(const wxString& name);
    void Clear();
    // Clears, then appends copies of the other's tag types in order.
    void Copy(const wxTagManager& other);
    // Ascending by name, without regard to case.
    void SortByName();
    // Empties colours, then appends for each name the colour of its tag type, white for a name without
    // tag type or a tag type without colour.
    void GetTagColours(const wxArrayString& names, wxTagColourArray& colours) const;

    // Typed named-value records: a count block, then one block per tag type. Read answers false, keeping
    // the whole tag types read so far, for a stream that broke off, held garbage or an absurd count.
    bool Write(wxOutputStream& stream) const;
    bool Read(wxInputStream& stream);

private:
    std::vector<wxTagType*> m_tagTypes;

    wxDECLARE_CLASS(wxTagManager);
};

// The same list under the name other parts of the suite use.
typedef wxTagManager wxTagTypeList;
