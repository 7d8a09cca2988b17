#include "spelling/myspellinterface.h"

#include <hunspell/hunspell.h>

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/strconv.h>

#include <array>
#include <mutex>
#include <string>

namespace
{
// The characters that end a word besides the ASCII ones: typographic quotes, guillemets, dashes, the
// swung dash and the ellipsis.
bool IsMySpellUnicodeDelimiter(wxChar c)
{
    switch (c)
    {
    case 0x201C: case 0x201D: case 0x201E: case 0x201A: case 0x00BB: case 0x2013: case 0x2039:
    case 0x203A: case 0x00AB: case 0x2012: case 0x2014: case 0x2015: case 0x2053: case 0x2026:
        return true;
    default:
        return false;
    }
}

bool IsMySpellDelimiter(wxChar c)
{
    if (static_cast<unsigned long>(c) < 0x80)
    {
        static const std::array<bool, 0x80> asciiDelimiters = [] {
            std::array<bool, 0x80> table{};
            for (const char* d = " \t\r\n.,?!@#$%^&*()-=_+[]{}\\|;:\"<>/~0123456789"; *d; ++d)
                table[static_cast<unsigned char>(*d)] = true;
            return table;
        }();
        return asciiDelimiters[static_cast<size_t>(c)];
    }
    return IsMySpellUnicodeDelimiter(c);
}

bool IsMySpellApostrophe(wxChar c)
{
    return c == '\'' || c == 0x2018 || c == 0x2019;
}

// One dictionary is made or freed at a time, whichever thread does it: the library keeps tables shared
// by all its dictionaries.
std::mutex& HunspellTablesLock()
{
    static std::mutex tables;
    return tables;
}

// "%s%c%s" of the working folder, the separator and the file name.
wxString MySpellDefaultPath(const wxString& fileName)
{
    return wxString::Format("%s%c%s", wxGetCwd(), wxFILE_SEP_PATH, fileName);
}
} // namespace

MySpellInterface::MySpellInterface(wxSpellCheckUserInterface* ui)
{
    if (ui)
        SetUserInterface(ui);
}

MySpellInterface::~MySpellInterface()
{
    if (m_bPersonalDictionaryModified)
        m_PersonalDictionary.SavePersonalDictionary();
    UninitializeEngine();
}

int MySpellInterface::InitializeEngine()
{
    UninitializeEngine();
    if (m_strAffixFile.empty() || m_strDictionaryFile.empty())
        return 0;
    // The paths are turned into bytes here: wxString is not shared with the reading thread.
    std::string affix(m_strAffixFile.fn_str());
    std::string dictionary(m_strDictionaryFile.fn_str());
    m_pendingHunspell = std::async(std::launch::async, [affix = std::move(affix), dictionary = std::move(dictionary)] {
        std::lock_guard<std::mutex> lock(HunspellTablesLock());
        return Hunspell_create(affix.c_str(), dictionary.c_str());
    });
    return 1;
}

Hunhandle* MySpellInterface::Engine()
{
    if (!m_pendingHunspell.valid())
        return m_pHunspell;
    m_pHunspell = m_pendingHunspell.get();
    if (m_pHunspell)
    {
        const char* encoding = Hunspell_get_dic_encoding(m_pHunspell);
        m_pDictionaryConv = std::make_unique<wxCSConv>(wxString::FromAscii(encoding ? encoding : "UTF-8"));
        if (!m_pDictionaryConv->IsOk())
            m_pDictionaryConv = std::make_unique<wxCSConv>(wxFONTENCODING_UTF8);
    }
    return m_pHunspell;
}

int MySpellInterface::UninitializeEngine()
{
    if (Engine())
    {
        std::lock_guard<std::mutex> lock(HunspellTablesLock());
        Hunspell_destroy(m_pHunspell);
        m_pHunspell = nullptr;
    }
    m_pDictionaryConv.reset();
    return 1;
}

int MySpellInterface::LoadOptions()
{
    wxString affixPath = MySpellDefaultPath("en_US.aff");
    wxString dictionaryPath = MySpellDefaultPath("en_US.dic");
    // Only the program's own store: the toolkit would otherwise make one of its own in the home folder.
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        const wxString group = "/wxSpellChecker-" + GetEngineName() + "/";
        const wxString storedAffix = config->Read(group + "affix-file", affixPath);
        const wxString storedDictionary = config->Read(group + "dict-file", dictionaryPath);
        if (wxFileExists(storedAffix))
            affixPath = storedAffix;
        if (wxFileExists(storedDictionary))
            dictionaryPath = storedDictionary;
    }
    wxSpellCheckOption affixOption("affix-file", _("Affix File"), affixPath, wxSpellCheckOption::OptionFile);
    StoreOption(affixOption);
    wxSpellCheckOption dictionaryOption("dict-file", _("Dictionary File"), dictionaryPath,
                                        wxSpellCheckOption::OptionFile);
    StoreOption(dictionaryOption);
    return 1;
}

void MySpellInterface::EndOptionChanges()
{
    if (!m_bDeferChanges)
        return;
    m_bDeferChanges = false;
    UninitializeEngine();
    InitializeEngine();
}

int MySpellInterface::ApplyOption(wxSpellCheckOption& option)
{
    wxString* path = nullptr;
    if (option.GetName() == "affix-file")
        path = &m_strAffixFile;
    else if (option.GetName() == "dict-file")
        path = &m_strDictionaryFile;
    else
        return 0;
    const wxString value = option.GetValueAsString();
    if (value == *path)
        return 1;
    *path = value;
    if (m_bDeferChanges)
        return 1;
    return InitializeEngine();
}

bool MySpellInterface::EncodeForDictionary(const wxString& word, std::string& bytes) const
{
    bytes.clear();
    if (word.empty())
        return true;
    const wxCharBuffer encoded = word.mb_str(*m_pDictionaryConv);
    if (encoded.length() == 0)
        return false;
    bytes.assign(encoded.data(), encoded.length());
    // A word with an embedded zero would be cut short by the library.
    return bytes.find('\0') == std::string::npos;
}

bool MySpellInterface::IsWordInDictionary(const wxString& word)
{
    if (!Engine())
        return false;
    if (word.empty())
        return true;
    // Editors turn a typed ' into ’, which not every dictionary maps back: the straight form is tried
    // too. Added words are stored with the straight apostrophe (older lists may hold the typographic one).
    const wxString straight = qmStraightApostrophes(word);
    return IsWordInDictionaryAsGiven(word) || (straight != word && IsWordInDictionaryAsGiven(straight));
}

bool MySpellInterface::IsWordInDictionaryAsGiven(const wxString& word)
{
    std::string bytes;
    if (EncodeForDictionary(word, bytes) && Hunspell_spell(m_pHunspell, bytes.c_str()) != 0)
        return true;
    return m_PersonalDictionary.IsWordInDictionary(word);
}

wxArrayString MySpellInterface::GetSuggestions(const wxString& word)
{
    wxArrayString suggestions;
    std::string bytes;
    if (!Engine() || word.empty() || !EncodeForDictionary(word, bytes))
        return suggestions;
    char** list = nullptr;
    const int count = Hunspell_suggest(m_pHunspell, &list, bytes.c_str());
    for (int i = 0; i < count; ++i)
    {
        const wxString suggestion(list[i], *m_pDictionaryConv);
        if (!suggestion.empty())
            suggestions.Add(suggestion);
    }
    if (list)
        Hunspell_free_list(m_pHunspell, &list, count);
    return suggestions;
}

int MySpellInterface::AddWordToDictionary(const wxString& word)
{
    m_PersonalDictionary.AddWord(word);
    m_bPersonalDictionaryModified = true;
    return 1;
}

int MySpellInterface::RemoveWordFromDictionary(const wxString& word)
{
    m_PersonalDictionary.RemoveWord(word);
    m_bPersonalDictionaryModified = true;
    return 1;
}

// The pieces between delimiters are taken from a copy made before any replacement, so each piece's
// place in the working text is its place in the copy plus the growth of the replacements before it.
wxString MySpellInterface::CheckSpelling(const wxString& text)
{
    if (!IsInitialized())
        return text;

    // The extra space ends the last word like any other.
    wxString working = text + " ";
    const std::wstring copy = working.ToStdWstring();
    long runningOffset = 0;
    size_t pieceStart = 0;
    for (size_t i = 0; i < copy.length(); ++i)
    {
        if (!IsMySpellDelimiter(copy[i]))
            continue;
        size_t wordStart = pieceStart;
        size_t wordEnd = i;
        pieceStart = i + 1;
        while (wordStart < wordEnd && IsMySpellApostrophe(copy[wordStart]))
            ++wordStart;
        while (wordEnd > wordStart && IsMySpellApostrophe(copy[wordEnd - 1]))
            --wordEnd;
        if (wordStart == wordEnd)
            continue;

        const wxString word(copy.substr(wordStart, wordEnd - wordStart));
        if (IsWordInDictionary(word) || IsWordAlwaysIgnored(word))
            continue;

        const long start = static_cast<long>(wordStart) + runningOffset;
        const long length = static_cast<long>(word.length());
        wxString replacement;
        if (!FindAlwaysReplacement(word, replacement))
        {
            SetContext(working, static_cast<int>(start), static_cast<int>(length));
            const int action = HandleMisspelledWord(word);
            if (action == SpellActionClose)
                break;
            if (action != SpellActionReplace)
                continue;
            replacement = GetUserInterface() ? GetUserInterface()->GetReplacementText() : word;
        }
        working.replace(static_cast<size_t>(start), static_cast<size_t>(length), replacement);
        runningOffset += static_cast<long>(replacement.length()) - length;
    }
    working.RemoveLast();
    return working;
}
