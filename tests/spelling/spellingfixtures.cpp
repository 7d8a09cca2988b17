/*
 * Writes a small Hunspell dictionary to disk, loads it into an engine and stands in for the user
 * during a check. The path returned by the writer is what the loader takes. During a check the
 * engine calls AskUser for an unknown word; it records the word with its context, then sets the
 * replacement and the action.
 */
#include "spellingfixtures.h"

#include "spelling/spellcheckoption.h"

const char* const qmTinyDictionaryWords[] = {
    "the", "cat", "sat", "on", "mat", "well", "known", "abc", "def", "word", "hello", "world",
    "don't", "receive", "colour", "caf\xC3\xA9", "a", "is", "text", nullptr};

wxString qmWriteTinyDictionary(const qmTempDir& folder, const wxString& stem, const wxString& subfolder)
{
    const wxString prefix = subfolder.empty() ? stem : subfolder + "/" + stem;
    folder.Write(prefix + ".aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n");
    std::string words;
    int count = 0;
    // The null entry ends the loop, and the count becomes the first line of the .dic file: 19 for
    // the present words.
    for (const char* const* w = qmTinyDictionaryWords; *w; ++w, ++count)
        words += std::string(*w) + "\n";
    return folder.Write(prefix + ".dic", std::to_string(count) + "\n" + words);
}

void qmLoadDictionary(MySpellInterface& engine, const wxString& dictionaryPath)
{
    wxString affixPath = dictionaryPath;
    // Swaps the last four characters, so the path must end in a three-letter extension: "tiny.dic"
    // becomes "tiny.aff".
    affixPath.replace(affixPath.length() - 4, 4, ".aff");
    engine.BeginOptionChanges();
    wxSpellCheckOption dictionary("dict-file", wxEmptyString, dictionaryPath);
    engine.ApplyOption(dictionary);
    wxSpellCheckOption affix("affix-file", wxEmptyString, affixPath);
    engine.ApplyOption(affix);
    engine.EndOptionChanges();
}

int qmScriptedSpellingUI::AskUser(const wxString& word)
{
    SetMisspelledWord(word);
    qmAskedWord seen;
    seen.word = word;
    if (m_pSpellCheckEngine)
        m_pSpellCheckEngine->GetContext(seen.context, seen.offset, seen.length);
    asked.push_back(seen);
    Answer answer{SpellActionIgnore, wxString()};
    if (!m_script.empty())
    {
        answer = m_script.front();
        m_script.pop_front();
    }
    m_strReplaceWithText = answer.replacement;
    m_nLastAction = answer.action;
    return answer.action;
}

std::vector<wxString> qmScriptedSpellingUI::AskedWords() const
{
    std::vector<wxString> words;
    for (const auto& a : asked)
        words.push_back(a.word);
    return words;
}
