#include "outline/importexport/importservices.h"
#include "foundation/kindcast.h"

#include "outline/editor/outlineexports.h"
#include "outline/importexport/exportwizard.h"
#include "outline/importexport/fdxexport.h"
#include "outline/importexport/fdximport.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/printselectionsdialog.h"
#include "outline/importexport/textimport.h"
#include "outline/importexport/textlines.h"
#include "outline/model/document.h"
#include "outline/editor/sheetcommands.h"
#include "outline/model/documentservices.h"

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/wfstream.h>

#include <memory>

namespace
{
// Below this many cards an export is over before a progress window would be seen.
const int kOutlineExportProgressCards = 200;

const long kImportServicesTextDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL | wxRESIZE_BORDER;

// The kind of a file that is no text at all, by its first bytes; empty for text or when it cannot be read.
wxString ImportServicesFileKind(const wxString& path)
{
    wxLogNull quiet;
    wxFileInputStream in(path);
    return in.IsOk() ? qmPeekNonTextDocument(in) : wxString();
}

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
        wxString message = wxString::Format(_("Sorry, %s could not be read as a Final Draft (FDX) screenplay."), path);
        // A file picked by mistake (a picture, an archive) is named by its kind.
        const wxString kind = ImportServicesFileKind(path);
        if (!kind.empty())
            message += wxS("\n\n") + wxString::Format(_("This file is %s."), kind);
        services.ShowMessage(message, services.GetAppTitle(), wxOK | wxICON_WARNING, parent);
        return false;
    }
    // A large project shows its progress and may be cancelled; a cancelled export writes nothing and
    // says nothing more.
    bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent, bool reset) override
    {
        std::unique_ptr<wxProgressDialog> progressDialog;
        bool cancelled = false;
        const auto progress = [&](int done, int total) {
            if (total < kOutlineExportProgressCards)
                return true;
            if (!progressDialog)
                progressDialog.reset(new wxProgressDialog(_("Final Draft Export"), _("Writing the screenplay..."),
                                                          total, parent,
                                                          wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE));
            if (!progressDialog->Update(done))
                cancelled = true;
            return !cancelled;
        };
        const bool written = ::ExportOutlineToFDX(path, document, parent, reset, progress);
        // The progress box goes before any message: one shown while it stood would open under it.
        progressDialog.reset();
        if (written)
            return true;
        if (!cancelled)
        {
            qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
            services.ShowMessage(
                wxString::Format(_("Sorry, %s could not be written as a Final Draft (FDX) screenplay."), path),
                services.GetAppTitle(), wxOK | wxICON_WARNING, parent);
        }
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
        auto* importPreset = qmDynamicCast<qmPlotweaveImportPreset>(preset);
        if (!importPreset || !document)
            return false;
        if (!::ImportTextToOutline(path, true, true, document, *importPreset, parent))
            return false;
        if (wxCommandProcessor* processor = document->GetCommandProcessor())
            processor->ClearCommands();
        return true;
    }
};

// The export wizard and the print selections dialog for the outline's commands; the base class hands
// everything else to the hooks added next.
class OutlineImportExportHooks : public qmOutlineExportHooks
{
public:
    bool RunExportWizard(qmPlotweaveDocument* document, wxWindow* parent) override
    {
        qmPlotweaveExportWizard wizard(document, false, parent ? wxGetTopLevelParent(parent) : nullptr,
                                       qmPlotweaveExportWizard::ID_EXPORT_WIZARD);
        wizard.Run();
        return true;
    }
    int ShowPrintSelectionsDialog(bool preview, qmPlotweaveDocument* document, qmPlotweaveComponentSelection& selection,
                                  wxString& templateName, wxWindow* parent, const wxString& title) override
    {
        qmPrintSelectionsDialog dialog;
        dialog.SetTemplateName(templateName);
        dialog.Create(preview, document, selection, parent, wxID_ANY, title);
        const int answer = dialog.ShowModal();
        if (answer == wxID_OK)
        {
            selection.Copy(dialog.GetSelection());
            templateName = dialog.GetTemplateName();
        }
        return answer;
    }
};

// The mail command: the wizard in mail mode.
bool OutlineImportExportMailProject(qmPlotweaveDocument* document, wxWindow* parent)
{
    qmPlotweaveExportWizard wizard(document, true, parent ? wxGetTopLevelParent(parent) : nullptr,
                                   qmPlotweaveExportWizard::ID_EXPORT_WIZARD);
    return wizard.Run();
}

OutlineImportExportServices g_outlineImportExportServices;
OutlineImportExportHooks g_outlineImportExportHooks;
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
        hooks.mailProject = &OutlineImportExportMailProject;
        qmAddOutlineExportHooks(&g_outlineImportExportHooks);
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
    if (hooks.mailProject == &OutlineImportExportMailProject)
        hooks.mailProject = g_outlineImportHooksBefore.mailProject;
    qmRemoveOutlineExportHooks(&g_outlineImportExportHooks);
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
