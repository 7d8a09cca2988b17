#include "outline/model/documentservices.h"

#include "foundation/files/paths.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace
{
qmPlotweaveDocumentServices g_builtInDocumentServices;
qmPlotweaveDocumentServices* g_documentServices = nullptr;

// Characters a project name loses on its way into a file name.
const wxString DocumentServicesNameStrip = "\"!$%^&*()_+={}[]:;@'~#<,>.?/|\\";
} // namespace

qmPlotweaveDocumentServices& qmGetPlotweaveDocumentServices()
{
    return g_documentServices ? *g_documentServices : g_builtInDocumentServices;
}

qmPlotweaveDocumentServices* qmSetPlotweaveDocumentServices(qmPlotweaveDocumentServices* services)
{
    qmPlotweaveDocumentServices* previous = g_documentServices;
    g_documentServices = services;
    return previous;
}

wxString qmPlotweaveDocumentServices::GetAppTitle() const
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app ? app->GetAppDisplayName() : wxString("Quillmere");
}

wxString qmPlotweaveDocumentServices::GetUserDataDir() const
{
    return wxStandardPaths::Get().GetUserDataDir();
}

wxString qmPlotweaveDocumentServices::MakeNewProjectFilename(const wxString& projectName) const
{
    wxString folder = qmGetPlotweaveServices().ReadSettingString("Misc/DocumentDir", wxEmptyString);
    if (folder.empty())
        folder = wxStandardPaths::Get().GetDocumentsDir();
    wxString name;
    for (wxUniChar ch : projectName)
        if (DocumentServicesNameStrip.Find(ch) == wxNOT_FOUND)
            name += ch;
    wxString path = wxJoinPath(folder, name + ".pvk");
    for (int n = 1; wxFileExists(path); n++)
        path = wxJoinPath(folder, wxString::Format("%s%d.pvk", name, n));
    const_cast<qmPlotweaveDocumentServices*>(this)->WriteSettingString("Files/LastFile", path);
    return path;
}

void qmPlotweaveDocumentServices::WriteSettingString(const wxString& key, const wxString& value)
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(key, value);
}

void qmPlotweaveDocumentServices::SetAutoSaveRecord(bool clear, const wxString& autoSavePath,
                                                    const wxString& documentPath, const wxString& toolName)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    if (clear)
    {
        config->DeleteEntry("Files/AutoSaveFile" + toolName);
        config->DeleteEntry("Files/AutoSaveFor" + toolName);
    }
    else
    {
        config->Write("Files/AutoSaveFile" + toolName, autoSavePath);
        config->Write("Files/AutoSaveFor" + toolName, documentPath);
    }
    config->Flush();
}

int qmPlotweaveDocumentServices::ShowMessage(const wxString& message, const wxString& caption, long style,
                                             wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

bool qmPlotweaveDocumentServices::RunNewProjectWizard(qmPlotweaveDocument*, wxWindow*)
{
    return true;
}

bool qmPlotweaveDocumentServices::ShowSheetPropertiesDialog(qmPlotweaveDocument*, qmPlotweaveSheet*, wxWindow*,
                                                            const wxString&)
{
    return true;
}

void qmPlotweaveDocumentServices::GetStandardStructureDefinition(int which, qmStructureDefinition& definition) const
{
    qmStructureDefinition standard(which == 1 ? "Acts and scenes" : "Scenes", wxEmptyString);
    if (which == 1)
        standard.InsertLevel(new qmLevelDefinition(0, "Act", 0x101));
    standard.InsertLevel(new qmLevelDefinition(which == 1 ? 1 : 0, "Scene", 0x101));
    definition.Copy(standard);
}

bool qmPlotweaveDocumentServices::ImportFDXToOutline(const wxString& path, qmPlotweaveDocument*, wxWindow* parent)
{
    ShowMessage(wxString::Format(_("Sorry, %s cannot be opened:\nthis version of Quillmere cannot read Final Draft "
                                   "(FDX) files yet."),
                                 path),
                GetAppTitle(), wxOK | wxICON_WARNING, parent);
    return false;
}

bool qmPlotweaveDocumentServices::ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument*, wxWindow* parent)
{
    ShowMessage(wxString::Format(_("Sorry, the project was not saved as %s:\nthis version of Quillmere cannot write "
                                   "Final Draft (FDX) files yet."),
                                 path),
                GetAppTitle(), wxOK | wxICON_WARNING, parent);
    return false;
}

qmPlotweaveDocumentServices& qmPlotweaveForwardingDocumentServices::Next() const
{
    return m_next ? *m_next : g_builtInDocumentServices;
}
