/*
 * Loads lists of named numbers from resource archives and joins two of them by name. LoadIdMaps
 * reads the lines, ParseLines turns them into names and numbers, and the result goes into two hash
 * maps that GetId and TranslateId search. Loads add to what the maps already hold, so Clear has to
 * come first when old entries should not survive.
 */
#include "foundation/encodings/idmap.h"

#include "foundation/text/appresources.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

#include <cwchar>
#include <vector>

namespace {

// names[i] and numbers[i] belong together; both are appended in the same step.
struct ParsedList
{
    std::vector<wxString> names;
    std::vector<int> numbers;
};

ParsedList ParseLines(const wxArrayString& lines)
{
    ParsedList list;
    for (const wxString& line : lines)
    {
        wxString name;
        // Starts again at 0 for each line, because ParseIdLine leaves the number alone when the
        // third word is not numeric; the previous line's value would otherwise carry over.
        int number = 0;
        if (!wxIdMap::ParseIdLine(line, name, number))
            continue;
        list.names.push_back(name);
        list.numbers.push_back(number);
    }
    return list;
}

} // namespace

bool wxIdMap::ParseIdLine(const wxString& line, wxString& name, int& number)
{
    // In this mode a run of spaces counts as one separator, so aligned columns produce no empty
    // words.
    wxStringTokenizer words(line, wxT(" "), wxTOKEN_STRTOK);
    if (!words.HasMoreTokens())
        return false;
    words.GetNextToken();
    if (!words.HasMoreTokens())
        return false;
    name = words.GetNextToken().Trim(true).Trim(false);
    if (!words.HasMoreTokens())
        return false;
    const wxString digits = words.GetNextToken().Trim(true).Trim(false);
    int value = 0;
    // Reads leading digits and ignores what follows: "12abc" gives 12. The local value keeps the
    // caller's number untouched on failure.
    if (swscanf(digits.wc_str(), L"%d", &value) == 1)
        number = value;
    return true;
}

int wxIdMap::GetId(const wxString& name) const
{
    const wxIdMapNameToNumber::const_iterator it = m_names.find(name);
    return it == m_names.end() ? -1 : it->second;
}

int wxIdMap::TranslateId(int number) const
{
    if (m_numbers.empty())
        return number;
    const wxIdMapNumberToNumber::const_iterator it = m_numbers.find(number);
    return it == m_numbers.end() ? -1 : it->second;
}

void wxIdMap::Clear()
{
    m_names.clear();
    m_numbers.clear();
}

bool wxIdMap::LoadIdMaps(const wxString& resourceFolder, const wxString& firstArchive, const wxString& secondArchive,
                         const wxString& firstEntry, const wxString& secondEntry)
{
    wxAppResources first;
    if (!first.Init(resourceFolder, firstArchive))
        return false;
    wxAppResources second;
    // The second list is optional: if its archive or entry cannot be read, or has no lines,
    // loading goes on with the first list alone.
    bool useSecond = !secondArchive.empty() && second.Init(resourceFolder, secondArchive);

    wxArrayString firstLines;
    if (!first.LoadLines(firstEntry, firstLines))
        return false;
    wxArrayString secondLines;
    if (useSecond)
        useSecond = second.LoadLines(secondEntry, secondLines) && !secondLines.empty();

    const ParsedList firstList = ParseLines(firstLines);
    if (!useSecond)
    {
        for (size_t i = 0; i < firstList.names.size(); ++i)
            m_names[firstList.names[i]] = firstList.numbers[i];
        return true;
    }

    const ParsedList secondList = ParseLines(secondLines);
    // Names found only in the first list are not added here. A name repeated in the second list
    // keeps its last number.
    for (size_t i = 0; i < secondList.names.size(); ++i)
        m_names[secondList.names[i]] = secondList.numbers[i];

    // The first occurrence of a name in the first list decides its number there; a hash of those
    // keeps the matching linear in the length of the lists.
    wxIdMapNameToNumber firstNumbers;
    for (size_t i = 0; i < firstList.names.size(); ++i)
    {
        if (firstNumbers.find(firstList.names[i]) == firstNumbers.end())
            firstNumbers[firstList.names[i]] = firstList.numbers[i];
    }
    for (size_t i = 0; i < secondList.names.size(); ++i)
    {
        const wxIdMapNameToNumber::const_iterator it = firstNumbers.find(secondList.names[i]);
        // With ID_OK as 5100 in the first list and 7 in the second, this stores 5100 -> 7. If
        // several names share a first-list number, the one latest in the second list wins.
        if (it != firstNumbers.end())
            m_numbers[it->second] = secondList.numbers[i];
    }
    return true;
}
