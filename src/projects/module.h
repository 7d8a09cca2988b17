// Modules and document templates: the two ways a tool built on the project framework adds its own
// behaviour without the framework knowing the tool.
//
// A module (pmModule) is an event handler made at start-up for every module class registered with
// pmREGISTER_MODULE. Modules sit in one global list in descending priority; the framework initialises
// and shuts them down, offers them commands and asks them to veto or follow project steps. A veto hook
// answering false stops the step; a notice hook's answer is ignored.
//
// Contract of the life cycle: OnExit runs at most once per module and only for a module whose OnInit
// succeeded, whether the module is rolled back by a failed InitializeModules or cleaned up at shut-down
// (the collage module frees shared objects there, so a second OnExit would free them twice).
//
// A document template (pmDocumentTemplate) describes one kind of document: its document and view
// classes, its type name, the descriptions shown to the user, its default extension and two flags.
// The project manager owns the templates handed to it.
#pragma once
#include <wx/event.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxToolBar;
class wxVariant;
class wxWindow;
class pmDocument;
class pmProject;
class pmProjectManager;
class pmSearchData;
class pmView;

class pmModule;
WX_DECLARE_LIST(pmModule, pmModuleList);

class pmModule : public wxEvtHandler
{
public:
    pmModule() = default;

    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    bool IsInitialised() const { return m_initialised; }

    virtual bool OnInit() = 0;
    // Nothing in the framework calls it.
    virtual bool OnPostInit() { return true; }
    virtual bool OnExit() = 0;
    virtual bool AddSettingsPages(wxWindow* dialog, wxWindow* pageParent);
    virtual bool LoadSettings(wxConfigBase& config);
    virtual bool SaveSettings(wxConfigBase& config);
    virtual bool CreateMenus(wxMenuBar* menuBar, int flag);
    virtual bool CreateTools(wxToolBar* toolBar, int flag);
    virtual bool WriteProjectAttributes(pmProject* project, wxList& attributes);
    virtual bool ReadProjectAttribute(pmProject* project, wxVariant& value);
    virtual bool InitProject(pmProject* project);
    virtual bool OnNewProjectCreating(pmProject* project, const wxString& path);
    virtual bool OnNewProjectCreated(pmProject* project, const wxString& path);
    virtual bool CanOpenProject(pmProject* project, const wxString& path);
    virtual bool OnProjectLoaded(pmProject* project, const wxString& path);
    virtual bool OnProjectOpened(pmProject* project, const wxString& path);
    virtual bool OnProjectSaving(pmProject* project, const wxString& path);
    virtual bool OnProjectSaved(pmProject* project, const wxString& path);
    virtual bool CanCloseProject(pmProject* project);
    virtual bool OnProjectClosed(pmProject* project);
    virtual bool OnProjectDeleting(pmProject* project);
    virtual bool CanExit();
    virtual bool AddSearchResults(pmSearchData* request, int flags, pmProjectManager* manager);
    virtual bool OpenSearchResult(pmSearchData* result);
    virtual bool HandleReadOnlyFile(pmProject* project, const wxString& path);

    // ---- The global list ----
    static pmModuleList& GetModules();
    // Makes one module of every registered class and inserts each by priority.
    static void RegisterModules();
    static void CreateModules() { RegisterModules(); }
    // OnInit in list order; on the first refusal the modules before it get OnExit, backwards.
    static bool InitializeModules();
    // OnExit on every initialised module, then the list is cleared and the modules deleted.
    static void CleanUpModules();
    // Before the first module of lower or equal priority, so the latest of equals comes first.
    static void AddModule(pmModule* module);
    static void RemoveModule(pmModule* module);
    static pmModule* FindModule(wxClassInfo* classInfo);
    static bool AnyModuleHandlesReadOnlyFile(pmProject* project, const wxString& path);

    // Steps over the list: a veto step stops at the first false; a notice step calls every module.
    // The framework's project steps call these with the hook to run.
    template <typename Hook> static bool AllModulesAgree(Hook hook)
    {
        for (pmModule* module : GetModules())
            if (!hook(module))
                return false;
        return true;
    }
    template <typename Hook> static void NotifyModules(Hook hook)
    {
        for (pmModule* module : GetModules())
            hook(module);
    }

    // The registration table filled by pmREGISTER_MODULE (one entry per module class).
    static void RegisterModuleClass(wxClassInfo* classInfo);
    static void UnregisterModuleClass(wxClassInfo* classInfo);

private:
    static bool ExitModule(pmModule* module);

    int m_priority = 50;
    bool m_initialised = false;

    wxDECLARE_ABSTRACT_CLASS(pmModule);
};

// Put once in a module class's source file (after its wxIMPLEMENT_DYNAMIC_CLASS) to have the
// framework create the module at start-up.
struct pmModuleRegistrar
{
    explicit pmModuleRegistrar(wxClassInfo* classInfo) { pmModule::RegisterModuleClass(classInfo); }
};
#define pmREGISTER_MODULE(cls) static pmModuleRegistrar pmModuleRegistrarFor##cls(wxCLASSINFO(cls))

class pmDocumentTemplate : public wxObject
{
public:
    enum
    {
        MaxDescriptions = 50
    };

    pmDocumentTemplate() = default;
    pmDocumentTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                       const wxString& typeName, const wxString& defaultExtension, bool offeredForNew);

    virtual pmDocument* CreateFromClipboard();
    virtual bool CanCreateFromClipboard();
    // A new document of the class when extension is the default extension (ignoring case); its type
    // name is left unset. Else null.
    virtual pmDocument* CreateForExtension(const wxString& extension);
    // A new document with its type name set; null without a factory.
    virtual pmDocument* CreateDocument();
    virtual pmDocument* CreateDocumentWith(long creationArgument);
    // True to accept; false with a message in error refuses the new document.
    virtual bool ValidateNewDocument(pmDocument* parent, pmDocument* document, const wxString& title,
                                     long creationArgument, wxString& error);
    virtual pmView* CreateView();
    virtual wxMenu* CreateDocumentMenu(pmDocument* document);
    virtual void OnDocumentCreated(pmDocument* parent, pmDocument* document);
    virtual int GetDescriptionCount() const { return m_descriptionCount; }
    // Empty for an index at or above the count.
    virtual wxString GetDescription(int index) const;
    virtual wxString GetDefaultExtension() const { return m_defaultExtension; }
    virtual wxString GetTypeName() const { return m_typeName; }
    virtual bool IsOfferedForNew() const { return m_offeredForNew; }
    virtual void SetTitleFollowsFilename(bool follows) { m_titleFollowsFilename = follows; }
    virtual bool TitleFollowsFilename() const { return m_titleFollowsFilename; }

    // index below MaxDescriptions; raises the count to index + 1 when needed.
    void SetDescription(const wxString& text, int index);
    wxClassInfo* GetDocumentClass() const { return m_documentClass; }
    wxClassInfo* GetViewClass() const { return m_viewClass; }

private:
    wxClassInfo* m_documentClass = nullptr;
    wxClassInfo* m_viewClass = nullptr;
    wxString m_typeName;
    int m_descriptionCount = 1;
    wxString m_descriptions[MaxDescriptions];
    wxString m_defaultExtension;
    bool m_offeredForNew = false;
    bool m_titleFollowsFilename = false;

    wxDECLARE_DYNAMIC_CLASS(pmDocumentTemplate);
};
