/*
 * Answers the outline document's requests to the application through a chain of added services. A
 * request enters at the services added first, and each base-class method passes it to the next
 * ones, so the code after that test runs only at the end of the chain. There the built-in
 * behaviour takes over, using wxWidgets for message boxes, settings and standard folders. Built-in
 * code that needs another service starts again at the front of the chain, so that overrides in
 * earlier services still take part.
 */
#include "outline/model/documentservices.h"

#include "foundation/files/paths.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "toolhost/hooklist.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace
{
// Stands outside the list and answers when nothing has been added, so callers get a usable object
// and need no null test.
qmPlotweaveDocumentServices g_builtInDocumentServices;

// The list is a local static, built on the first call, so services can be added from the
// initialisers of global objects in other source files without depending on the order in which
// those run.
qmHookList<qmPlotweaveDocumentServices>& DocumentServicesAdded()
{
    static qmHookList<qmPlotweaveDocumentServices> s_services;
    return s_services;
}

// Characters a project name loses on its way into a file name.
const wxString DocumentServicesNameStrip = "\"!$%^&*()_+={}[]:;@'~#<,>.?/|\\";
} // namespace

qmPlotweaveDocumentServices& qmGetPlotweaveDocumentServices()
{
    // Front gives null for an empty list, which is what selects the built-in services.
    qmPlotweaveDocumentServices* first = DocumentServicesAdded().Front();
    return first ? *first : g_builtInDocumentServices;
}

void qmAddPlotweaveDocumentServices(qmPlotweaveDocumentServices* services)
{
    DocumentServicesAdded().Add(services);
}

// The list keeps a pointer it does not own, so services have to be removed before their object is
// destroyed; otherwise the next request would reach a dead object.
void qmRemovePlotweaveDocumentServices(qmPlotweaveDocumentServices* services)
{
    DocumentServicesAdded().Remove(services);
}

qmPlotweaveDocumentServices* qmSetPlotweaveDocumentServices(qmPlotweaveDocumentServices* services)
{
    return DocumentServicesAdded().Replace(services);
}

// Looks up the object's own place in the list at every call instead of storing a link, so adding
// or removing services takes effect at the next request.
qmPlotweaveDocumentServices* qmPlotweaveDocumentServices::NextServices() const
{
    return DocumentServicesAdded().After(this);
}

wxString qmPlotweaveDocumentServices::GetAppTitle() const
{
    // The same test opens each base-class method: while there are later services they give the
    // whole answer, and the built-in part is skipped.
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->GetAppTitle();
    // There is no application object in a program that never created one, so the fixed title
    // stands in.
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app ? app->GetAppDisplayName() : wxString("Quillmere");
}

wxString qmPlotweaveDocumentServices::GetUserDataDir() const
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->GetUserDataDir();
    // The program's own data folder (made when missing), where its other files live too.
    return ::GetUserDataDir();
}

// The path is only chosen here and no file is created, so two calls in a row with the same name
// give the same path until something is saved under it.
wxString qmPlotweaveDocumentServices::MakeNewProjectFilename(const wxString& projectName) const
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->MakeNewProjectFilename(projectName);
    // The folder set by the user wins; an empty setting falls back to the system's documents
    // folder.
    wxString folder = qmGetPlotweaveServices().ReadSettingString("Misc/DocumentDir", wxEmptyString);
    if (folder.empty())
        folder = wxStandardPaths::Get().GetDocumentsDir();
    wxString name;
    // Drops the characters listed above and keeps the rest in order, blanks included: "Who? Me!"
    // becomes "Who Me".
    for (wxUniChar ch : projectName)
        if (DocumentServicesNameStrip.Find(ch) == wxNOT_FOUND)
            name += ch;
    wxString path = wxJoinPath(folder, name + ".pvk");
    // The plain name is tried first and the number starts at 1: with "Who Me.pvk" and "Who
    // Me1.pvk" on disk the result is "Who Me2.pvk".
    for (int n = 1; wxFileExists(path); n++)
        path = wxJoinPath(folder, wxString::Format("%s%d.pvk", name, n));
    // Goes to the front of the chain and not to this object, so that services overriding
    // WriteSettingString get this setting too, although the request for the name has already
    // passed them.
    qmGetPlotweaveDocumentServices().WriteSettingString("Files/LastFile", path);
    return path;
}

void qmPlotweaveDocumentServices::WriteSettingString(const wxString& key, const wxString& value)
{
    // Returning the call's void result ends the method here, so the value is not written a second
    // time by the built-in part below.
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->WriteSettingString(key, value);
    // A key the settings object holds goes into it: its save at exit writes every such key, and would put
    // its own old value over one written to the store beneath it. The tools' own keys go to the store.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings(); settings && settings->WriteKeyedString(key, value))
        return;
    // Get(false) returns the present config without creating one; when there is none, the value is
    // dropped silently.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(key, value);
}

// The two entries form a pair, the autosave file and the document it belongs to, and are written
// or deleted together. The tool name is appended to both keys, so each tool has its own pair: for
// "Cards" they are "Files/AutoSaveFileCards" and "Files/AutoSaveForCards".
void qmPlotweaveDocumentServices::SetAutoSaveRecord(bool clear, const wxString& autoSavePath,
                                                    const wxString& documentPath, const wxString& toolName)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->SetAutoSaveRecord(clear, autoSavePath, documentPath, toolName);
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    // The two paths are ignored when clearing; only the tool name matters then.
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
    // Flushed after a removal as well, so that a cleared record does not reappear if the program
    // ends abruptly.
    config->Flush();
}

int qmPlotweaveDocumentServices::ShowMessage(const wxString& message, const wxString& caption, long style,
                                             wxWindow* parent)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ShowMessage(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

bool qmPlotweaveDocumentServices::RunNewProjectWizard(qmPlotweaveDocument* document, wxWindow* parent)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->RunNewProjectWizard(document, parent);
    // True counts as accepted, so a program without the wizard carries on with the document as it
    // is.
    return true;
}

bool qmPlotweaveDocumentServices::ShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                                            wxWindow* parent, const wxString& title)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ShowSheetPropertiesDialog(document, sheet, parent, title);
    return true;
}

// Level numbers count from 0 at the top. For 1, "Chapter" takes level 0 and "Scene" level 1; for
// any other value "Scene" is the only level and takes 0. The definition is built in a local object
// and copied into the caller's at the end.
void qmPlotweaveDocumentServices::GetStandardStructureDefinition(int which, qmStructureDefinition& definition) const
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->GetStandardStructureDefinition(which, definition);
    // Without the application's structure templates (a tool or a test that reads projects on its own),
    // the same two built-in definitions the templates hold: "Scene", and "Chapter/Scene" for 1.
    qmStructureDefinition standard(which == 1 ? "Chapter/Scene" : "Scene", wxEmptyString);
    if (which == 1)
        standard.InsertLevel(new qmLevelDefinition(0, "Chapter", qmLEVEL_FORMAT_ARABIC));
    standard.InsertLevel(new qmLevelDefinition(which == 1 ? 1 : 0, "Scene", qmLEVEL_FORMAT_ARABIC));
    definition.Copy(standard);
}

bool qmPlotweaveDocumentServices::ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document,
                                                     wxWindow* parent)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ImportFDXToOutline(path, document, parent);
    // Title and message are both requested from the front of the chain, so services that replace
    // the message box or the caption are used even though none of them converts the file.
    qmGetPlotweaveDocumentServices().ShowMessage(
        wxString::Format(_("Sorry, %s cannot be opened:\nthis version of Quillmere cannot read Final Draft "
                           "(FDX) files yet."),
                         path),
        qmGetPlotweaveDocumentServices().GetAppTitle(), wxOK | wxICON_WARNING, parent);
    return false;
}

bool qmPlotweaveDocumentServices::ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document,
                                                     wxWindow* parent, bool reset)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ExportOutlineToFDX(path, document, parent, reset);
    // Reported through the front of the chain, as for the import; neither the document nor the
    // reset flag is touched.
    qmGetPlotweaveDocumentServices().ShowMessage(
        wxString::Format(_("Sorry, the project was not saved as %s:\nthis version of Quillmere cannot write "
                           "Final Draft (FDX) files yet."),
                         path),
        qmGetPlotweaveDocumentServices().GetAppTitle(), wxOK | wxICON_WARNING, parent);
    return false;
}

// Picks the target in three steps: the services given to SetNext, then those following in the
// list, then the built-in ones. The overrides in the class call through this without a test, so it
// must return an object in every case. Services must not lead back to themselves through SetNext,
// since a request would then circle without end.
qmPlotweaveDocumentServices& qmPlotweaveForwardingDocumentServices::Next() const
{
    if (m_next)
        return *m_next;
    qmPlotweaveDocumentServices* next = NextServices();
    return next ? *next : g_builtInDocumentServices;
}

// At the end of the chain nothing happens: this request and the three after it concern the
// application's windows, fonts and lists, and the model works on without them.
void qmPlotweaveDocumentServices::AddToFavourites(const wxString& path)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        next->AddToFavourites(path);
}

void qmPlotweaveDocumentServices::ApplyPlotweaveFonts(qmPlotweaveDocument* document)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        next->ApplyPlotweaveFonts(document);
}

void qmPlotweaveDocumentServices::CommitAllEdits(qmPlotweaveDocument* document)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        next->CommitAllEdits(document);
}

void qmPlotweaveDocumentServices::SetViewCurrentLevel(qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        next->SetViewCurrentLevel(document, level);
}

// Null is an ordinary answer meaning that no preset applies, so callers have to test for it.
wxObject* qmPlotweaveDocumentServices::FindAutomaticImportPreset(const wxString& path) const
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->FindAutomaticImportPreset(path);
    return nullptr;
}

wxObject* qmPlotweaveDocumentServices::ChooseImportPreset(const wxString& path, wxWindow* parent)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ChooseImportPreset(path, parent);
    return nullptr;
}

bool qmPlotweaveDocumentServices::ImportTextToOutline(const wxString& path, qmPlotweaveDocument* document,
                                                      wxObject* preset, wxWindow* parent)
{
    if (qmPlotweaveDocumentServices* next = NextServices())
        return next->ImportTextToOutline(path, document, preset, parent);
    // Fails without a message, unlike the Final Draft conversions.
    return false;
}
