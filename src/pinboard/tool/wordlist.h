// A word list: a plain text file of one entry per line in the "WordLists" folder of the user data folder
// (or anywhere, named by an absolute path), from which the pinboard makes word tiles.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class qmWordListDocument
{
public:
    explicit qmWordListDocument(const wxString& filename = wxEmptyString) : m_filePath(filename) {}

    // Reads the list (byte-order mark, else UTF-8); every line is kept, empty ones too. False, with the
    // words kept, when the file cannot be read. A list just read or written is unmodified.
    bool Load(const wxString& name);
    // Writes the list through a temporary file; false when it could not be written.
    bool Save(const wxString& name);
    bool LoadFile(const wxString& name) { return Load(name); }
    bool SaveFile(const wxString& name) { return Save(name); }

    void AddWord(const wxString& word)
    {
        m_words.Add(word);
        m_modified = true;
    }
    // Removes the first entry equal to the word (case-sensitive); nothing when there is none.
    void RemoveWord(const wxString& word);
    void ClearWords()
    {
        m_modified = m_modified || !m_words.IsEmpty();
        m_words.Clear();
    }
    // Replaces the word at the index; nothing past the end.
    void SetWord(size_t index, const wxString& word)
    {
        if (index < m_words.GetCount() && m_words[index] != word)
        {
            m_words[index] = word;
            m_modified = true;
        }
    }
    // Words were added, changed or removed since the list was last read or written: only then has a
    // caller that keeps the list up to date anything to write (a list written back unchanged would lose
    // its own encoding, a UTF-16 list becoming UTF-8).
    bool IsModified() const { return m_modified; }

    const wxArrayString& GetWords() const { return m_words; }
    const wxString& GetFilePath() const { return m_filePath; }
    const wxString& GetFilename() const { return m_filePath; }

    // A relative name in the user's "WordLists" folder; an absolute name as it is.
    static wxString ResolveWordListPath(const wxString& name);

private:
    wxString m_filePath;
    wxArrayString m_words;
    bool m_modified = false;
};
