// Feeds bytes to the personal dictionary's reader. Every word it accepts is trimmed, is neither empty
// nor a lone ";", holds no line break, and is found by the membership test.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "spelling/personaldictionary.h"

#include <wx/mstream.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxPersonalDictionary dictionary;
    if (!dictionary.ReadPersonalDictionary(in))
        return 0;
    for (const wxString& word : dictionary.GetWordList())
    {
        wxString trimmed = word;
        trimmed.Trim(true).Trim(false);
        if (word.empty() || word == ";" || trimmed != word || word.find_first_of("\r\n") != wxString::npos ||
            !dictionary.IsWordInDictionary(word))
            abort();
    }
    return 0;
}

namespace
{
std::string PersonalDictionarySeedFromWriter(const wxArrayString& words)
{
    const std::string path = qmFuzzWorkFolder("personal_dictionary") + "/seed.dic";
    wxPersonalDictionary dictionary(wxString::FromUTF8(path.c_str()));
    for (const wxString& word : words)
        dictionary.AddWord(word);
    if (!dictionary.SavePersonalDictionary())
        abort();
    return qmFuzzReadFile(path);
}
} // namespace

// Seeds: lists written by the dictionary itself, and files from other editors: UTF-16 and UTF-32 with
// a byte-order mark, a UTF-8 mark, Latin-1, padded lines and ";" separators.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wxArrayString words;
    words.Add("beta");
    words.Add("Alpha");
    words.Add(wxString::FromUTF8("caf\xC3\xA9"));
    words.Add("don't");
    words.Add(wxString::FromUTF8("\xF0\x9D\x84\x9E"));
    seeds.emplace_back("written", PersonalDictionarySeedFromWriter(words));
    seeds.emplace_back("written-empty", PersonalDictionarySeedFromWriter(wxArrayString()));
    seeds.emplace_back("utf16le", std::string("\xFF\xFE" "a\0b\0\r\0\n\0\x3D\xD8\x00\xDE\n\0", 14));
    seeds.emplace_back("utf16be", std::string("\xFE\xFF\0a\0b\0\n\xD8\x3D", 10));
    seeds.emplace_back("utf32le", std::string("\xFF\xFE\0\0" "a\0\0\0\n\0\0\0", 12));
    seeds.emplace_back("utf32be", std::string("\0\0\xFE\xFF\0\0\0a\0\0\0\n", 12));
    seeds.emplace_back("utf8-mark", "\xEF\xBB\xBF" "colour\r\n;\r\n\r\n  padded word \t\r\n");
    seeds.emplace_back("latin1", "na\xEFve\rfa\xE7" "ade\n");
}
