// What the main window's commands need of program parts that are not tools: the backup manager over
// the file sets, the external-drive (mobile) preferences, the update check and the scrapbook's
// slideshow. Each part adds its handler (qmAddMainWindowServiceHooks) and removes it before destroying
// it; every service goes to the first added handler that has it (HasBackupManager, ...), so the parts
// install side by side. Without one the defaults answer "absent" and the main window greys the command
// instead of ignoring a click.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

class qmMainWindowServiceHooks
{
public:
    virtual ~qmMainWindowServiceHooks() = default;

    // The modeless backup manager over the application's file sets, created (not shown) with these
    // arguments; null while the file sets are absent.
    virtual bool HasBackupManager() { return false; }
    virtual wxWindow* CreateBackupManager(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                                          long style)
    {
        return nullptr;
    }

    // The external-drive preferences, shown modally; nothing while absent.
    virtual bool HasMobilePreferences() { return false; }
    virtual void ShowMobilePreferences(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                                       long style)
    {
    }

    // The update check: true when a newer version is available and the writer chose to download it;
    // then the hand-over, which tells the writer where the package is. Nothing downloaded is ever run by
    // the program, so the hand-over answers false and no installer path is recorded. Both false while
    // absent.
    virtual bool HasUpdateCheck() { return false; }
    virtual bool CheckForUpdate(wxWindow* parent) { return false; }
    virtual bool DownloadUpdate(wxWindow* parent, wxString& installerPath) { return false; }

    // The slideshow of the current scrapbook: a picture browser frame created with these arguments,
    // then started (its list loaded, the first picture shown) and run in its own modal loop until the
    // writer closes it. Null while absent; RunSlideshow destroys nothing.
    virtual bool HasSlideshow() { return false; }
    virtual wxWindow* CreateSlideshow(wxWindow* parent, const wxString& title, const wxPoint& pos,
                                      const wxSize& size, long style)
    {
        return nullptr;
    }
    virtual void RunSlideshow(wxWindow* browser) {}
};

// Adds a handler (not owned; adding it twice keeps one entry); removing one leaves the others.
void qmAddMainWindowServiceHooks(qmMainWindowServiceHooks* hooks);
void qmRemoveMainWindowServiceHooks(qmMainWindowServiceHooks* hooks);
// Makes the handler the only one (null: none).
void qmSetMainWindowServiceHooks(qmMainWindowServiceHooks* hooks);
// The services of every added handler, each from the first that has it; "absent" where none has it.
qmMainWindowServiceHooks& qmGetMainWindowServiceHooks();
