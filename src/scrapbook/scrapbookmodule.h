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

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/event.h>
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
class wxMenu;
class wxWindow;
class wxTextOutputStream;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;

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
    // The current project's top-level document of that exact title, chosen in the tree unless it or a
    // document inside it is chosen already; a new folder of that title when there is none (the new
    // folder is chosen). Null without a current project, or when the folder could not be made.
    pmDocument* SelectOrCreateTopLevelFolder(const wxString& title);
    wxString GetScrapTypeName(pmView* view);
    // Makes a scrapbook file at path (its extension made the manager's), with the user name and the
    // description as copyright text; null when it could not be made.
    pmProject* CreateNewScrapbook(const wxString& path, const wxString& description, const wxString& userName);
    // The New Scrapbook dialog, then CreateNewScrapbook with its file name, description and author; null
    // when cancelled or not made.
    pmProject* NewScrapbook();
    // The start-up's and the clipboard's form: the title becomes the project title.
    pmProject* CreateScrapbookFile(const wxString& path, const wxString& title, const wxString& description);

    // ---- Commands ----
    // The add-scrap popup (made on first use, owned by the module).
    wxMenu* GetAddScrapMenu();
    void OnAddScrap(wxCommandEvent& event);
    void OnUpdateAddScrap(wxUpdateUIEvent& event);
    void OnUpdateShowAddScrapMenu(wxUpdateUIEvent& event);
    // The framework's new-scrap dialog (700), opening (and the recent scrapbooks 5051-5059) with
    // "General/ViewMultipleProjects", saving every modified scrapbook, the clipboard commands, and the
    // web browser's commands, which the scrapbook takes without doing anything.
    void OnNewScrapDialog(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenHistoryFile(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnBrowserCommand(wxCommandEvent& event) {}
    // Where a paste goes: into the selection, else into its parent before it; false when neither may take it.
    static bool FindPastePlace(pmDocument* selection, pmDocument* clipboard, pmDocument*& parent, pmDocument*& sibling);
    // Web favourites: a folder chosen by the writer, put under the selected scrap (Yes) or the top (No).
    bool ImportFavourites(wxWindow* parent);
    // Sub-folders first (folder scraps, recursively; linked folders left out), then each ".url" or link
    // ".desktop" file as a web link scrap.
    void ImportFavouritesFolder(const wxString& folder, pmDocument* parent);
    // A web link scrap titled with the file's name; null for a file without an address.
    pmDocument* ImportUrlFile(pmDocument* parent, const wxString& path);
    void OnImportFavourites(wxCommandEvent& event);
    void OnUpdateImportFavourites(wxUpdateUIEvent& event);
    // Properties: the selected scrap's, when its view has any; else the scrapbook's page.
    void OnProperties(wxCommandEvent& event);
    void OnUpdateProperties(wxUpdateUIEvent& event);
    // The scrapbook's properties page (not closed with end tags).
    static wxString BuildScrapbookPropertiesPage(const wxString& fileName);
    // One file becomes one scrap under the import parent: "txt" a text scrap, a picture an image scrap,
    // anything else a shortcut scrap.
    bool ImportFile(const wxString& path, pmProject* project);
    // The text of the file (UTF-8 when it is, else Latin-1, up to a zero byte) as a plain text scrap
    // titled with its first 50 characters.
    bool AddTextFileScrap(const wxString& path, pmProject* project);
    // The picture copied into the data folder (name1, name2 ... on clashes; one already there is used
    // where it is) as an image scrap titled with its name. A file that is no picture the program can
    // read is refused (false, logged): it would only become an empty scrap that breaks exports.
    bool AddImageFileScrap(const wxString& path, pmProject* project);
    // Any other file (a link resolved to its target) as a shortcut scrap titled with its name.
    bool AddShortcutFileScrap(const wxString& path, pmProject* project);
    // Each picture as an image scrap (AddImageFileScrap) with progress; Cancel keeps what was added and
    // says how many. Files that are not readable pictures are named in one message afterwards. The
    // number added.
    int ImportImageFiles(const wxArrayString& paths, pmProject* project);
    // Import Images (1256): the image chooser for the current scrapbook, then ImportImageFiles.
    void OnImportImages(wxCommandEvent& event);
    void OnUpdateImportImages(wxUpdateUIEvent& event);
    // Where a picture from the clipboard goes: the scrapbook's default image place (its top when it has
    // none), or the selected folder inside it.
    pmDocument* GetPasteImageParent(pmProject* project);
    // The clipboard's picture as a new image scrap there, shown and saved; null when there is none.
    pmDocument* PasteImageScrap(pmProject* project);
    void OnPasteImageScrap(wxCommandEvent& event);
    void OnUpdatePasteImageScrap(wxUpdateUIEvent& event);

    // ---- Printing ----
    // Writes the document and what lies below it as HTML fragments, each followed by "<P>": a document
    // outside a non-empty selection (per-project numbers) is skipped with its subtree; a project root
    // node is never written itself and never skipped. A scrap whose fragment cannot be written (a
    // damaged picture) is left out whole and the others are still written; its title goes to leftOut
    // when given. False only when the walk was cancelled.
    bool WriteScrapsHtml(pmDocument* document, wxTextOutputStream& stream, const wxArrayInt& selection,
                         wxArrayString* leftOut = nullptr);
    // The walk every export and print of chosen scraps takes: write is called for each document in the
    // selection rule above, depth first; the walk stops at the first false.
    // While a qmScrapProgress lives the walk steps it before each scrap and stops when it is cancelled.
    static bool WalkChosenScraps(pmDocument* document, const wxArrayInt& selection,
                                 const std::function<bool(pmDocument*)>& write);
    // How many scraps the walk takes.
    static int CountChosenScraps(pmDocument* document, const wxArrayInt& selection);
    // Asks which scraps of the project a print (print true) or preview takes; false when cancelled. The
    // print-selections dialog of the export tools answers once it is installed
    // (qmSetScrapPrintSelectionsAsker); until then the module's own dialog with the selection panel.
    bool AskPrintSelection(pmProject* project, bool print, const wxString& title, wxArrayInt& selection);
    void OnPrint(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnPrintScrap(wxCommandEvent& event);
    void OnPreviewScrap(wxCommandEvent& event);
    void OnUpdatePrint(wxUpdateUIEvent& event);
    void OnUpdatePrintScrap(wxUpdateUIEvent& event);

    // ---- Exports ----
    // The chosen scraps (per-project numbers; empty: all) as one UTF-8 HTML page with CR LF line ends,
    // their pictures embedded. A failure is reported and answered false; the target is replaced whole or
    // not at all. Scraps that cannot be written are left out and named in a message; the page holds the
    // others and the answer is true.
    bool ExportScrapsToHtml(pmProject* project, const wxString& fileName, const wxArrayInt& selection);
    // The chosen scraps left out because they could not be written are named in leftOut, when given.
    bool BuildScrapsHtmlPage(pmProject* project, const wxArrayInt& selection, wxString& page,
                             wxArrayString* leftOut = nullptr);
    // The chosen scraps as plain text: titles, texts, addresses.
    bool ExportScrapsToText(pmProject* project, const wxString& fileName, const wxArrayInt& selection);
    bool WriteScrapsText(pmDocument* document, wxTextOutputStream& stream, const wxArrayInt& selection);
    bool WriteScrapText(pmDocument* document, wxTextOutputStream& stream);
    // The chosen scraps as an OpenDocument text package: per scrap a "Normal" title paragraph, then its
    // rich text, plain text or address, written from a copy of the scrapbook's style sheet.
    bool ExportScrapsToOdt(pmProject* project, const wxString& fileName, const wxArrayInt& selection);
    bool ExportScrapsToOpenDocument(pmProject* project, const wxString& fileName, const wxArrayInt& selection)
    {
        return ExportScrapsToOdt(project, fileName, selection);
    }
    bool BuildScrapsOdtBuffer(pmProject* project, const wxArrayInt& selection, wxRichTextBuffer& buffer);
    // The selected scrap and everything below it as a page in the browser (1232).
    void ShowScrapsInBrowser(wxCommandEvent& event);
    void OnUpdateShowScrapsInBrowser(wxUpdateUIEvent& event);

    // ---- Help ----
    // The chosen scraps as a help book (flags bit 0 clear: a zip the help viewer opens) or compiled help
    // (bit 0 set, through the help compiler): a page per scrap, the contents nested as the scrapbook, a
    // home page, and the pictures of image and collage scraps. The target is replaced only by a whole new
    // file; failures are reported; a cancel leaves the target and answers false.
    bool ExportScrapsToHelp(pmProject* project, const wxString& fileName, const wxArrayInt& selection, int flags);
    // The pages of the document and what lies below it (pre-order, "<UL>" around children), numbered from
    // counter; the counter after them.
    int WriteHelpPages(pmProject* project, const wxString& pagePrefix, int counter, wxString& contents,
                       wxRichTextStyleSheet* sheet, pmDocument* document, const wxArrayInt& selection, int flags);
    // One page (prefix + counter + ".htm") and its contents entry; false, with neither made and the
    // scrap named among those left out, when the scrap cannot be written (a picture that cannot be read).
    bool WriteHelpPage(pmProject* project, const wxString& pagePrefix, int counter, wxString& contents,
                       wxRichTextStyleSheet* sheet, pmDocument* document);
    // Names the scraps the help export just made had to leave out, when there were any.
    void ReportHelpLeftOut();
    // The help project file; false (reported) when it could not be written.
    bool WriteHelpProject(pmProject* project, int pageCount, const wxString& projectFile, const wxString& title,
                          const wxString& defaultTopic, int flags);

    // ---- Auto-save ----
    // The application's idle handler calls this on every idle event.
    void AutoSaveIfDue();
    bool AutoSaveProject(pmProject* project, bool record);
    void RecordAutoSave(const wxString& kind, const wxString& autoSavePath, const wxString& projectPath);
    void ClearAutoSave(const wxString& kind);
    void ClearAutoSaveRecord(const wxString& kind) { ClearAutoSave(kind); }
    // Every open scrapbook's changed scraps to their own files (the one on screen with what is typed
    // into it), as leaving a scrap writes it; the scrapbook files themselves are not written.
    void KeepEditedScraps();
    // After a save of the scrapbook to savedPath: the auto-save copy this run wrote or took over that
    // stands for that file is removed with its record and its temporary files (the file holds all of it
    // now).
    void RetireAutoSaveOf(pmProject* project, const wxString& savedPath);
    // A scrapbook whose file is not on disk leaves the recent scrapbooks.
    void ForgetMissingRecentScrapbook(const wxString& path);
    // Offers the copy left by a run that did not end properly (never one older than its scrapbook, which is
    // then removed unasked), then the copies that could not be opened at earlier offers and wait; true
    // when the writer took one. A copy that does not open waits (foundation/files/autosave.h).
    bool RecoverAutoSave(const wxString& kind);
    // One offer: Yes opens the copy in place of the other scrapbooks, No removes it; waiting tells whether
    // it is one of the waiting copies rather than the record's.
    bool OfferAutoSaveCopy(const wxString& kind, const wxString& copy, const wxString& path, bool waiting);
    // Empties the record without touching the copy it named.
    void ForgetAutoSaveRecord(const wxString& kind);
    // Removes a copy with its temporary files and its (empty) data folder.
    static void RemoveAutoSaveCopyAndFolder(const wxString& copy);
    bool RestoreAutoSave(const wxString& kind) { return RecoverAutoSave(kind); }
    wxString GetAutoSaveFileName(pmProject* project) const;
    // "General/AutoSave" and "General/AutoSaveInterval" (minutes) from the settings; read again at every due
    // check, so what SetAutoSave gives lasts only until the next one.
    void ReadAutoSaveSettings();
    bool IsAutoSaveEnabled() const { return m_autoSaveEnabled; }
    int GetAutoSaveInterval() const { return m_autoSaveInterval; }
    void SetAutoSave(bool enabled, int minutes);
    // Whether this run wrote an auto-save record (the exit clears only its own copy).
    bool HasRecordedAutoSave() const { return m_recordedAutoSave; }
    // Whether the record names a copy on disk that an earlier run wrote, whose offer is still to come. Such
    // a copy is never written over or removed by this run.
    bool HoldsCopyOfEarlierRun() const;

    pmHTMLFolderTemplate* GetFolderTemplate() const { return m_folderTemplate; }
    pmHTMLFolderTemplate* GetProjectRootTemplate() const { return m_projectRootTemplate; }
    pmHTMLFolderTemplate* GetRootTemplate() const { return m_rootTemplate; }

private:
    friend class qmScrapbookModuleTestAccess;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    void LoadPageTemplate(pmHTMLFolderTemplate* folderTemplate, const wxString& resource);
    // The print and preview commands: with the dialog (or every scrap below the selected one) or the
    // selected scrap's own page alone.
    void PrintSelected(bool print, bool askSelection);

    // The steps every imported scrap takes: project, payload name, last child of the parent, loaded.
    void AttachNewScrap(pmDocument* scrap, pmDocument* parent);

    wxMenu* m_addScrapMenu = nullptr;
    // The home page's list of a help export being written.
    wxString m_helpHomeList;
    // The scraps the help export running now had to leave out, as its message lists them.
    wxArrayString m_helpLeftOut;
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
    wxDECLARE_EVENT_TABLE();
};

// The print-selections dialog's answer for a scrapbook: fills selection and answers true on OK.
using qmScrapPrintSelectionsAsker = bool (*)(pmProject* project, bool print, const wxString& title,
                                             wxArrayInt& selection);
// Installs the asker (null: the module's own dialog); returns the previous one.
qmScrapPrintSelectionsAsker qmSetScrapPrintSelectionsAsker(qmScrapPrintSelectionsAsker asker);
