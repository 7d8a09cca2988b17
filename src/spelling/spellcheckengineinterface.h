// The spell checker as every tool sees it: an engine that checks texts word by word, and the party
// (normally the spelling dialog) that the engine asks about each word it does not know.
//
// A check runs like this: the caller tests IsInitialized(), hands the engine a user interface with
// SetUserInterface, passes each text through CheckSpelling and stores the text that comes back (the
// user's replacements made), stops once the interface's last action is SpellActionClose, and finally
// hands the engine no interface (SetUserInterface(nullptr)), which deletes the one it had.
// The Ignore All list and the Replace All table live as long as the engine: later checks keep them.
#pragma once

#include "spelling/spellcheckoption.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <unordered_map>
#include <unordered_set>

class wxSpellCheckEngineInterface;

// The word with its typographic apostrophes (U+2019, U+2018) turned into the straight one. Editors turn
// the ' a writer types into ’, so every stored word (personal dictionary, name lists, Ignore All, Replace
// All) is compared in this form: "Anna’s" and "Anna's" are one word.
wxString qmStraightApostrophes(const wxString& word);

// The user's answer about one misspelt word.
enum SpellCheckAction
{
    SpellActionNone,       // nothing recorded yet (also what Add Word leaves); treated as Ignore
    SpellActionReplace,    // replace this occurrence with the replacement text
    SpellActionIgnore,     // leave this occurrence
    SpellActionReplaceAll, // replace this and every later occurrence
    SpellActionIgnoreAll,  // leave this and every later occurrence
    SpellActionClose       // stop checking
};

// The party asked about each misspelt word. AskUser returns a SpellCheckAction; after
// SpellActionReplace or SpellActionReplaceAll the engine takes GetReplacementText(), after
// SpellActionIgnoreAll and SpellActionReplaceAll it remembers GetMisspelledWord().
class wxSpellCheckUserInterface
{
public:
    explicit wxSpellCheckUserInterface(wxSpellCheckEngineInterface* engine = nullptr) : m_pSpellCheckEngine(engine)
    {
    }
    virtual ~wxSpellCheckUserInterface() = default;

    // Stores the word; interfaces that show it override this (and call it).
    virtual void SetMisspelledWord(const wxString& word) { m_strMisspelledWord = word; }
    virtual int AskUser(const wxString& word) = 0;

    const wxString& GetMisspelledWord() const { return m_strMisspelledWord; }
    const wxString& GetReplacementText() const { return m_strReplaceWithText; }
    int GetLastAction() const { return m_nLastAction; }

    // Set by the engine that takes this interface; the engine does not belong to the interface.
    void SetSpellCheckEngine(wxSpellCheckEngineInterface* engine) { m_pSpellCheckEngine = engine; }
    wxSpellCheckEngineInterface* GetSpellCheckEngine() const { return m_pSpellCheckEngine; }

protected:
    wxSpellCheckEngineInterface* m_pSpellCheckEngine;
    wxString m_strMisspelledWord;
    wxString m_strReplaceWithText;
    int m_nLastAction = SpellActionNone;
};

// The abstract engine. Owns its user interface (deleted with the engine or when replaced).
class wxSpellCheckEngineInterface
{
public:
    wxSpellCheckEngineInterface() = default;
    virtual ~wxSpellCheckEngineInterface();
    wxSpellCheckEngineInterface(const wxSpellCheckEngineInterface&) = delete;
    wxSpellCheckEngineInterface& operator=(const wxSpellCheckEngineInterface&) = delete;

    virtual wxString GetEngineName() = 0;
    // Non-zero when a dictionary is loaded afterwards.
    virtual int InitializeEngine() = 0;
    virtual int UninitializeEngine() = 0;
    virtual int LoadOptions() = 0;

    // Between Begin and End, ApplyOption only records what changed; End applies it once.
    virtual void BeginOptionChanges() {}
    virtual void EndOptionChanges() {}
    virtual bool InOptionChanges() { return false; }
    virtual int ApplyOption(wxSpellCheckOption& option) = 0;
    // Keeps a copy of the option; false for an empty name or when the stored one has the same text.
    virtual bool StoreOption(wxSpellCheckOption& option);
    // ApplyOption for every stored option, in name order.
    virtual void ApplyOptions();
    // Writes every stored option to the configuration store under
    // "/wxSpellChecker-<engine name>/<option name>".
    virtual void SaveOptions();

    virtual bool IsWordInDictionary(const wxString& word) = 0;
    // The text with the user's replacements made; see the adapter for the word rules.
    virtual wxString CheckSpelling(const wxString& text) = 0;
    virtual wxArrayString GetSuggestions(const wxString& word) = 0;

    // The personal dictionary as the engine offers it: 1 on success.
    virtual int AddWordToDictionary(const wxString& word) = 0;
    virtual int RemoveWordFromDictionary(const wxString& word) = 0;
    virtual wxArrayString GetWordList() = 0;

    // Asks the user interface and turns its answer into what the check does: SpellActionReplace
    // (after storing a Replace All), SpellActionIgnore (after storing an Ignore All, and for every
    // unknown answer) or SpellActionClose. Without a user interface the word is ignored.
    virtual int HandleMisspelledWord(const wxString& word);
    // Keeps a short stretch of text around the word for display (about 50 characters either side,
    // line breaks turned into spaces, cut at spaces); offset and length locate the word in it.
    virtual void SetContext(const wxString& text, int offset, int length);
    virtual bool IsInitialized() { return true; }
    virtual void GetContext(wxString& text, int& offset, int& length);
    void GetContext(wxString& text, long& offset, long& length);
    const wxString& GetContextText() const { return m_strContext; }
    int GetContextOffset() const { return m_nContextOffset; }
    int GetContextLength() const { return m_nContextLength; }

    // Deletes the current interface, keeps ui (may be none) and makes this engine ui's engine.
    void SetUserInterface(wxSpellCheckUserInterface* ui);
    wxSpellCheckUserInterface* GetUserInterface() const { return m_pSpellUserInterface; }

    const std::map<wxString, wxSpellCheckOption>& GetOptions() const { return m_Options; }
    // Words of Ignore All, in the order they were added.
    const wxArrayString& GetIgnoreAlwaysList() const { return m_AlwaysIgnoreList; }

protected:
    // The Ignore All list, matched exactly and with case (typographic apostrophes as straight ones).
    bool IsWordAlwaysIgnored(const wxString& word) const;
    // The Replace All entry for the word (exact, with case, typographic apostrophes as straight ones);
    // false when there is none.
    bool FindAlwaysReplacement(const wxString& word, wxString& replacement) const;

    // Keeps the context exactly as given, for contexts that must stay whole to be shown at all (a
    // rich-text document as XML, where offset and length are positions in its buffer).
    void SetWholeContext(const wxString& text, int offset, int length);

    // Set by every add or remove of a personal-dictionary word; engines save the list when it is set.
    bool m_bPersonalDictionaryModified = false;

private:
    // Keyed by the words' qmStraightApostrophes form.
    std::unordered_map<wxString, wxString> m_AlwaysReplaceMap;
    wxArrayString m_AlwaysIgnoreList;
    // Beside the ordered list (in the qmStraightApostrophes form), so that testing every rejected word
    // does not walk it.
    std::unordered_set<wxString> m_AlwaysIgnoreSet;
    wxSpellCheckUserInterface* m_pSpellUserInterface = nullptr;
    std::map<wxString, wxSpellCheckOption> m_Options;
    wxString m_strContext;
    int m_nContextOffset = 0;
    int m_nContextLength = 0;
};
