#include "desktop/desktopinstall.h"

#include "desktop/home/bookshelfinstall.h"
#include "desktop/home/webbrowser.h"
#include "desktop/tool.h"
#include "desktop/toolsmenu.h"
#include "toolhost/toolhooks.h"

#include <vector>

namespace
{
class DesktopToolWindowHooks : public qmToolWindowHooks
{
public:
    void AppendToolsMenu(qmMainFrame* /*frame*/, wxMenu* toolsMenu) override
    {
        // The writer's own tools join the list once the desktop board holds them.
        qmAppendToolsMenuEntries(toolsMenu, std::vector<const qmTool*>());
    }
};

DesktopToolWindowHooks g_desktopToolWindowHooks;
} // namespace

void qmInstallDesktop(bool install)
{
    if (install)
        qmAddToolWindowHooks(&g_desktopToolWindowHooks);
    else
        qmRemoveToolWindowHooks(&g_desktopToolWindowHooks);
    qmInstallBookshelf(install);
    qmInstallWebTool(install);
}
