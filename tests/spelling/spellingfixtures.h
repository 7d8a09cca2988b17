// Shared by the spelling tests: a tiny dictionary that a test writes itself, and a user interface
// that answers from a script and records what it was asked.
#pragma once

#include "spelling/myspellinterface.h"
#include "support/tempdir.h"

#include <deque>
#include <vector>

// Writes <stem>.aff and <stem>.dic into the folder; returns the .dic path. The words are those of
// qmTinyDictionaryWords, in UTF-8.
wxString qmWriteTinyDictionary(const qmTempDir& folder, const wxString& stem = "tiny",
                               const wxString& subfolder = wxEmptyString);
extern const char* const qmTinyDictionaryWords[];

// Loads the tiny dictionary into the engine the way the dictionary manager does.
void qmLoadDictionary(MySpellInterface& engine, const wxString& dictionaryPath);

// What the engine showed for one asked word.
struct qmAskedWord
{
    wxString word;
    wxString context;
    int offset = 0;
    int length = 0;
};

// Answers each asked word with the next scripted answer (Ignore once the script runs out).
class qmScriptedSpellingUI : public wxSpellCheckUserInterface
{
public:
    struct Answer
    {
        int action;
        wxString replacement;
    };

    qmScriptedSpellingUI& Then(int action, const wxString& replacement = wxEmptyString)
    {
        m_script.push_back({action, replacement});
        return *this;
    }

    int AskUser(const wxString& word) override;

    std::vector<qmAskedWord> asked;
    std::vector<wxString> AskedWords() const;

private:
    std::deque<Answer> m_script;
};

// An adapter that records every word it tests and how often it loaded a dictionary.
class qmRecordingMySpell : public MySpellInterface
{
public:
    bool IsWordInDictionary(const wxString& word) override
    {
        tested.push_back(word);
        return MySpellInterface::IsWordInDictionary(word);
    }
    int InitializeEngine() override
    {
        ++loads;
        return MySpellInterface::InitializeEngine();
    }

    std::vector<wxString> tested;
    int loads = 0;
};
