// Identifiers defined by name in text resources ("#define ID_OK 5100" lines), read from the resource
// archive: the number of a name, and how numbers of one list map to the numbers that a second list
// gives the same names.
#pragma once
#include <wx/hashmap.h>
#include <wx/string.h>

WX_DECLARE_STRING_HASH_MAP(int, wxIdMapNameToNumber);
WX_DECLARE_HASH_MAP(int, int, wxIntegerHash, wxIntegerEqual, wxIdMapNumberToNumber);

class wxIdMap
{
public:
    // Reads the first list (entry firstEntry of archive firstArchive in the resource folder) and,
    // when secondArchive is not empty, the second list. With a second list the name map takes the
    // second list's numbers and the number map sends each first-list number to the second-list
    // number of the same name. Both maps only grow. True when the first list was read.
    bool LoadIdMaps(const wxString& resourceFolder, const wxString& firstArchive, const wxString& secondArchive,
                    const wxString& firstEntry, const wxString& secondEntry);

    // Splits "#define NAME 123": the first word is skipped, the second is the name, the third is read
    // as a decimal number (left unchanged when it does not start with one). True when there are at
    // least three words; with two, the name is set and the result is false.
    static bool ParseIdLine(const wxString& line, wxString& name, int& number);

    // The name map's number, -1 when absent.
    int GetId(const wxString& name) const;
    // The number itself when the number map is empty; otherwise the mapped number, -1 when absent.
    int TranslateId(int number) const;
    void Clear();

    const wxIdMapNameToNumber& GetNameMap() const { return m_names; }
    const wxIdMapNumberToNumber& GetNumberMap() const { return m_numbers; }

private:
    wxIdMapNameToNumber m_names;
    wxIdMapNumberToNumber m_numbers;
};
