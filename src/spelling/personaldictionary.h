// The user's own list of accepted words, kept in a plain text file of one word a line.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <unordered_map>

class wxInputStream;

// The owner sets the file name, loads the list once and saves it when it changed. Membership is
// exact and case-sensitive. After a load the words stand in file order; every add appends the word
// and puts the list in character-code order (capitals before small letters). Duplicates are kept.
class wxPersonalDictionary
{
public:
    explicit wxPersonalDictionary(const wxString& fileName = ".wxSpellCheckerPersonalDictionary");

    // Replaces the list with the file's words. False, with the list unchanged, when there is no file
    // (nothing reported: the first run has none) or when it cannot be read ("Unable to open personal
    // dictionary file" logged).
    bool LoadPersonalDictionary();
    bool OpenPersonalDictionary() { return LoadPersonalDictionary(); }
    // The same from bytes: a byte-order mark chooses the encoding, else UTF-8, else Latin-1. Lines are
    // trimmed; empty lines and lines of a single ";" are skipped. False, with the list unchanged,
    // when the input cannot be read whole or is larger than a word list can sensibly be.
    bool ReadPersonalDictionary(wxInputStream& in);

    // Writes the words, each followed by CR LF, as UTF-8 without a mark, through a temporary file
    // renamed over the old one: a failed save leaves the old file whole. False (and "Unable to open
    // personal dictionary file" logged) when the file cannot be written. A file that was there but
    // could not be read by the last load holds words the list lacks: it is first kept aside
    // (qmKeepDamagedFile), as the load told the writer; when it cannot be kept, nothing is written
    // over it (false, and the writer told).
    bool SavePersonalDictionary();

    bool IsWordInDictionary(const wxString& word) const { return m_Counts.count(word) != 0; }
    void AddWord(const wxString& word);
    // Removes the first entry equal to the word; nothing when there is none.
    void RemoveWord(const wxString& word);
    wxArrayString GetWordList() const { return m_DictionaryWords; }

    void SetFileName(const wxString& path) { m_strFileName = path; }
    const wxString& GetFileName() const { return m_strFileName; }

    // The largest file read, far beyond any real word list.
    static constexpr size_t MaxFileBytes = 64 * 1024 * 1024;

private:
    void ReplaceWords(const wxArrayString& words);

    wxArrayString m_DictionaryWords;
    // How often each word stands in the list, so that membership never walks it.
    std::unordered_map<wxString, int> m_Counts;
    // Whether the list is in character-code order, so that an add can insert in place.
    bool m_bSorted = true;
    wxString m_strFileName;
    // The last load found the file but could not read it.
    bool m_bFileUnread = false;
};
