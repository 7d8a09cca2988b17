#include "outline/importexport/importservices.h"

#include "outline/importexport/fdximport.h"
#include "outline/importexport/importpresets.h"
#include "outline/model/documentservices.h"

#include <memory>

namespace
{
class OutlineImportExportServices : public qmPlotweaveForwardingDocumentServices
{
public:
    bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent) override
    {
        return ::ImportFDXToOutline(path, document, parent);
    }
    wxObject* FindAutomaticImportPreset(const wxString& path) const override
    {
        return qmGetPlotweaveImportPresets().FindPresetForFile(path);
    }
};

OutlineImportExportServices g_outlineImportExportServices;
std::unique_ptr<qmPlotweaveImportPresets> g_outlineImportPresets;
bool g_outlineImportExportInstalled = false;
} // namespace

void qmInstallOutlineImportExport(bool install)
{
    if (install)
    {
        if (g_outlineImportExportInstalled)
            return;
        g_outlineImportExportServices.SetNext(qmSetPlotweaveDocumentServices(&g_outlineImportExportServices));
        g_outlineImportExportInstalled = true;
        return;
    }
    if (!g_outlineImportExportInstalled)
        return;
    // Only when nothing was put over these services since; otherwise that installation keeps its own next.
    if (&qmGetPlotweaveDocumentServices() == &g_outlineImportExportServices)
        qmSetPlotweaveDocumentServices(g_outlineImportExportServices.GetNext());
    g_outlineImportExportServices.SetNext(nullptr);
    g_outlineImportExportInstalled = false;
    g_outlineImportPresets.reset();
}

qmPlotweaveImportPresets& qmGetPlotweaveImportPresets()
{
    if (!g_outlineImportPresets)
    {
        g_outlineImportPresets.reset(new qmPlotweaveImportPresets);
        g_outlineImportPresets->Load();
    }
    return *g_outlineImportPresets;
}
