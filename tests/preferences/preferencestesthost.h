// What the preferences need of the running program, for the tests: the live settings and the store
// (through the project manager), a host that records help topics, tool-tip applications, document
// limits and print sizes, and main windows that count what the pages apply to them. Installed while it lives.
#pragma once

#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "projects/projectmanager.h"
#include "spelling/dictionarymanager.h"
#include "spelling/myspellinterface.h"

#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <vector>

// Tests reach into the public members directly: they write the settings before or during a dialog
// and read the recorded calls afterwards. Hosts have to be nested, the last one created being the
// first destroyed, because each restores the one it found.
class qmPreferencesTestHost : public qmSettingsHost, public qmPreferencesHost
{
public:
    // The text is parsed as an ini-style file, so "[Misc]\nLanguageName=X" can be read as the
    // entry "Misc/LanguageName". The default gives an empty store.
    explicit qmPreferencesTestHost(const char* storeText = "")
    {
        wxStringInputStream stream(wxString::FromUTF8(storeText));
        manager.SetConfig(new wxFileConfig(stream));
        m_previousSettingsHost = qmSetSettingsHost(this);
        m_previousPreferencesHost = qmSetPreferencesHost(this);
    }
    ~qmPreferencesTestHost() override
    {
        qmSetPreferencesHost(m_previousPreferencesHost);
        qmSetSettingsHost(m_previousSettingsHost);
        // Deleting the frame also deletes the child windows still in it. Pages that a test keeps
        // on its stack are declared after the host, so they are destroyed earlier and have already
        // left the frame.
        if (m_parent)
            delete m_parent;
    }

    // With a settings file set, the user data folder is the file's folder (as on an external drive).
    bool IsRunningFromExternalDrive() const override { return !settingsFile.empty(); }
    wxString GetSettingsFilePath() const override { return settingsFile; }
    wxString GetAppDir() const override { return appDir.empty() ? qmSettingsHost::GetAppDir() : appDir; }
    wxString MakeAbsoluteAppPath(const wxString& name) const override
    {
        // With appDir "/tmp/p" the name "x.txt" becomes "/tmp/p/x.txt"; with an empty appDir the
        // base class decides.
        return appDir.empty() ? qmSettingsHost::MakeAbsoluteAppPath(name) : appDir + "/" + name;
    }
    wxSpellCheckEngineInterface* GetSpellCheckEngine() const override
    {
        // The interface's getter is const but has to return a pointer that can be changed, hence
        // the cast. The object stays a member of the host, so callers must not delete it or keep
        // it beyond the host's life.
        return const_cast<MySpellInterface*>(&engine);
    }
    pvDictionaryManager* GetDictionaryManager() const override
    {
        return const_cast<pvDictionaryManager*>(&dictionaries);
    }
    // A window to put pages in.
    wxWindow* Parent()
    {
        // Created at the first request, so tests that put up no page make no frame. It is not
        // shown here.
        if (!m_parent)
            m_parent = new wxFrame(nullptr, wxID_ANY, "pages");
        return m_parent;
    }

    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&settings); }
    wxString GetProductName() const override { return "Quillmere Test"; }
    wxArrayString GetDisplayLanguages() const override
    {
        wxArrayString languages;
        languages.Add("Deutsch");
        languages.Add("English (U.K.)");
        return languages;
    }
    void ApplyToolTipSetting() override { ++toolTipApplications; }
    void ShowHelpTopic(int topic, wxWindow*) override { helpTopics.push_back(topic); }
    void SetOutlineDocumentLimit(int limit) override { documentLimits.push_back(limit); }
    void SetPrintFontSize(int points) override { printSizes.push_back(points); }
    // Relies on the constructor having given the manager a store, since the pointer is not
    // checked.
    wxConfigBase& Store() { return *manager.GetConfig(); }

    // Declared before the settings, so it is built before them and destroyed after them.
    pmProjectManager manager;
    qmSettings settings;
    wxString settingsFile;
    wxString appDir;
    pvDictionaryManager dictionaries;
    MySpellInterface engine;
    int toolTipApplications = 0;
    std::vector<int> helpTopics;
    std::vector<int> documentLimits;
    std::vector<int> printSizes;

private:
    qmSettingsHost* m_previousSettingsHost = nullptr;
    qmPreferencesHost* m_previousPreferencesHost = nullptr;
    wxFrame* m_parent = nullptr;
};

// A main window as the pages see it: it counts each thing applied to it.
class qmPreferencesTestFrame : public wxFrame, public qmMainFrameInterface
{
public:
    explicit qmPreferencesTestFrame(bool hasToolBook = true) : wxFrame(nullptr, wxID_ANY, "main"), m_hasToolBook(hasToolBook)
    {
        // The constructor and destructor use the same key, so the frame is registered for exactly
        // as long as it exists.
        qmRegisterMainFrame(AsMainFrame(), this);
    }
    ~qmPreferencesTestFrame() override { qmUnregisterMainFrame(AsMainFrame()); }
    // This class does not derive from qmMainFrame. The pointer serves as a key for registration
    // and must not be dereferenced as a qmMainFrame.
    qmMainFrame* AsMainFrame() { return reinterpret_cast<qmMainFrame*>(this); }

    wxWindow* GetPlotweaveWindow() const override { return nullptr; }
    void SetPlotweaveWindows(wxWindow*, wxWindow*) override {}
    qmPlotweaveDocument* GetPlotweaveDocument() override { return nullptr; }
    wxDocManager* GetDocumentManager() const override { return nullptr; }
    wxMenu* GetEditMenu() const override { return nullptr; }
    bool IsPrimary() const override { return true; }
    void UpdateTitle() override {}
    void ShowFindReplaceDialog(wxWindow*, bool, int, wxRichTextCtrl*) override {}
    void CloseFindReplaceDialog() override {}
    bool CloseGlobalSearch() override { return true; }
    void RefreshGlobalSearchCategories() override {}
    void SetFullScreenMode(bool) override {}

    void ApplyEditorSettings() override { ++editorSettings; }
    void ApplyJournalFont() override { ++journalFonts; }
    void ApplyNotebookFont() override { ++notebookFonts; }
    void ApplyPlotweaveFonts() override { ++plotweaveFonts; }
    void CustomiseToolBars(const wxString& name, wxWindow* parent) override { customisations.push_back(name); }
    // Without a tool book the request is refused and not recorded, so an empty toolTabs can mean
    // either no call or a refused one.
    bool ShowToolTabs(bool useTabs) override
    {
        if (!m_hasToolBook)
            return false;
        toolTabs.push_back(useTabs);
        return true;
    }
    wxWindow* GetPinboardWindow() const override { return nullptr; }

    int editorSettings = 0;
    int journalFonts = 0;
    int notebookFonts = 0;
    int plotweaveFonts = 0;
    std::vector<wxString> customisations;
    std::vector<bool> toolTabs;

private:
    bool m_hasToolBook;
};
