#include "outline/importexport/importservices.h"

#include "outline/importexport/fdximport.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/textimport.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"

#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <memory>

namespace
{
class OutlineImportExportServices : public qmPlotweaveDocumentServices
{
public:
    // The document adds nothing to a failed conversion: the writer learns of it here.
    bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent) override
    {
        bool cancelled = false;
        if (::ImportFDXToOutline(path, document, parent, &cancelled))
            return true;
        if (cancelled)
            return false;
        // The message goes to whichever services answer messages, which may be added before these.
        qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
        services.ShowMessage(
            wxString::Format(_("Sorry, %s could not be read as a Final Draft (FDX) screenplay."), path),
            services.GetAppTitle(), wxOK | wxICON_WARNING, parent);
        return false;
    }
    wxObject* FindAutomaticImportPreset(const wxString& path) const override
    {
        return qmGetPlotweaveImportPresets().FindPresetForFile(path);
    }
    // The document is one being opened from the text: the cards go to its first sheet, and nothing of
    // the import is left to undo, since undoing it would only empty the project just opened.
    bool ImportTextToOutline(const wxString& path, qmPlotweaveDocument* document, wxObject* preset,
                             wxWindow* parent) override
    {
        auto* importPreset = wxDynamicCast(preset, qmPlotweaveImportPreset);
        if (!importPreset || !document)
            return false;
        if (!::ImportTextToOutline(path, true, true, document, *importPreset, parent))
            return false;
        if (wxCommandProcessor* processor = document->GetCommandProcessor())
            processor->ClearCommands();
        return true;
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
        qmAddPlotweaveDocumentServices(&g_outlineImportExportServices);
        g_outlineImportExportInstalled = true;
        return;
    }
    if (!g_outlineImportExportInstalled)
        return;
    qmRemovePlotweaveDocumentServices(&g_outlineImportExportServices);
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
