/*
 * Turns module classes into running modules, and template descriptions into documents and views.
 * Registrars in the modules' own source files fill a table of class infos, RegisterModules makes
 * one object per usable entry and AddModule places it in the shared list by priority.
 * InitializeModules then starts the modules in that order, and CleanUpModules ends and deletes
 * them, so the calls belong in that sequence. The document templates create their objects through
 * the toolkit's run-time class information and answer null when a class cannot be created or is of
 * the wrong kind.
 */
#include "projects/module.h"
#include "foundation/kindcast.h"

#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/listimpl.cpp>
#include <wx/window.h>

#include <algorithm>
#include <vector>

WX_DEFINE_LIST(pmModuleList);

wxIMPLEMENT_ABSTRACT_CLASS(pmModule, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(pmDocumentTemplate, wxObject);

namespace
{
// The table is a function's static so that it is constructed on first use. Registrars are static
// objects in several source files, whose order of construction is not fixed, and the first of them
// must already find a usable table.
std::vector<wxClassInfo*>& ModuleRegistrationTable()
{
    static std::vector<wxClassInfo*> table;
    return table;
}
} // namespace

// ---- Default hooks: true for veto steps and notices, false where true means "handled" ----

bool pmModule::AddSettingsPages(wxWindow*, wxWindow*) { return true; }
bool pmModule::LoadSettings(wxConfigBase&) { return true; }
bool pmModule::SaveSettings(wxConfigBase&) { return true; }
bool pmModule::CreateMenus(wxMenuBar*, int) { return true; }
bool pmModule::CreateTools(wxToolBar*, int) { return true; }
bool pmModule::WriteProjectAttributes(pmProject*, wxList&) { return true; }
bool pmModule::ReadProjectAttribute(pmProject*, wxVariant&) { return false; }
bool pmModule::InitProject(pmProject*) { return true; }
bool pmModule::OnNewProjectCreating(pmProject*, const wxString&) { return true; }
bool pmModule::OnNewProjectCreated(pmProject*, const wxString&) { return true; }
bool pmModule::CanOpenProject(pmProject*, const wxString&) { return true; }
bool pmModule::OnProjectLoaded(pmProject*, const wxString&) { return true; }
bool pmModule::OnProjectOpened(pmProject*, const wxString&) { return true; }
bool pmModule::OnProjectSaving(pmProject*, const wxString&) { return true; }
bool pmModule::OnProjectSaved(pmProject*, const wxString&) { return true; }
bool pmModule::CanCloseProject(pmProject*) { return true; }
bool pmModule::OnProjectClosed(pmProject*) { return true; }
bool pmModule::OnProjectDeleting(pmProject*) { return true; }
bool pmModule::CanExit() { return true; }
bool pmModule::AddSearchResults(pmSearchData*, int, pmProjectManager*) { return false; }
bool pmModule::OpenSearchResult(pmSearchData*) { return false; }
// False lets AnyModuleHandlesReadOnlyFile go on to the next module; a default of true would end
// its search at the first module that has no interest in the file.
bool pmModule::HandleReadOnlyFile(pmProject*, const wxString&) { return false; }

// ---- The global list ----

pmModuleList& pmModule::GetModules()
{
    static pmModuleList modules;
    return modules;
}

void pmModule::RegisterModuleClass(wxClassInfo* classInfo)
{
    auto& table = ModuleRegistrationTable();
    // Null and repeated entries are dropped, so a class registered twice still gets a single
    // module from RegisterModules.
    if (classInfo && std::find(table.begin(), table.end(), classInfo) == table.end())
        table.push_back(classInfo);
}

void pmModule::UnregisterModuleClass(wxClassInfo* classInfo)
{
    auto& table = ModuleRegistrationTable();
    // Only the table changes: a module already made from the class stays in the list. A class that
    // was not registered leaves the table as it was.
    table.erase(std::remove(table.begin(), table.end(), classInfo), table.end());
}

void pmModule::RegisterModules()
{
    for (wxClassInfo* info : ModuleRegistrationTable())
    {
        // pmModule itself is abstract, and IsDynamic tells whether the class info has a
        // constructor to call; without one CreateObject would return null.
        if (info == wxCLASSINFO(pmModule) || !info->IsKindOf(wxCLASSINFO(pmModule)) || !info->IsDynamic())
            continue;
        wxObject* object = info->CreateObject();
        pmModule* module = qmDynamicCast<pmModule>(object);
        if (!module)
        {
            delete object;
            continue;
        }
        // From here the list holds the only pointer to the module, and CleanUpModules deletes it.
        AddModule(module);
    }
}

bool pmModule::ExitModule(pmModule* module)
{
    if (!module->m_initialised)
        return false;
    // The flag is cleared before OnExit runs, so a call that comes back here for the same module
    // finds nothing left to do. OnExit's own answer is not used.
    module->m_initialised = false;
    module->OnExit();
    return true;
}

bool pmModule::InitializeModules()
{
    pmModuleList& modules = GetModules();
    for (auto node = modules.GetFirst(); node; node = node->GetNext())
    {
        pmModule* module = node->GetData();
        // A repeated call starts only modules that are not running yet, such as those added since
        // the last call.
        if (module->m_initialised)
            continue;
        if (module->OnInit())
        {
            module->m_initialised = true;
            continue;
        }
        // With priorities 90, 50 and 10, a refusal by 10 ends 50 and then 90. This includes
        // modules started by an earlier call. The refusing module gets no OnExit, because its flag
        // was not set, and all of them stay in the list.
        for (auto back = node->GetPrevious(); back; back = back->GetPrevious())
            ExitModule(back->GetData());
        return false;
    }
    return true;
}

void pmModule::CleanUpModules()
{
    pmModuleList& modules = GetModules();
    // OnExit runs for the whole list before anything is deleted, so a module may still find and
    // use another one while it shuts down. The order is that of the list, highest priority first.
    for (pmModule* module : modules)
        ExitModule(module);
    // During this loop the list still contains pointers to modules already deleted, so a module's
    // destructor must not walk it.
    for (pmModule* module : modules)
        delete module;
    modules.Clear();
}

void pmModule::AddModule(pmModule* module)
{
    if (!module)
        return;
    pmModuleList& modules = GetModules();
    for (auto node = modules.GetFirst(); node; node = node->GetNext())
    {
        // A new 50 put into 90, 50, 10 lands directly after 90; a new 5 finds no place here and is
        // appended. The priority is read only now, so a later SetPriority does not move the
        // module, and a class made by RegisterModules has to set its priority in its constructor.
        if (node->GetData()->GetPriority() <= module->GetPriority())
        {
            modules.Insert(node, module);
            return;
        }
    }
    modules.Append(module);
}

void pmModule::RemoveModule(pmModule* module)
{
    // Takes the module out of the list without running OnExit; the object itself is not deleted,
    // so the caller has to see to both.
    GetModules().DeleteObject(module);
}

pmModule* pmModule::FindModule(wxClassInfo* classInfo)
{
    // IsKindOf also accepts derived classes, so asking for a base class gives the match with the
    // highest priority.
    for (pmModule* module : GetModules())
        if (module->IsKindOf(classInfo))
            return module;
    return nullptr;
}

bool pmModule::AnyModuleHandlesReadOnlyFile(pmProject* project, const wxString& path)
{
    for (pmModule* module : GetModules())
        if (module->HandleReadOnlyFile(project, path))
            return true;
    return false;
}

// ---- Document templates ----

pmDocumentTemplate::pmDocumentTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                       const wxString& description, const wxString& typeName,
                                       const wxString& defaultExtension, bool offeredForNew)
    : m_documentClass(documentClass), m_viewClass(viewClass), m_typeName(typeName),
      m_defaultExtension(defaultExtension), m_offeredForNew(offeredForNew)
{
    // The description count starts at 1, so this first entry is counted without going through
    // SetDescription.
    m_descriptions[0] = description;
}

pmDocument* pmDocumentTemplate::CreateFromClipboard() { return nullptr; }
bool pmDocumentTemplate::CanCreateFromClipboard() { return false; }

namespace
{
// Shared by the two creation paths, which differ in whether the type name is set afterwards. An
// object of some other class is deleted here, as nobody else would hold it.
pmDocument* TemplateMakeDocument(wxClassInfo* documentClass)
{
    if (!documentClass || !documentClass->IsDynamic())
        return nullptr;
    wxObject* object = documentClass->CreateObject();
    pmDocument* document = qmDynamicCast<pmDocument>(object);
    if (!document)
        delete object;
    return document;
}
} // namespace

pmDocument* pmDocumentTemplate::CreateForExtension(const wxString& extension)
{
    // Apart from case the comparison is exact: "PNG" matches "png", but ".png" does not. An empty
    // default extension matches an empty argument.
    if (!m_documentClass || !extension.IsSameAs(m_defaultExtension, false))
        return nullptr;
    return TemplateMakeDocument(m_documentClass);
}

pmDocument* pmDocumentTemplate::CreateDocument()
{
    pmDocument* document = TemplateMakeDocument(m_documentClass);
    if (document)
        document->SetTypeName(m_typeName);
    return document;
}

pmDocument* pmDocumentTemplate::CreateDocumentWith(long) { return CreateDocument(); }

bool pmDocumentTemplate::ValidateNewDocument(pmDocument*, pmDocument*, const wxString&, long, wxString&)
{
    return true;
}

pmView* pmDocumentTemplate::CreateView()
{
    if (!m_viewClass || !m_viewClass->IsDynamic())
        return nullptr;
    wxObject* object = m_viewClass->CreateObject();
    pmView* view = qmDynamicCast<pmView>(object);
    if (!view)
        delete object;
    return view;
}

wxMenu* pmDocumentTemplate::CreateDocumentMenu(pmDocument* document)
{
    return document ? document->CreateContextMenu() : nullptr;
}

void pmDocumentTemplate::OnDocumentCreated(pmDocument*, pmDocument* document)
{
    if (document && document->GetView() && document->GetView()->GetPanel())
        document->GetView()->GetPanel()->SetFocus();
}

wxString pmDocumentTemplate::GetDescription(int index) const
{
    return index >= 0 && index < m_descriptionCount ? m_descriptions[index] : wxString();
}

void pmDocumentTemplate::SetDescription(const wxString& text, int index)
{
    if (index < 0 || index >= MaxDescriptions)
        return;
    m_descriptions[index] = text;
    // Setting index 4 on a new template raises the count from 1 to 5, and entries not set in
    // between read as empty strings. Replacing a lower entry leaves the count alone.
    m_descriptionCount = std::max(m_descriptionCount, index + 1);
}
