// What the settings object and the user-folder functions need of the running application: the
// external drive, the settings file, the program folder, the interface and dictionary languages, the
// abnormal-exit notice, the toolbar customisations and the HTML printing set-up; and what the tools'
// shared windows need of it: the picture cache and the splash screen out of the way of a message.
//
// The application installs itself; until then (and in programs without the application object) the
// built-in host answers: not on an external drive, no settings file, the working folder as program
// folder, no toolbars and no printing, and it keeps the dictionary language, the abnormal-exit notice
// and the pasted-picture type it is given.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class qmSettings;
class wxConfigBase;
class wxEditorCommandManager;
class wxHtmlEasyPrinting;
class wxImageCache;
class wxToolBarCustomisationManager;

class qmSettingsHost
{
public:
    virtual ~qmSettingsHost() = default;

    virtual bool IsRunningFromExternalDrive() const { return false; }
    // The mount point of the drive holding the user's data; empty when none.
    virtual wxString GetExternalDrive() const { return wxEmptyString; }
    virtual wxString GetSettingsFilePath() const { return wxEmptyString; }
    virtual wxString GetAppDir() const;
    // A name relative to the program folder made absolute.
    virtual wxString MakeAbsoluteAppPath(const wxString& name) const;
    virtual int GetLanguageId() const;

    virtual wxString GetDictionaryLanguage() const { return m_dictionaryLanguage; }
    virtual void SetDictionaryLanguage(const wxString& language) { m_dictionaryLanguage = language; }
    virtual bool HasAbnormalLastExit() const { return m_abnormalLastExit; }
    virtual void SetAbnormalLastExit(bool abnormal) { m_abnormalLastExit = abnormal; }
    // The picture type (wxBitmapType) the rich-text editors give pasted pictures.
    virtual int GetPastedPictureType() const { return m_pastedPictureType; }
    virtual void SetPastedPictureType(int type) { m_pastedPictureType = type; }

    virtual wxToolBarCustomisationManager* GetToolBarCustomisationManager() { return nullptr; }
    virtual wxHtmlEasyPrinting* GetHtmlPrinting() { return nullptr; }
    // The loaded settings object and the viewer and editor commands; none in the built-in host.
    virtual qmSettings* GetSettings() const { return nullptr; }
    virtual wxEditorCommandManager* GetEditorCommandManager() { return nullptr; }
    // The application's picture cache; none in the built-in host.
    virtual wxImageCache* GetImageCache() const { return nullptr; }
    // Hides the splash screen, if one shows, before a message box comes up.
    virtual void HideSplashScreen() {}
    // The record of a tool's auto-saved copy for the next start after a crash: "Files/AutoSaveFile" +
    // kind and "Files/AutoSaveFor" + kind, both emptied when clearing. The built-in host writes them to
    // the global configuration store, when there is one.
    virtual void SetAutoSaveRecord(bool clear, const wxString& copy, const wxString& path, const wxString& kind);
    // The files of a tool's documents open now, kept in the store as they open, change name and close,
    // so that the notice after an abnormal end names what was open then. The built-in host writes them
    // to the global configuration store, when there is one.
    virtual void KeepOpenDocuments(const wxString& kind, const wxArrayString& paths);

private:
    wxString m_dictionaryLanguage;
    bool m_abnormalLastExit = false;
    int m_pastedPictureType = 0;
};

// The record KeepOpenDocuments keeps: "Files/Open" + kind + "/FileCount" and "/0", "/1", ... The reader is
// false when the store holds no record of the kind (written by an older version).
void qmWriteOpenDocumentsRecord(wxConfigBase& store, const wxString& kind, const wxArrayString& paths);
bool qmReadOpenDocumentsRecord(wxConfigBase& store, const wxString& kind, wxArrayString& paths);

// The installed host (the built-in one when none is installed).
qmSettingsHost& qmGetSettingsHost();
// Installs a host, not owned; null restores the built-in one. Returns the previous installation.
qmSettingsHost* qmSetSettingsHost(qmSettingsHost* host);
