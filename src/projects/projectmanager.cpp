/*
 * Keeps the state that the rest of the program shares: the open projects, the document templates,
 * the small-image table, the recent-file list and the settings store. The constructor publishes
 * the object through a global pointer and the destructor withdraws it, so other code finds the
 * manager without being handed it. Settings flow through one read helper, which asks the attached
 * store or, without a store, a virtual default hook; window and find options travel between
 * members and store in LoadSettings and SaveSettings. SetConfig has to come before the
 * argument-free load and save and before the write methods, which answer false until then.
 * ShutDown cleans up the modules and flushes the store, and so belongs before destruction, which
 * may delete that store.
 */
#include "projects/projectmanager.h"

#include <wx/filename.h>
#include <wx/aui/auibook.h>
#include "projects/folderdocument.h"
#include "projects/frameworkutils.h"

#include "projects/project.h"
#include "projects/projectroots.h"

#include "projects/module.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/shellopen.h"
#include "platform/launcher.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dc.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(pmProjectManager, wxObject);

namespace
{
// Does not own the manager. The constructor overwrites it and the destructor clears it on a match
// alone, so an older manager destroyed after a newer one was made leaves the newer one reachable.
pmProjectManager* g_projectManager = nullptr;

// Allow floating, transparent hint, hint fade, no venetian-blinds fade and live resize.
constexpr unsigned int kProjectManagerAuiFlags = 457;
// With the nine entries asked for in the constructor, the history menu takes the command ids 5051
// to 5059, which other menu commands must leave free.
constexpr int kProjectManagerFileHistoryBaseId = 5051;
}

wxRect pmDefaultMainWindowRect(const wxRect& workArea)
{
    if (workArea.height <= 600)
        return workArea;
    // The fraction is cut off by the cast. A work area of 1920 x 1040 gives 1536 x 832 at (192,
    // 104).
    const int width = static_cast<int>(0.8 * workArea.width);
    const int height = static_cast<int>(0.8 * workArea.height);
    return wxRect((workArea.width - width) / 2, (workArea.height - height) / 2, width, height);
}

wxRect pmBringRectOntoDisplay(const wxRect& rect)
{
    const unsigned int count = wxDisplay::GetCount();
    // Display 0 is used below as the fallback target, so without a display the rectangle goes back
    // unchanged.
    if (count == 0)
        return rect;
    for (unsigned int i = 0; i < count; ++i)
    {
        // An overlap of a single pixel is enough to leave the rectangle alone. The test uses the
        // full geometry, so a window lying partly under a task bar still counts as visible.
        if (wxDisplay(i).GetGeometry().Intersects(rect))
            return rect;
    }
    // The unsigned literal selects the constructor that takes a display index; a plain 0 could
    // also be read as a null window pointer.
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The size is kept and the corner goes to the top left of the client area, then each side is
    // cut to fit. A 1600 x 900 window on a 1280 x 984 area becomes 1280 x 900.
    wxRect moved(area.GetTopLeft(), rect.GetSize());
    if (moved.width > area.width)
        moved.width = area.width;
    if (moved.height > area.height)
        moved.height = area.height;
    return moved;
}

pmProjectManager::pmProjectManager()
    : m_imageList(16, 16, true, 1),
      m_imageIndexTable(1000),
      m_fileHistory(9, kProjectManagerFileHistoryBaseId),
      m_headerColour(140, 172, 179, 255)
{
    m_findReplaceData.SetFlags(0);
    // wxWidgets shows a recent file in the folder of the latest by its bare name: every entry shows its path.
    m_fileHistory.SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    m_auiManager.SetFlags(kProjectManagerAuiFlags);
    // Set before the root document is made, so code that runs during that creation can already
    // reach the manager.
    g_projectManager = this;
    m_rootDocument = CreateRootDocument();
}

pmProjectManager::~pmProjectManager()
{
    // Results, views and templates go while the global pointer, the root document and the store
    // are still in place, so code that runs during their removal can still use them.
    ClearSearchResults();
    CloseAllViews();
    DeleteTemplates();
    // Open projects own their root nodes; only the root document itself is the manager's.
    if (m_rootDocument)
    {
        // The first child is fetched afresh on each pass because RemoveChild changes the list
        // being walked. Detaching the nodes first keeps the deletion below away from nodes that
        // belong to projects.
        while (!m_rootDocument->GetChildren().empty())
            m_rootDocument->RemoveChild(m_rootDocument->GetChildren().GetFirst()->GetData());
        delete m_rootDocument;
        m_rootDocument = nullptr;
    }
    if (m_ownsConfig)
        delete m_config;
    m_config = nullptr;
    // Callers must never reach a manager that is gone.
    if (g_projectManager == this)
        g_projectManager = nullptr;
}

pmProjectManager* pmProjectManager::GetProjectManager()
{
    return g_projectManager;
}

void pmProjectManager::SetConfig(wxConfigBase* config, bool owns)
{
    m_config = config;
    // Read once, in the destructor: with false, the caller has to delete the store and keep it
    // alive as long as the manager uses it.
    m_ownsConfig = owns;
}

// ---- Settings ----

namespace
{
// The store's read when there is a store, else the default-value hook's variant converted to T.
template <typename T, typename Convert>
bool ProjectManagerReadSetting(pmProjectManager& manager, const wxString& key, T* value, Convert convert)
{
    // An attached store has the last word: a key missing from it gives false and the default hook
    // is not asked.
    if (wxConfigBase* config = manager.GetConfig())
        return config->Read(key, value);
    wxVariant fallback;
    if (!manager.GetDefaultSetting(key, fallback))
        return false;
    *value = convert(fallback);
    return true;
}

template <typename T, typename Read>
T ProjectManagerSettingOr(const T& defaultValue, Read read)
{
    T value = defaultValue;
    // The default is returned explicitly on failure, so the result does not depend on what a
    // failed read left in the local copy.
    return read(&value) ? value : defaultValue;
}
}

bool pmProjectManager::ReadBool(const wxString& key, bool* value)
{
    return ProjectManagerReadSetting(*this, key, value, [](const wxVariant& v) { return v.GetBool(); });
}

bool pmProjectManager::ReadString(const wxString& key, wxString* value)
{
    return ProjectManagerReadSetting(*this, key, value, [](const wxVariant& v) { return v.GetString(); });
}

bool pmProjectManager::ReadLong(const wxString& key, long* value)
{
    return ProjectManagerReadSetting(*this, key, value, [](const wxVariant& v) { return v.GetLong(); });
}

bool pmProjectManager::ReadInt(const wxString& key, int* value)
{
    // Read as a long: the store's own int read asserts on a stored number beyond the range of int, which
    // counts as missing here.
    long wide = 0;
    // The range test also covers a number supplied by the default hook, since ReadLong may get its
    // value there. Where long has 64 bits, 3000000000 is refused and the caller's int stays as it
    // was.
    if (!ReadLong(key, &wide) || wide < INT_MIN || wide > INT_MAX)
        return false;
    *value = static_cast<int>(wide);
    return true;
}

bool pmProjectManager::GetBoolSetting(const wxString& key, bool defaultValue)
{
    return ProjectManagerSettingOr(defaultValue, [&](bool* v) { return ReadBool(key, v); });
}

wxString pmProjectManager::GetStringSetting(const wxString& key, const wxString& defaultValue)
{
    return ProjectManagerSettingOr(defaultValue, [&](wxString* v) { return ReadString(key, v); });
}

long pmProjectManager::GetLongSetting(const wxString& key, long defaultValue)
{
    return ProjectManagerSettingOr(defaultValue, [&](long* v) { return ReadLong(key, v); });
}

int pmProjectManager::GetIntSetting(const wxString& key, int defaultValue)
{
    return ProjectManagerSettingOr(defaultValue, [&](int* v) { return ReadInt(key, v); });
}

wxVariant pmProjectManager::GetDefaultSettingOr(const wxString& key, const wxVariant& defaultValue)
{
    // Asks the hook alone and leaves the store out, unlike the typed Get...Setting methods above.
    wxVariant value;
    return GetDefaultSetting(key, value) ? value : defaultValue;
}

bool pmProjectManager::WriteBool(const wxString& key, bool value)
{
    return m_config && m_config->Write(key, value);
}

bool pmProjectManager::WriteString(const wxString& key, const wxString& value)
{
    return m_config && m_config->Write(key, value);
}

bool pmProjectManager::WriteLong(const wxString& key, long value)
{
    return m_config && m_config->Write(key, value);
}

bool pmProjectManager::WriteInt(const wxString& key, int value)
{
    return m_config && m_config->Write(key, value);
}

bool pmProjectManager::LoadSettings()
{
    return m_config && LoadSettings(m_config);
}

bool pmProjectManager::SaveSettings()
{
    return m_config && SaveSettings(m_config);
}

void pmProjectManager::SetMainWindowRect(const wxRect& rect)
{
    m_mainWindowX = rect.x;
    m_mainWindowY = rect.y;
    m_mainWindowWidth = rect.width;
    m_mainWindowHeight = rect.height;
}

void pmProjectManager::SetDefaultWindowRect(const wxRect& rect)
{
    m_defaultWindowX = rect.x;
    m_defaultWindowY = rect.y;
    m_defaultWindowWidth = rect.width;
    m_defaultWindowHeight = rect.height;
}

void pmProjectManager::LoadMainWindowRect(wxConfigBase* config)
{
    // The presence of the x key decides whether a rectangle counts as stored; the other three keys
    // are then read on top of whatever is in the members.
    const bool stored = config->Read(wxT("Windows/MainWindowX"), &m_mainWindowX);
    if (!stored)
    {
        // The application's default rectangle comes first. If that was not set either, all four
        // values are still -1 and the rectangle is worked out from display 0.
        SetMainWindowRect(wxRect(m_defaultWindowX, m_defaultWindowY, m_defaultWindowWidth, m_defaultWindowHeight));
        if (GetMainWindowRect() == wxRect(-1, -1, -1, -1) && wxDisplay::GetCount() > 0)
            SetMainWindowRect(pmDefaultMainWindowRect(wxDisplay(0u).GetClientArea()));
    }
    config->Read(wxT("Windows/MainWindowY"), &m_mainWindowY);
    // Turns both the unset value -1 and a stored negative position into 0, so a stored x of -300
    // opens at 0. The display check further down sees the corrected position.
    if (m_mainWindowX < 0)
        m_mainWindowX = 0;
    if (m_mainWindowY < 0)
        m_mainWindowY = 0;
    config->Read(wxT("Windows/MainWindowWidth"), &m_mainWindowWidth);
    config->Read(wxT("Windows/MainWindowHeight"), &m_mainWindowHeight);
    // A window stored on a monitor that has since been unplugged would open out of sight.
    if (stored && m_mainWindowWidth > 0 && m_mainWindowHeight > 0)
        SetMainWindowRect(pmBringRectOntoDisplay(GetMainWindowRect()));
}

bool pmProjectManager::LoadSettings(wxConfigBase* config)
{
    if (!config)
        return false;
    LoadMainWindowRect(config);
    // A key that is missing leaves its member as it was, so the initial values in the class serve
    // as defaults for these four options.
    config->Read(wxT("Windows/MainWindowStatus"), &m_mainWindowStatus);
    config->Read(wxT("Windows/WorkspaceSplitterSize"), &m_workspaceSplitterSize);
    config->Read(wxT("Windows/TopLevelSplitterSize"), &m_topLevelSplitterSize);
    config->Read(wxT("View/MultiDocumentMode"), &m_multiDocumentMode);

    // These are fresh locals, so a missing key empties the find or replace text instead of keeping
    // the previous one. Missing flags give 1, not the 0 set by the constructor.
    wxString findText, replaceText;
    int flags = 1;
    config->Read(wxT("FindReplace/FindText"), &findText);
    config->Read(wxT("FindReplace/ReplaceText"), &replaceText);
    config->Read(wxT("FindReplace/FindReplaceFlags"), &flags);
    m_findReplaceData.SetFindString(findText);
    m_findReplaceData.SetReplaceString(replaceText);
    m_findReplaceData.SetFlags(static_cast<wxUint32>(flags));

    bool wrapFind = false;
    // The value read is not used; what matters is whether the key exists. The first load with a
    // store writes the three starting values 1, 0 and 0, and later loads leave them alone because
    // WrapFind is then found.
    if (!ReadBool(wxT("FindReplace/WrapFind"), &wrapFind))
    {
        WriteInt(wxT("FindReplace/WrapFind"), 1);
        WriteInt(wxT("FindReplace/DocWrapFind"), 0);
        WriteInt(wxT("FindReplace/DocWrapReplace"), 0);
    }
    // Modules come last, when the manager's own members already hold the loaded values.
    pmModule::NotifyModules([config](pmModule* module) { module->LoadSettings(*config); });
    return true;
}

bool pmProjectManager::SaveSettings(wxConfigBase* config)
{
    if (!config)
        return false;
    // The keys have to match those in LoadSettings and LoadMainWindowRect letter for letter, or a
    // value is saved and not found again. Nothing is flushed here; ShutDown flushes the attached
    // store.
    config->Write(wxT("Windows/MainWindowX"), static_cast<long>(m_mainWindowX));
    config->Write(wxT("Windows/MainWindowY"), static_cast<long>(m_mainWindowY));
    config->Write(wxT("Windows/MainWindowWidth"), static_cast<long>(m_mainWindowWidth));
    config->Write(wxT("Windows/MainWindowHeight"), static_cast<long>(m_mainWindowHeight));
    config->Write(wxT("Windows/MainWindowStatus"), static_cast<long>(m_mainWindowStatus));
    config->Write(wxT("Windows/WorkspaceSplitterSize"), static_cast<long>(m_workspaceSplitterSize));
    config->Write(wxT("Windows/TopLevelSplitterSize"), static_cast<long>(m_topLevelSplitterSize));
    config->Write(wxT("View/MultiDocumentMode"), m_multiDocumentMode);
    config->Write(wxT("FindReplace/FindText"), m_findReplaceData.GetFindString());
    config->Write(wxT("FindReplace/ReplaceText"), m_findReplaceData.GetReplaceString());
    config->Write(wxT("FindReplace/FindReplaceFlags"), static_cast<int>(m_findReplaceData.GetFlags()));
    pmModule::NotifyModules([config](pmModule* module) { module->SaveSettings(*config); });
    return true;
}

void pmProjectManager::DeleteTemporaryFiles()
{
    // An entry that is neither a file nor a folder any more is passed over. The whole list is
    // emptied afterwards, so a second call has nothing left to do.
    for (const wxString& path : m_temporaryFiles)
    {
        if (wxFileExists(path))
            wxRemoveFile(path);
        // A private work folder of a print or an export goes with everything in it.
        else if (wxDirExists(path))
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    m_temporaryFiles.Clear();
}

wxString pmProjectManager::GetNewProjectName()
{
    // The first call gives project1 and the next project2. The number is used up even if the
    // caller drops the name.
    return wxString::Format(wxT("project%d"), m_newProjectCounter++);
}

// ---- Application strings, art and small services ----

wxString pmProjectManager::GetAppName() const { return m_appName; }
wxString pmProjectManager::GetAppFolder() const { return m_appFolder; }
wxString pmProjectManager::GetWebAddress() const { return m_webAddress; }
wxIcon pmProjectManager::GetAppIcon() const { return m_appIcon; }
wxString pmProjectManager::GetProjectExtension() const { return m_projectExtension; }

bool pmProjectManager::Initialise(const wxString& appFolder)
{
    m_appFolder = appFolder;
    // The root document was made while the manager was being constructed, before an application's
    // own words for projects could be asked.
    if (m_rootDocument)
        m_rootDocument->ChangeTitle(GetTerm(pmTERM_PROJECTS, true), true);
    // Registration has to come before initialisation, which works on the registered modules. Its
    // answer becomes the result of the whole start.
    pmModule::RegisterModules();
    return pmModule::InitializeModules();
}

bool pmProjectManager::ShutDown()
{
    // Modules are cleaned up before the flush, so settings they write to this store while closing
    // are still carried out with it.
    pmModule::CleanUpModules();
    if (m_config)
        return m_config->Flush();
    return true;
}

wxString pmProjectManager::GetArtFileName(const wxString& artId)
{
    static const struct
    {
        const wxChar* id;
        const wxChar* file;
    } kArtFiles[] = {
        { wxT("ArtFolder"), wxT("folder.gif") }, { wxT("ArtImage"), wxT("image.gif") },
        { wxT("ArtText"), wxT("text.gif") },     { wxT("ArtURL"), wxT("url.gif") },
        { wxT("ArtProject"), wxT("project.gif") }, { wxT("ArtShortcut"), wxT("shortcut.gif") },
    };
    for (const auto& art : kArtFiles)
    {
        // The comparison respects case, and an unknown id falls through to none.gif, so the caller
        // gets a file name in either case.
        if (artId == art.id)
            return art.file;
    }
    return wxT("none.gif");
}

wxString pmProjectManager::GetTerm(int kind, bool capitalise)
{
    wxString term;
    // Each word is translated in lower case and capitalised afterwards, so one translation serves
    // both forms. An unknown kind gives an empty string.
    switch (kind)
    {
    case pmTERM_PROJECTS: term = _("projects"); break;
    case pmTERM_PROJECT: term = _("project"); break;
    case pmTERM_DOCUMENTS: term = _("documents"); break;
    case pmTERM_DOCUMENT: term = _("document"); break;
    default: break;
    }
    return CapitaliseTerm(term, capitalise);
}

wxString pmProjectManager::CapitaliseTerm(const wxString& term, bool capitalise)
{
    wxString result = term;
    // The empty test has to come first, as there is no first character to change in an empty term.
    // With capitalise set, "projects" becomes "Projects".
    if (capitalise && !result.empty())
        result[0] = wxToupper(result[0]);
    return result;
}

wxColour pmProjectManager::GetColour(int kind)
{
    if (kind == pmCOLOUR_HEADER)
        return m_headerColour;
    if (kind == pmCOLOUR_BUTTON_FACE)
        return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // An unknown kind gives an invalid colour, which a caller can recognise with IsOk.
    return wxColour();
}

wxFont pmProjectManager::GetDefaultFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

bool pmProjectManager::AddImage(const wxString& name, const wxBitmap& bitmap)
{
    // A name keeps its first picture; adding it again is refused before the image list grows.
    if (m_imageIndexTable.find(name) != m_imageIndexTable.end())
        return false;
    const int index = m_imageList.Add(bitmap);
    // The name is recorded only after the list has accepted the picture, so the indexes in the
    // table stay valid.
    if (index < 0)
        return false;
    m_imageIndexTable[name] = index;
    return true;
}

int pmProjectManager::GetImageIndex(const wxString& name)
{
    // Uses find because the index operator would insert an entry for an unknown name. Unknown
    // names give 0, the index of the first picture added, which therefore acts as the fallback.
    const auto found = m_imageIndexTable.find(name);
    return found == m_imageIndexTable.end() ? 0 : found->second;
}

bool pmProjectManager::TileBitmap(const wxRect& rect, wxDC& dc, const wxBitmap& bitmap)
{
    return pmTileBitmap(rect, dc, bitmap);
}

int pmProjectManager::MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent,
                                 int x, int y)
{
    return wxMessageBox(message, caption.empty() ? GetAppName() : caption, style, parent, x, y);
}

bool pmProjectManager::Execute(const wxArrayString& argv)
{
    // An empty list has no program to start and is refused before the launcher is asked. A result
    // of 0 from the launcher counts as failure.
    return !argv.empty() && qmGetDesktopLauncher().RunProgram(argv) != 0;
}

bool pmProjectManager::ShellOpen(const wxString& path)
{
    return wxShellOpen(path);
}

bool pmProjectManager::ShowHelp(const wxString&, wxWindow*) { return false; }
bool pmProjectManager::HandleLink(const wxString&) { return false; }
bool pmProjectManager::ExitModule(pmModule*) { return false; }
// The false answer here means that no default exists, so without a store the read methods report
// the key as missing. An override fills the variant and answers true.
bool pmProjectManager::GetDefaultSetting(const wxString&, wxVariant&) { return false; }

bool pmProjectManager::ApplyTheme()
{
    if (!m_theme || !m_theme->IsEnabled())
        return false;
    // wxAuiManager takes ownership of the art object and deletes the one it had, so a new object
    // is created for each call and must not be kept or deleted elsewhere.
    m_auiManager.SetArtProvider(m_theme->CreateAuiDockArt());
    return true;
}

wxFrame* pmProjectManager::GetFrame()
{
    if (m_frame)
        return m_frame;
    // The top window is looked up on each call and not stored, so a frame given later through
    // SetFrame takes over. Early in start-up there may be no application object yet.
    return wxTheApp ? qmDynamicCast<wxFrame>(wxTheApp->GetTopWindow()) : nullptr;
}

// The constructor's call reaches this version even when a derived class overrides it, because the
// derived part does not exist at that moment.
pmRootDocument* pmProjectManager::CreateRootDocument() { return new pmRootDocument; }

// ---- Templates and the project list ----
bool pmProjectManager::AddTemplate(pmDocumentTemplate* docTemplate)
{
    // The list owns its templates, so a second entry for the same pointer would be deleted twice
    // in DeleteTemplates. Templates stay in the order they were added, and the searches below
    // return the first match.
    if (!docTemplate || m_templates.Find(docTemplate))
        return false;
    m_templates.Append(docTemplate);
    return true;
}
pmDocumentTemplate* pmProjectManager::FindTemplateForClass(wxClassInfo* docClass)
{
    for (wxObject* object : m_templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        // Matches the exact class; a template for a base or derived class is not taken.
        if (docClass && docTemplate->GetDocumentClass() == docClass)
            return docTemplate;
    }
    return nullptr;
}
pmDocumentTemplate* pmProjectManager::FindTemplateByTypeName(const wxString& typeName)
{
    for (wxObject* object : m_templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        if (!typeName.empty() && docTemplate->GetTypeName() == typeName)
            return docTemplate;
    }
    return nullptr;
}
pmDocumentTemplate* pmProjectManager::FindTextFolderTemplate()
{
    // The named kind wins even when it is not offered for new documents. The fallback loop does
    // ask for that, and accepts classes derived from pmFolderDocument as well.
    if (pmDocumentTemplate* textFolder = FindTemplateByTypeName("text-folder-document"))
        return textFolder;
    for (wxObject* object : m_templates)
    {
        auto* candidate = static_cast<pmDocumentTemplate*>(object);
        wxClassInfo* documentClass = candidate->GetDocumentClass();
        if (candidate->IsOfferedForNew() && documentClass && documentClass->IsKindOf(wxCLASSINFO(pmFolderDocument)))
            return candidate;
    }
    return nullptr;
}

pmDocumentTemplate* pmProjectManager::FindTemplateByExtension(const wxString& extension)
{
    for (wxObject* object : m_templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        // Ignores case, so "TXT" finds "txt". Nothing strips a leading dot, so the caller has to
        // pass the same form as the template's default extension.
        if (!extension.empty() && extension.IsSameAs(docTemplate->GetDefaultExtension(), false))
            return docTemplate;
    }
    return nullptr;
}
pmDocumentTemplate* pmProjectManager::FindTemplateByDescription(const wxString& description)
{
    for (wxObject* object : m_templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        // One template can carry several descriptions, and a match on any of them returns it.
        for (int i = 0; i < docTemplate->GetDescriptionCount(); ++i)
            if (docTemplate->GetDescription(i) == description)
                return docTemplate;
    }
    return nullptr;
}
bool pmProjectManager::DeleteTemplates()
{
    // The objects are deleted by hand because the list just holds pointers; the Clear that follows
    // keeps later searches from meeting deleted templates.
    for (wxObject* object : m_templates)
        delete object;
    m_templates.Clear();
    return true;
}
bool pmProjectManager::AddProject(pmProject* project)
{
    if (!project || HasProject(project))
        return false;
    m_projects.Append(project);
    // A project without a root node still joins the list but adds nothing to the document tree.
    if (m_rootDocument && project->GetRootNode())
        m_rootDocument->AddChild(project->GetRootNode());
    return true;
}
bool pmProjectManager::RemoveProject(pmProject* project)
{
    // DeleteObject takes the pointer out of the list and leaves the project itself alive, as this
    // list is not set to delete its contents. That is why its root node can still be detached
    // below, and why the caller keeps the duty to delete the project.
    if (!project || !m_projects.DeleteObject(project))
        return false;
    if (m_rootDocument && project->GetRootNode())
        m_rootDocument->RemoveChild(project->GetRootNode());
    return true;
}
bool pmProjectManager::HasProject(pmProject* project) { return project && m_projects.Find(project); }
void pmProjectManager::OnFrameHook() {}
void pmProjectManager::OnDocumentHook() {}

void pmApplyThemeTabArt(wxAuiNotebook* notebook)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    // Without a manager, a theme or a notebook nothing happens. The notebook takes ownership of
    // its tab art, so each one is given an object of its own.
    if (notebook && theme && theme->IsEnabled())
        notebook->SetArtProvider(theme->CreateAuiTabArt());
}
