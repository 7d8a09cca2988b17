/*
 * Weighs each clipboard change by the time since the one before. The first change arms a flag and
 * starts the watch. A later one inside the window pastes and disarms; any other restarts the watch
 * and stays armed.
 */
#include "app/autopaste.h"

#include "app/quillmereapp.h"
#include "toolhost/accessors.h"
#include "toolhost/toolhost.h"
#include "projects/projectmanager.h"

#include <wx/frame.h>
#include <wx/datetime.h>

bool qmClipboardViewer::sm_armed = false;

bool qmClipboardViewer::PasteOnDoubleCopy()
{
    if (!sm_armed)
    {
        sm_armed = true;
        RestartStopWatch();
        return false;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const long elapsed = ElapsedSinceLastChange();
    const long interval = manager ? manager->GetLongSetting(wxT("General/DoubleCopyInterval"), 300) : 300;
    const bool autoPaste = manager && manager->GetBoolSetting(wxT("General/UseAutoPaste"), false);
    // The upper bound is exclusive: with 300, a gap of 299 ms goes on and 300 does not.
    if (!autoPaste || interval == 0 || elapsed >= interval)
    {
        RestartStopWatch();
        return false;
    }
    // Two changes this close together come from one copy.
    if (elapsed <= 100)
    {
        RestartStopWatch();
        return false;
    }
    const bool pasted = PasteIntoScrapbook();
    // Disarms even if the paste failed, so the next copy starts afresh: changes at 0, 200 and 400
    // ms try one paste, at 200.
    sm_armed = false;
    return pasted;
}

bool qmClipboardViewer::PasteIntoScrapbook()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmMultiDocumentContainerWindow* container = manager ? manager->GetContainerWindow(manager->GetFrame()) : nullptr;
    if (!container || !manager->CanCreateFromClipboard())
        return false;
    if (manager->GetBoolSetting(wxT("General/GroupAutoPaste"), false))
    {
        const wxString folder = _("Auto-paste") + wxT(" ") + Now().Format();
        qmQuillmereApp* app = qmFindQuillmereApp();
        if (app)
            app->GetToolHost().SelectOrCreateScrapbookFolder(folder);
    }
    return manager->CreateFromClipboard(container) != nullptr;
}
