/*
 * Finds the services by a run-time cast of the application object.
 */
#include "toolhost/applicationservices.h"

#include <wx/app.h>

qmApplicationServices* qmFindApplicationServices()
{
    return dynamic_cast<qmApplicationServices*>(wxApp::GetInstance());
}
