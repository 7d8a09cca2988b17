// One downloadable package of the program, as a description file on the update server or inside an
// archive describes it, and the fetching of the update server's index with the description of each
// package. The index and the description files come from outside: package names are accepted only as
// plain file names, and every file is kept in a private folder made for the one check.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <algorithm>
#include <vector>

class wxArrayString;
class wxConfigBase;
class wxWindow;

// Parts of GetDescription.
enum
{
    wxDISTRIBUTION_PLATFORM = 0x0002,
    wxDISTRIBUTION_VARIANT = 0x0004,
    wxDISTRIBUTION_BUILD_DATE = 0x0008,
    wxDISTRIBUTION_NAME = 0x0010,
    wxDISTRIBUTION_BITS = 0x0020,
    wxDISTRIBUTION_CHARACTER_SET = 0x0040,
    wxDISTRIBUTION_PACKAGE_KIND = 0x0100
};

class wxDistribution : public wxObject
{
public:
    wxDistribution() = default;
    wxDistribution(const wxDistribution&) = default;
    wxDistribution& operator=(const wxDistribution&) = default;

    // Reads the keys below the group (names matched without regard to case); false, changing nothing,
    // without a Name.
    bool Read(wxConfigBase& config, const wxString& group);
    // The same from a description file; false when it cannot be read or is damaged.
    bool LoadFromFile(const wxString& path, const wxString& group);
    // One line of the parts the bits choose, for example "Quillmere 2.5 Setup for Windows 32-bit".
    wxString GetDescription(int parts) const;
    // The version text as a decimal number ("2.43.2" reads 2.432).
    double GetVersionNumber() const;

    wxString m_product;
    wxString m_name;
    wxString m_version;
    wxString m_platform;
    wxString m_variant;
    wxString m_description;
    wxString m_buildDate;
    wxString m_releaseNotesUrl;
    long m_bits = 32;
    bool m_unicode = true;
    wxString m_location;
};

// An owning list of distributions: adding stores a copy, copying the list copies every element.
class wxDistributionArray
{
public:
    void Add(const wxDistribution& distribution) { m_items.push_back(distribution); }
    void Insert(const wxDistribution& distribution, size_t index)
    {
        m_items.insert(m_items.begin() + std::min(index, m_items.size()), distribution);
    }
    void RemoveAt(size_t index) { m_items.erase(m_items.begin() + index); }
    void Clear() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }
    size_t size() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    wxDistribution& Item(size_t index) { return m_items[index]; }
    const wxDistribution& Item(size_t index) const { return m_items[index]; }
    wxDistribution& operator[](size_t index) { return m_items[index]; }
    const wxDistribution& operator[](size_t index) const { return m_items[index]; }

private:
    std::vector<wxDistribution> m_items;
};

// The kind word of a package file name's extension ("Setup", "Zip", ...), empty when none.
wxString wxGetDistributionKindWord(const wxString& location);
// Whether a name from the index may be used as a file name: no folder separators, not "." or "..",
// no control characters.
bool wxIsPlainPackageName(const wxString& name);

// Fetches base + "/" + indexName and the description of every package whose kind the accepted text
// (extensions separated by ";") contains, appending them to the array with their server locations.
// Windows are disabled and a busy message shows meanwhile. False only when the index did not come.
bool wxGetAvailableDistributions(const wxString& baseAddress, const wxString& indexName,
                                 const wxString& acceptedKinds, wxDistributionArray& distributions,
                                 wxWindow* parent = nullptr);

// The package names of an index, read from its bytes: the values of the group "Distributions" in the
// order of their keys (without regard to case), only plain names whose kind is accepted. False when the
// index is damaged.
bool wxReadDistributionIndex(const wxString& indexPath, const wxString& acceptedKinds, wxArrayString& names);
// The same over a read index.
void wxReadDistributionIndex(wxConfigBase& index, const wxString& acceptedKinds, wxArrayString& names);
