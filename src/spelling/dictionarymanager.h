// The installed spelling dictionaries and the one in use.
//
// A dictionary is a ".dic" file with an ".aff" file of the same stem beside it, in one of the folders
// of a search path; a "dictionaries.txt" in a folder gives readable names ("English (United
// Kingdom),en_GB", one a line) to the stems listed from that folder on.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class wxInputStream;
class wxSpellCheckEngineInterface;

// One installed dictionary.
class pvDictionary : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(pvDictionary);

public:
    pvDictionary() = default;
    pvDictionary(const wxString& name, const wxString& fileStem, const wxString& dictionaryPath)
        : m_dictionaryPath(dictionaryPath), m_name(name), m_fileStem(fileStem)
    {
    }

    // The display name: from "dictionaries.txt", else the file stem.
    const wxString& GetName() const { return m_name; }
    // The ".dic" file's name without its extension ("en_GB").
    const wxString& GetFileStem() const { return m_fileStem; }
    const wxString& GetDictionaryPath() const { return m_dictionaryPath; }
    // The dictionary path with ".aff" in place of its extension.
    wxString GetAffixPath() const;

private:
    wxString m_dictionaryPath;
    wxString m_name;
    wxString m_fileStem;
};

// File stem to display name, as read from "dictionaries.txt" files.
using pvDictionaryNameTable = std::unordered_map<wxString, wxString>;

// The application keeps one manager. LoadDictionaries lists what the search path holds and chooses
// the saved name; the spelling preferences list GetDictionaries() and call ChooseDictionary.
class pvDictionaryManager : public wxObject
{
    wxDECLARE_DYNAMIC_CLASS(pvDictionaryManager);

public:
    // The chosen name meaning "no dictionary".
    static const wxString NoDictionaryName;

    pvDictionaryManager();
    ~pvDictionaryManager() override;
    pvDictionaryManager(const pvDictionaryManager&) = delete;
    pvDictionaryManager& operator=(const pvDictionaryManager&) = delete;

    // Rebuilds the list from the folders of searchPath (separated by ";"; an entry that does not begin
    // with "/" lies below baseFolder, so an empty entry names baseFolder itself; "\" is read as "/").
    // The first folder that holds a stem wins. Then chooses chosenName when it is not empty; when that
    // fails the chosen name becomes "<None>". Unreadable folders and files are skipped. Always true.
    bool LoadDictionaries(const wxString& searchPath, const wxString& baseFolder,
                          wxSpellCheckEngineInterface* engine, const wxString& chosenName);
    // "<None>": true, nothing changes. Empty: false. Otherwise the name becomes the chosen one and the
    // dictionary (matched by stem, then by display name) is loaded into the engine; false when it is
    // not listed, its ".dic" file is gone or there is no engine.
    bool ChooseDictionary(wxSpellCheckEngineInterface* engine, const wxString& name);

    pvDictionary* FindDictionaryByFileStem(const wxString& stem) const;
    pvDictionary* FindDictionaryByName(const wxString& name) const;
    // In load order.
    const std::vector<pvDictionary*>& GetDictionaries() const { return m_dictionaries; }
    const wxString& GetChosenDictionary() const { return m_chosenDictionary; }
    void SetChosenDictionary(const wxString& name) { m_chosenDictionary = name; }
    // Appends the dictionary; the manager deletes it.
    void AddDictionary(pvDictionary* dictionary);
    // Deletes every listed dictionary.
    void ClearDictionaries();
    void FreeDictionaries() { ClearDictionaries(); }

    // Reads a "dictionaries.txt" into the table: each line is a display name, a comma and a stem
    // (anything after a second comma is ignored; nothing is trimmed); a later line replaces an earlier
    // one for the same stem. False, with the table unchanged, when the input cannot be read whole or
    // is larger than such a file can sensibly be.
    static bool ReadDictionaryNames(wxInputStream& in, pvDictionaryNameTable& table);

    // The user's dictionary folder, then the folder where the system's Hunspell dictionaries live:
    // the default of the setting that holds the search path.
    static wxString MakeDefaultSearchPath(const wxString& userDictionaryFolder);
    static const wxString SystemDictionaryFolder;

    // The largest "dictionaries.txt" read.
    static constexpr size_t MaxNameFileBytes = 1024 * 1024;

private:
    void ScanFolder(const wxString& folder, pvDictionaryNameTable& names);

    std::vector<pvDictionary*> m_dictionaries;
    std::unordered_set<wxString> m_listedStems;
    wxString m_chosenDictionary;
};
