#include "scrapbook/scrapbookinstall.h"

#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "toolhost/tooldocuments.h"

#include <wx/filename.h>

namespace
{
class ScrapbookDocumentHandler : public qmToolDocumentHandler
{
public:
    bool ClaimsDocumentKind(int kind) const override { return kind == qmDOCUMENT_KIND_SCRAPBOOK; }

    bool OpenToolDocument(int, const wxString& path) override
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (!manager)
            return false;
        return manager->IsProjectOpen(path) || manager->OpenProject(path, false) != nullptr;
    }

    bool CloseToolDocument(int) override
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        return manager && manager->CloseAllProjects();
    }

    bool CreateToolDocument(int, const wxString& path) override
    {
        qmModule* module = qmModule::Get();
        return module && module->CreateScrapbookFile(path, wxFileName(path).GetName(), wxEmptyString);
    }

    bool RecoverAutoSavedDocument(int) override
    {
        qmModule* module = qmModule::Get();
        if (!module)
            return false;
        // The start-up's scrapbook steps: the editors' look first, then the recovery offer.
        module->ApplyEditorLook();
        return module->RecoverAutoSave(wxT("Scrapbook"));
    }

    void CheckAutoSave(int) override
    {
        if (qmModule* module = qmModule::Get())
            module->AutoSaveIfDue();
    }
};

ScrapbookDocumentHandler g_scrapbookDocumentHandler;
} // namespace

void qmInstallScrapbook(bool install)
{
    // Naming the module's class here keeps its object file, and so its registration, in the program.
    static wxClassInfo* const s_moduleClass = wxCLASSINFO(qmModule);
    (void)s_moduleClass;
    if (install)
        qmAddToolDocumentHandler(&g_scrapbookDocumentHandler);
    else
        qmRemoveToolDocumentHandler(&g_scrapbookDocumentHandler);
}
