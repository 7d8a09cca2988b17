#include "outline/structure/structurehelp.h"

#include "foundation/files/paths.h"
#include "outline/model/services.h"
#include "recorddb/columneditorpanel.h"

#include <wx/filename.h>

namespace
{
qmStructureHelpHandler* g_structureHelpHandler = nullptr;
}

wxString qmGetStructureDataFilePath(const wxString& fileName)
{
    wxString folder;
    wxGetUserDataFolder(folder);
    return wxFileName(folder, fileName).GetFullPath();
}

qmStructureHelpHandler* qmSetStructureHelpHandler(qmStructureHelpHandler* handler)
{
    qmStructureHelpHandler* previous = g_structureHelpHandler;
    g_structureHelpHandler = handler;
    return previous;
}

void qmShowStructureHelpTopic(int topic, wxWindow* window)
{
    if (g_structureHelpHandler)
        g_structureHelpHandler->ShowHelpTopic(topic, window);
}

bool qmStructureUseToolTips()
{
    return qmGetPlotweaveServices().ReadSettingBool("Misc/ShowToolTips", true);
}

void qmSetStructureControlHelp(wxWindow* control, const wxString& help)
{
    wbSetControlHelp(control, help, qmStructureUseToolTips());
}
