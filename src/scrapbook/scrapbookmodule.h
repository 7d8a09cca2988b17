// The scrapbook's module: it teaches the project framework the scrap kinds, keeps each scrapbook's own
// data (user name, copyright text, the style sheet of its text scraps) in the project file's header,
// guards the data folder on every save, keeps the list of scrapbooks open at the last exit and auto-saves
// the first open scrapbook.
//
// Contract:
// - There is one module, made by the framework at start-up; reach it with qmModule::Get() (null when
//   the framework made none).
// - Every project gets one qmModuleClientData from InitProject; it lives as long as the project.
// - A damaged "style_sheet" header value never empties the scrapbook's sheet: the value is decoded into
//   a new sheet, which replaces the old one only when it was read whole.
// - The auto-save copy is written beside the scrapbook ("Ideas-autosave.qms"); the scrapbook itself,
//   its file name and its modified flag are never changed by an auto-save.
#pragma once

#include "projects/module.h"

#include <wx/object.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <memory>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class pmDocument;
class pmHTMLFolderTemplate;
class pmProject;
class pmView;

class qmModuleClientData : public wxObject
{
public:
    qmModuleClientData();
    ~qmModuleClientData() override;

    const wxString& GetUserName() const { return m_userName; }
    void SetUserName(const wxString& name) { m_userName = name; }
    const wxString& GetCopyright() const { return m_copyright; }
    void SetCopyright(const wxString& text) { m_copyright = text; }
    pmDocument* GetDefaultImageParent() const { return m_defaultImageParent; }
    void SetDefaultImageParent(pmDocument* document) { m_defaultImageParent = document; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet.get(); }
    // Takes ownership; the previous sheet is deleted.
    void SetStyleSheet(wxRichTextStyleSheet* sheet);

private:
    wxString m_userName;
    wxString m_copyright;
    pmDocument* m_defaultImageParent = nullptr;
    std::unique_ptr<wxRichTextStyleSheet> m_styleSheet;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qmModuleClientData);
};

// The "style_sheet" header value: the sheet's binary block, every byte as two upper-case hexadecimal
// digits, high digit first. Encoding fails only when the sheet cannot be written.
bool qmEncodeStyleSheetHex(wxRichTextStyleSheet& sheet, wxString& hex);
// Reads the value into sheet (which it replaces). False, sheet unspecified, for a value holding anything
// but hexadecimal digit pairs (a single trailing character is ignored) or a block that does not read
// whole. Shows nothing.
bool qmDecodeStyleSheetHex(const wxString& hex, wxRichTextStyleSheet& sheet);

// Which text of a page template points into the resource archive: every `"quillmere.bin` becomes `"`
// followed by the archive's URL, so references work from any folder.
wxString qmRewriteArchiveReferences(const wxString& page, const wxString& archiveUrl);

// The auto-save copy's path: the scrapbook's folder and name with "-autosave" before the extension.
wxString qmAutoSaveFileName(const wxString& projectPath);

class qmModule : public pmModule
{
public:
    qmModule();
    ~qmModule() override;

    // The framework's scrapbook module, or null.
    static qmModule* Get();

    bool OnInit() override;
    bool OnPostInit() override { return true; }
    bool OnExit() override;
    bool LoadSettings(wxConfigBase& config) override;
    bool SaveSettings(wxConfigBase& config) override;
    bool CreateTools(wxToolBar* toolBar, int flag) override { return true; }
    bool WriteProjectAttributes(pmProject* project, wxList& attributes) override;
    bool ReadProjectAttribute(pmProject* project, wxVariant& value) override;
    bool InitProject(pmProject* project) override;
    bool OnProjectLoaded(pmProject* project, const wxString& path) override;
    bool OnProjectOpened(pmProject* project, const wxString& path) override;
    bool OnProjectSaving(pmProject* project, const wxString& path) override;
    bool OnProjectSaved(pmProject* project, const wxString& path) override;
    bool AddSearchResults(pmSearchData* request, int flags, pmProjectManager* manager) override { return true; }
    bool OpenSearchResult(pmSearchData* result) override { return false; }

    // The nine scrap templates in their fixed order, then the folder templates' page texts.
    void RegisterDocumentTemplates();
    // The editors' look reaches the three folder templates; OnEditorLookChanged also refreshes every view.
    void ApplyEditorLook();
    void OnEditorLookChanged();
    void ApplySettings() { OnEditorLookChanged(); }
    void ApplyEditorAppearance() { ApplyEditorLook(); }

    // The data of the project, or of the project of the selected document when none is given; null when
    // there is none.
    qmModuleClientData* GetProjectClientData(pmProject* project = nullptr);
    // Where imported files go: the selected folder, else the selected document's folder parent, else the
    // current project's root node. Null without module data.
    pmDocument* GetImportParent(pmProject* project);
    pmDocument* NewFolderScrap(const wxString& title, pmDocument* parent);
    pmDocument* FindChildByTitle(const wxString& title, pmDocument* parent);
    wxString GetScrapTypeName(pmView* view);
    // Makes a scrapbook file at path (its extension made the manager's), with the user name and the
    // description as copyright text; null when it could not be made.
    pmProject* CreateNewScrapbook(const wxString& path, const wxString& description, const wxString& userName);
    // The start-up's and the clipboard's form: the title becomes the project title.
    pmProject* CreateScrapbookFile(const wxString& path, const wxString& title, const wxString& description);

    // ---- Auto-save ----
    // The application's idle handler calls this on every idle event.
    void AutoSaveIfDue();
    bool AutoSaveProject(pmProject* project, bool record);
    void RecordAutoSave(const wxString& kind, const wxString& autoSavePath, const wxString& projectPath);
    void ClearAutoSave(const wxString& kind);
    void ClearAutoSaveRecord(const wxString& kind) { ClearAutoSave(kind); }
    // Offers a copy left by a run that did not end properly; true when the writer took it.
    bool RecoverAutoSave(const wxString& kind);
    bool RestoreAutoSave(const wxString& kind) { return RecoverAutoSave(kind); }
    wxString GetAutoSaveFileName(pmProject* project) const;
    // "General/AutoSave" and "General/AutoSaveInterval" (minutes) from the settings.
    void ReadAutoSaveSettings();
    bool IsAutoSaveEnabled() const { return m_autoSaveEnabled; }
    int GetAutoSaveInterval() const { return m_autoSaveInterval; }
    void SetAutoSave(bool enabled, int minutes);
    // Whether this run wrote an auto-save record (the exit clears only its own copy).
    bool HasRecordedAutoSave() const { return m_recordedAutoSave; }

    pmHTMLFolderTemplate* GetFolderTemplate() const { return m_folderTemplate; }
    pmHTMLFolderTemplate* GetProjectRootTemplate() const { return m_projectRootTemplate; }
    pmHTMLFolderTemplate* GetRootTemplate() const { return m_rootTemplate; }

private:
    friend class qmScrapbookModuleTestAccess;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    void LoadPageTemplate(pmHTMLFolderTemplate* folderTemplate, const wxString& resource);

    pmHTMLFolderTemplate* m_folderTemplate = nullptr;
    pmHTMLFolderTemplate* m_projectRootTemplate = nullptr;
    pmHTMLFolderTemplate* m_rootTemplate = nullptr;
    bool m_autoSaveEnabled = true;
    int m_autoSaveInterval = 5;
    // Measured with a steady clock so that a change of the wall clock neither skips nor repeats a save.
    Clock m_clock;
    std::chrono::steady_clock::time_point m_lastAutoSave;
    // Set while an auto-save runs: its own questions run an event loop whose idle events come back here.
    bool m_autoSaving = false;
    bool m_recordedAutoSave = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qmModule);
};
