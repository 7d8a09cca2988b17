/*
 * Routes each main window service to the first added handler that offers it. Handlers are kept as
 * plain pointers in one list shared by the functions at the end; a single dispatcher, itself a
 * qmMainWindowServiceHooks, is what qmGetMainWindowServiceHooks hands out. For each call it
 * searches the list anew through the Has... questions, so adding or removing a handler takes
 * effect at the next call. Where no handler has the service, the dispatcher answers with null,
 * false or nothing.
 */
#include "toolhost/servicehooks.h"

#include "toolhost/hooklist.h"

namespace
{
qmHookList<qmMainWindowServiceHooks>& ServiceHooksInstalled()
{
    // Built on the first call, so a part may add its handler while other statics are still being
    // initialised.
    static qmHookList<qmMainWindowServiceHooks> s_handlers;
    return s_handlers;
}

// Asks the added handlers: each service comes from the first handler that has it.
class ServiceHooksDispatch : public qmMainWindowServiceHooks
{
public:
    // The same search that answers here also picks the handler for the create call below.
    bool HasBackupManager() override { return BackupManager() != nullptr; }
    wxWindow* CreateBackupManager(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                                  long style) override
    {
        // Searched again rather than remembered from HasBackupManager, since the handler may have
        // been removed in between; the result is then null.
        qmMainWindowServiceHooks* hooks = BackupManager();
        return hooks ? hooks->CreateBackupManager(parent, id, title, size, style) : nullptr;
    }
    bool HasMobilePreferences() override { return MobilePreferences() != nullptr; }
    void ShowMobilePreferences(wxWindow* parent, int id, const wxString& title, const wxSize& size,
                               long style) override
    {
        if (qmMainWindowServiceHooks* hooks = MobilePreferences())
            hooks->ShowMobilePreferences(parent, id, title, size, style);
    }
    bool HasUpdateCheck() override { return UpdateCheck() != nullptr; }
    bool CheckForUpdate(wxWindow* parent) override
    {
        qmMainWindowServiceHooks* hooks = UpdateCheck();
        return hooks && hooks->CheckForUpdate(parent);
    }
    bool DownloadUpdate(wxWindow* parent, wxString& installerPath) override
    {
        qmMainWindowServiceHooks* hooks = UpdateCheck();
        return hooks && hooks->DownloadUpdate(parent, installerPath);
    }
    bool HasSlideshow() override { return Slideshow() != nullptr; }
    wxWindow* CreateSlideshow(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                              long style) override
    {
        qmMainWindowServiceHooks* hooks = Slideshow();
        return hooks ? hooks->CreateSlideshow(parent, title, pos, size, style) : nullptr;
    }
    void RunSlideshow(wxWindow* browser) override
    {
        if (qmMainWindowServiceHooks* hooks = Slideshow())
            hooks->RunSlideshow(browser);
    }

private:
    static qmMainWindowServiceHooks* BackupManager()
    {
        return ServiceHooksInstalled().First([](qmMainWindowServiceHooks& h) { return h.HasBackupManager(); });
    }
    static qmMainWindowServiceHooks* MobilePreferences()
    {
        return ServiceHooksInstalled().First([](qmMainWindowServiceHooks& h) { return h.HasMobilePreferences(); });
    }
    static qmMainWindowServiceHooks* UpdateCheck()
    {
        return ServiceHooksInstalled().First([](qmMainWindowServiceHooks& h) { return h.HasUpdateCheck(); });
    }
    static qmMainWindowServiceHooks* Slideshow()
    {
        return ServiceHooksInstalled().First([](qmMainWindowServiceHooks& h) { return h.HasSlideshow(); });
    }
};
} // namespace

void qmAddMainWindowServiceHooks(qmMainWindowServiceHooks* hooks)
{
    ServiceHooksInstalled().Add(hooks);
}

void qmRemoveMainWindowServiceHooks(qmMainWindowServiceHooks* hooks)
{
    ServiceHooksInstalled().Remove(hooks);
}

void qmSetMainWindowServiceHooks(qmMainWindowServiceHooks* hooks)
{
    // A copy, because each Remove changes the list that is being emptied.
    const std::vector<qmMainWindowServiceHooks*> added = ServiceHooksInstalled().GetHandlers();
    for (qmMainWindowServiceHooks* h : added)
        ServiceHooksInstalled().Remove(h);
    ServiceHooksInstalled().Add(hooks);
}

qmMainWindowServiceHooks& qmGetMainWindowServiceHooks()
{
    // Holds no state of its own, so one object serves all callers and the reference stays good
    // while handlers come and go.
    static ServiceHooksDispatch s_dispatch;
    return s_dispatch;
}
