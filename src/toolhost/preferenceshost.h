// How the preferences dialog joins the program, besides its runner (qmSetPreferencesDialogRunner,
// toolhost/settings.h): the pages that libraries above the preferences add by title, and what the pages
// need of the running application (its name, its display languages, tool tips, help and the outline
// document limit).
//
// Contract: a tool that brings a page registers its maker under the page's untranslated title before
// the dialog opens; the dialog shows an empty page of that title where no maker is
// registered. The application installs its host (qmSetPreferencesHost); the built-in host answers with
// the product name, the one built-in language, and the application services where the program has them.
// Everything here runs on the user-interface thread.
#pragma once

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

class pvDictionaryManager;
class wxSpellCheckEngineInterface;
class wxWindow;

// A page of the preferences dialog, made as a child of the dialog's page book with the page's id.
using qmPreferencesPageMaker = wxWindow* (*)(wxWindow* parent, wxWindowID id);
// The title is the untranslated page title ("Desktop", "Pinboards" ...). Registering a title again
// replaces its maker; a null maker removes it.
void qmRegisterPreferencesPage(const wxString& title, qmPreferencesPageMaker maker);
// The maker registered under the title, or null.
qmPreferencesPageMaker qmFindPreferencesPageMaker(const wxString& title);

class qmPreferencesHost
{
public:
    virtual ~qmPreferencesHost() = default;

    // The caption of the restart notices.
    virtual wxString GetProductName() const;
    // The sorted names of the installed display languages, always with "English (U.K.)".
    virtual wxArrayString GetDisplayLanguages() const;
    // The tool-tip setting reaches the controls library's own switches.
    virtual void ApplyToolTipSetting() {}
    // Shows the help topic from the window (a dialog goes through the dialog help controller).
    virtual void ShowHelpTopic(int topic, wxWindow* window);
    // How many outline documents may be open at once.
    virtual void SetOutlineDocumentLimit(int limit);
    // The standard text size of printed HTML (the application's printing object, platform faces).
    virtual void SetPrintFontSize(int points);
    // The application's spell-check engine and its installed dictionaries; none in the built-in host.
    virtual wxSpellCheckEngineInterface* GetSpellCheckEngine() const { return nullptr; }
    virtual pvDictionaryManager* GetDictionaryManager() const { return nullptr; }
};

// The installed host (the built-in one when none is installed).
qmPreferencesHost& qmGetPreferencesHost();
// Installs a host, not owned; null restores the built-in one. Returns the previous installation.
qmPreferencesHost* qmSetPreferencesHost(qmPreferencesHost* host);
