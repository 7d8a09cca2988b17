// The spell-check engine over Hunspell: a dictionary of an affix (".aff") and a word (".dic") file,
// the user's personal dictionary, and the word-by-word check of plain text.
#pragma once

#include "spelling/personaldictionary.h"
#include "spelling/spellcheckengineinterface.h"

#include <future>
#include <memory>

class wxCSConv;
struct Hunhandle;

// No dictionary is loaded until both paths are set: the dictionary manager does it with
// BeginOptionChanges, ApplyOption("dict-file"), ApplyOption("affix-file"), EndOptionChanges, which
// loads once. The application sets the personal dictionary's file name and loads it at start-up
// (GetPersonalDictionary, LoadPersonalDictionary); the destructor saves it when a word was added or
// removed.
//
// The check (CheckSpelling) splits the text at spaces, line breaks, digits, most ASCII signs and the
// typographic quotes and dashes; apostrophes are dropped only at a word's ends. Each word that neither
// dictionary holds and that Ignore All does not cover is replaced silently by its Replace All entry,
// or else shown with its context to the user interface, whose answer is carried out. An engine
// without a dictionary returns the text unchanged and asks nobody.
class MySpellInterface : public wxSpellCheckEngineInterface
{
public:
    explicit MySpellInterface(wxSpellCheckUserInterface* ui = nullptr);
    ~MySpellInterface() override;

    wxString GetEngineName() override { return "MySpell"; }
    int InitializeEngine() override;
    int UninitializeEngine() override;
    // Reads "affix-file" and "dict-file" from "/wxSpellChecker-MySpell" in the configuration store
    // (a missing file falls back to en_US in the working folder) and stores them as options.
    int LoadOptions() override;

    void BeginOptionChanges() override { m_bDeferChanges = true; }
    void EndOptionChanges() override;
    bool InOptionChanges() override { return m_bDeferChanges; }
    // "affix-file" and "dict-file" set the two paths: 1 when the path is already in use (nothing
    // reloads) or while changes are deferred, else whether the dictionary loads. 0 for other names.
    int ApplyOption(wxSpellCheckOption& option) override;

    // Hunspell first, then the personal dictionary (exact, with case); a word with typographic
    // apostrophes also in its straight form. False without a dictionary.
    bool IsWordInDictionary(const wxString& word) override;
    wxString CheckSpelling(const wxString& text) override;
    // Hunspell's suggestions in its order; none without a dictionary or for a word that the
    // dictionary's encoding cannot hold.
    wxArrayString GetSuggestions(const wxString& word) override;

    int AddWordToDictionary(const wxString& word) override;
    int RemoveWordFromDictionary(const wxString& word) override;
    wxArrayString GetWordList() override { return m_PersonalDictionary.GetWordList(); }
    bool IsInitialized() override { return Engine() != nullptr; }

    wxPersonalDictionary& GetPersonalDictionary() { return m_PersonalDictionary; }
    bool LoadPersonalDictionary() { return m_PersonalDictionary.LoadPersonalDictionary(); }
    bool OpenPersonalDictionary() { return LoadPersonalDictionary(); }

    const wxString& GetAffixPath() const { return m_strAffixFile; }
    const wxString& GetDictionaryPath() const { return m_strDictionaryFile; }

private:
    // Hunspell, then the personal dictionary, for the word exactly as given (the engine is loaded).
    bool IsWordInDictionaryAsGiven(const wxString& word);
    // The word in the dictionary's encoding; false when the encoding cannot hold it.
    bool EncodeForDictionary(const wxString& word, std::string& bytes) const;
    // The loaded dictionary, waiting for a load still under way; null without one.
    Hunhandle* Engine();

    Hunhandle* m_pHunspell = nullptr;
    // A dictionary takes a tenth of a second or more to read: it is read on a thread of its own while
    // the caller goes on (the program's windows are built meanwhile), and the first use waits for it.
    std::future<Hunhandle*> m_pendingHunspell;
    std::unique_ptr<wxCSConv> m_pDictionaryConv;
    wxString m_strAffixFile;
    wxString m_strDictionaryFile;
    wxPersonalDictionary m_PersonalDictionary;
    bool m_bDeferChanges = false;
};
