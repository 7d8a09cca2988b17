#include "spelling/spellcheckengineinterface.h"

#include <wx/config.h>

#include <algorithm>

namespace
{
// How much text the context keeps on each side of the word, and below which length a text is kept whole.
constexpr int SpellingContextReach = 50;
}

wxString qmStraightApostrophes(const wxString& word)
{
    wxString straight = word;
    for (wxString::iterator it = straight.begin(); it != straight.end(); ++it)
        if (*it == wxUniChar(0x2019) || *it == wxUniChar(0x2018))
            *it = wxUniChar('\'');
    return straight;
}

wxSpellCheckEngineInterface::~wxSpellCheckEngineInterface()
{
    delete m_pSpellUserInterface;
}

void wxSpellCheckEngineInterface::SetUserInterface(wxSpellCheckUserInterface* ui)
{
    if (ui == m_pSpellUserInterface)
    {
        if (ui)
            ui->SetSpellCheckEngine(this);
        return;
    }
    delete m_pSpellUserInterface;
    m_pSpellUserInterface = ui;
    if (ui)
        ui->SetSpellCheckEngine(this);
}

bool wxSpellCheckEngineInterface::StoreOption(wxSpellCheckOption& option)
{
    if (option.GetName().empty())
        return false;
    auto found = m_Options.find(option.GetName());
    if (found != m_Options.end() && found->second.GetValueAsString() == option.GetValueAsString())
        return false;
    m_Options[option.GetName()] = option;
    return true;
}

void wxSpellCheckEngineInterface::ApplyOptions()
{
    for (auto& entry : m_Options)
        ApplyOption(entry.second);
}

void wxSpellCheckEngineInterface::SaveOptions()
{
    // Only the program's own store: the toolkit would otherwise make one of its own in the home folder.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    const wxString group = "/wxSpellChecker-" + GetEngineName() + "/";
    for (const auto& entry : m_Options)
    {
        const wxSpellCheckOption& option = entry.second;
        const wxString key = group + option.GetName();
        switch (option.GetOptionType())
        {
        case wxSpellCheckOption::OptionInteger:
            config->Write(key, option.GetLongValue());
            break;
        case wxSpellCheckOption::OptionReal:
            config->Write(key, option.GetDoubleValue());
            break;
        case wxSpellCheckOption::OptionBoolean:
            config->Write(key, option.GetBoolValue());
            break;
        default:
            config->Write(key, option.GetValueAsString());
            break;
        }
    }
}

int wxSpellCheckEngineInterface::HandleMisspelledWord(const wxString& word)
{
    if (!m_pSpellUserInterface)
        return SpellActionIgnore;
    switch (m_pSpellUserInterface->AskUser(word))
    {
    case SpellActionReplaceAll:
        m_AlwaysReplaceMap[qmStraightApostrophes(m_pSpellUserInterface->GetMisspelledWord())] =
            m_pSpellUserInterface->GetReplacementText();
        return SpellActionReplace;
    case SpellActionReplace:
        return SpellActionReplace;
    case SpellActionIgnoreAll:
    {
        const wxString& ignored = m_pSpellUserInterface->GetMisspelledWord();
        m_AlwaysIgnoreList.Add(ignored);
        m_AlwaysIgnoreSet.insert(qmStraightApostrophes(ignored));
        return SpellActionIgnore;
    }
    case SpellActionClose:
        return SpellActionClose;
    default:
        return SpellActionIgnore;
    }
}

bool wxSpellCheckEngineInterface::IsWordAlwaysIgnored(const wxString& word) const
{
    return m_AlwaysIgnoreSet.count(qmStraightApostrophes(word)) != 0;
}

bool wxSpellCheckEngineInterface::FindAlwaysReplacement(const wxString& word, wxString& replacement) const
{
    auto found = m_AlwaysReplaceMap.find(qmStraightApostrophes(word));
    if (found == m_AlwaysReplaceMap.end())
        return false;
    replacement = found->second;
    return true;
}

// The window reaches SpellingContextReach characters before the word (cut back to just after a space)
// and as far after it (cut back to just before a space). The window is clamped to the text, and a
// cut at a space is made only when the space lies outside the word, so no character of the word is
// ever lost, even in a long run of text without spaces.
void wxSpellCheckEngineInterface::SetContext(const wxString& text, int offset, int length)
{
    const int textLength = static_cast<int>(text.length());
    if (textLength < SpellingContextReach)
    {
        SetWholeContext(text, offset, length);
        return;
    }

    const int safeOffset = std::clamp(offset, 0, textLength);
    const int safeLength = std::clamp(length, 0, textLength - safeOffset);
    const bool frontCut = safeOffset > SpellingContextReach;
    const int start = frontCut ? safeOffset - SpellingContextReach : 0;
    int storedOffset = safeOffset - start;
    const bool endCut = safeOffset + safeLength + SpellingContextReach < textLength;
    const int end = endCut ? safeOffset + safeLength + SpellingContextReach : textLength;

    // Only the window is copied, so a long text costs no more than a short one.
    wxString window = text.Mid(start, end - start);
    for (auto it = window.begin(); it != window.end(); ++it)
    {
        if (*it == '\r' || *it == '\n')
            *it = ' ';
    }

    if (frontCut)
    {
        const size_t firstSpace = window.find(' ');
        if (firstSpace != wxString::npos && static_cast<int>(firstSpace) < storedOffset)
        {
            window.erase(0, firstSpace + 1);
            storedOffset -= static_cast<int>(firstSpace) + 1;
        }
    }
    if (endCut)
    {
        const size_t lastSpace = window.rfind(' ');
        if (lastSpace != wxString::npos && static_cast<int>(lastSpace) >= storedOffset + safeLength)
            window.erase(lastSpace);
    }

    m_strContext = window;
    m_nContextOffset = storedOffset;
    m_nContextLength = length;
}

void wxSpellCheckEngineInterface::SetWholeContext(const wxString& text, int offset, int length)
{
    m_strContext = text;
    m_nContextOffset = offset;
    m_nContextLength = length;
}

void wxSpellCheckEngineInterface::GetContext(wxString& text, int& offset, int& length)
{
    text = m_strContext;
    offset = m_nContextOffset;
    length = m_nContextLength;
}

void wxSpellCheckEngineInterface::GetContext(wxString& text, long& offset, long& length)
{
    int shortOffset = 0, shortLength = 0;
    GetContext(text, shortOffset, shortLength);
    offset = shortOffset;
    length = shortLength;
}
