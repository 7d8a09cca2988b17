// The application's spelling engine: made once at start-up, shared by the outline's spelling check and the
// other tools' checks, released at exit.
#include "app/quillmereapp.h"

#include "foundation/files/paths.h"
#include "toolhost/userfolders.h"
#include "outline/structure/outlinespelling.h"
#include "spelling/dictionarymanager.h"

static const wxChar kAppSpellingPersonalDictionary[] = wxT("personaldictionary.dic");

void qmQuillmereApp::CreateSpellChecker()
{
    if (m_spellChecker)
        return;
    m_spellChecker = new qmMySpellInterface;
    m_spellChecker->GetPersonalDictionary().SetFileName(
        AppendPathComponent(GetUserDataDir(), kAppSpellingPersonalDictionary));
    // The first run has no personal dictionary yet: nothing to report.
    m_spellChecker->OpenPersonalDictionary();
    if (!m_dictionaryManager)
        m_dictionaryManager = new pvDictionaryManager;
    LoadDictionaryList();
    qmSetApplicationSpellingEngine(m_spellChecker);
}

void qmQuillmereApp::LoadDictionaryList()
{
    if (!m_dictionaryManager || !m_settings)
        return;
    // The program's folder names the dictionaries ("dictionaries.txt"), so the system's Hunspell dictionaries,
    // searched last, show under readable names and the stored name "English (United Kingdom)" finds en_GB.
    const wxString searchPath = m_settings->GetDictionarySearchPath() + wxT(";") +
                                pvDictionaryManager::SystemDictionaryFolder;
    m_dictionaryManager->LoadDictionaries(searchPath, GetAppDir(), m_spellChecker,
                                          qmGetSettingsHost().GetDictionaryLanguage());
}

void qmQuillmereApp::ReleaseSpellChecker()
{
    if (qmGetApplicationSpellingEngine() == m_spellChecker)
        qmSetApplicationSpellingEngine(nullptr);
    // The engine's destructor saves the personal dictionary when a word was added.
    wxDELETE(m_spellChecker);
    wxDELETE(m_dictionaryManager);
}

wxSpellCheckEngineInterface* qmQuillmereApp::GetSpellCheckEngine() const
{
    return m_spellChecker;
}
