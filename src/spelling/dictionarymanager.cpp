/*
 * Turns a search path into a list of dictionaries and points the spell-check engine at one of
 * them. A load empties the list, then scans the folders in path order; each scan first merges that
 * folder's name file into a table carried from folder to folder, then adds the stems not yet
 * listed. The list owns its dictionaries, and a set of their stems, kept in step with it, lets
 * earlier folders win. Choosing looks a name up in that list, so it needs a load first, and hands
 * the engine both file paths as one change.
 */
#include "spelling/dictionarymanager.h"

#include "foundation/files/paths.h"
#include "spelling/spellcheckengineinterface.h"
#include "spelling/spellingtext.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(pvDictionary, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(pvDictionaryManager, wxObject);

const wxString pvDictionaryManager::NoDictionaryName = "<None>";
const wxString pvDictionaryManager::SystemDictionaryFolder = "/usr/share/hunspell";

namespace
{
const wxString DictionaryNameFileName = "dictionaries.txt";
const wxString DictionaryFileSuffix = ".dic";

// One line of "dictionaries.txt": the name up to the first comma, the stem up to the next one.
void AddDictionaryNameLine(const wxString& line, pvDictionaryNameTable& table)
{
    const size_t firstComma = line.find(',');
    if (firstComma == wxString::npos)
    {
        // A line without a comma goes under the empty stem, which ScanFolder never looks up.
        table[wxString()] = line;
        return;
    }
    const size_t secondComma = line.find(',', firstComma + 1);
    // In "English,en_GB,x" the commas stand at 7 and 13, so the stem takes 13 - 7 - 1 = 5
    // characters, "en_GB"; without a second comma, npos takes the rest of the line.
    const size_t stemLength = secondComma == wxString::npos ? wxString::npos : secondComma - firstComma - 1;
    table[line.substr(firstComma + 1, stemLength)] = line.substr(0, firstComma);
}

// Search-path entries are folders of this system; one stored with "\" is read with "/".
wxString ResolveDictionaryFolder(const wxString& entry, const wxString& baseFolder)
{
    const wxString folder = wxNormalisePath(entry);
    if (folder.StartsWith("/"))
        return folder;
    const wxString base = wxNormalisePath(baseFolder);
    return folder.empty() ? base : wxJoinPath(base, folder);
}
} // namespace

wxString pvDictionary::GetAffixPath() const
{
    const size_t slash = m_dictionaryPath.find_last_of("/\\");
    const size_t dot = m_dictionaryPath.rfind('.');
    // A dot before the last slash belongs to a folder: "/opt/v1.2/en" becomes "/opt/v1.2/en.aff",
    // not "/opt/v1.aff".
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return m_dictionaryPath + ".aff";
    return m_dictionaryPath.substr(0, dot) + ".aff";
}

pvDictionaryManager::pvDictionaryManager() : m_chosenDictionary("English (United Kingdom)") {}

pvDictionaryManager::~pvDictionaryManager()
{
    ClearDictionaries();
}

void pvDictionaryManager::ClearDictionaries()
{
    for (pvDictionary* dictionary : m_dictionaries)
        delete dictionary;
    m_dictionaries.clear();
    // Stems left behind here would make the next scan skip those dictionaries as already listed.
    m_listedStems.clear();
}

void pvDictionaryManager::AddDictionary(pvDictionary* dictionary)
{
    if (!dictionary)
        return;
    m_dictionaries.push_back(dictionary);
    m_listedStems.insert(dictionary->GetFileStem());
}

pvDictionary* pvDictionaryManager::FindDictionaryByFileStem(const wxString& stem) const
{
    for (pvDictionary* dictionary : m_dictionaries)
    {
        if (dictionary->GetFileStem() == stem)
            return dictionary;
    }
    return nullptr;
}

pvDictionary* pvDictionaryManager::FindDictionaryByName(const wxString& name) const
{
    // Display names may repeat, since only stems are kept unique by the scan; the earliest listed
    // match is returned.
    for (pvDictionary* dictionary : m_dictionaries)
    {
        if (dictionary->GetName() == name)
            return dictionary;
    }
    return nullptr;
}

bool pvDictionaryManager::LoadDictionaries(const wxString& searchPath, const wxString& baseFolder,
                                           wxSpellCheckEngineInterface* engine, const wxString& chosenName)
{
    // The caller may pass our own chosen name, which choosing changes.
    const wxString chosen = chosenName;
    // Pointers obtained from an earlier load dangle from here on.
    ClearDictionaries();
    pvDictionaryNameTable names;
    // This mode keeps empty entries between separators, so "a;;b" also scans baseFolder; a
    // trailing ";" adds no entry.
    wxStringTokenizer entries(searchPath, ";", wxTOKEN_RET_EMPTY);
    while (entries.HasMoreTokens())
        ScanFolder(ResolveDictionaryFolder(entries.GetNextToken(), baseFolder), names);

    if (!chosen.empty() && !ChooseDictionary(engine, chosen))
        m_chosenDictionary = NoDictionaryName;
    return true;
}

void pvDictionaryManager::ScanFolder(const wxString& folder, pvDictionaryNameTable& names)
{
    wxLogNull quiet;
    if (!wxDirExists(folder))
        return;
    const wxString nameFile = wxJoinPath(folder, DictionaryNameFileName);
    if (wxFileExists(nameFile))
    {
        // Names are read before the listing because each dictionary gets its name when it is made.
        // A failed read leaves the table as it was, and stems without a name stand for themselves.
        wxFFileInputStream in(nameFile);
        if (in.IsOk())
            ReadDictionaryNames(in, names);
    }

    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxArrayString entryNames;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, "*" + DictionaryFileSuffix, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry))
        entryNames.Add(entry);
    // The listing's own order depends on the file system; names in order keep a load repeatable.
    entryNames.Sort();
    for (const wxString& entryName : entryNames)
    {
        const wxString stem = entryName.Left(entryName.length() - DictionaryFileSuffix.length());
        // A file called just ".dic" has an empty stem and is skipped.
        if (stem.empty() || m_listedStems.count(stem))
            continue;
        auto named = names.find(stem);
        const wxString name = named != names.end() && !named->second.empty() ? named->second : stem;
        AddDictionary(new pvDictionary(name, stem, wxJoinPath(folder, entryName)));
    }
}

bool pvDictionaryManager::ChooseDictionary(wxSpellCheckEngineInterface* engine, const wxString& name)
{
    if (name == NoDictionaryName)
        return true;
    if (name.empty())
        return false;
    // Set before the lookup, so a failed choice still keeps the name; LoadDictionaries then
    // overwrites it with "<None>".
    m_chosenDictionary = name;

    pvDictionary* dictionary = FindDictionaryByFileStem(name);
    if (!dictionary)
        dictionary = FindDictionaryByName(name);
    if (!dictionary || !wxFileExists(dictionary->GetDictionaryPath()) || !engine)
        return false;

    // MySpellInterface reloads on each changed path unless changes are deferred, which would pair
    // the new ".dic" with the previous ".aff". Its load runs on another thread, so the true below
    // means the paths were handed over, not that the dictionary loaded.
    engine->BeginOptionChanges();
    wxSpellCheckOption dictionaryOption("dict-file", wxEmptyString, dictionary->GetDictionaryPath());
    engine->ApplyOption(dictionaryOption);
    wxSpellCheckOption affixOption("affix-file", wxEmptyString, dictionary->GetAffixPath());
    engine->ApplyOption(affixOption);
    engine->EndOptionChanges();
    return true;
}

bool pvDictionaryManager::ReadDictionaryNames(wxInputStream& in, pvDictionaryNameTable& table)
{
    std::string bytes;
    if (!qmReadSpellingBytes(in, MaxNameFileBytes, bytes))
        return false;
    const wxString text = qmDecodeSpellingText(bytes);
    // Lines end at LF, CR LF or CR; the line ends themselves belong to no field.
    size_t lineStart = 0;
    while (lineStart < text.length())
    {
        size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == wxString::npos)
            lineEnd = text.length();
        const wxString line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty())
            AddDictionaryNameLine(line, table);
        lineStart = lineEnd + 1;
        // For "a\r\nb" lineEnd is 1 and the next line starts at 3, not 2. The length test comes
        // first because lineEnd equals the length when the last line has no line end.
        if (lineEnd + 1 < text.length() && text[lineEnd] == '\r' && text[lineEnd + 1] == '\n')
            ++lineStart;
    }
    return true;
}

wxString pvDictionaryManager::MakeDefaultSearchPath(const wxString& userDictionaryFolder)
{
    // The user's folder comes first so that its dictionary wins over a system one of the same
    // stem.
    return userDictionaryFolder + ";" + SystemDictionaryFolder;
}
