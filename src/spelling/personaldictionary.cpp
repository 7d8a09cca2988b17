#include "spelling/personaldictionary.h"

#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "spelling/spellingtext.h"
#include "foundation/ui/writermessage.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace
{
bool IsPersonalDictionaryLineBreak(wxUniChar c)
{
    return c == '\n' || c == '\r';
}

// The words of the file's text: one a line, trimmed, without empty lines and lone ";".
wxArrayString SplitPersonalDictionaryLines(const wxString& text)
{
    wxArrayString words;
    wxString line;
    auto takeLine = [&]() {
        line.Trim(true).Trim(false);
        if (!line.empty() && line != ";")
            words.Add(line);
        line.clear();
    };
    for (wxUniChar c : text)
    {
        if (IsPersonalDictionaryLineBreak(c))
            takeLine();
        else
            line += c;
    }
    takeLine();
    return words;
}

void LogPersonalDictionaryOpenFailure()
{
    wxLogError(_("Unable to open personal dictionary file"));
}

// The writer's own words would be marked as misspelt without a word of why: the file is named, and
// what becomes of it, since a dictionary that is saved later must not lose what it holds.
void TellPersonalDictionaryOpenFailure(const wxString& path)
{
    qmTellWriterWarning(wxString(_("Unable to open personal dictionary file")) + wxT("\n") + path + wxT("\n\n") +
                        _("The file is not written over: words you add are saved in a new personal dictionary, and "
                          "the unreadable file is then kept beside it with \".damaged\" added to its name."));
}
} // namespace

wxPersonalDictionary::wxPersonalDictionary(const wxString& fileName) : m_strFileName(fileName) {}

bool wxPersonalDictionary::LoadPersonalDictionary()
{
    m_bFileUnread = false;
    if (!wxFileExists(m_strFileName))
        return false;
    bool read = false;
    {
        wxLogNull quiet;
        wxFFileInputStream in(m_strFileName);
        read = in.IsOk() && ReadPersonalDictionary(in);
    }
    if (!read)
    {
        m_bFileUnread = true;
        TellPersonalDictionaryOpenFailure(m_strFileName);
        return false;
    }
    return true;
}

bool wxPersonalDictionary::ReadPersonalDictionary(wxInputStream& in)
{
    std::string bytes;
    if (!qmReadSpellingBytes(in, MaxFileBytes, bytes))
        return false;
    bool damaged = false;
    const wxString text = qmDecodeSpellingText(bytes, &damaged);
    if (damaged)
        wxLogWarning(_("Some characters of the personal dictionary file %s could not be read."), m_strFileName);
    ReplaceWords(SplitPersonalDictionaryLines(text));
    return true;
}

void wxPersonalDictionary::ReplaceWords(const wxArrayString& words)
{
    m_DictionaryWords = words;
    m_Counts.clear();
    for (const wxString& word : words)
        ++m_Counts[word];
    m_bSorted = std::is_sorted(m_DictionaryWords.begin(), m_DictionaryWords.end());
}

bool wxPersonalDictionary::SavePersonalDictionary()
{
    if (m_bFileUnread && wxFileExists(m_strFileName))
    {
        // The words the file holds are not in the list: saving the list over it would lose them.
        const wxString keptAs = qmKeepDamagedFile(m_strFileName);
        if (keptAs.empty())
        {
            qmTellWriterError(wxString::Format(_("The personal dictionary file %s could not be read, and it could not "
                                                 "be kept aside either, so the words you added were not saved over "
                                                 "it."),
                                               m_strFileName));
            return false;
        }
        m_bFileUnread = false;
        // The writer was told at the load what would become of the file.
        wxLogWarning(_("The unreadable personal dictionary file %s was kept as %s."), m_strFileName, keptAs);
    }
    wxString text;
    for (const wxString& word : m_DictionaryWords)
    {
        text += word;
        text += '\n';
    }
    // Line-end mode 1 writes every line break as CR LF.
    if (!wxSaveTextFileSafely(m_strFileName, text, "UTF-8", 1, false))
    {
        LogPersonalDictionaryOpenFailure();
        return false;
    }
    return true;
}

void wxPersonalDictionary::AddWord(const wxString& word)
{
    if (!m_bSorted)
    {
        std::sort(m_DictionaryWords.begin(), m_DictionaryWords.end());
        m_bSorted = true;
    }
    // Inserting after any equal words gives the list that appending and sorting would give.
    auto at = std::upper_bound(m_DictionaryWords.begin(), m_DictionaryWords.end(), word);
    m_DictionaryWords.insert(at, word);
    ++m_Counts[word];
}

void wxPersonalDictionary::RemoveWord(const wxString& word)
{
    auto counted = m_Counts.find(word);
    if (counted == m_Counts.end())
        return;
    const int index = m_DictionaryWords.Index(word, true);
    if (index != wxNOT_FOUND)
        m_DictionaryWords.RemoveAt(static_cast<size_t>(index));
    if (--counted->second == 0)
        m_Counts.erase(counted);
}
