// One open project: a project file holding the header properties and the tree of documents with their
// attributes, and a data folder holding each document's payload file.
//
// Contract for callers:
// - The project owns its two top documents: the project root node (the tree the user sees, a child of
//   the manager's root document while the project is listed) and the data document.
// - Payload names are plain names inside the data folder. GetDocumentPath never leaves the data folder
//   for them; an absolute name (a link to an outside file) is returned as it is, and such files are
//   never deleted by the project.
// - Opening reports a damaged project file instead of loading part of it, and loads nothing then.
// - Saving writes a temporary file (mkstemp name), checks every write, and puts it in place with one
//   rename after making the ".bak" link, so the project file is at every moment the old or the new one
//   whole. Payloads of removed documents are deleted only after a save that wrote the file.
#pragma once

#include "projects/document.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <string>
#include <unordered_map>
#include <vector>

class wxConfigBase;
class wxDataInputStream;
class wxDataOutputStream;
class wxInputStream;
class wxMBConv;
class wxOutputStream;
class wxTextOutputStream;
class wxWindow;
class wxXmlNode;
class pmDataDocument;
class pmProjectRootNode;
class pmXMLConfig;

// Project file forms (GetFileFormat) and what detection can answer besides them.
enum
{
    pmPROJECT_FILE_UNKNOWN = 0,
    pmPROJECT_FILE_BINARY = 1,
    pmPROJECT_FILE_XML = 2,
    pmPROJECT_FILE_UNREADABLE = 4
};
// Sub-forms of an XML file.
enum
{
    pmPROJECT_XML_LEGACY_CONFIG = 1,
    pmPROJECT_XML_PROJECT = 2
};

// One object a module attached to a project, keyed by the module's class.
class pmProjectClientData : public wxObject
{
public:
    pmProjectClientData(wxClassInfo* key, wxObject* object) : m_key(key), m_object(object) {}
    ~pmProjectClientData() override { delete m_object; }
    wxClassInfo* GetKey() const { return m_key; }
    wxObject* GetObject() const { return m_object; }
    void SetObject(wxObject* object) { m_object = object; }

private:
    wxClassInfo* m_key;
    wxObject* m_object;
};

// Owns its entries and their objects.
class pmProjectClientDataStore : public wxObject
{
public:
    pmProjectClientDataStore() = default;
    ~pmProjectClientDataStore() override { Clear(); }
    pmProjectClientDataStore(const pmProjectClientDataStore&) = delete;
    pmProjectClientDataStore& operator=(const pmProjectClientDataStore&) = delete;

    // Replaces the key's object (deleting the old one when it is another object) or adds an entry.
    void SetClientData(wxClassInfo* key, wxObject* object);
    wxObject* GetClientData(wxClassInfo* key) const;
    bool RemoveClientData(wxClassInfo* key);
    void Clear();

private:
    std::vector<pmProjectClientData*> m_entries;
};

// Documents of a file by their identity numbers, while a file is read.
using pmProjectIdTable = std::unordered_map<long, pmDocument*>;

class pmProject : public wxObject
{
public:
    // With registerWithManager the project enters the manager's list (AddProject).
    explicit pmProject(bool registerWithManager = true);
    ~pmProject() override;
    pmProject(const pmProject&) = delete;
    pmProject& operator=(const pmProject&) = delete;

    // ---- Views and documents ----
    virtual bool AddView(pmView* view);
    virtual bool RemoveView(pmView* view);
    virtual bool DeleteProjectDocuments();
    virtual bool DeleteDataDocuments();
    virtual bool CloseViews();

    // ---- The project file ----
    virtual bool WriteDocumentBinary(pmDocument* document, wxOutputStream& stream, wxDataOutputStream& data);
    virtual bool SaveBinary(wxOutputStream& stream, wxDataOutputStream& data);
    // Saves, asking the manager after each failure: 1 tries again, 2 cancels, 3 goes on without saving
    // (the project stays modified and keeps its file lists).
    virtual bool SaveWithRetry(const wxString& path);
    virtual bool SaveProjectFile(const wxString& path, bool skipModuleHooks, bool noBackup);
    // Reads from the start of the file; false (nothing kept) for a file that breaks off or holds garbage.
    virtual bool LoadBinary(wxInputStream& stream, wxDataInputStream& data);
    virtual bool ReadLegacyConfigDocuments(std::vector<pmDocument*>& documents, pmProjectIdTable& ids,
                                           wxConfigBase& config);
    virtual bool LoadLegacyConfig(wxConfigBase& config);
    virtual bool Open(const wxString& path);
    virtual bool LoadXml(const wxString& path);
    virtual bool SaveXml(const wxString& path);
    virtual int DetectFileFormat(const wxString& path, int* subFormat = nullptr);
    virtual bool GetHeaderProperties(wxList& properties);
    virtual bool SetHeaderProperty(wxVariant& value);
    virtual bool SaveIfModified(bool ask);
    // Before a command that reads the project's files (print, export): asks whether to save a changed
    // project. Yes saves; No goes on with the changes kept, unsaved and still marked (unlike closing, which
    // discards them); false on Cancel or a failed save, when the command should stop.
    bool OfferToSaveBeforeUse();
    virtual bool Save();
    virtual bool SaveAs();
    // Save As once the new project file is chosen: the payloads move along to its data folder. On failure
    // the project keeps its name and files, and the writer is told once.
    bool SaveAsTo(const wxString& path);
    // Asks, saves and closes; on success the project object is deleted.
    virtual bool Close();
    // Takes the project's items out of the manager's tree (before its documents are deleted).
    void RemoveFromTree();
    virtual bool SaveModifiedDocuments(pmDocument* document, bool force);
    virtual bool SaveModifiedDocuments(bool force);
    virtual bool CopyDocumentFiles(pmDocument* document, const wxString& oldFolder, const wxString& newFolder);
    virtual void OnNewProject() {}
    virtual bool CreateNewProject(const wxString& path);
    virtual bool ShowInTree();
    virtual void OnProjectEvent(long argument) {}

    // ---- Maintenance: payload files no document uses ----
    // Lists the data folder's orphan files and lets the writer delete or recover the chosen ones. Never
    // offers the project file, its backup, its temporary files or other project files. True.
    virtual bool CleanUpOrphanFiles(const wxArrayString& ignoredExtensions, wxWindow* parent);
    bool CleanUpOrphanFiles(wxWindow* parent) { return CleanUpOrphanFiles(wxArrayString(), parent); }
    // The orphan file names, sorted: no document of the root node's subtree keeps them as payload or
    // side file (compared case-sensitively), not reserved, no ".prv.jpg" preview, extension (lower
    // case) not ignored.
    wxArrayString FindOrphanFiles(const wxArrayString& ignoredExtensions);
    // After orphans were deleted: the preview pictures left with no file of their base name.
    void RemoveOrphanedPreviews(const wxArrayString& removed);
    // Finds or creates the top-level "Recovered Files" folder and adds a document per file.
    virtual bool RecoverFiles(const wxArrayString& names);
    virtual bool AddRecoveredFiles(pmDocument* folder, const wxArrayString& names);

    // ---- HTML export ----
    // Asks for the output folder, then ExportHtmlToFolder.
    virtual bool ExportToHtml();
    // Writes "index.htm", "front.htm", "toolbar.htm" and one page per document into the folder (made when
    // missing) and opens the index; false when the folder or a file could not be written.
    bool ExportHtmlToFolder(const wxString& folder);
    virtual bool WriteHtmlIndexPage(const wxString& path);
    virtual bool WriteHtmlFrontPage(const wxString& path);
    virtual bool WriteHtmlToolbarStart(wxTextOutputStream& stream);
    virtual bool WriteHtmlToolbarEnd(wxTextOutputStream& stream);
    virtual bool WriteHtmlDocumentPages(pmDocument* document, wxTextOutputStream& index, const wxString& folder);

    // ---- Finding and counting ----
    virtual pmDocument* FindDocumentByFilename(pmDocument* document, const wxString& name);
    virtual pmDocument* FindDocumentByFilename(const wxString& name);
    // The document of the root node's subtree that keeps a file of that name in the data folder: as its
    // payload (FindDocumentByFilename) or beside it (pmDocument::GetSideFiles). Null when none does.
    pmDocument* FindDocumentKeepingFile(const wxString& name);
    virtual pmDocument* FindDocumentByTitle(int depth, pmDocument* document, const wxString& title, bool recursive);
    virtual pmDocument* FindDocumentByTitle(const wxString& title, bool recursive);

    // ---- Payload files added and removed since the last save ----
    virtual void AddNewFile(const wxString& path);
    virtual void AddRemovedFile(const wxString& path);
    virtual void UnremoveFile(const wxString& path);
    virtual void ClearNewFiles();
    virtual void ClearRemovedFiles();
    virtual void DeleteNewFiles();
    virtual void DeleteRemovedFiles();
    virtual bool CheckNewProject() { return true; }
    virtual void RefreshTitleDisplays();
    // Sequence numbers of the root node's subtree as file ids (0 for the root node); answers the next.
    virtual int NumberDocuments(pmDocument* document, int counter);
    virtual int NumberDocuments();

    // ---- Properties ----
    virtual void SetFilename(const wxString& name) { m_fileName = name; }
    virtual wxString GetFilename() const { return m_fileName; }
    virtual void SetTitle(const wxString& title) { m_title = title; }
    virtual wxString GetTitle() const { return m_title; }
    virtual void SetAuthor(const wxString& author) { m_author = author; }
    virtual wxString GetAuthor() const { return m_author; }
    virtual void SetDescription(const wxString& description) { m_description = description; }
    virtual wxString GetDescription() const { return m_description; }
    // The title, or the project file's name without folder and extension.
    virtual wxString GetDisplayTitle() const;
    virtual pmProjectRootNode* GetRootNode() const { return m_rootNode; }
    virtual void SetRootNode(pmProjectRootNode* node) { m_rootNode = node; }
    virtual pmDataDocument* GetDataDocument() const { return m_dataDocument; }
    virtual void SetDataDocument(pmDataDocument* document) { m_dataDocument = document; }
    virtual bool HasFile() const { return m_hasFile; }
    virtual void SetHasFile(bool hasFile) { m_hasFile = hasFile; }
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified) { m_modified = modified; }
    virtual bool IsClosing() const { return m_closing; }
    virtual void SetClosing(bool closing) { m_closing = closing; }
    // A payload name that a pending deletion or the manager's clipboard document still holds.
    virtual bool IsFileReserved(const wxString& name);
    virtual wxString GetLastHtmlPage() const { return m_lastHtmlPage; }
    virtual void SetLastHtmlPage(const wxString& page) { m_lastHtmlPage = page; }
    virtual int GetFileFormat() const { return m_fileFormat; }
    virtual void SetFileFormat(int format) { m_fileFormat = format; }
    virtual wxString GetEncoding() const { return m_encoding; }
    virtual void SetEncoding(const wxString& encoding) { m_encoding = encoding; }
    virtual pmProjectRootNode* CreateRootNode();
    virtual pmDataDocument* CreateDataDocument();
    // With per-project data folders "<file without extension>.dat", else the project file's folder.
    virtual wxString GetDataFolder() const;
    // The data folder the project would have with that project file.
    wxString GetDataFolderFor(const wxString& projectFile) const;
    // Makes the data folder (and any missing folder above it) when it does not exist. A project opened
    // from a file whose folder was never made (the older XML form keeps none beside it) or was removed
    // while it was open gets it back before its next payload is written. False, logged, when it is still
    // missing, or when the project was neither opened nor created (it has no file to place it beside).
    bool MakeDataFolder();
    // True while a save of the project runs (with the questions it may ask): nothing else saves the
    // project meanwhile, nor takes the name a Save As is trying.
    bool IsSaving() const { return m_saving > 0; }
    // A plain payload name inside the data folder; an absolute name (a link) unchanged; empty for a
    // relative name that would leave the data folder.
    virtual wxString GetDocumentPath(const wxString& fileName) const;
    virtual wxString GetHtmlPath() const { return m_htmlPath; }
    virtual void SetHtmlPath(const wxString& path) { m_htmlPath = path; }
    // prefix + the next name counter (at least four digits) + "." + extension, free in the data folder.
    virtual wxString MakeUniqueFileName(const wxString& prefix, const wxString& extension);
    virtual wxString MakeHtmlPageName(const wxString& prefix, const wxString& extension);
    virtual wxString NextNameCounter();
    virtual wxString NextHtmlPageNumber();
    virtual void ResetHtmlPageNumber() { m_htmlPageCounter = 0; }
    virtual int CountDocuments();
    virtual int CountDocuments(pmDocument* document, int counter);
    // The legacy configuration object over a file; the caller owns it.
    virtual pmXMLConfig* CreateConfig(const wxString& path);
    // Sorts the children by title (case-sensitive), folders staying put unless included.
    virtual bool SortChildren(pmDocument* document, bool includeFolders);

    // ---- XML parts of the project file ----
    virtual bool WriteXmlHeader(wxOutputStream& out, wxMBConv* conversion);
    virtual bool WriteXmlDocument(pmDocument* document, int level, wxOutputStream& out, wxMBConv* conversion);
    virtual bool WriteXmlEntry(const wxVariant& value, int level, wxOutputStream& out, wxMBConv* conversion);
    virtual bool ReadXmlHeader(wxXmlNode* header);
    virtual bool ReadXmlDocument(wxXmlNode* element, pmDocument* parent, bool dataSection);
    virtual bool ReadXmlEntry(wxXmlNode* element, wxVariant& value);

    // Hands every open view's edits to its document (before saving or searching).
    void CommitEdits();
    long GetNameCounter() const { return m_nameCounter; }
    void SetNameCounter(long counter) { m_nameCounter = counter; }
    const wxArrayString& GetNewFiles() const { return m_addedFiles; }
    const wxArrayString& GetRemovedFiles() const { return m_removedFiles; }
    pmProjectClientDataStore& GetClientDataStore() { return m_clientData; }

    // The byte forms of the project file without files or questions (also the fuzzers' entry points).
    // Reading replaces the documents under both top documents; false for damage, nothing kept then.
    bool ReadBinaryBytes(const std::string& bytes);
    bool ReadXmlBytes(const std::string& bytes);
    // The file's bytes; false when a value could not be written.
    bool WriteBinaryBytes(std::string& bytes);
    bool WriteXmlBytes(std::string& bytes);

private:
    // Places read documents after every block was read: cycles, unknown parents and bad ids end up
    // under the root node (logged).
    void LinkReadDocuments(const std::vector<pmDocument*>& documents, const pmProjectIdTable& ids);
    // A read document that names a payload outside the data folder becomes a link (logged).
    void CheckReadPayloadName(pmDocument* document);
    // Makes or finds the document of one read block (binary and legacy forms); null when skipped.
    pmDocument* MakeReadDocument(std::vector<wxVariant>& records, bool& topDocument);
    // Tells the writer, once, of the documents read that this program cannot show.
    void ReportUnknownDocuments();
    // A document of the type made by its template, with the records applied; a type no template makes
    // is kept whole as a pmUnknownDocument.
    pmDocument* MakeTemplateDocument(const wxString& type, std::vector<wxVariant>& records);
    // The manager's file history gets the path.
    void AddToFileHistory(const wxString& path);
    // Writes the bytes of a save to a new temporary file (beside the project file, or in the system's
    // temporary folder with "General/UseSystemTempDir"); empty when that failed.
    wxString WriteTemporaryProjectFile(const wxString& path, const std::string& bytes);
    // Shows a message with the manager's caption; answers the button.
    int ShowProjectMessage(const wxString& message, long style);

    wxString m_fileName;
    wxString m_title;
    wxString m_author;
    int m_fileFormat = pmPROJECT_FILE_BINARY;
    wxString m_encoding;
    wxString m_description;
    wxString m_htmlPath;
    pmProjectRootNode* m_rootNode = nullptr;
    pmDataDocument* m_dataDocument = nullptr;
    bool m_modified = false;
    bool m_hasFile = false;
    int m_saving = 0;
    wxArrayString m_addedFiles;
    wxArrayString m_removedFiles;
    // The types of the documents read that this program cannot show (kept as pmUnknownDocument), for the
    // one message after the project opened.
    wxArrayString m_unknownTypes;
    bool m_closing = false;
    long m_nameCounter = 0;
    wxString m_lastHtmlPage;
    pmProjectClientDataStore m_clientData;
    int m_htmlPageCounter = 0;
    bool m_registered = false;

    wxDECLARE_ABSTRACT_CLASS(pmProject);
};

// XML text output of the project file: line feeds become CR LF; conversion null means UTF-8. False
// when the output failed.
bool pmXmlWriteText(const wxString& text, wxOutputStream& out, wxMBConv* conversion);
// The text with quotes, ampersands and angle brackets escaped, a CR LF kept as one line end, a lone CR
// as "&#13;", characters the conversion lacks as character references, and control characters XML
// cannot hold dropped (logged).
bool pmXmlWriteEscaped(const wxString& text, wxOutputStream& out, wxMBConv* conversion);
// A line end and two spaces per level.
bool pmXmlWriteIndent(int level, wxOutputStream& out);

// Whether a document's title carries the unsaved mark: the document holds a change, or its project holds
// one its file lacks (an auto-save writes the scraps' own files, never the project's file).
bool pmShowsUnsavedMark(const pmDocument* document);
