#include "outline/importexport/importservices.h"

#include "outline/importexport/fdximport.h"
#include "outline/importexport/importpresets.h"
#include "outline/model/documentservices.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <memory>

namespace
{
class OutlineImportExportServices : public qmPlotweaveForwardingDocumentServices
{
public:
    // The document adds nothing to a failed conversion: the writer learns of it here.
    bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent) override
    {
        if (::ImportFDXToOutline(path, document, parent))
            return true;
        ShowMessage(wxString::Format(_("Sorry, %s could not be read as a Final Draft (FDX) screenplay."), path),
                    GetAppTitle(), wxOK | wxICON_WARNING, parent);
        return false;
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
