#include "outline/importexport/importservices.h"

#include "outline/importexport/fdximport.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/textimport.h"
#include "outline/model/document.h"
#include "outline/editor/sheetcommands.h"
#include "outline/model/documentservices.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <memory>

namespace
{
const long kImportServicesTextDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL | wxRESIZE_BORDER;

qmPlotweaveViewCommandHooks::ImportChoice ImportServicesChooseImport(wxWindow* parent)
{
    qmPlotweaveImportChoiceDialog dialog(parent, qmPlotweaveImportChoiceDialog::ID_DIALOG, _("Plotweave Import"),
                                         wxDefaultPosition, wxSize(400, 300),
                                         wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return qmPlotweaveViewCommandHooks::IMPORT_CANCELLED;
    return dialog.GetFromOutlineFile() ? qmPlotweaveViewCommandHooks::IMPORT_OUTLINE_PROJECT
                                       : qmPlotweaveViewCommandHooks::IMPORT_TEXT_FILE;
}

bool ImportServicesImportTextFile(qmPlotweaveDocument* document, wxWindow* parent)
{
    qmPlotweaveImportDialog dialog;
    dialog.SetShowImportToRow(document != nullptr);
    dialog.Create(parent, qmPlotweaveImportDialog::ID_DIALOG, _("Plotweave Text File Import"), wxDefaultPosition,
                  wxSize(400, 300), kImportServicesTextDialogStyle);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetSelectedPreset())
        return false;
    const wxString path = dialog.GetFilename();
    if (document && dialog.GetIntoThisProject())
        return ImportTextToOutline(path, true, false, document, *dialog.GetSelectedPreset(), parent);
    // A new project replaces the open one, whose view asked for this import: the import runs once the
    // view's command has returned, with a copy of the preset in case the list changes meanwhile.
    const qmPlotweaveImportPreset preset(*dialog.GetSelectedPreset());
    wxWindow* topWindow = parent ? wxGetTopLevelParent(parent) : nullptr;
    wxTheApp->CallAfter([path, preset, topWindow]() { ImportTextToOutline(path, false, false, nullptr, preset, topWindow); });
    return true;
}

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
    wxObject* ChooseImportPreset(const wxString& path, wxWindow* parent) override
    {
        qmPlotweaveImportDialog dialog;
        dialog.SetFilename(path);
        dialog.SetShowFileRow(false);
        dialog.SetShowImportToRow(false);
        dialog.Create(parent, qmPlotweaveImportDialog::ID_DIALOG, _("Plotweave Text File Import"), wxDefaultPosition,
                      wxSize(400, 300), kImportServicesTextDialogStyle);
        return dialog.ShowModal() == wxID_OK ? dialog.GetSelectedPreset() : nullptr;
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
qmPlotweaveViewCommandHooks g_outlineImportHooksBefore;
} // namespace

void qmInstallOutlineImportExport(bool install)
{
    if (install)
    {
        if (g_outlineImportExportInstalled)
            return;
        qmAddPlotweaveDocumentServices(&g_outlineImportExportServices);
        qmPlotweaveViewCommandHooks& hooks = qmGetPlotweaveViewCommandHooks();
        g_outlineImportHooksBefore = hooks;
        hooks.chooseImport = &ImportServicesChooseImport;
        hooks.importTextFile = &ImportServicesImportTextFile;
        g_outlineImportExportInstalled = true;
        return;
    }
    if (!g_outlineImportExportInstalled)
        return;
    qmPlotweaveViewCommandHooks& hooks = qmGetPlotweaveViewCommandHooks();
    if (hooks.chooseImport == &ImportServicesChooseImport)
        hooks.chooseImport = g_outlineImportHooksBefore.chooseImport;
    if (hooks.importTextFile == &ImportServicesImportTextFile)
        hooks.importTextFile = g_outlineImportHooksBefore.importTextFile;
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
